/*
 * Saves the header of a purchase entry note in NfEntrCMat together with what hangs on it:
 * apportionment, log and integration traces, payables, cash movement and freight payable. Gravar
 * drives the save in one transaction, and the header goes early because later steps find its row
 * by key or use its NumOrd. The FPergunta and FPedeRateio methods write nothing; they tell the
 * caller what to ask, and Gravar reads the cash and freight answers from the confirmation data
 * held by the object. The free functions delete, reverse and trace by key and need no object.
 */
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "finance/condpag/UCondicaoPagamento.h"
#include "finance/condpag/UCondicaoPagamentoDAO.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "parties/clientes/regras/UGravacaoClienteApoio.h"
#include "purchasing/entry/UChavesVinculadasEntMat.h"
#include "purchasing/entry/UComplementoNFEntMat.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/entry/UGuardasPagarEntMat.h"
#include "purchasing/entry/UPagarEntMat.h"
#include <QTime>

namespace entmat {

using gravacaocliente::chaveDuplicada;
using gravacaocliente::conflitoDeBloqueio;

namespace {

// Reads a typed date, with a four-digit year first and a two-digit year next. Qt places a
// two-digit year in the 1900s, so a century is added: "05/03/24" parses as 1924 and becomes
// 05/03/2024. Blank or unreadable text gives an invalid QDateTime, which the writers here store as
// null.
QDateTime ccab_data(const QString& t)
{
  const QString s = t.trimmed();
  QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(s, QStringLiteral("dd/MM/yy")).addYears(100);
  return d.isValid() ? d.startOfDay() : QDateTime();
}

// An invalid date clears the parameter, so the column becomes null instead of receiving a
// meaningless date.
void ccab_defineData(TConsulta& q, const QString& parametro, const QDateTime& data)
{
  if (data.isValid())
    q.ParamByName(parametro).setAsDateTime(data);
  else
    q.ParamByName(parametro).Clear();
}

QString ccab_msgCadastrado() { return QString::fromUtf8("Cabeçalho já cadastrado!"); }

// A payable's key in the parameters E, T, C and F.
void ccab_chaveDocto(TConsulta& q, const QString& empresa, const QString& tipo, const QString& codigo,
                const QString& fornecedor)
{
  // The SQL given here has to name exactly these four parameters. PGeraPagarFob uses the same
  // helper for its MoviPag update, so renaming one of them means changing that statement too.
  q.ParamByName(QStringLiteral("E")).setAsString(empresa);
  q.ParamByName(QStringLiteral("T")).setAsString(tipo);
  q.ParamByName(QStringLiteral("C")).setAsString(codigo);
  q.ParamByName(QStringLiteral("F")).setAsString(fornecedor);
}

} // namespace

void PExcluiPagarNumOrd(TConexaoBanco* conexao, const QString& filial, const QString& numOrd, bool usarLog)
{
  // A blank number must stop here: the two deletes at the end go by NumOrd alone, and with an
  // empty value they would reach rows of other entries that carry no number.
  if (numOrd.trimmed().isEmpty()) return;
  bool integra = false;
  // Rows are queued when the global integration switch is on and ParaInt also says "S" for
  // payables. An empty ParaInt counts as no.
  if (IntegracaoAtiva) {
    TConsulta p(conexao);
    p.setSQL(QStringLiteral("Select First 1 ImpContasPagar From ParaInt"));
    p.Open();
    integra = !p.IsEmpty() && p.Fields(0).AsString().trimmed() == u"S";
  }
  TConsulta docs(conexao);
  docs.setSQL(QStringLiteral("Select * From DocuPag Where NumOrd = :PNumOrd"));
  docs.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
  docs.Open();
  TConsulta insercao(conexao);
  insercao.setSQL(kSqlInsereMvInteg);
  for (docs.First(); !docs.Eof(); docs.Next()) {
    const QString emp = docs.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
    const QString tipo = docs.FieldByName(QStringLiteral("TIPODOCTO")).AsString();
    const QString cod = docs.FieldByName(QStringLiteral("CODDOCTO")).AsString();
    const QString forn = docs.FieldByName(QStringLiteral("CODFORNEC")).AsString();
    // Only open payables reach here: the callers refused any other one under lock.
    TConsulta movs(conexao);
    movs.setSQL(QStringLiteral("Select * From MoviPag Where CodEmpresa = :E And TipoDocto = :T And CodDocto = :C "
                               "And CodFornec = :F"));
    ccab_chaveDocto(movs, emp, tipo, cod, forn);
    movs.Open();
    // Traces are written while the movements still exist, because the integration record is filled
    // from the open row. Deleting first would leave nothing to copy.
    for (movs.First(); !movs.Eof(); movs.Next()) {
      if (usarLog)
        PGravaMovLog(QStringLiteral("MoviPag"),
                     emp + tipo + cod + forn + movs.FieldByName(QStringLiteral("TIPOMOV")).AsString(),
                     QStringLiteral("E"), QString(), conexao);
      if (integra)
        PGravaMvIntegQuery(QStringLiteral("MoviPag"), emp + ';' + tipo + ';' + cod + ';' + forn, QStringLiteral("E"),
                           movs, QStringLiteral("MoviPag"), insercao);
    }
    if (usarLog) PGravaMovLog(QStringLiteral("DocuPag"), emp + tipo + cod + forn, QStringLiteral("E"), QString(), conexao);
    if (integra)
      PGravaMvIntegQuery(QStringLiteral("DocuPag"), filial + ';' + tipo + ';' + cod + ';' + forn,
                         QStringLiteral("E"), docs, QStringLiteral("DocuPag"), insercao);
    // The movements go by the payable's full key here, since a movement may carry a NumOrd
    // different from its document's. PGeraPagarFob, for instance, can leave a freight payable
    // under an earlier number.
    TConsulta del(conexao);
    del.setSQL(QStringLiteral("Delete From MoviPag Where CodEmpresa = :E And TipoDocto = :T And CodDocto = :C "
                              "And CodFornec = :F"));
    ccab_chaveDocto(del, emp, tipo, cod, forn);
    del.ExecSQL();
  }
  // Second pass, by number: it takes the movements with this NumOrd that the loop did not reach
  // through a document, and then the documents themselves.
  TConsulta del(conexao);
  del.setSQL(QStringLiteral("Delete From MoviPag Where NumOrd = :PNumOrd"));
  del.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
  del.ExecSQL();
  del.setSQL(QStringLiteral("Delete From DocuPag Where NumOrd = :PNumOrd"));
  del.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
  del.ExecSQL();
}

void PEstornaCaixaEntMat(TConexaoBanco* conexao, const QString& filial, const QString& numDocOrig,
                         const QString& historico)
{
  // The entry's own movement: its branch, its origin document and the
  // history that names its supplier (another entry of the same number keeps
  // its movement).
  TConsulta q(conexao);
  // The history is compared for equality, so the caller has to pass the text exactly as
  // FHistoricoCaixa built it for the stored movement. The rows are locked in NumOrd order, which
  // makes two workstations take them in the same sequence.
  q.setSQL(QStringLiteral("Select NumOrd From MoviMen Where CodEmpresa = :E And NumDocOrig = :D And Historico = :H "
                          "Order By NumOrd For Update With Lock"));
  q.ParamByName(QStringLiteral("E")).setAsString(filial);
  q.ParamByName(QStringLiteral("D")).setAsString(numDocOrig);
  q.ParamByName(QStringLiteral("H")).setAsString(historico);
  q.Open();
  QStringList anteriores;
  for (q.First(); !q.Eof(); q.Next()) anteriores << q.Fields(0).AsString();
  q.Close();
  // The numbers were copied and the cursor closed beforehand, so no result set is being walked
  // while its movements are reversed. With no match the list is empty and nothing happens.
  for (const QString& n : anteriores) PEstornaMovimen(conexao, n);
}

void PGravaRastrosCabEntMat(TConexaoBanco* conexao, const QString& filial, const QString& fornec,
                            const QString& numero9, const QString& acao, bool usarLog)
{
  // The log depends on usarLog alone and the queue on IntegracaoAtiva alone, so either may be
  // written without the other. The queue part reads the header back from the table, hence the row
  // must exist when this is called: after the write for "I" or "A", and before the delete for an
  // exclusion.
  if (usarLog) PGravaMovLog(QStringLiteral("NfEntrCMat"), filial + fornec + numero9, acao, QString(), conexao);
  if (!IntegracaoAtiva) return;
  TConsulta origem(conexao);
  origem.setSQL(QStringLiteral("Select * From NfEntrCMat Where CodEmpresa = :E And CodFornec = :F And NumeroNf = :N"));
  origem.ParamByName(QStringLiteral("E")).setAsString(filial);
  origem.ParamByName(QStringLiteral("F")).setAsString(fornec);
  origem.ParamByName(QStringLiteral("N")).setAsString(numero9);
  origem.Open();
  // The header row is wider than the four slots: the fifth and the overflow take the rest.
  TConsulta insercao(conexao);
  // The shared insert is widened by text replacement, which matches the exact spelling and case of
  // "CAMPO4)" and ":Campo4)". If the constant is reworded, the replacement silently does nothing
  // and the two extra slots are lost.
  insercao.setSQL(QString(kSqlInsereMvInteg)
                    .replace(QStringLiteral("CAMPO4)"), QStringLiteral("CAMPO4, CAMPO5, CAMPO6)"))
                    .replace(QStringLiteral(":Campo4)"), QStringLiteral(":Campo4, :Campo5, :Campo6)")));
  PGravaMvIntegQuery(QStringLiteral("NfEntrCMat"), filial + ';' + fornec + ';' + numero9, acao, origem,
                     QStringLiteral("NfEntrCMat"), insercao);
}

TConfirmaCabEntMat::TConfirmaCabEntMat(TConexaoBanco* conexao, const TDadosConfirmacaoCab& dados)
  : m_cn(conexao), m_d(dados)
{
}

QString TConfirmaCabEntMat::texto(const char* campo) const { return m_d.valores.texto(QString::fromLatin1(campo)); }
double TConfirmaCabEntMat::numero(const char* campo) const { return m_d.valores.numero(QString::fromLatin1(campo)); }
QDateTime TConfirmaCabEntMat::data(const char* campo) const { return ccab_data(texto(campo)); }
// The form of the note number used in the key of NfEntrCMat and RatNfEMat. Use it wherever the
// note is looked up; the raw field may be longer or unpadded and would miss the row.
QString TConfirmaCabEntMat::numero9() const { return FNumeroNf9(texto("NumeroNf")); }

// Fills E, F and N with branch, supplier and note number. A statement passed here must use those
// three names for the key.
void TConfirmaCabEntMat::chaveNota(TConsulta& q) const
{
  q.ParamByName(QStringLiteral("E")).setAsString(m_d.filial);
  q.ParamByName(QStringLiteral("F")).setAsString(texto("CodFornec"));
  q.ParamByName(QStringLiteral("N")).setAsString(numero9());
}

// Returns the first column of the first row, trimmed. A missing row gives an empty string, so a
// test such as == "S" reads an unconfigured parameter as "no".
QString TConfirmaCabEntMat::parametro(const char* sql) const
{
  TConsulta q(m_cn);
  q.setSQL(QString::fromLatin1(sql));
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

TConfirmaCabEntMat::TOperacao TConfirmaCabEntMat::operacao() const
{
  TOperacao op;
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select GeraPagar, GeraLivros, GeraLivroIpi, AtualEst, IntCxa, InfContaCxa, "
                          "InfObsLivroFiscal From CdOperc Where CodOper = :PCodOper"));
  q.ParamByName(QStringLiteral("PCodOper")).setAsString(texto("CodOper"));
  q.Open();
  // An unknown operation code leaves existe unset and the flags blank. Blank flags produce no
  // payables and no cash movement, because FCaixaAplica demands geraLivros "0" or "1", and the
  // header is then written without the two book columns.
  if (q.IsEmpty()) return op;
  op.existe = true;
  // The fields are read by position, so their order has to follow the column list of the Select
  // above.
  op.geraPagar = q.Fields(0).AsString().trimmed();
  op.geraLivros = q.Fields(1).AsString().trimmed();
  op.geraLivroIpi = q.Fields(2).AsString().trimmed();
  op.atualEst = q.Fields(3).AsString().trimmed();
  op.intCxa = q.Fields(4).AsString().trimmed();
  op.infContaCxa = q.Fields(5).AsString().trimmed();
  op.infObsLivroFiscal = q.Fields(6).AsString().trimmed();
  return op;
}

