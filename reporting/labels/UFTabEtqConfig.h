#pragma once
// "Configuração de Etiquetas" of the product ("P") and salesperson ("V")
// labels: includes, changes, consults and deletes layouts. The chosen
// fields keep the user's order (the print order); on OK the command is
// built from them, tried through the read-only runner and stored with the
// layout in one transaction. Field settings made before a new layout has its
// code are kept and written under the code it receives, in the same
// transaction.
#include "core/controles/UFrmBasico.h"
#include "reporting/labels/UComandoEtiqueta.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include <QList>
#include <QString>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFTabEtqConfig : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFTabEtqConfig(QWidget* pai = nullptr);

  // The owner letter ("P" when empty); set before showing.
  void setTabela(const QString& letra);
  const QString& Tabela() const { return m_tabela; }
  // The rights key whose level enables the mode buttons.
  void setChaveAcesso(const QString& chave) { m_chaveAcesso = chave; }
  // For a caller that opens one layout for change: the code, mode Alterar,
  // the layout loaded and only OK and Cancelar enabled.
  void PAbreParaAlterar(const QString& codigo);
  // Shows the window modally for the owner; on the layout when a code is given.
  static void PAbre(const QString& tabela, const QString& codigo = {}, QWidget* pai = nullptr);

  QString Modo() const { return m_modo; }
  QString CodigoEtiqueta() const;

  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtPesqClick();
  void BtOkClick();
  void BtCancelClick();
  void BtConfigurarClick();
  void BtOkConfigClick();
  void BtDirClick();
  void BtEsqClick();
  void BtExcluiTodosClick();
  void PMove(int direcao);
  void PConfiguraCampo();
  void TabelasClick(int indice);
  // The code typed and left with Enter: padded, checked for the owner and shown.
  bool PCarregaEtiqueta();
  QString FMontaComando() const;
  const QList<TConfigEtiquetaCampo>& CamposPendentes() const { return m_pendentes; }

  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF8() override;
  bool FTeclaF12() override;
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PEntraModo(const QString& modo);
  void PLiberaBotoes();
  // The user's access level to the window the layouts are kept for.
  QString FNivelUsuario() const;
  void PLimpaTela();
  void PValoresPadrao();
  void PHabilitaEdicao(bool v);
  void PAplicaRestricoesDono();
  void PMostraEtiqueta(const TConfigEtiqueta& e);
  void PExcluiEtiqueta();
  bool FExisteRegistro();
  QStringList itensImp() const;
  TConfigEtiqueta FEtiquetaTela() const;

  QString m_tabela = QStringLiteral("P");
  QString m_modo;
  bool m_mostrada = false;
  bool m_mostrou = false;
  QString m_chaveAcesso;
  TParametrosEtiqueta m_parametros;
  std::optional<TConfigEtiqueta> m_carregada;
  QList<TConfigEtiquetaCampo> m_pendentes;

  QLineEdit* CodEtiq;
  QLineEdit* NomeEtiq;
  QGroupBox* Tabelas;
  QButtonGroup* m_grupoFontes;
  QList<QRadioButton*> m_fontes;
  QLabel* LbCampos;
  QListWidget* MostraCampos;
  QListWidget* MostraImp;
  QLabel* LbDica;
  QPushButton *BtDir, *BtEsq, *BtSobe, *BtDesce, *BtConfigurar, *BtExcluiTodos;
  QPushButton *BtInc, *BtAlt, *BtExc, *BtCons, *BtPesq, *BtOk, *BtCancel, *BtSair;
  QGroupBox* GbConfig;
  QDoubleSpinBox *MargemLateral, *MargemSuperior, *Largura, *Altura, *LarguraCodBarra, *AlturaCodBarra;
  QSpinBox *Linha, *Coluna, *Fonte, *TamanhoTexto;
  QLineEdit* Mascara;
  QCheckBox *ChUsaCodBarra, *ChUsaRotulo, *ChDecreto, *ChNegrito, *ChItalico;
  QLineEdit* Rotulo;
  QLabel* LbDicaRotulo;
  QGroupBox* GbCodBarra;
  QComboBox* Modelo;
  QComboBox* CbCampos;
  QPushButton *BtAjuda, *BtOkConfig;
  QGroupBox* GbAjuda;
};
