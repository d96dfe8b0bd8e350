/*
 * Carries a database through script 21.05: new columns, three stock procedures, a menu option
 * renamed, CFOP codes marked as free of DIFAL, the MS addresses of the NFC-e and the tables for
 * several units per product. Two of the procedure texts are made by patching a base text through
 * b2105_troca, and b2105_instala runs the finished statements. Each procedure is preceded by a
 * check of the objects it needs, and where one is absent the database keeps what it has. A
 * procedure statement that fails is reported and the step goes on, whereas an error from the units
 * routines, or a base text without the expected piece, leaves the step and skips what follows.
 */
#include "schema/steps/UPassosBanco2105.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco1705.h"
#include "schema/steps/UPassosRefactoryNFEnt.h"
#include <QMap>

namespace {

// The hosts of the MS NFC-e services and consultation portal.
const QMap<QString, QString>& b2105_hosts()
{
  // The map is built once, on the first call, and then shared by reference. A key that is not in
  // it makes value() return an empty string, which would yield an address without a host and no
  // error, so the keys here and in PAtualizaWebServiceNFCeMS must match.
  static const QMap<QString, QString> h = {
    {"MS.NFCE.P", "nfce.sefaz.ms.gov.br"},
    {"MS.NFCE.H", "hom.nfce.sefaz.ms.gov.br"},
    {"MS.CONSULTA", "www.dfe.ms.gov.br"},
  };
  return h;
}

// Whether every "TABLE" or "TABLE.COLUMN" named is in the database.
bool b2105_existem(TUtilsAtualizaBD& m, const QStringList& objetos)
{
  // A name with a dot is split there: "MVGERAL.TURNO" asks for the field TURNO of MVGERAL, since
  // FVerificaExiste takes the object's name first and its table second. The first absence ends the
  // search, and an empty list counts as present.
  for (const QString& o : objetos) {
    const bool existe = o.contains('.') ? m.FVerificaExiste(o.section('.', 1), o.section('.', 0, 0), tvCampo)
                                        : m.FVerificaExiste({}, o, tvTabela);
    if (!existe) return false;
  }
  return true;
}

// The text with each piece found exactly where the earlier version has it.
QString b2105_troca(QString texto, const QList<std::pair<QString, QString>>& trocas)
{
  // Pieces are matched to the letter, line breaks and indentation included. Without the exception,
  // a base text that had changed would be installed with the patch silently left out. Pairs are
  // applied in order, each on the result of the one before, and replace() changes every occurrence
  // it finds. It does not search what it has just inserted, so a replacement may contain its own
  // piece.
  for (const auto& [de, para] : trocas) {
    if (!texto.contains(de)) throw EErro("Texto de procedure inesperado: " + de);
    texto.replace(de, para);
  }
  return texto;
}

// One procedure of the step: its statement's failure is reported by
// PExecutaSQL and again under the routine's title; the step goes on.
void b2105_instala(TUtilsAtualizaBD& m, const QString& texto, const QString& tituloSql, const QString& rotina,
                   const QString& prefixo)
{
  // Just the execution is covered. The text is an argument, built before this function is entered,
  // so an exception from b2105_troca is not caught here and leaves the step.
  try {
    m.PExecutaSQL(texto, tituloSql, false);
  } catch (const EErro& e) {
    m.PReportaErro(rotina, prefixo + e.mensagem());
  }
}

// A maintainer who makes the reprocessing text read another column should add it here too:
// Firebird refuses a procedure that names an unknown column, and this list is what keeps the
// statement from being tried on such a database.
const QStringList& b2105_razao()
{
  // The ledger that keeps a running stock, and what its reprocessing reads.
  static const QStringList r = {"MVGERAL.ESTOQANT",   "MVGERAL.PRECMEDANT", "MVGERAL.PRECOMEDIO",
                                "PARACAD.DEVOLUCAOMANTERPRECOCUSTOMEDIO", "NFENTRC.CODOPER", "CDOPERC.DEVVENDA",
                                "CDOPERC.GRAVACUSTO", "NFSAIDC.CODPEDIDO", "NFSAIDC.TIPOPEDIDO",
                                "NFSAIDC.CODCLIENTE", "NFSAIDC.CODOPER"};
  return r;
}

void PAtualizaAcessoPDVNFISC(TUtilsAtualizaBD& m)
{
  // The rename applies to three modules; under any other the access rows keep the old option.
  // Repeating it does no harm, as no row with the old name is left to match.
  const QString modulo = TSessao::get()->getCodigoModulo();
  if (modulo != QLatin1String("LIT") && modulo != QLatin1String("MLT") && modulo != QLatin1String("ERP")) return;
  if (!b2105_existem(m, {QStringLiteral("ACESSOS.OPCAOMENU")})) return;
  PExecutaComValores(m, QStringLiteral("UPDATE ACESSOS SET OPCAOMENU = 'PDVNFISC' WHERE OPCAOMENU = 'MVDIGPDV'"));
}

void PAtualizaCFOPNaoGeraDifal(TUtilsAtualizaBD& m)
{
  // Rewrites the flag on the whole table, not just on empty rows: 5910 becomes 1, 5102 becomes 0,
  // and a flag changed by hand is lost when the step runs again. The codes are quoted because they
  // are compared as text.
  QStringList cfops;
  for (const QString& c : FCfopsNaoGeramDifal()) cfops << TUtilsAtualizaBD::QuotedStr(c);
  PExecutaComValores(m, "UPDATE CFOP SET NAOGERADIFAL = IIF(CFOP IN (" + cfops.join(", ") + "), 1, 0)");
}

void PAtualizaWebServiceNFCeMS(TUtilsAtualizaBD& m)
{
  const QString uf = QStringLiteral("MS"), versao = QStringLiteral("3.10");
  // The position in this array is the service number: index 3, RecepcaoEvento, is stored as
  // service 4. Reordering the names would therefore swap the addresses, and the bound of the loop
  // below must follow the array's length.
  const char* const servicos[] = {"NfeStatusServico2", "NfeAutorizacao", "NfeRetAutorizacao",
                                  "RecepcaoEvento",    "NfeInutilizacao2", "NfeConsulta2"};
  const QString consulta = "http://" + b2105_hosts().value(QStringLiteral("MS.CONSULTA"));
  for (const char* ambiente : {"1", "2"}) {
    const bool producao = QLatin1String(ambiente) == QLatin1String("1");
    const QString base = "https://" + b2105_hosts().value(producao ? QStringLiteral("MS.NFCE.P")
                                                                   : QStringLiteral("MS.NFCE.H")) +
                         (producao ? QStringLiteral("/producao/services2/") : QStringLiteral("/homologacao/services2/"));
    for (int i = 0; i < 6; ++i)
      m.PAlterarWebServiceNFCe(uf, QString::number(i + 1), QString::fromLatin1(ambiente),
                               base + QString::fromLatin1(servicos[i]), versao);
    // The consultation pages, "C" and "Q", have the same address in both environments, so neither
    // the host nor the path depends on producao here. The "Q" address ends in a question mark so
    // that the QR code's parameters can follow it.
    m.PAlterarWebServiceNFCe(uf, QStringLiteral("C"), QString::fromLatin1(ambiente), consulta + "/nfce/", versao);
    m.PAlterarWebServiceNFCe(uf, QStringLiteral("Q"), QString::fromLatin1(ambiente), consulta + "/nfce/QRcode?",
                             versao);
  }
}

void PCriaEstruturaMultiplasUnidades(TUtilsAtualizaBD& m)
{
  try {
    // A unit without a code cannot be keyed.
    m.PExecutaSQL(QStringLiteral("DELETE FROM UNIDADES WHERE UNIDADE IS NULL OR UNIDADE = ''"),
                  QStringLiteral("Script 21.04: Houve um erro ao   atualizar a tabela \"UNIDADES\"."), true);
    // The order is forced: rows with a null unit would break NOT NULL, and Firebird refuses a
    // primary key on a column that accepts nulls. The deletion above therefore comes first and the
    // key last.
    m.fbAtualizaNotNull(QStringLiteral("UNIDADES"), QStringLiteral("UNIDADE"), QStringLiteral("NOT NULL"));
    PRechaveia(m, QStringLiteral("UNIDADES"), QStringLiteral("PK_UNIDADES"), QStringLiteral("UNIDADE"));
    PGaranteColunas(m, "PRODUNID", {"CODEMPRESA VARCHAR2 NN", "CODBARRA VARCHAR20"});
    PGaranteIndice(m, QStringLiteral("PRODUNID_IDX1"), QStringLiteral("PRODUNID"), QStringLiteral("CODBARRA"));
    PGaranteColunas(m, "PRODUNID", {"PRECO NUMERICO =0", "PRECO2 NUMERICO =0", "PRECO3 NUMERICO =0",
                                    "PRECO4 NUMERICO =0"});
    PGaranteColunasNovas(m, "PRODUTODESCONTOATACADO",
                         {"CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4 NN", "CODEMPRESA VARCHAR2 NN",
                          "MULTIPLO INTEIRO =0", "QTMINIMA NUMERICO =0", "DESCUNITARIO NUMERICO =0"});
    PRechaveia(m, QStringLiteral("PRODUTODESCONTOATACADO"), QStringLiteral("PK_PRODUTODESCONTOATACADO"),
               QStringLiteral("CODPROD,CODGRADE,CODEMPRESA"));
    // Asked on the key's own columns: made beside the key's index.
    m.fbAtualizaEstruturaIndex(QStringLiteral("PRODUTODESCONTOATACADO_IDX1"), QStringLiteral("PRODUTODESCONTOATACADO"),
                               QStringLiteral("CODPROD,CODGRADE,CODEMPRESA"), false, false, true);
    // Holds the wholesale discount given on each item of an order. ID_ITEM is part of the key and
    // defaults to 0, so the same product and grade can appear twice in one order only with
    // different item ids.
    PGaranteColunasNovas(m, "VALORESDESCONTOATACADO",
                         {"CODEMPRESA VARCHAR2 NN", "CODPEDIDO VARCHAR8 NN", "TIPOPEDIDO VARCHAR2 NN",
                          "CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4 NN", "ID_ITEM INTEIRO NN =0",
                          "QUANTIDADE NUMERICO =0", "VLRDESCONTO NUMERICO =0", "DATAPEDIDO DATA"});
    PRechaveia(m, QStringLiteral("VALORESDESCONTOATACADO"), QStringLiteral("PK_VALORESDESCONTOATACADO"),
               QStringLiteral("CODEMPRESA,CODPEDIDO,TIPOPEDIDO,CODPROD,CODGRADE,ID_ITEM"));
    // The key begins with company and order, so a search by product and grade, or by date, cannot
    // use its index; IDX1 and IDX3 serve those.
    PGaranteIndice(m, QStringLiteral("VALORESDESCONTOATACADO_IDX1"), QStringLiteral("VALORESDESCONTOATACADO"),
                   QStringLiteral("CODPROD,CODGRADE"));
    PGaranteIndice(m, QStringLiteral("VALORESDESCONTOATACADO_IDX2"), QStringLiteral("VALORESDESCONTOATACADO"),
                   QStringLiteral("CODEMPRESA,CODPEDIDO"));
    PGaranteIndice(m, QStringLiteral("VALORESDESCONTOATACADO_IDX3"), QStringLiteral("VALORESDESCONTOATACADO"),
                   QStringLiteral("DATAPEDIDO"));
    // The two columns share a name but not a meaning: a numeric value on the order and an integer
    // parameter in PARAFAT, both starting at 0.
    PGaranteColunas(m, "PEDIDOC", {"DESCONTOATACADO NUMERICO =0"});
    PGaranteColunas(m, "PARAFAT", {"DESCONTOATACADO INTEIRO =0"});
  } catch (const EErro& e) {
    // Unlike a failed procedure, this ends the step: the message is given its context and the
    // error's class, then raised again, so the unit check and the subdivision columns after it are
    // not reached.
    throw EErro(QString::fromUtf8("Houve um problema ao atualizar o banco de dados para \r"
                                  "a funcionalidade de múltiplas unidades. ") +
                e.mensagem() + "\r" + e.nomeClasse());
  }
}

} // namespace

