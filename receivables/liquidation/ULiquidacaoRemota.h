#pragma once
// The second database of the liquidation window, named by the [DATABASENF]
// section of Caminho.ini (read as the shared connection reads it: the user
// and password stored encoded), and the mirror of a liquidation onto the
// invoice receivable that database keeps for the order imported from the
// liquidated document. The connection stays closed when the section names
// no path or the main database's; a path or password that does not open
// leaves it closed without a word (and the password is never logged).
#include <QDate>
#include <QString>
#include <memory>

class TConexaoBanco;

// The liquidation shown in the window, as the mirror needs it. The document
// code holds the imported order's type (characters 1-2), its code (3-10)
// and the instalment suffix (11-12).
struct TLiquidacaoRemotaDados {
  QString CodEmpresa, CodCliente, CodDocto;
  double ValorAberto = 0, ValorDesc = 0, JurosMulta = 0, ValorPago = 0;
  QDate DtPagamento, DtVencimento;
  QString CodOper, CodBanco, CodAgen, Conta, NumDocPgto, ContaCxa, CodForma;
};

class TLiquidacaoRemota {
public:
  TLiquidacaoRemota();
  ~TLiquidacaoRemota();

  // Reads the section in the program folder and opens the connection when it
  // names another database; true when it is open.
  bool PChecaConexoesEspeciais(const QString& pastaPrograma, const QString& caminhoPrincipal);
  bool aberta() const { return m_aberta; }
  TConexaoBanco* conexao() const { return m_conexao.get(); }

  // The remote receivable's new totals and its liquidation movement, in one
  // transaction of the remote connection. A database error rolls it back and
  // raises EErro with the text to warn (a missing column named as such).
  void PLiquidaRemoto(const TLiquidacaoRemotaDados& d, const QString& usuario, const QDate& dataMovimento);

private:
  std::unique_ptr<TConexaoBanco> m_conexao;
  bool m_aberta = false;
};
