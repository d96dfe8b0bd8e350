/*
 * Lists payables still open by due date, optionally together with pre-dated cheques not yet
 * posted, with amounts converted to one currency and summed, and writes two fields of a payable
 * back. FLinhasCoAPAna prepares and runs the statement and fills the rows by column position, so
 * the SELECT order and the reading code must change together. A row then serves as the key for
 * reading and saving. Both saves go through caGrava and succeed only if the database still holds
 * the value the user saw; otherwise they raise ECoAPAna. Cheque rows have no payable behind them
 * and are refused before any SQL runs.
 */
#include "payables/queries/UConsultaCoAPAna.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/juros/UMoedas.h"
#include <QHash>
#include <QPair>

namespace {

// Shown when the name comes back empty, as for a cheque whose supplier is missing and which the
// LEFT JOIN still keeps.
const QString kCaSemFornecedor = QStringLiteral("Fornecedor não definido");

// Both halves of the statement give the same columns, each cast to one type.
const QString kCaSelectDocupag = QStringLiteral(
  "SELECT CAST(DOCUPAG.CODEMPRESA AS VARCHAR(2)) AS CODEMPRESA,\n"
  "       CAST(DOCUPAG.DT_VENCIMENTO AS TIMESTAMP) AS DT_VENCIMENTO,\n"
  "       CAST(DOCUPAG.CODFORNEC AS VARCHAR(6)) AS CODFORNEC,\n"
  "       CAST(DOCUPAG.TIPODOCTO AS VARCHAR(2)) AS TIPODOCTO,\n"
  "       CAST(DOCUPAG.CODDOCTO AS VARCHAR(35)) AS CODDOCTO,\n"
  "       CAST(DOCUPAG.CODMOEDA AS VARCHAR(2)) AS CODMOEDA,\n"
  "       CAST(DOCUPAG.HISTORICO AS VARCHAR(250)) AS HISTORICO,\n"
  "       CAST(DOCUPAG.DOCTORECEBIDO AS VARCHAR(1)) AS DOCTORECEBIDO,\n"
  "       CAST(COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORPAGO, 0) - COALESCE(DOCUPAG.VALORDESC, 0)\n"
  "            + COALESCE(DOCUPAG.JUROSMULTA, 0) AS DOUBLE PRECISION) AS VALOR,\n"
  "       CAST(FORNECE.NOME AS VARCHAR(50)) AS NOME,\n"
  "       CAST('D' AS VARCHAR(1)) AS ORIGEM\n"
  "  FROM DOCUPAG INNER JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC\n"
  " WHERE DOCUPAG.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2\n"
  "   AND DOCUPAG.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim\n"
  "   AND DOCUPAG.SITUACAO IN ('1', '3')\n");

// UNION ALL matches columns by position, so this list must keep the order and types of the
// payables half, which also gives the column names. The entry date stands in the due date column,
// and the last column, 'C' against 'D', tells the two kinds of row apart.
const QString kCaSelectPredata = QStringLiteral(
  "SELECT CAST(PREDATA.CODEMPRESA AS VARCHAR(2)),\n"
  "       CAST(PREDATA.DT_ENTRADA AS TIMESTAMP),\n"
  "       CAST(PREDATA.CODFORNEC AS VARCHAR(6)),\n"
  "       CAST('CH' AS VARCHAR(2)),\n"
  "       CAST(COALESCE(PREDATA.CONTA, '') || COALESCE(PREDATA.NUMCHEQUE, '') AS VARCHAR(35)),\n"
  "       CAST(PREDATA.CODMOEDA AS VARCHAR(2)),\n"
  "       CAST('CHEQUE PRE: ' || COALESCE(PREDATA.HISTORICO, '') AS VARCHAR(250)),\n"
  "       CAST('N' AS VARCHAR(1)),\n"
  "       CAST(COALESCE(PREDATA.VLRCHEQUE, 0) AS DOUBLE PRECISION),\n"
  "       CAST(FORNECE.NOME AS VARCHAR(50)),\n"
  "       CAST('C' AS VARCHAR(1))\n"
  "  FROM PREDATA LEFT JOIN FORNECE ON FORNECE.CODFORNEC = PREDATA.CODFORNEC\n"
  " WHERE (PREDATA.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2 OR PREDATA.CODEMPRESA = 'ZZ')\n"
  "   AND PREDATA.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim\n"
  "   AND (PREDATA.LANCADO <> 'S' OR PREDATA.LANCADO IS NULL)\n");

// Reads by position in the SELECT, from 0 (branch) to 10 (origin); NULL becomes an empty string.
QString caTexto(const TConsulta& q, int i)
{
  const QVariant v = q.valor(i);
  return v.isNull() ? QString() : v.toString().trimmed();
}

// Period bounds are midnight at the start of the day, so a due date stored without a time on the
// last day still falls inside the BETWEEN.
QDateTime caInicioDoDia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// The conversion of FConverteMoeda with each quotation and each currency's
// multiply/divide flag read once per query (lines share few currencies and
// due dates).
class CaConversor {
public:
  CaConversor(TConexaoBanco* conexao, QString destino) : m_conexao(conexao), m_destino(std::move(destino)) {}

