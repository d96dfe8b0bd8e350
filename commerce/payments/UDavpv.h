#pragma once
// How a sale closed through a pre-sale document (DAV) was paid: one table per
// payment kind (cash, cheques, TEF cards, agreements and POS cards,
// financing, bank deposit, reserved customer credit, amount on account, a
// hand-made instalment plan), the closing of the document (change and credit
// generated) and digital payments (PIX, digital wallets). The sales side of
// the suite writes these rows; here they are only read. A pre-sale is
// addressed by its id (ID_DAVPV, 13 characters) and its branch.
//
// The DAOs read on the connection they are given, inside whatever
// transaction the caller holds there; none starts or ends one. A read gives a
// new model (or a new list, never empty) owned by the caller, or none when no
// row matches. Database errors reach the caller unchanged unless said.
#include "finance/bancos/UBancos.h"
#include "finance/cartoes/UCartcon.h"
#include "core/base/UObjeto.h"
#include "core/bd/UGenericDAO.h"
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TConexaoBanco;

// Values bound to the ":NAME" parameters of a condition written by the caller.
using TValoresCondicao = QList<QPair<QString, QVariant>>;

// A list of rows that owns them, in the order they were read.
template <class T>
class TColPagamento {
public:
  int Count() const { return int(FItens.size()); }
  T* GetItem(int indice) const { return FItens.at(size_t(indice)).get(); }
  T* Add(std::unique_ptr<T> item)
  {
    FItens.push_back(std::move(item));
    return FItens.back().get();
  }
  void Clear() { FItens.clear(); }

private:
  std::vector<std::unique_ptr<T>> FItens;
};

class TDavpv_dinheiro {
public:
  QString CodEmpresa, Id_davpv;
  double Valor = 0;
};

// A cheque received. Its bank and agency are never none (a bank or agency
// without register row keeps just its code); its customer (a TCliente of the
// customers' library) starts empty and is none when its code has no row.
class TDavpv_cheque {
public:
  TDavpv_cheque();
  ~TDavpv_cheque();
  QString Id_davpv, Codempresa;
  std::shared_ptr<TBancos> Banco;
  std::unique_ptr<TAgencia> Agencia;
  QString Conta, Numcheque, Marcado;
  QDateTime Dt_emissao, Dt_entrada;
  double Vlrcheque = 0;
  QString Historico, Sacado;
  std::unique_ptr<TObjeto> Cliente;
  QString Lancado, Bandamagnetica, Codadmcartao, Digconta, Digagen, Nomebanco, Digcheque, PessoaFJ, CNPJCPF, Telefone;

  // The customer's code and CNPJ/CPF; empty while there is no customer.
  QString CodCliente() const;
  QString CgcCpfCliente() const;
};
using TColDavpv_cheque = TColPagamento<TDavpv_cheque>;

// A TEF card payment; the administrator is none when CARTCON has no row for its code.
class TDavpv_cartao {
public:
  TDavpv_cartao() : Administradora(std::make_unique<TCartcon>()) {}
  QString CodEmpresa, Id_davpv;
  // The code as read (CODADM), kept when the administrator is missing.
  QString Codadm;
  std::unique_ptr<TCartcon> Administradora;
  double Vlrcartao = 0, Vlracrescimo = 0;
  double ValorTotal() const { return Vlrcartao + Vlracrescimo; }
};
using TColDavpv_cartao = TColPagamento<TDavpv_cartao>;

// An agreement or POS card payment; the agreement is none when CARTCON has no row for its code.
class TDavpv_convenio {
public:
  TDavpv_convenio() : Convenio(std::make_unique<TCartcon>()) {}
  QString CodEmpresa, Id_davpv;
  // The code as read (CODCONVENIO), kept when the agreement is missing.
  QString Codconvenio;
  std::unique_ptr<TCartcon> Convenio;
  QString Matricula, Protocolo, Conveniado;
  double Valor = 0;
  QString Codautorizacao, Docautorizacao;
  // Clears everything but the branch; the agreement becomes a new empty one.
  void LimpaTudo();
};
using TColDavpv_convenio = TColPagamento<TDavpv_convenio>;

