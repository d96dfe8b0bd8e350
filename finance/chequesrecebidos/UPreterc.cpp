/*
 * Registers the fields of received cheques and receipt cheques under property names, and
 * classifies a receipt cheque when its good-for date is set. The registrations let generic code
 * such as TColunasRegistro find a field by column name and read or write it without the accessors.
 * The type is worked out from the texts held at that moment, so Emissao has to be filled in before
 * SetBomPara is called.
 */
#include "finance/chequesrecebidos/UPreterc.h"
#include <QDate>

// An entry ties a name to the field itself, not to its getter, so an absent date is seen as absent
// and not as the zero date the getter would show. TPretercDaoImpl looks its column names up here,
// so a new column needs a field, an entry here and a place in that DAO's list.
ORV_REGISTRA(TPreterc, orv::prop("Codempresa", &TPreterc::FCodempresa), orv::prop("Codbanco", &TPreterc::FCodbanco),
             orv::prop("Codagen", &TPreterc::FCodagen), orv::prop("Conta", &TPreterc::FConta),
             orv::prop("Numcheque", &TPreterc::FNumcheque), orv::prop("Marcado", &TPreterc::FMarcado),
             orv::prop("Nomebanco", &TPreterc::FNomebanco), orv::prop("Dt_emissao", &TPreterc::FDt_emissao),
             orv::prop("Dt_entrada", &TPreterc::FDt_entrada), orv::prop("Vlrcheque", &TPreterc::FVlrcheque),
             orv::prop("Historico", &TPreterc::FHistorico), orv::prop("Sacado", &TPreterc::FSacado),
             orv::prop("Codcliente", &TPreterc::FCodcliente), orv::prop("Lancado", &TPreterc::FLancado),
             orv::prop("Codmoeda", &TPreterc::FCodmoeda), orv::prop("Vendedor", &TPreterc::FVendedor),
             orv::prop("Numdocorig", &TPreterc::FNumdocorig), orv::prop("Chdevolvido", &TPreterc::FChdevolvido),
             orv::prop("Cgccpf", &TPreterc::FCgccpf), orv::prop("Codfornec", &TPreterc::FCodfornec),
             orv::prop("Ordemliqpagar", &TPreterc::FOrdemliqpagar), orv::prop("Telefone", &TPreterc::FTelefone),
             orv::prop("Dt_baixa", &TPreterc::FDt_baixa), orv::prop("Numord", &TPreterc::FNumord),
             orv::prop("Codliqvalor", &TPreterc::FCodliqvalor),
             orv::prop("Codbancodesconto", &TPreterc::FCodbancodesconto),
             orv::prop("Valordescontado", &TPreterc::FValordescontado),
             orv::prop("Datadesconto", &TPreterc::FDatadesconto), orv::prop("Usuario", &TPreterc::FUsuario),
             orv::prop("Bandamagnetica", &TPreterc::FBandamagnetica), orv::prop("Destino", &TPreterc::FDestino),
             orv::prop("Codbancocustodia", &TPreterc::FCodbancocustodia),
             orv::prop("Codcartcustodia", &TPreterc::FCodcartcustodia),
             orv::prop("Numcustodia", &TPreterc::FNumcustodia), orv::prop("Datacustodia", &TPreterc::FDatacustodia),
             orv::prop("Codbancocustodiaant", &TPreterc::FCodbancocustodiaant),
             orv::prop("Codcartcustodiaant", &TPreterc::FCodcartcustodiaant),
             orv::prop("Numcustodiaant", &TPreterc::FNumcustodiaant),
             orv::prop("Datacustodiaant", &TPreterc::FDatacustodiaant),
             orv::prop("Tiposervicocdl", &TPreterc::FTiposervicocdl),
             orv::prop("Protocolocdl", &TPreterc::FProtocolocdl),
             orv::prop("Numautorizacao", &TPreterc::FNumautorizacao), orv::prop("Dt_estorno", &TPreterc::FDt_estorno),
             orv::prop("Juros", &TPreterc::FJuros), orv::prop("Numordreceber", &TPreterc::FNumordreceber),
             orv::prop("Numordmovirec", &TPreterc::FNumordmovirec),
             orv::prop("Numdocorigped", &TPreterc::FNumdocorigped),
             orv::prop("Numordlancctb", &TPreterc::FNumordlancctb))

ORV_REGISTRA(TCheque, orv::prop("Valor", &TCheque::Valor))

void TCheque::SetBomPara(const QString& data)
{
  // The text is kept exactly as given, even when it is no date; trimming applies to the parsing
  // alone.
  FBomPara = data;
  const QString formato = QStringLiteral("dd/MM/yyyy");
  const QDate bomPara = QDate::fromString(FBomPara.trimmed(), formato);
  const QDate emissao = QDate::fromString(Emissao.trimmed(), formato);
  // An issue on the 10th with a good-for date on the 15th of the same month gives 5 days, so
  // "PREDATADO"; the same day gives 0 and an earlier one a negative count, both "A VISTA".
  // Changing Emissao afterwards leaves the type as it was until this setter runs again.
  if (!bomPara.isValid() || !emissao.isValid()) FTipo = QStringLiteral("XX");
  else FTipo = emissao.daysTo(bomPara) > 0 ? QStringLiteral("PREDATADO") : QStringLiteral("A VISTA");
}
