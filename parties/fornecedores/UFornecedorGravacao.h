#pragma once
// What the supplier register writes: an inclusion, an alteration, a
// deactivation or a deletion, each in one transaction on the connection it is
// given (the register's DbOrvalis): the FORNECE row, the per-branch sequence,
// the customer link in both directions, the contacts, product lines and
// per-branch accounts of a deleted supplier, the audit row (PARACAD.USARLOG)
// and the integration row (integration switch). A failure rolls everything
// back and reaches the caller as an exception; nothing is shown here.
#include "parties/fornecedores/UFornecedor.h"
#include "parties/fornecedores/UFornecedorBO.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexaoBanco;

// A contact person of the supplier (FORNECCONTATOS) as typed.
struct TContatoFornecedor {
  QString nome, telefone, email, departamento, fax;
};

// A supplier as the register saves it.
struct TGravacaoFornecedor {
  TFornecedor fornecedor;   // the row; for an inclusion the code is given here
  int identificacao = 0;    // IDENTIFICACAO: 0 common, 1 insurer
  // The customer found with the same CNPJ/CPF at the last CNPJ/CPF check
  // (empty: none) and whether the user agreed to link it. A customer not
  // agreed loses its link to this supplier.
  QString clienteDoCgcCpf;
  bool vinculoAceito = false;

  // The lists kept with the supplier, each written only when `comListas`:
  // contacts (rows with a name), the codes of the product lines carried, and
  // the accounting account of each branch typed in the per-branch list
  // (branch code, reduced account code as typed).
  bool comListas = false;
  QList<TContatoFornecedor> contatos;
  QList<int> linhas;
  QList<QPair<QString, QString>> contasFiliais;
  // PARACTB.CONTASPORFILIAL: "N" gives every branch the supplier's account.
  QString contasPorFilial;
};

class TFornecedorGravacao {
public:
  // `usarLog`: PARACAD.USARLOG is "S". The integration rows follow the
  // program-wide integration switch.
  TFornecedorGravacao(TConexaoBanco* conexao, TParametrosCadFornecedor parametros, QString codEmpresa,
                      bool usarLog);

  // Inserts the supplier; the code comes from the numbering rule of the
  // parameters (typed codes as given). Returns the code saved, which is also
  // written back into `dados`.
  QString Incluir(TGravacaoFornecedor& dados);
  // Updates every column but the code; refuses a supplier another user
  // deleted meanwhile.
  void Alterar(const TGravacaoFornecedor& dados);

  // Customers that point to the supplier (CLIENTE.CODFORNEC), the first 10 by
  // customer code, as "code-name".
  QStringList ClientesVinculados(const QString& codigo);
  // The refusal text for those customers.
  static QString MensagemClientesVinculados(const QStringList& clientes);

  enum class TMovimento { Nenhum, Movimentos, Transportadora };
  // Payables movements (MOVIPAG), a carrier (TRANSPT.CODEMFORNECE) or
  // purchase and material invoices of the supplier. Tables not in the
  // database hold nothing.
  TMovimento PossuiMovimento(const QString& codigo);
  // True when the supplier is a B2B distributor of any branch (asked of the
  // distributor settings' business object, on the shared connection) while
  // the B2B integration is in use (PARADIV UTILIZAINTEGRACAOB2B not 0).
  bool VinculadoB2B(const QString& codigo);

  // ATIVO "N", audit action "D", integration action "A".
  void Desativar(const QString& codigo);
  // Deletes the supplier with its contacts, product lines and per-branch
  // accounts; audit and integration action "E". Inside the transaction the
  // customer links and movements are checked again: a supplier that gained
  // either meanwhile, or that is gone, is refused and nothing is touched.
  void Excluir(const QString& codigo);

private:
  void gravaVinculoCliente(const TGravacaoFornecedor& dados, const QString& codigo);
  void gravaContasFiliais(const TGravacaoFornecedor& dados, const QString& codigo);
  void gravaContatosELinhas(const TGravacaoFornecedor& dados, const QString& codigo);
  void gravaRastros(const QString& codigo, const QString& acaoLog, const QString& acaoInteg);
  TMovimento movimentoEm(TConexaoBanco* conexao, const QString& codigo);

  TConexaoBanco* FConexao;
  TParametrosCadFornecedor FParametros;
  QString FCodEmpresa;
  bool FUsarLog;
};
