/*
 * Checks a CST and its rate for an entry or exit movement, then compares the rate with the one
 * expected for the logged branch's tax regime. The PIS and COFINS checks share one routine, which
 * takes the accepted codes and the message texts from the movement kind and uses the code lists of
 * the base class. The steps go from CST to rate to regime, and the first refusal ends the check,
 * so the regime step can count on a padded, accepted CST and a rate from 0 to 100.
 */
#include "purchasing/fiscal/UValidaPisCofins.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "purchasing/fiscal/UCampoPisCofins.h"
#include "params/UParaDiv.h"
#include <algorithm>
#include <cmath>

namespace {

// Two rates are the same value when they differ by no more than a millionth
// of a millionth of the smaller one (never less than 1e-12).
bool mesmaAliquotaRegime(double a, double b)
{
  // For 7.6 against 7.6000000001 the tolerance is 7.6e-12 and the difference about 1e-10, so they
  // count as different. The floor of 1e-12 matters when a rate is below 1, where the scaled
  // tolerance would shrink towards zero.
  const double tolerancia = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
  return std::fabs(a - b) <= tolerancia;
}

} // namespace

TValidaPisCofins::TValidaPisCofins(int tipoMovimento) : FTipoMovimento(tipoMovimento)
{
  // Codes are padded, 1 to "01", because the CST is padded before it is looked up. The list does
  // not depend on the movement kind, so SetTipoMovimento need not rebuild it.
  QStringList codigos;
  for (int c = 1; c <= 49; ++c) codigos << FZeroEsquerda(QString::number(c), 2);
  codigos << QStringLiteral("99");
  FCstsSaida = codigos.join(QLatin1Char('/'));
}

bool TValidaPisCofins::FValidaCstPis(TCampoPisCofins& cst, TCampoPisCofins& aliquota, bool validaAliquota,
                                     bool naoGeraPisCofins, bool correcao, bool permiteBranco)
{
  return valida(QStringLiteral("PIS"), cst, aliquota, validaAliquota, naoGeraPisCofins, correcao, permiteBranco);
}

bool TValidaPisCofins::FValidaCstCofins(TCampoPisCofins& cst, TCampoPisCofins& aliquota, bool validaAliquota,
                                        bool naoGeraPisCofins, bool correcao, bool permiteBranco)
{
  return valida(QStringLiteral("COFINS"), cst, aliquota, validaAliquota, naoGeraPisCofins, correcao,
                permiteBranco);
}

