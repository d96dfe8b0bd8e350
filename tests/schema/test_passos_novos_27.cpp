// The steps after the sales limit of PE: the final batch write-off and
// reservation triggers, the reservation clean-up, the carrier check,
// PRETORNANUMNF, the renumbered emission types, the documents of other
// issuers, two message translations, the ANP codes and the margin access.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosNovos27.h"

namespace {

const QStringList& nomesDosPassos()
{
  static const QStringList nomes = {kPassoTriggersReestruturaLotes, kPassoTriggerReservaSC, kPassoTipoVerificacaoTransp,
                                    kPassoRetornaNumNF,             kPassoTipoEmissaoCTeMDFe, kPassoTriggerReservaSC2,
                                    kPassoDocumentoTerceiro,        kPassoMensagemNFe2708,    kPassoAnpMonofasica,
                                    kPassoAnpUnidadeTrib,           kPassoMensagemNFe2709,    kPassoAcessoRentabilidade,
                                    kPassoAnpOrigComb};
  return nomes;
}

} // namespace

class PassosNovos27 : public EsquemaTeste {
protected:
  void roda(const QString& nome, void (*rotina)(TUtilsAtualizaBD&, const QString&, bool))
  {
    rodaPendente(nome, rotina);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(nome)) << nome.toStdString();
  }
  // Batch L1 of product P1 in branch 01: entries A (5, oldest, ID 1) and B
  // (10, ID 2); with `dav` the branch works with sales documents.
  void lotes(bool dav)
  {
    sql("DELETE FROM LOTEMOVBAIXA;DELETE FROM LOTES;DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = 'UTILIZADAV'");
    if (dav)
      sql("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER, LEGENDA, UTILIZA_PAINEL_REGRAS) "
          "VALUES ('01', 'UTILIZADAV', 'I', 1, '', 0)");
    const char* linhas[][4] = {{"A", "2024-01-01", "5", "1"}, {"B", "2024-01-05", "10", "2"}};
    for (const auto& l : linhas)
      sql(QStringLiteral("INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, "
                         "DT_ENTRADA, QUANTIDADE, QTDEBAIXADA, QTDERESERVADA, ID) VALUES ('01', '01', 'F1', '%1', "
                         "'P1', 'L1', '', '%2', %3, 0, 0, %4)")
            .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]), QLatin1String(l[3])));
  }
  void baixa(const char* doc, const char* tipo, int qtd, int idLote = 0, int reservada = 0)
  {
    sql(QStringLiteral("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, ID_LOTE, "
                       "QUANTIDADE, QUANTRESERVADA) VALUES ('01', '%1', '%2', 'P1', 'L1', 0, %3, %4, %5)")
          .arg(QLatin1String(tipo), QLatin1String(doc))
          .arg(idLote)
          .arg(qtd)
          .arg(reservada));
  }
  // "A=written off/reserved,B=..."
  QString lotesAgora()
  {
    return valor("SELECT LIST(TRIM(DOCUMENTO) || '=' || CAST(QTDEBAIXADA AS INTEGER) || '/' || "
                 "CAST(QTDERESERVADA AS INTEGER), ',') FROM (SELECT DOCUMENTO, QTDEBAIXADA, QTDERESERVADA FROM LOTES "
                 "ORDER BY DT_ENTRADA)");
  }
  QString numNF(const char* doc)
  {
    return valor(QStringLiteral("SELECT NFS FROM PRETORNANUMNF('01', '%1', 'DP', 'C1')").arg(QLatin1String(doc)));
  }
  void receber(const char* doc, const QString& origem)
  {
    sql(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG) VALUES ('01', "
                       "'DP', '%1', 'C1', '%2')")
          .arg(QLatin1String(doc), origem));
  }
  void nota(const QString& numero, const char* serie, const char* tipo, const char* pedido, const char* cancelada = "N")
  {
    sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, CANCELADO) "
                       "VALUES ('01', '%1', '%2', 'C1', '%3', '%4', '%5')")
          .arg(numero, QLatin1String(serie), QLatin1String(tipo), QLatin1String(pedido), QLatin1String(cancelada)));
  }
};

