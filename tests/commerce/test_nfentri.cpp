// Received invoice items: the rows read back whole with their product, and
// the entry ST per unit that the cost price takes from them, on both kinds
// of connection.
#include "UImpostosTeste.h"
#include "commerce/invoices/UNfentri.h"
#include "commerce/invoices/UNfentriDao.h"
#include "commerce/invoices/UValorSTEntrada.h"
#include "commerce/products/UEstoque.h"
#include "commerce/products/UProduto.h"
#include "core/bd/UConexao.h"
#include "core/bd/UInjecaoFalhas.h"
#include "params/UMapaModelo.h"
#include <memory>

// Checks the reading of received invoice items and the ST per unit computed from them, using rows
// written straight into the test database. linha and stFora insert under one fixed branch and
// supplier, and limparNota empties both tables between the cases of a table-driven test. The
// calculations run over both connections given by conexoes, which must agree on the same database
// file. The remaining tests go through TNfentriDao and look at order, attached products, failures
// and null columns.
class Nfentri : public TesteImpostos {
protected:
  // One line of invoice 000123 of supplier 000012 in branch 01.
  void linha(int idItem, const QString& codProd, double quantidade, double qtdUnidSaida, double valorSubstrib,
             const QString& fator = "null", const QString& operacao = "null", const QString& numeroNF = "000123")
  {
    // The factor enters the SQL as it stands, so "null" becomes a real NULL and "12" a number. The
    // operation is text and gets quotes, except when it is "null".
    executar(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, "
                            "QTDUNIDSAIDA, VALORSUBSTRIB, FATORCONVERSAO, FATCONV_OPERACAO) values ('01', '%1', '000012', "
                            "'%2', '0000', %3, %4, %5, %6, %7, %8)")
               .arg(numeroNF, codProd)
               .arg(idItem)
               .arg(quantidade)
               .arg(qtdUnidSaida)
               .arg(valorSubstrib)
               .arg(fator, operacao == "null" ? operacao : "'" + operacao + "'"));
  }
  // The invoice number is fixed at 000123, so the row matches only a line inserted with the
  // default number and the same product and ID_ITEM.
  void stFora(int idItem, const QString& codProd, double valor)
  {
    executar(QStringLiteral("insert into NFENTRIICMSST (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                            "VALORSTFORANF) values ('01', '000123', '000012', '%1', '0000', %2, %3)")
               .arg(codProd)
               .arg(idItem)
               .arg(valor));
  }
  // Empties the whole tables, not just one invoice. The cases number their lines from 1 again, and
  // a line left behind would enter the next sums.
  void limparNota()
  {
    executar("delete from NFENTRI");
    executar("delete from NFENTRIICMSST");
  }
  // The two kinds of connection the cost price passes: the shared one and the classic windows' database.
  QList<QObject*> conexoes()
  {
    // The second connection is built on the first call and reused by later ones in the same test.
    if (!m_bde) {
      m_bde = std::make_unique<TConexaoBanco>(TTipoConexao::Bde, "DbOrvalis");
      m_bde->setCaminhoBanco(caminhoBanco());
      m_bde->setUsuario(teste::usuarioBanco());
      m_bde->setSenha(teste::senhaBanco());
    }
    // The caller gets plain pointers and owns neither; the second is valid until TearDown.
    return {TConexao::getInstancia()->getConexao(), m_bde.get()};
  }
  void TearDown() override
  {
    // The connection is released before the base class tears down, since it points at the base's
    // database file.
    m_bde.reset();
    TesteImpostos::TearDown();
  }

private:
  // Null until conexoes is called, which reset in TearDown accepts.
  std::unique_ptr<TConexaoBanco> m_bde;
};

