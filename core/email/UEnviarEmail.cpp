#include "core/email/UEnviarEmail.h"
#include "ui_UEnviarEmail.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/email/UClienteSMTP.h"
#include "core/email/UConfigEmail.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UMail.h"
#include "core/email/UMensagemEmail.h"
#include "core/email/UProgressoNFSE.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/log/ULogArquivo.h"
#include "core/mensagens/UMessageUtil.h"
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {
QPointer<TfEnviarEmail> g_janelaEnviarEmail;

const QString kProibidos = QStringLiteral("!#$%¨&*()+=§¬¢¹²³£´`çÇ,;:<>~^?/\\|[]{}ºª");

QString minusculasAZ(const QString& t)
{
  QString r = t;
  for (QChar& c : r)
    if (c >= 'A' && c <= 'Z') c = QChar(c.unicode() + 32);
  return r;
}

void substituiSemCaixa(QString& t, const QString& de, const QString& para) { t.replace(de, para, Qt::CaseInsensitive); }
} // namespace

bool TfEnviarEmail::FEmailValido(const QString& endereco)
{
  const QString t = minusculasAZ(endereco).left(255);
  if (t.isEmpty()) return true;
  const int arroba = int(t.indexOf('@'));
  const int ponto = int(t.indexOf('.'));
  if (arroba < 0 || ponto < 0) return false;
  if (arroba == 0 || arroba == t.size() - 1 || t.startsWith(',') || ponto == t.size() - 1) return false;
  if (qAbs(arroba - ponto) == 1) return false;
  for (QChar c : t)
    if (kProibidos.contains(c)) return false;
  if (t.contains(QLatin1String("..")) || t.count('@') > 1 || t.endsWith('.') || t.startsWith('.') ||
      t.startsWith('_') || t.startsWith('-'))
    return false;
  const int com = int(t.indexOf(QLatin1String("com")));
  if (com >= 0 && (com + 3 == arroba || com == arroba + 1) && !t.contains(QLatin1String(".com"))) return false;
  const int hifen = int(t.indexOf('-'));
  if (hifen >= 0 && (hifen + 1 == arroba || hifen == arroba + 1)) return false;
  return true;
}

QString TfEnviarEmail::FTabelaParaTexto(const QStringList& linhas)
{
  QStringList saida;
  QString linhaAtual;
  for (QString l : linhas) {
    if (l.contains(QLatin1String("<th>"), Qt::CaseInsensitive)) {
      l.remove(l.indexOf(QLatin1String("<th>"), 0, Qt::CaseInsensitive), 4);
      const int f = int(l.indexOf(QLatin1String("</th>"), 0, Qt::CaseInsensitive));
      if (f >= 0) l.replace(f, 5, QStringLiteral(" | "));
      linhaAtual += l;
    } else if (l.contains(QLatin1String("<td>"), Qt::CaseInsensitive)) {
      l.remove(l.indexOf(QLatin1String("<td>"), 0, Qt::CaseInsensitive), 4);
      const int f = int(l.indexOf(QLatin1String("</td>"), 0, Qt::CaseInsensitive));
      if (f >= 0) l.replace(f, 5, QStringLiteral(" | "));
      linhaAtual += l;
    } else if (l.trimmed().compare(QLatin1String("</td>"), Qt::CaseInsensitive) == 0) {
      const int f = int(l.indexOf(QLatin1String("</td>"), 0, Qt::CaseInsensitive));
      l.replace(f, 5, QStringLiteral(" | "));
      linhaAtual += ' ' + l;
    } else if (l.contains(QLatin1String("</tr>"), Qt::CaseInsensitive)) {
      saida << linhaAtual << QString();
      linhaAtual.clear();
    }
  }
  return saida.join('\n');
}

