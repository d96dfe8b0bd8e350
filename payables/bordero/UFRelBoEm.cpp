/*
 * Runs the dialog that prints the issued borderôs of a branch and date range. Enter checks the
 * focused field, and BtImpClick repeats all four checks, so printing does not depend on the user
 * having walked through the fields. BtImpClick then fills in blank branches, shows the print
 * options, has the rows read and hands the resulting lines to the print engine. While rows are
 * read, m_ocupado marks the run and m_parar carries a stop request from Esc, PPedeParada or
 * aoLerLinha to the reader, which asks for it through a callback.
 */
#include "payables/bordero/UFRelBoEm.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/bordero/UBordero.h"
#include "payables/bordero/UImpressaoTextoBordero.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFRelBoEm* FRelBoEm = nullptr;

namespace {
const QString kBjrData = QStringLiteral("dd/MM/yyyy");
// Text made only of slashes and underscores, such as "__/__/____", counts as blank, so an unfilled
// date mask is treated like an empty field.
bool bjrVazia(const QLineEdit* e) { return QString(e->text()).remove(u'/').remove(u'_').trimmed().isEmpty(); }
} // namespace

// The print engine is created once with the window and reused by later runs, so BtImpClick has to
// reset its header.
TFRelBoEm::TFRelBoEm(QWidget* pai) : TFrmBasico(pai), PFRelBoEm(std::make_unique<TPrintFast>())
{
  setObjectName(QString::fromLatin1(kChaveAcesso));
  setWindowTitle(QStringLiteral("Relatório de Borderos Emitidos"));
  const auto edit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    return e;
  };
  CodEmpresa1 = edit("CodEmpresa1", 2);
  CodEmpresa2 = edit("CodEmpresa2", 2);
  DataIni = pgEditData(this, "DataIni");
  DataFim = pgEditData(this, "DataFim");
  const auto lista = [this](const char* nome, QLineEdit* codigo) {
    auto* c = new TComboLookup(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setHelpKeyword(codigo->objectName());
    // Key presses go to the popup's view while the list is open, so the filter is installed there;
    // eventFilter tells the two lists apart by this view.
    c->view()->installEventFilter(this);
    pgEncheLista(conexao(), c,
                 QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA || ' - ' || CODEMPRESA AS NOME FROM FILIAIS "
                                "ORDER BY CODEMPRESA"),
                 "CODEMPRESA", "NOME");
    pgLigaCodigoLista(this, codigo, c, {}, [this] { focusNextChild(); });
    return c;
  };
  MostraEmpresa1 = lista("MostraEmpresa1", CodEmpresa1);
  MostraEmpresa2 = lista("MostraEmpresa2", CodEmpresa2);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  g->addWidget(CodEmpresa1, 0, 1);
  g->addWidget(MostraEmpresa1, 0, 2);
  g->addWidget(new QLabel(QStringLiteral(" a "), this), 0, 3);
  g->addWidget(CodEmpresa2, 0, 4);
  g->addWidget(MostraEmpresa2, 0, 5);
  g->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
  g->addWidget(DataIni, 1, 1);
  g->addWidget(new QLabel(QStringLiteral(" a "), this), 1, 3);
  g->addWidget(DataFim, 1, 4);
  setTabOrder(CodEmpresa1, MostraEmpresa1);
  setTabOrder(MostraEmpresa1, CodEmpresa2);
  setTabOrder(CodEmpresa2, MostraEmpresa2);
  setTabOrder(MostraEmpresa2, DataIni);
  setTabOrder(DataIni, DataFim);
  BtImp = pgBotao(this, QStringLiteral("&Imprimir"), "BtImp");
  BtImp->setToolTip(QStringLiteral("Imprime o relatório"));
  BtLimpa = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpa");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QPushButton* b : {BtImp, BtLimpa, BtSair}) botoes->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(botoes);
  connect(BtImp, &QPushButton::clicked, this, &TFRelBoEm::BtImpClick);
  connect(BtLimpa, &QPushButton::clicked, this, &TFRelBoEm::BtLimpaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  FRelBoEm = this;
}

