#pragma once
// The send of one issued NF-e as the send window runs it from its timer:
// generation and transmission (or the SVC and EPEC contingency routines), the
// classification of what came back, the access-key and protocol checks, the
// optional situation query at SEFAZ, the DANFE and e-mail step and the word
// handed back to the caller. No widget lives here: what the flow needs of the
// window, of the contingency routines and of the NF-e generator reaches it
// through the hooks below, so the window's timer only calls FExecutar.
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;

// What the flow asks of the send window and of the contingency routines.
struct TJanelaEnvioNFe {
  std::function<void(const QString&)> mensagem;                        // the step text (PMensagem)
  std::function<void()> tornarVisivel;
  std::function<bool()> saiu;                                          // the user pressed ESC (FSaiu)
  std::function<void(const QString&)> definirStatus;                   // FStatus
  std::function<QString()> status;
  std::function<void(const QString& titulo, const QString& texto)> aviso; // a warning box
  // FGeraDanfeEnviaEmail (e-mail, print, direct print, copies) and its error text FErroDanfe.
  std::function<bool(bool, bool, bool, int)> gerarDanfe;
  std::function<QString()> erroDanfe;
  // The SVC routines: the branch's contingency switch, the SVC send (its
  // message; it leaves a letter through definirStatus), the export check, the
  // EPEC send (its message; true on success), the SVC service status and the
  // writer of a substituted NF-e (its COMPLNFE status and mark and its NFSAIDC
  // order, all in one transaction).
  std::function<void(int)> atualizaContingencia;
  std::function<QString(const QStringList& numeros, const QStringList& series, bool cobranca)> enviarSVC;
  std::function<bool()> nfExportacao;
  std::function<bool(const QStringList& numeros, const QStringList& series, QString& mensagem)> enviarEPEC;
  std::function<bool()> statusServicoSVC;
  std::function<void()> marcaNFSubstituidaSVC;
};

// The NF-e generator's steps the flow runs; FPadrao gives the real ones for a
// connection and a branch (tests replace single steps).
struct TGeradorEnvioNFe {
  std::function<void(QStringList& numeros, QStringList& series, QStringList& chaves, bool cobranca, QString& erro)>
    processar;
  std::function<QString(const QStringList& numeros, const QStringList& series, const QStringList& chaves)> transmitir;
  std::function<bool(bool avisar)> verificaInternet;
  std::function<void(int ms)> esperar;
  std::function<bool(const QString&)> rejeicaoCadastrada;
  std::function<QString()> motivoDenegacao;
  std::function<bool()> falhaA3;            // the companion reported an A3 signing failure
  std::function<void()> verificarServicoSefaz;
  std::function<bool(const QString& chave)> consultarChaveAcesso; // SEFAZ holds it authorised
  std::function<bool()> confereChave, notaAutorizada;
  std::function<bool()> envioSincrono, consultarNFe;
  // The situation query: the returned cStat and reason, and its result text.
  std::function<void(const QString& chave, QString& cStat, QString& motivo, QString& resultado)> consultarSituacao;
  std::function<void(const QString&)> log;

  static TGeradorEnvioNFe FPadrao(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                  const QString& serie);
};

class TFluxoEnvioNFe {
public:
  TFluxoEnvioNFe(TJanelaEnvioNFe janela, TGeradorEnvioNFe gerador) : J(std::move(janela)), G(std::move(gerador)) {}

  QString numNf, serie;
  bool contingencia = false;                 // start in SVC contingency
  bool gerarDanfe = false, cobranca = false, imprimeDireto = false;
  int copiasDanfe = 1;

  // The timer's work: runs the send and gives the result word. A send that
  // ends with an exception gives the exception's message.
  QString FExecutar();
  // The send body itself (exceptions go to the caller).
  QString FEnviar();

  // True when the text holds a kept friendly message (MENSAGENSNFE).
  static bool FRejeicaoCadastrada(TConexaoBanco* conexao, const QString& texto);
  static QString FTextoRejeicao(const QString& sefaz);

private:
  enum class TPasso { Fim, Protocolo };
  TPasso PCaminhoSVC(QString& resultado);
  TPasso PCaminhoNormal(QString& resultado);
  TPasso PFalhaComunicacao(QString& resultado);
  bool FComInternet();
  bool FSair(QString& resultado, bool registrar);
  void PProtocolo(QString& resultado);
  void PDanfe(bool email, bool imprimir, bool direta, int copias);

  TJanelaEnvioNFe J;
  TGeradorEnvioNFe G;
  QStringList FNumeros, FSeries, FChaves;
  bool FDanfeArmado = true;
  QString FResultado;
};
