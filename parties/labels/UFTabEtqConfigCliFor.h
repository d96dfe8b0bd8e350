#pragma once
// "Configuração de Etiquetas" of the customer (Tag 0, owner "C") and
// supplier (Tag 1, owner "F") labels: includes, changes, consults and
// deletes layouts; the print list holds columns of the main table, of its
// city and of the customer's contacts, kept in alphabetical order. The
// command is built from the print list on OK, tried through the read-only
// runner, and stored with the layout in one transaction. Field settings
// made before a new layout has its code are kept and written under the code
// the layout receives, in the save's transaction.
#include "core/controles/UFrmBasico.h"
#include <QPoint>
#include "reporting/labels/UConfigEtiqueta.h"
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class TFTabEtqConfigCliFor : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFTabEtqConfigCliFor(QWidget* pai = nullptr);

  // 0 customers (CLIENTE, "C"), 1 suppliers (FORNECE, "F").
  void setTag(int tag) { m_tag = tag; }
  int Tag() const { return m_tag; }
  QString TabelaPrincipal() const;
  QString LetraTabela() const;
  // The rights key whose level enables the mode buttons (the register that opened the window).
  void setChaveAcesso(const QString& chave) { m_chaveAcesso = chave; }
  // A layout code to open in Alteração when the window is shown.
  void setCodigoInicial(const QString& codigo);
  // Opens the editor for the owner, modally, on a layout when a code is given.
  static void PAbre(int tag, const QString& codigo, QWidget* pai = nullptr);

  QString Modo() const { return m_modo; }

  // Buttons and keys.
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtPesqClick();
  void BtOkClick();
  void BtCancelClick();
  void BtConfigurarClick();
  void BtOkConfigClick();
  void PConfiguraCampo();
  // Moving columns between the lists and within the print list.
  void PIncluiSelecionados();
  void PExcluiSelecionados();
  void PIncluiTodos();
  void PExcluiTodos();
  void PMove(int direcao);

  bool FValidaCodigo();
  void PCarregaEtiqueta(const QString& codigo);
  void TabelasClick();
  QString PMontaComando() const;

  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF8() override;
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

  // The field settings kept for a layout that has no code yet.
  const QList<TConfigEtiquetaCampo>& CamposPendentes() const { return m_pendentes; }

  // A drag from one list dropped on the other moves the origin's selected
  // items; the print list dropped onto itself stays as it is.
  void PSoltaCampos(QListWidget* origem, QListWidget* destino);

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
  void PPreparaModo(const QString& modo);
  void PHabilitaBotoes();
  void PLimpaCampos();
  void PHabilitaEdicao(bool v);
  void PExcluiEtiqueta();
  bool FListaVazia();
  QStringList itensImp() const;
  TConfigEtiqueta FEtiquetaTela() const;
  void PMostraConfig(const TConfigEtiqueta& e);
  void PInsereImp(const QString& campo);

  int m_tag = 0;
  QString m_modo;
  bool m_mostrada = false;
  bool m_mostrou = false;
  QString m_chaveAcesso;
  QString m_codigoInicial;
  std::optional<TConfigEtiqueta> m_carregada;
  QList<TConfigEtiquetaCampo> m_pendentes;
  // Where the left button went down on a list, for starting a drag.
  QListWidget* m_listaArraste = nullptr;
  // The lists' viewports, watched for drags once both lists exist.
  QWidget* m_vpCampos = nullptr;
  QWidget* m_vpImp = nullptr;
  QPoint m_inicioArraste;

  QLineEdit* CodEtiq;
  QLineEdit* NomeEtiq;
  QListWidget* MostraCampos;
  QListWidget* MostraImp;
  QPushButton *BtDir, *BtDirTodos, *BtEsq, *BtEsqTodos, *BtSobe, *BtDesce, *BtConfigurar;
  QPushButton *BtInc, *BtAlt, *BtExc, *BtCons, *BtPesq, *BtOk, *BtCancel, *BtSair;
  QGroupBox* GbConfig;
  QDoubleSpinBox *MargemLateral, *MargemSuperior, *Largura, *Altura, *LarguraCodBarra, *AlturaCodBarra;
  QSpinBox *Linha, *Coluna, *Fonte, *TamanhoTexto;
  QLineEdit* Mascara;
  QCheckBox* ChUsaCodBarra;
  QGroupBox* GbCodBarra;
  QComboBox* CbModelo;
  QComboBox* CbCampos;
  QPushButton *BtAjuda, *BtOkConfig;
  QGroupBox* GbAjuda;
};