// A financing: company, way of payment, plan, amounts and instalments.
class TFinanciamento {
public:
  virtual ~TFinanciamento() = default;
  QString Codfinanceira, Formapagamento, Codplano;
  double Valor = 0, Vlrmensalidade = 0, Seguro = 0;
  int Qtdparcelas = 0;
  double Vlrretencao = 0, Tac = 0;
  // No pre-sale column fills it.
  double ValorReceber = 0;
};

class TDavpv_financiamento : public TFinanciamento {
public:
  QString CodEmpresa, Id_davpv;
  double Tacpromocional = 0, Vlrcoeficiente = 0;
  int CoeficienteSelecionado = -1;
  int Entrada = 0;
};

// A bank deposit; bank and agency are empty when their codes are blank and
// none when their rows are missing.
class TDavpv_deposito {
public:
  TDavpv_deposito();
  ~TDavpv_deposito();
  QString CodEmpresa, Id_davpv;
  std::shared_ptr<TBancos> Banco;
  std::unique_ptr<TAgencia> Agencia;
  QString Conta, Documento;
  double Valor = 0;
  QString Historico;
};

// A customer credit that the sale reserved.
class TDavpv_credito {
public:
  QString CodEmpresa, Id_davpv, Tipodocumento, Documento, Tiporegistro, Tipodocumentobaixa, Documentobaixa;
  double Valorreservado = 0;
  QString CodEmpresaOrigem = QStringLiteral("0");
};
using TColDavpv_credito = TColPagamento<TDavpv_credito>;

// The amount left on account with its payment term.
class TDavpv_receber {
public:
  QString CodEmpresa, Id_davpv, Codprazo;
  double Valor = 0;
  QString TipoDoc;
  double EncargoPrazo = 0;
};

class TDavpv_recebermanualparc {
public:
  QString CodEmpresa, Id_davpv;
  int Numeroparcela = 0;
  QDateTime Vencimento;
  double Valor = 0;
};
using TColDavpv_recebermanualparc = TColPagamento<TDavpv_recebermanualparc>;

// A hand-made instalment plan with its instalments.
class TDavpv_recebermanualcab {
public:
  QString CodEmpresa, Id_davpv;
  QDateTime Dtemissao;
  double Valorreceber = 0, Taxajuros = 0;
  QDateTime Dtentrada;
  double Valorentrada = 0;
  int Numeroparcelas = 0;
  QDateTime Dtinicial;
  int Intervalo = 0;
  QString TipoDoc;
  TColDavpv_recebermanualparc Parcelas;
};

// The closing of a pre-sale document: the change given and the credit generated.
class TDav_encerramento {
public:
  int Id_Encerra = 0;
  QString Codempresa, Id_dav;
  double TrocoGerado = 0, CreditoGerado = 0;
};

// A digital payment (PIX or digital wallet). Its fields are published
// properties named as the columns of PAGAMENTODIGITAL, for the generic DAO.
class TPagamentoDigital : public TObjeto {
  ORV_CLASSE(TPagamentoDigital)
public:
  int Id = 0;
  QString CodEmpresa, TipoPedido, CodPedido, ID_DAVPV;
  int IdCarteiraDigital = 0, IdPagamento = 0;
  double Valor = 0;
  int Status = 0;
  QString LinkQrCode;
  QDateTime Data;
  int IdConfigCarteiraDigital = 0;
  // 1 for a PIX taken offline.
  int PixOffline = 0;
  QString Documento;
  int IdLiqPagtoDigital = 0;
  QString EndToEndID;
};
using TColPagamentoDigital = TColPagamento<TPagamentoDigital>;

// The readers. Those of kind Buscar take the branch and the pre-sale id; those
// of kind Listar take a condition (SQL written by the calling code, put after
// " where ") and the values bound to its ":NAME" parameters.
class TDavpv_dinheiroDaoImpl {
public:
  explicit TDavpv_dinheiroDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TDavpv_dinheiro> Buscar(const QString& codEmpresa, const QString& idDavpv);

private:
  TConexaoBanco* FConexao;
};

