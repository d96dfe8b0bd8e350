/*
 * Writes one liquidated batch of payables in a single transaction and hands the movement numbers
 * of the cheques back to the caller. An EzLote describes the batch; ezGravaLote charges its
 * documents against the cheques in list order, writes the bank, cheque and cash rows, and then the
 * rows that tie them to the batch and the credit uses. The current movement number runs through
 * the whole routine, so moving a step changes which rows share a number. The payables must already
 * exist in branch 01 with type DP.
 */
#pragma once
// Batches of liquidated payables written as the batch liquidation writes
// them (its movements "4" under one liquidation number, bank movements
// "LL" + number, pre-dated and issued cheques, one cash movement, the link
// rows in their order, the audit rows and the credit uses), and older ones
// recorded by one LIQLOTEPAGAR row: what the reversal tests start from.
#include "UApoioPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/integracao/UGravaMovLog.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include <QDateTime>
#include <QList>

// Code and supplier find the payable; branch and type are fixed in the query.
struct EzDocLote {
  QString codDocto;
  QString codFornec = QStringLiteral("000007");
  double desconto = 0;  // typed in the grid
  double juros = 0;
};

struct EzChequeLote {
  QString numCheque;
  double valor = 0;
  bool preDatado = true;  // has an emission date
  // Leave it empty: a cheque that the documents do not reach gets a number only if this is blank,
  // so a batch description used twice could keep an old one.
  QString numOrd;         // given while writing
};

struct EzUsoCredito {
  QString codFornec;
  QString documentoCredito;
  double valor = 0;
};

struct EzLote {
  // The order matters, because documents use up the cheques one after the other.
  QList<EzDocLote> docs;
  QList<EzChequeLote> cheques;
  // Turning this off also suppresses the issued cheques, even with emiteCheque on; the pre-dated
  // ones do not depend on it.
  bool bancos = true;      // ChkBancos
  bool preData = true;     // ChkPreData
  bool emiteCheque = true; // the operation's EMITECHEQUE
  // Zero means no cash movement. A positive amount is also added to the first cheque when the
  // documents are charged.
  double vlrCaixa = 0;
  QList<EzUsoCredito> creditos;
  QDate dtPagto = QDate(2024, 3, 8);
  QString contaCaixa = QStringLiteral("0000019");
  bool antigo = false;     // an older batch: one LIQLOTEPAGAR row instead of links
  bool contabil = false;   // accounting rows under each movement (older batches had them)
};

namespace ezapoio {

inline void param(TConsulta& q, const char* n, const QVariant& v) { q.ParamByName(QString::fromLatin1(n)).setValue(v); }

// Runs one statement with a query object of its own, so no parameter is left over from the call
// before. The names in the list must be those after the colons in the SQL.
inline void exec(TConexaoBanco* cn, const QString& sql, const QList<QPair<const char*, QVariant>>& ps)
{
  TConsulta q(cn);
  q.setSQL(sql);
  for (const auto& p : ps) param(q, p.first, p.second);
  q.ExecSQL();
}

} // namespace ezapoio

