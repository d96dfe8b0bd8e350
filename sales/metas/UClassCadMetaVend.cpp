#include "sales/metas/UClassCadMetaVend.h"
#include "sales/USqlSales.h"

void TClassCadMetaVendDao::Executar(const TClassCadMetaVend& modelo, const QString& operacao)
{
  if (operacao == u"D") ExcluirVendedor(modelo.CodVendedor());
  else if (operacao == u"I") Inserir(modelo);
}

void TClassCadMetaVendDao::ExcluirVendedor(const QString& codVendedor)
{
  sales_sql::executa(m_conexao, QStringLiteral("DELETE FROM METAPORVALOR WHERE CODVENDEDOR = :PCODVENDEDOR"),
                     {{QStringLiteral("PCODVENDEDOR"), codVendedor}});
}

void TClassCadMetaVendDao::ExcluirMesAno(const TClassCadMetaVend& modelo)
{
  sales_sql::executa(m_conexao,
                     QStringLiteral("DELETE FROM METAPORVALOR WHERE CODVENDEDOR = :PCODVENDEDOR AND MESANO = :PMESANO"),
                     {{QStringLiteral("PCODVENDEDOR"), modelo.CodVendedor()}, {QStringLiteral("PMESANO"), modelo.MesAno()}});
}

bool TClassCadMetaVendDao::Existe(const QString& codVendedor, const QString& mesAno)
{
  return !sales_sql::primeiroTexto(m_conexao,
                                   QStringLiteral("SELECT CODVENDEDOR FROM METAPORVALOR WHERE CODVENDEDOR = :PCODVEND "
                                                  "AND MESANO = :PMESANO"),
                                   {{QStringLiteral("PCODVEND"), codVendedor}, {QStringLiteral("PMESANO"), mesAno}})
            .isEmpty();
}

void TClassCadMetaVendDao::Inserir(const TClassCadMetaVend& modelo)
{
  sales_sql::executa(m_conexao,
                     QStringLiteral("INSERT INTO METAPORVALOR (CODVENDEDOR, MESANO, META, BASE) "
                                    "VALUES (:PCODVENDEDOR, :PMESANO, :PMETA, :PBASE)"),
                     {{QStringLiteral("PCODVENDEDOR"), modelo.CodVendedor()},
                      {QStringLiteral("PMESANO"), modelo.MesAno()},
                      {QStringLiteral("PMETA"), modelo.Meta()},
                      {QStringLiteral("PBASE"), modelo.Base()}});
}
