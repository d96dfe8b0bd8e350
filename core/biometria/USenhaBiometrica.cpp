/*
 * Drives a fingerprint reader one step per finger: ExecutaEtapa runs the step chosen by Operacao,
 * which takes a template, updates Digitais and Resultado and leaves a message for OnResultado. The
 * base class holds the steps; the two drivers supply the capture, the comparison and the texts.
 * The synchronous driver runs a step each time it opens the device, the event-driven one each time
 * the device reports a finger. IdentificaUsuario captures nothing: it searches with the templates
 * an earlier step left in Digitais, and empties them on leaving.
 */
#include "core/biometria/USenhaBiometrica.h"
#include "core/base/UExcecao.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/biometria/UDispositivoBiometrico.h"

namespace {

QString mensagemDaExcecao(const std::exception& e)
{
  if (const auto* erro = dynamic_cast<const EErro*>(&e)) return erro->mensagem();
  return QString::fromUtf8(e.what());
}

const QString kVerifiqueDriver =
  QStringLiteral("Verifique se o mesmo possui seu respectivo driver instalado e se está conectado");

// Empties the reader's templates when an identification ends, however it ends.
struct TLimpaAoSair {
  TSenhaBiometrica& leitor;
  ~TLimpaAoSair() { leitor.LimpaDigitais(); }
};

} // namespace

// ------------------------------------------------------------------ base

TSenhaBiometrica::TSenhaBiometrica() { LimpaDigitais(); }
TSenhaBiometrica::~TSenhaBiometrica() = default;

// An active reader returns true without reaching AtivarLeitor, so the synchronous driver takes no
// capture then. A device that refuses to open gives false; only an exception becomes the message
// below, including one from the step that the synchronous driver runs while opening.
bool TSenhaBiometrica::Ativar()
{
  try {
    if (LeitorAtivo()) return true;
    return AtivarLeitor();
  } catch (const std::exception& e) {
    throw EErro("Erro de comunicação com o leitor biométrico.\r" + kVerifiqueDriver +
                ".\rNão será possível ativar o dispositivo.\rErro: " + mensagemDaExcecao(e));
  }
}

namespace {
EErro erroDesativar(const std::exception& e)
{
  return EErro("Erro de comunicação com leitor biométrico.\r" + kVerifiqueDriver +
               ".\rNão será possível desativar o dispositivo.\rErro: " + mensagemDaExcecao(e));
}
} // namespace

bool TSenhaBiometrica::Desativar()
{
  // Outside the try, and a success: a reader that is not active is left untouched.
  if (!LeitorAtivo()) return true;
  try {
    return DesativarLeitor();
  } catch (const std::exception& e) {
    throw erroDesativar(e);
  }
}

// Closes the device without asking whether it is active, unlike Desativar. Ativar is called
// outside the try so that its failure keeps the activation message and is not wrapped in the
// deactivation one.
bool TSenhaBiometrica::Reinicia()
{
  try {
    if (!DesativarLeitor()) return false;
  } catch (const std::exception& e) {
    throw erroDesativar(e);
  }
  return Ativar();
}

void TSenhaBiometrica::ExecutaEtapa()
{
  // With no active reader there is no step, no change of Resultado and no event.
  if (!LeitorAtivo()) return;
  QString mensagem;
  // Cleared before each step, so an outcome left by the previous finger is not reported again. A
  // step that is only part of an enrolment keeps resNenhum: its handler gets the message but
  // neither success nor failure.
  Resultado = resNenhum;
  try {
    switch (Operacao) {
    case opCadastro: CapturaCadastro(mensagem); break;
    case opConferencia: ConfereDigitais(mensagem); break;
    case opLeitura: LeDigital(mensagem); break;
    default: break;
    }
  } catch (...) {
    avisaResultado(mensagem);
    throw;
  }
  avisaResultado(mensagem);
}

void TSenhaBiometrica::avisaResultado(const QString& mensagem)
{
  // A copy: the handler may detach itself (its window closes) while it runs.
  const auto aviso = OnResultado;
  if (aviso) aviso(this, mensagem);
}

