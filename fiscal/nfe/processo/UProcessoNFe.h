#pragma once
// Processing of one issued invoice into a signed NF-e: the situation check,
// the NF-e tool's settings file and command runs, signing, storage of the
// signed document in COMPLNFE and the lot file for sending; then its
// transmission, the SEFAZ answers stored in COMPLNFE and the service-status
// and situation queries.
//
// The NF-e tool ("ZIV_Assinatura_NF-e.exe" in the program folder) is run from
// an argument vector; what it writes back is read from the XML folder. What
// the steps of one processing share lives in TEstadoProcessoNFe (one per
// process, like the tool itself: one note is processed at a time).
#include "fiscal/nfe/binding/UretConsReciNFeXsd.h"
#include "fiscal/nfe/binding/UretConsSitNFeXsd.h"
#include "fiscal/nfe/binding/UretEnviNFeXsd.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;
class TConsulta;
class TDadosNFe;

// One protNFe of a SEFAZ answer, its values as received.
struct TProtocoloSefaz {
  QString versao, tpAmb, verAplic, chNFe, dhRecbto, nProt, digVal, cStat, xMotivo, cMsg, xMsg;
};

struct TEstadoProcessoNFe {
  QString caminhoAssinador;  // the program folder + "ZIV_Assinatura_NF-e.exe"
  // From PARANFE of the branch.
  QString versaoLayout, versaoApl, tipoAmbiente, diretorioXml, ufws, versaoCabecXml, versaoDadosCabecXml,
    versaoEnviLoteXml, versaoProcLoteXml, contingencia, log;
  bool envioSincrono = false;
  QString certificadoA3 = QStringLiteral("N"); // "S" when this machine signs with an A3 token
  bool permiteA3EtapaUnica = false;
  bool contingenciaSvc = false;  // SVC in force: the URLs are looked up under the SVC authoriser
  QString ufSvc;                 // "VA" or "VR", the logged branch's SVC authoriser
  QString urlWebService;
  // This machine's disk serial; the system's by default.
  QString serialDisco;
  // The program folder (where the tool and its settings file live); the system's by default.
  QString pastaPrograma;
  // Waiting between looks for a return file; a real sleep by default (tests pass their own).
  std::function<void(int ms)> dormir;
  // The send window, when it is open: shows the countdown, answers whether the user asked to stop.
  std::function<void(const QString&)> mostrarContagem;
  std::function<bool()> consultaAbandono;
  // Rewrites the NF-e tools before each processing and service-status query;
  // the branch's deployer (PAtualizarProgramasNFe) by default.
  std::function<void(TConexaoBanco*, const QString& codEmpresa)> atualizarProgramas;
  // The limit of one run of the tool.
  qint64 limiteExecucaoMs = 3600000;
  // The outcome of the last lot-result interpretation: "Processado",
  // "EmProcessamento", "LoteNaoLocalizado", a denial or rejection text, or empty.
  QString resultadoLote;
  // Set when an authorisation carries a SEFAZ message: the next protNFe built
  // writes cMsg and xMsg and clears it.
  bool mensagemSefaz = false;
  // Puts an authorised note in the synchronisation queue (after its protocol
  // is committed); the reception service's queue by default.
  std::function<void(TConexaoBanco*, TDadosNFe&)> adicionarFila;
  // The moment the situation request is named after; the system clock by default.
  std::function<QDateTime()> relogio;
  // Whether the internet answers (warning the user when asked to); the system's check by default.
  std::function<bool(bool avisar)> verificaInternet;
  // Starts the synchronisation thread for the branch after a transmission; the program's thread by default.
  std::function<void(const QString& codEmpresa)> iniciarSincronizacao;
};

class TProcessoNFe {
public:
  static TEstadoProcessoNFe& estado();
  static QString FPastaPrograma();
  static QString FSerialDisco();
  static QString FArquivoIni();   // the settings file in the program folder