  // Between two foreign currencies the value goes through the local one, using both quotations of
  // the same day. With multiplying currencies quoted at 5 and 4, 100 becomes 500 local and then
  // 125. An equal or empty currency on either side leaves the value unchanged.
  double converte(const QString& origem, const QDate& dia, double valor)
  {
    if (origem == m_destino || origem.isEmpty() || m_destino.isEmpty()) return valor;
    const QString local = QString::fromLatin1(kMoedaLocal);
    if (origem != local && m_destino != local) return paraOutra(m_destino, dia, paraLocal(origem, dia, valor));
    if (m_destino == local) return paraLocal(origem, dia, valor);
    return paraOutra(m_destino, dia, valor);
  }

private:
  // For a currency flagged "M", 10 at a quotation of 5 gives 50 local; for the others it gives 2.
  // paraOutra applies the inverse operation, so the two must be changed as a pair.
  double paraLocal(const QString& moeda, const QDate& dia, double valor)
  {
    const double cotacao = this->cotacao(moeda, dia);
    return multiplica(moeda) ? valor * cotacao : valor / cotacao;
  }
  double paraOutra(const QString& moeda, const QDate& dia, double valor)
  {
    const double cotacao = this->cotacao(moeda, dia);
    return multiplica(moeda) ? valor / cotacao : valor * cotacao;
  }
  // The key needs both currency and day, since the same currency has a different quotation on each
  // due date.
  double cotacao(const QString& moeda, const QDate& dia)
  {
    const auto chave = qMakePair(moeda, dia);
    auto it = m_cotacoes.constFind(chave);
    if (it != m_cotacoes.constEnd()) return *it;
    const double c = FCotacaoMoeda(moeda, dia.toString(QStringLiteral("dd/MM/yyyy")), m_conexao);
    m_cotacoes.insert(chave, c);
    return c;
  }
  bool multiplica(const QString& moeda)
  {
    auto it = m_multDiv.constFind(moeda);
    // Any flag other than "M" means divide. The insert returns the new entry, so the line below
    // serves both the found and the just-read case.
    if (it == m_multDiv.constEnd()) it = m_multDiv.insert(moeda, FMultDivMoeda(moeda, m_conexao) == QLatin1String("M"));
    return *it;
  }

