// Steps BANCO 20.02 BASEICM NFSAIDI, 20.03 BOLETOZIV, 20.03 FUSO HORARIO and
// BANCO 20.05 of the older list (entries 142 to 145): the tables they make,
// the purchase-order triggers of received-invoice items and the character
// domains that refuse NULL.
#include "UPassosAnterioresTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "UOutraEstacao.h"
#include "core/bd/UConsulta.h"
#include "schema/steps/UPassosBanco2005.h"
#include <QHash>
#include <atomic>
#include <thread>

class PassosBanco2002 : public PassosAnterioresTeste {
protected:
  void rodaPendentes(std::initializer_list<int> posicoes)
  {
    for (int p : posicoes) pendente(p);
    erros.clear();
    roda(posicoes);
    TUtilsAtualizaBD(cn(), {}, {}, true).PLiberaTravaAtualizacao();
  }
  double numero(const QString& consulta) { return valor(consulta).toDouble(); }
  double entregue() { return numero("SELECT COALESCE(QUANTENTREGUE, -1) FROM OCITENS WHERE CODITEM = 'P1'"); }
  // The forecasts left of order PREV1, as supplier:movements.
  QStringList previsoes()
  {
    return linhas("SELECT TRIM(D.CODFORNEC) || ':' || (SELECT COUNT(*) FROM MOVIPAG M WHERE M.CODEMPRESA = "
                  "D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = "
                  "D.CODFORNEC) FROM DOCUPAG D WHERE D.NUMORD = 'PREV1' ORDER BY 1");
  }
  // Order 000001 of supplier F1 with forecasts PREV1 (two of F1's, with
  // their movements, and one of supplier F2 under the same number), its
  // invoices 000000001 (of the order) and 000000002 (without an order).
  void ordemComPrevisoes()
  {
    sql("INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, TEMPREVPAG, NUMORD) "
        "VALUES ('000001', '01', '001', 'F1', '2024-05-02', 'S', 'PREV1');"
        "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE) "
        "VALUES ('000001', '01', '001', 'P1', 'P', '0000', '2024-05-10', 10);"
        "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, NUMEROOC) VALUES ('01', '000000001', 'F1', '000001');"
        "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, NUMEROOC) VALUES ('01', '000000002', 'F1', '');"
        "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, NUMEROOC) VALUES ('01', '000000003', 'F1', '000001')");
    for (const char* doc : {"F1:PREV1/1", "F1:PREV1/2", "F2:PREV1/1"}) {
      const QString f = QString::fromLatin1(doc).section(':', 0, 0);
      const QString d = QString::fromLatin1(doc).section(':', 1);
      sql(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, VALORDOCTO, "
                         "VALORPAGO, SITUACAO, DT_VENCIMENTO) VALUES ('01', 'PR', '%2', '%1', 'PREV1', 100, 0, '1', "
                         "'2024-06-01');"
                         "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
                         "VALUES ('01', 'PR', '%2', '%1', 'PREV1', '1', 100)")
            .arg(f, d));
    }
  }
  void item(TConexaoBanco* c, const char* nota, int id, const char* quantidade, const char* qtdUnidade)
  {
    TConsulta q(c);
    q.setSQL(QStringLiteral("INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                            "QUANTIDADE, QTDUNIDSAIDA) VALUES ('01', '%1', 'F1', 'P1', '0000', %2, %3, %4)")
               .arg(QLatin1String(nota), QString::number(id), QLatin1String(quantidade), QLatin1String(qtdUnidade)));
    q.ExecSQL();
  }
  // As the older suite had the domain: NULL accepted, no default.
  void dominioAceitaNulo(const char* dominio)
  {
    sql(QStringLiteral("ALTER DOMAIN %1 DROP NOT NULL").arg(QLatin1String(dominio)));
    if (QLatin1String(dominio) != QLatin1String("CHAR1"))
      sql(QStringLiteral("ALTER DOMAIN %1 DROP DEFAULT").arg(QLatin1String(dominio)));
  }
  QStringList dominiosObrigatorios()
  {
    return linhas("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$FIELDS WHERE RDB$FIELD_NAME IN ('CHAR1', 'CHAR2', 'CHAR6', "
                  "'CHAR8', 'CHAR10') AND RDB$NULL_FLAG = 1 ORDER BY 1");
  }
};

