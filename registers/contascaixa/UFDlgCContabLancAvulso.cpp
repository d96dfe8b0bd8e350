/*
 * Lets the user mark which accounting accounts are linked to one cash account and saves the whole
 * set of marks on Ok. PCarrega stores the account code and fills an in-memory dataset shown by the
 * grid; PMarca changes the marks only there and raises m_alterado, which BtOkClick reads to decide
 * whether anything is written. Keys pressed in the grid pass through eventFilter, which offers
 * them to the base form first, then to the toggle or the quick search. PCarrega must run before
 * the dialog is used, since the constructor loads no rows.
 */
#include "registers/contascaixa/UFDlgCContabLancAvulso.h"
#include "registers/contascaixa/UContaCaixaBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UGradeDados.h"
#include "core/mensagens/UMessageUtil.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The value "N" in this field is tested both when the check mark is drawn and when Ok collects the
// codes, so the two tests must change together.
const QString kMarcador = QStringLiteral("MARCADOR");
const QString kReduzida = QStringLiteral("REDUZIDA");
// The search text may reach 11 characters; the twelfth empties it and leaves the current row where
// it was.
constexpr int kMaximoPesquisa = 11;
} // namespace

TFDlgCContabLancAvulso::TFDlgCContabLancAvulso(QWidget* pai) : TFrmBasico(pai)
{
  // One dialog serves the register for as long as its window lives.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("FDlgCContabLancAvulso"));
  setWindowTitle(QStringLiteral("Contas Contábeis Para Lançamento Avulso Do Caixa"));
  setModal(true);

  auto* principal = new QVBoxLayout(this);
  m_dados = new TDadosMemoria(this);
  m_grade = new TGradeDados(this);
  m_grade->setObjectName(QStringLiteral("GridContas"));
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setDados(m_dados);
  m_grade->setMinimumSize(460, 300);
  principal->addWidget(m_grade, 1);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  m_btOk = new QPushButton(QStringLiteral("&Ok"), this);
  m_btOk->setObjectName(QStringLiteral("BtOk"));
  // An auto-default button in a QDialog is pressed by Enter; turning this off on both buttons
  // leaves Enter free to toggle a row.
  m_btOk->setAutoDefault(false);
  m_btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  m_btCancelar->setObjectName(QStringLiteral("BtCancelar"));
  m_btCancelar->setAutoDefault(false);
  botoes->addWidget(m_btOk);
  botoes->addWidget(m_btCancelar);
  principal->addLayout(botoes);

  m_timerPesquisa = new QTimer(this);
  m_timerPesquisa->setObjectName(QStringLiteral("TimerPesquisa"));
  // PPesquisa calls start() on each key, which restarts a running count; being single shot, the
  // timer then fires once and stays idle until the next key.
  m_timerPesquisa->setSingleShot(true);
  m_timerPesquisa->setInterval(1500);
  connect(m_timerPesquisa, &QTimer::timeout, this, &TFDlgCContabLancAvulso::PLimpaPesquisa);

  connect(m_btOk, &QPushButton::clicked, this, &TFDlgCContabLancAvulso::BtOkClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &TFDlgCContabLancAvulso::BtCancelarClick);
  connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] { PMarca(); });
  connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    const QString campo = m_grade->campoColuna(coluna);
    // A column without a field name, or an empty list, must reach neither the sort nor the
    // selection of row 0.
    if (campo.isEmpty() || m_dados->IsEmpty()) return;
    m_dados->ordena(campo);
    // Sorting puts other accounts at the same row numbers, so the selection goes to the top
    // instead of staying on a number that now means another row.
    m_grade->setRegistroAtual(0);
  });

  // The marker column: a check mark for a linked account; the focused row light blue.
  m_grade->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
    // The callback paints the whole cell itself, background included, so the highlight of the
    // current row has to be drawn here too.
    const bool atual = indice.row() == m_grade->registroAtual();
    p->fillRect(opcao.rect, atual ? QColor(0xA6, 0xCA, 0xF0) : QColor(Qt::white));
    p->setPen(Qt::black);
    if (m_grade->campoColuna(indice.column()).compare(kMarcador, Qt::CaseInsensitive) == 0) {
      if (m_dados->valor(indice.row(), kMarcador).toString() == u"N") {
        // The mark is fitted in the largest centred square. A 40 x 20 cell at the origin shrinks
        // to 32 x 14, so lado is 14 and the square starts at (13, 3); the three points are
        // fractions of that side.
        const QRectF r = QRectF(opcao.rect).adjusted(4, 3, -4, -3);
        const qreal lado = qMin(r.width(), r.height());
        const QPointF o(r.center().x() - lado / 2, r.center().y() - lado / 2);
        QPainterPath marca;
        marca.moveTo(o + QPointF(lado * 0.1, lado * 0.55));
        marca.lineTo(o + QPointF(lado * 0.4, lado * 0.85));
        marca.lineTo(o + QPointF(lado * 0.9, lado * 0.15));
        // The saved state keeps the thick pen and the antialiasing from reaching whatever is
        // painted next with the same painter.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(Qt::black, 2));
        p->drawPath(marca);
        p->restore();
      }
      // Leaving here keeps the stored letter from being drawn as text in the marker column.
      return true;
    }
    p->drawText(opcao.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                indice.data().toString());
    return true;
  });
}

