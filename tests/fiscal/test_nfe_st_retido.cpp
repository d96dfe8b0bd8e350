// The ST withheld earlier on a substitution item: the latest entry, sale or
// earlier-ST row up to the sale, then the ST paid outside the invoice, then
// the stock implantation; the FCP-ST retention with the document's sums, the
// destination ST and the effective ICMS behind their keys and dates.
#include "UNFeImpostosTeste.h"
#include "core/base/UExcecao.h"

namespace {

class STRetidoNFe : public ImpostosNFe {
protected:
  QDate emissao;
  int notas = 0;

  void SetUp() override
  {
    ImpostosNFe::SetUp();
    emissao = QDate::fromString(n.dataEmissao, Qt::ISODate);
    // A substitution item of CST 60 sold in the state: ICMS60.
    item({{"CODTRIBUT", "060"}, {"PERCBASEICMS", 100}, {"VALORFCP", 0}, {"QUANTIDADE", 10}, {"PRECOUNIT", 50}});
    produto({{"SUBSTRIB", "S"}, {"CODPRODANP", ""}});
    cliente({{"ESTADO", "RS"}, {"TIPOCLIENTE", "1"}});
    chaveFilial(QStringLiteral("ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE"), 1);
    chaveFilial(QStringLiteral("ENVIAR_ICMSEFETIVO"), 0);
  }
  // An entry of the product on that date; the item's columns as given.
  void entrada(const QDate& data, const V& colunas)
  {
    const QString numero = QString::number(++notas);
    inserir("NFENTRC", {{"CODEMPRESA", "01"}, {"CODFORNEC", "000001"}, {"NUMERONF", numero}, {"DT_ENTRADA", data}});
    inserir("NFENTRI", V{{"CODEMPRESA", "01"},
                         {"CODFORNEC", "000001"},
                         {"NUMERONF", numero},
                         {"CODPROD", n.codProd},
                         {"CODGRADE", "0000"},
                         {"ID_ITEM", 1}} +
                         colunas);
  }
  QString grupoRetido(const char* nome)
  {
    const QString r = icms();
    const int i = r.indexOf(QString::fromLatin1(nome) + u'[');
    return i < 0 ? r : r.mid(i);
  }
};

} // namespace

TEST_F(STRetidoNFe, UltimaOperacaoAteAVenda)
{
  // Nothing found: zeros.
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=0.00 pST=0.00 vICMSSubstituto=0.00 vICMSSTRet=0.00]]");
  EXPECT_EQ(validacao, QString());
  // Per unit 10 / 1.80 / 1.20, ten units sold; pST is the state's rate (RS 17) plus no FCP.
  entrada(emissao.addDays(-10), {{"QUANTIDADE", 10}, {"BASESTVALOR", 100}, {"VALORSUBSTRIB", 18}, {"VLRICMS", 12}});
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=100.00 pST=17.00 vICMSSubstituto=12.00 vICMSSTRet=18.00]]");
  // The later of two entries; one after the sale is ignored.
  entrada(emissao.addDays(-5), {{"QUANTIDADE", 10}, {"BASESTVALOR", 200}, {"VALORSUBSTRIB", 36}, {"VLRICMS", 24}});
  entrada(emissao.addDays(1), {{"QUANTIDADE", 10}, {"BASESTVALOR", 900}, {"VALORSUBSTRIB", 90}, {"VLRICMS", 90}});
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=200.00 pST=17.00 vICMSSubstituto=24.00 vICMSSTRet=36.00]]");
  // An entry recorded in the sale unit divides by that quantity.
  executar(QStringLiteral("UPDATE NFENTRI SET QTDUNIDSAIDA = 20 WHERE NUMERONF = '2'"));
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=100.00 pST=17.00 vICMSSubstituto=12.00 vICMSSTRet=18.00]]");
  EXPECT_EQ(validacao, QString());
  // The sold unit's conversion factor multiplies the quantity.
  executar(QStringLiteral("UPDATE OR INSERT INTO UNIDADES (UNIDADE, FATORCONVERSAO) VALUES ('%1', 2) MATCHING (UNIDADE)")
             .arg(n.unidade));
  EXPECT_TRUE(icms().contains(QLatin1String("vBCSTRet=200.00")));
  // pST adds the FCP rate of the tax profile, or the product's rate in the
  // state when the profile's is zero.
  inserir("ALIQFCPPORUF", {{"CODPROD", n.codProd}, {"UF", "RS"}, {"ALIQUOTA", 1.5}});
  EXPECT_TRUE(icms().contains(QLatin1String(" pST=18.50 "))) << icms().toStdString();
  inserir("PERFILIMPOSTO", {{"ID", 1}, {"ATIVO", 1}, {"DESCRICAO", "PERFIL"}});
  inserir("PERFILIMPOSTO_TRIBUTACAO_UF", {{"ID", 1}, {"ID_PERFILIMPOSTO", 1}, {"UF", "RS"}, {"ALIQFCP", 0}});
  inserir("PERFILIMPOSTO_FILIAL", {{"ID", 1}, {"ID_PERFILIMPOSTO", 1}, {"CODEMPRESA", "01"}});
  inserir("PERFILIMPOSTO_ITENS", {{"ID", 1}, {"ID_PERFILIMPOSTO", 1}, {"CODPROD", n.codProd}});
  inserir("PERFILIMPOSTO_OPERACAO", {{"ID", 1}, {"ID_PERFILIMPOSTO", 1}, {"CODOPER", n.codOper}});
  EXPECT_TRUE(icms().contains(QLatin1String(" pST=18.50 "))) << icms().toStdString();
  executar(QStringLiteral("UPDATE PERFILIMPOSTO_TRIBUTACAO_UF SET ALIQFCP = 2"));
  EXPECT_TRUE(icms().contains(QLatin1String(" pST=19.00 "))) << icms().toStdString();
  EXPECT_EQ(validacao, QString());
}

