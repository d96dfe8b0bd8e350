// The cost calculator: the formula over the MF_ variables, the freight
// document (CT-e) spread over the NF-e it carried, the runs that rewrite the
// costs of those NF-e, the purchase-order path, atomicity under failure and
// two workstations saving CT-e of one NF-e.
#include "UTesteMateriais.h"
#include "UFalhaEmCadaComando.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/sessao/USessao.h"
#include "purchasing/custo/UPrecoCusto.h"
#include <QFile>
#include <QXmlStreamReader>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <tuple>

namespace {

// What the tests take from the public samples: a CT-e (its number, value,
// service taker, ICMS rate and value, the first key it carries) and an NF-e
// (its key, number and total).
struct TAmostras {
  QString numeroCTe;
  double totalCTe = 0;
  // Compared with MF_CIFFOB_CTE, which has to carry this code through unchanged.
  int tomador = 0;
  double aliqIcms = 0;
  double valorIcms = 0;
  // Serves as the key of a second NF-e in the tests that spread one CT-e over two invoices or
  // leave one of them pending.
  QString chaveTransportada;
  QString chaveNFe;
  QString numeroNFe;
  double totalNFe = 0;
};

QString textoDe(const QString& arquivo, const QString& elemento, const QString& atributo = {})
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QXmlStreamReader x(&f);
  while (x.readNextStartElement() || !x.atEnd()) {
    // Without an attribute name the element's text is the answer, with one the attribute's value.
    // The NF-e key needs the second way, because it is held in the Id attribute of infNFe.
    if (x.isStartElement() && x.name() == elemento)
      return atributo.isEmpty() ? x.readElementText() : x.attributes().value(atributo).toString();
    if (x.hasError()) break;
    if (!x.isStartElement()) x.readNext();
  }
  return QString();
}

const TAmostras& amostras()
{
  // The files are parsed on the first call and the result is kept for the rest of the program, so
  // every caller shares one unchanging object.
  static const TAmostras a = [] {
    const QString pasta = QStringLiteral(ORV_DADOS_TESTE_EXTERNOS);
    const QString cte = pasta + QStringLiteral("/cte/35190602427026001207570040000522031000522035-cte-multimodal.xml");
    const QString nfe = pasta + QStringLiteral("/nfe/nfe_layout4.xml");
    TAmostras r;
    r.numeroCTe = textoDe(cte, QStringLiteral("nCT"));
    r.totalCTe = textoDe(cte, QStringLiteral("vTPrest")).toDouble();
    r.tomador = textoDe(cte, QStringLiteral("toma")).toInt();
    r.aliqIcms = textoDe(cte, QStringLiteral("pICMS")).toDouble();
    r.valorIcms = textoDe(cte, QStringLiteral("vICMS")).toDouble();
    r.chaveTransportada = textoDe(cte, QStringLiteral("chave"));
    // The Id of an NF-e is the prefix "NFe" followed by the 44 digits of the key; mid(3) leaves
    // the digits, the form in which CHAVENFE and the link rows hold it.
    r.chaveNFe = textoDe(nfe, QStringLiteral("infNFe"), QStringLiteral("Id")).mid(3);
    r.numeroNFe = textoDe(nfe, QStringLiteral("nNF"));
    r.totalNFe = textoDe(nfe, QStringLiteral("vNF")).toDouble();
    return r;
  }();
  return a;
}

// An entered NF-e with one product item, as the tests need it.
struct TNota {
  // Takes what differs in nearly every test. The other fields start as a purchase under operation
  // 001, without freight, discount, ST or purchase order, and a test changes them on the object
  // before calling nota().
  TNota(QString numero_, QString chave_, double totalNF_, double totalIPI_)
    : numero(std::move(numero_)), chave(std::move(chave_)), totalNF(totalNF_), totalIPI(totalIPI_)
  {
  }
  QString numero;
  QString chave;
  double totalNF = 0;
  double totalIPI = 0;
  double icmsSubstit = 0;
  double freteNF = 0;
  double descVlrNF = 0;
  // With "S" the discount is added back to the base by which a CT-e is spread: a total of 90 with
  // a discount of 10 counts as 100. With "N" the discount plays no part there.
  QString descontoAbateIcms = QStringLiteral("N");
  // Operation 001 is seeded with ATUALEST "S". Operation 002 has "N" and keeps the runs from
  // rewriting costs.
  QString codOper = QStringLiteral("001");
  // Empty means that the invoice names no order, so its cost comes from the invoice even when
  // CUSTOPELAOC is "S".
  QString numeroOC;
  QString ciffob = QStringLiteral("1");
};

struct TItem {
  // The defaults make a line of 10 x 10 = 100, which is a tenth of an invoice of 1000 without IPI.
  // Many expected shares in the tests rest on that 0.1.
  TItem(QString codProd_ = QStringLiteral("000010"), int idItem_ = 1, double preco_ = 10, double desconto_ = 0,
        double quantidade_ = 10, QString codTribut_ = QStringLiteral("000"), QString codCsosn_ = QString(),
        double valorSubstrib_ = 0, QString codGrade_ = QStringLiteral("0001"))
    : codProd(std::move(codProd_)), idItem(idItem_), preco(preco_), desconto(desconto_), quantidade(quantidade_),
      codTribut(std::move(codTribut_)), codCsosn(std::move(codCsosn_)), valorSubstrib(valorSubstrib_),
      codGrade(std::move(codGrade_))
  {
  }
  QString codProd;
  int idItem;
  double preco;
  double desconto;
  double quantidade;
  QString codTribut;
  QString codCsosn;
  double valorSubstrib;
  QString codGrade;
};

