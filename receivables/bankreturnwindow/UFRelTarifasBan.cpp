/*
 * Collects the filters of the tariff report, checks them and prints the result. Enter checks the
 * focused field and moves on; printing runs the same checks from the start date to the bank, and
 * filtro() then reads the texts those checks have completed. The report object fetches the lines
 * before the user is asked how to print, so an empty result never opens the print dialog.
 * m_imprimindo blocks closing during a run, and m_interrompido carries an Esc from the key handler
 * to the print loop.
 */
#include "receivables/bankreturnwindow/UFRelTarifasBan.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesForm.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kTbFormatoData = QStringLiteral("dd/MM/yyyy");

// A text made only of slashes, underscores and blanks counts as empty: "__/__/____" is empty,
// "1_/__/____" is not. A half-typed date therefore reaches the date check instead of passing for a
// missing one.
bool tbDataVazia(const QLineEdit* e)
{
  for (QChar c : e->text())
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

// Typing keeps only digits; `aoDigitar` runs after each edit.
void tbSoDigitos(QLineEdit* campo, const std::function<void()>& aoDigitar = {})
{
  // textEdited fires for the user's edits only, so the setText below does not call this handler
  // again, and codes written by the program do not run aoDigitar.
  QObject::connect(campo, &QLineEdit::textEdited, campo, [campo, aoDigitar](const QString& t) {
    QString d;
    for (QChar c : t)
      if (c.isDigit()) d += c;
    if (d != t) {
      // The cursor goes back by the number of characters dropped: "12a" with the cursor at 3
      // becomes "12" with the cursor at 2. It is worked out before setText, which moves the cursor
      // to the end.
      const int pos = campo->cursorPosition() - int(t.size() - d.size());
      campo->setText(d);
      campo->setCursorPosition(std::max(0, pos));
    }
    if (aoDigitar) aoDigitar();
  });
}

} // namespace

TFRelTarifasBan::TFRelTarifasBan(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Relatório de Relação de Tarifas Bancárias"));
  montaTela();
  // Runs after montaTela because the list it fills is created there.
  pgEncheLista(conexao(), MostraBanco,
               QStringLiteral(" Select CodBanco, NomeBanco  From   Bancos               Order By CodBanco          "),
               "CODBANCO", "NOMEBANCO");
}

TFRelTarifasBan::~TFRelTarifasBan() = default;

