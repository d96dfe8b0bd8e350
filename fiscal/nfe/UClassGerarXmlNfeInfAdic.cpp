// The additional-information group infAdic (the texts for the taxpayer and
// the tax authority, the user's field and the referenced process) and the
// export group exporta.
#include "UCamposNFe.h"
#include "UConsultasNFe.h"
#include "commerce/orders/USatelitesPedido.h"
#include "core/base/UExcecao.h"
#include "core/mensagens/UMessageUtil.h"

namespace {

using G = TClassGerarXmlNfe;

// Reads one text setting of a branch, found by branch and key. Both values are bound as
// parameters, so the key has to match ID_DESCRICAO exactly; the caller trims the answer and treats
// blank as not set.
QString iaParadivEmpTexto(TConexaoBanco* cn, const QString& codEmpresa, const QString& chave)
{
  return nfe::texto(cn,
                    QStringLiteral("SELECT CAMPOSTRING FROM PARADIVEMP WHERE ID_CODEMPRESA = :PCODEMPRESA AND "
                                   "ID_DESCRICAO = :PCHAVE"),
                    {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PCHAVE"), chave}});
}

// Builds procRef completely before hanging it under infAdic. PGerarInfAdic calls it after the
// texts and obsCont, because procRef comes last in the layout's sequence for this group.
void iaProcRef(xmlDocPtr doc, xmlNodePtr infAdic, const QString& numero, const QString& origem)
{
  xmlNodePtr proc = G::FCriarElemento(doc, "procRef");
  G::PAdicionarTag(doc, proc, "nProc", numero.trimmed());
  G::PAdicionarTag(doc, proc, "indProc", origem.trimmed());
  G::PAnexarNo(infAdic, proc);
}

// "Total ICMS Diferido ..." of n items under deferral summing `soma`; empty without one.
QString iaTextoDiferido(int n, double soma)
{
  // An empty answer tells the caller to add neither the text nor its separator. The count decides,
  // not the sum: 3 items summing 0 still give a text.
  if (n == 0) return {};
  return QStringLiteral("Total ICMS Diferido referente a %1 item(s): R$").arg(n) + nfe::moeda(soma);
}

} // namespace

// Looks for the process on the logged branch first and on the operation only when the branch has
// none. The result is true as soon as an origin is set, even if the number stays empty.
bool TClassGerarXmlNfe::FProcessoReferenciado(const TSessaoNFe& sessao, const QString& codOper, QString& numero,
                                              QString& origem)
{
  // The return value decides, not the two strings: origem may already be filled when a later read
  // throws and the answer becomes false.
  numero.clear();
  origem.clear();
  try {
    // The branch's and the operation's columns are register reads, kept with
    // the session's look-ups; the process itself is read only when one is set.
    // The number is the referenced process's when the identification is the id of one.
    auto ler = [&](const QString& tabela, const QString& chave, const QString& valor) {
      const nfe::TRespostaConsulta t =
        nfe::linha(sessao.conexao,
                   QStringLiteral("SELECT ORIGEMPROCESSOC111, IDENTIFICACAOPROCESSOC111 FROM %1 WHERE %2 = :PCHAVE")
                     .arg(tabela, chave),
                   {{QStringLiteral("PCHAVE"), valor}});
      // No row, a null origin, or zero and below all mean that no process is set here. Returning
      // false lets the || below go on to the operation.
      if (t.vazia || t.valores.value(0).isNull() || t.valores.value(0).toLongLong() <= 0) return false;
      origem = t.textos.value(0).trimmed();
      const QVariant identificacao = t.valores.value(1);
      // An origin without identification still counts as a process; numero stays empty.
      if (identificacao.isNull()) return true;
      TConsulta q(sessao.conexao);
      // The ID is compared as text because the identification may be a free process number.
      // Converting it to a number instead would fail on one with letters or punctuation.
      nfe::abrir(q,
                 QStringLiteral("SELECT FIRST 1 NUM_PROC FROM PROCESSOREFERENCIADO WHERE "
                                "CAST(ID AS VARCHAR(20)) = :PIDENTIFICACAO"),
                 {{QStringLiteral("PIDENTIFICACAO"), t.textos.value(1)}});
      // With no matching row, or a row with a null NUM_PROC, the identification itself is the
      // process number.
      const bool doProcesso = !q.IsEmpty() && !q.Fields(0).Value().isNull();
      numero = (doProcesso ? q.Fields(0).AsString() : t.textos.value(1)).trimmed();
      return true;
    };
    // Fixed table and column names only.
    return ler(QStringLiteral("FILIAIS"), QStringLiteral("CODEMPRESA"), sessao.codEmpresaLogada) ||
           ler(QStringLiteral("CDOPERC"), QStringLiteral("CODOPER"), codOper);
  } catch (const EErro& e) {
    // A failed read warns the user and counts as no process, so the document is still built,
    // without procRef. Exceptions of types other than EErro pass through.
    TMessageUtil::FAlerta(QStringLiteral("Falha ao validar tipo de operação: ") + e.mensagem());
    return false;
  }
}

// Gives the FECP text of a whole order (total) or of a single item. With total set, codProd and
// idItem are not read. The result replaces what texto held and is empty when there is nothing to
// state.
void TClassGerarXmlNfe::PTextoFECP(const TSessaoNFe& sessao, const QString& codEmpresa, const QString& codPedido,
                                   const QString& tipoPedido, const QString& codProd, const QString& codOper, int idItem,
                                   bool total, QString& texto)
{
  texto.clear();
  TConexaoBanco* cn = sessao.conexao;
  // Both conditions are needed: the operation is a purchase return and the branch's tax regime is
  // "1". Otherwise texto stays empty without reading PEDIDOI.
  if (!FDevolucaoCompra(cn, codOper) || FCodigoRegimeTributario(sessao, codEmpresa) != QLatin1String("1")) return;
  TConsulta q(cn);
  if (total) {
    nfe::abrir(q,
               QStringLiteral("SELECT COALESCE(SUM(VALORFCP), 0) FROM PEDIDOI WHERE CODPEDIDO = :PCODPEDIDO AND "
                              "CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO"),
               {{QStringLiteral("PCODPEDIDO"), codPedido},
                {QStringLiteral("PCODEMPRESA"), codEmpresa},
                {QStringLiteral("PTIPOPEDIDO"), tipoPedido}});
    const double soma = q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
    // The text begins with "; " because it is appended to other text. The 0.001 threshold keeps
    // rounding residue from producing a line of zero.
    if (soma > 0.001) texto = QStringLiteral("; Tot.FECP: R$") + nfe::moeda(soma);
    return;
  }
  nfe::abrir(q,
             QStringLiteral("SELECT BASEFCP, ALIQFCP, VALORFCP FROM PEDIDOI WHERE CODEMPRESA = :PCODEMPRESA AND "
                            "TIPOPEDIDO = :PTIPO AND CODPEDIDO = :PPEDIDO AND CODPROD = :PCODPROD AND ID_ITEM = :PID"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa},
              {QStringLiteral("PTIPO"), tipoPedido},
              {QStringLiteral("PPEDIDO"), codPedido},
              {QStringLiteral("PCODPROD"), codProd},
              {QStringLiteral("PID"), idItem}});
  // The item's FCP value alone decides; a base or rate without a value gives no text.
  if (q.IsEmpty() || !(q.Fields(2).AsFloat() > 0.001)) return;
  texto = QStringLiteral(" B.C.FECP: R$") + nfe::moeda(q.Fields(0).AsFloat()) + QStringLiteral("; Alq.FECP: ") +
          nfe::moeda(q.Fields(1).AsFloat()) + QStringLiteral("; Vlr.FECP: R$") + nfe::moeda(q.Fields(2).AsFloat());
}

// Reads from NFSAIDI what the generator's own sums would otherwise supply. Only items of the given
// order with a deferral rate above 0.0001 count, and texto is overwritten, with an empty string
// when there are none.
void TClassGerarXmlNfe::PTextoICMSDiferido(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                           const QString& serie, const QString& codPedido, const QString& tipoPedido,
                                           QString& texto)
{
  // Counted and summed by the database: an invoice of many items sends one row.
  TConsulta q(conexao);
  nfe::abrir(q,
             QStringLiteral("SELECT COUNT(*), SUM(VALORICMSDIFERIM) FROM NFSAIDI WHERE CODEMPRESA = :PCODEMPRESA AND "
                            "NUMNF = :PNUMNF AND SERIE = :PSERIE AND CODPEDIDO = :PCODPEDIDO AND "
                            "TIPOPEDIDO = :PTIPOPEDIDO AND PERCDIFERIM > 0.0001"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa},
              {QStringLiteral("PNUMNF"), numNf},
              {QStringLiteral("PSERIE"), serie},
              {QStringLiteral("PCODPEDIDO"), codPedido},
              {QStringLiteral("PTIPOPEDIDO"), tipoPedido}});
  // COUNT gives a row even when no item matches, but SUM is then null, so the sum is read only
  // when the count is above zero.
  const int n = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
  texto = iaTextoDiferido(n, n == 0 ? 0 : q.Fields(1).AsFloat());
}

