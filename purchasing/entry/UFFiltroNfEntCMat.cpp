/*
 * Collects the filters of the incoming invoice listing (company range, supplier, operations, issue
 * and entry dates) and prints or previews it. The window keeps a single instance in FFiltroEntMat;
 * building it loads the lists and blanks the fields. Enter runs the check of the focused field,
 * and the print button runs the checks again in order before asking for the destination. Those
 * checks also rewrite the fields with padded codes and complete dates, which PImprime then reads
 * to build the filter. The configuration button marks m_configurado, which takes part in choosing
 * the columns.
 */
#include "purchasing/entry/UFFiltroNfEntCMat.h"
#include "ui_UFFiltroNfEntCMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeVariaveis.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "parties/fornecedores/UFConfigVendas.h"
#include "purchasing/entry/URelNfEntradaMat.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QListWidget>
#include <QPalette>
#include <QShowEvent>

// Set by the constructor and released by the destructor; as a QPointer it never dangles.
QPointer<TFFiltroEntMat> FFiltroEntMat;

using namespace entmat;

namespace {

// What a date edit holds when blank: the two slashes with spaces in place of the digits. Comparing
// with an empty string would not recognise it, hence fn_semData.
const QString kFnDataVazia = QStringLiteral("  /  /    ");

// Slashes, underscores and spaces count as blank, so "__/__/____" has no date, while "1_/__/____"
// does and must pass validation.
bool fn_semData(const QLineEdit* e)
{
  for (QChar c : e->text())
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

// Needs the full dd/MM/yyyy form; anything else gives an invalid QDate. The date checks must
// therefore have run on the field first.
QDate fn_data(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

TFFiltroEntMat::TFFiltroEntMat(QWidget* pai) : TFrmBasico(pai), ui(std::make_unique<Ui::TFFiltroEntMat>())
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FFiltroEntMat"));
  ui->ProgressEnt->hide();
  PFFiltroNFEntC = new TPrintFast(this);
  PFFiltroNFEntC->setObjectName(QStringLiteral("PFFiltroNFEntC"));
  PFFiltroNFEntC->QtLines = 60;
  PFFiltroNFEntC->PageWidth = 80;
  PFFiltroNFEntC->Windows.Font = QFont(QStringLiteral("Courier New"));

  connect(ui->BtImp, &QPushButton::clicked, this, &TFFiltroEntMat::BtImpClick);
  connect(ui->BtNovoRel, &QPushButton::clicked, this, &TFFiltroEntMat::BtNovoRelClick);
  connect(ui->BtConfig, &QPushButton::clicked, this, &TFFiltroEntMat::BtConfigClick);
  connect(ui->BitBtn3, &QPushButton::clicked, this, &QWidget::close);
  connect(ui->CheckBox1, &QCheckBox::clicked, this, &TFFiltroEntMat::CheckBox1Click);
  PLigaLista(ui->CodEmpresa1, ui->MostraEmpresa1);
  PLigaLista(ui->CodEmpresa2, ui->MostraEmpresa2);
  PLigaLista(ui->CodFornec, ui->MostraFornec);

  PCarregaListas();
  m_configurado = false;
  // Each opening starts from the default order of the listing's columns.
  PRestauraOrdemPadrao(conexao(), QStringLiteral("VARCOREL"), QString::fromLatin1(TRelNfEntradaMat::kNomeForm));
  // Comes after PCarregaListas because it also unticks the operations loaded there.
  PCamposLimpa();
  FFiltroEntMat = this;
}

TFFiltroEntMat::~TFFiltroEntMat()
{
  // Tested against this so that destroying one instance does not drop the pointer to another that
  // has since replaced it.
  if (FFiltroEntMat == this) FFiltroEntMat = nullptr;
}

TFFiltroEntMat* TFFiltroEntMat::PMostra()
{
  // The result of new is not stored here because the constructor assigns FFiltroEntMat itself. An
  // existing window is reused with the filters it already has.
  if (!FFiltroEntMat) new TFFiltroEntMat(nullptr);
  FFiltroEntMat->show();
  FFiltroEntMat->raise();
  FFiltroEntMat->activateWindow();
  return FFiltroEntMat;
}

void TFFiltroEntMat::PCarregaListas()
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString codigo = q.Fields(0).AsString().trimmed();
    const QString texto = codigo + QStringLiteral(" - ") + q.Fields(1).AsString().trimmed();
    ui->MostraEmpresa1->adicionaItem(texto, codigo);
    ui->MostraEmpresa2->adicionaItem(texto, codigo);
    // With the rows ordered by code, these two end up as the lowest and highest company;
    // BtImpClick uses them for the ends of the range left empty.
    if (m_primeiraFilial.isEmpty()) m_primeiraFilial = codigo;
    m_ultimaFilial = codigo;
  }
  q.setSQL(QStringLiteral("SELECT CODFORNEC, NOME FROM FORNECE ORDER BY NOME"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString codigo = q.Fields(0).AsString().trimmed();
    ui->MostraFornec->adicionaItem(q.Fields(1).AsString().trimmed() + QStringLiteral(" - ") + codigo, codigo);
  }
  q.setSQL(QStringLiteral("SELECT CODOPER, DESCRICAO FROM CDOPERC WHERE TPOPERACAO IN ('9', 'D') ORDER BY CODOPER"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    auto* item = new QListWidgetItem(q.Fields(0).AsString() + QLatin1Char('-') + q.Fields(1).AsString().trimmed(),
                                     ui->ListOper);
    // The filter takes the operation from this data, the first three characters of CODOPER, and
    // not from the text shown.
    item->setData(Qt::UserRole, q.Fields(0).AsString().left(3));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

// Ties code and list both ways: typing selects the entry, choosing an entry writes the code.
// QComboBox emits activated only for a user's choice, so a selection made by typing does not move
// the focus.
void TFFiltroEntMat::PLigaLista(QLineEdit* codigo, TComboLookup* lista)
{
  lista->setCodigo(codigo);
  connect(codigo, &QLineEdit::textChanged, lista, [lista](const QString& t) {
    lista->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toUpper()));
  });
  connect(lista, qOverload<int>(&QComboBox::activated), this, [this, codigo, lista] {
    if (!lista->KeyValue().isNull()) codigo->setText(lista->KeyValue().toString());
    // Moves on after a choice by mouse, for instance; when Enter or Esc was the last key the focus
    // is not moved here.
    if (!FUltimaTeclaEnter() && !FUltimaTeclaEsc()) focusNextChild();
  });
}

void TFFiltroEntMat::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // A spontaneous show comes from the window system, such as restoring a minimised window; the
  // focus and position must not be reset then.
  if (evento->spontaneous()) return;
  // The flag keeps the function's result, so positioning is tried again at the next show until it
  // succeeds.
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  TMessageUtil::PFoco(ui->CodEmpresa1);
  QPalette cores = ui->ProgressEnt->palette();
  cores.setColor(QPalette::Highlight, Qt::blue);
  ui->ProgressEnt->setPalette(cores);
}

void TFFiltroEntMat::BtNovoRelClick() { PCamposLimpa(); }

void TFFiltroEntMat::PCamposLimpa()
{
  for (QLineEdit* e : {ui->CodEmpresa1, ui->CodEmpresa2, ui->CodFornec}) e->clear();
  for (QLineEdit* e : {ui->EmissaoIni, ui->EmissaoFim, ui->EntradaIni, ui->EntradaFim}) e->setText(kFnDataVazia);
  ui->ProgressEnt->hide();
  ui->ProgressEnt->setMaximum(0);
  // setChecked does not emit clicked, so CheckBox1Click does not run and the operations are
  // unticked by the loop that follows.
  ui->CheckBox1->setChecked(false);
  for (int i = 0; i < ui->ListOper->count(); ++i) ui->ListOper->item(i)->setCheckState(Qt::Unchecked);
  TMessageUtil::PFoco(ui->CodEmpresa1);
}

void TFFiltroEntMat::CheckBox1Click()
{
  const Qt::CheckState estado = ui->CheckBox1->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < ui->ListOper->count(); ++i) ui->ListOper->item(i)->setCheckState(estado);
}

