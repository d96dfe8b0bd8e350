/*
 * Fills a TFormaPagamentoOrvalis with the means of payment of its orders, reading them from the
 * database through TConsulta and the pre-sale DAOs. PCarregaFormasPagamento clears the model and
 * then runs ten loading steps in a fixed order, where later steps read amounts and lists that
 * earlier ones left in the model. Nearly all steps have two paths: when the first order carries a
 * pre-sale id the data comes from the pre-sale tables, otherwise from the closings, receivables,
 * cheques and bank movements. The SQL is put together from condition fragments that carry their
 * own parameter values. Service orders linked to the orders are looked up once per load and shared
 * by the steps through member fields.
 */
#include "commerce/payments/UFormaPagamentoOrvalisDAO.h"
#include "commerce/orders/UClientesPedido.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "commerce/payments/ULeituraPagamentos.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "finance/cartoes/UCartconDao.h"
#include "finance/creditoscliente/UCreditosDaoImpl.h"
#include "params/UParametrosBO.h"
#include "params/UParanfe.h"
#include "params/UParatlm.h"
#include <atomic>
#include <functional>

// A condition written for the query and the values bound to its parameters.
// Every parameter gets a name of its own, so that conditions built apart can
// be joined in one query.
struct TFormaPagamentoOrvalisDAO::TCondicao {
  // Depending on who built it, this holds a bare condition, one starting with " where " or one led
  // by " OR ". What may be put before or after it follows from that.
  QString texto;
  // Pairs of parameter name (without the colon) and value. Binding goes by name, so their order
  // has no effect, but a name present in the text must have its pair here.
  TValoresCondicao valores;

  // The SQL of a new parameter holding the value (compared as text).
  QString valor(const QString& v)
  {
    // The counter is shared by the whole process and atomic, so conditions built on different
    // threads do not get the same name. The first call yields V1 and the text "CAST(:V1 AS
    // VARCHAR(60))".
    static std::atomic<int> sequencia{0};
    const QString nome = QStringLiteral("V%1").arg(++sequencia);
    valores.append({nome, v});
    return QStringLiteral("CAST(:%1 AS VARCHAR(60))").arg(nome);
  }
  // Looks at the text alone and counts blanks as empty. The cheque and bank steps use it to leave
  // before querying when no order gave a condition.
  bool vazia() const { return texto.trimmed().isEmpty(); }
  // No connective is added between the two texts, so the appended fragment must bring its own
  // leading " OR ". The values have to come along, or its parameters would stay unbound.
  void acrescentar(const TCondicao& outra)
  {
    texto += outra.texto;
    valores += outra.valores;
  }
};

using TCondicao = TFormaPagamentoOrvalisDAO::TCondicao;

using namespace leitura_pagamentos;

namespace {

// A term that is never true: it keeps a WHERE clause valid while matching no row. The blanks at
// both ends allow plain concatenation.
const QString kUmIgualDois = QStringLiteral(" 1 = 2 ");

// An order as the conditions see it: branch, type and code.
struct TChave {
  QString empresa, tipo, codigo;
};

// The order's own type and code, or its origin's when it has one.
TChave chavePedido(const TPedidos& p)
{
  // The origin's code alone decides, so type and code are always taken from the same document. The
  // branch is the order's own in both cases.
  const bool origem = !p.CodPedidoOrigem.isEmpty();
  return {p.CodEmpresa, origem ? p.TipoPedidoOrigem : p.TipoPedido, origem ? p.CodPedidoOrigem : p.CodPedido};
}

// One key per order, in list order and with repeats kept. The result is empty only when the model
// has no orders.
QList<TChave> chavesPedidos(const TFormaPagamentoOrvalis& m)
{
  QList<TChave> r;
  for (int i = 0; i < m.Pedidos.Count(); ++i) r << chavePedido(*m.Pedidos.GetItem(i));
  return r;
}

// One term per key over the given columns, each with the extra clause when
// given, joined by OR; with `comOr` each term is led by OR (to follow a
// "1 = 2").
TCondicao termos(const QList<TChave>& chaves, bool comOr, const QString& colEmpresa, const QString& colTipo,
                 const QString& colCodigo, const std::function<QString(TCondicao&)>& extra = {})
{
  TCondicao c;
  QStringList lista;
  for (const TChave& k : chaves) {
    // A key becomes "(branch = p1 and type = p2 and code = p3)". The order in which the three
    // valor calls run is not fixed by the language, which does no harm because each call stores
    // its name together with its own value.
    QString t = QStringLiteral("(") + colEmpresa + QStringLiteral(" = ") + c.valor(k.empresa) +
                QStringLiteral(" and ") + colTipo + QStringLiteral(" = ") + c.valor(k.tipo) + QStringLiteral(" and ") +
                colCodigo + QStringLiteral(" = ") + c.valor(k.codigo);
    // The clause is built on the same condition, so values it binds travel with the result. It
    // sits inside the key's parentheses and therefore restricts that key alone.
    if (extra) t += QStringLiteral(" and ") + extra(c);
    lista << t + QStringLiteral(")");
  }
  if (comOr) {
    for (const QString& t : lista) c.texto += QStringLiteral(" OR ") + t;
  } else {
    // The joined terms are not enclosed as a whole. A caller that adds an AND must wrap them in
    // parentheses, as the DAVPV_RECEBER query in PCarregaReceber does.
    c.texto = lista.join(QStringLiteral(" OR "));
  }
  return c;
}

// The order condition without leading OR, " 1 = 2 " when there is no order.
TCondicao semOr(TCondicao c)
{
  // Callers put " where " in front of the result, so an empty text would leave an incomplete
  // statement.
  if (c.vazia()) c.texto = kUmIgualDois;
  return c;
}

// Joins the three texts as they are, so each must bring its own separating blanks. Parameters
// exist once the SQL is set, hence the order: set the text, bind, open. Callers also reuse an open
// query here to try a second table, which replaces the former result.
void abrir(TConsulta& q, const QString& sql, const TCondicao& c = {}, const QString& depois = {})
{
  q.setSQL(sql + c.texto + depois);
  for (const auto& [nome, valor] : c.valores) q.ParamByName(nome).setAsString(valor.toString());
  q.Open();
}

// The origin-document condition, led by OR: per order with a code, its
// branch (or "ZZ" with CODEMPRESAORIGEM null or the branch, in the variant)
// and NumDocOrig = type and code (or type, code and the invoice series).
TCondicao filtroNumDocOrig(const TFormaPagamentoOrvalis& m, bool zz)
{
  TCondicao c;
  for (int i = 0; i < m.Pedidos.Count(); ++i) {
    const TPedidos& p = *m.Pedidos.GetItem(i);
    // The order's own code is tested even where the origin's would be used below. If no order has
    // a code the result is empty, and the caller decides what that means.
    if (p.CodPedido.isEmpty()) continue;
    QString empresa;
    if (zz) {
      // For branch "01" this accepts rows of "01" or "ZZ" whose CODEMPRESAORIGEM is null or "01".
      // Without the second half, "ZZ" rows that came from other branches would match too.
      empresa = QStringLiteral("(CodEmpresa = ") + c.valor(p.CodEmpresa) + QStringLiteral(" or CodEmpresa = ") +
                c.valor(QStringLiteral("ZZ")) + QStringLiteral(") and (CODEMPRESAORIGEM is null or CODEMPRESAORIGEM = ") +
                c.valor(p.CodEmpresa) + QStringLiteral(")");
    } else {
      empresa = QStringLiteral("CodEmpresa = ") + c.valor(p.CodEmpresa);
    }
    QString documento;
    if (!p.CodPedidoOrigem.isEmpty()) {
      documento = QStringLiteral("NumDocOrig = ") + c.valor(p.TipoPedidoOrigem + p.CodPedidoOrigem);
    } else {
      // Type and code are joined without a separator: type "55" and code "00001234" give
      // "5500001234". The cheque and bank steps later cut this value apart by position, so its
      // layout must not change.
      documento = QStringLiteral("(NumDocOrig = ") + c.valor(p.TipoPedido + p.CodPedido) +
                  QStringLiteral(" or NumDocOrig = ") + c.valor(p.TipoPedido + p.CodPedido + m.Serie) +
                  QStringLiteral(")");
    }
    c.texto += QStringLiteral(" OR (") + empresa + QStringLiteral(" and ") + documento + QStringLiteral(")");
  }
  return c;
}

// The closing of an invoice of several orders: the model's branch, invoice
// number and series (columns of the given table prefix).
TCondicao condicaoNota(const TFormaPagamentoOrvalis& m, const QString& tabela = {})
{
  // The text already starts with " where ", so it can be extended with " and ..." but not appended
  // to another condition. The prefix must include the dot, as in "CONVENCEFATVARPED.".
  TCondicao c;
  c.texto = QStringLiteral(" where ") + tabela + QStringLiteral("CODEMPRESA = ") + c.valor(m.CodEmpresa) +
            QStringLiteral(" and ") + tabela + QStringLiteral("NUMERONFE = ") + c.valor(m.NumNF) +
            QStringLiteral(" and ") + tabela + QStringLiteral("SERIENFE = ") + c.valor(m.Serie);
  return c;
}

// The first order decides for the whole model. The count is tested first because GetItem(0) needs
// an order to return.
bool preVenda(const TFormaPagamentoOrvalis& m)
{
  return m.Pedidos.Count() > 0 && !m.Pedidos.GetItem(0)->Id_davpv.isEmpty();
}

// Needs at least one order; the callers make sure by testing preVenda first.
QString idDavpv(const TFormaPagamentoOrvalis& m) { return m.Pedidos.GetItem(0)->Id_davpv; }

// The pre-sale key as a condition: branch and id.
TCondicao chaveDavpv(const TFormaPagamentoOrvalis& m, const QString& empresa)
{
  // Has no " where " because the text is handed to the Listar methods together with its values.
  // Being made of ANDs alone, it can take further " AND ..." clauses without parentheses.
  TCondicao c;
  c.texto = QStringLiteral("CODEMPRESA = ") + c.valor(empresa) + QStringLiteral(" AND ID_DAVPV = ") +
            c.valor(idDavpv(m));
  return c;
}


// Runs a step; a failure comes out with the step's text in front.
template <class F>
void etapa(const QString& prefixo, F&& f)
{
  // Runs the step at once. What the step had already put in the model stays there when it fails,
  // and the new EErro keeps the message but not the type of the original exception. Exceptions
  // outside these two types pass through unchanged.
  try {
    f();
  } catch (const EErro& e) {
    throw EErro(prefixo + e.mensagem());
  } catch (const std::exception& e) {
    throw EErro(prefixo + QString::fromUtf8(e.what()));
  }
}

// The card kind of an administrator's card model.
int tipoCartao(int modelo)
{
  // Models 0 and 1 share kind 1; from 2 to 5 the kind is the model plus one, so model 3 gives 4.
  switch (modelo) {
  case 0:
  case 1: return 1;
  case 2: return 3;
  case 3: return 4;
  case 4: return 5;
  case 5: return 6;
  default: return 0; // -1 (not set) and any model not known
  }
}

QString codigoFormaFinanciamento(const QString& forma)
{
  // Six letters are compared without regard to case, so "Carnet 12x" gives "01" and "CHEQUES"
  // gives "02". Anything else, an empty text included, gives "03".
  const QString inicio = forma.left(6).toUpper();
  if (inicio == QLatin1String("CARNET")) return QStringLiteral("01");
  if (inicio == QLatin1String("CHEQUE")) return QStringLiteral("02");
  return QStringLiteral("03");
}

// Empty when no branch is logged in. The callers choose their own fallback: the layout check is
// then off, and the pre-sale cheques are looked up under the model's branch.
QString filialLogada()
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
}

