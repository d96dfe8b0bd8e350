// The det groups of an invoice's items: numbering, descriptions, codes,
// GTIN, units and values, the discount remainder, services, the fuel, lot,
// medicine and vehicle groups, and the synthetic item of notes without goods.
// Every det written takes the place of the sample's det and the whole
// document is validated against the NF-e 4.00 schema.
#include "UNFeImpostosTeste.h"
#include "commerce/taxes/UImpostoBO.h"
#include "commerce/taxes/UItemBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UInjecaoFalhas.h"
#include <QLocale>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <libxml/tree.h>

namespace {

class DetNFe : public ImpostosNFe {
protected:
  TTotaisNFe totais;
  QString erro;
  QStringList nItens;   // the nItem of each det written
  TClassGerarXmlNfe::TEntradaDet entrada;

  void SetUp() override
  {
    ImpostosNFe::SetUp();
    // The ANP codes of a new database (with their single-phase rates, units
    // and fuel origin) give way to the cases' own.
    executar(QStringLiteral("DELETE FROM PRODUTOANP"));
    teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "S"}}, {{"CODEMPRESA", "01"}});
    executar(QStringLiteral("UPDATE OR INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('01', '64011000') MATCHING "
                            "(CODCLASFIS)"));
    executar(QStringLiteral("UPDATE PRODUTO SET CODCLASFIS = '01'"));
    item({{"CODTRIBUT", "000"}, {"CODCSOSN", "0102"}, {"TOTDESCITEM", 0}});
    entrada.tpNF = QStringLiteral("1");
    entrada.codMunicipio = n.codMunicipio;
    entrada.codEmpresa = QStringLiteral("01");
    contexto.ufDestinatario = QStringLiteral("SP"); // as dest leaves it
  }
  // A further item of the invoice (a product created when missing).
  void novoItem(const QString& codProd, int id, const V& colunas = {})
  {
    executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODCLASFIS, PRINCIPALFORNEC) VALUES ('%1', "
                            "'ITEM %1', 'UN', '01', '') MATCHING (CODPROD)")
               .arg(codProd));
    V v = {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf},    {"SERIE", n.serie},     {"CODPROD", codProd},
           {"CODGRADE", "0000"}, {"SEQUENCIA", id},     {"ID_ITEM", id},        {"TIPOPEDIDO", n.tipoPedido},
           {"CODPEDIDO", n.codPedido}, {"QUANTIDADE", 1}, {"UNIDADESAIDA", "UN"}, {"PRECOUNIT", 10},
           {"CFOP", n.cfop},     {"CODCSOSN", "0102"}, {"CODTRIBUT", "000"},   {"TOTDESCITEM", 0}};
    for (const auto& c : colunas) {
      bool trocou = false;
      for (auto& x : v)
        if (x.first == c.first) x.second = c.second, trocou = true;
      if (!trocou) v.append(c);
    }
    inserir(QStringLiteral("NFSAIDI"), v);
  }
  // Writes the dets in place of the sample's; each det as one line.
  QStringList det()
  {
    TConsulta cab(conexao());
    TConsulta itens(conexao());
    abrirNota(cab, itens);
    xmlDocPtr amostra = lerAmostra();
    xmlNodePtr inf = teste::nfeFilho(xmlDocGetRootElement(amostra), "infNFe");
    xmlNodePtr velho = teste::nfeFilho(inf, "det");
    xmlNodePtr recipiente = G::FCriarElemento(amostra, QStringLiteral("infNFe"));
    totais = TTotaisNFe();
    QStringList linhas;
    nItens.clear();
    G::PGravarDetalhamentoProduto(s, contexto, amostra, recipiente, cab, itens, entrada, totais, erro);
    for (xmlNodePtr d = recipiente->children; d;) {
      xmlNodePtr proximo = d->next;
      xmlChar* nItem = xmlGetProp(d, reinterpret_cast<const xmlChar*>("nItem"));
      nItens << QString::fromUtf8(reinterpret_cast<const char*>(nItem));
      xmlFree(nItem);
      linhas << teste::nfeLinha(d);
      xmlUnlinkNode(d);
      xmlAddPrevSibling(velho, d);
      d = proximo;
    }
    validacao.clear();
    if (!linhas.isEmpty()) {
      xmlUnlinkNode(velho);
      xmlFreeNode(velho);
      if (!teste::nfeValidaNoEsquema(amostra, &validacao) && validacao.isEmpty()) validacao = QStringLiteral("inválido");
    }
    xmlFreeNode(recipiente);
    xmlFreeDoc(amostra);
    return linhas;
  }
  // One group "name[...]" of the line, empty when absent.
  static QString grupo(const QString& linha, const char* nome)
  {
    const int i = linha.indexOf(QString::fromLatin1(nome) + u'[');
    if (i < 0) return {};
    int nivel = 0;
    for (int f = i; f < linha.size(); ++f) {
      if (linha[f] == u'[') ++nivel;
      else if (linha[f] == u']' && --nivel == 0) return linha.mid(i, f - i + 1);
    }
    return {};
  }
  // The text of one leaf of prod ("name=" in the line), empty when absent.
  static QString campo(const QString& linha, const QString& nome)
  {
    const QString chave = u' ' + nome + u'=';
    QString l = u' ' + linha;
    int i = l.indexOf(chave);
    if (i < 0) {
      i = l.indexOf(u'[' + nome + u'=');
      if (i < 0) return QStringLiteral("<ausente>");
    }
    i += chave.size();
    static const QRegularExpression fim(QStringLiteral(" [A-Za-z]+[=\\[]|\\]"));
    const QRegularExpressionMatch m = fim.match(l, i);
    return l.mid(i, m.hasMatch() ? m.capturedStart() - i : -1);
  }
};

// nItem follows the item query; the discounts' cents go to the last item.
TEST_F(DetNFe, NumeracaoEDescontoComResto)
{
  item({{"TOTDESCITEM", 0.333}});
  novoItem(QStringLiteral("011008"), 2, {{"TOTDESCITEM", 0.333}});
  novoItem(QStringLiteral("011009"), 3, {{"TOTDESCITEM", 0.333}});
  const QStringList d = det();
  ASSERT_EQ(erro, QString());
  ASSERT_EQ(d.size(), 3);
  EXPECT_EQ(nItens, QStringList({"1", "2", "3"}));
  EXPECT_EQ(campo(d[0], "vDesc"), "0.33");
  EXPECT_EQ(campo(d[1], "vDesc"), "0.33");
  EXPECT_EQ(campo(d[2], "vDesc"), "0.34");
  EXPECT_NEAR(totais.descontos, 1.00, 1e-9);
  EXPECT_NEAR(totais.produtos, 500 + 10 + 10, 1e-9);
  EXPECT_EQ(validacao, QString());
  // No discount, freight, insurance or other expenses: no element.
  item({{"TOTDESCITEM", 0}});
  executar(QStringLiteral("DELETE FROM NFSAIDI WHERE ID_ITEM > 1"));
  const QString um = det().value(0);
  for (const char* e : {"vDesc", "vFrete", "vSeg", "vOutro"}) EXPECT_EQ(campo(um, e), "<ausente>") << e;
}

// Quantities, units and the taxable unit.
TEST_F(DetNFe, UnidadesEValores)
{
  executar(QStringLiteral("UPDATE OR INSERT INTO UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO) VALUES ('CX', 'CAIXA', "
                          "12) MATCHING (UNIDADE)"));
  executar(QStringLiteral("UPDATE OR INSERT INTO UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO) VALUES ('ZR', 'ZERO', "
                          "0) MATCHING (UNIDADE)"));
  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('210203001', "
                          "'GLP') MATCHING (CODPRODANP)"));
  struct Caso {
    const char* nome;
    V item, produto;
    const char* uCom;
    const char* qCom;
    const char* vUnCom;
    const char* vProd;
    const char* uTrib;
    const char* qTrib;
    const char* vUnTrib;
  } casos[] = {
    {"GLP por peso", {{"QUANTIDADE", 2}, {"PRECOUNIT", 100}}, {{"CODPRODANP", "210203001"}, {"PESO", 13}},
     "UN", "2.0000", "100.0000000000", "200.00", "UN", "26.0000", "7.6923076923"},
    {"caixa de 12", {{"QUANTIDADE", 3}, {"PRECOUNIT", 120}, {"UNIDADESAIDA", "CX"}}, {{"CODPRODANP", QVariant()}},
     "CX", "3.0000", "120.0000000000", "360.00", "UN", "36.0000", "10.0000000000"},
    // A unit whose factor is 0 converts nothing.
    {"fator zero", {{"QUANTIDADE", 3}, {"PRECOUNIT", 120}, {"UNIDADESAIDA", "ZR"}}, {},
     "ZR", "3.0000", "120.0000000000", "360.00", "UN", "3.0000", "120.0000000000"},
  };
  for (const Caso& c : casos) {
    item(c.item);
    produto(c.produto);
    const QString l = det().value(0);
    EXPECT_EQ(erro, QString()) << c.nome;
    EXPECT_EQ(campo(l, "uCom"), c.uCom) << c.nome;
    EXPECT_EQ(campo(l, "qCom"), c.qCom) << c.nome;
    EXPECT_EQ(campo(l, "vUnCom"), c.vUnCom) << c.nome;
    EXPECT_EQ(campo(l, "vProd"), c.vProd) << c.nome;
    EXPECT_EQ(campo(l, "uTrib"), c.uTrib) << c.nome;
    EXPECT_EQ(campo(l, "qTrib"), c.qTrib) << c.nome;
    EXPECT_EQ(campo(l, "vUnTrib"), c.vUnTrib) << c.nome;
    EXPECT_EQ(validacao, QString()) << c.nome;
  }
}

