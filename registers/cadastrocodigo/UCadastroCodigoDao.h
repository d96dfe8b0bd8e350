#pragma once
// The DAO of a register keyed by one text code (segments, histories,
// operators, manufacturers, cost centres): the row of a code, every row in
// code order, the last and the highest code, and the writes. Works on a
// connection it does not own; every write joins the transaction the
// connection has at that moment.
#include "core/bd/UGenericDAO.h"

class TCadastroCodigoDao : public TGenericDAO {
public:
  TCadastroCodigoDao(TConexaoBanco* conexao, const QString& tabela, const QString& colunaChave,
                     const TClasse* classeModelo);

  const QString& colunaChave() const { return FColunaChave; }

  template <typename T> std::unique_ptr<T> buscarPorCodigo(const QString& codigo)
  {
    return std::unique_ptr<T>(static_cast<T*>(buscarCodigo(codigo).release()));
  }
  // Every row in code order; none when the table is empty.
  template <typename T> std::unique_ptr<TColecao<T>> listarTodos()
  {
    auto lista = listarOrdenado(FColunaChave);
    if (!lista) return nullptr;
    auto r = std::make_unique<TColecao<T>>();
    r->absorver(std::move(lista));
    return r;
  }

  std::unique_ptr<TObjeto> buscarCodigo(const QString& codigo);
  // Every row ordered by the columns given; none when the table is empty.
  std::unique_ptr<TListaObjetos> listarOrdenado(const QString& ordem);
  bool existeCodigo(const QString& codigo);
  bool existeAlgum();
  // The greatest code in key order; empty for an empty table.
  QString ultimoCodigo();

  void inserirModelo(const TObjeto& modelo);
  // Writes the model's columns into the row of the model's code.
  void atualizarModelo(const TObjeto& modelo);
  void excluirCodigo(const QString& codigo);

private:
  QString FColunaChave;
};
