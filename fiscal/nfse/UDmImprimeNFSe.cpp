/*
 * Reads the data of issued NFS-e from the database into in-memory row sets and hands them to a
 * registered designer, which prints them or writes a PDF. Both entry points first store the
 * trimmed selection, then run the five loaders in the same order, add the layout parameters and
 * call the designer with the module itself. The loaders take no arguments: they share the stored
 * selection, which filtro() turns into SQL conditions with bound values. PCarregarNFSe also
 * composes the service description, the amount in words, the due dates and the retention
 * parameters, so the selection has to be set, and the old parameters cleared, before it runs.
 */
#include "fiscal/nfse/UDmImprimeNFSe.h"
#include "fiscal/nfse/UFuncoesNFSe.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/util/UVlrExtenso.h"
#include <QDate>

namespace {

using TValoresDm = TValoresNFSe;

// The single slot for the designer, shared by every print module of the program. As a
// function-local static it is created at the first call, so a registration made during program
// start-up finds it ready. It holds null until definirDesenhista fills it.
std::shared_ptr<TDesenhistaNFSe>& dmDesenhista()
{
  static std::shared_ptr<TDesenhistaNFSe> d;
  return d;
}

// ":P0, :P1 ..." for each element of the list, with their values.
QString dmLista(const QString& prefixo, const QStringList& itens, TValoresDm& valores)
{
  QStringList marcas;
  for (int i = 0; i < itens.size(); ++i) {
    // Names are numbered from 0: prefix "PPED" with two orders gives ":PPED0, :PPED1" and two
    // pairs in valores. Two lists in one statement need different prefixes, or their names would
    // collide.
    const QString nome = prefixo + QString::number(i);
    marcas << u':' + nome;
    valores << qMakePair(nome, QVariant(itens[i]));
  }
  return marcas.join(QStringLiteral(", "));
}

// The phone format applied to the last 11 characters of a filled column.
void dmTelefones(TDadosNFSe& dados, const QStringList& colunas)
{
  for (int l = 0; l < dados.linhas(); ++l)
    for (const QString& c : colunas) {
      // A column missing from the set is passed over, so the caller may name columns that not
      // every query returns.
      if (!dados.temColuna(c)) continue;
      const QString t = dados.texto(l, c);
      // Taking the right end drops what stands before area code and number: "5511987654321"
      // becomes "11987654321" before formatting. Shorter values pass whole, and empty ones stay
      // empty.
      if (!t.isEmpty()) dados.setValor(l, c, FFormataTelefone(t.right(11)));
    }
}

// Inner join: a LOTENFSE row whose lot has no COMPLNFSE row drops out of every query built on this
// text. The blanks at both ends matter, as the text is glued between a column list and further
// JOINs.
const char* const kDmJuncaoLote = " FROM LOTENFSE JOIN COMPLNFSE ON COMPLNFSE.CODEMPRESA = LOTENFSE.CODEMPRESA AND "
                                  "COMPLNFSE.LOTE = LOTENFSE.LOTE ";

} // namespace

// An SQL condition with the values of its parameters; the two must travel together. The text
// carries neither WHERE nor a leading AND, so each query puts its own in front.
struct TDmImprimeNFSe::TFiltro {
  QString sql;
  TValoresDm valores;
};

// A null connection means the program's main one.
TDmImprimeNFSe::TDmImprimeNFSe(TConexaoBanco* conexao)
  : m_conexao(conexao ? conexao : TConexoesPrograma::get()->CnOrvalis())
{
}

TDmImprimeNFSe::~TDmImprimeNFSe() = default;

// Replaces the designer for the whole program, not for one module. Passing null empties the slot,
// after which printing ends in the "não disponível" error.
void TDmImprimeNFSe::definirDesenhista(std::shared_ptr<TDesenhistaNFSe> desenhista) { dmDesenhista() = std::move(desenhista); }

// The shared slot keeps the ownership: the pointer is null when nothing is registered and is good
// only until definirDesenhista replaces the designer.
TDesenhistaNFSe* TDmImprimeNFSe::desenhista() { return dmDesenhista().get(); }

// Must run before the loaders, which read only these members. After trimming, an empty number,
// series or lot means "no condition" in filtro(), so a value of blanks doesn't narrow the search.
// Both entry points pass one invoice number as both ends of the range.
void TDmImprimeNFSe::setSelecao(const QString& codEmpresa, const QString& numeroNFSe, const QString& numNFIni,
                                const QString& numNFFim, const QString& serie, const QString& lote)
{
  m_codEmpresa = codEmpresa.trimmed();
  m_numeroNFSe = numeroNFSe.trimmed();
  m_numNFIni = numNFIni.trimmed();
  m_numNFFim = numNFFim.trimmed();
  m_serie = serie.trimmed();
  m_lote = lote.trimmed();
  // Every run reads anew: nothing of a previous one is kept.
  m_parametros[0].clear();
  m_parametros[1].clear();
}

// Slot 0 belongs to the general layout and slot 1 to the other one. A name that was not set gives
// an empty string, so the retention values, written to slot 0 alone, read as empty for
// Prefeitura1.
QString TDmImprimeNFSe::parametro(TDesenhistaNFSe::TLayout layout, const QString& nome) const
{
  return m_parametros[layout == TDesenhistaNFSe::TLayout::Geral ? 0 : 1].value(nome);
}