  // ---- situation of the note ----
  static bool FCancelamentoHomologado(const QString& cancelXml);
  // "Nota fiscal já foi autorizada.", "Nota fiscal já foi cancelada." or empty.
  static QString FVerificarSituacaoNota(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                        const QString& serie);
  // The series as COMPLNFE keeps it: trimmed, left-padded with zeros to two.
  static QString FSerieComplNFe(const QString& serie);

  // ---- signing and storage ----
  // Deletes every xmlns="" of the file's lines.
  static void PRemoverNamespaceVazio(const QString& arquivo);
  static bool FGravarNFEAssinada(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                 const QString& serie, const QString& chave, const QStringList& assinado,
                                 QString& mensagem);
  // The next lot id as text, or the error's text; the caller's transaction is left alone.
  static QString FProximoIdLote(TConexaoBanco* conexao);
  static QString FCabecalhoLote(const QString& versao, qint64 idLote, bool sincrono);
  // A signed document as it goes into a lot: without its own XML declaration.
  static QString FTextoSemDeclaracao(const QString& texto);
  // "XML_LOTE" + the first number + ".XML" from the stored signed texts; EErro on failure.
  static void PGerarLoteArmazenado(TConexaoBanco* conexao, const QString& codEmpresa, const QStringList& numeros,
                                   const QStringList& series, const QString& pastaXml, const QString& versao);
  // Signs "XML_NFE<n>.XML" into "NFE_ASSINADA<n>.XML" with the tool and validates it; the message empty on success.
  static bool FAssinaNFe(TConexaoBanco* conexao, const QString& numNf, const QString& codEmpresa, QString& mensagem);

  // ---- the tool's protocol ----
  // Loads the branch's PARANFE into the state; nothing changes without a row.
  static void PCarregarParametrosNFe(TConexaoBanco* conexao, const QString& codEmpresa);
  static QString FUrlWebService(TConexaoBanco* conexao, const QString& uf, const QString& versao,
                                const QString& ambiente, const QString& tipoWs);
  // Writes the tool's settings file from the stored certificate text and
  // PARANFE, without the passwords: those go to the tool on its standard
  // input (FEntradaAssinador).
  static void PGerarIniNFe(TConexaoBanco* conexao, const QString& idLote, const QString& codEmpresa);
  // What the tool reads on its standard input: section [NFe] with the
  // certificate's and the proxy's passwords of the stored text (empty when
  // it keeps none).
  static QByteArray FEntradaAssinador(TConexaoBanco* conexao, const QString& codEmpresa);
  // Stores the settings file back for this machine, with the passwords the
  // stored text keeps.
  static void PGravaIniCertificado(TConexaoBanco* conexao, const QString& codEmpresa);
  // Runs one command of the tool and writes "<return file>.txt" with the
  // command line and the output (passwords masked).
  static void PExecutarWs(const QStringList& argumentos, const QString& arquivoRetorno, const QString& codEmpresa,
                          TConexaoBanco* conexao, bool foraDaTela);
  static bool FAguardaArqRetorno(const QString& arquivo, bool contagem);
  // Sets (or, with none, clears) the send window's question the waits ask
  // whether the user asked to stop.
  static void PRegistrarConsultaAbandono(std::function<bool()> consulta);
  // FILIAIS.ESTADO of the branch; empty without a row.
  static QString FEstadoFilial(TConexaoBanco* conexao, const QString& codEmpresa);
  // The deployer of the branch rewrites the three NF-e tools (forced) and the
  // branch's NFS-e schemas in the program folder.
  static void PAtualizarProgramasNFe(TConexaoBanco* conexao, const QString& codEmpresa);
  // The rewrite that comes before a processing or a service-status query
  // (the state's own, else PAtualizarProgramasNFe); the failure's text, or empty.
  static QString FReescreverProgramas(TConexaoBanco* conexao, const QString& codEmpresa);
  static QString FErroExecucaoWs(const QString& arquivo);
  static void PApagarArquivo(const QString& caminho);
  // A command line as traced: the arguments after the program in double quotes.
  static QString FLinhaComando(const QStringList& argumentos);
  // A path inside the XML folder for a file named after a note number or key
  // (digits only); EErro otherwise.
  static QString FArquivoXml(const QString& prefixo, const QString& numero, const QString& extensao);

