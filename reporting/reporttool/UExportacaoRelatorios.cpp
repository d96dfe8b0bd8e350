/*
 * Turns query results into a printed column listing, Excel, dBase, HTML and XML output, and builds
 * the SQL that lists the reports. Data goes in one direction: FConfigCampos reads the column
 * settings, FDadosExportacao joins them to a result and copies every row, and the writers then
 * work from that copy alone. Column i of the copy matches value i of each row, and all writers
 * rely on this pairing. Formatting is chosen through cvr_tipo, which reduces the field types to
 * five kinds, while null handling differs by output. The file writers pass through
 * cvr_gravaSubstituindo, so an error while writing leaves an existing target untouched.
 */
#include "reporting/reporttool/UExportacaoRelatorios.h"
#include "core/bd/UConsultasSomenteLeitura.h"

#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UFormataDataHora.h"
#include "core/funcoes/UNumeros.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UPrintFast.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTime>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <xlsxwriter.h>

namespace ExprRelatorio {

namespace {

// The kinds that decide alignment, default mask and cell type. Outro is the text fallback.
enum class cvr_Tipo { Inteiro, Real, Data, Hora, Outro };

// Field types not listed here, booleans included, fall into Outro and are written as text. A new
// numeric or date type must be added here or it loses its alignment, its cell type and its
// summing.
cvr_Tipo cvr_tipo(TTipoCampo t)
{
  switch (t) {
  case TTipoCampo::ftInteger:
  case TTipoCampo::ftLargeint: return cvr_Tipo::Inteiro;
  case TTipoCampo::ftFloat: return cvr_Tipo::Real;
  case TTipoCampo::ftDateTime: return cvr_Tipo::Data;
  case TTipoCampo::ftTime: return cvr_Tipo::Hora;
  default: return cvr_Tipo::Outro;
  }
}

// Decides whether a totalled column adds up its values or merely counts its rows.
bool cvr_numerico(TTipoCampo t)
{
  const cvr_Tipo k = cvr_tipo(t);
  return k == cvr_Tipo::Inteiro || k == cvr_Tipo::Real;
}

// A date, a date-time or a time as a date-time; a time alone falls on the date zero.
QDateTime cvr_dataHora(const QVariant& v)
{
  // A null becomes an invalid date-time, which the text helpers below turn into day zero or
  // midnight.
  if (v.isNull()) return {};
  // 30/12/1899 is the day whose date number is 0, so the time stands alone as the fraction of a
  // day.
  if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
  return conv::paraDataHora(v);
}

// 8 or less becomes 8; a larger width the next value of the form 20k - 2.
int cvr_arredondaLargura(int largura)
{
  // Both widths plus the two-blank gap between columns give a multiple of 10 (8 + 2 = 10, 18 + 2 =
  // 20), so columns start at multiples of 10.
  if (largura <= 8) return 8;
  // The added 19 makes the integer division round up: 18 gives 39 / 20 = 1 and stays 18, while 19
  // gives 40 / 20 = 2 and becomes 38.
  const int k = (largura + 2 + 19) / 20;
  return 20 * k - 2;
}

// Pads on the left to the exact width. A text that is longer keeps its last characters, so a
// number stays aligned on its final digit.
QString cvr_direita(const QString& texto, int largura)
{
  const QString t = texto.rightJustified(largura, QLatin1Char(' '));
  return t.right(largura);
}

// An invalid date is formatted as day zero at midnight, so callers that want an empty text for
// null must test for it first, as FTextoHTML and FTextoExibicao do.
QString cvr_textoData(const QDateTime& d)
{
  const QDateTime valor = d.isValid() ? d : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  return conv::dataHoraParaTexto(valor);
}

// An invalid value gives "00:00:00"; the date part is ignored.
QString cvr_textoHora(const QDateTime& d)
{
  return (d.isValid() ? d.time() : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss"));
}

// The text of a value without regard to the column's kind or mask. Null gives an empty text, and a
// byte array is read as Latin-1, so each byte becomes one character.
QString cvr_texto(const QVariant& v)
{
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  if (v.typeId() == QMetaType::QByteArray) return QString::fromLatin1(v.toByteArray());
  return conv::paraTexto(v);
}

// Writes a file under a temporary name beside the target, then puts it in
// the target's place (an existing file of that name is replaced).
void cvr_gravaSubstituindo(const QString& destino, const std::function<void(const QString&)>& grava)
{
  // The temporary file keeps the target's extension and directory: "vendas.xlsx" is written as
  // "~vendas.parcial.xlsx". Sharing the directory lets the final rename stay within one volume.
  const QFileInfo info(destino);
  const QString sufixo = info.suffix().isEmpty() ? QStringLiteral("tmp") : info.suffix();
  const QString temporario =
    info.dir().filePath(QStringLiteral("~") + info.completeBaseName() + QStringLiteral(".parcial.") + sufixo);
  // A leftover from an interrupted export is cleared first.
  QFile::remove(temporario);
  // Whatever the writer throws, including an exception from a progress callback, removes the
  // partial file and goes on to the caller. The target has not been touched at this point.
  try {
    grava(temporario);
  } catch (...) {
    QFile::remove(temporario);
    throw;
  }
  // QFile::rename does not overwrite, so the old file has to go first. If it can't be removed, for
  // instance because another program holds it open, the new file is dropped and the old one stays.
  if (QFileInfo::exists(destino) && !QFile::remove(destino)) {
    QFile::remove(temporario);
    throw EErro(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(QDir::toNativeSeparators(destino)));
  }
  if (!QFile::rename(temporario, destino)) {
    QFile::remove(temporario);
    throw EErro(QStringLiteral("Não foi possível criar o arquivo %1.").arg(QDir::toNativeSeparators(destino)));
  }
}

void cvr_gravaBytes(const QString& arquivo, const QByteArray& bytes)
{
  QFile f(arquivo);
  // The conditions run left to right and stop at the first failure, so errorString describes the
  // step that failed. The flush brings out errors still held in the buffer, such as a full disk,
  // before the file is renamed.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1:\r%2").arg(QDir::toNativeSeparators(arquivo), f.errorString()));
  f.close();
}

// Joins a result column to its settings by name, ignoring case and outer blanks. The first match
// wins; a column without one keeps an empty mask and no totalling, and then gets the defaults of
// its kind.
TColunaExportacao cvr_coluna(const QString& nome, TTipoCampo tipo, int tamanho, const QList<TConfigCampo>& campos)
{
  TColunaExportacao c;
  c.nome = nome;
  c.tipo = tipo;
  c.tamanho = tamanho;
  for (const TConfigCampo& cfg : campos)
    if (cfg.nome.trimmed().compare(nome.trimmed(), Qt::CaseInsensitive) == 0) {
      c.mascara = cfg.mascara.trimmed();
      c.totaliza = cfg.totaliza;
      break;
    }
  return c;
}

} // namespace

bool TDadosExportacao::comTotais() const
{
  if (totais) return true;
  for (const TColunaExportacao& c : colunas)
    if (c.totaliza) return true;
  return false;
}

// Builds one list from queries and groups. When restricted, the inner joins drop a report that has
// no rights row at all, and both halves use the same :PUSUARIO parameter, which exists only in
// that case.
QString FSqlListaRelatorios(bool restringe)
{
  QString q = QStringLiteral("select GRel_Query.Descricao, GRel_Query.CodQuery\nfrom GRel_Query\n");
  if (restringe)
    q += QStringLiteral(" Inner Join Grel_Query_Usuarios On Grel_Query.Codquery = Grel_Query_Usuarios.Codquery\n");
  q += QStringLiteral("where (GRel_Query.QueryOculto is Null or GRel_Query.QueryOculto <> 'S')\n");
  if (restringe)
    q += QStringLiteral("  and (Grel_Query_Usuarios.Usuario is Null or Grel_Query_Usuarios.Usuario = '' or "
                        "Grel_Query_Usuarios.Usuario = Cast(:PUSUARIO as VarChar(255)))\n");
  // Union, unlike union all, removes duplicates: a report with one rights row for everybody and
  // another for the login is listed once.
  q += QStringLiteral("union\nselect GRel_Agrup.Descricao, GRel_Agrup.CodAgrup as CodQuery\nfrom GRel_Agrup\n");
  if (restringe)
    q += QStringLiteral(" Inner Join Grel_Query_Usuarios On Grel_Agrup.Codagrup = Grel_Query_Usuarios.Codquery\n"
                        "where (Grel_Query_Usuarios.Usuario is Null or Grel_Query_Usuarios.Usuario = '' or "
                        "Grel_Query_Usuarios.Usuario = Cast(:PUSUARIO as VarChar(255)))\n");
  // Columns are ordered by position because the two halves of the union take them from different
  // tables.
  q += QStringLiteral("order by 1, 2");
  return q;
}

// Each total is a correlated subquery over the items of the current invoice, so the outer query
// keeps one row per invoice instead of one per item.
QString FSqlNotasServicos()
{
  // One sum over the invoice's items per column; "S" products are services.
  const auto soma = [](const QString& expressao, const QString& condicao) {
    // The two-argument form of arg fills both places in one pass. The condition is appended to the
    // where clause, so it must be empty or begin with " and".
    return QStringLiteral("  (select Sum(%1) from NfSaidI I inner join Produto P on P.CodProd = I.CodProd\n"
                          "    where I.CodEmpresa = C.CodEmpresa and I.NumNf = C.NumNf and I.Serie = C.Serie%2)")
      .arg(expressao, condicao);
  };
  const QString valor = QStringLiteral("I.Quantidade * I.PrecoUnit - I.DescRateado");
  const QString servico = QStringLiteral(" and P.TipoProd = 'S'");
  // A product without a type counts as a product, not a service. This makes the two conditions
  // complementary, so every item falls in exactly one of the two totals and Total_Geral covers
  // both.
  const QString produto = QStringLiteral(" and (P.TipoProd is Null or P.TipoProd <> 'S')");
  return QStringLiteral("select\n  C.NumNf,\n  C.Dt_Emissao,\n  Cl.Nome,\n") + soma(valor, servico) +
         QStringLiteral(" as Total_Servicos,\n") + soma(valor, produto) + QStringLiteral(" as Total_Produto,\n") +
         soma(valor, QString()) + QStringLiteral(" as Total_Geral,\n  C.ValorIssRetido as Iss_Retido,\n") +
         soma(QStringLiteral("I.DescontoVlr"), servico) + QStringLiteral(" as Desconto_Servico,\n") +
         soma(QStringLiteral("I.DescontoVlr"), produto) +
         QStringLiteral(" as Desconto_Produto\n"
                        "from NfSaidC C\n"
                        "  inner join CdOperC O on O.CodOper = C.CodOper\n"
                        "  inner join ") +
         // The customers are read through their view, without their fingerprints.
         FVisaoRelatorio(QStringLiteral("CLIENTE")) +
         QStringLiteral(" Cl on Cl.CodCliente = C.CodCliente\n"
                        "where C.CodEmpresa = :PCodEmpresa\n"
                        "  and C.Dt_Emissao between :PData1 and :PData2\n"
                        "  and C.Cancelado = 'N'\n"
                        "  and O.TpOperacao < '5'\n"
                        "order by C.NumNf");
}

// Walks the open result from first to last and leaves it at the end. The values are copied in
// field order, which keeps value i of a row under column i.
TDadosExportacao FDadosExportacao(TConsulta& resultado, const QList<TConfigCampo>& campos)
{
  TDadosExportacao d;
  // Taken from all settings rows before any name is matched.
  for (const TConfigCampo& c : campos) d.totais |= c.totaliza;
  for (int i = 0; i < resultado.FieldCount(); ++i) {
    const TCampo& f = resultado.Fields(i);
    d.colunas.append(cvr_coluna(f.FieldName(), f.DataType(), f.Size(), campos));
  }
  // An empty result still returns its columns, so the files come out with headings and no rows.
  if (resultado.IsEmpty()) return d;
  for (resultado.First(); !resultado.Eof(); resultado.Next()) {
    QList<QVariant> linha;
    linha.reserve(resultado.FieldCount());
    for (int i = 0; i < resultado.FieldCount(); ++i) linha.append(resultado.valor(i));
    d.linhas.push_back(std::move(linha));
  }
  return d;
}

// Builds the same snapshot from an in-memory table, reading cells by row and column index, so no
// cursor is moved.
TDadosExportacao FDadosExportacao(const TDadosMemoria& resultado, const QList<TConfigCampo>& campos)
{
  TDadosExportacao d;
  for (const TConfigCampo& c : campos) d.totais |= c.totaliza;
  for (const TDadosMemoria::TDefinicaoCampo& f : resultado.campos())
    d.colunas.append(cvr_coluna(f.nome, f.tipo, f.tamanho, campos));
  for (int l = 0; l < resultado.RecordCount(); ++l) {
    QList<QVariant> linha;
    for (int i = 0; i < d.colunas.size(); ++i) linha.append(resultado.valor(l, i));
    d.linhas.push_back(std::move(linha));
  }
  return d;
}

// The rows keep the catalogue order, which matters when a name occurs twice, since cvr_coluna
// takes the first.
QList<TConfigCampo> FConfigCampos(TConexaoBanco* conexao, int codigo)
{
  TConsulta q(conexao);
  // Both statements return name, mask and totalling in the same three positions, because the
  // fields are read by index below. Groups have no totalling setting, hence the null in its place.
  if (FCodigoEhAgrupamento(codigo))
    q.setSQL(QStringLiteral("select NomeCampo as Nome, Mascara, Cast(null as VarChar(1)) as Totaliza\n"
                            "from GRel_Agrup_Campos\nwhere CodAgrup = :CODQUERY\norder by OrdemCampo"));
  else
    q.setSQL(QStringLiteral("select Nome, Mascara, Totaliza\nfrom GRel_Query_Campos\nwhere CodQuery = :CODQUERY\n"
                            "order by CodCampo"));
  q.ParamByName(QStringLiteral("CODQUERY")).setAsInteger(codigo);
  q.Open();
  QList<TConfigCampo> r;
  for (q.First(); !q.Eof(); q.Next())
    r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString(), q.Fields(2).AsString().trimmed() == u"S"});
  return r;
}

