// The whole NF-e of an issued invoice of 990 items and of one of 10 items
// (products with grades and GTIN, CST 10 with ST, FCP and FCP-ST, IPI, PIS and
// COFINS): the generator's document (every group registered) saved and then
// validated by the program's schema validation, against the same document
// written with bare libxml2 calls from the rows of the same header, item and
// product statements, saved and validated alike against the same schema set
// (read once, as the program keeps it).
//
// After its untimed first document the bare side compares its document with
// the one the program saved for the same invoice and stops with an error when
// they differ: every element and attribute the bare side writes must be in
// the program's document, in the same order, with the same text. The program
// also writes elements the bare side leaves out (the item's order line and
// additional FCP text, the empty retTrib, infAdic): those are skipped, so the
// comparison covers the common part. The program side of an invoice must run
// before its bare side.
//
// Each side is measured alone (_Programa, _Direto), and both in turn, one
// document each (_Alternado), whose counters give each side's CPU time per
// document and the ratio from the same moments of the machine.
//
//   bench_geracao_nfe
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "fiscal/esquemas/UConjuntoEsquemas.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include <QHash>
#include <ctime>
#include <functional>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

using namespace apoio_bench;

namespace {

// Set by geraNotasNfe and deleted in main. Both sides save their documents in this folder and read
// its path without testing the pointer, so the generator must have run in the same process before
// a benchmark starts.
QTemporaryDir* g_pastaXml = nullptr;
// The folder comes from a macro set at build time. It goes into PARANFE for the program and
// straight to FCarregarConjuntoEsquemas for the bare side, which keeps the two validating against
// the same schema files.
const QString kPastaXsd = QStringLiteral(ORV_PASTA_XSD_NFE);

// Turns a zero-based index into a six-digit code: 0 gives 000001 and 989 gives 000990. Products
// and invoice items both call it, so an item's code always finds its product.
QString gnCodigo(int i) { return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

// Two invoices of the same sale: 990 items (number 00000026) and 10 (00000027).
void geraNotasNfe(TConexaoBanco* cn)
{
  // Held by a raw pointer so that main decides when it ends: destroying a QTemporaryDir also
  // removes the folder and the XML files in it.
  g_pastaXml = new QTemporaryDir();
  // Two of these values are tied to gnDireto: ORDENARITENSPOR '0' matches the "0" it passes to
  // FSqlItens, and CODREGTRIBUT comes back as its CRT element. The two-argument form of arg fills
  // %1 and %2 in one pass, so a percent sign in the first path is not taken for a marker.
  const QString parametros =
    QStringLiteral("UPDATE OR INSERT INTO PARANFE (CODEMPRESA, VERSAOLAYOUT, CODREGTRIBUT, ORDENARITENSPOR, DIRETORIOXML, "
                   "DIRETORIOXSD, PORTALFISCAL) VALUES ('01', '4.00', '3', '0', '%1', '%2', "
                   "'http://www.portalfiscal.inf.br/nfe') MATCHING (CODEMPRESA)")
      .arg(g_pastaXml->path(), kPastaXsd);
  executa(cn, parametros);
  // The company is in RS and the customer in SP, which is why the operation is 6102 and the bare
  // side writes idDest 2. The cities matter too: gnDireto reads company and customer through inner
  // joins with CIDADES, so a missing city would leave it without a row. The DELETE before the
  // PARANFEXSD insert leaves a single schema row of type NFE.
  for (const char* sql :
       {"UPDATE OR INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('90001', 'SAPIRANGA', 'RS', "
        "'4319901') MATCHING (CODCIDADE)",
        "UPDATE OR INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('90002', 'SAO PAULO', 'SP', "
        "'3550308') MATCHING (CODCIDADE)",
        "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, RAZAOSOCIAL, CGC, ESTADO, CODCIDADE, ENDERECO, NUMERO, "
        "BAIRRO, CEP, TELEFONE, INSCEST, REGIMETRIBUTARIO, SERIESINTEGRA) VALUES ('01', 'FILIAL UM', 'FILIAL UM LTDA', "
        "'06929383000163', 'RS', '90001', 'Rua dos Testes', '1020', 'Centro', '93800000', '5190909090', '0018000762', "
        "'R', '1') MATCHING (CODEMPRESA)",
        "UPDATE OR INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('RS', 17) MATCHING (ESTADO)",
        "UPDATE OR INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18) MATCHING (ESTADO)",
        "DELETE FROM PARANFEXSD WHERE TIPOARQUIVO = 'NFE'",
        "INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) VALUES (9001, 'NFE', 1, "
        "'nfe_v4.00.xsd', '4.00')",
        "UPDATE OR INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('01', '64011000') MATCHING (CODCLASFIS)",
        "UPDATE OR INSERT INTO GRADE (CODGRADE, DESCRICAO) VALUES ('G2', 'AZUL') MATCHING (CODGRADE)",
        "INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, DEVVENDA, DEVCMP, ICMSBASEREDUZIDA, STNFNAODESTACA) "
        "VALUES ('901', '6102', 'Venda de mercadoria', '2', 'N', 'N', 'N', 'N')",
        "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ESTADO, CODCIDADE, ENDERECO, NUMERO, BAIRRO, CEP, FONE, INSCEST, "
        "TIPOCLIENTE, CONTRIBUINTEICMS, PESSOA_FJ) VALUES ('00000001', 'CLIENTE UM', '58716523000119', 'SP', '90002', "
        "'Av. Teste', '2040', 'Centro', '04207040', '5190909090', '112006603110', '1', 1, 'J')",
        "INSERT INTO COMPCLIE (CODCLIENTE, ENDERECONFE, NUMERONFE) VALUES ('00000001', 'Av. Teste', '2040')",
        "UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, CAMPODATE) VALUES ('DATA_NT_1.5', '2018-01-01') MATCHING "
        "(ID_DESCRICAO)"})
    executa(cn, QString::fromUtf8(sql));
  // One transaction covers the bulk of the load: 990 products, 990 grades, 1000 items and 2
  // headers. The statements below are set once and then run with new parameters.
  cn->iniciarTransacao();
  TConsulta produto(cn), grade(cn), item(cn), cab(cn);
  // ENVIARGTIN 1 makes the bare side write REFERENCIA as cEAN; another value would give SEM GTIN.
  // CODCLASFIS '01' leads to the NCM code inserted above.
  produto.setSQL("INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, SUBSTRIB, GRADE, CODCLASFIS, REFERENCIA, "
                 "ENVIARGTIN, PRINCIPALFORNEC) VALUES (:C, :D, 'UN', 'N', 1, '01', '7891000053508', 1, '')");
  // With grade G2 (AZUL) the first product's xProd becomes "PRODUTO 000001 AZUL".
  grade.setSQL("INSERT INTO PRODGRADE (CODPROD, CODGRADE) VALUES (:C, 'G2')");
  // The amounts agree with each other for one unit at 9.90: ICMS 12% is 1.188, stored as 1.19; the
  // ST base is 9.90 plus 40%, 13.86; ST is 18% of that, 2.4948, less 1.188, stored as 1.31; FCP 2%
  // gives 0.20 and FCP-ST 0.28; IPI 5% gives 0.50, PIS 0.16 and COFINS 0.75. A change to one value
  // has to be carried to those derived from it and to the header totals below.
  item.setSQL("INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, TIPOPEDIDO, CODPEDIDO, "
              "QUANTIDADE, UNIDADESAIDA, PRECOUNIT, TOTPRODUTO, TOTDESCITEM, CFOP, CODTRIBUT, ALIQICM, VLRBASEICMS, "
              "VLRICMS, PERCBASEICMS, VLRBASEICMSST, VLRICMSST, PERCICMSSUBSTRIBSAIDA, PERCBASESUBSTRIBSAIDA, "
              "PERCIVASUBSTRIBSAIDA, ALIQFCP, VALORFCP, ALIQFCPST, VALORFCPST, CSTIPI, ALIQIPI, VLRBASEIPI, VALORIPI, "
              "CSTPIS, ALIQPIS, BASEPIS, VLRPIS, CSTCOFINS, ALIQCOFINS, BASECOFINS, VLRCOFINS) VALUES ('01', :N, '1', :C, "
              "'G2', :S, :S, '55', :N, 1, 'UN', 9.9, 9.9, 0, '6102', '010', 12, 9.9, 1.19, 100, 13.86, 1.31, 18, 140, "
              "40, 2, 0.2, 2, 0.28, '50', 5, 9.9, 0.5, '01', 1.65, 9.9, 0.16, '01', 7.6, 9.9, 0.75)");
  cab.setSQL("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, MODELO, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DT_EMISSAO, "
             "CODOPER, NOP, HORAEMISSAO, DATASAIDA, HORASAIDA, TOTALNF, BASEICM, TOTALICM, BASESUBSTRIB, "
             "TOTALICMSSUBSTRIB, TOTALFCP, TOTALFCPST, TOTALIPI) VALUES ('01', :N, '1', '55', '55', :N, '00000001', "
             "'2024-06-15', '901', '6102', '10:00:00', '2024-06-15', '10:00', :T, :B, :I, :BS, :S, :F, :FS, :P)");
  for (int i = 0; i < 990; ++i) {
    const QString c = gnCodigo(i);
    produto.ParamByName("C").setAsString(c);
    produto.ParamByName("D").setAsString("PRODUTO " + c);
    produto.ExecSQL();
    grade.ParamByName("C").setAsString(c);
    grade.ExecSQL();
  }
  // The small invoice reuses the first ten products of the large one, so both kinds of document
  // are built from identical item rows.
  for (const auto& [numero, itens] : {std::pair<const char*, int>{"00000026", 990}, {"00000027", 10}}) {
    for (int i = 0; i < itens; ++i) {
      item.ParamByName("N").setAsString(numero);
      item.ParamByName("C").setAsString(gnCodigo(i));
      item.ParamByName("S").setAsInteger(i + 1);
      item.ExecSQL();
    }
    cab.ParamByName("N").setAsString(numero);
    // Invoice total per item: product 9.90 + ST 1.31 + FCP-ST 0.28 + IPI 0.50 = 11.99, so 11870.10
    // for 990 items and 119.90 for 10. ICMS, FCP, PIS and COFINS are not added on top.
    cab.ParamByName("T").setValue(itens * (9.9 + 1.31 + 0.28 + 0.5));
    cab.ParamByName("B").setValue(itens * 9.9);
    cab.ParamByName("I").setValue(itens * 1.19);
    cab.ParamByName("BS").setValue(itens * 13.86);
    cab.ParamByName("S").setValue(itens * 1.31);
    cab.ParamByName("F").setValue(itens * 0.2);
    cab.ParamByName("FS").setValue(itens * 0.28);
    cab.ParamByName("P").setValue(itens * 0.5);
    cab.ExecSQL();
  }
  // The benchmarks open connections of their own, so the rows have to be committed before they can
  // be seen there.
  cn->confirmar();
  // A static registration in this process, not data in the database, so it belongs before the
  // first call to PMontarXMLNFe.
  TClassGerarXmlNfe::PRegistrarDocumentoCompleto();
}

// The clock and the drawn number are fixed, so repeated documents do not vary with the moment they
// are made. gnDireto has the matching texts as literals (cNF 00001030, verProc ORV 1.0, dhEmi at
// 10:00 on 2024-06-15); change them together or the comparison reports a difference.
TSessaoNFe gnSessao(TConexaoBanco* cn)
{
  TSessaoNFe s;
  s.conexao = cn;
  s.codEmpresaLogada = QStringLiteral("01");
  s.versaoAplicacao = QStringLiteral("ORV 1.0");
  s.relogio = [] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); };
  s.sorteio = [] { return quint32(1030); };
  return s;
}