// The GTIN: a valid code sent when the product allows it; otherwise
// "SEM GTIN" by the branch's setting, or an empty element.
TEST_F(DetNFe, Gtin)
{
  struct Caso {
    const char* nome;
    const char* referencia;
    int enviar;
    int semGtin;
    const char* cEAN;
  } casos[] = {
    {"válido", "7891000053508", 1, 0, "7891000053508"},
    {"válido sem envio", "7891000053508", 0, 1, "SEM GTIN"},
    {"inválido com SEM GTIN", "7891000053509", 1, 1, "SEM GTIN"},
    {"inválido sem a chave", "7891000053509", 1, 0, ""},
  };
  for (const Caso& c : casos) {
    produto({{"REFERENCIA", c.referencia}, {"ENVIARGTIN", c.enviar}});
    chaveFilial(QStringLiteral("ENVIARSEMGTIN"), c.semGtin);
    const QString l = det().value(0);
    EXPECT_EQ(campo(l, "cEAN"), c.cEAN) << c.nome;
    EXPECT_EQ(campo(l, "cEANTrib"), c.cEAN) << c.nome;
    EXPECT_EQ(validacao, QString()) << c.nome;
  }
  // By the sale unit's bar code: the item's unit when it has one, else the
  // product's reference.
  teste::atualizarLinha(conexao(), "PARANFE", {{"USARREFFABRICANTE", "N"}, {"USARREFGRADE", "N"}, {"USARREFUNIDADE", 1}},
                        {{"CODEMPRESA", "01"}});
  chaveFilial(QStringLiteral("ENVIARSEMGTIN"), 1);
  produto({{"REFERENCIA", "7891000053508"}, {"ENVIARGTIN", 1}});
  inserir("PRODUNID", {{"CODPROD", n.codProd}, {"UNIDADE", "CX"}, {"CODEMPRESA", "01"}, {"CODBARRA", "7891000315507"}});
  const struct {
    const char* unidade;
    const char* cEAN;
  } porUnidade[] = {{"CX", "7891000315507"}, {"PC", "7891000053508"}};
  for (const auto& c : porUnidade) {
    item({{"UNIDADESAIDA", c.unidade}});
    const QString l = det().value(0);
    EXPECT_EQ(campo(l, "cEAN"), c.cEAN) << c.unidade;
    EXPECT_EQ(campo(l, "cEANTrib"), c.cEAN) << c.unidade;
    EXPECT_EQ(validacao, QString()) << c.unidade;
  }
}

// xProd is cut at the last blank within 120 characters and the rest opens
// infAdProd; a text of only "/" writes none.
TEST_F(DetNFe, DescricaoLonga)
{
  // Three descriptions of 43 characters make one of 130 with blanks.
  executar(QStringLiteral("UPDATE PARANF SET PRODUTO3DESCRICOES = 'S'"));
  if (valor("SELECT COUNT(*) FROM PARANF").toInt() == 0) executar(QStringLiteral("INSERT INTO PARANF (PRODUTO3DESCRICOES) VALUES ('S')"));
  const QString parte = QStringLiteral("PALAVRA PALAVRA PALAVRA PALAVRA PALAVRA ABC");
  produto({{"DESCRICAO", parte}, {"DESCRICAO2", parte}, {"DESCRICAO3", parte}});
  const QString descricao = parte + u' ' + parte + u' ' + parte;
  const QString l = det().value(0);
  const int corte = descricao.left(120).lastIndexOf(u' ');
  EXPECT_TRUE(l.contains(QStringLiteral("xProd=") + descricao.left(corte).section(u' ', 0, 0))) << l.toStdString();
  EXPECT_TRUE(l.contains(QStringLiteral("infAdProd=") + descricao.mid(corte).trimmed())) << l.toStdString();
  EXPECT_EQ(validacao, QString());
  produto({{"DESCRICAO", QString(59, u'A')}, {"DESCRICAO2", QString(50, u'A')}, {"DESCRICAO3", QString(8, u'A') + QStringLiteral(" /")}});
  const QString barra = det().value(0);
  EXPECT_EQ(campo(barra, "infAdProd"), "<ausente>");
  EXPECT_EQ(campo(barra, "xProd"), QString(59, u'A') + u' ' + QString(50, u'A') + u' ' + QString(8, u'A'));
}

// The product-and-grade code with concatenation on.
TEST_F(DetNFe, ProdutoComGrade)
{
  executar(QStringLiteral("UPDATE PARATLM SET CONCATENAR_PRODUTO_GRADE = '1'"));
  if (valor("SELECT COUNT(*) FROM PARATLM").toInt() == 0)
    executar(QStringLiteral("INSERT INTO PARATLM (CONCATENAR_PRODUTO_GRADE) VALUES ('1')"));
  executar(QStringLiteral("INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, GRADE, CODCLASFIS, PRINCIPALFORNEC) VALUES ('P7', 'CAMISA', 'UN', 1, '01', '')"));
  executar(QStringLiteral("UPDATE OR INSERT INTO GRADE (CODGRADE, DESCRICAO) VALUES ('G2', 'AZUL') MATCHING (CODGRADE)"));
  executar(QStringLiteral("INSERT INTO PRODGRADE (CODPROD, CODGRADE) VALUES ('P7', 'G2')"));
  item({{"CODPROD", "P7"}, {"CODGRADE", "G2"}});
  novoItem(QStringLiteral("P8"), 2);
  const QStringList d = det();
  ASSERT_EQ(d.size(), 2) << erro.toStdString();
  EXPECT_EQ(campo(d[0], "cProd"), "P7G2");
  EXPECT_TRUE(d[0].contains(QLatin1String("xProd=CAMISA - AZUL "))) << d[0].toStdString();
  EXPECT_EQ(campo(d[1], "cProd"), "P80000");
  EXPECT_EQ(validacao, QString());
}

// The grade's part of the description, by the concatenation setting, the
// SPED grade detail and the complete-grade flag; grade kind 3 is described by
// its two divisions.
TEST_F(DetNFe, DescricaoDaGrade)
{
  executar(QStringLiteral("INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, GRADE, CODCLASFIS, PRINCIPALFORNEC) VALUES ('P7', 'CAMISA', 'UN', 1, '01', '')"));
  executar(QStringLiteral("UPDATE OR INSERT INTO GRADE (CODGRADE, DESCRICAO, DESCGRADECOMPLETA) VALUES ('G2', 'AZUL', "
                          "'AZUL MARINHO') MATCHING (CODGRADE)"));
  executar(QStringLiteral("UPDATE OR INSERT INTO GRADE (CODGRADE, DESCRICAO) VALUES ('0102', 'NAO USADA') MATCHING (CODGRADE)"));
  inserir("PRODGRADE", {{"CODPROD", "P7"}, {"CODGRADE", "G2"}});
  inserir("PRODGRADE", {{"CODPROD", "P7"}, {"CODGRADE", "0102"}});
  inserir("SUBGRADE", {{"CODSUBGRADE", "01"}, {"TIPODIVISAO", 1}, {"DESCSUBGRADE", "P"}, {"DESCSUBGRADECOMPLETA", "PEQUENO"}});
  inserir("SUBGRADE", {{"CODSUBGRADE", "02"}, {"TIPODIVISAO", 2}, {"DESCSUBGRADE", "VERDE"},
                       {"DESCSUBGRADECOMPLETA", "VERDE ESCURO"}});
  if (valor("SELECT COUNT(*) FROM PARATLM").toInt() == 0) executar(QStringLiteral("INSERT INTO PARATLM (CONCATENAR_PRODUTO_GRADE) VALUES ('0')"));
  if (valor("SELECT COUNT(*) FROM PARAMSPED WHERE CODEMPRESA = '01'").toInt() == 0)
    inserir("PARAMSPED", {{"CODEMPRESA", "01"}});
  const struct {
    const char* nome;
    int tipoGrade;
    const char* codGrade;
    const char* concatenar;
    const char* sped;
    const char* completa;
    const char* xProd;
    const char* cProd;
  } casos[] = {
    {"concatenada", 1, "G2", "1", "S", "N", "CAMISA - AZUL", "P7G2"},
    {"completa ignorada ao concatenar", 1, "G2", "1", "S", "S", "CAMISA - AZUL", "P7G2"},
    {"sem concatenar", 1, "G2", "0", "S", "N", "CAMISA AZUL", "P7"},
    {"SPED em branco detalha", 1, "G2", "0", "", "N", "CAMISA AZUL", "P7"},
    {"sem detalhe no SPED", 1, "G2", "0", "N", "N", "CAMISA", "P7"},
    {"detalhe do SPED desligado, mas concatenada", 1, "G2", "1", "N", "N", "CAMISA - AZUL", "P7G2"},
    {"descricao completa da grade", 1, "G2", "0", "S", "S", "AZUL MARINHO", "P7"},
    {"grade de duas divisoes", 3, "0102", "0", "S", "N", "CAMISA P - VERDE", "P7"},
    {"divisoes completas", 3, "0102", "0", "S", "S", "PEQUENO VERDE ESCURO", "P7"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QStringLiteral("UPDATE PARATLM SET CONCATENAR_PRODUTO_GRADE = '%1'").arg(QLatin1String(c.concatenar)));
    executar(QStringLiteral("UPDATE PARAMSPED SET SPEDDETALHAMENTODEGRADE = '%1' WHERE CODEMPRESA = '01'")
               .arg(QLatin1String(c.sped)));
    executar(QStringLiteral("UPDATE PARANFE SET IMPDESCPRODGRADECOMPL = '%1' WHERE CODEMPRESA = '01'")
               .arg(QLatin1String(c.completa)));
    executar(QStringLiteral("UPDATE PRODUTO SET GRADE = %1 WHERE CODPROD = 'P7'").arg(c.tipoGrade));
    item({{"CODPROD", "P7"}, {"CODGRADE", c.codGrade}});
    const QString l = det().value(0);
    EXPECT_EQ(campo(l, "xProd"), c.xProd) << l.toStdString();
    EXPECT_EQ(campo(l, "cProd"), c.cProd);
    EXPECT_EQ(validacao, QString());
  }
}

