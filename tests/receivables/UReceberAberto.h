#pragma once
// An open receivable of customer 00000007 for the receivable tests: issued
// 01/02/2024, due 01/03/2024, nothing paid, currency "01"; "RL" when its code
// starts so, else "DP"; registered at a bank (its "nosso número", boleto
// status 1) when a bank is given.
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "receivables/liquidation/ULiquidacaoReceber.h"
#include <QDate>
#include <QString>

namespace teste {

struct TReceberAberto {
  QString codigo;
  double valor = 100;
  QString codBanco;      // empty: not registered at a bank
  QString nossoNumero;
  QString contaCxa;
  QString empresa = QStringLiteral("01");
};

inline void PInsereReceberAberto(TConexaoBanco* cn, const TReceberAberto& r)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral(
    "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
    "VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA, CODBANCO, NOSSONUMERO, CONTACXA, STATUS_BOLETO) VALUES (:E, :T, "
    ":C, '00000007', '2024-02-01', '2024-03-01', :V, 0, 0, '1', '1', '01', :B, :N, :X, :S)"));
  const auto textoOuNulo = [&q](const char* p, const QString& v) {
    if (v.isEmpty())
      q.ParamByName(QString::fromLatin1(p)).Clear();
    else
      q.ParamByName(QString::fromLatin1(p)).setAsString(v);
  };
  q.ParamByName(QStringLiteral("E")).setAsString(r.empresa);
  q.ParamByName(QStringLiteral("T")).setAsString(r.codigo.startsWith(QLatin1String("RL")) ? QStringLiteral("RL")
                                                                                           : QStringLiteral("DP"));
  q.ParamByName(QStringLiteral("C")).setAsString(r.codigo);
  q.ParamByName(QStringLiteral("V")).setAsFloat(r.valor);
  textoOuNulo("B", r.codBanco);
  if (r.codBanco.isEmpty())
    q.ParamByName(QStringLiteral("N")).Clear();
  else
    q.ParamByName(QStringLiteral("N")).setAsString(r.nossoNumero);
  textoOuNulo("X", r.contaCxa);
  if (r.codBanco.isEmpty())
    q.ParamByName(QStringLiteral("S")).Clear();
  else
    q.ParamByName(QStringLiteral("S")).setAsInteger(1);
  q.ExecSQL();
}

// A cash receipt at the counter of an open receivable of 100,00 of customer
// 00000007 (operation "070", payment method "02" on cash account 0000011)
// on `dia`.
inline TLiquidacaoReceber PRecebimentoEmDinheiro(const QString& codDocto, const QDate& dia)
{
  TLiquidacaoReceber l;
  l.CodEmpresa = "01";
  l.CodCliente = "00000007";
  l.TipoDocto = "DP";
  l.CodDocto = codDocto;
  l.SituacaoVista = "1";
  l.ValorDoctoVisto = 100;
  l.CodOper = "070";
  l.DtPagamento = dia;
  l.ValorPago = 100;
  l.CodForma = "02";
  l.Caixa = true;
  l.ContaCxa = "0000011";
  return l;
}

} // namespace teste
