/*
 * Asks for a branch, a period and a supplier in a modal window and writes the answers as texts
 * into a result owned by the caller. FFiltra is the entry point: it creates or reuses the window,
 * runs it and then detaches the result. Each field is checked after Enter by its FValida method,
 * and BtOkClick checks the dates and the branch again before it fills the result. A parameter read
 * in the constructor decides whether the branch can be chosen or is fixed to the logged one; when
 * it can be chosen, the other fields stay disabled until there is a branch.
 */
#include "payables/entry/UFFiltroEntPag.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/base/UExcecao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "parties/pesquisas/UPesqFornece.h"
#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

TFFiltroEntPag* FFiltroEntPag = nullptr;

namespace {
const QString kFeFormatoData = QStringLiteral("dd/MM/yyyy");

// Needs the full form, such as 05/03/2024; a partly filled mask gives an invalid QDate, which
// callers test with isValid.
QDate feData(const QString& texto) { return QDate::fromString(texto.trimmed(), kFeFormatoData); }

// A text that holds nothing but the mask.
bool feSoMascara(const QString& texto)
{
  // Slashes and blanks alone count as empty, as does a text of no length. "05/  /    " does not,
  // because a digit was typed.
  for (QChar c : texto)
    if (c != QLatin1Char('/') && !c.isSpace()) return false;
  return true;
}

// The completed text of a typed date; a year part that cannot be read is
// left as typed (it will not convert).
QString feCompleta(const QString& texto)
{
  try {
    return FCompletaData(texto);
  } catch (const EConversao&) {
    return texto;
  }
}
} // namespace

TFFiltroEntPag::TFFiltroEntPag(TResultadoFiltroEntPag* resultado, QWidget* pai) : TFrmBasico(pai), m_resultado(resultado)
{
  setObjectName(QStringLiteral("FFiltroEntPag"));
  setWindowTitle(QStringLiteral("Filtragem por Fornecedor/Período"));
  setModal(true);

  CodEmpresa = new QLineEdit(this);
  CodEmpresa->setObjectName(QStringLiteral("CodEmpresa"));
  CodEmpresa->setMaxLength(2);
  MostraEmpresa = new TComboLookup(this);
  MostraEmpresa->setObjectName(QStringLiteral("MostraEmpresa"));
  MostraEmpresa->view()->setMinimumWidth(230);
  DataIni = new QLineEdit(this);
  DataIni->setObjectName(QStringLiteral("DataIni"));
  DataFim = new QLineEdit(this);
  DataFim->setObjectName(QStringLiteral("DataFim"));
  for (QLineEdit* e : {DataIni, DataFim}) e->setInputMask(QStringLiteral("99/99/9999;_"));
  CodFornec = new QLineEdit(this);
  CodFornec->setObjectName(QStringLiteral("CodFornec"));
  CodFornec->setMaxLength(8);
  MostraFornec = new QLineEdit(this);
  MostraFornec->setObjectName(QStringLiteral("MostraFornec"));
  MostraFornec->setEnabled(false);
  BtOk = new QPushButton(QStringLiteral("&Ok"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtOk->setToolTip(QStringLiteral("Confirmar"));
  BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  BtCancelar->setObjectName(QStringLiteral("BtCancelar"));

  auto* grade = new QGridLayout(this);
  grade->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  grade->addWidget(CodEmpresa, 0, 1);
  grade->addWidget(MostraEmpresa, 0, 2, 1, 3);
  grade->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
  grade->addWidget(DataIni, 1, 1, 1, 2);
  grade->addWidget(new QLabel(QStringLiteral("a"), this), 1, 3);
  grade->addWidget(DataFim, 1, 4);
  grade->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 2, 0);
  grade->addWidget(CodFornec, 2, 1);
  grade->addWidget(MostraFornec, 2, 2, 1, 3);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(BtOk);
  botoes->addWidget(BtCancelar);
  grade->addLayout(botoes, 3, 0, 1, 5);
  setTabOrder(CodEmpresa, MostraEmpresa);
  setTabOrder(MostraEmpresa, DataIni);
  setTabOrder(DataIni, DataFim);
  setTabOrder(DataFim, CodFornec);
  setTabOrder(CodFornec, MostraFornec);
  setTabOrder(MostraFornec, BtOk);
  setTabOrder(BtOk, BtCancelar);

  // The result is emptied before the user can act, so a cancelled window leaves the default values
  // and not those of an earlier run.
  if (m_resultado) *m_resultado = TResultadoFiltroEntPag();

  TConexaoBanco* cn = conexao();
  TConsulta filiais(cn);
  filiais.setSQL(QStringLiteral("Select CODEMPRESA, NOMEEMPRESA From FILIAIS Order By NOMEEMPRESA"));
  filiais.Open();
  for (; !filiais.Eof(); filiais.Next())
    MostraEmpresa->adicionaItem(filiais.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed(),
                                filiais.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed());
  MostraEmpresa->setKeyValue(QVariant());
  TConsulta paraPag(cn);
  paraPag.setSQL(QStringLiteral("Select ENT_DOC_VARIAS_FILIAIS From ParaPag"));
  paraPag.Open();
  // No row in ParaPag, or any value other than "S", leaves the branch fixed to the logged one.
  m_variasFiliais = !paraPag.IsEmpty() && paraPag.Fields(0).AsString().trimmed() == QLatin1String("S");

  // textEdited fires for typing only, so the setText calls in this class do not come through here.
  // Emptying the code disables the dates and the supplier again; typing one does not enable them,
  // which is left to FValidaFilial.
  connect(CodEmpresa, &QLineEdit::textEdited, this, [this](const QString& t) {
    MostraEmpresa->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()));
    if (t.trimmed().isEmpty()) PHabilitaFiltros(false);
  });
  // activated reports a choice made by the user, not a setKeyValue from code. The chosen branch
  // comes from the list filled out of FILIAIS, so the other fields are enabled at once.
  connect(MostraEmpresa, qOverload<int>(&QComboBox::activated), this, [this] {
    if (!MostraEmpresa->KeyValue().isNull()) {
      CodEmpresa->setText(MostraEmpresa->KeyValue().toString());
      PHabilitaFiltros(true);
    }
    // Focus is moved here for a choice made by other means, such as the mouse, and not when Enter
    // or Esc was the last key.
    if (!FUltimaTeclaEsc() && !FUltimaTeclaEnter()) focusNextChild();
  });
  connect(CodFornec, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) MostraFornec->clear();
  });
  connect(BtOk, &QPushButton::clicked, this, &TFFiltroEntPag::BtOkClick);
  connect(BtCancelar, &QPushButton::clicked, this, &TFFiltroEntPag::BtCancelarClick);

  if (!m_variasFiliais) {
    // With no logged branch the code stays empty in a disabled field, and BtOkClick then stops at
    // its blank test.
    const QString filial =
      TSessao::get()->existeFilialLogada() ? TSessao::get()->getFilialLogada()->GetCodempresa() : QString();
    CodEmpresa->setText(filial);
    MostraEmpresa->setKeyValue(filial);
    CodEmpresa->setEnabled(false);
    MostraEmpresa->setEnabled(false);
  } else {
    CodEmpresa->setEnabled(true);
    MostraEmpresa->setEnabled(true);
    PHabilitaFiltros(false);
  }
}

