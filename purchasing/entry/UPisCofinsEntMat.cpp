/*
 * Works out the PIS/COFINS bases and amounts of a purchase entry from its saved rows and the
 * values in TNotaPisCofins. The switches read by FLeOperacaoPisCofins and the total from
 * FTotalRateioItens both go into FBasePisCofinsItem, which turns an item's value into its part of
 * the header amounts. PCarregaPisCofinsItens hands the results to a list per material, while
 * PRecalculaPisCofinsItens writes amounts back to the items. The two bases read the switches from
 * opposite ends: the header base starts from the full total and removes on "N", the item base
 * starts from the goods and adds on "S", so an empty switch counts in the first and not in the
 * second.
 */
#include "purchasing/entry/UPisCofinsEntMat.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/fiscal/UClassPisCofinsValidacoes.h"

namespace entmat {

namespace {

const char* const kSqlItensPisCofins = "Select * From NfEntrIMat Where CodEmpresa = :PCodEmpresa "
                              "And NumeroNf = :PNumeroNf And CodFornec = :PCodFornec";

// The selects on the items, the select on the header and the update all take their key from here,
// so they address the same entry. A statement passed in must name these three parameters exactly.
void chaveItensPisCofins(TConsulta& q, const TNotaPisCofins& nota)
{
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FZeroEsquerda(nota.filial, 2));
  q.ParamByName(QStringLiteral("PNumeroNf")).setAsString(FZeroEsquerda(FNumeroNf9(nota.numeroNf), 9));
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(FZeroEsquerda(nota.codFornec, 6));
}

// Exactly "S" lets an amount in; "N" and an empty switch both keep it out.
bool entraNaBasePisCofins(const QString& chave) { return chave == u"S"; }

} // namespace

// An operation that is not found comes back with existe false and empty switches. With those, the
// header base is the whole TotalNf and an item's base is plain quantity times price.
TOperacaoPisCofins FLeOperacaoPisCofins(TConexaoBanco* conexao, const QString& codOper)
{
  TOperacaoPisCofins op;
  TConsulta q(conexao);
  // The fields are read by position below, so a column added or moved here must move the indexes
  // with it.
  q.setSQL(QStringLiteral("Select NaoGeraPisCofins, PisCofinsIncideFrete, PisCofinsIncideEncargos, "
                          "PisCofinsIncideDescontos, PisCofinsIncideIpi, PisCofinsIncideIcmsSt, DescontoReduzBaseIpi "
                          "From CdOperc Where CodOper = :PCodOper"));
  q.ParamByName(QStringLiteral("PCodOper")).setAsString(codOper.trimmed());
  q.Open();
  if (q.IsEmpty()) return op;
  op.existe = true;
  op.naoGeraPisCofins = q.Fields(0).AsInteger();
  op.incideFrete = q.Fields(1).AsString().trimmed();
  op.incideEncargos = q.Fields(2).AsString().trimmed();
  op.incideDescontos = q.Fields(3).AsString().trimmed();
  op.incideIpi = q.Fields(4).AsString().trimmed();
  op.incideIcmsSt = q.Fields(5).AsString().trimmed();
  op.descontoReduzBaseIpi = q.Fields(6).AsString().trimmed();
  return op;
}

double FBasePisCofinsCab(const TNotaPisCofins& nota, const TOperacaoPisCofins& operacao)
{
  // With a total of 1000 and a freight of 50 under "N", the base is 950.
  double base = nota.totalNf;
  if (operacao.incideFrete == u"N") base -= nota.freteNf;
  if (operacao.incideEncargos == u"N") base -= nota.encargos;
  if (operacao.incideIpi == u"N") base -= nota.totalIpi;
  if (operacao.incideIcmsSt == u"N") base -= nota.icmSubstit;
  // The total already has the discounts taken off, so leaving them out means adding them back. The
  // percentage is applied to TotalNf, not to the base reduced above: 1000 with a discount of 20
  // and 5 percent gives 1000 + 20 + 50 = 1070.
  if (operacao.incideDescontos == u"N") {
    base += nota.descVlrNf;
    if (nota.descPerc > 0) base += nota.totalNf * nota.descPerc / 100.0;
  }
  return base;
}

bool FModeloAbreBase(const QString& modelo, const QString& regimeFilial)
{
  return modelo == u"06" && regimeFilial == u"R";
}

