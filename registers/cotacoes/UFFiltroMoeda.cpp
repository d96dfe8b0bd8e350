/*
 * Collects a currency and a period, checks them, and prints the matching quotations as a
 * dot-matrix list. The code field and the currency combo mirror each other, and leaving a field
 * with Enter runs the same check that printing runs again. ImprimirClick asks for the destination
 * and hands over to PImprime, which validates the filter, reads the rows through TVlMoedaDao and
 * feeds them to the print engine set up in the constructor. Closing the window destroys it, engine
 * included, so nothing may use either after close().
 */
#include "registers/cotacoes/UFFiltroMoeda.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/cotacoes/UCotacaoBO.h"
#include "registers/cotacoes/UVlMoedaDao.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/moedas/UIdenMoeDao.h"
#include "registers/moedas/UMoedaBO.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "ui_UFFiltroMoeda.h"
#include <QShowEvent>

namespace {
const QString kFormatoDataFiltro = QStringLiteral("dd/MM/yyyy");
// The destination dialog and FConfiguraImpressao both receive this key, so the two must keep using
// the same one.
const QString kChaveImpressao = QStringLiteral("FFiltroMoeda");
} // namespace

TFFiltroMoeda::TFFiltroMoeda(QWidget* pai) : TFrmBasico(pai), ui(std::make_unique<Ui::TFFiltroMoeda>())
{
  ui->setupUi(this);
  // close() therefore schedules the deletion of the window, which has to live on the heap.
  setAttribute(Qt::WA_DeleteOnClose);

  TIdenMoeDao dao(TConexoesPrograma::get()->DbOrvalis());
  if (auto moedas = dao.listarTodas())
    for (int i = 0; i < moedas->Count(); ++i)
      ui->MostraMoeda->adicionaItem(moedas->Items(i)->DESCRICAO, moedas->Items(i)->CODMOEDA);
  ui->MostraMoeda->setKeyValue(QVariant());
  // activated comes from a choice by the user and textEdited from typing, and neither is raised by
  // setText. That keeps the two connections from triggering each other in a loop.
  connect(ui->MostraMoeda, qOverload<int>(&QComboBox::activated), this,
          [this] { ui->CodMoedas->setText(ui->MostraMoeda->KeyValue().toString()); });
  connect(ui->CodMoedas, &QLineEdit::textEdited, this, [this](const QString& t) {
    // Only the lookup key is padded here; the field keeps what was typed until its exit check, so
    // the user can go on typing. An empty field clears the choice.
    ui->MostraMoeda->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(FZeroEsquerda(t, TMoedaBO::kLarguraCodigo)));
  });
  connect(ui->Imprimir, &QPushButton::clicked, this, &TFFiltroMoeda::ImprimirClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFFiltroMoeda::BtCancelarClick);

  // The list engine: a dot-matrix page of 60 lines, portrait.
  m_motor = new TPrintFast(this);
  m_motor->setObjectName(QStringLiteral("PFCadVlMoe"));
  m_motor->PrinterName = pfEpson9pinos;
  m_motor->QtLines = 60;
  m_motor->PageWidth = 82;
  m_motor->HeaderData.FirstPage = 1;
  m_motor->Windows.Font = QFont(QStringLiteral("Courier New"));
  m_motor->Windows.LineSpace = 20;
  m_motor->Windows.PrintForWindows = false;
  m_motor->Windows.Orientation = TPrintWin::poPortrait;
}

TFFiltroMoeda::~TFFiltroMoeda() = default;

void TFFiltroMoeda::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // The flag stays false when the placing fails, so a later show tries again. Spontaneous events
  // come from the window system, such as a restore, and must not move the window.
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

bool TFFiltroMoeda::FTeclaEnter()
{
  // The field being left has to be noted before the base class moves the focus; afterwards
  // focusWidget() would name the next field and the wrong check would run.
  QWidget* deixado = focusWidget();
  if (deixado == ui->Imprimir || deixado == ui->BtCancelar) {
    static_cast<QPushButton*>(deixado)->click();
    return true;
  }
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (deixado == ui->CodMoedas) CodMoedasExit2();
  else if (deixado == ui->DataIni) DataIniExit2();
  else if (deixado == ui->DataFim) DataFimExit2();
  return true;
}