// Builds the condition on LOTENFSE from the filled parts of the selection. The company condition
// is always there, so the text is never empty and can follow "WHERE" or "AND" directly. comLote
// and comFaixaNF let PMontarVencimentos leave out the lot and the invoice range, as it looks for
// receivables beyond them.
TDmImprimeNFSe::TFiltro TDmImprimeNFSe::filtro(bool comLote, bool comFaixaNF) const
{
  TFiltro f;
  f.sql = QStringLiteral(" LOTENFSE.CODEMPRESA = :PCODEMPRESA ");
  f.valores << qMakePair(QStringLiteral("PCODEMPRESA"), QVariant(m_codEmpresa));
  if (!m_numeroNFSe.isEmpty()) {
    f.sql += QStringLiteral(" AND LOTENFSE.NUMERONFSE = :PNUMERONFSE ");
    f.valores << qMakePair(QStringLiteral("PNUMERONFSE"), QVariant(m_numeroNFSe));
  }
  // The range needs both ends; with just one of them filled it is ignored.
  if (comFaixaNF && !m_numNFIni.isEmpty() && !m_numNFFim.isEmpty()) {
    f.sql += QStringLiteral(" AND LOTENFSE.NUMNF BETWEEN :PNUMNFINI AND :PNUMNFFIM ");
    f.valores << qMakePair(QStringLiteral("PNUMNFINI"), QVariant(m_numNFIni))
              << qMakePair(QStringLiteral("PNUMNFFIM"), QVariant(m_numNFFim));
  }
  if (!m_serie.isEmpty()) {
    f.sql += QStringLiteral(" AND LOTENFSE.SERIENF = :PSERIENF ");
    f.valores << qMakePair(QStringLiteral("PSERIENF"), QVariant(m_serie));
  }
  if (comLote && !m_lote.isEmpty()) {
    f.sql += QStringLiteral(" AND LOTENFSE.LOTE = :PLOTE ");
    f.valores << qMakePair(QStringLiteral("PLOTE"), QVariant(conv::textoParaInteiro(m_lote)));
  }
  return f;
}

// Prints the selected notes. The parameters are added after the loaders because the layout is
// known only once PCarregarParametros has read PREFEITURA.
void TDmImprimeNFSe::PImprimirNFSe(const QString& codEmpresa, const QString& lote, const QString& numeroNFSe,
                                   const QString& numNF, const QString& serie)
{
  setSelecao(codEmpresa, numeroNFSe, numNF, numNF, serie, lote);
  if (m_codEmpresa.isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Código da Filial não informado!"));
    return;
  }
  PCarregarNFSe();
  PCarregarFilial();
  PCarregarCliente();
  PCarregarParametros();
  PCarregarProdutoDetalhe();
  // With no note found it ends silently: no message and no call to the designer.
  if (m_nfse.vazio()) return;
  // PREFEITURA "1" takes the Prefeitura1 layout with parameter slot 1; other values take the
  // general layout with slot 0. The slot filled here must be the one parametro() reads for the
  // layout passed below.
  const bool sp = m_paranfse.texto(0, QStringLiteral("PREFEITURA")) == QLatin1String("1");
  const QString lista = FExibirListaServico();
  if (sp) {
    m_parametros[1].insert(QStringLiteral("ExibirListaServico"), lista);
  } else {
    m_parametros[0].insert(QStringLiteral("ExibirListaServico"), lista);
    m_parametros[0].insert(QStringLiteral("ClienteTelefonia"), QStringLiteral("S"));
  }
  if (!desenhista()) throw EErro(QStringLiteral("Impressão da NFS-e não disponível."));
  desenhista()->PImprime(*this, sp ? TDesenhistaNFSe::TLayout::Prefeitura1 : TDesenhistaNFSe::TLayout::Geral);
}

// Writes the PDF of one note. The three checks come before setSelecao, so a refused call leaves
// the previous selection and parameters untouched. PGeraPdf receives no layout, and the parameters
// go to the general slot whatever PREFEITURA says.
void TDmImprimeNFSe::PGerarPDFNFSe(const QString& codEmpresa, const QString& numeroNFSe, const QString& numNF,
                                   const QString& serie, const QString& caminho)
{
  if (codEmpresa.trimmed().isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Código da Filial não informado!"));
    return;
  }
  if (numeroNFSe.trimmed().isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Número da NFS-e não informado!"));
    return;
  }
  if (numNF.trimmed().isEmpty()) {
    TMessageUtil::FInformacao(QStringLiteral("Número da NF não informado!"));
    return;
  }
  setSelecao(codEmpresa, numeroNFSe, numNF, numNF, serie);
  PCarregarNFSe();
  PCarregarFilial();
  PCarregarCliente();
  PCarregarParametros();
  PCarregarProdutoDetalhe();
  m_parametros[0].insert(QStringLiteral("ExibirListaServico"), FExibirListaServico());
  if (!desenhista()) throw EErro(QStringLiteral("Impressão da NFS-e não disponível."));
  desenhista()->PGeraPdf(*this, caminho);
}

