/*
 * Runs the product search window: it turns the typed text and the chosen filters into a query,
 * shows the result in a grid and hands the chosen product back through the global V... variables.
 * FPesquisa opens the window modally, PPesquisaProd loads each result into m_dados, and
 * PAtualizaDetalhes follows the current row with stock, photo, purchase orders and lots. m_aberto
 * tells whether a result is loaded and m_atualiza whether row changes refresh the details. Closing
 * goes through done, where m_teclaFechamento decides between writing the result and clearing it,
 * so it must be set before accept or reject.
 */
#include "commerce/pesquisa/UPesqProduto.h"
#include "core/controles/UFuncoesForm.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include "ui_UPesqProduto.h"
#include "commerce/pesquisa/UDetalhesProduto.h"
#include "commerce/pesquisa/UFrmLocalProduto.h"
#include "commerce/products/UClassProdutoDAO.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UConfPesq.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/URodaMouse.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "params/UPerfilimposto_config.h"
#include <QAction>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLocale>
#include <QHeaderView>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>

// An empty code means that nothing was chosen: FPesquisa derives its answer from this variable,
// the constructor clears it, and done clears it again on a cancelled search.
QString VCodProdPesq;
QString VDescProdPesq;
QString VDesc2ProdPesq;
QString VUnidadeProdPesq;
QString VReferenciaProdPesq;
double VPrecoProdPesq = 0;
QString VCodGradeProdPesq;
int VTeclaProdPesq = 0;
// Outlives the window: each way of closing stores the search text here, and the next window starts
// with it.
QString VUltimaPesquisaProd;
// The product found by bar code. While it is set, PPesquisaProd passes its code to the query, and
// a search in a mode other than reference drops it.
std::unique_ptr<pesquisaproduto::TClassProdutoBaseComGrade> VProdutoEncontrado;
TFPesqProduto* FPesqProduto = nullptr;

namespace {

const QString kSecao = QStringLiteral("FPesqProduto");
const QString kSecaoGrade = QStringLiteral("DbGridPesquisaProd");
// The position of a letter is the mode's button id, so "N" is 0, "R" is 1 and "D" is 7. The letter
// is what the ini file stores, so changing this order changes the meaning of saved settings.
const QString kLetrasModo = QStringLiteral("NRFCOESD");  // mode 8 ("&NCM") is not kept

const QColor kVerdeClaro(0xB8, 0xEC, 0xCC);   // 13429688 as BGR
const QColor kCianoClaro(0xAE, 0xFF, 0xFF);   // 16777134 as BGR
const QColor kCinzaClaro(0xD3, 0xD3, 0xD3);   // 13882323

QString arquivoIni() { return FLocalizaArquivo(FPastaPrograma(), QStringLiteral("Quorvane.ini")); }

// Returned by reference so that setAbreConfiguracao can replace the function that PesquisaClick
// calls. The local static is created on first use, with the configuration window as its default.
std::function<void()>& abreConfiguracao()
{
  static std::function<void()> abre = &TFConfPesq::PAbre;
  return abre;
}

// Gives the first row of a parameter table as a map keyed by upper-case field name. An error or an
// empty table gives an empty map, from which txt reads "" and inteiro reads 0, so the options that
// depend on it are simply off.
QVariantMap primeiraLinha(TConexaoBanco* cn, const QString& sql)
{
  QVariantMap r;
  try {
    TConsulta q(cn);
    q.setSQL(sql);
    q.Open();
    if (q.IsEmpty()) return r;
    for (int i = 0; i < q.FieldCount(); ++i) r.insert(q.Fields(i).FieldName().toUpper(), q.valor(i));
  } catch (const EErro&) {
  }
  return r;
}

QString txt(const QVariantMap& m, const char* chave) { return m.value(QLatin1String(chave)).toString().trimmed(); }
int inteiro(const QVariantMap& m, const char* chave) { return m.value(QLatin1String(chave)).toInt(); }

// Ids follow the order in which the buttons are children of the box, starting at 0. Those ids
// serve as mode, order and stock filter in the query and in the ini file, so moving a button in
// the form changes what a saved number selects.
QButtonGroup* grupo(QWidget* dono, QGroupBox* caixa)
{
  auto* g = new QButtonGroup(dono);
  int id = 0;
  for (QRadioButton* r : caixa->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) g->addButton(r, id++);
  return g;
}

QTableWidgetItem* item(const QString& t) { return new QTableWidgetItem(t); }

void preencheTabela(QTableWidget* t, const QStringList& titulos, const QList<QStringList>& linhas)
{
  t->clear();
  t->setColumnCount(int(titulos.size()));
  t->setHorizontalHeaderLabels(titulos);
  t->setRowCount(int(linhas.size()));
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < linhas[l].size(); ++c) t->setItem(l, c, item(linhas[l][c]));
}

// The logged branch's code (two characters).
QString filialLogada()
{
  // Without a logged branch in the session, the global EmpresaAtual is used.
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : EmpresaAtual;
}