// Defined here, where TPrintFast is a complete type, because the unique_ptr member has to delete
// it.
TFRelBoEm::~TFRelBoEm()
{
  // The global points to the window built last; destroying an older one must not clear it.
  if (FRelBoEm == this) FRelBoEm = nullptr;
}

void TFRelBoEm::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TMessageUtil::PFoco(CodEmpresa1);
}

// Esc in a dropped-down branch list: that branch is cleared and focused.
bool TFRelBoEm::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape)
    for (auto [lista, codigo] : {std::pair{MostraEmpresa1, CodEmpresa1}, std::pair{MostraEmpresa2, CodEmpresa2}}) {
      if (alvo != lista->view()) continue;
      lista->hidePopup();
      codigo->clear();
      lista->setKeyValue(QVariant());
      TMessageUtil::PFoco(codigo);
      return true;
    }
  return TFrmBasico::eventFilter(alvo, evento);
}

// For a branch the result of the check is passed on to pgEnterCodigo. For a date a refusal returns
// true at once, so the base class does not handle Enter; an accepted date falls through to it.
bool TFRelBoEm::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (foco == CodEmpresa1 || foco == MostraEmpresa1)
    return pgEnterCodigo(this, CodEmpresa1, MostraEmpresa1, FVerificaEmpresa(CodEmpresa1, true), nullptr);
  if (foco == CodEmpresa2 || foco == MostraEmpresa2)
    return pgEnterCodigo(this, CodEmpresa2, MostraEmpresa2, FVerificaEmpresa(CodEmpresa2, false), nullptr);
  if ((foco == DataIni || foco == DataFim) && !FVerificaData(static_cast<QLineEdit*>(foco), foco == DataIni))
    return true;
  return TFrmBasico::FTeclaEnter();
}

void TFRelBoEm::BtLimpaClick()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, DataIni, DataFim}) e->clear();
  MostraEmpresa1->setKeyValue(QVariant());
  MostraEmpresa2->setKeyValue(QVariant());
  TMessageUtil::PFoco(CodEmpresa1);
}

bool TFRelBoEm::FTeclaEsc()
{
  // During a run Esc only raises the flag; the run ends when the row callback next reads it. With
  // no run in progress the base class handles the key.
  if (m_ocupado) {
    m_parar = true;
    return true;
  }
  return TFrmBasico::FTeclaEsc();
}

