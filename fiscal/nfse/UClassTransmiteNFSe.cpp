#include "fiscal/nfse/UClassTransmiteNFSe.h"
#include "fiscal/nfse/UDmImprimeNFSe.h"
#include "fiscal/nfse/UFuncoesNFSe.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UExecutorModal.h"
#include "core/email/UEnviarEmail.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

const QString kTnSecao = QStringLiteral("NFe");

// Writes the text, line by line with CR LF, in a file only its owner reads.
void tnGravaTexto(const QString& caminho, const QString& texto)
{
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  QByteArray bytes;
  for (const QString& l : linhas) bytes += l.toUtf8() + "\r\n";
  if (f.write(bytes) != bytes.size())
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

void tnGravaIni(const TIniArquivo& ini)
{
  ini.UpdateFileSomenteDono();
}

QString tnEsquemasRps(int prefeitura)
{
  switch (prefeitura) {
  case 0: return QStringLiteral("xmldsig-core-schema.xsd");
  case 1: return QStringLiteral("xmldsig-core-schema_v01.xsd;TiposNFe_v01.xsd;PedidoEnvioRPS_v01.xsd");
  case 2: return QStringLiteral("xmldsig-core-schema_v01.xsd;tipos_nfse_v01.xsd;nfse_pcrj_v01.xsd");
  case 3: return QStringLiteral("xmldsig-core-schema_v1.01.xsd;Tipos.xsd;ReqEnvioLoteRPS.xsd");
  case 4: return QStringLiteral("xmldsig-core-schema20020212.xsd;tipos_simples.xsd;tipos_complexos.xsd");
  default: return {};
  }
}

QString tnCodEmpresaLogada()
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
}

// The folder ending in the separator.
QString tnPasta(const QString& pasta)
{
  QString p = QDir::fromNativeSeparators(pasta.trimmed());
  if (!p.endsWith(u'/')) p += u'/';
  return p;
}

struct TNotaEmail {
  QString nome, numeroNFSe, serieNF, codigoVerificacao, numNF, lote;
};

} // namespace

TClassTransmiteNFSe::TClassTransmiteNFSe(TConexaoBanco* conexao, const QString& codEmpresa)
  : m_conexao(conexao), m_codEmpresa(codEmpresa)
{
  PGerarIniNFSe();
}

void TClassTransmiteNFSe::PGerarIniNFSe()
{
  QString texto;
  FTextoCertificadoNFe(m_conexao, m_codEmpresa, texto);
  if (!texto.startsWith(QLatin1String("[NFe]"))) texto = QStringLiteral("[NFe]\r\n") + texto;
  const QString caminho = FArquivoIniNFSe();
  tnGravaTexto(caminho, texto);

  TIniArquivo ini(caminho);
  const bool comSenha = texto.contains(QLatin1String("senhaCertificado"));
  const QStringList chaves = {QStringLiteral("nomeCertificado"), QStringLiteral("senhaCertificado"),
                              QStringLiteral("lembrarSenha"),    QStringLiteral("nomeCSP"),
                              QStringLiteral("tipoCSP"),         QStringLiteral("proxyURL"),
                              QStringLiteral("proxyUsuario"),    QStringLiteral("proxySenha")};
  const QStringList semSenha = {QStringLiteral("senhaCertificado"), QStringLiteral("lembrarSenha"),
                                QStringLiteral("nomeCSP"), QStringLiteral("tipoCSP")};
  QStringList valores;
  for (const QString& c : chaves)
    valores << (!comSenha && semSenha.contains(c) ? QString() : ini.ReadString(kTnSecao, c));
  for (int i = 0; i < chaves.size(); ++i) ini.WriteString(kTnSecao, chaves[i], valores[i]);
  tnGravaIni(ini);

  const QString tipoNota = FTipoNotaNFSe(m_conexao, m_codEmpresa);
  const auto paranfse = [&](const char* coluna) {
    return FBuscaCampo(m_conexao, QStringLiteral("PARANFSE"), QLatin1String(coluna), m_codEmpresa,
                       QStringLiteral("CODEMPRESA"))
      .trimmed();
  };
  int timeOut = 0;
  try {
    timeOut = conv::textoParaInteiro(paranfse("TIMEOUT"));
  } catch (const EConversao&) {
    timeOut = 0;
  }
  if (timeOut <= 0) timeOut = 30000;
  const int prefeitura = FPrefeituraNFSe(m_conexao, m_codEmpresa);
  const QString rps = tnEsquemasRps(prefeitura);
  ini.WriteString(kTnSecao, QStringLiteral("tipoNota"), tipoNota);
  ini.WriteString(kTnSecao, QStringLiteral("pastaNFE"), FDiretorioPrograma());
  ini.WriteString(kTnSecao, QStringLiteral("pastaXSD"), FDiretorioXSDNFSe());
  ini.WriteString(kTnSecao, QStringLiteral("tipoAmb"),
                  paranfse("TIPOAMBIENTE") == QLatin1String("1") ? QStringLiteral("PRD") : QStringLiteral("HOM"));
  ini.WriteString(kTnSecao, QStringLiteral("timeOut"), QString::number(timeOut));
  ini.WriteString(kTnSecao, QStringLiteral("arquivosXSD.rps"), rps);
  ini.WriteString(kTnSecao, QStringLiteral("arquivosXSD.lote"),
                  prefeitura == 1 ? QStringLiteral("xmldsig-core-schema_v01.xsd;TiposNFe_v01.xsd;PedidoEnvioLoteRPS_v01.xsd")
                                  : rps);
  tnGravaIni(ini);
}