// Both sides make one document untimed first, as in a session that already
// issued one (statements prepared, files cached), then one per iteration.
void gnMedir(benchmark::State& estado, const std::function<QString()>& documento)
{
  // An error in this untimed document is kept and reported by the first iteration, which then does
  // not ask for another document.
  QString erro = documento();
  for (auto _ : estado) {
    if (erro.isEmpty()) erro = documento();
    if (!erro.isEmpty()) {
      // SkipWithError marks the run as failed but does not leave the loop, hence the break.
      estado.SkipWithError(erro.toUtf8().constData());
      break;
    }
  }
}

// What a side does with its document maker: measure it alone, or alternately
// with the other side's.
using TUsoDocumento = std::function<void(const std::function<QString()>&)>;

// Sets up connection, transaction and session, then hands the document maker to usar. The maker
// captures these locals by reference, so usar may call it as often as it likes but must not keep
// it after returning.
void gnPrograma(const QString& numero, const TUsoDocumento& usar)
{
  // The name differs from the bare side's, because gnAlternado has both connections open at the
  // same time.
  auto cn = conectar("CnProgramaNfe" + numero);
  cn->iniciarTransacao();
  const TSessaoNFe sessao = gnSessao(cn.get());
  // One document; the error, if any.
  const auto documento = [&]() -> QString {
    TConsulta cab(cn.get());
    QString chave, erro, validacao;
    // The build comes first because the validation below is given the name of the saved file. A
    // build error returns before validation, so it is not hidden by a later message.
    TClassGerarXmlNfe::PMontarXMLNFe(sessao, cab, "01", numero, "1", "1", g_pastaXml->path(), chave, false, erro);
    if (!erro.isEmpty()) return erro;
    TClassGerarXmlNfe::FValidarXML(sessao, "NFE", "/XML_NFE" + numero + ".XML", "01", "4.00", validacao);
    // The unsigned document lacks only its signature.
    return validacao.contains(QLatin1String("Signature")) ? QString() : validacao;
  };
  usar(documento);
  // One transaction spans the whole measurement, so neither starting nor ending it falls inside an
  // iteration.
  cn->confirmar();
}

