#pragma once
// The copy of one customer row into a second database: the main window's
// second connection "cnOrvalisFiscal", which the program sets when it has one.
#include <QString>

class TConexaoBanco;

class TExportacaoCliente {
public:
  TExportacaoCliente() = delete;

  // The second connection; none until the program sets one.
  static void setConexaoFiscal(TConexaoBanco* conexao);
  static TConexaoBanco* ConexaoFiscal();
  // The second connection exists, names another database than `principal`
  // and opens (it is closed again).
  static bool FConexaoFiscalDisponivel(TConexaoBanco* principal);

  // CLIENTE of the code read on `origem` and written to `destino` in one
  // transaction: appended when the destination lacks it, updated otherwise.
  // Every destination column takes the source column of its name; one the
  // source lacks fails the export. The destination is opened afresh and
  // closed at the end, whatever happened. Errors come back as EErro.
  static void Exportar(TConexaoBanco* origem, TConexaoBanco* destino, const QString& codCliente);
};
