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

// The values for the entry's edits (none: the edit is left alone) and the
// three fields of the entry, which start at 0 for every import so that an
// earlier entry's values never remain.
struct TIcmsCTe {
  std::optional<double> baseIcmNota;
  std::optional<double> totalIcm;
  std::optional<double> aliqIcms;
  std::optional<double> baseIcmsSt;
  std::optional<double> icmSubstit;
  double reducaoBaseIcms = 0;
  double valorCreditoIcms = 0;
  double aliqIcmsSt = 0;
};
// The group values and reductions become 0 when they cannot be read; an
// unreadable credit or ST rate raises EConversao.
TIcmsCTe FIcmsDoCTe(const TClassImportaCTe& leitor);
// A decimal of the XML (point separator); EConversao naming the field when
// it cannot be read.
double FDecimalDoXml(const QString& texto, const char* campo);

} // namespace icmscte
