#include "optics/receitas/UFormReceitas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "optics/impressao/UFormConfigImpressaoReceita.h"
#include "optics/medicos/UFormMedicos.h"
#include "optics/medicos/UFormPesquisaMedicos.h"
#include "parties/clientes/UFCadClie.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "registers/master/UFrmCadastro.h"
#include "ui_UFormReceitas.h"
#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const QString kFormatoDataRec = QStringLiteral("dd/MM/yyyy");

// An invalid date stands for "not informed" and becomes an empty text, the reverse of dataRec.
QString textoDataRec(const QDate& d) { return d.isValid() ? d.toString(kFormatoDataRec) : QString(); }

// Gives an invalid QDate for a blank field and for text that is no real date, such as 31/02/2024,
// so callers test isValid before calculating with it.
QDate dataRec(const QString& texto)
{
  if (TValidaReceita::FDataEmBranco(texto)) return {};
  return QDate::fromString(texto.trimmed(), kFormatoDataRec);
}

// A copy of the list with copies of its prescriptions: what the window edits
// never reaches the caller's objects before "&Ok".
TColReceitas copiaProfundaRec(const TColReceitas& origem)
{
  // The list holds shared pointers, so each TReceita is duplicated here; adding the same pointers
  // again would let edits reach the source list.
  TColReceitas r;
  for (int k = 0; k < origem.Count(); ++k) r.FAdiciona(std::make_shared<TReceita>(*origem.FReceita(k)));
  return r;
}

// Selected rows sky blue; cancelled prescriptions in red.
class TDelegadoGradeRec : public QStyledItemDelegate {
public:
  // Keeps a reference to the window's own row list, so changes to the rows show at the next
  // repaint without a new delegate.
  TDelegadoGradeRec(const QList<TLinhaGradeReceita>& linhas, QObject* pai) : QStyledItemDelegate(pai), m_linhas(linhas) {}

protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
  {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // The bound matters while list and table differ in length. BtExcOftClick shortens m_linhas
    // before it removes the table row, so for a moment the table may have three rows and the list
    // two.
    const bool cancelada = indice.row() < m_linhas.size() && m_linhas.at(indice.row()).Cancelada;
    const QColor fonte = cancelada ? QColor(Qt::red) : QColor(Qt::black);
    opcao->palette.setColor(QPalette::Text, fonte);
    // The highlighted text gets the same colour, otherwise a cancelled prescription would lose its
    // red as soon as its row is selected.
    opcao->palette.setColor(QPalette::HighlightedText, fonte);
    opcao->palette.setColor(QPalette::Highlight, QColor(0x87, 0xCE, 0xEB));
  }

private:
  const QList<TLinhaGradeReceita>& m_linhas;
};

// These values are the table's column numbers, so they must keep the order of the header labels
// and agree with the column count set in the constructor.
enum ColunaGradeRec { ColMarcar, ColDataReceita, ColMedico, ColCliente };

} // namespace

TFormReceitas::TFormReceitas(QWidget* pai) : QDialog(pai), ui(std::make_unique<Ui::TFormReceitas>())
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FormReceitas"));
  QTableWidget* g = ui->GridReceitas;
  g->setColumnCount(4);
  g->setHorizontalHeaderLabels({QStringLiteral("Marcar"), QStringLiteral("Data Receita"), QStringLiteral("Médico"),
                                QStringLiteral("Cliente (Paciente)")});
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setSectionResizeMode(ColMedico, QHeaderView::Stretch);
  g->horizontalHeader()->setSectionResizeMode(ColCliente, QHeaderView::Stretch);
  g->setColumnWidth(ColMarcar, 60);
  g->setColumnWidth(ColDataReceita, 100);
  g->setItemDelegate(new TDelegadoGradeRec(m_linhas, g));
  connect(g, &QTableWidget::cellDoubleClicked, this, [this] { GridReceitasDblClick(); });
  // Clicking the row that is already current raises no currentCellChanged, so the click has a
  // handler of its own. An open inclusion or alteration is abandoned first, because PMostraReceita
  // shows nothing while one is open.
  connect(g, &QTableWidget::cellClicked, this, [this] {
    if (!m_operacao.isEmpty() && m_operacao != u"L") BtCancelaOftalClick();
    PMostraReceita();
  });
  // Covers moves made with the keyboard and in code. During an edit the header still follows the
  // row, but PMostraReceita returns early and leaves the typed fields alone.
  connect(g, &QTableWidget::currentCellChanged, this, [this](int linha) {
    (void)linha;
    PAtualizaCabecalho();
    PMostraReceita();
  });
  // The clicked signal comes from the user only, so the setChecked calls elsewhere in this window
  // do not mark or unmark rows.
  connect(ui->CheckMarcarTodos, &QCheckBox::clicked, this, &TFormReceitas::CheckMarcarTodosClick);

  // BtAlt and BtInc share one slot, which tells them apart by its sender.
  const QList<std::pair<QPushButton*, void (TFormReceitas::*)()>> botoes = {
    {ui->btImprimirOft, &TFormReceitas::btImprimirOftClick}, {ui->BtConfigImp, &TFormReceitas::BtConfigImpClick},
    {ui->BtConfig, &TFormReceitas::BtConfigClick},         {ui->btOkConfig, &TFormReceitas::btOkConfigClick},
    {ui->BtSair, &TFormReceitas::BtSairClick},             {ui->BtAlt, &TFormReceitas::BtAltClick},
    {ui->BtInc, &TFormReceitas::BtAltClick},               {ui->BtIncOft, &TFormReceitas::BtIncOftClick},
    {ui->BtAltOft, &TFormReceitas::BtAltOftClick},         {ui->BtExcOft, &TFormReceitas::BtExcOftClick},
    {ui->btGravarOft, &TFormReceitas::btGravarOftClick},   {ui->BtCancelaOftal, &TFormReceitas::BtCancelaOftalClick},
    {ui->BtExc, &TFormReceitas::BtExcClick},               {ui->btOk, &TFormReceitas::btOkClick},
    {ui->btCancelar, &TFormReceitas::btCancelarClick}};
  for (const auto& [botao, acao] : botoes) {
    connect(botao, &QPushButton::clicked, this, acao);
    // Without this, Enter in a field could press a button of the dialog; here Enter is meant to
    // check the field and move on.
    botao->setAutoDefault(false);
  }
  // The recording buttons start disabled. PHabilitaBotoesReceita switches relative to the state of
  // BtIncOft, so this starting point matters.
  for (QPushButton* b : {ui->BtIncOft, ui->BtAltOft, ui->BtExcOft, ui->btGravarOft, ui->btImprimirOft, ui->BtCancelaOftal})
    b->setEnabled(false);
  for (QLineEdit* e : {ui->NroVenda, ui->CodVendedor, ui->MostraVendedor, ui->DataPrevistaEntrega, ui->DataEntrega})
    e->setEnabled(false);
  // "Cadastro de cliente" and "Cadastro de médico": the registers, modally.
  // (the program's single instances, application-modal over this window).
  const auto mostraCadastro = [](QWidget* cadastro) {
    cadastro->setWindowModality(Qt::ApplicationModal);
    cadastro->show();
    cadastro->raise();
  };
  connect(ui->BtCadCliente, &QPushButton::clicked, this, [mostraCadastro] { mostraCadastro(FJanelaUnica<TFCadClie>()); });
  connect(ui->BtCadMedico, &QPushButton::clicked, this,
          [mostraCadastro] { mostraCadastro(FJanelaUnica<TFormMedicos>()); });
  // The fields checked on leaving.
  for (QWidget* w : findChildren<QWidget*>()) {
    // The filter goes on every line edit, combo box and check box found at this moment. A field
    // created later would need its own installEventFilter to get the Enter, Up and upper-case
    // handling.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w))
      w->installEventFilter(this);
  }
  for (int l = 0; l < 4; ++l) {
    FLista(l)->setInsertPolicy(QComboBox::NoInsert);
    FLista(l)->installEventFilter(this);
    // Keys of the dropped-down list reach its view, ahead of the list's own handling.
    FLista(l)->view()->installEventFilter(this);
  }
  ui->btGravarOft->installEventFilter(this);
  // Keys released in the grid select its row; the popups of the product lists
  // are watched as they open.
  ui->GridReceitas->installEventFilter(this);
  // The popup is a window of its own, and its Show event is the one eventFilter uses to offer a
  // first product.
  for (int l = 0; l < 4; ++l) FLista(l)->view()->window()->installEventFilter(this);
  // A code changed by the user no longer names the shown customer or doctor.
  connect(ui->CodCliente, &QLineEdit::textEdited, ui->MostraCliente, &QLineEdit::clear);
  // The signal textEdited reports typing only. The setText calls in PMostraReceita and
  // PAplicaCampos do not raise it, so a name filled in together with its code survives.
  connect(ui->CodMedico, &QLineEdit::textEdited, ui->MostraMedico, &QLineEdit::clear);
  // A status picked from the open list is checked at once.
  connect(ui->MostraStatusReceita, &QComboBox::activated, this, [this] {
    // Outside an inclusion or alteration there is nothing to check. Within one, the result goes to
    // FValidaCampo, which shows the message and returns the focus.
    if (m_operacao != u"I" && m_operacao != u"A") return;
    TCamposReceita c = FCampos();
    FValidaCampo(TValidaReceita(m_conexao, FMovimento()).FStatusHabilitado(c));
  });
  connect(ui->PageControl, &QTabWidget::currentChanged, this, [this] { PFocaAba(); });
  ui->MostraCliente->setEnabled(false);
  ui->MostraMedico->setEnabled(false);
  ui->NumReceita->setEnabled(false);
  ui->BtConfig->setEnabled(FUsuarioMestre());
  ui->NroVenda->setMaxLength(8);
}

TFormReceitas::~TFormReceitas() = default;

// ---------------------------------------------------------------- helpers

bool TFormReceitas::FUsuarioMestre()
{
  // The comparison ignores case and outer blanks, so " admin " counts as ADMIN. Both the
  // configuration button and the write of the parameter depend on this answer.
  const QString u = UsuarioAtual.trimmed().toUpper();
  return u == u"ADMIN" || u == u"MESTRE";
}

// Without a logged branch the code is empty, and that empty code is then stored in the
// prescriptions recorded by PGravaReceitaLista.
QString TFormReceitas::FFilial() const
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
}

