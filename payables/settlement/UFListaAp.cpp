/*
 * Searches payables by a set of filters, lets the user mark or drop the rows found, and then
 * either issues and prints their APs or just prints them again, according to the mode fixed at
 * construction. m_lista is the working copy: a search fills it, marks and deletions change it, and
 * the grid is redrawn from it, grid row n standing for item n. Issuing passes the list through
 * FGravaNumeroAP before PImprime; reprinting goes straight to PImprime. While m_atualizando is
 * set, changes of the mark-all box do not touch the marks.
 */
#include "payables/settlement/UFListaAp.h"
#include "core/base/UExcecao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/settlement/UApoioJanelasAp.h"
#include "payables/settlement/URelApInd.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The mode decides which widgets exist: m_codAp is created for reprinting only, while m_todas,
// m_somenteAtiva and m_btReimprimir belong to automatic issue and stay null otherwise. Code shared
// by both modes must test the mode or the pointer before using them. The period comes first in one
// mode and after the document in the other, so two lambdas build it at the right point.
TFListaAp::TFListaAp(TModo modo, QWidget* pai)
  : TFrmBasico(pai), m_modo(modo), m_dm2(std::make_unique<TDm2>())
{
  const bool re = reimpressao();
  setObjectName(re ? QStringLiteral("frmReimprimeAP") : QStringLiteral("FAutorizaPag"));
  setWindowTitle(re ? QStringLiteral("Reimpressão de AP's") : QStringLiteral("Emissão de AP´s Automática"));
  auto edit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
  };
  // Created in the order the keyboard walks them.
  auto criaPeriodo = [&] {
    m_dataIni = pgEditData(this, "edtDataIni");
    m_dataFim = pgEditData(this, "edtDataFim");
  };
  if (!re) criaPeriodo();
  m_fornec = edit("edtCodFornec", 6);
  m_nomeFornec = edit("edtMostraFornec", 60);
  m_nomeFornec->setReadOnly(true);
  m_nomeFornec->setFocusPolicy(Qt::NoFocus);
  m_tipo = edit("edtTipoDocto", 2);
  m_tipos = new TComboLookup(this);
  m_tipos->setObjectName(QStringLiteral("cmbMostraTipoDoc"));
  apPreparaTipos(conexao(), m_tipos);
  pgLigaCodigoLista(this, m_tipo, m_tipos, {}, [this] { focusNextChild(); });
  m_docto = edit("edtCodDocto", 15);
  if (re) {
    criaPeriodo();
    m_codAp = edit("edtCodAP", 12);
  }
  for (QLineEdit* e : {m_tipo, m_docto, m_codAp})
    if (e) pgMaiusculas(e);

  auto* filtros = new QGridLayout;
  int linha = 0;
  auto periodo = [&] {
    filtros->addWidget(new QLabel(QStringLiteral("Período"), this), linha, 0);
    auto* l = new QHBoxLayout;
    l->addWidget(m_dataIni);
    l->addWidget(new QLabel(re ? QStringLiteral(" a ") : QStringLiteral("a"), this));
    l->addWidget(m_dataFim);
    l->addStretch();
    filtros->addLayout(l, linha++, 1, 1, 2);
  };
  if (!re) periodo();
  filtros->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), linha, 0);
  filtros->addWidget(m_fornec, linha, 1);
  filtros->addWidget(m_nomeFornec, linha++, 2);
  filtros->addWidget(new QLabel(QStringLiteral("Tipo Docto"), this), linha, 0);
  filtros->addWidget(m_tipo, linha, 1);
  filtros->addWidget(m_tipos, linha++, 2);
  filtros->addWidget(new QLabel(QStringLiteral("Documento"), this), linha, 0);
  filtros->addWidget(m_docto, linha++, 1);
  if (re) {
    periodo();
    filtros->addWidget(new QLabel(QStringLiteral("Autorização "), this), linha, 0);
    filtros->addWidget(m_codAp, linha++, 1);
  } else {
    m_todas = new QRadioButton(QStringLiteral("Todas"), this);
    m_todas->setObjectName(QStringLiteral("rbTodas"));
    m_somenteAtiva = new QRadioButton(QStringLiteral("Somente ativa"), this);
    m_somenteAtiva->setObjectName(QStringLiteral("rbSomenteAtiva"));
    m_todas->setChecked(true);
    filtros->addWidget(new QLabel(QStringLiteral("Cosiderar Filial(is)"), this), linha, 0);
    auto* filiais = new QHBoxLayout;
    filiais->addWidget(m_todas);
    filiais->addWidget(m_somenteAtiva);
    filiais->addStretch();
    filtros->addLayout(filiais, linha++, 1, 1, 2);
  }

  m_btPesquisar = pgBotao(this, re ? QStringLiteral("&Localizar") : QStringLiteral("&Pesquisar"),
                          re ? "btnLocalizar" : "btnPesquisar");
  connect(m_btPesquisar, &QPushButton::clicked, this, &TFListaAp::btnPesquisarClick);

  m_marcarTodos = new QCheckBox(re ? QStringLiteral("Marcar todos") : QStringLiteral("Marcar Todos"), this);
  m_marcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
  // Every change of the box marks or unmarks every row; the window itself
  // changes it only in step with the marks.
  connect(m_marcarTodos, &QCheckBox::toggled, this, [this](bool v) {
    // PDesmarcaTodos and PAtualizaMarcarTodos set this flag around their own setChecked, whose
    // signal arrives here at once. Without the test, unmarking one row of three would clear the
    // box and so unmark the other two.
    if (m_atualizando) return;
    for (auto& i : m_lista) i.Marcador = v ? QStringLiteral("S") : QStringLiteral("N");
    PMostraLista();
  });

  m_grade = new QTableWidget(0, 0, this);
  m_grade->setObjectName(QStringLiteral("dbgDocupagAP"));
  apPreparaGrade(m_grade, re);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
    if (l >= 0 && l < m_lista.size()) PMarca(l, !m_lista[l].marcado());
  });

  m_btAcao = pgBotao(this, re ? QStringLiteral("&Imprimir") : QStringLiteral("&Emitir AP's"),
                     re ? "btnImprimirAPs" : "btnEmitirAPs");
  m_btAcao->setEnabled(false);
  connect(m_btAcao, &QPushButton::clicked, this, &TFListaAp::btnAcaoClick);
  if (!re) {
    m_btReimprimir = pgBotao(this, QStringLiteral("&Reimprimir"), "btnReimprimir");
    connect(m_btReimprimir, &QPushButton::clicked, this, &TFListaAp::btnReimprimirClick);
  }
  m_btLimpar = pgBotao(this, QStringLiteral("&Limpar"), re ? "btnLimpar" : "btLimpar");
  m_btSair = pgBotao(this, QStringLiteral("&Sair"), re ? "btnSair" : "btSair");
  connect(m_btLimpar, &QPushButton::clicked, this, &TFListaAp::btnLimparClick);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);

  auto* marcar = new QHBoxLayout;
  marcar->addWidget(m_marcarTodos);
  marcar->addStretch();
  marcar->addWidget(m_btPesquisar);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_btAcao);
  if (m_btReimprimir) botoes->addWidget(m_btReimprimir);
  botoes->addWidget(m_btLimpar);
  botoes->addWidget(m_btSair);
  auto* corpo = new QVBoxLayout(this);
  corpo->addLayout(filtros);
  corpo->addLayout(marcar);
  corpo->addWidget(m_grade, 1);
  corpo->addLayout(botoes);
  corpo->addWidget(new QLabel(QStringLiteral("Pressione <DEL> para deletar um documento"), this));
  if (re) setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
  pgTamanhoInicial(this, 820, 520);
  (re ? m_fornec : m_dataIni)->setFocus();
}

