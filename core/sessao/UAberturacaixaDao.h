#pragma once
// Cash openings of the users (ABERTURACAIXA), on a connection it does not own.
#include <QDate>
#include <QString>

class TConexaoBanco;

class TAberturacaixaDao {
public:
  explicit TAberturacaixaDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // CODTURNO of the first opening of the user in the branch on that date and
  // of that kind whose closing date is still empty; empty when none.
  // Failure: "Ocorreu um erro ao tentar consulta os dados da TAberturacaixaDao.\rMotivo: " + cause.
  QString BuscarTurnoAberto(const QString& codEmpresa, const QString& usuario, const QDate& dataAbertura,
                            int aberturaEcf);

private:
  TConexaoBanco* FConexao;
};