// From nothing and again: no error, each recorded (the nested step too), the
// tables they make with the keys and indices the dictionary has.
TEST_F(PassosBanco2002, DoZeroEDeNovo)
{
  for (const char* t : {"BOLETOZIV", "BOLETOZIV_LOG", "BOLETOZIV_SINC", "FUSOHORARIO", "RECALCULANOTAS_FALHA",
                        "RECALCULANOTAS", "STNASAIDAPORUF", "REDUCAOZ", "REDUCAOZWS", "NFECUPOM"})
    sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'ATUALIZA_DEFAULT_TIPOVALORIMP'");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendentes({142, 143, 144, 145});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (int p : {142, 143, 144, 145}) EXPECT_TRUE(gravado(p)) << p;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = 'ATUALIZA_DEFAULT_TIPOVALORIMP'"), "1");
    EXPECT_EQ(chave("BOLETOZIV"), "PK_BOLETOZIV:ID");
    EXPECT_EQ(chave("BOLETOZIV_SINC"), "PK_BOLETOZIV_SINC:CODCLIENTE");
    EXPECT_EQ(chave("FUSOHORARIO"), "PK_FUSOHORARIO:ID");
    EXPECT_EQ(chave("RECALCULANOTAS"), "PK_RECALCULANOTAS:ID");
    EXPECT_EQ(chave("STNASAIDAPORUF"), "PK_STNASAIDAPORUF:CODPROD,UF");
    EXPECT_EQ(chave("REDUCAOZ"), "PK_REDUCAOZ:CODEMPRESA,DATAREDUCAO,NUMSERIE");
    EXPECT_EQ(chave("REDUCAOZWS"), "PK_REDUCAOZWS:UF,TIPO,TIPOAMB");
    EXPECT_EQ(chave("NFECUPOM"), "PK_NFECUMPOM:CODEMPRESA,NUMNF,SERIE,CODPEDIDO,TIPOPEDIDO");
    EXPECT_EQ(valor("SELECT RDB$UNIQUE_FLAG FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'BOLETOZIV_UNQ1'"), "1");
    EXPECT_EQ(indices("'NFECUPOM2'"), 1);
    EXPECT_EQ(linhas("SELECT TRIM(UF) || TIPO || TIPOAMB || ' ' || URL FROM REDUCAOZWS ORDER BY 1"),
              QStringList({"SCC1 http://hom.sat.sef.sc.gov.br/wsDfeSiv/Recepcao.asmx",
                           "SCE1 http://hom.sat.sef.sc.gov.br/wsDfeSiv/Recepcao.asmx",
                           "SCV1 http://hom.sat.sef.sc.gov.br/wsDfeSiv/Recepcao.asmx"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS IN ('PA', 'PB') AND VERSAOXML = '3.10' AND "
                    "TIPOWS IN ('C', 'Q')"),
              "8");
    EXPECT_EQ(dominiosObrigatorios(), QStringList({"CHAR1", "CHAR10", "CHAR2", "CHAR6", "CHAR8"}));
  }
  // The time zone's columns of later layouts come with the dictionary repair,
  // the Z reductions' XML columns with step HOMOLOGACAO ECF 21.10 and the FCP
  // rate per state with step 22.03.
  EXPECT_EQ(teste::diferencasDoDicionario(cn()),
            QStringList({"falta a coluna REDUCAOZ.XMLASSINADO", "falta a coluna REDUCAOZ.XMLTRANSMITIDO",
                         "falta a coluna REDUCAOZ.XMLCONSULTADO", "falta a coluna FUSOHORARIO.ULTIMADATA_SEFAZ",
                         "falta a coluna FUSOHORARIO.ULTIMAHORA_SEFAZ", "falta a coluna STNASAIDAPORUF.ALIQUOTAFCP"}));
  // One boleto address is stored once; a failure of one run is a line of
  // its log.
  sql("INSERT INTO BOLETOZIV (ID, CODCLIENTE, URLBOLETO, VISUALIZADO, DATASINCRONIZACAO) "
      "VALUES (1, 'C1', 'https://boletos/1', 'N', '2024-05-02')");
  EXPECT_FALSE(falhaDe("INSERT INTO BOLETOZIV (ID, CODCLIENTE, URLBOLETO, VISUALIZADO, DATASINCRONIZACAO) "
                       "VALUES (2, 'C2', 'https://boletos/1', 'N', '2024-05-02')")
                 .isEmpty());
  sql("INSERT INTO STNASAIDAPORUF (CODPROD) VALUES ('P1')");
  EXPECT_EQ(valor("SELECT UF || '|' || CAST(PERCBASE + MVA + ALIQUOTA AS INTEGER) FROM STNASAIDAPORUF"), "MG|0");
}

