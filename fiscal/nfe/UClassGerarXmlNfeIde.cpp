// The identification group ide and the operation-type readers that decide its codes.
#include "UClassGerarXmlNfe.h"
#include "UCamposNFe.h"
#include "UConsultasNFe.h"
#include "core/base/UConversao.h"
#include "commerce/invoices/URestituicaoicmsstdev.h"
#include "commerce/invoices/URestituicaoicmsstdevDAO.h"
#include "commerce/orders/USatelitesPedido.h"
#include "commerce/payments/UFormaPagamentoOrvalis.h"
#include "commerce/payments/UFormaPagamentoOrvalisDAO.h"
#include "core/base/UExcecao.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UTexto.h"
#include <mutex>

namespace {

using nfe::campo;

// A static inside a function is created on first use, so a registration made while other static
// objects are being built still finds the mutex ready. The holder below relies on the same rule.
std::mutex& travaReferenciasIde()
{
  static std::mutex m;
  return m;
}

// Holds the single builder of references for the whole process. Read or replace it only while
// holding travaReferenciasIde.
TConstrutorReferenciasNFe& construtorReferenciasIde()
{
  static TConstrutorReferenciasNFe c;
  return c;
}

int inteiro(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsInteger();
}

// The date of a PARADIVEMP key of the branch; a missing key or empty date is reached at once.
bool dataAlcancada(const TSessaoNFe& sessao, const QString& codEmpresa, const QString& chave)
{
  return TClassGerarXmlNfe::FDataParadivEmpAlcancada(sessao, codEmpresa, chave);
}

// The date and time of a header's date column and time text.
QDateTime dataHoraCabecalho(const TConsulta& q, const char* data, const char* hora)
{
  // Only the day is taken from the date column; the time comes from its own text column. A NULL
  // date becomes an empty day text, which is handed to FDataHoraTexto with the time.
  const TCampo& c = q.FieldByName(QString::fromLatin1(data));
  const QString dia = c.IsNull() ? QString() : c.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
  return TClassGerarXmlNfe::FDataHoraTexto(dia, campo(q, hora));
}

} // namespace

// The order of the tests is the priority: the rice flag gives 4 even when NFAJUSTEICMSST is also
// set, which in turn gives 5 ahead of NFEAJUSTE. An unknown operation gives an empty text.
QString TClassGerarXmlNfe::FTipoAjusteOperacao(TConexaoBanco* conexao, const QString& codOper)
{
  const nfe::TRespostaConsulta r =
    nfe::linha(conexao, QStringLiteral("SELECT NFEAJUSTE, NFAJUSTEICMSST, ANTECIPAICMSARROZ FROM CDOPERC WHERE CODOPER = :PCODOPER"),
               {{QStringLiteral("PCODOPER"), codOper}});
  if (r.vazia) return {};
  if (r.textos.at(2) == QLatin1String("S")) return QStringLiteral("4");
  if (conv::paraInteiro(r.valores.at(1)) > 0) return QStringLiteral("5");
  return r.textos.at(0);
}

// Besides the direction, 0 for an entry and 1 for an exit, this fills the three complement fields
// of contexto. Code that reads those fields depends on this call having been made for the same
// operation.
QString TClassGerarXmlNfe::FTipoNF(TConexaoBanco* conexao, const QString& codOper, TContextoNFe& contexto)
{
  const nfe::TRespostaConsulta q =
    nfe::linha(conexao,
               QStringLiteral("SELECT TPOPERACAO, DEVVENDA, NOTACOMPLEMENTOVALOR, NOTACOMPLEMENTODIFAL, NOTACOMPLEMENTOFCP "
                              "FROM CDOPERC WHERE CODOPER = :PCODOPER"),
               {{QStringLiteral("PCODOPER"), codOper}});
  // The fields are cleared before the empty test, so an unknown operation can't inherit the flags
  // of the invoice handled before it. It then counts as an exit.
  contexto.complementoValor = 0;
  contexto.complementoDifal = contexto.complementoFcp = false;
  if (q.vazia) return QStringLiteral("1");
  contexto.complementoValor = conv::paraInteiro(q.valores.at(2));
  contexto.complementoDifal = conv::paraInteiro(q.valores.at(3)) == 1;
  contexto.complementoFcp = conv::paraInteiro(q.valores.at(4)) == 1;
  const QString tp = q.textos.at(0);
  // Types 9, A and D are entries, and so is a sales return of any type, since the goods come back.
  if (tp == QLatin1String("9") || tp == QLatin1String("A") || tp == QLatin1String("D") ||
      q.textos.at(1) == QLatin1String("S"))
    return QStringLiteral("0");
  return QStringLiteral("1");
}