bool TValidaPisCofins::valida(const QString& imposto, TCampoPisCofins& cst, TCampoPisCofins& aliquota,
                              bool validaAliquota, bool naoGeraPisCofins, bool correcao, bool permiteBranco)
{
  const bool saida = FTipoMovimento == 1;
  const QString movimento = saida ? QString::fromUtf8("saída") : QStringLiteral("entrada");
  const QString aceitos = saida ? FCstsSaida : FCstsEntrada();
  const QString faixa = saida ? QString::fromUtf8("01 à 48/99") : QString::fromUtf8("50 à 98/99");
  // Both codes also belong to the accepted list of the same movement, so a CST that passes the
  // naoGeraPisCofins test passes the next one too.
  const QString semPisCofins = saida ? QStringLiteral("49/99") : QStringLiteral("98/99");
  const QString semPisCofinsTexto = saida ? QStringLiteral("49 ou 99") : QStringLiteral("98 ou 99");
  const auto focaAliquota = [&] {
    if (aliquota.habilitado())
      aliquota.foca(true);
    else
      cst.foca(true);
  };
  // A rate out of range zeroes the rate and focuses it, or the CST when the
  // rate edit is disabled; a rate refused for its CST or for the regime only
  // focuses the rate edit when it can take the focus.
  const auto recusaAliquota = [&](const QString& mensagem, bool focaCstSemAliquota = true) {
    // The box appears with or without correcao, which decides just whether the edits are touched.
    // The constant false lets a check refuse and leave in one statement.
    TMessageUtil::FAlerta(mensagem);
    if (correcao) {
      aliquota.setValor(0);
      if (focaCstSemAliquota)
        focaAliquota();
      else
        aliquota.foca(true);
    }
    return false;
  };

  // permiteBranco skips this refusal alone; a blank text then goes on to the padding and the list
  // tests below.
  if (!permiteBranco && cst.texto().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("CST ") + imposto + QString::fromUtf8(" está em branco."));
    if (correcao) aliquota.setValor(0);
    return false;
  }
  const QString codigo = FZeroEsquerda(cst.texto(), 2);
  // The padded code is written back even without correcao, so the edit shows the code that was
  // checked.
  cst.setTexto(codigo);
  if (naoGeraPisCofins && !FCstNaLista(codigo, semPisCofins)) {
    TMessageUtil::FAlerta(QString::fromUtf8(
                            "O tipo de operação do cabeçalho da nota possui marcado em seu cadastro o parâmetro "
                            "\"Não gerar valor para PIS/COFINS na emissão de NF\", portanto somente os CST´s ") +
                          semPisCofinsTexto + QString::fromUtf8(" serão aceitos."));
    if (correcao) {
      cst.setTexto(QString());
      cst.foca(true);
    }
    return false;
  }
  if (!FCstNaLista(codigo, aceitos)) {
    TMessageUtil::FAlerta(QStringLiteral("Favor preencher com um CST ") + imposto + QStringLiteral(" de ") +
                          movimento + QStringLiteral(" de ") + faixa + QStringLiteral("."));
    if (correcao) {
      aliquota.setValor(0);
      cst.setTexto(QString());
      cst.foca(true);
    }
    return false;
  }
  // This false comes without a box, and the regime comparison is left out as well.
  if (!validaAliquota) return false;

  const double aliq = aliquota.valor();
  if (naoGeraPisCofins && aliq > 0) {
    // The COFINS text has always carried two blanks after "alíquotas".
    const QString espaco = imposto == u"COFINS" ? QStringLiteral("  ") : QStringLiteral(" ");
    TMessageUtil::FAlerta(QString::fromUtf8("O tipo de operação do cabeçalho da nota possui marcado em seu cadastro "
                                            "o parâmetro \"Não gerar valor para PIS/COFINS na emissão de NF\", "
                                            "portanto as alíquotas") +
                          espaco + QString::fromUtf8("de PIS/COFINS não podem ser maiores que 0,00."));
    if (correcao) aliquota.foca(true);
    return false;
  }
  if (aliq < 0)
    return recusaAliquota(QString::fromUtf8("Alíquota de ") + imposto + QString::fromUtf8(" não pode ser menor que 0%."));
  // An exit CST 49 with rate 1.65 is refused here, and CST 01 with rate 0 by the next test. A code
  // in neither list, such as 06, meets neither refusal.
  if (FCstNaLista(codigo, FCstsAliquotaZero()) && aliq > 0)
    return recusaAliquota(QString::fromUtf8("O código CST ") + imposto +
                          QString::fromUtf8(" informado corresponde a códigos com utilização de alíquotas iguais a "
                                            "zero."),
                          false);
  if (FCstNaLista(codigo, FCstsAliquotaDiferenteZero()) && aliq == 0)
    return recusaAliquota(QString::fromUtf8("O código CST ") + imposto +
                          QString::fromUtf8(" informado corresponde a códigos com utilização de alíquotas diferentes "
                                            "de zero."),
                          false);
  if (aliq > 100)
    return recusaAliquota(QString::fromUtf8("Alíquota de ") + imposto +
                          QString::fromUtf8(" não pode ser maior que 100%."));

  // The rate against the branch's tax regime.
  TParametrosBO* parametros = TParametrosBO::get();
  const int validar = parametros->getParaDiv(QStringLiteral("VALIDARPISCOFINS"))->GetCampoInteger();
  // Any value but 1 or 2 turns the regime comparison off.
  if (validar != 1 && validar != 2) return true;
  const QString lista =
    parametros->getParaDiv(saida ? QStringLiteral("VALIDACSTPISCOFINSSAIDA") : QStringLiteral("VALIDACSTPISCOFINSENTRADA"))
      ->GetCampoString();
  // The comparison concerns just the CSTs that FContem finds in the parameter of this movement.
  if (!FContem(codigo, lista)) return true;
  const QString regime = TSessao::get()->getFilialLogada()->GetRegimetributario();
  double esperada = 0;
  // The key joins the tax and the regime: PIS under "R" reads PISLUCROREAL, COFINS under "P" reads
  // COFINSLUCROPRESUMIDO. Another regime has no expected rate here, so the rate passes.
  if (regime == u"R")
    esperada = parametros->getParaDiv(imposto + QStringLiteral("LUCROREAL"))->GetCampoFloat();
  else if (regime == u"P")
    esperada = parametros->getParaDiv(imposto + QStringLiteral("LUCROPRESUMIDO"))->GetCampoFloat();
  else
    return true;
  // The negated comparison also catches a value that is not a number: without a positive expected
  // rate there is nothing to compare with.
  if (!(esperada > 0) || mesmaAliquotaRegime(aliq, esperada)) return true;
  const QString mensagem = QString::fromUtf8("Para o regime tribtário da empresa a alíquota de ") + movimento +
                           QStringLiteral(" de ") + imposto + QStringLiteral(" deve ser igual ") +
                           FFormataValor(QStringLiteral("##0.00"), esperada).trimmed() + QStringLiteral(".");
  // With 1.65 expected and 0.65 typed, mode 1 shows the box, returns true and leaves the rate
  // alone. Mode 2 shows the same box and returns false, and with correcao it also sets the rate to
  // 0.
  if (validar == 1) {
    TMessageUtil::FAlerta(mensagem);
    return true;
  }
  return recusaAliquota(mensagem, false);
}
