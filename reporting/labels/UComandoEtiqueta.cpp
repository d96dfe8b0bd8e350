/*
 * Chosen fields are turned into a SELECT whose joins follow from the table names found in its own
 * text, and a stored SELECT is turned back into fields by recognising how each entry of its select
 * list begins. The two directions depend on each other: the expressions written for the grid
 * fields must keep the openings that the reader looks for. A small scanner that skips quotes and
 * parentheses finds the select list, so nested SELECTs do not confuse it. Table names are matched
 * in uppercase when the joins are chosen. Parameters read from the database decide which location
 * table is offered and how it is joined.
 */
#include "reporting/labels/UComandoEtiqueta.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"

#include <QSet>

namespace {

// FCamposDoComando recognises this entry by its opening "COALESCE(PRODGRADE.CODGRADE"; the two
// must change together. Products without a grid row get "0000". The double-quoted literals here
// and below are strings only under Firebird's SQL dialect 1.
const char* const cme_kCodGrade = "COALESCE(PRODGRADE.CODGRADE,\"0000\") as CODGRADE";

// For GRADE 3 the code is two halves: "0102" looks up subgrade "01" of division 1 and "02" of
// division 2 and joins their descriptions with a space. If either is missing, the concatenation is
// null and the outer COALESCE falls back to the default text, as it does for a GRADE outside 0 to
// 3.
const char* const cme_kDescGrade =
  "COALESCE(CASE PRODUTO.GRADE WHEN 0 THEN \"GRADE PADRÃO\" "
  "WHEN 1 THEN (SELECT GRADE.DESCRICAO FROM GRADE WHERE GRADE.CODGRADE = PRODGRADE.CODGRADE) "
  "WHEN 2 THEN (SELECT GRADE.DESCRICAO FROM GRADE WHERE GRADE.CODGRADE = PRODGRADE.CODGRADE) "
  "WHEN 3 THEN (SELECT S1.DESCSUBGRADE || \" \" || S2.DESCSUBGRADE FROM SUBGRADE S1 "
  "LEFT JOIN SUBGRADE S2 ON (S2.TIPODIVISAO = 2 AND S2.CODSUBGRADE = SUBSTRING(PRODGRADE.CODGRADE FROM 3 FOR 2)) "
  "WHERE S1.TIPODIVISAO = 1 AND S1.CODSUBGRADE = SUBSTRING(PRODGRADE.CODGRADE FROM 1 FOR 2)) "
  "END, \"GRADE PADRÃO\") AS DESCGRADE";

// The product's reference wins; the grid's bar code is used only when the reference is null or
// empty.
const char* const cme_kCodBarraReferencia =
  "IIF (((PRODUTO.REFERENCIA IS NULL) OR (PRODUTO.REFERENCIA = \"\")), PRODGRADE.CODBARRA,PRODUTO.REFERENCIA) "
  "AS CODBARRAREFERENCIA";

// The leading comma lets it be appended to the joined field list. Because the text names COMPPROD,
// every product command also gets the CompProd join that this column reads from.
const char* const cme_kEstoqueTmp = ", CAST(TRUNC(COALESCE(COMPPROD.ESTOQUE, 0)) AS INTEGER) AS ESTOQUE_TMP";

// Names that mark a word of a stored command as a field. A new source table needs an entry here,
// or its fields are lost when the command is read back.
const char* const cme_kTabelas[] = {"PRODUTO",   "FORNECE",     "GRUPROD", "SUBGRUP",   "FILIAIS",
                                    "COMPPROD",  "PRECOFILIAL", "VENDEND", "PRODGRADE", "LOCPROD",
                                    "LOCALPROD", "PRODUNID",    "RELACAOLOCALIZACAOPRODUTO"};

// Position of the first top-level word (outside parentheses and quotes),
// ignoring case and standing between non-word characters; -1 when none.
int cme_posicaoTopo(const QString& t, const QString& palavra, int inicio = 0)
{
  // Nesting depth of parentheses; a word counts only at depth 0, so the FROM inside the grid
  // description's subselects is passed over.
  int nivel = 0;
  QChar aspas;
  // Characters that belong to a word, so FROM is not found inside DATA_FROM or FROM$X.
  auto letra = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
  for (int i = inicio; i < t.size(); ++i) {
    const QChar c = t[i];
    // Inside quotes only the same quote character matters. A doubled quote closes and reopens at
    // once, so an escaped quote keeps the scan in step.
    if (!aspas.isNull()) {
      if (c == aspas) aspas = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      aspas = c;
    } else if (c == QLatin1Char('(')) {
      ++nivel;
    } else if (c == QLatin1Char(')')) {
      // A stray closing parenthesis must not take the depth below zero, or later top-level words
      // would never match.
      if (nivel > 0) --nivel;
    } else if (nivel == 0 && t.mid(i, palavra.size()).compare(palavra, Qt::CaseInsensitive) == 0 &&
               (i == 0 || !letra(t[i - 1])) &&
               (i + palavra.size() >= t.size() || !letra(t[i + palavra.size()]))) {
      return i;
    }
  }
  return -1;
}

// Splits a select list with the same quote and parenthesis rules as the search above: "A.X,
// COALESCE(B, 0), C" gives three entries, because the comma inside COALESCE is at depth 1.
QStringList cme_divideTopo(const QString& t)
{
  QStringList r;
  int nivel = 0, inicio = 0;
  QChar aspas;
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (!aspas.isNull()) {
      if (c == aspas) aspas = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
      aspas = c;
    else if (c == QLatin1Char('('))
      ++nivel;
    else if (c == QLatin1Char(')') && nivel > 0)
      --nivel;
    else if (c == QLatin1Char(',') && nivel == 0) {
      r << t.mid(inicio, i - inicio).trimmed();
      inicio = i + 1;
    }
  }
  r << t.mid(inicio).trimmed();
  // Empty entries are dropped, so a blank list gives no entries instead of one empty one.
  r.removeAll(QString());
  return r;
}

// This is a prefix test, so "PRODUTO.DESCRICAO" passes without being cut at the dot, and so does
// any longer word that starts with a listed name.
bool cme_comecaComTabela(const QString& palavra)
{
  for (const char* t : cme_kTabelas)
    if (palavra.startsWith(QLatin1String(t), Qt::CaseInsensitive)) return true;
  return false;
}

QStringList cme_colunasTabela(TConexaoBanco* cn, const QString& tabela)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :PTABELA "
                          "ORDER BY RDB$FIELD_POSITION"));
  // Firebird keeps unquoted names in uppercase in its system tables, so the name must be raised to
  // match. The names read back are padded with blanks, hence the trim on the results.
  q.ParamByName("PTABELA").setAsString(tabela.toUpper());
  q.Open();
  QStringList r;
  // A column that keeps a secret is never a field of a label.
  for (; !q.Eof(); q.Next())
    if (!FColunaSecreta(q.Fields(0).AsString())) r << q.Fields(0).AsString().trimmed();
  return r;
}

