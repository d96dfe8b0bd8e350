#pragma once
// The fuel-supply contract of a customer (CLIENTEAUT) with its vehicles
// (CLIENTEPLACA), promotional prices (CLIENTEPROM) and authorised products
// (PRODUTOAUT): the queries that read them and the save and the deletion,
// each one transaction on the connection given (the window passes the main
// window's DbOrvalis). A failing statement rolls the whole save or deletion
// back and reaches the caller as the database's error; nothing stays open.
#include <QDate>
#include <QList>
#include <QString>

class TConexaoBanco;
class TConsulta;

struct TPlacaAbast {
  QString placa, veiculo;
};

// A row of the promotional prices (precoProm used) or of the authorised
// products.
struct TProdutoAbast {
  QString codProd;
  double precoProm = 0, quantMax = 0, valorMax = 0;
};

// How the purchases of the contract are paid (TIPOPAGTO).
enum TTipoPagtoAbast { tpaDiaFixo = 0, tpaPrazo = 1, tpaDiaSemanal = 2 };

struct TContratoAbast {
  QString codCliente;
  QDate dataAut;
  bool exigeAut = false, imprimeNotinha = false, placaObrigatoria = false, exigeKm = false, usaCartaFrete = false,
       usaNotinhas = false, usaVale = false, usaCtf = false, somenteCheque = false, pagtoQuinzenal = false;
  int tipoPagto = tpaPrazo;
  int diaVenc = 1;
  int carencia = 0;
  QString codPrazo;
  // Weekday of kind 2, 0 = Sunday to 6 = Saturday (stored plus one).
  int diaSemanal = 0;
  double limiteVale = 0;
  QList<TPlacaAbast> placas;
  QList<TProdutoAbast> precos;
  QList<TProdutoAbast> autorizados;
};

// The contract query: ClienteAut.* with the customer's NOME; with a code, that
// customer's contract; with both dates ("dd/mm/yyyy"), the contracts
// authorised between them ordered by date and customer. Every value is a
// bound parameter. True when a row was found; the query stays open on it.
bool FMontaSqlClienteAut(TConsulta& q, const QString& codCliente, const QString& dataIni = {},
                         const QString& dataFim = {});
// The customer's promotional prices and authorised products with the
// product's DESCRICAO (and the customer's NOME), by product and grid; product
// and grid narrow them when given.
void FMontaSqlPrecoProm(TConsulta& q, const QString& codCliente, const QString& codProd = {},
                        const QString& codGrade = {});
void FMontaSqlProdutoAut(TConsulta& q, const QString& codCliente, const QString& codProd = {},
                         const QString& codGrade = {});
// The customer's plates in the order read.
QList<TPlacaAbast> FPlacasAbast(TConexaoBanco* conexao, const QString& codCliente);

// The contract held by the current row of the contract query (lists empty).
TContratoAbast FContratoDaLinha(TConsulta& q);

// Saves the contract: a new row (inclusao) or the customer's row altered
// (only the columns of the chosen kind of payment; the others keep their
// values), its plates, prices and authorised products replaced by those
// given (CODGRADE "0000"), and, while the integration is on, its MVINTEG row
// (table "CLIENTEAUT", action "I"), all in one transaction.
void PGravaContratoAbast(TConexaoBanco* conexao, const TContratoAbast& contrato, bool inclusao);
// Deletes the customer's contract and its plates, prices and authorised
// products in one transaction.
void PExcluiContratoAbast(TConexaoBanco* conexao, const QString& codCliente);

// The group of the fuels: PARAMECF.GRUPOCOMBUSTIVEL of the logged branch;
// empty when unset or without a row.
QString FGrupoCombustivelAbast(TConexaoBanco* conexao);
