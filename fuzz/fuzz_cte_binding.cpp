// Any file handed to the CT-e readers of layouts 2.00, 3.00 and 4.00 must
// give a reader or a failure (EErro), never a crash: the bytes are written to
// a file, loaded by the three readers and every accessor is called, the indexed
// ones over each item and one past the end.
#include "core/base/UExcecao.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unistd.h>

namespace {

// Swallows EErro alone, the failure a reader may give. Any other exception leaves
// LLVMFuzzerTestOneInput and counts as a finding.
template <class F>
void fcTenta(F f)
{
  try {
    f();
  } catch (const EErro&) {
  }
}

using TTextoCTe = QString (TClassImportaCTe::*)() const;
using TItemCTe = QString (TClassImportaCTe::*)(int) const;

// fcLe calls these in one loop, so an accessor is exercised only if it is listed. An entry must be
// const, take no argument and return QString.
const TTextoCTe kFcTextos[] = {
  &TClassImportaCTe::FIdeCFOP, &TClassImportaCTe::FProtChCTe, &TClassImportaCTe::FIdeDhEmi,
  &TClassImportaCTe::FDestCNPJ, &TClassImportaCTe::FDestCPF, &TClassImportaCTe::FDestIE,
  &TClassImportaCTe::FDestXNome, &TClassImportaCTe::FEmitXBairro, &TClassImportaCTe::FEmitCEP,
  &TClassImportaCTe::FEmitCNPJ, &TClassImportaCTe::FEmitCMun, &TClassImportaCTe::FEmitXCpl,
  &TClassImportaCTe::FEmitXFant, &TClassImportaCTe::FEmitFone, &TClassImportaCTe::FEmitIE,
  &TClassImportaCTe::FEmitXLgr, &TClassImportaCTe::FEmitXNome, &TClassImportaCTe::FEmitXMun,
  &TClassImportaCTe::FEmitNro, &TClassImportaCTe::FEmitUF, &TClassImportaCTe::FICMS00CST,
  &TClassImportaCTe::FICMS00PICMS, &TClassImportaCTe::FICMS00VBC, &TClassImportaCTe::FICMS00VICMS,
  &TClassImportaCTe::FICMS20CST, &TClassImportaCTe::FICMS20PICMS, &TClassImportaCTe::FICMS20PRedBC,
  &TClassImportaCTe::FICMS20VBC, &TClassImportaCTe::FICMS20VICMS, &TClassImportaCTe::FICMS45CST,
  &TClassImportaCTe::FICMS60CST, &TClassImportaCTe::FICMS60PICMSSTRet, &TClassImportaCTe::FICMS60VBCSTRet,
  &TClassImportaCTe::FICMS60VCred, &TClassImportaCTe::FICMS60VICMSSTRet, &TClassImportaCTe::FICMS90CST,
  &TClassImportaCTe::FICMS90PICMS, &TClassImportaCTe::FICMS90PRedBC, &TClassImportaCTe::FICMS90VBC,
  &TClassImportaCTe::FICMS90VCred, &TClassImportaCTe::FICMS90VICMS, &TClassImportaCTe::FICMSOutraUFCST,
  &TClassImportaCTe::FICMSOutraUFPICMS, &TClassImportaCTe::FICMSOutraUFPRedBC, &TClassImportaCTe::FICMSOutraUFVBC,
  &TClassImportaCTe::FICMSOutraUFVICMS, &TClassImportaCTe::FIdeMod, &TClassImportaCTe::FIdeNCT,
  &TClassImportaCTe::FComplXObs, &TClassImportaCTe::FIdeSerie, &TClassImportaCTe::FIdeTpCTe,
  &TClassImportaCTe::FTomador, &TClassImportaCTe::FVPrestVRec, &TClassImportaCTe::FVPrestVTPrest,
  &TClassImportaCTe::FIdeUFIni, &TClassImportaCTe::FIdeCMunIni, &TClassImportaCTe::FIdeUFFim,
  &TClassImportaCTe::FIdeCMunFim};
const TItemCTe kFcDups[] = {&TClassImportaCTe::FDupDVenc, &TClassImportaCTe::FDupNDup, &TClassImportaCTe::FDupVDup};

void fcLe(const TClassImportaCTe& l)
{
  // Each accessor has its own guard, so one that throws EErro does not keep the rest from being
  // called.
  for (TTextoCTe f : kFcTextos) fcTenta([&] { (void)(l.*f)(); });
  // Zero stands if the count itself throws; the loops below then still try index 0.
  int dups = 0, notas = 0;
  fcTenta([&] { dups = l.FQtdeDup(); });
  fcTenta([&] { notas = l.FQtdeInfNFe(); });
  // With 2 items this tries 0, 1 and 2, the last being past the end. The limit of 16 bounds the
  // work: from 16 items on, only 0 to 15 are read.
  for (int i = 0; i <= dups && i < 16; ++i)
    for (TItemCTe f : kFcDups) fcTenta([&] { (void)(l.*f)(i); });
  for (int i = 0; i <= notas && i < 16; ++i) fcTenta([&] { (void)l.FInfNFeChave(i); });
}

QString fcArquivo()
{
  // The process id keeps fuzzers running in parallel from overwriting each other's input.
  return QDir::tempPath() + QStringLiteral("/fuzz_cte_binding_%1.xml").arg(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  static const QString arquivo = fcArquivo();
  {
    // The block closes the file, and so flushes it, before the readers open it by name.
    QFile f(arquivo);
    // The file is reused for each input; without Truncate a short input would keep the tail of a
    // longer one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(dados), qint64(tamanho));
  }
  // The outer guard takes a refusal during construction, so the other layouts still get the same
  // bytes. The temporary reader lives until fcLe returns.
  fcTenta([&] { fcLe(TClassImportaCTe_v200(arquivo)); });
  fcTenta([&] { fcLe(TClassImportaCTe_v300(arquivo)); });
  fcTenta([&] { fcLe(TClassImportaCTe_v400(arquivo)); });
  return 0;
}
