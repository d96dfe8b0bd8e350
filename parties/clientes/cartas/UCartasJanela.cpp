/*
 * Adds the letters' controls to the shared customer selection window and drives a run from the
 * criteria to the printed, previewed or e-mailed letters. The grid is the working store: rows are
 * written as text, "*" in the mark column selects them, and FLinhas reads them back for the
 * composing classes. Its column layout depends on the letter type, so PAplicaTipo must run before
 * rows are loaded. m_contador and m_total follow the marks and have to change with them.
 * BtCancelarClick closes a run by emptying the grid and going back to the criteria.
 */
#include "parties/clientes/cartas/UCartasJanela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/email/UEnviarEmail.h"
#include "core/funcoes/UNumeros.h"
#include "core/juros/UMoedas.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "core/util/UDateUtil.h"
#include "finance/clientes/UCliente.h"
#include "finance/receber/UDocurec.h"
#include "parties/clientes/cartas/UFMostraCorpoEmail.h"
#include "parties/clientes/cartas/USelecaoDocumentosPorCliente.h"
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "reporting/textprint/UPreviewPaginas.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Holds the callback of setObservador; when one is set, BtImprimirClick gives it the composed
// letters in place of the preview or the printer. The static inside the function is built on first
// use, so it does not depend on the initialization order of other files.
TCartasClientes::TObservador& ccj_observador()
{
  static TCartasClientes::TObservador o;
  return o;
}

// The same for graphic letters, where the callback takes the place of the preview.
TCartasClientes::TObservadorGrafico& ccj_observadorGrafico()
{
  static TCartasClientes::TObservadorGrafico o;
  return o;
}

// Gives an empty code when no branch is logged, which spares the callers the test for a null
// branch.
QString ccj_filialLogada()
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
}

QString ccj_valor(double v) { return FFormataValorCarta(v); }

