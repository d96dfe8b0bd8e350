#pragma once
// "Consulta Log do Sistema": the search of the audit trail (MOVLOG and the
// DAV configuration log) by user, period, module, table, key and action, its
// result in a grid and the text report "RELATORIO DE LOGS". It writes nothing.
#include "core/controles/UFrmBasico.h"
#include "shell/utilitarios/UConsultaLog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TPrintFast;

class TFCoLog : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCoLog(QWidget* pai = nullptr);
  ~TFCoLog() override;
  static constexpr const char* kChaveAcesso = "FCoLog";
  static TFCoLog* FCoLog;

  QTableWidget* grade() const { return Grade; }
  TPrintFast* motor() const { return PFLog; }
  bool FFiltrosVazios() const;
  bool FUsuarioValido();
  bool FModuloValido();
  void PSelecionaModulo();
  QString FCodigoModulo() const;
  void PAjustaFiltros();
  void PLimpaConsulta();
  void PCarregaTabelas();
  TFiltroLog FFiltro() const;

public slots:
  void BtOkClick();
  void NovaConsultaClick();
  void BtImpClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void montaTela();
  bool FValidaDataIni();
  bool FValidaDataFim();
  // Runs the search; false when a date was refused or the database failed.
  bool FPesquisa();
  // The window's list whose open popup holds alvo, if any: Enter and Esc
  // pressed there are handled by PTeclaNaListaAberta.
  QComboBox* FListaAbertaDe(QObject* alvo) const;
  void PTeclaNaListaAberta(QComboBox* lista, int tecla);

  QLineEdit* Usuario;
  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QLabel* lbModulo;
  QLineEdit* Modulos;
  QComboBox* MostraModulos;
  QComboBox* NomeTab;
  QLineEdit* Chave;
  QCheckBox* ckBuscaParcial;
  QComboBox* Acao;
  QPushButton* BtOk;
  QPushButton* NovaConsulta;
  QPushButton* BtImp;
  QPushButton* BtSair;
  QTableWidget* Grade = nullptr;
  TPrintFast* PFLog = nullptr;
  QList<TConsultaLog::TLinha> m_linhas;
  bool m_resultadoAberto = false;
  bool m_centralizada = false;
};