class PrecoCusto : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    // Stands in for the user at message boxes: it records each box and gives the answers queued
    // with responder(). Without it a run that asks something could not finish unattended.
    m_roteiro = TRoteiroMensagens::instalar();
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
    // Some company names switch the calculator to rules of their own, so a test starts with none
    // and sets one only where it needs it.
    TSessao::get()->setNomeEmpresa(QString());
    // The seeds give one product for each path: 000010 is ordinary goods, 000011 is a service
    // (TIPOPROD "S") and 000012 has grid 2. Supplier 000001 enters the NF-e and 000002 the CT-e.
    for (const char* sql : {
           "UPDATE PARAFAT SET ATUALIZARPC = 'S', GRAVACUSTO = '', CUSTOPELAOC = 'N', VALIDAEMPRESAIMPORTAOC = 'N', "
           "TIPOCONTROLESUBST = '1'",
           "UPDATE PARACAD SET DECIMAISPRECOCUSTO = 2",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, STNFNAODESTACA, ATUALEST) VALUES ('001', 'COMPRAS', 'N', 'S')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, STNFNAODESTACA, ATUALEST) VALUES ('002', 'CONSIGNADO', 'N', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ESTADO) VALUES ('000001', 'DISTRIBUIDORA SUL', 'RS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ESTADO) VALUES ('000002', 'TRANSPORTES NORTE', 'SP')",
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, TIPOPROD, ALIQICMSREG00, BASEICMSREG00, DVV, PRINCIPALFORNEC) "
           "VALUES ('000010', 'PARAFUSO', 1, 'P', 18, 100, 0, '')",
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, TIPOPROD, PRINCIPALFORNEC) VALUES ('000011', 'MONTAGEM', 1, 'S', '')",
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, TIPOPROD, PRINCIPALFORNEC) VALUES ('000012', 'PORCA', 2, 'P', '')",
         })
      executar(QString::fromUtf8(sql));
  }
  void TearDown() override
  {
    // The session outlives the test, so a company name left in it would change the calculation of
    // the next one.
    TSessao::get()->setNomeEmpresa(QString());
    TesteMateriais::TearDown();
  }

  TConexaoBanco* cn() { return TConexoesPrograma::get()->CnOrvalis(); }

  void formula(const QString& texto)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("UPDATE PARAFAT SET FORMULAPC = :PFORMULA"));
    // Bound as a parameter, so a formula may hold any character without being quoted for SQL.
    q.ParamByName(QStringLiteral("PFORMULA")).setAsString(texto);
    q.ExecSQL();
  }
  // The formula is stored before the calculator is built, because a calculator keeps the one it
  // found at construction. Changing the formula later takes a new calculator.
  std::unique_ptr<TPrecoCusto> calculadora(const QString& texto)
  {
    formula(texto);
    return std::make_unique<TPrecoCusto>(cn(), db(), QStringLiteral("01"));
  }

  void nota(const TNota& n, const QString& codFornec = QStringLiteral("000001"))
  {
    // Charges are fixed at 0 and the date equals that of the movement written by item(). Header
    // and items are joined by branch, number and supplier alone, so a test may write either of
    // them first.
    TConsulta q(conexao());
    q.setSQL(QStringLiteral(
      "INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA, CODOPER, CHAVENFE, TOTALNF, TOTALIPI, "
      "ICMSUBSTIT, FRETENF, DESCVLRNF, DESCONTOABATEICMS, NUMEROOC, CIFFOB, ENCARGOS, ENCNAOTRIBUT) VALUES ('01', "
      ":PCODFORNEC, :PNUMERONF, '2024-03-05', :PCODOPER, :PCHAVE, :PTOTALNF, :PTOTALIPI, :PICMSUBSTIT, :PFRETENF, "
      ":PDESCVLRNF, :PDESCONTOABATEICMS, :PNUMEROOC, :PCIFFOB, 0, 0)"));
    q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
    q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(n.numero);
    q.ParamByName(QStringLiteral("PCODOPER")).setAsString(n.codOper);
    q.ParamByName(QStringLiteral("PCHAVE")).setAsString(n.chave);
    q.ParamByName(QStringLiteral("PTOTALNF")).setAsFloat(n.totalNF);
    q.ParamByName(QStringLiteral("PTOTALIPI")).setAsFloat(n.totalIPI);
    q.ParamByName(QStringLiteral("PICMSUBSTIT")).setAsFloat(n.icmsSubstit);
    q.ParamByName(QStringLiteral("PFRETENF")).setAsFloat(n.freteNF);
    q.ParamByName(QStringLiteral("PDESCVLRNF")).setAsFloat(n.descVlrNF);
    q.ParamByName(QStringLiteral("PDESCONTOABATEICMS")).setAsString(n.descontoAbateIcms);
    q.ParamByName(QStringLiteral("PNUMEROOC")).setAsString(n.numeroOC);
    q.ParamByName(QStringLiteral("PCIFFOB")).setAsString(n.ciffob);
    q.ExecSQL();
  }

  // The item, its COMPPROD row and its entry movement in MVGERAL.
  void item(const QString& numeroNF, const TItem& i, const QString& codFornec = QStringLiteral("000001"))
  {
    TConsulta q(conexao());
    // The tax columns are the same for every item: ICMS rate 18 on base 100, deferral of 33.33
    // percent and deferred value 6. The deferral tests expect exactly these numbers, and :PQTD
    // fills both quantity columns.
    q.setSQL(QStringLiteral(
      "INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, PRECOUNIDSAIDA, "
      "DESCVLRUNIDSAIDA, QTDUNIDSAIDA, QUANTIDADE, CODTRIBUT, CODCSOSN, VALORSUBSTRIB, ALIQICM, VLRBASEICMS, "
      "PERCDIFERIM, VALORICMSDIFERIM) VALUES ('01', :PNUMERONF, :PCODFORNEC, :PCODPROD, :PCODGRADE, :PID, :PPRECO, "
      ":PDESC, :PQTD, :PQTD, :PCODTRIBUT, :PCSOSN, :PST, 18, 100, 33.33, 6)"));
    q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(numeroNF);
    q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
    q.ParamByName(QStringLiteral("PCODPROD")).setAsString(i.codProd);
    q.ParamByName(QStringLiteral("PCODGRADE")).setAsString(i.codGrade);
    q.ParamByName(QStringLiteral("PID")).setAsInteger(i.idItem);
    q.ParamByName(QStringLiteral("PPRECO")).setAsFloat(i.preco);
    q.ParamByName(QStringLiteral("PDESC")).setAsFloat(i.desconto);
    q.ParamByName(QStringLiteral("PQTD")).setAsFloat(i.quantidade);
    q.ParamByName(QStringLiteral("PCODTRIBUT")).setAsString(i.codTribut);
    q.ParamByName(QStringLiteral("PCSOSN")).setAsString(i.codCsosn);
    q.ParamByName(QStringLiteral("PST")).setAsFloat(i.valorSubstrib);
    q.ExecSQL();
    TConsulta c(conexao());
    // Update or insert, because two items of one invoice may share product and grid and then share
    // this row. The cost 1 marks a row that no run has touched.
    c.setSQL(QStringLiteral("UPDATE OR INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) "
                            "VALUES ('01', :PCODPROD, :PCODGRADE, 1) MATCHING (CODEMPRESA, CODPROD, CODGRADE)"));
    c.ParamByName(QStringLiteral("PCODPROD")).setAsString(i.codProd);
    c.ParamByName(QStringLiteral("PCODGRADE")).setAsString(i.codGrade);
    c.ExecSQL();
    TConsulta m(conexao());
    // The item id is written as both SEQUENCIA and ID_ITEM, and the cost again starts at 1. A run
    // finds its movement by this row; when it is gone the whole run fails, as a later test shows.
    m.setSQL(QStringLiteral(
      "INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, DOCUMENTO, "
      "SEQUENCIA, QUANTIDADE, PRECOCUSTO, PRECOENTRADA, TURNO, ID_ITEM) VALUES ('01', :PCODPROD, :PCODGRADE, "
      "'2024-03-05', 'F', :PCODFORNEC, '01', :PNUMERONF, :PID, :PQTD, 1, :PPRECO, '1', :PID)"));
    m.ParamByName(QStringLiteral("PCODPROD")).setAsString(i.codProd);
    m.ParamByName(QStringLiteral("PCODGRADE")).setAsString(i.codGrade);
    m.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
    m.ParamByName(QStringLiteral("PNUMERONF")).setAsString(numeroNF);
    m.ParamByName(QStringLiteral("PID")).setAsInteger(i.idItem);
    m.ParamByName(QStringLiteral("PQTD")).setAsFloat(i.quantidade);
    m.ParamByName(QStringLiteral("PPRECO")).setAsFloat(i.preco);
    m.ExecSQL();
  }

  // A CT-e entry of the carrier 000002 and its link rows.
  void cte(const QString& numero, double total, int tomador, double aliqSt, double st, double stForaNF,
           const QStringList& chaves)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, TOTALNF, TOMADORSERVICOCTE, "
                            "ALIQICMSST, ICMSUBSTIT, ICMSSTFORANF) VALUES ('01', '000002', :PNUMERO, :PTOTAL, :PTOMA, "
                            ":PALIQ, :PST, :PSTFORA)"));
    q.ParamByName(QStringLiteral("PNUMERO")).setAsString(numero);
    q.ParamByName(QStringLiteral("PTOTAL")).setAsFloat(total);
    q.ParamByName(QStringLiteral("PTOMA")).setAsInteger(tomador);
    q.ParamByName(QStringLiteral("PALIQ")).setAsFloat(aliqSt);
    q.ParamByName(QStringLiteral("PST")).setAsFloat(st);
    q.ParamByName(QStringLiteral("PSTFORA")).setAsFloat(stForaNF);
    q.ExecSQL();
    // A CT-e may carry several NF-e, and each key gets a link row of its own.
    for (const QString& chave : chaves) vinculo(numero, chave);
  }
  void vinculo(const QString& numero, const QString& chave)
  {
    TConsulta q(conexao());
    // The NFENTRC_ columns are left null, which means that the link is not applied yet. Using the
    // CT-e in a cost fills them with the NF-e it was applied to. The code is the highest one plus
    // 1, as nothing else supplies it here.
    q.setSQL(QStringLiteral("INSERT INTO CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, "
                            "CHAVEACESSO, MODELOCHAVE) VALUES ((SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM "
                            "CHAVENFEVINCULADACTE_NFENTRCMAT), '01', '000002', :PNUMERO, :PCHAVE, '55')"));
    q.ParamByName(QStringLiteral("PNUMERO")).setAsString(numero);
    q.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave);
    q.ExecSQL();
  }

  // The query comes back open on its first row and belongs to the caller, who has to keep it alive
  // while the calculator reads from it.
  std::unique_ptr<TConsulta> abre(const QString& sql)
  {
    auto q = std::make_unique<TConsulta>(conexao());
    q->setSQL(sql);
    q->Open();
    return q;
  }
  // The cost of the invoice's first item, with the variables filled.
  double custo(TPrecoCusto& c, const QString& numeroNF, const QString& codProd = QStringLiteral("000010"))
  {
    // The header is looked up by number alone, so invoices within one test need different numbers.
    // The product row follows codProd and not the item, so codProd has to name the product of the
    // first item.
    auto cab = abre(QStringLiteral("SELECT * FROM NFENTRC WHERE NUMERONF = '%1'").arg(numeroNF));
    auto it = c.FAbreItensNFe(QStringLiteral("01"), numeroNF, QStringLiteral("000001"));
    auto pr = abre(QStringLiteral("SELECT * FROM PRODUTO WHERE CODPROD = '%1'").arg(codProd));
    return c.FCalculaPrecoCusto(*cab, *it, *pr);
  }
  double compprod(const QString& codProd, const QString& codGrade)
  {
    return valor(QStringLiteral("SELECT PRECOCUSTO FROM COMPPROD WHERE CODEMPRESA = '01' AND CODPROD = '%1' AND "
                                "CODGRADE = '%2'")
                   .arg(codProd, codGrade))
      .toDouble();
  }
  double mvgeral(const QString& numeroNF, int idItem = 1)
  {
    // Looks the movement up by document and item id, so two items with the same product and grid
    // stay apart.
    return valor(QStringLiteral("SELECT PRECOCUSTO FROM MVGERAL WHERE DOCUMENTO = '%1' AND ID_ITEM = %2")
                   .arg(numeroNF)
                   .arg(idItem))
      .toDouble();
  }
  QString aplicadoA(const QString& chave)
  {
    // LIST skips nulls, hence the "-" for a link that is not applied. One applied link gives the
    // invoice number alone; with several links the parts are joined by commas.
    return valor(QStringLiteral("SELECT LIST(COALESCE(NFENTRC_NUMERONF, '-')) FROM CHAVENFEVINCULADACTE_NFENTRCMAT "
                                "WHERE CHAVEACESSO = '%1'")
                   .arg(chave))
      .toString();
  }
  // A run as the entry window makes it: in its transaction, committed at the end.
  void naTransacao(const std::function<void()>& f)
  {
    // If f throws, confirmar is not reached and the transaction ends without its changes. The
    // failure tests depend on this to find the tables as they were.
    TTransacao t(db());
    f();
    t.confirmar();
  }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
};

// ---------------------------------------------------------------------------
// The formula