// The first empty slot, from Digital3 down to Digital1, tells which finger is expected, so no
// counter is kept. Readings A, B and C go to Digital3, Digital2 and Digital1, with B compared to A
// and C to B. A reading that does not match is dropped and the slots already filled stay, so the
// next finger tries the same slot again.
void TSenhaBiometrica::CapturaCadastro(QString& mensagem)
{
  try {
    if (Digitais.Digital3.isEmpty()) {
      Digitais.Digital3 = capturaTemplate();
      mensagem = QStringLiteral("Posicione o dedo mais 2 vezes.");
    } else if (Digitais.Digital2.isEmpty()) {
      const QString t = capturaTemplate();
      if (!comparaTemplates(Digitais.Digital3, t)) {
        Resultado = resFalha;
        mensagem = QStringLiteral("Digital não confere com digital anterior.");
      } else {
        Digitais.Digital2 = t;
        mensagem = QStringLiteral("Posicione o dedo mais 1 vez.");
      }
    } else if (Digitais.Digital1.isEmpty()) {
      const QString t = capturaTemplate();
      if (!comparaTemplates(Digitais.Digital2, t)) {
        Resultado = resFalha;
        mensagem = QStringLiteral("Digital não confere com digital anterior.");
      } else {
        Digitais.Digital1 = t;
        Resultado = resSucesso;
        mensagem = QStringLiteral("Captura realizada com sucesso.");
        // Where the driver asks for it, the next finger is checked against the templates just
        // stored.
        if (verificaAposCadastro()) Operacao = opConferencia;
      }
    } else {
      // With all slots full nothing is captured: this step only switches to checking, and the
      // message stays empty.
      Operacao = opConferencia;
    }
  } catch (const std::exception& e) {
    // The driver's texts end in an open parenthesis, closed here after the cause.
    mensagem = textos().erroCaptura + mensagemDaExcecao(e) + QStringLiteral(").");
    // Set before the throw, because ExecutaEtapa calls the handler while the exception is on its
    // way out.
    Resultado = resFalha;
    throw EErro(mensagem);
  }
}

void TSenhaBiometrica::ConfereDigitais(QString& mensagem)
{
  try {
    // Tested before the capture, so nobody is asked for a finger that has nothing to be compared
    // with.
    if (Digitais.vazia()) {
      Resultado = resFalha;
      mensagem = QStringLiteral("Não foi encontrado digitais para conferência.");
      return;
    }
    const QString t = capturaTemplate();
    // One match among the three is enough, and the comparison stops at the first.
    const bool confere = comparaTemplates(Digitais.Digital1, t) || comparaTemplates(Digitais.Digital2, t) ||
                         comparaTemplates(Digitais.Digital3, t);
    if (confere) {
      Resultado = resSucesso;
      mensagem = QStringLiteral("Digitais comparadas com sucesso.");
      return;
    }
    Resultado = resFalha;
    if (TMessageUtil::FConfirmacao(QStringLiteral("Há a necessidade de atualizar as digitais. \rDeseja realizar este procedimento?"))) {
      // Must come before DefineOperacao: the enrolment picks its slot by which is empty, and the
      // synchronous driver captures the fingers inside that call. With the old templates still
      // there it would find no free slot.
      LimpaDigitais();
      mensagem = QStringLiteral("Posicione o dedo 3 vezes.");
      DefineOperacao(opCadastro);
    } else {
      mensagem = QStringLiteral("Digitais não conferem.");
    }
  } catch (const std::exception& e) {
    mensagem = textos().erroConferencia + mensagemDaExcecao(e) + QStringLiteral(").");
    Resultado = resFalha;
    throw EErro(mensagem);
  }
}

void TSenhaBiometrica::LeDigital(QString& mensagem)
{
  try {
    const QString t = capturaTemplate();
    // One reading fills the three slots, so an identification finds it in whichever slot it looks:
    // the synchronous driver uses only Digital1, the event-driven one pairs slot with slot.
    Digitais = {t, t, t};
    Resultado = resSucesso;
    mensagem = textos().sucessoLeitura;
  } catch (const std::exception& e) {
    mensagem = textos().erroLeitura + mensagemDaExcecao(e) + QStringLiteral(").");
    Resultado = resFalha;
    throw EErro(mensagem);
  }
}

// ------------------------------------------------------------------ synchronous model

