/*
 * Keeps the process's single reader in one static pointer and loads the lists that an
 * identification searches. The functions that create, free or replace the reader all work on that
 * pointer, so an address taken from FLeitorBiometrico is valid only until the reader is freed or
 * replaced. The loaders read every row before they return, and the list belongs to the caller.
 */
#include "core/biometria/ULeitorBiometrico.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/biometria/UDigitais.h"
#include "core/biometria/UDispositivoBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"

namespace {
std::unique_ptr<TSenhaBiometrica>& leitor()
{
  static std::unique_ptr<TSenhaBiometrica> l;
  return l;
}

// The query must stand on a row and have selected all three columns.
TDigitais digitaisDe(const TConsulta& q)
{
  return {q.FieldByName(QStringLiteral("DIGITAL1")).AsString(), q.FieldByName(QStringLiteral("DIGITAL2")).AsString(),
          q.FieldByName(QStringLiteral("DIGITAL3")).AsString()};
}
} // namespace

TSenhaBiometrica* FLeitorBiometrico() { return leitor().get(); }

TSenhaBiometrica* FCriaLeitorBiometrico(const QString& modelo)
{
  // An existing reader wins whatever the model asked for; to change model, free it first.
  if (leitor()) return leitor().get();
  // The driver is complete before it is assigned, so a constructor that throws leaves the pointer
  // null.
  if (modelo == QLatin1String("0")) leitor() = std::make_unique<TLeitorCapturaEvento>(FCriaDispositivo(modelo));
  else if (modelo == QLatin1String("1")) leitor() = std::make_unique<TLeitorCapturaSincrona>(FCriaDispositivo(modelo));
  return leitor().get();
}

void PLiberaLeitorBiometrico()
{
  if (!leitor()) return;
  try {
    // Desativar raises EErro when the device fails to close; it is swallowed so that the reset
    // below still happens.
    if (leitor()->LeitorAtivo()) leitor()->Desativar();
  } catch (const EErro&) {
  }
  leitor().reset();
}

void PDefineLeitorBiometrico(std::unique_ptr<TSenhaBiometrica> novo) { leitor() = std::move(novo); }

QString FModeloLeitorDigital(TConexaoBanco* conexao)
{
  try {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select ModeloLeitorDigital From ParaCad"));
    q.Open();
    // No row in the table gives the same empty answer as a blank model or a failed query.
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  } catch (const EErro&) {
    return {};
  }
}

std::unique_ptr<TColecaoUsuarioBiometrico> FCarregaUsuariosBiometria(TConexaoBanco* conexao, bool somenteGerente)
{
  TConsulta q(conexao);
  q.SQL().Add(QStringLiteral("Select Usuario, Senha, Digital1, Digital2, Digital3 From CadUsua"));
  // A comparison with NULL is not true in SQL, so this drops null templates as well as empty ones.
  q.SQL().Add(QStringLiteral(" Where Digital1 <> '' And Digital2 <> '' And Digital3 <> ''"));
  if (somenteGerente) q.SQL().Add(QStringLiteral("   And Upper(Gerente) = 'S'"));
  q.SQL().Add(QStringLiteral(" Order By Usuario"));
  q.Open();
  auto lista = std::make_unique<TColecaoUsuarioBiometrico>();
  // The name is trimmed, but the password and the templates are kept exactly as read.
  for (q.First(); !q.Eof(); q.Next())
    lista->Add(std::make_unique<TUsuarioBiometrico>(q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed(),
                                                    q.FieldByName(QStringLiteral("SENHA")).AsString(), digitaisDe(q)));
  return lista;
}

std::unique_ptr<TColecaoUsuarioBiometrico> FRetornaClientesBiometria(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.SQL().Add(QStringLiteral("Select CodCliente, Nome, Digital1, Digital2, Digital3 From Cliente"));
  q.SQL().Add(QStringLiteral(" Where Digital1 <> '' And Digital2 <> '' And Digital3 <> ''"));
  q.SQL().Add(QStringLiteral(" Order By Nome"));
  q.Open();
  auto lista = std::make_unique<TColecaoUsuarioBiometrico>();
  for (q.First(); !q.Eof(); q.Next())
    lista->Add(std::make_unique<TUsuarioBiometrico>(q.FieldByName(QStringLiteral("NOME")).AsString(),
                                                    q.FieldByName(QStringLiteral("CODCLIENTE")).AsString(), digitaisDe(q)));
  return lista;
}