TEST_F(PrecoCusto, FormulaTabelaDeCasos)
{
  struct TCaso {
    const char* formula;
    const char* codTribut;
    const char* codCsosn;
    double esperado;   // NAN: the calculation fails
    const char* erro;  // a text the failure holds
  };
  // With price 10 and discount 1 the first two cases give 9 and show that names ignore case. CST
  // 051 means deferral and releases 18 + 33.33, while 060 gives 0. A CSOSN holding the text NAN
  // has to yield 0, not a cost that is no number.
  const TCaso casos[] = {
    {"MF_PRECONF - MF_DESCVLR", "000", "", 9, ""},
    {"mf_preconf - Mf_DescVlr", "000", "", 9, ""},
    {"MF_CST", "051", "", 51, ""},
    {"MF_CST", "060", "", NAN, "is not a valid floating point value"},
    {"MF_CSOSN", "051", "NAN", 0, ""},
    {"MF_ALIQICMFRETENF", "000", "", 0, ""},
    {"mf_tipofreteconhec", "000", "", 1, ""},
    {"MF_VALORICMSOP + MF_PERCENTUALDIF", "051", "", 18 + 33.33, ""},
    {"MF_VALORICMSOP + MF_PERCENTUALDIF", "060", "", 0, ""},
    {"MF_PRECONF(1)", "000", "", NAN, "Identifier MF_PRECONF does not require parameters"},
    {"MF_PRECONF + MF_NAOEXISTE", "000", "", NAN, "Unknown Identifier MF_NAOEXISTE"},
    {"MF_PRECONF +", "000", "", NAN, "Erro durante o cálculo do Preço Custo:"},
  };
  nota({QStringLiteral("100"), QStringLiteral("1"), 1000, 100});
  item(QStringLiteral("100"), {QStringLiteral("000010"), 1, 10, 1, 10});
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.formula) + " / " + c.codTribut);
    // No WHERE is needed, as the table holds just the one item. Changing the codes in place saves
    // entering the invoice again for each case.
    executar(QStringLiteral("UPDATE NFENTRI SET CODTRIBUT = '%1', CODCSOSN = '%2'")
               .arg(QLatin1String(c.codTribut), QLatin1String(c.codCsosn)));
    auto calc = calculadora(QString::fromUtf8(c.formula));
    // NAN compares unequal even to itself, so a failing case is recognised with isnan and not with
    // ==.
    if (std::isnan(c.esperado)) {
      const QString erro = mensagemDe([&] { custo(*calc, QStringLiteral("100")); });
      // The message is checked in three parts: the fixed heading, the reason somewhere in the
      // middle and the closing advice. The wording around the reason may vary.
      EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Erro durante o cálculo do Preço Custo:\r\n"))) << erro.toStdString();
      EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
      EXPECT_TRUE(erro.endsWith(QString::fromUtf8(
        "Acesse os parâmetros locais e avalie a composição das variáveis com os operadores.")));
    } else {
      EXPECT_NEAR(c.esperado, custo(*calc, QStringLiteral("100")), 1e-9);
    }
  }
}

TEST_F(PrecoCusto, FormulaVaziaNaoTocaAsVariaveis)
{
  nota({QStringLiteral("100"), QStringLiteral("1"), 1000, 100});
  item(QStringLiteral("100"), TItem());
  auto calc = calculadora(QString());
  EXPECT_EQ(0, custo(*calc, QStringLiteral("100")));
  // The item's price is 10, so the 0 shows that with an empty formula the variables are not filled
  // at all, rather than filled and ignored.
  EXPECT_EQ(0, calc->Variavel(QStringLiteral("MF_PRECONF")).toDouble());
  // Pins the number of variables a formula may name; adding or removing one has to be matched
  // here.
  EXPECT_EQ(58, TPrecoCusto::NomesVariaveis().size());
}

TEST_F(PrecoCusto, VariaveisDoItemENaoGeraCreditoGuardado)
{
  nota({QStringLiteral("100"), QStringLiteral("1"), 1000, 100});
  // 0.0005 is no ST value: the per-unit lookup (0.0005 / 10, truncated) gives 0.
  item(QStringLiteral("100"), {QStringLiteral("000010"), 1, 10, 1, 10, QStringLiteral("000"), QString(), 0.0005});
  // The second item has ST 5 over 10 units, or 0.5 a unit, which counts as an ST value. Its
  // variable then holds the whole 5, not the amount for one unit.
  item(QStringLiteral("100"), {QStringLiteral("000012"), 2, 9, 0, 10, QStringLiteral("000"), QString(), 5});
  // The column says that no credit is generated and the variable says that credit is generated, so
  // "S" here has to become "N" there.
  executar("UPDATE NFENTRI SET NAOGERACREDITOICMS = 'S' WHERE ID_ITEM = 1");
  executar("UPDATE NFENTRI SET NAOGERACREDITOICMS = '' WHERE ID_ITEM = 2");
  auto calc = calculadora(QStringLiteral("MF_PRECONF"));
  auto cab = abre(QStringLiteral("SELECT * FROM NFENTRC"));
  auto itens = calc->FAbreItensNFe(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("000001"));
  auto p1 = calc->FAbreProduto(QStringLiteral("000010"));
  calc->FCalculaPrecoCusto(*cab, *itens, *p1);
  EXPECT_EQ(0, calc->Variavel(QStringLiteral("MF_ICMSUBSTITEM")).toDouble());
  EXPECT_EQ(QStringLiteral("N"), calc->Variavel(QStringLiteral("MF_GERACREDITOICMS")).toString());
  EXPECT_EQ(QStringLiteral("RS"), calc->Variavel(QStringLiteral("MF_UFFORNECEDOR")).toString());
  EXPECT_EQ(QStringLiteral("01"), calc->Variavel(QStringLiteral("MF_CODFILIAL")).toString());
  EXPECT_EQ(18, calc->Variavel(QStringLiteral("MF_ALIQICMPROD")).toDouble());
  // The same calculator goes on to the second item, so a variable this item does not set still
  // shows the first item's value.
  itens->Next();
  auto p2 = calc->FAbreProduto(QStringLiteral("000012"));
  calc->FCalculaPrecoCusto(*cab, *itens, *p2);
  EXPECT_EQ(5, calc->Variavel(QStringLiteral("MF_ICMSUBSTITEM")).toDouble());
  // An empty flag leaves what the previous item set.
  EXPECT_EQ(QStringLiteral("N"), calc->Variavel(QStringLiteral("MF_GERACREDITOICMS")).toString());
}

// What the invoice header, the item's ICMS-ST row and the product's tax
// profile give the variables.
TEST_F(PrecoCusto, VariaveisDoCabecalhoEDoPerfil)
{
  struct TCaso {
    const char* nome;
    const char* sql;  // the invoice, item or profile as the case has it
    const char* variavel;
    QVariant esperado;
  };
  // A complete tax profile for product 000010 in branch 01 under operation 001. The RJ row comes
  // before the SP row, so taking the first row would give 20 and 90 instead of 12 and 70. The
  // branch's state has a trailing blank, and the match must still succeed.
  const char* const perfil[] = {
    "UPDATE PARAFAT SET CODOPERPADRAO = '001'",
    "UPDATE FILIAIS SET ESTADO = 'SP '",
    "INSERT INTO PERFILIMPOSTO (ID, ATIVO, DESCRICAO) VALUES (1, 1, 'PERFIL 1')",
    "INSERT INTO PERFILIMPOSTO_FILIAL (ID, ID_PERFILIMPOSTO, CODEMPRESA) VALUES (1, 1, '01')",
    "INSERT INTO PERFILIMPOSTO_ITENS (ID, ID_PERFILIMPOSTO, CODPROD) VALUES (1, 1, '000010')",
    "INSERT INTO PERFILIMPOSTO_OPERACAO (ID, ID_PERFILIMPOSTO, CODOPER, CST, CSOSN, CFOP) "
    "VALUES (1, 1, '001', '000', '0102', '1102')",
    "INSERT INTO PERFILIMPOSTO_TRIBUTACAO (ID, ID_PERFILIMPOSTO, PADRAO, ALIQIPI) VALUES (1, 1, 1, 0)",
    "INSERT INTO PERFILIMPOSTO_TRIBUTACAO_UF (ID, ID_PERFILIMPOSTO, ID_PERFILIMPOSTO_TRIBUTACAO, UF, ALIQICMS, BASEICMS) "
    "VALUES (1, 1, 1, 'RJ', 20, 90)",
    "INSERT INTO PERFILIMPOSTO_TRIBUTACAO_UF (ID, ID_PERFILIMPOSTO, ID_PERFILIMPOSTO_TRIBUTACAO, UF, ALIQICMS, BASEICMS) "
    "VALUES (2, 1, 1, 'SP', 12, 70)",
  };
  // Freight counts for ICMS when the flag is 1 and there is freight. A freight document of 30 over
  // invoices totalling 2000 gives this one of 1000 its half, 15; without that total it takes all
  // 30. The last two cases show the fallback to the product's own rate and base.
  const TCaso casos[] = {
    {"frete que incide", "UPDATE NFENTRC SET FRETEINCIDEICMS = 1, FRETENF = 10", "MF_FRETEINCIDEICMS", "S"},
    {"incide sem frete", "UPDATE NFENTRC SET FRETEINCIDEICMS = 1", "MF_FRETEINCIDEICMS", "N"},
    {"frete que nao incide", "UPDATE NFENTRC SET FRETEINCIDEICMS = 0, FRETENF = 10", "MF_FRETEINCIDEICMS", "N"},
    {"incidencia em branco", "UPDATE NFENTRC SET FRETENF = 10", "MF_FRETEINCIDEICMS", "N"},
    {"conhecimento de varias notas", "UPDATE NFENTRC SET FRETECONHEC = 30, TOTALNFCONHEC = 2000", "MF_FRETECONHEC", 15.0},
    {"conhecimento sem total", "UPDATE NFENTRC SET FRETECONHEC = 30", "MF_FRETECONHEC", 30.0},
    {"frete na nota", "UPDATE NFENTRC SET FRETENF = 10", "MF_ALIQICMFRETENF", 0.0},
    {"FCP-ST fora da nota", "INSERT INTO NFENTRIICMSST (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                            "VALORFCPFORA) VALUES ('01', '100', '000001', '000010', '0001', 1, 2.5)",
     "MF_VLR_FCP_ST_FORA", 2.5},
    {"sem linha de ICMS-ST", "", "MF_VLR_FCP_ST_FORA", 0.0},
    {"sem perfil: aliquota do produto", "", "MF_ALIQICMPROD", 18.0},
    {"sem perfil: base do produto", "", "MF_BASEICMPROD", 100.0},
    {"perfil: aliquota do estado da filial", "PERFIL", "MF_ALIQICMPROD", 12.0},
    {"perfil: base do estado da filial", "PERFIL", "MF_BASEICMPROD", 70.0},
    {"perfil sem tributacao padrao", "PERFIL;UPDATE PERFILIMPOSTO_TRIBUTACAO SET PADRAO = 0", "MF_ALIQICMPROD", 18.0},
    {"perfil sem linha do estado", "PERFIL;UPDATE FILIAIS SET ESTADO = 'MG'", "MF_BASEICMPROD", 100.0},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from empty tables, with the profile's dependent rows deleted before the
    // profile itself. The branch's state is not restored here, but a case that uses the profile
    // sets it again.
    for (const char* t : {"NFENTRC", "NFENTRI", "NFENTRIICMSST", "MVGERAL", "COMPPROD", "PERFILIMPOSTO_TRIBUTACAO_UF",
                          "PERFILIMPOSTO_TRIBUTACAO", "PERFILIMPOSTO_OPERACAO", "PERFILIMPOSTO_ITENS",
                          "PERFILIMPOSTO_FILIAL", "PERFILIMPOSTO"})
      executar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    nota({QStringLiteral("100"), QStringLiteral("1"), 1000, 0});
    item(QStringLiteral("100"), TItem());
    for (const QString& sql : QString::fromLatin1(c.sql).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      // The word PERFIL stands for the whole list above; a statement after the semicolon then
      // alters that profile, for example by taking away its default taxation.
      if (sql == QLatin1String("PERFIL")) {
        for (const char* p : perfil) executar(QString::fromLatin1(p));
      } else {
        executar(sql);
      }
    }
    auto calc = calculadora(QStringLiteral("MF_PRECONF"));
    // The formula names one variable and the cost stays 10 in every case. The variable under test
    // is filled all the same, whether or not the formula uses it.
    EXPECT_EQ(10, custo(*calc, QStringLiteral("100")));
    const QVariant v = calc->Variavel(QString::fromLatin1(c.variavel));
    // Numbers are compared with a tolerance, and the "S" and "N" flags as text.
    if (c.esperado.typeId() == QMetaType::Double) EXPECT_NEAR(c.esperado.toDouble(), v.toDouble(), 1e-9);
    else EXPECT_EQ(c.esperado.toString(), v.toString());
  }
}

