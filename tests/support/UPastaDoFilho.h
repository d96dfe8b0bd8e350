#pragma once
// A child process of a test (this very binary started again) keeps its
// temporary files in a folder its parent made and removes: a child killed
// before its own cleanup leaves nothing behind in the temporary folder.
#include <QProcessEnvironment>
#include <QString>

namespace teste {

inline constexpr const char* kVarPastaDoFilho = "ORV_TESTE_PASTA_DO_FILHO";

// In the parent: the child started with `amb` works in `pasta`.
inline void entregaPastaAoFilho(QProcessEnvironment& amb, const QString& pasta)
{
  amb.insert(QString::fromLatin1(kVarPastaDoFilho), pasta);
}

// In the child: the folder its parent gave it (empty when it was given none).
inline QString pastaDadaPeloPai() { return qEnvironmentVariable(kVarPastaDoFilho); }

} // namespace teste