TFListaAp::~TFListaAp() = default;

// Finds an edit by the object name given in the constructor. The result is null for a field the
// mode does not create, such as edtCodAP in automatic issue.
QLineEdit* TFListaAp::campo(const char* nome) const { return findChild<QLineEdit*>(QString::fromLatin1(nome)); }

// The supplier is optional, and the search window opens only while the empty field has the focus.
// The choice comes back through two globals, cleared first so that an earlier one cannot linger,
// and is then checked like a typed code. When the user gives up, the focus goes to the type and
// the result is still true; FTeclaEnter looks at the focus to tell this case apart.
bool TFListaAp::FValidaFornecedor()
{
  if (!m_fornec->isEnabled()) return true;
  if (m_fornec->text().trimmed().isEmpty() && m_fornec->hasFocus()) {
    VCodFornecPesq.clear();
    VNomeFornecPesq.clear();
    if (TFPesqFornece::FPesquisa()) {
      m_fornec->setText(VCodFornecPesq);
      m_nomeFornec->setText(VNomeFornecPesq);
    } else {
      TMessageUtil::PFoco(m_tipo);
    }
  }
  if (m_fornec->text().trimmed().isEmpty()) {
    m_nomeFornec->clear();
    return true;
  }
  return apFConsultaFornecedor(*m_dm2, m_fornec, m_nomeFornec);
}