// Accepts a blank code, since BtImpClick fills it in later. Otherwise the code must exist in
// FILIAIS and keep the range in ascending order.
bool TFRelBoEm::FVerificaEmpresa(QLineEdit* campo, bool primeira)
{
  QString c = campo->text().trimmed();
  if (c.isEmpty()) return true;
  // The range test below compares text, so the width matters: "02" sorts before "10", while an
  // unpadded "2" would sort after it.
  campo->setText(c = c.rightJustified(2, u'0'));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"));
  q.ParamByName("PCODEMPRESA").setAsString(c);
  q.Open();
  if (q.Fields(0).AsInteger() == 0) return pgRecusa(campo, QStringLiteral("Empresa não Cadastrada !"), true);
  const QString e1 = CodEmpresa1->text().trimmed(), e2 = CodEmpresa2->text().trimmed();
  if (!e1.isEmpty() && !e2.isEmpty() && e2 < e1) {
    // When the first code is the one being checked, the second is cleared, so the old upper limit
    // does not block the next attempt.
    if (primeira) CodEmpresa2->clear();
    return pgRecusa(campo, QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"), true);
  }
  return true;
}

// Rewrites the field as a full date, or as an open limit when blank (01/01/1901 or 01/01/2999),
// then compares it with the other date. Equal dates are accepted.
bool TFRelBoEm::FVerificaData(QLineEdit* campo, bool inicial)
{
  if (bjrVazia(campo)) {
    campo->setText(inicial ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
  } else {
    campo->setText(pgCompletaData(campo->text()));
    if (!QDate::fromString(campo->text(), kBjrData).isValid())
      return pgRecusa(campo, QStringLiteral("Data Inválida !"), true);
  }
  QLineEdit* outro = inicial ? DataFim : DataIni;
  if (bjrVazia(outro)) return true;
  const QDate eu = QDate::fromString(campo->text(), kBjrData);
  const QDate ele = QDate::fromString(pgCompletaData(outro->text()), kBjrData);
  // An unreadable date on the other side is not reported here; it is refused when that field is
  // checked itself.
  if (!ele.isValid()) return true;
  if (inicial && eu > ele)
    return pgRecusa(campo, QStringLiteral("A Data Inicial não pode ser maior que a final !"), true);
  if (!inicial && ele > eu)
    return pgRecusa(campo, QStringLiteral("Data Final não pode ser menor que a inicial !"), true);
  return true;
}

void TFRelBoEm::BtImpClick()
{
  // The row callback processes events, so this slot can be entered again while a run is in
  // progress.
  if (m_ocupado) return;
  if (!FVerificaEmpresa(CodEmpresa1, true) || !FVerificaEmpresa(CodEmpresa2, false) || !FVerificaData(DataIni, true) ||
      !FVerificaData(DataFim, false))
    return;
  // Blank branches: from the first code to the last.
  if (CodEmpresa1->text().trimmed().isEmpty() || CodEmpresa2->text().trimmed().isEmpty()) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT MIN(CODEMPRESA), MAX(CODEMPRESA) FROM FILIAIS"));
    q.Open();
    // Only the blank side is replaced: "05" with a blank second branch prints from 05 to the
    // highest code.
    if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(q.Fields(0).AsString().trimmed());
    if (CodEmpresa2->text().trimmed().isEmpty()) CodEmpresa2->setText(q.Fields(1).AsString().trimmed());
  }
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") return;

  m_ocupado = true;
  m_parar = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // The dates are copied because the fields can change while events are processed; the query and
    // the title must show the same period.
    const QString dataIni = DataIni->text(), dataFim = DataFim->text();
    const TRelatorioBorderosEmitidos r = FRelatorioBorderosEmitidos(
      conexao(), CodEmpresa1->text().trimmed(), CodEmpresa2->text().trimmed(), QDate::fromString(dataIni, kBjrData),
      QDate::fromString(dataFim, kBjrData), [this] {
        // Lets a pending Esc reach FTeclaEsc before the flag is read; without it the window would
        // not react until the reading ended.
        QApplication::processEvents();
        if (aoLerLinha && aoLerLinha()) m_parar = true;
        return m_parar;
      });
    TPrintFast* m = PFRelBoEm.get();
    m->SetPreview(OpcaoImpressao == u"V");
    THeaderData& h = m->HeaderData;
    // Starts from an empty header so that no title from the previous run remains.
    h = THeaderData();
    m->PageHeader = true;
    h.Title1 = QStringLiteral("Borderos Emitidos( Periodo de: ") + dataIni + QStringLiteral(" a ") + dataFim;
    h.Left2 = NomeFilialAtual;
    h.Left3 = TituloSistema;
    h.ColHeader1 = r.Colunas;
    m->PageWidth = r.Largura;
    // An interrupted reading is not discarded: the lines returned up to then are still sent if the
    // print setup is accepted.
    if (FConfiguraImpressao(m, QString::fromLatin1(kChaveAcesso))) PEnviaLinhasBordero(m, r.Linhas);
    // After an interruption the filters stay filled in, so the same report can be started again.
    if (!r.Interrompido) BtLimpaClick();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  QApplication::restoreOverrideCursor();
  m_ocupado = false;
  m_parar = false;
}