// Codes starting with 5 are outputs within the state and those with 6 outputs to other states.
// They are kept as text, and their order has no effect, since they end up in an IN list.
const QStringList& FCfopsNaoGeramDifal()
{
  static const QStringList c = {
    "5414", "5415", "5451", "5501", "5502", "5504", "5505", "5554", "5657", "5663", "5666", "5901", "5904",
    "5905", "5908", "5910", "5911", "5912", "5914", "5915", "5917", "5920", "5923", "5924", "5934", "6414",
    "6415", "6501", "6502", "6504", "6505", "6554", "6657", "6663", "6666", "6901", "6904", "6905", "6908",
    "6910", "6911", "6912", "6914", "6915", "6917", "6920", "6923", "6924", "6934", "6552", "6922", "6929"};
  return c;
}

// Taken from the shared builder as it stands, with no piece replaced.
QString FTextoPGravaMvGeral2105() { return FTextoProcedureFichaEstoque(QStringLiteral("PGRAVA_MVGERAL")); }

// VDEVOLUCAO is cleared first because a SELECT that finds no row leaves its variables untouched,
// and an earlier movement's answer would remain. With GRAVACUSTO 'N' the entry is a return
// whatever DEVVENDA says; otherwise DEVVENDA decides. No invoice, or a null DEVVENDA, ends as 'N'.
// Where several invoices match, the lowest NUMNF counts.
QString FTextoPReprocessaMvGeral2105()
{
  // An own entry of an order is a sales return only through its invoice of
  // type "51": an operation type that records no cost, or a return.
  return b2105_troca(FTextoPReprocessaMvGeralComItem(),
                     {{QStringLiteral("      IF (VTIPOMOV = '06') THEN\n        VDEVOLUCAO = 'S';\n"),
                       QStringLiteral("      IF (VTIPOMOV = '06') THEN\n"
                                      "      BEGIN\n"
                                      "        VDEVOLUCAO = NULL;\n"
                                      "        SELECT FIRST 1 IIF(O.GRAVACUSTO = 'N', 'S', O.DEVVENDA)\n"
                                      "          FROM NFSAIDC N JOIN CDOPERC O ON O.CODOPER = N.CODOPER\n"
                                      "         WHERE N.CODEMPRESA = :VCODEMPRESA AND N.CODPEDIDO = :VDOCUMENTO\n"
                                      "           AND N.CODCLIENTE = :VCODIGOAGENTE AND N.TIPOPEDIDO = '51'\n"
                                      "         ORDER BY N.NUMNF\n"
                                      "          INTO :VDEVOLUCAO;\n"
                                      "        VDEVOLUCAO = COALESCE(VDEVOLUCAO, 'N');\n"
                                      "      END\n")}});
}