// A cash movement is possible for the term "000" when the operation leaves stock alone and
// geraLivros is "0" or "1". If the operation may generate payables, ParaCad must also settle cash
// documents. For example, with geraLivros "1", atualEst "N" and geraPagar "S" the answer is true
// when LiquidarDocAvistaPagar is "S" and false otherwise; with geraPagar "N" that parameter does
// not matter.
bool TConfirmaCabEntMat::FCaixaAplica(const TOperacao& op) const
{
  if (texto("CodPrazo").trimmed() != u"000") return false;
  if (op.geraLivros != u"0" && op.geraLivros != u"1") return false;
  const bool liquidaAVista = parametro("Select First 1 LiquidarDocAvistaPagar From ParaCad") == u"S";
  if (op.geraPagar != u"N" && !liquidaAVista) return false;
  return op.atualEst == u"N";
}

// The user is asked when intCxa is "3"; the answer comes back in gerarCaixa and is read by
// PGeraCaixa. With "2" the movement is made without a question, so this returns false.
bool TConfirmaCabEntMat::FPerguntaCaixa()
{
  const TOperacao op = operacao();
  return FCaixaAplica(op) && op.intCxa == u"3" && (m_d.opcao == u"I" || m_d.opcao == u"A");
}

// Finds the supplier behind the carrier. No carrier, an unknown carrier, or one whose supplier is
// blank or not registered all return an empty fornecedor, and the callers test that one field.
TConfirmaCabEntMat::TTransportadora TConfirmaCabEntMat::transportadora() const
{
  TTransportadora t;
  if (texto("CodTranspt").trimmed().isEmpty()) return t;
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select t.CodEmFornece, f.Nome From Transpt t Join Fornece f On f.CodFornec = t.CodEmFornece "
                          "Where t.CodTranspt = :PCodTranspt"));
  q.ParamByName(QStringLiteral("PCodTranspt")).setAsString(texto("CodTranspt"));
  q.Open();
  if (q.IsEmpty() || q.Fields(0).AsString().trimmed().isEmpty()) return t;
  t.fornecedor = q.Fields(0).AsString().trimmed();
  t.nome = q.Fields(1).AsString();
  return t;
}

