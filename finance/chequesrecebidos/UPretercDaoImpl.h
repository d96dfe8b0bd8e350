#pragma once
// Reads received cheques (PRETERC) on the connection it is given, inside
// whatever transaction the caller holds there: the cheques a receivable
// liquidation took, by its by-value number or by the origin document. It
// writes nothing and never starts, commits or rolls back.
#include <QString>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TPreterc;
class TColPreterc;

class TPretercDaoImpl {
public:
  explicit TPretercDaoImpl(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TPretercDaoImpl"); }

  // The cheques of a liquidation by value; none when it took no cheque.
  std::unique_ptr<TColPreterc> BuscarPorCodLiqValor(int codLiqValor);
  // The cheques whose origin document is `numDocOrig`; none when there are none.
  std::unique_ptr<TColPreterc> BuscarPorNumDocOrig(const QString& numDocOrig);
  // A new record from the current row of an open query.
  std::unique_ptr<TPreterc> PreencherObjeto(const TConsulta& consulta) const;

private:
  std::unique_ptr<TColPreterc> listar(TConsulta& consulta);

  TConexaoBanco* FConexao;
};
