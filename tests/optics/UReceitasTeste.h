/*
 * Writes rows with plain SQL inserts, so a test controls the stored data without going through the
 * application's own saving code. The insert helpers share one convention: values are pasted
 * between quotes as given, and extras with valores add further columns and their SQL literals,
 * paired by position. cadastro() combines the helpers into the data set whose codes the tests
 * repeat in their expected texts, so a changed value there changes those texts too. SetUp must run
 * first, since the helpers write for branch "01" and use the connection the base fixture opens.
 * linhas() reads results back for comparison.
 */
#pragma once
// Fixture of the prescription tests: a fresh database with branch "01"
// logged in, and helpers that write customers, orders, products, doctors
// and prescriptions straight into the tables.
#include "UApoioCadastros.h"
#include "UFormatoDicionario.h"
#include "core/bd/UConexaoBanco.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include <QDate>
#include <QStringList>

class TesteReceitas : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Dropping the parameter singleton here and in TearDown keeps an instance made during one test
    // from serving the next, whose database is a different one.
    TParametrosBO::DestroyInstancia();
    // An update or insert works whether or not the base fixture already created branch "01"; a
    // plain insert would depend on that.
    executar(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, ENDERECO, TELEFONE) values "
                            "('01', 'FILIAL UM', 'RUA DA FILIAL, 1', '1133334444') matching (CODEMPRESA)"));
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
  }
  void TearDown() override
  {
    TParametrosBO::DestroyInstancia();
    TesteCadastro::TearDown();
  }

  // Two orders of customer 00000001: 000001 with lens 000010 (grid kind 1),
  // 000002 with lens 000020; prescriptions 1 (order 1) and 2 (order 2) of
  // patient 00000002.
  void cadastro()
  {
    // Customer 00000001 places the orders and 00000002 is the patient on the prescriptions.
    // Keeping them apart shows which of the two a print takes.
    cliente("00000001", "MARIA DO PEDIDO");
    cliente("00000002", "JOAO PACIENTE");
    medico("00000001", "12345", "DR. JOSE DA SILVA PEREIRA");
    vendedor("0001", "VENDEDOR UM");
    produto("000010", "LENTE MULTIFOCAL", 1);
    produto("000020", "LENTE SIMPLES");
    executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0007', 'INCOLOR')");
    executar("insert into PRODGRADE (CODPROD, CODGRADE) values ('000010', '0007')");
    pedido("000001", "00000001");
    pedido("000002", "00000001");
    item("000001", "000010", 1);
    item("000002", "000020", 1);
    receita("1", "000001", "00000002", "00000001", "02", "TRATAMENTO, COR, CANCELADA", "'ANTIRREFLEXO', 'AZUL', 1");
    // 99999 is the stored mark of a degree not informed, so the right far cylinder must print
    // blank. The other values reappear in the prints: -1.25 as -01,25 and the axis 90 as 090.
    lentes("1", "1", "000010", "0007", "000020",
           "LOD_ESFERICO, LOD_CILINDRICO, LOD_EIXO, LOD_ADICAO, LOD_LENTEEQUILIBRIO, POE_DP, BIFOCAL_MULTIFOCAL",
           "-1.25, 99999, 90, 2.5, 1, 31.5, 'S'");
    receita("2", "000002", "00000002", "00000001", "04");
    // With no near lens given, both its product and its grid are written as null.
    lentes("2", "2", "000020", "0000");
  }

  void cliente(const QString& codigo, const QString& nome, const QString& endereco = QStringLiteral("RUA A, 10"))
  {
    // The texts are not escaped, so an apostrophe in a name or address would break the statement.
    executar("insert into CLIENTE (CODCLIENTE, NOME, ENDERECO) values ('" + codigo + "', '" + nome + "', '" +
             endereco + "')");
  }
  void medico(const QString& codigo, const QString& crm, const QString& nome,
              const QString& endereco = QStringLiteral("AV DO MEDICO, 5"))
  {
    // CODIGO links the doctor to prescriptions, while the prints show the CRM: 12345 and not
    // 00000001.
    executar("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) values ('" + codigo +
             "', '" + crm + "', '" + nome + "', '" + endereco + "', '01001000', 'CENTRO', '00001', 'SP')");
  }
  void vendedor(const QString& codigo, const QString& nome)
  {
    executar("insert into VENDEND (CODVENDEDOR, NOME) values ('" + codigo + "', '" + nome + "')");
  }
  void produto(const QString& codigo, const QString& descricao, int grade = 0, const QString& familia = {})
  {
    // An empty family is stored as null and not as an empty string.
    executar("insert into PRODUTO (CODPROD, DESCRICAO, GRADE, CODFAMILIA, PRINCIPALFORNEC) values ('" + codigo + "', '" + descricao +
             "', " + QString::number(grade) + ", " + (familia.isEmpty() ? QStringLiteral("null") : "'" + familia + "'") +
             ", '')");
  }
  // An order of branch "01" (type "55") of a customer.
  void pedido(const QString& codigo, const QString& codCliente, const QString& extras = {},
              const QString& valores = {})
  {
    // The seller is fixed at '0001', the one cadastro() creates. To add a column, extras takes its
    // name and valores its literal with quotes, such as "NUMCUPOM" and "'000123'".
    executar("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, DATAPEDIDO" +
             (extras.isEmpty() ? QString() : ", " + extras) + ") values ('01', '55', '" + codigo + "', '" + codCliente +
             "', '0001', '2024-06-10'" + (valores.isEmpty() ? QString() : ", " + valores) + ")");
  }
  // An item of the order; the customer, a code, blank unless given.
  void item(const QString& codPedido, const QString& codProd, int sequencia, const QString& extras = {},
            const QString& valores = {})
  {
    // If extras already names CODCLIENTE, the blank default is left out; otherwise the column
    // would be listed twice and the insert refused. The search is for text, so any column whose
    // name contains CODCLIENTE counts as well.
    const bool semCliente = !extras.contains(QLatin1String("CODCLIENTE"), Qt::CaseInsensitive);
    // The sequence number also serves as ID_ITEM, so two items of one order need different values.
    executar("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM" +
             (semCliente ? QStringLiteral(", CODCLIENTE") : QString()) + (extras.isEmpty() ? QString() : ", " + extras) +
             ") values ('01', '55', '" + codPedido + "', '" + codProd + "', '0000', " + QString::number(sequencia) +
             ", " + QString::number(sequencia) + (semCliente ? QStringLiteral(", ''") : QString()) +
             (valores.isEmpty() ? QString() : ", " + valores) + ")");
  }
  // A prescription header of order codPedido; its number is the code.
  void receita(const QString& codigo, const QString& codPedido, const QString& codCliente,
               const QString& codMedico = QStringLiteral("00000001"), const QString& status = QStringLiteral("02"),
               const QString& extras = {}, const QString& valores = {})
  {
    // The number comes from codigo.toInt(): code "1" gives 1, and a code that is not numeric would
    // give 0.
    executar("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, CODPEDIDO, TIPOPEDIDO, NUMRECEITA, "
             "CODSTATUSRECEITA, CODCLIENTE, CODMEDICO, DATARECEITA, DATAPROGLABORATORIO" +
             (extras.isEmpty() ? QString() : ", " + extras) + ") values ('" + codigo + "', '01', '" + codPedido +
             "', '55', " + QString::number(codigo.toInt()) + ", '" + status + "', '" + codCliente + "', '" + codMedico +
             "', '2024-06-01', '2024-06-20'" + (valores.isEmpty() ? QString() : ", " + valores) + ")");
  }
  // The item row of a prescription: the far right and near left lens products.
  void lentes(const QString& codigo, const QString& codCab, const QString& lod, const QString& lodGrade,
              const QString& poe = {}, const QString& extras = {}, const QString& valores = {})
  {
    // An empty poe makes product and grid null together; a given one always gets the standard grid
    // '0000'.
    executar("insert into RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, CODCABRECEITAOFT, LOD_CODPROD, LOD_CODGRADE, "
             "POE_CODPROD, POE_CODGRADE" +
             (extras.isEmpty() ? QString() : ", " + extras) + ") values ('" + codigo + "', '01', '" + codCab + "', '" +
             lod + "', '" + lodGrade + "', " + (poe.isEmpty() ? QStringLiteral("null") : "'" + poe + "'") + ", " +
             (poe.isEmpty() ? QStringLiteral("null") : QStringLiteral("'0000'")) +
             (valores.isEmpty() ? QString() : ", " + valores) + ")");
  }
  QStringList linhas(const QString& sql) { return teste::linhasConsulta(conexao(), sql); }
};
