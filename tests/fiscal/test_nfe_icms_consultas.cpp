// The ICMS look-ups (FCP rates of the tax profile and of the state, the
// exempted ICMS total, the special CSOSN) with their values bound, and the
// interstate destination group ICMSUFDest.
#include "UNFeImpostosTeste.h"
#include "core/base/UExcecao.h"

// Checks the rate look-ups first without and then with a tax profile, and ends on the conditions
// that make the profile's rate fall back to 0.
TEST_F(ImpostosNFe, AliquotasDeFCP)
{
  inserir("ALIQFCPPORUF", {{"CODPROD", n.codProd}, {"UF", "RS"}, {"ALIQUOTA", 1.5}});
  // The SP row is a decoy: the look-up takes no state argument and must settle on RS by itself,
  // giving 1.5 and not 3.
  inserir("ALIQFCPPORUF", {{"CODPROD", n.codProd}, {"UF", "SP"}, {"ALIQUOTA", 3}});
  EXPECT_DOUBLE_EQ(G::FAliquotaFCPPorUF(s, n.codProd), 1.5);
  EXPECT_DOUBLE_EQ(G::FAliquotaInternaUF(s), 17);
  // No profile exists yet, and the answer is 0 rather than an error or the 1.5 of the state table.
  EXPECT_DOUBLE_EQ(G::FAliquotaFCPPerfil(s, n.codProd, QStringLiteral("01"), n.codOper), 0);
  // The profile is spread over five tables tied by ID_PERFILIMPOSTO: the rate by state, then the
  // branch, product and operation it applies to.
  inserir("PERFILIMPOSTO", {{"ID", 1}, {"ATIVO", 1}, {"DESCRICAO", "PERFIL"}});
  inserir("PERFILIMPOSTO_TRIBUTACAO_UF", {{"ID", 1}, {"ID_PERFILIMPOSTO", 1}, {"UF", "RS"}, {"ALIQFCP", 2}});
  inserir("PERFILIMPOSTO_FILIAL", {{"ID", 1}, {"ID_PERFILIMPOSTO", 1}, {"CODEMPRESA", "01"}});
  inserir("PERFILIMPOSTO_ITENS", {{"ID", 1}, {"ID_PERFILIMPOSTO", 1}, {"CODPROD", n.codProd}});
  inserir("PERFILIMPOSTO_OPERACAO", {{"ID", 1}, {"ID_PERFILIMPOSTO", 1}, {"CODOPER", n.codOper}});
  EXPECT_DOUBLE_EQ(G::FAliquotaFCPPerfil(s, n.codProd, QStringLiteral("01"), n.codOper), 2);
  // Each value is bound: a quote is part of the text, not of the statement.
  EXPECT_DOUBLE_EQ(G::FAliquotaFCPPerfil(s, n.codProd, QStringLiteral("01"), QStringLiteral("9'1")), 0);
  // Pasted into the statement, this text would close the literal and turn the rest into a comment.
  // Bound, it is a product code that matches no row.
  EXPECT_DOUBLE_EQ(G::FAliquotaFCPPorUF(s, QStringLiteral("0'--")), 0);
  // Another branch, an inactive profile: none.
  EXPECT_DOUBLE_EQ(G::FAliquotaFCPPerfil(s, n.codProd, QStringLiteral("02"), n.codOper), 0);
  executar(QStringLiteral("UPDATE PERFILIMPOSTO SET ATIVO = 0"));
  EXPECT_DOUBLE_EQ(G::FAliquotaFCPPerfil(s, n.codProd, QStringLiteral("01"), n.codOper), 0);
}

