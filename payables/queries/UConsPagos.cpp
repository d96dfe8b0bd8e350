/*
 * Runs a window that lists payments made, filtered by branch range, supplier, types, period and
 * currency, with their total and the notes of a chosen row. The constructor builds the controls
 * and then fills the lists, whose branch count decides whether a branch can be chosen. Ok
 * validates the filters, gathers them into a TFiltroConsPagos, has TConsPagosDados load the rows
 * and writes them to the grid. The filters stay disabled while a result is shown, until
 * NovaConsultaClick resets the window; a failed load reopens them at once. Enter moves the focus
 * first and then validates the field that was left.
 */
#include "payables/queries/UConsPagos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UDlgMemo.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sistema/USistema.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

// Points at the window built last, and is null once that window is destroyed.
TConsPagos* ConsPagos = nullptr;

namespace {

// The parent matters beyond ownership: PClearClose recognises the branch codes by their parent
// PainelFiliais.
QLineEdit* cpEdit(QWidget* pai, const char* nome, int tamanho)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(tamanho);
  return e;
}

TComboLookup* cpLista(QWidget* pai, const char* nome)
{
  auto* l = new TComboLookup(pai);
  l->setObjectName(QString::fromLatin1(nome));
  return l;
}

// The SQL must name its parameter V. Any row at all counts as found, so the queries passed in
// select just a constant.
bool cpExiste(TConexaoBanco* cn, const QString& sql, const QString& valor)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName("V").setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

// Incomplete text or an impossible day such as 31/02/2024 gives an invalid QDate, which
// FValidaData tests for before the value is used.
QDate cpData(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

// Titles and widths are parallel lists for the 16 visible columns. Their order is relied on
// elsewhere: PAnalitico colours column 7, the amount paid, and FTextoAnotacoes reads columns 0, 4
// and 5 as part of the payable's key. The titles are narrow UTF-8 text, hence fromUtf8 where they
// are set.
const char* const kCpTitulos[] = {"Emp.",        "Data Pagamento", "Data Vencimento", "Fornecedor", "Tipo Docto.",
                                  "Cod. Docto.", "Valor Docto",    "Valor Pago",      "Tipo Mov",   "Forma Pgto.",
                                  "Banco",       "Agência",        "Conta",           "Nº Doc.",    "Bordero/AP",
                                  "Histórico"};
const int kCpLarguras[] = {29, 64, 64, 64, 64, 64, 64, 64, 148, 64, 64, 64, 64, 64, 64, 274};

} // namespace

TConsPagos::TConsPagos(QWidget* pai) : TFrmBasico(pai), m_dm2(std::make_unique<TDm2>())
{
  setObjectName(QStringLiteral("ConsPagos"));
  setWindowTitle(QStringLiteral("Consulta de Contas Pagas"));
  montaTela();
  carregaListas();
  // Set after carregaListas, so the currency list is already filled when the code changes.
  CodMoeda->setText(QStringLiteral("01"));
  ConsPagos = this;
}

TConsPagos::~TConsPagos()
{
  // A later window may have taken the pointer over, and destroying the older one must not clear
  // it.
  if (ConsPagos == this) ConsPagos = nullptr;
}

