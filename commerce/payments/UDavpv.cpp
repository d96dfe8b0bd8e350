/*
 * Reads the payment parts of a pre-sale, from cash and cheques to digital payments, each table
 * with its own reader. The usual reader opens a query, by branch and id through abrirChave or by a
 * free condition through abrirCondicao, returns null when there is no row, and otherwise copies
 * the columns into new objects that the caller owns. Cheques, cards, agreements and deposits also
 * look up the records their codes point to, and the manual receivable's header loads its
 * instalments. Conditions hold markers while the values travel beside them, so a query's text is
 * set before anything is bound.
 */
#include "commerce/payments/UDavpv.h"
#include "commerce/orders/UClientesPedido.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "commerce/payments/ULeituraPagamentos.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "finance/bancos/UBancosDao.h"
#include "finance/cartoes/UCartconDao.h"
#include "params/ULiteralSQL.h"

using namespace leitura_pagamentos;

namespace {

// Binds each value to its parameter of the query's text.
void vincular(TConsulta& q, const TValoresCondicao& valores)
{
  for (const auto& [nome, valor] : valores) {
    TParametro& p = q.ParamByName(nome);
    // The variant's own type picks the setter: a QString "007" stays text, an int 7 goes in as a
    // number. Types without a branch of their own, such as bool, go through setValue.
    if (valor.typeId() == QMetaType::QString) p.setAsString(valor.toString());
    else if (valor.typeId() == QMetaType::Int) p.setAsInteger(valor.toInt());
    else if (valor.typeId() == QMetaType::Double) p.setAsFloat(valor.toDouble());
    else if (valor.typeId() == QMetaType::QDateTime) p.setAsDateTime(valor.toDateTime());
    else p.setValue(valor);
  }
}

// The condition of the pre-sale key (branch and id) bound.
const QString kChaveDavpv = QStringLiteral(" Where CODEMPRESA = ") + FParametroTextoSQL(QStringLiteral("CODEMPRESA")) +
                            QStringLiteral(" and ID_DAVPV = ") + FParametroTextoSQL(QStringLiteral("ID_DAVPV"));

// Finds a row by the pre-sale key. `sql` must stop after its FROM, since kChaveDavpv starts at
// Where: "Select VALOR From DAVPV_DINHEIRO" becomes "Select VALOR From DAVPV_DINHEIRO Where
// CODEMPRESA = ... and ID_DAVPV = ...". The query is left open for the caller, who tests it for
// rows.
void abrirChave(TConsulta& q, const QString& sql, const QString& codEmpresa, const QString& idDavpv)
{
  q.setSQL(sql + kChaveDavpv);
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("ID_DAVPV")).setAsString(idDavpv);
  q.Open();
}

// Runs a SELECT with a free condition. `condicao` comes without the word where, which is added
// here; an empty one reads the whole table. `depois` holds what must follow the condition, such as
// an order by. Each marker in these texts needs its value in `valores`.
void abrirCondicao(TConsulta& q, const QString& sql, const QString& condicao, const TValoresCondicao& valores,
                   const QString& depois = {})
{
  q.setSQL(sql);
  if (!condicao.isEmpty()) q.SQL().Add(QStringLiteral(" where ") + condicao);
  if (!depois.isEmpty()) q.SQL().Add(depois);
  vincular(q, valores);
  q.Open();
}


// Reads a property by its name. A null object gives an empty text, which lets the cheque's
// customer getters be called after a lookup that found no one.
QString propriedade(const TObjeto* objeto, const char* nome)
{
  return objeto ? TFuncoesObjetos::FGetPropriedade(objeto, QLatin1String(nome)).toString() : QString();
}

} // namespace

// ---- models

TDavpv_cheque::TDavpv_cheque()
  : Banco(std::make_shared<TBancos>()), Agencia(std::make_unique<TAgencia>()), Cliente(TClientesPedido::novo())
{
}
TDavpv_cheque::~TDavpv_cheque() = default;
QString TDavpv_cheque::CodCliente() const { return propriedade(Cliente.get(), "CODCLIENTE"); }
QString TDavpv_cheque::CgcCpfCliente() const { return propriedade(Cliente.get(), "CGCCPF"); }

