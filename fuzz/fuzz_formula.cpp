// Any text handed to the formula evaluator must end in a value or in one of
// its errors: no crash, no hang, no other exception.
#include "core/util/UExpressao.h"
#include <cstddef>
#include <cstdint>

namespace {

std::unique_ptr<TExpression> resolve(const QString& nome, std::unique_ptr<TParameterList>& parametros)
{
  if (nome == QLatin1String("CUSTO")) return std::make_unique<TFloatLiteral>(12.5);
  if (nome == QLatin1String("QTDE")) return std::make_unique<TIntegerLiteral>(3);
  if (nome == QLatin1String("NOME")) return std::make_unique<TStringLiteral>(QStringLiteral("Peça"));
  if (nome == QLatin1String("SOMA") && parametros) {
    double s = 0;
    for (int i = 0; i < parametros->Count(); ++i) s += parametros->Param(i)->AsFloat();
    return std::make_unique<TFloatLiteral>(s);
  }
  return nullptr;
}

template <typename F>
void tenta(F f)
{
  try {
    f();
  } catch (const EErro&) {
    // the evaluator's own failures are expected
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  const QString formula = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
  std::unique_ptr<TExpression> e;
  tenta([&] { e = CreateExpression(formula, resolve); });
  if (!e) return 0;
  tenta([&] { (void)e->ExprType(); });
  tenta([&] { (void)e->AsString(); });
  tenta([&] { (void)e->AsFloat(); });
  tenta([&] { (void)e->AsInteger(); });
  tenta([&] { (void)e->AsBoolean(); });
  return 0;
}
