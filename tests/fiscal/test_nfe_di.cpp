// The import declaration under an item's prod and its import tax II: plain,
// for a complement (adi "100", "1", "000000000"), by the transport route, and
// an item without its addition stopped with the product named.
#include "UNFeImpostosTeste.h"
#include "commerce/invoices/UInfoImportacaoNFE.h"
#include "core/base/UExcecao.h"

namespace {

class DINFe : public ImpostosNFe {
protected:
  TInfoImportacaoNFE info{QStringLiteral("000123")};

  void SetUp() override
  {
    ImpostosNFe::SetUp();
    info.NroDocImp = QStringLiteral("1812345678");
    info.DtRegDI = QDateTime(QDate(2018, 9, 1), QTime());
    info.NomeLocEmbarque = QStringLiteral("PORTO DE SANTOS");
    info.UfLocEmbarque = QStringLiteral("SP");
    info.DtDesembaraco = QDateTime(QDate(2018, 9, 10), QTime());
    info.ViaTransp = 1;
    info.AFRMM = 250;
    auto a = std::make_unique<TProdutoAdicao>();
    a->CodProd = n.codProd;
    a->CodFabric = QStringLiteral("FAB01");
    a->VlrBCII = 400;
    a->VlrDespAdu = 15;
    a->VlrII = 60;
    a->VlrIOF = 1.5;
    a->AFRMMItem = 25;
    info.AdicionarProduto(std::move(a));
    item({{"CODTRIBUT", "140"}});
  }
  // DI into the item's prod and II into its imposto; gives the imposto.
  QString gerar(bool complemento, bool ii = true)
  {
    return imposto([&](xmlDocPtr d, xmlNodePtr imp, xmlNodePtr prod, const TConsulta& it, const TConsulta& cab) {
      G::PGerarGrupoDI(d, prod, info, n.codProd, complemento);
      G::PGerarICMS(s, contexto, d, imp, it, cab, QStringLiteral("3"));
      if (ii) G::PGerarGrupoII(d, imp, info, n.codProd);
    });
  }
  QString di() const
  {
    const int i = linhaProd.indexOf(QLatin1String("DI["));
    return i < 0 ? QString() : linhaProd.mid(i);
  }
};

const QString kDeclaracao = QStringLiteral(
  "nDI=1812345678 dDI=2018-09-01 xLocDesemb=PORTO DE SANTOS UFDesemb=SP dDesemb=2018-09-10 tpViaTransp=");

} // namespace

TEST_F(DINFe, DeclaracaoEImposto)
{
  EXPECT_EQ(gerar(false), "ICMS[ICMS40[orig=1 CST=40]] II[vBC=400.00 vDespAdu=15.00 vII=60.00 vIOF=1.50]");
  EXPECT_EQ(di(), "DI[" + kDeclaracao + "1 vAFRMM=25.00 tpIntermedio=1 cExportador=000123 "
                                        "adi[nAdicao=1 nSeqAdic=1 cFabricante=FAB01]]");
  EXPECT_EQ(validacao, QString());
  // A complement: the declaration's AFRMM and the fixed addition.
  gerar(true, false);
  EXPECT_EQ(di(), "DI[" + kDeclaracao + "1 vAFRMM=250.00 tpIntermedio=1 cExportador=000123 "
                                        "adi[nAdicao=100 nSeqAdic=1 cFabricante=000000000]]");
  EXPECT_EQ(validacao, QString());
  // Route 4: no AFRMM.
  info.ViaTransp = 4;
  gerar(false);
  EXPECT_EQ(di(), "DI[" + kDeclaracao + "4 tpIntermedio=1 cExportador=000123 "
                                        "adi[nAdicao=1 nSeqAdic=1 cFabricante=FAB01]]");
  EXPECT_EQ(validacao, QString());
  // II from given values.
  EXPECT_EQ(imposto([&](xmlDocPtr d, xmlNodePtr imp, xmlNodePtr, const TConsulta& it, const TConsulta& cab) {
              G::PGerarICMS(s, contexto, d, imp, it, cab, QStringLiteral("3"));
              G::PGerarGrupoIIValores(d, imp, 123.456, 7.891);
            }),
            "ICMS[ICMS40[orig=1 CST=40]] II[vBC=123.46 vDespAdu=0.00 vII=7.89 vIOF=0.00]");
  EXPECT_EQ(validacao, QString());
}

TEST_F(DINFe, ProdutoSemAdicao)
{
  info = TInfoImportacaoNFE(QStringLiteral("000123"));
  info.NroDocImp = QStringLiteral("1812345678");
  try {
    gerar(false);
    FAIL() << "sem erro";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().contains(n.codProd)) << e.mensagem().toStdString();
  }
  // A complement needs none.
  EXPECT_NO_THROW(gerar(true, false));
}