// The new branch goes in ahead of the '05' one, and the replacement ends with the very line it was
// found by, so the ELSE IF chain stays whole. Prices are averaged per item line, not weighted by
// quantity: lines of 10 less 1 and of 12 without discount give (9 + 12) / 2 = 10.50. If no order
// matches, both variables stay null, the comparison with 'S' is not true and the price becomes 0.
QString FTextoPKardexPreenchimento2105(bool comItem)
{
  // An own entry of an order shows the average net price of the order's
  // items of the product (none for a sales return).
  return b2105_troca(
    FTextoPKardexPreenchimentoComItem(comItem),
    {{QStringLiteral("  ELSE IF (MTIPOMOV = '05' AND MINFPCUSTOENTSAI = 'S') THEN\n"),
      QStringLiteral("  ELSE IF (MTIPOMOV = '06') THEN\n"
                     "  BEGIN\n"
                     "    VDEVVENDA = NULL;\n"
                     "    VLIQUIDO = NULL;\n"
                     "    SELECT FIRST 1 O.DEVVENDA, AVG(COALESCE(I.PRECOUNIT, 0) - COALESCE(I.DESCONTOVLR, 0))\n"
                     "      FROM PEDIDOI I\n"
                     "      JOIN PEDIDOC C ON C.CODEMPRESA = I.CODEMPRESA AND C.TIPOPEDIDO = I.TIPOPEDIDO\n"
                     "                    AND C.CODPEDIDO = I.CODPEDIDO\n"
                     "      LEFT JOIN CDOPERC O ON O.CODOPER = C.CODOPER\n"
                     "     WHERE I.CODEMPRESA = :MCODEMPRESA AND I.CODPEDIDO = :MDOCUMENTO AND I.CODPROD = :MCODPROD\n"
                     "       AND I.CODGRADE = :MCODGRADE AND C.CODCLIENTE = TRIM(:MCODIGOAGENTE)\n"
                     "     GROUP BY O.DEVVENDA\n"
                     "      INTO :VDEVVENDA, :VLIQUIDO;\n"
                     "    IF (VDEVVENDA = 'S') THEN\n"
                     "      MPRECONF = 0;\n"
                     "    ELSE\n"
                     "      MPRECONF = COALESCE(VLIQUIDO, 0);\n"
                     "  END\n"
                     "  ELSE IF (MTIPOMOV = '05' AND MINFPCUSTOENTSAI = 'S') THEN\n")}});
}

