/*
 * Reads one Liqvalori row by its five-part key into a new TLiqvalori. One column list serves both
 * the SELECT text and the copy of the result into the object, so the two cannot drift apart. The
 * DAO keeps nothing but the connection it was given, and every lookup runs its own query.
 */
#include "receivables/receipts/ULiqvalori.h"
#include "core/bd/UConsulta.h"
#include "finance/comum/UColunasRegistro.h"

// Each property carries the name of a column of the list below in another letter case, and in the
// same order. A new field has to be added in both places.
ORV_REGISTRA(TLiqvalori, orv::prop("Coddocto", &TLiqvalori::FCoddocto), orv::prop("Codempresa", &TLiqvalori::FCodempresa), orv::prop("Codcliente", &TLiqvalori::FCodcliente), orv::prop("Codliqvalor", &TLiqvalori::FCodliqvalor), orv::prop("Tipodocto", &TLiqvalori::FTipodocto), orv::prop("Data_liqvi", &TLiqvalori::FData_liqvi), orv::prop("Depositante", &TLiqvalori::FDepositante), orv::prop("Codforma", &TLiqvalori::FCodforma), orv::prop("Contacx", &TLiqvalori::FContacx), orv::prop("Codbanco", &TLiqvalori::FCodbanco), orv::prop("Codagen", &TLiqvalori::FCodagen), orv::prop("Conta", &TLiqvalori::FConta), orv::prop("Vlrpago", &TLiqvalori::FVlrpago), orv::prop("Vlrdeposito", &TLiqvalori::FVlrdeposito), orv::prop("Vlrdinheiro", &TLiqvalori::FVlrdinheiro), orv::prop("Vlrcheque", &TLiqvalori::FVlrcheque), orv::prop("Estorno", &TLiqvalori::FEstorno), orv::prop("Usuario", &TLiqvalori::FUsuario), orv::prop("Codoper", &TLiqvalori::FCodoper), orv::prop("Codmoeda", &TLiqvalori::FCodmoeda), orv::prop("Vlrdocto", &TLiqvalori::FVlrdocto))

namespace {

// Built on the first call and shared by all later ones, since the list never changes.
const TColunasRegistro& colunasLiqvalori()
{
  static const TColunasRegistro c(
    TLiqvalori::classeEstatica(),
    {"CODDOCTO", "CODEMPRESA", "CODCLIENTE", "CODLIQVALOR", "TIPODOCTO", "DATA_LIQVI", "DEPOSITANTE",
     "CODFORMA", "CONTACX", "CODBANCO", "CODAGEN", "CONTA", "VLRPAGO", "VLRDEPOSITO", "VLRDINHEIRO",
     "VLRCHEQUE", "ESTORNO", "USUARIO", "CODOPER", "CODMOEDA", "VLRDOCTO"});
  return c;
}

} // namespace

TLiqvaloriDao::TLiqvaloriDao(TConexaoBanco* conexao) : FConexao(conexao) {}

QString TLiqvaloriDao::FSql()
{
  QStringList qualificadas;
  // Gives for example "Liqvalori.CODDOCTO" as the first selected column.
  for (const QString& c : colunasLiqvalori().colunas()) qualificadas << QStringLiteral("Liqvalori.") + c;
  return QStringLiteral("SELECT ") + qualificadas.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM Liqvalori WHERE Liqvalori.CODDOCTO = :CODDOCTO AND Liqvalori.CODEMPRESA = :CODEMPRESA "
                        "AND Liqvalori.CODCLIENTE = :CODCLIENTE AND Liqvalori.CODLIQVALOR = :CODLIQVALOR "
                        "AND Liqvalori.TIPODOCTO = :TIPODOCTO");
}

// The arguments do not follow the order of the key in the SQL: the customer comes last, after the
// number. Four of them are strings, so the compiler will not notice two that were swapped.
std::unique_ptr<TLiqvalori> TLiqvaloriDao::BuscarPorChave(const QString& codDocto, const QString& codEmpresa,
                                                          const QString& tipoDocto, int codLiqValor,
                                                          const QString& codCliente)
{
  TConsulta q(FConexao);
  q.setSQL(FSql());
  q.ParamByName(QStringLiteral("CODDOCTO")).setAsString(codDocto);
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
  q.ParamByName(QStringLiteral("CODLIQVALOR")).setAsInteger(codLiqValor);
  q.ParamByName(QStringLiteral("TIPODOCTO")).setAsString(tipoDocto);
  q.Open();
  // No row gives a null pointer, which the caller must test before using the result.
  if (q.IsEmpty()) return nullptr;
  auto m = std::make_unique<TLiqvalori>();
  colunasLiqvalori().ler(q, *m);
  return m;
}