// Accepts the full day/month/year form only, with blanks around it. Everything else, a blank text
// included, gives an invalid date for the caller to test.
QDate ccj_data(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

void TCartasClientes::setObservador(TObservador observador) { ccj_observador() = std::move(observador); }

void TCartasClientes::setObservadorGrafico(TObservadorGrafico observador)
{
  ccj_observadorGrafico() = std::move(observador);
}

TCartasClientes* TCartasClientes::PAbre()
{
  // The action finds its controller again from the window it receives, so it holds no pointer that
  // could outlive the window.
  TFFiltroCl::setExecucao(TFFiltroCl::fiCartas, [](TFFiltroCl& j) { FDa(j)->PMostraDocumentos(); });
  TFFiltroCl* j = TFFiltroCl::PAbre(TFFiltroCl::fiCartas);
  TCartasClientes* c = FDa(*j);
  j->PMostraSelecao(TFFiltroCl::fiCartas, 1, true, true, j->AbaCartas());
  j->GridEtiquetas()->hide();
  c->m_painel->show();
  // The type buttons keep their state between openings, so columns and controls are brought in
  // line with them again.
  c->PAplicaTipo();
  c->m_codCarta->setFocus();
  return c;
}

TCartasClientes* TCartasClientes::FDa(TFFiltroCl& janela)
{
  // One controller per window, recognised by object name among the direct children. The
  // constructor must keep this name and parent, or each opening would build a second set of
  // controls.
  if (auto* c = janela.findChild<TCartasClientes*>(QStringLiteral("CartasClientes"), Qt::FindDirectChildrenOnly))
    return c;
  return new TCartasClientes(janela);
}

// The window is the parent and destroys this object with itself. Both tabs are built before the
// connections because the handlers use m_painel and m_codCarta.
TCartasClientes::TCartasClientes(TFFiltroCl& janela)
  : QObject(&janela), m_janela(janela), m_grade(janela.GridDocumentos())
{
  setObjectName(QStringLiteral("CartasClientes"));
  montaAbaCartas();
  montaAbaDocumentos();
  // Collection letters sort their dates as dates and the value as a number.
  janela.setTipoOrdemDocumentos([this](int coluna) {
    // The type is asked at each sort, so the order follows the button selected at that moment.
    if (Tipo() != TTipoCarta::Cobranca) return 0;
    if (coluna == coVencimento || coluna == coEmissao) return kOrdemData;
    return coluna == coValor ? kOrdemNumero : 0;
  });
  connect(janela.Abas(), &QTabWidget::currentChanged, this, [this] {
    // The window serves other purposes too, and the panel belongs to the letters alone.
    m_painel->setVisible(m_janela.Finalidade() == TFFiltroCl::fiCartas);
    // The letters tab shown: its code takes the focus.
    if (m_janela.Finalidade() == TFFiltroCl::fiCartas && m_janela.Abas()->currentWidget() == m_janela.AbaCartas())
      m_codCarta->setFocus();
  });
  // isHidden tells an explicit hide even while the window is not yet on screen. It is read once,
  // before PAplicaTipo hides the field itself; read later, that hiding would pass for a missing
  // permission.
  if (QLineEdit* e = m_janela.edit(QStringLiteral("EdEmpresa"))) m_empresaPermitida = !e->isHidden();
  // Ahead of the window's own key handling: the letters tab's fields check
  // themselves when left with Enter.
  qApp->installEventFilter(this);
}

TConexaoBanco* TCartasClientes::cn() const { return TConexoesPrograma::get()->CnOrvalis(); }

// Null when the window has no such box, so callers test it first.
QCheckBox* TCartasClientes::EmailCartas() const { return m_janela.findChild<QCheckBox*>(QStringLiteral("CbEmailCartas")); }

QLineEdit* TCartasClientes::data(const char* nome) const
{
  return m_janela.findChild<QLineEdit*>(QString::fromLatin1(nome));
}

// ------------------------------------------------------------------ tabs

void TCartasClientes::montaAbaCartas()
{
  QWidget* aba = m_janela.AbaCartas();
  auto* grupo = new QGroupBox(QStringLiteral("Carta"), aba);
  grupo->setObjectName(QStringLiteral("GrCarta"));
  auto* g = new QGridLayout(grupo);
  const auto edit = [&](const char* nome, int tamanho) {
    auto* e = new QLineEdit(grupo);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    // About nine pixels per character plus the frame: 34 pixels for the two-character code, 106
    // for a date.
    e->setMaximumWidth(tamanho * 9 + 16);
    return e;
  };
  const auto radio = [&](const QString& texto, const char* nome, QWidget* pai, QLayout* l) {
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    l->addWidget(r);
    return r;
  };
  g->addWidget(new QLabel(QStringLiteral("Código"), grupo), 0, 0);
  m_codCarta = edit("CodCarta", 2);
  g->addWidget(m_codCarta, 0, 1);
  m_cbCarta = new TComboLookup(grupo);
  m_cbCarta->setObjectName(QStringLiteral("MostraCarta"));
  m_cbCarta->setMinimumWidth(250);
  // The list is filled once, when the tab is built. A typed code is checked by FValidaCarta in the
  // database, not against this list.
  for (const TModeloCarta& m : TComposicaoCartas::FModelos(cn())) m_cbCarta->adicionaItem(m.Nome, m.CodCarta);
  m_cbCarta->setCurrentIndex(-1);
  m_cbCarta->setCodigo(m_codCarta);
  // textEdited fires for typing only and activated for a user's choice only, so the code field and
  // the list can update each other without a loop.
  connect(m_codCarta, &QLineEdit::textEdited, m_cbCarta,
          [this](const QString& t) { m_cbCarta->setCurrentIndex(t.trimmed().isEmpty() ? -1 : m_cbCarta->findData(t.trimmed())); });
  connect(m_cbCarta, QOverload<int>::of(&QComboBox::activated), m_codCarta,
          [this] { m_codCarta->setText(m_cbCarta->KeyValue().toString()); });
  g->addWidget(m_cbCarta, 0, 2, 1, 3);

  // Qt makes radio buttons exclusive among siblings, so type, mode and order each need a group box
  // of their own to stay independent.
  auto* tipo = new QGroupBox(QStringLiteral("Tipo de Carta"), grupo);
  tipo->setObjectName(QStringLiteral("TpCarta"));
  auto* lt = new QHBoxLayout(tipo);
  m_simples = radio(QStringLiteral("Simples"), "RbSimples", tipo, lt);
  m_cobranca = radio(QStringLiteral("Cobrança"), "RbCobranca", tipo, lt);
  m_simples->setChecked(true);
  g->addWidget(tipo, 1, 0, 1, 2);
  auto* modo = new QGroupBox(grupo);
  auto* lm = new QHBoxLayout(modo);
  m_modoTexto = radio(QStringLiteral("Modo texto"), "RbModoTexto", modo, lm);
  m_modoGrafico = radio(QStringLiteral("Modo gráfico"), "RbModoGrafico", modo, lm);
  m_modoTexto->setChecked(true);
  g->addWidget(modo, 1, 2, 1, 3);
  auto* ordem = new QGroupBox(QStringLiteral("Ordenar Docs Selecionados"), grupo);
  auto* lo = new QHBoxLayout(ordem);
  m_ordemVencimento = radio(QStringLiteral("Cliente/Dt. Vencimento"), "RbOrdemVencimento", ordem, lo);
  m_ordemDocumento = radio(QStringLiteral("Cliente/Documento"), "RbOrdemDocumento", ordem, lo);
  m_ordemVencimento->setChecked(true);
  g->addWidget(ordem, 2, 0, 1, 5);
  g->addWidget(new QLabel(QStringLiteral("Vencidos"), grupo), 3, 0);
  m_dataIni = edit("DataIni", 10);
  m_dataFim = edit("DataFim", 10);
  g->addWidget(m_dataIni, 3, 1);
  g->addWidget(new QLabel(QStringLiteral(" a "), grupo), 3, 2);
  g->addWidget(m_dataFim, 3, 3);
  g->addWidget(new QLabel(QStringLiteral("Emissão"), grupo), 4, 0);
  m_dataIniEmi = edit("DataIniEmi", 10);
  m_dataFimEmi = edit("DataFimEmi", 10);
  g->addWidget(m_dataIniEmi, 4, 1);
  g->addWidget(new QLabel(QStringLiteral(" a "), grupo), 4, 2);
  g->addWidget(m_dataFimEmi, 4, 3);
  m_todasFiliais = new QCheckBox(QStringLiteral("Todas as Filiais"), grupo);
  m_todasFiliais->setObjectName(QStringLiteral("CkTodasFiliais"));
  g->addWidget(m_todasFiliais, 5, 0, 1, 3);
  auto* manual = new QPushButton(QStringLiteral("Inclusão Manual"), grupo);
  manual->setObjectName(QStringLiteral("btnInclusaoManual"));
  // Enter typed in a field of a dialog would press an auto-default button.
  manual->setAutoDefault(false);
  g->addWidget(manual, 5, 3, 1, 2);
  connect(manual, &QPushButton::clicked, this, &TCartasClientes::btnInclusaoManualClick);
  if (auto* l = qobject_cast<QVBoxLayout*>(aba->layout())) l->insertWidget(0, grupo);
  // clicked does not fire when code calls setChecked, so code that changes the type has to call
  // PAplicaTipo itself.
  for (QRadioButton* r : {m_simples, m_cobranca}) connect(r, &QRadioButton::clicked, this, &TCartasClientes::PAplicaTipo);
  if (auto* bt = m_janela.findChild<QPushButton*>(QStringLiteral("BtConfigEmail")))
    connect(bt, &QPushButton::clicked, this, [] {
      TExecutorModal::FExecuta(TfEnviarEmail::instancia());
      // The settings window is thrown away once closed and the next use builds a new one. Deleting
      // a null pointer does nothing.
      delete TfEnviarEmail::instanciaExistente();
    });
}

void TCartasClientes::montaAbaDocumentos()
{
  // Cell texts are not typed over, because FLinhas reads them back as the data of the letters.
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { PMarcaDocumento(l); });
  m_painel = new QWidget(m_janela.AbaDocumentos());
  m_painel->setObjectName(QStringLiteral("PnCartas"));
  auto* l = new QHBoxLayout(m_painel);
  l->setContentsMargins(0, 0, 0, 0);
  m_todos = new QCheckBox(QStringLiteral("Todos os Clientes"), m_painel);
  m_todos->setObjectName(QStringLiteral("MarcaTodosDocs"));
  m_totalGeral = new QLineEdit(m_painel);
  m_totalGeral->setObjectName(QStringLiteral("TotalGeral"));
  m_totalGeral->setReadOnly(true);
  m_totalGeral->setMaximumWidth(120);
  m_btImprimir = new QPushButton(QStringLiteral("&Imprimir"), m_painel);
  m_btImprimir->setObjectName(QStringLiteral("BtImprimirCartas"));
  m_btCancelar = new QPushButton(QStringLiteral("&Cancelar"), m_painel);
  m_btCancelar->setObjectName(QStringLiteral("BtCancelarCartas"));
  for (QPushButton* b : {m_btImprimir, m_btCancelar}) b->setAutoDefault(false);
  l->addWidget(m_todos);
  l->addStretch(1);
  l->addWidget(new QLabel(QStringLiteral("Total Geral"), m_painel));
  l->addWidget(m_totalGeral);
  l->addWidget(m_btImprimir);
  l->addWidget(m_btCancelar);
  if (auto* v = qobject_cast<QVBoxLayout*>(m_janela.AbaDocumentos()->layout())) v->addWidget(m_painel);
  // This must stay clicked and not toggled: PMarcaDocumento unchecks the box by code when one row
  // is unmarked, and that must not clear the other marks.
  connect(m_todos, &QCheckBox::clicked, this, [this](bool marcado) { PMarcaTodos(marcado); });
  connect(m_btImprimir, &QPushButton::clicked, this, &TCartasClientes::BtImprimirClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &TCartasClientes::BtCancelarClick);
  // The panel stays disabled until rows are loaded.
  PHabilitaPainel(false);
}

