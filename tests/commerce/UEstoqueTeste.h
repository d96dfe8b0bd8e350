/*
 * Gives stock tests a known starting state and short helpers that insert the rows they need. SetUp
 * and TearDown wrap those of TesteProdutos, and the row helpers build an SQL insert and run it
 * through executar. Columns that a helper does not take as arguments get fixed values, so a test
 * names only what matters to it.
 */
#pragma once
// Fixture of the stock and product business object tests: the product
// fixture, with the shared business objects discarded around each test (they
// keep the connection of their first use) and the current branch "01".
#include "UProdutosTeste.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoBO.h"
#include "commerce/stock/UEstoqueBO.h"
#include "commerce/stock/UReservaLoteBO.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <memory>

class TesteEstoque : public TesteProdutos {
protected:
  void SetUp() override
  {
    TesteProdutos::SetUp();
    descartarObjetos();
    EmpresaAtual = QStringLiteral("01");
  }
  void TearDown() override
  {
    // Mirrors SetUp in reverse: the shared objects go first, while what TesteProdutos prepared is
    // still in place.
    descartarObjetos();
    EmpresaAtual.clear();
    TesteProdutos::TearDown();
  }
  static void descartarObjetos()
  {
    TEstoqueBO::destruirInstancia();
    TReservaLoteBO::destruirInstancia();
    TProdutoBO::destruirInstancia();
  }
  // A product as the stock reads it: its code and its stock type.
  static std::unique_ptr<TProduto> produtoDeTipo(const QString& codigo, int tipoEstoque)
  {
    // Built in memory only: no row is inserted, and the caller owns the object.
    auto p = std::make_unique<TProduto>();
    p->SetCodprod(codigo);
    p->SetTipoEstoque(tipoEstoque);
    return p;
  }
  // Inserts the stock of one product and grade in one branch: compprod("000070", "01", 10) stores
  // 10 in stock, with 0 blocked and cost 0, in branch "01".
  void compprod(const QString& codProd, const QString& codGrade, double estoque, double bloqueada = 0,
                double custo = 0, const QString& codEmpresa = QStringLiteral("01"))
  {
    executar(QStringLiteral("insert into COMPPROD (CODPROD, CODGRADE, CODEMPRESA, ESTOQUE, QUANTBLOQUEADA, PRECOCUSTO) "
                            "values ('%1', '%2', '%3', %4, %5, %6)")
               .arg(codProd, codGrade, codEmpresa)
               .arg(estoque)
               .arg(bloqueada)
               .arg(custo));
  }
  void prodgrade(const QString& codProd, const QString& codGrade, const QString& ativa = QStringLiteral("S"),
                 const QString& codBarra = {})
  {
    executar(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, ATIVA, CODBARRA) values ('%1', '%2', '%3', %4)")
               .arg(codProd, codGrade, ativa, codBarra.isEmpty() ? QStringLiteral("null") : "'" + codBarra + "'"));
  }
  void serie(const QString& numSerie, const QString& tipoMov, const QString& movAtual,
             const QString& codEmpresa = QStringLiteral("01"), const QString& codProd = QStringLiteral("000070"))
  {
    executar(QStringLiteral("insert into CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, "
                            "MOVATUAL, VALOR) values ('%1', '%2', '%3', '%4', 'DOC1', 'AG1', '%5', 150)")
               .arg(numSerie, codProd, codEmpresa, tipoMov, movAtual));
  }
  // numDocOrig goes into the SQL as written, so the caller supplies the quotes or null; the
  // default is a quoted empty string. lote("L1", 10, 2, 3, "2030-12-31") stores quantity 10,
  // QTDEBAIXADA 2 and QTDERESERVADA 3 for product "000080".
  void lote(const QString& codLote, double quantidade, double baixada, double reservada, const QString& validade,
            const QString& codProd = QStringLiteral("000080"), const QString& numDocOrig = QStringLiteral("''"))
  {
    executar(QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, "
                            "NUMDOCORIG, DT_FABRICACAO, DT_VALIDADE, QUANTIDADE, QTDEBAIXADA, QTDERESERVADA, "
                            "PRECOVENDA) values ('01', '01', 'F00001', 'NF1', '%1', '%2', %3, '2024-01-05', '%4', "
                            "%5, %6, %7, 12.5)")
               .arg(codProd, codLote, numDocOrig, validade)
               .arg(quantidade)
               .arg(baixada)
               .arg(reservada));
  }
  // The three search keys and the ownership mode of the products.
  void chaves(const char* c1, const char* c2, const char* c3, const char* dono = "N")
  {
    parametros(QStringLiteral("CODEMPRESAPROD = '%1'").arg(QLatin1String(dono)), {},
               QString::fromUtf8("CHAVE1 = '%1', CHAVE2 = '%2', CHAVE3 = '%3'")
                 .arg(QString::fromUtf8(c1), QString::fromUtf8(c2), QString::fromUtf8(c3)));
  }
};
