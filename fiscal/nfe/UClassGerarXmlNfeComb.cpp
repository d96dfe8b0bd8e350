// The item groups only some products need: comb for fuels (with the pump
// readings and the fuel origin), rastro and med for lots and medicines, the
// lot text of the item's additional information, and veicProd for new
// vehicles.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "commerce/orders/USatelitesPedido.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/mensagens/UMessageUtil.h"

namespace {

using G = TClassGerarXmlNfe;

QString cbTexto(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsString();
}

double cbNumero(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsFloat();
}

void cbTag(xmlDocPtr doc, xmlNodePtr pai, const char* nome, const QString& valor)
{
  G::PAdicionarTag(doc, pai, QString::fromLatin1(nome), valor, true, true);
}

QString cbLimpo(const QString& texto)
{
  QString t = G::FTextoSemAcentos(texto);
  t.replace(u'\r', u' ');
  t.remove(u'\n');
  return t.trimmed();
}

// PARANFE or PARANFCE of the logged branch in layout 4.00.
bool cbLayout400(const TSessaoNFe& sessao)
{
  TConexaoBanco* cn = sessao.conexao;
  const nfe::TValores v = {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}};
  if (nfe::texto(cn, QStringLiteral("SELECT VERSAOLAYOUT FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"), v).trimmed() ==
      QLatin1String("4.00"))
    return true;
  return FExisteTabela(cn, QStringLiteral("PARANFCE")) &&
         nfe::texto(cn, QStringLiteral("SELECT VERSAOLAYOUT FROM PARANFCE WHERE CODEMPRESA = :PCODEMPRESA"), v).trimmed() ==
           QLatin1String("4.00");
}

