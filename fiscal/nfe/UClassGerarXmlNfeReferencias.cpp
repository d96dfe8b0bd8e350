// The referenced documents that close ide (NFref): the reversed note, the
// restitution and compensation keys, the complemented note, the invoiced
// coupons, the origins of an indirect export, the producer's note and the
// documents a return gives back.
//
// A reference is either written whole or the document stops with a message
// naming the order and the document not found: an empty NFref would only be
// refused later by the schema, with nothing telling which document is missing.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "commerce/invoices/UNfsaidiressarcimentost.h"
#include "commerce/invoices/UNfsaidiressarcimentostDao.h"
#include "commerce/invoices/URestituicaoicmsstdev.h"
#include "commerce/orders/USatelitesPedido.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"

namespace {

using G = TClassGerarXmlNfe;

// Returns the column's text as it is stored, padding included. Values that are compared or tested
// for blank go through nfrTrim instead, since a CHAR column could bring trailing blanks and "S "
// would not equal "S".
QString nfrCampo(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsString();
}

// Used for comparisons and blank tests: a null, an empty and an all-blank column then need only
// one isEmpty() check, provided the null reads as empty text.
QString nfrTrim(const TConsulta& q, const char* nome)
{
  return nfrCampo(q, nome).trimmed();
}

// "YYMM" of a date column (empty when null).
QString nfrAAMM(const TConsulta& q, const char* nome)
{
  // The null test comes before the date is read, so a missing date gives an empty AAMM and not one
  // made from an invalid date. 15 March 2024 gives "2403".
  const TCampo& c = q.FieldByName(QString::fromLatin1(nome));
  return c.IsNull() ? QString() : c.AsDateTime().date().toString(QStringLiteral("yyMM"));
}

// Being noreturn, it lets callers go on to read the row or the key right after the check, with no
// else branch. The cab passed in must have CODPEDIDO and TIPOPEDIDO, which the message quotes.
[[noreturn]] void nfrNaoResolvida(const TConsulta& cab, const QString& documento)
{
  // The three values go in with a single arg() call, which replaces the markers in one pass. A
  // "%1" inside the document text is therefore left alone; chained calls would substitute it.
  throw EErro(QStringLiteral("Não foi possível referenciar o documento de origem do pedido %1 (tipo %2): %3 não "
                             "encontrado(a).")
                .arg(nfrTrim(cab, "CODPEDIDO"), nfrTrim(cab, "TIPOPEDIDO"), documento));
}

// Every value written by the helpers of this namespace passes here, so the two flags of
// PAdicionarTag are set in one place. Changing them affects keys, paper notes and printer coupons
// alike.
void nfrTag(xmlDocPtr doc, xmlNodePtr pai, const char* nome, const QString& valor)
{
  G::PAdicionarTag(doc, pai, nome, valor, true, true);
}

// A new NFref appended to ide.
xmlNodePtr nfrNovo(xmlDocPtr doc, xmlNodePtr ide)
{
  // The element is attached to ide at once, before it has content. Callers must therefore finish
  // their lookups first: an exception thrown after this call would leave an empty NFref in ide.
  xmlNodePtr ref = G::FCriarElemento(doc, "NFref");
  G::PAnexarNo(ide, ref);
  return ref;
}

// One NFref holding an access key: refNFe, or refCTe for a transport document.
void nfrChave(xmlDocPtr doc, xmlNodePtr ide, const QString& chave, const char* elemento = "refNFe")
{
  // The key is trimmed but not checked here. Callers test it for blank beforehand, because a blank
  // one would still create the NFref around it.
  nfrTag(doc, nfrNovo(doc, ide), elemento, chave.trimmed());
}

// Counts only the direct NFref children of ide. nfrDevolucao compares the count before and after a
// step to learn whether that step wrote something, since the writers return nothing.
int nfrContarReferencias(xmlNodePtr ide)
{
  int n = 0;
  // The type test comes first because libxml2 also links text and comment nodes among the
  // children, and those are not to be counted.
  for (xmlNodePtr c = ide->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("NFref"))) ++n;
  return n;
}

// A paper note. The layout's refNF carries only a CNPJ: a producer's note,
// and the note of a person, go as refNFP with the CPF and the IE ("ISENTO"
// without one).
struct TNfrPapel {
  // nfrPapel trims estado and modelo and keeps only the digits of documento and ie. The caller
  // must hand over aamm, serie and numero in their final form, as they are written unchanged.
  QString estado, aamm, documento, ie, modelo, serie, numero;
  // The defaults describe a company that is no producer, which yields refNF with a CNPJ. A caller
  // that sets neither flag, such as nfrNotaEmitida, relies on this and must supply a CNPJ in
  // documento.
  bool pessoaJuridica = true;
  bool produtor = false;
};

// Fills one group under an NFref the caller has created. The fields follow the sequence the schema
// demands, with the IE between the CNPJ or CPF and mod, so the calls must not be reordered.
void nfrPapel(xmlDocPtr doc, xmlNodePtr nfRef, const TNfrPapel& p)
{
  // The two flags act separately: this one picks the group, while pessoaJuridica alone picks CNPJ
  // or CPF. A producer that is a company goes as refNFP with its CNPJ and IE; a company that is no
  // producer goes as refNF without an IE.
  const bool nfp = p.produtor || !p.pessoaJuridica;
  xmlNodePtr g = G::FCriarElemento(doc, nfp ? QStringLiteral("refNFP") : QStringLiteral("refNF"));
  G::PAnexarNo(nfRef, g);
  nfrTag(doc, g, "cUF", QString::number(G::FCodigoUF(p.estado.trimmed())));
  nfrTag(doc, g, "AAMM", p.aamm);
  nfrTag(doc, g, p.pessoaJuridica ? "CNPJ" : "CPF", G::FApenasDigitos(p.documento));
  if (nfp) {
    // Punctuation is dropped before the blank test, so "123.456" becomes "123456", while a stored
    // text with no digit at all ends up as "ISENTO".
    const QString ie = G::FApenasDigitos(p.ie);
    nfrTag(doc, g, "IE", ie.isEmpty() ? QStringLiteral("ISENTO") : ie);
  }
  nfrTag(doc, g, "mod", p.modelo.trimmed());
  nfrTag(doc, g, "serie", p.serie);
  nfrTag(doc, g, "nNF", p.numero);
}

// Creates its own NFref, unlike nfrPapel, so it must be called only once the closing is found and
// has a coupon number.
void nfrECF(xmlDocPtr doc, xmlNodePtr ide, const QString& maquina, const QString& cupom)
{
  xmlNodePtr g = G::FCriarElemento(doc, "refECF");
  G::PAnexarNo(nfrNovo(doc, ide), g);
  nfrTag(doc, g, "mod", QStringLiteral("2D"));
  // Takes three characters starting at the second one: "0012" gives "012". A shorter value gives
  // fewer characters, and one of a single character gives an empty nECF.
  nfrTag(doc, g, "nECF", maquina.mid(1, 3));
  nfrTag(doc, g, "nCOO", cupom);
}

