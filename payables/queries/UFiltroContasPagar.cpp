/*
 * Builds the filter widgets, fills their lookup lists and checks each value against the database.
 * The constructor lays out the grid, loads the lists from either the lookup module or plain SQL,
 * and then sets the currency. On Enter, FTrataEnter finds the field just left and runs its check,
 * which normalises the text, looks it up, marks the list and may move the focus. FValidaTodos runs
 * the same checks in sequence with m_validandoOk set, so that they leave the focus alone unless
 * one refuses. PCompletaFiliais belongs after it, and the value getters then read straight from
 * the widgets.
 */
#include "payables/queries/UFiltroContasPagar.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFrmBasico.h"
#include "core/controles/UFuncoesForm.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QAbstractItemView>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kCaFormatoData = QStringLiteral("dd/MM/yyyy");

// True for text with nothing typed in it: "__/__/____", "  /  /    " and the empty string, where
// the loop never runs. One digit, as in "1_/__/____", makes it false.
bool caSoMascara(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

// Text that is no real date, such as "31/02/2024" or an unfilled mask, gives an invalid QDate, so
// callers test isValid() before they compare.
QDate caData(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), kCaFormatoData); }

QLineEdit* caEdit(QWidget* pai, const char* nome, int tamanho, bool maiusculas)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(tamanho);
  if (maiusculas) pgMaiusculas(e);
  return e;
}

// The list carries the object name of its code field as help keyword, so the code field must be
// created and named before its list.
TComboLookup* caLista(QWidget* pai, const char* nome, QLineEdit* codigo)
{
  auto* c = new TComboLookup(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setHelpKeyword(codigo->objectName());
  c->setMinimumWidth(160);
  return c;
}

// The list shows the chosen code, or none.
void caMarcaLista(TComboLookup* lista, const QString& codigo)
{
  lista->setKeyValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
}

} // namespace

// A listasDoDm2 request without a module counts as false, so m_listasDoDm2 being true guarantees
// that m_dm2 can be dereferenced. The supplier check depends on m_dm2 alone and uses the module
// even when the lists come from SQL.
TFiltroContasPagar::TFiltroContasPagar(TFrmBasico* janela, TConexaoBanco* conexao, TMensagensFiltroPagar mensagens,
                                       QWidget* pai, TDm2* dm2, bool listasDoDm2)
  : QWidget(pai), m_janela(janela), m_conexao(conexao), m_dm2(dm2), m_listasDoDm2(dm2 && listasDoDm2),
    m_msg(std::move(mensagens))
{
  setObjectName(QStringLiteral("FiltroContasPagar"));
  montaTela();
  // Needs the widgets that montaTela creates. The currency is set after it, when MostraMoeda
  // already has its items and its link to the code field.
  carregaListas();
  CodMoeda->setText(QStringLiteral("01"));
}

