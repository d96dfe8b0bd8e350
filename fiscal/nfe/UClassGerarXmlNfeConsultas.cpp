// The fiscal look-ups of the group builders and the operation-type predicates.
// Every value is bound; a column named by the caller is checked first.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/base/UWin1252.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UMD5.h"
#include "core/funcoes/UTexto.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include <QFile>
#include <QRegularExpression>

using nfe::TValores;

namespace {

const QString kParametroCodEmpresa = QStringLiteral("PCODEMPRESA");

// The keys must match the names :PCODEMPRESA, :PSERIE and :PNUMNF in the statements that identify
// an invoice; renaming one means changing both sides.
TValores valoresNota(const QString& codEmpresa, const QString& serie, const QString& numNf)
{
  return {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PSERIE"), serie}, {QStringLiteral("PNUMNF"), numNf}};
}

// A column name cannot be bound as a parameter, so it is placed in the statement text. Pass only
// literals, as the callers here do.
QString paranfe(TConexaoBanco* conexao, const QString& coluna, const QString& codEmpresa)
{
  return nfe::texto(conexao, QStringLiteral("SELECT %1 FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA").arg(coluna),
                    {{kParametroCodEmpresa, codEmpresa}});
}

// The CDOPERC columns the predicates read; none without a row.
struct TOperacao {
  // These defaults stand when the code has no row. Zero and empty text match none of the
  // conditions tested below, so each predicate then answers false or 0.
  bool existe = false;
  QString tpOperacao, nop;
  int ajusteIcmsST = 0, apuracaoIcmsST = 0, anulacaoFrete = 0, creditoIcms = 0;
};

// Reads all the columns at once for the predicates. The indexes into textos and valores follow the
// SELECT order, so a new column belongs at the end.
TOperacao lerOperacao(TConexaoBanco* conexao, const QString& codOper)
{
  TOperacao o;
  const nfe::TRespostaConsulta r =
    nfe::linha(conexao,
               QStringLiteral("SELECT TPOPERACAO, NOP, NFAJUSTEICMSST, NFAPURACAOICMSST, NOTAANULACAOFRETE, "
                              "NOTACREDITOICMS FROM CDOPERC WHERE CODOPER = :PCODOPER"),
               {{QStringLiteral("PCODOPER"), codOper}});
  if (r.vazia) return o;
  o.existe = true;
  o.tpOperacao = r.textos.at(0);
  o.nop = r.textos.at(1);
  o.ajusteIcmsST = conv::paraInteiro(r.valores.at(2));
  o.apuracaoIcmsST = conv::paraInteiro(r.valores.at(3));
  o.anulacaoFrete = conv::paraInteiro(r.valores.at(4));
  o.creditoIcms = conv::paraInteiro(r.valores.at(5));
  return o;
}

// Compares exactly the first four characters, so every prefix passed must be four long. A nop of
// "560301" matches "5603", while "560" does not.
bool comecaCom(const QString& nop, std::initializer_list<const char*> prefixos)
{
  const QString quatro = nop.left(4);
  for (const char* p : prefixos)
    if (quatro == QLatin1String(p)) return true;
  return false;
}

} // namespace

// ---- look-ups ----

void TClassGerarXmlNfe::PObterPercentualPisCofins(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tipo,
                                                  double& percPis, double& percCofins, QString& erro)
{
  // The outputs are reset before the query, so neither a missing row nor a failed query leaves the
  // caller's earlier percentages in place.
  percPis = percCofins = 0;
  erro.clear();
  try {
    // Type "1" reads PERCPIS and PERCCOFINS; any other value, even an empty one, reads the
    // PERCPISENT and PERCCOFINSENT pair.
    const nfe::TRespostaConsulta q =
      nfe::linha(conexao,
                 tipo == QLatin1String("1")
                   ? QStringLiteral("SELECT PERCPIS, PERCCOFINS FROM PARAMSPED WHERE CODEMPRESA = :PCODEMPRESA")
                   : QStringLiteral("SELECT PERCPISENT, PERCCOFINSENT FROM PARAMSPED WHERE CODEMPRESA = :PCODEMPRESA"),
                 {{kParametroCodEmpresa, codEmpresa}});
    if (q.vazia) return;
    percPis = conv::paraReal(q.valores.at(0));
    percCofins = conv::paraReal(q.valores.at(1));
  } catch (const EErro& e) {
    // An EErro is reported through erro instead of being thrown on. The caller must test erro,
    // because zero percentages alone also mean a missing row or a stored zero.
    erro = QStringLiteral("Erro ao obter percentual PIS/Cofins. Motivo: ") + e.mensagem();
  }
}

QString TClassGerarXmlNfe::FCampoParamSped(TConexaoBanco* conexao, const QString& codEmpresa, const QString& coluna)
{
  // The name goes into the statement text, so it must be a plain identifier: a letter followed by
  // up to 62 letters, digits or underscores. "PERCPIS" passes; "A B" throws before the database is
  // reached.
  static const QRegularExpression kIdentificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
  if (!kIdentificador.match(coluna).hasMatch())
    throw EErro(QStringLiteral("Coluna de parâmetro SPED inválida: %1").arg(coluna));
  return nfe::texto(conexao, QStringLiteral("SELECT %1 FROM PARAMSPED WHERE CODEMPRESA = :PCODEMPRESA").arg(coluna),
                    {{kParametroCodEmpresa, codEmpresa}});
}

// The answer is yes only for an exact capital "S".
bool TClassGerarXmlNfe::FDevolucaoCompra(TConexaoBanco* conexao, const QString& codOper)
{
  return nfe::texto(conexao, QStringLiteral("SELECT DEVCMP FROM CDOPERC WHERE CODOPER = :PCODOPER"),
                    {{QStringLiteral("PCODOPER"), codOper}}) == QLatin1String("S");
}

bool TClassGerarXmlNfe::FIPIIncideFrete(TConexaoBanco* conexao, const QString& codOper)
{
  return nfe::texto(conexao, QStringLiteral("SELECT IPIINCIDEFRETE FROM CDOPERC WHERE CODOPER = :PCODOPER"),
                    {{QStringLiteral("PCODOPER"), codOper}}) == QLatin1String("S");
}

// Returns the warning text, or an empty string when there is nothing to report. Only regime "1" is
// checked; for any other the items are not even read.
QString TClassGerarXmlNfe::PVerificarCSOSN(const TSessaoNFe& sessao, const QString& numNf, const QString& codEmpresa,
                                           const QString& serie)
{
  if (FCodigoRegimeTributario(sessao, codEmpresa) != QLatin1String("1")) return {};
  // One offending item is enough, hence FIRST 1. The COALESCE on TIPOPROD keeps products with a
  // null type in the check, because NULL <> 'S' is not true in SQL. TRIM makes a code of blanks
  // count as missing.
  const bool semCsosn = nfe::existe(
    sessao.conexao,
    QStringLiteral("SELECT FIRST 1 1 FROM NFSAIDI INNER JOIN PRODUTO ON PRODUTO.CODPROD = NFSAIDI.CODPROD "
                   "WHERE NFSAIDI.CODEMPRESA = :PCODEMPRESA AND NFSAIDI.SERIE = :PSERIE AND NFSAIDI.NUMNF = :PNUMNF "
                   "AND COALESCE(PRODUTO.TIPOPROD, '') <> 'S' AND COALESCE(TRIM(NFSAIDI.CODCSOSN), '') = ''"),
    valoresNota(codEmpresa, serie, numNf));
  return semCsosn ? QStringLiteral("Existem produtos com o código de CSOSN em branco.") : QString();
}

QString TClassGerarXmlNfe::FMD5ArquivoAnexoX(TConexaoBanco* conexao)
{
  const QStringList linhas = nfe::primeiraColuna(conexao, QStringLiteral("SELECT REGISTRO FROM DADOSARQELEANEXOX"), {});
  // Without records the method stops here, and a file from an earlier run stays as it was.
  if (linhas.isEmpty()) return {};
  QByteArray conteudo;
  // Encoding and line ends are part of the digest. Every record ends in CR LF, the last one too,
  // so records "A" and "B" make six bytes.
  for (const QString& linha : linhas) conteudo += win1252::codificar(linha) + "\r\n";
  // The electronic-file records go beside the program, never with the XML.
  const QString arquivo = FPastaPrograma() + QStringLiteral("ArqEleAnexoX.txt");
  QFile::remove(arquivo);
  QFile f(arquivo);
  // A short write counts as a failure. The flush forces buffered bytes out, so a full disk shows
  // up here and not unnoticed at close.
  if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.flush())
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
  // Closed before the digest routine opens the same path for itself.
  f.close();
  // The digest is of the file as it lies on disk.
  return QStringLiteral("MD-5: ") + FMD5Hexadecimal(FMD5Arquivo(arquivo));
}

