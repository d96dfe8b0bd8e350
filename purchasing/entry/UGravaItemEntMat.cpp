/*
 * Saves or deletes one item of a purchase entry, together with the stock movement, lots,
 * consignment and integration rows that follow from it. PGravaItem runs the whole save in one
 * transaction: leContexto reads and locks what is needed into a TContexto, then grava or exclui
 * walks through the tables using that context. The item row is written before the cost and the
 * stock movement, because both depend on it, and the old cost is read before the movement can
 * change it. When the caller already has a transaction open, commit, rollback and repetition are
 * left to the caller, and the header readings can be shared between items. Errors from the
 * database mostly leave here as EGravaItemEntMat with a text for the user.
 */
#include "purchasing/entry/UGravaItemEntMat.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "purchasing/entry/UCalculosItemEntMat.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/entry/UPrecoCustoItemEntMat.h"
#include "purchasing/lotes/UFDmLotes.h"
#include "purchasing/materiais/UMovimentoMaterial.h"
#include "core/bd/UProcedimentoBanco.h"
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <optional>

namespace entmat {

// Shown when the key of NFENTRIMAT refuses the row; PGravaItem puts it in place of the database's
// own text.
const char* const kMsgItemJaCadastrado = "Item já cadastrado para este cabeçalho!";
// Compared for exact equality with the trimmed company name of the session, so a change in either
// text switches the substitution of PCodMatControlaEstoque off.
const char* const kEmpresaCodMatControlaEstoque = "QUELMAR DOVANS";

// Replaces codMat, in place, by the material that carries its stock. It stays as it came for
// another company, an unknown material, a TIPOMATERIAL other than 'P', or an empty
// CODMATCONTROLAEST. For example, a product 000123 whose CODMATCONTROLAEST is 000045 comes back as
// 000045.
void PCodMatControlaEstoque(TConexaoBanco* conexao, QString& codMat)
{
  if (TSessao::get()->getNomeEmpresa().trimmed() != QLatin1String(kEmpresaCodMatControlaEstoque)) return;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT CODMAT, CODMATCONTROLAEST FROM MATERIAIS WHERE CODMAT = :PCODMAT "
                          "AND TIPOMATERIAL = 'P'"));
  q.ParamByName(QStringLiteral("PCODMAT")).setAsString(codMat);
  q.Open();
  // A material pointing at no other one keeps its own code; a column that is filled but blank is
  // dealt with after the trim below.
  if (q.IsEmpty() || q.Fields(1).IsNull()) return;
  const QString controla = q.Fields(1).AsString().trimmed();
  if (!controla.isEmpty() && controla != q.Fields(0).AsString().trimmed()) codMat = controla;
}

namespace {

// TIPOMOV of the entry movements, passed both to the movement procedure and to the lot routines;
// the SQL texts in this unit carry the same '01' as a literal and must change with it.
const QString kTipoEntrada = QStringLiteral("01");
const QString kGradeMovimento = QStringLiteral("000");
// Counts the first run too: after a conflict the save is repeated at most four times, and the
// fifth conflict is reported to the user.
constexpr int kTentativasConflito = 5;
// Quantities are doubles, so a remainder up to this size counts as zero; without it, rounding
// residue could open a further write-off of practically nothing.
constexpr double kResto = 0.0000001;

// Engine codes of a statement refused because of a concurrent transaction,
// and of a key already taken.
constexpr long kGdsDeadlock = 335544336, kGdsConflitoBloqueio = 335544345, kGdsConflitoAtualizacao = 335544451;
// Either code may announce a taken key, so both are tested wherever a duplicate is recognised.
constexpr long kGdsChaveDuplicada = 335544665, kGdsChaveUnica = 335544349;

// Tells whether a failed statement lost against a concurrent transaction, which makes the save
// worth repeating. The message text is searched as well, for errors that arrive under another
// code.
bool gie_conflito(const EBancoDados& e)
{
  return e.codigoGds() == kGdsDeadlock || e.codigoGds() == kGdsConflitoBloqueio ||
         e.codigoGds() == kGdsConflitoAtualizacao ||
         e.mensagem().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive) ||
         e.mensagem().contains(QLatin1String("deadlock"), Qt::CaseInsensitive);
}

// The table name must appear in the message besides the duplicate-key code. Without that test, a
// taken key in MATNCAD or ESPECON would be reported as an item already entered.
bool gie_itemDuplicado(const EBancoDados& e)
{
  return (e.codigoGds() == kGdsChaveDuplicada || e.codigoGds() == kGdsChaveUnica ||
          e.mensagem().contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)) &&
         e.mensagem().contains(QLatin1String("NFENTRIMAT"), Qt::CaseInsensitive);
}

// The same test for the lot movements, kept apart because the user has to change the lot and not
// the item.
bool gie_loteDuplicado(const EBancoDados& e)
{
  return (e.codigoGds() == kGdsChaveDuplicada || e.codigoGds() == kGdsChaveUnica ||
          e.mensagem().contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)) &&
         e.mensagem().contains(QLatin1String("MVLOTESMAT"), Qt::CaseInsensitive);
}

// Names the supplier of the other invoice only when one was found, so the sentence stays whole
// with a blank supplier.
QString gie_msgLoteLancado(const QString& lote, const QString& codMat, const QString& numero, const QString& fornecedor)
{
  QString quem = QStringLiteral("a nota fiscal de número %1").arg(numero);
  if (!fornecedor.isEmpty()) quem += QStringLiteral(" do fornecedor %1").arg(fornecedor);
  return QString::fromUtf8("O lote %1 do material %2 já foi lançado com %3. O mesmo lote de um material não pode "
                           "ser lançado por duas notas fiscais de mesmo número; informe outro lote para este item.")
    .arg(lote, codMat, quem);
}

// Any option other than "A" and "I" gets the deletion text. The prefix ends in a carriage return
// because the error message is appended directly to it.
QString gie_prefixoErro(const QString& opcao)
{
  if (opcao == QLatin1String("A"))
    return QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de alteração no banco de dados: \r");
  if (opcao == QLatin1String("I"))
    return QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de inclusão  no banco de dados: \r");
  return QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de exclusão no banco de dados: \r");
}

// Gives an empty string when the column is not in the result, when there is no row, and when the
// text is blank, so callers can test isEmpty without looking at the query first. Comparisons such
// as == "S" rely on the trim.
QString gie_txt(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && !q.IsEmpty() ? c->AsString().trimmed() : QString();
}

// A missing column, no row and NULL all give 0. That is why leContexto can take the previous
// quantity of an item without checking that its row exists.
double gie_num(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsFloat() : 0.0;
}

// Drops the time of day; a missing column, no row or NULL gives an invalid QDate, which
// gie_dataOuNula then turns into an empty value.
QDate gie_data(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsDateTime().date() : QDate();
}

void gie_param(TConsulta& q, const char* nome, const QVariant& valor)
{
  q.ParamByName(QString::fromLatin1(nome)).setValue(valor);
}

void gie_vincula(TConsulta& q, std::initializer_list<std::pair<const char*, QVariant>> valores)
{
  for (const auto& [nome, valor] : valores) gie_param(q, nome, valor);
}

// An invalid date becomes an empty QVariant, so that slots and movements without a date do not
// bind a made-up one.
QVariant gie_dataOuNula(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }

// The entry date plus the time of day of the workstation.
QDateTime gie_dataHora(const QDate& d) { return QDateTime(d, QTime::currentTime()); }

} // namespace

// What the item save reads of the entry and the settings: the same for
// every item of one entry saved in one transaction.
struct TGravaItemEntMatBO::TLeiturasNota {
  // The key of the entry these readings belong to; leNota compares all three before using them
  // again.
  QString empresa, numero, fornecedor;
  std::shared_ptr<TConsulta> cabecalho;
  QDate dataEntrada;
  // The entry date as dd/MM/yyyy, the form in which the movement procedure and PEstatisticaProd
  // take it.
  QString dataTexto;
  QString nop;
  // entConsig and devConsig are never both true: leNota looks at the second only when the first is
  // off. atualEst decides whether the item moves stock at all.
  bool entConsig = false, devConsig = false, atualEst = false;
  bool usarLog = false;
  // The customer code recorded for the supplier, under which return consignments are looked up;
  // when empty, consignacaoDevolucao does nothing.
  QString ufFornecedor, clienteDoFornecedor;
  QString formula; // PARAMAT.FORMULAPC
};

