#pragma once
// The command a label layout stores (the SELECT that fetches one label's
// values), built from the chosen fields and read back into them, and the
// sources of fields of the product and salesperson layouts.
//
// Product and salesperson command: " Select " + the chosen fields joined by
// "," (three grid fields become expressions) + ", CAST(...) AS ESTOQUE_TMP"
// (not for salespeople) + " From " + "Produto " or "Vendend " + the joins
// whose table names the text names. The branch is the parameter :PCodEmpresa.
#include <QString>
#include <QStringList>

class TConexaoBanco;

// Sources of fields of the product and salesperson layouts, in the order of
// the radio group "Tabelas ".
enum class TFonteEtiqueta {
  Produtos = 0,
  Grupos,
  Fornecedores,
  SubGrupos,
  Filial,
  ComplProduto,
  PrecoFilial,
  Vendedor,
  Grade,
  Localizacao,
  ProdutoUnidade
};

// The stock and register parameters that choose the location table and its join.
struct TParametrosEtiqueta {
  bool multiplasLocalizacoes = false;    // PARATLM.MULTIPLASLOCALIZACOESPRODUTO = 1
  bool estoquePorLocal = false;          // PARATLM.CONTESTOQUELOCAL = 1
  bool localizacaoPorEmpresa = false;    // PARACAD.LOCALIZAPRODUTOPOREMPRESA = 1
};

class TComandoEtiqueta {
public:
  TComandoEtiqueta() = delete;

  // The eleven captions of the sources, in order ("Produtos" ... "Produto Unidade").
  static QStringList FItensFontes();
  // The parameters read from PARATLM and PARACAD (all off without rows).
  static TParametrosEtiqueta FLeParametros(TConexaoBanco* cn);
  // The table name a source's chosen fields carry ("PRODUTO", "VENDEND", ...).
  static QString FTabelaFonte(TFonteEtiqueta fonte, const TParametrosEtiqueta& p);
  // The column names a source offers, in the table's column order.
  static QStringList FColunasFonte(TConexaoBanco* cn, TFonteEtiqueta fonte, const TParametrosEtiqueta& p);

  // The product (or, with vendedor, salesperson) command of the chosen fields, in order.
  static QString FMontaComando(const QStringList& campos, bool vendedor, const TParametrosEtiqueta& p = {});
  // The chosen fields of a stored product or salesperson command, in its order.
  static QStringList FCamposDoComando(const QString& comando);

  // True when the fields hold the four price-information fields of Decree
  // 5.903 (PRODUTO.ETQINFPRECOBASE, ETQINFPRECOAPRAZO, ETQINFTXDIA and
  // ETQINFTXMES), in any position and letter case.
  static bool FAtendeDecreto5903(const QStringList& campos);

  // The entries of a command's select list: the text after the first
  // "SELECT" up to the first "FROM" outside parentheses, split at the commas
  // outside parentheses, each trimmed.
  static QStringList FItensSelecao(const QString& comando);
  // How many columns the command's select list has (0 for an empty command).
  static int FQuantidadeColunas(const QString& comando);

  // Opens the command once through the read-only query runner (the branch
  // as :PCodEmpresa when it has that parameter); false with the engine's
  // text in erro when it cannot be opened.
  static bool FTestaComando(TConexaoBanco* modelo, const QString& comando, const QString& codEmpresa,
                            QString* erro = nullptr);
};
