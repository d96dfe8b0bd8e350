/*
 * Deletes a purchase entry together with its items, payables, freight payable, lots, cash and
 * accounting records, as one unit. FExclui normalises the key, opens a transaction when the
 * connection has none, and turns errors into messages for the user. The work is in exclui: it
 * first reads and locks the header and the payables, then makes the checks that can refuse, and
 * then deletes. The steps share one TContexto, which leCabecalho fills, so leCabecalho must run
 * before the others. Refusals travel as ERecusaExclusaoEntMat, other failures as EExclusaoEntMat.
 */
#include "purchasing/entry/UExcluiEntMat.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "parties/clientes/regras/UGravacaoClienteApoio.h"
#include "purchasing/custo/UPrecoCusto.h"
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/entry/UGravaFinalizacaoEntMat.h"
#include "purchasing/entry/UGravaItemEntMat.h"
#include "purchasing/entry/UGuardasPagarEntMat.h"
#include "purchasing/lotes/UFDmLotes.h"
#include "purchasing/notas/UCompDadosNF.h"
#include <QDateTime>
#include <optional>

namespace entmat {

namespace {

// Both lot deletions at the end of excluiItens use this type, so movements and lots are picked
// alike.
const QString kTipoEntradaLote = QStringLiteral("01");

QString exm_prefixo()
{
  return QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de exclusão no banco de dados: \r");
}

QString exm_fim() { return QStringLiteral("\r Favor tentar novamente."); }

// A missing column and an empty result both give an empty text, so a test such as == u"S" is
// simply false. The trim removes the padding of fixed-width columns, which would break those
// comparisons.
QString exm_txt(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && !q.IsEmpty() ? c->AsString().trimmed() : QString();
}

// The key of the entry (branch, supplier, number) in the parameters E, F and N.
void exm_chave(TConsulta& q, const QString& filial, const QString& fornecedor, const QString& numero9)
{
  // Statements passed here must use exactly these three parameter names; further ones, such as M
  // for the material, are bound by the caller.
  q.ParamByName(QStringLiteral("E")).setAsString(filial);
  q.ParamByName(QStringLiteral("F")).setAsString(fornecedor);
  q.ParamByName(QStringLiteral("N")).setAsString(numero9);
}

} // namespace

QString FMsgSaidaLotesEntMat()
{
  return QString::fromUtf8("Esta nota fiscal não pode ser excluída pois existem \rmovimentos de saída de lotes "
                           "referentes a ela!");
}

QString FMsgNaoAchouNota(const QString& numero9, const QString& fornecedor, const QString& filial)
{
  return QString::fromUtf8("Não achou a nota \"") + numero9 + QStringLiteral("\" do fornecedor \"") + fornecedor +
         QStringLiteral("\" na empresa \"") + filial + QStringLiteral("\".");
}

QString FMsgConfirmaExclusaoEntMat() { return QString::fromUtf8("Confirma exclusão desta NF?"); }

// Lives for one FExclui call. The request and the key come from the caller, the rest from the
// database under the header's lock.
struct TExclusaoEntMatBO::TContexto {
  TPedidoExclusaoEntMat pedido;
  QString filial, fornec, numero9;
  // transportadora holds the supplier code of the carrier, not its carrier code. Empty means there
  // is no separate freight payable, and travaPagar and excluiFrete go by that.
  QString numeroNf, numOrd, codOper, transportadora;
  QDateTime dtEntrada;
  bool usarLog = false, atualEst = false;
  QString intCxa, nomeFornec;
};

// Both helpers may be null: lotes() and exclui then make their own. Objects passed in stay the
// caller's and must outlive this one.
TExclusaoEntMatBO::TExclusaoEntMatBO(TConexaoBanco* conexao, TFDmLotes* lotes, TPrecoCusto* custo)
  : m_cn(conexao), m_lotes(lotes), m_custo(custo)
{
}

TExclusaoEntMatBO::~TExclusaoEntMatBO() = default;

// An own lot object is made at the first call and kept, so later calls work on the same one.
TFDmLotes& TExclusaoEntMatBO::lotes()
{
  if (m_lotes) return *m_lotes;
  if (!m_lotesProprios) m_lotesProprios = std::make_unique<TFDmLotes>(m_cn);
  return *m_lotesProprios;
}

// Can be asked before the deletion, to warn the user early; exclui asks again once the header is
// locked. With lot control off the answer is false without a search.
bool TExclusaoEntMatBO::FTemSaidaLotes(const QString& filial, const QString& numeroNf)
{
  TFDmLotes& l = lotes();
  if (l.ControleLote() != u"S") return false;
  const QString numero9 = FNumeroNf9(numeroNf.trimmed());
  // One movement of either type is enough, so the search stops at the first hit.
  for (const char* tipo : {"60", "61"})
    if (l.FLocalizaMvLotesMat(filial, QString::fromLatin1(tipo), {}, {}, {}, QStringLiteral("S"), {}, numero9))
      return true;
  return false;
}

TResultadoExclusaoEntMat TExclusaoEntMatBO::FExclui(const TPedidoExclusaoEntMat& pedido)
{
  TContexto c;
  c.pedido = pedido;
  c.filial = pedido.filial;
  c.fornec = pedido.codFornec.trimmed();
  c.numero9 = FNumeroNf9(pedido.numeroNf.trimmed());
  // The deletion's own transaction, unless the caller holds one on the
  // connection (then the caller commits or rolls back everything).
  std::optional<TTransacao> t;
  // Without a transaction of its own, this method neither commits nor rolls back: after an
  // exception or a result other than Excluida, that is left to the caller.
  if (!m_cn->emTransacao()) t.emplace(m_cn);
  // Errors of the rollback are swallowed, so that the failure that caused it is the one reported.
  // A transaction already ended is left alone.
  const auto desfaz = [&] {
    if (!t) return;
    try {
      if (!t->encerrada()) t->cancelar();
    } catch (...) {
    }
  };
  try {
    const TResultadoExclusaoEntMat r = exclui(c);
    if (t) {
      // Giving up is not an error but still cancels, which releases the locks and undoes anything
      // the cost recalculation wrote.
      if (r == TResultadoExclusaoEntMat::Excluida)
        t->confirmar();
      else
        t->cancelar();
    }
    return r;
  } catch (const ERecusaExclusaoEntMat&) {
    // Refusals pass on unchanged, without the database error preamble, since their text is already
    // meant for the user.
    desfaz();
    throw;
  } catch (const EGravaItemEntMat& e) {
    // The item save wrote its own message, with the deletion's preamble.
    desfaz();
    throw EExclusaoEntMat(e.mensagem(), e.informado());
  } catch (const EBancoDados& e) {
    desfaz();
    QString detalhe;
    // Adds the message again line by line, without a leading "-": "erro\n-chave" adds
    // "\rerro\rchave".
    for (QString entrada : e.mensagem().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      if (entrada.startsWith(QLatin1Char('-'))) entrada.remove(0, 1);
      detalhe += QLatin1Char('\r') + entrada;
    }
    throw EExclusaoEntMat(exm_prefixo() + e.mensagem() + QLatin1Char('\r') + detalhe + exm_fim());
  } catch (const EErro& e) {
    desfaz();
    throw EExclusaoEntMat(exm_prefixo() + e.mensagem() + QLatin1Char('\r') + exm_fim());
  }
}

// The order matters: locks and refusals come first, the cost recalculation next, and the deletes
// last. Steps that need the header's values use the copy in c.
TResultadoExclusaoEntMat TExclusaoEntMatBO::exclui(TContexto& c)
{
  // Everything the user saw is read again under lock before anything is written.
  leCabecalho(c);
  if (FTemSaidaLotes(c.filial, c.numero9)) throw ERecusaExclusaoEntMat(FMsgSaidaLotesEntMat());
  travaPagar(c);
  // Asked after travaPagar, so the payables it concerns are already locked.
  const QString fatura = FFaturaPagarEntMat(m_cn, c.filial, c.fornec, c.numero9, c.numOrd);
  if (!fatura.isEmpty()) throw ERecusaExclusaoEntMat(FMsgPagarEmFatura(fatura));

  // The cost of the NF-e a CT-e entry was spread over, recomputed without it.
  {
    // Owns the cost object when the caller gave none; it must live as long as the reference below.
    std::unique_ptr<TPrecoCusto> proprio;
    if (!m_custo) proprio = std::make_unique<TPrecoCusto>(m_cn, m_cn, c.filial);
    TPrecoCusto& custo = m_custo ? *m_custo : *proprio;
    // False means the recalculation was given up. No delete has run yet at this point.
    if (!custo.FRecalculaExclusaoCTe(c.numero9, c.fornec)) return TResultadoExclusaoEntMat::Desistiu;
  }

  // Must come before the header is deleted only in the sense that its data is already in c; it
  // removes freight payables that the NUMORD deletion further down would miss.
  excluiFrete(c);
  TCompDadosNFDAO(m_cn).Excluir({c.filial, c.fornec, c.numero9, QStringLiteral("M")});
  excluiLinhasChave("Delete From RatNfEMat Where CodEmpresa = :E And CodFornec = :F And NumeroNf = :N", c);
  excluiItens(c);
  PExcluiPagarNumOrd(m_cn, c.filial, c.numOrd, c.usarLog);
  // An operation that was not found leaves intCxa empty, so the reversal runs for it too. The text
  // is cut to 60 characters, for example "NFS 000001234 " followed by as much of the supplier's
  // name as fits.
  if (c.intCxa != u"1")
    PEstornaCaixaEntMat(m_cn, c.filial, FZeroEsquerda(c.numero9, 12),
                        (QStringLiteral("NFS ") + c.numero9 + QStringLiteral(" ") + c.nomeFornec).left(60));
  PGravaRastrosCabEntMat(m_cn, c.filial, c.fornec, c.numero9, QStringLiteral("E"), c.usarLog);

  // Takes the invoice number as stored in the header, not the 9 characters cut from the request.
  TContabilEntMat contabil;
  contabil.filial = c.filial;
  contabil.codFornec = c.fornec;
  contabil.numeroNf = c.numeroNf;
  contabil.numOrd = c.numOrd;
  PExcluiContabilEntMat(m_cn, contabil);
  excluiLinhasChave("Delete From NfEntrCMat Where CodEmpresa = :E And CodFornec = :F And NumeroNf = :N", c);
  excluiLinhasChave("Delete From ChaveNFeVinculadaCTe_NfEntrCMat Where CodEmpresa = :E And CodFornec = :F "
                    "And NumeroNf = :N",
                    c);
  return TResultadoExclusaoEntMat::Excluida;
}

// For tables keyed by the entry alone. Finding no row is not an error, so optional complements
// need no check beforehand.
void TExclusaoEntMatBO::excluiLinhasChave(const char* sql, const TContexto& c)
{
  TConsulta q(m_cn);
  q.setSQL(QString::fromLatin1(sql));
  exm_chave(q, c.filial, c.fornec, c.numero9);
  q.ExecSQL();
}

void TExclusaoEntMatBO::leCabecalho(TContexto& c)
{
  // The header row, held until the deletion ends: a second workstation
  // deleting or altering the entry waits, and then finds it gone.
  const bool achou = gravacaocliente::aposOutraEstacao([&] {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Select NumeroNf, NumOrd, CodOper, CodTranspt, CifFob, Coalesce(FreteConhec, 0) "
                            "As FreteConhec, Dt_Entrada From NfEntrCMat Where CodEmpresa = :E And CodFornec = :F "
                            "And NumeroNf = :N For Update With Lock"));
    exm_chave(q, c.filial, c.fornec, c.numero9);
    q.Open();
    if (q.IsEmpty()) return false;
    // These are copied into c because the query ends with this block, while later steps still need
    // them.
    c.numeroNf = exm_txt(q, "NUMERONF");
    c.numOrd = exm_txt(q, "NUMORD");
    c.codOper = exm_txt(q, "CODOPER");
    // Only a FOB freight bill with a value has a freight payable of its own
    // to remove; the carrier's supplier must exist.
    c.transportadora.clear();
    // A freight of 150.00 with CifFob "F" goes on to the carrier's supplier; a freight of 0, or
    // another CifFob, leaves transportadora empty.
    if (q.FieldByName(QStringLiteral("FRETECONHEC")).AsFloat() > 0 && exm_txt(q, "CIFFOB") == u"F") {
      const QString fornecedor = FFornecedorTransportadora(m_cn, exm_txt(q, "CODTRANSPT"));
      if (!fornecedor.isEmpty()) {
        TConsulta f(m_cn);
        f.setSQL(QStringLiteral("Select 1 From Fornece Where CodFornec = :F"));
        f.ParamByName(QStringLiteral("F")).setAsString(fornecedor);
        f.Open();
        if (!f.IsEmpty()) c.transportadora = fornecedor;
      }
    }
    c.dtEntrada = q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime();
    return true;
  });
  // Covers both a wrong key and an entry that another workstation deleted while this one waited.
  if (!achou) throw ERecusaExclusaoEntMat(FMsgNaoAchouNota(c.numero9, c.fornec, c.filial));

  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select AtualEst, IntCxa From CdOperc Where CodOper = :C"));
  q.ParamByName(QStringLiteral("C")).setAsString(c.codOper);
  q.Open();
  // If the operation is missing, atualEst is false and the lots are left alone.
  c.atualEst = exm_txt(q, "ATUALEST") == u"S";
  c.intCxa = exm_txt(q, "INTCXA");
  q.Close();
  q.setSQL(QStringLiteral("Select First 1 UsarLog From ParaCad"));
  q.Open();
  // With no ParaCad row the audit log counts as off.
  c.usarLog = exm_txt(q, "USARLOG") == u"S";
  q.Close();
  q.setSQL(QStringLiteral("Select Nome From Fornece Where CodFornec = :F"));
  q.ParamByName(QStringLiteral("F")).setAsString(c.fornec);
  q.Open();
  c.nomeFornec = q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// Needs numOrd and transportadora from leCabecalho. The two queries may return the same freight
