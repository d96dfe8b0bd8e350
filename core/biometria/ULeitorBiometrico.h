#pragma once
// The one fingerprint reader of the process, `LeitorBiometrico`: created by
// the first window that needs it (the login, or the customer identification
// when none exists yet) from PARACAD.MODELOLEITORDIGITAL, and freed when the
// login dialog is destroyed. The windows that use it attach their handlers
// to its events while they are shown and detach them when they close.
#include <QString>
#include <memory>

class TConexaoBanco;
class TSenhaBiometrica;
class TColecaoUsuarioBiometrico;

// The shared reader; none when no reader is configured or its creation failed.
TSenhaBiometrica* FLeitorBiometrico();
// Creates the shared reader when none exists: model "0" the event-driven
// driver, "1" the synchronous one, any other value none. A creation failure
// raises the driver's message and leaves no reader. Returns the reader.
TSenhaBiometrica* FCriaLeitorBiometrico(const QString& modelo);
// Desativar when the reader is active (errors ignored), then frees it.
void PLiberaLeitorBiometrico();
// Puts a reader of the caller's in place of the shared one (tests).
void PDefineLeitorBiometrico(std::unique_ptr<TSenhaBiometrica> leitor);

// PARACAD.MODELOLEITORDIGITAL trimmed; empty when blank or unreadable.
QString FModeloLeitorDigital(TConexaoBanco* conexao);

// Candidates of an identification among users: USUARIO, SENHA and the three
// templates of the CADUSUA rows whose three templates are all filled,
// ordered by USUARIO (with somenteGerente only rows with GERENTE "S").
std::unique_ptr<TColecaoUsuarioBiometrico> FCarregaUsuariosBiometria(TConexaoBanco* conexao, bool somenteGerente = false);
// Candidates among customers: CODCLIENTE, NOME and the three templates of the
// CLIENTE rows whose three templates are all filled, ordered by NOME.
std::unique_ptr<TColecaoUsuarioBiometrico> FRetornaClientesBiometria(TConexaoBanco* conexao);