  // Borrowed from the caller, not owned; it must stay valid as long as the converter, which lives
  // for a single FLinhasCoAPAna call. The caches end with it, so the next query reads the
  // quotations again.
  TConexaoBanco* m_conexao;
  QString m_destino;
  QHash<QPair<QString, QDate>, double> m_cotacoes;
  QHash<QString, bool> m_multDiv;
};

// The payable's key, bound.
void caVinculaChave(TConsulta& q, const TLinhaCoAPAna& linha)
{
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(linha.CodEmpresa.trimmed());
  q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(linha.TipoDocto.trimmed());
  // The code must go through FChaveDoctoCoAPAna here, because the list's column is wider than the
  // key used to find the payable.
  q.ParamByName(QStringLiteral("PCodDocto")).setAsString(FChaveDoctoCoAPAna(linha.CodDocto));
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(linha.CodFornec.trimmed());
}

// Shared by the existence check, the read and both updates, so all four address the same payable.
// The leading space and the open end let callers put it after a table or SET clause and append
// further AND conditions.
const QString kCaWhereChave = QStringLiteral(" WHERE CODEMPRESA = :PCodEmpresa AND TIPODOCTO = :PTipoDocto"
                                             " AND CODDOCTO = :PCodDocto AND CODFORNEC = :PCodFornec");

bool caExiste(TConexaoBanco* conexao, const TLinhaCoAPAna& linha)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM DOCUPAG") + kCaWhereChave);
  caVinculaChave(q, linha);
  q.Open();
  // COUNT(*) returns one row even when nothing matches, so no test for an empty result is needed.
  return q.Fields(0).AsInteger() > 0;
}

// One statement in a transaction: its own (committed here) or the one
// already open on the connection (joined; its owner commits or rolls back).
// `aplica` returns the rows it changed; none refuses with `recusa` (or the
// payable's absence).
template <typename F> void caGrava(TConexaoBanco* conexao, const TLinhaCoAPAna& linha, const char* recusa, F&& aplica)
{
  // Decided before anything starts, because once this function opens a transaction emTransacao
  // could no longer tell its own from the caller's.
  const bool propria = !conexao->emTransacao();
  try {
    if (propria) conexao->iniciarTransacao();
    // Zero rows can mean that the payable is gone or that its value has changed since it was read.
    // The second query, still inside the transaction, tells which message applies.
    if (aplica() == 0) {
      const bool existe = caExiste(conexao, linha);
      throw ECoAPAna(QString::fromUtf8(existe ? recusa : kCaDocumentoInexistente));
    }
    if (propria) conexao->confirmar();
  } catch (const EErro& e) {
    if (propria) {
      try {
        // A failure of the rollback itself is swallowed so that the caller receives the original
        // error.
        conexao->cancelar();
      } catch (...) {
      }
    }
    // A refusal already has the right type and text and passes on unchanged; other errors are
    // wrapped, so callers need to catch only ECoAPAna.
    if (dynamic_cast<const ECoAPAna*>(&e)) throw;
    throw ECoAPAna(e.mensagem());
  } catch (const std::exception& e) {
    if (propria) {
      try {
        conexao->cancelar();
      } catch (...) {
      }
    }
    throw ECoAPAna(QString::fromUtf8(e.what()));
  }
}

} // namespace

// Cuts first and trims afterwards, so leading blanks count towards the 15 characters.
// "12345678901234567890" becomes "123456789012345".
QString FChaveDoctoCoAPAna(const QString& codDocto) { return codDocto.left(15).trimmed(); }

QString FSqlCoAPAna(const TFiltroCoAPAna& filtro)
{
  QString sql = kCaSelectDocupag;
  // The tests use the trimmed text, so a filter of blanks counts as empty. Supplier type and
  // document type restrict the payables only; cheques follow the branch, period and supplier
  // filters.
  if (!filtro.TipoFor.trimmed().isEmpty()) sql += QStringLiteral("   AND FORNECE.CODTIPO = :PTipoFor\n");
  if (!filtro.CodFornec.trimmed().isEmpty()) sql += QStringLiteral("   AND DOCUPAG.CODFORNEC = :PCodFornec\n");
  if (!filtro.TipoDocto.trimmed().isEmpty()) sql += QStringLiteral("   AND DOCUPAG.TIPODOCTO = :PTipoDocto\n");
  if (filtro.ChequePre) {
    sql += QStringLiteral("UNION ALL\n") + kCaSelectPredata;
    if (!filtro.CodFornec.trimmed().isEmpty()) sql += QStringLiteral("   AND PREDATA.CODFORNEC = :PCodFornec\n");
  }
  // Ordered by position, as the sort covers the whole union: due date, branch, document type,
  // document code, supplier. Payables and cheques thus come out mixed by date.
  sql += QStringLiteral("ORDER BY 2, 1, 4, 5, 3");
  return sql;
}