// Brazilian format with two decimals whatever the system locale: 1234.5 becomes "1.234,50".
QString numero(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

TFPesqProduto::TFPesqProduto(QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TFPesqProduto>()), m_dados(new TDadosMemoria(this))
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FPesqProduto"));
  ui->DbGridPesquisaProd->setDados(m_dados);
  ui->DbGridPesquisaProd->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->DbGridPesquisaProd->setSelectionMode(QAbstractItemView::SingleSelection);
  ui->DbGridPesquisaProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->DbGridPesquisaProd->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The grid calls back into this window to paint, because the row colours depend on the result
  // and on the similar products known here.
  ui->DbGridPesquisaProd->setDesenhoCelula(
    [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) { return desenhaCelula(p, o, i); });
  auto* modos = grupo(this, ui->ProcuraPor);
  modos->setObjectName(QStringLiteral("GrupoModos"));
  auto* ordens = grupo(this, ui->Ordenar);
  ordens->setObjectName(QStringLiteral("GrupoOrdens"));
  auto* estoques = grupo(this, ui->rdgProdComEstoque);
  estoques->setObjectName(QStringLiteral("GrupoEstoque"));
  ui->BtVoltar->hide();
  ui->BtProdSim->hide();
  ui->PnlQtdComprada->hide();
  ui->GridAplic->hide();
  ui->btnMultiplasLocalizacoes->hide();
  ui->PnlInferior->hide();
  ui->dbgEstoqueFiliais->hide();
  ui->dbgLotes->hide();
  ui->LegBloqueado->hide();
  for (QWidget* w : {ui->LblEstoqueTitulo, ui->LblEstoque, ui->LblEstoque2, ui->LblGradeTitulo, ui->LblGrade}) w->hide();
  ui->LegPromocional->setStyleSheet(QStringLiteral("background:%1").arg(kVerdeClaro.name()));
  ui->LegSimilar->setStyleSheet(QStringLiteral("background:yellow"));
  ui->LegSimilarPromocional->setStyleSheet(QStringLiteral("background:%1").arg(kCianoClaro.name()));
  ui->LegBloqueado->setStyleSheet(QStringLiteral("background:%1").arg(kCinzaClaro.name()));
  ui->StatusBar1->showMessage(QStringLiteral(
    "Para configurar os campos que irão aparecer na pesquisa click com o botão direito do mouse na grid acima."));
  // The wheel steps through the data grids one row at a time.
  new TRodaMouseSetas(this, true, [](const QWidget* w) { return qobject_cast<const QAbstractItemView*>(w) != nullptr; });
  ui->edAplicacao->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));

  // A window that closes without a choice must not report the product of the previous search.
  VCodProdPesq.clear();
  VDescProdPesq.clear();
  VDesc2ProdPesq.clear();
  PLeParametros();
  ui->EdtDescProd->setText(VUltimaPesquisaProd);
  const QString dono = txt(m_paracad, "CODEMPRESAPROD");
  // S, M and E become 1, 2 and 3, and any other value, blank included, becomes 0. The number goes
  // to the query as modoProprietario.
  m_modoProprietario = dono == QLatin1String("S") ? 1 : dono == QLatin1String("M") ? 2 : dono == QLatin1String("E") ? 3 : 0;
  const QString livre = txt(m_paracad, "CAMPOLIVREPROD1");
  // A named free field adds an eighth way of ordering, with id 7. Its label gets a capital first
  // letter and the rest in lower case, so "MARCA" reads "Marca".
  if (!livre.isEmpty()) {
    auto* r = new QRadioButton(livre.left(1).toUpper() + livre.mid(1).toLower(), ui->Ordenar);
    r->setObjectName(QStringLiteral("rbOrdem7"));
    static_cast<QGridLayout*>(ui->Ordenar->layout())->addWidget(r, 3, 1);
    ordens->addButton(r, 7);
  }
  // Comes after the optional button above: a saved order of 7 finds no button before that and
  // would fall back to 0.
  PLeConfiguracaoLocal();
  // Runs before the signals are connected, so filling the list and the code does not trigger the
  // handlers below.
  PCarregaAplicacoes();

  // The search text is typed in capitals.
  connect(ui->EdtDescProd, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t == t.toUpper()) return;
    // setText moves the cursor to the end. Putting it back lets the user type in the middle of the
    // text.
    const int cursor = ui->EdtDescProd->cursorPosition();
    ui->EdtDescProd->setText(t.toUpper());
    ui->EdtDescProd->setCursorPosition(cursor);
  });
  connect(ui->edAplicacao, &QLineEdit::textChanged, this, [this](const QString& t) {
    const QString codigo = t.trimmed().rightJustified(6, QLatin1Char('0'));
    const int i = ui->cbbMostraAplic->findData(codigo);
    if (i >= 0) ui->cbbMostraAplic->setCurrentIndex(i);
  });
  // The activated signal comes from the user's own choice and not from setCurrentIndex, so the box
  // and the list do not keep triggering each other.
  connect(ui->cbbMostraAplic, &QComboBox::activated, this, [this](int i) {
    ui->edAplicacao->setText(ui->cbbMostraAplic->itemData(i).toString());
  });
  // A change of mode made with the keyboard to "No&me" or "&Referência" starts over.
  connect(modos, &QButtonGroup::idClicked, this, [this](int id) {
    if (ultimaTecla() != 0 && ultimaTecla() != Qt::Key_Up && ultimaTecla() != Qt::Key_Down && id <= 1)
      BtNovaConsultaClick();
  });
  auto* configurar = new QAction(QStringLiteral("Configurar Pesquisa"), ui->DbGridPesquisaProd);
  configurar->setObjectName(QStringLiteral("ConfigurarPesquisa"));
  ui->DbGridPesquisaProd->addAction(configurar);
  ui->DbGridPesquisaProd->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(configurar, &QAction::triggered, this, &TFPesqProduto::PesquisaClick);
  connect(ui->DbGridPesquisaProd, &QAbstractItemView::doubleClicked, this, [this] {
    // A double click counts as Enter, and the caller sees the same key code, 13.
    VTeclaProdPesq = 13;
    PEscolhe();
  });
  connect(ui->DbGridPesquisaProd, &QAbstractItemView::clicked, this, [this] { PChecaBtProdSim(); });
  connect(ui->DbGridPesquisaProd->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    // m_atualiza is false while PPesquisaProd loads, which keeps the detail queries from running
    // for rows that are still being filled in.
    if (m_atualiza) PAtualizaDetalhes();
    PChecaBtProdSim();
  });
  connect(ui->BtNovaConsulta, &QPushButton::clicked, this, &TFPesqProduto::BtNovaConsultaClick);
  connect(ui->BtProdSim, &QPushButton::clicked, this, &TFPesqProduto::BtProdSimClick);
  connect(ui->BtVoltar, &QPushButton::clicked, this, &TFPesqProduto::BtVoltarClick);
  connect(ui->BitBtn2, &QPushButton::clicked, this, &TFPesqProduto::BitBtn2Click);
  connect(ui->BtSair, &QPushButton::clicked, this, &TFPesqProduto::BtSairClick);
  connect(ui->btnMultiplasLocalizacoes, &QPushButton::clicked, this, &TFPesqProduto::btnMultiplasLocalizacoesClick);
}

TFPesqProduto::~TFPesqProduto()
{
  // done normally clears the pointer first. This covers a window destroyed without being closed,
  // and the test protects a newer window that may already be registered.
  if (FPesqProduto == this) FPesqProduto = nullptr;
}

bool TFPesqProduto::FPesquisa()
{
  // At most one search window is registered at a time. done clears the pointer, so the next search
  // builds a new window and reads the parameters again.
  if (!FPesqProduto) FPesqProduto = new TFPesqProduto;
  TExecutorModal::FExecuta(FPesqProduto);
  return !VCodProdPesq.isEmpty();
}

void TFPesqProduto::setAbreConfiguracao(std::function<void()> abre) { abreConfiguracao() = std::move(abre); }

void TFPesqProduto::PLeParametros()
{
  // Read once, while the window is built, and used from memory afterwards. ParaPdv is the
  // exception, as PTitulosPrecos reads it again.
  TConexaoBanco* cn = conexao();
  m_paratlm = primeiraLinha(cn, QStringLiteral("Select * From ParaTlm"));
  m_paracad = primeiraLinha(cn, QStringLiteral("Select * From ParaCad"));
  m_parafat = primeiraLinha(cn, QStringLiteral("Select * from ParaFat"));
  m_parapesq = primeiraLinha(cn, QStringLiteral("Select * From ParaPesq"));
  m_parapdv = primeiraLinha(cn, QStringLiteral("Select * From ParaPdv"));
}

