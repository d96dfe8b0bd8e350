// The NF-e document assembly and its identification group, on the sample
// invoice: the sample's ide rebuilt and valid against the NF-e 4.00 schema,
// the access key kept, corrected or made, the codes of ide by operation type
// and customer, and no file at all on any error.
#include "UNFeTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "commerce/orders/USatelitesPedido.h"
#include "URoteiroMensagens.h"
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace {

using G = TClassGerarXmlNfe;
using V = QList<QPair<QString, QVariant>>;

// The base columns with the given ones over them.
V sobre(V base, const V& colunas)
{
  for (const auto& c : colunas) {
    // Matching is by exact column name, and a match is replaced in place, so a column never comes
    // out twice because of an override. If the overrides name a column twice, the later one wins.
    // base is a copy, so the caller's list is untouched.
    auto it = std::find_if(base.begin(), base.end(), [&](const auto& t) { return t.first == c.first; });
    if (it != base.end()) it->second = c.second;
    else base << c;
  }
  return base;
}

// The 44 digits read 43 (state), 1809 (year and month), the CNPJ, 55 (model), 001 (series),
// 000000026 (number), 1 (tpEmis), 00001030 (cNF) and 1 (cDV). The tests rely on this layout when
// they change the month, tpEmis or cNF. The digit is modulo 11: the weighted sum is 527, the
// remainder 10, and 11 - 10 = 1.
const QString kChaveAmostra = QStringLiteral("43180906929383000163550010000000261000010301");

// The content is that of the whole subtree, so an element with children gives their texts joined:
// NFref holding one refNFe reads as the bare key. libxml2 hands over an allocated string, which
// has to be released with xmlFree once Qt has copied it.
QString texto(xmlNodePtr n)
{
  xmlChar* t = xmlNodeGetContent(n);
  const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t));
  xmlFree(t);
  return r;
}

// The ide children as "name=text" in document order.
QStringList elementos(xmlNodePtr ide)
{
  QStringList r;
  // A null ide gives an empty list, so a missing group shows up as a failed comparison and not as
  // a crash.
  for (xmlNodePtr c = ide ? ide->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r << QString::fromUtf8(reinterpret_cast<const char*>(c->name)) + u'=' + texto(c);
  return r;
}

// Owns the parsed tree: the nodes that inf() and ide() return die with this object, so a test must
// keep it alive while it uses them.
struct TXml {
  xmlDocPtr doc = nullptr;
  // On a missing or malformed file xmlReadFile returns null; inf() then answers null, and
  // xmlFreeDoc accepts null in the destructor.
  explicit TXml(const QString& arquivo) { doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NOBLANKS); }
  ~TXml() { xmlFreeDoc(doc); }
  xmlNodePtr inf() const { return doc ? teste::nfeFilho(xmlDocGetRootElement(doc), "infNFe") : nullptr; }
  xmlNodePtr ide() const { return teste::nfeFilho(inf(), "ide"); }
};

class IdeNFe : public TesteNFe {
protected:
  teste::TNotaNFeTeste n;
  QTemporaryDir pasta;
  // Both are filled by the last gerar(); an empty erro is what the tests take as success.
  QString chave, erro;
  // Replaced on each gerar(), so node pointers from an earlier run must not be kept. The string
  // lists gerar() returns are copies and stay good.
  std::unique_ptr<TXml> xml;

  void SetUp() override
  {
    TesteNFe::SetUp();
    n = teste::criarNotaNFeAmostra(conexao());
  }

  QString arquivo() const { return pasta.path() + QStringLiteral("/XML_NFE") + n.numNf + QStringLiteral(".XML"); }

  // Runs the assembly; the ide of the file written (empty on an error).
  QStringList gerar(const QString& tpEmis = QStringLiteral("1"), TSessaoNFe s = {})
  {
    // A session without a connection stands for "the usual one". A test that needs another layout,
    // random source or A3 flag takes sessao(), changes it and passes it in.
    if (!s.conexao) s = sessao();
    // Removing the last run's file first means that whatever is found afterwards was written by
    // this run, which semArquivo() depends on.
    QFile::remove(arquivo());
    TConsulta cab(conexao());
    chave.clear();
    G::PMontarXMLNFe(s, cab, QStringLiteral("01"), n.numNf, n.serie, tpEmis, pasta.path(), chave, false, erro);
    // Reset before the early return, so after an error xml is null and not the document of the run
    // before.
    xml.reset();
    if (!erro.isEmpty()) return {};
    xml = std::make_unique<TXml>(arquivo());
    return elementos(xml->ide());
  }
  QString valorIde(const QStringList& ide, const QString& nome) const
  {
    // The "=" is part of the prefix, so a name can't match a longer one that begins with it. For
    // "tpEmis=6" the name has 6 characters and mid(7) leaves "6".
    for (const QString& e : ide)
      if (e.startsWith(nome + u'=')) return e.mid(nome.size() + 1);
    // A marker instead of an empty string, so that an absent element and an element with no text
    // can be told apart.
    return QStringLiteral("(ausente)");
  }
  void nota(const V& colunas)
  {
    teste::atualizarLinha(conexao(), "NFSAIDC", colunas, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}});
  }
  void complemento(const V& colunas)
  {
    teste::atualizarLinha(conexao(), "COMPLNFE", colunas, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}});
  }
  void operacao(const V& colunas)
  {
    // The three base columns are written again on each call: operacao({{"NOTACOMPLEMENTODIFAL",
    // 1}}) also puts the CFOP back to 6101, the description to VENDA and the type to 2. A test
    // that needs other values has to repeat them.
    teste::gravarOperacao(conexao(), n.codOper, sobre({{"NOP", "6101"}, {"DESCRICAO", "VENDA"}, {"TPOPERACAO", "2"}}, colunas));
  }
  void semArquivo()
  {
    EXPECT_FALSE(QFile::exists(arquivo()));
    // Looks at the whole folder and not just the final name, so a partial file left under another
    // name fails too.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty()) << QDir(pasta.path()).entryList(QDir::Files).join(u' ').toStdString();
  }
};

