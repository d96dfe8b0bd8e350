#include "core/email/UEmailSender.h"
#include "core/base/UConfiguracoes.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UMail.h"
#include "core/funcoes/UCredenciais.h"
#include "core/log/ULogArquivo.h"
#include <QFile>

namespace {
QString valorParaDiv(const QString& chave)
{
  TConsulta q(TConexao::get()->getConexao());
  q.setSQL(QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = :PID_DESCRICAO"));
  q.ParamByName(QStringLiteral("PID_DESCRICAO")).setAsString(chave);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CAMPOSTRING")).AsString();
}
} // namespace

TEmailSender::TEmailSender(TConexaoBanco* conexaoParametros)
{
  if (TConfigMailIni::FExiste()) {
    const TConfigMailIni c = TConfigMailIni::FLe();
    m_opcao = c.opcaoEnvio;
    m_host = c.servidorSmtp;
    m_nomeRemetente = c.nomeEmpresa;
    m_remetente = c.de;
    m_usuario = c.usuario;
    m_senha = c.senha;
    m_tls = c.ssl;
    m_embaralhado = c.criptografia;
    m_passagem = c.autenticaServidorHH;
    m_doArquivo = true;
    try {
      m_porta = getPortaComunicacao(conexaoParametros);
    } catch (const EErro& e) {
      FLogArquivo()->erro(this, QStringLiteral("Erro ao ler a porta do servidor SMTP: ") + e.mensagem());
    }
  }
  configurarSMTP();
}

TEmailSender::TEmailSender(TPadrao) {}

std::unique_ptr<TEmailSender> TEmailSender::CreatePadrao()
{
  std::unique_ptr<TEmailSender> s(new TEmailSender(TPadrao{}));
  s->m_opcao = 0;
  s->m_host = FServidorSmtpPadrao();
  s->m_porta = 465;
  s->m_nomeRemetente = QStringLiteral("ZIV Informatica");
  s->m_remetente = s->m_usuario = valorParaDiv(QStringLiteral("EMAILPADRAOENVIO"));
  s->m_senha = FDecodificaCredencial(valorParaDiv(QStringLiteral("SENHAEMAILPADRAOENVIO")));
  s->m_tls = true;
  s->m_embaralhado = false;
  s->m_passagem = true;
  s->configurarSMTP();
  return s;
}

void TEmailSender::configurarSMTP()
{
  m_cliente.host = m_host;
  m_cliente.porta = m_porta;
  m_cliente.usuario = m_embaralhado ? TConfigMailIni::FDesembaralha(m_usuario) : m_usuario;
  m_cliente.senha = m_embaralhado ? TConfigMailIni::FDesembaralha(m_senha) : m_senha;
  m_cliente.tempoConexaoMs = 10000;
  m_cliente.tempoLeituraMs = 120000;
  m_cliente.tls = m_tls;
  m_cliente.tlsImplicito = m_tls && m_porta == 465;
}

void TEmailSender::adicionarAnexo(const QStringList& caminhos)
{
  try {
    if (caminhos.isEmpty()) throw EErro(QStringLiteral("lista de anexos vazia"));
    const QString caminho = caminhos.first();
    if (!QFile::exists(caminho)) {
      FLogArquivo()->info(this, QStringLiteral("Anexo não encontrado: ") + caminho);
      return;
    }
    m_anexos = caminhos;
    m_anexo = caminho;
  } catch (const EErro& e) {
    FLogArquivo()->erro(this, QStringLiteral("Erro ao adicionar anexo: MotivoÇ") + e.mensagem());
  }
}

void TEmailSender::adicionarDestinatario(const QString& endereco, const QString& nome)
{
  m_mensagem.destinatarios.append({endereco, nome});
}

bool TEmailSender::enviar(const QString& destinatario, bool simples)
{
  if (m_opcao == 0) return enviarSMTP(destinatario, simples);
  if (m_opcao == 1) return enviarMAPI(destinatario);
  return false;
}

bool TEmailSender::enviarSMTP(const QString& destinatario, bool simples)
{
  if (!simples && !m_doArquivo) return false;
  m_mensagem.nomeRemetente = m_nomeRemetente;
  m_mensagem.remetente = m_remetente;
  m_mensagem.destinatarios = {{destinatario, QStringLiteral("Destinatário")}};
  m_mensagem.partes.clear();
  if (simples) {
    // The plain form carries no attachment.
    m_mensagem.tipoConteudo = QStringLiteral("text/plain");
    m_mensagem.conjunto = QStringLiteral("utf-8");
  } else {
    m_mensagem.adicionaTexto(QStringLiteral("text/html"), m_mensagem.corpo);
    if (!m_anexo.isEmpty()) m_mensagem.adicionaArquivo(m_anexo);
  }
  bool enviado = false;
  try {
    m_cliente.PEnvia(m_mensagem);
    enviado = true;
  } catch (const EErro& e) {
    FLogArquivo()->erro(this, QStringLiteral("Erro ao enviar e-mail. Motivo:") + e.mensagem());
  }
  if (!simples) m_mensagem.partes.clear();
  return enviado;
}

bool TEmailSender::enviarMAPI(const QString& destinatario)
{
  try {
    TMail mail;
    mail.NomeRemetente = m_nomeRemetente;
    mail.EmailRemetente = m_remetente;
    mail.Destinatarios = destinatario;
    mail.Assunto = m_mensagem.assunto;
    mail.Mensagem = m_mensagem.corpo;
    mail.Anexos = m_anexo.isEmpty() ? nullptr : &m_anexos;
    mail.Enviar();
    return mail.FEnviado();
  } catch (const std::exception& e) {
    FLogArquivo()->erro(this, QStringLiteral("Erro ao enviar e-mail. Motivo:") + QString::fromUtf8(e.what()));
    return false;
  }
}

int TEmailSender::getPortaComunicacao(TConexaoBanco* conexao)
{
  TConsulta q(conexao ? conexao : TConexao::get()->getConexao());
  q.setSQL(QStringLiteral(" Select PortaComunicacao from ParaCad "));
  q.Open();
  return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("PortaComunicacao")).AsInteger();
}
