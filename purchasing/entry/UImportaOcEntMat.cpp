/*
 * Brings a purchase order into an entry in three steps. NumeroOcExit2 checks the typed order and
 * fills the header from it; PRecalculaDadosCabecalho narrows the header to the chosen items and
 * keeps them in m_itens; FGravaImportacao reads those items again under lock, compares them and
 * writes header and items in one transaction. The steps share m_ordem, m_codigos and m_itens, so
 * the write needs the recalculation to have run. The free functions read the order and its rows,
 * both for the search lists and for these steps.
 */
#include "purchasing/entry/UImportaOcEntMat.h"
#include "purchasing/entry/UGuardasPagarEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "parties/clientes/regras/UGravacaoClienteApoio.h"
#include "purchasing/entry/UGravaItemEntMat.h"
#include <QHash>
#include <QSet>
#include <cmath>

namespace entmat {

namespace {

// A missing column, an empty result and a null all read as empty text, and as 0 in ioc_num, so
// callers compare values without testing for null. A null AUTORIZADO, for one, is simply different
// from "S".
QString ioc_txt(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed() : QString();
}

double ioc_num(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsFloat() : 0.0;
}

// The column goes into the statement's text because a name cannot be a parameter; both callers
// pass a literal. Without a row in PARAMAT the option reads as empty, that is, not set.
QString ioc_paramat(TConexaoBanco* cn, const char* coluna)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 ") + QString::fromLatin1(coluna) + QStringLiteral(" FROM PARAMAT"));
  q.Open();
  return ioc_txt(q, coluna);
}

// One row of the order for the branch.
struct TLinhaOc {
  QString codItem;
  double quantidade = 0, entregue = 0, preco = 0, desconto = 0, aliqIcms = 0, aliqIpi = 0;
  // Ten ordered and four delivered leave 6. A delivery above the order gives a negative value, so
  // callers test for more than zero.
  double pendente() const { return quantidade - entregue; }
};

// The fixed order lets two readings be compared position by position. With trava the rows are
// locked as they are fetched and stay so until the transaction ends, so the caller has to be
// inside one.
QList<TLinhaOc> ioc_linhas(TConexaoBanco* cn, const QString& filial, const QString& numeroOc, bool trava)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT CODITEM, QUANTIDADE, QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQICMS, ALIQIPI "
                          "FROM OCITENSMAT WHERE NUMEROOC = :N AND CODEMPRESA = :E "
                          "ORDER BY DT_ENTREGA, CODITEM, CODGRADE, TIPOITEM") +
           (trava ? QStringLiteral(" FOR UPDATE WITH LOCK") : QString()));
  q.ParamByName(QStringLiteral("N")).setAsString(numeroOc);
  q.ParamByName(QStringLiteral("E")).setAsString(filial);
  q.Open();
  QList<TLinhaOc> r;
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaOc l;
    l.codItem = ioc_txt(q, "CODITEM");
    l.quantidade = ioc_num(q, "QUANTIDADE");
    l.entregue = ioc_num(q, "QUANTENTREGUE");
    l.preco = ioc_num(q, "PRECOUNIT");
    l.desconto = ioc_num(q, "DESCONTO");
    l.aliqIcms = ioc_num(q, "ALIQICMS");
    l.aliqIpi = ioc_num(q, "ALIQIPI");
    r.append(l);
  }
  return r;
}

// Whether the order's percentage can be taken off. From 100 on, the factor would be zero or
// negative, so the values are left whole; a percentage of 0 passes and gives a factor of 1.
bool ioc_fator(double descPerc) { return FArredonda(descPerc, 2) < 100; }

} // namespace

// Gives a typed "123" the six-character form "000123" under which the order is looked up.
QString FNumeroOc(const QString& digitado) { return FZeroEsquerda(digitado.trimmed(), 6); }

QString FMsgOcAlterada()
{
  return QString::fromUtf8("Os itens pendentes desta OC foram alterados por outra estação.\r"
                           "Nada foi importado: refaça a importação.");
}

