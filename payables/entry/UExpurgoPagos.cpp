/*
 * Removes settled payables with their movements, after copying them to an archive database when
 * one is given. Opening the archive proves the connection and both tables before any purge starts.
 * The purge lists the payables once, then takes them one by one: copy the payable, copy its
 * movements, delete both. Copies work by column position, so the reading and the inserting
 * statements must be built from the same column list. Two transactions run side by side, and the
 * archive's is committed first.
 */
#include "payables/entry/UExpurgoPagos.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

QDateTime pgData(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Reads the column names from the database catalogue in table order. The table name is upper-cased
// because unquoted names are stored that way, and the results are trimmed of padding. An unknown
// table gives an empty list, which the opening of the archive uses as its test for a missing
// table.
QStringList pgColunas(TConexaoBanco* cn, const QString& tabela)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :PTABELA "
                          "ORDER BY RDB$FIELD_POSITION"));
  q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela.toUpper());
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

// The archive insert for a table, with one bound value per column.
QString pgInsert(const QString& tabela, const QStringList& colunas)
{
  // Parameters are numbered by position: columns A and B give "(A, B) VALUES (:P0, :P1)". pgCopia
  // binds by the same numbers.
  QStringList parametros;
  for (int i = 0; i < colunas.size(); ++i) parametros << QStringLiteral(":P%1").arg(i);
  return QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
         QStringLiteral(") VALUES (") + parametros.join(QStringLiteral(", ")) + ')';
}

// Field i of the source goes to parameter Pi, so the source's select list must have the insert's
// columns in the same order.
void pgCopia(TConsulta& origem, TConsulta& insert, int colunas)
{
  for (int i = 0; i < colunas; ++i) insert.ParamByName(QStringLiteral("P%1").arg(i)).setValue(origem.Fields(i).Value());
  insert.ExecSQL();
}

// The archive's row of a key, read with the copied columns; empty when a key
// column is not copied (the archive's row cannot be told apart then).
QString pgLeituraArquivo(const QString& tabela, const QStringList& colunas, const QStringList& chave)
{
  QStringList onde;
  for (const QString& k : chave) {
    if (!colunas.contains(k)) return {};
    // The parameter bears the column's own name, which lets pgJaArquivado bind each key value by
    // that name.
    onde << k + QStringLiteral(" = :") + k;
  }
  return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela +
         QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
}

// Compares values that come from two databases. Null equals only null, so null and 0 differ. If
// either side is a double, a difference below 0.00001 is ignored: 10.000001 equals 10. Everything
// else is compared as trimmed text, so the padding of fixed-length columns does not count.
bool pgMesmoValor(const QVariant& a, const QVariant& b)
{
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) return qAbs(a.toDouble() - b.toDouble()) < 0.00001;
  return a.toString().trimmed() == b.toString().trimmed();
}

// Whether the archive already holds the source row exactly as it is: the
// copies of a purge whose own commit failed after the archive's stay there,
// and the purge run again finds them. A different row under the same key is
// not the same payable's copy and still refuses the copy.
bool pgJaArquivado(TConsulta& arquivo, TConsulta& origem, int colunas, const QStringList& chave)
{
  // An empty statement means pgLeituraArquivo found a key column that is not copied. The row is
  // then reported as not archived and the insert is tried.
  if (arquivo.SQL().Text().trimmed().isEmpty()) return false;
  for (const QString& k : chave) arquivo.ParamByName(k).setValue(origem.FieldByName(k).Value());
  arquivo.Open();
  // False stands for both "no such row" and "a different row under this key". The caller tries the
  // insert in either case and leaves the refusal of the second to the archive.
  if (arquivo.IsEmpty()) return false;
  for (int i = 0; i < colunas; ++i)
    if (!pgMesmoValor(arquivo.Fields(i).Value(), origem.Fields(i).Value())) return false;
  return true;
}

} // namespace

TArquivoMorto::TArquivoMorto(std::unique_ptr<TConexaoBanco> conexao) : m_conexao(std::move(conexao)) {}

TArquivoMorto::~TArquivoMorto()
{
  // A transaction still open is rolled back here. Errors are swallowed because an exception
  // leaving a destructor would end the program.
  if (m_conexao && m_conexao->emTransacao()) {
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
  }
}