TEST_F(STRetidoNFe, STForaDaNotaEImplantacao)
{
  // An entry without ST in the invoice, its ST paid outside it.
  entrada(emissao.addDays(-3), {{"QUANTIDADE", 10}, {"BASESTVALOR", 0}, {"VALORSUBSTRIB", 0}, {"VLRICMS", 8}});
  // The implantation would give other values: the outside ST comes first.
  inserir("INCIEST", {{"CODEMPRESA", "01"},
                      {"CODPROD", n.codProd},
                      {"CODGRADE", "0000"},
                      {"DATAINICIO", emissao.addDays(-30)},
                      {"QUANTIDADE", 4},
                      {"PRECOMEDIO", 40},
                      {"VLRICMSSTIMPLANTACAO", 1.5},
                      {"VLRICMSOPIMPLANTACAO", 1}});
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=100.00 pST=17.00 vICMSSubstituto=10.00 vICMSSTRet=15.00]]");
  inserir("NFENTRIICMSST", {{"CODEMPRESA", "01"},
                            {"CODFORNEC", "000001"},
                            {"NUMERONF", "1"},
                            {"CODPROD", n.codProd},
                            {"CODGRADE", "0000"},
                            {"ID_ITEM", 1},
                            {"BASESTFORANF", 50},
                            {"VALORSTFORANF", 9}});
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=50.00 pST=17.00 vICMSSubstituto=8.00 vICMSSTRet=9.00]]");
  EXPECT_EQ(validacao, QString());
  // Per unit from the outside ST, the FCP rate left as the caller set it; the
  // FCP-ST family reads only the entries and sales, with no fallback.
  for (const bool fcp : {false, true}) {
    double b = -1, v = -1, o = -1, r = -1;
    G::PCalcularSTRetido(s, b, v, o, r, fcp, n.codProd, QStringLiteral("0000"), emissao);
    EXPECT_EQ(QList<double>({b, v, o, r}), fcp ? QList<double>({-1, -1, -1, -1}) : QList<double>({5, 0.9, 0.8, -1}))
      << (fcp ? "FCP-ST" : "ST");
  }
  // An implantation after the sale does not count.
  executar(QStringLiteral("DELETE FROM NFENTRIICMSST"));
  teste::atualizarLinha(conexao(), "INCIEST", {{"DATAINICIO", emissao.addDays(1)}}, {{"CODEMPRESA", "01"}});
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=0.00 pST=0.00 vICMSSubstituto=0.00 vICMSSTRet=0.00]]");
}

TEST_F(STRetidoNFe, QuantidadeZeroInterrompeANota)
{
  entrada(emissao.addDays(-3), {{"QUANTIDADE", 0}, {"BASESTVALOR", 100}, {"VALORSUBSTRIB", 18}, {"VLRICMS", 12}});
  try {
    icms();
    FAIL() << "sem erro";
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Houve um problema no calculo do ST Retido na nota."));
  }
}