// The working state of one run of the save. PGravaItem builds a new one for every attempt, so no
// row, cost or quantity read before a rollback is carried into the repetition. Only the set of
// warnings, owned by PGravaItem, outlives it.
struct TGravaItemEntMatBO::TContexto {
  QString opcao;
  TNotaItemEntMat nota;
  TItemEntMat item;
  QString numero;       // 9 characters
  QString codMat;       // 6 characters
  // True for codes that begin with 'M': they may be missing from MATERIAIS, keep their description
  // in MATNCAD and never move stock.
  bool semCadastro = false;
  // The branch whose stock moves: EMPESTOQUE of the material, or the entry's branch when that is
  // blank. The movements are keyed by it, whereas the item, consignment and lot rows use the
  // entry's own branch.
  QString empEstoque;
  // COMPMATERIAL's cost of the logged branch before the save, read when
  // first needed (always before the stock movement changes it).
  std::optional<double> custoAtual;
  double qtdAnterior = 0; // QUANTIDADE of the saved row (entry unit)
  bool existia = false;
  // Quantity, price and discount in the unit of issue, filled by converte; the item row stores
  // them beside the values of the entry unit.
  TUnidadesItem saida;
  std::shared_ptr<TLeiturasNota> lidas;
  std::unique_ptr<TConsulta> material, linha;
  // The item row as saved, read once after the save (cost formula and
  // integration row).
  std::unique_ptr<TConsulta> gravada;
  // Not owned: points at the set in PGravaItem, which holds "fator" or "formula" once that warning
  // has been shown.
  QSet<QString>* avisos = nullptr;
};

TGravaItemEntMatBO::TGravaItemEntMatBO(TConexaoBanco* conexao, TFDmLotes* lotes) : m_conexao(conexao), m_lotes(lotes)
{
}

TGravaItemEntMatBO::~TGravaItemEntMatBO() = default;

// Runs the save for opcao "I" (include), "A" (alter) or "E" (delete), and throws for any other
// value before touching the database. With no transaction open it begins, commits and, on
// conflict, repeats its own. Inside a caller's transaction it runs once and any exception leaves
// the rollback to the caller.
void TGravaItemEntMatBO::PGravaItem(const QString& opcao, const TNotaItemEntMat& nota, const TItemEntMat& item)
{
  if (opcao != QLatin1String("I") && opcao != QLatin1String("A") && opcao != QLatin1String("E"))
    throw EGravaItemEntMat(QString::fromUtf8("Operação inválida para a gravação do item: ") + opcao);
  // Taken once, before the loop. Asking again after iniciarTransacao would make the save's own
  // transaction look like the caller's.
  const bool propria = !m_conexao->emTransacao();
  // Rolls back only a transaction begun here. A failure of the rollback itself is swallowed, so
  // that the error which caused it is the one that reaches the user.
  const auto desfaz = [&] {
    if (!propria) return;
    try {
      if (m_conexao->emTransacao()) m_conexao->cancelar();
    } catch (...) {
    }
  };
  // A warning is shown once per save, however often the transaction runs.
  QSet<QString> avisos;
  for (int tentativa = 1;; ++tentativa) {
    TContexto c;
    c.opcao = opcao;
    c.nota = nota;
    c.item = item;
    c.avisos = &avisos;
    // A number taken by an attempt that was rolled back must not remain as the current one;
    // gravaMovimento draws another if the item moves stock.
    m_numOrdAtual.clear();
    // Readings kept for the entry hold only within the caller's transaction.
    if (propria) m_lidas.reset();
    try {
      if (propria) m_conexao->iniciarTransacao();
      leContexto(c);
      if (opcao == QLatin1String("E"))
        exclui(c);
      else
        grava(c);
      if (propria) m_conexao->confirmar();
      break;
    } catch (const EGravaItemEntMat&) {
      // These already carry the text meant for the user, so they pass on unchanged after the
      // rollback.
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      // The two duplicate tests come before the conflict test and the general text: repeating the
      // save could not free a key that is already taken.
      if (gie_itemDuplicado(e)) throw EGravaItemEntMat(QString::fromUtf8(kMsgItemJaCadastrado));
      // A lot entered meanwhile by another workstation, or typed twice.
      if (gie_loteDuplicado(e))
        throw EGravaItemEntMat(QString::fromUtf8("Um dos lotes informados para o material %1 já foi lançado com a "
                                                 "nota fiscal de número %2. Informe outro lote para este item.")
                                 .arg(c.codMat.trimmed(), c.numero.trimmed()));
      // Once the other workstation committed, the save runs again over it.
      if (propria && gie_conflito(e) && tentativa < kTentativasConflito) continue;
      // The two errors of the movement procedure the user can act on are
      // shown by their own text.
      QString conhecido;
      // Leaves conhecido empty when the error is not one of those two, and the general message
      // below is then built.
      PTrataErroMvGeralMat(e, conhecido);
      if (!conhecido.isEmpty()) throw EGravaItemEntMat(conhecido);
      QString entradas;
      // Adds the lines of the message again, each after a carriage return and without its leading
      // dash. A message "-a\n-b" adds "\ra\rb" after the full text.
      for (QString entrada : e.mensagem().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (entrada.startsWith(QLatin1Char('-'))) entrada.remove(0, 1);
        entradas += QLatin1Char('\r') + entrada;
      }
      throw EGravaItemEntMat(gie_prefixoErro(opcao) + e.mensagem() + QLatin1Char('\r') + entradas +
                             QStringLiteral("\r Favor tentar novamente."));
    } catch (const EErro& e) {
      // Application errors that are not database errors also undo the save and receive the text of
      // the operation that failed.
      desfaz();
      throw EGravaItemEntMat(gie_prefixoErro(opcao) + e.mensagem());
    } catch (...) {
      // Any other exception still has to release the locks held by a transaction begun here, and
      // then passes on unchanged.
      desfaz();
      throw;
    }
  }
  // The typed lots of a deleted item go with it.
  if (opcao == QLatin1String("E") && m_lotes && item.GravaLotes && m_quantidadeLiberada) m_lotes->abreMvLotesMatTmp();
}

