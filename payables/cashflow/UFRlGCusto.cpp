#include "payables/cashflow/UFRlGCusto.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UDadosMemoria.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/cashflow/UImpressaoSaldoGeralCustos.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
bool rgcu_vazia(const QString& data) { return QString(data).remove(QLatin1Char('/')).trimmed().isEmpty(); }
QDate rgcu_data(const QString& t) { return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")); }

QButtonGroup* rgcu_grupo(QWidget* dono, QVBoxLayout* coluna, const QString& nome, const QString& titulo,
                         const QStringList& itens, int padrao)
{
  auto* g = new QGroupBox(titulo, dono);
  auto* l = new QHBoxLayout(g);
  auto* grupo = new QButtonGroup(dono);
  grupo->setObjectName(nome);
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], g);
    r->setObjectName(nome + QString::number(i));
    grupo->addButton(r, i);
    l->addWidget(r);
  }
  grupo->button(padrao)->setChecked(true);
  coluna->addWidget(g);
  return grupo;
}
} // namespace

TFRlGCusto::TFRlGCusto(QWidget* pai)
  : TFrmBasico(pai), FConexao(TConexoesPrograma::get()->DbOrvalis()), PFRlGCusto(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRlGCusto"));
  setWindowTitle(QStringLiteral("Relatório de Saldo Geral de Custos"));
  const auto edita = [this](const QString& nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMaxLength(tamanho);
    return e;
  };
  const auto lista = [this](const QString& nome) {
    auto* c = new TComboLookup(this);
    c->setObjectName(nome);
    return c;
  };
  CodEmpresa1 = edita(QStringLiteral("CodEmpresa1"), 2);
  CodEmpresa2 = edita(QStringLiteral("CodEmpresa2"), 2);
  MostraEmpresa1 = lista(QStringLiteral("MostraEmpresa1"));
  MostraEmpresa2 = lista(QStringLiteral("MostraEmpresa2"));
  DataIni = edita(QStringLiteral("DataIni"), 10);
  DataFim = edita(QStringLiteral("DataFim"), 10);
  CodCentroCusto = edita(QStringLiteral("CodCentroCusto"), 7);
  MostraCentroCusto = lista(QStringLiteral("MostraCentroCusto"));

  auto* principal = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  g->addWidget(CodEmpresa1, 0, 1);
  g->addWidget(MostraEmpresa1, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("a"), this), 0, 3);
  g->addWidget(CodEmpresa2, 0, 4);
  g->addWidget(MostraEmpresa2, 0, 5);
  g->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
  g->addWidget(DataIni, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("a"), this), 1, 3);
  g->addWidget(DataFim, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Centro de Custo"), this), 2, 0);
  g->addWidget(CodCentroCusto, 2, 1);
  g->addWidget(MostraCentroCusto, 2, 2, 1, 4);
  principal->addLayout(g);
  RGTipoRel = rgcu_grupo(this, principal, QStringLiteral("RGTipoRel"), QStringLiteral("Tipo de Relatório"),
                         {QStringLiteral("Sintético"), QStringLiteral("Analítico")}, 0);
  PagEmi = rgcu_grupo(this, principal, QStringLiteral("PagEmi"), QStringLiteral("Pesquisar por data de:"),
                      {QStringLiteral("Pagamento"), QStringLiteral("Emissão")}, 1);
  const auto marca = [this, principal](const QString& nome, const QString& texto) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(nome);
    principal->addWidget(c);
    return c;
  };
  TCentroCusto = marca(QStringLiteral("TCentroCusto"), QStringLiteral("Mostrar todos centros de custo"));
  CbDetalhar = marca(QStringLiteral("CbDetalhar"), QStringLiteral("Detalhar"));
  CbDetalharCaixa = marca(QStringLiteral("CbDetalharCaixa"), QStringLiteral("Detalhar por conta caixa"));
  cbListaContaSemMov =
    marca(QStringLiteral("cbListaContaSemMov"), QStringLiteral("Listar centros de custo sem movimento"));
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setVisible(false);
  principal->addWidget(Barra);
  auto* botoes = new QHBoxLayout;
  const auto botao = [this, botoes](const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    botoes->addWidget(b);
    return b;
  };
  BtImprimir = botao(QStringLiteral("BtImprimir"), QStringLiteral("&Imprimir"));
  BtLimpar = botao(QStringLiteral("BtLimpar"), QStringLiteral("&Limpar"));
  BtSair = botao(QStringLiteral("BtSair"), QStringLiteral("&Sair"));
  principal->addLayout(botoes);
  Status = new QLabel(this);
  Status->setObjectName(QStringLiteral("Status"));
  principal->addWidget(Status);

  {
    TConsulta q(FConexao);
    q.setSQL("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA");
    q.Open();
    for (; !q.Eof(); q.Next())
      for (TComboLookup* c : {MostraEmpresa1, MostraEmpresa2})
        c->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  }
  {
    TConsulta q(FConexao);
    q.setSQL("Select CENTROCUSTO, DESCRICAO From CentroCusto order by Descricao");
    q.Open();
    for (; !q.Eof(); q.Next())
      MostraCentroCusto->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  }
  const auto liga = [this](QLineEdit* e, TComboLookup* c) {
    connect(e, &QLineEdit::textChanged, this, [c](const QString& t) { c->setKeyValue(t.trimmed()); });
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [e, c](int i) { e->setText(c->itemData(i).toString()); });
  };
  liga(CodEmpresa1, MostraEmpresa1);
  liga(CodEmpresa2, MostraEmpresa2);
  liga(CodCentroCusto, MostraCentroCusto);
  connect(RGTipoRel, &QButtonGroup::idClicked, this, [this](int) { RGTipoRelClick(); });
  connect(CbDetalhar, &QCheckBox::clicked, this, &TFRlGCusto::CbDetalharClick);
  connect(CbDetalharCaixa, &QCheckBox::clicked, this, &TFRlGCusto::CbDetalharCaixaClick);
  connect(BtImprimir, &QPushButton::clicked, this, &TFRlGCusto::BtImprimirClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRlGCusto::PLimpaFiltros);
  connect(BtSair, &QPushButton::clicked, this, [this] {
    m_interromper = true;
    close();
  });
  PLimpaFiltros();
}

