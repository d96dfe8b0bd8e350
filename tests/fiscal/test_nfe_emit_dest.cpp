// The issuer and recipient groups: the sample's emit and dest rebuilt from
// the branch and customer rows and valid against the NF-e 4.00 schema, the
// issuer's rules, and a table of recipients (document by length, abroad,
// alternative address, IE indicator, free-trade area, walk-in, the branch
// itself, telephone rules).
#include "UNFeTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include <QFile>
#include <QTemporaryDir>
#include <libxml/parser.h>

namespace {

using G = TClassGerarXmlNfe;
using V = QList<QPair<QString, QVariant>>;

// The leaves under a group as "path=text", in document order.
void edFolhas(xmlNodePtr no, const QString& prefixo, QStringList& r)
{
  // Depth-first walk over the children of the given node, whose own name stays out of the path. A
  // nested element adds its name and a slash to the prefix, so the postal code inside enderEmit
  // comes out as "enderEmit/CEP=93800000".
  for (xmlNodePtr c = no->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    const QString nome = prefixo + QString::fromUtf8(reinterpret_cast<const char*>(c->name));
    QString texto;
    if (teste::nfeFolha(c, &texto)) {
      r << nome + u'=' + texto;
    } else {
      edFolhas(c, nome + u'/', r);
    }
  }
}

// Absent and empty must stay distinct: a leaf "IE=" gives an empty string, while no IE leaf gives
// the marker. Several cases below turn on that difference.
QString edValor(const QStringList& folhas, const QString& caminho)
{
  // The '=' belongs to the match, so a path only hits its whole name and not a longer one that
  // starts alike. With repeated leaves the first one wins.
  for (const QString& f : folhas)
    if (f.startsWith(caminho + u'=')) return f.mid(caminho.size() + 1);
  return QStringLiteral("(ausente)");
}

// An empty document where a group builder writes, with the leaves of a group.
struct TDocEmitDest : teste::TDocNFeVazio {
  QStringList folhas(const char* grupo) const
  {
    QStringList r;
    // A group that was not written gives an empty list rather than a failure, which is what the
    // cases without autXML compare against.
    if (xmlNodePtr g = teste::nfeFilho(inf, grupo)) edFolhas(g, {}, r);
    return r;
  }
};

// Each test changes database rows through the helpers, then runs either a single group builder on
// an empty document or the full assembly through montar. The fields nome, documento and contexto
// hold what the last call to dest left behind.
class EmitDestNFe : public TesteNFe {
protected:
  teste::TNotaNFeTeste n;
  QTemporaryDir pasta;
  TContextoNFe contexto;
  QString nome, documento;

  void SetUp() override
  {
    // The base goes first because the rows below need its connection, and n must be filled before
    // cliente and the COMPCLIE insert, which both use its customer code.
    TesteNFe::SetUp();
    n = teste::criarNotaNFeAmostra(conexao());
    cidade("90002", "SAO PAULO", "SP", "3550308");
    cidade("90003", "RIO DE JANEIRO", "RJ", "3304557");
    cidade("90004", "MANAUS", "AM", "1302603");
    // The sample's issuer and recipient.
    filial({{"RAZAOSOCIAL", "UMA RAZAO SOCIAL DE TESTE QUALQUER"}, {"ENDERECO", " Rua dos Testes "}, {"NUMERO", "1020"},
            {"COMPLEMENTO", "0"}, {"BAIRRO", "Centro"}, {"CEP", "93800-000"}, {"TELEFONE", "0 51 9090-9090"},
            {"INSCEST", "0018000762"}, {"REGIMETRIBUTARIO", "S"}});
    cliente({{"BAIRRO", "Centro"}, {"CODCIDADE", "90002"}, {"CEP", "04207040"}, {"FONE", "5190909090"}});
    // The helper compclie only updates, so this row has to exist before a case can change it. Its
    // street and number are not touched again, which is why later cases still find "Av. Teste" and
    // "2040".
    inserir("COMPCLIE", {{"CODCLIENTE", n.codCliente}, {"ENDERECONFE", "Av. Teste"}, {"NUMERONFE", "2040"}});
  }
  void TearDown() override
  {
    // Registration goes through static calls, so what montar registers does not end with the
    // fixture object. Empty entries are put back here to keep it from reaching the next test.
    G::PRegistrarGrupo(TGrupoNFe::Emit, {});
    G::PRegistrarGrupo(TGrupoNFe::Dest, {});
    G::PRegistrarGrupo(TGrupoNFe::Entrega, {});
    G::PRegistrarGrupo(TGrupoNFe::AutXML, {});
    TesteNFe::TearDown();
  }
  void cidade(const char* cod, const char* nomeCidade, const char* uf, const char* ibge)
  {
    inserir("CIDADES", {{"CODCIDADE", cod}, {"CIDADE", nomeCidade}, {"ESTADO", uf}, {"CODMUNICIPIO", ibge}});
  }
  void filial(const V& c)
  {
    // A case may change nothing in the branch, as the one for regime 2 does, and an update without
    // columns has nothing to set. The helpers cliente and compclie have no such guard, so their
    // callers handle the empty list.
    if (!c.isEmpty()) teste::atualizarLinha(conexao(), "FILIAIS", c, {{"CODEMPRESA", "01"}});
  }
  void cliente(const V& c) { teste::atualizarLinha(conexao(), "CLIENTE", c, {{"CODCLIENTE", n.codCliente}}); }
  void compclie(const V& c) { teste::atualizarLinha(conexao(), "COMPCLIE", c, {{"CODCLIENTE", n.codCliente}}); }