// Works like adding one to a number whose digits are A to Z. An empty text starts the series at
// "A".
void PProximaColuna(QString& coluna)
{
  if (coluna.isEmpty()) {
    coluna = QStringLiteral("A");
    return;
  }
  // From the right, each Z wraps to A and carries to the left; the first other letter goes up by
  // one and ends the carry. "AZZ" becomes "AZA", then "AAA", then "BAA".
  for (qsizetype i = coluna.size() - 1; i >= 0; --i) {
    if (coluna[i] != QLatin1Char('Z')) {
      coluna[i] = QChar(coluna[i].unicode() + 1);
      return;
    }
    coluna[i] = QLatin1Char('A');
  }
  // Reached only when every letter was Z, so the text grows by one letter.
  coluna.prepend(QLatin1Char('A'));
}

// ------------------------------------------------------------------ simple print

int FLarguraColuna(const TColunaExportacao& c)
{
  int largura = 0;
  switch (cvr_tipo(c.tipo)) {
  case cvr_Tipo::Inteiro:
  case cvr_Tipo::Real: largura = c.mascara.isEmpty() ? 12 : int(c.mascara.size()); break;
  case cvr_Tipo::Data: largura = c.mascara.isEmpty() ? 16 : int(c.mascara.size()); break;
  case cvr_Tipo::Hora: largura = c.mascara.isEmpty() ? 8 : int(c.mascara.size()); break;
  case cvr_Tipo::Outro: largura = c.tamanho; break;
  }
  return cvr_arredondaLargura(std::max(largura, int(c.nome.size())));
}

