/*
 * Runs the export window: the user picks a report by code or from a list, fills in its filters and
 * sends the rows to the printer, a spreadsheet, dBase, HTML or XML. Accepting a code in
 * CodQueryExit2 builds the filter controls. Each output handler first calls FIniciaSaida, which
 * runs the report again through FPreparaDados and leaves the rows in m_dados for the writer. Codes
 * are looked up in m_lista, so what carregaLista loaded decides which reports can be run. The
 * spreadsheet and XML writers report progress through a callback that processes window events, so
 * m_ocupado marks them as running and holds off closing or a second output.
 */
#include "reporting/reporttool/UFGRelExporta.h"

#include "base/UExcecao.h"
#include "bd/UConsulta.h"
#include "bd/UConsultasSomenteLeitura.h"
#include "controles/UComboLookup.h"
#include "controles/UExecutorModal.h"
#include "controles/UFuncoesForm.h"
#include "controles/UServicosJanelas.h"
#include "funcoes/UFuncoesObjetos.h"
#include "funcoes/UTexto.h"
#include "funcoes/UVariaveisGlobais.h"
#include "mensagens/UMessageUtil.h"
#include "reporting/reporttool/UFGRelMontaFiltros.h"
#include "reporting/reporttool/UFrmPermissoesRelatorios.h"
#include "reporting/reporttool/UQueryGroup.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace ExprRelatorio;

namespace {

// The hourglass for the length of a block.
struct gre_Ampulheta {
  // Qt keeps override cursors on a stack, so this call must be matched by exactly one restore.
  // Doing that in the destructor covers early returns and exceptions too.
  gre_Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~gre_Ampulheta() { QApplication::restoreOverrideCursor(); }
};

// The busy flag held for the length of a block.
struct gre_Ocupado {
  // Held by reference, so the flag must outlive the guard. The destructor writes false and not the
  // earlier value: guards on the same flag must not be nested, or the inner one would release the
  // outer.
  bool& flag;
  explicit gre_Ocupado(bool& f) : flag(f) { flag = true; }
  ~gre_Ocupado() { flag = false; }
};

const QString gre_kMsgExcel =
  QStringLiteral("Ocorreu um erro na exportação para Excel.\rVerifique se o Excel está instalado na máquina.");

} // namespace