// What the bare side writes: one element with its text.
xmlNodePtr gnTag(xmlNodePtr pai, const char* nome, const QString& texto)
{
  // xmlNewTextChild escapes characters such as & and <, which xmlNewChild would take as markup of
  // an entity. The null namespace makes the element inherit its parent's. The temporary UTF-8
  // bytes live until the call ends, and libxml2 copies them.
  return xmlNewTextChild(pai, nullptr, BAD_CAST nome, BAD_CAST texto.toUtf8().constData());
}

// QString::number writes a dot as decimal separator whatever the locale. The number of places
// matters because the comparison is by text: 0.2 gives 0.20 with the default, a quantity of 1
// gives 1.0000 with 4, and a rate of 5 gives 5 with 0.
QString gnValor(const TConsulta& q, const char* coluna, int casas = 2)
{
  return QString::number(q.FieldByName(QString::fromLatin1(coluna)).AsFloat(), 'f', casas);
}

// Trimming keeps padding blanks out of the document and out of the product lookup, where
// CODPRODITEM and CODPROD must be equal strings.
QString gnTexto(const TConsulta& q, const char* coluna)
{
  return q.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed();
}

// The access key's check digit: modulo 11 with weights 2 to 9 from the right.
QString gnDigitoChave(const QString& digitos)
{
  // Expects digits alone, since digitValue returns -1 for anything else. The eight weights repeat,
  // so the ninth digit from the right has weight 2 again. For "43" the sum is 3*2 + 4*3 = 18, the
  // remainder 7 and the digit 4.
  int soma = 0, peso = 2;
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    soma += digitos.at(i).digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
  return QString::number(resto < 2 ? 0 : 11 - resto);
}