// An item read without its CODTRIBUT column is never a deferral, whatever the row holds.
TEST_F(PrecoCusto, ItemSemColunaDoCstNaoDifere)
{
  nota({QStringLiteral("100"), QStringLiteral("1"), 1000, 0});
  item(QStringLiteral("100"), {QStringLiteral("000010"), 1, 10, 0, 10, QStringLiteral("051"), QStringLiteral("900")});
  // Reads the column names from Firebird's system table, so the query below matches the full row
  // but for the one column and follows later changes of the table.
  const QString colunas = valor("SELECT LIST(TRIM(RDB$FIELD_NAME)) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                "'NFENTRI' AND RDB$FIELD_NAME <> 'CODTRIBUT'")
                            .toString();
  // Makes sure the name is gone from the list, also as part of a longer column name, before the
  // list is used for a query without it.
  ASSERT_FALSE(colunas.contains(QStringLiteral("CODTRIBUT")));
  auto calc = calculadora(QStringLiteral("MF_VALORICMSOP + MF_PERCENTUALDIF + MF_VALORICMSDIF"));
  auto cab = abre(QStringLiteral("SELECT * FROM NFENTRC"));
  auto pr = calc->FAbreProduto(QStringLiteral("000010"));
  auto comCst = calc->FAbreItensNFe(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("000001"));
  // CST 051 releases all three values: 18 + 33.33 + 6 = 57.33.
  EXPECT_NEAR(18 + 33.33 + 6, calc->FCalculaPrecoCusto(*cab, *comCst, *pr), 1e-9);
  EXPECT_EQ(QStringLiteral("900"), calc->Variavel(QStringLiteral("MF_CSOSN")).toString());
  auto semCst = abre(QStringLiteral("SELECT %1 FROM NFENTRI").arg(colunas));
  EXPECT_EQ(0, calc->FCalculaPrecoCusto(*cab, *semCst, *pr));
  EXPECT_EQ(QString(), calc->Variavel(QStringLiteral("MF_CST")).toString());
  // The CSOSN column is in the second query, but without the CST column it is not taken over. The
  // blank also replaces the "900" left in the same calculator by the calculation before.
  EXPECT_EQ(QString(), calc->Variavel(QStringLiteral("MF_CSOSN")).toString());
}

// An item without a column the invoice's way reads fails with the prefix of
// that way, also when an order named by the invoice is not found.
TEST_F(PrecoCusto, FalhaNoCaminhoDaNota)
{
  TNota n{QStringLiteral("100"), QStringLiteral("1"), 1000, 0};
  // No order with this number exists. With CUSTOPELAOC "S" the calculator looks for it, does not
  // find it and turns to the invoice, so both passes have to end in the same error.
  n.numeroOC = QStringLiteral("000404");
  nota(n);
  item(QStringLiteral("100"), TItem());
  for (const char* custoPelaOc : {"N", "S"}) {
    SCOPED_TRACE(custoPelaOc);
    executar(QStringLiteral("UPDATE PARAFAT SET CUSTOPELAOC = '%1'").arg(QLatin1String(custoPelaOc)));
    auto calc = calculadora(QStringLiteral("MF_PRECONF"));
    auto cab = abre(QStringLiteral("SELECT * FROM NFENTRC"));
    // The query holds the keys and the price and nothing more, so the update of the variables
    // fails at a column that is not there.
    auto it = abre(QStringLiteral("SELECT CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, PRECOUNIDSAIDA FROM NFENTRI"));
    auto pr = calc->FAbreProduto(QStringLiteral("000010"));
    const QString erro = mensagemDe([&] { calc->FCalculaPrecoCusto(*cab, *it, *pr); });
    // Two headings in sequence: the outer one for the update of the variables and the inner one
    // for the invoice's way, which shows that the order's way was not the one that failed.
    EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Erro na atualização das variáveis do Preço Custo:\r\n"
                                                  "Erro no metodo PAtualizaVariaveisCustoNF:\r\n")))
      << erro.toStdString();
  }
}

TEST_F(PrecoCusto, RateioDoItemNaNota)
{
  struct TCaso {
    const char* empresa;
    double totalNF, totalIPI;
    double esperado;
  };
  // The item is worth 9 x 10 = 90. Normally IPI is taken off first, 90 / (1000 - 100) = 0.1; under
  // the named company it stays in, 90 / 1000 = 0.09. Where the divisor is 0, as in 100 - 100, the
  // share is 0 and nothing fails.
  const TCaso casos[] = {
    {"", 1000, 100, 0.1},
    {"TORMEN KAVLIS", 1000, 100, 0.09},
    {"", 100, 100, 0},
    {"TORMEN KAVLIS", 0, 0, 0},
  };
  item(QStringLiteral("100"), {QStringLiteral("000010"), 1, 9, 0, 10});
  auto calc = calculadora(QStringLiteral("MF_PERCRATEIO"));
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.empresa) + " " + std::to_string(c.totalNF));
    executar("DELETE FROM NFENTRC");
    nota({QStringLiteral("100"), QStringLiteral("1"), c.totalNF, c.totalIPI});
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(c.empresa));
    EXPECT_NEAR(c.esperado, custo(*calc, QStringLiteral("100")), 1e-12);
  }
}

TEST_F(PrecoCusto, CalculoFixoDeUmaInstalacao)
{
  // This company name selects a fixed calculation in place of the stored formula. The unknown
  // variable in the formula below would raise an error if it were evaluated.
  TSessao::get()->setNomeEmpresa(QStringLiteral("BRENTA MUSKEL FONIA"));
  // The formula is not evaluated, but it must not be empty.
  auto calc = calculadora(QStringLiteral("MF_NAOEXISTE"));
  // Supplier from RS: (P - D) + I + F + T with no IPI, freight or DVV: T = 10 x 0.18 - 1.8 = 0.
  nota({QStringLiteral("100"), QStringLiteral("1"), 100, 0});
  item(QStringLiteral("100"), TItem());
  executar("UPDATE NFENTRI SET ALIQICM = 18");
  EXPECT_NEAR(10, custo(*calc, QStringLiteral("100")), 1e-9);
  // Supplier from MG with IPI 10% and freight 10 over A = 110: R = 1, F = 1, I = 1.
  executar("UPDATE FORNECE SET ESTADO = 'MG' WHERE CODFORNEC = '000001'");
  // Freight 10 over ten units adds 1 a unit, and IPI of 10 percent on the price 10 adds another 1,
  // so the cost becomes 10 + 1 + 1 = 12.
  executar("UPDATE NFENTRC SET TOTALNF = 120, FRETENF = 10, TOTALIPI = 10");
  executar("UPDATE NFENTRI SET ALIQIPI = 10");
  EXPECT_NEAR(12, custo(*calc, QStringLiteral("100")), 1e-9);
  EXPECT_NEAR(1, calc->Variavel(QStringLiteral("MF_PERCRATEIO")).toDouble(), 1e-12);
  // A zero divisor fails, never an infinite cost.
  executar("UPDATE NFENTRC SET TOTALNF = 10, FRETENF = 10");
  // Total and freight are both 10 now, so the amount to divide by, total less freight, is 0.
  // Unlike the share in the test before, this is an error and not 0.
  const QString erro = mensagemDe([&] { custo(*calc, QStringLiteral("100")); });
  EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Erro durante o cálculo do Preço Custo:"))) << erro.toStdString();
}