// The width has to agree with the eight characters that the cheque and bank steps read after the
// two-character type in NumDocOrig.
QString zeros8(const QString& id) { return TFuncoesTexto::FZeroEsquerda(id, 8); }

// Being [[noreturn]], it ends the path on which the administrator is null, so callers can use the
// pointer right after their test.
[[noreturn]] void administradoraAusente(const QString& codigo)
{
  throw EErro(QStringLiteral("A administradora de cartão %1 não está cadastrada.").arg(codigo.trimmed()));
}

} // namespace

TFormaPagamentoOrvalisDAO::TFormaPagamentoOrvalisDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
// Defaulted here rather than in the class because TCondicao is complete only in this file, and the
// members holding the service-order filters need the full type to delete it.
TFormaPagamentoOrvalisDAO::~TFormaPagamentoOrvalisDAO() = default;

void TFormaPagamentoOrvalisDAO::PCarregaFormasPagamento(TFormaPagamentoOrvalis* modelo, bool somenteCreditos)
{
  // A null model is ignored. A model without orders is still cleared before the return, so it does
  // not keep payments of an earlier load.
  if (!modelo) return;
  TFormaPagamentoOrvalis& m = *modelo;
  PLimpar(m);
  if (m.Pedidos.Count() == 0) return;
  // The order of the steps matters. Creditos looks at the cash set by Dinheiro or Receber and at
  // the list filled by Cheques, and TrocoCredito takes change out of the cash already loaded. The
  // first failing step stops the rest.
  etapa(QStringLiteral("Erro ao buscar pagamento dinheiro.\rMotivo: "), [&] { PCarregaDinheiro(m); });
  etapa(QStringLiteral("Erro ao buscar pagamento TEF.\rMotivo: "), [&] { PCarregaCartaoTEF(m); });
  etapa(QStringLiteral("Erro ao preencher convênio.\rMotivo: "), [&] { PCarregaConvenios(m); });
  etapa(QStringLiteral("Erro ao preencher Receber.\rMotivo: "), [&] { PCarregaReceber(m); });
  etapa(QStringLiteral("Erro ao buscar pagamento cheque.\rMotivo:"), [&] { PCarregaCheques(m); });
  // somenteCreditos affects this step alone, and there only the movements read outside a pre-sale.
  etapa(QStringLiteral("Erro ao buscar pagamento banco. \rMotivo: "), [&] { PCarregaBancos(m, somenteCreditos); });
  // With an empty prefix the step's message comes out as it was raised.
  etapa(QString(), [&] { PCarregaFinanciamento(m); });
  etapa(QStringLiteral("Erro ao buscar pagamento aproveitamento credito.\rMotivo: "), [&] { PCarregaCreditos(m); });
  etapa(QStringLiteral("Erro ao buscar pagamento credito troco.\rMotivo:"), [&] { PCarregaTrocoCredito(m); });
  etapa(QString(), [&] { PCarregaPagamentosDigitais(m); });
}

void TFormaPagamentoOrvalisDAO::PLimpar(TFormaPagamentoOrvalis& m)
{
  // The steps append to these lists, so loading the same model twice without clearing would double
  // the payments. Creditos is not emptied here: PCarregaCreditos does it, and relies on
  // ValorCredito being 0 at that point.
  m.ValorCredito = 0;
  m.ValorDinheiro = 0;
  m.Bancos.Clear();
  m.Convenios.Clear();
  m.Cheques.Clear();
  m.PagamentosDigitais.Clear();
  m.CondicaoPagamento.SetCodPrazo(QString());
  m.CondicaoPagamento.SetValorTotal(0);
  m.CondicaoPagamento.Parcelas().Clear();
  m.Financiamento.CodFinanceira.clear();
  m.Financiamento.Valor = 0;
  m.Financiamento.Tac = 0;
  m.Financiamento.TacLoja = 0;
  m.Financiamento.Coeficiente.clear();
  m.PossuiCredito = false;
  FParametros = TParametrosBO::NovaInstancia(FConexao);
  // Unset means "not looked up yet", which is different from false. Together with the
  // service-order flags below, this makes the cached answers last for one load.
  FLayout400.reset();
  FOrdensServicoMontadas = false;
  FOrdemServicoEncontrada = false;
  // The filters must exist before any step runs: PMontaOrdensServico assigns through these
  // pointers and the steps dereference them without a test.
  FFiltroOSNumDocOrig = std::make_unique<TCondicao>();
  FFiltroOSTipoPedido = std::make_unique<TCondicao>();
  FCodPrazoOS.clear();
}

// ---- shared lookups

void TFormaPagamentoOrvalisDAO::PValidaClienteAdministradora(const QString& codCliente)
{
  // The branch's NF-e layout is read at the first call of a load and kept, as this method runs
  // once per card or convenio row. Without a logged-in branch or its parameters the answer is
  // false.
  if (!FLayout400) {
    const QString filial = filialLogada();
    const auto paranfe = filial.isEmpty() ? nullptr : FParametros->getParaNFe(filial);
    FLayout400 = paranfe && paranfe->GetVersaolayout() == QLatin1String("4.00");
  }
  // The checks below apply to layout "4.00" only; under any other the administrator may have no
  // customer at all.
  if (!*FLayout400) return;
  const std::unique_ptr<IClientesPedido> clientes = TClientesPedido::criar(FConexao);
  const std::unique_ptr<TObjeto> cliente = clientes ? clientes->BuscarPorCodigo(codCliente) : nullptr;
  // An unknown code ends in the same error as an administrator without a customer, because neither
  // yields a customer to check.
  if (!cliente)
    throw EErro(QStringLiteral("A administradora de cartão utilizada, deve estar associada a um cliente."));
  // The customer arrives as a plain TObjeto, so its fields are read by property name. The names
  // must match the properties exactly as the class publishes them.
  const auto campo = [&](const char* nome) {
    return TFuncoesObjetos::FGetPropriedade(cliente.get(), QLatin1String(nome)).toString();
  };
  if (campo("PESSOA_FJ") != QLatin1String("J"))
    throw EErro(QStringLiteral("O cliente associado a administradora de cartão deve ser pessoa jurídica.\n\n"
                               "Para realizar a alteração acesse:\nCadastro de cliente > Tipo Pessoa = \"J\"."));
  const QString cgc = campo("CGCCPF");
  if (cgc.trimmed().isEmpty())
    throw EErro(QStringLiteral("O cliente associado a administradora de cartão deve possuir um CNPJ válido."));
  // Without a logged-in branch there is nothing to compare with and this last check is skipped.
  // The two numbers are compared as stored, without normalising them.
  if (TSessao::get()->existeFilialLogada() && cgc == TSessao::get()->getFilialLogada()->GetCgc())
    throw EErro(QStringLiteral(
      "O cliente associado a administradora de cartão deve possuir um CNPJ diferente do CNPJ da filial."));
}

// Returns the id and payment term of the service order closed into the given order, both empty
// when there is none. The order's code is in the closing table while type, customer and branch are
// in the header, hence the join. The first row is taken.
std::pair<QString, QString> TFormaPagamentoOrvalisDAO::PBuscaOrdemServico(const QString& codEmpresa,
                                                                          const QString& tipoPedido,
                                                                          const QString& codPedido,
                                                                          const QString& codCliente)
{
  TConsulta q(FConexao);
  TCondicao c;
  c.texto = QStringLiteral(" where os_oscabecalho.tipopedido = ") + c.valor(tipoPedido) +
            QStringLiteral(" and os_osencerramento.codpedido = ") + c.valor(codPedido) +
            QStringLiteral(" and os_oscabecalho.CodCliente = ") + c.valor(codCliente) +
            QStringLiteral(" and os_oscabecalho.CodEmpresa = ") + c.valor(codEmpresa);
  abrir(q,
        QStringLiteral("select os_oscabecalho.idos_oscabecalho, os_oscabecalho.CodPrazo from os_oscabecalho "
                       "join os_osencerramento on os_osencerramento.idos_oscabecalho = os_oscabecalho.idos_oscabecalho"),
        c);
  if (q.IsEmpty()) return {};
  return {texto(q, "IDOS_OSCABECALHO"), texto(q, "CODPRAZO")};
}