QString TClassTransmiteNFSe::FNomeXmlNFSe(const QString& numNF)
{
  return QStringLiteral("XML_NFSE") + numNF.trimmed().rightJustified(8, u'0') + QStringLiteral(".XML");
}

QString TClassTransmiteNFSe::FCorpoEmailHtml(const QString& nome, const QString& numeroNFSe,
                                             const QString& codigoVerificacao, const QString& cnpj, const QString& portal)
{
  const QString br = QStringLiteral("<br>");
  const QString recuo = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
  QStringList p;
  p << QStringLiteral("<html>")
    << QStringLiteral("<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>")
    << QStringLiteral("<body>") << QStringLiteral("<font face=\"Verdana\" size=\"2\" color=\"Black\">")
    << QStringLiteral("Esta mensagem foi gerada automaticamente pelo Orvalis e-Faturamento.") << br << br
    << QStringLiteral("<b>Sr(a) ") + nome.toHtmlEscaped() + QStringLiteral(",</b>") << br << br
    << QStringLiteral("Estamos lhe enviando a Nota Fiscal de Servi&ccedil;o Eletr&ocirc;nica.") << br << br
    << QStringLiteral("Al&eacute;m do anexo, a mesma se encontra dispon&iacute;vel para consulta no Portal Fiscal da "
                      "Prefeitura Municipal.")
    << br << QStringLiteral("Para isso, efetue os procedimentos abaixo:") << br << br
    << QStringLiteral("1) Acesse o Portal Fiscal da Prefeitura Municipal, clicando <a href=\"") +
         portal.toHtmlEscaped() + QStringLiteral("\">AQUI</a>")
    << br << QStringLiteral("2) Informe os seguintes dados:") << br << br
    << recuo + QStringLiteral("<b>CPF/CNPJ:</b> ") + cnpj.toHtmlEscaped() << br
    << recuo + QStringLiteral("<b>N&uacute;mero:</b> ") + numeroNFSe.toHtmlEscaped() << br
    << recuo + QStringLiteral("<b>C&oacute;digo de Verifica&ccedil;&atilde;o:</b> ") + codigoVerificacao.toHtmlEscaped()
    << br << br << QStringLiteral("3) Clique em Consultar") << br << br << QStringLiteral("<b>Atenciosamente,</b>") << br
    << QStringLiteral("</font>") << QStringLiteral("</body>") << QStringLiteral("</html>");
  return p.join(u'\r');
}