// ---------------------------------------------------------------------------
// The CT-e

TEST_F(PrecoCusto, CTeDeUmaNotaComAmostrasReais)
{
  const TAmostras& a = amostras();
  // These three stop the test when a sample file could not be read, since empty keys and a zero
  // total would make the later comparisons say nothing.
  ASSERT_EQ(44, a.chaveNFe.size());
  ASSERT_EQ(44, a.chaveTransportada.size());
  ASSERT_GT(a.totalCTe, 0);
  // The NF-e of the sample, entered with its total; its item is a quarter of it.
  nota({a.numeroNFe, a.chaveNFe, a.totalNFe, 0});
  // Price total / 40 times quantity 10 is total / 4, hence the share of 0.25 expected below.
  item(a.numeroNFe, {QStringLiteral("000010"), 1, a.totalNFe / 40, 0, 10});
  cte(a.numeroCTe, a.totalCTe, a.tomador, a.aliqIcms, a.valorIcms, 3.5, {a.chaveNFe});
  auto calc = calculadora(QStringLiteral("MF_FRETE_CTE + MF_VALORST_CTE + MF_ALIQICMS_CTE + MF_FRETE_ICMSSTFNF_CTE + "
                                         "MF_CIFFOB_CTE"));
  EXPECT_TRUE(calc->UsaVariaveisCTe());
  // Calculating with a CT-e writes to the link row, so a transaction is open around it. It is not
  // confirmed, and the link is left unapplied once the test ends.
  TTransacao t(db());
  auto cab = calc->FAbreNFePorChave(a.chaveNFe);
  auto it = calc->FAbreItensNFe(QStringLiteral("01"), a.numeroNFe, QStringLiteral("000001"));
  auto pr = calc->FAbreProduto(QStringLiteral("000010"));
  const double c = calc->FCalculaPrecoCusto(*cab, *it, *pr);
  EXPECT_NEAR(0.25, calc->Variavel(QStringLiteral("MF_PERCRATEIO")).toDouble(), 1e-12);
  // The freight is cut down to the item's share. ST value, rate and taker are compared unreduced,
  // since this NF-e is the only one on the CT-e.
  EXPECT_NEAR(a.totalCTe * 0.25, calc->Variavel(QStringLiteral("MF_FRETE_CTE")).toDouble(), 1e-9);
  EXPECT_EQ(a.tomador, calc->Variavel(QStringLiteral("MF_CIFFOB_CTE")).toInt());
  EXPECT_EQ(a.valorIcms, calc->Variavel(QStringLiteral("MF_VALORST_CTE")).toDouble());
  EXPECT_EQ(a.aliqIcms, calc->Variavel(QStringLiteral("MF_ALIQICMS_CTE")).toDouble());
  EXPECT_NEAR(a.totalCTe * 0.25 + a.valorIcms + a.aliqIcms + 3.5 + a.tomador, c, 1e-9);
  // The link is applied (in the run's transaction).
  EXPECT_EQ(a.numeroNFe.toInt(), calc->FDescricaoNFeVinculada(a.chaveNFe, a.numeroCTe).left(27).trimmed().toInt());
  EXPECT_TRUE(calc->ChavesPendentes().isEmpty());
}

TEST_F(PrecoCusto, CTeRateadoEntreDuasNotas)
{
  const TAmostras& a = amostras();
  const QString k1 = a.chaveNFe, k2 = a.chaveTransportada;
  struct TCaso {
    const char* nome;
    double total1, total2;  // bases (no ST, freight or charges); < 0: the second NF-e is not entered
    const char* abate2;
    double descVlr2;
    // Of the CT-e's 80, the first NF-e takes 300 / 400, which is 60, and its item, being half of
    // the NF-e, takes 30.
    double frete1;  // expected MF_FRETE_CTE of the first NF-e's item (NAN: the share fails)
    // ST is split between the invoices but not among the items: 0.75 x 40 = 30 for the whole NF-e.
    double st1;
    bool pendente;
  };
  // In the second case the 90 counts as 100 because of the discount of 10, so the shares equal
  // those of the first. In the last, 50 and -50 add up to 0, and a share of nothing has to fail.
  const TCaso casos[] = {
    {"300/100", 300, 100, "N", 0, 60 * 0.5, 0.75 * 40, false},
    {"desconto abate", 300, 90, "S", 10, 60 * 0.5, 0.75 * 40, false},
    {"desconto zero", 300, 100, "S", 0, 60 * 0.5, 0.75 * 40, false},
    {"pendente", 300, -1, "N", 0, 0, 0, true},
    {"50/-50", 50, -50, "N", 0, NAN, 0, false},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"NFENTRC", "NFENTRI", "NFENTRCMAT", "CHAVENFEVINCULADACTE_NFENTRCMAT", "MVGERAL", "COMPPROD"})
      executar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    nota({QStringLiteral("101"), k1, c.total1, 0});
    item(QStringLiteral("101"), {QStringLiteral("000010"), 1, c.total1 / 20, 0, 10});  // half of the NF-e
    // A negative total normally means that the second NF-e is not entered. The 50/-50 case needs
    // its negative invoice, and its NAN lets it in.
    if (c.total2 >= 0 || std::isnan(c.frete1)) {
      TNota n2{QStringLiteral("102"), k2, c.total2, 0};
      n2.descontoAbateIcms = QString::fromLatin1(c.abate2);
      n2.descVlrNF = c.descVlr2;
      nota(n2);
    }
    cte(a.numeroCTe, 80, a.tomador, 12, 40, 0, {k1, k2});
    auto calc = calculadora(QStringLiteral("MF_FRETE_CTE"));
    // Opened after the rows of the case are written and not confirmed, so the links applied by the
    // calculation are gone before the next case deletes and enters everything anew.
    TTransacao t(db());
    if (std::isnan(c.frete1)) {
      const QString erro = mensagemDe([&] { custo(*calc, QStringLiteral("101")); });
      EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Erro na atualização das variáveis do Preço Custo:")))
        << erro.toStdString();
      continue;
    }
    EXPECT_NEAR(c.frete1, custo(*calc, QStringLiteral("101")), 1e-9);
    EXPECT_NEAR(c.st1, calc->Variavel(QStringLiteral("MF_VALORST_CTE")).toDouble(), 1e-9);
    // The rate is no amount and is not divided: it stays 12, or is 0 as long as one of the
    // invoices is pending.
    EXPECT_EQ(c.pendente ? 0.0 : 12.0, calc->Variavel(QStringLiteral("MF_ALIQICMS_CTE")).toDouble());
    EXPECT_EQ(c.pendente ? k2 + QStringLiteral("\r\n") : QString(), calc->ChavesPendentes());
    // The description exists just for an applied link, so an empty one shows that the pending case
    // applied nothing, not even to the invoice that is entered.
    EXPECT_EQ(c.pendente, calc->FDescricaoNFeVinculada(k1, a.numeroCTe).isEmpty());
  }
}

TEST_F(PrecoCusto, DescricaoDaNotaVinculadaEConfirmacaoDeUso)
{
  const TAmostras& a = amostras();
  nota({QStringLiteral("123"), a.chaveNFe, 500, 0});
  cte(a.numeroCTe, a.totalCTe, a.tomador, 0, 0, 0, {a.chaveNFe});
  auto calc = calculadora(QStringLiteral("MF_FRETE_CTE"));
  // The link row exists but names no invoice yet, and an unapplied link has no description.
  EXPECT_EQ(QString(), calc->FDescricaoNFeVinculada(a.chaveNFe, a.numeroCTe));
  // Applies the link by hand, as a calculation would, so that the questions about it can be tested
  // apart from any cost.
  executar(QStringLiteral("UPDATE CHAVENFEVINCULADACTE_NFENTRCMAT SET NFENTRC_CODEMPRESA = '01', "
                          "NFENTRC_CODFORNEC = '000001', NFENTRC_NUMERONF = '123'"));
  // 24 blanks and the three digits of 123 make the 27 characters of the number column.
  EXPECT_EQ(QString(24, QLatin1Char(' ')) + QStringLiteral("123 / 000001 - DISTRIBUIDORA SUL"),
            calc->FDescricaoNFeVinculada(a.chaveNFe, a.numeroCTe));
  EXPECT_EQ(QString(), calc->FDescricaoNFeVinculada(a.chaveNFe, QStringLiteral("999")));
  EXPECT_EQ(a.tomador, calc->FTomadorServicoCTe(a.chaveNFe, a.numeroCTe));
  // Keys of its own: used without asking.
  EXPECT_TRUE(calc->FConfirmaUsoCTe(a.numeroCTe, {a.chaveNFe}));
  // No box at all: a CT-e whose keys belong to no other CT-e is used without a question.
  EXPECT_TRUE(m_roteiro->caixas().isEmpty());
  // A second CT-e of the same key: the one whose value is applied decides.
  cte(QStringLiteral("777"), 10, 1, 0, 0, 0, {a.chaveNFe});
  // The link applied above belongs to the sample's CT-e, so 777 is turned down and the other
  // accepted, both without asking.
  EXPECT_FALSE(calc->FConfirmaUsoCTe(QStringLiteral("777"), {a.chaveNFe}));
  EXPECT_TRUE(calc->FConfirmaUsoCTe(a.numeroCTe, {a.chaveNFe}));
  // None applied: asked, when every NF-e is entered.
  executar("UPDATE CHAVENFEVINCULADACTE_NFENTRCMAT SET NFENTRC_CODEMPRESA = NULL, NFENTRC_CODFORNEC = NULL, "
           "NFENTRC_NUMERONF = NULL");
  // The answer is queued before the call because the question is asked and answered inside it.
  m_roteiro->responder(false);
  EXPECT_FALSE(calc->FConfirmaUsoCTe(QStringLiteral("777"), {a.chaveNFe}));
  ASSERT_EQ(1, m_roteiro->caixas().size());
  // A confirmation box with OK and Cancel; OK uses the value.
  EXPECT_EQ(m_roteiro->caixas().last().tipo, TTipoMensagem::Confirmacao);
  EXPECT_EQ(m_roteiro->caixas().last().botoes, TBotoesMensagem::OkCancelar);
  m_roteiro->responder(true);
  EXPECT_TRUE(calc->FConfirmaUsoCTe(QStringLiteral("777"), {a.chaveNFe}));
  ASSERT_EQ(2, m_roteiro->caixas().size());
  EXPECT_EQ(m_roteiro->caixas().last().botoes, TBotoesMensagem::OkCancelar);
  EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(QString::fromUtf8("Deseja usar o valor da nota fiscal CT-e nº 777")));
  EXPECT_TRUE(m_roteiro->ultimoTexto().endsWith(
    QString::fromUtf8(" no cálculo de preço de custo dos produtos relacionados as chaves de acesso?\r\n"
                      "Caso cancele, ao alterar esta nota será perguntado novamente.")));
  // A key whose NF-e is not entered, or has no base: not used, nothing asked.
  for (const char* sql : {"UPDATE NFENTRC SET TOTALNF = 0", "DELETE FROM NFENTRC"}) {
    SCOPED_TRACE(sql);
    executar(QString::fromLatin1(sql));
    EXPECT_FALSE(calc->FConfirmaUsoCTe(QStringLiteral("777"), {a.chaveNFe}));
    // The count is still 2. The question would make no sense without a base to spread over, so the
    // answer is no before any box is shown.
    EXPECT_EQ(2, m_roteiro->caixas().size());
  }
}