TEST_F(Nfentri, StPorUnidadeDaNota)
{
  // Factor 12 with "M" on the product itself, for the case whose line brings no factor: 24 over 1
  // x 12 gives 2.000.
  produto("000007", "FATORCONVERSAO, MULTDIVIDE", "12, 'M'");
  // No conversion: a product whose rule is left empty is stored with "M",
  // so its factor is 1.
  produto("000008", "FATORCONVERSAO", "1");
  // With control 2 the values are added, 30 over 2 units = 15; with control 1 their average
  // counts, 15 over 2 = 7.5. "M" multiplies the quantity by the factor, 24 / (1 x 12) = 2, and "D"
  // divides it, 10 / (4 / 2) = 5. A divisor of zero gives 0. The 10.01 and 4.02 cases have exact
  // results that a binary rounding error before the cut could lower by 0.001.
  const struct {
    const char* nome;
    const char* codProd;
    const char* controle;
    struct {
      double quantidade, valor;
      const char* fator;
      const char* operacao;
    } linhas[2];
    // A case with one line leaves the second slot zeroed, with null pointers for its texts, so the
    // loop must stop at this count.
    int nLinhas;
    double esperado; // truncated to 3 decimals, never rounded
  } casos[] = {
    {"controle 2: soma sobre a quantidade", "000008", "2", {{1, 10, "null", "null"}, {1, 20, "null", "null"}}, 2, 15.000},
    {"outro controle: media sobre a quantidade", "000008", "1", {{1, 10, "null", "null"}, {1, 20, "null", "null"}}, 2, 7.500},
    {"fator M da linha", "000008", "1", {{1, 24, "12", "M"}}, 1, 2.000},
    {"fator m minusculo da linha", "000008", "1", {{1, 24, "12", "m"}}, 1, 2.000},
    {"fator D da linha", "000008", "1", {{4, 10, "2", "D"}}, 1, 5.000},
    {"quantidade zero", "000008", "1", {{0, 10, "null", "null"}}, 1, 0},
    {"fator M com fator zero", "000008", "1", {{1, 10, "0", "M"}}, 1, 0},
    {"um terco", "000008", "1", {{3, 1, "null", "null"}}, 1, 0.333},
    {"dois tercos", "000008", "1", {{3, 2, "null", "null"}}, 1, 0.666},
    {"10.01 sobre 10", "000008", "1", {{10, 10.01, "null", "null"}}, 1, 1.001},
    {"4.02 sobre 2", "000008", "1", {{2, 4.02, "null", "null"}}, 1, 2.010},
    {"fator do produto quando a linha nao tem", "000007", "1", {{1, 24, "null", "null"}}, 1, 2.000},
    {"produto sem cadastro", "000009", "1", {{2, 5, "null", "null"}}, 1, 2.500},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limparNota();
    // The quantity goes into both QUANTIDADE and QTDUNIDSAIDA, and the item numbers start at 1.
    for (int i = 0; i < c.nLinhas; ++i)
      linha(i + 1, c.codProd, c.linhas[i].quantidade, c.linhas[i].quantidade, c.linhas[i].valor, c.linhas[i].fator,
            c.linhas[i].operacao);
    for (QObject* conexao : conexoes()) {
      // Codes as typed: zero-filled to 2, 6 and 6.
      EXPECT_DOUBLE_EQ(FValorSubstribEntrada("1", "000123", "12", QString(c.codProd).right(1), c.controle, conexao),
                       c.esperado)
        << conexao->objectName().toStdString();
      // The same figure is expected from the second function, which gets the codes already at full
      // width.
      EXPECT_DOUBLE_EQ(FValorSTUnitario("01", "000123", "000012", c.codProd, c.controle, conexao), c.esperado);
    }
  }
  // No line of the product, or another invoice: 0.
  for (QObject* conexao : conexoes()) {
    EXPECT_EQ(FValorSubstribEntrada("01", "000123", "000012", "000001", "2", conexao), 0);
    // The line of 000009 from the last case is still in the table and would give 2.5, so the 0
    // shows that the invoice number filters.
    EXPECT_EQ(FValorSubstribEntrada("01", "999999", "000012", "000009", "2", conexao), 0);
    // A number with quotes in it must be compared as plain text, and as such it matches no
    // invoice.
    EXPECT_EQ(FValorSubstribEntrada("01", "1'OR'1'='1", "000012", "000009", "2", conexao), 0);
  }
}

