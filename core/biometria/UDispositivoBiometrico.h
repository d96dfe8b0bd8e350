#pragma once
// The device under a fingerprint reader driver: the calls the drivers make
// on the maker's component (enumerate, open, close, capture one finger,
// compare two templates). No maker's component exists on this platform: the
// program's default device is a stand-in that reports no reader attached, so
// that the reader never activates and every window works by password; tests
// install scripted devices through PDefineFabricaDispositivo.
//
// Every call may raise EErro (the component's error). A device of the
// event-driven model calls `aoCapturar` when a finger was read; the driver
// then takes the captured template with `capturar`.
#include <QString>
#include <functional>
#include <memory>

class TDispositivoBiometrico {
public:
  virtual ~TDispositivoBiometrico() = default;

  virtual int quantidadeLeitores() = 0;
  virtual int idLeitor() = 0;
  // Version or serial number of the device.
  virtual QString versao() = 0;
  virtual bool ativo() = 0;
  // Opens the device (starts the engine); false when it cannot.
  virtual bool abrir() = 0;
  virtual void fechar() = 0;
  // One finger: the template read (synchronous model: waits for the finger;
  // event-driven model: the template of the last finger read).
  virtual QString capturar() = 0;
  // Whether the captured template matches the stored one.
  virtual bool comparar(const QString& gravado, const QString& capturado) = 0;

  std::function<void()> aoCapturar;
};

// A device that answers as when no reader is attached: no reader, never
// active, opening fails, capturing raises "Nenhum leitor biométrico conectado.".
class TDispositivoAusente : public TDispositivoBiometrico {
public:
  int quantidadeLeitores() override { return 0; }
  int idLeitor() override { return -1; }
  QString versao() override { return {}; }
  bool ativo() override { return false; }
  bool abrir() override { return false; }
  void fechar() override {}
  QString capturar() override;
  bool comparar(const QString&, const QString&) override { return false; }
};

// Builds the device of a reader model ("0" event-driven, "1" synchronous).
using TFabricaDispositivo = std::function<std::unique_ptr<TDispositivoBiometrico>(const QString& modelo)>;
// Replaces the factory (tests); an empty function restores the stand-in.
void PDefineFabricaDispositivo(TFabricaDispositivo fabrica);
std::unique_ptr<TDispositivoBiometrico> FCriaDispositivo(const QString& modelo);
