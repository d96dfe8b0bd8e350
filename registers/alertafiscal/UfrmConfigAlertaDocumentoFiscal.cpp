/*
 * Builds the settings window, fills it from the branch's stored configuration, checks what is
 * typed and hands a new configuration to TConfigAlertaFiscalController. PAbreConfiguracao sets the
 * branch before PMostraDados, which lists the users first and then ticks the stored ones. The
 * users list and the "every user" box mirror each other, with m_silenciaMarcarTodos muting the
 * handlers while code changes the ticks. The e-mail settings travel in m_configEmail and reach the
 * database only through PGrava, together with the rest.
 */
#include "registers/alertafiscal/UfrmConfigAlertaDocumentoFiscal.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/email/UEnviarEmail.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UUsuarioBO.h"
#include "params/UParacad.h"
#include "params/UParametrosBO.h"
#include "registers/alertafiscal/UAlertaFiscal.h"
#include "registers/alertafiscal/UConfigAlertaFiscalController.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What the empty edit displays under its mask: two blanks, the bar and four blanks.
const QString kAfMesAnoEmBranco = QStringLiteral("  /    ");

QString afTextoMes(const QDate& d) { return d.toString(QStringLiteral("MM/yyyy")); }

// The first day of a "mm/yyyy" text; invalid when the text is no month.
QDate afInicioDoMes(const QString& texto)
{
  try {
    return conv::textoParaDataHora(QStringLiteral("01/") + texto.trimmed()).date();
  } catch (const EErro&) {
    // The error becomes an invalid date, so callers can treat a blank or half-typed month with
    // isValid() alone.
    return {};
  }
}

} // namespace

// Builds the controls only. The data comes later from PMostraDados, which needs the branch set by
// setCodempresa.
TfrmConfigAlertaDocumentoFiscal::TfrmConfigAlertaDocumentoFiscal(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("frmConfigAlertaDocumentoFiscal"));
  setWindowTitle(QStringLiteral("Configuração de Alerta de Documento Fiscal"));
  montaTela();
  TFuncoesObjetos::PCentralizaForm(this);
}

// Defined here because the unique_ptr members hold types the header only declares; destroying them
// needs the full definitions included above.
TfrmConfigAlertaDocumentoFiscal::~TfrmConfigAlertaDocumentoFiscal() = default;