// From nothing every step is recorded and the schema is the dictionary's;
// a second run changes nothing.
TEST_F(PassosNovos27, DoZeroEDeNovo)
{
  for (const QString& p : nomesDosPassos()) EXPECT_TRUE(scriptGravado(p)) << p.toStdString();
  EXPECT_EQ(valor("SELECT LIST(TRIM(RDB$TRIGGER_NAME), ',') FROM (SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE "
                  "RDB$RELATION_NAME = 'LOTEMOVBAIXA' AND RDB$TRIGGER_NAME IN ('LOTEMOVBAIXA_AI0', 'LOTEMOVBAIXA_AD0', "
                  "'LOTEMOVBAIXA_AU0', 'RESERVALOTE_AI0', 'REMOVERESERVA_AD0') ORDER BY 1)"),
            "LOTEMOVBAIXA_AD0,LOTEMOVBAIXA_AI0,LOTEMOVBAIXA_AU0,REMOVERESERVA_AD0,RESERVALOTE_AI0");
  // The final form of the update trigger moves only what changed.
  EXPECT_TRUE(valor("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'LOTEMOVBAIXA_AU0'")
                .contains("OLD.QUANTIDADE"));
  EXPECT_EQ(valor("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON "
                  "F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE WHERE P.RDB$PROCEDURE_NAME = 'PRETORNANUMNF' AND "
                  "P.RDB$PARAMETER_NAME = 'NFS'"),
            "400");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGENSNFE WHERE TIPO = 'XSD' AND CODIGO IN ('cMun', 'CST')"), "2");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// The write-off triggers: a table of movements and what the batches hold
// after each (written off/reserved).
TEST_F(PassosNovos27, BaixasEReservasDosLotes)
{
  roda(kPassoTriggersReestruturaLotes, PAtualizaTriggersReestruturaLotes);
  struct Caso {
    bool dav;
    const char* passos; // statements run in order, ";" apart
    const char* esperado;
  };
  const Caso casos[] = {
    // A sale of 7 without sales documents: oldest first.
    {false, "I M1 55 7 0 0", "A=5/0,B=2/0"},
    // Its deletion gives back newest first.
    {false, "I M1 55 7 0 0;D M1", "A=0/0,B=0/0"},
    {false, "I M1 55 3 0 0;I M2 55 7 0 0;D M1", "A=5/0,B=2/0"},
    // More than all availability: the excess is not assigned.
    {false, "I M1 51 40 0 0", "A=5/0,B=10/0"},
    // A negative quantity writes nothing off (nothing remains to assign),
    // with or without sales documents.
    {false, "I M1 51 -3 0 0", "A=0/0,B=0/0"},
    {true, "I M1 55 -3 2 0", "A=0/0,B=0/0"},
    {true, "I M1 55 -3 0 0", "A=0/0,B=0/0"},
    // With sales documents a sale naming its batch row takes only that row.
    {true, "I M1 55 3 2 0", "A=0/0,B=3/0"},
    {true, "I M1 55 3 2 0;D M1", "A=0/0,B=0/0"},
    // Another type still goes oldest first.
    {true, "I M1 51 7 2 0", "A=5/0,B=2/0"},
    // A reservation of 3 without a row: spread oldest first.
    {true, "I R1 51 0 0 3", "A=0/3,B=0/0"},
    {true, "I R1 51 0 0 7", "A=0/5,B=0/2"},
    {true, "I R1 51 0 0 7;D R1", "A=0/0,B=0/0"},
    // ... and to the named row.
    {true, "I R1 51 0 2 4", "A=0/0,B=0/4"},
    {true, "I R1 51 0 2 4;D R1", "A=0/0,B=0/0"},
    // A sale that grows by 2 writes off 2 more, not the whole quantity
    // again; one that shrinks gives back newest first.
    {true, "I M1 55 7 0 0;U M1 9 0", "A=5/0,B=4/0"},
    {true, "I M1 55 7 0 0;U M1 9 0;U M1 9 0", "A=5/0,B=4/0"},
    {true, "I M1 55 7 0 0;U M1 4 0", "A=4/0,B=0/0"},
    // Its reservation grows and shrinks by what changed.
    {true, "I M1 55 0 0 0;U M1 0 3", "A=0/3,B=0/0"},
    {true, "I M1 55 0 0 0;U M1 0 3;U M1 0 1", "A=0/1,B=0/0"},
    // Without sales documents an update changes nothing.
    {false, "I M1 55 7 0 0;U M1 9 0", "A=5/0,B=2/0"},
    // A reservation takes only what a row has free: a row written off in
    // full after part of it was reserved is passed over, never reserved
    // negatively (which would free its reservation and push the rest on).
    {true, "I R1 51 0 1 2;I M1 51 5 0 0;I R2 51 0 0 2", "A=5/2,B=0/2"},
  };
  for (const Caso& c : casos) {
    lotes(c.dav);
    for (const QString& passo : QString::fromLatin1(c.passos).split(';')) {
      const QStringList p = passo.split(' ');
      if (p[0] == "I")
        baixa(p[1].toLatin1().constData(), p[2].toLatin1().constData(), p[3].toInt(), p[4].toInt(), p[5].toInt());
      else if (p[0] == "D")
        sql("DELETE FROM LOTEMOVBAIXA WHERE DOCUMENTO = '" + p[1] + "'");
      else
        sql(QStringLiteral("UPDATE LOTEMOVBAIXA SET QUANTIDADE = %1, QUANTRESERVADA = %2 WHERE DOCUMENTO = '%3'")
              .arg(p[2], p[3], p[1]));
    }
    EXPECT_EQ(lotesAgora(), QString::fromLatin1(c.esperado)) << c.passos << (c.dav ? " (DAV)" : "");
  }
}

// Deleting a reservation header removes its items, where the sales module
// keeps reservations.
TEST_F(PassosNovos27, ReservaApagaItens)
{
  semTabelas({"RESERVASI", "RESERVASC"});
  sql("CREATE TABLE RESERVASC (CODRESERVA INTEGER NOT NULL PRIMARY KEY, CODEMPRESA VARCHAR(2));"
      "CREATE TABLE RESERVASI (CODRESERVA INTEGER NOT NULL, CODPROD VARCHAR(6), QUANTIDADE NUMERIC(15, 4))");
  for (const QString& nome : {kPassoTriggerReservaSC, kPassoTriggerReservaSC2}) {
    roda(nome, PAtualizaTriggerReservaSC);
    sql("DELETE FROM RESERVASI;DELETE FROM RESERVASC;"
        "INSERT INTO RESERVASC VALUES (1, '01');INSERT INTO RESERVASC VALUES (2, '01');"
        "INSERT INTO RESERVASI VALUES (1, 'P1', 1);INSERT INTO RESERVASI VALUES (1, 'P2', 2);"
        "INSERT INTO RESERVASI VALUES (2, 'P1', 3);DELETE FROM RESERVASC WHERE CODRESERVA = 1");
    EXPECT_EQ(valor("SELECT LIST(CODRESERVA || ':' || TRIM(CODPROD)) FROM RESERVASI"), "2:P1");
  }
}

// "S" checks the carrier (2); any other value, NULL or no PARAFAT row, 0.
TEST_F(PassosNovos27, VerificacaoDaTransportadora)
{
  const struct {
    const char* parafat;
    const char* esperado;
  } casos[] = {{"'S'", "2,2"}, {"'N'", "0,0"}, {"NULL", "0,0"}, {nullptr, "0,0"}};
  sql("DELETE FROM PARAMDAV;INSERT INTO PARAMDAV (CODEMPRESA, TIPOVERIFICACAOTRANSPORTADORA) VALUES ('01', 9);"
      "INSERT INTO PARAMDAV (CODEMPRESA, TIPOVERIFICACAOTRANSPORTADORA) VALUES ('02', 9)");
  for (const auto& c : casos) {
    if (c.parafat)
      sql(QStringLiteral("UPDATE PARAFAT SET USATRANSPT = %1").arg(QLatin1String(c.parafat)));
    else
      sql("DELETE FROM PARAFAT");
    roda(kPassoTipoVerificacaoTransp, PAtualizaTipoVerificacaoTransportadora);
    EXPECT_EQ(valor("SELECT LIST(TIPOVERIFICACAOTRANSPORTADORA) FROM PARAMDAV"), QString::fromLatin1(c.esperado))
      << (c.parafat ? c.parafat : "sem PARAFAT");
  }
}

// The invoices behind a receivable.
TEST_F(PassosNovos27, NumerosDasNotasDoReceber)
{
  roda(kPassoRetornaNumNF, PAtualizaProcRetornaNumNF);
  sql("DELETE FROM DOCUREC;DELETE FROM NFSAIDC;DELETE FROM NFEPEDI;DELETE FROM PEDIDOC");
  // An NFC-e of 12 characters: characters 5 to 12 and its series; one of
  // 10 its number padded to 8.
  receber("R1B", "560312345678");
  receber("R2", "5603123456");
  EXPECT_EQ(numNF("R1B"), "12345678/03");
  EXPECT_EQ(numNF("R2"), "00123456/03");
  // An order invoiced twice (one more cancelled): both, no trailing separator.
  receber("R3", "5501000777");
  nota("00000010", "1", "55", "01000777");
  nota("00000011", "1", "55", "01000777");
  nota("00000012", "1", "55", "01000777", "S");
  EXPECT_EQ(numNF("R3"), "00000010/1 || 00000011/1");
  // An invoice of several orders, found by the order of the origin.
  receber("R4", "5502000888");
  sql("INSERT INTO NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODEMPRESAPEDIDO, TIPOPEDIDO, CODPEDIDO) VALUES ('01', "
      "'00000020', '2', '01', '55', '02000999')");
  nota("00000020", "2", "55", "XXXX");
  EXPECT_EQ(numNF("R4"), "");
  sql("UPDATE NFEPEDI SET CODPEDIDO = '02000888'");
  EXPECT_EQ(numNF("R4"), "00000020/2");
  // ... or by the number and series the origin names.
  receber("R7", "5507000050");
  sql("INSERT INTO NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODEMPRESAPEDIDO, TIPOPEDIDO, CODPEDIDO) VALUES ('01', "
      "'00000050', '07', '01', '55', 'Q1')");
  nota("00000050", "07", "55", "Q1");
  EXPECT_EQ(numNF("R7"), "00000050/07");
  // A service order: the invoices of the orders imported from it (type "65").
  receber("R6", "OS01000444");
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TIPOPEDIDOIMPORTADO, CODPEDIDOIMPORTADO) "
      "VALUES ('01', '55', '09000001', 'C1', '65', '01000444')");
  nota("00000030", "1", "55", "09000001");
  EXPECT_EQ(numNF("R6"), "00000030/1");
  // A grouped receivable: the invoices of the orders its group names.
  receber("FAT00001-1", "9999999999");
  sql("INSERT INTO DOCURECFATURA (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, FATURA, NUMDOCORIG) VALUES ('01', "
      "'C1', 'DP', 'X1', 'FAT00001', '5505000123');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TIPOPEDIDOIMPORTADO, CODPEDIDOIMPORTADO) "
      "VALUES ('01', '55', 'P9', 'C1', '55', '050001')");
  nota("00000040", "1", "55", "P9");
  EXPECT_EQ(numNF("FAT00001-1"), "00000040/1");
  // So many invoices that the answer would pass 400 characters: the ones
  // that do not fit are left out.
  receber("R5", "5503000555");
  for (int i = 0; i < 40; ++i) nota(QStringLiteral("%1").arg(100 + i, 8, 10, QChar('0')), "1", "55", "03000555");
  const QString muitas = numNF("R5");
  EXPECT_LT(muitas.size(), 400);
  EXPECT_FALSE(muitas.endsWith(" || "));
  EXPECT_EQ(muitas.count(" || "), muitas.size() / 14);
  EXPECT_TRUE(muitas.startsWith("00000100/1 || "));
}