// Starts from 1 and lets each later rule overwrite the earlier ones, so the order of the blocks is
// the priority and moving one changes results. In the NF-e layout the codes are 1 normal, 2
// complement, 3 adjustment and 4 return. The special situations in contexto are inputs and must be
// set before the call.
QString TClassGerarXmlNfe::FFinalidadeNFe(TConexaoBanco* conexao, const QString& codOper, const QString& numNFOrigem,
                                          TContextoNFe& contexto)
{
  // The operation is a register: its row is kept with the session's look-ups.
  static const QStringList colunas = {
    QStringLiteral("TPOPERACAO"), QStringLiteral("DEVCMP"), QStringLiteral("DEVVENDA"), QStringLiteral("ANTECIPAICMSARROZ"),
    QStringLiteral("NFEAJUSTE"), QStringLiteral("NFAJUSTEICMSST"), QStringLiteral("DEVOLUCAOSIMBOLICA"),
    QStringLiteral("DEVOLUCAOVARIOSPEDIDOS"), QStringLiteral("NOTACOMPLEMENTOVALOR"), QStringLiteral("NOTACOMPLEMENTODIFAL"),
    QStringLiteral("NOTACOMPLEMENTOFCP"), QStringLiteral("APROPRIACAOCREDITOICMS"), QStringLiteral("UTILIZACAOCREDITOICMS")};
  static const QString sql =
    QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM CDOPERC WHERE CODOPER = :PCODOPER");
  const nfe::TRespostaConsulta op = nfe::linha(conexao, sql, {{QStringLiteral("PCODOPER"), codOper}});
  // Values are found by the position of their name in colunas, the same list that builds the
  // SELECT, so the two can't drift apart. A name not in the list gives index -1, and value() then
  // returns an empty text or zero rather than failing.
  const auto campoOp = [&](const char* nome) { return op.textos.value(colunas.indexOf(QLatin1String(nome))); };
  const auto inteiroOp = [&](const char* nome) {
    return op.valores.value(colunas.indexOf(QLatin1String(nome))).toInt();
  };
  QString r = QStringLiteral("1");
  // Both flags are outputs and are cleared first, because contexto may have served another
  // invoice.
  contexto.estornoCredito = contexto.apropriacaoCredito = false;
  if (!numNFOrigem.isEmpty()) r = QStringLiteral("2");
  if (!op.vazia) {
    const QString tp = campoOp("TPOPERACAO"), devCmp = campoOp("DEVCMP"), devVenda = campoOp("DEVVENDA");
    const QString ajusteSt = campoOp("NFAJUSTEICMSST"), nfeAjuste = campoOp("NFEAJUSTE");
    // The flag stays set even if a later rule changes the code: an operation that is also a sales
    // return leaves with estornoCredito true.
    if (ajusteSt == QLatin1String("3")) {
      contexto.estornoCredito = true;
      r = QStringLiteral("3");
    }
    if (nfeAjuste == QLatin1String("1") || nfeAjuste == QLatin1String("2") || nfeAjuste == QLatin1String("3") ||
        ajusteSt == QLatin1String("1") || ajusteSt == QLatin1String("2") || campoOp("ANTECIPAICMSARROZ") == QLatin1String("S"))
      r = QStringLiteral("3");
    // The return rules come after the adjustments, so 4 replaces a 3 chosen above. A return flag
    // counts only with its matching type: A for a sales return, B for a purchase return.
    if ((tp == QLatin1String("A") && devVenda == QLatin1String("S")) || (tp == QLatin1String("B") && devCmp == QLatin1String("S"))) {
      r = QStringLiteral("4");
    } else if (campoOp("DEVOLUCAOSIMBOLICA") == QLatin1String("S")) {
      r = QStringLiteral("4");
    } else if (tp == QLatin1String("A") && campoOp("DEVOLUCAOVARIOSPEDIDOS") == QLatin1String("S")) {
      r = QStringLiteral("4");
    }
    // This is a text comparison, so the size test matters: "4" passes, while "35" also sorts after
    // "3" but is refused for its two characters. The credit flags are then required as well.
    if (ajusteSt > QLatin1String("3") && ajusteSt.size() == 1 &&
        (inteiroOp("APROPRIACAOCREDITOICMS") == 1 || inteiroOp("UTILIZACAOCREDITOICMS") == 1)) {
      contexto.apropriacaoCredito = true;
      r = QStringLiteral("3");
    }
  }
  // These situations come from the invoice being built rather than from the operation's register,
  // and they win even over a return.
  if (contexto.ressarcimentoST || contexto.apuracaoIcmsST == 1 || contexto.apuracaoIcmsST == 2 ||
      contexto.restituicaoSTDevolucao)
    r = QStringLiteral("3");
  if (!op.vazia && inteiroOp("NOTACOMPLEMENTODIFAL") == 1) r = QStringLiteral("3");
  // An operation flagged for both complements ends as 2, since the FCP test runs after the DIFAL
  // one.
  if (!op.vazia && inteiroOp("NOTACOMPLEMENTOFCP") == 1) r = QStringLiteral("2");
  if (contexto.anulacaoFrete) r = QStringLiteral("1");
  // The ICMS credit note has the last word. The outcome is also kept in contexto, so later steps
  // can read it without repeating the query.
  if (contexto.notaCreditoIcms) r = QStringLiteral("3");
  contexto.finalidade = r;
  return r;
}