std::function<quint32()> roteiro(std::deque<quint32> v)
{
  // std::function copies its target, and the session holding it may be copied as well. The shared
  // queue makes all the copies go on with one script instead of each starting again. The script
  // needs at least as many numbers as are drawn, since front() on an empty deque is undefined.
  auto f = std::make_shared<std::deque<quint32>>(std::move(v));
  return [f] {
    const quint32 r = f->front();
    f->pop_front();
    return r;
  };
}

} // namespace

TEST_F(IdeNFe, AmostraDaOIdeDaAmostraEValidaNoEsquema)
{
  const QStringList ide = gerar();
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(chave, kChaveAmostra);
  // The sample's ide, but where the generator computes otherwise.
  TXml amostra(teste::arquivoNfeAmostra());
  // The expectation is read from the sample file, so the comparison covers the order of the
  // elements as well as their values. The replacements below change texts in place and leave that
  // order alone.
  QStringList esperado = elementos(amostra.ide());
  for (QString& e : esperado) {
    if (e.startsWith(QLatin1String("natOp="))) e = QStringLiteral("natOp=6101/ Venda de producao do estabelecimento");
    if (e.startsWith(QLatin1String("cMunFG="))) e = QStringLiteral("cMunFG=") + n.codMunicipio;
    if (e.startsWith(QLatin1String("verProc="))) e = QStringLiteral("verProc=ORV 1.0");
  }
  EXPECT_EQ(ide, esperado);
  // "NFe" plus the 44 digits of the key make 47 characters.
  EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(xmlGetProp(xml->inf(), BAD_CAST "Id"))).size(), 47);
  QFile f(arquivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // An empty xmlns would take that element and its descendants out of the NF-e namespace. The next
  // check compares raw bytes, because a parsed tree would hide the attribute order and any blanks
  // between the tags.
  EXPECT_FALSE(bytes.contains("xmlns=\"\""));
  EXPECT_TRUE(bytes.contains("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + kChaveAmostra.toLatin1() +
                             "\" versao=\"4.00\"><ide>"));
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QFileInfo(arquivo()).fileName()});

  // Our ide in place of the sample's: the document stays valid.
  xmlNodePtr nosso = xmlDocCopyNode(xml->ide(), amostra.doc, 1);
  // xmlReplaceNode only unlinks the old ide and returns it; it no longer belongs to a document, so
  // it has to be freed by hand.
  xmlNodePtr antigo = xmlReplaceNode(amostra.ide(), nosso);
  xmlFreeNode(antigo);
  QString erros;
  EXPECT_TRUE(teste::nfeValidaNoEsquema(amostra.doc, &erros)) << erros.toStdString();
}

