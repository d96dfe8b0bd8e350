/*
 * Warns the operator, before a supplier is paid, that the same supplier still owes money as a
 * customer. PMostraSeHouver is the way in: it first asks the database whether there is anything to
 * show, then takes the registered window or creates one, fills its grid and runs it modally. The
 * existence test and the grid use the same query, so they apply the same conditions. A guarded
 * pointer holds the registered window and goes back to null by itself once that window is
 * destroyed.
 */
#include "payables/liquidation/UFliqDocRecAbertos.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UNumeros.h"
#include "core/controles/UServicosJanelas.h"
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPointer<TFliqDocRecAbertos> g_janelaDocRecAbertos;

TConexaoBanco* conexaoDocRecAbertos(TConexaoBanco* conexao)
{
  return conexao ? conexao : TConexoesPrograma::get()->CnOrvalis();
}

// The open receivables of the customers linked to the supplier as a driver.
void abreConsultaDocRecAbertos(TConsulta& q, const QString& codFornec)
{
  // Both joins are inner joins, so a supplier without a MOTORISTAS row, or whose customer has no
  // open DOCUREC row, gives an empty result and not an error.
  q.setSQL(QStringLiteral("SELECT DOCUREC.CODDOCTO, DOCUREC.DT_VENCIMENTO, DOCUREC.VALORDOCTO, FORNECE.NOME "
                          "FROM MOTORISTAS "
                          "JOIN FORNECE ON FORNECE.CODFORNEC = MOTORISTAS.CODFORNEC "
                          "JOIN DOCUREC ON DOCUREC.CODCLIENTE = MOTORISTAS.CODCLIENTE "
                          "WHERE DOCUREC.SITUACAO = '1' AND FORNECE.CODFORNEC = :PCodFornec"));
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(codFornec);
  q.Open();
}

} // namespace

TFliqDocRecAbertos::TFliqDocRecAbertos(TConexaoBanco* conexao, QWidget* pai)
  : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_conexao(conexaoDocRecAbertos(conexao))
{
  setObjectName(QStringLiteral("FliqDocRecAbertos"));
  setWindowTitle(QStringLiteral("Documentos a receber em aberto."));
  // Closed (Voltar, Esc), the window frees itself and the reference clears.
  connect(this, &QDialog::finished, this, &QObject::deleteLater);
  resize(520, 300);

  // The single starting row is only a placeholder; PCarregaDocumentos drops it before filling the
  // grid.
  m_grade = new QTableWidget(1, 4, this);
  m_grade->setObjectName(QStringLiteral("StgDocAbertos"));
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab walks from cell to cell, which is why eventFilter has to provide the way out at the last
  // one.
  m_grade->setTabKeyNavigation(true);
  m_grade->verticalHeader()->hide();
  m_grade->setColumnWidth(cDoc, 90);
  m_grade->setColumnWidth(cNome, 200);
  m_grade->setColumnWidth(cVencimento, 90);
  m_grade->setColumnWidth(cValor, 90);
  m_grade->installEventFilter(this);

  m_voltar = new QPushButton(QStringLiteral("Voltar"), this);
  m_voltar->setObjectName(QStringLiteral("BtDocAberVoltar"));
  m_voltar->setAutoDefault(false);
  connect(m_voltar, &QPushButton::clicked, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grade);
  layout->addWidget(m_voltar, 0, Qt::AlignRight);

  // Only the first live window registers itself; one built while another is registered works, but
  // instancia() does not return it.
  if (!g_janelaDocRecAbertos) g_janelaDocRecAbertos = this;
}

TFliqDocRecAbertos::~TFliqDocRecAbertos() = default;

TFliqDocRecAbertos* TFliqDocRecAbertos::instancia() { return g_janelaDocRecAbertos.data(); }

bool TFliqDocRecAbertos::FFornecedorTemReceber(const QString& codFornec, TConexaoBanco* conexao)
{
  TConsulta q(conexaoDocRecAbertos(conexao));
  abreConsultaDocRecAbertos(q, codFornec);
  return !q.IsEmpty();
}

bool TFliqDocRecAbertos::PMostraSeHouver(const QString& codFornec, TConexaoBanco* conexao)
{
  if (!FFornecedorTemReceber(codFornec, conexao)) return false;
  // A window already registered is used again with the connection it was built with; `conexao`
  // then serves only the test above.
  TFliqDocRecAbertos* janela = g_janelaDocRecAbertos ? g_janelaDocRecAbertos.data() : new TFliqDocRecAbertos(conexao);
  janela->PCarregaDocumentos(codFornec);
  TExecutorModal::FExecuta(janela);
  return true;
}

void TFliqDocRecAbertos::PCarregaDocumentos(const QString& codFornec)
{
  TConsulta q(m_conexao);
  abreConsultaDocRecAbertos(q, codFornec);
  if (q.IsEmpty()) return;
  m_grade->setHorizontalHeaderLabels(
      {QStringLiteral("Doc."), QStringLiteral("Nome"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
  // Rows of the previous supplier go first, so a reused window never mixes two suppliers.
  m_grade->setRowCount(0);
  int linha = 0;
  for (; !q.Eof(); q.Next(), ++linha) {
    m_grade->setRowCount(linha + 1);
    const QDateTime vencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime();
    // The texts follow the order of TColuna, because the loop below uses the index as the column
    // number.
    const QString textos[4] = {
        q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(),
        q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
        vencimento.isValid() ? vencimento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(),
        FFormataValor(QStringLiteral("###0.00"), q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()).trimmed()};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(textos[c]);
      if (c == cValor) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_grade->setItem(linha, c, item);
    }
  }
  // Starts at the first cell, so that Tab passes through the whole list before reaching the
  // button.
  m_grade->setCurrentCell(0, 0);
}

void TFliqDocRecAbertos::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect area = tela->availableGeometry();
    // Puts the centre of the window on the centre of the free screen area: with 1920 x 1040 free
    // and a 520 x 300 window, (959, 519) - (259, 149) moves it to (700, 370).
    move(area.center() - rect().center());
  }
  TServicosJanelas::PAvisaExibicao(windowTitle());
  m_grade->setFocus();
}

bool TFliqDocRecAbertos::eventFilter(QObject* alvo, QEvent* e)
{
  if (alvo == m_grade && e->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(e);
    // Tab on the last cell leaves the grid for "Voltar".
    if (tecla->key() == Qt::Key_Tab && !(tecla->modifiers() & Qt::ShiftModifier) &&
        m_grade->currentRow() == m_grade->rowCount() - 1 && m_grade->currentColumn() == cValor) {
      // The event is consumed here, otherwise the grid would handle the Tab too and wrap round to
      // its first cell.
      m_voltar->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QDialog::eventFilter(alvo, e);
}