// Loads the notes and then completes each row in memory. The later steps read and write m_nfse by
// column name, so the query, the added columns and these steps have to agree on the names.
void TDmImprimeNFSe::PCarregarNFSe()
{
  const TFiltro f = filtro(true);
  TConsulta q(m_conexao);
  // TOTALBRUTO adds the withheld taxes back to the net total: TOTALNF 900, IRRF 15, VALORISSRETIDO
  // 50, VLRRETPISCOFINS 35 and INSS 0 give 1000. RETENCOES is 50 in that case, because the
  // withheld ISS stays out of it and has its own column. COALESCE is needed since one null term
  // would make the whole sum null. The join compares the order and customer too, so a null on
  // either side drops the note.
  PAbreNFSe(q,
         QStringLiteral(
           "SELECT LOTENFSE.CODEMPRESA, LOTENFSE.NUMERONFSE, LOTENFSE.CODIGOVERIFICACAO, LOTENFSE.TIPOPEDIDO, "
           "LOTENFSE.CODPEDIDO, LOTENFSE.TIPODOCTO, LOTENFSE.CODDOCTO, NFSAIDC.NUMNF, NFSAIDC.SERIE, "
           "NFSAIDC.DT_EMISSAO, NFSAIDC.HORAEMISSAO, NFSAIDC.CODCLIENTE, NFSAIDC.ALIQUOTASISS, NFSAIDC.BASEISS, "
           "NFSAIDC.TOTALISS, NFSAIDC.TOTALNF, NFSAIDC.CANCELADO, NFSAIDC.IRRF, NFSAIDC.INSSRETIDO, "
           "NFSAIDC.VALORPISRETIDO, NFSAIDC.VALORCOFINSRETIDO, NFSAIDC.VALORCSLL, NFSAIDC.VALORCREDITOISS, "
           "NFSAIDC.OBSERVACAO, NFSAIDC.DADOSADIC, NFSAIDC.NUMERO_ART, NFSAIDC.MATRICULA_CEI, NFSAIDC.CODCNAE, "
           "(COALESCE(NFSAIDC.TOTALNF, 0) + COALESCE(NFSAIDC.IRRF, 0) + COALESCE(NFSAIDC.VALORISSRETIDO, 0) + "
           "COALESCE(NFSAIDC.VLRRETPISCOFINS, 0) + COALESCE(NFSAIDC.INSSRETIDO, 0)) AS TOTALBRUTO, "
           "(COALESCE(NFSAIDC.IRRF, 0) + COALESCE(NFSAIDC.VLRRETPISCOFINS, 0) + COALESCE(NFSAIDC.INSSRETIDO, 0)) "
           "AS RETENCOES, COALESCE(NFSAIDC.VALORISSRETIDO, 0) AS VALORISSRETIDO") +
           QLatin1String(kDmJuncaoLote) +
           QStringLiteral(
             "JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = LOTENFSE.CODEMPRESA AND NFSAIDC.NUMNF = LOTENFSE.NUMNF AND "
             "NFSAIDC.SERIE = LOTENFSE.SERIENF AND NFSAIDC.TIPOPEDIDO = LOTENFSE.TIPOPEDIDO AND NFSAIDC.CODPEDIDO = "
             "LOTENFSE.CODPEDIDO AND NFSAIDC.CODCLIENTE = LOTENFSE.CODCLIENTE AND NFSAIDC.NUMERONFSE = "
             "LOTENFSE.NUMERONFSE WHERE") +
           f.sql + QStringLiteral(" ORDER BY NFSAIDC.NUMNF"),
         f.valores);
  m_nfse.PCarrega(q);
  q.Close();
  // These three columns don't come from the query. They are filled further down by
  // PMontarDescricaoServico, the loop over the amounts and PMontarVencimentos.
  m_nfse.PAcrescentaColuna(QStringLiteral("DESCRICAOSERVICO"), TDadosNFSe::TTipo::Texto);
  m_nfse.PAcrescentaColuna(QStringLiteral("VALOREXTENSO"), TDadosNFSe::TTipo::Texto);
  m_nfse.PAcrescentaColuna(QStringLiteral("VENCIMENTOS_RECEBER"), TDadosNFSe::TTipo::Texto);
  for (int l = 0; l < m_nfse.linhas(); ++l)
    if (!FDestacaISS(m_nfse.texto(l, QStringLiteral("CODCLIENTE"))))
      for (const char* c : {"TOTALISS", "ALIQUOTASISS", "BASEISS"}) m_nfse.setValor(l, QLatin1String(c), 0.0);
  PMontarDescricaoServico();
  PFormataCamposValor(m_nfse);
  TVlrExtenso extenso;
  extenso.SetMoedaNoSingular(QStringLiteral("Real"));
  extenso.SetMoedaNoPlural(QStringLiteral("Reais"));
  extenso.SetTipoDoTexto(TTipoTexto::ttMaiuscula);
  for (int l = 0; l < m_nfse.linhas(); ++l) {
    // The words spell TOTALNF, the total after retentions, not TOTALBRUTO. The result is cut to
    // 500 characters.
    extenso.SetValor(m_nfse.real(l, QStringLiteral("TOTALNF")));
    m_nfse.setValor(l, QStringLiteral("VALOREXTENSO"), extenso.Extenso().left(500));
  }
  PMontarVencimentos();
  // Runs even when PMontarVencimentos returns early, as that method only leaves its column
  // unfilled.
  PParametrosRetencao();
}

// Tells whether a note shows its ISS. The answer is no in one case: PARANF asks for ISS only when
// withheld ('S') and the customer's RETEMISS is not 'S'. A missing parameter row or an unknown
// customer counts as yes. On a no, PCarregarNFSe zeroes TOTALISS, ALIQUOTASISS and BASEISS, while
// VALORISSRETIDO keeps its value.
bool TDmImprimeNFSe::FDestacaISS(const QString& codCliente)
{
  TConsulta q(m_conexao);
  PAbreNFSe(q, QStringLiteral("SELECT DESTACAISSSOMENTERETIDO FROM PARANF"), {});
  if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("S")) return true;
  PAbreNFSe(q, QStringLiteral("SELECT COALESCE(RETEMISS, 'N') FROM CLIENTE WHERE CODCLIENTE = :PCODCLIENTE"),
         {{QStringLiteral("PCODCLIENTE"), codCliente}});
  return q.IsEmpty() || q.Fields(0).AsString().trimmed() == QLatin1String("S");
}

// Only "1" and "2" turn the due dates on; an empty field counts as off. Off does not drop them
// altogether: it makes PMontarVencimentos apply its extra tests for NF-e.
bool TDmImprimeNFSe::FImprimeVencimentos()
{
  const QString v = FBuscaCampo(m_conexao, QStringLiteral("PARANFE"), QStringLiteral("IMPRIMEVENCIMENTOSDANFE"),
                                m_codEmpresa, QStringLiteral("CODEMPRESA"))
                      .trimmed();
  return v == QLatin1String("1") || v == QLatin1String("2");
}

// Gives "N" for PREFEITURA "1" and "3", otherwise "S", also when the field is empty. It reads the
// table itself, so it does not depend on PCarregarParametros having run.
QString TDmImprimeNFSe::FExibirListaServico()
{
  const QString p =
    FBuscaCampo(m_conexao, QStringLiteral("PARANFSE"), QStringLiteral("PREFEITURA"), m_codEmpresa, QStringLiteral("CODEMPRESA"))
      .trimmed();
  return p == QLatin1String("1") || p == QLatin1String("3") ? QStringLiteral("N") : QStringLiteral("S");
}

