/*
 * Searches, lists and updates PRODUTO and fills the models that hang on a product. A search runs a
 * chain of statements on one query object, each step only when the earlier ones found nothing, and
 * maps the row the query stands on at the end; without a row, a text beginning with "P" or "S" can
 * still give a made-up product. A list reads its rows forward once and makes one product of each.
 * The row reader, the special-price DAO and the column names of PRODUTO are made on first use and
 * kept in the object, so they belong to its one connection.
 */
#include "commerce/products/UProdutoDaoImpl.h"
#include "commerce/products/UGruposUnidadesDao.h"
#include "commerce/products/UGruprod.h"
#include "commerce/products/ULeituraModelos.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoSatelitesDao.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UFuncoes.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UOrdempesquisaproduto.h"
#include "params/UOrdempesquisaprodutoDaoImpl.h"
#include "params/UParacad.h"
#include "params/UParafat.h"
#include "params/UParametrosBO.h"
#include "params/UParapesq.h"
#include <cmath>
#include <optional>

namespace {

// sqlBuscaColuna splits this text at ", " to qualify each name, so the separator must stay the
// same. A column that mapearBasicoProduto reads must be listed here too.
const QString kColunasBasicasProduto = QStringLiteral(
  "CODPROD, ATIVO, REFERENCIA, REFFABRICANTE, DESCRICAO, DESCRICAO2, DESCRICAO3, CODGRUPO, CODSUBGRUPO, TIPOPROD, "
  "CODCLASFIS, UNIDADEENT, UNIDADESAIDA, PRECO, CONTROLELOTE, GRADE, CONTROLESERIE, EscalaRelevante, CODTIPOPRODUTO");

// The typed text as the statements compare it: wider than any column, so
// that a long text finds nothing instead of failing the statement.
const QString kCodigoDigitado = QStringLiteral("CAST(:CODPROD AS VARCHAR(1000))");

// The PRODUTO column of a caption of the three search keys; empty for any other caption.
QString colunaDaChaveProdutos(const QString& legenda)
{
  if (legenda == QStringLiteral("Código Produto")) return QStringLiteral("CODPROD");
  if (legenda == QStringLiteral("Referência")) return QStringLiteral("REFERENCIA");
  if (legenda == QStringLiteral("Referência Fabricante")) return QStringLiteral("REFFABRICANTE");
  return {};
}

// The basic columns, without the item type code when the reading leaves it out.
void mapearBasicoProduto(const TConsulta& q, TProduto& p, bool comTipoProduto)
{
  const auto texto = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
  p.SetCodprod(texto("CODPROD"));
  p.SetAtivo(texto("ATIVO"));
  p.SetReferencia(texto("REFERENCIA"));
  p.SetReffabricante(texto("REFFABRICANTE"));
  p.SetDescricao(texto("DESCRICAO"));
  p.SetDescricao2(texto("DESCRICAO2"));
  p.SetDescricao3(texto("DESCRICAO3"));
  p.SetCodgrupo(texto("CODGRUPO"));
  p.SetCodsubgrupo(texto("CODSUBGRUPO"));
  p.SetTipoprod(texto("TIPOPROD"));
  p.SetCodclasfis(texto("CODCLASFIS"));
  p.SetUnidadeent(texto("UNIDADEENT"));
  p.SetUnidadesaida(texto("UNIDADESAIDA"));
  p.SetPreco(q.FieldByName(QStringLiteral("PRECO")).AsFloat());
  p.SetControlelote(texto("CONTROLELOTE"));
  p.SetGrade(q.FieldByName(QStringLiteral("GRADE")).AsInteger());
  p.SetControleserie(texto("CONTROLESERIE"));
  p.SetEscalaRelevante(q.FieldByName(QStringLiteral("ESCALARELEVANTE")).AsInteger());
  // The list reads without it, and the product then keeps the value of a new model.
  if (comTipoProduto) p.SetCodtipoproduto(texto("CODTIPOPRODUTO"));
  // Comes last because it is worked out from the grid, lot and serial-number fields set above.
  p.SetTipoEstoque(TProdutoDaoImpl::ObterTipoEstoque(&p));
}

// Both ends count: a price is valid on its first and on its last day. The date parameter stands
// twice in the text and takes one value.
const QString kFiltroPrecosEspeciais = QStringLiteral(" Where Codprod = :PCODPROD\n"
                                                     "   And Datainicial <= :PDATAMOVIMENTO\n"
                                                     "   And Datafinal   >= :PDATAMOVIMENTO\n");

// The values of the special prices' filter: the product first, then the
// session's movement date (a list sets only the product per row).
TValoresParametros valoresPrecosEspeciais(const QString& codProd)
{
  return {{QStringLiteral("PCODPROD"), codProd},
          {QStringLiteral("PDATAMOVIMENTO"), TSessao::get()->getDataMovimento()}};
}

// The special prices of the product valid on the session's movement date.
std::unique_ptr<TColPrecosespeciais> precosEspeciaisProduto(TPrecosespeciaisDao& dao, const QString& codProd)
{
  return dao.Listar(kFiltroPrecosEspeciais, valoresPrecosEspeciais(codProd));
}

struct TParametrosBuscaProduto {
  QString donoProdutos, controleGrade, precoPorFilial;
};

TParametrosBuscaProduto parametrosBuscaProduto(TConexaoBanco* conexao)
{
  // Without a parameter record the texts stay empty, which the search reads as "not S": no
  // ownership filter, no grid control and no prices by branch.
  TParametrosBuscaProduto r;
  if (const auto paracad = TParametrosBO::get(conexao)->getParaCad()) r.donoProdutos = paracad->GetCodempresaprod();
  if (const auto parafat = TParametrosBO::get(conexao)->getParaFat()) {
    r.controleGrade = parafat->GetControlegrade();
    r.precoPorFilial = parafat->GetPrecoporfilial();
  }
  return r;
}

QString filialLogadaProdutos() { return TSessao::get()->getFilialLogada()->GetCodempresa(); }

} // namespace

