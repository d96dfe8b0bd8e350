/*
 * Builds and runs the panel where branch and account pairs of an operation type are entered and
 * listed. The lines belong to the window's contasPorFilial() object: adding and removing go there,
 * and its aoMudar callback has PAtualizaGrade refill the in-memory table behind the grid. The
 * edits lead and the lists follow. A change in edtFilial reloads that branch's accounts and
 * empties edtConta, so code that fills both must set the branch first. m_contasAbertas tells
 * whether an account list is loaded, and m_porFilial, read once at construction, whether the panel
 * is shown at all.
 */
#include "registers/tiposoperacao/UContasFilialTelaTipoOP.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTipoOP.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>

namespace {

// For these kinds PHabilitaContasPorFilial keeps the inputs disabled while the type is edited.
bool cfTipoSemContas(const QString& tipo)
{
  return tipo == u"5" || tipo == u"6" || tipo == u"7" || tipo == u"8";
}

} // namespace

// The controls must exist before anything else runs, and aoMudar is set before the first refill of
// the grid. The window is the parent, so this object is destroyed with it. The inputs start
// disabled until PHabilitaContasPorFilial is called with true.
TContasFilialTelaTipoOP::TContasFilialTelaTipoOP(TCadTipoOP& janela) : QObject(&janela), m_janela(janela)
{
  setObjectName(QStringLiteral("ContasFilialTela"));
  TConexaoBanco* c = m_janela.tabela()->conexao();
  try {
    // Table and column are tested before the read, so a database without them works with the
    // window's single account.
    if (FExisteTabela(c, QStringLiteral("PARACTB")) &&
        FExisteCampo(c, QStringLiteral("PARACTB"), QStringLiteral("CONTASPORFILIAL")))
      m_porFilial =
        FBuscaValorCampo(QStringLiteral("PARACTB"), QStringLiteral("CONTASPORFILIAL"), c).trimmed() == u"S";
  } catch (const EErro&) {
    // A failed read has the same effect as a missing parameter; the window still opens.
    m_porFilial = false;
  }
  montaControles();
  carregaFiliais();
  // The callback keeps a bare pointer to this object, so it must not be called after this object
  // is gone.
  m_janela.contasPorFilial().aoMudar = [this] { PAtualizaGrade(); };
  PAtualizaGrade();
  // After the window's own handler of the kind, which shows its single account.
  connect(m_janela.TpOperacao, &TGrupoItensTipoOp::mudou, this, [this] { PVisibilidadeContasContabeis(); });
  PVisibilidadeContasContabeis();
  PHabilitaContasPorFilial(false);
}