class TDavpv_chequeDaoImpl {
public:
  explicit TDavpv_chequeDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  // A cheque without customer takes the customer of the order (PEDIDOC) that
  // the same condition finds, with the cheque's CNPJCPF in place of its own;
  // the condition must therefore name columns that PEDIDOC has too.
  std::unique_ptr<TColDavpv_cheque> Listar(const QString& condicao, const TValoresCondicao& valores = {});

private:
  TConexaoBanco* FConexao;
};

class TDavpv_cartaoDaoImpl {
public:
  explicit TDavpv_cartaoDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TColDavpv_cartao> Listar(const QString& condicao, const TValoresCondicao& valores = {});

private:
  TConexaoBanco* FConexao;
};

class TDavpv_convenioDaoImpl {
public:
  explicit TDavpv_convenioDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TColDavpv_convenio> Listar(const QString& condicao, const TValoresCondicao& valores = {});

private:
  TConexaoBanco* FConexao;
};

class TDavpv_financiamentoDaoImpl {
public:
  explicit TDavpv_financiamentoDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TDavpv_financiamento> Buscar(const QString& codEmpresa, const QString& idDavpv);

private:
  TConexaoBanco* FConexao;
};

class TDavpv_depositoDaoImpl {
public:
  explicit TDavpv_depositoDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TDavpv_deposito> Buscar(const QString& codEmpresa, const QString& idDavpv);

private:
  TConexaoBanco* FConexao;
};

class TDavpv_creditoDaoImpl {
public:
  explicit TDavpv_creditoDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TColDavpv_credito> Listar(const QString& condicao, const TValoresCondicao& valores = {});
  // What the sale reserved of the customer's credits; 0 without rows. A
  // failure raises its message again.
  double SomarValorReservado(const QString& codEmpresa, const QString& idDavpv);

private:
  TConexaoBanco* FConexao;
};

class TDavpv_receberDaoImpl {
public:
  explicit TDavpv_receberDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TDavpv_receber> Buscar(const QString& codEmpresa, const QString& idDavpv);

private:
  TConexaoBanco* FConexao;
};

class TDavpv_recebermanualparcDaoImpl {
public:
  explicit TDavpv_recebermanualparcDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  // In instalment order.
  std::unique_ptr<TColDavpv_recebermanualparc> Listar(const QString& condicao, const TValoresCondicao& valores = {});

private:
  TConexaoBanco* FConexao;
};

class TDavpv_recebermanualcabDaoImpl {
public:
  explicit TDavpv_recebermanualcabDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  // With its instalments (none leaves the list empty).
  std::unique_ptr<TDavpv_recebermanualcab> Buscar(const QString& codEmpresa, const QString& idDavpv);

private:
  TConexaoBanco* FConexao;
};

class TDav_encerramentoDaoImpl {
public:
  explicit TDav_encerramentoDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  std::unique_ptr<TDav_encerramento> Buscar(const QString& idDav, const QString& codEmpresa);

private:
  TConexaoBanco* FConexao;
};

// The generic DAO of PAGAMENTODIGITAL with its own list.
class TPagamentoDigitalDAO : public TGenericDAO {
public:
  explicit TPagamentoDigitalDAO(TConexaoBanco* conexao);
  // The condition may begin with WHERE or not. Documento, IdLiqPagtoDigital
  // and EndToEndID are not read. A failure raises "Houve um erro ao buscar a
  // lista de pagamentos digitais.\r" + its message.
  std::unique_ptr<TColPagamentoDigital> Listar(const QString& condicao, const TValoresCondicao& valores = {});
};

// The description of a payment term (CONDPAG).
class TCondpagDaoImpl {
public:
  explicit TCondpagDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}
  // Empty for a blank code (no query) or an unknown one. A failure raises its
  // message, a line break and the class of the failure.
  QString BuscarDescricao(const QString& codPrazo);

private:
  TConexaoBanco* FConexao;
};