void TFormaPagamentoOrvalisDAO::PMontaOrdensServico(const TFormaPagamentoOrvalis& m)
{
  // Each step that uses the filters calls this first instead of relying on an earlier one, since
  // PCarregaReceber can return before getting here. The flag keeps the repeated calls from
  // querying again.
  if (FOrdensServicoMontadas) return;
  TCondicao numDoc, tipoPedido;
  for (int i = 0; i < m.Pedidos.Count(); ++i) {
    const TPedidos& p = *m.Pedidos.GetItem(i);
    const auto [id, prazo] = PBuscaOrdemServico(p.CodEmpresa, p.TipoPedido, p.CodPedido, m.CodCliente);
    FCodPrazoOS = prazo;
    if (id.isEmpty()) continue;
    FOrdemServicoEncontrada = true;
    // Documents of a service order are numbered "OS" plus the padded id, so id 123 is searched as
    // "OS00000123", not under the order's own type and code.
    numDoc.texto += QStringLiteral(" OR (CodEmpresa = ") + numDoc.valor(p.CodEmpresa) +
                    QStringLiteral(" and NumDocOrig = ") + numDoc.valor(QStringLiteral("OS") + zeros8(id)) +
                    QStringLiteral(")");
    // The same service order again, for tables that keep type and code in separate columns, such
    // as PARCPEDC.
    tipoPedido.texto += QStringLiteral(" OR (CodEmpresa = ") + tipoPedido.valor(p.CodEmpresa) +
                        QStringLiteral(" and TipoPedido = ") + tipoPedido.valor(QStringLiteral("OS")) +
                        QStringLiteral(" and CodPedido = ") + tipoPedido.valor(zeros8(id)) + QStringLiteral(")");
  }
  *FFiltroOSNumDocOrig = numDoc;
  *FFiltroOSTipoPedido = tipoPedido;
  // Set last, so that if a query above fails, the next call builds the filters again instead of
  // using incomplete ones.
  FOrdensServicoMontadas = true;
}

// An empty result means either that the administrator was not found or that it has no term;
// Coalesce makes a null term look the same.
QString TFormaPagamentoOrvalisDAO::FCodPrazoAdministradora(const QString& codigo)
{
  TConsulta q(FConexao);
  TCondicao c;
  c.texto = QStringLiteral(" where Codigo = ") + c.valor(codigo);
  abrir(q, QStringLiteral("select Coalesce(CodPrazo, '') as CODPRAZO from CARTCON"), c);
  return q.IsEmpty() ? QString() : texto(q, "CODPRAZO");
}

// Finds the authorisation document on the receivable that a convenio payment produced. numDocOrig
// is type plus code, and codCliente is the administrator's customer from CARTCON, not the customer
// of the order.
QString TFormaPagamentoOrvalisDAO::FDoctoAutorizacao(const QString& codEmpresa, const QString& numDocOrig,
                                                     const QString& codVinculo, const QString& codAutorizacao,
                                                     const QString& codCliente)
{
  TConsulta q(FConexao);
  TCondicao c;
  c.texto = QStringLiteral(" where DOCUREC.CODEMPRESA = ") + c.valor(codEmpresa) +
            QStringLiteral(" and DOCUREC.NUMDOCORIG = ") + c.valor(numDocOrig) +
            QStringLiteral(" and DOCUREC.CODVINCULO = ") + c.valor(codVinculo) +
            QStringLiteral(" and DOCUREC.CODAUTORIZACAO = ") + c.valor(codAutorizacao) +
            QStringLiteral(" and DOCUREC.CODCLIENTE = ") + c.valor(codCliente);
  abrir(q, QStringLiteral("select DOCUREC.DOCTOAUTORIZACAO from DOCUREC"), c);
  return q.IsEmpty() ? QString() : texto(q, "DOCTOAUTORIZACAO");
}

namespace {
// The credit that a closing generated (TipoRegistro "C"), 0 without one.
double creditoGerado(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tipo, const QString& codigo,
                     const QString& codCliente)
{
  // Here type and code are matched in separate columns, unlike the joined NumDocOrig. The amount
  // of the first row is returned, without summing.
  TConsulta q(conexao);
  TCondicao c;
  c.texto = QStringLiteral(" where CodEmpresa = ") + c.valor(codEmpresa) + QStringLiteral(" and TipoDocumento = ") +
            c.valor(tipo) + QStringLiteral(" and Documento = ") + c.valor(codigo) +
            QStringLiteral(" and CodCliente = ") + c.valor(codCliente) + QStringLiteral(" and TipoRegistro = ") +
            c.valor(QStringLiteral("C"));
  abrir(q, QStringLiteral("select ValorMovimento from CREDITOS"), c);
  return q.IsEmpty() ? 0 : real(q, "VALORMOVIMENTO");
}

// The closing of one order (ENCEFAT): columns asked, nothing without a row.
void abrirEncerramento(TConsulta& q, const QString& colunas, const QString& codEmpresa, const QString& tipo,
                       const QString& codigo)
{
  // The query belongs to the caller, who may read just the columns it named in colunas and must
  // test IsEmpty before doing so.
  TCondicao c;
  c.texto = QStringLiteral(" where CodEmpresa = ") + c.valor(codEmpresa) + QStringLiteral(" and TipoPedido = ") +
            c.valor(tipo) + QStringLiteral(" and CodPedido = ") + c.valor(codigo);
  abrir(q, QStringLiteral("select ") + colunas + QStringLiteral(" from ENCEFAT"), c);
}
} // namespace

// Change to be charged to the cheques of a closing. Any cash in the closing makes it 0, because
// the change is then counted against the cash. Otherwise it is the recorded change or, when that
// is 0, the credit generated in its place: no cash, VlrTroco 0 and a credit of 15 give 15; with
// VlrDinheiro 50 the result is 0.
double TFormaPagamentoOrvalisDAO::FTrocoCheque(const QString& codEmpresa, const QString& tipoPedido,
                                               const QString& codPedido, const QString& codCliente)
{
  TConsulta q(FConexao);
  abrirEncerramento(q, QStringLiteral("VlrCheque, VlrChPreDatado, VlrDinheiro, VlrTroco"), codEmpresa, tipoPedido,
                    codPedido);
  const double dinheiro = q.IsEmpty() ? 0 : real(q, "VLRDINHEIRO");
  if (dinheiro > 0) return 0;
  const double troco = q.IsEmpty() ? 0 : real(q, "VLRTROCO");
  return troco != 0 ? troco : creditoGerado(FConexao, codEmpresa, tipoPedido, codPedido, codCliente);
}

// Follows the same rule as FTrocoCheque, and also adds the closing's VlrBanco to totalBanco, which
// the caller keeps across calls. A closing with cash returns before that addition and leaves the
// total untouched.
double TFormaPagamentoOrvalisDAO::FTrocoBanco(const QString& codEmpresa, const QString& tipoPedido,
                                              const QString& codPedido, const QString& codCliente, double& totalBanco)
{
  TConsulta q(FConexao);
  abrirEncerramento(q, QStringLiteral("VlrBanco, VlrDinheiro, VlrTroco"), codEmpresa, tipoPedido, codPedido);
  const double dinheiro = q.IsEmpty() ? 0 : real(q, "VLRDINHEIRO");
  if (dinheiro > 0) return 0;
  totalBanco += q.IsEmpty() ? 0 : real(q, "VLRBANCO");
  const double troco = q.IsEmpty() ? 0 : real(q, "VLRTROCO");
  return troco != 0 ? troco : creditoGerado(FConexao, codEmpresa, tipoPedido, codPedido, codCliente);
}

// ---- steps

void TFormaPagamentoOrvalisDAO::PCarregaDinheiro(TFormaPagamentoOrvalis& m)
{
  // Outside a pre-sale the cash is worked out from the closings in PCarregaReceber.
  if (!preVenda(m)) return;
  const auto d = TDavpv_dinheiroDaoImpl(FConexao).Buscar(m.CodEmpresa, idDavpv(m));
  // Without a record the value stays at the 0 set by PLimpar.
  if (d) m.ValorDinheiro = d->Valor;
}

void TFormaPagamentoOrvalisDAO::PCarregaCartaoTEF(TFormaPagamentoOrvalis& m)
{
  // Cards are read here for pre-sales alone; in the other case PCarregaConvenios reads what the
  // closings recorded.
  if (!preVenda(m)) return;
  const TCondicao c = chaveDavpv(m, m.CodEmpresa);
  const auto cartoes = TDavpv_cartaoDaoImpl(FConexao).Listar(c.texto, c.valores);
  if (!cartoes) return;
  for (int i = 0; i < cartoes->Count(); ++i) {
    const TDavpv_cartao* cartao = cartoes->GetItem(i);
    const TCartcon* adm = cartao->Administradora.get();
    // A card whose administrator was not loaded stops the whole load, since code, term and card
    // kind are taken from it.
    if (!adm) administradoraAusente(cartao->Codadm);
    PValidaClienteAdministradora(adm->GetCodcliente());
    // Cards go into the same list as the convenios and are told apart by tfpCartaoTEF. The card
    // kind has meaning for them; the convenios pass 0 there.
    m.Convenios.Add(std::make_unique<TFormaConvenio>(
      adm->GetCodigo(), QString(), TTipoFormaPagamentoUtil::GetDescricao(tfpCartaoTEF), adm->GetCodprazo(), QString(),
      QString(), cartao->ValorTotal(), 0, tfpCartaoTEF, tipoCartao(adm->GetModeloCartao())));
  }
}

