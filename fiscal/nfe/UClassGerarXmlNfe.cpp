// The NF-e document assembly: the invoice's header and items, the access key,
// the root and infNFe, and the groups in the layout's order.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UConversao.h"
#include "commerce/invoices/UInfoImportacaoNFE.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include <QHash>
#include <mutex>
#include "fiscal/nfe/support/ULogNFe.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <libxml/xmlsave.h>

namespace {

// Owns the libxml2 tree for one assembly. Being a local of PMontarXMLNFe, it frees the tree on an
// early return and on a throw alike, so the steps there need no clean-up of their own.
struct TDocumentoXml {
  xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  // A null doc is harmless here, because xmlFreeDoc ignores it; PMontarXMLNFe relies on that when
  // it sets the pointer to null after handing the tree to the session.
  ~TDocumentoXml() { xmlFreeDoc(doc); }
};

// Guards the map of construtores(). As a static inside the function it is built on the first call,
// so a registration made during another unit's static initialisation still finds it ready.
std::mutex& travaGrupos()
{
  static std::mutex m;
  return m;
}

// The registered builders, keyed by the integer value of TGrupoNFe. Take travaGrupos() before
// touching the returned reference: the map itself has no locking.
QHash<int, TConstrutorGrupoNFe>& construtores()
{
  static QHash<int, TConstrutorGrupoNFe> c;
  return c;
}

// Returns a copy, so the builder runs after the lock is released and a long group does not hold up
// other documents or registrations. A group without an entry gives an empty function, which the
// assembly tests before calling.
TConstrutorGrupoNFe construtor(TGrupoNFe grupo)
{
  std::lock_guard<std::mutex> t(travaGrupos());
  return construtores().value(int(grupo));
}

QString colunaCab(const TMontagemNFe& m, const char* nome)
{
  return m.cabecalho->FieldByName(QString::fromLatin1(nome)).AsString();
}

// Tells a numeric series from a lettered one: "001" and " 12 " pass, while "U" and an empty text
// do not, since toInt rejects both.
bool ehNumero(const QString& t)
{
  bool ok = false;
  t.trimmed().toInt(&ok);
  return ok;
}

} // namespace

// A second registration for the same group replaces the first, so registering the builders again
// does not write a group twice.
void TClassGerarXmlNfe::PRegistrarGrupo(TGrupoNFe grupo, TConstrutorGrupoNFe c)
{
  std::lock_guard<std::mutex> t(travaGrupos());
  if (c) construtores().insert(int(grupo), std::move(c));
  else construtores().remove(int(grupo));
}