TFFiltroEntPag::~TFFiltroEntPag()
{
  if (FFiltroEntPag == this) FFiltroEntPag = nullptr;
}

void TFFiltroEntPag::FFiltra(TResultadoFiltroEntPag* resultado)
{
  if (!FFiltroEntPag) {
    FFiltroEntPag = new TFFiltroEntPag(resultado);
  } else {
    // An existing window gets the new caller's result, which is emptied here because the
    // constructor does not run again.
    FFiltroEntPag->m_resultado = resultado;
    if (resultado) *resultado = TResultadoFiltroEntPag();
  }
  // The QPointer turns null if the window is destroyed during the modal call, so the lines after
  // it do not touch a dead object.
  QPointer<TFFiltroEntPag> janela = FFiltroEntPag;
  TExecutorModal::FExecuta(janela);
  // The modal call is over: the window goes, and the texts belong to this call only.
  if (FFiltroEntPag == janela) FFiltroEntPag = nullptr;
  if (janela) {
    // deleteLater frees the window only when the event loop gets to it, and by then the caller's
    // result may be gone; the pointer is therefore dropped first.
    janela->m_resultado = nullptr;
    janela->deleteLater();
  }
}

void TFFiltroEntPag::PHabilitaFiltros(bool habilitar)
{
  CodFornec->setEnabled(habilitar);
  DataIni->setEnabled(habilitar);
  DataFim->setEnabled(habilitar);
  MostraFornec->setEnabled(false);
}

QString TFFiltroEntPag::FTextoData(QLineEdit* edit) const
{
  // displayText keeps the mask's unfilled positions, which text() would drop. For example,
  // "05/03/____" becomes "05/03/    ", so day, month and year keep their places.
  QString t = edit->displayText();
  t.replace(QLatin1Char('_'), QLatin1Char(' '));
  return t;
}

bool TFFiltroEntPag::FTeclaEnter()
{
  // Read before the base method runs, since that call may move the focus and the checks below need
  // the field that was left.
  QWidget* deixado = focusWidget();
  if (deixado == BtOk || deixado == BtCancelar) {
    static_cast<QPushButton*>(deixado)->click();
    return true;
  }
  // With no branch code and the list closed, Enter opens the list instead of leaving the field.
  if (deixado == MostraEmpresa && CodEmpresa->text().trimmed().isEmpty() && !MostraEmpresa->ListVisible()) {
    MostraEmpresa->showPopup();
    return true;
  }
  if (!TFrmBasico::FTeclaEnter()) return false;
  // The results of these checks are not used here: a check that fails shows its own message and
  // puts the focus back itself.
  if (deixado == CodEmpresa || deixado == MostraEmpresa) FValidaFilial();
  else if (deixado == DataIni) FValidaDataIni();
  else if (deixado == DataFim) FValidaDataFim();
  else if (deixado == CodFornec) FValidaFornecedor();
  return true;
}