// CT-e and MDF-e codes move once each: 1 to 3 (not 6), 4 to 7; 6, 7, 8 and
// MDF-e 1 and 3 stay.
TEST_F(PassosNovos27, TipoEmissaoRenumerado)
{
  sql("DELETE FROM CTE;DELETE FROM MDFE");
  for (int i = 1; i <= 8; ++i) {
    sql(QStringLiteral("INSERT INTO CTE (ID, TIPOEMISSAO, CODEMPRESA, UFFIM, UFINICIO) VALUES (%1, %1, '', '', '')").arg(i));
    if (i <= 5) sql(QStringLiteral("INSERT INTO MDFE (ID, TIPOEMISSAO, CODEMPRESA, UFCARREGAMENTO, UFDESCARREGAMENTO) VALUES (%1, %1, '', '', '')").arg(i));
  }
  const QString cte = "SELECT LIST(TIPOEMISSAO) FROM (SELECT TIPOEMISSAO FROM CTE ORDER BY ID)";
  const QString mdfe = "SELECT LIST(TIPOEMISSAO) FROM (SELECT TIPOEMISSAO FROM MDFE ORDER BY ID)";
  // The last statement fails: nothing moved, the step stays pending.
  sql("CREATE EXCEPTION E_TESTE_MDFE 'falha de teste'");
  sql("CREATE TRIGGER MDFE_TESTE FOR MDFE ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN EXCEPTION E_TESTE_MDFE; END", "#");
  rodaPendente(kPassoTipoEmissaoCTeMDFe, PAtualizaTipoEmissaoCTeMDFe);
  EXPECT_FALSE(scriptGravado(kPassoTipoEmissaoCTeMDFe));
  ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros[0].startsWith("Erro ao atualizar o tipo emissão de MDF-e | Exceção: "));
  EXPECT_TRUE(erros[1].startsWith("Houve um erro ao atualizar o tipo emissão de CT-e/MDF-e | Exceção: "));
  EXPECT_EQ(valor(cte), "1,2,3,4,5,6,7,8");
  EXPECT_EQ(valor(mdfe), "1,2,3,4,5");
  // Run again without the failure: each code moves once.
  sql("DROP TRIGGER MDFE_TESTE");
  roda(kPassoTipoEmissaoCTeMDFe, PAtualizaTipoEmissaoCTeMDFe);
  EXPECT_EQ(valor(cte), "3,4,6,7,4,6,7,8");
  EXPECT_EQ(valor(mdfe), "1,4,3,4,4");
}

