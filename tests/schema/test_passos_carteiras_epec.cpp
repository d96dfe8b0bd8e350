// Steps of the newer list: the "Pix Offline" and PenseBank wallets, and the
// EPEC schema files with the homologation address of the event service.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "schema/steps/UPassosCarteirasEpec.h"

class PassosCarteirasEpec : public EsquemaTeste {
protected:
  QString epec()
  {
    return valor("SELECT LIST(IDNFEXSD || ':' || ORDEM || ':' || NOMEARQUIVO, ',') FROM (SELECT * FROM PARANFEXSD "
                 "WHERE TIPOARQUIVO = 'EPC' ORDER BY IDNFEXSD)");
  }
};

TEST_F(PassosCarteirasEpec, DoZeroEDeNovo)
{
  for (const QString& p : {kPassoPixOffline, kPassoPenseBank, kPassoXsdsEpec})
    EXPECT_TRUE(scriptGravado(p)) << p.toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL WHERE DESCRICAO = 'Pix Offline' AND WEB = 0 AND DESKTOP = 0 "
                  "AND MQP = 0"),
            "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL WHERE DESCRICAO = 'PenseBank' AND PENSEBANK = 1"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEXSD WHERE TIPOARQUIVO = 'EPC' AND VERSAOXML = '1.00'"), "5");
  // Once more: nothing doubled.
  rodaPendente(kPassoPixOffline, PAtualizaPixOffline);
  rodaPendente(kPassoPenseBank, PAtualizaPenseBank);
  rodaPendente(kPassoXsdsEpec, PAtualizaXsdsEpec);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL WHERE UPPER(DESCRICAO) IN ('PIX OFFLINE', 'PENSEBANK')"), "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEXSD WHERE TIPOARQUIVO = 'EPC'"), "5");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// A wallet already there under the same words in another case is not
// inserted again; a new one takes the next number.
TEST_F(PassosCarteirasEpec, CarteiraPorNomeEmMaiusculas)
{
  const struct {
    const char* existente;
    const char* nome;
    void (*rotina)(TUtilsAtualizaBD&, const QString&, bool);
    const QString* passo;
    const char* esperado; // wallets with the name (any case)
  } casos[] = {
    {"pix offline", "PIX OFFLINE", PAtualizaPixOffline, &kPassoPixOffline, "pix offline"},
    {nullptr, "PIX OFFLINE", PAtualizaPixOffline, &kPassoPixOffline, "Pix Offline"},
    {"PENSEBANK", "PENSEBANK", PAtualizaPenseBank, &kPassoPenseBank, "PENSEBANK"},
    {nullptr, "PENSEBANK", PAtualizaPenseBank, &kPassoPenseBank, "PenseBank"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + (c.existente ? " existente" : ""));
    sql("DELETE FROM CARTEIRADIGITAL WHERE UPPER(DESCRICAO) = '" + QString::fromLatin1(c.nome) + "'");
    if (c.existente)
      sql("INSERT INTO CARTEIRADIGITAL (ID, DESCRICAO) VALUES (90, '" + QString::fromLatin1(c.existente) + "')");
    const QString maximo = valor("SELECT MAX(ID) FROM CARTEIRADIGITAL");
    rodaPendente(*c.passo, c.rotina);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(*c.passo));
    EXPECT_EQ(valor("SELECT LIST(DESCRICAO, ',') FROM CARTEIRADIGITAL WHERE UPPER(DESCRICAO) = '" +
                    QString::fromLatin1(c.nome) + "'"),
              QString::fromLatin1(c.esperado));
    if (!c.existente)
      EXPECT_GT(valor("SELECT ID FROM CARTEIRADIGITAL WHERE UPPER(DESCRICAO) = '" + QString::fromLatin1(c.nome) + "'")
                  .toInt(),
                maximo.toInt());
  }
}

// The Mercado Pago wallet's configuration is named by its account where the
// column is there; other wallets keep theirs; a missing part leaves none.
TEST_F(PassosCarteirasEpec, DescricaoDoPixMercadoPago)
{
  sql("ALTER TABLE CONFIGCARTEIRADIGITAL ADD DESCRICAOCARTEIRA VARCHAR(100)");
  sql("DELETE FROM CONFIGCARTEIRADIGITAL;"
      "INSERT INTO CONFIGCARTEIRADIGITAL (ID, IDCARTEIRADIGITAL, BANCO, AGENCIA, CONTA, DESCRICAOCARTEIRA) VALUES "
      "(1, 8, '341', '0001', '12345', 'x');"
      "INSERT INTO CONFIGCARTEIRADIGITAL (ID, IDCARTEIRADIGITAL, BANCO, AGENCIA, CONTA, DESCRICAOCARTEIRA) VALUES "
      "(2, 8, '341', NULL, '9', 'y');"
      "INSERT INTO CONFIGCARTEIRADIGITAL (ID, IDCARTEIRADIGITAL, BANCO, AGENCIA, CONTA, DESCRICAOCARTEIRA) VALUES "
      "(3, 4, '1', '2', '3', 'z')");
  rodaPendente(kPassoPixOffline, PAtualizaPixOffline);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT LIST(ID || ':' || COALESCE(DESCRICAOCARTEIRA, '<null>'), ',') FROM (SELECT * FROM "
                  "CONFIGCARTEIRADIGITAL ORDER BY ID)"),
            "1:PIX MERCADO PAGO - 341 / 0001 / 12345,2:<null>,3:z");
  sql("DELETE FROM CONFIGCARTEIRADIGITAL;ALTER TABLE CONFIGCARTEIRADIGITAL DROP DESCRICAOCARTEIRA");
}

// The EPEC rows take consecutive numbers after the highest one; a repetition
// writes no second set; the homologation address of SN/8/2 is written from
// the settings; every branch refreshes its schema files.
TEST_F(PassosCarteirasEpec, ArquivosEEnderecoDoEpec)
{
  sql("DELETE FROM PARANFEXSD;INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) VALUES "
      "(40, 'NFE', 1, 'nfe_v4.00.xsd', '4.00');"
      "DELETE FROM PARANFEWS WHERE UFWS = 'SN';"
      "INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('SN', '8', '2', 'antigo', '4.00');"
      "INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('SN', '8', '1', 'producao', '4.00');"
      "UPDATE PARANFE SET ATUALIZOUXSD = 'S'");
  for (int vez = 0; vez < 2; ++vez) {
    rodaPendente(kPassoXsdsEpec, PAtualizaXsdsEpec);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(epec(), "41:1:leiauteEPEC_v1.00.xsd,42:2:envEPEC_v1.00.xsd,43:3:retEnvEPEC_v1.00.xsd,"
                      "44:4:procEPEC_v1.00.xsd,45:5:EPEC_v1.00.xsd");
  }
  EXPECT_EQ(valor("SELECT LIST(TIPOAMB || ':' || URLWS, ',') FROM (SELECT * FROM PARANFEWS WHERE UFWS = 'SN' AND "
                  "TIPOWS = '8' ORDER BY TIPOAMB)"),
            "1:producao,2:https://hom.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFE WHERE ATUALIZOUXSD <> 'N'"), "0");
  // A repetition after the fourth file only adds the fifth.
  sql("DELETE FROM PARANFEXSD WHERE IDNFEXSD = 45");
  rodaPendente(kPassoXsdsEpec, PAtualizaXsdsEpec);
  EXPECT_EQ(valor("SELECT COUNT(*) || ':' || MAX(IDNFEXSD) FROM PARANFEXSD WHERE TIPOARQUIVO = 'EPC'"), "5:45");
}