// An empty result means there is nothing to ask. The question belongs to a new entry with freight
// value and "F" in CifFob; an alteration brings the freight payable up to date without asking.
QString TConfirmaCabEntMat::FPerguntaFrete()
{
  if (m_d.opcao != u"I" || !(numero("FreteConhec") > 0) || texto("CifFob") != u"F") return {};
  const TTransportadora t = transportadora();
  // A supplier without a name yields one blank instead of an empty string, otherwise the caller
  // would take the missing name for "no question".
  return t.fornecedor.isEmpty() ? QString() : (t.nome.isEmpty() ? QStringLiteral(" ") : t.nome);
}

bool TConfirmaCabEntMat::FPedeRateio(bool importouOcCompleta)
{
  // The apportionment is requested when no cash account was typed, the operation requires one, the
  // note has a value and the purchase order was not imported complete.
  return texto("ContaCxa").trimmed().isEmpty() && operacao().infContaCxa == u"S" && numero("TotalNf") > 0 &&
         !importouOcCompleta;
}

// PGeraCaixa uses this number both to write the new movement and to find the old one for reversal.
// Changing the width would leave movements stored earlier unfound.
QString TConfirmaCabEntMat::FNumDocOrigCaixa() const { return FZeroEsquerda(texto("NumeroNf").trimmed(), 12); }

// Doubles as a search key: PEstornaCaixaEntMat compares it with the stored history. The cut at 60
// must therefore be the same when writing and when searching. With a nine-character number the
// prefix takes 14 characters and leaves 46 for the supplier.
QString TConfirmaCabEntMat::FHistoricoCaixa() const
{
  return (QStringLiteral("NFS ") + numero9() + QStringLiteral(" ") + texto("MostraFornec")).left(60);
}

// ------------------------------------------------------------------ the save

TResultadoConfirmacaoCab TConfirmaCabEntMat::Gravar()
{
  TResultadoConfirmacaoCab r;
  // Read once per save and kept in the object, because PGravaRastrosCabecalho and PDelPagar use it
  // later.
  m_usarLog = parametro("Select First 1 UsarLog From ParaCad") == u"S";
  const TOperacao op = operacao();
  // The save's own transaction, unless the caller holds one on the connection
  // (then the caller commits or rolls back everything).
  std::optional<TTransacao> t;
  if (!m_cn->emTransacao()) t.emplace(m_cn);
  try {
    // The order's forecast is removed before anything of the entry is written. Its refusal is
    // turned into ERecusaGravacaoCab, so the caller receives the same refusal type as from the
    // other steps.
    if (m_d.opcao == u"I") PExcluiPrevisaoOc(op);
  } catch (const ERecusaPagarEntMat& e) {
    throw ERecusaGravacaoCab(e.mensagem());
  }
  // From here on the header row exists and, in an alteration, is locked. Its NumOrd is the number
  // under which the note's payables are written, locked and deleted.
  r.numOrd = PGravaCabecalho();
  if (m_d.complemento) PGravaComplementoNF(m_cn, *m_d.complemento);
  PGravaRateio();
  PGravaRastrosCabecalho();
  if (m_d.recalculaPisCofinsItens) m_d.recalculaPisCofinsItens(m_cn);
  // The lock comes before the two steps that change payables: the history update here and the
  // deletion in PDadosPagar. If a payable has been paid in the meantime, PTravaPagar refuses and
  // neither of them runs.
  if (m_d.opcao == u"A") {
    PTravaPagar(r.numOrd);
    PAtualizaHistoricoPagar(m_cn, m_d.filial, texto("CodFornec"), numero9(), texto("CodTranspt"),
                            texto("Observacao"));
  }
  // When pagarOc is present, the instalments come from the purchase order and are split by
  // document type; otherwise they come from the entry itself. An entry with pagarOc also skips the
  // cash movement and the freight payable below.
  if (op.geraPagar == u"S") {
    if (m_d.pagarOc)
      PDadosPagarOc(r.numOrd);
    else
      PDadosPagar(op, r.numOrd);
  }
  if (!m_d.pagarOc) r.numOrdCaixa = PGeraCaixa(op, r.avisoCaixa);
  {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Select First 1 CodMat From NfEntriMat Where CodEmpresa = :E And CodFornec = :F "
                            "And NumeroNf = :N"));
    chaveNota(q);
    q.Open();
    r.notaComItens = !q.IsEmpty();
  }
  if (!m_d.pagarOc) PGeraPagarFob(r.numOrd);
  PGravaChavesVinculadas(m_cn, {m_d.filial, texto("CodFornec"), numero9()}, m_d.chavesNFeVinculadas, m_d.precoCusto);
  // The one place where the save's own transaction is confirmed. An exception from any step above
  // leaves before this line, so a partial save is not committed here.
  if (t) t->confirmar();
  return r;
}

void TConfirmaCabEntMat::PExcluiPrevisaoOc(const TOperacao& op)
{
  // The forecast payables of the purchase order the entry takes its items
  // from give way to the entry's own.
  const QString numeroOc = texto("NumeroOc").trimmed();
  // Forecasts matter when the entry has an order number and its operation generates payables. The
  // parameters must also say that the order's items are imported in part ("P") and that orders
  // generate forecast documents ("S").
  if (numeroOc.isEmpty() || op.geraPagar != u"S") return;
  if (parametro("Select First 1 ImportarOcMat From ParaMat") != u"P" ||
      parametro("Select First 1 GerarDocPrev From ParaMat") != u"S")
    return;
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select First 1 TemPrevPag, NumOrd From OcCabecMat Where NumeroOc = :PNumeroOc"));
  // The order is looked up with its number in the six-position form, while the header stores the
  // text as typed.
  q.ParamByName(QStringLiteral("PNumeroOc")).setAsString(FZeroEsquerda(numeroOc, 6));
  q.Open();
  if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != u"S") return;
  const QString numOrd = q.Fields(1).AsString().trimmed();
  q.Close();
  PExcluiPrevisaoPagar(m_cn, m_d.filial, numOrd);
}

