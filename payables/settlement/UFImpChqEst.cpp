/*
 * Runs a modal search whose result is one liquidation number or -1. FSeleciona builds the dialog
 * on the stack and hands over to FSelecionaLiquidacao, which shows it and, once it has closed,
 * reads the number back from the grid. The same three check methods serve twice: field by field as
 * Enter leaves each one, and together when the search button is pressed. The result lives in the
 * grid alone, so a search must have filled it before the import button accepts.
 */
#include "payables/settlement/UFImpChqEst.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kIceFormato = QStringLiteral("dd/MM/yyyy");

// Looks for digits instead of testing for an empty string, so separators left by a date mask, as
// in "  /  /    ", still count as blank.
bool iceVazia(const QLineEdit* e)
{
  for (const QChar c : e->text())
    if (c.isDigit()) return false;
  return true;
}

// Text that does not match the format gives an invalid QDate, which the callers test with
// isValid().
QDate iceData(const QLineEdit* e) { return QDate::fromString(e->text(), kIceFormato); }

} // namespace

TFImpChqEst::TFImpChqEst(QWidget* pai, TConexaoBanco* conexao)
  : TFrmBasico(pai), m_conexao(conexao ? conexao : TConexoesPrograma::get()->CnOrvalis())
{
  setObjectName(QStringLiteral("FImpChqEst"));
  setWindowTitle(QStringLiteral("Importação de Cheques Estornados"));
  setModal(true);
  // The dialog must outlive its own closing: FSeleciona keeps it on the stack, and
  // FSelecionaLiquidacao reads the grid after the modal run ends.
  setAttribute(Qt::WA_DeleteOnClose, false);

  NumLiq = new QLineEdit(this);
  NumLiq->setObjectName(QStringLiteral("NumLiq"));
  NumLiq->setMaxLength(8);
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  DBGridLiq = new QTableWidget(this);
  DBGridLiq->setObjectName(QStringLiteral("DBGridLiq"));
  DBGridLiq->setColumnCount(2);
  DBGridLiq->setHorizontalHeaderLabels({QStringLiteral("Liquidação"), QStringLiteral("Data Estorno")});
  DBGridLiq->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridLiq->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridLiq->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridLiq->verticalHeader()->hide();
  QFont negrito = DBGridLiq->horizontalHeader()->font();
  negrito.setBold(true);
  DBGridLiq->horizontalHeader()->setFont(negrito);
  DBGridLiq->setColumnWidth(0, 121);
  DBGridLiq->setColumnWidth(1, 162);

  BtLocalizar = pgBotao(this, QStringLiteral("&Buscar"), "BtLocalizar");
  BtImportar = pgBotao(this, QStringLiteral("&Importar"), "BtImportar");
  BtImportar->setToolTip(QStringLiteral("Importa os cheques da Liquidação selecionada."));
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BtSair->setToolTip(QStringLiteral("Sair da tela."));

  auto* filtros = new QGridLayout;
  filtros->addWidget(new QLabel(QStringLiteral("Núm. Liq.:"), this), 0, 0);
  filtros->addWidget(NumLiq, 0, 1);
  filtros->addWidget(new QLabel(QStringLiteral("Período:"), this), 1, 0);
  filtros->addWidget(DataIni, 1, 1);
  filtros->addWidget(new QLabel(QStringLiteral(" a "), this), 1, 2);
  filtros->addWidget(DataFim, 1, 3);
  filtros->addWidget(BtLocalizar, 1, 4);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(BtImportar);
  botoes->addWidget(BtSair);
  auto* v = new QVBoxLayout(this);
  v->addLayout(filtros);
  v->addWidget(DBGridLiq, 1);
  v->addLayout(botoes);
  resize(360, 380);

  connect(BtLocalizar, &QPushButton::clicked, this, &TFImpChqEst::BtLocalizarClick);
  connect(BtImportar, &QPushButton::clicked, this, &TFImpChqEst::BtImportarClick);
  connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
}

TFImpChqEst::~TFImpChqEst() = default;

int TFImpChqEst::FSelecionaLiquidacao(const QString& tipo)
{
  m_tipo = tipo;
  NumLiq->setFocus();
  if (TExecutorModal::FExecuta(this) != QDialog::Accepted) return -1;
  // With no current row the first one is taken; an empty grid then fails the next test and gives
  // -1.
  const int linha = DBGridLiq->currentRow() >= 0 ? DBGridLiq->currentRow() : 0;
  if (linha >= DBGridLiq->rowCount() || !DBGridLiq->item(linha, 0)) return -1;
  return DBGridLiq->item(linha, 0)->text().toInt();
}

int TFImpChqEst::FSeleciona(const QString& tipo, QWidget* pai, TConexaoBanco* conexao)
{
  TFImpChqEst dialogo(pai, conexao);
  return dialogo.FSelecionaLiquidacao(tipo);
}

