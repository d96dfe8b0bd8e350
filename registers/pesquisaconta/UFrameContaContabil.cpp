/*
 * Builds the account picker's widgets and hands the edit and list to a TCampoContaContabil, which
 * does the synchronising and checking. PAbreLista runs the query and passes its rows to that
 * helper. Until it has run, the list has no accounts to check against, so FValidaConta accepts
 * only an empty edit.
 */
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UComboLookup.h"
#include "registers/pesquisaconta/UCampoContaContabil.h"
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrameContaContabil::TFrameContaContabil(QWidget* pai) : QFrame(pai)
{
  setObjectName(QStringLiteral("FrameContaContabil"));
  GbContaContabil = new QGroupBox(QStringLiteral("Conta Contábil"), this);
  GbContaContabil->setObjectName(QStringLiteral("GbContaContabil"));
  LbContaContabil = new QLabel(QStringLiteral("Conta Contábil"), GbContaContabil);
  LbContaContabil->setObjectName(QStringLiteral("LbContaContabil"));
  EdContaContabil = new QLineEdit(GbContaContabil);
  EdContaContabil->setObjectName(QStringLiteral("EdContaContabil"));
  CbContaContabil = new TComboLookup(GbContaContabil);
  CbContaContabil->setObjectName(QStringLiteral("CbContaContabil"));
  BtOk = new QPushButton(QStringLiteral("Ok"), GbContaContabil);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtOk->hide();
  RgTipo = new QGroupBox(QStringLiteral("Tipo"), GbContaContabil);
  RgTipo->setObjectName(QStringLiteral("RgTipo"));
  RbRevenda = new QRadioButton(QStringLiteral("Revenda"), RgTipo);
  RbServico = new QRadioButton(QStringLiteral("Serviço"), RgTipo);
  auto* tipos = new QHBoxLayout(RgTipo);
  tipos->addWidget(RbRevenda);
  tipos->addWidget(RbServico);
  RgTipo->hide();

  auto* linha = new QHBoxLayout(GbContaContabil);
  linha->addWidget(LbContaContabil);
  linha->addWidget(EdContaContabil);
  // The stretch of 1 gives the list the spare width of the row.
  linha->addWidget(CbContaContabil, 1);
  linha->addWidget(BtOk);
  linha->addWidget(RgTipo);
  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->addWidget(GbContaContabil);

  // Order By 3 sorts by the third selected column, Descricao, so a replaced query text needs its
  // own ordering. PCarrega reads Contaanal and Descricao by name, and both must remain in the
  // result.
  m_query.setSQL(QStringLiteral("Select Contact.Contaanal, Contact.Codempresa, Contact.Descricao   From Contact   Order By 3"));
  // Created after the edit and the list, because its constructor uses both at once. The frame is
  // its parent and so deletes it.
  m_campo = new TCampoContaContabil(EdContaContabil, CbContaContabil, this);
  GbContaContabil->installEventFilter(this);
}

TFrameContaContabil::~TFrameContaContabil() = default;

void TFrameContaContabil::PAbreLista()
{
  // A connection already set by the host is kept; the default is filled in only when there is
  // none.
  if (!m_query.conexao()) m_query.setConexao(TConexoesPrograma::get()->CnOrvalis());
  m_query.Open();
  m_campo->PCarrega(m_query);
}

bool TFrameContaContabil::FValidaConta() { return m_campo->FValidaConta(); }

bool TFrameContaContabil::eventFilter(QObject* alvo, QEvent* evento)
{
  // A click on the group takes the account chosen in the list.
  if (alvo == GbContaContabil && evento->type() == QEvent::MouseButtonPress) m_campo->PCopiaEscolhida();
  // The click is passed on after the copy, so the group still handles it normally.
  return QFrame::eventFilter(alvo, evento);
}
