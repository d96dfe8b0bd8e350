/*
 * Fills the digital wallet table with fixed rows, sets an invoicing parameter when a stored total
 * is above zero, and turns off item grouping for checkout branches. Each public function is one
 * update step that takes the engine, the step's name and the flag handed on when the step is
 * recorded. They differ on failure: the first leaves it to PExecutaPasso, the second reports it
 * and returns, and the third raises it again for its caller.
 */
#include "schema/steps/UPassosCarteiras.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UColunasPasso.h"

const QString kPassoCarteiraDigital = QStringLiteral("ATUALIZANDO BANCO CARTEIRA DIGITAL");
const QString kPassoConsideraQtdReservadaInv = QStringLiteral("ATUALIZANDO CONSIDERAQTDRESERVADAINV");
const QString kPassoDesabilitaAgrupamentoItens = QStringLiteral("DESABILITA AGRUPAMENTO ITENS");
namespace {

void carteiras_linhas(TUtilsAtualizaBD& m)
{
  // A null leaves its column out of the statement, so a wallet already in the table keeps what it
  // holds there. Numbers are fixed because MATCHING (ID) finds the row by them.
  const struct {
    int id;
    const char* descricao;
    const char* desktop;  // null: not written
    int mqp;
    const char* codigo;   // null: not written
  } linhas[] = {
    {1, "PagSeguro", "0", 0, "00650013"},   {2, "PayPal", nullptr, 0, nullptr},
    {3, "VC +", "1", 0, "00150001"},        {4, "NuCash", "1", 0, "00190002"},
    {5, "Veloe", "1", 0, "00200003"},       {6, "IzPay", "1", 0, "00210004"},
    {7, "Vee", "1", 0, "00260005"},         {8, "Mercado Pago", "1", 1, "00290006"},
    {9, "MoneyPag", "1", 0, "00300007"},    {10, "Troco Simples", "1", 0, "00340008"},
    {11, "Iti (Itaú)", "1", 0, "00380009"}, {12, "BrinksPay", "1", 0, "00580011"},
    {13, "PicPay", "1", 0, "00600012"},     {14, "AME Digital", "1", 0, "00760023"},
    {15, "Pix", "1", 0, "60110024"},        {16, "Cielo Pay", "1", 0, "80001000"},
    {17, "Tá Pago", "1", 0, "80021002"},    {18, "4All", "1", 0, "80031003"},
  };
  for (const auto& l : linhas) {
    QStringList colunas = {"ID", "DESCRICAO"};
    QStringList valores = {QString::number(l.id), TUtilsAtualizaBD::QuotedStr(QString::fromUtf8(l.descricao))};
    // The comma operator puts both appends under the one if, which keeps columns and values
    // paired. Row 2 ends up with just ID, DESCRICAO, WEB and MQP, while row 3 has no WEB.
    if (l.id <= 2) colunas << "WEB", valores << "1";
    if (l.desktop) colunas << "DESKTOP", valores << QString::fromLatin1(l.desktop);
    colunas << "MQP", valores << QString::number(l.mqp);
    if (l.codigo) colunas << "IDCARTEIRADIGITAL", valores << TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(l.codigo));
    m.PExecutaSQL("EXECUTE BLOCK AS BEGIN UPDATE OR INSERT INTO CARTEIRADIGITAL (" + colunas.join(", ") + ") VALUES (" +
                    valores.join(", ") + ") MATCHING (ID); END",
                  QStringLiteral("Erro ao atualizar a tabela CARTEIRADIGITAL"), false);
  }
}

} // namespace

void PAtualizaCarteiraDigital(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { carteiras_linhas(m); }, QStringLiteral("Script Carteira Digital"));
}

void PAtualizaConsideraQtdReservadaInv(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  const int errosAntes = m.FQuantidadeErros();
  try {
    if (m.FVerificaExiste(QStringLiteral("CONSIDERAQTDRESERVADAINV"), QStringLiteral("PARAFAT"), tvCampo)) {
      const QString total = FLinhasDoPasso(m,
                                           QStringLiteral("SELECT SUM(CAMPOINTEGER) AS TOTAL FROM PARADIVEMP WHERE "
                                                          "ID_DESCRICAO = 'UTILIZADAV'"),
                                           '|')
                              .value(0);
      if (total.toDouble() > 0)
        m.PExecutaSQL(QStringLiteral("UPDATE PARAFAT SET CONSIDERAQTDRESERVADAINV = 1"),
                      QStringLiteral("Erro ao atualizar o parâmetro \"CONSIDERAQTDRESERVADAINV\""), true);
    }
    // An error that was counted but not thrown also keeps the step unrecorded. A database without
    // the column is recorded with nothing changed.
    if (m.FQuantidadeErros() == errosAntes) m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(nome, " Exceção: " + e.mensagem());
  }
}

void PDesabilitaAgrupamentoItens(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  try {
    m.PExecutaSQL(QStringLiteral("UPDATE PARANFCE SET AGRUPARITENSREPETIDOS = 0 WHERE CODEMPRESA IN (SELECT CODEMPRESA "
                                 "FROM FILIAIS WHERE UTILIZAORVALISCHECKOUT = 1)"),
                  QStringLiteral("Erro ao Desabilitar Agrupamento de Itens no CK."), true);
    // Reached when the update has not thrown, so a failed step is not recorded.
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    throw EErro(e.mensagem() + "\r" + e.nomeClasse());
  }
}