// Ignores the column's kind and size, because the total is a number even under a text or date
// column, where it counts rows. A text column of size 40 is 58 wide, but its total is
// right-aligned in the first 18 positions.
int FLarguraTotal(const TColunaExportacao& c)
{
  const int largura = c.mascara.isEmpty() ? 12 : int(c.mascara.size());
  return cvr_arredondaLargura(std::max(largura, int(c.nome.size())));
}

// Numbers are aligned right and everything else left. The mask's own padding is trimmed first so
// that only the column width decides the alignment.
QString FValorColuna(const TColunaExportacao& c, const QVariant& v)
{
  const int largura = FLarguraColuna(c);
  switch (cvr_tipo(c.tipo)) {
  case cvr_Tipo::Inteiro:
    return cvr_direita(
      FFormataValor(c.mascara.isEmpty() ? QStringLiteral("#,##0") : c.mascara, double(conv::paraInteiro64(v))).trimmed(),
      largura);
  case cvr_Tipo::Real:
    return cvr_direita(FFormataValor(c.mascara.isEmpty() ? QStringLiteral("#,##0.00") : c.mascara, conv::paraReal(v)).trimmed(),
                       largura);
  case cvr_Tipo::Data: {
    const QDateTime d = cvr_dataHora(v);
    const QString t = c.mascara.isEmpty() ? cvr_textoData(d) : FFormataDataHora(c.mascara, d);
    // The last argument truncates, so a text longer than the column can't run into the next one.
    return t.leftJustified(largura, QLatin1Char(' '), true);
  }
  case cvr_Tipo::Hora: {
    const QDateTime d = cvr_dataHora(v);
    const QString t = c.mascara.isEmpty() ? cvr_textoHora(d) : FFormataDataHora(c.mascara, d);
    return t.leftJustified(largura, QLatin1Char(' '), true);
  }
  case cvr_Tipo::Outro: break;
  }
  return cvr_texto(v).leftJustified(largura, QLatin1Char(' '), true);
}

