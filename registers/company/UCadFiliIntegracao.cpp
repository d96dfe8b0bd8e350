// The branch register's buttons and switches that tie a branch to other
// windows and programs: the logo, the CNAE list, the pre-sale switch and the
// SPC / Serasa configuration program.
#include "registers/company/UCadFili.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/funcoes/UTexto.h"
#include "core/bd/UConexao.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesTela.h"
#include "core/funcoes/UDocumentos.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "registers/company/UCadastroFilialBO.h"
#include "registers/company/UConfiguracaoSpcSerasa.h"
#include "registers/company/UContadorFilial.h"
#include "params/UParamecf.h"
#include "params/UParametrosBO.h"
#include "registers/alertafiscal/UConfigAlertaFiscalController.h"
#include "registers/alertafiscal/UAlertaFiscal.h"
#include "registers/alertafiscal/UfrmConfigAlertaDocumentoFiscal.h"
#include "registers/company/UFrmCNAEFilial.h"
#include "registers/company/UFrmCadLogoFilial.h"
#include "registers/company/UProvisionamentoFilial.h"
#include "registers/company/UListaSuspensa.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QLocale>
#include <QMetaObject>
#include "core/email/UCadEmailsNfe.h"
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <memory>

// Expects m_abaGerais, m_abaComplemento and m_btCnaeFilial to exist already, since they are used
// here without being created. The new controls start disabled where they depend on the branch
// being edited, and PHabilitaIntegracao switches them later.
void TCadFili::PMontaIntegracao()
{
  m_btLogo = new QPushButton(QStringLiteral("Logo"), m_abaGerais);
  m_btLogo->setObjectName(QStringLiteral("btnIncluirLogo"));
  m_btLogo->setToolTip(QStringLiteral("Cadastrar logo para filial"));
  // Without this, a push button inside a dialog can become the default one and be pressed by
  // Enter, a key this window uses to leave a field and run its check.
  m_btLogo->setAutoDefault(false);
  if (m_abaGerais->layout()) m_abaGerais->layout()->addWidget(m_btLogo);
  connect(m_btLogo, &QPushButton::clicked, this, &TCadFili::btnIncluirLogoClick);
  connect(m_btCnaeFilial, &QPushButton::clicked, this, &TCadFili::btnCNAEFilialClick);

  m_chkUtilizaDav = new QCheckBox(QStringLiteral("Utiliza Pré-Venda"), m_abaComplemento);
  m_chkUtilizaDav->setObjectName(QStringLiteral("chkUtilizaDav"));
  m_chkUtilizaDav->setEnabled(false);
  m_btSpcSerasa = new QPushButton(QStringLiteral("Configuração SPC / Serasa"), m_abaComplemento);
  m_btSpcSerasa->setObjectName(QStringLiteral("btnConfiguracaoSPCSerasa"));
  m_btSpcSerasa->setAutoDefault(false);
  m_btSpcSerasa->setEnabled(false);
  if (m_abaComplemento->layout()) {
    m_abaComplemento->layout()->addWidget(m_chkUtilizaDav);
    m_abaComplemento->layout()->addWidget(m_btSpcSerasa);
  }
  connect(m_btSpcSerasa, &QPushButton::clicked, this, &TCadFili::btnConfiguracaoSPCSerasaClick);
  // PMontaContador must come first: it creates m_chkUtilizavaEcf and puts it in the page's layout,
  // and PMontaEmailsENfce then looks up that position to place the help button beside it.
  PMontaContador();
  PMontaEmailsENfce();
}

// Creates one line edit, adds it as a row of the form and registers it in m_camposIntegracao. The
// form must already sit on a widget, because the edit takes formulario->parentWidget() as its
// parent.
QLineEdit* TCadFili::FNovoCampoIntegracao(QFormLayout* formulario, const char* nome, const QString& rotulo, int maximo,
                                          bool maiusculas)
{
  auto* e = new QLineEdit(formulario->parentWidget());
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(maximo);
  e->setEnabled(false);
  // textEdited fires for typing and not for setText, so the setText below does not call this
  // again, and values loaded by PComplementoNaTela keep the case they were stored in.
  if (maiusculas)
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        // setText sends the cursor to the end, so its position is put back. Typing "b" between A
        // and C gives "AbC" with the cursor at 2; the text becomes "ABC" and the cursor returns to
        // 2 instead of jumping to 3.
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      }
    });
  formulario->addRow(rotulo, e);
  // PHabilitaIntegracao enables and disables the fields through this list, so a line edit created
  // some other way would not follow the window's state.
  m_camposIntegracao << e;
  return e;
}