TProdutoDaoImpl::TProdutoDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
TProdutoDaoImpl::~TProdutoDaoImpl() = default;

const mapa::TLeitorModelo& TProdutoDaoImpl::leitorProduto(const TConsulta& q)
{
  // The reader is built for one statement, so it is reused only while the SQL text is the same.
  // The reference returned holds until a call with another text replaces the reader.
  if (!FLeitorProduto || FSqlLeitor != q.sqlPosicional()) {
    FLeitorProduto = std::make_unique<mapa::TLeitorModelo>(q, TProduto::mapa());
    FSqlLeitor = q.sqlPosicional();
  }
  return *FLeitorProduto;
}

TPrecosespeciaisDao& TProdutoDaoImpl::precosEspeciais()
{
  if (!FPrecosEspeciais) FPrecosEspeciais = std::make_unique<TPrecosespeciaisDao>(FConexao);
  return *FPrecosEspeciais;
}

const QSet<QString>& TProdutoDaoImpl::colunasProduto()
{
  // An empty set means not read yet; the table's columns are read once per object.
  if (FColunasProduto.isEmpty()) {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PRODUTO'"));
    // Firebird pads the names in its system tables with blanks, hence the trimming. Upper case is
    // what the callers compare with.
    for (q.Open(); !q.Eof(); q.Next()) FColunasProduto.insert(q.Fields(0).AsString().trimmed().toUpper());
  }
  return FColunasProduto;
}