// Bank and agency start as blank objects, not null; the reader can still put null in their place
// when a code has no row.
TDavpv_deposito::TDavpv_deposito() : Banco(std::make_shared<TBancos>()), Agencia(std::make_unique<TAgencia>()) {}
TDavpv_deposito::~TDavpv_deposito() = default;

// Empties the texts listed, sets the value to 0 and installs a blank administrator. Replacing
// Convenio frees the former one, and gives an object again where the reader had left null for an
// unknown code.
void TDavpv_convenio::LimpaTudo()
{
  try {
    for (QString* t : {&Id_davpv, &Codconvenio, &Matricula, &Protocolo, &Conveniado, &Codautorizacao, &Docautorizacao}) t->clear();
    Valor = 0;
    Convenio = std::make_unique<TCartcon>();
  } catch (const std::exception& e) {
    // A standard exception with the text "x" leaves as an EErro ending in "Classe: Exception -
    // x."; the word Exception is fixed, whatever the real class.
    throw EErro(QStringLiteral("Erro ao limpar objeto do Cartão POS.\r") +
                QStringLiteral("Classe: %1 - %2.").arg(QStringLiteral("Exception"), QString::fromUtf8(e.what())));
  }
}

// ---- readers

std::unique_ptr<TDavpv_dinheiro> TDavpv_dinheiroDaoImpl::Buscar(const QString& codEmpresa, const QString& idDavpv)
{
  TConsulta q(FConexao);
  abrirChave(q, QStringLiteral("Select CODEMPRESA, ID_DAVPV, VALOR From DAVPV_DINHEIRO"), codEmpresa, idDavpv);
  // A pre-sale without a cash row gives null, not a record with the value 0.
  if (q.IsEmpty()) return nullptr;
  auto d = std::make_unique<TDavpv_dinheiro>();
  d->CodEmpresa = texto(q, "CODEMPRESA");
  d->Id_davpv = texto(q, "ID_DAVPV");
  d->Valor = real(q, "VALOR");
  return d;
}

// Lists cheques with their bank, agency and customer filled in; null, not an empty list, means no
// cheque. Beyond the main query, a row can cost one lookup for each of the three, and one more on
// PEDIDOC when the cheque has no customer code.
std::unique_ptr<TColDavpv_cheque> TDavpv_chequeDaoImpl::Listar(const QString& condicao, const TValoresCondicao& valores)
{
  TConsulta q(FConexao);
  abrirCondicao(q, QStringLiteral("Select * From Davpv_cheque "), condicao, valores);
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColDavpv_cheque>();
  TBancosDao bancos(FConexao);
  TAgenciaDao agencias(FConexao);
  // The result can be null; the check in the loop then leaves each cheque with the customer object
  // its constructor made.
  const std::unique_ptr<IClientesPedido> clientes = TClientesPedido::criar(FConexao);
  for (; !q.Eof(); q.Next()) {
    auto c = std::make_unique<TDavpv_cheque>();
    c->Id_davpv = texto(q, "ID_DAVPV");
    c->Codempresa = texto(q, "CODEMPRESA");
    const QString codBanco = texto(q, "CODBANCO");
    if (!codBanco.trimmed().isEmpty()) {
      std::unique_ptr<TBancos> banco = bancos.BuscarPorCodigo(codBanco.trimmed());
      // A bank code without a row still gives a bank, built from the code alone, so c->Banco is
      // not null when the agency below takes it.
      c->Banco = banco ? std::shared_ptr<TBancos>(std::move(banco)) : std::make_shared<TBancos>(codBanco, QString());
    }
    const QString codAgencia = texto(q, "CODAGENCIA");
    if (!codAgencia.trimmed().isEmpty()) {
      // The agency is searched by bank and agency code together; without a row a new one is made
      // that carries the code and the cheque's bank.
      c->Agencia = agencias.BuscarPorChave(codBanco, codAgencia);
      if (!c->Agencia) c->Agencia = std::make_unique<TAgencia>(c->Banco, codAgencia, QString(), QString());
    }
    c->Conta = texto(q, "CONTA");
    c->Numcheque = texto(q, "NUMCHEQUE");
    c->Marcado = texto(q, "MARCADO");
    c->Dt_emissao = data(q, "DT_EMISSAO");
    c->Dt_entrada = data(q, "DT_ENTRADA");
    c->Vlrcheque = real(q, "VLRCHEQUE");
    c->Historico = texto(q, "HISTORICO");
    c->Sacado = texto(q, "SACADO");
    c->Lancado = texto(q, "LANCADO");
    c->Bandamagnetica = texto(q, "BANDAMAGNETICA");
    c->Codadmcartao = texto(q, "CODADMCARTAO");
    c->Digconta = textoSe(q, "DIGCONTA");
    c->Digagen = textoSe(q, "DIGAGEN");
    c->Nomebanco = textoSe(q, "NOMEBANCO");
    c->Digcheque = textoSe(q, "DIGCHEQUE");
    c->PessoaFJ = textoSe(q, "PESSOAFJ");
    c->CNPJCPF = textoSe(q, "CNPJCPF");
    c->Telefone = textoSe(q, "TELEFONE");
    const QString codCliente = texto(q, "CODCLIENTE").trimmed();
    if (clientes) {
      if (!codCliente.isEmpty()) {
        // An unknown code replaces the constructor's customer with null.
        c->Cliente = clientes->BuscarPorCodigo(codCliente);
      } else {
        // The customer of the order that carries the same pre-sale document.
        TConsulta p(FConexao);
        // The cheque's own condition runs again on PEDIDOC, so a caller may name only columns that
        // both tables have, and must not prefix them with Davpv_cheque. The first order found
        // gives the customer; with none, the constructor's customer stays.
        abrirCondicao(p, QStringLiteral("select pedidoc.codcliente from pedidoc "), condicao, valores);
        if (!p.IsEmpty()) {
          c->Cliente = clientes->BuscarPorCodigo(texto(p, "CODCLIENTE").trimmed());
          // The document on the cheque's row takes the place of the customer's own, in this loaded
          // object only; nothing is saved here.
          if (c->Cliente) TFuncoesObjetos::PSetPropriedade(c->Cliente.get(), QStringLiteral("CGCCPF"), c->CNPJCPF);
        }
      }
    }
    lista->Add(std::move(c));
  }
  return lista;
}