QString TClassTransmiteNFSe::FCorpoEmailTexto(const QString& nome, const QString& numeroNFSe,
                                              const QString& codigoVerificacao, const QString& cnpj,
                                              const QString& portal)
{
  return QStringList{QStringLiteral("Esta mensagem foi gerada automaticamente pelo Orvalis e-Faturamento."),
                     QStringLiteral(" "),
                     QStringLiteral("Sr(a) ") + nome + u',',
                     QStringLiteral(" "),
                     QStringLiteral("Estamos lhe enviando a Nota Fiscal de Serviço Eletrônica."),
                     QStringLiteral("Além do anexo, a mesma se encontra disponível para consulta no Portal Fiscal da "
                                    "Prefeitura Municipal."),
                     QStringLiteral("Para isso, efetue os procedimentos abaixo:"),
                     QStringLiteral(" "),
                     QStringLiteral("1) Acesse o Portal Fiscal da Prefeitura Municipal em ") + portal,
                     QStringLiteral(" "),
                     QStringLiteral("2) Informe os seguintes dados:"),
                     QStringLiteral("      CPF/CNPJ: ") + cnpj,
                     QStringLiteral("      Número:   ") + numeroNFSe,
                     QStringLiteral("      Código de Verificação: ") + codigoVerificacao,
                     QStringLiteral(" "),
                     QStringLiteral("3) Clique em consultar"),
                     QStringLiteral(" "),
                     QStringLiteral(" "),
                     QStringLiteral("Atenciosamente,")}
    .join(QStringLiteral("\r\n"));
}

void TClassTransmiteNFSe::PAtualizarEmailNF(const QString& numNF, const QString& serie)
{
  if (!TFuncoesBD::FExisteTabela(m_conexao, QStringLiteral("COMPLNF"))) return;
  const QString filial = tnCodEmpresaLogada();
  const TValoresNFSe nota = {
    {QStringLiteral("PNUMNF"), numNF}, {QStringLiteral("PSERIE"), serie}, {QStringLiteral("PCODEMPRESA"), filial}};
  TConsulta q(m_conexao);
  PAbreNFSe(q,
            QStringLiteral("SELECT CLIENTE.EMAIL, COMPLNF.EMAIL FROM NFSAIDC JOIN COMPLNF ON COMPLNF.NUMNF = "
                           "NFSAIDC.NUMNF AND COMPLNF.CODEMPRESA = NFSAIDC.CODEMPRESA AND COMPLNF.SERIE = NFSAIDC.SERIE "
                           "JOIN CLIENTE ON CLIENTE.CODCLIENTE = NFSAIDC.CODCLIENTE WHERE NFSAIDC.NUMNF = :PNUMNF AND "
                           "NFSAIDC.SERIE = :PSERIE AND NFSAIDC.CODEMPRESA = :PCODEMPRESA"),
            nota);
  QStringList novos;
  for (; !q.Eof(); q.Next())
    if (q.Fields(0).AsString() != q.Fields(1).AsString()) novos << q.Fields(0).AsString();
  q.Close();
  for (const QString& email : novos) {
    try {
      TTransacao transacao(m_conexao);
      TConsulta u(m_conexao);
      PExecutaNFSe(u,
                   QStringLiteral("UPDATE COMPLNF SET EMAIL = :PEMAIL WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = "
                                  ":PNUMNF AND SERIE = :PSERIE"),
                   TValoresNFSe{{QStringLiteral("PEMAIL"), email}} + nota);
      transacao.confirmar();
    } catch (const EErro& e) {
      TMessageUtil::FErro(QStringLiteral("Erro atualização de dados do e-mail. \rMotivo : ") + e.mensagem());
    }
  }
}

void TClassTransmiteNFSe::PEnviarEmailNFSe(const QString& lote, const QString& numeroNFSe, const QString& numNF,
                                           const QString& serie)
{
  {
    auto* janela = new TfEnviarEmail;
    const auto* nativo = janela->findChild<QRadioButton*>(QStringLiteral("RbComponenteNativo"));
    const auto* servidor = janela->findChild<QLineEdit*>(QStringLiteral("EdServidorSMTP"));
    if (nativo && nativo->isChecked() && servidor && servidor->text().trimmed().isEmpty()) {
      QPointer<TfEnviarEmail> guarda(janela);
      TExecutorModal::FExecuta(janela);
      delete guarda.data();
      return;
    }
    delete janela;
  }
  try {
    PMostraProgressoNFSe();
    PMensagemProgressoNFSe(QStringLiteral("Buscando dados dos Clientes"));
    if (!numNF.trimmed().isEmpty() && !serie.trimmed().isEmpty()) PAtualizarEmailNF(numNF, serie);
    PEnviar(numeroNFSe, numNF, serie);
  } catch (const EErro& e) {
    PFechaProgressoNFSe();
    TMessageUtil::FInformacao(e.mensagem());
    return;
  } catch (const std::exception& e) {
    PFechaProgressoNFSe();
    TMessageUtil::FInformacao(QString::fromLocal8Bit(e.what()));
    return;
  }
  PFechaProgressoNFSe();
}

