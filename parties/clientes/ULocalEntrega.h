#pragma once
// A delivery place of a customer (one LOCAL_ENTREGA row), besides the
// delivery address kept in its own CLIENTE row (its default place, "PADRÃO",
// which is never stored here). The published properties are named as the
// columns the generic DAO reads and writes; Cidade (the city's name, for
// display) and Gravado (1 when read from LOCAL_ENTREGA, 0 for the default
// place and for a place not yet saved) never reach the table. A new place has
// Id 0, empty texts and Gravado 0.
#include "core/base/UObjeto.h"

class TLocalEntrega : public TObjeto {
  ORV_CLASSE(TLocalEntrega)
public:
  int Id = 0;
  QString CodCliente;
  QString Descricao;
  QString CEP;        // the 8 digits, without the hyphen
  QString Endereco;
  QString Numero;
  QString Complemento;
  QString Bairro;
  QString Estado;
  QString CodCidade;  // a CIDADES.CODCIDADE

  QString Cidade;
  int Gravado = 0;
};

// The description reserved for the default place.
inline const QString kDescricaoLocalPadrao = QStringLiteral("PADRÃO");

// The places of one customer in reading order; whoever holds the list owns it
// and its places.
class TColLocalEntrega : public TColecao<TLocalEntrega> {
public:
  TLocalEntrega* GetItem(int i) const { return Items(i); }
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColLocalEntrega>(); }
};