// Writes the batch in one transaction on `cn`; returns its number.
inline int ezGravaLote(TConexaoBanco* cn, EzLote& lote)
{
  using ezapoio::exec;
  cn->iniciarTransacao();
  try {
    QString numOrd = TNumeracaoMovimento::FProximoNumOrd(cn);
    // The batch number comes from the link table's sequence for older batches too, though they
    // write no link rows.
    const int num = TLiqlotepagarportipoDAO(cn).ProximoId();
    // Ten digits after the prefix: batch 42 gives LL0000000042, which the bank movements store as
    // their origin.
    const QString ll = QStringLiteral("LL") + QString::number(num).rightJustified(10, '0');
    // The types used below are 4 for the payable movement, 2 for bank, 0 for pre-dated cheque, 1
    // for issued cheque and 3 for cash.
    QList<QPair<int, QString>> links; // type, NUMORD
    // Index of the cheque being used up; -1 means a batch without cheques, whose movements get
    // blank bank fields.
    int atual = -1;
    double saldo = 0;
    if (!lote.cheques.isEmpty()) {
      atual = 0;
      // The first cheque takes the number that the first document's movement is about to use, so
      // the two share it.
      lote.cheques[0].numOrd = numOrd;
      saldo = lote.vlrCaixa + lote.cheques[0].valor;
    }
    QStringList numOrdsMov;
    for (const EzDocLote& d : lote.docs) {
      TConsulta q(cn);
      q.setSQL("SELECT VALORDOCTO, VALORPAGO, VALORDESC, DT_VENCIMENTO FROM DOCUPAG WHERE CODEMPRESA = '01' AND "
               "TIPODOCTO = 'DP' AND CODDOCTO = :D AND CODFORNEC = :F");
      q.ParamByName("D").setAsString(d.codDocto);
      q.ParamByName("F").setAsString(d.codFornec);
      q.Open();
      const double valorDocto = q.FieldByName("VALORDOCTO").AsFloat();
      const double valorPago = q.FieldByName("VALORPAGO").IsNull() ? 0 : q.FieldByName("VALORPAGO").AsFloat();
      // Adds the discount typed now to the one already stored. For a payable of 100 with 30 paid,
      // 5 stored, 3 typed and 2 interest, the total is 8 and the movement is 100 - 30 - 8 + 2 =
      // 64.
      const double desc = (q.FieldByName("VALORDESC").IsNull() ? 0 : q.FieldByName("VALORDESC").AsFloat()) + d.desconto;
      const QVariant venc = q.FieldByName("DT_VENCIMENTO").Value();
      const bool temCheque = atual >= 0;
      // The movement records the discount typed now, not the total: 3 in the example above.
      exec(cn,
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
           "VALORMOV, VALORDESC, JUROSMULTA, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, NOMEBANCOPGTO, NUMORD2, "
           "SIST_MANU, CONTACXA, USUARIO, DATAHORA, CODOPER, CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR, OBSERVACAO) VALUES "
           "('01', 'DP', :D, :F, :N, '4', :Dt, :Venc, :V, :Desc, :J, :B, :A, :C, :Ch, '', '', 'M', :Cx, 'ADMIN', "
           "'08032024', '001', '01', 'N', :Liq, 'lote')",
           {{"D", d.codDocto}, {"F", d.codFornec}, {"N", numOrd}, {"Dt", lote.dtPagto.startOfDay()}, {"Venc", venc},
            {"V", valorDocto - valorPago - desc + d.juros}, {"Desc", d.desconto > 0.001 ? d.desconto : 0.0},
            {"J", d.juros}, {"B", temCheque ? "0001" : ""}, {"A", temCheque ? "00001" : ""},
            {"C", temCheque ? "12345" : ""}, {"Ch", temCheque ? lote.cheques[atual].numCheque : QString()},
            {"Cx", lote.contaCaixa}, {"Liq", num}});
      links << qMakePair(4, numOrd);
      numOrdsMov << numOrd;
      PGravaMovLog("MOVIPAG", "01DP" + d.codDocto + d.codFornec + numOrd + "4", "L", {}, cn);
      // Sets the paid amount from the face value and not by adding the movement. The example gives
      // 100 - 8 + 2 = 94, which equals the 30 paid before plus the 64. The old amounts had to be
      // read before this point.
      exec(cn,
           "UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = VALORDOCTO - :Desc + :J, VALORDESC = :Desc, JUROSMULTA = :J "
           "WHERE CODEMPRESA = '01' AND TIPODOCTO = 'DP' AND CODDOCTO = :D AND CODFORNEC = :F",
           {{"Desc", desc}, {"J", d.juros}, {"D", d.codDocto}, {"F", d.codFornec}});
      if (lote.contabil) {
        // The number of this document is already in the list, so the first entry is 101.
        exec(cn,
             "INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CODDOCTO, NUMORD) VALUES ('01', :L, 1, :D, :N)",
             {{"L", numOrdsMov.size() + 100}, {"D", d.codDocto}, {"N", numOrd}});
        exec(cn,
             "INSERT INTO CONTABILIZACAOFUTURA (CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, NUMORD, VALORLANCAMENTO) VALUES "
             "('01', '04', :K, :N, 1)",
             {{"K", "01$%$DP$%$" + d.codDocto + "$%$" + d.codFornec + "$%$" + numOrd + "$%$4$%$"}, {"N", numOrd}});
      }
      // Drawn after the last document as well; the cash movement may use this number.
      numOrd = TNumeracaoMovimento::FProximoNumOrd(cn);
      if (temCheque) {
        saldo -= valorDocto;
        // Goes on to the next cheque once the balance is used up, exactly zero included: with
        // cheques of 100 and 50 and no cash, a document of 100 leaves 0 and the next document is
        // charged to the second cheque. The last cheque stays current whatever the balance.
        while (atual + 1 < lote.cheques.size() && saldo <= 0) {
          const double p = saldo;
          ++atual;
          // Replaces the number drawn just above, so the new cheque and the next document's
          // movement share one.
          numOrd = TNumeracaoMovimento::FProximoNumOrd(cn);
          lote.cheques[atual].numOrd = numOrd;
          saldo = lote.cheques[atual].valor - p;
        }
      }
    }
    // Cheques that no document reached still need a number before their rows are written.
    for (EzChequeLote& c : lote.cheques)
      if (c.numOrd.isEmpty()) {
        numOrd = TNumeracaoMovimento::FProximoNumOrd(cn);
        c.numOrd = numOrd;
      }
    // Kept apart by type, because the rows are written in one order and linked in another.
    QList<QPair<int, QString>> linksBanco, linksPre, linksEmit;
    if (lote.bancos)
      for (const EzChequeLote& c : lote.cheques) {
        exec(cn,
             "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
             "CONCILIADO, LANCAVULSO, CODMOEDA, NUMBORD, HISTORICO, DATAHORA, CODEMPRESAORIGEM, NUMDOCORIG, "
             "ROTINADEORIGEM, DATAMOV) VALUES ('01', '0001', '00001', '12345', :N, '001', :Ch, 'D', :V, 'N', 'N', '01', "
             ":N2, 'Pgto lote', :Agora, '01', :LL, 'Liquidação em Lote', :Dt)",
             {{"N", c.numOrd}, {"Ch", c.numCheque}, {"V", c.valor}, {"N2", c.numOrd},
              {"Agora", QDateTime::currentDateTime()}, {"LL", ll}, {"Dt", lote.dtPagto.startOfDay()}});
        linksBanco << qMakePair(2, c.numOrd);
        // The two literals join into branch, bank, agency and account; the payment date and the
        // number complete the audit key.
        PGravaMovLog("MOVIBAN", "01000100001" "12345" + lote.dtPagto.toString("dd/MM/yyyy") + c.numOrd, "L", {}, cn);
      }
    if (lote.preData)
      for (const EzChequeLote& c : lote.cheques) {
        // A cheque without an emission date gets no PREDATA row and no link of type 0, but keeps
        // its bank movement.
        if (!c.preDatado) continue;
        exec(cn,
             "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, VLRCHEQUE, "
             "HISTORICO, LANCADO, CODMOEDA, NUMORD, CHDEVOLVIDO, CGCCPF, CODFORNEC, CONTACX, NUMLIQLOTEPAGAR) VALUES "
             "('01', '0001', '00001', '12345', :Ch, :Dt, :Ent, :V, 'Pgto lote', 'N', '01', :N, 'N', '', '', :Cx, :Liq)",
             {{"Ch", c.numCheque}, {"Dt", lote.dtPagto.startOfDay()}, {"Ent", QDate(2024, 4, 15).startOfDay()},
              {"V", c.valor}, {"N", c.numOrd}, {"Cx", lote.contaCaixa}, {"Liq", num}});
        linksPre << qMakePair(0, c.numOrd);
        PGravaMovLog("PREDATA", "01000100001" "12345" + c.numCheque, "L", {}, cn);
      }
    if (lote.bancos && lote.emiteCheque)
      for (const EzChequeLote& c : lote.cheques) {
        exec(cn,
             "INSERT INTO CHEMITI (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMCHEQUE, DT_EMISSAO, CODFORNEC, "
             "NOMINAL, VALORCHEQUE, EMITIDO, GERARBANCO, HISTORICO) VALUES ('01', '0001', '00001', '12345', :N, :Ch, :Dt, "
             "'', 'ACME', :V, 'N', 'S', '')",
             {{"N", c.numOrd}, {"Ch", c.numCheque}, {"Dt", lote.dtPagto.startOfDay()}, {"V", c.valor}});
        linksEmit << qMakePair(1, c.numOrd);
        PGravaMovLog("CHEMITI", "01000100001" "12345" + c.numOrd + c.numCheque, "L", {}, cn);
      }
    QString numOrdCaixa;
    if (lote.vlrCaixa > 0) {
      // Takes the number drawn last. If a cheque was the last to be numbered, the cash movement
      // shares its number, so a lookup by number alone may meet both.
      numOrdCaixa = numOrd;
      exec(cn,
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, DC, NUMDOCORIG, "
           "LANCAVULSO, SIMULADO, CENTROCUSTO, CODEMPRESADESPESA, USUARIO) VALUES (:N, '01', :Cx, :Dt, 'Pgto lote', :V, "
           "'D', :Liq, 'N', 'N', '', '', 'ADMIN')",
           {{"N", numOrd}, {"Cx", lote.contaCaixa}, {"Dt", lote.dtPagto.startOfDay()}, {"V", lote.vlrCaixa},
            {"Liq", QString::number(num)}});
    }
    if (lote.antigo) {
      // The row has room for two bank numbers. value() gives an empty text when there are fewer,
      // and further cheques are not recorded in it.
      exec(cn,
           "INSERT INTO LIQLOTEPAGAR (CODEMPRESA, ORDEMLIQPAGAR, NUMORDBAN1, NUMORDBAN2, NUMORDCXA) VALUES "
           "('01', :Liq, :B1, :B2, :Cx)",
           {{"Liq", num}, {"B1", linksBanco.value(0).second}, {"B2", linksBanco.value(1).second}, {"Cx", numOrdCaixa}});
    } else {
      // Link order is payables, bank, pre-dated, issued, then cash, if there was any.
      QList<QPair<int, QString>> todos = links + linksBanco + linksPre + linksEmit;
      if (!numOrdCaixa.isEmpty()) todos << qMakePair(3, numOrdCaixa);
      for (const auto& l : todos)
        exec(cn,
             "INSERT INTO LIQLOTEPAGARPORTIPO (ID, NUMLIQUIDACAO, CODEMPRESA, NUMORD, TIPOENTIDADE) VALUES "
             "(0, :Liq, '01', :N, :T)",
             {{"Liq", num}, {"N", l.second}, {"T", l.first}});
    }
    // The batch is named here by its plain number as text, without the LL prefix or zeros. The
    // uses do not change the amounts written above.
    for (const EzUsoCredito& u : lote.creditos)
      exec(cn,
           "INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATA_MOVIMENTO, VALOR_MOVIMENTO, HISTORICO, FORM_ORIGEM_REGISTRO, "
           "CODEMPRESAORIGEM) VALUES (0, '01', 'CR', :Doc, :F, 'M', '99', :Liq, :Agora, :V, 'LOTE', 'FLIQLOTEPAG', '01')",
           {{"Doc", u.documentoCredito}, {"F", u.codFornec}, {"Liq", QString::number(num)},
            {"Agora", QDateTime::currentDateTime()}, {"V", u.valor}});
    cn->confirmar();
    return num;
  } catch (...) {
    // Undoes the rows of the batch and passes the error on, so a test never starts from half a
    // batch. Numbers already put into the cheques stay there.
    cn->cancelar();
    throw;
  }
}