// The closing of a fiscal printer's coupon; false without the row (or where
// the closings do not keep the printer).
bool nfrEncerramento(TConexaoBanco* cn, const QString& codEmpresa, const QString& pdv, const QString& cupom,
                     QString& maquina, QString& numeroCupom)
{
  // The column is looked up in the schema first, because the SELECT would fail on a database whose
  // ENCERRA has no MAQUINA. Such a database behaves as if the closing did not exist, and callers
  // go on to their next source.
  if (!nfe::existeNoEsquema(cn, QStringLiteral("ENCERRA"), QStringLiteral("MAQUINA"))) return false;
  TConsulta q(cn);
  nfe::abrir(q,
             QStringLiteral("SELECT MAQUINA, CUPOM FROM ENCERRA WHERE CODEMPRESA = :PCODEMPRESA AND PDV = :PPDV AND "
                            "CUPOM = :PCUPOM"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PPDV"), pdv}, {QStringLiteral("PCUPOM"), cupom}});
  if (q.IsEmpty()) return false;
  // The two output values are touched only when a row exists. A true result does not promise a
  // coupon number, so callers still test numeroCupom for blank.
  maquina = nfrTrim(q, "MAQUINA");
  numeroCupom = nfrTrim(q, "CUPOM");
  return true;
}

// A SAT coupon's key by the condition on COMPLCFESAT (or on CFESATC joined to
// it); false without the row or where the SAT tables do not exist.
bool nfrChaveSat(TConexaoBanco* cn, const QString& sql, const nfe::TValores& valores, bool porCabecalho, QString& chave)
{
  // Both schema checks precede the query, since naming an absent table is an error and not an
  // empty result. porCabecalho must be true exactly when the SQL passed in also reads CFESATC.
  if (!nfe::existeNoEsquema(cn, QStringLiteral("COMPLCFESAT"))) return false;
  if (porCabecalho && !nfe::existeNoEsquema(cn, QStringLiteral("CFESATC"), QStringLiteral("NUMEROSERIE"))) return false;
  TConsulta q(cn);
  nfe::abrir(q, sql, valores);
  if (q.IsEmpty()) return false;
  // Read by position, so the key has to be the first column of whatever SELECT the caller
  // supplies.
  chave = q.Fields(0).AsString().trimmed();
  // True means that the row exists, even when its key is blank. Callers must look at chave as
  // well; it stays untouched on a false result.
  return true;
}

// The received invoice and its supplier: one reference, refNFe for an NF-e
// (model 55 with its key), else the paper note.
void nfrNotaEntrada(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab, const QString& codEmpresa,
                    const QString& numero, const QString& codFornec, bool produtorPorTipo, bool serieDeEntrada)
{
  TConexaoBanco* cn = cab.conexao();
  TConsulta q(cn);
  // The supplier is part of the search because two suppliers can use the same note number. The
  // inner join also makes a note without its supplier's record count as not found.
  nfe::abrir(q,
             QStringLiteral("SELECT NFENTRC.CHAVENFE, NFENTRC.NUMERONFORIGINAL, NFENTRC.SERIE, NFENTRC.MODELO, "
                            "NFENTRC.DT_EMISSAO, FORNECE.CGCCPF, FORNECE.ESTADO, FORNECE.PESSOA_FJ, FORNECE.TIPOFORNECE, "
                            "FORNECE.INSCEST FROM NFENTRC INNER JOIN FORNECE ON FORNECE.CODFORNEC = NFENTRC.CODFORNEC "
                            "WHERE NFENTRC.CODEMPRESA = :PCODEMPRESA AND NFENTRC.NUMERONF = :PNUMERONF AND "
                            "NFENTRC.CODFORNEC = :PCODFORNEC"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa},
              {QStringLiteral("PNUMERONF"), numero},
              {QStringLiteral("PCODFORNEC"), codFornec}});
  if (q.IsEmpty())
    nfrNaoResolvida(cab, QStringLiteral("nota de entrada %1 do fornecedor %2").arg(numero.trimmed(), codFornec.trimmed()));
  const QString chave = nfrTrim(q, "CHAVENFE");
  // Both conditions must hold: a key stored on a note of another model does not make a refNFe, and
  // that note goes on to the paper form below.
  if (!chave.isEmpty() && nfrTrim(q, "MODELO") == QLatin1String("55")) {
    nfrChave(doc, ide, chave);
    return;
  }
  const QString tipo = nfrTrim(q, "TIPOFORNECE");
  TNfrPapel p;
  p.estado = nfrCampo(q, "ESTADO");
  p.aamm = nfrAAMM(q, "DT_EMISSAO");
  p.documento = nfrCampo(q, "CGCCPF");
  p.pessoaJuridica = nfrTrim(q, "PESSOA_FJ") == QLatin1String("J");
  // The supplier's type counts only where the caller asks for it. With produtorPorTipo false, a
  // type "4" company goes as refNF; with true it goes as refNFP. A person goes as refNFP in both
  // cases, through pessoaJuridica.
  p.produtor = produtorPorTipo && (tipo == QLatin1String("4") || tipo == QLatin1String("5"));
  p.ie = nfrCampo(q, "INSCEST");
  p.modelo = QStringLiteral("01");
  const QString empresaNota = nfrCampo(cab, "CODEMPRESA");
  // The two conversions treat a numeric series alike ("01" gives "1") but differ on letters after
  // zeros: the outgoing one keeps "0A" as it is, the incoming one strips the leading zeros.
  p.serie = serieDeEntrada ? G::FSerieReferenciaEntrada(cn, nfrCampo(q, "SERIE"), empresaNota)
                           : G::FSerieReferenciaSaida(cn, nfrCampo(q, "SERIE"), empresaNota);
  p.numero = G::FRemoverZerosEsquerda(nfrTrim(q, "NUMERONFORIGINAL")).trimmed();
  nfrPapel(doc, nfrNovo(doc, ide), p);
}

// The issued note of an order (its key, the customer's state, the branch's
// CNPJ), through NFSAIDC, else through NFEPEDI; false when neither has it.
struct TNfrNotaPedido {
  // Only chave is stored trimmed, as it is tested for blank. The others stay as read, and
  // nfrNotaEmitida cleans them when it builds a paper note.
  QString numero, serie, chave, estado, cgc;
};

bool nfrNotaDoPedido(TConexaoBanco* cn, const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                     bool nfce, TNfrNotaPedido& nota)
{
  // The key sits in a different table for each kind of note, joined under the same alias C so that
  // one column list serves both. The left join keeps a note that has no key yet, which then goes
  // out as a paper reference.
  const QString complemento =
    nfce ? QStringLiteral("LEFT JOIN COMPLNFCE C ON C.CODEMPRESA = NFSAIDC.CODEMPRESA AND C.NUMNFCE = NFSAIDC.NUMNF AND "
                          "C.SERIE = NFSAIDC.SERIE ")
         : QStringLiteral("LEFT JOIN COMPLNFE C ON C.CODEMPRESA = NFSAIDC.CODEMPRESA AND C.NUMNF = NFSAIDC.NUMNF AND "
                          "C.SERIE = NFSAIDC.SERIE ");
  const QString campos = QStringLiteral("SELECT NFSAIDC.NUMNF, NFSAIDC.SERIE, C.CHAVEACESSO, CLIENTE.ESTADO, FILIAIS.CGC ");
  // Both queries return the same five columns and use the same three parameters, so the loop can
  // run them alike. Descending order on the first column puts the highest NUMNF first, and only
  // that row is read.
  const QStringList consultas = {
    campos + QStringLiteral("FROM NFSAIDC INNER JOIN FILIAIS ON FILIAIS.CODEMPRESA = NFSAIDC.CODEMPRESA "
                            "INNER JOIN CLIENTE ON CLIENTE.CODCLIENTE = NFSAIDC.CODCLIENTE ") +
      complemento +
      QStringLiteral("WHERE NFSAIDC.CODEMPRESA = :PCODEMPRESA AND NFSAIDC.TIPOPEDIDO = :PTIPOPEDIDO AND "
                     "NFSAIDC.CODPEDIDO = :PCODPEDIDO ORDER BY 1 DESC"),
    campos + QStringLiteral("FROM NFEPEDI INNER JOIN FILIAIS ON FILIAIS.CODEMPRESA = NFEPEDI.CODEMPRESA "
                            "LEFT JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = NFEPEDI.CODEMPRESA AND NFSAIDC.NUMNF = "
                            "NFEPEDI.NUMNF AND NFSAIDC.SERIE = NFEPEDI.SERIE "
                            "INNER JOIN CLIENTE ON CLIENTE.CODCLIENTE = NFSAIDC.CODCLIENTE ") +
      complemento +
      QStringLiteral("WHERE NFEPEDI.CODEMPRESA = :PCODEMPRESA AND NFEPEDI.TIPOPEDIDO = :PTIPOPEDIDO AND "
                     "NFEPEDI.CODPEDIDO = :PCODPEDIDO ORDER BY 1 DESC")};
  for (const QString& sql : consultas) {
    TConsulta q(cn);
    nfe::abrir(q, sql,
               {{QStringLiteral("PCODEMPRESA"), codEmpresa},
                {QStringLiteral("PTIPOPEDIDO"), tipoPedido},
                {QStringLiteral("PCODPEDIDO"), codPedido}});
    // The list is an order of preference: NFEPEDI is asked only when NFSAIDC has no row for the
    // order. An order found in NFSAIDC without a key still ends the search.
    if (q.IsEmpty()) continue;
    // The values are assigned by position and must follow the order in which TNfrNotaPedido
    // declares its fields: number, series, key, state, CNPJ.
    nota = {nfrCampo(q, "NUMNF"), nfrCampo(q, "SERIE"), nfrTrim(q, "CHAVEACESSO"), nfrCampo(q, "ESTADO"),
            nfrCampo(q, "CGC")};
    return true;
  }
  return false;
}

// The issued note of a returned order: its key, else the paper note.
void nfrNotaEmitida(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab, const TNfrNotaPedido& nota)
{
  // The key alone identifies the note, so none of the paper fields are needed with it, and writing
  // both forms would reference one note twice.
  if (!nota.chave.isEmpty()) {
    nfrChave(doc, ide, nota.chave);
    return;
  }
  TNfrPapel p;
  p.estado = nota.estado;
  p.aamm = nfrAAMM(cab, "DT_EMISSAO");
  p.documento = nota.cgc;
  p.modelo = QStringLiteral("01");
  p.serie = G::FSerieReferenciaSaida(cab.conexao(), nota.serie, nfrCampo(cab, "CODEMPRESA"));
  p.numero = G::FRemoverZerosEsquerda(nota.numero.trimmed());
  nfrPapel(doc, nfrNovo(doc, ide), p);
}

// The coupons a coupon-invoicing note covers: one reference per coupon order.
void nfrCuponsFaturados(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab)
{
  TConexaoBanco* cn = cab.conexao();
  // The orders come from the imported order, from NFEPEDI and from NFECUPOM. The casts give the
  // branches equal column types, and UNION, unlike UNION ALL, drops repeats, so an order listed in
  // two sources is referenced once.
  QString sql = QStringLiteral(
    "SELECT CAST(PEDIDOC.CODEMPRESAIMPORTADO AS VARCHAR(2)) AS CODEMPRESA, CAST(PEDIDOC.TIPOPEDIDOIMPORTADO AS "
    "VARCHAR(2)) AS TIPOPEDIDO, CAST(PEDIDOC.CODPEDIDOIMPORTADO AS VARCHAR(8)) AS CODPEDIDO FROM NFSAIDC "
    "INNER JOIN PEDIDOC ON PEDIDOC.CODEMPRESA = NFSAIDC.CODEMPRESA AND PEDIDOC.TIPOPEDIDO = NFSAIDC.TIPOPEDIDO AND "
    "PEDIDOC.CODPEDIDO = NFSAIDC.CODPEDIDO WHERE NFSAIDC.CODEMPRESA = :PCODEMPRESA AND NFSAIDC.NUMNF = :PNUMNF AND "
    "NFSAIDC.SERIE = :PSERIE "
    "UNION SELECT CAST(COALESCE(NFEPEDI.CODEMPRESAPEDIDO, NFEPEDI.CODEMPRESA) AS VARCHAR(2)), CAST(NFEPEDI.TIPOPEDIDO "
    "AS VARCHAR(2)), CAST(NFEPEDI.CODPEDIDO AS VARCHAR(8)) FROM NFEPEDI WHERE NFEPEDI.CODEMPRESA = :PCODEMPRESA AND "
    "NFEPEDI.NUMNF = :PNUMNF AND NFEPEDI.SERIE = :PSERIE ");
  // Added only where the table exists, and before the ORDER BY, which has to close the whole
  // union. Its parameters have the same names as those above, so the list of values does not
  // change.
  if (nfe::existeNoEsquema(cn, QStringLiteral("NFECUPOM")))
    sql += QStringLiteral(
      "UNION SELECT CAST(COALESCE(NFECUPOM.CODEMPRESAPEDIDO, NFECUPOM.CODEMPRESA) AS VARCHAR(2)), "
      "CAST(NFECUPOM.TIPOPEDIDO AS VARCHAR(2)), CAST(NFECUPOM.CODPEDIDO AS VARCHAR(8)) FROM NFECUPOM WHERE "
      "NFECUPOM.CODEMPRESA = :PCODEMPRESA AND NFECUPOM.NUMNF = :PNUMNF AND NFECUPOM.SERIE = :PSERIE ");
  sql += QStringLiteral("ORDER BY 1, 2, 3");
  TConsulta q(cn);
  nfe::abrir(q, sql,
             {{QStringLiteral("PCODEMPRESA"), nfrCampo(cab, "CODEMPRESA")},
              {QStringLiteral("PNUMNF"), nfrCampo(cab, "NUMNF")},
              {QStringLiteral("PSERIE"), nfrCampo(cab, "SERIE")}});
  for (q.First(); !q.Eof(); q.Next()) {
    // The sources can also list orders of other types; only type 56 is taken as a coupon here.
    if (nfrTrim(q, "TIPOPEDIDO") != QLatin1String("56")) continue;
    const QString empresa = nfrTrim(q, "CODEMPRESA"), cod = nfrTrim(q, "CODPEDIDO");
    // The code packs two parts: "03001234" splits into "03", used as the register or as the
    // series, and "001234", the coupon. The fiscal printer's closing is searched with the first
    // part widened to four places.
    const QString cupom = cod.mid(2, 6);
    QString maquina, numeroCupom;
    if (nfrEncerramento(cn, empresa, FZeroEsquerda(cod.left(2), 4), cupom, maquina, numeroCupom)) {
      // A closing without its number stops the document and does not fall through to the SAT and
      // NFC-e searches: the coupon was found, so another source would be the wrong one.
      if (numeroCupom.isEmpty()) nfrNaoResolvida(cab, QStringLiteral("cupom fiscal %1 (encerramento sem número)").arg(cod));
      nfrECF(doc, ide, maquina, numeroCupom);
      continue;
    }
    QString chave;
    // Here the whole eight-character code is the internal coupon number, not its two parts. Only a
    // missing row leads on to the NFC-e search; a row with a blank key ends in the error below.
    bool achou = nfrChaveSat(cn,
                             QStringLiteral("SELECT CHAVEACESSO FROM COMPLCFESAT WHERE CODEMPRESA = :PCODEMPRESA AND "
                                            "NUMCUPOMINTERNO = :PNUMCUPOM"),
                             {{QStringLiteral("PCODEMPRESA"), empresa}, {QStringLiteral("PNUMCUPOM"), cod}}, false, chave);
    if (!achou) {
      TConsulta c(cn);
      nfe::abrir(c,
                 QStringLiteral("SELECT CHAVEACESSO FROM COMPLNFCE WHERE CODEMPRESA = :PCODEMPRESA AND SERIE = :PSERIE "
                                "AND NUMNFCE = :PNUMNFCE"),
                 {{QStringLiteral("PCODEMPRESA"), empresa},
                  {QStringLiteral("PSERIE"), cod.left(2)},
                  {QStringLiteral("PNUMNFCE"), FZeroEsquerda(cod.mid(2), 8)}});
      achou = !c.IsEmpty();
      if (achou) chave = c.Fields(0).AsString().trimmed();
    }
    // Covers both failures, no source having the coupon and a source having it without a key.
    // References already added for earlier coupons remain in ide when this throws.
    if (!achou || chave.isEmpty()) nfrNaoResolvida(cab, QStringLiteral("cupom %1").arg(cod));
    nfrChave(doc, ide, chave);
  }
}

// The origin keys of an indirect export: one reference per distinct key of the items.
void nfrExportacaoIndireta(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab)
{
  TConexaoBanco* cn = cab.conexao();
  // A database without the column has no origin keys to give, so ide simply gets no reference, as
  // it does when no item has a key.
  if (!nfe::existeNoEsquema(cn, QStringLiteral("COMPLNFEI"), QStringLiteral("CHAVENFEORIGEM"))) return;
  TConsulta q(cn);
  nfe::abrir(q,
             QStringLiteral("SELECT DISTINCT CHAVENFEORIGEM FROM COMPLNFEI WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = "
                            ":PNUMNF AND SERIE = :PSERIE"),
             {{QStringLiteral("PCODEMPRESA"), nfrCampo(cab, "CODEMPRESA")},
              {QStringLiteral("PNUMNF"), nfrCampo(cab, "NUMNF")},
              {QStringLiteral("PSERIE"), nfrCampo(cab, "SERIE")}});
  for (q.First(); !q.Eof(); q.Next()) {
    const QString chave = q.Fields(0).AsString().trimmed();
    // The column's default is a blank or two double quotes: no key.
    if (!chave.isEmpty() && chave != QLatin1String("\"\"")) nfrChave(doc, ide, chave);
  }
}

// The ICMS-ST compensation: the purchase keys, then the paper purchases.
void nfrRessarcimento(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab)
{
  TConexaoBanco* cn = cab.conexao();
  // A null list is accepted and means that there is nothing to reference.
  const auto linhas = TNfsaidiressarcimentostDao(cn).ListarPorNota(nfrCampo(cab, "CODEMPRESA"), nfrCampo(cab, "NUMNF"),
                                                                   nfrCampo(cab, "SERIE"));
  if (!linhas) return;
  QStringList vistas;
  bool semChave = false;
  for (int i = 0; i < linhas->Count(); ++i) {
    // The first pass writes the keyed purchases and only notes whether some row lacks a key.
    // Several rows can share one purchase, hence the list of keys already written: keys A, B, A
    // give two references.
    const QString chave = linhas->Items(i)->GetChaveacessonfent().trimmed();
    if (chave.isEmpty()) {
      semChave = true;
    } else if (!vistas.contains(chave)) {
      vistas << chave;
      nfrChave(doc, ide, chave);
    }
  }
  if (!semChave) return;
  // The list is reused for the second pass, where it holds a mark for each paper purchase instead
  // of a key.
  vistas.clear();
  for (int i = 0; i < linhas->Count(); ++i) {
    const TNfsaidiressarcimentost* l = linhas->Items(i);
    if (!l->GetChaveacessonfent().trimmed().isEmpty()) continue;
    // Company, number and supplier together identify a purchase without a key. The separator keeps
    // the parts apart: without it, "1" with "23" would give the same mark as "12" with "3".
    const QString marca = l->GetCodempresa() + u'|' + l->GetNumnfentrada() + u'|' + l->GetCodfornece();
    if (vistas.contains(marca)) continue;
    vistas << marca;
    TConsulta q(cn);
    nfe::abrir(q,
               QStringLiteral("SELECT FORNECE.ESTADO, FORNECE.CGCCPF, FORNECE.PESSOA_FJ, FORNECE.INSCEST, NFENTRC.MODELO "
                              "FROM FORNECE INNER JOIN NFENTRC ON NFENTRC.CODFORNEC = FORNECE.CODFORNEC WHERE "
                              "NFENTRC.CODEMPRESA = :PCODEMPRESA AND NFENTRC.CODFORNEC = :PCODFORNEC AND "
                              "NFENTRC.NUMERONF = :PNUMERONF"),
               {{QStringLiteral("PCODEMPRESA"), l->GetCodempresa()},
                {QStringLiteral("PCODFORNEC"), l->GetCodfornece()},
                {QStringLiteral("PNUMERONF"), l->GetNumnfentrada()}});
    if (q.IsEmpty()) continue;
    TNfrPapel p;
    p.estado = nfrCampo(q, "ESTADO");
    p.aamm = l->GetDtEmissaoNfent().isValid() ? l->GetDtEmissaoNfent().date().toString(QStringLiteral("yyMM")) : QString();
    p.documento = nfrCampo(q, "CGCCPF");
    // produtor is never set here, so the supplier's kind alone decides the group: a company goes
    // as refNF, anyone else as refNFP with the CPF and the IE.
    p.pessoaJuridica = nfrTrim(q, "PESSOA_FJ") == QLatin1String("J");
    p.ie = nfrCampo(q, "INSCEST");
    p.modelo = nfrTrim(q, "MODELO");
    p.serie = l->GetSerienfentrada().trimmed();
    p.numero = G::FRemoverZerosEsquerda(l->GetNumnfentrada().trimmed());
    nfrPapel(doc, nfrNovo(doc, ide), p);
  }
}

// A return: the origin the order names, or the origins of its items.
void nfrDevolucao(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab)
{
  // Chooses among three routes: item origins when the order names no document, the named document
  // by its type, and for coupons a chain of sources tried in turn. At most one route writes
  // references.
  TConexaoBanco* cn = cab.conexao();
  const QString codEmpresa = nfrCampo(cab, "CODEMPRESA");
  TConsulta q(cn);
  nfe::abrir(q,
             QStringLiteral("SELECT PEDIDOC.CODPEDIDODEVOLUCAO, PEDIDOC.TIPOPEDIDODEVOLUCAO, PEDIDOC.CODOPER, "
                            "CDOPERC.DEVVENDA, CDOPERC.DEVCMP FROM PEDIDOC LEFT JOIN CDOPERC ON CDOPERC.CODOPER = "
                            "PEDIDOC.CODOPER WHERE PEDIDOC.CODEMPRESA = :PCODEMPRESA AND PEDIDOC.CODPEDIDO = :PCODPEDIDO "
                            "AND PEDIDOC.TIPOPEDIDO = :PTIPOPEDIDO AND PEDIDOC.CODCLIENTE = :PCODCLIENTE"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa},
              {QStringLiteral("PCODPEDIDO"), nfrCampo(cab, "CODPEDIDO")},
              {QStringLiteral("PTIPOPEDIDO"), nfrCampo(cab, "TIPOPEDIDO")},
              {QStringLiteral("PCODCLIENTE"), nfrCampo(cab, "CODCLIENTE")}});
  QString codDev, tipoDev, codOper, tipo;
  if (!q.IsEmpty()) {
    codDev = nfrTrim(q, "CODPEDIDODEVOLUCAO");
    tipoDev = nfrTrim(q, "TIPOPEDIDODEVOLUCAO");
    codOper = nfrTrim(q, "CODOPER");
    // DEVVENDA wins when both flags are "S". With neither flag, or with no row, tipo stays empty
    // and is later treated like a return of a sale.
    if (nfrTrim(q, "DEVVENDA") == QLatin1String("S")) tipo = QStringLiteral("DEVVENDA");
    else if (nfrTrim(q, "DEVCMP") == QLatin1String("S")) tipo = QStringLiteral("DEVCMP");
  }
  // An exchange: the operation is the exchange's operation without a document
  // of origin, or the one with a document while the other is set.
  bool troca = false;
  if (!codOper.isEmpty()) {
    TConsulta t(cn);
    nfe::abrir(t, QStringLiteral("SELECT CODOPERDOCTOIDENT, CODOPERDOCTONAOIDENT FROM PARAMTROCAS"), {});
    for (t.First(); !t.Eof() && !troca; t.Next()) {
      const QString ident = nfrTrim(t, "CODOPERDOCTOIDENT"), naoIdent = nfrTrim(t, "CODOPERDOCTONAOIDENT");
      // With naoIdent "012", operation "012" is an exchange, and so is the one equal to ident.
      // With naoIdent blank or "000", toInt() gives 0 and a match on ident no longer counts.
      troca = naoIdent == codOper || (ident == codOper && naoIdent.toInt() != 0);
    }
  }
  if (codDev.isEmpty()) {
    // Only an operation marked as a purchase return reads the origins as received notes. The
    // supplier needed for that is obtained from the customer of the order, as the order itself
    // carries no supplier here.
    if (tipo != QLatin1String("DEVCMP")) G::PGerarNFRefDevolucaoVenda(doc, ide, cab);
    else G::PGerarNFRefDevolucaoCompra(doc, ide, cab, G::FCodFornecCliente(cn, nfrCampo(cab, "CODCLIENTE")));
    return;
  }
  if (tipoDev == QLatin1String("01")) {
    // For type 01 the code named by the order is used as the number of the received note, not as
    // an order to look up.
    nfrNotaEntrada(doc, ide, cab, codEmpresa, codDev, G::FCodFornecCliente(cn, nfrCampo(cab, "CODCLIENTE")), true, true);
    return;
  }
  TNfrNotaPedido nota;
  if (tipoDev == QLatin1String("51")) {
    if (!nfrNotaDoPedido(cn, codEmpresa, tipoDev, codDev, false, nota))
      nfrNaoResolvida(cab, QStringLiteral("nota fiscal do pedido devolvido %1 (tipo 51)").arg(codDev));
    nfrNotaEmitida(doc, ide, cab, nota);
    return;
  }
  // From here on only coupons are handled; a type other than 01, 51 and 56 adds no reference.
  if (tipoDev != QLatin1String("56")) return;
  QString maquina, numeroCupom;
  // The coupon is tried as a fiscal printer's closing, then as an issued note with an NFC-e key,
  // then as a SAT coupon. A closing without a number does not stop here: the next sources are
  // still asked.
  if (nfrEncerramento(cn, codEmpresa, FZeroEsquerda(codDev.left(2), 4), FZeroEsquerda(codDev.mid(2, 6), 6), maquina,
                      numeroCupom) &&
      !numeroCupom.isEmpty()) {
    nfrECF(doc, ide, maquina, numeroCupom);
    return;
  }
  if (nfrNotaDoPedido(cn, codEmpresa, tipoDev, codDev, true, nota)) {
    nfrNotaEmitida(doc, ide, cab, nota);
    return;
  }
  QString chave;
  // The result is not needed, because chave starts empty and stays so on failure. One test on it
  // covers missing tables, a missing row and a blank key.
  nfrChaveSat(cn,
              QStringLiteral("SELECT COMPLCFESAT.CHAVEACESSO FROM CFESATC INNER JOIN COMPLCFESAT ON "
                             "COMPLCFESAT.CODEMPRESA = CFESATC.CODEMPRESA AND COMPLCFESAT.NUMEROSERIE = "
                             "CFESATC.NUMEROSERIE AND COMPLCFESAT.NUMCUPOMINTERNO = CFESATC.NUMCUPOMINTERNO WHERE "
                             "CFESATC.CODEMPRESA = :PCODEMPRESA AND CFESATC.TIPOPEDIDO = :PTIPOPEDIDO AND "
                             "CFESATC.CODPEDIDO = :PCODPEDIDO"),
              {{QStringLiteral("PCODEMPRESA"), codEmpresa},
               {QStringLiteral("PTIPOPEDIDO"), tipoDev},
               {QStringLiteral("PCODPEDIDO"), codDev}},
              true, chave);
  if (!chave.isEmpty()) {
    nfrChave(doc, ide, chave);
    return;
  }
  // The count is taken just before the last resort, because the item writers can end without
  // adding a reference and do not report it.
  const int antes = nfrContarReferencias(ide);
  if (troca) G::PGerarNFRefDevolucaoVenda(doc, ide, cab);
  // Reached with the count unchanged when the operation is no exchange, or when the items of an
  // exchange gave no reference. Either way the document stops.
  if (nfrContarReferencias(ide) == antes) nfrNaoResolvida(cab, QStringLiteral("cupom devolvido %1").arg(codDev));
}

