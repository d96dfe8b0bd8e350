#pragma once
// "Configuração de Pesquisa": where an administrator picks and orders the
// result columns of one search (the key in VTabelaPesquisa), the decimals of
// its value columns and, for the product search, whether only the products of
// the logged branch are listed. The choice is kept in CONFPESQUISA. The
// columns offered are those of the search's statement, joined ones included.
#include "core/controles/UFrmBasico.h"
#include <QSet>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTimer;

class TFConfPesq;
// The open window; null while there is none.
extern TFConfPesq* FConfPesq;

class TFConfPesq : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFConfPesq(QWidget* pai = nullptr);
  ~TFConfPesq() override;

  // What every caller does after setting VTabelaPesquisa: creates the window
  // into FConfPesq when it is empty and shows it modally.
  static void PAbre();

  void done(int resultado) override;

public slots:
  void PIncluiCampo();
  void PVoltaCampo();
  void PIncluiTodos();
  void PVoltaTodos();
  void PSobe();
  void PDesce();
  void BtOkClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  bool event(QEvent* evento) override;
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;

private:
  void montaTela();
  void preparaTabela();
  void PMontaListaSelecionados(const QString& campos);
  void PMontaListaTabela();
  void trocaVizinho(int passo);
  void botoesInclusao(bool incluir);
  QString sqlAmostra() const;
  QString PAcertaLocalizacao(const QString& campos);

  QString m_chave;          // the key, upper case
  QStringList m_colunas;    // columns of the search's statement, in its order
  int m_contEstoqueLocal = 0;    // PARATLM.CONTESTOQUELOCAL
  int m_localizaPorEmpresa = 0;  // PARACAD.LOCALIZAPRODUTOPOREMPRESA
  bool m_temDecimais = false;
  QString m_camposLidos;    // CAMPOS as the window read or last saved it

  QLabel* m_tabela = nullptr;
  QLabel* m_atencao = nullptr;
  QListWidget* m_listaTabela = nullptr;
  QListWidget* m_listaSelecionados = nullptr;
  QPushButton* m_btSobe = nullptr;
  QPushButton* m_btDesce = nullptr;
  QPushButton* m_btIncluiTodos = nullptr;
  QPushButton* m_btIncluiUm = nullptr;
  QPushButton* m_btVoltaUm = nullptr;
  QPushButton* m_btVoltaTodos = nullptr;
  QSpinBox* m_decimais = nullptr;
  QRadioButton* m_ordemCriacao = nullptr;
  QRadioButton* m_ordemAlfabetica = nullptr;
  QCheckBox* m_filialAtiva = nullptr;
  QPushButton* m_btOk = nullptr;
  QPushButton* m_btSair = nullptr;
  QStatusBar* m_status = nullptr;
  QTimer* m_letreiro = nullptr;
};
