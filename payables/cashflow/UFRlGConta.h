#pragma once
// "Relatório de Saldo Geral de Contas": the filters and options of the
// general account balance, the choice of cash accounts, and its printing or
// Excel export. Besides reading, it writes nothing but its remembered options
// ("RlGConta.ini").
#include "core/controles/UFrmBasico.h"
#include "payables/cashflow/UImpressaoSaldoGeral.h"
#include "payables/cashflow/USaldoGeralContas.h"
#include <QStringList>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class TComboLookup;
class TConexaoBanco;
class TDadosMemoria;
class TPrintFast;

class TFRlGConta : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFRlGConta(QWidget* pai = nullptr);
  ~TFRlGConta() override;
  static constexpr const char* kChaveAcesso = "FRlGConta";

  // The payment forecast register, opened modally by F8 and "Cadastrar previsões".
  static void setAbridorCadPrev(std::function<void(QWidget* pai)> abridor);

  QLineEdit *CodEmpresa1, *CodEmpresa2, *DataIni, *DataFim;
  TComboLookup *MostraEmpresa1, *MostraEmpresa2;
  QButtonGroup *PagEmi, *ContaCaixa, *ImpPrevPag, *RGTipoRel, *rgrOrdem, *Configurar;
  QWidget *grpContaCaixa, *grpImpPrevPag;
  QCheckBox *SubContas, *IncluirVdVista, *chkImprimirTipoDespesa, *chkDataEntradaNotaFiscal, *ContDRE, *chkContaFixa,
    *chkContaVariavel, *TContaCxa, *SelecionarTodos;
  QListWidget* ListaContas;
  QProgressBar* Barra;
  QPushButton *BtImprimir, *btnExportarExcel, *BtLimpar, *BtSair, *CadPrev, *btnUnivTreinamento;

  TPrintFast* motor() const { return PFRLGCONTA.get(); }
  // The checked accounts, seven digits each.
  QStringList FContasSelecionadas();
  QStringList contasDRE() const { return m_contasDRE; }
  // The path of the remembered options.
  static QString caminhoIni();

  bool FValidaFilialInicial();
  bool FValidaFilialFinal();
  bool FValidaDataInicial();
  bool FValidaDataFinal();
  bool FValidaFiltros();

public slots:
  void ConfigurarClick();
  void RGTipoRelClick();
  void PagEmiClick();
  void SelecionarTodosClick();
  void chkContaFixaClick();
  void ContDREClick();
  void BtImprimirClick();
  void btnExportarExcelClick();
  void PLimpaFiltros();
  void CadPrevClick();
  void btnUnivTreinamentoClick();

protected:
  bool FTeclaF8() override;
  bool FTeclaEnter() override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  void PCarregaContasDRE();
  void PMarcaContasDRE(bool marca);
  void PDesabilitaBotoes();
  void PHabilitaBotoes();
  void PIniciaBarra(int maximo);
  void avancaBarra();
  void PRestauraOpcoes();
  void PGravaOpcoes();
  TFiltroSaldoGeral filtro();
  TOpcoesImpressaoSaldoGeral opcoesImpressao() const;
  QString nomeFilial(const QString& codigo) const;
  bool existeFilial(const QString& codigo) const;
  void listaContas(const QString& dc, bool porTipo);

  TConexaoBanco* FConexao;
  std::unique_ptr<TPrintFast> PFRLGCONTA;
  QStringList m_contasDRE;
  bool m_mostrada = false;
  bool m_ocupado = false;
};