std::unique_ptr<TArquivoMorto> TExpurgoPagosBO::FAbreArquivoMorto(const QString& pasta, TConexaoBanco* credenciais)
{
  const QString arquivo = FLocalizaArquivo(pasta, QStringLiteral("aliases.ini"));
  const TIniArquivo ini(arquivo);
  if (!QFileInfo::exists(arquivo) || !ini.SectionExists(QStringLiteral("DEMO")))
    throw EExpurgoPagos(QStringLiteral("Não existe o alias \"DEMO\" em seu computador!"));
  const QString caminho = ini.ReadString(QStringLiteral("DEMO"), QStringLiteral("SERVER NAME")).trimmed();
  if (caminho.isEmpty()) throw EExpurgoPagos(QStringLiteral("O caminho do banco de dados \"DEMO\" não foi definido!"));
  // A path on a server (host:/path) is checked by the server itself.
  const bool local = caminho.indexOf(QLatin1Char(':')) < 2;
  // The position of the first colon tells the cases apart: none (-1) or a drive letter as in
  // "C:\dados" (1) is local and checked here, while "srv:/dados" (3) is a server path.
  if (local && !QFileInfo::exists(caminho))
    throw EExpurgoPagos(QStringLiteral("Não existe o banco de dados cujo alias é \"DEMO\" em seu computador!"));
  auto cn = std::make_unique<TConexaoBanco>(TTipoConexao::Bde, QStringLiteral("dbDemo"));
  cn->setCaminhoBanco(caminho);
  cn->setUsuario(credenciais->usuario());
  cn->setSenha(credenciais->senha());
  // A failed connection and a missing table end in the same handler, so the user gets one text
  // with the cause inside. The unfinished connection is freed by its unique_ptr.
  try {
    cn->conectar();
    for (const char* tabela : {"DOCUPAG", "MOVIPAG"})
      if (pgColunas(cn.get(), QString::fromLatin1(tabela)).isEmpty())
        throw EErro(QStringLiteral("A tabela %1 não existe no banco de dados.").arg(QString::fromLatin1(tabela)));
  } catch (const EErro& erro) {
    throw EExpurgoPagos(QStringLiteral("Erro durante o acesso ao \"arquivo morto\":\r\n") + erro.mensagem() +
                        QStringLiteral("\r\nNão será possível prosseguir.\r\nVerifique se o alias \"Demo\" do BDE está "
                                       "corretamente configurado.\r\nEm caso de dúvidas, entre em contato com o suporte "
                                       "técnico."));
  }
  return std::make_unique<TArquivoMorto>(std::move(cn));
}

QStringList TExpurgoPagosBO::FColunasComuns(TConexaoBanco* origem, TConexaoBanco* destino, const QString& tabela)
{
  static const QRegularExpression simples(QStringLiteral("^[A-Z][A-Z0-9_$]{0,30}$"));
  const QStringList daOrigem = pgColunas(origem, tabela);
  const QSet<QString> origemSet(daOrigem.begin(), daOrigem.end());
  QStringList r;
  // The result follows the archive's order and silently drops columns found on one side only:
  // source A, B, C and archive C, A, D give C, A.
  for (const QString& c : pgColunas(destino, tabela))
    if (origemSet.contains(c) && simples.match(c).hasMatch()) r << c;
  return r;
}