QString TProdutoDaoImpl::sqlBuscaColuna(const QString& coluna, bool basico, bool controlaGrade)
{
  // A column name cannot be bound as a parameter, so it goes into the text: callers must pass a
  // real column of PRODUTO. The left join keeps products without grids, and a product with several
  // grids may come in several rows, of which the search uses the first. The parentheses around the
  // OR let an ownership filter appended with "And" apply to both alternatives.
  const QString onde = QStringLiteral(" FROM PRODUTO LEFT JOIN PRODGRADE ON PRODGRADE.CODPROD = PRODUTO.CODPROD "
                                      "WHERE ((PRODGRADE.CODBARRA = %2) OR (PRODUTO.%1 = %2))")
                          .arg(coluna, kCodigoDigitado);
  if (basico) {
    QStringList qualificadas;
    // PRODGRADE has columns of the same names, such as CODPROD and ATIVA's neighbour CODGRADE's
    // kin aside, so each name must carry its table.
    for (const QString& c : kColunasBasicasProduto.split(QStringLiteral(", "))) qualificadas << "PRODUTO." + c;
    return "SELECT " + qualificadas.join(QStringLiteral(", ")) + onde;
  }
  // With grid control one statement matches the column or a grid bar code. Without it, the
  // statement below compares the column alone, and bar codes wait for their own step in
  // BuscarProduto.
  if (controlaGrade) return "SELECT PRODUTO.*" + onde;
  // Every column the product carries, less those this database lacks.
  const TMapaModelo& m = TProduto::mapa();
  QStringList colunas;
  for (int i = 0; i < m.quantidade; ++i)
    if (!(m[i].opcoes & ocSeExistir) || colunasProduto().contains(QString::fromLatin1(m[i].coluna)))
      colunas << QString::fromLatin1(m[i].coluna);
  return "SELECT " + colunas.join(QStringLiteral(", ")) + " FROM PRODUTO WHERE PRODUTO." + coluna + " = " + kCodigoDigitado;
}

