#pragma once
// "Contrato de Abastecimento": a customer's authorisation to buy fuel on
// credit at the station, with its date, the vehicles (plates), promotional
// prices, the products the customer may buy (none listed: every product),
// how purchases are paid and the switches of the point of sale. A classic
// register window (Inclusão, Alteração, Exclusão, Consulta, Pesquisa by
// period and Lista) opened from the customer register under the module PST;
// one window at a time; all its tables are read and written on DbOrvalis,
// each save or deletion in one transaction (UContratoAbast).
#include "core/controles/UFrmBasico.h"
#include "parties/abastecimento/UContratoAbast.h"
#include <QList>
#include <QString>
#include <functional>

class EErro;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TComboLookup;
class TConexaoBanco;
class TGradeAbast;
class TNumEdit;
class TPrintFast;

class TFAutAbast : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFAutAbast(QWidget* pai = nullptr);
  ~TFAutAbast() override;

  // The product search a grid opens for an empty code: true with the chosen
  // code and description. Without one, an empty code empties its row.
  using TPesquisaProdutoAbast = std::function<bool(QString& codigo, QString& descricao)>;
  static void setPesquisaProduto(TPesquisaProdutoAbast pesquisa);

  // The operation ("I", "A", "E", "C", "P" or empty) and whether a contract
  // found by a consultation or a search is shown.
  const QString& OpcaoAutAbast() const { return m_opcao; }
  bool PosicionadoAutAbast() const { return m_posicionado; }
  // The customer of the last contract saved.
  const QString& CodClienteGravado() const { return m_codGravado; }
  QString statusTexto() const;
  TPrintFast* PFClienteAut() const { return m_motor; }
  TGradeAbast* GridPlacas() const { return m_gridPlacas; }
  TGradeAbast* GridProd() const { return m_gridProd; }
  TGradeAbast* GridProdLib() const { return m_gridProdLib; }
  QTableWidget* GridClienteAut() const { return m_gridPesquisa; }
  QTabWidget* paginas() const { return m_paginas; }

  // The checks Ok runs, in this order; each shows its own message and
  // focuses its control.
  bool CodClienteExit2();
  bool DtAutorizacaoExit2();
  bool CodPrazoExit2();
  bool DiaVencExit2();
  // The cell rules of the three grids (true passes).
  bool FormataGrid(int linha, int coluna);
  bool FormataGridProd(int linha, int coluna);
  bool FormataGridProdLib(int linha, int coluna);

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtPesqClick();
  void BtListaClick();
  void BtOkClick();
  void BtCancelarClick();
  void BtVoltarClick();
  void BtAnteriorClick();
  void BtProximoClick();
  void BtIncClienteClick();
  void BtIncPrazoClick();
  void BtCliEmiteCFClick();
  void RgTipoPgtoClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF6() override;
  bool FTeclaF8() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  // Construction (UFAutAbast.cpp).
  void montaJanela();
  QWidget* montaCabecalho();
  QWidget* montaPagamentos();
  QWidget* montaConfiguracoes();
  void carregaPrazos();
  // Operations.
  void HabilitaOpcao();
  void PExecutaOpcao();
  void PIniciaOperacao(const QString& opcao);
  void PCamposLimpa();
  void PCamposEnabled();
  void PCamposEnabled2();
  void PCamposNaoEnabled();
  void PHabilitaCampos(bool ligar, bool cliente, bool limiteVale);
  void PAplicaNivelPosicionado();
  void PCancelaOperacao();
  void setStatus(const QString& texto);
  QString FNivelAcessoTela() const;
  bool clicaSeHabilitado(QPushButton* b);
  // Ok's steps, and the check of a control left with Enter; a database
  // failure is shown.
  void PConfirma();
  static void PMostraErro(const EErro& e);
  bool FSaidaCampo(QWidget* saindo);
  // The contract shown and the contracts of the last query (UFAutAbastDados.cpp).
  void PMostraDados();
  void PMostraAtual();
  void PMostraPosicionado();
  bool PGravaDados();
  void PExclui();
  void PEscolhePesquisa();
  TContratoAbast FContratoDigitado() const;
  bool FCarregaContratos(const QString& codCliente, const QString& dataIni = {}, const QString& dataFim = {});
  bool FBuscaCliente(const QString& codCliente, QString& nome);
  // The grids (UFAutAbastGrades.cpp).
  TGradeAbast* gradeDoControle(QWidget* w) const;
  bool FRegraCelula(TGradeAbast* grade, int linha, int coluna);
  bool FRegraProduto(TGradeAbast* grade, int linha, bool autorizados);
  bool FRegraNumero(TGradeAbast* grade, int linha, int coluna, const QString& msgNegativo, const QString& reposicao,
                    bool vazioZero, bool zeroRecusado);
  bool FRecusaCelula(TGradeAbast* grade, int linha, int coluna, const QString& mensagem);
  void PMostraGrade(TGradeAbast* grade);
  void PTeclaEnterGrade(TGradeAbast* grade);
  void PTeclaInsertGrade(TGradeAbast* grade);
  void PTeclaDeleteGrade(TGradeAbast* grade);
  void PEntraGrade(TGradeAbast* grade);
  void PSaiGrade(TGradeAbast* grade);
  void PPreencheGrades(const QString& codCliente);
  bool FValidaGrades();
  void aoMudarFoco(QWidget* antes, QWidget* agora);

  TConexaoBanco* db() const;

  QString m_opcao;
  bool m_posicionado = false;
  QString m_codGravado;
  struct TLinhaContratoAbast {
    TContratoAbast contrato;
    QString nome;
  };
  QList<TLinhaContratoAbast> m_contratos;
  int m_atual = -1;

  QLineEdit *m_codCliente = nullptr, *m_mostraCliente = nullptr, *m_dtAutorizacao = nullptr;
  QToolButton* m_btIncCliente = nullptr;
  QStackedWidget* m_pilha = nullptr;
  QTabWidget* m_paginas = nullptr;
  QWidget *m_tbVeic = nullptr, *m_tbProd = nullptr, *m_tbPagto = nullptr, *m_tbProdLib = nullptr,
          *m_tbConfig = nullptr;
  TGradeAbast *m_gridPlacas = nullptr, *m_gridProd = nullptr, *m_gridProdLib = nullptr;
  QGroupBox* m_rgTipoPgto = nullptr;
  QButtonGroup* m_tipoPgto = nullptr;
  QWidget *m_pDiaFixo = nullptr, *m_pPrazo = nullptr, *m_pDiaSemanal = nullptr;
  QLineEdit *m_diaVenc = nullptr, *m_carencia = nullptr, *m_codPrazo = nullptr;
  QCheckBox* m_ckQuinzenal = nullptr;
  TComboLookup* m_mostraPrazo = nullptr;
  QToolButton* m_btIncPrazo = nullptr;
  QGroupBox* m_rgDiaSemanal = nullptr;
  QButtonGroup* m_diaSemanal = nullptr;
  QCheckBox *m_ckExigeKM = nullptr, *m_ckImpNotinha = nullptr, *m_ckExigeAut = nullptr, *m_ckPlacaObrig = nullptr,
            *m_ckCartaFrete = nullptr, *m_ckNotinhas = nullptr, *m_ckUsaVale = nullptr, *m_ckCTF = nullptr,
            *m_ckSomenteCheque = nullptr;
  QLabel* m_lblLimiteVale = nullptr;
  TNumEdit* m_limiteVale = nullptr;
  QTableWidget* m_gridPesquisa = nullptr;
  QPushButton *m_btInc = nullptr, *m_btCons = nullptr, *m_btPesq = nullptr, *m_btAlt = nullptr, *m_btExc = nullptr,
              *m_btSair = nullptr, *m_btVoltar = nullptr, *m_btLista = nullptr, *m_btOk = nullptr,
              *m_btCancelar = nullptr, *m_btAnterior = nullptr, *m_btProximo = nullptr, *m_btCliEmiteCF = nullptr;
  QLabel* m_status = nullptr;
  TPrintFast* m_motor = nullptr;
  QString m_grupoCombustivel;
};

// The printed list of the contracts authorised in a period ("dd/mm/yyyy"),
// each with its vehicles, on the engine given (page width 100). False after
// "Não há nenhum cliente autorizado !" or when the printer could not be set up.
bool PImprimeContratosAbast(TPrintFast* motor, TConexaoBanco* conexao, const QString& dataIni,
                            const QString& dataFim);