void TfrmConfigAlertaDocumentoFiscal::montaTela()
{
  auto* principal = new QVBoxLayout(this);

  m_chkAlertaSintegra = new QCheckBox(QStringLiteral("Habilitar alerta para geração do Sintegra"), this);
  m_chkAlertaSintegra->setObjectName(QStringLiteral("chkAlertaSintegra"));
  principal->addWidget(m_chkAlertaSintegra);

  auto* grade = new QGridLayout;
  m_lblMesAno = new QLabel(QStringLiteral("Mês/Ano inicial do arquivo a ser alertado"), this);
  m_lblMesAno->setObjectName(QStringLiteral("lblMesAnoAlerta"));
  m_edtMesAno = new QLineEdit(this);
  m_edtMesAno->setObjectName(QStringLiteral("edtMesAnoInicioAlerta"));
  // Digits only; the bar is part of the mask and a blank shows as a space.
  m_edtMesAno->setInputMask(QStringLiteral("99/9999; "));
  m_edtMesAno->setMaxLength(7);
  m_edtMesAno->setFixedWidth(70);
  m_lblDia = new QLabel(QStringLiteral("Dia para o início do alerta"), this);
  m_lblDia->setObjectName(QStringLiteral("lblDiaInicioAlerta"));
  m_edtDia = new QLineEdit(this);
  m_edtDia->setObjectName(QStringLiteral("edtDiaInicioAlerta"));
  m_edtDia->setMaxLength(2);
  // Keeps out everything but digits while typing, yet lets through an empty text, "0" or "99"; the
  // range is left to FValidaDia.
  m_edtDia->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), m_edtDia));
  m_edtDia->setFixedWidth(40);
  m_lblMesAno->setBuddy(m_edtMesAno);
  m_lblDia->setBuddy(m_edtDia);
  grade->addWidget(m_lblMesAno, 0, 0);
  grade->addWidget(m_edtMesAno, 0, 1);
  grade->addWidget(m_lblDia, 1, 0);
  grade->addWidget(m_edtDia, 1, 1);
  grade->setColumnStretch(2, 1);
  principal->addLayout(grade);

  m_grbUsuarios = new QGroupBox(this);
  m_grbUsuarios->setObjectName(QStringLiteral("grbUsuariosAlertados"));
  auto* caixaUsuarios = new QVBoxLayout(m_grbUsuarios);
  m_chkMarcarTodos = new QCheckBox(QStringLiteral(" Usuários a serem alertados "), m_grbUsuarios);
  m_chkMarcarTodos->setObjectName(QStringLiteral("chkMarcarTodosUsuarios"));
  m_clbUsuarios = new QListWidget(m_grbUsuarios);
  m_clbUsuarios->setObjectName(QStringLiteral("clbUsuariosAlertados"));
  // Four columns of logins.
  m_clbUsuarios->setViewMode(QListView::ListMode);
  // Items fill a row from left to right and wrap to the next one; with cells 120 wide, the minimum
  // width below leaves room for four (480) plus 24.
  m_clbUsuarios->setFlow(QListView::LeftToRight);
  m_clbUsuarios->setWrapping(true);
  m_clbUsuarios->setResizeMode(QListView::Adjust);
  m_clbUsuarios->setGridSize(QSize(120, 20));
  m_clbUsuarios->setMinimumWidth(4 * 120 + 24);
  caixaUsuarios->addWidget(m_chkMarcarTodos);
  caixaUsuarios->addWidget(m_clbUsuarios);
  principal->addWidget(m_grbUsuarios, 1);

  auto* linhaEmail = new QHBoxLayout;
  m_btnConfigEmail = new QPushButton(QStringLiteral("Configurar envio e-mail"), this);
  m_btnConfigEmail->setObjectName(QStringLiteral("btnConfigEmail"));
  m_btnDetalhaConfigEmail = new QToolButton(this);
  m_btnDetalhaConfigEmail->setObjectName(QStringLiteral("btnDetalhaConfigEmail"));
  m_btnDetalhaConfigEmail->setText(QStringLiteral("?"));
  linhaEmail->addWidget(m_btnConfigEmail);
  linhaEmail->addWidget(m_btnDetalhaConfigEmail);
  linhaEmail->addStretch(1);
  principal->addLayout(linhaEmail);

  auto* botoes = new QHBoxLayout;
  m_btnOK = new QPushButton(QStringLiteral("&Ok"), this);
  m_btnOK->setObjectName(QStringLiteral("btnOK"));
  m_btnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
  m_btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
  m_btnSair = new QPushButton(QStringLiteral("&Sair"), this);
  m_btnSair->setObjectName(QStringLiteral("btnSair"));
  // Without auto-default a dialog's Enter does not press these buttons, which leaves the key to
  // FTeclaEnter.
  for (QPushButton* b : {m_btnOK, m_btnLimpar, m_btnSair}) b->setAutoDefault(false);
  m_btnConfigEmail->setAutoDefault(false);
  botoes->addStretch(1);
  botoes->addWidget(m_btnOK);
  botoes->addWidget(m_btnLimpar);
  botoes->addWidget(m_btnSair);
  principal->addLayout(botoes);

  m_statusBar = new QStatusBar(this);
  m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
  m_statusBar->setSizeGripEnabled(false);
  m_statusBar->addWidget(new QLabel(QStringLiteral("Configuração"), m_statusBar));
  principal->addWidget(m_statusBar);

  // clicked is emitted for the user's click but not for setChecked, so marcaTodosPelaLista can
  // update the box without starting this handler.
  connect(m_chkMarcarTodos, &QCheckBox::clicked, this, [this] { chkMarcarTodosUsuariosClick(); });
  // itemChanged also fires when code changes an item, which is why the loops that tick users set
  // m_silenciaMarcarTodos first.
  connect(m_clbUsuarios, &QListWidget::itemChanged, this, [this] { clbUsuariosAlertadosClickCheck(); });
  connect(m_btnConfigEmail, &QPushButton::clicked, this, [this] { btnConfigEmailClick(); });
  connect(m_btnDetalhaConfigEmail, &QToolButton::clicked, this, [this] { btnDetalhaConfigEmailClick(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(m_btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
  connect(m_btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

void TfrmConfigAlertaDocumentoFiscal::PAbreConfiguracao(const QString& codempresa)
{
  // The QPointer turns null if the window is destroyed while it is shown, and deleting null does
  // nothing; a plain pointer could be deleted twice.
  QPointer<TfrmConfigAlertaDocumentoFiscal> janela = new TfrmConfigAlertaDocumentoFiscal;
  try {
    janela->setCodempresa(codempresa);
    janela->PMostraDados();
    TExecutorModal::FExecuta(janela);
  } catch (...) {
    // Frees the window when loading or showing it throws, then lets the caller see the same error.
    delete janela.data();
    throw;
  }
  delete janela.data();
}

// ---- Keys ----

bool TfrmConfigAlertaDocumentoFiscal::FTeclaEsc()
{
  // The result is true whether or not the user confirms, so a declined exit also counts as a
  // handled key.
  if (TMessageUtil::FConfirmacao(QStringLiteral("Deseja sair da rotina?"))) close();
  return true;
}

bool TfrmConfigAlertaDocumentoFiscal::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  // A refused check ends here, before the base class acts on Enter, so the focus stays on the edit
  // the check gave it to.
  if (foco == m_edtMesAno && !FValidaMesAno()) return true;
  if (foco == m_edtDia && !FValidaDia()) return true;
  if (foco == m_clbUsuarios) {
    PMoveFoco(this, true);
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

bool TfrmConfigAlertaDocumentoFiscal::FTeclaAcima()
{
  // The users list keeps the arrow for itself.
  if (focusWidget() == m_clbUsuarios) return false;
  return TFrmBasico::FTeclaAcima();
}

// ---- Users ----

void TfrmConfigAlertaDocumentoFiscal::PCarregaUsuarios()
{
  m_clbUsuarios->clear();
  const auto usuarios = TUsuarioBO::get()->ListaUsuarios(QStringLiteral("USUARIO"), true, false);
  if (!usuarios) return;
  // Each item is already in the list when its flags and state are set, so without the flag every
  // new user would run the itemChanged handler.
  m_silenciaMarcarTodos = true;
  for (int i = 0; i < usuarios->Count(); ++i) {
    const TCadusua* u = usuarios->Items(i);
    // Users with an empty login or an active mark other than "S" are not offered, and so cannot be
    // ticked or stored.
    if (u->GetUsuario().isEmpty() || u->GetAtivo() != QLatin1String("S")) continue;
    auto* item = new QListWidgetItem(u->GetUsuario(), m_clbUsuarios);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The item shows a tick box only once it has a check state, so even an unticked user needs one
    // set.
    item->setCheckState(Qt::Unchecked);
  }
  m_silenciaMarcarTodos = false;
}

// Finds the item by its exact text, case included; null when the login is not listed, which
// callers must test for.
QListWidgetItem* TfrmConfigAlertaDocumentoFiscal::itemDoUsuario(const QString& usuario) const
{
  for (int i = 0; i < m_clbUsuarios->count(); ++i)
    if (m_clbUsuarios->item(i)->text() == usuario) return m_clbUsuarios->item(i);
  return nullptr;
}

void TfrmConfigAlertaDocumentoFiscal::PMarcaUsuarios(bool marcar)
{
  // The earlier value is put back at the end instead of false, so a caller that had already muted
  // the handlers keeps them muted.
  const bool silencioso = m_silenciaMarcarTodos;
  m_silenciaMarcarTodos = true;
  for (int i = 0; i < m_clbUsuarios->count(); ++i)
    m_clbUsuarios->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
  m_silenciaMarcarTodos = silencioso;
}

// Answers two questions in one pass: with exigeTodos whether every user is ticked, without it
// whether at least one is. For three users with two ticked, the first gives false and the second
// true. An empty list gives true for "every" and false for "at least one".
bool TfrmConfigAlertaDocumentoFiscal::FVerificaMarcados(bool exigeTodos) const
{
  for (int i = 0; i < m_clbUsuarios->count(); ++i) {
    const bool marcado = m_clbUsuarios->item(i)->checkState() == Qt::Checked;
    if (exigeTodos && !marcado) return false;
    if (!exigeTodos && marcado) return true;
  }
  return exigeTodos;
}

void TfrmConfigAlertaDocumentoFiscal::chkMarcarTodosUsuariosClick()
{
  if (m_silenciaMarcarTodos) return;
  // The box already holds its new state when clicked arrives, so the list simply takes it over.
  PMarcaUsuarios(m_chkMarcarTodos->isChecked());
}

// Brings the "every user" box in line with the list: ticked when no unticked user is left,
// unticked as soon as one is.
void TfrmConfigAlertaDocumentoFiscal::marcaTodosPelaLista()
{
  const bool silencioso = m_silenciaMarcarTodos;
  m_silenciaMarcarTodos = true;
  m_chkMarcarTodos->setChecked(FVerificaMarcados(true));
  m_silenciaMarcarTodos = silencioso;
}

void TfrmConfigAlertaDocumentoFiscal::clbUsuariosAlertadosClickCheck()
{
  // Ticking the whole list line by line ticks the box too, and the other way round.
  if (m_silenciaMarcarTodos) return;
  marcaTodosPelaLista();
}

// ---- Showing and clearing ----

void TfrmConfigAlertaDocumentoFiscal::PMostraDados()
{
  // Starts again from default e-mail settings, so a branch without a configuration does not
  // inherit those of an earlier load.
  m_configEmail = TConfigEmail();
  // Must come before the stored users are ticked, as it empties the list and creates the items
  // that itemDoUsuario searches.
  PCarregaUsuarios();

  TConfigAlertaFiscalController* controle = TConfigAlertaFiscalController::getInstancia();
  m_configuracao = controle->getConfiguracaoPorEmpresa(m_codempresa);
  m_usuarios.reset();
  if (m_configuracao && m_configuracao->GetId() > 0)
    m_usuarios = controle->getUsuariosDaConfiguracao(m_configuracao->GetId());

  if (m_configuracao) {
    const TConfiguraalertafiscal& c = *m_configuracao;
    m_chkAlertaSintegra->setChecked(c.GetAlertasintegra() == 1);
    m_edtMesAno->setText(c.GetMesanoinicioalerta());
    // PGrava stores 0 for a day that is no number, so a configuration stored with the day left
    // empty shows "0" here.
    m_edtDia->setText(QString::number(c.GetDiainicioalerta()));
    m_configEmail.OpcaoEnvio = c.GetOpcaoenvio();
    m_configEmail.NomeEmpresa = c.GetNomeremetente();
    m_configEmail.De = c.GetEmailorigem();
    m_configEmail.ServidorSmtp = c.GetServidorsmtp();
    m_configEmail.Autenticado = c.GetAutenticado() == 1;
    m_configEmail.Usuario = c.GetUsuarioemail();
    m_configEmail.Senha = c.GetSenhaemail();
    m_configEmail.SSL = c.GetCriptografiassl() == 1;
    if (m_usuarios) {
      // Muted so that the box is not recalculated for each stored user; one call at the end does
      // it for the final state.
      m_silenciaMarcarTodos = true;
      // A stored user no longer listed (deactivated, say) is left out.
      for (int i = 0; i < m_usuarios->Count(); ++i)
        if (QListWidgetItem* item = itemDoUsuario(m_usuarios->GetItem(i)->GetUsuario())) item->setCheckState(Qt::Checked);
      m_silenciaMarcarTodos = false;
    }
  }
  marcaTodosPelaLista();
}

// Clears the screen only. The stored configuration, m_configuracao and the e-mail settings stay as
// they are until PGrava runs.
void TfrmConfigAlertaDocumentoFiscal::PLimpaCampos()
{
  m_chkAlertaSintegra->setChecked(false);
  m_edtMesAno->clear();
  m_edtDia->clear();
  const bool silencioso = m_silenciaMarcarTodos;
  m_silenciaMarcarTodos = true;
  m_chkMarcarTodos->setChecked(false);
  m_silenciaMarcarTodos = silencioso;
  PMarcaUsuarios(false);
}

void TfrmConfigAlertaDocumentoFiscal::btnLimparClick() { PLimpaCampos(); }

void TfrmConfigAlertaDocumentoFiscal::btnSairClick() { close(); }

// ---- Checks ----

QString TfrmConfigAlertaDocumentoFiscal::textoMesAno() const { return m_edtMesAno->displayText(); }

// Checks the month in stages: blank, not a month, then outside the allowed range. Each refusal
// warns, returns the focus to the edit and gives false. The range depends on whether
// m_configuracao has an ID, so storing a first configuration changes the rule for the next check.
bool TfrmConfigAlertaDocumentoFiscal::FValidaMesAno()
{
  const auto recusa = [this](const QString& mensagem) {
    TMessageUtil::FAlerta(mensagem);
    TMessageUtil::PFoco(m_edtMesAno);
    return false;
  };

  // Kept as a copy because the edit may be cleared before the message quotes what was typed.
  const QString digitado = textoMesAno();
  if (digitado == kAfMesAnoEmBranco || QString(digitado).remove(QLatin1Char('/')).trimmed().isEmpty())
    return recusa(QStringLiteral("Informe o \"Mês/Ano\" para o início do alerta."));

  QDate mes;
  try {
    int anoBase = 0;
    // Without registered parameters the base year stays 0 and the completion is still tried.
    if (const auto paracad = TParametrosBO::get()->getParaCad()) anoBase = paracad->GetAnobase();
    const QString completo = TFuncoesTexto::FCompletaData(QStringLiteral("01/") + digitado, anoBase);
    mes = conv::textoParaDataHora(completo).date();
  } catch (const EErro&) {
    mes = QDate();
  }
  if (!mes.isValid()) {
    m_edtMesAno->clear();
    return recusa(digitado + QStringLiteral(" não é um período válido."));
  }
  // Writes the month back as "MM/yyyy", the form in which it is stored and compared.
  m_edtMesAno->setText(afTextoMes(mes));

  const QDate hoje = TConfigAlertaFiscalController::hoje();
  const QString mesAtual = afTextoMes(hoje);
  // With a stored configuration the month may run from the stored one to next month. Stored
  // "01/2024" and today 15/03/2024 allow 01/2024 to 04/2024. If the stored text is no month, the
  // lower limit is not applied.
  if (m_configuracao && m_configuracao->GetId() > 0) {
    const QString gravado = m_configuracao->GetMesanoinicioalerta();
    const QDate inicioGravado = afInicioDoMes(gravado);
    if (inicioGravado.isValid() && mes < inicioGravado) {
      // This refusal puts the stored month back, while the others leave the edit empty.
      m_edtMesAno->setText(gravado);
      return recusa(QStringLiteral("Não será permitido configurar o mês/ano inferior a ") + gravado + QLatin1Char('.'));
    }
    // A month typed is its first day, so on 15/03/2024 the limit is 15/04/2024: 01/04 passes and
    // 01/05 is refused.
    if (mes > hoje.addMonths(1)) {
      m_edtMesAno->clear();
      return recusa(QStringLiteral("Apenas será permitido configurar o mês/ano atual ou mês ano próximo \rreferente a ") +
                    mesAtual + QLatin1Char('.'));
    }
  } else {
    // A first configuration accepts just the previous, current and next month: 02, 03 or 04/2024
    // when today is in 03/2024. Comparing texts leaves the day out, and addMonths shortens a day
    // the other month lacks (31/03 to 29/02), so the neighbouring month is still right.
    const QString texto = afTextoMes(mes);
    if (texto != afTextoMes(hoje.addMonths(-1)) && texto != mesAtual && texto != afTextoMes(hoje.addMonths(1))) {
      m_edtMesAno->clear();
      return recusa(QStringLiteral("Apenas será permitido configurar o mês/ano anterior ou próximo \rreferente ao mês/ano atual ") +
                    mesAtual + QLatin1Char('.'));
    }
  }
  m_edtMesAno->setText(m_edtMesAno->text().trimmed());
  return true;
}

bool TfrmConfigAlertaDocumentoFiscal::FValidaDia()
{
  const auto recusa = [this](const QString& mensagem) {
    TMessageUtil::FAlerta(mensagem);
    TMessageUtil::PFoco(m_edtDia);
    return false;
  };

  // With the reminder on the day is at most 15; otherwise the last day of
  // the month typed, or 31 when no valid month is there.
  int limite = 31;
  // A day up to 15 exists in every month, which verificaAlertaSintegra depends on when it builds a
  // date from this day and the current month.
  if (m_chkAlertaSintegra->isChecked()) {
    limite = 15;
  } else {
    const QDate mes = afInicioDoMes(textoMesAno());
    // With the reminder off, "02/2024" allows 29 and "04/2024" allows 30.
    if (mes.isValid()) limite = mes.daysInMonth();
  }

  const QString texto = m_edtDia->text().trimmed();
  if (texto.isEmpty()) return recusa(QStringLiteral("Informe o \"Dia\" para o início do alerta."));
  bool numero = false;
  const int dia = texto.toInt(&numero);
  // The validator lets "0" and "00" through, so the lower limit is tested here. "07" counts as 7
  // but stays in the edit as typed.
  if (numero && dia >= 1 && dia <= limite) {
    m_edtDia->setText(texto);
    return true;
  }
  return recusa(QStringLiteral("O valor informado para o dia é inválido.\rInforme um valor  entre 1 a ") +
                QString::number(limite) + QStringLiteral(", referente ao ") +
                QStringLiteral("dia que será iniciado o alerta."));
}

// ---- Storing ----

void TfrmConfigAlertaDocumentoFiscal::btnOKClick()
{
  // With the box unticked nothing is checked, so the alert can be switched off even with empty or
  // unfinished edits.
  if (m_chkAlertaSintegra->isChecked()) {
    // The day is not checked once the month is refused, so the user gets one warning at a time.
    if (!FValidaMesAno() || !FValidaDia()) return;
    if (!FVerificaMarcados(false)) {
      TMessageUtil::FAlerta(QStringLiteral("Informe o(s) usuário(s) a ser(em) alertado(s)."));
      TMessageUtil::PFoco(m_clbUsuarios);
      return;
    }
  }
  PGrava();
}

void TfrmConfigAlertaDocumentoFiscal::PGrava()
{
  // Filled apart from m_configuracao, so a failed store leaves the configuration last read or
  // stored in place. Its ID is not set here: gravarConfiguracao finds it by the branch or gets a
  // new one.
  auto nova = std::make_unique<TConfiguraalertafiscal>();
  const int ligado = m_chkAlertaSintegra->isChecked() ? 1 : 0;
  nova->SetCodempresa(m_codempresa);
  nova->SetAlertasintegra(ligado);
  // Both marks follow the same box, and verificaAlertaSintegra needs both to be 1 before it
  // reminds anyone.
  nova->SetAtivo(ligado);
  // This is the displayed text, so an empty edit is stored as the blank mask and not as an empty
  // string.
  nova->SetMesanoinicioalerta(textoMesAno());
  bool numero = false;
  const int dia = m_edtDia->text().trimmed().toInt(&numero);
  // An empty day does not convert and is stored as 0; this can happen only with the reminder off,
  // because btnOKClick checks the day otherwise.
  nova->SetDiainicioalerta(numero ? dia : 0);
  nova->SetOpcaoenvio(m_configEmail.OpcaoEnvio);
  nova->SetNomeremetente(m_configEmail.NomeEmpresa);
  nova->SetEmailorigem(m_configEmail.De);
  nova->SetServidorsmtp(m_configEmail.ServidorSmtp);
  nova->SetAutenticado(m_configEmail.Autenticado ? 1 : 0);
  nova->SetUsuarioemail(m_configEmail.Usuario);
  nova->SetSenhaemail(m_configEmail.Senha);
  nova->SetCriptografiassl(m_configEmail.SSL ? 1 : 0);

  // Holds just the logins ticked on screen. As the stored users are replaced by these, a stored
  // user who is no longer listed drops out at the next store.
  TColUsuarioalertafiscal usuarios;
  for (int i = 0; i < m_clbUsuarios->count(); ++i)
    if (m_clbUsuarios->item(i)->checkState() == Qt::Checked) usuarios.Add(m_clbUsuarios->item(i)->text());

  try {
    TConfigAlertaFiscalController::getInstancia()->gravarConfiguracao(*nova, usuarios);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    // The window stays open with everything typed, so the user can try again.
    return;
  }
  // Taken over only after the store succeeded. It now carries its ID, so FValidaMesAno treats its
  // month as the lower limit from here on.
  m_configuracao = std::move(nova);
  TMessageUtil::FInformacao(QStringLiteral("Configurações de alerta fiscal gravados com sucesso."));
}

// ---- E-mail ----

void TfrmConfigAlertaDocumentoFiscal::btnConfigEmailClick() { TfEnviarEmail::PConfiguraEmail(m_configEmail); }

void TfrmConfigAlertaDocumentoFiscal::btnDetalhaConfigEmailClick()
{
  // Only explains the e-mail option; it neither reads nor changes m_configEmail.
  TMessageUtil::FInformacao(
    QStringLiteral("Ao \"Configurar envio de e-mail\", será solicitado o envio após a \rgeração do arquivo Sintegra, caso o "
                   "cadastro do contador possua \ro e-mail devidamente informado."));
}