// The state is that of the city the vehicle is registered under in VEICULOS. The inner join yields
// no row when the plate is unknown or its city is missing.
QString TClassGerarXmlNfe::FEstadoVeiculo(TConexaoBanco* conexao, const QString& placa)
{
  return nfe::texto(conexao,
                    QStringLiteral("SELECT CIDADES.ESTADO FROM VEICULOS INNER JOIN CIDADES ON CIDADES.CODCIDADE = "
                                   "VEICULOS.CODCIDADE WHERE VEICULOS.PLACA = :PPLACA"),
                    {{QStringLiteral("PPLACA"), placa}});
}

// The parameter is named in lower case here, unlike in the other statements; FImpDecimaisIPI binds
// it under the same spelling.
QString TClassGerarXmlNfe::FSqlImpDecimaisIPI()
{
  return QStringLiteral("SELECT IMPDECIMAISIPI FROM PARANFE WHERE CODEMPRESA = :codempresa");
}

// The setting is taken from the logged-in company, which need not be the company of the invoice.
bool TClassGerarXmlNfe::FImpDecimaisIPI(const TSessaoNFe& sessao)
{
  return nfe::texto(sessao.conexao, FSqlImpDecimaisIPI(), {{QStringLiteral("codempresa"), sessao.codEmpresaLogada}}) ==
         QLatin1String("S");
}