TEST_F(Nfentri, StForaDaNotaPorUnidadeSomaCadaTabelaUmaVez)
{
  const struct {
    const char* nome;
    int linhas;          // lines of 5 units each, one ST row outside the invoice per line
    double valorPorLinha;
    bool comST;
    double esperado;
  } casos[] = {
    {"uma linha", 1, 10.00, true, 2.00},
    // Two lines each with 10.00 outside: 20.00 over 10 units, not 10.00 over 20.
    {"duas linhas", 2, 10.00, true, 2.00},
    {"tres linhas com centavos", 3, 3.33, true, 0.666},
    {"sem ST fora da nota", 1, 10.00, false, 0},
  };
  // Three lines of 3.33 make 9.99 over 15 units = 0.666. A join that repeated rows of either table
  // would change the sum or the quantity.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limparNota();
    for (int i = 1; i <= c.linhas; ++i) {
      linha(i, "000005", 5, 5, 0);
      // The case without ST has no row at all in the second table, which must give 0 just as a
      // zero value would.
      if (c.comST) stFora(i, "000005", c.valorPorLinha);
    }
    for (QObject* conexao : conexoes()) {
      // The quotient is a binary fraction, so it is compared within a tiny tolerance.
      EXPECT_NEAR(FValorSTForaNFEntrada("1", "000123", "12", "5", conexao), c.esperado, 1e-9);
      EXPECT_NEAR(FValorSTForaNFUnitario("01", "000123", "000012", "000005", conexao), c.esperado, 1e-9);
    }
  }
  // A quantity of 0 in the sale unit: 0, not a division error.
  limparNota();
  // QUANTIDADE is 5 and only QTDUNIDSAIDA is 0, so it is the latter that divides here.
  linha(1, "000005", 5, 0, 0);
  stFora(1, "000005", 10);
  for (QObject* conexao : conexoes()) EXPECT_EQ(FValorSTForaNFEntrada("01", "000123", "000012", "000005", conexao), 0);
}

