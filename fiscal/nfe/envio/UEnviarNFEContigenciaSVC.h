#pragma once
// Sending an NF-e at the virtual authoriser (SVC) when the SEFAZ of the
// branch's state is silent, with the EPEC event as the last resort: the
// branch's contingency switch, the COMPLNFE/NFSAIDC status writers (each on a
// connection and a transaction of its own, committed at once whatever the
// caller's transaction does), the SVC service-status check, the export check
// and the SVC send with the classification of what the transmission said.
//
// What the SVC send needs from the send window, the transmission, the
// service-status query and the EPEC send is reached through
// TServicosEnvioSVC, which the program fills once and tests script.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;
class TGeraXMLEPEC;

struct TServicosEnvioSVC {
  // ---- the send window ----
  std::function<void(const QString&)> mensagem;      // the step text of the window
  std::function<bool()> sair;                         // ESC was pressed
  std::function<void(const QString&)> atualizaStatus; // outcome letter "C", "N", "S" or "D"
  std::function<void(const QString&)> setNumNF;
  std::function<void(const QString&)> setSerie;
  std::function<void()> exibir;                       // makes the window visible
  std::function<bool(const QString&)> rejeicaoCadastrada;

  // ---- the NF-e routines ----
  // Generates the NF-e with its batch file and appends it to the three
  // lists; the message is empty on success. With `envio` an A3 certificate
  // leaves it unsigned for the one-step send (the SVC send); the EPEC
  // regeneration passes it off. Default: the NF-e processing.
  std::function<void(TConexaoBanco*, const QString& codEmpresa, const QString& tpEmis, const QString& numNf,
                     const QString& serie, QStringList& notas, QStringList& series, QStringList& chaves,
                     bool faturamento, bool envio, QString& mensagem)>
    gerar;
  // Transmits the generated NF-e with the SVC indication on; the message is
  // empty on success.
  std::function<QString(TConexaoBanco*, QStringList& notas, QStringList& series, QStringList& chaves)> transmitir;
  // The key stored for the NF-e agrees with the authoriser's answer.
  std::function<bool(TConexaoBanco*, const QString& codEmpresa, const QString& serie, const QString& numNf)>
    confereChave;
  // The service-status query of a web-service URL; the message is empty when
  // the service answered.
  std::function<QString(TConexaoBanco*, const QString& idArquivo, const QString& url, const QString& codEmpresa)>
    consultarStatusServico;
  // The EPEC send of the NF-e; empty on success, after it has left "N".
  // Default: TEnviarNFEContigenciaSVC::PEnviarEPEC.
  std::function<QString(QStringList& notas, QStringList& series, QStringList& chaves)> enviarEPEC;
  // Hands the EPEC event generator of a send its signer, companion runner,
  // clock and pause before it runs; nothing by default.
  std::function<void(TGeraXMLEPEC&)> prepararEPEC;

  // ---- the machine ----
  std::function<bool(bool avisar)> verificaInternet; // default: the system's check
  std::function<void(int ms)> dormir;                 // default: a real sleep
  std::function<QDateTime()> agora;                   // default: the clock
  std::function<void(const QString&)> registrar;      // default: the NF-e trace log
};

class TEnviarNFEContigenciaSVC {
public:
  // The services in use (the defaults above where none was given).
  static TServicosEnvioSVC& servicos();
  // Replaces every service; the missing ones take their defaults again.
  static void PDefineServicos(TServicosEnvioSVC servicos);

  // PARANFE contingency of the logged branch on (true) or off.
  static void PAtualizaContingencia(int valor);

  // The writers of one NF-e (COMPLNFE by its series left-padded with zeros
  // to two, NFSAIDC by the series as issued). A failure is rolled back and
  // shown in a box titled "Alerta"; the row stays as it was.
  static void PGravaMotivoContingencia(const QString& numNf, const QString& serie, const QString& motivo);
  static void PGravaStatusNFe(const QString& numNf, const QString& serie, const QString& codEmpresa);
  static void PLimpaPedidoNFSaida(const QString& numNf, const QString& serie, const QString& codEmpresa);
  static void PGravaStatusSVC(const QString& numNf, const QString& serie, const QString& codEmpresa);
  static void PGravaNFSubstituidaSVC(const QString& numNf, const QString& serie, const QString& codEmpresa);
  // An NF-e left to SVC because SEFAZ was silent: COMPLNFE.STATUS 'S' and
  // NFSUBSTITUIDASVC 1, and its NFSAIDC order cleared, in one transaction
  // (all or none; the failure shown as PGravaStatusNFe shows it).
  static void PMarcaNFSubstituidaSVC(const QString& numNf, const QString& serie, const QString& codEmpresa);

  static void PAtualizaStatus(const QString& letra);

  // "VA" or "VR" (empty outside both lists) for the logged branch.
  static QString FAutorizadorSVC();
  // "6" with "VA", "7" otherwise.
  static QString FTipoEmissaoSVC(const QString& autorizador);
  // The SVC authoriser of the branch answers its service-status query.
  static bool FStatusServicoSVC();
  // The invoice's operation type is an export operation (series unpadded).
  static bool FNFExportacao(const QString& numNf, const QString& serie);

  // Generates, transmits and classifies the first NF-e of the lists at SVC;
  // `mensagem` receives the text for the caller, the window the outcome letter.
  static void PEnviarSVC(QStringList& notas, QStringList& series, QStringList& chaves, bool faturamento,
                         QString& mensagem);

  // The EPEC event of the NF-e of the lists: regenerates it with emission
  // type 4, sends the event and records the outcome; `mensagem` is empty on
  // success (STATUS "T", outcome "N", the lists hold the regenerated NF-e).
  // A reported failure cancels: the contingency motive is cleared, the lists
  // are given back with the emission-type-4 keys and the window shows
  // "Operação Cancelada." with the reason, which `mensagem` receives. An
  // error raised while the event is built, signed or validated reaches the
  // caller as it is, the motive still written and the lists empty.
  static void PEnviarEPEC(QStringList& notas, QStringList& series, QStringList& chaves, QString& mensagem);
};
