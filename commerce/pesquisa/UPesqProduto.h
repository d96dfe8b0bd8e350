#pragma once
// "Pesquisa de Produtos": the modal dialog through which a window picks one
// product. The user types part of a description, a reference or another key,
// chooses the search mode, the order, the stock filter and an application,
// and picks a row of a grid whose columns are those configured for the
// product search. The choice comes back in the module values below (an
// empty code: nothing chosen); the caller loads the product itself. Search
// mode, order, filters, size and column widths are kept per workstation in
// "Quorvane.ini", section "FPesqProduto".
#include "commerce/pesquisa/USqlPesquisaProduto.h"
#include "core/controles/UFrmBasico.h"
#include <QHash>
#include <QSet>
#include <QVariant>
#include <functional>
#include <memory>

namespace Ui { class TFPesqProduto; }
#include "commerce/products/UClassProdutoDAO.h"
class TDadosMemoria;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class TFPesqProduto;

extern QString VCodProdPesq;
extern QString VDescProdPesq;
extern QString VDesc2ProdPesq;
extern QString VUnidadeProdPesq;
extern QString VReferenciaProdPesq;
extern double VPrecoProdPesq;
extern QString VCodGradeProdPesq;
extern int VTeclaProdPesq;
extern QString VUltimaPesquisaProd;
// The product of the last bar-code lookup of the "&Referência" mode.
extern std::unique_ptr<pesquisaproduto::TClassProdutoBaseComGrade> VProdutoEncontrado;
// The open dialog; null while there is none.
extern TFPesqProduto* FPesqProduto;

class TFPesqProduto : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFPesqProduto(QWidget* pai = nullptr);
  ~TFPesqProduto() override;

  // Creates the dialog into FPesqProduto when it is empty and shows it
  // modally; true when a product was chosen.
  static bool FPesquisa();
  // The configuration window of the search columns (the program registers it).
  static void setAbreConfiguracao(std::function<void()> abre);

  // Runs the search: the ordinary one, or the similars of the product saved
  // by "S&imilares".
  void PPesquisaProd(bool similar);
  bool FTemSimilar(const QString& codProd);
  void PChecaBtProdSim();
  virtual void PCompoeGridAplic();
  void PAtualizaDetalhes();

  // For the checks: the last statement, the similar queries run so far.
  const TSqlPesquisa& ultimaPesquisa() const { return m_ultima; }
  int consultasSimilares() const { return m_consultasSimilares; }
  TDadosMemoria* resultado() const { return m_dados; }

  void done(int resultado) override;

public slots:
  void BtNovaConsultaClick();
  void BtProdSimClick();
  void BtVoltarClick();
  void BitBtn2Click();
  void BtSairClick();
  void PesquisaClick();
  void btnMultiplasLocalizacoesClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PAjustaColunasSemLargura();
  void PLeParametros();
  void PLeConfiguracaoLocal();
  void PGravaConfiguracaoLocal();
  void PCarregaAplicacoes();
  void PAcertaAplicacao();
  void PConfiguraColunas();
  void PTitulosPrecos();
  void PAcertaTabelaPesquisa();
  void PAtivacao();
  void PEntraGrade();
  void PSaiGrade();
  void PPesquisaTexto();
  void PEscolhe();
  void PEscreveResultado();
  int modo() const;
  void setModo(int m);
  int ordem() const;
  void setOrdem(int o);
  int filtroEstoque() const;
  void setFiltroEstoque(int f);
  QString codProdAtual() const;
  // The search configuration of a key and PRODUTO's columns, read once and
  // again after the window is activated or the configuration window closes.
  TConfPesquisa confPesquisa(TConexaoBanco* cn, const QString& chave);
  const QStringList& colunasProduto(TConexaoBanco* cn);
  void PDescartaConfiguracao();
  bool desenhaCelula(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i);

  std::unique_ptr<Ui::TFPesqProduto> ui;
  TDadosMemoria* m_dados;
  TSqlPesquisa m_ultima;
  QHash<QString, bool> m_similares;  // product code -> has similars
  int m_consultasSimilares = 0;
  QSet<int> m_colunasSemLargura;  // grid columns without a width kept in the ini
  QString m_textoSalvo, m_codSalvo;
  QStringList m_codigosSimilares;
  bool m_aberto = false;
  bool m_atualiza = true;
  int m_modoProprietario = 0;
  // Parameters read on creation.
  QVariantMap m_paratlm, m_paracad, m_parafat, m_parapesq, m_parapdv;
  QHash<QString, TConfPesquisa> m_confs;  // key (capitals) -> its row
  QStringList m_colunasProduto;
  QString m_camposConfig;
  int m_decimais = 0;
  bool m_somenteFilialAtiva = false;
  double m_ultimoEstoque = 0;
  bool m_estoqueLido = false;
  int m_teclaFechamento = 0;
  // "ProdutosBloqueados" and "ProdutosAtivos" of the settings: 0, 1 or 2 ("Ambos").
  int m_bloqueados = 2;
  int m_ativos = 2;
  // An Esc taken over a dropped-down list, until its key is released.
  bool m_escDaLista = false;
};
