// The ICMS of an imported CT-e: the CST the window shows and the values the
// entry receives, on the wrapped public samples and on ICMS60, ICMS45 and
// ICMS90 versions of one of them.
#include "UAmostraCTe.h"
#include "core/base/UExcecao.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "purchasing/entry/UIcmsImportaCTe.h"
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace icmscte;
using namespace amostracte;

namespace {

class IcmsImportaCTe : public ::testing::Test {
protected:
  // The reader of the sample with its ICMS group replaced (none: as it is).
  std::unique_ptr<TClassImportaCTe> leitor(const char* arquivo, const QString& grupo = {})
  {
    QString doc = processado(amostra(arquivo));
    if (!grupo.isEmpty())
      doc.replace(QRegularExpression(QStringLiteral("<ICMS>.*</ICMS>"),
                                     QRegularExpression::DotMatchesEverythingOption),
                  QStringLiteral("<ICMS>") + grupo + QStringLiteral("</ICMS>"));
    const QString nome = m_pasta.filePath(QStringLiteral("cte%1.xml").arg(++m_n));
    QFile f(nome);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(doc.toUtf8());
    f.close();
    return std::make_unique<TClassImportaCTe_v300>(nome);
  }
  QTemporaryDir m_pasta;
  int m_n = 0;
};

TEST_F(IcmsImportaCTe, GruposDoICMS)
{
  // ICMS00 of the sample: base, value and rate; no ST, no credit.
  auto l = leitor(kAmostra4);
  EXPECT_EQ(FCSTDoCTe(*l), "00");
  TIcmsCTe r = FIcmsDoCTe(*l);
  EXPECT_EQ(r.baseIcmNota, 2300);
  EXPECT_EQ(r.aliqIcms, 12);
  EXPECT_EQ(r.totalIcm, 276);
  EXPECT_FALSE(r.baseIcmsSt);
  EXPECT_FALSE(r.icmSubstit);
  // No reduction, credit or ST rate: the entry keeps its own.
  TCamposIcmsCTe c = FCamposIcmsDoCTe(*l);
  EXPECT_FALSE(c.reducaoBaseIcms || c.valorCreditoIcms || c.aliqIcmsSt);

  // The simple-national group of the other sample has no CST here.
  l = leitor(kAmostra3);
  EXPECT_TRUE(FCSTDoCTe(*l).isEmpty());
  r = FIcmsDoCTe(*l);
  EXPECT_FALSE(r.baseIcmNota || r.totalIcm || r.aliqIcms || r.baseIcmsSt || r.icmSubstit);

  // ICMS60: only the ST edits, with the credit and the ST rate.
  l = leitor(kAmostra4, QStringLiteral("<ICMS60><CST>60</CST><vBCSTRet>1000.00</vBCSTRet><vICMSSTRet>170.00</vICMSSTRet>"
                                      "<pICMSSTRet>17.00</pICMSSTRet><vCred>15.50</vCred></ICMS60>"));
  EXPECT_EQ(FCSTDoCTe(*l), "60");
  r = FIcmsDoCTe(*l);
  EXPECT_FALSE(r.baseIcmNota || r.totalIcm || r.aliqIcms);
  EXPECT_EQ(r.baseIcmsSt, 1000);
  EXPECT_EQ(r.icmSubstit, 170);
  c = FCamposIcmsDoCTe(*l);
  EXPECT_FALSE(c.reducaoBaseIcms);
  EXPECT_EQ(c.valorCreditoIcms, 15.5);
  EXPECT_EQ(c.aliqIcmsSt, 17);

  // ICMS45: the CST only.
  l = leitor(kAmostra4, QStringLiteral("<ICMS45><CST>41</CST></ICMS45>"));
  EXPECT_EQ(FCSTDoCTe(*l), "41");
  r = FIcmsDoCTe(*l);
  EXPECT_FALSE(r.baseIcmNota || r.totalIcm || r.aliqIcms || r.baseIcmsSt || r.icmSubstit);
  c = FCamposIcmsDoCTe(*l);
  EXPECT_FALSE(c.reducaoBaseIcms || c.valorCreditoIcms || c.aliqIcmsSt);

  // ICMS90 with a base reduction and a credit.
  l = leitor(kAmostra4, QStringLiteral("<ICMS90><CST>90</CST><pRedBC>10.00</pRedBC><vBC>900.00</vBC><pICMS>12.00</pICMS>"
                                      "<vICMS>108.00</vICMS><vCred>5.00</vCred></ICMS90>"));
  r = FIcmsDoCTe(*l);
  EXPECT_EQ(r.baseIcmNota, 900);
  c = FCamposIcmsDoCTe(*l);
  EXPECT_EQ(c.reducaoBaseIcms, 10);
  EXPECT_EQ(c.valorCreditoIcms, 5);
  EXPECT_FALSE(c.aliqIcmsSt);

  // An unreadable reduction is 0, still written.
  l = leitor(kAmostra4, QStringLiteral("<ICMS20><CST>20</CST><pRedBC>dez</pRedBC><vBC>900.00</vBC><pICMS>12.00</pICMS>"
                                      "<vICMS>108.00</vICMS></ICMS20>"));
  EXPECT_EQ(FCamposIcmsDoCTe(*l).reducaoBaseIcms, 0);

  // An unreadable credit fails the import; an unreadable base is 0.
  l = leitor(kAmostra4, QStringLiteral("<ICMS90><CST>90</CST><vBC>x</vBC><pICMS>12.00</pICMS><vICMS>1.00</vICMS>"
                                      "<vCred>abc</vCred></ICMS90>"));
  EXPECT_EQ(FIcmsDoCTe(*l).baseIcmNota, 0);
  EXPECT_THROW(FCamposIcmsDoCTe(*l), EConversao);
}

} // namespace