// The name libxml2 keeps here has no prefix, and the comparison does not look at the namespace.
QString gnNome(xmlNodePtr n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

// The text of an element without child elements (one text node, or none when empty).
QString gnConteudo(xmlNodePtr n)
{
  // Only the first child node is read. An element whose first child is another element yields an
  // empty string, because element nodes have no content of their own.
  const xmlNodePtr texto = n->children;
  return texto && texto->content ? QString::fromUtf8(reinterpret_cast<const char*>(texto->content)) : QString();
}

// Returns n itself when it is already an element, so callers pass n->next to move on. Null is
// accepted and means the siblings have ended.
xmlNodePtr gnProximoElemento(xmlNodePtr n)
{
  while (n && n->type != XML_ELEMENT_NODE) n = n->next;
  return n;
}

// Where the bare element `d` and the program's `p` differ; empty when every
// attribute and element under `d` is under `p` in the same order and text.
QString gnDiferenca(xmlNodePtr p, xmlNodePtr d, const QString& caminho)
{
  // Walks the bare side's attributes, so one that exists only in the program's element goes
  // unnoticed. xmlGetProp returns an allocated copy, or null when the attribute is absent, and
  // each copy must be released before the early return below.
  for (xmlAttrPtr a = d->properties; a; a = a->next) {
    xmlChar* vd = xmlGetProp(d, a->name);
    xmlChar* vp = xmlGetProp(p, a->name);
    const QString textoD = QString::fromUtf8(reinterpret_cast<const char*>(vd));
    const QString textoP = vp ? QString::fromUtf8(reinterpret_cast<const char*>(vp)) : QStringLiteral("(ausente)");
    xmlFree(vd);
    xmlFree(vp);
    if (textoD != textoP)
      return QStringLiteral("%1/@%2: programa %3, direto %4")
        .arg(caminho, QString::fromUtf8(reinterpret_cast<const char*>(a->name)), textoP, textoD);
  }
  // No child element on the bare side means a leaf: the texts are compared and the recursion ends.
  xmlNodePtr filhoD = gnProximoElemento(d->children);
  if (!filhoD) {
    const QString textoP = gnConteudo(p), textoD = gnConteudo(d);
    return textoP == textoD ? QString() : QStringLiteral("%1: programa %2, direto %3").arg(caminho, textoP, textoD);
  }
  // The two lists are walked forward together. With program children a, x, b and bare children a,
  // b, the walk pairs a with a, passes over x and pairs b with b. It never goes back, so an
  // element out of order runs the program's list to its end and is reported as absent.
  xmlNodePtr filhoP = gnProximoElemento(p->children);
  // n is the position among the bare element's child elements of any name, not a count per name.
  // Under infNFe, ide, emit and dest come first, so the first item appears in a message as det[4].
  for (int n = 1; filhoD; filhoD = gnProximoElemento(filhoD->next), ++n) {
    while (filhoP && gnNome(filhoP) != gnNome(filhoD)) filhoP = gnProximoElemento(filhoP->next);
    const QString aqui = QStringLiteral("%1/%2[%3]").arg(caminho, gnNome(filhoD)).arg(n);
    if (!filhoP) return aqui + QStringLiteral(": ausente no documento do programa");
    if (QString e = gnDiferenca(filhoP, filhoD, aqui); !e.isEmpty()) return e;
    // Moves past the matched element; otherwise each det of the bare side would be compared with
    // the program's first det.
    filhoP = gnProximoElemento(filhoP->next);
  }
  return {};
}

QString gnCompararDocumentos(const QString& programa, const QString& direto)
{
  // The folder is new in each run, so the file exists only if the program's side has already
  // handled this invoice. Running a bare benchmark by itself ends with this message.
  if (!QFile::exists(programa)) return QStringLiteral("sem o documento do programa (%1) para comparar").arg(programa);
  xmlDocPtr p = xmlReadFile(QFile::encodeName(programa).constData(), nullptr, FOpcoesLeituraSegura());
  xmlDocPtr d = xmlReadFile(QFile::encodeName(direto).constData(), nullptr, FOpcoesLeituraSegura());
  QString erro;
  // xmlReadFile returns null for a document it cannot parse. The frees below accept null, so this
  // path needs no separate cleanup.
  if (!p || !d) erro = QStringLiteral("documento ilegível");
  else erro = gnDiferenca(xmlDocGetRootElement(p), xmlDocGetRootElement(d), QStringLiteral("/NFe"));
  xmlFreeDoc(p);
  xmlFreeDoc(d);
  return erro.isEmpty() ? erro : QStringLiteral("os documentos divergem em ") + erro;
}

// The bare side's products of the invoice: what an item writes of its product.
struct TProdutoDireto {
  // Filled once per product of the invoice and then looked up by each item, so no query runs per
  // item.
  QString xProd, cEAN, ncm;
};

// Follows gnPrograma's pattern: the connection, the schema set and the key values are prepared
// once, and usar receives a maker that is valid only until it returns. itens is the number of
// items the invoice must turn out to have.
void gnDireto(const QString& numero, int itens, const TUsoDocumento& usar)
{
  auto cn = conectar("CnDiretoNfe" + numero);
  cn->iniciarTransacao();
  // Loaded outside the maker, so no document pays for reading the schemas. It is released at the
  // end, after usar has returned.
  xmlSchemaPtr esquema = FCarregarConjuntoEsquemas(kPastaXsd, {QStringLiteral("nfe_v4.00.xsd")},
                                                   QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
  const nfe::TValores nota = {{QStringLiteral("PCODEMPRESA"), QStringLiteral("01")},
                              {QStringLiteral("PNUMNF"), numero},
                              {QStringLiteral("PSERIE"), QStringLiteral("1")}};
  // Named differently from the program's file, so both exist for the comparison. Each new document
  // overwrites the previous one.
  const QString arquivo = g_pastaXml->path() + "/DIRETO" + numero + ".XML";
  // One document; the error, if any.
  const auto documento = [&]() -> QString {
    // The queries are opened again for each document, so the bare side's time includes reading the
    // rows.
    TConsulta cab(cn.get()), itensQ(cn.get()), produtos(cn.get()), filial(cn.get()), cliente(cn.get()), par(cn.get());
    nfe::abrir(cab, TClassGerarXmlNfe::FSqlCabecalho(), nota);
    // The item order must be the program's, because the comparison pairs the det elements by
    // position.
    nfe::abrir(itensQ, TClassGerarXmlNfe::FSqlItens(QStringLiteral("0"), true), nota);
    nfe::abrir(produtos, TClassGerarXmlNfe::FSqlProdutosNota(), nota);
    // Keyed by the trimmed product code. A repeated code replaces the earlier entry.
    QHash<QString, TProdutoDireto> produtoDoItem;
    for (; !produtos.Eof(); produtos.Next()) {
      TProdutoDireto p;
      p.xProd = gnTexto(produtos, "DESCRICAO") + u' ' + gnTexto(produtos, "DESCGRADE");
      p.cEAN = produtos.FieldByName(QStringLiteral("ENVIARGTIN")).AsInteger() == 1 ? gnTexto(produtos, "REFERENCIA")
                                                                                   : QStringLiteral("SEM GTIN");
      p.ncm = gnTexto(produtos, "CODIGONCM");
      produtoDoItem.insert(gnTexto(produtos, "CODPRODITEM"), p);
    }
    nfe::abrir(filial,
               "SELECT F.CGC, F.RAZAOSOCIAL, F.ENDERECO, F.NUMERO, F.BAIRRO, F.CEP, F.TELEFONE, F.INSCEST, F.ESTADO, "
               "C.CIDADE, C.CODMUNICIPIO FROM FILIAIS F INNER JOIN CIDADES C ON C.CODCIDADE = F.CODCIDADE WHERE "
               "F.CODEMPRESA = :PCODEMPRESA",
               {{"PCODEMPRESA", "01"}});
    // Depends on the header being open already, since the customer code is taken from cab.
    nfe::abrir(cliente,
               "SELECT K.NOME, K.CGCCPF, K.ENDERECO, K.NUMERO, K.BAIRRO, K.CEP, K.FONE, K.INSCEST, K.ESTADO, C.CIDADE, "
               "C.CODMUNICIPIO FROM CLIENTE K INNER JOIN CIDADES C ON C.CODCIDADE = K.CODCIDADE WHERE K.CODCLIENTE = "
               ":PCODCLIENTE",
               {{"PCODCLIENTE", gnTexto(cab, "CODCLIENTE")}});
    nfe::abrir(par, "SELECT VERSAOLAYOUT, CODREGTRIBUT, PORTALFISCAL FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA",
               {{"PCODEMPRESA", "01"}});
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr raiz = xmlNewDocNode(doc, nullptr, BAD_CAST "NFe", nullptr);
    xmlDocSetRootElement(doc, raiz);
    // Declares the default namespace on the root. This has to precede the children: they are
    // created with a null namespace and inherit their parent's, and without it the schema would
    // not recognise them.
    xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST "http://www.portalfiscal.inf.br/nfe", nullptr));
    xmlNodePtr inf = xmlNewChild(raiz, nullptr, BAD_CAST "infNFe", nullptr);
    // Going through an integer removes the leading zeros: 00000026 becomes 26. The key pads it
    // again, to nine digits.
    const QString nNF = QString::number(gnTexto(cab, "NUMNF").toInt());
    const QString serie = QString::number(gnTexto(cab, "SERIE").toInt());
    // 43 digits: state 2, year and month 4 (2406), CNPJ 14, model 2, series 3 (001), number 9
    // (000000026), emission type 1 and code 8. For invoice 00000026 the weighted sum is 472, whose
    // remainder by 11 is 10, so the check digit is 1 and the key has 44 digits.
    const QString semDigito = QStringLiteral("43") + cab.FieldByName("DT_EMISSAO").AsDateTime().date().toString("yyMM") +
                              gnTexto(filial, "CGC") + QStringLiteral("55") + serie.rightJustified(3, u'0') +
                              nNF.rightJustified(9, u'0') + QStringLiteral("1") + QStringLiteral("00001030");
    const QString cDV = gnDigitoChave(semDigito);
    // BAD_CAST is a plain cast, and the calls after the parenthesis bind tighter: the string is
    // joined and converted first, and the resulting pointer is what gets cast.
    xmlNewProp(inf, BAD_CAST "Id", BAD_CAST("NFe" + semDigito + cDV).toLatin1().constData());
    xmlNewProp(inf, BAD_CAST "versao", BAD_CAST "4.00");
    xmlNodePtr ide = xmlNewChild(inf, nullptr, BAD_CAST "ide", nullptr);
    // The time is brought to exactly five characters before the seconds and offset are added, so
    // 10:00 becomes 2024-06-15T10:00:00-03:00.
    const QString saida = cab.FieldByName("DATASAIDA").AsDateTime().date().toString("yyyy-MM-dd") + u'T' +
                          gnTexto(cab, "HORASAIDA").leftJustified(5, u'0').left(5) + QStringLiteral(":00-03:00");
    // The array order is the document order, which both the schema and the comparison depend on.
    // The literals describe the invoices that geraNotasNfe inserts, so other rows there would need
    // other texts here.
    const std::pair<const char*, QString> ideTags[] = {
      {"cUF", "43"}, {"cNF", "00001030"}, {"natOp", gnTexto(cab, "NOP") + "/ " + gnTexto(cab, "DESCTPOPERACAO")},
      {"mod", "55"}, {"serie", serie}, {"nNF", nNF}, {"dhEmi", "2024-06-15T10:00:00-03:00"}, {"dhSaiEnt", saida},
      {"tpNF", "1"}, {"idDest", "2"}, {"cMunFG", gnTexto(filial, "CODMUNICIPIO")}, {"tpImp", "1"}, {"tpEmis", "1"},
      {"cDV", cDV}, {"tpAmb", "2"}, {"finNFe", "1"}, {"indFinal", "0"}, {"indPres", "1"}, {"procEmi", "0"},
      {"verProc", "ORV 1.0"}};
    for (const auto& [nome, texto] : ideTags) gnTag(ide, nome, texto);
    // Issuer and recipient share a layout. The query's address tells them apart and selects the
    // column names as well as the elements that only one of them has.
    for (const auto& [grupo, q, ender] :
         {std::tuple<const char*, TConsulta*, const char*>{"emit", &filial, "enderEmit"}, {"dest", &cliente, "enderDest"}}) {
      xmlNodePtr g = xmlNewChild(inf, nullptr, BAD_CAST grupo, nullptr);
      gnTag(g, "CNPJ", gnTexto(*q, q == &filial ? "CGC" : "CGCCPF"));
      gnTag(g, "xNome", gnTexto(*q, q == &filial ? "RAZAOSOCIAL" : "NOME"));
      xmlNodePtr e = xmlNewChild(g, nullptr, BAD_CAST ender, nullptr);
      gnTag(e, "xLgr", gnTexto(*q, "ENDERECO"));
      gnTag(e, "nro", gnTexto(*q, "NUMERO"));
      gnTag(e, "xBairro", gnTexto(*q, "BAIRRO"));
      gnTag(e, "cMun", gnTexto(*q, "CODMUNICIPIO"));
      gnTag(e, "xMun", gnTexto(*q, "CIDADE"));
      gnTag(e, "UF", gnTexto(*q, "ESTADO"));
      gnTag(e, "CEP", gnTexto(*q, "CEP"));
      gnTag(e, "cPais", "1058");
      gnTag(e, "xPais", "BRASIL");
      gnTag(e, "fone", gnTexto(*q, q == &filial ? "TELEFONE" : "FONE"));
      // The position matters: indIEDest goes before IE for the recipient, while CRT goes after IE
      // for the issuer.
      if (q == &cliente) gnTag(g, "indIEDest", "1");
      gnTag(g, "IE", gnTexto(*q, "INSCEST"));
      if (q == &filial) gnTag(g, "CRT", gnTexto(par, "CODREGTRIBUT"));
    }
    int n = 0;
    // Accumulated from the items because the totals table below has no header column for these
    // two. With 990 items they reach 158.40 and 742.50.
    double totalPis = 0, totalCofins = 0;
    for (; !itensQ.Eof(); itensQ.Next()) {
      // value() gives an empty product when the code is not found, so a failed lookup shows up as
      // empty texts in the document and not as a crash.
      const TProdutoDireto produto = produtoDoItem.value(gnTexto(itensQ, "CODPROD"));
      xmlNodePtr det = xmlNewChild(inf, nullptr, BAD_CAST "det", nullptr);
      // Numbering starts at 1, and the final n is checked against itens after validation.
      xmlNewProp(det, BAD_CAST "nItem", BAD_CAST QByteArray::number(++n).constData());
      xmlNodePtr prod = xmlNewChild(det, nullptr, BAD_CAST "prod", nullptr);
      gnTag(prod, "cProd", gnTexto(itensQ, "CODPROD"));
      gnTag(prod, "cEAN", produto.cEAN);
      gnTag(prod, "xProd", produto.xProd);
      gnTag(prod, "NCM", produto.ncm);
      gnTag(prod, "CFOP", gnTexto(itensQ, "CFOP"));
      gnTag(prod, "uCom", gnTexto(itensQ, "UNIDADESAIDA"));
      gnTag(prod, "qCom", gnValor(itensQ, "QTDE", 4));
      gnTag(prod, "vUnCom", gnValor(itensQ, "PRECOUNIT", 10));
      // Calculated from quantity and price, not read from a total column: 1 * 9.9 gives 9.90.
      gnTag(prod, "vProd", QString::number(itensQ.FieldByName("QTDE").AsFloat() * itensQ.FieldByName("PRECOUNIT").AsFloat(), 'f', 2));
      gnTag(prod, "cEANTrib", produto.cEAN);
      gnTag(prod, "uTrib", gnTexto(itensQ, "UNIDADESAIDA"));
      gnTag(prod, "qTrib", gnValor(itensQ, "QTDE", 4));
      gnTag(prod, "vUnTrib", gnValor(itensQ, "PRECOUNIT", 10));
      gnTag(prod, "indTot", "1");
      xmlNodePtr imposto = xmlNewChild(det, nullptr, BAD_CAST "imposto", nullptr);
      // The inner call creates ICMS and returns it as the parent for ICMS10, so icms is the
      // innermost element. The same nesting is used for the other two-level groups.
      xmlNodePtr icms = xmlNewChild(xmlNewChild(imposto, nullptr, BAD_CAST "ICMS", nullptr), nullptr, BAD_CAST "ICMS10", nullptr);
      // Origin 0 and CST 10 are the two parts of CODTRIBUT '010' in the item rows. This group is
      // fixed, so items with another CST would need a different element.
      gnTag(icms, "orig", "0");
      gnTag(icms, "CST", "10");
      gnTag(icms, "modBC", "3");
      gnTag(icms, "vBC", gnValor(itensQ, "VLRBASEICMS"));
      gnTag(icms, "pICMS", gnValor(itensQ, "ALIQICM"));
      gnTag(icms, "vICMS", gnValor(itensQ, "VLRICMS"));
      gnTag(icms, "vBCFCP", gnValor(itensQ, "VLRBASEICMS"));
      gnTag(icms, "pFCP", gnValor(itensQ, "ALIQFCP"));
      gnTag(icms, "vFCP", gnValor(itensQ, "VALORFCP"));
      gnTag(icms, "modBCST", "4");
      // A literal that corresponds to the 40 stored in PERCIVASUBSTRIBSAIDA.
      gnTag(icms, "pMVAST", "40.00");
      gnTag(icms, "vBCST", gnValor(itensQ, "VLRBASEICMSST"));
      // With PARACAD's SUBSTRIBSAIDA off the program writes the own rate here.
      gnTag(icms, "pICMSST", gnValor(itensQ, "ALIQICM"));
      gnTag(icms, "vICMSST", gnValor(itensQ, "VLRICMSST"));
      gnTag(icms, "vBCFCPST", gnValor(itensQ, "VLRBASEICMSST"));
      gnTag(icms, "pFCPST", gnValor(itensQ, "ALIQFCPST"));
      gnTag(icms, "vFCPST", gnValor(itensQ, "VALORFCPST"));
      xmlNodePtr ipi = xmlNewChild(imposto, nullptr, BAD_CAST "IPI", nullptr);
      gnTag(ipi, "cEnq", "999");
      xmlNodePtr trib = xmlNewChild(ipi, nullptr, BAD_CAST "IPITrib", nullptr);
      gnTag(trib, "CST", gnTexto(itensQ, "CSTIPI"));
      gnTag(trib, "vBC", gnValor(itensQ, "VLRBASEIPI"));
      // Zero decimals, because the text must equal the program's: 5 and 5.00 would count as a
      // difference.
      gnTag(trib, "pIPI", gnValor(itensQ, "ALIQIPI", 0));
      gnTag(trib, "vIPI", gnValor(itensQ, "VALORIPI"));
      // Both taxes have the same shape, so names are composed from T: for PIS the group is
      // PISAliq, the columns are CSTPIS, BASEPIS, ALIQPIS and VLRPIS, and the elements are pPIS
      // and vPIS. Each pass also adds its amount to its own total.
      for (const char* t : {"PIS", "COFINS"}) {
        const QString T = QString::fromLatin1(t);
        xmlNodePtr g = xmlNewChild(xmlNewChild(imposto, nullptr, BAD_CAST t, nullptr), nullptr,
                                   BAD_CAST(T + "Aliq").toLatin1().constData(), nullptr);
        gnTag(g, "CST", gnTexto(itensQ, ("CST" + T).toLatin1().constData()));
        gnTag(g, "vBC", gnValor(itensQ, ("BASE" + T).toLatin1().constData()));
        gnTag(g, ("p" + T).toLatin1().constData(), gnValor(itensQ, ("ALIQ" + T).toLatin1().constData()));
        gnTag(g, ("v" + T).toLatin1().constData(), gnValor(itensQ, ("VLR" + T).toLatin1().constData()));
        (T == QLatin1String("PIS") ? totalPis : totalCofins) += itensQ.FieldByName("VLR" + T).AsFloat();
      }
    }
    xmlNodePtr tot = xmlNewChild(xmlNewChild(inf, nullptr, BAD_CAST "total", nullptr), nullptr, BAD_CAST "ICMSTot", nullptr);
    // Pairs of element and header column. A null column means the value is not read: vPIS and
    // vCOFINS take the sums from the items and the others become 0.00. vProd can use BASEICM
    // because in these rows the ICMS base equals the product value.
    const char* totais[][2] = {{"vBC", "BASEICM"}, {"vICMS", "TOTALICM"}, {"vICMSDeson", nullptr}, {"vFCP", "TOTALFCP"},
                               {"vBCST", "BASESUBSTRIB"}, {"vST", "TOTALICMSST"}, {"vFCPST", "TOTALFCPST"},
                               {"vFCPSTRet", nullptr}, {"vProd", "BASEICM"}, {"vFrete", "FRETE"}, {"vSeg", "SEGURO"},
                               {"vDesc", nullptr}, {"vII", nullptr}, {"vIPI", "TOTALIPI"}, {"vIPIDevol", nullptr},
                               {"vPIS", nullptr}, {"vCOFINS", nullptr}, {"vOutro", "OUTRASDESPESAS"}, {"vNF", "TOTALNF"}};
    for (const auto& t : totais) {
      const QString nome = QString::fromLatin1(t[0]);
      const double somado = nome == QLatin1String("vPIS") ? totalPis : nome == QLatin1String("vCOFINS") ? totalCofins : 0;
      gnTag(tot, t[0], t[1] ? gnValor(cab, t[1]) : QString::number(somado, 'f', 2));
    }
    gnTag(xmlNewChild(inf, nullptr, BAD_CAST "transp", nullptr), "modFrete", "9");
    // This det is the payment's detPag; the det of the items ended with the loop.
    xmlNodePtr det = xmlNewChild(xmlNewChild(inf, nullptr, BAD_CAST "pag", nullptr), nullptr, BAD_CAST "detPag", nullptr);
    gnTag(det, "indPag", "0");
    gnTag(det, "tPag", "99");
    gnTag(det, "xPag", "Receber");
    gnTag(det, "vPag", gnValor(cab, "TOTALNF"));
    // The call returns a negative number on failure, and the result is kept in gravou so that the
    // tree is freed on both paths. Format 0 adds no indentation.
    const bool gravou = xmlSaveFormatFileEnc(QFile::encodeName(arquivo).constData(), doc, "UTF-8", 0) >= 0;
    xmlFreeDoc(doc);
    if (!gravou) return QStringLiteral("gravação");
    // Validation works on the file read back from disk, not on the tree just built, so the cost of
    // parsing is part of the document's time.
    xmlDocPtr lido = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, FOpcoesLeituraSegura());
    // A validation context belongs to one document, while the schema it refers to is shared by all
    // of them.
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema);
    TErrosEsquema erros;
    // erros is handed over as the callback's context, so it must stay alive until the validation
    // has finished.
    xmlSchemaSetValidStructuredErrors(vc, reinterpret_cast<xmlStructuredErrorFunc>(&TErrosEsquema::recebe), &erros);
    xmlSchemaValidateDoc(vc, lido);
    xmlSchemaFreeValidCtxt(vc);
    xmlFreeDoc(lido);
    // Tested after the releases, so this return leaks nothing. A wrong item count takes precedence
    // over a schema message.
    if (n != itens) return QStringLiteral("%1 itens em vez de %2").arg(n).arg(itens);
    // The same tolerance as on the program's side: a message that mentions Signature is expected
    // from an unsigned document, and an empty one means no error.
    return erros.primeiro.contains(QLatin1String("Signature")) ? QString() : erros.primeiro;
  };
  // The first document, untimed, is also the one compared with the program's.
  bool comparado = false;
  const auto documentoComparado = [&]() -> QString {
    QString erro = documento();
    // Compares once, after the first document made without error. Both measuring functions make
    // that document before their timed loop, so reading and comparing the two files is not
    // counted. A difference is returned like any other error and stops the benchmark.
    if (erro.isEmpty() && !comparado) {
      comparado = true;
      erro = gnCompararDocumentos(TClassGerarXmlNfe::FNomeArquivoXml(g_pastaXml->path(), numero), arquivo);
    }
    return erro;
  };
  usar(documentoComparado);
  // Freed only now because the maker that usar was calling validates against it.
  xmlSchemaFree(esquema);
  cn->confirmar();
}