bool TFImpChqEst::FTeclaAcima()
{
  // While the grid has the focus the base handling of the key is skipped, leaving the arrow to
  // move between rows.
  if (DBGridLiq->hasFocus()) return false;
  return TFrmBasico::FTeclaAcima();
}

bool TFImpChqEst::FTeclaEnter()
{
  // A field's check runs when it is left with Enter, once the focus has moved on.
  QWidget* deixado = focusWidget();
  if (!TFrmBasico::FTeclaEnter()) return false;
  // The result of the check is ignored here because a failing check has already shown its message;
  // the key itself counts as handled.
  if (deixado == NumLiq) FVerificaNumero();
  else if (deixado == DataIni) FVerificaDataIni();
  else if (deixado == DataFim) FVerificaDataFim();
  return true;
}

bool TFImpChqEst::FVerificaNumero()
{
  // A blank number is valid and means no filter by number. Eight digits at most, up to 99999999,
  // fit an int, so the later toInt cannot overflow.
  const QString texto = NumLiq->text().trimmed();
  if (texto.isEmpty()) return true;
  bool ok = false;
  texto.toInt(&ok);
  if (!ok) return pgRecusa(NumLiq, QStringLiteral("Número da liquidação inválido."), true);
  return true;
}

bool TFImpChqEst::FVerificaDataIni()
{
  // A blank start opens the range downwards by becoming 01/01/1901, and the field shows the date
  // really used.
  if (iceVazia(DataIni)) {
    DataIni->setText(QStringLiteral("01/01/1901"));
    return true;
  }
  DataIni->setText(pgCompletaData(DataIni->text()));
  if (!iceData(DataIni).isValid()) return pgRecusa(DataIni, QStringLiteral("Data inválida !"), false);
  return true;
}

bool TFImpChqEst::FVerificaDataFim()
{
  // Completed as typed, then the start date is checked first.
  if (!iceVazia(DataFim)) DataFim->setText(pgCompletaData(DataFim->text()));
  if (!FVerificaDataIni()) return false;
  if (iceVazia(DataFim)) DataFim->setText(QStringLiteral("01/01/2999"));
  if (!iceData(DataFim).isValid()) return pgRecusa(DataFim, QStringLiteral("Data inválida !"), true);
  // Equal dates pass, so a one-day period such as 10/05 to 10/05 is accepted.
  if (iceData(DataIni) > iceData(DataFim))
    return pgRecusa(DataFim, QStringLiteral("Data final deverá ser maior que a data inicial !"), false);
  return true;
}

void TFImpChqEst::BtLocalizarClick()
{
  // With both dates blank the search runs from 01/01/1901 to 01/01/2999. The end check runs the
  // start check again, which by then finds a complete date and leaves it as it is.
  if (!FVerificaNumero() || !FVerificaDataIni() || !FVerificaDataFim()) return;
  // Old rows go before the query, so a search that finds nothing leaves no earlier number to
  // import.
  DBGridLiq->setRowCount(0);
  TConsulta q(m_conexao);
  // DISTINCT gives one row per pair of number and date: a liquidation with five cheques reversed
  // on one day shows once, but twice if they were reversed on two days.
  QString sql = QStringLiteral("SELECT DISTINCT ORDEMLIQPAGAR, DATAESTORNO FROM LIQPAGARCHPREESTORNO "
                               "WHERE DATAESTORNO BETWEEN :DataIni AND :DataFim");
  const QString numero = NumLiq->text().trimmed();
  if (!numero.isEmpty()) sql += QStringLiteral(" AND ORDEMLIQPAGAR = :Num");
  q.setSQL(sql + QStringLiteral(" ORDER BY ORDEMLIQPAGAR, DATAESTORNO"));
  q.ParamByName(QStringLiteral("DataIni")).setAsDateTime(iceData(DataIni).startOfDay());
  q.ParamByName(QStringLiteral("DataFim")).setAsDateTime(iceData(DataFim).startOfDay());
  if (!numero.isEmpty()) q.ParamByName(QStringLiteral("Num")).setAsInteger(numero.toInt());
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const int linha = DBGridLiq->rowCount();
    DBGridLiq->insertRow(linha);
    DBGridLiq->setItem(linha, 0, new QTableWidgetItem(q.Fields(0).AsString().trimmed()));
    auto* data = new QTableWidgetItem(q.Fields(1).IsNull() ? QString()
                                                           : q.Fields(1).AsDateTime().date().toString(kIceFormato));
    data->setTextAlignment(Qt::AlignCenter);
    DBGridLiq->setItem(linha, 1, data);
  }
  if (DBGridLiq->rowCount() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem liquidações para o filtro informado!"));
    TMessageUtil::PFoco(NumLiq);
    return;
  }
  // The first row becomes current, so importing straight after a search takes the first
  // liquidation found.
  DBGridLiq->setCurrentCell(0, 0);
  TMessageUtil::PFoco(DBGridLiq);
}

void TFImpChqEst::BtImportarClick()
{
  if (DBGridLiq->rowCount() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhuma liquidação foi selecionada."));
    return;
  }
  accept();
}
