// The referenced documents that close ide: one case per kind of reference,
// each written over the sample's ide and validated there against the NF-e
// 4.00 schema, and the references no lookup resolves, which stop the
// document with a message naming the order and the document.
#include "UNFeTeste.h"
#include "commerce/invoices/URestituicaoicmsstdev.h"
#include "commerce/invoices/URestituicaoicmsstdevDAO.h"
#include "commerce/orders/USatelitesPedido.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include <QFile>
#include <functional>
#include <libxml/parser.h>

namespace {

using G = TClassGerarXmlNfe;
using V = QList<QPair<QString, QVariant>>;

// A key of 44 digits ending in the number.
QString refChave(int numero)
{
  // Padding with fours keeps the keys for 1 to 9 distinct and 44 digits long: refChave(7) is 43
  // fours and a 7, and refChave(4) is 44 fours.
  return QString::number(numero).rightJustified(44, u'4');
}

// Supplier, its CNPJ and the CPF are shared by the seeded rows and the literal text in kCasos, so
// changing one here means changing the expected groups too.
const QString kFornecedor = QStringLiteral("000123");
const QString kCnpjFornecedor = QStringLiteral("11222333000181");
const QString kCpfCliente = QStringLiteral("12345678909");

// Declared ahead because CasoRef takes a RefNFe& in its callback, while RefNFe in turn needs
// CasoRef as its parameter type.
class RefNFe;

// One row of kCasos. The last two members default to empty text so a row can leave them out; they
// must not be null, since Caso dereferences erro to tell a failing case from a passing one.
struct CasoRef {
  const char* nome;
  std::function<void(RefNFe&)> preparar;
  const char* esperado; // the NFref groups, " | " between them; "#n" stands for refChave(n)
  // What PGerarNFRef has to return; compared in the cases that raise no error.
  const char* origem = "";
  const char* erro = ""; // part of the message; empty when the document goes on
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in a failure; without
// it the struct would be printed as raw bytes.
void PrintTo(const CasoRef& c, std::ostream* os)
{
  *os << c.nome;
}

// Fixture of the parameterised cases. SetUp seeds a note, its order and a supplier; the case's
// preparar then changes rows or the fields below; referencias() finally runs the builder and fills
// origem, erro and validacao. The using lines put the base helpers in the public section because
// the case lambdas call them from outside the class.
class RefNFe : public TesteNFe, public ::testing::WithParamInterface<CasoRef> {
public:
  using TesteNFe::conexao;
  using TesteNFe::executar;
  using TesteNFe::inserir;
  teste::TNotaNFeTeste n;
  TContextoNFe contexto;
  // Owned here and lent to the builder as raw pointers; they stay null unless the case fills them.
  std::unique_ptr<TPedidoestorno> estorno;
  std::unique_ptr<TColRestituicaoicmsstdev> restituicoes;
  // Starts as "1"; devolucao() and the item-origin cases turn it into "4". tipoAjuste stays null
  // except in the rice complement.
  QString finalidade = QStringLiteral("1"), tipoAjuste;
  // Results of the last referencias() call, reset there each time.
  QString origem, erro, validacao;

  void SetUp() override
  {
    TesteNFe::SetUp();
    // Must come before the rows below, which take their customer, operation, order type and order
    // number from it.
    n = teste::criarNotaNFeAmostra(conexao());
    // The supplier is in SP, whose code is the cUF=35 of the groups built from purchases. The
    // state registration is stored with dots to show that they are dropped: it comes out as
    // IE=110042490114.
    inserir("FORNECE", {{"CODFORNEC", kFornecedor}, {"CGCCPF", kCnpjFornecedor}, {"ESTADO", "SP"}, {"PESSOA_FJ", "J"},
                        {"TIPOFORNECE", "1"}, {"INSCEST", "110.042.490.114"}});
    teste::atualizarLinha(conexao(), "CLIENTE", {{"CODFORNEC", kFornecedor}, {"ESTADO", "SC"}},
                          {{"CODCLIENTE", n.codCliente}});
    // This is the series that replaces a "U": a note stored with series U is expected as serie=2.
    teste::atualizarLinha(conexao(), "FILIAIS", {{"SERIESINTEGRA", "2"}}, {{"CODEMPRESA", "01"}});
    // The order row has to exist before pedido() and devolucao() can update it.
    inserir("PEDIDOC", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido},
                        {"CODCLIENTE", n.codCliente}, {"CODOPER", n.codOper}});
  }