void TFiltroContasPagar::montaTela()
{
  EditMatriz = new QLabel(this);
  EditMatriz->setObjectName(QStringLiteral("EditMatriz"));
  EditMatriz->setVisible(false);
  CodEmpresa1 = caEdit(this, "CodEmpresa1", 2, true);
  MostraEmpresa1 = caLista(this, "MostraEmpresa1", CodEmpresa1);
  CodEmpresa2 = caEdit(this, "CodEmpresa2", 2, true);
  MostraEmpresa2 = caLista(this, "MostraEmpresa2", CodEmpresa2);
  CodFornec = caEdit(this, "CodFornec", 6, true);
  MostraFornec = new QLineEdit(this);
  MostraFornec->setObjectName(QStringLiteral("MostraFornec"));
  MostraFornec->setReadOnly(true);
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  TipoDocto = caEdit(this, "TipoDocto", 2, true);
  MostraTipoDoc = caLista(this, "MostraTipoDoc", TipoDocto);
  TipoFor = caEdit(this, "TipoFor", 3, true);
  MostraTipoFor = caLista(this, "MostraTipoFor", TipoFor);
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  CodMoeda = caEdit(this, "CodMoeda", 2, false);
  MostraMoeda = caLista(this, "MostraMoeda", CodMoeda);
  chkChequePre = new QCheckBox(QStringLiteral("Incluir os Cheques Pré-Datados"), this);
  chkChequePre->setObjectName(QStringLiteral("chkChequePre"));

  auto* g = m_grade = new QGridLayout(this);
  g->setContentsMargins(0, 0, 0, 0);
  auto rot = [this](const QString& t) { return new QLabel(t, this); };
  int l = 0;
  QLabel* rFilial = rot(QStringLiteral("Filial"));
  QLabel* rA = rot(QStringLiteral(" a "));
  // Only the " a " between the two branches is kept for hiding; the "Filial" caption stays,
  // because it also labels EditMatriz when there is a single branch.
  m_rotulosFilial = {rA};
  g->addWidget(rFilial, l, 0);
  g->addWidget(CodEmpresa1, l, 1);
  g->addWidget(MostraEmpresa1, l, 2);
  g->addWidget(rA, l, 3);
  g->addWidget(CodEmpresa2, l, 4);
  g->addWidget(MostraEmpresa2, l, 5);
  // EditMatriz shares the cells of the branch fields. The overlap never shows, since carregaListas
  // makes either the label or the fields visible. The l++ sits on the last widget of the row, here
  // and in the rows below.
  g->addWidget(EditMatriz, l++, 1, 1, 5);
  QLabel* rFornec = rot(QStringLiteral("Fornecedor"));
  g->addWidget(rFornec, l, 0);
  g->addWidget(CodFornec, l, 1);
  g->addWidget(MostraFornec, l++, 2, 1, 4);
  g->addWidget(rot(QStringLiteral("Tipo de Documento")), l, 0);
  g->addWidget(TipoDocto, l, 1);
  g->addWidget(MostraTipoDoc, l++, 2, 1, 4);
  QLabel* rTipoFor = rot(QStringLiteral("Tipo de Fornecedor"));
  g->addWidget(rTipoFor, l, 0);
  g->addWidget(TipoFor, l, 1);
  g->addWidget(MostraTipoFor, l++, 2, 1, 4);
  QLabel* rPeriodo = m_rotuloPeriodo = rot(QStringLiteral("Período"));
  QLabel* rAte = m_rotuloAte = rot(QStringLiteral(" a "));
  // Everything setMostraFornecedorEPeriodo shows or hides. A widget added to one of these three
  // rows must be added here as well.
  m_linhasFornecedorEPeriodo = {rFornec, CodFornec, MostraFornec, rTipoFor, TipoFor, MostraTipoFor,
                                rPeriodo, DataIni, rAte, DataFim};
  g->addWidget(rPeriodo, l, 0);
  g->addWidget(DataIni, l, 1, 1, 2);
  g->addWidget(rAte, l, 3);
  g->addWidget(DataFim, l++, 4, 1, 2);
  g->addWidget(m_rotuloMoeda = rot(QStringLiteral("Moeda")), l, 0);
  g->addWidget(CodMoeda, l, 1);
  g->addWidget(MostraMoeda, l++, 2, 1, 4);
  g->addWidget(chkChequePre, l++, 1, 1, 5);
  g->setColumnStretch(2, 1);
  g->setColumnStretch(5, 1);

  QWidget* ordem[] = {CodEmpresa1, MostraEmpresa1, CodEmpresa2, MostraEmpresa2, CodFornec, TipoDocto, MostraTipoDoc,
                      TipoFor,     MostraTipoFor,  DataIni,     DataFim,        CodMoeda,  MostraMoeda,   chkChequePre};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  // The order matters: tabelas below is matched to these pairs by index, with Filiais listed twice
  // because both branch fields read it.
  const QList<QPair<QLineEdit*, TComboLookup*>> pares = {{CodEmpresa1, MostraEmpresa1},
                                                         {CodEmpresa2, MostraEmpresa2},
                                                         {TipoDocto, MostraTipoDoc},
                                                         {TipoFor, MostraTipoFor},
                                                         {CodMoeda, MostraMoeda}};
  const auto avancaFoco = [this] { PMoveFoco(m_janela, true); };
  if (m_listasDoDm2) {
    TConsulta* tabelas[] = {&m_dm2->Filiais(), &m_dm2->Filiais(), &m_dm2->TipoDoc(), &m_dm2->TipoFor(),
                            &m_dm2->IdenMoe()};
    for (int i = 0; i < pares.size(); ++i)
      pgLigaCodigoLista(m_janela, pares[i].first, pares[i].second, *m_dm2, *tabelas[i], avancaFoco);
  } else {
    for (const auto& par : pares) pgLigaCodigoLista(m_janela, par.first, par.second, nullptr, avancaFoco);
  }
  // Emptying the code clears the supplier name at once. A name for a newly typed code appears only
  // when CodFornecExit2 has looked it up.
  connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) MostraFornec->clear();
  });
}