// Reads the header with its operation, supplier and settings, or returns the readings kept from an
// earlier item of the same entry. They are kept only while m_mantemLeituras is set, and PGravaItem
// drops them whenever it begins its own transaction.
std::shared_ptr<TGravaItemEntMatBO::TLeiturasNota> TGravaItemEntMatBO::leNota(const TNotaItemEntMat& nota,
                                                                               const QString& numero)
{
  // Branch, number and supplier must all agree, since invoices of two suppliers can bear the same
  // number.
  if (m_mantemLeituras && m_lidas && m_lidas->empresa == nota.CodEmpresa && m_lidas->numero == numero &&
      m_lidas->fornecedor == nota.CodFornec)
    return m_lidas;
  auto l = std::make_shared<TLeiturasNota>();
  l->empresa = nota.CodEmpresa;
  l->numero = numero;
  l->fornecedor = nota.CodFornec;
  l->cabecalho = std::make_shared<TConsulta>(m_conexao);
  TConsulta& cab = *l->cabecalho;
  // The header columns the save reads with its operation (by its key), the
  // audit switch, the supplier (by its key) and the cost formula in one
  // statement: the settings' first row found, NULL (taken as empty) when
  // there is none.
  static const QString kSql = [] {
    // Built on the first call only, since the text does not depend on the entry. The columns the
    // cost formula needs come from TPrecoCustoItemEntMat, so a column added to that list is read
    // here without another change.
    QString colunas = QStringLiteral("C.DT_ENTRADA, C.NOP");
    for (const QString& c : TPrecoCustoItemEntMat::ColunasCabecalho()) colunas += QStringLiteral(", C.") + c;
    return QStringLiteral("SELECT ") + colunas +
           QStringLiteral(", O.ENTCONSIG AS OPER_ENTCONSIG, O.DEVCONSIG AS OPER_DEVCONSIG, O.ATUALEST AS OPER_ATUALEST, "
                          "(SELECT FIRST 1 P.USARLOG FROM PARACAD P) AS PARA_USARLOG, "
                          "F.ESTADO AS FORN_ESTADO, F.CODCLIENTE AS FORN_CODCLIENTE, "
                          "(SELECT FIRST 1 M.FORMULAPC FROM PARAMAT M) AS PARA_FORMULAPC "
                          "FROM NFENTRCMAT C LEFT JOIN CDOPERC O ON O.CODOPER = C.CODOPER "
                          "LEFT JOIN FORNECE F ON F.CODFORNEC = C.CODFORNEC "
                          "WHERE C.CODEMPRESA = :E AND C.NUMERONF = :N AND C.CODFORNEC = :F");
  }();
  cab.setSQL(kSql);
  gie_vincula(cab, {{"E", nota.CodEmpresa}, {"N", numero}, {"F", nota.CodFornec}});
  cab.Open();
  // An item cannot precede its header. The outer joins matter here: a missing operation or
  // supplier leaves its columns empty, and only a missing header gives no row.
  if (cab.IsEmpty()) throw EGravaItemEntMat(QStringLiteral("Informar primeiro os dados da 1a. ficha!"));
  l->dataEntrada = gie_data(cab, "DT_ENTRADA");
  l->dataTexto = l->dataEntrada.toString(QStringLiteral("dd/MM/yyyy"));
  l->nop = gie_txt(cab, "NOP");
  const TConsulta& q = cab;
  l->entConsig = gie_txt(q, "OPER_ENTCONSIG") == QLatin1String("S");
  // An operation marked with both flags is treated as an entry consignment.
  l->devConsig = !l->entConsig && gie_txt(q, "OPER_DEVCONSIG") == QLatin1String("S");
  l->atualEst = gie_txt(q, "OPER_ATUALEST") == QLatin1String("S");
  l->usarLog = gie_txt(q, "PARA_USARLOG") == QLatin1String("S");
  l->ufFornecedor = gie_txt(q, "FORN_ESTADO");
  l->clienteDoFornecedor = gie_txt(q, "FORN_CODCLIENTE");
  l->formula = gie_txt(q, "PARA_FORMULAPC");
  // Stored only once everything was read, so a failure on the way leaves no half-filled readings
  // behind.
  if (m_mantemLeituras) m_lidas = l;
  return l;
}

// Normalises the keys, then reads the header, locks the item row and locks the material, in that
// order. Everything grava and exclui rely on is decided here, including the refusals, apart from
// duplicate keys, which show up only when a row is written. On an inclusion or alteration it
// already writes: the last entries of the material are moved in this step.
void TGravaItemEntMatBO::leContexto(TContexto& c)
{
  c.numero = FNumeroNf9(c.nota.NumeroNf.trimmed());
  // At most six characters, filled with zeros on the left: "123" becomes "000123". The 'M' test
  // below therefore works on the code as it is stored.
  c.codMat = FZeroEsquerda(c.item.CodMat.trimmed().left(6), 6);
  c.semCadastro = c.codMat.startsWith(QLatin1Char('M'));

  c.lidas = leNota(c.nota, c.numero);

  // The saved row, held until the end: a second workstation on the same item
  // waits for this save. An inclusion has no row to hold: the item's key
  // refuses a row already there, or written meanwhile by another
  // workstation, with the same message.
  if (c.opcao != QLatin1String("I")) {
    c.linha = std::make_unique<TConsulta>(m_conexao);
    // Takes only QUANTIDADE, as this reading serves for the lock and the previous quantity; the
    // full row is read again by linhaGravada after the write.
    abreLinhaItem(c, *c.linha, "QUANTIDADE", " FOR UPDATE WITH LOCK");
    c.existia = !c.linha->IsEmpty();
    // Stays 0 when the row is missing, and an inclusion never gets here, so its whole quantity
    // later counts as the change.
    c.qtdAnterior = gie_num(*c.linha, "QUANTIDADE");
  }

  // The material. A deletion holds it from here to its last entries' update
  // (the supplier's slot is found in what is read). An inclusion or an
  // alteration makes this entry slot 1 of its last entries and moves the
  // others down in one update, which holds the row from here and returns
  // what the save reads of the material: two entries of one material keep
  // both their slots. Empty quantities, prices and suppliers move as zero
  // and blank, as the slots are written by the deletion.
  c.material = std::make_unique<TConsulta>(m_conexao);
  TConsulta& m = *c.material;
  if (c.opcao == QLatin1String("E")) {
    // A deletion needs all the columns, because PEstatisticaProd finds the three slots in this
    // same row without another read.
    m.setSQL(QStringLiteral("SELECT * FROM MATERIAIS WHERE CODMAT = :M FOR UPDATE WITH LOCK"));
    gie_param(m, "M", c.codMat);
  } else {
    // The slots are filled from the third back to the first, each from the value the next one held
    // before. With suppliers A, B, C saved and an entry from D, the row ends as D, A, B and C
    // drops out.
    m.setSQL(QStringLiteral(
      "UPDATE MATERIAIS SET DATA_ULT_ENT3 = CAST(DATA_ULT_ENT2 AS DATE), QUANT_ULT_ENT3 = COALESCE(QUANT_ULT_ENT2, 0),"
      " PR_ULT_ENT3 = COALESCE(PR_ULT_ENT2, 0), FORNEC_ULT_ENT3 = COALESCE(TRIM(FORNEC_ULT_ENT2), ''),"
      " DATA_ULT_ENT2 = CAST(DATA_ULT_ENT1 AS DATE), QUANT_ULT_ENT2 = COALESCE(QUANT_ULT_ENT1, 0),"
      " PR_ULT_ENT2 = COALESCE(PR_ULT_ENT1, 0), FORNEC_ULT_ENT2 = COALESCE(TRIM(FORNEC_ULT_ENT1), ''),"
      " DATA_ULT_ENT1 = :D, QUANT_ULT_ENT1 = :Q, PR_ULT_ENT1 = :P, FORNEC_ULT_ENT1 = :F WHERE CODMAT = :M"
      " RETURNING EMPESTOQUE, UNIDADEENT, UNIDADESAIDA, FATORCONVERSAO, MULTDIVIDE, PESO"));
    // The slot takes quantity and price as typed, in the entry unit; the conversion to the unit of
    // issue has not run yet at this point.
    gie_vincula(m, {{"D", gie_dataOuNula(c.lidas->dataEntrada)}, {"Q", c.item.Quantidade}, {"P", c.item.PrecoNf},
                    {"F", c.nota.CodFornec}, {"M", c.codMat}});
  }
  m.Open();
  // An update that found no row still answers one of empty values.
  const bool cadastrado = !m.IsEmpty() && (c.opcao == QLatin1String("E") || m.RowsAffected() > 0);
  // Codes beginning with 'M' may go on without a row in MATERIAIS. A deletion may too, so that an
  // item can still be removed after its material is gone.
  if (!cadastrado && !c.semCadastro && c.opcao != QLatin1String("E"))
    throw EGravaItemEntMat(QString::fromUtf8("Código não cadastrado!"));
  c.empEstoque = gie_txt(*c.material, "EMPESTOQUE");
  // Also covers a material that was not found, whose EMPESTOQUE reads as blank.
  if (c.empEstoque.isEmpty()) c.empEstoque = c.nota.CodEmpresa;
  // Covers alteration and deletion: the row may have been removed by another workstation since the
  // item was shown.
  if (c.opcao != QLatin1String("I") && !c.existia)
    throw EGravaItemEntMat(QString::fromUtf8("Materiais não cadastrado para este cabeçalho!"));

  // Lots of this entry that already left keep every item's lots as saved.
  m_quantidadeLiberada = true;
  if (m_lotes && m_lotes->ControleLote() == QLatin1String("S")) {
    // Searches by branch, movement type and invoice number with the other criteria blank, so a lot
    // of any item of the entry is enough.
    const auto saiu = [&](const char* tipo) {
      return m_lotes->FLocalizaMvLotesMat(c.nota.CodEmpresa, QString::fromLatin1(tipo), {}, {}, {}, QStringLiteral("S"),
                                          {}, c.numero);
    };
    // A "61" record blocks every operation, a "60" record only an alteration. The flag is later
    // tested by gravaLotes, by exclui and by PGravaItem before it empties the typed lots.
    if (saiu("61") || (c.opcao == QLatin1String("A") && saiu("60"))) m_quantidadeLiberada = false;
  }
}

