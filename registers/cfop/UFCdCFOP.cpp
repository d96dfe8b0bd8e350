/*
 * Runs the CFOP register on the shared form, with its own Ok, listing and browsing. PExecutaOpcao
 * opens the fields or waits for a code, FValidaChave finds the record, FValidaTudo checks the
 * rest, and FGravaCfop or FExcluiCfop writes inside a transaction, together with the integration
 * record when integration is active. The direction, entry or exit, decides which switches and
 * whether the default entry code are open. Two flags read at construction, one for an optional
 * column and one for a parameter, shape the fields, the saved values and the printed list.
 */
#include "registers/cfop/UFCdCFOP.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTraducaoErro.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/ULogBO.h"
#include "core/sessao/UMovlog.h"
#include "core/sessao/UMovlogDao.h"
#include "core/sessao/USessao.h"
#include "core/sessao/UCadusua.h"
#include "params/UParacad.h"
#include "params/UParafat.h"
#include "params/UParametrosBO.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString kCfTabela = QStringLiteral("CFOP");
const QString kCfCfopPadraoEntrada = QStringLiteral("CFOPPADRAOENTRADA");

const QString kCfCfopVazio = QStringLiteral("CFOP não pode ficar vazio.");
const QString kCfCfopInvalido = QStringLiteral("CFOP inválido.");
const QString kCfCfopJaExiste = QStringLiteral("Já existe um CFOP com este número.");
const QString kCfCfopNaoCadastrado = QStringLiteral("CFOP não cadastrado.");
const QString kCfInformeDescricao = QStringLiteral("Informe a descrição");
const QString kCfSelecioneEntradaSaida = QStringLiteral("Selecione Entrada/Saída");
const QString kCfSelecioneProcedencia = QStringLiteral("Selecione Procedência");
const QString kCfDigitoEntrada = QStringLiteral("CFOP inválido. \rCFOP de entrada deve iniciar com 1,2 ou 3.");
const QString kCfDigitoSaida = QStringLiteral("CFOP inválido. \rCFOP de saída  deve iniciar com 5,6 ou 7.");
const QString kCfEntradaNaoCadastrada = QStringLiteral("CFOP de entrada não cadastrado.");
const QString kCfCfopEmUso = QStringLiteral("Este CFOP está sendo utilizado, não é possível excluí-lo.");
const QString kCfConfirmaExclusao = QStringLiteral("Confirma a exclusão do registro?");
const QString kCfErroInclusao = QStringLiteral("Ocorreu um erro durante a inclusão do CFOP:");
const QString kCfErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão do CFOP:");
const QString kCfCfopRemovido = QStringLiteral("O CFOP não foi encontrado: outro usuário pode tê-lo excluído.");
const QString kCfObsNaoCalcula = QStringLiteral("Não calcula preço de custo do item na entrada de produtos");
const QString kCfObsCalcula = QStringLiteral("Calcula preço de custo do item na entrada de produtos");

// The position in each list is the number stored in ENTRADASAIDA or PROCEDENCIA, so the order must
// stay. PGeraImpressao cuts the printed name out of these texts by position, so the length of the
// prefix matters too.
const QStringList kCfItensEntradaSaida = {QStringLiteral("&0 - Entrada"), QStringLiteral("&1 - Saida")};
const QStringList kCfItensProcedencia = {QStringLiteral("&A - Estadual"), QStringLiteral("&B - Interestadual"),
                                       QStringLiteral("&C - Exterior")};

// The button id is the item's position, from 0, and the button name is the group's name plus that
// number, such as "Procedencia2". The QButtonGroup is a child of the box, which is how
// PEscolheItem finds it again.
QGroupBox* cfNovoGrupo(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens)
{
  auto* g = new QGroupBox(titulo, pai);
  g->setObjectName(QString::fromLatin1(nome));
  auto* l = new QVBoxLayout(g);
  auto* botoes = new QButtonGroup(g);
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], g);
    r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
    botoes->addButton(r, i);
    l->addWidget(r);
  }
  return g;
}

// Callers use the position in this list as the item number, so it has to follow the order in which
// cfNovoGrupo created the buttons.
QList<QRadioButton*> cfItens(const QGroupBox* grupo) { return grupo->findChildren<QRadioButton*>(); }

// The text of a grid cell for a stored direction or origin; three hyphens
// for a null or a value outside the items.
QString cfTextoGrade(const QVariant& v, const QStringList& textos)
{
  // A null of a numeric type converts to 0 with `ok` set, so isNull() is tested as well; without
  // it a null would show as the first item.
  bool ok = false;
  const int i = v.toInt(&ok);
  if (v.isNull() || !ok || i < 0 || i >= textos.size()) return QStringLiteral("---");
  return textos[i];
}

// PARANF.GERARECEBERBASECFOP = "S", as the window reads it when it is made.
bool cfGeraReceberBaseCfop(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral(" SELECT GeraReceberBaseCfop FROM ParaNf "));
  q.Open();
  // A ParaNf without rows counts as the parameter being off.
  return !q.IsEmpty() && q.FieldByName(QStringLiteral("GERARECEBERBASECFOP")).AsString().trimmed() == u"S";
}

} // namespace

