/*
 * Checks the operation-type window against the NF-e tax rules and, where the user agrees, rewrites
 * its fields to satisfy them. The pure functions take field texts or the snapshot made by
 * FSituacaoNfe and return a warning, empty when the rule passes. The window functions show that
 * warning, focus the control it names and open or close options. Clicks reach them through
 * PConectaRegrasNfe, the steps of Ok through FValidaPassoOkNfe, where false stops the
 * confirmation. The wizards first test whether the tabs are already as required, then ask, change
 * the kind and clear the tabs, in that order.
 */
#include "registers/tiposoperacao/URegrasNfeTipoOP.h"
#include "core/funcoes/UDocumentos.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/tiposoperacao/UOpcoesTipoOP.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <initializer_list>

namespace {

// The nine-character form of a blank CFOP field: four places, the slash, four places.
// FCampoCfopVazioNfe compares with it as a whole, so its width must agree with the positions
// FMetadeCfopNfe cuts at, 0 and 5.
const QString kNfeCfopVazio = QStringLiteral("    /    ");

// Brings a CFOP text to the layout the other rules cut by position. Blank text or a lone slash
// becomes the blank mask, and shorter text is filled with blanks on the right: "5102" becomes
// "5102" plus five blanks, so its second half reads as empty. Text longer than nine characters is
// not cut.
QString nfeFormata(const QString& texto)
{
  if (texto.trimmed().isEmpty() || texto.trimmed() == u"/") return kNfeCfopVazio;
  QString t = texto;
  if (t.size() < 9) t = t.leftJustified(9, QLatin1Char(' '));
  return t;
}

// Codes offered as suggestions when a return note carries another CFOP. These begin with 1, 2 or
// 3, the incoming operations; the list after it holds those that begin with 5, 6 or 7.
// FAvisoCfopDevolucao picks between the two by that first digit, so a code put in the wrong list
// would be suggested for the wrong direction.
const QStringList kNfeCfopsEntradaDevolucao = {
  "1202", "1203", "1204", "1208", "1209", "1411", "1503", "1504", "1505", "1506", "1553", "1660", "1661",
  "1662", "1918", "1919", "2201", "2202", "2203", "2204", "2208", "2209", "2410", "2411", "2503", "2504",
  "2505", "2506", "2553", "2660", "2661", "2662", "2918", "2919", "3201", "3202", "3211", "3503", "3553"};
const QStringList kNfeCfopsSaidaDevolucao = {
  "5201", "5202", "5208", "5209", "5210", "5410", "5411", "5412", "5413", "5503", "5553", "5555", "5556", "5660",
  "5661", "5662", "5918", "5919", "6201", "6202", "6208", "6209", "6210", "6410", "6411", "6412", "6413", "6503",
  "6553", "6555", "6556", "6660", "6661", "6662", "6918", "6919", "7201", "7202", "7210", "7211", "7553", "7556"};

// Fourteen codes a line, joined by " / ".
QString nfeSugestoes(const QStringList& cfops)
{
  // The 39 incoming codes give lines of 14, 14 and 11; the 42 outgoing ones give three full lines.
  // mid() stops at the end of the list, so the last short line needs no special case.
  QStringList linhas;
  for (int i = 0; i < cfops.size(); i += 14) linhas << cfops.mid(i, 14).join(QStringLiteral(" / "));
  return linhas.join(QLatin1Char('\r'));
}

// The description the ICMS-ST reimbursement check proposes. It is compared exactly, capitals
// included, so the same words in small letters still bring up the question.
const QString kNfeRessarcimento = QStringLiteral("RESSARCIMENTO DE ICMS ST");

}  // namespace

// ------------------------------------------------------------------ pure rules

QString FMetadeCfopNfe(const QString& campo, int metade) { return nfeFormata(campo).mid(metade == 0 ? 0 : 5, 4).trimmed(); }

// Looks for the code anywhere in the field, so it answers for either half: both "5603/6603" and
// "6603/5603" contain "5603". Use FMetadeCfopNfe where the position matters.
bool FCampoTemCfopNfe(const QString& campo, const QString& cfop) { return nfeFormata(campo).contains(cfop); }

// True for an empty text, for blanks and for a mask with nothing but its slash, since nfeFormata
// turns all three into the same value. A field with just one half filled is not blank.
bool FCampoCfopVazioNfe(const QString& campo) { return nfeFormata(campo) == kNfeCfopVazio; }

const QStringList& FCfopsDevolucaoNfe()
{
  // Joined once, on the first call, and kept for the life of the program, so the reference handed
  // out stays valid.
  static const QStringList lista = kNfeCfopsEntradaDevolucao + kNfeCfopsSaidaDevolucao;
  return lista;
}

// Compares one CFOP half with the return settings in both directions: a return type with a CFOP
// that is no return, and a return CFOP on a type not set up for returns. A blank half passes, so
// callers may hand over all four halves without testing them first.
QString FAvisoCfopDevolucao(const TSituacaoNfeTipoOp& s, const QString& metade)
{
  const QString cfop = metade.trimmed();
  if (cfop.isEmpty()) return {};
  // A purchase return counts with kind B, a sale return or a return of several orders with kind A,
  // and a symbolic return with any kind. Kind A with devCmp ticked alone is therefore not
  // "configured", and the suggestions are not shown for it.
  const bool configurado = (s.devCmp && s.tipo == u"B") || (s.devVenda && s.tipo == u"A") || s.devSimbolica ||
                           (s.devVariosPedidos && s.tipo == u"A");
  const bool naLista = FCfopDevolucao(cfop);
  if (configurado) {
    if (naLista) return {};
    // The first digit gives the direction: "5102" gives 5, above 3, and the outgoing list is
    // suggested; "1102" gives 1 and the incoming one. Text that is no number converts to 0 and
    // falls to the incoming list.
    const bool saida = cfop.left(1).toInt() > 3;
    return QStringLiteral("CFOP de devolução/retorno inválido. Baseado no anexo \"XI–A.CFOP de devolução/retorno\"           \r"
                          "da nota técnica \"Versao_Nacional_2013\". Alguns CFOPs sugeridos são:                             \r") +
           nfeSugestoes(saida ? kNfeCfopsSaidaDevolucao : kNfeCfopsEntradaDevolucao) +
           QStringLiteral("\r\rAlinhe com a sua contabilidade o CFOP correto a ser utilizado, pois há outros além dos sugeridos.");
  }
  // One of these three flags ticked, though its kind does not fit, is enough to silence the second
  // warning. With devCmp on kind A, the CFOP 1202 passes here instead of being reported as a type
  // not set up for returns.
  if (s.devCmp || s.devVenda || s.devSimbolica) return {};
  if (naLista)
    return QStringLiteral("CFOP de devolução/retorno informado mas tipo de operação não configurado para notas de "
                          "devolução.\rVerifique as configurações do tipo de operação.");
  return {};
}

// Returns the first rule that fails, together with the object name of the control to focus. The
// order decides what the user is told first. FValidaRessarcimentoIcmsSt compares the names
// "GeraRec" and "GeraPagar" to correct those groups, so they must stay equal in both places.
TAvisoNfeTipoOp FAvisoRessarcimentoIcmsSt(const TSituacaoNfeTipoOp& s)
{
  if (s.tipo != u"C")
    return {QStringLiteral("Para nota de ressarcimento de ICMS-ST o tipo de operação deve ser \"C - Nota de Compl. de Saída\"."),
            QStringLiteral("TpOperacao")};
  // A blank first field passes, and the second is then not looked at. Otherwise 5603 may stand in
  // either half of either field.
  if (!(FCampoCfopVazioNfe(s.nop) || FCampoTemCfopNfe(s.nop, QStringLiteral("5603")) ||
        FCampoTemCfopNfe(s.nop2, QStringLiteral("5603"))))
    return {QStringLiteral("Para nota de ressarcimento de ICMS-ST use CFOP 5603."), QStringLiteral("NOP")};
  // In the receivables and payables groups item 1 is the "no" answer. The test is for that item
  // rather than against item 0, so a group with nothing chosen (-1) is refused as well.
  if (s.geraRec != 1)
    return {QStringLiteral("Não é permitido gerar contas a receber para nota de ressarcimento de ICMS-ST."), QStringLiteral("GeraRec")};
  if (s.geraPagar != 1)
    return {QStringLiteral("Não é permitido gerar contas a pagar para nota de ressarcimento de ICMS-ST."), QStringLiteral("GeraPagar")};
  if (s.geraLivros != 1)
    return {QStringLiteral("Para nota de ressarcimento de ICMS-ST o livro fiscal de ICMS deve usar a opção \"Parte não "
                           "tributada é Outras\"."),
            QStringLiteral("GeraLivros")};
  if (s.atualEst)
    return {QStringLiteral("Não é permitido atualizar estoque em nota de ressarcimento de ICMS-ST."), QStringLiteral("AtualEst")};
  if (s.devVenda)
    return {QStringLiteral("Nota de ressarcimento de ICMS-ST não pode ser do tipo de devolução de vendas."), QStringLiteral("DevVenda")};
  if (s.devCmp)
    return {QStringLiteral("Nota de ressarcimento de ICMS-ST não pode ser do tipo de devolução de compras."), QStringLiteral("DevCmp")};
  return {};
}

// Accepts 5603 and 6603 split between first and second halves, in either order. "5603/6603" with a
// blank second field passes by the first pairing and "6603/5603" by the second; "5603/5603" fails
// both, because a filled second half must hold the other code.
bool FCfopRestituicaoIcmsStValido(const QString& nop, const QString& nop2)
{
  const QString a1 = FMetadeCfopNfe(nop, 0), b1 = FMetadeCfopNfe(nop, 1);
  const QString a2 = FMetadeCfopNfe(nop2, 0), b2 = FMetadeCfopNfe(nop2, 1);
  const bool vazio = FCampoCfopVazioNfe(nop);
  // The captured halves are tried against one pairing. One of the two fields must begin with the
  // first code, unless the first field is blank as a whole, and each second half must be empty or
  // equal to the second code.
  const auto regra = [&](const QString& primeiro, const QString& segundo) {
    return (vazio || a1 == primeiro || a2 == primeiro) && (b1.isEmpty() || b1 == segundo) &&
           (b2.isEmpty() || b2 == segundo);
  };
  return regra(QStringLiteral("5603"), QStringLiteral("6603")) || regra(QStringLiteral("6603"), QStringLiteral("5603"));
}