void TClassTransmiteNFSe::PEnviar(const QString& numeroNFSe, const QString& numNF, const QString& serie)
{
  if (numeroNFSe.trimmed().isEmpty() || numNF.trimmed().isEmpty() || serie.trimmed().isEmpty())
    throw EErro(QStringLiteral("Informe ao menos uma NFS-e a ser enviada por e-mail"));
  // The NFS-e and their addresses: the invoice copy, else the customer, and
  // the customer's contacts flagged for the NF-e; each address once.
  const QString filtro = QStringLiteral(
    " WHERE LOTENFSE.CODEMPRESA = :PCODEMPRESA AND LOTENFSE.STATUS = :PSTATUSFATURADO AND LOTENFSE.NUMERONFSE = "
    ":PNUMERONFSE AND LOTENFSE.NUMNF = :PNUMNF AND LOTENFSE.SERIENF = :PSERIENF");
  const QString colunas = QStringLiteral(
    ", LOTENFSE.LOTE, LOTENFSE.NUMERONFSE, LOTENFSE.SERIENF, LOTENFSE.CODIGOVERIFICACAO, LOTENFSE.NUMNF FROM LOTENFSE ");
  QList<TNotaEmail> notas;
  QStringList enderecos;
  TConsulta q(m_conexao);
  const auto le = [&](const QString& sql) {
    PAbreNFSe(q, sql,
              {{QStringLiteral("PCODEMPRESA"), m_codEmpresa},
               {QStringLiteral("PSTATUSFATURADO"), QStringLiteral("5")},
               {QStringLiteral("PNUMERONFSE"), numeroNFSe.trimmed()},
               {QStringLiteral("PNUMNF"), numNF.trimmed()},
               {QStringLiteral("PSERIENF"), serie.trimmed()}});
    bool algum = false;
    for (; !q.Eof(); q.Next()) {
      algum = true;
      const QString numero = q.FieldByName(QStringLiteral("NUMERONFSE")).AsString();
      bool existe = false;
      for (const TNotaEmail& n : notas) existe = existe || n.numeroNFSe == numero;
      if (!existe)
        notas << TNotaEmail{q.FieldByName(QStringLiteral("NOME")).AsString().left(50), numero,
                            q.FieldByName(QStringLiteral("SERIENF")).AsString(),
                            q.FieldByName(QStringLiteral("CODIGOVERIFICACAO")).AsString(),
                            q.FieldByName(QStringLiteral("NUMNF")).AsString(), q.FieldByName(QStringLiteral("LOTE")).AsString()};
      const QString email = q.FieldByName(QStringLiteral("EMAIL")).AsString();
      if (!enderecos.contains(email)) enderecos << email;
    }
    q.Close();
    return algum;
  };
  bool copia = false;
  if (TFuncoesBD::FExisteTabela(m_conexao, QStringLiteral("COMPLNF")))
    copia = le(QStringLiteral("SELECT COMPLNF.NOME, COMPLNF.EMAIL") + colunas +
               QStringLiteral("JOIN COMPLNF ON COMPLNF.NUMNF = LOTENFSE.NUMNF AND COMPLNF.SERIE = LOTENFSE.SERIENF AND "
                              "COMPLNF.CODEMPRESA = LOTENFSE.CODEMPRESA") +
               filtro);
  if (!copia)
    le(QStringLiteral("SELECT CLIENTE.NOME, CLIENTE.EMAIL") + colunas +
       QStringLiteral("JOIN CLIENTE ON CLIENTE.CODCLIENTE = LOTENFSE.CODCLIENTE") + filtro);
  le(QStringLiteral("SELECT CLIENTE.NOME, CLIENTECONTATOS.EMAIL") + colunas +
     QStringLiteral("JOIN CLIENTE ON CLIENTE.CODCLIENTE = LOTENFSE.CODCLIENTE JOIN CLIENTECONTATOS ON "
                    "CLIENTECONTATOS.CODCLIENTE = CLIENTE.CODCLIENTE AND CLIENTECONTATOS.ENVIAREMAILNFE = 'S'") +
     filtro + QStringLiteral(" ORDER BY CLIENTECONTATOS.CODCLIENTECONTATOS"));
  if (notas.isEmpty()) return;

  const QString portal = FBuscaCampo(m_conexao, QStringLiteral("PARANFSE"), QStringLiteral("PORTALFISCAL"), m_codEmpresa,
                                     QStringLiteral("CODEMPRESA"));
  const QString cgc =
    FBuscaCampo(m_conexao, QStringLiteral("FILIAIS"), QStringLiteral("CGC"), m_codEmpresa, QStringLiteral("CODEMPRESA"));
  QString pastaXml = FBuscaCampo(m_conexao, QStringLiteral("PARANFSE"), QStringLiteral("DIRETORIOXML"),
                                 tnCodEmpresaLogada(), QStringLiteral("CODEMPRESA"))
                       .trimmed();
  pastaXml = tnPasta(pastaXml.isEmpty() ? FDiretorioPrograma() : pastaXml);

  QString pdf;
  QPointer<TfEnviarEmail> janela;
  try {
    for (const TNotaEmail& n : notas) {
      pdf = tnPasta(FDiretorioXSDNFSe()) + QStringLiteral("nfse_") + n.numeroNFSe.trimmed() + QStringLiteral(".pdf");
      const QString xml = pastaXml + FNomeXmlNFSe(n.numNF);
      PAbreNFSe(q, QStringLiteral("SELECT NFSEGERADA FROM COMPLNFSE WHERE CODEMPRESA = :PCODEMPRESA AND LOTE = :PLOTE"),
                {{QStringLiteral("PCODEMPRESA"), m_codEmpresa},
                 {QStringLiteral("PLOTE"), conv::textoParaInteiro(n.lote.trimmed())}});
      tnGravaTexto(xml, q.IsEmpty() ? QString() : q.Fields(0).AsString());
      q.Close();
      const QString html = FCorpoEmailHtml(n.nome, n.numeroNFSe, n.codigoVerificacao, cgc, portal);
      // The PDF is attached when the printing can draw it.
      if (TDmImprimeNFSe::desenhista()) {
        QDir().mkpath(FDiretorioXSDNFSe());
        TDmImprimeNFSe dm(m_conexao);
        dm.PGerarPDFNFSe(m_codEmpresa, n.numeroNFSe, n.numNF, n.serieNF, pdf);
      }
      janela = new TfEnviarEmail;
      if (QFile::exists(pdf)) janela->anexos() << pdf;
      janela->anexos() << xml;
      const bool viaOutlook = janela->findChild<QRadioButton*>(QStringLiteral("RbOutlook")) &&
                              janela->findChild<QRadioButton*>(QStringLiteral("RbOutlook"))->isChecked();
      for (const QString& endereco : enderecos) {
        // A line break would let the address add headers of its own. An
        // empty one goes to the e-mail window, which says so.
        if (endereco.trimmed().contains(u'\r') || endereco.trimmed().contains(u'\n')) continue;
        if (auto* m = janela->findChild<QPlainTextEdit*>(QStringLiteral("MmMensagem")))
          m->setLineWrapMode(QPlainTextEdit::NoWrap);
        janela->setPara(endereco.trimmed());
        janela->setAssunto((QStringLiteral("NFS-e: ") + n.numeroNFSe).trimmed());
        janela->adicionaParteTexto(QStringLiteral("Este e-mail contém Anexos e HTML"), QStringLiteral("text/plain"));
        janela->adicionaParteTexto(html, QStringLiteral("text/html"));
        if (viaOutlook) janela->setMensagem(FCorpoEmailTexto(n.nome, n.numeroNFSe, n.codigoVerificacao, cgc, portal));
        PMensagemProgressoNFSe(QStringLiteral("Enviando e-mail para ") + n.nome);
        janela->FEnviaEmail(false);
      }
      delete janela.data();
      PApagaArquivo(pdf);
      pdf.clear();
    }
  } catch (...) {
    delete janela.data();
    PApagaArquivo(pdf);
    throw;
  }
}