// The documents of other issuers: the old columns moved and dropped, the
// NF-e referenced by CT-e and MDF-e marked by the issuer of their key.
TEST_F(PassosNovos27, DocumentosDeTerceiros)
{
  semProcedureFilaOffline();
  semTabelas({"DOCUMENTOTERCEIRO"});
  sql("CREATE TABLE DOCUMENTOTERCEIRO (ID INTEGER NOT NULL PRIMARY KEY, IDDESTINATARIO INTEGER, "
      "IDPESSOADOCUMENTOTERCEIRO INTEGER, IDDOCUMENTODESTINO INTEGER);"
      "INSERT INTO DOCUMENTOTERCEIRO VALUES (1, 5, 7, 1);INSERT INTO DOCUMENTOTERCEIRO VALUES (2, 5, 0, 1);"
      "ALTER TABLE CTENFE ADD CHAVEACESSO VARCHAR(44);ALTER TABLE CTENFE ADD DOCUMENTOTERCEIRO INTEGER;"
      "ALTER TABLE MDFENFE ADD CHAVEACESSO VARCHAR(44);ALTER TABLE MDFENFE ADD DOCUMENTOTERCEIRO INTEGER");
  sql("DELETE FROM CTENFE;DELETE FROM MDFENFE;UPDATE FILIAIS SET CGC = '11222333000181'");
  const QString propria = "351901" + QStringLiteral("11222333000181") + "550010000000011000000011";
  const QString outra = "351901" + QStringLiteral("99888777000100") + "550010000000021000000021";
  sql(QStringLiteral("INSERT INTO CTENFE (ID, CHAVEACESSO) VALUES (1, '%1');INSERT INTO CTENFE (ID, CHAVEACESSO) "
                     "VALUES (2, '%2');INSERT INTO MDFENFE (ID, NUMNF, CHAVEACESSO) VALUES (1, '11', '%1');"
                     "INSERT INTO MDFENFE (ID, NUMNF, CHAVEACESSO) VALUES (2, '21', '%2')")
        .arg(propria, outra));
  roda(kPassoDocumentoTerceiro, PAtualizaDocumentoTerceiro);
  EXPECT_EQ(valor("SELECT LIST(ID || ':' || COALESCE(IDDESTINATARIO, -1)) FROM (SELECT * FROM DOCUMENTOTERCEIRO "
                  "ORDER BY ID)"),
            "1:7,2:5");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DOCUMENTOTERCEIRO' AND "
                  "RDB$FIELD_NAME IN ('IDPESSOADOCUMENTOTERCEIRO', 'IDDOCUMENTODESTINO')"),
            "0");
  const QString cte = "SELECT LIST(ID || ':' || DOCUMENTOTERCEIRO) FROM (SELECT * FROM CTENFE ORDER BY ID)";
  const QString mdfe =
    "SELECT LIST(ID || ':' || DOCUMENTOTERCEIRO || ':' || NUMNF) FROM (SELECT * FROM MDFENFE ORDER BY ID)";
  EXPECT_EQ(valor(cte), "1:0,2:1");
  EXPECT_EQ(valor(mdfe), "1:0:11,2:1:021");
  // Run again (a step left pending after it): the number gains its "0" once.
  roda(kPassoDocumentoTerceiro, PAtualizaDocumentoTerceiro);
  EXPECT_EQ(valor(cte), "1:0,2:1");
  EXPECT_EQ(valor(mdfe), "1:0:11,2:1:021");
}