void TContasFilialTelaTipoOP::montaControles()
{
  QWidget* pagina = m_janela.PageControlSped->widget(0);
  grpContasPorFilial = new QGroupBox(QStringLiteral("Contas Contábeis Por Filial "), pagina);
  grpContasPorFilial->setObjectName(QStringLiteral("grpContasPorFilial"));
  auto* g = new QGridLayout(grpContasPorFilial);
  lblFilial = new QLabel(QStringLiteral("Filial"), grpContasPorFilial);
  lblFilial->setObjectName(QStringLiteral("lblFilial"));
  edtFilial = new QLineEdit(grpContasPorFilial);
  edtFilial->setObjectName(QStringLiteral("edtFilial"));
  edtFilial->setMaxLength(2);
  edtFilial->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtFilial));
  cmbFiliais = new TComboLookup(grpContasPorFilial);
  cmbFiliais->setObjectName(QStringLiteral("cmbFiliais"));
  lblConta = new QLabel(QStringLiteral("Conta"), grpContasPorFilial);
  lblConta->setObjectName(QStringLiteral("lblConta"));
  edtConta = new QLineEdit(grpContasPorFilial);
  edtConta->setObjectName(QStringLiteral("edtConta"));
  edtConta->setMaxLength(20);
  cmbContaPorFilial = new TComboLookup(grpContasPorFilial);
  cmbContaPorFilial->setObjectName(QStringLiteral("cmbContaPorFilial"));
  rdgRevendaServico = new TGrupoItensTipoOp(QStringLiteral("rdgRevendaServico"), QStringLiteral("Tipo"),
                                            {QStringLiteral("&Revenda"), QStringLiteral("&Serviço")},
                                            grpContasPorFilial);
  rdgRevendaServico->setItemIndex(0);
  btnAdicionar = new QPushButton(QStringLiteral("&Adicionar"), grpContasPorFilial);
  btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
  // In a dialog, Enter could press an auto-default button; here Enter moves between the fields
  // through FSaiComEnter.
  btnAdicionar->setAutoDefault(false);
  btnAdicionar->setEnabled(false);

  // Only a display copy: PAtualizaGrade empties and refills it, so a row written here alone would
  // be lost at the next change.
  cdsCtaCtbFilial = new TDadosMemoria(this);
  cdsCtaCtbFilial->setObjectName(QStringLiteral("cdsCtaCtbFilial"));
  cdsCtaCtbFilial->adicionaCampo(QStringLiteral("CodEmpresa"), TTipoCampo::ftString, 2);
  cdsCtaCtbFilial->adicionaCampo(QStringLiteral("CtaContabil"), TTipoCampo::ftString, 20);
  cdsCtaCtbFilial->adicionaCampo(QStringLiteral("DescricaoCta"), TTipoCampo::ftString, 60);
  cdsCtaCtbFilial->adicionaCampo(QStringLiteral("Tipo"), TTipoCampo::ftString, 1);
  grdCtaCtbFilial = new TGradeDados(grpContasPorFilial);
  grdCtaCtbFilial->setObjectName(QStringLiteral("grdCtaCtbFilial"));
  grdCtaCtbFilial->setDados(cdsCtaCtbFilial);
  grdCtaCtbFilial->adicionaColuna(QStringLiteral("CodEmpresa"), QStringLiteral("Filial"), 40);
  grdCtaCtbFilial->adicionaColuna(QStringLiteral("CtaContabil"), QStringLiteral("Conta Contábil"), 130);
  grdCtaCtbFilial->adicionaColuna(QStringLiteral("DescricaoCta"), QStringLiteral("Descrição"), 260);
  // This is column 3, which PHabilitaContasPorFilial hides by its number; a column added before it
  // would shift that.
  const int colunaTipo = grdCtaCtbFilial->adicionaColuna(QStringLiteral("Tipo"), QString(), 36);
  TColunaGrade tipo = grdCtaCtbFilial->coluna(colunaTipo);
  tipo.alinhamento = Qt::AlignCenter;
  grdCtaCtbFilial->setColuna(colunaTipo, tipo);
  // The remove column at least as wide as its caption.
  const int colunaLimpar = grdCtaCtbFilial->adicionaColuna(QString(), QStringLiteral("Limpar"), 44);
  TColunaGrade limpar = grdCtaCtbFilial->coluna(colunaLimpar);
  limpar.largura = qMax(limpar.largura, grdCtaCtbFilial->horizontalHeader()->sectionSizeHint(colunaLimpar));
  grdCtaCtbFilial->setColuna(colunaLimpar, limpar);
  grdCtaCtbFilial->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdCtaCtbFilial->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdCtaCtbFilial->setSelectionMode(QAbstractItemView::SingleSelection);
  grdCtaCtbFilial->setTabKeyNavigation(false);
  grdCtaCtbFilial->installEventFilter(this);
  // The "Limpar" column: a remove picture 10 points from the left, 1 from the top.
  grdCtaCtbFilial->setDesenhoCelula([](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    if (i.column() != kColunaLimpar) return false;
    // The cell's background is drawn first, so the selection still shows beneath the picture.
    QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, o.widget);
    const QIcon icone = QApplication::style()->standardIcon(QStyle::SP_DialogDiscardButton);
    // The side stays between 8 and 16 and otherwise leaves two points of the row free: a row 20
    // high gives 16, one of 14 gives 12, one of 6 gives 8.
    const int lado = qMax(8, qMin(16, o.rect.height() - 2));
    icone.paint(p, QRect(o.rect.left() + 10, o.rect.top() + 1, lado, lado));
    return true;
  });

  g->addWidget(lblFilial, 0, 0);
  g->addWidget(edtFilial, 0, 1);
  g->addWidget(cmbFiliais, 0, 2);
  g->addWidget(rdgRevendaServico, 0, 3, 2, 1);
  g->addWidget(lblConta, 1, 0);
  g->addWidget(edtConta, 1, 1);
  g->addWidget(cmbContaPorFilial, 1, 2);
  g->addWidget(btnAdicionar, 1, 4);
  g->addWidget(grdCtaCtbFilial, 2, 0, 1, 5);
  // Without a layout on the page the group is still its child, just not placed. It stays hidden
  // until PVisibilidadeContasContabeis decides.
  if (QLayout* l = pagina->layout()) l->addWidget(grpContasPorFilial);
  grpContasPorFilial->hide();

  for (QWidget* w : std::initializer_list<QWidget*>{edtFilial, edtConta}) {
    auto* e = static_cast<QLineEdit*>(w);
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      // textEdited fires for typing only, so the setText() here does not call this handler again.
      // setText() moves the cursor to the end, hence the saved position.
      if (t != t.toUpper()) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
      }
    });
  }
  // edtFilialChange: the branch list follows, and the branch's accounts are reopened.
  connect(edtFilial, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Runs on every change, so typing "01" loads the accounts of "0" and then those of "01". An
    // empty text clears the choice and leaves the account list closed.
    cmbFiliais->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()));
    abreContas(t.trimmed());
  });
  // cmbFiliaisClick / cmbContaPorFilialClick: the chosen code goes to the edit.
  connect(cmbFiliais, &QComboBox::activated, this, [this] {
    if (cmbFiliais->KeyValue().isValid() && edtFilial->text() != cmbFiliais->KeyValue().toString())
      edtFilial->setText(cmbFiliais->KeyValue().toString());
  });
  // activated comes from a user's choice only, so the setKeyValue() calls in the edits' handlers
  // do not come back through these two.
  connect(cmbContaPorFilial, &QComboBox::activated, this, [this] {
    if (cmbContaPorFilial->KeyValue().isValid()) edtConta->setText(cmbContaPorFilial->KeyValue().toString());
  });
  // edtContaChange: the account list follows; "&Adicionar" only with an account.
  connect(edtConta, &QLineEdit::textChanged, this, [this](const QString& t) {
    // The list follows only while it is loaded; fechaContas relies on this when it empties the
    // edit.
    if (m_contasAbertas) cmbContaPorFilial->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()));
    // lblConta stands for the state of the inputs as a whole, so text set while they are disabled
    // does not enable the button.
    btnAdicionar->setEnabled(!t.trimmed().isEmpty() && lblConta->isEnabled());
  });
  connect(btnAdicionar, &QPushButton::clicked, this, &TContasFilialTelaTipoOP::btnAdicionarClick);
  connect(grdCtaCtbFilial, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    if (i.column() != kColunaLimpar) return;
    // The clicked row must become the current one first, because PRemoveContaPorFilial works on
    // the current record.
    grdCtaCtbFilial->setRegistroAtual(i.row());
    PRemoveContaPorFilial();
  });
  connect(grdCtaCtbFilial, &QAbstractItemView::doubleClicked, this, [this] { grdCtaCtbFilialDblClick(); });
  connect(grdCtaCtbFilial->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int coluna) { POrdenaColunaGrid(grdCtaCtbFilial, coluna); });
}

