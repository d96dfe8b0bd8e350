#pragma once
// Reads and writes VLMOEDA on a connection it does not own; every write joins
// the transaction the connection has at that moment. Dates are days: the
// time of day is never stored.
#include "core/bd/UGenericDAO.h"
#include "registers/cotacoes/UVlMoeda.h"
#include <QDate>

// One line of the quotation list: the quotation and its currency's description.
struct TLinhaListaCotacao {
  QString codMoeda;
  QString descricao;
  QDate data;
  double valor = 0;
};

class TVlMoedaDao : public TGenericDAO {
public:
  explicit TVlMoedaDao(TConexaoBanco* conexao);

  std::unique_ptr<TVlMoeda> buscar(const QString& codMoeda, const QDate& data);
  // Every quotation in key order (currency, date); none when the table is empty.
  std::unique_ptr<TColecao<TVlMoeda>> listarTodas();
  bool existeAlguma();

  void inserir(const TVlMoeda& cotacao);
  // Writes the value into the row of the currency and date.
  void atualizarValor(const TVlMoeda& cotacao);
  void excluir(const QString& codMoeda, const QDate& data);

  // The quotations between the two dates (both included), of one currency
  // when one is given, joined to their currency, by currency and date.
  QList<TLinhaListaCotacao> listarPeriodo(const QString& codMoeda, const QDate& inicio, const QDate& fim);
};
