#include "commerce/pesquisa/UDetalhesProduto.h"
#include "core/bd/UConsulta.h"

namespace detalhesprod {

double FEstoqueFilial(TConexaoBanco* cn, const QString& codEmpresa, const QString& codProd)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select Sum(Estoque) as Estoque From CompProd Where CodEmpresa = :PCODEMPRESA "
                          "And CodProd = :PCODPROD"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  q.Open();
  return q.Fields(0).AsFloat();
}

std::optional<double> FEstoqueSegundaFilial(TConexaoBanco* cn, const QString& razaoSocial, const QString& codEmpresa,
                                            const QString& codProd)
{
  if (!razaoSocial.startsWith(QLatin1String("VNO")) && !razaoSocial.startsWith(QLatin1String("UXEL"))) return {};
  QString outra = QStringLiteral("00");
  if (codEmpresa == QLatin1String("00")) {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA <> :PCODEMPRESA"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
    q.Open();
    if (q.IsEmpty()) return {};
    outra = q.Fields(0).AsString();
  }
  return FEstoqueFilial(cn, outra, codProd);
}

QString FRotuloGrade(TConexaoBanco* cn, const QString& codProd, const QString& codGrade)
{
  QString rotulo = QStringLiteral("0000 - Grade Padrão");
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT GRADE FROM PRODUTO WHERE CODPROD = :PCODPROD"));
  q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  q.Open();
  if (q.IsEmpty()) return rotulo;
  const int tipo = q.Fields(0).AsInteger();
  TConsulta g(cn);
  if (tipo == 3) {
    g.setSQL(QStringLiteral(
      "SELECT S1.CODSUBGRADE || S2.CODSUBGRADE || ' - ' || S1.DESCSUBGRADE || '  ' || S2.DESCSUBGRADE "
      "FROM PRODGRADE INNER JOIN SUBGRADE S1 ON (S1.CODSUBGRADE = SUBSTRING(PRODGRADE.CODGRADE FROM 1 FOR 2) "
      "AND S1.TIPODIVISAO = '1') INNER JOIN SUBGRADE S2 ON (S2.CODSUBGRADE = SUBSTRING(PRODGRADE.CODGRADE FROM 3 FOR 2) "
      "AND S2.TIPODIVISAO = '2') WHERE PRODGRADE.CODPROD = :PCODPROD AND PRODGRADE.CODGRADE = :PCODGRADE"));
  } else {
    g.setSQL(QStringLiteral("SELECT GRADE.CODGRADE || ' - ' || GRADE.DESCRICAO FROM PRODGRADE INNER JOIN GRADE ON "
                            "(GRADE.CODGRADE = PRODGRADE.CODGRADE) WHERE PRODGRADE.CODPROD = :PCODPROD AND "
                            "PRODGRADE.CODGRADE = :PCODGRADE"));
  }
  g.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  g.ParamByName(QStringLiteral("PCODGRADE")).setAsString(codGrade);
  g.Open();
  if (!g.IsEmpty() && !g.Fields(0).IsNull()) rotulo = g.Fields(0).AsString();
  return rotulo;
}

QStringList FAplicacoes(TConexaoBanco* cn, const QString& codProd)
{
  TConsulta q(cn);
  if (codProd.isEmpty()) {
    q.setSQL(QStringLiteral("SELECT DISTINCT APLICACOES.APLICACAO FROM APLICACOES"));
  } else {
    q.setSQL(QStringLiteral("SELECT DISTINCT APLICACOES.APLICACAO FROM APLICACOES INNER JOIN PRODAPLIC ON "
                            "(PRODAPLIC.CODAPLIC = APLICACOES.CODAPLIC) WHERE PRODAPLIC.CODPROD = :PCODPROD"));
    q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  }
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString();
  return r;
}