QString TClassGerarXmlNfe::FDescricaoOperacao(TConexaoBanco* conexao, const QString& codOper)
{
  return nfe::texto(conexao, QStringLiteral("SELECT DESCRICAO FROM CDOPERC WHERE CODOPER = :PCODOPER"),
                    {{QStringLiteral("PCODOPER"), codOper}});
}

// Goes from the invoice to its orders, then to every invoice linked to those orders, so the result
// includes the invoice itself and its siblings. TIPOPEDIDO is the constant 'VP', and the real
// order type comes as TIPOPEDIDOORIGEM. The series is padded to two places before the comparison.
// The caller owns the query and moves through it.
std::unique_ptr<TConsulta> TClassGerarXmlNfe::FNotasDosPedidos(TConexaoBanco* conexao, const QString& codEmpresa,
                                                               const QString& serie, const QString& numNf)
{
  auto q = std::make_unique<TConsulta>(conexao);
  nfe::abrir(*q,
             QStringLiteral("SELECT DISTINCT NFEPEDI.NUMNF, NFEPEDI.CODPEDIDO, 'VP' AS TIPOPEDIDO, NFEPEDI.TIPOPEDIDO AS "
                            "TIPOPEDIDOORIGEM, NFEPEDI.SERIE, NFEPEDI.CODEMPRESAPEDIDO, NFSAIDC.CODCLIENTE FROM NFEPEDI "
                            "INNER JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = NFEPEDI.CODEMPRESA AND NFSAIDC.NUMNF = "
                            "NFEPEDI.NUMNF AND NFSAIDC.SERIE = NFEPEDI.SERIE WHERE NFEPEDI.CODEMPRESA || "
                            "NFEPEDI.TIPOPEDIDO || NFEPEDI.CODPEDIDO IN (SELECT P.CODEMPRESAPEDIDO || P.TIPOPEDIDO || "
                            "P.CODPEDIDO FROM NFEPEDI P WHERE P.CODEMPRESA = :pCodEmpresa AND P.NUMNF = :pNumNf AND "
                            "P.SERIE = :pSERIE)"),
             {{QStringLiteral("pCodEmpresa"), codEmpresa},
              {QStringLiteral("pNumNf"), numNf},
              {QStringLiteral("pSERIE"), FZeroEsquerda(serie, 2)}});
  return q;
}

