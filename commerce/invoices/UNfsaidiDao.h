#pragma once
// Reads the items of issued invoices (NFSAIDI), each with its branch and
// product, on a connection it does not own: by a where text or as the items
// of one invoice header. Nothing here writes the table.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TColNfsaidi;
class TConexaoBanco;
class TConsulta;
class TFiliaisDao;
class TNfsaidc;
class TNfsaidi;
class TProdutoDaoImpl;
namespace mapa { class TLeitorModelo; }

class TNfsaidiDao {
public:
  explicit TNfsaidiDao(TConexaoBanco* conexao);
  ~TNfsaidiDao();

  // " Select * From Nfsaidi " (with `distinto`: every distinct row) and the
  // where text as a further line, unchanged (the caller writes its WHERE),
  // its values bound. One item per row in the result's order, the series in
  // its fiscal form ("A0" reads "910"), with its branch and its product
  // (by code, with its details; none when the code no longer exists). None
  // when no row comes back. Errors pass unchanged.
  std::unique_ptr<TColNfsaidi> Listar(const QString& condicao, bool distinto, const TValoresParametros& valores = {});

  // The items of the header: its branch code (CODEMPRESA, so that a header
  // whose branch row is gone still has its items), order type, number and,
  // when the header's series is not blank, the series in its stored form
  // ("910" is looked up as "A0", "01" as "01" or "1"); a blank series takes
  // every series. The values are bound. None when the invoice has no item; an error raises
  // "\r" + its message.
  std::unique_ptr<TColNfsaidi> ListarPorNota(const TNfsaidc& nota);

private:
  std::unique_ptr<TNfsaidi> preencher(const TConsulta& q);
  TProdutoDaoImpl& produtoDao();
  TFiliaisDao& filiaisDao();

  TConexaoBanco* FConexao;
  std::unique_ptr<TProdutoDaoImpl> FProdutoDao;
  std::unique_ptr<TFiliaisDao> FFiliaisDao;
};
