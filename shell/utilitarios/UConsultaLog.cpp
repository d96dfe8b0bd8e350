/*
 * Builds one SQL statement over two log tables, reads its rows into TLinha and prints them.
 * PPreparaConsulta decides from the module which tables take part, writes the conditions of each
 * and then sets the parameters; FLinhas opens that query and collects the rows through
 * FLinhaAtual. For a report, PDefineCabecalho must fill the page header before PImprime writes the
 * rows, and both share the same column positions. Only the fixed lists and headings are kept
 * between calls.
 */
#include "shell/utilitarios/UConsultaLog.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "reporting/textprint/UPrintFast.h"

namespace {
const QString kClDav = QStringLiteral("DAV");
const QString kClTabelaDav = QStringLiteral("PARAMDAV");
const QString kClAcaoDav = QStringLiteral("Configuração");
} // namespace

const QStringList& TConsultaLog::FModulos()
{
  static const QStringList m{"FAT", "PAG", "REC", "BAN", "CXA", "MAT", "SPD", "DAV"};
  return m;
}

bool TConsultaLog::FModuloValido(const QString& codigo)
{
  // Normalised the same way as in PPreparaConsulta, so a code accepted here, such as " fat ", also
  // filters there as FAT.
  const QString c = codigo.trimmed().toUpper();
  return c.isEmpty() || FModulos().contains(c);
}

QString TConsultaLog::FFormataChave(const QString& tabela, const QString& chave)
{
  // Key 123 becomes 00000123 for CLIENTE and 000123 for PRODUTO; without the padding an exact
  // comparison would miss the stored key.
  const QString t = tabela.trimmed().toUpper();
  if (t == QLatin1String("CLIENTE")) return FZeroEsquerda(chave, 8);
  if (t == QLatin1String("FORNECE") || t == QLatin1String("PRODUTO")) return FZeroEsquerda(chave, 6);
  return chave;
}

void TConsultaLog::PPreparaConsulta(TConsulta& q, const TFiltroLog& f)
{
  const QString modulo = f.modulo.trimmed().toUpper();
  const QString usuario = f.usuario.trimmed();
  const QString tabela = f.nomeTab.trimmed();
  const QString chave = f.chave.trimmed();
  const QString acao = f.acao.trimmed();
  // An empty module takes both parts, DAV takes LogConfigDav alone and FAT takes MovLog alone. At
  // least one flag is true, so the statement always has a select.
  const bool comDav = modulo.isEmpty() || modulo == kClDav;
  const bool comMovLog = modulo != kClDav;

  // The conditions of one part, written with that part's own columns.
  const auto condicoes = [&](const QString& colTabela, const QString& colChave, const QString& colAcao,
                             bool filtraSistema) {
    // An empty filter adds no condition. The parameters are set further down under the same tests,
    // so a condition and its parameter must be changed together.
    QStringList c;
    if (!usuario.isEmpty()) c << QStringLiteral("And Usuario = :ParUsuario");
    // The DAV part passes false: its Sistema is a constant of the select, and comDav has already
    // decided whether it takes part.
    if (filtraSistema && !modulo.isEmpty()) c << QStringLiteral("And Sistema = :ParSistema");
    if (!tabela.isEmpty()) c << QStringLiteral("And ") + colTabela + QStringLiteral(" = :ParNomeTab");
    if (!chave.isEmpty())
      c << QStringLiteral("And ") + colChave + (f.buscaParcial ? QStringLiteral(" like :ParChave") : QStringLiteral(" = :ParChave"));
    if (!acao.isEmpty()) c << QStringLiteral("And ") + colAcao + QStringLiteral(" = :PAcao");
    return c;
  };

  TLinhasSQL& s = q.SQL();
  s.Clear();
  if (comDav) {
    // Column count and order must match the MovLog select below, because Union pairs columns by
    // position; it also merges rows that are equal in every column.
    s << QStringLiteral("select 'PARAMDAV' as NomeTab, ") << QStringLiteral("cast(Id as varchar(250)) as Chave, ")
      << QStringLiteral("'Configuração' as Acao, Usuario, DATA, hora, ") << QStringLiteral("'DAV' as Sistema, ")
      << QStringLiteral("cast(SUBSTRING(Observacao FROM 1 FOR 250) as varchar(250)) as Observacao, ")
      << QStringLiteral("CAST(SUBSTRING(Observacao from 1 for 2000) as varchar(2000)) OBSCOMPLETA")
      << QStringLiteral("from LogConfigDav ") << QStringLiteral(" WHERE DATA BETWEEN :ParDataIni AND :ParDataFim ");
    // Constants stand in for the columns here, so filtering by another table or action makes the
    // condition false and this part returns nothing.
    for (const QString& c : condicoes(QStringLiteral("'PARAMDAV'"), QStringLiteral("cast(Id as varchar(250))"),
                                      QStringLiteral("'Configuração'"), false))
      s << c;
    if (comMovLog) s << QStringLiteral(" Union ");
  }
  if (comMovLog) {
    s << QStringLiteral("Select NomeTab, Chave, Acao, Usuario, ")
      << QStringLiteral("Data, Hora, Sistema, Observacao, CAST( OBSERVACAO AS BLOB50) OBSCOMPLETA ")
      << QStringLiteral("From MovLog ") << QStringLiteral(" WHERE DATA BETWEEN :ParDataIni AND :ParDataFim ");
    for (const QString& c : condicoes(QStringLiteral("NomeTab"), QStringLiteral("Chave"), QStringLiteral("Acao"), true))
      s << c;
  }
  // Sorts by position, since the order applies to the joined result: 5 is the date and 6 the hour
  // in both selects.
  s << QStringLiteral(" ORDER BY 5, 6 ");

  const QDate ini = f.dataIni.isValid() ? f.dataIni : QDate(1950, 1, 1);
  const QDate fim = f.dataFim.isValid() ? f.dataFim : QDate(2999, 12, 31);
  // From the start of the first day to the last second of the final one, so both end days are
  // included whole.
  q.ParamByName(QStringLiteral("ParDataIni")).setAsDateTime(QDateTime(ini, QTime(0, 0, 0)));
  q.ParamByName(QStringLiteral("ParDataFim")).setAsDateTime(QDateTime(fim, QTime(23, 59, 59)));
  if (!usuario.isEmpty()) q.ParamByName(QStringLiteral("ParUsuario")).setAsString(usuario);
  // ParSistema exists only in the MovLog part; with module DAV the statement does not name it.
  if (comMovLog && !modulo.isEmpty()) q.ParamByName(QStringLiteral("ParSistema")).setAsString(modulo);
  if (!tabela.isEmpty()) q.ParamByName(QStringLiteral("ParNomeTab")).setAsString(tabela);
  // A partial search wraps the text as typed, so 12 becomes %12% and matches anywhere in the key.
  // An exact search on CLIENTE looks for 00000012 instead.
  if (!chave.isEmpty())
    q.ParamByName(QStringLiteral("ParChave"))
      .setAsString(f.buscaParcial ? QLatin1Char('%') + chave + QLatin1Char('%') : FFormataChave(tabela, chave));
  if (!acao.isEmpty()) q.ParamByName(QStringLiteral("PAcao")).setAsString(acao);
}