// Collects the payment forms and answers with the layout's indPag: 0 for cash, 1 for instalments,
// 2 for others. An order code takes precedence; the invoice number is used only when the order
// code is empty, and with neither the call throws.
QString TClassGerarXmlNfe::FIndicadorPagamento(const TSessaoNFe& sessao, const QString& codEmpresa,
                                               const QString& codOper, const QString& codCliente,
                                               const QString& serie, const QString& numNf,
                                               const QString& codPedido, const QString& tipoPedido)
{
  if (codPedido.isEmpty() && numNf.isEmpty())
    throw EErro(QStringLiteral("É necessário informar o código do pedido ou da nota fiscal."));
  const QString usaForma = nfe::texto(sessao.conexao,
                                      QStringLiteral("SELECT USAFORMADEPAGAMENTO FROM CDOPERC WHERE CODOPER = :PCODOPER"),
                                      {{QStringLiteral("PCODOPER"), codOper}});
  TFormaPagamentoOrvalis formas;
  formas.Pedidos.Clear();
  if (!codPedido.isEmpty()) {
    auto p = std::make_unique<TPedidos>();
    p->CodEmpresa = codEmpresa;
    p->TipoPedido = tipoPedido;
    p->CodPedido = codPedido;
    formas.Pedidos.Add(std::move(p));
  } else {
    // Each linked invoice is added as a 'VP' entry whose code is the invoice number, not the order
    // number. The single fields TipoPedido, Serie and NumNF are overwritten on each pass and keep
    // those of the last row.
    auto notas = FNotasDosPedidos(sessao.conexao, codEmpresa, serie, numNf);
    for (notas->First(); !notas->Eof(); notas->Next()) {
      auto p = std::make_unique<TPedidos>();
      p->CodEmpresa = notas->FieldByName(QStringLiteral("CODEMPRESAPEDIDO")).AsString();
      p->TipoPedido = notas->FieldByName(QStringLiteral("TIPOPEDIDO")).AsString();
      p->CodPedido = notas->FieldByName(QStringLiteral("NUMNF")).AsString();
      formas.Pedidos.Add(std::move(p));
      formas.TipoPedido = notas->FieldByName(QStringLiteral("TIPOPEDIDO")).AsString();
      formas.Serie = notas->FieldByName(QStringLiteral("SERIE")).AsString();
      formas.NumNF = notas->FieldByName(QStringLiteral("NUMNF")).AsString();
    }
  }
  formas.CodEmpresa = codEmpresa;
  formas.CodCliente = codCliente;
  // The gatherer reads the service orders of the orders (their closings,
  // terms and instalments) on every gathering, so the service-order payments
  // count here without a switch of their own.
  TFormaPagamentoOrvalisDAO dao(sessao.conexao);
  dao.PCarregaFormasPagamento(&formas, false);
  // The answer 2 needs both the session permission and an operation explicitly marked "N". An
  // operation without a row gives no "N" and is judged by its payments.
  if (sessao.permiteA3EtapaUnica && usaForma == QLatin1String("N")) return QStringLiteral("2");
  return formas.PagamentoAVista() ? QStringLiteral("0") : QStringLiteral("1");
}

// Codes 5102 and 6102 with VENDA give "5102/6102 VENDA". Runs of four spaces are removed, not
// reduced to one: a second code of four blanks gives "5102/", five spaces and VENDA, which becomes
// "5102/ VENDA". FIdDest reads the first character of this text, so the fiscal code must stay in
// front.
QString TClassGerarXmlNfe::FNaturezaOperacao(const QString& nop, const QString& nop2, const QString& descricao)
{
  QString t = nop + u'/' + nop2 + u' ' + descricao;
  t.replace(QStringLiteral("    "), QString());
  t.replace(QStringLiteral("//"), QString());
  return t.trimmed();
}

// The first digit of a fiscal operation code tells where the other party is: 2 and 6 another
// state, 3 and 7 abroad. Other digits, such as 1 and 5, count as the same state.
QString TClassGerarXmlNfe::FIdDest(const QString& natOp)
{
  const QChar c = natOp.isEmpty() ? QChar() : natOp[0];
  // An empty text gives a null character, which sorts below '0', so it throws as a letter does,
  // with empty quotes in the message.
  if (c < u'0' || c > u'9')
    throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(c.isNull() ? QString() : QString(c)));
  switch (c.unicode() - u'0') {
  case 2:
  case 6: return QStringLiteral("2");
  case 3:
  case 7: return QStringLiteral("3");
  default: return QStringLiteral("1");
  }
}