void TContasFilialTelaTipoOP::carregaFiliais()
{
  // Emptied first, so a reload does not double the entries; PHabilitaContasPorFilial calls this
  // again after a clearing.
  cmbFiliais->clear();
  try {
    TConsulta q(m_janela.tabela()->conexao());
    q.setSQL(QStringLiteral("Select Filiais.Codempresa, Filiais.Nomeempresa From Filiais Where Filiais.Filialativa "
                            "= :ATIVA Order By 2"));
    q.ParamByName(QStringLiteral("ATIVA")).setAsString(QStringLiteral("S"));
    q.Open();
    // The name is the visible text and the trimmed code the key, which findData() and KeyValue()
    // work with. Sorting by the second column orders the list by name.
    for (; !q.Eof(); q.Next())
      cmbFiliais->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  } catch (const EErro&) {
    // Without the branches the list stays empty.
  }
  // Loading leaves no branch chosen.
  cmbFiliais->setKeyValue(QVariant());
}

void TContasFilialTelaTipoOP::abreContas(const QString& filial)
{
  // The previous branch's accounts go first, even when the new code is empty or the query fails.
  fechaContas();
  if (filial.isEmpty()) return;
  try {
    TConsulta q(m_janela.tabela()->conexao());
    q.setSQL(QStringLiteral("Select Contact.Contaanal, Contact.Descricao, Contact.Codempresa From Contact  Where "
                            "Contact.Codempresa = :Codemp Order By 3    "));
    // The code is used as typed: "1" is searched as "1", and FValidaFilialConta later pads it to
    // "01", which loads the list again.
    q.ParamByName(QStringLiteral("Codemp")).setAsString(filial);
    q.Open();
    for (; !q.Eof(); q.Next())
      cmbContaPorFilial->adicionaItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  } catch (const EErro& e) {
    // A list read halfway is emptied, and m_contasAbertas stays false, so FValidaContaFilial
    // refuses any account.
    TMessageUtil::FErro(e.mensagem());
    cmbContaPorFilial->clear();
    return;
  }
  cmbContaPorFilial->setKeyValue(QVariant());
  // Set only after a complete load.
  m_contasAbertas = true;
}