// Tells whether at least one item that is not a service has a rate above zero. Rates of 18 and 12
// sum to 30, so the answer is true.
bool TClassGerarXmlNfe::FPossuiAliquotaICMS(TConexaoBanco* conexao, const QString& codEmpresa, const QString& serie,
                                            const QString& numNf)
{
  TConsulta q(conexao);
  nfe::abrir(q,
             QStringLiteral("SELECT SUM(NFSAIDI.ALIQICM) FROM NFSAIDI INNER JOIN PRODUTO ON PRODUTO.CODPROD = "
                            "NFSAIDI.CODPROD WHERE NFSAIDI.CODEMPRESA = :PCODEMPRESA AND NFSAIDI.SERIE = :PSERIE AND "
                            "NFSAIDI.NUMNF = :PNUMNF AND COALESCE(PRODUTO.TIPOPROD, '') <> 'S' AND NFSAIDI.ALIQICM > 0"),
             valoresNota(codEmpresa, serie, numNf));
  // SUM without GROUP BY returns one row even when no item matches, so IsEmpty alone cannot
  // decide; the sum itself must be above zero.
  return !q.IsEmpty() && q.Fields(0).AsFloat() > 0;
}

// Maps the letter in FILIAIS to a number: S is 1, P is 2, R is 3. Anything else gives 0, which the
// callers treat as undefined and handle each in its own way.
int TClassGerarXmlNfe::FRegimeTributarioFilial(TConexaoBanco* conexao, const QString& codEmpresa)
{
  const QString regime =
    nfe::texto(conexao, QStringLiteral("SELECT REGIMETRIBUTARIO FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"),
               {{kParametroCodEmpresa, codEmpresa}})
      .trimmed();
  if (regime == QLatin1String("S")) return 1;
  if (regime == QLatin1String("P")) return 2;
  if (regime == QLatin1String("R")) return 3;
  return 0;
}

// The branch's regime decides first, and PARANFE only refines it. Regime 1 gives "2" when the
// logged-in company has CODREGTRIBUT "2", otherwise "1"; regimes 2 and 3 give "3" whatever PARANFE
// says.
QString TClassGerarXmlNfe::FCodigoRegimeTributario(const TSessaoNFe& sessao, const QString& codEmpresa)
{
  switch (FRegimeTributarioFilial(sessao.conexao, codEmpresa)) {
  case 1:
    return paranfe(sessao.conexao, QStringLiteral("CODREGTRIBUT"), sessao.codEmpresaLogada) == QLatin1String("2")
             ? QStringLiteral("2")
             : QStringLiteral("1");
  case 2:
  case 3: return QStringLiteral("3");
  // With no known regime the stored code of codEmpresa is returned as it is, so the result may be
  // something other than "1", "2" or "3".
  default: return paranfe(sessao.conexao, QStringLiteral("CODREGTRIBUT"), codEmpresa);
  }
}