  QStringList emitente(TSessaoNFe s = {})
  {
    // Only a session without a connection is replaced by the standard one. A test can therefore
    // pass its own altered session, as long as the connection stays in it.
    if (!s.conexao) s = sessao();
    TDocEmitDest d;
    G::PGerarEmit(s, d.doc, d.inf, n.codMunicipio);
    return d.folhas("emit");
  }
  G::TEntradaDest entrada() const
  {
    G::TEntradaDest e;
    // Only the keys of the invoice and its customer are filled here; flags such as exportacao or
    // filialDestinataria are set by the case on its own copy.
    e.codEmpresa = QStringLiteral("01");
    e.codCliente = n.codCliente;
    e.numNf = n.numNf;
    e.serie = n.serie;
    return e;
  }
  QStringList dest(const G::TEntradaDest& e)
  {
    TDocEmitDest d;
    // Besides writing the group, the call updates contexto, nome and documento. They are fixture
    // fields so that the test can check them after the leaves are returned.
    G::PGerarDest(conexao(), contexto, d.doc, d.inf, e, nome, documento);
    return d.folhas("dest");
  }
  // The name depends on the invoice number alone, so a second montar in the same test writes to
  // the same path and the file must be read again afterwards.
  QString arquivo() const { return pasta.path() + QStringLiteral("/XML_NFE") + n.numNf + QStringLiteral(".XML"); }
  // The whole document through the assembly; the error text, else empty.
  QString montar()
  {
    // The group builders must be registered before the assembly runs, since TearDown of an earlier
    // test has emptied them.
    G::PRegistrarParticipantes();
    TConsulta cab(conexao());
    QString chave, erro;
    G::PMontarXMLNFe(sessao(), cab, QStringLiteral("01"), n.numNf, n.serie, QStringLiteral("1"), pasta.path(), chave,
                     false, erro);
    return erro;
  }
};

// Copies our group over the sample's and validates the sample.
QString edValidaNaAmostra(xmlDocPtr nosso, const char* grupo)
{
  xmlDocPtr amostra = xmlReadFile(QFile::encodeName(teste::arquivoNfeAmostra()).constData(), nullptr, XML_PARSE_NOBLANKS);
  xmlNodePtr inf = teste::nfeFilho(xmlDocGetRootElement(amostra), "infNFe");
  xmlNodePtr velho = teste::nfeFilho(inf, grupo);
  // The copy is deep and made for the target document, so the source tree keeps its own group and
  // each document can be freed independently.
  xmlNodePtr novo = xmlDocCopyNode(teste::nfeFilho(teste::nfeFilho(xmlDocGetRootElement(nosso), "infNFe"), grupo), amostra, 1);
  // xmlReplaceNode unlinks the old group and hands it back. No document owns it from then on, so
  // xmlFreeDoc would not release it and it is freed here.
  xmlFreeNode(xmlReplaceNode(velho, novo));
  QString erros;
  const bool ok = teste::nfeValidaNoEsquema(amostra, &erros);
  xmlFreeDoc(amostra);
  // An empty string means valid to the callers, so a refusal that brings no message still has to
  // return some text.
  return ok ? QString() : (erros.isEmpty() ? QStringLiteral("inválido") : erros);
}

QStringList edAmostra(const char* grupo)
{
  xmlDocPtr amostra = xmlReadFile(QFile::encodeName(teste::arquivoNfeAmostra()).constData(), nullptr, XML_PARSE_NOBLANKS);
  QStringList r;
  edFolhas(teste::nfeFilho(teste::nfeFilho(xmlDocGetRootElement(amostra), "infNFe"), grupo), {}, r);
  xmlFreeDoc(amostra);
  return r;
}

} // namespace