void TFRelTarifasBan::montaTela()
{
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  CodCliente = lqEdit(this, "CodCliente", 8, true);
  MostraCliente = lqEdit(this, "MostraCliente", 0, false);
  MostraCliente->setReadOnly(true);
  MostraCliente->setFocusPolicy(Qt::NoFocus);
  CodBanco = lqEdit(this, "CodBanco", 4, true);
  MostraBanco = lqLista(this, "MostraBanco");
  MostraBanco->setCodigo(CodBanco);
  // Esc on the dropped-down list clears the choice and goes back to the code.
  MostraBanco->setEscLimpaCodigo(CodBanco);
  CodDocto = lqEdit(this, "CodDocto", 15, false);
  TipoRetorno = lqEdit(this, "TipoRetorno", 2, false);

  auto* g = new QGridLayout;
  const auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
  g->addWidget(rotulo(QStringLiteral("Período")), 0, 0);
  auto* periodo = new QHBoxLayout;
  periodo->addWidget(DataIni);
  periodo->addWidget(rotulo(QStringLiteral("a")));
  periodo->addWidget(DataFim);
  periodo->addStretch(1);
  g->addLayout(periodo, 0, 1, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Cliente:")), 1, 0);
  g->addWidget(CodCliente, 1, 1);
  g->addWidget(MostraCliente, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Banco:")), 2, 0);
  g->addWidget(CodBanco, 2, 1);
  g->addWidget(MostraBanco, 2, 2);
  g->addWidget(rotulo(QStringLiteral("Documento:")), 3, 0);
  g->addWidget(CodDocto, 3, 1, 1, 2);
  g->addWidget(rotulo(QStringLiteral("Tipo de Retorno")), 4, 0);
  g->addWidget(TipoRetorno, 4, 1);
  g->setColumnStretch(2, 1);

  BtImp = pgBotao(this, QStringLiteral("&Imprimir"), "BtImp");
  BtLimpar = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  barra = new QProgressBar(this);
  barra->setObjectName(QStringLiteral("barra"));
  barra->setValue(0);
  auto* hb = new QHBoxLayout;
  hb->addWidget(barra, 1);
  for (QPushButton* b : {BtImp, BtLimpar, BtSair}) hb->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addStretch(1);
  v->addLayout(hb);
  setTamanhoInicial(QSize(560, 230));

  PFTarifas = new TPrintFast(this);
  PFTarifas->setObjectName(QStringLiteral("PFTarifas"));
  PFTarifas->PrinterName = pfEpson9pinos;
  PFTarifas->QtLines = 66;
  PFTarifas->PageWidth = 120;
  PFTarifas->Windows.Font = QFont(QStringLiteral("Courier New"));
  PFTarifas->Windows.Orientation = TPrintWin::poPortrait;

  connect(BtImp, &QPushButton::clicked, this, &TFRelTarifasBan::BtImpClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRelTarifasBan::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  // The name belongs to the code last checked, so typing another code clears it until
  // FValidaCliente finds the new one.
  tbSoDigitos(CodCliente, [this] { MostraCliente->clear(); });
  tbSoDigitos(CodBanco);
  tbSoDigitos(TipoRetorno);
  // textChanged also fires for setText, so the list follows typed, completed and cleared codes
  // alike. The code is padded for the lookup only: typing "1" looks for "0001" while the field
  // still shows "1".
  connect(CodBanco, &QLineEdit::textChanged, MostraBanco, [this](const QString& t) {
    MostraBanco->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(FZeroEsquerda(t.trimmed(), 4)));
  });
  // activated comes only from a choice of the user, so writing the code here, which sets the key
  // again through the handler above, does not loop.
  connect(MostraBanco, qOverload<int>(&QComboBox::activated), this, [this] {
    if (!MostraBanco->KeyValue().isNull()) CodBanco->setText(MostraBanco->KeyValue().toString());
  });
}

void TFRelTarifasBan::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Show events sent by the window system, such as a restore after minimizing, must not move the
  // focus or report the routine again.
  if (evento->spontaneous()) return;
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  TMessageUtil::PFoco(DataIni);
}

// BtImpClick handles events while it prints, so a close could arrive in the middle of the run,
// with the method still using this window.
bool TFRelTarifasBan::FPodeFechar() { return !m_imprimindo; }

// Reads the fields as they stand, without padding or checking. An empty date, or one that does not
// parse, becomes a null QDate, so BtImpClick calls this only after the checks have passed.
TFiltroTarifasBanco TFRelTarifasBan::filtro() const
{
  TFiltroTarifasBanco f;
  f.DataIni = tbDataVazia(DataIni) ? QDate() : QDate::fromString(DataIni->text(), kTbFormatoData);
  f.DataFim = tbDataVazia(DataFim) ? QDate() : QDate::fromString(DataFim->text(), kTbFormatoData);
  f.CodCliente = CodCliente->text().trimmed();
  f.CodBanco = CodBanco->text().trimmed();
  f.CodDocto = CodDocto->text().trimmed();
  f.TipoRetorno = TipoRetorno->text().trimmed();
  return f;
}

bool TFRelTarifasBan::FValidaDataIni()
{
  // An empty start is replaced by a real date in the field itself, so the report gets a closed
  // period and the user sees which one.
  if (tbDataVazia(DataIni)) {
    DataIni->setText(QStringLiteral("01/01/1950"));
    return true;
  }
  // The period is checked once both dates are given.
  return FValidaDataEdit(DataIni, QStringLiteral("Data Inicial"), false) &&
         (tbDataVazia(DataFim) ||
          FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                        QStringLiteral("Ini")));
}