void TCadFili::PMontaContador()
{
  // The accountant's and integration pages exist already: their fields go
  // into a panel of their own below whatever the page holds.
  const auto painelDaAba = [this](const char* nome, QWidget*& aba) {
    aba = m_abas->findChild<QWidget*>(QString::fromLatin1(nome));
    auto* painel = new QWidget(aba);
    // In a grid the panel takes the first row after the existing ones, and the column span of -1
    // stretches it to the right edge. Other layouts simply get it appended.
    if (auto* grade = qobject_cast<QGridLayout*>(aba->layout())) grade->addWidget(painel, grade->rowCount(), 0, 1, -1);
    else if (aba->layout()) aba->layout()->addWidget(painel);
    return painel;
  };
  QWidget* painelContador = painelDaAba("tbDadosContador", m_abaContador);
  auto* f = new QFormLayout(painelContador);
  m_contador = FNovoCampoIntegracao(f, "Contador", QStringLiteral("Nome"), 50, true);
  m_cpfContador = FNovoCampoIntegracao(f, "CpfContador", QStringLiteral("CPF"), 11, true);
  m_cnpjContador = FNovoCampoIntegracao(f, "CnpjContador", QStringLiteral("CNPJ"), 14, true);
  m_cepContador = FNovoCampoIntegracao(f, "CepContador", QStringLiteral("CEP"), 9, true);
  m_enderecoContador = FNovoCampoIntegracao(f, "EnderecoContador", QStringLiteral("Endereço"), 60, true);
  m_numEndContador = FNovoCampoIntegracao(f, "NumEndContador", QStringLiteral("Número"), 10, true);
  m_complEndContador = FNovoCampoIntegracao(f, "ComplEndContador", QStringLiteral("Complemento"), 50, true);
  m_bairroContador = FNovoCampoIntegracao(f, "BairroContador", QStringLiteral("Bairro"), 60, true);
  m_ufContador = FNovoCampoIntegracao(f, "UFContador", QStringLiteral("Estado"), 2, true);
  m_codCidadeContador = FNovoCampoIntegracao(f, "CodCidadeContador", QStringLiteral("Cidade"), 5, true);
  auto* cidades = new TListaSuspensa(painelContador);
  // The drop-down exists before the window looks at its events.
  cidades->view();
  cidades->aoFechar = [this] { PListaContadorFechada(); };
  m_cidadesContador = cidades;
  m_cidadesContador->setObjectName(QStringLiteral("MostraCidadeContador"));
  m_cidadesContador->setEnabled(false);
  f->addRow(QString(), m_cidadesContador);
  m_foneContador = FNovoCampoIntegracao(f, "FoneContador", QStringLiteral("Telefone"), 14, true);
  m_faxContador = FNovoCampoIntegracao(f, "FaxContador", QStringLiteral("Fax"), 14, true);
  // The e-mail is created without the upper-case conversion, so its letters stay as typed.
  m_emailContador = FNovoCampoIntegracao(f, "EMailContador", QStringLiteral("Email"), 100, false);
  auto* gbCrc = new QGroupBox(QStringLiteral("Dados CRC"), painelContador);
  gbCrc->setObjectName(QStringLiteral("gbDadosCRC"));
  auto* fCrc = new QFormLayout(gbCrc);
  f->addRow(gbCrc);
  m_crc = FNovoCampoIntegracao(fCrc, "edCRC", QStringLiteral("CRC"), 15, true);
  m_sequencialCrc = FNovoCampoIntegracao(fCrc, "edSequencialCRC", QStringLiteral("Sequencial"), 30, true);
  m_validadeCrc = FNovoCampoIntegracao(fCrc, "edValidadeCRC", QStringLiteral("Validade"), 10, false);
  // The mask admits digits only and keeps the two slashes in the text even when nothing is typed,
  // so an isEmpty test on this field does not detect a blank date. FValidadeCrcTela exists for
  // that reason.
  m_validadeCrc->setInputMask(QStringLiteral("99/99/9999;_"));
  PMascaraCep(m_cepContador);
  // The city list offers the cities of the accountant's state and follows the code.
  connect(m_ufContador, &QLineEdit::textChanged, this, [this](const QString& t) { PFiltraCidadesContador(t); });
  // The code field is the master and the combo follows it. The code is passed through
  // FZeroEsquerda with 5, the field's maximum length, before the lookup; a code that is not in the
  // list leaves the combo without a selection, because findData returns -1.
  connect(m_codCidadeContador, &QLineEdit::textChanged, this, [this](const QString& t) {
    const QSignalBlocker b(m_cidadesContador);
    m_cidadesContador->setCurrentIndex(t.trimmed().isEmpty() ? -1
                                                              : m_cidadesContador->findData(FZeroEsquerda(t, 5)));
  });
  // activated comes from a choice by the user, not from setCurrentIndex. Writing the code triggers
  // the textChanged handler above, which selects the same city again under its signal blocker, so
  // the two do not chase each other.
  connect(m_cidadesContador, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) m_codCidadeContador->setText(m_cidadesContador->itemData(i).toString());
  });
  // Digits cannot be typed in the state.
  connect(m_ufContador, &QLineEdit::textEdited, m_ufContador, [this](const QString& t) {
    QString l = t;
    l.remove(QRegularExpression(QStringLiteral("[0-9]")));
    if (l != t) m_ufContador->setText(l);
  });
  m_btAlertaFiscal = new QPushButton(QStringLiteral("Configuração"), painelContador);
  m_btAlertaFiscal->setObjectName(QStringLiteral("btnConfigAlertaFiscal"));
  m_btAlertaFiscal->setAutoDefault(false);
  m_btAlertaFiscal->setEnabled(false);
  f->addRow(QStringLiteral(" Alerta de emissão de documento fiscal "), m_btAlertaFiscal);
  connect(m_btAlertaFiscal, &QPushButton::clicked, this, [this] {
    TCursorEspera espera;
    try {
      TfrmConfigAlertaDocumentoFiscal::PAbreConfiguracao(FCodigoNaTela().trimmed());
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  });

  auto* socio = new QGroupBox(QStringLiteral(" Sócio Principal (Signitário) "), m_abaComplemento);
  socio->setObjectName(QStringLiteral("grbSocioPrincipal"));
  auto* fs = new QFormLayout(socio);
  m_nomeSocio = FNovoCampoIntegracao(fs, "edtNomeSocio", QStringLiteral("Nome"), 50, false);
  m_tipoSocio = FNovoCampoIntegracao(fs, "edtCodTipoPes", QStringLiteral("Tipo pessoa"), 1, true);
  m_cmbTipoSocio = new QComboBox(socio);
  m_cmbTipoSocio->setObjectName(QStringLiteral("cmbMostraTipoPes"));
  m_cmbTipoSocio->addItems({QStringLiteral("FÍSICA"), QStringLiteral("JURÍDICA")});
  m_cmbTipoSocio->setCurrentIndex(-1);
  m_cmbTipoSocio->setEnabled(false);
  fs->addRow(QString(), m_cmbTipoSocio);
  m_cgcSocio = FNovoCampoIntegracao(fs, "edtCGCCPFSocio", QStringLiteral("CNPJ/CPF"), 18, false);
  // Runs for typed letters and also for letters set by code, so loading a branch, picking in the
  // combo and typing all end with the combo and the number's mask matching the letter.
  connect(m_tipoSocio, &QLineEdit::textChanged, this, [this](const QString& l) {
    // The comparison has to come before the combo is moved, while it still shows the previous
    // kind. With FÍSICA on show and a new letter that stands for JURÍDICA, the number is cleared,
    // then the combo moves to index 1 and the CNPJ mask is set. A combo at -1 had no previous
    // kind, so the number stays.
    const QString texto = contadorfilial::FTextoTipoPessoa(l);
    // A number typed under the other kind is emptied.
    if (!texto.isEmpty() && m_cmbTipoSocio->currentText() != texto && m_cmbTipoSocio->currentIndex() >= 0)
      m_cgcSocio->clear();
    const QSignalBlocker b(m_cmbTipoSocio);
    m_cmbTipoSocio->setCurrentIndex(texto.isEmpty() ? -1 : m_cmbTipoSocio->findText(texto));
    PMascaraCgcSocio();
  });
  connect(m_cmbTipoSocio, &QComboBox::activated, this, [this](int i) {
    // Index 1 is JURÍDICA, the second item added above, and gives J; the other gives F. Reordering
    // the items would break this and PMascaraCgcSocio, which also relies on the index.
    m_tipoSocio->setText(i == 1 ? QStringLiteral("J") : QStringLiteral("F"));
    // Chosen otherwise than with Enter, Esc or the arrows: the focus goes on.
    const int t = ultimaTecla();
    if (t != Qt::Key_Return && t != Qt::Key_Enter && t != Qt::Key_Escape && t != Qt::Key_Up && t != Qt::Key_Down)
      focusNextChild();
  });
  m_chkUtilizavaEcf = new QCheckBox(QStringLiteral("Utilizava Orvalis NFC-e"), m_abaComplemento);
  m_chkUtilizavaEcf->setObjectName(QStringLiteral("chkUtilizavaEcf"));
  m_chkUtilizavaEcf->setEnabled(false);
  // Stays hidden until PMostraIntegracao has read from the branch whether it should be seen.
  m_chkUtilizavaEcf->hide();
  if (m_abaComplemento->layout()) {
    m_abaComplemento->layout()->addWidget(socio);
    m_abaComplemento->layout()->addWidget(m_chkUtilizavaEcf);
  }

  QWidget* painelIntegracao = painelDaAba("tshIntegracao", m_abaIntegracao);
  auto* li = new QVBoxLayout(painelIntegracao);
  auto* tef = new QGroupBox(QStringLiteral("Smart TEF"), painelIntegracao);
  tef->setObjectName(QStringLiteral("grpSmartTEF"));
  auto* ft = new QFormLayout(tef);
  m_usuarioTef = FNovoCampoIntegracao(ft, "edtUsuarioSmartTEF", QStringLiteral("Usuário"), 100, false);
  m_senhaTef = FNovoCampoIntegracao(ft, "edtSenhaSmartTEF", QStringLiteral("Senha"), 100, false);
  // The password is never shown.
  m_senhaTef->setEchoMode(QLineEdit::Password);
  m_chaveTef = FNovoCampoIntegracao(ft, "edtChaveSmartTEF", QStringLiteral("Chave OCP"), 100, false);
  li->addWidget(tef);
  auto* caps = new QGroupBox(QStringLiteral("Porto Seguro (CAPS) "), painelIntegracao);
  caps->setObjectName(QStringLiteral("grpPortoSeguro"));
  auto* fc = new QFormLayout(caps);
  // Eleven characters are what the formatted code needs at most: nine digits plus two points, as
  // in 999.999.999.
  m_codCaps = FNovoCampoIntegracao(fc, "CodCaps", QStringLiteral("Código do CAPS"), 11, false);
  m_clientIdCaps = FNovoCampoIntegracao(fc, "edtClientIdCAPS", QStringLiteral("Client ID"), 30, false);
  m_empresaCaps = FNovoCampoIntegracao(
    fc, "edtEmpresaEmissaoFiscalCAPS", QStringLiteral("Código da empresa responsável pela emissão do documento fiscal"), 11,
    false);
  fc->addRow(new QLabel(QStringLiteral("Essas informações são fornecidas pela Porto Seguro."), caps));
  // The validator limits typing to nine digits. PMostraCodCaps still can put points in the text,
  // because setText is not held back by a validator; the focus handler removes them again before
  // the user edits.
  for (QLineEdit* e : {m_codCaps, m_empresaCaps})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
  li->addWidget(caps);
  li->addStretch();
}