std::optional<TOrdemCompraMat> FLeOrdemCompra(TConexaoBanco* conexao, const QString& numeroOc)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT * FROM OCCABECMAT WHERE (NUMEROOC = :PNUMEROOC)"));
  q.ParamByName(QStringLiteral("PNUMEROOC")).setAsString(numeroOc);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  TOrdemCompraMat oc;
  oc.NumeroOc = ioc_txt(q, "NUMEROOC");
  oc.CodFornec = ioc_txt(q, "CODFORNEC");
  oc.CodPrazo = ioc_txt(q, "CODPRAZO");
  oc.CifFob = ioc_txt(q, "CIFFOB");
  oc.CodTranspt = ioc_txt(q, "CODTRANSPT");
  oc.Autorizado = ioc_txt(q, "AUTORIZADO");
  oc.Fechado = ioc_txt(q, "FECHADO");
  oc.TemPrevPag = ioc_txt(q, "TEMPREVPAG");
  oc.NumOrd = ioc_txt(q, "NUMORD");
  if (const TCampo* c = q.FindField(QStringLiteral("DT_EMISSAO")); c && !c->IsNull())
    oc.DtEmissao = c->AsDateTime().date();
  oc.DescontoVlr = ioc_num(q, "DESCONTOVLR");
  oc.Acrescimo = ioc_num(q, "ACRESCIMO");
  oc.VlrFrete = ioc_num(q, "VLRFRETE");
  oc.DescPerc = ioc_num(q, "DESCPERC");
  // Slot 0 takes VLRPARC1 and PRAZO1, slot 10 takes VLRPARC11. The names are held in variables
  // because constData points into them while the column is read.
  for (int i = 0; i < 11; ++i) {
    const QByteArray vlr = "VLRPARC" + QByteArray::number(i + 1), prazo = "PRAZO" + QByteArray::number(i + 1);
    oc.VlrParc[size_t(i)] = ioc_num(q, vlr.constData());
    oc.Prazo[size_t(i)] = ioc_num(q, prazo.constData());
  }
  return oc;
}

// Null is tested apart because FECHADO <> 'S' is not true for a null and would drop the order. An
// order without a payment term still shows, one without buyer or supplier does not. TOTAL_OC adds
// the rows of every branch at full quantity and before discounts. An order listed here can still
// be refused by NumeroOcExit2, which accepts only AUTORIZADO = 'S'.
QList<TLinhaPesquisaOc> FPesquisaOcCabecMat(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
    "SELECT OC.NUMEROOC, OC.DT_EMISSAO, OC.CODCOMPRADOR, CP.NOME AS NOMEC, OC.CODFORNEC, FN.NOME AS NOMEF, "
    "OC.CODPRAZO, CD.DESCRICAO, "
    "(SELECT SUM(OI.PRECOUNIT * OI.QUANTIDADE) FROM OCITENSMAT OI WHERE OI.NUMEROOC = OC.NUMEROOC) AS TOTAL_OC "
    "FROM OCCABECMAT OC "
    "INNER JOIN COMPRADOR CP ON CP.CODCOMPRADOR = OC.CODCOMPRADOR "
    "INNER JOIN FORNECE FN ON FN.CODFORNEC = OC.CODFORNEC "
    "LEFT JOIN CONDPAG CD ON CD.CODPRAZO = OC.CODPRAZO "
    "WHERE (OC.FECHADO <> 'S' OR OC.FECHADO IS NULL) AND (OC.AUTORIZADO IS NULL OR OC.AUTORIZADO <> 'R') "
    "ORDER BY OC.NUMEROOC"));
  q.Open();
  QList<TLinhaPesquisaOc> r;
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaPesquisaOc l;
    l.NumeroOc = ioc_txt(q, "NUMEROOC");
    if (const TCampo* c = q.FindField(QStringLiteral("DT_EMISSAO")); c && !c->IsNull())
      l.DtEmissao = c->AsDateTime().date();
    l.CodComprador = ioc_txt(q, "CODCOMPRADOR");
    l.NomeComprador = ioc_txt(q, "NOMEC");
    l.CodFornec = ioc_txt(q, "CODFORNEC");
    l.NomeFornec = ioc_txt(q, "NOMEF");
    l.CodPrazo = ioc_txt(q, "CODPRAZO");
    l.DescPrazo = ioc_txt(q, "DESCRICAO");
    l.TotalOc = ioc_num(q, "TOTAL_OC");
    r.append(l);
  }
  return r;
}