bool TFRelTarifasBan::FValidaDataFim()
{
  // When printing, the start date has been filled by now, so a typed end date is compared with it
  // even if the user left the start empty.
  if (tbDataVazia(DataFim)) {
    DataFim->setText(QStringLiteral("01/01/2999"));
    return true;
  }
  return FValidaDataEdit(DataFim, QStringLiteral("Data Final"), false) &&
         (tbDataVazia(DataIni) ||
          FValidaPeriodo(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                        QStringLiteral("Fim")));
}

bool TFRelTarifasBan::FValidaCliente()
{
  if (CodCliente->text().trimmed().isEmpty()) {
    MostraCliente->clear();
    // Leaving an empty code with Enter opens the customer search; printing
    // takes it as "every customer".
    if (FUltimaTeclaEnter() && !m_imprimindo && TFPesqCliente::FPesquisa()) {
      // The search leaves its choice in these two globals, which are copied at once. The code
      // needs no query of its own, since it comes from the customer search.
      CodCliente->setText(VCodClientePesq);
      MostraCliente->setText(VNomeClientePesq.trimmed());
    }
    return true;
  }
  // The query compares the code as text, so "123" must become "00000123" first.
  CodCliente->setText(FZeroEsquerda(CodCliente->text().trimmed(), 8));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select CodCliente, Nome From Cliente Where CodCliente = :CodCliente"));
  q.ParamByName(QStringLiteral("CodCliente")).setAsString(CodCliente->text());
  q.Open();
  if (q.IsEmpty()) {
    // The old name goes before the refusal, so that no name stays beside an unknown code.
    MostraCliente->clear();
    return pgRecusa(CodCliente, QStringLiteral("Cliente não cadastrado!"), true);
  }
  MostraCliente->setText(lqCampo(q, "NOME").trimmed());
  return true;
}

// Makes no query: the textChanged handler has already looked the padded code up in the list, and a
// null key there means the bank is not registered. An empty code is accepted and leaves the bank
// out of the filter.
bool TFRelTarifasBan::FValidaBanco()
{
  if (CodBanco->text().trimmed().isEmpty()) return true;
  CodBanco->setText(FZeroEsquerda(CodBanco->text().trimmed(), 4));
  if (MostraBanco->KeyValue().isNull()) {
    MostraBanco->setKeyValue(QVariant());
    return pgRecusa(CodBanco, QStringLiteral("Banco não cadastrado."), true);
  }
  return true;
}

// The state of BtImp is also read by FTeclaEsc as a sign that a run is going on, so the button has
// to be switched together with the fields.
void TFRelTarifasBan::PHabilita(bool habilita)
{
  for (QWidget* w : std::initializer_list<QWidget*>{DataIni, DataFim, CodCliente, CodBanco, MostraBanco, CodDocto,
                                                    TipoRetorno, BtImp, BtLimpar, BtSair})
    w->setEnabled(habilita);
}

bool TFRelTarifasBan::FFiltrosVazios() const
{
  return CodBanco->text().trimmed().isEmpty() && MostraCliente->text().trimmed().isEmpty() &&
         CodDocto->text().trimmed().isEmpty() && TipoRetorno->text().trimmed().isEmpty() && tbDataVazia(DataIni) &&
         tbDataVazia(DataFim);
}

void TFRelTarifasBan::BtLimparClick()
{
  for (QLineEdit* e : {DataIni, DataFim, CodCliente, MostraCliente, CodBanco, CodDocto, TipoRetorno}) e->clear();
  MostraBanco->setKeyValue(QVariant());
  TMessageUtil::PFoco(DataIni);
}