// Only the calendar days are compared: the time of day is dropped on both sides, and the stored
// day itself already counts as reached. The clock is the session's agora(), so a session with its
// own relogio decides by that one.
bool TClassGerarXmlNfe::FDataParadivAlcancada(const TSessaoNFe& sessao, const QString& chave)
{
  const QVariant data = nfe::valor(sessao.conexao, QStringLiteral("SELECT CAMPODATE FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
                                   {{QStringLiteral("PCHAVE"), chave}});
  if (data.isNull()) return true;
  return sessao.agora().date() >= conv::paraDataHora(data).date();
}

// Either text may hold two CFOPs with one separator between them, so position 5 is the first digit
// of the second one. "5102/3102" has '5' at position 0 and '3' at position 5, which makes it an
// import; "5102" alone is not.
bool TClassGerarXmlNfe::FNatOperacaoImportacao(const QString& nop, const QString& nop2)
{
  // The size test comes first because a four-digit CFOP has no position 5, and indexing a QString
  // past its end is not allowed.
  auto tres = [](const QString& t, int i) { return t.size() > i && t[i] == u'3'; };
  return tres(nop, 0) || tres(nop, 5) || tres(nop2, 0) || tres(nop2, 5);
}

// Decides from the header row and the flags already set in m, so the assembly calls it only after
// those are filled. A true result still needs a registered builder for the group to be written.
bool TClassGerarXmlNfe::FGrupoNecessario(TGrupoNFe grupo, const TMontagemNFe& m)
{
  switch (grupo) {
  // ESTADO is the customer's state, taken from CLIENTE by FSqlCabecalho, not the state of the
  // delivery address. A customer abroad ("EX") gets no delivery group even when the order has an
  // address.
  case TGrupoNFe::Entrega:
    return !colunaCab(m, "ENDERECO_LOCAL_ENTREGA").trimmed().isEmpty() &&
           colunaCab(m, "ESTADO").trimmed() != QLatin1String("EX");
  // Without the billing flag, the invoice must name its order completely: a type without a number,
  // or the reverse, is not enough to look for receivables.
  case TGrupoNFe::Cobr:
    return m.faturamento ||
           (!colunaCab(m, "TIPOPEDIDO").trimmed().isEmpty() && !colunaCab(m, "CODPEDIDO").trimmed().isEmpty());
  // The version is compared as text, so "4.0" or "4" would leave the payment group out.
  case TGrupoNFe::Pag: return m.sessao->versaoLayout == QLatin1String("4.00");
  case TGrupoNFe::Exporta: return m.exportacao;
  case TGrupoNFe::InfRespTec: return FDatasRespTecAlcancadas(*m.sessao);
  // The remaining groups are handed to their builders unconditionally; a builder may still write
  // nothing, as compra does when its three texts are blank.
  default: return true;
  }
}

// Reads the branch through the session's kept answers when a document memo is active, else
// straight from the database. Either way the row goes through r, so both paths end in the same
// check and the same field order.
TFilialNFe TClassGerarXmlNfe::FFilial(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TFilialNFe f;
  f.codEmpresa = codEmpresa;
  // The branch and its city are registers: read once for a session's documents.
  nfe::TMemoSessao* sessao = nfe::TMemoDocumento::ativo() ? nfe::TMemoDocumento::sessao() : nullptr;
  // Stays null outside an active document memo; the query then runs on each call and nothing is
  // kept.
  QHash<QString, nfe::TRespostaConsulta>* daSessao = sessao ? &sessao->respostas(conexao) : nullptr;
  // The literal is split after "\x1e" because a hex escape takes every hex digit that follows, and
  // the F of FILIAL would be read as part of it. The control characters and the prefix mark the
  // entry as a branch, with its code at the end.
  const QString chave = QStringLiteral("\x1e" "FILIAL\x1f") + codEmpresa;
  nfe::TRespostaConsulta r;
  if (daSessao && daSessao->contains(chave)) {
    r = daSessao->value(chave);
  } else {
    TConsulta q(conexao);
    nfe::abrir(q,
               QStringLiteral("SELECT FILIAIS.ESTADO, FILIAIS.CGC, COALESCE(FILIAIS.SERIESINTEGRA, ''), CIDADES.CODMUNICIPIO "
                              "FROM FILIAIS LEFT JOIN CIDADES ON CIDADES.CODCIDADE = FILIAIS.CODCIDADE "
                              "WHERE FILIAIS.CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
    r.vazia = q.IsEmpty();
    // The loop index follows the SELECT list: state, CNPJ, Sintegra series, city code. The at(0)
    // to at(3) reads below depend on that order, so a column added to the query must go at the end
    // or shift them all.
    if (!r.vazia)
      for (int i = 0; i < 4; ++i) r.textos.append(q.Fields(i).AsString().trimmed());
    // An empty answer is kept too. A branch that was not found therefore raises the error again
    // for the session's next documents without another query, and registering it takes effect only
    // for a new store of answers.
    if (daSessao) daSessao->insert(chave, r);
  }
  if (r.vazia) throw EErro(QStringLiteral("Filial %1 não encontrada.").arg(codEmpresa));
  f.estado = r.textos.at(0);
  f.cgc = r.textos.at(1);
  f.serieSintegra = r.textos.at(2);
  f.codMunicipio = r.textos.at(3);
  return f;
}

// One row per invoice, with every header column the later groups read by name. CLIENTE is an inner
// join, so an invoice whose customer row is gone comes back empty and is reported as not found;
// the other tables are left joins and merely give nulls. Aliases keep apart columns that exist in
// two tables, such as CODCLIENTE of the invoice and CODCLIENTEPEDIDO of the order.
QString TClassGerarXmlNfe::FSqlCabecalho()
{
  return QStringLiteral(
    "SELECT NFSAIDC.CODEMPRESA, NFSAIDC.NUMNF, NFSAIDC.SERIE, NFSAIDC.CODCLIENTE, NFSAIDC.DT_EMISSAO, NFSAIDC.CODOPER, "
    "NFSAIDC.CODPRAZO, NFSAIDC.TIPOFRETE, NFSAIDC.CODTRANSPT, NFSAIDC.BASEICM, NFSAIDC.TOTALICM, NFSAIDC.BASESUBSTRIB, "
    "NFSAIDC.TOTALICMSSUBSTRIB AS TOTALICMSST, NFSAIDC.FRETE, NFSAIDC.SEGURO, NFSAIDC.TOTALIPI, NFSAIDC.BASEIPI, "
    "NFSAIDC.OUTRASDESPESAS, NFSAIDC.TOTALNF, NFSAIDC.TOTALISS, NFSAIDC.BASEISS, NFSAIDC.OBSERVACAO, NFSAIDC.DADOSADIC, "
    "NFSAIDC.DATASAIDA, NFSAIDC.NOP, NFSAIDC.NOP2, NFSAIDC.TIPOPEDIDO, NFSAIDC.CODPEDIDO, NFSAIDC.DESCONTOVLR, "
    "NFSAIDC.HORASAIDA, NFSAIDC.FRETEAUTONOMO, NFSAIDC.PEDIDOCOMPRA, NFSAIDC.HORAEMISSAO, NFSAIDC.VALORISSRETIDO, "
    "NFSAIDC.TOTALICMSUFDEST, NFSAIDC.TOTALICMSUFREMET, NFSAIDC.TOTALFCPUFDEST, NFSAIDC.OBSCAMPO, NFSAIDC.OBSTEXTO, "
    "NFSAIDC.TIPOSALDOCREDOR, NFSAIDC.IRRF, NFSAIDC.ALIQIRRF, NFSAIDC.VALORCSLL, NFSAIDC.ALIQUOTACSLL, "
    "NFSAIDC.INSSRETIDO, NFSAIDC.PERCINSSRETIDO, NFSAIDC.VALORPISRETIDO, NFSAIDC.ALIQUOTAPISRETIDO, "
    "NFSAIDC.VALORCOFINSRETIDO, NFSAIDC.ALIQUOTACOFINSRETIDO, NFSAIDC.ALIQICMS, NFSAIDC.VALORBASEINSSRETIDO, "
    "NFSAIDC.VALORBASEIRRF, COALESCE(NFSAIDC.VLRTOTALRETENCOESPRODUTOS, 0) AS VLRTOTALRETENCOESPRODUTOS, "
    "NFSAIDC.VLRAPROXTRIBFEDERAL, NFSAIDC.VLRAPROXTRIBESTADUAL, NFSAIDC.VLRAPROXTRIBMUNICIPAL, NFSAIDC.TOTALFCP, "
    "NFSAIDC.TOTALFCPST, NFSAIDC.PERCIVASUBSTRIBSAIDA, NFSAIDC.ALIQFCPCOMPLEMENTO, NFSAIDC.ALIQFCPSTCOMPLEMENTO, "
    "NFSAIDC.NOTAEMPENHO, NFSAIDC.NUMEROPEDIDO, NFSAIDC.NUMEROCONTRATO, NFSAIDC.NUMEROCTEANULACAO, "
    "NFSAIDC.SERIECTEANULACAO, NFSAIDC.VALORCTEANULACAO, NFSAIDC.TOTALBCMONORET, NFSAIDC.TOTALICMSMONORET, "
    "NFSAIDC.TOTALBCII, NFSAIDC.TOTALII, "
    "CLIENTE.TIPOCLIENTE, CLIENTE.ESTADO, CLIENTE.CONTRIBUINTEICMS, CLIENTE.INSCEST, CLIENTE.PESSOA_FJ, "
    "COALESCE(CLIENTE.CODSEGMENTO, '') AS CODSEGMENTO, ESTADOS.ALIQICM AS ALIQICMSUFDEST, "
    "COMPLNFE.CHAVEACESSO, COMPLNFE.NUMNFORIGCOMPL, COMPLNFE.SERIENFORIGEM, COMPLNFE.MOTIVOENTRCONTING, "
    "PEDIDOC.TIPOPEDIDODEVOLUCAO, PEDIDOC.CODPEDIDODEVOLUCAO, PEDIDOC.CODEMPRESAIMPORTADO, PEDIDOC.TIPOPEDIDOIMPORTADO, "
    "PEDIDOC.CODPEDIDOIMPORTADO, PEDIDOC.CODCLIENTE AS CODCLIENTEPEDIDO, PEDIDOC.CEP_LOCAL_ENTREGA, PEDIDOC.ENDERECO_LOCAL_ENTREGA, "
    "PEDIDOC.NUMERO_LOCAL_ENTREGA, PEDIDOC.COMPLEMENTO_LOCAL_ENTREGA, PEDIDOC.BAIRRO_LOCAL_ENTREGA, "
    "PEDIDOC.ESTADO_LOCAL_ENTREGA, PEDIDOC.CODCIDADE_LOCAL_ENTREGA, "
    "CDOPERC.DESCRICAO AS DESCTPOPERACAO, CDOPERC.TPOPERACAO, CDOPERC.NOTACOMPLEMENTOIMPORTACAO, "
    "CDOPERC.NOTACOMPLEMENTODIFAL, CDOPERC.CLIENTEEMPRESANFE, CDOPERC.USAFORMADEPAGAMENTO, CDOPERC.NOTACOMPLEMENTOFCP, "
    "CONDPAG.FORMAPGTOOUTROS "
    "FROM NFSAIDC "
    "INNER JOIN CLIENTE ON CLIENTE.CODCLIENTE = NFSAIDC.CODCLIENTE "
    "LEFT JOIN ESTADOS ON ESTADOS.ESTADO = CLIENTE.ESTADO "
    "LEFT JOIN PEDIDOC ON PEDIDOC.CODEMPRESA = NFSAIDC.CODEMPRESA AND PEDIDOC.TIPOPEDIDO = NFSAIDC.TIPOPEDIDO AND "
    "PEDIDOC.CODPEDIDO = NFSAIDC.CODPEDIDO "
    "LEFT JOIN COMPLNFE ON COMPLNFE.CODEMPRESA = NFSAIDC.CODEMPRESA AND COMPLNFE.NUMNF = NFSAIDC.NUMNF AND "
    "COMPLNFE.SERIE = NFSAIDC.SERIE "
    "LEFT JOIN CDOPERC ON CDOPERC.CODOPER = NFSAIDC.CODOPER "
    "LEFT JOIN CONDPAG ON CONDPAG.CODPRAZO = NFSAIDC.CODPRAZO "
    "WHERE NFSAIDC.CODEMPRESA = :PCODEMPRESA AND NFSAIDC.NUMNF = :PNUMNF AND NFSAIDC.SERIE = :PSERIE");
}

// Builds the item query in pieces, because the ANP column and its join must be present or absent
// together. CODPRODCADASTRO is the product's own key, which is null when the left join finds no
// product; PVerificarProdutosItens depends on it. ICMSSTUF is the rate of the branch's state, not
// of the customer's.
QString TClassGerarXmlNfe::FSqlItens(const QString& ordenarItensPor, bool comAnp)
{
  QString sql = QStringLiteral(
    "SELECT NFSAIDI.CODPROD, NFSAIDI.CFOP, NFSAIDI.QUANTIDADE AS QTDE, NFSAIDI.CODTRIBUT, NFSAIDI.PRECOUNIT, "
    "NFSAIDI.DESCONTOVLR, NFSAIDI.ALIQIPI, NFSAIDI.ALIQICM, NFSAIDI.ALIQISS, NFSAIDI.VALORISS, "
    "NFSAIDI.PERCBASESUBSTRIBSAIDA AS PERCBASEST, NFSAIDI.BASEICM, NFSAIDI.PERCRATEIOITEM, NFSAIDI.TOTDESCITEM, "
    "NFSAIDI.VLRBASEICMS, NFSAIDI.VLRBASEIPI, NFSAIDI.VALORIPI, NFSAIDI.VLRBASEICMSST, NFSAIDI.VLRICMS, "
    "NFSAIDI.VLRICMSST, NFSAIDI.CODGRADE, NFSAIDI.UNIDADESAIDA, NFSAIDI.CODCSOSN, NFSAIDI.CODEMPRESA, "
    "NFSAIDI.TOTALRATEADO, NFSAIDI.ALIQPIS, NFSAIDI.ALIQCOFINS, NFSAIDI.VLRPIS, NFSAIDI.VLRCOFINS, NFSAIDI.CSTPIS, "
    "NFSAIDI.CSTCOFINS, NFSAIDI.LINHAPEDIDOCOMPRA, NFSAIDI.BASEPIS, NFSAIDI.BASECOFINS, NFSAIDI.NUMNF, NFSAIDI.SERIE, "
    "NFSAIDI.PERCIVASUBSTRIBSAIDA, NFSAIDI.PERCICMSSUBSTRIBSAIDA AS ALIQICMSST, NFSAIDI.PERCBASEREDST AS REDBASEST, "
    "NFSAIDI.VLRRATEIODESC, NFSAIDI.VLRRATEIOSEGURO, NFSAIDI.VLRRATEIOFRETE, NFSAIDI.VLRRATEIOODESPESAS, "
    "NFSAIDI.VLRAPROVCREDITOICMS, NFSAIDI.PERCBASEICMS, NFSAIDI.CSTIPI, NFSAIDI.CODENQIPI, NFSAIDI.ALIQICMSUFDEST, "
    "NFSAIDI.ALIQICMSINTER, NFSAIDI.ALIQICMSOPINTERESTADUAL, NFSAIDI.VLRICMSUFDEST, NFSAIDI.VLRICMSUFORIG, "
    "NFSAIDI.ID_ITEM, NFSAIDI.VLRFCPUFDEST, NFSAIDI.ALIQFCPUFDEST, NFSAIDI.BASEDEST, NFSAIDI.CODCIDADESERVPREST, "
    "NFSAIDI.ALIQFCP, NFSAIDI.VALORFCP, NFSAIDI.BASEFCPST, NFSAIDI.ALIQFCPST, NFSAIDI.VALORFCPST, "
    "NFSAIDI.ICMSDESONERADO, NFSAIDI.VLRICMSDESONERADO, NFSAIDI.MOTIVODESONERACAO, NFSAIDI.QTDEPERCDEVOLVIDA, "
    "NFSAIDI.VALORPARTIDAANP, NFSAIDI.VALORBCSTRETIDO, NFSAIDI.VALORICMSSTRETIDO, NFSAIDI.VALORBCSTDESTINO, "
    "NFSAIDI.VALORICMSSTDESTINO, NFSAIDI.CODBICO, NFSAIDI.ENCERRANTEINICIAL, NFSAIDI.ENCERRANTEFINAL, "
    "NFSAIDI.LITRAGEMBOMBA, NFSAIDI.CODIGOBENEFICIO, NFSAIDI.PERCDIFERIM, NFSAIDI.VALORICMSDIFERIM, NFSAIDI.CODIGOFCI, "
    "NFSAIDI.QUANTIDADE_ADICIONAL, NFSAIDI.BCMONORET, NFSAIDI.ADREMICMSRET, NFSAIDI.ICMSMONORET, "
    "NFSAIDI.TIPOPEDIDO AS TIPOPEDIDOITEM, NFSAIDI.CODPEDIDO AS CODPEDIDOITEM, "
    "PRODUTO.CODPROD AS CODPRODCADASTRO, PRODUTO.TIPOLISTA, PRODUTO.TIPOPROD, PRODUTO.CODPRODANP, PRODUTO.CODGRUPO, "
    "PRODUTO.PERCGLPDERIVADO, "
    "PRODUTO.PERCBIO, PRODUTO.PERCGASNATURAL, PRODUTO.PERCGASNATURALINTERNACIONAL, PRODUTO.PESO, PRODUTO.SUBSTRIB, "
    "PRODUTO.CODIGOEXTIPI, PRODUTO.CONTROLELOTE, COALESCE(PRODUTO.CODREGISTROANVISA, 0) AS CODREGISTROANVISA, "
    "COALESCE(PRODUTO.ISENTOANVISA, 0) AS ISENTOANVISA, COALESCE(PRODUTO.MOTIVOISENTOANVISA, '') AS MOTIVOISENTOANVISA, "
    "PRODUTODETALHE.PRECOMAXVENDA, COALESCE(PRODUTODETALHE.VLRPAUTAFISCAL, 0) AS VLRPAUTAFISCAL, ");
  // Without the table a constant blank column takes its place, so readers find DESCPRODANP on any
  // database. Both variants end in a comma because the next piece goes on with the select list.
  sql += comAnp ? QStringLiteral("PRODUTOANP.DESCPRODANP, ") : QStringLiteral("CAST('' AS VARCHAR(1)) AS DESCPRODANP, ");
  sql += QStringLiteral(
    "ESTADOS.ALIQICMSST AS ICMSSTUF FROM NFSAIDI "
    "LEFT JOIN PRODUTO ON PRODUTO.CODPROD = NFSAIDI.CODPROD "
    "LEFT JOIN PRODUTODETALHE ON PRODUTODETALHE.CODPROD = NFSAIDI.CODPROD "
    "INNER JOIN FILIAIS ON FILIAIS.CODEMPRESA = NFSAIDI.CODEMPRESA "
    "LEFT JOIN ESTADOS ON ESTADOS.ESTADO = FILIAIS.ESTADO ");
  if (comAnp) sql += QStringLiteral("LEFT JOIN PRODUTOANP ON PRODUTOANP.CODPRODANP = PRODUTO.CODPRODANP ");
  sql += QStringLiteral("WHERE NFSAIDI.CODEMPRESA = :PCODEMPRESA AND NFSAIDI.NUMNF = :PNUMNF AND NFSAIDI.SERIE = :PSERIE");
  // The setting only picks one of four fixed clauses. Any other value, an empty one included, adds
  // no ORDER BY, and the database then decides the order of the items.
  const QString o = ordenarItensPor.trimmed();
  if (o == QLatin1String("0")) sql += QStringLiteral(" Order By NfSaidI.CodProd");
  else if (o == QLatin1String("1")) sql += QStringLiteral(" Order By Produto.Descricao");
  else if (o == QLatin1String("2")) sql += QStringLiteral(" Order By Produto.Referencia");
  else if (o == QLatin1String("3")) sql += QStringLiteral(" ORDER BY NFSAIDI.SEQUENCIA, NFSAIDI.ID_ITEM");
  return sql;
}

namespace {

// A CHAR or VARCHAR value as the database compares it: trailing blanks do not count.
QString semBrancosFinais(const TCampo& c)
{
  QString t = c.AsString();
  // Only blanks at the end are cut: "PV  " becomes "PV", while " PV" keeps its leading blank and
  // stays different from it. That is why trimmed() is not used.
  qsizetype n = t.size();
  while (n > 0 && t.at(n - 1) == u' ') --n;
  t.truncate(n);
  return t;
}

} // namespace

// Walks all rows until the first one without a product. It moves the cursor of the caller's query,
// and both ways out of the loop put it back on the first row.
void TClassGerarXmlNfe::PVerificarProdutosItens(const TConsulta& cab, TConsulta& itens)
{
  // The items come with their product left-joined, so that an item whose
  // product row is gone stops the document instead of leaving it out.
  const TCampo* cadastro = itens.FindField(QStringLiteral("CODPRODCADASTRO"));
  // A query without this column cannot be checked, so it is accepted as it is and its cursor is
  // not moved.
  if (!cadastro) return;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (!cadastro->IsNull()) continue;
    const QString codProd = itens.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    const QString idItem = itens.FieldByName(QStringLiteral("ID_ITEM")).AsString().trimmed();
    // The item's texts were copied before this move, since the fields return the values of
    // whichever row is current.
    itens.First();
    throw EErro(QStringLiteral("O item %1 da nota fiscal %2 série %3 tem o produto %4, que não está cadastrado. "
                               "Cadastre o produto ou corrija o item antes de gerar a NF-e.")
                  .arg(idItem, cab.FieldByName(QStringLiteral("NUMNF")).AsString().trimmed(),
                       cab.FieldByName(QStringLiteral("SERIE")).AsString().trimmed(), codProd));
  }
  itens.First();
}

// Adds up in one pass what would otherwise take a query per sum. Exempted ICMS is taken from every
// flagged item, but deferral only from items of the header's own order.
void TClassGerarXmlNfe::PSomarItens(const TConsulta& cab, TConsulta& itens, TContextoNFe& contexto)
{
  // Stays false until the pass has finished, so a reader can tell a real total of zero from sums
  // that were not made.
  contexto.somasDosItens = false;
  contexto.totalIcmsDesonerado = contexto.totalIcmsDiferido = 0;
  contexto.quantidadeItensDiferidos = 0;
  const TCampo* desonerado = itens.FindField(QStringLiteral("ICMSDESONERADO"));
  const TCampo* valorDesonerado = itens.FindField(QStringLiteral("VLRICMSDESONERADO"));
  const TCampo* percDiferim = itens.FindField(QStringLiteral("PERCDIFERIM"));
  const TCampo* valorDiferido = itens.FindField(QStringLiteral("VALORICMSDIFERIM"));
  const TCampo* tipoItem = itens.FindField(QStringLiteral("TIPOPEDIDOITEM"));
  const TCampo* pedidoItem = itens.FindField(QStringLiteral("CODPEDIDOITEM"));
  if (!desonerado || !valorDesonerado || !percDiferim || !valorDiferido || !tipoItem || !pedidoItem) return;
  const TCampo& tipoCab = cab.FieldByName(QStringLiteral("TIPOPEDIDO"));
  const TCampo& pedidoCab = cab.FieldByName(QStringLiteral("CODPEDIDO"));
  // A null order type or number matches nothing, as in an SQL comparison. The deferral sums then
  // stay at zero, while the exempted ICMS is still added up.
  const bool cabComPedido = !tipoCab.IsNull() && !pedidoCab.IsNull();
  const QString tipo = cabComPedido ? semBrancosFinais(tipoCab) : QString();
  const QString pedido = cabComPedido ? semBrancosFinais(pedidoCab) : QString();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (!desonerado->IsNull() && desonerado->AsInteger() == 1 && !valorDesonerado->IsNull())
      contexto.totalIcmsDesonerado += valorDesonerado->AsFloat();
    // The small threshold keeps a rounding residue from counting as a percentage. Type and number
    // are compared without trailing blanks, because the header and item columns may be padded
    // differently.
    if (cabComPedido && !percDiferim->IsNull() && percDiferim->AsFloat() > 0.0001 && !tipoItem->IsNull() &&
        !pedidoItem->IsNull() && semBrancosFinais(*tipoItem) == tipo && semBrancosFinais(*pedidoItem) == pedido) {
      ++contexto.quantidadeItensDiferidos;
      // The item is counted even when its amount is null. Two items under deferral with amounts
      // 12.50 and null give a count of 2 and a total of 12.50.
      if (!valorDiferido->IsNull()) contexto.totalIcmsDiferido += valorDiferido->AsFloat();
    }
  }
  itens.First();
  contexto.somasDosItens = true;
}

// Gives the series as the access key and ide need it: digits without leading zeros. A series that
// is not a number is replaced by the branch's Sintegra series, a numeric one may be mapped to its
// electronic series, and whatever cannot be read as an integer ends as "1".
QString TClassGerarXmlNfe::FSerieChave(const TSessaoNFe& sessao, const TFilialNFe& filial, const QString& serie)
{
  QString r = serie.trimmed();
  if (!ehNumero(r)) {
    r = filial.serieSintegra.isEmpty() ? QStringLiteral("1") : filial.serieSintegra;
  } else {
    const nfe::TRespostaConsulta p =
      nfe::linha(sessao.conexao, QStringLiteral("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
                 {{QStringLiteral("PCHAVE"), QStringLiteral("UTILIZASERIEELETRONICA")}});
    // The tests run from left to right, so the schema is asked about NUMERACAOSERIENFE only when
    // the parameter is 1, and the query below is reached only when the table exists.
    if (!p.vazia && conv::paraInteiro(p.valor) == 1 &&
        nfe::existeNoEsquema(sessao.conexao, QStringLiteral("NUMERACAOSERIENFE"))) {
      TConsulta q(sessao.conexao);
      nfe::abrir(q,
                 QStringLiteral("SELECT SERIEELETRONICA FROM NUMERACAOSERIENFE WHERE SERIE = :PSERIE AND "
                                "CODEMPRESA = :PCODEMPRESA"),
                 {{QStringLiteral("PSERIE"), serie}, {QStringLiteral("PCODEMPRESA"), filial.codEmpresa}});
      // Without a row for this series and branch the invoice's own number stands.
      if (!q.IsEmpty()) r = q.Fields(0).AsString().trimmed();
    }
  }
  // Applies to all the paths above: "001" becomes "1", and a Sintegra or electronic series such as
  // "A1" fails the conversion and also becomes "1".
  bool ok = false;
  const int n = r.toInt(&ok);
  return ok ? QString::number(n) : QStringLiteral("1");
}

// The folder may come with or without its final slash: "notas" and "notas/" with number 123 both
// give "notas/XML_NFE123.XML". An empty folder gives the bare file name, relative to the working
// directory.
QString TClassGerarXmlNfe::FNomeArquivoXml(const QString& pasta, const QString& numNf)
{
  QString dir = pasta;
  if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
  return dir + QStringLiteral("XML_NFE") + numNf + QStringLiteral(".XML");
}

// Runs in a strict order, because each step fills what the next ones read: header, items, key,
// ide, flags, then the groups. Failures end in erro by two ways: an exception gets the "Erro ao
// gerar xml" prefix, while a message left by a builder or by the totals check is returned as it
// is.
void TClassGerarXmlNfe::PMontarXMLNFe(const TSessaoNFe& sessao, TConsulta& cab, const QString& codEmpresa,
                                      const QString& numNf, const QString& serieNota, const QString& tpEmis,
                                      const QString& pasta, QString& chaveAcesso, bool faturamento, QString& erro)
{
  // The last line of the method logs whatever erro holds, so a text left by an earlier call must
  // not survive here.
  erro.clear();
  TLog* log = FInstanciaLog();
  const QString serie = serieNota.trimmed();
  const QString arquivo = FNomeArquivoXml(pasta, numNf);
  const QString temporario = arquivo + QStringLiteral(".tmp");
  TConexaoBanco* cn = sessao.conexao;
  // Held until the method returns; FFilial asks TMemoDocumento whether a memo is active before it
  // uses the session's kept answers.
  const nfe::TMemoDocumento memo(sessao.memoConsultas());
  try {
    TContextoNFe contexto;
    // 1. regime and item order
    const QString codigoRegime = FCodigoRegimeTributario(sessao, codEmpresa);
    const QString ordenar = nfe::texto(cn, QStringLiteral("SELECT ORDENARITENSPOR FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                                       {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
    // 2. header
    cab.Close();
    // The caller's query is reused, so it was closed first and gets its text and parameters again.
    // It must stay open and on its row until the last group is written, because the builders read
    // it through m.cabecalho.
    cab.setSQL(FSqlCabecalho());
    nfe::vincular(cab, {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PNUMNF"), numNf}, {QStringLiteral("PSERIE"), serie}});
    cab.Open();
    if (cab.IsEmpty())
      throw EErro(QStringLiteral("Nota fiscal %1 série %2 da filial %3 não encontrada.").arg(numNf, serie, codEmpresa));
    contexto.formaPgtoOutros = cab.FieldByName(QStringLiteral("FORMAPGTOOUTROS")).AsInteger();
    const QString codOper = cab.FieldByName(QStringLiteral("CODOPER")).AsString();
    PAvaliarOperacao(cn, codOper, contexto);
    // 3. items
    TConsulta itens(cn);
    nfe::abrir(itens, FSqlItens(ordenar, nfe::existeNoEsquema(cn, QStringLiteral("PRODUTOANP"))),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PNUMNF"), numNf}, {QStringLiteral("PSERIE"), serie}});
    // Comes before any XML is made. It needs the whole item list, and it leaves the cursor at the
    // start for the sums.
    PVerificarProdutosItens(cab, itens);
    PSomarItens(cab, itens, contexto);
    // 4. the document: every element in the NF-e namespace of the root
    TDocumentoXml documento;
    xmlDocPtr doc = documento.doc;
    xmlNodePtr raiz = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("NFe"), nullptr);
    // The root is attached and given its namespace before any other element exists, since
    // FCriarElemento takes the namespace from the document's root.
    xmlDocSetRootElement(doc, raiz);
    xmlNsPtr ns = xmlNewNs(raiz, reinterpret_cast<const xmlChar*>(sessao.portalFiscal.toUtf8().constData()), nullptr);
    xmlSetNs(raiz, ns);
    // 5. the key series
    const TFilialNFe filial = FFilial(cn, sessao.codEmpresaLogada);
    // The state, CNPJ and series in the key are those of the logged branch, while codEmpresa
    // selects the invoice; the two codes may differ.
    const QString serieChave = FSerieChave(sessao, filial, serie);
    // 6. the access key
    const QDate emissao = cab.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
    if (!emissao.isValid())
      throw EErro(QStringLiteral("A nota fiscal %1 série %2 não tem data de emissão.").arg(numNf, serie));
    const QString guardada = cab.FieldByName(QStringLiteral("CHAVEACESSO")).AsString().trimmed();
    log->Info({}, QStringLiteral("FBuscarChaveAcesso: %1").arg(guardada));
    QString chave;
    if (!guardada.isEmpty()) {
      // Comparing the text with its own digits also catches a key of the right length that holds a
      // letter or a blank.
      if (guardada.size() != 44 || FApenasDigitos(guardada) != guardada)
        throw EErro(QStringLiteral("A chave de acesso gravada da nota fiscal %1 série %2 é inválida: %3").arg(numNf, serie, guardada));
      log->Info({}, QStringLiteral("FAlteraChaveAcesso Antes:%1").arg(guardada));
      // A stored key is kept and only adapted to the emission type, so generating the document
      // again does not draw a new numeric code.
      chave = FAlteraChaveAcesso(guardada, tpEmis);
      log->Info({}, QStringLiteral("FAlteraChaveAcesso NovaChaveAcesso:%1").arg(chave));
    } else {
      const int codigoUF = FCodigoUF(filial.estado);
      // The digits are counted, not the characters, so a CNPJ stored with its dots, slash and dash
      // passes. Checking here lets the message name the branch to correct.
      if (codigoUF == 0 || FApenasDigitos(filial.cgc).size() != 14)
        throw EErro(QStringLiteral("Não foi possível gerar a chave de acesso: verifique o estado (%1) e o CNPJ (%2) "
                                   "da filial %3.")
                      .arg(filial.estado, filial.cgc, filial.codEmpresa));
      chave = FGerarChaveAcesso(sessao, codigoUF, filial.cgc, emissao, serieChave, numNf, tpEmis);
    }
    log->Info({}, QStringLiteral("ChaveAcesso : %1").arg(chave));
    // Stored and new keys both pass through this check, and its result, not its input, is what the
    // document and the caller get.
    chave = FVerificaChaveAcesso(chave, filial.cgc, emissao);
    log->Info({}, QStringLiteral("VerificaChaveAcesso : %1").arg(chave));
    // Handed out before the groups are built, so the caller has the key even when a later step
    // fails; erro, not the key, tells success.
    chaveAcesso = chave;
    // 7. infNFe
    xmlNodePtr infNFe = FCriarInfNFe(sessao, doc, raiz, chave);
    // 8-9. tpNF and ide
    const QString tpNF = FTipoNF(cn, codOper, contexto);
    // Needs FTipoNF to have run, both for tpNF and for the complement flags it leaves in the
    // context.
    PGerarIde(sessao, contexto, doc, infNFe, cab, filial, chave, tpNF, tpEmis, serieChave, numNf);
    // 10-13. what the later groups read
    TMontagemNFe m;
    // The pointers in m are borrowed from this call's locals and arguments. A builder must not
    // keep any of them after it returns.
    m.sessao = &sessao;
    m.contexto = &contexto;
    m.documento = doc;
    m.infNFe = infNFe;
    m.cabecalho = &cab;
    m.itens = &itens;
    m.filial = &filial;
    m.codEmpresa = codEmpresa;
    m.numNf = numNf;
    // This is the series of the key, not the stored one: an invoice of series "U" may have "1"
    // here. Look-ups by the invoice's own series use the local serie instead.
    m.serie = serieChave;
    m.tpEmis = tpEmis;
    m.tpNF = tpNF;
    m.chave = chave;
    m.faturamento = faturamento;
    m.pasta = pasta;
    m.codigoRegime = codigoRegime;
    // Must follow PGerarIde, which leaves the origin number in the context; its return value is
    // not used here.
    m.textoIde = contexto.numNFOrigem;
    // 10. the service flag
    m.servico = FPossuiServico(itens, codigoRegime);
    // 11. the adjustment kind
    contexto.tipoAjuste = FTipoAjusteOperacao(cn, codOper);
    const QString k = contexto.tipoAjuste;
    // Kinds 2, 3 and 4 are adjustments in any case; kind 5 only when the operation type also says
    // that the branch is its own customer.
    m.ajuste = k == QLatin1String("2") || k == QLatin1String("3") || k == QLatin1String("4") ||
               (k == QLatin1String("5") && cab.FieldByName(QStringLiteral("CLIENTEEMPRESANFE")).AsInteger() == 1);
    // 13. the export and import flags
    m.exportacao = nfe::operacaoExportacao(cn, codOper) > 0;
    // A return of goods sold abroad also carries a CFOP beginning with 3, so the sale-return test
    // is what keeps it from being treated as an import.
    m.importacao = FNatOperacaoImportacao(cab.FieldByName(QStringLiteral("NOP")).AsString(),
                                          cab.FieldByName(QStringLiteral("NOP2")).AsString()) &&
                   !FDevolucaoVenda(cn, codOper);
    contexto.notaImportacao = m.importacao;
    m.ipiIncideFrete = FIPIIncideFrete(cn, codOper);
    // An import complement refers to the declaration of the invoice it completes.
    const bool complementoImportacao =
      cab.FieldByName(QStringLiteral("TPOPERACAO")).AsString() == QLatin1String("D") &&
      cab.FieldByName(QStringLiteral("NOTACOMPLEMENTOIMPORTACAO")).AsInteger() == 1;
    // The groups in the layout's order; each appends itself to infNFe.
    for (TGrupoNFe grupo : {TGrupoNFe::Emit, TGrupoNFe::Dest, TGrupoNFe::Entrega, TGrupoNFe::AutXML, TGrupoNFe::Det,
                            TGrupoNFe::Total, TGrupoNFe::Transp, TGrupoNFe::Cobr, TGrupoNFe::Pag, TGrupoNFe::InfAdic,
                            TGrupoNFe::Exporta, TGrupoNFe::Compra, TGrupoNFe::InfRespTec}) {
      if (grupo == TGrupoNFe::Det) {
        // 17. the totals det accumulates start at zero
        m.totais = TTotaisNFe();
        // 18. the import data, only for an import
        m.valorAproxTributos = 0;
        m.infoImportacao.reset();
        if (m.importacao) {
          // A complement looks up the declaration through the invoice it completes. An ordinary
          // import passes two empty texts instead, which selects its own declaration.
          if (complementoImportacao) {
            m.infoImportacao = FInfoImportacao(cn, contexto, codEmpresa, numNf, serie,
                                               colunaCab(m, "NUMNFORIGCOMPL"), colunaCab(m, "SERIENFORIGEM"));
            m.valorAproxTributos = cab.FieldByName(QStringLiteral("VLRAPROXTRIBFEDERAL")).AsFloat() +
                                   cab.FieldByName(QStringLiteral("VLRAPROXTRIBESTADUAL")).AsFloat() +
                                   cab.FieldByName(QStringLiteral("VLRAPROXTRIBMUNICIPAL")).AsFloat();
          } else {
            m.infoImportacao = FInfoImportacao(cn, contexto, codEmpresa, numNf, serie, QString(), QString());
          }
        }
        // 19. the goods basis
        m.baseMercadorias = cab.FieldByName(QStringLiteral("TOTALNF")).AsFloat() -
                            cab.FieldByName(QStringLiteral("OUTRASDESPESAS")).AsFloat();
      }
      // Reads the declaration found before det, so total cannot move ahead of it. When no
      // declaration was found the II total is 0, even for a complement whose header has a TOTALII.
      if (grupo == TGrupoNFe::Total) {
        // 21. the II total: the additions', or the header's for an import complement
        m.totalII = !m.infoImportacao ? 0
                    : complementoImportacao ? cab.FieldByName(QStringLiteral("TOTALII")).AsFloat()
                                            : m.infoImportacao->TotalII();
      }
      if (grupo == TGrupoNFe::Cobr) {
        // 24. what cobr leaves for infAdic and pag starts empty
        m.textoCobranca.clear();
        contexto.duplicataEscrita = false;
      }
      if (grupo == TGrupoNFe::Pag)
        contexto.usaFormaPagamento = cab.FieldByName(QStringLiteral("USAFORMADEPAGAMENTO")).AsString() == QLatin1String("S");
      const TConstrutorGrupoNFe construir = construtor(grupo);
      // The values prepared above are reset even when the group is then skipped. An invoice
      // without cobr thus reaches pag and infAdic with an empty billing text and no duplicate
      // marked as written.
      if (!construir || !FGrupoNecessario(grupo, m)) continue;
      construir(m);
      // A group that cannot be written (the items' text) stops the document as it is.
      if (!m.erro.isEmpty()) break;
    }
    // A document whose totals contradict its items is not saved to be signed.
    if (m.erro.isEmpty()) m.erro = FConferirTotais(infNFe);
    // Nothing is on disk yet at this point, and the tree is freed on return. The message is logged
    // here because the return bypasses the log call at the end.
    if (!m.erro.isEmpty()) {
      erro = m.erro;
      log->Erro({}, erro);
      return;
    }
    // 31. saved whole under a temporary name, then put in place
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // Clears a temporary file that an interrupted run may have left under the same name.
    QFile::remove(temporario);
    // Format 0 writes no indentation, so no blanks are added to the document that will be signed.
    // The rename is tried only after a complete save, and because both names share a folder it
    // does not have to cross file systems.
    if (xmlSaveFormatFileEnc(QFile::encodeName(temporario).constData(), doc, "UTF-8", 0) < 0 ||
        std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(arquivo).constData()) != 0)
      throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    // The session keeps the document it saved for the validation that follows.
    sessao.memoConsultas()->guardarDocumento(arquivo, documento.doc);
    // The session now holds the tree. Without this line the destructor would free it and leave the
    // session with a dangling pointer.
    documento.doc = nullptr;
  } catch (const EErro& e) {
    // Removes a partly written temporary file; the tree itself was already freed when the
    // exception left the try block.
    QFile::remove(temporario);
    erro = QStringLiteral("Erro ao gerar xml. Motivo: %1").arg(e.mensagem());
  } catch (const std::exception& e) {
    QFile::remove(temporario);
    erro = QStringLiteral("Erro ao gerar xml. Motivo: %1").arg(QString::fromUtf8(e.what()));
  }
  // Reached after success or a caught exception, so only the texts set by the two handlers are
  // logged here.
  if (!erro.isEmpty()) log->Erro({}, erro);
}
