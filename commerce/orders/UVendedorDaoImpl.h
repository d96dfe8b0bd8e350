#pragma once
// Reads sellers (VENDEND) through the generic DAO, each with its branch. The
// sellers' passwords travel in the record only: nothing here logs or shows them.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TFiliaisDao;
class TVendedor;

class TVendedorDaoImpl : public TGenericDAO {
public:
  explicit TVendedorDaoImpl(TConexaoBanco* conexao);
  ~TVendedorDaoImpl() override;

  // The seller of a code, or of a bar code when `porCodigoBarras` (the value
  // bound); its `Filial` is the branch of its CodEmpresa, none when that
  // branch does not exist. None when no seller matches. A database error
  // raises "Não foi possível retornar o registro da tabela VENDEND. " + the cause.
  std::unique_ptr<TVendedor> Buscar(const QString& codigo, bool porCodigoBarras);

private:
  std::unique_ptr<TFiliaisDao> FFiliaisDao;
};
