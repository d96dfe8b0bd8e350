/*
 * Lets the user pick a branch and a period, checks them and hands them to TFluCxDiaDados, which
 * gathers and prints the report through the window's own print engine. The exit checks (branch,
 * start date, end date) run when Enter leaves a field and again before printing, so the filter is
 * built from checked fields. A check that returns false stops the move or the print. Clearing the
 * filters happens on the button, on the first positioned show and when the MDI frame is
 * reactivated from another window.
 */
#include "payables/cashflow/UFluCxDia.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/cashflow/UFluCxDiaDados.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

namespace {
// Gives an invalid date for text that does not fit the pattern, so callers test isValid() or run
// checaData first.
QDate fcdiData(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }
// Only digits count: a date field holding nothing but separators is empty.
bool fcdiVazia(const QLineEdit* e) { return pgDigitos(e->text()).isEmpty(); }
} // namespace

TFluCxDia::TFluCxDia(QWidget* pai) : TFrmBasico(pai), PrintFast(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FluCxDia"));
  setWindowTitle(QStringLiteral("Fluxo de Caixa Diário por Conta Caixa"));
  // Closing destroys the window, so nothing may use it or its engine once control has returned to
  // the event loop after a close.
  setAttribute(Qt::WA_DeleteOnClose);
  CodEmpresa = new QLineEdit(this);
  CodEmpresa->setObjectName(QStringLiteral("CodEmpresa"));
  CodEmpresa->setMaxLength(2);
  pgMaiusculas(CodEmpresa);
  MostraEmpresa = new TComboLookup(this);
  MostraEmpresa->setObjectName(QStringLiteral("MostraEmpresa"));
  pgEncheLista(TConexoesPrograma::get()->CnOrvalis(), MostraEmpresa, QStringLiteral("SELECT * FROM FILIAIS ORDER BY CODEMPRESA"),
               "CODEMPRESA", "NOMEEMPRESA");
  pgLigaCodigoLista(this, CodEmpresa, MostraEmpresa, {}, [this] { focusNextChild(); });
  // An empty branch left with Enter drops the list down (an empty branch still prints them all).
  MostraEmpresa->setCodigo(CodEmpresa);
  Dataini = pgEditData(this, "Dataini");
  DataFim = pgEditData(this, "DataFim");
  BtImprimir = pgBotao(this, QStringLiteral("&Imprimir"), "BtImprimir");
  BtLimpar = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  g->addWidget(CodEmpresa, 0, 1);
  g->addWidget(MostraEmpresa, 0, 2, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Data"), this), 1, 0);
  g->addWidget(Dataini, 1, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("a"), this), 1, 3);
  g->addWidget(DataFim, 1, 4);
  auto* hb = new QHBoxLayout;
  hb->addStretch();
  for (QPushButton* b : {BtImprimir, BtLimpar, BtSair}) hb->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addStretch();
  v->addLayout(hb);
  setTabOrder(CodEmpresa, MostraEmpresa);
  setTabOrder(MostraEmpresa, Dataini);
  setTabOrder(Dataini, DataFim);
  setTabOrder(DataFim, BtImprimir);
  connect(BtImprimir, &QPushButton::clicked, this, &TFluCxDia::BtImprimirClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFluCxDia::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);

  // Fixed set-up of the engine, which lives as long as the window and is reused by each print; the
  // preview choice is set per run in BtImprimirClick.
  PrintFast->PrinterName = pfEpson9pinos;
  PrintFast->QtLines = 60;
  PrintFast->PageWidth = 80;
  PrintFast->Windows.PrintForWindows = false;
  PrintFast->Windows.Font = QFont(QStringLiteral("Courier New"));
}

// Defaulted here because the header only forward-declares TPrintFast, and the unique_ptr needs the
// complete type to delete it.
TFluCxDia::~TFluCxDia() = default;

void TFluCxDia::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Skips shows that come from the window system, such as restoring a minimised window, so the
  // typed filters survive them. If positioning returns false it is tried again on the next show.
  if (!m_posicionada && !evento->spontaneous()) {
    m_posicionada = PPosicionaJanelaCadastro(this);
    BtLimparClick();
  }
  // Connecting again on a later show would clear the filters twice per activation, so the flag is
  // set once the frame has been found.
  if (m_ligadaAoMdi) return;
  // As an MDI child, every activation of its frame coming from another window
  // of the area starts from empty filters; coming back from a dialog or a
  // message of its own (no window of the area active meanwhile) keeps them.
  if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()); moldura && moldura->mdiArea()) {
    QPointer<QMdiSubWindow> minha = moldura;
    auto anterior = std::make_shared<QPointer<QMdiSubWindow>>(moldura);
    connect(moldura->mdiArea(), &QMdiArea::subWindowActivated, this, [this, minha, anterior](QMdiSubWindow* ativa) {
      // The last active frame is kept apart from the signal's argument, which is null when no
      // window of the area is active. Another window then this one: cleared. This one, null, this
      // one again: the last frame is still this one, so nothing is cleared.
      const bool deOutra = *anterior && *anterior != minha;
      if (ativa) *anterior = ativa;
      if (minha && ativa == minha && deOutra) BtLimparClick();
    });
    m_ligadaAoMdi = true;
  }
}