TEST_F(EmitDestNFe, AmostraDeEmitEDestValidaNoEsquema)
{
  ASSERT_EQ(montar(), QString());
  xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo()).constData(), nullptr, XML_PARSE_NOBLANKS);
  ASSERT_NE(doc, nullptr);
  for (const char* grupo : {"emit", "dest"}) {
    QStringList nosso;
    edFolhas(teste::nfeFilho(teste::nfeFilho(xmlDocGetRootElement(doc), "infNFe"), grupo), {}, nosso);
    QStringList esperado = edAmostra(grupo);
    // Two empty lists would compare equal below, so the sample must first prove that it really
    // yielded a filled group.
    ASSERT_GT(esperado.size(), 10) << grupo;
    // The sample's recipient is a homologation name the program does not write.
    for (QString& e : esperado)
      if (e.startsWith(QLatin1String("xNome=NF-E EMITIDA"))) e = QStringLiteral("xNome=") + n.nomeDestinatario.trimmed();
    // Comparing whole lists checks the order of the elements and the absence of extra ones, not
    // just the values.
    EXPECT_EQ(nosso, esperado) << grupo;
    EXPECT_EQ(edValidaNaAmostra(doc, grupo), QString()) << grupo;
  }
  xmlFreeDoc(doc);

  // An import CFOP abroad, unless the operation is a sale return.
  teste::atualizarLinha(conexao(), "NFSAIDC", {{"NOP", "3102"}}, {{"NUMNF", n.numNf}});
  ASSERT_EQ(montar(), QString());
  QFile f(arquivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  // The same QFile is opened again after the next assembly, and open fails on a file that is still
  // open.
  f.close();
  // Both spellings of an empty element mean the same in XML, so the check does not depend on how
  // the writer serialises it.
  EXPECT_TRUE(bytes.contains("<dest><idEstrangeiro/>") || bytes.contains("<dest><idEstrangeiro></idEstrangeiro>"))
    << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("<UF>EX</UF>"));
  // The CFOP stays 3102; only the operation changes. The recipient goes back to being identified
  // by CNPJ and to the customer's own state.
  teste::atualizarLinha(conexao(), "CDOPERC", {{"DEVVENDA", "S"}}, {{"CODOPER", n.codOper}});
  ASSERT_EQ(montar(), QString());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("<dest><CNPJ>58716523000119</CNPJ>")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("<UF>SP</UF>"));
}