// A product on two items (its grade registered for one of them) and another
// product: each item gets its own product's and grade's description.
TEST_F(DetNFe, ProdutoRepetidoEmItensDeGradesDiferentes)
{
  executar(QStringLiteral("INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, GRADE, CODCLASFIS, PRINCIPALFORNEC) VALUES ('P7', 'ITEM P7', 'UN', 1, '01', '')"));
  executar(QStringLiteral("UPDATE OR INSERT INTO GRADE (CODGRADE, DESCRICAO) VALUES ('G2', 'AZUL') MATCHING (CODGRADE)"));
  executar(QStringLiteral("INSERT INTO PRODGRADE (CODPROD, CODGRADE) VALUES ('P7', 'G2')"));
  item({{"CODPROD", "P7"}, {"CODGRADE", "G2"}});
  novoItem(QStringLiteral("P8"), 2);
  novoItem(QStringLiteral("P7"), 3, {{"CODGRADE", "G3"}});
  const QStringList d = det();
  ASSERT_EQ(d.size(), 3) << erro.toStdString();
  QStringList descricoes;
  for (const QString& linha : d) descricoes << campo(linha, "xProd");
  descricoes.sort();
  EXPECT_EQ(descricoes, QStringList({"ITEM P7", "ITEM P7 AZUL", "ITEM P8"}));
  EXPECT_EQ(validacao, QString());
}

// A service and an item with ISS: ISSQN instead of ICMS; the service city
// of an item replaces the branch's city, for it and the items after it.
TEST_F(DetNFe, ServicosECidades)
{
  executar(QStringLiteral("UPDATE OR INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('90002', "
                          "'PORTO ALEGRE', 'RS', '4314902') MATCHING (CODCIDADE)"));
  inserir("LISTASERVICOSNFSE", {{"CODMUNICIPIO", n.codMunicipio}, {"CODIGOATIVIDADE", "A1"}, {"CODIGOLISTASERVICO", "1.01"}});
  teste::atualizarLinha(conexao(), "FILIAIS", {{"INDEXIGIBILIDADEISS", "1"}, {"INDINCENTIVOFISCAL", "2"}},
                        {{"CODEMPRESA", "01"}});
  for (const QString& p : {n.codProd, QStringLiteral("011008")})
    inserir("SERVICO_CODATIVIDADE", {{"CODPROD", p}, {"CODMUNICIPIO", n.codMunicipio}, {"CODIGOATIVIDADE", "A1"},
                                     {"CODIGOLISTASERVICO", "1.01"}});
  executar(QStringLiteral("UPDATE OR INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('01', '64011000') MATCHING "
                          "(CODCLASFIS)"));
  produto({{"TIPOPROD", "S"}, {"CODCLASFIS", "01"}, {"REFERENCIA", "7891000053508"}, {"ENVIARGTIN", 1}});
  item({{"CODCIDADESERVPREST", "90002"}, {"ALIQISS", 5}, {"VALORISS", 25}, {"VLRPIS", 10}, {"CSTPIS", "01"},
        {"BASEPIS", 500}, {"ALIQPIS", 2}, {"VLRRATEIOODESPESAS", 5}});
  novoItem(QStringLiteral("011008"), 2, {{"ALIQISS", 2}, {"VALORISS", 0.2}, {"VLRRATEIOODESPESAS", 3}});
  executar(QStringLiteral("UPDATE PRODUTO SET CODCLASFIS = '01' WHERE CODPROD = '011008'"));
  const QStringList d = det();
  ASSERT_EQ(d.size(), 2) << erro.toStdString();
  EXPECT_EQ(campo(d[0], "NCM"), "00");
  EXPECT_EQ(campo(d[0], "indTot"), "0");
  // The service has no GTIN candidate and no other expenses; the item with
  // ISS keeps its other expenses.
  EXPECT_EQ(campo(d[0], "cEAN"), "");
  EXPECT_EQ(campo(grupo(d[0], "prod"), "vOutro"), "<ausente>");
  EXPECT_EQ(campo(grupo(d[1], "prod"), "vOutro"), "3.00");
  EXPECT_TRUE(d[0].contains(QLatin1String("ISSQN["))) << d[0].toStdString();
  EXPECT_FALSE(d[0].contains(QLatin1String("ICMS[")));
  EXPECT_EQ(campo(d[0], "cMunFG"), "4314902");
  EXPECT_EQ(campo(d[1], "NCM"), "64011000");
  EXPECT_EQ(campo(d[1], "indTot"), "1");
  EXPECT_TRUE(d[1].contains(QLatin1String("ISSQN[")));
  EXPECT_EQ(campo(d[1], "cMunFG"), "4314902");
  EXPECT_NEAR(totais.pisServicos, 10, 1e-9);
  EXPECT_NEAR(totais.pisProdutos, 0, 1e-9);
  EXPECT_NEAR(totais.produtos, 0, 1e-9);
  EXPECT_NEAR(totais.servicos, 510, 1e-9);
  EXPECT_EQ(validacao, QString());
  // No item names a city: both keep the branch's.
  item({{"CODCIDADESERVPREST", QVariant()}});
  const QStringList semCidade = det();
  ASSERT_EQ(semCidade.size(), 2) << erro.toStdString();
  EXPECT_EQ(campo(semCidade[0], "cMunFG"), n.codMunicipio);
  EXPECT_EQ(campo(semCidade[1], "cMunFG"), n.codMunicipio);
}

// An invoice without an order of its own reads the orders linked to it: the
// services of the first linked order count once for the document, and an
// item's free description is looked for in the linked sales orders.
TEST_F(DetNFe, PedidosVinculadosANotaSemPedido)
{
  teste::atualizarLinha(conexao(), "NFSAIDC", {{"TIPOPEDIDO", QVariant()}, {"CODPEDIDO", QVariant()}},
                        {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}});
  novoItem(QStringLiteral("011008"), 2);
  inserir("NFEPEDI", {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODEMPRESAPEDIDO", "01"},
                      {"TIPOPEDIDO", "51"}, {"CODPEDIDO", "P100"}});
  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, TIPOPROD, PRINCIPALFORNEC) VALUES ('011010', "
                          "'MAO DE OBRA', 'UN', 'S', '') MATCHING (CODPROD)"));
  const struct {
    const char* codProd;
    int id;
    double total;
    QVariant cancelado;
  } pedido[] = {{"011010", 1, 30, QVariant()}, {"011010", 2, 12.5, QStringLiteral("N")},
                {"011010", 3, 99, QStringLiteral("S")}, {"011008", 4, 500, QVariant()}};
  for (const auto& l : pedido)
    inserir("PEDIDOI", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "51"}, {"CODPEDIDO", "P100"}, {"CODPROD", l.codProd},
                        {"CODGRADE", "0000"}, {"SEQUENCIA", l.id}, {"ID_ITEM", l.id}, {"QUANTIDADE", 1},
                        {"PRECOUNIT", l.total}, {"TOTALITEM", l.total}, {"CANCELADO", l.cancelado},
                        {"CODCLIENTE", ""}});
  inserir("PRDNCAD", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "51"}, {"CODPEDIDO", "P100"}, {"CODPROD", "011008"},
                      {"ID_ITEM", 2}, {"DESCLIVRE", QStringLiteral("TEXTO LIVRE\r\nDO PEDIDO")}});
  const QStringList d = det();
  ASSERT_EQ(d.size(), 2) << erro.toStdString();
  EXPECT_NEAR(contexto.totalServicosPedido, 42.5, 1e-9);
  EXPECT_EQ(campo(d[0], "xProd"), valor("SELECT DESCRICAO FROM PRODUTO WHERE CODPROD = '" + n.codProd + "'").toString().trimmed());
  EXPECT_EQ(campo(d[1], "xProd"), "TEXTO LIVRE DO PEDIDO");
  EXPECT_EQ(validacao, QString());
}

// Missing tax codes stop the document with their messages.
TEST_F(DetNFe, CodigosTributariosFaltando)
{
  item({{"CODCSOSN", ""}});
  EXPECT_TRUE(det().isEmpty());
  EXPECT_EQ(erro, "Falta informação do CSOSN na nota fiscal " + n.numNf + " produto " + n.codProd + ".");
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "P"}}, {{"CODEMPRESA", "01"}});
  item({{"CODCSOSN", n.csosn}, {"CODTRIBUT", ""}});
  EXPECT_TRUE(det().isEmpty());
  EXPECT_EQ(erro, "Falta informação do Código da Tributação na nota fiscal " + n.numNf + " produto " + n.codProd + ".");
}