TEST_F(IdeNFe, ChaveGuardadaMantidaCorrigidaOuFeita)
{
  // Contingency: only tpEmis and the check digit change; the reason defaults.
  QStringList ide = gerar(QStringLiteral("6"));
  ASSERT_EQ(erro, QString());
  // Changing the tpEmis digit from 1 to 6, at weight 2, raises the sum from 527 to 537; the
  // remainder is 9 and the check digit becomes 11 - 9 = 2.
  EXPECT_EQ(chave, G::FAlteraChaveAcesso(kChaveAmostra, "6"));
  EXPECT_EQ(valorIde(ide, "tpEmis"), QStringLiteral("6"));
  EXPECT_EQ(valorIde(ide, "cDV"), chave.right(1));
  EXPECT_EQ(valorIde(ide, "dhCont"), QStringLiteral("2018-09-25T12:00:00-03:00"));
  EXPECT_EQ(valorIde(ide, "xJust"), QStringLiteral("Falha de comunicacao com a SEFAZ de origem"));
  complemento({{"MOTIVOENTRCONTING", "SEFAZ fora do ar"}});
  EXPECT_EQ(valorIde(gerar("6"), "xJust"), QStringLiteral("SEFAZ fora do ar"));
  // The reason stored just above is still in the row, so the absence of both elements depends on
  // tpEmis alone and not on an empty column.
  for (const char* tp : {"1", "5"}) {
    ide = gerar(QString::fromLatin1(tp));
    EXPECT_EQ(valorIde(ide, "dhCont"), QStringLiteral("(ausente)")) << tp;
    EXPECT_EQ(valorIde(ide, "xJust"), QStringLiteral("(ausente)")) << tp;
  }

  // A key of another month and another CNPJ; the branch keeps its CNPJ with punctuation.
  teste::atualizarLinha(conexao(), "FILIAIS", {{"CGC", "06.929.383/0001-63"}}, {{"CODEMPRESA", "01"}});
  // These are 43 digits with month 1801 and another CNPJ, while the number 26 and cNF 00001030 are
  // the sample's. The computed digit makes the key consistent in itself, so it is the month and
  // the CNPJ that force the correction. Getting the sample's key back shows that cNF is kept.
  const QString base = QStringLiteral("4318011122233300018155001000000026100001030");
  complemento({{"CHAVEACESSO", base + G::FDigitoVerificador(base)}});
  gerar();
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(chave, kChaveAmostra);

  // No key stored: a new one, from the scripted source.
  complemento({{"CHAVEACESSO", QString()}});
  TSessaoNFe s = sessao();
  // The draws come in this order, and the expected key carries 00001030, so 12345678 and 26 have
  // to be passed over; 26 is the invoice's own number. A generator that took its first draw would
  // fail here.
  s.sorteio = roteiro({12345678, 26, 1030});
  gerar("1", s);
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(chave, kChaveAmostra);

  // No exit date, or the zero date: no dhSaiEnt, the emission's date and time stay.
  for (const char* data : {"NULL", "'1899-12-30'"}) {
    executar(QStringLiteral("UPDATE NFSAIDC SET DATASAIDA = %1").arg(QLatin1String(data)));
    ide = gerar();
    ASSERT_EQ(erro, QString()) << data;
    EXPECT_EQ(valorIde(ide, "dhSaiEnt"), QStringLiteral("(ausente)")) << data;
    // A full date and time with offset, such as 2018-09-25T12:00:00-03:00, has 25 characters: 10
    // for the date, the T, 8 for the time and 6 for the offset.
    EXPECT_EQ(valorIde(ide, "dhEmi").size(), 25) << valorIde(ide, "dhEmi").toStdString();
  }
  // One day after the zero date is the boundary: it already counts as a real exit date and is
  // written.
  executar(QStringLiteral("UPDATE NFSAIDC SET DATASAIDA = '1899-12-31'"));
  EXPECT_TRUE(valorIde(gerar(), "dhSaiEnt").startsWith(QLatin1String("1899-12-31T")));
}

TEST_F(IdeNFe, ErrosTerminamNoTextoDaMontagemSemArquivo)
{
  // preparar spoils one thing in a good invoice; trecho is the part of the message that must name
  // it. The lambdas read n through the fixture when they are called, so they see the invoice
  // created for their own case.
  struct Caso {
    std::function<void()> preparar;
    const char* trecho;
  };
  // In order: a letter inside the key, a branch without a state, a CNPJ of 13 digits, a CFOP that
  // is not a number, an empty CFOP, two bad times, and an invoice renumbered so that the header
  // query finds nothing. The two branch cases empty the stored key first, so that a new one has to
  // be made from the branch's data.
  const Caso casos[] = {
    {[&] { complemento({{"CHAVEACESSO", QStringLiteral("43180906929383000163550010000000261000A10301")}}); }, "chave de acesso"},
    {[&] { complemento({{"CHAVEACESSO", QString()}}); teste::atualizarLinha(conexao(), "FILIAIS", {{"ESTADO", ""}}, {{"CODEMPRESA", "01"}}); },
     "06929383000163"},
    {[&] { complemento({{"CHAVEACESSO", QString()}}); teste::atualizarLinha(conexao(), "FILIAIS", {{"CGC", "0692938300016"}}, {{"CODEMPRESA", "01"}}); },
     "0692938300016"},
    {[&] { nota({{"NOP", "X101"}}); operacao({{"NOP", "X101"}}); }, "inteiro"},
    {[&] { nota({{"NOP", ""}}); operacao({{"NOP", ""}}); }, "inteiro"},
    {[&] { nota({{"HORAEMISSAO", "25:99"}}); }, "25:99"},
    {[&] { nota({{"HORASAIDA", "ab"}}); }, "ab"},
    {[&] { teste::atualizarLinha(conexao(), "NFSAIDC", {{"NUMNF", "00000099"}}, {{"NUMNF", n.numNf}}); },
     "Nota fiscal 00000026 série 1 da filial 01 não encontrada."},
  };
  for (const Caso& c : casos) {
    // GoogleTest runs these once per test, so they are called by hand to give each case a fresh
    // invoice; otherwise the damage of one case would reach the next. The calls stay paired, as
    // the framework's own TearDown closes the last SetUp. The folder is not renewed, so
    // semArquivo() also sees anything left by earlier cases.
    TearDown();
    SetUp();
    c.preparar();
    gerar();
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao gerar xml. Motivo: "))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
    semArquivo();
  }
}