// One line per row of the order, so an item with two delivery dates appears twice. SUBTOTAL uses
// the ordered quantity, not the pending one, and a code absent from MATERIAIS is left out.
QList<TLinhaPesquisaOcItem> FPesquisaOcItensMat(TConexaoBanco* conexao, const QString& numeroOc, const QString& filial)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
    "SELECT OI.CODITEM, MT.DESCRICAO, OI.QUANTIDADE, OI.PRECOUNIT, OI.QUANTENTREGUE, "
    "OI.QUANTIDADE * OI.PRECOUNIT AS SUBTOTAL FROM OCITENSMAT OI "
    "INNER JOIN MATERIAIS MT ON MT.CODMAT = OI.CODITEM "
    "WHERE OI.NUMEROOC = :PNUMEROOC AND OI.CODEMPRESA = :PCODEMPRESA "
    "ORDER BY OI.CODITEM, OI.DT_ENTREGA"));
  q.ParamByName(QStringLiteral("PNUMEROOC")).setAsString(numeroOc);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
  q.Open();
  QList<TLinhaPesquisaOcItem> r;
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaPesquisaOcItem l;
    l.CodItem = ioc_txt(q, "CODITEM");
    l.Descricao = ioc_txt(q, "DESCRICAO");
    l.Quantidade = ioc_num(q, "QUANTIDADE");
    l.PrecoUnit = ioc_num(q, "PRECOUNIT");
    l.QuantEntregue = ioc_num(q, "QUANTENTREGUE");
    l.SubTotal = ioc_num(q, "SUBTOTAL");
    r.append(l);
  }
  return r;
}

// Covers every branch of the order. COALESCE makes a null delivered quantity count as 0, so the
// row is pending in full; an order without rows gives 0 > 0 and returns nothing in spite of the
// left joins.
QList<TItemPendenteOc> FItensPendentesOc(TConexaoBanco* conexao, const QString& numeroOc)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
    "SELECT OI.CODEMPRESA, OI.CODITEM, OI.DT_ENTREGA, OI.QUANTIDADE, OI.QUANTENTREGUE, MT.DESCRICAO AS DESCMAT, "
    "MN.DESCRICAO AS DESCAVU FROM OCCABECMAT OC "
    "LEFT JOIN OCITENSMAT OI ON OI.NUMEROOC = OC.NUMEROOC "
    "LEFT JOIN MATERIAIS MT ON MT.CODMAT = OI.CODITEM "
    "LEFT JOIN MATNCAD MN ON MN.CODEMPRESA = OI.CODEMPRESA AND MN.TIPOAGENTE = 'F' AND "
    "MN.CODIGOAGENTE = OC.CODFORNEC AND MN.DOCUMENTO = OC.NUMEROOC AND MN.CODMAT = OI.CODITEM AND MN.TIPOMOV = 'OC' "
    "WHERE OC.NUMEROOC = :PNUMEROOC AND COALESCE(OI.QUANTIDADE, 0) > COALESCE(OI.QUANTENTREGUE, 0) "
    "ORDER BY OI.CODEMPRESA, OI.CODITEM, OI.DT_ENTREGA"));
  q.ParamByName(QStringLiteral("PNUMEROOC")).setAsString(numeroOc);
  q.Open();
  QList<TItemPendenteOc> r;
  for (q.First(); !q.Eof(); q.Next()) {
    TItemPendenteOc i;
    i.CodEmpresa = ioc_txt(q, "CODEMPRESA");
    i.CodItem = ioc_txt(q, "CODITEM");
    const QString avulso = ioc_txt(q, "DESCAVU");
    // The description kept for this order wins over the register's, which may not exist for the
    // code.
    i.Descricao = avulso.isEmpty() ? ioc_txt(q, "DESCMAT") : avulso;
    if (const TCampo* c = q.FindField(QStringLiteral("DT_ENTREGA")); c && !c->IsNull())
      i.DtEntrega = c->AsDateTime().date();
    i.Quantidade = ioc_num(q, "QUANTIDADE");
    i.QuantEntregue = ioc_num(q, "QUANTENTREGUE");
    r.append(i);
  }
  return r;
}