TEST_F(Nfentri, ItensDaNotaComOProduto)
{
  produto("000001", "DESCRICAO", "'PRODUTO UM'");
  executar("insert into COMPPROD (CODPROD, CODGRADE, CODEMPRESA, ESTOQUE) values ('000001', '0000', '01', 4)");
  // Item 2 is inserted before item 1, so the order expected below can only come from the ORDER BY.
  linha(2, "000001", 2, 2, 0);
  linha(1, "000001", 1, 1, 0);
  linha(1, "000404", 3, 3, 0); // a product that does not exist
  linha(1, "P00001", 5, 5, 0); // unregistered, of a code the full search makes a product up for
  // Same product and item number on another invoice; it must not appear in the list.
  linha(1, "000001", 9, 9, 0, "null", "null", "000999");

  TNfentriDao dao(conexao());
  // This condition brings its own WHERE and ORDER BY, while other calls here pass a bare condition
  // or nothing; Listar has to accept each form. The values are bound by name.
  const QString onde = "  WHERE NFEntri.codempresa = :PCODEMPRESA    AND NFEntri.codfornec  = :PCODFORNEC"
                       "    AND NFEntri.numeroNF   = :PNUMERONF Order By NFEntri.CodProd, NFEntri.ID_Item  ";
  const auto itens = dao.Listar(onde, {{"PCODEMPRESA", "01"}, {"PCODFORNEC", "000012"}, {"PNUMERONF", "000123"}});
  ASSERT_NE(itens, nullptr);
  ASSERT_EQ(itens->Count(), 4);
  QStringList ordem;
  for (int i = 0; i < itens->Count(); ++i) {
    const TNfentri* item = NfentriDaLista(*itens, i);
    // Code, item and quantity in one text, so a single comparison covers both the order and the
    // choice of rows.
    ordem << item->GetCodprod() + "/" + QString::number(item->GetId_Item()) + "/" + QString::number(item->GetQuantidade());
  }
  EXPECT_EQ(ordem, (QStringList{"000001/1/1", "000001/2/2", "000404/1/3", "P00001/1/5"}));
  for (int i = 0; i < 2; ++i) {
    const TNfentri* item = itens->Items(i);
    ASSERT_NE(item->GetProduto(), nullptr);
    EXPECT_EQ(item->GetProduto()->GetDescricao(), "PRODUTO UM");
    ASSERT_NE(item->GetProduto()->GetEstoque(), nullptr);
    // The 4 comes from COMPPROD, so the product arrives with its stock already loaded.
    EXPECT_EQ(item->GetProduto()->GetEstoque()->getQuantidade(0), 4);
  }
  // An unknown product leaves the pointer null but keeps the row, so callers must test it before
  // use.
  EXPECT_EQ(itens->Items(2)->GetProduto(), nullptr);
  EXPECT_EQ(itens->Items(2)->GetQuantidade(), 3);
  // Nothing is registered under P00001, yet the item gets a product with that code and the unit
  // "UN".
  ASSERT_NE(itens->Items(3)->GetProduto(), nullptr);
  EXPECT_EQ(itens->Items(3)->GetProduto()->GetCodprod(), "P00001");
  EXPECT_EQ(itens->Items(3)->GetProduto()->GetUnidadesaida(), "UN");

  // Without the flag nothing is looked up.
  TNfentri solto;
  // The code is a registered one, so a null product can only be due to the flag.
  solto.SetCodprod("000001");
  dao.CarregarProduto(solto, false);
  EXPECT_EQ(solto.GetProduto(), nullptr);

  // An invoice without items: none, not an empty list.
  EXPECT_EQ(dao.Listar("NFENTRI.NUMERONF = :PNUMERONF", {{"PNUMERONF", "000777"}}), nullptr);
  EXPECT_EQ(dao.Listar("NFENTRI.NUMERONF = :PNUMERONF", {{"PNUMERONF", "1'OR'1'='1"}}), nullptr);
}