void TConsPagos::montaTela()
{
  auto* g = new QGridLayout(this);
  int r = 0;
  // The row counter is captured by reference, so a label lands in the current row. The row
  // advances with the r++ on the last control placed in it.
  const auto rotulo = [&](const QString& t) { g->addWidget(new QLabel(t, this), r, 0); };
  rotulo(QStringLiteral("Filial"));
  PainelFiliais = new QWidget(this);
  {
    auto* h = new QHBoxLayout(PainelFiliais);
    h->setContentsMargins(0, 0, 0, 0);
    CodEmpresa1 = cpEdit(PainelFiliais, "CodEmpresa1", 2);
    MostraFilial1 = cpLista(PainelFiliais, "MostraFilial1");
    CodEmpresa2 = cpEdit(PainelFiliais, "CodEmpresa2", 2);
    MostraFilial2 = cpLista(PainelFiliais, "MostraFilial2");
    // The branch names take the width; the codes keep theirs.
    h->addWidget(CodEmpresa1);
    h->addWidget(MostraFilial1, 1);
    h->addWidget(new QLabel(QStringLiteral("a"), PainelFiliais));
    h->addWidget(CodEmpresa2);
    h->addWidget(MostraFilial2, 1);
  }
  // The branch panel and the single-branch label take the same cells, so r advances only with the
  // second. carregaListas hides the one when it shows the other.
  g->addWidget(PainelFiliais, r, 1, 1, 3);
  LbFilialUnica = new QLabel(this);
  LbFilialUnica->setObjectName(QStringLiteral("LbFilialUnica"));
  LbFilialUnica->setVisible(false);
  g->addWidget(LbFilialUnica, r++, 1, 1, 3);

  rotulo(QStringLiteral("Fornecedor"));
  CodFornec = cpEdit(this, "CodFornec", 6);
  MostraFornec = cpEdit(this, "MostraFornec", 50);
  MostraFornec->setEnabled(false);
  g->addWidget(CodFornec, r, 1);
  g->addWidget(MostraFornec, r++, 2, 1, 2);

  // The edit and list arrive as references to the member pointers, so this helper both creates the
  // controls and stores them in the window.
  const auto codigoLista = [&](const QString& texto, QLineEdit*& codigo, const char* nc, int tam, TComboLookup*& lista,
                               const char* nl) {
    rotulo(texto);
    codigo = cpEdit(this, nc, tam);
    lista = cpLista(this, nl);
    g->addWidget(codigo, r, 1);
    g->addWidget(lista, r++, 2, 1, 2);
  };
  codigoLista(QStringLiteral("Tipo de Documento"), TipoDocto, "TipoDocto", 2, MostraTipoDoc, "MostraTipoDoc");
  pgMaiusculas(TipoDocto);
  codigoLista(QStringLiteral("Tipo de Fornecedor"), TipoFor, "TipoFor", 3, MostraTipoFor, "MostraTipoFor");
  rotulo(QStringLiteral("Período"));
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  g->addWidget(DataIni, r, 1);
  g->addWidget(new QLabel(QStringLiteral(" a "), this), r, 2);
  g->addWidget(DataFim, r++, 3);
  codigoLista(QStringLiteral("Moeda"), CodMoeda, "CodMoeda", 2, MostraMoeda, "MostraMoeda");
  ConsEst = new QCheckBox(QStringLiteral("&Considerar  Estornos"), this);
  ConsEst->setObjectName(QStringLiteral("ConsEst"));
  BoxChequesPre = new QCheckBox(QStringLiteral("Incluir Cheques Pré-Datados"), this);
  BoxChequesPre->setObjectName(QStringLiteral("BoxChequesPre"));
  g->addWidget(ConsEst, r, 1);
  g->addWidget(BoxChequesPre, r++, 2, 1, 2);

  // Columns 0 to 15 are shown and 16 to 31 are hidden. The hidden ones give room for the supplier
  // code and movement number that identify a row when its notes are requested.
  Analitico = new QTableWidget(1, 32, this);
  Analitico->setObjectName(QStringLiteral("Analitico"));
  Analitico->verticalHeader()->setVisible(false);
  Analitico->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Analitico->setSelectionBehavior(QAbstractItemView::SelectRows);
  Analitico->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int c = 16; c < 32; ++c) Analitico->setColumnHidden(c, true);
  for (int c = 0; c < 16; ++c) Analitico->setColumnWidth(c, kCpLarguras[c]);
  Analitico->setVisible(false);
  // Without this filter, eventFilter would not receive the grid's FocusIn from here and could not
  // disable Ok.
  Analitico->installEventFilter(this);
  // The payments found take the room the window gains; several rows are
  // always in sight.
  PAlturaParaLinhas(Analitico, 8);
  g->setRowStretch(r, 1);
  g->addWidget(Analitico, r++, 0, 1, 4);

  LbValorTotal = new QLabel(QStringLiteral("Valor Total"), this);
  LbValorTotal->setObjectName(QStringLiteral("LbValorTotal"));
  LbTotal = new QLabel(this);
  LbTotal->setObjectName(QStringLiteral("LbTotal"));
  LbProgresso = new QLabel(this);
  LbProgresso->setObjectName(QStringLiteral("LbProgresso"));
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  for (QWidget* w : {static_cast<QWidget*>(LbValorTotal), static_cast<QWidget*>(LbTotal),
                     static_cast<QWidget*>(LbProgresso), static_cast<QWidget*>(Barra)})
    w->setVisible(false);
  // The progress while loading and the total afterwards share one line,
  // which keeps its room while empty.
  PGuardaLugarOculto(LbValorTotal);
  PGuardaLugarOculto(LbTotal);
  g->addWidget(LbValorTotal, r, 0);
  g->addWidget(LbTotal, r, 1, 1, 3);
  g->addWidget(LbProgresso, r, 0);
  g->addWidget(Barra, r++, 1, 1, 3);

  auto* w = new QWidget(this);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  BtOk = pgBotao(w, QStringLiteral("&Ok"), "BtOk");
  NovaConsulta = pgBotao(w, QStringLiteral("&Limpar"), "NovaConsulta");
  BtSair = pgBotao(w, QStringLiteral("&Sair"), "BtSair");
  btnVideoTrei = new QToolButton(w);
  btnVideoTrei->setObjectName(QStringLiteral("btnVideoTrei"));
  btnVideoTrei->setToolTip(QStringLiteral("Conheça o funcionamento desta rotina"));
  btnVideoTrei->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  for (QWidget* b : {static_cast<QWidget*>(BtOk), static_cast<QWidget*>(NovaConsulta), static_cast<QWidget*>(BtSair),
                     static_cast<QWidget*>(btnVideoTrei)})
    h->addWidget(b);
  g->addWidget(w, r++, 0, 1, 4);

  g->setColumnStretch(3, 1);
  pgTamanhoInicial(this, 1000, 0, Analitico);

  connect(BtOk, &QPushButton::clicked, this, &TConsPagos::BtOkClick);
  connect(NovaConsulta, &QPushButton::clicked, this, &TConsPagos::NovaConsultaClick);
  connect(BtSair, &QPushButton::clicked, this, &TConsPagos::close);
  connect(btnVideoTrei, &QToolButton::clicked, this, &TConsPagos::btnVideoTreiClick);
  // The slot drops the row and column of the signal and works from currentRow, which the click has
  // already set. Enter can therefore call the same method.
  connect(Analitico, &QTableWidget::cellDoubleClicked, this, &TConsPagos::PMostraAnotacoes);
  // textChanged also fires when code clears the edit, so the supplier's name goes away with its
  // code in both cases.
  connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) MostraFornec->clear();
  });
  const auto avanca = [this] { focusNextChild(); };
  // The module copies a branch picked in its list into the code.
  pgLigaCodigoLista(this, CodEmpresa1, MostraFilial1, *m_dm2, m_dm2->Filiais(), avanca);
  pgLigaCodigoLista(this, CodEmpresa2, MostraFilial2, *m_dm2, m_dm2->Filiais(), avanca);
  pgLigaCodigoLista(this, TipoDocto, MostraTipoDoc, {}, avanca);
  pgLigaCodigoLista(this, TipoFor, MostraTipoFor, {}, avanca);
  pgLigaCodigoLista(this, CodMoeda, MostraMoeda, {}, avanca);
}