// Joins the pending rows of each chosen code into one item. With rows of 10 ordered, 4 delivered,
// price 5, discount 1, and of 2 ordered, none delivered, price 6, no discount, the item gets
// Quantidade 6 + 2 = 8, Valor 24 + 12 = 36 and ValorBruto 30 + 12 = 42. Its rates are those of the
// first pending row, and items follow the order in which their codes first appear.
QList<TItemImportacaoOc> FItensImportacaoOc(TConexaoBanco* conexao, const QString& filial, const QString& numeroOc,
                                            const QStringList& codigos, bool trava)
{
  // The chosen codes filter the rows read here: nothing of them reaches the
  // statement's text.
  QSet<QString> escolhidos;
  // Trimmed because ioc_txt trims the codes read from the rows, and the two are compared as text.
  for (const QString& c : codigos) escolhidos.insert(c.trimmed());
  QList<TItemImportacaoOc> r;
  // Holds indexes and not pointers, since appending to the list can move its elements.
  QHash<QString, qsizetype> posicao;
  for (const TLinhaOc& l : ioc_linhas(conexao, filial, numeroOc, trava)) {
    if (!escolhidos.contains(l.codItem) || !(l.pendente() > 0)) continue;
    auto it = posicao.constFind(l.codItem);
    if (it == posicao.cend()) {
      TItemImportacaoOc novo;
      novo.CodItem = l.codItem;
      novo.AliqIcms = l.aliqIcms;
      novo.AliqIpi = l.aliqIpi;
      it = posicao.insert(l.codItem, r.size());
      r.append(novo);
    }
    TItemImportacaoOc& item = r[*it];
    item.Quantidade += l.pendente();
    item.Valor += l.pendente() * (l.preco - l.desconto);
    item.ValorBruto += l.pendente() * l.preco;
  }
  // The description of a material without register kept for the order.
  if (!r.isEmpty()) {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("SELECT MN.CODMAT, MN.DESCRICAO FROM MATNCAD MN JOIN OCCABECMAT OC ON "
                            "MN.CODIGOAGENTE = OC.CODFORNEC AND MN.DOCUMENTO = OC.NUMEROOC "
                            "WHERE OC.NUMEROOC = :N AND MN.CODEMPRESA = :E AND MN.TIPOAGENTE = 'F' AND "
                            "MN.TIPOMOV = 'OC'"));
    q.ParamByName(QStringLiteral("N")).setAsString(numeroOc);
    q.ParamByName(QStringLiteral("E")).setAsString(filial);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const auto it = posicao.constFind(q.Fields(0).AsString().trimmed());
      // Codes of the order that were not chosen are passed over; an item with no row here keeps an
      // empty description.
      if (it != posicao.cend()) r[*it].Descricao = q.Fields(1).AsString().trimmed();
    }
  }
  return r;
}

// ------------------------------------------------------------------ the header

TImportaOcEntMat::TImportaOcEntMat(TConexaoBanco* conexao, TEstadoEntMat& estado, TValoresCabEntMat& valores,
                                   TContextoCab contexto)
  : m_conexao(conexao), m_estado(estado), m_v(valores), m_ctx(std::move(contexto))
{
}

double TImportaOcEntMat::n(const char* campo) const { return m_v.numero(QString::fromLatin1(campo)); }
QString TImportaOcEntMat::t(const char* campo) const { return m_v.texto(QString::fromLatin1(campo)); }
void TImportaOcEntMat::poe(const char* campo, double valor)
{
  // Fifteen significant digits keep a value practically unrounded between one poe and the next n,
  // while a sum such as 0.1 + 0.2 is still written as 0.3.
  m_v.setTexto(QString::fromLatin1(campo), QString::number(valor, 'g', 15));
}
void TImportaOcEntMat::poeTexto(const char* campo, const QString& valor) { m_v.setTexto(QString::fromLatin1(campo), valor); }

// The range is tested on the rounded value but the percentage is returned as given: 10.125 stays
// 10.125, while 0.004 rounds to zero and gives 0. A result above zero is below 100, so
// FGravaImportacao can divide by 100 minus it.
double TImportaOcEntMat::FPercentualAV(double descPerc)
{
  const double p = FArredonda(descPerc, 2);
  return p > 0 && p < 100 ? descPerc : 0.0;
}