// The steps run in this order: the configured columns or the product code, the three search keys,
// the grid bar code, the unit-of-sale bar code, the current reference of an old one, and at last
// the made-up product. Searches by a PRODUTO column carry the ownership filter; the two bar-code
// steps do not.
std::unique_ptr<TProduto> TProdutoDaoImpl::BuscarProduto(const QString& codigo, const QString& codEmpresaPreco,
                                                         bool carregarDetalhe, bool somenteCodigo, bool dadosBasicos,
                                                         bool ignorarCodProd, bool somenteCadastrado)
{
  const TParametrosBuscaProduto par = parametrosBuscaProduto(FConexao);
  const bool controlaGrade = par.controleGrade == u"S";
  const bool precoPorFilial = par.precoPorFilial == u"S";

  // The ownership filter, its prefix bound.
  QString filtroDono;
  QString prefixoDono;
  if (par.donoProdutos == u"S" || par.donoProdutos == u"E") {
    const QString filial = filialLogadaProdutos();
    // For the branch "12", mode "S" gives the prefix "12" and mode "E" the prefix "2".
    prefixoDono = par.donoProdutos == u"S" ? filial : filial.mid(1, 1);
    // The "%" is joined in the SQL, so the parameter holds the bare prefix.
    filtroDono = QStringLiteral(" And (Produto.CodProd Like CAST(:PPREFIXODONO AS VARCHAR(6)) || '%')");
  }
  const QString codigoZerado = TFuncoes::FZeroEsquerda(codigo, 6);

  TConsulta q(FConexao);
  // Each call replaces the statement and the result of the shared query. The search must therefore
  // stop at the first hit, or the row found would be lost before mapear reads it.
  const auto abrir = [&](const QString& sql, const QString& parametro, const QString& valor, bool comDono) {
    // The filter begins with "And", so a statement opened with it must end in a WHERE condition.
    q.setSQL(comDono ? sql + "\n" + filtroDono : sql);
    // Cut to the width of the CAST in the statements, since a longer value would not fit the
    // parameter.
    q.ParamByName(parametro).setAsString(valor.left(1000));
    if (comDono && !filtroDono.isEmpty()) q.ParamByName(QStringLiteral("PPREFIXODONO")).setAsString(prefixoDono);
    q.Open();
    return !q.IsEmpty();
  };
  // A search of the column as the configured steps run it; nothing when the
  // code column is to be skipped.
  const auto buscaColuna = [&](const QString& coluna, bool codigoExato) -> std::optional<bool> {
    if (codigoExato) {
      // No value means that no statement ran. The callers treat it like a miss, but the query
      // keeps its former result. A text of more than six characters cannot be a product code.
      if (ignorarCodProd || codigo.trimmed().size() > 6) return std::nullopt;
      return abrir(sqlBuscaColuna(coluna, dadosBasicos, controlaGrade), QStringLiteral("CODPROD"), codigoZerado, true);
    }
    return abrir(sqlBuscaColuna(coluna, dadosBasicos, controlaGrade), QStringLiteral("CODPROD"), codigo, true);
  };

  bool achou = false;
  std::unique_ptr<TColOrdempesquisaproduto> ordem;
  if (!somenteCodigo) {
    // An order that cannot be read does not stop the search: it goes on by product code, as
    // without a configured order.
    try {
      ordem = TOrdempesquisaprodutoDaoImpl(FConexao).Listar(filialLogadaProdutos());
    } catch (const EErro&) {
      ordem.reset();
    }
  }
  if (ordem) {
    for (int i = 0; i < ordem->Count() && !achou; ++i) {
      const QString campo = ordem->GetItem(i)->GetCampopesquisa().trimmed();
      // The configured name becomes part of the SQL text, so it is checked against the real
      // columns first. An unknown name ends the search with a message naming the column.
      if (!colunasProduto().contains(campo.toUpper()))
        throw EErro(QStringLiteral("A coluna \"%1\" da ordem de pesquisa de produtos não existe na tabela PRODUTO.").arg(campo));
      // A step spelled "CodProd" compares the zero-filled code; the other steps compare the text
      // as typed.
      achou = buscaColuna(campo, campo == u"CodProd").value_or(false);
    }
  } else {
    // The zero-filled code has the column's width; the typed text may be longer.
    const QString parametro = somenteCodigo ? QStringLiteral(":CODPROD") : kCodigoDigitado;
    const QString sql = (dadosBasicos ? "SELECT " + kColunasBasicasProduto : QStringLiteral("SELECT PRODUTO.*")) +
                        " FROM PRODUTO WHERE CODPROD = " + parametro;
    // For a typed "42", the code-only search looks for "000042". Otherwise "42" is compared as it
    // is, and the zero-filled form is left to a "Código Produto" key below.
    achou = abrir(sql, QStringLiteral("CODPROD"), somenteCodigo ? codigoZerado : codigo, true);
  }

  if (!achou) {
    const auto parapesq = TParametrosBO::get(FConexao)->getParaPesq();
    const QStringList legendas = parapesq ? QStringList{parapesq->GetChave1(), parapesq->GetChave2(), parapesq->GetChave3()}
                                          : QStringList{};
    for (const QString& legenda : legendas) {
      const QString coluna = colunaDaChaveProdutos(legenda);
      // A caption that names no column is passed over here, whereas the business object's key
      // search repeats the previous column.
      if (coluna.isEmpty()) continue;
      if ((achou = buscaColuna(coluna, coluna == u"CODPROD").value_or(false))) break;
    }
  }
  // Besides the bar code, this accepts the product code and grid code written together: "000042"
  // and "0003" are found by "0000420003".
  if (!achou)
    achou = abrir(QStringLiteral("SELECT PRODUTO.* FROM PRODUTO INNER JOIN PRODGRADE ON PRODGRADE.CODPROD = PRODUTO.CODPROD "
                                 "WHERE (UPPER(PRODGRADE.CODBARRA) = CAST(:CODBARRA AS VARCHAR(1000))) OR "
                                 "(CAST((PRODGRADE.CODPROD || UPPER(PRODGRADE.CODGRADE)) AS VARCHAR(50)) = "
                                 "CAST(:CODBARRA AS VARCHAR(1000)))"),
                  QStringLiteral("CODBARRA"), codigo, false);
  if (!achou) {
    // The condition on PRODUNID drops products without a matching unit row, in spite of the left
    // join. With prices by branch, only the bar codes of the logged branch count. The statement
    // may need a second value, so it is bound here and not through `abrir`.
    QString sql = QStringLiteral("SELECT PRODUTO.* FROM PRODUTO LEFT JOIN PRODUNID ON PRODUTO.CODPROD = PRODUNID.CODPROD "
                                 "WHERE PRODUNID.CODBARRA = CAST(:CodBarra AS VARCHAR(1000))");
    if (precoPorFilial) sql += QStringLiteral(" AND PRODUNID.CODEMPRESA = :CodEmpr");
    q.setSQL(sql);
    q.ParamByName(QStringLiteral("CodBarra")).setAsString(codigo.left(1000));
    if (precoPorFilial) q.ParamByName(QStringLiteral("CodEmpr")).setAsString(filialLogadaProdutos());
    q.Open();
    achou = !q.IsEmpty();
  }
  if (!achou &&
      abrir(QStringLiteral("SELECT RELACIONAREFANT.REFERENCIAATUAL FROM RELACIONAREFANT "
                           "WHERE RELACIONAREFANT.REFERENCIAANTIGA = CAST(:REFERENCIAANTIGA AS VARCHAR(1000))"),
            QStringLiteral("REFERENCIAANTIGA"), codigo, false)) {
    // Copied before the next `abrir`, which replaces the result it comes from. An empty current
    // reference counts as not found.
    const QString atual = q.Fields(0).AsString();
    if (!atual.trimmed().isEmpty())
      achou = abrir(sqlBuscaColuna(QStringLiteral("REFERENCIA"), false, controlaGrade), QStringLiteral("CODPROD"), atual, true);
  }

  if (!achou) {
    // The first letter must be a capital "P" or "S". "S100" gives a product of type "S" with item
    // type "09", and "P100" one of type "R" with "00". Only the fields set here are filled, as
    // there is no row to read.
    if (somenteCadastrado || codigo.isEmpty() || (codigo[0] != u'P' && codigo[0] != u'S')) return nullptr;
    auto feito = std::make_unique<TProduto>();
    feito->SetCodprod(codigo);
    feito->SetAtivo(QStringLiteral("S"));
    feito->SetUnidadeent(QStringLiteral("UN"));
    feito->SetUnidadesaida(QStringLiteral("UN"));
    const bool servico = codigo[0] == u'S';
    feito->SetTipoprod(servico ? QStringLiteral("S") : QStringLiteral("R"));
    feito->SetCodtipoproduto(servico ? QStringLiteral("09") : QStringLiteral("00"));
    return feito;
  }

  auto produto = std::make_unique<TProduto>();
  // The query still stands on the row of the step that succeeded, whichever statement that was.
  mapear(q, *produto, dadosBasicos, codEmpresaPreco, carregarDetalhe, precoPorFilial);
  return produto;
}