// Returns the date as text, with blanks around the slashes when no digit was entered, so that
// saving and checking see one single form of an empty date.
QString TCadFili::FValidadeCrcTela() const
{
  // The masked edit shows its separators when nothing was typed.
  const QString t = m_validadeCrc->text();
  return FExtraiDigitos(t).isEmpty() ? QStringLiteral("  /  /    ") : t;
}

// Gathers the fields into the structure that is saved. It reads the screen as it is and checks
// nothing; the FValida methods do that. PComplementoNaTela is its counterpart, so a new field has
// to be added to both.
TDadosFilialComplemento TCadFili::FComplementoTela() const
{
  TDadosFilialComplemento d;
  d.contador = m_contador->text();
  d.cpfContador = m_cpfContador->text();
  d.cnpjContador = m_cnpjContador->text();
  // The CEP is stored as digits, without the punctuation of its mask.
  d.cepContador = FExtraiDigitos(m_cepContador->text());
  d.enderecoContador = m_enderecoContador->text();
  d.numEndContador = m_numEndContador->text();
  d.complEndContador = m_complEndContador->text();
  d.bairroContador = m_bairroContador->text();
  d.ufContador = m_ufContador->text();
  d.codCidadeContador = m_codCidadeContador->text();
  d.foneContador = m_foneContador->text();
  d.faxContador = m_faxContador->text();
  d.emailContador = m_emailContador->text();
  d.crc = m_crc->text();
  d.sequencialCrc = m_sequencialCrc->text();
  d.validadeCrc = FValidadeCrcTela();
  d.socioPrincipal = m_nomeSocio->text();
  d.pessoaSocio = m_tipoSocio->text();
  d.cpfPrincipal = m_cgcSocio->text();
  d.usuarioSmartTef = m_usuarioTef->text();
  d.senhaSmartTef = m_senhaTef->text();
  d.chaveSmartTef = m_chaveTef->text();
  d.codCaps = m_codCaps->text();
  d.clientIdCaps = m_clientIdCaps->text();
  d.empresaEmissaoFiscalCaps = m_empresaCaps->text();
  d.utilizavaEcf = m_chkUtilizavaEcf->isChecked();
  return d;
}

