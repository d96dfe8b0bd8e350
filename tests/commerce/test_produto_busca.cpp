// Finding a product from a typed text: the configured order of columns, the
// search keys, the bar codes, replaced references, made-up products and the
// ownership of products by branch; and what a full read attaches.
#include "UProdutosTeste.h"
#include "commerce/products/UClasfisc.h"
#include "commerce/products/UPrecofilial.h"
#include "commerce/products/UPrecosespeciais.h"
#include "commerce/products/UProdunid.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "commerce/products/UProdutodetalhe.h"
#include "core/bd/UConsulta.h"
#include "params/UMapaModelo.h"
#include <gtest/gtest.h>

namespace {

class BuscaProduto : public TesteProdutos {
protected:
  void cadastro()
  {
    produto("000123", "DESCRICAO, REFERENCIA, REFFABRICANTE", "'PARAFUSO', 'REF-A', 'FAB-1'");
    // The code starts with another branch's number, so owner S in branch 01 hides it from a search
    // by code; its grid and unit bar codes still reach it.
    produto("020001", "DESCRICAO", "'DA FILIAL 02'");
    produto("654321", "DESCRICAO", "'PELO FIM DO CODIGO'");
    produto("000777", "DESCRICAO, GRADE", "'COM GRADES', 1");
    produto("100001", "DESCRICAO", "'DA SEGUNDA LETRA'");
    executar("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA) values ('020001', '0001', '7890000000017')");
    executar("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA) values ('000777', '0001', '7890000654321')");
    executar("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA) values ('000777', '0002', '7890000999999')");
    executar("insert into PRODUNID (CODPROD, UNIDADE, CODEMPRESA, CODBARRA) values ('020001', 'CX', '', '7891111111111')");
    executar("insert into RELACIONAREFANT (REFERENCIAATUAL, REFERENCIAANTIGA) values ('REF-A', 'OLD-A')");
  }
  // Replaces the search order of branch 01; an empty list leaves no rows, which lets the plain
  // code search run. Position i + 1 serves as entry number and as order, so the stored order is
  // that of the list. The column text is pasted between quotes and must hold no apostrophe.
  void ordem(const QStringList& colunas)
  {
    executar("delete from ORDEMPESQUISAPRODUTO");
    for (int i = 0; i < colunas.size(); ++i)
      executar(QStringLiteral("insert into ORDEMPESQUISAPRODUTO (CODEMPRESA, CODPESQ, ORDEMPESQ, CAMPOPESQUISA) "
                              "values ('01', %1, %1, '%2')")
                 .arg(i + 1)
                 .arg(colunas[i]));
  }
};

} // namespace

