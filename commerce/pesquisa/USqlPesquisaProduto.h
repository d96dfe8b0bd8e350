#pragma once
// The statement of the product search dialog ("Pesquisa de Produtos"): the
// configured result columns of CONFPESQUISA, the stock and description
// columns they ask for, the joins only when the text needs them, the
// conditions of the chosen search mode and filters and the chosen order.
// Every value (typed text, branch code, working date, application and
// similar codes) goes in as a bound parameter; a configured name enters the
// column list only when it is a column of PRODUTO in the catalogue.
#include "core/controles/USqlPesquisa.h"
#include <QDate>
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace pesquisaprod {

// Search modes of "Procurar por", in the order of the radio group.
enum TModo { Nome = 0, Referencia, RefFabricante, Contendo, RefFornecedor, Descricao2, Descricao3, TodasDescricoes, Ncm };

struct TEntrada {
  // Configuration row of the search (CONFPESQUISA).
  QString campos;
  int decimais = 0;
  bool somenteFilialAtiva = false;
  // PRODUTO's columns in catalogue order (trimmed, capitals).
  QStringList colunasProduto;
  // Parameters.
  bool estoqueTotalFiliais = false;  // PARAPESQ.ESTOQUETOTALFILIAIS = 1
  bool estoqueLocal = false;         // PARATLM.CONTESTOQUELOCAL not zero
  int localizaPorEmpresa = 0;        // PARACAD.LOCALIZAPRODUTOPOREMPRESA
  bool precoPorFilial = false;       // PARAFAT.PRECOPORFILIAL = "S"
  bool csosnPerfil = false;          // PERFILIMPOSTO_CONFIG.CONSIDERARCSOSNPERFIL
  // Session.
  QDate dataSistema;
  QString codEmpresa;
  QString razaoSocial;
  int modoProprietario = 0;          // 1 branch code, 3 its second character, else none
  // The user's choices.
  bool similar = false;              // the similar-products view
  QStringList similares;             // the product codes it lists
  int modo = Nome;
  QString texto;
  bool temProdutoCodBarra = false;   // "&Referência" after a bar-code lookup
  QString codProdCodBarra;           // what the lookup found (empty: nothing)
  int ordem = 0;
  int filtroEstoque = 0;             // 0 all .. 4 all but zero
  bool aplicacaoVisivel = true;
  QString aplicacao = QStringLiteral("000000");  // "000000": every application
};

// The statement and its parameters.
TSqlPesquisa FSqlPesquisaProd(const TEntrada& e);

// The column list with the price, price description, profit and promotion
// columns of PRODUTO read from PRECOFILIAL in their place (whole column
// names only, so that Produto.PrecoCusto or Produto.LucroSubstrib stay).
QString FTrocaPrecoPorFilial(const QString& colunas);

// The configured list with its location entry following the stock-by-
// location switch (PARATLM.CONTESTOQUELOCAL): LOCALIZACAO becomes LOCAL when
// it is on, LOCAL becomes LOCALIZACAO when it is off; an entry in the first
// position stays. Empty when nothing changes.
QString FAcertaLocalizacao(const QString& campos, int contEstoqueLocal);

// PRODUTO's column names in catalogue order.
QStringList FColunasProduto(TConexaoBanco* conexao);

// The warning of a search that found nothing, by PARAPESQ.EXIBEPRODBLOQDESATIVADO.
QString FMsgSemProdutos(int exibeProdBloqDesativado);

// OBSERVACAO shown on one line: each line trimmed and followed by one blank.
QString FObservacaoUmaLinha(const QString& texto);

// The products similar to one (CADSIMILAR both ways, and those that share a
// first product with it), without repeats; parameter PCODPROD.
QString FSqlSimilares();

} // namespace pesquisaprod