TFGRelExporta::TFGRelExporta(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FGRelExporta"));
  setWindowTitle(QStringLiteral("Exportação"));

  auto* geral = new QVBoxLayout(this);
  auto* topo = new QGridLayout();
  Usuario = new QLineEdit(this);
  Usuario->setObjectName(QStringLiteral("Usuario"));
  Usuario->setMaxLength(10);
  Usuario->setEnabled(false);
  // setText does not emit textEdited, so the handler does not call itself. It does move the cursor
  // to the end, so the position is saved first; otherwise typing in the middle of the name would
  // jump.
  connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int posicao = Usuario->cursorPosition();
    Usuario->setText(t.toUpper());
    Usuario->setCursorPosition(posicao);
  });
  CodQuery = new QLineEdit(this);
  CodQuery->setObjectName(QStringLiteral("CodQuery"));
  CodQuery->setMaxLength(4);
  CodQuery->setMaximumWidth(60);
  MostraQuery = new TComboLookup(this);
  MostraQuery->setObjectName(QStringLiteral("MostraQuery"));
  MostraQuery->setCodigo(CodQuery);
  MostraQuery->setMinimumWidth(380);
  topo->addWidget(new QLabel(QStringLiteral("Usuário:"), this), 0, 0);
  Usuario->setMaximumWidth(120);
  topo->addWidget(Usuario, 0, 1, Qt::AlignLeft);
  topo->addWidget(new QLabel(QStringLiteral("Relatório:"), this), 1, 0);
  auto* escolha = new QHBoxLayout();
  escolha->addWidget(CodQuery);
  escolha->addWidget(MostraQuery, 1);
  topo->addLayout(escolha, 1, 1);
  btnConfigurar = new QPushButton(QStringLiteral("..."), this);
  btnConfigurar->setObjectName(QStringLiteral("btnConfigurar"));
  btnConfigurar->setToolTip(QStringLiteral("Configurar Acessos"));
  btnConfigurar->setVisible(false);
  topo->addWidget(btnConfigurar, 0, 2);
  geral->addLayout(topo);

  PnlFiltros = new QWidget(this);
  PnlFiltros->setObjectName(QStringLiteral("PnlFiltros"));
  // The filter controls are placed on the panel by their rows: it keeps at
  // least the room they were designed for and grows with the window.
  PnlFiltros->setMinimumSize(600, 240);
  geral->addWidget(PnlFiltros);

  auto* botoes = new QHBoxLayout();
  const auto botao = [&](QPushButton*& b, const char* nome, const QString& texto) {
    b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // An auto-default button of a dialog is pressed by Enter. Here Enter has to reach FTeclaEnter,
    // which accepts the code or moves the focus.
    b->setAutoDefault(false);
    botoes->addWidget(b);
  };
  botao(btXML, "btXML", QStringLiteral("&XML  "));
  botao(btExcel, "btExcel", QStringLiteral("&Excel"));
  botao(btDBase, "btDBase", QStringLiteral("d&Base"));
  botao(btHTML, "btHTML", QStringLiteral("&HTML"));
  botao(btImprimir, "btImprimir", QStringLiteral("&Imprimir"));
  botao(btLimpar, "btLimpar", QStringLiteral("&Limpar"));
  botao(btSair, "btSair", QStringLiteral("&Sair"));
  btImprimir->setEnabled(false); // until a code is accepted
  btnConfigurar->setAutoDefault(false);
  geral->addLayout(botoes);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  geral->addWidget(StatusBar1);

  // textChanged also fires on setText and clear, so the list follows the code when the program
  // changes it. The list is wired by activated, which only a user's choice emits, so setting its
  // key from CodQueryChange does not come back as a click.
  connect(CodQuery, &QLineEdit::textChanged, this, [this] { CodQueryChange(); });
  connect(MostraQuery, qOverload<int>(&QComboBox::activated), this, [this] { MostraQueryClick(); });
  connect(btXML, &QPushButton::clicked, this, [this] { btXMLClick(); });
  connect(btExcel, &QPushButton::clicked, this, [this] { btExcelClick(); });
  connect(btDBase, &QPushButton::clicked, this, [this] { btDBaseClick(); });
  connect(btHTML, &QPushButton::clicked, this, [this] { btHTMLClick(); });
  connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
  connect(btLimpar, &QPushButton::clicked, this, [this] { btLimparClick(); });
  connect(btSair, &QPushButton::clicked, this, &QWidget::close);
  connect(btnConfigurar, &QPushButton::clicked, this, [this] { btnConfigurarClick(); });

  m_pfRel = std::make_unique<TPrintFast>();
  m_montaFiltros = new TFGRelMontaFiltros(this);
  m_montaFiltros->setConexao(conexao());
  m_montaFiltros->hide();
  m_grupo = std::make_unique<TQueryGroup>();
  m_grupo->SetDatabaseName(conexao());

  // Every report not hidden until the rights are applied.
  carregaLista(false);
  btLimparClick();

  TConsulta qryUsuarios(conexao());
  qryUsuarios.setSQL(QStringLiteral("select Count(*) Qtde\nfrom GRel_Query_Usuarios"));
  qryUsuarios.Open();
  // The user can be edited only while GRel_Query_Usuarios has no rows. With a count of 0 the focus
  // starts on the user; with a count of 3 the edit is disabled and UsuarioExit2 reloads the list
  // at once.
  Usuario->setEnabled(qryUsuarios.Fields(0).AsInteger() == 0);
  m_login = TServicosJanelas::FUsuarioLogado();
  btnConfigurar->setVisible(PodeConfigurarAcessos(m_login));
  Usuario->setText(m_login);
  if (Usuario->isEnabled()) {
    Usuario->setFocus();
  } else {
    UsuarioExit2();
    CodQuery->setFocus();
  }
}

TFGRelExporta::~TFGRelExporta()
{
  // The filter controls are released by m_montaFiltros, a child object that Qt deletes only after
  // this body has run, so it can still be called here.
  PLiberaFiltros();
  m_grupo.reset();
}

void TFGRelExporta::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Centres on the first show only, so a window hidden and shown again stays where the user moved
  // it. Spontaneous events come from the window system, such as a restore from minimised, and are
  // left out.
  if (!m_centrada && !evento->spontaneous()) {
    TFuncoesObjetos::PCentralizaNaAreaCliente(this);
    m_centrada = true;
  }
}

