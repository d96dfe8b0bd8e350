#pragma once
// Reads the header of an issued invoice (NFSAIDC) by its key, with its
// branch, customer, seller and, when asked, its items, on a connection it
// does not own. Nothing here writes the table.
#include <QString>
#include <memory>

class IClientesPedido;
class TConexaoBanco;
class TFiliaisDao;
class TNfsaidc;
class TNfsaidiDao;
class TVendedorDaoImpl;

class TNfsaidcDao {
public:
  explicit TNfsaidcDao(TConexaoBanco* conexao);
  ~TNfsaidcDao();

  // The header of branch, number and series, all bound as given (the series
  // in its stored form; a blank one is looked up as blank); none when no row
  // matches. The loaded series is in its fiscal form ("1" reads "01", "A0"
  // "910"). The branch, customer and seller are looked up when their code is
  // not blank and are none when their row is gone (the customer once the
  // customers' library is installed); a blank code keeps the empty object.
  // With `carregarItens` the items (TNfsaidiDao::ListarPorNota, none when the
  // invoice has none); without, the empty list. Database errors and failures
  // of the lookups pass unchanged.
  std::unique_ptr<TNfsaidc> BuscarPorChave(const QString& codEmpresa, const QString& numNf, const QString& serie,
                                           bool carregarItens);

private:
  TConexaoBanco* FConexao;
  std::unique_ptr<TFiliaisDao> FFiliaisDao;
  std::unique_ptr<IClientesPedido> FClientes;
  bool FClientesCriado = false;
  std::unique_ptr<TVendedorDaoImpl> FVendedorDao;
  std::unique_ptr<TNfsaidiDao> FItensDao;
};