// Collects two texts, c for infCpl and f for infAdFisco, and writes the group only if a text or a
// referenced process exists. The numbered steps fix the order of the sentences inside each text,
// so moving a step changes the printed wording.
void TClassGerarXmlNfe::PGerarInfAdic(const TSessaoNFe& sessao, const TContextoNFe& contexto, xmlDocPtr doc,
                                      xmlNodePtr infNFe, const TConsulta& cab, const QString& parcelas,
                                      const QString& pastaXml)
{
  TConexaoBanco* cn = sessao.conexao;
  using nfe::campo;
  using nfe::numero;
  const QString logada = sessao.codEmpresaLogada;
  QString c, f;
  // 1-4.
  const QString hash = FMD5ArquivoAnexoX(cn);
  // Each of the first parts brings its own leading space; the trim after the line breaks are
  // removed takes away the outermost one.
  if (!hash.isEmpty()) c += u' ' + hash.trimmed();
  c += u' ' + FTextoSemAcentos(campo(cab, "DADOSADIC"));
  if (!parcelas.isEmpty()) c += QStringLiteral(" PARCELAS: ") + parcelas;
  // A carriage return becomes a space and a line feed disappears, so "A", CR, LF, "B" gives "A B"
  // with one space.
  c.replace(u'\r', u' ');
  c.remove(u'\n');
  c = c.trimmed();
  // 5.
  // The reversal record ide read for the same order, else read here.
  if (const QString chaveEstorno = logada + u'|' + campo(cab, "TIPOPEDIDO") + u'|' + campo(cab, "CODPEDIDO");
      contexto.estornoChave == chaveEstorno) {
    // A reversal counts only when it names an invoice; without that number its justification is
    // left out.
    if (!contexto.estornoNumNf.trimmed().isEmpty()) f = contexto.estornoJustificativa;
  } else {
    TPedidoestornoDAO dao(cn);
    const std::unique_ptr<TPedidoestorno> estorno =
      dao.Buscar(logada, campo(cab, "TIPOPEDIDO"), campo(cab, "CODPEDIDO"));
    // Same rule as for the record kept in the context. A missing record leaves f empty.
    if (estorno && !estorno->Numnf.trimmed().isEmpty()) f = estorno->Justificativa;
  }
  f = FTextoSemAcentos(f);
  f.replace(u'\r', u' ');
  f.remove(u'\n');
  // 6.
  if (sessao.versaoLayout == QLatin1String("4.00")) {
    const double totalFcp = numero(cab, "TOTALFCP"), totalFcpST = numero(cab, "TOTALFCPST");
    // A complement of FCP states one value: the own FCP if there is one, otherwise the ST value.
    if (contexto.complementoFcp) {
      if (totalFcp > 0) f += QStringLiteral("Valor FCP: ") + nfe::moeda(totalFcp);
      else if (totalFcpST > 0) f += QStringLiteral("Valor FCP ST: ") + nfe::moeda(totalFcpST);
    } else {
      // p keeps the FCP amount written so far. Its being empty later opens the fallbacks that go
      // to the taxpayer's text.
      QString p;
      if (totalFcp > 0) {
        if (contexto.somaFcpSemRetencao > 0) {
          // Only what the items have not accounted for is stated: a total of 100 with 30 in the
          // items gives 70. With 100 in the items p stays empty.
          const double d = totalFcp - contexto.somaFcpSemRetencao;
          if (d > 0) p = FValorXML(2, d);
        } else {
          p = FValorXML(2, totalFcp);
        }
        // Stated also when nothing is left of it after the items' own FCP.
        f += QStringLiteral("; Tot.FECP: R$") + p;
      }
      // The else belongs to the ST test: the order's FECP and the non-charge text are tried only
      // when there is no ST total and p is empty.
      if (totalFcpST > 0) f += QStringLiteral("; Tot.FECP-ST: R$") + FValorXML(2, totalFcpST);
      else if (p.trimmed().isEmpty()) {
        QString fecp;
        // Asks for the order's total, so the empty product and item 0 are just placeholders.
        PTextoFECP(sessao, logada, campo(cab, "CODPEDIDO"), campo(cab, "TIPOPEDIDO"), QString(), campo(cab, "CODOPER"), 0,
                   true, fecp);
        p += fecp;
        c += p;
        const QString naoCobranca = iaParadivEmpTexto(cn, logada, QStringLiteral("TEXTODENAOCOBRANCAFCP")).trimmed();
        // The branch's non-charge text is used only when the order gave no FECP text either. Both
        // go to c, while the totals above go to f.
        if (p.trimmed().isEmpty() && !naoCobranca.isEmpty()) c += naoCobranca;
      }
      if (contexto.somaIcmsOPAnterior > 0)
        c += QStringLiteral("; Total do ICMS OP relativo aos itens tributados anteriormente: R$ ") +
             FValorXML(2, contexto.somaIcmsOPAnterior);
    }
  }
  // 7.
  // Of the logged branch's invoice the generator counted and summed the items.
  QString diferido;
  // Both ways end in iaTextoDiferido, so the wording is the same whichever source the sums come
  // from.
  if (contexto.somasDosItens && campo(cab, "CODEMPRESA") == logada)
    diferido = iaTextoDiferido(contexto.quantidadeItensDiferidos, contexto.totalIcmsDiferido);
  else
    PTextoICMSDiferido(cn, logada, campo(cab, "NUMNF"), campo(cab, "SERIE"), campo(cab, "CODPEDIDO"),
                       campo(cab, "TIPOPEDIDO"), diferido);
  if (!diferido.isEmpty()) {
    // The separator is added only after existing text, so infCpl does not start with a semicolon.
    if (!c.isEmpty()) c += QStringLiteral("; ");
    c += diferido;
  }
  // 8.
  if (numero(cab, "TOTALBCMONORET") > 0.001) {
    if (!c.isEmpty()) c += QStringLiteral("; ");
    c += QStringLiteral("ICMS monofásico sobre combustíveis cobrado anteriormente nos "
                        "termos da Lei Complementar nº 192/2022 e Convênio ICMS 199/2022");
  }
  // 9-11.
  f = f.trimmed();
  c = c.trimmed();
  QString nProc, indProc;
  // Read before the test for emptiness, because a process alone is enough to write the group.
  const bool processo = FProcessoReferenciado(sessao, campo(cab, "CODOPER"), nProc, indProc);
  if (c.isEmpty() && f.isEmpty() && !processo) return;
  xmlNodePtr infAdic = FCriarElemento(doc, "infAdic");
  if (!c.isEmpty() || !f.isEmpty()) {
    // The calls follow the layout's sequence: infAdFisco, infCpl, obsCont, procRef. A schema
    // validation depends on that order.
    if (!f.isEmpty()) PAdicionarTag(doc, infAdic, "infAdFisco", f);
    if (!c.isEmpty()) PAdicionarTag(doc, infAdic, "infCpl", c);
    const QString obsCampo = campo(cab, "OBSCAMPO").trimmed(), obsTexto = campo(cab, "OBSTEXTO").trimmed();
    // The user's field needs both a name and a text, and it is considered only when infAdFisco or
    // infCpl was written.
    if (!obsCampo.isEmpty() && !obsTexto.isEmpty()) {
      xmlNodePtr obs = FCriarElemento(doc, "obsCont");
      PAdicionarAtributo(doc, obs, QStringLiteral("xCampo"), obsCampo);
      PAdicionarTag(doc, obs, "xTexto", obsTexto);
      PAnexarNo(infAdic, obs);
    }
  }
  if (processo) iaProcRef(doc, infAdic, nProc, indProc);
  PAnexarNo(infNFe, infAdic);
}

