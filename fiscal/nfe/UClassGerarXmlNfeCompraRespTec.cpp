// The purchase group compra and the technical responsible infRespTec.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include <openssl/evp.h>

namespace {

// A text cut to its first characters, without accents and line breaks.
QString respTecTexto(const QString& valor, int largura)
{
  // The cut comes before the trim, so leading blanks use up part of the width: two blanks and 60
  // letters at width 60 leave 58 letters.
  QString t = TClassGerarXmlNfe::FTextoSemAcentos(valor.left(largura).trimmed());
  t.replace(u'\r', u' ');
  t.remove(u'\n');
  return t;
}

} // namespace

// The group exists only when at least one of the three values is not blank. It is built detached
// and joined to pai last, so an error halfway leaves no partial compra in the tree.
void TClassGerarXmlNfe::PGerarTagCompra(const QString& notaEmpenho, const QString& numeroPedido,
                                        const QString& numeroContrato, xmlDocPtr doc, xmlNodePtr pai)
{
  try {
    const QString emp = notaEmpenho.trimmed(), ped = numeroPedido.trimmed(), cont = numeroContrato.trimmed();
    if (emp.isEmpty() && ped.isEmpty() && cont.isEmpty()) return;
    xmlNodePtr compra = FCriarElemento(doc, "compra");
    if (!emp.isEmpty()) PAdicionarTag(doc, compra, "xNEmp", emp, true, true);
    if (!ped.isEmpty()) PAdicionarTag(doc, compra, "xPed", ped, true, true);
    if (!cont.isEmpty()) PAdicionarTag(doc, compra, "xCont", cont, true, true);
    PAnexarNo(pai, compra);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Houve um problema ao gerar a tag de compra.\r") + e.mensagem());
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Houve um problema ao gerar a tag de compra.\r") + QString::fromUtf8(e.what()));
  }
}

QByteArray TClassGerarXmlNfe::FDigestSha1(const QString& texto)
{
  // Outer blanks stay out of the hash. Latin-1 gives one byte per character, and that choice fixes
  // the digest.
  const QByteArray dados = texto.trimmed().toLatin1();
  unsigned char resumo[EVP_MAX_MD_SIZE];
  unsigned int tamanho = 0;
  if (EVP_Digest(dados.constData(), size_t(dados.size()), resumo, &tamanho, EVP_sha1(), nullptr) != 1)
    throw EErro(QStringLiteral("Não foi possível calcular o hash do CSRT."));
  // Returns the raw digest, 20 bytes for SHA-1, not its hexadecimal text. The bytes are copied out
  // because resumo lives on the stack.
  return QByteArray(reinterpret_cast<const char*>(resumo), int(tamanho));
}

// The order of the joined text matters: csrt first, then the access key. Base64 of the 20 raw
// bytes gives 28 characters.
QString TClassGerarXmlNfe::FHashCSRT(const QString& chaveAcesso, const QString& csrt)
{
  return QString::fromLatin1(FDigestSha1(csrt + chaveAcesso).toBase64());
}

bool TClassGerarXmlNfe::FDatasRespTecAlcancadas(const TSessaoNFe& sessao)
{
  if (sessao.codigoModulo == QLatin1String("NFC"))
    return FDataParadivAlcancada(sessao, QStringLiteral("NOTATECNICA_2018.005_1.10_NFCE"));
  // Outside module NFC either date is enough; the second is looked up only when the first has not
  // been reached.
  return FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_2018.005_1.0")) ||
         FDataParadivAlcancada(sessao, QStringLiteral("NOTATECNICA_2018.005_1.10"));
}

void TClassGerarXmlNfe::PGerarTagInfRespTec(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr pai, const QString& uf,
                                            const QString& chaveAcesso)
{
  if (!FDatasRespTecAlcancadas(sessao)) return;
  TConexaoBanco* cn = sessao.conexao;
  const QString estados = nfe::texto(cn, QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
                                     {{QStringLiteral("PCHAVE"), QStringLiteral("UF_GERARESPONSAVELTECNICO")}});
  // The blank test must come first, since contains() finds an empty text in any string. The state
  // is then sought as a case-sensitive substring of the stored list.
  if (uf.trimmed().isEmpty() || !estados.contains(uf.trimmed())) return;
  // A statement naming a table the database lacks would fail, so the schema is asked first.
  if (!nfe::existeNoEsquema(cn, QStringLiteral("DADOSRESPONSAVELTECNICO"))) return;
  TConsulta q(cn);
  nfe::abrir(q,
             QStringLiteral("SELECT CNPJ, NOMECONTATO, EMAIL, TELEFONE, ENVIARDADOSCSRT, IDCSRT, CSRT "
                            "FROM DADOSRESPONSAVELTECNICO WHERE UF = :PUF"),
             {{QStringLiteral("PUF"), uf.trimmed()}});
  if (q.IsEmpty()) return;
  xmlNodePtr resp = FCriarElemento(doc, "infRespTec");
  // The field indexes follow the column order of the SELECT; a column inserted there shifts them
  // all.
  PAdicionarTag(doc, resp, "CNPJ", q.Fields(0).AsString(), true, true);
  PAdicionarTag(doc, resp, "xContato", respTecTexto(q.Fields(1).AsString(), 60), true, true);
  PAdicionarTag(doc, resp, "email", respTecTexto(q.Fields(2).AsString(), 60), true, true);
  PAdicionarTag(doc, resp, "fone", respTecTexto(q.Fields(3).AsString(), 14), true, true);
  if (q.Fields(4).AsInteger() == 1) {
    // The identifier takes exactly two digits: 5 becomes "05", 12 stays "12", and 123 keeps its
    // last two, "23".
    PAdicionarTag(doc, resp, "idCSRT", QString::number(q.Fields(5).AsInteger()).rightJustified(2, u'0').right(2),
                  true, true);
    // The CSRT itself is not written here, only its hash. The access key must already be final,
    // because a later change to it would invalidate the hash.
    PAdicionarTag(doc, resp, "hashCSRT", FHashCSRT(chaveAcesso, q.Fields(6).AsString().trimmed()), true, true);
  }
  PAnexarNo(pai, resp);
}

void TClassGerarXmlNfe::PRegistrarCompraRespTec()
{
  PRegistrarGrupo(TGrupoNFe::Compra, [](TMontagemNFe& m) {
    auto c = [&](const char* nome) { return m.cabecalho->FieldByName(QString::fromLatin1(nome)).AsString(); };
    PGerarTagCompra(c("NOTAEMPENHO"), c("NUMEROPEDIDO"), c("NUMEROCONTRATO"), m.documento, m.infNFe);
  });
  PRegistrarGrupo(TGrupoNFe::InfRespTec, [](TMontagemNFe& m) {
    // The state that picks the row is the branch's own, and m.chave must be filled before this
    // builder runs.
    PGerarTagInfRespTec(*m.sessao, m.documento, m.infNFe, m.filial->estado, m.chave);
  });
}