namespace {
// The administrator of a code, trimmed; none when CARTCON has no row.
std::unique_ptr<TCartcon> administradora(TConexaoBanco* conexao, const QString& codigo)
{
  return TCartconDao(conexao).BuscarPorCodigo(codigo.trimmed());
}
} // namespace

// Lists card payments. Each keeps its code in Codadm beside the administrator looked up by it,
// which is null when CARTCON lacks the code, so users of the list must test it.
std::unique_ptr<TColDavpv_cartao> TDavpv_cartaoDaoImpl::Listar(const QString& condicao, const TValoresCondicao& valores)
{
  TConsulta q(FConexao);
  abrirCondicao(q, QStringLiteral("Select CodEmpresa, Id_davpv, Codadm, Vlrcartao, Vlracrescimo From Davpv_cartao"),
                condicao, valores);
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColDavpv_cartao>();
  for (; !q.Eof(); q.Next()) {
    auto c = std::make_unique<TDavpv_cartao>();
    c->CodEmpresa = texto(q, "CODEMPRESA");
    c->Id_davpv = texto(q, "ID_DAVPV");
    c->Codadm = texto(q, "CODADM");
    c->Administradora = administradora(FConexao, c->Codadm);
    c->Vlrcartao = real(q, "VLRCARTAO");
    c->Vlracrescimo = real(q, "VLRACRESCIMO");
    lista->Add(std::move(c));
  }
  return lista;
}

std::unique_ptr<TColDavpv_convenio> TDavpv_convenioDaoImpl::Listar(const QString& condicao,
                                                                   const TValoresCondicao& valores)
{
  TConsulta q(FConexao);
  abrirCondicao(q,
                QStringLiteral("Select CodEmpresa, Id_davpv, Codconvenio, Matricula, Protocolo, Conveniado, Valor, "
                               "Docautorizacao, Codautorizacao From Davpv_convenio"),
                condicao, valores);
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColDavpv_convenio>();
  for (; !q.Eof(); q.Next()) {
    auto c = std::make_unique<TDavpv_convenio>();
    c->CodEmpresa = texto(q, "CODEMPRESA");
    c->Id_davpv = texto(q, "ID_DAVPV");
    c->Codconvenio = texto(q, "CODCONVENIO");
    // The same CARTCON lookup as for cards: null when unknown, while Codconvenio still holds the
    // code.
    c->Convenio = administradora(FConexao, c->Codconvenio);
    c->Matricula = texto(q, "MATRICULA");
    c->Protocolo = texto(q, "PROTOCOLO");
    c->Conveniado = texto(q, "CONVENIADO");
    c->Valor = real(q, "VALOR");
    c->Docautorizacao = texto(q, "DOCAUTORIZACAO");
    c->Codautorizacao = texto(q, "CODAUTORIZACAO");
    lista->Add(std::move(c));
  }
  return lista;
}

