// The customer window's search grid ("&Pesquisa", F8) over the configured
// search of "CLIENTE", the way back from it, its configuration, and the
// neighbouring customers of "A&nterior" and "&Próximo".
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UConfPesq.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/USqlPesquisa.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStatusBar>

namespace {

const QString kTabelaPesqCadClie = QStringLiteral("CLIENTE");

TConexaoBanco* cnPesqCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

// Filter kinds of cbTipoFiltro, in the order of its items.
enum TFiltroCadClie { fcIniciado, fcContendo, fcEmail, fcFantasia, fcCnpjCpf, fcTelefone };

// The grid's statement: the base (the configured fields of CLIENTE) and the
// filter kind's condition, by name; every customer without a text. What was
// typed is always a bound parameter, cast wide so that a pattern longer than
// its column finds nothing instead of failing.
TSqlPesquisa sqlGradeCadClie(const QString& base, int filtro, const QString& texto)
{
  TSqlPesquisa s;
  const QString ordem = QStringLiteral(" Order By CLIENTE.NOME");
  if (texto.isEmpty()) {
    s.sql = base + ordem;
    return s;
  }
  QString condicao;
  const auto compara = [&](const char* coluna, const char* operador, const QString& valor) {
    condicao = QStringLiteral("(CLIENTE.%1 %2 CAST(:PTEXTO AS VARCHAR(1000)))")
                 .arg(QLatin1String(coluna), QLatin1String(operador));
    s.parametros << qMakePair(QStringLiteral("PTEXTO"), QVariant(valor));
  };
  const QString maiusculo = texto.toUpper();
  switch (filtro) {
  case fcContendo: compara("NOME", "like", QLatin1Char('%') + maiusculo + QLatin1Char('%')); break;
  case fcEmail: compara("EMAIL", "=", texto); break;
  case fcFantasia: compara("NOMEFANTASIA", "like", maiusculo + QLatin1Char('%')); break;
  case fcCnpjCpf: compara("CGCCPF", "like", maiusculo + QLatin1Char('%')); break;
  case fcTelefone: condicao = QLatin1Char('(') + FCondicaoTelefoneCliente(texto, s) + QLatin1Char(')'); break;
  default: compara("NOME", "like", maiusculo + QLatin1Char('%')); break;
  }
  s.sql = base + QStringLiteral("\rWhere ") + condicao + ordem;
  return s;
}

// The customer on screen's neighbour by name: the names after (or before)
// its own, and customers of its very name only past its code, so that equal
// names go by code. Codes beginning with "F" are never reached.
QString sqlVizinhoPorNomeCadClie(bool proximo)
{
  const QString funcao = proximo ? QStringLiteral("Min") : QStringLiteral("Max");
  const QString operador = proximo ? QStringLiteral(">") : QStringLiteral("<");
  const QString limite = proximo ? QStringLiteral("'ZZZZZZZZ'") : QStringLiteral("'00000000'");
  const QString nome = QStringLiteral("Trim(CAST(:NOME AS VARCHAR(1000)))");
  const auto condicao = [&](const QString& t) {
    return QStringLiteral("IIF(Trim(") + t + QStringLiteral(".Nome) = ") + nome + QStringLiteral(", ") + t +
           QStringLiteral(".CodCliente, ") + limite + QStringLiteral(") ") + operador +
           QStringLiteral(" :CODCLIENTE And Not ") + t + QStringLiteral(".CodCliente Like 'F%'");
  };
  return QStringLiteral("Select ") + funcao + QStringLiteral("(C.CodCliente) From Cliente C Where C.Nome = (Select ") +
         funcao + QStringLiteral("(N.Nome) From Cliente N Where Trim(N.Nome) ") + operador + QStringLiteral("= ") + nome +
         QStringLiteral(" And ") + condicao(QStringLiteral("N")) + QStringLiteral(") And ") + condicao(QStringLiteral("C"));
}

QString sqlVizinhoPorCodigoCadClie(bool proximo)
{
  return proximo ? QStringLiteral("Select Min(CodCliente) From Cliente Where CodCliente > :CODCLIENTE "
                                  "And Not CodCliente Like 'F%'")
                 : QStringLiteral("Select Max(CodCliente) From Cliente Where CodCliente < :CODCLIENTE "
                                  "And Not CodCliente Like 'F%'");
}

// Hides the visible widgets of a layout (and the others given), noting them
// to show them again.
void ocultaNotandoCadClie(QLayout* camada, const QWidgetList& outros, QWidgetList& notados)
{
  QWidgetList todos = outros;
  for (int i = 0; camada && i < camada->count(); ++i)
    if (QWidget* w = camada->itemAt(i)->widget()) todos << w;
  for (QWidget* w : todos) {
    if (w->isHidden()) continue;
    notados << w;
    w->hide();
  }
}

// The search line, the grid and "Voltar", shown while searching.
void controlesPesquisaCadClie(Ui::TFCadClie* ui, bool visiveis)
{
  for (QWidget* w : std::initializer_list<QWidget*>{ui->LbPesquisa, ui->cbTipoFiltro, ui->EdtPesquisa, ui->BtLocalizar,
                                                    ui->GridCliente, ui->BtVoltar})
    w->setVisible(visiveis);
}

void mostraNotadosCadClie(QWidgetList& notados)
{
  for (QWidget* w : notados) w->show();
  notados.clear();
}

} // namespace