// The ICMS-ST of a key linked to two CT-e comes from the CT-e named by the applied link.
TEST_F(PrecoCusto, IcmsStDoCTeNomeadoPeloVinculoAplicado)
{
  const TAmostras& a = amostras();
  nota({QStringLiteral("123"), a.chaveNFe, 500, 0});
  // This CT-e comes first and has figures of its own (1, 11, 111), so taking any one of them
  // instead of the applied CT-e's would be noticed.
  cte(QStringLiteral("555"), 10, 0, 1, 11, 111, {a.chaveNFe});
  cte(a.numeroCTe, a.totalCTe, a.tomador, a.aliqIcms, a.valorIcms, 7, {a.chaveNFe});
  executar(QStringLiteral("UPDATE CHAVENFEVINCULADACTE_NFENTRCMAT SET NFENTRC_CODEMPRESA = '01', "
                          "NFENTRC_CODFORNEC = '000001', NFENTRC_NUMERONF = '123' WHERE NUMERONF = '%1'")
             .arg(a.numeroCTe));
  auto calc = calculadora(QStringLiteral("MF_FRETE_CTE"));
  const auto dados = calc->PBuscaDadosCTe(a.chaveNFe);
  // Stops here when nothing was found, because the optional is dereferenced below.
  ASSERT_TRUE(dados.has_value());
  EXPECT_EQ(a.numeroCTe, dados->numero);
  EXPECT_EQ(a.valorIcms, dados->icmsSt);
  EXPECT_EQ(a.aliqIcms, dados->aliqIcmsSt);
  EXPECT_EQ(7, dados->icmsStForaNF);
  // A key that no CT-e is linked to gives no data, which is not the same as data full of zeros.
  EXPECT_FALSE(calc->PBuscaDadosCTe(QStringLiteral("1234")).has_value());
}

// ---------------------------------------------------------------------------
// The runs

class RecalculoCTe : public PrecoCusto {
protected:
  // The NF-e of the sample with a product (10.006 after the CT-e), a service
  // and a product with grid 2; a CT-e of 80 linked to it alone.
  void SetUp() override
  {
    PrecoCusto::SetUp();
    const TAmostras& a = amostras();
    m_chave = a.chaveNFe;
    m_numero = a.numeroNFe;
    m_cte = a.numeroCTe;
    nota({m_numero, m_chave, 1000, 0});
    // Three lines of 100 each in an invoice of 1000, so every one has the share 0.1. Their
    // products are goods, a service and a product with grid 2 entered under grid 0007.
    item(m_numero, {QStringLiteral("000010"), 1, 10, 0, 10});
    item(m_numero, {QStringLiteral("000011"), 2, 10, 0, 10});
    item(m_numero, {QStringLiteral("000012"), 3, 10, 0, 10, QStringLiteral("000"), QString(), 0, QStringLiteral("0007")});
    // For a product with grid 2 the run writes the cost to the row of grid "0000". item() creates
    // only the row of grid 0007, so this one has to be added.
    executar("INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) VALUES ('01', '000012', '0000', 1)");
    // The CT-e is worth just 0.06, which puts a third decimal into the cost. That makes it visible
    // whether a run rounds: 10.01 if it does, 10.006 if not.
    cte(m_cte, 0.06, a.tomador, 0, 0, 0, {m_chave});
    // MF_PERCRATEIO is 0.1: 10 + 0.06 x 0.1 = 10.006.
    m_calc = calculadora(QStringLiteral("MF_PRECONF + MF_FRETE_CTE"));
  }
  // The tables a run may change. Failure tests compare them before and after, and the link table
  // is among them because applying the CT-e is part of the run.
  const QStringList kTabelas = {"COMPPROD", "MVGERAL", "MOVLOG", "CHAVENFEVINCULADACTE_NFENTRCMAT"};
  QString m_chave, m_numero, m_cte;
  std::unique_ptr<TPrecoCusto> m_calc;
};

TEST_F(RecalculoCTe, AplicaArredondadoSemServicosEGrade2)
{
  // Runs in its own transaction and commits, so that the checks below read what has been stored
  // and not work in progress.
  naTransacao([&] { m_calc->PAplicaCTeNasNFe({m_chave}, m_cte); });
  EXPECT_DOUBLE_EQ(10.01, compprod("000010", "0001"));
  EXPECT_DOUBLE_EQ(10.01, mvgeral(m_numero, 1));
  EXPECT_DOUBLE_EQ(1, compprod("000011", "0001"));  // service: kept
  EXPECT_DOUBLE_EQ(1, mvgeral(m_numero, 2));
  EXPECT_DOUBLE_EQ(10.01, compprod("000012", "0000"));  // grid 2: the "0000" row
  // The movement's new cost is reprocessed by the ledger, which writes the
  // row of the movement's own grid as well.
  EXPECT_DOUBLE_EQ(10.01, compprod("000012", "0007"));
  EXPECT_DOUBLE_EQ(10.01, mvgeral(m_numero, 3));  // the movement of the item's own grid
  EXPECT_EQ(m_numero, aplicadoA(m_chave));
  // MOVLOG receives a row when a movement is not found, so 0 means that each movement was altered
  // where it stood.
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM MOVLOG").toInt());
}

TEST_F(RecalculoCTe, ExclusaoPerguntaIncluiServicosESemCTeNaoArredonda)
{
  naTransacao([&] { m_calc->PAplicaCTeNasNFe({m_chave}, m_cte); });
  // No: nothing changes and the deletion must not go on.
  m_roteiro->responder(false);
  // Starts as true so that the false expected below must come from the call.
  bool seguir = true;
  naTransacao([&] { seguir = m_calc->FRecalculaExclusaoCTe(m_cte, QStringLiteral("000002")); });
  EXPECT_FALSE(seguir);
  EXPECT_DOUBLE_EQ(10.01, compprod("000010", "0001"));
  const QString pergunta = m_roteiro->ultimoTexto();
  EXPECT_TRUE(pergunta.startsWith(QString::fromUtf8("Ao excluir a nota fiscal CT-e nº ") + m_cte)) << pergunta.toStdString();
  // The heading of the list is filled up to 126 characters, and the invoice number is set to the
  // right in 27, as in the description of a linked NF-e.
  EXPECT_TRUE(pergunta.contains(QString::fromUtf8("Nota Fiscal (NF-e) / Fornecedor:").leftJustified(126) +
                                QStringLiteral("\r\n") + QString(27 - m_numero.size(), QLatin1Char(' ')) + m_numero +
                                QStringLiteral(" / 000001 - DISTRIBUIDORA SUL\r\n")));
  // Yes: recomputed without the CT-e, services included, rounded; the link unapplied.
  m_roteiro->responder(true);
  naTransacao([&] { seguir = m_calc->FRecalculaExclusaoCTe(m_cte, QStringLiteral("000002")); });
  EXPECT_TRUE(seguir);
  EXPECT_DOUBLE_EQ(10, compprod("000010", "0001"));
  // Applying the CT-e left the service at 1; deleting it recomputes services too, so its cost
  // becomes the plain price of 10.
  EXPECT_DOUBLE_EQ(10, compprod("000011", "0001"));
  EXPECT_EQ(QStringLiteral("-"), aplicadoA(m_chave));
  EXPECT_TRUE(m_calc->ChavesPendentes().isEmpty());
  // Nothing applied any more: deleting again asks nothing and lets it go on.
  const int caixas = m_roteiro->caixas().size();
  // The first deletion removed the link's invoice, so this one finds nothing to recompute and has
  // no reason to ask.
  naTransacao([&] { seguir = m_calc->FRecalculaExclusaoCTe(m_cte, QStringLiteral("000002")); });
  EXPECT_TRUE(seguir);
  EXPECT_EQ(caixas, m_roteiro->caixas().size());
  // Without a CT-e number and supplier the answer is no, unlike the case of a CT-e that has
  // nothing applied.
  EXPECT_FALSE(m_calc->FRecalculaExclusaoCTe(QString(), QString()));

  // The NF-e whose link was removed: recomputed without the CT-e, not rounded.
  formula(QStringLiteral("MF_PRECONF + 0.006"));
  // A new calculator, since m_calc still holds the formula with the CT-e freight. The added 0.006
  // reveals rounding: this run stores 10.006 as it is.
  TPrecoCusto semCTe(cn(), db(), QStringLiteral("01"));
  naTransacao([&] { semCTe.PRecalculaSemCTe(m_chave); });
  EXPECT_DOUBLE_EQ(10.006, compprod("000010", "0001"));
  EXPECT_DOUBLE_EQ(10, compprod("000011", "0001"));  // the service is not recomputed
  // The recomputed key is reported as pending, because its cost now stands without the CT-e.
  EXPECT_EQ(m_chave, semCTe.ChavesPendentes());
}