// The process's CPU time so far, in milliseconds.
double gnCpuMs()
{
  // This clock adds up the CPU time of all threads in the process and does not advance while it
  // waits. Seconds and nanoseconds are joined: 2 s and 500000000 ns give 2500 ms.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void gnSozinho(benchmark::State& e, bool programa, const QString& numero, int itens)
{
  // Binds the benchmark state, so that either side can be measured without knowing about it.
  const TUsoDocumento medir = [&](const std::function<QString()>& documento) { gnMedir(e, documento); };
  if (programa) gnPrograma(numero, medir);
  else gnDireto(numero, itens, medir);
  e.counters["itens"] = itens;
}

// The two sides one document each in turn, each timed on the process's CPU
// clock: a machine that slows down for a while weighs on both alike, and the
// ratio is taken from the same moments. Reported: each side's time per
// document and their ratio.
void gnAlternado(benchmark::State& e, const QString& numero, int itens)
{
  // The calls are nested because each side's maker is valid only inside its callback: the bare
  // side runs within the program's, and both connections stay open for the whole loop.
  gnPrograma(numero, [&](const std::function<QString()>& programa) {
    // Must come before the bare side's first document, which looks for the file saved here.
    QString erro = programa();
    gnDireto(numero, itens, [&](const std::function<QString()>& direto) {
      if (erro.isEmpty()) erro = direto(); // untimed too, and compared with the program's
      double tempoPrograma = 0, tempoDireto = 0;
      int n = 0;
      for (auto _ : e) {
        // Catches an error from the untimed documents or from the previous iteration before more
        // time is added.
        if (!erro.isEmpty()) {
          e.SkipWithError(erro.toUtf8().constData());
          break;
        }
        const double t0 = gnCpuMs();
        erro = programa();
        const double t1 = gnCpuMs();
        if (erro.isEmpty()) erro = direto();
        // t1 ends the program's interval and begins the bare side's, so no time between the two is
        // lost.
        tempoPrograma += t1 - t0;
        tempoDireto += gnCpuMs() - t1;
        ++n;
      }
      // n stays 0 when the first iteration is skipped, and the test avoids dividing by zero. The
      // ratio is of the summed times: 30 ms against 20 ms gives 1.5, the program taking one and a
      // half times as long.
      if (n > 0 && tempoDireto > 0) {
        e.counters["programa_ms"] = tempoPrograma / n;
        e.counters["direto_ms"] = tempoDireto / n;
        e.counters["razao"] = tempoPrograma / tempoDireto;
      }
    });
  });
  e.counters["itens"] = itens;
}

// The number and item count in these six functions must match what geraNotasNfe inserts: 00000026
// has 990 items and 00000027 has 10. The bare side fails when the count is different.
void BM_GeracaoNfe990_Programa(benchmark::State& e) { gnSozinho(e, true, "00000026", 990); }
void BM_GeracaoNfe990_Direto(benchmark::State& e) { gnSozinho(e, false, "00000026", 990); }
void BM_GeracaoNfe10_Programa(benchmark::State& e) { gnSozinho(e, true, "00000027", 10); }
void BM_GeracaoNfe10_Direto(benchmark::State& e) { gnSozinho(e, false, "00000027", 10); }
void BM_GeracaoNfe990_Alternado(benchmark::State& e) { gnAlternado(e, "00000026", 990); }
void BM_GeracaoNfe10_Alternado(benchmark::State& e) { gnAlternado(e, "00000027", 10); }

} // namespace