// Requires 1949 in exactly one of the four halves and the other three blank. "1949" alone passes
// in any position; "1949/1949" is refused, because the search stops at the first half and the
// second then counts as an extra code.
QString FAvisoCfopCreditoIcms(const QString& nop, const QString& nop2)
{
  const QStringList metades = {FMetadeCfopNfe(nop, 0), FMetadeCfopNfe(nop, 1), FMetadeCfopNfe(nop2, 0),
                               FMetadeCfopNfe(nop2, 1)};
  const int pos = int(metades.indexOf(QStringLiteral("1949")));
  if (pos < 0) return QStringLiteral("Para nota de crédito de ICMS o campo \"CFOP\" deve ser igual a \"1949\".");
  for (int i = 0; i < metades.size(); ++i)
    if (i != pos && !metades[i].isEmpty())
      return QStringLiteral("Para nota de crédito de ICMS deve ser informado apenas o CFOP \"1949\".");
  return {};
}

// estadoFilial has to be filled by the caller, as FSituacaoNfe leaves it empty;
// FValidaNotaExportacao does so. A branch in DF skips the test of the kind, while an empty state
// does not.
QString FAvisoNotaExportacao(const TSituacaoNfeTipoOp& s)
{
  if (s.exportacao <= 0 || s.estadoFilial.trimmed() == u"DF") return {};
  if (FTipoOpEntre(s.tipo, "23AB")) return {};
  return QStringLiteral("Para emissão de  nota fiscal de exportação o tipo de operação deve ser 2- Venda, 3- Revenda, "
                        "A- Ent. Via Doc Próprio ou B- Outras Saídas.");
}

// 5929 or 6929 in any half of the two fields calls for the ICMS box to be clear. Without one of
// these codes the box is free, and with the box clear the codes are not questioned.
QString FAvisoIcmsCfop5929(const TSituacaoNfeTipoOp& s)
{
  bool tem = false;
  for (const QString& c : {QStringLiteral("5929"), QStringLiteral("6929")})
    tem = tem || FCampoTemCfopNfe(s.nop, c) || FCampoTemCfopNfe(s.nop2, c);
  if (!tem || !s.icms) return {};
  return QStringLiteral("Atenção! \rPara a utilização dos \"CFOPs\" 5929 ou 6929, a opção ICMS deve ficar desmarcada.");
}

// The two future-delivery items need opposite settings. Item 1, the billing, wants stock and ICMS
// off and receivables not on item 1 ("no"); item 2, the delivery, wants stock and ICMS on and
// receivables not on item 0 ("yes"). Both need kind 2 or 3, and any other item passes.
QString FAvisoEntregaFutura(const TSituacaoNfeTipoOp& s)
{
  const bool venda = FTipoOpEntre(s.tipo, "23");
  if (s.entregaFutura == 1 && (!venda || s.atualEst || s.icms || s.geraRec == 1))
    return QStringLiteral("Foi identificado que o tipo de operação está configurado para \"Simples Faturamento (Venda)\", "
                          "para isso será necessário definir na aba \"Dados Iniciais\" a operação como \"Venda\" ou "
                          "\"Revenda\" e a opção \"Gera Receber\" como \"Sim\", na aba \"Complementos\" as opções "
                          "\"Atualiza estoque\" e \"ICMS\" devem estar desmarcadas.");
  if (s.entregaFutura == 2 && (!venda || !s.atualEst || !s.icms || s.geraRec == 0))
    return QStringLiteral("Foi identificado que o tipo de operação está configurado para \"Simples Remessa (Entrega)\", "
                          "para isso será necessário definir na aba \"Dados Iniciais\" a operação como \"Venda\" ou "
                          "\"Revenda\" e a opção \"Gera Receber\" como \"Não\", na aba \"Complementos\" a opção "
                          "\"Atualiza estoque\" e \"ICMS\" devem estar marcadas.");
  return {};
}

// Checks the first half of the first field alone against the list for the chosen option. It passes
// when the table gave no rows or the list for that option is empty, so a database without this
// configuration blocks nobody. With option 1 and a list of 5603 and 5949, "5102/5603" is refused
// because its first half is 5102.
QString FAvisoCfopAjusteIcmsSt(int opcao, const QString& nop, const QStringList& permitidos1,
                               const QStringList& permitidos2, bool nenhumaLinha)
{
  if (nenhumaLinha || (opcao != 1 && opcao != 2)) return {};
  const QStringList& lista = opcao == 1 ? permitidos1 : permitidos2;
  if (lista.isEmpty() || lista.contains(FMetadeCfopNfe(nop, 0))) return {};
  const QString texto = opcao == 1
                          ? QStringLiteral("Conforme resolução nº 4855, de 29/12/2015, o CFOP inserido para Credito "
                                           "acumulado abatimento ICMS ST/Estoque deve ser:")
                          : QStringLiteral("Conforme resolução nº 4855, de 29/12/2015, o CFOP para Restituição de ICMS "
                                           "ST/Estoque deve ser:");
  return texto + QLatin1Char('\r') + lista.join(QStringLiteral("; "));
}

// One of the two codes in any half of either field is enough; other codes beside it are not
// questioned.
QString FAvisoCfopAnulacaoFrete(const QString& nop, const QString& nop2)
{
  for (const QString& c : {QStringLiteral("5206"), QStringLiteral("6206")})
    if (FCampoTemCfopNfe(nop, c) || FCampoTemCfopNfe(nop2, c)) return {};
  return QStringLiteral("Para nota de anulação de frete deve ser usado os CFOPs 5206 ou 6206.");
}

TAvisoNfeTipoOp FAvisoNotaAnulacaoFrete(const TSituacaoNfeTipoOp& s)
{
  // Without 5206 or 6206 the remaining rules are skipped, since they apply to a freight-annulment
  // note. The Ok step has already refused such CFOPs through FAvisoCfopAnulacaoFrete before it
  // calls this; any other caller must make that check itself.
  if (!FAvisoCfopAnulacaoFrete(s.nop, s.nop2).isEmpty()) return {};
  if (s.tipo != u"B")
    return {QStringLiteral("Para nota de anulação de frete só é permitido o tipo \"Outras Saídas\"."), QStringLiteral("TpOperacao")};
  if (s.geraRec != 1) return {QStringLiteral("Nota de anulação de frete não gera contas a receber."), QStringLiteral("GeraRec")};
  if (s.geraCtb != 1) return {QStringLiteral("Nota de anulação de frete gera lançamentos contábeis."), QStringLiteral("GeraCtb")};
  if (s.geraPagar != 1) return {QStringLiteral("Nota de anulação de frete não gera contas a pagar."), QStringLiteral("GeraPagar")};
  if (s.atualEst) return {QStringLiteral("Nota de anulação de frete não atualiza estoque."), QStringLiteral("AtualEst")};
  // Compared with the text shown in the list of special notes, so a change to that entry's wording
  // must be made here too.
  if (s.notaEspecifica != u"Nota de anulação de frete")
    return {QStringLiteral("Para nota de anulação de frete informe a opção\"Nota de anulação de frete\"."),
            QStringLiteral("cmbNotasEspecificas")};
  return {};
}

// Tests the kind, then the conflicting return boxes, then the CFOP. The CFOP refusal is the one
// that names "NOP" as its control, and FValidaDevolucaoSimbolica relies on this to tell it from
// the others when it sets the boxes again.
TAvisoNfeTipoOp FAvisoDevolucaoSimbolica(const TSituacaoNfeTipoOp& s)
{
  if (!s.devSimbolica) return {};
  if (s.tipo != u"B")
    return {QStringLiteral("Para habilitar a devolução simbólica o tipo de operação deve ser do tipo: \"B - Outras Saídas\"."),
            QStringLiteral("ckbDevSimbolica")};
  // A ticked but disabled box does not count as a conflict, here and in the purchase test below:
  // the user could not clear it.
  if (s.devVenda && s.devVendaHabilitada)
    return {QStringLiteral("Para habilitar a devolução simbólica o tipo de operação não pode está configurado para "
                           "devolução de venda."),
            QStringLiteral("ckbDevSimbolica")};
  if (s.devCmp && s.devCmpHabilitada)
    return {QStringLiteral("Para habilitar a devolução simbólica o tipo de operação não pode está configurado para "
                           "devolução de compra."),
            QStringLiteral("ckbDevSimbolica")};
  // A blank first field passes, leaving the CFOP to be filled in later. Once something is typed
  // there, 5921 or 6921 must appear in one of the two fields.
  if (!FCampoCfopVazioNfe(s.nop)) {
    bool tem = false;
    for (const QString& c : {QStringLiteral("5921"), QStringLiteral("6921")})
      tem = tem || FCampoTemCfopNfe(s.nop, c) || FCampoTemCfopNfe(s.nop2, c);
    if (!tem) return {QStringLiteral("Para devolução simbólica deve ser aplicado o CFOP 5921 ou 6921."), QStringLiteral("NOP")};
  }
  return {};
}

// Builds the question for the Ok step: examples for credit appropriation when apropriacao is true,
// for credit use otherwise. "Yes" keeps the typed description and goes on; "no" returns to the
// description field.
QString FPerguntaDescricaoCredito(bool apropriacao)
{
  QString exemplos;
  if (apropriacao) {
    exemplos = QStringLiteral("Para apropriação de crédito a descrição do tipo de operação deve ser conforme um dos "
                              "exemplos abaixo:\r\r"
                              "* APROPRIAÇÃO DE CRÉDITO INCENTIVO A CULTURA \r"
                              "* APROPRIAÇÃO DE CRÉDITO INCENTIVO AO ESPORTE\r");
  } else {
    exemplos = QStringLiteral("Para utilização de crédito a descrição do tipo de operação deve ser conforme um dos "
                              "exemplos abaixo:\r\r"
                              "* UTILIZAÇÃO DE CRÉDITO PAGAMENTO DE CRÉDITO TRIBUTARIO\r"
                              "* UTILIZAÇÃO DE CRÉDITO PAGAMENTO DE ICMS IMPORT ATIVO IMOB\r"
                              "* UTILIZAÇÃO DE CRÉDITO TRANSFERIDO PAGAMENTO COTAS E AÇÕES\r"
                              "* UTILIZAÇÃO DE CRÉDITO TRANSFERIDO AQUISIÇÃO ATIVO IMOB\r"
                              "* UTILIZAÇÃO DE CRÉDITO TRANSFERIDO AQUISIÇÃO MERCADORIA\r");
  }
  return exemplos + QStringLiteral("\r\rDeseja manter o nome do tipo de operação que está sendo informado?");
}