bool TFluCxDia::FCodEmpresaExit()
{
  const QString t = CodEmpresa->text().trimmed();
  if (t.isEmpty()) {  // every branch
    MostraEmpresa->setKeyValue(QVariant());
    return true;
  }
  // Codes are two characters, padded on the left: "1" is looked up, and written back, as "01".
  const QString cod = t.right(2).rightJustified(2, QLatin1Char('0'));
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(cod);
  q.Open();
  if (q.Eof()) return pgRecusa(CodEmpresa, QStringLiteral("Empresa não Cadastrada !"), true);
  CodEmpresa->setText(cod);
  MostraEmpresa->setKeyValue(cod);
  return true;
}

// An empty field takes padrao and passes; otherwise the text is completed first and must then
// parse as a date. On failure the focus returns to the field and the caller must stop.
bool TFluCxDia::checaData(QLineEdit* campo, const QString& padrao)
{
  if (fcdiVazia(campo)) {
    campo->setText(padrao);
    return true;
  }
  campo->setText(pgCompletaData(campo->text()));
  if (!fcdiData(campo).isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data Inválida !"));
    TMessageUtil::PFoco(campo);
    return false;
  }
  return true;
}

bool TFluCxDia::FDataIniExit()
{
  if (!fcdiVazia(Dataini) && !checaData(Dataini, {})) return false;
  // The end date may still be half typed here, so it is compared only when it parses; its own exit
  // check reports it otherwise.
  if (!fcdiVazia(Dataini) && !fcdiVazia(DataFim) && fcdiData(DataFim).isValid() && fcdiData(DataFim) < fcdiData(Dataini))
    return pgRecusa(Dataini, QStringLiteral("A Data Inicial não pode ser maior que a final !"), true);
  // The default is filled in last, after the comparison, so an empty start becomes 01/01/1901 and,
  // in the end date's check, an empty end becomes 01/01/2999.
  return checaData(Dataini, QStringLiteral("01/01/1901"));
}

bool TFluCxDia::FDataFimExit()
{
  if (!fcdiVazia(DataFim) && !checaData(DataFim, {})) return false;
  if (!fcdiVazia(Dataini) && !fcdiVazia(DataFim) && fcdiData(Dataini).isValid() && fcdiData(Dataini) > fcdiData(DataFim))
    return pgRecusa(DataFim, QStringLiteral("Data Final deverá ser maior que a Data Inicial !"), true);
  return checaData(DataFim, QStringLiteral("01/01/2999"));
}

void TFluCxDia::BtImprimirClick()
{
  // Fields can be left with the mouse, which skips the Enter checks, so all three run again; the
  // first refusal ends the print.
  if (!FCodEmpresaExit() || !FDataIniExit() || !FDataFimExit()) return;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // OpcaoImpressao is read after the modal dialog returns: "C" gives up, "V" turns the preview on,
  // other values print without it.
  if (OpcaoImpressao == u"C") return;
  PrintFast->SetPreview(OpcaoImpressao == u"V");
  TCursorEspera espera;
  TFiltroFluCxDia f;
  f.CodEmpresa = CodEmpresa->text().trimmed();
  // With no branch code the name is left empty as well, whatever the list shows.
  f.NomeEmpresa = f.CodEmpresa.isEmpty() ? QString() : MostraEmpresa->currentText();
  f.DataIni = fcdiData(Dataini);
  f.DataFim = fcdiData(DataFim);
  try {
    TFluCxDiaDados(TConexoesPrograma::get()->CnOrvalis()).PImprime(PrintFast.get(), f);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFluCxDia::BtLimparClick()
{
  CodEmpresa->clear();
  MostraEmpresa->setKeyValue(QVariant());
  Dataini->clear();
  DataFim->clear();
  TMessageUtil::PFoco(CodEmpresa);
}

bool TFluCxDia::FTeclaEnter()
{
  // The focused widget is taken before anything can move it. Returning true without calling the
  // base keeps the cursor in a refused field.
  QWidget* deixado = focusWidget();
  if (pgClicaBotao(deixado)) return true;
  if (deixado == CodEmpresa && !FCodEmpresaExit()) return true;
  if (deixado == Dataini && !FDataIniExit()) return true;
  if (deixado == DataFim && !FDataFimExit()) return true;
  return TFrmBasico::FTeclaEnter();
}

bool TFluCxDia::FTeclaAcima()
{
  // Elsewhere, or with the list open, Up keeps its usual meaning.
  if (focusWidget() != MostraEmpresa || MostraEmpresa->ListVisible()) return TFrmBasico::FTeclaAcima();
  // The closed branch list keeps Up: it steps to the entry before, writes its
  // code and keeps the focus.
  const int i = MostraEmpresa->currentIndex();
  // On the first entry, or with none selected, Up changes nothing but is still consumed.
  if (i > 0) {
    MostraEmpresa->setCurrentIndex(i - 1);
    CodEmpresa->setText(MostraEmpresa->KeyValue().toString());
  }
  return true;
}

bool TFluCxDia::FTeclaEsc()
{
  close();
  return true;
}