bool FModeloBaseVezesAliquota(const QString& modelo, const QString& regimeFilial)
{
  // The models are compared as text, so "8" does not match "08".
  static const QStringList modelos = {"08", "8B", "09", "10", "11", "26", "57"};
  return modelos.contains(modelo) || FModeloAbreBase(modelo, regimeFilial);
}

// The ranges are tested in order and the first that matches decides. The rate matters only for
// codes that passed the first two tests.
QString FMensagemCstAliquota(const QString& imposto, const QString& cst, double aliquota)
{
  bool ok = false;
  int codigo = cst.trimmed().toInt(&ok);
  // An empty or non-numeric CST counts as 0 and so gets the refusal for codes below 50.
  if (!ok) codigo = 0;
  if (codigo < 50)
    return QString::fromUtf8("O código CST informado para ") + imposto + QString::fromUtf8(" é para operações de saída.");
  if ((codigo >= 57 && codigo <= 59) || codigo == 68 || codigo == 69 || (codigo >= 76 && codigo <= 97))
    return QString::fromUtf8("Código inválido de CST informado para ") + imposto + QStringLiteral(".");
  if ((codigo >= 50 && codigo <= 56) || (codigo >= 60 && codigo <= 67)) {
    if (aliquota > 0) return {};
    return QString::fromUtf8("O código CST informado para ") + imposto +
           QString::fromUtf8(" gera crédito, \r\nmas está com a alíquota zerada!");
  }
  // The reverse of the test above: these codes carry no credit, so a zero rate is the accepted
  // one.
  if ((codigo >= 70 && codigo <= 75) || codigo == 99) {
    if (aliquota <= 0) return {};
    return QString::fromUtf8("O código CST informado para ") + imposto +
           QString::fromUtf8(" não gera crédito\r\nmas está com a alíquota maior que zero!");
  }
  // Code 98 falls in none of the ranges and is accepted with any rate.
  return {};
}

double FTotalRateioItens(TConexaoBanco* conexao, const TNotaPisCofins& nota)
{
  if (nota.aba == TAbaPisCofins::Outra) return 0;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Quantidade, PrecoNf, CodMat, DescVlr From NfEntrIMat Where CodEmpresa = "
                          ":PCodEmpresa And NumeroNf = :PNumeroNf And CodFornec = :PCodFornec"));
  chaveItensPisCofins(q, nota);
  q.Open();
  double total = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    // On the items tab the saved rows of the material being edited give way to the typed values
    // added after the loop; otherwise it would count twice. With A saved as 2 x 10, B as 1 x 30
    // and A now typed as 3 x 10, the total is 30 + 30 = 60.
    if (nota.aba == TAbaPisCofins::Itens && q.Fields(2).AsString() == nota.codMat) continue;
    total += q.Fields(0).AsFloat() * q.Fields(1).AsFloat();
  }
  if (nota.aba == TAbaPisCofins::Itens && !nota.codMat.isEmpty()) total += nota.quantidade * nota.precoNf;
  return total;
}

double FBasePisCofinsItem(double totalRateio, const TNotaPisCofins& nota, const TOperacaoPisCofins& operacao,
                          double valor, double desconto, double preco, double quantidade)
{
  // Guards the division below; the result is 0 even when quantity times price is not.
  if (totalRateio == 0) return 0;
  // With a total of 1000 and a value of 200 the share is 0.2: an IPI of 100 adds 20 and a freight
  // of 50 adds 10, so goods of 200 give a base of 230.
  const double parte = valor / totalRateio;
  double base = quantidade * preco;
  if (entraNaBasePisCofins(operacao.incideIpi)) base += nota.totalIpi * parte;
  if (entraNaBasePisCofins(operacao.incideIcmsSt)) base += nota.icmSubstit * parte;
  if (entraNaBasePisCofins(operacao.incideFrete)) base += nota.freteNf * parte;
  if (entraNaBasePisCofins(operacao.incideEncargos)) base += nota.encargos * parte;
  // The whole right side is subtracted. desconto is the discount of the full line, not of one
  // unit, and is taken off unapportioned.
  if (entraNaBasePisCofins(operacao.incideDescontos)) base -= nota.descVlrNf * parte + desconto;
  return base;
}