TEST_F(BuscaProduto, CodigosDigitadosPorConfiguracao)
{
  cadastro();
  const QString chaves = QString::fromUtf8("CHAVE1 = 'Código Produto', CHAVE2 = 'Referência', "
                                           "CHAVE3 = 'Referência Fabricante'");
  const QString semChaves = QStringLiteral("CHAVE1 = '', CHAVE2 = '', CHAVE3 = ''");
  // The spelling of the column matters: CodProd fills 123 up to 000123 and skips text longer than
  // six characters, while CODPROD compares it as typed. Once the order has rows the plain code
  // search no longer runs, so 000123 is not found under REFERENCIA alone.
  const struct {
    const char* nome;
    QStringList ordem;
    bool chaves;
    const char* dono;
    // somenteCodigo bypasses the order and tries the last six digits of a bar code as a product
    // code before it tries the grid: 7890000654321 gives product 654321 although that bar code
    // belongs to 000777, and 7890000999999 falls back to 000777 because no product is 999999.
    // ignorarCodProd leaves the code out of both the order and the keys. somenteCadastrado keeps
    // P123 from being made up.
    bool somenteCodigo, ignorarCodProd, somenteCadastrado;
    QString codigo;
    // Ten digits can join a code and a grid: 0007770002 is read as product 000777 with grid 0002.
    const char* esperado; // the product found, "" for none
  } casos[] = {
    {"sem ordem: o código como digitado", {}, false, "N", false, false, true, "000123", "000123"},
    {"sem ordem: 123 pela chave do código", {}, true, "N", false, false, true, "123", "000123"},
    {"sem ordem nem chaves: 123 não acha", {}, false, "N", false, false, true, "123", ""},
    {"CodProd completa com zeros", {"CodProd"}, false, "N", false, false, true, "123", "000123"},
    {"CODPROD compara como digitado", {"CODPROD"}, false, "N", false, false, true, "123", ""},
    {"CODPROD acha o código inteiro", {"CODPROD"}, false, "N", false, false, true, "000123", "000123"},
    {"CodProd pula mais de 6 caracteres", {"CodProd"}, false, "N", false, false, true, "0000123", ""},
    {"com ordem, a busca do código não roda", {"REFERENCIA"}, false, "N", false, false, true, "000123", ""},
    {"ordem pela referência", {"REFERENCIA"}, false, "N", false, false, true, "REF-A", "000123"},
    {"chave da referência do fabricante", {}, true, "N", false, false, true, "FAB-1", "000123"},
    {"SomenteCodigo ignora a ordem", {"REFERENCIA"}, false, "N", true, false, true, "123", "000123"},
    {"SomenteCodigo: fim do código de barras", {}, true, "N", true, false, true, "7890000654321", "654321"},
    {"SomenteCodigo: depois a barra da grade", {}, true, "N", true, false, true, "7890000999999", "000777"},
    {"IgnorarCodProd pula o código", {"CodProd"}, true, "N", false, true, true, "000123", ""},
    {"barra da unidade de venda", {}, false, "N", false, false, true, "7891111111111", "020001"},
    {"produto e grade como barra", {}, false, "N", false, false, true, "0007770002", "000777"},
    {"referência substituída", {}, false, "N", false, false, true, "OLD-A", "000123"},
    {"P123 é inventado", {}, true, "N", false, false, false, "P123", "P123"},
    {"S9 é inventado", {}, true, "N", false, false, false, "S9", "S9"},
    {"p123 minúsculo não", {}, true, "N", false, false, false, "p123", ""},
    {"P123 só cadastrado não", {}, true, "N", false, false, true, "P123", ""},
    {"vazio não acha", {}, true, "N", false, false, false, "", ""},
    {"aspas não quebram", {"REFERENCIA"}, true, "N", false, false, true, "O'BRIEN'; --", ""},
    {"60 caracteres não quebram", {"REFERENCIA", "CodProd"}, true, "N", false, false, true, QString(60, 'X'), ""},
    {"dono S: outra filial não pelo código", {}, true, "S", false, false, true, "020001", ""},
    {"dono S: outra filial pela barra da grade", {}, true, "S", false, false, true, "7890000000017", "020001"},
    {"dono S: outra filial pela barra da unidade", {}, true, "S", false, false, true, "7891111111111", "020001"},
    {"dono S: pela ordem também não", {"CodProd"}, true, "S", false, false, true, "020001", ""},
    {"dono E: segunda letra da filial", {"CodProd"}, true, "E", false, false, true, "100001", "100001"},
    {"dono E: outro começo não", {}, true, "E", false, false, true, "000123", ""},
  };
  for (const auto& c : casos) {
    ordem(c.ordem);
    parametros(QStringLiteral("CODEMPRESAPROD = '%1'").arg(QLatin1String(c.dono)), {}, c.chaves ? chaves : semChaves);
    // The basic read must find the same product as the full one: the flag changes what is
    // attached, not how the search runs.
    for (bool basico : {false, true}) {
      SCOPED_TRACE(std::string(c.nome) + (basico ? " (básico)" : " (completo)"));
      TProdutoDaoImpl dao(conexao());
      std::unique_ptr<TProduto> p;
      EXPECT_EQ(mensagemDe([&] {
                  p = dao.BuscarProduto(c.codigo, {}, false, c.somenteCodigo, basico, c.ignorarCodProd, c.somenteCadastrado);
                }),
                "(nenhum erro)");
      EXPECT_EQ(p ? p->GetCodprod().trimmed() : QString(), QString::fromUtf8(c.esperado));
    }
  }
}

TEST_F(BuscaProduto, ProdutoInventadoNaoExisteEmTabela)
{
  TProdutoDaoImpl dao(conexao());
  // The first letter decides the kind: P gives type R and product type 00, S gives type S and
  // product type 09. The whole text typed becomes the product's code.
  const struct {
    const char* codigo;
    const char* tipo;
    const char* tipoProduto;
  } casos[] = {{"P123", "R", "00"}, {"S77", "S", "09"}};
  for (const auto& c : casos) {
    // The last argument is false to let the search make up a product; with true, P123 finds
    // nothing.
    auto p = dao.BuscarProduto(QString::fromLatin1(c.codigo), QStringLiteral("01"), true, false, false, false, false);
    ASSERT_TRUE(p) << c.codigo;
    EXPECT_EQ(p->GetCodprod(), QString::fromLatin1(c.codigo));
    EXPECT_EQ(p->GetAtivo(), "S");
    EXPECT_EQ(p->GetUnidadeent(), "UN");
    EXPECT_EQ(p->GetUnidadesaida(), "UN");
    EXPECT_EQ(p->GetTipoprod(), QString::fromLatin1(c.tipo));
    EXPECT_EQ(p->GetCodtipoproduto(), QString::fromLatin1(c.tipoProduto));
    EXPECT_TRUE(p->GetDescricao().isEmpty());
    EXPECT_EQ(p->GetTipoEstoque(), 2);
    EXPECT_EQ(p->GetEscalaRelevante(), 1);
    EXPECT_EQ(p->GetProdunid(), nullptr);
  }
  // This test never calls cadastro(), so a count of zero shows that making up a product inserts no
  // row.
  EXPECT_EQ(valor("select count(*) from PRODUTO").toInt(), 0);
}

