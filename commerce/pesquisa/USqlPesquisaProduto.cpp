/*
 * Builds the text and named parameters of the product search in Firebird SQL, along with small
 * helpers for its column list, messages and similar products. FSqlPesquisaProd works in a fixed
 * order: select columns, price rewrite, joins, conditions, ORDER BY. The joins are chosen by
 * looking for table prefixes in the text built so far, so a column must be in place before its
 * join is decided. User text reaches the statement as parameters, each stored once by name even
 * when the SQL repeats it. Apart from FColunasProduto, which reads the database, the functions
 * only turn their arguments into strings.
 */
#include "commerce/pesquisa/USqlPesquisaProduto.h"
#include "core/bd/UConsulta.h"
#include <QDateTime>
#include <QRegularExpression>

namespace pesquisaprod {

namespace {

// Firebird uses an index for STARTING WITH but not for LIKE with a parameter:
// a text without wildcards goes as STARTING WITH (the very same rows).
bool temCuringa(const QString& t) { return t.contains(QLatin1Char('%')) || t.contains(QLatin1Char('_')); }

// The wildcard form casts the parameter to a stated width, so callers cut the value to no more
// than that width first. With "AB" the condition is (X STARTING WITH :P); with "A%B" it becomes (X
// LIKE CAST(:P AS VARCHAR(n)) || '%'), so the typed wildcards work and the match is still anchored
// at the start.
QString prefixo(const QString& coluna, const QString& parametro, const QString& valor, int largura)
{
  if (temCuringa(valor))
    return QStringLiteral("(%1 LIKE CAST(:%2 AS VARCHAR(%3)) || '%')").arg(coluna, parametro).arg(largura);
  return QStringLiteral("(%1 STARTING WITH :%2)").arg(coluna, parametro);
}

// The parameter name is fixed here, so a mode that uses this helper must leave nomeParam as
// PDESCRICAO. The added wildcards let the text match anywhere in the column.
QString contendo(const QString& coluna) { return coluna + QStringLiteral(" LIKE '%' || CAST(:PDESCRICAO AS VARCHAR(60)) || '%'"); }

// Capitals come before the cut because toUpper can lengthen a text, and the result must fit the
// width. Trimming comes last, so leading blanks count towards the width. Without aparar the blanks
// stay and take part in the match.
QString texto(const QString& t, int largura, bool aparar)
{
  QString v = t.toUpper().left(largura);
  return aparar ? v.trimmed() : v;
}

// Indexed by TEntrada::ordem, so the position of an entry is its meaning; entry 0 also serves
// values outside 0 to 7. The entry that sorts by NCM relies on the alias of that name, which the
// select list always carries.
const char* const kOrdens[] = {
  " ORDER BY PRODUTO.CODPROD,PRODUTO.DESCRICAO",
  " ORDER BY PRODUTO.DESCRICAO, PRODUTO.DESCRICAO2, PRODUTO.DESCRICAO3",
  " ORDER BY PRODUTO.DESCRICAO2, PRODUTO.DESCRICAO",
  " ORDER BY PRODUTO.DESCRICAO3, PRODUTO.DESCRICAO",
  " ORDER BY PRODUTO.REFERENCIA ",
  " ORDER BY PRODUTO.REFFABRICANTE,PRODUTO.DESCRICAO",
  " ORDER BY NCM,PRODUTO.DESCRICAO",
  " ORDER BY PRODUTO.DESCRICAO,PRODUTO.DESCRICAO2, PRODUTO.DESCRICAO3,PRODUTO.CAMPOLIVRE1,PRODUTO.EMBALAGEM",
};

// Indexed by filtroEstoque. Position 0 is no filter and is never written into the SQL.
const char* const kOperadoresEstoque[] = {"", ">", "<", "<=", "<>"};

// Tail of a stock subquery tied to the outer COMPPROD row by product and grade. It has no company
// condition, so it sums over all branches unless the caller appends one. It needs COMPPROD joined
// outside, which its own "COMPPROD." text brings about.
const QString kSomaGrade = QStringLiteral(
  "FROM COMPPROD CPPD WHERE CPPD.CODPROD = COMPPROD.CODPROD AND CPPD.CODGRADE = COMPPROD.CODGRADE");

} // namespace

// Only whole names after "Produto." are changed: Produto.Preco2 becomes PrecoFilial.Preco2, while
// Produto.PRECOCUSTO stays because the word boundary fails after "Preco". The captured name is
// kept, so the result columns are called the same as before.
QString FTrocaPrecoPorFilial(const QString& colunas)
{
  static const QRegularExpression re(
    QStringLiteral("\\bProduto\\.(Preco|Preco2|Preco3|Preco4|DescricaoPreco|DescricaoPreco2|DescricaoPreco3|"
                   "DescricaoPreco4|Lucro|Lucro2|Lucro3|Lucro4|DataIniPromo|DataFimPromo|PrecoPromo)\\b"),
    QRegularExpression::CaseInsensitiveOption);
  QString r = colunas;
  return r.replace(re, QStringLiteral("PrecoFilial.\\1"));
}

TSqlPesquisa FSqlPesquisaProd(const TEntrada& e)
{
  TSqlPesquisa s;
  const QString lista = e.campos.toUpper();
  // This looks for the name anywhere in the list, not for a whole item: a list with only
  // DESCRICAO2 also answers yes for DESCRICAO. The loop over PRODUTO's columns uses the same test,
  // so the two agree on what is configured.
  auto tem = [&](const char* nome) { return lista.contains(QLatin1String(nome)); };
  auto temAlgum = [&](std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
      if (tem(n)) return true;
    return false;
  };
  // The first value stored under a name stays and later calls with that name do nothing. Several
  // blocks can therefore ask for PCODEMPRESA without knowing whether another already did.
  auto param = [&](const QString& nome, const QVariant& valor) {
    for (const auto& p : s.parametros)
      if (p.first == nome) return;
    s.parametros.append({nome, valor});
  };
  // A similar search ignores the typed text and its mode, so it must not bring in the
  // supplier-reference join or the DISTINCT that goes with it.
  const bool modoRefFornec = !e.similar && e.modo == RefFornecedor;

  QStringList c;
  // The configured columns of PRODUTO.
  for (const QString& bruto : e.colunasProduto) {
    const QString nome = bruto.trimmed().toUpper();
    if (nome.isEmpty() || !lista.contains(nome)) continue;
    // These two limits are kept per branch and come from COMPPROD in the stock block; taking them
    // here as well would give two columns of the same name.
    if (nome == QLatin1String("ESTMINIMO") || nome == QLatin1String("ESTMAXIMO")) continue;
    // Type 'R' is shown as 'T'. A product cost that is null or zero gives way to the cost in the
    // branch's COMPPROD row: 0 and 7.50 show 7.50.
    if (nome == QLatin1String("TIPOPROD"))
      c << QStringLiteral("IIF(Produto.Tipoprod = 'R', 'T', Produto.Tipoprod) Tipoprod");
    else if (nome == QLatin1String("PRECOCUSTO"))
      c << QStringLiteral("IIF(COALESCE(Produto.PRECOCUSTO, 0) = 0, COMPPROD.PRECOCUSTO, Produto.PRECOCUSTO) PRECOCUSTO");
    else
      c << QStringLiteral("Produto.") + nome;
  }
  // The promotion flag.
  c << QStringLiteral("IIF(CAST(:PDATASISTEMA AS DATE) BETWEEN Produto.DataIniPromo AND Produto.DataFimPromo, '1', ' ') PR");
  // BETWEEN includes both ends, so the flag is '1' on the first and last day of the promotion. A
  // missing start or end date leaves it blank.
  param(QStringLiteral("PDATASISTEMA"), QDateTime(e.dataSistema, QTime(0, 0)));
  const struct {
    const char* nome;
    const char* coluna;
  } basicas[] = {{"CODPROD", "Produto.CodProd"},           {"DESCRICAO", "Produto.Descricao"},
                 {"DESCRICAO2", "Produto.Descricao2"},     {"UNIDADESAIDA", "Produto.UnidadeSaida"},
                 {"REFERENCIA", "Produto.Referencia"},     {"PRECO", "Produto.Preco"}};
  // These columns are in the result whatever the configuration says, so code reading the result
  // can count on them. Those already configured were added by the loop above.
  for (const auto& b : basicas)
    if (!tem(b.nome)) c << QLatin1String(b.coluna);

  // The stock block.
  const bool colunasFilial = temAlgum({"EMP", "GRADE", "PRECOMEDIO", "QUANTBLOQUEADA", "PRECOCUSTO",
                                       "QUANTIDADECOMPRADA", "ESTMAXIMO", "ESTMINIMO", "DISPONIVEL"});
  const bool todas = e.estoqueTotalFiliais;
  const bool estoque = tem("ESTOQUE");
  const bool disponivel = tem("DISPONIVEL");
  const QString dispTodas = QStringLiteral("(SELECT SUM(CPPD.ESTOQUE) - SUM(CPPD.QUANTBLOQUEADA) ") + kSomaGrade +
                            QStringLiteral(") AS DISPONIVEL");
  const QString dispFilial = QStringLiteral("(COMPPROD.ESTOQUE - COMPPROD.QUANTBLOQUEADA) AS DISPONIVEL");
  // The purchased quantity sums ordered minus delivered over orders not closed, and never goes
  // below zero: 10 ordered and 4 delivered give 6, 10 and 12 give 0, and no order lines give 0
  // because the null sum fails the test.
  if (colunasFilial) {
    c << QStringLiteral("COMPPROD.CODEMPRESA EMP") << QStringLiteral("COMPPROD.PRECOMEDIO")
      << QStringLiteral("COMPPROD.CODGRADE") << QStringLiteral("COMPPROD.ESTMAXIMO")
      << QStringLiteral("COMPPROD.ESTMINIMO") << QStringLiteral("COMPPROD.PRECOCUSTO")
      << QStringLiteral("(SELECT IIF(SUM(COALESCE(OCITENS.QUANTIDADE, 0) - COALESCE(OCITENS.QUANTENTREGUE, 0)) > 0, "
                        "SUM(COALESCE(OCITENS.QUANTIDADE, 0) - COALESCE(OCITENS.QUANTENTREGUE, 0)), 0) "
                        "FROM OCITENS INNER JOIN OCCABEC ON (OCCABEC.NUMEROOC = OCITENS.NUMEROOC AND "
                        "OCCABEC.CODEMPRESA = OCITENS.CODEMPRESA) WHERE COALESCE(OCCABEC.FECHADO, 'N') <> 'S' AND "
                        "OCITENS.CODEMPRESA = COMPPROD.CODEMPRESA AND OCITENS.CODITEM = COMPPROD.CODPROD AND "
                        "OCITENS.CODGRADE = COMPPROD.CODGRADE AND OCITENS.TIPOITEM   = 'A') AS QUANTIDADECOMPRADA");
    // Asking for ESTOQUE also brings DISPONIVEL and QUANTBLOQUEADA. With todas the figures are
    // summed over the branches for the row's product and grade; otherwise they belong to the
    // current branch. With neither ESTOQUE nor DISPONIVEL configured, no stock figure is added.
    if (todas && !estoque && disponivel)
      c << dispTodas;
    else if (todas && estoque)
      c << QStringLiteral("(SELECT SUM(CPPD.QUANTBLOQUEADA) ") + kSomaGrade + QStringLiteral(") AS QUANTBLOQUEADA")
        << dispTodas << QStringLiteral("(SELECT SUM(CPPD.ESTOQUE) ") + kSomaGrade + QStringLiteral(") AS ESTOQUE");
    else if (!todas && !estoque && disponivel)
      c << dispFilial;
    else if (!todas && estoque)
      c << QStringLiteral("COMPPROD.QUANTBLOQUEADA") << dispFilial
        << QStringLiteral("(SELECT SUM(CPPD.ESTOQUE) ") + kSomaGrade +
             QStringLiteral(" AND CPPD.CODEMPRESA = COMPPROD.CODEMPRESA) AS ESTOQUE");
  } else if (estoque && !disponivel) {
    if (todas)
      c << QStringLiteral("(SELECT SUM(CPPD.ESTOQUE) ") + kSomaGrade + QStringLiteral(") AS ESTOQUE");
    else {
      // This subquery is tied to PRODUTO and sums all grades of the branch. It avoids the
      // "COMPPROD." prefix, so it does not by itself cause the COMPPROD join, which would give one
      // row per grade.
      c << QStringLiteral("(SELECT SUM(CPPD.ESTOQUE) FROM COMPPROD CPPD WHERE CPPD.CODPROD = PRODUTO.CODPROD AND "
                          "CPPD.CODEMPRESA = :PCODEMPRESA) AS ESTOQUE");
      param(QStringLiteral("PCODEMPRESA"), e.codEmpresa);
    }
  }

  // The description columns.
  if (temAlgum({"CODGRUPO", "GRUPO"})) c << QStringLiteral("GRUPROD.DESCRICAO GRUPO");
  if (tem("CODCLASFIS")) c << QStringLiteral("CLASFISC.CODNBM DESCCLASFISCAL");
  if (tem("DESCRICAOFAMILIA")) c << QStringLiteral("FAMILIA.DESCRICAO AS DESCRICAOFAMILIA");
  // Added without looking at the configuration: it makes the CLASFISC join certain, and both the
  // NCM search mode and the NCM order depend on that.
  c << QStringLiteral("CLASFISC.CODIGONCM AS NCM");
  if (tem("CSOSN")) {
    // The code from the tax profile for the branch's state comes first, and the product's own
    // default code is the fallback. FIRST 1 keeps the subquery to a single value when several
    // profiles match.
    if (e.csosnPerfil) {
      c << QStringLiteral("COALESCE((SELECT FIRST 1 PTU.CSOSN FROM PERFILIMPOSTO_TRIBUTACAO_UF PTU "
                          "INNER JOIN PERFILIMPOSTO_ITENS PIT ON (PIT.ID_PERFILIMPOSTO = PTU.ID_PERFILIMPOSTO) "
                          "INNER JOIN PERFILIMPOSTO_FILIAL PFI ON (PFI.ID_PERFILIMPOSTO = PTU.ID_PERFILIMPOSTO) "
                          "INNER JOIN FILIAIS FIL ON (FIL.CODEMPRESA = PFI.CODEMPRESA) "
                          "WHERE PIT.CODPROD = PRODUTO.CODPROD AND FIL.CODEMPRESA = :PCODEMPRESA AND "
                          "PTU.UF = FIL.ESTADO), CSOSN_PROD.CODCSOSN) AS CSOSN");
      param(QStringLiteral("PCODEMPRESA"), e.codEmpresa);
    } else {
      c << QStringLiteral("CSOSN_PROD.CODCSOSN AS CSOSN");
    }
  }
  if (temAlgum({"CODSUBGRUPO", "SUB_GRUPO"})) c << QStringLiteral("SUBGRUP.DESCRICAO SUB_GRUPO");
  // estoqueLocal decides which table names the location, LOCALPROD or LOCPROD. The two joins
  // further down test the same flag and must stay in step with it.
  if (e.estoqueLocal && temAlgum({"CODLOCAL", "LOCAL"})) c << QStringLiteral("LOCALPROD.DESCRICAO LOCAL");
  if (!e.estoqueLocal && temAlgum({"CODLOCAL", "LOCALIZACAO"})) c << QStringLiteral("LOCPROD.DESCRICAO LOCALIZACAO");
  if (temAlgum({"CODFABRIC", "FABRICANTE"})) c << QStringLiteral("CADFABR.DESCRICAO FABRICANTE");
  if (temAlgum({"PRINCIPALFORNEC", "FORNECEDOR"})) c << QStringLiteral("FORNECE.NOME FORNECEDOR");
  // In the supplier-reference mode REFFORNEC names the supplier of the reference found.
  if (tem("REFFORNEC"))
    c << (modoRefFornec ? QStringLiteral("FORNECREF.NOME REFFORNEC") : QStringLiteral("FORNECE.NOME REFFORNEC"));
  if (tem("DESCGRADE")) c << QStringLiteral("GRADE.DESCRICAO DESCGRADE");
  c << QStringLiteral("PRODUTO.ATIVO, PRODUTO.PRODBLOQUEADO");

  QString colunas = c.join(QStringLiteral(", "));
  // This must run on the column list alone, before FROM and the joins are added. It also rewrites
  // the dates inside the promotion flag, so the flag then follows the branch's promotion period.
  if (e.precoPorFilial) colunas = FTrocaPrecoPorFilial(colunas);
  // A product can have several supplier references that match the text; DISTINCT folds the rows
  // that come out equal.
  QString sql = (modoRefFornec ? QStringLiteral("Select distinct ") : QStringLiteral("Select ")) + colunas;
  sql += QStringLiteral(" From Produto ");

  // The joins.
  bool comCompprod = false;
  // The company test sits in the ON clause, not in WHERE, so a product without a stock row in this
  // branch still appears, with nulls.
  const QString joinCompprod = QStringLiteral("LEFT JOIN COMPPROD ON  (PRODUTO.CODPROD     = COMPPROD.CODPROD) "
                                              " AND (COMPPROD.CODEMPRESA = :PCODEMPRESA) ");
  // GRADE is reached through COMPPROD, so that join has to come first. "GRADE." is found only when
  // the grade description was selected, since the CODGRADE names written here are not followed by
  // a dot. The second branch also joins COMPPROD when only the location or the stock filter needs
  // it.
  if (sql.contains(QLatin1String("GRADE."))) {
    sql += joinCompprod + QStringLiteral(" LEFT JOIN GRADE ON  (COMPPROD.CODGRADE = GRADE.CODGRADE) ");
    comCompprod = true;
  } else if (sql.contains(QLatin1String("COMPPROD.")) || e.localizaPorEmpresa == 1 || e.filtroEstoque != 0) {
    sql += joinCompprod;
    comCompprod = true;
  }
  if (comCompprod) param(QStringLiteral("PCODEMPRESA"), e.codEmpresa);
  if (e.precoPorFilial) {
    sql += QStringLiteral("LEFT JOIN PRECOFILIAL ON  (PRODUTO.CODPROD     = PRECOFILIAL.CODPROD) "
                          "AND (PRECOFILIAL.CODEMPRESA = :PCODEMPRESA) ");
    param(QStringLiteral("PCODEMPRESA"), e.codEmpresa);
  }
  if (sql.contains(QLatin1String("GRUPROD.")))
    sql += QStringLiteral("LEFT JOIN GRUPROD  ON  (PRODUTO.CODGRUPO = GRUPROD.CODGRUPO) ");
  if (sql.contains(QLatin1String("CLASFISC.")))
    sql += QStringLiteral("LEFT JOIN CLASFISC  ON  (CLASFISC.CODCLASFIS = PRODUTO.CODCLASFIS) ");
  if (sql.contains(QLatin1String("SUBGRUP.")))
    sql += QStringLiteral("LEFT JOIN SUBGRUP  ON  (PRODUTO.CODGRUPO    = SUBGRUP.CODGRUPO) "
                          "AND (PRODUTO.CODSUBGRUPO = SUBGRUP.CODSUBGRUPO) ");
  if (sql.contains(QLatin1String("CSOSN_PROD.")))
    sql += QStringLiteral(" LEFT JOIN CSOSN_PROD  ON (CSOSN_PROD.CODPROD = PRODUTO.CODPROD)  AND CSOSN_PROD.PADRAO = 1 ");
  // With localizaPorEmpresa at 1 COMPPROD is always joined, so the location is the branch's. For
  // another value that is not zero it is the branch's only if something else brought COMPPROD in;
  // otherwise the product's own location is used, as the alias would not exist.
  if (!e.estoqueLocal && sql.contains(QLatin1String("LOCPROD.")))
    sql += QStringLiteral("LEFT JOIN LOCPROD  ON  (") +
           (e.localizaPorEmpresa != 0 && comCompprod ? QStringLiteral("COMPPROD") : QStringLiteral("PRODUTO")) +
           QStringLiteral(".CODLOCAL = LOCPROD.CODLOCAL) ");
  if (e.estoqueLocal && sql.contains(QLatin1String("LOCALPROD.")))
    sql += QStringLiteral("LEFT JOIN LOCALPROD  ON  (PRODUTO.CODLOCAL = LOCALPROD.CODLOCAL)");
  if (sql.contains(QLatin1String("CADFABR.")))
    sql += QStringLiteral("LEFT JOIN CADFABR  ON  (PRODUTO.CODFABRIC = CADFABR.CODFABRIC) ");
  if (sql.contains(QLatin1String("FORNECE.")))
    sql += QStringLiteral("LEFT JOIN FORNECE  ON  (PRODUTO.PRINCIPALFORNEC = FORNECE.CODFORNEC) ");
  if (modoRefFornec) {
    sql += QStringLiteral("LEFT JOIN RELPRFO ON (RELPRFO.CODPROD  = PRODUTO.CODPROD)");
    if (sql.contains(QLatin1String("REFFORNEC")))
      sql += QStringLiteral(" LEFT JOIN FORNECE FORNECREF ON (RELPRFO.CODFORNEC = FORNECREF.CODFORNEC)");
  }
  if (sql.contains(QLatin1String("FAMILIA.")))
    sql += QStringLiteral("LEFT JOIN FAMILIA  ON  (FAMILIA.CODIGO = PRODUTO.CODFAMILIA) ");

  // The conditions.
  sql += QStringLiteral(" WHERE (PRODUTO.CODPROD NOT LIKE 'P%') AND (PRODUTO.ATIVO = 'S')");
  // For company "01", value 1 keeps codes that start with "01" and value 3 keeps those that start
  // with "1", the second character. Other values add no condition.
  if (e.modoProprietario == 1 || e.modoProprietario == 3) {
    sql += QStringLiteral(" AND (PRODUTO.CODPROD STARTING WITH :PPREFIXODONO)");
    param(QStringLiteral("PPREFIXODONO"), e.modoProprietario == 1 ? e.codEmpresa : e.codEmpresa.mid(1, 1));
  }
  if (e.somenteFilialAtiva) {
    sql += QStringLiteral(" AND (SUBSTR(PRODUTO.CODPROD,1,2) = :PCODEMPRESA)");
    param(QStringLiteral("PCODEMPRESA"), e.codEmpresa);
  }
  // Only "000000" is every application: a box left blank asks for a blank code.
  const QString aplicacao = e.aplicacao;
  if (e.aplicacaoVisivel && aplicacao != QLatin1String("000000")) {
    sql += QStringLiteral(" AND (PRODUTO.CODPROD IN (Select PRODAPLIC.CODPROD From PRODAPLIC "
                          "Where PRODAPLIC.CODAPLIC = :PCODAPLIC))");
    param(QStringLiteral("PCODAPLIC"), aplicacao);
  }
  // Each code gets its own parameter, so three codes give :PSIMILAR0 to :PSIMILAR2. An empty list
  // becomes a condition that is never true, because IN () is not valid SQL. The owner, branch and
  // application conditions above still apply.
  if (e.similar) {
    QStringList marcas;
    for (int i = 0; i < e.similares.size(); ++i) {
      marcas << QStringLiteral(":PSIMILAR%1").arg(i);
      param(QStringLiteral("PSIMILAR%1").arg(i), e.similares[i]);
    }
    sql += marcas.isEmpty() ? QStringLiteral(" AND (1 = 0)")
                            : QStringLiteral(" AND (PRODUTO.CODPROD IN (") + marcas.join(QStringLiteral(", ")) +
                                QStringLiteral("))");
  } else {
    QString cond, valor;
    QString nomeParam = QStringLiteral("PDESCRICAO");
    switch (e.modo) {
    case Referencia:
      // A product already found by bar code is matched by its exact code and the text is not used.
      // Otherwise the reference is matched by its start, or through RELACIONAREFANT when the text
      // is exactly an old reference. Both halves share one parameter.
      if (e.temProdutoCodBarra) {
        cond = QStringLiteral("(Produto.CodProd = :PCodProd)");
        nomeParam = QStringLiteral("PCodProd");
        valor = e.codProdCodBarra;
      } else {
        valor = texto(e.texto, 20, true);
        nomeParam = QStringLiteral("PREFERENCIA");
        cond = QStringLiteral("(") + prefixo(QStringLiteral("PRODUTO.REFERENCIA"), nomeParam, valor, 50) +
               QStringLiteral(" OR (PRODUTO.REFERENCIA = (SELECT FIRST 1 RELACIONAREFANT.REFERENCIAATUAL FROM "
                              "RELACIONAREFANT WHERE RELACIONAREFANT.REFERENCIAANTIGA = :PREFERENCIA)))");
      }
      break;
    case RefFabricante:
      valor = texto(e.texto, 19, true);
      cond = prefixo(QStringLiteral("PRODUTO.REFFABRICANTE"), nomeParam, valor, 20);
      break;
    case Contendo:
      valor = texto(e.texto, 50, false);
      cond = e.razaoSocial == QLatin1String("ESTOFARIA BOREAL FINA")
               ? QStringLiteral("( (") + contendo(QStringLiteral("PRODUTO.DESCRICAO")) + QStringLiteral(") Or (") +
                   contendo(QStringLiteral("PRODUTO.DESCRICAO2")) + QStringLiteral(") )")
               : QStringLiteral("(") + contendo(QStringLiteral("PRODUTO.DESCRICAO")) + QStringLiteral(")");
      break;
    case RefFornecedor:
      valor = texto(e.texto, 19, true);
      // The condition on RELPRFO drops products without a matching supplier reference, although
      // the join is a LEFT JOIN. Here both sides are put in capitals; the other modes compare the
      // column as it is stored.
      cond = QStringLiteral("(Upper(RELPRFO.CODPRODFORNEC) LIKE Upper(CAST(:PDESCRICAO AS VARCHAR(20)) || '%'))");
      break;
    case Descricao2:
      valor = texto(e.texto, 19, true);
      cond = prefixo(QStringLiteral("PRODUTO.DESCRICAO2"), nomeParam, valor, 50);
      break;
    case Descricao3:
      valor = texto(e.texto, 19, true);
      cond = prefixo(QStringLiteral("PRODUTO.DESCRICAO3"), nomeParam, valor, 50);
      break;
    case TodasDescricoes:
      // Blanks become wildcards, so "PARAFUSO 10 MM" is sent as "PARAFUSO%10%MM" and finds those
      // words in that order, even spread over the three descriptions. COALESCE is needed because
      // one null description would make the whole joined text null.
      valor = texto(QString(e.texto).replace(QLatin1Char(' '), QLatin1Char('%')).trimmed(), 50, false);
      cond = QStringLiteral("(") +
             contendo(QStringLiteral("COALESCE(PRODUTO.DESCRICAO, ' ') || COALESCE(PRODUTO.DESCRICAO2, ' ') || "
                                     "COALESCE(PRODUTO.DESCRICAO3, ' ')")) +
             QStringLiteral(")");
      break;
    case Ncm:
      valor = texto(e.texto, 8, false);
      cond = prefixo(QStringLiteral("CLASFISC.CODIGONCM"), nomeParam, valor, 10);
      break;
    default:
      valor = texto(e.texto, 50, false);
      cond = prefixo(QStringLiteral("PRODUTO.DESCRICAO"), nomeParam, valor, 60);
      break;
    }
    sql += QStringLiteral(" AND ") + cond;
    param(nomeParam, valor);
  }
  // With decimais at 2 and filter 1 this adds ROUND(COMPPROD.ESTOQUE, 2) > 0.00, so tiny
  // remainders count as zero. A product without a stock row compares as null and is left out by
  // each of the filters.
  if (e.filtroEstoque > 0 && e.filtroEstoque <= 4)
    sql += QStringLiteral(" AND ROUND(COMPPROD.ESTOQUE, %1) %2 0.%3")
             .arg(e.decimais)
             .arg(QLatin1String(kOperadoresEstoque[e.filtroEstoque]))
             .arg(QString(qMax(0, e.decimais), QLatin1Char('0')));
  sql += QLatin1String(kOrdens[e.ordem >= 0 && e.ordem <= 7 ? e.ordem : 0]);
  s.sql = sql;
  return s;
}

// Changes the location column to suit whether local stocks exist, and returns an empty string when
// there is nothing to change, so the caller must not take that as a new list. With a count of 2,
// "CODPROD#LOCALIZACAO" gives "CODPROD#LOCAL#": in capitals and closed by '#'.
QString FAcertaLocalizacao(const QString& campos, int contEstoqueLocal)
{
  QString lista = campos.toUpper();
  if (!lista.endsWith(QLatin1Char('#'))) lista += QLatin1Char('#');
  QStringList itens = lista.split(QLatin1Char('#'));
  // The closing '#' leaves an empty last item; keeping it would add one more '#' when the list is
  // rebuilt.
  itens.removeLast();
  // indexOf on the list compares whole items, so LOCAL is not found inside LOCALIZACAO.
  const int localizacao = itens.indexOf(QStringLiteral("LOCALIZACAO"));
  const int local = itens.indexOf(QStringLiteral("LOCAL"));
  if (localizacao > 0 && contEstoqueLocal > 0)
    itens[localizacao] = QStringLiteral("LOCAL");
  else if (local > 0 && contEstoqueLocal == 0)
    itens[local] = QStringLiteral("LOCALIZACAO");
  else
    return {};
  QString r;
  for (const QString& i : itens) r += i + QLatin1Char('#');
  return r;
}

QStringList FColunasProduto(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  // Firebird pads its system names with blanks, hence the trim. The names come in table order,
  // which becomes the order of the configured columns in the select list.
  q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PRODUTO' "
                          "ORDER BY RDB$FIELD_POSITION"));
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed().toUpper();
  return r;
}

