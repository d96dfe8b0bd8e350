#pragma once
// Reads receivable movements (MOVIREC) on the connection it is given, inside
// whatever transaction the caller holds there: the liquidations that the
// receipt reprint looks for, the balance of a document before a movement, and
// a first movement by filter. It writes nothing and never starts, commits or
// rolls back.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TMovirec;
class TColMovirec;
class TFiltroMovirec;
// Values bound to a statement's ":NAME" parameters.
using TValoresParametros = QList<QPair<QString, QVariant>>;

// Condition lines of a search and the values bound to their parameters.
struct TCondicoesMovirec {
  QStringList linhas;
  TValoresParametros valores;
};

// Kinds of liquidation that ListarLiquidacoes looks for.
enum class TTipoLiquidacaoRec : int { Individual = 0, Lote = 1, PorValor = 2, Integrada = 3, Todas = 4 };

// A liquidation number as typed: a whole number, blanks around it allowed.
// Anything else raises an error naming `rotulo` ("O número da liquidação
// por valor ...").
int FNumeroLiquidacaoRec(const QString& texto, const QString& rotulo);

class TMovirecDao {
public:
  explicit TMovirecDao(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TMovirecDao"); }

  // The conditions of a filter, one line per field that is filled, in the
  // order: batch number, by-value number, integrated number, document code
  // (compared trimmed), customer, and the movement period when both dates are
  // given (a date made only of the mask's "/" and blanks is not given). Every
  // value is bound; a number that is not whole or a date that is not
  // "dd/mm/yyyy" is refused with a message.
  TCondicoesMovirec MontarFiltro(const TFiltroMovirec& filtro) const;
  // The liquidations in force ("04" and "05", not reversed) of a kind that
  // match the filter (any kind for Todas); none when nothing matches.
  std::unique_ptr<TColMovirec> ListarLiquidacoes(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo);
  // The statement ListarLiquidacoes runs, with its bound values.
  TCondicoesMovirec MontarListaLiquidacoes(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo) const;
  // A new record from the current row of an open query.
  std::unique_ptr<TMovirec> PreencherObjeto(const TConsulta& consulta) const;
  // The open balance of the movement's document just before it: the entry
  // value plus the interest, less the discounts and amounts received of the
  // liquidations in force with a lower movement number, to four decimals.
  double BuscarSaldoAnterior(const TMovirec& movimento);
  // The first movement of a filter: none, a text holding its own WHERE, or a
  // condition that "WHERE" is glued to. Values typed by users go in
  // `valores`, bound to the filter's ":NAME" parameters. None when no row matches.
  std::unique_ptr<TMovirec> BuscarPorFiltro(const QString& filtro, const TValoresParametros& valores = {});

private:
  TConexaoBanco* FConexao;
};
