/*
 * Runs the window that asks for one supplier, a period, a branch range, a currency and a movement
 * type, and prints that supplier's movements. The fields and their checks come from the base
 * window; this class adds the buttons, the Enter handling and the printing run. BtImpClick checks
 * the fields, copies them into a filter, locks them, asks for the destination, then reads and
 * prints the rows. Each run that gets past the checks ends in PHabDados, which unlocks and empties
 * the fields.
 */
#include "payables/queries/URelMovFor.h"
#include "core/base/UExcecao.h"
#include "core/controles/UCursorEspera.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/queries/UMovFornec.h"
#include "payables/queries/UMovFornecDados.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFRelMovFor::TFRelMovFor(QWidget* pai) : TMovFiltroJanela(pai), PFMvFor(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRelMovFor"));
  setWindowTitle(QStringLiteral("Relatório de Movimentação Por Fornecedor"));
  m_esvaziaAsDuasFiliais = true;
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  raiz->addLayout(g);
  // PMontaFiltros returns the grid row where the movement type fields are to go.
  const int linha = PMontaFiltros(g);
  PMontaTipoMovimento(g, linha);
  m_escVoltaAoCodigo = true;
  auto* botoes = new QHBoxLayout;
  BtImp = new QPushButton(QStringLiteral("&Imprimir"), this);
  BtImp->setObjectName(QStringLiteral("BtImp"));
  BtLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
  BtLimpar->setObjectName(QStringLiteral("BtLimpar"));
  BtSair = new QPushButton(QStringLiteral("&Sair"), this);
  BtSair->setObjectName(QStringLiteral("BtSair"));
  // In a dialog an auto-default button can be pressed by Enter, a key this window uses to check
  // the current field.
  for (QPushButton* b : {BtImp, BtLimpar, BtSair}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  connect(BtImp, &QPushButton::clicked, this, &TFRelMovFor::BtImpClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRelMovFor::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here because the unique_ptr needs the complete TPrintFast, which the header only
// declares.
TFRelMovFor::~TFRelMovFor() = default;

// Only the check of the focused field runs; a widget without one keeps ok true. The outcome goes
// to FEnterCodigoComLista, which decides what Enter does next.
bool TFRelMovFor::FTeclaEnter()
{
  QWidget* f = focusWidget();
  bool ok = true;
  if (f == CodEmpresa1) ok = FValidaFilial(true);
  else if (f == CodEmpresa2) ok = FValidaFilial(false);
  else if (f == CodFornec) ok = FValidaFornecedor(true);
  else if (f == DataIni) ok = FValidaData(true);
  else if (f == DataFim) ok = FValidaData(false);
  else if (f == CodMoeda) ok = FValidaMoeda();
  else if (f == MMovAListar) ok = MMovAListarExit2();
  return FEnterCodigoComLista(f, ok);
}

void TFRelMovFor::BtImpClick()
{
  // The checks run again here, since the button can be clicked without Enter having passed through
  // the fields. The first one that fails ends the click with the fields left as typed.
  if (!FValidaFilial(true) || !FValidaFilial(false)) return;
  if (CodFornec->text().trimmed().isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Fornecedor nao pode ficar em branco"), CodFornec);
    return;
  }
  if (!FValidaFornecedor() || !FValidaData(true) || !FValidaData(false) || !FValidaMoeda() || !MMovAListarExit2())
    return;
  // Empty branches: the first and the last registered.
  if (CodEmpresa1->text().trimmed().isEmpty() || CodEmpresa2->text().trimmed().isEmpty()) {
    const QPair<QString, QString> l = FLimitesFiliais();
    if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(l.first);
    if (CodEmpresa2->text().trimmed().isEmpty()) CodEmpresa2->setText(l.second);
  }
  // The filter and the supplier name are copied now because PHabDados empties the fields at the
  // end.
  TFiltroMovFornec f;
  f.CodEmpresaIni = CodEmpresa1->text();
  f.CodEmpresaFim = CodEmpresa2->text();
  f.CodFornec = CodFornec->text();
  f.CodMoeda = CodMoeda->text();
  f.TipoMov = MMovAListar->text();
  f.DataIni = FData(DataIni);
  f.DataFim = FData(DataFim);
  const QString nome = MostraFornec->text();
  PHabFiltros(false);
  for (QWidget* w : std::initializer_list<QWidget*>{MMovAListar, MostraMovAListar}) w->setEnabled(false);
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // C means the destination was cancelled: nothing is read or printed, but the fields are still
  // reset below. V turns the preview on.
  if (OpcaoImpressao != u"C") {
    PFMvFor->SetPreview(OpcaoImpressao == u"V");
    // A database or printing error raised as EErro is shown here and the method goes on to
    // PHabDados, so the fields do not stay locked. The wait cursor object belongs to the try block
    // and is gone before the message opens.
    try {
      TCursorEspera espera;
      const auto linhas = TMovFornecDados::FLinhas(conexao(), f);
      TImpressaoMovFornec imp(PFMvFor.get(), conexao());
      imp.PImprime(f, nome, linhas);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  PHabDados();
}

void TFRelMovFor::PHabDados()
{
  PHabFiltros(true);
  // These two are switched separately from PHabFiltros, mirroring the lines in BtImpClick that
  // disable them.
  for (QWidget* w : std::initializer_list<QWidget*>{MMovAListar, MostraMovAListar}) w->setEnabled(true);
  PLimpaFiltros();
  MMovAListar->clear();
  MostraMovAListar->setCurrentIndex(-1);
}

void TFRelMovFor::BtLimparClick() { PHabDados(); }