// The NFC-e consultation addresses of PA over TLS and of PB without, each
// state's two services of an environment on one host, and the invoice column
// of the commissions listing on a database of the older suite.
TEST_F(PassosBanco2002, EnderecosNFCeEListagemDeUmBancoAntigo)
{
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
  sql("DELETE FROM PARANFCEWS WHERE UFWS IN ('PA', 'PB') AND TIPOWS IN ('C', 'Q')");
  sql("DELETE FROM VARCOREL WHERE NOMEFORM = 'FRLCOMIS' AND CAMPO = 'Fatura'");
  pendente(145);
  erros.clear();
  auto m = motor({145});
  m->setIgnoraPassosAusentes(false);
  m->PExecutaAtualizacaoAnterior();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const struct {
    const char* chave; // UF, type and environment
    const char* esquema;
    const char* caminho;
  } enderecos[] = {
    {"PAC1", "https://", "/portal/view/consultas/nfce/consultanfce.seam"},
    {"PAC2", "https://", "/portal-homologacao/view/consultas/nfce/consultanfce.seam"},
    {"PAQ1", "https://", "/portal/view/consultas/nfce/nfceForm.seam?"},
    {"PAQ2", "https://", "/portal-homologacao/view/consultas/nfce/nfceForm.seam?"},
    {"PBC1", "http://", "/nfce"},
    {"PBC2", "http://", "/nfcehom"},
    {"PBQ1", "http://", "/nfce?"},
    {"PBQ2", "http://", "/nfcehom?"},
  };
  QHash<QString, QString> hosts; // state and environment: host
  for (const auto& e : enderecos) {
    SCOPED_TRACE(e.chave);
    const QString chave = QString::fromLatin1(e.chave);
    const QString url = valor("SELECT URLWS FROM PARANFCEWS WHERE VERSAOXML = '3.10' AND TRIM(UFWS) || TIPOWS || "
                              "TIPOAMB = '" + chave + "'");
    const QString esquema = QString::fromLatin1(e.esquema);
    ASSERT_TRUE(url.startsWith(esquema)) << url.toStdString();
    EXPECT_TRUE(url.endsWith(QString::fromLatin1(e.caminho))) << url.toStdString();
    const QString host = url.mid(esquema.size()).section('/', 0, 0);
    const QString estadoAmbiente = chave.left(2) + chave.right(1);
    EXPECT_EQ(hosts.value(estadoAmbiente, host), host);
    hosts.insert(estadoAmbiente, host);
  }
  EXPECT_EQ(valor("SELECT TABELA || '.' || CAMPO || ':' || DESCRICAO || ':' || TAMANHO FROM VARCOREL WHERE NOMEFORM = "
                  "'FRLCOMIS' AND CAMPO = 'Fatura'"),
            "MoviRec.Fatura:Num. Fatura:20");
}

// The ICMS base of output items takes the percentage where there is one
// above zero; an empty table makes the step a no-op still recorded.
TEST_F(PassosBanco2002, BaseIcmsDosItensDeSaida)
{
  rodaPendentes({142});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(142));
  struct Caso {
    const char* percentual;
    const char* base;
  };
  const Caso casos[] = {{"50", "50"}, {"100", "100"}, {"0", "7"}, {"-5", "7"}, {"NULL", "7"}};
  int n = 0;
  for (const Caso& c : casos)
    sql(QStringLiteral("INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, PERCBASEICMS, "
                       "BASEICM) VALUES ('01', '1', '1', 'P1', '0000', %1, %2, 7)")
          .arg(QString::number(++n), QLatin1String(c.percentual)));
  rodaPendentes({142});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.percentual);
    EXPECT_EQ(numero(QStringLiteral("SELECT BASEICM FROM NFSAIDI WHERE ID_ITEM = %1").arg(++n)),
              QString::fromLatin1(c.base).toDouble());
  }
}

// The received-invoice item carries one quantity to the order, the one in the
// order's unit; the first item of the order removes the order supplier's
// forecasts only, each with its movements.
TEST_F(PassosBanco2002, ItensDaNotaNaOrdemDeCompra)
{
  ordemComPrevisoes();
  item(cn(), "000000002", 1, "70", "7");
  EXPECT_EQ(entregue(), 0.0) << "nota sem ordem não mexe na ordem";
  EXPECT_EQ(previsoes(), QStringList({"F1:1", "F1:1", "F2:1"}));
  item(cn(), "000000001", 2, "40", "4");
  EXPECT_EQ(entregue(), 4.0);
  EXPECT_EQ(previsoes(), QStringList{"F2:1"});
  struct Caso {
    const char* alteracao;
    double entregue;
  };
  for (const Caso& c : {Caso{"QUANTIDADE = 60", 4.0}, Caso{"QTDUNIDSAIDA = 6", 6.0},
                        Caso{"QUANTIDADE = 100, QTDUNIDSAIDA = 10", 10.0}, Caso{"QTDUNIDSAIDA = NULL", 0.0},
                        Caso{"QTDUNIDSAIDA = 9", 9.0}}) {
    SCOPED_TRACE(c.alteracao);
    sql(QStringLiteral("UPDATE NFENTRI SET %1 WHERE ID_ITEM = 2").arg(QLatin1String(c.alteracao)));
    EXPECT_EQ(entregue(), c.entregue);
  }
  sql("DELETE FROM NFENTRI WHERE ID_ITEM = 2");
  EXPECT_EQ(entregue(), 0.0);
  EXPECT_EQ(previsoes(), QStringList{"F2:1"});
  teste::verificaInvariantesFinanceiros(cn());
}

