// The IPI, PIS, COFINS and ISSQN groups of an item and the IPI of a
// complement invoice: the CST tables, the fall-backs, the number formats
// (pIPI with 2 or 0 places, the value cut to cents) and each group valid.
#include "UNFeImpostosTeste.h"

namespace {

class OutrosImpostosNFe : public ImpostosNFe {
protected:
  void SetUp() override
  {
    ImpostosNFe::SetUp();
    // Starts from an item with no IPI at all, so that each case adds only what it is about.
    // CODTRIBUT 040 is origin 0 with CST 40.
    item({{"CODTRIBUT", "040"}, {"CSTIPI", ""}, {"ALIQIPI", 0}, {"CODENQIPI", ""}, {"VLRBASEIPI", 0}, {"VALORIPI", 0}});
  }
  // ICMS 40 (a group with no values), then what the case writes.
  QString comIcms(const std::function<void(xmlDocPtr, xmlNodePtr, const TConsulta&, const TConsulta&)>& gerar)
  {
    const QString r = imposto([&](xmlDocPtr d, xmlNodePtr imp, xmlNodePtr, const TConsulta& it, const TConsulta& cab) {
      // ICMS is written first because the schema wants it ahead of IPI, PIS and COFINS; without it
      // the validation would fail whatever the case wrote.
      G::PGerarICMS(s, contexto, d, imp, it, cab, QStringLiteral("3"));
      gerar(d, imp, it, cab);
    });
    const QString icms = QStringLiteral("ICMS[ICMS40[orig=0 CST=40]]");
    // If the ICMS part is not as expected, the whole text is returned, so the comparison fails and
    // shows what was written.
    return r.startsWith(icms) ? r.mid(icms.size()).trimmed() : r;
  }
};

} // namespace

TEST_F(OutrosImpostosNFe, IPI)
{
  struct Caso {
    const char* nome;
    V item;
    const char* impDecimais;
    const char* tpNF;
    QString esperado;
  };
  // Without a CST, a rate above zero is enough to write the group: CST 50 on an exit, 00 on an
  // entry. An empty framing code becomes 999. The branch setting changes only pIPI, so 7.5 is
  // written as 7.50 or as 8, while vIPI keeps its two places. With a stored base of 0, vBC is the
  // 374.95 passed in the call.
  const QList<Caso> casos = {
    {"sem CST e sem alíquota", {}, "S", "1", ""},
    {"sem CST, alíquota 5, saída", {{"ALIQIPI", 5}, {"VLRBASEIPI", 100}, {"VALORIPI", 5}}, "S", "1",
     "IPI[cEnq=999 IPITrib[CST=50 vBC=100.00 pIPI=5.00 vIPI=5.00]]"},
    {"sem CST, alíquota 5, entrada", {{"ALIQIPI", 5}, {"VLRBASEIPI", 100}, {"VALORIPI", 5}}, "S", "0",
     "IPI[cEnq=999 IPITrib[CST=00 vBC=100.00 pIPI=5.00 vIPI=5.00]]"},
    {"CST 52 não tributado", {{"CSTIPI", "52"}}, "S", "1", "IPI[cEnq=999 IPINT[CST=52]]"},
    {"enquadramento gravado", {{"CSTIPI", "53"}, {"CODENQIPI", "301"}}, "S", "1", "IPI[cEnq=301 IPINT[CST=53]]"},
    {"pIPI 7.5 com decimais", {{"CSTIPI", "50"}, {"ALIQIPI", 7.5}, {"VLRBASEIPI", 100}, {"VALORIPI", 7.5}}, "S", "1",
     "IPI[cEnq=999 IPITrib[CST=50 vBC=100.00 pIPI=7.50 vIPI=7.50]]"},
    {"pIPI 7.5 sem decimais", {{"CSTIPI", "50"}, {"ALIQIPI", 7.5}, {"VLRBASEIPI", 100}, {"VALORIPI", 7.5}}, "N", "1",
     "IPI[cEnq=999 IPITrib[CST=50 vBC=100.00 pIPI=8 vIPI=7.50]]"},
    {"sem base toma a do item", {{"CSTIPI", "99"}, {"ALIQIPI", 10}, {"VALORIPI", 37.4949}}, "S", "1",
     "IPI[cEnq=999 IPITrib[CST=99 vBC=374.95 pIPI=10.00 vIPI=37.50]]"},
  };
  for (const Caso& c : casos) {
    // The IPI columns are cleared before the case's own are written, as the item is shared by the
    // whole loop and a case names only some of them.
    item({{"CSTIPI", ""}, {"ALIQIPI", 0}, {"CODENQIPI", ""}, {"VLRBASEIPI", 0}, {"VALORIPI", 0}});
    item(c.item);
    executar(QStringLiteral("UPDATE PARANFE SET IMPDECIMAISIPI = '%1'").arg(QString::fromLatin1(c.impDecimais)));
    EXPECT_EQ(comIcms([&](xmlDocPtr d, xmlNodePtr imp, const TConsulta& it, const TConsulta& cab) {
                G::PGerarIPI(s, contexto, d, imp, it, cab, 374.95, QString::fromLatin1(c.tpNF));
              }),
              c.esperado)
      << c.nome;
    EXPECT_EQ(validacao, QString()) << c.nome;
  }
}