void TFRelTarifasBan::BtImpClick()
{
  // The checks rewrite fields (default dates, padded codes), so filtro() has to come after them.
  // The first refusal ends the run before anything is disabled.
  if (!FValidaDataIni() || !FValidaDataFim() || !FValidaCliente() || !FValidaBanco()) return;
  const TFiltroTarifasBanco f = filtro();
  // Disabled before the run starts, since events are handled while printing and a second click
  // could otherwise start a run inside this one.
  PHabilita(false);
  m_imprimindo = true;
  m_interrompido = false;
  TRelatorioTarifasBanco rel(conexao(), *PFTarifas);
  QList<TLinhaTarifaBanco> linhas;
  {
    TCursorEspera espera;
    barra->setRange(0, 100);
    barra->setValue(1);
    linhas = rel.FLinhas(f);
    // The maximum is kept at 1 or more because a QProgressBar with the range 0 to 0 shows a busy
    // animation.
    barra->setRange(0, std::max<int>(1, int(linhas.size())));
    barra->setValue(0);
  }
  if (linhas.isEmpty()) {
    TMessageUtil::FAlerta(TRelatorioTarifasBanco::FMsgNadaEncontrado());
  } else {
    TTelaImp* tela = TTelaImp::instancia();
    tela->setChave(QString::fromLatin1(kChaveAcesso));
    tela->ShowModal();
    // The dialog answers through a global, which is cleared once read so that the choice does not
    // carry over to a later print. "C" or an empty answer prints nothing; "V" turns the preview
    // on.
    const QString opcao = OpcaoImpressao;
    OpcaoImpressao.clear();
    if (opcao != QLatin1String("C") && !opcao.isEmpty()) {
      PFTarifas->SetPreview(opcao == QLatin1String("V"));
      PFTarifas->PageHeader = true;
      // The engine lives as long as the window and is used again for each print, so the header of
      // the previous run is dropped first.
      PFTarifas->HeaderData = THeaderData();
      PFTarifas->HeaderData.FirstPage = 1;
      rel.PConfiguraCabecalho(f, NomeFilialAtual, TituloSistema);
      // Without processEvents an Esc would wait until the end of the print; here it reaches
      // FTeclaEsc, which sets the flag returned on the next line.
      rel.Interromper = [this] {
        QApplication::processEvents();
        return m_interrompido;
      };
      rel.Progresso = [this](int n) { barra->setValue(n); };
      // A preparation that failed already told why: nothing is printed.
      if (FConfiguraImpressao(PFTarifas, QString::fromLatin1(kChaveAcesso))) rel.PImprimeLinhas(linhas);
    }
  }
  // Reached after a print, a cancelled choice and an empty result alike, so the window returns to
  // the same idle state.
  barra->setRange(0, 100);
  barra->setValue(0);
  m_imprimindo = false;
  m_interrompido = false;
  PHabilita(true);
  BtLimparClick();
}

// Enter on a button clicks it. On a checked field, the focus moves on only if the check passes; on
// other fields it just moves on. The key is reported as handled in each case.
bool TFRelTarifasBan::FTeclaEnter()
{
  QWidget* w = focusWidget();
  if (w && pgClicaBotao(w)) return true;
  bool ok = true;
  if (w == DataIni) ok = FValidaDataIni();
  else if (w == DataFim) ok = FValidaDataFim();
  else if (w == CodCliente) ok = FValidaCliente();
  else if (w == CodBanco) ok = FValidaBanco();
  if (ok) focusNextChild();
  return true;
}

bool TFRelTarifasBan::FTeclaEsc()
{
  // Set on each Esc, even when idle; BtImpClick resets it before a run, so an earlier Esc does not
  // stop the next print.
  m_interrompido = true;
  // During a run Esc only asks to stop: clearing the filters or closing must wait until BtImpClick
  // has finished.
  if (m_imprimindo || !BtImp->isEnabled()) return true;
  if (FListaAberta(MostraBanco)) {
    MostraBanco->hidePopup();
    MostraBanco->setKeyValue(QVariant());
    TMessageUtil::PFoco(CodBanco);
    return true;
  }
  // Esc works in two steps: the first clears the filters, and the next, finding them empty, closes
  // the window.
  if (FFiltrosVazios()) {
    close();
    return true;
  }
  BtLimparClick();
  return true;
}
