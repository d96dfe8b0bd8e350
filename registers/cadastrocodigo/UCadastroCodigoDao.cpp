/*
 * Serves any table identified by a single code column: the table, key column and model class
 * arrive at construction, and the work goes to the inherited query and write methods. Code values
 * travel as parameters, while table, column and order texts are joined into the SQL and must be
 * valid names.
 */
#include "registers/cadastrocodigo/UCadastroCodigoDao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesObjetos.h"

TCadastroCodigoDao::TCadastroCodigoDao(TConexaoBanco* conexao, const QString& tabela, const QString& colunaChave,
                                       const TClasse* classeModelo)
  : FColunaChave(colunaChave)
{
  FConexao = conexao;
  FTabela = tabela;
  FClasseModelo = classeModelo;
}

std::unique_ptr<TObjeto> TCadastroCodigoDao::buscarCodigo(const QString& codigo)
{
  return buscar(FColunaChave + QStringLiteral(" = :CODIGO"), {{QStringLiteral("CODIGO"), codigo}});
}

std::unique_ptr<TListaObjetos> TCadastroCodigoDao::listarOrdenado(const QString& ordem)
{
  // The condition that is true for every row only gives ORDER BY a complete WHERE clause to
  // follow.
  return listar(QStringLiteral("WHERE 1 = 1 ORDER BY ") + ordem);
}

bool TCadastroCodigoDao::existeCodigo(const QString& codigo)
{
  return buscarCampo(FColunaChave + QStringLiteral(" = :CODIGO"), QStringLiteral("*"), false,
                     {{QStringLiteral("CODIGO"), codigo}})
    .toBool();
}

bool TCadastroCodigoDao::existeAlgum() { return buscarCampo({}, QStringLiteral("*"), false).toBool(); }

QString TCadastroCodigoDao::ultimoCodigo()
{
  // MAX yields one row even for an empty table, with a null value, so the field can be read
  // without an emptiness test.
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT MAX(") + FColunaChave + QStringLiteral(") AS CODIGO FROM ") + FTabela);
  q.Open();
  return q.FieldByName(QStringLiteral("CODIGO")).AsString();
}

void TCadastroCodigoDao::inserirModelo(const TObjeto& modelo) { inserir(const_cast<TObjeto*>(&modelo)); }

void TCadastroCodigoDao::atualizarModelo(const TObjeto& modelo)
{
  // The condition's parameter is the model's own key column, so the key is
  // written back unchanged.
  atualizar(const_cast<TObjeto*>(&modelo), FColunaChave + QStringLiteral(" = :") + FColunaChave);
}

void TCadastroCodigoDao::excluirCodigo(const QString& codigo)
{
  excluir(FColunaChave + QStringLiteral(" = :CODIGO"), {{QStringLiteral("CODIGO"), codigo}});
}