// An NFref created for a writer that may leave it out; freed unless attached.
struct TNfrSolto {
  // Owns the node only while it has no parent; once attached, it belongs to the tree. Do not copy
  // this holder: two of them over one unattached node would free it twice.
  xmlNodePtr no;
  ~TNfrSolto()
  {
    // xmlFreeNode also frees the children, so a group half built when an exception passes goes
    // with it. Without the parent test, a node in use by the document would be freed.
    if (no && !no->parent) xmlFreeNode(no);
  }
};

} // namespace

QString TClassGerarXmlNfe::FSerieReferenciaSaida(TConexaoBanco* conexao, const QString& serie, const QString& codEmpresa)
{
  const QString s = serie.trimmed();
  // "U" has no number of its own, so the branch's configured series replaces it. This must precede
  // the numeric conversion, which would return the letter unchanged.
  if (s == QLatin1String("U")) return FRetornaSerieSintegraFiliais(conexao, codEmpresa).trimmed();
  // A series kept with its zeros ("01") is written as the layout's number.
  bool numero = false;
  const int n = s.toInt(&numero);
  // "01" gives "1" and "000" gives "0", while "A1", an empty text or a negative number comes back
  // as it was, only trimmed.
  return numero && n >= 0 ? QString::number(n) : s;
}