// Queries the saved items on each call. Loops over items compute the total once and use the
// overload above instead.
double FBasePisCofinsItem(TConexaoBanco* conexao, const TNotaPisCofins& nota, const TOperacaoPisCofins& operacao,
                          double valor, double desconto, double preco, double quantidade)
{
  return FBasePisCofinsItem(FTotalRateioItens(conexao, nota), nota, operacao, valor, desconto, preco, quantidade);
}

void PCarregaPisCofinsItens(TConexaoBanco* conexao, const TNotaPisCofins& nota, TClassPisCofinsValidacoes& lista)
{
  TConsulta itens(conexao);
  itens.setSQL(QString::fromLatin1(kSqlItensPisCofins));
  chaveItensPisCofins(itens, nota);
  itens.Open();
  // Returning before PLimpaItens leaves the list as it was when the entry has no saved items.
  if (itens.IsEmpty()) return;
  lista.PLimpaItens();

  const TOperacaoPisCofins operacao = FLeOperacaoPisCofins(conexao, nota.codOper);
  // The saved header totals.
  double totalNf = 0, icmSubstit = 0, freteNf = 0, encNaoTribut = 0, encargos = 0, totalIpi = 0, descVlrNf = 0,
         descPerc = 0;
  // These locals stay 0 or empty when the header has no saved row. They serve the discount
  // calculation only; the base share further down uses the values in nota.
  QString descontoAbateIcms;
  {
    TConsulta cab(conexao);
    cab.setSQL(QStringLiteral("Select TotalNf, IcmSubstit, FreteNf, EncNaoTribut, Encargos, TotalIpi, DescVlrNf, "
                              "DescPerc, DescontoAbateIcms From NfEntrCMat Where CodEmpresa = :PCodEmpresa "
                              "And NumeroNf = :PNumeroNf And CodFornec = :PCodFornec"));
    chaveItensPisCofins(cab, nota);
    cab.Open();
    if (!cab.IsEmpty()) {
      totalNf = cab.Fields(0).AsFloat();
      icmSubstit = cab.Fields(1).AsFloat();
      freteNf = cab.Fields(2).AsFloat();
      encNaoTribut = cab.Fields(3).AsFloat();
      encargos = cab.Fields(4).AsFloat();
      totalIpi = cab.Fields(5).AsFloat();
      descVlrNf = cab.Fields(6).AsFloat();
      descPerc = cab.Fields(7).AsFloat();
      descontoAbateIcms = cab.Fields(8).AsString().trimmed();
    }
  }
  const double totalRateio = FTotalRateioItens(conexao, nota);

  itens.First();
  while (!itens.Eof()) {
    const QString codMat = itens.FieldByName(QStringLiteral("CODMAT")).AsString();
    // q and ipi add up over the run of rows; the other variables keep what its last row holds.
    double q = 0, ipi = 0, preco = 0, descItem = 0, aliqPis = 0, aliqCofins = 0, vlrPis = 0, vlrCofins = 0;
    QString cstPis, cstCofins;
    // A run of consecutive rows of the same material.
    while (!itens.Eof() && itens.FieldByName(QStringLiteral("CODMAT")).AsString() == codMat) {
      const double qtde = itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
      preco = itens.FieldByName(QStringLiteral("PRECONF")).AsFloat();
      descItem = itens.FieldByName(QStringLiteral("DESCVLR")).AsFloat();
      // IPI is computed on the discounted value, and the item discount is put back unless the
      // operation lets it reduce the base. For 10 units at 20 with a discount of 2 and a header
      // percentage of 10, the base is 10 x 18 x 0.9 = 162, or 182 with the discount put back.
      double baseIpi = qtde * (preco - descItem) * (1 - descPerc / 100.0);
      if (operacao.descontoReduzBaseIpi != u"S") baseIpi += qtde * descItem;
      ipi += itens.FieldByName(QStringLiteral("ALIQIPI")).AsFloat() / 100.0 * baseIpi;
      q += qtde;
      cstPis = itens.FieldByName(QStringLiteral("CSTPIS")).AsString();
      cstCofins = itens.FieldByName(QStringLiteral("CSTCOFINS")).AsString();
      aliqPis = itens.FieldByName(QStringLiteral("ALIQPIS")).AsFloat();
      aliqCofins = itens.FieldByName(QStringLiteral("ALIQCOFINS")).AsFloat();
      vlrPis = itens.FieldByName(QStringLiteral("VLRPIS")).AsFloat();
      vlrCofins = itens.FieldByName(QStringLiteral("VLRCOFINS")).AsFloat();
      // This advance also drives the outer loop, which has no Next of its own. The inner loop runs
      // at least once per pass because codMat comes from the current row.
      itens.Next();
    }
    double precoLiquido = preco;
    if (operacao.incideDescontos == u"S") {
      const double liquido = preco - descItem - descPerc / 100.0 * preco;
      // The header total without taxes, freight and charges is what the material's net value is
      // measured against. For 10 units at 20 with an item discount of 2, the net value is 180;
      // against 900 the fraction is 0.2. A header discount of 50 then takes 50 x 0.2 / 10 = 1 per
      // unit, and the price falls from 20 to 17.
      double totalLiquido = totalNf - icmSubstit - freteNf - encNaoTribut - encargos - totalIpi;
      if (descontoAbateIcms == u"S" && descVlrNf > 0) totalLiquido += descVlrNf;
      const double fracao = (q * liquido == 0 || totalLiquido == 0) ? 0.0 : q * liquido / totalLiquido;
      double descontoPreco = descItem;
      if (descVlrNf > 0 || descPerc > 0) {
        // A material whose quantities add up to 0 takes no share of the
        // header discount.
        if (q != 0) descontoPreco += descVlrNf * fracao / q;
        descontoPreco += descPerc / 100.0 * preco;
      }
      precoLiquido = preco - descontoPreco;
    }
    lista.PAdicionaItem(conexao, codMat, cstPis, cstCofins, aliqPis, aliqCofins, precoLiquido * q, ipi, q, vlrPis,
                        vlrCofins);
    // Quantity, price and item discount go in as 0, so only the material's share of the header
    // amounts comes back, without the goods value already passed to PAdicionaItem. It can be
    // negative when the discounts enter.
    lista.PAtribuiBaseAdicional(codMat, FBasePisCofinsItem(totalRateio, nota, operacao, preco * q, 0, 0, 0));
  }
}

