// The ICMS of an imported CT-e as the entry receives it.
#include "purchasing/entry/UIcmsImportaCTe.h"
#include "core/base/UExcecao.h"
#include "fiscal/cte/UClassImportaCTe.h"

namespace icmscte {

namespace {

// A decimal of the XML (point separator); 0 when it cannot be read.
double decimalOuZero(const QString& texto)
{
  bool ok = false;
  const double v = texto.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

} // namespace

// The strict counterpart of decimalOuZero: unreadable text raises EConversao naming the field. An
// empty text also fails, so callers test for blank first.
double FDecimalDoXml(const QString& texto, const char* campo)
{
  bool ok = false;
  const double v = texto.trimmed().toDouble(&ok);
  if (!ok)
    throw EConversao(QString::fromUtf8("O valor \"%1\" do campo %2 do XML não é um número válido.")
                       .arg(texto.trimmed(), QLatin1String(campo)));
  return v;
}


// The first group with a filled CST wins, in the order listed; empty when none has one.
QString FCSTDoCTe(const TClassImportaCTe& l)
{
  for (const QString& cst : {l.FICMS00CST(), l.FICMS20CST(), l.FICMS45CST(), l.FICMS60CST(), l.FICMS90CST(),
                             l.FICMSOutraUFCST()})
    if (!cst.trimmed().isEmpty()) return cst.trimmed();
  return {};
}

// Fills the values from a single group, the first with a CST. A CT-e with only the ICMS45 group
// matches no branch and returns the result as constructed.
TIcmsCTe FIcmsDoCTe(const TClassImportaCTe& l)
{
  TIcmsCTe r;
  auto normal = [&](const QString& vbc, const QString& vicms, const QString& picms) {
    r.baseIcmNota = decimalOuZero(vbc);
    r.totalIcm = decimalOuZero(vicms);
    r.aliqIcms = decimalOuZero(picms);
  };
  if (!l.FICMS00CST().trimmed().isEmpty()) normal(l.FICMS00VBC(), l.FICMS00VICMS(), l.FICMS00PICMS());
  else if (!l.FICMS20CST().trimmed().isEmpty()) normal(l.FICMS20VBC(), l.FICMS20VICMS(), l.FICMS20PICMS());
  else if (!l.FICMS60CST().trimmed().isEmpty()) {
    // Group 60 carries tax already withheld, so its values go to the substitution fields and the
    // normal base, total and rate stay untouched.
    r.baseIcmsSt = decimalOuZero(l.FICMS60VBCSTRet());
    r.icmSubstit = decimalOuZero(l.FICMS60VICMSSTRet());
  } else if (!l.FICMS90CST().trimmed().isEmpty()) normal(l.FICMS90VBC(), l.FICMS90VICMS(), l.FICMS90PICMS());
  else if (!l.FICMSOutraUFCST().trimmed().isEmpty())
    normal(l.FICMSOutraUFVBC(), l.FICMSOutraUFVICMS(), l.FICMSOutraUFPICMS());
  return r;
}

TCamposIcmsCTe FCamposIcmsDoCTe(const TClassImportaCTe& l)
{
  TCamposIcmsCTe r;
  // The first filled reduction ends the search even if it is unreadable: "abc" in group 20 gives
  // 0, and group 90 is not tried.
  for (const QString& reducao : {l.FICMS20PRedBC(), l.FICMS90PRedBC(), l.FICMSOutraUFPRedBC()})
    if (!reducao.trimmed().isEmpty()) {
      r.reducaoBaseIcms = decimalOuZero(reducao);
      break;
    }
  // Unlike the reduction, a filled but unreadable credit stops the import with an exception; group
  // 60 takes precedence over 90.
  if (!l.FICMS60VCred().trimmed().isEmpty()) r.valorCreditoIcms = FDecimalDoXml(l.FICMS60VCred(), "vCred");
  else if (!l.FICMS90VCred().trimmed().isEmpty()) r.valorCreditoIcms = FDecimalDoXml(l.FICMS90VCred(), "vCred");
  if (!l.FICMS60PICMSSTRet().trimmed().isEmpty())
    r.aliqIcmsSt = FDecimalDoXml(l.FICMS60PICMSSTRet(), "pICMSSTRet");
  return r;
}

} // namespace icmscte
