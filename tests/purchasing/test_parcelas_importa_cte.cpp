// The instalments of an imported CT-e: the slots from the CT-e's dups, the
// enabling rule, the typed term, and the payment checks of the confirmation.
#include "UTesteMateriais.h"
#include "core/base/UExcecao.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "purchasing/entry/UParcelasImportaCTe.h"
#include <gtest/gtest.h>

using namespace parcelascte;

namespace {

// Feeds FCarregaParcelasCTe from a plain list of strings instead of a CT-e. The count follows
// valores, so a test only sets that list.
class TLeitorDups : public TClassImportaCTe {
public:
  QStringList valores;
  // Index 0 gives "2024-03-01". The loader is expected to turn this ISO form into "01/03/2024".
  QString FDupDVenc(int i) const override { return QStringLiteral("2024-03-%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
  QString FDupVDup(int i) const override { return valores.value(i); }
  int FQtdeDup() const override { return int(valores.size()); }
};

// Slots filled from the front, all with the same due date, so the checks differ only by the
// values. Nothing limits i here: the list must fit the slots.
TParcelasCTe parcelas(std::initializer_list<double> valores)
{
  TParcelasCTe p;
  int i = 0;
  for (double v : valores) {
    p[i].vencimento = QStringLiteral("15/03/2024");
    p[i++].valor = v;
  }
  return p;
}

// The refusal is compared as a whole, including the \r before "com".
QString somaErrada()
{
  return QString::fromUtf8("ATENÇÃO: a soma das parcelas do contas a pagar não coincide \rcom o total da nf. Favor verificar!");
}

TEST(ParcelasImportaCTe, CargaDasDups)
{
  TLeitorDups l;
  // The empty value in the middle must keep its slot with 0, so that the third dup still lands in
  // p[2].
  l.valores = {"100.00", "", "50.50"};
  // A type of three letters is handed in, and only "DP" is expected in the slots.
  const TParcelasCTe p = FCarregaParcelasCTe(l, "DPX");
  EXPECT_EQ(p[0].vencimento, "01/03/2024");
  EXPECT_EQ(p[2].vencimento, "03/03/2024");
  EXPECT_DOUBLE_EQ(p[0].valor, 100);
  EXPECT_DOUBLE_EQ(p[1].valor, 0);
  EXPECT_DOUBLE_EQ(p[2].valor, 50.5);
  EXPECT_EQ(p[2].tipoDoc, "DP");
  // Slots past the last dup stay blank and do not get the type either.
  EXPECT_TRUE(p[3].vencimento.isEmpty());
  EXPECT_TRUE(p[3].tipoDoc.isEmpty());

  // Fourteen dups: twelve slots; the other two are missing from the sum.
  l.valores.clear();
  for (int i = 0; i < 14; ++i) l.valores << QStringLiteral("10.00");
  const TParcelasCTe q = FCarregaParcelasCTe(l, "DP");
  EXPECT_EQ(q[11].vencimento, "12/03/2024");
  // The sum covers the twelve slots only: 12 x 10 = 120, which is refused against 140 and accepted
  // against 120.
  const TConfereParcelas r = FConfereParcelas(true, 14, q, "", 140);
  EXPECT_EQ(r.recusa, somaErrada());
  EXPECT_TRUE(FConfereParcelas(true, 14, q, "", 120).recusa.isEmpty());

  // A decimal comma is not converted or taken as 0: the load throws.
  l.valores = {"10,5"};
  EXPECT_THROW(FCarregaParcelasCTe(l, "DP"), EConversao);
}

TEST(ParcelasImportaCTe, HabilitacaoEConferencia)
{
  // A first value alone leaves only the instalments button, a term alone leaves only the term
  // code. With neither or both, the two are enabled.
  const struct {
    double valor1;
    const char* prazo;
    bool bt, cod;
  } regra[] = {{100, "", true, false}, {0, "001", false, true}, {0, "", true, true}, {100, "001", true, true}};
  for (const auto& c : regra) {
    const THabilitaParcelas h = FHabilitaParcelas(c.valor1, QString::fromLatin1(c.prazo));
    EXPECT_EQ(h.btParcelas, c.bt) << c.valor1 << c.prazo;
    EXPECT_EQ(h.codPrazo, c.cod) << c.valor1 << c.prazo;
    EXPECT_EQ(h.mostraPrazo, c.cod) << c.valor1 << c.prazo;
  }

  // The instalments add up to 250.50. Totals of 250.51 and 250.52 pass and 250.53 is refused, so
  // two cents of difference are allowed. Without dups the term decides: "007" passes, a blank one
  // is refused.
  const struct {
    bool geraPagar;
    int dups;
    TParcelasCTe parcelas;
    const char* prazo;
    double total;
    QString recusa;
  } casos[] = {
    {true, 3, parcelas({100, 100, 50.50}), "", 250.51, {}},
    {true, 3, parcelas({100, 100, 50.50}), "", 250.52, {}},
    {true, 3, parcelas({100, 100, 50.50}), "", 250.53, somaErrada()},
    {true, 0, TParcelasCTe{}, "", 250.50, QString::fromUtf8("Prazo não pode ficar em branco.")},
    {true, 0, TParcelasCTe{}, "007", 250.50, {}},
    {false, 0, TParcelasCTe{}, "000", 250.50, {}},
    {false, 0, TParcelasCTe{}, "", 250.50, somaErrada()},
  };
  for (const auto& c : casos) {
    const TConfereParcelas r = FConfereParcelas(c.geraPagar, c.dups, c.parcelas, QString::fromLatin1(c.prazo), c.total);
    EXPECT_EQ(r.recusa, c.recusa) << c.total << " " << c.prazo;
    // Only the blank term message starts with P, so the focus goes to the term in that case alone.
    EXPECT_EQ(r.focaPrazo, c.recusa.startsWith(u'P')) << c.total << " " << c.prazo;
  }
  // The blank date mask must count as no due date. The total of 0 equals the sum, so a difference
  // cannot be what causes the refusal.
  TParcelasCTe vindasDoDialogo{};
  vindasDoDialogo[0].vencimento = QStringLiteral("  /  /    ");
  EXPECT_FALSE(FConfereParcelas(true, 0, vindasDoDialogo, "", 0).recusa.isEmpty());
}

class ParcelasImportaCTeBanco : public TesteMateriais {};

TEST_F(ParcelasImportaCTeBanco, PrazoETipoPadrao)
{
  executar("UPDATE OR INSERT INTO CONDPAG (CODPRAZO, DESCRICAO) VALUES ('007', '7 DIAS') MATCHING (CODPRAZO)");
  executar("DELETE FROM CONDPAG WHERE CODPRAZO = '999'");
  // "7" is completed with zeros to "007", and a blank text gives a blank code without refusal. The
  // text with quotes finds no term, just like 999.
  const struct {
    const char* texto;
    const char* codigo;
    const char* recusa;
  } casos[] = {{"7", "007", ""}, {"  ", "", ""}, {"999", "", "Prazo não encontrado."}, {"' or ''='", "", "Prazo não encontrado."}};
  for (const auto& c : casos) {
    const TPrazoConferido r = FConferePrazo(db(), QString::fromLatin1(c.texto));
    EXPECT_EQ(r.codigo, QString::fromLatin1(c.codigo)) << c.texto;
    EXPECT_EQ(r.recusa, QString::fromUtf8(c.recusa)) << c.texto;
  }
  // The update below changes nothing in an empty table, so a row is inserted first if there is
  // none.
  if (valor("select count(*) from PARAMAT").toInt() == 0) executar("insert into PARAMAT (TIPODOCPADRAO) values ('DP')");
  executar("update PARAMAT set TIPODOCPADRAO = 'BL'");
  EXPECT_EQ(FTipoDocPadrao(db()), "BL");
}

// Which typed characters the term code ignores.
TEST(ParcelasImportaCTe, CaracteresDoPrazo)
{
  const QString ignorados = QString::fromUtf8("aZ ./-+!~\u00A8\u00B4\u00C7\u00E7");
  const QString aceitos = QString::fromUtf8("0123456789,\u00E9\u00C3\t\r");
  for (QChar c : ignorados) EXPECT_TRUE(FCaractereIgnoradoNoPrazo(c)) << int(c.unicode());
  for (QChar c : aceitos) EXPECT_FALSE(FCaractereIgnoradoNoPrazo(c)) << int(c.unicode());
}

} // namespace