// The order of the calls matters, because some of these fields have textChanged handlers. The
// state goes in before the city code, so that the list is already filled with that state's cities
// when the code looks itself up.
void TCadFili::PComplementoNaTela(const TDadosFilialComplemento& d)
{
  m_contador->setText(d.contador);
  m_cpfContador->setText(d.cpfContador);
  m_cnpjContador->setText(d.cnpjContador);
  m_cepContador->setText(d.cepContador);
  m_enderecoContador->setText(d.enderecoContador);
  m_numEndContador->setText(d.numEndContador);
  m_complEndContador->setText(d.complEndContador);
  m_bairroContador->setText(d.bairroContador);
  m_ufContador->setText(d.ufContador);
  m_codCidadeContador->setText(d.codCidadeContador);
  m_foneContador->setText(d.foneContador);
  m_faxContador->setText(d.faxContador);
  m_emailContador->setText(d.emailContador);
  m_crc->setText(d.crc);
  m_sequencialCrc->setText(d.sequencialCrc);
  m_validadeCrc->setText(d.validadeCrc);
  m_nomeSocio->setText(d.socioPrincipal);
  // The kind is set before the number: its handler may clear the number and change the mask. The
  // other way round, the number just loaded could be wiped.
  m_tipoSocio->setText(d.pessoaSocio);
  m_cgcSocio->setText(d.cpfPrincipal);
  m_usuarioTef->setText(d.usuarioSmartTef);
  m_senhaTef->setText(d.senhaSmartTef);
  m_chaveTef->setText(d.chaveSmartTef);
  m_codCaps->setText(d.codCaps);
  // setText leaves the bare code, so it is formatted here as it would be on leaving the field.
  PMostraCodCaps();
  m_clientIdCaps->setText(d.clientIdCaps);
  m_empresaCaps->setText(d.empresaEmissaoFiscalCaps);
  m_chkUtilizavaEcf->setChecked(d.utilizavaEcf);
}

// Shows the message, brings the field's page forward and focuses the field. It returns false in
// every case, which lets the checks end with "m.isEmpty() || FFocoIntegracao(...)": true when
// there is no message, otherwise the alert and a refusal.
bool TCadFili::FFocoIntegracao(QWidget* aba, QWidget* campo, const QString& mensagem)
{
  TMessageUtil::FAlerta(mensagem);
  // The page is changed first so that the field is visible when it receives the focus.
  m_abas->setCurrentWidget(aba);
  if (campo->isEnabled()) campo->setFocus();
  return false;
}

// A disabled field passes, so a branch that is only being viewed is not refused for its stored
// state.
bool TCadFili::FValidaEstadoContador()
{
  if (!m_ufContador->isEnabled()) return true;
  const QString m = TContadorFilialBO(m_bo->conexao()).FMensagemEstado(m_ufContador->text(), m_codCidadeContador->text());
  if (m.isEmpty()) return true;
  // Recognised by its exact wording, so the text here and the one FMensagemEstado returns must
  // stay identical. In this case both fields are emptied, since the city code depends on the
  // state; after other messages the typed values remain.
  if (m == u"Este estado não foi cadastrado!") {
    m_ufContador->clear();
    m_codCidadeContador->clear();
  }
  return FFocoIntegracao(m_abaContador, m_ufContador, m);
}

bool TCadFili::FValidaCidadeContador()
{
  // FMensagemCidade works on this local, and whatever it holds afterwards goes back into the field
  // when the city passes. On a refusal the field is emptied instead.
  QString cidade = m_codCidadeContador->text();
  const QString m = TContadorFilialBO(m_bo->conexao()).FMensagemCidade(m_ufContador->text(), cidade);
  m_codCidadeContador->setText(m.isEmpty() ? cidade : QString());
  return m.isEmpty() || FFocoIntegracao(m_abaContador, m_codCidadeContador, m);
}

bool TCadFili::FValidaEmailContador()
{
  const QString m = contadorfilial::FMensagemEmail(m_emailContador->text());
  return m.isEmpty() || FFocoIntegracao(m_abaContador, m_emailContador, m);
}

bool TCadFili::FValidaCpfContador()
{
  const QString m = contadorfilial::FMensagemCpf(m_cpfContador->text());
  return m.isEmpty() || FFocoIntegracao(m_abaContador, m_cpfContador, m);
}

bool TCadFili::FValidaCnpjContador()
{
  const QString m = contadorfilial::FMensagemCnpj(m_cnpjContador->text());
  return m.isEmpty() || FFocoIntegracao(m_abaContador, m_cnpjContador, m);
}

bool TCadFili::FValidaValidadeCrc()
{
  if (!m_validadeCrc->isEnabled()) return true;
  QString completada;
  // The check also hands back a completed date through completada, and this is written to the
  // field even when there is a message, so the user sees the value that was judged. A blank result
  // clears the field.
  const QString m = contadorfilial::FMensagemValidadeCrc(FValidadeCrcTela(), &completada);
  if (!contadorfilial::FValidadeEmBranco(completada)) m_validadeCrc->setText(completada);
  else m_validadeCrc->clear();
  return m.isEmpty() || FFocoIntegracao(m_abaContador, m_validadeCrc, m);
}

// Checks the partner's number through FCgcCpfSocio and redraws it under the mask that fits the
// returned form. The screen is updated before the message is tested, so this also happens when the
// number is refused.
bool TCadFili::FValidaCgcSocio()
{
  if (!m_cgcSocio->isEnabled()) return true;
  QString m;
  const QString numero = contadorfilial::FCgcCpfSocio(m_cgcSocio->text(), &m);
  // The number goes back under the mask of the kind it passed as.
  const QString digitos = FExtraiDigitos(numero);
  if (digitos.isEmpty()) {
    // Removing a mask also discards the length limit Qt took from it, hence the explicit 14, the
    // number of digits in a CNPJ without punctuation.
    m_cgcSocio->setInputMask(QString());
    m_cgcSocio->setMaxLength(14);
    m_cgcSocio->clear();
  } else {
    // A slash occurs in a formatted CNPJ and not in a CPF, so it decides the mask. Only the digits
    // are then set, as the mask supplies the punctuation: 11 digits fill the CPF mask and 14 the
    // CNPJ one.
    m_cgcSocio->setInputMask(numero.contains(QLatin1Char('/')) ? QStringLiteral("99.999.999/9999-99;_")
                                                 : QStringLiteral("999.999.999-99;_"));
    m_cgcSocio->setText(digitos);
  }
  return m.isEmpty() || FFocoIntegracao(m_abaComplemento, m_cgcSocio, m);
}