// Loads the financing by the pre-sale key, or null without a row. Codfinanceira and Codplano stay
// bare codes, with no lookup behind them.
std::unique_ptr<TDavpv_financiamento> TDavpv_financiamentoDaoImpl::Buscar(const QString& codEmpresa,
                                                                          const QString& idDavpv)
{
  TConsulta q(FConexao);
  abrirChave(q,
             QStringLiteral("Select CodEmpresa, Id_davpv, Codfinanceira, Codplano, Valor, Seguro, Tac, Tacpromocional, "
                            "Formapagamento, CoeficienteSelecionado, Vlrcoeficiente, Vlrretencao, Entrada, Qtdparcelas, "
                            "Vlrmensalidade, Vlrtotalparcelamento From Davpv_financiamento"),
             codEmpresa, idDavpv);
  if (q.IsEmpty()) return nullptr;
  auto f = std::make_unique<TDavpv_financiamento>();
  f->CodEmpresa = texto(q, "CODEMPRESA");
  f->Id_davpv = texto(q, "ID_DAVPV");
  f->Codfinanceira = texto(q, "CODFINANCEIRA");
  f->Codplano = texto(q, "CODPLANO");
  f->Valor = real(q, "VALOR");
  f->Seguro = real(q, "SEGURO");
  f->Tac = real(q, "TAC");
  f->Tacpromocional = real(q, "TACPROMOCIONAL");
  f->Formapagamento = texto(q, "FORMAPAGAMENTO");
  f->CoeficienteSelecionado = inteiro(q, "COEFICIENTESELECIONADO");
  f->Vlrcoeficiente = real(q, "VLRCOEFICIENTE");
  f->Vlrretencao = real(q, "VLRRETENCAO");
  f->Entrada = inteiro(q, "ENTRADA");
  f->Qtdparcelas = inteiro(q, "QTDPARCELAS");
  f->Vlrmensalidade = real(q, "VLRMENSALIDADE");
  return f;
}

std::unique_ptr<TDavpv_deposito> TDavpv_depositoDaoImpl::Buscar(const QString& codEmpresa, const QString& idDavpv)
{
  TConsulta q(FConexao);
  abrirChave(q,
             QStringLiteral("Select CodEmpresa, Id_davpv, Codbanco, Codagencia, Conta, Documento, Valor, Historico "
                            "From Davpv_deposito"),
             codEmpresa, idDavpv);
  if (q.IsEmpty()) return nullptr;
  auto d = std::make_unique<TDavpv_deposito>();
  d->CodEmpresa = texto(q, "CODEMPRESA");
  d->Id_davpv = texto(q, "ID_DAVPV");
  // Blank codes keep the empty bank and agency; codes without a row give none.
  const QString codBanco = texto(q, "CODBANCO");
  // An unknown code gives null here, where the cheque list builds a bank from the code.
  if (!codBanco.trimmed().isEmpty()) d->Banco = TBancosDao(FConexao).BuscarPorCodigo(codBanco);
  const QString codAgencia = texto(q, "CODAGENCIA");
  // The agency search takes its bank code from the object, so it needs a bank that was found; when
  // the bank is null, the constructor's blank agency stays.
  if (!codAgencia.trimmed().isEmpty() && d->Banco)
    d->Agencia = TAgenciaDao(FConexao).BuscarPorChave(d->Banco->GetCodbanco(), codAgencia);
  d->Conta = texto(q, "CONTA");
  d->Documento = texto(q, "DOCUMENTO");
  d->Valor = real(q, "VALOR");
  d->Historico = texto(q, "HISTORICO");
  return d;
}