// The program's movement date is the "today" of the checks here; the computer's date steps in only
// when DataMovAtual does not hold a valid dd/MM/yyyy text.
QDate TFormReceitas::FMovimento() const
{
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), kFormatoDataRec);
  return d.isValid() ? d : QDate::currentDate();
}

int TFormReceitas::linhaAtual() const { return ui->GridReceitas->currentRow(); }

// Finds the list by object name, for instance LOD_Produto. The names in the form and the prefixes
// of TValidaReceita must stay in step, since most callers use the pointer without testing it.
QComboBox* TFormReceitas::FLista(int lente) const
{
  return findChild<QComboBox*>(TValidaReceita::FPrefixo(lente) + QStringLiteral("_Produto"));
}

// Can return null: the addition has no field on some rows, so the loops over the rows test the
// pointer for that degree before using it.
QLineEdit* TFormReceitas::FGrau(int lente, TValidaReceita::TGrau grau) const
{
  return findChild<QLineEdit*>(TValidaReceita::FNomeCampoGrau(lente, grau));
}

// The doctor's and the customer's names: fixed lookups with bound codes.
QString TFormReceitas::FNomeMedico(const QString& codigo) const
{
  // A code without a row gives an empty name rather than an error, so the grid still shows the
  // prescription.
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("select Nome from Medico Where Medico.Codigo = :CODIGO"));
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QString TFormReceitas::FNomeCliente(const QString& codigo) const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("select Nome from Cliente Where Cliente.CodCliente = :CODIGO"));
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// Must run before the rest of an opening, as the lookups and checks use m_conexao. The status list
// is rebuilt with a blank entry at index 0; a status that findData does not know gives -1, and the
// callers turn that into this blank entry.
void TFormReceitas::PAbreConexao(TConexaoBanco* conexao)
{
  m_conexao = conexao;
  ui->MostraStatusReceita->clear();
  ui->MostraStatusReceita->addItem(QString(), QString());
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("select Codigo, Descricao,Desabilitado From StatusReceita order by Codigo"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    ui->MostraStatusReceita->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  ui->CheckCalculaAdicional->setChecked(FParametroAtivo());
}

// ---------------------------------------------------------------- opening

void TFormReceitas::PConsultaReceitasCliente(const QString& codCliente)
{
  PConsultaReceitasCliente(TConexoesPrograma::get()->CnOrvalis(), codCliente);
}

// A view only: m_comPedido stays false, which makes BtAltClick return at once, and the alter,
// exclude and confirm buttons are disabled. The result is true however the window is closed.
bool TFormReceitas::PConsultaReceitasCliente(TConexaoBanco* conexao, const QString& codCliente)
{
  PAbreConexao(conexao);
  // Free-text combos: the stored texts are shown without list items.
  for (int l = 0; l < 4; ++l) {
    FLista(l)->clear();
    FLista(l)->setEditable(true);
  }
  m_contexto = TContextoReceitasPedido();
  // Loads straight into the window's own context, so there is no caller's list to protect and no
  // copy is needed.
  TColReceitas::PCarregaPorCampos(conexao, m_contexto.ListaReceitas, QVariantList{codCliente}, QStringLiteral("CodCliente"));
  m_contexto.TipoPedidoVenda = QStringLiteral("55");
  m_contexto.CodClienteVenda = codCliente;
  m_contexto.TipoAcesso = QStringLiteral("C");
  m_comPedido = false;
  PCarregaGrade(m_contexto.ListaReceitas);
  ui->BtInc->hide();
  for (QPushButton* b : {ui->BtAlt, ui->BtExc, ui->btOk, ui->btCancelar}) b->setEnabled(false);
  ui->BtSair->setEnabled(true);
  // The count comes from m_linhas, so this must follow PCarregaGrade.
  ui->btImprimirOft->setEnabled(!m_linhas.isEmpty());
  TExecutorModal::FExecuta(this);
  return true;
}

// Takes the order's context, edits a private version and writes three members back when the dialog
// is accepted. When it is left in another way the function returns false and contexto is
// unchanged.
bool TFormReceitas::PEditaReceitasPedido(TConexaoBanco* conexao, TContextoReceitasPedido& contexto)
{
  PAbreConexao(conexao);
  m_contexto = contexto;
  // The window works on copies: the caller's prescriptions change only on "&Ok".
  m_contexto.ListaReceitas = copiaProfundaRec(contexto.ListaReceitasOriginal);
  m_contexto.ListaReceitasExcluidas = TColReceitas();
  // Keeps the product rows as they were on entry; btCancelarClick puts them back together with the
  // prescriptions.
  m_produtosOriginais = contexto.kbmProd;
  m_comPedido = true;
  for (int l = 0; l < 4; ++l) {
    // Drop-down lists: only the order's lens products can be chosen.
    FLista(l)->setEditable(false);
    FLista(l)->clear();
    // The blank first entry lets a lens have no product, and index 0 is what PLimpaCampos and the
    // Delete key select to empty the list.
    FLista(l)->addItem(QString());
    QStringList itens = contexto.Produtos;
    itens.sort();
    FLista(l)->addItems(itens);
  }
  ui->NroVenda->setText(contexto.CodPedidoVenda);
  PCarregaGrade(m_contexto.ListaReceitas);
  const bool temReceitas = m_contexto.ListaReceitas.Count() > 0;
  // One of the two buttons is shown: inclusion for an order without prescriptions, alteration for
  // one that already has some.
  ui->BtInc->setVisible(!temReceitas);
  ui->BtAlt->setVisible(temReceitas);
  ui->BtInc->setEnabled(true);
  ui->BtAlt->setEnabled(true);
  ui->BtExc->setEnabled(temReceitas && m_contexto.TipoAcesso != u"C" && m_contexto.BloqueiaExclusao != u"1");
  ui->btOk->setEnabled(false);
  ui->btCancelar->setEnabled(false);
  ui->BtSair->setEnabled(true);
  ui->btImprimirOft->setEnabled(temReceitas);
  // The call blocks until the window closes. Only afterwards are the lists, including the excluded
  // prescriptions and the product units, copied to the caller; they belong together, so none of
  // them should be copied alone.
  if (TExecutorModal::FExecuta(this) != QDialog::Accepted) return false;
  contexto.ListaReceitas = m_contexto.ListaReceitas;
  contexto.ListaReceitasExcluidas = m_contexto.ListaReceitasExcluidas;
  contexto.kbmProd = m_contexto.kbmProd;
  return true;
}

// Both tabs open locked. Fields become editable through BtIncOft or BtAltOft, which are reached
// after BtInc or BtAlt.
void TFormReceitas::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  PHabilitaCampos(ui->TabSheetConsulta, false);
  PHabilitaCampos(ui->TabSheetGraus, false);
  ui->PageControl->setCurrentWidget(ui->TabSheetConsulta);
  TMessageUtil::PFoco(ui->BtAlt->isVisible() && ui->BtAlt->isEnabled() ? ui->BtAlt : ui->BtInc);
}

// ---------------------------------------------------------------- the grid

void TFormReceitas::PCarregaGrade(const TColReceitas& lista)
{
  // Rebuilds the rows from the prescriptions, one per item in the same order. The position in
  // m_linhas is also the table row number, and the rest of the window relies on that when it
  // indexes by linhaAtual.
  m_linhas.clear();
  for (int k = 0; k < lista.Count(); ++k) {
    const TReceita* r = lista.FReceita(k);
    TLinhaGradeReceita l;
    l.CodReceita = r->Codigo;
    l.DataReceita = r->DataReceita;
    l.Medico = FNomeMedico(r->CodMedico);
    l.Cliente = FNomeCliente(r->CodCliente);
    l.DataProgLaboratorio = r->DataProgLaboratorio;
    l.CodStatusReceita = r->CodStatusReceita;
    l.NroVenda = r->CodPedido;
    l.CodVendedor = r->CodVendedor;
    l.NomeVendedor = r->NomeVendedor;
    l.DataPrevistaEntrega = r->DataPrevistaEntrega;
    l.DataEntrega = r->DataEntregaReceita;
    l.CodEmpresa = r->CodEmpresa;
    l.Cancelada = r->Cancelada;
    m_linhas.append(l);
  }
  QTableWidget* g = ui->GridReceitas;
  // With the signals blocked, filling the table does not trigger the handler of currentCellChanged
  // for half-built rows. That handler's two calls are therefore made by hand at the end.
  const QSignalBlocker bloqueio(g);
  g->setRowCount(int(m_linhas.size()));
  for (int i = 0; i < m_linhas.size(); ++i) PMostraLinhaGrade(i);
  if (!m_linhas.isEmpty()) g->setCurrentCell(0, 0);
  PAtualizaCabecalho();
  PMostraReceita();
}