bool TFGRelExporta::eventFilter(QObject* alvo, QEvent* evento)
{
  // The filter controls read the key that left them, even when the window
  // takes it (Enter moving on).
  if (evento->type() == QEvent::KeyPress && m_montaFiltros) {
    auto* w = qobject_cast<QWidget*>(alvo);
    // Only keys of this window and its inner widgets are noted; isAncestorOf is false for a widget
    // of another window. The key is recorded, not consumed: the event still goes to the base
    // filter.
    if (w && (w == this || isAncestorOf(w))) m_montaFiltros->UltimaTecla = static_cast<QKeyEvent*>(evento)->key();
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFGRelExporta::closeEvent(QCloseEvent* evento)
{
  // Not while a spreadsheet or an XML file is being written.
  if (m_ocupado) {
    evento->ignore();
    return;
  }
  TFrmBasico::closeEvent(evento);
}

void TFGRelExporta::done(int resultado)
{
  // Esc reaching the dialog itself closes it only when no export is running.
  if (m_ocupado) return;
  TFrmBasico::done(resultado);
}

// Reloads m_lista and the combo together from one query, with the description in field 0 and the
// code in field 1. Pointers obtained from relatorio are invalid after this. PUSUARIO is bound only
// in the restricted form of the SQL.
void TFGRelExporta::carregaLista(bool restringe)
{
  TConsulta q(conexao());
  q.setSQL(FSqlListaRelatorios(restringe));
  if (restringe) q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(m_login);
  q.Open();
  m_lista.clear();
  for (q.First(); !q.Eof(); q.Next()) m_lista.append({q.Fields(1).AsInteger(), q.Fields(0).AsString().trimmed()});
  // Keeps the combo silent while it is emptied and refilled. Clearing it loses the selection, so
  // CodQueryChange runs at the end to select the typed code again if the new list has it.
  const QSignalBlocker bloqueio(MostraQuery);
  MostraQuery->clear();
  for (const TRelatorioCatalogo& r : m_lista) MostraQuery->adicionaItem(r.descricao, r.codQuery);
  CodQueryChange();
}

void TFGRelExporta::UsuarioExit2()
{
  Usuario->setText(Usuario->text().trimmed());
  // The rights follow the session's login, whatever the edit holds.
  carregaLista(!PodeConfigurarAcessos(m_login));
}

// Returns a pointer into m_lista, valid until the next carregaLista, or null when the code is not
// listed. A code typed by hand therefore meets the same limits as one picked from the list.
const TRelatorioCatalogo* TFGRelExporta::relatorio(int codigo) const
{
  for (const TRelatorioCatalogo& r : m_lista)
    if (r.codQuery == codigo) return &r;
  return nullptr;
}

void TFGRelExporta::CodQueryChange()
{
  const QString t = CodQuery->text().trimmed();
  const QSignalBlocker bloqueio(MostraQuery);
  // The comparison is by number, so "7" and "0007" both select key 7. Text that is not an integer
  // gives a null key, which FIniciaSaida takes as no report chosen.
  MostraQuery->setKeyValue(FEhInteiro(t) ? QVariant(t.toInt()) : QVariant());
}

// Returns true when Enter was handled here. An empty code just moves on, a filled one is accepted
// by CodQueryExit2. While the drop-down list is open the key goes to the base class.
bool TFGRelExporta::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (foco == Usuario) {
    PMoveFoco(this, true);
    UsuarioExit2();
    return true;
  }
  if ((foco == CodQuery || foco == MostraQuery) && !FListaAberta(foco)) {
    const bool vazio = CodQuery->text().trimmed().isEmpty();
    if (vazio) {
      PMoveFoco(this, true);
      return true;
    }
    CodQueryExit2();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

void TFGRelExporta::CodQueryExit2()
{
  const QString t = CodQuery->text().trimmed();
  if (t.isEmpty()) return;
  if (!FEhInteiro(t)) {
    TMessageUtil::FAlerta(QStringLiteral("Código de Query inválido!"));
    CodQuery->clear();
    if (CodQuery->isEnabled()) CodQuery->setFocus();
    return;
  }
  const QString codigo = FZeroEsquerda(t, 4);
  // Setting the padded text fires CodQueryChange, so the combo already shows the report before the
  // lookup. toInt reads in base ten, so leading zeros do not alter the number: "0012" is looked up
  // as 12.
  CodQuery->setText(codigo);
  const TRelatorioCatalogo* r = relatorio(codigo.toInt());
  if (!r) {
    TMessageUtil::FAlerta(QStringLiteral("Query não encontrado!"));
    CodQuery->clear();
    if (CodQuery->isEnabled()) CodQuery->setFocus();
    return;
  }
  // The description is passed by reference to the entry in m_lista, so the list must not be
  // reloaded while the filters are being built.
  PMontaParametros(r->codQuery, r->descricao);
  // PMontaParametros has just put the filters after MostraQuery in the tab order. Moving on from
  // there lands on the first filter, or on btXML when there is none.
  MostraQuery->setFocus();
  PMoveFoco(this, true);
  btImprimir->setEnabled(true);
}

void TFGRelExporta::MostraQueryClick()
{
  const QVariant chave = MostraQuery->KeyValue();
  if (chave.isNull()) {
    CodQuery->clear();
    return;
  }
  // A choice from the list is written as a code and accepted by the same path as a typed one, so
  // both build the filters alike.
  CodQuery->setText(FZeroEsquerda(QString::number(chave.toInt()), 4));
  CodQueryExit2();
}

void TFGRelExporta::PLiberaFiltros()
{
  if (m_filtros && m_montaFiltros) m_montaFiltros->PLiberaFiltros(m_filtros);
  // Cleared so that a second call finds nothing to release; this runs on every rebuild, on Limpar
  // and on destruction.
  m_filtros = nullptr;
}

// Reads the parameters of a single query and of a group in one go, both bound by the same
// :CodQuery. The "order by 1" sorts the joined rows by Sequencia, which sets the order of the
// filters.
void TFGRelExporta::PMontaParametros(int codigo, const QString& descricao)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral(
    "select Sequencia, CodQuery, Parametro, TipoParam, Tamanho, Descricao, TabelaLookup, ChaveLookup, CampoListagem\n"
    "from GRel_Query_Param\nwhere CodQuery = :CodQuery\n"
    "union\n"
    "select Sequencia, CodAgrup as CodQuery, Parametro, TipoParam, Tamanho, Descricao, TabelaLookup, ChaveLookup, "
    "CampoListagem\nfrom GRel_Agrup_Param\nwhere CodAgrup = :CodQuery\norder by 1"));
  q.ParamByName(QStringLiteral("CodQuery")).setAsInteger(codigo);
  q.Open();
  // Row 0 is seven empty cells and the parameters start at row 1, so two parameters give a grid of
  // three rows. The cells follow the order of the field names in the loop below.
  TGradeFiltros grade{QStringList(7)};
  for (q.First(); !q.Eof(); q.Next()) {
    QStringList linha;
    for (const char* campo : {"PARAMETRO", "TIPOPARAM", "TAMANHO", "DESCRICAO", "TABELALOOKUP", "CHAVELOOKUP", "CAMPOLISTAGEM"})
      linha << q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
    grade.append(linha);
  }
  // The previous controls go before new ones are placed, since both use PnlFiltros and m_filtros
  // can refer to only one set.
  PLiberaFiltros();
  m_filtros = m_montaFiltros->FMontaFiltros(grade, PnlFiltros, descricao);
  // The filter controls come between the report list and the buttons.
  QList<QWidget*> ordem{MostraQuery};
  // The focus chain is a ring, so the walk ends on coming back to this window. The widgets are
  // gathered first and relinked afterwards, because setTabOrder changes the chain being walked.
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && PnlFiltros->isAncestorOf(w) && !ordem.contains(w)) ordem.append(w);
  ordem.append(btXML);
  // Links neighbours in pairs: with filters A and B the list is MostraQuery, A, B, btXML, which
  // takes three calls.
  for (qsizetype i = 0; i + 1 < ordem.size(); ++i) QWidget::setTabOrder(ordem[i], ordem[i + 1]);
}