// Builds DESCRICAOSERVICO for each note from its items: one query decides where the order comes
// from, a second reads the items with their texts, and a third sums the quantities per product.
void TDmImprimeNFSe::PMontarDescricaoServico()
{
  TConsulta q(m_conexao);
  for (int l = 0; l < m_nfse.linhas(); ++l) {
    const TValoresDm nota = {{QStringLiteral("PCODEMPRESA"), m_nfse.texto(l, QStringLiteral("CODEMPRESA"))},
                             {QStringLiteral("PNUMNF"), m_nfse.texto(l, QStringLiteral("NUMNF"))},
                             {QStringLiteral("PSERIENF"), m_nfse.texto(l, QStringLiteral("SERIE"))}};
    PAbreNFSe(q,
           QStringLiteral("SELECT NFEPEDI.CODPEDIDO, NFSAIDC.CODPEDIDO FROM NFSAIDC LEFT JOIN NFEPEDI ON "
                          "NFEPEDI.CODEMPRESA = NFSAIDC.CODEMPRESA AND NFEPEDI.NUMNF = NFSAIDC.NUMNF AND NFEPEDI.SERIE = "
                          "NFSAIDC.SERIE WHERE NFSAIDC.CODEMPRESA = :PCODEMPRESA AND NFSAIDC.NUMNF = :PNUMNF AND "
                          "NFSAIDC.SERIE = :PSERIENF"),
           nota);
    // True when the invoice has no order of its own but NFEPEDI links one to it. The free
    // descriptions in PRDNCAD are keyed by order, so this decides which table supplies the key.
    // Only the first row is looked at.
    const bool peloNFePedi =
      !q.IsEmpty() && !q.Fields(0).AsString().trimmed().isEmpty() && q.Fields(1).AsString().trimmed().isEmpty();
    // Both branches share this column list, and the fields are read below by position (0 product,
    // 1 quantity, 2 description, 3 free text, 4 value), so a change in the order must be made
    // there too.
    const QString colunas = QStringLiteral(
      "SELECT NFSAIDI.CODPROD, NFSAIDI.QUANTIDADE, PRODUTO.DESCRICAO, CAST(PRDNCAD.DESCLIVRE AS VARCHAR(2000)), "
      "NFSAIDI.TOTALRATEADO ");
    const QString ondeNota = QStringLiteral(" WHERE NFSAIDI.CODEMPRESA = :PCODEMPRESA AND NFSAIDI.NUMNF = :PNUMNF AND "
                                            "NFSAIDI.SERIE = :PSERIENF ");
    // The NFEPEDI join repeats an item for each order linked to the invoice; grouping by the five
    // columns folds equal rows back into one. ID_ITEM is not among them, hence the sort by product
    // alone. The other branch has no such join and can sort by ID_ITEM as well.
    if (peloNFePedi)
      PAbreNFSe(q,
             colunas +
               QStringLiteral(
                 "FROM NFSAIDI JOIN NFEPEDI ON NFEPEDI.CODEMPRESA = NFSAIDI.CODEMPRESA AND NFEPEDI.NUMNF = "
                 "NFSAIDI.NUMNF AND NFEPEDI.SERIE = NFSAIDI.SERIE JOIN PRODUTO ON PRODUTO.CODPROD = NFSAIDI.CODPROD "
                 "LEFT JOIN PRDNCAD ON PRDNCAD.CODEMPRESA = NFEPEDI.CODEMPRESA AND PRDNCAD.TIPOPEDIDO = "
                 "NFEPEDI.TIPOPEDIDO AND PRDNCAD.CODPEDIDO = NFEPEDI.CODPEDIDO AND PRDNCAD.CODPROD = NFSAIDI.CODPROD "
                 "AND PRDNCAD.ID_ITEM = NFSAIDI.ID_ITEM") +
               ondeNota +
               QStringLiteral("GROUP BY 1, 2, 3, 4, 5 ORDER BY NFSAIDI.CODPROD"),
             nota);
    else
      PAbreNFSe(q,
             colunas +
               QStringLiteral("FROM NFSAIDI JOIN PRODUTO ON PRODUTO.CODPROD = NFSAIDI.CODPROD LEFT JOIN PRDNCAD ON "
                              "PRDNCAD.CODEMPRESA = NFSAIDI.CODEMPRESA AND PRDNCAD.TIPOPEDIDO = NFSAIDI.TIPOPEDIDO AND "
                              "PRDNCAD.CODPEDIDO = NFSAIDI.CODPEDIDO AND PRDNCAD.CODPROD = NFSAIDI.CODPROD AND "
                              "PRDNCAD.ID_ITEM = NFSAIDI.ID_ITEM") +
               ondeNota + QStringLiteral("ORDER BY NFSAIDI.CODPROD, NFSAIDI.ID_ITEM"),
             nota);
    struct TItem {
      QString prod, descricao, livre;
      double quantidade, valor;
    };
    QList<TItem> itens;
    // Number of item rows with a free text, per product; it decides below which quantity is shown.
    QHash<QString, int> comLivre;
    for (; !q.Eof(); q.Next()) {
      TItem i{q.Fields(0).AsString().trimmed(), q.Fields(2).AsString().trimmed(), q.Fields(3).AsString().trimmed(),
              q.Fields(1).AsFloat(), q.Fields(4).AsFloat()};
      if (!i.livre.isEmpty()) ++comLivre[i.prod];
      itens << i;
    }
    // The sums come from NFSAIDI alone, so the joins of the item query can't multiply a quantity.
    QHash<QString, double> somas;
    PAbreNFSe(q,
           QStringLiteral("SELECT NFSAIDI.CODPROD, SUM(NFSAIDI.QUANTIDADE) FROM NFSAIDI") + ondeNota +
             QStringLiteral("GROUP BY NFSAIDI.CODPROD"),
           nota);
    for (; !q.Eof(); q.Next()) somas.insert(q.Fields(0).AsString().trimmed(), q.Fields(1).AsFloat());
    q.Close();

    // A note issued from a document, with both TIPODOCTO and CODDOCTO filled, shows no item
    // values.
    const bool documento = !m_nfse.texto(l, QStringLiteral("TIPODOCTO")).isEmpty() &&
                           !m_nfse.texto(l, QStringLiteral("CODDOCTO")).isEmpty();
    QString texto, pendente, anterior;
    // Needed for an item with an empty product code: it equals the empty initial "anterior" and
    // would otherwise not open an entry.
    bool primeiro = true;
    for (const TItem& i : itens) {
      // With fewer than two free texts the product stands as one entry with its total quantity:
      // rows of 2 and 3 show 5. With two or more, each text is its own service and counts 1: texts
      // X and Y give an entry "1 - X" followed by "/ 1 - Y".
      const double quantidade = comLivre.value(i.prod) < 2 ? somas.value(i.prod) : 1.0;
      const QString qtd = conv::realParaTexto(quantidade);
      // Compares with the previous product only, so it relies on the query's sort by CODPROD.
      // Further rows of the same product add their free text after "/", or nothing when they have
      // none, but a positive value is still appended for each row.
      if (primeiro || i.prod != anterior) {
        texto += u' ' + qtd + QStringLiteral(" - ") + (i.livre.isEmpty() ? i.descricao : i.livre) + u' ';
        anterior = i.prod;
        primeiro = false;
      } else if (!i.livre.isEmpty()) {
        texto += QStringLiteral("/ ") + qtd + QStringLiteral(" - ") + i.livre + u' ';
      }
      const double valor = documento ? 0.0 : i.valor;
      if (valor > 0) {
        pendente = QStringLiteral("  - R$ ") + FFormataValor(QStringLiteral("##,###,##0.00"), valor).trimmed();
        texto += pendente + u' ';
        pendente.clear();
      }
    }
    // The pair goes first so that one line break gives one mark: "A\r\nB" becomes "A /// B".
    // Replacing '\r' first would leave the '\n' to add a second blank.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" /// "));
    texto.replace(u'\r', QStringLiteral(" /// "));
    texto.replace(u'\n', u' ');
    // Cut after the replacements, since these make the text longer.
    m_nfse.setValor(l, QStringLiteral("DESCRICAOSERVICO"), texto.left(2000));
  }
}

