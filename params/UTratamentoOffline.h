#pragma once
// What the program asks about the offline integration (PARAWEB: is it in
// use, is this database the server, are payables integrated, is the
// branch's machine registered, are branches registered centrally) and the
// process-wide offline-mode switch the login sets. Callers create it on the
// connection they use, ask and free it.
#include <QString>

class TConexaoBanco;

class TTratamentoOffline {
public:
  // The checks are always active: a switch given off falls back to on.
  explicit TTratamentoOffline(TConexaoBanco* conexao, bool ativar = true);

  // True when the integration is in use: the web-service integration is not
  // and PARAWEB can be read. Never raises.
  bool FConexaoServidorAtiva();
  // PARAWEB.CLIENTESERVIDOR = "SERVIDOR" (exactly).
  bool FBancoServidor();
  // PARAWEB.INTEGPAGAR = "S".
  bool FIntegraPagar();
  // True when the PARAWEB column holds "S"; false on any error.
  static bool FParaWebAtivo(TConexaoBanco* conexao, const QString& coluna);
  // IGFMAQUINA has a row whose MAQUINA is the code.
  bool FMaquinaCadastrada(const QString& codigo);
  // PARAWEB has CADASTROFILIAISCENTRALIZADOR and it holds 1.
  bool FCadastroFiliaisCentralizado();

  static bool GetModoOffline();
  static void SetModoOffline(bool ligado);

private:
  QString primeiroValor(const QString& sql, const QString& coluna);
  TConexaoBanco* FConexao;
  bool FAtivo = true;
};