void TConsPagos::carregaListas()
{
  TConexaoBanco* cn = conexao();
  pgEncheLista(m_dm2->Filiais(), MostraFilial1, "CODEMPRESA", "NOMEEMPRESA", "CODEMPRESA");
  pgEncheLista(m_dm2->Filiais(), MostraFilial2, "CODEMPRESA", "NOMEEMPRESA", "CODEMPRESA");
  pgEncheLista(cn, MostraTipoDoc, "SELECT TIPODOCTO, DESCTIPO FROM TIPODOC ORDER BY DESCTIPO", "TIPODOCTO", "DESCTIPO");
  pgEncheLista(cn, MostraTipoFor, "SELECT CODTIPO, DESCTIPO FROM TIPOFOR ORDER BY DESCTIPO", "CODTIPO", "DESCTIPO");
  pgEncheLista(m_dm2->IdenMoe(), MostraMoeda, "CODMOEDA", "DESCRICAO", "CODMOEDA");
  // With one branch there is nothing to choose. m_filialUnica makes FValidaFilial accept at once,
  // makes FFiltro use that branch for both ends of the range and keeps PHabDados from enabling the
  // branch controls.
  if (MostraFilial1->count() == 1) {
    m_filialUnica = true;
    PainelFiliais->setVisible(false);
    CodEmpresa1->setEnabled(false);
    CodEmpresa2->setEnabled(false);
    LbFilialUnica->setText(MostraFilial1->itemText(0));
    LbFilialUnica->setVisible(true);
  }
  TConsulta p(cn);
  p.setSQL("SELECT * FROM PARACAD");
  p.Open();
  // FindField gives null when PARACAD lacks the column, and the lists are then left as they are.
  // If the column exists, an empty table or any value but "S" disables them here.
  if (TCampo* c = p.FindField(QStringLiteral("ABRIRCOMBOFILIAIS"))) {
    const bool abre = !p.IsEmpty() && c->AsString().trimmed() == QLatin1String("S");
    MostraFilial1->setEnabled(abre);
    MostraFilial2->setEnabled(abre);
  }
}

