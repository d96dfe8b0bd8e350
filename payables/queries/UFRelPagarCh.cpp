/*
 * Gathers a branch range, a supplier and two date periods, checks them and prints the rows found
 * for them. The fields hold the state: the checks rewrite them with padded codes and default
 * dates, and the print step reads its filter back from them, so checking has to come first. Enter
 * runs the check of the field being left, while the print button runs the branch and date checks
 * in one pass. A check that fails shows its warning and returns false, which stops the caller.
 * Cancelling the print dialog keeps the filters; going on clears them after the run.
 */
#include "payables/queries/UFRelPagarCh.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesForm.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString kRzFormatoData = QStringLiteral("dd/MM/yyyy");
// Holds no digit, so a masked date field given this text ends up empty.
const QString kRzDataVazia = QStringLiteral("  /  /    ");

// A masked field with nothing typed still returns its slashes from text(), so a plain isEmpty()
// would take it for filled.
bool rzDataVazia(const QLineEdit* e) { return QString(e->text()).remove(u'/').remove(u'_').trimmed().isEmpty(); }

// Gives an invalid QDate for a partial or impossible date such as 31/02/2024; the checks rely on
// isValid() to tell.
QDate rzData(const QLineEdit* e) { return QDate::fromString(e->text(), kRzFormatoData); }

// The SQL must name its parameter V; any row coming back counts as found.
bool rzExiste(const QString& sql, const QString& valor)
{
  TConsulta q(TConexoesPrograma::get()->DbOrvalis());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("V")).setAsString(valor);
  q.Open();
  return !q.Eof();
}

// MIN and MAX return one row even on an empty table, so there is a row for Fields(0) to read.
QString rzPrimeiraOuUltimaFilial(bool ultima)
{
  TConsulta q(TConexoesPrograma::get()->DbOrvalis());
  q.setSQL(ultima ? QStringLiteral("SELECT MAX(CODEMPRESA) FROM FILIAIS") : QStringLiteral("SELECT MIN(CODEMPRESA) FROM FILIAIS"));
  q.Open();
  return q.Fields(0).AsString().trimmed();
}

} // namespace