// Repetitions of every case (the command line's --benchmark_repetitions wins).
const int kRepeticoes = (apoio_bench::repeticoesPadrao() = 5);

// Google Benchmark runs cases in the order of registration, so each _Programa must stay above its
// _Direto, which needs the program's file. Iterations fixes the count instead of letting the
// library choose it, and MeasureProcessCPUTime counts the CPU time of the whole process.
BENCHMARK(BM_GeracaoNfe990_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5))->MeasureProcessCPUTime();
BENCHMARK(BM_GeracaoNfe990_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5))->MeasureProcessCPUTime();
BENCHMARK(BM_GeracaoNfe10_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(200))->MeasureProcessCPUTime();
BENCHMARK(BM_GeracaoNfe10_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(200))->MeasureProcessCPUTime();
// One iteration here makes two documents, so the time in the result line is the sum of both sides;
// the separate figures are in the counters.
BENCHMARK(BM_GeracaoNfe990_Alternado)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(10))->MeasureProcessCPUTime();
BENCHMARK(BM_GeracaoNfe10_Alternado)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(400))->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
  const int r = rodaBench(argc, argv, "GERACAONFE.FDB", geraNotasNfe);
  // Done after the benchmarks have finished, since they read and write in the folder. The result
  // is stored first so that this removal can happen before returning, and deleting a null pointer
  // is harmless if the folder was never created.
  delete g_pastaXml;
  return r;
}