bool TConsPagos::eventFilter(QObject* alvo, QEvent* evento)
{
  // From here Ok stays disabled until NovaConsultaClick enables it again.
  if (alvo == Analitico && evento->type() == QEvent::FocusIn) BtOk->setEnabled(false);
  // Esc is the window's own over a dropped-down list too.
  if (pgEventoEsc(evento)) {
    // The list is closed before PClearClose because that call may close the window. Returning true
    // ends the handling of this key press, so the same Esc does not act twice.
    for (TComboLookup* l : {MostraFilial1, MostraFilial2, MostraTipoDoc, MostraTipoFor, MostraMoeda}) {
      if (!FListaAberta(l)) continue;
      evento->accept();
      l->hidePopup();
      PClearClose();
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TConsPagos::FTeclaEnter()
{
  // Remembered before the base class moves the focus; afterwards focusWidget() is the next
  // control, while validation concerns the one just left.
  QWidget* deixado = focusWidget();
  if (deixado == Analitico || Analitico->isAncestorOf(deixado)) {
    PMostraAnotacoes();
    return true;
  }
  if (pgClicaBotao(deixado)) return true;
  if (!TFrmBasico::FTeclaEnter()) return false;
  // The results are not used here, since the validators report their own refusals. FValidaCampos
  // runs the checks again before anything is loaded.
  if (deixado == CodEmpresa1 || deixado == MostraFilial1) FValidaFilial(true);
  else if (deixado == CodEmpresa2 || deixado == MostraFilial2) FValidaFilial(false);
  else if (deixado == CodFornec) FValidaFornecedor(true);
  else if (deixado == TipoDocto || deixado == MostraTipoDoc) FValidaTipoDocto();
  else if (deixado == TipoFor) FValidaTipoFor();
  else if (deixado == DataIni) FValidaData(true);
  else if (deixado == DataFim) FValidaData(false);
  else if (deixado == CodMoeda || deixado == MostraMoeda) FValidaMoeda();
  // A branch list reached by Enter drops down; the other lists when their
  // code is empty.
  const struct {
    TComboLookup* lista;
    QLineEdit* codigo;
  } listas[] = {{MostraFilial1, nullptr}, {MostraFilial2, nullptr}, {MostraTipoDoc, TipoDocto},
                {MostraTipoFor, TipoFor},  {MostraMoeda, CodMoeda}};
  // The focus is asked for again because a validator can move it, as FValidaMoeda does with PFoco;
  // a list that has lost the focus must not drop down.
  for (const auto& l : listas)
    if (focusWidget() == l.lista && l.lista->isEnabled() && (!l.codigo || l.codigo->text().trimmed().isEmpty()))
      l.lista->showPopup();
  return true;
}

bool TConsPagos::FTeclaEsc()
{
  PClearClose();
  return true;
}

// Looks for content in the edits and lists, nested ones included, then either clears the window or
// closes it.
void TConsPagos::PClearClose()
{
  bool algo = false;
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    // Hidden edits are skipped, except the branch codes, which are examined even while their panel
    // is hidden.
    if (!e->isVisibleTo(this) && e->parentWidget() != PainelFiliais) continue;
    // A masked edit returns its separators even when nothing was typed, so an empty date would
    // look filled; only its digits count.
    if (e->inputMask().isEmpty() ? !e->text().isEmpty() : !pgDigitos(e->text()).isEmpty()) algo = true;
  }
  for (TComboLookup* l : findChildren<TComboLookup*>())
    if (!l->KeyValue().isNull()) algo = true;
  if (algo) NovaConsultaClick();
  else close();
}

bool TConsPagos::FValidaFilial(bool primeira)
{
  if (m_filialUnica) return true;
  QLineEdit* e = primeira ? CodEmpresa1 : CodEmpresa2;
  if (!e->text().trimmed().isEmpty()) {
    // Padding comes before the lookup and the range test, so "1" is searched as "01".
    e->setText(FZeroEsquerda(e->text().trimmed(), 2));
    if (!cpExiste(conexao(), QStringLiteral("SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :V"), e->text()))
      return pgRecusa(e, QStringLiteral("Empresa não cadastrada!"), true);
    const QString a = CodEmpresa1->text().trimmed(), b = CodEmpresa2->text().trimmed();
    // The codes are compared as text, which agrees with number order once both have two digits:
    // "02" comes before "10", whereas "2" would not. Equal codes pass and select one branch.
    if (!a.isEmpty() && !b.isEmpty() && b < a) {
      // When the first code is at fault, the old upper end is dropped as well. A refused second
      // code leaves the first as it is.
      if (primeira) {
        CodEmpresa2->clear();
        return pgRecusa(e, QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira!!"), true);
      }
      return pgRecusa(e, QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira!"), true);
    }
  }
  // An empty end opens the range: the first code takes the first list entry and the second takes
  // the last. This relies on the branch list being in code order.
  if (e->text().trimmed().isEmpty() && MostraFilial1->count() > 0)
    e->setText(primeira ? MostraFilial1->itemData(0).toString()
                        : MostraFilial2->itemData(MostraFilial2->count() - 1).toString());
  return true;
}

bool TConsPagos::FValidaFornecedor(bool comEnter)
{
  if (CodFornec->text().trimmed().isEmpty()) {
    // The search opens only for Enter on the field. During the checks made by Ok an empty supplier
    // is simply accepted.
    if (comEnter) pgPesquisaFornecedor(CodFornec, MostraFornec);
    return true;
  }
  CodFornec->setText(FZeroEsquerda(CodFornec->text().trimmed(), 6));
  if (!m_dm2->FLocalizaFornecedor(CodFornec->text())) {
    MostraFornec->clear();
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não cadastrado!"), true);
  }
  // Fornece() is read only after FLocalizaFornecedor has found the code, since that call puts the
  // data module on the supplier's record.
  MostraFornec->setText(m_dm2->Fornece().FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  return true;
}

bool TConsPagos::FValidaTipoDocto()
{
  // An empty type is accepted as no choice. Unlike the numeric codes, this one is not padded with
  // zeros before the lookup.
  if (TipoDocto->text().trimmed().isEmpty()) return true;
  if (!cpExiste(conexao(), QStringLiteral("SELECT 1 FROM TIPODOC WHERE TIPODOCTO = :V"), TipoDocto->text().trimmed()))
    return pgRecusa(TipoDocto, QStringLiteral("Tipo de documento não cadastrado!"), true);
  return true;
}

bool TConsPagos::FValidaTipoFor()
{
  if (TipoFor->text().trimmed().isEmpty()) return true;
  // Padded to three digits before the lookup, so "7" is searched and later filtered as "007".
  TipoFor->setText(FZeroEsquerda(TipoFor->text().trimmed(), 3));
  if (!cpExiste(conexao(), QStringLiteral("SELECT 1 FROM TIPOFOR WHERE CODTIPO = :V"), TipoFor->text()))
    return pgRecusa(TipoFor, QStringLiteral("Tipo de fornecedor não cadastrado!"), true);
  return true;
}

bool TConsPagos::FValidaData(bool inicial)
{
  QLineEdit* e = inicial ? DataIni : DataFim;
  QLineEdit* outra = inicial ? DataFim : DataIni;
  // An empty end becomes a far-off date, so leaving both blank gives 01/01/1901 to 01/01/2999 and
  // the filter still receives two valid dates.
  if (pgDigitos(e->text()).isEmpty()) e->setText(inicial ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
  else e->setText(pgCompletaData(e->text()));
  if (!cpData(e).isValid()) return pgRecusa(e, QStringLiteral("Data inválida!"), true);
  // An empty opposite date is no error here; it gets its default when its own turn comes.
  if (pgDigitos(outra->text()).isEmpty()) return true;
  outra->setText(pgCompletaData(outra->text()));
  if (!cpData(outra).isValid()) return pgRecusa(outra, QStringLiteral("Data inválida."), true);
  // Only a start later than the end is refused. Equal dates pass and give a period of one day.
  if (cpData(DataIni) > cpData(DataFim))
    return pgRecusa(e,
                    inicial ? QStringLiteral("A data inicial não pode ser maior que a final!")
                            : QStringLiteral("Data final não pode ser menor que a inicial!"),
                    true);
  return true;
}

bool TConsPagos::FValidaMoeda()
{
  if (CodMoeda->text().trimmed().isEmpty()) {
    // An empty code is tolerated while the focus is in the currency list, where the user can still
    // pick one.
    if (MostraMoeda->hasFocus()) return true;
    return pgRecusa(CodMoeda, QStringLiteral("Moeda não pode ficar em branco!"), false);
  }
  CodMoeda->setText(FZeroEsquerda(CodMoeda->text().trimmed(), 2));
  if (!cpExiste(conexao(), QStringLiteral("SELECT 1 FROM IDENMOE WHERE CODMOEDA = :V"), CodMoeda->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Código de moeda não encontrado!"));
    // The unknown code is replaced by the default, yet the result is still false: the load stops,
    // and the user sees the changed currency before trying again.
    CodMoeda->setText(QStringLiteral("01"));
    TMessageUtil::PFoco(CodMoeda);
    return false;
  }
  return true;
}

bool TConsPagos::FValidaCampos()
{
  // The && chain stops at the first refusal, so one bad field gives one message. The checks also
  // write to the fields, padding codes and filling empty branches and dates, so they must run
  // before FFiltro reads them.
  return FValidaFilial(true) && FValidaFilial(false) && FValidaFornecedor(false) && FValidaTipoDocto() &&
         FValidaTipoFor() && FValidaData(true) && FValidaData(false) && FValidaMoeda();
}

TFiltroConsPagos TConsPagos::FFiltro() const
{
  TFiltroConsPagos f;
  const QString primeira = MostraFilial1->count() ? MostraFilial1->itemData(0).toString() : QString();
  const QString ultima = MostraFilial2->count() ? MostraFilial2->itemData(MostraFilial2->count() - 1).toString() : QString();
  // || binds tighter than ?:, so a single branch or an empty code both select the first entry.
  // With codes "02" and empty, and a last branch "09", the range is "02" to "09".
  f.CodEmpresaIni = m_filialUnica || CodEmpresa1->text().trimmed().isEmpty() ? primeira : CodEmpresa1->text().trimmed();
  f.CodEmpresaFim = m_filialUnica ? primeira : (CodEmpresa2->text().trimmed().isEmpty() ? ultima : CodEmpresa2->text().trimmed());
  f.CodFornec = CodFornec->text().trimmed();
  f.TipoDocto = TipoDocto->text().trimmed();
  f.TipoFor = TipoFor->text().trimmed();
  // These are valid only if FValidaData has accepted the texts; cpData reports no error of its
  // own.
  f.DataIni = cpData(DataIni);
  f.DataFim = cpData(DataFim);
  f.CodMoeda = CodMoeda->text().trimmed();
  f.ConsideraEstornos = ConsEst->isChecked();
  f.IncluiCheques = BoxChequesPre->isChecked();
  return f;
}

void TConsPagos::BtOkClick()
{
  // The enabled test also covers calls that do not come from a click on the button.
  if (!BtOk->isEnabled() || !FValidaCampos()) return;
  // Lets pending repaints happen first, because the load then runs in this same thread.
  QCoreApplication::processEvents();
  try {
    // Declared inside the try block, so it is destroyed before the catch body runs and the error
    // message does not appear under the wait cursor.
    TCursorEspera espera;
    PAnalitico();
  } catch (const EErro& e) {
    // A currency without a quotation, a failed read: nothing shown, the filters open again.
    LbProgresso->setVisible(false);
    Barra->setVisible(false);
    PHabDados();
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Reached only after a successful load. After a failure this line is skipped, so the user can
  // correct the filters and press Ok again.
  BtOk->setEnabled(false);
}

void TConsPagos::PAnalitico()
{
  PDesabDados();
  m_total = 0;
  // The grid is emptied first and rows are written only after FCarrega has returned, so an
  // exception from it leaves no half-filled result.
  PLimpaGrid();
  for (int c = 0; c < 16; ++c)
    Analitico->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kCpTitulos[c])));
  // FCarrega reports through two callbacks: the first starts a stage with its text and number of
  // steps and sets the bar back to zero, the second advances it by one. A maximum of 0 makes
  // QProgressBar show a busy indicator instead of a percentage.
  const auto linhas = TConsPagosDados::FCarrega(
    conexao(), FFiltro(), m_total,
    [this](const QString& texto, int maximo) {
      LbProgresso->setText(texto);
      LbProgresso->setVisible(true);
      Barra->setRange(0, maximo);
      Barra->setValue(0);
      Barra->setVisible(true);
    },
    [this] { Barra->setValue(Barra->value() + 1); });
  // Every cell of every row is written anew, the hidden keys included, so
  // that nothing of an earlier run stays behind.
  Analitico->setRowCount(int(linhas.size()));
  for (int i = 0; i < int(linhas.size()); ++i) {
    const TLinhaConsPagos& l = linhas[size_t(i)];
    for (int c = 0; c < 16; ++c) {
      // value(c) gives an empty text past the end of the list, so a row with fewer than 16 cells
      // shows blanks instead of failing.
      auto* item = new QTableWidgetItem(l.Celulas.value(c));
      if (c == 7) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setForeground(Qt::blue);
      }
      // The table takes ownership of the item and deletes the one it replaces, so nothing is freed
      // here.
      Analitico->setItem(i, c, item);
    }
    Analitico->setItem(i, kColFornec, new QTableWidgetItem(l.CodFornec));
    Analitico->setItem(i, kColNumOrd, new QTableWidgetItem(l.NumOrd));
  }
  PAlargaColunasAoConteudo(Analitico);
  LbProgresso->setVisible(false);
  Barra->setVisible(false);
  Analitico->setVisible(true);
  // The total and the hint share one label, with 33 spaces keeping them apart.
  LbTotal->setText(TConsPagosDados::FValor(m_total) + QString(33, QLatin1Char(' ')) +
                   QStringLiteral("Para visualizar o histórico do titulo de um duplo clique no mesmo."));
  LbTotal->setVisible(true);
  LbValorTotal->setVisible(true);
  NovaConsulta->setEnabled(true);
}

QString TConsPagos::FTextoAnotacoes() const
{
  const int r = Analitico->currentRow();
  // A hidden grid holds no result, and currentRow is -1 when nothing is selected; both give an
  // empty text.
  if (!Analitico->isVisible() || r < 0 || r >= Analitico->rowCount()) return {};
  const auto celula = [&](int c) {
    const QTableWidgetItem* it = Analitico->item(r, c);
    // A cell that was never written has no item, as in the blank row left by PLimpaGrid, and reads
    // as empty.
    return it ? it->text() : QString();
  };
  // A cheque row has no movement or document of its own: its note and
  // annotations come out empty.
  return TConsPagosDados::FAnotacoes(conexao(), celula(0), celula(4), celula(5), celula(kColFornec),
                                     celula(kColNumOrd));
}

void TConsPagos::PMostraAnotacoes()
{
  const QString texto = FTextoAnotacoes();
  // A row without notes opens no window, so a double click or Enter on it has no visible effect.
  if (!texto.isEmpty()) TFDlgMemo::PMostraTexto(QStringLiteral("Anotações"), texto);
}

void TConsPagos::PLimpaGrid()
{
  // clearContents deletes the cells but keeps the column titles; the grid is then cut to one blank
  // row.
  Analitico->clearContents();
  Analitico->setRowCount(1);
}

void TConsPagos::PDesabDados()
{
  // MostraFornec is not in this list because montaTela disables it for good; it only displays the
  // name found.
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, CodEmpresa2, MostraFilial1, MostraFilial2, CodFornec,
                                                     TipoDocto, MostraTipoDoc, TipoFor, MostraTipoFor, DataIni, DataFim,
                                                     CodMoeda, MostraMoeda, ConsEst, BoxChequesPre})
    w->setEnabled(false);
}

void TConsPagos::PHabDados()
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodFornec, TipoDocto, MostraTipoDoc, TipoFor, MostraTipoFor, DataIni,
                                                     DataFim, CodMoeda, MostraMoeda, ConsEst, BoxChequesPre})
    w->setEnabled(true);
  // The branch controls are handled apart, since with a single branch they must remain disabled.
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, CodEmpresa2, MostraFilial1, MostraFilial2})
    w->setEnabled(!m_filialUnica);
}