// Refreshes one row from m_linhas. The cell items are created at first use and reused later, so
// the method serves new rows as well as changed ones.
void TFormReceitas::PMostraLinhaGrade(int i)
{
  const TLinhaGradeReceita& l = m_linhas.at(i);
  QTableWidget* g = ui->GridReceitas;
  const auto celula = [&](int coluna, const QString& texto) {
    QTableWidgetItem* it = g->item(i, coluna);
    if (!it) g->setItem(i, coluna, it = new QTableWidgetItem);
    it->setText(texto);
    return it;
  };
  QTableWidgetItem* marca = celula(ColMarcar, l.Marcador);
  // An unmarked row needs an empty icon set explicitly, because the reused item would otherwise
  // keep the one from its earlier mark.
  marca->setIcon(l.Marcador == u"M" ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
  celula(ColDataReceita, textoDataRec(l.DataReceita));
  celula(ColMedico, l.Medico);
  celula(ColCliente, l.Cliente);
}

// Copies seller and delivery dates of the current row into the header. Blank values are skipped,
// so the header keeps what it showed before; a newly included row, which has no seller of its own,
// does not erase the one on screen.
void TFormReceitas::PAtualizaCabecalho()
{
  const int i = linhaAtual();
  if (i >= 0 && i < m_linhas.size()) {
    const TLinhaGradeReceita& l = m_linhas.at(i);
    if (!l.CodVendedor.isEmpty()) {
      ui->CodVendedor->setText(l.CodVendedor);
      ui->MostraVendedor->setText(l.NomeVendedor);
    }
    if (l.DataPrevistaEntrega.isValid()) ui->DataPrevistaEntrega->setText(textoDataRec(l.DataPrevistaEntrega));
    if (l.DataEntrega.isValid()) ui->DataEntrega->setText(textoDataRec(l.DataEntrega));
  }
  // The print button follows the number of rows only while no operation is open; during an edit
  // PHabilitaBotoesReceita keeps it off.
  if (m_operacao.isEmpty() && !ui->btGravarOft->isEnabled()) ui->btImprimirOft->setEnabled(!m_linhas.isEmpty());
}

// Goes from the selected row to the object in the list by code and branch together. The result is
// null without a valid row. The list owns the object, so the pointer must not be kept once the
// list has been replaced.
TReceita* TFormReceitas::FReceitaAtual() const
{
  const int i = linhaAtual();
  if (i < 0 || i >= m_linhas.size()) return nullptr;
  return m_contexto.ListaReceitas.FBuscaReceita(m_linhas.at(i).CodReceita, m_linhas.at(i).CodEmpresa);
}

QString TFormReceitas::FStatusLinhaAtual() const
{
  const TReceita* r = FReceitaAtual();
  return r ? r->CodStatusReceita : QString();
}

// Loads the current prescription into both tabs and locks them. It does nothing without a
// prescription or during an inclusion, alteration or exclusion, so callers that end an operation
// must clear m_operacao first; printing (L) does not hold it back.
void TFormReceitas::PMostraReceita()
{
  const TReceita* r = FReceitaAtual();
  if (!r) return;
  if (!m_operacao.isEmpty() && m_operacao != u"L") return;
  const auto data = [](QLineEdit* e, const QDate& d) { e->setText(textoDataRec(d)); };
  data(ui->DataReceita, r->DataReceita);
  data(ui->DataProgLaboratorio, r->DataProgLaboratorio);
  data(ui->DataSaidaLab, r->DataSaidaLaboratorio);
  data(ui->DataEntregaReceita, r->DataEntregaReceita);
  ui->MostraStatusReceita->setCurrentIndex(std::max(0, ui->MostraStatusReceita->findData(r->CodStatusReceita)));
  ui->ChkReceitaCancelada->setChecked(r->Cancelada);
  ui->CodCliente->setText(r->CodCliente);
  ui->MostraCliente->setText(FNomeCliente(r->CodCliente));
  ui->CodMedico->setText(r->CodMedico);
  ui->MostraMedico->setText(r->CodMedico.trimmed().isEmpty() ? QString() : FNomeMedico(r->CodMedico));
  // A number of 0 means that none was given and is shown as a blank.
  ui->NumReceita->setText(r->NumReceita == 0 ? QString() : QString::number(r->NumReceita));
  ui->Tratamento->setText(r->Tratamento);
  ui->Cor->setText(r->Cor);
  ui->Observacao->setText(r->Observacao);
  ui->ChkAguardandoReceita->setChecked(r->AguardandoReceita == 1);
  using G = TValidaReceita::TGrau;
  // The index l has to name the same lens in kLados and in FPrefixo, since one picks the data and
  // the other the fields.
  for (int l = 0; l < 4; ++l) {
    const TLenteReceita& lente = r->Itens.lente(TItensReceita::kLados[l]);
    const std::pair<G, double> graus[] = {{G::Esferico, lente.Esferico}, {G::Cilindrico, lente.Cilindrico},
                                          {G::Eixo, lente.Eixo},         {G::Dp, lente.Dp},
                                          {G::Ap, lente.Ap},             {G::Prisma, lente.Prisma},
                                          {G::Adicao, lente.Adicao}};
    for (const auto& [g, v] : graus)
      if (QLineEdit* e = FGrau(l, g)) e->setText(TValidaReceita::FTextoGrau(g, v));
    // The prism base has no TGrau of its own here and borrows the text format of Dp.
    findChild<QLineEdit*>(QStringLiteral("edt") + TValidaReceita::FPrefixo(l) + QStringLiteral("_BasePrisma"))
      ->setText(TValidaReceita::FTextoGrau(G::Dp, lente.BasePrisma));
    QComboBox* lista = FLista(l);
    // In the customer view the combos have no items but are editable, so the stored text is
    // written directly. In the order view a product missing from the list gives -1, and nothing is
    // shown as selected.
    const int indice = lista->findText(lente.Produto);
    if (lista->isEditable()) lista->setEditText(lente.Produto);
    else lista->setCurrentIndex(indice);
    findChild<QCheckBox*>(TValidaReceita::FPrefixo(l) + QStringLiteral("_LenteEquilibrio"))
      ->setChecked(lente.LenteEquilibrio == 1);
  }
  ui->cbBifocalMultifical->setChecked(r->Itens.Bifocal_Multifocal == u"S");
  PHabilitaCampos(ui->TabSheetConsulta, false);
  PHabilitaCampos(ui->TabSheetGraus, false);
}

// ---------------------------------------------------------------- marking

void TFormReceitas::GridReceitasDblClick()
{
  // Toggles the mark of the current row, then sets the "mark all" box from the whole list. With
  // three rows, marking the last open one ticks the box, and unmarking any of them clears it.
  const int i = linhaAtual();
  if (i < 0 || i >= m_linhas.size()) return;
  TLinhaGradeReceita& l = m_linhas[i];
  l.Marcador = l.Marcador == u"M" ? QString() : QStringLiteral("M");
  if (l.Marcador.isEmpty()) ui->CheckMarcarTodos->setChecked(false);
  PMostraLinhaGrade(i);
  ui->CheckMarcarTodos->setChecked(FTodasMarcadas());
}

// An empty list counts as fully marked, as 0 equals 0. The caller has already returned by then if
// there is no valid row.
bool TFormReceitas::FTodasMarcadas() const
{
  int marcadas = 0;
  for (const TLinhaGradeReceita& l : m_linhas) marcadas += l.Marcador == u"M";
  return marcadas == m_linhas.size();
}

void TFormReceitas::PMarcaTodas(bool marcar)
{
  for (int i = 0; i < m_linhas.size(); ++i) {
    m_linhas[i].Marcador = marcar ? QStringLiteral("M") : QString();
    PMostraLinhaGrade(i);
  }
}

void TFormReceitas::CheckMarcarTodosClick(bool marcado) { PMarcaTodas(marcado); }

// ---------------------------------------------------------------- printing

void TFormReceitas::btImprimirOftClick()
{
  // The test repeats the button's own state so that a call made by another route has no effect
  // while printing is off.
  if (!ui->btImprimirOft->isEnabled()) return;
  const int posicao = linhaAtual();
  const QString venda = ui->NroVenda->text().trimmed();
  // An order number must be a positive integer to print: a text that is negative or not a number
  // gives toInt() <= 0 and stops here. An empty number passes, as in the customer view.
  if (!venda.isEmpty() && venda.toInt() <= 0) {
    TMessageUtil::FInformacao(QStringLiteral("Para imprimir esta receita você deve primeiro, gravar o PDV."));
    return;
  }
  bool algumaMarcada = false;
  for (const TLinhaGradeReceita& l : m_linhas) algumaMarcada = algumaMarcada || l.Marcador == u"M";
  // Nothing marked means everything, once the user agrees. Rows are then really marked, because
  // the selection built below is read from the marks.
  if (!algumaMarcada) {
    if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma impressão de todas as receitas?"))) {
      ui->GridReceitas->setCurrentCell(posicao, 0);
      return;
    }
    PMarcaTodas(true);
    ui->CheckMarcarTodos->setChecked(true);
  }
  m_operacao = QStringLiteral("L");
  {
    TFormConfigImpressaoReceita impressao(m_conexao, this);
    // Partial without an order row; partial and fixed without an order
    // number or from the customer register.
    const bool doCliente = parentWidget() && parentWidget()->objectName() == u"FCadClie";
    if (venda.isEmpty() || doCliente) impressao.PPresetForma(false, false);
    else if (!m_contexto.PedidoAberto) impressao.PPresetForma(false, true);
    if (PreparaImpressao) PreparaImpressao(impressao);
    // Newest prescription first.
    QList<int> ordem;
    for (int i = 0; i < m_linhas.size(); ++i) ordem << i;
    // The sort runs over row numbers, so the grid keeps its order. Being stable, it leaves
    // prescriptions of the same date in grid order: dates 10/03, 12/03, 12/03 in rows 0, 1, 2 are
    // passed as 1, 2, 0.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [this](int a, int b) { return m_linhas.at(a).DataReceita > m_linhas.at(b).DataReceita; });
    QList<TSelecaoReceita> selecao;
    for (int i : ordem) {
      const TLinhaGradeReceita& l = m_linhas.at(i);
      // Unmarked rows are passed too, with a false flag, so the selection has one entry per row.
      selecao.append({l.Marcador == u"M", l.CodEmpresa, l.CodReceita, l.NroVenda});
    }
    try {
      impressao.PImprimeReceitas(m_conexao, m_contexto.ListaReceitas, false, &selecao, m_contexto.CodClienteVenda,
                                 FFilial(), m_contexto.TipoPedidoVenda, venda);
    } catch (const EErro& e) {
      // The error is shown and the method carries on, so the marks, the operation and the current
      // row below are restored after a failed print as well.
      TMessageUtil::FErro(e.mensagem());
    }
  }
  PMarcaTodas(false);
  ui->CheckMarcarTodos->setChecked(false);
  m_operacao.clear();
  if (posicao >= 0) ui->GridReceitas->setCurrentCell(posicao, 0);
}

void TFormReceitas::BtConfigImpClick()
{
  TFormConfigImpressaoReceita impressao(m_conexao, this);
  impressao.PConfigura();
}

// ---------------------------------------------------------------- the parameter

bool TFormReceitas::FParametroAtivo() const
{
  // Only an S in the first row switches the calculation on; an empty table or another value leaves
  // it off.
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(" SELECT RECEITACALCULAADICIONAL FROM PARAFAT "));
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == u"S";
}