// Fills c.saida from the units and the factor of the material. It needs c.material and therefore
// runs after leContexto.
void TGravaItemEntMatBO::converte(TContexto& c)
{
  bool fatorZerado = false;
  c.saida = FConverteUnidades({c.item.Quantidade, c.item.PrecoNf, c.item.DescVlr},
                              gie_txt(*c.material, "UNIDADEENT"), gie_txt(*c.material, "UNIDADESAIDA"),
                              gie_num(*c.material, "FATORCONVERSAO"), gie_txt(*c.material, "MULTDIVIDE"), &fatorZerado);
  // The set survives the repetitions of the save, so a conflict does not bring the same alert up
  // again.
  if (fatorZerado && !c.avisos->contains(QStringLiteral("fator"))) {
    c.avisos->insert(QStringLiteral("fator"));
    TMessageUtil::FAlerta(QString::fromUtf8(kAvisoFatorZerado));
  }
}

// Writes an inclusion or alteration. The order matters: the consignment reads the current cost
// before the movement can change it, and the item row is written before the movement because the
// cost formula reads that row back from the database.
void TGravaItemEntMatBO::grava(TContexto& c)
{
  converte(c);
  if (c.lidas->usarLog)
    PGravaMovLog(QStringLiteral("NfEntrIMat"), c.nota.CodEmpresa + c.numero + c.nota.CodFornec + c.codMat, c.opcao,
                 QString(), m_conexao);
  // Consignment quantities follow the change of the item, in the entry unit.
  const double variacao = c.item.Quantidade - c.qtdAnterior;
  if (c.lidas->entConsig)
    consignacaoEntrada(c, variacao);
  else if (c.lidas->devConsig)
    consignacaoDevolucao(c, variacao);
  gravaLinhaItem(c);
  // The description of a material without a record has no other home, so it is kept with the
  // document.
  if (c.semCadastro) gravaMatNCad(c);
  if (c.lidas->atualEst && !c.semCadastro) gravaMovimento(c);
  if (IntegracaoAtiva)
    mvInteg(QStringLiteral("NfEntrIMat"),
            c.nota.CodEmpresa + ';' + c.numero + ';' + c.nota.CodFornec + ';' + c.codMat, c.opcao, linhaGravada(c));
}

// Deletes the item and undoes its effects. The consignment is reversed by the saved quantity, not
// by the one on screen, since only the saved one was ever entered there.
void TGravaItemEntMatBO::exclui(TContexto& c)
{
  // The item shown is converted as in an inclusion (and warns alike).
  converte(c);
  if (c.lidas->usarLog)
    PGravaMovLog(QStringLiteral("NfEntrIMat"), c.nota.CodEmpresa + c.numero + c.nota.CodFornec + c.codMat,
                 QStringLiteral("E"), QString(), m_conexao);
  // Uses the row leContexto holds locked. The zero quantity and price are placeholders: the
  // deletion branch looks only at the supplier.
  PEstatisticaProd(m_conexao, *c.material, QStringLiteral("E"), c.codMat, c.lidas->dataTexto, 0, 0, c.nota.CodFornec);
  // What the item brought into the consignment books goes with it.
  if (c.lidas->entConsig)
    consignacaoEntrada(c, -c.qtdAnterior);
  else if (c.lidas->devConsig)
    consignacaoDevolucao(c, -c.qtdAnterior);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("DELETE FROM NFENTRIMAT WHERE CODEMPRESA = :E AND NUMERONF = :N AND CODFORNEC = :F"
                          " AND CODMAT = :M"));
  gie_vincula(q, {{"E", c.nota.CodEmpresa}, {"N", c.numero}, {"F", c.nota.CodFornec}, {"M", c.codMat}});
  q.ExecSQL();
  if (c.lidas->atualEst && !c.semCadastro) {
    // False means every date: nothing of the item's movements may remain, unlike in an alteration.
    excluiMovimentos(c, false);
    // Where the product's stock is carried by another material, the
    // movements of the entry under that code go with the item too.
    QString controla = c.codMat;
    PCodMatControlaEstoque(m_conexao, controla);
    // Skipped when the code did not change, as those movements were deleted just above.
    if (controla != c.codMat) excluiMovimentos(c, false, controla);
    if (m_quantidadeLiberada && c.item.GravaLotes) excluiLotes(c);
  }
}

// Opens the item row of this entry. colunas and fim are pasted into the statement as they are, so
// they must be fixed text of the program and never typed values.
void TGravaItemEntMatBO::abreLinhaItem(const TContexto& c, TConsulta& q, const char* colunas, const char* fim)
{
  q.Close();
  q.setSQL(QStringLiteral("SELECT ") + QLatin1String(colunas) +
           QStringLiteral(" FROM NFENTRIMAT WHERE CODEMPRESA = :E AND NUMERONF = :N AND CODFORNEC = :F"
                          " AND CODMAT = :M") + QLatin1String(fim));
  gie_vincula(q, {{"E", c.nota.CodEmpresa}, {"N", c.numero}, {"F", c.nota.CodFornec}, {"M", c.codMat}});
  q.Open();
}

// Must not be called before gravaLinhaItem in the same run: the first reading is kept, and an
// earlier one would hand the old values to the cost formula and to the integration row.
TConsulta& TGravaItemEntMatBO::linhaGravada(TContexto& c)
{
  // Nothing the movement, its lots or their procedures write changes the
  // item row: one reading after the row is written serves to the end.
  if (!c.gravada) {
    c.gravada = std::make_unique<TConsulta>(m_conexao);
    abreLinhaItem(c, *c.gravada);
  }
  return *c.gravada;
}