// ------------------------------------------------------------------ set-up

void TFCadClie::PConfiguraPesquisa()
{
  m_resultadoPesquisa = new TDadosMemoria(this);
  m_pesquisaSqlBase = QStringLiteral("SELECT * FROM Cliente");
  TGradeDados* g = ui->GridCliente;
  g->setDados(m_resultadoPesquisa);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Alone in the window while searching: the grid takes the whole height.
  ui->vlPrincipal->setStretchFactor(g, 1);
  auto* configurar = new QAction(QStringLiteral("Configurar Pesquisa"), g);
  configurar->setObjectName(QStringLiteral("Pesquisa"));
  g->addAction(configurar);
  g->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(configurar, &QAction::triggered, this, &TFCadClie::PesquisaClick);
  connect(g, &QAbstractItemView::doubleClicked, this, &TFCadClie::Voltacons);
  // Entering the grid tells how to choose (bound to the grid itself: focus
  // also changes while the window is being destroyed).
  TDadosMemoria* linhas = m_resultadoPesquisa;
  QLabel* dica = m_dica;
  connect(qApp, &QApplication::focusChanged, g, [g, linhas, dica](QWidget*, QWidget* agora) {
    if (agora != g) return;
    dica->setText(linhas->IsEmpty()
                    ? QString()
                    : QStringLiteral("Pressione <Enter> ou clique duas vezes para consultar os dados.     <ESC> Volta"));
  });

  connect(ui->BtPesq, &QPushButton::clicked, this, &TFCadClie::BtPesqClick);
  connect(ui->BtLocalizar, &QPushButton::clicked, this, &TFCadClie::BtLocalizarClick);
  connect(ui->BtVoltar, &QPushButton::clicked, this, &TFCadClie::BtVoltarClick);
  connect(ui->BtAnterior, &QPushButton::clicked, this, [this] { PNavega(false); });
  connect(ui->BtProximo, &QPushButton::clicked, this, [this] { PNavega(true); });
  connect(ui->Nome, &QLineEdit::textChanged, this,
          [this] { ui->PNomeCliente->setText(ui->CodCliente->text() + QStringLiteral(" - ") + ui->Nome->text()); });

  // E-mails are searched in small letters, everything else in capitals.
  const auto caixaDoFiltro = [this] {
    QLineEdit* e = ui->EdtPesquisa;
    const QString antes = e->text();
    const QString depois = ui->cbTipoFiltro->currentIndex() == fcEmail ? antes.toLower() : antes.toUpper();
    if (antes == depois) return;
    const int cursor = e->cursorPosition();
    e->setText(depois);
    e->setCursorPosition(cursor);
  };
  connect(ui->EdtPesquisa, &QLineEdit::textEdited, this, caixaDoFiltro);
  connect(ui->cbTipoFiltro, &QComboBox::currentIndexChanged, this, caixaDoFiltro);
  ui->cbTipoFiltro->setCurrentIndex(fcIniciado);
}

bool TFCadClie::FTeclaF8()
{
  return clicaSeHabilitado(ui->BtPesq);
}

// ------------------------------------------------------------------ the grid

void TFCadClie::BtPesqClick()
{
  m_opcao = QStringLiteral("P");
  setStatus(QStringLiteral("Pesquisa"));
  PAbreGradePesquisa();
  PExecutaOpcao();
}

void TFCadClie::PPesquisaCpfCnpjNaGrade(const QString& digitos)
{
  PAbreGradePesquisa();
  ui->cbTipoFiltro->setCurrentIndex(fcCnpjCpf);
  ui->EdtPesquisa->setText(digitos);
  BtLocalizarClick();
}

void TFCadClie::PAbreGradePesquisa()
{
  PMontaPesquisaCadClie();
  POpNaoVisiveis();
  PCamposNaoVisiveis();
  controlesPesquisaCadClie(ui.get(), true);
  ui->BtVoltar->setEnabled(true);
  m_clienteNaTela = true;
  m_resultadoPesquisa->fecha();
  ui->EdtPesquisa->clear();
  TMessageUtil::PFoco(ui->EdtPesquisa);
}