// row, which does no harm because they just gather a flag.
void TExclusaoEntMatBO::travaPagar(TContexto& c)
{
  // Every payable of the NUMORD (the freight's too, whatever its supplier)
  // and the freight payable by its key, re-read under lock: a liquidation
  // committed meanwhile by another workstation is seen here.
  const bool liquidado = gravacaocliente::aposOutraEstacao([&] {
    bool algum = false;
    const auto confere = [&](TConsulta& q) {
      // Open means Situacao "1" and nothing paid; 0.004 absorbs rounding, so 0.00 passes and 0.01
      // counts as paid. The loop does not stop at the first hit, because rows are locked as they
      // are fetched.
      for (q.Open(); !q.Eof(); q.Next())
        if (q.Fields(0).AsString().trimmed() != u"1" || q.Fields(1).AsFloat() > 0.004) algum = true;
    };
    if (!c.numOrd.isEmpty()) {
      TConsulta q(m_cn);
      q.setSQL(QStringLiteral("Select Situacao, Coalesce(ValorPago, 0) From DocuPag Where NumOrd = :PNumOrd "
                              "For Update With Lock"));
      q.ParamByName(QStringLiteral("PNumOrd")).setAsString(c.numOrd);
      confere(q);
    }
    if (!c.transportadora.isEmpty()) {
      TConsulta q(m_cn);
      q.setSQL(QStringLiteral("Select Situacao, Coalesce(ValorPago, 0) From DocuPag Where CodEmpresa = :E "
                              "And CodFornec = :F And CodDocto = :C For Update With Lock"));
      q.ParamByName(QStringLiteral("E")).setAsString(c.filial);
      q.ParamByName(QStringLiteral("F")).setAsString(c.transportadora);
      // Supplier of 6 plus number of 9 fills the 15 characters: "000123" and "000004567" give
      // "000123000004567". excluiFrete must build the code the same way.
      q.ParamByName(QStringLiteral("C")).setAsString((c.transportadora + c.numero9).left(15));
      confere(q);
    }
    return algum;
  });
  // The caller sets aceitaLiquidado to go on despite settled payables; the rows stay locked either
  // way.
  if (liquidado && !c.pedido.aceitaLiquidado) throw ERecusaExclusaoEntMat(FMsgPagarNaoAberto());
}

