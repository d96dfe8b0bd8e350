#pragma once
// The EPEC contingency event (event 110140, "EPEC"): the envEvento 1.00
// document announcing an NF-e at the national environment, built through the
// DOM from the invoice rows, signed on its infEvento by the NF-e companion
// program and checked against the schema files of kind "EPC".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TConexaoBanco;

// What the event of one invoice takes from NFSAIDC and the rows it refers to.
struct TDadosNotaEPEC {
  QString cgcFilial, inscEstFilial, estadoFilial;
  QString chaveAcesso;
  QDate emissao;
  QString horaEmissao;
  double totalNf = 0, totalIcm = 0, totalSt = 0;
  QString tipoFrete, codOper, nop;
  QString estadoCliente, cgcCpfCliente, documentoEstrangeiro, inscEstCliente;
};

class TGeraXMLEPEC {
public:
  // The connection is the caller's; every query runs on it.
  explicit TGeraXMLEPEC(TConexaoBanco* conexao);

  // Builds "XML_EPEC<n>.XML" for the invoices (same index in both lists),
  // signs it into "NFE_EPECASSINADO<n>.XML" and validates the signed file;
  // `saida` is empty on success, else the reason. Errors of the invoice
  // query, of a freight kind that is not a number or of the document are
  // raised (EErro) with their message.
  void PGerarXMLEPEC(const QStringList& numeros, const QStringList& series, const QString& filial, QString& saida);

  // Sends "NFE_EPECASSINADO<n>.XML" through the companion's "epecrecepcao"
  // to the national EPEC service (PARANFEWS "SN", kind "8") and records the
  // answer "RetEnvioEPEC<n>.xml" on the invoices' COMPLNFE rows; `saida` is
  // empty when the event was registered, else the reason.
  void PEnviarEPEC(const QString& filial, const QStringList& numeros, const QStringList& series,
                   const QStringList& chaves, QString& saida);
  // PARANFEWS.URLWS of the state, service kind, environment and version.
  QString FURLWebService(const QString& uf, const QString& tipo, const QString& ambiente, const QString& versao);
  // Up to 201 looks for the file, 300 ms apart.
  bool FAguardaArquivo(const QString& arquivo);
  // Reads the answer file and records it (STATUSCONTING "R"; "E" with the
  // protocol and time of each registered event).
  void PTrataRetornoEPEC(const QString& filial, const QStringList& numeros, const QStringList& series,
                         const QStringList& chaves, const QString& arquivo, QString& saida);
  // "YYYY-MM-DDTHH:MM:SS..." as a date-time; the offset is ignored.
  static QDateTime FDataHoraXML(const QString& texto);

  // The PARANFE parameters of the branch into the fields.
  void PLeParametrosNFe(const QString& filial);
  // One PARANFE column of the branch as text; only the columns this class
  // reads are accepted (EErro for any other name).
  QString FParametroNFe(const QString& filial, const QString& coluna);
  // The data of one invoice; EErro "Erro ao localizar dados da nota fiscal:..."
  // when the query fails or finds nothing.
  TDadosNotaEPEC PLocalizaNota(const QString& filial, const QString& numero, const QString& serie);
  // Validates the file (in FDiretorioXML) against the PARANFEXSD rows of the
  // kind, in their order; `saida` empty when valid.
  void PValidarXML(const QString& tipoArquivo, const QString& arquivo, const QString& filial, QString& saida);

  // The refusal of a sale to a consumer of another state with freight, under
  // an operation of an in-state CFOP; empty when the event may be built.
  // EErro when the freight kind is not a number.
  static QString FRecusaFreteInterestadual(const TDadosNotaEPEC& nota);
  // Two decimals, point as separator.
  static QString FFormataValor(double valor);
  // The IBGE code of a state; 0 for any other text.
  static int FCodigoUF(const QString& uf);
  // Drops every ` xmlns=""` of the file's first line.
  static void PRemoveXmlnsVazio(const QString& arquivo);

  // Where "now" comes from (the system clock when not set).
  std::function<QDateTime()> relogio;
  // Signs the unsigned file into the signed one; a failure leaves the signed
  // file missing, which the validation then reports. The companion program
  // by default: its path, "assina", "infEvento" and the two files as an
  // argument list, never through a shell.
  std::function<void(const QString& naoAssinado, const QString& assinado)> assinador;
  // Runs one companion command (argument list) and gives its standard
  // output; the companion program by default.
  std::function<QByteArray(const QStringList& argumentos)> executor;
  // The pause between two looks for the answer file (a real sleep by default).
  std::function<void(int ms)> espera;

  QString FVersaoApl, FTipoAmbiente, FVersaoLayout, FDiretorioXML, FURLEPEC, FUFWS, FExecutavel;
  // Read with the others; the EPEC event itself writes none of them.
  QString FVersaoCabecXML, FVersaoDadosCabecXML, FVersaoEnviLoteXML, FVersaoProcLoteXML, FVersaoContigXML;

private:
  // The body of PGerarXMLEPEC, whose errors keep their own kind.
  void PMontarEValidar(const QStringList& numeros, const QStringList& series, const QString& filial, QString& saida);
  QString FArquivo(const QString& nome) const;
  QByteArray FExecutaCompanheiro(const QStringList& argumentos, const QString& filial);
  // Writes one COMPLNFE update of an invoice in a transaction of its own;
  // the error's text, or empty.
  QString FGravaComplNFe(const QString& sql, const QString& filial, const QString& numero, const QString& serie,
                         const QList<QPair<QString, QVariant>>& valores);
  void FAssinaComCompanheiro(const QString& naoAssinado, const QString& assinado, const QString& filial);

  TConexaoBanco* FConexao;
  QString m_diretorioXSD, m_certificadoA3, m_portalFiscal;
};