TEST_F(IdeNFe, NaturezaDestinoETipoPorOperacao)
{
  struct Caso {
    const char* nop;
    const char* nop2;
    const char* descricao;
    const char* natOp;
    const char* idDest;
  };
  const QString longa = QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS COM SUBSTITUICAO");
  // With one CFOP natOp is "6102/ VENDA"; a second one goes straight after the slash, as in
  // "6102/6403 VENDA". A NOP that already holds a pair is used as it is, and a NOP2 of blanks
  // around a slash counts as empty. The customer is the same throughout, so idDest follows the
  // first digit of the CFOP: 6 gives 2, 7 gives 3, 5 and 1 give 1.
  const Caso casos[] = {
    {"6102", "", "VENDA", "6102/ VENDA", "2"},
    {"7101", "", "VENDA", "7101/ VENDA", "3"},
    {"5102", "", "VENDA", "5102/ VENDA", "1"},
    {"1202", "", "DEVOLUCAO", "1202/ DEVOLUCAO", "1"},
    {"5102/5405", "    /    ", "VENDA", "5102/5405 VENDA", "1"},
    {"6102", "6403", "VENDA", "6102/6403 VENDA", "2"},
  };
  for (const Caso& c : casos) {
    // NOP2 is written in each case, even when empty, so the second CFOP of one case can't reach
    // the next.
    nota({{"NOP", c.nop}, {"NOP2", c.nop2}});
    operacao({{"NOP", c.nop}, {"DESCRICAO", c.descricao}});
    const QStringList ide = gerar();
    ASSERT_EQ(erro, QString()) << c.nop;
    EXPECT_EQ(valorIde(ide, "natOp"), QString::fromLatin1(c.natOp)) << c.nop;
    EXPECT_EQ(valorIde(ide, "idDest"), QString::fromLatin1(c.idDest)) << c.nop;
  }
  nota({{"NOP", "5102"}, {"NOP2", ""}});
  operacao({{"NOP", "5102"}, {"DESCRICAO", longa}});
  // The prefix has 6 characters and the description 59, so 65 are cut to the 60 that natOp allows.
  EXPECT_EQ(valorIde(gerar(), "natOp"), (QStringLiteral("5102/ ") + longa).left(60));

  // Special notes: the later rule wins.
  operacao({{"TPOPERACAO", "2"}, {"NFAJUSTEICMSST", 7}, {"DESCRICAO", "RESTITUICAO"}});
  EXPECT_EQ(valorIde(gerar(), "natOp"), QStringLiteral("RESTITUICAO"));
  nota({{"NOP", "6603"}});
  operacao({{"NOP", "6603"}, {"TPOPERACAO", "C"}, {"NFAJUSTEICMSST", 6}});
  EXPECT_EQ(valorIde(gerar(), "natOp"), QStringLiteral("Ressarcimento de ICMS-ST"));
  nota({{"NOP", "1603"}});
  operacao({{"NOP", "1603"}, {"TPOPERACAO", "D"}, {"NFAPURACAOICMSST", 2}});
  QStringList ide = gerar();
  EXPECT_EQ(valorIde(ide, "natOp"), QStringLiteral("COMPLEMENTO DE ICMS ST - ASPECTO QUANTITATIVO"));
  EXPECT_EQ(valorIde(ide, "tpNF"), QStringLiteral("0"));
  EXPECT_EQ(valorIde(ide, "finNFe"), QStringLiteral("3"));
  nota({{"NOP", "6206"}});
  // Two special flags at once, to fix the precedence: the freight annulment gives the text and
  // finNFe stays "1". The text has 63 characters and is cut to 60, counted in characters and not
  // in UTF-8 bytes, which the accents would make more.
  operacao({{"NOP", "6206"}, {"TPOPERACAO", "B"}, {"NOTAANULACAOFRETE", 1}, {"NOTACOMPLEMENTOFCP", 1}});
  ide = gerar();
  EXPECT_EQ(valorIde(ide, "natOp"), QStringLiteral("ANULAÇÃO DE VALOR RELATIVO À AQUISIÇÃO DE SERVIÇO DE TRANSPORTE").left(60));
  EXPECT_EQ(valorIde(ide, "finNFe"), QStringLiteral("1"));

  // An unknown operation: tpNF and finNFe "1", natOp from the CFOPs only.
  nota({{"NOP", "5102"}, {"CODOPER", "998"}});
  ide = gerar();
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(valorIde(ide, "tpNF"), QStringLiteral("1"));
  EXPECT_EQ(valorIde(ide, "finNFe"), QStringLiteral("1"));
  // With no description to follow it, the space after the slash goes too.
  EXPECT_EQ(valorIde(ide, "natOp"), QStringLiteral("5102/"));
}