// Zero adds the hint that the product may be deactivated or blocked; other values give the plain
// message.
QString FMsgSemProdutos(int exibeProdBloqDesativado)
{
  if (exibeProdBloqDesativado != 0) return QStringLiteral("Não existem produtos cadastrados com estas iniciais.");
  return QStringLiteral("Não existem produtos cadastrados com essas iniciais.\nO produto procurado pode estar "
                        "desativado/bloqueado.");
}

// Each line is trimmed and followed by one blank, so "A\r\n B" gives "A B " with a blank at the
// end, and an empty text gives a single blank.
QString FObservacaoUmaLinha(const QString& texto)
{
  QString r;
  const QStringList linhas = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
  for (const QString& l : linhas) r += l.trimmed() + QLatin1Char(' ');
  return r;
}

// Pairs are read in both directions, and products paired with the same CODPROD count as similar to
// each other. With pairs (A,B) and (A,C), asking for B gives A from the second part and C from the
// third. Longer chains are not followed: with (A,B) and (B,C), asking for A gives only B. UNION
// removes repeated codes.
QString FSqlSimilares()
{
  return QStringLiteral(
    "SELECT CADSIMILAR.CODPROD2 AS CODPROD FROM CADSIMILAR WHERE CADSIMILAR.CODPROD = :PCODPROD "
    "UNION SELECT CADSIMILAR.CODPROD FROM CADSIMILAR WHERE CADSIMILAR.CODPROD2 = :PCODPROD "
    "UNION SELECT S2.CODPROD2 FROM CADSIMILAR S1 INNER JOIN CADSIMILAR S2 ON (S2.CODPROD = S1.CODPROD) "
    "WHERE S1.CODPROD2 = :PCODPROD AND S2.CODPROD2 <> :PCODPROD");
}

} // namespace pesquisaprod
