/*
 * Works as a two-state window: either a number is being typed, or a found borderô is listed and
 * may be cancelled. BtLocalizaClick moves from the first state to the second once FVerificaNumero
 * accepts the number and BORDERO has rows for it. BtApagaClick then passes that same locked number
 * to TBorderoBO::FCancelar. BtDesisteClick returns to the first state and also sets it up when the
 * window is built. Whether NumBord is enabled tells the other methods which state is current.
 */
#include "payables/bordero/UFCancBor.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/bordero/UBordero.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

TFCancBor* FCancBor = nullptr;

namespace {
// Brazilian format with thousand separators: 1234.5 gives "1.234,50".
QString bjcValor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
} // namespace

TFCancBor::TFCancBor(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Cancelamento Borderô"));
  NumBord = new QLineEdit(this);
  NumBord->setObjectName(QStringLiteral("NumBord"));
  // Twelve characters hold the full form, "BO" and ten digits.
  NumBord->setMaxLength(12);
  pgMaiusculas(NumBord);
  NumBord->installEventFilter(this);
  // A changed number deserves a new check, so the remembered refusal is dropped.
  connect(NumBord, &QLineEdit::textChanged, this, [this] { m_recusadoAoSair = false; });
  BtLocaliza = pgBotao(this, QStringLiteral("&Localizar"), "BtLocaliza");
  BtApaga = pgBotao(this, QStringLiteral("&Cancelar Borderô(s)"), "BtApaga");
  BtDesiste = pgBotao(this, QStringLiteral("&Limpar"), "BtDesiste");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");

  GridBord = new QTableWidget(this);
  GridBord->setObjectName(QStringLiteral("GridBord"));
  GridBord->setColumnCount(8);
  GridBord->setHorizontalHeaderLabels({QStringLiteral("Emp."), QStringLiteral("Fornecedor"), QStringLiteral("Tipo"),
                                       QStringLiteral("Nº Documento"), QStringLiteral("Valor"),
                                       QStringLiteral("Desconto"), QStringLiteral("Juros/Multa"),
                                       QStringLiteral("Val. Liq.")});
  GridBord->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridBord->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridBord->verticalHeader()->hide();
  PAjustaColunasAosTitulos(GridBord);
  GridBord->installEventFilter(this);
  Status = new QLabel(this);
  Status->setObjectName(QStringLiteral("Status"));

  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Número Borderô"), this));
  topo->addWidget(NumBord);
  topo->addWidget(BtLocaliza);
  topo->addStretch();
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(BtApaga);
  botoes->addWidget(BtDesiste);
  botoes->addWidget(BtSair);
  auto* v = new QVBoxLayout(this);
  v->addLayout(topo);
  v->addWidget(GridBord, 1);
  v->addLayout(botoes);
  v->addWidget(Status);

  connect(BtLocaliza, &QPushButton::clicked, this, &TFCancBor::BtLocalizaClick);
  connect(BtApaga, &QPushButton::clicked, this, &TFCancBor::BtApagaClick);
  connect(BtDesiste, &QPushButton::clicked, this, &TFCancBor::BtDesisteClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // Runs after the widgets and layouts exist, because it clears, enables and focuses them.
  BtDesisteClick();
  FCancBor = this;
}

TFCancBor::~TFCancBor()
{
  // An older window destroyed after a newer one was built must not clear the newer one's pointer.
  if (FCancBor == this) FCancBor = nullptr;
}

void TFCancBor::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TMessageUtil::PFoco(NumBord);
}