TEST_F(IdeNFe, FinalidadeETipoDaNota)
{
  // colunas go over a plain operation of type 2; origem is the number of the invoice being
  // complemented, and empty means there is none.
  struct Caso {
    V colunas;
    const char* origem;
    const char* finNFe;
    bool estorno, apropriacao;
  };
  // finNFe is 1 normal, 2 complementary, 3 adjustment and 4 return. The combined cases fix the
  // precedence: adjustment 1 beats an origin number (3, not 2), the ICMS credit note beats a sales
  // return (3, not 4), and DIFAL gives 3 alone but 2 together with FCP. Adjustment 5 counts only
  // with the credit-use flag; alone it is a normal note.
  const Caso casos[] = {
    {{}, "", "1", false, false},
    {{}, "00000010", "2", false, false},
    {{{"NFAJUSTEICMSST", 3}}, "", "3", true, false},
    {{{"NFEAJUSTE", "1"}}, "", "3", false, false},
    {{{"ANTECIPAICMSARROZ", "S"}}, "", "3", false, false},
    {{{"NFAJUSTEICMSST", 1}}, "00000010", "3", false, false},
    {{{"TPOPERACAO", "A"}, {"DEVVENDA", "S"}}, "", "4", false, false},
    {{{"TPOPERACAO", "B"}, {"DEVCMP", "S"}}, "", "4", false, false},
    {{{"DEVOLUCAOSIMBOLICA", "S"}}, "", "4", false, false},
    {{{"TPOPERACAO", "A"}, {"DEVOLUCAOVARIOSPEDIDOS", "S"}}, "", "4", false, false},
    {{{"NFAJUSTEICMSST", 4}, {"APROPRIACAOCREDITOICMS", 1}}, "", "3", false, true},
    {{{"NFAJUSTEICMSST", 5}, {"UTILIZACAOCREDITOICMS", 1}}, "", "3", false, true},
    {{{"NFAJUSTEICMSST", 5}}, "", "1", false, false},
    {{{"NOTACOMPLEMENTODIFAL", 1}}, "", "3", false, false},
    {{{"NOTACOMPLEMENTODIFAL", 1}, {"NOTACOMPLEMENTOFCP", 1}}, "", "2", false, false},
    {{{"NOTACREDITOICMS", 1}, {"TPOPERACAO", "A"}, {"DEVVENDA", "S"}}, "", "3", false, false},
  };
  for (const Caso& c : casos) {
    // The same operation is written over and over, and the cases need nothing to survive from the
    // one before: adjustment 5 alone expects "1" straight after the case whose credit-use flag
    // gave "3".
    teste::gravarOperacao(conexao(), "301", sobre({{"TPOPERACAO", "2"}}, c.colunas));
    // A new context per case, so that a flag set by one case can't satisfy the next.
    TContextoNFe ctx;
    G::PAvaliarOperacao(conexao(), "301", ctx);
    EXPECT_EQ(G::FFinalidadeNFe(conexao(), "301", c.origem, ctx), QString::fromLatin1(c.finNFe)) << c.colunas.size() << c.finNFe;
    EXPECT_EQ(ctx.estornoCredito, c.estorno) << c.finNFe;
    EXPECT_EQ(ctx.apropriacaoCredito, c.apropriacao) << c.finNFe;
  }
  TContextoNFe ctx;
  // Operation 997 has no row, so the origin number alone decides between 1 and 2.
  EXPECT_EQ(G::FFinalidadeNFe(conexao(), "997", "", ctx), QStringLiteral("1"));
  EXPECT_EQ(G::FFinalidadeNFe(conexao(), "997", "00000010", ctx), QStringLiteral("2"));

  struct Tipo {
    V colunas;
    const char* tpNF;
    const char* ajuste;
  };
  // tpNF is 0 for an entry and 1 for an exit. Type 2 is an exit, but with the sales-return flag it
  // becomes an entry. The adjustment code is "0" when there is none; NFEAJUSTE is passed on as it
  // is.
  const Tipo tipos[] = {
    {{{"TPOPERACAO", "9"}}, "0", "0"},
    {{{"TPOPERACAO", "A"}, {"NFAJUSTEICMSST", 2}}, "0", "5"},
    {{{"TPOPERACAO", "D"}, {"ANTECIPAICMSARROZ", "S"}}, "0", "4"},
    {{{"TPOPERACAO", "2"}, {"DEVVENDA", "S"}, {"NFEAJUSTE", "3"}}, "0", "3"},
    {{{"TPOPERACAO", "2"}, {"NOTACOMPLEMENTOVALOR", 2}, {"NOTACOMPLEMENTODIFAL", 1}, {"NOTACOMPLEMENTOFCP", 1}}, "1", "0"},
  };
  for (const Tipo& t : tipos) {
    teste::gravarOperacao(conexao(), "302", t.colunas);
    TContextoNFe c;
    EXPECT_EQ(G::FTipoNF(conexao(), "302", c), QString::fromLatin1(t.tpNF));
    EXPECT_EQ(G::FTipoAjusteOperacao(conexao(), "302"), QString::fromLatin1(t.ajuste));
  }
  TContextoNFe c;
  // Reads operation 302 as the last entry of tipos left it, so that entry has to stay last: it is
  // the one with value complement 2, DIFAL and FCP.
  G::FTipoNF(conexao(), "302", c);
  EXPECT_EQ(c.complementoValor, 2);
  EXPECT_TRUE(c.complementoDifal && c.complementoFcp);
  // The context is reused on purpose: an operation with no row must clear the flags the previous
  // call set.
  EXPECT_EQ(G::FTipoNF(conexao(), "997", c), QStringLiteral("1"));
  EXPECT_FALSE(c.complementoDifal || c.complementoFcp || c.complementoValor);
  EXPECT_EQ(G::FTipoAjusteOperacao(conexao(), "997"), QString());
  EXPECT_EQ(G::FDescricaoOperacao(conexao(), "997"), QString());
}