// Reads the row the query stands on without moving it; the query must be open and carry the column
// names given by PPreparaConsulta.
TConsultaLog::TLinha TConsultaLog::FLinhaAtual(const TConsulta& q)
{
  const auto t = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); };
  TLinha l;
  l.nomeTab = t("NOMETAB");
  l.chave = t("CHAVE");
  l.acao = t("ACAO");
  l.usuario = t("USUARIO");
  l.data = q.FieldByName(QStringLiteral("DATA")).AsDateTime();
  l.hora = t("HORA");
  l.sistema = t("SISTEMA");
  l.observacao = t("OBSERVACAO");
  l.obsCompleta = t("OBSCOMPLETA");
  return l;
}

QList<TConsultaLog::TLinha> TConsultaLog::FLinhas(TConexaoBanco* cn, const TFiltroLog& filtro)
{
  TConsulta q(cn);
  PPreparaConsulta(q, filtro);
  q.Open();
  QList<TLinha> r;
  for (q.First(); !q.Eof(); q.Next()) r << FLinhaAtual(q);
  return r;
}

const QString& TConsultaLog::FLinhaColunas()
{
  // The widths follow the columns used in PImprime: Usuario at 14, Ação at 27, Data at 41, Sistema
  // at 65 and Chave at 74. Moving one means moving the other.
  static const QString l =
    QStringLiteral("Tabela        Usuario      Ação          Data       Hora         Sistema  Chave     ");
  return l;
}

QStringList TConsultaLog::FLinhasObservacao(const QString& obs)
{
  // The length is judged without outer blanks, but the text is returned and cut with them. A text
  // of 200 characters gives pieces of 78, 79 and 43.
  if (obs.trimmed().size() < 80) return obs.trimmed().isEmpty() ? QStringList() : QStringList{obs};
  QStringList r{obs.left(78)};
  for (qsizetype i = 78; i < obs.size(); i += 79) r << obs.mid(i, 79);
  return r;
}

void TConsultaLog::PDefineCabecalho(TPrintFast* m)
{
  m->PageHeader = true;
  m->HeaderData.Title1 = QString::fromLatin1(kTitulo);
  m->HeaderData.Left3 = FLinhaColunas();
}

void TConsultaLog::PImprime(TPrintFast* m, const QList<TLinha>& linhas)
{
  const QString dois = QStringLiteral("  ");
  // Each row takes one line of fields, a label, the observation pieces and an empty line that
  // separates it from the next.
  for (const TLinha& l : linhas) {
    m->PrintText({}, l.nomeTab + dois, 0, false);
    m->PrintText({}, l.usuario + dois, 14, false);
    m->PrintText({}, l.acao + dois, 27, false);
    m->PrintText({}, l.data.date().toString(QStringLiteral("dd/MM/yyyy")) + dois, 41, false);
    m->PrintText({}, l.sistema + dois, 65, false);
    m->PrintText({}, l.chave + dois, 74, true);
    m->PrintText({}, QStringLiteral("Observação:"), 0, true);
    for (const QString& p : FLinhasObservacao(l.obsCompleta)) m->PrintText({}, p, 0, true);
    m->PrintText({}, QString(), 0, true);
  }
  m->NewPage();
  m->EndDoc();
}