// Lists credits by a free condition, given without the word Where; an empty one lists the whole
// table, and no row gives null.
std::unique_ptr<TColDavpv_credito> TDavpv_creditoDaoImpl::Listar(const QString& condicao,
                                                                 const TValoresCondicao& valores)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select * From Davpv_credito "));
  if (!condicao.isEmpty()) q.SQL().Add(QStringLiteral(" Where ") + condicao);
  vincular(q, valores);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColDavpv_credito>();
  for (; !q.Eof(); q.Next()) {
    auto c = std::make_unique<TDavpv_credito>();
    c->CodEmpresa = texto(q, "CODEMPRESA");
    c->Id_davpv = texto(q, "ID_DAVPV");
    c->Tipodocumento = texto(q, "TIPODOCUMENTO");
    c->Documento = texto(q, "DOCUMENTO");
    c->Tiporegistro = texto(q, "TIPOREGISTRO");
    c->Tipodocumentobaixa = texto(q, "TIPODOCUMENTOBAIXA");
    c->Documentobaixa = texto(q, "DOCUMENTOBAIXA");
    c->Valorreservado = real(q, "VALORRESERVADO");
    c->CodEmpresaOrigem = textoSe(q, "CODEMPRESAORIGEM", c->CodEmpresaOrigem);
    lista->Add(std::move(c));
  }
  return lista;
}

// Adds up the credit reserved for one pre-sale through Listar: rows of 10 and 5.5 give 15.5. A
// pre-sale without rows gives 0, because the loop tests the null list before it counts.
double TDavpv_creditoDaoImpl::SomarValorReservado(const QString& codEmpresa, const QString& idDavpv)
{
  try {
    const auto lista = Listar(QStringLiteral("CodEmpresa = %1 and id_davPv = %2")
                                .arg(FParametroTextoSQL(QStringLiteral("CODEMPRESA")),
                                     FParametroTextoSQL(QStringLiteral("ID_DAVPV"))),
                              {{QStringLiteral("CODEMPRESA"), codEmpresa}, {QStringLiteral("ID_DAVPV"), idDavpv}});
    double soma = 0;
    for (int i = 0; lista && i < lista->Count(); ++i) soma += lista->GetItem(i)->Valorreservado;
    return soma;
  } catch (const EErro& e) {
    // Raises a new plain EErro with the same message; a derived class of the caught one is not
    // carried on.
    throw EErro(e.mensagem());
  }
}

// Loads the receivable by the pre-sale key, or null without a row. Codprazo is copied as a code;
// no description is looked up here.
std::unique_ptr<TDavpv_receber> TDavpv_receberDaoImpl::Buscar(const QString& codEmpresa, const QString& idDavpv)
{
  TConsulta q(FConexao);
  abrirChave(q, QStringLiteral("Select CodEmpresa, Id_davpv, Codprazo, Valor, TipoDoc, EncargoPrazo From Davpv_receber"),
             codEmpresa, idDavpv);
  if (q.IsEmpty()) return nullptr;
  auto r = std::make_unique<TDavpv_receber>();
  r->CodEmpresa = texto(q, "CODEMPRESA");
  r->Id_davpv = texto(q, "ID_DAVPV");
  r->Codprazo = texto(q, "CODPRAZO");
  r->Valor = real(q, "VALOR");
  r->TipoDoc = texto(q, "TIPODOC");
  r->EncargoPrazo = real(q, "ENCARGOPRAZO");
  return r;
}

// Lists instalments by their number, an order that the header's reader keeps when it takes the
// list over. The order by goes in as the last piece, since SQL wants it after the condition.
std::unique_ptr<TColDavpv_recebermanualparc> TDavpv_recebermanualparcDaoImpl::Listar(const QString& condicao,
                                                                                     const TValoresCondicao& valores)
{
  TConsulta q(FConexao);
  abrirCondicao(q,
                QStringLiteral("Select Codempresa, Id_davpv, Numeroparcela, Vencimento, Valor From "
                               "Davpv_recebermanualparc"),
                condicao, valores, QStringLiteral(" Order by Davpv_recebermanualparc.Numeroparcela "));
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColDavpv_recebermanualparc>();
  for (; !q.Eof(); q.Next()) {
    auto p = std::make_unique<TDavpv_recebermanualparc>();
    p->CodEmpresa = textoSe(q, "CODEMPRESA");
    p->Id_davpv = texto(q, "ID_DAVPV");
    p->Numeroparcela = inteiro(q, "NUMEROPARCELA");
    p->Vencimento = data(q, "VENCIMENTO");
    p->Valor = real(q, "VALOR");
    lista->Add(std::move(p));
  }
  return lista;
}