void TProdutoDaoImpl::mapear(const TConsulta& q, TProduto& p, bool basico, const QString& codEmpresaPreco,
                             bool carregarDetalhe, bool precoPorFilial)
{
  // A basic reading ends here: no branch price, detail, units, special prices or fiscal
  // classification are loaded.
  if (basico) {
    mapearBasicoProduto(q, p, true);
    return;
  }
  leitorProduto(q).carregar(q, p);
  // A single product read in full needs the column the list may go without.
  if (!q.FindField(QStringLiteral("ESCALARELEVANTE"))) q.FieldByName(QStringLiteral("ESCALARELEVANTE"));
  // A factor of 1 leaves a quantity unchanged whether it multiplies or divides. These defaults
  // belong to the single reading; the list leaves both fields as stored.
  if (p.GetFatorconversao() == 0) p.SetFatorconversao(1);
  if (p.GetMultdivide().isEmpty()) p.SetMultdivide(QStringLiteral("M"));
  // Needs the control fields, so it follows the reader.
  p.SetTipoEstoque(ObterTipoEstoque(&p));
  if (!codEmpresaPreco.isEmpty()) p.SetPrecofilial(TPrecofilialDaoImpl(FConexao).Buscar(codEmpresaPreco, p.GetCodprod()));
  if (carregarDetalhe) p.SetProdutodetalhe(TProdutodetalheDao(FConexao).BuscarPorProduto(p.GetCodprod()));
  // The condition is the same with and without prices by branch; only the branch value bound to it
  // changes.
  p.SetProdunid(TProdunidDao(FConexao).Listar(
    QStringLiteral("CodProd = :PCODPROD And CodEmpresa = :PCODEMPRESA"),
    {{QStringLiteral("PCODPROD"), p.GetCodprod()},
     {QStringLiteral("PCODEMPRESA"), precoPorFilial ? codEmpresaPreco : QString()}}));
  p.SetPrecosespeciais(precosEspeciaisProduto(precosEspeciais(), p.GetCodprod()));
  // Units and fiscal classification are loaded for a single product only; products from
  // ListarProdutos come without them.
  const QString classificacao = q.FieldByName(QStringLiteral("CODCLASFIS")).AsString();
  if (!classificacao.isEmpty()) p.SetClasfisc(TClasfiscDao(FConexao).BuscarPorCodigo(classificacao));
}