// The fuel group: a product with an ANP code gets comb whatever the CFOP; a
// fuel CFOP without one stops the document.
TEST_F(DetNFe, Combustivel)
{
  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP, ANPMONOFASICO, UNIDADETRIB, "
                          "GERAORIGCOMB) VALUES ('320102001', 'GASOLINA COMUM', 1, 'L', 1) MATCHING (CODPRODANP)"));
  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('210203001', "
                          "'GLP') MATCHING (CODPRODANP)"));
  contexto.ufDestinatario = QStringLiteral("SP");
  struct Caso {
    const char* nome;
    const char* cfop;
    QVariant anp;
    double bio;
    const char* comb; // "" no comb
  } casos[] = {
    {"ANP fora de CFOP de combustível", "6101", "320102001", 0.0005,
     "comb[cProdANP=320102001 descANP=GASOLINA COMUM UFCons=SP origComb[indImport=0 cUFOrig=43 pOrig=100.0000]]"},
    {"biodiesel", "6101", "320102001", 0.5,
     "comb[cProdANP=320102001 descANP=GASOLINA COMUM UFCons=SP pBio=0.5000 origComb[indImport=0 cUFOrig=43 "
     "pOrig=100.0000]]"},
    {"GLP", "6101", "210203001", 0,
     "comb[cProdANP=210203001 descANP=GLP pGLP=60.0000 pGNn=30.0000 pGNi=10.0000 vPart=1.50 UFCons=SP]"},
    {"sem ANP", "6101", QVariant(), 0, ""},
  };
  item({{"VALORPARTIDAANP", 1.5}});
  for (const Caso& c : casos) {
    item({{"CFOP", c.cfop}});
    produto({{"CODPRODANP", c.anp}, {"PERCBIO", c.bio}, {"PERCGLPDERIVADO", 60}, {"PERCGASNATURAL", 30},
             {"PERCGASNATURALINTERNACIONAL", 10}, {"PESO", 1}});
    const QString l = det().value(0);
    ASSERT_EQ(erro, QString()) << c.nome;
    EXPECT_EQ(grupo(l, "comb"), QString::fromUtf8(c.comb)) << c.nome << " " << l.toStdString();
    EXPECT_EQ(validacao, QString()) << c.nome;
  }
  // The single-phase fuel is taxed in its own unit.
  item({{"CFOP", "6101"}});
  produto({{"CODPRODANP", "320102001"}});
  EXPECT_EQ(campo(det().value(0), "uTrib"), "L");
  // A fuel CFOP without ANP code.
  item({{"CFOP", "5656"}});
  produto({{"CODPRODANP", QVariant()}});
  EXPECT_TRUE(det().isEmpty());
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao gerar xml em Gravar Detalhamento Produto. Motivo: O código de "
                                             "produto ANP não foi encontrado para o produto (") + n.codProd + ")."))
    << erro.toStdString();
  // The single-phase look-ups: a code that is not single-phase gives no unit
  // and no origin; a failure is the look-up's text followed by the cause.
  QString unidade;
  EXPECT_FALSE(G::FUnidadeTributavelMonofasico(conexao(), "210203001", unidade));
  EXPECT_EQ(unidade, QString());
  EXPECT_FALSE(G::FGeraOrigemCombustivel(s, "210203001"));
  executar(QStringLiteral("ALTER TABLE PRODUTOANP DROP UNIDADETRIB, DROP GERAORIGCOMB"));
  struct Falha {
    const char* texto;
    std::function<void()> consulta;
  } falhas[] = {
    {"Falha ao verificar tipo de operação.", [&] { G::FUnidadeTributavelMonofasico(conexao(), "320102001", unidade); }},
    {"Falha ao verificar Origem Combustivel ANP Monofasico.", [&] { G::FGeraOrigemCombustivel(s, "320102001"); }},
  };
  for (const Falha& f : falhas) {
    try {
      f.consulta();
      ADD_FAILURE() << f.texto << " sem erro";
    } catch (const EErro& e) {
      const QString texto = QString::fromUtf8(f.texto);
      EXPECT_TRUE(e.mensagem().startsWith(texto)) << e.mensagem().toStdString();
      EXPECT_GT(e.mensagem().size(), texto.size());
      EXPECT_FALSE(e.mensagem().mid(texto.size()).startsWith(u'\r')) << e.mensagem().toStdString();
    }
  }
}

// The pump readings of a fuel sale: from the pumps for a product outside the
// fuel group, from the item (with the pump) for one inside it.
TEST_F(DetNFe, Encerrante)
{
  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('320102001', "
                          "'GASOLINA') MATCHING (CODPRODANP)"));
  executar(QStringLiteral("UPDATE OR INSERT INTO PARAMECF (CODEMPRESA, USAPOSTO, GRUPOCOMBUSTIVEL) VALUES ('01', 'S', "
                          "'CB') MATCHING (CODEMPRESA)"));
  inserir("MVABAST", {{"DATA", QDate(2024, 3, 5)}, {"HORA", "10:15:00"}, {"NUMNF", n.numNf}, {"SERIE", n.serie},
                      {"CODPROD", n.codProd}, {"CODGRADE", "0000"}, {"CODBICO", "02-07"},
                      {"ENCERRANTEINICIAL", 100.5}, {"ENCERRANTEFINAL", 150.25}});
  inserir("BOMBAS", {{"CODBICO", "02-07"}, {"CODTANQUE", "T031"}});
  contexto.ufDestinatario = QStringLiteral("SP");
  item({{"CFOP", "5656"}, {"CODBICO", "02-07"}, {"ENCERRANTEINICIAL", 7}, {"ENCERRANTEFINAL", 9}});
  produto({{"CODPRODANP", "320102001"}, {"CODGRUPO", "XX"}});
  const QString bombas = det().value(0);
  EXPECT_TRUE(bombas.contains(QLatin1String("encerrante[nBico=07 nTanque=031 vEncIni=100.500 vEncFin=150.250]")))
    << bombas.toStdString();
  // A second dispense of the same item: the readings of one only.
  inserir("MVABAST", {{"DATA", QDate(2024, 3, 5)}, {"HORA", "10:20:00"}, {"NUMNF", n.numNf}, {"SERIE", n.serie},
                      {"CODPROD", n.codProd}, {"CODGRADE", "0000"}, {"CODBICO", "02-07"},
                      {"ENCERRANTEINICIAL", 150.25}, {"ENCERRANTEFINAL", 170}});
  const QString duas = det().value(0);
  EXPECT_EQ(duas.count(QLatin1String("encerrante[")), 1) << duas.toStdString();
  EXPECT_EQ(validacao, QString());
  produto({{"CODGRUPO", "CB"}});
  const QString doItem = det().value(0);
  EXPECT_TRUE(doItem.contains(QLatin1String("encerrante[nBico=07 nBomba=02 nTanque=031 vEncIni=7.000 vEncFin=9.000]")))
    << doItem.toStdString();
  // Without the tables the document goes on, only without the readings.
  executar(QStringLiteral("DROP TABLE MVABAST"));
  const QString sem = det().value(0);
  EXPECT_EQ(erro, QString());
  EXPECT_FALSE(sem.contains(QLatin1String("encerrante")));
}