// Loads the header of a manual receivable, then its instalments with the same key. Without a
// header it returns null and the instalments are not looked for.
std::unique_ptr<TDavpv_recebermanualcab> TDavpv_recebermanualcabDaoImpl::Buscar(const QString& codEmpresa,
                                                                                const QString& idDavpv)
{
  TConsulta q(FConexao);
  abrirChave(q,
             QStringLiteral("Select CodEmpresa, Id_davpv, Dtemissao, Valorreceber, Taxajuros, Dtentrada, Valorentrada, "
                            "Numeroparcelas, Dtinicial, Intervalo, TipoDoc From Davpv_recebermanualcab"),
             codEmpresa, idDavpv);
  if (q.IsEmpty()) return nullptr;
  auto c = std::make_unique<TDavpv_recebermanualcab>();
  c->CodEmpresa = texto(q, "CODEMPRESA");
  c->Id_davpv = texto(q, "ID_DAVPV");
  c->Dtemissao = data(q, "DTEMISSAO");
  c->Valorreceber = real(q, "VALORRECEBER");
  c->Taxajuros = real(q, "TAXAJUROS");
  c->Dtentrada = data(q, "DTENTRADA");
  c->Valorentrada = real(q, "VALORENTRADA");
  c->Numeroparcelas = inteiro(q, "NUMEROPARCELAS");
  c->Dtinicial = data(q, "DTINICIAL");
  c->Intervalo = inteiro(q, "INTERVALO");
  c->TipoDoc = texto(q, "TIPODOC");
  // Listar takes a free condition, so the key is written out here with its markers; %1 and %2
  // receive marker texts, while the values go in the list.
  auto parcelas = TDavpv_recebermanualparcDaoImpl(FConexao).Listar(
    QStringLiteral("id_davpv = %1 and codempresa = %2")
      .arg(FParametroTextoSQL(QStringLiteral("ID_DAVPV")), FParametroTextoSQL(QStringLiteral("CODEMPRESA"))),
    {{QStringLiteral("ID_DAVPV"), idDavpv}, {QStringLiteral("CODEMPRESA"), codEmpresa}});
  // Null means no instalments, and the header then keeps the list it was made with; otherwise the
  // contents are moved, not copied.
  if (parcelas) c->Parcelas = std::move(*parcelas);
  return c;
}

// Loads the closing record of a DAV. The id comes first and the branch second, the reverse of the
// other readers by key here; both are QString, so the compiler does not catch a swap.
std::unique_ptr<TDav_encerramento> TDav_encerramentoDaoImpl::Buscar(const QString& idDav, const QString& codEmpresa)
{
  TConsulta q(FConexao);
  // The id column of this table is ID_DAV, so abrirChave, which compares ID_DAVPV, does not fit.
  q.setSQL(QStringLiteral("Select ID_ENCERRA, CODEMPRESA, ID_DAV, TROCOGERADO, CREDITOGERADO From DAV_ENCERRAMENTO "
                          "Where CODEMPRESA = ") +
           FParametroTextoSQL(QStringLiteral("CODEMPRESA")) + QStringLiteral(" and ID_DAV = ") +
           FParametroTextoSQL(QStringLiteral("ID_DAV")));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("ID_DAV")).setAsString(idDav);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto e = std::make_unique<TDav_encerramento>();
  e->Id_Encerra = inteiro(q, "ID_ENCERRA");
  e->Codempresa = texto(q, "CODEMPRESA");
  e->Id_dav = texto(q, "ID_DAV");
  e->TrocoGerado = real(q, "TROCOGERADO");
  e->CreditoGerado = real(q, "CREDITOGERADO");
  return e;
}

