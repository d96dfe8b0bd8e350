/*
 * Shows a text in a modal dialog, either to read or to edit, and can break its lines at a width
 * and limit their number. PMostraTexto and FEditaTexto build the dialog on the stack, set its mode
 * and limits, and run it through TExecutorModal. In edit mode quebraMemo rewrites the memo when it
 * loses focus and again on confirmation, where the lines are then counted. The caller's text
 * changes only when the dialog is accepted.
 */
#include "core/controles/UDlgMemo.h"
#include "ui_UDlgMemo.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>

namespace {
QString semFinal(QString t)
{
  while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\r' || t.back() == '\t')) t.chop(1);
  return t;
}

// One line cut into pieces of at most `largura` characters where it may break.
QStringList quebraLinha(const QString& linha, int largura)
{
  QStringList r;
  QString atual;
  int ultimaQuebra = -1; // position in `atual` after which a break may come
  bool aspas = false;
  for (QChar c : linha) {
    atual += c;
    if (c == '"') aspas = !aspas;
    // The break falls after the space, hyphen or tab, which stays at the end of the piece. Between
    // quotation marks there is no break.
    if (!aspas && (c == ' ' || c == '-' || c == '\t')) ultimaQuebra = int(atual.size());
    // At width 10, "abcd efgh ijkl" passes the limit at the "i" and is cut into "abcd efgh " and
    // "i", which goes on growing. Without a break position the text keeps growing, so a word
    // longer than the width stays whole.
    if (atual.size() > largura && ultimaQuebra > 0 && ultimaQuebra < atual.size()) {
      r << atual.left(ultimaQuebra);
      atual = atual.mid(ultimaQuebra);
      ultimaQuebra = -1;
      // A cut falls outside quotation marks, so the count can start again from none open.
      bool a = false;
      for (int i = 0; i < atual.size(); ++i) {
        if (atual[i] == '"') a = !a;
        if (!a && (atual[i] == ' ' || atual[i] == '-' || atual[i] == '\t')) ultimaQuebra = i + 1;
      }
    }
  }
  r << atual;
  return r;
}
} // namespace

QString TFDlgMemo::FQuebraLinhas(const QString& texto, int largura, const QStringList& linhasExibidas)
{
  // Trimmed first, so that a single line followed by line ends still counts as one line below.
  QString t = semFinal(texto);
  QString r;
  // One long line: the first lines the memo displays of it, 3 of a text up
  // to 180 characters, 17 of a longer one.
  if (!t.contains(QLatin1Char('\n')) && t.size() > 60) {
    // Without displayed lines to go by, the pieces come from `largura` instead.
    const QStringList exibidas = linhasExibidas.isEmpty() ? quebraLinha(QString(t).remove('\r'), largura) : linhasExibidas;
    for (const QString& l : exibidas.mid(0, t.size() <= 180 ? 3 : 17)) r += l + '\n';
    return semFinal(r);
  }
  // Existing line ends are kept and each line is broken by itself; a short single line also comes
  // this way. Carriage returns are dropped, leaving plain line feeds.
  for (const QString& linha : t.split('\n'))
    for (const QString& pedaco : quebraLinha(QString(linha).remove('\r'), largura)) r += pedaco + '\n';
  return semFinal(r);
}

// A final line end does not open another line: "a\nb\n" has 2 lines, and "\n" has 1.
int TFDlgMemo::FQuantidadeLinhas(const QString& texto)
{
  if (texto.isEmpty()) return 0;
  int n = int(texto.count('\n')) + 1;
  if (texto.endsWith('\n')) --n;
  return n;
}

TFDlgMemo::TFDlgMemo(QWidget* pai) : QDialog(pai), ui(std::make_unique<Ui::TFDlgMemo>())
{
  ui->setupUi(this);
  // Loss of focus and Enter inside the memo are delivered to the memo, not to the dialog, so they
  // are caught by a filter.
  ui->Memo1->installEventFilter(this);
  connect(ui->Memo1, &QPlainTextEdit::textChanged, this, &TFDlgMemo::atualizaContador);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFDlgMemo::confirma);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
  atualizaContador();
}

TFDlgMemo::~TFDlgMemo() = default;

