#include "receivables/liquidation/UEnceLiq.h"
#include "core/bd/UConsulta.h"

void PDistribuiValorEnceLiq(TEnceLiq& l, double valor, bool caixa, bool preDatado, bool bancos,
                            const QString& tipoVinculo, const QString& opcaoVinculo)
{
  l.VlrDinheiro = l.VlrCartao = l.VlrCheque = l.VlrDeposito = l.VlrCredito = 0;
  if (caixa) l.VlrDinheiro = valor;
  else if (preDatado) l.VlrCheque = valor;
  else if (bancos) l.VlrDeposito = valor;
  else if (tipoVinculo.trimmed() == QLatin1String("A") && opcaoVinculo.trimmed() == QLatin1String("2"))
    l.VlrCartao = valor;
  else l.VlrDinheiro = valor;
}

void PGravaEnceLiq(TConexaoBanco* conexao, const TEnceLiq& l)
{
  TConsulta q(conexao);
  PGravaEnceLiq(q, l);
}

void PGravaEnceLiq(TConsulta& q, const TEnceLiq& l)
{
  if (q.SQL().Count() == 0)
    q.setSQL(QStringLiteral("INSERT INTO ENCELIQ (CODEMPRESA, CODPESSOA, TIPODOCTO, DOCUMENTO, ORIGEM, TELALIQ, DATALIQ, "
                            "VLRDINHEIRO, VLRCARTAO, VLRCHEQUE, VLRDEPOSITO, VLRCREDITO, NUMORD, NUMORD2, SEQUENCIA) "
                            "VALUES (:CodEmpresa, :CodPessoa, :TipoDocto, :Documento, :Origem, :TelaLiq, :DataLiq, "
                            ":VlrDinheiro, :VlrCartao, :VlrCheque, :VlrDeposito, :VlrCredito, :NumOrd, :NumOrd2, "
                            ":Sequencia)"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(l.CodEmpresa);
  q.ParamByName(QStringLiteral("CodPessoa")).setAsString(l.CodPessoa);
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(l.TipoDocto);
  q.ParamByName(QStringLiteral("Documento")).setAsString(l.Documento);
  q.ParamByName(QStringLiteral("Origem")).setAsString(l.Origem);
  q.ParamByName(QStringLiteral("TelaLiq")).setAsString(l.TelaLiq);
  q.ParamByName(QStringLiteral("DataLiq")).setValue(l.DataLiq.isValid() ? QVariant(l.DataLiq.startOfDay()) : QVariant());
  q.ParamByName(QStringLiteral("VlrDinheiro")).setAsFloat(l.VlrDinheiro);
  q.ParamByName(QStringLiteral("VlrCartao")).setAsFloat(l.VlrCartao);
  q.ParamByName(QStringLiteral("VlrCheque")).setAsFloat(l.VlrCheque);
  q.ParamByName(QStringLiteral("VlrDeposito")).setAsFloat(l.VlrDeposito);
  q.ParamByName(QStringLiteral("VlrCredito")).setAsFloat(l.VlrCredito);
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(l.NumOrd);
  q.ParamByName(QStringLiteral("NumOrd2")).setAsString(l.NumOrd2);
  q.ParamByName(QStringLiteral("Sequencia")).setAsInteger(l.Sequencia);
  q.ExecSQL();
}