// Replaces the procedure where it exists and does not create it elsewhere. The parameter query
// keeps the stored form, with or without MID_ITEM, because a procedure that calls this one passes
// a fixed number of arguments.
void AtualizaPKardex_Preencimento(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("PKARDEX_PREENCHIMENTO"), {}, tvProcedure) ||
      !b2105_existem(m, {"NFENTRI.FATORCONVERSAO", "NFENTRI.FATCONV_OPERACAO", "PRODUTO.FATORCONVERSAO",
                         "PRODUTO.MULTDIVIDE", "NFENTRC.CODOPER", "CDOPERC.DEVVENDA", "PEDIDOI.PRECOUNIT",
                         "PEDIDOI.DESCONTOVLR", "PEDIDOC.CODOPER", "PEDIDOC.CODCLIENTE"}))
    return;
  // The line keeps taking the movement's item id where the stock card
  // already passes it.
  const bool comItem = !FLinhasDoPasso(m,
                                       QStringLiteral("SELECT 1 FROM RDB$PROCEDURE_PARAMETERS WHERE "
                                                      "RDB$PROCEDURE_NAME = 'PKARDEX_PREENCHIMENTO' AND "
                                                      "RDB$PARAMETER_NAME = 'MID_ITEM' AND RDB$PARAMETER_TYPE = 0"),
                                       QChar(';'))
                          .isEmpty();
  b2105_instala(m, FTextoPKardexPreenchimento2105(comItem),
                QStringLiteral("Erro ao atualizar a procedure PKARDEX_PREENCHIMENTO"),
                QStringLiteral("AtualizaPKardex_Preencimento"),
                QStringLiteral("Erro ao atualizar a procedure PKardex_Preencimento: "));
}

