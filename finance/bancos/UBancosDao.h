#pragma once
// Reads banks (BANCOS), agencies (AGENCIA) and bank accounts (CONTAS) on the
// connection it is given, inside whatever transaction the caller holds there.
// None of them writes. Not finding a row is no error: the lookups return
// none; database errors reach the caller unchanged.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TBancos;
class TAgencia;
class TContas;
class TColContas;

class TBancosDao {
public:
  explicit TBancosDao(TConexaoBanco* conexao);
  // The bank of a code, every column copied; none when there is none.
  std::unique_ptr<TBancos> BuscarPorCodigo(const QString& codbanco);

private:
  TConexaoBanco* FConexao;
};

class TAgenciaDao {
public:
  explicit TAgenciaDao(TConexaoBanco* conexao);
  // The agency of a bank and code, with its bank read on the same
  // connection (none when the bank's row is missing); none when there is no
  // such agency.
  std::unique_ptr<TAgencia> BuscarPorChave(const QString& codbanco, const QString& codagen);

private:
  TConexaoBanco* FConexao;
};

class TContasDao {
public:
  // Values bound to a filter's ":NAME" parameters.
  using TValores = QList<QPair<QString, QVariant>>;

  explicit TContasDao(TConexaoBanco* conexao);
  // The account of a key with its bank, agency and branch attached (each
  // none when its row is missing; branch "ZZ", in any case, or none gives a
  // placeholder branch whose code is "ZZ"). None when there is no account.
  std::unique_ptr<TContas> BuscarPorChave(const QString& codbanco, const QString& codagen, const QString& conta);
  // The accounts of a filter (a condition, " Where " is put in front; empty:
  // every account), ordered by bank, agency and account unless the filter
  // holds its own ORDER BY; an empty filter keeps the database's order.
  // Accounts whose bank or agency is missing are left out. The filter is SQL
  // written by the calling code; values go in `valores`, bound to its
  // ":NAME" parameters. None when the query returns no row.
  //   dao.Listar("COALESCE(CONTAS.CODEMPRESA, 'ZZ') IN (:FILIAL, 'ZZ')", {{"FILIAL", "01"}});
  std::unique_ptr<TColContas> Listar(const QString& filtro, const TValores& valores = {});

private:
  // The account of the current row; `completa` false when its bank or agency is missing.
  std::unique_ptr<TContas> montar(const TConsulta& consulta, bool& completa);

  TConexaoBanco* FConexao;
};
