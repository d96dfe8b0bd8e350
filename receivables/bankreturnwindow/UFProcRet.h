#pragma once
// "Processa Arquivo de Retorno": the user picks a bank and a return file of
// it (or, for banks integrated through a web service, an agency, an account
// and a period) and runs the return (TRetornoArquivoBO). It remembers the
// last folder in Vandrimo.ini of the program folder.
#include "core/controles/UFrmBasico.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "receivables/boletos/URetornoServicoBoleto.h"
#include <QPointer>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class TFConfigProcRet;

class TFProcRet : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFProcRet(QWidget* pai = nullptr);
  ~TFProcRet() override;

  static constexpr const char* kChaveAcesso = "FProcRet";

  // The end-of-run report, printed after the commit (nothing by default).
  static std::function<void(TProcessaRetornoBO&, QWidget*)>& relatorioFinal();
  // The tariff report window of "Rel. Tarifas" (nothing by default).
  static std::function<void(QWidget*)>& relatorioTarifas();

  bool CodBancoExit2();
  bool FValidaProcessamento();
  void BtConvClick();
  void BtConfigClick();
  void BtProcurarClick();
  void PHabilitaBotoes(bool habilita);
  // The cash notice as PARAREC has it now.
  void PMostraAvisoCaixa();
  void PSalvaCaminhoArquivo();
  void PCarregaCaminhoArquivo();
  // False when the liquidations were found impossible (or declined) at creation.
  bool liquidacoesLiberadas() const { return m_liberado; }

  QLineEdit* edtCodTipoOp;
  QLineEdit* edtDescTipoOp;
  QLineEdit* CodBanco;
  QComboBox* MostraBanco;
  QStackedWidget* pgcFiltros;
  QLineEdit* Arquivo;
  QPushButton* BtProcurar;
  QComboBox* cmbAgencia;
  QComboBox* cmbConta;
  QDateEdit* edtDataIni;
  QDateEdit* edtDataFim;
  QLabel* lbMsgContaCaixa;
  QProgressBar* Barra;
  QPushButton* BtRelTarifas;
  QPushButton* BtConfig;
  QPushButton* BtConv;
  QPushButton* BtSair;

  bool FPodeFechar() override;

protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaTela();
  void PAjustaFiltros();
  // The service tab: the branch's agencies of the bank, the accounts of the
  // agency (a single entry is chosen by itself), and their checks.
  void PCarregaAgencias();
  void PCarregaContas();
  bool FValidaFiltrosTela();
  // One field's check (Nenhum: all of them in the run's order), its warning
  // and the focus on the field.
  bool FValidaCampoTela(TCampoFiltroServico campo);
  bool abaServico() const;
  QString pastaDoArquivo() const;
  QPointer<TFConfigProcRet> m_config;
  QList<TAgenciaContaServico> m_agenciasContas;
  bool m_liberado = true;
  bool m_emAndamento = false;
  bool m_relatorioEmAndamento = false;
  bool m_verificandoSaida = false;
};