// An item whose entry fails at any statement leaves the order and all its
// forecasts as they were: the forecasts go in the entry's transaction.
TEST_F(PassosBanco2002, FalhaNaEntradaDoItemMantemAsPrevisoes)
{
  ordemComPrevisoes();
  std::unique_ptr<TConexaoBanco> leitura(teste::outraConexao(caminhoBanco(), QStringLiteral("Leitura")));
  leitura->conectar();
  const auto r = teste::falhaEmCadaComando(leitura.get(), {"DOCUPAG", "MOVIPAG", "OCITENS", "NFENTRI"}, [this] {
    cn()->iniciarTransacao();
    try {
      item(cn(), "000000001", 1, "40", "4");
      cn()->confirmar();
    } catch (const EErro&) {
      cn()->cancelar();
      throw;
    }
  });
  EXPECT_TRUE(r.problemas.isEmpty()) << r.problemas.join('\n').toStdString();
  EXPECT_GE(r.comandos, 2);
  EXPECT_EQ(previsoes(), QStringList{"F2:1"});
  EXPECT_EQ(entregue(), 4.0);
  leitura->desconectar();
  teste::verificaInvariantesFinanceiros(cn());
}

// Two invoices of one order entered at once on two workstations: the second
// waits for the first, is refused whole or finds nothing left; no movement is
// ever left without its document.
TEST_F(PassosBanco2002, DuasNotasDaOrdemAoMesmoTempo)
{
  ordemComPrevisoes();
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), QStringLiteral("CnOutraEstacao")));
  outra->conectar();
  outra->iniciarTransacao();
  item(outra.get(), "000000001", 1, "40", "4");
  std::atomic<bool> viu{false};
  std::thread confirma([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "NFENTRI", outra.get(), viu); });
  bool recusada = false;
  cn()->iniciarTransacao();
  try {
    item(cn(), "000000003", 2, "60", "6");
    cn()->confirmar();
  } catch (const EErro&) {
    cn()->cancelar();
    recusada = true;
  }
  confirma.join();
  outra->desconectar();
  EXPECT_TRUE(viu) << "a segunda nota esperou pela primeira";
  EXPECT_EQ(previsoes(), QStringList{"F2:1"});
  if (recusada) {
    EXPECT_EQ(entregue(), 4.0);
    item(cn(), "000000003", 2, "60", "6");
  }
  EXPECT_EQ(entregue(), 10.0);
  EXPECT_EQ(previsoes(), QStringList{"F2:1"});
  teste::verificaInvariantesFinanceiros(cn());
}

