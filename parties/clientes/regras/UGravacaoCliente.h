#pragma once
// What the customer register writes when its confirmation or its deletion
// runs: an inclusion (with the code of the customer numbering), an
// alteration, the deactivation offered instead of a deletion, and the
// deletion. Each runs in ONE transaction on the connection it is given: the
// CLIENTE row, the counter NCLIENTE, the NF-e address (COMPCLIE), the ledger
// account per branch (COMPCLIENTE), the contacts with the "Email Principal"
// one, the credit file (FICHACADASTRAL, when the database has it), the link
// with the supplier in both directions, the deactivation of the duplicates
// the CPF/CNPJ check decided, the audit (MOVLOG) and the integration row
// (MVINTEG) are committed together or not at all. A failure rolls everything
// back, the counter included, and reaches the caller as an exception (EErro
// with the Portuguese text); nothing is shown here. The NF-e address alone
// and the "Email Principal" contact do not hold the save back: their failures
// are kept (FalhaEnderecoNfe, FalhaEmailPrincipal) and the rest is committed.
#include "core/base/UExcecao.h"
#include "finance/clientes/UCliente.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TConsultasOftalmologicas;

// Register parameters the writes follow (PARACAD).
struct TParametrosGravacaoCliente {
  QString CodClienteEmp; // "M" typed codes; "S" the logged branch as prefix; else prefix "00"
  bool UsarLog = false;  // USARLOG "S": audit rows in MOVLOG

  // Reads them on the connection (empty when PARACAD has no row).
  static TParametrosGravacaoCliente Ler(TConexaoBanco* conexao);
};

// A contact person of the customer (CLIENTECONTATOS) as typed in its grid.
struct TContatoCliente {
  QString contato, telefone, email, departamento, fax;
  bool enviaNFe = false, enviaOrcamento = false, enviaPDV = false, enviaBoleto = false, enviaOS = false;
};

// The separate address that the customer's NF-e carries (COMPCLIE).
struct TEnderecoNfeCliente {
  QString endereco, numero, complemento, bairro, estado, codCidade, cep;
};

// Everything written beside the CLIENTE row, as the window holds it.
struct TDadosGravacaoCliente {
  // CLIENTE columns the model does not carry.
  QString documentoEstrangeiro;
  QString codVendedor2;
  QByteArray digitais[3];

  // The NF-e address. An inclusion always writes it; an alteration only when
  // the installation issues NF-e, NFS-e or NFC-e or uses REDF.
  TEnderecoNfeCliente enderecoNfe;
  bool gravaEnderecoNfe = true;

  // The contacts grid (rows without a name are not stored). Without the NF-e
  // column ENVIAREMAILNFE is left empty.
  QList<TContatoCliente> contatos;
  bool contatosComNFe = true;

  // The ledger account per branch (branch code or the grid's "01 - NAME"
  // cell, account typed); when no branch has one, `contaContabil` (the
  // account typed for the logged branch) is stored for the logged branch.
  QList<QPair<QString, QString>> contasFiliais;
  QString contaContabil;

  // The "Email Principal" contact: written when the customer's e-mail is
  // filled and the e-mail check accepted it. In an alteration it is written
  // when the customer's first contact is missing or has no name, or when the
  // e-mail differs from `emailContatoAtual` (the e-mail of the current row
  // of the contacts as loaded when the customer was shown).
  bool gravaEmailPrincipal = false;
  QString emailContatoAtual;

  // The supplier link. `vinculaFornecedorDigitado`: the supplier field
  // accepted CLIENTE.CODFORNEC, which becomes the one supplier naming the
  // customer (the others lose the link; none when it is empty).
  // `amarrarFornecedor`: the user agreed to link the supplier of
  // CLIENTE.CODFORNEC that has the customer's CPF/CNPJ. Otherwise, unless
  // `fornecedorJaAmarrado` (the supplier field found that supplier already
  // linked), the supplier with the customer's CPF/CNPJ loses its customer
  // link.
  bool vinculaFornecedorDigitado = false;
  bool amarrarFornecedor = false;
  bool fornecedorJaAmarrado = false;

  // Alteration: the user agreed to bring the credit file up to date.
  bool atualizaFichaCadastral = false;
  // Alteration: the credit limit as the window shows it, for the audit note
  // (empty: the value as text).
  QString limiteCreditoExibido;

  // The optical consultations waiting for this save: written with the
  // customer's code right after the customer row (none when null).
  const TConsultasOftalmologicas* consultasOftalmologicas = nullptr;
};

// Raised by the deletion when the customer has movements: its text is the
// question that offers the deactivation instead.
class EClienteComMovimentos : public EErro {
public:
  EClienteComMovimentos();
};