// Serial number goes before lot, and lot before grid: a product with serial control and GRADE 2
// gives 1, with GRADE 2 alone 4, and with no control at all 2. A null product raises an error,
// which gets the same leading text because it is thrown inside the try.
int TProdutoDaoImpl::ObterTipoEstoque(const TProduto* produto)
{
  try {
    if (!produto) throw EErro(QStringLiteral("Produto não informado."));
    if (produto->GetControleserie() == u"S") return 1;
    if (produto->GetControlelote() == u"S") return 0;
    switch (produto->GetGrade()) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    default: return 2;
    }
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao obter tipo de estoque do produto.\r") + e.mensagem());
  }
}

std::unique_ptr<TColProduto> TProdutoDaoImpl::ListarProdutos(const QString& filtro, const QString& codEmpresaPreco,
                                                             bool carregarDetalhe, bool dadosBasicos,
                                                             const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  // PADRAO = 1 stands in the join and not in the WHERE, so products without a default CSOSN stay
  // in the list. Both tables have CODPROD, so a caller's filter must write PRODUTO.CODPROD.
  QString sql = QStringLiteral("SELECT PRODUTO.*, CSOSN_PROD.CODCSOSN AS CSOSN FROM PRODUTO LEFT JOIN CSOSN_PROD ON "
                               "CSOSN_PROD.CODPROD = PRODUTO.CODPROD AND CSOSN_PROD.PADRAO = 1");
  if (!filtro.isEmpty()) sql += " where " + filtro;
  // Read once, row by row: the rows are not kept besides the products.
  q.setSomenteAvante(true);
  q.setSQL(sql);
  produtos::vincularValores(q, valores);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColProduto>();
  std::optional<mapa::TLeitorModelo> leitor;
  if (!dadosBasicos) leitor.emplace(q, TProduto::mapa());
  // The position is looked up once for all rows; a basic list does not use it.
  const int csosn = dadosBasicos ? -1 : q.FieldByName(QStringLiteral("CSOSN")).Index();
  // The special prices' filter and date are the same for every row.
  TValoresParametros especiais = dadosBasicos ? TValoresParametros{} : valoresPrecosEspeciais({});
  TPrecosespeciaisDao* daoEspeciais = dadosBasicos ? nullptr : &precosEspeciais();
  for (; !q.Eof(); q.Next()) {
    auto p = std::make_unique<TProduto>();
    if (dadosBasicos) {
      mapearBasicoProduto(q, *p, false);
    } else {
      leitor->carregar(q, *p);
      // This value comes from the joined table under an alias, so it is set apart from the PRODUTO
      // columns.
      p->SetCsosn(q.texto(csosn));
      p->SetTipoEstoque(ObterTipoEstoque(p.get()));
      if (!codEmpresaPreco.isEmpty())
        p->SetPrecofilial(TPrecofilialDaoImpl(FConexao).Buscar(codEmpresaPreco, p->GetCodprod()));
      // The loads here run for each row: a full list costs one statement per product for the
      // special prices, and one more each for branch price and detail when asked for.
      if (carregarDetalhe) p->SetProdutodetalhe(TProdutodetalheDao(FConexao).BuscarPorProduto(p->GetCodprod()));
      // Entry 0 is the product parameter, as valoresPrecosEspeciais orders them; the date in entry
      // 1 stays for the whole list.
      especiais[0].second = p->GetCodprod();
      p->SetPrecosespeciais(daoEspeciais->Listar(kFiltroPrecosEspeciais, especiais));
    }
    lista->Add(std::move(p));
  }
  return lista;
}

