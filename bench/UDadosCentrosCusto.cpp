/*
 * Derives the cost-centre database from the receivables one: the file is copied, changed in place
 * with whole-table SQL statements and stored beside a signature file that tells whether it is
 * still current. FGaranteDados returns a current file at once, or copies the receivables file to a
 * temporary name, runs dccGera on it, renames it and writes the signature last. FAtualizaDados
 * takes another path, bringing the existing files up to the dictionary and signing them again. On
 * both paths the receivables file comes first, because dccAssinatura reads that file's signature
 * from disk.
 */
#include "UDadosCentrosCusto.h"
#include "UDadosGrandesPagar.h"
#include "UDadosGrandesReceber.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace dados_centros_custo {

namespace {

// The names are hashed in this order, so reordering them also changes the signature. DOCUPAG is
// listed here but not in kDccPreenchidas, because its rows are updated and not inserted.
const char* const kDccTabelas[] = {"CENTROCUSTO", "RATEIOCUSTO", "REQUISC", "REQUISI", "MVGERALMAT",
                                   "DOCUPAG",     "MOVIMEN",     "MOVIBAN"};

// Hashes the generator version, the receivables file's stored signature, and the name and
// dictionary text of each table. A change in any of these gives another hash, and FGaranteDados
// then rebuilds the file.
QByteArray dccAssinatura()
{
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(QByteArray::number(kVersaoGerador));
  // Read from disk and not computed again, so the receivables file must be current before this
  // call. An absent signature file adds nothing to the hash.
  QFile receber(dados_grandes_receber::FCaminho() + QStringLiteral(".assinatura"));
  if (receber.open(QIODevice::ReadOnly)) h.addData(receber.readAll().trimmed());
  const QString pasta = QStringLiteral(ORV_PASTA_TABELAS);
  for (const char* t : kDccTabelas) {
    QFile f(pasta + '/' + QLatin1String(t) + QStringLiteral(".xml"));
    // The name goes in even when the XML cannot be opened, so a missing dictionary file still
    // gives a repeatable signature.
    h.addData(QByteArray(t));
    if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
  }
  return h.result().toHex();
}

// Runs one statement in the connection's current transaction and prints its time. The commit is
// left to the caller, which groups several statements in one transaction.
void dccExecuta(TConexaoBanco& cn, const char* rotulo, const QString& sql)
{
  QElapsedTimer t;
  t.start();
  TConsulta q(&cn);
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
  std::fprintf(stderr, "dados centros de custo: %s (%.0f s)\n", rotulo, t.elapsed() / 1000.0);
}

// The centre of a number: "CC0" .. "CC199".
QString dccCentro(const QString& numero)
{
  // The argument is SQL text giving an integer, not a value. With 200 centres, the number 1234
  // gives MOD 34 and so 'CC34'; the cast keeps the result to plain digits before it is joined to
  // the prefix.
  return QStringLiteral("'CC' || CAST(MOD(%1, %2) AS INTEGER)").arg(numero).arg(kCentros);
}

// The tables the generator fills after their indices exist.
const char* const kDccPreenchidas[] = {"CENTROCUSTO", "RATEIOCUSTO", "REQUISC", "REQUISI", "MVGERALMAT", "MOVIMEN",
                                       "MOVIBAN"};

// Index statistics as a database in use has them: the generator fills
// tables whose indices were made empty, and the optimiser would take their
// selectivity for perfect.
void dccEstatisticas(TConexaoBanco& cn)
{
  QStringList tabelas;
  for (const char* t : kDccPreenchidas) tabelas << QLatin1String(t);
  TConsulta q(&cn);
  q.setSQL(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN ('") +
           tabelas.join(QStringLiteral("', '")) + QStringLiteral("')"));
  q.Open();
  // The names are all read and the cursor closed before the first SET STATISTICS, so no query is
  // open on RDB$INDICES while its rows are being changed.
  QStringList indices;
  for (; !q.Eof(); q.Next()) indices << q.texto(0);
  q.Close();
  for (const QString& ind : indices) {
    TConsulta c(&cn);
    c.setParamCheck(false);
    c.setSQL(QStringLiteral("SET STATISTICS INDEX ") + ind);
    c.ExecSQL();
  }
  cn.confirmar();
}

// A kept file written before the statistics were taken: its split rows'
// indices still claim perfect selectivity.
void dccGaranteEstatisticas(const QString& caminho)
{
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnEstatisticasCentros"));
  cn.setCaminhoBanco(caminho);
  cn.setUsuario(QStringLiteral("SYSDBA"));
  cn.setSenha(QStringLiteral("masterkey"));
  // An index built on an empty table keeps a statistic of zero until it is computed again. One
  // such index on RATEIOCUSTO is enough to have the statistics of all the filled tables taken
  // again; when there is none, the file is left as it is.
  TConsulta q(&cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'RATEIOCUSTO'"
                          " AND COALESCE(RDB$STATISTICS, 0) = 0"));
  q.Open();
  const bool velhas = q.inteiro(0) > 0;
  q.Close();
  if (velhas) {
    std::fprintf(stderr, "dados centros de custo: estatisticas dos indices\n");
    dccEstatisticas(cn);
  }
  cn.desconectar();
}

// Fills the copied file in three transactions. The statements depend on their order: the payables'
// split reads the rows left with an empty CENTROCUSTO, the items read REQUISC, and the material
// costs read both requisition tables.
void dccGera(const QString& caminho)
{
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnDadosCentros"));
  cn.setCaminhoBanco(caminho);
  cn.setUsuario(QStringLiteral("SYSDBA"));
  cn.setSenha(QStringLiteral("masterkey"));
  {
    // The tables added to the dictionary since the receivables set was written.
    QStringList erros;
    // The current directory belongs to the whole process, so it is put back after the update. In
    // between, relative paths resolve to the data file's folder.
    const QString pastaAnterior = QDir::currentPath();
    QDir::setCurrent(QFileInfo(caminho).absolutePath());
    // Messages from the update are collected and printed as warnings; they do not stop the
    // generation.
    TAtualizacaoBaseDados::PAtualizaBase(
      &cn, true, {}, [&](const QString& titulo, const QString& detalhe) { erros << titulo + ": " + detalhe; },
      QString());
    QDir::setCurrent(pastaAnterior);
    if (!erros.isEmpty())
      std::fprintf(stderr, "dados centros de custo: avisos da atualizacao:\n%s\n", qPrintable(erros.join('\n')));
  }
  // The connection may or may not be open after the update, and the transaction below needs it
  // open.
  if (!cn.conectado()) cn.conectar();
  cn.iniciarTransacao();
  // N starts at 1 and 9 is added, so 200 centres means 190 rows, CC10 to CC199; CC0 to CC9 are
  // among the registers the payables generator writes. The cross join only supplies enough rows:
  // 20 accounts give 400 pairs.
  dccExecuta(cn, "centros",
             QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO)"
                             " SELECT 'CC' || CAST(N + 9 AS INTEGER), 'CENTRO ' || CAST(N + 9 AS INTEGER) FROM (SELECT FIRST %1"
                            " ROW_NUMBER() OVER (ORDER BY A.CONTACX, B.CONTACX) AS N FROM PCONTAS A CROSS JOIN PCONTAS B)")
               .arg(kCentros - 10));
  // Payables: their own cost centre, or (one in ten) none and a split in two.
  // Only the generated payables, numbered: documents other measuring programs
  // added to the payables set keep theirs.
  dccExecuta(cn, "contas a pagar",
             QStringLiteral("UPDATE DOCUPAG SET CENTROCUSTO = IIF(MOD(CAST(CODDOCTO AS INTEGER), 10) = 3, '', %1)"
                            " WHERE CODDOCTO SIMILAR TO '[0-9]+ *'")
               .arg(dccCentro(QStringLiteral("CAST(CODDOCTO AS INTEGER)"))));
  // The second share is the value minus the rounded first one, so the two always add up to the
  // document. Payable 3, worth 101.50, gives 60.90 to CC100 (3 + 97) and 40.60 to CC197 (3 + 194).
  // The share number at the end of NUMORD keeps the two rows apart.
  dccExecuta(cn, "rateio contas a pagar",
             QStringLiteral("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO,"
                            " DT_VENCIMENTO, CODDOCTO, TIPODOCTO, TIPOAGENTE, CODIGOAGENTE)"
                            " SELECT D.CODEMPRESA, 'P', 'P' || SUBSTRING(D.CODDOCTO FROM 1 FOR 9) || CAST(P.N AS CHAR(1)), %1,"
                            " IIF(P.N = 1, CAST(D.VALORDOCTO * 0.6 AS NUMERIC(15, 2)),"
                            " D.VALORDOCTO - CAST(D.VALORDOCTO * 0.6 AS NUMERIC(15, 2))),"
                            " D.DT_EMISSAO, D.DT_VENCIMENTO, D.CODDOCTO, D.TIPODOCTO, 'F', D.CODFORNEC"
                            " FROM DOCUPAG D CROSS JOIN (SELECT 1 AS N FROM RDB$DATABASE UNION ALL"
                            " SELECT 2 FROM RDB$DATABASE) P WHERE D.CENTROCUSTO = '' AND D.CODDOCTO SIMILAR TO '[0-9]+ *'")
               .arg(dccCentro(QStringLiteral("CAST(D.CODDOCTO AS INTEGER) + 97 * P.N"))));
  cn.confirmar();
  cn.iniciarTransacao();
  // Stand-alone cash and bank expenses charged to a cost centre of their branch.
  dccExecuta(cn, "caixa",
             QStringLiteral("UPDATE MOVIMEN SET CODEMPRESADESPESA = CODEMPRESA, CENTROCUSTO = %1"
                            " WHERE LANCAVULSO = 'S' AND DC = 'D'")
               .arg(dccCentro(QStringLiteral("CAST(SUBSTRING(NUMORD FROM 2) AS INTEGER)"))));
  // The centre comes from NUMORD without its first character, so the rest must be digits or the
  // cast fails. Unlike the cash update, this one does not filter on DC.
  dccExecuta(cn, "bancos",
             QStringLiteral("UPDATE MOVIBAN SET CENTROCUSTO = %1 WHERE LANCAVULSO = 'S'")
               .arg(dccCentro(QStringLiteral("CAST(SUBSTRING(NUMORD FROM 2) AS INTEGER)"))));
  // Takes entries whose number ends in 5; they keep their own CENTROCUSTO, while a split payable
  // has none. Number 25 is split between CC56 (25 + 31) and CC87 (25 + 62), both rows under the
  // same NUMORD.
  dccExecuta(cn, "rateio bancos",
             QStringLiteral("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, DT_EMISSAO,"
                            " CODDOCTO)"
                            " SELECT M.CODEMPRESA, 'B', M.NUMORD, %1,"
                            " IIF(P.N = 1, CAST(M.VALORMOV * 0.6 AS NUMERIC(15, 2)),"
                            " M.VALORMOV - CAST(M.VALORMOV * 0.6 AS NUMERIC(15, 2))), M.DATAMOV, M.NUMDOC"
                            " FROM MOVIBAN M CROSS JOIN (SELECT 1 AS N FROM RDB$DATABASE UNION ALL"
                            " SELECT 2 FROM RDB$DATABASE) P"
                            " WHERE M.LANCAVULSO = 'S' AND MOD(CAST(SUBSTRING(M.NUMORD FROM 2) AS INTEGER), 10) = 5")
               .arg(dccCentro(QStringLiteral("CAST(SUBSTRING(M.NUMORD FROM 2) AS INTEGER) + 31 * P.N"))));
  cn.confirmar();
  // The limit is padded to nine digits because CODDOCTO is compared as text. Dropping the first
  // three digits turns 000012345 into R012345, which stays unique below one million. Its centre is
  // 12345 * 7 = 86415, MOD 200 = 15, so CC15.
  cn.iniciarTransacao();
  // Requisitions: one per payable of the first hundred thousand, two items each,
  // and the materials' costs per branch at four dates (a material without a cost
  // before its requisition costs nothing).
  dccExecuta(cn, "requisicoes",
             QStringLiteral("INSERT INTO REQUISC (CODEMPRESA, REQUISICAO, DATASAIDA, CONTACX, CODCENTROCUSTO)"
                            " SELECT D.CODEMPRESA, 'R' || SUBSTRING(D.CODDOCTO FROM 4), D.DT_EMISSAO, D.CONTACXA, %1"
                            " FROM DOCUPAG D WHERE D.CODDOCTO < '%2'")
               .arg(dccCentro(QStringLiteral("CAST(D.CODDOCTO AS INTEGER) * 7")))
               .arg(kRequisicoes, 9, 10, QLatin1Char('0')));
  // The offsets 13 and 26 give a requisition two different materials, with 100 materials or with
  // 10. With 100, R000007 gets 4 units of 000020 and 5 units of 000033. The code is padded to six
  // digits.
  dccExecuta(cn, "itens das requisicoes",
             QStringLiteral("INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO)"
                            " SELECT R.CODEMPRESA, R.REQUISICAO,"
                             " LPAD(CAST(MOD(CAST(SUBSTRING(R.REQUISICAO FROM 2) AS INTEGER) + 13 * P.N, %1) AS INTEGER), 6, '0'),"
                            " 1 + MOD(CAST(SUBSTRING(R.REQUISICAO FROM 2) AS INTEGER), 5) + P.N"
                            " FROM REQUISC R CROSS JOIN (SELECT 1 AS N FROM RDB$DATABASE UNION ALL"
                            " SELECT 2 FROM RDB$DATABASE) P")
               .arg(kMateriais));
  // One row for each branch with requisitions, each requisitioned material and each of four dates
  // 180 days apart. The price rises by one at each date: material 000020 costs 22, 23, 24 and then
  // 25.
  dccExecuta(cn, "custos dos materiais",
             QStringLiteral("INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE,"
                            " TIPOMOV, DOCUMENTO, SEQUENCIA, QUANTIDADE, PRECOCUSTO)"
                            " SELECT E.CODEMPRESA, M.CODMAT, '000', CAST('2023-01-15' AS DATE) + T.N * 180, 'F',"
                            " '000001', '01', 'NF' || CAST(T.N AS CHAR(1)), T.N, 100, 2 + MOD(CAST(M.CODMAT AS INTEGER), 37) + T.N"
                            " FROM (SELECT DISTINCT CODEMPRESA FROM REQUISC) E"
                            " CROSS JOIN (SELECT DISTINCT CODMAT FROM REQUISI) M"
                            " CROSS JOIN (SELECT 0 AS N FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE"
                            " UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE) T"));
  cn.confirmar();
  // Taken after the last commit, so that the statistics count the rows just inserted.
  dccEstatisticas(cn);
  cn.desconectar();
}

} // namespace

