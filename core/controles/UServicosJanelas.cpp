/*
 * Keeps one set of replaceable functions and forwards each question to the one registered for it.
 * The setters store into the single record returned by registro(), and the asking methods read it
 * at every call, so a later registration takes effect at once. Each asking method tests its
 * function first, because calling an empty std::function throws.
 */
#include "core/controles/UServicosJanelas.h"

namespace {
struct TRegistro {
  std::function<void(const QString&)> aviso;
  std::function<QString(const QString&)> nivel;
  std::function<QString()> usuario;
  std::function<QString()> filial;
  std::function<TUsoFiscal()> usoFiscal;
  std::function<bool(QWidget*)> senhaAlcada;
  std::function<bool(QWidget*)> verificaSenhaAlcada;
};
// Built at the first call, so a setter may run even while other static objects are still being
// constructed.
TRegistro& registro()
{
  static TRegistro r;
  return r;
}
} // namespace

void TServicosJanelas::setAvisoExibicao(std::function<void(const QString&)> f) { registro().aviso = std::move(f); }
void TServicosJanelas::PAvisaExibicao(const QString& legenda)
{
  if (registro().aviso) registro().aviso(legenda);
}

void TServicosJanelas::setNivelAcesso(std::function<QString(const QString&)> f) { registro().nivel = std::move(f); }
QString TServicosJanelas::FNivelAcesso(const QString& tela)
{
  return registro().nivel ? registro().nivel(tela) : QStringLiteral("1");
}

void TServicosJanelas::setUsuarioLogado(std::function<QString()> f) { registro().usuario = std::move(f); }
QString TServicosJanelas::FUsuarioLogado() { return registro().usuario ? registro().usuario() : QString(); }
void TServicosJanelas::setFilialLogada(std::function<QString()> f) { registro().filial = std::move(f); }
QString TServicosJanelas::FFilialLogada() { return registro().filial ? registro().filial() : QString(); }

void TServicosJanelas::setUsoFiscal(std::function<TUsoFiscal()> f) { registro().usoFiscal = std::move(f); }
TUsoFiscal TServicosJanelas::FUsoFiscal() { return registro().usoFiscal ? registro().usoFiscal() : TUsoFiscal{}; }

void TServicosJanelas::setSenhaAlcada(std::function<bool(QWidget*)> f) { registro().senhaAlcada = std::move(f); }
bool TServicosJanelas::FSenhaAlcada(QWidget* pai) { return registro().senhaAlcada && registro().senhaAlcada(pai); }
void TServicosJanelas::setVerificaSenhaAlcada(std::function<bool(QWidget*)> f)
{
  registro().verificaSenhaAlcada = std::move(f);
}
bool TServicosJanelas::FVerificaSenhaAlcada(QWidget* pai)
{
  return registro().verificaSenhaAlcada && registro().verificaSenhaAlcada(pai);
}

// Assigns an empty record, so the asking methods are back to their fallback answers until the
// setters run again.
void TServicosJanelas::PLimpa() { registro() = {}; }
