#pragma once
// The digital certificate of a branch per workstation (NFECERT: A1 file or A3
// token, and the NF-e tool's settings text kept for that machine), and the
// reading of what the tool prints when an A3 token fails during the one-step
// signing and sending.
#include <QString>
#include <memory>

class TConexaoBanco;

class TNfecert {
public:
  QString Codempresa, Textocertificado, SerialHD, CertificadoA3, SerieCertificado;
};

class TNfecertDao {
public:
  explicit TNfecertDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The row of the branch on that machine; none without one.
  std::unique_ptr<TNfecert> FBuscarPorSerial(const QString& codEmpresa, const QString& serialHD);
  // The first row the database returns for the branch; none without one.
  std::unique_ptr<TNfecert> FBuscarPorEmpresa(const QString& codEmpresa);

private:
  std::unique_ptr<TNfecert> FBuscar(const QString& sql, const QString& codEmpresa, const QString& serialHD);
  TConexaoBanco* FConexao;
};

class TCertificadoDigitalBO {
public:
  // The shared instance; every call with a connection moves it there (the
  // shared connection on first use without one).
  static TCertificadoDigitalBO* getInstancia(TConexaoBanco* conexao = nullptr);
  static TCertificadoDigitalBO* get(TConexaoBanco* conexao = nullptr) { return getInstancia(conexao); }

  // The row of the branch on that machine, else the branch's first row; none
  // for an empty branch. EErro "Falha ao buscar os dados do certificado digital.\r" + cause.
  std::unique_ptr<TNfecert> FBuscarCertificado(const QString& codEmpresa, const QString& serialHD);
  // Whether the row found marks an A3 certificate. EErro "Não foi possível
  // verificar tipo do certificado digital.\r" + cause.
  bool FCertificadoA3(const QString& codEmpresa, const QString& serialHD);

private:
  TConexaoBanco* FConexao = nullptr;
};

// Set when an A3 token failed to sign; sending stays refused until the
// service-status check clears it.
bool FFalhaCertificadoA3();
void PDefineFalhaCertificadoA3(bool falhou);

class TTrataRetornoCertificadoA3 {
public:
  enum TTipo { tpNenhum = 0, tpCancelado = 1, tpNaoEncontrado = 2, tpFalhaAssinatura = 3 };

  // ".txt" is added to the file unless it already ends so.
  TTrataRetornoCertificadoA3(TConexaoBanco* conexao, const QString& arquivo, const QString& codEmpresa);
  const QString& arquivo() const { return FArquivo; }

  // One of the three messages, or empty when nothing is wrong (always empty
  // when the branch does not use an A3 certificate).
  void FAvaliar(QString& mensagem);

  static QString FMensagemErro(int tipo);
  static int FErroCertificadoA3(const QString& texto);
  // The tool's error line with the usual misencodings and accents flattened.
  static QString FNormalizarTexto(const QString& texto);
  // "-" and the line after the first one containing "Erro Fatal" of a text
  // file (Windows-1252); empty without such a line or without the file.
  static QString FLinhaErroFatal(const QString& arquivo);

private:
  TConexaoBanco* FConexao;
  QString FArquivo, FCodEmpresa;
};