void TFiltroContasPagar::carregaListas()
{
  if (m_listasDoDm2) {
    // Both branch lists must stay in code order, because PCompletaFiliais takes the last item as
    // the highest branch.
    pgEncheLista(m_dm2->Filiais(), MostraEmpresa1, "CODEMPRESA", "NOMEEMPRESA", "CODEMPRESA", true);
    pgEncheLista(m_dm2->Filiais(), MostraEmpresa2, "CODEMPRESA", "NOMEEMPRESA", "CODEMPRESA", true);
    pgEncheLista(m_dm2->TipoDoc(), MostraTipoDoc, "TIPODOCTO", "DESCTIPO", "DESCTIPO", true);
    pgEncheLista(m_dm2->TipoFor(), MostraTipoFor, "CODTIPO", "DESCTIPO", "DESCTIPO", true);
    pgEncheLista(m_dm2->IdenMoe(), MostraMoeda, "CODMOEDA", "DESCRICAO", "DESCRICAO", true);
  } else {
    // COALESCE keeps the row readable when the name is null: in SQL, null joined to text is null,
    // so branch 03 without a name would have no text at all instead of " - 03".
    pgEncheLista(m_conexao, MostraEmpresa1,
                 QStringLiteral("SELECT CODEMPRESA, COALESCE(NOMEEMPRESA, '') || ' - ' || CODEMPRESA AS TEXTO "
                                "FROM FILIAIS ORDER BY CODEMPRESA"),
                 "CODEMPRESA", "TEXTO");
    pgEncheLista(m_conexao, MostraEmpresa2,
                 QStringLiteral("SELECT CODEMPRESA, COALESCE(NOMEEMPRESA, '') || ' - ' || CODEMPRESA AS TEXTO "
                                "FROM FILIAIS ORDER BY CODEMPRESA"),
                 "CODEMPRESA", "TEXTO");
    pgEncheLista(m_conexao, MostraTipoDoc,
                 QStringLiteral("SELECT TIPODOCTO, COALESCE(DESCTIPO, '') || ' - ' || TIPODOCTO AS TEXTO "
                                "FROM TIPODOC ORDER BY DESCTIPO"),
                 "TIPODOCTO", "TEXTO");
    pgEncheLista(m_conexao, MostraTipoFor,
                 QStringLiteral("SELECT CODTIPO, COALESCE(DESCTIPO, '') || ' - ' || CODTIPO AS TEXTO "
                                "FROM TIPOFOR ORDER BY DESCTIPO"),
                 "CODTIPO", "TEXTO");
    pgEncheLista(m_conexao, MostraMoeda,
                 QStringLiteral("SELECT CODMOEDA, COALESCE(DESCRICAO, '') || ' - ' || CODMOEDA AS TEXTO "
                                "FROM IDENMOE ORDER BY DESCRICAO"),
                 "CODMOEDA", "TEXTO");
  }

  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM FILIAIS"));
  q.Open();
  // Exactly one branch switches to the label; none or several keep the range fields. With the flag
  // set both branch checks pass at once, so the hidden codes stay empty until PCompletaFiliais
  // fills them, for example as "00" to "01".
  m_filialUnica = q.Fields(0).AsInteger() == 1;
  if (m_filialUnica) {
    if (m_listasDoDm2) {
      // This moves the current record of the module's own Filiais table, the same one the lists
      // were filled from.
      m_dm2->Filiais().First();
      EditMatriz->setText(m_dm2->Filiais().FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed());
    } else {
      q.setSQL(QStringLiteral("SELECT NOMEEMPRESA FROM FILIAIS"));
      q.Open();
      EditMatriz->setText(q.Fields(0).AsString().trimmed());
    }
    for (QWidget* w : {static_cast<QWidget*>(CodEmpresa1), static_cast<QWidget*>(MostraEmpresa1),
                       static_cast<QWidget*>(CodEmpresa2), static_cast<QWidget*>(MostraEmpresa2)})
      w->setVisible(false);
    for (QLabel* r : m_rotulosFilial) r->setVisible(false);
    EditMatriz->setVisible(true);
  }
  // The branch lists open only when the parameters allow it.
  if (FExisteCampo(m_conexao, QStringLiteral("PARACAD"), QStringLiteral("ABRIRCOMBOFILIAIS"))) {
    q.setSQL(QStringLiteral("SELECT FIRST 1 ABRIRCOMBOFILIAIS FROM PARACAD"));
    q.Open();
    // Only "S" opens the lists: a PARACAD without rows or with another value disables them. When
    // the column does not exist this block is skipped and they stay enabled. PHabDados repeats the
    // same rule, so change both together.
    const bool abre = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
    MostraEmpresa1->setEnabled(abre);
    MostraEmpresa2->setEnabled(abre);
  }
}