void TFormaPagamentoOrvalisDAO::PCarregaConvenios(TFormaPagamentoOrvalis& m)
{
  // An id made of blanks passes preVenda but cannot identify a pre-sale, so such a model is
  // treated here as an ordinary sale.
  if (preVenda(m) && !idDavpv(m).trimmed().isEmpty()) {
    TCondicao c = chaveDavpv(m, m.CodEmpresa);
    // Leaves out rows without a convenio code, which would otherwise end in the
    // missing-administrator error below.
    c.texto += QStringLiteral(" AND CODCONVENIO IS NOT NULL AND CODCONVENIO <> ''");
    const auto convenios = TDavpv_convenioDaoImpl(FConexao).Listar(c.texto, c.valores);
    if (!convenios) return;
    for (int i = 0; i < convenios->Count(); ++i) {
      const TDavpv_convenio* cv = convenios->GetItem(i);
      const TCartcon* adm = cv->Convenio.get();
      if (!adm) administradoraAusente(cv->Codconvenio);
      PValidaClienteAdministradora(adm->GetCodcliente());
      m.Convenios.Add(std::make_unique<TFormaConvenio>(adm->GetCodigo(), cv->Matricula, cv->Conveniado,
                                                       adm->GetCodprazo(), QString(), QString(), cv->Valor, 1,
                                                       tfpConvenio, 0));
    }
    // Once the pre-sale path is taken the closings are not consulted, even if the list came back
    // empty.
    return;
  }
  // For type "VP" one invoice closes several orders. Its payments may be stored per invoice
  // instead of per order, so the queries below get a second table to try.
  const bool variosPedidos = m.TipoPedido == QLatin1String("VP");
  const QList<TChave> chaves = chavesPedidos(m);
  {
    TConsulta q(FConexao);
    // The left join used with this condition keeps rows whose CONVENIO has no CARTCON record; an
    // inner join would silently drop those payments.
    TCondicao c = semOr(termos(chaves, false, QStringLiteral("CONVENCEFAT.CODEMPRESA"),
                               QStringLiteral("CONVENCEFAT.TIPOPEDIDO"), QStringLiteral("CONVENCEFAT.CODPEDIDO")));
    c.texto = QStringLiteral(" where ") + c.texto;
    abrir(q,
          QStringLiteral("select CONVENCEFAT.CODEMPRESA, CONVENCEFAT.TIPOPEDIDO, CONVENCEFAT.CODPEDIDO, "
                         "CONVENCEFAT.CONVENIO, CONVENCEFAT.MATRICULA, CONVENCEFAT.CONVENIADO, CONVENCEFAT.VALOR, "
                         "CONVENCEFAT.CODAUTORIZACAO, CARTCON.CODCLIENTE from CONVENCEFAT left join CARTCON on "
                         "CARTCON.CODIGO = CONVENCEFAT.CONVENIO"),
          c);
    // The per-invoice table is tried only when the per-order one gave nothing, so a payment is not
    // taken from both.
    if (q.IsEmpty() && variosPedidos) {
      const TCondicao n = condicaoNota(m, QStringLiteral("CONVENCEFATVARPED."));
      abrir(q,
            QStringLiteral("select CONVENCEFATVARPED.CONVENIO, CONVENCEFATVARPED.MATRICULA, "
                           "CONVENCEFATVARPED.CONVENIADO, CONVENCEFATVARPED.VALOR, CONVENCEFATVARPED.CODAUTORIZACAO, "
                           "CARTCON.CODCLIENTE from CONVENCEFATVARPED left join CARTCON on CARTCON.CODIGO = "
                           "CONVENCEFATVARPED.CONVENIO"),
            n);
    }
    if (!q.IsEmpty()) {
      for (; !q.Eof(); q.Next()) {
        // Validation comes before the item is built, so an administrator that does not qualify
        // raises an error and nothing is added for that row.
        PValidaClienteAdministradora(texto(q, "CODCLIENTE"));
        auto f = std::make_unique<TFormaConvenio>();
        f->Codigo = texto(q, "CONVENIO");
        f->Matricula = texto(q, "MATRICULA");
        f->Conveniado = texto(q, "CONVENIADO");
        f->Valor = real(q, "VALOR");
        f->CodAutorizacao = texto(q, "CODAUTORIZACAO");
        if (!variosPedidos)
          f->DocAutorizacao = FDoctoAutorizacao(texto(q, "CODEMPRESA"), texto(q, "TIPOPEDIDO") + texto(q, "CODPEDIDO"),
                                                f->Codigo, f->CodAutorizacao, texto(q, "CODCLIENTE"));
        // Runs a query of its own for each row; q stays open on the current row meanwhile.
        f->CodPrazo = FCodPrazoAdministradora(f->Codigo);
        f->Detalhado = 1;
        m.Convenios.Add(std::move(f));
      }
      // Detail rows win. The summary columns of ENCEFAT below are read only when there were none,
      // since using both would count the same convenio twice.
      return;
    }
  }
  TConsulta q(FConexao);
  TCondicao c = semOr(termos(chaves, false, QStringLiteral("ENCEFAT.CODEMPRESA"), QStringLiteral("ENCEFAT.TIPOPEDIDO"),
                             QStringLiteral("ENCEFAT.CODPEDIDO")));
  c.texto = QStringLiteral(" where ") + c.texto;
  abrir(q,
        QStringLiteral("select ENCEFAT.CONVENIO, ENCEFAT.MATRICULA, ENCEFAT.CONVENIADO, ENCEFAT.VLRCONVENIO, "
                       "CARTCON.CODCLIENTE from ENCEFAT left join CARTCON on CARTCON.CODIGO = ENCEFAT.CONVENIO"),
        c);
  if (q.IsEmpty() && variosPedidos) {
    const TCondicao n = condicaoNota(m, QStringLiteral("ENCEFATVARIOSPEDIDOS."));
    abrir(q,
          QStringLiteral("select ENCEFATVARIOSPEDIDOS.CONVENIO, ENCEFATVARIOSPEDIDOS.MATRICULA, "
                         "ENCEFATVARIOSPEDIDOS.CONVENIADO, ENCEFATVARIOSPEDIDOS.VLRCONVENIO, CARTCON.CODCLIENTE from "
                         "ENCEFATVARIOSPEDIDOS left join CARTCON on CARTCON.CODIGO = ENCEFATVARIOSPEDIDOS.CONVENIO"),
          n);
  }
  for (; !q.IsEmpty() && !q.Eof(); q.Next()) {
    const QString codigo = texto(q, "CONVENIO");
    // Closings paid by other means have no convenio. They must be skipped before the validation,
    // which under layout "4.00" would raise an error for lack of a customer.
    if (codigo.isEmpty()) continue;
    PValidaClienteAdministradora(texto(q, "CODCLIENTE"));
    auto f = std::make_unique<TFormaConvenio>();
    f->Codigo = codigo;
    f->Matricula = texto(q, "MATRICULA");
    f->Conveniado = texto(q, "CONVENIADO");
    f->Valor = real(q, "VLRCONVENIO");
    f->CodPrazo = FCodPrazoAdministradora(codigo);
    // Marks the item as coming from the closing's summary, where no authorisation code is read;
    // items from detail rows carry 1.
    f->Detalhado = 0;
    m.Convenios.Add(std::move(f));
  }
}