// The configuration dialog is built at the first use and kept. PanelConfig moves from this window
// into the dialog's layout, which can happen just once, hence the test for an existing dialog.
void TFormReceitas::BtConfigClick()
{
  if (!FUsuarioMestre()) return;
  if (!m_formConfiguracao) {
    m_formConfiguracao = new QDialog(this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    m_formConfiguracao->setObjectName(QStringLiteral("FormConfiguracao"));
    m_formConfiguracao->setWindowTitle(QStringLiteral("Configuração de Receitas"));
    auto* layout = new QVBoxLayout(m_formConfiguracao);
    layout->addWidget(ui->PanelConfig);
    ui->PanelConfig->show();
    m_formConfiguracao->adjustSize();
  }
  // Read again at each opening, so a tick left behind by an earlier opening that was closed
  // without saving does not come back.
  ui->CheckCalculaAdicional->setChecked(FParametroAtivo());
  TExecutorModal::FExecuta(m_formConfiguracao);
}

// Stores S or N inside a transaction of its own and reports the outcome to the user. The UPDATE
// has no condition and so sets the value in every row of PARAFAT.
bool TFormReceitas::PGravaParametro(bool ativo)
{
  // Checked again at the write: the button alone does not guard it.
  if (!FUsuarioMestre()) return false;
  try {
    TTransacao transacao(m_conexao);
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("  UPDATE parafat set RECEITACALCULAADICIONAL = :PValor "));
    q.ParamByName(QStringLiteral("PValor")).setAsString(ativo ? QStringLiteral("S") : QStringLiteral("N"));
    q.ExecSQL();
    // Success is announced after this point only; an EErro before or during the confirmation leads
    // to the catch below and a false result.
    transacao.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a transação, tente iniciar novamente\r") + e.mensagem());
    return false;
  }
  TMessageUtil::FInformacao(QStringLiteral("Parâmetro gravado com sucesso."));
  return true;
}

// The dialog closes whatever PGravaParametro returns.
void TFormReceitas::btOkConfigClick()
{
  PGravaParametro(ui->CheckCalculaAdicional->isChecked());
  if (m_formConfiguracao) m_formConfiguracao->accept();
}

// ---------------------------------------------------------------- fields

void TFormReceitas::PHabilitaCampos(QWidget* aba, bool habilitar)
{
  // Sets every child except the labels, which stay readable in a locked tab. The exceptions come
  // after the loop because it would overwrite them.
  for (QWidget* w : aba->findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(w)) continue;
    w->setEnabled(habilitar);
  }
  // These three are filled by lookups or by the numbering and stay closed in every mode.
  ui->MostraCliente->setEnabled(false);
  ui->MostraMedico->setEnabled(false);
  ui->NumReceita->setEnabled(false);
  if (aba == ui->TabSheetConsulta) {
    // The two laboratory dates depend on the chosen status: 04 opens the delivery and 03 the exit,
    // and only while the status itself can be edited. The status must therefore be selected before
    // this method is called.
    const QString status = ui->MostraStatusReceita->currentData().toString();
    ui->DataEntregaReceita->setEnabled(status == u"04" && ui->MostraStatusReceita->isEnabled());
    ui->DataSaidaLab->setEnabled(status == u"03" && ui->MostraStatusReceita->isEnabled());
  }
}

// Empties both tabs but not the header, so the expected delivery and the seller survive from one
// prescription to the next.
void TFormReceitas::PLimpaCampos()
{
  for (QWidget* aba : {static_cast<QWidget*>(ui->TabSheetConsulta), static_cast<QWidget*>(ui->TabSheetGraus)}) {
    for (QLineEdit* e : aba->findChildren<QLineEdit*>()) e->clear();
    for (QCheckBox* c : aba->findChildren<QCheckBox*>()) c->setChecked(false);
    for (QComboBox* c : aba->findChildren<QComboBox*>()) {
      // Index 0 is the blank entry of a filled list; -1 is for a list without items, as the
      // product combos are in the customer view.
      c->setCurrentIndex(c == ui->MostraStatusReceita || c->count() > 0 ? 0 : -1);
      if (c->isEditable()) c->setEditText(QString());
    }
  }
  ui->CheckMarcarTodos->setChecked(false);
}

// Takes a snapshot of the fields, including which dates are open, so that the checks can work
// without touching widgets. It has no side effects and can be repeated at will.
TCamposReceita TFormReceitas::FCampos() const
{
  TCamposReceita c;
  c.dataPrevista = ui->DataPrevistaEntrega->text();
  c.dataReceita = ui->DataReceita->text();
  c.dataProgLab = ui->DataProgLaboratorio->text();
  c.dataSaidaLab = ui->DataSaidaLab->text();
  c.dataEntrega = ui->DataEntregaReceita->text();
  c.dataPrevistaHabilitada = ui->DataPrevistaEntrega->isEnabled();
  c.dataReceitaHabilitada = ui->DataReceita->isEnabled();
  c.dataProgLabHabilitada = ui->DataProgLaboratorio->isEnabled();
  c.dataSaidaHabilitada = ui->DataSaidaLab->isEnabled();
  c.dataEntregaHabilitada = ui->DataEntregaReceita->isEnabled();
  c.statusHabilitado = ui->MostraStatusReceita->isEnabled();
  c.status = ui->MostraStatusReceita->currentData().toString();
  c.statusInicial = m_statusInicial;
  c.aguardando = ui->ChkAguardandoReceita->isChecked();
  c.bifocal = ui->cbBifocalMultifical->isChecked();
  c.codCliente = ui->CodCliente->text();
  c.nomeCliente = ui->MostraCliente->text();
  c.codMedico = ui->CodMedico->text();
  c.nomeMedico = ui->MostraMedico->text();
  using G = TValidaReceita::TGrau;
  for (int l = 0; l < 4; ++l) {
    TLinhaLenteCampos& x = c.lentes[l];
    x.produto = FLista(l)->currentText();
    x.equilibrio = findChild<QCheckBox*>(TValidaReceita::FPrefixo(l) + QStringLiteral("_LenteEquilibrio"))->isChecked();
    x.esferico = FGrau(l, G::Esferico)->text();
    x.cilindrico = FGrau(l, G::Cilindrico)->text();
    x.eixo = FGrau(l, G::Eixo)->text();
    x.dp = FGrau(l, G::Dp)->text();
    x.ap = FGrau(l, G::Ap)->text();
    x.prisma = FGrau(l, G::Prisma)->text();
    x.basePrisma = findChild<QLineEdit*>(QStringLiteral("edt") + TValidaReceita::FPrefixo(l) + QStringLiteral("_BasePrisma"))->text();
    if (QLineEdit* ad = FGrau(l, G::Adicao)) x.adicao = ad->text();
  }
  // The four product lists are filled with the same items, so the first one stands for all; its
  // blank entry is left out.
  for (int k = 0; k < FLista(0)->count(); ++k)
    if (!FLista(0)->itemText(k).isEmpty()) c.itensLista << FLista(0)->itemText(k);
  return c;
}

// Writes a snapshot back after the checks have completed or corrected it. Not everything returns:
// product texts, the equilibrium and bifocal boxes and most of the enabled flags are only read by
// FCampos, so a check that changed them would have no effect on the screen.
void TFormReceitas::PAplicaCampos(const TCamposReceita& c)
{
  const auto texto = [](QLineEdit* e, const QString& t) {
    // Equal text is not set again, because setText moves the cursor to the end and clears the undo
    // history of the field.
    if (e->text() != t) e->setText(t);
  };
  texto(ui->DataPrevistaEntrega, c.dataPrevista);
  texto(ui->DataReceita, c.dataReceita);
  texto(ui->DataProgLaboratorio, c.dataProgLab);
  texto(ui->DataSaidaLab, c.dataSaidaLab);
  texto(ui->DataEntregaReceita, c.dataEntrega);
  ui->DataSaidaLab->setEnabled(c.dataSaidaHabilitada);
  ui->DataEntregaReceita->setEnabled(c.dataEntregaHabilitada);
  // Selecting in code does not raise activated, so the status check connected in the constructor
  // is not started again from here.
  ui->MostraStatusReceita->setCurrentIndex(std::max(0, ui->MostraStatusReceita->findData(c.status)));
  ui->ChkAguardandoReceita->setChecked(c.aguardando);
  texto(ui->CodCliente, c.codCliente);
  texto(ui->MostraCliente, c.nomeCliente);
  texto(ui->CodMedico, c.codMedico);
  texto(ui->MostraMedico, c.nomeMedico);
  using G = TValidaReceita::TGrau;
  for (int l = 0; l < 4; ++l) {
    const TLinhaLenteCampos& x = c.lentes[l];
    texto(FGrau(l, G::Esferico), x.esferico);
    texto(FGrau(l, G::Cilindrico), x.cilindrico);
    texto(FGrau(l, G::Eixo), x.eixo);
    texto(FGrau(l, G::Dp), x.dp);
    texto(FGrau(l, G::Ap), x.ap);
    texto(FGrau(l, G::Prisma), x.prisma);
    texto(findChild<QLineEdit*>(QStringLiteral("edt") + TValidaReceita::FPrefixo(l) + QStringLiteral("_BasePrisma")),
          x.basePrisma);
    if (QLineEdit* ad = FGrau(l, G::Adicao)) texto(ad, x.adicao);
  }
}

// Shows a failed check's message and focuses its field.
bool TFormReceitas::FValidaCampo(const TResultadoReceita& r)
{
  // The result is r.ok itself, so callers can return it directly or stop on false.
  if (r.ok) return true;
  // The tab has to change before the field is focused: changing it runs PFocaAba, which would
  // otherwise take the focus to the tab's first field.
  if (r.mostraConsulta) ui->PageControl->setCurrentWidget(ui->TabSheetConsulta);
  if (r.mostraGraus) ui->PageControl->setCurrentWidget(ui->TabSheetGraus);
  QWidget* campo = r.campo.isEmpty() ? nullptr : findChild<QWidget*>(r.campo);
  // An empty message means a silent refusal: the focus goes to the field without a box, as after a
  // search that was closed without a choice.
  if (!r.mensagem.isEmpty()) {
    if (r.caixa == TCaixaReceita::Alerta) TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), r.mensagem);
    else TMessageUtil::FAlerta(r.mensagem);
  }
  if (campo) {
    TMessageUtil::PFoco(campo);
    if (r.abreLista)
      if (auto* lista = qobject_cast<QComboBox*>(campo); lista && lista->isVisible()) lista->showPopup();
  }
  return false;
}

