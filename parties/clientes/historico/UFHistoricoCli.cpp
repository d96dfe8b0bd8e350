// The history frame itself: its layout, the branch scope and the loading of
// a tab when it becomes active.
#include "parties/clientes/historico/UFHistoricoCli.h"

#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TFHistoricoCli::TFHistoricoCli(QWidget* pai) : QWidget(pai)
{
  setObjectName(QStringLiteral("FHistoricoCli"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PNomeCliente = new QLabel(this);
  PNomeCliente->setObjectName(QStringLiteral("PNomeCliente"));
  layout->addWidget(PNomeCliente);
  PageHistorico = new QTabWidget(this);
  PageHistorico->setObjectName(QStringLiteral("PageHistorico"));
  layout->addWidget(PageHistorico, 1);

  const auto aba = [this](QWidget*& pagina, const char* nome, const char* titulo) {
    pagina = new QWidget(PageHistorico);
    pagina->setObjectName(QLatin1String(nome));
    PageHistorico->addTab(pagina, QString::fromUtf8(titulo));
  };
  aba(FichaHistorico, "FichaHistorico", "Histórico");
  aba(FichaVencimentos, "FichaVencimentos", "Vencimentos");
  aba(FichaMovimentos, "FichaMovimentos", "Movimentos");
  aba(FichaVendas, "FichaVendas", "Vendas");
  aba(FichaOrcamento, "FichaOrcamento", "Orçamentos");
  aba(FichaChegues, "FichaChegues", "Cheques");
  aba(PageCredito, "PageCredito", "Crédito");
  aba(Trocas, "Trocas", "Trocas");
  aba(FichaNf, "FichaNf", "NF's");
  aba(PageObs, "PageObs", "Observação");
  aba(PageFotos, "PageFotos", "Fotos");
  aba(PageEmprestimo, "PageEmprestimo", "Empréstimo");
  aba(PageCartConv, "PageCartConv", "Cartão/Convênio");
  aba(PageOS, "PageOS", "O.S's");
  aba(pgDepositos, "pgDepositos", "Depósitos bancários");
  aba(pgMovDinheiro, "pgMovDinheiro", "Dinheiro");

  PCriaAbaHistorico();
  PCriaAbasVencimentos();
  PCriaAbasVendas();
  PCriaAbasCheques();
  PCriaAbasDiversas();

  connect(PageHistorico, &QTabWidget::currentChanged, this, &TFHistoricoCli::FHistoricoCliChange);
}

TFHistoricoCli::~TFHistoricoCli() = default;

bool TFHistoricoCli::FTodasFiliais() const
{
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(QStringLiteral("SELECT ABRIRCOMBOFILIAIS FROM PARACAD"));
  q.Open();
  return !q.IsEmpty() && q.FieldByName(QStringLiteral("ABRIRCOMBOFILIAIS")).AsString().trimmed() == QLatin1String("S");
}

QString TFHistoricoCli::FFilialLogada()
{
  const TFiliais* filial = TSessao::get()->getFilialLogada();
  return filial ? filial->GetCodempresa().left(2) : QString();
}

void TFHistoricoCli::PInicializa()
{
  m_inicializado = true;
}

void TFHistoricoCli::PMostraCliente() {}

int TFHistoricoCli::FCriaFormAnotacoes(QDialog*& janela)
{
  janela = nullptr;
  return 0;
}

void TFHistoricoCli::FHistoricoCliChange(int indice)
{
  const QWidget* pagina = PageHistorico->widget(indice);
  const bool temCliente = !m_codCliente.isEmpty();
  if (pagina == FichaHistorico) {
    if (temCliente) PMontaHistorico();
  } else if (pagina == FichaVencimentos) {
    if (temCliente) PMontaVencimentos();
  } else if (pagina == FichaMovimentos) {
    if (temCliente) PMontaMovimentos();
  } else if (pagina == FichaVendas) {
    if (temCliente) PAtivaAbaVendas();
  } else if (pagina == PageFotos) {
    if (temCliente) PMostraFotos();
  } else if (pagina == FichaOrcamento) {
    if (temCliente) PAtivaAbaOrcamentos();
  } else if (pagina == FichaNf) {
    if (temCliente) PAtivaAbaNotasFiscais();
  } else if (pagina == FichaChegues) {
    PAtivaAbaCheques();
  } else if (pagina == PageEmprestimo) {
    PMontaEmprestimos();
  } else if (pagina == PageCartConv) {
    PMontaCartaoConvenio();
  } else if (pagina == PageOS) {
    if (temCliente) PMontaOrdensServico();
  } else if (pagina == pgDepositos) {
    PMontaDepositos();
  } else if (pagina == pgMovDinheiro) {
    PMontaDinheiro();
  }
}