// Lays the column names out at the positions where PImprimeSimples prints the values. The wrapping
// rule and the gap of 2 are the same in both and must change together.
TCabecalhoSimples FCabecalhoSimples(const TDadosExportacao& dados, int larguraPagina)
{
  QStringList linhas{QString()};
  int posicao = 0;
  for (const TColunaExportacao& c : dados.colunas) {
    const int largura = FLarguraColuna(c);
    // With a page of 80 and widths 18, 58 and 18, the columns start at 0 and 20, and the third
    // would need 80 + 18, so it opens a new line. The test for position 0 keeps a column wider
    // than the page from leaving an empty line before it.
    if (posicao != 0 && posicao + largura > larguraPagina) {
      linhas.append(QString());
      posicao = 0;
    }
    QString& linha = linhas.last();
    // The line is first padded to the column's position, which supplies the two blanks after the
    // previous name.
    linha = linha.leftJustified(posicao, QLatin1Char(' ')) + c.nome.leftJustified(largura, QLatin1Char(' '));
    posicao += largura + 2;
  }
  const auto semBrancosFinais = [](const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
  };
  TCabecalhoSimples r;
  // Blanks are stripped before the suffix is added, so the suffix follows the last name directly.
  // A heading line that does not exist still yields the suffix alone.
  r.colHeader1 = semBrancosFinais(linhas.value(0)) + QStringLiteral(",000");
  r.colHeader2 = semBrancosFinais(linhas.value(1)) + QStringLiteral(",000");
  // From the third line on, all heading lines share the last field, separated by carriage returns.
  QStringList resto;
  for (int i = 2; i < linhas.size(); ++i) resto << semBrancosFinais(linhas[i]);
  r.colHeader3 = resto.join(QLatin1Char('\r')) + QStringLiteral(",000");
  return r;
}

// Prints each record over as many lines as its columns need and adds up the totals on the way, in
// a single pass over the rows.
void PImprimeSimples(TPrintFast& motor, const TDadosExportacao& dados)
{
  const int largura = motor.PageWidth;
  const bool totais = dados.comTotais();
  // One sum per column, by index, including columns that are not totalled, which stay at zero.
  std::vector<double> soma(size_t(dados.colunas.size()), 0.0);
  // Cells are printed with the last argument false and stay on the current line; this empty text
  // with true ends it.
  const auto fimLinha = [&motor] { motor.PrintText({}, QString(), 0, true); };
  const auto semBrancosFinais = [](const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
  };

  for (const QList<QVariant>& registro : dados.linhas) {
    int posicao = 0, linhas = 1;
    for (int i = 0; i < dados.colunas.size(); ++i) {
      const TColunaExportacao& c = dados.colunas[i];
      const int w = FLarguraColuna(c);
      if (posicao != 0 && posicao + w > largura) {
        fimLinha();
        ++linhas;
        posicao = 0;
      }
      const QVariant v = registro.value(i);
      const QString texto = semBrancosFinais(FValorColuna(c, v));
      if (!texto.isEmpty()) motor.PrintText({}, texto, posicao, false);
      // The sum takes the raw value rather than the printed text, so rounding by the mask does not
      // build up. A column that is not numeric adds 1 per record, nulls included.
      if (totais && c.totaliza) soma[size_t(i)] += cvr_numerico(c.tipo) ? conv::paraReal(v) : 1.0;
      posicao += w + 2;
    }
    fimLinha();
    // A dotted line closes each record that took more than one line, so that its lines are seen as
    // a unit.
    if (linhas > 1) motor.PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('.'), largura), 0, true);
  }

  if (!totais) return;
  motor.PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('-'), largura), 0, true);
  int posicao = 0;
  // Repeats the wrapping of the rows so that each total lands under its own column. It uses
  // FLarguraColuna for the positions even though the cell itself has the width of FLarguraTotal.
  for (int i = 0; i < dados.colunas.size(); ++i) {
    const TColunaExportacao& c = dados.colunas[i];
    const int w = FLarguraColuna(c);
    if (posicao != 0 && posicao + w > largura) {
      fimLinha();
      posicao = 0;
    }
    if (c.totaliza) {
      // Without a mask, only a real column shows decimals; integer sums and row counts do not.
      const QString mascara = !c.mascara.isEmpty()                    ? c.mascara
                              : cvr_tipo(c.tipo) == cvr_Tipo::Real ? QStringLiteral("#,##0.00")
                                                                      : QStringLiteral("#,##0");
      motor.PrintText({}, cvr_direita(FFormataValor(mascara, soma[size_t(i)]).trimmed(), FLarguraTotal(c)), posicao, false);
    } else if (i == 0) {
      motor.PrintText({}, QStringLiteral("TOTAL"), 0, false);
    }
    posicao += w + 2;
  }
  fimLinha();
}