QString TConfirmaCabEntMat::PGravaCabecalho()
{
  const bool inclusao = m_d.opcao == u"I";
  QString numOrd;
  TConsulta q(m_cn);
  if (inclusao) {
    // A plain read is enough for an inclusion, since there is no row to lock yet. Another
    // workstation's uncommitted note is invisible here and is caught by the key clash at the
    // insert.
    q.setSQL(QStringLiteral("Select First 1 NumOrd From NfEntrCMat Where CodEmpresa = :E And CodFornec = :F "
                            "And NumeroNf = :N"));
  } else {
    // The row the user altered, locked until the save ends: a second
    // workstation altering or deleting it waits for this one.
    q.setSQL(QStringLiteral("Select NumOrd From NfEntrCMat Where CodEmpresa = :E And CodFornec = :F "
                            "And NumeroNf = :N For Update With Lock"));
  }
  chaveNota(q);
  try {
    q.Open();
  } catch (const EBancoDados& e) {
    if (conflitoDeBloqueio(e))
      throw ERecusaGravacaoCab(QString::fromUtf8("A nota fiscal foi alterada ou excluída por outro usuário.\r"
                                                 "Nenhuma alteração foi gravada."));
    throw;
  }
  if (inclusao) {
    if (!q.IsEmpty()) throw ERecusaGravacaoCab(ccab_msgCadastrado());
    // The number is drawn after the duplicate check, so a refused duplicate does not use one up.
    numOrd = TNumeracaoMovimento::FProximoNumOrd(m_cn);
  } else {
    if (q.IsEmpty())
      throw ERecusaGravacaoCab(QString::fromUtf8("A nota fiscal foi excluída por outro usuário.\r"
                                                 "Nenhuma alteração foi gravada."));
    // An alteration keeps the stored number; a new one would cut the note off from the payables
    // already written under it.
    numOrd = q.Fields(0).AsString();
  }
  try {
    PGravaCamposNfEntrC(inclusao, numOrd);
  } catch (const EBancoDados& e) {
    // Two workstations including the same note may both pass the earlier Select. The later insert
    // then fails on the key or on a lock conflict and gets the same message as an ordinary
    // duplicate. In an alteration the error passes on unchanged.
    if (inclusao && (chaveDuplicada(e) || conflitoDeBloqueio(e))) throw ERecusaGravacaoCab(ccab_msgCadastrado());
    throw;
  }
  return numOrd;
}