TConfigCadastro TFCdCFOP::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FCdCFOP");
  c.legenda = QStringLiteral("Cadastro CFOP");
  c.tabela = kCfTabela;
  c.camposChave = {kCfTabela};
  c.larguraChave = 4;
  // The key is treated as text here; FValidaChave makes its own test for exactly four digits.
  c.chaveNumerica = false;
  c.tabelaIntegracao = QStringLiteral("CFOP");
  c.chaveVideo = QStringLiteral("CADCFOP");
  c.msgConfirmaExclusao = kCfConfirmaExclusao;
  c.gradeExclui = false;
  c.nomeGrade = QStringLiteral("GridLista");
  // The last column also carries the ParaNf parameter. It is read through the program's connection
  // because this function is static and runs before the window has a table of its own.
  c.colunasGrade = {{kCfTabela, QStringLiteral("CFOP"), 50},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260},
                    {QStringLiteral("ENTRADASAIDA"), QStringLiteral("Entr./Saída"), 80},
                    {QStringLiteral("PROCEDENCIA"), QStringLiteral("Procedência"), 100},
                    {QStringLiteral("CODDAPI"), QStringLiteral("Cod. DAPI"), 70},
                    {QStringLiteral("GERARECEBERCFOP"), QStringLiteral("Gera Receber"), 90,
                     cfGeraReceberBaseCfop(TConexoesPrograma::get()->DbOrvalis())}};
  c.nomeMotorLista = QStringLiteral("PFLista");
  c.tituloLista = QStringLiteral("CADASTRO CFOP");
  return c;
}

TFCdCFOP::TFCdCFOP(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  TConexaoBanco* cn = tabela()->conexao();
  // Both flags are read before montaCampos, which uses them to show or hide fields and to decide
  // whether the default entry code is bound to a column.
  m_temCfopEntrada = TFuncoesBD::FExisteCampo(cn, kCfTabela, kCfCfopPadraoEntrada);
  m_geraReceber = cfGeraReceberBaseCfop(cn);
  montaCampos();
  PCarregaCfopsEntrada();

  // The register's own Ok, list and browsing.
  disconnect(BtOk(), &QPushButton::clicked, this, &TFrmCadastro::BtOkClick);
  // Without these disconnects a click would run the base slot as well as the one connected below.
  disconnect(BtLista(), &QPushButton::clicked, this, &TFrmCadastro::BtListaClick);
  disconnect(BtAnterior(), &QPushButton::clicked, this, &TFrmCadastro::BtAnteriorClick);
  disconnect(BtProximo(), &QPushButton::clicked, this, &TFrmCadastro::BtProximoClick);
  // Voltar does what Cancelar does.
  disconnect(BtVoltar(), &QPushButton::clicked, this, &TFrmCadastro::BtVoltarClick);
  connect(BtVoltar(), &QPushButton::clicked, this, &TFrmCadastro::BtCancelarClick);
  connect(BtOk(), &QPushButton::clicked, this, &TFCdCFOP::BtOkCfopClick);
  connect(BtLista(), &QPushButton::clicked, this, &TFCdCFOP::BtListaCfopClick);
  connect(BtAnterior(), &QPushButton::clicked, this, [this] { PNavegaCfop(false); });
  connect(BtProximo(), &QPushButton::clicked, this, [this] { PNavegaCfop(true); });

  // The grid shows direction and origin by name.
  grade()->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
    // Only the two coded columns are drawn here; returning false leaves the other columns to the
    // grid.
    const QString campo = grade()->campoColuna(indice.column());
    QString texto;
    if (campo == u"ENTRADASAIDA")
      texto = cfTextoGrade(indice.data(), {QStringLiteral("Entrada"), QStringLiteral("Saída")});
    else if (campo == u"PROCEDENCIA")
      texto = cfTextoGrade(indice.data(), {QStringLiteral("Estadual"), QStringLiteral("Interestadual"),
                                           QStringLiteral("Exterior")});
    else
      return false;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    // The background is filled before the text, in the highlight colours when the row is selected,
    // because this function draws the whole cell.
    p->fillRect(opcao.rect, selecionada ? opcao.palette.highlight() : opcao.palette.base());
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : opcao.palette.text().color());
    p->drawText(opcao.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
    return true;
  });
  // Comes last, once the fields, the replaced handlers and the cell drawing are in place.
  PInicializa();
}

TFCdCFOP::~TFCdCFOP() = default;

