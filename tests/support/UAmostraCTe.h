#pragma once
// The three public CT-e 3.00 samples of the test data, and the routine that
// makes a processed CT-e (cteProc) of one: a dummy signature, a service type
// of the published set and an authorisation protocol made here.
#include <QString>

namespace amostracte {

inline constexpr const char* kMultimodal = "35190602427026001207570040000522031000522035-cte-multimodal.xml";
inline constexpr const char* kAmostra4 = "43120178408960000182570010000000041000000047-cte.xml";
inline constexpr const char* kAmostra3 = "51160624686092000173570010000000031000000020-cte.XML";

// The sample's text (without a byte-order mark).
QString amostra(const char* nome);
// The document as a processed CT-e.
QString processado(QString doc);
// A processed CT-e of layout 2.00 made by hand that passes procCTe_v2.00.xsd
// (taker in toma03, a CPF recipient, ICMS20, two NF-e, three dup), with an
// authorising protocol of its Id's key.
QString processado200();
// The 2012 sample (kAmostra4) made a processed CT-e of layout 4.00 that
// passes procCTe_v4.00.xsd: the taker in toma4 (code 4, a CNPJ), an emitter
// with a CPF and CRT, two ObsCont, three dup in cobr, infCTeSupl, a
// signature of the right shape and an authorising protocol of the Id's key.
QString processado400();
// A signature of the right shape (not a valid one) of the element `id`.
QString assinaturaFicticia(const QString& id);
// The folder of the public CT-e test data (samples and schema folders).
QString pastaDadosCTe();

} // namespace amostracte