// The NULLs of columns on the code domains become blanks before the domains
// refuse NULL; nothing else changes, and from then on NULL is refused.
TEST_F(PassosBanco2002, NulosDosDominiosDeCodigoViramBrancos)
{
  for (const char* d : {"CHAR1", "CHAR2", "CHAR6", "CHAR8", "CHAR10"}) dominioAceitaNulo(d);
  EXPECT_TRUE(dominiosObrigatorios().isEmpty());
  sql("CREATE TABLE TESTE_CODIGOS (ID INTEGER NOT NULL, C1 CHAR1, C2 CHAR2, C6 CHAR6, C8 CHAR8, C10 CHAR10, "
      "V2 VARCHAR2)");
  sql("INSERT INTO TESTE_CODIGOS (ID, C1, C2, C6, C8, C10) VALUES (1, 'S', '01', 'P00001', 'C0000001', 'D000000001')");
  sql("INSERT INTO TESTE_CODIGOS (ID) VALUES (2)");
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('PNULO', 'Sem fornecedor', NULL)");
  rodaPendentes({145});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT ID || ':' || C1 || '|' || C2 || '|' || C6 || '|' || C8 || '|' || C10 || '|' || "
                   "COALESCE(V2, 'nulo') FROM TESTE_CODIGOS ORDER BY ID"),
            QStringList({"1:S|01|P00001|C0000001|D000000001|nulo", "2: |  |      |        |          |nulo"}));
  EXPECT_EQ(valor("SELECT '[' || PRINCIPALFORNEC || ']' FROM PRODUTO WHERE CODPROD = 'PNULO'"), "[      ]");
  EXPECT_EQ(dominiosObrigatorios(), QStringList({"CHAR1", "CHAR10", "CHAR2", "CHAR6", "CHAR8"}));
  for (const char* coluna : {"C1", "C2", "C6", "C8", "C10"}) {
    SCOPED_TRACE(coluna);
    const QString insere = QStringLiteral("INSERT INTO TESTE_CODIGOS (ID, %1) VALUES (3, NULL)");
    EXPECT_FALSE(falhaDe(insere.arg(QLatin1String(coluna))).isEmpty());
  }
  sql("INSERT INTO TESTE_CODIGOS (ID, C1, C2, C6, C8, C10) VALUES (3, '', '', '', '', '')");
  // A code left out is refused as well: the domains keep no default.
  const struct {
    const char* coluna;
    const char* insercao;
  } omitidas[] = {{"C1", "INSERT INTO TESTE_CODIGOS (ID, C2, C6, C8, C10) VALUES (4, '01', 'P1', 'C1', 'D1')"},
                  {"C2", "INSERT INTO TESTE_CODIGOS (ID, C1, C6, C8, C10) VALUES (4, 'N', 'P1', 'C1', 'D1')"},
                  {"C6", "INSERT INTO TESTE_CODIGOS (ID, C1, C2, C8, C10) VALUES (4, 'N', '01', 'C1', 'D1')"},
                  {"C8", "INSERT INTO TESTE_CODIGOS (ID, C1, C2, C6, C10) VALUES (4, 'N', '01', 'P1', 'D1')"},
                  {"C10", "INSERT INTO TESTE_CODIGOS (ID, C1, C2, C6, C8) VALUES (4, 'N', '01', 'P1', 'C1')"}};
  for (const auto& o : omitidas) EXPECT_FALSE(falhaDe(QString::fromLatin1(o.insercao)).isEmpty()) << o.coluna;
  sql("INSERT INTO TESTE_CODIGOS (ID, C1, C2, C6, C8, C10) VALUES (4, 'N', '01', 'P1', 'C1', 'D1')");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$FIELDS WHERE RDB$FIELD_NAME IN ('CHAR1', 'CHAR2', 'CHAR6', 'CHAR8', "
                  "'CHAR10') AND RDB$DEFAULT_SOURCE IS NOT NULL"),
            "0");
}

// The nested step resets the printed kind of value once; a later run of the
// list, with it recorded, leaves the parameter as the user set it.
TEST_F(PassosBanco2002, TipoDoValorImpressoVoltaAZeroUmaVez)
{
  sql("DELETE FROM PARAREC");
  sql("INSERT INTO PARAREC (TIPOVALORIMP) VALUES (2)");
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'ATUALIZA_DEFAULT_TIPOVALORIMP'");
  rodaPendentes({145});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT TIPOVALORIMP FROM PARAREC"), "0");
  sql("UPDATE PARAREC SET TIPOVALORIMP = 2");
  rodaPendentes({145});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT TIPOVALORIMP FROM PARAREC"), "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = 'ATUALIZA_DEFAULT_TIPOVALORIMP'"), "1");
}

// A stock movement's grid defaults to "0000"; the date's default argument
// only fills a column the step adds, so a default the date has stays.
TEST_F(PassosBanco2002, MovimentoGeralGradePadraoDataComoEstava)
{
  sql("ALTER TABLE MVGERAL ALTER DT_MOVIMENTO SET DEFAULT '2000-01-01'");
  rodaPendentes({145});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const auto padrao = [this](const char* campo) {
    return valor(QStringLiteral("SELECT COALESCE(RF.RDB$DEFAULT_SOURCE, 'sem') FROM RDB$RELATION_FIELDS RF WHERE "
                                "RF.RDB$RELATION_NAME = 'MVGERAL' AND RF.RDB$FIELD_NAME = '%1'")
                   .arg(QLatin1String(campo)));
  };
  EXPECT_EQ(padrao("CODGRADE").trimmed(), "DEFAULT '0000'");
  EXPECT_EQ(padrao("DT_MOVIMENTO").trimmed(), "DEFAULT '2000-01-01'");
  sql("ALTER TABLE MVGERAL ALTER DT_MOVIMENTO DROP DEFAULT");
}