  // ---- what the cases write ----
  void operacao(const V& c) { teste::atualizarLinha(conexao(), "CDOPERC", c, {{"CODOPER", n.codOper}}); }
  void nota(const V& c) { teste::atualizarLinha(conexao(), "NFSAIDC", c, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}}); }
  void complemento(const V& c)
  {
    teste::atualizarLinha(conexao(), "COMPLNFE", c, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}});
  }
  // Filters by company and order number without the order type, which is enough because the seeded
  // order is the one PEDIDOC row the fixture inserts.
  void pedido(const V& c)
  {
    teste::atualizarLinha(conexao(), "PEDIDOC", c, {{"CODEMPRESA", "01"}, {"CODPEDIDO", n.codPedido}});
  }
  // Marks the note as a return and points the order at the returned one. In the cases tipo "01"
  // leads to a purchase entry, "51" to an issued invoice and "56" to a coupon. Cases that go by
  // the items' origins set finalidade themselves and leave these two columns alone.
  void devolucao(const char* tipo, const char* codigo)
  {
    finalidade = QStringLiteral("4");
    pedido({{"TIPOPEDIDODEVOLUCAO", tipo}, {"CODPEDIDODEVOLUCAO", codigo}});
  }
  void entrada(const char* numero, const V& c)
  {
    // The explicit V is needed because a braced list cannot be the left side of +. The case's
    // columns are appended, so they must not repeat the four given here. The date is what gives
    // AAMM=1807 in references taken from the entry.
    inserir("NFENTRC", V{{"CODEMPRESA", "01"}, {"CODFORNEC", kFornecedor}, {"NUMERONF", numero},
                         {"DT_EMISSAO", QDate(2018, 7, 5)}} + c);
  }
  void fornecedor(const V& c) { teste::atualizarLinha(conexao(), "FORNECE", c, {{"CODFORNEC", kFornecedor}}); }
  // An issued invoice of another order, with its key when given.
  void notaEmitida(const char* numero, const char* serie, const char* tipoPedido, const QString& chave)
  {
    // The number serves as order number too, so devolucao("51", "00000088") can reach note
    // 00000088 through its order. The June date shows as AAMM=1806 when the note is reached from
    // an item's origin.
    inserir("NFSAIDC", {{"CODEMPRESA", "01"}, {"NUMNF", numero}, {"SERIE", serie}, {"TIPOPEDIDO", tipoPedido},
                        {"CODPEDIDO", numero}, {"CODCLIENTE", n.codCliente}, {"DT_EMISSAO", QDate(2018, 6, 1)}});
    // Without a key no COMPLNFE row is written, which makes the note a paper one: the cases then
    // expect refNF instead of refNFe.
    if (!chave.isEmpty())
      inserir("COMPLNFE", {{"CODEMPRESA", "01"}, {"NUMNF", numero}, {"SERIE", serie}, {"CHAVEACESSO", chave}});
  }
  void origemItem(int seq, const char* tipo, const char* docto, const char* comp)
  {
    // What comp holds depends on tipo: the series for "NF" and "NC", the PDV for "CF", the
    // equipment's serial number for "ST". seq fills both SEQUENCIA and ID_ITEM, so each call in a
    // case needs its own.
    inserir("PEDIDOIDEVOLUCAO", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido},
                                 {"CODPROD", n.codProd}, {"CODGRADE", "000"}, {"SEQUENCIA", seq}, {"ID_ITEM", seq},
                                 {"CODESTOQUE", ""}, {"TIPOESTOQUE", "N"}, {"TIPODOCTOORIGEM", tipo},
                                 {"DOCTOORIGEM", docto}, {"COMPDOCTOORIGEM", comp}});
  }
  // The columns and tables the update steps add, where the database lacks them.
  void garantirMaquina()
  {
    // Checked first, so that a case may call encerramento() several times; a second ALTER TABLE
    // for the same column would fail.
    if (!FExisteCampo(conexao(), "ENCERRA", "MAQUINA")) executar("ALTER TABLE ENCERRA ADD MAQUINA VARCHAR(4)");
  }
  void encerramento(const char* pdv, const char* cupom, const char* maquina)
  {
    // The column must be there before the insert names it. The machine number loses its first
    // digit in the reference: "0007" becomes nECF=007.
    garantirMaquina();
    inserir("ENCERRA", {{"CODEMPRESA", "01"}, {"PDV", pdv}, {"CUPOM", cupom}, {"MAQUINA", maquina}});
  }
  void garantirSat()
  {
    if (!FExisteTabela(conexao(), "COMPLCFESAT"))
      executar("CREATE TABLE COMPLCFESAT (CODEMPRESA CHAR(2) NOT NULL, NUMEROSERIE CHAR(10) NOT NULL, NUMCUPOMINTERNO "
               "CHAR(8) NOT NULL, NUMCUPOMSAT VARCHAR(8), CHAVEACESSO VARCHAR(50), CONSTRAINT PK_COMPLCFESAT PRIMARY KEY "
               "(CODEMPRESA, NUMEROSERIE, NUMCUPOMINTERNO))");
    // Each text is a whole column declaration for ALTER TABLE; section() cuts out the part before
    // the first space, so "NUMEROSERIE CHAR(10)" is looked up as NUMEROSERIE.
    for (const char* c : {"NUMEROSERIE CHAR(10)", "NUMCUPOMINTERNO CHAR(8)"})
      if (!FExisteCampo(conexao(), "CFESATC", QString::fromLatin1(c).section(u' ', 0, 0)))
        executar(QStringLiteral("ALTER TABLE CFESATC ADD %1").arg(QString::fromLatin1(c)));
  }
  void garantirProdutor()
  {
    // Called just by the cases that need the table, so that ContraNotaSemATabelaDoProdutor can run
    // without creating it.
    if (!FExisteTabela(conexao(), "CONTRANOTAPRODUTOR"))
      executar("CREATE TABLE CONTRANOTAPRODUTOR (CODEMPRESA VARCHAR(2) NOT NULL, TIPOPEDIDO VARCHAR(2) NOT NULL, "
               "CODPEDIDO VARCHAR(8) NOT NULL, NUMNFPRODUTOR VARCHAR(9), SERIENFPRODUTOR VARCHAR(3), MODELONFPRODUTOR "
               "VARCHAR(2), DTEMISSAONFPRODUTOR DATE, CONSTRAINT PK_CONTRANOTAPRODUTOR PRIMARY KEY (CODEMPRESA, "
               "TIPOPEDIDO, CODPEDIDO))");
  }
  void garantirNfeCupom()
  {
    if (!FExisteTabela(conexao(), "NFECUPOM"))
      executar("CREATE TABLE NFECUPOM (CODEMPRESA VARCHAR(2) NOT NULL, NUMNF VARCHAR(8) NOT NULL, SERIE VARCHAR(2) NOT "
               "NULL, CODPEDIDO VARCHAR(8) NOT NULL, TIPOPEDIDO VARCHAR(2) NOT NULL, CODEMPRESAPEDIDO VARCHAR(2))");
  }
  void garantirChaveOrigem()
  {
    // The default is one blank, not null, so a row can hold a key that is present but blank;
    // ExportacaoIndireta has such a row and expects no reference from it.
    if (!FExisteCampo(conexao(), "COMPLNFEI", "CHAVENFEORIGEM"))
      executar("ALTER TABLE COMPLNFEI ADD CHAVENFEORIGEM VARCHAR(50) DEFAULT ' '");
  }
  // A restitution row of the order with its purchase keys, read back as ide reads them.
  void restituicao(int id, const QString& chaveDevolucao, const QStringList& chavesEntrada)
  {
    inserir("RESTITUICAOICMSSTDEV", {{"ID", id}, {"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido},
                                     {"CODPEDIDO", n.codPedido}, {"NUMNFDEVOLUCAO", QString::number(id)},
                                     {"SERIENFDEVOLUCAO", "1"}, {"CHAVENFEDEVOLUCAO", chaveDevolucao}});
    // Item ids start after ten times the parent's id: 11, 12 for id 1 and 21, 22 for id 2. More
    // than ten keys in one call would run into the ids of the next parent.
    int item = id * 10;
    for (const QString& c : chavesEntrada)
      inserir("RESTITUICAOICMSSTENTDEV", {{"ID", ++item}, {"IDRESTITUICAOICMSSTDEV", id}, {"CODEMPRESA", "01"},
                                          {"NUMNFDEVOLUCAO", QString::number(id)}, {"SERIENFDEVOLUCAO", "1"},
                                          {"NUMNFENTRADA", QString::number(item)}, {"CODFORNECNFENTRADA", kFornecedor},
                                          {"CHAVENFEENTRADA", c}});
    // Read again after every insert, so a second call replaces the list with one that holds both
    // restitutions; the unique_ptr frees the previous list.
    restituicoes = TRestituicaoicmsstdevDAO(conexao()).Listar(
      QStringLiteral("WHERE RESTITUICAOICMSSTDEV.CODEMPRESA = :PCODEMPRESA AND RESTITUICAOICMSSTDEV.CODPEDIDO = :PCODPEDIDO"),
      true, {{QStringLiteral("PCODEMPRESA"), QStringLiteral("01")}, {QStringLiteral("PCODPEDIDO"), n.codPedido}});
  }
  void ressarcimento(int item, const QString& chave, const char* numeroEntrada)
  {
    // item is both the row id and the item number. The date of 10 August is the source of
    // AAMM=1808, which tells it apart from the July date that entrada() writes for the same
    // purchase note.
    inserir("NFSAIDIRESSARCIMENTOST",
            {{"ID", item}, {"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODPROD", n.codProd},
             {"CODGRADE", "000"}, {"CODITEM", item}, {"NUMNFENTRADA", numeroEntrada}, {"SERIENFENTRADA", "1"},
             {"CODFORNECE", kFornecedor}, {"DTEMISSAONFENT", QDate(2018, 8, 10)}, {"CHAVEACESSONFENT", chave}});
  }

  // Runs the reference builder over the sample's ide; the NFref groups written.
  QString referencias()
  {
    // The header query stays open through the builder call, because the reference request below
    // carries a pointer to it.
    TConsulta cab(conexao());
    nfe::abrir(cab, G::FSqlCabecalho(),
               {{QStringLiteral("PCODEMPRESA"), QStringLiteral("01")}, {QStringLiteral("PNUMNF"), n.numNf},
                {QStringLiteral("PSERIE"), n.serie}});
    // Parsed afresh on each call, so groups written by one run cannot reach another. ide is a node
    // inside this tree and is valid until xmlFreeDoc.
    xmlDocPtr amostra = xmlReadFile(QFile::encodeName(teste::arquivoNfeAmostra()).constData(), nullptr, XML_PARSE_NOBLANKS);
    xmlNodePtr ide = teste::nfeFilho(teste::nfeFilho(xmlDocGetRootElement(amostra), "infNFe"), "ide");
    const TSessaoNFe s = sessao();
    // Every pointer in the request is borrowed from this function or from the fixture, so the
    // request must not outlive this call.
    TReferenciasNFe r{.sessao = &s, .contexto = &contexto, .documento = amostra, .ide = ide, .cabecalho = &cab,
                      .estorno = estorno.get(), .restituicoes = restituicoes.get(), .finalidade = finalidade,
                      .tipoAjuste = tipoAjuste};
    // A marker no case expects: if the builder throws before returning, origem keeps "?" and
    // cannot be mistaken for a legitimate empty result.
    origem = QStringLiteral("?");
    erro.clear();
    // An EErro becomes text for the case to compare; the code after the catch still runs, so a
    // failing case also has its groups collected and the document freed.
    try {
      origem = G::PGerarNFRef(r);
    } catch (const EErro& e) {
      erro = e.mensagem();
    }
    // Looks at the direct children of ide and keeps document order, so a case checks the sequence
    // of the references as well as their content.
    QStringList grupos;
    for (xmlNodePtr c = ide->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST "NFref")) grupos << teste::nfeLinha(c);
    validacao.clear();
    // A refusal that comes without text gets a word of its own, so an empty validacao can stand
    // for a document the schema accepted.
    if (!teste::nfeValidaNoEsquema(amostra, &validacao) && validacao.isEmpty()) validacao = QStringLiteral("inválido");
    // Frees ide as well; the group texts and the validation message were taken before this point.
    xmlFreeDoc(amostra);
    return grupos.join(QStringLiteral(" | "));
  }
};