// Lots and medicines of an invoice with its order, and of one whose orders
// are only linked to it: one rastro per lot, with the withdrawal's own dates
// when it carries both (else the register's), the ANVISA med after them; the
// exemption only from its dates.
TEST_F(DetNFe, LotesEMedicamento)
{
  const auto data = [](const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime())) : QVariant(); };
  const auto lote = [&](const char* cod, double qtd, const QDate& fab, const QDate& val, const QDate& fabBaixa = {},
                        const QDate& valBaixa = {}) {
    inserir("LOTEMOVBAIXA", {{"CODEMPRESA", "01"}, {"TIPOMOV", n.tipoPedido}, {"DOCUMENTO", n.codPedido},
                             {"CODPROD", n.codProd}, {"CODLOTE", cod}, {"ID_ITEM", 1}, {"QUANTIDADE", qtd},
                             {"QUANTRESERVADA", 0}, {"DT_FABRICACAO", data(fabBaixa)},
                             {"DT_VALIDADE", data(valBaixa)}});
    inserir("LOTES", {{"CODEMPRESA", "01"}, {"TIPOMOV", "E"}, {"CODFORNEC", "1"}, {"DOCUMENTO", "1"},
                      {"CODPROD", n.codProd}, {"CODLOTE", cod}, {"NUMDOCORIG", "1"}, {"DT_FABRICACAO", data(fab)},
                      {"DT_VALIDADE", data(val)}});
  };
  // L1's withdrawal lacks its expiry date: both dates come from the register.
  lote("L1", 4, QDate(2018, 1, 10), QDate(2020, 1, 10), QDate(2017, 5, 5));
  lote("L2", 6, QDate(2018, 2, 10), QDate(2020, 2, 10), QDate(2018, 3, 1), QDate(2021, 3, 1));
  produto({{"CODREGISTROANVISA", 1234567890.0}});
  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTODETALHE (CODPROD, PRECOMAXVENDA) VALUES ('%1', 55.5) MATCHING "
                          "(CODPROD)").arg(n.codProd));
  const QString lotes = QStringLiteral("rastro[nLote=L1 qLote=4.000 dFab=2018-01-10 dVal=2020-01-10] "
                                       "rastro[nLote=L2 qLote=6.000 dFab=2018-03-01 dVal=2021-03-01] "
                                       "med[cProdANVISA=0001234567890 vPMC=55.50]");
  const QString l = det().value(0);
  EXPECT_TRUE(l.contains(lotes)) << l.toStdString();
  EXPECT_EQ(validacao, QString());
  // An invoice without its own order (a listed medicine): the lots of the
  // orders linked to it.
  produto({{"TIPOLISTA", 1}});
  inserir("PEDIDOC", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}});
  inserir("NFEPEDI", {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODEMPRESAPEDIDO", "01"},
                      {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}});
  teste::atualizarLinha(conexao(), "NFSAIDC", {{"TIPOPEDIDO", QVariant()}, {"CODPEDIDO", QVariant()}},
                        {{"NUMNF", n.numNf}});
  const QString ligados = det().value(0);
  EXPECT_TRUE(ligados.contains(lotes)) << ligados.toStdString();
  EXPECT_TRUE(campo(ligados, "infAdProd")
                .contains(QLatin1String("Lote: L1 Qtd: 4.00 Fab: 10/01/2018 Val: 10/01/2020; "
                                        "Lote: L2 Qtd: 6.00 Fab: 01/03/2018 Val: 01/03/2021")))
    << ligados.toStdString();
  EXPECT_EQ(validacao, QString());
  teste::atualizarLinha(conexao(), "NFSAIDC", {{"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}},
                        {{"NUMNF", n.numNf}});
  produto({{"TIPOLISTA", 0}});
  // An exempt product without registration: no med before both dates.
  produto({{"CODREGISTROANVISA", 0}, {"ISENTOANVISA", 1}, {"MOTIVOISENTOANVISA", "USO HOSPITALAR"}});
  for (const char* chave : {"DATA_NT_2018.005_1.0", "NOTATECNICA_2018.005_1.10"})
    teste::gravarChaveParametro(conexao(), QString::fromLatin1(chave), 0, QDate(2030, 1, 1));
  EXPECT_FALSE(det().value(0).contains(QLatin1String("med[")));
  teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_2018.005_1.0"), 0, QDate(2018, 1, 1));
  const QString isento = det().value(0);
  EXPECT_TRUE(isento.contains(QLatin1String("med[cProdANVISA=ISENTO xMotivoIsencao=USO HOSPITALAR vPMC=55.50]")))
    << isento.toStdString();
  EXPECT_EQ(validacao, QString());
  // Before the traceability date each lot is an older med.
  produto({{"CODREGISTROANVISA", 1234567890.0}, {"ISENTOANVISA", 0}});
  teste::gravarChaveParametro(conexao(), QStringLiteral("DATA_NT_1.5"), 0, QDate(2030, 1, 1));
  const QString antigo = det().value(0);
  EXPECT_TRUE(antigo.contains(QLatin1String("med[nLote=L1 qLote=4.000 dFab=2018-01-10 dVal=2020-01-10 vPMC=55.50]")))
    << antigo.toStdString();
  EXPECT_FALSE(antigo.contains(QLatin1String("cProdANVISA")));
}

// The lot text of an invoice without order: dd/mm/yyyy whatever the locale;
// a lot without register adds nothing but the separator stays.
TEST_F(DetNFe, TextoLotes)
{
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const char* cod : {"A1", "B2", "C3"})
    inserir("LOTEMOVBAIXA", {{"CODEMPRESA", "01"}, {"TIPOMOV", "51"}, {"DOCUMENTO", n.numNf + "CE"},
                             {"CODPROD", n.codProd}, {"CODLOTE", cod}, {"ID_ITEM", 1}, {"QUANTIDADE", 2.5},
                             {"QUANTRESERVADA", 0}});
  for (const char* cod : {"A1", "C3"})
    inserir("LOTES", {{"CODEMPRESA", "01"}, {"TIPOMOV", "E"}, {"CODFORNEC", "1"}, {"DOCUMENTO", "1"},
                      {"CODPROD", n.codProd}, {"CODLOTE", cod}, {"NUMDOCORIG", "1"},
                      {"DT_FABRICACAO", QDateTime(QDate(2024, 3, 5), QTime())},
                      {"DT_VALIDADE", QDateTime(QDate(2025, 12, 31), QTime())}});
  EXPECT_EQ(G::FTextoLotes(conexao(), "01", n.codProd, n.serie, n.numNf),
            "Lote: A1 Qtd: 2.50 Fab: 05/03/2024 Val: 31/12/2025; ; Lote: C3 Qtd: 2.50 Fab: 05/03/2024 Val: 31/12/2025");
  // Values are bound: a lot code with an apostrophe is read like any other.
  executar(QStringLiteral("DELETE FROM LOTEMOVBAIXA"));
  inserir("LOTEMOVBAIXA", {{"CODEMPRESA", "01"}, {"TIPOMOV", "51"}, {"DOCUMENTO", n.numNf + "CE"},
                           {"CODPROD", n.codProd}, {"CODLOTE", "D'4"}, {"ID_ITEM", 1}, {"QUANTIDADE", 1},
                           {"QUANTRESERVADA", 0}});
  inserir("LOTES", {{"CODEMPRESA", "01"}, {"TIPOMOV", "E"}, {"CODFORNEC", "1"}, {"DOCUMENTO", "1"},
                    {"CODPROD", n.codProd}, {"CODLOTE", "D'4"}, {"NUMDOCORIG", "1"},
                    {"DT_FABRICACAO", QDateTime(QDate(2024, 3, 5), QTime())},
                    {"DT_VALIDADE", QDateTime(QDate(2025, 12, 31), QTime())}});
  EXPECT_EQ(G::FTextoLotes(conexao(), "01", n.codProd, n.serie, n.numNf),
            "Lote: D'4 Qtd: 1.00 Fab: 05/03/2024 Val: 31/12/2025");
  // A withdrawal that carries both its dates shows them.
  executar(QStringLiteral("UPDATE LOTEMOVBAIXA SET DT_FABRICACAO = '2024-06-01', DT_VALIDADE = '2026-06-30'"));
  EXPECT_EQ(G::FTextoLotes(conexao(), "01", n.codProd, n.serie, n.numNf),
            "Lote: D'4 Qtd: 1.00 Fab: 01/06/2024 Val: 30/06/2026");
  QLocale::setDefault(QLocale::system());
}

// veicProd of a new vehicle: blanks as "0", weights with four places, the
// vehicle's text in infAdProd.
TEST_F(DetNFe, Veiculo)
{
  teste::gravarChaveParametro(conexao(), QStringLiteral("EMITENFVEICULO"), 1, QDate());
  executar(QStringLiteral("UPDATE PARADIV SET CAMPOSTRING = 'V1;V2' WHERE ID_DESCRICAO = 'EMITENFVEICULO'"));
  executar(QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, CAMPOSTRING) VALUES ('EMITENFVEICULOGRUPO', "
                          "'V1;V2') MATCHING (ID_DESCRICAO)"));
  produto({{"CODGRUPO", "V2"}});
  inserir("PEDIDOIVEICULO",
          {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}, {"CODPROD", n.codProd},
           {"CODGRADE", "0000"}, {"ID_ITEM", 1}, {"TIPOOPERACAO", "1"}, {"CHASSI", "9BWZZZ377VT004251"},
           {"CODIGOCOR", "1"}, {"DESCRICAOCOR", "BRANCA"}, {"POTENCIAMOTOR", ""}, {"CILINDRADAS", ""},
           {"PESOLIQUIDO", 1250.5}, {"PESOBRUTO", 1300}, {"SERIE", "123"}, {"COMBUSTIVEL", "01"},
           {"NUMEROMOTOR", "ABC123"}, {"CAPACIDADEMAXTRACAO", 1500}, {"DISTANCIAENTREEIXOS", ""},
           {"ANOMODELOFABRICACAO", "2018"}, {"ANOFABRICACAO", "2018"}, {"TIPOPINTURA", "M"}, {"TIPOVEICULO", "06"},
           {"ESPECIEVEICULO", "1"}, {"CONDICAOVIN", "N"}, {"CONDICAOVEICULO", "1"}, {"CODIGOMARCAMODELO", "123456"},
           {"CODIGOCORDENATRAN", "01"}, {"LOTACAO", ""}, {"RESTRICAO", "0"}, {"INFADPROD", "VEICULO NOVO"}});
  const QString l = det().value(0);
  EXPECT_TRUE(l.contains(QLatin1String("veicProd[tpOp=1 chassi=9BWZZZ377VT004251 cCor=1 xCor=BRANCA pot=0 cilin=0 "
                                       "pesoL=1250.5000 pesoB=1300.0000 nSerie=123 tpComb=01 nMotor=ABC123 "
                                       "CMT=1500.0000 dist=0 anoMod=2018 anoFab=2018 tpPint=M tpVeic=06 espVeic=1 "
                                       "VIN=N condVeic=1 cMod=123456 cCorDENATRAN=01 lota=0 tpRest=0]")))
    << l.toStdString();
  EXPECT_EQ(campo(l, "infAdProd"), "VEICULO NOVO");
  EXPECT_EQ(validacao, QString());
}

