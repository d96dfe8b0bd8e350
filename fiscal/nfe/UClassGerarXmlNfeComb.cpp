// The item groups only some products need: comb for fuels (with the pump
// readings and the fuel origin), rastro and med for lots and medicines, the
// lot text of the item's additional information, and veicProd for new
// vehicles.
#include "UClassGerarXmlNfe.h"
#include "UCamposNFe.h"
#include "UConsultasNFe.h"
#include "commerce/orders/USatelitesPedido.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QLocale>

namespace {

using G = TClassGerarXmlNfe;

// PARANFE or PARANFCE of the logged branch in layout 4.00.
bool cbLayout400(const TSessaoNFe& sessao)
{
  // Either table in 4.00 is enough, and PARANFE is asked first so that the second table is often
  // not needed. PGerarComb uses this wider test.
  TConexaoBanco* cn = sessao.conexao;
  const nfe::TValores v = {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}};
  if (nfe::texto(cn, QStringLiteral("SELECT VERSAOLAYOUT FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"), v).trimmed() ==
      QLatin1String("4.00"))
    return true;
  // The schema is checked first because a SELECT on a table the database does not have would fail;
  // && keeps it from being sent.
  return nfe::existeNoEsquema(cn, QStringLiteral("PARANFCE")) &&
         nfe::texto(cn, QStringLiteral("SELECT VERSAOLAYOUT FROM PARANFCE WHERE CODEMPRESA = :PCODEMPRESA"), v).trimmed() ==
           QLatin1String("4.00");
}

