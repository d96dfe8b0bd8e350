/*
 * Rebuilds the open forecast payables of a set of branches and cash accounts from what those
 * accounts owed in the analysis period. FGerar checks its parameters, then works inside one
 * transaction in two passes over the branches: the first removes earlier open forecasts and resets
 * deduction marks, the second totals each account, divides by the months of analysis and writes
 * one document with its movement per coming month. The passes must stay in that order, because
 * both the totals and the check for existing documents depend on what the first one left. The
 * small date functions decide how many months are written and on which day each falls due.
 */
#include "payables/entry/UGeracaoPrevisoes.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include <QHash>
#include <QSet>
#include <cmath>

namespace {

// Marks a forecast in both directions: it is written on each new document and it filters the ones
// to delete. Changing the text would leave the forecasts already stored out of reach of the
// deletion.
const QString kPvHistorico = QStringLiteral("PREVISÃO");

// Dates are bound at midnight, for the comparisons and for the stored values alike.
QDateTime pvData(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Rounds to cents, away from zero on a half. The tiny nudge makes up for binary fractions: 1.005 *
// 100 is held as 100.49999999999999, which would round to 1.00, and with 1e-9 added it gives 1.01.
double pvArredonda(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-9 : -1e-9)) / 100.0; }

// Stands in for an empty branch list. The codes come back trimmed and in order, so the progress
// steps follow the branch order.
QStringList pvTodasFiliais(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"));
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

} // namespace

// Any started month counts as a whole one: 1 to 31 January is 30 days and gives 1, while 1 January
// to 1 February is 31 days and gives 2. Equal dates give 0 and reversed dates 0 or less, which
// FGerar refuses before dividing by the result.
int TGeracaoPrevisoesBO::FMesesAnalise(const QDate& ini, const QDate& fim)
{
  return int(std::ceil(double(ini.daysTo(fim)) / 30.4375));
}

// Both dates become a running month number and are subtracted: from November 2024 to February 2025
// is 24302 - 24299 = 3, that is December, January and February. A final month before the movement
// month gives 0, so nothing is written although the deletions still run.
int TGeracaoPrevisoesBO::FQuantidadePrevisoes(const QDate& dataMovimento, int mesFinal, int anoFinal)
{
  const int n = (anoFinal * 12 + mesFinal) - (dataMovimento.year() * 12 + dataMovimento.month());
  return n <= 0 ? (n == 0 ? 1 : 0) : n;
}

// Day 31 becomes 30 in April and 28 in February, also in leap years; the other months keep it. The
// day given is otherwise used as it is.
QDate TGeracaoPrevisoesBO::FVencimento(int ano, int mes, int dia)
{
  if (mes == 2 && dia > 28) dia = 28;
  if ((mes == 4 || mes == 6 || mes == 9 || mes == 11) && dia > 30) dia = 30;
  return QDate(ano, mes, dia);
}

// The pair holds the supplier first and the document type second, the reverse of the order in the
// INSERT of FGerar. An empty first value is what FGerar takes as "nothing recorded yet".
QPair<QString, QString> TGeracaoPrevisoesBO::FFornecedorTipo(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODFORNEC, TIPODOCTO FROM PREVISAOFORNECEDOR"));
  q.Open();
  if (q.IsEmpty()) return {};
  return {q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()};
}