bool TFListaAp::FValidaTipoDocto() { return apFValidaTipoDocto(conexao(), m_tipo, m_tipos); }

bool TFListaAp::FValidaDataIni() { return apFValidaDataIni(m_dataIni, m_dataFim); }

bool TFListaAp::FValidaDataFim() { return apFValidaDataFim(m_dataIni, m_dataFim); }

void TFListaAp::PDesmarcaTodos()
{
  m_atualizando = true;
  m_marcarTodos->setChecked(false);
  m_atualizando = false;
}

// Old results are dropped before the filters are checked, so a refused filter or a failed query
// leaves an empty grid, not rows that belong to other filters.
void TFListaAp::btnPesquisarClick()
{
  const bool re = reimpressao();
  PDesmarcaTodos();
  m_lista.clear();
  PMostraLista();
  try {
    if (!FValidaFornecedor() || !FValidaTipoDocto() || !FValidaDataIni() || !FValidaDataFim()) return;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  TFiltroAp f;
  f.Reimpressao = re;
  f.CodFornec = m_fornec->text().trimmed();
  f.TipoDocto = m_tipo->text().trimmed();
  f.CodDocto = m_docto->text().trimmed();
  if (re) f.NumeroAp = m_codAp->text().trimmed();
  f.DataIni = apDataDe(m_dataIni);
  f.DataFim = apDataDe(m_dataFim);
  // The mode is tested first because m_somenteAtiva is null when reprinting. Reprinting is thus
  // tied to EmpresaAtual, and automatic issue only when "Somente ativa" is chosen.
  f.CodEmpresa = (re || m_somenteAtiva->isChecked()) ? EmpresaAtual : QString();
  TListaAp achados;
  try {
    TCursorEspera espera;
    achados = TAutorizacaoPagamento::FPesquisa(conexao(), f);
  } catch (const EErro& e) {
    TMessageUtil::FErro((re ? QStringLiteral("Houve um erro ao buscar as autorizações de pagamento.\r\n")
                            : QStringLiteral("Houve um erro ao buscar os documentos a pagar.\r\n")) +
                        e.mensagem() + QStringLiteral("\r\n") + e.nomeClasse());
    return;
  }
  if (achados.isEmpty()) {
    TMessageUtil::FAlerta(re ? QStringLiteral("Nenhuma autorização encontrada.") : QStringLiteral("Nenhum documento encontrado."));
    m_btAcao->setEnabled(false);
    TMessageUtil::PFoco(re ? m_fornec : m_dataIni);
    return;
  }
  // "123" is exact, "12%" is a pattern. With "123", an item of order 2 ends the search with the
  // alert; with "12%" or an empty field, that item is passed over and the loop goes on.
  const bool exato = !f.CodDocto.isEmpty() && !f.CodDocto.contains(QLatin1Char('%'));
  for (const TItemAp& i : achados) {
    // Movements of the other order are not authorised from here: an exact
    // document ends the search, a pattern or no document skips them.
    if (!re && i.Ordem.trimmed() == QLatin1String("2")) {
      if (exato) {
        PMostraLista();
        TMessageUtil::FAlerta(QStringLiteral("Movimentos incompatíveis."));
        return;
      }
      continue;
    }
    TItemAp novo = i;
    novo.Marcador = QStringLiteral("N");
    m_lista << novo;
  }
  PMostraLista();
  // Items of order 2 may have been skipped, so the list can be empty here although the query found
  // something.
  if (!m_lista.isEmpty()) m_grade->setCurrentCell(0, 0);
  m_btAcao->setEnabled(true);
  m_grade->setFocus();
}

void TFListaAp::PMostraLista() { apMostraLista(m_grade, m_lista, reimpressao()); }

// Derives the box and the button from the list after a mark or a deletion. With marks S, S, N the
// box is off; marking the third row or deleting it turns the box on. The empty list is treated
// apart because the loop would find no unmarked row in it and check the box.
void TFListaAp::PAtualizaMarcarTodos()
{
  m_atualizando = true;
  if (m_lista.isEmpty()) {
    m_btAcao->setEnabled(false);
    m_marcarTodos->setChecked(false);
  } else {
    m_btAcao->setEnabled(true);
    bool todos = true;
    for (const auto& i : m_lista)
      if (!i.marcado()) todos = false;
    m_marcarTodos->setChecked(todos);
  }
  m_atualizando = false;
}

// The list changes first because the grid is redrawn from it, and the box is brought into step
// last. A row outside the list is ignored.
void TFListaAp::PMarca(int linha, bool marcado)
{
  if (linha < 0 || linha >= m_lista.size()) return;
  m_lista[linha].Marcador = marcado ? QStringLiteral("S") : QStringLiteral("N");
  PMostraLista();
  PAtualizaMarcarTodos();
}

// Takes the row off the working list and writes nothing to the database, so a new search can bring
// the payable back.
void TFListaAp::PExclui(int linha)
{
  if (linha < 0 || linha >= m_lista.size()) return;
  m_lista.removeAt(linha);
  PMostraLista();
  PAtualizaMarcarTodos();
}

void TFListaAp::btnAcaoClick()
{
  const bool re = reimpressao();
  if (!re && m_lista.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem dados para serem impressos."));
    return;
  }
  bool marcado = false;
  for (const auto& i : m_lista)
    if (i.marcado()) marcado = true;
  if (!marcado) {
    TMessageUtil::FAlerta(re ? QStringLiteral("Nenhuma autorização foi selecionada para reimpressão.")
                             : QStringLiteral("Nenhum documento foi selecionado para impressão."));
    return;
  }
  if (!re) {
    try {
      // The numbers are written before anything is printed: a false result or an error ends the
      // method with no print and the list kept for another try. The whole list is passed, unmarked
      // rows included, since no filtering by mark is done here.
      if (!TAutorizacaoPagamento::FGravaNumeroAP(conexao(), m_lista, true, TAutorizacaoPagamento::TRotina::Automatica))
        return;
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      PMostraLista();
      return;
    }
  }
  TRelApInd::PImprime(m_lista, TRelApInd::FNomeEmpresa(conexao()), this);
  // An issued list does not stay on screen for a second run. Reprinting wrote nothing, so its list
  // and marks are kept and can be printed again.
  if (!re) btnLimparClick();
}

// Brings the window back to the state that FJanelaVazia recognises as empty. The branch choice is
// left as the user set it.
void TFListaAp::btnLimparClick()
{
  const bool re = reimpressao();
  for (QWidget* w : std::initializer_list<QWidget*>{m_dataIni, m_dataFim, m_fornec, m_tipo, m_tipos, m_docto})
    w->setEnabled(true);
  for (QLineEdit* e : {m_dataIni, m_dataFim, m_fornec, m_nomeFornec, m_tipo, m_docto, m_codAp})
    if (e) e->clear();
  m_tipos->setKeyValue(QVariant());
  PDesmarcaTodos();
  m_lista.clear();
  PMostraLista();
  m_btAcao->setEnabled(false);
  TMessageUtil::PFoco(re ? m_fornec : m_dataIni);
}

void TFListaAp::btnReimprimirClick() { TfrmReimprimeAP::PAbreModal(m_reimpressao); }

// The caller's QPointer is taken by reference so that the window made here is found again at the
// next call. A QPointer turns null by itself when its object is destroyed, and a new window is
// then created.
void TfrmReimprimeAP::PAbreModal(QPointer<TfrmReimprimeAP>& janela)
{
  if (!janela) janela = new TfrmReimprimeAP(nullptr);
  janela->setWindowModality(Qt::ApplicationModal);
  TExecutorModal::FExecuta(janela);
}

// Tells FTeclaEsc whether there is anything left to clear. The enabled action button counts as
// content, even with blank filters and no rows.
bool TFListaAp::FJanelaVazia() const
{
  bool vazia = !m_btAcao->isEnabled() && m_fornec->text().trimmed().isEmpty() && m_tipo->text().trimmed().isEmpty() &&
               m_docto->text().trimmed().isEmpty() && apDataEmBranco(m_dataIni) && apDataEmBranco(m_dataFim) &&
               m_lista.isEmpty();
  if (m_codAp && !m_codAp->text().trimmed().isEmpty()) vazia = false;
  return vazia;
}

// Esc works in two steps: with "12" in the supplier field, the first press clears the window and
// is consumed, and the next finds it empty and goes to the base class.
bool TFListaAp::FTeclaEsc()
{
  if (FJanelaVazia()) return TFrmBasico::FTeclaEsc();
  btnLimparClick();
  return true;
}

// Returning true consumes Enter and leaves the focus where a check put it; an accepted field falls
// through to the base class. The document is the last filter in automatic issue, so Enter there
// searches. When reprinting, the dates and the AP number come after it, and the search starts from
// the AP number.
bool TFListaAp::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  try {
    if (foco == m_fornec) {
      if (!FValidaFornecedor()) return true;
      // The search left without a choice already moved on to the type.
      if (focusWidget() != m_fornec) return true;
    } else if (foco == m_tipo || (foco == m_tipos && !reimpressao())) {
      if (!FValidaTipoDocto()) return true;
      if (foco == m_tipo) {
        focusNextChild();
        // Entering the lookup with Enter and no type drops its list down.
        if (focusWidget() == m_tipos && m_tipo->text().trimmed().isEmpty()) m_tipos->showPopup();
        return true;
      }
    } else if (foco == m_dataIni) {
      if (!FValidaDataIni()) return true;
    } else if (foco == m_dataFim) {
      if (!FValidaDataFim()) return true;
    } else if ((foco == m_docto && !reimpressao()) || (m_codAp && foco == m_codAp)) {
      btnPesquisarClick();
      return true;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

// Returning true keeps the key from the widget, so Delete and Space on the grid act on m_lista
// alone. The row is checked first because currentRow is -1 when no cell is current.
bool TFListaAp::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Esc on the dropped-down type list: the type is given up.
    if (alvo == m_tipos->view() && tecla == Qt::Key_Escape && !reimpressao()) {
      m_tipos->hidePopup();
      m_tipo->clear();
      m_tipos->setKeyValue(QVariant());
      TMessageUtil::PFoco(m_tipo);
      return true;
    }
    if (alvo == m_grade && m_grade->currentRow() >= 0 && m_grade->currentRow() < m_lista.size()) {
      if (tecla == Qt::Key_Delete) {
        PExclui(m_grade->currentRow());
        return true;
      }
      if (tecla == Qt::Key_Space) {
        const int l = m_grade->currentRow();
        PMarca(l, !m_lista[l].marcado());
        return true;
      }
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}