namespace {

// The four lines every configuration wizard lists for the other tabs.
const QString kNfeLinhasAbasLimpas = QStringLiteral(
  "- Aba Complementos, todas as opções desmarcadas ou iguais a \"Não\".\r"
  "- Aba Integração, sem integração.\r"
  "- Aba PIS/COFINS, sem marcações/preenchimentos.\r"
  "- Aba SPED, sem preenchimentos.\r\r");

}  // namespace

// Tells the user what the wizard requires before anything is changed. If the conditions in
// FConfiguraRestituicaoIcmsSt change, this text has to change with them.
QString FPerguntaRestituicaoIcmsSt()
{
  return QStringLiteral("A opção \"Restituição de ICMS/ST\" deverá possuir as seguintes configurações: \r\r"
                        "- Tipo de operação (natureza) \"C - Nota de Compl. de Saída\", localizado na aba \"Dados "
                        "Inicias\".\r"
                        "- Descrição como \"Restituição de ICMS/ST\" ou \"Ressarcimento de ICMS/ST\".\r"
                        "- CFOP com o código \"5603\" ou \"6603\".\r") +
         kNfeLinhasAbasLimpas +
         QStringLiteral("\rAo clicar em \"Sim\" o sistema realizará a alteração automática.\r\rDeseja continuar?");
}

// The CFOP, kind and description for each item of the ICMS ST calculation group: item 1 gives 1603
// on kind D, item 2 gives 5949 on kind C. Other items return empty fields, so callers must rule
// them out first, as FConfiguraApuracaoIcmsSt does.
TApuracaoIcmsStNfe FParametrosApuracaoIcmsSt(int item)
{
  if (item == 1)
    return {QStringLiteral("1603"), QStringLiteral("D"), QStringLiteral("RESTITUIÇÃO DE ICMS ST - ASPECTO QUANTITATIVO")};
  if (item == 2)
    return {QStringLiteral("5949"), QStringLiteral("C"), QStringLiteral("COMPLEMENTO DE ICMS ST - ASPECTO QUANTITATIVO")};
  return {};
}

namespace {

// Any item other than 1 reads as a complement, so the item must already be known to be 1 or 2.
QString nfeEspecieApuracao(int item) { return item == 1 ? QStringLiteral("Ressarcimento") : QStringLiteral("Complemento"); }

}  // namespace

QString FAvisoCfopApuracaoIcmsSt(int item)
{
  const QString cfop = FParametrosApuracaoIcmsSt(item).cfop;
  // Both values are put in by one arg() call, which fills all three places of %2 and does not
  // search the inserted text for further markers.
  return QStringLiteral("A opção \"%1 de ICMS ST/FEM - Decreto 47.547 (MG)\" apenas pode ser selecionada com CFOP "
                        "\"%2\".\rA Natureza de Operação \"%2\" não está cadastrada. Favor efetuar o cadastro da "
                        "natureza de operação \"%2\".")
    .arg(nfeEspecieApuracao(item), cfop);
}

QString FPerguntaApuracaoIcmsSt(int item)
{
  const TApuracaoIcmsStNfe p = FParametrosApuracaoIcmsSt(item);
  const QString natureza = item == 1 ? QStringLiteral("D - Nota de Compl. de Entr.") : QStringLiteral("C - Nota de Compl. de Saída");
  return QStringLiteral("A opção \"%1 de ICMS ST/FEM - Decreto 47.547 (MG)\" deverá possuir as seguintes configurações: "
                        "\r\r- Tipo de operação (natureza) \"%2\", localizado na aba \"Dados Inicias\".\r"
                        "- Descrição como \"%3\".\r- CFOP com o código \"%4\".\r")
           .arg(nfeEspecieApuracao(item), natureza, p.descricao, p.cfop) +
         kNfeLinhasAbasLimpas +
         QStringLiteral("Ao clicar em \"Sim\" o sistema realizará a alteração automática.\r\rDeseja continuar?");
}

QString FPerguntaCreditamentoIcmsOp()
{
  return QStringList{QStringLiteral("Você está emitindo uma nota com a opção \"Creditamento de ICMS OP\" marcada. "),
                     QStringLiteral("Para esse tipo de nota as seguintes opções devem ser atendidas: "),
                     QString(),
                     QStringLiteral("Dados Adicionais:"),
                     QStringLiteral("- Tipo de operação: \"A - Ent. Via Doc. Próprio\" "),
                     QStringLiteral("- Descrição: \"Restituição de ICMS OP\" "),
                     QStringLiteral("- CFOP: \"1949\""),
                     QString(),
                     QStringLiteral("As demais abas devem estar sem preenchimento.")}
    .join(QLatin1Char('\r'));
}

QString FAvisoCfopsNaoCadastrados(const QStringList& faltando)
{
  return QStringLiteral("A Natureza de Operação (CFOP) \"") + faltando.join(QStringLiteral(", ")) +
         QStringLiteral("\" não está(ão) cadastrada(s),") + QString(18, QLatin1Char(' ')) +
         QStringLiteral("\rpor isso não pode ser utilizada. Favor utilizar uma natureza de operação que já esteja "
                        "cadastrada. \r") +
         QString(99, QLatin1Char(' ')) +
         QStringLiteral("\rCaso necessário, entre em : Cadastro -> Produtos -> Dados Tributários -> CFOP -> CFOP .");
}

// Works on the raw text by position: character 0 begins the first half and character 5 the second.
// "5102/5405" and "5102" alone pass, "5102/6102" does not. A first field under four characters
// fails, since it holds no complete code.
bool FCfopsIcmsStNaoContribuinte(const QString& nop, const QString& nop2)
{
  const auto letra = [](const QString& t, int pos) { return t.mid(pos, 1).trimmed(); };
  if (nop.size() < 4 || letra(nop, 0) != u"5") return false;
  const QString sexta = letra(nop, 5);
  if (!sexta.isEmpty() && sexta != u"5") return false;
  // The second field: blank, short, or another internal sale; a second field
  // that begins with any other digit is not an internal sale.
  if (nop2.size() < 4) return true;
  const QString primeira2 = letra(nop2, 0);
  return primeira2.isEmpty() || primeira2 == u"5";
}

// ------------------------------------------------------------------ the window