// Accepts without touching the header when the field is disabled, when it is blank and no order is
// required, or when a total is already there. Otherwise the order is read and checked before it
// fills the fields. Both pointers may be null; the flags are cleared first so that a return before
// they are set leaves them false.
TRespostaCab TImportaOcEntMat::NumeroOcExit2(const TPergunta& pergunta, bool* abrePesquisa, bool* importaCompleta)
{
  if (abrePesquisa) *abrePesquisa = false;
  if (importaCompleta) *importaCompleta = false;
  TRespostaCab ok;
  if (!m_v.habilitado(QStringLiteral("NumeroOc"))) return ok;
  if (t("NumeroOc").trimmed().isEmpty()) {
    if (ioc_paramat(m_conexao, "OBRIGATORIOOCENTMAT") != u"S") return ok;
    if (abrePesquisa) *abrePesquisa = true;
    poeTexto("NumeroOc", QString());
    // The search opens in its place and takes the focus: the field is not
    // focused again, which would only leave it once more.
    return TRespostaCab::recusa(QStringLiteral("Ordem de compras não pode ficar em branco!"), TTipoMsgCab::Aviso,
                                QString(), true);
  }
  // A header that already has a total is taken as filled: leaving the field again neither reads
  // the order nor overwrites what was typed since.
  if (FArredonda(n("TotalNf"), 2) != 0) return ok;

  // Empties the number along with the refusal, so a refused order does not stay in the header.
  const auto recusaOc = [&](const char* texto) {
    poeTexto("NumeroOc", QString());
    return TRespostaCab::recusa(QString::fromUtf8(texto), TTipoMsgCab::Aviso, QStringLiteral("NumeroOc"), true);
  };
  const QString numero = FNumeroOc(t("NumeroOc"));
  poeTexto("NumeroOc", numero);
  // Kept in the object because the recalculation and the write work from this same reading of the
  // order.
  m_ordem = FLeOrdemCompra(m_conexao, numero);
  if (!m_ordem) return recusaOc("Nº da OC não cadastrado!");
  const TOrdemCompraMat& oc = *m_ordem;
  // Authorization has to be exactly "S", so an empty value refuses; closing refuses only on "S",
  // so an empty value passes.
  if (oc.Autorizado != u"S") return recusaOc("Esta OC não foi autorizada, e portanto não poderá gerar NF!");
  if (oc.Fechado == u"S") return recusaOc("Esta OC já foi fechada e não pode gerar NF!");
  QString fechado;
  double totalEmpresa = 0;
  {
    // The order as a whole may be open and still be closed for this branch, which is what the
    // procedure answers, together with the branch's total used below.
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("EXECUTE PROCEDURE CONFEREOCMATFECHADAPOREMP(:E, :N)"));
    q.ParamByName(QStringLiteral("E")).setAsString(m_ctx.filial);
    q.ParamByName(QStringLiteral("N")).setAsString(numero);
    q.Open();
    fechado = ioc_txt(q, "VFECHADO");
    totalEmpresa = ioc_num(q, "VTOTALEMPRESA");
  }
  if (fechado == u"S") return recusaOc("Esta Ordem de compras já foi fechada para esta empresa.");
  if (fechado == u"Z") return recusaOc("Esta ordem de compras não tem material para esta empresa.");

  // The supplier is checked before anything is filled: a header left filled
  // by a refused order would pass the next check untouched (a total is there).
  const QString fornecedor = t("CodFornec").trimmed();
  // Both codes are padded before comparing, so "42" and "000042" are the same supplier. The
  // refusal empties the supplier but keeps the order number; on the next pass the empty field
  // takes the order's supplier.
  if (!fornecedor.isEmpty() && !oc.CodFornec.isEmpty() && FZeroEsquerda(fornecedor, 6) != FZeroEsquerda(oc.CodFornec, 6)) {
    poeTexto("CodFornec", QString());
    poeTexto("MostraFornec", QString());
    return TRespostaCab::recusa(QString::fromUtf8("O fornecedor da NF é diferente do fornecedor da OC!"),
                                TTipoMsgCab::Aviso, QStringLiteral("CodFornec"), true);
  }

  poe("DescVlrNf", oc.DescontoVlr);
  poe("Encargos", oc.Acrescimo);
  poe("FreteNf", oc.VlrFrete);
  // A branch total of 1000, discount 50, charges 10 and freight 30 give 990. The IPI of the rows
  // is added further down: with 100 of IPI the total becomes 1090.
  poe("TotalNf", totalEmpresa - oc.DescontoVlr + oc.Acrescimo + oc.VlrFrete);

  // Asked only when both terms exist and differ. Without a pergunta to call, the invoice keeps its
  // own term.
  if (!t("CodPrazo").trimmed().isEmpty() && !oc.CodPrazo.isEmpty() && t("CodPrazo").trimmed() != oc.CodPrazo &&
      pergunta && pergunta(QString::fromUtf8("O prazo da NF é diferente do prazo da OC.\rDeseja considerar o prazo da OC?")))
    poeTexto("CodPrazo", oc.CodPrazo);

  if (fornecedor.isEmpty()) {
    poeTexto("CodFornec", oc.CodFornec);
    // The first six characters of the key are the supplier; the rest is kept as it was.
    m_estado.ChaveRateio = FZeroEsquerda(oc.CodFornec, 6) + m_estado.ChaveRateio.mid(6);
  }
  {
    // Runs the supplier field's own exit on the same state and values, after CodFornec is set, as
    // if the user had left that field. Its warnings go out with the acceptance.
    TCamposCabecalhoEntMat campos(m_conexao, m_estado, m_v, m_ctx);
    const TRespostaCab r = campos.CodFornecExit2();
    if (!r.aceita) return r;
    ok.avisos = r.avisos;
  }

  if (t("CodPrazo").trimmed().isEmpty()) {
    poeTexto("CodPrazo", oc.CodPrazo);
    // The order's instalments are copied only when it has no payment term either.
    if (oc.CodPrazo.isEmpty()) {
      for (QString& tipo : m_estado.Parcelas.TipoDocto) tipo = QStringLiteral("NF");
      PCopiaParcelas(oc, 1.0);
    }
  }
  poeTexto("CifFob", oc.CifFob);
  poe("FreteNf", oc.VlrFrete);
  poeTexto("CodTranspt", oc.CodTranspt);

  // Taxes of the branch's rows.
  const QList<TLinhaOc> linhas = ioc_linhas(m_conexao, m_ctx.filial, numero, false);
  if (!linhas.isEmpty()) {
    double ipi = 0, icms = 0, base = 0;
    for (const TLinhaOc& l : linhas) {
      // Net of the unit discount and for the whole ordered quantity: 10 units at 5 less 1 give 40,
      // which at 10% IPI adds 4 and at 18% ICMS adds 7.2.
      const double prod = l.quantidade * (l.preco - l.desconto);
      ipi += l.aliqIpi / 100 * prod;
      icms += l.aliqIcms * prod / 100;
      base += prod;
    }
    poe("TotalIPI", ipi);
    poe("TotalNf", n("TotalNf") + ipi);
    poe("AliqICMSST", 0);
    poe("TotalIcm", icms);
    poe("BaseIcmNota", base);
  }
  // Taken before the percentage comes off, because the payables need the gross total; swapping
  // these two lines would store the reduced one.
  m_estado.TotalNfBrutoOc = n("TotalNf");
  PAplicaDescPerc(oc);

  if (importaCompleta) *importaCompleta = ioc_paramat(m_conexao, "IMPORTAROCMAT") == u"C";
  return ok;
}

