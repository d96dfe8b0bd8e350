/*
 * Generates the payables database through Firebird's native interface and keeps it on disk with a
 * signature, so that later runs can reuse it. FGaranteDados hands dgGera to FGaranteArquivo, which
 * calls it only when the file is absent or its signature differs. Row contents are computed from
 * the row's index with modular arithmetic and a fixed hash, without random numbers, so a rebuild
 * gives the same data. Indices added to the dictionary later are left out of the signature and
 * created in existing files instead, which avoids a rebuild. The signature, file and statistics
 * helpers take their tables or generator as arguments, so they also serve sets other than this
 * one.
 */
#include "UDadosGrandesPagar.h"
#include "UCriaBancoBench.h"
#include "UComandoPreparado.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UCriacaoBanco.h"
#include <firebird/Interface.h>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

using namespace Firebird;

namespace dados_grandes_pagar {

namespace {

// Tables the data set writes or reads: a change to any of them in the
// dictionary (a column, an index) makes the data set be built again.
const char* const kTabelasDg[] = {"DOCUPAG", "MOVIPAG", "MOVIBAN", "MOVIMEN", "PREDATA", "FORNECE", "FILIAIS",
                                  "BANCOS",  "AGENCIA", "CONTAS",  "FORPGTO", "PCONTAS", "TIPODOC", "TIPOFOR",
                                  "IDENMOE", "CENTROCUSTO", "RATEIOCUSTO"};

IMaster* dgMestre() { return fb_get_master_interface(); }

using TDgComando = apoio_bench::TComandoPreparado;

// Table and name of each index added to the dictionary after the sets were written.
const char* const kDgIndicesPosteriores[][2] = {{"DOCUPAG", "DOCUPAG_DTEMISSAO"}, {"DOCUREC", "DOCUREC_DTEMISSAO"},
                                                 {"MOVIMEN", "MOVIMEN4"}, {"MOVIPAG", "IDX5_MOVIPAG"},
                                                 {"MOVIBAN", "MOVIBAN_IDX4"}, {"RATEIOCUSTO", "RATEIOCUSTO_IDX2"},
                                                 {"MOVIMEN", "MOVIMEN_DTMOVIMENTO"}, {"MOVIPAG", "MOVIPAG_JUROSMULTA"},
                                                 {"DOCUREC", "DOCUREC_CODCLIENTE"}, {"MOVIREC", "MOVIREC_CODCLIENTE"},
                                                 {"PRETERC", "PRETERC_CODCLIENTE"}};

// Includes the closing quote, so MOVIMEN4 does not match a longer name that begins the same way.
// The signature filter and the index creation both use it and so recognise the same dictionary
// lines.
QByteArray dgLinhaIndice(const char* nome) { return QByteArray("<Indice Nome=\"") + nome + '"'; }

// A cash or bank row kept for later: of payable `indice` (cash or bank) or of
// pre-dated cheque `indice`.
enum : quint8 { kDgCaixa, kDgBanco, kDgCheque };
// Holds only what cannot be worked out again from the index, since about one of these is kept in
// memory for each payable and cheque. The branch, supplier and document texts are recomputed when
// the row is written.
struct TDgEvento {
  int dia;  // Julian day
  // Becomes the row's NUMORD and also decides the order within one day.
  qint64 numOrd;
  // Counts payables or cheques depending on tipo, so tipo must be checked before it is used.
  int indice;
  double valor;
  quint8 tipo;
};

// Padding to 12 digits makes text order equal to number order: 1234 becomes 000000001234.
QByteArray dgNumOrd(qint64 n) { return QByteArray::number(n).rightJustified(12, '0'); }

// The rows: registers first, then the payables with their movements, then
// the pre-dated cheques, committing every 20,000 payables; last the cash and
// bank rows of both in date order.
void dgGera(const QString& caminho)
{
  // This wrapper turns a failed call into an exception, which is why no call below checks a
  // status.
  ThrowStatusWrapper s(dgMestre()->getStatus());
  IXpbBuilder* dpb = dgMestre()->getUtilInterface()->getXpbBuilder(&s, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&s, isc_dpb_user_name, "SYSDBA");
  dpb->insertString(&s, isc_dpb_password, "masterkey");
  dpb->insertString(&s, isc_dpb_lc_ctype, "UTF8");
  // The same dialect is passed again to each execute and openCursor on this connection, so the
  // statements are all parsed by the same rules.
  dpb->insertInt(&s, isc_dpb_sql_dialect, 1);
  // Without forced writes the load does not wait for each page to reach the disk. A file damaged
  // by a machine stopping midway has no signature yet, so it is built again.
  dpb->insertInt(&s, isc_dpb_force_write, 0);
  const QByteArray arq = caminho.toUtf8();
  IAttachment* a =
    dgMestre()->getDispatcher()->attachDatabase(&s, arq.constData(), dpb->getBufferLength(&s), dpb->getBuffer(&s));
  // The attach call reads the parameter buffer, so it can be released only afterwards.
  dpb->dispose();
  // Snapshot isolation, waiting on locks; each transaction in this method starts with this same
  // block.
  const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
  ITransaction* t = a->startTransaction(&s, sizeof tpb, tpb);
  // Captures the transaction variable by reference, so it follows a reassignment of t. The length
  // 0 tells Firebird that the text ends at its null character.
  const auto direto = [&](const QByteArray& sql) { a->execute(&s, t, 0, sql.constData(), 1, nullptr, nullptr, nullptr, nullptr); };

  // Registers.
  for (int e = 0; e < kFiliais; ++e)
    direto("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('" + FCodEmpresa(e).toLatin1() + "', 'FILIAL " +
           FCodEmpresa(e).toLatin1() + "') MATCHING (CODEMPRESA)");
  // Codes 001 to 005, the ones the suppliers below draw with f % 5 + 1.
  for (int k = 1; k <= 5; ++k)
    direto("INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('00" + QByteArray::number(k) + "', 'TIPO " +
           QByteArray::number(k) + "')");
  for (const char* td : {"DP", "NF", "BO"})
    direto(QByteArray("UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('") + td + "', 'DOCUMENTO " + td +
           "') MATCHING (TIPODOCTO)");
  direto("UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO) VALUES ('01', 'R$', 'REAL') MATCHING (CODMOEDA)");
  direto("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('01', 'DINHEIRO', 'C')");
  direto("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'CHEQUE', 'B')");
  direto("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('03', 'TRANSFERENCIA', 'B')");
  direto("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')");
  direto("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00001', '00001', 'CENTRO')");
  // Accounts 1010000 to 1010019; payables and cash rows pick one with i % 20, so this count and
  // that divisor go together.
  for (int c = 0; c < 20; ++c)
    direto("INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('10100" + QByteArray::number(c).rightJustified(2, '0') +
           "', 'CONTA DE DESPESA " + QByteArray::number(c) + "')");
  // CC0 to CC9, matching the i % 10 of the payables. The cost-centre generator continues from CC10
  // and relies on these.
  for (int c = 0; c < 10; ++c)
    direto("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('CC" + QByteArray::number(c) + "', 'CENTRO " +
           QByteArray::number(c) + "')");
  {
    // One bank account per branch, named 1000 plus the branch code: branch 03 has account 100003.
    // The bank rows build the name the same way.
    TDgComando conta(&s, a, t, "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', ?, ?)");
    for (int e = 0; e < kFiliais; ++e) {
      conta.texto(0, "1000" + FCodEmpresa(e).toLatin1());
      conta.texto(1, FCodEmpresa(e).toLatin1());
      conta.executa(t);
    }
    TDgComando forn(&s, a, t, "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO, CGCCPF) VALUES (?, ?, ?, ?)");
    // Suppliers are numbered from 1, which is why the payables and cheques add 1 after their
    // modulo.
    for (int f = 1; f <= kFornecedores; ++f) {
      forn.texto(0, FCodFornec(f).toLatin1());
      forn.texto(1, "FORNECEDOR " + FCodFornec(f).toLatin1() + " COMERCIO LTDA");
      forn.texto(2, "00" + QByteArray::number(f % 5 + 1));
      forn.texto(3, QByteArray::number(11000000000000LL + f));
      forn.executa(t);
    }
  }
  t->commit(&s);
  t = a->startTransaction(&s, sizeof tpb, tpb);

  // Parameter numbers count only the question marks. The fixed '01' for CODMOEDA takes none, so
  // VALORDOCTO is parameter 4 although it is the sixth column.
  TDgComando* doc = new TDgComando(
    &s, a, t,
    "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, VALORPAGO, "
    "JUROSMULTA, DT_EMISSAO, DT_ENTRADA, DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, HISTORICO, CODOPER, NUMORD, "
    "CENTROCUSTO, ORDEM) VALUES (?, ?, ?, ?, '01', ?, 0, ?, ?, ?, ?, ?, ?, 'M', ?, ?, '001', ?, ?, '1')");
  TDgComando* mov = new TDgComando(
    &s, a, t,
    "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
    "VALORDESC, VALORMOV, JUROSMULTA, NUMDOCPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, SIST_MANU, CONTACXA, USUARIO, "
    "CODOPER, CODFORMAPGTO, ESTORNADO, OBSERVACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 'M', ?, 'ADMIN', "
    "'001', ?, ?, ?)");
  // LANCAVULSO is 'N' here and in the cash rows, so the cost-centre updates, which look for 'S',
  // pass over the rows written by this method.
  TDgComando* ban = new TDgComando(
    &s, a, t,
    "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
    "CONCILIADO, LANCAVULSO, CODMOEDA, HISTORICO) VALUES (?, '0001', '00001', ?, ?, ?, '007', ?, 'D', ?, 'N', 'N', "
    "'01', ?)");
  TDgComando* cxa = new TDgComando(&s, a, t,
                                   "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, "
                                   "DC, LANCAVULSO) VALUES (?, ?, ?, ?, ?, ?, 'D', 'N')");
  const auto novosComandos = [&] {
    // Statements survive a commit (they are bound to the attachment).
  };
  novosComandos();

  const QDate base(2023, 1, 1);
  // A single counter for payables, movements, cash rows and cheques, so no two of them receive the
  // same new number. A bank row reuses the number of its movement or cheque.
  qint64 numOrd = 0;
  // The cash and bank rows of the payments and cheques, written after them.
  std::vector<TDgEvento> eventos;
  // An estimate: a payable paid in two parts adds two rows, an open or reversed one adds none. It
  // avoids repeated reallocation, and the vector can still grow.
  eventos.reserve(size_t(kDocumentos) + size_t(kCheques) + 16);
  const char* const tipos[] = {"DP", "NF", "BO"};
  QElapsedTimer relogio;
  relogio.start();
  for (int i = 0; i < kDocumentos; ++i) {
    const QByteArray emp = FCodEmpresa(i % kFiliais).toLatin1();
    // Widened to 64 bits first, as i * 7919 no longer fits an int from about 271,000 payables on.
    // The event loop below repeats the expression and must stay equal to it.
    const QByteArray forn = FCodFornec(int((qint64(i) * 7919) % kFornecedores) + 1).toLatin1();
    const QByteArray tipo = tipos[i % 3];
    // Nine padded digits, so the codes compare as text in numeric order; the requisitions of the
    // cost-centre set depend on that.
    const QByteArray coddoc = QByteArray::number(i).rightJustified(9, '0');
    // 37 and 730 share no factor, so 730 consecutive payables fall on 730 different days. Payable
    // 100 falls on day 3700 % 730 = 50.
    const QDate emissao = base.addDays((qint64(i) * 37) % 730);
    const QDate venc = emissao.addDays(30 + i % 31);
    // From 100.00 to 5086.00 in steps of 0.50. Such values and their halves are exact in a double,
    // so two half payments add up to the document.
    const double valor = 100.0 + (i % 9973) * 0.5;
    const QByteArray contaCxa = "10100" + QByteArray::number(i % 20).rightJustified(2, '0');
    const QByteArray cc = "CC" + QByteArray::number(i % 10);
    // Kinds drawn from a hash of the number, so that no branch or supplier
    // gets only one kind of payable.
    const quint32 sorteio = quint32(i) * 2654435761u;
    // Different bits of the hash decide the class, cash or bank, and the form of payment. Of the
    // 20 classes, 0 to 13 are paid at once, 14 and 15 in two parts, 16 is paid and reversed, and
    // 17 to 19 stay open. Payable 1 has class 9 and is paid in cash.
    const int classe = int((sorteio >> 8) % 20);
    const bool aberto = classe >= 17;
    const bool parcial = classe == 14 || classe == 15;
    const bool estornado = classe == 16;
    const double juros = (i % 7 == 0) ? 2.5 : 0.0;
    // From five days before the due date to five days after it.
    const QDate pgto = venc.addDays(i % 11 - 5);
    const bool caixa = (sorteio >> 20) % 10 < 3;
    const QByteArray forma = caixa ? "01" : ((sorteio >> 24) % 2 ? "02" : "03");
    const QByteArray contaBanco = "1000" + emp;
    const QByteArray numDocPgto = caixa ? QByteArray() : "P" + QByteArray::number(i);
    const QByteArray numOrdDoc = dgNumOrd(++numOrd);
    // A payable paid in two parts counts as paid, since both halves are written below. A reversed
    // one goes back to unpaid, with zero paid and situation 1.
    const bool pago = !aberto && !estornado;

    doc->texto(0, emp);
    doc->texto(1, tipo);
    doc->texto(2, coddoc);
    doc->texto(3, forn);
    doc->real(4, valor);
    doc->real(5, pago ? valor : 0.0);
    doc->real(6, pago ? juros : 0.0);
    doc->data(7, emissao);
    doc->data(8, emissao);
    doc->data(9, venc);
    doc->texto(10, pago ? "2" : "1");
    doc->texto(11, contaCxa);
    doc->texto(12, "COMPRA DE MATERIAL " + coddoc);
    doc->texto(13, numOrdDoc);
    doc->texto(14, cc);
    doc->executa(t);

    // Writes one movement of the current payable, taking the shared fields from the loop by
    // reference. The payment fields are filled only with comPgto, and the bank, branch and account
    // fields only when the payment is also not in cash.
    const auto movimento = [&](const QByteArray& num, const char* tipoMov, const QDate& data, double v, double j,
                               const QByteArray& est, bool comPgto) {
      mov->texto(0, emp);
      mov->texto(1, tipo);
      mov->texto(2, coddoc);
      mov->texto(3, forn);
      mov->texto(4, num);
      mov->texto(5, tipoMov);
      mov->data(6, data);
      mov->data(7, venc);
      mov->real(8, v);
      mov->real(9, j);
      mov->texto(10, comPgto ? numDocPgto : QByteArray());
      mov->texto(11, comPgto && !caixa ? QByteArray("0001") : QByteArray());
      mov->texto(12, comPgto && !caixa ? QByteArray("00001") : QByteArray());
      mov->texto(13, comPgto && !caixa ? contaBanco : QByteArray());
      mov->texto(14, contaCxa);
      mov->texto(15, comPgto ? forma : QByteArray());
      mov->texto(16, est);
      mov->texto(17, comPgto ? QByteArray("PAGAMENTO ") + coddoc : QByteArray());
      mov->executa(t);
    };
    // Only queues the row, to be written later in date order. A bank row shares its movement's
    // number; a cash row draws a new one.
    const auto pagamento = [&](qint64 num, const QDate& data, double v) {
      if (caixa) eventos.push_back({int(data.toJulianDay()), ++numOrd, i, v, kDgCaixa});
      else eventos.push_back({int(data.toJulianDay()), num, i, v, kDgBanco});
    };
    // The opening movement carries the full value on the issue date and reuses the payable's own
    // number.
    movimento(numOrdDoc, "1", emissao, valor, 0, "N", false);
    if (!aberto) {
      if (parcial) {
        // Numbers are drawn in writing order. If a payable in two parts takes number 1, a bank
        // payment uses 2 and 3 for its halves, while in cash the halves take 2 and 4 and the cash
        // rows 3 and 5.
        const qint64 n1 = ++numOrd;
        // The first half comes ten days earlier and without interest; the interest goes with the
        // second. As payment falls at least 25 days after issue, this date is still later than the
        // issue.
        movimento(dgNumOrd(n1), "5", pgto.addDays(-10), valor / 2, 0, "N", true);
        pagamento(n1, pgto.addDays(-10), valor / 2);
        const qint64 n2 = ++numOrd;
        movimento(dgNumOrd(n2), "4", pgto, valor / 2, juros, "N", true);
        // In the bank a second row of the same document number for the rest.
        pagamento(n2, pgto, valor / 2);
      } else {
        const qint64 n1 = ++numOrd;
        // A reversed payment is written with the mark 'S' and followed two days later by a
        // movement of type 8. It queues no cash or bank row.
        movimento(dgNumOrd(n1), "4", pgto, valor, juros, estornado ? "S" : "N", true);
        if (estornado)
          movimento(dgNumOrd(++numOrd), "8", pgto.addDays(2), valor, juros, "N", true);
        else
          pagamento(n1, pgto, valor);
      }
    }
    if ((i + 1) % 20000 == 0) {
      // The prepared statements receive the transaction at each executa, so they carry on with the
      // new one.
      t->commit(&s);
      t = a->startTransaction(&s, sizeof tpb, tpb);
      if ((i + 1) % 100000 == 0)
        std::fprintf(stderr, "dados grandes: %d documentos (%.0f s)\n", i + 1, relogio.elapsed() / 1000.0);
    }
  }
  // Commits the payables left after the last full batch.
  t->commit(&s);
  t = a->startTransaction(&s, sizeof tpb, tpb);

  // Pre-dated cheques issued to suppliers and their bank rows; one in fifty
  // has two bank rows, one in ten is not posted, one in a hundred went into a
  // batch liquidation.
  {
    TDgComando pre(&s, a, t,
                   "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, "
                   "VLRCHEQUE, HISTORICO, LANCADO, CODMOEDA, NUMORD, CODFORNEC, NUMLIQLOTEPAGAR) VALUES (?, '0001', "
                   "'00001', ?, ?, ?, ?, ?, ?, ?, '01', ?, ?, ?)");
    for (int j = 0; j < kCheques; ++j) {
      const QByteArray emp = FCodEmpresa(j % kFiliais).toLatin1();
      const QByteArray conta = "1000" + emp;
      const QByteArray numCheque = "Q" + QByteArray::number(j);
      const QDate emissao = base.addDays((qint64(j) * 13) % 730);
      const QDate entrada = emissao.addDays(15 + j % 20);
      const double valor = 50.0 + (j % 997);
      const qint64 numOrdCheque = ++numOrd;
      const QByteArray n = dgNumOrd(numOrdCheque);
      pre.texto(0, emp);
      pre.texto(1, conta);
      pre.texto(2, numCheque);
      pre.data(3, emissao);
      pre.data(4, entrada);
      pre.real(5, valor);
      pre.texto(6, "CHEQUE PRE " + numCheque);
      pre.texto(7, j % 10 == 9 ? "N" : "S");
      pre.texto(8, n);
      pre.texto(9, FCodFornec(int((qint64(j) * 31) % kFornecedores) + 1).toLatin1());
      pre.inteiro(10, j % 100 == 42 ? 7 : 0);
      pre.executa(t);
      // The first row uses the cheque's own number and a second one draws a new number. Both carry
      // the cheque's full value and its entry date.
      for (int r = 0; r < (j % 50 == 0 ? 2 : 1); ++r)
        eventos.push_back({int(entrada.toJulianDay()), r == 0 ? numOrdCheque : ++numOrd, j, valor, kDgCheque});
    }
  }
  t->commit(&s);
  t = a->startTransaction(&s, sizeof tpb, tpb);

  // The cash and bank rows in the order of their day and number: each one
  // then comes after every earlier row of its account or cash day, so the
  // running balances are carried forward instead of moved along the whole
  // account.
  std::sort(eventos.begin(), eventos.end(), [](const TDgEvento& x, const TDgEvento& y) {
    // Numbers do not repeat among the events, so ties within a day are settled and the order is
    // the same at each build, although std::sort is not stable.
    return x.dia != y.dia ? x.dia < y.dia : x.numOrd < y.numOrd;
  });
  for (size_t k = 0; k < eventos.size(); ++k) {
    const TDgEvento& ev = eventos[k];
    const QDate data = QDate::fromJulianDay(ev.dia);
    // The index counts cheques here and payables in the other branch, so the fields are rebuilt
    // with different formulas.
    if (ev.tipo == kDgCheque) {
      const QByteArray emp = FCodEmpresa(ev.indice % kFiliais).toLatin1();
      const QByteArray numCheque = "Q" + QByteArray::number(ev.indice);
      ban->texto(0, emp);
      ban->texto(1, "1000" + emp);
      ban->data(2, data);
      ban->texto(3, dgNumOrd(ev.numOrd));
      ban->texto(4, numCheque);
      ban->real(5, ev.valor);
      ban->texto(6, "CHEQUE PRE " + numCheque);
      ban->executa(t);
    } else {
      // These texts repeat the formulas of the payables loop. If one side changes alone, the cash
      // and bank rows point to another supplier or document.
      const int i = ev.indice;
      const QByteArray emp = FCodEmpresa(i % kFiliais).toLatin1();
      const QByteArray forn = FCodFornec(int((qint64(i) * 7919) % kFornecedores) + 1).toLatin1();
      const QByteArray coddoc = QByteArray::number(i).rightJustified(9, '0');
      if (ev.tipo == kDgCaixa) {
        cxa->texto(0, dgNumOrd(ev.numOrd));
        cxa->texto(1, emp);
        cxa->texto(2, "10100" + QByteArray::number(i % 20).rightJustified(2, '0'));
        cxa->data(3, data);
        cxa->texto(4, "PGTO. DOC. " + coddoc + " " + forn);
        cxa->real(5, ev.valor);
        cxa->executa(t);
      } else {
        ban->texto(0, emp);
        ban->texto(1, "1000" + emp);
        ban->data(2, data);
        ban->texto(3, dgNumOrd(ev.numOrd));
        // The same text as the movement's NUMDOCPGTO, which ties the bank row to its payment. Both
        // halves of a payable in two parts share it.
        ban->texto(4, "P" + QByteArray::number(i));
        ban->real(5, ev.valor);
        ban->texto(6, "PGTO. DOC. " + coddoc + " " + forn);
        ban->executa(t);
      }
    }
    if ((k + 1) % 50000 == 0) {
      t->commit(&s);
      t = a->startTransaction(&s, sizeof tpb, tpb);
      if ((k + 1) % 500000 == 0)
        std::fprintf(stderr, "dados grandes: %zu movimentos de caixa e banco (%.0f s)\n", k + 1,
                     relogio.elapsed() / 1000.0);
    }
  }
  // The statements belong to the attachment, so they are released before it is detached.
  delete doc;
  delete mov;
  delete ban;
  delete cxa;
  t->commit(&s);

  // The indices' statistics, as a database in use has them (they were
  // computed on empty tables).
  t = a->startTransaction(&s, sizeof tpb, tpb);
  // Runs after the rows are committed, in a transaction of its own.
  PAtualizaEstatisticas(a, t, s, kTabelasDg, std::size(kTabelasDg));
  t->commit(&s);
  a->detach(&s);
}

} // namespace

// Padding does not cut longer numbers: 7 becomes 000007, while a number of seven digits would keep
// them all.
QString FCodFornec(int n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); }
QString FCodEmpresa(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString FPastaDados()
{
  // The short mode's small sets never go where the full ones are kept.
  if (apoio_bench::modoCurto()) return apoio_bench::pastaDadosCurto();
  QString pasta = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ORV_BENCH_DADOS"));
  // An unset variable and an empty one both lead to the default folder.
  if (pasta.isEmpty()) pasta = QStringLiteral("/var/tmp/orvalis-bench");
  return pasta;
}

QString FCaminho() { return FPastaDados() + QStringLiteral("/pagar-1m.fdb"); }

// Drops the lines of the later indices before the text is hashed, so adding one of them does not
// invalidate existing files. It works line by line and therefore expects each index to begin on
// its own line of the dictionary.
QByteArray FSemIndicesPosteriores(const QByteArray& dicionario)
{
  QList<QByteArray> linhas = dicionario.split('\n');
  linhas.removeIf([](const QByteArray& l) {
    for (const auto& ind : kDgIndicesPosteriores)
      if (l.trimmed().startsWith(dgLinhaIndice(ind[1]))) return true;
    return false;
  });
  return linhas.join('\n');
}

// Creates in an existing file those later indices it lacks. An index is skipped when it already
// exists, when its table is not in this file, or when the dictionary does not give its columns, so
// calling it again changes nothing.
void FGaranteIndicesPosteriores(const QString& caminho)
{
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnIndicesBench"));
  cn.setCaminhoBanco(caminho);
  cn.setUsuario(QStringLiteral("SYSDBA"));
  cn.setSenha(QStringLiteral("masterkey"));
  const QString pasta = QStringLiteral(ORV_PASTA_TABELAS);
  for (const auto& ind : kDgIndicesPosteriores) {
    TConsulta existe(&cn);
    existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME"));
    existe.ParamByName(QStringLiteral("NOME")).setAsString(QString::fromLatin1(ind[1]));
    existe.Open();
    if (existe.inteiro(0) > 0) continue;
    TConsulta tabela(&cn);
    tabela.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"));
    tabela.ParamByName(QStringLiteral("NOME")).setAsString(QString::fromLatin1(ind[0]));
    tabela.Open();
    // Files holding different sets share the one list of indices, so a table may be absent here.
    if (tabela.inteiro(0) == 0) continue;
    // The columns as the dictionary gives them.
    QFile f(pasta + '/' + QLatin1String(ind[0]) + QStringLiteral(".xml"));
    if (!f.open(QIODevice::ReadOnly)) continue;
    QString campos;
    for (const QByteArray& l : f.readAll().split('\n')) {
      if (!l.trimmed().startsWith(dgLinhaIndice(ind[1]))) continue;
      // The 8 is the length of the attribute name with its equals sign and opening quote. If it is
      // found at 30 and the closing quote is at 40, the text taken starts at 38 and is 40 - 30 - 8
      // = 2 characters long.
      const int i = l.indexOf("Campos=\"");
      if (i >= 0) campos = QString::fromLatin1(l.mid(i + 8, l.indexOf('"', i + 8) - i - 8));
    }
    // No line for this index, or one without columns: there is nothing to create it from.
    if (campos.isEmpty()) continue;
    std::fprintf(stderr, "dados grandes: criando o indice %s\n", ind[1]);
    TConsulta ddl(&cn);
    // Names in a CREATE INDEX cannot be parameters, so they are placed in the text and the search
    // for parameters is turned off.
    ddl.setParamCheck(false);
    ddl.setSQL(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                 .arg(QString::fromLatin1(ind[1]), QString::fromLatin1(ind[0]), campos));
    ddl.ExecSQL();
  }
  cn.desconectar();
}

// Hashes the version and then each table's name and filtered dictionary text, in the order given,
// so the same tables in another order give another signature. A dictionary file that cannot be
// opened adds only its name.
QByteArray FAssinaturaTabelas(int versao, const QStringList& tabelas)
{
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(QByteArray::number(versao));
  const QString pasta = QStringLiteral(ORV_PASTA_TABELAS);
  for (const QString& t : tabelas) {
    QFile f(pasta + '/' + t + QStringLiteral(".xml"));
    h.addData(t.toLatin1());
    if (f.open(QIODevice::ReadOnly)) h.addData(FSemIndicesPosteriores(f.readAll()));
  }
  return h.result().toHex();
}

// Returns the path at once when the stored signature matches, after adding any later index.
// Otherwise it creates an empty database and calls gera with its path; gera must fill it and let
// go of it before returning.
QString FGaranteArquivo(const QString& caminho, const QByteArray& assinatura,
                        const std::function<void(const QString&)>& gera)
{
  const QString arqAssinatura = caminho + QStringLiteral(".assinatura");
  {
    QFile f(arqAssinatura);
    if (QFileInfo::exists(caminho) && f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == assinatura) {
      FGaranteIndicesPosteriores(caminho);
      return caminho;
    }
  }
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile::remove(caminho);
  // Removed before the generation, which writes straight to the final path. Without a signature, a
  // file left half written is built again at the next call.
  QFile::remove(arqAssinatura);
  QElapsedTimer relogio;
  relogio.start();
  std::fprintf(stderr, "dados grandes: criando %s\n", qPrintable(caminho));
  apoio_bench::criaBanco(caminho);
  gera(caminho);
  // Reached only if gera returned normally, so an exception there leaves the file unsigned.
  QFile f(arqAssinatura);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(assinatura + '\n');
  std::fprintf(stderr, "dados grandes: prontos em %.0f s\n", relogio.elapsed() / 1000.0);
  return caminho;
}

QByteArray FAssinatura()
{
  QStringList tabelas;
  for (const char* t : kTabelasDg) tabelas << QString::fromLatin1(t);
  return FAssinaturaTabelas(kVersaoGerador, tabelas);
}

QString FGaranteDados() { return FGaranteArquivo(FCaminho(), FAssinatura(), dgGera); }

// Recomputes the statistics of the indices of the given tables in the caller's transaction, which
// the caller then commits. At least one table is needed, since an empty list would give IN (),
// which is not valid SQL.
void PAtualizaEstatisticas(IAttachment* a, ITransaction* t, ThrowStatusWrapper& s, const char* const* tabelas,
                           size_t quantas)
{
  std::vector<QByteArray> indices;
  QByteArray lista;
  // The first name opens with a quote and the later ones with a comma and a quote, giving
  // 'DOCUPAG', 'MOVIPAG' for two tables.
  for (size_t i = 0; i < quantas; ++i) lista += QByteArray(lista.isEmpty() ? "'" : ", '") + tabelas[i] + "'";
  const QByteArray sql = "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN (" + lista + ")";
  IResultSet* rs = a->openCursor(&s, t, 0, sql.constData(), 1, nullptr, nullptr, nullptr, nullptr, 0);
  IMessageMetadata* meta = rs->getMetadata(&s);
  std::vector<unsigned char> buf(meta->getMessageLength(&s));
  while (rs->fetchNext(&s, buf.data()) == IStatus::RESULT_OK) {
    unsigned short n;
    // Firebird delivers a VARCHAR as a two-byte length followed by its characters, without a
    // terminating null. Copying the length avoids a read from an address that may not be aligned.
    std::memcpy(&n, buf.data() + meta->getOffset(&s, 0), 2);
    indices.emplace_back(reinterpret_cast<const char*>(buf.data() + meta->getOffset(&s, 0) + 2), n);
  }
  meta->release();
  // A successful close also releases the result set, so it must not be used or released after
  // this. The names are already copied, and no cursor is open while the statistics are set.
  rs->close(&s);
  for (const QByteArray& ind : indices) {
    const QByteArray comando = "SET STATISTICS INDEX " + ind;
    a->execute(&s, t, 0, comando.constData(), 1, nullptr, nullptr, nullptr, nullptr);
  }
}

} // namespace dados_grandes_pagar