QString TfEnviarEmail::FTextoMensagem(const QString& texto)
{
  if (!texto.contains(QLatin1String("<HTML>"), Qt::CaseInsensitive)) {
    if (!texto.contains(QLatin1String("<br>"), Qt::CaseInsensitive)) return texto;
    QString t = texto;
    substituiSemCaixa(t, QStringLiteral("<br>"), QStringLiteral("\r"));
    substituiSemCaixa(t, QStringLiteral("&nbsp;"), QStringLiteral("\n"));
    return t;
  }
  QString t = texto;
  const int estilo = int(t.indexOf(QLatin1String("<style>"), 0, Qt::CaseInsensitive));
  if (estilo >= 0) {
    const int fim = int(t.indexOf(QLatin1String("</style>"), estilo, Qt::CaseInsensitive));
    t.remove(estilo, fim < 0 ? t.size() - estilo : fim + 8 - estilo);
  }
  const int tabela = int(t.indexOf(QLatin1String("<table>"), 0, Qt::CaseInsensitive));
  if (tabela >= 0) {
    const int fim = int(t.indexOf(QLatin1String("</table>"), tabela, Qt::CaseInsensitive));
    const QString antes = t.left(tabela);
    const QString dentro = t.mid(tabela + 7, fim < 0 ? -1 : fim - tabela - 7);
    const QString depois = fim < 0 ? QString() : t.mid(fim + 8);
    t = antes + FTabelaParaTexto(dentro.split('\n')) + depois;
  }
  // The page's own tags go; the same letters inside words ("contrato") stay.
  static const QRegularExpression marcas(QStringLiteral("<\\s*/?\\s*(html|head|title|body|table|tr)\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
  t.remove(marcas);
  substituiSemCaixa(t, QStringLiteral("<P>"), QStringLiteral("\r"));
  for (const char* marca : {"</P>", "<>", "</>"}) substituiSemCaixa(t, QString::fromLatin1(marca), QString());
  return t;
}

namespace {
int g_eeEsperaSucessoPadrao = 3500;
} // namespace

void TfEnviarEmail::setEsperaSucessoPadrao(int ms) { g_eeEsperaSucessoPadrao = ms; }

TfEnviarEmail::TfEnviarEmail(QWidget* pai)
  : TFrmBasico(pai), ui(std::make_unique<Ui::TfEnviarEmail>()), m_espera(g_eeEsperaSucessoPadrao)
{
  ui->setupUi(this);
  m_pasta = FPastaPrograma();
  m_fiscal = TServicosJanelas::FUsoFiscal();
  ui->ChkAutenticaServidorHH->setChecked(true);
  ui->LblAnexo->setVisible(false);
  ui->LblAguarde->setVisible(false);

  connect(ui->RbComponenteNativo, &QRadioButton::toggled, this, [this](bool v) {
    if (v) aplicaOpcao();
  });
  connect(ui->RbOutlook, &QRadioButton::toggled, this, [this](bool v) {
    if (v) aplicaOpcao();
  });
  connect(ui->ChkAutenticado, &QCheckBox::toggled, this, [this] { aplicaAutenticado(); });
  // A login is never sent in clear: the user is told so when turning the
  // encryption off while the server asks for one.
  connect(ui->ChkSSL, &QCheckBox::clicked, this, [this](bool marcado) {
    if (!marcado && ui->ChkAutenticado->isChecked())
      TMessageUtil::FInformacao(QString::fromUtf8(kAvisoLoginSempreCriptografado));
  });
  connect(ui->ChkAutenticaServidorHH, &QCheckBox::toggled, this, [this](bool v) {
    if (v) ui->ChkSSL->setChecked(true);
  });
  connect(ui->BtInfoServidorHH, &QPushButton::clicked, this, [] {
    TMessageUtil::FInformacao(QStringLiteral("Com esta opção marcada, o sistema autentica somente servidores cujo "
                                             "host SMTP seja o do provedor de hospedagem."));
  });
  connect(ui->PgcEmail, &QTabWidget::currentChanged, this, &TfEnviarEmail::trocaAba);
  connect(ui->BtSalvar, &QPushButton::clicked, this, &TfEnviarEmail::salva);
  connect(ui->BtLimpar, &QPushButton::clicked, this, &TfEnviarEmail::limpa);
  connect(ui->BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(ui->BtTestarEnvio, &QPushButton::clicked, this, [this] {
    m_repeticao = false;
    FEnviaEmail(false);
  });
  for (QLineEdit* e : {ui->EdNomeRemetente, ui->EdEmailRemetente})
    connect(e, &QLineEdit::textChanged, this, &TfEnviarEmail::atualizaRemetente);
  PCarregaConfiguracoes();
}

TfEnviarEmail::~TfEnviarEmail()
{
  if (g_janelaEnviarEmail == this) g_janelaEnviarEmail = nullptr;
}

const char* const TfEnviarEmail::kAvisoLoginSempreCriptografado =
  "Com \"Autenticado\" marcado, o usuário e a senha são sempre enviados por conexão criptografada (TLS), "
  "com verificação do certificado do servidor, mesmo sem \"Criptografia SSL\".";

TfEnviarEmail* TfEnviarEmail::instancia()
{
  if (!g_janelaEnviarEmail) g_janelaEnviarEmail = new TfEnviarEmail;
  return g_janelaEnviarEmail;
}

TfEnviarEmail* TfEnviarEmail::instanciaExistente() { return g_janelaEnviarEmail; }

void TfEnviarEmail::setPara(const QString& t) { ui->EdPara->setText(t); }
void TfEnviarEmail::setAssunto(const QString& t) { ui->EdAssunto->setText(t); }
void TfEnviarEmail::setMensagem(const QString& t) { ui->MmMensagem->setPlainText(t); }
void TfEnviarEmail::setAnexo(const QString& caminho) { ui->LblAnexo->setText(caminho); }

void TfEnviarEmail::atualizaRemetente()
{
  ui->LblRemetente->setText(ui->EdNomeRemetente->text() + QStringLiteral(" - ") + ui->EdEmailRemetente->text());
}

void TfEnviarEmail::aplicaOpcao()
{
  const bool smtp = ui->RbComponenteNativo->isChecked();
  ui->EdServidorSMTP->setEnabled(smtp);
  ui->LblServidorSMTP->setEnabled(smtp);
  ui->ChkAutenticado->setEnabled(smtp);
  ui->PnlAutenticacao->setEnabled(smtp);
  ui->ChkSSL->setEnabled(smtp);
  ui->ChkAutenticaServidorHH->setEnabled(smtp);
  ui->ChkAutenticado->setChecked(smtp);
  ui->ChkSSL->setChecked(false);
  ui->ChkAutenticaServidorHH->setChecked(false);
  if (!smtp) {
    ui->EdServidorSMTP->clear();
    ui->EdUsuario->clear();
    ui->EdSenha->clear();
  }
}

void TfEnviarEmail::aplicaAutenticado()
{
  const bool autenticado = ui->ChkAutenticado->isChecked();
  if (!autenticado) {
    ui->EdUsuario->clear();
    ui->EdSenha->clear();
  }
  ui->LblUsuario->setEnabled(autenticado);
  ui->LblSenha->setEnabled(autenticado);
  ui->PnlAutenticacao->setEnabled(autenticado);
}

void TfEnviarEmail::PCarregaConfiguracoes()
{
  if (TConfigMailIni::FExiste()) {
    const TConfigMailIni c = TConfigMailIni::FLe();
    (c.opcaoEnvio == 1 ? ui->RbOutlook : ui->RbComponenteNativo)->setChecked(true);
    ui->EdNomeRemetente->setText(c.nomeEmpresa);
    ui->EdEmailRemetente->setText(c.de);
    ui->EdServidorSMTP->setText(c.servidorSmtp);
    ui->ChkAutenticado->setChecked(c.autenticado);
    ui->ChkAutenticaServidorHH->setChecked(c.autenticaServidorHH);
    ui->ChkSSL->setChecked(c.ssl);
    if (!c.criptografia) {
      ui->EdUsuario->setText(c.usuario);
      ui->EdSenha->setText(c.senha);
      // A login kept in clear text is stored scrambled at once.
      PGravaConfiguracoes();
    } else {
      if (c.usuario.size() > 2) ui->EdUsuario->setText(TConfigMailIni::FDesembaralha(c.usuario));
      if (c.senha.size() > 2) ui->EdSenha->setText(TConfigMailIni::FDesembaralha(c.senha));
    }
  } else {
    ui->PgcEmail->setCurrentWidget(ui->TsConfiguracao);
  }
  atualizaRemetente();
  aplicaAutenticado();
}

void TfEnviarEmail::PGravaConfiguracoes()
{
  TConfigMailIni c;
  c.opcaoEnvio = ui->RbOutlook->isChecked() ? 1 : 0;
  c.nomeEmpresa = ui->EdNomeRemetente->text().trimmed();
  c.de = ui->EdEmailRemetente->text().trimmed();
  c.servidorSmtp = ui->EdServidorSMTP->text().trimmed();
  c.autenticado = c.criptografia = ui->ChkAutenticado->isChecked();
  if (c.autenticado) {
    c.usuario = TConfigMailIni::FEmbaralha(ui->EdUsuario->text().trimmed());
    c.senha = TConfigMailIni::FEmbaralha(ui->EdSenha->text().trimmed());
  }
  c.ssl = ui->ChkSSL->isChecked();
  c.autenticaServidorHH = ui->ChkAutenticaServidorHH->isChecked();
  c.PGrava();
}

bool TfEnviarEmail::invalido(const QString& mensagem, QWidget* campo, bool mostraConfiguracao)
{
  if (mostraConfiguracao) ui->PgcEmail->setCurrentWidget(ui->TsConfiguracao);
  TMessageUtil::FAlerta(mensagem, campo);
  return false;
}

bool TfEnviarEmail::FValidaConfiguracoes()
{
  const QString nome = ui->EdNomeRemetente->text().trimmed(), email = ui->EdEmailRemetente->text().trimmed();
  if (nome.isEmpty()) return invalido(QStringLiteral("Nome do remetente não pode ficar em branco. "), ui->EdNomeRemetente, true);
  if (email.isEmpty()) return invalido(QStringLiteral("E-mail não pode ficar em branco. "), ui->EdEmailRemetente, true);
  if (!FEmailValido(email)) return invalido(QStringLiteral("E-mail de envio inválido."), ui->EdEmailRemetente, true);
  if (ui->RbComponenteNativo->isChecked()) {
    const QString servidor = ui->EdServidorSMTP->text().trimmed();
    if (servidor.isEmpty())
      return invalido(QStringLiteral("Servidor SMTP não pode ficar em branco. "), ui->EdServidorSMTP, true);
    if (servidor.size() <= 3)
      return invalido(QStringLiteral("Servidor SMTP Inválido. É necessário um para enviar e-mails."), ui->EdServidorSMTP, true);
    if (ui->ChkAutenticado->isChecked()) {
      if (ui->EdUsuario->text().trimmed().isEmpty())
        return invalido(QStringLiteral("Usuário não pode ficar em branco."), ui->EdUsuario, true);
      if (ui->EdSenha->text().trimmed().isEmpty())
        return invalido(QStringLiteral("Senha não pode ficar em branco."), ui->EdSenha, true);
    }
  }
  return true;
}

void TfEnviarEmail::salva()
{
  if (m_modoConfiguracao) {
    accept();
    return;
  }
  const auto vazio = [](const QLineEdit* e) { return e->text().trimmed().isEmpty(); };
  if (vazio(ui->EdNomeRemetente) && vazio(ui->EdEmailRemetente) && vazio(ui->EdServidorSMTP) && vazio(ui->EdUsuario) &&
      vazio(ui->EdSenha)) {
    if (TConfigMailIni::FExiste()) QFile::remove(TConfigMailIni::FCaminho());
    TMessageUtil::FInformacao(QStringLiteral("Configurações salvas com sucesso."));
    return;
  }
  if (ui->EdEmailRemetente->text().contains(QLatin1String("yahoo")))
    TMessageUtil::FInformacao(QStringLiteral(
      "O Yahoo não oferece mais a opção de gerar senhas de aplicativo,\r\nque são necessárias para configurar o "
      "acesso à sua conta de e-mail.\r\nIsso pode resultar em problemas de funcionamento."));
  if (!FValidaConfiguracoes()) return;
  try {
    PGravaConfiguracoes();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu o seguinte erro ao salvar os dados :") + e.mensagem());
    return;
  }
  PCarregaConfiguracoes();
  TMessageUtil::FInformacao(QStringLiteral("As configurações foram salvas com sucesso.\rO formulário irá ser fechado "
                                           "para que as informações sejam gravadas."));
  close();
}

void TfEnviarEmail::limpa()
{
  for (QLineEdit* e : {ui->EdNomeRemetente, ui->EdEmailRemetente, ui->EdServidorSMTP, ui->EdUsuario, ui->EdSenha,
                       ui->EdPara, ui->EdAssunto})
    e->clear();
  ui->MmMensagem->clear();
  ui->LblRemetente->clear();
  ui->PgcEmail->setCurrentWidget(ui->TsConfiguracao);
  ui->EdNomeRemetente->setFocus();
}

void TfEnviarEmail::trocaAba(int aba)
{
  if (m_trocandoAba || aba != ui->PgcEmail->indexOf(ui->TsEnvio)) return;
  QString aviso;
  const auto vazio = [](const QLineEdit* e) { return e->text().trimmed().isEmpty(); };
  if ((vazio(ui->EdNomeRemetente) && vazio(ui->EdEmailRemetente) && vazio(ui->EdServidorSMTP)) ||
      (ui->ChkAutenticado->isChecked() && (vazio(ui->EdUsuario) || vazio(ui->EdSenha))))
    aviso = QStringLiteral("Preencher todas as informações de configuração. ");
  else if (!m_modoConfiguracao && !TConfigMailIni::FExiste())
    aviso = QStringLiteral("É necessário antes salvar as configurações para ser gerado o arquivo ConfigMail.ini.");
  if (aviso.isEmpty()) return;
  m_trocandoAba = true;
  ui->PgcEmail->setCurrentWidget(ui->TsConfiguracao);
  m_trocandoAba = false;
  TMessageUtil::FAlerta(aviso);
}

bool TfEnviarEmail::verificaSaida(QWidget* campo)
{
  const auto texto = [](const QLineEdit* e) { return e->text().trimmed(); };
  if (campo == ui->EdNomeRemetente && texto(ui->EdNomeRemetente).isEmpty())
    return invalido(QStringLiteral("Nome do remetente não pode ficar em branco. "), campo);
  if (campo == ui->EdEmailRemetente) {
    if (texto(ui->EdEmailRemetente).isEmpty()) return invalido(QStringLiteral("E-mail não pode ficar em branco."), campo);
    if (!FEmailValido(texto(ui->EdEmailRemetente))) return invalido(QStringLiteral("E-mail de envio inválido."), campo);
  }
  if (campo == ui->EdServidorSMTP) {
    if (texto(ui->EdServidorSMTP).isEmpty())
      return invalido(QStringLiteral("Servidor SMTP não pode ficar em branco. "), campo);
    if (texto(ui->EdServidorSMTP).size() <= 3)
      return invalido(QStringLiteral("Servidor SMTP inválido. É necessário um para enviar e-mails. "), campo);
  }
  if (campo == ui->EdUsuario && texto(ui->EdUsuario).isEmpty())
    return invalido(QStringLiteral("Usuário não pode ficar em branco. "), campo);
  if (campo == ui->EdSenha && texto(ui->EdSenha).isEmpty())
    return invalido(QStringLiteral("Senha não pode ficar em branco. "), campo);
  if (campo == ui->EdPara) {
    if (texto(ui->EdPara).isEmpty()) return invalido(QStringLiteral("E-mail não pode ficar em branco."), campo);
    if (!FEmailValido(texto(ui->EdPara))) return invalido(QStringLiteral("E-mail de destino inválido."), campo);
  }
  return true;
}

bool TfEnviarEmail::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  if (foco && !verificaSaida(foco)) return true; // stays in the field
  return TFrmBasico::FTeclaEnter();
}

void TfEnviarEmail::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // In settings mode the window shows the object it was given.
  if (!m_modoConfiguracao) PCarregaConfiguracoes();
}

bool TfEnviarEmail::falha(const QString& mensagem, bool lancarErro)
{
  FLogArquivo()->erro(this, mensagem);
  if (lancarErro) throw EErro(mensagem);
  TMessageUtil::FAlerta(mensagem);
  return false;
}

bool TfEnviarEmail::FEnviaEmail(bool lancarErro)
{
  m_repeticao = false;
  return ui->RbOutlook->isChecked() ? FEnviaMAPI(lancarErro) : FEnviaSMTP(lancarErro);
}

void TfEnviarEmail::adicionaParteTexto(const QString& texto, const QString& tipo)
{
  m_partesTexto.append({tipo, texto});
}

void TfEnviarEmail::montaPartes(TMensagemEmail& m, const QString& para) const
{
  if (!m_partesTexto.isEmpty()) {
    // The parts the caller put into the message, then every listed file.
    for (const auto& [tipo, texto] : m_partesTexto) m.adicionaTexto(tipo, texto);
    for (const QString& a : m_anexos) m.adicionaArquivo(a.trimmed());
    m.corpo.clear();
    m.tipoConteudo = QStringLiteral("multipart/mixed");
    return;
  }
  const bool fiscal = m_fiscal.nfe || m_fiscal.nfce || m_fiscal.nfse || m_fiscal.paraSat;
  const bool google = TFuncoesObjetos::FEmailDominioOutroProvedor(para);
  const QString anexo = ui->LblAnexo->text().trimmed();
  if (fiscal && !m_anexos.isEmpty()) {
    m.adicionaTexto(QStringLiteral("text/html"), m.corpo);
    if (google) m.adicionaTexto(QStringLiteral("text/html"), m.corpo);
    else m.adicionaTexto(QStringLiteral("text/plain"), QString());
    for (const QString& a : m_anexos) m.adicionaArquivo(a.trimmed());
  } else if (!anexo.isEmpty()) {
    m.adicionaTexto(QStringLiteral("text/html"), m.corpo);
    if (google && m.corpo.trimmed().isEmpty()) m.adicionaTexto(QStringLiteral("text/html"), m.corpo);
    else m.adicionaTexto(QStringLiteral("text/plain"), QString());
    m.adicionaArquivo(anexo, QStringLiteral("application/octet-stream"));
  } else {
    return;
  }
  m.corpo.clear();
  m.tipoConteudo = QStringLiteral("multipart/mixed");
}

bool TfEnviarEmail::FEnviaSMTP(bool lancarErro)
{
  int porta = 0;
  try {
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral(" Select PortaComunicacao from ParaCad "));
    q.Open();
    if (!q.IsEmpty()) porta = q.FieldByName(QStringLiteral("PortaComunicacao")).AsInteger();
  } catch (const EErro& e) {
    return falha(e.mensagem(), lancarErro);
  }
  if (ui->EdPara->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("E-mail de destino não pode ficar em branco."), ui->EdPara);
    return false;
  }
  if (ui->EdAssunto->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Assunto não pode ficar em branco."), ui->EdAssunto);
    return false;
  }
  m_enviando = true;
  ui->LblAguarde->setText(QStringLiteral("Aguarde... enviando e-mail"));
  ui->LblAguarde->setVisible(true);
  ui->LblAguarde->repaint();

  TClienteSMTP cliente;
  cliente.host = ui->EdServidorSMTP->text().trimmed();
  cliente.porta = porta;
  cliente.tls = ui->ChkSSL->isChecked();
  cliente.tlsImplicito = cliente.tls && porta == 465;
  if (ui->ChkAutenticado->isChecked()) {
    cliente.usuario = ui->EdUsuario->text().trimmed();
    cliente.senha = ui->EdSenha->text().trimmed();
  }
  cliente.tempoConexaoMs = cliente.tempoLeituraMs = 60000;

  TMensagemEmail m;
  m.tipoConteudo = QStringLiteral("text/html");
  m.conjunto = QStringLiteral("ISO-8859-1");
  m.nomeRemetente = ui->EdNomeRemetente->text().trimmed();
  m.remetente = ui->EdEmailRemetente->text().trimmed();
  const QString para = ui->EdPara->text().trimmed();
  m.destinatarios = TMensagemEmail::FListaEnderecos(para);
  m.assunto = ui->EdAssunto->text();
  m.corpo = ui->MmMensagem->toPlainText().isEmpty() ? QStringLiteral("  ") : ui->MmMensagem->toPlainText();
  montaPartes(m, para);
  // The message is cleared with each send: a failed send leaves no parts for
  // the next recipient's message.
  m_partesTexto.clear();

  try {
    cliente.PEnvia(m);
  } catch (const EEmail& e) {
    m_enviando = false;
    ui->LblAguarde->setVisible(false);
    if (e.naConexao()) {
      ui->PgcEmail->setCurrentWidget(ui->TsConfiguracao);
      return falha(QStringLiteral("Não foi possível conectar ao servidor de e-mail.\rReveja suas configurações.\r\nMotivo:") +
                     e.mensagem(),
                   lancarErro);
    }
    return falha(QStringLiteral("Não foi possível enviar o e-mail ao destinatário.\rVerifique o e-mail do remetente.\r\nMotivo:") +
                   e.mensagem(),
                 lancarErro);
  } catch (const EErro& e) { // an attachment that cannot be read
    m_enviando = false;
    ui->LblAguarde->setVisible(false);
    return falha(QStringLiteral("Não foi possível enviar o e-mail ao destinatário.\rVerifique o e-mail do remetente.\r\nMotivo:") +
                   e.mensagem(),
                 lancarErro);
  }
  ui->LblAguarde->setText(QStringLiteral("E-mail(s) enviado(s) com sucesso!"));
  ui->LblAguarde->repaint();
  if (m_espera > 0) {
    QEventLoop espera;
    QTimer::singleShot(m_espera, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
  }
  ui->LblAguarde->setVisible(false);
  m_enviando = false;
  return true;
}

