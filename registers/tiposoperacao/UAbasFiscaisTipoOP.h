#pragma once
// The behaviour of the "PIS/COFINS" and "SPED" tabs of the operation-type
// register: "Não gerar valor para PIS/COFINS" over the boxes of "Incluir na
// Base de Cálculo", the kinds that may change "Não abate ICMS da Base de
// Cálculo", what a tab change re-applies, the keyboard path into the SPED
// tab, the E316 obligation code and the warning of an empty chart of accounts.
//
// The window owns one of these; the window's field enabling, disabling and
// clearing and its kind click call the public routines below, and the helper
// listens to the tab controls, the check boxes and the E316 list itself.
#include <QObject>
#include <QString>

class QEvent;
class TCadTipoOP;

class TAbasFiscaisTipoOP : public QObject {
  Q_OBJECT
public:
  explicit TAbasFiscaisTipoOP(TCadTipoOP* janela);

  // Applies "Não gerar valor para PIS/COFINS": checked clears and locks the
  // base boxes, unchecked opens them (leaving them as they are).
  void PAtualizaPisCofins();
  // The enabled state of the eight base boxes, then of "Não abate ICMS".
  void PHabilitaBasePisCofins(bool habilita);
  // Unchecks the eight base boxes; outside Alteração checks "Não abate ICMS".
  void PLimpaBasePisCofins();
  // Kinds 3, 4, 9, A, B and C take the given state; every other kind keeps
  // "Não abate ICMS da Base de Cálculo" checked and locked.
  void PHabilitaPisCofinsIncideIcms(bool habilita);
  // The user changed the main tab.
  void PageControl1Change();
  // The SPED tab came forward: its first page, and in Inclusão and Alteração
  // the focus on the first visible account field.
  void TabContasSpedShow();
  // The per-branch accounts' branch field takes the focus when it can.
  void PFocoFilialContas();
  // The item of the E316 list for a stored code (its first three characters
  // as a number). With valido given, a code that is not a number answers the
  // blank item and sets *valido false; without it such a code throws EErro.
  static int FIndiceRegistroE316(const QString& codigo, bool* valido = nullptr);

  static const QString kAvisoProcessoReferenciado;
  static const QString kAvisoSemContasContabeis;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void chkPisCofinsIncideICMSClick();
  void chkPisCofinsIncideImpImportacaoExit();
  void cmbRegE316Enter();
  void ContaContabilgrpCtContabilClick();
  bool FEdita() const;

  TCadTipoOP* m_janela;
  bool m_cliqueAba = false;
};