void TExclusaoEntMatBO::excluiFrete(TContexto& c)
{
  if (c.transportadora.isEmpty()) return;
  // The freight payable under the entry's NUMORD goes with the other
  // payables; one kept under an earlier NUMORD goes here, by its key.
  const QString codDocto = (c.transportadora + c.numero9).left(15);
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select TipoDocto, NumOrd From DocuPag Where CodEmpresa = :E And CodFornec = :F "
                          "And CodDocto = :C"));
  q.ParamByName(QStringLiteral("E")).setAsString(c.filial);
  q.ParamByName(QStringLiteral("F")).setAsString(c.transportadora);
  q.ParamByName(QStringLiteral("C")).setAsString(codDocto);
  QStringList tipos;
  // Types under the entry's own NUMORD are skipped, since PExcluiPagarNumOrd removes them later.
  // The type is kept untrimmed because it goes back into the key.
  for (q.Open(); !q.Eof(); q.Next())
    if (q.Fields(1).AsString().trimmed() != c.numOrd) tipos << q.Fields(0).AsString();
  q.Close();
  for (const QString& tipo : tipos) {
    // Logged per document type, before its rows go; the log key joins branch, type, document code
    // and supplier.
    if (c.usarLog)
      PGravaMovLog(QStringLiteral("DocuPag"), c.filial + tipo + codDocto + c.transportadora, QStringLiteral("E"),
                   QString(), m_cn);
    // Table names come from this fixed list and are joined into the text, as a name cannot be a
    // bound parameter; the values are bound.
    for (const char* tabela : {"MoviPag", "DocuPag"}) {
      TConsulta d(m_cn);
      d.setSQL(QStringLiteral("Delete From ") + QString::fromLatin1(tabela) +
               QStringLiteral(" Where CodEmpresa = :E And TipoDocto = :T And CodDocto = :C And CodFornec = :F"));
      d.ParamByName(QStringLiteral("E")).setAsString(c.filial);
      d.ParamByName(QStringLiteral("T")).setAsString(tipo);
      d.ParamByName(QStringLiteral("C")).setAsString(codDocto);
      d.ParamByName(QStringLiteral("F")).setAsString(c.transportadora);
      d.ExecSQL();
    }
  }
}