TEST_F(EmitDestNFe, EmitenteCepTelefoneCnaeERegime)
{
  // These values come from the rows of SetUp. The street loses its outer spaces, "93800-000" keeps
  // its digits, and "0 51 9090-9090" becomes 05190909090 and then, without the leading zero,
  // 5190909090.
  QStringList e = emitente();
  EXPECT_EQ(edValor(e, "enderEmit/xLgr"), QStringLiteral("Rua dos Testes"));
  EXPECT_EQ(edValor(e, "enderEmit/CEP"), QStringLiteral("93800000"));
  EXPECT_EQ(edValor(e, "enderEmit/fone"), QStringLiteral("5190909090"));
  EXPECT_EQ(edValor(e, "IM"), QStringLiteral("(ausente)"));
  EXPECT_EQ(edValor(e, "CRT"), QStringLiteral("1"));

  struct Caso {
    const char* nome;
    V filial;
    QString paranfe; // CODREGTRIBUT
    QList<QPair<QString, QString>> esperado;
  };
  // Traced values: CEP "9380" is filled on the left to 00009380. The long telephone has the digits
  // 5505190909090, with no zero in front to drop, and its last 11 are 05190909090. Regime S
  // follows the parameter, giving CRT 1 or 2, and regime P with parameter 3 gives 3.
  const QList<Caso> casos = {
    {"CNAE sem IM não sai", {{"CODCNAE", "4711301"}}, "1", {{"IM", "(ausente)"}, {"CNAE", "(ausente)"}}},
    {"CNAE com IM", {{"CODCNAE", "4711301"}, {"INSCMUNICIPAL", " 12.345 "}}, "1", {{"IM", "12.345"}, {"CNAE", "4711301"}}},
    {"CEP curto completado", {{"CEP", "9380"}}, "1", {{"enderEmit/CEP", "00009380"}}},
    // Leading zeros go first, then the last 11 digits stay (a zero may come back).
    {"telefone longo", {{"TELEFONE", "55 051 9090-9090"}}, "1", {{"enderEmit/fone", "05190909090"}}},
    {"IE vazia escrita vazia", {{"INSCEST", ""}}, "1", {{"IE", ""}}},
    {"regime 2 do parâmetro", {}, "2", {{"CRT", "2"}}},
    {"regime normal", {{"REGIMETRIBUTARIO", "P"}}, "3", {{"CRT", "3"}}},
  };
  // Holds every branch column that some case alters, so writing it first undoes the previous case.
  // A new case that touches another column needs that column here too.
  const V base = {{"CODCNAE", ""}, {"INSCMUNICIPAL", ""}, {"CEP", "93800-000"}, {"TELEFONE", "0 51 9090-9090"},
                  {"INSCEST", "0018000762"}, {"REGIMETRIBUTARIO", "S"}};
  for (const Caso& c : casos) {
    filial(base);
    filial(c.filial);
    teste::atualizarLinha(conexao(), "PARANFE", {{"CODREGTRIBUT", c.paranfe}}, {{"CODEMPRESA", "01"}});
    e = emitente();
    for (const auto& [caminho, valor] : c.esperado)
      EXPECT_EQ(edValor(e, caminho), valor) << c.nome << " " << caminho.toStdString();
  }

  // No branch logged.
  TSessaoNFe s = sessao();
  // Only the company is cleared. The connection remains, otherwise emitente would swap this
  // session for a complete one and the refusal would not be reached.
  s.codEmpresaLogada.clear();
  try {
    emitente(s);
    // Reached only when nothing was thrown; without it a missing refusal would pass unnoticed.
    ADD_FAILURE() << "sem filial";
  } catch (const EErro& ex) {
    EXPECT_EQ(ex.mensagem(), QStringLiteral("Filial Logada não definida."));
  }
}