// The item look-ups: the reference mode, serial numbers, the digital
// inclusion incentive (PIS and COFINS "09" without rates).
TEST_F(DetNFe, Consultas)
{
  struct Modo {
    const char* fabricante;
    const char* grade;
    int unidade;
    int modo;
  } modos[] = {{"S", "S", 1, 1}, {"N", "S", 1, 2}, {"N", "N", 1, 3}, {"N", "N", 0, 0}};
  for (const Modo& m : modos) {
    teste::atualizarLinha(conexao(), "PARANFE",
                          {{"USARREFFABRICANTE", m.fabricante}, {"USARREFGRADE", m.grade}, {"USARREFUNIDADE", m.unidade}},
                          {{"CODEMPRESA", "01"}});
    EXPECT_EQ(G::FModoReferencia(s), m.modo) << m.fabricante << m.grade << m.unidade;
  }
  executar(QStringLiteral("DELETE FROM PARANFE WHERE CODEMPRESA = '01'"));
  EXPECT_EQ(G::FModoReferencia(s), 0);

  const auto serie = [&](const char* numero, const char* tipoMov, const char* documento, int id, const QVariant& bloqueio,
                         const char* atual) {
    inserir("CONTSER", {{"NUMSERIE", numero}, {"CODPROD", n.codProd}, {"CODEMPRESA", "01"}, {"TIPOMOV", tipoMov},
                        {"DOCUMENTO", documento}, {"CODIGOAGENTE", "1"}, {"ID_ITEM", id}, {"MOTIVOBLOQUEIO", bloqueio},
                        {"MOVATUAL", atual}});
  };
  serie("S1", "55", "77", 1, QVariant(), "S");
  serie("S2", "55", "77", 1, QVariant(), "S");
  serie("S3", "55", "77", 1, QVariant(), "S");
  serie("S4", "55", "77", 1, QStringLiteral("AVARIA"), "S");
  serie("S5", "55", "77", 1, QVariant(), "N");
  serie("S6", "55", "77", 2, QVariant(), "S");
  QStringList lista = G::FNumerosSerie(conexao(), "01", "55", "77", n.codProd, 1).split(QStringLiteral(" / "));
  lista.sort();
  EXPECT_EQ(lista, QStringList({"S1", "S2", "S3"}));
  EXPECT_EQ(G::FNumerosSerie(conexao(), "01", "", "77", n.codProd, 1), QString());

  // The serial numbers join the description of a product that keeps them.
  produto({{"CONTROLESERIE", "S"}});
  executar(QStringLiteral("UPDATE CONTSER SET DOCUMENTO = '%1' WHERE NUMSERIE = 'S1'").arg(n.codPedido));
  EXPECT_TRUE(det().value(0).contains(QLatin1String(" No.Serie(s) - S1 ")));

  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTODETALHE (CODPROD, INCIDEMPDOBEM) VALUES ('%1', 1) MATCHING "
                          "(CODPROD)").arg(n.codProd));
  item({{"CSTPIS", "01"}, {"ALIQPIS", 1.65}, {"VLRPIS", 8.25}, {"BASEPIS", 500}});
  const QString l = det().value(0);
  EXPECT_TRUE(l.contains(QLatin1String("PIS[PISNT[CST=09]]"))) << l.toStdString();
  EXPECT_EQ(validacao, QString());

  // A serial number reserved under the order's item is listed as well.
  executar(QStringLiteral("DELETE FROM CONTSER"));
  const auto reservada = [&](const char* numero, const char* tipo, const char* pedido, int id) {
    inserir("CONTSER", {{"NUMSERIE", numero}, {"CODPROD", n.codProd}, {"CODEMPRESA", "01"}, {"TIPOMOV", "99"},
                        {"DOCUMENTO", "OUTRO"}, {"CODIGOAGENTE", "1"}, {"ID_ITEM", 50}, {"MOVATUAL", "S"},
                        {"TIPODOCRESERVA", tipo}, {"DOCTORESERVA", pedido}, {"ID_ITEM_RESERVA", id}});
  };
  reservada("R1", "55", "77", 1);
  EXPECT_EQ(G::FNumerosSerie(conexao(), "01", "55", "77", n.codProd, 1), "R1");
  // Reserved under the item id of the order this one was imported from: found
  // through the item of that order with the invoice item's sequence.
  const int sequencia = valor(QStringLiteral("SELECT SEQUENCIA FROM NFSAIDI WHERE NUMNF = '%1'").arg(n.numNf)).toInt();
  inserir("PEDIDOC", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido},
                      {"CODEMPRESAIMPORTADO", "01"}, {"TIPOPEDIDOIMPORTADO", "51"}, {"CODPEDIDOIMPORTADO", "P200"}});
  inserir("PEDIDOI", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "51"}, {"CODPEDIDO", "P200"}, {"CODPROD", n.codProd},
                      {"CODGRADE", "0000"}, {"SEQUENCIA", sequencia}, {"ID_ITEM", 7}, {"CODCLIENTE", ""}});
  reservada("R7", "51", "P200", 7);
  EXPECT_EQ(G::FIdItemPorSequencia(conexao(), "01", "51", "P200", n.codProd, QString::number(sequencia)), 7);
  EXPECT_EQ(G::FIdItemPorSequencia(conexao(), "01", "", "P200", n.codProd, QString::number(sequencia)), 0);
  EXPECT_EQ(G::FIdItemPorSequencia(conexao(), "01", "51", "P200", n.codProd, QString::number(sequencia + 1)), 0);
  EXPECT_TRUE(det().value(0).contains(QLatin1String(" No.Serie(s) - R7 ")));
  // The imported order's item of the invoice item; a failure of either look-up
  // is told under one prefix.
  {
    const int idNota = valor(QStringLiteral("SELECT ID_ITEM FROM NFSAIDI WHERE NUMNF = '%1'").arg(n.numNf)).toInt();
    TConsulta cab(conexao());
    cab.setSQL(QStringLiteral("SELECT CAST('01' AS VARCHAR(2)) AS CODEMPRESA, CAST('%1' AS VARCHAR(10)) AS NUMNF, "
                              "CAST('%2' AS VARCHAR(3)) AS SERIE, CAST('01' AS VARCHAR(2)) AS CODEMPRESAIMPORTADO, "
                              "CAST('51' AS VARCHAR(2)) AS TIPOPEDIDOIMPORTADO, CAST('P200' AS VARCHAR(10)) AS "
                              "CODPEDIDOIMPORTADO FROM RDB$DATABASE")
                 .arg(n.numNf, n.serie));
    cab.Open();
    EXPECT_EQ(G::FIdItemPedidoImportado(conexao(), cab, n.codProd, idNota), 7);
    for (int falha : {1, 2}) {
      TInjecaoFalhas::armar(falha, conexao());
      QString erro;
      try {
        G::FIdItemPedidoImportado(conexao(), cab, n.codProd, idNota);
      } catch (const EErro& e) {
        erro = e.mensagem();
      }
      TInjecaoFalhas::desarmar();
      EXPECT_EQ(erro, QStringLiteral("Houve um erro ao consultar as séries.\r") + TInjecaoFalhas::mensagem(falha)) << falha;
    }
  }

  // The bar code of a sale unit, trimmed; none for another unit.
  inserir("PRODUNID", {{"CODPROD", n.codProd}, {"UNIDADE", "CX"}, {"CODEMPRESA", "01"}, {"CODBARRA", " 7891000053508 "}});
  EXPECT_EQ(G::FCodigoBarrasUnidade(conexao(), n.codProd, "CX"), "7891000053508");
  EXPECT_EQ(G::FCodigoBarrasUnidade(conexao(), n.codProd, "PC"), QString());
}

// Registered with the assembly, the items take their place in the file; a
// missing tax code stops it with no file.
TEST_F(DetNFe, NaMontagem)
{
  QTemporaryDir pasta;
  G::PRegistrarDetalhamento();
  const auto montar = [&] {
    TConsulta cab(conexao());
    QString chave, e;
    G::PMontarXMLNFe(s, cab, "01", n.numNf, n.serie, "1", pasta.path(), chave, false, e);
    return e;
  };
  const QString arquivo = G::FNomeArquivoXml(pasta.path(), n.numNf);
  EXPECT_EQ(montar(), QString());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("<det nItem=\"1\"><prod><cProd>011007</cProd>"));
  f.close();
  QFile::remove(arquivo);
  item({{"CODCSOSN", ""}});
  EXPECT_EQ(montar(), "Falta informação do CSOSN na nota fiscal " + n.numNf + " produto " + n.codProd + ".");
  EXPECT_FALSE(QFile::exists(arquivo));
  G::PRegistrarGrupo(TGrupoNFe::Det, {});
}