void TFGRelExporta::btLimparClick()
{
  PLiberaFiltros();
  CodQuery->clear();
  if (CodQuery->isEnabled()) CodQuery->setFocus();
}

void TFGRelExporta::btnConfigurarClick()
{
  {
    gre_Ampulheta ampulheta;
    // The access window is built once and reused, with this window as its parent. The inner block
    // ends before it is executed, so the hourglass is gone by the time the user works in it.
    if (!m_acessos) m_acessos = new TFrmRelacionaUsuarioRelatorios(conexao(), this);
  }
  TExecutorModal::FExecuta(m_acessos);
}

// Runs the report with the current filter values and leaves its rows in m_dados and its title in
// m_descricao. Returns false after telling the user why. An unknown code also resets the window
// through btLimparClick.
bool TFGRelExporta::FPreparaDados(const QString& texto)
{
  const QString t = texto.trimmed();
  const TRelatorioCatalogo* r = FEhInteiro(t) ? relatorio(t.toInt()) : nullptr;
  if (!r) {
    TMessageUtil::FAlerta(QStringLiteral("Query não encontrada."));
    btLimparClick();
    return false;
  }
  const int codigo = r->codQuery;
  m_descricao = r->descricao;
  try {
    if (FCodigoEhAgrupamento(codigo)) {
      // m_grupo is reused for every group report, so the previous one is closed and its definition
      // dropped before loading. The parameters can be assigned only once the group is loaded, and
      // must be in place before Open.
      m_grupo->Close();
      m_grupo->ClearDefinition();
      m_grupo->LoadGroup(codigo);
      m_montaFiltros->PAtribuiParametrosAgrupamento(*m_grupo, m_filtros);
      m_grupo->Open();
      m_dados = FDadosExportacao(*m_grupo, FConfigCampos(conexao(), codigo));
    } else {
      // The object that runs the reports is created on first need and kept, while each run gets a
      // new query from it. The report's own text is read through an ordinary TConsulta.
      if (!m_execucao) m_execucao = std::make_unique<TConsultasSomenteLeitura>(conexao());
      m_queryRel = m_execucao->novaConsulta();
      if (texto == QLatin1String("06")) {
        m_queryRel->setSQL(FSqlNotasServicos());
      } else {
        TConsulta q(conexao());
        q.setSQL(QStringLiteral("select Query\nfrom GRel_Query\nwhere CodQuery = :CodQuery"));
        q.ParamByName(QStringLiteral("CodQuery")).setAsInteger(codigo);
        q.Open();
        m_queryRel->setSQL(q.IsEmpty() ? QString() : q.Fields(0).AsString());
      }
      // Must come after setSQL, which brings the parameters, and before abrir, which runs the
      // query with them.
      m_montaFiltros->PAtribuiParametrosQuery(*m_queryRel, m_filtros);
      m_execucao->abrir(*m_queryRel);
      m_dados = FDadosExportacao(*m_queryRel, FConfigCampos(conexao(), codigo));
    }
  } catch (const EErro& e) {
    // Drops whatever an earlier run left, so rows of another report cannot be taken for this
    // one's.
    m_dados = {};
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  return true;
}

// The common gate of the outputs. When it returns true, m_dados was loaded just now and has at
// least one row; each refusal other than the busy one shows a message.
bool TFGRelExporta::FIniciaSaida()
{
  // One output at a time: the buttons stay live while a file is written.
  if (m_ocupado) return false;
  if (MostraQuery->KeyValue().isNull()) {
    CodQuery->setFocus();
    TMessageUtil::FInformacao(QStringLiteral("Selecione um relatório para ser impresso."));
    return false;
  }
  if (!FPreparaDados(CodQuery->text())) return false;
  if (m_dados.linhas.empty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não foram encontrados dados para os filtros informados."));
    return false;
  }
  return true;
}

void TFGRelExporta::progresso(int registro, int total)
{
  StatusBar1->showMessage(QStringLiteral("%1/%2").arg(registro).arg(total));
  if (aoExportarRegistro) aoExportarRegistro(registro, total);
  // Lets the status bar repaint during a long write, but also delivers clicks and key presses in
  // the middle of it. The callers hold m_ocupado for that reason.
  QApplication::processEvents();
}

QString TFGRelExporta::arquivoSalvar(const QString& nome, const QString& extensao, const QString& filtro)
{
  QString arquivo = TExecutorModal::FArquivoSalvar(this, QStringLiteral("Salvar como"), nome, filtro, QDir::currentPath());
  // An empty name means nothing was chosen and stays empty for the caller to test. The extension
  // is added only when there is no suffix: with "DBF", "vendas" becomes "vendas.dbf" and
  // "vendas.txt" is kept.
  if (!arquivo.isEmpty() && QFileInfo(arquivo).suffix().isEmpty()) arquivo += QLatin1Char('.') + extensao.toLower();
  return arquivo;
}

void TFGRelExporta::btImprimirClick()
{
  if (!FIniciaSaida()) return;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // The choice made in the print window is read from OpcaoImpressao: "C" leaves without printing
  // and "V" turns the preview on.
  if (OpcaoImpressao == u"C") {
    show();
    return;
  }
  TPrintFast* m = m_pfRel.get();
  m->SetPreview(OpcaoImpressao == u"V");
  try {
    THeaderData& h = m->HeaderData;
    // m_pfRel serves every print, so the header is reset first; otherwise a title or column
    // heading of the previous report could remain.
    h = THeaderData();
    m->PageHeader = true;
    h.Title1 = m_descricao.toUpper();
    h.Left2 = NomeFilialAtual;
    h.Left3 = TituloSistema;
    // Set before the column headings are worked out, because FCabecalhoSimples takes this width to
    // lay them out.
    m->PageWidth = 159;
    const TCabecalhoSimples c = FCabecalhoSimples(m_dados, m->PageWidth);
    h.ColHeader1 = c.colHeader1;
    h.ColHeader2 = c.colHeader2;
    h.ColHeader3 = c.colHeader3;
    if (!FConfiguraImpressao(m, QString::fromLatin1(kChaveAcesso))) return;
    // Totals come only with a stored query: a group's columns are never totalled.
    PImprimeSimples(*m, m_dados);
    m->NewPage();
    m->EndDoc();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFGRelExporta::btExcelClick()
{
  if (!FIniciaSaida()) return;
  try {
    // Lasts to the end of the try block, so the window also stays busy while the file is being
    // opened. If an error is thrown, the flag is released before the handler shows its message.
    gre_Ocupado ocupado(m_ocupado);
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString arquivo = TClassGeraRelatorioExcel::FNomeLivre(QDir(pasta).filePath(QStringLiteral("Export.xlsx")));
    // The writer works on its own copy, since progresso processes events during the write and
    // m_dados is a member that other handlers can reach.
    const TDadosExportacao dados = m_dados;
    PGravaExcel(arquivo, dados, [this](int r, int t) { progresso(r, t); });
    StatusBar1->clearMessage();
    // Saved where the user would not look for it: said when no program
    // shows it.
    if (!TClassGeraRelatorioExcel::PAbreArquivo(arquivo))
      TMessageUtil::FInformacao(QStringLiteral("A planilha foi gerada, mas nenhum programa deste computador conseguiu "
                                               "abri-la.\rCaminho: ") + arquivo);
  } catch (const EErro&) {
    StatusBar1->clearMessage();
    TMessageUtil::FAlerta(gre_kMsgExcel);
  }
}

void TFGRelExporta::btDBaseClick()
{
  if (!FIniciaSaida()) return;
  const QString arquivo =
    arquivoSalvar(QStringLiteral("Export.dbf"), QStringLiteral("DBF"), QStringLiteral("Arquivos dBase (*.dbf)|*.dbf"));
  if (arquivo.isEmpty()) return;
  try {
    // Taken only after the file name is chosen, so the dialog shows the normal cursor. This writer
    // has no progress callback, so m_ocupado is not held.
    gre_Ampulheta ampulheta;
    PGravaDBF(arquivo, m_dados);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFGRelExporta::btHTMLClick()
{
  if (!FIniciaSaida()) return;
  // "htm" is only the fallback for a name with no suffix; a name ending in ".html" is kept as
  // typed.
  const QString arquivo = arquivoSalvar(QStringLiteral("Export.htm"), QStringLiteral("HTM"),
                                        QStringLiteral("Arquivos html (*.html, *.htm)|*.html;*.htm"));
  if (arquivo.isEmpty()) return;
  try {
    gre_Ampulheta ampulheta;
    PGravaHTML(arquivo, m_dados);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFGRelExporta::btXMLClick()
{
  if (!FIniciaSaida()) return;
  m_ocupado = false;
  const QString arquivo =
    arquivoSalvar(QStringLiteral("Export.xml"), QStringLiteral("XML"), QStringLiteral("Arquivos xml (*.xml)|*.xml"));
  if (arquivo.isEmpty()) return;
  try {
    // Taken once there is a file name, so cancelling the dialog leaves no flag to release. It
    // covers the whole write, during which progresso lets events in.
    gre_Ocupado ocupado(m_ocupado);
    const TDadosExportacao dados = m_dados;
    PGravaXML(arquivo, dados, [this](int r, int t) { progresso(r, t); });
    StatusBar1->clearMessage();
  } catch (const EErro& e) {
    // The last "n/total" text would stay on the status bar after a failure, so it is cleared here
    // as well as on success.
    StatusBar1->clearMessage();
    TMessageUtil::FErro(e.mensagem());
  }
}
