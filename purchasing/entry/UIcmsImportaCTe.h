#pragma once
// The ICMS of an imported CT-e as the entry receives it: the CST the import
// window shows, the values of the CT-e's ICMS group for the entry's ICMS
// edits, and the base reduction, ICMS credit and ST rate the entry keeps.
#include <QString>
#include <optional>

class TClassImportaCTe;

namespace icmscte {

// The first CST of the groups 00, 20, 45, 60, 90 and "outra UF"; empty for none.
QString FCSTDoCTe(const TClassImportaCTe& leitor);

// The values of the CT-e's ICMS group for the entry's edits (none: the edit
// is left alone); a value that cannot be read is 0.
struct TIcmsCTe {
  std::optional<double> baseIcmNota;
  std::optional<double> totalIcm;
  std::optional<double> aliqIcms;
  std::optional<double> baseIcmsSt;
  std::optional<double> icmSubstit;
};
TIcmsCTe FIcmsDoCTe(const TClassImportaCTe& leitor);

// The entry's base reduction, ICMS credit and ST rate, each from the first
// of its elements the CT-e holds; none: the entry keeps the value it has.
struct TCamposIcmsCTe {
  std::optional<double> reducaoBaseIcms;
  std::optional<double> valorCreditoIcms;
  std::optional<double> aliqIcmsSt;
};
// An unreadable reduction is 0; an unreadable credit or ST rate raises
// EConversao.
TCamposIcmsCTe FCamposIcmsDoCTe(const TClassImportaCTe& leitor);
// A decimal of the XML (point separator); EConversao naming the field when
// it cannot be read.
double FDecimalDoXml(const QString& texto, const char* campo);

} // namespace icmscte