TRespostaCab TImportaOcEntMat::FConfereNumeroNf() const
{
  // A blank number passes once the import was abandoned, so the user can leave without typing one.
  if (!t("NumeroNf").trimmed().isEmpty() || m_estado.ImportacaoOcAbandonada) return {};
  return TRespostaCab::recusa(QString::fromUtf8("Nº da nota fiscal não pode ficar em branco!"),
                              TTipoMsgCab::Informacao, QStringLiteral("NumeroNf"), false);
}

// Copies the order's instalments, less its percentage and times the share imported. An instalment
// of 100 with 10% off and a fator of 0.5 becomes 90 and then 45. The first rounding uses the price
// decimals, the second two decimals and only when a share applies.
void TImportaOcEntMat::PCopiaParcelas(const TOrdemCompraMat& oc, double fator)
{
  const double descPerc = FArredonda(oc.DescPerc, 2);
  for (int i = 0; i < 11; ++i) {
    const size_t k = size_t(i);
    // A zero instalment is skipped, not cleared: the slot keeps what it had.
    if (FArredonda(oc.VlrParc[k], 4) == 0) continue;
    // PRAZO counts days from the order's issue date. Without that date the sum is an invalid QDate
    // and the text comes out empty.
    m_estado.Parcelas.Venc[k] = oc.DtEmissao.addDays(qint64(oc.Prazo[k])).toString(QStringLiteral("dd/MM/yyyy"));
    double valor = oc.VlrParc[k];
    if (descPerc > 0 && descPerc < 100) valor = FArredonda(valor * (100 - oc.DescPerc) / 100, m_decimaisPreco);
    if (fator != 1.0) valor = FArredonda(valor * fator, 2);
    m_estado.Parcelas.Vlr[k] = valor;
  }
}

// Takes the percentage off in place: 1090 with 10% off becomes 981. A second call on the same
// values would reduce them again, which is why both callers write the total anew before calling
// it.
void TImportaOcEntMat::PAplicaDescPerc(const TOrdemCompraMat& oc)
{
  if (ioc_fator(oc.DescPerc)) {
    const double f = (100 - oc.DescPerc) / 100;
    poe("TotalNf", n("TotalNf") * f);
    poe("BaseIcmNota", n("BaseIcmNota") * f);
    poe("TotalIcm", n("TotalIcm") * f);
    // With no ICMS left after rounding to cents, the base is cleared too.
    if (FArredonda(n("TotalIcm"), 2) == 0) poe("BaseIcmNota", 0);
    poe("DescVlrNf", FArredonda(n("DescVlrNf") * f, 2));
    poe("Encargos", FArredonda(n("Encargos") * f, 2));
  }
  // Set even when no percentage applies, so it follows the final total in both cases.
  m_estado.TotalNfParcelas = FArredonda(n("TotalNf"), 2);
}