// The ANP codes: a code present keeps its row, the others are added; the
// rates, units and the fuel origin of the listed codes; rejection 854.
TEST_F(PassosNovos27, CodigosAnp)
{
  sql("DELETE FROM PRODUTOANP;DELETE FROM MENSAGENSNFE WHERE CODIGO = '854';"
      "INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('210203004', 'MEU PROPANO');"
      "INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('210203001', 'GLP');"
      "INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('420102004', 'DIESEL');"
      "INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('999999999', 'OUTRO');"
      "DELETE FROM PARANFE;DELETE FROM PARANFCE;INSERT INTO PARANFE (CODEMPRESA, ATUALIZOUXSD) VALUES ('01', 'S');"
      "INSERT INTO PARANFCE (CODEMPRESA, ATUALIZOUXSD) VALUES ('01', 1)");
  sql("INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, MENSAGEMAMIGAVEL) VALUES ('854', 'XSD', 'x', 'y')");
  roda(kPassoAnpMonofasica, PAtualizaAnpMonofasica);
  roda(kPassoAnpUnidadeTrib, PAtualizaAnpUnidadeTrib);
  roda(kPassoAnpOrigComb, PAtualizaAnpOrigComb);
  EXPECT_EQ(valor("SELECT LIST(L, ',') FROM (SELECT TRIM(CODPRODANP) || ':' || TRIM(DESCPRODANP) || ':' || "
                  "CAST(ADREMICMS * 10000 AS INTEGER) || ':' || ANPMONOFASICO || ':' || COALESCE(UNIDADETRIB, '-') || "
                  "':' || GERAORIGCOMB AS L FROM PRODUTOANP ORDER BY CODPRODANP)"),
            "210203001:GLP:12571:1:KG:1,"
            "210203003:PROPANO COMERCIAL:12571:1:KG:0,"
            "210203004:MEU PROPANO:0:0:KG:0,"
            "210203005:BUTANO COMERCIAL:12571:1:KG:0,"
            "320102005:GASOLINA C PREMIUM ADITIVADA:12200:1:L:0,"
            "320103003:GASOLINA DE REFERÊNCIA - PROCONVE L-6:12200:1:L:0,"
            "420102004:DIESEL:9456:1:L:0,"
            "999999999:OUTRO:0:0:-:0");
  EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFE"), "N");
  EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFCE"), "0");
  EXPECT_EQ(valor("SELECT LIST(TRIM(TIPO) || ':' || DESCRICAO_REGRA) FROM MENSAGENSNFE WHERE CODIGO = '854'"),
            "SEFAZ:Unidade Tributável incompatível com produto informado.");
  // Run again: the present codes are kept, nothing fails.
  roda(kPassoAnpMonofasica, PAtualizaAnpMonofasica);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PRODUTOANP"), "8");
}