// Ties property names to the members of the class. The names are texts, so code that asks for a
// property by name depends on this spelling even if a member is renamed.
ORV_REGISTRA(TPagamentoDigital, orv::prop("Id", &TPagamentoDigital::Id),
             orv::prop("CodEmpresa", &TPagamentoDigital::CodEmpresa),
             orv::prop("TipoPedido", &TPagamentoDigital::TipoPedido),
             orv::prop("CodPedido", &TPagamentoDigital::CodPedido), orv::prop("ID_DAVPV", &TPagamentoDigital::ID_DAVPV),
             orv::prop("IdCarteiraDigital", &TPagamentoDigital::IdCarteiraDigital),
             orv::prop("IdPagamento", &TPagamentoDigital::IdPagamento), orv::prop("Valor", &TPagamentoDigital::Valor),
             orv::prop("Status", &TPagamentoDigital::Status), orv::prop("LinkQrCode", &TPagamentoDigital::LinkQrCode),
             orv::prop("Data", &TPagamentoDigital::Data),
             orv::prop("IdConfigCarteiraDigital", &TPagamentoDigital::IdConfigCarteiraDigital),
             orv::prop("PixOffline", &TPagamentoDigital::PixOffline),
             orv::prop("Documento", &TPagamentoDigital::Documento),
             orv::prop("IdLiqPagtoDigital", &TPagamentoDigital::IdLiqPagtoDigital),
             orv::prop("EndToEndID", &TPagamentoDigital::EndToEndID))

TPagamentoDigitalDAO::TPagamentoDigitalDAO(TConexaoBanco* conexao)
{
  // These fields tell the inherited code which table and registered class to work with; Listar
  // below uses only the connection.
  FConexao = conexao;
  FTabela = QStringLiteral("PAGAMENTODIGITAL");
  FClasseModelo = &TPagamentoDigital::classeEstatica();
}

std::unique_ptr<TColPagamentoDigital> TPagamentoDigitalDAO::Listar(const QString& condicao,
                                                                   const TValoresCondicao& valores)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT * FROM PAGAMENTODIGITAL"));
    const QString c = condicao.trimmed();
    // WHERE is looked for anywhere in the text and in any case: " where ID = 5" is added as it
    // stands, "ID = 5" gets the word in front. A condition of blanks adds nothing, so the whole
    // table is listed.
    if (!c.isEmpty()) q.SQL().Add(c.toUpper().contains(QLatin1String("WHERE")) ? condicao : QStringLiteral(" WHERE ") + condicao);
    vincular(q, valores);
    q.Open();
    if (q.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColPagamentoDigital>();
    for (; !q.Eof(); q.Next()) {
      auto p = std::make_unique<TPagamentoDigital>();
      p->Id = inteiro(q, "ID");
      p->CodEmpresa = textoSe(q, "CODEMPRESA");
      p->TipoPedido = textoSe(q, "TIPOPEDIDO");
      p->CodPedido = textoSe(q, "CODPEDIDO");
      p->ID_DAVPV = textoSe(q, "ID_DAVPV");
      p->IdCarteiraDigital = inteiroSe(q, "IDCARTEIRADIGITAL");
      p->IdPagamento = inteiroSe(q, "IDPAGAMENTO");
      p->Valor = real(q, "VALOR");
      p->Status = inteiro(q, "STATUS");
      p->LinkQrCode = textoSe(q, "LINKQRCODE");
      p->Data = data(q, "DATA");
      p->PixOffline = inteiroSe(q, "PIXOFFLINE");
      p->IdConfigCarteiraDigital = inteiroSe(q, "IDCONFIGCARTEIRADIGITAL");
      lista->Add(std::move(p));
    }
    return lista;
  } catch (const EErro& e) {
    // Puts the context before the cause. Only EErro is caught, so other exceptions pass unchanged.
    throw EErro(QStringLiteral("Houve um erro ao buscar a lista de pagamentos digitais.\r") + e.mensagem());
  }
}

// Gives the description for a payment term's code. A blank code answers with an empty text without
// a query, and a code without a row gives an empty text too, so the caller cannot tell the two
// apart.
QString TCondpagDaoImpl::BuscarDescricao(const QString& codPrazo)
{
  if (codPrazo.trimmed().isEmpty()) return {};
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("Select Condpag.Descricao From Condpag Where Condpag.Codprazo = ") +
             FParametroTextoSQL(QStringLiteral("CODPRAZO")));
    q.ParamByName(QStringLiteral("CODPRAZO")).setAsString(codPrazo);
    q.Open();
    return q.IsEmpty() ? QString() : texto(q, "DESCRICAO");
  } catch (const EErro& e) {
    // The class name follows the message after a carriage return, as in the lost-sales listing.
    throw EErro(e.mensagem() + QLatin1Char('\r') + e.nomeClasse());
  }
}
