/*
 * Loads and rewrites the complement row of a customer, found by the customer's code. Reading goes
 * through the model's column map and then adds the city of the NF-e address, while writing binds a
 * fixed list of columns by hand. A column added to the map is therefore not saved until it also
 * appears in the UPDATE and among its parameters.
 */
#include "finance/clientes/UCompclieDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UCidadesDao.h"
#include "params/UMapaModelo.h"
#include "finance/clientes/UCompclie.h"

std::unique_ptr<TCompclie> TCompclieDao::BuscarPorCodigo(const QString& codCliente)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral(" Select * From Compclie            Where CODCLIENTE = :CODCLIENTE "));
  q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
  q.Open();
  // No row is a normal answer, which TClienteDao stores as a customer without a complement.
  if (q.IsEmpty()) return nullptr;
  auto complemento = std::make_unique<TCompclie>();
  mapa::carregar(q, *complemento, TCompclie::mapa());
  // Without this column there is no city code to look up, so the city stays unset on databases
  // that lack it.
  if (q.FindField(QStringLiteral("CODCIDADENFE"))) {
    TCidadesDao cidades(FConexao);
    complemento->SetCidadeNfe(cidades.BuscaCidade(complemento->GetCodcidadenfe()));
  }
  return complemento;
}

bool TCompclieDao::Atualizar(const TCompclie& c)
{
  // The try covers the preparation of the statement as well as its execution, so an EErro from
  // either gets the same text.
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("UPDATE Compclie SET"
                            " Compclie.Refcomerciais = :Refcomerciais,"
                            " Compclie.Refbancarias = :Refbancarias,"
                            " Compclie.Usuario = :Usuario,"
                            " Compclie.Data_lib = :Data_lib,"
                            " Compclie.Endereconfe = :Endereconfe,"
                            " Compclie.Numeronfe = :Numeronfe,"
                            " Compclie.Complementonfe = :Complementonfe,"
                            " Compclie.Importadoportoseguro = :Importadoportoseguro,"
                            " Compclie.Bairronfe = :Bairronfe,"
                            " Compclie.Estadonfe = :Estadonfe,"
                            " Compclie.Codcidadenfe = :Codcidadenfe,"
                            " Compclie.Cepnfe = :Cepnfe"
                            " Where CODCLIENTE = :CODCLIENTE"));
    // The code only selects the row and is not among the columns set, so a complement can't be
    // moved to another customer here.
    q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(c.GetCodcliente());
    q.ParamByName(QStringLiteral("Usuario")).setAsString(c.GetUsuario());
    q.ParamByName(QStringLiteral("Endereconfe")).setAsString(c.GetEndereconfe());
    q.ParamByName(QStringLiteral("Numeronfe")).setAsString(c.GetNumeronfe());
    q.ParamByName(QStringLiteral("Complementonfe")).setAsString(c.GetComplementonfe());
    q.ParamByName(QStringLiteral("Importadoportoseguro")).setAsString(c.GetImportadoportoseguro());
    q.ParamByName(QStringLiteral("Bairronfe")).setAsString(c.GetBairronfe());
    q.ParamByName(QStringLiteral("Estadonfe")).setAsString(c.GetEstadonfe());
    q.ParamByName(QStringLiteral("Codcidadenfe")).setAsString(c.GetCodcidadenfe());
    q.ParamByName(QStringLiteral("Cepnfe")).setAsString(c.GetCepnfe());
    const QDateTime liberacao = c.GetData_lib();
    // Only the day is stored: 14:30 becomes midnight of the same date. The validity test comes
    // first so that an absent date is passed on as an invalid QDateTime and not turned into a day.
    q.ParamByName(QStringLiteral("Data_lib")).setAsDateTime(liberacao.isValid() ? liberacao.date().startOfDay() : QDateTime());
    q.ParamByName(QStringLiteral("Refcomerciais")).setAsMemo(c.GetRefcomerciais());
    q.ParamByName(QStringLiteral("Refbancarias")).setAsMemo(c.GetRefbancarias());
    q.ExecSQL();
    // True means that the statement ran, not that a row was changed.
    return true;
  } catch (const EErro& e) {
    // The new error is a plain EErro that carries the cause as text only, unlike PRelancaErroDao,
    // which keeps the database codes.
    throw EErro("Ocorreu um erro ao tentar atualizar os dados da " + nomeClasse() + ".\r" + "Motivo: " + e.mensagem());
  }
}
