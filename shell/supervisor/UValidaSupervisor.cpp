/*
 * Checks a user and password against CADUSUA for the three authorisation dialogs and answers with
 * a result the dialog acts on. FValidaSupervisor picks the query of the rule, reads the user's row
 * and tests it in the order that rule prescribes. The first test that fails builds its refusal
 * through recusa: message, kind of box, boxes to clear and where the focus goes. Nothing is kept
 * between calls and no message is shown from here.
 */
#include "shell/supervisor/UValidaSupervisor.h"
#include "core/bd/UConsulta.h"
#include "shell/usuarios/USenhaUsuario.h"
#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString sqlDa(TRegraSupervisor regra)
{
  switch (regra) {
  case TRegraSupervisor::Alcada:
    return QStringLiteral("Select Usuario, Senha, PercDescMax, PercDescMaxCart, PrazoMedioMax, Gerente, LiberaTroca, \n"
                          "       Ativo, Liberanfdevolucaocomdiferenca From CadUsua Where Usuario = :PUsuario        ");
  case TRegraSupervisor::Liberacao:
    return QStringLiteral("SELECT USUARIO, SENHA, PERCDESCMAX, PERCDESCMAXCART, PRAZOMEDIOMAX, GERENTE, LIBERATROCA, ATIVO "
                          "FROM CADUSUA WHERE USUARIO = :USUARIO");
  case TRegraSupervisor::LParam:
    return QStringLiteral(" select cadusua.usuario,                   cadusua.senha,                     cadusua.gerente,"
                          "                   CadUsua.ativo               from cadusua                       where"
                          " cadusua.usuario = :Pusuario ");
  }
  return {};
}

// The suite's sales program lets any user consent in "Senha Alçada".
bool programaDeVendas()
{
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper().startsWith(QLatin1String("VENDASZIV"));
}

TValidacaoSupervisor recusa(const QString& mensagem, TTipoMensagem tipo, bool limpaUsuario, bool limpaSenha,
                            bool focoSenha)
{
  TValidacaoSupervisor r;
  r.mensagem = mensagem;
  r.tipo = tipo;
  r.limpaUsuario = limpaUsuario;
  r.limpaSenha = limpaSenha;
  r.focoSenha = focoSenha;
  return r;
}

} // namespace

TValidacaoSupervisor FValidaSupervisor(TRegraSupervisor regra, TConexaoBanco* conexao, const QString& usuario,
                                       const QString& senha, bool somenteGerente)
{
  TConsulta q(conexao);
  q.setSQL(sqlDa(regra));
  // Bound by position, since the three queries name their single parameter differently; a new
  // query must keep the user as its first parameter. Spaces around the name are dropped, while the
  // password goes to FSenhaConfere as typed.
  q.Params().Items(0).setAsString(usuario.trimmed());
  q.Open();

  const auto info = TTipoMensagem::Informacao;
  // An unknown user stops here, before the fields are read. The password box is cleared as well
  // only under LParam.
  if (q.IsEmpty())
    return recusa(QStringLiteral("Usuário não cadastrado!"), info, true, regra == TRegraSupervisor::LParam, false);

  const bool ativo = q.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("S");
  const bool senhaConfere = FSenhaConfere(q.FieldByName(QStringLiteral("SENHA")).AsString(), senha);
  const bool gerente = q.FieldByName(QStringLiteral("GERENTE")).AsString() == QLatin1String("S");
  const TValidacaoSupervisor senhaInvalida = recusa(QStringLiteral("Senha inválida!"), info, false, true, true);

  // The order decides which message wins: an inactive user with a wrong password is told he is
  // inactive under Alcada and Liberacao, but gets "Senha inválida!" under LParam.
  switch (regra) {
  case TRegraSupervisor::Alcada:
    if (!ativo)
      return recusa(QStringLiteral("Usuário informado não está ativo."), TTipoMensagem::Alerta, true, true, false);
    if (!senhaConfere) return senhaInvalida;
    if (!gerente && !programaDeVendas()) return recusa(QStringLiteral("O usuário não é um gerente!"), info, false, false, false);
    break;
  case TRegraSupervisor::Liberacao:
    if (!ativo) return recusa(QStringLiteral("Usuário inativo!"), info, false, false, false);
    if (!senhaConfere) return senhaInvalida;
    // somenteGerente is read by this rule alone; with false, an active user with the right
    // password passes.
    if (somenteGerente && !gerente) return recusa(QStringLiteral("O usuário não é um gerente!"), info, false, false, false);
    break;
  case TRegraSupervisor::LParam:
    if (!senhaConfere) return senhaInvalida;
    if (!ativo)
      return recusa(QStringLiteral("Usuário informado não está ativo."), TTipoMensagem::Alerta, true, true, false);
    if (!gerente) return recusa(QStringLiteral("Usuário não é gerente!"), info, false, false, false);
    break;
  }
  TValidacaoSupervisor ok;
  ok.valido = true;
  return ok;
}
