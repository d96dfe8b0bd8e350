#pragma once
// The service layer of the delivery-places window: fills its in-memory tables
// of states, cities and delivery places, looks postal codes up in the local
// table CEP and on the public postal-code web service, and writes all of a
// customer's delivery-place changes in one transaction on the shared
// connection. It holds no state. Changes that another workstation makes
// meanwhile to the same customer's places are not detected: the last save
// wins, row by row (a place deleted there and still listed here is written
// again; deleting a place already gone is no error).
//
// The tables, owned by the window (the carregar* operations define their
// fields when they have none):
// - estados: ESTADO;
// - cidades: CODCIDADE, CIDADE, ESTADO;
// - locais de entrega: ID, CODCLIENTE, DESCRICAO, CEP, ENDERECO, NUMERO,
//   COMPLEMENTO, BAIRRO, ESTADO, CODCIDADE, CIDADE, GRAVADO (1 when read from
//   LOCAL_ENTREGA, 0 for the default place and for new rows), CANCELADO (1:
//   deleted by the user, hidden and never written) and INDICE (the row's
//   number while it is edited).
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDadosMemoria;
class TCep;
class TJSONConsultaCEP;

class TLocalEntregaController {
public:
  static TLocalEntregaController* getInstancia();
  static TLocalEntregaController* get() { return getInstancia(); }

  // The postal code has a row in CEP (false for a blank code). Errors come
  // again as their message, CR and their class.
  bool existeCep(const QString& cep);
  // The postal code's first row in CEP with its city code, or none (also for
  // a blank code); the caller owns it. Errors as existeCep.
  std::unique_ptr<TCep> buscarCep(const QString& cep);
  // Every row of the postal code in CEP, each with its city code (none for a
  // blank code). Errors as existeCep.
  std::vector<TCep> listarCep(const QString& cep);
  // The answer of the public postal-code service for the digits of the code
  // (nothing else reaches the request's path), or none without digits.
  // Any failure comes as "O CEP não está cadastrado no Sistema e não foi\r
  // encontrado na Web! ..." followed by its message, CR and its class.
  std::unique_ptr<TJSONConsultaCEP> consultarCepWeb(const QString& cep);

  // Empties the table and lists every state; errors pass unchanged.
  void carregarEstados(TDadosMemoria* cdsEstados);
  // Empties the table and lists every city (nothing without a table).
  void carregarCidades(TDadosMemoria* cdsCidades);
  // The customer's default place "PADRÃO" first, then its stored places in ID
  // order (a stored place described "PADRÃO" is left out). False, changing
  // nothing, for a blank code or no table; false too when the code is not in
  // CLIENTE (its stored places are listed all the same).
  bool carregarLocaisEntrega(const QString& codCliente, TDadosMemoria* cdsLocaisEntrega);
  // In one transaction: writes every row not deleted nor "PADRÃO" (changed or
  // not), then deletes the stored places of the IDs listed. The result is that
  // of the last write or delete, false when none was made; the transaction is
  // confirmed when true and cancelled when false. Any error cancels it and
  // comes as "Houve um erro ao gravar os locais de entrega.\r" + message + CR
  // + class.
  bool gravarLocaisEntrega(TDadosMemoria* cdsLocaisEntrega, const QStringList& excluidos);

  // The fields of each table, as the window creates them.
  static void PDefineCamposEstados(TDadosMemoria& tabela);
  static void PDefineCamposCidades(TDadosMemoria& tabela);
  static void PDefineCamposLocaisEntrega(TDadosMemoria& tabela);

private:
  TLocalEntregaController() = default;
};