void TExclusaoEntMatBO::excluiItens(TContexto& c)
{
  // The codes are collected before anything is deleted, so the loop does not read from a query
  // whose rows it is removing.
  QStringList codigos;
  {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Select CodMat From NfEntriMat Where CodEmpresa = :E And CodFornec = :F "
                            "And NumeroNf = :N Order By CodMat"));
    exm_chave(q, c.filial, c.fornec, c.numero9);
    for (q.Open(); !q.Eof(); q.Next()) codigos << q.Fields(0).AsString().trimmed();
  }
  bool moveuEstoque = false;
  // Shares this object's connection and lot object, so the item deletions belong to the same
  // transaction.
  TGravaItemEntMatBO item(m_cn, &lotes());
  for (const QString& codMat : codigos) {
    // The integration record is built from the full item row, so this must run before PGravaItem
    // deletes it. Its key looks like "01;000001234;000123;000045".
    if (IntegracaoAtiva) {
      TConsulta origem(m_cn);
      origem.setSQL(QStringLiteral("Select * From NfEntriMat Where CodEmpresa = :E And CodFornec = :F "
                                   "And NumeroNf = :N And CodMat = :M"));
      exm_chave(origem, c.filial, c.fornec, c.numero9);
      origem.ParamByName(QStringLiteral("M")).setAsString(codMat);
      origem.Open();
      TConsulta insercao(m_cn);
      insercao.setSQL(kSqlInsereMvInteg);
      PGravaMvIntegQuery(QStringLiteral("NfEntrIMat"),
                         c.filial + ';' + c.numero9 + ';' + c.fornec + ';' + codMat, QStringLiteral("E"), origem,
                         QStringLiteral("NfEntrIMat"), insercao);
    }
    // The row, its stock movement, consignment, statistics and audit row.
    TItemEntMat i;
    // For a deletion just the material code is filled in; the entry's key goes separately.
    i.CodMat = codMat;
    item.PGravaItem(QStringLiteral("E"), {c.filial, c.numero9, c.fornec}, i);
    // Codes starting with "M" do not count as stock. An entry made up entirely of them skips the
    // lot deletion below.
    if (!codMat.startsWith(QLatin1Char('M'))) moveuEstoque = true;
  }
  // The descriptions of its materials without register go with the entry.
  {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Delete From MatNCad Where CodEmpresa = :E And TipoAgente = 'F' And CodigoAgente = :F "
                            "And Documento = :N And TipoMov = '01'"));
    exm_chave(q, c.filial, c.fornec, c.numero9);
    q.ExecSQL();
  }
  // The lots of the whole entry, whatever their material.
  if (c.atualEst && moveuEstoque && lotes().ControleLote() == u"S") {
    lotes().PExcluiMvLotesMat(c.filial, kTipoEntradaLote, c.numero9, {}, {}, {}, c.fornec);
    lotes().PExcluiLotesMat(c.filial, kTipoEntradaLote, c.fornec, c.numero9, {});
  }
}

} // namespace entmat