void TCartasClientes::PHabilitaPainel(bool habilitado)
{
  for (QWidget* w : std::initializer_list<QWidget*>{m_todos, m_btImprimir, m_btCancelar, m_totalGeral})
    w->setEnabled(habilitado);
}

TTipoCarta TCartasClientes::Tipo() const { return m_cobranca->isChecked() ? TTipoCarta::Cobranca : TTipoCarta::Simples; }

// Brings grid, criteria and print mode in line with the chosen type. It may run any number of
// times, and does so on opening, on a click on the type and before each load.
void TCartasClientes::PAplicaTipo()
{
  const bool cobranca = Tipo() == TTipoCarta::Cobranca;
  // Column 1 holds the company in one layout and the customer's code in the other. A blank there
  // is how the marking methods recognise a row without data.
  m_grade->setColumnCount(cobranca ? 10 : 7);
  if (cobranca) {
    // Hidden but still filled: FLinhas takes the situation and the branch from these two columns.
    m_grade->setColumnHidden(coSituacao, true);
    m_grade->setColumnHidden(coFilial, true);
  }
  if (!cobranca) m_ordemVencimento->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{m_ordemVencimento, m_ordemDocumento, m_dataIni, m_dataFim,
                                                    m_dataIniEmi, m_dataFimEmi, m_todasFiliais, m_modoGrafico})
    w->setEnabled(cobranca);
  // BtImprimirClick goes by the checked button, so a disabled graphic mode must not stay selected.
  if (!cobranca && m_modoGrafico->isChecked()) m_modoTexto->setChecked(true);
  // The branch criterion is one of "Simples" only.
  if (QLineEdit* e = m_janela.edit(QStringLiteral("EdEmpresa"))) {
    // The field, its label and its list are shown or hidden together; the label is found through a
    // property of the field, and a widget that is not there is skipped.
    for (QWidget* w : {static_cast<QWidget*>(e), e->property("rotulo").value<QWidget*>(),
                       static_cast<QWidget*>(m_janela.findChild<TComboLookup*>(QStringLiteral("CbEmpresa")))})
      if (w) w->setVisible(m_empresaPermitida && !cobranca);
  }
  PTitulos();
}

// The titles follow the order of the text arrays in PAdicionaDocumento and PAdicionaCliente. A
// column moved in one place must move in the others and in the column constants.
void TCartasClientes::PTitulos()
{
  if (Tipo() == TTipoCarta::Cobranca)
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Marcar"), QStringLiteral("Empresa"), QStringLiteral("Cliente"),
                                        QStringLiteral("Dt. Vencimento"), QStringLiteral("Tp. Docto"),
                                        QStringLiteral("Documento"), QStringLiteral("Valor"), QStringLiteral("Dt. Emissão"),
                                        QStringLiteral("Situação"), QStringLiteral("Filial")});
  else
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Marcar"), QStringLiteral("Codigo"), QStringLiteral("Cliente"),
                                        QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Cep"),
                                        QStringLiteral("Dt. Aniver.")});
}

// ------------------------------------------------------------------ checks

void TCartasClientes::PRecusa(QLineEdit* e, const QString& mensagem)
{
  TMessageUtil::FAlerta(mensagem);
  e->clear();
  // The tab is changed before the focus is set, because a field on a hidden tab cannot show the
  // focus.
  m_janela.Abas()->setCurrentWidget(m_janela.AbaCartas());
  e->setFocus();
}

// paraOk tells the final check from merely leaving the field with Enter: a blank code is refused
// in the first case and let through in the second.
bool TCartasClientes::FValidaCarta(bool paraOk)
{
  if (!m_codCarta->isEnabled()) return true;
  const QString codigo = m_codCarta->text().trimmed();
  if (codigo.isEmpty()) {
    if (!paraOk) return true;
    PRecusa(m_codCarta, QStringLiteral("Código da carta não selecionado."));
    return false;
  }
  TModeloCarta m;
  if (!TComposicaoCartas::FLeModelo(cn(), codigo, m)) {
    PRecusa(m_codCarta, QStringLiteral("Código da carta não cadastrado."));
    return false;
  }
  // A model may hold a text, a graphic body or both, so it is tested against the mode that will
  // print it.
  if (m_modoTexto->isChecked() && m.Carta.trimmed().isEmpty()) {
    PRecusa(m_codCarta, QStringLiteral("A carta selecionada não tem texto formatado."));
    return false;
  }
  if (m_modoGrafico->isChecked() && m.Corpo.trimmed().isEmpty()) {
    PRecusa(m_codCarta, QStringLiteral("A carta selecionada não tem gráfico formatado."));
    return false;
  }
  // setText does not fire textEdited, so the list has to be set by hand to match the code.
  m_codCarta->setText(m.CodCarta);
  m_cbCarta->setKeyValue(m.CodCarta);
  return true;
}