void TFormaPagamentoOrvalisDAO::PCarregaReceber(TFormaPagamentoOrvalis& m)
{
  // A reference, so every setting below changes the model directly.
  TCondicaoPagamento& cp = m.CondicaoPagamento;
  if (preVenda(m)) {
    // A pre-sale has its amount on account either under a payment term, read here, or as
    // instalments typed by hand, read below. The term is tried first and excludes the other.
    if (const auto r = TDavpv_receberDaoImpl(FConexao).Buscar(m.CodEmpresa, idDavpv(m))) {
      cp.SetCodPrazo(r->Codprazo);
      cp.SetValorTotal(r->Valor);
      cp.SetTipoDocto(r->TipoDoc);
      cp.PrazoInformado = true;
      return;
    }
    const auto cab = TDavpv_recebermanualcabDaoImpl(FConexao).Buscar(m.CodEmpresa, idDavpv(m));
    // With neither record the condition stays as PLimpar left it.
    if (!cab) return;
    cp.SetValorTotal(cab->Valorreceber);
    cp.SetQtdeParcelas(cab->Parcelas.Count());
    cp.SetDt_Emissao(cab->Dtemissao.date());
    cp.SetTipoDocto(cab->TipoDoc);
    // The instalments keep the due dates and amounts entered, with no rounding or adjustment to
    // the total.
    for (int i = 0; i < cab->Parcelas.Count(); ++i) {
      const TDavpv_recebermanualparc* p = cab->Parcelas.GetItem(i);
      cp.Parcelas().Add(std::make_unique<TParcelas>(QString(), QString(), p->Vencimento.date(), p->Valor, 0));
    }
    return;
  }

  const QList<TChave> chaves = chavesPedidos(m);
  const bool variosPedidos = m.TipoPedido == QLatin1String("VP");
  // Safe to read without a count test because PCarregaFormasPagamento returns before the steps
  // when there are no orders.
  const QString tipoPrimeiro = m.Pedidos.GetItem(0)->TipoPedido;

  // 1. Cash and the total on account of the closings.
  {
    TConsulta q(FConexao);
    TCondicao c = semOr(termos(chaves, false, QStringLiteral("CodEmpresa"), QStringLiteral("TipoPedido"),
                               QStringLiteral("CodPedido")));
    c.texto = QStringLiteral(" where ") + c.texto;
    abrir(q, QStringLiteral("select VLRDINHEIRO, VLRTROCO, VLRRECEBER from ENCEFAT"), c);
    if (q.IsEmpty() && variosPedidos) {
      const TCondicao n = condicaoNota(m);
      abrir(q, QStringLiteral("select VLRDINHEIRO, VLRTROCO, VLRRECEBER from ENCEFATVARIOSPEDIDOS"), n);
    }
    double dinheiro = 0, total = 0;
    for (; !q.IsEmpty() && !q.Eof(); q.Next()) {
      const double d = real(q, "VLRDINHEIRO");
      // Change is deducted only in closings that received cash. One with cash 100 and change 20
      // plus one with no cash and change 5 give 80, not 75.
      if (d > 0) dinheiro += d - real(q, "VLRTROCO");
      total += real(q, "VLRRECEBER");
    }
    // Overwrites the value instead of adding to it; PCarregaDinheiro set nothing, as this is not a
    // pre-sale.
    m.ValorDinheiro = dinheiro;
    cp.SetValorTotal(total);
  }

  // 2. The term of the closings, or of the orders not yet billed.
  QString prazo;
  {
    TConsulta q(FConexao);
    // The extra clause leaves out closings with an empty term, so that they do not hide the term
    // of another order of the same sale.
    TCondicao c = semOr(termos(chaves, false, QStringLiteral("ENCEFAT.CODEMPRESA"), QStringLiteral("ENCEFAT.TIPOPEDIDO"),
                               QStringLiteral("ENCEFAT.CODPEDIDO"),
                               [](TCondicao&) { return QStringLiteral("ENCEFAT.CODPRAZO <> ''"); }));
    c.texto = QStringLiteral(" where ") + c.texto;
    abrir(q, QStringLiteral("select ENCEFAT.CODPEDIDO, ENCEFAT.CODPRAZO from ENCEFAT"), c,
          QStringLiteral(" order by ENCEFAT.CODPEDIDO"));
    if (q.IsEmpty() && variosPedidos) {
      TCondicao n = condicaoNota(m);
      n.texto += QStringLiteral(" and CODPRAZO <> ''");
      abrir(q, QStringLiteral("select NUMERONFE, CODPRAZO from ENCEFATVARIOSPEDIDOS"), n,
            QStringLiteral(" order by NUMERONFE"));
    }
    if (!q.IsEmpty()) {
      cp.PrazoInformado = true;
      // When the closings have different terms, the one with the lowest order code is used,
      // because of the ORDER BY.
      prazo = texto(q, "CODPRAZO");
    } else {
      // Orders are asked only when no closing gave a term, and just those still marked FATURADO
      // "N". The extra clause binds that "N" through the condition it receives, which keeps its
      // value with the rest.
      TCondicao p = semOr(termos(chaves, false, QStringLiteral("PEDIDOC.CODEMPRESA"), QStringLiteral("PEDIDOC.TIPOPEDIDO"),
                                 QStringLiteral("PEDIDOC.CODPEDIDO"), [](TCondicao& t) {
                                   return QStringLiteral("PEDIDOC.CODPRAZO <> '' and PEDIDOC.FATURADO = ") +
                                          t.valor(QStringLiteral("N"));
                                 }));
      p.texto = QStringLiteral(" where ") + p.texto;
      abrir(q, QStringLiteral("select PEDIDOC.CODPEDIDO, PEDIDOC.CODPRAZO from PEDIDOC"), p,
            QStringLiteral(" order by PEDIDOC.CODPEDIDO"));
      if (!q.IsEmpty()) {
        prazo = texto(q, "CODPRAZO");
        cp.PrazoInformado = true;
      }
    }
  }
  // 3.
  cp.SetCodPrazo(prazo);
  // 4. Term at sight with cash on an invoice: nothing on account.
  if (prazo == QLatin1String("000") && m.ValorDinheiro > 0 &&
      (tipoPrimeiro == QLatin1String("55") || tipoPrimeiro == QLatin1String("56"))) {
    // The return leaves the receivables, the budget and the instalments unread, as there is no
    // amount on account for them to describe.
    cp.SetValorTotal(0);
    cp.SetCodPrazo(QString());
    return;
  }
  // 5. Document type and cash account of the receivables of the sale.
  if (!cp.GetCodPrazo().trimmed().isEmpty()) {
    PMontaOrdensServico(m);
    TCondicao c;
    // Gives the OR-led fragments below something to follow, and makes the query return nothing
    // when they are both empty.
    c.texto = QStringLiteral(" where 1 = 2");
    c.acrescentar(filtroNumDocOrig(m, false));
    c.acrescentar(*FFiltroOSNumDocOrig);
    TConsulta q(FConexao);
    abrir(q, QStringLiteral("select TipoDocto, ContaCxa from DOCUREC"), c);
    // Without a receivable both fields are emptied, so values from an earlier load do not remain.
    cp.SetContaCxa(q.IsEmpty() ? QString() : texto(q, "CONTACXA"));
    cp.SetTipoDocto(q.IsEmpty() ? QString() : texto(q, "TIPODOCTO"));
  }
  // 6. A budget not yet turned into an order.
  if (!m.CodOrcamento.trimmed().isEmpty()) {
    TConsulta q(FConexao);
    TCondicao c;
    // A budget whose CodPedidoExp is filled is not found here, and the method goes on to the
    // instalments of the order.
    c.texto = QStringLiteral(" where CodEmpresa = ") + c.valor(m.CodEmpresa) + QStringLiteral(" and CodOrc = ") +
              c.valor(m.CodOrcamento) + QStringLiteral(" and (CodPedidoExp is null or CodPedidoExp = '')");
    QString colunas = QStringLiteral("CodPrazo, TotalOrcamento, DataOrcamento, DataAlteracao");
    // The numbers have two digits: VencParc01 and VlrParc01 up to VencParc06 and VlrParc06.
    for (int n = 1; n <= 6; ++n) colunas += QStringLiteral(", VencParc%1, VlrParc%1").arg(n, 2, 10, QLatin1Char('0'));
    abrir(q, QStringLiteral("select ") + colunas + QStringLiteral(" from ORCCABE"), c);
    if (!q.IsEmpty()) {
      TConsulta conv(FConexao);
      TCondicao cc;
      cc.texto = QStringLiteral(" where CodEmpresa = ") + cc.valor(m.CodEmpresa) + QStringLiteral(" and CodOrc = ") +
                 cc.valor(m.CodOrcamento);
      abrir(conv, QStringLiteral("select CodConvenio, Valor from ORCCONVENIO"), cc);
      // A budget paid through a convenio adds that convenio and no instalments, and the total
      // stays as step 1 found it.
      if (!conv.IsEmpty()) {
        auto f = std::make_unique<TFormaConvenio>();
        f->Codigo = texto(conv, "CODCONVENIO");
        f->Valor = real(conv, "VALOR");
        m.Convenios.Add(std::move(f));
      } else {
        cp.SetValorTotal(real(q, "TOTALORCAMENTO"));
        // Zero leaves the due dates as they were stored.
        qint64 deslocamento = 0;
        if (m.AjustarVencimentosOrcamento) {
          const QDateTime alteracao = data(q, "DATAALTERACAO");
          const QDate base = alteracao.isValid() ? alteracao.date() : data(q, "DATAORCAMENTO").date();
          // Moves all due dates by the days between the budget's last change (or its own date, if
          // never changed) and the session's movement date. Last changed on 10 March and sold on
          // 15 March gives 5, so a due date of 9 April becomes 14 April.
          if (base.isValid()) deslocamento = base.daysTo(TSessao::get()->getDataMovimento());
        }
        for (int n = 1; n <= 6; ++n) {
          const QString sufixo = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
          const TCampo& venc = q.FieldByName(QStringLiteral("VENCPARC") + sufixo);
          // Skips an empty due date without ending the loop, so a gap does not hide the
          // instalments after it.
          if (venc.IsNull()) continue;
          cp.Parcelas().Add(std::make_unique<TParcelas>(QString(), QString(), venc.AsDateTime().date().addDays(deslocamento),
                                                        q.FieldByName(QStringLiteral("VLRPARC") + sufixo).AsFloat(), 0));
        }
        // A budget without due dates has nothing on account, so its total must not stay as an
        // amount to receive.
        if (cp.Parcelas().Count() == 0) cp.SetValorTotal(0);
      }
      // A budget that was found settles the condition; the steps from 7 on are not run.
      return;
    }
  }
  // 7. The order's own instalments (PARCPEDC), or those of its service order.
  bool leuParcelas = false;
  if (prazo.trimmed().isEmpty()) {
    PMontaOrdensServico(m);
    // From here on prazo may be the service order's term. The model gets it in step 8, where the
    // flag shows that a service order exists.
    prazo = FCodPrazoOS;
    TCondicao c;
    c.texto = QStringLiteral(" where 1 = 2");
    if (FOrdemServicoEncontrada) {
      // The sales on account that the service-order module records.
      TConsulta t(FConexao);
      TCondicao e;
      e.texto = QStringLiteral(" where os_propriedade.codempresa = ") + e.valor(filialLogada());
      abrir(t, QStringLiteral("select os_propriedade.tipodoctovendaprazo from os_propriedade"), e);
      const QString tipoVendaPrazo = t.IsEmpty() ? QString() : texto(t, "TIPODOCTOVENDAPRAZO");
      QList<TChave> osChaves;
      for (int i = 0; i < m.Pedidos.Count(); ++i) {
        const TPedidos* p = m.Pedidos.GetItem(i);
        // The configured document type replaces the order's own, because sales made from a service
        // order are recorded under it. Branch and code remain those of the order.
        osChaves << TChave{p->CodEmpresa, tipoVendaPrazo, p->CodPedido};
      }
      c.acrescentar(termos(osChaves, true, QStringLiteral("CodEmpresa"), QStringLiteral("TipoPedido"),
                           QStringLiteral("CodPedido")));
    } else {
      c.acrescentar(termos(chaves, true, QStringLiteral("CodEmpresa"), QStringLiteral("TipoPedido"),
                           QStringLiteral("CodPedido")));
    }
    // Adds the rows stored under the service order itself. It is led by OR and relies on the "1 =
    // 2" above.
    c.acrescentar(*FFiltroOSTipoPedido);
    QString colunas;
    for (int n = 1; n <= 24; ++n)
      colunas += QStringLiteral("%1VLRPARC%2, VENCPARC%2").arg(n == 1 ? QString() : QStringLiteral(", ")).arg(n, 2, 10, QLatin1Char('0'));
    TConsulta q(FConexao);
    abrir(q, QStringLiteral("select ") + colunas + QStringLiteral(" from PARCPEDC"), c, QStringLiteral(" order by CodPedido"));
    if (!q.IsEmpty()) {
      leuParcelas = true;
      const auto vencimento = [&](int n) {
        return q.FieldByName(QStringLiteral("VENCPARC%1").arg(n, 2, 10, QLatin1Char('0')));
      };
      int ultima = 0;
      // The last filled due date must be known before the amounts are shared out, because that
      // instalment is computed from the others.
      for (int n = 1; n <= 24; ++n)
        if (!vencimento(n).IsNull()) ultima = n;
      if (ultima == 0) return;
      // Sums what has been shared out so far. With a total of 100 and three stored parts of
      // 33.333, the first two are rounded to 33.33 and the last gets 100 - 66.66 = 33.34, so the
      // parts always add up to the total.
      double soma = 0;
      const double total = cp.GetValorTotal();
      // With no amount on account the loop does not run, and due dates alone create no
      // instalments.
      for (int n = 1; n <= 24 && total > 0; ++n) {
        const TCampo& venc = vencimento(n);
        if (venc.IsNull()) continue;
        // The last due date filled takes what the others left, whatever gaps lie before it.
        const double valor =
          n == ultima ? total - soma
                      : TFuncoesTexto::FArredonda(q.FieldByName(QStringLiteral("VLRPARC%1").arg(n, 2, 10, QLatin1Char('0'))).AsFloat(), 2);
        soma += valor;
        cp.Parcelas().Add(std::make_unique<TParcelas>(QString(), QString(), venc.AsDateTime().date(), valor, 0));
      }
      cp.SetContaCxa(QString());
      cp.SetTipoDocto(QString());
    }
  }
  // 8.
  if (FOrdemServicoEncontrada) {
    // The service order's term replaces whatever was set before, including an empty one from step
    // 3.
    cp.SetCodPrazo(prazo);
  } else if (prazo.trimmed().isEmpty() && cp.GetValorTotal() > 0 && tipoPrimeiro == QLatin1String("55") && !leuParcelas) {
    // An amount on account of a type "55" order with neither term nor instalments is taken as at
    // sight. Step 9 then leaves it alone, since the term is no longer empty.
    cp.SetCodPrazo(QStringLiteral("000"));
  }
  // 9. The term that a pre-sale document of the orders left on account.
  if (prazo.trimmed().isEmpty() && cp.GetCodPrazo().isEmpty() && cp.Parcelas().Count() == 0 &&
      cp.GetValorTotal() > 0.001) {
    TCondicao c = semOr(termos(chaves, false, QStringLiteral("PEDIDOC.CODEMPRESA"), QStringLiteral("PEDIDOC.TIPOPEDIDO"),
                               QStringLiteral("PEDIDOC.CODPEDIDO")));
    // The parentheses are needed: AND binds tighter than OR, so without them the CODPRAZO test
    // would apply to the first order only.
    c.texto = QStringLiteral(" where DAVPV_RECEBER.CODPRAZO <> '' and (") + c.texto + QStringLiteral(")");
    TConsulta q(FConexao);
    abrir(q,
          QStringLiteral("select PEDIDOC.CODPEDIDO, DAVPV_RECEBER.CODPRAZO from PEDIDOC join DAVPV_RECEBER on "
                         "DAVPV_RECEBER.ID_DAVPV = PEDIDOC.ID_DAVPV"),
          c, QStringLiteral(" order by PEDIDOC.CODPEDIDO"));
    if (!q.IsEmpty()) {
      cp.SetCodPrazo(texto(q, "CODPRAZO"));
      cp.PrazoInformado = true;
    }
  }
  // 10.
  if (cp.GetValorTotal() == 0 && !cp.PrazoInformado) {
    // With no amount and no term given by any source, a leftover term or document type would
    // suggest a sale on account that does not exist.
    cp.SetCodPrazo(QString());
    cp.SetTipoDocto(QString());
  }
}