// A branch in MG selling to a final consumer of another state an item whose
// ICMS-ST was paid earlier keeps the own-operation ICMS of it (12% of the
// item's value, or of its net value when PARANF takes the discount off) for
// the totals; any other sale adds nothing.
TEST_F(DetNFe, IcmsOperacaoPropriaDeMinas)
{
  TImpostoBO::destruirInstancia();
  TItemBO::destruirInstancia();
  executar(QStringLiteral("UPDATE PARACAD SET ICMSPORREGIAO = 'N', ICMSPADRAO = 0"));
  produto({{"ALIQICMSREG00", 12}});
  const struct {
    const char* nome;
    const char* ufFilial;
    const char* ufDestino;
    const char* codTribut;
    int contribuinte;
    const char* descAbateIcms; // PARANF DESCABATEICMS
    double desconto;
    double esperado;
  } casos[] = {
    {"MG para SP, ST anterior, consumidor final", "MG", "SP", "060", 0, "N", 0, 60.00},
    {"sobre o valor com desconto", "MG", "SP", "060", 0, "S", 10, 58.80},
    {"desconto ignorado sem o parametro", "MG", "SP", "060", 0, "N", 10, 60.00},
    {"tributacao sem ST anterior", "MG", "SP", "000", 0, "N", 0, 0},
    {"destinatario contribuinte", "MG", "SP", "060", 1, "N", 0, 0},
    {"filial fora de MG", "RS", "SP", "060", 0, "N", 0, 0},
    {"dentro de MG", "MG", "MG", "060", 0, "N", 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TImpostoBO::destruirInstancia();
    teste::atualizarLinha(conexao(), "FILIAIS", {{"ESTADO", c.ufFilial}}, {{"CODEMPRESA", "01"}});
    executar(QStringLiteral("UPDATE PARANF SET DESCABATEICMS = '%1'").arg(QLatin1String(c.descAbateIcms)));
    cliente({{"ESTADO", c.ufDestino}, {"TIPOCLIENTE", "0"}, {"CONTRIBUINTEICMS", c.contribuinte}});
    contexto.ufDestinatario = QString::fromLatin1(c.ufDestino);
    item({{"CODTRIBUT", c.codTribut}, {"TOTDESCITEM", c.desconto}});
    const QStringList d = det();
    ASSERT_EQ(erro, QString());
    ASSERT_EQ(d.size(), 1);
    EXPECT_NEAR(contexto.somaIcmsOPAnterior, c.esperado, 1e-9);
    EXPECT_EQ(validacao, QString());
  }
  TImpostoBO::destruirInstancia();
  TItemBO::destruirInstancia();
}

// detExport of an export: a drawback number alone; else the registration
// with the origin key.
TEST_F(DetNFe, Exportacao)
{
  entrada.exportacao = true;
  const QString chave = QStringLiteral("43180912345678000195550010000001231000001234");
  inserir("COMPLNFEI", {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODPROD", n.codProd},
                        {"ID_ITEM", 1}, {"CHAVENFEORIGEM", ""}, {"NRDRAWBACK", "20180001234"},
                        {"NRREGEXPORT", "123456789012"}, {"QUANTEXPORT", 10}});
  inserir("COMPLNFEI", {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODPROD", n.codProd},
                        {"ID_ITEM", 2}, {"CHAVENFEORIGEM", chave}, {"NRDRAWBACK", ""},
                        {"NRREGEXPORT", "123456789012"}, {"QUANTEXPORT", 10}});
  const QString l = det().value(0);
  EXPECT_TRUE(l.contains(QStringLiteral("detExport[nDraw=20180001234] detExport[exportInd[nRE=123456789012 chNFe=") +
                         chave + QStringLiteral(" qExport=10.0000]]")))
    << l.toStdString();
  EXPECT_EQ(validacao, QString());
}

// The notes without goods: one synthetic item from the header.
class SinteticoNFe : public DetNFe {
protected:
  void SetUp() override
  {
    DetNFe::SetUp();
    TImpostoBO::destruirInstancia();
    executar(QStringLiteral("DELETE FROM NFSAIDI"));
  }
  void TearDown() override
  {
    TImpostoBO::destruirInstancia();
    DetNFe::TearDown();
  }
  void cabecalho(const V& c)
  {
    teste::atualizarLinha(conexao(), "NFSAIDC", c, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}});
  }
};

// Settlement rows: those of no value are skipped but still counted.
TEST_F(SinteticoNFe, ApuracaoST)
{
  contexto.apuracaoIcmsST = 1;
  EXPECT_TRUE(det().isEmpty());
  EXPECT_EQ(erro, QStringLiteral("Dados de Complemento/Ressarcimento de ICMS ST (Decreto 47.547) não encontrada na base "
                                 "de dados."));
  inserir("NFSAIDCAPURACAOICMSST", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "51"}, {"CODPEDIDO", "1"}, {"NUMNF", n.numNf},
                                    {"SERIE", n.serie}, {"VALORICMSST", 10}, {"VALORFEM", 5}});
  inserir("NFSAIDCAPURACAOICMSST", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "51"}, {"CODPEDIDO", "2"}, {"NUMNF", n.numNf},
                                    {"SERIE", n.serie}, {"VALORICMSST", 0}, {"VALORFEM", 0}});
  const QStringList d = det();
  ASSERT_EQ(d.size(), 2) << erro.toStdString();
  EXPECT_EQ(nItens, QStringList({"1", "3"}));
  EXPECT_EQ(campo(d[0], "vProd"), "10.00");
  EXPECT_TRUE(d[0].contains(QLatin1String("xProd=RESTITUICAO DE VALOR DE ICMS ST ")));
  EXPECT_TRUE(d[1].contains(QLatin1String("xProd=RESTITUICAO DE VALOR DE FEM ")));
  EXPECT_NEAR(totais.produtos, 15, 1e-9);
  EXPECT_EQ(validacao, QString());
}

// A complement: the origin number without its zeros as cProd, the CSOSN by
// the customer and the origin's items.
TEST_F(SinteticoNFe, ComplementoSimplesNacional)
{
  teste::atualizarLinha(conexao(), "COMPLNFE", {{"SERIENFORIGEM", n.serie}}, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}});
  cabecalho({{"TOTALNF", 100}, {"BASEICM", 100}, {"TOTALICM", 12}});
  entrada.numNFOrigem = QStringLiteral("000123");
  EXPECT_TRUE(det().isEmpty());
  EXPECT_EQ(erro, "Nota Fiscal Complementar 000123 não encontrada na base de dados.");
  inserir("NFSAIDI", {{"CODEMPRESA", "01"}, {"NUMNF", "000123"}, {"SERIE", n.serie}, {"CODPROD", n.codProd},
                      {"CODGRADE", "0000"}, {"SEQUENCIA", 1}, {"ID_ITEM", 1}, {"CFOP", "5101"}, {"CODCSOSN", "0101"}});
  struct Caso {
    const char* nome;
    int contribuinte;
    const char* csosnOrigem;
    const char* grupo;
  } casos[] = {
    {"contribuinte", 1, "0101",
     "ICMSSN900[orig=0 CSOSN=900 modBC=0 vBC=100.00 pICMS=12.00 vICMS=12.00 modBCST=4 pMVAST=0.00 vBCST=0.00 "
     "pICMSST=0.00 vICMSST=0.00 pCredSN=0.00 vCredICMSSN=0.00]"},
    {"não contribuinte com 0500", 0, "0500", "ICMSSN500[orig=0 CSOSN=500]"},
    {"não contribuinte", 0, "0101", "ICMSSN102[orig=0 CSOSN=400]"},
  };
  for (const Caso& c : casos) {
    cliente({{"CONTRIBUINTEICMS", c.contribuinte}});
    executar(QStringLiteral("UPDATE NFSAIDI SET CODCSOSN = '%1' WHERE NUMNF = '000123'").arg(QLatin1String(c.csosnOrigem)));
    const QString l = det().value(0);
    EXPECT_EQ(erro, QString()) << c.nome;
    EXPECT_EQ(campo(l, "cProd"), "123") << c.nome;
    EXPECT_TRUE(l.contains(QString::fromUtf8(c.grupo))) << c.nome << " " << l.toStdString();
    EXPECT_EQ(validacao, QString()) << c.nome;
  }
}

// The credit reversal writes the amount in words.
TEST_F(SinteticoNFe, EstornoDeCredito)
{
  cabecalho({{"TOTALNF", 1234.56}});
  contexto.estornoCredito = true;
  const QString l = det().value(0);
  ASSERT_EQ(erro, QString());
  const QString palavras = G::FValorPorExtenso(1234.56);
  EXPECT_TRUE(palavras.contains(QLatin1String("CINQUENTA E SEIS CENTAVOS"))) << palavras.toStdString();
  EXPECT_TRUE(l.contains(QStringLiteral("xProd=ESTORNO DE CREDITO {") + palavras + u'}')) << l.toStdString();
  EXPECT_EQ(campo(l, "NCM"), "00");
  EXPECT_EQ(validacao, QString());
}

// The ST of a complement in the normal regime: pMVAST from the bases and
// pICMSST as a whole number (17.5 rounds to 18).
TEST_F(SinteticoNFe, ComplementoST)
{
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "P"}}, {{"CODEMPRESA", "01"}});
  cabecalho({{"TOTALNF", 1000}, {"BASEICM", 1000}, {"TOTALICM", 120}, {"BASESUBSTRIB", 1400},
             {"TOTALICMSSUBSTRIB", 245}, {"PERCIVASUBSTRIBSAIDA", 0}});
  const QString l = det().value(0);
  ASSERT_EQ(erro, QString());
  EXPECT_TRUE(l.contains(QLatin1String("ICMS90[orig=0 CST=90 modBC=3 vBC=1000.00 pICMS=12.00 vICMS=120.00 modBCST=4 "
                                       "pMVAST=40.00 vBCST=1400.00 pICMSST=18 vICMSST=245.00]")))
    << l.toStdString();
  EXPECT_EQ(validacao, QString());
}

// Freight annulment in the normal regime: the whole item, the goods total unchanged.
TEST_F(SinteticoNFe, AnulacaoDeFrete)
{
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "P"}}, {{"CODEMPRESA", "01"}});
  cabecalho({{"TOTALNF", 500}, {"TOTALICM", 60}});
  novoItem(n.codProd, 1, {{"ALIQICM", 12}});
  contexto.anulacaoFrete = true;
  const QString l = det().value(0);
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(campo(l, "qCom"), "1");
  EXPECT_EQ(campo(l, "vUnCom"), "500.00");
  EXPECT_EQ(campo(l, "vProd"), "500.00");
  EXPECT_TRUE(l.contains(QLatin1String("ICMS[ICMS90[orig=0 CST=90 modBC=3 vBC=500.00 pICMS=12.00 vICMS=60.00]] "
                                       "IPI[cEnq=999 IPINT[CST=53]] PIS[PISNT[CST=08]] COFINS[COFINSNT[CST=08]]")))
    << l.toStdString();
  EXPECT_NEAR(totais.produtos, 0, 1e-9);
  EXPECT_EQ(validacao, QString());
}

