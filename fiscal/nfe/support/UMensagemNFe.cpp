#include "fiscal/nfe/support/UMensagemNFe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "fiscal/esquemas/UConjuntoEsquemas.h"
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// The text of the first child element of that name.
QString msgFilho(xmlNodePtr pai, const char* nome)
{
  for (xmlNodePtr c = pai ? pai->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST nome) == 0) {
      xmlChar* t = xmlNodeGetContent(c);
      const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t));
      xmlFree(t);
      return r;
    }
  return {};
}

xmlNodePtr msgElemento(xmlNodePtr pai, const char* nome)
{
  for (xmlNodePtr c = pai ? pai->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST nome) == 0) return c;
  return nullptr;
}

// A tax code that requires CEST: CSOSN 201, 202, 203, 500, 900 for the
// Simples Nacional, CST 10, 30, 60, 70, 90 otherwise.
bool msgTributacaoComST(bool simples, const QString& csosn, const QString& cst)
{
  if (simples) {
    const QString c = csosn.trimmed().right(3);
    return c == u"201" || c == u"202" || c == u"203" || c == u"500" || c == u"900";
  }
  const QString c = cst.trimmed().right(2);
  return c == u"10" || c == u"30" || c == u"60" || c == u"70" || c == u"90";
}

} // namespace

