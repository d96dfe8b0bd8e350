/*
 * Builds and animates a small modal help window. PMostraCoringas runs one instance on the stack;
 * the constructor puts the labels and the button at their final places in a window 10 pixels high,
 * and the first activation makes event() call PCresce, which enlarges it until they are in view.
 * Two flags keep that growth from nesting or repeating.
 */
#include "registers/historicosctb/UFCoringa.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QThread>

namespace {
constexpr int kLarguraCoringa = 300;
constexpr int kAlturaInicialCoringa = 10;
constexpr int kAlturaFinalCoringa = 260;
} // namespace

QStringList TFCoringa::textos()
{
  // The runs of blanks put the words on the lines of the labels.
  return {QStringLiteral("Alguns coringas poderão ser usados sendo substituído nos lançamentos."),
          QStringLiteral("->   *N Será substituído pelo nº do         do documento contábel                  informado."),
          QStringLiteral("->   *L Será substituído por uma string         qualquer."),
          QStringLiteral("->   *DMA Será substituído por uma data         em dia/mês/ano."),
          QStringLiteral("->   *DOC Será substituído pelo documento        contábel.")};
}

TFCoringa::TFCoringa(QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("FCoringa"));
  setWindowTitle(QStringLiteral("Uso de coringas."));
  // PMostraCoringas keeps the dialog on the stack, so closing must not delete it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Labels placed by hand: the window starts 10 pixels high and grows over them.
  int topo = 10;
  int indice = 0;
  for (const QString& t : textos()) {
    auto* l = new QLabel(t, this);
    l->setObjectName(QStringLiteral("Label%1").arg(++indice));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    // 34 pixels for the first text, 44 for the others, 4 between them: the button starts at 10 +
    // 38 + 4 * 48 = 240 and ends at 264, just inside the final height of 265.
    const int altura = indice == 1 ? 34 : 44;
    l->setGeometry(10, topo, kLarguraCoringa - 20, altura);
    topo += altura + 4;
  }
  auto* esc = new QLabel(QStringLiteral("<ESC>"), this);
  esc->setObjectName(QStringLiteral("LabelEsc"));
  esc->setGeometry(kLarguraCoringa - 110, topo + 2, 40, 20);
  auto* fecha = new QPushButton(this);
  fecha->setObjectName(QStringLiteral("BtFechar"));
  fecha->setFlat(true);
  fecha->setText(QStringLiteral("X"));
  fecha->setAutoDefault(false);
  fecha->setGeometry(kLarguraCoringa - 64, topo, 24, 24);
  connect(fecha, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumSize(kLarguraCoringa, 0);
  resize(kLarguraCoringa, kAlturaInicialCoringa);
}

void TFCoringa::PCresce()
{
  // processEvents below can deliver another activation while the loop runs; this stops a nested
  // growth.
  if (m_crescendo) return;
  m_crescendo = true;
  while (height() <= kAlturaFinalCoringa) {
    resize(width(), height() + 5);
    QThread::msleep(5);
    QApplication::processEvents();
  }
  m_crescendo = false;
  m_cresceu = true;
}

bool TFCoringa::event(QEvent* evento)
{
  const bool r = QDialog::event(evento);
  if (evento->type() == QEvent::WindowActivate && !m_cresceu) PCresce();
  return r;
}

void TFCoringa::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  // Spontaneous shows come from the window system, such as a restore after minimising, and are not
  // announced.
  if (!evento->spontaneous()) TServicosJanelas::PAvisaExibicao(windowTitle());
}

void PMostraCoringas(QWidget* pai)
{
  TFCoringa janela(pai);
  TExecutorModal::FExecuta(&janela);
}
