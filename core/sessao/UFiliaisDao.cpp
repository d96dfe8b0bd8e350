#include "core/sessao/UFiliaisDao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/sessao/UFiliais.h"

TFiliaisDao::TFiliaisDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("FILIAIS");
  FClasseModelo = &TFiliais::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TFiliais> TFiliaisDao::BuscaFilial(const QString& codEmpresa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return std::unique_ptr<TFiliais>(static_cast<TFiliais*>(criarObjeto(q).release()));
}

std::unique_ptr<TColFiliais> TFiliaisDao::ListaFiliais(const QString& condicao, const QString& ordem)
{
  TConsulta q(FConexao);
  QString sql = QStringLiteral("SELECT * FROM FILIAIS");
  if (!condicao.trimmed().isEmpty()) sql += "\n" + condicao;
  sql += "\n" + (ordem.trimmed().isEmpty() ? QStringLiteral("ORDER BY FILIAIS.CODEMPRESA") : ordem);
  q.setSQL(sql);
  q.Open();
  auto lista = std::make_unique<TColFiliais>();
  for (; !q.Eof(); q.Next()) lista->Add(criarObjeto(q));
  return lista;
}