// Gathers the lens products being typed, trimmed, plus the bifocal mark. The unit calculations
// take this instead of a TReceita because the edited prescription does not exist yet or still
// holds its old lenses.
TLentesEmEdicao TFormReceitas::FLentesEmEdicao() const
{
  TLentesEmEdicao l;
  for (int k = 0; k < 4; ++k) l.textos[k] = FLista(k)->currentText().trimmed();
  l.bifocal = ui->cbBifocalMultifical->isChecked();
  return l;
}

// Returns the dates of every row, including the one under alteration with its recorded values.
QList<TDatasLinhaReceita> TFormReceitas::FDatasGrade() const
{
  QList<TDatasLinhaReceita> r;
  for (const TLinhaGradeReceita& l : m_linhas) r.append({l.DataReceita, l.DataProgLaboratorio});
  return r;
}

// Leaving a field with Enter: its own check.
bool TFormReceitas::FSaiCampo(QWidget* campo)
{
  // The expected delivery belongs to the order: it is checked whenever it is
  // open, the other fields only while a prescription is edited.
  if (m_operacao != u"I" && m_operacao != u"A" && campo != ui->DataPrevistaEntrega) return true;
  // From here the method works on a snapshot. The check for the field may change c, PAplicaCampos
  // shows the result, and r decides where the focus goes. True lets PSaiCom move on; false means
  // that the focus has been placed already or must stay.
  TValidaReceita v(m_conexao, FMovimento());
  TCamposReceita c = FCampos();
  TResultadoReceita r;
  const QString nome = campo->objectName();
  using G = TValidaReceita::TGrau;
  bool tratado = false;
  for (int l = 0; l < 4 && !tratado; ++l)
    for (G g : {G::Esferico, G::Cilindrico, G::Eixo, G::Dp, G::Ap, G::Prisma, G::Adicao}) {
      if (nome != TValidaReceita::FNomeCampoGrau(l, g)) continue;
      tratado = true;
      TLinhaLenteCampos& x = c.lentes[l];
      // The array is indexed by the numeric value of TGrau, so its order has to match the order of
      // that enumeration.
      QString* alvo[] = {&x.esferico, &x.cilindrico, &x.eixo, &x.dp, &x.ap, &x.prisma, &x.adicao};
      r = TValidaReceita::FValidaGrau(g, *alvo[int(g)], nome);
      // The copy happens only after an addition that is valid and not blank, and it changes just
      // the snapshot; the screen follows with PAplicaCampos.
      if (r.ok && g == G::Adicao && !x.adicao.isEmpty() && v.FCalculaAdicao()) TValidaReceita::PCopiaLongePerto(c, l);
      break;
    }
  if (!tratado) {
    if (campo == ui->DataReceita) r = v.FSaiDataReceita(c);
    else if (campo == ui->DataPrevistaEntrega) r = v.FSaiDataPrevista(c, m_operacao == u"I", FDatasGrade());
    else if (campo == ui->DataProgLaboratorio) r = v.FSaiDataProgramada(c);
    else if (campo == ui->DataEntregaReceita) r = v.FValidaEntregaReceita(c);
    else if (campo == ui->DataSaidaLab) r = v.FValidaSaidaLaboratorio(c, true);
    else if (campo == ui->CodCliente) {
      if (c.codCliente.trimmed().isEmpty()) {
        // The search returns its choice through global variables. Clearing the code first keeps an
        // earlier choice from being taken for a new one.
        VCodClientePesq.clear();
        if (TFPesqCliente::FPesquisa()) {
          c.codCliente = VCodClientePesq;
          c.nomeCliente = VNomeClientePesq;
        }
      }
      // A code that is still blank after the search gives a failure without a message, so the user
      // simply stays in the field.
      r = c.codCliente.trimmed().isEmpty() ? TResultadoReceita::falha(QString(), QStringLiteral("CodCliente"))
                                           : v.FValidaCliente(c);
    } else if (campo == ui->CodMedico) {
      if (c.codMedico.trimmed().isEmpty()) {
        c.codMedico = TFormPesquisaMedicos::PExecutaPesquisa(m_conexao, this);
        r = c.codMedico.isEmpty() ? TResultadoReceita::falha(QString(), QStringLiteral("CodMedico")) : v.FValidaMedico(c);
      } else {
        r = v.FValidaMedico(c);
      }
    } else if (campo == ui->MostraStatusReceita) {
      // The status is first compared with the recorded one of the row, then checked by itself; the
      // dates below move only when both checks pass.
      r = v.FValidaStatusEntregue(c, FStatusLinhaAtual());
      if (r.ok) r = v.FValidaStatus(c);
      if (r.ok) {
        const QDate mov = FMovimento();
        // Dates that do not fit the new status are closed and emptied. Going from 04 to 01 clears
        // both. Going from 04 to 03 clears the delivery, then opens the exit and fills it with the
        // movement date if it is blank. Going from 03 to 04 closes the exit but keeps its text.
        if (c.status != u"04") {
          c.dataEntregaHabilitada = false;
          c.dataEntrega.clear();
          if (c.status != u"03") {
            c.dataSaidaHabilitada = false;
            c.dataSaidaLab.clear();
          }
        }
        if (c.status == u"03") {
          c.dataSaidaHabilitada = true;
          if (TValidaReceita::FDataEmBranco(c.dataSaidaLab)) c.dataSaidaLab = mov.toString(kFormatoDataRec);
          // Naming a field in a successful result sends the focus there instead of to the next
          // field in order.
          r.campo = QStringLiteral("DataSaidaLab");
        } else if (c.status == u"04") {
          c.dataEntregaHabilitada = true;
          c.dataSaidaHabilitada = false;
          if (TValidaReceita::FDataEmBranco(c.dataEntrega)) c.dataEntrega = mov.toString(kFormatoDataRec);
          r.campo = QStringLiteral("DataEntregaReceita");
        }
      }
    } else {
      // Whatever is left is a product list or an equilibrium box; a field that matches neither
      // keeps the default result, which lets the focus move on.
      for (int l = 0; l < 4; ++l) {
        if (campo == FLista(l)) r = v.FValidaItemLista(c, l);
          if (nome == TValidaReceita::FPrefixo(l) + QStringLiteral("_LenteEquilibrio")) {
          r = v.FValidaLente(c, l, true);
          // The near-left row is the last one: on to "Gravar consulta".
          if (r.ok && l == 3 && r.campo.isEmpty()) r.campo = ui->btGravarOft->objectName();
        }
      }
    }
  }
  // Done for failures as well, so that a value corrected or cleared by the check is visible when
  // its message appears.
  PAplicaCampos(c);
  // Success with a named field: the focus is placed here, and false keeps PSaiCom from moving it a
  // second time.
  if (r.ok && !r.campo.isEmpty()) {
    if (QWidget* w = findChild<QWidget*>(r.campo)) TMessageUtil::PFoco(w);
    return false;
  }
  return FValidaCampo(r);
}

// Showing a tab focuses its first field; "Graus" also closes the status list.
void TFormReceitas::PFocaAba()
{
  // The status list is closed because its popup could otherwise stay open over a tab that no
  // longer shows the field.
  if (ui->PageControl->currentWidget() == ui->TabSheetGraus) {
    ui->MostraStatusReceita->hidePopup();
    TMessageUtil::PFoco(ui->LOD_Produto);
  } else {
    TMessageUtil::PFoco(ui->DataReceita);
  }
}

void TFormReceitas::PMostraGraus()
{
  // Selecting the tab already shown raises no currentChanged, so the focus is set directly in that
  // case.
  if (ui->PageControl->currentWidget() == ui->TabSheetGraus) PFocaAba();
  else ui->PageControl->setCurrentWidget(ui->TabSheetGraus);
}

