// The billing group cobr: the receivables the sale created, found by their
// origin number (the invoice's order, the order it was imported from, or a
// service order), written only when they fit in the document's vNF.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

namespace {

using G = TClassGerarXmlNfe;

// Carries one cobr search from lookup to output: PGerarCobranca fills the switches once, the
// cobParcelas searches each reopen the same q with another origin number, and cobGerarCobr writes
// the rows that the last successful search left in q. A group must therefore be written before the
// next search runs. The references point at the caller's objects, so the struct must not outlive
// the call, and the order of the first four members matters because PGerarCobranca initialises
// them by position.
struct TCobBusca {
  const TSessaoNFe& sessao;
  const TContextoNFe& contexto;
  const G::TEntradaCobranca& e;
  TConsulta q;
  // Must be set before any search, because it is pasted into the SQL text. With ">" a receivable
  // due on the invoice's emission day is left out, with ">=" it counts.
  QString operador; // ">" or ">=" by the cash-as-money switch (fixed texts only)
  bool layout400 = false;
  int dinheiro = 0;
};

bool cobCabe(double soma, double limite) { return !(soma - limite > 0.001); }

// The receivables of the origin number N, each row with the sum of them all.
bool cobParcelasDocumento(TCobBusca& b, const QString& n)
{
  // Used twice: as it stands inside the summing subquery, and with "D." put before each column for
  // the outer rows. The replacement works on the text " AND ", so a new condition must keep that
  // exact spacing and start with a column name.
  const QString condicao = QStringLiteral("CODEMPRESA = :PCODEMPRESA AND NUMDOCORIG = :PNUMDOCORIG AND "
                                          "CODCLIENTE = :PCODCLIENTE AND DT_VENCIMENTO %1 :PEMISSAO")
                             .arg(b.operador);
  b.q.Close();
  // The join repeats the same total on every row, so the caller can read VALORRECEBER from
  // whichever row is current. The emission date is bound at midnight, the value the due date is
  // compared with.
  nfe::abrir(b.q,
             QStringLiteral("SELECT D.CODDOCTO, D.DT_VENCIMENTO, D.VALORDOCTO - COALESCE(D.VALORDEVOL, 0) AS VALORDOCTO, "
                            "D.DT_EMISSAO, T.VALORRECEBER, (SELECT FIRST 1 N.TIPOPEDIDO FROM NFEPEDI N WHERE "
                            "N.CODEMPRESA = :PCODEMPRESA AND N.NUMNF = :PNUMNF AND N.SERIE = :PSERIE) AS TIPONOTA "
                            "FROM DOCUREC D INNER JOIN (SELECT CODEMPRESA, NUMDOCORIG, "
                            "CODCLIENTE, SUM(VALORDOCTO) AS VALORRECEBER FROM DOCUREC WHERE %1 "
                            "GROUP BY CODEMPRESA, NUMDOCORIG, CODCLIENTE) T ON T.CODEMPRESA = D.CODEMPRESA AND "
                            "T.NUMDOCORIG = D.NUMDOCORIG AND T.CODCLIENTE = D.CODCLIENTE WHERE D.%2 "
                            "ORDER BY D.DT_VENCIMENTO, D.CODDOCTO")
               .arg(condicao, QString(condicao).replace(QStringLiteral(" AND "), QStringLiteral(" AND D."))),
             {{QStringLiteral("PCODEMPRESA"), b.e.codEmpresa},
              {QStringLiteral("PNUMDOCORIG"), n},
              {QStringLiteral("PCODCLIENTE"), b.e.codCliente},
              {QStringLiteral("PEMISSAO"), QDateTime(b.e.emissao, QTime(0, 0))},
              {QStringLiteral("PNUMNF"), b.e.numNf},
              {QStringLiteral("PSERIE"), b.e.serie}});
  // Without rows there is neither a total nor an order type to read, so the search ends as not
  // found.
  if (b.q.IsEmpty()) return false;
  // The invoice's order type came with the receivables.
  const QString tipoNota = b.q.FieldByName(QStringLiteral("TIPONOTA")).AsString().trimmed();
  // Order type 65 may also have services that are not part of vNF, so they widen the limit: a vNF
  // of 100 with services of 50 accepts receivables up to 150. For other types the limit stays at
  // 100.
  double limite = b.contexto.valorNF;
  if (tipoNota == QLatin1String("65") && b.contexto.totalServicosPedido > 0) limite += b.contexto.totalServicosPedido;
  return cobCabe(b.q.FieldByName(QStringLiteral("VALORRECEBER")).AsFloat(), limite);
}

// The service-order receivables whose number begins with N.
bool cobParcelasOrdemServico(TCobBusca& b, const QString& n)
{
  // N must not be blank here, since the prefix would shrink to a lone "%" and match every
  // service-order receivable of the customer. PGerarCobranca returns before this point when it has
  // no number.
  b.q.Close();
  // Wildcards inside N are removed so that only the "%" added at the end acts as one: 51000123
  // becomes 51000123%.
  nfe::abrir(b.q,
             QStringLiteral("SELECT D.CODDOCTO, D.DT_VENCIMENTO, D.VALORDOCTO, D.DT_EMISSAO, "
                            "(SELECT SUM(T.VALORDOCTO) FROM DOCUREC T WHERE T.CODEMPRESA = :PCODEMPRESA AND "
                            "T.CODCLIENTE = :PCODCLIENTE AND T.NUMDOCORIG LIKE 'OS%' AND T.CODDOCTO LIKE :PPREFIXO) "
                            "AS VALORRECEBER FROM DOCUREC D WHERE D.CODEMPRESA = :PCODEMPRESA AND "
                            "D.CODCLIENTE = :PCODCLIENTE AND D.NUMDOCORIG LIKE 'OS%' AND D.CODDOCTO LIKE :PPREFIXO AND "
                            "D.DT_VENCIMENTO %1 :PEMISSAO ORDER BY D.DT_VENCIMENTO, D.CODDOCTO")
               .arg(b.operador),
             {{QStringLiteral("PCODEMPRESA"), b.e.codEmpresa},
              {QStringLiteral("PCODCLIENTE"), b.e.codCliente},
              {QStringLiteral("PPREFIXO"), QString(n).replace(u'%', QString()).replace(u'_', QString()) + u'%'},
              {QStringLiteral("PEMISSAO"), QDateTime(b.e.emissao, QTime(0, 0))}});
  // The limit here is vNF alone, without the services allowance of the search by document.
  return !b.q.IsEmpty() && cobCabe(b.q.FieldByName(QStringLiteral("VALORRECEBER")).AsFloat(), b.contexto.valorNF);
}

// False only for one receivable due on its own emission day under the cash-as-money switch 1.
bool cobParcelaUnicaValida(TCobBusca& b)
{
  // Needs a search that found rows, which the callers ensure by testing it after the search with
  // &&. Outside layout 4.00 the check does not apply.
  if (!b.layout400) return true;
  b.q.First();
  const QDate venc = b.q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
  const QDate emis = b.q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
  // Stepping once past the first row tells whether it is the only one, without a count. The cursor
  // is then put back on the first row for whoever reads next.
  b.q.Next();
  const bool uma = b.q.Eof();
  b.q.First();
  return !(uma && b.dinheiro == 1 && venc == emis);
}

// The order the given one was imported from (type + code), empty when none.
QString cobPedidoImportado(TConexaoBanco* cn, const QString& codEmpresa, const QString& tipo, const QString& codigo,
                           QString* tipoImportado = nullptr)
{
  // A local query is used because the search query in TCobBusca belongs to the receivables.
  TConsulta q(cn);
  nfe::abrir(q,
             QStringLiteral("SELECT TIPOPEDIDOIMPORTADO, CODPEDIDOIMPORTADO FROM PEDIDOC WHERE CODEMPRESA = :PCODEMPRESA "
                            "AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa},
              {QStringLiteral("PTIPOPEDIDO"), tipo},
              {QStringLiteral("PCODPEDIDO"), codigo}});
  const QString t = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  const QString c = q.IsEmpty() ? QString() : q.Fields(1).AsString().trimmed();
  // The type is handed back separately because the joined result has no separator. The caller
  // needs it to test the type and to cut the code out again.
  if (tipoImportado) *tipoImportado = t;
  return t + c;
}

bool cobLayout400(TConexaoBanco* cn, const QString& tabela, const QString& codEmpresa)
{
  // `tabela` is one of two fixed names.
  return nfe::texto(cn, QStringLiteral("SELECT VERSAOLAYOUT FROM %1 WHERE CODEMPRESA = :PCODEMPRESA").arg(tabela),
                    {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
           .trimmed() == QLatin1String("4.00");
}

// cobr with fat and one dup per row of the query; gives the billing document list.
QString cobGerarCobr(TCobBusca& b, TContextoNFe& contexto, xmlDocPtr doc, xmlNodePtr infNFe)
{
  // Runs only after a search returned true, with q still open on its rows. The result is empty
  // when the old numbering is used, so an empty text does not mean that nothing was written;
  // duplicataEscrita tells that.
  const TSessaoNFe& s = b.sessao;
  TConexaoBanco* cn = s.conexao;
  contexto.duplicataEscrita = true;
  xmlNodePtr cobr = G::FCriarElemento(doc, "cobr");
  G::PAnexarNo(infNFe, cobr);
  const bool nfc = s.codigoModulo == QLatin1String("NFC");
  // The NFC module has its own layout setting in PARANFCE. b.layout400 always comes from PARANFE,
  // which is why both values are kept apart.
  const bool layoutModulo = nfc ? cobLayout400(cn, QStringLiteral("PARANFCE"), b.e.codEmpresa) : b.layout400;
  b.q.First();
  const double receber = b.q.FieldByName(QStringLiteral("VALORRECEBER")).AsFloat();
  // fat needs layout 4.00 and the module's own start date; before that cobr holds only the dup
  // entries. vOrig and vLiq carry the same total because no discount is applied.
  if (layoutModulo && G::FDataParadivAlcancada(s, nfc ? QStringLiteral("DATA_NT_1.5_NFCE") : QStringLiteral("DATA_NT_1.5"))) {
    xmlNodePtr fat = G::FCriarElemento(doc, "fat");
    G::PAdicionarTag(doc, fat, "nFat", b.e.numNf.trimmed());
    G::PAdicionarTag(doc, fat, "vOrig", G::FValorXML(2, receber));
    if (b.layout400 && G::FDataParadivEmpAlcancada(s, b.e.codEmpresa, QStringLiteral("DATA_NT_1.6_FAT")))
      G::PAdicionarTag(doc, fat, "vDesc", QStringLiteral("0.00"));
    G::PAdicionarTag(doc, fat, "vLiq", G::FValorXML(2, receber));
    G::PAnexarNo(cobr, fat);
  }
  // From this date on nDup is a running number instead of the receivable's own code.
  const bool numeracaoNova = layoutModulo && G::FDataParadivEmpAlcancada(s, b.e.codEmpresa, QStringLiteral("DATA_NT_1.6_DUP"));
  QStringList lista;
  int k = 0;
  for (b.q.First(); !b.q.Eof(); b.q.Next()) {
    ++k;
    xmlNodePtr dup = G::FCriarElemento(doc, "dup");
    const QString numero = b.q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed();
    if (numeracaoNova) {
      // Padded to three digits: the first is 001, the twelfth 012. The receivable's code no longer
      // appears in the XML, so it is collected in the list for the returned text.
      G::PAdicionarTag(doc, dup, "nDup", QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')));
      lista << numero;
    } else {
      G::PAdicionarTag(doc, dup, "nDup", numero);
    }
    G::PAdicionarTag(doc, dup, QStringLiteral("dVenc"),
                     G::FDataXML(b.q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date()));
    G::PAdicionarTag(doc, dup, "vDup", G::FValorXML(2, b.q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()));
    G::PAnexarNo(cobr, dup);
  }
  // With more than twelve instalments the list of codes gives way to the description of the
  // order's payment condition. Twelve still give the list.
  if (k > 12) {
    try {
      return nfe::texto(cn,
                        QStringLiteral("SELECT CONDPAG.DESCRICAO FROM PEDIDOC INNER JOIN CONDPAG ON CONDPAG.CODPRAZO = "
                                       "PEDIDOC.CODPRAZO WHERE PEDIDOC.CODEMPRESA = :PCODEMPRESA AND PEDIDOC.TIPOPEDIDO = "
                                       ":PTIPOPEDIDO AND PEDIDOC.CODPEDIDO = :PCODPEDIDO"),
                        {{QStringLiteral("PCODEMPRESA"), b.e.codEmpresa},
                         {QStringLiteral("PTIPOPEDIDO"), b.e.tipoPedido},
                         {QStringLiteral("PCODPEDIDO"), b.e.codPedido}})
        .trimmed();
    } catch (const EErro& e) {
      // Rethrown with the class name of the error added after the message, so the failure stops
      // the generation instead of leaving the text empty.
      throw EErro(e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
    }
  }
  return lista.join(QStringLiteral(", "));
}

} // namespace

// A missing row reads as 0, the same as a switch turned off.
int TClassGerarXmlNfe::FInteiroParadivEmp(TConexaoBanco* conexao, const QString& codEmpresa, const QString& chave)
{
  const nfe::TRespostaConsulta q =
    nfe::linha(conexao,
               QStringLiteral("SELECT CAMPOINTEGER FROM PARADIVEMP WHERE ID_CODEMPRESA = :PCODEMPRESA AND "
                              "ID_DESCRICAO = :PCHAVE"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PCHAVE"), chave}});
  return q.vazia ? 0 : conv::paraInteiro(q.valor);
}

// Tells whether a rule with a start date in the branch's settings is in force. The configured day
// itself already counts, and only the date parts are compared.
bool TClassGerarXmlNfe::FDataParadivEmpAlcancada(const TSessaoNFe& sessao, const QString& codEmpresa, const QString& chave)
{
  const QVariant data =
    nfe::valor(sessao.conexao,
               QStringLiteral("SELECT CAMPODATE FROM PARADIVEMP WHERE ID_CODEMPRESA = :PCODEMPRESA AND ID_DESCRICAO = :PCHAVE"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PCHAVE"), chave}});
  // A null date means the rule applies at once, so a branch that never configured the key gets the
  // newer behaviour.
  if (data.isNull()) return true;
  return sessao.agora().date() >= conv::paraDataHora(data).date();
}

// Tries origin numbers from the nearest to the farthest and writes the first one whose receivables
// exist and fit: the document's own order, the imported order, its service orders, then the order
// behind an imported type 56. Empty when none qualifies, and then the context is left untouched.
QString TClassGerarXmlNfe::PGerarCobranca(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                                          xmlNodePtr infNFe, const TEntradaCobranca& entrada)
{
  TConexaoBanco* cn = sessao.conexao;
  TCobBusca b{sessao, contexto, entrada, TConsulta(cn)};
  b.dinheiro = FInteiroParadivEmp(cn, entrada.codEmpresa, QStringLiteral("RECEBERAVISTACOMODINHEIRO_NFE"));
  // Any nonzero value of the switch excludes receivables due on the emission day, while
  // cobParcelaUnicaValida reacts to the value 1 only.
  b.operador = b.dinheiro != 0 ? QStringLiteral(">") : QStringLiteral(">=");
  b.layout400 = cobLayout400(cn, QStringLiteral("PARANFE"), entrada.codEmpresa);
  // 1-2.
  QString n = (entrada.tipoPedido + entrada.codPedido).trimmed();
  // An invoice without an order looks for receivables under its own number: invoice 1234 of series
  // 1 gives VP12341.
  if (n.isEmpty()) n = QStringLiteral("VP") + entrada.numNf.trimmed() + entrada.serie.trimmed();
  if (cobParcelasDocumento(b, n) && cobParcelaUnicaValida(b)) return cobGerarCobr(b, contexto, documento, infNFe);
  // 3.
  const nfe::TRespostaConsulta flags =
    nfe::linha(cn, QStringLiteral("SELECT GERARVENCPDV, GERARVENCECF FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), entrada.codEmpresa}});
  const bool pdv = !flags.vazia && flags.textos.at(0).trimmed() == QLatin1String("S");
  const bool ecf = !flags.vazia && flags.textos.at(1).trimmed() == QLatin1String("S");
  n.clear();
  QString ti;
  // Layout 4.00 follows the imported order regardless of the two flags; older layouts need at
  // least one of them.
  if (pdv || ecf || b.layout400) {
    // When the header already brought the imported order, the lookup in PEDIDOC is saved.
    if (entrada.importadoLido) {
      ti = entrada.tipoImportado.trimmed();
      n = ti + entrada.codImportado.trimmed();
    } else {
      n = cobPedidoImportado(cn, entrada.codEmpresa, entrada.tipoPedido, entrada.codPedido, &ti);
    }
    // In older layouts each flag opens only its own type: 55 needs GERARVENCPDV and 56 needs
    // GERARVENCECF. Another type passes when either flag is on.
    if (!b.layout400 && ((ti == QLatin1String("55") && !pdv) || (ti == QLatin1String("56") && !ecf))) n.clear();
  }
  // 4.
  if (n.trimmed().isEmpty()) return {};
  // 5.
  if (cobParcelasDocumento(b, n) && cobParcelaUnicaValida(b)) return cobGerarCobr(b, contexto, documento, infNFe);
  // The same number is now used as a prefix of the receivable's code, not as its origin number.
  if (cobParcelasOrdemServico(b, n) && cobParcelaUnicaValida(b)) return cobGerarCobr(b, contexto, documento, infNFe);
  // One further step back: the type 56 order may itself have been imported from another order that
  // holds the receivables.
  if (ecf && ti == QLatin1String("56")) {
    // Removes the type from the joined number: type 56 and 56000123 leave 000123, the code
    // cobPedidoImportado expects.
    const QString ci = n.mid(ti.size());
    n = cobPedidoImportado(cn, entrada.codEmpresa, ti, ci);
    if (n.trimmed().isEmpty()) return {};
    if (cobParcelasDocumento(b, n)) return cobGerarCobr(b, contexto, documento, infNFe);
  }
  return {};
}

// Binds the Cobr group to a function that captures nothing, so everything it uses comes from the
// assembly object it receives for the document.
void TClassGerarXmlNfe::PRegistrarCobranca()
{
  PRegistrarGrupo(TGrupoNFe::Cobr, [](TMontagemNFe& m) {
    TEntradaCobranca e;
    const TConsulta& c = *m.cabecalho;
    e.codEmpresa = m.codEmpresa;
    e.codCliente = c.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    e.tipoPedido = c.FieldByName(QStringLiteral("TIPOPEDIDO")).AsString().trimmed();
    e.codPedido = c.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed();
    e.numNf = c.FieldByName(QStringLiteral("NUMNF")).AsString().trimmed();
    e.serie = c.FieldByName(QStringLiteral("SERIE")).AsString().trimmed();
    e.emissao = c.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
    // These two columns are optional in the header query, hence FindField and the pointer test.
    // Only when both are present is the imported order taken as read; otherwise PGerarCobranca
    // looks it up itself.
    const TCampo* tipoImportado = c.FindField(QStringLiteral("TIPOPEDIDOIMPORTADO"));
    const TCampo* codImportado = c.FindField(QStringLiteral("CODPEDIDOIMPORTADO"));
    e.importadoLido = tipoImportado && codImportado;
    if (e.importadoLido) {
      e.tipoImportado = tipoImportado->AsString();
      e.codImportado = codImportado->AsString();
    }
    m.textoCobranca = PGerarCobranca(*m.sessao, *m.contexto, m.documento, m.infNFe, e);
  });
}