// A database of this program gets the new codes beside those its users
// registered, and the listed codes it holds are taxed; on a database of the
// older suite alike.
TEST_F(PassosNovos27, CodigosAnpDoProgramaSemeados)
{
  for (const bool antigo : {false, true}) {
    SCOPED_TRACE(antigo);
    if (antigo) sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
    sql("DELETE FROM PRODUTOANP;INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('320102001', 'GASOLINA')");
    roda(kPassoAnpMonofasica, PAtualizaAnpMonofasica);
    EXPECT_EQ(valor("SELECT LIST(L, ',') FROM (SELECT TRIM(CODPRODANP) || ':' || CAST(ADREMICMS * 10000 AS INTEGER) || "
                    "':' || ANPMONOFASICO AS L FROM PRODUTOANP ORDER BY CODPRODANP)"),
              "210203003:12571:1,210203004:12571:1,210203005:12571:1,320102001:12200:1,320102005:12200:1,"
              "320103003:12200:1");
  }
}

// Without the columns the ANP steps wait (unrecorded, no error), the XSD
// parameter marked meanwhile.
TEST_F(PassosNovos27, AnpSemAsColunas)
{
  semProcedureFilaOffline();
  sql("ALTER TABLE PRODUTOANP DROP ADREMICMS;ALTER TABLE PRODUTOANP DROP UNIDADETRIB;"
      "ALTER TABLE PRODUTOANP DROP GERAORIGCOMB;DELETE FROM PARANFE;"
      "INSERT INTO PARANFE (CODEMPRESA, ATUALIZOUXSD) VALUES ('01', 'S')");
  const struct {
    const QString& nome;
    void (*rotina)(TUtilsAtualizaBD&, const QString&, bool);
  } passos[] = {{kPassoAnpMonofasica, PAtualizaAnpMonofasica},
                {kPassoAnpUnidadeTrib, PAtualizaAnpUnidadeTrib},
                {kPassoAnpOrigComb, PAtualizaAnpOrigComb}};
  for (const auto& p : passos) {
    rodaPendente(p.nome, p.rotina);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_FALSE(scriptGravado(p.nome)) << p.nome.toStdString();
  }
  EXPECT_EQ(valor("SELECT ATUALIZOUXSD FROM PARANFE"), "N");
}

