/*
 * Asks for a branch range, a supplier and an extension period, and prints the extended payables
 * that match. Enter runs the check of the focused field and moves on only if it passes, while the
 * OK button checks the two dates again before opening the print dialog. The choice made there
 * comes back through the global OpcaoImpressao and decides between giving up, previewing and
 * printing. PImprime then sets up the page, turns the fields into a filter and hands the resulting
 * lines to the printer component. The fields are cleared only after a completed print.
 */
#include "payables/entry/UFRelTituloProrrog.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UListasModulo.h"
#include "payables/entry/UConsultaTitulosProrrogados.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Set at the end of the constructor and reset by the destructor, so it is null whenever no window
// exists.
TFRelTituloProrrog* FRelTituloProrrog = nullptr;

namespace {

const QString kRtNaoEncontrado = QStringLiteral("Registro Não Encontrado");
const QString kRtIncompativeis = QStringLiteral("Dados Incompatíveis");

// Always returns false, so a check can show its message and refuse in a single return statement.
// The field is emptied before it gets the focus back, ready for retyping.
bool rtRecusa(QLineEdit* campo, const QString& titulo, const QString& mensagem, bool limpa = true)
{
  TMessageUtil::PMostra(TTipoMensagem::Alerta, titulo, mensagem);
  if (limpa) campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

// A masked date field shows its separators and placeholders even when nothing was typed, so these
// are skipped: "__/__/____" counts as empty, "01/__/____" does not.
bool rtVazia(const QLineEdit* e)
{
  for (QChar c : e->displayText())
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

} // namespace

TFRelTituloProrrog::TFRelTituloProrrog(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FRelTituloProrrog"));
  setWindowTitle(QStringLiteral("Relatório de Títulos Prorrogados"));
  m_dm2 = std::make_unique<TDm2>();
  // Creates the widgets, so it has to run before the two branch lists are filled below.
  montaTela();
  const QString sql = QStringLiteral("Select CODEMPRESA, CODEMPRESA || ' - ' || NOMEEMPRESA As NOME From FILIAIS "
                                     "Order by CODEMPRESA");
  pgEncheLista(conexao(), MostraEmpresa1, sql, "CODEMPRESA", "NOME");
  pgEncheLista(conexao(), MostraEmpresa2, sql, "CODEMPRESA", "NOME");
  FRelTituloProrrog = this;
}

TFRelTituloProrrog::~TFRelTituloProrrog()
{
  // Resets the global only if it still points here, so that destroying an older window does not
  // drop a newer one.
  if (FRelTituloProrrog == this) FRelTituloProrrog = nullptr;
}

void TFRelTituloProrrog::montaTela()
{
  // A tamanho of 0 leaves the length unlimited, as for the supplier name.
  const auto edit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    return e;
  };
  const auto lista = [this](const char* nome) {
    auto* c = new TComboLookup(this);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  // Qt's default tab order follows the order of creation, so these lines also set the path Enter
  // takes through focusNextChild. The supplier name takes no focus and is passed over.
  CodEmpresa1 = edit("CodEmpresa1", 2);
  MostraEmpresa1 = lista("MostraEmpresa1");
  CodEmpresa2 = edit("CodEmpresa2", 2);
  MostraEmpresa2 = lista("MostraEmpresa2");
  CodFornec = edit("CodFornec", 6);
  MostraFornec = edit("MostraFornec", 0);
  MostraFornec->setReadOnly(true);
  MostraFornec->setFocusPolicy(Qt::NoFocus);
  DtProrrogaIni = pgEditData(this, "DtProrrogaIni");
  DtProrrogaFim = pgEditData(this, "DtProrrogaFim");
  // Esc on a dropped-down branch list gives that branch up and moves on.
  MostraEmpresa1->setCodigo(CodEmpresa1);
  MostraEmpresa1->setEscLimpaCodigo(CodEmpresa2);
  MostraEmpresa2->setCodigo(CodEmpresa2);
  MostraEmpresa2->setEscLimpaCodigo(CodFornec);

  auto* g = new QGridLayout;
  const auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
  g->addWidget(rotulo(QStringLiteral("Empresa")), 0, 0);
  g->addWidget(CodEmpresa1, 0, 1);
  g->addWidget(MostraEmpresa1, 0, 2);
  g->addWidget(rotulo(QStringLiteral("a")), 0, 3);
  g->addWidget(CodEmpresa2, 0, 4);
  g->addWidget(MostraEmpresa2, 0, 5);
  g->addWidget(rotulo(QStringLiteral("Fornecedor")), 1, 0);
  g->addWidget(CodFornec, 1, 1);
  g->addWidget(MostraFornec, 1, 2, 1, 4);
  g->addWidget(rotulo(QStringLiteral("Prorrogação")), 2, 0);
  g->addWidget(DtProrrogaIni, 2, 1);
  g->addWidget(rotulo(QStringLiteral("a")), 2, 3);
  g->addWidget(DtProrrogaFim, 2, 4);

  BtOK = pgBotao(this, QStringLiteral("OK"), "BtOK");
  BtLimpar = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BarraStatus = new QLabel(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
  auto* hb = new QHBoxLayout;
  hb->addStretch(1);
  for (QPushButton* b : {BtOK, BtLimpar, BtSair}) hb->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addStretch(1);
  v->addLayout(hb);
  v->addWidget(BarraStatus);
  resize(560, 220);

  PFTituloProrrog = new TPrintFast(this);
  PFTituloProrrog->setObjectName(QStringLiteral("PFTituloProrrog"));
  PFTituloProrrog->PrinterName = pfEpson9pinos;
  PFTituloProrrog->QtLines = 60;
  // Only a starting width: PImprime changes it to 118 before each print.
  PFTituloProrrog->PageWidth = 80;
  PFTituloProrrog->Windows.Font = QFont(QStringLiteral("Courier New"));
  PFTituloProrrog->Windows.Orientation = TPrintWin::poPortrait;

  connect(BtOK, &QPushButton::clicked, this, &TFRelTituloProrrog::BtOKClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRelTituloProrrog::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  const auto avanca = [this] { focusNextChild(); };
  pgLigaCodigoLista(this, CodEmpresa1, MostraEmpresa1, nullptr, avanca);
  pgLigaCodigoLista(this, CodEmpresa2, MostraEmpresa2, nullptr, avanca);
  // textEdited fires for typing but not for setText, so only the user emptying the code removes
  // the name, which would otherwise stay beside a blank code.
  connect(CodFornec, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) MostraFornec->clear();
  });
}

void TFRelTituloProrrog::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window, and must not position the window or report the routine again.
  if (evento->spontaneous()) return;
  // The result is kept, so positioning is tried again on the next show until it succeeds.
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
}

void TFRelTituloProrrog::BtLimparClick()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec, MostraFornec, DtProrrogaIni, DtProrrogaFim}) e->clear();
  MostraEmpresa1->setKeyValue(QVariant());
  MostraEmpresa2->setKeyValue(QVariant());
  TMessageUtil::PFoco(CodEmpresa1);
}