// Updates the row when leContexto found it, otherwise inserts it. An inclusion always inserts and
// lets the key refuse a duplicate, which PGravaItem turns into the message for the user.
void TGravaItemEntMatBO::gravaLinhaItem(TContexto& c)
{
  const TItemEntMat& i = c.item;
  QString cfop = i.Cfop.trimmed();
  // A blank CFOP takes the first four characters of the header's NOP; one that was typed is kept.
  if (cfop.isEmpty()) cfop = c.lidas->nop.left(4);
  TConsulta q(m_conexao);
  if (c.existia)
    q.setSQL(QStringLiteral(
      "UPDATE NFENTRIMAT SET QUANTIDADE = :QUANTIDADE, QTDUNIDSAIDA = :QTDUNIDSAIDA, PRECONF = :PRECONF,"
      " PRECOUNIDSAIDA = :PRECOUNIDSAIDA, ALIQIPI = :ALIQIPI, CSTIPI = :CSTIPI, ALIQICM = :ALIQICM,"
      " TIPOFISC = :TIPOFISC, DESCVLR = :DESCVLR, DESCVLRUNIDSAIDA = :DESCVLRUNIDSAIDA, BASEICM = :BASEICM,"
      " CFOP = :CFOP, CODTRIBUT = :CODTRIBUT, ALIQINTERNADIF = :ALIQINTERNADIF, BASEINTERNADIF = :BASEINTERNADIF,"
      " CSTPIS = :CSTPIS, CSTCOFINS = :CSTCOFINS, ALIQPIS = :ALIQPIS, ALIQCOFINS = :ALIQCOFINS, VLRPIS = :VLRPIS,"
      " VLRCOFINS = :VLRCOFINS WHERE CODEMPRESA = :CODEMPRESA AND NUMERONF = :NUMERONF AND CODFORNEC = :CODFORNEC"
      " AND CODMAT = :CODMAT"));
  else
    q.setSQL(QStringLiteral(
      "INSERT INTO NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, QTDUNIDSAIDA, PRECONF,"
      " PRECOUNIDSAIDA, ALIQIPI, CSTIPI, ALIQICM, TIPOFISC, DESCVLR, DESCVLRUNIDSAIDA, BASEICM, CFOP, CODTRIBUT,"
      " ALIQINTERNADIF, BASEINTERNADIF, CSTPIS, CSTCOFINS, ALIQPIS, ALIQCOFINS, VLRPIS, VLRCOFINS) VALUES"
      " (:CODEMPRESA, :NUMERONF, :CODFORNEC, :CODMAT, :QUANTIDADE, :QTDUNIDSAIDA, :PRECONF, :PRECOUNIDSAIDA,"
      " :ALIQIPI, :CSTIPI, :ALIQICM, :TIPOFISC, :DESCVLR, :DESCVLRUNIDSAIDA, :BASEICM, :CFOP, :CODTRIBUT,"
      " :ALIQINTERNADIF, :BASEINTERNADIF, :CSTPIS, :CSTCOFINS, :ALIQPIS, :ALIQCOFINS, :VLRPIS, :VLRCOFINS)"));
  // Both statements use the same parameter names, so one list serves them; a column added to one
  // must be added to the other and here. Text codes are trimmed and cut to a fixed length before
  // binding.
  gie_vincula(q, {{"CODEMPRESA", c.nota.CodEmpresa}, {"NUMERONF", c.numero}, {"CODFORNEC", c.nota.CodFornec},
                  {"CODMAT", c.codMat}, {"QUANTIDADE", i.Quantidade}, {"QTDUNIDSAIDA", c.saida.quantidade},
                  {"PRECONF", i.PrecoNf}, {"PRECOUNIDSAIDA", c.saida.preco}, {"ALIQIPI", i.AliqIpi},
                  {"CSTIPI", i.CstIpi.trimmed().left(2)}, {"ALIQICM", i.AliqIcm},
                  {"TIPOFISC", i.TipoFisc.trimmed().left(1)}, {"DESCVLR", i.DescVlr},
                  {"DESCVLRUNIDSAIDA", c.saida.desconto}, {"BASEICM", i.BaseIcm}, {"CFOP", cfop.left(4)},
                  {"CODTRIBUT", i.Cst.trimmed().left(3)}, {"ALIQINTERNADIF", i.DifAliq},
                  {"BASEINTERNADIF", i.BaseInt}, {"CSTPIS", i.CstPis.trimmed().left(2)},
                  {"CSTCOFINS", i.CstCofins.trimmed().left(2)}, {"ALIQPIS", i.AliqPis}, {"ALIQCOFINS", i.AliqCofins},
                  {"VLRPIS", i.VlrPis}, {"VLRCOFINS", i.VlrCofins}});
  q.ExecSQL();
}

// Tries the update first and inserts only when no row was touched, so saving the item again
// replaces the description instead of hitting the key.
void TGravaItemEntMatBO::gravaMatNCad(TContexto& c)
{
  TConsulta q(m_conexao);
  const QString where = QStringLiteral(" WHERE CODEMPRESA = :E AND TIPOAGENTE = 'F' AND CODIGOAGENTE = :F"
                                       " AND DOCUMENTO = :D AND CODMAT = :M AND CODGRADE = '0000' AND TIPOMOV = '01'");
  const auto vincula = [&] {
    // Binds by name, which lets the same five values serve the update and the insert; setSQL
    // changes the statement, so they are bound again for the second.
    gie_vincula(q, {{"E", c.nota.CodEmpresa}, {"F", c.nota.CodFornec}, {"D", c.numero}, {"M", c.codMat},
                    {"X", c.item.Descricao.trimmed().toUpper().left(50)}});
  };
  q.setSQL(QStringLiteral("UPDATE MATNCAD SET DESCRICAO = :X") + where);
  vincula();
  q.ExecSQL();
  if (q.RowsAffected() > 0) return;
  q.setSQL(QStringLiteral("INSERT INTO MATNCAD (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE,"
                          " TIPOMOV, DESCRICAO) VALUES (:E, 'F', :F, :D, :M, '0000', '01', :X)"));
  vincula();
  q.ExecSQL();
}

// Reads the cost once and keeps it in the context, so that consignment and cost fallback see the
// same value even if one of them asks after the movement. Without a row in COMPMATERIAL the cost
// is 0.
double TGravaItemEntMatBO::custoAtual(TContexto& c)
{
  if (!c.custoAtual) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT PRECOCUSTO FROM COMPMATERIAL WHERE CODMAT = :M AND CODEMPRESA = :E"));
    gie_param(q, "M", c.codMat);
    gie_param(q, "E", c.nota.CodEmpresa);
    q.Open();
    c.custoAtual = gie_num(q, "PRECOCUSTO");
  }
  return *c.custoAtual;
}

// Evaluates the formula from PARAMAT over the header, the saved item row, the material and the
// supplier's state. Without a formula the cost is 0; with an invalid one the user is warned once
// and the current cost is kept.
double TGravaItemEntMatBO::precoCusto(TContexto& c)
{
  const QString& formula = c.lidas->formula;
  if (formula.isEmpty()) return 0;
  TPrecoCustoItemEntMat calculo;
  calculo.PCarrega(*c.lidas->cabecalho, linhaGravada(c), *c.material, c.lidas->ufFornecedor);
  TPrecoCustoItemEntMat::TResultado resultado;
  const double custo = calculo.FPrecoCusto(formula, &resultado);
  if (resultado != TPrecoCustoItemEntMat::TResultado::FormulaInvalida) return custo;
  if (!c.avisos->contains(QStringLiteral("formula"))) {
    c.avisos->insert(QStringLiteral("formula"));
    TMessageUtil::FAlerta(QString::fromUtf8(kAvisoFormulaPrecoCusto));
  }
  return custoAtual(c);
}

// Posts the stock movement of the item, then its lots and its integration row. Quantity goes in
// the unit of issue while the entry price goes as typed.
void TGravaItemEntMatBO::gravaMovimento(TContexto& c)
{
  m_numOrdAtual = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  // Computed before any movement is deleted or written, since with an invalid formula it falls
  // back on the cost that the movement may change.
  const double custo = precoCusto(c);
  // Removes what the item had posted under an earlier entry date. The movement on the current date
  // is left for the procedure, which receives operation "A". If the header went from the 10th to
  // the 12th, the one of the 10th is deleted here.
  if (c.opcao == QLatin1String("A")) excluiMovimentos(c, true);
  // A false result becomes an exception, because returning normally would let PGravaItem commit an
  // item without its stock.
  if (!FGrava_MvGeralMat(procedimento(), c.empEstoque, c.codMat, kGradeMovimento, c.lidas->dataTexto, QStringLiteral("F"),
                         c.nota.CodFornec, kTipoEntrada, c.numero, c.saida.quantidade, custo, c.item.PrecoNf,
                         QString(), c.opcao))
    throw EGravaItemEntMat(QString(), true);
  gravaLotes(c);
  mvIntegMovimento(c, kGradeMovimento, c.lidas->dataEntrada, c.opcao);
}

// Reads the movement back by its key and queues it for integration. The movement must exist when
// this runs: after the write for a save, before the deletion for a removal.
void TGravaItemEntMatBO::mvIntegMovimento(const TContexto& c, const QString& grade, const QDate& data,
                                          const QString& acao)
{
  if (!IntegracaoAtiva) return;
  TConsulta mov(m_conexao);
  mov.setSQL(QStringLiteral("SELECT * FROM MVGERALMAT WHERE CODEMPRESA = :E AND CODMAT = :M AND CODGRADE = :G"
                            " AND DT_MOVIMENTO = :D AND TIPOAGENTE = 'F' AND CODIGOAGENTE = :F AND TIPOMOV = '01'"
                            " AND DOCUMENTO = :N"));
  // Uses the branch that holds the stock, the one the movement was written under, not the entry's
  // branch.
  gie_vincula(mov, {{"E", c.empEstoque}, {"M", c.codMat}, {"G", grade}, {"D", gie_dataOuNula(data)},
                    {"F", c.nota.CodFornec}, {"N", c.numero}});
  mov.Open();
  // The grade is always written "000" in the key.
  mvInteg(QStringLiteral("MvGeralMat"),
          c.empEstoque + ';' + c.codMat + QStringLiteral(";000;F;") + c.nota.CodFornec + ';' + c.numero + ';' +
            data.toString(QStringLiteral("dd/MM/yyyy")),
          acao, mov);
}