TEST_F(IdeNFe, ConsumidorPresencaEstornoEPagamento)
{
  struct Cliente {
    const char* tipo;
    int contribuinte;
    const char* ie;
    const char* indFinal;
  };
  // Type 0 is a final consumer even as a contributor with a registration. Type 1 becomes one only
  // when it is not a contributor and the registration is empty; ISENTO and NAO INSCRITO count as
  // filled.
  for (const Cliente& c : {Cliente{"0", 1, "112006603110", "1"}, Cliente{"1", 0, "ISENTO", "0"},
                           Cliente{"1", 0, "NAO INSCRITO", "0"}, Cliente{"1", 0, "", "1"}, Cliente{"1", 1, "", "0"}}) {
    teste::atualizarLinha(conexao(), "CLIENTE", {{"TIPOCLIENTE", c.tipo}, {"CONTRIBUINTEICMS", c.contribuinte}, {"INSCEST", c.ie}},
                          {{"CODCLIENTE", n.codCliente}});
    EXPECT_EQ(valorIde(gerar(), "indFinal"), QString::fromLatin1(c.indFinal)) << c.tipo << c.contribuinte << c.ie;
  }

  // A sale through the e-commerce: indPres 2, indIntermed from the technical note's date.
  inserir("PEDIDOC", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}, {"CODCLIENTE", n.codCliente},
                      {"TIPOPEDIDOIMPORTADO", "EC"}, {"CODPEDIDOIMPORTADO", "0000000777"}});
  inserir("PEDIDOC", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "EC"}, {"CODPEDIDO", "0000000777"}, {"IDPEDIDOECOM", 5},
                      {"CODPEDIDOECOM", "LOJA-1"}});
  QStringList ide = gerar();
  EXPECT_EQ(valorIde(ide, "indPres"), QStringLiteral("2"));
  EXPECT_EQ(valorIde(ide, "indIntermed"), QStringLiteral("0"));
  // The date is later than the emission of 2018-09-25, so indIntermed is left out while indPres
  // stays 2. Further down the date moves to 2018-01-01 and the element is back.
  teste::gravarChaveParametro(conexao(), "DATA_NT_2020.006_1.0", 0, QDate(2019, 1, 1), "01");
  ide = gerar();
  EXPECT_EQ(valorIde(ide, "indPres"), QStringLiteral("2"));
  EXPECT_EQ(valorIde(ide, "indIntermed"), QStringLiteral("(ausente)"));
  // A complementary note: indPres 0 and no indIntermed.
  complemento({{"NUMNFORIGCOMPL", "00000010"}});
  ide = gerar();
  EXPECT_EQ(valorIde(ide, "finNFe"), QStringLiteral("2"));
  EXPECT_EQ(valorIde(ide, "indPres"), QStringLiteral("0"));
  EXPECT_EQ(valorIde(ide, "indIntermed"), QStringLiteral("(ausente)"));
  complemento({{"NUMNFORIGCOMPL", QString()}});

  // A reversal of the order: finNFe 3 whatever the operation says.
  inserir("PEDIDOESTORNO", {{"CODEMPRESA", "01"}, {"NUMNF", "00000020"}, {"SERIE", "1"}, {"TIPOPEDIDO", n.tipoPedido},
                            {"CODPEDIDO", n.codPedido}});
  ide = gerar();
  EXPECT_EQ(valorIde(ide, "finNFe"), QStringLiteral("3"));
  EXPECT_EQ(valorIde(ide, "natOp"), QStringLiteral("999 Estorno de NFe nao cancelada no prazo legal"));
  EXPECT_EQ(valorIde(ide, "idDest"), QStringLiteral("2"));
  // A DIFAL complement takes natOp over from the reversal's text, so the reversal does not come
  // last in the order of the rules.
  operacao({{"NOTACOMPLEMENTODIFAL", 1}});
  EXPECT_EQ(valorIde(gerar(), "natOp"), QStringLiteral("COMPLEMENTO DE DIFAL"));

  // indPag only for the layout 3.10; tpImp from the invoice branch's setting.
  EXPECT_EQ(valorIde(ide, "indPag"), QStringLiteral("(ausente)"));
  TSessaoNFe s = sessao();
  s.versaoLayout = QStringLiteral("3.10");
  ide = gerar("1", s);
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(valorIde(ide, "indPag"), QStringLiteral("1"));
  // The position matters as well as the value: the 3.10 schema is a sequence with indPag right
  // after natOp.
  EXPECT_EQ(ide.indexOf(QStringLiteral("indPag=1")), ide.indexOf(QRegularExpression("^natOp=.*")) + 1);
  teste::atualizarLinha(conexao(), "PARANFE", {{"DANFEPAISAGEM", "S"}}, {{"CODEMPRESA", "01"}});
  EXPECT_EQ(valorIde(gerar(), "tpImp"), QStringLiteral("2"));
  // With neither an invoice number nor an order there is nothing to look for, and the call throws;
  // the call further down, with the number alone, is accepted.
  EXPECT_THROW(G::FIndicadorPagamento(sessao(), "01", n.codOper, n.codCliente, n.serie, QString(), QString(), QString()), EErro);
  // The single-step A3 processing of an operation that takes no payment form: "2".
  s.permiteA3EtapaUnica = true;
  operacao({{"USAFORMADEPAGAMENTO", "N"}});
  EXPECT_EQ(valorIde(gerar("1", s), "indPag"), QStringLiteral("2"));
  operacao({{"USAFORMADEPAGAMENTO", "S"}});
  EXPECT_EQ(valorIde(gerar("1", s), "indPag"), QStringLiteral("1"));
  // Without an order the invoices sharing its orders are walked; none gathered is not at sight.
  EXPECT_EQ(G::FIndicadorPagamento(sessao(), "01", n.codOper, n.codCliente, n.serie, n.numNf, QString(), QString()),
            QStringLiteral("1"));

  // The e-commerce order cannot be read: a warning, and the sale counts as made outside the e-commerce.
  executar(QStringLiteral("DELETE FROM PEDIDOESTORNO"));
  operacao({{"NOTACOMPLEMENTODIFAL", 0}});
  teste::gravarChaveParametro(conexao(), "DATA_NT_2020.006_1.0", 0, QDate(2018, 1, 1), "01");
  ide = gerar();
  EXPECT_EQ(valorIde(ide, "indPres"), QStringLiteral("2"));
  EXPECT_EQ(valorIde(ide, "indIntermed"), QStringLiteral("0"));
  // Installed before the run, as the warning is shown during it and has to be recorded.
  auto caixas = TRoteiroMensagens::instalar();
  executar(QStringLiteral("ALTER TABLE PEDIDOC DROP IDPEDIDOECOM"));
  ide = gerar();
  // Taken out before the assertions, since a failing ASSERT leaves the test at once and would keep
  // the presenter in place for the tests that follow.
  TMessageUtil::setApresentador(nullptr);
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(valorIde(ide, "indPres"), QStringLiteral("1"));
  EXPECT_EQ(valorIde(ide, "indIntermed"), QStringLiteral("(ausente)"));
  ASSERT_EQ(caixas->caixas().size(), 1);
  EXPECT_EQ(caixas->caixas().first().tipo, TTipoMensagem::Alerta);
  EXPECT_TRUE(caixas->caixas().first().texto.startsWith(QStringLiteral("Erro ao verificar se o pedido foi emitido via Ecommerce: ")))
    << caixas->caixas().first().texto.toStdString();
}