bool TfEnviarEmail::FEnviaMAPI(bool lancarErro)
{
  // The mail program takes the memo; the text parts are for SMTP.
  m_partesTexto.clear();
  TMail mail;
  mail.NomeRemetente = ui->EdNomeRemetente->text().trimmed();
  mail.EmailRemetente = ui->EdEmailRemetente->text().trimmed();
  mail.Destinatarios = ui->EdPara->text();
  mail.Assunto = ui->EdAssunto->text();
  mail.Mensagem = FTextoMensagem(ui->MmMensagem->toPlainText());
  const bool fiscal = m_fiscal.nfe || m_fiscal.nfce || m_fiscal.nfse;
  if (!(fiscal && !m_anexos.isEmpty())) {
    const QString anexo = ui->LblAnexo->text().trimmed();
    if (!anexo.isEmpty() && !m_anexos.contains(anexo)) m_anexos << anexo;
  }
  mail.Anexos = &m_anexos;
  m_enviando = true;
  QPointer<QWidget> progresso = FrmProgressoNFSE;
  const bool progressoVisivel = progresso && progresso->isVisible();
  if (progressoVisivel) progresso->hide();
  try {
    mail.Enviar();
  } catch (const std::exception&) {
    m_enviando = false;
    if (progresso && progressoVisivel) progresso->show();
    return falha(QStringLiteral("Email não foi enviado!"), lancarErro);
  }
  if (progresso && progressoVisivel) progresso->show();
  m_enviando = false;
  // The user refusing the message in the mail program is an error only for
  // a caller that asked for errors.
  if (!mail.FEnviado() && lancarErro) return falha(QStringLiteral("Usuário não permitiu o envio."), lancarErro);
  return true;
}