// Runs one row of kCasos from preparation to comparison.
TEST_P(RefNFe, Caso)
{
  const CasoRef& c = GetParam();
  c.preparar(*this);
  const QString grupos = referencias();
  QString esperado = QString::fromUtf8(c.esperado);
  // Single digits suffice for the table; a "#10" would be taken as "#1" followed by a zero. The
  // inserted keys contain no "#", so one replacement cannot disturb the next.
  for (int i = 1; i <= 9; ++i) esperado.replace(u'#' + QString::number(i), refChave(i));
  // Compared in failing cases too: their esperado is empty, so a reference that stops the document
  // must leave no NFref behind.
  EXPECT_EQ(grupos, esperado);
  if (*c.erro) {
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
    // The order is named, and nothing half-written is left for the schema to refuse.
    EXPECT_TRUE(erro.contains(n.codPedido)) << erro.toStdString();
  } else {
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(origem, QString::fromUtf8(c.origem));
    EXPECT_EQ(validacao, QString());
  }
}

// Each row starts from the state SetUp leaves, so it lists just what differs. Names become test
// name suffixes and must be unique and made of letters, digits or underscores.
const CasoRef kCasos[] = {
  {"Estorno",
   [](RefNFe& t) {
     t.estorno = std::make_unique<TPedidoestorno>();
     t.estorno->Numnf = "00000020";
     // The complement set below has no note behind it, which by itself ends in the error of
     // ComplementoSemNotaDeOrigem; getting #1 and no error proves the reversal was taken first.
     t.estorno->Chaveacesso = refChave(1);
     // The reversal comes first, even for a complement.
     t.complemento({{"NUMNFORIGCOMPL", "00000010"}, {"SERIENFORIGEM", "1"}});
   },
   "refNFe=#1"},
  {"RestituicaoSemRepetirChaves",
   [](RefNFe& t) {
     t.contexto.restituicaoSTDevolucao = true;
     // Each restitution gives its return key and then its purchase keys. The first yields #1 and
     // #2 and drops the empty key; the second repeats both and adds just #3.
     t.restituicao(1, refChave(1), {refChave(2), QString()});
     t.restituicao(2, refChave(1), {refChave(2), refChave(3)});
   },
   "refNFe=#1 | refNFe=#2 | refNFe=#3"},
  {"RessarcimentoEmDuasPassagens",
   [](RefNFe& t) {
     t.contexto.ressarcimentoST = true;
     // Items 1 and 3 share a key and give one refNFe, with no entry row for their note 554. Items
     // 2 and 4 have no key, so they need this entry, and they too collapse into one refNF.
     t.entrada("000000555", {{"MODELO", "01"}});
     t.ressarcimento(1, refChave(4), "000000554");
     t.ressarcimento(2, QString(), "000000555");
     t.ressarcimento(3, refChave(4), "000000554");
     t.ressarcimento(4, QString(), "000000555");
   },
   "refNFe=#4 | refNF[cUF=35 AAMM=1808 CNPJ=11222333000181 mod=01 serie=1 nNF=555]"},
  {"RessarcimentoDePessoaFisica",
   [](RefNFe& t) {
     t.contexto.ressarcimentoST = true;
     // The kind of person decides the group: an individual gets refNFP in place of refNF. The CPF
     // loses its punctuation and the empty registration is written as ISENTO.
     t.fornecedor({{"PESSOA_FJ", "F"}, {"CGCCPF", "123.456.789-09"}, {"INSCEST", ""}});
     t.entrada("000000555", {{"MODELO", "01"}});
     t.ressarcimento(1, QString(), "000000555");
   },
   "refNFP[cUF=35 AAMM=1808 CPF=12345678909 IE=ISENTO mod=01 serie=1 nNF=555]"},
  {"ComplementoDeNFe",
   [](RefNFe& t) {
     // The same number and series exist as NF-e and as NFC-e; the NF-e key is the one expected.
     // ComplementoDeNFCe drops the first row and gets the other key.
     t.complemento({{"NUMNFORIGCOMPL", "00000010"}, {"SERIENFORIGEM", "1"}});
     t.inserir("COMPLNFE", {{"CODEMPRESA", "01"}, {"NUMNF", "00000010"}, {"SERIE", "1"}, {"CHAVEACESSO", refChave(5)}});
     t.inserir("COMPLNFCE", {{"CODEMPRESA", "01"}, {"NUMNFCE", "00000010"}, {"SERIE", "1"}, {"CHAVEACESSO", refChave(6)}});
   },
   "refNFe=#5", "00000010"},
  {"ComplementoDeNFCe",
   [](RefNFe& t) {
     t.complemento({{"NUMNFORIGCOMPL", "00000010"}, {"SERIENFORIGEM", "1"}});
     t.inserir("COMPLNFCE", {{"CODEMPRESA", "01"}, {"NUMNFCE", "00000010"}, {"SERIE", "1"}, {"CHAVEACESSO", refChave(6)}});
   },
   "refNFe=#6", "00000010"},
  {"ComplementoDoArrozReferenciaAEntrada",
   [](RefNFe& t) {
     // With this adjustment type the number of the original note is looked up among the purchase
     // entries, so the group carries the supplier's CNPJ and the entry's month.
     t.tipoAjuste = "4";
     t.complemento({{"NUMNFORIGCOMPL", "00000010"}, {"SERIENFORIGEM", "1"}});
     t.entrada("00000010", {{"NUMERONFORIGINAL", "000010"}, {"SERIE", "3"}, {"MODELO", "01"}});
   },
   "refNF[cUF=35 AAMM=1807 CNPJ=11222333000181 mod=01 serie=3 nNF=10]", "00000010"},
  {"FaturamentoDeDoisCupons",
   [](RefNFe& t) {
     // This operation code, like 6929 in the next case, is what makes the builder look for billed
     // coupons.
     t.nota({{"NOP", "5929"}});
     for (const char* cod : {"01000123", "01000124"})
       t.inserir("NFEPEDI", {{"CODEMPRESA", "01"}, {"NUMNF", t.n.numNf}, {"SERIE", t.n.serie}, {"CODEMPRESAPEDIDO", "01"},
                             {"TIPOPEDIDO", "56"}, {"CODPEDIDO", cod}});
     // An order of another kind is no coupon.
     t.inserir("NFEPEDI", {{"CODEMPRESA", "01"}, {"NUMNF", t.n.numNf}, {"SERIE", t.n.serie}, {"CODEMPRESAPEDIDO", "01"},
                           {"TIPOPEDIDO", "51"}, {"CODPEDIDO", "00000001"}});
     // The order code splits into terminal and coupon: 01000123 is PDV 0001 with coupon 000123.
     t.encerramento("0001", "000123", "0007");
     t.encerramento("0001", "000124", "0007");
   },
   "refECF[mod=2D nECF=007 nCOO=000123] | refECF[mod=2D nECF=007 nCOO=000124]"},
  {"FaturamentoDeCuponsSatENFCe",
   [](RefNFe& t) {
     t.nota({{"NOP", "6929"}});
     t.garantirSat();
     t.garantirNfeCupom();
     // Here the coupons are linked through NFECUPOM, with CODEMPRESAPEDIDO left null. 01000200 is
     // found whole as the SAT's internal number, while 01000300 splits into NFC-e series 01 and
     // number 00000300.
     t.inserir("NFECUPOM", {{"CODEMPRESA", "01"}, {"NUMNF", t.n.numNf}, {"SERIE", t.n.serie}, {"TIPOPEDIDO", "56"},
                            {"CODPEDIDO", "01000200"}});
     t.inserir("NFECUPOM", {{"CODEMPRESA", "01"}, {"NUMNF", t.n.numNf}, {"SERIE", t.n.serie}, {"TIPOPEDIDO", "56"},
                            {"CODPEDIDO", "01000300"}});
     t.inserir("COMPLCFESAT", {{"CODEMPRESA", "01"}, {"NUMEROSERIE", "900001"}, {"NUMCUPOMINTERNO", "01000200"},
                               {"CHAVEACESSO", refChave(7)}});
     t.inserir("COMPLNFCE", {{"CODEMPRESA", "01"}, {"NUMNFCE", "00000300"}, {"SERIE", "01"}, {"CHAVEACESSO", refChave(8)}});
   },
   "refNFe=#7 | refNFe=#8"},
  {"ExportacaoIndireta",
   [](RefNFe& t) {
     t.operacao({{"OPERACAOEXPORTACAO", "3"}});
     t.garantirChaveOrigem();
     int i = 0;
     // The third key repeats the first and the fourth is blank, so four items give two references.
     // Each row has its own product code, 000001 to 000004.
     for (const QString& chave : {refChave(1), refChave(2), refChave(1), QStringLiteral(" ")})
       t.inserir("COMPLNFEI", {{"CODEMPRESA", "01"}, {"NUMNF", t.n.numNf}, {"SERIE", t.n.serie},
                               {"CODPROD", QString::number(++i).rightJustified(6, u'0')}, {"CHAVENFEORIGEM", chave}});
   },
   "refNFe=#1 | refNFe=#2"},
  {"ContraNotaDoProdutorComCTe",
   [](RefNFe& t) {
     t.operacao({{"CONTRANOTAPRODUTOR", "S"}});
     t.garantirProdutor();
     // The customer is made an individual without registration, so the producer's note comes out
     // with CPF and ISENTO. Its month comes from the row below: 1 September gives AAMM=1809.
     teste::atualizarLinha(t.conexao(), "CLIENTE", {{"PESSOA_FJ", "F"}, {"CGCCPF", kCpfCliente}, {"INSCEST", ""}},
                           {{"CODCLIENTE", t.n.codCliente}});
     t.inserir("CONTRANOTAPRODUTOR", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", t.n.tipoPedido}, {"CODPEDIDO", t.n.codPedido},
                                      {"NUMNFPRODUTOR", "4321"}, {"SERIENFPRODUTOR", "2"}, {"MODELONFPRODUTOR", "04"},
                                      {"DTEMISSAONFPRODUTOR", QDate(2018, 9, 1)}});
     // Filed under the number of the note being issued and the supplier that SetUp ties to the
     // customer; key model 57 makes it a refCTe, written after the producer's note.
     t.inserir("CHAVENFEVINCULADACTE_NFENTRCMAT", {{"CODIGO", 1}, {"CODEMPRESA", "01"}, {"CODFORNEC", kFornecedor},
                                                   {"NUMERONF", t.n.numNf}, {"CHAVEACESSO", refChave(9)}, {"MODELOCHAVE", "57"}});
   },
   "refNFP[cUF=42 AAMM=1809 CPF=12345678909 IE=ISENTO mod=04 serie=2 nNF=4321] | refCTe=#9"},
  {"ContraNotaSemNotaDoProdutor",
   [](RefNFe& t) {
     t.operacao({{"CONTRANOTAPRODUTOR", "S"}});
     // The table exists but holds no row for the order. That is accepted as no reference, unlike
     // the lookups further down that stop the document.
     t.garantirProdutor();
   },
   ""},
  // Older databases without the producer's notes or the items' origin keys: no reference.
  {"ContraNotaSemATabelaDoProdutor", [](RefNFe& t) { t.operacao({{"CONTRANOTAPRODUTOR", "S"}}); }, ""},
  {"ExportacaoIndiretaSemChavesDeOrigem", [](RefNFe& t) { t.operacao({{"OPERACAOEXPORTACAO", "3"}}); }, ""},
  {"DevolucaoDeCompraDeProdutorSemChave",
   [](RefNFe& t) {
     t.devolucao("01", "00000077");
     // The supplier type turns the purchase into a producer's note, so even a company gets refNFP,
     // with its CNPJ and registration. Leading zeros go: series 001 becomes 1 and number 000077
     // becomes 77.
     t.fornecedor({{"TIPOFORNECE", "4"}});
     t.entrada("00000077", {{"NUMERONFORIGINAL", "000077"}, {"SERIE", "001"}, {"MODELO", "04"}});
   },
   "refNFP[cUF=35 AAMM=1807 CNPJ=11222333000181 IE=110042490114 mod=01 serie=1 nNF=77]"},
  {"DevolucaoDeCompraDeProdutorComChave55",
   [](RefNFe& t) {
     t.devolucao("01", "00000077");
     t.fornecedor({{"TIPOFORNECE", "5"}});
     // With a key on the entry the reference is the key alone, even though the supplier is again a
     // producer.
     t.entrada("00000077", {{"NUMERONFORIGINAL", "000077"}, {"SERIE", "001"}, {"MODELO", "55"}, {"CHAVENFE", refChave(3)}});
   },
   "refNFe=#3"},
  {"DevolucaoDeVendaFaturadaComChave",
   [](RefNFe& t) {
     t.devolucao("51", "00000088");
     t.notaEmitida("00000088", "1", "51", refChave(2));
   },
   "refNFe=#2"},
  {"DevolucaoDeVendaFaturadaEmPapelSerieU",
   [](RefNFe& t) {
     t.devolucao("51", "00000088");
     // No key, so a paper reference is written; series U is replaced by the branch's series 2.
     t.notaEmitida("00000088", "U", "51", QString());
   },
   "refNF[cUF=42 AAMM=1809 CNPJ=06929383000163 mod=01 serie=2 nNF=88]"},
  {"DevolucaoDeCupomDaImpressora",
   [](RefNFe& t) {
     t.devolucao("56", "01000123");
     t.encerramento("0001", "000123", "0003");
   },
   "refECF[mod=2D nECF=003 nCOO=000123]"},
  {"DevolucaoDeCupomSat",
   [](RefNFe& t) {
     t.devolucao("56", "01000123");
     t.garantirSat();
     // The path takes two steps: CFESATC leads from the order to serial number and internal coupon
     // 00000055, and COMPLCFESAT gives the key for that pair. No ENCERRA row exists for this
     // coupon.
     t.inserir("CFESATC", {{"CODEMPRESA", "01"}, {"NUMEROSERIE", "900001"}, {"NUMCUPOMINTERNO", "00000055"},
                           {"TIPOPEDIDO", "56"}, {"CODPEDIDO", "01000123"}});
     t.inserir("COMPLCFESAT", {{"CODEMPRESA", "01"}, {"NUMEROSERIE", "900001"}, {"NUMCUPOMINTERNO", "00000055"},
                               {"CHAVEACESSO", refChave(4)}});
   },
   "refNFe=#4"},
  {"DevolucaoDeCupomNumaTrocaPelasOrigensDosItens",
   [](RefNFe& t) {
     t.devolucao("56", "01000123");
     // The note's operation is listed as an exchange and the returned coupon itself has no closing
     // row, so the reference is taken from the item's origin, note 00000088.
     t.inserir("PARAMTROCAS", {{"CODOPERDOCTOIDENT", "902"}, {"CODOPERDOCTONAOIDENT", t.n.codOper}});
     t.notaEmitida("00000088", "1", "51", refChave(2));
     t.origemItem(1, "NF", "00000088", "1");
   },
   "refNFe=#2"},
  {"DevolucaoDeVendaPelasOrigensDosItens",
   [](RefNFe& t) {
     t.finalidade = "4";
     // This flag on the operation, with finalidade 4 and no returned order, sends the builder to
     // the origin rows of the items.
     t.operacao({{"DEVVENDA", "S"}});
     t.notaEmitida("00000088", "1", "51", refChave(2));
     t.notaEmitida("00000089", "01", "51", QString());
     t.origemItem(1, "NF", "00000088", "1");
     // The ten-digit number still finds note 00000089. Compared as text, "0000000089" comes before
     // "00000088" because its seventh character is 0 against 8, so this reference is expected
     // first.
     t.origemItem(2, "NC", "0000000089", "01");
     t.origemItem(3, "CF", "000999", "0001"); // a coupon not closed: nothing
     t.encerramento("0002", "000777", "0004");
     t.origemItem(4, "CF", "000777", "0002");
     t.garantirSat();
     t.origemItem(5, "ST", "000555", "9001");
     // An item origin names the SAT's own coupon number, so the match is on NUMCUPOMSAT 000555 and
     // not on the internal number 00000001.
     t.inserir("COMPLCFESAT", {{"CODEMPRESA", "01"}, {"NUMEROSERIE", "9001"}, {"NUMCUPOMINTERNO", "00000001"},
                               {"NUMCUPOMSAT", "000555"}, {"CHAVEACESSO", refChave(5)}});
     t.origemItem(6, "ST", "000556", "9001"); // a SAT coupon without a key: nothing
   },
   // In the order of the origin rows (by document number as text).
   // A company customer's paper note carries the customer's CNPJ.
   "refNF[cUF=42 AAMM=1806 CNPJ=58716523000119 mod=01 serie=1 nNF=89] | refNFe=#2 | refNFe=#5 | "
   "refECF[mod=2D nECF=004 nCOO=000777]"},
  {"DevolucaoDeCompraDePessoaFisica",
   [](RefNFe& t) {
     t.finalidade = "4";
     t.operacao({{"DEVCMP", "S"}});
     t.fornecedor({{"PESSOA_FJ", "F"}, {"CGCCPF", kCpfCliente}, {"INSCEST", ""}});
     // The series written comes from the entry: its U becomes the branch's 2, although the item's
     // origin row says 1.
     t.entrada("00000070", {{"NUMERONFORIGINAL", "70"}, {"SERIE", "U"}, {"MODELO", "01"}});
     t.origemItem(1, "NF", "00000070", "1");
   },
   "refNFP[cUF=35 AAMM=1807 CPF=12345678909 IE=ISENTO mod=01 serie=2 nNF=70]"},
  // What no lookup resolves stops the document.
  {"EstornoSemChave",
   [](RefNFe& t) {
     t.estorno = std::make_unique<TPedidoestorno>();
     // Chaveacesso is left empty, and the message has to name the reversed note.
     t.estorno->Numnf = "00000020";
   },
   "", "", "nota estornada 00000020"},
  {"ComplementoSemNotaDeOrigem",
   [](RefNFe& t) { t.complemento({{"NUMNFORIGCOMPL", "00000010"}, {"SERIENFORIGEM", "1"}}); },
   "", "", "nota de origem 00000010"},
  {"CupomFaturadoNaoEncontrado",
   [](RefNFe& t) {
     t.nota({{"NOP", "5929"}});
     // The column is created but no coupon is closed, so the lookup finds no row and the message
     // carries the whole order code.
     t.garantirMaquina();
     t.inserir("NFEPEDI", {{"CODEMPRESA", "01"}, {"NUMNF", t.n.numNf}, {"SERIE", t.n.serie}, {"CODEMPRESAPEDIDO", "01"},
                           {"TIPOPEDIDO", "56"}, {"CODPEDIDO", "01000123"}});
   },
   "", "", "cupom 01000123"},
  {"DevolucaoDeVendaFaturadaSemNota",
   [](RefNFe& t) { t.devolucao("51", "00000088"); },
   "", "", "pedido devolvido 00000088"},
  {"DevolucaoDeCupomNaoEncontrado",
   [](RefNFe& t) { t.devolucao("56", "01000123"); },
   "", "", "cupom devolvido 01000123"},
  // An exchange whose items name no origin either.
  {"DevolucaoDeCupomNumaTrocaSemOrigens",
   [](RefNFe& t) {
     t.devolucao("56", "01000123");
     t.inserir("PARAMTROCAS", {{"CODOPERDOCTOIDENT", t.n.codOper}, {"CODOPERDOCTONAOIDENT", "902"}});
   },
   "", "", "cupom devolvido 01000123"},
  {"DevolucaoDeCompraSemNotaDeEntrada",
   [](RefNFe& t) { t.devolucao("01", "00000077"); },
   "", "", "nota de entrada 00000077 do fornecedor 000123"},
};