void TFFiltroEntMat::BtConfigClick()
{
  // Opening the configuration starts again from the default column order, discarding the one
  // arranged before.
  PRestauraOrdemPadrao(conexao(), QStringLiteral("VARCOREL"), QString::fromLatin1(TRelNfEntradaMat::kNomeForm));
  // Stays set for the life of the window, even if the dialog is closed without changes, and is
  // passed to FColunas when printing.
  m_configurado = true;
  if (!FConfigVendas) FConfigVendas = new TFConfigVendas(QString::fromLatin1(TRelNfEntradaMat::kNomeForm), this);
  TFConfigVendas* janela = FConfigVendas;
  janela->setWindowTitle(QStringLiteral("Configuração de Notas Fiscais de Entradas"));
  TExecutorModal::FExecuta(janela);
  delete janela;
}

// ---------------------------------------------------------------- checks

bool TFFiltroEntMat::FRecusa(QLineEdit* campo, const QString& mensagem)
{
  // Ends in false in every case, so a check can be written as "found, or FRecusa"; the field is
  // left empty and focused for a new code.
  TMessageUtil::FAlerta(mensagem);
  campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

bool TFFiltroEntMat::FEmpresaCadastrada(QLineEdit* campo)
{
  campo->setText(FZeroEsquerda(campo->text().trimmed(), 2));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(campo->text());
  q.Open();
  return !q.IsEmpty() || FRecusa(campo, QStringLiteral("Empresa não cadastrada!"));
}

bool TFFiltroEntMat::CodEmpresa1Exit1()
{
  if (ui->CodEmpresa1->text().trimmed().isEmpty()) return true;
  if (!FEmpresaCadastrada(ui->CodEmpresa1)) return false;
  const QString ultima = ui->CodEmpresa2->text().trimmed();
  // Compared only when both ends are filled; an open end is accepted here and completed when
  // printing.
  if (!ultima.isEmpty() && ultima < ui->CodEmpresa1->text())
    return FRecusa(ui->CodEmpresa1, QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira!"));
  return true;
}

bool TFFiltroEntMat::CodEmpresa2Exit2()
{
  if (ui->CodEmpresa2->text().trimmed().isEmpty()) return true;
  // Padded before the comparison because codes are compared as text, which follows numeric order
  // only at equal width: "9" sorts after "10", "09" before it.
  ui->CodEmpresa2->setText(FZeroEsquerda(ui->CodEmpresa2->text().trimmed(), 2));
  const QString primeira = ui->CodEmpresa1->text().trimmed();
  if (!primeira.isEmpty() && ui->CodEmpresa2->text() < primeira)
    return FRecusa(ui->CodEmpresa2, QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira!"));
  return FEmpresaCadastrada(ui->CodEmpresa2);
}

bool TFFiltroEntMat::CodFornecExit2()
{
  // A disabled supplier field passes unchecked, like an empty one.
  if (!ui->CodFornec->isEnabled() || ui->CodFornec->text().trimmed().isEmpty()) return true;
  ui->CodFornec->setText(FZeroEsquerda(ui->CodFornec->text().trimmed(), 6));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT 1 FROM FORNECE WHERE CODFORNEC = :PCODFORNEC"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(ui->CodFornec->text());
  q.Open();
  return !q.IsEmpty() || FRecusa(ui->CodFornec, QStringLiteral("Fornecedor não cadastrado!"));
}

bool TFFiltroEntMat::FValidaData(QLineEdit* campo, const QString& padrao, const QString& lado, const QString& mensagem)
{
  // A blank date becomes the widest limit of its side, 01/01/1950 or 01/01/2999, so a period left
  // empty covers everything between them. This path skips the period check.
  if (fn_semData(campo)) {
    campo->setText(padrao);
    return true;
  }
  // Stays empty when FCompletaData throws EConversao, so text that cannot be converted and a date
  // that does not exist are refused by the same test below.
  QString texto;
  try {
    texto = FCompletaData(campo->text());
  } catch (const EConversao&) {
  }
  if (!QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid()) {
    TMessageUtil::FInformacao(mensagem);
    campo->setText(kFnDataVazia);
    TMessageUtil::PFoco(campo);
    return false;
  }
  campo->setText(texto.trimmed());
  // The edit passed in tells which pair it belongs to, so an issue date is only ever compared with
  // the other issue date, and an entry date with the other entry date.
  const bool emissao = campo == ui->EmissaoIni || campo == ui->EmissaoFim;
  return FValidaPeriodo(emissao ? ui->EmissaoIni : ui->EntradaIni, emissao ? ui->EmissaoFim : ui->EntradaFim,
                        QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), lado);
}

bool TFFiltroEntMat::EmissaoIniExit2()
{
  return FValidaData(ui->EmissaoIni, QStringLiteral("01/01/1950"), QStringLiteral("Ini"),
                     QStringLiteral("Data inicial de emissão inválida."));
}

bool TFFiltroEntMat::EmissaoFimExit2()
{
  return FValidaData(ui->EmissaoFim, QStringLiteral("01/01/2999"), QStringLiteral("Fim"),
                     QStringLiteral("Data final da emissão inválida."));
}

bool TFFiltroEntMat::EntradaIniExit2()
{
  return FValidaData(ui->EntradaIni, QStringLiteral("01/01/1950"), QStringLiteral("Ini"),
                     QStringLiteral("Data inicial de entrada inválida."));
}

bool TFFiltroEntMat::EntradaFimExit2()
{
  return FValidaData(ui->EntradaFim, QStringLiteral("01/01/2999"), QStringLiteral("Fim"),
                     QStringLiteral("Data final de entrada inválida."));
}

// ---------------------------------------------------------------- printing

void TFFiltroEntMat::BtImpClick()
{
  // Stops at the first check that fails, so the user gets one message and the focus stays on that
  // field. Passing them all also guarantees four complete dates for fn_data.
  if (!CodEmpresa1Exit1() || !CodEmpresa2Exit2() || !CodFornecExit2() || !EmissaoIniExit2() || !EmissaoFimExit2() ||
      !EntradaIniExit2() || !EntradaFimExit2())
    return;
  // Filled only after the checks. With "03" first and the last empty, the range runs from 03 to
  // the highest company.
  if (ui->CodEmpresa1->text().trimmed().isEmpty()) ui->CodEmpresa1->setText(m_primeiraFilial);
  if (ui->CodEmpresa2->text().trimmed().isEmpty()) ui->CodEmpresa2->setText(m_ultimaFilial);
  // Emptied before the dialog so that a value left by an earlier print is not taken for an answer;
  // still empty afterwards means nothing was chosen.
  OpcaoImpressao.clear();
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(objectName());
  tela->ShowModal();
  if (OpcaoImpressao == QLatin1String("C") || OpcaoImpressao.isEmpty()) {
    OpcaoImpressao.clear();
    show();
    return;
  }
  // "V" asks for the preview; the other accepted answers print without it. The shared variable is
  // cleared next, before an error can leave it set.
  PFFiltroNFEntC->SetPreview(OpcaoImpressao == QLatin1String("V"));
  OpcaoImpressao.clear();
  try {
    PImprime();
  } catch (const EErro& e) {
    // An error halfway would otherwise leave the progress bar on screen. The filters are kept, so
    // the user can print again without retyping.
    ui->ProgressEnt->hide();
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFFiltroEntMat::PImprime()
{
  TFiltroNfEntMat filtro;
  filtro.CodEmpresa1 = ui->CodEmpresa1->text().trimmed();
  filtro.CodEmpresa2 = ui->CodEmpresa2->text().trimmed();
  filtro.CodFornec = ui->CodFornec->text().trimmed();
  filtro.EmissaoIni = fn_data(ui->EmissaoIni);
  filtro.EmissaoFim = fn_data(ui->EmissaoFim);
  filtro.EntradaIni = fn_data(ui->EntradaIni);
  filtro.EntradaFim = fn_data(ui->EntradaFim);
  for (int i = 0; i < ui->ListOper->count(); ++i)
    if (ui->ListOper->item(i)->checkState() == Qt::Checked)
      filtro.Operacoes << ui->ListOper->item(i)->data(Qt::UserRole).toString();

  // Read first because both the query and the report are built from this same list; with no
  // columns there is nothing to select.
  const QList<TColunaNfEntMat> colunas = TRelNfEntradaMat::FColunas(conexao(), m_configurado);
  if (colunas.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem campos definidos para esta consulta.\rFavor entrar em contato "
                                         "com suporte ZIV para realizar devidas configurações!"));
    return;
  }
  TCursorEspera espera;
  // The entries are read once, forward, as they are printed.
  TConsulta entradas(conexao());
  entradas.setSomenteAvante(true);
  TRelNfEntradaMat::PAbre(entradas, filtro, colunas);
  if (entradas.Eof()) {
    TMessageUtil::FInformacao(QStringLiteral("Não existe valores para esta seleção."));
    BtNovoRelClick();
    return;
  }
  TRelNfEntradaMat relatorio(conexao(), PFFiltroNFEntC, colunas, ui->RbAnalitico->isChecked());
  TTextosNfEntMat textos;
  textos.EmissaoIni = ui->EmissaoIni->text();
  textos.EmissaoFim = ui->EmissaoFim->text();
  textos.EntradaIni = ui->EntradaIni->text();
  textos.EntradaFim = ui->EntradaFim->text();
  textos.NomeFilial = NomeFilialAtual;
  textos.Sistema = TituloSistema;
  relatorio.PPreparaMotor(textos);
  // A preparation that failed already told why: nothing is printed.
  if (!FConfiguraImpressao(PFFiltroNFEntC, objectName())) return;
  // The total comes from a separate count, since a forward-only result does not know its size
  // until it has been read through. The callback below then advances the bar by one.
  ui->ProgressEnt->setMaximum(TRelNfEntradaMat::FQuantidade(conexao(), filtro));
  ui->ProgressEnt->setValue(0);
  ui->ProgressEnt->show();
  relatorio.PImprime(entradas, [this] { ui->ProgressEnt->setValue(ui->ProgressEnt->value() + 1); });
  PFFiltroNFEntC->NewPage();
  PFFiltroNFEntC->EndDoc();
  // Hides the progress bar and blanks the filters, leaving the window ready for another listing.
  BtNovoRelClick();
}

// ---------------------------------------------------------------- keys

bool TFFiltroEntMat::FTeclaEnter()
{
  QWidget* f = focusWidget();
  // Enter on a button presses it, and no field check runs.
  if (auto* b = qobject_cast<QPushButton*>(f)) {
    b->click();
    return true;
  }
  bool ok = true;
  if (f == ui->CodEmpresa1) ok = CodEmpresa1Exit1();
  else if (f == ui->CodEmpresa2) ok = CodEmpresa2Exit2();
  else if (f == ui->CodFornec) ok = CodFornecExit2();
  else if (f == ui->EmissaoIni) ok = EmissaoIniExit2();
  else if (f == ui->EmissaoFim) ok = EmissaoFimExit2();
  else if (f == ui->EntradaIni) ok = EntradaIniExit2();
  else if (f == ui->EntradaFim) ok = EntradaFimExit2();
  // The check has already put the focus where the correction is needed; the key counts as handled
  // so that it does not move on.
  if (!ok) return true;
  // An empty code opens its list; a filled one moves on past it.
  if ((f == ui->CodEmpresa1 || f == ui->CodEmpresa2 || f == ui->CodFornec) &&
      !static_cast<QLineEdit*>(f)->text().trimmed().isEmpty()) {
    focusNextChild();
    focusNextChild();
    return true;
  }
  focusNextChild();
  return true;
}

bool TFFiltroEntMat::FTeclaEsc()
{
  close();
  return true;
}

bool TFFiltroEntMat::FTeclaAcima()
{
  // With a company list open, or on the operations, the key is left to the list so it can move its
  // own selection; elsewhere it goes back one field.
  if (ui->MostraEmpresa1->ListVisible() || ui->MostraEmpresa2->ListVisible() || ui->ListOper->hasFocus())
    return false;
  focusPreviousChild();
  return true;
}
