#pragma once
// Fixture of the product tests: a fresh database with branch "01" logged in,
// the movement date 15/06/2024, fresh parameters, and helpers that write
// products and their satellites straight into the tables.
#include "UBancoTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include <QDate>
#include <QStringList>

class TesteProdutos : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TParametrosBO::DestroyInstancia();
    executar(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'FILIAL UM') "
                            "matching (CODEMPRESA)"));
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
    TSessao::get()->setDataMovimento(QDate(2024, 6, 15));
  }
  void TearDown() override
  {
    TSessao::get()->setFilialLogada(QString());
    TParametrosBO::DestroyInstancia();
    TesteComBanco::TearDown();
  }

  // A product row with the given columns ("CODPROD", "000123", ...), the
  // others at their defaults; the main supplier, a code, blank unless given.
  void produto(const QString& codigo, const QString& colunas = {}, const QString& valores = {})
  {
    const bool semFornecedor = !colunas.contains(QLatin1String("PRINCIPALFORNEC"), Qt::CaseInsensitive);
    executar("insert into PRODUTO (CODPROD" + (semFornecedor ? QStringLiteral(", PRINCIPALFORNEC") : QString()) +
             (colunas.isEmpty() ? QString() : ", " + colunas) + ") values ('" + codigo + "'" +
             (semFornecedor ? QStringLiteral(", ''") : QString()) + (valores.isEmpty() ? QString() : ", " + valores) +
             ")");
  }
  // The parameters are read once per service: written before the first search.
  void parametros(const QString& sqlParacad, const QString& sqlParafat = {}, const QString& sqlParapesq = {})
  {
    if (!sqlParacad.isEmpty()) executar("update PARACAD set " + sqlParacad);
    if (!sqlParafat.isEmpty()) executar("update PARAFAT set " + sqlParafat);
    if (!sqlParapesq.isEmpty()) executar("update PARAPESQ set " + sqlParapesq);
    TParametrosBO::DestroyInstancia();
  }
  QStringList linhas(const QString& sql) { return teste::linhasConsulta(conexao(), sql); }
};