// Call it once, after construction: a second call would swap the two rows back while
// m_arranjoDoRelatorio stays true.
void TFiltroContasPagar::setArranjoDoRelatorio()
{
  m_arranjoDoRelatorio = true;
  // The currency's row and the period's change places.
  int linhaPeriodo = 0, linhaMoeda = 0, c = 0, rs = 0, cs = 0;
  // Both rows are read before anything is removed, since a widget taken out of the grid no longer
  // has a position. As montaTela builds it, the period is in row 4 and the currency in row 5, and
  // they trade places.
  m_grade->getItemPosition(m_grade->indexOf(DataIni), &linhaPeriodo, &c, &rs, &cs);
  m_grade->getItemPosition(m_grade->indexOf(CodMoeda), &linhaMoeda, &c, &rs, &cs);
  // removeWidget only takes the widgets out of the layout; they keep their parent and their
  // contents, and are added again below.
  for (QWidget* w : std::initializer_list<QWidget*>{m_rotuloPeriodo, DataIni, m_rotuloAte, DataFim, m_rotuloMoeda,
                                                    CodMoeda, MostraMoeda})
    m_grade->removeWidget(w);
  m_grade->addWidget(m_rotuloMoeda, linhaPeriodo, 0);
  m_grade->addWidget(CodMoeda, linhaPeriodo, 1);
  m_grade->addWidget(MostraMoeda, linhaPeriodo, 2, 1, 4);
  m_grade->addWidget(m_rotuloPeriodo, linhaMoeda, 0);
  m_grade->addWidget(DataIni, linhaMoeda, 1, 1, 2);
  m_grade->addWidget(m_rotuloAte, linhaMoeda, 3);
  m_grade->addWidget(DataFim, linhaMoeda, 4, 1, 2);
  // Relinking this stretch is enough: the fields before MostraTipoFor keep their order, and
  // chkChequePre ends up after DataFim.
  QWidget* ordem[] = {MostraTipoFor, CodMoeda, MostraMoeda, DataIni, DataFim};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// The list's present contents are saved as the description order, so call this while the list is
// still as carregaListas filled it, before any rearrangement into code order.
void TFiltroContasPagar::setOrdemTiposFornecedor(TOrdemTiposFornecedor ordem)
{
  m_ordemTipos = ordem;
  m_tiposPorDescricaoItens.clear();
  for (int i = 0; i < MostraTipoFor->count(); ++i)
    m_tiposPorDescricaoItens.append({MostraTipoFor->itemText(i), MostraTipoFor->itemData(i)});
  if (ordem == TOrdemTiposFornecedor::PorDescricao) return;
  PArrumaTiposFornecedor(false);
  // The filter goes on the popup's view, not on the combo, because eventFilter waits for the
  // view's Hide event. It is also installed for DescricaoAoEntrarFica, where eventFilter does not
  // react to it.
  MostraTipoFor->view()->installEventFilter(this);
}

void TFiltroContasPagar::PArrumaTiposFornecedor(bool porDescricao)
{
  m_tiposPorDescricao = porDescricao;
  // Sorts a copy, so m_tiposPorDescricaoItens keeps the description order for the next switch.
  // Codes are compared as text: "Bancos" 003 and "Luz" 001 come out as 001, 003. The stable sort
  // leaves equal codes in description order.
  QList<QPair<QString, QVariant>> itens = m_tiposPorDescricaoItens;
  if (!porDescricao)
    std::stable_sort(itens.begin(), itens.end(),
                     [](const auto& a, const auto& b) { return a.second.toString() < b.second.toString(); });
  // Only the order changes: the chosen type stays chosen and nobody is told.
  const QSignalBlocker bloqueio(MostraTipoFor);
  // Must be read before clear(), which drops the selection. The signal blocker lives until the end
  // of the method, so putting the choice back is silent too.
  const QVariant escolhido = MostraTipoFor->KeyValue();
  MostraTipoFor->clear();
  for (const auto& i : itens) MostraTipoFor->adicionaItem(i.first, i.second);
  MostraTipoFor->setKeyValue(escolhido);
}

bool TFiltroContasPagar::eventFilter(QObject* alvo, QEvent* evento)
{
  // The supplier-type list closed up: its code order comes back once the
  // choice made in it is taken.
  if (alvo == MostraTipoFor->view() && evento->type() == QEvent::Hide && m_tiposPorDescricao &&
      m_ordemTipos == TOrdemTiposFornecedor::DescricaoAoEntrarVoltaAoFechar)
    QMetaObject::invokeMethod(
      this, [this] { if (!MostraTipoFor->ListVisible()) PArrumaTiposFornecedor(false); }, Qt::QueuedConnection);
  // The event is never consumed, so the popup closes as usual. The rearrangement above is queued,
  // and it checks ListVisible() again in case the list was reopened before it ran.
  return QWidget::eventFilter(alvo, evento);
}

// Hiding the box also unchecks it, and showing it again does not restore the mark. chequePre()
// relies on the stored flag, because a widget's visibility is also false while its window is not
// shown.
void TFiltroContasPagar::setMostraChequePre(bool mostra)
{
  m_mostraChequePre = mostra;
  chkChequePre->setVisible(mostra);
  if (!mostra) chkChequePre->setChecked(false);
}

// Changes visibility only. Hidden dates still go through FValidaTodos, which fills empty ones, so
// dataIni() and dataFim() then give 01/01/1901 and 01/01/2999.
void TFiltroContasPagar::setMostraFornecedorEPeriodo(bool mostra)
{
  for (QWidget* w : m_linhasFornecedorEPeriodo) w->setVisible(mostra);
}

// True during FValidaTodos, or when the focus has gone to the OK button. avanca then leaves the
// focus alone, and a branch refusal may empty the other branch too. Without setBotaoOk only the
// first case applies.
bool TFiltroContasPagar::okAtivo() const
{
  return m_validandoOk || (m_botaoOk && (m_botaoOk->hasFocus() || QApplication::focusWidget() == m_botaoOk));
}

// The value goes into the first parameter by position, so each query may name its parameter freely
// but must have one.
bool TFiltroContasPagar::existe(const QString& sql, const QString& valor) const
{
  TConsulta q(m_conexao);
  q.setSQL(sql);
  q.Params().Items(0).setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

// The window has already moved the focus one step, normally onto the field's own list. A filled
// code skips that list: "01" in CodEmpresa1 goes on to CodEmpresa2. With an empty code the focus
// stays on the list, which FTrataEnter then opens.
void TFiltroContasPagar::avanca(QLineEdit* campo, QWidget* proximo)
{
  if (okAtivo() || !m_janela->FUltimaTeclaEnter()) return;
  if (!campo->text().trimmed().isEmpty()) TMessageUtil::PFoco(proximo);
}

// ---------------------------------------------------------------------------
// The checks

bool TFiltroContasPagar::CodEmpresa1Exit2()
{
  // A disabled or hidden branch field cannot be corrected by the user, so it passes unchecked.
  if (!CodEmpresa1->isEnabled() || m_filialUnica) return true;
  QString e1 = CodEmpresa1->text().trimmed();
  if (!e1.isEmpty()) {
    // The code is brought to its two-character form before the lookup and the comparison, since
    // both work on text.
    e1 = FZeroEsquerda(e1, 2);
    CodEmpresa1->setText(e1);
    if (!existe(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :PCodEmpresa"), e1))
      return pgRecusa(CodEmpresa1, m_msg.EmpresaNaoCadastrada, true);
    caMarcaLista(MostraEmpresa1, e1);
    const QString e2 = CodEmpresa2->text().trimmed();
    // A text comparison that holds for codes of equal width. The second code may not be
    // zero-filled yet: "1" sorts after "02" and passes here, and CodEmpresa2Exit2 compares it
    // again as "01".
    if (!e2.isEmpty() && e2 < e1) {
      // Read before pgRecusa, which puts the focus back in the field and can change what okAtivo()
      // answers.
      const bool ok = okAtivo() && !m_soAFilialChecada;
      pgRecusa(CodEmpresa1, m_msg.SegundaFilialInferior, true);
      if (ok || m_esvaziaAsDuasFiliais) CodEmpresa2->clear();
      return false;
    }
  }
  avanca(CodEmpresa1, CodEmpresa2);
  return true;
}

bool TFiltroContasPagar::CodEmpresa2Exit2()
{
  if (!CodEmpresa2->isEnabled() || m_filialUnica) return true;
  QString e2 = CodEmpresa2->text().trimmed();
  if (!e2.isEmpty()) {
    e2 = FZeroEsquerda(e2, 2);
    CodEmpresa2->setText(e2);
    const QString e1 = CodEmpresa1->text().trimmed();
    // The range is tested before the lookup, so an unknown code below the first branch gets the
    // range message. This refusal empties only the second branch.
    if (!e1.isEmpty() && e2 < e1) return pgRecusa(CodEmpresa2, m_msg.SegundaFilialInferior, true);
    if (!existe(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :PCodEmpresa"), e2)) {
      // Taken before the refusal moves the focus. When OK is running, an unknown second branch
      // empties the first one too, unless setEsvaziaSoAFilialChecada was asked for.
      const bool ok = okAtivo() && !m_soAFilialChecada;
      pgRecusa(CodEmpresa2, m_msg.EmpresaNaoCadastrada, true);
      if (ok) CodEmpresa1->clear();
      return false;
    }
    caMarcaLista(MostraEmpresa2, e2);
  }
  avanca(CodEmpresa2, CodFornec);
  return true;
}

bool TFiltroContasPagar::CodFornecExit2(bool pesquisa)
{
  if (!CodFornec->isEnabled()) return true;
  // The search opens only for Enter on an empty field; FValidaTodos passes false, so an empty
  // supplier is accepted there. Leaving the search without a choice refuses silently and keeps the
  // focus in the field.
  if (CodFornec->text().trimmed().isEmpty() && pesquisa) {
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(CodFornec);
      return false;
    }
  }
  QString codigo = CodFornec->text().trimmed();
  if (!codigo.isEmpty()) {
    codigo = FZeroEsquerda(codigo, 6);
    CodFornec->setText(codigo);
    TConsulta q(m_conexao);
    // Both sources are read through one pointer: the module's Fornece after FLocalizaFornecedor,
    // or the local query. The emptiness test and the name below are thus the same for both.
    TConsulta* fornece = &q;
    if (m_dm2) {
      fornece = &m_dm2->Fornece();
      m_dm2->FLocalizaFornecedor(codigo);
    } else {
      q.setSQL(QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :PCodFornec"));
      q.ParamByName(QStringLiteral("PCodFornec")).setAsString(codigo);
      q.Open();
    }
    if (fornece->IsEmpty()) {
      MostraFornec->clear();
      return pgRecusa(CodFornec, m_msg.FornecedorNaoCadastrado, true);
    }
    MostraFornec->setText(fornece->FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  }
  avanca(CodFornec, TipoDocto);
  return true;
}

bool TFiltroContasPagar::TipoDoctoExit2()
{
  if (!TipoDocto->isEnabled()) return true;
  // Unlike the other codes, the document type is looked up as typed, without zero filling.
  const QString tipo = TipoDocto->text().trimmed();
  if (!tipo.isEmpty()) {
    if (!existe(QStringLiteral("SELECT TIPODOCTO FROM TIPODOC WHERE TIPODOCTO = :PTipoDocto"), tipo))
      return pgRecusa(TipoDocto, m_msg.TipoDoctoNaoCadastrado, true);
    caMarcaLista(MostraTipoDoc, tipo);
  }
  avanca(TipoDocto, m_arranjoDoRelatorio ? static_cast<QWidget*>(DataIni) : TipoFor);
  return true;
}

bool TFiltroContasPagar::TipoForExit2()
{
  if (!TipoFor->isEnabled()) return true;
  QString tipo = TipoFor->text().trimmed();
  if (!tipo.isEmpty()) {
    // Supplier types are three characters wide, so "7" is looked up, and shown, as "007".
    tipo = FZeroEsquerda(tipo, 3);
    TipoFor->setText(tipo);
    if (!existe(QStringLiteral("SELECT CODTIPO FROM TIPOFOR WHERE CODTIPO = :PCodTipo"), tipo))
      return pgRecusa(TipoFor, m_msg.TipoForNaoCadastrado, true);
    caMarcaLista(MostraTipoFor, tipo);
  }
  avanca(TipoFor, m_arranjoDoRelatorio ? static_cast<QWidget*>(CodMoeda) : DataIni);
  return true;
}

bool TFiltroContasPagar::DataIniExit2()
{
  if (!DataIni->isEnabled()) return true;
  // An empty date stands for the widest period.
  if (caSoMascara(DataIni->text())) {
    // The bound is written into the field itself, so the user sees it and dataIni() returns a
    // valid date. Neither date check calls avanca: the focus stays where the window's Enter put
    // it.
    DataIni->setText(QStringLiteral("01/01/1901"));
    return true;
  }
  DataIni->setText(pgCompletaData(DataIni->text()));
  if (!caData(DataIni).isValid()) return pgRecusa(DataIni, m_msg.DataInvalida, true);
  // An end date still blank is not compared, because its own check will widen it. Otherwise an
  // unreadable end date is refused here, in the field m_dataInvalidaNaChecada selects.
  if (!caSoMascara(DataFim->text())) {
    if (!caData(DataFim).isValid())
      return pgRecusa(m_dataInvalidaNaChecada ? DataIni : DataFim, m_msg.DataInvalida, true);
    // Equal dates pass, giving a period of one day.
    if (caData(DataFim) < caData(DataIni)) return pgRecusa(DataIni, m_msg.DataInicialMaior, true);
  }
  return true;
}

bool TFiltroContasPagar::DataFimExit2()
{
  if (!DataFim->isEnabled()) return true;
  // An empty date stands for the widest period.
  if (caSoMascara(DataFim->text())) {
    DataFim->setText(QStringLiteral("01/01/2999"));
    return true;
  }
  DataFim->setText(pgCompletaData(DataFim->text()));
  if (!caData(DataFim).isValid()) return pgRecusa(DataFim, m_msg.DataInvalida, true);
  // Mirrors DataIniExit2. In FValidaTodos an enabled start date has already been filled or
  // accepted by now, so this is where the final pair is compared.
  if (!caSoMascara(DataIni->text())) {
    if (!caData(DataIni).isValid())
      return pgRecusa(m_dataInvalidaNaChecada ? DataFim : DataIni, m_msg.DataInvalida, true);
    if (caData(DataIni) > caData(DataFim)) return pgRecusa(DataFim, m_msg.DataFinalMenor, true);
  }
  return true;
}

bool TFiltroContasPagar::CodMoedaExit2()
{
  if (!CodMoeda->isEnabled()) return true;
  QString moeda = CodMoeda->text().trimmed();
  if (moeda.isEmpty()) {
    // Enter on an empty code leaves the focus on the currency list. Accepting that lets
    // FTrataEnter open it for a choice; anywhere else an empty currency is refused, as the only
    // mandatory filter.
    if (MostraMoeda->hasFocus() && !m_moedaVaziaSempreRecusada) return true;
    return pgRecusa(CodMoeda, m_msg.MoedaEmBranco, false);
  }
  moeda = FZeroEsquerda(moeda, 2);
  CodMoeda->setText(moeda);
  if (!existe(QStringLiteral("SELECT CODMOEDA FROM IDENMOE WHERE CODMOEDA = :PCodMoeda"), moeda)) {
    // The last argument is false, so pgRecusa does not empty the field. That leaves room for
    // either result: the code as typed, or "01" in both the field and the list.
    pgRecusa(CodMoeda, m_msg.MoedaNaoCadastrada, false);
    if (!m_moedaInexistenteFica) {
      CodMoeda->setText(QStringLiteral("01"));
      caMarcaLista(MostraMoeda, QStringLiteral("01"));
    }
    return false;
  }
  caMarcaLista(MostraMoeda, moeda);
  // The cast gives the two branches a common type, as a line edit and a button have none of their
  // own. m_botaoOk is null until setBotaoOk, hence the test before the focus moves.
  QWidget* proximo = m_arranjoDoRelatorio ? static_cast<QWidget*>(DataIni) : m_botaoOk;
  if (proximo && !okAtivo() && m_janela->FUltimaTeclaEnter() && !proximo->hasFocus()) TMessageUtil::PFoco(proximo);
  return true;
}

bool TFiltroContasPagar::FValidaTodos()
{
  m_validandoOk = true;
  // Each && stops the chain at the first refusal, so only one warning appears. The two opposite
  // tests of m_arranjoDoRelatorio make TipoForExit2 run once, before the dates by default and
  // after them in the report arrangement.
  const bool ok = CodEmpresa1Exit2() && CodEmpresa2Exit2() && CodFornecExit2(false) && TipoDoctoExit2() &&
                  (m_arranjoDoRelatorio || TipoForExit2()) && DataIniExit2() && DataFimExit2() &&
                  (!m_arranjoDoRelatorio || TipoForExit2()) && CodMoedaExit2();
  m_validandoOk = false;
  return ok;
}

// Run it after FValidaTodos: the bounds it writes are not checked here. With branches 01 to 05 and
// both fields empty, the range becomes "00" to "05".
void TFiltroContasPagar::PCompletaFiliais()
{
  if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(QStringLiteral("00"));
  if (CodEmpresa2->text().trimmed().isEmpty() && m_listasDoDm2) {
    // The last branch of the module's table (the list holds them by code).
    const int n = MostraEmpresa2->count();
    // Relies on the list being in code order. An empty list leaves the field empty.
    CodEmpresa2->setText(n ? MostraEmpresa2->itemData(n - 1).toString() : QString());
  } else if (CodEmpresa2->text().trimmed().isEmpty()) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT MAX(CODEMPRESA) FROM FILIAIS"));
    q.Open();
    CodEmpresa2->setText(q.Fields(0).AsString().trimmed());
  }
}

bool TFiltroContasPagar::FTrataEnter(QWidget* deixado)
{
  const struct {
    QLineEdit* campo;
    TComboLookup* lista;
  } campos[] = {{CodEmpresa1, MostraEmpresa1}, {CodEmpresa2, MostraEmpresa2}, {CodFornec, nullptr},
                {TipoDocto, MostraTipoDoc},    {TipoFor, MostraTipoFor},    {DataIni, nullptr},
                {DataFim, nullptr},            {CodMoeda, MostraMoeda}};
  for (const auto& c : campos) {
    if (deixado != c.campo) continue;
    // Noted before the check runs, because a check can fill the field: the supplier search puts in
    // a code and the date checks put in a date.
    const bool vazio = c.campo->text().trimmed().isEmpty();
    bool aceito = true;
    if (c.campo == CodEmpresa1) aceito = CodEmpresa1Exit2();
    else if (c.campo == CodEmpresa2) aceito = CodEmpresa2Exit2();
    else if (c.campo == CodFornec) aceito = CodFornecExit2(true);
    else if (c.campo == TipoDocto) aceito = TipoDoctoExit2();
    else if (c.campo == TipoFor) aceito = TipoForExit2();
    else if (c.campo == DataIni) aceito = DataIniExit2();
    else if (c.campo == DataFim) aceito = DataFimExit2();
    else aceito = CodMoedaExit2();
    // An empty code left with Enter hands the focus to its list, dropped down
    // (the supplier types then by description, where the query asks it).
    if (aceito && vazio && c.lista && c.lista->isEnabled() && QApplication::focusWidget() == c.lista) {
      // The items are rearranged before the popup opens, so it drops down already sorted by
      // description. Skipped when the list is open, where rebuilding it would change the rows
      // under the user.
      if (c.lista == MostraTipoFor && m_ordemTipos != TOrdemTiposFornecedor::PorDescricao && !c.lista->ListVisible())
        PArrumaTiposFornecedor(true);
      c.lista->showPopup();
    }
    // True means the field belongs to the frame, not that its value was accepted; a refusal has
    // already shown its warning.
    return true;
  }
  return false;
}

bool TFiltroContasPagar::FEscListaAberta()
{
  const struct {
    TComboLookup* lista;
    QLineEdit* codigo;
    QWidget* proximo;
  } listas[] = {{MostraEmpresa1, CodEmpresa1, CodEmpresa2},
                {MostraEmpresa2, CodEmpresa2, CodFornec},
                {MostraTipoDoc, TipoDocto, TipoFor},
                {MostraTipoFor, TipoFor, DataIni},
                {MostraMoeda, CodMoeda, m_botaoOk}};
  for (const auto& l : listas) {
    if (!FListaAberta(l.lista)) continue;
    l.lista->hidePopup();
    l.codigo->clear();
    // By default Esc moves on to the next field, as if the filter were skipped. After the currency
    // that is the OK button, which may not have been set.
    QWidget* proximo = m_arranjoDoRelatorio ? l.codigo : l.proximo;
    if (proximo) TMessageUtil::PFoco(proximo);
    return true;
  }
  return false;
}

bool TFiltroContasPagar::FAlgumaListaAberta() const
{
  for (const TComboLookup* l : {MostraEmpresa1, MostraEmpresa2, MostraTipoDoc, MostraTipoFor, MostraMoeda})
    if (FListaAberta(l)) return true;
  return false;
}

void TFiltroContasPagar::PFechaListas()
{
  for (TComboLookup* l : {MostraEmpresa1, MostraEmpresa2, MostraTipoDoc, MostraTipoFor, MostraMoeda})
    if (FListaAberta(l)) l->hidePopup();
}

bool TFiltroContasPagar::FEmPadrao() const
{
  for (const QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec, TipoDocto, TipoFor})
    if (!e->text().trimmed().isEmpty()) return false;
  // Dates count as default only while blank. Once a check has written 01/01/1901 or 01/01/2999 the
  // frame no longer counts as being at its default.
  return CodMoeda->text().trimmed() == QLatin1String("01") && caSoMascara(DataIni->text()) &&
         caSoMascara(DataFim->text()) && !chkChequePre->isChecked();
}

void TFiltroContasPagar::PLimpa()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec, MostraFornec, TipoDocto, TipoFor, DataIni, DataFim})
    e->clear();
  // The currency list is left out because it returns to "01" below instead of to no choice.
  for (TComboLookup* l : {MostraEmpresa1, MostraEmpresa2, MostraTipoDoc, MostraTipoFor}) l->setKeyValue(QVariant());
  CodMoeda->setText(QStringLiteral("01"));
  caMarcaLista(MostraMoeda, QStringLiteral("01"));
  chkChequePre->setChecked(false);
}

// Every field check passes a disabled field at once, so while these are disabled FValidaTodos
// accepts the values as they stand.
void TFiltroContasPagar::PDesabDados()
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, MostraEmpresa1, CodEmpresa2, MostraEmpresa2, CodFornec,
                                                    TipoDocto, MostraTipoDoc, TipoFor, MostraTipoFor, DataIni, DataFim,
                                                    CodMoeda, MostraMoeda})
    w->setEnabled(false);
}