TEST_F(IdeNFe, SerieDaChaveEOrdemDosItens)
{
  TFilialNFe filial = G::FFilial(conexao(), "01");
  EXPECT_EQ(filial.codMunicipio, n.codMunicipio);
  // The key needs a numeric series: "001" loses its zeros, and "A1" falls back to the branch's
  // serieSintegra, or to "1" when that is not a number either. filial is a local copy, so changing
  // it does not touch the table.
  EXPECT_EQ(G::FSerieChave(sessao(), filial, "001"), QStringLiteral("1"));
  EXPECT_EQ(G::FSerieChave(sessao(), filial, "A1"), QStringLiteral("1"));
  filial.serieSintegra = QStringLiteral("7");
  EXPECT_EQ(G::FSerieChave(sessao(), filial, "A1"), QStringLiteral("7"));
  filial.serieSintegra = QStringLiteral("X");
  EXPECT_EQ(G::FSerieChave(sessao(), filial, "A1"), QStringLiteral("1"));
  // The electronic series: the invoice's own when the table has no row for it.
  teste::gravarChaveParametro(conexao(), "UTILIZASERIEELETRONICA", 1, QDate());
  EXPECT_EQ(G::FSerieChave(sessao(), filial, "2"), QStringLiteral("2"));
  // The numbering per series, empty, in the shape of the step that makes it.
  executar("RECREATE TABLE NUMERACAOSERIENFE (ID INTEGER NOT NULL PRIMARY KEY, CODEMPRESA CHAR(2) NOT NULL, "
           "SERIE CHAR(2) NOT NULL, NUMERO INTEGER DEFAULT 0 NOT NULL, SERIEELETRONICA VARCHAR(3), "
           "CONSTRAINT UNQ_NUMERACAOSERIENFE UNIQUE (CODEMPRESA, SERIE))");
  EXPECT_EQ(G::FSerieChave(sessao(), filial, "2"), QStringLiteral("2"));
  inserir("NUMERACAOSERIENFE", {{"ID", 1}, {"CODEMPRESA", "01"}, {"SERIE", "2"}, {"SERIEELETRONICA", "005"}});
  EXPECT_EQ(G::FSerieChave(sessao(), filial, "2"), QStringLiteral("5"));
  // With the setting off, the row that maps series 2 to 005 is still there but no longer counts.
  teste::gravarChaveParametro(conexao(), "UTILIZASERIEELETRONICA", 0, QDate());
  EXPECT_EQ(G::FSerieChave(sessao(), filial, "2"), QStringLiteral("2"));

  // The item query in each configured order, valid on the database.
  struct Ordem {
    const char* codigo;
    const char* fim;
  };
  // An empty or unknown code adds no ORDER BY, so the query ends at its last parameter.
  for (const Ordem& o : {Ordem{"0", " Order By NfSaidI.CodProd"}, Ordem{"1", " Order By Produto.Descricao"},
                         Ordem{"2", " Order By Produto.Referencia"}, Ordem{"3", " ORDER BY NFSAIDI.SEQUENCIA, NFSAIDI.ID_ITEM"},
                         Ordem{"", ":PSERIE"}, Ordem{"9", ":PSERIE"}}) {
    const QString sql = G::FSqlItens(QString::fromLatin1(o.codigo), FExisteTabela(conexao(), "PRODUTOANP"));
    EXPECT_TRUE(sql.endsWith(QString::fromLatin1(o.fim))) << o.codigo;
    TConsulta q(conexao());
    q.setSQL(sql);
    q.ParamByName("PCODEMPRESA").setAsString("01");
    q.ParamByName("PNUMNF").setAsString(n.numNf);
    q.ParamByName("PSERIE").setAsString(n.serie);
    // Opening the query proves what the text check can't: that the columns named in each order
    // exist in the database.
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1) << o.codigo;
    EXPECT_EQ(q.FieldByName("QTDE").AsFloat(), n.quantidade);
  }
  EXPECT_TRUE(G::FSqlItens("0", true).contains(QLatin1String("LEFT JOIN PRODUTOANP")));
  EXPECT_FALSE(G::FSqlItens("0", false).contains(QLatin1String("PRODUTOANP")));
}