// cdsContasAfterClose: closing the account list empties the account.
void TContasFilialTelaTipoOP::fechaContas()
{
  // The flag is lowered before the edit is emptied, so the edit's change handler does not touch
  // the list being closed.
  cmbContaPorFilial->clear();
  m_contasAbertas = false;
  edtConta->clear();
}

void TContasFilialTelaTipoOP::PVisibilidadeContasContabeis()
{
  // Both of the window's own controls are hidden on every call, as a change of kind may have shown
  // one again. Without accounts by branch only the panel is hidden, and the window's choice
  // stands.
  if (m_porFilial) {
    grpContasPorFilial->show();
    m_janela.ContaContabil->hide();
    m_janela.ContasContabeisRevServ->hide();
  } else {
    grpContasPorFilial->hide();
  }
}

// Kind "4" alone separates resale from service; for the others the choice and its grid column are
// hidden.
bool TContasFilialTelaTipoOP::FTipoServicoVisivel() const { return m_janela.FTipoOperacao() == u"4"; }

void TContasFilialTelaTipoOP::PLimpaEntradas()
{
  // Emptying a filled branch already closes the account list and empties the account. The
  // remaining lines matter when the branch was empty, since no change signal comes then.
  edtFilial->clear();
  edtConta->clear();
  cmbFiliais->setKeyValue(QVariant());
  cmbContaPorFilial->setKeyValue(QVariant());
}

// Also drops the branch list and closes the stored lines. PHabilitaContasPorFilial loads the
// branches again when it finds the list empty in editing.
void TContasFilialTelaTipoOP::PLimpaContasPorFilial()
{
  PLimpaEntradas();
  cmbFiliais->clear();
  fechaContas();
  m_janela.contasPorFilial().fecha();
}

// Each call first empties the inputs, except for the kinds without accounts, so a half-entered
// pair is lost. The current option then decides what opens.
void TContasFilialTelaTipoOP::PHabilitaContasPorFilial(bool habilita)
{
  const QString tipo = m_janela.FTipoOperacao();
  const bool semContas = cfTipoSemContas(tipo);
  if (!semContas) PLimpaEntradas();
  const bool servico = FTipoServicoVisivel();
  rdgRevendaServico->setVisible(servico);
  grdCtaCtbFilial->setColumnHidden(3, !servico);
  const QList<QWidget*> entradas = {lblFilial, edtFilial, cmbFiliais, lblConta, edtConta, cmbContaPorFilial,
                                    btnAdicionar, grdCtaCtbFilial, rdgRevendaServico};
  // Outside an operation the mode is empty; a call with true then matches no case below and leaves
  // the enabled states alone.
  const QString modo = m_janela.EmOperacao() ? m_janela.Opcao() : QString();
  if (!habilita) {
    for (QWidget* w : entradas) w->setEnabled(false);
    return;
  }
  if (modo == u"C" || modo == u"P") {
    // Options "C" and "P" leave only the grid usable, so the lines can be looked through but not
    // entered.
    for (QWidget* w : entradas) w->setEnabled(w == grdCtaCtbFilial);
    return;
  }
  if (modo == u"I" || modo == u"A") {
    // The branch list closed by a clearing opens again for editing.
    if (cmbFiliais->count() == 0) carregaFiliais();
    const bool estado = !semContas;
    lblFilial->setEnabled(estado);
    for (QWidget* w : std::initializer_list<QWidget*>{edtFilial, cmbFiliais, lblConta, edtConta, cmbContaPorFilial,
                                                       grdCtaCtbFilial})
      w->setEnabled(estado);
    // The same rule as in the account's change handler: no account, no "&Adicionar".
    btnAdicionar->setEnabled(estado && !edtConta->text().trimmed().isEmpty());
    rdgRevendaServico->setEnabled(estado && servico);
  }
}