// Gives the numbers of the invoices, cancelled ones left out, that NFEPEDI links to these orders
// of one type. Each number comes once, even if several orders share the invoice.
QStringList TDmImprimeNFSe::FNotasDosPedidos(const QString& tipoPedido, const QStringList& pedidos)
{
  QStringList notas;
  // An empty list would produce "IN ()", which is not valid SQL.
  if (pedidos.isEmpty()) return notas;
  TValoresDm valores = {{QStringLiteral("PCODEMPRESA"), m_codEmpresa}, {QStringLiteral("PTIPOPEDIDO"), tipoPedido}};
  const QString lista = dmLista(QStringLiteral("PPED"), pedidos, valores);
  TConsulta q(m_conexao);
  PAbreNFSe(q,
         QStringLiteral("SELECT DISTINCT NFSAIDC.NUMNF FROM NFEPEDI JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = "
                        "NFEPEDI.CODEMPRESA AND NFSAIDC.NUMNF = NFEPEDI.NUMNF AND NFSAIDC.SERIE = NFEPEDI.SERIE WHERE "
                        "NFEPEDI.CODEMPRESA = :PCODEMPRESA AND NFEPEDI.TIPOPEDIDO = :PTIPOPEDIDO AND NFEPEDI.CODPEDIDO IN (") +
           lista + QStringLiteral(") AND COALESCE(NFSAIDC.CANCELADO, 'N') <> 'S' ORDER BY NFSAIDC.NUMNF"),
         valores);
  for (; !q.Eof(); q.Next()) notas << q.Fields(0).AsString().trimmed();
  return notas;
}