void TFCdCFOP::montaCampos()
{
  QWidget* painel = painelCampos();
  auto* g = new QGridLayout(painel);
  const auto novoTexto = [painel](const char* nome, int tamanho) {
    auto* e = new QLineEdit(painel);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
  };
  const auto novaCaixa = [painel](const char* nome, const QString& texto) {
    auto* c = new QCheckBox(texto, painel);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };

  g->addWidget(new QLabel(QStringLiteral("CFOP"), painel), 0, 0);
  CodCFOP = novoTexto("CodCFOP", 4);
  CodCFOP->setMaximumWidth(60);
  g->addWidget(CodCFOP, 0, 1, Qt::AlignLeft);
  g->addWidget(new QLabel(QStringLiteral("Descrição"), painel), 1, 0);
  Descricao = novoTexto("Descricao", 40);
  g->addWidget(Descricao, 1, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Cod. DAPI"), painel), 2, 0);
  CodDapi = novoTexto("CodDapi", 3);
  CodDapi->setMaximumWidth(50);
  g->addWidget(CodDapi, 2, 1, Qt::AlignLeft);
  CbReceber = novaCaixa("CbReceber", QStringLiteral("Gera Contas a Receber/Pagar"));
  g->addWidget(CbReceber, 3, 1, 1, 2);
  EntradaSaida = cfNovoGrupo(painel, "EntradaSaida", QStringLiteral("Entrada/Saída"), kCfItensEntradaSaida);
  g->addWidget(EntradaSaida, 4, 1);
  Procedencia = cfNovoGrupo(painel, "Procedencia", QStringLiteral("Procedência"), kCfItensProcedencia);
  g->addWidget(Procedencia, 4, 2);
  chkNaoCalcCustoEnt = novaCaixa("chkNaoCalcCustoEnt", kCfObsNaoCalcula);
  g->addWidget(chkNaoCalcCustoEnt, 5, 1, 1, 2);
  chkNaoGeraDifal = novaCaixa("chkNaoGeraDifal", QStringLiteral("Não gera o grupo de ICMS para a UF de destino (DIFAL)"));
  g->addWidget(chkNaoGeraDifal, 6, 1, 1, 2);
  lblCFOPEntrada = new QLabel(QStringLiteral("CFOP padrão para a Entrada"), painel);
  lblCFOPEntrada->setObjectName(QStringLiteral("lblCFOPEntrada"));
  g->addWidget(lblCFOPEntrada, 7, 0);
  edtCFOPEntrada = novoTexto("edtCFOPEntrada", 4);
  edtCFOPEntrada->setMaximumWidth(60);
  g->addWidget(edtCFOPEntrada, 7, 1, Qt::AlignLeft);
  // The caption starts greyed; EntradaSaidaClick and PCamposEnabled enable it together with its
  // field when the direction is exit.
  lblCFOPEntrada->setEnabled(false);
  // A database without the column still gets the widgets, only hidden, so the rest of the code can
  // use them without testing for null.
  lblCFOPEntrada->setVisible(m_temCfopEntrada);
  edtCFOPEntrada->setVisible(m_temCfopEntrada);
  CbReceber->setVisible(m_geraReceber);

  setCampoChave(CodCFOP);
  adicionaCampo({QStringLiteral("DESCRICAO"), Descricao, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("CODDAPI"), CodDapi, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("GERARECEBERCFOP"), CbReceber, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("ENTRADASAIDA"), EntradaSaida, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("PROCEDENCIA"), Procedencia, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("NAOCALCPRECOCUSTOENTRADA"), chkNaoCalcCustoEnt, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("NAOGERADIFAL"), chkNaoGeraDifal, true, true, {}, {}, {}});
  // Left with Enter: a filled default entry code is checked.
  adicionaCampo({m_temCfopEntrada ? kCfCfopPadraoEntrada : QString(), edtCFOPEntrada, true, true,
                 [this] { return edtCFOPEntrada->text().trimmed().isEmpty() || FValidaCfopEntrada(); }, {}, {}});

  // The clicked signal comes from the user and not from setChecked, so code that chooses a
  // direction has to call EntradaSaidaClick itself.
  for (QRadioButton* r : cfItens(EntradaSaida)) connect(r, &QRadioButton::clicked, this, &TFCdCFOP::EntradaSaidaClick);
  // The filter lets the window notice focus arriving at an origin button.
  for (QRadioButton* r : cfItens(Procedencia)) r->installEventFilter(this);
}

void TFCdCFOP::PCarregaCfopsEntrada()
{
  // The entry codes known now; codes registered later count from the next opening.
  m_cfopsEntrada.clear();
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT CFOP FROM CFOP WHERE ENTRADASAIDA = 0"));
  q.Open();
  // Codes are kept trimmed. A row whose ENTRADASAIDA is null does not match the condition and is
  // not taken as an entry code.
  for (q.First(); !q.Eof(); q.Next()) m_cfopsEntrada.insert(q.FieldByName(kCfTabela).AsString().trimmed());
}

// ------------------------------------------------------------------ radio groups

int TFCdCFOP::FItemEscolhido(const QGroupBox* grupo)
{
  const QList<QRadioButton*> itens = cfItens(grupo);
  for (int i = 0; i < itens.size(); ++i)
    if (itens[i]->isChecked()) return i;
  // The -1 means that nothing is chosen: FValidaTudo refuses it, and eventFilter replaces it with
  // the first origin.
  return -1;
}

void TFCdCFOP::PEscolheItem(QGroupBox* grupo, int item)
{
  auto* botoes = grupo->findChild<QButtonGroup*>();
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the clearing and restored afterwards.
  if (item < 0) {
    botoes->setExclusive(false);
    for (QRadioButton* r : cfItens(grupo)) r->setChecked(false);
    botoes->setExclusive(true);
    return;
  }
  // A number with no button leaves the present choice as it was.
  if (QAbstractButton* b = botoes->button(item)) b->setChecked(true);
}

QString TFCdCFOP::FTextoItem(const QGroupBox* grupo, const QVariant& valor) const
{
  const QList<QRadioButton*> itens = cfItens(grupo);
  // A null counts as item 0, as it does in PMostraDados. A number outside the items throws, and
  // BtListaCfopClick catches it and ends the listing with the message.
  const int i = valor.isNull() ? 0 : valor.toInt();
  if (i < 0 || i >= itens.size())
    throw EErro(QStringLiteral("Índice de lista fora dos limites (%1)").arg(i));
  return itens[i]->text();
}

void TFCdCFOP::EntradaSaidaClick()
{
  // PMostraDados calls this in every mode; outside Inclusão and Alteração it must not open any
  // field.
  if (Opcao() != u"I" && Opcao() != u"A") return;
  const int item = FItemEscolhido(EntradaSaida);
  const bool entrada = item == 0;
  const bool saida = item == 1;
  auto parafat = TParametrosBO::get(tabela()->conexao())->getParaFat();
  // A missing parameter object counts as "not S", which keeps the cost switch closed even for an
  // entry.
  const bool atualizaPc = parafat && parafat->GetAtualizarpc().trimmed() == u"S";
  chkNaoCalcCustoEnt->setEnabled(entrada && atualizaPc);
  chkNaoGeraDifal->setEnabled(saida);
  edtCFOPEntrada->setEnabled(saida);
  lblCFOPEntrada->setEnabled(saida);
  // The switch that does not belong to the chosen direction is unchecked, not just disabled.
  // Otherwise a record changed from exit to entry would still be saved with NAOGERADIFAL = 1.
  if (entrada) chkNaoGeraDifal->setChecked(false);
  if (saida) chkNaoCalcCustoEnt->setChecked(false);
}

bool TFCdCFOP::eventFilter(QObject* alvo, QEvent* evento)
{
  // Entering the origin with none chosen chooses "Estadual".
  if (evento->type() == QEvent::FocusIn && alvo->parent() == Procedencia && FItemEscolhido(Procedencia) < 0)
    PEscolheItem(Procedencia, 0);
  // The event is passed on even after a choice was made, so the radio button still receives its
  // focus.
  return TFrmCadastro::eventFilter(alvo, evento);
}

// ------------------------------------------------------------------ fields

void TFCdCFOP::PCamposEnabled()
{
  // The base goes first, because the lines below narrow what it enabled. With no direction chosen
  // the item is -1 and the cost switch, the DIFAL switch and the default entry code all stay
  // closed. Unlike EntradaSaidaClick, nothing is unchecked here, so stored values survive.
  TFrmCadastro::PCamposEnabled();
  // The switches and the default entry code follow the direction.
  const int item = FItemEscolhido(EntradaSaida);
  auto parafat = TParametrosBO::get(tabela()->conexao())->getParaFat();
  const bool atualizaPc = parafat && parafat->GetAtualizarpc().trimmed() == u"S";
  chkNaoCalcCustoEnt->setEnabled(item == 0 && atualizaPc);
  chkNaoGeraDifal->setEnabled(item == 1);
  edtCFOPEntrada->setEnabled(item == 1);
  lblCFOPEntrada->setEnabled(item == 1);
}

void TFCdCFOP::PCamposNaoEnabled()
{
  TFrmCadastro::PCamposNaoEnabled();
  // The caption is not registered through adicionaCampo, so it is switched off by hand.
  lblCFOPEntrada->setEnabled(false);
}

void TFCdCFOP::PCamposLimpa()
{
  for (QLineEdit* e : {CodCFOP, Descricao, CodDapi, edtCFOPEntrada}) e->clear();
  for (QCheckBox* c : {CbReceber, chkNaoCalcCustoEnt, chkNaoGeraDifal}) c->setChecked(false);
  // The -1 leaves both groups without a choice, so a blank record does not pass for an entry.
  PEscolheItem(EntradaSaida, -1);
  PEscolheItem(Procedencia, -1);
}

void TFCdCFOP::PMostraDados()
{
  TTabelaCadastro* t = tabela();
  CodCFOP->setText(t->texto(kCfTabela));
  Descricao->setText(t->texto(QStringLiteral("DESCRICAO")));
  CodDapi->setText(t->texto(QStringLiteral("CODDAPI")));
  CbReceber->setChecked(t->texto(QStringLiteral("GERARECEBERCFOP")).trimmed() == u"S");
  const QVariant es = t->valor(QStringLiteral("ENTRADASAIDA"));
  const QVariant pr = t->valor(QStringLiteral("PROCEDENCIA"));
  // A null direction or origin is shown as the first item.
  PEscolheItem(EntradaSaida, es.isNull() ? 0 : es.toInt());
  // Called by hand because choosing the item in code emits no click. It must come before the
  // switches are set: in Inclusão and Alteração it unchecks one of them.
  EntradaSaidaClick();
  PEscolheItem(Procedencia, pr.isNull() ? 0 : pr.toInt());
  // The stored switches win over what the direction did.
  chkNaoCalcCustoEnt->setChecked(t->valor(QStringLiteral("NAOCALCPRECOCUSTOENTRADA")).toInt() == 1);
  chkNaoGeraDifal->setChecked(t->valor(QStringLiteral("NAOGERADIFAL")).toInt() == 1);
  if (m_temCfopEntrada) edtCFOPEntrada->setText(t->texto(kCfCfopPadraoEntrada));
}

QVariantMap TFCdCFOP::FValoresCampos()
{
  QVariantMap v;
  v.insert(kCfTabela, CodCFOP->text());
  v.insert(QStringLiteral("DESCRICAO"), Descricao->text());
  // With the parameter off the box is hidden, and "S" is saved whatever it holds.
  v.insert(QStringLiteral("GERARECEBERCFOP"),
           CbReceber->isChecked() || !m_geraReceber ? QStringLiteral("S") : QStringLiteral("N"));
  // Either value would be -1 with nothing chosen; FValidaTudo refuses that before FGravaCfop gets
  // here.
  v.insert(QStringLiteral("ENTRADASAIDA"), FItemEscolhido(EntradaSaida));
  v.insert(QStringLiteral("PROCEDENCIA"), FItemEscolhido(Procedencia));
  v.insert(QStringLiteral("CODDAPI"), CodDapi->text());
  v.insert(QStringLiteral("NAOCALCPRECOCUSTOENTRADA"), chkNaoCalcCustoEnt->isChecked() ? 1 : 0);
  v.insert(QStringLiteral("NAOGERADIFAL"), chkNaoGeraDifal->isChecked() ? 1 : 0);
  // The column is named only where the database has it; elsewhere the statement would refer to an
  // unknown column.
  if (m_temCfopEntrada) v.insert(kCfCfopPadraoEntrada, edtCFOPEntrada->text());
  return v;
}

// ------------------------------------------------------------------ states

void TFCdCFOP::HabilitaOpcao()
{
  // A selected record keeps the window in "C", so an alteration or deletion can start from what is
  // shown. Without one the option is empty, which FTeclaEsc reads as idle.
  setOpcao(RegistroSelecionado() ? QStringLiteral("C") : QString());
  BtOk()->setEnabled(false);
  BtCancelar()->setEnabled(false);
  POpVisiveis();
  BtOk()->show();
  // Voltar, Anterior and Próximo stay on the window, off until the grid or
  // browsing needs them.
  for (QPushButton* b : {BtVoltar(), BtAnterior(), BtProximo()}) b->show();
  BtVoltar()->setEnabled(false);
  // With a record selected, Anterior and Próximo keep the state they had, so browsing can go on.
  if (!RegistroSelecionado()) {
    BtAnterior()->setEnabled(false);
    BtProximo()->setEnabled(false);
    setStatus(QString());
  }
  // Levels "3" and "2" open the mode buttons, but deletion needs "3". Level "1" is left with
  // consulting and searching. A value outside "0" to "3" changes no button here.
  const QString nivel = FNivelAcessoTela();
  if (nivel == u"3" || nivel == u"2") {
    for (QPushButton* b : {BtInc(), BtAlt(), BtCons(), BtPesq(), BtLista()}) b->setEnabled(true);
    BtExc()->setEnabled(nivel == u"3");
    BtInc()->setFocus();
  } else if (nivel == u"1") {
    for (QPushButton* b : {BtInc(), BtAlt(), BtExc()}) b->setEnabled(false);
    BtCons()->setEnabled(true);
    BtPesq()->setEnabled(true);
    BtCons()->setFocus();
  } else if (nivel == u"0") {
    // No access: every button of the window is off, Sair included.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setEnabled(false);
  }
}

void TFCdCFOP::PDesabOp()
{
  // The search grid covers the window: Ok, Anterior and Próximo go off with
  // the mode buttons.
  TFrmCadastro::PDesabOp();
  BtOk()->setEnabled(false);
  for (QPushButton* b : {BtOk(), BtAnterior(), BtProximo()}) b->hide();
}

// The mode buttons and the pair Ok and Cancelar are kept in opposite states: with false, a running
// operation can be confirmed or cancelled, but no other can be started from these buttons.
void TFCdCFOP::PBotoesModo(bool habilitar)
{
  for (QPushButton* b : {BtInc(), BtAlt(), BtExc(), BtCons(), BtPesq(), BtLista()}) b->setEnabled(habilitar);
  BtOk()->setEnabled(!habilitar);
  BtCancelar()->setEnabled(!habilitar);
}

// Only the code is left open, so the record has to be named first. In Alteração an enabled CodCFOP
// is also the sign by which BtOkCfopClick knows that the code is still awaited.
void TFCdCFOP::PEsperaCodigo()
{
  PCamposLimpa();
  PCamposNaoEnabled();
  PBotoesModo(false);
  CodCFOP->setEnabled(true);
  CodCFOP->setFocus();
}

void TFCdCFOP::PExecutaOpcao()
{
  const QString opcao = Opcao();
  BtAnterior()->setEnabled(false);
  BtProximo()->setEnabled(false);
  if (opcao == u"I") {
    setStatus(QStringLiteral("Inclusão"));
    PCamposLimpa();
    PBotoesModo(false);
    // In Inclusão the code is open along with the other fields; FValidaChave closes it once the
    // code is known to be free.
    CodCFOP->setEnabled(true);
    PCamposEnabled();
    CodCFOP->setFocus();
  } else if (opcao == u"A") {
    setStatus(QStringLiteral("Alteração"));
    if (RegistroSelecionado()) {
      // The selection is used up here. When BtOkCfopClick calls this method again after saving,
      // the other branch runs and asks for the next code.
      setRegistroSelecionado(false);
      PCamposEnabled();
      PBotoesModo(false);
      CodCFOP->setEnabled(false);
      Descricao->setFocus();
    } else {
      PEsperaCodigo();
    }
  } else if (opcao == u"E") {
    setStatus(QStringLiteral("Exclusão"));
    if (RegistroSelecionado()) {
      // Cleared before the method calls itself, so the second pass waits for a code instead of
      // deleting again. That happens whether the deletion was done, refused or declined.
      setRegistroSelecionado(false);
      PExclui(false);
      PExecutaOpcao();
    } else {
      PEsperaCodigo();
    }
  } else if (opcao == u"C") {
    setStatus(QStringLiteral("Consulta"));
    PEsperaCodigo();
  }
}

void TFCdCFOP::Voltacons()
{
  TFrmCadastro::Voltacons();
  BtVoltar()->setEnabled(false);
  HabilitaOpcao();
  // Must follow HabilitaOpcao, which switches both buttons off when no record is selected.
  BtAnterior()->setEnabled(true);
  BtProximo()->setEnabled(true);
  // The training video comes back only when the operation is cancelled.
  if (auto* video = findChild<QWidget*>(QStringLiteral("btnVideoTrei"))) video->hide();
}

void TFCdCFOP::PNavegaCfop(bool proximo)
{
  // The rows are read again first, so browsing follows the table as it stands and stops quietly if
  // it has become empty.
  tabela()->Refresh();
  if (tabela()->IsEmpty()) return;
  // Browsing wraps around: Próximo on the last row goes to the first, and Anterior on the first
  // row goes to the last.
  if (!(proximo ? tabela()->Next() : tabela()->Prior())) proximo ? tabela()->First() : tabela()->Last();
  PCamposNaoEnabled();
  PMostraDados();
}

// Closes only when idle. A consulted record keeps the option at "C", so the first Esc cancels it
// and a later one closes the window.
bool TFCdCFOP::FTeclaEsc()
{
  if (grade()->isVisible()) BtCancelarClick();  // as Voltar
  else if (!Opcao().isEmpty()) BtCancelarClick();
  else close();
  return true;
}

void TFCdCFOP::closeEvent(QCloseEvent* evento)
{
  // The base may refuse the close, so acceptance is read only after it has run; a window that
  // stays open keeps its parameters.
  TFrmCadastro::closeEvent(evento);
  // Every parameter is read afresh by its next user.
  if (evento->isAccepted()) TParametrosBO::DestroyInstancia();
}

// ------------------------------------------------------------------ checks

bool TFCdCFOP::FValidaChave()
{
  // A closed code field means the code was already settled, so Ok can run this check again without
  // looking the record up or moving the focus.
  if (!CodCFOP->isEnabled()) return true;
  // Shows the text as an alert or as information, empties the code when asked, returns the cursor
  // to it and gives back false, so that a refusal is a single return statement.
  const auto recusa = [this](bool alerta, const QString& msg, bool limpa) {
    alerta ? TMessageUtil::FAlerta(msg) : TMessageUtil::FInformacao(msg);
    if (limpa) CodCFOP->clear();
    TMessageUtil::PFoco(CodCFOP);
    return false;
  };
  const QString codigo = CodCFOP->text();
  if (codigo.trimmed().isEmpty()) return recusa(false, kCfCfopVazio, false);
  // Four digits, nothing else.
  if (!FApenasDigitos(codigo) || codigo.size() != 4) return recusa(true, kCfCfopInvalido, true);

  // The table is read again before the lookup, so a code that another user has just added or
  // deleted is judged correctly.
  tabela()->Refresh();
  const bool achou = tabela()->Locate(QVariantList{codigo});
  const QString opcao = Opcao();
  if (opcao == u"I") {
    if (achou) return recusa(false, kCfCfopJaExiste, true);
    PCamposEnabled();
    // Closed so that the code just found free is the one that gets saved.
    CodCFOP->setEnabled(false);
    TMessageUtil::PFoco(Descricao);
    return true;
  }
  if (!achou) return recusa(false, kCfCfopNaoCadastrado, true);
  // Ok goes off until a branch needs it: Alteração turns it on again below, Exclusão does so
  // through PEsperaCodigo, and Consulta leaves it off.
  BtOk()->setEnabled(false);
  // Ok in Alteração or Exclusão keeps what is on screen; a Consulta shows the
  // record it found, whichever way the code was confirmed.
  if (!m_validandoOk || opcao == u"C") PMostraDados();
  if (opcao == u"A") {
    PCamposEnabled();
    CodCFOP->setEnabled(false);
    BtOk()->setEnabled(true);
    TMessageUtil::PFoco(Descricao);
  } else if (opcao == u"E") {
    // PExclui asks for the confirmation itself. Afterwards the mode starts over and waits for
    // another code, even when nothing was deleted.
    PExclui(false);
    PExecutaOpcao();
  } else if (opcao == u"C") {
    PCamposNaoEnabled();
    // With the record marked as selected, Alteração and Exclusão can start on it without the code
    // being typed again.
    setRegistroSelecionado(true);
    for (QPushButton* b : {BtAlt(), BtExc(), BtLista()}) b->setEnabled(true);
    // The access level narrows what the line above opened: "2" loses the deletion, "1" the
    // alteration as well.
    const QString nivel = FNivelAcessoTela();
    if (nivel == u"2") BtExc()->setEnabled(false);
    if (nivel == u"1") {
      BtAlt()->setEnabled(false);
      BtExc()->setEnabled(false);
    }
  }
  return true;
}

bool TFCdCFOP::FValidaDigitoCfop(const QString& cfop, int entradaSaida)
{
  // With direction 1, "5102" passes and "1102" does not. An empty code is refused first because
  // contains() finds an empty text in any string. A direction other than 0 is judged as an exit.
  const QString primeiro = cfop.left(1);
  if (primeiro.isEmpty()) return false;
  return QString(entradaSaida == 0 ? QStringLiteral("123") : QStringLiteral("567")).contains(primeiro);
}

// Both callers skip a blank field, since the default entry code is optional; what arrives here
// must be digits and a known entry code. A refused code is erased after the message.
bool TFCdCFOP::FValidaCfopEntrada()
{
  const QString codigo = edtCFOPEntrada->text();
  QString msg;
  if (!FApenasDigitos(codigo)) msg = kCfCfopInvalido;
  else if (!FLocalizaCfopEntrada(codigo.trimmed())) msg = kCfEntradaNaoCadastrada;
  if (msg.isEmpty()) return true;
  TMessageUtil::FAlerta(msg);
  edtCFOPEntrada->clear();
  if (edtCFOPEntrada->isEnabled()) TMessageUtil::PFoco(edtCFOPEntrada);
  return false;
}

bool TFCdCFOP::FValidaTudo()
{
  // The key comes first and shows its own message. In Inclusão it also opens the fields and closes
  // the code, so the next Ok passes this step at once.
  if (!FValidaChave()) return false;
  const auto recusa = [](const QString& msg, QWidget* campo) {
    TMessageUtil::FAlerta(msg);
    TMessageUtil::PFoco(campo);
    return false;
  };
  if (Descricao->text().trimmed().isEmpty()) return recusa(kCfInformeDescricao, Descricao);
  const int es = FItemEscolhido(EntradaSaida);
  if (es < 0) return recusa(kCfSelecioneEntradaSaida, EntradaSaida);
  if (FItemEscolhido(Procedencia) < 0) return recusa(kCfSelecioneProcedencia, Procedencia);
  if (!FValidaDigitoCfop(CodCFOP->text(), es)) return recusa(es == 0 ? kCfDigitoEntrada : kCfDigitoSaida, CodCFOP);
  // The default entry code is checked only for exits and only where its column exists.
  // FValidaCfopEntrada has already shown the reason, so no text is added.
  if (es == 1 && m_temCfopEntrada && !edtCFOPEntrada->text().trimmed().isEmpty() && !FValidaCfopEntrada()) return false;
  return true;
}

// ------------------------------------------------------------------ Ok and saving

void TFCdCFOP::BtOkCfopClick()
{
  if (grade()->isVisible()) return;
  const QString opcao = Opcao();
  // Alteração waiting for its code: the first Ok only opens the record.
  if (opcao == u"A" && CodCFOP->isEnabled()) {
    FValidaChave();
    return;
  }
  // Tells FValidaChave that Ok is asking, so in Alteração or Exclusão it does not load the stored
  // row over what is on screen. It is lowered before anything is saved.
  m_validandoOk = true;
  // Deleting and consulting end with the key check.
  const bool valido = opcao == u"I" || opcao == u"A" ? FValidaTudo() : FValidaChave();
  m_validandoOk = false;
  // Exclusão and Consulta did their work inside FValidaChave, so only the two modes that store a
  // row go on. A failed save also stops here, with the mode still open.
  if (!valido || (opcao != u"I" && opcao != u"A")) return;
  if (!FGravaCfop(opcao)) return;
  // The same mode starts again: Inclusão with blank fields, Alteração waiting for another code.
  PExecutaOpcao();
}

bool TFCdCFOP::FGravaCfop(const QString& acao)
{
  TConexaoBanco* cn = tabela()->conexao();
  const QString codigo = CodCFOP->text();
  try {
    // The row, its integration record and the audit row share this transaction. The confirmation
    // comes after all three, and an exception from any of them skips it.
    TTransacao transacao(cn);
    const QVariantMap valores = FValoresCampos();
    if (acao == u"I") {
      tabela()->inserir(valores);
    } else {
      // The row the user opened, as the database holds it now.
      if (FLinhaAtual({codigo})->IsEmpty()) throw EErro(kCfCfopRemovido);
      // The call to alterar is given no key, so the table has to stand on the right row first.
      tabela()->Locate(QVariantList{codigo});
      tabela()->alterar(valores);
    }
    // Read back after the write, so the integration record carries the row as the database stored
    // it and not as it was typed.
    std::unique_ptr<TConsulta> linha = FLinhaAtual({codigo});
    if (linha->IsEmpty()) throw EErro(kCfCfopRemovido);
    TConsulta insercao(cn);
    insercao.setSQL(kSqlInsereMvInteg);
    if (IntegracaoAtiva)
      PGravaMvIntegQuery(QStringLiteral("CFOP"), linha->FieldByName(kCfTabela).AsString(), acao, *linha,
                         QStringLiteral("CFOP"), insercao);
    PGravaAuditoria(acao);
    transacao.confirmar();
  } catch (const EErro& e) {
    // Database errors are translated for the user; the register's own refusals already carry a
    // readable text.
    const QString motivo = dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem();
    TMessageUtil::FAlerta(kCfErroInclusao + QStringLiteral("\r") + motivo);
    // The table is read again so that it does not keep showing unconfirmed values. The fields are
    // left alone, so the user can correct them and press Ok again.
    tabela()->Refresh();
    tabela()->Locate(QVariantList{codigo});
    return false;
  }
  tabela()->Refresh();
  tabela()->Locate(QVariantList{codigo});
  return true;
}

void TFCdCFOP::PGravaAuditoria(const QString& acao)
{
  // One row per store while the audit is on; none for a deletion.
  if (acao == u"E") return;
  // A missing parameter object counts as the audit being off.
  auto paracad = TParametrosBO::get(tabela()->conexao())->getParaCad();
  if (!paracad || paracad->GetUsarlog().trimmed() != u"S") return;
  TMovlog m;
  m.SetNometab(QStringLiteral("CFOP"));
  m.SetChave(CodCFOP->text());
  m.SetAcao(TLogBO::FAcao(acao == u"I" ? TLogBO::alInclusao : TLogBO::alAlteracao));
  m.SetUsuario(TSessao::get()->getUsuarioLogado()->GetUsuario());
  m.SetData(QDateTime::currentDateTime());
  m.SetHora(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
  m.SetSistema(TSessao::get()->getCodigoModulo());
  // The note records how the cost switch stood at the moment of saving.
  m.SetObservacao(chkNaoCalcCustoEnt->isChecked() ? kCfObsNaoCalcula : kCfObsCalcula);
  // Written on the register's connection, so it belongs to the transaction FGravaCfop has open.
  TMovlogDao(tabela()->conexao()).inserir(m);
}

// ------------------------------------------------------------------ deletion

bool TFCdCFOP::FUsoEmTabela(const QString& nomeTabela, const QString& cfop)
{
  // A table or column this database does not have is skipped instead of raising an error, and
  // simply counts as not using the code.
  TConexaoBanco* cn = tabela()->conexao();
  // A slot holds four characters: a longer text is in none.
  if (cfop.isEmpty() || cfop.size() > 4 || !TFuncoesBD::FExisteTabela(cn, nomeTabela)) return false;
  QStringList termos;
  int n = 0;
  for (const QString& coluna : {QStringLiteral("NOP"), QStringLiteral("NOP2")}) {
    if (!TFuncoesBD::FExisteCampo(cn, nomeTabela, coluna)) continue;
    // Each column is read as two codes, at characters 1 to 4 and 6 to 9; character 5 is not looked
    // at. Each term takes its own parameter number, so with both columns present the names run
    // from C0 to C3.
    termos << QStringLiteral("SUBSTRING(%1 FROM 1 FOR 4) = :C%2").arg(coluna).arg(n++);
    termos << QStringLiteral("SUBSTRING(%1 FROM 6 FOR 4) = :C%2").arg(coluna).arg(n++);
  }
  // With neither column there is nothing to compare, and the WHERE below would be left empty.
  if (termos.isEmpty()) return false;
  // The table and column names are this window's own; the code is bound.
  TConsulta q(cn);
  // Only existence matters, so one matching row is enough.
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2").arg(nomeTabela, termos.join(QStringLiteral(" OR "))));
  for (int i = 0; i < n; ++i) q.ParamByName(QStringLiteral("C%1").arg(i)).setAsString(cfop);
  q.Open();
  return !q.IsEmpty();
}

bool TFCdCFOP::FCfopEmUsoNFSaida(const QString& cfop) { return FUsoEmTabela(QStringLiteral("NFSAIDC"), cfop); }
bool TFCdCFOP::FCfopEmUsoNFEntrada(const QString& cfop) { return FUsoEmTabela(QStringLiteral("NFENTRC"), cfop); }
bool TFCdCFOP::FCfopEmUsoOperacao(const QString& cfop) { return FUsoEmTabela(QStringLiteral("CDOPERC"), cfop); }

bool TFCdCFOP::FCfopEmUso(const QString& cfop)
{
  // Trimmed before the tests because FUsoEmTabela takes a text longer than four characters as
  // unused. The first table that uses the code ends the search.
  const QString c = cfop.trimmed();
  return FCfopEmUsoNFSaida(c) || FCfopEmUsoNFEntrada(c) || FCfopEmUsoOperacao(c);
}

QString TFCdCFOP::FMotivoEmUso()
{
  return FCfopEmUso(tabela()->texto(kCfTabela)) ? kCfCfopEmUso : QString();
}

// The flag is ignored: the confirmation is asked whatever the caller passes. Use is tested before
// asking, so nobody confirms a deletion that is then refused.
void TFCdCFOP::PExclui(bool)
{
  if (tabela()->IsEmpty() || tabela()->RecNo() < 0) return;
  const QString cfop = tabela()->texto(kCfTabela);
  if (FCfopEmUso(cfop)) {
    TMessageUtil::FAlerta(kCfCfopEmUso);
    return;
  }
  if (!TMessageUtil::FConfirmacao(kCfConfirmaExclusao)) return;
  FExcluiCfop(cfop);
}

bool TFCdCFOP::FExcluiCfop(const QString& cfop)
{
  TConexaoBanco* cn = tabela()->conexao();
  // A refusal found inside the transaction is only noted here. Its message waits until the block
  // has ended, so the transaction is not held open while a dialog waits for the user.
  QString recusa;
  try {
    TTransacao transacao(cn);
    // The row is read before it is deleted, because the integration record needs its values.
    std::unique_ptr<TConsulta> linha = FLinhaAtual({cfop});
    if (linha->IsEmpty()) recusa = kCfCfopRemovido;
    // Put in use meanwhile? Checked again where the deletion happens.
    else if (FCfopEmUso(cfop)) recusa = kCfCfopEmUso;
    if (recusa.isEmpty()) {
      TConsulta insercao(cn);
      insercao.setSQL(kSqlInsereMvInteg);
      if (IntegracaoAtiva)
        PGravaMvIntegQuery(QStringLiteral("CFOP"), cfop, QStringLiteral("E"), *linha, QStringLiteral("CFOP"), insercao);
      // When no row was deleted the confirmation is skipped, so the integration record written
      // just above is not confirmed either.
      if (!tabela()->excluir(QVariantList{cfop})) recusa = kCfCfopRemovido;
      else transacao.confirmar();
    }
  } catch (const EErro& e) {
    const QString motivo = dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem();
    TMessageUtil::FAlerta(kCfErroExclusao + QStringLiteral("\r") + motivo);
    tabela()->Refresh();
    return false;
  }
  tabela()->Refresh();
  if (recusa.isEmpty()) return true;
  TMessageUtil::FAlerta(recusa);
  return false;
}

// ------------------------------------------------------------------ listing

void TFCdCFOP::BtListaCfopClick()
{
  PCamposLimpa();
  PCamposNaoEnabled();
  for (QPushButton* b : {BtInc(), BtAlt(), BtExc(), BtCons(), BtPesq(), BtLista()}) b->setEnabled(false);
  setStatus(QStringLiteral("Lista"));
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(config().nomeJanela);
  tela->ShowModal();
  // The dialog leaves its answer in the global OpcaoImpressao: "C" gives up, "V" turns the preview
  // on, and another value prints without it.
  if (OpcaoImpressao == u"C") {
    BtCancelarClick();
    return;
  }
  try {
    motorLista()->SetPreview(OpcaoImpressao == u"V");
    motorLista()->PageHeader = true;
    PGeraImpressao();
  } catch (const EErro& e) {
    // The list state is left before the error is shown, so the window behind the message is
    // already out of it.
    BtCancelarClick();
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  BtCancelarClick();
}

void TFCdCFOP::PGeraImpressao()
{
  TPrintFast* motor = motorLista();
  // The wider page makes room for the Gera Receber column; the heading and the rows depend on the
  // same flag and must change together.
  const int largura = m_geraReceber ? 85 : 72;
  THeaderData& h = motor->HeaderData;
  h.Title1 = windowTitle().toUpper();
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = FReplica(QStringLiteral("-"), largura) + QStringLiteral(",000");
  h.ColHeader2 = m_geraReceber
                   ? QStringLiteral("CFOP Descrição                                DAP Ent/Saí Procedência    Gera Receber,000")
                   : QStringLiteral("CFOP Descrição                                DAP Ent/Saí Procedência,000");
  motor->PageWidth = largura;
  // A false result ends the listing before any row has been read or printed.
  if (!FConfiguraImpressao(motor, config().nomeJanela)) return;
  // A table object of its own, so walking through the rows does not move the record the window
  // stands on.
  TTabelaCadastro linhas(tabela()->conexao(), kCfTabela, {kCfTabela});
  linhas.Open();
  // RecNo below 0 right after First means an empty table; otherwise the loop ends when Next finds
  // no further row.
  for (linhas.First(); linhas.RecNo() >= 0;) {
    // The fixed widths keep the columns under the heading. The mid() calls drop the shortcut mark,
    // the letter or digit and the hyphen: "&0 - Entrada" from position 4 for 8 characters gives "
    // Entrada", and "&B - Interestadual" for 14 gives " Interestadual".
    QString linha = FAlinhaEsquerda(linhas.texto(kCfTabela), 4) + u' ' +
                    FAlinhaEsquerda(linhas.texto(QStringLiteral("DESCRICAO")), 40) + u' ' +
                    FAlinhaEsquerda(linhas.texto(QStringLiteral("CODDAPI")), 3) + u' ' +
                    FAlinhaEsquerda(FTextoItem(EntradaSaida, linhas.valor(QStringLiteral("ENTRADASAIDA"))).mid(4, 8), 8) +
                    u' ' +
                    FAlinhaEsquerda(FTextoItem(Procedencia, linhas.valor(QStringLiteral("PROCEDENCIA"))).mid(4, 14), 14);
    if (m_geraReceber)
      linha += linhas.texto(QStringLiteral("GERARECEBERCFOP")).trimmed() == u"S" ? QStringLiteral("      S")
                                                                                : QStringLiteral("      N");
    motor->PrintText({}, linha, 0, true);
    if (!linhas.Next()) break;
  }
  // Reached for an empty table too, so the document is ended in that case as well.
  motor->NewPage();
  motor->EndDoc();
}