  // ---- SEFAZ answers: lot result, protocol storage ----
  // The authorised, "125" and denied answers (exact texts).
  static bool FAutorizada(const QString& cStat);  // 100, 150
  static bool FStatus125(const QString& cStat);   // 125
  static bool FUsoDenegado(const QString& cStat); // 301, 302, 303
  // "yyyy-mm-ddThh:mm:ss..." as a date-time (the offset ignored); invalid when it is not one.
  static QDateTime FDataHoraSefaz(const QString& texto);
  // The file's lines joined without separators; false with
  // "Arquivo de retorno <file> não encontrado no diretório." when it cannot be read.
  static bool FLerArquivoTexto(const QString& arquivo, QString& texto);
  // Locks the COMPLNFE row of the note in the running transaction (another
  // workstation writing it waits); false when there is no row.
  static bool FTravarNotaComplNFe(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                  const QString& serie);
  // An element as text, without declaration or indentation.
  static QString FTextoDoNo(xmlDocPtr doc, xmlNodePtr no);
  static QList<TProtocoloSefaz> FProtocolos(const retConsReciNFeXsd::IXMLTRetConsReciNFe& lote);
  static QList<TProtocoloSefaz> FProtocolos(const retEnviNFeXsd::IXMLTRetEnviNFe& resposta);
  // The protNFe of the key (authorised or denied) as text, built as a
  // document; "---" when there is none. Clears the SEFAZ-message flag.
  static QString FMontarProtNFe(const QString& chave, const QString& ns, const QList<TProtocoloSefaz>& protocolos);
  static void FMontarProtNFe(const QString& chave, const QString& ns, const retConsReciNFeXsd::IXMLTRetConsReciNFe& lote,
                             QString& protNFe);
  static QString FMontarProtNFe(const QString& chave, const QString& ns, const retEnviNFeXsd::IXMLTRetEnviNFe& resposta);
  // The nfeProc of the stored signed note with its protNFe; EErro when the
  // stored note or its protocol is missing.
  static QString FMontarNfeProc(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                const QString& serie, const QList<TProtocoloSefaz>& protocolos);
  // Stores every protNFe of the lot in COMPLNFE in one transaction, then
  // queues the authorised notes; gives the lot-result text ("Processado",
  // a denial, a rejection or the error).
  static QString FGravaProtocolo(TConexaoBanco* conexao, const retConsReciNFeXsd::IXMLTRetConsReciNFe& lote,
                                 const QStringList& numeros, const QStringList& series, const QStringList& chaves,
                                 const QString& codEmpresa, const QString& textoRetorno);
  // The synchronous answer: only the first note of the lists.
  static QString FGravaProtocolo(TConexaoBanco* conexao, const retEnviNFeXsd::IXMLTRetEnviNFe& resposta,
                                 const QStringList& numeros, const QStringList& series, const QStringList& chaves,
                                 const QString& codEmpresa, const QString& textoRetorno);
  // Interprets one lot-result file; gives the lot-result text.
  static QString FTratarMensagemStatusLote(TConexaoBanco* conexao, const QString& codEmpresa, const QString& arquivo,
                                           const QStringList& numeros, const QStringList& series,
                                           const QStringList& chaves);
  // Asks for the lot result until it comes; the message is empty when the note was authorised.
  static QString FRetornoStatusLote(TConexaoBanco* conexao, const QString& codEmpresa, const QString& nRec,
                                    const QStringList& numeros, const QStringList& series, const QStringList& chaves,
                                    int pausaMs);
  // The no-answer text of the lot result.
  static QString FSemRespostaSefaz();
  static bool FConfereChaveAcesso(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                  const QString& serie);
  static bool FNotaAutorizada(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numArquivo,
                              const QString& numNf, const QString& serie);
  // STATUS of every listed note in one transaction; the message empty on success.
  static QString PAtualizarStatusNotas(TConexaoBanco* conexao, const QString& codEmpresa, const QString& status,
                                       const QStringList& numeros, const QStringList& series, const QStringList& chaves);