// The configured fields of "CLIENTE" as the grid's columns and the base of
// its statement (kept as it was when the configuration cannot be read).
void TFCadClie::PMontaPesquisaCadClie()
{
  TConsulta configuracao(cnPesqCadClie());
  TConsulta comando(cnPesqCadClie());
  PMontaPesquisaConfigurada(&configuracao, &comando, kTabelaPesqCadClie, ui->GridCliente);
  if (!comando.SQL().Text().trimmed().isEmpty()) m_pesquisaSqlBase = comando.SQL().Text();
  PAjustaColunasPesquisa();
}

// Date columns as wide as " 99/99/9999 "; the free fields with the captions
// of PARACAD.
void TFCadClie::PAjustaColunasPesquisa()
{
  TGradeDados* g = ui->GridCliente;
  const int larguraData = g->fontMetrics().horizontalAdvance(QStringLiteral(" 99/99/9999 "));
  for (int i = 0; i < g->quantidadeColunas(); ++i) {
    TColunaGrade c = g->coluna(i);
    const TColunaGrade antes = c;
    const int campo = g->campoDaColuna(i);
    if (campo >= 0 && m_resultadoPesquisa->campos().at(campo).tipo == TTipoCampo::ftDateTime) c.largura = larguraData;
    const int livre = int(c.campo.toUpper().indexOf(QLatin1String("CAMPOLIVRE")));
    if (livre >= 0) {
      const int n = c.campo.mid(livre + 10).toInt();
      if (n >= 1 && n <= 10 && !m_camposLivres[n - 1].isEmpty()) c.titulo = m_camposLivres[n - 1];
    }
    if (c.largura != antes.largura || c.titulo != antes.titulo) g->setColuna(i, c);
  }
}

void TFCadClie::BtLocalizarClick()
{
  const TSqlPesquisa s = sqlGradeCadClie(m_pesquisaSqlBase, ui->cbTipoFiltro->currentIndex(), ui->EdtPesquisa->text());
  ui->EdtPesquisa->clear();
  try {
    // Read once to the end into the grid's rows: nothing is kept twice.
    TConsulta q(cnPesqCadClie());
    q.setSomenteAvante(true);
    PAplicaSqlPesquisa(s, &q);
    q.Open();
    m_resultadoPesquisa->carrega(q);
    VTabelaPesquisa = kTabelaPesqCadClie;
    TConsulta configuracao(cnPesqCadClie());
    PAplicaDecimaisTabela(&configuracao, m_resultadoPesquisa);
  } catch (const EErro&) {
    m_resultadoPesquisa->limpa();
    TMessageUtil::FErro(QStringLiteral("Erro na pesquisa de clientes."));
    TMessageUtil::PFoco(ui->EdtPesquisa);
    return;
  }
  PAjustaColunasPesquisa();
  PAlargaColunasAoConteudo(ui->GridCliente);
  if (m_resultadoPesquisa->IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem clientes cadastrados com esses dados."));
    TMessageUtil::PFoco(ui->EdtPesquisa);
    return;
  }
  ui->GridCliente->setRegistroAtual(0);
  TMessageUtil::PFoco(ui->GridCliente);
}

// Enter chooses the grid's row, and runs the typed search.
bool TFCadClie::FTeclaEnterPesquisa()
{
  QWidget* foco = focusWidget();
  if (foco == ui->GridCliente && ui->GridCliente->isVisible()) {
    Voltacons();
    return true;
  }
  if (foco == ui->EdtPesquisa && !ui->EdtPesquisa->text().isEmpty()) {
    BtLocalizarClick();
    return true;
  }
  return false;
}