// The tags are added in schema order, so a new one must go in its place in the sequence. Along the
// way the method leaves the reversal data, the purpose and the origin invoice in contexto for
// later steps. It returns the origin invoice given by the reference builder, or an empty text when
// no builder is registered.
QString TClassGerarXmlNfe::PGerarIde(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                                     xmlNodePtr infNFe, const TConsulta& cab, const TFilialNFe& filial,
                                     const QString& chave, const QString& tpNF, const QString& tpEmis,
                                     const QString& serie, const QString& numero)
{
  TConexaoBanco* cn = sessao.conexao;
  const QString codEmpresa = campo(cab, "CODEMPRESA"), codOper = campo(cab, "CODOPER");
  const QString tipoPedido = campo(cab, "TIPOPEDIDO"), codPedido = campo(cab, "CODPEDIDO");
  const QString numNFOrigem = campo(cab, "NUMNFORIGCOMPL");
  xmlNodePtr ide = FCriarElemento(documento, "ide");
  // An element is freed with the document only once attached.
  struct TSolto {
    xmlNodePtr no;
    // If a step throws before the end, for instance FIdDest on a text without a leading digit, the
    // node has no parent and is freed here. After PAnexarNo it has one, and the document owns it.
    ~TSolto() { if (no && !no->parent) xmlFreeNode(no); }
  } solto{ide};

  auto tag = [&](const char* nome, const QString& valor) { PAdicionarTag(documento, ide, nome, valor); };

  // The access key has 44 digits: the state in the first two, the random code in the eight from
  // position 35, and the check digit at position 43, counting from zero. Taking them from the key
  // keeps these tags equal to it.
  tag("cUF", chave.mid(0, 2));
  tag("cNF", chave.mid(35, 8));

  // natOp: later rules win over earlier ones.
  const QString descricao = FDescricaoOperacao(cn, codOper);
  QString natOp = FNaturezaOperacao(campo(cab, "NOP"), campo(cab, "NOP2"), descricao);
  // The destination must be read now, while natOp still begins with the fiscal code. The texts
  // assigned below, such as "COMPLEMENTO DE DIFAL", have no leading digit and would make FIdDest
  // throw.
  const QString idDest = FIdDest(natOp);
  // The reversal record and the restitution rows stay for the references.
  std::unique_ptr<TPedidoestorno> registroEstorno = TPedidoestornoDAO(cn).Buscar(sessao.codEmpresaLogada, tipoPedido, codPedido);
  // A reversal record counts only once it has an invoice number; before that the invoice is
  // treated as an ordinary one.
  const bool estorno = registroEstorno && !registroEstorno->Numnf.isEmpty();
  // The fields are written even when no record exists, so contexto never keeps the reversal of
  // another order. The key states which branch, order type and order they belong to.
  contexto.estornoChave = sessao.codEmpresaLogada + u'|' + tipoPedido + u'|' + codPedido;
  contexto.estornoNumNf = registroEstorno ? registroEstorno->Numnf : QString();
  contexto.estornoJustificativa = registroEstorno ? registroEstorno->Justificativa : QString();
  if (estorno)
    natOp = inteiro(cab, "NOTACOMPLEMENTODIFAL") == 1 ? QStringLiteral("COMPLEMENTO DE DIFAL")
                                                      : QStringLiteral("999 Estorno de NFe nao cancelada no prazo legal");
  std::unique_ptr<TColRestituicaoicmsstdev> restituicoes;
  // The restitution rows are read only in this situation; otherwise the pointer stays null and the
  // reference builder receives null. The operation's plain description then replaces even the
  // reversal text.
  if (contexto.restituicaoSTDevolucao) {
    restituicoes = TRestituicaoicmsstdevDAO(cn).Listar(QStringLiteral("WHERE RESTITUICAOICMSSTDEV.CODEMPRESA = :PCODEMPRESA AND "
                                       "RESTITUICAOICMSSTDEV.TIPOPEDIDO = :PTIPOPEDIDO AND "
                                       "RESTITUICAOICMSSTDEV.CODPEDIDO = :PCODPEDIDO"),
                        true,
                        {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada},
                         {QStringLiteral("PTIPOPEDIDO"), tipoPedido},
                         {QStringLiteral("PCODPEDIDO"), codPedido}});
    natOp = descricao;
  }
  if (contexto.ressarcimentoST) natOp = QStringLiteral("Ressarcimento de ICMS-ST");
  if (contexto.apuracaoIcmsST == 1) natOp = QStringLiteral("RESSARCIMENTO DE ICMS ST - ASPECTO QUANTITATIVO");
  if (contexto.apuracaoIcmsST == 2) natOp = QStringLiteral("COMPLEMENTO DE ICMS ST - ASPECTO QUANTITATIVO");
  if (contexto.anulacaoFrete) natOp = QStringLiteral("ANULAÇÃO DE VALOR RELATIVO À AQUISIÇÃO DE SERVIÇO DE TRANSPORTE");
  // The layout allows 60 characters for natOp. Trimming first keeps leading blanks from using up
  // that room.
  tag("natOp", natOp.trimmed().left(60));

  // Only layout 3.10 has indPag inside ide, so the payment queries are not run for other layouts.
  if (sessao.versaoLayout == QLatin1String("3.10"))
    tag("indPag", FIndicadorPagamento(sessao, sessao.codEmpresaLogada, codOper, campo(cab, "CODCLIENTE"), serie, numero,
                                      codPedido, tipoPedido));
  tag("mod", QStringLiteral("55"));
  tag("serie", serie);
  tag("nNF", FRemoverZerosEsquerda(numero));
  tag("dhEmi", FDataHoraFuso(sessao, filial.estado, dataHoraCabecalho(cab, "DT_EMISSAO", "HORAEMISSAO")));
  // An exit date is written only from the first day of the date-time origin on.
  static const QDateTime kOrigemDataHora(QDate(1899, 12, 30), QTime(0, 0));
  const TCampo& saida = cab.FieldByName(QStringLiteral("DATASAIDA"));
  if (!saida.IsNull() && saida.AsDateTime().isValid() && saida.AsDateTime() > kOrigemDataHora)
    tag("dhSaiEnt", FDataHoraFuso(sessao, filial.estado, dataHoraCabecalho(cab, "DATASAIDA", "HORASAIDA")));
  tag("tpNF", tpNF);
  tag("idDest", idDest);
  tag("cMunFG", filial.codMunicipio);
  const QString paisagem = nfe::texto(cn, QStringLiteral("SELECT DANFEPAISAGEM FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                                      {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
  // In the layout, 1 is a portrait DANFE and 2 a landscape one. A branch without a parameter row
  // gets portrait.
  tag("tpImp", paisagem == QLatin1String("S") ? QStringLiteral("2") : QStringLiteral("1"));
  tag("tpEmis", tpEmis);
  tag("cDV", chave.mid(43, 1));
  tag("tpAmb", sessao.tipoAmbiente);

  // The call is needed even for a reversal, because it also fills contexto. A reversal changes
  // only the tag to 3; the value returned here still decides indPres and goes to the references.
  const QString finalidade = FFinalidadeNFe(cn, codOper, numNFOrigem, contexto);
  tag("finNFe", estorno ? QStringLiteral("3") : finalidade);

  const QString inscEst = campo(cab, "INSCEST");
  // Customer type 0 is always a final consumer. Otherwise the customer must be a non-contributor
  // whose registration text is neither of the two exempt wordings: a non-contributor with "ISENTO"
  // and another type gets 0.
  const bool consumidorFinal =
    campo(cab, "TIPOCLIENTE") == QLatin1String("0") ||
    (inteiro(cab, "CONTRIBUINTEICMS") == 0 && inscEst != QLatin1String("ISENTO") && inscEst != QLatin1String("NAO INSCRITO"));
  tag("indFinal", consumidorFinal ? QStringLiteral("1") : QStringLiteral("0"));
  // Complements and adjustments involve no sale to a present or remote buyer, so the layout's "not
  // applicable" code is used and the order is not looked up.
  if (finalidade == QLatin1String("2") || finalidade == QLatin1String("3")) {
    tag("indPres", QStringLiteral("0"));
  } else {
    bool ecommerce = false;
    // The invoice's order of the same customer: from the header's join when
    // it brings the order's customer, else read.
    bool pedidoDoCliente = false;
    QString tipoImportado, codImportado;
    // FindField is used because not every header query brings this column, and its absence selects
    // the separate read below. Both customer codes are trimmed so that padding doesn't make equal
    // codes differ.
    if (const TCampo* cliente = cab.FindField(QStringLiteral("CODCLIENTEPEDIDO"))) {
      pedidoDoCliente = !cliente->IsNull() && cliente->AsString().trimmed() == campo(cab, "CODCLIENTE").trimmed();
      tipoImportado = campo(cab, "TIPOPEDIDOIMPORTADO");
      codImportado = campo(cab, "CODPEDIDOIMPORTADO");
    } else {
      TConsulta q(cn);
      nfe::abrir(q,
                 QStringLiteral("SELECT CODPEDIDOIMPORTADO, TIPOPEDIDOIMPORTADO FROM PEDIDOC WHERE CODEMPRESA = "
                                ":PCODEMPRESA AND CODPEDIDO = :PCODPEDIDO AND TIPOPEDIDO = :PTIPOPEDIDO AND CODCLIENTE = "
                                ":PCODCLIENTE"),
                 {{QStringLiteral("PCODEMPRESA"), codEmpresa},
                  {QStringLiteral("PCODPEDIDO"), codPedido},
                  {QStringLiteral("PTIPOPEDIDO"), tipoPedido},
                  {QStringLiteral("PCODCLIENTE"), campo(cab, "CODCLIENTE")}});
      pedidoDoCliente = !q.IsEmpty();
      if (pedidoDoCliente) {
        codImportado = q.Fields(0).AsString();
        tipoImportado = q.Fields(1).AsString();
      }
    }
    // The online order code is sought only for an order of the invoice's own customer. A non-empty
    // code marks the sale as made over the internet, indPres 2; anything else is written as in
    // person.
    if (pedidoDoCliente) {
      QString codigoEcommerce;
      FCodPedidoEcommerce(cn, tipoImportado, codImportado, codigoEcommerce, codEmpresa);
      ecommerce = !codigoEcommerce.isEmpty();
    }
    if (ecommerce) {
      tag("indPres", QStringLiteral("2"));
      // The intermediary tag is written only once the branch has reached the date under this key.
      // Its 0 means a sale without an intermediary platform.
      if (dataAlcancada(sessao, codEmpresa, QStringLiteral("DATA_NT_2020.006_1.0"))) tag("indIntermed", QStringLiteral("0"));
    } else {
      tag("indPres", QStringLiteral("1"));
    }
  }
  tag("procEmi", QStringLiteral("0"));
  tag("verProc", sessao.versaoAplicacao);
  // For these emission types the layout asks for the start time of the contingency and a reason.
  // The default text steps in when the header's reason is blank, so xJust is not left empty.
  static const QStringList kContingencia = {"2", "3", "4", "6", "7"};
  if (kContingencia.contains(tpEmis)) {
    tag("dhCont", FDataHoraFuso(sessao, filial.estado, sessao.agora()));
    const QString motivo = campo(cab, "MOTIVOENTRCONTING");
    tag("xJust", motivo.trimmed().isEmpty() ? QStringLiteral("Falha de comunicacao com a SEFAZ de origem") : motivo);
  }
  // The referenced documents close the group.
  QString origem;
  TConstrutorReferenciasNFe referenciar;
  {
    // The builder is copied under the lock and called after it is released. A slow builder then
    // doesn't block other threads, and one that registers another builder doesn't deadlock.
    std::lock_guard<std::mutex> t(travaReferenciasIde());
    referenciar = construtorReferenciasIde();
  }
  if (referenciar) {
    // The builder gets borrowed pointers: the reversal record and the restitution rows belong to
    // this method and die when it returns, so they must not be kept. estorno is null unless the
    // record has an invoice number.
    TReferenciasNFe r{.sessao = &sessao, .contexto = &contexto, .documento = documento, .ide = ide, .cabecalho = &cab,
                      .estorno = estorno ? registroEstorno.get() : nullptr, .restituicoes = restituicoes.get(),
                      .finalidade = finalidade, .tipoAjuste = FTipoAjusteOperacao(cn, codOper)};
    origem = referenciar(r);
  }
  // The group is attached after the builder has run, so its references are already inside. From
  // here on the document frees the node.
  PAnexarNo(infNFe, ide);
  contexto.numNFOrigem = origem;
  return origem;
}

// There is one builder at a time: a new registration replaces the former, and an empty one turns
// the references off. An invoice that has already taken its copy finishes with the old builder.
void TClassGerarXmlNfe::PRegistrarReferencias(TConstrutorReferenciasNFe construtor)
{
  std::lock_guard<std::mutex> t(travaReferenciasIde());
  construtorReferenciasIde() = std::move(construtor);
}
