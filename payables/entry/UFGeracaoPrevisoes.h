#pragma once
// "Geração de Previsões": the analysis period, the last forecast month, the
// due day, the branches and cash accounts, the forecast type and supplier;
// "&Gerar previsões" runs the seven checks and then TGeracaoPrevisoesBO in
// one transaction, and shows the forecasts written in a grid.
#include "core/controles/UFrmBasico.h"
#include "payables/entry/UGeracaoPrevisoes.h"
#include <QDate>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QProgressBar;
class QTableWidget;
class TComboLookup;
class TNumEdit;

class TFGeracaoPrevisoes : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFGeracaoPrevisoes(QWidget* pai = nullptr);
  ~TFGeracaoPrevisoes() override;
  static constexpr const char* kChaveAcesso = "FGeracaoPrevisoes";

  // Today, as the checks see it (the workstation's date unless set).
  void setDataAtual(const QDate& d) { m_hoje = d; }
  bool gerando() const { return m_gerando; }

public slots:
  void BtGerarClick();
  void BtLimparClick();
  void BtVoltarClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FPodeFechar() override { return !m_gerando; }
  void showEvent(QShowEvent* evento) override;

private:
  bool FValidaDataIni();
  bool FValidaDataFim();
  bool FValidaMesAno();
  bool FValidaDia();
  bool FValidaTipo();
  bool FValidaFornecedor(bool saindoComEnter);
  bool recusa(QWidget* campo, const QString& mensagem, bool limpa, const QString& titulo = {});
  void aplicaFornecedorGravado();
  QStringList filiaisMarcadas() const;
  QStringList contasMarcadas() const;
  QDate hoje() const { return m_hoje.isValid() ? m_hoje : QDate::currentDate(); }

  QDate m_hoje;
  bool m_gerando = false;
  int m_mesFinal = 0, m_anoFinal = 0;

  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QLineEdit* MesAno;
  TNumEdit* DiaVencimento;
  QListWidget* dbgFiltroFilial;
  QCheckBox* chbTodasFiliais;
  QCheckBox* SelecionarTodos;
  QListWidget* ListaContas;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QPushButton* BtGerar;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
  QPushButton* BtVoltar;
  QStatusBar* BarraStatus;
  QProgressBar* Barra;
  QTableWidget* GridInformacoes;
  QWidget* m_painel;
};

extern TFGeracaoPrevisoes* FGeracaoPrevisoes;
