/*
 * Finds the receivable that a line of a bank return stands for, by building conditions on DOCUREC
 * from the company's key and the bank's number, running them and writing the accepted row's key
 * and due date into the title. FBuscaTitulo runs one broad statement and then compares the first
 * row strictly; FBuscaTituloCaixa goes through a list of narrower tries until one gives a single
 * row, with the due date as tie-breaker. Both share the candidate list, which each new statement
 * replaces, so it must be read before the next search.
 */
#include "receivables/bankreturn/UBuscaTituloRetorno.h"
#include "core/bd/UConsulta.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/bankreturn/ULeitoresRetorno.h"

namespace {

// The text ends in WHERE, so whoever appends to it must supply at least one condition.
const QString kBtColunas = QStringLiteral(
  "SELECT CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, NOSSONUMERO, SITUACAO, DT_VENCIMENTO FROM DOCUREC WHERE ");
// Where several rows answer, the first in key order is taken.
const QString kBtOrdem = QStringLiteral(" ORDER BY CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO");

QString btSemTraco(QString s) { return s.remove(QLatin1Char('-')); }
QString btSemUltimo(const QString& s) { return s.isEmpty() ? s : s.left(s.size() - 1); }
// Takes the last character as the check digit: "1234567" becomes "123456-7". Empty text stays
// empty instead of turning into a lone dash.
QString btComTraco(const QString& s) { return s.isEmpty() ? s : btSemUltimo(s) + QLatin1Char('-') + s.right(1); }

TCandidatoTitulo btLinha(const TConsulta& q)
{
  // The values fill TCandidatoTitulo by position, so their order must follow the order of its
  // fields.
  return {lqCampo(q, "CODEMPRESA"), lqCampo(q, "CODCLIENTE"), lqCampo(q, "TIPODOCTO"), lqCampo(q, "CODDOCTO"),
          lqCampo(q, "NOSSONUMERO"), lqCampo(q, "SITUACAO"), lqDataCampo(q, "DT_VENCIMENTO")};
}

} // namespace

TBuscaTituloRetorno::TBuscaTituloRetorno(TConexaoBanco* conexao, QString codEmpresa, QString razaoEmpresa)
    : m_conexao(conexao), m_codEmpresa(std::move(codEmpresa)), m_razao(std::move(razaoEmpresa))
{
}

int TBuscaTituloRetorno::FContaRegistros(TConsulta& q)
{
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) ++n;
  // Back to the first row, so that the caller can still read the query after the count.
  q.First();
  return n;
}

QString TBuscaTituloRetorno::FZeroSeVazio(const QString& texto)
{
  return texto.trimmed().isEmpty() ? QStringLiteral("0") : texto;
}

// Takes the conditions without WHERE, with a value for each parameter named in them. The
// candidates are emptied before the query runs, so a statement without rows leaves none from an
// earlier one.
bool TBuscaTituloRetorno::executa(const QString& sql, const QList<QPair<QString, QString>>& parametros)
{
  m_candidatos.clear();
  ++m_consultas;
  TConsulta q(m_conexao);
  q.setSQL(kBtColunas + sql + kBtOrdem);
  for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) m_candidatos.append(btLinha(q));
  return !m_candidatos.isEmpty();
}

