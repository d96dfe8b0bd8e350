// The per-user field permissions: listing by condition and the permission of
// one user.
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "params/UCamposhabilitadosusuario.h"
#include "params/UCamposhabilitadosusuarioDao.h"
#include "params/ULiteralSQL.h"
#include "params/URelancaErro.h"

// The condition goes straight after the table name, so it has to bring its own Where, as
// campoHabilitadoUsuario does; a blank one lists the whole table. No rows gives null, not an empty
// list.
std::unique_ptr<TColCamposhabilitadosusuario> TCamposhabilitadosusuarioDao::Listar(const QString& condicao)
{
  TConsulta q(FConexao);
  QString sql = QStringLiteral(" Select * From Camposhabilitadosusuario ");
  if (!condicao.trimmed().isEmpty()) sql += "\n" + condicao;
  q.setSQL(sql);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColCamposhabilitadosusuario>();
  for (; !q.Eof(); q.Next()) lista->Add(criarModelo(q));
  return lista;
}

// Answers true only when the first row found for this field and user holds 1. A user without a row
// is not permitted.
bool TCamposhabilitadosusuarioDao::UsuarioPermitido(int idCadastroCamposRotina, const QString& usuario)
{
  try {
    TConsulta q(FConexao);
    // Coalesce turns a null permission into 0, so it counts as a refusal.
    q.setSQL(QStringLiteral(" Select Coalesce(Cph.Permitido,0) Permitido             From Camposhabilitadosusuario Cph  "
                            "                 Where Cph.Id_CadastroCamposRotina = :Id_CadastroCamposRotina"
                            "    And Cph.Usuario = ") +
             FParametroTextoSQL(QStringLiteral("Usuario")));
    q.ParamByName(QStringLiteral("Id_CadastroCamposRotina")).setAsInteger(idCadastroCamposRotina);
    // The name is compared in upper case: "ana" is looked up as "ANA".
    q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario.toUpper());
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("Permitido")).AsInteger() == 1;
  } catch (const EErro& e) {
    PRelancaComMensagem(e, e.mensagem() + "\r" + e.nomeClasse());
  }
}