// The groups are found by the object names given in the constructor, so those names must not
// change alone. checkedId gives -1 when no button is checked, which is why the order and stock
// filter go through qMax(0, ...) before use.
int TFPesqProduto::modo() const { return findChild<QButtonGroup*>(QStringLiteral("GrupoModos"))->checkedId(); }
void TFPesqProduto::setModo(int m)
{
  // An unknown id leaves the mode as it is, unlike the order and the stock filter, which fall back
  // to button 0.
  if (auto* b = findChild<QButtonGroup*>(QStringLiteral("GrupoModos"))->button(m)) b->setChecked(true);
}
int TFPesqProduto::ordem() const { return findChild<QButtonGroup*>(QStringLiteral("GrupoOrdens"))->checkedId(); }
void TFPesqProduto::setOrdem(int o)
{
  auto* g = findChild<QButtonGroup*>(QStringLiteral("GrupoOrdens"));
  if (auto* b = g->button(o)) b->setChecked(true);
  else g->button(0)->setChecked(true);
}
int TFPesqProduto::filtroEstoque() const { return findChild<QButtonGroup*>(QStringLiteral("GrupoEstoque"))->checkedId(); }
void TFPesqProduto::setFiltroEstoque(int f)
{
  auto* g = findChild<QButtonGroup*>(QStringLiteral("GrupoEstoque"));
  if (auto* b = g->button(f)) b->setChecked(true);
  else g->button(0)->setChecked(true);
}

void TFPesqProduto::PLeConfiguracaoLocal()
{
  try {
    const TIniArquivo ini(arquivoIni());
    const int m = kLetrasModo.indexOf(ini.ReadString(kSecao, QStringLiteral("ProcurarProdutoPor"), QStringLiteral("N")));
    // The length test matters because indexOf also finds longer pieces: "RF" would be found at 1,
    // and an empty value at 0. Anything that is not exactly one known letter selects mode 0.
    setModo(m >= 0 && ini.ReadString(kSecao, QStringLiteral("ProcurarProdutoPor"), QStringLiteral("N")).size() == 1 ? m : 0);
    resize(ini.ReadInteger(kSecao, QStringLiteral("Width"), 930), ini.ReadInteger(kSecao, QStringLiteral("Height"), 476));
    setOrdem(ini.ReadString(kSecao, QStringLiteral("Ordenar"), QStringLiteral("0")).toInt());
    setFiltroEstoque(ini.ReadInteger(kSecao, QStringLiteral("Estoque"), 0));
    // Blocked and active products: never shown, kept as they were read.
    const auto tres = [](const QString& v) { return v == QLatin1String("0") ? 0 : v == QLatin1String("1") ? 1 : 2; };
    m_bloqueados = tres(ini.ReadString(kSecao, QStringLiteral("ProdutosBloqueados"), QStringLiteral("2")));
    m_ativos = tres(ini.ReadString(kSecao, QStringLiteral("ProdutosAtivos"), QStringLiteral("2")));
  } catch (const EErro&) {
    setModo(0);
  }
}

void TFPesqProduto::PGravaConfiguracaoLocal()
{
  try {
    TIniArquivo ini(arquivoIni());
    const int m = modo();
    // Mode 8 has no letter, so the value saved earlier stays in the file and the next window opens
    // with it.
    if (m >= 0 && m < kLetrasModo.size()) ini.WriteString(kSecao, QStringLiteral("ProcurarProdutoPor"), kLetrasModo.mid(m, 1));
    ini.WriteString(kSecao, QStringLiteral("Ordenar"), QString::number(qMax(0, ordem())));
    ini.WriteString(kSecao, QStringLiteral("Estoque"), QString::number(qMax(0, filtroEstoque())));
    ini.WriteString(kSecao, QStringLiteral("ProdutosBloqueados"), QString::number(m_bloqueados));
    ini.WriteString(kSecao, QStringLiteral("ProdutosAtivos"), QString::number(m_ativos));
    ini.WriteInteger(kSecao, QStringLiteral("Width"), width());
    ini.WriteInteger(kSecao, QStringLiteral("Height"), height());
    // Widths are stored by column position, not by field name. A column moved in the configuration
    // therefore takes the width saved for its new place.
    for (int i = 0; i < ui->DbGridPesquisaProd->quantidadeColunas(); ++i)
      ini.WriteInteger(kSecaoGrade, QStringLiteral("DbPesqProdCol%1").arg(i), ui->DbGridPesquisaProd->columnWidth(i));
    ini.UpdateFile();
  } catch (const EErro&) {
  }
}

void TFPesqProduto::PCarregaAplicacoes()
{
  ui->cbbMostraAplic->clear();
  ui->cbbMostraAplic->addItem(QStringLiteral("<TODOS>"), QStringLiteral("000000"));
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT *  FROM APLICACOES ORDER BY APLICACOES.APLICACAO"));
    q.Open();
    for (; !q.Eof(); q.Next())
      ui->cbbMostraAplic->addItem(q.FieldByName(QStringLiteral("APLICACAO")).AsString(),
                                  q.FieldByName(QStringLiteral("CODAPLIC")).AsString());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  ui->edAplicacao->setText(QStringLiteral("000000"));
}

void TFPesqProduto::PAcertaAplicacao()
{
  // Makes the box agree with the list when the focus leaves: "12" becomes "000012", and a code
  // that matched nothing is replaced by that of the entry still selected. A blank box stays blank,
  // which FTeclaEnter uses to drop the list down.
  if (!ui->edAplicacao->text().isEmpty())
    ui->edAplicacao->setText(ui->cbbMostraAplic->currentData().toString());
}

void TFPesqProduto::PAcertaTabelaPesquisa()
{
  // VTabelaPesquisa names the ConfPesquisa row that sets the fields, widths and decimals. The CMP
  // module always uses PRODUTO, and elsewhere a name outside the three accepted ones becomes
  // COMBOPRODUTO.
  const QString modulo = TSessao::get()->getCodigoModulo();
  if (modulo == QLatin1String("CMP"))
    VTabelaPesquisa = QStringLiteral("PRODUTO");
  else if (VTabelaPesquisa != QLatin1String("COMBOPRODUTO") && VTabelaPesquisa != QLatin1String("COMBOPRODUTOPDV") &&
           VTabelaPesquisa != QLatin1String("CONSULTAPRODUTO"))
    VTabelaPesquisa = QStringLiteral("COMBOPRODUTO");
}