TEST_F(STRetidoNFe, RetencaoDoFcpSTESomasDoDocumento)
{
  entrada(emissao.addDays(-3), {{"QUANTIDADE", 10},
                                {"BASESTVALOR", 100},
                                {"VALORSUBSTRIB", 18},
                                {"VLRICMS", 12},
                                {"VALORFCPST", 2},
                                {"ALIQFCPUFDEST", 2}});
  item({{"VALORFCP", 3}});
  EXPECT_EQ(grupoRetido("ICMS60"), "ICMS60[orig=0 CST=60 vBCSTRet=100.00 pST=17.00 vICMSSubstituto=12.00 "
                                   "vICMSSTRet=18.00 vBCFCPSTRet=100.00 pFCPSTRet=2.00 vFCPSTRet=2.00]]");
  EXPECT_EQ(validacao, QString());
  // Two items of one document add up; an item with FCP and no retention goes to the other sum.
  novoDocumento = false;
  icms();
  EXPECT_DOUBLE_EQ(contexto.somaFcpSTRetido, 4);
  EXPECT_DOUBLE_EQ(contexto.somaFcpSemRetencao, 0);
  executar(QStringLiteral("UPDATE NFENTRI SET VALORFCPST = 0, ALIQFCPUFDEST = 0"));
  icms();
  EXPECT_DOUBLE_EQ(contexto.somaFcpSTRetido, 4);
  EXPECT_DOUBLE_EQ(contexto.somaFcpSemRetencao, 3);
  // In ICMSST the FCP-ST retention needs its switch.
  executar(QStringLiteral("UPDATE NFENTRI SET VALORFCPST = 2, ALIQFCPUFDEST = 2"));
  cliente({{"ESTADO", "SP"}});
  novoDocumento = true;
  EXPECT_FALSE(icms().contains(QLatin1String("vFCPSTRet")));
  teste::gravarChaveParametro(conexao(), QStringLiteral("GERATAGSICMSSTFCPRETIDO"), 1, QDate());
  EXPECT_EQ(grupoRetido("ICMSST"), "ICMSST[orig=0 CST=60 vBCSTRet=100.00 pST=17.00 vICMSSubstituto=12.00 "
                                   "vICMSSTRet=18.00 vBCFCPSTRet=100.00 pFCPSTRet=2.00 vFCPSTRet=2.00 "
                                   "vBCSTDest=100.00 vICMSSTDest=18.00]]");
  EXPECT_EQ(validacao, QString());
}

TEST_F(STRetidoNFe, DataDaNotaTecnicaEICMSEfetivo)
{
  entrada(emissao.addDays(-3), {{"QUANTIDADE", 10}, {"BASESTVALOR", 100}, {"VALORSUBSTRIB", 18}, {"VLRICMS", 12}});
  cliente({{"TIPOCLIENTE", "0"}});
  chaveFilial(QStringLiteral("ENVIAR_ICMSEFETIVO"), 1);
  item({{"PERCBASEICMS", 80}});
  const QString efetivo = QStringLiteral("pRedBCEfet=20.00 vBCEfet=500.00 pICMSEfet=17.00 vICMSEfet=85.00");
  struct Caso {
    const char* nome;
    const char* uf;
    QDate hoje;
    QString esperado;
  };
  const QDate depois(2018, 9, 25), antes(2017, 12, 31);
  const QList<Caso> casos = {
    {"ICMS60 depois da data", "RS", depois,
     "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=100.00 pST=17.00 vICMSSubstituto=12.00 vICMSSTRet=18.00 " + efetivo + "]]"},
    {"ICMS60 antes da data", "RS", antes,
     "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=100.00 pST=17.00 vICMSSTRet=18.00 " + efetivo + "]]"},
    {"ICMSST depois da data", "SP", depois,
     "ICMS[ICMSST[orig=0 CST=60 vBCSTRet=100.00 pST=17.00 vICMSSubstituto=12.00 vICMSSTRet=18.00 vBCSTDest=100.00 "
     "vICMSSTDest=18.00 " + efetivo + "]]"},
    {"ICMSST antes da data", "SP", antes,
     "ICMS[ICMSST[orig=0 CST=60 vBCSTRet=100.00 vICMSSTRet=18.00 vBCSTDest=100.00 vICMSSTDest=18.00]]"},
  };
  for (const Caso& c : casos) {
    cliente({{"ESTADO", c.uf}});
    s = sessao(QDateTime(c.hoje, QTime(12, 0)));
    EXPECT_EQ(icms(), c.esperado) << c.nome;
    EXPECT_EQ(validacao, QString()) << c.nome;
  }
  // Without a base reduction the percentage is zero.
  s = sessao();
  cliente({{"ESTADO", "RS"}});
  item({{"PERCBASEICMS", 100}});
  EXPECT_TRUE(icms().contains(QLatin1String(" pRedBCEfet=0.00 vBCEfet=500.00 ")));
  EXPECT_EQ(validacao, QString());
  // The branch that does not send the withheld data of ICMS60.
  chaveFilial(QStringLiteral("ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE"), 0);
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 pRedBCEfet=0.00 vBCEfet=500.00 pICMSEfet=17.00 vICMSEfet=85.00]]");
}

