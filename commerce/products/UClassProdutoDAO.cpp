/*
 * Finds a product from a typed text and copies it into a result object. FBuscaProduto settles the
 * ownership mode, tries the keys configured in PARAPESQ in turn, then the grade bar codes and last
 * the unit bar codes; the first search that finds a row ends the chain. The searches refuse
 * unusable text, build a statement with a {dono} mark, run it through abrirBusca and copy its
 * first row. A search that fails leaves the result untouched, so the next one can use the same
 * object, and Encontrado tells the caller whether any succeeded.
 */
#include "commerce/products/UClassProdutoDAO.h"
#include "commerce/products/UEmpresaAtualProdutos.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UQueryBdeDbExpress.h"
#include "core/funcoes/UFuncoes.h"
#include "params/UParacad.h"
#include "params/UParafat.h"
#include "params/UParametrosBO.h"

namespace pesquisaproduto {

namespace {

// The typed text as the statements compare it: wider than any column, so
// that a long text finds nothing instead of failing the statement.
QString textoDigitadoPesquisa(const QString& parametro)
{
  return QStringLiteral("CAST(:%1 AS VARCHAR(1000))").arg(parametro);
}

// Statements 1 to 4: the product's columns with `referencia` as the column
// of what matched, from `origem`, where the upper case of `busca` is the
// typed text; {dono} marks the ownership filter.
QString sqlPesquisaProduto(const QString& referencia, const QString& origem, const QString& busca,
                           const QString& parametro, const QString& condicaoExtra, bool ordenar)
{
  // Only the column is put in capitals here, so callers must bind text that is already in
  // capitals. The descending order puts ATIVO 'S' before 'N': when several products share a
  // reference, the first row, the only one read, is an active one.
  return QStringLiteral("SELECT PRODUTO.CODPROD, PRODUTO.DESCRICAO, ") + referencia +
         QStringLiteral(", PRODUTO.UNIDADEENT, PRODUTO.UNIDADESAIDA, PRODUTO.ATIVO, PRODUTO.PRODBLOQUEADO, "
                        "PRODUTO.TIPOPROD FROM ") +
         origem + QStringLiteral(" WHERE UPPER(") + busca + QStringLiteral(") = ") + textoDigitadoPesquisa(parametro) +
         condicaoExtra + QStringLiteral(" {dono}") + (ordenar ? QStringLiteral(" ORDER BY PRODUTO.ATIVO DESC") : QString());
}

// Fills the result from the row of statements 1 to 4.
void preencherPesquisa(TQueryBdeDbExpress& q, TClassProdutoBase& r, const QString& colunaReferencia, int tipo)
{
  // The query must be open and on a row. colunaReferencia is the name in the result set, so an
  // aliased column is read by its alias, as the unit bar code is by REFERENCIA.
  r.SetCodProd(q.FieldByName(QStringLiteral("CODPROD")).AsString());
  r.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
  r.Referencia = q.FieldByName(colunaReferencia).AsString();
  r.UnidadeEnt = q.FieldByName(QStringLiteral("UNIDADEENT")).AsString();
  r.UnidadeSaida = q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
  r.Ativo = q.FieldByName(QStringLiteral("ATIVO")).AsString() == u"S";
  r.Bloqueado = q.FieldByName(QStringLiteral("PRODBLOQUEADO")).AsString() == u"S";
  r.TipoProd = q.FieldByName(QStringLiteral("TIPOPROD")).AsString();
  r.TipoPesquisa = tipo;
  // Every way that finds the product says so: the lookup window relies on it.
  r.Encontrado = true;
}

} // namespace

TClassParaPesq::TClassParaPesq(TConexaoBanco* conexao) : TClassDAO(conexao)
{
  // Only the first row counts. Without a row the three keys keep the values they were initialised
  // with.
  TQueryBdeDbExpress q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT CHAVE1, CHAVE2, CHAVE3 FROM PARAPESQ"));
  q.Open();
  if (q.IsEmpty()) return;
  Chave1 = FTipoChave(q.FieldByName(QStringLiteral("CHAVE1")).AsString());
  Chave2 = FTipoChave(q.FieldByName(QStringLiteral("CHAVE2")).AsString());
  Chave3 = FTipoChave(q.FieldByName(QStringLiteral("CHAVE3")).AsString());
}

int TClassParaPesq::FTipoChave(const QString& legenda)
{
  // The full captions must be compared before the prefix: "Referência Fabricante" also begins with
  // "Ref" and would otherwise give 2 instead of 3. An unknown caption gives 0, which
  // FBuscaPorTipoChave turns into a code search without ownership filter.
  if (legenda == QString::fromUtf8("Código Produto")) return 1;
  if (legenda == QString::fromUtf8("Referência")) return 2;
  if (legenda == QString::fromUtf8("Referência Fabricante")) return 3;
  if (legenda.left(3) == u"Ref") return 2;
  return 0;
}

void TClassGrade::SetCodGrade(const QString& v)
{
  // A blank code stays empty instead of becoming a code made of zeros, so an empty value still
  // means "no grade".
  FCodGrade = v.trimmed().isEmpty() ? QString() : TFuncoes::FZeroEsquerda(v, 4);
}

TClassGrade* TColGrade::Adiciona()
{
  // The list owns the new grade and the caller must not delete it. The pointer stays good when
  // more grades are added, because the list moves only its smart pointers, not the grades.
  FItens.push_back(std::make_unique<TClassGrade>());
  return FItens.back().get();
}

void TClassProdutoBase::SetCodProd(const QString& v)
{
  // Six is the width of a product code, so "123" is kept as "000123"; blank text stays empty, as
  // for the grade code.
  FCodProd = v.trimmed().isEmpty() ? QString() : TFuncoes::FZeroEsquerda(v, 6);
}

bool TClassProdutoDAO::abrirBusca(TQueryBdeDbExpress& q, const QString& sql, const TValoresParametros& valores,
                                  TModoProprietario modo)
{
  // Only these two modes filter by the start of the product code. Any other mode, Matriz included,
  // removes the mark and searches all products.
  const bool comDono = modo == TModoProprietario::Empresa || modo == TModoProprietario::SegundoCaractere;
  QString texto = sql;
  // Every mark is replaced, which the grade search needs because its UNION carries one in each
  // half.
  texto.replace(QStringLiteral("{dono}"),
                comDono ? QStringLiteral("And (Produto.CodProd Like CAST(:PPREFIXODONO AS VARCHAR(2)) || '%')")
                        : QString());
  q.SQL().Add(texto);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setAsString(valor.toString());
  // The prefix is bound only when the filter is in the text, since otherwise the statement has no
  // such parameter. With branch "02", Empresa keeps the codes that begin with "02" and
  // SegundoCaractere those that begin with "2".
  if (comDono) {
    const QString empresa = produtos::empresaAtual();
    q.ParamByName(QStringLiteral("PPREFIXODONO"))
      .setAsString(modo == TModoProprietario::Empresa ? empresa : empresa.mid(1, 1));
  }
  q.Open();
  return !q.IsEmpty();
}

bool TClassProdutoDAO::buscarPorColuna(const QString& codigo, TClassProdutoBase& resultado, TModoProprietario modo,
                                       const TColunaPesquisa& coluna)
{
  const QString texto = codigo.toUpper();
  // The length is measured on the untrimmed text, and a maximum of 0 means no limit.
  if (texto.trimmed().isEmpty() || (coluna.tamanhoMaximo > 0 && texto.size() > coluna.tamanhoMaximo)) return false;
  const QString produto = QStringLiteral("PRODUTO.") + coluna.referencia;
  // A code search compares CODPROD but still returns the reference column, so the result carries
  // the product's reference and not the typed code.
  const QString busca = coluna.tipoPesquisa == 1 ? QStringLiteral("PRODUTO.CODPROD") : produto;
  TQueryBdeDbExpress q(FConexao);
  const QString sql =
    sqlPesquisaProduto(produto, QStringLiteral("PRODUTO"), busca, coluna.parametro, {}, coluna.tipoPesquisa != 1);
  // Codes are compared at full width: a typed "123" is searched as "000123". References are
  // compared as typed, apart from the capitals.
  const QString valor = coluna.tipoPesquisa == 1 ? TFuncoes::FZeroEsquerda(texto, 6) : texto;
  if (!abrirBusca(q, sql, {{coluna.parametro, valor}}, modo)) return false;
  preencherPesquisa(q, resultado, coluna.referencia, coluna.tipoPesquisa);
  return true;
}

bool TClassProdutoDAO::FBuscaPorCodigo(const QString& codigo, TClassProdutoBase& resultado, TModoProprietario modo)
{
  return buscarPorColuna(codigo, resultado, modo, {QStringLiteral("REFERENCIA"), QStringLiteral("CodProd"), 6, 1});
}

bool TClassProdutoDAO::FBuscaPorReferencia(const QString& codigo, TClassProdutoBase& resultado,
                                           TModoProprietario modo)
{
  return buscarPorColuna(codigo, resultado, modo, {QStringLiteral("REFERENCIA"), QStringLiteral("Referencia"), 0, 2});
}

bool TClassProdutoDAO::FBuscaPorRefFabricante(const QString& codigo, TClassProdutoBase& resultado,
                                              TModoProprietario modo)
{
  return buscarPorColuna(codigo, resultado, modo,
                         {QStringLiteral("REFFABRICANTE"), QStringLiteral("RefFabricante"), 20, 3});
}

bool TClassProdutoDAO::FBuscaPorCodBarraUnidade(const QString& codigo, TClassProdutoBase& resultado,
                                                TModoProprietario modo)
{
  const QString texto = codigo.toUpper();
  if (texto.trimmed().isEmpty()) return false;
  // The units' bar codes are kept per branch only when prices are.
  const auto parafat = TParametrosBO::get(FConexao)->getParaFat();
  const bool porFilial = parafat && parafat->GetPrecoporfilial() == u"S";
  const QString empresaUnidade = porFilial ? TSessao::get()->getFilialLogada()->GetCodempresa() : QString();
  TQueryBdeDbExpress q(FConexao);
  // The alias gives the matched bar code the column name that preencherPesquisa is asked to read,
  // so Referencia holds the unit's bar code here and not the product's own reference.
  const QString sql = sqlPesquisaProduto(
    QStringLiteral("PRODUNID.CODBARRA AS REFERENCIA"),
    QStringLiteral("PRODUTO LEFT JOIN PRODUNID ON PRODUTO.CODPROD = PRODUNID.CODPROD"),
    QStringLiteral("PRODUNID.CODBARRA"), QStringLiteral("Codbarra"),
    QStringLiteral(" AND PRODUNID.CODEMPRESA = CAST(:PCODEMPRESAUNIDADE AS VARCHAR(2))"), true);
  if (!abrirBusca(q, sql,
                  {{QStringLiteral("Codbarra"), texto}, {QStringLiteral("PCODEMPRESAUNIDADE"), empresaUnidade}}, modo))
    return false;
  preencherPesquisa(q, resultado, QStringLiteral("REFERENCIA"), 4);
  return true;
}

bool TClassProdutoDAO::FBuscaPorCodBarraGrade(const QString& codigo, TClassProdutoBaseComGrade& resultado,
                                              TModoProprietario modo)
{
  const QString texto = codigo.toUpper();
  if (texto.trimmed().isEmpty()) return false;
  // The %1 is the grade's description, which each half of the UNION takes from different tables.
  // Both halves cast it to the same VARCHAR(40) so that the columns agree.
  const QString colunas = QStringLiteral(
    "SELECT PRODGRADE.CODPROD, PRODGRADE.CODGRADE, PRODUTO.DESCRICAO AS DESCRICAOPRODUTO, %1 AS DESCRICAO, "
    "PRODGRADE.CODBARRA, PRODGRADE.ATIVA, PRODUTO.TIPOPROD FROM PRODGRADE INNER JOIN PRODUTO ON PRODUTO.CODPROD = "
    "PRODGRADE.CODPROD ");
  // The text may be the grade's bar code or the product code followed by the grade code:
  // "0001230102" finds grade "0102" of product "000123".
  const QString condicao =
    QStringLiteral("((UPPER(PRODGRADE.CODBARRA) = %1) OR (UPPER(CAST(PRODGRADE.CODPROD || PRODGRADE.CODGRADE AS "
                   "VARCHAR(20))) = %1)) {dono}")
      .arg(textoDigitadoPesquisa(QStringLiteral("CodBarra")));
  // PRODUTO.GRADE decides the half. Values 1 and 2 take the description from GRADE; 3 builds it
  // from two subgrades, so "0102" joins the description of "01" in division 1 and of "02" in
  // division 2 with a hyphen.
  const QString sql =
    colunas.arg(QStringLiteral("CAST(GRADE.DESCRICAO AS VARCHAR(40))")) +
    QStringLiteral("INNER JOIN GRADE ON GRADE.CODGRADE = PRODGRADE.CODGRADE WHERE (PRODUTO.GRADE = 1 OR "
                   "PRODUTO.GRADE = 2) AND ") +
    condicao + QStringLiteral(" UNION ") +
    colunas.arg(QStringLiteral("CAST(SUBGRADE1.DESCSUBGRADE || '-' || SUBGRADE2.DESCSUBGRADE AS VARCHAR(40))")) +
    QStringLiteral("INNER JOIN SUBGRADE SUBGRADE1 ON SUBGRADE1.CODSUBGRADE = SUBSTRING(PRODGRADE.CODGRADE FROM 1 FOR "
                   "2) AND SUBGRADE1.TIPODIVISAO = 1 INNER JOIN SUBGRADE SUBGRADE2 ON SUBGRADE2.CODSUBGRADE = "
                   "SUBSTRING(PRODGRADE.CODGRADE FROM 3 FOR 2) AND SUBGRADE2.TIPODIVISAO = 2 WHERE PRODUTO.GRADE = 3 "
                   "AND ") +
    condicao;
  TQueryBdeDbExpress q(FConexao);
  if (!abrirBusca(q, sql, {{QStringLiteral("CodBarra"), texto}}, modo)) return false;
  // Filled by hand because the columns differ from those of preencherPesquisa. Ativo is the flag
  // of the grade, not of the product, and the units, Bloqueado and TipoPesquisa are not set.
  resultado.SetCodProd(q.FieldByName(QStringLiteral("CODPROD")).AsString());
  resultado.Descricao = q.FieldByName(QStringLiteral("DESCRICAOPRODUTO")).AsString();
  resultado.Referencia = q.FieldByName(QStringLiteral("CODBARRA")).AsString();
  resultado.Ativo = q.FieldByName(QStringLiteral("ATIVA")).AsString() == u"S";
  resultado.TipoProd = q.FieldByName(QStringLiteral("TIPOPROD")).AsString();
  resultado.Encontrado = true;
  // The result gets one grade, the one that matched, and not all grades of the product.
  TClassGrade* grade = resultado.Grades.Adiciona();
  grade->SetCodGrade(q.FieldByName(QStringLiteral("CODGRADE")).AsString());
  grade->Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
  return true;
}

bool TClassProdutoDAO::FBuscaPorTipoChave(int tipoChave, const QString& codigo, TClassProdutoBase& resultado,
                                          TModoProprietario modo)
{
  switch (tipoChave) {
  case 1: return FBuscaPorCodigo(codigo, resultado, modo);
  case 2: return FBuscaPorReferencia(codigo, resultado, modo);
  case 3: return FBuscaPorRefFabricante(codigo, resultado, modo);
  // A key that is not configured or not recognised still searches by code, but over the products
  // of every owner.
  default: return FBuscaPorCodigo(codigo, resultado, TModoProprietario::Nenhum);
  }
}

bool TClassProdutoDAO::FBuscaCodigoAbreviado(const QString& codigo, TClassProdutoBase& resultado)
{
  const QString texto = codigo.toUpper();
  // Five characters at most: a text of six is already a full code, which the plain code search
  // handles.
  if (texto.trimmed().isEmpty() || texto.size() > 5) return false;
  if (!texto.startsWith(u'P') && !texto.startsWith(u'S')) return false;
  // The letter stays in front and the rest is filled to five places, so "P12" is searched as
  // "P00012". The ownership filter is left out because such a code begins with a letter and not
  // with a branch.
  return FBuscaPorCodigo(texto.left(1) + TFuncoes::FZeroEsquerda(texto.mid(1), 5), resultado,
                         TModoProprietario::Nenhum);
}

bool TClassProdutoDAO::FBuscaPelaOrdemConfigurada(QString codigo, bool somenteCodBarra, TClassProdutoBase& resultado,
                                                  TModoProprietario modo)
{
  if (codigo.trimmed().isEmpty()) return false;
  // The current reference of an old one, when a product carries it.
  QString atual;
  // This statement binds the text without the wide cast of the other searches, so longer texts
  // skip it and simply have no current reference.
  if (codigo.size() <= 20) {
    TQueryBdeDbExpress q(FConexao);
    q.SQL().Add(QStringLiteral("SELECT R.REFERENCIAATUAL FROM RELACIONAREFANT R INNER JOIN PRODUTO P ON "
                               "R.REFERENCIAATUAL = P.REFERENCIA WHERE R.REFERENCIAANTIGA = :PReferencia"));
    q.ParamByName(QStringLiteral("PReferencia")).setAsString(codigo);
    q.Open();
    if (!q.IsEmpty()) atual = q.FieldByName(QStringLiteral("REFERENCIAATUAL")).AsString().trimmed();
  }
  const TClassParaPesq chaves(FConexao);
  int chave1 = chaves.Chave1, chave2 = chaves.Chave2, chave3 = chaves.Chave3;
  // Decided on the configured keys, before the fixed order of somenteCodBarra replaces them below.
  if ((chave1 == 2 || chave2 == 2) && !atual.isEmpty()) codigo = atual;
  codigo = codigo.toUpper();
  // The bar-code order skips the first key and the last code search, leaving reference,
  // manufacturer's reference and the abbreviated code.
  if (somenteCodBarra) {
    chave1 = 1;
    chave2 = 2;
    chave3 = 3;
  }
  // The searches only ever set this to true, so it is cleared once here and stays false if they
  // all fail.
  resultado.Encontrado = false;
  if (!somenteCodBarra && FBuscaPorTipoChave(chave1, codigo, resultado, modo)) return true;
  if (chave1 == 3 && chave2 == 2 && !atual.isEmpty()) codigo = atual;
  if (FBuscaPorTipoChave(chave2, codigo, resultado, modo)) return true;
  // The current reference may come in only now. With keys 1, 3, 2 and old reference "A1" replaced
  // by "B1", the first two keys search "A1" and the third "B1"; the tries after it use "B1" too.
  if ((chave3 == 2 || chave3 == 3) && !atual.isEmpty()) codigo = atual;
  if (FBuscaPorTipoChave(chave3, codigo, resultado, modo)) return true;
  if (FBuscaCodigoAbreviado(codigo, resultado)) return true;
  // The last resort is the plain code search, for configurations in which no key is the code.
  return !somenteCodBarra && FBuscaPorCodigo(codigo, resultado, modo);
}

std::unique_ptr<TClassProdutoBaseComGrade> TClassProdutoDAO::FBuscaProduto(const QString& codigo,
                                                                           bool somenteCodBarra,
                                                                           TModoProprietario modoPadrao,
                                                                           bool ignorarModoProprietario)
{
  auto resultado = std::make_unique<TClassProdutoBaseComGrade>();
  // Callers always get an object, never null, and must look at Encontrado.
  if (codigo.isEmpty()) return resultado;
  TModoProprietario modo = modoPadrao;
  // The PARACAD setting replaces modoPadrao altogether: an unknown value or missing parameters
  // give Nenhum, not modoPadrao, which counts only when the setting is ignored.
  if (!ignorarModoProprietario) {
    const auto paracad = TParametrosBO::get(FConexao)->getParaCad();
    const QString dono = paracad ? paracad->GetCodempresaprod() : QString();
    modo = dono == u"S"   ? TModoProprietario::Empresa
           : dono == u"M" ? TModoProprietario::Matriz
           : dono == u"E" ? TModoProprietario::SegundoCaractere
                          : TModoProprietario::Nenhum;
  }
  if (FBuscaPelaOrdemConfigurada(codigo, somenteCodBarra, *resultado, modo)) return resultado;
  // The configured order received the whole text; only the two bar-code searches work on the first
  // 20 characters. Their outcome needs no test here because a hit sets Encontrado.
  const QString cortado = codigo.left(20);
  if (!FBuscaPorCodBarraGrade(cortado, *resultado, modo)) FBuscaPorCodBarraUnidade(cortado, *resultado, modo);
  return resultado;
}

std::unique_ptr<TClassProdutoBaseComGrade> TClassProdutoDAO::FBuscaProdutoComGrade(TConexaoBanco* conexao,
                                                                                   const QString& codigo,
                                                                                   bool somenteCodBarra,
                                                                                   bool ignorarModoProprietario)
{
  // As the default mode is Nenhum, ignoring the setting here means searching without ownership
  // filter.
  return TClassProdutoDAO(conexao).FBuscaProduto(codigo, somenteCodBarra, TModoProprietario::Nenhum,
                                                 ignorarModoProprietario);
}

QString TClassProdutoDAO::FBuscaCodBarraGrade(TConexaoBanco* conexao, const QString& codProd, const QString& codGrade)
{
  TQueryBdeDbExpress q(conexao);
  // Both codes are compared exactly as given, so they must come at full width, such as "000123"
  // and "0102". No such grade gives an empty text.
  q.SQL().Add(QStringLiteral(
    "SELECT CODBARRA FROM PRODGRADE WHERE PRODGRADE.CODPROD = :PCodProd AND PRODGRADE.CODGRADE = :PCodGrade"));
  q.ParamByName(QStringLiteral("PCodProd")).setAsString(codProd);
  q.ParamByName(QStringLiteral("PCodGrade")).setAsString(codGrade);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODBARRA")).AsString();
}

} // namespace pesquisaproduto
