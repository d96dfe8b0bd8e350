#pragma once
// "Envio da NF-e": the small frameless status window of the NF-e routines.
// One instance serves the program: it runs the send of one issued NF-e
// (shown modally, its timer runs the send flow once and closes it), shows
// the step texts, answers whether the user pressed ESC to stop, recognises
// rejections with a known message, and prints the DANFE and/or e-mails an
// authorised NF-e without showing itself. While it exists, the waits of the
// NF-e processing show their countdown on it and ask it whether to stop.
#include <QDialog>
#include <QStringList>
#include <memory>

class QTimer;
struct TJanelaEnvioNFe;

namespace Ui {
class TfEnviarNFE;
}

class TfEnviarNFE : public QDialog {
  Q_OBJECT
public:
  // The program's window, created on first use; the existing one or null.
  static TfEnviarNFE* instancia();
  static TfEnviarNFE* instanciaExistente();
  ~TfEnviarNFE() override;

  // The branch of the invoice (empty: the logged branch).
  void SetFilial(const QString& filial) { m_filial = filial; }
  void SetNumNF(const QString& numNf) { FNumNF = numNf; }
  void SetSerie(const QString& serie) { FSerie = serie; }
  QString numNF() const { return FNumNF; }
  QString serie() const { return FSerie; }
  void SetStatus(const QString& status) { FStatus = status; }
  QString status() const { return FStatus; }
  // The send starts in SVC contingency instead of the normal path.
  void SetContingencia(bool contingencia) { FContingencia = contingencia; }

  // Sends the NF-e of FNumNF/FSerie: the window shows modally, its timer
  // runs the send and closes it; `resultado` receives the result word (empty
  // when the NF-e was authorised or sent in contingency). Called while the
  // window is already showing, the send runs at once with the stored copies
  // and without clearing the ESC mark.
  void PEnviarNFe(bool gerarDanfe, bool cobranca, bool imprimeDireto, int copias, QString& resultado);
  // The timer's work: one send, its word in FResultado, then the window closes.
  void TimerFProcessarTimer();

  // The step text, shown at once.
  void PMensagem(const QString& texto);
  // Shows the window (non-modal) with the text; with `somenteMensagem` showing it starts no send.
  static void PExibeMensagem(const QString& texto, bool somenteMensagem);
  // Whether the user pressed ESC.
  bool FSaiu() const { return FSair; }
  // Whether a kept message (MENSAGENSNFE.MENSAGEMAMIGAVEL, blank ones left
  // out) occurs in the text.
  bool FRejeicaoCadastrada(const QString& texto) const;
  // Prints the DANFE and/or e-mails the NF-e of FNumNF/FSerie of the branch
  // (the logged one unless set); true when a DANFE was printed or an e-mail sent. Failures land
  // in FErroDanfe.
  bool FGeraDanfeEnviaEmail(bool enviaEmail, bool imprimeDanfe, bool impressaoDireta, int copias);
  QString FErroDanfe() const { return m_erroDanfe; }
  bool somenteMensagem() const { return FSomenteMensagem; }

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  explicit TfEnviarNFE(QWidget* pai = nullptr);
  QString FFilial() const;
  // The send with the given flags; its result word (an exception that ends
  // it gives its message).
  QString FEnviar(bool gerarDanfe, bool cobranca, bool imprimeDireto);
  TJanelaEnvioNFe FGanchosEnvio();
  std::unique_ptr<Ui::TfEnviarNFE> ui;
  QTimer* TimerFProcessar = nullptr;
  QString FResultado, FNumNF, FSerie, FStatus, m_erroDanfe, m_filial;
  bool FSomenteMensagem = false, FGerarDanfe = false, FCobranca = false, FImprimeDireto = false, FSair = false;
  int FCopiasDanfe = 1;
  bool FContingencia = false;
  bool m_enviando = false;
  // The access keys the SVC send left, for the EPEC send that may follow it.
  QStringList m_chavesSvc;
};