TEST_F(Nfentri, FalhaNaBuscaDoProdutoInterrompeALista)
{
  // One row is needed: with an empty table the product lookup would never run and the second case
  // would not fail.
  linha(1, "000001", 1, 1, 0);
  TNfentriDao dao(conexao());
  // The rows' own SELECT fails on the DAO's connection, the product lookup
  // on the shared one the product business object reads through.
  const struct {
    const char* nome;
    TConexaoBanco* armada;
    QString inicio;
  } casos[] = {
    {"leitura das linhas", conexao(), QString::fromUtf8("Não foi possível retornar os registros da tabela NFENTRI. ")},
    {"busca do produto", TConexao::getInstancia()->getConexao(), QStringLiteral("Falha ao buscar produto.\r")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The failure is armed for one connection only, which decides the step that breaks.
    TInjecaoFalhas::armar(1, c.armada);
    const QString msg = mensagemDe([&] { dao.Listar({}); });
    // Disarmed before the checks, so that the failure cannot reach the next case.
    TInjecaoFalhas::desarmar();
    EXPECT_TRUE(msg.startsWith(c.inicio)) << msg.toStdString();
    // The message must keep the text of the underlying failure after its own opening.
    EXPECT_TRUE(msg.contains(TInjecaoFalhas::mensagem(1))) << msg.toStdString();
  }
}

TEST_F(Nfentri, LinhaLidaInteiraENulosComoZero)
{
  // Every column a value of its own, read back into the property of its name.
  const TMapaModelo& mapa = TNfentri::mapa();
  // Both counts stop the test at once, because the loops below rely on the map and the class
  // describing the same 94 columns.
  ASSERT_EQ(mapa.quantidade, 94);
  ASSERT_EQ(TNfentri::classeEstatica().propriedades().size(), size_t(94));
  QStringList colunas, valores;
  QList<QVariant> esperados;
  for (int i = 0; i < mapa.quantidade; ++i) {
    const TColunaModelo& c = mapa[i];
    colunas << QString::fromLatin1(c.coluna);
    switch (c.tipo) {
    case TTipoColuna::Texto: {
      // The text is cut to the column's length: i = 5 gives "15", or the letter "F" when only one
      // character fits.
      const QString v = c.tamanho == 1 ? QString(QChar('A' + i % 26)) : QString::number(i + 10).right(c.tamanho);
      valores << "'" + v + "'";
      esperados << v;
      break;
    }
    case TTipoColuna::Real:
      // A quarter is exact in binary, so the value read can be compared for equality, and a
      // fraction lost on the way would show.
      valores << QString::number(i + 0.25);
      esperados << i + 0.25;
      break;
    case TTipoColuna::Logico:
      valores << "1";
      esperados << true;
      break;
    case TTipoColuna::DataHora:
      // The day runs from 1 to 9, so the fixed "0" before it always makes a valid date.
      valores << "'2024-03-0" + QString::number(1 + i % 9) + "'";
      esperados << QDateTime(QDate(2024, 3, 1 + i % 9), QTime(0, 0));
      break;
    default:
      // Counting from 1 keeps zero out, so a property that was never filled cannot pass.
      valores << QString::number(i + 1);
      esperados << i + 1;
    }
  }
  executar("insert into NFENTRI (" + colunas.join(", ") + ") values (" + valores.join(", ") + ")");
  const auto itens = TNfentriDao(conexao()).Listar({});
  ASSERT_NE(itens, nullptr);
  ASSERT_EQ(itens->Count(), 1);
  const TNfentri* item = itens->Items(0);
  for (int i = 0; i < mapa.quantidade; ++i) {
    // The property is found by the name the map gives for the column, so a wrong pairing in the
    // map shows as a wrong value.
    const TPropriedade* p = TNfentri::classeEstatica().propriedade(QString::fromLatin1(mapa[i].propriedade));
    ASSERT_NE(p, nullptr) << mapa[i].propriedade;
    QVariant lido = p->ler(*item);
    // Fixed-width text columns can come back padded with spaces, which are not part of the value
    // written.
    if (lido.typeId() == QMetaType::QString) lido = lido.toString().trimmed();
    EXPECT_EQ(lido, esperados[i]) << mapa[i].coluna;
  }

  // Null columns leave the property at zero or empty, whatever the database's default.
  limparNota();
  executar("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, BASEST, NAOGERACREDITOICMS, "
           "CONSVALORITEM) values ('01', '000123', '000012', '000001', '0000', 1, null, null, null)");
  executar("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM) values "
           "('01', '000123', '000012', '000001', '0000', 2)");
  // A condition that is true for every row serves only to carry the ORDER BY, so index 0 is item 1
  // with the explicit nulls and index 1 the item written without those columns.
  const auto nulos = TNfentriDao(conexao()).Listar("1 = 1 ORDER BY ID_ITEM");
  ASSERT_NE(nulos, nullptr);
  ASSERT_EQ(nulos->Count(), 2);
  EXPECT_EQ(nulos->Items(0)->GetBasest(), 0);
  EXPECT_EQ(nulos->Items(0)->GetNaogeracreditoicms(), "");
  EXPECT_EQ(nulos->Items(0)->GetConsvaloritem(), 0);
  // Written without them, the defaults of the table.
  EXPECT_EQ(nulos->Items(1)->GetBasest(), 100);
  EXPECT_EQ(nulos->Items(1)->GetNaogeracreditoicms(), "N");
  EXPECT_EQ(nulos->Items(1)->GetConsvaloritem(), 1);
}