bool TFCancBor::eventFilter(QObject* alvo, QEvent* evento)
{
  // The hint about leaving the grid shows only while the grid has the focus.
  if (alvo == GridBord && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
    Status->setText(evento->type() == QEvent::FocusIn ? QStringLiteral("Para sair do grid tecle <TAB>") : QString());
  // A disabled field holds a number already located, which is no longer open to correction.
  if (alvo == NumBord && evento->type() == QEvent::FocusOut && NumBord->isEnabled()) {
    // The number is checked however it is left, except towards "&Sair" (and
    // when a box or another window takes the focus for a moment).
    // Checked once the focus has moved, so that the refusal can bring it back.
    const auto razao = static_cast<QFocusEvent*>(evento)->reason();
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
      QMetaObject::invokeMethod(this, [this] {
        // Evaluated when the queued call runs, so it is the widget that received the focus. With
        // no focus widget, or one outside this window, the number is left unchecked. The refusal
        // is remembered for BtLocalizaClick, whose click may be what moved the focus.
        QWidget* destino = QApplication::focusWidget();
        if (NumBord->isEnabled() && destino && destino != NumBord && destino != BtSair && isAncestorOf(destino))
          m_recusadoAoSair = !FVerificaNumero();
      }, Qt::QueuedConnection);
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// The number normalised ("7" gives BO0000000007) or refused with its warning.
bool TFCancBor::FVerificaNumero()
{
  const QString t = NumBord->text().trimmed();
  if (t.isEmpty()) return pgRecusa(NumBord, QStringLiteral("Número do borderô não pode ficar em branco!"), false);
  QString erro;
  const QString n = bordero::FNormalizaNumero(t, &erro);
  if (n.isEmpty()) {
    // A line break in the message returned by FNormalizaNumero selects the text about ten digits,
    // so the wording produced there decides which warning appears here.
    const bool longo = erro.contains(QLatin1Char('\n'));
    return pgRecusa(NumBord,
                    longo ? QStringLiteral("Valor Inválido!\r\nO borderô tem que ter no máximo 10 números")
                          : QStringLiteral("Valor inválido!"),
                    true);
  }
  // The search and the cancellation both read the field again, so it must hold the normalised
  // form.
  NumBord->setText(n);
  return true;
}

bool TFCancBor::FTeclaEnter()
{
  // Enter is swallowed in the grid and starts nothing.
  if (GridBord->hasFocus()) return true;
  if (NumBord->hasFocus()) {
    // Enter only moves on to the search button; the search itself needs a second action.
    if (FVerificaNumero()) TMessageUtil::PFoco(BtLocaliza);
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TFCancBor::FTeclaEsc()
{
  // While a borderô is listed, the first Esc discards it; only with the number open for typing
  // does Esc get its usual effect.
  if (NumBord->isEnabled()) return TFrmBasico::FTeclaEsc();
  BtDesisteClick();
  return true;
}

void TFCancBor::BtLocalizaClick()
{
  // A click that left the number refused has had its warning already.
  if (std::exchange(m_recusadoAoSair, false)) return;
  // Checking twice does no harm: BO0000000007 ends in ten digits and normalises to itself.
  if (!FVerificaNumero()) return;
  // Locked before the query so that the number cancelled later is the one whose documents are
  // listed.
  NumBord->setEnabled(false);
  BtLocaliza->setEnabled(false);
  GridBord->setRowCount(0);
  const QString numero = NumBord->text();
  QList<TCandidatoBordero> docs;
  try {
    TBorderoBO bo(conexao());
    TConsulta existe(conexao());
    // Existence is decided by the BORDERO rows and not by the documents, so a borderô with no
    // document left to list still opens, with an empty grid, and can be cancelled.
    existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM BORDERO WHERE (CODEMPRESA = :PCODEMPRESA) AND (NUMBORD = :PNUMBORD)"));
    existe.ParamByName("PCODEMPRESA").setAsString(EmpresaAtual);
    existe.ParamByName("PNUMBORD").setAsString(numero);
    existe.Open();
    if (existe.Fields(0).AsInteger() == 0) {
      TMessageUtil::FAlerta(QStringLiteral("Borderô \"%1\" não Existe!").arg(numero));
      // Also unlocks the number field, which was disabled before the query.
      BtDesisteClick();
      return;
    }
    docs = bo.FDocumentosEmitidos(EmpresaAtual, numero, true);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    BtDesisteClick();
    return;
  }
  GridBord->setRowCount(int(docs.size()));
  for (int i = 0; i < docs.size(); ++i) {
    const TCandidatoBordero& d = docs[i];
    // A document whose supplier has no name shows the supplier code alone.
    const QString fornec = d.NomeFornec.trimmed().isEmpty() ? d.CodFornec.trimmed()
                                                            : d.CodFornec.trimmed() + " - " + d.NomeFornec.trimmed();
    // "Valor" is shown after the discount. With value 100, discount 10 and interest 5 the last
    // four columns read 90,00, 10,00, 5,00 and 95,00.
    const QStringList c{EmpresaAtual,
                        fornec,
                        d.TipoDocto.trimmed(),
                        d.CodDocto.trimmed(),
                        bjcValor(d.ValorDocto - d.ValorDesc),
                        bjcValor(d.ValorDesc),
                        bjcValor(d.JurosMulta),
                        bjcValor(d.ValorDocto - d.ValorDesc + d.JurosMulta)};
    for (int k = 0; k < c.size(); ++k) {
      auto* it = new QTableWidgetItem(c[k]);
      if (k >= 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GridBord->setItem(i, k, it);
    }
  }
  PAlargaColunasAoConteudo(GridBord);
  // The one place that enables the cancellation, reached only after a successful search.
  BtApaga->setEnabled(true);
  BtDesiste->setEnabled(true);
  GridBord->setEnabled(true);
  if (GridBord->rowCount() > 0) GridBord->setCurrentCell(0, 0);
  TMessageUtil::PFoco(GridBord);
}

void TFCancBor::BtApagaClick()
{
  const QString numero = NumBord->text();
  try {
    TBorderoBO(conexao()).FCancelar(EmpresaAtual, numero);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    // After a refusal the list stays, so the user can try again or clear it.
    return;
  }
  BtDesisteClick();
}

void TFCancBor::BtDesisteClick()
{
  NumBord->clear();
  GridBord->setRowCount(0);
  // Enabled before the focus is requested below, since a disabled widget cannot take it.
  NumBord->setEnabled(true);
  BtLocaliza->setEnabled(true);
  BtApaga->setEnabled(false);
  BtDesiste->setEnabled(false);
  GridBord->setEnabled(false);
  TMessageUtil::PFoco(NumBord);
}