void TBuscaTituloRetorno::preenche(TTituloRetorno& t, const TCandidatoTitulo& c)
{
  t.EmpresaDoc = c.CodEmpresa;
  t.ClienteDoc = c.CodCliente;
  t.TipoDoctoDoc = c.TipoDocto;
  t.CodDoctoDoc = c.CodDocto;
  // A row without a valid due date clears the title's date, so one from an earlier title can't
  // remain.
  t.DtVencimento = c.Vencimento.isValid() ? c.Vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool TBuscaTituloRetorno::FBuscaTitulo(TTituloRetorno& t, const QString& clienteLido, const QString& tipoLido,
                                       const QString& nossoNumeroLido, const QString& documentoLido)
{
  // Cleared here too, because the return for a title with neither key nor number comes before
  // executa.
  m_candidatos.clear();
  // Columns of blanks are columns not given.
  const QString cliente = clienteLido.trimmed(), tipo = tipoLido.trimmed(), documento = documentoLido.trimmed();
  const QString nossoNumero = nossoNumeroLido.trimmed();
  QStringList condicoes;
  QList<QPair<QString, QString>> p;
  // The key counts as a condition only with all three parts; with fewer, the number alone selects
  // the rows.
  const bool porChave = !cliente.isEmpty() && !tipo.isEmpty() && !documento.isEmpty();
  if (porChave) {
    condicoes << QStringLiteral("(CODEMPRESA = :PCodEmpresa AND CODCLIENTE = :PCodCliente AND TIPODOCTO = :PTipoDocto "
                                "AND CODDOCTO = :PCodDocto)");
    p << qMakePair(QStringLiteral("PCodEmpresa"), m_codEmpresa) << qMakePair(QStringLiteral("PCodCliente"), cliente)
      << qMakePair(QStringLiteral("PTipoDocto"), tipo) << qMakePair(QStringLiteral("PCodDocto"), documento);
  }
  if (!nossoNumero.isEmpty()) {
    condicoes << QStringLiteral("(NOSSONUMERO = :PNNum1 OR NOSSONUMERO = :PNNum2 OR NOSSONUMERO = :PNNum3)");
    // For "1234567" the three forms bound are "1234567", "123456" and "123456-7".
    p << qMakePair(QStringLiteral("PNNum1"), nossoNumero) << qMakePair(QStringLiteral("PNNum2"), btSemUltimo(nossoNumero))
      << qMakePair(QStringLiteral("PNNum3"), btComTraco(nossoNumero));
  }
  if (condicoes.isEmpty()) return false;
  if (!executa(condicoes.join(QStringLiteral(" OR ")), p)) return false;

  // The statement joins key and number with OR, so a row may match on one and differ on the other.
  // Only the first row is compared below, and it is refused when it doesn't agree on both.
  const TCandidatoTitulo& r = m_candidatos.first();
  const QString chaveLinha = r.CodCliente + r.TipoDocto + r.CodDocto;
  const QString chaveDada = cliente + tipo + documento;
  const QString nnLinha = r.NossoNumero, nnDado = nossoNumero;
  bool aceito = false;
  if (!chaveDada.isEmpty() && !m_razao.trimmed().left(3).toUpper().startsWith(QLatin1String("ZRM"))) {
    // The nosso-número parts count only when the file gave one.
    const auto par = [&](const QString& linha, const QString& dado) {
      return nnDado.isEmpty() ? chaveLinha == chaveDada : chaveLinha + linha == chaveDada + dado;
    };
    // With "1234567" given, a row holding "123456-7" passes the second comparison and a row
    // holding "123456" the third.
    aceito = par(nnLinha, nnDado) || par(btSemTraco(nnLinha), btSemTraco(nnDado)) ||
             par(btSemTraco(nnLinha), btSemUltimo(btSemTraco(nnDado)));
  } else {
    const QString semTraco = btSemTraco(nnDado);
    // Without a number (a key given to a company whose titles go by number
    // alone) only a receivable still without one is taken.
    aceito = nnLinha == nnDado || nnLinha == semTraco || nnLinha == btSemUltimo(semTraco);
  }
  if (aceito) preenche(t, r);
  return aceito;
}

bool TBuscaTituloRetorno::FBuscaTituloCaixa(TTituloRetorno& t, const QString& linhaT, const QString& nossoNumero)
{
  const QString lido = nossoNumero.trimmed();
  const QString comTraco = btComTraco(lido);
  const QString seuNumero = TArquivoRetorno::Campo(linhaT, 59, 73).trimmed();
  // Columns 59 to 68 holding "0001234567" give "5000123456-7".
  const QString docBanco = QStringLiteral("5") + TArquivoRetorno::Campo(linhaT, 59, 67) + QLatin1Char('-') +
                           TArquivoRetorno::Campo(linhaT, 68, 68);
  // Which conditions each try adds: branch, document (1 the company's, 2
  // as sent to the bank) and number (1 as read, 2 with a dash).
  struct TTentativa {
    bool filial;
    int documento, numero;
  };
  // The order matters, as the first try that gives exactly one row wins: number alone, number
  // within the branch, then the documents.
  static const TTentativa tentativas[] = {{false, 0, 1}, {false, 0, 2}, {true, 0, 1}, {true, 0, 2}, {true, 1, 0},
                                          {true, 1, 1},  {true, 1, 2},  {true, 2, 0}, {true, 2, 1}, {true, 2, 2}};
  for (const TTentativa& k : tentativas) {
    const QString documento = k.documento == 1 ? seuNumero : docBanco;
    const QString numero = k.numero == 1 ? lido : comTraco;
    // A blank number or document would take any receivable without one.
    if ((k.numero != 0 && lido.isEmpty()) || (k.documento == 1 && seuNumero.isEmpty())) continue;
    QStringList condicoes;
    QList<QPair<QString, QString>> p;
    if (k.filial) {
      condicoes << QStringLiteral("CODEMPRESA = :PCodEmpresa");
      p << qMakePair(QStringLiteral("PCodEmpresa"), m_codEmpresa);
    }
    if (k.documento != 0) {
      condicoes << QStringLiteral("CODDOCTO = :PCodDocto");
      p << qMakePair(QStringLiteral("PCodDocto"), documento);
    }
    if (k.numero != 0) {
      condicoes << QStringLiteral("NOSSONUMERO = :PNNumero");
      p << qMakePair(QStringLiteral("PNNumero"), numero);
    }
    executa(condicoes.join(QStringLiteral(" AND ")), p);
    if (m_candidatos.size() == 1) {
      preenche(t, m_candidatos.first());
      return true;
    }
    // Several rows are settled by due date only when the try had a document code; otherwise the
    // next try follows.
    if (m_candidatos.size() > 1 && k.documento != 0 && FBuscaPorVencimento(t, linhaT, documento)) return true;
  }
  return false;
}

bool TBuscaTituloRetorno::FBuscaPorVencimento(TTituloRetorno& t, const QString& linhaT, const QString& documento)
{
  const QString texto = TArquivoRetorno::Campo(linhaT, 74, 75) + QLatin1Char('/') + TArquivoRetorno::Campo(linhaT, 76, 77) +
                        QLatin1Char('/') + TArquivoRetorno::Campo(linhaT, 78, 81);
  const QDate vencimento = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
  // Without a valid date no statement is run, and the candidates of the caller's try stay as they
  // are.
  if (!vencimento.isValid()) return false;
  m_candidatos.clear();
  ++m_consultas;
  TConsulta q(m_conexao);
  q.setSQL(kBtColunas + QStringLiteral("CODDOCTO = :PCodDocto AND DT_VENCIMENTO = :PDt_vencimento") + kBtOrdem);
  q.ParamByName(QStringLiteral("PCodDocto")).setAsString(documento);
  // Bound as the start of the day, so the equality finds dates stored without a time.
  q.ParamByName(QStringLiteral("PDt_vencimento")).setAsDateTime(vencimento.startOfDay());
  q.Open();
  // Its rows are the candidates, whether or not one of them is taken.
  const int linhas = FContaRegistros(q);
  for (q.First(); !q.Eof(); q.Next()) m_candidatos.append(btLinha(q));
  if (linhas != 1) return false;
  preenche(t, m_candidatos.first());
  return true;
}
