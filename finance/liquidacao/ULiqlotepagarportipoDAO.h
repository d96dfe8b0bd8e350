#pragma once
// The links of batch liquidations (LIQLOTEPAGARPORTIPO), the liquidation
// numbers (generator G_LIQPAGARCHPRE, shared with cheque liquidation) and
// the older one-row-per-branch table LIQLOTEPAGAR that liquidations recorded
// before the links are still found through. Works on the connection it is
// given, inside the caller's transaction.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
// Values bound to a filter's ":NAME" parameters (as the generic DAO takes them).
using TValoresParametros = QList<QPair<QString, QVariant>>;
class TLiqlotepagarportipo;
class TColLiqlotepagarportipo;

class TLiqlotepagarportipoDAO {
public:
  explicit TLiqlotepagarportipoDAO(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TLiqlotepagarportipoDAO"); }

  // The next liquidation number; each call consumes one, also when the
  // caller's transaction is rolled back.
  int ProximoId();
  // Inserts one link (ID 0 lets the trigger give the identity). A failure
  // raises "Ocorreu um erro ao tentar inserir os dados da
  // TLiqlotepagarportipoDAO.\rMotivo: " + the database's message.
  bool Inserir(const TLiqlotepagarportipo& link);
  // Inserts the links in list order; a failure ends the loop.
  bool InserirLista(const TColLiqlotepagarportipo& lista);
  // The links of a filter: a condition put after "WHERE" (callers start it
  // with a blank) or a text that holds its own WHERE; SQL written by the
  // calling code, with values (a liquidation number typed by the user among
  // them) bound to its ":NAME" parameters from `valores`. None when no row
  // matches; otherwise NumLiquidacao is that of the last row.
  std::unique_ptr<TColLiqlotepagarportipo> Listar(const QString& filtro, const TValoresParametros& valores = {});
  // Deletes every link of the number. A failure raises "Ocorreu um erro ao
  // tentar apagar os dados da TLiqlotepagarportipoDAO.\rMotivo: " + the database's message.
  bool ExcluirPorLiquidacao(int numLiquidacao);
  // Whether the number has links.
  bool ExisteLiquidacao(int numLiquidacao);
  // Whether the number has links or, failing that, rows in LIQLOTEPAGAR.
  bool LiquidacaoRegistrada(int numLiquidacao);
  // Whether the number has links to bank movements (type 2).
  bool ExisteMovimentoBancario(int numLiquidacao);
  // The bank movement numbers of the liquidation as one text for an
  // "in (...)" list: the NUMORDs of its type-2 links or, for a liquidation
  // without links, NUMORDBAN1 and NUMORDBAN2 of its first LIQLOTEPAGAR row;
  // each a quoted SQL literal (quotes inside doubled), separated by commas,
  // blank numbers left out. Empty when there are none.
  QString ListarNumOrdBanco(int numLiquidacao);

private:
  bool contaMaiorQueZero(const QString& sql, int numLiquidacao);

  TConexaoBanco* FConexao;
};