int TExpurgoPagosBO::FExpurgar(TConexaoBanco* cn, TArquivoMorto* arquivo, const QString& codEmpresa, const QDate& dtIni,
                               const QDate& dtFim, const std::function<void(int feitos, int total)>& progresso)
{
  TConexaoBanco* demo = arquivo ? arquivo->conexao() : nullptr;
  QStringList colDocu, colMovi;
  if (demo) {
    colDocu = FColunasComuns(cn, demo, QStringLiteral("DOCUPAG"));
    colMovi = FColunasComuns(cn, demo, QStringLiteral("MOVIPAG"));
  }
  // When the caller already has a transaction open, the deletions join it and the caller must
  // commit or roll back. The archive's transaction is handled here in both cases.
  const bool propria = !cn->emTransacao();
  int n = 0;
  try {
    // Both starts are inside the try, so a failure of the second still rolls back the first.
    if (demo) demo->iniciarTransacao();
    if (propria) cn->iniciarTransacao();
    // One key condition serves the reads and the deletes, so what is copied and what is deleted
    // are chosen alike. Its four parameters are bound by chaveEm.
    const QString chave = QStringLiteral(" WHERE CODEMPRESA = :PCODEMPRESA AND TIPODOCTO = :PTIPODOCTO "
                                         "AND CODDOCTO = :PCODDOCTO AND CODFORNEC = :PCODFORNEC");
    TConsulta sel(cn);
    sel.setSQL(QStringLiteral("SELECT TIPODOCTO, CODDOCTO, CODFORNEC FROM DOCUPAG WHERE DT_EMISSAO >= :DTINI "
                              "AND DT_EMISSAO <= :DTFIM AND SITUACAO = '2' AND CODEMPRESA = :PCODEMPRESA"));
    sel.ParamByName(QStringLiteral("DTINI")).setAsDateTime(pgData(dtIni));
    sel.ParamByName(QStringLiteral("DTFIM")).setAsDateTime(pgData(dtFim));
    sel.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
    sel.Open();
    // The payables are read once, at the start: their number sizes the progress.
    struct TChave {
      QString tipo, doc, fornec;
    };
    QList<TChave> lidos;
    for (; !sel.Eof(); sel.Next()) lidos << TChave{sel.Fields(0).AsString(), sel.Fields(1).AsString(), sel.Fields(2).AsString()};
    sel.Close();
    if (progresso) progresso(0, int(lidos.size()));
    // Without an archive, the last four queries get a null connection and no statement, and are
    // not used afterwards.
    TConsulta docuLe(cn), moviLe(cn), insDocu(demo), insMovi(demo), docuArq(demo), moviArq(demo);
    const QStringList chaveDocu = {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPODOCTO"), QStringLiteral("CODDOCTO"),
                                   QStringLiteral("CODFORNEC")};
    // A payable can have several movements, so these two extra columns are needed to find one
    // movement's row in the archive.
    const QStringList chaveMovi = chaveDocu + QStringList{QStringLiteral("NUMORD"), QStringLiteral("TIPOMOV")};
    if (demo) {
      docuLe.setSQL(QStringLiteral("SELECT ") + colDocu.join(QStringLiteral(", ")) + QStringLiteral(" FROM DOCUPAG") + chave);
      moviLe.setSQL(QStringLiteral("SELECT ") + colMovi.join(QStringLiteral(", ")) + QStringLiteral(" FROM MOVIPAG") + chave);
      insDocu.setSQL(pgInsert(QStringLiteral("DOCUPAG"), colDocu));
      insMovi.setSQL(pgInsert(QStringLiteral("MOVIPAG"), colMovi));
      docuArq.setSQL(pgLeituraArquivo(QStringLiteral("DOCUPAG"), colDocu, chaveDocu));
      moviArq.setSQL(pgLeituraArquivo(QStringLiteral("MOVIPAG"), colMovi, chaveMovi));
    }
    // Each payable read is deleted only while still settled, and its
    // movements with it.
    TConsulta delDocu(cn), delMovi(cn);
    delDocu.setSQL(QStringLiteral("DELETE FROM DOCUPAG") + chave + QStringLiteral(" AND SITUACAO = '2'"));
    delMovi.setSQL(QStringLiteral("DELETE FROM MOVIPAG") + chave);
    for (const TChave& lido : lidos) {
      const QString &tipo = lido.tipo, &doc = lido.doc, &fornec = lido.fornec;
      auto chaveEm = [&](TConsulta& q) {
        q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(tipo);
        q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(doc);
        q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(fornec);
      };
      if (demo) {
        chaveEm(docuLe);
        docuLe.Open();
        // The payable may have gone since the list was read. Nothing is copied then, and the row
        // count of the delete below stops the purge.
        if (!docuLe.IsEmpty() && !pgJaArquivado(docuArq, docuLe, int(colDocu.size()), chaveDocu))
          pgCopia(docuLe, insDocu, int(colDocu.size()));
        chaveEm(moviLe);
        moviLe.Open();
        // Each movement is checked on its own, so rows already archived are passed over while the
        // others are still inserted.
        for (; !moviLe.Eof(); moviLe.Next())
          if (!pgJaArquivado(moviArq, moviLe, int(colMovi.size()), chaveMovi)) pgCopia(moviLe, insMovi, int(colMovi.size()));
      }
      chaveEm(delDocu);
      delDocu.ExecSQL();
      // Zero rows means the payable was removed or is no longer settled. The exception is an EErro
      // too, so the handler below catches it and undoes the payables already done in this run, not
      // just this one.
      if (delDocu.RowsAffected() != 1)
        throw EExpurgoPagos(QStringLiteral("O documento %1 (tipo %2, fornecedor %3) foi alterado por outro usuário durante "
                                           "a eliminação.")
                              .arg(doc.trimmed(), tipo.trimmed(), fornec.trimmed()));
      chaveEm(delMovi);
      // The row count is not tested here: a payable without movements is accepted.
      delMovi.ExecSQL();
      ++n;
      if (progresso) progresso(n, int(lidos.size()));
    }
    // The order matters. If the second commit fails, the payables still exist in the source and
    // the copies are merely early. The other way round, a failed archive commit would leave
    // deleted rows with no copy.
    if (demo) demo->confirmar();
    if (propria) cn->confirmar();
  } catch (const EErro& erro) {
    // The archive is no longer in a transaction once its commit has succeeded, so the test avoids
    // cancelling finished work when only the second commit failed.
    if (demo && demo->emTransacao()) demo->cancelar();
    if (propria && cn->emTransacao()) cn->cancelar();
    throw EExpurgoPagos(erro.mensagem());
  }
  return n;
}