TFRlGCusto::~TFRlGCusto() = default;

void TFRlGCusto::RGTipoRelClick()
{
  const bool analitico = RGTipoRel->checkedId() == 1;
  TCentroCusto->setEnabled(!analitico);
  CbDetalhar->setEnabled(!analitico);
  CbDetalharCaixa->setEnabled(analitico);
  if (analitico) {
    TCentroCusto->setChecked(false);
    CbDetalhar->setChecked(false);
  } else {
    CbDetalharCaixa->setChecked(false);
  }
  CbDetalharClick();
  CbDetalharCaixaClick();
}

void TFRlGCusto::CbDetalharClick()
{
  if (CbDetalhar->isChecked()) PagEmi->button(1)->setChecked(true);
  for (QAbstractButton* b : PagEmi->buttons()) b->setEnabled(!CbDetalhar->isChecked() && !CbDetalharCaixa->isChecked());
}

void TFRlGCusto::CbDetalharCaixaClick()
{
  if (CbDetalharCaixa->isChecked()) PagEmi->button(1)->setChecked(true);
  else cbListaContaSemMov->setChecked(false);
  cbListaContaSemMov->setEnabled(CbDetalharCaixa->isChecked());
  for (QAbstractButton* b : PagEmi->buttons()) b->setEnabled(!CbDetalhar->isChecked() && !CbDetalharCaixa->isChecked());
}

void TFRlGCusto::PLimpaFiltros()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, DataIni, DataFim, CodCentroCusto}) e->clear();
  RGTipoRel->button(0)->setChecked(true);
  PagEmi->button(1)->setChecked(true);
  TCentroCusto->setChecked(false);
  CbDetalhar->setChecked(false);
  CbDetalharCaixa->setChecked(false);
  cbListaContaSemMov->setChecked(false);
  RGTipoRelClick();
  TMessageUtil::PFoco(CodEmpresa1);
}