QString TClassGerarXmlNfe::FSerieReferenciaEntrada(TConexaoBanco* conexao, const QString& serie, const QString& codEmpresa)
{
  // "U" is asked before the zeros go: the letter would go with them.
  const QString s = serie.trimmed();
  if (s == QLatin1String("U")) return FRetornaSerieSintegraFiliais(conexao, codEmpresa).trimmed();
  const QString r = FRemoverZerosEsquerda(s).trimmed();
  // A series made only of zeros can lose every character above, and "000" must still be written as
  // "0". A blank series stays blank, as the test on s requires.
  if (r.isEmpty() && !s.isEmpty() && s.count(u'0') == s.size()) return QStringLiteral("0");
  return r;
}

bool TClassGerarXmlNfe::FContraNotaProdutor(TConexaoBanco* conexao, const QString& codOper)
{
  // The operation code is widened to three places to match the key of CDOPERC, so "12" is searched
  // as "012".
  return nfe::texto(conexao, QStringLiteral("SELECT CONTRANOTAPRODUTOR FROM CDOPERC WHERE CODOPER = :PCODOPER"),
                    {{QStringLiteral("PCODOPER"), FZeroEsquerda(codOper.trimmed(), 3)}})
           .trimmed() == QLatin1String("S");
}

// nfRef arrives created but unattached, and is attached to ide only after its group is complete.
// On an early return the caller still has to free it, which PGerarNFRef does through TNfrSolto.
void TClassGerarXmlNfe::PGerarRefNFP(xmlDocPtr doc, xmlNodePtr nfRef, xmlNodePtr ide, const TConsulta& cab,
                                     const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa)
{
  TConexaoBanco* cn = cab.conexao();
  if (!nfe::existeNoEsquema(cn, QStringLiteral("CONTRANOTAPRODUTOR"))) return;
  TConsulta q(cn);
  // A null model is read as ' 0 ', which the trim below turns into "0". The inner join on the
  // customer goes through NFSAIDC, so a counter-note whose order has no row there yields no
  // reference.
  nfe::abrir(q,
             QStringLiteral("SELECT P.NUMNFPRODUTOR, P.SERIENFPRODUTOR, COALESCE(P.MODELONFPRODUTOR, ' 0 ') AS "
                            "MODELONFPRODUTOR, P.DTEMISSAONFPRODUTOR, CLIENTE.ESTADO, CLIENTE.CGCCPF, CLIENTE.PESSOA_FJ, "
                            "CLIENTE.INSCEST, CTE.CHAVEACESSO AS CHAVECTE FROM CONTRANOTAPRODUTOR P "
                            "LEFT JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = P.CODEMPRESA AND NFSAIDC.TIPOPEDIDO = "
                            "P.TIPOPEDIDO AND NFSAIDC.CODPEDIDO = P.CODPEDIDO "
                            "INNER JOIN CLIENTE ON CLIENTE.CODCLIENTE = NFSAIDC.CODCLIENTE "
                            "LEFT JOIN CHAVENFEVINCULADACTE_NFENTRCMAT CTE ON CTE.CODEMPRESA = NFSAIDC.CODEMPRESA AND "
                            "CTE.CODFORNEC = CLIENTE.CODFORNEC AND CTE.NUMERONF = NFSAIDC.NUMNF "
                            "WHERE P.CODPEDIDO = :PCODPEDIDO AND P.TIPOPEDIDO = :PTIPOPEDIDO AND P.CODEMPRESA = "
                            ":PCODEMPRESA"),
             {{QStringLiteral("PCODPEDIDO"), codPedido},
              {QStringLiteral("PTIPOPEDIDO"), tipoPedido},
              {QStringLiteral("PCODEMPRESA"), codEmpresa}});
  if (q.IsEmpty()) return;
  TNfrPapel p;
  // Set regardless of the customer's kind, so the group is refNFP even for a company, which then
  // appears with its CNPJ.
  p.produtor = true;
  p.estado = nfrCampo(q, "ESTADO");
  p.aamm = nfrAAMM(q, "DTEMISSAONFPRODUTOR");
  p.documento = nfrCampo(q, "CGCCPF");
  p.pessoaJuridica = nfrTrim(q, "PESSOA_FJ") == QLatin1String("J");
  p.ie = nfrCampo(q, "INSCEST");
  p.modelo = nfrTrim(q, "MODELONFPRODUTOR");
  p.serie = nfrTrim(q, "SERIENFPRODUTOR");
  p.numero = nfrTrim(q, "NUMNFPRODUTOR");
  nfrPapel(doc, nfRef, p);
  PAnexarNo(ide, nfRef);
  // The CT-e that carried the goods is a document of its own: refNFP has no place for its key.
  const QString cte = nfrTrim(q, "CHAVECTE");
  if (!cte.isEmpty()) nfrChave(doc, ide, cte, "refCTe");
}

