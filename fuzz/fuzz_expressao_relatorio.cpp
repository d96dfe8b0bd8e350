// Any text handed to the report expression language must end in a value or
// in one of its errors: no crash, no hang, no unbounded memory. A few user
// functions (one calling itself, one doubling) are known to every parse.
#include "reporting/reporttool/UExpressaoRelatorio.h"
#include <cstddef>
#include <cstdint>

using namespace ExprRelatorio;

namespace {

const TFuncoesRelatorio& funcoes()
{
  static const TFuncoesRelatorio f = [] {
    TFuncoesRelatorio r;
    r.insert(QStringLiteral("DOBRO"), {QStringLiteral("F"), QStringLiteral("PARAM1 * 2")});
    r.insert(QStringLiteral("LACO"), {QStringLiteral("I"), QStringLiteral("LACO(PARAM1) + 1")});
    r.insert(QStringLiteral("G1"), {QStringLiteral("I"), QStringLiteral("G2(PARAM1) + G2(PARAM1)")});
    r.insert(QStringLiteral("G2"), {QStringLiteral("I"), QStringLiteral("G1(PARAM1) * PARAM1")});
    r.insert(QStringLiteral("CEM"), {QString(), QStringLiteral("100")});
    return r;
  }();
  return f;
}

PExpression resolve(const QString& nome, const PParameterList& parametros)
{
  if (nome == QLatin1String("Q.VALOR")) return std::make_shared<TFloatLiteral>(12.5);
  if (nome == QLatin1String("Q.QTDE")) return std::make_shared<TIntegerLiteral>(3);
  if (nome == QLatin1String("Q.NOME")) return std::make_shared<TStringLiteral>(QStringLiteral("Peça"));
  if (nome == QLatin1String("Q.DATA")) return std::make_shared<TDateTimeLiteral>(45000.5);
  if (nome == QLatin1String("SOMA") && parametros) {
    double s = 0;
    for (int i = 0; i < parametros->Count(); ++i) s += parametros->Param(i)->AsFloat();
    return std::make_shared<TFloatLiteral>(s);
  }
  return nullptr;
}

template <typename F>
void tenta(F f)
{
  try {
    f();
  } catch (const EErro&) {
    // the language's own failures and the platform's arithmetic ones are expected
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
  const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
  PExpression e;
  tenta([&] { e = ParseReportExpression(texto, &funcoes(), resolve); });
  if (!e) return 0;
  tenta([&] { (void)e->IsNull(); });
  tenta([&] { (void)e->ExprType(); });
  tenta([&] { (void)e->AsString(); });
  tenta([&] { (void)e->AsDateTime(); });
  tenta([&] { (void)e->AsFloat(); });
  tenta([&] { (void)e->AsInteger(); });
  tenta([&] { (void)e->AsBoolean(); });
  return 0;
}