// The complement of a fuel note: comb with the origin's ANP product; for
// LPG the shares of the origin's product of that code and the value share
// by adjustment kind.
TEST_F(SinteticoNFe, ComplementoDeCombustivel)
{
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "P"}, {"ESTADO", "RS"}}, {{"CODEMPRESA", "01"}});
  teste::atualizarLinha(conexao(), "COMPLNFE", {{"SERIENFORIGEM", n.serie}}, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}});
  cabecalho({{"TOTALNF", 300}, {"BASEICM", 0}, {"TOTALICM", 36}});
  entrada.numNFOrigem = QStringLiteral("00000456");
  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('210203001', 'GLP') "
                          "MATCHING (CODPRODANP)"));
  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('320102001', "
                          "'GASOLINA COMUM') MATCHING (CODPRODANP)"));
  // The origin note of fuel CFOPs: an item without ANP code first, then the fuel.
  executar(QStringLiteral("UPDATE OR INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODCLASFIS, PRINCIPALFORNEC) VALUES "
                          "('GLP001', 'GAS', 'KG', '01', '') MATCHING (CODPROD)"));
  inserir("NFSAIDI", {{"CODEMPRESA", "01"}, {"NUMNF", "00000456"}, {"SERIE", n.serie}, {"CODPROD", n.codProd},
                      {"CODGRADE", "0000"}, {"SEQUENCIA", 1}, {"ID_ITEM", 1}, {"CFOP", "5656"}});
  inserir("NFSAIDI", {{"CODEMPRESA", "01"}, {"NUMNF", "00000456"}, {"SERIE", n.serie}, {"CODPROD", "GLP001"},
                      {"CODGRADE", "0000"}, {"SEQUENCIA", 2}, {"ID_ITEM", 2}, {"CFOP", "5656"}});
  produto({{"CODPRODANP", QVariant()}, {"PERCGLPDERIVADO", 99}, {"PERCGASNATURAL", 1},
           {"PERCGASNATURALINTERNACIONAL", 0}});
  const struct {
    const char* nome;
    const char* tipoAjuste;
    const char* anp;
    const char* comb; // "" no comb
  } casos[] = {
    {"GLP, ajuste 1", "1", "210203001",
     "comb[cProdANP=210203001 descANP=GLP pGLP=60.0000 pGNn=30.0000 pGNi=10.0000 vPart=300.00 UFCons=RS]"},
    {"GLP, sem tipo de ajuste", "", "210203001",
     "comb[cProdANP=210203001 descANP=GLP pGLP=60.0000 pGNn=30.0000 pGNi=10.0000 vPart=0.00 UFCons=RS]"},
    {"gasolina", "1", "320102001", "comb[cProdANP=320102001 descANP=GASOLINA COMUM UFCons=RS]"},
    {"ajuste 4 sem busca da origem", "4", "210203001", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::atualizarLinha(conexao(), "PRODUTO",
                          {{"CODPRODANP", c.anp}, {"PERCGLPDERIVADO", 60}, {"PERCGASNATURAL", 30},
                           {"PERCGASNATURALINTERNACIONAL", 10}},
                          {{"CODPROD", "GLP001"}});
    contexto.tipoAjuste = QString::fromLatin1(c.tipoAjuste);
    const QString l = det().value(0);
    ASSERT_EQ(erro, QString());
    EXPECT_EQ(grupo(l, "comb"), QString::fromUtf8(c.comb)) << l.toStdString();
    EXPECT_EQ(validacao, QString());
  }
}

// The DIFAL complement: without an FCP rate for the state, 2 %.
TEST_F(SinteticoNFe, ComplementoDifal)
{
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "P"}}, {{"CODEMPRESA", "01"}});
  cabecalho({{"TOTALNF", 0}, {"TOTALFCPUFDEST", 20}, {"TOTALICMSUFDEST", 60}, {"TOTALICMSUFREMET", 0}});
  contexto.complementoDifal = true;
  const QString l = det().value(0);
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(campo(l, "pFCPUFDest"), "2.00");
  EXPECT_EQ(campo(l, "vBCFCPUFDest"), "1000.00");
  EXPECT_EQ(campo(l, "vBCUFDest"), "1000.00");
  EXPECT_EQ(validacao, QString());
  // An FCP complement without FCP nor FCP-ST has no group to write.
  contexto.complementoDifal = false;
  contexto.complementoFcp = true;
  EXPECT_TRUE(det().isEmpty());
  EXPECT_EQ(erro, "Nota fiscal " + n.numNf + " de complemento de FCP sem valor de FCP nem de FCP ST.");
}

// The ICMS credit note: one item of the credit, its ICMS and its text.
TEST_F(SinteticoNFe, NotaDeCreditoIcms)
{
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "P"}}, {{"CODEMPRESA", "01"}});
  contexto.notaCreditoIcms = true;
  inserir("NFSAIDC_CREDITO_ICMS", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "51"}, {"CODPEDIDO", "9"}, {"NUMNF", n.numNf},
                                   {"SERIE", n.serie}, {"DESCRICAO", "CREDITO DE ICMS"},
                                   {"OBSERVACAO_FISCAL", "Transferencia de credito"}, {"VALOR_CREDITO_ICMS", 123.456}});
  const QString l = det().value(0);
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(campo(l, "xProd"), "CREDITO DE ICMS");
  EXPECT_EQ(campo(l, "NCM"), "99");
  EXPECT_EQ(campo(l, "vProd"), "123.46");
  EXPECT_TRUE(l.contains(QLatin1String("ICMS[ICMS90[orig=0 CST=90 modBC=3 vBC=0.00 pICMS=0.00 vICMS=123.46]]")))
    << l.toStdString();
  EXPECT_EQ(campo(l, "infAdProd"), "Transferencia de credito");
  EXPECT_NEAR(totais.icmsNotaCredito, 123.456, 1e-9);
  EXPECT_NEAR(totais.produtos, 123.46, 1e-9);
  EXPECT_EQ(validacao, QString());
}

// The items of an own-operation credit adjustment and of an ICMS-ST
// restitution: the operation's description and the note's total.
TEST_F(SinteticoNFe, AjusteCreditoEDevolucaoST)
{
  teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "P"}}, {{"CODEMPRESA", "01"}});
  cabecalho({{"TOTALNF", 100}, {"TOTALICM", 12}});
  contexto.tipoAjuste = QStringLiteral("5");
  contexto.ajusteIcmsST = 8;
  const QString ajuste = det().value(0);
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(nItens, QStringList({"1"}));
  EXPECT_EQ(campo(ajuste, "cProd"), "CFOP" + n.cfop);
  EXPECT_EQ(campo(ajuste, "xProd"), "Venda de producao do estabelecimento");
  EXPECT_EQ(campo(ajuste, "NCM"), "00000000");
  EXPECT_EQ(campo(ajuste, "vProd"), "100.00");
  EXPECT_TRUE(ajuste.contains(QLatin1String("ICMS[ICMS90[orig=0 CST=90 modBC=3 vBC=0.00 pICMS=0.00 vICMS=12.00]]")))
    << ajuste.toStdString();
  // Its item counts in the goods total with the note's total.
  EXPECT_EQ(campo(ajuste, "indTot"), "1");
  EXPECT_NEAR(totais.produtos, 100, 1e-9);
  EXPECT_TRUE(totais.itemSintetico);
  EXPECT_EQ(validacao, QString());

  contexto = TContextoNFe();
  contexto.restituicaoSTDevolucao = true;
  const QString restituicao = det().value(0);
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(campo(restituicao, "xProd"), "Venda de producao do estabelecimento");
  EXPECT_EQ(campo(restituicao, "uCom"), "0");
  EXPECT_EQ(campo(restituicao, "vProd"), "100.00");
  EXPECT_TRUE(restituicao.contains(QLatin1String("ICMS[ICMS90[orig=0 CST=90]]"))) << restituicao.toStdString();
  EXPECT_EQ(validacao, QString());
}

} // namespace

// The deferral of an item goes to its infAdProd; items without one, and
// invoices without any, say nothing of it.
TEST_F(DetNFe, DiferimentoDoItem)
{
  QStringList d = det();
  ASSERT_EQ(d.size(), 1);
  EXPECT_FALSE(d[0].contains(QStringLiteral("Diferim"))) << d[0].toStdString();
  item({{"PERCDIFERIM", 33.33}, {"VALORICMSDIFERIM", 10}});
  novoItem(QStringLiteral("011008"), 2, {{"PERCDIFERIM", 0}, {"VALORICMSDIFERIM", 0}});
  d = det();
  ASSERT_EQ(d.size(), 2);
  EXPECT_TRUE(campo(d[0], "infAdProd").contains(QStringLiteral("% Vlr. Diferido R$10,00"))) << d[0].toStdString();
  EXPECT_TRUE(campo(d[0], "infAdProd").contains(QStringLiteral("Perc. Diferim. 33"))) << d[0].toStdString();
  EXPECT_FALSE(d[1].contains(QStringLiteral("Diferim"))) << d[1].toStdString();
  EXPECT_EQ(validacao, QString());
}