// Pads the code to two digits before the lookup, so "1" is written back and searched as "01". An
// unknown code is refused and cleared.
bool TFRelTituloProrrog::FEmpresaCadastrada(QLineEdit* campo)
{
  campo->setText(FZeroEsquerda(campo->text().trimmed(), 2));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CODEMPRESA From FILIAIS Where CODEMPRESA = :E"));
  q.ParamByName(QStringLiteral("E")).setAsString(campo->text());
  q.Open();
  return !q.IsEmpty() || rtRecusa(campo, kRtNaoEncontrado, QStringLiteral("Empresa não Cadastrada!"));
}

bool TFRelTituloProrrog::FValidaEmpresa1()
{
  // A blank code is valid and leaves this end of the range unset.
  if (CodEmpresa1->text().trimmed().isEmpty()) return true;
  if (!FEmpresaCadastrada(CodEmpresa1)) return false;
  // The codes are compared as text, which matches numeric order only because they are padded: "02"
  // sorts before "10", but "2" would sort after it.
  if (!CodEmpresa2->text().trimmed().isEmpty() && CodEmpresa2->text() < CodEmpresa1->text())
    return rtRecusa(CodEmpresa1, kRtIncompativeis, QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira!"));
  return true;
}

bool TFRelTituloProrrog::FValidaEmpresa2()
{
  if (CodEmpresa2->text().trimmed().isEmpty()) return true;
  if (!FEmpresaCadastrada(CodEmpresa2)) return false;
  // No test for a blank first branch is needed, as no text sorts below an empty one.
  if (CodEmpresa2->text() < CodEmpresa1->text())
    return rtRecusa(CodEmpresa2, kRtIncompativeis, QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira!"));
  return true;
}

bool TFRelTituloProrrog::FValidaFornecedor()
{
  if (focusWidget() == BtOK) return true;
  // A blank code opens the supplier search and is then accepted whatever comes of it, so the
  // supplier may stay blank.
  if (CodFornec->text().trimmed().isEmpty()) {
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    return true;
  }
  CodFornec->setText(FZeroEsquerda(CodFornec->text().trimmed(), 6));
  // The supplier query of the window's lookup module.
  const QString nome = pgNomeFornecedorModulo(m_dm2->Fornece(), CodFornec->text());
  // Has to follow the name lookup above, which runs the query tested here. Testing the query
  // instead of the name tells a missing supplier from one with an empty name.
  if (m_dm2->Fornece().IsEmpty()) {
    MostraFornec->clear();
    return rtRecusa(CodFornec, kRtNaoEncontrado, QStringLiteral("Fornecedor não Cadastrado!"));
  }
  MostraFornec->setText(nome);
  return true;
}

bool TFRelTituloProrrog::FValidaDataIni()
{
  // A blank start date is replaced by a very early one, so the period has no practical lower limit
  // and the report title still shows a real date.
  if (rtVazia(DtProrrogaIni)) {
    DtProrrogaIni->setText(QStringLiteral("01/01/1950"));
    return true;
  }
  return FValidaPeriodo(DtProrrogaIni, DtProrrogaFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                        QStringLiteral("Ini"));
}

bool TFRelTituloProrrog::FValidaDataFim()
{
  // Likewise, a blank end date becomes one far in the future.
  if (rtVazia(DtProrrogaFim)) {
    DtProrrogaFim->setText(QStringLiteral("01/01/2999"));
    return true;
  }
  return FValidaPeriodo(DtProrrogaIni, DtProrrogaFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                        QStringLiteral("Fim"));
}

// Returns false only when the print setup fails, which tells BtOKClick to keep the fields. Both
// dates must already be checked and filled in, since they are parsed here without another test.
bool TFRelTituloProrrog::PImprime()
{
  TPrintFast* m = PFTituloProrrog;
  m->PageHeader = true;
  THeaderData& h = m->HeaderData;
  h.FirstPage = 1;
  h.Title1 = QStringLiteral("RELATORIO DE TITULOS PRORROGADOS");
  h.Title2 = QStringLiteral("PERIODO: ") + DtProrrogaIni->text() + QStringLiteral(" A ") + DtProrrogaFim->text();
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = TConsultaTitulosProrrogados::FCabecalhoColunas();
  m->PageWidth = 118;
  // A preparation that failed already told why: nothing is printed.
  if (!FConfiguraImpressao(m, QStringLiteral("FRelTituloProrrog"))) return false;
  TFiltroTitulosProrrogados f;
  // Blank codes go into the filter as empty strings.
  f.CodEmpresa1 = CodEmpresa1->text().trimmed();
  f.CodEmpresa2 = CodEmpresa2->text().trimmed();
  f.CodFornec = CodFornec->text().trimmed();
  f.DtIni = QDate::fromString(DtProrrogaIni->text(), QStringLiteral("dd/MM/yyyy"));
  f.DtFim = QDate::fromString(DtProrrogaFim->text(), QStringLiteral("dd/MM/yyyy"));
  TConsultaTitulosProrrogados::PImprimeLinhas(m, TConsultaTitulosProrrogados::FLinhas(conexao(), f));
  m->NewPage();
  m->EndDoc();
  return true;
}

void TFRelTituloProrrog::BtOKClick()
{
  // Clicking OK with the mouse skips the Enter checks, so the dates are checked and blanks filled
  // here. A refused start date stops before the end date is looked at.
  if (!FValidaDataIni() || !FValidaDataFim()) return;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QStringLiteral("FRelTituloProrrog"));
  tela->ShowModal();
  // "C" or no choice at all means the user gave up: the window is shown again with its fields
  // untouched.
  if (OpcaoImpressao == QLatin1String("C") || OpcaoImpressao.isEmpty()) {
    OpcaoImpressao.clear();
    show();
    return;
  }
  // Read before the option is cleared on the next line. "V" asks for a preview, and clearing keeps
  // this choice from leaking into a later print.
  PFTituloProrrog->SetPreview(OpcaoImpressao == QLatin1String("V"));
  OpcaoImpressao.clear();
  // Declared outside the block because the block ends the life of espera before the fields are
  // cleared, while the result is still needed.
  bool impresso = false;
  {
    TCursorEspera espera;
    impresso = PImprime();
  }
  if (impresso) BtLimparClick();
}

bool TFRelTituloProrrog::FTeclaEnter()
{
  QWidget* f = focusWidget();
  // A focused button is clicked instead of being treated as a field to leave.
  if (f && pgClicaBotao(f)) return true;
  bool ok = true;
  if (f == CodEmpresa1) ok = FValidaEmpresa1();
  else if (f == CodEmpresa2) ok = FValidaEmpresa2();
  else if (f == CodFornec) ok = FValidaFornecedor();
  else if (f == DtProrrogaIni) ok = FValidaDataIni();
  else if (f == DtProrrogaFim) ok = FValidaDataFim();
  // A refused field keeps the focus. Widgets without a check, such as the branch lists, simply
  // pass it on.
  if (ok) focusNextChild();
  return true;
}

bool TFRelTituloProrrog::FTeclaEsc()
{
  close();
  return true;
}
