/*
 * Keeps the PIS/COFINS entries of an invoice by product code, and checks a CST edit together with
 * its rate edit. Lookups compare codes exactly, scanning from the front, so callers must pass a
 * code in the same form each time. Two kinds of amount live side by side: the per-item queries
 * compute from base and rate, while the totals add the stored amounts, so a new base share moves
 * the former and leaves the latter. The edit checks work on the edits they are given and do not
 * read the entries.
 */
#include "purchasing/fiscal/UClassPisCofinsValidacoes.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/fiscal/UCampoPisCofins.h"

namespace {

// Shared by adding and updating, so both fill the same fields. The product code, the ST flags and
// the base share are not among them, so an update keeps those.
void PAtribuiValores(TClassPisCofins& item, const QString& cstPis, const QString& cstCofins, double aliqPis,
                     double aliqCofins, double valorBase, double valorIpi, double quantidade, double valorPis,
                     double valorCofins)
{
  item.CstPis = cstPis;
  item.CstCofins = cstCofins;
  item.AliqPis = aliqPis;
  item.AliqCofins = aliqCofins;
  item.ValorBase = valorBase;
  item.ValorIpi = valorIpi;
  item.Quantidade = quantidade;
  item.ValorPis = valorPis;
  item.ValorCofins = valorCofins;
}

} // namespace

void TClassPisCofinsValidacoes::PAdicionaItem(TConexaoBanco* conexao, const QString& codigo, const QString& cstPis,
                                              const QString& cstCofins, double aliqPis, double aliqCofins,
                                              double valorBase, double valorIpi, double quantidade, double valorPis,
                                              double valorCofins)
{
  // A repeated code returns before the query runs; PAtualizaItem is the way to change an existing
  // entry.
  if (FLocalizaItem(codigo)) return;
  auto item = std::make_unique<TClassPisCofins>();
  item->CodProduto = codigo;
  PAtribuiValores(*item, cstPis, cstCofins, aliqPis, aliqCofins, valorBase, valorIpi, quantidade, valorPis, valorCofins);
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select PisEnt_ST, CofinsEnt_ST From ProdutoDetalhe Where CodProd = :PCodProd"));
  q.ParamByName(QStringLiteral("PCodProd")).setAsString(codigo);
  q.Open();
  // Without a product row both flags keep their default of false.
  if (!q.IsEmpty()) {
    item->PisST = q.Fields(0).AsInteger() == 1;
    item->CofinsST = q.Fields(1).AsInteger() == 1;
  }
  m_itens.Add(std::move(item));
}

void TClassPisCofinsValidacoes::PAtualizaItem(const QString& codigo, const QString& cstPis, const QString& cstCofins,
                                              double aliqPis, double aliqCofins, double valorBase, double valorIpi,
                                              double quantidade, double valorPis, double valorCofins)
{
  if (TClassPisCofins* item = FLocalizaItem(codigo))
    PAtribuiValores(*item, cstPis, cstCofins, aliqPis, aliqCofins, valorBase, valorIpi, quantidade, valorPis,
                    valorCofins);
}

void TClassPisCofinsValidacoes::PAtribuiBaseAdicional(const QString& codigo, double valor)
{
  // The scan goes on after a match, unlike FLocalizaItem: PAdicionaItem keeps codes unique, but a
  // caller can append a repeated code through Itens().
  for (int i = 0; i < m_itens.Count(); ++i)
    if (m_itens.GetItem(i)->CodProduto == codigo) m_itens.GetItem(i)->SetBaseAdicional(valor);
}

// The list keeps ownership of the entry returned. The pointer outlives later additions, since the
// vector holds pointers to the entries, but not the removal of that entry or PLimpaItens.
TClassPisCofins* TClassPisCofinsValidacoes::FLocalizaItem(const QString& codigo) const
{
  for (int i = 0; i < m_itens.Count(); ++i)
    if (m_itens.GetItem(i)->CodProduto == codigo) return m_itens.GetItem(i);
  return nullptr;
}

double TClassPisCofinsValidacoes::FValorPisItem(const QString& codigo) const
{
  const TClassPisCofins* item = FLocalizaItem(codigo);
  return item ? item->FValorPis() : 0.0;
}

double TClassPisCofinsValidacoes::FValorCofinsItem(const QString& codigo) const
{
  const TClassPisCofins* item = FLocalizaItem(codigo);
  return item ? item->FValorCofins() : 0.0;
}

double TClassPisCofinsValidacoes::FTotalPis() const
{
  double total = 0;
  for (int i = 0; i < m_itens.Count(); ++i) total += m_itens.GetItem(i)->ValorPis;
  // Rounding happens once, on the sum: 1.004 + 1.004 gives 2.008 and so 2.01, where rounding each
  // amount first would give 2.00.
  return FArredonda(total, 2);
}

double TClassPisCofinsValidacoes::FTotalCofins() const
{
  double total = 0;
  for (int i = 0; i < m_itens.Count(); ++i) total += m_itens.GetItem(i)->ValorCofins;
  return FArredonda(total, 2);
}

void TClassPisCofinsValidacoes::PRemoveItem(const QString& codigo)
{
  for (int i = 0; i < m_itens.Count(); ++i)
    if (m_itens.GetItem(i)->CodProduto == codigo) {
      // Deleting shifts the later entries down one index, so the loop ends here; a further entry
      // with the same code would stay.
      m_itens.Delete(i);
      return;
    }
}

void TClassPisCofinsValidacoes::PLimpaItens() { m_itens.Limpa(); }