// The referenced documents close ide, after verProc and the contingency
// elements; the reference builder gets what ide decided and alone hands the
// origin number on to the items.
TEST_F(IdeNFe, ReferenciasFechamOGrupo)
{
  complemento({{"NUMNFORIGCOMPL", "00000010"}});
  inserir("PEDIDOESTORNO", {{"CODEMPRESA", "01"}, {"NUMNF", "00000020"}, {"SERIE", "1"}, {"TIPOPEDIDO", n.tipoPedido},
                            {"CODPEDIDO", n.codPedido}, {"CHAVEACESSO", kChaveAmostra}});
  operacao({{"NFEAJUSTE", "1"}});
  // Builds ide without the assembly, so that the returned origin number and the context can be
  // seen. The strings are copied out before the document is freed.
  auto montarIde = [&](QString& origem) {
    TConsulta cab(conexao());
    cab.setSQL(G::FSqlCabecalho());
    cab.ParamByName("PCODEMPRESA").setAsString("01");
    cab.ParamByName("PNUMNF").setAsString(n.numNf);
    cab.ParamByName("PSERIE").setAsString(n.serie);
    cab.Open();
    const TSessaoNFe s = sessao();
    TContextoNFe contexto;
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr raiz = xmlNewDocNode(doc, nullptr, BAD_CAST "NFe", nullptr);
    xmlDocSetRootElement(doc, raiz);
    xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST "http://www.portalfiscal.inf.br/nfe", nullptr));
    xmlNodePtr inf = G::FCriarInfNFe(s, doc, raiz, kChaveAmostra);
    origem = G::PGerarIde(s, contexto, doc, inf, cab, G::FFilial(conexao(), "01"), kChaveAmostra, "1", "6", "1", n.numNf);
    EXPECT_EQ(contexto.numNFOrigem, origem);
    const QStringList r = elementos(teste::nfeFilho(inf, "ide"));
    xmlFreeDoc(doc);
    return r;
  };
  // Without a reference builder: no NFref and no origin number.
  QString origem = "x";
  QStringList ide = montarIde(origem);
  EXPECT_EQ(origem, QString());
  EXPECT_TRUE(ide.last().startsWith(QLatin1String("xJust="))) << ide.join(u' ').toStdString();

  QStringList recebido;
  // The registration outlives this call and the lambda holds a reference to recebido, so it is
  // undone right after the run and before any assertion.
  G::PRegistrarReferencias([&](TReferenciasNFe& r) {
    recebido << (r.estorno ? r.estorno->Chaveacesso : QStringLiteral("sem estorno")) << r.finalidade << r.tipoAjuste
             << (r.restituicoes ? QStringLiteral("com restituições") : QStringLiteral("sem restituições"));
    xmlNodePtr ref = G::FCriarElemento(r.documento, QStringLiteral("NFref"));
    G::PAdicionarTag(r.documento, ref, QStringLiteral("refNFe"), r.estorno ? r.estorno->Chaveacesso : QString());
    G::PAnexarNo(r.ide, ref);
    // What the builder returns becomes the origin number, both as the result of PGerarIde and in
    // the context.
    return r.cabecalho->FieldByName(QStringLiteral("NUMNFORIGCOMPL")).AsString();
  });
  ide = montarIde(origem);
  G::PRegistrarReferencias({});
  EXPECT_EQ(origem, QStringLiteral("00000010"));
  EXPECT_EQ(ide.mid(ide.size() - 2), (QStringList{"xJust=Falha de comunicacao com a SEFAZ de origem", "NFref=" + kChaveAmostra}));
  // finalidade arrives as "3" although the invoice has an origin number, since the reversal and
  // the adjustment come first.
  EXPECT_EQ(recebido, (QStringList{kChaveAmostra, "3", "1", "sem restituições"}));

  // Written through the assembly too, inside the NF-e namespace.
  G::PRegistrarReferencias([](TReferenciasNFe& r) {
    xmlNodePtr ref = G::FCriarElemento(r.documento, QStringLiteral("NFref"));
    G::PAdicionarTag(r.documento, ref, QStringLiteral("refNFe"), kChaveAmostra);
    G::PAnexarNo(r.ide, ref);
    return QString();
  });
  ide = gerar();
  G::PRegistrarReferencias({});
  ASSERT_EQ(erro, QString());
  // This run uses tpEmis 1, so there are no contingency elements and NFref follows verProc.
  EXPECT_EQ(ide.last(), "NFref=" + kChaveAmostra);
  QFile f(arquivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("xmlns=\"\""));
}