void TFPesqProduto::PAtivacao()
{
  // PAtivacao runs each time the window becomes active, so also on return from a window opened
  // over it. The steps here must therefore bear being repeated. The table name is settled first
  // because the configuration below is read by it.
  PAcertaTabelaPesquisa();
  // The location entry follows the stock-by-location switch.
  try {
    const TConfPesquisa conf = FLeConfPesquisa(conexao(), VTabelaPesquisa);
    const QString novo = pesquisaprod::FAcertaLocalizacao(conf.campos, inteiro(m_paratlm, "CONTESTOQUELOCAL"));
    // An empty answer means that there is nothing to write, so most activations need no
    // transaction.
    if (conf.existe && !novo.isEmpty()) {
      TConexaoBanco* cn = conexao();
      cn->iniciarTransacao();
      try {
        TConsulta q(cn);
        q.setSQL(QStringLiteral("Update ConfPesquisa Set Campos = :PCampos Where Tabela = :PTabela"));
        q.ParamByName(QStringLiteral("PCampos")).setAsString(novo);
        q.ParamByName(QStringLiteral("PTabela")).setAsString(VTabelaPesquisa);
        q.ExecSQL();
        cn->confirmar();
      } catch (const EErro& e) {
        // The update is undone and the user warned, but the window goes on with the fields as they
        // were stored.
        cn->cancelar();
        TMessageUtil::FAlerta(QStringLiteral("Erro ao atualizar os campos da tabela ") + VTabelaPesquisa + "!\n" +
                              e.mensagem());
      }
    }
  } catch (const EErro&) {
  }
  PConfiguraColunas();
  TMessageUtil::PFoco(ui->EdtDescProd);
  try {
    const TIniArquivo ini(arquivoIni());
    m_colunasSemLargura.clear();
    for (int i = 0; i < ui->DbGridPesquisaProd->quantidadeColunas(); ++i) {
      // The default of -1 marks a column without a saved width. It gets 80 pixels for now and is
      // remembered, so that PAjustaColunasSemLargura can fit it to the first result.
      const int largura = ini.ReadInteger(kSecaoGrade, QStringLiteral("DbPesqProdCol%1").arg(i), -1);
      if (largura < 0) m_colunasSemLargura.insert(i);
      ui->DbGridPesquisaProd->setColumnWidth(i, largura < 0 ? 80 : largura);
    }
  } catch (const EErro&) {
  }
  // Must follow PConfiguraColunas, which sets the columns up from the configuration; the price
  // titles then replace the ones found there.
  PTitulosPrecos();
  const bool estoqueFiliais =
    txt(m_parapdv, "ESTOQUETODASFILIAIS") == QLatin1String("S") || txt(m_parapesq, "ESTOQUEFILIAIS") == QLatin1String("S");
  ui->dbgEstoqueFiliais->setVisible(estoqueFiliais);
  ui->dbgLotes->setVisible(txt(m_parafat, "CONTROLELOTE") == QLatin1String("S"));
  ui->PnlInferior->setVisible(estoqueFiliais || txt(m_parafat, "CONTROLELOTE") == QLatin1String("S"));
  // When selling by bar code alone, the modes listed here are disabled and the reference mode is
  // forced. PPesquisaTexto then looks the text up as a bar code before it runs the query.
  if (txt(m_parapdv, "VENDERSOMENTECODBARRA") == QLatin1String("S")) {
    for (int m : {0, 2, 3, 4, 5, 6, 7})
      findChild<QButtonGroup*>(QStringLiteral("GrupoModos"))->button(m)->setEnabled(false);
    setModo(pesquisaprod::Referencia);
  }
  ui->LegBloqueado->hide();
  // Another window may have changed the configuration meanwhile.
  PDescartaConfiguracao();
}

TConfPesquisa TFPesqProduto::confPesquisa(TConexaoBanco* cn, const QString& chave)
{
  // The key is trimmed and put in capitals, so "produto " and "PRODUTO" share one entry. A failed
  // read throws before the insert and is tried again next time.
  const QString k = chave.trimmed().toUpper();
  const auto i = m_confs.constFind(k);
  if (i != m_confs.constEnd()) return *i;
  const TConfPesquisa c = FLeConfPesquisa(cn, k);
  m_confs.insert(k, c);
  return c;
}

const QStringList& TFPesqProduto::colunasProduto(TConexaoBanco* cn)
{
  // An empty list stands for "not read yet". The reference points at the member itself, so a
  // caller that needs the names after PDescartaConfiguracao has to copy them.
  if (m_colunasProduto.isEmpty()) m_colunasProduto = pesquisaprod::FColunasProduto(cn);
  return m_colunasProduto;
}

void TFPesqProduto::PDescartaConfiguracao()
{
  m_confs.clear();
  m_colunasProduto.clear();
}

void TFPesqProduto::PConfiguraColunas()
{
  TConsulta configuracao(conexao());
  PConfiguraColunasPesquisa(&configuracao, m_dados, ui->DbGridPesquisaProd);
}

void TFPesqProduto::PTitulosPrecos()
{
  const struct {
    const char* campo;
    const char* parametro;
  } precos[] = {{"PRECO", "TITULOVPRECOPRODPESQ"}, {"PRECO2", "TITULOVPRECOPRODPESQ2"},
                {"PRECO3", "TITULOVPRECOPRODPESQ3"}, {"PRECO4", "TITULOVPRECOPRODPESQ4"}};
  // ParaPdv is read again here, after an activation and after a text search that did not fail, so
  // changed titles and the other ParaPdv options take effect without reopening the window.
  m_parapdv = primeiraLinha(conexao(), QStringLiteral("Select * From ParaPdv"));
  TGradeDados* g = ui->DbGridPesquisaProd;
  for (int i = 0; i < g->quantidadeColunas(); ++i)
    for (const auto& p : precos) {
      const QString titulo = txt(m_parapdv, p.parametro);
      // A blank title leaves the one from the configuration. The column is copied, changed and set
      // back whole, which keeps its other properties.
      if (g->campoColuna(i).toUpper() == QLatin1String(p.campo) && !titulo.isEmpty()) {
        TColunaGrade c = g->coluna(i);
        c.titulo = titulo;
        g->setColuna(i, c);
      }
    }
}