// m_dm2 is made in the initializer list because the body fills the branch lists from its
// Filiais().
TFRelPagarCh::TFRelPagarCh(QWidget* pai)
  : TFrmBasico(pai), m_dm2(std::make_unique<TDm2>()), PFRelPagarCh(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRelPagarCh"));
  setWindowTitle(QStringLiteral("Relatórios de Contas a Pagar/Cheques"));
  const auto edit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    return e;
  };
  CodEmpresa1 = edit("CodEmpresa1", 2);
  CodEmpresa2 = edit("CodEmpresa2", 2);
  CodFornec = edit("CodFornec", 6);
  MostraFornec = edit("MostraFornec", 0);
  MostraFornec->setEnabled(false);
  DataIni = edit("DataIni", 0);
  DataFim = edit("DataFim", 0);
  DataEmissaoIni = edit("DataEmissaoIni", 0);
  DataEmissaoFim = edit("DataEmissaoFim", 0);
  for (QLineEdit* d : {DataIni, DataFim, DataEmissaoIni, DataEmissaoFim}) d->setInputMask(QStringLiteral("99/99/9999;_"));
  const auto lista = [this](const char* nome) {
    auto* l = new TComboLookup(this);
    l->setObjectName(QString::fromLatin1(nome));
    pgEncheLista(m_dm2->Filiais(), l, "CODEMPRESA", "NOMEEMPRESA", "NOMEEMPRESA");
    return l;
  };
  MostraFilial1 = lista("MostraFilial1");
  MostraFilial2 = lista("MostraFilial2");
  CkTotal = new QCheckBox(QStringLiteral("Totalizar por Data de Vencimento"), this);
  CkTotal->setObjectName(QStringLiteral("CkTotal"));

  auto* g = new QGridLayout;
  const auto linha = [&](int l, const char* rotulo, QWidget* a, const char* meio, QWidget* b) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, 0);
    g->addWidget(a, l, 1);
    if (b) {
      g->addWidget(new QLabel(QString::fromUtf8(meio), this), l, 2);
      g->addWidget(b, l, 3);
    }
  };
  linha(0, "Filial", CodEmpresa1, "", MostraFilial1);
  linha(1, " a ", CodEmpresa2, "", MostraFilial2);
  linha(2, "Fornecedor", CodFornec, "", MostraFornec);
  linha(3, "Período Vencimento", DataIni, " a ", DataFim);
  linha(4, "Data Emissão", DataEmissaoIni, " a ", DataEmissaoFim);
  g->addWidget(CkTotal, 5, 1, 1, 3);
  // Tab order: each branch code, then its list.
  setTabOrder(CodEmpresa1, MostraFilial1);
  setTabOrder(MostraFilial1, CodEmpresa2);
  setTabOrder(CodEmpresa2, MostraFilial2);
  setTabOrder(MostraFilial2, CodFornec);
  // focusNextChild follows the tab order set just above, so changing that order changes where
  // avanca lands.
  const auto avanca = [this] { focusNextChild(); };
  pgLigaCodigoLista(this, CodEmpresa1, MostraFilial1, {}, avanca);
  pgLigaCodigoLista(this, CodEmpresa2, MostraFilial2, {}, avanca);

  BtImp = pgBotao(this, QStringLiteral("&Imprimir"), "BtImp");
  BtImp->setToolTip(QStringLiteral("Imprime o relatório"));
  BtLimpar = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpar");
  BtLimpar->setToolTip(QStringLiteral("Limpa todos os campos"));
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BtSair->setToolTip(QStringLiteral("Abandona esta opção"));
  auto* hb = new QHBoxLayout;
  hb->addStretch();
  for (QPushButton* b : {BtImp, BtLimpar, BtSair}) hb->addWidget(b);
  Status = new QLabel(this);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addStretch();
  v->addLayout(hb);
  v->addWidget(Status);
  connect(BtImp, &QPushButton::clicked, this, &TFRelPagarCh::BtImpClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRelPagarCh::PLimpaFiltros);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);

  PFRelPagarCh->PrinterName = pfEpson9pinos;
  PFRelPagarCh->QtLines = 60;
  PFRelPagarCh->LinesHeader = 0;
  PFRelPagarCh->LinesFooter = 0;
  PFRelPagarCh->PageWidth = 80;
  PFRelPagarCh->Windows.PrintForWindows = false;
  PFRelPagarCh->Windows.Font = QFont(QStringLiteral("Courier New"));
  PFRelPagarCh->Windows.LineSpace = 20;
  // Comes last because it writes to the filter fields, the lists and CkTotal, which must exist by
  // then.
  PLimpaFiltros();
}

// Defaulted here and not in the header, which only forward-declares TDm2 and TPrintFast:
// unique_ptr needs the complete types to delete them.
TFRelPagarCh::~TFRelPagarCh() = default;

// An empty code passes, since an open end of the range is filled in when printing. A typed one is
// padded to two digits ("3" becomes "03") before the lookup; the padding is also what lets codes
// be compared as text.
bool TFRelPagarCh::filial(QLineEdit* campo)
{
  if (campo->text().trimmed().isEmpty()) return true;
  campo->setText(FZeroEsquerda(campo->text().trimmed(), 2));
  if (rzExiste(QStringLiteral("SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :V"), campo->text())) return true;
  campo->clear();
  TMessageUtil::FAlerta(QStringLiteral("Empresa não Cadastrada !"), campo);
  return false;
}