// No row gives 0, and so does a database error; any other exception goes on to the caller.
int cme_inteiroParametro(TConexaoBanco* cn, const QString& sql)
{
  try {
    TConsulta q(cn);
    q.setSQL(sql);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
  } catch (const EBancoDados&) {
    return 0;  // a database without the column or the row: the parameter is off
  }
}

} // namespace

QStringList TComandoEtiqueta::FItensFontes()
{
  // The position of a caption is the numeric value of its TFonteEtiqueta entry: index 4, "Filial",
  // is TFonteEtiqueta::Filial. Reordering one list means reordering the other.
  return {QStringLiteral("Produtos"),       QStringLiteral("Grupos"),          QStringLiteral("Fornecedores"),
          QStringLiteral("Sub Grupos"),     QStringLiteral("Filial"),          QStringLiteral("Compl. Produto"),
          QStringLiteral("Preço por Filial"), QStringLiteral("Vendedor"),      QStringLiteral("Grade"),
          QStringLiteral("Localização"),    QStringLiteral("Produto Unidade")};
}

TParametrosEtiqueta TComandoEtiqueta::FLeParametros(TConexaoBanco* cn)
{
  // Each parameter has a query of its own, so a column absent from this database turns off that
  // parameter alone. Only the value 1 turns one on.
  TParametrosEtiqueta p;
  p.multiplasLocalizacoes =
    cme_inteiroParametro(cn, QStringLiteral("SELECT FIRST 1 MULTIPLASLOCALIZACOESPRODUTO FROM PARATLM")) == 1;
  p.estoquePorLocal = cme_inteiroParametro(cn, QStringLiteral("SELECT FIRST 1 CONTESTOQUELOCAL FROM PARATLM")) == 1;
  p.localizacaoPorEmpresa =
    cme_inteiroParametro(cn, QStringLiteral("SELECT FIRST 1 LOCALIZAPRODUTOPOREMPRESA FROM PARACAD")) == 1;
  return p;
}