// Leaves a field with a key: its check first, then the move (none when the
// check failed or placed the focus itself).
void TFormReceitas::PSaiCom(QWidget* campo, bool avancar)
{
  // Leaving a field ends the two-step Enter of the product lists, so the next empty list drops
  // down again at its first Enter.
  m_listaAberta = false;
  try {
    // An EErro thrown by the lookups is shown here and the focus stays, since letting an exception
    // escape through Qt's event handling is not supported.
    if (!FSaiCampo(campo)) return;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // The checkbox is where the first tab ends, so going forward leads to the degrees. When it is
  // disabled, the observation field takes over as the last stop.
  if (avancar && campo == ui->ChkAguardandoReceita) PMostraGraus();
  else if (avancar && campo == ui->Observacao && !ui->ChkAguardandoReceita->isEnabled()) PMostraGraus();
  else if (avancar) focusNextChild();
  else focusPreviousChild();
}

// Keys on a dropped-down product list: Tab closes it and moves on (back with
// Shift); Up on an empty list closes it and moves back.
bool TFormReceitas::FTeclaListaAberta(QComboBox* lista, QKeyEvent* k)
{
  // False hands the key back to the list, so arrows, letters and Enter keep their usual meaning.
  // Up is taken over only while the text is blank; with a product chosen it still moves through
  // the items.
  const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
  if (!tab && !(k->key() == Qt::Key_Up && lista->currentText().isEmpty())) return false;
  m_ultimaTecla = k->key();
  // The popup closes before the check, because while open it receives the keyboard, and PSaiCom
  // moves the focus and may show a message.
  lista->hidePopup();
  // Just a plain Tab goes forward; Up, Backtab and Tab with Shift go back.
  PSaiCom(lista, k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
  return true;
}

// Central keyboard handling for the fields, the product lists and their popups, the grid and the
// recording button. Returning true consumes the event. The order of the key tests matters: the
// special cases of single widgets come before the general rules for Enter, upper case, Up and
// Delete.
bool TFormReceitas::eventFilter(QObject* alvo, QEvent* evento)
{
  const bool editando = m_operacao == u"I" || m_operacao == u"A";
  if (evento->type() == QEvent::Show) {
    // A product list opened on a row that has degrees but no product offers
    // its first product.
    for (int l = 0; l < 4; ++l) {
      QComboBox* lista = FLista(l);
      if (alvo != lista->view()->window() || !editando || !lista->currentText().trimmed().isEmpty()) continue;
      // A row without degrees is left blank, since an empty lens needs no product.
      if (!FCampos().lentes[l].FAlgumGrau()) continue;
      for (int k = 0; k < lista->count(); ++k)
        if (!lista->itemText(k).isEmpty()) {
          lista->setCurrentIndex(k);
          // The popup is already showing, so its view is moved along with the combo; otherwise the
          // highlight would remain on the blank entry.
          lista->view()->setCurrentIndex(lista->model()->index(k, lista->modelColumn(), lista->rootModelIndex()));
          break;
        }
    }
  } else if (evento->type() == QEvent::FocusIn) {
    const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
    // Closing a popup or returning to the window also gives the list the focus. Those two reasons
    // are left out, so the flag survives them and the second Enter leaves the list instead of
    // opening it again.
    for (int l = 0; l < 4; ++l)
      if (alvo == FLista(l) && motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
        m_listaAberta = false;
    // Entering a blank scheduled laboratory date proposes the day before the
    // expected delivery.
    if (alvo == ui->DataProgLaboratorio && editando && TValidaReceita::FDataEmBranco(ui->DataProgLaboratorio->text())) {
      const QDate prevista = dataRec(ui->DataPrevistaEntrega->text());
      // An expected delivery of 15/03/2024 proposes 14/03/2024. A blank or invalid one proposes
      // nothing.
      if (prevista.isValid()) ui->DataProgLaboratorio->setText(textoDataRec(prevista.addDays(-1)));
    }
  } else if (evento->type() == QEvent::KeyRelease && alvo == ui->GridReceitas) {
    // A key released in the grid abandons the prescription being edited and
    // shows the row reached.
    m_ultimaTecla = 0;
    if (editando) BtCancelaOftalClick();
    PMostraReceita();
    return QDialog::eventFilter(alvo, evento);
  }
  if (evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    // Comes before the other key rules, because the view of an open list is not the combo itself
    // and those rules would not recognise it.
    for (int l = 0; l < 4; ++l)
      if (alvo == FLista(l)->view()) return FTeclaListaAberta(FLista(l), k) || QDialog::eventFilter(alvo, evento);
    m_ultimaTecla = k->key();
    auto* w = qobject_cast<QWidget*>(alvo);
    // Backwards from "Gravar consulta" into the tabs: the last field of the tab shown.
    if (alvo == ui->btGravarOft) {
      // Other keys, Enter included, keep the button's normal treatment.
      if (k->key() != Qt::Key_Up && k->key() != Qt::Key_Backtab) return QDialog::eventFilter(alvo, evento);
      TMessageUtil::PFoco(ui->PageControl->currentWidget() == ui->TabSheetGraus
                            ? static_cast<QWidget*>(ui->POE_LenteEquilibrio)
                            : static_cast<QWidget*>(ui->ChkAguardandoReceita));
      return true;
    }
    // The status is checked on leaving its lookup with any key.
    if (w == ui->MostraStatusReceita &&
        (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Up)) {
      // Up and Backtab go back and Tab goes forward, in both cases after the status check in
      // FSaiCampo, which the general Up rule further down does not run.
      PSaiCom(w, k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
      return true;
    }
    // This step is taken over only when the checkbox after it is disabled. Otherwise Tab reaches
    // the checkbox in the usual way.
    if (w == ui->Observacao && k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier) &&
        !ui->ChkAguardandoReceita->isEnabled()) {
      PSaiCom(w, true);
      return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w && w != ui->GridReceitas) {
      // An empty product list drops down at the first Enter; the next one
      // leaves it.
      if (auto* lista = qobject_cast<QComboBox*>(w); lista && lista != ui->MostraStatusReceita && lista->currentText().isEmpty() &&
                                                      !lista->view()->isVisible() && !m_listaAberta) {
        // Remembers that the list has been offered once. If the user closes it without a choice,
        // the next Enter finds the flag set and goes on to PSaiCom.
        m_listaAberta = true;
        lista->showPopup();
        return true;
      }
      PSaiCom(w, true);
      // Reached with Enter while empty, the status lookup opens on the first status.
      if (focusWidget() == ui->MostraStatusReceita && editando && ui->MostraStatusReceita->currentData().toString().isEmpty() &&
          ui->MostraStatusReceita->count() > 1) {
        ui->MostraStatusReceita->showPopup();
        // Index 1 is the first real status, as index 0 is the blank entry; the count test above
        // makes sure that it exists.
        ui->MostraStatusReceita->view()->setCurrentIndex(ui->MostraStatusReceita->model()->index(1, 0));
      }
      return true;
    }
    // Typed characters go in upper case.
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !k->text().isEmpty() && k->text() != k->text().toUpper() &&
                                                   !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // The key is replaced by an insertion, so "a" enters as "A" at the cursor. Digits and
      // capitals equal their upper case and take the normal path. Combinations with Ctrl or Alt
      // pass too, which keeps the shortcuts working.
      edit->insert(k->text().toUpper());
      return true;
    }
    // Going back with Up skips the field's check, so a half-filled field can be left this way;
    // recording checks the prescription again.
    if (k->key() == Qt::Key_Up && w && w != ui->GridReceitas) {
      focusPreviousChild();
      return true;
    }
    if (k->key() == Qt::Key_Delete) {
      if (auto* lista = qobject_cast<QComboBox*>(w)) {
        // Index 0 is the blank entry, so Delete empties a product or status choice. An editable
        // list holds free text, which is cleared separately.
        lista->setCurrentIndex(0);
        if (lista->isEditable()) lista->setEditText(QString());
        return true;
      }
    }
  } else if (evento->type() == QEvent::KeyRelease) {
    m_ultimaTecla = 0;
  }
  return QDialog::eventFilter(alvo, evento);
}

// Receives the keys that no field has consumed. The shortcuts press the buttons themselves, so a
// disabled or hidden button makes its key do nothing.
void TFormReceitas::keyPressEvent(QKeyEvent* evento)
{
  const auto roda = [](QPushButton* b) {
    if (b->isEnabled() && b->isVisible()) {
      b->click();
      return true;
    }
    return false;
  };
  switch (evento->key()) {
  case Qt::Key_F2: roda(ui->BtIncOft); return;
  case Qt::Key_F3: roda(ui->BtAltOft); return;
  case Qt::Key_F4: roda(ui->BtExcOft); return;
  case Qt::Key_F6: roda(ui->btImprimirOft); return;
  case Qt::Key_O:
    if (evento->modifiers() == Qt::AltModifier) {
      roda(ui->btGravarOft);
      return;
    }
    break;
  case Qt::Key_Escape:
    // Escape undoes one level at a time: the open prescription, then the changes to the order,
    // then the window. It must not reach QDialog, which would reject the dialog at once and skip
    // these steps.
    if (!roda(ui->BtCancelaOftal) && !roda(ui->btCancelar)) roda(ui->BtSair);
    return;
  case Qt::Key_Return:
  // Swallowed so that QDialog does not press a default button.
  case Qt::Key_Enter: return;
  default: break;
  }
  QDialog::keyPressEvent(evento);
}

// ---------------------------------------------------------------- editing

void TFormReceitas::PHabilitaBotoesReceita()
{
  // A switch, not a setter: it inverts BtIncOft and derives the others from it. Each start of an
  // edit needs exactly one call and each end another; an extra call would offer recording with no
  // operation open.
  ui->BtIncOft->setEnabled(!ui->BtIncOft->isEnabled());
  const bool f2 = ui->BtIncOft->isEnabled(), linhas = !m_linhas.isEmpty();
  ui->BtAltOft->setEnabled(f2 && linhas);
  ui->BtExcOft->setEnabled(f2 && linhas && m_contexto.BloqueiaExclusao != u"1");
  ui->btImprimirOft->setEnabled(f2 && linhas);
  // Record and cancel are the opposite of include, so both groups are never on together.
  ui->btGravarOft->setEnabled(!f2);
  ui->BtCancelaOftal->setEnabled(!f2);
}

void TFormReceitas::BtAltClick()
{
  // The customer view has no order behind it and stops here.
  if (!m_comPedido) return;
  // The label depends on which button sent the signal; a call without a sender is treated as an
  // alteration.
  auto* botao = qobject_cast<QPushButton*>(sender());
  ui->StatusBar->setText(botao == ui->BtInc ? QStringLiteral("Inclusão") : QStringLiteral("Alteração"));
  ui->BtIncOft->setEnabled(true);
  ui->BtAltOft->setEnabled(!m_linhas.isEmpty());
  ui->BtExcOft->setEnabled(!m_linhas.isEmpty() && m_contexto.BloqueiaExclusao != u"1");
  ui->btOk->setEnabled(true);
  ui->btCancelar->setEnabled(true);
  for (QPushButton* b : {ui->BtAlt, ui->BtInc, ui->BtConfig}) b->setEnabled(false);
  // The expected delivery belongs to the whole order, so it opens here and stays open between
  // prescriptions, while the tabs open only for an edit.
  ui->DataPrevistaEntrega->setEnabled(true);
  TMessageUtil::PFoco(ui->BtIncOft);
}

// While a prescription is open, the order can be neither confirmed nor cancelled. Ending the edit
// does not bring BtExc back: the callers do that, because it also depends on the access type and
// on the rows.
void TFormReceitas::PLiberaEdicao(bool editando)
{
  ui->btOk->setEnabled(!editando);
  ui->btCancelar->setEnabled(!editando);
  if (editando) ui->BtExc->setEnabled(false);
}

// The previous prescription disappears from the fields, the status starts at 01 and the customer
// is the one of the order, with the name fetched through the normal customer check.
void TFormReceitas::BtIncOftClick()
{
  m_operacao = QStringLiteral("I");
  PHabilitaCampos(ui->TabSheetConsulta, true);
  PHabilitaCampos(ui->TabSheetGraus, true);
  PLimpaCampos();
  m_statusInicial = QStringLiteral("01");
  ui->MostraStatusReceita->setCurrentIndex(std::max(0, ui->MostraStatusReceita->findData(m_statusInicial)));
  // Called a second time because the date fields follow the status. If the row shown before had
  // status 04, the first call opened the delivery date; with 01 selected, this one closes it.
  PHabilitaCampos(ui->TabSheetConsulta, true);
  ui->CodCliente->setText(m_contexto.CodClienteVenda);
  TValidaReceita v(m_conexao, FMovimento());
  TCamposReceita c = FCampos();
  try {
    const TResultadoReceita r = v.FValidaCliente(c);
    PAplicaCampos(c);
    // The result is not used to stop: the inclusion goes on after a failed customer check, and the
    // user can correct the code.
    FValidaCampo(r);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  PHabilitaBotoesReceita();
  PLiberaEdicao(true);
  ui->PageControl->setCurrentWidget(ui->TabSheetConsulta);
  TMessageUtil::PFoco(ui->DataPrevistaEntrega->isEnabled() ? ui->DataPrevistaEntrega : ui->DataReceita);
}

// Nothing is loaded here, because PMostraReceita filled the fields when the row became current;
// they are only opened for editing.
void TFormReceitas::BtAltOftClick()
{
  const TReceita* r = FReceitaAtual();
  if (!r) return;
  // The refusal applies to cancelled prescriptions whose code is a positive number; one with any
  // other code can still be altered.
  if (r->Cancelada && r->Codigo.toLongLong() > 0) {
    TMessageUtil::FAlerta(QStringLiteral("Receita cancelada não pode ser alterada."));
    return;
  }
  m_operacao = QStringLiteral("A");
  // The status at the start goes into each snapshot as statusInicial, so the checks can compare it
  // with the chosen one.
  m_statusInicial = r->CodStatusReceita;
  PLiberaEdicao(true);
  PHabilitaCampos(ui->TabSheetConsulta, true);
  PHabilitaCampos(ui->TabSheetGraus, true);
  // Must follow PHabilitaCampos, which opens every field of the tab. The scheduled laboratory date
  // can be entered in an inclusion but not altered afterwards.
  ui->DataProgLaboratorio->setEnabled(false);
  PHabilitaBotoesReceita();
  ui->PageControl->setCurrentWidget(ui->TabSheetConsulta);
  TMessageUtil::PFoco(ui->DataReceita);
}

// Checks the whole prescription, records it in the window's list and closes the operation. When a
// check or the recording fails, the method returns with m_operacao still set, so the typed values
// stay and can be corrected.
void TFormReceitas::btGravarOftClick()
{
  if (m_operacao != u"I" && m_operacao != u"A") return;
  const bool alterando = m_operacao == u"A";
  TValidaReceita v(m_conexao, FMovimento());
  TCamposReceita c = FCampos();
  TUnidadesReceita unidades(m_contexto.kbmProd);
  const TReceita* gravada = alterando ? FReceitaAtual() : nullptr;
  const TLentesEmEdicao lentes = FLentesEmEdicao();
  // Passed to the validation as a callback, so that it can ask about free units without knowing
  // the order. An alteration hands over its recorded version as well, whose units are already
  // counted as used. An empty message means that enough units are free.
  const auto disponivel = [&](const QString& produto) {
    const QString m = gravada ? unidades.FDisponivelAlteracao(m_contexto.ListaReceitas, *gravada, lentes, produto.trimmed())
                              : unidades.FDisponivelInclusao(m_contexto.ListaReceitas, lentes, produto.trimmed());
    return m.isEmpty() ? TResultadoReceita() : TResultadoReceita::falha(m, FLista(0)->objectName());
  };
  try {
    // A read that fails while checking is reported as a failed recording.
    const TResultadoReceita r = v.FValidaReceita(c, alterando, FDatasGrade(), FStatusLinhaAtual(), disponivel);
    PAplicaCampos(c);
    if (!FValidaCampo(r)) return;
    PGravaReceitaLista();
    const QDate prevista = dataRec(ui->DataPrevistaEntrega->text());
    // One expected delivery holds for the order, so it is copied to all prescriptions and rows,
    // not just to the recorded one.
    for (int k = 0; k < m_contexto.ListaReceitas.Count(); ++k) m_contexto.ListaReceitas.FReceita(k)->DataPrevistaEntrega = prevista;
    for (TLinhaGradeReceita& l : m_linhas) l.DataPrevistaEntrega = prevista;
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Erro ao confirmar receita.\r") + e.mensagem());
    return;
  }
  TMessageUtil::FInformacao(QStringLiteral("Receita ") + (alterando ? QStringLiteral("alterada") : QStringLiteral("incluída")) +
                            QStringLiteral(" com sucesso."));
  PLiberaEdicao(false);
  m_operacao.clear();
  PLimpaCampos();
  PHabilitaBotoesReceita();
  PHabilitaCampos(ui->TabSheetConsulta, false);
  PHabilitaCampos(ui->TabSheetGraus, false);
  // By now the prescription is recorded, so a failing lookup of names gets its own message and is
  // not reported as a failed recording.
  try {
    PMostraReceita();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  ui->BtExc->setEnabled(!m_linhas.isEmpty() && m_contexto.TipoAcesso != u"C" && m_contexto.BloqueiaExclusao != u"1");
  if (m_contexto.BloqueiaExclusao == u"1") ui->BtExcOft->setEnabled(false);
  // After the first inclusion the order has prescriptions, so the button offered from now on is
  // the alteration.
  if (m_contexto.ListaReceitas.Count() > 0) {
    ui->BtInc->hide();
    ui->BtAlt->show();
  }
  ui->PageControl->setCurrentWidget(ui->TabSheetConsulta);
  ui->DataEntregaReceita->setEnabled(false);
  TMessageUtil::PFoco(ui->BtIncOft);
}

// Builds the prescription from the fields and stores it in the list and the grid, without writing
// it to the database here. Errors are thrown as EErro and reported by btGravarOftClick.
void TFormReceitas::PGravaReceitaLista()
{
  const bool alterando = m_operacao == u"A";
  TReceita* gravada = alterando ? FReceitaAtual() : nullptr;
  if (alterando && !gravada) throw EErro(QStringLiteral("Receita não encontrada na lista."));
  const TLentesEmEdicao lentes = FLentesEmEdicao();
  // Everything is built on a copy first: the units move only with a
  // prescription that was recorded.
  TReceita nova = gravada ? *gravada : TReceita();
  // A new prescription gets a temporary code, derived from the list, so that FReceitaAtual can
  // find it.
  if (!gravada) nova.Codigo = TUnidadesReceita::FCodigoTemporario(m_contexto.ListaReceitas);
  nova.DataReceita = dataRec(ui->DataReceita->text());
  nova.DataProgLaboratorio = dataRec(ui->DataProgLaboratorio->text());
  nova.DataSaidaLaboratorio = dataRec(ui->DataSaidaLab->text());
  nova.DataEntregaReceita = dataRec(ui->DataEntregaReceita->text());
  nova.DataPrevistaEntrega = dataRec(ui->DataPrevistaEntrega->text());
  nova.CodCliente = ui->CodCliente->text().trimmed();
  const QString status = ui->MostraStatusReceita->currentData().toString();
  // A blank choice leaves the status that nova already has.
  if (!status.isEmpty()) nova.PAtribuiStatus(status);
  nova.Cancelada = ui->ChkReceitaCancelada->isChecked();
  nova.CodMedico = ui->CodMedico->text().trimmed();
  nova.Lentes.clear();
  nova.Tratamento = ui->Tratamento->text();
  nova.Cor = ui->Cor->text();
  nova.Observacao = ui->Observacao->text();
  nova.CodPedido = m_contexto.CodPedidoVenda;
  nova.TipoPedido = m_contexto.TipoPedidoVenda;
  nova.CodEmpresa = FFilial();
  nova.AguardandoReceita = ui->ChkAguardandoReceita->isChecked() ? 1 : 0;
  nova.Itens.CodCabReceitaOft = nova.Codigo;
  nova.Itens.CodEmpresa = nova.CodEmpresa;
  TUnidadesReceita unidades(m_contexto.kbmProd);
  using G = TValidaReceita::TGrau;
  for (int l = 0; l < 4; ++l) {
    TLenteReceita& x = nova.Itens.lente(TItensReceita::kLados[l]);
    x.Esferico = TValidaReceita::FValorGrau(FGrau(l, G::Esferico)->text());
    x.Cilindrico = TValidaReceita::FValorGrau(FGrau(l, G::Cilindrico)->text());
    x.Eixo = TValidaReceita::FValorGrau(FGrau(l, G::Eixo)->text());
    x.Dp = TValidaReceita::FValorGrau(FGrau(l, G::Dp)->text());
    x.Ap = TValidaReceita::FValorGrau(FGrau(l, G::Ap)->text());
    x.Prisma = TValidaReceita::FValorGrau(FGrau(l, G::Prisma)->text());
    x.BasePrisma = TValidaReceita::FValorGrau(
      findChild<QLineEdit*>(QStringLiteral("edt") + TValidaReceita::FPrefixo(l) + QStringLiteral("_BasePrisma"))->text());
    // Only the first two lenses have an addition field. The others get the "not informed" value,
    // and FGrau must not be dereferenced for them.
    x.Adicao = l < 2 ? TValidaReceita::FValorGrau(FGrau(l, G::Adicao)->text()) : kGrauNaoInformado;
    const QString texto = lentes.textos[l];
    x.CodProd = TReceita::FCodigoDoTexto(texto);
    const TProdutoReceitaPedido* p = texto.isEmpty() ? nullptr : unidades.FLinha(x.CodProd, TReceita::FGradeDoTexto(texto));
    // Three cases: no product gives an empty grade, a product found among the order's rows gives
    // that row's grade, and one not found there gives 0000.
    x.CodGrade = texto.isEmpty() ? QString() : p ? p->CodGrade : QStringLiteral("0000");
    x.LenteEquilibrio = findChild<QCheckBox*>(TValidaReceita::FPrefixo(l) + QStringLiteral("_LenteEquilibrio"))->isChecked();
    x.Produto = texto;
  }
  nova.Itens.Bifocal_Multifocal = lentes.bifocal ? QStringLiteral("S") : QStringLiteral("N");
  nova.CodVendedor = ui->CodVendedor->text();
  nova.NomeVendedor = ui->MostraVendedor->text();
  nova.CodClientePedido = m_contexto.CodClienteVenda;
  nova.NomeClientePedido = m_contexto.NomeClienteVenda;
  // Only an inclusion takes a number; an alteration keeps the one copied from the recorded
  // prescription.
  if (!gravada) nova.NumReceita = TColReceitas::FProximoNumeroReceita(m_conexao);
  // Recorded: now the units, then the list and the grid.
  unidades.PMoveUnidades(gravada, lentes);
  TLinhaGradeReceita linha;
  // Overwriting the object in place keeps its identity in the list. It has to follow
  // PMoveUnidades, which still needs the old lenses in gravada to tell what changes.
  if (gravada) {
    *gravada = nova;
    // Starting from the existing row keeps the columns that are not set below, such as the seller
    // and the order number.
    linha = m_linhas.at(linhaAtual());
  } else {
    m_contexto.ListaReceitas.FAdiciona(std::make_shared<TReceita>(nova));
  }
  linha.Marcador.clear();
  linha.Medico = ui->MostraMedico->text();
  linha.DataReceita = nova.DataReceita;
  linha.Cliente = ui->MostraCliente->text();
  linha.CodReceita = nova.Codigo;
  linha.DataProgLaboratorio = nova.DataProgLaboratorio;
  linha.CodStatusReceita = nova.CodStatusReceita;
  linha.CodEmpresa = nova.CodEmpresa;
  linha.Cancelada = nova.Cancelada;
  QTableWidget* g = ui->GridReceitas;
  // Selecting the new row must not start the display handler yet; btGravarOftClick shows the row
  // after it has closed the operation.
  const QSignalBlocker bloqueio(g);
  if (gravada) {
    m_linhas[linhaAtual()] = linha;
    PMostraLinhaGrade(linhaAtual());
  } else {
    m_linhas.append(linha);
    g->setRowCount(int(m_linhas.size()));
    PMostraLinhaGrade(int(m_linhas.size()) - 1);
    g->setCurrentCell(int(m_linhas.size()) - 1, 0);
  }
}

// Drops the typed values and returns to the recorded prescription. It expects an open edit,
// because PHabilitaBotoesReceita inverts the buttons. Clearing m_operacao comes before
// PMostraReceita, which would otherwise show nothing.
void TFormReceitas::BtCancelaOftalClick()
{
  PLimpaCampos();
  PLiberaEdicao(false);
  ui->PageControl->setCurrentWidget(ui->TabSheetConsulta);
  PHabilitaBotoesReceita();
  PHabilitaCampos(ui->TabSheetConsulta, false);
  PHabilitaCampos(ui->TabSheetGraus, false);
  ui->BtSair->setEnabled(true);
  ui->BtExc->setEnabled(!m_linhas.isEmpty() && m_contexto.TipoAcesso != u"C" && m_contexto.BloqueiaExclusao != u"1");
  if (m_contexto.BloqueiaExclusao == u"1") ui->BtExcOft->setEnabled(false);
  m_operacao.clear();
  PMostraReceita();
  TMessageUtil::PFoco(ui->DataPrevistaEntrega->isEnabled() ? static_cast<QWidget*>(ui->DataPrevistaEntrega) : ui->BtIncOft);
}

// Takes one prescription out of the order. It moves to ListaReceitasExcluidas instead of
// vanishing, so the caller learns of the exclusion once the order is accepted.
void TFormReceitas::BtExcOftClick()
{
  const TReceita* r = FReceitaAtual();
  if (!r) return;
  m_operacao = QStringLiteral("E");
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja realmente excluir esta receita?"))) {
    m_operacao.clear();
    return;
  }
  // The units are given back first, while r still describes the lenses that used them.
  TUnidadesReceita(m_contexto.kbmProd).PDevolveQuantidades(*r);
  const int i = linhaAtual();
  TColReceitas restantes;
  for (int k = 0; k < m_contexto.ListaReceitas.Count(); ++k) {
    // Compares addresses, not codes: r points into this list, so exactly the selected object is
    // moved.
    if (m_contexto.ListaReceitas.FReceita(k) == r) m_contexto.ListaReceitasExcluidas.FAdiciona(m_contexto.ListaReceitas.FItem(k));
    else restantes.FAdiciona(m_contexto.ListaReceitas.FItem(k));
  }
  m_contexto.ListaReceitas = restantes;
  m_linhas.removeAt(i);
  {
    // List and table must lose the same row before anything is displayed; the blocked signals keep
    // the handler from running in between.
    const QSignalBlocker bloqueio(ui->GridReceitas);
    ui->GridReceitas->removeRow(i);
  }
  ui->BtExcOft->setEnabled(!m_linhas.isEmpty());
  m_operacao.clear();
  // Printing follows the rows left.
  PAtualizaCabecalho();
  if (m_linhas.isEmpty()) PLimpaCampos();
  else {
    // The row that moves up takes the selection, or the new last one: after removing index 2 of
    // three rows, min(2, 1) selects index 1.
    ui->GridReceitas->setCurrentCell(std::min(i, int(m_linhas.size()) - 1), 0);
    PMostraReceita();
  }
}

// Excludes all prescriptions of the order after one confirmation and puts the window back to the
// state of an order without any. An invoiced order is refused.
void TFormReceitas::BtExcClick()
{
  ui->StatusBar->setText(QStringLiteral("Exclusão"));
  if (m_contexto.PedidoAberto && m_contexto.Faturado.trimmed() == u"S") {
    TMessageUtil::FAlerta(QStringLiteral("Pedido já faturado. Não é possível excluir receitas."));
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão de todas as receitas deste pedido?"))) return;
  // The items are added to the excluded list before PLimpa empties the source, otherwise there
  // would be nothing left to pass on.
  for (int k = 0; k < m_contexto.ListaReceitas.Count(); ++k)
    m_contexto.ListaReceitasExcluidas.FAdiciona(m_contexto.ListaReceitas.FItem(k));
  m_contexto.ListaReceitas.PLimpa();
  PCarregaGrade(m_contexto.ListaReceitas);
  PLimpaCampos();
  for (QPushButton* b : {ui->BtExc, ui->BtExcOft, ui->BtAltOft, ui->BtAlt, ui->BtConfig}) b->setEnabled(false);
  ui->BtAlt->hide();
  ui->BtInc->show();
  ui->BtInc->setEnabled(true);
  TMessageUtil::PFoco(ui->BtInc);
  // Confirm and cancel come back through BtInc, whose click runs BtAltClick.
  ui->btOk->setEnabled(false);
  ui->btCancelar->setEnabled(false);
  // With no prescription left, the product rows are rebuilt from the original ones instead of
  // returning the units one prescription at a time.
  TUnidadesReceita(m_contexto.kbmProd).PReconstroi(m_contexto.KbmProdOriginal);
}

// Confirms the whole order: the expected delivery is checked first, then whether products still
// lack a prescription. Each failure returns and leaves the window open.
void TFormReceitas::btOkClick()
{
  ui->StatusBar->clear();
  TValidaReceita v(m_conexao, FMovimento());
  TCamposReceita c = FCampos();
  TResultadoReceita r;
  // The date may stay blank only while the box for an awaited prescription is ticked; the default
  // result r then counts as passed.
  if (!(c.aguardando && TValidaReceita::FDataEmBranco(c.dataPrevista)))
    r = v.FValidaData(c.dataPrevista, c.dataPrevistaHabilitada, QStringLiteral("Data prevista para entrega"),
                      QStringLiteral("DataPrevistaEntrega"));
  const QDate prevista = dataRec(c.dataPrevista);
  if (r.ok && m_operacao == u"I" && prevista.isValid() && prevista < FMovimento())
    r = TResultadoReceita::falha(QStringLiteral("A data prevista para entrega não pode ser menor que a data do movimento."),
                                 QStringLiteral("DataPrevistaEntrega"));
  // Compares the expected delivery with the dates of every prescription, as it applies to all of
  // them; a blank one has nothing to compare.
  if (r.ok && !TValidaReceita::FDataEmBranco(c.dataPrevista)) r = v.FValidaPrevisaoEntrega(c, FDatasGrade());
  PAplicaCampos(c);
  if (!FValidaCampo(r)) return;
  bool alerta = false;
  const QString falta = TUnidadesReceita::FFaltamReceitas(m_conexao, m_contexto.ListaReceitas, c.itensLista,
                                                         m_contexto.kbmProd, alerta);
  if (!falta.isEmpty()) {
    // The flag alerta, set by FFaltamReceitas, chooses only the kind of message box; both kinds
    // stop the confirmation.
    if (alerta) TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), falta);
    else TMessageUtil::FAlerta(falta);
    return;
  }
  // Repeated here because the date can change after the last prescription was recorded.
  for (int k = 0; k < m_contexto.ListaReceitas.Count(); ++k) m_contexto.ListaReceitas.FReceita(k)->DataPrevistaEntrega = prevista;
  ui->BtConfig->setEnabled(FUsuarioMestre());
  // Ends the modal run, after which PEditaReceitasPedido copies the lists to its caller.
  accept();
}

// Returns to the state on entry without closing the window, so the user can start again with BtAlt
// or BtInc.
void TFormReceitas::btCancelarClick()
{
  ui->StatusBar->clear();
  PLimpaCampos();
  PHabilitaCampos(ui->TabSheetConsulta, false);
  PHabilitaCampos(ui->TabSheetGraus, false);
  ui->DataPrevistaEntrega->setEnabled(false);
  m_contexto.ListaReceitasExcluidas = TColReceitas();
  // A fresh copy each time: the original list stays untouched, and a second cancellation finds it
  // as it was on opening.
  m_contexto.ListaReceitas = copiaProfundaRec(m_contexto.ListaReceitasOriginal);
  // The free units go back with the prescriptions they count.
  m_contexto.kbmProd = m_produtosOriginais;
  PCarregaGrade(m_contexto.ListaReceitas);
  for (QPushButton* b : {ui->BtIncOft, ui->BtAltOft, ui->BtExcOft, ui->btGravarOft, ui->BtCancelaOftal, ui->btOk, ui->btCancelar})
    b->setEnabled(false);
  ui->BtAlt->setEnabled(true);
  ui->BtConfig->setEnabled(FUsuarioMestre());
  ui->BtInc->setEnabled(ui->BtInc->isVisible());
  ui->BtExc->setEnabled(!m_linhas.isEmpty() && m_contexto.TipoAcesso != u"C" && m_contexto.BloqueiaExclusao != u"1");
  ui->BtSair->setEnabled(true);
  m_operacao.clear();
  TMessageUtil::PFoco(ui->BtAlt->isVisible() ? ui->BtAlt : ui->BtInc);
  // Called again after the operation is cleared, because the call inside PCarregaGrade shows
  // nothing if an edit was still open.
  PMostraReceita();
  ui->CheckCalculaAdicional->setChecked(FParametroAtivo());
}

void TFormReceitas::BtSairClick()
{
  ui->StatusBar->clear();
  // Pending changes are undone first. The rejection then makes PEditaReceitasPedido return false
  // without copying anything to the caller.
  if (ui->btCancelar->isEnabled()) btCancelarClick();
  reject();
}