void TFPesqProduto::PPesquisaProd(bool similar)
{
  TCursorEspera espera;
  TConexaoBanco* cn = conexao();
  const TConfPesquisa conf = confPesquisa(cn, TSessao::get()->getCodigoModulo() == QLatin1String("CMP")
                                                 ? QStringLiteral("PRODUTO")
                                                 : VTabelaPesquisa);
  // Everything the query depends on is gathered in this one structure, so FSqlPesquisaProd gets
  // the state of the window as plain values. A new filter has to be added here to reach the SQL.
  pesquisaprod::TEntrada e;
  e.campos = conf.campos;
  e.decimais = conf.decimais;
  e.somenteFilialAtiva = conf.somenteFilialAtiva == QLatin1String("S");
  e.colunasProduto = colunasProduto(cn);
  e.estoqueTotalFiliais = inteiro(m_parapesq, "ESTOQUETOTALFILIAIS") == 1;
  e.estoqueLocal = inteiro(m_paratlm, "CONTESTOQUELOCAL") != 0;
  e.localizaPorEmpresa = inteiro(m_paracad, "LOCALIZAPRODUTOPOREMPRESA");
  e.precoPorFilial = txt(m_parafat, "PRECOPORFILIAL") == QLatin1String("S");
  try {
    // A profile that is missing, or fails to load with EErro, does not stop the search.
    auto perfil = TParametrosBO::get()->getPerfilImpostoConfig();
    e.csosnPerfil = perfil && perfil->GetConsiderarCSOSNPerfil();
  } catch (const EErro&) {
  }
  e.dataSistema = TSessao::get()->getDataMovimento();
  e.codEmpresa = filialLogada();
  e.razaoSocial = RazaoEmpresa;
  e.modoProprietario = m_modoProprietario;
  e.similar = similar;
  e.similares = m_codigosSimilares;
  e.modo = modo();
  e.texto = ui->EdtDescProd->text();
  e.temProdutoCodBarra = VProdutoEncontrado != nullptr;
  if (VProdutoEncontrado) e.codProdCodBarra = VProdutoEncontrado->GetCodProd();
  e.ordem = qMax(0, ordem());
  e.filtroEstoque = qMax(0, filtroEstoque());
  e.aplicacaoVisivel = ui->edAplicacao->isVisibleTo(this);
  e.aplicacao = ui->edAplicacao->text();
  m_decimais = conf.decimais;
  m_ultima = pesquisaprod::FSqlPesquisaProd(e);
  // From here to the end of the load the old result no longer counts: codProdAtual answers empty
  // and desenhaCelula leaves the cells alone. If the query throws, m_aberto stays false.
  m_aberto = false;
  m_atualiza = false;
  // Its destructor turns the detail refresh back on when an exception leaves the method. Without
  // it a failed search would leave the details frozen for the rest of the window's life.
  struct TReligaDetalhes {
    bool& atualiza;
    ~TReligaDetalhes() { atualiza = true; }
  } religa{m_atualiza};
  {
    // The inner block ends the query as soon as its rows are in memory, before the further queries
    // for similar products and details.
    TConsulta q(cn);
    PAplicaSqlPesquisa(m_ultima, &q);
    q.Open();
    m_dados->carrega(q);
  }
  m_aberto = true;
  // The decimals of the current search table; unread, the values keep their mask.
  try {
    const TConfPesquisa decimais = confPesquisa(cn, VTabelaPesquisa);
    if (decimais.existe) PAplicaDecimais(decimais.decimais, m_dados);
  } catch (const EErro&) {
  }
  const int obs = m_dados->indiceCampo(QStringLiteral("OBSERVACAO"));
  if (obs >= 0)
    for (int l = 0; l < m_dados->RecordCount(); ++l)
      m_dados->setValor(l, obs, pesquisaprod::FObservacaoUmaLinha(m_dados->valor(l, obs).toString()));
  ui->DbGridPesquisaProd->repinta();
  if (m_dados->IsEmpty()) {
    // The empty case turns the refresh on again, tells the user and resets the window through
    // BtNovaConsultaClick, which also clears the typed text and the stock filter.
    m_atualiza = true;
    ui->Imagem1->clear();
    TMessageUtil::FAlerta(pesquisaprod::FMsgSemProdutos(inteiro(m_parapesq, "EXIBEPRODBLOQDESATIVADO")));
    VTeclaProdPesq = 0;
    BtNovaConsultaClick();
    TMessageUtil::PFoco(ui->EdtDescProd);
    return;
  }
  PAjustaColunasSemLargura();
  // The first row is selected while m_atualiza is still false, so the row-change handler skips the
  // details. They are then loaded once, by the explicit call below.
  ui->DbGridPesquisaProd->setRegistroAtual(0);
  m_atualiza = true;
  TMessageUtil::PFoco(ui->DbGridPesquisaProd);
  PAtualizaDetalhes();
  PChecaBtProdSim();
}

// Columns the user never sized take the width of what the first result
// shows (up to a third of the grid); from then on the width is the user's.
void TFPesqProduto::PAjustaColunasSemLargura()
{
  // A grid 1200 pixels wide allows up to 400 per column, while one of 180 still allows 80, as the
  // limit never drops below the provisional width.
  const int limite = qMax(80, ui->DbGridPesquisaProd->viewport()->width() / 3);
  for (int i : std::as_const(m_colunasSemLargura)) {
    ui->DbGridPesquisaProd->resizeColumnToContents(i);
    if (ui->DbGridPesquisaProd->columnWidth(i) > limite) ui->DbGridPesquisaProd->setColumnWidth(i, limite);
  }
  // Emptied so that later results do not touch the widths. PAtivacao fills the set again with
  // columns that still have no saved width.
  m_colunasSemLargura.clear();
}

QString TFPesqProduto::codProdAtual() const
{
  const int l = ui->DbGridPesquisaProd->registroAtual();
  // Covers no result, no current row and a row index left over from a longer result. Callers treat
  // the empty code as "no product".
  if (!m_aberto || l < 0 || l >= m_dados->RecordCount()) return {};
  return m_dados->valor(l, QStringLiteral("CODPROD")).toString();
}

bool TFPesqProduto::FTemSimilar(const QString& codProd)
{
  // The answer is kept per product, negative ones included, because desenhaCelula asks for it
  // while painting cells. A product costs one query for the life of the window.
  const auto i = m_similares.constFind(codProd);
  if (i != m_similares.constEnd()) return *i;
  TConsulta q(conexao());
  q.setSQL(pesquisaprod::FSqlSimilares());
  q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  q.Open();
  ++m_consultasSimilares;
  const bool tem = !q.IsEmpty();
  m_similares.insert(codProd, tem);
  return tem;
}

void TFPesqProduto::PChecaBtProdSim()
{
  // While BtVoltar is showing, the grid holds the similar products themselves, and the button must
  // not offer a search within that list.
  if (!m_aberto || !ui->BtVoltar->isHidden()) return;
  const QString cod = codProdAtual();
  ui->BtProdSim->setVisible(!cod.isEmpty() && FTemSimilar(cod));
}

void TFPesqProduto::BtProdSimClick()
{
  const QString cod = codProdAtual();
  if (cod.isEmpty()) return;
  // The text and the product are saved because the box is about to show a caption instead.
  // BtVoltarClick uses them to repeat the search and find the row again.
  m_textoSalvo = ui->EdtDescProd->text();
  m_codSalvo = cod;
  QStringList codigos;
  {
    TConsulta q(conexao());
    q.setSQL(pesquisaprod::FSqlSimilares());
    q.ParamByName(QStringLiteral("PCODPROD")).setAsString(cod);
    q.Open();
    for (; !q.Eof(); q.Next()) codigos << q.Fields(0).AsString();
  }
  if (codigos.isEmpty()) return;
  // PPesquisaProd(true) passes these codes to the query, so they must be in place before the call.
  m_codigosSimilares = codigos;
  ui->EdtDescProd->setEnabled(false);
  ui->ProcuraPor->setEnabled(false);
  ui->EdtDescProd->setText(QStringLiteral("Similares do produto ") + cod + QLatin1Char(' ') +
                           m_dados->valor(ui->DbGridPesquisaProd->registroAtual(), QStringLiteral("DESCRICAO")).toString());
  ui->BtVoltar->show();
  ui->BtProdSim->hide();
  PPesquisaProd(true);
}