// ------------------------------------------------------------------ Excel

QString FFormatoExcel(const TColunaExportacao& c)
{
  // Masks use "y" for years and "n" for minutes, while the spreadsheet shows "a" and "m":
  // "dd/mm/yyyy hh:nn" becomes "dd/mm/aaaa hh:mm".
  const auto local = [](QString m) { return m.replace(QLatin1Char('y'), QLatin1Char('a')).replace(QLatin1Char('n'), QLatin1Char('m')); };
  switch (cvr_tipo(c.tipo)) {
  case cvr_Tipo::Inteiro:
  case cvr_Tipo::Real: return c.mascara;
  case cvr_Tipo::Data: return c.mascara.isEmpty() ? QStringLiteral("dd/mm/aaaa") : local(c.mascara);
  case cvr_Tipo::Hora: return c.mascara.isEmpty() ? QStringLiteral("hh:mm") : local(c.mascara);
  case cvr_Tipo::Outro: break;
  }
  return QStringLiteral("#");
}

namespace {

// The workbook keeps number formats in its own notation: the years that the
// spreadsheet shows as "a" are written "y".
QString cvr_formatoArquivo(const TColunaExportacao& c)
{
  QString f = FFormatoExcel(c);
  const cvr_Tipo k = cvr_tipo(c.tipo);
  // Limited to dates and times because in a number mask an "a" can only be literal text.
  if (k == cvr_Tipo::Data || k == cvr_Tipo::Hora) f.replace(QLatin1Char('a'), QLatin1Char('y'));
  return f;
}

// Turns the library's return codes into exceptions. Wrapped round each cell write, it stops the
// export on limits such as too many rows or too long a text instead of leaving cells out.
void cvr_verificaExcel(lxw_error erro)
{
  if (erro != LXW_NO_ERROR) throw EErro(QString::fromUtf8(lxw_strerror(erro)));
}


// Builds the workbook through the library, which writes the finished file only in workbook_close.
// Row 0 holds the headings, so record r goes to row r + 1.
void cvr_escreveExcel(const QString& arquivo, const TDadosExportacao& dados, const TProgressoExportacao& progresso)
{
  lxw_workbook* livro = workbook_new(arquivo.toUtf8().constData());
  if (!livro) throw EErro(QStringLiteral("Não foi possível criar o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)));
  try {
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Plan1");
    // The classic table look: a bold heading over a ruled line.
    lxw_format* titulo = workbook_add_format(livro);
    format_set_bold(titulo);
    format_set_bottom(titulo, LXW_BORDER_THIN);
    format_set_top(titulo, LXW_BORDER_THIN);
    QList<lxw_format*> formatos;
    // Columns with the same number format share one format object. A null entry means the default
    // format.
    QHash<QString, lxw_format*> porFormato;
    for (const TColunaExportacao& c : dados.colunas) {
      const QString f = cvr_formatoArquivo(c);
      lxw_format* fmt = nullptr;
      if (!f.isEmpty()) {
        fmt = porFormato.value(f);
        if (!fmt) {
          fmt = workbook_add_format(livro);
          format_set_num_format(fmt, f.toUtf8().constData());
          porFormato.insert(f, fmt);
        }
      }
      formatos.append(fmt);
    }
    lxw_col_t coluna = 0;
    for (const TColunaExportacao& c : dados.colunas)
      cvr_verificaExcel(worksheet_write_string(folha, 0, coluna++, c.nome.toUtf8().constData(), titulo));

    const int total = int(dados.linhas.size());
    for (int r = 0; r < total; ++r) {
      // Called before the record is written, counting from 1. An exception thrown by the callback
      // cancels the export through the catch below.
      if (progresso) progresso(r + 1, total);
      const lxw_row_t linha = lxw_row_t(r + 1);
      const QList<QVariant>& registro = dados.linhas[size_t(r)];
      for (int i = 0; i < dados.colunas.size(); ++i) {
        const TColunaExportacao& c = dados.colunas[i];
        const QVariant v = registro.value(i);
        const lxw_col_t col = lxw_col_t(i);
        lxw_format* fmt = formatos[i];
        switch (cvr_tipo(c.tipo)) {
        case cvr_Tipo::Inteiro:
          cvr_verificaExcel(worksheet_write_number(folha, linha, col, double(conv::paraInteiro64(v)), fmt));
          break;
        case cvr_Tipo::Real: cvr_verificaExcel(worksheet_write_number(folha, linha, col, conv::paraReal(v), fmt)); break;
        case cvr_Tipo::Data:
        case cvr_Tipo::Hora:
          if (v.isNull()) {
            // A null date or time is written as the number 0, not left blank.
            cvr_verificaExcel(worksheet_write_number(folha, linha, col, 0, fmt));
          } else {
            QDateTime d = cvr_dataHora(v);
            // The spreadsheet's dates start on 1/1/1900; a time alone is a fraction of a day.
            if (d.date() < QDate(1900, 1, 1)) {
              cvr_verificaExcel(worksheet_write_number(folha, linha, col, FDataHoraParaNumero(d), fmt));
            } else {
              lxw_datetime x = FDataExcel(d, true);
              cvr_verificaExcel(worksheet_write_datetime(folha, linha, col, &x, fmt));
            }
          }
          break;
        case cvr_Tipo::Outro:
          // Always a text cell: a value beginning with "=" is never a formula.
          cvr_verificaExcel(worksheet_write_string(folha, linha, col, cvr_texto(v).toUtf8().constData(), fmt));
          break;
        }
      }
    }
    const lxw_error erro = workbook_close(livro);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before the
    // result is checked; otherwise the catch would close it a second time.
    livro = nullptr;
    cvr_verificaExcel(erro);
  } catch (...) {
    // Closing is also how the memory is released. The file this may produce is the temporary one,
    // which cvr_gravaSubstituindo then removes.
    if (livro) workbook_close(livro);
    throw;
  }
}

// ------------------------------------------------------------------ dBase

struct cvr_CampoDbf {
  char tipo;
  int largura;
  int decimais;
};

// The widths fit the longest value: 11 for -2147483648, 20 for the lowest 64-bit integer and 5 for
// "False". Type T takes 8 bytes, two 32-bit numbers. A text keeps its declared size within 1 to
// 254, since the descriptor stores the width in a single byte.
cvr_CampoDbf cvr_campoDbf(const TColunaExportacao& c)
{
  switch (c.tipo) {
  case TTipoCampo::ftInteger: return {'N', 11, 0};
  case TTipoCampo::ftLargeint: return {'N', 20, 0};
  case TTipoCampo::ftFloat: return {'N', 20, 4};
  case TTipoCampo::ftDateTime:
  case TTipoCampo::ftTime: return {'T', 8, 0};
  case TTipoCampo::ftString: return {'C', std::clamp(c.tamanho, 1, 254), 0};
  case TTipoCampo::ftBoolean: return {'C', 5, 0};
  default: return {'C', 254, 0};
  }
}

// Field names of a dBase table: at most 10 characters, letters, digits and
// "_", unique.
QStringList cvr_nomesDbf(const QList<TColunaExportacao>& colunas)
{
  QStringList r;
  QSet<QString> usados;
  for (const TColunaExportacao& c : colunas) {
    QString base;
    // Other characters are dropped, not replaced, so an accented letter disappears from the name.
    for (QChar ch : win1252::maiusculas(c.nome.trimmed()))
      if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_') base += ch;
    // A name must begin with a letter or "_"; one left empty becomes "C".
    if (base.isEmpty() || base[0].isDigit()) base.prepend(QLatin1Char('C'));
    base = base.left(10);
    QString nome = base;
    // The counter takes the place of the last characters to stay within 10. If "Total_Servicos"
    // has already given "TOTAL_SERV", a second name with the same start becomes "TOTAL_SER1".
    for (int n = 1; usados.contains(nome); ++n) {
      const QString sufixo = QString::number(n);
      nome = base.left(10 - int(sufixo.size())) + sufixo;
    }
    usados.insert(nome);
    r << nome;
  }
  return r;
}

// Little-endian integers of the dBase header.
void cvr_poeLE(char* destino, quint32 valor, int bytes)
{
  for (int b = 0; b < bytes; ++b) destino[b] = char((valor >> (8 * b)) & 0xFF);
}

// A dBase III table: the 32-byte header, one 32-byte descriptor per field,
// the 0x0D terminator, the records (each led by the " " of a live record)
// and the 0x1A end-of-file mark.
void cvr_escreveDbf(const QString& arquivo, const TDadosExportacao& dados)
{
  const auto falhaGravar = [&] {
    return EErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)));
  };
  QFile saida(arquivo);
  if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EErro(QStringLiteral("Não foi possível criar o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)));

  const QStringList nomes = cvr_nomesDbf(dados.colunas);
  std::vector<cvr_CampoDbf> campos;
  for (int i = 0; i < dados.colunas.size(); ++i) campos.push_back(cvr_campoDbf(dados.colunas[i]));
  // Starts at 1 for the mark that leads each record.
  int tamanhoRegistro = 1;
  for (const cvr_CampoDbf& f : campos) tamanhoRegistro += f.largura;
  const int tamanhoCabecalho = 32 + 32 * int(campos.size()) + 1;
  // The header stores both sizes in 16 bits, so a larger table would record a wrong size and be
  // unreadable.
  if (tamanhoRegistro > 0xFFFF || tamanhoCabecalho > 0xFFFF)
    throw EErro(QStringLiteral("Não foi possível criar o arquivo %1: campos demais para uma tabela dBase.")
                    .arg(QDir::toNativeSeparators(arquivo)));

  QByteArray cabecalho(tamanhoCabecalho, '\0');
  const QDate hoje = QDate::currentDate();
  cabecalho[0] = char(0x03);
  // The year is stored in one byte as an offset from 1900, so 2024 is 124.
  cabecalho[1] = char(hoje.year() - 1900);
  cabecalho[2] = char(hoje.month());
  cabecalho[3] = char(hoje.day());
  cvr_poeLE(cabecalho.data() + 4, quint32(dados.linhas.size()), 4);
  cvr_poeLE(cabecalho.data() + 8, quint32(tamanhoCabecalho), 2);
  cvr_poeLE(cabecalho.data() + 10, quint32(tamanhoRegistro), 2);
  // Texts in the Windows code page (language driver 3).
  cabecalho[29] = char(0x03);
  for (size_t i = 0; i < campos.size(); ++i) {
    char* d = cabecalho.data() + 32 + 32 * int(i);
    const QByteArray nome = nomes[int(i)].toLatin1().left(10);
    // At most 10 of the 11 name bytes are filled; the zero fill of the header ends the name.
    std::memcpy(d, nome.constData(), size_t(nome.size()));
    d[11] = campos[i].tipo;
    d[16] = char(campos[i].largura);
    d[17] = char(campos[i].decimais);
  }
  cabecalho[tamanhoCabecalho - 1] = char(0x0D);
  if (saida.write(cabecalho) != cabecalho.size()) throw falhaGravar();

  for (const QList<QVariant>& registro : dados.linhas) {
    // The blanks serve both as the live mark in byte 0 and as the content of null or short fields.
    QByteArray bruto(tamanhoRegistro, ' ');
    int posicao = 1;
    for (int i = 0; i < dados.colunas.size(); ++i) {
      const cvr_CampoDbf& f = campos[size_t(i)];
      const QVariant v = registro.value(i);
      char* destino = bruto.data() + posicao;
      // Moved on before any continue below, so that a null or a date field can't shift the fields
      // after it.
      posicao += f.largura;
      if (f.tipo == 'T') {
        // Day number (Julian) and milliseconds since midnight, both 32-bit little-endian; empty: zeros.
        qint32 dia = 0, ms = 0;
        if (!v.isNull()) {
          const QDateTime d = cvr_dataHora(v);
          dia = qint32(d.date().toJulianDay());
          ms = qint32(d.time().msecsSinceStartOfDay());
        }
        cvr_poeLE(destino, quint32(dia), 4);
        cvr_poeLE(destino + 4, quint32(ms), 4);
        continue;
      }
      if (v.isNull()) continue;
      QByteArray texto;
      if (f.tipo == 'N') {
        texto = f.decimais > 0 ? QByteArray::number(conv::paraReal(v), 'f', f.decimais)
                               : QByteArray::number(qlonglong(conv::paraInteiro64(v)));
        // A number wider than its field is shown as asterisks, since cutting digits would leave a
        // plausible but wrong value.
        if (texto.size() > f.largura) texto = QByteArray(f.largura, '*');
        texto = texto.rightJustified(f.largura, ' ');
      } else {
        // Cut after encoding because the width counts bytes of the code page.
        texto = win1252::codificar(cvr_texto(v)).left(f.largura);
      }
      std::memcpy(destino, texto.constData(), size_t(std::min<qsizetype>(texto.size(), f.largura)));
    }
    if (saida.write(bruto) != bruto.size()) throw falhaGravar();
  }
  if (!saida.putChar(char(0x1A)) || !saida.flush()) throw falhaGravar();
  saida.close();
  // Closing can still report a write error, so it is checked before the file takes the target's
  // place.
  if (saida.error() != QFileDevice::NoError) throw falhaGravar();
}

// ------------------------------------------------------------------ HTML and XML

// Markup characters as entities; characters the Windows code page lacks as
// numeric references, so that the page's bytes keep every character.
QString cvr_escapaHtml(const QString& texto)
{
  QString r;
  r.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    switch (c.unicode()) {
    case u'&': r += QStringLiteral("&amp;"); continue;
    case u'<': r += QStringLiteral("&lt;"); continue;
    case u'>': r += QStringLiteral("&gt;"); continue;
    case u'"': r += QStringLiteral("&quot;"); continue;
    default: break;
    }
    if (win1252::representavel(c)) {
      r += c;
      continue;
    }
    uint codigo = c.unicode();
    // A character outside the basic plane occupies two units and must give one reference: U+1F600
    // becomes "&#128512;". The increment skips the second unit.
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
      codigo = QChar::surrogateToUcs4(c, texto[++i]);
    r += QStringLiteral("&#%1;").arg(codigo);
  }
  return r;
}

// Accented letters are accepted, but blanks and a leading digit are not. Names beginning with
// "xml" in any case are reserved by the standard.
bool cvr_nomeXmlValido(const QString& nome)
{
  if (nome.isEmpty()) return false;
  const QChar p = nome[0];
  if (!(p.isLetter() || p == u'_')) return false;
  for (QChar c : nome)
    if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.')) return false;
  return !nome.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

// Characters that XML 1.0 cannot hold become "?".
QString cvr_textoXml(const QString& texto)
{
  QString r = texto;
  for (QChar& c : r) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF) c = QLatin1Char('?');
  }
  return r;
}

} // namespace