// Writes exporta from the invoice's complement. The group is all or nothing: without a complement
// row, or with one of the three places blank, infNFe is left unchanged.
void TClassGerarXmlNfe::PGerarExporta(TConexaoBanco* conexao, xmlDocPtr doc, xmlNodePtr infNFe,
                                      const QString& codEmpresa, const QString& numNf, const QString& serie)
{
  TConsulta q(conexao);
  nfe::abrir(q,
             QStringLiteral("SELECT UFLOCEMBARQUE, NOMELOCEMBARQUE, NOMELOCDESPACHO FROM COMPLNFE WHERE "
                            "CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PNUMNF"), numNf}, {QStringLiteral("PSERIE"), serie}});
  if (q.IsEmpty()) return;
  const QString uf = q.Fields(0).AsString().trimmed(), local = q.Fields(1).AsString().trimmed(),
                despacho = q.Fields(2).AsString().trimmed();
  if (uf.isEmpty() || local.isEmpty() || despacho.isEmpty()) return;
  xmlNodePtr exporta = FCriarElemento(doc, "exporta");
  PAdicionarTag(doc, exporta, "UFSaidaPais", uf);
  PAdicionarTag(doc, exporta, "xLocExporta", local);
  PAdicionarTag(doc, exporta, "xLocDespacho", despacho);
  PAnexarNo(infNFe, exporta);
}

// Registers the two builders; they run later with the assembly's data. The billing text in
// m.textoCobranca becomes the PARCELAS part of infCpl, so it has to be filled by the time infAdic
// is built.
void TClassGerarXmlNfe::PRegistrarInfAdicExporta()
{
  PRegistrarGrupo(TGrupoNFe::InfAdic, [](TMontagemNFe& m) {
    PGerarInfAdic(*m.sessao, *m.contexto, m.documento, m.infNFe, *m.cabecalho, m.textoCobranca, m.pasta);
  });
  PRegistrarGrupo(TGrupoNFe::Exporta, [](TMontagemNFe& m) {
    PGerarExporta(m.sessao->conexao, m.documento, m.infNFe, m.codEmpresa, m.numNf,
                  m.cabecalho->FieldByName(QStringLiteral("SERIE")).AsString());
  });
}