// The generator turns each row's nome into the test's suffix, so a single reference kind can be
// run with a filter.
INSTANTIATE_TEST_SUITE_P(Referencias, RefNFe, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoRef>& i) { return std::string(i.param.nome); });

// A fixture without parameters, since GoogleTest does not let TEST_F tests share a suite with the
// TEST_P ones.
class RefNFeMontagem : public TesteNFe {};

// The series of a reference, the producer predicate and the date-time text
// ide writes (the state's offset, 31/12/2024 23:59:58 at UTC-3).
TEST_F(RefNFeMontagem, SerieContraNotaEDataHora)
{
  teste::criarNotaNFeAmostra(conexao());
  // Stored with blanks around it to show that the branch's series is trimmed before it replaces a
  // "U".
  teste::atualizarLinha(conexao(), "FILIAIS", {{"SERIESINTEGRA", " 2 "}}, {{"CODEMPRESA", "01"}});
  struct CasoSerie {
    const char *serie, *saida, *entrada;
  };
  // Leading zeros are dropped, but "0" stays "0" and an empty series stays empty. The two
  // functions differ on letters: "A1" is kept for an issued note and reduced to "1" for a
  // purchase.
  for (const CasoSerie& c : QList<CasoSerie>{{"U", "2", "2"}, {" U ", "2", "2"}, {"1", "1", "1"}, {"01", "1", "1"},
                                             {"001", "1", "1"}, {"0", "0", "0"}, {"A1", "A1", "1"}, {"", "", ""}}) {
    EXPECT_EQ(G::FSerieReferenciaSaida(conexao(), c.serie, "01"), QString::fromLatin1(c.saida)) << c.serie;
    EXPECT_EQ(G::FSerieReferenciaEntrada(conexao(), c.serie, "01"), QString::fromLatin1(c.entrada)) << c.serie;
  }
  teste::gravarOperacao(conexao(), "007", {{"CONTRANOTAPRODUTOR", "S"}});
  teste::gravarOperacao(conexao(), "008", {{"CONTRANOTAPRODUTOR", "N"}});
  // The code is asked zero-padded to three.
  EXPECT_TRUE(G::FContraNotaProdutor(conexao(), "7"));
  EXPECT_TRUE(G::FContraNotaProdutor(conexao(), "007"));
  EXPECT_FALSE(G::FContraNotaProdutor(conexao(), "008"));
  // An operation that does not exist counts as false instead of raising an error.
  EXPECT_FALSE(G::FContraNotaProdutor(conexao(), "999"));

  const TSessaoNFe s = sessao(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
  EXPECT_EQ(G::FDataHoraFuso(s, "BA", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))),
            QStringLiteral("2024-12-31T23:59:58-03:00"));
  try {
    // A null date must throw; the ADD_FAILURE after it is what makes the test fail if the call
    // returns normally.
    G::FDataHoraFuso(s, "BA", QDateTime());
    ADD_FAILURE() << "data inválida aceita";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QLatin1String("Erro ao converter data :"))) << e.mensagem().toStdString();
  }
}