QString TComandoEtiqueta::FTabelaFonte(TFonteEtiqueta fonte, const TParametrosEtiqueta& p)
{
  switch (fonte) {
  case TFonteEtiqueta::Produtos: return QStringLiteral("PRODUTO");
  case TFonteEtiqueta::Grupos: return QStringLiteral("GRUPROD");
  case TFonteEtiqueta::Fornecedores: return QStringLiteral("FORNECE");
  case TFonteEtiqueta::SubGrupos: return QStringLiteral("SUBGRUP");
  case TFonteEtiqueta::Filial: return QStringLiteral("FILIAIS");
  case TFonteEtiqueta::ComplProduto: return QStringLiteral("COMPPROD");
  case TFonteEtiqueta::PrecoFilial: return QStringLiteral("PRECOFILIAL");
  case TFonteEtiqueta::Vendedor: return QStringLiteral("VENDEND");
  case TFonteEtiqueta::Grade: return QStringLiteral("PRODGRADE");
  // Multiple locations take precedence; stock by location is looked at only when they are off.
  case TFonteEtiqueta::Localizacao:
    if (p.multiplasLocalizacoes) return QStringLiteral("RELACAOLOCALIZACAOPRODUTO");
    return p.estoquePorLocal ? QStringLiteral("LOCALPROD") : QStringLiteral("LOCPROD");
  case TFonteEtiqueta::ProdutoUnidade: return QStringLiteral("PRODUNID");
  }
  // Reached only by a number outside the enumeration.
  return {};
}

QStringList TComandoEtiqueta::FColunasFonte(TConexaoBanco* cn, TFonteEtiqueta fonte, const TParametrosEtiqueta& p)
{
  switch (fonte) {
  // A fixed selection of the table's columns, offered without asking the database.
  case TFonteEtiqueta::ComplProduto:
    return {QStringLiteral("ESTOQUE"),         QStringLiteral("QUANTBLOQUEADA"),  QStringLiteral("PRECOMEDIO"),
            QStringLiteral("PRECOCUSTO"),      QStringLiteral("DATACUSTOCALC"),   QStringLiteral("PRECONF"),
            QStringLiteral("DESCONTOPERC"),    QStringLiteral("DESCONTOVLR"),     QStringLiteral("ALIQIPI"),
            QStringLiteral("FRETEPERC"),       QStringLiteral("FRETEVLR"),        QStringLiteral("ICMSFRETEPERC"),
            QStringLiteral("FINANCEIRO"),      QStringLiteral("CONDICOES"),       QStringLiteral("ESTOQUECONSIG"),
            QStringLiteral("ESTOQUEEMCONSIG"), QStringLiteral("ESTMINIMO"),       QStringLiteral("ESTMAXIMO"),
            QStringLiteral("DIFICMS"),         QStringLiteral("OUTRASDESPESAS"),  QStringLiteral("CODGRADE"),
            QStringLiteral("ESTOQUEDISPONIVEL"), QStringLiteral("QUANTIDADECOMPRADA"),
            QStringLiteral("OUTRASDESPESASPERC")};
  // DESCGRADE and CODBARRAREFERENCIA are placed around the table's own columns because
  // FMontaComando replaces them, and CODGRADE, with expressions.
  case TFonteEtiqueta::Grade: {
    QStringList r{QStringLiteral("DESCGRADE")};
    r << cme_colunasTabela(cn, QStringLiteral("PRODGRADE"));
    r << QStringLiteral("CODBARRAREFERENCIA");
    return r;
  }
  // The single descriptive column offered has a different name in the multiple-location table than
  // in the other two, so this choice must agree with the one in FTabelaFonte.
  case TFonteEtiqueta::Localizacao:
    return {p.multiplasLocalizacoes ? QStringLiteral("LOCALIZACAO") : QStringLiteral("DESCRICAO")};
  default:
    return cme_colunasTabela(cn, FTabelaFonte(fonte, p));
  }
}