bool cbNfeLayout400(const TSessaoNFe& sessao)
{
  return nfe::texto(sessao.conexao, QStringLiteral("SELECT VERSAOLAYOUT FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                    {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}})
           .trimmed() == QLatin1String("4.00");
}

// The lot register row of the product, branch and lot (values bound).
bool cbLoteCadastro(TConsulta& q, const QString& codProd, const QString& codEmpresa, const QString& codLote)
{
  nfe::abrir(q,
             QStringLiteral("SELECT DT_FABRICACAO, DT_VALIDADE FROM LOTES WHERE CODPROD = :PCODPROD AND CODLOTE = "
                            ":PCODLOTE AND CODEMPRESA = :PCODEMPRESA ORDER BY CODLOTE, DT_FABRICACAO, DT_VALIDADE"),
             {{QStringLiteral("PCODPROD"), codProd}, {QStringLiteral("PCODLOTE"), codLote},
              {QStringLiteral("PCODEMPRESA"), codEmpresa}});
  return !q.IsEmpty();
}

struct TDatasLote {
  QDate fabricacao, validade;
};

TDatasLote cbDatas(const TConsulta& cadastro)
{
  if (cadastro.IsEmpty()) return {};
  return {cadastro.FieldByName(QStringLiteral("DT_FABRICACAO")).AsDateTime().date(),
          cadastro.FieldByName(QStringLiteral("DT_VALIDADE")).AsDateTime().date()};
}

// rastro, or the older med with the lot, of one lot row.
void cbGerarLote(xmlDocPtr doc, xmlNodePtr prod, const TConsulta& lote, const TDatasLote& datas, bool rastro,
                 double precoMaximo)
{
  xmlNodePtr g = G::FCriarElemento(doc, rastro ? QStringLiteral("rastro") : QStringLiteral("med"));
  cbTag(doc, g, "nLote", cbTexto(lote, "CODLOTE").trimmed());
  cbTag(doc, g, "qLote", G::FValorXML(3, cbNumero(lote, "QUANTIDADE")));
  cbTag(doc, g, "dFab", datas.fabricacao.isValid() ? G::FDataXML(datas.fabricacao) : QString());
  cbTag(doc, g, "dVal", datas.validade.isValid() ? G::FDataXML(datas.validade) : QString());
  if (!rastro) cbTag(doc, g, "vPMC", G::FValorXML(2, precoMaximo));
  G::PAnexarNo(prod, g);
}

// The med with the ANVISA code (or the exemption) from the given values.
void cbGerarMedAnvisa(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr prod, int isento, const QString& motivo,
                      double registro, double precoMaximo)
{
  const QString numero = QString::number(registro, 'f', 0);
  const QString texto = cbLimpo(TFuncoesTexto::FZeroEsquerda(numero, 13).left(13));
  const bool isencao = sessao.codigoModulo == QLatin1String("NFC")
                         ? G::FDataParadivAlcancada(sessao, QStringLiteral("NOTATECNICA_2018.005_1.10_NFCE"))
                         : G::FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_2018.005_1.0")) ||
                             G::FDataParadivAlcancada(sessao, QStringLiteral("NOTATECNICA_2018.005_1.10"));
  xmlNodePtr med = nullptr;
  if (isencao && isento == 1) {
    med = G::FCriarElemento(doc, QStringLiteral("med"));
    cbTag(doc, med, "cProdANVISA", QStringLiteral("ISENTO"));
    cbTag(doc, med, "xMotivoIsencao", motivo.left(255));
  } else if (registro != 0 && texto != QLatin1String("0")) {
    med = G::FCriarElemento(doc, QStringLiteral("med"));
    cbTag(doc, med, "cProdANVISA", texto);
  }
  if (!med) return;
  cbTag(doc, med, "vPMC", G::FValorXML(2, precoMaximo));
  G::PAnexarNo(prod, med);
}

// The choice of the ANVISA med on a row carrying the ANVISA columns.
void cbMedDaLinha(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr prod, const TConsulta& linha, double precoMaximo)
{
  const double registro = cbNumero(linha, "CODREGISTROANVISA");
  const int isento = linha.FieldByName(QStringLiteral("ISENTOANVISA")).AsInteger();
  const bool notas = G::FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_2018.005_1.0")) ||
                     G::FDataParadivAlcancada(sessao, QStringLiteral("NOTATECNICA_2018.005_1.10"));
  if (registro > 0 || (notas && isento == 1))
    cbGerarMedAnvisa(sessao, doc, prod, isento, cbTexto(linha, "MOTIVOISENTOANVISA"), registro, precoMaximo);
}

const QString kCbColunasAnvisa = QStringLiteral(
  "COALESCE(P.CODREGISTROANVISA, 0) AS CODREGISTROANVISA, COALESCE(P.ISENTOANVISA, 0) AS ISENTOANVISA, "
  "COALESCE(P.MOTIVOISENTOANVISA, '') AS MOTIVOISENTOANVISA");

// The lot withdrawals of an order item.
bool cbLotesItem(TConsulta& q, const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                 const QString& codProd, int idItem)
{
  nfe::abrir(q,
             QStringLiteral("SELECT L.CODLOTE, L.QUANTIDADE, ") + kCbColunasAnvisa +
               QStringLiteral(" FROM LOTEMOVBAIXA L INNER JOIN PRODUTO P ON P.CODPROD = L.CODPROD WHERE "
                              "L.CODEMPRESA = :PCODEMPRESA AND L.TIPOMOV = :PTIPOMOV AND L.DOCUMENTO = :PDOCUMENTO AND "
                              "L.CODPROD = :PCODPROD AND L.ID_ITEM = :PID ORDER BY L.CODLOTE"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PTIPOMOV"), tipoMov},
              {QStringLiteral("PDOCUMENTO"), documento}, {QStringLiteral("PCODPROD"), codProd},
              {QStringLiteral("PID"), idItem}});
  return !q.IsEmpty();
}

// The lots of the product in the orders linked to the invoice.
void cbLotesNota(TConsulta& q, const QString& codEmpresa, const QString& codProd, const QString& serie,
                 const QString& numNf)
{
  nfe::abrir(q,
             QStringLiteral("SELECT SUM(L.QUANTIDADE) AS QUANTIDADE, N.NUMNF, N.SERIE, N.CODEMPRESA, N.CODEMPRESAPEDIDO, "
                            "L.CODPROD, L.CODLOTE, ") +
               kCbColunasAnvisa +
               QStringLiteral(" FROM LOTEMOVBAIXA L INNER JOIN PEDIDOC C ON C.TIPOPEDIDO = L.TIPOMOV AND C.CODPEDIDO = "
                              "L.DOCUMENTO AND C.CODEMPRESA = L.CODEMPRESA INNER JOIN NFEPEDI N ON N.CODEMPRESAPEDIDO = "
                              "C.CODEMPRESA AND N.TIPOPEDIDO = C.TIPOPEDIDO AND N.CODPEDIDO = C.CODPEDIDO INNER JOIN "
                              "PRODUTO P ON P.CODPROD = L.CODPROD WHERE N.NUMNF = :PNUMNF AND N.SERIE = :PSERIE AND "
                              "N.CODEMPRESA = :PCODEMPRESA AND L.CODPROD = :PCODPROD GROUP BY N.NUMNF, N.SERIE, "
                              "N.CODEMPRESA, N.CODEMPRESAPEDIDO, L.CODPROD, L.CODLOTE, P.CODREGISTROANVISA, "
                              "P.ISENTOANVISA, P.MOTIVOISENTOANVISA ORDER BY L.CODLOTE"),
             {{QStringLiteral("PNUMNF"), numNf}, {QStringLiteral("PSERIE"), serie},
              {QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PCODPROD"), codProd}});
}

} // namespace

void TClassGerarXmlNfe::PGerarComb(const TSessaoNFe& sessao, const TContextoNFe& contexto, xmlDocPtr doc,
                                   xmlNodePtr prod, const TConsulta& item, const TConsulta& cabecalho)
{
  const QString cfop = cbTexto(item, "CFOP").trimmed();
  const QString anp = cbTexto(item, "CODPRODANP").trimmed();
  if (FCfopCombustivel(cfop) && anp.isEmpty())
    throw EErro(QStringLiteral("O código de produto ANP não foi encontrado para o produto (") + cbTexto(item, "CODPROD") +
                QStringLiteral(").\rVerifique no cadastro do produto se esta informado o campo \"Produto ANP\" na aba "
                               "complementos corretamente."));
  if (anp.isEmpty()) return;
  xmlNodePtr comb = FCriarElemento(doc, QStringLiteral("comb"));
  cbTag(doc, comb, "cProdANP", anp);
  if (cbLayout400(sessao)) {
    cbTag(doc, comb, "descANP", cbLimpo(cbTexto(item, "DESCPRODANP")));
    if (anp == QLatin1String("210203001")) {
      cbTag(doc, comb, "pGLP", FValorXML(4, cbNumero(item, "PERCGLPDERIVADO")));
      cbTag(doc, comb, "pGNn", FValorXML(4, cbNumero(item, "PERCGASNATURAL")));
      cbTag(doc, comb, "pGNi", FValorXML(4, cbNumero(item, "PERCGASNATURALINTERNACIONAL")));
      cbTag(doc, comb, "vPart", FValorXML(2, cbNumero(item, "VALORPARTIDAANP")));
    }
  }
  cbTag(doc, comb, "UFCons", contexto.ufDestinatario);
  const bool posto =
    nfe::texto(sessao.conexao, QStringLiteral("SELECT USAPOSTO FROM PARAMECF WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}})
      .trimmed() == QLatin1String("S");
  if (posto && (cfop == QLatin1String("5656") || cfop == QLatin1String("5667")))
    PGerarTagEncerrante(sessao, doc, comb, item, cbTexto(cabecalho, "SERIE"), cbTexto(cabecalho, "NUMNF"));
  if (cbNumero(item, "PERCBIO") > 0.001) cbTag(doc, comb, "pBio", FValorXML(4, cbNumero(item, "PERCBIO")));
  if (!sessao.codEmpresaLogada.isEmpty() && FGeraOrigemCombustivel(sessao, anp)) {
    xmlNodePtr orig = FCriarElemento(doc, QStringLiteral("origComb"));
    cbTag(doc, orig, "indImport", QStringLiteral("0"));
    cbTag(doc, orig, "cUFOrig", QString::number(FCodigoUF(FFilial(sessao.conexao, sessao.codEmpresaLogada).estado)));
    cbTag(doc, orig, "pOrig", FValorXML(4, 100));
    PAnexarNo(comb, orig);
  }
  PAnexarNo(prod, comb);
}

void TClassGerarXmlNfe::PGerarTagEncerrante(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr comb,
                                            const TConsulta& item, const QString& serie, const QString& numNf)
{
  try {
    const QString grupo = FGrupoCombustivel(sessao).trimmed();
    const bool doGrupo = !grupo.isEmpty() && cbTexto(item, "CODGRUPO").trimmed() == grupo;
    QString sql = QStringLiteral(
      "SELECT SUBSTRING(M.CODBICO FROM 4 FOR 5) AS BICO, SUBSTRING(B.CODBICO FROM 1 FOR 2) AS BOMBA, "
      "SUBSTRING(B.CODTANQUE FROM 2 FOR 2) || SUBSTRING(B.CODTANQUE FROM 4 FOR 5) AS TANQUE, "
      "M.ENCERRANTEINICIAL, M.ENCERRANTEFINAL FROM MVABAST M INNER JOIN BOMBAS B ON B.CODBICO = M.CODBICO "
      "WHERE M.NUMNF = :PNUMNF AND M.SERIE = :PSERIE AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE");
    nfe::TValores v = {{QStringLiteral("PNUMNF"), numNf}, {QStringLiteral("PSERIE"), serie},
                       {QStringLiteral("PCODPROD"), cbTexto(item, "CODPROD")},
                       {QStringLiteral("PCODGRADE"), cbTexto(item, "CODGRADE")}};
    if (doGrupo) {
      sql += QStringLiteral(" AND M.CODBICO = :PCODBICO");
      v.append({QStringLiteral("PCODBICO"), cbTexto(item, "CODBICO")});
    }
    TConsulta q(sessao.conexao);
    nfe::abrir(q, sql, v);
    if (q.IsEmpty()) return;
    xmlNodePtr enc = FCriarElemento(doc, QStringLiteral("encerrante"));
    cbTag(doc, enc, "nBico", cbTexto(q, "BICO").trimmed());
    if (doGrupo) cbTag(doc, enc, "nBomba", cbTexto(q, "BOMBA").trimmed());
    cbTag(doc, enc, "nTanque", cbTexto(q, "TANQUE").trimmed());
    const TConsulta& fonte = doGrupo ? item : q;
    cbTag(doc, enc, "vEncIni", FValorXML(3, cbNumero(fonte, "ENCERRANTEINICIAL")));
    cbTag(doc, enc, "vEncFin", FValorXML(3, cbNumero(fonte, "ENCERRANTEFINAL")));
    PAnexarNo(comb, enc);
  } catch (...) {
    // Only a warning: the document goes on without the readings.
    TMessageUtil::FAlerta(QStringLiteral("Erro ao verificar abastecimentos na tabela MVABAST."));
  }
}

void TClassGerarXmlNfe::PGerarRastroMed(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr prod,
                                        const TConsulta& item, const TConsulta& cab)
{
  TConexaoBanco* cn = sessao.conexao;
  const bool rastro = cbNfeLayout400(sessao) && FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_1.5"));
  const QString codProd = cbTexto(item, "CODPROD");
  const int idItem = item.FieldByName(QStringLiteral("ID_ITEM")).AsInteger();
  const double pmc = cbNumero(item, "PRECOMAXVENDA");
  const QString codEmpresa = cbTexto(cab, "CODEMPRESA");
  const QString tipoPedido = cbTexto(cab, "TIPOPEDIDO").trimmed(), codPedido = cbTexto(cab, "CODPEDIDO").trimmed();
  TConsulta lotes(cn);
  TConsulta cadastro(cn);
  const auto escrever = [&](const QString& empresaLote) {
    for (lotes.First(); !lotes.Eof(); lotes.Next()) {
      cbLoteCadastro(cadastro, codProd, empresaLote.isEmpty() ? cbTexto(lotes, "CODEMPRESAPEDIDO") : empresaLote,
                     cbTexto(lotes, "CODLOTE"));
      cbGerarLote(doc, prod, lotes, cbDatas(cadastro), rastro, pmc);
    }
  };
  if (tipoPedido.isEmpty() && codPedido.isEmpty()) {
    cbLotesNota(lotes, codEmpresa, codProd, cbTexto(cab, "SERIE"), cbTexto(cab, "NUMNF"));
    escrever(QString());
    if (!lotes.IsEmpty() && rastro) {
      lotes.First();
      cbMedDaLinha(sessao, doc, prod, lotes, pmc);
    }
    return;
  }
  bool achou = cbLotesItem(lotes, codEmpresa, tipoPedido, codPedido, codProd, idItem);
  if (!achou && sessao.codigoModulo != QLatin1String("NFC")) {
    const QString importado = cbTexto(cab, "CODPEDIDOIMPORTADO").trimmed();
    if (!importado.isEmpty()) {
      const QString tipoImp = cbTexto(cab, "TIPOPEDIDOIMPORTADO").trimmed();
      const QString sequencia =
        nfe::texto(cn,
                   QStringLiteral("SELECT SEQUENCIA FROM NFSAIDI WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF "
                                  "AND SERIE = :PSERIE AND ID_ITEM = :PID"),
                   {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PNUMNF"), cbTexto(cab, "NUMNF")},
                    {QStringLiteral("PSERIE"), cbTexto(cab, "SERIE")}, {QStringLiteral("PID"), idItem}});
      achou = cbLotesItem(lotes, codEmpresa, tipoImp, importado, codProd,
                          FIdItemPorSequencia(cn, cbTexto(cab, "CODEMPRESAIMPORTADO"), tipoImp, importado, codProd,
                                              sequencia));
    }
    if (!achou)
      achou = cbLotesItem(lotes, codEmpresa, cbTexto(cab, "TIPOPEDIDODEVOLUCAO").trimmed(),
                          cbTexto(cab, "CODPEDIDODEVOLUCAO").trimmed(), codProd, idItem);
  }
  escrever(codEmpresa);
  const bool devolucaoVenda = FDevolucaoVenda(cn, cbTexto(cab, "CODOPER"));
  if (devolucaoVenda)
    nfe::abrir(lotes, QStringLiteral("SELECT ") + kCbColunasAnvisa + QStringLiteral(" FROM PRODUTO P WHERE P.CODPROD = :PCODPROD"),
               {{QStringLiteral("PCODPROD"), codProd}});
  if (!rastro) return;
  if (!lotes.IsEmpty()) {
    lotes.First();
    cbMedDaLinha(sessao, doc, prod, lotes, pmc);
  } else if (devolucaoVenda) {
    cbMedDaLinha(sessao, doc, prod, item, pmc);
  }
}

QString TClassGerarXmlNfe::FTextoLotes(TConexaoBanco* cn, const QString& codEmpresa, const QString& codProd,
                                       const QString& serie, const QString& numNf)
{
  QString texto;
  TConsulta lotes(cn);
  cbLotesNota(lotes, codEmpresa, codProd, serie, numNf);
  if (lotes.IsEmpty())
    nfe::abrir(lotes,
               QStringLiteral("SELECT QUANTIDADE, CODPROD, CODLOTE FROM LOTEMOVBAIXA WHERE TIPOMOV = '51' AND DOCUMENTO "
                              "= :PDOCUMENTO AND CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD ORDER BY CODLOTE"),
               {{QStringLiteral("PDOCUMENTO"), numNf + QStringLiteral("CE")},
                {QStringLiteral("PCODEMPRESA"), codEmpresa},
                {QStringLiteral("PCODPROD"), codProd}});
  TConsulta cadastro(cn);
  // Dates as dd/mm/yyyy whatever the machine's locale.
  const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  for (lotes.First(); !lotes.Eof();) {
    if (cbLoteCadastro(cadastro, cbTexto(lotes, "CODPROD"), codEmpresa, cbTexto(lotes, "CODLOTE"))) {
      const TDatasLote d = cbDatas(cadastro);
      texto += QStringLiteral("Lote: %1 Qtd: %2 Fab: %3 Val: %4")
                 .arg(cbTexto(lotes, "CODLOTE").trimmed(), FValorXML(2, cbNumero(lotes, "QUANTIDADE")),
                      data(d.fabricacao), data(d.validade));
    }
    lotes.Next();
    if (!lotes.Eof() && !texto.isEmpty()) texto += QStringLiteral("; ");
  }
  return texto;
}

QString TClassGerarXmlNfe::PGerarTagVeicProd(TConexaoBanco* cn, xmlDocPtr doc, xmlNodePtr prod,
                                             const QString& codEmpresa, const QString& tipoPedido,
                                             const QString& codPedido, const QString& codProd,
                                             const QString& codGrade, int idItem)
{
  for (const QString& t : {codEmpresa, tipoPedido, codPedido, codProd, codGrade})
    if (t.trimmed().isEmpty()) return {};
  try {
    TPedidoiVeiculoDAO dao(cn);
    const auto v = dao.BuscarPorItem(codEmpresa, tipoPedido, codPedido, codProd, codGrade, idItem);
    if (!v) return {};
    xmlNodePtr g = FCriarElemento(doc, QStringLiteral("veicProd"));
    const auto zero = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed(); };
    cbTag(doc, g, "tpOp", v->GetTipoOperacao().trimmed());
    cbTag(doc, g, "chassi", v->GetChassi().trimmed());
    cbTag(doc, g, "cCor", v->GetCodigoCor().trimmed());
    cbTag(doc, g, "xCor", v->GetDescricaoCor().trimmed());
    cbTag(doc, g, "pot", zero(v->GetPotenciaMotor()));
    cbTag(doc, g, "cilin", zero(v->GetCilindradas()));
    cbTag(doc, g, "pesoL", FValorXML(4, v->GetPesoLiquido()));
    cbTag(doc, g, "pesoB", FValorXML(4, v->GetPesoBruto()));
    cbTag(doc, g, "nSerie", v->GetSerie().trimmed());
    cbTag(doc, g, "tpComb", v->GetCombustivel().trimmed());
    cbTag(doc, g, "nMotor", v->GetNumeroMotor().trimmed());
    cbTag(doc, g, "CMT", FValorXML(4, v->GetCapacidadeMaxTracao()));
    cbTag(doc, g, "dist", zero(v->GetDistanciaEntreEixos()));
    cbTag(doc, g, "anoMod", v->GetAnoModeloFabricacao().trimmed());
    cbTag(doc, g, "anoFab", v->GetAnoFabricacao().trimmed());
    cbTag(doc, g, "tpPint", v->GetTipoPintura().trimmed());
    cbTag(doc, g, "tpVeic", v->GetTipoVeiculo().trimmed());
    cbTag(doc, g, "espVeic", v->GetEspecieVeiculo().trimmed());
    cbTag(doc, g, "VIN", v->GetCondicaoVIN().trimmed());
    cbTag(doc, g, "condVeic", v->GetCondicaoVeiculo().trimmed());
    cbTag(doc, g, "cMod", v->GetCodigoMarcaModelo().trimmed());
    cbTag(doc, g, "cCorDENATRAN", v->GetCodigoCorDenatran().trimmed());
    cbTag(doc, g, "lota", zero(v->GetLotacao()));
    cbTag(doc, g, "tpRest", v->GetRestricao().trimmed());
    PAnexarNo(prod, g);
    return v->GetInfAdProd().left(500);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Houve um erro ao gerar a tag <veicprod>\r") + e.mensagem() + QStringLiteral("\rEErro"));
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Houve um erro ao gerar a tag <veicprod>\r") + QString::fromUtf8(e.what()) +
                QStringLiteral("\rstd::exception"));
  }
}
