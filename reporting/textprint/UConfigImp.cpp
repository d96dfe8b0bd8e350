/*
 * Lets the user edit one report's printer settings and either stores them or hands them to the
 * next print. Showing the window loads the row of this computer, else the default row, else the
 * standard settings. OK checks the form length, then writes through TRelatorpDAO when one of the
 * two save boxes is ticked, or fills the shared VetorConfigImpressao, which FConfiguraImpressao
 * reads ahead of the stored rows. An event filter on the controls gives Up, Enter and Esc one
 * meaning across the window.
 */
#include "reporting/textprint/UConfigImp.h"
#include "ui_UConfigImp.h"
#include "reporting/textprint/UAmbienteImpressao.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/URelatorpDAO.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLayout>

namespace {

// IMPRESSORA of each item of the printer list.
const char* const kImpressoras[] = {"", "pfCanonBJC4000", "pfDeskjet500", "pfDeskjet600", "pfEmiliaPS",
                                    "pfEpson24pinos", "pfEpson9pinos", "pfEpsonStylusC2", "pfPadraoIBM",
                                    "pfRima", "pfBematech"};
// COMPRESSAO of each choice of the pitch group.
const char* const kCompressoes[] = {"", "pElite12", "pCompr175", "pCompr20"};

// Without any stored or standard settings the engine prints pages of this
// many lines with no margins; the window starts from the same values.
constexpr int kLinhasSemConfiguracao = 60;

// Item 0 stands for no port, items 1 to 9 for LPT1 to LPT9 and later ones for COM ports: item 12
// gives COM3.
QString portaDoItem(int item)
{
  if (item <= 0) return {};
  if (item <= 9) return QStringLiteral("LPT%1").arg(item);
  return QStringLiteral("COM%1").arg(item - 9);
}

} // namespace

// The key is cut to eight characters, as FConfiguraImpressao also does, so the window edits the
// same row that the print later looks up.
TConfigImp::TConfigImp(const QString& chave, const QString& tituloRelatorio, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TConfigImp>()), m_chave(chave.left(8)), m_titulo(tituloRelatorio)
{
  ui->setupUi(this);
  setWindowTitle(QStringLiteral("Configurar Impressão"));
  // A fixed dialog, as large as its controls need at the font in use.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  ui->RGCompressao0->setChecked(true);
  connect(ui->BtOK, &QPushButton::clicked, this, &TConfigImp::BtOKClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->BtPadrao, &QPushButton::clicked, this, &TConfigImp::BtPadraoClick);
  for (QSpinBox* s : {ui->Linhas, ui->Cabecalho, ui->Rodape})
    connect(s, &QSpinBox::valueChanged, this, [this] {
      // PCarregaDados locks CheckLocal when this computer has its own row; a change of the three
      // numbers by the user unlocks it. The flag keeps the values set during loading from doing
      // the same.
      if (!m_carregando) ui->CheckLocal->setEnabled(true);
    });
  for (QWidget* w : findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(this);
  // An open drop-down list receives the keys in its own view, not in the combo box, so the view
  // needs the filter too.
  for (QComboBox* c : {ui->MostraImpressoras, ui->MostraPorta}) c->view()->installEventFilter(this);
}

TConfigImp::~TConfigImp() = default;

TConexaoBanco* TConfigImp::conexao() const { return TConexoesPrograma::get()->CnOrvalis(); }

void TConfigImp::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  // Loading here and not in the constructor means that each show event replaces unconfirmed edits
  // with the stored values.
  PCarregaDados();
}

void TConfigImp::mostraTitulo(const QString& configLocal)
{
  QString t = QStringLiteral("Opcões de Impressão para o : ") + m_titulo;
  if (!configLocal.isEmpty()) t += QStringLiteral(" (") + configLocal + QLatin1Char(')');
  ui->Panel1->setText(t);
}

