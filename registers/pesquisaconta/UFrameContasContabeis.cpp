/*
 * Builds a frame with two account pickers, each pairing a code edit with a lookup list through a
 * TCampoContaContabil. The constructor creates the controls, lays them out and sets the query
 * text, but reads nothing from the database. PAbreLista later opens the query and loads both
 * pickers from that one result. FValidaConta passes the check on to the picker that holds the
 * given pair.
 */
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UComboLookup.h"
#include "registers/pesquisaconta/UCampoContaContabil.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFrameContasContabeis::TFrameContasContabeis(QWidget* pai) : QFrame(pai)
{
  setObjectName(QStringLiteral("FrameContasContabeis"));
  GbContas = new QGroupBox(QStringLiteral("Contas contábeis padrões"), this);
  GbContas->setObjectName(QStringLiteral("GbContas"));
  const auto rotulo = [this](const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, GbContas);
    l->setObjectName(nome);
    return l;
  };
  const auto edit = [this](const QString& nome) {
    auto* e = new QLineEdit(GbContas);
    e->setObjectName(nome);
    return e;
  };
  const auto lista = [this](const QString& nome) {
    auto* c = new TComboLookup(GbContas);
    c->setObjectName(nome);
    return c;
  };
  LbContaReceita = rotulo(QStringLiteral("LbContaReceita"), QStringLiteral("Conta de receita"));
  EdContaReceita = edit(QStringLiteral("EdContaReceita"));
  CbContaReceita = lista(QStringLiteral("CbContaReceita"));
  LbContaDespesa = rotulo(QStringLiteral("LbContaDespesa"), QStringLiteral("Conta de despesa"));
  EdContaDespesa = edit(QStringLiteral("EdContaDespesa"));
  CbContaDespesa = lista(QStringLiteral("CbContaDespesa"));
  LbAviso = rotulo(QStringLiteral("LbAviso"), QString());
  // Hidden, the notice takes no room in the grid, so its row stays collapsed until the host shows
  // it.
  LbAviso->hide();
  CkDispensaEcd = new QCheckBox(QStringLiteral("Filial com dispensa de entrega da ECD conforme IN RFB nº 1.774/2017"), GbContas);
  CkDispensaEcd->setObjectName(QStringLiteral("CkDispensaEcd"));

  auto* grade = new QGridLayout(GbContas);
  grade->addWidget(LbContaReceita, 0, 0);
  grade->addWidget(EdContaReceita, 0, 1);
  grade->addWidget(CbContaReceita, 0, 2);
  grade->addWidget(LbContaDespesa, 1, 0);
  grade->addWidget(EdContaDespesa, 1, 1);
  grade->addWidget(CbContaDespesa, 1, 2);
  grade->addWidget(LbAviso, 2, 0, 1, 3);
  grade->addWidget(CkDispensaEcd, 3, 0, 1, 3);
  grade->setColumnStretch(2, 1);
  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->addWidget(GbContas);

  // ORDER BY 3 means the third selected column, DESCRICAO; a new column order in the SELECT would
  // change the sorting too.
  m_query.setSQL(QStringLiteral("SELECT CONTACT.CONTAANAL,       CONTACT.CODEMPRESA,       CONTACT.DESCRICAO  FROM "
                                "CONTACT ORDER BY 3"));
  // Each picker takes the pointers of its edit and list, so both controls must exist by now.
  m_receita = new TCampoContaContabil(EdContaReceita, CbContaReceita, this);
  m_despesa = new TCampoContaContabil(EdContaDespesa, CbContaDespesa, this);
  for (TCampoContaContabil* c : {m_receita, m_despesa}) {
    c->EscreveAoSairDaLista = true;
    c->AbreListaVazia = true;
  }
}

TFrameContasContabeis::~TFrameContasContabeis() = default;

void TFrameContasContabeis::PAbreLista()
{
  // The default connection is set at opening time, so one that the host bound earlier is kept.
  if (!m_query.conexao()) m_query.setConexao(TConexoesPrograma::get()->CnOrvalis());
  m_query.Open();
  m_receita->PCarrega(m_query);
  m_despesa->PCarrega(m_query);
}

// Edit and list must belong to the same picker. The revenue edit with the expense list matches
// neither and gives false, the same answer as a failed check.
bool TFrameContasContabeis::FValidaConta(QLineEdit* edit, TComboLookup* lista)
{
  for (TCampoContaContabil* c : {m_receita, m_despesa})
    if (c->edit() == edit && c->lista() == lista) return c->FValidaConta();
  return false;
}