// Margin access for managers only.
TEST_F(PassosNovos27, AcessoARentabilidade)
{
  sql("UPDATE CADUSUA SET GERENTE = 'N', ACESSARRENTABILIDADEPREVENDA = 1;"
      "UPDATE CADUSUA SET GERENTE = 'S', ACESSARRENTABILIDADEPREVENDA = 0 WHERE USUARIO = 'ADMIN'");
  ASSERT_EQ(valor("SELECT COUNT(*) FROM CADUSUA WHERE USUARIO = 'ADMIN'"), "1");
  sql("INSERT INTO CADUSUA (USUARIO, GERENTE, ACESSARRENTABILIDADEPREVENDA) VALUES ('VENDEDOR', 'N', 1)");
  sql("INSERT INTO CADUSUA (USUARIO, GERENTE, ACESSARRENTABILIDADEPREVENDA) VALUES ('SEMCARGO', NULL, 1)");
  roda(kPassoAcessoRentabilidade, PAtualizaAcessoRentabilidade);
  EXPECT_EQ(valor("SELECT LIST(TRIM(USUARIO) || ':' || ACESSARRENTABILIDADEPREVENDA) FROM (SELECT * FROM CADUSUA "
                  "WHERE USUARIO IN ('ADMIN', 'VENDEDOR', 'SEMCARGO') ORDER BY USUARIO)"),
            "ADMIN:1,SEMCARGO:0,VENDEDOR:0");
}

// A step that passes its failure on ends the run: reported under the
// statement's title, unrecorded, the later steps not reached.
TEST_F(PassosNovos27, FalhaRepassadaEncerraAAtualizacao)
{
  sql("DELETE FROM SCRIPTS WHERE SCRIPT IN ('" + kPassoAcessoRentabilidade + "', '" + kPassoAnpOrigComb + "')");
  sql("CREATE EXCEPTION E_TESTE_CADUSUA 'falha de teste'");
  sql("CREATE TRIGGER CADUSUA_TESTE FOR CADUSUA ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN EXCEPTION E_TESTE_CADUSUA; "
      "END",
      "#");
  erros.clear();
  EXPECT_THROW(novoMotor()->PExecutaAtualizacao(), EErro);
  EXPECT_FALSE(scriptGravado(kPassoAcessoRentabilidade));
  EXPECT_FALSE(scriptGravado(kPassoAnpOrigComb));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.last().startsWith("Erro ao atualizar a tabela CADUSUA | Exceção: ")) << erros.join('\n').toStdString();
  // Without the failure the next run finishes both.
  sql("DROP TRIGGER CADUSUA_TESTE");
  erros.clear();
  novoMotor()->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoAcessoRentabilidade));
  EXPECT_TRUE(scriptGravado(kPassoAnpOrigComb));
}