void TFormaPagamentoOrvalisDAO::PCarregaCheques(TFormaPagamentoOrvalis& m)
{
  PMontaOrdensServico(m);
  TCondicao condicao = filtroNumDocOrig(m, false);
  condicao.acrescentar(*FFiltroOSNumDocOrig);
  // No order has a code and no service order was found, so there is nothing to search by. This
  // holds for a pre-sale as well.
  if (condicao.vazia()) return;
  if (preVenda(m)) {
    TCondicao c;
    const QString filial = filialLogada();
    // These cheques are searched under the logged-in branch, and under the model's only when none
    // is logged in. The other pre-sale steps use the model's branch directly.
    c.texto = QStringLiteral("Id_davpv = ") + c.valor(idDavpv(m)) + QStringLiteral(" and CodEmpresa = ") +
              c.valor(filial.isEmpty() ? m.CodEmpresa : filial);
    const auto cheques = TDavpv_chequeDaoImpl(FConexao).Listar(c.texto, c.valores);
    for (int i = 0; cheques && i < cheques->Count(); ++i) {
      const TDavpv_cheque* ch = cheques->GetItem(i);
      auto f = std::make_unique<TFormaCheque>();
      f->DtEmissao = ch->Dt_emissao;
      f->DtEntrada = ch->Dt_entrada;
      f->CodCliente = ch->CodCliente();
      f->CgcCpf = ch->CgcCpfCliente();
      f->Sacado = ch->Sacado;
      // Bank and branch office may not be loaded; the cheque is still added, with these fields
      // empty.
      f->CodBanco = ch->Banco ? ch->Banco->GetCodbanco() : QString();
      f->NomeBanco = ch->Banco ? ch->Banco->GetNomebanco() : QString();
      f->CodAgen = ch->Agencia ? ch->Agencia->GetCodagen() : QString();
      f->Conta = ch->Conta;
      f->NumCheque = ch->Numcheque;
      f->Valor = ch->Vlrcheque;
      m.Cheques.Add(std::move(f));
      // Drops change left from an earlier load. PCarregaTrocoCredito runs later and sets the
      // pre-sale's change if there is any.
      m.ValorTroco = 0;
    }
    return;
  }
  TCondicao c;
  c.texto = QStringLiteral(" where 1 = 2");
  c.acrescentar(condicao);
  TConsulta q(FConexao);
  abrir(q,
        QStringLiteral("select CodEmpresa, NumDocOrig, CodBanco, CodAgen, Conta, NumCheque, NomeBanco, DT_Emissao, "
                       "DT_Entrada, VlrCheque, Sacado, CodCliente, CGCCPF from PRETERC"),
        c);
  for (; !q.IsEmpty() && !q.Eof(); q.Next()) {
    const QString numDocOrig = texto(q, "NUMDOCORIG");
    // Cuts the joined number back into type and code: "5500001234" gives "55" and "00001234".
    // Taking eight characters also leaves out an invoice series that may follow the code.
    const double troco = FTrocoCheque(texto(q, "CODEMPRESA"), numDocOrig.mid(0, 2), numDocOrig.mid(2, 8), m.CodCliente);
    auto f = std::make_unique<TFormaCheque>();
    f->DtEmissao = data(q, "DT_EMISSAO");
    f->DtEntrada = data(q, "DT_ENTRADA");
    f->CodCliente = texto(q, "CODCLIENTE");
    f->CgcCpf = texto(q, "CGCCPF");
    f->Sacado = texto(q, "SACADO");
    f->CodBanco = texto(q, "CODBANCO");
    f->NomeBanco = texto(q, "NOMEBANCO");
    f->CodAgen = texto(q, "CODAGEN");
    f->Conta = texto(q, "CONTA");
    f->NumCheque = texto(q, "NUMCHEQUE");
    f->Valor = real(q, "VLRCHEQUE");
    m.Cheques.Add(std::move(f));
    // Assigned, not added: the cheques of one closing all yield the same change, and summing would
    // count it once per cheque.
    m.ValorTroco = troco;
  }
}