QString FCaminho()
{
  // The folder comes from the receivables path, so the two files stay side by side wherever that
  // one is kept.
  return QFileInfo(dados_grandes_receber::FCaminho()).absolutePath() + QStringLiteral("/centros-custo-1m.fdb");
}

namespace {
// Updates a file in place, keeping its rows, and then writes the given signature beside it. A file
// that does not exist is left alone and gets no signature.
void dccAtualizaArquivo(const QString& caminho, const QByteArray& assinatura)
{
  if (!QFileInfo::exists(caminho)) return;
  QElapsedTimer t;
  t.start();
  {
    // The inner block ends the connection's life before the signature is written.
    TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnAtualizaBench"));
    cn.setCaminhoBanco(caminho);
    cn.setUsuario(QStringLiteral("SYSDBA"));
    cn.setSenha(QStringLiteral("masterkey"));
    cn.conectar();
    QStringList erros;
    const auto aoErro = [&](const QString& titulo, const QString& detalhe) { erros << titulo + ": " + detalhe; };
    const QString pastaAnterior = QDir::currentPath();
    QDir::setCurrent(QFileInfo(caminho).absolutePath());
    // The two update steps run in this order on one connection, which is opened again if the first
    // left it closed.
    PAtualizaBaseAnterior(&cn, true, {}, aoErro);
    if (!cn.conectado()) cn.conectar();
    TAtualizacaoBaseDados::PAtualizaBase(&cn, true, {}, aoErro, QString());
    QDir::setCurrent(pastaAnterior);
    if (cn.conectado()) cn.desconectar();
    if (!erros.isEmpty())
      std::fprintf(stderr, "dados centros de custo: avisos da atualizacao de %s:\n%s\n", qPrintable(caminho),
                   qPrintable(erros.join('\n')));
  }
  QFile f(caminho + QStringLiteral(".assinatura"));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(assinatura + '\n');
  std::fprintf(stderr, "dados centros de custo: %s atualizado (%.0f s)\n", qPrintable(caminho), t.elapsed() / 1000.0);
}
} // namespace

