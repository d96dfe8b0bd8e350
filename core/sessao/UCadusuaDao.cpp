#include "core/sessao/UCadusuaDao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UCadusua.h"

TCadusuaDao::TCadusuaDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("CADUSUA");
  FClasseModelo = &TCadusua::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TCadusua> TCadusuaDao::BuscaUsuario(const QString& usuario)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM CADUSUA WHERE USUARIO = :USUARIO"));
  q.ParamByName(QStringLiteral("USUARIO")).setAsString(usuario);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return std::unique_ptr<TCadusua>(static_cast<TCadusua*>(criarObjeto(q).release()));
}