// DISTINCT leaves one row per origin document: ten items returned from the same note give one
// reference. The callers call First() themselves before reading.
std::unique_ptr<TConsulta> TClassGerarXmlNfe::FAbrirDocumentosOrigem(const TConsulta& cab)
{
  auto q = std::make_unique<TConsulta>(cab.conexao());
  nfe::abrir(*q,
             QStringLiteral("SELECT DISTINCT CODEMPRESA, DOCTOORIGEM, COMPDOCTOORIGEM, TIPODOCTOORIGEM FROM "
                            "PEDIDOIDEVOLUCAO WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND "
                            "CODPEDIDO = :PCODPEDIDO"),
             {{QStringLiteral("PCODEMPRESA"), nfrCampo(cab, "CODEMPRESA")},
              {QStringLiteral("PTIPOPEDIDO"), nfrCampo(cab, "TIPOPEDIDO")},
              {QStringLiteral("PCODPEDIDO"), nfrCampo(cab, "CODPEDIDO")}});
  return q;
}

// Sends each origin to the writer for its type. A type outside the four tested here adds nothing.
void TClassGerarXmlNfe::PGerarNFRefDevolucaoVenda(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab)
{
  auto origens = FAbrirDocumentosOrigem(cab);
  for (origens->First(); !origens->Eof(); origens->Next()) {
    const QString tipo = nfrTrim(*origens, "TIPODOCTOORIGEM");
    if (tipo == QLatin1String("NF") || tipo == QLatin1String("NC")) PGerarRefNotaSaida(doc, ide, cab, *origens);
    else if (tipo == QLatin1String("CF")) PGerarRefECF(doc, ide, cab, *origens);
    else if (tipo == QLatin1String("ST")) PGerarRefCFeSAT(doc, ide, cab, *origens);
  }
}

