#pragma once
// The PIS/COFINS of a purchase entry without its window: the operation's
// incidence switches, the header base and the model test, the check of a
// header CST against its rate, each item's base with its share of the
// invoice's IPI, ICMS-ST, freight, charges and discounts, the rebuilding of
// the per-material list from the saved items, and the recomputation of the
// saved items' amounts. The window gathers what its edits show into
// TNotaPisCofins and calls these.
#include <QString>

class TConexaoBanco;
class TClassPisCofinsValidacoes;

namespace entmat {

// The operation's switches (CDOPERC): whether freight, charges, discounts,
// IPI and ICMS-ST enter the base ("S"/"N", possibly empty), whether the
// operation generates PIS/COFINS and whether the item discount reduces the
// IPI base.
struct TOperacaoPisCofins {
  bool existe = false;
  int naoGeraPisCofins = 0;
  QString incideFrete, incideEncargos, incideDescontos, incideIpi, incideIcmsSt;
  QString descontoReduzBaseIpi;
};
TOperacaoPisCofins FLeOperacaoPisCofins(TConexaoBanco* conexao, const QString& codOper);

// Which tab of the window is shown: the apportionment of the item bases
// counts the saved items on the header tab, the other saved items and the
// item being typed on the items tab, and nothing on any other tab.
enum class TAbaPisCofins { Cabecalho, Itens, Outra };

// The header values of the edits and the key of the entry.
struct TNotaPisCofins {
  QString filial, numeroNf, codFornec, codOper;
  double totalNf = 0, freteNf = 0, encargos = 0, totalIpi = 0, icmSubstit = 0, descVlrNf = 0, descPerc = 0;
  TAbaPisCofins aba = TAbaPisCofins::Cabecalho;
  // The item edits (items tab).
  QString codMat;
  double quantidade = 0, precoNf = 0;
};

// The header base: TotalNf less what the operation leaves out ("N"; an empty
// switch counts as entering); discounts left out are added back. Unrounded.
double FBasePisCofinsCab(const TNotaPisCofins& nota, const TOperacaoPisCofins& operacao);

// Whether the header amounts are base times rate for the model (08, 8B, 09,
// 10, 11, 26, 57; 06 only for a branch of regime "R"), and whether the base
// edits are opened for it (06 of regime "R").
bool FModeloBaseVezesAliquota(const QString& modelo, const QString& regimeFilial);
bool FModeloAbreBase(const QString& modelo, const QString& regimeFilial);

// The refusal of a header CST against its rate, for the tax named ("PIS" or
// "COFINS"); empty when they agree.
QString FMensagemCstAliquota(const QString& imposto, const QString& cst, double aliquota);

// The apportionment total: quantity times price of the items that count on
// the tab shown (see TAbaPisCofins).
double FTotalRateioItens(TConexaoBanco* conexao, const TNotaPisCofins& nota);
// An item's base: quantidade x preco plus its share (valor / total) of the
// header amounts the operation takes in ("S"), less its share of the header
// discount and the item discount; 0 when the total is 0.
double FBasePisCofinsItem(double totalRateio, const TNotaPisCofins& nota, const TOperacaoPisCofins& operacao,
                          double valor, double desconto, double preco, double quantidade);
double FBasePisCofinsItem(TConexaoBanco* conexao, const TNotaPisCofins& nota, const TOperacaoPisCofins& operacao,
                          double valor, double desconto, double preco, double quantidade);

// Rebuilds the list from the saved items of the entry (nothing when it has
// none): one entry per material with its quantity, IPI, net goods value,
// stored amounts and base share. A material whose quantities add up to 0
// takes no share of the header discount.
void PCarregaPisCofinsItens(TConexaoBanco* conexao, const TNotaPisCofins& nota, TClassPisCofinsValidacoes& lista);

// Recomputes VLRPIS and VLRCOFINS of every saved item and writes them on the
// connection, inside the transaction the caller holds there (started and
// committed by the caller: all items or none).
void PRecalculaPisCofinsItens(TConexaoBanco* conexao, const TNotaPisCofins& nota);

} // namespace entmat
