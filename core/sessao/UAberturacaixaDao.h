#pragma once
// Cash openings of the users (ABERTURACAIXA), on a connection it does not own.
#include <QDate>
#include <QString>

class TConexaoBanco;

class TAberturacaixaDao {
public:
  explicit TAberturacaixaDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The one test of an open cash that every check of this table uses: an
  // opening is open while it has neither a closing date nor a closing time
  // (a closing that wrote only one of them has closed it all the same).
  // `alias` qualifies the columns when the table is joined ("A" gives A.DT_FECHA).
  static QString FCondicaoCaixaAberto(const QString& alias = {});

  // Whether the user has an open cash of that kind in the branch; a valid
  // opening date and a cash id above zero narrow the search to them.
  // A failure while reading the count: "Ocorreu um erro ao tentar consulta os
  // dados da TAberturacaixaDao.\rMotivo: " + cause; one of the query itself
  // reaches the caller unchanged.
  bool ExisteCaixaAberto(const QString& codEmpresa, const QString& usuario, int aberturaEcf,
                         const QDate& dataAbertura, int idCaixa);

  // CODTURNO of the first open cash (see FCondicaoCaixaAberto) of the user in
  // the branch on that date and of that kind; empty when none.
  // Failure: "Ocorreu um erro ao tentar consulta os dados da TAberturacaixaDao.\rMotivo: " + cause.
  QString BuscarTurnoAberto(const QString& codEmpresa, const QString& usuario, const QDate& dataAbertura,
                            int aberturaEcf);

private:
  TConexaoBanco* FConexao;
};
