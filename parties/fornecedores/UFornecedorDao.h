#pragma once
// Reads suppliers (FORNECE) on the connection it is given, which it does not
// own. It catches nothing: a failure to prepare or open the statement reaches
// the caller as the database's error. A missing supplier is not an error.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TFornecedor;
// Values bound to a filter's ":NAME" parameters (as the generic DAO takes them).
using TValoresParametros = QList<QPair<QString, QVariant>>;

class TFornecedorDaoImpl {
public:
  explicit TFornecedorDaoImpl(TConexaoBanco* conexao);
  virtual ~TFornecedorDaoImpl() = default;
  static QString nomeClasse() { return QStringLiteral("TFornecedorDaoImpl"); }

  // The supplier of a code, compared as given (never padded nor trimmed:
  // "123" does not find "000123"); none when there is none, also for a code
  // longer than the column's six characters.
  std::unique_ptr<TFornecedor> BuscarPorCodigo(const QString& codigo);
  // The first supplier the server returns for a filter; none when there is
  // none. An empty filter takes the whole table. The filter is a condition
  // written by the calling code (" WHERE " is put in front, on a line of its
  // own); values that come from users go in `valores`, bound to the filter's
  // ":NAME" parameters, never into its text.
  std::unique_ptr<TFornecedor> BuscarPorFiltro(const QString& filtro, const TValoresParametros& valores = {});

protected:
  // "Select" + the record's columns + "From Fornece".
  static QString SqlBusca();
  // SqlBusca restricted to the parameter :CODFORNEC.
  static QString SqlBuscaPorCodigo();

private:
  std::unique_ptr<TFornecedor> primeiro(const QString& sql, const TValoresParametros& valores);

  TConexaoBanco* FConexao;
};
