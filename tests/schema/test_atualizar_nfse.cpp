// The NFS-e schema deployment of the update: each municipal provider's set of
// schema files and resource names, and the writing of the files the program
// holds for the branch's provider.
#include "UEsquemaTeste.h"
#include "fiscal/deploy/UAtualizarNFe.h"
#include <QTemporaryDir>

class AtualizarNFSe : public EsquemaTeste {};

// The sets by provider code: how many files, the first and the last with
// their resources; codes without a set write nothing.
TEST_F(AtualizarNFSe, ConjuntosPorPrefeitura)
{
  struct Caso {
    int prefeitura;
    bool g2ka;
    int arquivos;
    const char* primeiro; // "file=resource"
    const char* ultimo;
  };
  const Caso casos[] = {
    {0, false, 3, "nfse.xsd=BHXSDnfse", "xmldsig-core-schema20020212.xsd=BHXSDxmldsigcoreschema20020212"},
    {1, true, 17, "PedidoCancelamentoLote_v01.xsd=IssSPXSDPedidoCancelamentoLotev01",
     "xmldsig-core-schema_v01.xsd=IssSPXSDxmldsigcoreschemav01"},
    {1, false, 4, "xmldsig-core-schema_v01.xsd=SPXSDxmldsigcoreschema",
     "PedidoEnvioLoteRPS_v01.xsd=SPXSDPedidoEnvioLoteRPS"},
    {3, false, 3, "xmldsig-core-schema_v1.01.xsd=CMPXSDxmldsigcoreschema", "ReqEnvioLoteRPS.xsd=CMPXSDReqEnvioLoteRPS"},
    {4, true, 2, "xmldsig-core-schema20020212.xsd=PRONIMXSDxmldsigcoreschema20020212", "nfse.xsd=PRONIMXSDnfsev202"},
    {4, false, 3, "xmldsig-core-schema20020212.xsd=MOCXSDxmldsigcoreschema", "tipos_complexos.xsd=MOCXSDtiposcomplexos"},
    {7, false, 23, "xmldsig-core-schema20020212_v03.xsd=GINFESXSDxmldsigcoreschema20020212v03",
     "cabecalho_v03.xsd=GINFESXSDcabecalhov03"},
    {35, false, 23, "xmldsig-core-schema20020212_v03.xsd=GINFESXSDxmldsigcoreschema20020212v03",
     "cabecalho_v03.xsd=GINFESXSDcabecalhov03"},
    {39, false, 4, "xmldsig-core-schema20020212_v03.xsd=GINFESXSDxmldsigcoreschema20020212v03",
     "tipos_v02.xsd=GINFESXSDtiposv02"},
    {36, false, 2, "nfse.xsd=WebIssXSDnfse", "xmldsig-core-schema20020212.xsd=WebIssXSDxmldsigcoreschema20020212"},
    {48, false, 2, "nfse.xsd=SmarAPDXSDnfse204",
     "xmldsig-core-schema20020212.xsd=SmarAPDXSDxmldsigcoreschema20020212204"},
    {47, false, 17, "servico_cancelar_nfse_envio.xsd=WebIssXSD10servicocancelarnfseenvio",
     "xmldsig-core-schema20020212.xsd=WebIssXSD10xmldsigcoreschema20020212"},
    {49, false, 14, "servico_cancelar_nfse_envio_v01.xsd=BethaXSDservicocancelarnfseenviov01",
     "xmldsig-core-schema_v01.xsd=BethaXSDxmldsigcoreschemav01"},
    {999, false, 8, "DPS_v1.00.xsd=PadraoNacionalDPS_v100",
     "xmldsig-core-schema_v1.00.xsd=PadraoNacionalxmldsigcoreschema_v100"},
    {13, false, 0, "", ""},
    {22, false, 0, "", ""},
    {31, false, 0, "", ""},
    {44, false, 0, "", ""},
    {50, false, 0, "", ""},
    {-1, false, 0, "", ""},
  };
  const auto texto = [](const TArquivoXsdNFSe& a) { return a.arquivo + '=' + a.recurso; };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.prefeitura);
    const QList<TArquivoXsdNFSe> r = TAtualizarNFe::FArquivosXsdNFSe(c.prefeitura, c.g2ka);
    ASSERT_EQ(r.size(), c.arquivos);
    if (r.isEmpty()) continue;
    EXPECT_EQ(texto(r.first()), QString::fromLatin1(c.primeiro));
    EXPECT_EQ(texto(r.last()), QString::fromLatin1(c.ultimo));
  }
  // The national standard keeps "_" in the other files' resources.
  EXPECT_EQ(TAtualizarNFe::FArquivosXsdNFSe(999, false)[1].recurso, "PadraoNacionalevento_v100");
}

// The branch's provider and G2KA mark as the parameters hold them; this
// version holds no schema file, so the deployment writes nothing (no folder
// either) and says so.
TEST_F(AtualizarNFSe, PrefeituraDaFilialENadaGravado)
{
  sql("DELETE FROM PARANFSE");
  EXPECT_EQ(TAtualizarNFe(cn(), "01").FPrefeitura(), 0);
  sql("INSERT INTO PARANFSE (CODEMPRESA, PREFEITURA, INTEGG2KA) VALUES ('01', 7, 'S')");
  sql("INSERT INTO PARANFSE (CODEMPRESA, PREFEITURA, INTEGG2KA) VALUES ('02', NULL, 'N')");
  EXPECT_EQ(TAtualizarNFe(cn(), "01").FPrefeitura(), 7);
  EXPECT_TRUE(TAtualizarNFe(cn(), "01").FIntegraG2ka());
  EXPECT_EQ(TAtualizarNFe(cn(), "02").FPrefeitura(), 0);
  EXPECT_FALSE(TAtualizarNFe(cn(), "02").FIntegraG2ka());
  QTemporaryDir pasta;
  const QString destino = pasta.path() + "/nfse_xsd";
  EXPECT_TRUE(TAtualizarNFe(cn(), "01").PAtualizarNFSe(destino).isEmpty());
  EXPECT_FALSE(QDir(destino).exists());
}
