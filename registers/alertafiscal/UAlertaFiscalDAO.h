#pragma once
// Reads and writes the fiscal-alert tables on the connection it is given,
// inside whatever transaction the caller holds there; none of them starts or
// ends one. On a database without the table a read returns none, and so does
// a read that finds no row. Failed writes are raised as
// "Ocorreu um erro ao tentar <verb> os dados da <DAO>.\rMotivo: <cause>";
// failed reads reach the caller unchanged.
//
// Filters are SQL written by the calling code; the values they compare with
// travel in `valores`, bound to the filter's ":NAME" parameters.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TConfiguraalertafiscal;
class TUsuarioalertafiscal;
class TColUsuarioalertafiscal;
class TLogalertafiscal;

class TConfiguraalertafiscalDAO {
public:
  explicit TConfiguraalertafiscalDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The first row of the table with the filter appended as a further line
  // (the caller writes its own WHERE).
  std::unique_ptr<TConfiguraalertafiscal> BuscarPorFiltro(const QString& filtro, const TValoresParametros& valores = {});
  // Inserts the configuration and stores the ID the database gave it; 1.
  int Inserir(TConfiguraalertafiscal& configuracao);
  // Rewrites every column but ID of the row of the configuration's ID; 1.
  int Atualizar(const TConfiguraalertafiscal& configuracao);

private:
  TConexaoBanco* FConexao;
};

class TUsuarioalertafiscalDAO {
public:
  explicit TUsuarioalertafiscalDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The users of the filter in the order the database returns them; a filter
  // without "WHERE" gets one in front.
  std::unique_ptr<TColUsuarioalertafiscal> BuscarPorFiltro(const QString& filtro, const TValoresParametros& valores = {});
  int Inserir(const TUsuarioalertafiscal& usuario);
  // Inserts the users in list order; false as soon as one insert fails to return 1.
  bool InserirLista(const TColUsuarioalertafiscal& usuarios);
  // Deletes every user of a configuration; 1.
  int ExcluirPorConfiguracao(int idConfiguracao);

private:
  TConexaoBanco* FConexao;
};

class TLogalertafiscalDAO {
public:
  explicit TLogalertafiscalDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The first row of the table with the filter appended as a further line.
  std::unique_ptr<TLogalertafiscal> BuscarPorFiltro(const QString& filtro, const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
};