TEST_F(RecalculoCTe, OperacaoQueNaoAtualizaCustoDeixaTudo)
{
  struct TCaso {
    const char* nome;
    const char* sql;
  };
  // Each of these conditions is enough to stop the run: an operation that does not update stock,
  // an operation listed in GRAVACUSTO, the update of costs switched off, and an invoice of another
  // branch.
  const TCaso casos[] = {
    {"ATUALEST N", "UPDATE NFENTRC SET CODOPER = '002'"},
    {"GRAVACUSTO", "UPDATE PARAFAT SET GRAVACUSTO = '005,001'"},
    {"ATUALIZARPC N", "UPDATE PARAFAT SET ATUALIZARPC = 'N'"},
    {"NF-e de outra filial", "UPDATE NFENTRC SET CODEMPRESA = '02'"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Puts the invoice and the parameters back before each case, so that the case's own statement
    // is the single obstacle.
    executar("UPDATE NFENTRC SET CODOPER = '001', CODEMPRESA = '01'");
    executar("UPDATE PARAFAT SET GRAVACUSTO = '', ATUALIZARPC = 'S'");
    executar(QString::fromLatin1(c.sql));
    TPrecoCusto calc(cn(), db(), QStringLiteral("01"));
    // Taken after the case's statement and right before the run, so a difference can come only
    // from the run. An empty one also shows that the link was not applied.
    const auto antes = teste::fotografa(conexao(), kTabelas);
    naTransacao([&] { calc.PAplicaCTeNasNFe({m_chave}, m_cte); });
    EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kTabelas)));
  }
  // A formula without a CT-e value variable: nothing at all.
  formula(QStringLiteral("MF_PRECONF + MF_CIFFOB_CTE"));
  // The last case left the invoice in another branch. With everything back in order, the formula
  // is the one reason left for the run to do nothing: MF_CIFFOB_CTE belongs to the CT-e but is no
  // value of it.
  executar("UPDATE PARAFAT SET GRAVACUSTO = '', ATUALIZARPC = 'S'");
  executar("UPDATE NFENTRC SET CODOPER = '001', CODEMPRESA = '01'");
  TPrecoCusto calc(cn(), db(), QStringLiteral("01"));
  const auto antes = teste::fotografa(conexao(), kTabelas);
  naTransacao([&] { calc.PAplicaCTeNasNFe({m_chave}, m_cte); });
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kTabelas)));
}

TEST_F(RecalculoCTe, VariasChavesComNotaPendenteAvisaEDesfazVinculo)
{
  const QString k2 = amostras().chaveTransportada;
  // Adds a second key whose NF-e is not entered. The CT-e cannot be spread while one base is
  // unknown, so it is left out of the cost of the entered invoice as well.
  vinculo(m_cte, k2);
  naTransacao([&] { m_calc->PAplicaCTeNasNFe({m_chave, k2}, m_cte); });
  // Computed without the CT-e (10, rounded), the link left unapplied.
  EXPECT_DOUBLE_EQ(10, compprod("000010", "0001"));
  EXPECT_EQ(QStringLiteral("-"), aplicadoA(m_chave));
  ASSERT_FALSE(m_roteiro->caixas().isEmpty());
  const QStringList linhas = m_roteiro->ultimoTexto().split(QStringLiteral("\r\n"));
  // The lines are read by index up to 6, so fewer than seven end the test here.
  ASSERT_GE(linhas.size(), 7);
  // The text lines padded to 96, a blank line before the keys.
  for (int i : {0, 1, 2, 3, 5}) EXPECT_EQ(96, linhas[i].size()) << i;
  EXPECT_EQ(QString(), linhas[4]);
  EXPECT_TRUE(linhas[5].startsWith(QStringLiteral("Chave(s) de acesso relacionada(s) ao CT-e:")));
  EXPECT_EQ(k2, linhas[6]);
}

TEST_F(RecalculoCTe, FalhaNaGravacaoLevantaENadaFica)
{
  // The movement of the first item is gone: the box, then the run fails and
  // the window's rollback leaves everything as it was.
  executar(QStringLiteral("DELETE FROM MVGERAL WHERE ID_ITEM = 1"));
  const auto antes = teste::fotografa(conexao(), kTabelas);
  // The transaction lies inside the function whose error is caught, so the exception passes
  // through it and rolls it back before the tables are compared.
  const QString erro = mensagemDe([&] { naTransacao([&] { m_calc->PAplicaCTeNasNFe({m_chave}, m_cte); }); });
  EXPECT_EQ(QString::fromUtf8("Não conseguiu recalcular o preço de custo!"), erro);
  // The text reaches the user in a box and the caller as an exception. The exception is what keeps
  // the window from committing half a run.
  EXPECT_EQ(QString::fromUtf8("Não conseguiu recalcular o preço de custo!"), m_roteiro->ultimoTexto());
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kTabelas)));
  // After a failure the connection has to be free of a transaction, or the next save would join
  // the remains of this one.
  EXPECT_FALSE(db()->emTransacao());
}

TEST_F(RecalculoCTe, FalhaEmCadaComandoAoAplicar)
{
  teste::verificaFalhaEmCadaComando(conexao(), kTabelas, [&] {
    naTransacao([&] { m_calc->PAplicaCTeNasNFe({m_chave}, m_cte); });
  });
  // The rounded cost with its freight is in place at the end, so the failures forced before it did
  // not stop the run from succeeding later on the same data.
  EXPECT_DOUBLE_EQ(10.01, compprod("000010", "0001"));
}

TEST_F(RecalculoCTe, FalhaEmCadaComandoAoExcluir)
{
  naTransacao([&] { m_calc->PAplicaCTeNasNFe({m_chave}, m_cte); });
  // The deletion asks its question each time it runs, and the helper runs it over and over, so a
  // large stock of yes answers is queued beforehand.
  for (int i = 0; i < 200; ++i) m_roteiro->responder(true);
  teste::verificaFalhaEmCadaComando(conexao(), kTabelas, [&] {
    naTransacao([&] { m_calc->FRecalculaExclusaoCTe(m_cte, QStringLiteral("000002")); });
  });
  // Back to the price alone, so the last run of the deletion went through to the end.
  EXPECT_DOUBLE_EQ(10, compprod("000010", "0001"));
}

// Two workstations saving CT-e of one NF-e: the second waits for the first,
// then runs again over what it committed; each run whole.
TEST_F(RecalculoCTe, DuasEstacoesNaMesmaNota)
{
  TConexaoBanco* outra = conexao();
  // Built before the formula changes and therefore still works with MF_PRECONF + MF_FRETE_CTE,
  // while the calculator below takes the new one. The costs then tell which station wrote last.
  TPrecoCusto daOutra(outra, outra, QStringLiteral("01"));
  // This workstation recomputes without the CT-e, with a formula of its own.
  formula(QStringLiteral("MF_PRECONF + 1"));
  TPrecoCusto esta(cn(), db(), QStringLiteral("01"));
  // The other workstation applies the CT-e and holds its transaction open.
  outra->iniciarTransacao();
  daOutra.PAplicaCTeNasNFe({m_chave}, m_cte);
  // Written by the thread and read by the test, hence atomic.
  std::atomic<bool> viu{false};
  // The commit has to come from a second thread, because this one blocks on the rows of COMPPROD
  // that the other station holds. The helper commits once it sees the wait.
  std::thread confirma([&] { teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("COMPPROD"), outra, viu); });
  naTransacao([&] { esta.PRecalculaSemCTe(m_chave); });
  // Joined before anything is checked, so that the other connection has finished and the flag has
  // its final value.
  confirma.join();
  // Without a real wait the test would show two runs one after the other and say nothing about
  // stations that meet.
  EXPECT_TRUE(viu.load());
  // 10 + 1 = 11 comes from this station's formula; a cost of 10.01 would be the other station's
  // and mean that this run was lost.
  EXPECT_DOUBLE_EQ(11, compprod("000010", "0001"));
  EXPECT_DOUBLE_EQ(11, mvgeral(m_numero, 1));
  EXPECT_DOUBLE_EQ(11, compprod("000012", "0000"));
  // The link applied by the first station remains, as the run without the CT-e rewrites costs and
  // does not undo what the other committed.
  EXPECT_EQ(m_numero, aplicadoA(m_chave));
}