// Accepts or refuses the letter of the partner's kind; focoNoCombo is passed on to
// FMensagemTipoPessoa, which takes it into account for the message. An accepted letter brings the
// combo and mask into line, while a refused one that is not empty removes the combo's selection.
bool TCadFili::FValidaTipoSocio(bool focoNoCombo)
{
  if (!m_tipoSocio->isEnabled()) return true;
  const QString letra = m_tipoSocio->text();
  const QString m = contadorfilial::FMensagemTipoPessoa(letra, focoNoCombo);
  if (m.isEmpty()) {
    const QString texto = contadorfilial::FTextoTipoPessoa(letra);
    if (!texto.isEmpty()) {
      const QSignalBlocker b(m_cmbTipoSocio);
      m_cmbTipoSocio->setCurrentIndex(m_cmbTipoSocio->findText(texto));
      PMascaraCgcSocio();
    }
    return true;
  }
  if (!letra.isEmpty()) {
    const QSignalBlocker b(m_cmbTipoSocio);
    m_cmbTipoSocio->setCurrentIndex(-1);
  }
  return FFocoIntegracao(m_abaComplemento, m_tipoSocio, m);
}

// Chooses the mask from the combo's index: 0 for CPF, 1 for CNPJ, none without a selection.
// Callers must therefore have set the combo first.
void TCadFili::PMascaraCgcSocio()
{
  const int tipo = m_cmbTipoSocio->currentIndex();
  const QString mascara = tipo == 0   ? QStringLiteral("999.999.999-99;_")
                          : tipo == 1 ? QStringLiteral("99.999.999/9999-99;_")
                                      : QString();
  // With the right mask already in place nothing is touched, so entering the field does not
  // rewrite its text or move the cursor.
  if (m_cgcSocio->inputMask() == mascara) return;
  // The digits are taken out before the mask changes, because setInputMask rewrites or empties the
  // text. They are then laid out again under the new mask.
  const QString digitos = FExtraiDigitos(m_cgcSocio->text());
  m_cgcSocio->setInputMask(mascara);
  if (mascara.isEmpty()) m_cgcSocio->setMaxLength(14);
  m_cgcSocio->setText(digitos);
}

// Handles the events of the accountant's, partner's and integration fields. True means the event
// is consumed, which happens when Enter is pressed on a field whose check fails; false lets the
// event go on.
bool TCadFili::FEventoContador(QObject* alvo, QEvent* evento)
{
  const QEvent::Type tipo = evento->type();
  if (FEventoCidadeContador(alvo, evento)) return true;
  if (tipo == QEvent::FocusIn) {
    if (alvo == m_foneContador || alvo == m_faxContador) {
      // Telephones are edited as digits.
      auto* e = static_cast<QLineEdit*>(alvo);
      e->setText(FExtraiDigitos(e->text()));
    } else if (alvo == m_codCaps) {
      m_codCaps->setText(FExtraiDigitos(m_codCaps->text()));
    } else if (alvo == m_cgcSocio) {
      PMascaraCgcSocio();
    } else if (alvo == m_cmbTipoSocio && FUltimaTeclaEnter() && m_tipoSocio->text().isEmpty()) {
      m_tipoSocio->setText(QStringLiteral("F"));
      m_cmbTipoSocio->showPopup();
    }
    return false;
  }
  if (tipo == QEvent::FocusOut && alvo == m_codCaps) {
    // A blank code becomes 0; the code is shown with its thousands points.
    if (m_codCaps->text().trimmed().isEmpty()) m_codCaps->setText(QStringLiteral("0"));
    PMostraCodCaps();
    return false;
  }
  if (tipo == QEvent::FocusOut && (alvo == m_foneContador || alvo == m_faxContador)) {
    auto* e = static_cast<QLineEdit*>(alvo);
    // Reverses what FocusIn did: the digits edited by the user are formatted again for display.
    e->setText(FFormataTelefone(FExtraiDigitos(e->text())));
    return false;
  }
  if (tipo != QEvent::KeyPress) return false;
  const int tecla = static_cast<QKeyEvent*>(evento)->key();
  if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
  if (Opcao() != u"I" && Opcao() != u"A") return false;
  // With the list open, Enter belongs to the list and chooses an item, so no check is run yet.
  if (alvo == m_cmbTipoSocio && m_cmbTipoSocio->view()->isVisible()) return false;
  // Leaving a field with Enter runs its check; a refusal keeps the focus on it.
  const std::pair<QObject*, bool (TCadFili::*)()> checagens[] = {
    {m_ufContador, &TCadFili::FValidaEstadoContador}, {m_codCidadeContador, &TCadFili::FValidaCidadeContador},
    {m_emailContador, &TCadFili::FValidaEmailContador}, {m_cpfContador, &TCadFili::FValidaCpfContador},
    {m_cnpjContador, &TCadFili::FValidaCnpjContador},   {m_validadeCrc, &TCadFili::FValidaValidadeCrc},
    {m_cgcSocio, &TCadFili::FValidaCgcSocio},          {m_cidadesContador, &TCadFili::FValidaCidadeContador},
  };
  for (QLineEdit* campo : {m_usuarioTef, m_senhaTef, m_chaveTef})
    if (alvo == campo) return !FValidaSmartTef(campo);
  // Enter on the letter goes on to the combo beside it.
  if (alvo == m_tipoSocio) return !FValidaTipoSocio(m_cmbTipoSocio->isEnabled());
  if (alvo == m_cmbTipoSocio) return !FValidaTipoSocio(true);
  for (const auto& [campo, checagem] : checagens)
    if (alvo == campo) return !(this->*checagem)();
  return false;
}

// Stops at the first refusal, so the user gets one alert and the focus stays on that field. The
// state is checked before the city because the city check uses both.
bool TCadFili::FValidaContadorTela()
{
  return FValidaEstadoContador() && FValidaCidadeContador() && FValidaEmailContador() && FValidaCpfContador() &&
         FValidaCnpjContador() && FValidaValidadeCrc();
}