void TClassGerarXmlNfe::PGerarNFRefDevolucaoCompra(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab,
                                                   const QString& codFornec)
{
  auto origens = FAbrirDocumentosOrigem(cab);
  origens->First();
  if (origens->Eof()) return;
  // The type of the first row decides for the whole order: "NP" is looked up among the issued
  // notes, and only that row is written.
  if (nfrTrim(*origens, "TIPODOCTOORIGEM") == QLatin1String("NP")) {
    PGerarRefNotaSaida(doc, ide, cab, *origens);
    return;
  }
  // Carries on from the row that First() has already reached, so the row tested above is included.
  for (; !origens->Eof(); origens->Next()) PGerarRefNotaEntrada(doc, ide, cab, *origens, codFornec);
}

void TClassGerarXmlNfe::PGerarRefNotaSaida(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab, const TConsulta& origem)
{
  TConexaoBanco* cn = cab.conexao();
  const QString docto = nfrTrim(origem, "DOCTOORIGEM"), comp = nfrTrim(origem, "COMPDOCTOORIGEM");
  const bool longo = nfrTrim(origem, "TIPODOCTOORIGEM") == QLatin1String("NC");
  // For type "NC" the last six characters are widened to eight: "000000012345" gives "012345" and
  // then "00012345", the form searched in NFSAIDC. Other types use the number as stored.
  const QString numNf = longo ? FZeroEsquerda(docto.right(6), 8) : docto;
  const QString serie = longo ? TFuncoesTexto::FConverteSerie(comp.left(2), true, false) : comp;
  const QString empresa = nfrTrim(origem, "CODEMPRESA");
  TConsulta q(cn);
  // NULLIF turns a blank NF-e key into null so that COALESCE can move on to the NFC-e key. Without
  // it, an existing but blank COMPLNFE row would hide the other key.
  nfe::abrir(q,
             QStringLiteral("SELECT COALESCE(NULLIF(TRIM(COMPLNFE.CHAVEACESSO), ''), COMPLNFCE.CHAVEACESSO) AS "
                            "CHAVEACESSO, NFSAIDC.MODELO, CLIENTE.CGCCPF, NFSAIDC.NUMNF, NFSAIDC.SERIE, "
                            "NFSAIDC.DT_EMISSAO, CLIENTE.ESTADO, CLIENTE.PESSOA_FJ, FILIAIS.CGC FROM NFSAIDC "
                            "INNER JOIN CLIENTE ON CLIENTE.CODCLIENTE = NFSAIDC.CODCLIENTE "
                            "INNER JOIN FILIAIS ON FILIAIS.CODEMPRESA = NFSAIDC.CODEMPRESA "
                            "LEFT JOIN COMPLNFE ON COMPLNFE.CODEMPRESA = NFSAIDC.CODEMPRESA AND COMPLNFE.NUMNF = "
                            "NFSAIDC.NUMNF AND COMPLNFE.SERIE = NFSAIDC.SERIE "
                            "LEFT JOIN COMPLNFCE ON COMPLNFCE.CODEMPRESA = NFSAIDC.CODEMPRESA AND COMPLNFCE.NUMNFCE = "
                            "NFSAIDC.NUMNF AND COMPLNFCE.SERIE = NFSAIDC.SERIE "
                            "WHERE NFSAIDC.CODEMPRESA = :PCODEMPRESA AND NFSAIDC.NUMNF = :PNUMNF AND "
                            "NFSAIDC.SERIE = :PSERIE"),
             {{QStringLiteral("PCODEMPRESA"), empresa}, {QStringLiteral("PNUMNF"), numNf}, {QStringLiteral("PSERIE"), serie}});
  if (q.IsEmpty())
    nfrNaoResolvida(cab, QStringLiteral("nota fiscal %1 série %2 da filial %3").arg(numNf, serie, empresa));
  const QString chave = nfrTrim(q, "CHAVEACESSO");
  if (!chave.isEmpty()) {
    nfrChave(doc, ide, chave);
    return;
  }
  const bool juridica = nfrTrim(q, "PESSOA_FJ") == QLatin1String("J");
  TNfrPapel p;
  p.estado = nfrCampo(q, "ESTADO");
  p.aamm = nfrAAMM(q, "DT_EMISSAO");
  p.documento = juridica ? nfrCampo(q, "CGCCPF") : nfrCampo(q, "CGC");
  p.modelo = QStringLiteral("01");
  p.serie = FSerieReferenciaSaida(cn, nfrCampo(q, "SERIE"), nfrCampo(cab, "CODEMPRESA"));
  p.numero = FRemoverZerosEsquerda(nfrCampo(q, "NUMNF"));
  nfrPapel(doc, nfrNovo(doc, ide), p);
}