// Builds the select list first, since the joins are chosen by searching the text built so far. For
// example, PRODUTO.DESCRICAO with GRUPROD.DESCRICAO brings in GruProd by its name and CompProd by
// the stock column. The order of the joins matters, because some refer to tables joined before
// them.
QString TComandoEtiqueta::FMontaComando(const QStringList& campos, bool vendedor, const TParametrosEtiqueta& p)
{
  QStringList itens;
  for (const QString& bruto : campos) {
    const QString c = bruto.trimmed();
    if (c.compare(QLatin1String("PRODGRADE.CODGRADE"), Qt::CaseInsensitive) == 0)
      itens << QString::fromUtf8(cme_kCodGrade);
    else if (c.compare(QLatin1String("PRODGRADE.DESCGRADE"), Qt::CaseInsensitive) == 0)
      itens << QString::fromUtf8(cme_kDescGrade);
    else if (c.compare(QLatin1String("PRODGRADE.CODBARRAREFERENCIA"), Qt::CaseInsensitive) == 0)
      itens << QString::fromUtf8(cme_kCodBarraReferencia);
    else
      itens << c;
  }
  QString lista = itens.join(QLatin1Char(','));
  if (!vendedor) lista += QString::fromUtf8(cme_kEstoqueTmp);
  // The salesperson keeps passwords: read through the view without them.
  QString t = QStringLiteral(" Select ") + lista + QStringLiteral(" From ") +
              (vendedor ? FVisaoRelatorio(QStringLiteral("VENDEND")) + QStringLiteral(" Vendend ")
                        : QStringLiteral("Produto "));
  // The search is case-sensitive. Fields carry the uppercase names that FTabelaFonte returns,
  // while the join texts written here are in mixed or lower case, so joining one table does not by
  // itself pull in another.
  auto tem = [&t](const char* nome) { return t.contains(QLatin1String(nome)); };
  if (tem("GRUPROD")) t += QStringLiteral(" Left Join GruProd On (Produto.CodGrupo = GruProd.CodGrupo) ");
  if (tem("FORNECE")) t += QStringLiteral(" Left Join Fornece On (Produto.PrincipalFornec = Fornece.CodFornec) ");
  if (tem("SUBGRUP"))
    t += QStringLiteral(" Left Join SubGrup On (Produto.CodGrupo = SubGrup.CodGrupo And "
                        "Produto.CodSubGrupo = SubGrup.CodSubGrupo) ");
  // The branch keeps secrets: it is read through the view without them.
  if (tem("FILIAIS"))
    t += " Left Join " + FVisaoRelatorio(QStringLiteral("FILIAIS")) + " Filiais On (Filiais.CodEmpresa = :PCodEmpresa)";
  // ProdGrade is matched on compprod.codgrade, so any grid field needs CompProd too, joined before
  // it.
  const bool compProd = tem("COMPPROD") || tem("PRODGRADE");
  // An inner join: a product with no CompProd row for the branch yields no label row.
  if (compProd)
    t += QStringLiteral(" Inner Join CompProd On (CompProd.CodEmpresa = :PCodEmpresa And "
                        "CompProd.CodProd = Produto.CodProd) ");
  if (tem("PRECOFILIAL"))
    t += QStringLiteral(" Left Join PrecoFilial On (PrecoFilial.CodEmpresa = :PCodEmpresa And "
                        "PrecoFilial.CodProd = Produto.CodProd) ");
  if (tem("PRODGRADE"))
    t += QStringLiteral(" Left Join ProdGrade On (ProdGrade.codprod = Produto.codprod And "
                        "prodgrade.codgrade = compprod.codgrade) ");
  // Any one of the three location tables brings in all three joins.
  if (tem("LOCALPROD") || tem("LOCPROD") || tem("RELACAOLOCALIZACAOPRODUTO")) {
    // The subselect limits the join to one location, so a product kept in several places does not
    // give repeated rows.
    t += QStringLiteral(" Left Join RelacaoLocalizacaoProduto On (RelacaoLocalizacaoProduto.CodProd = "
                        "Produto.CodProd And RelacaoLocalizacaoProduto.Localizacao = (Select First 1 "
                        "Rlp.Localizacao From RelacaoLocalizacaoProduto Rlp Where Rlp.CodProd = Produto.CodProd)) ");
    t += QStringLiteral(" Left Join LocalProd On (LocalProd.CodLocal = Produto.CodLocal) ");
    // Compprod.CodLocal can be used only when that table was joined above; otherwise the product's
    // own location is taken.
    if (compProd && p.localizacaoPorEmpresa)
      t += QStringLiteral(" Left Join LocProd On (LocProd.CodLocal = Compprod.CodLocal) ");
    else
      t += QStringLiteral(" Left Join LocProd On (LocProd.CodLocal = Produto.CodLocal) ");
  }
  if (tem("PRODUNID")) t += QStringLiteral(" Left Join ProdUnid on ProdUnid.codprod = Produto.codprod ");
  return t;
}