void TConfirmaCabEntMat::PGravaCamposNfEntrC(bool inclusao, const QString& numOrd)
{
  const TOperacao op = operacao();
  const QString numeroNf = texto("NumeroNf").trimmed();
  const QString serie = texto("Serie").trimmed();
  QString contaCxa = texto("ContaCxa").trimmed();
  // Without a typed account the header receives the apportionment account configured in ParaMat.
  if (contaCxa.isEmpty()) contaCxa = parametro("Select First 1 ContaCxaRat From ParaMat");
  const QString cstIcms = texto("CSTIcms").trimmed();
  const QString cstPis = texto("CstPisCab").trimmed();
  const QString cstCofins = texto("CstCofinsCab").trimmed();
  const bool modelo57 = texto("ModeloNF").trimmed() == u"57";

  // Column, parameter value; the list is the statement.
  struct TValor {
    QString coluna;
    QVariant valor;
    bool data = false;
  };
  // One list feeds both the Insert and the Update, so a new column is added in a single place. A
  // column left out of the list keeps its stored value in an update, and several conditions below
  // rely on that.
  QList<TValor> v;
  const auto txt = [&v](const char* c, const QString& s) { v.append({QString::fromLatin1(c), s}); };
  const auto num = [&v](const char* c, double d) { v.append({QString::fromLatin1(c), d}); };
  const auto dat = [&v](const char* c, const QDateTime& d) { v.append({QString::fromLatin1(c), d, true}); };

  txt("CODEMPRESA", m_d.filial);
  txt("CODOPER", texto("CodOper"));
  txt("NUMERONF", numero9());
  // NUMERONFSE keeps the whole number when it exceeds nine characters and the series is filled
  // with something other than "U" or "D". For example, "12345678901" with series "1" is stored in
  // full, while with series "U" the column is emptied.
  txt("NUMERONFSE", numeroNf.size() > 9 && !serie.isEmpty() && serie != u"U" && serie != u"D" ? numeroNf : QString());
  txt("NUMEROOC", texto("NumeroOc"));
  txt("CODFORNEC", texto("CodFornec"));
  txt("NUMORD", numOrd);
  txt("CODPRAZO", texto("CodPrazo"));
  dat("DT_EMISSAO", data("Dt_Emissao"));
  dat("DT_ENTRADA", data("Dt_Entrada"));
  // The screen field and the column share a name here, apart from case: "TotalNf" becomes TOTALNF.
  // A field whose column is named differently needs its own line, as those below have.
  for (const char* c : {"TotalNf", "TotalIPI", "TotalIcm", "IcmSubstit", "BaseIcmsSt", "Encargos", "AliqIcmsEncargos",
                        "EncNaoTribut", "EncForaNf", "DescPerc", "DescVlrNf", "FreteConhec", "IcmConhec"})
    num(QString::fromLatin1(c).toUpper().toLatin1().constData(), numero(c));
  txt("NOPFRETECONHEC", texto("NOPConh"));
  num("ALIQINTDIFFRETE", numero("DifAliqFrete"));
  num("BASEINTDIFFRETE", numero("BaseIcmConhecInt"));
  txt("NUMEROCONHEC", texto("NumeroConhec"));
  num("BASEICMCONHEC", numero("BaseIcmConhec"));
  num("ALIQICMCONHEC", numero("AliqIcmConhec"));
  for (const char* c : {"DescBoleta", "FreteNf", "AliqIcmFreteNf", "BaseIcmFreteNf", "IcmsStForaNf"})
    num(QString::fromLatin1(c).toUpper().toLatin1().constData(), numero(c));
  txt("CODTRANSPT", texto("CodTranspt"));
  txt("CIFFOB", texto("CifFob").trimmed().isEmpty() ? QStringLiteral("C") : texto("CifFob"));
  num("BASEICM", numero("BaseIcmNota"));
  num("ALIQICMSST", numero("AliqICMSST"));
  txt("NOP", texto("CCFOP"));
  num("TOTALISS", numero("TotalISS"));
  num("PESOLIQNF", numero("PESOLIQNF"));
  txt("CHAVENFE", texto("ChavedeAcesso"));
  txt("CENTROCUSTO", texto("CodCentroCusto"));
  txt("CSTICMS", cstIcms.isEmpty() ? QStringLiteral("000") : FZeroEsquerda(cstIcms, 3));
  txt("CSTPISCAB", cstPis.isEmpty() ? QString() : FZeroEsquerda(cstPis, 2));
  num("ALIQPISCAB", numero("AliqPisCab"));
  txt("CSTCOFINSCAB", cstCofins.isEmpty() ? QString() : FZeroEsquerda(cstCofins, 2));
  num("ALIQCOFINSCAB", numero("AliqCofinsCab"));
  num("VLRPIS", m_d.vlrPis);
  num("VLRCOFINS", m_d.vlrCofins);
  num("VALORBASEPIS", numero("BasePisCab"));
  num("VALORBASECOFINS", numero("BaseCofinsCab"));
  txt("DESCONTOABATEICMS", m_d.descontoAbateIcms ? QStringLiteral("S") : QStringLiteral("N"));
  txt("CONTACXA", contaCxa);
  // Column names are built from the index: i = 0 gives VENCPARC01, VLRPARC01 and TIPODOCTO1, the
  // last without the leading zero. Amount and type are written even for an empty row, so clearing
  // an instalment on the screen clears its stored amount.
  for (int i = 0; i < TParcelasEntMat::Quantidade; ++i) {
    const size_t n = size_t(i);
    const QString nn = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    // A row without a typed due date keeps the stored one.
    if (FVencimentoInformado(m_d.parcelas.Venc[n]))
      v.append({QStringLiteral("VENCPARC") + nn, ccab_data(m_d.parcelas.Venc[n]), true});
    v.append({QStringLiteral("VLRPARC") + nn, m_d.parcelas.Vlr[n]});
    v.append({QStringLiteral("TIPODOCTO") + QString::number(i + 1), m_d.parcelas.TipoDocto[n].left(2)});
  }
  // Like the instalments, a freight due date that was not typed is left out and the stored one
  // survives an alteration.
  if (FVencimentoInformado(texto("VencFreteConh"))) dat("VENCFRETE", data("VencFreteConh"));
  // With a freight value but no typed emission date, the note's own emission date is used. Without
  // a freight value the column is not touched.
  if (numero("FreteConhec") > 0)
    dat("DT_EMISSAOCONHEC", FVencimentoInformado(texto("EmissaoConhec")) ? data("EmissaoConhec") : data("Dt_Emissao"));
  if (op.existe) {
    txt("GERALIVRO", op.geraLivros);
    txt("GERALIVROIPI", op.geraLivroIpi);
  }
  if (op.infObsLivroFiscal == u"S") txt("OBSLIVROFISCAL", texto("ObsFisc"));
  txt("SERIE", serie);
  txt("MODELO", texto("ModeloNF"));
  v.append({QStringLiteral("TOMADORSERVICOCTE"), m_d.tomadorServicoCTe});
  txt("ESPECIENF", texto("Especie"));
  txt("NAODIMINUIRDESCTOTALNF", m_d.naoDiminuirDescTotalNF ? QStringLiteral("S") : QStringLiteral("N"));
  txt("NAOAPROVEITAICMSST", m_d.naoAproveitaIcmsSt ? QStringLiteral("S") : QStringLiteral("N"));
  v.append({QStringLiteral("TIPODOCTE"), m_d.tipoDoCTe});
  num("REDUCAOBASEICMS", m_d.reducaoBaseIcms);
  num("VALORCREDITOICMS", m_d.valorCreditoIcms);
  // Origin and destination are written for model 57, the CT-e. Other models leave these four
  // columns as they are.
  if (modelo57) {
    txt("ESTADOORIGEMCTE", texto("edtUFOrigemCTe").trimmed());
    txt("CODCIDADEORIGEMCTE", texto("edtCodCidadeOrigemCTe").trimmed());
    txt("ESTADODESTINOCTE", texto("edtUFDestinoCTe").trimmed());
    txt("CODCIDADEDESTINOCTE", texto("edtCodCidadeDestinoCTe").trimmed());
  }

  // The position in the list is the parameter number: item 0 is :P0 in the Insert values and in
  // the Update assignments. The values are bound in the same order further down, so the list must
  // not change in between.
  QStringList colunas, parametros, atribuicoes;
  for (int i = 0; i < v.size(); ++i) {
    colunas << v[i].coluna;
    parametros << QStringLiteral(":P%1").arg(i);
    atribuicoes << v[i].coluna + QStringLiteral(" = :P%1").arg(i);
  }
  TConsulta q(m_cn);
  if (inclusao)
    q.setSQL(QStringLiteral("Insert Into NfEntrCMat (") + colunas.join(QStringLiteral(", ")) +
             QStringLiteral(") Values (") + parametros.join(QStringLiteral(", ")) + QStringLiteral(")"));
  else
    q.setSQL(QStringLiteral("Update NfEntrCMat Set ") + atribuicoes.join(QStringLiteral(", ")) +
             QStringLiteral(" Where CodEmpresa = :KE And CodFornec = :KF And NumeroNf = :KN"));
  for (int i = 0; i < v.size(); ++i) {
    // The date flag is tested before the variant's type because an invalid date has to become
    // null. After that Double and Int keep their type and the rest goes as text, so a number
    // appended as a string would be bound as a string.
    TParametro& p = q.ParamByName(QStringLiteral("P%1").arg(i));
    const QVariant& x = v[i].valor;
    if (v[i].data)
      x.toDateTime().isValid() ? p.setAsDateTime(x.toDateTime()) : p.Clear();
    else if (x.typeId() == QMetaType::Double)
      p.setAsFloat(x.toDouble());
    else if (x.typeId() == QMetaType::Int)
      p.setAsInteger(x.toInt());
    else
      p.setAsString(x.toString());
  }
  if (!inclusao) {
    // The key has its own parameter names because the key columns are also in the assignment list
    // under :P numbers.
    q.ParamByName(QStringLiteral("KE")).setAsString(m_d.filial);
    q.ParamByName(QStringLiteral("KF")).setAsString(texto("CodFornec"));
    q.ParamByName(QStringLiteral("KN")).setAsString(numero9());
  }
  q.ExecSQL();
}

void TConfirmaCabEntMat::PGravaRateio()
{
  // No apportionment given means the stored shares stay as they are. An empty one is different:
  // the delete below runs, nothing is inserted and the note ends up without shares.
  if (!m_d.rateio) return;
  const QString fornec = texto("CodFornec");
  {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Delete From RatNfEMat Where CodEmpresa = :E And CodFornec = :F And NumeroNf = :N"));
    chaveNota(q);
    q.ExecSQL();
  }
  TConsulta ins(m_cn);
  ins.setSQL(QStringLiteral("Insert Into RatNfEMat (CodEmpresa, CodFornec, NumeroNf, ContaCxa, Dt_Emissao, "
                            "Dt_Entrada, Valor) Values (:E, :F, :N, :C, :D, :DE, :V)"));
  for (const TRateioEntMat& r : *m_d.rateio) {
    // The key is set again on each round together with the other values, so one prepared insert
    // serves the whole list.
    chaveNota(ins);
    ins.ParamByName(QStringLiteral("C")).setAsString(r.ContaCxa);
    ccab_defineData(ins, QStringLiteral("D"), data("Dt_Emissao"));
    ccab_defineData(ins, QStringLiteral("DE"), data("Dt_Entrada"));
    ins.ParamByName(QStringLiteral("V")).setAsFloat(r.Valor);
    ins.ExecSQL();
  }
  if (!IntegracaoAtiva) return;
  // Only the entry's own shares go to the integration queue.
  TConsulta origem(m_cn);
  // The shares are read back from the table, so the queue receives the rows as stored. The action
  // is "I" even in an alteration, since the old rows were deleted and these are new.
  origem.setSQL(QStringLiteral("Select * From RatNfEMat Where CodEmpresa = :E And CodFornec = :F And NumeroNf = :N"));
  chaveNota(origem);
  origem.Open();
  TConsulta insercao(m_cn);
  insercao.setSQL(kSqlInsereMvInteg);
  for (origem.First(); !origem.Eof(); origem.Next()) {
    const QString chave = m_d.filial + ';' + fornec + ';' + numero9() + ';' +
                          origem.FieldByName(QStringLiteral("CONTACXA")).AsString();
    PGravaMvIntegQuery(QStringLiteral("RatNfEMat"), chave, QStringLiteral("I"), origem, QStringLiteral("RatNfEMat"),
                       insercao);
  }
}