TLeitorCapturaSincrona::TLeitorCapturaSincrona(std::unique_ptr<TDispositivoBiometrico> dispositivo)
  : m_dispositivo(std::move(dispositivo))
{
  // The null device is reported from inside the try so that it gets the same opening text as a
  // failure of the device itself. The number of readers is not looked at: only an exception stops
  // the creation, and zero readers do not.
  try {
    if (!m_dispositivo) throw EErro(QStringLiteral("Componente do leitor não disponível."));
    m_dispositivo->quantidadeLeitores(); // enumerates the devices
  } catch (const std::exception& e) {
    throw EErro("Erro ao inicializar leitor biométrico.\r" + kVerifiqueDriver + "\rErro: " + mensagemDaExcecao(e));
  }
}

TLeitorCapturaSincrona::~TLeitorCapturaSincrona() = default;

int TLeitorCapturaSincrona::ObterIdLeitor()
{
  try {
    return m_dispositivo->idLeitor() - 1;
  } catch (const std::exception&) {
    return -1;
  }
}

int TLeitorCapturaSincrona::ObterQuantidadeLeitores()
{
  try {
    return m_dispositivo->idLeitor() - 1;
  } catch (const std::exception&) {
    return 0;
  }
}

QString TLeitorCapturaSincrona::ObterVersao()
{
  try {
    return m_dispositivo->versao();
  } catch (const std::exception&) {
    return {};
  }
}

bool TLeitorCapturaSincrona::AtivarLeitor()
{
  // Closing first lets this be called again on an open device, as DefineOperacao does once per
  // finger.
  m_dispositivo->fechar();
  if (!m_dispositivo->abrir()) return false;
  // Runs the step of the current Operacao before returning, so opening can wait for a finger, and
  // an error of the step leaves through here.
  ExecutaEtapa();
  return true;
}

bool TLeitorCapturaSincrona::DesativarLeitor()
{
  m_dispositivo->fechar();
  return true;
}

void TLeitorCapturaSincrona::DefineOperacao(quint8 operacao)
{
  Operacao = operacao;
  // Each opening runs one step and an enrolment step fills one slot, hence three; the other
  // operations need one finger.
  const int vezes = operacao == opCadastro ? 3 : 1;
  for (int i = 0; i < vezes; ++i) AtivarLeitor();
  // Leaves no operation pending, so a later Ativar opens the device without capturing. It also
  // drops the check that an enrolment may have set as the next step.
  Operacao = opNenhuma;
}

std::unique_ptr<TUsuarioBiometrico> TLeitorCapturaSincrona::IdentificaUsuario(const TColecaoUsuarioBiometrico& candidatos)
{
  TLimpaAoSair limpa{*this};
  // Digital1 alone is enough, as LeDigital puts the same template in every slot.
  const QString capturada = Digitais.Digital1;
  // The first candidate with a matching slot wins, so list order decides between two that match.
  // The caller gets a copy that does not depend on the list.
  for (int i = 0; i < candidatos.Count(); ++i) {
    const TUsuarioBiometrico* c = candidatos.Items(i);
    if (comparaTemplates(c->Digitais.Digital1, capturada) || comparaTemplates(c->Digitais.Digital2, capturada) ||
        comparaTemplates(c->Digitais.Digital3, capturada))
      return std::make_unique<TUsuarioBiometrico>(c->Nome, c->Referencia, c->Digitais);
  }
  return nullptr;
}

// Gives the template of the last capture without asking the device for another finger.
QString TLeitorCapturaSincrona::ObterTemplate() { return m_ultimo; }

QString TLeitorCapturaSincrona::capturaTemplate()
{
  // If the device throws, the template of the previous capture is kept.
  m_ultimo = m_dispositivo->capturar();
  return m_ultimo;
}

bool TLeitorCapturaSincrona::comparaTemplates(const QString& gravado, const QString& capturado)
{
  return m_dispositivo->comparar(gravado, capturado);
}

const TSenhaBiometrica::TTextos& TLeitorCapturaSincrona::textos() const
{
  static const TTextos t{QStringLiteral("Erro ao efetuar captura biométrica.("),
                         QStringLiteral("Erro ao efetuar leitura biométrica.("),
                         QStringLiteral("Erro ao efetuar leitura biométrica.("),
                         QStringLiteral("Leitura biométrica feita com sucesso.")};
  return t;
}

// ------------------------------------------------------------------ event-driven model

TLeitorCapturaEvento::TLeitorCapturaEvento(std::unique_ptr<TDispositivoBiometrico> dispositivo)
  : m_dispositivo(std::move(dispositivo))
{
  if (!m_dispositivo)
    throw EErro("Erro ao inicializar Leitor Biomêtrico.\r" + kVerifiqueDriver +
                "\rErro: Componente do leitor não disponível.");
  // The device keeps a callback holding this driver's address, which the destructor has to take
  // back.
  m_dispositivo->aoCapturar = [this] { TrataCaptura(); };
}