// Fills VENCIMENTOS_RECEBER in two phases: one query collects the candidate receivables of the
// whole selection, then each note picks its own. If NFEPEDI links orders to the invoice range, the
// receivables are sought through the invoices of those orders; if not, through the note's own
// number or order. Each early return leaves the column unfilled.
void TDmImprimeNFSe::PMontarVencimentos()
{
  TConsulta q(m_conexao);
  PAbreNFSe(q,
         QStringLiteral("SELECT CODPEDIDO, TIPOPEDIDO FROM NFEPEDI WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF BETWEEN "
                        ":PNUMNFINI AND :PNUMNFFIM AND SERIE = :PSERIE ORDER BY CODPEDIDO"),
         {{QStringLiteral("PCODEMPRESA"), m_codEmpresa},
          {QStringLiteral("PNUMNFINI"), m_numNFIni},
          {QStringLiteral("PNUMNFFIM"), m_numNFFim},
          {QStringLiteral("PSERIE"), m_serie}});
  // Filled in CODPEDIDO order, so first() and last() below are the lowest and highest codes.
  QStringList pedidos;
  QString tipoUltimo;
  for (; !q.Eof(); q.Next()) {
    pedidos << q.Fields(0).AsString().trimmed();
    tipoUltimo = q.Fields(1).AsString().trimmed();
  }
  const bool comPedidos = !pedidos.isEmpty();
  const bool imprime = FImprimeVencimentos();
  QStringList notasVP; // the invoices of the orders, "VP" + number
  TValoresDm valores;
  // A receivable names its origin as "VP" plus the invoice number or as order type plus order
  // code. The last test shuts out empty origins: with type and code both empty the concatenation
  // is empty too, and would match receivables that name no origin.
  QString condicao = QStringLiteral(
    " AND (DOCUREC.NUMDOCORIG = 'VP' || NFSAIDC.NUMNF OR DOCUREC.NUMDOCORIG = LOTENFSE.TIPOPEDIDO || LOTENFSE.CODPEDIDO) "
    "AND DOCUREC.NUMDOCORIG <> '' ");
  TFiltro f = filtro(false);
  if (comPedidos) {
    // With NF-e in use and due dates turned off, a linked row whose series doesn't lie between 'A'
    // and 'Z', such as "1" or an empty one, ends the search. Only the first and last order are
    // tested.
    if (FUtilizaNFe(m_conexao) && !imprime) {
      TValoresDm v = {{QStringLiteral("PPRIMEIRO"), pedidos.first()}, {QStringLiteral("PULTIMO"), pedidos.last()}};
      PAbreNFSe(q,
             QStringLiteral("SELECT FIRST 1 1 FROM NFEPEDI WHERE CODPEDIDO IN (:PPRIMEIRO, :PULTIMO) AND NOT "
                            "(COALESCE(SERIE, '') BETWEEN 'A' AND 'Z')"),
             v);
      if (!q.IsEmpty()) return;
    }
    const QStringList notas = FNotasDosPedidos(tipoUltimo, pedidos);
    // No invoice of those orders: nothing can be due.
    if (notas.isEmpty()) return;
    for (const QString& n : notas) notasVP << QStringLiteral("VP") + n;
    // Replaces the default condition: invoices 123 and 124 are sought as 'VP123' and 'VP124'. The
    // names PVP0, PVP1 stay apart from the PNF0, PNF1 of the invoice list, as both lists end up in
    // the same statement.
    condicao = QStringLiteral(" AND DOCUREC.NUMDOCORIG IN (") + dmLista(QStringLiteral("PVP"), notasVP, valores) +
               QStringLiteral(") ");
    // The NF range gives way to the invoices of the orders.
    f = filtro(false, false);
    TValoresDm numeros;
    f.sql += QStringLiteral(" AND LOTENFSE.NUMNF IN (") + dmLista(QStringLiteral("PNF"), notas, numeros) +
             QStringLiteral(") ");
    f.valores += numeros;
  }
  // "1 = 1" lets condicao start with AND in both cases. DOCUREC is also tied to the invoice's
  // customer, so an equal origin number of another customer doesn't match. The sort by due date
  // fixes the order in which the entries are printed.
  PAbreNFSe(q,
         QStringLiteral("SELECT DOCUREC.NUMDOCORIG, DOCUREC.DT_VENCIMENTO, DOCUREC.VALORDOCTO") +
           QLatin1String(kDmJuncaoLote) +
           QStringLiteral("JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = LOTENFSE.CODEMPRESA AND NFSAIDC.NUMNF = LOTENFSE.NUMNF "
                          "AND NFSAIDC.SERIE = LOTENFSE.SERIENF JOIN DOCUREC ON DOCUREC.CODEMPRESA = "
                          "LOTENFSE.CODEMPRESA AND DOCUREC.CODCLIENTE = NFSAIDC.CODCLIENTE WHERE 1 = 1 ") +
           condicao + QStringLiteral(" AND ") + f.sql +
           QStringLiteral(" ORDER BY DOCUREC.DT_VENCIMENTO, DOCUREC.NUMDOCORIG"),
         valores + f.valores);
  struct TVencimento {
    QString documento;
    QDate data;
    double valor;
  };
  QList<TVencimento> vencimentos;
  for (; !q.Eof(); q.Next())
    vencimentos << TVencimento{q.Fields(0).AsString().trimmed(), q.Fields(1).AsDateTime().date(), q.Fields(2).AsFloat()};
  q.Close();
  if (vencimentos.isEmpty() || m_nfse.vazio()) return;

  for (int l = 0; l < m_nfse.linhas(); ++l) {
    const TValoresDm nota = {{QStringLiteral("PCODEMPRESA"), m_nfse.texto(l, QStringLiteral("CODEMPRESA"))},
                             {QStringLiteral("PNUMNF"), m_nfse.texto(l, QStringLiteral("NUMNF"))},
                             {QStringLiteral("PSERIE"), m_nfse.texto(l, QStringLiteral("SERIE"))}};
    // With due dates turned off, a note that has a COMPLNFE row and is not cancelled gets none;
    // the other notes still do.
    if (!imprime) {
      PAbreNFSe(q,
             QStringLiteral("SELECT FIRST 1 1 FROM COMPLNFE JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = COMPLNFE.CODEMPRESA "
                            "AND NFSAIDC.NUMNF = COMPLNFE.NUMNF AND NFSAIDC.SERIE = COMPLNFE.SERIE WHERE "
                            "COMPLNFE.CODEMPRESA = :PCODEMPRESA AND COMPLNFE.NUMNF = :PNUMNF AND COMPLNFE.SERIE = "
                            ":PSERIE AND COALESCE(NFSAIDC.CANCELADO, 'N') <> 'S'"),
             nota);
      if (!q.IsEmpty()) continue;
    }
    QString prefixo;
    QString chave;
    QStringList lista; // with prefix "VP": the documents of the key
    // With linked orders, each note of the selection is matched against the same list, that of the
    // invoices of those orders.
    if (comPedidos) {
      prefixo = QStringLiteral("VP");
      lista = notasVP;
    } else {
      // Without linked orders the note's own order is the key: type "V" and code "1001" look for
      // the document "V1001".
      prefixo = m_nfse.texto(l, QStringLiteral("TIPOPEDIDO"));
      chave = m_nfse.texto(l, QStringLiteral("CODPEDIDO"));
      if (chave.isEmpty()) {
        prefixo = QStringLiteral("VP");
        PAbreNFSe(q,
               QStringLiteral("SELECT MIN(CODPEDIDO), MAX(CODPEDIDO), MAX(TIPOPEDIDO) FROM NFEPEDI WHERE CODEMPRESA = "
                              ":PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE"),
               nota);
        // MIN and MAX answer with one row even when nothing matches, so the null test is what
        // detects a note without linked orders. The list then stays empty and the note gets no due
        // dates.
        if (!q.IsEmpty() && !q.Fields(0).IsNull()) {
          // Copied out before q is opened again, because the next query replaces the current row.
          const QString menor = q.Fields(0).AsString().trimmed(), maior = q.Fields(1).AsString().trimmed();
          const QString tipo = q.Fields(2).AsString().trimmed();
          TValoresDm v = {{QStringLiteral("PCODEMPRESA"), m_codEmpresa},
                          {QStringLiteral("PTIPOPEDIDO"), tipo},
                          {QStringLiteral("PMENOR"), menor},
                          {QStringLiteral("PMAIOR"), maior}};
          PAbreNFSe(q,
                 QStringLiteral("SELECT DISTINCT NFSAIDC.NUMNF FROM NFEPEDI JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = "
                                "NFEPEDI.CODEMPRESA AND NFSAIDC.NUMNF = NFEPEDI.NUMNF AND NFSAIDC.SERIE = NFEPEDI.SERIE "
                                "WHERE NFEPEDI.CODEMPRESA = :PCODEMPRESA AND NFEPEDI.TIPOPEDIDO = :PTIPOPEDIDO AND "
                                "NFEPEDI.CODPEDIDO BETWEEN :PMENOR AND :PMAIOR AND COALESCE(NFSAIDC.CANCELADO, 'N') <> "
                                "'S'"),
                 v);
          for (; !q.Eof(); q.Next()) lista << QStringLiteral("VP") + q.Fields(0).AsString().trimmed();
        }
        q.Close();
      }
    }
    QStringList entradas;
    for (const TVencimento& v : vencimentos) {
      // An empty key with prefix "VP" means "one of the listed documents"; otherwise the document
      // must equal prefix plus key exactly.
      const bool confere = prefixo == QLatin1String("VP") && chave.isEmpty() ? lista.contains(v.documento)
                                                                             : v.documento == prefixo + chave;
      if (!confere) continue;
      entradas << v.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - R$") +
                    FFormataValor(QStringLiteral("###,###,##0.00"), v.valor).trimmed();
    }
    if (!entradas.isEmpty())
      m_nfse.setValor(l, QStringLiteral("VENCIMENTOS_RECEBER"), entradas.join(QStringLiteral(";  ")).left(600));
  }
}