void TConfirmaCabEntMat::PGravaRastrosCabecalho()
{
  // The save option itself, "I" or "A", is the action recorded in the log and in the queue.
  PGravaRastrosCabEntMat(m_cn, m_d.filial, texto("CodFornec"), numero9(), m_d.opcao, m_usarLog);
}

// ------------------------------------------------------------------ payables

void TConfirmaCabEntMat::PTravaPagar(const QString& numOrd)
{
  if (numOrd.trimmed().isEmpty()) return;
  // The entry's payables (the freight's too) re-read under lock: a
  // liquidation committed meanwhile by another workstation is seen here.
  for (int tentativa = 0;; ++tentativa) {
    // A lock conflict is tried again twice, three attempts in all; the third conflict goes to the
    // caller, as does any other database error at once. When the loop returns, the rows stay
    // locked until the transaction ends, so their state cannot change before the payables are
    // rewritten.
    try {
      TConsulta q(m_cn);
      q.setSQL(QStringLiteral("Select Situacao, Coalesce(ValorPago, 0) From DocuPag Where NumOrd = :PNumOrd "
                              "For Update With Lock"));
      q.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
      q.Open();
      // A payable counts as touched when its situation is not "1" or something was paid on it. The
      // 0.004 margin ignores floating-point residue: 0.01 paid refuses the save, 0.003 does not.
      for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(0).AsString().trimmed() != u"1" || q.Fields(1).AsFloat() > 0.004)
          throw ERecusaGravacaoCab(FMsgPagarLiquidado());
      return;
    } catch (const EBancoDados& e) {
      if (!conflitoDeBloqueio(e) || tentativa >= 2) throw;
    }
  }
}

void TConfirmaCabEntMat::PDadosPagar(const TOperacao& op, const QString& numOrd)
{
  (void)op;
  if (m_d.opcao != u"I" && m_d.opcao != u"A") return;
  try {
    if (m_d.opcao == u"A") {
      TDadosPagarEntMat d;
      d.codPrazo = texto("CodPrazo");
      d.prazoCarregado = m_d.prazoCarregado;
      d.centroCusto = texto("CodCentroCusto");
      d.centroCustoCarregado = m_d.centroCustoCarregado;
      d.totalNf = numero("TotalNf");
      d.parcelas = m_d.parcelas;
      d.parcelasAnterior = m_d.parcelasAnterior;
      // Payables are kept as they stand when the total is equal to the cent, the term is the same
      // and FMudouDadosPagar sees no other change. Skipping the rewrite here preserves the
      // existing documents instead of replacing them with new ones.
      if (FArredonda(d.totalNf, 2) == FArredonda(m_d.totalCarregado, 2) && !FMudouDadosPagar(d) &&
          d.codPrazo == d.prazoCarregado)
        return;
      // Deletion goes by number, so a freight payable under the same NumOrd goes as well.
      // PGeraPagarFob runs later, finds it missing and writes it anew.
      PDelPagar(numOrd);
    }
    PGeraDocumentosPagar(numOrd);
  } catch (const ERecusaGravacaoCab&) {
    // A refusal keeps its type and text for the caller. Other errors receive the heading that
    // tells the user the payables were the step that failed; both end the save.
    throw;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao gerar as Contas a Pagar.\r") + e.mensagem());
  }
}

void TConfirmaCabEntMat::PDelPagar(const QString& numOrd) { PExcluiPagarNumOrd(m_cn, m_d.filial, numOrd, m_usarLog); }

void TConfirmaCabEntMat::PDadosPagarOc(const QString& numOrd)
{
  try {
    const double av = m_d.pagarOc->percentualAV;
    // Splits the order's value between the types "NF" and "AV". With percentualAV 30, an
    // instalment of 1000 gives 700 as NF and 300 as AV. A share of zero is skipped, so 0 generates
    // NF documents alone and 100 generates AV alone.
    for (const auto& [tipo, percentual] : {std::pair{QStringLiteral("NF"), 100.0 - av}, std::pair{QStringLiteral("AV"), av}}) {
      if (!(percentual > 0)) continue;
      // A fresh copy for each type: scaling the same set twice would apply the second percentage
      // to amounts already reduced.
      TParcelasEntMat parcelas = m_d.pagarOc->parcelas;
      for (int i = 0; i < TParcelasEntMat::Quantidade; ++i) {
        parcelas.Vlr[size_t(i)] = percentual * parcelas.Vlr[size_t(i)] / 100;
        parcelas.TipoDocto[size_t(i)] = tipo;
      }
      PGeraDocumentosPagar(numOrd, tipo, percentual * m_d.pagarOc->totalBruto / 100, parcelas);
    }
  } catch (const ERecusaGravacaoCab&) {
    throw;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao gerar as Contas a Pagar.\r") + e.mensagem());
  }
}

void TConfirmaCabEntMat::PGeraDocumentosPagar(const QString& numOrd)
{
  // The ordinary entry: one document type, the note's total and the instalments typed on the
  // screen.
  PGeraDocumentosPagar(numOrd, m_d.tipoDoctoNota, numero("TotalNf"), m_d.parcelas);
}