// Created on first use and kept, so the items of one entry and the deletions of excluiMovimentos
// share the same procedure object.
TProcedimentoBanco* TGravaItemEntMatBO::procedimento()
{
  static const QStringList kParametros = {"PCODEMPRESA", "PCODMAT",  "PCODGRADE",    "PDT_MOVIMENTO", "PTIPOAGENTE",
                                          "PCODIGOAGENTE", "PTIPOMOV", "PDOCUMENTO", "PQUANTIDADE",   "PPRECOCUSTO",
                                          "PPRECOENTRADA", "PTURNO",   "POPERACAO"};
  if (!m_procedimento)
    m_procedimento = std::make_unique<TProcedimentoBanco>(m_conexao, QStringLiteral("PGRAVA_MVGERALMAT"), kParametros);
  return m_procedimento.get();
}

// Deletes, through the same procedure that writes them, the movements this entry posted for the
// material. With soOutrasDatas the one on the present entry date is spared. outroCodigo, when
// given, takes the place of the item's code.
void TGravaItemEntMatBO::excluiMovimentos(TContexto& c, bool soOutrasDatas, const QString& outroCodigo)
{
  const QString& codMat = outroCodigo.isEmpty() ? c.codMat : outroCodigo;
  struct TMov {
    QDate data;
    QString grade;
    double quantidade = 0, custo = 0;
  };
  QList<TMov> movs;
  TConsulta q(m_conexao);
  // One line per date and grade, with the quantities summed: two rows of 3 and 4 on one date and
  // grade are undone by a single call with 7.
  q.setSQL(QStringLiteral("SELECT DT_MOVIMENTO, CODGRADE, SUM(QUANTIDADE) AS QUANTIDADE, MAX(PRECOCUSTO) AS PRECOCUSTO"
                          " FROM MVGERALMAT WHERE CODEMPRESA = :E AND TIPOAGENTE = 'F' AND CODIGOAGENTE = :F"
                          " AND TIPOMOV = '01' AND CODMAT = :M AND DOCUMENTO = :N GROUP BY DT_MOVIMENTO, CODGRADE"));
  gie_vincula(q, {{"E", c.empEstoque}, {"F", c.nota.CodFornec}, {"M", codMat}, {"N", c.numero}});
  // The list is completed and the query closed before the first deletion, so the procedure does
  // not alter rows still being read.
  for (q.Open(); !q.Eof(); q.Next()) {
    TMov m{gie_data(q, "DT_MOVIMENTO"), gie_txt(q, "CODGRADE"), gie_num(q, "QUANTIDADE"), gie_num(q, "PRECOCUSTO")};
    if (soOutrasDatas && m.data == c.lidas->dataEntrada) continue;
    movs << m;
  }
  q.Close();
  if (movs.isEmpty()) return;
  for (const TMov& m : movs) {
    // The integration row below has to come before the procedure call, as it is filled from the
    // movement that call deletes.
    const QString data = m.data.toString(QStringLiteral("dd/MM/yyyy"));
    // A deleted item leaves no integration row.
    if (soOutrasDatas) mvIntegMovimento(c, m.grade, m.data, QStringLiteral("E"));
    if (!FGrava_MvGeralMat(procedimento(), c.empEstoque, codMat, m.grade, data, QStringLiteral("F"), c.nota.CodFornec,
                           kTipoEntrada, c.numero, m.quantidade, m.custo, 0, QString(), QStringLiteral("E")))
      throw EGravaItemEntMat(QString(), true);
  }
}

// Keeps the supplier's consignment of this invoice in step with the item. variacao is signed: an
// item going from 10 to 7 arrives as -3 and lowers the stored quantity by 3, and a deletion
// arrives as the whole saved quantity, negative.
void TGravaItemEntMatBO::consignacaoEntrada(TContexto& c, double variacao)
{
  TConsulta q(m_conexao);
  const bool achou = FLocalizaConsignacao(q, QStringLiteral("MercCon"), c.nota.CodEmpresa, c.nota.CodFornec,
                                          QStringLiteral("F"), c.numero, QStringLiteral("A"), c.codMat, {}, {});
  if (achou) {
    const QString where = QStringLiteral(" WHERE CODEMPRESA = :E AND CODIGOAGENTE = :F AND TIPOAGENTE = 'F'"
                                         " AND DOCUMENTO = :N AND TIPOMOVCONSIG = 'A' AND CODPROD = :M AND CODGRADE = :G");
    // The grade comes from the row that was found, not from the fixed "000", so the update reaches
    // exactly that row.
    const QString grade = gie_txt(q, "CODGRADE");
    TConsulta u(m_conexao);
    const auto vincula = [&] {
      gie_vincula(u, {{"E", c.nota.CodEmpresa}, {"F", c.nota.CodFornec}, {"N", c.numero}, {"M", c.codMat},
                      {"G", grade}});
    };
    if (c.opcao == QLatin1String("E")) {
      // A deletion changes the quantity only; if part was already settled the row survives, with
      // its cost and price as they were.
      u.setSQL(QStringLiteral("UPDATE MERCCON SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + :Q") + where);
    } else {
      u.setSQL(QStringLiteral("UPDATE MERCCON SET PR_CUSTO = :C, VALORUNIT = :V,"
                              " QUANTIDADE = COALESCE(QUANTIDADE, 0) + :Q") + where);
      gie_param(u, "C", custoAtual(c));
      gie_param(u, "V", c.item.PrecoNf);
    }
    gie_param(u, "Q", variacao);
    vincula();
    u.ExecSQL();
    // A consignment nothing is left of, and nothing was settled from, goes.
    u.setSQL(QStringLiteral("DELETE FROM MERCCON") + where +
             QStringLiteral(" AND COALESCE(QUANTIDADE, 0) <= 0 AND COALESCE(QUANTIDADEBAIXADA, 0) = 0"));
    vincula();
    u.ExecSQL();
    return;
  }
  // Nothing was entered, so a deletion has nothing to take back.
  if (c.opcao == QLatin1String("E")) return;
  TConsulta u(m_conexao);
  u.setSQL(QStringLiteral("INSERT INTO MERCCON (CODEMPRESA, CODIGOAGENTE, TIPOAGENTE, DOCUMENTO, TIPOMOVCONSIG, CODPROD,"
                          " CODGRADE, DT_MOVIMENTO, PR_CUSTO, VALORUNIT, QUANTIDADE, QUANTIDADEBAIXADA) VALUES"
                          " (:E, :F, 'F', :N, 'A', :M, '000', :D, :C, :V, :Q, 0)"));
  // A new row takes the whole quantity of the item, not the change. An item altered from 10 to 12
  // whose consignment does not exist yet enters 12.
  gie_vincula(u, {{"E", c.nota.CodEmpresa}, {"F", c.nota.CodFornec}, {"N", c.numero}, {"M", c.codMat},
                  {"D", gie_dataHora(c.lidas->dataEntrada)}, {"C", custoAtual(c)}, {"V", c.item.PrecoNf},
                  {"Q", c.item.Quantidade}});
  u.ExecSQL();
}

// Goes by the change and not by the operation: an increase settles more of the open consignments,
// a decrease gives back, and an unchanged quantity touches nothing. From 10 to 12 settles 2;
// deleting the item gives back all 10.
void TGravaItemEntMatBO::consignacaoDevolucao(TContexto& c, double variacao)
{
  // Return consignments are recorded under a customer code, so a supplier without one has none to
  // settle.
  if (c.lidas->clienteDoFornecedor.isEmpty()) return;
  if (variacao > kResto)
    baixaDevolucao(c, variacao);
  else if (variacao < -kResto)
    estornaDevolucao(c, -variacao);
}