bool TFFiltroMoeda::CodMoedasExit2()
{
  QString codigo = ui->CodMoedas->text();
  const QString erro = TCotacaoBO(TConexoesPrograma::get()->CnOrvalis()).FValidaMoedaFiltro(codigo);
  // The code goes back into the field after the check, so the field and the combo end up with the
  // same text.
  ui->CodMoedas->setText(codigo);
  if (!erro.isEmpty()) {
    TMessageUtil::FAlerta(erro);
    ui->MostraMoeda->setKeyValue(QVariant());
    ui->CodMoedas->clear();
    TMessageUtil::PFoco(ui->MostraMoeda);
  } else {
    ui->MostraMoeda->setKeyValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
  }
  return true;
}

bool TFFiltroMoeda::DataIniExit2()
{
  ui->DataIni->setText(TCotacaoBO::FDataInicialFiltro(ui->DataIni->text()));
  return true;
}

// Compares the end with the start already in its field. On an error limpaInicio tells which of the
// two dates is at fault; that one is cleared and takes the focus, and false stops PImprime.
bool TFFiltroMoeda::DataFimExit2()
{
  QString fim = ui->DataFim->text();
  bool limpaInicio = false;
  const QString erro = TCotacaoBO::FValidaDataFinalFiltro(ui->DataIni->text(), fim, &limpaInicio);
  if (erro.isEmpty()) {
    ui->DataFim->setText(fim);
    return true;
  }
  TMessageUtil::FAlerta(erro);
  QLineEdit* campo = limpaInicio ? ui->DataIni : ui->DataFim;
  campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

void TFFiltroMoeda::ImprimirClick()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(kChaveImpressao);
  tela->ShowModal();
  // The dialog leaves its answer in the global OpcaoImpressao: "C" gives up and brings the filter
  // back to the front, "V" turns the preview on, and other values print directly.
  if (OpcaoImpressao == u"C") {
    show();
    raise();
    return;
  }
  m_motor->SetPreview(OpcaoImpressao == u"V");
  m_motor->PageHeader = true;
  PImprime();
}

void TFFiltroMoeda::PImprime()
{
  // The period: the dates as checked, the widest one when empty.
  if (!DataIniExit2() || !DataFimExit2()) return;
  const QString textoIni = ui->DataIni->text(), textoFim = ui->DataFim->text();
  const QDate inicio = QDate::fromString(textoIni, kFormatoDataFiltro), fim = QDate::fromString(textoFim, kFormatoDataFiltro);
  if (!inicio.isValid()) {
    TMessageUtil::FAlerta(msgcotacao::kFiltroDataInvalida);
    ui->DataIni->clear();
    TMessageUtil::PFoco(ui->DataIni);
    return;
  }
  // Runs after the dates because it may rewrite or clear the code that the query below reads. An
  // empty code lists every currency.
  CodMoedasExit2();
  const QList<TLinhaListaCotacao> linhas =
    TVlMoedaDao(TConexoesPrograma::get()->DbOrvalis()).listarPeriodo(ui->CodMoedas->text().trimmed(), inicio, fim);
  if (linhas.isEmpty()) {
    // The filter stays open for other choices.
    TMessageUtil::FAlerta(msgcotacao::kFiltroSemCotacoes);
    return;
  }

  THeaderData& h = m_motor->HeaderData;
  h.Title1 = QStringLiteral("Relatório Valor de Moedas");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.Right4 = textoIni + QStringLiteral(" a ") + textoFim;
  // The detail lines below are written at columns 2, 14, 36 and 62; a change to these headings has
  // to be matched there.
  h.ColHeader1 = QStringLiteral("Codigo,000;Moeda,014;Data da Cotacao,034;Valor da Cotacao,062");
  m_motor->PageWidth = 82;
  // The printer is configured only once there are rows to print. A refusal leaves the window open
  // with its filter intact.
  if (!FConfiguraImpressao(m_motor, kChaveImpressao)) return;

  for (const TLinhaListaCotacao& l : linhas) {
    m_motor->PrintText({}, l.codMoeda, 2, false);
    m_motor->PrintText({}, l.descricao, 14, false);
    m_motor->PrintText({}, l.data.toString(kFormatoDataFiltro), 36, false);
    // The final true ends the printed line; the three calls before it pass false and so share that
    // line.
    m_motor->PrintText({}, FFormataValor(QStringLiteral("###,##0.00"), l.valor), 62, true);
  }
  m_motor->NewPage();
  m_motor->EndDoc();
  close();
}

void TFFiltroMoeda::BtCancelarClick() { close(); }