TEST_F(STRetidoNFe, VendaEEntradaComSTAnterior)
{
  entrada(emissao.addDays(-10), {{"QUANTIDADE", 10}, {"BASESTVALOR", 100}, {"VALORSUBSTRIB", 18}, {"VLRICMS", 12}});
  // An entry whose ST was withheld before it, later than the first.
  entrada(emissao.addDays(-8), {{"QUANTIDADE", 10},
                                {"VALORSUBSTRIB", 0},
                                {"VLRBASEICMSSTANTERIOR", 300},
                                {"VLRICMSSTANTERIOR", 54},
                                {"VLRICMS", 30}});
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=300.00 pST=17.00 vICMSSubstituto=30.00 vICMSSTRet=54.00]]");
  // A later sale of the branch with ST; a sales return after it does not count.
  teste::gravarOperacao(conexao(), QStringLiteral("902"), {{"TPOPERACAO", "A"}, {"DEVVENDA", "N"}, {"DEVCMP", "N"}});
  teste::gravarOperacao(conexao(), QStringLiteral("903"), {{"TPOPERACAO", "A"}, {"DEVVENDA", "S"}, {"DEVCMP", "N"}});
  const QList<QPair<QString, QPair<QString, int>>> vendas = {{"00000901", {"902", -5}}, {"00000902", {"903", -2}}};
  for (const auto& [numero, v] : vendas) {
    inserir("NFSAIDC", {{"CODEMPRESA", "01"},
                        {"NUMNF", numero},
                        {"SERIE", n.serie},
                        {"DT_EMISSAO", emissao.addDays(v.second)},
                        {"CODOPER", v.first},
                        {"CODCLIENTE", n.codCliente}});
    inserir("NFSAIDI", {{"CODEMPRESA", "01"},
                        {"NUMNF", numero},
                        {"SERIE", n.serie},
                        {"CODPROD", n.codProd},
                        {"CODGRADE", "0000"},
                        {"ID_ITEM", 1},
                        {"QUANTIDADE", 10},
                        {"VLRBASEICMSST", 400},
                        {"VLRICMSST", 72},
                        {"VLRICMS", 40}});
  }
  EXPECT_EQ(icms(), "ICMS[ICMS60[orig=0 CST=60 vBCSTRet=400.00 pST=17.00 vICMSSubstituto=40.00 vICMSSTRet=72.00]]");
  EXPECT_EQ(validacao, QString());
}

TEST_F(STRetidoNFe, ICMSSN500PorModulo)
{
  entrada(emissao.addDays(-10), {{"QUANTIDADE", 10}, {"BASESTVALOR", 100}, {"VALORSUBSTRIB", 18}, {"VLRICMS", 12}});
  item({{"CODCSOSN", "0500"}});
  EXPECT_EQ(icms(QStringLiteral("1")),
            "ICMS[ICMSSN500[orig=0 CSOSN=500 vBCSTRet=100.00 pST=17.00 vICMSSubstituto=12.00 vICMSSTRet=18.00]]");
  EXPECT_EQ(validacao, QString());
  // The NFC-e module reads its own key.
  s.codigoModulo = QStringLiteral("NFC");
  EXPECT_EQ(icms(QStringLiteral("1")), "ICMS[ICMSSN500[orig=0 CSOSN=500]]");
  chaveFilial(QStringLiteral("ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFCE"), 1);
  EXPECT_TRUE(icms(QStringLiteral("1")).contains(QLatin1String("vBCSTRet=100.00")));
  // Without substitution nothing is withheld.
  produto({{"SUBSTRIB", "N"}});
  EXPECT_EQ(icms(QStringLiteral("1")), "ICMS[ICMSSN500[orig=0 CSOSN=500]]");
  EXPECT_EQ(validacao, QString());
}
