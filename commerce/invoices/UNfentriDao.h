#pragma once
// Reads the item rows of received invoices (NFENTRI) with each item's
// product; nothing here writes the table.
#include "core/bd/UGenericDAO.h"
#include <QList>
#include <QString>
#include <memory>

class TConexaoBanco;
class TNfentri;

class TNfentriDao : public TGenericDAO {
public:
  explicit TNfentriDao(TConexaoBanco* conexao);

  // The rows of the where text, in its order, each with its product (and the
  // product's stock in the logged branch); none when no row matches. The
  // where text's values travel in `valores`. Failures of the product lookup
  // ("Falha ao buscar produto.\r" + the cause) leave with nothing returned.
  std::unique_ptr<TColecao<TNfentri>> Listar(const QString& condicao, const TValoresParametros& valores = {});
  // With the flag set, the item's product as the product business object's
  // full search finds it from the code (the code first, then the search keys
  // and bar codes; a made-up product for an unregistered "P" or "S" code),
  // without its details, with its prices and stock in the logged branch;
  // none when nothing is found.
  void CarregarProduto(TNfentri& item, bool carregar);
};

// The item at a position of a list.
TNfentri* NfentriDaLista(const TColecao<TNfentri>& lista, int posicao);