// Spreads the quantity over the open consignments from the oldest on. With 4 and 10 open and 6 to
// settle, the first takes 4 and the second 2. Any quantity beyond the total open is written off
// nowhere.
void TGravaItemEntMatBO::baixaDevolucao(TContexto& c, double quantidade)
{
  struct TAberta {
    QString empresa, tipoAgente, documento, grade;
    double aberto = 0;
  };
  QList<TAberta> abertas;
  TConsulta q(m_conexao);
  // Not restricted to the entry's branch, which is why the branch of each row is kept for the
  // update below.
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, TIPOAGENTE, DOCUMENTO, CODGRADE, QUANTIDADE, QUANTIDADEBAIXADA"
                          " FROM MERCCON WHERE CODIGOAGENTE = :C AND CODPROD = :M AND TIPOMOVCONSIG = 'B'"
                          " AND QUANTIDADE > COALESCE(QUANTIDADEBAIXADA, 0) ORDER BY DT_MOVIMENTO"));
  gie_param(q, "C", c.lidas->clienteDoFornecedor);
  gie_param(q, "M", c.codMat);
  // Collected in full before updating, because the updates change QUANTIDADEBAIXADA, the very
  // column this selection filters on.
  for (q.Open(); !q.Eof(); q.Next())
    abertas << TAberta{gie_txt(q, "CODEMPRESA"), gie_txt(q, "TIPOAGENTE"), gie_txt(q, "DOCUMENTO"),
                       gie_txt(q, "CODGRADE"), gie_num(q, "QUANTIDADE") - gie_num(q, "QUANTIDADEBAIXADA")};
  q.Close();
  double resto = quantidade;
  for (const TAberta& a : abertas) {
    if (resto <= kResto) break;
    // Never more than is open on the row, so this step cannot settle a consignment beyond the
    // quantity read.
    const double baixa = std::min(resto, a.aberto);
    TConsulta u(m_conexao);
    u.setSQL(QStringLiteral("UPDATE MERCCON SET QUANTIDADEBAIXADA = COALESCE(QUANTIDADEBAIXADA, 0) + :Q"
                            " WHERE CODEMPRESA = :E AND CODIGOAGENTE = :C AND TIPOAGENTE = :T AND DOCUMENTO = :D"
                            " AND TIPOMOVCONSIG = 'B' AND CODPROD = :M AND CODGRADE = :G"));
    gie_vincula(u, {{"Q", baixa}, {"E", a.empresa}, {"C", c.lidas->clienteDoFornecedor}, {"T", a.tipoAgente},
                    {"D", a.documento}, {"M", c.codMat}, {"G", a.grade}});
    u.ExecSQL();
    // One write-off row per consignment settled.
    const QString where = QStringLiteral(" WHERE CODEMPRESA = :E AND CODIGOAGENTE = :F AND TIPOAGENTE = 'F'"
                                         " AND DOCUMENTO = :N AND CODPROD = :M AND TIPOMOVCONSIG = 'B'"
                                         " AND DOCUMENTOBAIXADO = :B");
    TConsulta e(m_conexao);
    // When the item is increased again, the amount is added to the write-off already recorded for
    // that document; only when no row is touched is one inserted.
    e.setSQL(QStringLiteral("UPDATE ESPECON SET QUANTIDADEBAIXA = COALESCE(QUANTIDADEBAIXA, 0) + :Q") + where);
    gie_vincula(e, {{"Q", baixa}, {"E", c.nota.CodEmpresa}, {"F", c.nota.CodFornec}, {"N", c.numero},
                    {"M", c.codMat}, {"B", a.documento}});
    e.ExecSQL();
    if (e.RowsAffected() == 0) {
      // The next SEQUENCIA is the highest of this document and product plus one, and 1 for the
      // first. estornaDevolucao uses this number both to order and to identify the write-offs.
      e.setSQL(QStringLiteral(
        "INSERT INTO ESPECON (CODEMPRESA, CODIGOAGENTE, TIPOAGENTE, DOCUMENTO, DOCUMENTOBAIXADO, TIPOMOVCONSIG,"
        " CODPROD, CODGRADE, DT_MOVIMENTO, QUANTIDADEBAIXA, SEQUENCIA) SELECT :E, :F, 'F', :N, :B, 'B', :M, '000', :D,"
        " :Q, COALESCE(MAX(SEQUENCIA), 0) + 1 FROM ESPECON WHERE CODEMPRESA = :E2 AND CODIGOAGENTE = :F2"
        " AND TIPOAGENTE = 'F' AND DOCUMENTO = :N2 AND CODPROD = :M2"));
      gie_vincula(e, {{"E", c.nota.CodEmpresa}, {"F", c.nota.CodFornec}, {"N", c.numero}, {"B", a.documento},
                      {"M", c.codMat}, {"D", gie_dataHora(c.lidas->dataEntrada)}, {"Q", baixa}, {"E2", c.nota.CodEmpresa},
                      {"F2", c.nota.CodFornec}, {"N2", c.numero}, {"M2", c.codMat}});
      e.ExecSQL();
    }
    resto -= baixa;
  }
}

// Gives back write-offs from the latest to the earliest. With write-offs 1 of 4 and 2 of 2 and 3
// to return, number 2 is deleted and number 1 goes down from 4 to 3.
void TGravaItemEntMatBO::estornaDevolucao(TContexto& c, double quantidade)
{
  struct TBaixa {
    int sequencia = 0;
    QString documentoBaixado;
    double quantidade = 0;
  };
  QList<TBaixa> baixas;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT SEQUENCIA, DOCUMENTOBAIXADO, QUANTIDADEBAIXA FROM ESPECON WHERE CODEMPRESA = :E"
                          " AND CODIGOAGENTE = :F AND TIPOAGENTE = 'F' AND DOCUMENTO = :N AND CODPROD = :M"
                          " AND TIPOMOVCONSIG = 'B' ORDER BY SEQUENCIA DESC"));
  gie_vincula(q, {{"E", c.nota.CodEmpresa}, {"F", c.nota.CodFornec}, {"N", c.numero}, {"M", c.codMat}});
  // Read to the end first, since the loop below deletes and changes rows of the same table.
  for (q.Open(); !q.Eof(); q.Next())
    baixas << TBaixa{q.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), gie_txt(q, "DOCUMENTOBAIXADO"),
                     gie_num(q, "QUANTIDADEBAIXA")};
  q.Close();
  double resto = quantidade;
  for (const TBaixa& b : baixas) {
    if (resto <= kResto) break;
    const double volta = std::min(resto, b.quantidade);
    TConsulta u(m_conexao);
    // A write-off returned in full is deleted instead of being left at zero; the tolerance also
    // catches what rounding leaves over.
    if (b.quantidade - volta <= kResto)
      u.setSQL(QStringLiteral("DELETE FROM ESPECON WHERE CODEMPRESA = :E AND CODIGOAGENTE = :F AND TIPOAGENTE = 'F'"
                              " AND DOCUMENTO = :N AND CODPROD = :M AND SEQUENCIA = :S"));
    else {
      u.setSQL(QStringLiteral("UPDATE ESPECON SET QUANTIDADEBAIXA = QUANTIDADEBAIXA - :Q WHERE CODEMPRESA = :E"
                              " AND CODIGOAGENTE = :F AND TIPOAGENTE = 'F' AND DOCUMENTO = :N AND CODPROD = :M"
                              " AND SEQUENCIA = :S"));
      gie_param(u, "Q", volta);
    }
    gie_vincula(u, {{"E", c.nota.CodEmpresa}, {"F", c.nota.CodFornec}, {"N", c.numero}, {"M", c.codMat},
                    {"S", b.sequencia}});
    u.ExecSQL();
    u.setSQL(QStringLiteral("UPDATE MERCCON SET QUANTIDADEBAIXADA = COALESCE(QUANTIDADEBAIXADA, 0) - :Q"
                            " WHERE CODIGOAGENTE = :C AND DOCUMENTO = :D AND TIPOMOVCONSIG = 'B' AND CODPROD = :M"));
    gie_vincula(u, {{"Q", volta}, {"C", c.lidas->clienteDoFornecedor}, {"D", b.documentoBaixado}, {"M", c.codMat}});
    u.ExecSQL();
    resto -= volta;
  }
}