// A branch whose search order cannot be read searches as one without rows;
// the other database errors reach the caller as the database gave them.
TEST_F(BuscaProduto, FalhasDoBanco)
{
  cadastro();
  ordem({"REFERENCIA"});
  parametros({}, {}, QStringLiteral("CHAVE1 = '', CHAVE2 = '', CHAVE3 = ''"));
  TProdutoDaoImpl dao(conexao());
  EXPECT_EQ(dao.BuscarProduto("000123", {}, false, false, false, false, true), nullptr) << "the order has no code column";
  executar("drop table ORDEMPESQUISAPRODUTO");
  // The same call as before the drop has the opposite result: the failed read of the order counts
  // as an empty order, and the plain code search finds 000123.
  auto p = dao.BuscarProduto("000123", {}, false, false, false, false, true);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetDescricao(), "PARAFUSO");

  executar("drop table RELACIONAREFANT");
  // NADA matches no product, so the search goes on to the replaced references and meets the
  // dropped table there. A text found earlier might never reach it.
  const QString m = mensagemDe([&] { dao.BuscarProduto("NADA", {}, false, false, false, false, true); });
  EXPECT_TRUE(m.contains("RELACIONAREFANT")) << m.toStdString();
  // Lines of this kind are put in front by the business object; one added here as well would
  // lengthen the chain the user reads.
  for (const char* contexto : {"Erro", "Falha", "Ocorreu", "Não foi possível"})
    EXPECT_FALSE(m.startsWith(QString::fromUtf8(contexto))) << m.toStdString();
}

// A search column that PRODUTO lacks never reaches a statement.
TEST_F(BuscaProduto, ColunaDaOrdemQueOProdutoNaoTem)
{
  cadastro();
  // A column name cannot be a bound parameter, so it has to go into the statement as text and must
  // first be matched with the real columns of PRODUTO. This value would close the parenthesis and
  // add a condition that is true for every row.
  ordem({"CODPROD) OR (1=1"});
  TProdutoDaoImpl dao(conexao());
  EXPECT_EQ(mensagemDe([&] { dao.BuscarProduto("000123", {}, false, false, false, false, true); }),
            QString::fromUtf8("A coluna \"CODPROD) OR (1=1\" da ordem de pesquisa de produtos não existe na tabela PRODUTO."));
  // A plain unknown name gets the same error instead of being skipped, though 000123 is there to
  // be found by its code.
  ordem({"NAOEXISTE"});
  EXPECT_EQ(mensagemDe([&] { dao.BuscarProduto("000123", {}, false, false, false, false, true); }),
            QString::fromUtf8("A coluna \"NAOEXISTE\" da ordem de pesquisa de produtos não existe na tabela PRODUTO."));
}