void TClassGerarXmlNfe::PGerarRefECF(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab, const TConsulta& origem)
{
  QString maquina, cupom;
  // For a printer coupon the complement of the origin is the PDV and the document is the coupon.
  // The test on cupom has to come after the call, which fills it.
  if (nfrEncerramento(cab.conexao(), nfrTrim(origem, "CODEMPRESA"), nfrTrim(origem, "COMPDOCTOORIGEM"),
                      nfrTrim(origem, "DOCTOORIGEM"), maquina, cupom) &&
      !cupom.isEmpty())
    nfrECF(doc, ide, maquina, cupom);
}

void TClassGerarXmlNfe::PGerarRefCFeSAT(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab, const TConsulta& origem)
{
  QString chave;
  // The origin gives the equipment's serial number and the coupon's SAT number, so the search uses
  // NUMCUPOMSAT and not the internal number that nfrCuponsFaturados uses.
  nfrChaveSat(cab.conexao(),
              QStringLiteral("SELECT CHAVEACESSO FROM COMPLCFESAT WHERE CODEMPRESA = :PCODEMPRESA AND NUMEROSERIE = "
                             ":PNUMEROSERIE AND NUMCUPOMSAT = :PNUMCUPOMSAT"),
              {{QStringLiteral("PCODEMPRESA"), nfrTrim(origem, "CODEMPRESA")},
               {QStringLiteral("PNUMEROSERIE"), nfrTrim(origem, "COMPDOCTOORIGEM")},
               {QStringLiteral("PNUMCUPOMSAT"), nfrTrim(origem, "DOCTOORIGEM")}},
              false, chave);
  if (!chave.isEmpty()) nfrChave(doc, ide, chave);
}