bool TFRelPagarCh::FValidaFilial1()
{
  if (!filial(CodEmpresa1)) return false;
  // The range is compared only when both ends are filled. CodEmpresa2 may still be unpadded here;
  // FValidaFilial2 pads it and compares again.
  if (!CodEmpresa1->text().isEmpty() && !CodEmpresa2->text().trimmed().isEmpty() &&
      CodEmpresa2->text().trimmed() < CodEmpresa1->text()) {
    CodEmpresa1->clear();
    CodEmpresa2->clear();
    TMessageUtil::FAlerta(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"), CodEmpresa1);
    return false;
  }
  return true;
}

bool TFRelPagarCh::FValidaFilial2()
{
  if (CodEmpresa2->text().trimmed().isEmpty()) return true;
  CodEmpresa2->setText(FZeroEsquerda(CodEmpresa2->text().trimmed(), 2));
  // With "05" as the first code, typing "3" gives "03", which sorts before it, and only the second
  // code is cleared. The lookup comes after, so a code out of order is refused without a query.
  if (!CodEmpresa1->text().trimmed().isEmpty() && CodEmpresa2->text() < CodEmpresa1->text().trimmed()) {
    CodEmpresa2->clear();
    TMessageUtil::FAlerta(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"), CodEmpresa2);
    return false;
  }
  return filial(CodEmpresa2);
}

// An empty code opens the supplier search, so calling this from BtImpClick would make a report
// without a supplier stop at the search.
bool TFRelPagarCh::FValidaFornecedor()
{
  const QString c = CodFornec->text().trimmed();
  if (c.isEmpty()) {
    // No code: the supplier search; nothing chosen keeps the focus here.
    MostraFornec->clear();
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (!CodFornec->text().trimmed().isEmpty()) return true;
    TMessageUtil::PFoco(CodFornec);
    return false;
  }
  // Padded to six digits first ("123" becomes "000123"), so the lookup and the later filter use
  // the same form.
  CodFornec->setText(FZeroEsquerda(c, 6));
  if (!m_dm2->FLocalizaFornecedor(CodFornec->text())) {
    CodFornec->clear();
    MostraFornec->clear();
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não Cadastrado !"), CodFornec);
    return false;
  }
  MostraFornec->setText(m_dm2->Fornece().FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  return true;
}

// On true the field holds a full, valid date: an empty one receives padrao, a typed one is
// completed and then parsed. The second empty test covers a completion that comes back blank.
bool TFRelPagarCh::dataValida(QLineEdit* campo, const char* padrao)
{
  if (!rzDataVazia(campo)) campo->setText(pgCompletaData(campo->text()));
  if (rzDataVazia(campo)) {
    campo->setText(QString::fromLatin1(padrao));
    return true;
  }
  if (rzData(campo).isValid()) return true;
  campo->clear();
  TMessageUtil::FAlerta(QStringLiteral("Data Inválida !"), campo);
  return false;
}

// Equal dates pass, so a one-day period is allowed. A start that does not parse skips the
// comparison. A final date that is too early stays in the field to be corrected.
bool TFRelPagarCh::dataFinal(QLineEdit* inicio, QLineEdit* fim)
{
  if (!dataValida(fim, "01/01/2999")) return false;
  if (rzData(inicio).isValid() && rzData(fim) < rzData(inicio)) {
    TMessageUtil::FAlerta(QStringLiteral("Data Final deverá ser maior que a Data Inicial !"), fim);
    return false;
  }
  return true;
}

// An untouched period becomes 01/01/1901 to 01/01/2999, shown in the fields, so the filter gets
// real dates at both ends.
bool TFRelPagarCh::FValidaDataIni() { return dataValida(DataIni, "01/01/1901"); }
bool TFRelPagarCh::FValidaDataFim() { return dataFinal(DataIni, DataFim); }
bool TFRelPagarCh::FValidaDataEmissaoIni() { return dataValida(DataEmissaoIni, "01/01/1901"); }
bool TFRelPagarCh::FValidaDataEmissaoFim() { return dataFinal(DataEmissaoIni, DataEmissaoFim); }

void TFRelPagarCh::PLimpaFiltros()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec, MostraFornec}) e->clear();
  for (TComboLookup* l : {MostraFilial1, MostraFilial2}) l->setKeyValue(QVariant());
  for (QLineEdit* d : {DataIni, DataFim, DataEmissaoIni, DataEmissaoFim}) d->setText(kRzDataVazia);
  CkTotal->setChecked(false);
  TMessageUtil::PFoco(CodEmpresa1);
}

void TFRelPagarCh::BtImpClick()
{
  // Drops a click that arrives while a report is being made.
  if (m_ocupado) return;
  // The chain stops at the first failure, so one warning is shown at a time. Each start date goes
  // before its end because dataFinal compares against the start already completed.
  if (!FValidaFilial1() || !FValidaFilial2() || !FValidaDataIni() || !FValidaDataFim() || !FValidaDataEmissaoIni() ||
      !FValidaDataEmissaoFim())
    return;
  // The dialog is a shared instance, so the key is set before each showing; the choice is read
  // from OpcaoImpressao once ShowModal returns.
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") return;  // nothing printed, the filters kept
  // Set on each run, so a preview chosen earlier does not carry over to a direct print.
  PFRelPagarCh->SetPreview(OpcaoImpressao == u"V");
  m_ocupado = true;
  TCursorEspera espera;
  PImprimeRelatorio();
  m_ocupado = false;
  // Runs PLimpaFiltros through the button. PImprimeRelatorio handles an EErro itself and returns
  // normally, so the filters are cleared after a failed read too.
  BtLimpar->click();
}