// Here CODREGTRIBUT "2" wins before the regime is looked at, the reverse of
// FCodigoRegimeTributario. A branch with regime P and code "2" gives "2" here but "3" there. An
// unknown regime ends as "3".
QString TClassGerarXmlNfe::FCRTEmitente(TConexaoBanco* conexao, const QString& codEmpresa)
{
  if (paranfe(conexao, QStringLiteral("CODREGTRIBUT"), codEmpresa) == QLatin1String("2")) return QStringLiteral("2");
  return FRegimeTributarioFilial(conexao, codEmpresa) == 1 ? QStringLiteral("1") : QStringLiteral("3");
}

QString TClassGerarXmlNfe::FRetornaSerieSintegraFiliais(TConexaoBanco* conexao, const QString& codEmpresa)
{
  FInstanciaLog()->Info({}, QStringLiteral("FRetornaSerieSintegraFiliais Empresa: %1").arg(codEmpresa));
  const QString serie = nfe::texto(
    conexao, QStringLiteral("SELECT COALESCE(SERIESINTEGRA, '') FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"),
    {{kParametroCodEmpresa, codEmpresa}});
  // If the query throws, this line is not logged, so an opening entry without its "Fim" marks a
  // failed look-up.
  FInstanciaLog()->Info({}, QStringLiteral("Fim FRetornaSerieSintegraFiliais [%1]").arg(serie));
  return serie;
}

QString TClassGerarXmlNfe::FCodFornecCliente(TConexaoBanco* conexao, const QString& codCliente)
{
  return nfe::texto(conexao, QStringLiteral("SELECT CODFORNEC FROM CLIENTE WHERE CODCLIENTE = :PCODCLIENTE"),
                    {{QStringLiteral("PCODCLIENTE"), codCliente}});
}

QString TClassGerarXmlNfe::FIndicadorISSFilial(TConexaoBanco* conexao, const QString& codEmpresa, int tipo)
{
  // Only 1 and 2 name a column; any other type returns empty without a query. The column placed in
  // the text is therefore always one of two literals.
  if (tipo != 1 && tipo != 2) return {};
  return nfe::texto(conexao,
                    QStringLiteral("SELECT %1 FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA")
                      .arg(tipo == 1 ? QStringLiteral("INDEXIGIBILIDADEISS") : QStringLiteral("INDINCENTIVOFISCAL")),
                    {{kParametroCodEmpresa, codEmpresa}});
}

// Decides from the fiscal coupon's closing when the invoice has one, otherwise from the order. The
// two flags are coded differently: ENCERRA uses "T", PEDIDOC uses "1".
bool TClassGerarXmlNfe::FTruncarValores(TConexaoBanco* conexao, const QString& codEmpresa, const QString& serie,
                                        const QString& numNf)
{
  try {
    // Also embedded below as a scalar subquery, so it must keep to one column and at most one row.
    static const QString kPedido =
      QStringLiteral("SELECT FIRST 1 PEDIDOC.TRUNCAVALOR FROM NFSAIDC INNER JOIN PEDIDOC ON PEDIDOC.CODEMPRESA = "
                     "NFSAIDC.CODEMPRESA AND PEDIDOC.TIPOPEDIDO = NFSAIDC.TIPOPEDIDO AND "
                     "PEDIDOC.CODPEDIDO = NFSAIDC.CODPEDIDO WHERE NFSAIDC.CODEMPRESA = :PCODEMPRESA "
                     "AND NFSAIDC.SERIE = :PSERIE AND NFSAIDC.NUMNF = :PNUMNF");
    // Where ENCERRA has no TRUNCARRED column the joint statement could not run, so the order's
    // flag alone decides.
    if (!nfe::existeNoEsquema(conexao, QStringLiteral("ENCERRA"), QStringLiteral("TRUNCARRED")))
      return nfe::texto(conexao, kPedido, valoresNota(codEmpresa, serie, numNf)) == QLatin1String("1");
    // An invoice of a fiscal coupon: the coupon's closing decides; else the
    // order's flag. Both read in one statement.
    static const QString kCupom =
      QStringLiteral("FROM NFEPEDI INNER JOIN ENCERRA ON ENCERRA.CODEMPRESA = NFEPEDI.CODEMPRESA AND "
                     "ENCERRA.PDV = '00' || SUBSTRING(NFEPEDI.CODPEDIDO FROM 1 FOR 2) "
                     "AND ENCERRA.CUPOM = SUBSTRING(NFEPEDI.CODPEDIDO FROM 3 FOR 6) "
                     "WHERE NFEPEDI.CODEMPRESA = :PCODEMPRESA AND NFEPEDI.SERIE = :PSERIE AND NFEPEDI.NUMNF = :PNUMNF");
    // The first column records whether a closing exists, apart from its flag, so a coupon that
    // does not truncate is not mistaken for no coupon. In the join, a CODPEDIDO of "01123456"
    // seeks PDV "0001" and CUPOM "123456". With several closings, descending order puts "T" ahead
    // of "F".
    static const QString kAmbos = QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 ") + kCupom +
                                  QStringLiteral(") THEN 1 ELSE 0 END, (SELECT FIRST 1 ENCERRA.TRUNCARRED ") + kCupom +
                                  QStringLiteral(" ORDER BY ENCERRA.TRUNCARRED DESC), (") + kPedido +
                                  QStringLiteral(") FROM RDB$DATABASE");
    TConsulta q(conexao);
    nfe::abrir(q, kAmbos, valoresNota(codEmpresa, serie, numNf));
    // RDB$DATABASE holds a single row, so the statement always returns one and needs no IsEmpty
    // test.
    if (q.Fields(0).AsInteger() == 1) return q.Fields(1).AsString().trimmed() == QLatin1String("T");
    return q.Fields(2).AsString() == QLatin1String("1");
  } catch (const EErro& e) {
    throw EErro(e.mensagem());
  }
}