// Passes the withheld taxes to the general layout as formatted parameters. They come from the
// first row alone, so with several notes selected they are that row's values.
void TDmImprimeNFSe::PParametrosRetencao()
{
  if (m_nfse.vazio()) return;
  // Column of the note and the parameter name the layout asks for. A further tax needs a pair here
  // and its column in the query of PCarregarNFSe.
  static const char* const pares[][2] = {{"VALORPISRETIDO", "VlrRetPis"}, {"VALORCOFINSRETIDO", "VlrRetCofins"},
                                         {"VALORCSLL", "VlrRetCsll"},     {"IRRF", "VlrRetIrrf"},
                                         {"INSSRETIDO", "VlrRetInss"},    {"VALORISSRETIDO", "VlrRetIss"}};
  try {
    for (const auto& p : pares) {
      const QString coluna = QLatin1String(p[0]);
      if (!m_nfse.temColuna(coluna)) continue;
      double v = 0;
      // A value that can't be read as a number counts as zero, so one bad column doesn't stop the
      // remaining ones.
      try {
        v = m_nfse.real(0, coluna);
      } catch (const EConversao&) {
        v = 0;
      }
      m_parametros[0].insert(QLatin1String(p[1]), FFormataValor(QStringLiteral("#,###,##0.00"), v).trimmed());
    }
  } catch (const EErro& e) {
    // The new error is a plain EErro, so the class of the original one survives only as text after
    // the line break.
    throw EErro(e.mensagem() + u'\r' + e.nomeClasse());
  }
}

// Loads the branch. This load can also write: an empty CIDADE in FILIAIS is filled from CIDADES
// and the row read again.
void TDmImprimeNFSe::PCarregarFilial()
{
  const QString sql = QStringLiteral("SELECT FILIAIS.*, CIDADES.CIDADE AS NOMECIDADE FROM FILIAIS LEFT JOIN CIDADES ON "
                                     "CIDADES.CODCIDADE = FILIAIS.CODCIDADE WHERE FILIAIS.CODEMPRESA = :PCODEMPRESA");
  const TValoresDm filial = {{QStringLiteral("PCODEMPRESA"), m_codEmpresa}};
  TConsulta q(m_conexao);
  PAbreNFSe(q, sql, filial);
  m_filial.PCarrega(q);
  q.Close();
  if (!m_filial.vazio() && m_filial.texto(0, QStringLiteral("CIDADE")).isEmpty()) {
    try {
      TTransacao transacao(m_conexao);
      PAbreNFSe(q,
             QStringLiteral("SELECT CIDADES.CIDADE FROM FILIAIS JOIN CIDADES ON CIDADES.CODCIDADE = FILIAIS.CODCIDADE "
                            "WHERE FILIAIS.CODEMPRESA = :PCODEMPRESA"),
             filial);
      const QString cidade = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
      PExecutaNFSe(q, QStringLiteral("UPDATE FILIAIS SET CIDADE = :PCIDADE WHERE CODEMPRESA = :PCODEMP"),
                   {{QStringLiteral("PCIDADE"), cidade}, {QStringLiteral("PCODEMP"), m_codEmpresa}});
      // Confirmed before the second read. If a step up to here fails, the user gets a message and
      // the load goes on with the row read first.
      transacao.confirmar();
      PAbreNFSe(q, sql, filial);
      m_filial.PCarrega(q);
      q.Close();
    } catch (const EErro& e) {
      TMessageUtil::FErro(QStringLiteral("Erro ao buscar dados da filial.\rMovito: ") + e.mensagem());
    }
  }
  dmTelefones(m_filial, {QStringLiteral("FAX"), QStringLiteral("TELEFONE")});
  // The printed city is the name found through CODCIDADE, whatever text FILIAIS.CIDADE holds.
  for (int l = 0; l < m_filial.linhas(); ++l)
    m_filial.setValor(l, QStringLiteral("CIDADE"), m_filial.valor(l, QStringLiteral("NOMECIDADE")));
  PFormataCamposValor(m_filial);
}

// Loads the customers of the selected notes, preferring the data stored with the invoice in
// COMPLNF to the current customer record. The query has no ORDER BY, so its rows can't be paired
// with those of m_nfse by position; CODCLIENTE is the link.
void TDmImprimeNFSe::PCarregarCliente()
{
  const TFiltro f = filtro(true);
  const QString juncao = QLatin1String(kDmJuncaoLote) +
                         QStringLiteral("JOIN CLIENTE ON CLIENTE.CODCLIENTE = LOTENFSE.CODCLIENTE JOIN COMPCLIE ON "
                                        "COMPCLIE.CODCLIENTE = LOTENFSE.CODCLIENTE ");
  const QString cidade = QStringLiteral("JOIN CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE WHERE");
  TConsulta q(m_conexao);
  bool lido = false;
  // A SELECT that names a missing table fails, so COMPLNF enters the SQL only after this test.
  if (TFuncoesBD::FExisteTabela(m_conexao, QStringLiteral("COMPLNF"))) {
    QString colunas;
    // NOME, for example, yields "COALESCE(COMPLNF.NOME, CLIENTE.NOME) AS NOME, ". Only a null
    // falls back to the customer's value; an empty text in COMPLNF stays. CLIENTE.* brings the
    // same names a second time, after the chosen ones.
    for (const char* c : {"NOME", "ENDERECO", "BAIRRO", "CODCIDADE", "ESTADO", "CEP", "CGCCPF", "INSCEST", "PESSOA_FJ",
                          "FONE", "EMAIL", "INSCMUNICIPAL", "CODPAIS"})
      colunas += QStringLiteral("COALESCE(COMPLNF.%1, CLIENTE.%1) AS %1, ").arg(QLatin1String(c));
    PAbreNFSe(q,
           QStringLiteral("SELECT ") + colunas +
             QStringLiteral("COALESCE(COMPLNF.ENDERECO, COMPCLIE.ENDERECONFE) AS ENDERECONFE, "
                            "COALESCE(COMPLNF.NUMERONFE, COMPCLIE.NUMERONFE) AS NUMERONFE, "
                            "COALESCE(COMPLNF.COMPLEMENTONFE, COMPCLIE.COMPLEMENTONFE) AS COMPLEMENTONFE, CIDADES.CIDADE, "
                            "CLIENTE.*, COMPCLIE.*") +
             juncao +
             QStringLiteral("LEFT JOIN COMPLNF ON COMPLNF.CODEMPRESA = LOTENFSE.CODEMPRESA AND COMPLNF.NUMNF = "
                            "LOTENFSE.NUMNF AND COMPLNF.SERIE = LOTENFSE.SERIENF ") +
             cidade + f.sql,
           f.valores);
    lido = !q.IsEmpty();
  }
  // Because COMPLNF is joined with LEFT JOIN, a note without a row there still comes back from the
  // first query. This one serves mainly databases without the table.
  if (!lido)
    PAbreNFSe(q, QStringLiteral("SELECT CIDADES.CIDADE, CLIENTE.*, COMPCLIE.*") + juncao + cidade + f.sql, f.valores);
  m_cliente.PCarrega(q);
  q.Close();
  dmTelefones(m_cliente, {QStringLiteral("FONE"), QStringLiteral("FAX"), QStringLiteral("CELULAR")});
  PFormataCamposValor(m_cliente);
}