// A row with a value of its own in every carried column is read whole and
// written back unchanged.
TEST_F(BuscaProduto, CadaColunaLidaEReescritaSemMudar)
{
  const TMapaModelo& m = TProduto::mapa();
  TProduto esperado;
  for (int i = 0; i < m.quantidade; ++i) {
    const TColunaModelo& c = m[i];
    QVariant v;
    switch (c.tipo) {
    case TTipoColuna::Texto: {
      // The index leads the text so that two swapped columns show up: index 12 gives 12ABC and so
      // on, and a column of size 5 gets 12ABC. Size 0 allows 40 characters, more than the text
      // has. One-character columns take a letter instead, A for index 0, which repeats after 26
      // columns.
      const QString s = QString::number(i) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
      v = c.tamanho == 1 ? QString(QChar(u'A' + i % 26)) : s.left(c.tamanho ? c.tamanho : 40);
      break;
    }
    // Integers start at 2 and reals at 0.25, so no number is 0. A conversion factor of 0 would be
    // read as 1 and the comparison would fail.
    case TTipoColuna::Inteiro: v = i + 2; break;
    case TTipoColuna::Real: v = i + 0.25; break;
    case TTipoColuna::DataHora: v = QDateTime(QDate(2020, 1, 1).addDays(i), QTime(0, 0)); break;
    default: FAIL() << c.coluna;
    }
    mapa::definirValor(esperado, m, i, v);
  }
  // Must follow the loop, which gave the code a generated text. With six digits, the search for 42
  // finds it once filled with zeros.
  esperado.SetCodprod(QStringLiteral("000042"));
  esperado.SetVersion(QDateTime(QDate(2024, 3, 4), QTime(10, 11, 12, 345)));
  {
    TConsulta q(conexao());
    q.setSQL(mapa::sqlInserir(m, QStringLiteral("PRODUTO")));
    mapa::preencherParametros(q, esperado, m);
    // Must come after preencherParametros(), whose value it replaces with a text that spells out
    // the milliseconds; the 345 is checked again after the read.
    q.ParamByName(QStringLiteral("VERSION")).setAsString(QStringLiteral("2024-03-04 10:11:12.345"));
    q.ExecSQL();
  }
  // The insert trigger dates the last price change today with no previous price.
  esperado.SetData_ult_reajuste(QDateTime(QDate::currentDate(), QTime(0, 0)));
  esperado.SetPreco_anterior(0);
  // Taken after the insert trigger has run, so it holds what the table really stores, in all its
  // columns and not just the mapped ones.
  const QStringList antes = linhas("select * from PRODUTO");
  TProdutoDaoImpl dao(conexao());
  auto lido = dao.BuscarProduto(QStringLiteral("42"), {}, false, true, false, false, true);
  ASSERT_TRUE(lido);
  for (int i = 0; i < m.quantidade; ++i)
    EXPECT_EQ(mapa::valor(*lido, m, i), mapa::valor(esperado, m, i)) << m[i].coluna;
  EXPECT_EQ(lido->GetVersion().time().msec(), 345);
  EXPECT_TRUE(dao.AtualizarProduto(*lido));
  EXPECT_EQ(linhas("select * from PRODUTO"), antes);

  // Dates keep their day only; a product that is not there changes nothing.
  lido->SetData_ult_alteracao(QDateTime(QDate(2024, 5, 6), QTime(14, 30)));
  EXPECT_TRUE(dao.AtualizarProduto(*lido));
  EXPECT_EQ(valor("select DATA_ULT_ALTERACAO from PRODUTO").toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
  lido->SetCodprod(QStringLiteral("999999"));
  EXPECT_FALSE(dao.AtualizarProduto(*lido));
}

// A full read attaches the branch's prices, the details, the units of the
// branch's price rule, the special prices of the movement date and the
// classification; a basic read attaches nothing; the factor reads 0 as 1.
TEST_F(BuscaProduto, LeituraCompletaAnexaOsRegistros)
{
  // The stored factor 0 and empty rule tell the reads apart: the full one returns 1 and M, the
  // list returns both as stored, and the basic one leaves the factor at 0.
  produto("000123", "CODCLASFIS, FATORCONVERSAO, MULTDIVIDE, CONTROLELOTE", "'0101', 0, '', 'S'");
  executar("insert into PRECOFILIAL (CODEMPRESA, CODPROD, PRECO, DESCRICAOPRECO, CODPROMOCAO, DATAINIPROMO) "
           "values ('01', '000123', 12.5, 'VAREJO', 7, '2024-06-01')");
  executar("insert into PRODUTODETALHE (CODPROD, CODCSOSN, PIS_ST) values ('000123', '102', 3)");
  // One unit has no branch and the other belongs to branch 01: PRECOPORFILIAL N must give CX alone
  // and S must give FD alone, never both together.
  executar("insert into PRODUNID (CODPROD, UNIDADE, CODEMPRESA, FATORCONVERSAO, MULTDIVIDE) values "
           "('000123', 'CX', '', 12, 'M')");
  executar("insert into PRODUNID (CODPROD, UNIDADE, CODEMPRESA, FATORCONVERSAO, MULTDIVIDE) values "
           "('000123', 'FD', '01', 6, 'D')");
  // The two periods end a day apart. C1 is kept and C2 is not, so the movement date must be later
  // than 14 June and no later than the 15th, with the end day included.
  executar("insert into PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, PRECO) values "
           "('000123', 'C1', '2024-06-01', '2024-06-15', 9)");
  executar("insert into PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, PRECO) values "
           "('000123', 'C2', '2024-01-01', '2024-06-14', 8)");
  executar("insert into CLASFISC (CODCLASFIS, CODIGONCM, VERSION) values ('0101', '12345678', '2024-01-02 03:04:05')");

  for (const char* porFilial : {"N", "S"}) {
    SCOPED_TRACE(porFilial);
    parametros({}, QStringLiteral("PRECOPORFILIAL = '%1'").arg(QLatin1String(porFilial)));
    TProdutoDaoImpl dao(conexao());
    auto p = dao.BuscarProduto(QStringLiteral("000123"), QStringLiteral("01"), true, true, false, false, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetFatorconversao(), 1);
    EXPECT_EQ(p->GetMultdivide(), "M");
    EXPECT_EQ(p->GetTipoEstoque(), 0);
    ASSERT_TRUE(p->GetPrecofilial());
    EXPECT_EQ(p->GetPrecofilial()->GetPreco(), 12.5);
    EXPECT_EQ(p->GetPrecofilial()->GetDescricaopreco(), "VAREJO");
    EXPECT_EQ(p->GetPrecofilial()->GetCodpromocao(), 7);
    EXPECT_EQ(p->GetPrecofilial()->GetDatainipromo().date(), QDate(2024, 6, 1));
    ASSERT_TRUE(p->GetProdutodetalhe());
    EXPECT_EQ(p->GetProdutodetalhe()->GetCodcsosn(), "102");
    EXPECT_EQ(p->GetProdutodetalhe()->GetPis_st(), 3);
    ASSERT_TRUE(p->GetProdunid());
    ASSERT_EQ(p->GetProdunid()->Count(), 1);
    EXPECT_EQ(p->GetProdunid()->Items(0)->GetUnidade(), QString(porFilial[0] == 'S' ? "FD" : "CX"));
    ASSERT_TRUE(p->GetPrecosespeciais());
    ASSERT_EQ(p->GetPrecosespeciais()->Count(), 1);
    EXPECT_EQ(p->GetPrecosespeciais()->Items(0)->GetCodcliente_status(), "C1");
    ASSERT_TRUE(p->GetClasfisc());
    EXPECT_EQ(p->GetClasfisc()->GetCodigoncm(), "12345678");
    EXPECT_EQ(p->GetClasfisc()->GetVersion(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
  }

  TProdutoDaoImpl dao(conexao());
  // Another branch has no prices and no details were asked for.
  auto semFilial = dao.BuscarProduto(QStringLiteral("000123"), QStringLiteral("02"), false, true, false, false, true);
  ASSERT_TRUE(semFilial);
  // A full read without a price row for the branch leaves null, while details that were not asked
  // for leave an empty object.
  EXPECT_EQ(semFilial->GetPrecofilial(), nullptr);
  ASSERT_TRUE(semFilial->GetProdutodetalhe());
  EXPECT_TRUE(semFilial->GetProdutodetalhe()->GetCodcsosn().isEmpty());
  auto basico = dao.BuscarProduto(QStringLiteral("000123"), QStringLiteral("01"), true, true, true, false, true);
  ASSERT_TRUE(basico);
  EXPECT_EQ(basico->GetFatorconversao(), 0);
  EXPECT_EQ(basico->GetTipoEstoque(), 0);
  // Here the price object exists and holds 0, unlike the null of a full read without prices, so a
  // null check alone does not tell whether prices were read.
  EXPECT_EQ(basico->GetPrecofilial()->GetPreco(), 0);
  EXPECT_EQ(basico->GetProdunid(), nullptr);
  EXPECT_EQ(basico->GetPrecosespeciais(), nullptr);
  EXPECT_TRUE(basico->GetClasfisc()->GetCodclasfis().isEmpty());

  // The list takes the factor as stored.
  auto lista = dao.ListarProdutos({}, {}, false, false);
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->Count(), 1);
  EXPECT_EQ(lista->Items(0)->GetFatorconversao(), 0);
  // A product inserted without a rule keeps it empty (step 21.02 drops the
  // trigger of 20.08 that wrote "M").
  EXPECT_EQ(lista->Items(0)->GetMultdivide(), "");

  // A classification that CLASFISC lacks leaves none.
  executar("update PRODUTO set CODCLASFIS = '9999'");
  auto semClassificacao = dao.BuscarProduto(QStringLiteral("000123"), {}, false, true, false, false, true);
  ASSERT_TRUE(semClassificacao);
  // A full read that finds no classification leaves null, whereas the basic read above leaves an
  // object with an empty code; callers must be ready for both.
  EXPECT_EQ(semClassificacao->GetClasfisc(), nullptr);
}