QList<TQtdComprada> FQtdComprada(TConexaoBanco* cn, const QString& codProd, const QString& codEmpresa)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral(
    "SELECT OCITENS.NUMEROOC, OCITENS.DT_ENTREGA, "
    "SUM(COALESCE(OCITENS.QUANTIDADE, 0) - COALESCE(OCITENS.QUANTENTREGUE, 0)) AS QUANTIDADE "
    "FROM OCITENS INNER JOIN OCCABEC ON (OCCABEC.NUMEROOC = OCITENS.NUMEROOC AND OCCABEC.CODEMPRESA = OCITENS.CODEMPRESA) "
    "WHERE COALESCE(OCCABEC.FECHADO, 'N') <> 'S' AND OCITENS.CODITEM = :PCODITEM AND OCCABEC.CODEMPRESA = :PCODEMPRESA "
    "GROUP BY OCITENS.NUMEROOC, OCITENS.DT_ENTREGA "
    "HAVING SUM(COALESCE(OCITENS.QUANTIDADE, 0) - COALESCE(OCITENS.QUANTENTREGUE, 0)) > 0"));
  q.ParamByName(QStringLiteral("PCODITEM")).setAsString(codProd);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  QList<TQtdComprada> r;
  for (; !q.Eof(); q.Next())
    r << TQtdComprada{q.Fields(0).AsString(), q.Fields(1).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                      q.Fields(2).AsFloat()};
  return r;
}

bool FFilialAtiva(TConexaoBanco* cn, const QString& codEmpresa)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA AND FILIALATIVA = 'S'"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  return !q.IsEmpty();
}

QList<TEstoqueFilial> FEstoqueFiliais(TConexaoBanco* cn, const QString& codProd, const QString& codGrade)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COMPPROD.ESTOQUE, FILIAIS.NOMEEMPRESA, COMPPROD.CODEMPRESA, COMPPROD.CODPROD, "
                          "COMPPROD.CODGRADE FROM COMPPROD INNER JOIN FILIAIS ON (FILIAIS.CODEMPRESA = COMPPROD.CODEMPRESA) "
                          "WHERE COMPPROD.CODPROD = :PCODPROD AND COMPPROD.CODGRADE = :PCODGRADE "
                          "ORDER BY COMPPROD.CODEMPRESA"));
  q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  q.ParamByName(QStringLiteral("PCODGRADE")).setAsString(codGrade.left(4));
  q.Open();
  QList<TEstoqueFilial> r;
  for (; !q.Eof(); q.Next()) {
    const QString filial = q.Fields(2).AsString();
    if (!FFilialAtiva(cn, filial)) continue;
    r << TEstoqueFilial{filial, q.Fields(1).AsString(), q.Fields(0).AsFloat(), q.Fields(4).AsString(),
                        q.Fields(3).AsString()};
  }
  return r;
}

QList<TLote> FLotes(TConexaoBanco* cn, const QString& codProd, const QString& codEmpresa, bool todasFiliais)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT LOTES.CODEMPRESA, LOTES.CODLOTE, LOTES.DT_FABRICACAO, LOTES.DT_VALIDADE, "
                          "SUM(LOTES.QUANTIDADE - LOTES.QTDEBAIXADA) AS QUANTIDADE, SUM(LOTES.QTDERESERVADA) AS QTDERESERVADA, "
                          "SUM(LOTES.QUANTIDADE - LOTES.QTDEBAIXADA - LOTES.QTDERESERVADA) AS DISPONIVEL "
                          "FROM LOTES WHERE LOTES.CODPROD = :PCODPROD AND LOTES.QUANTIDADE <> LOTES.QTDEBAIXADA ") +
           (todasFiliais ? QString() : QStringLiteral("AND LOTES.CODEMPRESA = :PCODEMPRESA ")) +
           QStringLiteral("GROUP BY LOTES.CODEMPRESA, LOTES.CODLOTE, LOTES.DT_FABRICACAO, LOTES.DT_VALIDADE "
                          "ORDER BY LOTES.CODLOTE"));
  q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  if (!todasFiliais) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  QList<TLote> r;
  for (; !q.Eof(); q.Next())
    r << TLote{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsDateTime().date(),
               q.Fields(3).AsDateTime().date(), q.Fields(4).AsFloat(), q.Fields(5).AsFloat(), q.Fields(6).AsFloat()};
  return r;
}

} // namespace detalhesprod
