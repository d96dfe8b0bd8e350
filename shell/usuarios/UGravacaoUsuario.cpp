/*
 * Stores users and their access rights, and first checks that whoever grants the rights may do so.
 * Rights are spread over the ALFA mark of the user, a kind per module in ACESSOMODULO and a level
 * per menu option in ACESSOS, so reading or changing them means keeping the three in step. Saving
 * and importing check before they open a transaction, because the checks compare with the rights
 * held before the change. Saving, importing and deleting each run in one transaction, which is
 * rolled back unless it reaches its commit. ADMIN and MESTRE pass the grant checks without
 * comparison.
 */
#include "shell/usuarios/UGravacaoUsuario.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexaoBanco.h"
#include "shell/acesso/UAcessosUsuario.h"
#include "shell/usuarios/USenhaUsuario.h"
#include <QRegularExpression>

namespace {

using TGuParametros = QList<QPair<QString, QVariant>>;

void guParametros(TConsulta& q, const TGuParametros& parametros)
{
  // The type held by the variant picks the setter: int and QString have their own, and anything
  // else, an invalid variant included, goes through setValue.
  for (const auto& p : parametros) {
    auto& par = q.ParamByName(p.first);
    if (p.second.typeId() == QMetaType::Int) par.setAsInteger(p.second.toInt());
    else if (p.second.typeId() == QMetaType::QString) par.setAsString(p.second.toString());
    else par.setValue(p.second);
  }
}

qint64 guExecuta(TConexaoBanco* c, const QString& sql, const TGuParametros& parametros)
{
  TConsulta q(c);
  q.setSQL(sql);
  guParametros(q, parametros);
  q.ExecSQL();
  // Callers that expect exactly one row compare this count with 1 to notice that the user is gone.
  return q.RowsAffected();
}

QVariant guValor(TConexaoBanco* c, const QString& sql, const TGuParametros& parametros)
{
  TConsulta q(c);
  q.setSQL(sql);
  guParametros(q, parametros);
  q.Open();
  // An invalid QVariant means that no row was found, so callers can use isValid() as an existence
  // test. Otherwise it is the first field of the first row.
  return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// Rolls back when the save did not reach its commit.
class TGuTransacao {
public:
  // The transaction opens with the object, so declaring one is the point from which writes are
  // undone together.
  explicit TGuTransacao(TConexaoBanco* c) : m_c(c) { m_c->iniciarTransacao(); }
  // This may run while another exception is on its way; a second one leaving the destructor would
  // end the program, so a failed rollback is swallowed.
  ~TGuTransacao()
  {
    if (m_aberta) try {
        m_c->cancelar();
      } catch (...) {
      }
  }
  void confirmar()
  {
    m_c->confirmar();
    // Cleared after the commit has returned: if the commit throws, the destructor still rolls
    // back.
    m_aberta = false;
  }

private:
  TConexaoBanco* m_c;
  bool m_aberta = true;
};

const QRegularExpression& guIdentificador()
{
  // Column names go into the SQL text, because an identifier cannot be bound as a parameter. The
  // pattern admits a letter followed by letters, digits and underscores: NOME_2 passes, while
  // 2NOME and "A B" do not. The expression is compiled once.
  static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
  return re;
}

// Builds one list of columns and values, then turns it into an insert or an update. It runs inside
// the caller's transaction, so a throw halfway leaves nothing stored.
void guGravaLinhaUsuario(TConexaoBanco* c, const TGravacaoUsuario& d, const QString& usuario)
{
  TGuParametros valores;
  for (const auto& col : d.colunas) {
    const QString nome = col.first.toUpper();
    // USUARIO, SENHA and ALFA are refused because this function sets them itself; passed in, they
    // would appear twice in the statement, and the password would skip its conversion.
    if (!guIdentificador().match(nome).hasMatch() || nome == QLatin1String("USUARIO") || nome == QLatin1String("SENHA") ||
        nome == QLatin1String("ALFA"))
      throw EGravacaoUsuario(QStringLiteral("Coluna inválida: %1").arg(col.first));
    valores.append({nome, col.second});
  }
  // ALFA is part of each save, so a user who loses total access also loses the mark: any other
  // kind writes an empty string.
  valores.append({QStringLiteral("ALFA"),
                  d.tipoAcesso == taTotal ? QString::fromLatin1(kAlfaAcessoTotal) : QString()});
  // An empty password on an alteration leaves the stored one as it is. The text is raised to upper
  // case before conversion, so whatever checks a password has to do the same.
  if (!d.senha.isEmpty()) valores.append({QStringLiteral("SENHA"), FSenhaArmazenada(d.senha.toUpper())});

  if (d.inclusao) {
    if (d.senha.isEmpty()) throw EGravacaoUsuario(QStringLiteral("A senha não pode ficar em branco."));
    // Checked ahead of the insert so that a duplicate name gives a clear message.
    if (guValor(c, QStringLiteral("Select Usuario From CadUsua Where Usuario = :PUsuario"), {{"PUsuario", usuario}}).isValid())
      throw EGravacaoUsuario(QStringLiteral("O usuário %1 já está cadastrado.").arg(usuario));
    valores.append({QStringLiteral("PERMISSAOABAPRECO"), 1});
    // The names and the markers grow in step, each marker being its column with GU_ in front: a
    // column ATIVO is filled from :GU_ATIVO. USUARIO comes first and is not part of valores.
    QStringList colunas{QStringLiteral("USUARIO")}, marcas{QStringLiteral(":GU_USUARIO")};
    TGuParametros parametros{{QStringLiteral("GU_USUARIO"), usuario}};
    for (const auto& v : valores) {
      colunas << v.first;
      marcas << QLatin1Char(':') + QStringLiteral("GU_") + v.first;
      parametros.append({QStringLiteral("GU_") + v.first, v.second});
    }
    guExecuta(c, QStringLiteral("Insert Into CadUsua (%1) Values (%2)").arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              parametros);
  } else {
    // The list cannot be empty, since ALFA is in valores on each save, so the statement has at
    // least one assignment.
    QStringList sets;
    TGuParametros parametros{{QStringLiteral("GU_USUARIO"), usuario}};
    for (const auto& v : valores) {
      sets << v.first + QStringLiteral(" = :GU_") + v.first;
      parametros.append({QStringLiteral("GU_") + v.first, v.second});
    }
    // The row must still be there: another station may have deleted it.
    if (guExecuta(c, QStringLiteral("Update CadUsua Set %1 Where Usuario = :GU_USUARIO").arg(sets.join(QStringLiteral(", "))),
                  parametros) != 1)
      throw EGravacaoUsuario(QStringLiteral("O usuário %1 não está mais cadastrado.").arg(usuario));
  }
}

void guGravaTipoModulo(TConexaoBanco* c, const QString& sistema, const QString& usuario, int tipo)
{
  // Updates the row of this user and module if there is one and inserts it otherwise, so that
  // repeated saves do not pile up rows.
  if (guValor(c, QStringLiteral("Select count(*) As Quant From AcessoModulo Where SistemaC =:PSistemaC And Usuario =:PUsuario"),
              {{"PSistemaC", sistema}, {"PUsuario", usuario}})
          .toInt() > 0)
    guExecuta(c, QStringLiteral("Update AcessoModulo Set TipoAcesso = :TipoAcesso Where Usuario = :Usuario And Sistemac = :Sistemac"),
              {{"TipoAcesso", tipo}, {"Usuario", usuario}, {"Sistemac", sistema}});
  else
    guExecuta(c, QStringLiteral("Insert Into AcessoModulo (Usuario, SistemaC, TipoAcesso) Values (:PUsuario, :PSistemaC, :PTipoAcesso)"),
              {{"PUsuario", usuario}, {"PSistemaC", sistema}, {"PTipoAcesso", tipo}});
}

void guApagaAcessosModulo(TConexaoBanco* c, const QString& sistema, const QString& usuario)
{
  // Removes the option levels of one module; the kind in AcessoModulo and the other modules stay
  // untouched.
  guExecuta(c, QStringLiteral("Delete From Acessos Where Acessos.Usuario = :PUsuario And Acessos.SisteMac =:PSisteMac"),
            {{"PUsuario", usuario}, {"PSisteMac", sistema}});
}

// The user's ACESSOS rows of a module, as stored.
QList<TAcessoOpcao> guOpcoesDoModulo(TConexaoBanco* c, const QString& sistema, const QString& usuario)
{
  QList<TAcessoOpcao> linhas;
  TConsulta q(c);
  q.setSQL(QStringLiteral("Select OpcaoMenu, NivelAcess, Extenso From Acessos Where Usuario = :PUsuario And SistemaC = :PSistemaC"));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  q.ParamByName(QStringLiteral("PSistemaC")).setAsString(sistema);
  q.Open();
  // The fields are read as 0, 2, 1 because the structure takes the option, then its text, then its
  // level, unlike the select list.
  for (q.First(); !q.Eof(); q.Next()) linhas.append({q.Fields(0).AsString(), q.Fields(2).AsString(), q.Fields(1).AsString()});
  return linhas;
}

// Gives other users the rights just saved for this one. It reads them back from the tables, so it
// has to run after the user's own row and option levels are written. The levels copied are those
// of this module alone.
void guReplica(TConexaoBanco* c, const QString& sistema, const QString& usuario, int tipo, const QStringList& destinos)
{
  const QVariant alfa = guValor(c, QStringLiteral("Select Alfa From CadUsua Where Usuario = :PUsuario"), {{"PUsuario", usuario}});
  const QList<TAcessoOpcao> linhas = guOpcoesDoModulo(c, sistema, usuario);
  for (const QString& bruto : destinos) {
    const QString destino = bruto.trimmed().toUpper();
    // Skipping the user himself matters: the delete below would otherwise remove the very rows
    // being copied.
    if (destino.isEmpty() || destino == usuario) continue;
    // ADMIN keeps its own rights: it can be neither altered nor deleted.
    if (destino == QLatin1String("ADMIN")) continue;
    // A target that no longer exists stops the whole save, because the exception rolls back the
    // transaction.
    if (guExecuta(c, QStringLiteral("Update CadUsua Set Alfa = :PAlfa Where Usuario = :PUsuario"),
                  {{"PAlfa", alfa.isValid() ? alfa.toString() : QString()}, {"PUsuario", destino}}) != 1)
      throw EGravacaoUsuario(QStringLiteral("O usuário %1 não está mais cadastrado.").arg(destino));
    // The target's levels in the module are replaced, not merged: an option that the source lacks
    // is lost.
    guApagaAcessosModulo(c, sistema, destino);
    for (const auto& l : linhas)
      guExecuta(c, QStringLiteral("Insert Into Acessos (Usuario, SistemaC, OpcaoMenu, NivelAcess, Extenso) "
                                  "Values (:PUsuario, :PSistemaC, :POpcaoMenu, :PNivelAcess, :PExtenso)"),
                {{"PUsuario", destino}, {"PSistemaC", sistema}, {"POpcaoMenu", l.opcaoMenu}, {"PNivelAcess", l.nivel}, {"PExtenso", l.extenso}});
    guGravaTipoModulo(c, sistema, destino, tipo);
  }
}

// A user's level on an option as a number; "4" (customers neither altered
// nor deleted) holds less than "2".
int guNivel(const TAcessosUsuario& acessos, const QString& opcao)
{
  // Levels 0 to 3 stay as they are and 4 counts as 1, so that comparing with "<=" works. Text that
  // is not a number gives 0.
  const int nivel = acessos.FNivelItem(opcao).toInt();
  return nivel > 3 ? 1 : nivel;
}

bool guSupervisor(const QString& usuario)
{
  // The name is trimmed and raised first, so " admin " counts as well.
  const QString u = usuario.trimmed().toUpper();
  return u == QLatin1String("ADMIN") || u == QLatin1String("MESTRE");
}

// Everything a save gives: the rights of the user, the kind of the import
// source and the same rights to each user they are replicated to.
void guVerificaConcessoes(TConexaoBanco* c, const QString& sistema, const TGravacaoUsuario& d, const QString& usuario)
{
  if (guSupervisor(d.concedente)) return;
  // A new user has no rights to protect yet, and replication applies to alterations, the same
  // condition that guGravaAcessos uses.
  if (!d.inclusao) {
    usuarios::PVerificaAlteracao(c, sistema, d.concedente, usuario);
    for (const QString& destino : d.replicarPara) usuarios::PVerificaAlteracao(c, sistema, d.concedente, destino);
  }
  // The levels to be stored come from d.opcoes even after an import, and this call compares them.
  // The next one therefore passes an empty list and questions just the kind of the import source.
  usuarios::PVerificaConcessao(c, sistema, d.concedente, usuario, d.tipoAcesso, d.opcoes);
  if (d.importado)
    usuarios::PVerificaConcessao(c, sistema, d.concedente, usuario,
                                 usuarios::FTipoAcessoUsuario(c, sistema, d.origemImportacao.trimmed().toUpper()), {});
  if (!d.inclusao)
    for (const QString& destino : d.replicarPara)
      usuarios::PVerificaConcessao(c, sistema, d.concedente, destino.trimmed().toUpper(), d.tipoAcesso, d.opcoes);
}

// Rewrites the rights of one module in an order that matters: the kind, the imported kind, the
// option levels, the copies for other users and last the cleanup for total access.
void guGravaAcessos(TConexaoBanco* c, const QString& sistema, const TGravacaoUsuario& d, const QString& usuario)
{
  const int tipo = d.tipoAcesso;
  guGravaTipoModulo(c, sistema, usuario, tipo);
  if (d.importado) {
    // With an import, the module row takes the kind of the source in place of the one written
    // above.
    const int tipoOrigem = usuarios::FTipoAcessoUsuario(c, sistema, d.origemImportacao.trimmed().toUpper());
    guExecuta(c, QStringLiteral("Delete From AcessoModulo Where Usuario = :PUsuario And SistemaC = :PSistema"),
              {{"PUsuario", usuario}, {"PSistema", sistema}});
    guApagaAcessosModulo(c, sistema, usuario);
    guExecuta(c, QStringLiteral("Insert Into AcessoModulo (Usuario, SistemaC, TipoAcesso) Values (:PUsuario, :PSistemaC, :PTipoAcesso)"),
              {{"PUsuario", usuario}, {"PSistemaC", sistema}, {"PTipoAcesso", tipoOrigem}});
  }
  // The old levels go for each kind. With total access there is nothing to list, and with custom
  // access the loop below writes the full set again.
  guApagaAcessosModulo(c, sistema, usuario);
  if (tipo == taPersonalizado) {
    for (const auto& o : d.opcoes) {
      // Other levels, such as "0", get no row, and a missing row reads as level 0 in FNivelOpcao.
      // A "4" is not taken from the list either; it comes from the customers flag below.
      if (o.nivel != QLatin1String("1") && o.nivel != QLatin1String("2") && o.nivel != QLatin1String("3")) continue;
      // The option is cut to 8 characters and its text to 60. PVerificaConcessao cuts the option
      // in the same way, so the option compared is the option stored.
      guExecuta(c, QStringLiteral("Insert Into Acessos (Usuario, SistemaC, OpcaoMenu, NivelAcess, Extenso) "
                                  "Values (:PUsuario, :PSistemaC, :POpcaoMenu, :PNivelAcess, :PExtenso)"),
                {{"PUsuario", usuario}, {"PSistemaC", sistema}, {"POpcaoMenu", o.opcaoMenu.toUpper().left(8)}, {"PNivelAcess", o.nivel},
                 {"PExtenso", o.extenso.left(60)}});
    }
    // This follows the loop so that the "4" replaces a level which the loop may just have stored
    // under the same text.
    if (d.naoAlteraExcluiCliente) {
      const QString extenso = QString::fromLatin1(kExtensoClientes);
      if (guValor(c, QStringLiteral("Select count(*) From Acessos Where Usuario = :PUsuario And Extenso = :PExtenso"),
                  {{"PUsuario", usuario}, {"PExtenso", extenso}})
              .toInt() == 0)
        guExecuta(c, QStringLiteral("Insert Into Acessos (Usuario, SistemaC, OpcaoMenu, NivelAcess, Extenso) "
                                    "Values (:PUsuario, :PSistemaC, :POpcaoMenu, :PNivelAcess, :PExtenso)"),
                  {{"PUsuario", usuario}, {"PSistemaC", sistema}, {"POpcaoMenu", QStringLiteral("CLIENTE")}, {"PNivelAcess", QStringLiteral("4")},
                   {"PExtenso", extenso}});
      else
        guExecuta(c, QStringLiteral("Update Acessos Set NivelAcess = :PNivelAcess Where Usuario = :PUsuario And Sistemac = :PSistemaC And Extenso = :PExtenso"),
                  {{"PNivelAcess", QStringLiteral("4")}, {"PUsuario", usuario}, {"PSistemaC", sistema}, {"PExtenso", extenso}});
    }
  }
  // The copies are made here because guReplica reads the user's rows back, and those are now
  // complete.
  if (!d.inclusao && !d.replicarPara.isEmpty()) guReplica(c, sistema, usuario, tipo, d.replicarPara);
  // Total access rests on the ALFA mark alone. With the module row gone, FTipoAcessoUsuario finds
  // nothing for the module and answers total from the mark.
  if (tipo == taTotal) {
    guApagaAcessosModulo(c, sistema, usuario);
    guExecuta(c, QStringLiteral("Delete From AcessoModulo Where Usuario = :PUsuario And SistemaC = :PSistema"),
              {{"PUsuario", usuario}, {"PSistema", sistema}});
  }
}

void guGravaOperacoes(TConexaoBanco* c, const QString& usuario, const QStringList& operacoes)
{
  // An empty list means no change to the stored operations. Removing them all takes a list with
  // the single entry "XXX", which stops after the delete below.
  if (operacoes.isEmpty()) return;
  guExecuta(c, QStringLiteral("Delete From CdOperC_CadUsua Where Usuario = :PUsuario"), {{"PUsuario", usuario}});
  if (operacoes.size() == 1 && operacoes.first() == QLatin1String("XXX")) return;
  for (const QString& codigo : operacoes)
    guExecuta(c, QStringLiteral("Insert Into CdOperC_CadUsua (CodOper, Usuario) Values (:PCodOper, :PUsuario)"),
              {{"PCodOper", codigo.trimmed()}, {"PUsuario", usuario}});
}

} // namespace

namespace usuarios {

// Joins the two places where the kind is kept. A module row other than 0 wins, even over the ALFA
// mark; with a row of 0, or none, the mark decides between total and custom. So a marked user with
// a module row of 1 is reported as 1.
int FTipoAcessoUsuario(TConexaoBanco* conexao, const QString& sistema, const QString& usuario)
{
  const QVariant alfa = guValor(conexao, QStringLiteral("Select Alfa From CadUsua Where Usuario = :PUsuario"), {{"PUsuario", usuario}});
  const bool alfaTotal = alfa.isValid() && alfa.toString() == QLatin1String(kAlfaAcessoTotal);
  TConsulta q(conexao);
  q.SQL().Add(QStringLiteral("Select Coalesce(TipoAcesso,0) as TipoAcesso"));
  q.SQL().Add(QStringLiteral("  From AcessoModulo"));
  q.SQL().Add(QStringLiteral(" Where SistemaC =:PSistemaC"));
  q.SQL().Add(QStringLiteral("   And Usuario  =:PUsuario"));
  q.ParamByName(QStringLiteral("PSistemaC")).setAsString(sistema);
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
  q.Open();
  if (q.IsEmpty()) return alfaTotal ? taTotal : taPersonalizado;
  const int tipo = q.Fields(0).AsInteger();
  if (tipo != 0) return tipo;
  return alfaTotal ? taTotal : taPersonalizado;
}

int FNivelOpcao(TConexaoBanco* conexao, const QString& sistema, const QString& usuario, const QString& opcaoMenu)
{
  const QVariant v = guValor(conexao,
                             QStringLiteral("Select Coalesce(NivelAcess,0) As NivelAcess From Acessos "
                                            "Where SistemaC =:PSistemaC And Usuario =:PUsuario And OpcaoMenu =:POpcaoMenu"),
                             {{"PSistemaC", sistema}, {"PUsuario", usuario}, {"POpcaoMenu", opcaoMenu.toUpper()}});
  // No row gives 0. The level is returned as stored, so a 4 stays 4 here, unlike in guNivel.
  return v.isValid() ? v.toString().trimmed().toInt() : 0;
}

// Returns quietly when the grant is allowed and throws when it is not. The target's present rights
// count too, so saving a user unchanged does not fail because the granter holds less.
void PVerificaConcessao(TConexaoBanco* conexao, const QString& sistema, const QString& concedente, const QString& destino,
                        int tipoAcesso, const QList<TAcessoOpcao>& opcoes)
{
  if (guSupervisor(concedente)) return;
  const QString quem = concedente.trimmed().toUpper();
  if (tipoAcesso == taTotal || tipoAcesso == taTotalModulo) {
    // Keeping the total access the target already has gives nothing.
    const int atual = FTipoAcessoUsuario(conexao, sistema, destino);
    // Someone with total access passes for both kinds, and someone with total access to the module
    // passes for that kind again. Moving from module to total is refused, even when the granter
    // has total access.
    if (atual != taTotal && atual != tipoAcesso)
      throw EGravacaoUsuario(QStringLiteral("Somente os usuários ADMIN e MESTRE podem conceder acesso total."));
    return;
  }
  const TAcessosUsuario proprio = TAcessosUsuario::FCarrega(conexao, quem, sistema);
  const TAcessosUsuario atual = TAcessosUsuario::FCarrega(conexao, destino, sistema);
  for (const TAcessoOpcao& o : opcoes) {
    const int nivel = o.nivel.trimmed().toInt();
    // Skips the levels that guGravaAcessos does not take from the list either.
    if (nivel < 1 || nivel > 3) continue;
    const QString opcao = o.opcaoMenu.trimmed().toUpper().left(8);
    // It is enough that the granter or the target already holds the level. Asked for 2 with the
    // granter at 1 and the target at 2, it passes; asked for 3 with the same two, it throws.
    if (nivel <= guNivel(proprio, opcao) || nivel <= guNivel(atual, opcao)) continue;
    throw EGravacaoUsuario(
      QStringLiteral("O usuário %1 não pode conceder à opção \"%2\" um nível de acesso que ele próprio não possui.")
        .arg(quem, o.extenso.trimmed().isEmpty() ? opcao : o.extenso.trimmed()));
  }
}

// Refuses to let a user edit someone who holds more in some module. It looks beyond the current
// module, because the ALFA mark, the password and the other columns of the user are not tied to
// one.
void PVerificaAlteracao(TConexaoBanco* conexao, const QString& sistema, const QString& concedente, const QString& editado)
{
  const QString quem = concedente.trimmed().toUpper();
  const QString alvo = editado.trimmed().toUpper();
  // Supervisors may edit whoever is named here, and users may edit themselves; a blank name, such
  // as an empty replication entry, has nothing to check.
  if (guSupervisor(quem) || alvo.isEmpty() || alvo == quem) return;
  if (guSupervisor(alvo))
    throw EGravacaoUsuario(QStringLiteral("Somente os usuários ADMIN e MESTRE podem alterar o usuário %1.").arg(alvo));
  const auto recusa = [&] {
    return EGravacaoUsuario(QStringLiteral("O usuário %1 não pode alterar o usuário %2, que possui direitos de acesso que "
                                           "ele próprio não possui.")
                              .arg(quem, alvo));
  };
  // Every module in which the edited user holds something, and this one.
  QStringList modulos{sistema};
  {
    // The block closes this query before the rights are loaded module by module.
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select Distinct SistemaC From Acessos Where Usuario = :PUsuario "
                            "Union Select Distinct SistemaC From AcessoModulo Where Usuario = :PUsuario"));
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(alvo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      if (!modulos.contains(q.Fields(0).AsString().trimmed())) modulos << q.Fields(0).AsString().trimmed();
  }
  for (const QString& modulo : modulos) {
    const TAcessosUsuario proprio = TAcessosUsuario::FCarrega(conexao, quem, modulo);
    // Nobody can exceed total access, so the module needs no further comparison.
    if (proprio.acessoTotal()) continue;
    const TAcessosUsuario dele = TAcessosUsuario::FCarrega(conexao, alvo, modulo);
    // From here on the granter lacks total access in the module, so a target who has it holds
    // more.
    if (dele.acessoTotal()) throw recusa();
    for (const TAcessoOpcao& o : guOpcoesDoModulo(conexao, modulo, alvo)) {
      const QString opcao = o.opcaoMenu.trimmed().toUpper();
      // Equal levels pass: a target at 3 is refused to a granter at 2, but not to one at 3. A
      // target whose stored level counts as 4 needs just 1, as guNivel lowers it.
      if (guNivel(dele, opcao) > guNivel(proprio, opcao)) throw recusa();
    }
  }
}

void PGrava(TConexaoBanco* conexao, const QString& sistema, const TGravacaoUsuario& dados)
{
  const QString usuario = dados.usuario.trimmed().toUpper();
  try {
    // The simple checks sit inside the try as well, so their messages reach the user under the
    // same heading as a database error.
    if (usuario.isEmpty()) throw EGravacaoUsuario(QStringLiteral("O nome do usuário não pode ficar em branco."));
    // ADMIN may be created but not altered.
    if (usuario == QLatin1String("ADMIN") && !dados.inclusao)
      throw EGravacaoUsuario(QStringLiteral("Usuário ADMIN não pode ser alterado nem excluído."));
    // Runs before the first write: the checks read the target's present rights, and after the
    // writes they would compare the new rights with themselves.
    guVerificaConcessoes(conexao, sistema, dados, usuario);
    // Declared inside the try, so on an error the rollback is done before the handlers below build
    // their message.
    TGuTransacao t(conexao);
    // The user's row goes first, because replication reads the new ALFA mark from it.
    guGravaLinhaUsuario(conexao, dados, usuario);
    guGravaAcessos(conexao, sistema, dados, usuario);
    guGravaOperacoes(conexao, usuario, dados.operacoes);
    t.confirmar();
  } catch (const EErro& e) {
    throw EGravacaoUsuario(QStringLiteral("Erro ao gravar os Acessos.\rMotivo: ") + e.mensagem());
  } catch (const std::exception& e) {
    throw EGravacaoUsuario(QStringLiteral("Erro ao gravar os Acessos.\rMotivo: ") + QString::fromUtf8(e.what()));
  }
}

// Meant to be called in two steps. Without desativar, a user with log entries is left alone and
// TemMovimentos is returned; a second call with desativar set marks the user inactive. Without log
// entries the user is deleted, whatever the flag says.
TResultadoExclusao PExclui(TConexaoBanco* conexao, const QString& nome, bool desativar)
{
  const QString usuario = nome.trimmed().toUpper();
  if (usuario == QLatin1String("ADMIN")) throw EGravacaoUsuario(QStringLiteral("Usuário ADMIN não pode ser alterado/excluído."));
  if (usuario == QLatin1String("MESTRE")) throw EGravacaoUsuario(QStringLiteral("Usuário MESTRE não pode ser excluído."));
  TGuTransacao t(conexao);
  if (guValor(conexao, QStringLiteral("SELECT FIRST 1 USUARIO FROM MOVLOG WHERE USUARIO = :PUSUARIO"), {{"PUSUARIO", usuario}}).isValid()) {
    // Nothing has been written yet; leaving here lets the destructor end the transaction.
    if (!desativar) return TResultadoExclusao::TemMovimentos;
    try {
      // Deactivating keeps the row, the rights and the operations, and changes just the status.
      if (guExecuta(conexao, QStringLiteral("Update CadUsua Set Ativo = 'N' Where Usuario = :PUsuario"), {{"PUsuario", usuario}}) != 1)
        throw EGravacaoUsuario(QStringLiteral("O usuário %1 não está mais cadastrado.").arg(usuario));
      t.confirmar();
    } catch (const EErro& e) {
      throw EGravacaoUsuario(QStringLiteral("Ocorreu um erro durante a alteração do usuário:\r") + e.mensagem());
    }
    return TResultadoExclusao::Desativado;
  }
  try {
    // The user's own row is deleted first and its count checked, so that a user already gone is
    // reported instead of passing as deleted.
    if (guExecuta(conexao, QStringLiteral("Delete From CadUsua Where Usuario = :PUsuario"), {{"PUsuario", usuario}}) != 1)
      throw EGravacaoUsuario(QStringLiteral("O usuário %1 não está mais cadastrado.").arg(usuario));
    // These deletes carry no module condition, so the user's rights go in each module.
    guExecuta(conexao, QStringLiteral("Delete From Acessos Where Acessos.Usuario = :PUsuario"), {{"PUsuario", usuario}});
    guExecuta(conexao, QStringLiteral("Delete From AcessoModulo Where Usuario = :PUsuario"), {{"PUsuario", usuario}});
    guExecuta(conexao, QStringLiteral("Delete From CdOperC_CadUsua Where Usuario = :PUsuario"), {{"PUsuario", usuario}});
    t.confirmar();
  } catch (const EErro& e) {
    throw EGravacaoUsuario(QStringLiteral("Ocorreu um erro durante a exclusão do usuário:\r") + e.mensagem());
  }
  return TResultadoExclusao::Excluido;
}

QString FBase64(const QByteArray& bytes)
{
  // Base64 output is plain ASCII, so reading it as Latin-1 loses nothing.
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64Encoding));
}