void TFPesqProduto::BtVoltarClick()
{
  ui->EdtDescProd->setEnabled(true);
  ui->ProcuraPor->setEnabled(true);
  // Hidden before the search runs, because PChecaBtProdSim does nothing while this button is
  // showing.
  ui->BtVoltar->hide();
  ui->EdtDescProd->setText(m_textoSalvo);
  PPesquisaProd(false);
  // The search was repeated, so the product may now be in another row and is looked up by code. If
  // it is gone, the first row stays selected.
  if (!m_codSalvo.isEmpty() && m_aberto) {
    const int campo = m_dados->indiceCampo(QStringLiteral("CODPROD"));
    for (int l = 0; l < m_dados->RecordCount(); ++l)
      if (m_dados->valor(l, campo).toString() == m_codSalvo) {
        ui->DbGridPesquisaProd->setRegistroAtual(l);
        break;
      }
    m_codSalvo.clear();
  }
  ui->BtProdSim->show();
}

void TFPesqProduto::BtNovaConsultaClick()
{
  ui->EdtDescProd->setEnabled(true);
  ui->ProcuraPor->setEnabled(true);
  ui->BtProdSim->hide();
  ui->BtVoltar->hide();
  ui->Imagem1->clear();
  // Marked as closed before the data is cleared, so that repainting and row changes find no
  // product to work on. Mode, order and application are left as chosen.
  m_aberto = false;
  m_dados->limpa();
  ui->DbGridPesquisaProd->repinta();
  // 2 is also what PLeConfiguracaoLocal takes for a value other than "0" or "1". The reset reaches
  // the ini file when the window closes.
  m_bloqueados = 2;
  m_ativos = 2;
  setFiltroEstoque(0);
  ui->EdtDescProd->clear();
  TMessageUtil::PFoco(ui->EdtDescProd);
  ui->btnMultiplasLocalizacoes->hide();
  ui->dbgEstoqueFiliais->setRowCount(0);
  ui->dbgLotes->setRowCount(0);
  ui->PnlQtdComprada->hide();
  ui->GridAplic->hide();
}

void TFPesqProduto::PCompoeGridAplic()
{
  // Without a result the code is empty, and FAplicacoes then lists the applications of all
  // products.
  const QStringList aplicacoes = detalhesprod::FAplicacoes(conexao(), m_aberto ? codProdAtual() : QString());
  if (aplicacoes.isEmpty()) {
    ui->GridAplic->hide();
    return;
  }
  QList<QStringList> linhas;
  for (const QString& a : aplicacoes) linhas << QStringList{a};
  preencheTabela(ui->GridAplic, {QStringLiteral("Aplicações")}, linhas);
  ui->GridAplic->show();
}

void TFPesqProduto::PAtualizaDetalhes()
{
  if (!m_aberto || m_dados->IsEmpty()) return;
  const QString cod = codProdAtual();
  if (cod.isEmpty()) return;
  TConexaoBanco* cn = conexao();
  const QString empresa = filialLogada();
  // The value and the flag are kept because PEntraGrade shows the stock again when the grid gets
  // the focus, without another query.
  m_ultimoEstoque = detalhesprod::FEstoqueFilial(cn, empresa, cod);
  m_estoqueLido = true;
  ui->LblEstoque->setText(numero(m_ultimoEstoque));
  if (const auto segunda = detalhesprod::FEstoqueSegundaFilial(cn, RazaoEmpresa, empresa, cod))
    ui->LblEstoque2->setText(numero(*segunda));
  // Used when the result lacks CODGRADE or GRADE. Its first four characters are still needed below
  // as a grid code.
  QString rotulo = QStringLiteral("0000 - Grade Padrão");
  const int linha = ui->DbGridPesquisaProd->registroAtual();
  if (m_dados->indiceCampo(QStringLiteral("CODGRADE")) >= 0 && m_dados->indiceCampo(QStringLiteral("GRADE")) >= 0)
    rotulo = detalhesprod::FRotuloGrade(cn, cod, m_dados->valor(linha, QStringLiteral("CODGRADE")).toString());
  ui->LblGrade->setText(rotulo);
  try {
    pesquisaproduto::TClassCarregaImagem::PCarregaFotoProduto(
      cn, cod, m_dados->valor(linha, QStringLiteral("DESCRICAO")).toString(), ui->Imagem1);
  } catch (const EErro&) {
    // A photo that cannot be loaded clears the previous product's picture and lets the other
    // details continue.
    ui->Imagem1->clear();
  }
  PCompoeGridAplic();
  // Open purchase orders, when the result shows the purchased quantity.
  ui->PnlQtdComprada->hide();
  // The purchase query runs just for results with this column, and the panel, hidden above, comes
  // back when there are open orders.
  if (m_dados->indiceCampo(QStringLiteral("QUANTIDADECOMPRADA")) >= 0) {
    const auto ocs = detalhesprod::FQtdComprada(cn, cod, empresa);
    if (!ocs.isEmpty()) {
      QList<QStringList> linhas;
      for (const auto& o : ocs) linhas << QStringList{o.numeroOc, o.dtEntrega, numero(o.quantidade)};
      preencheTabela(ui->GridQtdComprada,
                     {QStringLiteral("Núm. OC"), QStringLiteral("Data Entrega"), QStringLiteral("Quantidade")}, linhas);
      ui->PnlQtdComprada->show();
    }
  }
  if (txt(m_parapdv, "ESTOQUETODASFILIAIS") == QLatin1String("S") || txt(m_parapesq, "ESTOQUEFILIAIS") == QLatin1String("S")) {
    QList<QStringList> linhas;
    // The first four characters of the label are the grid code: "0001 - AZUL" gives "0001", and
    // the default label gives "0000". A change in the label's format would break this query.
    for (const auto& f : detalhesprod::FEstoqueFiliais(cn, cod, rotulo.left(4)))
      linhas << QStringList{f.filial, f.empresa, numero(f.estoque), f.grade, f.produto};
    preencheTabela(ui->dbgEstoqueFiliais,
                   {QStringLiteral("Filial"), QStringLiteral("Empresa"), QStringLiteral("Estoque"), QStringLiteral("Grade"),
                    QStringLiteral("Produto")},
                   linhas);
  }
  // PAtivacao shows this table when lot control is on, so its visibility doubles as the switch.
  // With ESTOQUEFILIAIS set to S the lots of every branch are listed, otherwise those of the
  // logged branch.
  if (!ui->dbgLotes->isHidden()) {
    QList<QStringList> linhas;
    for (const auto& l :
         detalhesprod::FLotes(cn, cod, empresa, txt(m_parapesq, "ESTOQUEFILIAIS") == QLatin1String("S")))
      linhas << QStringList{l.filial,         l.codLote,          l.dtFabricacao.toString(QStringLiteral("dd/MM/yyyy")),
                            l.dtValidade.toString(QStringLiteral("dd/MM/yyyy")), numero(l.quantidade),
                            numero(l.qtdeReservada), numero(l.disponivel)};
    preencheTabela(ui->dbgLotes,
                   {QStringLiteral("Filial"), QStringLiteral("Lote"), QStringLiteral("Dt. Fabricação"),
                    QStringLiteral("Dt. Validade"), QStringLiteral("Estoque"), QStringLiteral("Qtd. Bloqueada"),
                    QStringLiteral("Disponivel")},
                   linhas);
  }
  TMessageUtil::PFoco(ui->DbGridPesquisaProd);
}