bool TFFiltroEntPag::FValidaFilial()
{
  // A blank branch passes, so that the field can be left; BtOkClick is what refuses it.
  if (CodEmpresa->text().trimmed().isEmpty()) return true;
  // The code is brought to width 2 before the query, and the same text goes to the field, the
  // parameter and the combo key.
  const QString codigo = FZeroEsquerda(CodEmpresa->text().trimmed(), 2);
  CodEmpresa->setText(codigo);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODEMPRESA From FILIAIS Where CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Empresa não cadastrada."));
    CodEmpresa->clear();
    MostraEmpresa->setKeyValue(QVariant());
    TMessageUtil::PFoco(CodEmpresa);
    return false;
  }
  MostraEmpresa->setKeyValue(codigo);
  CodFornec->setEnabled(true);
  DataIni->setEnabled(true);
  DataFim->setEnabled(true);
  return true;
}

bool TFFiltroEntPag::FValidaDataIni()
{
  if (!DataIni->isEnabled()) return true;
  const QString texto = feCompleta(FTextoData(DataIni));
  // The completed text is tried first, and the field is rewritten only when it gives a real date.
  // If it does not, an empty mask becomes 01/01/1901, a start early enough to act as no lower
  // limit, and anything else is refused.
  if (feData(texto).isValid()) {
    DataIni->setText(texto);
    return true;
  }
  if (feSoMascara(FTextoData(DataIni))) {
    DataIni->setText(QStringLiteral("01/01/1901"));
    return true;
  }
  TMessageUtil::FAlerta(QStringLiteral("Data inválida."));
  DataIni->clear();
  TMessageUtil::PFoco(DataIni);
  return false;
}

bool TFFiltroEntPag::FValidaDataFim()
{
  if (!DataFim->isEnabled()) return true;
  // Unlike the start date, the empty mask is replaced before completion, so 01/01/2999 goes
  // through the same conversion and comparison as a typed date.
  if (feSoMascara(FTextoData(DataFim))) DataFim->setText(QStringLiteral("01/01/2999"));
  const QString texto = feCompleta(FTextoData(DataFim));
  const QDate fim = feData(texto);
  if (!fim.isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data inválida."));
    DataFim->clear();
    TMessageUtil::PFoco(DataFim);
    return false;
  }
  DataFim->setText(texto);
  const QDate inicio = feData(FTextoData(DataIni));
  // The same day in both fields passes: 10/05/2024 to 10/05/2024 is a one-day period. An
  // unreadable start date is not compared.
  if (inicio.isValid() && inicio > fim) {
    TMessageUtil::FAlerta(QStringLiteral("Data final deverá ser maior que a data inicial."));
    TMessageUtil::PFoco(DataFim);
    return false;
  }
  return true;
}

bool TFFiltroEntPag::FValidaFornecedor()
{
  if (CodFornec->text().trimmed().isEmpty()) {
    // Enter on an empty supplier opens the search. A choice fills both fields and is still looked
    // up below; without one the focus goes to Ok, as the supplier is optional.
    if (TFPesqFornece::FPesquisa()) {
      CodFornec->setText(VCodFornecPesq);
      MostraFornec->setText(VNomeFornecPesq);
    } else {
      TMessageUtil::PFoco(BtOk);
    }
  }
  if (CodFornec->text().trimmed().isEmpty()) return true;
  const QString codigo = FZeroEsquerda(CodFornec->text().trimmed(), 6);
  CodFornec->setText(codigo);
  // Suppliers are read through the CnOrvalis connection, while the branches use the window's own
  // conexao().
  TConsulta fornece(TConexoesPrograma::get()->CnOrvalis());
  fornece.setSQL(QStringLiteral("Select * From Fornece where CodFornec = :PCodFornec"));
  fornece.ParamByName(QStringLiteral("PCodFornec")).setAsString(codigo);
  fornece.Open();
  if (fornece.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não encontrado."));
    CodFornec->clear();
    MostraFornec->clear();
    TMessageUtil::PFoco(CodFornec);
    return false;
  }
  MostraFornec->setText(fornece.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  return true;
}

void TFFiltroEntPag::BtOkClick()
{
  if (CodEmpresa->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Filial não pode ficar em branco."));
    CodEmpresa->clear();
    TMessageUtil::PFoco(CodEmpresa);
    return;
  }
  // The start date is checked before the end date because FValidaDataFim compares against the text
  // the first check leaves in the field. The chain stops at the first failure, so only one message
  // appears.
  if (!FValidaDataIni() || !FValidaDataFim() || !FValidaFilial()) return;
  if (m_resultado) {
    // Written only after the checks pass, so a refused Ok leaves the caller's result untouched.
    // The dates go out as text, not as QDate.
    m_resultado->CodFornec = CodFornec->text();
    m_resultado->DataIni = FTextoData(DataIni);
    m_resultado->DataFim = FTextoData(DataFim);
    m_resultado->CodEmpresa = CodEmpresa->text();
  }
  // accept hides the dialog first; closing a QDialog that is still visible would count as a
  // rejection.
  accept();
  close();
}

void TFFiltroEntPag::BtCancelarClick()
{
  reject();
  close();
}