// Looks at PARANFE only, unlike cbLayout400. It is half of the test by which PGerarRastroMed
// chooses between rastro and the older med.
bool cbNfeLayout400(const TSessaoNFe& sessao)
{
  return nfe::texto(sessao.conexao, QStringLiteral("SELECT VERSAOLAYOUT FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                    {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}})
           .trimmed() == QLatin1String("4.00");
}

// The lot register row of the product, branch and lot (values bound).
bool cbLoteCadastro(TConsulta& q, const QString& codProd, const QString& codEmpresa, const QString& codLote)
{
  // If the lot is registered more than once, the sort order decides which dates are used, since
  // cbDatas reads the row the query opens on. The query stays open for that purpose.
  nfe::abrir(q,
             QStringLiteral("SELECT DT_FABRICACAO, DT_VALIDADE FROM LOTES WHERE CODPROD = :PCODPROD AND CODLOTE = "
                            ":PCODLOTE AND CODEMPRESA = :PCODEMPRESA ORDER BY CODLOTE, DT_FABRICACAO, DT_VALIDADE"),
             {{QStringLiteral("PCODPROD"), codProd}, {QStringLiteral("PCODLOTE"), codLote},
              {QStringLiteral("PCODEMPRESA"), codEmpresa}});
  return !q.IsEmpty();
}

// An invalid QDate means there is no date to show. The writers turn it into an empty text instead
// of formatting it.
struct TDatasLote {
  QDate fabricacao, validade;
};

// A date a row carries: not null and after day zero.
QDate cbData(const TConsulta& q, const char* nome)
{
  const TCampo& c = q.FieldByName(QString::fromLatin1(nome));
  const QDate d = c.IsNull() ? QDate() : c.AsDateTime().date();
  // Day zero is what a date-time of value 0 stands for in this numbering, so it is treated as not
  // filled in. The following day is the first one accepted.
  return d.isValid() && d > QDate(1899, 12, 30) ? d : QDate();
}

// The withdrawal's own dates when it carries both, else the lot register's.
TDatasLote cbDatas(const TConsulta& lote, const TConsulta& cadastro)
{
  const TDatasLote proprias{cbData(lote, "DT_FABRICACAO"), cbData(lote, "DT_VALIDADE")};
  // The two dates are taken as a pair and not mixed: a withdrawal with only a manufacture date
  // gets both from the register, and its single date is not used.
  if (proprias.fabricacao.isValid() && proprias.validade.isValid()) return proprias;
  // Without a register row the lot has no dates at all, even if the withdrawal carried one of
  // them.
  if (cadastro.IsEmpty()) return {};
  return {cadastro.FieldByName(QStringLiteral("DT_FABRICACAO")).AsDateTime().date(),
          cadastro.FieldByName(QStringLiteral("DT_VALIDADE")).AsDateTime().date()};
}

// rastro, or the older med with the lot, of one lot row.
void cbGerarLote(xmlDocPtr doc, xmlNodePtr prod, const TConsulta& lote, const TDatasLote& datas, bool rastro,
                 double precoMaximo)
{
  // Both forms share the lot fields, so the flag only changes the element's name and the price
  // below.
  xmlNodePtr g = G::FCriarElemento(doc, rastro ? QStringLiteral("rastro") : QStringLiteral("med"));
  nfe::tag(doc, g, "nLote", nfe::campo(lote, "CODLOTE").trimmed());
  nfe::tag(doc, g, "qLote", G::FValorXML(3, nfe::numero(lote, "QUANTIDADE")));
  nfe::tag(doc, g, "dFab", datas.fabricacao.isValid() ? G::FDataXML(datas.fabricacao) : QString());
  nfe::tag(doc, g, "dVal", datas.validade.isValid() ? G::FDataXML(datas.validade) : QString());
  // The maximum price goes with the lot only in the older form. With rastro it is written by
  // cbGerarMedAnvisa, in the separate med.
  if (!rastro) nfe::tag(doc, g, "vPMC", G::FValorXML(2, precoMaximo));
  G::PAnexarNo(prod, g);
}

// The med with the ANVISA code (or the exemption) from the given values.
void cbGerarMedAnvisa(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr prod, int isento, const QString& motivo,
                      double registro, double precoMaximo)
{
  // The code arrives as a double. The 'f' format avoids an exponent and the shortest precision
  // avoids invented decimals; an integer of 13 digits is still held exactly by a double.
  const QString numero = QString::number(registro, 'f', QLocale::FloatingPointShortest);
  const QString texto = nfe::limpo(TFuncoesTexto::FZeroEsquerda(numero, 13).left(13));
  // The NFC module has its own start date for the exemption. For the others either of two dates is
  // enough.
  const bool isencao = sessao.codigoModulo == QLatin1String("NFC")
                         ? G::FDataParadivAlcancada(sessao, QStringLiteral("NOTATECNICA_2018.005_1.10_NFCE"))
                         : G::FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_2018.005_1.0")) ||
                             G::FDataParadivAlcancada(sessao, QStringLiteral("NOTATECNICA_2018.005_1.10"));
  xmlNodePtr med = nullptr;
  // The exemption wins over a code that is also filled in. Before the start date an exempt product
  // is treated like the others, so it gets a med only if it has a code.
  if (isencao && isento == 1) {
    med = G::FCriarElemento(doc, "med");
    nfe::tag(doc, med, "cProdANVISA", QStringLiteral("ISENTO"));
    nfe::tag(doc, med, "xMotivoIsencao", motivo.left(255));
  } else if (registro != 0 && texto != QLatin1String("0")) {
    med = G::FCriarElemento(doc, "med");
    nfe::tag(doc, med, "cProdANVISA", texto);
  }
  // With neither an exemption nor a code there is nothing to identify the medicine, and no med is
  // added just for the price.
  if (!med) return;
  nfe::tag(doc, med, "vPMC", G::FValorXML(2, precoMaximo));
  G::PAnexarNo(prod, med);
}

// The choice of the ANVISA med on a row carrying the ANVISA columns.
void cbMedDaLinha(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr prod, const TConsulta& linha, double precoMaximo)
{
  // The row must carry the three columns of kCbColunasAnvisa or fields of the same names.
  const double registro = nfe::numero(linha, "CODREGISTROANVISA");
  const int isento = linha.FieldByName(QStringLiteral("ISENTOANVISA")).AsInteger();
  const bool notas = G::FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_2018.005_1.0")) ||
                     G::FDataParadivAlcancada(sessao, QStringLiteral("NOTATECNICA_2018.005_1.10"));
  // Lets through a product with a code, or an exempt one once a start date is reached: code 0 with
  // exemption 1 passes only then. cbGerarMedAnvisa makes the final choice and may still write
  // nothing.
  if (registro > 0 || (notas && isento == 1))
    cbGerarMedAnvisa(sessao, doc, prod, isento, nfe::campo(linha, "MOTIVOISENTOANVISA"), registro, precoMaximo);
}

// For queries that name PRODUTO as P. Nulls become 0 or an empty text, which the readers take as
// no code and no exemption.
const QString kCbColunasAnvisa = QStringLiteral(
  "COALESCE(P.CODREGISTROANVISA, 0) AS CODREGISTROANVISA, COALESCE(P.ISENTOANVISA, 0) AS ISENTOANVISA, "
  "COALESCE(P.MOTIVOISENTOANVISA, '') AS MOTIVOISENTOANVISA");

// This text is also part of the memo key, so cbPreverBaixas and the later questions must use this
// same constant. A differently worded statement would not find the stored answers.
const QString kCbTemBaixa = QStringLiteral("SELECT FIRST 1 1 FROM LOTEMOVBAIXA WHERE CODEMPRESA = :PCODEMPRESA AND "
                                           "TIPOMOV = :PTIPOMOV AND DOCUMENTO = :PDOCUMENTO");

// One place builds the bound values, so that the question asked ahead and the one asked later have
// the same names, order and values, and thus the same key.
nfe::TValores cbValoresBaixa(const QString& codEmpresa, const QString& tipoMov, const QString& documento)
{
  return {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PTIPOMOV"), tipoMov},
          {QStringLiteral("PDOCUMENTO"), documento}};
}

// Whether each of the document's orders has lot withdrawals, asked in one
// statement and kept as the answers of the document's per-order question.
void cbPreverBaixas(TConexaoBanco* cn, const QString& codEmpresa, const QList<QPair<QString, QString>>& pedidos)
{
  // The answers have no use without an active document memo, because there is nowhere to leave
  // them for the later questions.
  QHash<QString, nfe::TRespostaConsulta>* memo = nfe::TMemoDocumento::ativo();
  if (!memo || pedidos.isEmpty()) return;
  QStringList chaves, colunas;
  nfe::TValores valores{{QStringLiteral("PCODEMPRESA"), codEmpresa}};
  for (int i = 0; i < pedidos.size(); ++i) {
    const QString chave = nfe::chaveMemo(kCbTemBaixa, cbValoresBaixa(codEmpresa, pedidos[i].first, pedidos[i].second));
    // Skips orders already answered and pairs repeated in the list. Of three orders with one
    // already known, two columns remain.
    if (memo->contains(chave) || chaves.contains(chave)) continue;
    chaves.append(chave);
    // The key was appended just before, so the parameters are numbered from 1: PTIPOMOV1,
    // PDOCUMENTO1 and so on. The values appended below must use the same number. The branch is one
    // parameter shared by all columns.
    colunas.append(QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM LOTEMOVBAIXA WHERE CODEMPRESA = :PCODEMPRESA AND "
                                  "TIPOMOV = :PTIPOMOV%1 AND DOCUMENTO = :PDOCUMENTO%1) THEN 1 ELSE 0 END")
                     .arg(chaves.size()));
    valores.append({QStringLiteral("PTIPOMOV%1").arg(chaves.size()), pedidos[i].first});
    valores.append({QStringLiteral("PDOCUMENTO%1").arg(chaves.size()), pedidos[i].second});
  }
  if (chaves.size() < 2) return; // one order: its own question is as cheap
  TConsulta q(cn);
  // RDB$DATABASE is Firebird's system table with a single row, so the result is one row with a
  // column per order.
  nfe::abrir(q, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE"),
             valores);
  // Column i answers key i, which holds because both lists grew together in the loop above.
  for (int i = 0; i < chaves.size(); ++i) {
    // An answer left at its defaults stands for no withdrawals. For a positive one the fields
    // imitate the single row with the value 1 that kCbTemBaixa would have returned, so readers
    // cannot tell the two apart.
    nfe::TRespostaConsulta r;
    if (q.Fields(i).AsInteger() == 1) {
      r.vazia = false;
      r.texto = QStringLiteral("1");
      r.valor = 1;
      r.textos = {r.texto};
      r.valores = {r.valor};
    }
    memo->insert(chaves[i], r);
  }
}

// The lot withdrawals of an order item.
bool cbLotesItem(TConsulta& q, const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                 const QString& codProd, int idItem)
{
  // An order without lot withdrawals (asked once per document) has none for its items.
  if (!nfe::existe(q.conexao(), kCbTemBaixa, cbValoresBaixa(codEmpresa, tipoMov, documento))) {
    // The caller loops over q whatever the answer, so it must not be left open on other rows.
    q.Close();
    return false;
  }
  // The item number is part of the filter, so the same product sold on two lines of an order gets
  // only the lots of its own line. L.* also brings the withdrawal's own dates, which cbDatas
  // prefers.
  nfe::abrir(q,
             QStringLiteral("SELECT L.*, ") + kCbColunasAnvisa +
               QStringLiteral(" FROM LOTEMOVBAIXA L INNER JOIN PRODUTO P ON P.CODPROD = L.CODPROD WHERE "
                              "L.CODEMPRESA = :PCODEMPRESA AND L.TIPOMOV = :PTIPOMOV AND L.DOCUMENTO = :PDOCUMENTO AND "
                              "L.CODPROD = :PCODPROD AND L.ID_ITEM = :PID ORDER BY L.CODLOTE"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PTIPOMOV"), tipoMov},
              {QStringLiteral("PDOCUMENTO"), documento}, {QStringLiteral("PCODPROD"), codProd},
              {QStringLiteral("PID"), idItem}});
  return !q.IsEmpty();
}

// The lots of the product in the orders linked to the invoice, one row per
// lot and dates; for the item's groups also per order branch, with the
// product's ANVISA columns.
void cbLotesNota(TConsulta& q, const QString& codEmpresa, const QString& codProd, const QString& serie,
                 const QString& numNf, bool paraGrupos = true)
{
  // With the order's branch in the grouping, lot A with 3 units from one branch and 2 from another
  // gives two rows; without it, and with equal dates, a single row of 5.
  const QString porGrupo = paraGrupos ? QStringLiteral("N.CODEMPRESAPEDIDO, ") : QString();
  // The same list serves the SELECT and the GROUP BY, because every column that is not summed has
  // to be grouped. A column added here goes into both.
  const QString colunas = QStringLiteral("N.NUMNF, N.SERIE, N.CODEMPRESA, ") + porGrupo +
                          QStringLiteral("L.CODPROD, L.CODLOTE, L.DT_FABRICACAO, L.DT_VALIDADE");
  nfe::abrir(q,
             QStringLiteral("SELECT SUM(L.QUANTIDADE) AS QUANTIDADE, ") + colunas +
               (paraGrupos ? QStringLiteral(", ") + kCbColunasAnvisa : QString()) +
               QStringLiteral(" FROM LOTEMOVBAIXA L INNER JOIN PEDIDOC C ON C.TIPOPEDIDO = L.TIPOMOV AND C.CODPEDIDO = "
                              "L.DOCUMENTO AND C.CODEMPRESA = L.CODEMPRESA INNER JOIN NFEPEDI N ON N.CODEMPRESAPEDIDO = "
                              "C.CODEMPRESA AND N.TIPOPEDIDO = C.TIPOPEDIDO AND N.CODPEDIDO = C.CODPEDIDO INNER JOIN "
                              "PRODUTO P ON P.CODPROD = L.CODPROD WHERE N.NUMNF = :PNUMNF AND N.SERIE = :PSERIE AND "
                              "N.CODEMPRESA = :PCODEMPRESA AND L.CODPROD = :PCODPROD GROUP BY ") +
               colunas +
               (paraGrupos ? QStringLiteral(", P.CODREGISTROANVISA, P.ISENTOANVISA, P.MOTIVOISENTOANVISA")
                           : QString()) +
               QStringLiteral(" ORDER BY L.CODLOTE, L.DT_FABRICACAO, L.DT_VALIDADE"),
             {{QStringLiteral("PNUMNF"), numNf}, {QStringLiteral("PSERIE"), serie},
              {QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PCODPROD"), codProd}});
}

} // namespace

// Writes comb for an item with an ANP code, whatever its CFOP. The tags appear in the order of the
// calls, which the NF-e schema fixes, so new ones must be put in at their place.
void TClassGerarXmlNfe::PGerarComb(const TSessaoNFe& sessao, const TContextoNFe& contexto, xmlDocPtr doc,
                                   xmlNodePtr prod, const TConsulta& item, const TConsulta& cabecalho)
{
  const QString cfop = nfe::campo(item, "CFOP").trimmed();
  const QString anp = nfe::campo(item, "CODPRODANP").trimmed();
  // A fuel CFOP without the ANP code stops the document with a message for the user. Without a
  // fuel CFOP the missing code simply means that the item is not a fuel.
  if (FCfopCombustivel(cfop) && anp.isEmpty())
    throw EErro(QStringLiteral("O código de produto ANP não foi encontrado para o produto (") + nfe::campo(item, "CODPROD") +
                QStringLiteral(").\rVerifique no cadastro do produto se esta informado o campo \"Produto ANP\" na aba "
                               "complementos corretamente."));
  if (anp.isEmpty()) return;
  xmlNodePtr comb = FCriarElemento(doc, "comb");
  nfe::tag(doc, comb, "cProdANP", anp);
  if (cbLayout400(sessao)) {
    nfe::tag(doc, comb, "descANP", nfe::limpo(nfe::campo(item, "DESCPRODANP")));
    // The shares and the starting value are written for this product code only, and only in layout
    // 4.00.
    if (anp == QLatin1String("210203001")) {
      nfe::tag(doc, comb, "pGLP", FValorXML(4, nfe::numero(item, "PERCGLPDERIVADO")));
      nfe::tag(doc, comb, "pGNn", FValorXML(4, nfe::numero(item, "PERCGASNATURAL")));
      nfe::tag(doc, comb, "pGNi", FValorXML(4, nfe::numero(item, "PERCGASNATURALINTERNACIONAL")));
      nfe::tag(doc, comb, "vPart", FValorXML(2, nfe::numero(item, "VALORPARTIDAANP")));
    }
  }
  nfe::tag(doc, comb, "UFCons", contexto.ufDestinatario);
  // The pump readings are asked for only when the logged branch is set up as a station and the
  // item has one of these two CFOPs.
  const bool posto =
    nfe::texto(sessao.conexao, QStringLiteral("SELECT USAPOSTO FROM PARAMECF WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}})
      .trimmed() == QLatin1String("S");
  if (posto && (cfop == QLatin1String("5656") || cfop == QLatin1String("5667")))
    PGerarTagEncerrante(sessao, doc, comb, item, nfe::campo(cabecalho, "SERIE"), nfe::campo(cabecalho, "NUMNF"));
  // Values up to 0.001 count as zero, so a product without a bio share gets no pBio.
  if (nfe::numero(item, "PERCBIO") > 0.001) nfe::tag(doc, comb, "pBio", FValorXML(4, nfe::numero(item, "PERCBIO")));
  // The branch test comes first because the state below is read from the logged branch.
  if (!sessao.codEmpresaLogada.isEmpty() && FGeraOrigemCombustivel(sessao, anp)) {
    xmlNodePtr orig = FCriarElemento(doc, "origComb");
    nfe::tag(doc, orig, "indImport", QStringLiteral("0"));
    // A single origin is declared, the state of the logged branch, so its share is the full 100.
    nfe::tag(doc, orig, "cUFOrig", QString::number(FCodigoUF(FFilial(sessao.conexao, sessao.codEmpresaLogada).estado)));
    nfe::tag(doc, orig, "pOrig", FValorXML(4, 100));
    PAnexarNo(comb, orig);
  }
  // Attached last, so an error raised above leaves the item without a half-filled comb.
  PAnexarNo(prod, comb);
}

// Adds the nozzle, tank and meter readings of the fuelling behind the item. No fuelling found
// means no encerrante and no message; any exception ends in a warning and does not reach
// PGerarComb.
void TClassGerarXmlNfe::PGerarTagEncerrante(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr comb,
                                            const TConsulta& item, const QString& serie, const QString& numNf)
{
  try {
    const QString grupo = FGrupoCombustivel(sessao).trimmed();
    // An empty configured group must not match an item whose group is also empty, hence the first
    // test.
    const bool doGrupo = !grupo.isEmpty() && nfe::campo(item, "CODGRUPO").trimmed() == grupo;
    // The codes are cut by position. A nozzle code 01234567 gives BICO 34567 and BOMBA 01; a tank
    // code 01234567 gives 12 joined with 34567, that is 1234567.
    QString sql = QStringLiteral(
      "SELECT SUBSTRING(M.CODBICO FROM 4 FOR 5) AS BICO, SUBSTRING(B.CODBICO FROM 1 FOR 2) AS BOMBA, "
      "SUBSTRING(B.CODTANQUE FROM 2 FOR 2) || SUBSTRING(B.CODTANQUE FROM 4 FOR 5) AS TANQUE, "
      "M.ENCERRANTEINICIAL, M.ENCERRANTEFINAL FROM MVABAST M INNER JOIN BOMBAS B ON B.CODBICO = M.CODBICO "
      "WHERE M.NUMNF = :PNUMNF AND M.SERIE = :PSERIE AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE");
    nfe::TValores v = {{QStringLiteral("PNUMNF"), numNf}, {QStringLiteral("PSERIE"), serie},
                       {QStringLiteral("PCODPROD"), nfe::campo(item, "CODPROD")},
                       {QStringLiteral("PCODGRADE"), nfe::campo(item, "CODGRADE")}};
    // An item of the fuel group names its own nozzle, so the search is narrowed to it. Otherwise
    // the first fuelling of the product and grade on this invoice is used.
    if (doGrupo) {
      sql += QStringLiteral(" AND M.CODBICO = :PCODBICO");
      v.append({QStringLiteral("PCODBICO"), nfe::campo(item, "CODBICO")});
    }
    TConsulta q(sessao.conexao);
    nfe::abrir(q, sql, v);
    if (q.IsEmpty()) return;
    xmlNodePtr enc = FCriarElemento(doc, "encerrante");
    nfe::tag(doc, enc, "nBico", nfe::campo(q, "BICO").trimmed());
    if (doGrupo) nfe::tag(doc, enc, "nBomba", nfe::campo(q, "BOMBA").trimmed());
    nfe::tag(doc, enc, "nTanque", nfe::campo(q, "TANQUE").trimmed());
    // For the fuel group the readings come from the item itself and the query serves only for the
    // nozzle, pump and tank numbers. Otherwise the readings come from the fuelling row.
    const TConsulta& fonte = doGrupo ? item : q;
    nfe::tag(doc, enc, "vEncIni", FValorXML(3, nfe::numero(fonte, "ENCERRANTEINICIAL")));
    nfe::tag(doc, enc, "vEncFin", FValorXML(3, nfe::numero(fonte, "ENCERRANTEFINAL")));
    // Added to comb only when complete, so a failure halfway leaves comb as it was.
    PAnexarNo(comb, enc);
  } catch (...) {
    // Only a warning: the document goes on without the readings.
    TMessageUtil::FAlerta(QStringLiteral("Erro ao verificar abastecimentos na tabela MVABAST."));
  }
}

// Finds the item's lots, writes one group per lot, then at most one ANVISA med. The lots come from
// the first order that has any: the document's own, the imported one, then the returned one; an
// invoice without an order uses all the orders linked to it.
void TClassGerarXmlNfe::PGerarRastroMed(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr prod,
                                        const TConsulta& item, const TConsulta& cab)
{
  TConexaoBanco* cn = sessao.conexao;
  // Of a document whose orders have no lot withdrawals at all and that
  // returns no sale, no item has lots or medicine data to write: known from
  // its first item on.
  QHash<QString, nfe::TRespostaConsulta>* memo = nfe::TMemoDocumento::ativo();
  // Stays empty without a memo, in which case each item asks its questions again.
  QString chaveSemLotes;
  if (memo) {
    // The control characters keep this entry apart from the keys of the SQL questions and separate
    // the fields, so that the values 1 and 23 do not read like 12 and 3.
    chaveSemLotes = QStringLiteral("\x1eSEMLOTES\x1f") + sessao.codigoModulo;
    for (const char* c : {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "TIPOPEDIDOIMPORTADO", "CODPEDIDOIMPORTADO",
                          "TIPOPEDIDODEVOLUCAO", "CODPEDIDODEVOLUCAO", "CODOPER"})
      chaveSemLotes += u'\x1f' + nfe::campo(cab, c).trimmed();
    // Only an entry marked as not empty means that there is nothing to write. An entry marked as
    // empty records that the test was made and lots or a sale return are possible, so the work
    // goes on.
    if (const auto it = memo->constFind(chaveSemLotes); it != memo->cend() && !it.value().vazia) return;
  }
  // Both the layout and the start date are required; otherwise the lots go out in the older med.
  const bool rastro = cbNfeLayout400(sessao) && FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_1.5"));
  const QString codProd = nfe::campo(item, "CODPROD");
  const int idItem = item.FieldByName(QStringLiteral("ID_ITEM")).AsInteger();
  const double pmc = nfe::numero(item, "PRECOMAXVENDA");
  const QString codEmpresa = nfe::campo(cab, "CODEMPRESA");
  const QString tipoPedido = nfe::campo(cab, "TIPOPEDIDO").trimmed(), codPedido = nfe::campo(cab, "CODPEDIDO").trimmed();
  TConsulta lotes(cn);
  TConsulta cadastro(cn);
  // An empty branch means that each row names its own in CODEMPRESAPEDIDO, a column only
  // cbLotesNota supplies. After cbLotesItem the document's branch must be passed.
  const auto escrever = [&](const QString& empresaLote) {
    for (lotes.First(); !lotes.Eof(); lotes.Next()) {
      // The result can be ignored because cbDatas checks for itself whether the register query is
      // empty.
      cbLoteCadastro(cadastro, codProd, empresaLote.isEmpty() ? nfe::campo(lotes, "CODEMPRESAPEDIDO") : empresaLote,
                     nfe::campo(lotes, "CODLOTE"));
      cbGerarLote(doc, prod, lotes, cbDatas(lotes, cadastro), rastro, pmc);
    }
  };
  if (tipoPedido.isEmpty() && codPedido.isEmpty()) {
    cbLotesNota(lotes, codEmpresa, codProd, nfe::campo(cab, "SERIE"), nfe::campo(cab, "NUMNF"));
    escrever(QString());
    // The lot loop has moved the cursor to the end, so it goes back to the first row. One row is
    // enough, as the ANVISA data belongs to the product and is the same for all its lots.
    if (!lotes.IsEmpty() && rastro) {
      lotes.First();
      cbMedDaLinha(sessao, doc, prod, lotes, pmc);
    }
    return;
  }
  const QString importado = nfe::campo(cab, "CODPEDIDOIMPORTADO").trimmed();
  // In the NFC module only the document's own order is searched.
  const bool outrosPedidos = sessao.codigoModulo != QLatin1String("NFC");
  if (outrosPedidos) {
    // Gathers the orders that may be asked about below, so that their answers come from one
    // statement instead of up to three.
    QList<QPair<QString, QString>> pedidos{{tipoPedido, codPedido}};
    if (!importado.isEmpty()) pedidos.append({nfe::campo(cab, "TIPOPEDIDOIMPORTADO").trimmed(), importado});
    pedidos.append({nfe::campo(cab, "TIPOPEDIDODEVOLUCAO").trimmed(), nfe::campo(cab, "CODPEDIDODEVOLUCAO").trimmed()});
    cbPreverBaixas(cn, codEmpresa, pedidos);
  }
  bool achou = cbLotesItem(lotes, codEmpresa, tipoPedido, codPedido, codProd, idItem);
  if (!achou && outrosPedidos) {
    if (!importado.isEmpty()) {
      const QString tipoImp = nfe::campo(cab, "TIPOPEDIDOIMPORTADO").trimmed();
      // The item may have another number in the imported order, so its number there is looked up
      // first; the document's own number could select another line or none.
      achou = cbLotesItem(lotes, codEmpresa, tipoImp, importado, codProd, FIdItemPedidoImportado(cn, cab, codProd, idItem));
    }
    if (!achou)
      achou = cbLotesItem(lotes, codEmpresa, nfe::campo(cab, "TIPOPEDIDODEVOLUCAO").trimmed(),
                          nfe::campo(cab, "CODPEDIDODEVOLUCAO").trimmed(), codProd, idItem);
  }
  // Must run before the query is reopened for a sale return below, because that replaces the lot
  // rows. If no order had lots, the loop writes nothing.
  escrever(codEmpresa);
  const bool devolucaoVenda = FDevolucaoVenda(cn, nfe::campo(cab, "CODOPER"));
  // Done once per document, by the first item that gets here. The test covers the orders, not the
  // item: an item without lots does not mean that the next one has none.
  if (memo && !memo->contains(chaveSemLotes)) {
    const auto temBaixa = [&](const QString& tipo, const QString& documento) {
      return nfe::existe(cn, kCbTemBaixa, cbValoresBaixa(codEmpresa, tipo, documento));
    };
    // Repeats the conditions of the search above, so the two must change together. An order
    // searched there but missing here could make later items return early and lose their lots.
    const bool semLotes =
      !devolucaoVenda && !temBaixa(tipoPedido, codPedido) &&
      (!outrosPedidos ||
       ((importado.isEmpty() || !temBaixa(nfe::campo(cab, "TIPOPEDIDOIMPORTADO").trimmed(), importado)) &&
        !temBaixa(nfe::campo(cab, "TIPOPEDIDODEVOLUCAO").trimmed(), nfe::campo(cab, "CODPEDIDODEVOLUCAO").trimmed())));
    nfe::TRespostaConsulta r;
    // The flag works in reverse of its name's usual sense: not empty stands for a document without
    // lots, as the test at the top expects.
    r.vazia = !semLotes;
    memo->insert(chaveSemLotes, r);
  }
  // For a sale return the ANVISA data is taken from the product register, whether or not lots were
  // found.
  if (devolucaoVenda)
    nfe::abrir(lotes, QStringLiteral("SELECT ") + kCbColunasAnvisa + QStringLiteral(" FROM PRODUTO P WHERE P.CODPROD = :PCODPROD"),
               {{QStringLiteral("PCODPROD"), codProd}});
  // In the older form the med was already written with each lot, so no second one is added.
  if (!rastro) return;
  if (!lotes.IsEmpty()) {
    lotes.First();
    cbMedDaLinha(sessao, doc, prod, lotes, pmc);
  } else if (devolucaoVenda) {
    // Reached when the product register gave no row. The item's own fields then supply the ANVISA
    // data, so the item query has to carry those columns.
    cbMedDaLinha(sessao, doc, prod, item, pmc);
  }
}

// Builds the readable list of lots for the item's additional information, from the same lot data
// as the XML groups but without touching the XML.
QString TClassGerarXmlNfe::FTextoLotes(TConexaoBanco* cn, const QString& codEmpresa, const QString& codProd,
                                       const QString& serie, const QString& numNf)
{
  QString texto;
  TConsulta lotes(cn);
  // The last argument drops the order's branch and the ANVISA columns, so a lot with equal dates
  // is listed once with its whole quantity.
  cbLotesNota(lotes, codEmpresa, codProd, serie, numNf, false);
  // When no linked order has lots, the withdrawals made under the invoice itself are used. They
  // have movement type 51 and the document number with CE at the end: invoice 1234 is looked up as
  // 1234CE.
  if (lotes.IsEmpty())
    nfe::abrir(lotes,
               QStringLiteral("SELECT QUANTIDADE, CODPROD, CODLOTE, DT_FABRICACAO, DT_VALIDADE FROM LOTEMOVBAIXA WHERE TIPOMOV = '51' AND DOCUMENTO "
                              "= :PDOCUMENTO AND CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD ORDER BY CODLOTE"),
               {{QStringLiteral("PDOCUMENTO"), numNf + QStringLiteral("CE")},
                {QStringLiteral("PCODEMPRESA"), codEmpresa},
                {QStringLiteral("PCODPROD"), codProd}});
  TConsulta cadastro(cn);
  // Dates as dd/mm/yyyy whatever the machine's locale.
  const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  for (lotes.First(); !lotes.Eof();) {
    // A lot missing from the register is left out of the text, even when the withdrawal has its
    // own dates.
    if (cbLoteCadastro(cadastro, nfe::campo(lotes, "CODPROD"), codEmpresa, nfe::campo(lotes, "CODLOTE"))) {
      const TDatasLote d = cbDatas(lotes, cadastro);
      // The four values go in with a single arg call, so a percent sign inside a lot code is not
      // taken for a placeholder.
      texto += QStringLiteral("Lote: %1 Qtd: %2 Fab: %3 Val: %4")
                 .arg(nfe::campo(lotes, "CODLOTE").trimmed(), FValorXML(2, nfe::numero(lotes, "QUANTIDADE")),
                      data(d.fabricacao), data(d.validade));
    }
    lotes.Next();
    if (!lotes.Eof() && !texto.isEmpty()) texto += QStringLiteral("; ");
  }
  return texto;
}

// Writes veicProd and returns the vehicle's additional information for the item, which the caller
// has to place. The result is also empty when the item has no vehicle, so it does not tell whether
// the group was written.
QString TClassGerarXmlNfe::PGerarTagVeicProd(TConexaoBanco* cn, xmlDocPtr doc, xmlNodePtr prod,
                                             const QString& codEmpresa, const QString& tipoPedido,
                                             const QString& codPedido, const QString& codProd,
                                             const QString& codGrade, int idItem)
{
  // The vehicle is found by the full item key. With a part of it blank the search is not made and
  // the item counts as an ordinary product.
  for (const QString& t : {codEmpresa, tipoPedido, codPedido, codProd, codGrade})
    if (t.trimmed().isEmpty()) return {};
  try {
    TPedidoiVeiculoDAO dao(cn);
    const auto v = dao.BuscarPorItem(codEmpresa, tipoPedido, codPedido, codProd, codGrade, idItem);
    // No vehicle record for the item is a normal case and gives no group.
    if (!v) return {};
    xmlNodePtr g = FCriarElemento(doc, "veicProd");
    // The measures held as text go out as 0 when blank. The other texts are only trimmed and may
    // be empty.
    const auto zero = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed(); };
    nfe::tag(doc, g, "tpOp", v->GetTipoOperacao().trimmed());
    nfe::tag(doc, g, "chassi", v->GetChassi().trimmed());
    nfe::tag(doc, g, "cCor", v->GetCodigoCor().trimmed());
    nfe::tag(doc, g, "xCor", v->GetDescricaoCor().trimmed());
    nfe::tag(doc, g, "pot", zero(v->GetPotenciaMotor()));
    nfe::tag(doc, g, "cilin", zero(v->GetCilindradas()));
    nfe::tag(doc, g, "pesoL", FValorXML(4, v->GetPesoLiquido()));
    nfe::tag(doc, g, "pesoB", FValorXML(4, v->GetPesoBruto()));
    nfe::tag(doc, g, "nSerie", v->GetSerie().trimmed());
    nfe::tag(doc, g, "tpComb", v->GetCombustivel().trimmed());
    nfe::tag(doc, g, "nMotor", v->GetNumeroMotor().trimmed());
    nfe::tag(doc, g, "CMT", FValorXML(4, v->GetCapacidadeMaxTracao()));
    nfe::tag(doc, g, "dist", zero(v->GetDistanciaEntreEixos()));
    nfe::tag(doc, g, "anoMod", v->GetAnoModeloFabricacao().trimmed());
    nfe::tag(doc, g, "anoFab", v->GetAnoFabricacao().trimmed());
    nfe::tag(doc, g, "tpPint", v->GetTipoPintura().trimmed());
    nfe::tag(doc, g, "tpVeic", v->GetTipoVeiculo().trimmed());
    nfe::tag(doc, g, "espVeic", v->GetEspecieVeiculo().trimmed());
    nfe::tag(doc, g, "VIN", v->GetCondicaoVIN().trimmed());
    nfe::tag(doc, g, "condVeic", v->GetCondicaoVeiculo().trimmed());
    nfe::tag(doc, g, "cMod", v->GetCodigoMarcaModelo().trimmed());
    nfe::tag(doc, g, "cCorDENATRAN", v->GetCodigoCorDenatran().trimmed());
    nfe::tag(doc, g, "lota", zero(v->GetLotacao()));
    nfe::tag(doc, g, "tpRest", v->GetRestricao().trimmed());
    // The group joins the product only after all its tags were built.
    PAnexarNo(prod, g);
    // Cut to 500 characters, the most the NF-e layout accepts in an item's additional information.
    return v->GetInfAdProd().left(500);
  } catch (const EErro& e) {
    // Unlike the pump readings, a failure here stops the document. The message gains the name of
    // the tag and ends with the kind of exception caught.
    throw EErro(QStringLiteral("Houve um erro ao gerar a tag <veicprod>\r") + e.mensagem() + QStringLiteral("\rEErro"));
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Houve um erro ao gerar a tag <veicprod>\r") + QString::fromUtf8(e.what()) +
                QStringLiteral("\rstd::exception"));
  }
}