bool TCadFili::FValidaSocioTela()
{
  if (Opcao() != u"I" && Opcao() != u"A") return true;
  const QString letra = m_tipoSocio->text();
  // The number is checked only for the letters F and J. With another letter, or none, the method
  // returns true without looking at the number.
  return (letra != u"F" && letra != u"J") || FValidaCgcSocio();
}

bool TCadFili::FValidaSmartTefTela()
{
  for (QLineEdit* campo : {m_usuarioTef, m_senhaTef, m_chaveTef})
    if (!FValidaSmartTef(campo)) return false;
  return true;
}

bool TCadFili::FConfirmaEmailContador()
{
  if (Opcao() != u"I" && Opcao() != u"A") return true;
  // An accountant without e-mail while fiscal-alert e-mails are configured: asked.
  std::unique_ptr<TConfiguraalertafiscal> cfg;
  // A configuration that cannot be read is treated as absent, so this failure does not block the
  // save. FPerguntaEmailContador then receives a null pointer.
  try {
    cfg = TConfigAlertaFiscalController::getInstancia()->getConfiguracaoPorEmpresa(FCodigoNaTela().trimmed());
  } catch (const EErro&) {
    cfg.reset();
  }
  if (contadorfilial::FPerguntaEmailContador(m_emailContador->text(), cfg.get()) &&
      !TMessageUtil::FConfirmacaoFoco(contadorfilial::FPerguntaSemEmailContador(), m_emailContador)) {
    m_abas->setCurrentWidget(m_abaContador);
    if (m_emailContador->isEnabled()) m_emailContador->setFocus();
    return false;
  }
  return true;
}