void AtualizaPGrava_MVGeral(TUtilsAtualizaBD& m)
{
  // The existence of PGRAVA_MVGERAL itself is not asked, so this routine can also create it. What
  // is asked is the tables, columns and the conversion procedure it depends on.
  if (!b2105_existem(m, {"MVGERAL.TURNO", "MVGERAL.PRECOCUSTO", "MOVLOG", "PEDIDOC.CODOPER", "CDOPERC.GRAVACUSTO",
                         "CDOPERC.DEVVENDA"}) ||
      !m.FVerificaExiste(QStringLiteral("PCONV_BAIXA_QUANT_PRECO_DESC"), {}, tvProcedure))
    return;
  const QString titulo = QStringLiteral("Erro ao atualizar a procedure PGRAVA_MVGERAL");
  // What a deletion of a missing movement raises.
  if (!m.FVerificaExiste(QStringLiteral("ENAO_ACHOU_MVGERAL"), {}, tvExcecao)) {
    try {
      m.fbAtualizaException(QStringLiteral("ENAO_ACHOU_MVGERAL"),
                            QString::fromUtf8("Movimento de estoque não encontrado."));
    } catch (const EErro& e) {
      m.PReportaErro(QStringLiteral("AtualizaPGrava_MVGeral"), titulo + ": " + e.mensagem());
      return;
    }
  }
  b2105_instala(m, FTextoPGravaMvGeral2105(), titulo, QStringLiteral("AtualizaPGrava_MVGeral"), titulo + ": ");
}