void PGravaExcel(const QString& arquivo, const TDadosExportacao& dados, const TProgressoExportacao& progresso)
{
  cvr_gravaSubstituindo(arquivo, [&](const QString& t) { cvr_escreveExcel(t, dados, progresso); });
}

void PGravaDBF(const QString& arquivo, const TDadosExportacao& dados)
{
  cvr_gravaSubstituindo(arquivo, [&](const QString& t) { cvr_escreveDbf(t, dados); });
}

// Unlike the simple print, a null gives an empty cell. The text is formatted first, then escaped,
// and only then wrapped in its paragraph tag, so the tag itself is not escaped.
QString FTextoHTML(const TColunaExportacao& c, const QVariant& v)
{
  if (v.isNull()) return {};
  switch (cvr_tipo(c.tipo)) {
  case cvr_Tipo::Inteiro: {
    const qint64 n = conv::paraInteiro64(v);
    // Without a mask the plain digits appear with no thousands separator, so 1234 stays "1234".
    const QString t = c.mascara.isEmpty() ? QString::number(n) : FFormataValor(c.mascara, double(n)).trimmed();
    return QStringLiteral("<P ALIGN=RIGHT>%1</P>").arg(cvr_escapaHtml(t));
  }
  case cvr_Tipo::Real: {
    const double n = conv::paraReal(v);
    const QString t = c.mascara.isEmpty() ? conv::realParaTexto(n) : FFormataValor(c.mascara, n).trimmed();
    return QStringLiteral("<P ALIGN=RIGHT>%1</P>").arg(cvr_escapaHtml(t));
  }
  case cvr_Tipo::Data: {
    const QDateTime d = cvr_dataHora(v);
    return cvr_escapaHtml(c.mascara.isEmpty() ? cvr_textoData(d) : FFormataDataHora(c.mascara, d));
  }
  case cvr_Tipo::Hora: {
    const QDateTime d = cvr_dataHora(v);
    return cvr_escapaHtml(c.mascara.isEmpty() ? cvr_textoHora(d) : FFormataDataHora(c.mascara, d));
  }
  case cvr_Tipo::Outro: break;
  }
  return cvr_escapaHtml(cvr_texto(v));
}