// Completes and checks one date. A null inicio marks the first date of a pair. A blank first date
// becomes 01/01/1901 and a blank last one the session's movement date, so a pair left blank covers
// everything up to that day.
bool TCartasClientes::FValidaData(QLineEdit* e, QLineEdit* inicio)
{
  if (!e->isEnabled()) return true;
  const QString texto = e->text().trimmed();
  if (texto.isEmpty()) {
    e->setText(inicio ? TSessao::get()->getDataMovimento().toString(QStringLiteral("dd/MM/yyyy"))
                      : QStringLiteral("01/01/1901"));
    return true;
  }
  const QString completa = TDateUtil::FCompletaData(texto);
  // The completed text is parsed again, so what could not be completed to a real date is refused
  // here.
  const QDate d = ccj_data(completa);
  if (!d.isValid()) {
    PRecusa(e, QStringLiteral("Data inválida."));
    return false;
  }
  // Equal dates pass. The comparison needs the first date already in its full form, otherwise it
  // does not parse and the test is skipped.
  if (inicio && ccj_data(inicio->text()).isValid() && d < ccj_data(inicio->text())) {
    PRecusa(e, QStringLiteral("Data final não pode ser menor que a inicial."));
    return false;
  }
  e->setText(completa);
  return true;
}

bool TCartasClientes::FValidaCartas()
{
  // The chain stops at the first refusal, so the user gets one message and the focus stays on the
  // field at fault. Each first date comes before its last one, which is compared with it.
  return FValidaCarta(true) && FValidaData(m_dataIni, nullptr) && FValidaData(m_dataFim, m_dataIni) &&
         FValidaData(m_dataIniEmi, nullptr) && FValidaData(m_dataFimEmi, m_dataIniEmi);
}

