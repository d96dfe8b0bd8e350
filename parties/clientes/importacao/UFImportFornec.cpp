/*
 * Asks for a supplier code, shows the supplier's name and hands the supplier's row to the customer
 * register. Enter on the code field runs FCodFornecExit2, which may open the supplier search, pads
 * the code and looks it up; OK repeats the look-up on its own, so it does not depend on that check
 * having run. Both paths use the same parameterised query and report database errors in a message
 * instead of letting them out. The window closes after a successful OK or on cancel.
 */
#include "parties/clientes/importacao/UFImportFornec.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/clientes/UFCadClie.h"
#include "parties/pesquisas/UPesqFornece.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNaoCadastradoImpForn = QStringLiteral("Fornecedor não cadastrado !");

// The supplier of a code (bound as a parameter) in the query.
void abreFornecedorImpForn(TConsulta& q, const QString& codigo)
{
  q.setSQL(QStringLiteral("select * from Fornece where CodFornec = :PCodFornec"));
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(codigo);
  q.Open();
}

} // namespace

TFImportFornec::TFImportFornec(TFCadClie* cadClie, QWidget* pai) : TFrmBasico(pai), m_cadClie(cadClie)
{
  setObjectName(QStringLiteral("FImportFornec"));
  setWindowTitle(QStringLiteral("Importar Fornecedores"));
  CodFornec = new QLineEdit(this);
  CodFornec->setObjectName(QStringLiteral("CodFornec"));
  CodFornec->setMaxLength(8);
  CodFornec->setMaximumWidth(90);
  MostraFornec = new QLineEdit(this);
  MostraFornec->setObjectName(QStringLiteral("MostraFornec"));
  // Disabled because the name is a result of the look-up and not an input.
  MostraFornec->setEnabled(false);
  MostraFornec->setMinimumWidth(280);
  BtOk = new QPushButton(QStringLiteral("O&k"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
  // In a dialog an auto-default button would be pressed by Enter; here Enter has to reach the
  // check of the code.
  for (QPushButton* b : {BtOk, BtCancelar}) b->setAutoDefault(false);

  auto* campos = new QGridLayout;
  campos->addWidget(new QLabel(QStringLiteral("Código :"), this), 0, 0);
  campos->addWidget(CodFornec, 0, 1, Qt::AlignLeft);
  campos->addWidget(new QLabel(QStringLiteral("Fornecedor :"), this), 1, 0);
  campos->addWidget(MostraFornec, 1, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(BtOk);
  botoes->addWidget(BtCancelar);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(campos);
  layout->addLayout(botoes);

  // An emptied code must not keep the name of the supplier found before.
  connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) MostraFornec->clear();
  });
  connect(BtOk, &QPushButton::clicked, this, &TFImportFornec::BtOkClick);
  connect(BtCancelar, &QPushButton::clicked, this, &TFImportFornec::BtCancelarClick);
  CodFornec->setFocus();
}

TFImportFornec::~TFImportFornec() = default;

// The focus is tested first, so Enter elsewhere runs no query. FCodFornecExit2 comes before the
// test for an empty text because its search may fill the code. Answering true skips the base
// class's handling of the key, which is what keeps the user on a refused or still empty code.
bool TFImportFornec::FTeclaEnter()
{
  // A search closed without a choice leaves the focus on the empty code.
  if (focusWidget() == CodFornec && (!FCodFornecExit2() || CodFornec->text().trimmed().isEmpty())) return true;
  return TFrmBasico::FTeclaEnter();
}

bool TFImportFornec::FCodFornecExit2()
{
  // The search is offered for a blank code, and not while FPesqFornece is set.
  if (CodFornec->text().trimmed().isEmpty() && !FPesqFornece) {
    if (TFPesqFornece::FPesquisa()) {
      // The choice comes back through the search's global variables. It is not taken as final: the
      // code goes on to the padding and the look-up below like a typed one.
      CodFornec->setText(VCodFornecPesq);
      MostraFornec->setText(VNomeFornecPesq);
    } else {
      TMessageUtil::PFoco(CodFornec);
    }
  }
  if (CodFornec->text().trimmed().isEmpty()) return true;
  // The table is sought by the padded form, so "12" becomes "000012", and the field shows what was
  // really looked up.
  const QString codigo = FZeroEsquerda(CodFornec->text(), 6);
  CodFornec->setText(codigo);
  TConsulta fornecedor(TConexoesPrograma::get()->DbOrvalis());
  try {
    abreFornecedorImpForn(fornecedor, codigo);
  } catch (const EErro& e) {
    // A failed look-up answers false like an unknown code, so the Enter key does not move on; the
    // name shown is left as it was.
    TMessageUtil::FErro(FTraduzErroBanco(e));
    return false;
  }
  if (fornecedor.IsEmpty()) {
    MostraFornec->clear();
    TMessageUtil::FAlerta(kNaoCadastradoImpForn, CodFornec);
    return false;
  }
  MostraFornec->setText(fornecedor.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  return true;
}

void TFImportFornec::BtOkClick()
{
  // The code is sought again: a code of no supplier copies nothing.
  TConsulta fornecedor(TConexoesPrograma::get()->DbOrvalis());
  try {
    if (!CodFornec->text().trimmed().isEmpty()) abreFornecedorImpForn(fornecedor, FZeroEsquerda(CodFornec->text(), 6));
    // A blank code leaves the query unopened, so Active() is asked before IsEmpty(). Both cases
    // give the same warning, and the window stays open for another code.
    if (!fornecedor.Active() || fornecedor.IsEmpty()) {
      TMessageUtil::FAlerta(kNaoCadastradoImpForn, CodFornec);
      return;
    }
    // m_cadClie is a QPointer and turns null if the register is destroyed while this window is
    // open; OK then just closes. The query is local to this method, so the register has to read
    // the row during the call. An EErro raised while it does so is reported below and keeps the
    // window open.
    if (m_cadClie) m_cadClie->PPreencheComFornecedor(fornecedor);
  } catch (const EErro& e) {
    TMessageUtil::FErro(FTraduzErroBanco(e));
    return;
  }
  close();
}

void TFImportFornec::BtCancelarClick() { close(); }