void TConfigImp::PCarregaDados()
{
  // Must be set before any spin box is filled. An EErro is caught below, so the flag is reset
  // after a failed load as well.
  m_carregando = true;
  try {
    TRelatorpDAO dao(conexao());
    const QString modulo = TAmbienteImpressao::codigoModulo();
    // The same key function serves reading here and writing in PGravaDados; the two must agree or
    // a saved row would not be found again.
    const QString chave = FChaveImpressora(conexao(), m_chave);
    const QString computador = TAmbienteImpressao::nomeComputador();
    TConfigRelatorio l;
    bool achou = dao.FBusca(modulo, chave, computador, l);
    if (achou) {
      ui->CheckLocal->setChecked(true);
      ui->CheckLocal->setEnabled(false);
      mostraTitulo(computador);
    } else {
      // Second choice: the row shared by all computers, stored under kPadrao in place of a
      // computer name.
      achou = dao.FBusca(modulo, chave, QString::fromLatin1(TRelatorpDAO::kPadrao), l);
      ui->CheckLocal->setChecked(false);
      ui->CheckLocal->setEnabled(true);
      mostraTitulo(QString());
    }
    if (!achou) {
      BtPadraoClick();
    } else {
      mostraLeiaute(l);
      ui->CheckNegrito->setChecked(l.Negrito == QLatin1String("V"));
      ui->CheckExpandido->setChecked(l.Expandido == QLatin1String("V"));
      ui->Check8Linhas->setChecked(l.XL_P == QLatin1String("V"));
      ui->ChkImpWindows->setChecked(l.EstiloWindows == QLatin1String("V"));
      ui->ckImprimePaisagem->setChecked(l.Paisagem == QLatin1String("V"));
    }
    // The engine's flag follows the box on every load, also when the values came from the standard
    // settings.
    TPrintFast::setWindowsStyleFlag(ui->ChkImpWindows->isChecked());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  m_carregando = false;
}

void TConfigImp::mostraLeiaute(const TConfigRelatorio& l)
{
  ui->Linhas->setValue(l.TamanhoForm);
  ui->Cabecalho->setValue(l.LinhasCabecalho);
  ui->Rodape->setValue(l.LinhasRodape);
  // MatchFixedString ignores case, so a stored "lpt1" still finds an item "LPT1".
  const int porta = ui->MostraPorta->findText(l.Porta, Qt::MatchFixedString);
  ui->MostraPorta->setCurrentIndex(l.Porta.isEmpty() || porta < 0 ? 0 : porta);
  if (!l.Porta.isEmpty()) ui->MostraPorta->setCurrentText(l.Porta); // a typed port shows as typed
  int impressora = 0;
  // A model name that is not in the list leaves index 0, the entry for no model.
  for (int i = 0; i < int(std::size(kImpressoras)); ++i)
    if (l.Impressora == QLatin1String(kImpressoras[i])) impressora = i;
  ui->MostraImpressoras->setCurrentIndex(impressora);
  QRadioButton* passos[] = {ui->RGCompressao0, ui->RGCompressao1, ui->RGCompressao2, ui->RGCompressao3};
  // The first choice is set beforehand so that an empty or unknown compression ends there;
  // "pCompr175" then moves the mark to RGCompressao2.
  passos[0]->setChecked(true);
  for (int i = 1; i < 4; ++i)
    if (l.Compressao == QLatin1String(kCompressoes[i])) passos[i]->setChecked(true);
}

// Serves both the button and PCarregaDados when neither stored row exists. After a database error
// the controls stay as they were.
void TConfigImp::BtPadraoClick()
{
  TConfigRelatorio l;
  try {
    // The standard settings are searched by the upper-case key without the branch code that
    // FChaveImpressora may add.
    if (!TRelatorpDAO(conexao()).FBuscaPadrao(TAmbienteImpressao::codigoModulo(), m_chave.toUpper(), l)) {
      // No standard settings at all: what the engine would print with.
      TConfigRelatorio semConfiguracao;
      semConfiguracao.TamanhoForm = kLinhasSemConfiguracao;
      semConfiguracao.LinhasCabecalho = 0;
      semConfiguracao.LinhasRodape = 0;
      mostraLeiaute(semConfiguracao);
      return;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  mostraLeiaute(l);
  if (l.Negrito == QLatin1String("V")) ui->CheckNegrito->setChecked(true);
  if (l.Expandido == QLatin1String("V")) ui->CheckExpandido->setChecked(true);
  if (l.XL_P == QLatin1String("V")) ui->Check8Linhas->setChecked(true);
}

// Called by OK and by Enter on the line count. On failure it puts the focus back on the field, and
// the caller must not go on.
bool TConfigImp::FValidaLinhas()
{
  if (ui->Linhas->value() >= 10) return true;
  TMessageUtil::FInformacao(QStringLiteral("A quantidade mínima permitida para o número de linhas é 10!"), ui->Linhas);
  ui->Linhas->setFocus();
  return false;
}

QString TConfigImp::FPorta() const
{
  const QString digitado = ui->MostraPorta->currentText();
  // A text equal to an item is translated by its position, so item 10 gives COM1 whatever its
  // label says. Other text is returned as typed.
  const int item = ui->MostraPorta->findText(digitado, Qt::MatchExactly);
  if (item < 0) return digitado;  // a port typed by the user
  return portaDoItem(item);
}

QString TConfigImp::FImpressora() const
{
  const int i = ui->MostraImpressoras->currentIndex();
  // A list without a selection has index -1 and gives an empty name.
  return (i >= 0 && i < int(std::size(kImpressoras))) ? QLatin1String(kImpressoras[i]) : QString();
}

QString TConfigImp::FCompressao() const
{
  // The buttons must stand in the order of kCompressoes, as in mostraLeiaute, or a saved pitch
  // would come back as another one.
  const QRadioButton* passos[] = {ui->RGCompressao0, ui->RGCompressao1, ui->RGCompressao2, ui->RGCompressao3};
  for (int i = 0; i < 4; ++i)
    if (passos[i]->isChecked()) return QLatin1String(kCompressoes[i]);
  return {};
}

void TConfigImp::PGravaDados()
{
  auto vf = [](bool marcado) { return marcado ? QStringLiteral("V") : QStringLiteral("F"); };
  TConfigRelatorio l;
  l.Sistema = TAmbienteImpressao::codigoModulo();
  try {
    // Inside the try because building the key may query the database.
    l.OpcaoMenu = FChaveImpressora(conexao(), m_chave);
    l.TamanhoForm = ui->Linhas->value();
    l.LinhasRodape = ui->Rodape->value();
    l.LinhasCabecalho = ui->Cabecalho->value();
    l.Porta = FPorta();
    l.Compressao = FCompressao();
    l.Negrito = vf(ui->CheckNegrito->isChecked());
    l.Expandido = vf(ui->CheckExpandido->isChecked());
    l.XL_P = vf(ui->Check8Linhas->isChecked());
    l.EstiloWindows = vf(ui->ChkImpWindows->isChecked());
    l.Paisagem = vf(ui->ckImprimePaisagem->isChecked());
    l.Impressora = FImpressora();
    TRelatorpDAO(conexao()).PGrava(l, ui->CheckLocal->isChecked(), TAmbienteImpressao::nomeComputador());
    // Closes the shared query so that it does not go on holding the row read before the save.
    TDadosImpressao::RelatorP()->Close();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a gravação dos dados:\r") + e.mensagem());
  }
}

// The slot numbers are a contract with FConfiguraImpressao, which reads them by index. Slot 0
// always gets a number here, and its being non-empty is what marks one-time settings as present. A
// form of 66 lines with margins 3 and 3 is stored as "66", "3", "3" and prints 60 lines per page.
void TConfigImp::PGravaVetor()
{
  std::array<QString, 11>& v = VetorConfigImpressao;
  auto verdadeiro = [](bool marcado) { return marcado ? QStringLiteral("True") : QString(); };
  v[0] = QString::number(ui->Linhas->value());
  v[1] = QString::number(ui->Cabecalho->value());
  v[2] = QString::number(ui->Rodape->value());
  v[3] = FPorta();
  v[4] = FCompressao();
  v[5] = verdadeiro(ui->CheckNegrito->isChecked());
  v[6] = verdadeiro(ui->CheckExpandido->isChecked());
  v[7] = verdadeiro(ui->Check8Linhas->isChecked());
  v[8] = FImpressora();
  v[9] = verdadeiro(ui->ChkImpWindows->isChecked());
  if (ui->ChkImpWindows->isChecked())
    v[10] = ui->ckImprimePaisagem->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

// Empties all eleven slots. With slot 0 empty, FConfiguraImpressao turns to the stored rows.
void TConfigImp::PLimpaVetor()
{
  for (QString& s : VetorConfigImpressao) s.clear();
}

void TConfigImp::BtOKClick()
{
  if (!FValidaLinhas()) return;
  // Either box means a permanent save. The vector is then cleared, because leftover one-time
  // settings would override the row just written.
  if (ui->CheckPadrao->isChecked() || ui->CheckLocal->isChecked()) {
    PGravaDados();
    PLimpaVetor();
  } else {
    PGravaVetor();
  }
  PCarregaDados();
  accept();
}

bool TConfigImp::eventFilter(QObject* alvo, QEvent* e)
{
  if (e->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(e);
    // A dropped list: Esc puts it back to its first item and closes it.
    for (QComboBox* c : {ui->MostraImpressoras, ui->MostraPorta})
      if (alvo == c->view()) {
        // Other keys stay with the open list, so Up and Enter move and choose in it instead of
        // changing the focus.
        if (tecla->key() != Qt::Key_Escape) return QDialog::eventFilter(alvo, e);
        c->setCurrentIndex(0);
        c->hidePopup();
        c->setFocus();
        return true;
      }
    // Enter on a focused button presses it.
    const bool botao = qobject_cast<QPushButton*>(alvo) &&
                       (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter);
    // Keypad Enter carries KeypadModifier and must count as plain. Combinations such as Shift+Up
    // are left to the control.
    if (!botao && (tecla->modifiers() == Qt::NoModifier || tecla->modifiers() == Qt::KeypadModifier))
      if (FTeclaJanela(tecla)) return true;
  }
  return QDialog::eventFilter(alvo, e);
}

// Returning true consumes the key, so the control under the focus does not act on it too.
bool TConfigImp::FTeclaJanela(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // With fewer than 10 lines Enter stays on the field; otherwise it moves on as Tab does.
    if (focusWidget() == ui->Linhas && !FValidaLinhas()) return true;
    focusNextChild();
    return true;
  case Qt::Key_Escape:
    reject();
    return true;
  case Qt::Key_Up:
    focusPreviousChild();
    return true;
  default:
    return false;
  }
}

void TConfigImp::keyPressEvent(QKeyEvent* e)
{
  // Handled keys must not reach QDialog, which would press the default button on Enter.
  if (!FTeclaJanela(e)) QDialog::keyPressEvent(e);
}