// Reverses FMontaComando: the three grid expressions are told apart by their openings and become
// plain field names again, so a command that is read and rebuilt keeps its fields and their order.
// Entries that name no known table give nothing.
QStringList TComandoEtiqueta::FCamposDoComando(const QString& comando)
{
  QStringList r;
  for (const QString& item : FItensSelecao(comando)) {
    if (item.startsWith(QLatin1String("COALESCE(PRODGRADE.CODGRADE"), Qt::CaseInsensitive)) {
      r << QStringLiteral("PRODGRADE.CODGRADE");
    } else if (item.startsWith(QLatin1String("COALESCE(CASE"), Qt::CaseInsensitive)) {
      r << QStringLiteral("PRODGRADE.DESCGRADE");
    } else if (item.startsWith(QLatin1String("IIF"), Qt::CaseInsensitive)) {
      r << QStringLiteral("PRODGRADE.CODBARRAREFERENCIA");
    } else if (item.startsWith(QLatin1String("CAST("), Qt::CaseInsensitive)) {
      continue;  // the stock column every product command carries
    } else {
      // Keeps only the words that start with a table name, so an alias falls away:
      // "PRODUTO.DESCRICAO AS NOME" gives "PRODUTO.DESCRICAO". Removing ")" cleans a name that
      // ends a function call.
      for (QString palavra : item.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        palavra.remove(QLatin1Char(')'));
        if (cme_comecaComTabela(palavra)) r << palavra;
      }
    }
  }
  return r;
}

bool TComandoEtiqueta::FAtendeDecreto5903(const QStringList& campos)
{
  QSet<QString> tem;
  // Trimmed uppercase copies in a set make the test independent of order, case and repeats; extra
  // fields do no harm.
  for (const QString& c : campos) tem.insert(c.trimmed().toUpper());
  for (const char* exigido : {"PRODUTO.ETQINFPRECOBASE", "PRODUTO.ETQINFPRECOAPRAZO", "PRODUTO.ETQINFTXDIA",
                              "PRODUTO.ETQINFTXMES"})
    if (!tem.contains(QLatin1String(exigido))) return false;
  return true;
}

QStringList TComandoEtiqueta::FItensSelecao(const QString& comando)
{
  const int select = cme_posicaoTopo(comando, QStringLiteral("SELECT"));
  if (select < 0) return {};
  // Skips the six letters of SELECT.
  const int inicio = select + 6;
  int fim = cme_posicaoTopo(comando, QStringLiteral("FROM"), inicio);
  // Without a top-level FROM, the rest of the text is taken as the list.
  if (fim < 0) fim = int(comando.size());
  return cme_divideTopo(comando.mid(inicio, fim - inicio));
}

// Counts entries in the text, not columns returned by the engine, so "SELECT *" counts as 1.
int TComandoEtiqueta::FQuantidadeColunas(const QString& comando) { return int(FItensSelecao(comando).size()); }

bool TComandoEtiqueta::FTestaComando(TConexaoBanco* modelo, const QString& comando, const QString& codEmpresa,
                                     QString* erro)
{
  try {
    // The command is really executed, so unknown tables and columns are found as well as bad
    // syntax.
    TConsultasSomenteLeitura executor(modelo);
    auto q = executor.novaConsulta();
    q->setSQL(comando);
    // The parameter is optional: a command that never names the branch is tested without it.
    if (TParametro* p = q->Params().FindParam(QStringLiteral("PCODEMPRESA"))) p->setAsString(codEmpresa);
    executor.abrir(*q);
    q->Close();
    return true;
  } catch (const EErro& e) {
    // The text is written only on failure; after a success erro keeps what it held before.
    if (erro) *erro = e.mensagem();
    return false;
  }
}