void PAtualizaArquivo(const QString& caminho, const QByteArray& assinatura) { dccAtualizaArquivo(caminho, assinatura); }

void FAtualizaDados()
{
  // The receivables file first: the cost-centre signature includes its own.
  dccAtualizaArquivo(dados_grandes_receber::FCaminho(), dados_grandes_receber::FAssinatura());
  // dccAssinatura must be evaluated here, after the call above has rewritten the signature file it
  // reads. A hash taken earlier would not match at the next FGaranteDados, which would then
  // rebuild the file.
  dccAtualizaArquivo(FCaminho(), dccAssinatura());
}

QString FGaranteDados()
{
  // This may rebuild the receivables file and change its signature, so it runs before
  // dccAssinatura.
  const QString receber = dados_grandes_receber::FGaranteDados();
  const QString caminho = FCaminho();
  const QString arqAssinatura = caminho + QStringLiteral(".assinatura");
  const QByteArray assinatura = dccAssinatura();
  {
    // The block closes the signature file before it is removed further down.
    QFile f(arqAssinatura);
    if (QFileInfo::exists(caminho) && f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == assinatura) {
      // Indexes added to the dictionary after the file was written.
      dados_grandes_pagar::FGaranteIndicesPosteriores(caminho);
      dccGaranteEstatisticas(caminho);
      return caminho;
    }
  }
  // Both go before the generation starts, so an interrupted run leaves nothing that could pass for
  // a finished set. QFile::rename also refuses a target that exists.
  QFile::remove(caminho);
  QFile::remove(arqAssinatura);
  const QString temporario = caminho + QStringLiteral(".gerando");
  // QFile::copy does not overwrite, so a temporary file left by an interrupted run would make the
  // copy fail.
  QFile::remove(temporario);
  std::fprintf(stderr, "dados centros de custo: copiando %s\n", qPrintable(receber));
  if (!QFile::copy(receber, temporario)) {
    std::fprintf(stderr, "dados centros de custo: copia de %s falhou\n", qPrintable(receber));
    std::exit(1);
  }
  dccGera(temporario);
  // The final name appears only once dccGera has finished and disconnected.
  QFile::rename(temporario, caminho);
  // Written last: the signature states that the file beside it is complete.
  QFile f(arqAssinatura);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(assinatura + '\n');
  return caminho;
}

} // namespace dados_centros_custo
