/*
 * Builds the XML text of card-operator messages and request bodies, and holds fixed tables
 * describing the service's operations, types and registration. FXml and the FRequisicao overloads
 * both go through documento, which opens the root element, sets the namespace and lets a callback
 * write the children through TEscritaCartao. Children come out in the order of the calls, so
 * moving a line changes the message. The tables are function-local statics, built on first use and
 * returned by reference; writing a message doesn't consult them, so a new operation must be added
 * in both places.
 */
#include "receivables/boletos/UArquivoCartao.h"
#include "receivables/boletos/UXmlServico.h"
#include <QRegularExpression>

#ifndef ORV_NS_ARQUIVO_CARTAO
// Used only when the build defines no namespace. A replacement must also be a quoted string
// literal, because FEspacoNomes hands it to QStringLiteral.
#define ORV_NS_ARQUIVO_CARTAO "urn:ArquivoCartaoWebservice"
#endif

namespace arquivocartao {

namespace {

// The writing of the members: optional ones only when assigned.
struct TEscritaCartao {
  TEscritorXml& x;
  void texto(const char* n, const QString& v) { x.elemento(n, v); }
  void texto(const char* n, const std::optional<QString>& v)
  {
    // Assigned but empty text still writes the element; only an unassigned optional leaves it out.
    if (v) x.elemento(n, *v);
  }
  void inteiro(const char* n, int v) { x.elemento(n, QString::number(v)); }
  void inteiro(const char* n, const std::optional<int>& v)
  {
    if (v) inteiro(n, *v);
  }
  void decimal(const char* n, const std::optional<double>& v)
  {
    // Six fixed decimals guarantee a point, so trimming can't eat the zeros of a whole number: 100
    // becomes "100.000000", then "100"; 12.5 becomes "12.5". Anything beyond the sixth decimal is
    // rounded away.
    if (v) x.elemento(n, QString::number(*v, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
  }
  void dataHora(const char* n, const std::optional<QDateTime>& v)
  {
    // Milliseconds are kept, as in 2024-03-05T14:30:00.000. An assigned but invalid date gives
    // empty text, and the element is still written.
    if (v) x.elemento(n, v->toString(Qt::ISODateWithMs));
  }
  template <class E>
  void enumeracao(const char* n, const std::optional<E>& v)
  {
    if (v) x.elemento(n, FNomeXml(*v));
  }
};

void escreve(TEscritaCartao& e, const produtoBandeiraCartao& v)
{
  e.texto("codigo", v.codigo);
  e.texto("descricao", v.descricao);
  e.enumeracao("tipo", v.tipo);
}
void escreve(TEscritaCartao& e, const quantidadeProcessadaCartao& v)
{
  e.texto("cnpj", v.cnpj);
  e.inteiro("quantidade", v.quantidade);
}
void escreve(TEscritaCartao& e, const operadoraCartao& v)
{
  e.texto("descricao", v.descricao);
  e.inteiro("numero", v.numero);
  e.enumeracao("operadora", v.operadora);
  // There is no wrapper around the list: each item gets its own "tabelas" element, so two items
  // give two siblings. An empty list therefore looks the same as an unassigned one.
  if (v.tabelas)
    for (const produtoBandeiraCartao& t : *v.tabelas) {
      e.x.abre("tabelas");
      escreve(e, t);
      e.x.fecha();
    }
  // This and the other plain integers of the type are written even when they are 0.
  e.inteiro("tamanhoAutorizacao", v.tamanhoAutorizacao);
  e.inteiro("tamanhoDocumento", v.tamanhoDocumento);
}
// Kept under its own name so that the V2 overload can reuse it; calling escreve there with the
// same object would pick the V2 overload again and recurse without end.
void escrevePagamento(TEscritaCartao& e, const retornoPagamentoCartao& v)
{
  e.dataHora("dataEnvio", v.dataEnvio);
  e.dataHora("dataMovimento", v.dataMovimento);
  e.texto("numeroAutorizacao", v.numeroAutorizacao);
  e.texto("numeroContrato", v.numeroContrato);
  e.texto("numeroDocumento", v.numeroDocumento);
  e.inteiro("numeroParcela", v.numeroParcela);
  e.texto("numeroRO", v.numeroRO);
  e.enumeracao("operadora", v.operadora);
  e.inteiro("quantidadeParcelas", v.quantidadeParcelas);
  e.decimal("taxaComissao", v.taxaComissao);
  e.enumeracao("tipoMovimento", v.tipoMovimento);
  e.decimal("valorBruto", v.valorBruto);
  e.decimal("valorLiquido", v.valorLiquido);
}
void escreve(TEscritaCartao& e, const retornoPagamentoCartao& v) { escrevePagamento(e, v); }
void escreve(TEscritaCartao& e, const retornoPagamentoCartaoV2& v)
{
  e.texto("codigoBandeira", v.codigoBandeira);
  e.texto("codigoProdutoOperadora", v.codigoProdutoOperadora);
  escrevePagamento(e, v);
  e.decimal("valorOriginal", v.valorOriginal);
  e.dataHora("dataVencimento", v.dataVencimento);
}

// An element in the service's namespace holding what `corpo` writes.
template <class F>
QString documento(const char* nome, F corpo)
{
  TEscritorXml x;
  x.abre(nome);
  // The bytes need a named variable, since constData points into them and must stay valid during
  // the call below.
  const QByteArray ns = FEspacoNomes().toUtf8();
  x.atributo("xmlns", ns.constData());
  TEscritaCartao e{x};
  corpo(e);
  x.fecha();
  return x.texto();
}

template <class E, std::size_t N>
QString nomeCartao(E v, const char* const (&nomes)[N])
{
  const auto i = std::size_t(v);
  // The value is the index: GETNET is 2 and takes the third name. A value past the list, or a
  // negative one turned huge by the cast, gives an empty string instead of reading outside the
  // array.
  return i < N ? QString::fromLatin1(nomes[i]) : QString();
}

} // namespace

QString FEspacoNomes() { return QStringLiteral(ORV_NS_ARQUIVO_CARTAO); }

// The names must follow the order of the enumerators; an enumerator added without its name here
// would be written as an empty element.
QString FNomeXml(tipoOperadoraCartao v) { return nomeCartao(v, {"REDECARD", "CIELO", "GETNET", "STONE"}); }
QString FNomeXml(tipoProdutoBandeira v) { return nomeCartao(v, {"PRODUTO", "BANDEIRA"}); }
QString FNomeXml(tipoMovimentoCartao v) { return nomeCartao(v, {"PAGAMENTO", "CONFIRMACAO", "ANTECIPACAO"}); }

template <class T>
QString FXml(const char* nome, const T& v)
{
  return documento(nome, [&](TEscritaCartao& e) { escreve(e, v); });
}
// The template's body is visible only here, so each type needs its instantiation as well as an
// escreve overload; without it, callers elsewhere fail to link.
template QString FXml(const char*, const produtoBandeiraCartao&);
template QString FXml(const char*, const quantidadeProcessadaCartao&);
template QString FXml(const char*, const operadoraCartao&);
template QString FXml(const char*, const retornoPagamentoCartao&);
template QString FXml(const char*, const retornoPagamentoCartaoV2&);

QString FRequisicao(const char* operacao, const leituraArquivo& v)
{
  // V2 is an alias of this structure, so only the operacao argument tells the two requests apart,
  // and it isn't checked.
  return documento(operacao, [&](TEscritaCartao& e) {
    e.enumeracao("operadora", v.operadora);
    e.texto("dados", v.dados);
    e.texto("cnpjsContratos", v.cnpjsContratos);
  });
}
QString FRequisicao(const char* operacao, const leituraArquivoV3& v)
{
  return documento(operacao, [&](TEscritaCartao& e) {
    e.enumeracao("operadora", v.operadora);
    e.texto("dados", v.dados);
    e.texto("cnpjsContratos", v.cnpjsContratos);
    // A plain bool, so it is written even when false.
    e.texto("ignoraContratosInexistentes", v.ignoraContratosInexistentes ? QStringLiteral("true")
                                                                         : QStringLiteral("false"));
  });
}
QString FRequisicao(const quantidadeProcessada& v)
{
  return documento("quantidadeProcessada", [&](TEscritaCartao& e) {
    e.texto("inicioPeriodo", v.inicioPeriodo);
    e.texto("finalPeriodo", v.finalPeriodo);
  });
}
QString FRequisicao(const listaOperadoras&)
{
  return documento("listaOperadoras", [](TEscritaCartao&) {});
}
QString FRequisicao(const baixaArquivoConciliacao& v)
{
  return documento("baixaArquivoConciliacao", [&](TEscritaCartao& e) {
    // The operator isn't optional here, and enumeracao can't deduce its type from a bare enum, so
    // the name is passed as text. All three elements appear, even with empty strings.
    e.texto("operadora", FNomeXml(v.operadora));
    e.texto("dataReferencia", v.dataReferencia);
    e.texto("tokenAutorizacao", v.tokenAutorizacao);
  });
}

const QList<TOperacaoArquivoCartao>& FOperacoesArquivoCartaoWebservice()
{
  static const QList<TOperacaoArquivoCartao> ops = {
    {"leituraArquivo", "operadora, dados, cnpjsContratos", "retornoPagamentoCartao[]"},
    {"leituraArquivoV2", "operadora, dados, cnpjsContratos", "retornoPagamentoCartaoV2[]"},
    {"leituraArquivoV3", "operadora, dados, cnpjsContratos, ignoraContratosInexistentes", "retornoPagamentoCartaoV2[]"},
    {"leituraArquivoV5", "operadora, dados, cnpjsContratos, ignoraContratosInexistentes", "retornoPagamentoCartaoV2[]"},
    {"listaOperadoras", "", "operadoraCartao[]"},
    {"quantidadeProcessada", "inicioPeriodo, finalPeriodo", "quantidadeProcessadaCartao[]"},
    {"baixaArquivoConciliacao", "operadora, dataReferencia, tokenAutorizacao", "string"},
  };
  return ops;
}

const QList<TTipoArquivoCartao>& FTiposArquivoCartao()
{
  // Aliases have entries of their own, because leituraArquivo and leituraArquivoV2 share a C++
  // type but not an XML name.
  static const QList<TTipoArquivoCartao> tipos = {
    {"tipoOperadoraCartao", "tipoOperadoraCartao"}, {"tipoProdutoBandeira", "tipoProdutoBandeira"},
    {"tipoMovimentoCartao", "tipoMovimentoCartao"}, {"produtoBandeiraCartao", "produtoBandeiraCartao"},
    {"quantidadeProcessadaCartao", "quantidadeProcessadaCartao"}, {"operadoraCartao", "operadoraCartao"},
    {"retornoPagamentoCartao", "retornoPagamentoCartao"}, {"retornoPagamentoCartaoV2", "retornoPagamentoCartaoV2"},
    {"ArquivoCartaoException", "ArquivoCartaoException"}, {"leituraArquivo", "leituraArquivo"},
    {"leituraArquivoV2", "leituraArquivoV2"}, {"leituraArquivoV3", "leituraArquivoV3"},
    {"leituraArquivoV5", "leituraArquivoV5"}, {"quantidadeProcessada", "quantidadeProcessada"},
    {"listaOperadoras", "listaOperadoras"}, {"baixaArquivoConciliacao", "baixaArquivoConciliacao"},
    {"leituraArquivoResponse", "leituraArquivoResponse"}, {"leituraArquivoV2Response", "leituraArquivoV2Response"},
    {"listaOperadorasResponse", "listaOperadorasResponse"},
    {"quantidadeProcessadaResponse", "quantidadeProcessadaResponse"},
    {"baixaArquivoConciliacaoResponse", "baixaArquivoConciliacaoResponse"},
  };
  return tipos;
}

const TRegistroArquivoCartao& FRegistroArquivoCartaoWebservice()
{
  // Filled by position: namespace, encoding, SOAP action, style, then the literal responses.
  // Swapping two of the strings would still compile.
  static const TRegistroArquivoCartao registro{
    FEspacoNomes(), QStringLiteral("UTF-8"), QString(), QStringLiteral("document"),
    {QStringLiteral("leituraArquivoResponse"), QStringLiteral("leituraArquivoV2Response"),
     QStringLiteral("listaOperadorasResponse"), QStringLiteral("quantidadeProcessadaResponse")}};
  return registro;
}

} // namespace arquivocartao
