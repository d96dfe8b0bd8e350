#pragma once
// An issued invoice taken from the NF-e 4.00 sample of the outside test data
// (nfe/samples/nfe_layout4.xml): the rows the program keeps of it, written
// into a test database for the tests that read issued invoices (the invoice
// header and items, the ECF registers).
#include <QString>

class TConexaoBanco;

namespace teste {

// The sample file.
QString arquivoNfeAmostra();

// What the sample gives and where it was written.
struct TNotaSaidaAmostra {
  QString codEmpresa;   // the branch, whose CGC is the issuer's CNPJ
  QString numNf;        // nNF zero-filled to 8 digits
  QString serie;        // the series as stored (the sample's "1")
  QString modelo;       // mod
  QString codCliente;   // the customer, whose CGCCPF is the recipient's CNPJ
  QString cnpjEmitente, cnpjDestinatario, nomeDestinatario, ufDestinatario;
  QString codProd;      // cProd zero-filled to 6 characters
  QString descricaoProduto, unidade, cfop, csosn, ncm;
  double quantidade = 0, precoUnit = 0, totalProdutos = 0, totalNf = 0;
  QString chaveAcesso;  // the 44 digits of the document's Id
  QString dataEmissao;  // dhEmi's date, yyyy-mm-dd
  QString tipoPedido, codPedido; // the order the invoice was issued from
};

// Reads the sample and writes, on the connection and committed: the branch
// (created or completed), the customer and the product when missing, the
// NFSAIDC header, its one NFSAIDI item and the COMPLNFE complement with the
// access key and status "A". Fails (gtest) when the sample cannot be read.
TNotaSaidaAmostra criarNotaSaidaAmostra(TConexaoBanco* conexao, const QString& codEmpresa = QStringLiteral("01"));

} // namespace teste