bool TfEnviarEmail::PConfiguraEmail(TConfigEmail& c)
{
  auto* f = new TfEnviarEmail;
  // Read after the dialog closes and freed here: closing must not free it.
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->m_modoConfiguracao = true;
  Ui::TfEnviarEmail* ui = f->ui.get();
  (c.OpcaoEnvio == 1 ? ui->RbOutlook : ui->RbComponenteNativo)->setChecked(true);
  ui->EdNomeRemetente->setText(c.NomeEmpresa);
  ui->EdEmailRemetente->setText(c.De);
  ui->EdServidorSMTP->setText(c.ServidorSmtp);
  ui->ChkAutenticado->setChecked(c.Autenticado);
  ui->ChkSSL->setChecked(c.SSL);
  ui->ChkAutenticaServidorHH->setChecked(c.AutenticaServidorHH);
  ui->ChkSSL->setChecked(c.SSL);
  ui->EdUsuario->setText(c.Usuario.size() > 2 ? TConfigMailIni::FDesembaralha(c.Usuario) : QString());
  ui->EdSenha->setText(c.Senha.size() > 2 ? TConfigMailIni::FDesembaralha(c.Senha) : QString());
  const bool confirmado = TExecutorModal::FExecuta(f) == QDialog::Accepted;
  if (confirmado) {
    c.OpcaoEnvio = ui->RbOutlook->isChecked() ? 1 : 0;
    c.NomeEmpresa = ui->EdNomeRemetente->text().trimmed();
    c.De = ui->EdEmailRemetente->text().trimmed();
    c.ServidorSmtp = ui->EdServidorSMTP->text().trimmed();
    c.Autenticado = ui->ChkAutenticado->isChecked();
    c.Usuario = c.Autenticado ? TConfigMailIni::FEmbaralha(ui->EdUsuario->text().trimmed()) : QString();
    c.Senha = c.Autenticado ? TConfigMailIni::FEmbaralha(ui->EdSenha->text().trimmed()) : QString();
    c.SSL = ui->ChkSSL->isChecked();
    c.AutenticaServidorHH = ui->ChkAutenticaServidorHH->isChecked();
  }
  delete f;
  return confirmado;
}