// The conditions below must mirror those of FSqlCoAPAna, because an optional parameter is in the
// statement only when its filter is filled. The cheque half reuses the same names, so each is set
// once.
void PPreparaCoAPAna(TConsulta& q, const TFiltroCoAPAna& filtro)
{
  q.setSQL(FSqlCoAPAna(filtro));
  q.ParamByName(QStringLiteral("PCodEmpresa1")).setAsString(filtro.CodEmpresa1.trimmed());
  q.ParamByName(QStringLiteral("PCodEmpresa2")).setAsString(filtro.CodEmpresa2.trimmed());
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(caInicioDoDia(filtro.DataIni));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(caInicioDoDia(filtro.DataFim));
  if (!filtro.TipoFor.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PTipoFor")).setAsString(filtro.TipoFor.trimmed());
  if (!filtro.CodFornec.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PCodFornec")).setAsString(filtro.CodFornec.trimmed());
  if (!filtro.TipoDocto.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(filtro.TipoDocto.trimmed());
}

QList<TLinhaCoAPAna> FLinhasCoAPAna(TConexaoBanco* conexao, const TFiltroCoAPAna& filtro, double* total)
{
  // Cleared first so that the early return for an overlong code also reports zero; a supplier type
  // of "1234", for instance, gives an empty list without running the query.
  if (total) *total = 0;
  // A code longer than its column matches no row (and would not fit the parameter).
  const QPair<QString, int> larguras[] = {{filtro.CodEmpresa1, 2}, {filtro.CodEmpresa2, 2}, {filtro.CodFornec, 6},
                                          {filtro.TipoDocto, 2},   {filtro.TipoFor, 3}};
  for (const auto& l : larguras)
    if (l.first.trimmed().size() > l.second) return {};
  TConsulta q(conexao);
  PPreparaCoAPAna(q, filtro);
  q.Open();
  CaConversor conversor(conexao, filtro.CodMoeda.trimmed());
  QList<TLinhaCoAPAna> linhas;
  linhas.reserve(q.RecordCount());
  double soma = 0;
  for (; !q.Eof(); q.Next()) {
    TLinhaCoAPAna l;
    l.CodEmpresa = caTexto(q, 0);
    const QVariant venc = q.valor(1);
    // A NULL due date leaves the date invalid, and FVencidaCoAPAna then never reports the row as
    // overdue.
    if (!venc.isNull()) l.DtVencimento = venc.toDateTime().date();
    l.CodFornec = caTexto(q, 2);
    l.TipoDocto = caTexto(q, 3);
    l.CodDocto = caTexto(q, 4);
    l.CodMoeda = caTexto(q, 5);
    l.Historico = caTexto(q, 6);
    // Anything but "S" counts as "N", the same reading that PGravaDoctoRecebidoCoAPAna uses when
    // it compares the flag with the database.
    l.DoctoRecebido = caTexto(q, 7) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    l.ValorOriginal = q.valor(8).toDouble();
    l.NomeFornec = caTexto(q, 9);
    if (l.NomeFornec.isEmpty()) l.NomeFornec = kCaSemFornecedor;
    l.Cheque = caTexto(q, 10) == QLatin1String("C");
    // Converted at the due date's quotation; ValorOriginal keeps the amount in the document's own
    // currency.
    l.Valor = conversor.converte(l.CodMoeda, l.DtVencimento, l.ValorOriginal);
    soma += l.Valor;
    linhas.append(std::move(l));
  }
  // Handed over only after the last row, so an error during the loop does not leave a partial sum
  // with the caller.
  if (total) *total = soma;
  return linhas;
}

// Measures the longest history in the whole table, not just in the filtered rows.
int FTamanhoHistoricoCoAPAna(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT MAX(CHARACTER_LENGTH(DOCUPAG.HISTORICO)) AS TAMANHO FROM DOCUPAG"));
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Strictly later: a payable due on the 10th is not overdue on the 10th but is on the 11th. If
// either date is invalid the answer is false.
bool FVencidaCoAPAna(const TLinhaCoAPAna& linha, const QDate& dataMovimento)
{
  return dataMovimento.isValid() && linha.DtVencimento.isValid() && dataMovimento > linha.DtVencimento;
}

// False means there is no payable to show, and anotacoes is then left untouched; true with an
// empty text means the payable exists but has no annotations.
bool FLeAnotacoesCoAPAna(TConexaoBanco* conexao, const TLinhaCoAPAna& linha, QString& anotacoes)
{
  if (linha.Cheque || linha.CodFornec.trimmed().isEmpty()) return false;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT ANOTACOES FROM DOCUPAG") + kCaWhereChave);
  caVinculaChave(q, linha);
  q.Open();
  if (q.IsEmpty()) return false;
  const QVariant v = q.valor(0);
  // Left untrimmed, with NULL as empty text, because PGravaAnotacoesCoAPAna compares the text seen
  // with COALESCE(ANOTACOES, '') and a trimmed copy might no longer match.
  anotacoes = v.isNull() ? QString() : v.toString();
  return true;
}

// vistas must be the text as it was read, not the edited one. If someone else saved in between,
// the condition matches no row and the save is refused with kCaAnotacoesAlteradas instead of
// overwriting their text.
void PGravaAnotacoesCoAPAna(TConexaoBanco* conexao, const TLinhaCoAPAna& linha, const QString& vistas,
                            const QString& novas)
{
  if (linha.Cheque) throw ECoAPAna(QString::fromUtf8(kCaDocumentoInexistente));
  caGrava(conexao, linha, kCaAnotacoesAlteradas, [&] {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("UPDATE DOCUPAG SET ANOTACOES = :PAnotacoes") + kCaWhereChave +
             QStringLiteral(" AND COALESCE(ANOTACOES, '') = :PAnotacoesVistas"));
    caVinculaChave(q, linha);
    q.ParamByName(QStringLiteral("PAnotacoes")).setAsMemo(novas);
    q.ParamByName(QStringLiteral("PAnotacoesVistas")).setAsMemo(vistas);
    q.ExecSQL();
    return q.RowsAffected();
  });
}

// If the row shows "N" but the database now holds "S", nothing is updated and kCaDocumentoAlterado
// is raised. The row is not changed here, so after a successful save the caller must refresh its
// DoctoRecebido, or the next change from the same row will be refused.
void PGravaDoctoRecebidoCoAPAna(TConexaoBanco* conexao, const TLinhaCoAPAna& linha, const QString& novo)
{
  if (linha.Cheque) throw ECoAPAna(QString::fromUtf8(kCaChequeSemDocumento));
  const QString valor = novo.trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
  const QString visto = linha.DoctoRecebido.trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
  caGrava(conexao, linha, kCaDocumentoAlterado, [&] {
    TConsulta q(conexao);
    // A flag never written reads as "not received", as the list shows it.
    q.setSQL(QStringLiteral("UPDATE DOCUPAG SET DOCTORECEBIDO = :PDoctoRecebido") + kCaWhereChave +
             QStringLiteral(" AND (CASE WHEN DOCTORECEBIDO = 'S' THEN 'S' ELSE 'N' END) = :PDoctoVisto"));
    caVinculaChave(q, linha);
    q.ParamByName(QStringLiteral("PDoctoRecebido")).setAsString(valor);
    q.ParamByName(QStringLiteral("PDoctoVisto")).setAsString(visto);
    q.ExecSQL();
    // caGrava relies on this count: zero turns into a refusal and a rollback of its own
    // transaction, anything else into success.
    return q.RowsAffected();
  });
}