// Codes such as 04 or 73 are neither here nor in FCstsAliquotaZero, so these two lists put no
// condition on their rate.
QString TClassPisCofinsValidacoes::FCstsAliquotaDiferenteZero()
{
  return QStringLiteral("01/02/03/50/51/52/53/54/55/56/60/61/62/63/64/65/66/67");
}

QString TClassPisCofinsValidacoes::FCstsAliquotaZero() { return QStringLiteral("49/98/99"); }

QString TClassPisCofinsValidacoes::FCstsEntrada()
{
  QStringList codigos;
  // Numbers from 50 up already have two digits, so they match padded CSTs without padding here.
  for (int c = 50; c <= 99; ++c) codigos << QString::number(c);
  return codigos.join(QLatin1Char('/'));
}

bool TClassPisCofinsValidacoes::FCstNaLista(const QString& cst, const QString& lista)
{
  // Whole codes are compared, so "5" is not found in "50/51". The empty CST is ruled out first
  // because splitting an empty list yields one empty part, which would match it.
  return !cst.isEmpty() && lista.split(QLatin1Char('/')).contains(cst);
}

bool TClassPisCofinsValidacoes::FValidaPisProduto(TCampoPisCofins& cst, TCampoPisCofins& aliquota,
                                                  bool validaAliquota, bool naoGeraPisCofins,
                                                  const QString& codProduto)
{
  return validaProduto(QStringLiteral("PIS"), cst, aliquota, validaAliquota, naoGeraPisCofins, codProduto);
}

bool TClassPisCofinsValidacoes::FValidaCofinsProduto(TCampoPisCofins& cst, TCampoPisCofins& aliquota,
                                                     bool validaAliquota, bool naoGeraPisCofins,
                                                     const QString& codProduto)
{
  return validaProduto(QStringLiteral("COFINS"), cst, aliquota, validaAliquota, naoGeraPisCofins, codProduto);
}

// Checks the CST first and the rate after it, stopping at the first refusal, so one call shows at
// most one box. With naoGeraPisCofins off, a typed "5" becomes "05", is not among the entry codes
// 50 to 99, and is cleared and refused.
bool TClassPisCofinsValidacoes::validaProduto(const QString& imposto, TCampoPisCofins& cst,
                                              TCampoPisCofins& aliquota, bool validaAliquota,
                                              bool naoGeraPisCofins, const QString& codProduto)
{
  // A disabled edit cannot take the focus, so the cursor then goes to the CST, the edit the user
  // can still change.
  const auto focaAliquota = [&] {
    if (aliquota.habilitado())
      aliquota.foca(false);
    else
      cst.foca(false);
  };
  // The blank test precedes the padding, so an edit left blank is not rewritten.
  if (cst.texto().trimmed().isEmpty()) {
    aliquota.setValor(0);
    return true;
  }
  const QString codigo = FZeroEsquerda(cst.texto(), 2);
  cst.setTexto(codigo);
  if (naoGeraPisCofins && codigo != u"98" && codigo != u"99") {
    TMessageUtil::FAlerta(QString::fromUtf8(
                            "O tipo de operação do cabeçalho da nota possui marcado em seu cadastro o parâmetro "
                            "\"NÃO GERAR VALOR PARA PIS/COFINS NA EMISSÃO DE NF\", portanto o CST do ") +
                          imposto +
                          QString::fromUtf8(" deverá ser \"98 - Outras Operações de Entrada\" ou \"99 - Outras "
                                            "Operações\"."));
    cst.foca(false);
    return false;
  }
  // The flag makes this test and the previous one exclusive. Nothing is missed, since 98 and 99
  // are themselves entry codes.
  if (!naoGeraPisCofins && !FCstNaLista(codigo, FCstsEntrada())) {
    TMessageUtil::FAlerta(QStringLiteral("Favor preencher com um CST ") + imposto +
                          QString::fromUtf8(" de entrada de 50 à 98/99."));
    cst.setTexto(QString());
    cst.foca(false);
    return false;
  }
  const double aliq = aliquota.valor();
  // This comes before the validaAliquota exit, so a call that checks the CST alone gets true for
  // 73 with a zero rate, but false for 50.
  if (codigo.startsWith(QLatin1Char('7')) && aliq == 0) return true;
  if (!validaAliquota) return false;
  if (naoGeraPisCofins && aliq > 0) {
    TMessageUtil::FAlerta(QString::fromUtf8(
      "O tipo de operação do cabeçalho da nota possui marcado em seu cadastro o parâmetro \"Não gerar valor para "
      "PIS/COFINS na emissão de NF\", portanto as alíquotas de PIS/COFINS não podem ser maiores que 0,00."));
    aliquota.foca(false);
    return false;
  }
  if (aliq < 0) {
    TMessageUtil::FAlerta(QString::fromUtf8("Para o CST informado a alíquota não deve ser negativo."));
    focaAliquota();
    return false;
  }
  // CST 50 with rate 0 is refused here; 99 with rate 0 is not in the list and passes. Negative
  // rates have already been turned away.
  if (FCstNaLista(codigo, FCstsAliquotaDiferenteZero()) && aliq == 0) {
    TMessageUtil::FAlerta(QString::fromUtf8("O código CST %1 \"%2\" informado para o produto \"%3\", exige uma "
                                            "alíquota maior que zero.")
                            .arg(imposto, codigo, codProduto));
    return false;
  }
  if (aliq > 100) {
    TMessageUtil::FAlerta(QString::fromUtf8("Alíquota não pode ser maior que 100%."));
    focaAliquota();
    return false;
  }
  return true;
}