QStringList TFRlGCusto::filiais() const
{
  TConsulta q(FConexao);
  q.setSQL("SELECT CODEMPRESA FROM FILIAIS ORDER BY CODEMPRESA");
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

bool TFRlGCusto::FValidaFilialInicial()
{
  if (CodEmpresa1->text().trimmed().isEmpty()) return true;
  CodEmpresa1->setText(FZeroEsquerda(CodEmpresa1->text().trimmed(), 2));
  if (!filiais().contains(CodEmpresa1->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Filial não cadastrada."));
    CodEmpresa1->clear();
    TMessageUtil::PFoco(CodEmpresa1);
    return false;
  }
  const QString fim = CodEmpresa2->text().trimmed();
  if (!fim.isEmpty() && fim < CodEmpresa1->text()) {
    TMessageUtil::FAlerta(QStringLiteral("A 2ª filial não pode ser inferior a primeira."));
    CodEmpresa1->clear();
    CodEmpresa2->clear();
    TMessageUtil::PFoco(CodEmpresa1);
    return false;
  }
  return true;
}

bool TFRlGCusto::FValidaFilialFinal()
{
  if (CodEmpresa2->text().trimmed().isEmpty()) return true;
  CodEmpresa2->setText(FZeroEsquerda(CodEmpresa2->text().trimmed(), 2));
  if (!filiais().contains(CodEmpresa2->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Filial não cadastrada."));
    CodEmpresa2->clear();
    TMessageUtil::PFoco(CodEmpresa2);
    return false;
  }
  const QString ini = CodEmpresa1->text().trimmed();
  if (!ini.isEmpty() && CodEmpresa2->text() < ini) {
    TMessageUtil::FAlerta(QStringLiteral("A 2ª filial não pode ser inferior a primeira."));
    CodEmpresa2->clear();
    TMessageUtil::PFoco(CodEmpresa2);
    return false;
  }
  return true;
}

bool TFRlGCusto::FValidaDataInicial()
{
  if (rgcu_vazia(DataIni->text())) {
    DataIni->setText(QStringLiteral("01/01/1950"));
    return true;
  }
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data inicial"), QStringLiteral("data final"),
                        QStringLiteral("Ini"));
}

bool TFRlGCusto::FValidaDataFinal()
{
  if (rgcu_vazia(DataIni->text())) DataIni->setText(QStringLiteral("01/01/1950"));
  if (rgcu_vazia(DataFim->text())) {
    DataFim->setText(QStringLiteral("01/01/2999"));
    return true;
  }
  return FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data inicial"), QStringLiteral("Data final"),
                        QStringLiteral("Fim"));
}

bool TFRlGCusto::FValidaCentroCusto()
{
  if (CodCentroCusto->text().trimmed().isEmpty()) return true;
  CodCentroCusto->setText(FZeroEsquerda(CodCentroCusto->text().trimmed(), 7));
  TConsulta q(FConexao);
  q.setSQL("SELECT CENTROCUSTO FROM CENTROCUSTO WHERE CENTROCUSTO = :CC");
  q.ParamByName("CC").setAsString(CodCentroCusto->text());
  q.Open();
  if (q.Eof()) {
    TMessageUtil::FAlerta(QStringLiteral("Centro de custo não cadastrado."));
    CodCentroCusto->clear();
    TMessageUtil::PFoco(CodCentroCusto);
    return false;
  }
  MostraCentroCusto->setKeyValue(CodCentroCusto->text());
  return true;
}

TFiltroSaldoCustos TFRlGCusto::filtro() const
{
  TFiltroSaldoCustos f;
  f.CodEmpresa1 = CodEmpresa1->text().trimmed();
  f.CodEmpresa2 = CodEmpresa2->text().trimmed();
  f.DataIni = rgcu_data(DataIni->text());
  f.DataFim = rgcu_data(DataFim->text());
  f.CodCentroCusto = CodCentroCusto->text().trimmed();
  f.TipoRel = RGTipoRel->checkedId();
  f.PagEmi = PagEmi->checkedId();
  f.Detalhar = CbDetalhar->isChecked();
  f.DetalharCaixa = CbDetalharCaixa->isChecked();
  f.TodosCentros = TCentroCusto->isChecked();
  f.ListaContaSemMov = cbListaContaSemMov->isChecked();
  return f;
}

void TFRlGCusto::BtImprimirClick()
{
  if (!BtImprimir->isEnabled()) return;
  Status->clear();
  BtImprimir->setEnabled(false);
  BtLimpar->setEnabled(false);
  m_interromper = false;
  bool chegouImpressao = false;
  try {
    const QStringList f = filiais();
    if (CodEmpresa1->text().trimmed().isEmpty() && !f.isEmpty()) CodEmpresa1->setText(f.first());
    if (CodEmpresa2->text().trimmed().isEmpty() && !f.isEmpty()) CodEmpresa2->setText(f.last());
    if (FValidaFilialInicial() && FValidaCentroCusto() && FValidaDataInicial() && FValidaDataFinal()) {
      TTelaImp* tela = TTelaImp::instancia();
      tela->setChave(QString::fromLatin1(kChaveAcesso));
      tela->ShowModal();
      if (OpcaoImpressao == u"C") {
        show();
      } else {
        PFRlGCusto->SetPreview(OpcaoImpressao == u"V");
        const TFiltroSaldoCustos filtroRun = filtro();
        TDadosMemoria temp, detalhado;
        TSaldoGeralCustos g(FConexao);
        {
          TCursorEspera espera;
          g.PExecuta(filtroRun, temp, detalhado);
        }
        if (filtroRun.detalhado()) PagEmi->button(0)->setChecked(true);
        Barra->setVisible(true);
        m_executando = true;
        chegouImpressao = true;
        TOpcoesImpressaoCustos o;
        o.DataIni = DataIni->text();
        o.DataFim = DataFim->text();
        o.CodCentroCusto = filtroRun.CodCentroCusto;
        o.TodosCentros = filtroRun.TodosCentros;
        o.ListaContaSemMov = filtroRun.ListaContaSemMov;
        o.NomeEmpresaLogada = NomeFilialAtual;
        o.TituloJanelaPrincipal = TituloSistema;
        TImpressaoSaldoGeralCustos imp(FConexao, &g);
        imp.PedidoInterrupcao = [this] { return m_interromper; };
        imp.ProcessaMensagens = [this] {
          if (AoImprimirLinha) AoImprimirLinha();
          QCoreApplication::processEvents();
        };
        imp.PIniciaBarra = [this](int m) {
          Barra->setMaximum(std::max(1, m));
          Barra->setValue(0);
        };
        imp.PAvancaBarra = [this] { Barra->setValue(std::min(Barra->maximum(), Barra->value() + 1)); };
        imp.PStatus = [this](const QString& s) { Status->setText(s); };
        FConfiguraImpressao(PFRlGCusto.get(), QString::fromLatin1(kChaveAcesso));
        PFRlGCusto->PageHeader = true;
        if (PFRlGCusto->BeginDoc()) {
          if (filtroRun.TipoRel == 1 && filtroRun.DetalharCaixa) {
            if (!imp.PImprimeAnaliticoDetalhado(PFRlGCusto.get(), temp, detalhado, o))
              TMessageUtil::FInformacao(QStringLiteral("Não existem dados para gerar o relatório."));
          } else if (filtroRun.TipoRel == 1) {
            imp.PImprimeAnalitico(PFRlGCusto.get(), temp, o);
          } else if (filtroRun.Detalhar) {
            imp.PImprimeSinteticoDetalhado(PFRlGCusto.get(), temp, detalhado, o);
          } else {
            imp.PImprimeSintetico(PFRlGCusto.get(), temp, o);
          }
        }
      }
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  if (chegouImpressao) PLimpaFiltros();
  Barra->setVisible(false);
  Barra->setValue(0);
  BtImprimir->setEnabled(true);
  BtLimpar->setEnabled(true);
  m_executando = false;
  m_interromper = false;
  Status->clear();
}

bool TFRlGCusto::FTeclaEsc()
{
  if (m_executando) {
    m_interromper = true;
    return true;
  }
  const bool algo = !CodEmpresa1->text().trimmed().isEmpty() || !CodEmpresa2->text().trimmed().isEmpty() ||
                    !CodCentroCusto->text().trimmed().isEmpty() || !rgcu_vazia(DataIni->text()) ||
                    !rgcu_vazia(DataFim->text());
  if (algo) PLimpaFiltros();
  else if (BtImprimir->isEnabled()) close();
  else PLimpaFiltros();
  return true;
}

void TFRlGCusto::closeEvent(QCloseEvent* evento)
{
  if (!BtImprimir->isEnabled()) {
    // Closing during a run is a request to stop it.
    m_interromper = true;
    evento->ignore();
    return;
  }
  TFrmBasico::closeEvent(evento);
}

void TFRlGCusto::reject()
{
  // The dialog's own Esc never hides the window during a run.
  if (!BtImprimir->isEnabled()) {
    m_interromper = true;
    return;
  }
  TFrmBasico::reject();
}
