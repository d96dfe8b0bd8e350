#pragma once
// The part of one document that a liquidation by value settled (a LIQVALORI
// row): a liquidation by value receives one amount in cash, cheques and
// deposits and spreads it over several receivables of one customer. Read by
// key only; nothing here writes the table.
#include "core/base/UObjeto.h"
#include "finance/comum/UCamposRegistro.h"
#include <memory>

class TConexaoBanco;

class TLiqvalori : public TObjeto {
  ORV_CLASSE(TLiqvalori)
  ORV_CAMPO_TEXTO(Coddocto)
  ORV_CAMPO_TEXTO(Codempresa)
  ORV_CAMPO_TEXTO(Codcliente)
  ORV_CAMPO_INTEIRO(Codliqvalor)
  ORV_CAMPO_TEXTO(Tipodocto)
  ORV_CAMPO_DATA(Data_liqvi)
  ORV_CAMPO_TEXTO(Depositante)
  ORV_CAMPO_TEXTO(Codforma)
  ORV_CAMPO_TEXTO(Contacx)
  ORV_CAMPO_TEXTO(Codbanco)
  ORV_CAMPO_TEXTO(Codagen)
  ORV_CAMPO_TEXTO(Conta)
  ORV_CAMPO_REAL(Vlrpago)
  ORV_CAMPO_REAL(Vlrdeposito)
  ORV_CAMPO_REAL(Vlrdinheiro)
  ORV_CAMPO_REAL(Vlrcheque)
  ORV_CAMPO_TEXTO(Estorno)
  ORV_CAMPO_TEXTO(Usuario)
  ORV_CAMPO_TEXTO(Codoper)
  ORV_CAMPO_TEXTO(Codmoeda)
  ORV_CAMPO_REAL(Vlrdocto)
};

// Reads LIQVALORI on the connection it is given, inside whatever transaction
// the caller holds there.
class TLiqvaloriDao {
public:
  explicit TLiqvaloriDao(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TLiqvaloriDao"); }

  // The SELECT of the 21 columns by the full key.
  static QString FSql();
  // The row of the key; none when there is none.
  std::unique_ptr<TLiqvalori> BuscarPorChave(const QString& codDocto, const QString& codEmpresa,
                                             const QString& tipoDocto, int codLiqValor, const QString& codCliente);

private:
  TConexaoBanco* FConexao;
};