void TFDlgMemo::atualizaContador()
{
  ui->LblLinhas->setText(QString::number(FQuantidadeLinhas(ui->Memo1->toPlainText())) + QStringLiteral(" Linha(s)"));
}

// The lines the memo shows of its first paragraph, as it wraps them.
QStringList TFDlgMemo::linhasExibidas() const
{
  QStringList r;
  // The first paragraph is enough: FQuebraLinhas uses these lines only for a text without line
  // ends.
  const QTextBlock bloco = ui->Memo1->document()->firstBlock();
  // Laid out as the memo shows it (at its present width).
  if (auto* d = ui->Memo1->document()->documentLayout()) d->blockBoundingRect(bloco);
  const QTextLayout* layout = bloco.layout();
  if (!layout) return r;
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine linha = layout->lineAt(i);
    r << bloco.text().mid(linha.textStart(), linha.textLength());
  }
  return r;
}

void TFDlgMemo::quebraMemo()
{
  const QString atual = ui->Memo1->toPlainText();
  const QString quebrado = FQuebraLinhas(atual, m_largura, linhasExibidas());
  // Replacing the text moves the cursor and clears the undo history, so it is done only when the
  // breaking changed something.
  if (quebrado != atual) ui->Memo1->setPlainText(quebrado);
}

// Breaking comes before counting because it can add lines. Over the limit the dialog stays open
// with the text in place; a width or limit of 0 turns its step off.
void TFDlgMemo::confirma()
{
  if (!m_somenteLeitura && m_largura > 0) quebraMemo();
  if (!m_somenteLeitura && m_limiteLinhas > 0 && FQuantidadeLinhas(ui->Memo1->toPlainText()) > m_limiteLinhas) {
    TMessageUtil::FAlerta(QStringLiteral("A observação não pode conter mais do que ") +
                          QString::number(m_limiteLinhas) + QStringLiteral(" linhas!"));
    return;
  }
  accept();
}

bool TFDlgMemo::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->Memo1 && evento->type() == QEvent::FocusOut && !m_somenteLeitura && m_largura > 0) quebraMemo();
  if (alvo == ui->Memo1 && evento->type() == QEvent::KeyPress && m_somenteLeitura) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      ui->BtOk->click();
      // The key is consumed here, so the memo does not handle it as well.
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFDlgMemo::keyPressEvent(QKeyEvent* evento)
{
  const int k = evento->key();
  if (k == Qt::Key_Escape) {
    reject();
    return;
  }
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    if (m_somenteLeitura) ui->BtOk->click();
    // While editing, Enter stops here; QDialog would otherwise press its default button and could
    // close the dialog.
    return;
  }
  QDialog::keyPressEvent(evento);
}

bool TFDlgMemo::event(QEvent* evento)
{
  // Runs on each activation, so the memo has the focus again after a return from another window.
  if (evento->type() == QEvent::WindowActivate) ui->Memo1->setFocus();
  return QDialog::event(evento);
}

void TFDlgMemo::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

void TFDlgMemo::PMostraTexto(const QString& legenda, const QString& texto)
{
  TFDlgMemo d(QApplication::activeWindow());
  d.setWindowTitle(legenda);
  d.m_somenteLeitura = true;
  d.ui->Memo1->setPlainText(texto);
  d.ui->Memo1->setReadOnly(true);
  d.ui->BtCancelar->setVisible(false);
  // OK gets at least the width of the hidden cancel button, whose size hint is still available.
  d.ui->BtOk->setMinimumWidth(d.ui->BtCancelar->sizeHint().width());
  TExecutorModal::FExecuta(&d);
}

bool TFDlgMemo::FEditaTexto(const QString& legenda, QString& texto, int limiteLinhas, int larguraLinha)
{
  TFDlgMemo d(QApplication::activeWindow());
  d.setWindowTitle(legenda);
  d.m_limiteLinhas = limiteLinhas;
  d.m_largura = larguraLinha;
  d.ui->Memo1->setPlainText(texto);
  // On cancel `texto` is left untouched.
  if (TExecutorModal::FExecuta(&d) != QDialog::Accepted) return false;
  // Taken from the memo after confirma, so it already has the line breaks that were inserted.
  texto = d.ui->Memo1->toPlainText();
  return true;
}