TEST_F(EmitDestNFe, TabelaDeDestinatarios)
{
  // Gives country code 1600 its name for the export case. The base customer has no country, and
  // there cPais and xPais are expected to be left out.
  inserir("PAISES", {{"CODPAIS", "1600"}, {"NOMEPAIS", "CHINA"}});
  struct Caso {
    const char* nome;
    V cliente, compclie, avulso; // avulso: a walk-in COMPLNF row of the invoice
    std::function<void(G::TEntradaDest&, TContextoNFe&)> ajustar;
    QList<QPair<QString, QString>> esperado;
    // The indicator kept in the context is not always the one in the XML: 1 and 2 are kept as
    // written, but where indIEDest is 9 the context is expected to be empty. For a recipient
    // abroad documento is empty as well.
    QString uf, indicador, documento; // what the context and the outputs keep
  };
  // Contains each customer column the cases change, so no case inherits a value from the one
  // before.
  const V clienteBase = {{"CGCCPF", "58716523000119"}, {"INSCEST", "112006603110"}, {"ESTADO", "SP"}, {"CODPAIS", ""},
                         {"DOCUMENTOESTRANGEIRO", ""}, {"INSCRICAOSUFRAMA", ""}, {"FONE", "5190909090"},
                         {"CEP", "04207040"}, {"CODCIDADE", "90002"}, {"INSCMUNICIPAL", ""}, {"EMAIL", ""}};
  const V compclieBase = {{"BAIRRONFE", ""}, {"ESTADONFE", ""}, {"CODCIDADENFE", ""}, {"CEPNFE", ""}};
  // Every case needs a callable here, because calling an empty std::function throws.
  auto nada = [](G::TEntradaDest&, TContextoNFe&) {};
  // The document is chosen by length, and 12345678 is filled to the CPF 00012345678. CEPNFE
  // decides whether the customer's NF-e district, city and state count: without it they stay
  // Centro, 3550308 and SP, although street and number still come from COMPCLIE. The telephone
  // differs from the issuer's: 5505190909090 gives 5190909090, with no zero left in front.
  const QList<Caso> casos = {
    {"CNPJ de 14", {}, {}, {}, nada, {{"CNPJ", "58716523000119"}, {"CPF", "(ausente)"}, {"indIEDest", "1"}, {"IE", "112006603110"}},
     "SP", "1", "58716523000119"},
    {"CPF de 11", {{"CGCCPF", "12345678901"}}, {}, {}, nada, {{"CPF", "12345678901"}, {"CNPJ", "(ausente)"}}, "SP", "1", "12345678901"},
    {"CPF de 8 com zeros", {{"CGCCPF", "12345678"}}, {}, {}, nada, {{"CPF", "00012345678"}}, "SP", "1", "00012345678"},
    {"exportação com país", {{"DOCUMENTOESTRANGEIRO", " P123 "}, {"CODPAIS", "1600"}}, {}, {},
     [](G::TEntradaDest& e, TContextoNFe&) { e.exportacao = true; },
     {{"idEstrangeiro", "P123"}, {"CNPJ", "(ausente)"}, {"enderDest/cMun", "9999999"}, {"enderDest/xMun", "EXTERIOR"},
      {"enderDest/UF", "EX"}, {"enderDest/CEP", "04207040"}, {"enderDest/cPais", "1600"}, {"enderDest/xPais", "CHINA"},
      {"indIEDest", "9"}, {"IE", "(ausente)"}},
     "EX", "", ""},
    {"importação sem país", {}, {}, {}, [](G::TEntradaDest& e, TContextoNFe&) { e.importacao = true; },
     {{"idEstrangeiro", ""}, {"enderDest/cPais", "(ausente)"}, {"enderDest/xPais", "(ausente)"}, {"indIEDest", "9"}}, "EX", "", ""},
    {"ISENTO", {{"INSCEST", "ISENTO"}}, {}, {}, nada, {{"indIEDest", "2"}, {"IE", "(ausente)"}}, "SP", "2", "58716523000119"},
    {"NAO INSCRITO", {{"INSCEST", "NAO INSCRITO"}}, {}, {}, nada, {{"indIEDest", "2"}}, "SP", "2", "58716523000119"},
    {"IE pontuada", {{"INSCEST", " 112.006.603/110-1 "}}, {}, {}, nada, {{"indIEDest", "1"}, {"IE", "1120066031101"}}, "SP", "1",
     "58716523000119"},
    {"não contribuinte com IE", {}, {}, {}, [](G::TEntradaDest& e, TContextoNFe&) { e.naoContribuinte = true; },
     {{"indIEDest", "9"}, {"IE", "112006603110"}}, "SP", "", "58716523000119"},
    {"sem IE", {{"INSCEST", ""}}, {}, {}, nada, {{"indIEDest", "9"}, {"IE", "(ausente)"}}, "SP", "", "58716523000119"},
    {"endereço da NF-e sem CEP", {}, {{"BAIRRONFE", "Vila Nova"}, {"ESTADONFE", "RJ"}, {"CODCIDADENFE", "90003"}}, {}, nada,
     {{"enderDest/xLgr", "Av. Teste"}, {"enderDest/nro", "2040"}, {"enderDest/xBairro", "Centro"},
      {"enderDest/cMun", "3550308"}, {"enderDest/UF", "SP"}, {"enderDest/CEP", "04207040"}},
     "SP", "1", "58716523000119"},
    {"endereço da NF-e completo", {}, {{"BAIRRONFE", "Vila Nova"}, {"ESTADONFE", "RJ"}, {"CODCIDADENFE", "90003"}, {"CEPNFE", "20000000"}},
     {}, nada,
     {{"enderDest/xBairro", "Vila Nova"}, {"enderDest/cMun", "3304557"}, {"enderDest/xMun", "RIO DE JANEIRO"},
      {"enderDest/UF", "RJ"}, {"enderDest/CEP", "20000000"}},
     "RJ", "1", "58716523000119"},
    {"telefone de 13 dígitos", {{"FONE", "5505190909090"}}, {}, {}, nada, {{"enderDest/fone", "5190909090"}}, "SP", "1",
     "58716523000119"},
    {"SUFRAMA fora da área livre", {{"INSCRICAOSUFRAMA", "200012345"}}, {}, {}, nada, {{"ISUF", "(ausente)"}}, "SP", "1",
     "58716523000119"},
    {"avulso no AM com SUFRAMA", {{"INSCRICAOSUFRAMA", "200012345"}}, {}, 
     {{"NOME", "CONSUMIDOR AVULSO"}, {"CGCCPF", "98765432100"}, {"ENDERECO", "Rua Um"}, {"NUMERONFE", "7"},
      {"BAIRRO", "Adrianopolis"}, {"ESTADO", "AM"}, {"CEP", "69057000"}, {"CODCIDADE", "90004"}, {"INSCEST", ""},
      {"FONE", "92 3333-4444"}, {"EMAIL", " a@b.com "}, {"INSCMUNICIPAL", "1.234"}},
     nada,
     {{"CPF", "98765432100"}, {"xNome", "CONSUMIDOR AVULSO"}, {"enderDest/xLgr", "Rua Um"}, {"enderDest/cMun", "1302603"},
      {"enderDest/xMun", "MANAUS"}, {"enderDest/UF", "AM"}, {"enderDest/CEP", "69057000"}, {"enderDest/fone", "9233334444"},
      {"indIEDest", "9"}, {"ISUF", "200012345"}, {"IM", "1234"}, {"email", "a@b.com"}},
     "AM", "", "98765432100"},
    {"avulso em SP com SUFRAMA", {{"INSCRICAOSUFRAMA", "200012345"}}, {},
     {{"NOME", "CONSUMIDOR AVULSO"}, {"CGCCPF", "98765432100"}, {"ESTADO", "SP"}, {"CODCIDADE", "90002"}}, nada,
     {{"ISUF", "(ausente)"}, {"enderDest/UF", "SP"}}, "SP", "", "98765432100"},
    // A walk-in recipient keeps its own bairro, city, state and CEP over the customer's NF-e address.
    {"avulso com endereço da NF-e do cliente", {},
     {{"BAIRRONFE", "Vila Nova"}, {"ESTADONFE", "RJ"}, {"CODCIDADENFE", "90003"}, {"CEPNFE", "20000000"}},
     {{"NOME", "CONSUMIDOR AVULSO"}, {"CGCCPF", "98765432100"}, {"ENDERECO", "Rua Um"}, {"BAIRRO", "Adrianopolis"},
      {"ESTADO", "AM"}, {"CEP", "69057000"}, {"CODCIDADE", "90004"}},
     nada,
     {{"enderDest/xLgr", "Rua Um"}, {"enderDest/xBairro", "Adrianopolis"}, {"enderDest/cMun", "1302603"},
      {"enderDest/xMun", "MANAUS"}, {"enderDest/UF", "AM"}, {"enderDest/CEP", "69057000"}},
     "AM", "", "98765432100"},
    {"avulso sem CEP com endereço da NF-e do cliente", {},
     {{"BAIRRONFE", "Vila Nova"}, {"ESTADONFE", "RJ"}, {"CODCIDADENFE", "90003"}, {"CEPNFE", "20000000"}},
     {{"NOME", "CONSUMIDOR AVULSO"}, {"CGCCPF", "98765432100"}, {"BAIRRO", "Adrianopolis"}, {"ESTADO", "AM"},
      {"CEP", ""}, {"CODCIDADE", "90004"}},
     nada, {{"enderDest/xBairro", "Adrianopolis"}, {"enderDest/UF", "AM"}, {"enderDest/CEP", "(ausente)"}}, "AM", "",
     "98765432100"},
    {"a própria filial no ajuste", {}, {}, {}, [](G::TEntradaDest& e, TContextoNFe&) { e.filialDestinataria = true; },
     {{"CNPJ", "06929383000163"}, {"xNome", "UMA RAZAO SOCIAL DE TESTE QUALQUER"}, {"enderDest/xLgr", "Rua dos Testes"},
      {"enderDest/UF", "RS"}, {"enderDest/CEP", "93800000"}, {"indIEDest", "1"}, {"IE", "0018000762"}},
     "RS", "1", "06929383000163"},
    {"ajuste com estorno de crédito fica no cliente", {}, {}, {},
     [](G::TEntradaDest& e, TContextoNFe& c) { e.filialDestinataria = true; c.estornoCredito = true; },
     {{"CNPJ", "58716523000119"}}, "SP", "1", "58716523000119"},
  };
  for (const Caso& c : casos) {
    cliente(clienteBase);
    // An empty list cannot go to cliente, so the base is simply written a second time when the
    // case changes nothing.
    cliente(c.cliente.isEmpty() ? clienteBase : c.cliente);
    compclie(compclieBase);
    if (!c.compclie.isEmpty()) compclie(c.compclie);
    // Removes the walk-in row of the previous case, which would otherwise replace the customer in
    // this one.
    executar(QStringLiteral("DELETE FROM COMPLNF"));
    if (!c.avulso.isEmpty())
      inserir("COMPLNF", V{{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CLIENTEAVULSO", "S"}} + c.avulso);
    contexto = TContextoNFe();
    // Impossible values show that the builder really sets both fields: a case that expects an
    // empty indicator would fail if it were merely left alone.
    contexto.ufDestinatario = QStringLiteral("??");
    contexto.indIEDestinatario = QStringLiteral("??");
    G::TEntradaDest e = entrada();
    // Must follow the reset of contexto, since a case may set a flag there, as the credit reversal
    // one does with estornoCredito.
    c.ajustar(e, contexto);
    const QStringList d = dest(e);
    for (const auto& [caminho, valor] : c.esperado)
      EXPECT_EQ(edValor(d, caminho), valor) << c.nome << " " << caminho.toStdString() << "\n" << d.join(u'\n').toStdString();
    EXPECT_EQ(contexto.ufDestinatario, c.uf) << c.nome;
    EXPECT_EQ(contexto.indIEDestinatario, c.indicador) << c.nome;
    EXPECT_EQ(documento, c.documento) << c.nome;
    // The name handed out must equal the one written in the group, whichever source it came from:
    // customer, walk-in row or branch.
    EXPECT_EQ(nome, edValor(d, "xNome")) << c.nome;
  }

  // A missing customer row: empty elements the schema refuses.
  executar(QStringLiteral("DELETE FROM COMPLNF"));
  G::TEntradaDest e = entrada();
  e.codCliente = QStringLiteral("99999");
  // The document is built here instead of through dest, which returns only the leaves, because the
  // schema check below needs the tree itself.
  TDocEmitDest doc;
  G::PGerarDest(conexao(), contexto, doc.doc, doc.inf, e, nome, documento);
  // Empty, not the absent marker: the CPF element is written without text.
  EXPECT_EQ(edValor(doc.folhas("dest"), "CPF"), QString());
  EXPECT_EQ(documento, QString());
  EXPECT_NE(edValidaNaAmostra(doc.doc, "dest"), QString());
}

namespace {

// Puts our group after the sample's dest and validates the sample.
QString edValidaDepoisDoDest(xmlDocPtr nosso, const char* grupo)
{
  xmlDocPtr amostra = xmlReadFile(QFile::encodeName(teste::arquivoNfeAmostra()).constData(), nullptr, XML_PARSE_NOBLANKS);
  xmlNodePtr inf = teste::nfeFilho(xmlDocGetRootElement(amostra), "infNFe");
  // Position matters because the schema fixes the order of the groups. The linked copy then
  // belongs to the sample and is released with it.
  xmlAddNextSibling(teste::nfeFilho(inf, "dest"),
                    xmlDocCopyNode(teste::nfeFilho(teste::nfeFilho(xmlDocGetRootElement(nosso), "infNFe"), grupo), amostra, 1));
  QString erros;
  const bool ok = teste::nfeValidaNoEsquema(amostra, &erros);
  xmlFreeDoc(amostra);
  return ok ? QString() : (erros.isEmpty() ? QStringLiteral("inválido") : erros);
}

} // namespace

TEST_F(EmitDestNFe, LocalDeEntregaEAutorizados)
{
  // The lambda below only updates, so the order row is created first.
  inserir("PEDIDOC", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}});
  auto pedido = [&](const V& c) {
    teste::atualizarLinha(conexao(), "PEDIDOC", c, {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}});
  };
  struct CasoEntrega {
    const char* nome;
    V pedido;
    QString documento;
    QStringList esperado;
  };
  const V base = {{"ENDERECO_LOCAL_ENTREGA", "Rua da Entrega"}, {"NUMERO_LOCAL_ENTREGA", "55"},
                  {"COMPLEMENTO_LOCAL_ENTREGA", ""}, {"BAIRRO_LOCAL_ENTREGA", "Jardim São João"},
                  {"CODCIDADE_LOCAL_ENTREGA", "90002"}, {"ESTADO_LOCAL_ENTREGA", "SP"}, {"CEP_LOCAL_ENTREGA", "04207040"}};
  // "04.207-0" has the digits 042070 and is filled on the left to 00042070. An empty complement
  // leaves xCpl out, accents are removed from the district, and 14 or 11 digits select CNPJ or
  // CPF.
  const QList<CasoEntrega> casos = {
    {"CNPJ e CEP inteiro", {}, "58716523000119",
     {"CNPJ=58716523000119", "xNome=DESTINO", "xLgr=Rua da Entrega", "nro=55", "xBairro=Jardim Sao Joao", "cMun=3550308",
      "xMun=SAO PAULO", "UF=SP", "CEP=04207040", "cPais=1058", "xPais=BRASIL"}},
    {"CPF, complemento e CEP pontuado", {{"COMPLEMENTO_LOCAL_ENTREGA", "Fundos"}, {"CEP_LOCAL_ENTREGA", "04.207-0"}},
     "12345678901",
     {"CPF=12345678901", "xNome=DESTINO", "xLgr=Rua da Entrega", "nro=55", "xCpl=Fundos", "xBairro=Jardim Sao Joao",
      "cMun=3550308", "xMun=SAO PAULO", "UF=SP", "CEP=00042070", "cPais=1058", "xPais=BRASIL"}},
  };
  for (const CasoEntrega& c : casos) {
    pedido(base);
    if (!c.pedido.isEmpty()) pedido(c.pedido);
    // The builder reads the order from this query, so it is opened anew in each round, after the
    // updates, to see the row of the current case.
    TConsulta cab(conexao());
    cab.setSQL(QStringLiteral("SELECT * FROM PEDIDOC WHERE CODEMPRESA = '01'"));
    cab.Open();
    TDocEmitDest d;
    G::PGerarTagEntrega(conexao(), d.doc, d.inf, cab, c.documento, QStringLiteral("DESTINO"));
    EXPECT_EQ(d.folhas("entrega"), c.esperado) << c.nome;
    EXPECT_EQ(edValidaDepoisDoDest(d.doc, "entrega"), QString()) << c.nome;
  }

  struct CasoAut {
    const char* nome;
    QString cnpj, cpf, documento;
    QStringList esperado; // empty: no autXML
  };
  // The CNPJ is tried first and the CPF second, each skipped when empty or equal to the
  // recipient's document. With 58716523000119 on both sides the CPF 12345678909 is written; when
  // the CPF alone matches, no group is.
  const QList<CasoAut> aut = {
    {"os dois: só o CNPJ", "11222333000181", "12345678909", "58716523000119", {"CNPJ=11222333000181"}},
    {"CNPJ do próprio destinatário: o CPF", "58716523000119", "12345678909", "58716523000119", {"CPF=12345678909"}},
    {"só o CPF", "", "12345678909", "58716523000119", {"CPF=12345678909"}},
    {"CPF do próprio destinatário", "", "12345678909", "12345678909", {}},
    {"nenhum", "", "", "58716523000119", {}},
  };
  for (const CasoAut& c : aut) {
    // Both columns are written every time, so an empty value also clears what the previous case
    // stored.
    filial({{"CNPJCONTADOR", c.cnpj}, {"CPFCONTADOR", c.cpf}});
    TDocEmitDest d;
    G::PGerarTagAutXML(sessao(), d.doc, d.inf, c.documento);
    EXPECT_EQ(d.folhas("autXML"), c.esperado) << c.nome;
    // An empty list of leaves could also come from a group without content, so the presence of the
    // group is checked separately.
    EXPECT_EQ(teste::nfeFilho(d.inf, "autXML") != nullptr, !c.esperado.isEmpty()) << c.nome;
    if (!c.esperado.isEmpty()) EXPECT_EQ(edValidaDepoisDoDest(d.doc, "autXML"), QString()) << c.nome;
  }

  // Through the assembly: entrega and autXML after dest, with what dest wrote; none abroad.
  pedido(base);
  // The accountant's CPF is still empty from the last case, and this CNPJ differs from the
  // recipient's, so it is the one expected in autXML.
  filial({{"CNPJCONTADOR", "11222333000181"}});
  ASSERT_EQ(montar(), QString());
  QFile f(arquivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  // Searching for the closing dest tag together with the opening of entrega proves that they are
  // adjacent, not just that both exist.
  EXPECT_TRUE(bytes.contains("</dest><entrega><CNPJ>58716523000119</CNPJ><xNome>" + n.nomeDestinatario.trimmed().toUtf8() +
                             "</xNome>"))
    << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("</entrega><autXML><CNPJ>11222333000181</CNPJ></autXML>")) << bytes.toStdString();
  // The order keeps its delivery address; the customer's state alone makes the recipient foreign
  // and must suppress the group.
  cliente({{"ESTADO", "EX"}});
  ASSERT_EQ(montar(), QString());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  bytes = f.readAll();
  EXPECT_FALSE(bytes.contains("<entrega>"));
}