namespace {

// Finds a control by the object name a warning carries. An empty or unknown name gives null, which
// nfeFocaControle accepts, so the warning is still shown and just the focus is left alone.
QWidget* nfeControle(TCadTipoOP& j, const QString& nome)
{
  if (nome.isEmpty()) return nullptr;
  return j.findChild<QWidget*>(nome);
}

// Brings forward the tab that holds the control and focuses it.
void nfeFocaControle(TCadTipoOP& j, QWidget* w)
{
  if (!w) return;
  // The page must be in front before the control can take the focus. Bringing the NF-e tab forward
  // also fires the tab-change handler, which during an alteration closes options again through
  // PHabilitaOpcoesNFeTela.
  for (int i = 0; i < j.PageControl1->count(); ++i)
    if (j.PageControl1->widget(i)->isAncestorOf(w)) j.PageControl1->setCurrentIndex(i);
  // In a radio group the focus goes to a button: the chosen one, or the first when none is chosen
  // and the index is -1.
  if (auto* g = qobject_cast<TGrupoItensTipoOp*>(w)) {
    const int i = g->ItemIndex();
    TMessageUtil::PFoco(g->botao(i >= 0 ? i : 0));
    return;
  }
  TMessageUtil::PFoco(w);
}

// Returns true when the rule passed, so its result can be handed straight back to Ok. On a refusal
// it shows the warning and moves to the named control.
bool nfeRecusa(TCadTipoOP& j, const TAvisoNfeTipoOp& a)
{
  if (a.passou()) return true;
  TMessageUtil::FAlerta(a.aviso);
  nfeFocaControle(j, nfeControle(j, a.controle));
  return false;
}

void nfeDefineTipo(TCadTipoOP& j, const QString& tipo)
{
  // The position in FTiposOperacaoOrdem is also the item index of the radio group, so both must
  // keep the same order. A code not in the list leaves the kind as it is.
  const int i = int(FTiposOperacaoOrdem().indexOf(tipo));
  if (i >= 0) j.TpOperacao->setItemIndex(i);
}

// The three return and ISS boxes enabled again after the options were disabled.
void nfeReabilitaDevolucoes(TCadTipoOP& j)
{
  const QString t = j.FTipoOperacao();
  // The first two boxes depend on the kind and the third does not. Call this after
  // PHabilitaOpcoesNFe(j, false), which would otherwise disable them again.
  if (t == u"B") j.ckbDevSimbolica->setEnabled(true);
  if (t == u"A") j.chkDevVariosPedidos->setEnabled(true);
  j.chkInformarDeducaoBaseISS->setEnabled(true);
}

// "Nota de Complemento de Valor" leaves the special notes, its flag cleared.
// The list is edited quietly: choosing a note runs the kind's rules, which
// would put the removed note back at once.
void nfeRemoveComplementoValor(TCadTipoOP& j)
{
  QComboBox* c = j.cmbNotasEspecificas;
  const int pos = c->findText(QStringLiteral("Nota de Complemento de Valor"));
  // Both -1, not in the list, and 0 stop here. Position 0 is the entry the code below falls back
  // to and must stay.
  if (pos <= 0) return;
  const QSignalBlocker semRegras(c);
  // Read before the removal, because removeItem() itself moves the current index.
  const bool escolhida = c->currentIndex() == pos;
  c->removeItem(pos);
  // With the signals blocked, the list's own change rules do not run, so the flag has to be
  // cleared by hand.
  TOpcoesTipoOP::de(j)->PSetNotaComplementoValor(false);
  // When just the first entry is left there is nothing to choose, and the list is closed.
  if (c->count() == 1) {
    c->setCurrentIndex(0);
    c->setEnabled(false);
  } else if (escolhida) {
    c->setCurrentIndex(0);
  }
}

// Leaves the adjustment group as the one to work with. Everything is closed first because
// PHabilitaOpcoesNFe includes this group for kinds B, C and D; in the other order it would end up
// disabled.
void nfeSoGrupoAjuste(TCadTipoOP& j)
{
  PHabilitaOpcoesNFe(j, false);
  j.rdgNFAjusteIcmsStEst->setEnabled(true);
}

// The way back when the user answers "no" to a wizard or an automatic change: item 0 is chosen and
// focused, so the declined option does not stay selected.
void nfeVoltaNaoUtiliza(TGrupoItensTipoOp* g)
{
  g->setItemIndex(0);
  TMessageUtil::PFoco(g->botao(0));
}

bool nfeAbaAtiva(TCadTipoOP& j) { return j.PageControl1->currentWidget() == j.TabNfe; }

// An export item excludes the other NF-e options. All are closed and this group is opened again,
// so that the user can still return to item 0, which opens the rest.
void nfeExportacaoClick(TCadTipoOP& j)
{
  if (j.rdgExportacao->ItemIndex() <= 0) {
    PHabilitaOpcoesNFe(j, true);
    return;
  }
  PHabilitaOpcoesNFe(j, false);
  j.rdgExportacao->setEnabled(true);
}

// Sets the fields to what FAvisoEntregaFutura demands for the chosen item, then runs the full
// check. Since stock, ICMS and receivables were just put right, the kind is the condition left for
// that check to refuse.
void nfeEntregaFuturaClick(TCadTipoOP& j)
{
  const int item = j.rdgFaturamentoEntregaFutura->ItemIndex();
  if (item == 1) {
    TMessageUtil::FAlerta(QStringLiteral(
      "Ao emitir uma nota com este tipo de operação, será gerado o financeiro, mas não haverá baixa de estoque, sendo "
      "necessário efetuar as movimentações de estoque. \r\rAtenção: Na aba \"Dados Iniciais\", deverão ser "
      "configurados os CFOPs indicados para as operações de \"Venda com Simples Faturamento\". Na aba "
      "\"Complementos\" a opção de \"ICMS\" deve estar desmarcada, pois o mesmo só poderá ser destacado na NF-e de "
      "Simples Remessa (Entrega)."));
    j.AtualEst->setChecked(false);
    j.ICMS->setChecked(false);
    // Item 0 of the receivables group is "yes" and item 1 "no": billing creates the receivable
    // here, and the delivery below must not create it a second time.
    j.GeraRec->setItemIndex(0);
  } else if (item == 2) {
    TMessageUtil::FAlerta(QStringLiteral(
      "Ao emitir uma nota com este tipo de operação, será necessário informar a nota emitida anteriormente e que "
      "gerou o financeiro, para efetuar o vinculo entre as duas e assim permitir a atualização do estoque. \r\r"
      "Atenção: Na aba \"Dados Iniciais\", deverão ser configurados os CFOPs indicados para as operações de "
      "\"Simples Remessa\". Na aba \"Complementos\" a opção de \"ICMS\" deve estar marcada."));
    j.AtualEst->setChecked(true);
    j.ICMS->setChecked(true);
    j.GeraRec->setItemIndex(1);
  } else {
    j.NfVenda->setEnabled(true);
  }
  FValidaEntregaFutura(j);
}

// Serves two boxes, the return of several orders and the ISS deduction. It reads the first of them
// and not the box clicked, so a click on the deduction also passes through the checks of the
// several-orders return when that one is ticked.
void nfeDevVariosPedidosClick(TCadTipoOP& j)
{
  const QString t = j.FTipoOperacao();
  if (j.chkDevVariosPedidos->isChecked()) {
    QString aviso;
    if (t != u"A")
      aviso = QStringLiteral("Para habilitar a devolução de vários pedidos, o tipo de operação deve ser do tipo: \"A - "
                             "Ent. Via Doc. Próprio\".");
    else if (j.DevCmp->isChecked() && j.DevCmp->isEnabled())
      aviso = QStringLiteral("Para habilitar a devolução de vários pedidos, o tipo de operação não pode está configurado "
                             "para devolução de compra.");
    if (!aviso.isEmpty()) {
      TMessageUtil::FAlerta(aviso);
      // The box is closed as well as cleared, and the other options stay as they were.
      // setChecked() does not emit clicked, so this handler is not entered again.
      j.chkDevVariosPedidos->setEnabled(false);
      j.chkDevVariosPedidos->setChecked(false);
      return;
    }
    // A return of several orders is treated as a sale return, so that box is ticked along with it
    // unless it is closed.
    if (!j.DevVenda->isChecked() && j.DevVenda->isEnabled()) j.DevVenda->setChecked(true);
    PHabilitaOpcoesNFe(j, false);
    nfeReabilitaDevolucoes(j);
  } else {
    PHabilitaOpcoesNFe(j, true);
  }
  // Needed after the branch that opens everything: if the several-orders box was just cleared
  // while the ISS deduction is still ticked, the options must close again. The boxes that may be
  // combined are then reopened, so the user can clear them.
  if (j.chkInformarDeducaoBaseISS->isChecked() || j.chkDevVariosPedidos->isChecked() || j.ckbDevSimbolica->isChecked()) {
    PHabilitaOpcoesNFe(j, false);
    nfeReabilitaDevolucoes(j);
  }
}

// The state of the logged-in branch, for the export rule. A database error is swallowed and gives
// an empty state, as does a branch not found; FAvisoNotaExportacao then tests the kind as for a
// branch outside DF.
QString nfeEstadoFilial()
{
  try {
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral("SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(TServicosJanelas::FFilialLogada());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed();
  } catch (...) {
    return {};
  }
}

}  // namespace

// Copies the window's facts at this moment, and the pure rules see nothing else. Take a new
// snapshot after changing a field. estadoFilial is left empty because it needs a query.
TSituacaoNfeTipoOp FSituacaoNfe(const TCadTipoOP& j)
{
  TSituacaoNfeTipoOp s;
  s.tipo = j.FTipoOperacao();
  s.nop = j.NOP->text();
  s.nop2 = j.NOP2->text();
  s.descricao = j.Descricao->text();
  s.devVenda = j.DevVenda->isChecked();
  s.devVendaHabilitada = j.DevVenda->isEnabled();
  s.devCmp = j.DevCmp->isChecked();
  s.devCmpHabilitada = j.DevCmp->isEnabled();
  s.devSimbolica = j.ckbDevSimbolica->isChecked();
  s.devVariosPedidos = j.chkDevVariosPedidos->isChecked();
  s.icms = j.ICMS->isChecked();
  s.atualEst = j.AtualEst->isChecked();
  s.geraRec = j.GeraRec->ItemIndex();
  s.geraPagar = j.GeraPagar->ItemIndex();
  s.geraCtb = j.GeraCtb->ItemIndex();
  s.geraLivros = j.GeraLivros->ItemIndex();
  s.ajusteIcmsSt = j.rdgNFAjusteIcmsStEst->ItemIndex();
  // The chosen option counts as enabled when both its own button and the whole group are. The
  // pointer is tested because there may be no button for the index, as when nothing is chosen.
  QRadioButton* b = j.rdgNFAjusteIcmsStEst->botao(s.ajusteIcmsSt);
  s.ajusteIcmsStHabilitado = b && b->isEnabled() && j.rdgNFAjusteIcmsStEst->isEnabled();
  s.entregaFutura = j.rdgFaturamentoEntregaFutura->ItemIndex();
  s.exportacao = j.rdgExportacao->ItemIndex();
  s.notaEspecifica = j.cmbNotasEspecificas->currentText();
  return s;
}

namespace {

// The option groups and check boxes of the NF-e tab the kind allows, with
// "Cliente com dados da empresa na emissão da NF-e" enabled when the option
// that uses it is on; the non-contributor group only when asked.
void nfeHabilitaOpcoes(TCadTipoOP& j, bool habilita, bool grupoNaoContribuinte)
{
  // Kind-bound controls are touched just for their own kinds: the symbolic return for B, several
  // orders for A, the adjustment for B, C and D, the calculation group for C and D. For other
  // kinds they keep their present state, so this function does not by itself close what a change
  // of kind left open.
  const QString t = j.FTipoOperacao();
  j.rdNfeComp->setEnabled(habilita);
  j.rdgExportacao->setEnabled(habilita);
  j.chkInformarDeducaoBaseISS->setEnabled(habilita);
  if (t == u"B") j.ckbDevSimbolica->setEnabled(habilita);
  if (t == u"A") j.chkDevVariosPedidos->setEnabled(habilita);
  if (FTipoOpEntre(t, "BCD")) j.rdgNFAjusteIcmsStEst->setEnabled(habilita);
  if (FTipoOpEntre(t, "CD")) j.rdNfeApuracaoICMSST->setEnabled(habilita);
  const int apuracao = j.rdNfeApuracaoICMSST->ItemIndex();
  // Evaluated after the groups above were set, as it reads their new state. The client box is
  // opened here but not closed; callers that need it closed do so first, as PAplicaAjusteIcmsSt
  // does. On kind C with calculation item 1, habilita true opens it, while false has just disabled
  // the group and leaves the box alone.
  if ((habilita && j.rdgNFAjusteIcmsStEst->isEnabled() && j.rdgNFAjusteIcmsStEst->ItemIndex() == 2) ||
      (j.rdNfeApuracaoICMSST->isEnabled() && (apuracao == 1 || apuracao == 2)))
    j.chkClienteEmpresaNFe->setEnabled(true);
  // The flag stands first because FUsaIcmsStNaoContribuinte may query the database.
  if (grupoNaoContribuinte && FUsaIcmsStNaoContribuinte(j)) {
    j.grpGerarIcmsStNaoContribuinte->setEnabled(habilita);
    j.chkGerarIcmsStNaoContribuinte->setEnabled(habilita);
  }
}

}  // namespace

// The usual entry, which includes the non-contributor group. PHabilitaOpcoesNFeTela goes to
// nfeHabilitaOpcoes directly in order to leave that group out.
void PHabilitaOpcoesNFe(TCadTipoOP& j, bool habilita) { nfeHabilitaOpcoes(j, habilita, true); }

// Runs both on the click of the option and at Ok. It passes at once unless the reimbursement item
// is chosen and enabled, so a locked option does not hold up the confirmation.
bool FValidaRessarcimentoIcmsSt(TCadTipoOP& j)
{
  const TSituacaoNfeTipoOp s = FSituacaoNfe(j);
  if (s.ajusteIcmsSt != kAjusteRessarcimentoSt || !s.ajusteIcmsStHabilitado) return true;
  const TAvisoNfeTipoOp a = FAvisoRessarcimentoIcmsSt(s);
  if (!a.passou()) {
    TMessageUtil::FAlerta(a.aviso);
    // The receivables and payables groups are put right at once.
    if (a.controle == u"GeraRec") j.GeraRec->setItemIndex(1);
    if (a.controle == u"GeraPagar") j.GeraPagar->setItemIndex(1);
    nfeFocaControle(j, nfeControle(j, a.controle));
    return false;
  }
  // The description is a suggestion: "no" keeps the typed text and the check still passes.
  if (s.descricao != kNfeRessarcimento &&
      TMessageUtil::FConfirmacao(QStringLiteral("Deseja alterar a descrição da operação para \"RESSARCIMENTO DE ICMS ST\"?")))
    j.Descricao->setText(kNfeRessarcimento);
  return true;
}

// Besides checking, it keeps NfVenda in step: cleared and locked while item 1 or 2 is chosen, open
// otherwise. On a refusal it returns before that, leaving NfVenda as it was.
bool FValidaEntregaFutura(TCadTipoOP& j)
{
  const TSituacaoNfeTipoOp s = FSituacaoNfe(j);
  const QString aviso = FAvisoEntregaFutura(s);
  if (!aviso.isEmpty()) {
    TMessageUtil::FAlerta(aviso);
    j.PageControl1->setCurrentWidget(j.TabNfe);
    nfeFocaControle(j, j.rdgFaturamentoEntregaFutura);
    return false;
  }
  if (s.entregaFutura == 1 || s.entregaFutura == 2) {
    j.NfVenda->setChecked(false);
    j.NfVenda->setEnabled(false);
  } else {
    j.NfVenda->setEnabled(true);
  }
  return true;
}

// Used by the box's click and by Ok. A cleared box opens the NF-e options and passes; a ticked one
// must meet FAvisoDevolucaoSimbolica, after which the other options close and the compatible boxes
// are reopened.
bool FValidaDevolucaoSimbolica(TCadTipoOP& j)
{
  if (!j.ckbDevSimbolica->isChecked()) {
    PHabilitaOpcoesNFe(j, true);
    return true;
  }
  const TSituacaoNfeTipoOp s = FSituacaoNfe(j);
  const TAvisoNfeTipoOp a = FAvisoDevolucaoSimbolica(s);
  if (!a.passou()) {
    TMessageUtil::FAlerta(a.aviso);
    // On a kind other than B the box is closed too, as it cannot be ticked there. With the
    // remaining refusals the user can correct the cause and tick it again.
    if (s.tipo != u"B") j.ckbDevSimbolica->setEnabled(false);
    j.ckbDevSimbolica->setChecked(false);
    if (a.controle == u"NOP") {
      // The symbolic box has just been cleared, but one of the other two may still be ticked and
      // need the options closed.
      if (j.chkInformarDeducaoBaseISS->isChecked() || j.chkDevVariosPedidos->isChecked()) PHabilitaOpcoesNFe(j, false);
      nfeReabilitaDevolucoes(j);
    }
    return false;
  }
  PHabilitaOpcoesNFe(j, false);
  nfeReabilitaDevolucoes(j);
  return true;
}

// False means that a warning was shown. The Ok step uses it to stop after the first warning and
// not to stop the writing.
bool FValidaCfopDevolucao(TCadTipoOP& j, const QString& metade)
{
  const QString aviso = FAvisoCfopDevolucao(FSituacaoNfe(j), metade);
  if (aviso.isEmpty()) return true;
  TMessageUtil::FAlerta(aviso);
  return false;
}

bool FValidaNotaExportacao(TCadTipoOP& j)
{
  TSituacaoNfeTipoOp s = FSituacaoNfe(j);
  if (s.exportacao <= 0) return true;
  // Queried after the item test, so a type without export costs no database access.
  s.estadoFilial = nfeEstadoFilial();
  const QString aviso = FAvisoNotaExportacao(s);
  if (aviso.isEmpty()) return true;
  TMessageUtil::FAlerta(aviso);
  return false;
}

bool FValidaIcmsCfop5929(TCadTipoOP& j)
{
  const QString aviso = FAvisoIcmsCfop5929(FSituacaoNfe(j));
  if (aviso.isEmpty()) return true;
  TMessageUtil::FAlerta(aviso);
  return false;
}

// Reads the CFOPs the database allows for items 1 and 2 of the adjustment group and lets
// FAvisoCfopAjusteIcmsSt judge. Other items pass before any access to the database.
bool FValidaCfopAjusteIcmsSt(TCadTipoOP& j)
{
  const int opcao = j.rdgNFAjusteIcmsStEst->ItemIndex();
  if (opcao != 1 && opcao != 2) return true;
  TConexaoBanco* conexao = TConexoesPrograma::get()->CnOrvalis();
  // A database without the list of CFOPs has nothing to check.
  if (!FExisteTabela(conexao, QStringLiteral("CFOP_OPERACAO"))) return true;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT CAMPO, VALOR, CFOP FROM CFOP_OPERACAO WHERE TABELA = 'CDOPERC'"));
  q.Open();
  bool nenhuma = true;
  QStringList l1, l2;
  while (!q.Eof()) {
    // Set by any row for this table, even one about another field. When there are such rows but
    // none for NFAJUSTEICMSST, both lists stay empty and the check still passes.
    nenhuma = false;
    if (q.FieldByName(QStringLiteral("CAMPO")).AsString().trimmed() == u"NFAJUSTEICMSST") {
      const QString valor = q.FieldByName(QStringLiteral("VALOR")).AsString().trimmed();
      const QString cfop = q.FieldByName(QStringLiteral("CFOP")).AsString().trimmed();
      if (valor == u"1") l1 << cfop;
      if (valor == u"2") l2 << cfop;
    }
    q.Next();
  }
  const QString aviso = FAvisoCfopAjusteIcmsSt(opcao, j.NOP->text(), l1, l2, nenhuma);
  if (aviso.isEmpty()) return true;
  TMessageUtil::FAlerta(aviso);
  nfeFocaControle(j, j.NOP);
  return false;
}

// Applies while the ICMS-credit note is the entry shown in the special notes, recognised by its
// exact text.
bool FValidaCfopCreditoIcms(TCadTipoOP& j)
{
  if (j.cmbNotasEspecificas->currentText() != u"Nota de crédito de ICMS") return true;
  const QString aviso = FAvisoCfopCreditoIcms(j.NOP->text(), j.NOP2->text());
  if (aviso.isEmpty()) return true;
  TMessageUtil::FAlerta(aviso);
  nfeFocaControle(j, j.NOP);
  return false;
}

// Carries out the choice of an item in the adjustment group: description, CFOP, kind and the
// options left open. Where an item needs another kind the user is asked first, and "no" returns
// the group to item 0. The kind is read once at the top, so t still holds the old one after a
// change.
void PAplicaAjusteIcmsSt(TCadTipoOP& j)
{
  TGrupoItensTipoOp* g = j.rdgNFAjusteIcmsStEst;
  const QString t = j.FTipoOperacao();
  const QString modo = j.Opcao();
  // Closed before the branches, since not all of them touch it. Restitution of ICMS ST/stock opens
  // it again below.
  j.chkClienteEmpresaNFe->setEnabled(false);
  switch (g->ItemIndex()) {
  case kAjusteNaoUtiliza:
    PHabilitaOpcoesNFe(j, true);
    if (t == u"B") nfeRemoveComplementoValor(j);
    break;
  case kAjusteCreditoAcumulado:
    // The comparison ignores capitals and decides just whether the user is informed. The
    // description is set either way, which also brings its spelling to the standard form.
    if (j.Descricao->text().toUpper() != QStringLiteral("Credito acumulado abatimento ICMS ST/Estoque").toUpper())
      TMessageUtil::FInformacao(QStringLiteral("Conforme resolução nº 4855, de 29/12/2015, a descrição do tipo de "
                                               "operação(natureza) \rdeve ser \"Crédito acumulado abatimento ICMS "
                                               "ST/Estoque\"."));
    j.Descricao->setText(QStringLiteral("Credito acumulado abatimento ICMS ST/Estoque"));
    nfeSoGrupoAjuste(j);
    break;
  case kAjusteRestituicaoEstoque:
    if (j.Descricao->text().toUpper() != QStringLiteral("Restituicao de ICMS ST/Estoque").toUpper())
      TMessageUtil::FInformacao(QStringLiteral("Conforme resolução nº 4855, de 29/12/2015, a descrição do tipo de "
                                               "operação(natureza) \rdeve ser \"Restituição de ICMS ST/Estoque\"."));
    j.Descricao->setText(QStringLiteral("Restituicao de ICMS ST/Estoque").toUpper());
    nfeSoGrupoAjuste(j);
    j.chkClienteEmpresaNFe->setEnabled(true);
    break;
  case kAjusteEstornoCredito: {
    // The estorno changes several fields, so outside inclusion and alteration nothing is done.
    if (modo != u"I" && modo != u"A") break;
    // Shared by the two ways in, after a confirmed change of kind and on the right kind already.
    // The item is chosen again because the rules of a new kind may have moved the group. Item 1 of
    // GeraRec is "no".
    const auto aplica = [&j, g] {
      j.NOP->setText(QStringLiteral("5949"));
      j.Descricao->setText(QStringLiteral("ESTORNO DE CREDITO"));
      g->setItemIndex(kAjusteEstornoCredito);
      nfeSoGrupoAjuste(j);
      nfeRemoveComplementoValor(j);
      j.GeraRec->setItemIndex(1);
      j.ImprimeNf->setItemIndex(0);
    };
    // Kinds B and D can reach this group but do not fit the item, so changing to C needs consent.
    // The branch after it does not ask: it informs and applies, and once the description reads
    // "ESTORNO DE CREDITO" it just closes the other options, leaving a CFOP typed since then
    // untouched.
    if (t == u"B" || t == u"D") {
      if (TMessageUtil::FConfirmacao(
            QStringLiteral("A opção \"Estorno de Crédito ICMS\" apenas pode ser selecionada com o tipo de "
                           "operação(natureza) \"C - Nota de Compl.de Saída\" localizado na aba  \"Dados Iniciais\". "
                           "\r\rAo clicar em \"Sim\" o sistema realizará a alteração automática, definindo o tipo de "
                           "operação para \"C - Nota de Compl. de Saída\", a descrição como \"Estorno de Crédito\" e "
                           "CFOP para \"5949\", conforme resolução vigente.\r\rDeseja continuar ?"),
            true)) {
        nfeDefineTipo(j, QStringLiteral("C"));
        aplica();
      } else {
        nfeVoltaNaoUtiliza(g);
      }
    } else if (j.Descricao->text() != u"ESTORNO DE CREDITO") {
      TMessageUtil::FInformacao(QStringLiteral("Conforme resolução de \"Estorno de Crédito de ICMS\" vigente, a "
                                               "descrição e o CFOP serão alterados \rpara \"Estorno de Crédito\" e "
                                               "\"5949\", respectivamente. "));
      aplica();
    } else {
      nfeSoGrupoAjuste(j);
    }
    break;
  }
  case kAjusteApropriacaoCredito:
  case kAjusteUtilizacaoCredito: {
    // Two items that mirror each other: appropriation belongs to kind D and use to kind C. If the
    // kind already fits, nothing is changed, the description included.
    const bool entrada = g->ItemIndex() == kAjusteApropriacaoCredito;
    const QString alvo = entrada ? QStringLiteral("D") : QStringLiteral("C");
    if (t == alvo) break;
    const QString texto =
      entrada ? QStringLiteral("A opção \"Apropriação de Crédito ICMS (Entrada)\" apenas pode ser selecionada com o "
                               "tipo de operação (natureza) \"D - Nota de Compl. de Entr.\" localizado na aba \"Dados "
                               "Inicias\".\r\rAo clicar em \"Sim\" o sistema realizará a alteração automática, "
                               "definindo o tipo de operação para \"D - Nota de Compl. de Entr.\" e a descrição como "
                               "\"Apropriação de Crédito\".\r\rDeseja continuar?")
              : QStringLiteral("A opção \"Utilização de Crédito ICMS (Saída)\" apenas pode ser selecionada com o tipo "
                               "de operação (natureza) \"C - Nota de Compl. de Saída\" localizado na aba \"Dados "
                               "Inicias\".\r\rAo clicar em \"Sim\" o sistema realizará a alteração automática, "
                               "definindo o tipo de operação para \"C - Nota de Compl. de Saída\" e a descrição como "
                               "\"Utilização de Crédito\".\r\rDeseja continuar?");
    if (TMessageUtil::FConfirmacao(texto, true)) {
      // Kept before the kind changes and put back afterwards, as the new kind's rules may reset
      // the group.
      const int item = g->ItemIndex();
      nfeDefineTipo(j, alvo);
      g->setItemIndex(item);
      j.Descricao->setText(entrada ? QStringLiteral("Apropriação de Crédito") : QStringLiteral("Utilização de Crédito"));
    } else {
      nfeVoltaNaoUtiliza(g);
    }
    break;
  }
  case kAjusteRessarcimentoSt:
    // The result is not needed on a click: the function itself warns, corrects the groups and
    // moves the focus.
    FValidaRessarcimentoIcmsSt(j);
    break;
  case kAjusteCreditamentoIcmsOp:
    // The configuration sets kind A itself, before it clears the other tabs.
    FConfiguraCreditamentoIcmsOp(j, true);
    break;
  case kAjusteRestituicaoSt: {
    const QString d = j.Descricao->text().toUpper();
    if (d != u"RESTITUICAO DE ICMS/ST" && d != u"RESSARCIMENTO DE ICMS/ST") {
      const bool sim = TMessageUtil::FConfirmacao(QStringLiteral(
        "Conforme Orientação de Preenchimento da NF-e (versão 2.02), a descrição do tipo de operação(natureza) \rdeve "
        "ser \"Restituição de ICMS/ST\".\rDeseja alterar a descrição da operação para \"RESTITUICAO DE ICMS/ST\"?\r\r"
        "Caso escolha não, a descrição será atualizada para \"RESSARCIMENTO DE ICMS/ST\"."));
      // Both answers change the description; "no" picks the second accepted wording.
      // FConfiguraRestituicaoIcmsSt accepts the same two at Ok.
      j.Descricao->setText(sim ? QStringLiteral("RESTITUICAO DE ICMS/ST") : QStringLiteral("RESSARCIMENTO DE ICMS/ST"));
    }
    nfeSoGrupoAjuste(j);
    break;
  }
  default:
    break;
  }
}

// Call once per window, after its controls exist: a second call would connect each handler again
// and show every warning twice. The window is the context of the connections, so they end with it.
void PConectaRegrasNfe(TCadTipoOP& j)
{
  TCadTipoOP* p = &j;
  const auto aoClicarGrupo = [p](TGrupoItensTipoOp* g, auto acao) {
    // One connection per radio button. clicked is also sent when the chosen button is clicked
    // again, so the rules of an item can run more than once and must bear repetition.
    for (int i = 0; i < g->quantidade(); ++i)
      QObject::connect(g->botao(i), &QAbstractButton::clicked, p, [p, acao] { acao(*p); });
  };
  aoClicarGrupo(j.rdgNFAjusteIcmsStEst, [](TCadTipoOP& w) {
    // Acts while the NF-e tab is in front, so a click signal that arrives with another tab showing
    // is ignored.
    if (nfeAbaAtiva(w)) PAplicaAjusteIcmsSt(w);
  });
  aoClicarGrupo(j.rdgExportacao, [](TCadTipoOP& w) { nfeExportacaoClick(w); });
  aoClicarGrupo(j.rdgFaturamentoEntregaFutura, [](TCadTipoOP& w) {
    if (nfeAbaAtiva(w)) nfeEntregaFuturaClick(w);
  });
  QObject::connect(j.ckbDevSimbolica, &QAbstractButton::clicked, p, [p] { FValidaDevolucaoSimbolica(*p); });
  QObject::connect(j.chkDevVariosPedidos, &QAbstractButton::clicked, p, [p] { nfeDevVariosPedidosClick(*p); });
  // Shares the handler of the several-orders box, which settles the options for both.
  QObject::connect(j.chkInformarDeducaoBaseISS, &QAbstractButton::clicked, p, [p] { nfeDevVariosPedidosClick(*p); });
  aoClicarGrupo(j.rdNfeApuracaoICMSST, [](TCadTipoOP& w) {
    const int item = w.rdNfeApuracaoICMSST->ItemIndex();
    // Consultation and exclusion must not start a wizard that rewrites fields.
    if (w.Opcao() == u"C" || w.Opcao() == u"E" || !nfeAbaAtiva(w)) return;
    if (item == 1 || item == 2) FConfiguraApuracaoIcmsSt(w);
  });
  QObject::connect(j.PageControl1, &QTabWidget::currentChanged, p, [p] {
    // Options are locked again each time the tab is shown, because the kind's rules may have
    // opened them while another tab was in use.
    if (p->EmOperacao() && nfeAbaAtiva(*p)) PHabilitaOpcoesNFeTela(*p);
  });
}

// Answers the steps of Ok that belong to the NF-e rules. False stops the confirmation; steps not
// listed pass, as they are answered elsewhere.
bool FValidaPassoOkNfe(TCadTipoOP& j, TPassoOkTipoOp passo)
{
  switch (passo) {
  case TPassoOkTipoOp::RestituicaoIcmsSt:
    return FConfiguraRestituicaoIcmsSt(j);
  case TPassoOkTipoOp::NotasComplemento:
    return FConfiguraApuracaoIcmsSt(j);
  case TPassoOkTipoOp::CreditamentoIcmsOp:
    // Asked only; the answer does not stop Ok.
    FConfiguraCreditamentoIcmsOp(j, false);
    return true;
  case TPassoOkTipoOp::AnulacaoFrete: {
    const QString aviso = FAvisoCfopAnulacaoFrete(j.NOP->text(), j.NOP2->text());
    if (!aviso.isEmpty()) {
      TMessageUtil::FAlerta(aviso);
      // Both fields are emptied, so the user types the CFOPs afresh. The rules after this point
      // can count on 5206 or 6206 being present.
      j.NOP->clear();
      j.NOP2->clear();
      nfeFocaControle(j, j.NOP);
      return false;
    }
    return nfeRecusa(j, FAvisoNotaAnulacaoFrete(FSituacaoNfe(j)));
  }
  case TPassoOkTipoOp::Cfops:
    // The second check runs if the first passes, so the user gets one warning at a time.
    return FValidaCfopAjusteIcmsSt(j) && FValidaCfopCreditoIcms(j);
  case TPassoOkTipoOp::TransferenciaRessarcimento:
    return FValidaRessarcimentoIcmsSt(j);
  case TPassoOkTipoOp::EntregaFutura:
    return FValidaEntregaFutura(j);
  case TPassoOkTipoOp::DevolucaoSimbolica:
    return FValidaDevolucaoSimbolica(j);
  case TPassoOkTipoOp::CfopDevolucao:
    // Both halves of the first field, then of the second; the first warning
    // ends the advice and the row is written all the same.
    for (const QString& metade : {FMetadeCfopNfe(j.NOP->text(), 0), FMetadeCfopNfe(j.NOP->text(), 1),
                                  FMetadeCfopNfe(j.NOP2->text(), 0), FMetadeCfopNfe(j.NOP2->text(), 1)})
      if (!FValidaCfopDevolucao(j, metade)) break;
    return true;
  case TPassoOkTipoOp::NotaExportacao:
    return FValidaNotaExportacao(j);
  case TPassoOkTipoOp::DescricaoCreditoIcms: {
    // Any item other than appropriation gets the examples for credit use. The answer "no" holds up
    // Ok and leads to the description.
    const bool apropriacao = j.rdgNFAjusteIcmsStEst->ItemIndex() == kAjusteApropriacaoCredito;
    if (TMessageUtil::FConfirmacao(FPerguntaDescricaoCredito(apropriacao))) return true;
    nfeFocaControle(j, j.Descricao);
    return false;
  }
  case TPassoOkTipoOp::Cfop5929Icms:
    return FValidaIcmsCfop5929(j);
  default:
    return true;
  }
}

// ------------------------------------------------------------------ clean tabs

namespace {

// The check boxes of a tab (or group), but those given.
QList<QCheckBox*> nfeCaixasDe(QWidget* pai, std::initializer_list<QCheckBox*> fora = {})
{
  QList<QCheckBox*> caixas;
  // findChildren() goes down through all levels, so boxes inside nested groups are included, as is
  // any box added to the tab later.
  for (QCheckBox* c : pai->findChildren<QCheckBox*>()) {
    bool excluida = false;
    for (QCheckBox* f : fora) excluida = excluida || c == f;
    if (!excluida) caixas << c;
  }
  return caixas;
}

// Sets (aplica) or tests the item of each group; a group without an item
// counts as its first item when that is the clean one.
bool nfeGrupos(std::initializer_list<TGrupoItensTipoOp*> grupos, int item, bool aplica)
{
  // With aplica the items are set and the result is true; without it nothing changes. A group with
  // no choice (-1) is clean for item 0 but not for item 1 or 2.
  bool limpo = true;
  for (TGrupoItensTipoOp* g : grupos) {
    if (aplica) g->setItemIndex(item);
    else limpo = limpo && (g->ItemIndex() == item || (item == 0 && g->ItemIndex() < 0));
  }
  return limpo;
}

// Follows the same contract as nfeGrupos: clears and returns true, or just reports whether every
// box is clear.
bool nfeCaixas(const QList<QCheckBox*>& caixas, bool aplica)
{
  bool limpo = true;
  for (QCheckBox* c : caixas) {
    if (aplica) c->setChecked(false);
    else limpo = limpo && !c->isChecked();
  }
  return limpo;
}

// Follows the same contract for text fields; a field holding nothing but blanks counts as clean.
bool nfeEdits(std::initializer_list<QLineEdit*> edits, bool aplica)
{
  bool limpo = true;
  for (QLineEdit* e : edits) {
    if (aplica) e->clear();
    else limpo = limpo && e->text().trimmed().isEmpty();
  }
  return limpo;
}

const QString kNfeNenhumaNota = QStringLiteral("(Nenhum)");

}  // namespace

// With aplica it clears the complement options and returns true, otherwise it reports whether they
// are clear. toleraNota lets a chosen special note, and item 0 of the financial-return group, pass
// the test; it plays no part in the clearing.
bool PLimpaComplementos(TCadTipoOP& j, bool aplica, bool toleraNota)
{
  QComboBox* notas = j.cmbNotasEspecificas;
  bool limpo = true;
  if (aplica) {
    const int nenhum = notas->findText(kNfeNenhumaNota);
    if (nenhum >= 0) notas->setCurrentIndex(nenhum);
  } else {
    limpo = notas->currentText() == kNfeNenhumaNota || toleraNota;
  }
  // "Truncar valores na Dev. de Compra" is looked at but never cleared here.
  QList<QCheckBox*> caixas = nfeCaixasDe(j.TabComp, {j.CbAbateOutrasDespesasDevCompra, j.chkTruncaVlrDevCompra});
  caixas << nfeCaixasDe(j.tabIcmsStIpi);
  // The call stands left of && on purpose. With limpo first, a false value would skip the call; in
  // this order each group is visited whatever the earlier result was.
  limpo = nfeCaixas(caixas, aplica) && limpo;
  if (!aplica) limpo = limpo && !j.chkTruncaVlrDevCompra->isChecked();
  limpo = nfeGrupos({j.EntConsig, j.ConsigNaoVd, j.FatMercConsig, j.DevolConsig, j.SaidaConsig, j.FatConsig}, 1, aplica) &&
          limpo;
  if (aplica) {
    j.RgAbFinDevNF->setItemIndex(2);
    j.CbAbateOutrasDespesasDevCompra->setChecked(false);
    return true;
  }
  const int financeiro = j.RgAbFinDevNF->ItemIndex();
  // Item 0 is accepted just with toleraNota, and the discount box is then not looked at. For the
  // other items that box must be clear. The clearing above sets item 2 and clears the box, which
  // satisfies this test.
  const bool financeiroLimpo = financeiro == 0 ? toleraNota : !j.CbAbateOutrasDespesasDevCompra->isChecked();
  return limpo && financeiroLimpo;
}

// Clears or tests the integration groups. The bank data, the card company's code and the two card
// boxes are emptied when clearing but do not enter the test.
bool PLimpaIntegracao(TCadTipoOP& j, bool aplica)
{
  bool limpo = nfeGrupos({j.IntBan, j.IntCxa, j.IntPreData, j.OpcaoIntegracaoFinanceiraAdmCart}, 0, aplica);
  limpo = nfeGrupos({j.EmiteCheque}, 1, aplica) && limpo;
  if (aplica) {
    nfeEdits({j.CodBanco, j.CodAgen, j.Conta, j.CodFinanceiraAdmCart}, true);
    nfeCaixas({j.ckAdmCart, j.ckFinanceira}, true);
    return true;
  }
  return limpo;
}

bool PLimpaPisCofins(TCadTipoOP& j, bool aplica)
{
  // nfeCaixas runs before the "or", so the boxes are cleared in either case.
  // chkPisCofinsIncideICMS is not in this list; FConfiguraCreditamentoIcmsOp clears it on its own.
  return nfeCaixas({j.cbGeraPISCOFINS, j.chkPisCofinsIncideFrete, j.chkPisCofinsIncideEncargos,
                    j.chkPisCofinsIncideDescontos, j.chkPisCofinsIncideIpi, j.chkPisCofinsIncideIcmsst,
                    j.chkPisCofinsIncideSeguro, j.chkPisCofinsIncideOutrasDespesas, j.chkPisCofinsIncideImpImportacao},
                   aplica) ||
         aplica;
}

bool PLimpaGeracao(TCadTipoOP& j, bool aplica)
{
  // Item 1 is the clean answer for these three groups and item 2 for ImprimeNf, hence the two
  // calls.
  bool limpo = nfeGrupos({j.GeraRec, j.GeraCtb, j.GeraPagar}, 1, aplica);
  limpo = nfeGrupos({j.ImprimeNf}, 2, aplica) && limpo;
  limpo = nfeCaixas({j.GravaCusto, j.UsaSusNf, j.ANTECIPAICMSARROZ, j.chkContraNotaProdutorRural}, aplica) && limpo;
  return limpo || aplica;
}

// Covers the three ledger accounts and the E316 list. Clearing picks the list's first entry and
// testing asks for a blank text, so the two agree as long as that first entry is blank.
bool PLimpaSped(TCadTipoOP& j, bool aplica)
{
  bool limpo = nfeEdits({j.ContaContabil->EdContaContabil, j.ContasContabeisRevServ->EdContaReceita,
                         j.ContasContabeisRevServ->EdContaDespesa},
                        aplica);
  if (aplica) {
    j.cmbRegE316->setCurrentIndex(0);
    return true;
  }
  return limpo && j.cmbRegE316->currentText().trimmed().isEmpty();
}

namespace {

// The group passed as ajuste is the one cleared or tested along with the shared ones. The client
// box is cleared whenever aplica is true, but enters the test just on request.
bool nfeLimpaNotas(TCadTipoOP& j, bool aplica, TGrupoItensTipoOp* ajuste, bool testaClienteEmpresa)
{
  bool limpo = nfeGrupos({j.rdNfeComp, j.rdgExportacao, ajuste, j.rdgFaturamentoEntregaFutura}, 0, aplica);
  limpo = nfeCaixas({j.ckbDevSimbolica, j.chkDevVariosPedidos, j.chkInformarDeducaoBaseISS, j.chkIcmsDeson}, aplica) &&
          limpo;
  if (aplica || testaClienteEmpresa) limpo = nfeCaixas({j.chkClienteEmpresaNFe}, aplica) && limpo;
  return limpo || aplica;
}

}  // namespace

// Clears the adjustment group, so it suits the calculation wizard; the wizard of the adjustment
// group must use PLimpaNotasNFeApuracao or it would erase its own choice.
bool PLimpaNotasNFe(TCadTipoOP& j, bool aplica) { return nfeLimpaNotas(j, aplica, j.rdgNFAjusteIcmsStEst, true); }

// The counterpart that clears the calculation group and leaves the adjustment alone. Its test
// skips the client box, which may be ticked together with an adjustment.
bool PLimpaNotasNFeApuracao(TCadTipoOP& j, bool aplica)
{
  return nfeLimpaNotas(j, aplica, j.rdNfeApuracaoICMSST, false);
}

// ------------------------------------------------------------------ wizards

namespace {

// The five clean-tab operations every wizard shares, then the NF-e tab's own.
bool nfeAbasLimpas(TCadTipoOP& j, bool aplica, bool assistenteApuracao)
{
  // The wizards use it twice: with aplica false to learn whether a question is needed at all, then
  // with true once the user agreed. Each call stands left of && so that no tab is skipped.
  bool limpo = PLimpaComplementos(j, aplica);
  limpo = PLimpaIntegracao(j, aplica) && limpo;
  limpo = PLimpaPisCofins(j, aplica) && limpo;
  limpo = PLimpaGeracao(j, aplica) && limpo;
  limpo = PLimpaSped(j, aplica) && limpo;
  // The ICMS ST/FEM ST wizard keeps its own group; the others keep the adjustment.
  limpo = (assistenteApuracao ? PLimpaNotasNFe(j, aplica) : PLimpaNotasNFeApuracao(j, aplica)) && limpo;
  return limpo;
}

// Sets the kind when it differs (the kind's rules run), keeping the item of
// the group the wizard belongs to.
void nfeTrocaTipo(TCadTipoOP& j, const QString& tipo, TGrupoItensTipoOp* grupo)
{
  if (j.FTipoOperacao() == tipo) return;
  const int item = grupo->ItemIndex();
  nfeDefineTipo(j, tipo);
  grupo->setItemIndex(item);
}

void nfeFocaGrupo(TGrupoItensTipoOp* g)
{
  const int i = g->ItemIndex();
  TMessageUtil::PFoco(g->botao(i >= 0 ? i : 0));
}

// Asks the database once per code. Unlike nfeEstadoFilial it does not catch errors, so a failed
// query reaches the caller rather than passing for a missing CFOP.
bool nfeCfopCadastrado(const QString& cfop)
{
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(QStringLiteral("SELECT CFOP FROM CFOP WHERE CFOP = :CFOP"));
  q.ParamByName(QStringLiteral("CFOP")).setAsString(cfop);
  q.Open();
  return !q.IsEmpty();
}

const QString kNfeRestituicao = QStringLiteral("RESTITUICAO DE ICMS/ST");
const QString kNfeRessarcimentoBarra = QStringLiteral("RESSARCIMENTO DE ICMS/ST");

}  // namespace

// Runs at Ok when the restitution item is chosen. If description, CFOPs and tabs already fit, it
// passes silently; otherwise it asks and makes the changes. With "RESTITUICAO DE ICMS/ST",
// "5603/6603" and clean tabs, no question appears.
bool FConfiguraRestituicaoIcmsSt(TCadTipoOP& j)
{
  TGrupoItensTipoOp* g = j.rdgNFAjusteIcmsStEst;
  if (g->ItemIndex() != kAjusteRestituicaoSt) return true;
  // A function and not a stored result, because the change of kind below may alter the description
  // before it is tested again.
  const auto descricaoValida = [&j] {
    const QString d = j.Descricao->text().trimmed().toUpper();
    return d == kNfeRestituicao || d == kNfeRessarcimentoBarra;
  };
  if (descricaoValida() && FCfopRestituicaoIcmsStValido(j.NOP->text(), j.NOP2->text()) && nfeAbasLimpas(j, false, false))
    return true;
  TMessageUtil::PFoco(j.BtOk);
  if (!TMessageUtil::FConfirmacao(FPerguntaRestituicaoIcmsSt())) {
    nfeVoltaNaoUtiliza(g);
    return false;
  }
  // The kind goes before the clearing, since its rules can fill fields again.
  nfeTrocaTipo(j, QStringLiteral("C"), g);
  if (!descricaoValida()) {
    const bool restituicao = TMessageUtil::FConfirmacao(QStringLiteral(
      "Deseja alterar a descrição da operação para \"RESTITUICAO DE ICMS/ST\"?\r\rCaso escolha não, a descrição será "
      "alterada para \"RESSARCIMENTO DE ICMS/ST\"."));
    j.Descricao->setText(restituicao ? kNfeRestituicao : kNfeRessarcimentoBarra);
  }
  // The CFOP is left for the user to choose, as 5603 and 6603 are both valid. The fields are
  // emptied and Ok stops; the new kind and description remain, and the next Ok goes through the
  // wizard again.
  if (!FCfopRestituicaoIcmsStValido(j.NOP->text(), j.NOP2->text())) {
    TMessageUtil::FAlerta(QStringLiteral("CFOP inválido. \rPara a opção \"Restituição de ICMS/ST\" são \rválidos apenas os "
                                         "CFOPs 5603 e/ou 6603."));
    j.NOP->clear();
    j.NOP2->clear();
    nfeFocaControle(j, j.NOP);
    return false;
  }
  // Close, clear, then reopen this one group, so that the user can still leave the option.
  PHabilitaOpcoesNFe(j, false);
  nfeAbasLimpas(j, true, false);
  g->setEnabled(true);
  nfeFocaGrupo(g);
  return true;
}

// The wizard of the ICMS ST/FEM group, run both on the click of an item and at Ok. Item 1 ends
// with kind D, CFOP 1603 and its fixed description; item 2 with kind C and 5949. Items other than
// these pass untouched.
bool FConfiguraApuracaoIcmsSt(TCadTipoOP& j)
{
  TGrupoItensTipoOp* g = j.rdNfeApuracaoICMSST;
  const int item = g->ItemIndex();
  if (item != 1 && item != 2) return true;
  const TApuracaoIcmsStNfe p = FParametrosApuracaoIcmsSt(item);
  // Checked before the question, so that the user is not asked to accept a CFOP the register does
  // not hold.
  if (!nfeCfopCadastrado(p.cfop)) {
    TMessageUtil::FAlerta(FAvisoCfopApuracaoIcmsSt(item));
    return false;
  }
  // A blank first field counts as present, so it alone does not bring up the question.
  const bool cfopPresente = FCampoCfopVazioNfe(j.NOP->text()) || FCampoTemCfopNfe(j.NOP->text(), p.cfop) ||
                            FCampoTemCfopNfe(j.NOP2->text(), p.cfop);
  if (j.Descricao->text().trimmed() == p.descricao && cfopPresente && j.FTipoOperacao() == p.tipo &&
      nfeAbasLimpas(j, false, true))
    return true;
  TMessageUtil::PFoco(j.BtOk);
  if (!TMessageUtil::FConfirmacao(FPerguntaApuracaoIcmsSt(item))) {
    nfeVoltaNaoUtiliza(g);
    return false;
  }
  nfeTrocaTipo(j, p.tipo, g);
  j.Descricao->setText(p.descricao);
  // Both fields are emptied before the code is written, so no earlier CFOP remains beside it.
  j.NOP->clear();
  j.NOP2->clear();
  j.NOP->setText(p.cfop);
  PHabilitaOpcoesNFe(j, false);
  nfeAbasLimpas(j, true, true);
  // nfeAbasLimpas was told to spare this group; the item is set once more and the group reopened,
  // since the options were all closed above.
  g->setItemIndex(item);
  g->setEnabled(true);
  nfeFocaGrupo(g);
  return true;
}

// With aplica true, as on the click, it configures at once; with false, as at Ok, it asks first
// and a "no" leaves everything unchanged. False as a result means the question was declined.
bool FConfiguraCreditamentoIcmsOp(TCadTipoOP& j, bool aplica)
{
  TGrupoItensTipoOp* g = j.rdgNFAjusteIcmsStEst;
  if (!aplica && !TMessageUtil::FConfirmacaoFoco(FPerguntaCreditamentoIcmsOp(), g->botao(kAjusteCreditamentoIcmsOp)))
    return false;
  // The kind first: its rules would otherwise bring back what is cleared below.
  g->setItemIndex(kAjusteCreditamentoIcmsOp);
  nfeTrocaTipo(j, QStringLiteral("A"), g);
  nfeCaixas(nfeCaixasDe(j.TabComp), true);
  j.Descricao->setText(QStringLiteral("Restituição de ICMS OP"));
  j.NOP->setText(QStringLiteral("1949"));
  nfeGrupos({j.EntConsig, j.ConsigNaoVd, j.FatMercConsig, j.DevolConsig, j.SaidaConsig, j.FatConsig}, 1, true);
  j.RgAbFinDevNF->setItemIndex(2);
  nfeGrupos({j.IntBan, j.IntCxa, j.IntPreData, j.OpcaoIntegracaoFinanceiraAdmCart}, 0, true);
  PLimpaPisCofins(j, true);
  // Cleared by itself because PLimpaPisCofins does not cover this box.
  j.chkPisCofinsIncideICMS->setChecked(false);
  nfeEdits({j.ContaContabil->EdContaContabil, j.ContasContabeisRevServ->EdContaReceita,
            j.ContasContabeisRevServ->EdContaDespesa},
           true);
  // Set again at the end, so that the option stays chosen whatever the field changes above set
  // off.
  g->setItemIndex(kAjusteCreditamentoIcmsOp);
  // While option 8 holds on kind A the other adjustments stay closed.
  for (int i = 1; i <= 7; ++i) g->botao(i)->setEnabled(false);
  return true;
}

// Restores, during an alteration, the locks that follow from the saved choices. The first match
// decides: complement note, export, adjustment, then the three return and ISS boxes. The group
// that caused the lock is reopened so it can be changed back.
void PHabilitaOpcoesNFeTela(TCadTipoOP& j)
{
  if (j.Opcao() != u"A") return;
  // All options off as everywhere else (the client-data box by its own rule),
  // the non-contributor group left alone.
  const auto desabilitaTodas = [&j] {
    nfeHabilitaOpcoes(j, false, false);
    // A calculation group left closed goes back to its first item, so no choice remains that the
    // user cannot reach.
    if (!j.rdNfeApuracaoICMSST->isEnabled()) j.rdNfeApuracaoICMSST->setItemIndex(0);
  };
  if (j.rdNfeComp->ItemIndex() > 0) {
    desabilitaTodas();
    j.rdNfeComp->setEnabled(true);
    return;
  }
  if (j.rdgExportacao->ItemIndex() > 0) {
    desabilitaTodas();
    j.rdgExportacao->setEnabled(true);
    return;
  }
  const int ajuste = j.rdgNFAjusteIcmsStEst->ItemIndex();
  if (ajuste <= 0) {
    // With no special choice at all the options stay as the kind's rules left them.
    if (!j.ckbDevSimbolica->isChecked() && !j.chkDevVariosPedidos->isChecked() &&
        !j.chkInformarDeducaoBaseISS->isChecked())
      return;
    desabilitaTodas();
    nfeReabilitaDevolucoes(j);
    return;
  }
  desabilitaTodas();
  j.rdgNFAjusteIcmsStEst->setEnabled(true);
  // The one adjustment in this routine that goes with the client box; the general rule may have
  // passed over it because the options were being closed.
  if (ajuste == kAjusteRestituicaoEstoque) j.chkClienteEmpresaNFe->setEnabled(true);
}

// Collects every unregistered code before warning, so one message names them all. For "5102/6102"
// with 6102 unknown, the list holds 6102 alone. Blank halves are skipped, and with nothing filled
// in the check passes.
bool FValidaCfopCadastrado(TCadTipoOP& j)
{
  QStringList faltando;
  QLineEdit* campo = nullptr;
  QList<QLineEdit*> campos = {j.NOP};
  // isHidden() tells whether the field itself was hidden. isVisible() would also be false when
  // another tab is in front, and the second field would then escape the check.
  if (!j.NOP2->isHidden()) campos << j.NOP2;
  for (QLineEdit* e : campos)
    for (int metade = 0; metade < 2; ++metade) {
      const QString cfop = FMetadeCfopNfe(e->text(), metade);
      if (cfop.isEmpty() || nfeCfopCadastrado(cfop)) continue;
      faltando << cfop;
      // Overwritten at each missing code, so the focus goes to the last field with one.
      campo = e;
    }
  if (faltando.isEmpty()) return true;
  TMessageUtil::FAlerta(FAvisoCfopsNaoCadastrados(faltando));
  TMessageUtil::PFoco(campo);
  return false;
}

// Reads the branch's switch for the non-contributor option. No connection, no table, no row or a
// value other than 1 all mean off.
bool FParametroIcmsStNaoContribuinte()
{
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  if (!cn || !FExisteTabela(cn, QStringLiteral("PARADIVEMP"))) return false;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT CAMPOINTEGER FROM PARADIVEMP WHERE ID_CODEMPRESA = :CODEMPRESA AND ID_DESCRICAO = "
                          ":CHAVE"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(TServicosJanelas::FFilialLogada());
  q.ParamByName(QStringLiteral("CHAVE")).setAsString(QStringLiteral("GERARICMSSTNAOCONTRIBUINTE"));
  q.Open();
  return !q.IsEmpty() && q.FieldByName(QStringLiteral("CAMPOINTEGER")).AsInteger() == 1;
}

// Decides whether nfeHabilitaOpcoes may touch the non-contributor group. Kind 2 with ICMS ticked
// and "5102" leaves the answer to the branch's parameter; kind A is refused without a query, which
// matters because the options are set again on many clicks.
bool FUsaIcmsStNaoContribuinte(const TCadTipoOP& j)
{
  // The window's own facts first: the parameter is read only when they hold.
  if (!FTipoOpEntre(j.FTipoOperacao(), "234") || !j.ICMS->isChecked()) return false;
  if (!FCfopsIcmsStNaoContribuinte(j.NOP->text(), j.NOP2->text())) return false;
  return FParametroIcmsStNaoContribuinte();
}
