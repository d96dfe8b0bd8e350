#pragma once
// Cash openings of the users (ABERTURACAIXA), on a connection it does not own.
#include <QDate>
#include <QString>

class TConexaoBanco;

class TAberturacaixaDao {
public:
  explicit TAberturacaixaDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // Whether the user has an open cash of that kind in the branch, an open
  // cash being one without closing time (HORA_FH); a valid opening date and a
  // cash id above zero narrow the search to them.
  // A failure while reading the count: "Ocorreu um erro ao tentar consulta os
  // dados da TAberturacaixaDao.\rMotivo: " + cause; one of the query itself
  // reaches the caller unchanged.
  bool ExisteCaixaAberto(const QString& codEmpresa, const QString& usuario, int aberturaEcf,
                         const QDate& dataAbertura, int idCaixa);

  // CODTURNO of the first cash without closing date (DT_FECHA) of the user in
  // the branch on that date and of that kind; empty when none. The two checks
  // tell an open cash by different columns: a closing that wrote only one of
  // them is open for one and closed for the other.
  // Failure: "Ocorreu um erro ao tentar consulta os dados da TAberturacaixaDao.\rMotivo: " + cause.
  QString BuscarTurnoAberto(const QString& codEmpresa, const QString& usuario, const QDate& dataAbertura,
                            int aberturaEcf);

private:
  TConexaoBanco* FConexao;
};