void TClassGerarXmlNfe::PGerarRefNotaEntrada(xmlDocPtr doc, xmlNodePtr ide, const TConsulta& cab,
                                             const TConsulta& origem, const QString& codFornec)
{
  const QString docto = nfrTrim(origem, "DOCTOORIGEM");
  // Same rule as for issued notes: type "NC" keeps the last six characters, widened to eight
  // places.
  const QString numero =
    nfrTrim(origem, "TIPODOCTOORIGEM") == QLatin1String("NC") ? FZeroEsquerda(docto.right(6), 8) : docto;
  // The flags mean that the supplier's type does not lead to refNFP on this route, and that the
  // series is converted as an incoming one. A note that is not found stops the document.
  nfrNotaEntrada(doc, ide, cab, nfrTrim(origem, "CODEMPRESA"), numero, codFornec, false, true);
}

// The cases are tried in order and the first that applies ends the method, so their order is the
// priority. The result is the number of the complemented note in case 4 and empty in the others.
QString TClassGerarXmlNfe::PGerarNFRef(TReferenciasNFe& r)
{
  const TConsulta& cab = *r.cabecalho;
  TConexaoBanco* cn = cab.conexao();
  xmlDocPtr doc = r.documento;
  xmlNodePtr ide = r.ide;
  // 1. The reversed note.
  if (r.estorno) {
    const QString chave = r.estorno->Chaveacesso.trimmed();
    if (chave.isEmpty())
      nfrNaoResolvida(cab, QStringLiteral("chave de acesso da nota estornada %1").arg(r.estorno->Numnf.trimmed()));
    nfrChave(doc, ide, chave);
    return {};
  }
  // 2. The restitution of ICMS-ST on returns: each key once.
  if (r.contexto->restituicaoSTDevolucao) {
    // One list serves the return keys and the entry keys together. If two returns share an entry,
    // its key is written at its first appearance and skipped afterwards.
    QStringList vistas;
    auto juntar = [&](const QString& valor) {
      const QString chave = valor.trimmed();
      if (chave.isEmpty() || vistas.contains(chave)) return;
      vistas << chave;
      nfrChave(doc, ide, chave);
    };
    if (r.restituicoes)
      for (int i = 0; i < r.restituicoes->Count(); ++i) {
        const TRestituicaoicmsstdev* d = r.restituicoes->Items(i);
        juntar(d->GetChavenfedevolucao());
        if (const TColRestituicaoicmsstentdev* e = d->GetEntradas())
          for (int j = 0; j < e->Count(); ++j) juntar(e->Items(j)->GetChavenfeentrada());
      }
    return {};
  }
  // 3. The compensation of ICMS-ST.
  if (r.contexto->ressarcimentoST) {
    nfrRessarcimento(doc, ide, cab);
    return {};
  }
  // 4. The complemented note (a rice anticipation complements a purchase).
  const QString origem = nfrTrim(cab, "NUMNFORIGCOMPL");
  if (!origem.isEmpty()) {
    const QString codEmpresa = nfrCampo(cab, "CODEMPRESA"), serieOrigem = nfrCampo(cab, "SERIENFORIGEM");
    // The purchase is looked up among the received notes, by the supplier tied to the customer.
    // The last flag makes the series follow the outgoing rule, in contrast to the other callers of
    // nfrNotaEntrada.
    if (r.tipoAjuste == QLatin1String("4")) {
      nfrNotaEntrada(doc, ide, cab, codEmpresa, origem, FCodFornecCliente(cn, nfrCampo(cab, "CODCLIENTE")), true, false);
      return origem;
    }
    // The two queries share these values, so their parameters must keep the same names even though
    // the number's column is NUMNF in one and NUMNFCE in the other.
    const nfe::TValores valores = {{QStringLiteral("PCODEMPRESA"), codEmpresa},
                                   {QStringLiteral("PNUMNF"), origem},
                                   {QStringLiteral("PSERIE"), serieOrigem}};
    TConsulta q(cn);
    nfe::abrir(q,
               QStringLiteral("SELECT CHAVEACESSO FROM COMPLNFE WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND "
                              "SERIE = :PSERIE"),
               valores);
    // The NFC-e table is asked only when the NF-e has no row. An NF-e row with a blank key is not
    // replaced and ends in the error below.
    if (q.IsEmpty())
      nfe::abrir(q,
                 QStringLiteral("SELECT CHAVEACESSO FROM COMPLNFCE WHERE CODEMPRESA = :PCODEMPRESA AND NUMNFCE = :PNUMNF "
                                "AND SERIE = :PSERIE"),
                 valores);
    const QString chave = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    if (chave.isEmpty())
      nfrNaoResolvida(cab, QStringLiteral("chave de acesso da nota de origem %1 série %2").arg(origem, serieOrigem.trimmed()));
    nfrChave(doc, ide, chave);
    return origem;
  }
  const QString codOper = nfrCampo(cab, "CODOPER");
  // 5. Not a return: coupon invoicing, indirect export, producer counter-note.
  if (r.finalidade != QLatin1String("4")) {
    const QString nop = nfrTrim(cab, "NOP");
    // Compared by prefix, so a longer code that begins with these four digits also counts. This
    // test comes first, so such a note never reaches the export or producer branches.
    if (nop.startsWith(QLatin1String("5929")) || nop.startsWith(QLatin1String("6929"))) {
      nfrCuponsFaturados(doc, ide, cab);
    } else if (nfe::operacaoExportacao(cn, codOper) == 3) {
      nfrExportacaoIndireta(doc, ide, cab);
    } else if (FContraNotaProdutor(cn, codOper)) {
      // The holder covers the exits of PGerarRefNFP that leave the element unattached, such as a
      // missing table or row, as well as an exception on the way.
      TNfrSolto ref{FCriarElemento(doc, "NFref")};
      PGerarRefNFP(doc, ref.no, ide, cab, nfrCampo(cab, "CODPEDIDO"), nfrCampo(cab, "TIPOPEDIDO"),
                   nfrCampo(cab, "CODEMPRESA"));
    }
    return {};
  }
  // 6. A return.
  nfrDevolucao(doc, ide, cab);
  return {};
}

void TClassGerarXmlNfe::PRegistrarNFRef()
{
  // The lambda captures nothing and takes all it needs from r, so it can be kept and run later
  // without depending on an object that may be gone.
  PRegistrarReferencias([](TReferenciasNFe& r) { return PGerarNFRef(r); });
}
