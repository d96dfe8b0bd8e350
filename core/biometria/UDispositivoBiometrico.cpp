/*
 * Builds devices through a replaceable factory, falling back on the absent device when none is
 * set.
 */
#include "core/biometria/UDispositivoBiometrico.h"
#include "core/base/UExcecao.h"

QString TDispositivoAusente::capturar() { throw EErro(QStringLiteral("Nenhum leitor biométrico conectado.")); }

namespace {
TFabricaDispositivo& fabrica()
{
  // Built on first use, so it is ready even for a call made during static initialisation.
  static TFabricaDispositivo f;
  return f;
}
} // namespace

void PDefineFabricaDispositivo(TFabricaDispositivo f) { fabrica() = std::move(f); }

std::unique_ptr<TDispositivoBiometrico> FCriaDispositivo(const QString& modelo)
{
  if (fabrica()) return fabrica()(modelo);
  return std::make_unique<TDispositivoAusente>();
}