// The builder registered with ide: the reversal of the order reaches the
// references, and a reference that cannot be written stops the whole note.
TEST_F(RefNFeMontagem, RegistradaNoIde)
{
  const teste::TNotaNFeTeste n = teste::criarNotaNFeAmostra(conexao());
  // Stored in the database instead of handed over as in the Estorno case, so this also covers the
  // loading of the reversal on the way to the builder.
  inserir("PEDIDOESTORNO", {{"CODEMPRESA", "01"}, {"NUMNF", "00000020"}, {"SERIE", "1"}, {"TIPOPEDIDO", n.tipoPedido},
                            {"CODPEDIDO", n.codPedido}, {"CHAVEACESSO", refChave(1)}});
  G::PRegistrarNFRef();
  QTemporaryDir pasta;
  // Opens a new header query for every run and returns the error text, which is empty when the
  // note was written.
  auto gerar = [&] {
    TConsulta cab(conexao());
    QString chave, erro;
    G::PMontarXMLNFe(sessao(), cab, "01", n.numNf, n.serie, "1", pasta.path(), chave, false, erro);
    return erro;
  };
  EXPECT_EQ(gerar(), QString());
  QFile f(G::FNomeArquivoXml(pasta.path(), n.numNf));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains(("<NFref><refNFe>" + refChave(1) + "</refNFe></NFref>").toUtf8()));
  f.close();
  // Removed so that the last check speaks for the second run alone; a file left from the first
  // would make it fail.
  f.remove();

  // Without its key the reversal cannot be referenced, the same situation as in EstornoSemChave,
  // now seen through the whole note.
  teste::atualizarLinha(conexao(), "PEDIDOESTORNO", {{"CHAVEACESSO", ""}}, {{"CODEMPRESA", "01"}});
  const QString erro = gerar();
  // Unregisters the builder, which would otherwise stay in place for the tests that run later in
  // the same process.
  G::PRegistrarReferencias({});
  EXPECT_TRUE(erro.startsWith(QLatin1String("Erro ao gerar xml. Motivo: "))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(n.codPedido)) << erro.toStdString();
  EXPECT_FALSE(QFile::exists(G::FNomeArquivoXml(pasta.path(), n.numNf)));
}

} // namespace