void TConfirmaCabEntMat::PGeraDocumentosPagar(const QString& numOrd, const QString& tipoDocto, double valorTotal,
                                              const TParcelasEntMat& parcelas)
{
  // A blank document type falls back to "NF".
  const QString tipo = tipoDocto.trimmed().isEmpty() ? QStringLiteral("NF") : tipoDocto.trimmed();
  double valor = valorTotal;
  // When both parameters are "S", the total is replaced by the value FValorPagarPorCfop derives
  // from the note. It is looked up by the note's key, so the header must already be written. The
  // slip discount is taken off afterwards, whichever value is used.
  if (FValorParaNF(m_cn, TColunaParaNF::GeraReceberBaseCfop).trimmed() == u"S" &&
      parametro("Select First 1 GeraContasPagarFinal From ParaFat") == u"S")
    valor = FValorPagarPorCfop(m_cn, m_d.filial, texto("CodFornec"), numero9(), valor);
  valor -= numero("DescBoleta");

  TCondicaoPagamento pedido;
  pedido.SetCodEmpresa(m_d.filial);
  pedido.SetCodDocto(numero9());
  pedido.SetTipoDocto(tipo);
  pedido.SetValorTotal(valor);
  pedido.SetCodFornec(texto("CodFornec"));
  // The parameter chooses the date handed over as emission: the entry date when it is "S", the
  // note's emission date otherwise. The entry date proper is passed further down, under a separate
  // ParaPag parameter.
  const bool pelaEntrada = FValorParaNF(m_cn, TColunaParaNF::GerarPagarDtEntrada).trimmed() == u"S";
  pedido.SetDt_Emissao((pelaEntrada ? data("Dt_Entrada") : data("Dt_Emissao")).date());
  pedido.SetCodPrazo(texto("CodPrazo"));
  pedido.SetCodOper(texto("CodOper"));
  pedido.SetCodMoeda(QStringLiteral("01"));
  pedido.SetValorDesc(0);
  pedido.SetContaCxa(texto("ContaCxa"));
  pedido.SetHistorico(texto("Observacao").left(60));
  pedido.SetNumOrd(numOrd);
  pedido.SetCentroCusto(texto("CodCentroCusto"));
  if (parametro("Select First 1 PedDtEntrada From ParaPag") == u"S") pedido.SetDt_Entrada(data("Dt_Entrada").date());
  pedido.SetUsuario(m_d.usuario);
  pedido.SetSistema(m_d.sistema);
  pedido.SetDataHora(m_d.dataHora);
  if (pedido.TemParcelasDefinidas()) {
    for (int i = 0; i < TParcelasEntMat::Quantidade; ++i) {
      const size_t n = size_t(i);
      // Typed instalments count when the payment term takes defined ones. A row needs both a
      // positive amount and a due date; an amount of 500 without a date is passed over.
      if (!(parcelas.Vlr[n] > 0) || !FVencimentoInformado(parcelas.Venc[n])) continue;
      pedido.Parcelas().Add(std::make_unique<TParcelas>(parcelas.TipoDocto[n].trimmed(), QString(),
                                                        ccab_data(parcelas.Venc[n]).date(), parcelas.Vlr[n], 0.0));
    }
  }
  // Codes the supplier already has: the generator says so and writes
  // nothing, and the entry is saved without its payables. A code given to a
  // loose instalment only while it is written clashes on the payable's key
  // instead, which undoes the whole confirmation.
  TCondicaoPagamentoDAO gerador(m_cn);
  try {
    gerador.GerarContasPagar(pedido);
  } catch (const EBancoDados& e) {
    if (chaveDuplicada(e)) throw EErro(FMsgDocumentoPagarExistente());
    throw;
  }
}

// ------------------------------------------------------------- cash movement

QString TConfirmaCabEntMat::PGeraCaixa(const TOperacao& op, QString& aviso)
{
  if (!FCaixaAplica(op)) return {};
  if (m_d.opcao != u"I" && m_d.opcao != u"A") return {};
  // With intCxa "2" the movement is automatic; with "3" it depends on the user's answer to
  // FPerguntaCaixa. Other values create none.
  if (!(op.intCxa == u"2" || (op.intCxa == u"3" && m_d.gerarCaixa))) return {};
  // The cash movement gets a number of its own, apart from the header's, and it is returned to the
  // caller in numOrdCaixa.
  const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(m_cn);
  const QString historico = FHistoricoCaixa();
  if (m_d.opcao == u"A") {
    // The previous movement is reversed before the new one is inserted. Both carry the same origin
    // number and history, so in the opposite order the search would also find and reverse the new
    // one.
    PEstornaCaixaEntMat(m_cn, m_d.filial, FNumDocOrigCaixa(), historico);
  }
  TMovimentoCaixa m;
  m.codEmpresa = m_d.filial;
  m.contaCx = texto("ContaCxa");
  m.dc = QStringLiteral("D");
  m.dataMovimento = texto("Dt_Entrada");
  m.historico = historico;
  m.numOrd = numOrd;
  m.valorMov = numero("TotalNf");
  m.numDocOrig = FNumDocOrigCaixa();
  m.lancAvulso = QStringLiteral("N");
  m.codEmpresaDespesa = m_d.filial;
  m.simulado = QStringLiteral("S");
  // A branch without its cash balance gets no movement: the insertion
  // refuses before writing, and the entry is saved with its warning.
  TConsulta saldo(m_cn);
  saldo.setSQL(QStringLiteral("Select First 1 1 From SaldosT Where CodEmpresa = :E"));
  saldo.ParamByName(QStringLiteral("E")).setAsString(m_d.filial);
  saldo.Open();
  // Checked before the insertion so that the handler below can tell the expected refusal of a
  // branch without balance from other errors.
  const bool semSaldo = saldo.IsEmpty();
  saldo.Close();
  try {
    PInsereMovimenTabela(m_cn, m);
  } catch (const EBancoDados&) {
    // Database failures end the save even when the branch has no balance. Among the remaining
    // errors, the ones raised without a balance become the warning and an empty number; the others
    // also end the save.
    throw;
  } catch (const EErro& e) {
    if (!semSaldo) throw;
    aviso = e.mensagem();
    return {};
  }
  return numOrd;
}

// ------------------------------------------------------------ freight payable

