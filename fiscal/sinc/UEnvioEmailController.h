#pragma once
// The automatic mailing of fiscal XML: after a login, the XML files of the
// documents the branch issued in the period due are downloaded page by page
// from the reception service, packed into one ZIP archive per kind and
// e-mailed to every recipient; the branch records a complete run. Nothing is
// shown to the user: every step and failure goes to the program's log.
//
// Two runs of one branch (two logins at once) are kept apart by
// FILIAIS.ENVXML_EMPROCESSAMENTO: a run that finds it "S" ends at once, and
// the flag is then taken by one conditional UPDATE, so that of two runs that
// read it together only the one whose UPDATE changed the row goes on. The
// record of a complete run and the release of the flag are one statement, so
// a run that takes the flag afterwards already sees the new last run.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class TConexaoBanco;

// The settings of one run.
struct TConfgEnvioEmail {
  bool Ativo = false;
  QString CodEmpresas;
  int IntervaloDias = 0;
  int TipoEnvio = 0;
  bool TpNfe = false, TpNfce = false, TpNfse = false;
  QString EmailDestinatarios;
  QDate DataUltimoEnvio; // null: never sent
  QString DataInicial, DataFinal; // dd/mm/yyyy
  QString CodEmpresa;
  QString Usuario;
};

class TEnvioEmailController {
public:
  // The connection is not owned; every statement commits by itself on it.
  TEnvioEmailController(TConexaoBanco* conexao, const QString& codEmpresa, const QString& usuario);

  // The program-wide controller: made with the values of the first call and
  // returned unchanged afterwards (the connection must outlive the program's use of it).
  static TEnvioEmailController* get(TConexaoBanco* conexao, const QString& codEmpresa, const QString& usuario);

  // Today's date for the period and the run's record (the system date unless changed).
  void setRelogio(std::function<QDate()> hoje) { m_hoje = std::move(hoje); }

  // One complete run; true when every configured kind was mailed to every
  // recipient and the branch recorded it.
  bool FExecutar();

  // The subject of the e-mail of a kind ("NF_E", "NFC_E", "NFS_E").
  static QString FAssunto(const QString& tipo);
  // The e-mail text for the branch's name, its CGC as stored and the period text.
  static QString FCorpoEmail(const QString& razaoSocial, const QString& cgc, const QString& periodo);
  // The CGC written with its dots, slash and dash (11 characters or fewer: as a CPF).
  static QString FFormatarCgc(const QString& cgc);
  // Packs every file directly in the folder (the archive itself left out)
  // into the archive, without folder paths; false when the archive could not be written.
  static bool FCompactarArquivos(const QString& pasta, const QString& arquivoZip, QString* erro = nullptr);

  // The zero date (an empty last run).
  static QDate FDataZero() { return QDate(1899, 12, 30); }
  // The period for the periodicity (0 monthly from day N, 1 every N days,
  // other never), the last run (null: the zero date) and today; both ends
  // are the zero date when nothing is due.
  static std::pair<QDate, QDate> PGerarDatas(int tipoEnvio, int intervaloDias, const QDate& ultimoEnvio,
                                              const QDate& hoje);
  // The addresses of a text separated by ";" (and by blanks outside double
  // quotes), blank entries dropped.
  static QStringList FListaEmails(const QString& texto);
  // The archive's name in the folder: the proposed one, or, when a file has
  // it already, "XMLS_<cnpj>_<kind> (n).zip" with the smallest free n.
  static QString FNomeArquivoZip(const QString& pasta, const QString& proposto, const QString& tipo,
                                 const QString& cnpj);

  const QString& pastaTrabalho() const { return m_pasta; }
  const QString& codEmpresa() const { return m_codEmpresa; }
  const QString& usuario() const { return m_usuario; }

  // Whether a run of the branch is under way (its flag is "S"; no branch: false).
  bool FEmProcessamento();

private:
  TConfgEnvioEmail PCarregarConfiguracao();
  // Sets the branch's flag to the value; true when the row held another one.
  // A failed statement is logged and gives false, with *falhou set.
  bool FAtualizarEmProcessamento(const QString& valor, bool* falhou = nullptr);
  // Records the run (today, the user) and gives the flag back, in one statement.
  bool FAtualizarUltimoEnvio();
  // Gives the flag back, with the record of the run when it was complete;
  // true when that record was written. A release whose statement failed is
  // tried once more (a connection lost during the run opens again for it).
  bool PLiberarProcessamento(bool registrarEnvio);
  QString PBuscarTipoAmbiente();
  QString PBuscarCnpj();
  bool FValidarDados(TConfgEnvioEmail& cfg);
  bool FUsuarioDisparaEnvio();
  static bool FEnvioPorMAPI(const QString& arquivoIni);
  void PCalcularPeriodo(TConfgEnvioEmail& cfg);
  QDate FDataUltimoEnvio();
  bool FEnviarXMLs(const TConfgEnvioEmail& cfg, const QString& cnpj, const QString& tipo, const QString& ambiente,
                   const QStringList& destinatarios);
  // True when the documents of the period were written; none in the period fails too.
  bool FBaixarXMLs(const QString& cnpj, const QString& ambiente, const QString& tipo, const QString& dataInicial,
                  const QString& dataFinal);
  bool FEnviarEmails(const TConfgEnvioEmail& cfg, const QString& tipo, const QStringList& destinatarios,
                     const QStringList& anexos);
  bool FEnviarEmail(const QString& destinatario, const QString& assunto, const QStringList& anexos,
                    const QString& corpo);
  static void PLimparDiretorio(const QString& pasta);

  void info(const QString& m) const;
  void alerta(const QString& m) const;
  void erro(const QString& m) const;

  TConexaoBanco* m_conexao;
  QString m_codEmpresa, m_usuario;
  QString m_pasta;
  std::function<QDate()> m_hoje;
};