// Replaces the item's saved lots by the typed ones. Does nothing without lot control, when the
// item does not ask for lots, or when leContexto found that lots of the entry had already left.
void TGravaItemEntMatBO::gravaLotes(TContexto& c)
{
  if (!m_lotes || !c.item.GravaLotes || !m_quantidadeLiberada || m_lotes->ControleLote() != QLatin1String("S"))
    return;
  // Comes before conflitoDeLotes: the item's own lots from an earlier save would otherwise be
  // found there and refused as belonging to another invoice.
  m_lotes->PExcluiMvLotesMat(c.nota.CodEmpresa, kTipoEntrada, c.numero, c.codMat, {}, {}, c.nota.CodFornec);
  m_lotes->FVerificaMvLotesMat(c.codMat);
  conflitoDeLotes(c);
  m_lotes->PGravaMvLotesMat();
  m_lotes->PGravaLotesMat(c.nota.CodEmpresa, kTipoEntrada, c.nota.CodFornec, c.numero, c.codMat, c.lidas->dataEntrada,
                          c.item.PrecoNf, 0);
}

// The lot movements of an entry are keyed without the supplier: a lot of
// this material already entered by another supplier's invoice of the same
// number cannot be entered again by this one.
void TGravaItemEntMatBO::conflitoDeLotes(TContexto& c)
{
  // The lots typed on screen, held in memory; they are checked one by one before any is written.
  const TDadosMemoria& tmp = m_lotes->MvLotesMatTmp();
  // With no set of typed lots open there is nothing to compare.
  if (!tmp.Active()) return;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODFORNEC FROM MVLOTESMAT WHERE CODEMPRESA = :E AND TIPOMOV = :T"
                          " AND DOCUMENTO = :D AND CODMAT = :M AND CODLOTE = :L"));
  for (int linha : tmp.linhasVisiveis()) {
    const auto campo = [&](const char* nome) { return tmp.valor(linha, QString::fromLatin1(nome)).toString(); };
    gie_vincula(q, {{"E", campo("CODEMPRESA")}, {"T", campo("TIPOMOV")}, {"D", campo("DOCUMENTO")},
                    {"M", campo("CODMAT")}, {"L", campo("CODLOTE")}});
    // The first match stops the save with a message naming the lot and the other supplier. A lot
    // committed by another workstation after this check is still refused by the key of MVLOTESMAT,
    // which PGravaItem translates.
    q.Open();
    if (!q.IsEmpty())
      throw EGravaItemEntMat(gie_msgLoteLancado(campo("CODLOTE").trimmed(), campo("CODMAT").trimmed(),
                                                campo("DOCUMENTO").trimmed(), gie_txt(q, "CODFORNEC")));
    q.Close();
  }
}

// Removes the lot movements before the lots themselves. It tests only lot control; exclui has
// already checked that the item has lots and that none has left.
void TGravaItemEntMatBO::excluiLotes(TContexto& c)
{
  if (!m_lotes || m_lotes->ControleLote() != QLatin1String("S")) return;
  m_lotes->PExcluiMvLotesMat(c.nota.CodEmpresa, kTipoEntrada, c.numero, c.codMat, {}, {}, c.nota.CodFornec);
  m_lotes->PExcluiLotesMat(c.nota.CodEmpresa, kTipoEntrada, c.nota.CodFornec, c.numero, c.codMat);
}

// Queues a row for integration with the current record of origem. The insert statement is created
// once and reused, as one save can write several such rows.
void TGravaItemEntMatBO::mvInteg(const QString& tabela, const QString& chave, const QString& acao, TConsulta& origem)
{
  if (!m_insereMvInteg) {
    m_insereMvInteg = std::make_unique<TConsulta>(m_conexao);
    m_insereMvInteg->setSQL(kSqlInsereMvInteg);
  }
  PGravaMvIntegQuery(tabela, chave, acao, origem, tabela, *m_insereMvInteg);
}

// For callers that have not read the material. The lock lasts as long as the transaction, so one
// must be open on the connection from this read to the end of the write.
void TGravaItemEntMatBO::PEstatisticaProd(TConexaoBanco* conexao, const QString& operacao, const QString& codMat,
                                          const QString& dataEntrada, double quantidade, double preco,
                                          const QString& codFornec)
{
  TConsulta m(conexao);
  // Held from the read to the write: two entries of one material keep both
  // their slots.
  m.setSQL(QStringLiteral("SELECT * FROM MATERIAIS WHERE CODMAT = :M FOR UPDATE WITH LOCK"));
  gie_param(m, "M", codMat);
  m.Open();
  PEstatisticaProd(conexao, m, operacao, codMat, dataEntrada, quantidade, preco, codFornec);
}

// Works on a row the caller has already read and holds locked; a row read without the lock could
// overwrite slots written meanwhile by another entry. It needs the twelve columns of the three
// last entries in m.
void TGravaItemEntMatBO::PEstatisticaProd(TConexaoBanco* conexao, const TConsulta& m, const QString& operacao,
                                          const QString& codMat, const QString& dataEntrada, double quantidade,
                                          double preco, const QString& codFornec)
{
  // A code without a record in MATERIAIS has no slots to keep.
  if (m.IsEmpty()) return;
  struct TSlot {
    QVariant data;
    double quantidade = 0, preco = 0;
    QString fornec;
  };
  TSlot s[3];
  for (int i = 0; i < 3; ++i) {
    const QByteArray n = QByteArray::number(i + 1);
    const QDate d = gie_data(m, ("DATA_ULT_ENT" + n).constData());
    s[i] = {gie_dataOuNula(d), gie_num(m, ("QUANT_ULT_ENT" + n).constData()), gie_num(m, ("PR_ULT_ENT" + n).constData()),
            gie_txt(m, ("FORNEC_ULT_ENT" + n).constData())};
  }
  // Closes the gap left by the first slot of this supplier. With A, B, C and a deletion for B, the
  // result is A, C and an empty third slot. Only one slot is removed, even if the supplier holds
  // more.
  if (operacao == QLatin1String("E")) {
    if (s[0].fornec == codFornec) {
      s[0] = s[1];
      s[1] = s[2];
    } else if (s[1].fornec == codFornec) {
      s[1] = s[2];
    } else if (s[2].fornec != codFornec) {
      // The supplier is in none of the three slots, the entry having been pushed out by later
      // ones, so nothing is written.
      return;
    }
    s[2] = TSlot{};
  } else {
    // Moved from the end backwards; copying the first slot down before the second would lose the
    // second.
    s[2] = s[1];
    s[1] = s[0];
    // Expects exactly dd/MM/yyyy; any other text gives an invalid date, and the slot is stored
    // without one.
    const QDate d = QDate::fromString(dataEntrada, QStringLiteral("dd/MM/yyyy"));
    s[0] = {gie_dataOuNula(d), quantidade, preco, codFornec};
  }
  TConsulta u(conexao);
  u.setSQL(QStringLiteral("UPDATE MATERIAIS SET DATA_ULT_ENT1 = :D1, QUANT_ULT_ENT1 = :Q1, PR_ULT_ENT1 = :P1,"
                          " FORNEC_ULT_ENT1 = :F1, DATA_ULT_ENT2 = :D2, QUANT_ULT_ENT2 = :Q2, PR_ULT_ENT2 = :P2,"
                          " FORNEC_ULT_ENT2 = :F2, DATA_ULT_ENT3 = :D3, QUANT_ULT_ENT3 = :Q3, PR_ULT_ENT3 = :P3,"
                          " FORNEC_ULT_ENT3 = :F3 WHERE CODMAT = :M"));
  // All three slots are written back, moved or not, so one statement serves the deletion and the
  // inclusion.
  for (int i = 0; i < 3; ++i) {
    const QString n = QString::number(i + 1);
    u.ParamByName(QStringLiteral("D") + n).setValue(s[i].data);
    u.ParamByName(QStringLiteral("Q") + n).setValue(s[i].quantidade);
    u.ParamByName(QStringLiteral("P") + n).setValue(s[i].preco);
    u.ParamByName(QStringLiteral("F") + n).setValue(s[i].fornec);
  }
  gie_param(u, "M", codMat);
  u.ExecSQL();
}

} // namespace entmat