// Returns 0 when the customer is unknown or the state has no row in ESTADOS; the caller cannot
// tell this from a stored rate of zero.
double TClassGerarXmlNfe::FAliquotaICMSUFCliente(TConexaoBanco* conexao, const QString& codCliente)
{
  TConsulta q(conexao);
  nfe::abrir(q,
             QStringLiteral("SELECT ESTADOS.ALIQICM FROM CLIENTE INNER JOIN ESTADOS ON ESTADOS.ESTADO = CLIENTE.ESTADO "
                            "WHERE CLIENTE.CODCLIENTE = :PCODCLIENTE"),
             {{QStringLiteral("PCODCLIENTE"), codCliente}});
  return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

QString TClassGerarXmlNfe::FGrupoCombustivel(const TSessaoNFe& sessao)
{
  return nfe::texto(sessao.conexao, QStringLiteral("SELECT GRUPOCOMBUSTIVEL FROM PARAMECF WHERE CODEMPRESA = :PCODEMPRESA"),
                    {{kParametroCodEmpresa, sessao.codEmpresaLogada}});
}

void TClassGerarXmlNfe::PProdutoANPNota(TConexaoBanco* conexao, const QString& codEmpresa, const QString& serie,
                                        const QString& numNf, QString& codProdAnp, QString& descProdAnp)
{
  // Cleared first, so both texts are empty on each early return.
  codProdAnp.clear();
  descProdAnp.clear();
  if (!nfe::existeNoEsquema(conexao, QStringLiteral("PRODUTOANP"))) return;
  TConsulta q(conexao);
  // MAX reduces the invoice to a single product code: with several codes among its items, only the
  // highest is described. The number goes through FZeroEsquerda with width 8 here, while the other
  // invoice queries bind it as received.
  nfe::abrir(q,
             QStringLiteral("SELECT PRODUTOANP.CODPRODANP, PRODUTOANP.DESCPRODANP FROM PRODUTOANP WHERE "
                            "PRODUTOANP.CODPRODANP = (SELECT MAX(PRODUTO.CODPRODANP) FROM NFSAIDI INNER JOIN PRODUTO ON "
                            "PRODUTO.CODPROD = NFSAIDI.CODPROD WHERE NFSAIDI.CODEMPRESA = :PCODEMPRESA AND "
                            "NFSAIDI.SERIE = :PSERIE AND NFSAIDI.NUMNF = :PNUMNF)"),
             valoresNota(codEmpresa, serie, FZeroEsquerda(numNf, 8)));
  if (q.IsEmpty()) return;
  codProdAnp = q.Fields(0).AsString();
  descProdAnp = q.Fields(1).AsString();
}

// ---- operation-type predicates ----

bool TClassGerarXmlNfe::FRestituiICMSST(TConexaoBanco* conexao, const QString& codOper)
{
  try {
    const TOperacao o = lerOperacao(conexao, codOper);
    // Both conditions must hold. The same nop "5603" with adjustment 6 belongs to
    // FRessarcimentoICMSST instead.
    return o.ajusteIcmsST == 2 && comecaCom(o.nop, {"5603", "6603", "1603"});
  } catch (const EErro& e) {
    // The text gains the cause and the class name of the error, parted by carriage returns; the
    // new exception is again an EErro.
    throw EErro(QStringLiteral("Houve um problema ao consultar se o tipo de operação \rrestitui ICMS/ST.\r") +
                e.mensagem() + u'\r' + e.nomeClasse());
  }
}

bool TClassGerarXmlNfe::FRessarcimentoICMSST(TConexaoBanco* conexao, const QString& codOper)
{
  const TOperacao o = lerOperacao(conexao, codOper);
  // Needs type C, adjustment 6 and one of the two prefixes together. Unlike FRestituiICMSST, it
  // leaves out "1603".
  return o.tpOperacao == QLatin1String("C") && o.ajusteIcmsST == 6 && comecaCom(o.nop, {"5603", "6603"});
}

// Returns the stored value 1 or 2 only when prefix and type agree as well. Value 2 with nop "1603"
// and type D gives 2; with nop "5603" it gives 0.
int TClassGerarXmlNfe::FApuracaoICMSST(TConexaoBanco* conexao, const QString& codOper)
{
  const TOperacao o = lerOperacao(conexao, codOper);
  if ((o.apuracaoIcmsST == 1 || o.apuracaoIcmsST == 2) && comecaCom(o.nop, {"1603", "5949"}) &&
      (o.tpOperacao == QLatin1String("D") || o.tpOperacao == QLatin1String("C")))
    return o.apuracaoIcmsST;
  return 0;
}

// Looks at the adjustment alone, so neither type nor nop can turn the answer off.
bool TClassGerarXmlNfe::FAjusteICMSSTDevolucao(TConexaoBanco* conexao, const QString& codOper)
{
  return lerOperacao(conexao, codOper).ajusteIcmsST == 7;
}

int TClassGerarXmlNfe::FTipoAjusteICMSST(TConexaoBanco* conexao, const QString& codOper)
{
  const TOperacao o = lerOperacao(conexao, codOper);
  // Type A suppresses every adjustment except 8: A with 7 gives 0, A with 8 gives 8, and B with 2
  // gives 2. FAjusteICMSSTDevolucao still answers true for A with 7.
  if (o.ajusteIcmsST != 8 && o.tpOperacao == QLatin1String("A")) return 0;
  return o.ajusteIcmsST;
}

bool TClassGerarXmlNfe::FAnulacaoFrete(TConexaoBanco* conexao, const QString& codOper)
{
  const TOperacao o = lerOperacao(conexao, codOper);
  // The flag alone is not enough; type B and one of the two prefixes are required too.
  return o.tpOperacao == QLatin1String("B") && o.anulacaoFrete == 1 && comecaCom(o.nop, {"5206", "6206"});
}

bool TClassGerarXmlNfe::FNotaCreditoICMS(TConexaoBanco* conexao, const QString& codOper)
{
  try {
    // Depends on the flag only, whatever the type or nop.
    return lerOperacao(conexao, codOper).creditoIcms == 1;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao verificar tipo de operação.") + e.mensagem());
  }
}

// Fills the context that the predicates feed, each reading the CDOPERC row anew. The fields do not
// exclude one another: type C, adjustment 6 and nop "5603" set ressarcimentoST and also leave 6 in
// ajusteIcmsST. If a query throws, the fields assigned before it keep their new values.
// FRestituiICMSST is not stored here and must be asked separately.
void TClassGerarXmlNfe::PAvaliarOperacao(TConexaoBanco* conexao, const QString& codOper, TContextoNFe& contexto)
{
  contexto.ressarcimentoST = FRessarcimentoICMSST(conexao, codOper);
  contexto.apuracaoIcmsST = FApuracaoICMSST(conexao, codOper);
  contexto.ajusteIcmsST = FTipoAjusteICMSST(conexao, codOper);
  contexto.restituicaoSTDevolucao = FAjusteICMSSTDevolucao(conexao, codOper);
  contexto.anulacaoFrete = FAnulacaoFrete(conexao, codOper);
  contexto.notaCreditoIcms = FNotaCreditoICMS(conexao, codOper);
}
