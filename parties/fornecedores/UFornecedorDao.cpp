#include "parties/fornecedores/UFornecedorDao.h"
#include "core/bd/UConsulta.h"
#include "parties/fornecedores/UFornecedor.h"
#include <QStringList>

namespace {

// Texts as text and numbers as numbers; a null reads as "" or 0 (the tax
// fields too, although a new record holds 99 in them).
void lerColunaFornecedor(const TCampo& campo, QString& destino) { destino = campo.AsString(); }
void lerColunaFornecedor(const TCampo& campo, double& destino) { destino = campo.AsFloat(); }
void lerColunaFornecedor(const TCampo& campo, int& destino) { destino = campo.AsInteger(); }

// Copies the current row into a new record.
std::unique_ptr<TFornecedor> registroFornecedor(const TConsulta& q)
{
  auto f = std::make_unique<TFornecedor>();
#define ORV_LER_FORNECEDOR(P, T, V)                          \
  {                                                          \
    T valor{};                                               \
    lerColunaFornecedor(q.FieldByName(QStringLiteral(#P)), valor); \
    f->Set##P(valor);                                        \
  }
  ORV_CAMPOS_FORNECEDOR(ORV_LER_FORNECEDOR)
#undef ORV_LER_FORNECEDOR
  return f;
}

} // namespace

TFornecedorDaoImpl::TFornecedorDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}

QString TFornecedorDaoImpl::SqlBusca()
{
  static const QString sql = [] {
    QStringList colunas;
#define ORV_COLUNA_FORNECEDOR(P, T, V) colunas << QStringLiteral("Fornece." #P);
    ORV_CAMPOS_FORNECEDOR(ORV_COLUNA_FORNECEDOR)
#undef ORV_COLUNA_FORNECEDOR
    return "Select " + colunas.join(QStringLiteral(", ")) + "\nFrom Fornece";
  }();
  return sql;
}

QString TFornecedorDaoImpl::SqlBuscaPorCodigo()
{
  return SqlBusca() + QStringLiteral("\nWhere Fornece.Codfornec = :CODFORNEC");
}

std::unique_ptr<TFornecedor> TFornecedorDaoImpl::primeiro(const QString& sql, const TValoresParametros& valores)
{
  // The query closes and is freed on every path, also when opening or reading fails.
  TConsulta q(FConexao);
  q.setSQL(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return registroFornecedor(q);
}

std::unique_ptr<TFornecedor> TFornecedorDaoImpl::BuscarPorCodigo(const QString& codigo)
{
  // A code wider than the column is in no row; the server would refuse it as
  // a truncation instead of finding nothing.
  static constexpr int kLarguraCodigo = 6;
  QString semBrancos = codigo;
  while (semBrancos.endsWith(QLatin1Char(' '))) semBrancos.chop(1);
  if (semBrancos.size() > kLarguraCodigo) return nullptr;
  return primeiro(SqlBuscaPorCodigo(), {{QStringLiteral("CODFORNEC"), codigo}});
}

std::unique_ptr<TFornecedor> TFornecedorDaoImpl::BuscarPorFiltro(const QString& filtro, const TValoresParametros& valores)
{
  QString sql = SqlBusca();
  if (!filtro.isEmpty()) sql += "\n WHERE " + filtro;
  return primeiro(sql, valores);
}
