#pragma once
// Whether the fiscal benefit code is enabled, and mandatory, for a state and
// a tax situation code (table CODIGOBENEFICIO_CONFIG): the row, its list and
// its DAO. The DAO runs every statement on the connection it was given,
// inside whatever transaction the caller holds there.
#include "core/bd/UGenericDAO.h"
#include "finance/comum/UCamposRegistro.h"
#include <QString>
#include <memory>
#include <vector>

class TConexaoBanco;

class TCodigobeneficio_config {
  ORV_CAMPO_TEXTO(UF)
  ORV_CAMPO_TEXTO(Codigotributario)
  ORV_CAMPO_INTEIRO(Tipocodtributario)

public:
  bool GetHabilitado() const { return FHabilitado; }
  void SetHabilitado(bool v) { FHabilitado = v; }

  bool Obrigatorio = false;

private:
  bool FHabilitado = false;
};

// An ordered list of rows; it owns them.
class TColCodigobeneficio_config {
public:
  // Takes the row; returns its index.
  int Add(std::unique_ptr<TCodigobeneficio_config> item)
  {
    m_itens.push_back(std::move(item));
    return int(m_itens.size()) - 1;
  }
  TCodigobeneficio_config* GetItem(int i) const { return m_itens[size_t(i)].get(); }
  int Count() const { return int(m_itens.size()); }

private:
  std::vector<std::unique_ptr<TCodigobeneficio_config>> m_itens;
};

class TCodigobeneficio_configDAO {
public:
  explicit TCodigobeneficio_configDAO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The rows matching the condition, added as a line of its own when not
  // empty (the caller writes WHERE); its values travel as parameters. A flag
  // is true exactly when its column holds 1. None when no row matches or the
  // table does not exist.
  std::unique_ptr<TColCodigobeneficio_config> Listar(const QString& condicao, const TValoresParametros& valores = {});
  // A database failure becomes "Ocorreu um erro ao tentar inserir (apagar)
  // os dados da TCodigobeneficio_configDAO.\rMotivo: " + its message.
  bool Inserir(const TCodigobeneficio_config& item);
  bool InserirLista(const TColCodigobeneficio_config& lista);
  bool Excluir(const QString& uf, const QString& codigoTributario);
  void ExcluirLista(const TColCodigobeneficio_config& lista);

private:
  TConexaoBanco* FConexao;
};
