/*
 * Fills an in-memory work table with what the checked cash accounts received and spent in a
 * period, as one summed row per account (synthetic) or as rows of single movements (analytic).
 * Both public entries run prepara, which normalises the filter and resets the shared state, and
 * then fontes, which builds the statements and consumes their rows in a fixed order. Synthetic
 * values are added by soma to rows laid beforehand by contasSintetico; analytic rows are appended
 * as they are read. The payables pass must come before the final interest pass, because it fills
 * FJurosLancados, the movements whose interest is already booked.
 */
#include "payables/cashflow/USaldoGeralContas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/ULeiturasAntecipadas.h"
#include <QVariantMap>
#include <cmath>

namespace {
// Firebird takes at most 1500 values in one IN list.
constexpr int sgc_porLista = 1000;

// Texts are trimmed on reading, so that a code padded with blanks still matches the trimmed codes
// in F.Contas, FContas and FLinhaConta.
QString sgc_texto(TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }
// The same readings by column position, for the rows read one at a time.
QString sgc_col(const TConsulta& q, int i) { return q.texto(i).trimmed(); }

// The sources each step of the progress bar stands for, in reading order.
constexpr int sgc_fontes = 8;

// First column of the first row, trimmed. No row and a blank value both come back as an empty
// string, which the callers treat as "no account configured".
QString sgc_primeiro(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.Open();
  return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

// The bar keeps neighbouring fields apart: without it "1" + "23" and "12" + "3" would give the
// same key. With an empty numOrd the key names a whole document (the shares of a payable); with
// the order number it names one movement (the interest already booked). Both sides of a lookup
// must build it with the same fields in the same order.
QString sgc_chaveMov(const QString& empresa, const QString& tipo, const QString& docto, const QString& fornec,
                     const QString& numOrd)
{
  return empresa + QLatin1Char('|') + tipo + QLatin1Char('|') + docto + QLatin1Char('|') + fornec +
         QLatin1Char('|') + numOrd;
}
} // namespace

TSaldoGeralContas::TSaldoGeralContas(TConexaoBanco* conexao) : FConexao(conexao) {}

// The names given here are looked up again by prepara to fill FCol, so a renamed column must
// change in both places.
void TSaldoGeralContas::criaCampos(TDadosMemoria& d)
{
  d.fecha();
  d.adicionaCampo("Data", TTipoCampo::ftDateTime);
  d.adicionaCampo("ContaCxa", TTipoCampo::ftString, 7);
  d.adicionaCampo("Descricao", TTipoCampo::ftString, 30);
  d.adicionaCampo("Dc", TTipoCampo::ftString, 1);
  d.adicionaCampo("Valor", TTipoCampo::ftFloat);
  d.adicionaCampo("ValorPrev", TTipoCampo::ftFloat);
  d.adicionaCampo("FixoVariavel", TTipoCampo::ftString, 1);
  d.adicionaCampo("Documento", TTipoCampo::ftString, 15);
  d.adicionaCampo("Historico", TTipoCampo::ftString, 50);
  d.adicionaCampo("Origem", TTipoCampo::ftString, 20);
  d.adicionaCampo("CodCliente", TTipoCampo::ftString, 8);
  d.adicionaCampo("CodFornec", TTipoCampo::ftString, 6);
  // Saldo is the one column without an index in FCol: none of the passes below writes it.
  d.adicionaCampo("Saldo", TTipoCampo::ftFloat);
  d.adicionaCampo("CentroCusto", TTipoCampo::ftString, 20);
}

// Probes the table by opening a query on it. Any exception counts as absence, and fontes then
// leaves the materials source out instead of failing the whole run.
bool TSaldoGeralContas::FExisteRatNfeMat()
{
  try {
    TConsulta q(FConexao);
    // No row is inspected, so an empty table still answers true; FIRST 1 keeps the probe short.
    q.setSQL("SELECT FIRST 1 * FROM RATNFEMAT");
    q.Open();
    return true;
  } catch (...) {
    return false;
  }
}

// The accounts go as numbered parameters, cut into lists of sgc_porLista and joined by OR. The
// numbering runs on across the lists: 2500 accounts give SGC0 to SGC999, SGC1000 to SGC1999 and
// SGC2000 to SGC2499, the same indexes by which ligaContas binds them.
QString TSaldoGeralContas::condicaoContas(const QString& coluna) const
{
  QStringList listas;
  for (int i = 0; i < F.Contas.size(); i += sgc_porLista) {
    QStringList nomes;
    for (int j = i; j < std::min(int(F.Contas.size()), i + sgc_porLista); ++j) nomes << QStringLiteral(":SGC%1").arg(j);
    listas << coluna + QStringLiteral(" IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  // No checked account must mean no row. An empty IN list would not be valid SQL, and leaving the
  // condition out would read every account.
  if (listas.isEmpty()) return QStringLiteral(" AND 1 = 0");
  return QStringLiteral(" AND (") + listas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Only for a column that the statement joins to PCONTAS: when the whole chart is checked, that
// join alone keeps out codes that are not in it. A source without the join has to call
// condicaoContas, as preparaRateioCheques does.
QString TSaldoGeralContas::condicaoContasDoPlano(const QString& coluna) const
{
  return FTodoPlano ? QString() : condicaoContas(coluna);
}

// The parameter names can be chosen by the caller: ligaPeriodo binds E1 and E2, while the interest
// statement passes its own pair and binds it itself.
QString TSaldoGeralContas::faixaEmpresas(const char* coluna, const char* e1, const char* e2) const
{
  // A range of several branches covers most of a table: its key would only
  // add a scan of the whole index to the period's date index, so the column
  // is compared as an expression. One branch keeps its key.
  QString c = QLatin1String(coluna);
  if (F.CodEmpresa1 != F.CodEmpresa2) c += QStringLiteral(" || ''");
  return c + QStringLiteral(" BETWEEN :%1 AND :%2").arg(QLatin1String(e1), QLatin1String(e2));
}

void TSaldoGeralContas::ligaContas(TConsulta& q) const
{
  // A statement left without the list (the whole chart checked) has none of its values.
  if (!q.Params().FindParam(QStringLiteral("SGC0"))) return;
  // Same indexes as in condicaoContas, so F.Contas must not change between the building of a
  // statement and its binding.
  for (int j = 0; j < F.Contas.size(); ++j) q.ParamByName(QStringLiteral("SGC%1").arg(j)).setAsString(F.Contas[j]);
}

// For statements that carry all four parameters E1, E2, DI and DF. It comes after setSQL, since
// the parameters are those of the text.
void TSaldoGeralContas::ligaPeriodo(TConsulta& q) const
{
  q.ParamByName("E1").setAsString(F.CodEmpresa1);
  q.ParamByName("E2").setAsString(F.CodEmpresa2);
  // Both ends are bound at midnight, the value that a date without time compares equal to, so the
  // first and the last day both belong to the period.
  q.ParamByName("DI").setAsDateTime(F.DataIni.startOfDay());
  q.ParamByName("DF").setAsDateTime(F.DataFim.startOfDay());
}

// The mode is set before the opening. A caller must take what it needs from a row before Next, as
// there is no going back; that is why pagar loads the shares into a hash instead of searching the
// query for each document.
void TSaldoGeralContas::abre(TConsulta& q)
{
  // Each source is walked once: nothing is kept but the row at hand.
  q.setSomenteAvante(true);
  q.Open();
}

// Gives the index of the appended empty row, which contasSintetico keeps in FLinhaConta for the
// later sums.
int TSaldoGeralContas::novaLinha() { return FDados->adiciona({}); }

void TSaldoGeralContas::avanca()
{
  if (PAvancaBarra) PAvancaBarra();
}

// Adds to the row that contasSintetico laid for the account. A code without a row (not checked,
// not in the chart, or blank) is passed over silently, and the callers rely on it: they hand over
// the interest account even when it is empty or unchecked.
void TSaldoGeralContas::soma(const QString& conta, double valor)
{
  const auto it = FLinhaConta.constFind(conta.trimmed());
  if (it == FLinhaConta.constEnd()) return;
  FDados->setValor(*it, FCol.Valor, FDados->valor(*it, FCol.Valor).toDouble() + valor);
}

// Reads an account of the chart once and keeps it for the run. A code that is not found is kept
// too, as a default entry, so it is not asked for again with every movement.
TSaldoGeralContas::TConta TSaldoGeralContas::conta(const QString& codigo)
{
  const QString c = codigo.trimmed();
  const auto it = FContas.constFind(c);
  if (it != FContas.constEnd()) return *it;
  TConsulta q(FConexao);
  q.setSQL("SELECT DESCRICAO, DC, FIXOVARIAVEL FROM PCONTAS WHERE CONTACX = :CONTA");
  q.ParamByName("CONTA").setAsString(c);
  q.Open();
  TConta r;
  // The last member marks the account as found; PIncluiJuros tests it before giving interest a
  // row.
  if (!q.Eof()) r = {sgc_texto(q, "DESCRICAO"), sgc_texto(q, "DC"), sgc_texto(q, "FIXOVARIAVEL"), true};
  FContas.insert(c, r);
  return r;
}

QDateTime TSaldoGeralContas::inicioDia(const QDate& data)
{
  // The rows of a period fall on a few days: each is converted once.
  auto it = FInicioDia.constFind(data);
  if (it == FInicioDia.constEnd()) it = FInicioDia.insert(data, data.startOfDay());
  return *it;
}

// Builds the analytic row as a list of values by column index and hands it over in one go.
// Description, Dc and FixoVariavel come from the chart through conta, so the caller gives only the
// code.
int TSaldoGeralContas::linha(const QString& codigo, const QDate& data, const QString& documento,
                             const QString& historico, double valor, const QString& origem,
                             std::initializer_list<std::pair<int, QVariant>> outros)
{
  const QString codigoLimpo = codigo.trimmed();
  const TConta c = conta(codigoLimpo);
  // Sized to all columns: those not assigned below stay null, as does Data when the date is
  // invalid.
  QList<QVariant> l(FDados->campos().size());
  l[FCol.ContaCxa] = codigoLimpo;
  l[FCol.Descricao] = c.Descricao;
  l[FCol.Dc] = c.Dc;
  l[FCol.FixoVariavel] = c.FixoVariavel;
  if (data.isValid()) l[FCol.Data] = inicioDia(data);
  l[FCol.Documento] = documento.trimmed();
  l[FCol.Historico] = historico.trimmed();
  l[FCol.Valor] = valor;
  l[FCol.Origem] = origem;
  // Applied last, so that the caller can replace the values taken from the chart. The rows of a
  // split payable use this to show Dc and FixoVariavel of the movement's account instead of the
  // share's.
  for (const auto& [campo, v] : outros) l[campo] = v;
  return FDados->adicionaValores(std::move(l));
}

// Must run before any statement is built: the conditions and bindings read F, F.Contas and
// FTodoPlano, and the row writers read FDados and FCol. The table is kept by pointer in FDados, so
// it has to live through the whole run.
void TSaldoGeralContas::prepara(const TFiltroSaldoGeral& f, TDadosMemoria& cdsTemp, bool sintetico)
{
  F = f;
  // PagEmi decides which of two options may stand: 1 sets ContaCaixa to 0, any other value
  // switches DataEntradaNotaFiscal off. This is done on the copy F; the caller's filter stays as
  // it was.
  if (F.PagEmi == 1) F.ContaCaixa = 0;
  if (F.PagEmi != 1) F.DataEntradaNotaFiscal = false;
  // Account codes have seven characters: anything longer names no account.
  QStringList contas;
  // Codes are trimmed, and blanks and repetitions dropped, keeping the order: " 0101001" and
  // "0101001" become one entry, and "01010012", with eight characters, is left out. Later tests
  // with F.Contas.contains count on the trimmed form.
  for (const QString& c : f.Contas)
    if (!c.trimmed().isEmpty() && c.trimmed().size() <= 7 && !contas.contains(c.trimmed())) contas << c.trimmed();
  F.Contas = contas;
  // With the whole chart checked, a source joined to it needs no list of
  // accounts: the engine would only compare every row with each of them.
  FTodoPlano = false;
  // With nothing checked FTodoPlano has to stay false: only then does condicaoContasDoPlano give
  // the condition that is never true, instead of no condition at all.
  if (!F.Contas.isEmpty()) {
    const QSet<QString> marcadas(F.Contas.cbegin(), F.Contas.cend());
    TConsulta q(FConexao);
    q.setSQL("SELECT CONTACX FROM PCONTAS");
    q.setSomenteAvante(true);
    q.Open();
    FTodoPlano = true;
    // Stops at the first account of the chart that is not checked, as that settles the answer.
    for (; FTodoPlano && !q.Eof(); q.Next()) FTodoPlano = marcadas.contains(sgc_col(q, 0));
  }
  FDados = &cdsTemp;
  FSintetico = sintetico;
  // An object may run more than once. A row index left in FLinhaConta would point into an earlier
  // table, and a key left in FJurosLancados would suppress interest of the new run.
  FLinhaConta.clear();
  FContas.clear();
  FJurosLancados.clear();
  FInicioDia.clear();
  criaCampos(cdsTemp);
  // The indexes are looked up only after criaCampos, when the columns exist.
  const auto col = [&](const char* nome) { return cdsTemp.indiceCampo(QLatin1String(nome)); };
  // The values go into the members of FCol by position, so the order here must follow their
  // declaration.
  FCol = {col("Data"),      col("ContaCxa"), col("Descricao"),  col("Dc"),         col("Valor"),
          col("ValorPrev"), col("FixoVariavel"), col("Documento"), col("Historico"), col("Origem"),
          col("CodCliente"), col("CodFornec"), col("CentroCusto")};
  if (PIniciaBarra) PIniciaBarra(sgc_fontes);
  // An empty interest account is a valid setting: interest is then not separated and stays inside
  // the value of its movement.
  FJurosRec = sgc_primeiro(FConexao, "SELECT FIRST 1 CONTACXJUROSREL FROM PARAREC");
  FJurosPag = sgc_primeiro(FConexao, "SELECT FIRST 1 CONTACXJUROSREL FROM PARAPAG");
  FVdVista = sgc_primeiro(FConexao, "SELECT FIRST 1 CTACXAVDVISTA FROM PARAFAT");
  FVdPre = sgc_primeiro(FConexao, "SELECT FIRST 1 CTACXAVDPRE FROM PARAFAT");
}

// Checked accounts of the chart appear even without movement, with value 0, since their rows are
// laid before any source is summed.
void TSaldoGeralContas::PGeraSintetico(const TFiltroSaldoGeral& f, TDadosMemoria& cdsTemp)
{
  prepara(f, cdsTemp, true);
  fontes();
}

// Lays the row of each account and notes its index in FLinhaConta, which soma needs. It also fills
// the FContas cache along the way, sparing conta a query per account.
void TSaldoGeralContas::contasSintetico()
{
  TConsulta q(FConexao);
  // The forecast is found only when its stored period equals the one asked for, day by day, and
  // its branch is the first of the range. The LEFT JOIN keeps the accounts without one, and 1 = 1
  // lets the account condition begin with AND.
  q.setSQL(QStringLiteral("SELECT P.CONTACX, P.DESCRICAO, P.DC, P.FIXOVARIAVEL, PR.VALOR AS PREVISAO"
                          "  FROM PCONTAS P"
                          "  LEFT JOIN CADPREVPAG PR ON PR.CONTACXA = P.CONTACX AND PR.CODEMPRESA = :E1"
                          "   AND PR.DATAINI = :DI AND PR.DATAFIM = :DF"
                          " WHERE 1 = 1") +
           condicaoContasDoPlano("P.CONTACX") + QStringLiteral(" ORDER BY P.CONTACX"));
  q.ParamByName("E1").setAsString(F.CodEmpresa1);
  q.ParamByName("DI").setAsDateTime(F.DataIni.startOfDay());
  q.ParamByName("DF").setAsDateTime(F.DataFim.startOfDay());
  ligaContas(q);
  abre(q);
  for (; !q.Eof(); q.Next()) {
    const QString c = sgc_col(q, 0);
    const TConta dados{sgc_col(q, 1), sgc_col(q, 2), sgc_col(q, 3), true};
    FContas.insert(c, dados);
    // An account with several matching forecasts comes back in several rows; the first one makes
    // its line and the others are ignored, so the account is not listed twice.
    if (FLinhaConta.contains(c)) continue;
    const int n = novaLinha();
    FDados->setValor(n, FCol.ContaCxa, c);
    FDados->setValor(n, FCol.Descricao, dados.Descricao);
    FDados->setValor(n, FCol.FixoVariavel, dados.FixoVariavel);
    FDados->setValor(n, FCol.Valor, 0.0);
    FDados->setValor(n, FCol.ValorPrev, q.real(4));
    FLinhaConta.insert(c, n);
  }
}

// Here FLinhaConta stays empty and rows arise only from movements: an account without any does not
// appear.
void TSaldoGeralContas::PGeraAnalitico(const TFiltroSaldoGeral& f, TDadosMemoria& cdsTemp)
{
  prepara(f, cdsTemp, false);
  fontes();
}

void TSaldoGeralContas::fontes()
{
  // Every source's statement is made first; the receivables are then read
  // here while the later sources are read ahead, in their order, on a second
  // attachment. Each row still becomes its line here, in the same order as
  // ever. Declared before the queries it serves.
  TLeiturasAntecipadas adiante(FConexao);
  TConsulta qReceber(FConexao), qPagarGrupo(FConexao), qPagar(FConexao), qRateios(FConexao), qCaixa(FConexao),
    qBancos(FConexao),
    qCheques(FConexao), qMateriais(FConexao), qRateioPagar(FConexao), qJuros(FConexao);
  // The two preparations answer false without setting a statement when Configurar leaves their
  // side out: 0 drops the receivables, 1 drops the payables. Their queries must then be neither
  // read ahead nor opened.
  const bool comReceber = preparaReceber(qReceber);
  const bool comPagar = preparaPagar(qPagar, qRateios, qPagarGrupo);
  // preparaPagar gives the grouped statement a text only in the synthetic form by issue, so the
  // text itself tells whether there is a group to read.
  const bool comGrupo = comPagar && !qPagarGrupo.SQL().Text().trimmed().isEmpty();
  preparaCaixa(qCaixa);
  preparaBancos(qBancos);
  const bool entrada = F.contaDaEntrada();
  // The table is probed only when the source would be used at all.
  const bool comMateriais = entrada && FExisteRatNfeMat();
  if (entrada) {
    preparaRateioCheques(qCheques);
    if (comMateriais) preparaMateriais(qMateriais);
    preparaRateioPagar(qRateioPagar);
  }
  const bool comJuros = preparaJurosPagar(qJuros);
  // The list follows the order in which the passes below open the queries. A new source needs its
  // place in both, and a null pointer stands for one that this run leaves out.
  for (TConsulta* q : {comGrupo ? &qPagarGrupo : nullptr, comPagar ? &qPagar : nullptr, comPagar ? &qRateios : nullptr,
                       &qCaixa, &qBancos,
                       entrada ? &qCheques : nullptr, comMateriais ? &qMateriais : nullptr,
                       entrada ? &qRateioPagar : nullptr, comJuros ? &qJuros : nullptr})
    if (q) adiante.PAntecipa(*q);
  // Before the first source, because soma drops the value of an account that has no row yet.
  if (FSintetico) contasSintetico();

  if (comReceber) receber(qReceber);
  avanca();
  if (comGrupo) pagarAgrupado(qPagarGrupo);
  if (comPagar) pagar(qPagar, qRateios);
  avanca();
  movimentos(qCaixa, QStringLiteral("Caixa"));
  avanca();
  movimentos(qBancos, QStringLiteral("Bancos"));
  avanca();
  if (entrada) {
    movimentos(qCheques, QStringLiteral("RateioCustoCH"));
    avanca();
    if (comMateriais) movimentos(qMateriais, QStringLiteral("Materiais"));
    // The step is taken even without the materials table, so the bar does not fall behind its
    // count.
    avanca();
    rateioPagar(qRateioPagar);
    avanca();
  }
  // Last on purpose: it skips the movements that pagar has noted in FJurosLancados.
  if (comJuros) PIncluiJurosPagar(qJuros);
  avanca();
}

// Gives the interest of one movement its own analytic row, on the interest account of its side.
// The account has to be configured, checked and present in the chart, otherwise no row is made. A
// receivable with zero interest gets none either.
void TSaldoGeralContas::PIncluiJuros(const QDate& data, const QString& documento, const QString& parte,
                                     const QString& tipo, const QString& historico, double valor)
{
  const bool receber = tipo == QLatin1String("Receber");
  if (receber && valor == 0) return;
  const QString c = (receber ? FJurosRec : FJurosPag).trimmed();
  if (c.isEmpty() || !F.Contas.contains(c)) return;
  if (!conta(c).Existe) return;
  // The origin becomes "Juros Receber" or "Juros Pagar"; the latter is the same text that
  // PBuscaJurosPagar writes, so interest on payables reads alike from both passes. The party's
  // code goes to the client or the supplier column according to the side.
  linha(c, data, documento, historico, valor, QStringLiteral("Juros ") + tipo,
        {{receber ? FCol.CodCliente : FCol.CodFornec, parte.trimmed()}});
}

// Builds the receivables statement in one of two column layouts, which receber reads by position:
// account, value and interest sums for the synthetic form, seven detail columns for the analytic
// one.
bool TSaldoGeralContas::preparaReceber(TConsulta& q)
{
  if (F.Configurar == 0) return false;
  // The account can be the document's or the movement's. It decides the join to the chart, and
  // through it the C accounts, the checked ones and the grouping.
  const QString contaDoc = F.contaDaEntrada() ? QStringLiteral("D.CONTACXA") : QStringLiteral("M.CONTACXA");
  // The synthetic form takes each account's sums from the database.
  QString sql = (FSintetico ? QStringLiteral("SELECT P.CONTACX, SUM(M.VALORMOV), SUM(M.JUROSMULTA)")
                            : QStringLiteral("SELECT M.DT_MOVIMENTO, M.CODDOCTO, M.CODCLIENTE, M.VALORMOV, M.JUROSMULTA,"
                                             " D.OBSERVACAO, P.CONTACX")) +
                QStringLiteral(
                  "  FROM MOVIREC M"
                  "  JOIN DOCUREC D ON D.CODEMPRESA = M.CODEMPRESA AND D.CODCLIENTE = M.CODCLIENTE"
                  "   AND D.CODDOCTO = M.CODDOCTO AND D.TIPODOCTO = M.TIPODOCTO"
                  "  JOIN PCONTAS P ON P.CONTACX = ") +
                contaDoc +
                QStringLiteral(" WHERE ") + faixaEmpresas("D.CODEMPRESA") + QStringLiteral(" AND P.DC = 'C'") +
                condicaoContasDoPlano("P.CONTACX");
  // With this option preparaCaixa takes both sales accounts from the cash book, so they are kept
  // out here or their sales would count twice.
  if (F.IncluirVdVista) sql += QStringLiteral(" AND P.CONTACX <> :VDV AND P.CONTACX <> :VDP");
  // By payment, movements 04 and 05 count on their own date; a null ESTORNADO needs its own test,
  // because NULL <> 'S' is not true in SQL. Otherwise the 01 movement counts on the document's
  // issue date, unless the document also has a 07 movement.
  if (F.porPagamento())
    sql += QStringLiteral(" AND M.TIPOMOV IN ('04', '05') AND (M.ESTORNADO <> 'S' OR M.ESTORNADO IS NULL)"
                          " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF");
  else
    sql += QStringLiteral(" AND M.TIPOMOV = '01' AND NOT EXISTS (SELECT 1 FROM MOVIREC X WHERE X.TIPOMOV = '07'"
                          "   AND X.CODDOCTO = M.CODDOCTO AND X.CODEMPRESA = M.CODEMPRESA"
                          "   AND X.CODCLIENTE = M.CODCLIENTE AND X.TIPODOCTO = M.TIPODOCTO)"
                          " AND D.DT_EMISSAO BETWEEN :DI AND :DF");
  if (FSintetico) sql += QStringLiteral(" GROUP BY P.CONTACX");
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
  // These two parameters exist only when the condition on the sales accounts was added above.
  if (F.IncluirVdVista) {
    q.ParamByName("VDV").setAsString(FVdVista);
    q.ParamByName("VDP").setAsString(FVdPre);
  }
  return true;
}

void TSaldoGeralContas::receber(TConsulta& q)
{
  abre(q);
  if (FSintetico) {
    for (; !q.Eof(); q.Next()) {
      // With an interest account configured, a sum of 110 that holds 10 of interest gives 100 to
      // the account and 10 to the interest account; without one, the whole 110 stays on the
      // account. If the interest account is configured but not checked, soma drops the 10 and the
      // account still gets 100.
      const double juros = FJurosRec.isEmpty() ? 0 : q.real(2);
      soma(sgc_col(q, 0), q.real(1) - juros);
      soma(FJurosRec, juros);
    }
    return;
  }
  const QString origem = QStringLiteral("Contas a Receber"), tipo = QStringLiteral("Receber");
  for (; !q.Eof(); q.Next()) {
    const double jurosMov = q.real(4);
    const double juros = FJurosRec.isEmpty() ? 0 : jurosMov;
    const double valor = q.real(3) - juros;
    const QDate data = q.data(0);
    const QString docto = sgc_col(q, 1), cliente = sgc_col(q, 2), historico = sgc_col(q, 5);
    linha(sgc_col(q, 6), data, docto, historico, valor, origem, {{FCol.CodCliente, cliente}});
    // Receives the interest as read, not the amount deducted above: PIncluiJuros decides by itself
    // whether there is an account to book it on.
    PIncluiJuros(data, docto, cliente, tipo, historico, jurosMov);
  }
}

void TSaldoGeralContas::preparaRateios(TConsulta& q, bool soEmitidosNoPeriodo)
{
  // The cost-centre and cash-account shares of the payables of the branch
  // range, by the whole key of their document (branch, type, code, supplier);
  // when the payables are taken by their issue date, only the shares of the
  // documents issued in the period (the only ones looked up).
  if (soEmitidosNoPeriodo) {
    // Both forms give the same columns in the same order, as carregaRateios reads them by
    // position. The ordering by SEQUENCIA within a document fixes the order in which its shares
    // become rows.
    q.setSQL("SELECT R.CODEMPRESA, R.DOCUMENTO, R.TIPODOCTO, R.CODAGENTE, R.CENTROCUSTO, R.CONTACX, R.VALOR, R.SEQUENCIA"
             "  FROM DOCUPAG D"
             "  JOIN RATEIOCXACENTROCUSTO R ON R.CODEMPRESA = D.CODEMPRESA AND R.TIPODOCTO = D.TIPODOCTO"
             "   AND R.DOCUMENTO = D.CODDOCTO AND R.CODAGENTE = D.CODFORNEC"
             " WHERE R.TIPOORIGEM = 'P' AND " + faixaEmpresas("D.CODEMPRESA") + " AND D.DT_EMISSAO BETWEEN :DI AND :DF"
             " ORDER BY R.CODEMPRESA, R.TIPODOCTO, R.DOCUMENTO, R.CODAGENTE, R.SEQUENCIA, R.CENTROCUSTO, R.CONTACX");
    ligaPeriodo(q);
  } else {
    q.setSQL("SELECT CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, CENTROCUSTO, CONTACX, VALOR, SEQUENCIA"
             "  FROM RATEIOCXACENTROCUSTO"
             " WHERE TIPOORIGEM = 'P' AND " + faixaEmpresas("CODEMPRESA") +
             " ORDER BY CODEMPRESA, TIPODOCTO, DOCUMENTO, CODAGENTE, SEQUENCIA, CENTROCUSTO, CONTACX");
    // Bound by hand: this form has no DI and DF, which ligaPeriodo would also bind.
    q.ParamByName("E1").setAsString(F.CodEmpresa1);
    q.ParamByName("E2").setAsString(F.CodEmpresa2);
  }
}

// Groups the shares by document, each list in the order of the query. The query is consumed here
// once and the hash answers the lookups of pagar.
QHash<QString, QList<TSaldoGeralContas::TRateio>> TSaldoGeralContas::carregaRateios(TConsulta& q)
{
  QHash<QString, QList<TRateio>> r;
  abre(q);
  for (; !q.Eof(); q.Next()) {
    const QString documento = sgc_col(q, 1);
    // The type is column 2 and the document column 1, while the key takes the type first. The
    // order number stays empty because shares belong to the document, not to one of its movements.
    const QString chave = sgc_chaveMov(sgc_col(q, 0), sgc_col(q, 2), documento, sgc_col(q, 3), QString());
    r[chave].append({sgc_col(q, 5), sgc_col(q, 4), documento, q.real(6)});
  }
  return r;
}

// Prepares up to three statements: the movements, the shares of split documents and, for the
// synthetic form by issue, the sums of the documents without shares.
bool TSaldoGeralContas::preparaPagar(TConsulta& q, TConsulta& qRateios, TConsulta& qGrupo)
{
  if (F.Configurar == 1) return false;
  const QString contaDoc = F.contaDaEntrada() ? QStringLiteral("D.CONTACXA") : QStringLiteral("M.CONTACXA");
  // Purchase invoices are dated by their entry only where the invoice table exists.
  const bool notaEntrada = FSintetico && !F.porPagamento() && F.DataEntradaNotaFiscal &&
                           FExisteTabela(FConexao, QStringLiteral("NFENTRC"));
  // The columns are read by position in pagar, so a new one belongs at the end. The LEFT JOIN to
  // CENTROCUSTO keeps documents whose cost centre is blank or unknown.
  QString sql = QStringLiteral(
                  "SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.NUMORD, M.DT_MOVIMENTO, M.VALORMOV,"
                  "       M.VALORDESC, M.JUROSMULTA, D.HISTORICO, P.CONTACX, C.CENTROCUSTO AS CC"
                  "  FROM MOVIPAG M"
                  "  JOIN DOCUPAG D ON D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO"
                  "   AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = M.CODFORNEC"
                  "  JOIN PCONTAS P ON P.CONTACX = ") +
                contaDoc + QStringLiteral("  LEFT JOIN CENTROCUSTO C ON C.CENTROCUSTO = D.CENTROCUSTO");
  // A LEFT JOIN again, so that payables without an invoice stay in; the CASE below dates those by
  // their issue.
  if (notaEntrada)
    sql += QStringLiteral("  LEFT JOIN NFENTRC N ON N.CODEMPRESA = D.CODEMPRESA AND N.CODFORNEC = D.CODFORNEC"
                          "   AND N.NUMORD = D.NUMORD");
  sql += QStringLiteral(" WHERE ") + faixaEmpresas("D.CODEMPRESA") + QStringLiteral(" AND P.DC = 'D'") +
         condicaoContasDoPlano("P.CONTACX");
  if (F.porPagamento())
    sql += QStringLiteral(" AND M.TIPOMOV IN ('4', '5') AND (M.ESTORNADO <> 'S' OR M.ESTORNADO IS NULL)"
                          " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF");
  else if (notaEntrada)
    sql += QStringLiteral(" AND M.TIPOMOV = '1' AND (CASE WHEN N.NUMERONF IS NOT NULL THEN N.DT_ENTRADA"
                          " ELSE D.DT_EMISSAO END) BETWEEN :DI AND :DF");
  else
    sql += QStringLiteral(" AND M.TIPOMOV = '1' AND D.DT_EMISSAO BETWEEN :DI AND :DF");
  // Synthetic by issue: the documents without shares are summed per account
  // by the database; only the split ones are read movement by movement.
  // (Entry movements never meet the later interest pass, which reads
  // liquidations, so none of them has to be remembered.)
  if (FSintetico && !F.porPagamento()) {
    const QString partes = QStringLiteral(
      " EXISTS (SELECT 1 FROM RATEIOCXACENTROCUSTO R WHERE R.CODEMPRESA = D.CODEMPRESA AND R.TIPODOCTO = D.TIPODOCTO"
      " AND R.DOCUMENTO = D.CODDOCTO AND R.CODAGENTE = D.CODFORNEC AND R.TIPOORIGEM = 'P')");
    // The grouped statement reuses the text from the FROM on, joins and conditions included, so
    // the two differ only in the test for shares and no document falls into both or neither. The
    // searched text must stay equal, letter by letter, to the one that opens the FROM above.
    const int de = sql.indexOf(QStringLiteral("  FROM MOVIPAG M"));
    // Same arithmetic as pagar by issue: value less discount, interest summed apart. Without
    // COALESCE a null discount would make the whole difference null and drop that movement from
    // the sum.
    qGrupo.setSQL(QStringLiteral("SELECT P.CONTACX, SUM(COALESCE(M.VALORMOV, 0) - COALESCE(M.VALORDESC, 0)),"
                                 " SUM(COALESCE(M.JUROSMULTA, 0))") +
                  sql.mid(de) + QStringLiteral(" AND NOT") + partes + QStringLiteral(" GROUP BY P.CONTACX"));
    ligaPeriodo(qGrupo);
    ligaContas(qGrupo);
    // Only after the grouped statement has taken its copy of the text, which must not carry this
    // condition.
    sql += QStringLiteral(" AND") + partes;
  }
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
  // The shares may be narrowed by issue date only when the payables are too. By payment or by
  // entry date, a document issued before the period can still be taken, and its shares would be
  // missing.
  preparaRateios(qRateios, !F.porPagamento() && !notaEntrada);
  return true;
}

// The statement has already deducted the discounts. A value of 500 with 20 of discount and 5 of
// interest arrives as 480 and 5: 475 goes to the account and 5 to the interest account, or all 480
// to the account when none is configured.
void TSaldoGeralContas::pagarAgrupado(TConsulta& q)
{
  abre(q);
  for (; !q.Eof(); q.Next()) {
    const double juros = FJurosPag.isEmpty() ? 0 : q.real(2);
    soma(sgc_col(q, 0), q.real(1) - juros);
    soma(FJurosPag, juros);
  }
}

// Reads the payables movement by movement. The document's shares, if it has any, replace the
// movement's own account and value; interest and the notes for the later interest pass are handled
// after that choice.
void TSaldoGeralContas::pagar(TConsulta& q, TConsulta& qRateios)
{
  abre(q);
  // Without movements there is nothing to split, so the shares are not read at all.
  if (q.IsEmpty()) return;
  const QHash<QString, QList<TRateio>> rateios = carregaRateios(qRateios);
  const QString origem = QStringLiteral("Contas a Pagar"), tipoJuros = QStringLiteral("Pagar");
  for (; !q.Eof(); q.Next()) {
    const QString empresa = sgc_col(q, 0), tipo = sgc_col(q, 1), docto = sgc_col(q, 2), fornec = sgc_col(q, 3);
    const double jurosMov = q.real(8);
    const double juros = FJurosPag.isEmpty() ? 0 : jurosMov;
    // The discount is deducted only by issue. With value 1000, discount 50, interest 30 and an
    // interest account configured, the principal is 920 by issue and 970 by payment.
    const double valorMov = F.porPagamento() ? q.real(6) : q.real(6) - q.real(7);
    const double principal = valorMov - juros;
    const QString c = sgc_col(q, 10);
    const QDate data = q.data(5);
    const QString historico = FSintetico ? QString() : sgc_col(q, 9);
    // A document without shares gives an empty list, which sends it to the branches that use its
    // own account.
    const QList<TRateio> partes =
      rateios.isEmpty() ? QList<TRateio>() : rateios.value(sgc_chaveMov(empresa, tipo, docto, fornec, QString()));
    if (!partes.isEmpty()) {
      // A split document: each share counts its own value less the whole
      // interest of the movement.
      for (const TRateio& r : partes) {
        const double v = r.Valor - juros;
        if (FSintetico) soma(r.ContaCx, v);
        else {
          // The share's row shows the debit side and cost kind of the movement's account.
          const TConta mov = conta(c);
          linha(r.ContaCx, data, r.Documento, historico, v, origem,
                {{FCol.Dc, mov.Dc}, {FCol.FixoVariavel, mov.FixoVariavel}, {FCol.CodFornec, fornec},
                 {FCol.CentroCusto, r.CentroCusto}});
        }
      }
    } else if (FSintetico) {
      soma(c, principal);
    } else {
      linha(c, data, docto, historico, principal, origem, {{FCol.CodFornec, fornec}, {FCol.CentroCusto, sgc_col(q, 11)}});
    }
    // The synthetic form books the interest of a movement without shares
    // here; that of a split one is left to the interest pass, which reads the
    // interest of the period's liquidations. The analytic form gives every
    // movement its interest row here.
    const bool jurosAqui = !FSintetico || partes.isEmpty();
    if (FSintetico) {
      if (jurosAqui) soma(FJurosPag, juros);
    } else
      PIncluiJuros(data, docto, fornec, tipoJuros, historico, jurosMov);
    // Noted only when the interest was dealt with here and an interest account is configured. The
    // key carries the order number, so other movements of the same document stay open to the
    // interest pass.
    if (jurosAqui && !FJurosPag.isEmpty())
      FJurosLancados.insert(sgc_chaveMov(empresa, tipo, docto, fornec, sgc_col(q, 4)));
  }
}

// Puts the columns of a source into the fixed order that movimentos reads: account, date,
// document, history, value; or account and sum in the synthetic form. A source without history
// gives a null pointer, which becomes the literal NULL to keep the positions.
QString TSaldoGeralContas::selecaoMovimentos(const TColunasMovimento& c) const
{
  // The synthetic form takes each account's sum from the database.
  if (FSintetico) return QStringLiteral("SELECT %1, SUM(%2)").arg(QLatin1String(c.conta), QLatin1String(c.valor));
  return QStringLiteral("SELECT %1, %2, %3, %4, %5")
    .arg(QLatin1String(c.conta), QLatin1String(c.data), QLatin1String(c.documento),
         c.historico ? QLatin1String(c.historico) : QLatin1String("NULL"), QLatin1String(c.valor));
}

// Goes at the very end of the statement, after all conditions, and is built from the same
// TColunasMovimento as the selection, so that the grouped column is the selected one.
QString TSaldoGeralContas::grupoMovimentos(const TColunasMovimento& c) const
{
  return FSintetico ? QStringLiteral(" GROUP BY ") + QLatin1String(c.conta) : QString();
}

// Shared reader of the cash book, banks, cheque shares and materials, whose statements all come
// from selecaoMovimentos. The origin shows only in analytic rows; a sum keeps no trace of its
// source.
void TSaldoGeralContas::movimentos(TConsulta& q, const QString& origem)
{
  abre(q);
  if (FSintetico) {
    for (; !q.Eof(); q.Next()) soma(sgc_col(q, 0), q.real(1));
    return;
  }
  // The history column is NULL where the source has none.
  for (; !q.Eof(); q.Next()) linha(sgc_col(q, 0), q.data(1), sgc_col(q, 2), sgc_col(q, 3), q.real(4), origem);
}

// Takes the entries with LANCAVULSO 'S', joined to the chart because the choice between D and C
// accounts rests on it.
void TSaldoGeralContas::preparaCaixa(TConsulta& q)
{
  const TColunasMovimento colunas{"M.CONTACX", "M.DT_MOVIMENTO", "M.NUMDOCORIG", "M.HISTORICO", "M.VALORMOV"};
  QString sql = selecaoMovimentos(colunas) +
                QStringLiteral("  FROM MOVIMEN M JOIN PCONTAS P ON P.CONTACX = M.CONTACX"
                               " WHERE ") +
                faixaEmpresas("M.CODEMPRESA") + QStringLiteral(" AND M.DT_MOVIMENTO BETWEEN :DI AND :DF");
  // Counterpart of the exclusion in preparaReceber: the sales accounts enter here, whatever their
  // LANCAVULSO, exactly when the receivables leave them out. The two conditions must change
  // together.
  const bool vendas = F.Configurar != 0 && F.IncluirVdVista;
  if (vendas) sql += QStringLiteral(" AND (M.LANCAVULSO = 'S' OR M.CONTACX = :VDV OR M.CONTACX = :VDP)");
  else sql += QStringLiteral(" AND M.LANCAVULSO = 'S'");
  // 0 keeps the D accounts and 1 the C accounts; any other value takes both.
  if (F.Configurar == 0) sql += QStringLiteral(" AND P.DC = 'D'");
  else if (F.Configurar == 1) sql += QStringLiteral(" AND P.DC = 'C'");
  sql += condicaoContasDoPlano("M.CONTACX") + grupoMovimentos(colunas);
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
  if (vendas) {
    q.ParamByName("VDV").setAsString(FVdVista);
    q.ParamByName("VDP").setAsString(FVdPre);
  }
}

void TSaldoGeralContas::preparaBancos(TConsulta& q)
{
  const TColunasMovimento colunas{"B.CC", "B.DATAMOV", "B.NUMDOC", "B.HISTORICO", "B.VALORMOV"};
  QString sql = selecaoMovimentos(colunas) + QStringLiteral("  FROM MOVIBAN B JOIN PCONTAS P ON P.CONTACX = B.CC WHERE ");
  // The outer parentheses keep the 'ZZ' alternative bound to the period and account conditions
  // that follow; without them the OR would let 'ZZ' rows of any date through.
  sql += FSintetico ? QStringLiteral("(COALESCE(B.CODEMPRESAORIGEM, '') BETWEEN :E1 AND :E2 OR B.CODEMPRESA = 'ZZ')")
                    : QLatin1Char('(') + faixaEmpresas("B.CODEMPRESA") + QStringLiteral(" OR B.CODEMPRESA = 'ZZ')");
  // An entry with LANCAVULSO 'N' counts only with REFDEPOSITO 1 and an account filled in.
  sql += QStringLiteral(" AND B.DATAMOV BETWEEN :DI AND :DF"
                        " AND (B.LANCAVULSO = 'S' OR (B.LANCAVULSO = 'N' AND B.REFDEPOSITO = 1 AND B.CC <> ''))");
  if (F.Configurar == 0) sql += QStringLiteral(" AND P.DC = 'D'");
  else if (F.Configurar == 1) sql += QStringLiteral(" AND P.DC = 'C'");
  sql += condicaoContasDoPlano("B.CC") + grupoMovimentos(colunas);
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
}

// This source is not joined to the chart, so it always carries the list of accounts, even when the
// whole chart is checked.
void TSaldoGeralContas::preparaRateioCheques(TConsulta& q)
{
  // The date shown is the one the period is tested on: DT_ENTRADA by payment, DT_EMISSAO by issue.
  // By payment the cheque must also have LANCADO 'S'.
  const TColunasMovimento colunas{"P.CONTACX", F.porPagamento() ? "P.DT_ENTRADA" : "P.DT_EMISSAO", "P.NUMCHEQUE",
                                  nullptr, "R.VALORRATEADO"};
  QString sql = selecaoMovimentos(colunas) +
                QStringLiteral("  FROM RATEIOCUSTOCH R"
                               "  JOIN PREDATA P ON P.CODEMPRESA = R.CODEMPRESA AND P.CODBANCO = R.CODBANCO"
                               "   AND P.CODAGEN = R.CODAGEN AND P.CONTA = R.CONTA AND P.NUMCHEQUE = R.NUMCHEQUE"
                               " WHERE ") + faixaEmpresas("P.CODEMPRESA") +
                condicaoContas("P.CONTACX");
  sql += F.porPagamento() ? QStringLiteral(" AND P.DT_ENTRADA BETWEEN :DI AND :DF AND P.LANCADO = 'S'")
                          : QStringLiteral(" AND P.DT_EMISSAO BETWEEN :DI AND :DF");
  sql += grupoMovimentos(colunas);
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
}

// Dated by DT_EMISSAO whether the run goes by payment or by issue. fontes calls it only after
// FExisteRatNfeMat has found the table.
void TSaldoGeralContas::preparaMateriais(TConsulta& q)
{
  const TColunasMovimento colunas{"R.CONTACXA", "R.DT_EMISSAO", "R.NUMERONF", nullptr, "R.VALOR"};
  q.setSQL(selecaoMovimentos(colunas) +
           QStringLiteral("  FROM RATNFEMAT R JOIN PCONTAS P ON P.CONTACX = R.CONTACXA"
                          " WHERE ") + faixaEmpresas("R.CODEMPRESA") +
           QStringLiteral(" AND R.DT_EMISSAO BETWEEN :DI AND :DF") +
           condicaoContasDoPlano("R.CONTACXA") + grupoMovimentos(colunas));
  ligaPeriodo(q);
  ligaContas(q);
}

void TSaldoGeralContas::preparaRateioPagar(TConsulta& q)
{
  // Documents of value 0 have no paid share and are left out.
  const QString extra = FSintetico ? QString()
                                   : QStringLiteral(", R.CODFORNEC, M.DT_MOVIMENTO, R.HISTORICO");
  // INDICE is the part of the document that its movements cover. For a document of 1000 with
  // payments of 250 and 500, the synthetic form gives 0.75; the analytic one also groups by
  // payment date and, on different days, gives 0.25 and 0.5.
  QString sql = QStringLiteral("SELECT R.CONTACXA, R.CODEMPRESA, R.DT_EMISSAO, P.DESCRICAO, P.DC, R.CODDOCTO, R.VALOR") +
                extra +
                QStringLiteral(", SUM(M.VALORMOV / D.VALORDOCTO) AS INDICE"
                               "  FROM RATDOCUPAG R"
                               "  JOIN PCONTAS P ON P.CONTACX = R.CONTACXA"
                               "  JOIN DOCUPAG D ON D.CODEMPRESA = R.CODEMPRESA AND D.TIPODOCTO = R.TIPODOCTO"
                               "   AND D.CODDOCTO = R.CODDOCTO AND D.CODFORNEC = R.CODFORNEC"
                               "  JOIN MOVIPAG M ON M.CODDOCTO = R.CODDOCTO AND M.TIPODOCTO = R.TIPODOCTO"
                               "   AND M.CODFORNEC = R.CODFORNEC AND M.CODEMPRESA = R.CODEMPRESA"
                               " WHERE ") + faixaEmpresas("R.CODEMPRESA") + QStringLiteral(" AND D.VALORDOCTO <> 0") +
                condicaoContasDoPlano("R.CONTACXA");
  sql += F.porPagamento() ? QStringLiteral(" AND M.TIPOMOV IN ('4', '5') AND (M.ESTORNADO <> 'S' OR M.ESTORNADO IS NULL)"
                                           " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF")
                          : QStringLiteral(" AND D.DT_EMISSAO BETWEEN :DI AND :DF AND M.TIPOMOV = '1'");
  // Every selected column outside the SUM has to be repeated here, the optional ones included,
  // which is why both places use the same text.
  sql += QStringLiteral(" GROUP BY R.CONTACXA, R.CODEMPRESA, R.DT_EMISSAO, P.DESCRICAO, P.DC, R.CODDOCTO, R.VALOR") + extra;
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
}

// Each share counts in proportion to what was moved: a share of 400 with an index of 0.75 gives
// 300.
void TSaldoGeralContas::rateioPagar(TConsulta& q)
{
  // The index is the last column: seven fixed ones come before it, and three more in the analytic
  // form.
  abre(q);
  // CONTACXA, CODEMPRESA, DT_EMISSAO, DESCRICAO, DC, CODDOCTO, VALOR, [CODFORNEC, DT_MOVIMENTO, HISTORICO,] INDICE
  const int indice = FSintetico ? 7 : 10;
  const QString origem = QStringLiteral("Contas a Pagar");
  for (; !q.Eof(); q.Next()) {
    const double v = q.real(6) * q.real(indice);
    if (FSintetico) soma(sgc_col(q, 0), v);
    else {
      // By payment the row takes DT_MOVIMENTO, otherwise the share's DT_EMISSAO. Positions 7 to 9
      // mean this only in the analytic layout.
      linha(sgc_col(q, 0), q.data(F.porPagamento() ? 8 : 2), sgc_col(q, 5), sgc_col(q, 9), v, origem,
            {{FCol.CodFornec, sgc_col(q, 7)}});
    }
  }
}

// Answers false, leaving the query without a statement, when payables are left out or the interest
// account is blank or not checked.
bool TSaldoGeralContas::preparaJurosPagar(TConsulta& q)
{
  const QString c = FJurosPag.trimmed();
  if (F.Configurar == 1 || c.isEmpty() || !F.Contas.contains(c)) return false;
  // Reads interest above zero of movements 4 and 5 by their own date, even in a run by issue. The
  // document's account has to be in the chart but is not compared with the checked ones: what must
  // be checked is the interest account, where the value goes.
  q.setSQL("SELECT MOVIPAG.JUROSMULTA AS VALOR, PCONTAS.FIXOVARIAVEL, MOVIPAG.DT_MOVIMENTO, PCONTAS.DESCRICAO,"
           "       PCONTAS.DC, MOVIPAG.CODDOCTO AS DOCUMENTO, DOCUPAG.HISTORICO, DOCUPAG.CENTROCUSTO,"
           "       FORNECE.CODFORNEC, MOVIPAG.CODEMPRESA, MOVIPAG.TIPODOCTO, MOVIPAG.CODFORNEC AS FORNECMOV,"
           "       MOVIPAG.NUMORD"
           "  FROM PCONTAS"
           "  JOIN DOCUPAG ON PCONTAS.CONTACX = DOCUPAG.CONTACXA"
           "  JOIN MOVIPAG ON MOVIPAG.CODEMPRESA = DOCUPAG.CODEMPRESA AND MOVIPAG.TIPODOCTO = DOCUPAG.TIPODOCTO"
           "   AND MOVIPAG.CODDOCTO = DOCUPAG.CODDOCTO AND MOVIPAG.CODFORNEC = DOCUPAG.CODFORNEC"
           "  LEFT JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC"
           " WHERE " + faixaEmpresas("DOCUPAG.CODEMPRESA", "CODEMPINI", "CODEMPFIM") +
           "   AND DOCUPAG.CONTACXA <> ''"
           "   AND (PCONTAS.CONFRELGERALSALDO = 'S' OR PCONTAS.CONFRELGERALSALDO IS NULL)"
           "   AND (MOVIPAG.ESTORNADO <> 'S' OR MOVIPAG.ESTORNADO IS NULL)"
           "   AND MOVIPAG.TIPOMOV IN ('4', '5')"
           "   AND MOVIPAG.DT_MOVIMENTO BETWEEN :DATAINI AND :DATAFIM"
           "   AND MOVIPAG.JUROSMULTA > 0"
           " ORDER BY MOVIPAG.DT_MOVIMENTO, FORNECE.NOME, MOVIPAG.CODDOCTO");
  // Bound by hand because this statement uses its own parameter names, not those of ligaPeriodo.
  q.ParamByName("CODEMPINI").setAsString(F.CodEmpresa1);
  q.ParamByName("CODEMPFIM").setAsString(F.CodEmpresa2);
  q.ParamByName("DATAINI").setAsDateTime(F.DataIni.startOfDay());
  q.ParamByName("DATAFIM").setAsDateTime(F.DataFim.startOfDay());
  return true;
}

// Passes an EErro on with its class name added on a second line of the message; other exceptions
// go through untouched.
void TSaldoGeralContas::PIncluiJurosPagar(TConsulta& q)
{
  try {
    PBuscaJurosPagar(FJurosPag.trimmed(), q);
  } catch (const EErro& e) {
    throw EErro(e.mensagem() + QLatin1Char('\n') + e.nomeClasse());
  }
}

// Books the interest that the payables pass left open: in the synthetic form that of split
// documents, and in both forms that of movements the pass did not read.
void TSaldoGeralContas::PBuscaJurosPagar(const QString& contaJuros, TConsulta& q)
{
  TConsulta qc(FConexao);
  qc.setSQL(" SELECT PCONTAS.* FROM PCONTAS   WHERE PCONTAS.CONTACX = :CTA ");
  qc.ParamByName("CTA").setAsString(contaJuros);
  qc.Open();
  // An interest account missing from the chart ends the pass before the interest query is opened.
  if (qc.Eof()) return;
  const TConta juros{sgc_texto(qc, "DESCRICAO"), sgc_texto(qc, "DC"), sgc_texto(qc, "FIXOVARIAVEL")};
  abre(q);
  // VALOR, FIXOVARIAVEL, DT_MOVIMENTO, DESCRICAO, DC, DOCUMENTO, HISTORICO, CENTROCUSTO, CODFORNEC,
  // CODEMPRESA, TIPODOCTO, FORNECMOV, NUMORD
  const QString origem = QStringLiteral("Juros Pagar");
  // The key below takes the supplier from the movement (FORNECMOV), as pagar does; the one from
  // FORNECE is null when the supplier has no record there, and the key would then not match.
  for (; !q.Eof(); q.Next()) {
    // Interest already booked with its movement by the payables pass is not counted twice.
    if (FJurosLancados.contains(
          sgc_chaveMov(sgc_col(q, 9), sgc_col(q, 10), sgc_col(q, 5), sgc_col(q, 11), sgc_col(q, 12))))
      continue;
    if (FSintetico) {
      soma(contaJuros, q.real(0));
      continue;
    }
    // Built directly rather than through linha: description and cost kind come from the interest
    // account, but Dc from the account of the document.
    QList<QVariant> l(FDados->campos().size());
    l[FCol.ContaCxa] = contaJuros;
    l[FCol.FixoVariavel] = juros.FixoVariavel;
    l[FCol.Descricao] = juros.Descricao;
    l[FCol.Dc] = sgc_col(q, 4);
    l[FCol.Data] = q.Fields(2).AsDateTime();
    l[FCol.Documento] = sgc_col(q, 5);
    l[FCol.Historico] = sgc_col(q, 6);
    l[FCol.Valor] = q.real(0);
    l[FCol.Origem] = origem;
    l[FCol.CodFornec] = QString();
    l[FCol.CentroCusto] = QString();
    FDados->adicionaValores(std::move(l));
  }
}