void TFRelPagarCh::PImprimeRelatorio()
{
  // An open end takes the lowest or highest branch code: with branches 01 to 07, an empty first
  // field and "04" in the second give 01 to 04. The codes go into the fields because the filter is
  // read from them just below.
  if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(rzPrimeiraOuUltimaFilial(false));
  if (CodEmpresa2->text().trimmed().isEmpty()) CodEmpresa2->setText(rzPrimeiraOuUltimaFilial(true));
  TFiltroRelPagarCh f;
  f.CodEmpresa1 = CodEmpresa1->text();
  f.CodEmpresa2 = CodEmpresa2->text();
  f.CodFornec = CodFornec->text();
  f.DataIni = rzData(DataIni);
  f.DataFim = rzData(DataFim);
  f.DataEmissaoIni = rzData(DataEmissaoIni);
  f.DataEmissaoFim = rzData(DataEmissaoFim);
  QList<TLinhaRelPagarCh> linhas;
  // The rows are read before the engine is configured, so a failed query ends with its message and
  // no printing is started.
  try {
    linhas = FLinhasRelPagarCh(TConexoesPrograma::get()->DbOrvalis(), f);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  FConfiguraImpressao(PFRelPagarCh.get(), objectName());
  // The two texts are the due period, including default dates put in by the checks.
  PImprimeRelPagarCh(PFRelPagarCh.get(), linhas, CkTotal->isChecked(), DataIni->text(), DataFim->text());
}

void TFRelPagarCh::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window, and must not move it. The flag takes the call's result, so a false lets the next show
  // try again.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

bool TFRelPagarCh::FFechaListaAberta()
{
  for (TComboLookup* l : {MostraFilial1, MostraFilial2}) {
    if (!FListaAberta(l)) continue;
    l->hidePopup();
    return true;
  }
  return false;
}

// The Esc test has to come before FFechaListaAberta, which closes the list as a side effect and
// would otherwise do so on unrelated events.
bool TFRelPagarCh::eventFilter(QObject* alvo, QEvent* evento)
{
  // The list's own popup closes on the shortcut check that comes before the
  // key itself: Esc on a dropped-down list is taken there, and closes the
  // window as anywhere else.
  if (pgEventoEsc(evento) && FFechaListaAberta()) {
    evento->accept();
    close();
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// The base handling is skipped while a branch list is dropped down.
bool TFRelPagarCh::FTeclaAcima()
{
  for (const TComboLookup* l : {MostraFilial1, MostraFilial2})
    if (FListaAberta(l)) return false;
  return TFrmBasico::FTeclaAcima();
}

bool TFRelPagarCh::FTeclaEnter()
{
  // Taken before anything moves the focus, since the tests below are about the field being left.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  // An empty branch code left with Enter hands the focus to its list, dropped down.
  for (const auto& [codigo, lista] : {std::pair{CodEmpresa1, MostraFilial1}, std::pair{CodEmpresa2, MostraFilial2}}) {
    if (deixado != codigo || !codigo->text().trimmed().isEmpty()) continue;
    TFrmBasico::FTeclaEnter();
    // The focus is read again after the move: the list drops down only if the focus really landed
    // on it.
    if (focusWidget() == lista && lista->isEnabled()) lista->showPopup();
    return true;
  }
  if (deixado == CodEmpresa1 && !FValidaFilial1()) return true;
  if (deixado == CodEmpresa2 && !FValidaFilial2()) return true;
  if (deixado == CodFornec) {
    // A typed supplier found keeps the focus; one chosen in the search moves on.
    const bool digitado = !CodFornec->text().trimmed().isEmpty();
    // digitado has to be taken before this call, because the search may write a code into
    // CodFornec and a chosen supplier would then look typed.
    if (!FValidaFornecedor() || digitado) return true;
  }
  // A failed date returns before the base call, so the base handling of Enter does not run for it.
  if (deixado == DataIni && !FValidaDataIni()) return true;
  if (deixado == DataFim && !FValidaDataFim()) return true;
  if (deixado == DataEmissaoIni && !FValidaDataEmissaoIni()) return true;
  if (deixado == DataEmissaoFim && !FValidaDataEmissaoFim()) return true;
  return TFrmBasico::FTeclaEnter();
}