bool TCartasClientes::eventFilter(QObject* alvo, QEvent* e)
{
  // The filter is installed on the application and sees the events of every object, so all but key
  // presses leave at once. True swallows a key, false lets it go on.
  if (e->type() != QEvent::KeyPress) return QObject::eventFilter(alvo, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  if (alvo == m_grade && (enter || tecla == Qt::Key_Space)) {
    // Enter and Space switch the mark of the current row and go no further, so the window does not
    // also act on the Enter.
    PMarcaDocumento(m_grade->currentRow());
    return true;
  }
  if (!enter) return QObject::eventFilter(alvo, e);
  if (alvo == m_codCarta) {
    if (!FValidaCarta(false)) return true;
    // A blank code goes on to the list, which drops down.
    if (m_codCarta->text().trimmed().isEmpty()) return false;
    (m_cobranca->isChecked() ? m_cobranca : m_simples)->setFocus();
    return true;
  }
  // A refused date swallows the Enter, which keeps the user in the field; an accepted one lets the
  // key go on to the window. The other three dates work alike.
  if (alvo == m_dataIni) return !FValidaData(m_dataIni, nullptr);
  if (alvo == m_dataFim) return !FValidaData(m_dataFim, m_dataIni);
  if (alvo == m_dataIniEmi) return !FValidaData(m_dataIniEmi, nullptr);
  if (alvo == m_dataFimEmi) return !FValidaData(m_dataFimEmi, m_dataIniEmi);
  if (alvo == m_todasFiliais) {
    // Enter on this box leads on to the customer criteria.
    m_janela.Abas()->setCurrentWidget(m_janela.AbaCliente());
    return true;
  }
  return QObject::eventFilter(alvo, e);
}

// ------------------------------------------------------------------ grid

QString TCartasClientes::FCelula(int linha, int coluna) const
{
  // A cell that was never written has no item and reads as empty, which is what the blank row of
  // an empty result relies on.
  const QTableWidgetItem* i = m_grade->item(linha, coluna);
  return i ? i->text() : QString();
}

// Writes a cell, creating its item on first use. The "*" is the mark that the code reads; the
// check box only mirrors it, so marks must be set through here.
void TCartasClientes::PCelula(int linha, int coluna, const QString& texto)
{
  QTableWidgetItem* i = m_grade->item(linha, coluna);
  if (!i) {
    i = new QTableWidgetItem;
    m_grade->setItem(linha, coluna, i);
  }
  i->setText(texto);
  if (coluna == coMarca) i->setCheckState(texto == u"*" ? Qt::Checked : Qt::Unchecked);
}

void TCartasClientes::PLimpaGrade()
{
  m_grade->clearContents();
  m_grade->setRowCount(0);
  // Count and total belong to the rows just removed and are reset with them.
  m_total = 0;
  m_contador = 0;
  PMostraContador();
}

void TCartasClientes::PMostraContador()
{
  if (auto* l = m_janela.findChild<QLabel*>(QStringLiteral("LbRegistros"))) l->setText(QString::number(m_contador));
  m_totalGeral->setText(FFormataValor(QStringLiteral("###,###,##0.00"), m_total).trimmed());
}

double TCartasClientes::FValorLinha(int linha) const
{
  // In the "Simples" layout this position holds a birthday, not an amount.
  if (Tipo() != TTipoCarta::Cobranca) return 0;
  try {
    return FTextoParaValor(FCelula(linha, coValor));
  } catch (const EErro&) {
    // A text that is not a number counts as zero, so a blank row cannot break the total.
    return 0;
  }
}

void TCartasClientes::PMarcaDocumento(int linha)
{
  // Leaves out three cases: no current row (-1), a row beyond the grid and a row without data.
  if (linha < 0 || linha >= m_grade->rowCount() || FCelula(linha, 1).trimmed().isEmpty()) return;
  const bool marcar = FCelula(linha, coMarca) != u"*";
  PCelula(linha, coMarca, marcar ? QStringLiteral("*") : QString());
  m_contador += marcar ? 1 : -1;
  // The total is adjusted, not summed again: with 100.00 and 50.00 marked, unmarking the second
  // takes it from 150.00 to 100.00 and the count from 2 to 1.
  m_total += marcar ? FValorLinha(linha) : -FValorLinha(linha);
  // One row unmarked makes "all" untrue. Marking the rows one by one does not check the box again.
  if (!marcar) m_todos->setChecked(false);
  PMostraContador();
}

void TCartasClientes::PMarcaTodos(bool marcar)
{
  // Counts from zero because some rows may be marked already and would otherwise be added twice.
  m_total = 0;
  m_contador = 0;
  for (int l = 0; l < m_grade->rowCount(); ++l) {
    // Rows without data stay unmarked even when all are asked for.
    const bool marca = marcar && !FCelula(l, 1).trimmed().isEmpty();
    PCelula(l, coMarca, marca ? QStringLiteral("*") : QString());
    if (!marca) continue;
    ++m_contador;
    m_total += FValorLinha(l);
  }
  PMostraContador();
}

void TCartasClientes::PAdicionaDocumento(const QString& empresa, const QString& codCliente, const QString& nome,
                                         const QDate& vencimento, const QString& tipo, const QString& documento,
                                         double valor, const QDate& emissao, const QString& situacao)
{
  // The row is appended unmarked, so count and total stay as they are until the user marks it.
  const int l = m_grade->rowCount();
  m_grade->insertRow(l);
  // The company is written twice, in the visible column and in the hidden branch column. Customer
  // code, " - " and name share one cell that FLinhas and PImprimeCartasGraficas cut apart by
  // position, so the separator must stay three characters long.
  const QString textos[] = {QString(),
                            empresa,
                            codCliente + QStringLiteral(" - ") + nome.left(30),
                            vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                            tipo,
                            documento,
                            ccj_valor(valor),
                            emissao.toString(QStringLiteral("dd/MM/yyyy")),
                            situacao,
                            empresa};
  for (int c = 0; c < 10; ++c) PCelula(l, c, textos[c]);
  // The alignment needs the item that PCelula has just created.
  m_grade->item(l, coValor)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TCartasClientes::PCarregaDocumentosCliente(const QString& codCliente)
{
  TConsulta q(cn());
  // Both ends of the two date ranges are included, since Between takes in its limits.
  q.SQL() << QStringLiteral("Select DocuRec.ValorDocto, DocuRec.ValorDesc, DocuRec.ValorPago, DocuRec.ValorDevol, "
                            "DocuRec.CodMoeda, DocuRec.Dt_Vencimento, DocuRec.CodEmpresa, DocuRec.CodCliente, "
                            "Cliente.Nome, DocuRec.TipoDocto, DocuRec.CodDocto, DocuRec.Dt_Emissao, DocuRec.Situacao")
          << QStringLiteral("From DocuRec Inner Join Cliente On (Cliente.CodCliente = DocuRec.CodCliente)")
          << QStringLiteral("Where DocuRec.CodCliente = :PCodCliente")
          << QStringLiteral("And DocuRec.Dt_Vencimento Between :PDataInicial And :PDataFinal")
          << QStringLiteral("And DocuRec.Dt_Emissao Between :PDataInicialEmi And :PDataFinalEmi")
          << QStringLiteral("And DocuRec.Situacao In ('1', '3', '5')");
  // This condition is repeated where the parameter is filled; clause and parameter must come and
  // go together.
  if (!m_todasFiliais->isChecked()) q.SQL() << QStringLiteral("And DocuRec.CodEmpresa = :PCodEmpresa");
  // The order holds within one customer, because the query runs once for each. The order of the
  // customers is that of the window's selection.
  q.SQL() << (m_ordemDocumento->isChecked() ? QStringLiteral("Order by Docurec.CodDocto")
                                            : QStringLiteral("Order by Docurec.Dt_Vencimento"));
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(codCliente);
  const auto dataParam = [&q](const char* nome, QLineEdit* e) {
    // The fields were completed by FValidaCartas before the load; a text not in the full form
    // would bind an invalid date.
    q.ParamByName(QString::fromLatin1(nome)).setAsDateTime(QDateTime(ccj_data(e->text()), QTime(0, 0)));
  };
  dataParam("PDataInicial", m_dataIni);
  dataParam("PDataFinal", m_dataFim);
  dataParam("PDataInicialEmi", m_dataIniEmi);
  dataParam("PDataFinalEmi", m_dataFimEmi);
  if (!m_todasFiliais->isChecked()) q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(ccj_filialLogada());
  for (q.Open(); !q.Eof(); q.Next()) {
    const QDate venc = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
    // The open value is the face value less discount, payments and returns: 1000.00 - 50.00 -
    // 300.00 - 0.00 leaves 650.00.
    const double aberto = q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat() - q.FieldByName(QStringLiteral("VALORDESC")).AsFloat() -
                          q.FieldByName(QStringLiteral("VALORPAGO")).AsFloat() - q.FieldByName(QStringLiteral("VALORDEVOL")).AsFloat();
    // The due date is passed as the date of the conversion, so each document is converted for its
    // own day.
    const double valor = FConverteMoeda(q.FieldByName(QStringLiteral("CODMOEDA")).AsString().trimmed(),
                                        QString::fromLatin1(kMoedaLocal), venc.toString(QStringLiteral("dd/MM/yyyy")),
                                        aberto, cn());
    PAdicionaDocumento(q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(), codCliente,
                       q.FieldByName(QStringLiteral("NOME")).AsString(), venc,
                       q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(), valor,
                       q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date(),
                       q.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed());
  }
}

// Adds a customer's row already marked and counts it, unlike a document, which waits for the user.
// A code that is not found adds nothing.
void TCartasClientes::PAdicionaCliente(const QString& codCliente)
{
  TConsulta q(cn());
  // The left join keeps customers whose city is not registered.
  q.setSQL(QStringLiteral("Select Cliente.CodCliente, Cliente.Nome, Cliente.Bairro, Cidades.Cidade, Cliente.Cep, "
                          "Cliente.Dt_Nascimento From Cliente Left Join Cidades On (Cidades.CodCidade = Cliente.CodCidade) "
                          "Where Cliente.CodCliente = :PCodCliente"));
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(codCliente);
  q.Open();
  if (q.IsEmpty()) return;
  const int l = m_grade->rowCount();
  m_grade->insertRow(l);
  // A null birth date is tested below and shown as blank; otherwise day and month only are shown.
  const QDate nasc = q.Fields(5).AsDateTime().date();
  const QString textos[] = {QStringLiteral("*"), q.Fields(0).AsString().trimmed(), q.Fields(1).AsString(),
                            q.Fields(2).AsString(), q.Fields(3).AsString(), q.Fields(4).AsString(),
                            q.Fields(5).IsNull() ? QString() : nasc.toString(QStringLiteral("dd/MM"))};
  for (int c = 0; c < 7; ++c) PCelula(l, c, textos[c]);
  ++m_contador;
}

// Loads the grid from the window's criteria. The checks come first, so a refused field leaves the
// rows of the previous load in place.
void TCartasClientes::PMostraDocumentos()
{
  PHabilitaPainel(true);
  if (!FValidaCartas()) return;
  // The rows go before the columns change, so that no cell of the old layout ends up under a new
  // title.
  PLimpaGrade();
  PAplicaTipo();
  m_janela.PMontaSelecao();
  TConsulta& q = m_janela.QueryCliente();
  // Null when the selection has no such column; the loop below then does not run.
  TCampo* codigo = q.FindField(QStringLiteral("CODCLIENTE"));
  QSet<QString> vistos;
  const TCriteriosSelCliente c = m_janela.criterios();
  // Birthdays restrict the list only when both ends of the range are filled.
  const bool aniversario = !c.AniversarioInicio.trimmed().isEmpty() && !c.AniversarioFim.trimmed().isEmpty();
  // PAdicionaCliente marks its rows, so the box is set to agree with them.
  if (Tipo() == TTipoCarta::Simples) m_todos->setChecked(true);
  for (q.First(); codigo && !q.Eof(); q.Next()) {
    const QString cod = codigo->AsString().trimmed();
    // The selection may bring a customer in several rows; a second pass would list the same
    // documents again.
    if (vistos.contains(cod)) continue;
    vistos.insert(cod);
    if (Tipo() == TTipoCarta::Cobranca) {
      PCarregaDocumentosCliente(cod);
    } else {
      TCampo* nasc = q.FindField(QStringLiteral("DT_NASCIMENTO"));
      // With a birthday range, a customer without a birth date is left out.
      if (aniversario && !(nasc && !nasc->IsNull() &&
                           FAniversarioNoIntervalo(nasc->AsDateTime().date(), c.AniversarioInicio, c.AniversarioFim)))
        continue;
      PAdicionaCliente(cod);
    }
  }
  // A blank row gives the grid a cell to stand on when nothing was found. Having no data in column
  // 1, it cannot be marked.
  if (m_grade->rowCount() == 0) m_grade->insertRow(0);
  m_janela.Abas()->setCurrentWidget(m_janela.AbaDocumentos());
  m_painel->show();
  PMostraContador();
  // The button stays off while a selection with records is held; BtCancelarClick turns it on
  // again.
  if (auto* ok = m_janela.findChild<QPushButton*>(QStringLiteral("BtOk"))) ok->setEnabled(m_janela.RegistrosSelecao() == 0);
  m_grade->setCurrentCell(0, 0);
  m_grade->setFocus();
}

void TCartasClientes::btnInclusaoManualClick()
{
  TSelecaoDocumentosPorCliente selecao(&m_janela);
  if (!m_todasFiliais->isChecked()) selecao.setEmpresa(ccj_filialLogada());
  if (TExecutorModal::FExecuta(&selecao) != QMessageBox::Yes) return;
  // These pointers lead to documents held by selecao, so they must be used before this method
  // ends. PIncluiDocumentos copies what it needs into the grid.
  QList<const TDocurec*> documentos;
  for (int i = 0; i < selecao.Documentos().Count(); ++i) documentos << selecao.Documentos().GetItem(i);
  PIncluiDocumentos(documentos);
}

void TCartasClientes::PIncluiDocumentos(const QList<const TDocurec*>& documentos)
{
  PHabilitaPainel(true);
  // The chosen documents replace the rows in the grid and are not added to them.
  PLimpaGrade();
  PAplicaTipo();
  QSet<QString> chaves;
  for (const TDocurec* d : documentos) {
    const QString cod = d->GetCliente()->GetCodcliente().trimmed();
    if (Tipo() == TTipoCarta::Simples) {
      // A "Simples" letter needs the customer only, so several documents of one customer give a
      // single row.
      if (chaves.contains(cod)) continue;
      chaves.insert(cod);
      PAdicionaCliente(cod);
      continue;
    }
    // The same number may exist with another type, customer or branch, so all four make the key.
    // The bar keeps "12" and "3" from matching "1" and "23".
    const QString chave = d->GetCoddocto().trimmed() + u'|' + d->GetTipodocto().trimmed() + u'|' + cod + u'|' +
                          d->GetCodempresa().trimmed();
    if (chaves.contains(chave)) continue;
    chaves.insert(chave);
    TConsulta q(cn());
    q.setSQL(QStringLiteral("Select Nome From Cliente Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).setAsString(cod);
    q.Open();
    const QDate venc = d->GetDt_vencimento().date();
    const double aberto = d->GetValordocto() - d->GetValordesc() - d->GetValorpago() - d->GetValordevol();
    // In currency "01" as the documents of the automatic choice.
    const double valor = FConverteMoeda(d->GetCodmoeda().trimmed(), QString::fromLatin1(kMoedaLocal),
                                        venc.toString(QStringLiteral("dd/MM/yyyy")), aberto, cn());
    // A customer that is not found leaves the name empty and the document is still listed.
    PAdicionaDocumento(d->GetCodempresa().trimmed(), cod, q.IsEmpty() ? QString() : q.Fields(0).AsString(), venc,
                       d->GetTipodocto().trimmed(), d->GetCoddocto().trimmed(), valor, d->GetDt_emissao().date(),
                       d->GetSituacao().trimmed());
  }
  if (Tipo() == TTipoCarta::Simples) m_todos->setChecked(true);
  if (m_grade->rowCount() == 0) m_grade->insertRow(0);
  m_janela.Abas()->setCurrentWidget(m_janela.AbaDocumentos());
  PMostraContador();
  if (auto* ok = m_janela.findChild<QPushButton*>(QStringLiteral("BtOk"))) ok->setEnabled(m_janela.RegistrosSelecao() == 0);
  m_grade->setFocus();
}

// Returns one entry for each grid row, marked or not. PImprimeCartasGraficas pairs names with rows
// by position, so no row may be skipped here.
QList<TLinhaCarta> TCartasClientes::FLinhas() const
{
  QList<TLinhaCarta> r;
  const bool cobranca = Tipo() == TTipoCarta::Cobranca;
  for (int l = 0; l < m_grade->rowCount(); ++l) {
    TLinhaCarta c;
    c.Marcado = FCelula(l, coMarca) == u"*";
    // A collection row holds code and name in one cell: from "00000123 - NOME" the first eight
    // characters give "00000123". In the other layout the code has a column to itself.
    c.CodCliente = cobranca ? FCelula(l, coCliente).left(8).trimmed() : FCelula(l, 1).trimmed();
    if (cobranca) {
      c.Vencimento = FCelula(l, coVencimento);
      c.TipoDocto = FCelula(l, coTipo);
      c.CodDocto = FCelula(l, coDocumento);
      // The amount is read back from the cell's text, so it carries the two decimals shown and not
      // those of the conversion.
      c.Valor = FValorLinha(l);
      c.Situacao = FCelula(l, coSituacao);
      c.Empresa = FCelula(l, coFilial);
    }
    r << c;
  }
  return r;
}

// ------------------------------------------------------------------ print

bool TCartasClientes::FPintaCartas(QPrinter* impressora, const QList<TCartaComposta>& cartas)
{
  // Page size, orientation and full page are set before the painter begins, since that opens the
  // first page. Full page measures from the edge of the paper, not from the printer's own margins.
  impressora->setPageSize(QPageSize(QPageSize::B4));
  impressora->setPageOrientation(QPageLayout::Portrait);
  impressora->setFullPage(true);
  QPainter p;
  if (!p.begin(impressora)) return false;
  const double pxMm = impressora->resolution() / 25.4;
  // A fixed-width font keeps columns aligned where the model's text lines them up with blanks.
  QFont fonte(QStringLiteral("Courier New"));
  fonte.setStyleHint(QFont::Monospace);
  // The font is 13 pixels at 96 dots per inch, scaled to the device: at 600 dots per inch, 81
  // pixels.
  fonte.setPixelSize(qMax(1, int(13 * impressora->resolution() / 96.0)));
  p.setFont(fonte);
  const double altura = QFontMetricsF(fonte, impressora).lineSpacing();
  // The text runs from 10 mm to 280.7 mm, and the footer starts where the text must stop, so they
  // do not overlap.
  const double esquerda = 10 * pxMm, topo = 10 * pxMm, limite = 280.7 * pxMm;
  bool primeira = true;
  for (const TCartaComposta& c : cartas) {
    const auto rodape = [&] {
      double y = limite;
      for (const QString& l : c.Rodape) {
        p.drawText(QPointF(11.4 * pxMm, y + altura), l);
        y += altura;
      }
    };
    // The painter has already opened the first page, so a new one is asked for only between
    // letters; otherwise the run would start with a blank sheet.
    if (!primeira) impressora->newPage();
    primeira = false;
    double y = topo;
    for (const QString& l : c.Linhas) {
      // The line is tested before it is drawn. A full page gets its footer first, because a page
      // cannot be drawn on once the next has begun.
      if (y + altura > limite) {
        rodape();
        impressora->newPage();
        y = topo;
      }
      p.drawText(QPointF(esquerda, y + altura), l);
      y += altura;
    }
    // The last or only page of each letter gets its footer here, even when the letter has no
    // lines.
    rodape();
  }
  return p.end();
}

void TCartasClientes::BtImprimirClick()
{
  if (!m_modoTexto->isChecked() && !m_modoGrafico->isChecked()) {
    TMessageUtil::FAlerta(QStringLiteral("O modelo da carta deve ser selecionado."));
    m_janela.Abas()->setCurrentWidget(m_janela.AbaCartas());
    return;
  }
  // Graphic letters take their own way and do not pass through the print options window.
  if (m_modoGrafico->isChecked()) {
    PImprimeCartasGraficas();
    return;
  }
  const QString codigo = m_codCarta->text().trimmed();
  if (Tipo() == TTipoCarta::Simples && TComposicaoCartas::FCartaTemVariaveis(cn(), codigo)) {
    PRecusa(m_codCarta, QStringLiteral("A carta selecionada contém variáveis no texto. Esta carta só poderá ser "
                                       "impressa no tipo cobrança."));
    return;
  }
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FFiltroCl"));
  tela->ShowModal();
  // "C" ends here without letters, "V" further down asks for the preview, and another value goes
  // to the printer.
  if (OpcaoImpressao == u"C") {
    m_janela.PLimpaSelecao();
    PLimpaGrade();
    PHabilitaPainel(false);
    return;
  }
  TModeloCarta modelo;
  // The model is read again at this point, so the letters use its text as stored at the time of
  // printing.
  if (!TComposicaoCartas::FLeModelo(cn(), codigo, modelo) || modelo.Carta.trimmed().isEmpty()) {
    PRecusa(m_codCarta, QStringLiteral("A carta selecionada não contém texto formatado."));
    return;
  }
  RegParamJuros juros;
  try {
    PCarregaParamJuros(cn(), juros);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  TComposicaoCartas composicao(cn(), Tipo(), QDate::currentDate(), TSessao::get()->getDataMovimento(), juros);
  // Composed once: the preview and a print from it draw the same letters,
  // and the e-mails leave once.
  const QList<TCartaComposta> cartas = composicao.FCompoe(modelo, FLinhas());
  QCheckBox* email = EmailCartas();
  const bool enviar = email && email->isChecked();
  QString corpo;
  if (enviar) {
    auto* dialogo = m_janela.findChild<TFMostraCorpoEmail*>(QStringLiteral("FMostraCorpoEmail"));
    // The dialog becomes a child of the window and is found by name and used again on the next
    // run.
    if (!dialogo) dialogo = new TFMostraCorpoEmail(&m_janela);
    corpo = dialogo->FCorpo();
  }
  // The e-mails go before the paper, and a failed sending is reported without holding back the
  // print.
  if (enviar && !FEnviaCartasPorEmail(cartas, corpo))
    TMessageUtil::FAlerta(QStringLiteral("Alguns e-mails não foram enviados. Verifique o e-mail dos clientes selecionados."));
  // The painting functions below hold their own copy of the letters, so they do not need the grid,
  // which is emptied at the end of this method.
  const bool preview = OpcaoImpressao == u"V";
  if (ccj_observador()) ccj_observador()(cartas, preview);
  else if (preview)
    PMostraPreviewPaginas({QStringLiteral("PreviewCartas"), QStringLiteral("Cartas"),
                           QStringLiteral("Não foi possível imprimir as cartas.\r"),
                           [cartas](QPrinter* p) { return FPintaCartas(p, cartas); }},
                          &m_janela);
  else {
    QString erro;
    // The reason given by the printing function is added to the message.
    if (!FImprimeNaImpressoraWindows([cartas](QPrinter* p) { return FPintaCartas(p, cartas); }, &erro))
      TMessageUtil::FAlerta(QStringLiteral("Não foi possível imprimir as cartas.\r") + erro);
  }
  // Printed, previewed or failed, the run ends with the selection cleared.
  BtCancelarClick();
}

void TCartasClientes::PImprimeCartasGraficas()
{
  TFundoCartaGrafica fundo;
  if (!TCartasGraficas::FLeFundo(cn(), m_codCarta->text(), ccj_filialLogada(), TSessao::get()->getNomeEmpresa(),
                                 QDate::currentDate(), fundo)) {
    PRecusa(m_codCarta, QStringLiteral("Código da carta não cadastrado."));
    return;
  }
  const int atual = m_grade->currentRow();
  if (atual < 0 || FCelula(atual, coMarca) != u"*") {
    TMessageUtil::FAlerta(QStringLiteral("Selecione ao menos um documento para cada cliente."));
    return;
  }
  QStringList nomes;
  // Skips the eight characters of the code and the three of the separator: "00000123 - NOME" gives
  // "NOME". Unmarked rows are included to keep the positions equal to those of FLinhas.
  for (int l = 0; l < m_grade->rowCount(); ++l) nomes << FCelula(l, coCliente).mid(11);
  const QList<TCartaGrafica> cartas = TCartasGraficas::FCartas(cn(), FLinhas(), nomes);
  QCheckBox* email = EmailCartas();
  if (email && email->isChecked()) {
    if (!TCartasGraficas::FEnvioConfigurado()) {
      TMessageUtil::FAlerta(QStringLiteral("É necessário configurar o envio de email."));
      TExecutorModal::FExecuta(TfEnviarEmail::instancia());
      // The run stops with the grid and its marks untouched, so the user can print again once the
      // settings are filled.
      return;
    }
    m_janela.Status()->showMessage(QStringLiteral("Enviando, aguarde..."));
    // This waits for all the customers, hence the message in the status bar around it.
    const bool todos = TCartasGraficas::FEnvia(fundo, cartas);
    m_janela.Status()->clearMessage();
    if (todos)
      TMessageUtil::FInformacao(QStringLiteral("E-mails enviados com sucesso!"));
    else
      TMessageUtil::FAlerta(
        QStringLiteral("Alguns e-mails não foram enviados. Verifique o e-mail dos clientes selecionados."));
  }
  // The letters are shown whatever became of the e-mails. There is no direct print here: printing
  // is done from the preview.
  if (ccj_observadorGrafico())
    ccj_observadorGrafico()(cartas);
  else
    PMostraPreviewPaginas({QStringLiteral("PreviewCartasGraficas"), QStringLiteral("Cartas"),
                           QStringLiteral("Não foi possível imprimir as cartas.\r"),
                           [cartas, fundo](QPrinter* impressora) {
                             // As with text letters, the page is set up before the painter begins.
                             impressora->setPageSize(QPageSize(QPageSize::A4));
                             impressora->setFullPage(true);
                             QPainter p;
                             if (!p.begin(impressora)) return false;
                             for (int i = 0; i < cartas.size(); ++i) {
                               if (i > 0) impressora->newPage();
                               // The whole sheet in the printer's pixels. PPinta takes its
                               // millimetres from this width, which fits because A4 is 210 mm
                               // wide.
                               TCartasGraficas::PPinta(p, QRectF(QPointF(0, 0), impressora->pageLayout().fullRectPixels(impressora->resolution()).size()), fundo, cartas.at(i));
                             }
                             return p.end();
                           }},
                          &m_janela);
  BtCancelarClick();
  // Checking the e-mail settings creates the settings window even if it is never shown, so it is
  // discarded here; when none was created, nothing happens.
  delete TfEnviarEmail::instanciaExistente();
}

// Puts the window back to the start of a run. It serves both the cancel button and the end of each
// print, so whatever a run leaves behind must be undone here.
void TCartasClientes::BtCancelarClick()
{
  m_janela.PLimpaSelecao();
  PLimpaGrade();
  PHabilitaPainel(false);
  // PMostraDocumentos and PIncluiDocumentos may have switched this button off.
  if (auto* ok = m_janela.findChild<QPushButton*>(QStringLiteral("BtOk"))) ok->setEnabled(true);
  m_janela.Abas()->setCurrentWidget(m_janela.AbaCartas());
  m_codCarta->setFocus();
}