void TImportaOcEntMat::PRecalculaDadosCabecalho(const QStringList& codigos)
{
  if (!m_ordem) m_ordem = FLeOrdemCompra(m_conexao, FNumeroOc(t("NumeroOc")));
  if (!m_ordem) return;
  const TOrdemCompraMat& oc = *m_ordem;
  // The choice is stored before any early return, since FGravaImportacao needs the codes and items
  // even when the header stays as it is.
  m_codigos = codigos;
  m_itens = FItensImportacaoOc(m_conexao, m_ctx.filial, oc.NumeroOc, codigos);

  // The whole order of the branch, and the pending part of the chosen codes
  // with each row's own rates.
  QSet<QString> escolhidos;
  for (const QString& c : codigos) escolhidos.insert(c.trimmed());
  double inteiro = 0, escolhido = 0, ipi = 0, icms = 0;
  for (const TLinhaOc& l : ioc_linhas(m_conexao, m_ctx.filial, oc.NumeroOc, false)) {
    // The whole counts ordered quantities, the chosen part only pending ones, so an order partly
    // delivered gives a share below 1 even with every code chosen.
    inteiro += l.quantidade * (l.preco - l.desconto);
    if (!escolhidos.contains(l.codItem) || !(l.pendente() > 0)) continue;
    const double prod = l.pendente() * (l.preco - l.desconto);
    escolhido += prod;
    ipi += l.aliqIpi / 100 * prod;
    icms += l.aliqIcms * prod / 100;
  }
  const double base = escolhido;
  // An order worth nothing would make the division below fail, and a choice equal to the whole
  // needs no change: in both cases the header keeps what the order filled.
  if (std::fabs(inteiro) < 0.01 || std::fabs(escolhido - inteiro) < 0.01) return;

  // With 1000 for the whole and 250 chosen, the share is 0.25: a discount of 40 becomes 10,
  // charges of 20 become 5 and freight of 60 becomes 15. With 25 of IPI, TotalNf is 250 - 10 + 5 +
  // 15 + 25 = 285.
  const double r = escolhido / inteiro;
  poe("DescVlrNf", oc.DescontoVlr * r);
  poe("Encargos", oc.Acrescimo * r);
  poe("FreteNf", oc.VlrFrete * r);
  // The IPI of what is imported, added as the fill adds the order's.
  poe("TotalIPI", ipi);
  poe("TotalNf", escolhido - n("DescVlrNf") + n("Encargos") + n("FreteNf") + ipi);
  if (t("CodPrazo").trimmed().isEmpty()) {
    poeTexto("CodPrazo", oc.CodPrazo);
    if (oc.CodPrazo.isEmpty()) PCopiaParcelas(oc, r);
  }
  poe("TotalIcm", 0);
  poe("BaseIcmNota", 0);
  if (!m_itens.isEmpty()) {
    poe("TotalIcm", icms);
    poe("BaseIcmNota", base);
  }
  m_estado.TotalNfBrutoOc = n("TotalNf");
  PAplicaDescPerc(oc);
}

// ------------------------------------------------------------------ the import

void TImportaOcEntMat::PExcluiPrevisaoOc(const TOrdemCompraMat& oc)
{
  // The order's forecast payables, held and refused as the header save holds
  // and refuses them.
  try {
    // Runs before the entry is written and is committed with it, at the end of FGravaImportacao.
    PExcluiPrevisaoPagar(m_conexao, m_ctx.filial, oc.NumOrd);
  } catch (const ERecusaPagarEntMat& e) {
    throw ERecusaGravacaoCab(e.mensagem());
  }
}