bool TProdutoDaoImpl::AtualizarProduto(const TProduto& produto)
{
  // Built from the model's map once per program run and shared by all objects of the class.
  static const QString sql =
    mapa::sqlAtualizar(TProduto::mapa(), QStringLiteral("PRODUTO"), QStringLiteral("WHERE CODPROD = :CODPROD"));
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    // Runs before the version and the observation are bound, as these replace what it put there.
    mapa::preencherParametros(q, produto, TProduto::mapa());
    // The version keeps its milliseconds; the observation goes as a text blob.
    TParametro& versao = q.ParamByName(QStringLiteral("VERSION"));
    if (produto.GetVersion().isValid())
      versao.setAsString(produto.GetVersion().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    else
      versao.Clear();
    q.ParamByName(QStringLiteral("OBSERVACAO")).setAsMemo(produto.GetObservacao());
    q.ExecSQL();
    // A code without a row gives false, not an error.
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    throw EErro("Ocorreu um erro ao tentar atualizar os dados do produto " + produto.GetCodprod() + ". Motivo: " +
                e.mensagem());
  }
}

bool TProdutoDaoImpl::AtualizarPrecoVenda(const TProduto& produto)
{
  // Decides which group of columns is saved. With the markup setting at 1, the markups are saved
  // when the product has no group, the group's markups add up to 0, or the two sums differ;
  // otherwise the profits are. For a group of 10 + 5, a product with 5 + 10 saves its profits and
  // one with 10 + 6 its markups, since only the sums count.
  bool markups = false;
  const auto parafat = TParametrosBO::get(FConexao)->getParaFat();
  if (parafat && parafat->GetCalculaPrecoMarkup() == 1) {
    // The sums compared in millionths: 0.1 + 0.2 is the group's 0.3.
    const auto milionesimos = [](double a, double b, double c, double d) { return std::llround((a + b + c + d) * 1e6); };
    const auto grupo = TGruprodDao(FConexao).BuscarPorProduto(produto.GetCodprod());
    // Without a group the sum is 0, and the test below settles on `!grupo` before it looks
    // further.
    const qint64 somaGrupo = grupo ? milionesimos(grupo->GetMarkuppreco1(), grupo->GetMarkuppreco2(),
                                                  grupo->GetMarkuppreco3(), grupo->GetMarkuppreco4())
                                   : 0;
    markups = !grupo || somaGrupo == 0 ||
              milionesimos(produto.GetMarkuppreco1(), produto.GetMarkuppreco2(), produto.GetMarkuppreco3(),
                           produto.GetMarkuppreco4()) != somaGrupo;
  }
  // The parameters and the group are read before the try, so their errors reach the caller without
  // the text added below.
  try {
    TConsulta q(FConexao);
    q.SQL().Add(QStringLiteral("UPDATE PRODUTO SET PRECO = :PRECO, PRECO2 = :PRECO2, PRECO3 = :PRECO3, PRECO4 = :PRECO4,"));
    // Both alternatives must end in a comma, because SUGESTAO follows them in the statement.
    q.SQL().Add(markups ? QStringLiteral("MARKUPPRECO1 = :MARKUPPRECO1, MARKUPPRECO2 = :MARKUPPRECO2, "
                                         "MARKUPPRECO3 = :MARKUPPRECO3, MARKUPPRECO4 = :MARKUPPRECO4,")
                        : QStringLiteral("LUCRO = :LUCRO, LUCRO2 = :LUCRO2, LUCRO3 = :LUCRO3, LUCRO4 = :LUCRO4,"));
    q.SQL().Add(QStringLiteral("SUGESTAO = :SUGESTAO WHERE CODPROD = :CODPROD"));
    // The whole map is passed although the statement names only part of its columns, so one call
    // serves both forms.
    mapa::preencherParametros(q, produto, TProduto::mapa());
    q.ExecSQL();
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar atualizar o preço de venda e % de lucro do produto.\rMotivo: ") +
                e.mensagem());
  }
}

void TProdutoDaoImpl::LimparLocalizacaoProdutos() const
{
  try {
    TConsulta q(FConexao);
    // There is no WHERE: the location is emptied in every row of PRODUTO, on the connection of
    // this object.
    q.setSQL(QStringLiteral("UPDATE PRODUTO SET CODLOCAL = ''"));
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar limpar a localização dos produtos.\rMotivo: ") + e.mensagem());
  }
}