void TConfirmaCabEntMat::PGeraPagarFob(const QString& numOrd)
{
  // Freight is payable when it has a value and CifFob is "F". A new entry also needs the user's
  // yes, given through gerarFrete; an alteration goes on without it.
  if (!(numero("FreteConhec") > 0) || texto("CifFob") != u"F") return;
  if (m_d.opcao != u"I" && m_d.opcao != u"A") return;
  if (m_d.opcao == u"I" && !m_d.gerarFrete) return;
  const TTransportadora t = transportadora();
  if (t.fornecedor.isEmpty()) return;
  const QString tipo = parametro("Select First 1 TipoDocPagarFrete From ParaFat");
  // The document code joins the carrier's supplier and the note number, cut at 15 characters. A
  // six-character supplier and a nine-character number fill it exactly: "000123" and "000004567"
  // give "000123000004567". The alteration finds the payable again by this code, so the
  // composition must stay stable.
  const QString codDocto = (t.fornecedor + numero9()).left(15);
  const QDateTime venc = data("VencFreteConh");
  const bool alteracao = m_d.opcao == u"A";

  // In an alteration the payable and its entry movement are each found again
  // under lock: what is there is brought up to date, what is missing is
  // written anew.
  bool existeDocto = false, existeMov = false;
  // Starts as the entry's number and changes to the stored payable's number when one is found, so
  // that a movement written anew below belongs to the same number as its document.
  QString numOrdFrete = numOrd;
  if (alteracao) {
    TConsulta q(m_cn);
    // The document type is left out of the search, so a payable written under a freight type
    // configured earlier is still found.
    q.setSQL(QStringLiteral("Select NumOrd, Situacao, Coalesce(ValorPago, 0) From DocuPag Where CodEmpresa = :E "
                            "And CodDocto = :C And CodFornec = :F For Update With Lock"));
    q.ParamByName(QStringLiteral("E")).setAsString(m_d.filial);
    q.ParamByName(QStringLiteral("C")).setAsString(codDocto);
    q.ParamByName(QStringLiteral("F")).setAsString(t.fornecedor);
    q.Open();
    existeDocto = !q.IsEmpty();
    // A freight payable paid meanwhile, even under an earlier NUMORD, is not
    // rewritten: the alteration is refused.
    if (existeDocto && (q.Fields(1).AsString().trimmed() != u"1" || q.Fields(2).AsFloat() > 0.004))
      throw ERecusaGravacaoCab(FMsgPagarLiquidado());
    if (existeDocto) numOrdFrete = q.Fields(0).AsString();
    q.Close();
    // Its entry movement through the movements locator, held as well.
    existeMov = FLocalizaMoviPag(q, m_d.filial, tipo, codDocto, t.fornecedor, QStringLiteral("1"), QString(), QString(),
                                 QString(), true);
  }

  if (existeDocto) {
    TConsulta u(m_cn);
    // Amount, due date, account and history follow the note. Number, type and situation stay as
    // stored, the situation having just been confirmed as open.
    u.setSQL(QStringLiteral("Update DocuPag Set ValorDocto = :V, Dt_Vencimento = :D, ContaCxa = :CX, "
                            "Historico = :H Where CodEmpresa = :E And CodDocto = :C And CodFornec = :F"));
    u.ParamByName(QStringLiteral("V")).setAsFloat(numero("FreteConhec"));
    ccab_defineData(u, QStringLiteral("D"), venc);
    u.ParamByName(QStringLiteral("CX")).setAsString(texto("ContaCxa"));
    u.ParamByName(QStringLiteral("H")).setAsString(texto("Observacao").left(250));
    u.ParamByName(QStringLiteral("E")).setAsString(m_d.filial);
    u.ParamByName(QStringLiteral("C")).setAsString(codDocto);
    u.ParamByName(QStringLiteral("F")).setAsString(t.fornecedor);
    u.ExecSQL();
  } else {
    QString historico = texto("Observacao");
    // In an alteration without an observation, a history is composed from the note, such as REF.
    // NF "000004567" EMITIDA EM 05/03/2024 followed by the supplier's name. A new entry stores the
    // observation as typed, even when blank.
    if (alteracao && historico.trimmed().isEmpty())
      historico = QStringLiteral("REF. NF \"") + numero9() + QStringLiteral("\" EMITIDA EM ") + texto("Dt_Emissao") +
                  QStringLiteral(" - ") + texto("MostraFornec");
    TConsulta d(m_cn);
    // Situation '1' with nothing paid is the state that PTravaPagar and the check above accept as
    // open, so the new payable can still be altered later.
    d.setSQL(QStringLiteral("Insert Into DocuPag (CodDocto, Dt_Vencimento, ValorDocto, Situacao, ValorPago, JurosMulta, "
                            "ValorDesc, CodEmpresa, CodFornec, TipoDocto, Dt_Emissao, CodOper, NumOrd, CodMoeda, Ordem, "
                            "ContaCxa, Historico) Values (:C, :V, :VD, '1', 0, 0, 0, :E, :F, :T, :DE, '', :N, '01', '', "
                            ":CX, :H)"));
    d.ParamByName(QStringLiteral("C")).setAsString(codDocto);
    ccab_defineData(d, QStringLiteral("V"), venc);
    d.ParamByName(QStringLiteral("VD")).setAsFloat(numero("FreteConhec"));
    d.ParamByName(QStringLiteral("E")).setAsString(m_d.filial);
    d.ParamByName(QStringLiteral("F")).setAsString(t.fornecedor);
    d.ParamByName(QStringLiteral("T")).setAsString(tipo);
    ccab_defineData(d, QStringLiteral("DE"), data("Dt_Emissao"));
    d.ParamByName(QStringLiteral("N")).setAsString(numOrd);
    d.ParamByName(QStringLiteral("CX")).setAsString(texto("ContaCxa"));
    d.ParamByName(QStringLiteral("H")).setAsString(historico.left(250));
    d.ExecSQL();
  }

  // The existing entry movement is updated and the method ends here; going on would insert a
  // second movement of type '1' for the same payable.
  if (existeMov) {
    TConsulta u(m_cn);
    u.setSQL(QStringLiteral("Update MoviPag Set ValorMov = :V, Dt_Vencimento = :D, ContaCxa = :CX "
                            "Where CodEmpresa = :E And CodDocto = :C And CodFornec = :F And TipoDocto = :T "
                            "And TipoMov = '1'"));
    u.ParamByName(QStringLiteral("V")).setAsFloat(numero("FreteConhec"));
    ccab_defineData(u, QStringLiteral("D"), venc);
    u.ParamByName(QStringLiteral("CX")).setAsString(texto("ContaCxa"));
    ccab_chaveDocto(u, m_d.filial, tipo, codDocto, t.fornecedor);
    u.ExecSQL();
    return;
  }
  const QString entrada = texto("Dt_Entrada");
  // Picks day, month and the last two year digits by position and adds the current time:
  // "05/03/2024" at 14:30:12 gives "050324143012". The positions assume the dd/MM/yyyy form.
  const QString dataHora = entrada.mid(0, 2) + entrada.mid(3, 2) + entrada.mid(8, 2) +
                           QTime::currentTime().toString(QStringLiteral("hhmmss"));
  TConsulta m(m_cn);
  m.setSQL(QStringLiteral("Insert Into MoviPag (CodDocto, CodEmpresa, CodFornec, TipoDocto, Dt_Vencimento, ValorMov, "
                          "TipoMov, Dt_Movimento, DataHora, Usuario, NumOrd, CodOper, ContaCxa, Observacao) Values "
                          "(:C, :E, :F, :T, :V, :VM, '1', :DM, :DH, :U, :N, '', :CX, :O)"));
  m.ParamByName(QStringLiteral("C")).setAsString(codDocto);
  m.ParamByName(QStringLiteral("E")).setAsString(m_d.filial);
  m.ParamByName(QStringLiteral("F")).setAsString(t.fornecedor);
  m.ParamByName(QStringLiteral("T")).setAsString(tipo);
  ccab_defineData(m, QStringLiteral("V"), venc);
  m.ParamByName(QStringLiteral("VM")).setAsFloat(numero("FreteConhec"));
  ccab_defineData(m, QStringLiteral("DM"), data("Dt_Emissao"));
  m.ParamByName(QStringLiteral("DH")).setAsString(dataHora);
  m.ParamByName(QStringLiteral("U")).setAsString(m_d.usuario);
  // Not the entry's number in every case: an existing payable keeps its own, and its movement
  // follows it.
  m.ParamByName(QStringLiteral("N")).setAsString(numOrdFrete);
  m.ParamByName(QStringLiteral("CX")).setAsString(texto("ContaCxa"));
  // The observation is cut at 50 here, against 250 for the history of the payable.
  m.ParamByName(QStringLiteral("O")).setAsString(texto("Observacao").left(50));
  m.ExecSQL();
}

} // namespace entmat