void TFormaPagamentoOrvalisDAO::PCarregaBancos(TFormaPagamentoOrvalis& m, bool somenteCreditos)
{
  PMontaOrdensServico(m);
  // The variant with "ZZ" is used because bank movements may be recorded under that branch instead
  // of the order's own.
  TCondicao condicao = filtroNumDocOrig(m, true);
  condicao.acrescentar(*FFiltroOSNumDocOrig);
  if (condicao.vazia()) return;
  const QString colunas = QStringLiteral(
    "select CodEmpresa, CodBanco, CodAgen, Conta, NumDoc, ValorMov, Historico, NumDocOrig, NumOrd, DataMov, "
    "CodEmpresaOrigem, DC, IdPagamentoDigital from MOVIBAN");
  if (preVenda(m)) {
    const auto deposito = TDavpv_depositoDaoImpl(FConexao).Buscar(m.CodEmpresa, idDavpv(m));
    // Unlike cheques, a pre-sale has at most one deposit here; without it no bank item is added.
    if (!deposito) return;
    const TPedidos* primeiro = m.Pedidos.GetItem(0);
    auto f = std::make_unique<TFormaBanco>();
    f->CodEmpresa = primeiro->CodEmpresa;
    f->CodBanco = deposito->Banco ? deposito->Banco->GetCodbanco() : QString();
    f->CodAgen = deposito->Agencia ? deposito->Agencia->GetCodagen() : QString();
    f->Conta = deposito->Conta;
    f->NumDoc = deposito->Documento;
    f->ValorMov = deposito->Valor;
    // The date is the moment of loading, not one read from the deposit.
    f->DataMov = QDateTime::currentDateTime();
    f->Historico = deposito->Historico;
    f->NumDocOrig = primeiro->TipoPedido + primeiro->CodPedido;
    TCondicao c;
    c.texto = QStringLiteral(" where 1 <> 1");
    c.acrescentar(condicao);
    TConsulta q(FConexao);
    abrir(q, QStringLiteral("select CODEMPRESA, CODEMPRESAORIGEM, NUMORD, NUMDOCORIG, HISTORICO from MOVIBAN"), c);
    // If the movement is already in MOVIBAN, its order number, origin and history replace the
    // values prepared above, so that the item points to the recorded movement.
    if (!q.IsEmpty()) {
      f->NumOrd = texto(q, "NUMORD");
      f->NumDocOrig = texto(q, "NUMDOCORIG");
      f->CodEmpresaOrigem = texto(q, "CODEMPRESAORIGEM");
      f->Historico = texto(q, "HISTORICO");
    }
    m.Bancos.Add(std::move(f));
    return;
  }
  double totalBanco = 0;
  TCondicao c;
  c.texto = QStringLiteral(" where 1 = 2");
  c.acrescentar(condicao);
  TConsulta q(FConexao);
  abrir(q, colunas, c);
  for (; !q.IsEmpty() && !q.Eof(); q.Next()) {
    if (somenteCreditos && texto(q, "DC") != QLatin1String("C")) continue;
    // Movements that belong to a digital payment are left out, because PCarregaPagamentosDigitais
    // brings those payments itself and they would be counted twice.
    if (q.FieldByName(QStringLiteral("IDPAGAMENTODIGITAL")).AsInteger() != 0) continue;
    const QString numDocOrig = texto(q, "NUMDOCORIG");
    // Must run before the value is adjusted below, since the call also adds the closing's bank
    // amount to totalBanco.
    const double troco =
      FTrocoBanco(texto(q, "CODEMPRESA"), numDocOrig.mid(0, 2), numDocOrig.mid(2, 8), m.CodCliente, totalBanco);
    auto f = std::make_unique<TFormaBanco>();
    f->CodEmpresa = texto(q, "CODEMPRESA");
    f->CodBanco = texto(q, "CODBANCO");
    f->CodAgen = texto(q, "CODAGEN");
    f->Conta = texto(q, "CONTA");
    f->NumDoc = texto(q, "NUMDOC");
    f->ValorMov = real(q, "VALORMOV");
    f->Historico = texto(q, "HISTORICO");
    f->NumDocOrig = numDocOrig;
    f->NumOrd = texto(q, "NUMORD");
    f->DataMov = data(q, "DATAMOV");
    f->CodEmpresaOrigem = texto(q, "CODEMPRESAORIGEM");
    // Replaces the movement's own value by what remains after change: a bank total of 200 and
    // change of 30 give 170.
    if (troco > 0) f->ValorMov = totalBanco - troco;
    m.Bancos.Add(std::move(f));
  }
}

void TFormaPagamentoOrvalisDAO::PCarregaFinanciamento(TFormaPagamentoOrvalis& m)
{
  TFormaFinanciamento& f = m.Financiamento;
  if (preVenda(m)) {
    const auto d = TDavpv_financiamentoDaoImpl(FConexao).Buscar(m.CodEmpresa, idDavpv(m));
    // Without a record the financing keeps the values cleared by PLimpar.
    if (!d) return;
    f.CodFinanceira = d->Codfinanceira;
    f.CodPlano = d->Codplano;
    // The table stores only the description here, so the code is derived from how it begins; the
    // path outside a pre-sale does the same.
    f.CodForma = codigoFormaFinanciamento(d->Formapagamento);
    f.DescFormaPgto = d->Formapagamento;
    f.Valor = d->Valor;
    f.ValorEntrada = d->Vlrmensalidade;
    f.ValorMensalidade = d->Vlrmensalidade;
    f.DataFinanciamento = QDateTime::currentDateTime();
    f.DataEntrada = f.DataFinanciamento;
    f.SeguroFinanciamento = d->Seguro;
    f.NumPrestacoes = d->Qtdparcelas;
    f.ValorRetencao = d->Vlrretencao;
    f.ValorReceber = 0;
    f.Tac = d->Tac;
    f.TacLoja = d->Tacpromocional;
    // A financing without a chosen coefficient has no label (rather than stopping the gathering).
    const int indice = d->CoeficienteSelecionado;
    f.Coeficiente = indice >= 0 && indice < TCoeficienteUtil::ListaCoeficientes().size()
                      ? TCoeficienteUtil::GetCoeficiente(indice)
                      : QString();
    return;
  }
  TCondicao c;
  c.texto = QStringLiteral(" where 1 = 2");
  // The financing table names the order's key TipoVenda and CodVenda; the values are the same type
  // and code, or those of the origin.
  c.acrescentar(termos(chavesPedidos(m), true, QStringLiteral("CodEmpresa"), QStringLiteral("TipoVenda"),
                       QStringLiteral("CodVenda")));
  TConsulta q(FConexao);
  abrir(q,
        QStringLiteral("select CodEmpresa, CodVenda, TipoVenda, CodFinanceira, DescFormaPgto, CodPlano, ValorFinanciado, "
                       "ValorEntrada, ValorMensalidade, DataFinanciamento, DataEntrada, SeguroFinanciamento, "
                       "NumPrestacoes, ValorRetencao, ValorReceber, Tac, TacLoja, Coeficiente from FINANCIAMENTO"),
        c);
  if (q.IsEmpty()) return;
  f.CodFinanceira = texto(q, "CODFINANCEIRA");
  f.DescFormaPgto = texto(q, "DESCFORMAPGTO");
  f.CodForma = codigoFormaFinanciamento(f.DescFormaPgto);
  f.CodPlano = texto(q, "CODPLANO");
  f.ValorEntrada = real(q, "VALORENTRADA");
  f.ValorMensalidade = real(q, "VALORMENSALIDADE");
  f.DataFinanciamento = data(q, "DATAFINANCIAMENTO");
  f.DataEntrada = data(q, "DATAENTRADA");
  f.SeguroFinanciamento = real(q, "SEGUROFINANCIAMENTO");
  f.NumPrestacoes = q.FieldByName(QStringLiteral("NUMPRESTACOES")).AsInteger();
  f.ValorRetencao = real(q, "VALORRETENCAO");
  f.ValorReceber = real(q, "VALORRECEBER");
  f.Tac = real(q, "TAC");
  f.TacLoja = real(q, "TACLOJA");
  f.Coeficiente = texto(q, "COEFICIENTE");
  // Comes last because it needs the three charges already read. A financed 1000 with insurance 50,
  // Tac 20 and TacLoja 10 gives 920, the part that pays for the sale.
  f.Valor = real(q, "VALORFINANCIADO") - f.SeguroFinanciamento - f.Tac - f.TacLoja;
}