// An empty branch passes, so leaving the field blank brings no warning; btnAdicionarClick refuses
// it itself.
bool TContasFilialTelaTipoOP::FValidaFilialConta()
{
  const QString filial = edtFilial->text().trimmed();
  if (filial.isEmpty()) return true;
  // The keys have two digits, so "1" is looked up as "01". Only active branches are loaded, so the
  // code of an inactive one is not found.
  const QString codigo = FZeroEsquerda(filial, 2);
  if (cmbFiliais->findData(codigo) < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Filial não encontrada."));
    edtFilial->clear();
    TMessageUtil::PFoco(edtFilial);
    return false;
  }
  if (edtFilial->text() != codigo) {
    // The padded code reopens the branch's accounts; the account typed stays.
    const QString conta = edtConta->text();
    edtFilial->setText(codigo);
    edtConta->setText(conta);
  }
  cmbFiliais->setKeyValue(codigo);
  return true;
}

bool TContasFilialTelaTipoOP::FValidaContaFilial()
{
  const QString conta = edtConta->text().trimmed();
  if (conta.isEmpty()) return true;
  // With no list loaded the account cannot be checked, so it is refused without a message.
  if (!m_contasAbertas) return false;
  if (cmbContaPorFilial->findData(conta) < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Conta não cadastrada para essa empresa."));
    edtConta->clear();
    TMessageUtil::PFoco(edtConta);
    return false;
  }
  // Puts the list on the account, whose visible text PAdicionaContaPorFilial then takes as the
  // description.
  cmbContaPorFilial->setKeyValue(conta);
  return true;
}

void TContasFilialTelaTipoOP::btnAdicionarClick()
{
  // The branch goes first, since padding its code reloads the list in which the account is looked
  // up. Both checks let empty text pass, hence the test below.
  if (!FValidaFilialConta() || !FValidaContaFilial()) return;
  if (edtFilial->text().trimmed().isEmpty() || edtConta->text().trimmed().isEmpty()) return;
  PAdicionaContaPorFilial();
}

void TContasFilialTelaTipoOP::PAdicionaContaPorFilial()
{
  // Item 0 is stored as "R", the other as "S".
  const QString tipo = rdgRevendaServico->ItemIndex() == 0 ? QStringLiteral("R") : QStringLiteral("S");
  m_janela.contasPorFilial().PAdicionaContaPorFilial(tipo, edtFilial->text().trimmed(), edtConta->text().trimmed(),
                                                      cmbContaPorFilial->currentText());
  // Only after the line has been handed over, since this empties the values it was built from.
  PLimpaEntradas();
  rdgRevendaServico->setItemIndex(0);
  TMessageUtil::PFoco(edtFilial);
}

