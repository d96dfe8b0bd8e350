#pragma once
// "Parâmetros do Contas a Pagar": the PARAPAG settings that the entry,
// liquidation and borderô windows propose. The row is read when the window is
// shown (its lookup lists each time it becomes the active window) and
// written by "&OK" after the field checks, with no confirmation
// message; the parameter service's cached copy is not refreshed (the red note
// asks for a restart). The search field at the bottom finds a setting by
// its caption (F2 backward, F3 or Enter forward).
//
// Keys: Enter in the search field searches forward, elsewhere it runs the
// check of the field being left and moves on; Esc closes the window unless a
// lookup list is down (then the list's own Esc rule applies); F2 and F3 search.
#include "core/controles/UFrmBasico.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TClassPesquisaParametro;
class TComboLookup;
class TParaPagJanela;

class TFCdPara : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCdPara(QWidget* pai = nullptr);
  ~TFCdPara() override;

  void PAbreTabelas();
  void PCarregaParametros();
  void BtOkClick();
  bool FValidaCampos();
  void PAvisoPreDatados();
  void PedDtEntradaClick();
  void BtnProximoClick();
  void BtnAnteriorClick();

  // The checks; viaEnter: run on leaving the field with Enter.
  bool FValidaOperacaoEntrada();
  bool FValidaOperacaoLiquidacao();
  bool FValidaContaCaixa();
  bool FValidaCarteiraNominal(bool viaEnter);
  bool FValidaCarteiraCompensacao();
  bool FValidaCarteiraFornecedor();
  bool FValidaBanco();
  bool FValidaAgencia();

  // The chosen button of a radio group (-1: none); choosing -1 clears it.
  static int FIndice(QButtonGroup* grupo);
  static void PEscolhe(QButtonGroup* grupo, int indice);

  TClassPesquisaParametro* pesquisa() const { return m_pesquisa.get(); }

  QTabWidget* Abas = nullptr;
  QLineEdit *OpEntDocPagar = nullptr, *OpLiqDocPagar = nullptr, *ContaCxa = nullptr, *CodCartNomi = nullptr,
            *CodCartComp = nullptr, *CodCartFor = nullptr, *Codbanco = nullptr, *CodAgen = nullptr,
            *edtPesquisaParametro = nullptr;
  TComboLookup *MostraOperacao = nullptr, *MostraOpeLiq = nullptr, *MostraContaCxa = nullptr,
               *MostraCarteira = nullptr, *MostraCartComp = nullptr, *MostraCartFor = nullptr,
               *MostraBanco = nullptr, *MostraAgencia = nullptr;
  QButtonGroup *RgExigeAP = nullptr, *RgEntBcoCart = nullptr, *DBDataMovimento = nullptr, *PedDtEntrada = nullptr,
               *PedJurosMulta = nullptr, *RgVencIni = nullptr, *RgCentroCusto = nullptr;
  QGroupBox* GbDataMovimento = nullptr;
  QCheckBox *ChkPREDATADOLANCAMOVIBAN = nullptr, *ChkLiberaDataEmissao = nullptr, *ChkEmiteRecibo = nullptr,
            *ChkImprimirObs = nullptr, *ChkPermiteLiqDataInf = nullptr, *chkInfHistEntDoc = nullptr,
            *ChkEntDocVariasFiliais = nullptr, *ChkSolicitaContaCaixa = nullptr;
  QPushButton *BtOk = nullptr, *BtSair = nullptr, *BtnAnterior = nullptr, *BtnProximo = nullptr, *btnHelp = nullptr;
  QLabel* LbReiniciar = nullptr;

  bool FTeclaEnter() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;

protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  QButtonGroup* novoGrupo(QWidget* pai, const QString& nome, const QString& titulo, const QStringList& opcoes,
                          QGroupBox** caixa = nullptr);
  TComboLookup* novoLookup(QLineEdit* campo, const QString& nome);
  void preencheLookup(TComboLookup* lookup, const QList<QPair<QString, QString>>& itens);
  void filtraAgencias(const QString& banco);
  void limpaEFoca(QLineEdit* campo);
  void trataEscLista(TComboLookup* lookup);

  std::unique_ptr<TParaPagJanela> m_dados;
  std::unique_ptr<TClassPesquisaParametro> m_pesquisa;
  QString m_infCentroCustoLido;
  bool m_carregado = false;
  bool m_posicionada = false;
  bool m_ativacaoLigada = false;
};
