// Any file handed to the loaders of the SEFAZ answers must be answered with
// a bound root or a failure (EErro), never a crash: the bytes are written to
// a file, loaded by the four families and walked through their accessors.
#include "core/base/UExcecao.h"
#include "fiscal/nfe/binding/UretConsReciNFeXsd.h"
#include "fiscal/nfe/binding/UretConsSitNFeXsd.h"
#include "fiscal/nfe/binding/UretConsStatServXsd.h"
#include "fiscal/nfe/binding/UretEnviNFeXsd.h"
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unistd.h>

namespace {

// Guards nest: an inner one limits an EErro to one accessor, an outer one ends a whole block.
// Other exceptions pass through and count as findings.
template <class F>
void fnTenta(F f)
{
  try {
    f();
  } catch (const EErro&) {
  }
}

// A template because the signature types come from different binding families; s only has to work
// like a pointer to one.
template <class S>
void fnAssinatura(const S& s)
{
  fnTenta([&] { (void)s->Get_Id(); });
  // The getters are chained, so an EErro at any link ends this block, while the signature value
  // and certificate below are still tried.
  fnTenta([&] {
    const auto ref = s->Get_SignedInfo()->Get_Reference();
    (void)ref->Get_URI();
    (void)ref->Get_DigestValue();
    const auto t = ref->Get_Transforms();
    // The <= also asks for the item past the end: with 2 transforms, i takes 0, 1 and 2. The guard
    // inside the loop lets the next index run after a failure.
    for (int i = 0; i <= t->Count(); ++i) fnTenta([&] {
        const auto tr = t->Get_Transform(i);
        (void)tr->Get_Algorithm();
        for (int j = 0; j <= tr->Count(); ++j) fnTenta([&] { (void)tr->Get_XPath(j); });
      });
  });
  fnTenta([&] { (void)s->Get_SignatureValue()->Text(); });
  fnTenta([&] { (void)s->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(); });
}

template <class P>
void fnProtocolo(const P& p)
{
  fnTenta([&] { (void)p->Get_versao(); });
  fnTenta([&] {
    const auto i = p->Get_infProt();
    // Dereferencing i gives a reference type, which cannot name members, hence remove_reference_t.
    // The class then follows the family that P belongs to.
    for (auto f : {&std::remove_reference_t<decltype(*i)>::Get_Id, &std::remove_reference_t<decltype(*i)>::Get_chNFe,
                   &std::remove_reference_t<decltype(*i)>::Get_nProt, &std::remove_reference_t<decltype(*i)>::Get_cStat,
                   &std::remove_reference_t<decltype(*i)>::Get_xMsg})
      fnTenta([&] { (void)((*i).*f)(); });
  });
  // Get_Signature runs before fnAssinatura's own guards exist, so the call needs one here.
  fnTenta([&] { fnAssinatura(p->Get_Signature()); });
}

QString fnArquivo()
{
  return QDir::tempPath() + QStringLiteral("/fuzz_nfe_binding_%1.xml").arg(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  static const QString arquivo = fnArquivo();
  {
    // The inner block flushes and closes the file before the loaders open it by name.
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(dados), qint64(tamanho));
  }
  // One guard per family: a loader that refuses the bytes ends its own block only, and the next
  // one gets the same file.
  fnTenta([&] {
    const auto r = retConsReciNFeXsd::LoadretConsReciNFe(arquivo);
    fnTenta([&] { (void)r->Get_cStat(); });
    fnTenta([&] { (void)r->Get_cMsg(); });
    const auto l = r->Get_protNFe();
    // A count of 3 tries 0 to 3, one past the end; a count of 8 or more stops at 7, which bounds
    // the work.
    for (int i = 0; i <= l->Count() && i < 8; ++i) fnTenta([&] { fnProtocolo(l->Get_Item(i)); });
  });
  fnTenta([&] {
    const auto r = retEnviNFeXsd::LoadretEnviNFe(arquivo);
    fnTenta([&] { (void)r->Get_versao(); });
    fnTenta([&] { (void)r->Get_infRec()->Get_nRec(); });
    fnProtocolo(r->Get_protNFe());
  });
  fnTenta([&] {
    const auto r = retConsSitNFeXsd::LoadretConsSitNFe(arquivo);
    fnTenta([&] { (void)r->Get_xMotivo(); });
    fnProtocolo(r->Get_protNFe());
    fnTenta([&] { (void)r->Get_retCancNFe()->Get_infCanc()->Get_nProt(); });
    const auto l = r->Get_procEventoNFe();
    // Same bounds as the protocol list. The event, its signature and its answer are guarded apart,
    // so a missing one does not hide the others.
    for (int i = 0; i <= l->Count() && i < 8; ++i) fnTenta([&] {
        const auto p = l->Get_Item(i);
        fnTenta([&] { (void)p->Get_evento()->Get_infEvento()->Get_tpEvento(); });
        fnTenta([&] { fnAssinatura(p->Get_evento()->Get_Signature()); });
        fnTenta([&] { (void)p->Get_retEvento()->Get_infEvento()->Get_dhRegEvento(); });
      });
  });
  fnTenta([&] {
    const auto r = retConsStatServXsd::LoadretConsStatServ(arquivo);
    for (auto f : {&retConsStatServXsd::TXMLTRetConsStatServ::Get_versao, &retConsStatServXsd::TXMLTRetConsStatServ::Get_cStat,
                   &retConsStatServXsd::TXMLTRetConsStatServ::Get_dhRecbto, &retConsStatServXsd::TXMLTRetConsStatServ::Get_xObs})
      fnTenta([&] { (void)((*r).*f)(); });
  });
  return 0;
}