// Has to run before PImprimirNFSe picks the layout, since PREFEITURA is taken from m_paranfse.
// Both sets are loaded through one query object, so the first is stored before the second is
// opened.
void TDmImprimeNFSe::PCarregarParametros()
{
  const TValoresDm filial = {{QStringLiteral("PCODEMPRESA"), m_codEmpresa}};
  TConsulta q(m_conexao);
  PAbreNFSe(q, QStringLiteral("SELECT LOGOTIPO, PREFEITURA, PORTALFISCAL FROM PARANFSE WHERE CODEMPRESA = :PCODEMPRESA"),
         filial);
  m_paranfse.PCarrega(q);
  PAbreNFSe(q, QStringLiteral("SELECT URLCONSZIVINFORMATICA FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"), filial);
  m_paranfe.PCarrega(q);
  q.Close();
  PFormataCamposValor(m_paranfse);
}

// Finds the activity and service item of each note, one row per NUMERONFSE. They are either the
// fixed texts below or the entry of the branch's municipality that SERVICO_CODATIVIDADE ties to a
// product of the note.
void TDmImprimeNFSe::PCarregarProdutoDetalhe()
{
  const TFiltro f = filtro(true);
  // Extended with the fixed texts, which are bound as parameters rather than written into the SQL.
  TValoresDm valores = f.valores;
  // An NFS-e issued from a document has a fixed activity and service item.
  const QString documento =
    QStringLiteral("(COALESCE(LOTENFSE.TIPODOCTO, '') <> '' AND COALESCE(LOTENFSE.CODDOCTO, '') <> '')");
  valores << qMakePair(QStringLiteral("PCODIGOATIVIDADEZIV"), QVariant(QStringLiteral("6202300")))
          << qMakePair(QStringLiteral("PDESCRICAOATIVIDADEZIV"),
                       QVariant(QStringLiteral("Licenciamento ou cessão de direito de uso de programas de computação")))
          << qMakePair(QStringLiteral("PCODIGOLISTASERVICOZIV"), QVariant(QStringLiteral("105")))
          << qMakePair(QStringLiteral("PDESCRICAOLISTASERVICOZIV"),
                       QVariant(QStringLiteral("Licenciamento ou cessão de direito de uso de programas de computação")));
  // Builds one output column. The CASE has no ELSE, so list entries not tied to the product give
  // null, which MAX ignores. The aggregate is required because the query groups by NUMERONFSE
  // alone.
  const auto escolha = [&](const char* parametro, const char* coluna) {
    return QStringLiteral("MAX(CASE WHEN %1 THEN CAST(:%2 AS VARCHAR(200)) WHEN SERVICO_CODATIVIDADE.CODPROD IS NOT NULL THEN "
                          "LISTASERVICOSNFSE.%3 END) AS %3")
      .arg(documento, QLatin1String(parametro), QLatin1String(coluna));
  };
  TConsulta q(m_conexao);
  // The LEFT JOIN pairs each item with every list entry of the municipality; WHERE then keeps the
  // tied ones, or all for a note issued from a document, and GROUP BY folds them into one row. The
  // brackets around the OR keep the company and number conditions valid for both cases. A note
  // without document or tied product gets no row, so this set may be shorter than m_nfse.
  PAbreNFSe(q,
         QStringLiteral("SELECT LOTENFSE.NUMERONFSE, ") + escolha("PCODIGOATIVIDADEZIV", "CODIGOATIVIDADE") +
           QStringLiteral(", ") + escolha("PDESCRICAOATIVIDADEZIV", "DESCRICAOATIVIDADE") + QStringLiteral(", ") +
           escolha("PCODIGOLISTASERVICOZIV", "CODIGOLISTASERVICO") + QStringLiteral(", ") +
           escolha("PDESCRICAOLISTASERVICOZIV", "DESCRICAOLISTASERVICO") + QLatin1String(kDmJuncaoLote) +
           QStringLiteral(
             "JOIN NFSAIDI ON NFSAIDI.CODEMPRESA = LOTENFSE.CODEMPRESA AND NFSAIDI.NUMNF = LOTENFSE.NUMNF AND "
             "NFSAIDI.SERIE = LOTENFSE.SERIENF JOIN FILIAIS ON FILIAIS.CODEMPRESA = LOTENFSE.CODEMPRESA JOIN CIDADES ON "
             "CIDADES.CODCIDADE = FILIAIS.CODCIDADE LEFT JOIN LISTASERVICOSNFSE ON LISTASERVICOSNFSE.CODMUNICIPIO = "
             "CIDADES.CODMUNICIPIO LEFT JOIN SERVICO_CODATIVIDADE ON SERVICO_CODATIVIDADE.CODIGOATIVIDADE = "
             "LISTASERVICOSNFSE.CODIGOATIVIDADE AND SERVICO_CODATIVIDADE.CODMUNICIPIO = CIDADES.CODMUNICIPIO AND "
             "SERVICO_CODATIVIDADE.CODPROD = NFSAIDI.CODPROD WHERE (") +
           documento + QStringLiteral(" OR SERVICO_CODATIVIDADE.CODPROD IS NOT NULL) AND ") + f.sql +
           QStringLiteral(" GROUP BY LOTENFSE.NUMERONFSE"),
         valores);
  m_produtoDetalhe.PCarrega(q);
  q.Close();
}