void TFormaPagamentoOrvalisDAO::PCarregaCreditos(TFormaPagamentoOrvalis& m)
{
  const QList<TChave> chaves = chavesPedidos(m);
  if (chaves.isEmpty()) return;
  // PLimpar has just set the value to 0, so credits left from a former load are removed here
  // before new ones are added.
  if (m.ValorCredito == 0 && m.Creditos.Count() > 0) m.Creditos.Clear();
  if (preVenda(m)) {
    TDavpv_creditoDaoImpl dao(FConexao);
    m.ValorCredito = dao.SomarValorReservado(m.CodEmpresa, idDavpv(m));
    // PossuiCredito stays false unless the caller asked for it through MarcarCredito, even when
    // there is reserved credit.
    if (m.MarcarCredito) m.PossuiCredito = m.ValorCredito > 0;
    const auto paratlm = FParametros->getParaTlm();
    // The individual credits are listed only where credits may be used across branches; otherwise
    // the total above is enough.
    if (paratlm && paratlm->GetUsarcreditotodasfiliais() == QLatin1String("S")) {
      const TCondicao c = chaveDavpv(m, m.CodEmpresa);
      const auto reservados = dao.Listar(c.texto, c.valores);
      TCreditosDaoImpl creditos(FConexao);
      for (int i = 0; reservados && i < reservados->Count(); ++i) {
        const TDavpv_credito* r = reservados->GetItem(i);
        // Without the origin branch the credit's key is incomplete and it cannot be looked up.
        if (r->CodEmpresaOrigem.isEmpty()) continue;
        auto credito = creditos.BuscarPorFiltro(
          QStringLiteral("TIPODOCUMENTO = :TIPODOCUMENTO and DOCUMENTO = :DOCUMENTO and CODEMPRESA = :CODEMPRESA and "
                         "CODCLIENTE = :CODCLIENTE and TIPOREGISTRO = 'C'"),
          {{QStringLiteral("TIPODOCUMENTO"), r->Tipodocumento},
           {QStringLiteral("DOCUMENTO"), r->Documento},
           {QStringLiteral("CODEMPRESA"), r->CodEmpresaOrigem},
           {QStringLiteral("CODCLIENTE"), m.CodCliente}});
        // A reservation whose credit is not found is left out of the list, while its amount
        // remains in ValorCredito.
        if (!credito) continue;
        credito->ValorReservadoPedido = r->Valorreservado;
        m.Creditos.Add(std::move(credito));
      }
    }
    return;
  }

  // a. Whether change turns into credit at this branch.
  QString gerarTrocoCredito;
  {
    TConsulta q(FConexao);
    TCondicao c;
    c.texto = QStringLiteral(" where CodEmpresa = ") + c.valor(m.CodEmpresa);
    abrir(q, QStringLiteral("select GerarTrocoCredito from PARAMECF"), c);
    // Without a parameter row the text stays empty. It is compared with "N" further down, so a
    // missing setting counts as allowing credit from change.
    if (!q.IsEmpty()) gerarTrocoCredito = texto(q, "GERARTROCOCREDITO");
  }
  // b. The change of the closings; none when cheques took it.
  double troco = 0;
  {
    TConsulta q(FConexao);
    TCondicao c = semOr(termos(chaves, false, QStringLiteral("CodEmpresa"), QStringLiteral("TipoPedido"),
                               QStringLiteral("CodPedido")));
    c.texto = QStringLiteral(" where ") + c.texto;
    abrir(q, QStringLiteral("select Sum(VlrTroco) as VLRTROCO from ENCEFAT"), c);
    if (!q.IsEmpty()) troco = real(q, "VLRTROCO");
    // Depends on PCarregaCheques having run before: change given on cheques is already in
    // ValorTroco and must not be taken from the credit too.
    if (m.Cheques.Count() > 0) troco = 0;
  }
  // The uses of a credit (TipoRegistro "M") by the customer over the given keys.
  const auto usoCredito = [&](TCondicao& t) {
    return QStringLiteral("CodCliente = ") + t.valor(m.CodCliente) + QStringLiteral(" and TipoRegistro = ") +
           t.valor(QStringLiteral("M"));
  };
  // Searches by the document in which the credit was used (TipoDocumentoBaixa and DocumentoBaixa),
  // not by the one that created it.
  const auto comoCredito = [&](const QList<TChave>& k) {
    return termos(k, true, QStringLiteral("CodEmpresa"), QStringLiteral("TipoDocumentoBaixa"),
                  QStringLiteral("DocumentoBaixa"), usoCredito);
  };
  // c. The orders and their service orders.
  QList<TChave> ordensServico;
  for (int i = 0; i < m.Pedidos.Count(); ++i) {
    // The search uses the origin's type and code when there is one, whereas PMontaOrdensServico
    // uses the order's own, so its filters cannot be reused here.
    const TChave k = chavePedido(*m.Pedidos.GetItem(i));
    const QString id = PBuscaOrdemServico(k.empresa, k.tipo, k.codigo, m.CodCliente).first;
    ordensServico << TChave{k.empresa, QStringLiteral("OS"), zeros8(id)};
  }
  // The orders imported from other orders (type "56"); a missing one ends the list.
  QList<TChave> importados;
  for (int i = 0; i < m.Pedidos.Count(); ++i) {
    const TPedidos* p = m.Pedidos.GetItem(i);
    // With "VP" the order's own type and code are tested for "56"; in the other case the origin's
    // are, and an order without an origin is skipped.
    const bool origem = m.TipoPedido != QLatin1String("VP");
    const QString tipo = origem ? p->TipoPedidoOrigem : p->TipoPedido;
    const QString codigo = origem ? p->CodPedidoOrigem : p->CodPedido;
    if (codigo.isEmpty() || tipo != QLatin1String("56")) continue;
    TConsulta q(FConexao);
    TCondicao c;
    c.texto = QStringLiteral(" where CODEMPRESA = ") + c.valor(m.CodEmpresa) + QStringLiteral(" and CODPEDIDO = ") +
              c.valor(codigo) + QStringLiteral(" and TIPOPEDIDO = ") + c.valor(tipo);
    abrir(q, QStringLiteral("select CODEMPRESAIMPORTADO, CODPEDIDOIMPORTADO, TIPOPEDIDOIMPORTADO from PEDIDOC"), c);
    if (q.IsEmpty()) break;
    importados << TChave{texto(q, "CODEMPRESAIMPORTADO"), texto(q, "TIPOPEDIDOIMPORTADO"), texto(q, "CODPEDIDOIMPORTADO")};
  }

  // One query serves the three searches below, and the last one opened supplies the value in step
  // g. The tests on CreditoEncontrado therefore also protect a result already found from being
  // replaced.
  TConsulta q(FConexao);
  const QString somaCreditos =
    QStringLiteral("select CREDITOS.TIPODOCUMENTOBAIXA, SUM(VALORMOVIMENTO) as VALORMOVIMENTO from CREDITOS");
  const QString agrupa = QStringLiteral(" group by CREDITOS.TIPODOCUMENTOBAIXA");
  // d.
  m.CreditoEncontrado = false;
  {
    TCondicao c;
    c.texto = QStringLiteral(" where 1 = 2");
    c.acrescentar(comoCredito(chaves));
    c.acrescentar(comoCredito(ordensServico));
    abrir(q, somaCreditos, c, agrupa);
    if (!q.IsEmpty()) m.CreditoEncontrado = true;
  }
  // e.
  if (!m.CreditoEncontrado) {
    TCondicao c;
    c.texto = QStringLiteral(" where 1 = 2");
    // With no imported orders the text remains "1 = 2" and the search comes back empty.
    c.acrescentar(comoCredito(importados));
    abrir(q, somaCreditos, c, agrupa);
    if (!q.IsEmpty()) m.CreditoEncontrado = true;
  }
  // f. The exchange discount of the origin orders, at most their total.
  if (!m.CreditoEncontrado) {
    TCondicao c;
    c.texto = QStringLiteral(" where 1 = 2");
    c.acrescentar(termos(importados, true, QStringLiteral("PEDIDOC.CODEMPRESA"), QStringLiteral("PEDIDOC.TIPOPEDIDO"),
                         QStringLiteral("PEDIDOC.CODPEDIDO")));
    abrir(q,
          QStringLiteral("select PEDIDOC.CODEMPRESA, PEDIDOC.TIPOPEDIDO, '00' as TIPODOCUMENTOBAIXA, PEDIDOC.CODPEDIDO, "
                         "PEDIDOC.CODCLIENTE, PEDIDOC.CODPEDIDOTROCA, case when COALESCE(PEDIDOC.DESCONTOTROCA, 0) > "
                         "PEDIDOC.TOTALPEDIDO then PEDIDOC.TOTALPEDIDO else COALESCE(PEDIDOC.DESCONTOTROCA, 0) end as "
                         "VALORMOVIMENTO from PEDIDOC"),
          c);
    if (!q.IsEmpty()) m.CreditoEncontrado = true;
  }
  // g. to i.
  m.ValorCredito = q.IsEmpty() ? 0 : real(q, "VALORMOVIMENTO");
  // The change is deducted only when no cash was received, because with cash PCarregaReceber has
  // already taken it from there. A credit of 50 and change of 5 leave 45.
  if (troco > 0 && gerarTrocoCredito != QLatin1String("N") && m.ValorDinheiro == 0 && m.ValorCredito > 0)
    m.ValorCredito -= troco;
  if (!q.IsEmpty() && texto(q, "TIPODOCUMENTOBAIXA") == QLatin1String("OS")) m.OrigemCredito = QStringLiteral("OS");
}

void TFormaPagamentoOrvalisDAO::PCarregaTrocoCredito(TFormaPagamentoOrvalis& m)
{
  // Outside a pre-sale the change is handled by the cheque, bank and credit steps.
  if (!preVenda(m)) return;
  const auto e = TDav_encerramentoDaoImpl(FConexao).Buscar(idDavpv(m), m.CodEmpresa);
  if (!e) return;
  const double troco = e->TrocoGerado + e->CreditoGerado;
  if (troco <= 0) return;
  // Cash of 100 with change of 30 becomes 70 and ValorTroco is not touched. If the cash does not
  // exceed the change, as with 30 and 30, it is kept whole and the change is recorded apart.
  if (m.ValorDinheiro > troco) m.ValorDinheiro -= troco;
  else m.ValorTroco = troco;
}

void TFormaPagamentoOrvalisDAO::PCarregaPagamentosDigitais(TFormaPagamentoOrvalis& m)
{
  TCondicao c;
  if (preVenda(m)) {
    c = chaveDavpv(m, m.CodEmpresa);
    // Payments in any other status are left out; the path below applies the same filter to each
    // order.
    c.texto += QStringLiteral(" AND STATUS = ") + c.valor(QStringLiteral("2"));
  } else {
    c = semOr(termos(chavesPedidos(m), false, QStringLiteral("PAGAMENTODIGITAL.CODEMPRESA"),
                     QStringLiteral("PAGAMENTODIGITAL.TIPOPEDIDO"), QStringLiteral("PAGAMENTODIGITAL.CODPEDIDO"),
                     [](TCondicao& t) { return QStringLiteral("PAGAMENTODIGITAL.STATUS = ") + t.valor(QStringLiteral("2")); }));
  }
  const auto lista = TPagamentoDigitalDAO(FConexao).Listar(c.texto, c.valores);
  for (int i = 0; lista && i < lista->Count(); ++i) {
    const TPagamentoDigital* p = lista->GetItem(i);
    // The model receives a copy of its own, because the items belong to the list, which ends with
    // this method.
    auto d = std::make_unique<TPagamentoDigital>(*p);
    d->TipoPedido = m.TipoPedido;
    // The copy is tied to the invoice being made, so the code becomes the invoice number instead
    // of the order's code.
    d->CodPedido = m.NumNF;
    d->Data = m.DataVenda.startOfDay();
    // Clears the identity of the stored record, so the copy no longer refers to it or to the
    // pre-sale.
    d->Id = 0;
    d->ID_DAVPV.clear();
    m.PagamentosDigitais.Add(std::move(d));
  }
}