TLeitorCapturaEvento::~TLeitorCapturaEvento()
{
  // The device is a member and dies after this body; without the callback it cannot call into a
  // driver already being destroyed.
  if (m_dispositivo) m_dispositivo->aoCapturar = nullptr;
}

// This and the next two getters ask the device only while it is active; when it is not, or when it
// throws, they answer -1, 0 and an empty text.
int TLeitorCapturaEvento::ObterIdLeitor()
{
  try {
    return LeitorAtivo() ? m_dispositivo->idLeitor() : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

int TLeitorCapturaEvento::ObterQuantidadeLeitores()
{
  try {
    return LeitorAtivo() ? m_dispositivo->quantidadeLeitores() : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

QString TLeitorCapturaEvento::ObterVersao()
{
  try {
    return LeitorAtivo() ? m_dispositivo->versao() : QString();
  } catch (const std::exception&) {
    return {};
  }
}

// A device error counts as not active. Ativar then goes on to open the device, while Desativar and
// ExecutaEtapa return without doing anything.
bool TLeitorCapturaEvento::LeitorAtivo()
{
  try {
    return m_dispositivo->ativo();
  } catch (const std::exception&) {
    return false;
  }
}

// Only opens the device: no step runs until a finger makes it call TrataCaptura.
bool TLeitorCapturaEvento::AtivarLeitor() { return m_dispositivo->abrir(); }

bool TLeitorCapturaEvento::DesativarLeitor()
{
  m_dispositivo->fechar();
  return true;
}

void TLeitorCapturaEvento::TrataCaptura()
{
  if (!LeitorAtivo()) return;
  // A copy, so the handler may detach itself while it runs. It is called before the step and can
  // still refuse the finger: ECapturaCancelada drops it with no step and no result event, while
  // any other exception goes on to the device's call.
  if (const auto antes = OnCaptura) {
    try {
      antes(this);
    } catch (const ECapturaCancelada&) {
      return;
    }
  }
  ExecutaEtapa();
}

std::unique_ptr<TUsuarioBiometrico> TLeitorCapturaEvento::IdentificaUsuario(const TColecaoUsuarioBiometrico& candidatos)
{
  TLimpaAoSair limpa{*this};
  // Without a reading there is nothing to search for, and no comparison is made.
  if (Digitais.vazia()) return nullptr;
  for (int i = 0; i < candidatos.Count(); ++i) {
    const TUsuarioBiometrico* c = candidatos.Items(i);
    const TDigitais copia = c->Digitais; // the compare works on a copy of the candidate's templates
    // Slots are compared in pairs. After LeDigital the three on the right are equal, so a finger X
    // is tried against each of the candidate's templates; with three different readings, each
    // meets only the slot of its own number.
    if (comparaTemplates(copia.Digital1, Digitais.Digital1) || comparaTemplates(copia.Digital2, Digitais.Digital2) ||
        comparaTemplates(copia.Digital3, Digitais.Digital3))
      return std::make_unique<TUsuarioBiometrico>(c->Nome, c->Referencia, c->Digitais);
  }
  return nullptr;
}

// For callers outside the steps: a failure becomes an empty text. The steps use capturaTemplate,
// which lets the error through so that they can report it.
QString TLeitorCapturaEvento::ObterTemplate()
{
  try {
    return m_dispositivo->capturar();
  } catch (const std::exception&) {
    return {};
  }
}

QString TLeitorCapturaEvento::capturaTemplate() { return m_dispositivo->capturar(); }

bool TLeitorCapturaEvento::comparaTemplates(const QString& gravado, const QString& capturado)
{
  return m_dispositivo->comparar(gravado, capturado);
}

const TSenhaBiometrica::TTextos& TLeitorCapturaEvento::textos() const
{
  static const TTextos t{QStringLiteral("Erro ao efetuar captura biomêtrica.("),
                         QStringLiteral("Erro ao efetuar comparação biomêtrica.("),
                         QStringLiteral("Erro ao efetuar leitura biomêtrica.("),
                         QStringLiteral("Leitura biomêtrica feita com sucesso.")};
  return t;
}