void TFiltroContasPagar::PHabDados()
{
  // The two branch lists are missing on purpose: enabling them here would override
  // ABRIRCOMBOFILIAIS, which is read again below.
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, CodEmpresa2, CodFornec, TipoDocto, MostraTipoDoc,
                                                    TipoFor, MostraTipoFor, DataIni, DataFim, CodMoeda, MostraMoeda})
    w->setEnabled(true);
  // The branch lists keep what the parameters say.
  bool abre = true;
  if (FExisteCampo(m_conexao, QStringLiteral("PARACAD"), QStringLiteral("ABRIRCOMBOFILIAIS"))) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 ABRIRCOMBOFILIAIS FROM PARACAD"));
    q.Open();
    // The same rule as in carregaListas: without the column the lists open, and with it only "S"
    // opens them.
    abre = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
  }
  MostraEmpresa1->setEnabled(abre);
  MostraEmpresa2->setEnabled(abre);
}

QString TFiltroContasPagar::codEmpresa1() const { return CodEmpresa1->text().trimmed(); }
QString TFiltroContasPagar::codEmpresa2() const { return CodEmpresa2->text().trimmed(); }
QString TFiltroContasPagar::codFornec() const { return CodFornec->text().trimmed(); }
QString TFiltroContasPagar::tipoDocto() const { return TipoDocto->text().trimmed(); }
QString TFiltroContasPagar::tipoFor() const { return TipoFor->text().trimmed(); }
// Invalid while the field is blank or incomplete; after FValidaTodos has accepted the enabled
// fields both dates are valid.
QDate TFiltroContasPagar::dataIni() const { return caData(DataIni); }
QDate TFiltroContasPagar::dataFim() const { return caData(DataFim); }
QString TFiltroContasPagar::codMoeda() const { return CodMoeda->text().trimmed(); }
bool TFiltroContasPagar::chequePre() const { return m_mostraChequePre && chkChequePre->isChecked(); }