// Brings in the branch's data in separate steps, each catching its own EErro, so a failure in one
// still lets the following ones run. The values at entry are recorded along the way for
// PDepoisDeGravarIntegracao to compare.
void TCadFili::PMostraIntegracao(const QString& codEmpresa)
{
  try {
    PComplementoNaTela(TContadorFilialBO(m_bo->conexao()).FLe(codEmpresa));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  // Taken from the checkbox after the fields are filled; read earlier, it would hold the state of
  // the branch shown before.
  m_ecfNaEntrada = m_chkUtilizavaEcf->isChecked();
  // The NFC-e flag is shown only for a branch on the suite's checkout.
  const bool checkout = tabela()->texto(QStringLiteral("UTILIZAORVALISCHECKOUT")).trimmed() == u"1";
  m_chkUtilizavaEcf->setVisible(checkout);
  m_btInfNfce->setVisible(checkout);
  try {
    m_davNaEntrada = TProvisionamentoFilial(m_bo->conexao()).FUtilizaDav(codEmpresa);
  } catch (const EErro&) {
    // If the setting cannot be read, the switch is shown as off without an alert.
    m_davNaEntrada = false;
  }
  m_chkUtilizaDav->setChecked(m_davNaEntrada);
  // The stored logo is read when the branch is shown, unless the user removed it.
  m_logo = logofilial::TLogoFilial{};
  try {
    const QByteArray bytes = m_bo->FLogoPrincipal(codEmpresa);
    m_logo.temImagem = !bytes.isEmpty();
    m_logo.bytes = bytes;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível carregar a logo da filial.\n") + e.mensagem());
  }
}

void TCadFili::PLimpaIntegracao()
{
  // Cleared fields start with the pre-sale state at entry on (an inclusion resets nothing).
  m_davNaEntrada = true;
  m_chkUtilizaDav->setChecked(false);
  PComplementoNaTela(TDadosFilialComplemento{});
  // Must follow the line above, which blanks the code: PMostraCodCaps skips a blank text, so the 0
  // has to be written here. It is the same value the field gets when it is left blank.
  m_codCaps->setText(QStringLiteral("0"));
  m_logo = logofilial::TLogoFilial{};
}

// Sets the enabled state of the whole group. Several checks accept a disabled field straight away,
// so what is switched here also decides what gets validated.
void TCadFili::PHabilitaIntegracao(bool habilitado)
{
  m_chkUtilizaDav->setEnabled(habilitado);
  // This also enables the three Smart TEF fields, so the narrower rule for them has to come
  // afterwards. FValidaSmartTef then lets their blanks pass for a branch that is not the logged
  // one, as they are disabled.
  for (QLineEdit* e : m_camposIntegracao) e->setEnabled(habilitado);
  m_cmbTipoSocio->setEnabled(habilitado);
  m_cidadesContador->setEnabled(habilitado);
  m_chkUtilizavaEcf->setEnabled(habilitado);
  // The Smart TEF credentials are edited only for the logged branch.
  TSessao* s = TSessao::get();
  const bool logada = s->existeFilialLogada() && s->getFilialLogada()->GetCodempresa().trimmed() == FCodigoNaTela().trimmed();
  for (QLineEdit* e : {m_usuarioTef, m_senhaTef, m_chaveTef}) e->setEnabled(habilitado && logada);
  // Fiscal-alert configuration: ADMIN, MESTRE (exact names) and managers.
  bool permitido = false;
  // Without a logged user the button stays off. The user name is compared as it comes, including
  // case and blanks, whereas the manager flag is trimmed first.
  if (habilitado && s->getUsuarioLogado()) {
    const QString u = s->getUsuarioLogado()->GetUsuario();
    permitido = u == u"ADMIN" || u == u"MESTRE" || s->getUsuarioLogado()->GetGerente().trimmed() == u"S";
  }
  m_btAlertaFiscal->setEnabled(permitido);
  m_btSpcSerasa->setEnabled(habilitado);
  m_btCnaeFilial->setEnabled(habilitado);
}

// Hands the screen's state to the business object and has to run before the save. The logo and the
// complement go as addresses, so they are members: a local structure would be gone once this
// method returns.
void TCadFili::PPreparaGravacaoIntegracao()
{
  m_bo->setPreVenda(m_chkUtilizaDav->isChecked(), m_davNaEntrada);
  m_bo->setLogo(&m_logo);
  m_dadosComplemento = FComplementoTela();
  m_bo->setComplemento(&m_dadosComplemento);
}

void TCadFili::PDepoisDeGravarIntegracao(bool alteracao)
{
  for (const QString& aviso : m_bo->FAvisos()) TMessageUtil::FAlerta(aviso);
  // Only a switch turned on by this alteration calls for a restart. If it was already on at entry,
  // or is being turned off, nothing is said.
  if (alteracao && m_chkUtilizaDav->isChecked() && !m_davNaEntrada) {
    QString pafEcf;
    try {
      pafEcf = TParamecf::GetUtilizapafecf(TParametrosBO::getInstancia()->getParamEcf().get());
    } catch (const EErro&) {
      // If the parameter cannot be read the text stays empty, which leads to the Pré-venda wording
      // below.
      pafEcf.clear();
    }
    TMessageUtil::FInformacao(pafEcf == u"S" ? QStringLiteral("Reinicie o sistema para utilizar o DAV.")
                                             : QStringLiteral("Reinicie o sistema para utilizar a Pré-venda."));
  }
  // The branch stays on display, or the window goes on to alter another code.
  if (alteracao && m_chkUtilizavaEcf->isChecked() && !m_ecfNaEntrada) {
    if (RegistroSelecionado())
      TMessageUtil::FAlerta(
        QStringLiteral("Reinicie o sistema para utilizar a rotina 'Pesquisa Status' no módulo Retaguarda ECF."));
    else
      TMessageUtil::FInformacao(QStringLiteral("Reinicie o sistema para utilizar a Pesquisa Status."));
  }
  // The saved state becomes the new state at entry. Otherwise a second save with the window still
  // open would announce the same restart again.
  m_davNaEntrada = m_chkUtilizaDav->isChecked();
  m_ecfNaEntrada = m_chkUtilizavaEcf->isChecked();
}

void TCadFili::btnIncluirLogoClick()
{
  // Works on the logo in memory. PPreparaGravacaoIntegracao passes m_logo to the business object
  // when the branch is saved.
  TfrmCadLogoFilial::PCadastraLogo(this, m_logo, Opcao());
}

void TCadFili::btnCNAEFilialClick()
{
  // The branch on screen throughout: its list is edited and its principal
  // code comes back into the field, saved with the branch.
  const QString codigo = FCodigoNaTela();
  if (m_codigo->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Informe primeiro o código da empresa!"));
    return;
  }
  QString principal;
  {
    TCursorEspera espera;
    principal = TfrmCNAEFilial::FExecuta(m_bo->conexao(), codigo, FNivelAcessoTela(), m_cnae->text(), this);
  }
  // The returned code replaces the field's text; the field's current value was passed in as the
  // starting principal code.
  m_cnae->setText(principal);
}

// Starts the configuration with the program folder, the connection in use and the current session.
// Without a logged user or branch, an empty text goes in its place. A returned text is a notice
// for the user, and an empty one means there is nothing to show.
void TCadFili::btnConfiguracaoSPCSerasaClick()
{
  TConexaoBanco* c = TConexao::get()->getConexao();
  TSessao* s = TSessao::get();
  const QString usuario = s->getUsuarioLogado() ? s->getUsuarioLogado()->GetUsuario() : QString();
  const QString filial = s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
  const QString aviso =
    TConfiguracaoSpcSerasa::FAbre(FPastaPrograma(), c->caminhoBanco(), c->usuario(), c->senha(), usuario, filial);
  if (!aviso.isEmpty()) TMessageUtil::FAlerta(aviso);
}

// ------------------------------------------------------------------ accountant's city list

void TCadFili::PFiltraCidadesContador(const QString& estado)
{
  const QSignalBlocker b(m_cidadesContador);
  m_cidadesContador->clear();
  try {
    for (const auto& [codigo, nome] : TContadorFilialBO(m_bo->conexao()).FCidadesDoEstado(estado))
      m_cidadesContador->addItem(nome, codigo);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  // The code typed earlier is kept and looked up in the new list. If it belongs to another state,
  // findData gives -1 and the combo shows nothing, while the code field remains as it was for
  // FValidaCidadeContador to judge.
  const QString c = m_codCidadeContador->text().trimmed();
  m_cidadesContador->setCurrentIndex(c.isEmpty() ? -1 : m_cidadesContador->findData(FZeroEsquerda(c, 5)));
}

// Checks the branch's own state, m_estado, and moves to it when there is a message. A read error
// is shown in the same way and also returns false.
bool TCadFili::FAvisaEstadoDaFilial()
{
  QString m;
  try {
    m = TContadorFilialBO(m_bo->conexao()).FMensagemEstadoFilial(m_estado->text());
  } catch (const EErro& e) {
    m = e.mensagem();
  }
  if (m.isEmpty()) return true;
  // Another comparison by exact wording: it must match the text from FMensagemEstadoFilial, or the
  // field would no longer be emptied.
  if (m == u"O Estado da filial não está cadastrado!") m_estado->clear();
  TMessageUtil::FAlerta(m);
  m_abas->setCurrentWidget(m_abaGerais);
  TMessageUtil::PFoco(m_estado);
  return false;
}

// Called when the city list closes. m_teclaListaContador holds the last key the open list
// received, recorded by FEventoCidadeContador, and is reset here so that it does not count for the
// next closing.
void TCadFili::PListaContadorFechada()
{
  // Closed otherwise than with Esc or Enter (a click): the focus goes on.
  const int t = m_teclaListaContador;
  m_teclaListaContador = 0;
  if (t == Qt::Key_Escape || t == Qt::Key_Return || t == Qt::Key_Enter) return;
  // Queued so that it runs after the list has finished closing and the focus has settled. The test
  // inside then skips the move if the focus has meanwhile gone to another field.
  QMetaObject::invokeMethod(
    this,
    [this] {
      if (focusWidget() == m_cidadesContador) focusNextChild();
    },
    Qt::QueuedConnection);
}

// Does two jobs: it records keys while the city list is open, and checks the branch's state when
// the combo gets the focus. It returns false on every path, so FEventoContador carries on with the
// same event.
bool TCadFili::FEventoCidadeContador(QObject* alvo, QEvent* evento)
{
  const QEvent::Type tipo = evento->type();
  if (!m_cidadesContador || (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride && tipo != QEvent::FocusIn))
    return false;
  QAbstractItemView* v = m_cidadesContador->view();
  // Enter closes the list already on its shortcut check, before the key press.
  if (tipo != QEvent::FocusIn && v->isVisible() && (alvo == v || alvo == v->viewport() || alvo == v->window())) {
    // The keys typed in the open list are not the window's: kept to tell how it closed.
    m_teclaListaContador = static_cast<QKeyEvent*>(evento)->key();
    return false;
  }
  if (tipo != QEvent::FocusIn || alvo != m_cidadesContador) return false;
  const auto razao = static_cast<QFocusEvent*>(evento)->reason();
  // Skips focus that merely returns, such as on switching back to the program or when a popup
  // closes; otherwise the alert would appear again without the user having entered the field.
  if (m_validandoOk || m_avisandoEstadoFilial || razao == Qt::ActiveWindowFocusReason ||
      razao == Qt::PopupFocusReason || (Opcao() != u"I" && Opcao() != u"A"))
    return false;
  // Entering the list checks the branch's own state, not the accountant's.
  m_avisandoEstadoFilial = true;
  const bool ok = FAvisaEstadoDaFilial();
  m_avisandoEstadoFilial = false;
  // The list opens by itself only when the state passed, the user arrived with Enter and no city
  // code is present. The recorded key is cleared first, so that the Enter that led here is not
  // read as the one closing the list.
  if (ok && FUltimaTeclaEnter() && m_codCidadeContador->text().trimmed().isEmpty()) {
    m_teclaListaContador = 0;
    m_cidadesContador->showPopup();
  }
  return false;
}

// ------------------------------------------------------------------ CAPS, e-mails, NFC-e, deletion

void TCadFili::PMostraCodCaps()
{
  // While the user is in the field it must hold plain digits, so it is not formatted then. On
  // FocusOut the focus has already moved, so the call made there does go on.
  if (m_codCaps->hasFocus()) return;
  const QString digitos = FExtraiDigitos(m_codCaps->text());
  if (digitos.isEmpty()) return;
  m_codCaps->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(digitos.toLongLong()));
}

void TCadFili::PMontaEmailsENfce()
{
  m_sbEmails = new QToolButton(m_abaGerais);
  m_sbEmails->setObjectName(QStringLiteral("sbEmails"));
  m_sbEmails->setText(QStringLiteral("..."));
  m_sbEmails->setToolTip(QStringLiteral("Cadastro de emails para Nfe."));
  // Without a focus policy the button stays out of the tab order and a click does not take the
  // focus from the field being edited.
  m_sbEmails->setFocusPolicy(Qt::NoFocus);
  if (auto* grade = qobject_cast<QGridLayout*>(m_abaGerais->layout())) {
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    // Finds the row of the e-mail field, so that the button lands on the same line in column 2.
    // The row and column spans are read because the call requires them, but are not used.
    grade->getItemPosition(grade->indexOf(m_email), &linha, &coluna, &linhas, &colunas);
    grade->addWidget(m_sbEmails, linha, 2);
  }
  connect(m_sbEmails, &QToolButton::clicked, this, &TCadFili::sbEmailsClick);

  m_btInfNfce = new QToolButton(m_abaComplemento);
  m_btInfNfce->setObjectName(QStringLiteral("btnInfNfce"));
  m_btInfNfce->setText(QStringLiteral("?"));
  m_btInfNfce->setFocusPolicy(Qt::NoFocus);
  m_btInfNfce->hide();
  if (auto* grade = qobject_cast<QGridLayout*>(m_abaComplemento->layout())) {
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    // Relies on m_chkUtilizavaEcf being in this layout already; the button goes in the column to
    // its right. Both are shown or hidden together by PMostraIntegracao.
    grade->getItemPosition(grade->indexOf(m_chkUtilizavaEcf), &linha, &coluna, &linhas, &colunas);
    grade->addWidget(m_btInfNfce, linha, coluna + 1, Qt::AlignLeft);
  }
  connect(m_btInfNfce, &QToolButton::clicked, this, &TCadFili::btnInfNfceClick);
}

void TCadFili::sbEmailsClick()
{
  if (m_codigo->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Informe primeiro o código da empresa!"));
    return;
  }
  TCursorEspera espera;
  // One window for the whole run, shown without blocking the register.
  TFCadEmailsNfe* emails = TFCadEmailsNfe::instancia();
  // The window instance is shared between calls, so the access level and the branch's e-mails are
  // set again each time before it is shown.
  emails->setNivelAcesso(FNivelAcessoTela());
  emails->PCarregaEmails(FCodigoNaTela(), Opcao());
  emails->show();
  emails->raise();
}

QString TCadFili::FTextoInfNfce()
{
  return QStringLiteral("Ao habilitar este campo, o sistema irá apresentar a rotina 'Pesquisa Status' no módulo "
                        "Retaguarda ECF referente ao\rOrvalis NFC-e. Desta forma permitindo a visualização das NFC-es "
                        "emitidas antes da migração para o Orvalis Checkout.\r\rAs NFC-es emitidas pelo Checkout "
                        "devem ser tratadas pelo próprio Checkout.");
}

void TCadFili::btnInfNfceClick() { TMessageUtil::FInformacao(FTextoInfNfce()); }

void TCadFili::PAvisosExclusao()
{
  for (const QString& aviso : m_bo->FAvisos()) TMessageUtil::FAlerta(aviso);
}

// Looks the field up in the table and refuses it when it is enabled and blank; "   " counts as
// blank because of the trim. A disabled field, or one that is not in the table, passes.
bool TCadFili::FValidaSmartTef(QLineEdit* campo)
{
  const struct {
    QLineEdit* campo;
    const char* mensagem;
  } tef[] = {{m_usuarioTef, "Usuário do Smart TEF não pode ficar em branco."},
             {m_senhaTef, "Senha do Smart TEF não pode ficar em branco."},
             {m_chaveTef, "Chave OCP do Smart TEF não pode ficar em branco."}};
  // The messages are narrow literals with accented letters, so they are converted with fromUtf8;
  // read as Latin-1, "Usuário" would come out garbled.
  for (const auto& t : tef)
    if (t.campo == campo && campo->isEnabled() && campo->text().trimmed().isEmpty())
      return FFocoIntegracao(m_abaIntegracao, campo, QString::fromUtf8(t.mensagem));
  return true;
}