void TConsPagos::NovaConsultaClick()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec, MostraFornec, TipoDocto, TipoFor, DataIni, DataFim, CodMoeda})
    e->clear();
  // A null key means no choice, which is what PClearClose tests for in the lists.
  for (TComboLookup* l : {MostraFilial1, MostraFilial2, MostraTipoDoc, MostraTipoFor, MostraMoeda}) l->setKeyValue({});
  // The default currency is written after both loops, which would otherwise erase it.
  CodMoeda->setText(QStringLiteral("01"));
  ConsEst->setChecked(false);
  BoxChequesPre->setChecked(false);
  m_total = 0;
  LbTotal->clear();
  LbTotal->setVisible(false);
  LbValorTotal->setVisible(false);
  PLimpaGrid();
  Analitico->setVisible(false);
  PHabDados();
  NovaConsulta->setEnabled(true);
  // Undoes the disabling done after a successful load or when the grid took the focus.
  BtOk->setEnabled(true);
  // Comes after PHabDados because a disabled control cannot take the focus. With a single branch
  // the code edits are hidden, so the supplier comes first.
  TMessageUtil::PFoco(m_filialUnica ? CodFornec : CodEmpresa1);
}

void TConsPagos::btnVideoTreiClick()
{
  try {
    const QString url = FUrlVideoTreinamento(conexao(), QStringLiteral("CONSPAG")).trimmed();
    // With no address configured the button does nothing and shows no message.
    if (url.isEmpty()) return;
    // A refused address is turned into an EErro, so it reaches the same alert as an error raised
    // while the address is being read.
    if (!FAbreVideoTreinamento(conexao(), QStringLiteral("CONSPAG")))
      throw EErro(QStringLiteral("O endereço \"") + url +
                  QStringLiteral("\" não pôde ser aberto: apenas endereços http ou https são aceitos."));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\r") + e.mensagem());
  }
}