// Covers the invoice look-ups that take a connection together with the branch, number and series.
TEST_F(ImpostosNFe, ICMSDesoneradoECSOSNEspecial)
{
  EXPECT_DOUBLE_EQ(G::FTotalICMSDesonerado(conexao(), QStringLiteral("01"), n.numNf, n.serie), 0);
  item({{"ICMSDESONERADO", 1}, {"VLRICMSDESONERADO", 5.25}});
  EXPECT_DOUBLE_EQ(G::FTotalICMSDesonerado(conexao(), QStringLiteral("01"), n.numNf, n.serie), 5.25);
  // VLRICMSDESONERADO still holds 5.25, so the 0 below shows that the total counts flagged items
  // only.
  item({{"ICMSDESONERADO", 0}});
  EXPECT_DOUBLE_EQ(G::FTotalICMSDesonerado(conexao(), QStringLiteral("01"), n.numNf, n.serie), 0);
  // A failure comes back with its message and its kind.
  try {
    // The number has thirteen characters so that the query itself fails. ADD_FAILURE catches the
    // case where it returns normally.
    G::FTotalICMSDesonerado(conexao(), QStringLiteral("01"), QStringLiteral("1234567890123"), n.serie);
    ADD_FAILURE() << "sem erro";
  } catch (const EErro& e) {
    // The kind of the error follows the message after a carriage return, so the end of the text is
    // what gets compared.
    EXPECT_TRUE(e.mensagem().endsWith(QLatin1String("\rEDatabaseError"))) << e.mensagem().toStdString();
  }

  item({{"CODCSOSN", "0102"}});
  // For the same 0102 item the last argument decides: true gives 900 and false gives 400.
  EXPECT_EQ(G::FCSOSNEspecial(conexao(), QStringLiteral("01"), n.serie, n.numNf, true), QStringLiteral("900"));
  EXPECT_EQ(G::FCSOSNEspecial(conexao(), QStringLiteral("01"), n.serie, n.numNf, false), QStringLiteral("400"));
  // The same number and series in another branch says nothing of this invoice.
  inserir("FILIAIS", {{"CODEMPRESA", "02"}});
  inserir("NFSAIDC", {{"CODEMPRESA", "02"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODCLIENTE", n.codCliente}});
  // The twin invoice carries CSOSN 0500. A query that left out the branch would find it and answer
  // 500 instead of 400 below.
  inserir("NFSAIDI", {{"CODEMPRESA", "02"},
                      {"NUMNF", n.numNf},
                      {"SERIE", n.serie},
                      {"CODPROD", n.codProd},
                      {"CODGRADE", "0000"},
                      {"ID_ITEM", 1},
                      {"CODCSOSN", "0500"}});
  EXPECT_EQ(G::FCSOSNEspecial(conexao(), QStringLiteral("01"), n.serie, n.numNf, false), QStringLiteral("400"));
  item({{"CODCSOSN", "0500"}});
  EXPECT_EQ(G::FCSOSNEspecial(conexao(), QStringLiteral("01"), n.serie, n.numNf, false), QStringLiteral("500"));
  // The item now has 0500, yet a series that matches no invoice still gives the default 400.
  EXPECT_EQ(G::FCSOSNEspecial(conexao(), QStringLiteral("01"), QStringLiteral("'"), n.numNf, false),
            QStringLiteral("400"));
}

// Checks when ICMSUFDest is written after the ICMS group. CST 40 keeps that first group short, and
// the loop changes just two of the rates set here. The amounts agree with each other: 2% of 500 is
// 10, and 18 less 12 leaves 6%, which is 30, all of it for the destination at a share of 100.
TEST_F(ImpostosNFe, GrupoICMSUFDest)
{
  item({{"CODTRIBUT", "040"},
        {"BASEDEST", 500},
        {"ALIQFCPUFDEST", 2},
        {"ALIQICMSUFDEST", 18},
        {"ALIQICMSINTER", 12},
        {"ALIQICMSOPINTERESTADUAL", 100},
        {"VLRFCPUFDEST", 10},
        {"VLRICMSUFDEST", 30},
        {"VLRICMSUFORIG", 0}});
  struct Caso {
    const char* nome;
    const char* indIEDest;
    const char* uf;
    double aliqInter, aliqPartilha;
    bool grupo;
  };
  // The first row meets all the conditions; each later one breaks a single one: the indicator must
  // be 9, the state not the branch's, and both the interstate rate and the share above zero.
  const QList<Caso> casos = {
    {"não contribuinte de outro estado", "9", "SP", 12, 100, true},
    {"contribuinte", "1", "SP", 12, 100, false},
    {"contribuinte isento", "2", "SP", 12, 100, false},
    {"no estado da filial", "9", "RS", 12, 100, false},
    {"sem alíquota interestadual", "9", "SP", 0, 100, false},
    {"sem partilha", "9", "SP", 12, 0, false},
  };
  for (const Caso& c : casos) {
    cliente({{"ESTADO", c.uf}});
    item({{"ALIQICMSINTER", c.aliqInter}, {"ALIQICMSOPINTERESTADUAL", c.aliqPartilha}});
    const QString r = imposto([&](xmlDocPtr d, xmlNodePtr imp, xmlNodePtr, const TConsulta& it, const TConsulta& cab) {
      G::PGerarICMS(s, contexto, d, imp, it, cab, QStringLiteral("3"));
      // Must be set before the next call, which reads it from the context to tell a
      // non-contributor.
      contexto.indIEDestinatario = QString::fromLatin1(c.indIEDest);
      G::PGerarTagICMSUFDest(s, contexto, d, imp, it, cab);
    });
    // Starts with a space because it is appended to the ICMS text as its next sibling. BASEDEST
    // fills both vBCUFDest and vBCFCPUFDest.
    const QString grupo = QStringLiteral(
      " ICMSUFDest[vBCUFDest=500.00 vBCFCPUFDest=500.00 pFCPUFDest=2.00 pICMSUFDest=18.00 pICMSInter=12.00 "
      "pICMSInterPart=100.00 vFCPUFDest=10.00 vICMSUFDest=30.00 vICMSUFRemet=0.00]");
    EXPECT_EQ(r, "ICMS[ICMS40[orig=0 CST=40]]" + (c.grupo ? grupo : QString())) << c.nome;
    // The item must satisfy the schema with the group and without it.
    EXPECT_EQ(validacao, QString()) << c.nome;
  }
}