TEST_F(OutrosImpostosNFe, IPIDeComplemento)
{
  struct Caso {
    const char* impDecimais;
    double valor, base;
    QString esperado;
  };
  // The rate is worked out from the two amounts: 12.5 on a base of 100 gives 12.50, or 13 as a
  // whole number. With no value no group is written; with no base the rate is 0, which avoids the
  // division.
  const QList<Caso> casos = {
    {"S", 12.5, 100, "IPI[cEnq=999 IPITrib[CST=50 vBC=100.00 pIPI=12.50 vIPI=12.50]]"},
    {"S", 0, 100, ""},
    // A complement of the tax alone: no rate to take, the document is still written.
    {"S", 12.5, 0, "IPI[cEnq=999 IPITrib[CST=50 vBC=0.00 pIPI=0.00 vIPI=12.50]]"},
    // Without the branch's decimals the rate is whole, with or without a base.
    {"N", 12.5, 100, "IPI[cEnq=999 IPITrib[CST=50 vBC=100.00 pIPI=13 vIPI=12.50]]"},
    {"N", 12.5, 0, "IPI[cEnq=999 IPITrib[CST=50 vBC=0.00 pIPI=0 vIPI=12.50]]"},
  };
  for (const Caso& c : casos) {
    executar(QStringLiteral("UPDATE PARANFE SET IMPDECIMAISIPI = '%1'").arg(QString::fromLatin1(c.impDecimais)));
    EXPECT_EQ(comIcms([&](xmlDocPtr d, xmlNodePtr imp, const TConsulta&, const TConsulta& cab) {
                G::PGerarIPIComplemento(s, contexto, d, imp, cab, c.valor, c.base);
              }),
              c.esperado)
      << c.impDecimais << " " << c.valor << "/" << c.base;
    EXPECT_EQ(validacao, QString());
  }
}

TEST_F(OutrosImpostosNFe, PISECOFINS)
{
  // base, aliquota and valor go to PIS and COFINS alike; retorno is the amount each function hands
  // back for the totals.
  struct Caso {
    const char* cst;
    double base, aliquota, valor;
    QString grupo; // the PIS sub-group with its elements
    double retorno;
  };
  // The CST picks the group: 01 and 02 by rate, 03 by quantity, 07 without tax, 49 and 99 others,
  // and an empty one is written as 99. The value is cut and not rounded: 1.239 gives 1.23. CST 07
  // returns 0 although a value of 1.65 is passed, so an untaxed item adds nothing to the totals.
  const QList<Caso> casos = {
    {"01", 100, 1.65, 1.65, "PISAliq[CST=01 vBC=100.00 pPIS=1.65 vPIS=1.65]", 1.65},
    {"02", 100, 1.65, 1.239, "PISAliq[CST=02 vBC=100.00 pPIS=1.65 vPIS=1.23]", 1.23},
    {"03", 10, 0.5, 5, "PISQtde[CST=03 qBCProd=10.00 vAliqProd=0.50 vPIS=5.00]", 5},
    // Without a quantity the item carries no value, and none goes to the totals.
    {"03", 0, 0.5, 5, "PISQtde[CST=03 qBCProd=0.0000 vAliqProd=0.0000 vPIS=0.00]", 0},
    {"07", 100, 1.65, 1.65, "PISNT[CST=07]", 0},
    {"49", 100, 1.65, 1.65, "PISOutr[CST=49 vBC=100.00 pPIS=1.65 vPIS=1.65]", 1.65},
    {"99", 100, 1.65, 1.65, "PISOutr[CST=99 vBC=100.00 pPIS=1.65 vPIS=1.65]", 1.65},
    {"", 100, 1.65, 1.65, "PISOutr[CST=99 vBC=100.00 pPIS=1.65 vPIS=1.65]", 1.65},
  };
  for (const Caso& c : casos) {
    // Neither is a possible result, so a function that was not reached is noticed.
    double pis = -1, cofins = -1;
    const QString r = comIcms([&](xmlDocPtr d, xmlNodePtr imp, const TConsulta&, const TConsulta&) {
      pis = G::FGerarPIS(d, imp, QString::fromLatin1(c.cst), c.base, c.aliquota, c.valor);
      cofins = G::FGerarCOFINS(d, imp, QString::fromLatin1(c.cst), c.base, c.aliquota, c.valor);
    });
    QString cofinsGrupo = c.grupo;
    // Replaces each occurrence, so the element names change with the group: pPIS becomes pCOFINS
    // and vPIS becomes vCOFINS.
    cofinsGrupo.replace(QLatin1String("PIS"), QLatin1String("COFINS"));
    EXPECT_EQ(r, "PIS[" + c.grupo + "] COFINS[" + cofinsGrupo + "]") << c.cst;
    EXPECT_DOUBLE_EQ(pis, c.retorno) << c.cst;
    EXPECT_DOUBLE_EQ(cofins, c.retorno) << c.cst;
    EXPECT_EQ(validacao, QString()) << c.cst;
  }
}

