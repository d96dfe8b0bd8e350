/*
 * Turns the facts in TSituacaoTipoOp into a set of effects, one per option, without touching a
 * control. Three layers go into the same result: a baseline that runs only after a kind click, a
 * starting state shared by all kinds, and the kind's column of a constant table. Options that
 * depend on another option's outcome or on the exchange code come last. Later layers overwrite the
 * enabled and visible states of earlier ones, so the order of the steps is part of the rules. An
 * option no step writes keeps its empty optionals, meaning its control stays as it is.
 */
#include "registers/tiposoperacao/URegrasTipoOP.h"
#include <initializer_list>

namespace {

using O = TOpcaoTipoOp;

// One row per option, one cell per kind in the order 1..9, A..E.
// E enabled, D disabled, D0 disabled and unchecked, 0 unchecked, V shown,
// H hidden, "." left as the baseline and the earlier steps made it;
// (1) shown and enabled in a mode when the table has USASUSNF, (2) enabled
// exactly when the purchase-return financial choice is enabled at its first
// item, (3) enabled and shown in a mode.
struct TLinhaRegraTipoOp {
  // One row per option: the cell lookup stops at the first match, while FRegrasTipoOp applies each
  // row it meets, so a duplicate would make the two disagree.
  O opcao;
  // Cell i belongs to the kind at position i of FTiposOperacaoOrdem, so "A" reads cell 9 and "E"
  // cell 13. Reordering either side alone gives kinds each other's rules.
  const char* celulas[14];
};

// clang-format off
const TLinhaRegraTipoOp kRegras[] = {
  {O::PercentualPisCofins,    {"E", ".", "E", "E", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."}},
  {O::Nop,                    {"E", "E", "E", "E", "D", "D", "D", "D", "E", "E", "E", "E", ".", "."}},
  {O::Nop2,                   {"H", "V,E", "V,E", "V,E", "H", "H", "H", "H", "V,E", "V,E", "V,E", "H", ".", "V,E"}},
  {O::ConsiderarVendas,       {"E", ".", ".", ".", "D", "D", "D", "D", "D", "D", ".", ".", ".", "."}},
  {O::ConsiderarComissao,     {"E", ".", ".", ".", "D", "D", "D", "D", "D", "E", ".", ".", ".", "."}},
  {O::IcmsBaseIpi,            {"E", ".", ".", ".", "D", "D", "D", "D", ".", ".", ".", ".", ".", "."}},
  {O::IpiIncidencias,         {".", ".", ".", ".", "D", "D", "D", "D", ".", ".", ".", ".", ".", "."}},
  {O::GeraReceber,            {".", ".", ".", ".", "D", "D", ".", ".", "D", "D", ".", ".", "D", "."}},
  {O::LivroFiscalIcms,        {".", ".", ".", ".", "D", "D", "D", "D", ".", ".", ".", ".", ".", "."}},
  {O::GeraPagar,              {"D", "D", "D", "D", ".", ".", "D", "D", ".", "D", "D", "D", ".", "."}},
  {O::ContaCaixaObrigatoria,  {"D", "D", "D", "D", ".", "D", "D", ".", ".", "D", "D", "D", ".", "."}},
  {O::AtualizaEstoqueEntrega, {"D", ".", ".", ".", "D", "D", "D", "D", ".", ".", ".", ".", ".", "."}},
  {O::BaixaOrdemCompras,      {".", ".", ".", ".", "D", "D", "D", "D", ".", "D", ".", ".", ".", "."}},
  {O::DevolucaoVendas,        {"D", "D", "D", "D", "D", "D", "D", "D", "E", "E", "D", "D", "D", "."}},
  {O::DevolucaoCompras,       {"D", "D", "D", "D", "D", "D", "D", "D", "D", "D", "E", "D0", "D0", "."}},
  {O::IpiNaoDestaca,          {"D0", ".", ".", ".", "D0", "D0", "D0", "D0", "D0", "D0", "D0", ".", ".", "."}},
  {O::EntradaConsignacao,     {"D", "D", "D", "D", "D", "D", "D", "D", ".", "D", "D", "D", ".", "."}},
  {O::DevolucaoConsignacao,   {"D", "D", "D", "D", "D", "D", "D", "D", ".", ".", "D", "D", ".", "."}},
  {O::SaidaConsignacao,       {"D", ".", ".", ".", "D", "D", "D", "D", "D", "D", ".", "D", ".", "."}},
  {O::DevConsigNaoVendida,    {"D", "D", "D", "D", "D", "D", "D", "D", "D", "D", ".", "D", ".", "."}},
  {O::FaturamentoConsignacao, {"D", "E", "E", "D", "D", "D", "D", "D", "D", "D", "D", "D", ".", "."}},
  {O::FatMercConsignacao,     {"D", "D", "D", "D", "D", "D", "D", "D", "E", "D", "D", "D", ".", "."}},
  {O::FinalizacaoPedido,      {"E", "E", "E", "E", "D", "D", "D", "D", "D", "E", "E", "E", ".", "."}},
  {O::FreteSeguroIcms,        {"E", "E", "E", "E", "D", "D", "D", "D", "E", "E", "E", "E", ".", "."}},
  {O::ExigeImportacaoPedido,  {"E", "E", "E", "E", "D", "D", "D", "D", "D", "E", "E", "E", ".", "."}},
  {O::SubstTributariaManual,  {"E", "E", "E", "E", "D0", "D0", "D0", "D0", "D0", "E", "E", "D0", ".", "."}},
  {O::IsencaoIss,             {"E", "0", "0", "E", "0", "0", "0", "0", "0", "0", "0", "0", ".", "."}},
  {O::IpiBaseSt,              {".", "E", "E", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."}},
  {O::OutrasDespesasIcmsSt,   {".", "E", "E", "E", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."}},
  {O::FreteSeguroIcmsSt,      {".", "E", "E", "E", ".", ".", ".", ".", "E", ".", ".", ".", ".", "."}},
  {O::DevolucaoSimbolica,     {"D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "E", "D0", "D0", "."}},
  {O::DevolucaoVariosPedidos, {"D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "E", "D0", "D0", "D0", "."}},
  {O::UsaSus,                 {"(1)", "(1)", "(1)", "(1)", ".", ".", ".", ".", "D", ".", "D", ".", ".", "."}},
  {O::IntegracaoBancaria,     {".", ".", ".", ".", ".", ".", ".", ".", "D", "D", ".", ".", ".", "."}},
  {O::IntegracaoCaixa,        {".", ".", ".", ".", ".", ".", ".", ".", "E", "D", ".", ".", ".", "."}},
  {O::ContaCaixa,             {".", ".", ".", ".", ".", ".", ".", ".", "E", ".", ".", ".", ".", "."}},
  {O::FinanceiroDevolucao,    {".", ".", ".", ".", ".", ".", ".", ".", ".", "D", "E", ".", ".", "."}},
  {O::AbaterOutrasDespesas,   {".", ".", ".", ".", ".", ".", ".", ".", ".", "(2)", "(2)", ".", ".", "."}},
  {O::ContraNotaProdutor,     {".", ".", ".", ".", ".", ".", ".", ".", ".", "V,E", "D0", ".", ".", "."}},
  {O::AtualizaPrecoCusto,     {".", ".", ".", ".", ".", ".", ".", ".", ".", "(3)", "D", ".", ".", "."}},
  {O::IcmsDesonerado,         {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "D", ".", ".", "."}},
};
// clang-format on

int indiceTipo(const QString& tipo) { return int(FTiposOperacaoOrdem().indexOf(tipo)); }

// Sets what is given, keeps the rest; unchecking accumulates.
void aplica(TEfeitoOpcaoTipoOp& e, std::optional<bool> habilitada, std::optional<bool> visivel = std::nullopt,
            bool desmarca = false)
{
  // An empty optional means "no opinion", not "disabled"; that is how a step can change visibility
  // and keep the enabled state an earlier step chose.
  if (habilitada) e.habilitada = habilitada;
  if (visivel) e.visivel = visivel;
  // Once set, the uncheck survives later steps, even one that enables the option again.
  e.desmarca = e.desmarca || desmarca;
}

// Compares whole halves of the field, trimmed, so "1949/    " matches "1949" while a partial code
// such as "194" does not.
bool cfopEh(const QString& campo, const QString& cfop)
{
  const QStringList metades = campo.split(QLatin1Char('/'));
  for (const QString& m : metades)
    if (m.trimmed() == cfop) return true;
  return false;
}

} // namespace

const QStringList& FTiposOperacaoOrdem()
{
  // Built once on the first call and shared by reference. Lookups in it are exact, so an empty or
  // lower-case code is not found and yields index -1.
  static const QStringList tipos = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E"};
  return tipos;
}

QString FCelulaRegraTipoOp(TOpcaoTipoOp opcao, const QString& tipo)
{
  const int i = indiceTipo(tipo);
  // An unknown or empty kind reads as "no rule", which also keeps -1 from indexing the cells.
  if (i < 0) return QStringLiteral(".");
  for (const TLinhaRegraTipoOp& l : kRegras)
    if (l.opcao == opcao) return QString::fromLatin1(l.celulas[i]);
  // Reached by options without a row, such as GeraContabilidade, which only the baseline handles.
  return QStringLiteral(".");
}

QStringList FNotasDoTipo(const QString& tipo, const QString& nop, const QString& nop2)
{
  QStringList notas = {QStringLiteral("(Nenhum)")};
  if (tipo == u"2" || tipo == u"3" || tipo == u"4") {
    notas << QStringLiteral("Nota de Faturamento E-commerce");
  } else if (tipo == u"A") {
    // The credit note is offered when either field holds 1949 in either half, so the list for kind
    // A has to be rebuilt when a CFOP changes.
    if (cfopEh(nop, QStringLiteral("1949")) || cfopEh(nop2, QStringLiteral("1949")))
      notas << QStringLiteral("Nota de crédito de ICMS");
  } else if (tipo == u"B") {
    notas << QStringLiteral("Nota de anulação de frete");
  } else if (tipo == u"C") {
    notas << QStringLiteral("Nota de Complemento de Valor") << QStringLiteral("Nota de Complemento de DIFAL")
          << QStringLiteral("Nota de Faturamento E-commerce") << QStringLiteral("Nota de Complemento de FCP/FCP ST");
  } else if (tipo == u"D") {
    notas << QStringLiteral("Nota de Complemento de Importação");
  }
  return notas;
}

TRegrasAplicadasTipoOp FRegrasTipoOp(const TSituacaoTipoOp& s)
{
  TRegrasAplicadasTipoOp r;
  // Any non-empty mode counts here, not just inclusion and alteration.
  const bool emModo = !s.modo.isEmpty();
  const bool tipoNove = s.tipo == u"9";

  // A kind click first puts the options into their baseline, unless the
  // change is limited (Alteração without the manager's release).
  if (s.mudouTipo) {
    // Decided outside the release test below, so a limited change empties the second CFOP too.
    // Clicking kind "5" sets the flag; clicking "9" does not.
    r.limpaNop2 = !QStringList{"2", "3", "4", "9", "A", "B"}.contains(s.tipo);
    // When the baseline is skipped, "." cells fall back to what the window already shows. Going
    // from kind 5 to 2, ConsiderarVendas stays as kind 5 left it; with the release it is enabled
    // again.
    if (!(s.modo == u"A" && !s.liberado)) {
      for (O o : {O::AtualizaEstoqueEntrega, O::ConsiderarVendas, O::Nop, O::GeraReceber, O::GeraContabilidade,
                  O::LivroFiscalIcms, O::GeraPagar, O::ContaCaixaObrigatoria, O::BaixaOrdemCompras,
                  O::ConsiderarComissao, O::IcmsBaseIpi, O::InformarObsLivros, O::RetemInssNfs, O::NaoGeraPisCofins,
                  O::IpiIncidencias, O::SugestaoCompra, O::FreteSeguroIcms, O::DevolucaoVendas, O::DevolucaoCompras,
                  O::IntegracaoBancaria, O::IntegracaoCaixa, O::EntradaConsignacao, O::DevolucaoConsignacao,
                  O::SaidaConsignacao, O::DevConsigNaoVendida, O::FaturamentoConsignacao, O::FatMercConsignacao,
                  O::FinalizacaoPedido})
        aplica(r[o], true);
      for (O o : {O::ExigeImportacaoPedido, O::IsencaoIss, O::SubstTributariaManual, O::AdmCartoes})
        aplica(r[o], std::nullopt, true);
      aplica(r[O::UsaSus], std::nullopt, false);
      aplica(r[O::AtualizaPrecoCusto], std::nullopt, false);
      aplica(r[O::IpiNaoDestaca], false);
      // Only a kind click unchecks this option. For kind A the table then shows and enables it,
      // and the uncheck still holds.
      aplica(r[O::ContraNotaProdutor], std::nullopt, std::nullopt, true);
      aplica(r[O::Nop2], false, false);
      // The table enables ContaCaixa for kind 9 as well, so a limited change still reaches it;
      // EntradaProdutos has no row and changes only here.
      aplica(r[O::ContaCaixa], tipoNove);
      aplica(r[O::EntradaProdutos], tipoNove);
    }
  }

  // What every kind starts from.
  aplica(r[O::UsaSus], false, false);
  // In mode "A" without a kind click the current visibility is kept, unless the "(3)" cell shows
  // the option.
  if (s.modo != u"A") aplica(r[O::AtualizaPrecoCusto], std::nullopt, false);
  aplica(r[O::ContraNotaProdutor], false, false);
  // Disabled on every run, so for these options a "." cell ends as disabled, not unchanged.
  // PercentualPisCofins is enabled for kinds 1, 3 and 4 and stays disabled for kind 2.
  for (O o : {O::AtualizaPrecoCusto, O::PercentualPisCofins, O::IpiBaseSt, O::IsencaoIss, O::OutrasDespesasIcmsSt,
              O::FreteSeguroIcmsSt})
    aplica(r[o], false);
  r.limpaCreditoIcms = s.tipo != u"A";

  // The special notes of the kind.
  r.notas = FNotasDoTipo(s.tipo, s.nop, s.nop2);
  // Kind A keeps the list enabled even when "(Nenhum)" is its single item, that is, before a 1949
  // CFOP is entered.
  r.notasHabilitadas = r.notas.size() > 1 || s.tipo == u"A";

  // The kind table.
  for (const TLinhaRegraTipoOp& l : kRegras) {
    const int i = indiceTipo(s.tipo);
    // The index is the same for each row, so an unknown kind ends the loop at once and keeps just
    // the states set above.
    if (i < 0) break;
    const QString c = QString::fromLatin1(l.celulas[i]);
    TEfeitoOpcaoTipoOp& e = r[l.opcao];
    // "." and "(2)" match no branch here and leave the effect as it stands.
    if (c == u"E") aplica(e, true);
    else if (c == u"D") aplica(e, false);
    else if (c == u"D0") aplica(e, false, std::nullopt, true);
    else if (c == u"0") aplica(e, std::nullopt, std::nullopt, true);
    else if (c == u"V,E") aplica(e, true, true);
    else if (c == u"H") aplica(e, std::nullopt, false);
    else if (c == u"(1)") {
      // If either condition fails, the hidden and disabled state set before the table remains.
      if (emModo && s.colunaUsaSus) aplica(e, true, true);
    } else if (c == u"(3)") {
      if (emModo) aplica(e, true, true);
    }
  }
  // (2): follows the purchase-return financial choice as the table left it.
  if (FCelulaRegraTipoOp(O::AbaterOutrasDespesas, s.tipo) == u"(2)") {
    // Read after the loop so the result does not depend on row order. Kind A has the financial
    // choice disabled, so AbaterOutrasDespesas is disabled too; kind B has it enabled, so the
    // selected item decides: 0 enables, 1 or -1 disables.
    const bool financeiro = r[O::FinanceiroDevolucao].habilitada.value_or(s.financeiroDevolucaoHabilitado);
    aplica(r[O::AbaterOutrasDespesas], financeiro && s.itemFinanceiroDevolucao == 0);
  }

  // Applied on each run, so a limited change enables it as well.
  aplica(r[O::InformarObsLivros], true);

  // Exchange types earn no commission.
  const bool comissao = r[O::ConsiderarComissao].habilitada.value_or(s.comissaoHabilitada);
  // Tests the state the rules produced, or the window's own where they set none. For kind 5 the
  // table has already disabled the commission, so nothing is unchecked here and no notice is
  // raised.
  if (s.modo == u"A" && comissao && s.codigoDeTroca) {
    aplica(r[O::ConsiderarComissao], false, std::nullopt, true);
    r.mostraInfoComissao = true;
  }
  return r;
}

bool FTipoOpEntre(const QString& tipo, const char* tipos)
{
  // The length test matters because contains() is a substring search: an empty code would match
  // any list, and "23" would match "234AB".
  return tipo.size() == 1 && QString::fromLatin1(tipos).contains(tipo);
}