// The three checks of the request come before the transaction starts, so a refused request has
// nothing to roll back. From there on, the catch blocks at the end cancel the transaction and
// raise the error as EGeracaoPrevisoes.
QList<TPrevisaoGravada> TGeracaoPrevisoesBO::FGerar(TConexaoBanco* cn, const TParametrosPrevisao& p,
                                                   const TProgressoPrevisao& progresso)
{
  const auto avisa = [&](const QString& fase, int feitos, int total) {
    if (progresso) progresso(fase, feitos, total);
  };
  // Checked before anything is written: a period of one day has no month to
  // average over.
  const int meses = FMesesAnalise(p.DataIni, p.DataFim);
  if (meses <= 0)
    throw EGeracaoPrevisoes(QStringLiteral("O período de análise precisa ter datas inicial e final diferentes."));
  // An empty list would also leave the IN list of the mark reset below without any value, which is
  // not valid SQL.
  if (p.Contas.isEmpty()) throw EGeracaoPrevisoes(QStringLiteral("Selecione ao menos uma conta caixa."));
  const int quantidade = FQuantidadePrevisoes(p.DataMovimento, p.MesFinal, p.AnoFinal);
  // Last day of the movement month. The statements below compare with ">", so for a movement on 10
  // March a payable due on 31 March stays untouched and one due on 1 April is reached.
  const QDate limite(p.DataMovimento.year(), p.DataMovimento.month(), p.DataMovimento.daysInMonth());

  QList<TPrevisaoGravada> gravadas;
  PIniciaTransacaoConexao(cn, 1);
  try {
    const QStringList filiais = p.Filiais.isEmpty() ? pvTodasFiliais(cn) : p.Filiais;
    // Only open forecasts go, each with every movement it has: a forecast
    // paid meanwhile stays with its liquidation. They are read by branch and
    // removed one by one by key.
    const QSet<QString> contas(p.Contas.begin(), p.Contas.end());
    TConsulta prev(cn);
    prev.setSQL(QStringLiteral("SELECT CODDOCTO, CONTACXA FROM DOCUPAG WHERE CODEMPRESA = :PCODEMPRESA "
                               "AND TIPODOCTO = :PTIPODOCTO AND CODFORNEC = :PCODFORNEC AND DT_VENCIMENTO > :PLIMITE "
                               "AND SIST_MANU = 'P' AND HISTORICO = :PHISTORICO AND SITUACAO = '1'"));
    const QString chave = QStringLiteral(" WHERE CODEMPRESA = :PCODEMPRESA AND TIPODOCTO = :PTIPODOCTO "
                                         "AND CODDOCTO = :PCODDOCTO AND CODFORNEC = :PCODFORNEC");
    TConsulta delDoc(cn);
    delDoc.setSQL(QStringLiteral("DELETE FROM DOCUPAG") + chave + QStringLiteral(" AND SITUACAO = '1'"));
    TConsulta delMov(cn);
    delMov.setSQL(QStringLiteral("DELETE FROM MOVIPAG") + chave);
    // The deduction marks of the checked accounts, one statement per branch
    // (one bound value per account).
    QStringList marcas;
    // Builds one parameter name per account, ":PC0, :PC1" for two accounts; the loop that binds
    // them further down must use the same numbering.
    for (int i = 0; i < p.Contas.size(); ++i) marcas << QStringLiteral(":PC%1").arg(i);
    TConsulta abate(cn);
    abate.setSQL(QStringLiteral("UPDATE DOCUPAG SET ABATEUPREVISAO = 'N' WHERE CODEMPRESA = :PCODEMPRESA "
                                "AND DT_VENCIMENTO > :PLIMITE AND CONTACXA IN (") + marcas.join(QStringLiteral(", ")) +
                 QStringLiteral(") AND (SIST_MANU <> 'P' OR SIST_MANU IS NULL) AND ABATEUPREVISAO = 'S'"));
    const QString faseExclusao = QStringLiteral("Excluindo previsões...");
    int passo = 0;
    // Step 0 is announced before any work, so the listener knows the total at once. Later steps
    // are announced just before the work they stand for.
    avisa(faseExclusao, 0, int(filiais.size()));
    for (const QString& filial : filiais) {
      avisa(faseExclusao, ++passo, int(filiais.size()));
      prev.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
      prev.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(p.TipoDocto);
      prev.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(p.CodFornec);
      prev.ParamByName(QStringLiteral("PLIMITE")).setAsDateTime(pvData(limite));
      prev.ParamByName(QStringLiteral("PHISTORICO")).setAsString(kPvHistorico);
      prev.Open();
      // The codes are collected and the query closed before the first DELETE, so no rows are
      // removed from under an open read. The account is compared trimmed, which means the accounts
      // in the parameters must come without blanks; the document code is kept exactly as read, to
      // serve as key.
      QStringList docs;
      for (; !prev.Eof(); prev.Next())
        if (contas.contains(prev.Fields(1).AsString().trimmed())) docs << prev.Fields(0).AsString();
      prev.Close();
      for (const QString& doc : docs) {
        // Both statements are bound together, but the movements go only after the document's own
        // DELETE, which repeats the open condition, has removed its row.
        for (TConsulta* q : {&delDoc, &delMov}) {
          q->ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
          q->ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(p.TipoDocto);
          q->ParamByName(QStringLiteral("PCODDOCTO")).setAsString(doc);
          q->ParamByName(QStringLiteral("PCODFORNEC")).setAsString(p.CodFornec);
        }
        delDoc.ExecSQL();
        // One that stopped being open meanwhile keeps its movements.
        if (delDoc.RowsAffected() == 1) delMov.ExecSQL();
      }
      abate.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
      abate.ParamByName(QStringLiteral("PLIMITE")).setAsDateTime(pvData(limite));
      for (int i = 0; i < p.Contas.size(); ++i) abate.ParamByName(QStringLiteral("PC%1").arg(i)).setAsString(p.Contas[i]);
      abate.ExecSQL();
    }

    // One total per branch, grouped by account.
    TConsulta soma(cn);
    // Summed after the deletion pass, so the forecasts just removed no longer weigh on the
    // average. Both ends of the period are included.
    soma.setSQL(QStringLiteral("SELECT CONTACXA, SUM(VALORDOCTO) FROM DOCUPAG WHERE CODEMPRESA = :PCODEMPRESA "
                               "AND DT_VENCIMENTO BETWEEN :PDATAINI AND :PDATAFIM AND SITUACAO IN ('1', '2', '3') "
                               "GROUP BY CONTACXA"));
    TConsulta existe(cn);
    existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM DOCUPAG WHERE CODEMPRESA = :PCODEMPRESA AND TIPODOCTO = :PTIPODOCTO "
                                 "AND CODDOCTO = :PCODDOCTO AND CODFORNEC = :PCODFORNEC"));
    TConsulta insDoc(cn);
    insDoc.setSQL(QStringLiteral(
      "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, VALORPAGO, "
      "JUROSMULTA, DT_EMISSAO, DT_ENTRADA, DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, HISTORICO, CODBCOPGTO, CODCART, "
      "CENTROCUSTO, CODOPER, NUMORD, ORDEM, DOCTORECEBIDO) VALUES (:PCODEMPRESA, :PTIPODOCTO, :PCODDOCTO, :PCODFORNEC, "
      "'01', :PVALOR, 0, 0, 0, :PDATAMOV, :PDATAMOV, :PVENCIMENTO, '1', 'P', :PCONTACXA, :PHISTORICO, '', '', '', "
      ":PCODOPER, :PNUMORD, '1', 'N')"));
    TConsulta insMov(cn);
    insMov.setSQL(QStringLiteral(
      "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
      "VALORDESC, JUROSMULTA, VALORMOV, NUMDOCPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NOMEBANCOPGTO, CODFORMAPGTO, "
      "SIST_MANU, CONTACXA, USUARIO, DATAHORA, CODOPER, ESTORNADO, ORDEMLIQPAGAR) VALUES (:PCODEMPRESA, :PTIPODOCTO, "
      ":PCODDOCTO, :PCODFORNEC, :PNUMORD, '1', :PDATAMOV, :PVENCIMENTO, 0, 0, :PVALOR, '', '', '', '', '', '', 'P', "
      ":PCONTACXA, :PUSUARIO, :PDATAHORA, :PCODOPER, 'N', 0)"));
    const QString faseGeracao = QStringLiteral("Gerando previsões...");
    const int passosGeracao = int(filiais.size() * p.Contas.size());
    passo = 0;
    avisa(faseGeracao, 0, passosGeracao);
    for (const QString& filial : filiais) {
      soma.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
      soma.ParamByName(QStringLiteral("PDATAINI")).setAsDateTime(pvData(p.DataIni));
      soma.ParamByName(QStringLiteral("PDATAFIM")).setAsDateTime(pvData(p.DataFim));
      soma.Open();
      QHash<QString, double> totais;
      for (; !soma.Eof(); soma.Next())
        if (!soma.Fields(0).IsNull()) totais.insert(soma.Fields(0).AsString().trimmed(), soma.Fields(1).AsFloat());
      soma.Close();
      for (const QString& conta : p.Contas) {
        avisa(faseGeracao, ++passo, passosGeracao);
        // An account with no payables in the period has no entry and reads as 0, so it gets no
        // forecast. Its progress step was already counted, which keeps the count reaching the
        // total.
        const double total = totais.value(conta, 0);
        if (total <= 0) continue;
        // One rounded value serves every month of the account: 1000.00 over 3 months gives 333.33
        // each, and the cent left over is not spread.
        const double media = pvArredonda(total / meses);
        int mes = p.DataMovimento.month(), ano = p.DataMovimento.year();
        for (int i = 0; i < quantidade; ++i) {
          // The month advances before it is used, so the first forecast falls in the month after
          // the movement. December rolls over to January of the next year.
          if (++mes > 12) {
            mes = 1;
            ++ano;
          }
          TPrevisaoGravada g;
          g.CodEmpresa = filial;
          g.TipoDocto = p.TipoDocto;
          // The code is the account followed by month and year: account 1234567 in March 2025
          // gives 1234567032025. The same account and month always give the same code, and the
          // existence check below relies on that.
          g.CodDocto = conta + QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
          g.ContaCxa = conta;
          g.Valor = media;
          g.Vencimento = FVencimento(ano, mes, p.DiaVencimento);
          // A forecast of that month kept because it was paid: not written again.
          existe.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
          existe.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(p.TipoDocto);
          existe.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(g.CodDocto);
          existe.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(p.CodFornec);
          existe.Open();
          const bool jaExiste = existe.Fields(0).AsInteger() > 0;
          existe.Close();
          if (jaExiste) continue;
          // Drawn only after the existence check, so a skipped month uses up no number. The
          // document and its movement share it.
          const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(cn);
          // These ten parameters exist under the same names in both INSERTs; the ones that belong
          // to just one of them are bound after the loop.
          for (TConsulta* q : {&insDoc, &insMov}) {
            q->ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
            q->ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(p.TipoDocto);
            q->ParamByName(QStringLiteral("PCODDOCTO")).setAsString(g.CodDocto);
            q->ParamByName(QStringLiteral("PCODFORNEC")).setAsString(p.CodFornec);
            q->ParamByName(QStringLiteral("PVALOR")).setAsFloat(media);
            q->ParamByName(QStringLiteral("PDATAMOV")).setAsDateTime(pvData(p.DataMovimento));
            q->ParamByName(QStringLiteral("PVENCIMENTO")).setAsDateTime(pvData(g.Vencimento));
            q->ParamByName(QStringLiteral("PCONTACXA")).setAsString(conta);
            q->ParamByName(QStringLiteral("PCODOPER")).setAsString(p.CodOper);
            q->ParamByName(QStringLiteral("PNUMORD")).setAsString(numOrd);
          }
          insDoc.ParamByName(QStringLiteral("PHISTORICO")).setAsString(kPvHistorico);
          insMov.ParamByName(QStringLiteral("PUSUARIO")).setAsString(p.Usuario.left(10));
          insMov.ParamByName(QStringLiteral("PDATAHORA")).setAsString(p.DataMovimento.toString(QStringLiteral("ddMMyy")));
          insDoc.ExecSQL();
          insMov.ExecSQL();
          gravadas << g;
        }
      }
    }
    // Read in the same transaction, so the record stands or falls with the forecasts. Once a
    // supplier is recorded, a generation with another one leaves it as it is.
    if (!gravadas.isEmpty() && FFornecedorTipo(cn).first.isEmpty()) {
      TConsulta ins(cn);
      ins.setSQL(QStringLiteral("INSERT INTO PREVISAOFORNECEDOR (TIPODOCTO, CODFORNEC) VALUES (:PTIPODOCTO, :PCODFORNEC)"));
      ins.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(p.TipoDocto);
      ins.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(p.CodFornec);
      ins.ExecSQL();
    }
    PConfirmaTransacaoConexao(cn, 1);
  } catch (const EGeracaoPrevisoes&) {
    // This handler must come before the one for EErro, its base class, or the exception would be
    // caught there and wrapped a second time.
    PCancelaTransacaoConexao(cn, 1);
    throw;
  } catch (const EErro& erro) {
    PCancelaTransacaoConexao(cn, 1);
    throw EGeracaoPrevisoes(erro.mensagem());
  } catch (const std::exception& erro) {
    PCancelaTransacaoConexao(cn, 1);
    throw EGeracaoPrevisoes(QString::fromUtf8(erro.what()));
  }
  // Holds the forecasts actually inserted; months skipped because their document already existed
  // are not in it.
  return gravadas;
}