void PGravaHTML(const QString& arquivo, const TDadosExportacao& dados)
{
  QStringList l{QStringLiteral("<HTML>"), QStringLiteral("<BODY>"), QStringLiteral("<TABLE BORDER=1>"),
                QStringLiteral("<TR BGCOLOR=\"#E0E0E0\">")};
  for (const TColunaExportacao& c : dados.colunas) l << QStringLiteral("<TD>%1</TD>").arg(cvr_escapaHtml(c.nome));
  l << QStringLiteral("</TR>");
  for (const QList<QVariant>& registro : dados.linhas) {
    l << QStringLiteral("<TR>");
    for (int i = 0; i < dados.colunas.size(); ++i)
      l << QStringLiteral("<TD>%1</TD>").arg(FTextoHTML(dados.colunas[i], registro.value(i)));
    l << QStringLiteral("</TR>");
  }
  l << QStringLiteral("</TABLE>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
  // The page is built whole in memory before any file is opened. The escaping has already replaced
  // what the code page lacks, so the encoding loses no characters.
  const QByteArray bytes = win1252::codificar(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  cvr_gravaSubstituindo(arquivo, [&](const QString& t) { cvr_gravaBytes(t, bytes); });
}

// Ignores the mask, so the XML values do not change with the column settings. Null gives an empty
// text.
QString FTextoExibicao(const TColunaExportacao& c, const QVariant& v)
{
  if (v.isNull()) return {};
  switch (cvr_tipo(c.tipo)) {
  case cvr_Tipo::Inteiro: return QString::number(conv::paraInteiro64(v));
  case cvr_Tipo::Real: return conv::realParaTexto(conv::paraReal(v));
  case cvr_Tipo::Data: return cvr_textoData(cvr_dataHora(v));
  case cvr_Tipo::Hora: return cvr_textoHora(cvr_dataHora(v));
  case cvr_Tipo::Outro: break;
  }
  return cvr_texto(v);
}

void PGravaXML(const QString& arquivo, const TDadosExportacao& dados, const TProgressoExportacao& progresso)
{
  // Column names become element names, so all are checked before any row is processed; one invalid
  // name rejects the whole export and creates no file.
  for (const TColunaExportacao& c : dados.colunas)
    if (!cvr_nomeXmlValido(c.nome))
      throw EErro(QStringLiteral("O nome do campo \"%1\" não é um nome válido de elemento XML.").arg(c.nome));
  QByteArray bytes;
  {
    QXmlStreamWriter xml(&bytes);
    xml.writeStartElement(QStringLiteral("DataSet"));
    const int total = int(dados.linhas.size());
    for (int r = 0; r < total; ++r) {
      // Progress covers building the text in memory; the file is written after the last call.
      if (progresso) progresso(r + 1, total);
      xml.writeStartElement(QStringLiteral("row"));
      const QList<QVariant>& registro = dados.linhas[size_t(r)];
      for (int i = 0; i < dados.colunas.size(); ++i)
        xml.writeTextElement(dados.colunas[i].nome, cvr_textoXml(FTextoExibicao(dados.colunas[i], registro.value(i))));
      xml.writeEndElement();
    }
    xml.writeEndElement();
    if (xml.hasError()) throw EErro(QStringLiteral("Não foi possível montar o arquivo XML."));
  }
  cvr_gravaSubstituindo(arquivo, [&](const QString& t) { cvr_gravaBytes(t, bytes); });
}

} // namespace ExprRelatorio
