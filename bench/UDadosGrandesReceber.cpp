/*
 * Builds a Firebird database of receivables on top of a copy of the payables data set and gives
 * back its path, reusing the earlier file while its signature still matches. FGaranteDados has the
 * payables file ensured first, then copies it, brings the copy's structure up to date, fills it in
 * drGera, renames it into place and signs it last. drGera runs its stages over one attachment and
 * one transaction variable, which it commits and reopens between them; prepared commands are
 * handed the current transaction at each execution. Row values come from the row's number through
 * modular arithmetic, so equal sizes give equal rows.
 */
#include "UDadosGrandesReceber.h"
#include "UComandoPreparado.h"
#include "UDadosGrandesPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "schema/UAtualizacaoBaseDados.h"
#include <firebird/Interface.h>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

using namespace Firebird;

namespace dados_grandes_receber {

namespace {

using TDrComando = apoio_bench::TComandoPreparado;

// Tables this generator writes or the receivables paths read besides the
// payables set's.
const char* const kTabelasDr[] = {"DOCUREC", "MOVIREC", "CLIENTE", "CLASCLI", "CARTEIR", "PRETERC", "VLMOEDA",
                                  "IDENMOE", "PCONTAS", "PARAREC", "PARAPAG", "MOVIMEN", "MOVIBAN", "RATEIOCUSTOCH",
                                  "RATEIOCXACENTROCUSTO", "RATDOCUPAG", "RATNFEMAT", "CADPREVPAG", "SALDOST",
                                  "PREDATA", "DOCUPAG", "FILIAIS"};

IMaster* drMestre() { return fb_get_master_interface(); }

// The digest covers this generator's version, the signature kept beside the payables file and each
// listed table's name and definition, so a change in one of them makes the kept file stale. It
// reads the payables signature from disk, so the payables set must be brought up to date before
// the call.
QByteArray drAssinatura()
{
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(QByteArray::number(kVersaoGerador));
  QFile pagar(dados_grandes_pagar::FCaminho() + QStringLiteral(".assinatura"));
  if (pagar.open(QIODevice::ReadOnly)) h.addData(pagar.readAll().trimmed());
  const QString pasta = QStringLiteral(ORV_PASTA_TABELAS);
  for (const char* t : kTabelasDr) {
    QFile f(pasta + '/' + QLatin1String(t) + QStringLiteral(".xml"));
    // The name is hashed even when the definition doesn't open, so adding, removing or moving an
    // entry of kTabelasDr changes the signature.
    h.addData(QByteArray(t));
    if (f.open(QIODevice::ReadOnly)) h.addData(dados_grandes_pagar::FSemIndicesPosteriores(f.readAll()));
  }
  return h.result().toHex();
}

// The first column of the first row of a query, as a number.
qint64 drConta(IAttachment* a, ITransaction* t, ThrowStatusWrapper& s, const char* sql)
{
  // A length of 0 makes Firebird take the SQL as null-terminated; the 1 after the text is the SQL
  // dialect, the same one drGera asks for when it attaches.
  IResultSet* rs = a->openCursor(&s, t, 0, sql, 1, nullptr, nullptr, nullptr, nullptr, 0);
  IMessageMetadata* meta = rs->getMetadata(&s);
  std::vector<unsigned char> buf(meta->getMessageLength(&s));
  // Stays 0 when the query gives no row.
  qint64 n = 0;
  if (rs->fetchNext(&s, buf.data()) == IStatus::RESULT_OK) {
    // The query must return a BIGINT or an INTEGER: whatever isn't SQL_INT64 is read as a
    // four-byte integer. The counting queries below cast to INTEGER for a known width.
    if (meta->getType(&s, 0) == SQL_INT64) std::memcpy(&n, buf.data() + meta->getOffset(&s, 0), sizeof n);
    else {
      int v = 0;
      std::memcpy(&v, buf.data() + meta->getOffset(&s, 0), sizeof v);
      n = v;
    }
  }
  meta->release();
  rs->close(&s);
  return n;
}

// The first column of each row of a query (text).
QList<QByteArray> drLista(IAttachment* a, ITransaction* t, ThrowStatusWrapper& s, const QByteArray& sql)
{
  IResultSet* rs = a->openCursor(&s, t, 0, sql.constData(), 1, nullptr, nullptr, nullptr, nullptr, 0);
  IMessageMetadata* meta = rs->getMetadata(&s);
  std::vector<unsigned char> buf(meta->getMessageLength(&s));
  QList<QByteArray> r;
  while (rs->fetchNext(&s, buf.data()) == IStatus::RESULT_OK) {
    // A VARCHAR arrives as a two-byte length followed by its characters, which is why the queries
    // cast to VARCHAR(63). A plain CHAR column would have its first two characters taken for the
    // length.
    unsigned short n;
    std::memcpy(&n, buf.data() + meta->getOffset(&s, 0), 2);
    r << QByteArray(reinterpret_cast<const char*>(buf.data() + meta->getOffset(&s, 0) + 2), n);
  }
  meta->release();
  rs->close(&s);
  return r;
}

// The active indices of the tables that back no key or constraint.
QList<QByteArray> drIndicesSimples(IAttachment* a, ITransaction* t, ThrowStatusWrapper& s, const QByteArray& tabelas)
{
  // The tables come as a quoted list, such as 'DOCUREC', 'MOVIREC', spliced into the IN. Indices
  // behind a constraint are left out because Firebird doesn't let them be deactivated, and those
  // already inactive are left out so that the caller doesn't later turn on one that was off.
  return drLista(a, t, s,
                 "SELECT CAST(TRIM(I.RDB$INDEX_NAME) AS VARCHAR(63)) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME IN (" +
                   tabelas + ") AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 AND"
                   " NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"
                   " ORDER BY 1");
}

// Whether the trigger is there and active.
bool drGatilhoAtivo(IAttachment* a, ITransaction* t, ThrowStatusWrapper& s, const QByteArray& nome)
{
  return !drLista(a, t, s,
                  "SELECT CAST(TRIM(RDB$TRIGGER_NAME) AS VARCHAR(63)) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '" +
                    nome + "' AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0")
            .isEmpty();
}

// Whether both bank running-balance triggers are there and active.
bool drGatilhosAtivos(IAttachment* a, ITransaction* t, ThrowStatusWrapper& s)
{
  // With just one of the two active the answer is false, and drGera then leaves both triggers as
  // they are.
  return drConta(a, t, s,
                 "SELECT CAST(COUNT(*) AS INTEGER) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('MOVIBAN_BI0', "
                 "'MOVIBAN_AI0') AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0") == 2;
}

// Whether the cash movements' trigger leaves a marked transaction's day
// balances to the transaction (SALDOST_ADIADO).
bool drTemMovimentaSaldo(IAttachment* a, ITransaction* t, ThrowStatusWrapper& s)
{
  // Looks for the variable's name in the trigger's stored source. When it isn't there, drGera sets
  // no mark and skips its own day balance step, leaving the balances to the trigger.
  return drConta(a, t, s,
                 "SELECT CAST(COUNT(*) AS INTEGER) FROM RDB$TRIGGERS G WHERE G.RDB$TRIGGER_NAME = 'MOVIMEN_AI0' AND"
                 " COALESCE(G.RDB$TRIGGER_INACTIVE, 0) = 0 AND G.RDB$TRIGGER_SOURCE CONTAINING 'SALDOST_ADIADO'") == 1;
}

// Gives a letter and eleven digits, so numbers with the same letter sort as text in numeric order:
// 'R' and 12 give "R00000000012".
QByteArray drNum(char prefixo, qint64 n) { return prefixo + QByteArray::number(n).rightJustified(11, '0'); }
// Fits the ASCII codes built here. An accented letter would become a single Latin-1 byte, which
// isn't valid text on the UTF8 connection drGera opens.
QByteArray drL(const QString& s) { return s.toLatin1(); }

// The tables and columns added to the dictionary since the payables set was
// written: the program's own update, as an installation gets it.
void drAtualizaEstrutura(const QString& caminho)
{
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnDadosReceber"));
  cn.setCaminhoBanco(caminho);
  cn.setUsuario(QStringLiteral("SYSDBA"));
  cn.setSenha(QStringLiteral("masterkey"));
  QStringList erros;
  const QString pastaAnterior = QDir::currentPath();
  // The working directory belongs to the whole process: it points to the database's folder while
  // the update runs and is put back afterwards, so a relative path used in between starts there.
  QDir::setCurrent(QFileInfo(caminho).absolutePath());
  // The callback only gathers messages. They are printed at the end and don't stop the build.
  TAtualizacaoBaseDados::PAtualizaBase(
    &cn, true, {}, [&](const QString& titulo, const QString& detalhe) { erros << titulo + ": " + detalhe; }, QString());
  // Disconnected here so that drGera later attaches to the file on its own.
  cn.desconectar();
  QDir::setCurrent(pastaAnterior);
  if (!erros.isEmpty()) std::fprintf(stderr, "dados receber: avisos da atualizacao:\n%s\n", qPrintable(erros.join('\n')));
}

// Expects a fresh copy with its structure already updated, since most tables are filled by plain
// INSERTs that would repeat the same rows on a second run. A Firebird error is thrown through the
// status wrapper and isn't caught here, so the caller's rename and signature aren't reached and
// the next run starts over.
void drGera(const QString& caminho)
{
  ThrowStatusWrapper s(drMestre()->getStatus());
  IXpbBuilder* dpb = drMestre()->getUtilInterface()->getXpbBuilder(&s, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&s, isc_dpb_user_name, "SYSDBA");
  dpb->insertString(&s, isc_dpb_password, "masterkey");
  dpb->insertString(&s, isc_dpb_lc_ctype, "UTF8");
  dpb->insertInt(&s, isc_dpb_sql_dialect, 1);
  // Turns forced writes off, so pages reach the disk when the system chooses, which speeds up the
  // bulk load. If the machine stops midway, the file still has its temporary name and is built
  // again.
  dpb->insertInt(&s, isc_dpb_force_write, 0);
  const QByteArray arq = caminho.toUtf8();
  IAttachment* a =
    drMestre()->getDispatcher()->attachDatabase(&s, arq.constData(), dpb->getBufferLength(&s), dpb->getBuffer(&s));
  dpb->dispose();
  const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
  ITransaction* t = a->startTransaction(&s, sizeof tpb, tpb);
  // Captures t by reference, so after novaTransacao the statements run in the new transaction.
  const auto direto = [&](const QByteArray& sql) { a->execute(&s, t, 0, sql.constData(), 1, nullptr, nullptr, nullptr, nullptr); };
  // Firebird completes DDL at commit, so the ALTER statements below are followed by this call
  // before the work that relies on them.
  const auto novaTransacao = [&] {
    t->commit(&s);
    t = a->startTransaction(&s, sizeof tpb, tpb);
  };
  QElapsedTimer relogio;
  relogio.start();
  // Dates are mostly this day plus a number modulo 730, so they run from 2023-01-01 to 2024-12-30.
  const QDate base(2023, 1, 1);
  const int nFiliais = dados_grandes_pagar::kFiliais;

  // Registers: the second currency, portfolios, customer classes, the cash
  // accounts with their kinds, the interest accounts and the quotations.
  direto("UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('01', 'R$', 'REAL', 'M')"
         " MATCHING (CODMOEDA)");
  // The copied set may already hold the currencies, so they are updated or inserted rather than
  // just inserted.
  direto("UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('02', 'US$', 'DOLAR', 'M')"
         " MATCHING (CODMOEDA)");
  direto("INSERT INTO CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) VALUES ('001', 'CARTEIRA SIMPLES', 'S')");
  direto("INSERT INTO CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) VALUES ('002', 'DESCONTADA', 'N')");
  for (int k = 1; k <= 5; ++k)
    direto("INSERT INTO CLASCLI (CODCLASCLI, DESCRICAO) VALUES ('C0" + QByteArray::number(k) + "', 'CLASSE " +
           QByteArray::number(k) + "')");
  // Must run before the credit accounts are inserted below: it has no WHERE and would turn their
  // DC into 'D'. Characters 6 and 7 of the account decide the kind: "1010007" gives 07, odd, so
  // 'V'; an account with nothing there becomes '0' and gets 'F'.
  direto("UPDATE PCONTAS SET DC = 'D', CONFRELGERALSALDO = 'S',"
         " FIXOVARIAVEL = CASE WHEN MOD(CAST('0' || SUBSTRING(CONTACX FROM 6 FOR 2) AS INTEGER), 2) = 0 THEN 'F' ELSE 'V'"
         " END");  // accounts shorter than the generated ones ("99") count as even
  for (int c = 0; c < kContas; ++c)
    direto("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, CONFRELGERALSALDO, FIXOVARIAVEL) VALUES ('" +
           drL(FContaCredito(c)) + "', 'CONTA DE RECEITA " + QByteArray::number(c) + "', 'C', 'S', '" +
           (c % 2 ? "V" : "F") + "')");
  direto(QByteArray("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, CONFRELGERALSALDO, FIXOVARIAVEL) VALUES ('") +
         kContaJurosPagar + "', 'JUROS PAGOS', 'D', 'S', 'V')");
  direto(QByteArray("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, CONFRELGERALSALDO, FIXOVARIAVEL) VALUES ('") +
         kContaJurosReceber + "', 'JUROS RECEBIDOS', 'C', 'S', 'V')");
  direto(QByteArray("UPDATE PARAPAG SET CONTACXJUROSREL = '") + kContaJurosPagar + "'");
  direto(QByteArray("UPDATE PARAREC SET CONTACXJUROSREL = '") + kContaJurosReceber + "'");
  {
    // (The payables set may hold quotations a payables bench added.)
    TDrComando cot(&s, a, t,
                   "UPDATE OR INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES (?, ?, ?)"
                   " MATCHING (CODMOEDA, DATACOTACAO)");
    // The range goes beyond the dates generated here: the last issue date, 2024-12-30, plus at
    // most 60 days to fall due and 4 more to be paid gives 2025-03-04.
    for (QDate d(2022, 1, 1); d <= QDate(2026, 12, 31); d = d.addDays(1)) {
      for (const char* m : {"01", "02"}) {
        cot.texto(0, m);
        cot.data(1, d);
        // The second character tells the two currencies apart. The second one moves between 4.50
        // and 4.99: on 10 February, day 41 of the year, it is 4.91.
        cot.real(2, m[1] == '1' ? 1.0 : 4.5 + (d.dayOfYear() % 50) * 0.01);
        cot.executa(t);
      }
    }
    TDrComando cli(&s, a, t, "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO, CODCLASCLI) VALUES (?, ?, ?, 'S', ?)");
    for (int c = 1; c <= kClientes; ++c) {
      cli.texto(0, drL(FCodCliente(c)));
      cli.texto(1, "CLIENTE " + drL(FCodCliente(c)) + " COMERCIAL");
      cli.texto(2, QByteArray::number(22000000000000LL + c));
      // The remainder plus one stays within the five classes inserted above: customer 4 gets C05
      // and customer 5 gets C01.
      cli.texto(3, "C0" + QByteArray::number(c % 5 + 1));
      cli.executa(t);
    }
  }
  // One payable in ten in the second currency (of the set's numbered ones:
  // a payables bench may have added others).
  direto("UPDATE DOCUPAG SET CODMOEDA = '02' WHERE CASE WHEN CODDOCTO SIMILAR TO '[0-9]+' THEN"
         " MOD(CAST(CODDOCTO AS INTEGER), 10) ELSE -1 END = 4");
  novaTransacao();
  std::fprintf(stderr, "dados receber: cadastros (%.0f s)\n", relogio.elapsed() / 1000.0);

  // The receivables and their movements, with the two tables' plain indices
  // off (each built once afterwards from the sorted keys) and without the
  // trigger that refuses paying a paid title again (the set pays each title
  // once).
  const QList<QByteArray> indicesDocumentos = drIndicesSimples(a, t, s, "'DOCUREC', 'MOVIREC'");
  // Remembered so that the trigger is turned on again only if it was on.
  const bool guardaPagamento = drGatilhoAtivo(a, t, s, "MOVIREC_BI0");
  // The list has to be taken before this loop. Asked again afterwards, drIndicesSimples would find
  // no active index and none would be switched back on.
  for (const QByteArray& indice : indicesDocumentos) direto("ALTER INDEX " + indice + " INACTIVE");
  if (guardaPagamento) direto("ALTER TRIGGER MOVIREC_BI0 INACTIVE");
  // Makes the inactive indices and trigger effective before the INSERTs are prepared.
  novaTransacao();
  {
    TDrComando doc(&s, a, t,
                   "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO,"
                   " VALORDOCTO, SITUACAO, CODMOEDA, VALORDESC, VALORPAGO, VALORDEVOL, NUMORD, CODCART, CONTACXA,"
                   " SIST_MANU, OBSERVACAO, CODOPER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, 'M', ?, '001')");
    TDrComando mov(&s, a, t,
                   "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, DT_MOVIMENTO,"
                   " VALORMOV, ESTORNADO, VALORDESC, JUROSMULTA, DT_VENCIMENTO, CONTACXA, SIST_MANU, USUARIO, CODOPER,"
                   " CODFORMAPGTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N', 0, ?, ?, ?, 'M', 'ADMIN', '001', ?)");
    const char* const tipos[] = {"DP", "NF", "BO"};
    // One counter serves titles and movements. The entry movement shares its title's number and a
    // payment takes the next: title 0, open, uses 1; title 1, paid, uses 2 for itself and its
    // entry and 3 for the payment.
    qint64 numOrd = 0;
    for (int i = 0; i < kDocumentos; ++i) {
      const QByteArray emp = drL(dados_grandes_pagar::FCodEmpresa(i % nFiliais));
      // The product is made in 64 bits because i * 7901 no longer fits an int once i reaches about
      // 271,800. FCodCliente numbers customers from 1, hence the + 1.
      const QByteArray cli = drL(FCodCliente(int((qint64(i) * 7901) % kClientes) + 1));
      const QByteArray tipo = tipos[i % 3];
      const QByteArray coddoc = "R" + QByteArray::number(i).rightJustified(9, '0');
      const QDate emissao = base.addDays((qint64(i) * 41) % 730);
      const QDate venc = emissao.addDays(20 + i % 41);
      const double valor = 80.0 + (i % 8887) * 0.75;
      // The unsigned product wraps modulo 2^32, which is well defined, and scatters neighbouring
      // numbers. The draws below take different bits of it, so situation, currency and portfolio
      // don't follow the short cycles that pick the branch and the document type.
      const quint32 sorteio = quint32(i) * 2654435761u;
      // Of the 20 classes, 0 to 2 are open (15%), 3 is paid in part (5%), 4 is renegotiated (5%)
      // and 5 to 19 are paid (75%). Title 1 has 2654435761 >> 8 = 10368889, class 9, so it is
      // paid.
      const int classe = int((sorteio >> 8) % 20);
      // 1 open, 3 paid in part, 5 renegotiated, 2 paid.
      const char* situacao = classe <= 2 ? "1" : classe == 3 ? "3" : classe == 4 ? "5" : "2";
      // A renegotiated title is neither of the two: its paid value is 0 and it gets just the entry
      // movement.
      const bool pago = classe >= 5, parcial = classe == 3;
      const QByteArray moeda = (sorteio >> 16) % 10 == 0 ? "02" : "01";
      const QByteArray cart = (sorteio >> 20) % 20 == 0 ? "002" : "001";
      // About one title in fifty has an empty cash account, and its movements carry the same empty
      // value.
      const QByteArray conta = (sorteio >> 24) % 50 == 0 ? QByteArray() : drL(FContaCredito(i % kContas));
      const double juros = i % 9 == 0 ? 1.5 : 0.0;
      // Payment falls from four days before the due date to four days after. A part payment is
      // moved ten days further back, at the earliest 14 days before the due date; as that is at
      // least 20 days after issue, no payment precedes its title.
      const QDate pgto = venc.addDays(i % 9 - 4);
      const QByteArray numDoc = drNum('R', ++numOrd);
      doc.texto(0, emp);
      doc.texto(1, tipo);
      doc.texto(2, coddoc);
      doc.texto(3, cli);
      doc.data(4, emissao);
      doc.data(5, venc);
      doc.real(6, valor);
      doc.texto(7, situacao);
      doc.texto(8, moeda);
      // The title's paid value leaves the interest out, while the payment movement includes it.
      // Title 9 is worth 86.75 with 1.50 of interest: 86.75 is recorded here and 88.25 in the
      // movement, with the 1.50 also in its own column.
      doc.real(9, pago ? valor : parcial ? valor / 2 : 0.0);
      doc.texto(10, numDoc);
      doc.texto(11, cart);
      doc.texto(12, conta);
      doc.texto(13, "VENDA " + coddoc);
      doc.executa(t);
      // Repeats the title's key, due date and account in each movement, so a movement can't drift
      // from its title; the arguments are just what differs between movements.
      const auto movimento = [&](const QByteArray& num, const char* tipoMov, const QDate& data, double v, double j,
                                 const QByteArray& forma) {
        mov.texto(0, emp);
        mov.texto(1, tipo);
        mov.texto(2, coddoc);
        mov.texto(3, cli);
        mov.texto(4, num);
        mov.texto(5, tipoMov);
        mov.data(6, data);
        mov.real(7, v);
        mov.real(8, j);
        mov.data(9, venc);
        mov.texto(10, conta);
        mov.texto(11, forma);
        mov.executa(t);
      };
      movimento(numDoc, "01", emissao, valor, 0, QByteArray());
      if (pago) movimento(drNum('R', ++numOrd), "04", pgto, valor + juros, juros, i % 2 ? "01" : "03");
      else if (parcial) movimento(drNum('R', ++numOrd), "05", pgto.addDays(-10), valor / 2, 0, "01");
      // Commits in batches of 20,000 titles, between titles, so a title and its movements land in
      // the same transaction. The progress step must stay a multiple of the batch, as it is tested
      // inside it.
      if ((i + 1) % 20000 == 0) {
        novaTransacao();
        if ((i + 1) % 100000 == 0)
          std::fprintf(stderr, "dados receber: %d documentos (%.0f s)\n", i + 1, relogio.elapsed() / 1000.0);
      }
    }
  }
  novaTransacao();
  for (const QByteArray& indice : indicesDocumentos) direto("ALTER INDEX " + indice + " ACTIVE");
  if (guardaPagamento) direto("ALTER TRIGGER MOVIREC_BI0 ACTIVE");
  // The indices are built by this commit, so the time printed next includes that work.
  novaTransacao();
  std::fprintf(stderr, "dados receber: indices dos documentos (%.0f s)\n", relogio.elapsed() / 1000.0);

  // Received post-dated cheques (one in three still to be posted) and issued
  // ones of branch "ZZ"; the issued cheques' cash accounts and splits.
  {
    TDrComando pre(&s, a, t,
                   "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA,"
                   " VLRCHEQUE, HISTORICO, CODCLIENTE, LANCADO, CODMOEDA) VALUES (?, '0001', '00001', ?, ?, ?, ?, ?, ?, ?, ?,"
                   " '01')");
    for (int j = 0; j < kCheques; ++j) {
      const QDate emissao = base.addDays((qint64(j) * 17) % 730);
      pre.texto(0, drL(dados_grandes_pagar::FCodEmpresa(j % nFiliais)));
      pre.texto(1, "C" + QByteArray::number(j % 500));
      pre.texto(2, "T" + QByteArray::number(j));
      pre.data(3, emissao);
      pre.data(4, emissao.addDays(10 + j % 30));
      pre.real(5, 40.0 + (j % 733));
      pre.texto(6, "CHEQUE RECEBIDO T" + QByteArray::number(j));
      pre.texto(7, drL(FCodCliente(int((qint64(j) * 37) % kClientes) + 1)));
      pre.texto(8, j % 3 == 0 ? "N" : "S");
      pre.executa(t);
    }
    TDrComando emi(&s, a, t,
                   "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA,"
                   " VLRCHEQUE, HISTORICO, LANCADO, CODMOEDA, CODFORNEC, CONTACX) VALUES ('ZZ', '0001', '00001', '1000ZZ', ?,"
                   " ?, ?, ?, 'CHEQUE PRE ZZ', 'N', '01', ?, ?)");
    for (int j = 0; j < kEmitidos; ++j) {
      const QDate emissao = base.addDays((qint64(j) * 23) % 730);
      emi.texto(0, "Z" + QByteArray::number(j));
      emi.data(1, emissao);
      emi.data(2, emissao.addDays(20));
      emi.real(3, 70.0 + j % 311);
      // Suppliers are numbered from 1 and accounts from 0, hence the + 1 here and none on the next
      // line.
      emi.texto(4, drL(dados_grandes_pagar::FCodFornec(j % dados_grandes_pagar::kFornecedores + 1)));
      emi.texto(5, drL(FContaDebito(j % kContas)));
      emi.executa(t);
    }
    // Derives the account from the digits after the cheque number's first letter: "Q27" gives 27
    // mod 20 = 7, account "1010007". The rest of the number must be digits or the CAST fails the
    // whole statement. The 'ZZ' cheques already got their account on insertion.
    direto("UPDATE PREDATA SET CONTACX = '10100' || LPAD(MOD(CAST(SUBSTRING(NUMCHEQUE FROM 2) AS INTEGER), 20), 2, '0')"
           " WHERE CODEMPRESA <> 'ZZ'");
    TDrComando rat(&s, a, t,
                   "INSERT INTO RATEIOCUSTOCH (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CENTROCUSTO, VALORRATEADO)"
                   " VALUES (?, '0001', '00001', ?, ?, ?, ?)");
    // The cheque's key and value are computed again from j, not read from PREDATA, so the splits
    // join their cheques only while both sides use the same formulas.
    for (int j = 0; j < kCheques; ++j) {
      const QByteArray emp = drL(dados_grandes_pagar::FCodEmpresa(j % nFiliais));
      const double valor = 50.0 + (j % 997);
      for (int r = 0; r < 2; ++r) {
        rat.texto(0, emp);
        rat.texto(1, "1000" + emp);
        rat.texto(2, "Q" + QByteArray::number(j));
        // The two shares go to neighbouring centres, wrapping after CC9. Cheque 9 is worth 59:
        // 35.40 to CC9 and 23.60 to CC0.
        rat.texto(3, "CC" + QByteArray::number((j + r) % 10));
        rat.real(4, r == 0 ? valor * 0.6 : valor * 0.4);
        rat.executa(t);
      }
    }
  }
  novaTransacao();
  std::fprintf(stderr, "dados receber: cheques (%.0f s)\n", relogio.elapsed() / 1000.0);

  // The payables' splits: cost centre and cash account shares of one in ten,
  // split payables of one in twenty, material splits.
  {
    TDrComando cc(&s, a, t,
                  "INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO,"
                  " CONTACX, VALOR, SEQUENCIA) VALUES (?, ?, ?, ?, 'P', ?, ?, ?, '1')");
    TDrComando rdp(&s, a, t,
                   "INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR, DT_EMISSAO,"
                   " DT_VENCIMENTO, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    TDrComando mat(&s, a, t,
                   "INSERT INTO RATNFEMAT (CODEMPRESA, NUMERONF, CODFORNEC, CONTACXA, DT_EMISSAO, VALOR)"
                   " VALUES (?, ?, ?, ?, ?, ?)");
    const char* const tipos[] = {"DP", "NF", "BO"};
    // Walks the payables by number and works out their keys again without reading DOCUPAG. A
    // change to the formulas of branch, supplier, type or number on one side only would leave
    // splits without a document.
    for (int i = 0; i < dados_grandes_pagar::kDocumentos; ++i) {
      // The three remainders can't coincide, as the numbers end in 3, 7 and 1, so a payable gets
      // at most one kind of split.
      const bool comCentro = i % 10 == 3, comRateio = i % 20 == 7, comMaterial = i % 20 == 11;
      if (!comCentro && !comRateio && !comMaterial) continue;
      const QByteArray emp = drL(dados_grandes_pagar::FCodEmpresa(i % nFiliais));
      const QByteArray forn =
        drL(dados_grandes_pagar::FCodFornec(int((qint64(i) * 7919) % dados_grandes_pagar::kFornecedores) + 1));
      const QByteArray tipo = tipos[i % 3];
      const QByteArray coddoc = QByteArray::number(i).rightJustified(9, '0');
      const QDate emissao = base.addDays((qint64(i) * 37) % 730);
      const double valor = 100.0 + (i % 9973) * 0.5;
      if (comCentro) {
        for (int r = 0; r < 2; ++r) {
          cc.texto(0, emp);
          cc.texto(1, coddoc);
          cc.texto(2, tipo);
          cc.texto(3, forn);
          // Numbers that reach this point end in 3, so the centres are CC3 and CC4, with 70% and
          // 30%. Payable 13, worth 106.50, gives 74.55 and 31.95.
          cc.texto(4, "CC" + QByteArray::number((i + r) % 10));
          cc.texto(5, drL(FContaDebito((i + 7 * r) % kContas)));
          cc.real(6, r == 0 ? valor * 0.7 : valor * 0.3);
          cc.executa(t);
        }
      }
      if (comRateio) {
        for (int r = 0; r < 2; ++r) {
          rdp.texto(0, emp);
          rdp.texto(1, forn);
          rdp.texto(2, coddoc);
          rdp.texto(3, tipo);
          rdp.texto(4, drL(FContaDebito((i + 3 + 8 * r) % kContas)));
          // Two equal halves in two rows: payable 7, worth 103.50, gives 51.75 twice.
          rdp.real(5, valor / 2);
          rdp.data(6, emissao);
          rdp.data(7, emissao.addDays(30));
          rdp.texto(8, "RATEIO " + coddoc);
          rdp.executa(t);
        }
      }
      if (comMaterial) {
        mat.texto(0, emp);
        mat.texto(1, "NF" + coddoc);
        mat.texto(2, forn);
        mat.texto(3, drL(FContaDebito((i + 5) % kContas)));
        mat.data(4, emissao);
        mat.real(5, valor / 3);
        mat.executa(t);
      }
      if ((i + 1) % 100000 == 0) novaTransacao();
    }
  }
  novaTransacao();
  std::fprintf(stderr, "dados receber: rateios (%.0f s)\n", relogio.elapsed() / 1000.0);

  // Stand-alone cash and bank entries, the monthly forecasts per branch and
  // account, the cash balances per branch and month.
  // The entries fall between the movements the branches' accounts and cash
  // days already have: written one by one with the running-balance triggers
  // on, each would move the balances of every later movement of its bank
  // account and every later day of its branch. The bank entries go in with
  // the two bank balance triggers off and each account's running balances
  // are computed once afterwards; the cash entries are written in a
  // transaction that keeps their branch's day balances to itself
  // (SALDOST_ADIADO, as a long run of the program does), which then moves
  // each day's row of a branch once.
  const bool gatilhosBanco = drGatilhosAtivos(a, t, s);
  // When the triggers aren't both active, neither is touched and the recalculation further down is
  // skipped too.
  if (gatilhosBanco) {
    direto("ALTER TRIGGER MOVIBAN_BI0 INACTIVE");
    direto("ALTER TRIGGER MOVIBAN_AI0 INACTIVE");
    novaTransacao();
  }
  const bool saldosAoFim = drTemMovimentaSaldo(a, t, s);
  // The mark lives in the transaction's own context and ends with it. It therefore comes after the
  // commit above, and no commit may come between here and the day balance step.
  if (saldosAoFim) direto("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'SALDOST_ADIADO', 'S'); END");
  // The net cash change of each branch and day. The map's order, by branch and then by date, is
  // what the running sum below relies on.
  QMap<QPair<QByteArray, QDate>, double> saldosCaixa;
  {
    TDrComando cxa(&s, a, t,
                   "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, DC, NUMDOCORIG,"
                   " LANCAVULSO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'S')");
    TDrComando ban(&s, a, t,
                   "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC,"
                   " VALORMOV, CONCILIADO, LANCAVULSO, CODMOEDA, HISTORICO, CC, CODEMPRESAORIGEM) VALUES (?, '0001',"
                   " '00001', ?, ?, ?, '001', ?, ?, ?, 'N', 'S', '01', ?, ?, ?)");
    for (int k = 0; k < kAvulsos; ++k) {
      const QByteArray emp = drL(dados_grandes_pagar::FCodEmpresa(k % nFiliais));
      // The branch count is even in both sizes (100 or 10), so even-numbered branches get only
      // debits here and odd-numbered ones only credits.
      const bool debito = k % 2 == 0;
      const QByteArray conta = drL(debito ? FContaDebito(k % kContas) : FContaCredito(k % kContas));
      const QDate data = base.addDays((qint64(k) * 29) % 730);
      const double valor = 30.0 + (k % 577) * 0.25;
      cxa.texto(0, drNum('A', k + 1));
      cxa.texto(1, emp);
      cxa.texto(2, conta);
      cxa.data(3, data);
      cxa.texto(4, "LANCAMENTO AVULSO " + QByteArray::number(k));
      cxa.real(5, valor);
      cxa.texto(6, debito ? "D" : "C");
      cxa.texto(7, "AV" + QByteArray::number(k));
      cxa.executa(t);
      saldosCaixa[{emp, data}] += debito ? -valor : valor;
      ban.texto(0, emp);
      ban.texto(1, "1000" + emp);
      ban.data(2, data);
      ban.texto(3, drNum('B', k + 1));
      ban.texto(4, "BV" + QByteArray::number(k));
      ban.texto(5, debito ? "D" : "C");
      ban.real(6, valor * 2);
      ban.texto(7, "LANCAMENTO BANCARIO " + QByteArray::number(k));
      ban.texto(8, conta);
      ban.texto(9, emp);
      ban.executa(t);
    }
    if (saldosAoFim) {
      // What the trigger does for each entry, once per branch and day: the
      // day's row made from the branch's balance before it (all of them
      // first, from the balances as they were), then each row from the day
      // on moved by the entries up to it, every row once.
      TDrComando dia(&s, a, t,
                     "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDO) SELECT X.E, X.D, COALESCE((SELECT FIRST 1"
                     " P.SALDO FROM SALDOST P WHERE P.CODEMPRESA = X.E AND P.DATASALDO < X.D ORDER BY P.DATASALDO"
                     " DESC), 0) FROM (SELECT CAST(? AS VARCHAR(2)) AS E, CAST(? AS DATE) AS D FROM RDB$DATABASE) X"
                     " WHERE NOT EXISTS (SELECT 1 FROM SALDOST S WHERE S.CODEMPRESA = X.E AND S.DATASALDO = X.D)");
      TDrComando soma(&s, a, t,
                      "UPDATE SALDOST SET SALDO = COALESCE(SALDO, 0) + ? WHERE CODEMPRESA = ? AND DATASALDO >= ?"
                      " AND DATASALDO < ?");
      // This pass has to finish before the next begins. A day's row created after an earlier day
      // had been moved would start from a balance already holding that change and then receive it
      // again through the running sum.
      for (auto i = saldosCaixa.cbegin(); i != saldosCaixa.cend(); ++i) {
        dia.texto(0, i.key().first);
        dia.data(1, i.key().second);
        dia.executa(t);
      }
      // Say a branch has 100 on day 1 and 120 on day 7, with entries of +10 on day 3 and -4 on day
      // 5. The first pass makes days 3 and 5 with 100; this one adds 10 to day 3, giving 110, and
      // 6 from day 5 on, giving 106 and 126.
      double acumulado = 0;
      for (auto i = saldosCaixa.cbegin(); i != saldosCaixa.cend(); ++i) {
        const auto proxima = std::next(i);
        // The test for the end comes first, so the key of the end iterator is never read.
        const bool ultimaDaFilial = proxima == saldosCaixa.cend() || proxima.key().first != i.key().first;
        acumulado += i.value();
        soma.real(0, acumulado);
        soma.texto(1, i.key().first);
        soma.data(2, i.key().second);
        // The upper bound is exclusive, so consecutive ranges don't overlap; a branch's last range
        // runs on to the far date.
        soma.data(3, ultimaDaFilial ? QDate(9999, 12, 31) : proxima.key().second);
        soma.executa(t);
        if (ultimaDaFilial) acumulado = 0;
      }
      // Clears the mark because the same transaction may go on with the steps below.
      direto("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'SALDOST_ADIADO', NULL); END");
    }
    // Recalculates the whole table, not just the new rows, because an inserted entry also shifts
    // the later movements of its account. A credit of 100 followed by a debit of 30 gives balances
    // of 100 and 70; the reconciled balance counts only rows with CONCILIADO = 'S'.
    if (gatilhosBanco) {
      // Each movement's balances are the sum of its account's movements up
      // to it, in the order of day and number (what the triggers keep).
      direto("MERGE INTO MOVIBAN M USING (SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD,"
             " SUM(IIF(DC = 'C', COALESCE(VALORMOV, 0), IIF(DC = 'D', -COALESCE(VALORMOV, 0), 0))) OVER (PARTITION BY"
             " CODEMPRESA, CODBANCO, CODAGEN, CONTA ORDER BY DATAMOV, NUMORD) AS SALDO,"
             " SUM(IIF(CONCILIADO = 'S', IIF(DC = 'C', COALESCE(VALORMOV, 0), IIF(DC = 'D', -COALESCE(VALORMOV, 0), 0)),"
             " 0)) OVER (PARTITION BY CODEMPRESA, CODBANCO, CODAGEN, CONTA ORDER BY DATAMOV, NUMORD) AS CONCILIADO"
             " FROM MOVIBAN) S ON M.CODEMPRESA = S.CODEMPRESA AND M.CODBANCO = S.CODBANCO AND M.CODAGEN = S.CODAGEN"
             " AND M.CONTA = S.CONTA AND M.DATAMOV = S.DATAMOV AND M.NUMORD = S.NUMORD"
             " WHEN MATCHED THEN UPDATE SET M.VLRSALDO = S.SALDO, M.VLRSALDOCONCILIADO = S.CONCILIADO");
      // The balances are committed before the triggers are switched back on.
      novaTransacao();
      direto("ALTER TRIGGER MOVIBAN_BI0 ACTIVE");
      direto("ALTER TRIGGER MOVIBAN_AI0 ACTIVE");
      novaTransacao();
    }
    std::fprintf(stderr, "dados receber: lancamentos avulsos (%.0f s)\n", relogio.elapsed() / 1000.0);
    TDrComando prev(&s, a, t,
                    "INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR) VALUES (?, ?, ?, ?, ?)");
    // A day's balance the cash entries above already made (the movements'
    // trigger) takes the month's figure.
    TDrComando saldo(&s, a, t,
                     "UPDATE OR INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES (?, ?, 'N', ?)"
                     " MATCHING (CODEMPRESA, DATASALDO)");
    for (int e = 0; e < nFiliais; ++e) {
      const QByteArray emp = drL(dados_grandes_pagar::FCodEmpresa(e));
      // Gives the 24 month starts from January 2023 to December 2024.
      for (QDate m = base; m < base.addYears(2); m = m.addMonths(1)) {
        // The first half of the range covers the debit accounts and the second the credit
        // accounts, whose number is c less kContas.
        for (int c = 0; c < 2 * kContas; ++c) {
          prev.texto(0, emp);
          prev.texto(1, drL(c < kContas ? FContaDebito(c) : FContaCredito(c - kContas)));
          prev.data(2, m);
          // The last day of the month whatever its length: 2024-02-01 gives 2024-02-29.
          prev.data(3, m.addMonths(1).addDays(-1));
          prev.real(4, 1000.0 + e * 10 + c);
          prev.executa(t);
        }
        // Written after the cash entries, so those don't shift the month's figure. Branch 1 in
        // March gets 5000 + 100 + 3 = 5103. Only the first day's row is set; the other days keep
        // their balances.
        saldo.texto(0, emp);
        saldo.data(1, m);
        saldo.real(2, 5000.0 + e * 100 + m.month());
        saldo.executa(t);
      }
    }
  }
  novaTransacao();

  // The indices' statistics of the tables written.
  dados_grandes_pagar::PAtualizaEstatisticas(a, t, s, kTabelasDr, std::size(kTabelasDr));
  // Ends the transaction without opening another, since Firebird refuses to detach while one is
  // active. The detach in turn comes before the caller renames the file.
  t->commit(&s);
  a->detach(&s);
  std::fprintf(stderr, "dados receber: gerados em %.0f s\n", relogio.elapsed() / 1000.0);
}

} // namespace

QString FCodCliente(int n) { return QString::number(n).rightJustified(8, QLatin1Char('0')); }
// Account 7 is "1010007". Two digits are expected: 100 would give eight characters, while the
// fixed-or-variable rule in drGera reads only characters 6 and 7.
QString FContaDebito(int n) { return QStringLiteral("10100") + QString::number(n).rightJustified(2, QLatin1Char('0')); }
QString FContaCredito(int n) { return QStringLiteral("20100") + QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString FCaminho()
{
  return dados_grandes_pagar::FPastaDados() + QStringLiteral("/receber-1m.fdb");
}

// Depends on the payables signature on disk at the time of the call, so the value can change once
// that set is rebuilt.
QByteArray FAssinatura() { return drAssinatura(); }

QString FGaranteDados()
{
  // Comes first because it may rebuild the payables file, whose signature drAssinatura reads and
  // whose contents are copied below.
  const QString pagar = dados_grandes_pagar::FGaranteDados();
  const QString caminho = FCaminho();
  const QString arqAssinatura = caminho + QStringLiteral(".assinatura");
  const QByteArray assinatura = drAssinatura();
  {
    // The inner block closes the signature file before it is removed below.
    QFile f(arqAssinatura);
    // Both the database and a matching signature are needed; a signature left without its database
    // leads to a rebuild.
    if (QFileInfo::exists(caminho) && f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == assinatura) {
      dados_grandes_pagar::FGaranteIndicesPosteriores(caminho);
      return caminho;
    }
  }
  QFile::remove(caminho);
  QFile::remove(arqAssinatura);
  // Built beside its place and moved there whole.
  const QString temporario = caminho + QStringLiteral(".gerando");
  // QFile::copy doesn't overwrite, so a copy left by an interrupted run would make the next one
  // fail.
  QFile::remove(temporario);
  std::fprintf(stderr, "dados receber: copiando %s\n", qPrintable(pagar));
  if (!QFile::copy(pagar, temporario)) {
    std::fprintf(stderr, "dados receber: copia de %s falhou\n", qPrintable(pagar));
    std::exit(1);
  }
  drAtualizaEstrutura(temporario);
  drGera(temporario);
  QFile::rename(temporario, caminho);
  QFile f(arqAssinatura);
  // Signed last: if the run stops before this, the file has no signature and is built again. The
  // line break is trimmed when the signature is read back.
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(assinatura + '\n');
  return caminho;
}

} // namespace dados_grandes_receber