void TFPesqProduto::PEntraGrade()
{
  // The stock and grid labels are visible while the result grid has the focus, and PSaiGrade hides
  // them when it leaves.
  for (QWidget* w : {ui->LblEstoqueTitulo, ui->LblEstoque, ui->LblEstoque2, ui->LblGradeTitulo, ui->LblGrade}) w->show();
  ui->btnMultiplasLocalizacoes->setVisible(inteiro(m_paratlm, "MULTIPLASLOCALIZACOESPRODUTO") == 1);
  ui->LblEstoque->setText(!m_estoqueLido ? QStringLiteral("0,00") : numero(m_ultimoEstoque));
  PCompoeGridAplic();
}

void TFPesqProduto::PSaiGrade()
{
  for (QWidget* w : {ui->LblEstoqueTitulo, ui->LblEstoque, ui->LblEstoque2, ui->LblGradeTitulo, ui->LblGrade}) w->hide();
}

// The window's filter sees every event of the application: the focus
// entering and leaving the result grid and the applications filter.
bool TFPesqProduto::eventFilter(QObject* alvo, QEvent* evento)
{
  const auto* tecla = evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride ||
                          evento->type() == QEvent::KeyRelease
                        ? static_cast<const QKeyEvent*>(evento)
                        : nullptr;
  // Esc anywhere in the window, a dropped-down list included, closes it (the
  // key press that follows the list's Esc is then already dealt with).
  if (tecla && tecla->key() == Qt::Key_Escape) {
    // Releasing Esc ends the episode. Until then m_escDaLista makes the repeated events of the
    // same key press vanish, as the window has already been told to close.
    if (evento->type() == QEvent::KeyRelease) m_escDaLista = false;
    else if (m_escDaLista) return true;
    else
      for (QComboBox* lista : findChildren<QComboBox*>())
        if (FListaAberta(lista)) {
          evento->accept();
          m_escDaLista = true;
          lista->hidePopup();
          return FTeclaEsc();
        }
  }
  // The application code takes digits and backspace; any other character beeps.
  if (alvo == ui->edAplicacao && tecla && evento->type() == QEvent::KeyPress && !tecla->text().isEmpty() &&
      tecla->text().at(0).isPrint() && !tecla->text().at(0).isDigit()) {
    // Backspace passes because its text is not a printable character. The validator in the
    // constructor also covers text that does not arrive as key presses.
    QApplication::beep();
    return true;
  }
  if (alvo == ui->DbGridPesquisaProd) {
    // The focus events are watched and not consumed, so they go on to the base class at the end.
    if (evento->type() == QEvent::FocusIn) PEntraGrade();
    if (evento->type() == QEvent::FocusOut) PSaiGrade();
  } else if ((alvo == ui->edAplicacao || alvo == ui->cbbMostraAplic) && evento->type() == QEvent::FocusOut) {
    PAcertaAplicacao();
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFPesqProduto::desenhaCelula(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i)
{
  const int linha = i.row();
  // The grid may be painted while a result is loading or after it was closed, when its rows have
  // no values to read.
  if (!m_aberto || linha < 0 || linha >= m_dados->RecordCount()) return false;
  const bool promocao = m_dados->indiceCampo(QStringLiteral("PR")) >= 0 &&
                        m_dados->valor(linha, QStringLiteral("PR")).toString().trimmed() == QLatin1String("1");
  // A selected row keeps the selection colour. For the others the later test wins: a promotion is
  // light green, one with similar products light cyan, similar products alone yellow, and an
  // inactive or blocked product grey whatever else applies.
  if (!(o.state & QStyle::State_Selected)) {
    QColor fundo;
    if (promocao) fundo = kVerdeClaro;
    if (FTemSimilar(m_dados->valor(linha, QStringLiteral("CODPROD")).toString()))
      fundo = promocao ? kCianoClaro : QColor(Qt::yellow);
    if (m_dados->valor(linha, QStringLiteral("ATIVO")).toString() == QLatin1String("N") ||
        m_dados->valor(linha, QStringLiteral("PRODBLOQUEADO")).toString() == QLatin1String("S"))
      fundo = kCinzaClaro;
    if (fundo.isValid()) p->fillRect(o.rect, fundo);
  }
  // The PR column shows a green dot for a promotion and stays blank otherwise. Returning true even
  // without a dot keeps the raw flag from being treated like an ordinary cell.
  if (ui->DbGridPesquisaProd->campoColuna(i.column()).toUpper() == QLatin1String("PR")) {
    if (promocao) {
      p->save();
      p->setBrush(Qt::darkGreen);
      p->drawEllipse(o.rect.left() + 4, o.rect.top() + 1, 10, 10);
      p->restore();
    }
    return true;
  }
  return false;
}

void TFPesqProduto::PesquisaClick()
{
  // The name is compared without outer blanks and in capitals, so "mestre " is accepted as MESTRE.
  const QString usuario = UsuarioAtual.trimmed().toUpper();
  if (usuario != QLatin1String("MESTRE") && usuario != QLatin1String("ADMIN")) {
    TMessageUtil::FAlerta(QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa."));
    TMessageUtil::PFoco(ui->EdtDescProd);
    return;
  }
  PAcertaTabelaPesquisa();
  if (const auto& abre = abreConfiguracao()) abre();
  // The configuration window may have changed the fields, so the cached copy goes, and the result
  // is closed before the columns are rebuilt on the same data object.
  PDescartaConfiguracao();
  m_aberto = false;
  m_dados->fecha();
  PConfiguraColunas();
  TMessageUtil::PFoco(ui->EdtDescProd);
}

void TFPesqProduto::btnMultiplasLocalizacoesClick()
{
  const QString cod = codProdAtual();
  if (cod.isEmpty()) return;
  const QString empresa = filialLogada();
  // The row is noted before the other window opens and selected again afterwards, so the user
  // returns to the same product.
  const int linha = ui->DbGridPesquisaProd->registroAtual();
  try {
    TFrmLocalProduto::PMostraLocalizacoes(empresa, cod);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  ui->DbGridPesquisaProd->setRegistroAtual(linha);
  TMessageUtil::PFoco(ui->DbGridPesquisaProd);
}

void TFPesqProduto::PPesquisaTexto()
{
  ui->Imagem1->clear();
  // The Enter that started the search must not remain as the key that chose a product.
  VTeclaProdPesq = 0;
  if (modo() == pesquisaprod::Referencia && txt(m_parapdv, "VENDERSOMENTECODBARRA") == QLatin1String("S")) {
    VProdutoEncontrado =
      pesquisaproduto::TClassProdutoDAO::FBuscaProdutoComGrade(conexao(), ui->EdtDescProd->text(), true, false);
    // An unknown bar code ends here with the message, and the previous result stays in the grid.
    if (!VProdutoEncontrado->Encontrado) {
      TMessageUtil::FErro(pesquisaprod::FMsgSemProdutos(inteiro(m_parapesq, "EXIBEPRODBLOQDESATIVADO")));
      return;
    }
  } else if (modo() != pesquisaprod::Referencia) {
    // Without this the code of an earlier bar-code product would go along with a search by text.
    VProdutoEncontrado.reset();
  }
  try {
    PPesquisaProd(false);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // The fresh ParaPdv row read here brings the price titles up to date after a search that went
  // through.
  PTitulosPrecos();
}

bool TFPesqProduto::FTeclaEnter()
{
  // What Enter does depends on the focus: it chooses in the grid, searches in the text box or the
  // stock filter, and handles the application in its two controls. Anything else is left to the
  // base class. The key code is set to 13 first because PEscolhe closes the window with it.
  QWidget* w = focusWidget();
  VTeclaProdPesq = 13;
  if (w == ui->DbGridPesquisaProd || ui->DbGridPesquisaProd->isAncestorOf(w)) {
    PEscolhe();
    return true;
  }
  if (w == ui->EdtDescProd) {
    PPesquisaTexto();
    return true;
  }
  if (w && ui->rdgProdComEstoque->isAncestorOf(w)) {
    // Here Enter starts a search instead of choosing, so the code is cleared even when the text is
    // blank and the focus just moves to the box.
    VTeclaProdPesq = 0;
    if (!ui->EdtDescProd->text().trimmed().isEmpty())
      PPesquisaTexto();
    else
      TMessageUtil::PFoco(ui->EdtDescProd);
    return true;
  }
  if (w == ui->edAplicacao && ui->edAplicacao->text().trimmed().isEmpty()) {
    // Left blank with Enter: the list drops down on its next entry.
    TMessageUtil::PFoco(ui->cbbMostraAplic);
    if (ui->cbbMostraAplic->currentIndex() + 1 < ui->cbbMostraAplic->count())
      ui->cbbMostraAplic->setCurrentIndex(ui->cbbMostraAplic->currentIndex() + 1);
    ui->cbbMostraAplic->showPopup();
    return true;
  }
  if (w == ui->edAplicacao || w == ui->cbbMostraAplic) {
    PAcertaAplicacao();
    // Enter in the list searches at once, while Enter in the code box adjusts the code and then
    // falls through to the base class.
    if (w == ui->cbbMostraAplic) {
      PPesquisaTexto();
      if (m_aberto && !m_dados->IsEmpty()) TMessageUtil::PFoco(ui->DbGridPesquisaProd);
      return true;
    }
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFPesqProduto::FTeclaEsc()
{
  VTeclaProdPesq = 27;
  // Set before reject, because done reads it to decide that the search was cancelled.
  m_teclaFechamento = 27;
  VUltimaPesquisaProd = ui->EdtDescProd->text();
  reject();
  return true;
}

// The up arrow steps back to the previous control, except in the result
// grid, the applications grid and the applications list, which keep it.
bool TFPesqProduto::FTeclaAcima()
{
  if (focusWidget() == ui->cbbMostraAplic) return false;
  return TFrmBasico::FTeclaAcima();
}

void TFPesqProduto::BitBtn2Click()
{
  VUltimaPesquisaProd = ui->EdtDescProd->text();
  // Neither Enter nor Esc: done treats any value other than 27 as a choice, so this button also
  // returns the current row.
  m_teclaFechamento = 0;
  accept();
}

void TFPesqProduto::BtSairClick()
{
  VTeclaProdPesq = 27;
  m_teclaFechamento = 27;
  VUltimaPesquisaProd = ui->EdtDescProd->text();
  reject();
}

void TFPesqProduto::PEscolhe()
{
  VUltimaPesquisaProd = ui->EdtDescProd->text();
  m_teclaFechamento = 13;
  accept();
}

void TFPesqProduto::PEscreveResultado()
{
  const int l = ui->DbGridPesquisaProd->registroAtual();
  // Leaves the globals untouched when the search was cancelled or no valid row is current. In the
  // second case the code stays empty, unless it was filled meanwhile, and FPesquisa answers false.
  if (m_teclaFechamento == 27 || !m_aberto || l < 0 || l >= m_dados->RecordCount()) return;
  auto valor = [&](const char* campo) {
    // The columns depend on the configuration. One that is missing gives an invalid value, which
    // becomes an empty text or a price of 0.
    return m_dados->indiceCampo(QLatin1String(campo)) >= 0 ? m_dados->valor(l, QLatin1String(campo)) : QVariant();
  };
  VCodProdPesq = valor("CODPROD").toString();
  VDescProdPesq = valor("DESCRICAO").toString();
  VDesc2ProdPesq = valor("DESCRICAO2").toString();
  VUnidadeProdPesq = valor("UNIDADESAIDA").toString();
  VReferenciaProdPesq = valor("REFERENCIA").toString();
  VPrecoProdPesq = valor("PRECO").toDouble();
  // The grid code is returned when the query read COMPPROD and the result has the column;
  // otherwise the variable is not written.
  if (m_ultima.sql.contains(QLatin1String("COMPPROD.")) && m_dados->indiceCampo(QStringLiteral("CODGRADE")) >= 0)
    VCodGradeProdPesq = valor("CODGRADE").toString();
}

bool TFPesqProduto::event(QEvent* evento)
{
  // Handled before the base class, so the columns and panels are up to date when the activation
  // continues.
  if (evento->type() == QEvent::WindowActivate) PAtivacao();
  if (evento->type() == QEvent::KeyRelease) VTeclaProdPesq = 0;
  return TFrmBasico::event(evento);
}

void TFPesqProduto::done(int resultado)
{
  if (m_teclaFechamento != 27) {
    VUltimaPesquisaProd = ui->EdtDescProd->text();
    // Must come before the data is closed below, since it reads the current row from m_dados and
    // requires m_aberto.
    PEscreveResultado();
  } else {
    VCodProdPesq.clear();
    VDescProdPesq.clear();
    VDesc2ProdPesq.clear();
  }
  // Saved on cancelling as well, so the size, column widths and filters survive however the window
  // is closed.
  PGravaConfiguracaoLocal();
  m_aberto = false;
  m_dados->fecha();
  // The next reader loads the parameters afresh; whoever holds a record keeps it.
  TParametrosBO::DestroyInstancia();
  // Cleared before the base class ends the modal run, so a search started right afterwards gets a
  // new window instead of this one.
  if (FPesqProduto == this) FPesqProduto = nullptr;
  TFrmBasico::done(resultado);
}