std::unique_ptr<TMensagemnfe> TMensagemnfeDao::FBuscarMensagem(const QString& codigo)
{
  auto m = std::make_unique<TMensagemnfe>();
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select * From MENSAGENSNFE  Where Codigo = :pCodigo"));
  q.ParamByName(QStringLiteral("pCodigo")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return m;
  m->Id = q.FieldByName(QStringLiteral("ID")).AsInteger();
  m->Codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
  m->Tipo = q.FieldByName(QStringLiteral("TIPO")).AsString();
  m->Descricao_Regra = q.FieldByName(QStringLiteral("DESCRICAO_REGRA")).AsString();
  m->MensagemAmigavel = q.FieldByName(QStringLiteral("MENSAGEMAMIGAVEL")).AsString();
  return m;
}

void TMensagemnfeDao::FMensagemAmigavel(const QString& status, const QString& textoSefaz, bool ambosTextos,
                                        const QString& numNf, const QString& codEmpresa, const QString& serie,
                                        QString& resultado)
{
  const QString codigo = status.trimmed();
  QString texto = textoSefaz;
  if (codigo == u"806" && !numNf.isEmpty() && !codEmpresa.isEmpty() && !serie.isEmpty()) {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral(
      "SELECT DISTINCT I.CODPROD, COALESCE(I.TIPOPEDIDO, '') AS TIPOPEDIDO, COALESCE(I.CODCSOSN, '') AS CODCSOSN, "
      "COALESCE(I.CODTRIBUT, '') AS CODTRIBUT, PARANFCE.REGIMETRIBUTARIO, PARANFE.CODREGTRIBUT, "
      "COALESCE(P.CODCEST, '') AS CODCEST FROM NFSAIDI I INNER JOIN PRODUTO P ON P.CODPROD = I.CODPROD "
      "LEFT JOIN PARANFCE ON PARANFCE.CODEMPRESA = I.CODEMPRESA LEFT JOIN PARANFE ON PARANFE.CODEMPRESA = "
      "I.CODEMPRESA WHERE I.CODEMPRESA = :CODEMPRESA AND I.NUMNF = :NUMNF AND I.SERIE = :SERIE ORDER BY I.CODPROD"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("NUMNF")).setAsString(numNf);
    q.ParamByName(QStringLiteral("SERIE")).setAsString(serie);
    q.Open();
    if (!q.IsEmpty()) {
      QStringList codigos;
      for (q.First(); !q.Eof(); q.Next()) {
        if (!q.FieldByName(QStringLiteral("CODCEST")).AsString().trimmed().isEmpty()) continue;
        const bool nfce = q.FieldByName(QStringLiteral("TIPOPEDIDO")).AsString().trimmed() == u"56";
        const QString regime = q.FieldByName(nfce ? QStringLiteral("REGIMETRIBUTARIO") : QStringLiteral("CODREGTRIBUT"))
                                 .AsString()
                                 .trimmed();
        if (msgTributacaoComST(regime == u"1", q.FieldByName(QStringLiteral("CODCSOSN")).AsString(),
                               q.FieldByName(QStringLiteral("CODTRIBUT")).AsString()))
          codigos << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
      }
      if (!codigos.isEmpty()) {
        QString lista;
        for (int i = 0; i < codigos.size(); ++i) {
          if (i > 0) lista += (i % 11 == 0) ? QStringLiteral(",\r") : QStringLiteral(",");
          lista += codigos[i];
        }
        texto = textoSefaz + u'\r' + QStringLiteral("Código dos produtos sem o código CEST:") + u'\r' + lista + u'\r' +
                u'\r' + QStringLiteral("Para informar o código CEST no produto acesse ") +
                QStringLiteral("\"Cadastro de Produtos => Dados Tributários => ICMS/IPI\" ou ") + u'\r' +
                QStringLiteral("utilize a atualização de dados dos produtos em ") +
                QStringLiteral("\"Cadastros => Produtos => Atualiza Dados de Produtos\".");
      }
    }
    resultado = QStringLiteral("Status: ") + codigo + QStringLiteral(" - ") + texto;
    return;
  }
  const std::unique_ptr<TMensagemnfe> m = FBuscarMensagem(codigo.left(20));
  QString descricao;
  const int inicio = textoSefaz.indexOf(QStringLiteral("[nItem:"));
  if (inicio >= 0 && !numNf.isEmpty() && !codEmpresa.isEmpty()) {
    const int fim = textoSefaz.indexOf(u']', inicio);
    bool ok = false;
    const int item = textoSefaz.mid(inicio + 7, fim < 0 ? -1 : fim - inicio - 7).trimmed().toInt(&ok);
    if (ok) TXMLNFUtil::FDescricaoItem(FConexao, item, codEmpresa, numNf, descricao);
    if (!descricao.isEmpty() && fim > inicio) {
      const QString trecho = textoSefaz.mid(inicio, fim - inicio);
      texto.replace(trecho, QStringLiteral(".\r\nCódigo/Referência: ") + descricao, Qt::CaseInsensitive);
    }
  }
  if (m->Id != 0) {
    if (ambosTextos) texto = m->Descricao_Regra + u' ' + m->MensagemAmigavel;
    else texto = m->MensagemAmigavel.isEmpty() ? m->Descricao_Regra : m->MensagemAmigavel;
    if (!descricao.isEmpty()) texto += QStringLiteral(".\r\nCódigo/Referência: ") + descricao;
  }
  resultado = QStringLiteral("Status: ") + codigo + QStringLiteral(" - ") + texto;
}

void TMensagemnfeDao::FTraduzirErroValidacao(const QString& erro, QString& resultado)
{
  resultado = erro;
  try {
    // The validator's wording: "Element '{ns}X': This element is not expected.
    // Expected is ( {ns}Y )." with the parent given on a line of its own.
    static const QRegularExpression estrutura(
      QStringLiteral("Element '\\{[^}]*\\}([^']+)': This element is not expected\\. Expected is (?:one of )?"
                     "\\(\\s*(?:\\{[^}]*\\})?([^ ,)]+)[^)]*\\)\\..*?(?:\\r?\\nElemento pai: '\\{[^}]*\\}([^']+)')?$"),
      QRegularExpression::DotMatchesEverythingOption);
    // "Element '{ns}X': [facet '...'] The value 'v' is not ..." or "'v' is not a valid value of ...".
    static const QRegularExpression valor(
      QStringLiteral("Element '\\{[^}]*\\}([^']+)': (?:\\[facet '[^']+'\\] The value '(.*?)' (?:is not|has a length)|"
                     "'(.*?)' is not a valid value)"),
      QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch r = estrutura.match(erro);
    if (r.hasMatch()) {
      resultado = QStringLiteral("Erro na estrutura do XML gerado.\rElemento <%1> não esperado de acordo com modelo "
                                 "do elemento pai <%2>\rElemento esperado: <%3>\rVerifique se foi informado valor "
                                 "para o elemento esperado.")
                    .arg(r.captured(1), r.captured(3), r.captured(2));
      return;
    }
    r = valor.match(erro);
    if (r.hasMatch()) {
      const QString elemento = r.captured(1);
      const QString conteudo = r.captured(2).isNull() ? r.captured(3) : r.captured(2);
      const std::unique_ptr<TMensagemnfe> m = FBuscarMensagem(elemento);
      resultado = QStringLiteral("O conteúdo [%1] informado para para a tag <%2> é invalido.").arg(conteudo, elemento) +
                  QStringLiteral("\r\r") + QStringLiteral("Orientações:") + u'\r' + m->MensagemAmigavel;
    }
  } catch (const EErro& e) {
    resultado = QStringLiteral("Ocorreu o seguinte erro ao validar o XML:\r") + erro + u'\r' +
                QStringLiteral("Não foi possível traduzir o erro. ") + e.mensagem();
  } catch (const std::exception& e) {
    resultado = QStringLiteral("Ocorreu o seguinte erro ao validar o XML:\r") + erro + u'\r' +
                QStringLiteral("Não foi possível traduzir o erro. ") + QString::fromUtf8(e.what());
  }
}

void TXMLNFUtil::FDescricaoItem(TConexaoBanco* conexao, int item, const QString& codEmpresa, const QString& numNf,
                                QString& resultado)
{
  resultado.clear();
  try {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("SELECT DIRETORIOXML FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
    q.Open();
    QString pasta = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    pasta.replace(u'\\', u'/');
    if (!pasta.isEmpty() && !pasta.endsWith(u'/')) pasta += u'/';
    // The name the signing step writes: the number padded to eight digits (a
    // number only: nothing else reaches the file's path).
    static const QRegularExpression soNumero(QStringLiteral("^[0-9]+$"));
    if (!soNumero.match(numNf.trimmed()).hasMatch()) return;
    const QString arquivo = pasta + QStringLiteral("NFE_ASSINADA") + FZeroEsquerda(numNf, 8) + QStringLiteral(".XML");
    if (!QFile::exists(arquivo)) return;
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, FOpcoesLeituraSegura());
    if (!doc) throw EErro(QStringLiteral("Arquivo ilegível: ") + arquivo);
    xmlNodePtr inf = msgElemento(xmlDocGetRootElement(doc), "infNFe");
    int n = 0;
    for (xmlNodePtr c = inf ? inf->children : nullptr; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE || xmlStrcmp(c->name, BAD_CAST "det") != 0) continue;
      if (++n != item) continue;
      xmlNodePtr prod = msgElemento(c, "prod");
      resultado = msgFilho(prod, "cProd") + QStringLiteral(" - ") + msgFilho(prod, "xProd");
      break;
    }
    xmlFreeDoc(doc);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Não foi possivel localizar o item.\r\n") + e.mensagem());
  }
}

void TClassMsgErroNFe::FTraduzirErro(const QString& erro, bool a3, QString& resultado)
{
  const QString crlf = QStringLiteral("\r\n");
  const QString t = erro.toUpper();
  QStringList linhas;
  if (t.contains(u"NCM"))
    linhas << QStringLiteral("- No Cadastro de Produtos, na aba Dados Tributários, a informação de Classificação Fiscal (NCM).")
           << QStringLiteral("- No Cadastro de Classificação Fiscal, a informação do código NCM.");
  if (t.contains(u"XBAIRRO"))
    linhas << QStringLiteral("- No Cadastro de Clientes, na aba Cobrança/Entrega/Nfe, os campos de endereço para NF-e.");
  if (t.contains(u"CAMPO ID") && t.contains(u"CONCATENACAO"))
    linhas << QStringLiteral("- O CNPJ da chave de acesso, posição 7 a 20, difere do CNPJ da tag do XML.")
           << QStringLiteral("- Neste caso, o suporte deverá excluir a chave de acesso na tabela de complemento da NF-e.");
  if (t.contains(u"IE "))
    linhas << QStringLiteral("- No Cadastro de Filiais, o preenchimento da Inscrição Estadual.")
           << QStringLiteral("- No Cadastro de Clientes, o preenchimento da Inscrição Estadual.")
           << QStringLiteral("- No Cadastro da Transportadora, o preenchimento da Inscrição Estadual.");
  if (t.contains(u"CNPJ")) linhas << QStringLiteral("- O campo CNPJ deve conter apenas valores numéricos com 14 dígitos.");
  if (t.contains(u"INVALID ACCORDING"))
    linhas << QStringLiteral("- A informação do campo tem caracter inconsistente conforme o padrão da Sefaz.")
           << QStringLiteral("- Por exemplo: para este campo só aceita caracteres númericos.");
  if (t.contains(u"PATTERN")) {
    QString campo;
    if (t.contains(u"}XLGR")) campo = QStringLiteral(" endereço");
    else if (t.contains(u"}NRO")) campo = QStringLiteral("numero do endereço");
    else if (t.contains(u"}XBAIRRO")) campo = QStringLiteral("bairro");
    else if (!a3) campo = QStringLiteral("campo apresentado após }");
    linhas << QStringLiteral("- Retirar espaço em branco a mais do ") + campo + QStringLiteral(" ( início, meio ou final ).")
           << QStringLiteral("- A informação do campo tem caracter inconsistente conforme o padrão da Sefaz.")
           << QStringLiteral("- Por exemplo: Campo NCM tem que ter 2 ou 8 caracteres.");
  }
  if (t.contains(u"}CMUN"))
    linhas << QStringLiteral("- No Cadastro de Clientes, a informação do código da cidade.")
           << QStringLiteral("- No Cadastro de Cidades, a informação do código do município.");
  if (linhas.isEmpty()) {
    resultado = erro + crlf;
    return;
  }
  resultado = QStringLiteral("Verifique se as seguintes informações estão corretas:\r\n") + linhas.join(crlf) + crlf + crlf;
}