void TContasFilialTelaTipoOP::PRemoveContaPorFilial()
{
  if (cdsCtaCtbFilial->IsEmpty()) return;
  // With no current record, -1 becomes row 0.
  const int linha = qMax(0, grdCtaCtbFilial->registroAtual());
  // Copied out before the removal, which leads to a refill of this table. The grid may be sorted
  // differently from linhas(), so the line is found by branch and type, not by row number.
  const QString filial = cdsCtaCtbFilial->valor(linha, QStringLiteral("CodEmpresa")).toString();
  const QString tipo = cdsCtaCtbFilial->valor(linha, QStringLiteral("Tipo")).toString();
  TContasFilialTipoOP& contas = m_janela.contasPorFilial();
  for (int i = 0; i < contas.linhas().size(); ++i)
    if (contas.linhas()[i].CodEmpresa == filial && contas.linhas()[i].Tipo == tipo) {
      contas.PRemoveContaPorFilial(i);
      // The removal alters the list being walked, so the loop must end here.
      break;
    }
  PLimpaEntradas();
  rdgRevendaServico->setItemIndex(0);
}

void TContasFilialTelaTipoOP::grdCtaCtbFilialDblClick()
{
  if (cdsCtaCtbFilial->IsEmpty()) return;
  const int linha = qMax(0, grdCtaCtbFilial->registroAtual());
  // The branch must be set before the account: its change handler reloads the list and empties
  // edtConta, so in the opposite order the account would be lost.
  edtFilial->setText(cdsCtaCtbFilial->valor(linha, QStringLiteral("CodEmpresa")).toString());
  edtConta->setText(cdsCtaCtbFilial->valor(linha, QStringLiteral("CtaContabil")).toString());
  // Any type other than "S" selects the first item.
  rdgRevendaServico->setItemIndex(cdsCtaCtbFilial->valor(linha, QStringLiteral("Tipo")).toString() == u"S" ? 1 : 0);
}

void TContasFilialTelaTipoOP::PAtualizaGrade()
{
  // The user's sorting is read before the table is emptied and applied again after the refill, so
  // adding or removing a line keeps it. With no order yet, the lines go by branch.
  const QString ordem = cdsCtaCtbFilial->campoOrdem();
  const bool descendente = cdsCtaCtbFilial->ordemDescendente();
  cdsCtaCtbFilial->limpa();
  for (const TContaPorFilialTipoOp& l : m_janela.contasPorFilial().linhas())
    cdsCtaCtbFilial->adiciona({{QStringLiteral("CodEmpresa"), l.CodEmpresa},
                               {QStringLiteral("CtaContabil"), l.CtaContabil},
                               {QStringLiteral("DescricaoCta"), l.DescricaoCta},
                               {QStringLiteral("Tipo"), l.Tipo}});
  cdsCtaCtbFilial->ordena(ordem.isEmpty() ? QStringLiteral("CodEmpresa") : ordem, descendente);
}

// True means Enter was dealt with here, even when a check refused the text; false means the focus
// is on none of these three fields.
bool TContasFilialTelaTipoOP::FSaiComEnter(QWidget* foco)
{
  if (foco == edtFilial) {
    // Enter on an empty branch opens the list instead of warning. The result of the check is
    // ignored, because it shows its own message and sets the focus.
    if (edtFilial->text().trimmed().isEmpty()) cmbFiliais->showPopup();
    else FValidaFilialConta();
    return true;
  }
  if (foco == cmbFiliais) {
    // Only where the type choice is offered does the cursor stop on it, starting from the first
    // item; otherwise it goes straight to the account.
    if (rdgRevendaServico->isVisibleTo(&m_janela) && rdgRevendaServico->isEnabled()) {
      rdgRevendaServico->setItemIndex(0);
      TMessageUtil::PFoco(rdgRevendaServico->botao(0));
    } else {
      TMessageUtil::PFoco(edtConta);
    }
    return true;
  }
  if (foco == edtConta) {
    if (edtConta->text().trimmed().isEmpty()) {
      // Without a loaded list there is nothing to open, yet Enter still counts as used.
      if (m_contasAbertas) cmbContaPorFilial->showPopup();
    } else {
      FValidaContaFilial();
    }
    return true;
  }
  return false;
}

// grdCtaCtbFilialKeyDown: Ctrl+Delete does not delete rows ("Limpar" does).
bool TContasFilialTelaTipoOP::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == grdCtaCtbFilial && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    // Returning true swallows the key before the grid sees it; every other key goes on as usual.
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
  }
  return QObject::eventFilter(alvo, evento);
}