// The procedure alters the row of the item id; a missing row is inserted and
// the miss written to MOVLOG.
TEST_F(PrecoCusto, ProcedimentoAlteraMovimentoDoItem)
{
  item(QStringLiteral("100"), {QStringLiteral("000010"), 1, 10, 0, 4});
  // Same invoice, product and grid as the line above, so the item id is all that tells the two
  // movements apart.
  item(QStringLiteral("100"), {QStringLiteral("000010"), 2, 10, 0, 6});
  // Calls the procedure with values that differ from those item() wrote: quantity 5, cost 12.5,
  // entry price 9 and shift 2.
  const auto executa = [&](int idItem, const char* tipoMov) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("EXECUTE PROCEDURE PGRAVA_MVGERAL_COM_ID('01', '000010', '0001', '2024-03-05', 'F', "
                            "'000001', :PTIPOMOV, '100', 5, 12.5, 0, 9, '2', '', 'N', 'N', 'A', :PID)"));
    q.ParamByName(QStringLiteral("PTIPOMOV")).setAsString(QString::fromLatin1(tipoMov));
    q.ParamByName(QStringLiteral("PID")).setAsInteger(idItem);
    q.ExecSQL();
  };
  executa(2, "01");
  // Each entry gives a column, its value in row 1, which must stay as entered, and its value in
  // row 2, which must be the new one. An update by product and document alone would change both.
  for (const auto& [coluna, esperado1, esperado2] :
       {std::tuple{"QUANTIDADE", 4.0, 5.0}, {"PRECOCUSTO", 1.0, 12.5}, {"PRECOENTRADA", 10.0, 9.0}}) {
    const QString sql = QStringLiteral("SELECT %1 FROM MVGERAL WHERE ID_ITEM = ").arg(QLatin1String(coluna));
    EXPECT_EQ(esperado1, valor(sql + QStringLiteral("1")).toDouble()) << coluna;
    EXPECT_EQ(esperado2, valor(sql + QStringLiteral("2")).toDouble()) << coluna;
  }
  EXPECT_EQ(QStringLiteral("2"), valor("SELECT TURNO FROM MVGERAL WHERE ID_ITEM = 2").toString());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM MOVLOG").toInt());
  // No movement has id 3, so the call takes the other way: a third row appears and the miss is
  // logged.
  executa(3, "01");
  EXPECT_EQ(3, valor("SELECT COUNT(*) FROM MVGERAL").toInt());
  EXPECT_EQ(3, valor("SELECT SEQUENCIA FROM MVGERAL WHERE ID_ITEM = 3").toInt());
  // The miss is logged as the writer of the older update list logs it.
  EXPECT_EQ(1, valor(QString::fromUtf8("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'MVGeral' AND ACAO = 'Alteração' "
                                       "AND USUARIO = 'ERRO' AND SISTEMA = 'FAT' AND OBSERVACAO = 'Registro não "
                                       "localizado !'"))
                 .toInt());
}

// ---------------------------------------------------------------------------
// The purchase order

TEST_F(PrecoCusto, VariaveisDaOrdemDeCompra)
{
  // The order's total is 2 x 10 for the first item, 2 of IPI on it, 30 for the second item and 5
  // of freight, which makes 57. The second item has no currency and its product differs from the
  // invoice's.
  for (const char* sql : {
         "UPDATE PARAFAT SET CUSTOPELAOC = 'S'",
         "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, TIPOPROD, SUBSTRIB, PRINCIPALFORNEC) VALUES ('000020', 'ARRUELA', 1, 'P', 'S', '')",
         "INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA, VLRFRETE, ICMSUBSTIT, ENCARGOS, DESCONTOVLR) "
         "VALUES ('000057', '01', 5, 0, 0, 0)",
         "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, CODGRADE, QUANTIDADE, PRECOUNIT, DESCONTO, ALIQIPI, "
         "ALIQICMS, CODMOEDA) VALUES ('000057', '01', 1, '000010', '0001', 2, 10, 1, 10, 18, '01')",
         "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, CODGRADE, QUANTIDADE, PRECOUNIT, DESCONTO, ALIQIPI, "
         "ALIQICMS, CODMOEDA) VALUES ('000057', '01', 2, '000020', '0001', 1, 30, 0, 0, 0, NULL)",
       })
    executar(QString::fromUtf8(sql));
  // The invoice's total, IPI, price, discount and quantity all differ from the order's, so each
  // value below shows which of the two it was read from.
  TNota n{QStringLiteral("100"), QStringLiteral("1"), 999, 99};
  n.numeroOC = QStringLiteral("000057");
  nota(n);
  item(QStringLiteral("100"), {QStringLiteral("000010"), 1, 77, 7, 10});
  auto calc = calculadora(QStringLiteral("MF_PRECONF"));
  // The order's price of 10, not the 77 of the invoice.
  EXPECT_EQ(10, custo(*calc, QStringLiteral("100")));
  EXPECT_EQ(57, calc->Variavel(QStringLiteral("MF_TOTALNF")).toDouble());
  EXPECT_NEAR(2, calc->Variavel(QStringLiteral("MF_TOTALIPI")).toDouble(), 1e-12);
  // 18 percent of the first item's 20; the second item has no ICMS rate.
  EXPECT_NEAR(3.6, calc->Variavel(QStringLiteral("MF_TOTALICM")).toDouble(), 1e-12);
  EXPECT_EQ(1, calc->Variavel(QStringLiteral("MF_DESCVLR")).toDouble());
  // Any ICMS rate above zero makes the base 100; further down the same item with rate 0 has base
  // 0.
  EXPECT_EQ(100, calc->Variavel(QStringLiteral("MF_BASEICM")).toDouble());
  EXPECT_EQ(2, calc->Variavel(QStringLiteral("MF_QTDUNIDSAIDA")).toDouble());
  EXPECT_EQ(QStringLiteral("2"), calc->Variavel(QStringLiteral("MF_TIPOFISC")).toString());

  // With the conference in use the item's quantity is the conferred one; the totals keep the ordered.
  if (valor("SELECT COUNT(*) FROM PARACMP").toInt() == 0) executar("INSERT INTO PARACMP (CONFERENCIAOC) VALUES (1)");
  // Set also when the row was already there, since its value would otherwise depend on the
  // database the test started from.
  executar("UPDATE PARACMP SET CONFERENCIAOC = 1");
  executar("INSERT INTO CONFERENCIAOC_ITENS (NUMEROOC, CODPRODUTO, CODGRADE, QUANTIDADE) VALUES ('000057', '000010', "
           "'0001', 8)");
  // The same calculator sees the conference at once, so this parameter is read during the
  // calculation and not kept from construction.
  custo(*calc, QStringLiteral("100"));
  EXPECT_EQ(8, calc->Variavel(QStringLiteral("MF_QTDUNIDSAIDA")).toDouble());
  EXPECT_EQ(57, calc->Variavel(QStringLiteral("MF_TOTALNF")).toDouble());

  // An order of another branch while the branch is validated, or without the
  // item's product: the invoice path.
  executar("UPDATE PARAFAT SET VALIDAEMPRESAIMPORTAOC = 'S'");
  executar("UPDATE OCCABEC SET CODEMPRESA = '02'");
  executar("UPDATE OCITENS SET CODEMPRESA = '02'");
  // The validation of the branch is a PARAFAT parameter like the formula, so a new calculator is
  // built to take it in.
  auto validada = calculadora(QStringLiteral("MF_PRECONF"));
  EXPECT_EQ(77, custo(*validada, QStringLiteral("100")));
  EXPECT_EQ(999, validada->Variavel(QStringLiteral("MF_TOTALNF")).toDouble());

  // An item priced in another currency is converted at the movement date.
  executar("UPDATE PARAFAT SET VALIDAEMPRESAIMPORTAOC = 'N'");
  executar("UPDATE PARACMP SET CONFERENCIAOC = 0");
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'M')");
  // The rate is dated well before the movement, so the lookup has to accept an earlier quotation
  // and not just one of the same day. "M" in MULTDIV means multiply.
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2000-01-01', 2)");
  executar("UPDATE OCCABEC SET CODEMPRESA = '01'");
  executar("UPDATE OCITENS SET CODEMPRESA = '01'");
  executar("UPDATE OCITENS SET CODMOEDA = '02' WHERE ITEM = 1");
  auto convertida = calculadora(QStringLiteral("MF_PRECONF"));
  EXPECT_EQ(20, custo(*convertida, QStringLiteral("100")));
  // The conversion touches the first item only: 2 x 20 = 40 and IPI 4. The second item without a
  // currency stays at 30 and the freight at 5, which gives 79.
  EXPECT_NEAR(40 + 4 + 30 + 5, convertida->Variavel(QStringLiteral("MF_TOTALNF")).toDouble(), 1e-9);

  // An order item without ICMS has no ICMS base. What the order does not
  // give keeps its value: this calculator never took the invoice's way.
  executar("UPDATE OCITENS SET ALIQICMS = 0, CODMOEDA = '01' WHERE ITEM = 1");
  executar("UPDATE NFENTRC SET CIFFOB = '2'");
  EXPECT_EQ(10, custo(*convertida, QStringLiteral("100")));
  EXPECT_EQ(0, convertida->Variavel(QStringLiteral("MF_BASEICM")).toDouble());
  // The invoice says "2", yet the variable is still blank: the order's way does not fill it, and
  // no earlier calculation of this calculator did.
  EXPECT_EQ(QString(), convertida->Variavel(QStringLiteral("MF_TipoFreteConhec")).toString());

  // The invoice path: an order without the item's product, or an invoice
  // that names no order.
  for (const char* sql : {"UPDATE OCITENS SET CODITEM = '000099' WHERE ITEM = 1", "UPDATE NFENTRC SET NUMEROOC = '  '"}) {
    // The statements add up, so in the second round the order still lacks the product and the
    // invoice's order number is blank besides. Two spaces count as no order.
    SCOPED_TRACE(sql);
    executar(QString::fromLatin1(sql));
    EXPECT_EQ(77, custo(*convertida, QStringLiteral("100")));
    EXPECT_EQ(999, convertida->Variavel(QStringLiteral("MF_TOTALNF")).toDouble());
    // The quantity is the invoice's 10 again and not the 2 left from the order, so changing ways
    // replaces the values taken before.
    EXPECT_EQ(10, convertida->Variavel(QStringLiteral("MF_QTDUNIDSAIDA")).toDouble());
    // Now that the invoice's way is taken the freight type is filled, by the same calculator that
    // left it blank above.
    EXPECT_EQ(QStringLiteral("2"), convertida->Variavel(QStringLiteral("MF_TipoFreteConhec")).toString());
  }
}
} // namespace