void TFCadClie::Voltacons()
{
  // From "&Pesquisa" the choice is consulted; from an operation it goes on.
  m_veioDaPesquisa = m_opcao == u"P";
  if (m_veioDaPesquisa) m_opcao = QStringLiteral("C");
  QString codigo;
  if (m_resultadoPesquisa->Active()) {
    const int linha = ui->GridCliente->registroAtual();
    if (linha >= 0 && linha < m_resultadoPesquisa->RecordCount())
      codigo = m_resultadoPesquisa->valor(linha, QStringLiteral("CODCLIENTE")).toString().left(8);
    m_resultadoPesquisa->fecha();
    if (!codigo.isEmpty()) {
      m_codigoAExibir = codigo;
      PMostraDados();
    }
  }
  setDica({});
  PCamposVisiveis();
  PCamposNaoEnabled();
  POpVisiveis();
  controlesPesquisaCadClie(ui.get(), false);
  PTestaPermissao();
  if (codigo.isEmpty() || ui->CodCliente->text() != codigo) {
    ui->PageCliente->setCurrentWidget(ui->DadInic);
    m_opcao.clear();
    m_clienteNaTela = false;
    return;
  }
  ui->BtCancelar->setEnabled(true);
  TMessageUtil::PFoco(ui->BtCancelar);
  for (QPushButton* b : {ui->BtInc, ui->BtPesq, ui->BtLista, ui->BtCons, ui->BtProcura, ui->BtEtiqueta, ui->BtOk,
                         ui->BtImportar})
    b->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{ui->BtImprimir, ui->btCopiaDados, ui->BtIncluirFoto,
                                                    ui->btListarContas, ui->btContratoAbast})
    w->setEnabled(true);
  ui->btListarContas->show();
  m_clienteNaTela = true;
  if (m_opcao != u"C") PExecutaOpcao();
}

void TFCadClie::PSegueComClienteNaTela()
{
  ui->PageCliente->setCurrentWidget(ui->DadInic);
  if (m_opcao != u"A") return;  // a deletion keeps the customer shown
  PCamposEnabled();
  PConfiguraModuloMXT();
  ui->CodCliente->setEnabled(false);
  TMessageUtil::PFoco(ui->CliBloqueado->isEnabled() ? static_cast<QWidget*>(ui->CliBloqueado) : ui->Dt_Cadastro);
}

void TFCadClie::BtVoltarClick()
{
  m_clienteNaTela = false;
  POpVisiveis();
  controlesPesquisaCadClie(ui.get(), false);
  m_resultadoPesquisa->fecha();
  ui->EdtPesquisa->clear();
  setStatus({});
  setDica({});
  PCamposVisiveis();
  HabilitaOpcao();
}

// "Configurar Pesquisa": the search's columns, for MESTRE and ADMIN only.
void TFCadClie::PesquisaClick()
{
  const QString usuario = UsuarioAtual.trimmed().toUpper();
  if (usuario != u"MESTRE" && usuario != u"ADMIN") {
    TMessageUtil::FAlerta(QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa."));
  } else {
    VTabelaPesquisa = kTabelaPesqCadClie;
    TFConfPesq::PAbre();
    m_resultadoPesquisa->fecha();
    PMontaPesquisaCadClie();
  }
  if (ui->EdtPesquisa->isVisible() && ui->EdtPesquisa->isEnabled()) TMessageUtil::PFoco(ui->EdtPesquisa);
}

// ------------------------------------------------------------------ data area and bottom buttons

// The data area and the buttons beside it give way to the grid.
void TFCadClie::PCamposNaoVisiveis()
{
  ocultaNotandoCadClie(ui->vl_90, {ui->PageCliente, ui->PNomeCliente}, m_camposOcultos);
}

void TFCadClie::PCamposVisiveis()
{
  mostraNotadosCadClie(m_camposOcultos);
  PConfiguraModuloRNF();
  if (m_opcao == u"I" || m_opcao == u"A") PConfiguraModuloMXT();
}

void TFCadClie::POpNaoVisiveis() { ocultaNotandoCadClie(ui->hl_92, {}, m_botoesOcultos); }

void TFCadClie::POpVisiveis() { mostraNotadosCadClie(m_botoesOcultos); }

// ------------------------------------------------------------------ neighbours

// By name (equal names by code) for a customer that came from the grid, and
// in every mode but consultation; by code in a consultation.
void TFCadClie::PNavega(bool proximo)
{
  const bool porCodigo = m_opcao == u"C" && !m_veioDaPesquisa;
  QString codigo;
  try {
    TConsulta q(cnPesqCadClie());
    q.setSQL(porCodigo ? sqlVizinhoPorCodigoCadClie(proximo) : sqlVizinhoPorNomeCadClie(proximo));
    if (!porCodigo) q.ParamByName(QStringLiteral("NOME")).setAsString(ui->Nome->text());
    q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(ui->CodCliente->text());
    q.Open();
    if (!q.IsEmpty()) codigo = q.Fields(0).AsString().trimmed();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  if (codigo.isEmpty()) {
    TMessageUtil::FAlerta(proximo ? QStringLiteral("Próximo cliente não encontrado.")
                                  : QStringLiteral("Cliente anterior não encontrado."));
    return;
  }
  m_codigoAExibir = codigo;
  PMostraDados();
  // The history tab in view follows the customer shown.
  if (ui->PageCliente->currentWidget() == ui->Historico) PMostraHistorico();
}