void AtualizaPReprocessa_MVGeral(TUtilsAtualizaBD& m)
{
  // Three conditions must hold: the procedure is already there, the shared check allows it to be
  // made, and the ledger has the columns of b2105_razao.
  if (!m.FVerificaExiste(QStringLiteral("PREPROCESSA_MVGERAL"), {}, tvProcedure) ||
      !FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PREPROCESSA_MVGERAL")) || !b2105_existem(m, b2105_razao()))
    return;
  const QString titulo = QStringLiteral("Erro ao atualizar a procedure PREPROCESSA_MVGERAL");
  b2105_instala(m, FTextoPReprocessaMvGeral2105(), titulo, QStringLiteral("AtualizaPReprocessa_MVGeral"),
                titulo + ": ");
}

// Changes no data: it warns the user, and warns again on a later run while a unit still has 'D'.
void PVerificaUnidadesDivide(TUtilsAtualizaBD& m)
{
  try {
    if (!b2105_existem(m, {QStringLiteral("UNIDADES.MULTDIVIDE")})) return;
    const QStringList unidades =
      FLinhasDoPasso(m, QStringLiteral("SELECT UNIDADE, DESCRICAO FROM UNIDADES WHERE MULTDIVIDE = 'D'"), '|');
    if (unidades.isEmpty()) return;
    QString lista;
    // Of each "unit|description" line just the unit is shown. CX and PC give "CX", "PC", with a
    // trailing comma and space; chop(2) removes those two characters before the full stop. The
    // early return above guarantees there is something to chop.
    for (const QString& u : unidades) lista += '"' + u.section('|', 0, 0) + "\", ";
    lista.chop(2);
    lista += '.';
    TMessageUtil::FAlerta(QString::fromUtf8("Foram encontradas unidades configuradas com o multiplicador igual a "
                                            "<D>ivide. \rPara adequação aos arquivos fiscais é necessário que todos "
                                            "os fatores de conversão sejam referentes a <M>ultiplicação. \rFavor "
                                            "acessar a rotina de cadastro de unidades de vendas e ajustar o fator de "
                                            "conversão das seguintes unidades:") +
                          lista);
  } catch (const EErro& e) {
    throw EErro(e.mensagem() + "\r" + e.nomeClasse());
  }
}

// Order counts in two places: NAOGERADIFAL must exist before PAtualizaCFOPNaoGeraDifal writes it,
// and the units are cleaned and keyed before they are checked. The write flag is not used.
void pAtualizaScript2105(TAtualizaBaseDados& m, const QString& nome, bool)
{
  m.PInformaProgresso(nome, 0);
  if (m.FVerificaExiste({}, QStringLiteral("LOTEMOVBAIXA"), tvTabela))
    PGaranteColunas(m, "LOTEMOVBAIXA", {"DT_FABRICACAO DATA", "DT_VALIDADE DATA"});
  PGaranteColunas(m, "NFSAIDC", {"CAIXA INTEIRO", "CODTURNO VARCHAR2"});
  PGaranteColunas(m, "PEDIDOC", {"NUMNFORIGCOMPL VARCHAR8"});
  PGaranteColunas(m, "MOVIBAN", {"CODEMPRESAORIGEM VARCHAR2"});
  AtualizaPKardex_Preencimento(m);
  AtualizaPGrava_MVGeral(m);
  AtualizaPReprocessa_MVGeral(m);
  PAtualizaAcessoPDVNFISC(m);
  PGaranteColunas(m, "CFOP", {"NAOGERADIFAL INTEIRO"});
  PAtualizaCFOPNaoGeraDifal(m);
  PAtualizaWebServiceNFCeMS(m);
  if (m.FVerificaExiste({}, QStringLiteral("RELPRFO"), tvTabela)) PGaranteColunas(m, "RELPRFO", {"UNIDENTRADA VARCHAR6"});
  PCriaEstruturaMultiplasUnidades(m);
  PVerificaUnidadesDivide(m);
  if (m.FVerificaExiste({}, QStringLiteral("CADSUBDIVPROD"), tvTabela))
    PGaranteColunas(m, "CADSUBDIVPROD", {"FATORCONVERSAO NUMERICO"});
  if (m.FVerificaExiste({}, QStringLiteral("SUBDIV_I"), tvTabela))
    PGaranteColunas(m, "SUBDIV_I", {"FATORCONVERSAO NUMERICO", "VALORCUSTO NUMERICO", "VALORTOTALPRODPRINCIPAL NUMERICO"});
}

void PRegistraPassosBanco2105(TRegistroPassosAnteriores& r)
{
  // Step 154 takes its name from entry 153 of the list, which counts from 0.
  r.adiciona({TMomentoPasso::Passos, 154, QString::fromUtf8(FListaAnterior()[153].nome), true, pAtualizaScript2105,
              QStringLiteral("Script 21.05")});
}