TFDlgCContabLancAvulso::~TFDlgCContabLancAvulso() = default;

void TFDlgCContabLancAvulso::setOkHabilitado(bool habilitado) { m_btOk->setEnabled(habilitado); }

void TFDlgCContabLancAvulso::PCarrega(const QString& contaCaixa)
{
  m_contaCaixa = contaCaixa;
  // The dialog is reused, so the flag must fall on each load; otherwise a change made for the
  // previous account would make Ok write for this one.
  m_alterado = false;
  PPreencheLista();
}

void TFDlgCContabLancAvulso::PPreencheLista()
{
  // A prefix typed against the old rows must not carry over to the new ones, nor its timer fire
  // later.
  PLimpaPesquisa();
  TConsulta q(conexao());
  TContaCaixaBO(conexao()).PAbreListaContabeis(q, m_contaCaixa);
  m_dados->fecha();
  m_dados->carrega(q);
  // The same grid is filled again on each load and after Esc, so the old columns go before the
  // three are added.
  m_grade->limpaColunas();
  m_grade->adicionaColuna(kMarcador, QStringLiteral("Selec."), 40);
  m_grade->adicionaColuna(kReduzida, QStringLiteral("Reduzida"), 70);
  m_grade->adicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320);
  // An empty list has no current row, shown as -1.
  m_grade->setRegistroAtual(m_dados->IsEmpty() ? -1 : 0);
}

void TFDlgCContabLancAvulso::PMarca()
{
  if (m_dados->IsEmpty()) return;
  PMarcaRegistro(m_grade, m_dados, nullptr);
  // The flag records that a toggle happened, not that the set differs: marking and unmarking the
  // same row still makes Ok write.
  m_alterado = true;
  m_grade->repinta();
}

void TFDlgCContabLancAvulso::PLimpaPesquisa()
{
  m_textoPesquisa.clear();
  m_timerPesquisa->stop();
}

void TFDlgCContabLancAvulso::PPesquisa(const QString& texto)
{
  m_textoPesquisa += texto;
  m_timerPesquisa->start();
  if (m_textoPesquisa.size() > kMaximoPesquisa) {
    m_textoPesquisa.clear();
    return;
  }
  // The character has already joined the text, even when it is not a digit. Typing "1", "a", "2"
  // searches for "1a2", which no numeric code begins with, so row 0 is selected.
  if (!texto.at(0).isDigit() || m_dados->IsEmpty()) return;
  // The first row, in the order shown, whose reduced code begins with the text; else the first row.
  int linha = 0;
  for (int i = 0; i < m_dados->RecordCount(); ++i)
    if (m_dados->valor(i, kReduzida).toString().trimmed().startsWith(m_textoPesquisa)) {
      linha = i;
      break;
    }
  m_grade->setRegistroAtual(linha);
}

void TFDlgCContabLancAvulso::BtOkClick()
{
  // Without a toggle Ok closes the dialog and leaves the database alone.
  if (m_alterado) {
    // What is sent is the full set of marked codes, not the differences; with no mark left the
    // list is empty.
    QStringList marcadas;
    for (int i = 0; i < m_dados->RecordCount(); ++i)
      if (m_dados->valor(i, kMarcador).toString() == u"N") marcadas << m_dados->valor(i, kReduzida).toString().trimmed();
    try {
      TContaCaixaBO(conexao()).PGravaVinculos(m_contaCaixa, marcadas);
    } catch (const EErro& e) {
      // Nothing was saved: the dialog stays open with the marks as they are.
      TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
      return;
    }
  }
  accept();
}

void TFDlgCContabLancAvulso::BtCancelarClick()
{
  reject();
}

bool TFDlgCContabLancAvulso::FTeclaEnter()
{
  // Enter toggles only while the grid has the focus; elsewhere the base form decides what it does.
  if (focusWidget() == m_grade) {
    PMarca();
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFDlgCContabLancAvulso::FTeclaEsc()
{
  // After a change Esc drops it: the stored links come back and the dialog stays.
  if (m_alterado) {
    PPreencheLista();
    return true;
  }
  BtCancelarClick();
  return true;
}

bool TFDlgCContabLancAvulso::eventFilter(QObject* alvo, QEvent* evento)
{
  // The base form sees the key first, and the block below runs only for keys it did not consume.
  // That block returns by itself, so the base never gets the same key press twice.
  if (alvo == m_grade && evento->type() == QEvent::KeyPress && TFrmBasico::eventFilter(alvo, evento)) return true;
  if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Ctrl and Alt combinations go on to the grid and stay out of the search text; Shift is not
    // filtered.
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (tecla->key() == Qt::Key_Space) {
      PMarca();
      return true;
    }
    const QString texto = tecla->text();
    // Arrow keys carry no text and Backspace carries a control character, so both fall through to
    // the grid.
    if (!texto.isEmpty() && texto.at(0).isPrint()) {
      PPesquisa(texto);
      return true;
    }
    return false;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}