void PRecalculaPisCofinsItens(TConexaoBanco* conexao, const TNotaPisCofins& nota)
{
  TConsulta itens(conexao);
  itens.setSQL(QString::fromLatin1(kSqlItensPisCofins));
  chaveItensPisCofins(itens, nota);
  itens.Open();
  if (itens.IsEmpty()) return;
  const TOperacaoPisCofins operacao = FLeOperacaoPisCofins(conexao, nota.codOper);
  // One reading serves all rows, since the update below changes neither quantity nor price.
  const double totalRateio = FTotalRateioItens(conexao, nota);

  TConsulta grava(conexao);
  grava.setSQL(QStringLiteral("Update NfEntrIMat Set VlrPis = :PVlrPis, VlrCofins = :PVlrCofins "
                              "Where CodEmpresa = :PCodEmpresa And NumeroNf = :PNumeroNf "
                              "And CodFornec = :PCodFornec And CodMat = :PCodMat"));
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const double qtde = itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    const double preco = itens.FieldByName(QStringLiteral("PRECONF")).AsFloat();
    const double desconto = itens.FieldByName(QStringLiteral("DESCVLR")).AsFloat();
    // DESCVLR is per unit and is multiplied up here, as FBasePisCofinsItem expects the discount of
    // the line.
    const double base = FBasePisCofinsItem(totalRateio, nota, operacao, preco * qtde, qtde * desconto, preco, qtde);
    chaveItensPisCofins(grava, nota);
    // The base stays unrounded until this point, so rounding happens once per tax: a base of 200
    // at 1.65 percent stores 3.30.
    grava.ParamByName(QStringLiteral("PVlrPis"))
      .setAsFloat(FArredonda(itens.FieldByName(QStringLiteral("ALIQPIS")).AsFloat() * base / 100.0, 2));
    grava.ParamByName(QStringLiteral("PVlrCofins"))
      .setAsFloat(FArredonda(itens.FieldByName(QStringLiteral("ALIQCOFINS")).AsFloat() * base / 100.0, 2));
    grava.ParamByName(QStringLiteral("PCodMat")).setAsString(itens.FieldByName(QStringLiteral("CODMAT")).AsString());
    grava.ExecSQL();
  }
}

} // namespace entmat