TEST_F(OutrosImpostosNFe, ISSQN)
{
  // The service code is found through two tables, tied by municipality, activity and list code, so
  // both rows carry the same three values.
  inserir("LISTASERVICOSNFSE",
          {{"CODMUNICIPIO", n.codMunicipio}, {"CODIGOATIVIDADE", "A1"}, {"CODIGOLISTASERVICO", "1.01"}});
  inserir("SERVICO_CODATIVIDADE", {{"CODPROD", n.codProd},
                                   {"CODMUNICIPIO", n.codMunicipio},
                                   {"CODIGOATIVIDADE", "A1"},
                                   {"CODIGOLISTASERVICO", "1.01"}});
  teste::atualizarLinha(conexao(), "FILIAIS", {{"INDEXIGIBILIDADEISS", "1"}, {"INDINCENTIVOFISCAL", "2"}},
                        {{"CODEMPRESA", "01"}});
  item({{"ALIQISS", 5}, {"VALORISS", 25}});
  // Only the branch and the withholding vary. The base of 500 is passed in, while the rate of 5
  // and the value of 25 come from the item.
  auto issqn = [&](const QString& empresa, bool retido) {
    return imposto([&](xmlDocPtr d, xmlNodePtr imp, xmlNodePtr, const TConsulta& it, const TConsulta&) {
      G::PGerarISSQN(conexao(), d, imp, it, n.codProd, 500, n.codMunicipio, empresa, retido);
    });
  };
  // The list code is padded to five characters, so 1.01 is written as 01.01.
  EXPECT_EQ(issqn(QStringLiteral("01"), false),
            "ISSQN[vBC=500.00 vAliq=5.00 vISSQN=25.00 cMunFG=" + n.codMunicipio +
              " cListServ=01.01 indISS=1 indIncentivo=2]");
  EXPECT_EQ(validacao, QString());
  // With the tax withheld, vISSRet repeats the 25.00 and stands between cListServ and indISS, the
  // place the schema gives it.
  EXPECT_EQ(issqn(QStringLiteral("01"), true),
            "ISSQN[vBC=500.00 vAliq=5.00 vISSQN=25.00 cMunFG=" + n.codMunicipio +
              " cListServ=01.01 vISSRet=25.00 indISS=1 indIncentivo=2]");
  EXPECT_EQ(validacao, QString());
  // A longer code keeps its last five characters.
  executar(QStringLiteral("UPDATE LISTASERVICOSNFSE SET CODIGOLISTASERVICO = '107.09'"));
  // Changed together with the list above, so that the two tables still agree on the code: 107.09
  // becomes 07.09.
  executar(QStringLiteral("UPDATE SERVICO_CODATIVIDADE SET CODIGOLISTASERVICO = '107.09'"));
  EXPECT_TRUE(issqn(QStringLiteral("01"), false).contains(QLatin1String(" cListServ=07.09 ")));
  EXPECT_EQ(validacao, QString());
  // Without the branch's row neither indicator is written (nor a service).
  EXPECT_EQ(issqn(QStringLiteral("99"), false),
            "ISSQN[vBC=500.00 vAliq=5.00 vISSQN=25.00 cMunFG=" + n.codMunicipio + " cListServ=00000]");
}