  // ---- requests and queries ----
  // The request documents, one line each, built as documents.
  static void PGerarConsStatServ(const QString& uf, const QString& arquivo, const QString& versao,
                                 const QString& tpAmb);
  static void PGerarConsReciNFe(const QString& arquivo, const QString& nRec, const QString& versao,
                                const QString& tpAmb);
  static void PGerarConsSitNFe(const QString& arquivo, const QString& chave, const QString& versao,
                               const QString& tpAmb);
  // The service status of the authoriser; the message empty when it is in operation.
  static void PConsultarStatusServico(TConexaoBanco* conexao, const QString& numNf, const QString& codEmpresa,
                                      const QString& url, QString& mensagem);
  static void PVerificarServicoSefaz(TConexaoBanco* conexao, const QString& numNf, const QString& codEmpresa,
                                     QString& mensagem);
  static bool FContingenciaSVC(TConexaoBanco* conexao, const QString& numNf, const QString& serie,
                               const QString& codEmpresa);
  // The situation of a key at SEFAZ; the message "Concluído." when an answer was read.
  static void PConsultarNFe(TConexaoBanco* conexao, const QString& chave, QString& detalhe, QString& dataProtocolo,
                            QString& protocolo, QString& cStat, const QString& codEmpresa, bool svc,
                            QString& mensagem);
  static void PLerRetornoConsulta(TConexaoBanco* conexao, const QString& arquivo, QString& cStat, QString& detalhe,
                                  QString& dataProtocolo, QString& protocolo);
  // A lot result (retConsReciNFe) composed from a situation answer, built as a document.
  static QString FMontarRetornoConsulta(const QString& chave, const QString& versao,
                                        const retConsSitNFeXsd::IXMLTRetConsSitNFe& retorno, const QString& ns);

  // ---- transmission ----
  // Sends the prepared lot of the notes and stores what SEFAZ answered; the
  // result empty on success, else the text the send window shows.
  static bool FTransmitirXML(TConexaoBanco* conexao, const QString& codEmpresa, const QStringList& numeros,
                             const QStringList& series, const QStringList& chaves, bool forcarConsultaLote,
                             bool permiteA3EtapaUnica, bool modoSvc, QString& resultado);
  // Reads a return of the tool into COMPLNFE: tipo 1 a service status of the
  // SVC, tipo 2 a lot-send answer (the receipt number filled).
  static void PAtualizarStatusRetorno(TConexaoBanco* conexao, const QString& codEmpresa, QString& resultado,
                                      const QStringList& chaves, const QStringList& series,
                                      const QStringList& numeros, QString& nRec, const QString& arquivo, int tipo);
  // Asks the situation of the key and repairs COMPLNFE; true when SEFAZ holds the note authorised.
  static bool PConsultarChaveAcesso(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                    const QString& serie, const QString& chave, bool semSvc);
  // The one-step A3 outcome ("retorno_a3.txt" beside `retStatus`).
  static void PTratarRetornoA3(TConexaoBanco* conexao, const QString& codEmpresa, const QString& retStatus,
                               const QStringList& numeros, const QStringList& series, const QStringList& chaves,
                               QString& mensagem);
  static void PGravarRetornoA3(TConexaoBanco* conexao, const QString& codEmpresa, const QStringList& numeros,
                               const QStringList& series, const QStringList& chaves, QString& mensagem);
  // Adds the state to the PARADIV list UF_CONTRANFPRODRURALMOD4 (once), the row locked.
  static void PIncluirUFProdutorRural(TConexaoBanco* conexao, const QString& uf);
  // A text whose part after the first ">" holds "UTF-8" again loses that first
  // declaration, and the file is rewritten; true when it was.
  static bool FRemoverDeclaracaoDupla(const QString& arquivo, QString& texto);

  // ---- the flow ----
  static void PProcessarNotaFiscal(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tpEmis,
                                   const QString& numNf, const QString& serie, const QString& gerarLote,
                                   QStringList& notas, QStringList& series, QStringList& chaves, bool faturamento,
                                   bool permiteA3EtapaUnica, QString& resultado);
};
