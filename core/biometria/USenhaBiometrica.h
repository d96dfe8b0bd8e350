#pragma once
// The fingerprint reader as the program uses it, whatever its model: an
// operation code, the outcome of the last capture step, the three templates
// captured or loaded, and two events. Enrolment (operation 1) fills the three
// templates from three captures of the same finger; verification (2)
// compares one capture with the templates held; reading (3) keeps one capture
// for an identification among candidates (IdentificaUsuario).
//
// The two drivers differ in how captures happen: with the synchronous model
// ("1") every capture runs inside DefineOperacao (three in a row for an
// enrolment) and the operation lasts only for that call; with the
// event-driven model ("0") DefineOperacao only arms the operation and each
// finger read by the device runs one capture step, the operation staying in
// force (an enrolment turns into verification after its third capture).
#include "core/biometria/UDigitais.h"
#include <QString>
#include <functional>
#include <memory>

class TDispositivoBiometrico;

// Raised by an OnCaptura handler to cancel a capture without any message:
// the step ends there, Resultado keeps its value and OnResultado is not fired.
class ECapturaCancelada : public std::exception {};

class TSenhaBiometrica {
public:
  enum : quint8 { opNenhuma = 0, opCadastro = 1, opConferencia = 2, opLeitura = 3 };
  enum : quint8 { resNenhum = 0, resSucesso = 1, resFalha = 2 };

  TSenhaBiometrica();
  virtual ~TSenhaBiometrica();
  TSenhaBiometrica(const TSenhaBiometrica&) = delete;
  TSenhaBiometrica& operator=(const TSenhaBiometrica&) = delete;

  virtual int ObterIdLeitor() { return -1; }
  virtual int ObterQuantidadeLeitores() { return 0; }
  virtual QString ObterVersao() { return {}; }
  virtual bool LeitorAtivo() { return false; }
  virtual bool AtivarLeitor() { return false; }
  virtual bool DesativarLeitor() { return false; }
  virtual void DefineOperacao(quint8 operacao) { Operacao = operacao; }
  // The candidate whose templates match the one captured (a new copy the
  // caller owns), none without a match; the reader's templates are emptied.
  virtual std::unique_ptr<TUsuarioBiometrico> IdentificaUsuario(const TColecaoUsuarioBiometrico& candidatos)
  {
    (void)candidatos;
    return nullptr;
  }
  virtual QString ObterTemplate() { return {}; }

  // True at once when active, else the device activation. A failure raises
  // "Erro de comunicação com o leitor biométrico.\r...Não será possível ativar o dispositivo.\rErro: " + cause.
  bool Ativar();
  // True when not active, else the device deactivation (failure: the "desativar" message).
  bool Desativar();
  // Deactivates the device, then Ativar; false when the deactivation answers false.
  bool Reinicia();
  void LimpaDigitais() { Digitais = {}; }
  void SetDigitais(const TDigitais& digitais) { Digitais = digitais; }
  void CancelaOperacao() { Operacao = opNenhuma; }

  quint8 Operacao = opNenhuma;
  quint8 Resultado = resNenhum;
  TDigitais Digitais;
  // Fired after every capture step with the step's message.
  std::function<void(TSenhaBiometrica* sender, const QString& mensagem)> OnResultado;
  // Fired by the event-driven model before every capture step.
  std::function<void(TSenhaBiometrica* sender)> OnCaptura;

protected:
  // Texts of the model's messages that differ between the drivers.
  struct TTextos {
    QString erroCaptura;    // "Erro ao efetuar captura biométrica.("
    QString erroConferencia;
    QString erroLeitura;
    QString sucessoLeitura;
  };

  // One capture step by Operacao (nothing unless LeitorAtivo); fires
  // OnResultado also when the step raised, then lets the error go on.
  void ExecutaEtapa();
  // A capture of the device and a compare of a stored template with a captured one.
  virtual QString capturaTemplate() = 0;
  virtual bool comparaTemplates(const QString& gravado, const QString& capturado) = 0;
  // The event-driven model verifies after a completed enrolment.
  virtual bool verificaAposCadastro() const { return false; }
  virtual const TTextos& textos() const = 0;

private:
  void avisaResultado(const QString& mensagem);
  void CapturaCadastro(QString& mensagem);
  void ConfereDigitais(QString& mensagem);
  void LeDigital(QString& mensagem);
};

// Synchronous model ("1"): the device captures inside DefineOperacao.
class TLeitorCapturaSincrona : public TSenhaBiometrica {
public:
  // Failure: "Erro ao inicializar leitor biométrico.\r...conectado\rErro: " + cause.
  explicit TLeitorCapturaSincrona(std::unique_ptr<TDispositivoBiometrico> dispositivo);
  ~TLeitorCapturaSincrona() override;

  int ObterIdLeitor() override;
  // The same number as ObterIdLeitor (the device's count of readers minus one).
  int ObterQuantidadeLeitores() override;
  QString ObterVersao() override;
  bool LeitorAtivo() override { return true; }
  bool AtivarLeitor() override;
  bool DesativarLeitor() override;
  void DefineOperacao(quint8 operacao) override;
  std::unique_ptr<TUsuarioBiometrico> IdentificaUsuario(const TColecaoUsuarioBiometrico& candidatos) override;
  QString ObterTemplate() override;

protected:
  QString capturaTemplate() override;
  bool comparaTemplates(const QString& gravado, const QString& capturado) override;
  const TTextos& textos() const override;

private:
  std::unique_ptr<TDispositivoBiometrico> m_dispositivo;
  QString m_ultimo; // template of the last capture
};

// Event-driven model ("0"): each finger the device reads runs TrataCaptura.
class TLeitorCapturaEvento : public TSenhaBiometrica {
public:
  // Failure: "Erro ao inicializar Leitor Biomêtrico.\r...conectado\rErro: " + cause.
  explicit TLeitorCapturaEvento(std::unique_ptr<TDispositivoBiometrico> dispositivo);
  ~TLeitorCapturaEvento() override;

  int ObterIdLeitor() override;
  int ObterQuantidadeLeitores() override;
  QString ObterVersao() override;
  bool LeitorAtivo() override;
  bool AtivarLeitor() override;
  bool DesativarLeitor() override;
  std::unique_ptr<TUsuarioBiometrico> IdentificaUsuario(const TColecaoUsuarioBiometrico& candidatos) override;
  QString ObterTemplate() override;

  // The device read a finger: OnCaptura, then one capture step.
  void TrataCaptura();

protected:
  QString capturaTemplate() override;
  bool comparaTemplates(const QString& gravado, const QString& capturado) override;
  bool verificaAposCadastro() const override { return true; }
  const TTextos& textos() const override;

private:
  std::unique_ptr<TDispositivoBiometrico> m_dispositivo;
};