class TGravacaoCliente {
public:
  // `codEmpresa`: the logged branch (the prefix of "S" and the branch of the
  // ledger account typed alone). Integration rows follow the program-wide
  // integration switch.
  TGravacaoCliente(TConexaoBanco* conexao, TParametrosGravacaoCliente parametros, QString codEmpresa);

  static QString MensagemClienteJaCadastrado();
  static QString MensagemFornecedorAssociado();
  static QString MensagemMovimentos();

  // The code of a new customer, inside the caller's transaction. Typed codes
  // ("M") come back as given unless a customer has them ("Cliente já
  // cadastrado."); otherwise the counter of the prefix in NCLIENTE is created
  // or advanced (waiting for another workstation that holds it) and the
  // prefix followed by its last six digits is the code, each code already in
  // CLIENTE consuming a number.
  QString FGeraCodigoCliente(const QString& codigoDigitado);

  // Inserts the customer (ATIVO "S") with everything beside it; the code
  // comes from the numbering (typed codes from the model). A code that
  // another workstation saves meanwhile makes the next one be taken. Returns
  // the code, also written into the model.
  QString Incluir(TCliente& cliente, const TDadosGravacaoCliente& dados);
  // Rewrites the customer with everything beside it and its change audit;
  // refuses a customer another user deleted meanwhile.
  void Alterar(TCliente& cliente, const TDadosGravacaoCliente& dados);
  // The database error that kept the last inclusion or alteration from
  // writing the NF-e address (empty when it was written or not asked): that
  // failure does not roll the save back.
  const QString& FalhaEnderecoNfe() const { return FFalhaEnderecoNfe; }
  // The same for the "Email Principal" contact.
  const QString& FalhaEmailPrincipal() const { return FFalhaEmailPrincipal; }

  // Whether the credit file of the customer (when the database has one for
  // it) differs from the model in any of the twelve columns it shares with
  // it; the window then asks whether to bring it up to date. A failure
  // raises "Houve um erro ao comparar a ficha cadastral com os dados do
  // cliente.\r" + its cause.
  bool FichaCadastralDifere(const TCliente& cliente);

  // What stands in the way of deleting the customer, as the window asks it
  // before confirming: a supplier linked to it (a failure of that look-up
  // counts as linked), or movements (orders not cancelled, invoices,
  // receivable movements, credits).
  enum class TImpedimento { Nenhum, FornecedorAssociado, Movimentos };
  TImpedimento ImpedimentoExclusao(const QString& codCliente);

  // ATIVO "N" with the integration row and the audit note "Desativado
  // cliente " + code; refuses a customer another user deleted meanwhile.
  void Desativar(const QString& codCliente);
  // Deletes the customer with every row kept for it (contacts, NF-e
  // address, accounts per branch, photos, delivery places, and where the
  // database has them the credit file, optical consultations and fuel-supply
  // contract), its audit and integration rows. The links and movements are
  // checked again inside the transaction: a supplier linked meanwhile
  // refuses it (EErro), movements meanwhile raise EClienteComMovimentos.
  void Excluir(const QString& codCliente);

private:
  QString proximoNumero(const QString& prefixo);
  bool clienteExiste(const QString& codigo);
  void insereCliente(const TCliente& cliente, const TDadosGravacaoCliente& dados);
  void atualizaCliente(const TCliente& cliente, const TDadosGravacaoCliente& dados);
  void gravaEnderecoNfe(const QString& codigo, const TEnderecoNfeCliente& endereco);
  void gravaEnderecoNfeTolerando(const QString& codigo, const TEnderecoNfeCliente& endereco);
  void gravaContasFiliais(const QString& codigo, const TDadosGravacaoCliente& dados);
  void gravaContatos(const QString& codigo, const TDadosGravacaoCliente& dados);
  void gravaEmailPrincipal(const TCliente& cliente, bool alteracao);
  void gravaEmailPrincipalTolerando(const TCliente& cliente, bool alteracao);
  bool emailPrincipalPendente(const TCliente& cliente, const TDadosGravacaoCliente& dados);
  void gravaVinculoFornecedor(const TCliente& cliente, const TDadosGravacaoCliente& dados);
  void atualizaFichaCadastral(const TCliente& cliente);
  void gravaIntegracao(const QString& codigo, const QString& acao);
  void gravaAuditoria(const QString& codigo, const QString& acao, const QString& observacao);
  bool fornecedorAssociado(const QString& codigo);
  bool possuiMovimentos(const QString& codigo);
  void travaCliente(const QString& codigo, const QString& mensagemAusente);

  TConexaoBanco* FConexao;
  TParametrosGravacaoCliente FParametros;
  QString FCodEmpresa;
  QString FFalhaEnderecoNfe;
  QString FFalhaEmailPrincipal;
};