QString FTextoCartao(int codigo, const QString& usuario)
{
  // The code is padded to two digits: 7 for the user "ana" gives 07$ANA, and encoding those bytes
  // in Base64 gives MDckQU5B. Changing the padding, the separator or the code page changes what a
  // reader of the card gets.
  const QString texto = QStringLiteral("%1$%2").arg(codigo, 2, 10, QLatin1Char('0')).arg(usuario.trimmed().toUpper());
  return FBase64(win1252::codificar(texto));
}

// Replaces the target's rows by copies of the source's, for one module or for all. Both names are
// bound to the statements as they arrive, so they have to come in the form stored in the tables.
void PImportaAcessos(TConexaoBanco* conexao, const QString& sistema, const QString& destino, const QString& origem,
                     bool somenteModulo, const QString& concedente)
{
  try {
    if (!guSupervisor(concedente)) {
      PVerificaAlteracao(conexao, sistema, concedente, destino);
      // Every module the copy reaches, each with the kind and the levels it gives.
      QStringList modulos{sistema};
      // A copy of all modules reaches each one in which the source has a row, so the list is
      // extended with those before the grant is checked.
      if (!somenteModulo) {
        TConsulta q(conexao);
        q.setSQL(QStringLiteral("Select Distinct SistemaC From Acessos Where Usuario = :PUsuario "
                                "Union Select Distinct SistemaC From AcessoModulo Where Usuario = :PUsuario"));
        q.ParamByName(QStringLiteral("PUsuario")).setAsString(origem);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
          if (!modulos.contains(q.Fields(0).AsString().trimmed())) modulos << q.Fields(0).AsString().trimmed();
      }
      for (const QString& modulo : modulos) {
        const TAcessosUsuario fonte = TAcessosUsuario::FCarrega(conexao, origem, modulo);
        // Works out what the source really holds in the module: the master user or a total kind
        // counts as total, other full access as total to the module, and the rest as custom, where
        // the levels are compared one by one.
        int tipo = taPersonalizado;
        if (fonte.usuarioMestre() || FTipoAcessoUsuario(conexao, modulo, origem) == taTotal) tipo = taTotal;
        else if (fonte.acessoTotal()) tipo = taTotalModulo;
        PVerificaConcessao(conexao, modulo, concedente, destino, tipo, guOpcoesDoModulo(conexao, modulo, origem));
      }
    }
    TGuTransacao t(conexao);
    // The filter is either a condition on the module or empty text, so the same four statements
    // serve both scopes.
    const QString filtroAcessos = somenteModulo ? QStringLiteral(" And Acessos.SistemaC = :PSistema") : QString();
    const QString filtroModulo = somenteModulo ? QStringLiteral(" And AcessoModulo.SistemaC = :PSistema") : QString();
    TGuParametros alvo{{"PUsuario", destino}};
    TGuParametros fonte{{"PUsuarioCopiado", origem}, {"PUsuario", destino}};
    // PSistema is added just when the filter text mentions it, so the parameters match the
    // statement.
    if (somenteModulo) {
      alvo.append({"PSistema", sistema});
      fonte.append({"PSistema", sistema});
    }
    // The target's old rows go before the copies arrive, so the result is the source's set and not
    // a mixture of the two.
    guExecuta(conexao, QStringLiteral("Delete From Acessos Where Usuario = :PUsuario") + filtroAcessos, alvo);
    guExecuta(conexao, QStringLiteral("Delete From AcessoModulo Where Usuario = :PUsuario") + filtroModulo, alvo);
    // The copy is done inside the database in one statement. The cast is there because a bare
    // parameter in a select list has no column from which to take its type.
    guExecuta(conexao,
              QStringLiteral("Insert Into Acessos (Usuario, SistemaC, OpcaoMenu, NivelAcess, Extenso) "
                             "Select Cast(:PUsuario As VarChar(10)), SistemaC, OpcaoMenu, NivelAcess, Extenso From Acessos "
                             "Where Acessos.Usuario = :PUsuarioCopiado") + filtroAcessos,
              fonte);
    guExecuta(conexao,
              QStringLiteral("Insert Into AcessoModulo (Usuario, SistemaC, TipoAcesso) "
                             "Select Cast(:PUsuario As VarChar(10)), SistemaC, TipoAcesso From AcessoModulo "
                             "Where AcessoModulo.Usuario = :PUsuarioCopiado") + filtroModulo,
              fonte);
    t.confirmar();
  } catch (const EErro& e) {
    throw EGravacaoUsuario(QStringLiteral("Erro ao gravar os Acessos.\rMotivo: ") + e.mensagem());
  }
}

} // namespace usuarios
