#pragma once
// What the return readers share: the file's lines with the column, amount
// and date reading of the return layouts, and the table of readers and bank
// services that the return window dispatches to. Each reader registers
// itself for its bank code; the window finds it by the code the user chose.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TProcessaRetornoBO;

// A return file as read: lines split at CR LF or LF, bytes taken as
// Windows-1252 (the banks' files and the database's code page).
class TArquivoRetorno {
public:
  // The largest return file read: far above the biggest bank's day.
  static constexpr qint64 kTamanhoMaximo = 8 * 1024 * 1024;

  TArquivoRetorno() = default;
  explicit TArquivoRetorno(QStringList linhas, QString caminho = {});
  // Reads the file one piece at a time; false, with the message for the
  // user in `erro`, when it is missing or cannot be opened, is not a
  // regular file (a FIFO, a device, a folder: refused before reading) or is
  // larger than kTamanhoMaximo.
  static bool FCarrega(const QString& caminho, TArquivoRetorno& arquivo, QString* erro = nullptr);
  // Splits a file's bytes into its lines (no empty last line after a final break).
  static QStringList FDivideLinhas(const QByteArray& dados);

  const QString& Caminho() const { return m_caminho; }
  const QStringList& Linhas() const { return m_linhas; }
  int Quantidade() const { return m_linhas.size(); }
  // The line at `i` (0-based); an empty text past the end.
  QString Linha(int i) const;

  // Columns `inicio`..`fim`, 1-based and inclusive as the layouts number
  // them; a short line gives what it has (possibly empty).
  static QString Campo(const QString& linha, int inicio, int fim);
  // An amount with two implied decimals ("0000012345" is 123.45); blank or
  // anything but digits counts as 0.
  static double Valor(const QString& linha, int inicio, int fim, int decimais = 2);
  // DDMMAA as "dd/mm/aa" and DDMMAAAA as "dd/mm/aaaa", built from the digit
  // groups as the file gives them (not checked).
  static QString Data(const QString& linha, int inicio, int fim);
  // A three-digit bank code of a header left-padded to four ("001" -> "0001").
  static QString CodigoBanco(const QString& linha, int inicio, int fim);

private:
  QString m_caminho;
  QStringList m_linhas;
};

// What a file reader gets from the window's run.
struct TContextoRetorno {
  TProcessaRetornoBO& bo;
  const TArquivoRetorno& arquivo;
  QString codBanco;                        // 4 digits, as chosen in the window
  QString codEmpresa;                      // the logged branch
  int modeloParamRem = 0;                  // PARAMREM.MODELO of the branch and bank
  std::function<void(int)> progresso;      // the line being read (0-based)
  std::function<void(const QString&)> aviso;  // a message box of the run
  std::function<void()> recusaBanco;       // the file is not of that bank: clear and focus its code
  // The file's account is not among the branch's bank accounts (or, for the
  // older fixed-width readers, its header is not of their layout): an
  // information box, then the bank code takes the focus (aviso when none).
  std::function<void(const QString&)> contaNaoLocalizada;
};
// Reads the whole file through the run's handlers; false when nothing was
// processed (file refused, wrong layout...: the reader has shown why).
using TLeitorRetorno = std::function<bool(TContextoRetorno&)>;

// What a bank service path gets (the window's API tab).
struct TFiltroServicoRetorno {
  QString codEmpresa, codBanco, nomeBanco, agencia, conta;
  QDate dataIni, dataFim;
  std::function<void(const QString&)> aviso;
  std::function<void(int atual, int total)> progresso;   // the title being processed (0-based) of the answer's
  // The account of the answer not found in CONTAS: told as the file path
  // tells it (an information box on the bank code); null: `aviso`.
  std::function<void(const QString&)> contaNaoLocalizada;
};
using TServicoRetorno = std::function<bool(TProcessaRetornoBO&, const TFiltroServicoRetorno&)>;

// The tables. `chave` is the bank code ("0341"); bank 0104's models are
// registered as "0104/<model>" ("0104/2"). A second registration replaces the
// first. Services: "0097" for that bank, "*" for every other integrated bank.
void PRegistraLeitorRetorno(const QString& chave, TLeitorRetorno leitor);
const TLeitorRetorno* FLeitorRetorno(const QString& chave);
void PRegistraServicoRetorno(const QString& chave, TServicoRetorno servico);
const TServicoRetorno* FServicoRetorno(const QString& chave);