// Locks and compares the pending items, removes the forecast, writes the header, then each item,
// and commits last. The two refusals above the try need no transaction and leave without the
// prefix of FMsgErroImportacaoOc.
TResultadoImportacaoOc TImportaOcEntMat::FGravaImportacao(TDadosConfirmacaoCab dados)
{
  if (!m_ordem) throw EErro(QString::fromUtf8("Nº da OC não cadastrado!"));
  if (m_itens.isEmpty()) throw EErro(QString::fromUtf8("Você deve selecionar ao menos um ítem."));
  const TOrdemCompraMat& oc = *m_ordem;
  TResultadoImportacaoOc resultado;
  std::optional<TTransacao> transacao;
  // Inside a transaction of the caller none is opened here, the optional stays empty and the
  // commit is left to the caller.
  if (!m_conexao->emTransacao()) transacao.emplace(m_conexao);
  try {
    // What is pending now, under lock until the end: another workstation
    // that received part of the order since the choice refuses this import.
    const QList<TItemImportacaoOc> agora = FItensImportacaoOc(m_conexao, m_ctx.filial, oc.NumeroOc, m_codigos, true);
    // Same codes in the same order with the same pending quantities. If 6 were pending at the
    // choice and 2 have arrived since, 4 differs from 6 and nothing is written. The tolerance
    // absorbs only floating-point noise.
    bool igual = agora.size() == m_itens.size();
    for (qsizetype i = 0; igual && i < agora.size(); ++i)
      igual = agora[i].CodItem == m_itens[i].CodItem && std::fabs(agora[i].Quantidade - m_itens[i].Quantidade) < 1e-6;
    if (!igual) throw ERecusaGravacaoCab(FMsgOcAlterada());

    if (oc.TemPrevPag == u"S") PExcluiPrevisaoOc(oc);

    dados.opcao = QStringLiteral("I");
    TDadosConfirmacaoCab::TPagarOc pagar;
    pagar.totalBruto = m_estado.TotalNfBrutoOc;
    pagar.percentualAV = FPercentualAV(oc.DescPerc);
    // A copy, so the header's own instalments keep the reduced values. Here 90 with a percentage
    // of 10 goes back to 90 * 100 / 90 = 100.
    pagar.parcelas = dados.parcelas;
    // The instalments hold the invoice's share of the order's; the payables
    // split the order's own.
    if (pagar.percentualAV > 0)
      for (double& v : pagar.parcelas.Vlr) v = v * 100 / (100 - pagar.percentualAV);
    dados.pagarOc = pagar;
    resultado.cabecalho = TConfirmaCabEntMat(m_conexao, dados).Gravar();

    const double fator = ioc_fator(oc.DescPerc) ? (100 - oc.DescPerc) / 100 : 1.0;
    // Number and supplier come from the values just saved with the header, so the items carry the
    // same key.
    TNotaItemEntMat nota{m_ctx.filial, dados.valores.texto(QStringLiteral("NumeroNf")),
                         dados.valores.texto(QStringLiteral("CodFornec"))};
    // Every item in this transaction: the entry's readings kept from the
    // first, the movement numbers drawn through one procedure.
    TGravaItemEntMatBO gravacao(m_conexao);
    gravacao.PMantemLeiturasDaNota();
    TNumeracaoMovimento::TLote numeracao(m_conexao);
    for (const TItemImportacaoOc& i : agora) {
      TItemEntMat item;
      item.CodMat = i.CodItem;
      item.Descricao = i.Descricao;
      item.Quantidade = i.Quantidade;
      // Average gross price of the joined rows, less the order's percentage: 42 / 8 = 5.25, and
      // 4.725 with 10% off, before rounding. The quantity cannot be zero, since only rows with
      // something pending enter an item.
      item.PrecoNf = FArredonda(i.ValorBruto / i.Quantidade * fator, m_decimaisPreco);
      // The average discount per unit: (42 - 36) / 8 = 0.75.
      item.DescVlr = (i.ValorBruto - i.Valor) / i.Quantidade;
      item.AliqIcm = i.AliqIcms;
      item.BaseIcm = 100;
      item.AliqIpi = i.AliqIpi;
      item.TipoFisc = QStringLiteral("2");
      gravacao.PGravaItem(QStringLiteral("I"), nota, item);
      ++resultado.itens;
    }
    if (transacao) transacao->confirmar();
  } catch (const EBancoDados& e) {
    // A lock held by another workstation is told as a changed order instead of a raw database
    // message; other database errors keep their own text.
    if (gravacaocliente::conflitoDeBloqueio(e)) throw EErro(FMsgErroImportacaoOc(FMsgOcAlterada()));
    throw EErro(FMsgErroImportacaoOc(e.mensagem()));
  } catch (const EErro& e) {
    // Refusals raised inside the try come out here with the import's prefix, so the caller shows
    // one kind of message.
    throw EErro(FMsgErroImportacaoOc(e.mensagem()));
  }
  return resultado;
}

QString FMsgErroImportacaoOc(const QString& causa)
{
  return QString::fromUtf8("Ocorreu um erro durante a importação da OC:\r") + causa;
}

} // namespace entmat
