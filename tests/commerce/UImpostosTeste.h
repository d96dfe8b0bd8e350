#pragma once
// Fixture of the tax tests: the product fixture, helpers that write tax
// profiles, their rows per state and the profile settings straight into the
// tables, and the shared business objects discarded after each test.
#include "UProdutosTeste.h"
#include "commerce/products/UProdutoBO.h"
#include "commerce/stock/UEstoqueBO.h"
#include "commerce/taxes/UImpostoBO.h"
#include "commerce/taxes/UItemBO.h"

class TesteImpostos : public TesteProdutos {
protected:
  void TearDown() override
  {
    TImpostoBO::destruirInstancia();
    TItemBO::destruirInstancia();
    TEstoqueBO::destruirInstancia();
    TProdutoBO::destruirInstancia();
    TesteProdutos::TearDown();
  }

  // An active profile of one product, branch and operation type with one
  // taxation (the default one when `padrao`); the taxation's id is the profile's.
  void perfil(int id, const QString& codProd, const QString& codEmpresa, const QString& codOper, const QString& clasFiscal,
              const QString& segmento, bool padrao, int ativo = 1)
  {
    const QString n = QString::number(id);
    executar("insert into PERFILIMPOSTO (ID, ATIVO, DESCRICAO) values (" + n + ", " + QString::number(ativo) + ", 'PERFIL " +
             n + "')");
    executar("insert into PERFILIMPOSTO_FILIAL (ID, ID_PERFILIMPOSTO, CODEMPRESA) values (" + n + ", " + n + ", '" +
             codEmpresa + "')");
    executar("insert into PERFILIMPOSTO_ITENS (ID, ID_PERFILIMPOSTO, CODPROD) values (" + n + ", " + n + ", '" + codProd + "')");
    executar("insert into PERFILIMPOSTO_OPERACAO (ID, ID_PERFILIMPOSTO, CODOPER, CST, CSOSN, CFOP) values (" + n + ", " + n +
             ", '" + codOper + "', '060', '0500', '5405')");
    executar("insert into PERFILIMPOSTO_TRIBUTACAO (ID, ID_PERFILIMPOSTO, CODCLASSIFICACAOFISCAL, CODSEGMENTO, PADRAO, "
             "ALIQIPI) values (" +
             n + ", " + n + ", " + texto(clasFiscal) + ", " + texto(segmento) + ", " + (padrao ? "1" : "0") + ", " + n +
             ")");
  }
  // A row per state of a profile's taxation.
  void perfilUF(int idPerfil, int idLinha, const QString& uf, double aliqIcms, double aliqFcp)
  {
    executar(QStringLiteral("insert into PERFILIMPOSTO_TRIBUTACAO_UF (ID, ID_PERFILIMPOSTO, ID_PERFILIMPOSTO_TRIBUTACAO, "
                            "UF, ALIQICMS, BASEICMS, ALIQFCP) values (%1, %2, %2, '%3', %4, 100, %5)")
               .arg(idLinha)
               .arg(idPerfil)
               .arg(uf)
               .arg(aliqIcms)
               .arg(aliqFcp));
  }
  // The profile settings: which criteria are on and their orders.
  void configurarPerfis(bool usaClasFiscal, bool usaSegmento, int ordemClasFiscal = 0, int ordemSegmento = 0)
  {
    executar("delete from PERFILIMPOSTO_CONFIG");
    executar(QStringLiteral("insert into PERFILIMPOSTO_CONFIG (OBRIGAPERFILIMPOSTO, USACLASSIFICACAOFISCAL, USASEGMENTO, "
                            "CONSIDERARCSOSNPERFIL) values (0, %1, %2, 0)")
               .arg(usaClasFiscal ? 1 : 0)
               .arg(usaSegmento ? 1 : 0));
    executar(QStringLiteral("update or insert into PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) values "
                            "('ORDEM_CLASFISCAL_PERFIL', 'I', %1) matching (ID_DESCRICAO)")
               .arg(ordemClasFiscal));
    executar(QStringLiteral("update or insert into PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) values "
                            "('ORDEM_SEGMENTO_PERFIL', 'I', %1) matching (ID_DESCRICAO)")
               .arg(ordemSegmento));
    TParametrosBO::DestroyInstancia();
  }
  void estado(const QString& uf, double aliqIcm)
  {
    executar(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('%1', %2) matching (ESTADO)")
               .arg(uf)
               .arg(aliqIcm));
  }
  void aliquotaFCP(const QString& codProd, const QString& uf, double aliquota)
  {
    executar(QStringLiteral("insert into ALIQFCPPORUF (CODPROD, UF, ALIQUOTA) values ('%1', '%2', %3)")
               .arg(codProd, uf)
               .arg(aliquota));
  }

private:
  static QString texto(const QString& v) { return v.isEmpty() ? QStringLiteral("null") : "'" + v + "'"; }
};
