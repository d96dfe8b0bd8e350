/*
 * Undoes the payments made under one batch number, in a single transaction that is run again when
 * another station holds a row. FEstornar validates the number and fills a TContexto; estorna locks
 * the liquidation and its link rows, checks cash, cheques, bank and payables, and only then
 * deletes or counter-posts. The link rows tell the branch, the cash number and the cheques, while
 * an older liquidation without them is traced through its own row and its movement numbers. The
 * links are therefore deleted only after the last step that reads them.
 */
#include "payables/liquidation/UEstornoLiquidacaoLote.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "finance/cheques/UChemiti.h"
#include "finance/cheques/UChemitiDAO.h"
#include "finance/liquidacao/ULiqlotepagarportipo.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "parties/creditos/UCreditoFornecedorController.h"
#include <QDateTime>
#include <QRandomGenerator>
#include "payables/comum/UApoioLiquidacao.h"
#include <QThread>
#include <algorithm>
#include <tuple>

namespace {

// Includes the first run, so a held row leads to two repeats at most.
constexpr int ezTentativas = 3;

const QString ezMsgIncompativeis = QStringLiteral("Arquivos incompatíveis. Chamar suporte.");
const QString ezMsgConciliado =
  QStringLiteral("Não é possível estornar um título com movimentação bancária já conciliada.");

// Eof is tested besides IsEmpty because these helpers are also called while a query is being
// walked: past the last row they give an empty value instead of reading a field.
QString ezCampo(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty() || q.Eof()) return {};
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString().trimmed();
}

double ezValor(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty() || q.Eof()) return 0;
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? 0 : f.AsFloat();
}

// No row and a null column give an invalid date, which the period test in verificaCaixa treats as
// a closed day.
QDate ezData(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty() || q.Eof()) return {};
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QDate() : f.AsDateTime().date();
}

// Used in the bank movement keys and also in the date and description of the cash counter-entry,
// so a change of format reaches all of them.
QString ezDataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The overloads choose the setter from the argument's C++ type: ctx.numero is bound as an integer,
// while ctx.texto would be bound as text.
void ezParam(TConsulta& q, const char* nome, const QString& v) { q.ParamByName(QString::fromLatin1(nome)).setAsString(v); }
void ezParam(TConsulta& q, const char* nome, int v) { q.ParamByName(QString::fromLatin1(nome)).setAsInteger(v); }
void ezParam(TConsulta& q, const char* nome, double v) { q.ParamByName(QString::fromLatin1(nome)).setAsFloat(v); }

// The integration switch of the program, set from the parameters read inside
// the reversal and put back afterwards.
class EzIntegracaoNaTransacao {
public:
  // Keeps the present value of the switch and replaces it. The destructor puts it back on every
  // way out of the scope, exceptions included. The switch is global, so called routines that
  // consult it during the reversal see the parameter just read.
  explicit EzIntegracaoNaTransacao(bool ativa) : m_anterior(IntegracaoAtiva) { IntegracaoAtiva = ativa; }
  ~EzIntegracaoNaTransacao() { IntegracaoAtiva = m_anterior; }
  // A copy would put the old value back a second time, at the end of its own life, so copying is
  // ruled out.
  EzIntegracaoNaTransacao(const EzIntegracaoNaTransacao&) = delete;
  EzIntegracaoNaTransacao& operator=(const EzIntegracaoNaTransacao&) = delete;

private:
  bool m_anterior;
};

} // namespace

// One liquidation movement of the number, as read inside the transaction.
struct TEstornoLiquidacaoLoteBO::TMovimentoLote {
  // The six columns name one row of MOVIPAG; the first four alone name its payable.
  QString codEmpresa, tipoDocto, codDocto, codFornec, numOrd, tipoMov;
  double valorMov = 0, valorDesc = 0, jurosMulta = 0;
  QString numDocPgto, codFormaPgto;
  // Its payable, read again under lock.
  QString situacao;
  // The amount the payable must still show when estornaMovimento updates it; a different one
  // refuses the reversal.
  double valorPago = 0;
};

// A bank movement to delete.
struct TEstornoLiquidacaoLoteBO::TBancoLote {
  // Together with dataMov this is the complete key by which excluiBancos finds the row again.
  QString codEmpresa, codBanco, codAgen, conta, numOrd;
  QDate dataMov;
};

// FEstornar sets the input values, estorna and the checks add what they read, and the writing
// steps receive it as const, so they cannot change what was checked.
struct TEstornoLiquidacaoLoteBO::TContexto {
  int numero = 0;
  QString texto;          // the number as text
  QString empresa;        // the logged branch
  QString filial;         // the liquidation's branch
  // Decides where the cash number comes from and whether the links are consulted for bank
  // movements and cheques.
  bool atual = false;     // recorded by links (else an older one-row liquidation)
  bool usarLog = false;
  bool usarInteg = false;
  QDate dataTrabalho;
  // Its cash movement.
  QString numOrdCaixa;
  bool temCaixa = false;  // the cash movement exists
  QString empresaCaixa;
  QDate dataCaixa;
  double valorCaixa = 0;
  QString centroCusto;
  bool caixaAberto = false; // its day is still open: it is deleted, not counter-posted
  QString contaEstorno;
  QList<TMovimentoLote> movimentos;
  QList<TBancoLote> bancos;
  QStringList vistos;     // the movements the user was shown; empty: not checked
};

// The connection is borrowed and must outlive this object.
TEstornoLiquidacaoLoteBO::TEstornoLiquidacaoLoteBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

TEstornoLiquidacaoLoteBO::~TEstornoLiquidacaoLoteBO() = default;

namespace {

// "LL" and the number with ten digits: the bank movements' origin document.
QString ezDocOrigem(int numero) { return QStringLiteral("LL") + QString::number(numero).rightJustified(10, QLatin1Char('0')); }

} // namespace

TResultadoEstornoLote TEstornoLiquidacaoLoteBO::FEstornar(const QString& numLiquidacao)
{
  // The empty list turns off the comparison with the movements shown to the user.
  return FEstornar(numLiquidacao, {});
}

// Runs estorna until it succeeds, refuses or uses up its attempts. Inside a transaction of the
// caller nothing is committed, rolled back or repeated here, so after an exception the caller has
// to undo the partial writes.
TResultadoEstornoLote TEstornoLiquidacaoLoteBO::FEstornar(const QString& numLiquidacao,
                                                          const QStringList& movimentosVistos)
{
  m_tentativas = 0;
  bool ok = false;
  // Parsed with 64 bits so that a value beyond the int range is seen and refused instead of
  // wrapping: 2147483648 parses but fails the limit. Surrounding blanks are accepted; "12a", 0 and
  // negative numbers are not.
  const qlonglong numero = numLiquidacao.trimmed().toLongLong(&ok);
  if (!ok || numero <= 0 || numero > 2147483647LL)
    throw EEstornoLiquidacaoLote(QStringLiteral("Número de liquidação inválido."));

  TContexto ctx;
  for (const QString& n : movimentosVistos) ctx.vistos << n.trimmed();
  ctx.numero = int(numero);
  // Written again from the number, so leading zeros disappear: " 00123 " becomes "123", the form
  // excluiCreditos searches for.
  ctx.texto = QString::number(ctx.numero);
  ctx.empresa = (m_empresa.isEmpty() ? EmpresaAtual : m_empresa).trimmed();
  // Settled once before the loop, so the attempts and the rows they write share one working date
  // even when the run passes midnight.
  if (m_dataMovimento.isValid()) ctx.dataTrabalho = m_dataMovimento;
  else {
    const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
    ctx.dataTrabalho = d.isValid() ? d : QDate::currentDate();
  }

  const bool propria = !m_conexao->emTransacao();
  // A failure of the rollback itself is ignored, so that the exception in hand still reaches the
  // caller.
  const auto desfaz = [&] {
    if (!propria) return;
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
  };
  for (;;) {
    ++m_tentativas;
    try {
      if (propria) m_conexao->iniciarTransacao();
      TResultadoEstornoLote r = estorna(ctx);
      if (propria) {
        // Nothing was written when the liquidation is not found, so the transaction is ended
        // without a commit, which also releases the locks taken while looking.
        if (r.Encontrada) m_conexao->confirmar();
        else m_conexao->cancelar();
      }
      return r;
    } catch (const EEstornoLiquidacaoLote&) {
      // These messages are already meant for the user. The handler must come before the broader
      // ones, which would wrap them again.
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      // A conflict inside the caller's transaction is not repeated, since the work done in it
      // before this call could not be replayed from here.
      if (!propria || !lqConflitoAoGravarMovimento(e)) throw EEstornoLiquidacaoLote(e.mensagem());
      if (m_tentativas >= ezTentativas)
        throw EEstornoLiquidacaoLote(QStringLiteral("Não foi possível estornar a liquidação %1: ela está sendo "
                                                    "alterada em outra estação.\r\nTente novamente.")
                                       .arg(ctx.texto));
      // Waits after the rollback, with no locks held; the random part keeps two stations from
      // colliding again in step.
      if (m_espera) m_espera();
      else QThread::msleep(100 + QRandomGenerator::global()->bounded(500));
    } catch (const EErro& e) {
      desfaz();
      throw EEstornoLiquidacaoLote(e.mensagem());
    } catch (const std::exception& e) {
      desfaz();
      throw EEstornoLiquidacaoLote(QString::fromUtf8(e.what()));
    } catch (...) {
      desfaz();
      throw;
    }
  }
}

// ------------------------------------------------------------------ reading

TResultadoEstornoLote TEstornoLiquidacaoLoteBO::estorna(TContexto& ctx)
{
  TResultadoEstornoLote r;
  // The same context comes back on a repeat. The lists are filled by appending and the cash number
  // is taken only while empty, so without this the rolled-back run's movements would be processed
  // twice and its cash number kept.
  ctx.movimentos.clear();
  ctx.bancos.clear();
  ctx.numOrdCaixa.clear();
  ctx.temCaixa = false;

  // The liquidation, its link rows (or its older row) held until the end:
  // another station reversing it waits here and, once this one commits,
  // runs again and finds nothing.
  QString numOrdCaixaAntigo;
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, NUMORDCXA FROM LIQLOTEPAGAR WHERE ORDEMLIQPAGAR = :Num "
                            "AND CODEMPRESA = :Empresa FOR UPDATE WITH LOCK"));
    ezParam(q, "Num", ctx.numero);
    ezParam(q, "Empresa", ctx.empresa);
    q.Open();
    if (!q.IsEmpty()) {
      ctx.filial = ezCampo(q, "CODEMPRESA");
      numOrdCaixaAntigo = ezCampo(q, "NUMORDCXA");
    }
    // Selected by the number alone, so links of other branches are read and locked too. The order
    // by ID makes the choice of the first cash link below the same on each run.
    const std::unique_ptr<TColLiqlotepagarportipo> vinculos = TLiqlotepagarportipoDAO(m_conexao).Listar(
      QStringLiteral(" NUMLIQUIDACAO = :Num ORDER BY ID FOR UPDATE WITH LOCK"), {{QStringLiteral("Num"), ctx.numero}});
    bool vinculoDaFilial = false;
    for (int i = 0; vinculos && i < vinculos->Count(); ++i) {
      const TLiqlotepagarportipo* v = vinculos->GetItem(i);
      ctx.atual = true;
      // A link of another branch shows that the liquidation was recorded by links, but does not
      // make it this branch's. One link, or the older row, must carry the logged branch.
      if (v->GetCodempresa().trimmed() == ctx.empresa) vinculoDaFilial = true;
      // A type 3 link names the cash movement; the first one with a number is used.
      if (v->GetTipoentidade() == 3 && ctx.numOrdCaixa.isEmpty()) ctx.numOrdCaixa = v->GetNumord().trimmed();
    }
    if (ctx.filial.isEmpty() && vinculoDaFilial) ctx.filial = ctx.empresa;
    if (ctx.filial.isEmpty()) return r; // nothing of it is left in this branch
    // The older row's number counts only when there are no links. With links, the lack of a type 3
    // one means there is no cash movement to give back.
    if (!ctx.atual) ctx.numOrdCaixa = numOrdCaixaAntigo;
  }
  r.Encontrada = true;

  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG, USARINTEG FROM PARACAD"));
    q.Open();
    ctx.usarLog = ezCampo(q, "USARLOG") == QLatin1String("S");
    ctx.usarInteg = ezCampo(q, "USARINTEG") == QLatin1String("S");
  }
  // Must be a named object: it then lasts until estorna returns, while a temporary would put the
  // old switch back at once.
  EzIntegracaoNaTransacao integracao(ctx.usarInteg);

  // The order of the checks also settles which refusal the user sees when several apply: cash,
  // cheques, bank, then payables.
  verificaCaixa(ctx);
  verificaCheques(ctx);
  verificaBanco(ctx);
  leMovimentos(ctx);

  // Everything was checked: from here on the reversal writes.
  excluiBancos(ctx);
  estornaCaixa(ctx, r);
  // as_const keeps the loop from detaching the implicitly shared list, that is, from making a
  // needless copy.
  for (const TMovimentoLote& m : std::as_const(ctx.movimentos)) {
    estornaMovimento(ctx, m);
    ++r.MovimentosEstornados;
  }
  // Reads the link rows, so it has to stay ahead of excluiVinculos, which deletes them.
  excluiChequesVinculados(ctx);
  excluiVinculos(ctx);
  excluiCreditos(ctx);
  return r;
}

// The cash movement of the liquidation and whether it can be given back:
// deleted while its day is open, counter-posted on the working date when
// only that one is open, refused otherwise.
void TEstornoLiquidacaoLoteBO::verificaCaixa(TContexto& ctx)
{
  if (ctx.numOrdCaixa.isEmpty()) return;
  TConsulta q(m_conexao);
  // The link names a movement no longer there: nothing to give back.
  if (!FLocalizaMoviMen(q, ctx.numOrdCaixa, true)) return;
  ctx.temCaixa = true;
  ctx.empresaCaixa = ezCampo(q, "CODEMPRESA");
  ctx.dataCaixa = ezData(q, "DT_MOVIMENTO");
  ctx.valorCaixa = ezValor(q, "VALORMOV");
  ctx.centroCusto = ezCampo(q, "CENTROCUSTO");

  TConsulta p(m_conexao);
  // The period looked up is that of the branch on the cash movement itself, which need not be the
  // logged one.
  p.setSQL(QStringLiteral("SELECT DATAINI, DATAFIM FROM PERICXA WHERE CODEMPRESA = :Empresa"));
  ezParam(p, "Empresa", ctx.empresaCaixa);
  p.Open();
  if (p.IsEmpty())
    throw EEstornoLoteCaixa(QStringLiteral("Não será possível realizar o estorno. \r\n"
                                                "O período de recebimento de lançamentos no caixa para a\r\n"
                                                "empresa atual não foi localizado. \r\n"
                                                "Verifique no Livro Caixa a opção \"Período de Lançamentos\"."));
  const QDate ini = ezData(p, "DATAINI");
  const QDate fim = ezData(p, "DATAFIM");
  // Both bounds are open days, and a missing date on any side counts as closed.
  const auto aberto = [&](const QDate& d) { return d.isValid() && ini.isValid() && fim.isValid() && d >= ini && d <= fim; };
  // With a period of days 10 to 20, a cash movement of day 12 is deleted; one of day 5 is
  // counter-posted if the working date is day 15, and refused if it is day 25.
  ctx.caixaAberto = aberto(ctx.dataCaixa);
  if (!ctx.caixaAberto && !aberto(ctx.dataTrabalho))
    throw EEstornoLoteCaixa(QStringLiteral("Não será possível realizar o estorno.\r\n"
                                                "Existem lançamentos integrados desta liquidação no caixa \r\n"
                                                "e o mesmo está fechado para lançamentos."));
  TConsulta c(m_conexao);
  c.setSQL(QStringLiteral("SELECT FIRST 1 CONTAESTCP FROM PARACXA"));
  c.Open();
  ctx.contaEstorno = ezCampo(c, "CONTAESTCP");
  // Demanded even when the movement will simply be deleted and nothing posted to the account.
  if (ctx.contaEstorno.isEmpty())
    throw EEstornoLoteCaixa(QStringLiteral("Não será possível realizar o estorno.\r\n"
                                                "A conta de estorno não foi informada na tela de parâmetros do caixa."));
}

// Written-off pre-dated cheques and printed issued cheques keep the
// liquidation as it is.
void TEstornoLiquidacaoLoteBO::verificaCheques(TContexto& ctx)
{
  // The flag changes only the punctuation of the labels, as the messages share the same data but
  // not the same dots; numero is the name of the column with the cheque number.
  const auto linhaCheque = [](const TConsulta& q, const char* numero, bool pontos) {
    return QStringLiteral(" Banco: ") + ezCampo(q, "CODBANCO") + QStringLiteral(" - Agência: ") + ezCampo(q, "CODAGEN") +
           (pontos ? QStringLiteral(" - Conta..: ") : QStringLiteral(" - Conta: ")) + ezCampo(q, "CONTA") +
           (pontos ? QStringLiteral(" - Cheque.: ") : QStringLiteral(" - Cheque: ")) + ezCampo(q, numero);
  };
  {
    // The liquidation's own written-off pre-dated cheques of its branch.
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT P.CODBANCO, P.CODAGEN, P.CONTA, P.NUMCHEQUE FROM PREDATA P "
                            "WHERE P.NUMLIQLOTEPAGAR = :Num AND P.CODEMPRESA = :Filial AND P.LANCADO = 'S' "
                            "ORDER BY P.CODBANCO, P.CODAGEN, P.CONTA, P.NUMCHEQUE"));
    ezParam(q, "Num", ctx.numero);
    ezParam(q, "Filial", ctx.filial);
    q.Open();
    if (!q.IsEmpty()) {
      QString msg = QStringLiteral("Os seguintes cheques encontram-se baixados e por isto não será feito o estorno da "
                                   "liquidação ") +
                    ctx.texto;
      for (; !q.Eof(); q.Next()) msg += QStringLiteral("\r\n") + linhaCheque(q, "NUMCHEQUE", true);
      throw EEstornoLiquidacaoLote(msg);
    }
  }
  // Ends in an exception every time. It expects a query with rows, placed on the first one: it
  // walks them to list the cheques, and their count picks the singular or the plural reason.
  const auto recusa = [&](TConsulta& q, const QString& um, const QString& varios, const char* numero) {
    QStringList linhas;
    for (; !q.Eof(); q.Next()) linhas << linhaCheque(q, numero, false);
    throw EEstornoLiquidacaoLote(QStringLiteral("O estorno da liquidação ") + ctx.texto +
                                 QStringLiteral(" não será realizado.\r\nMotivo: ") + (linhas.size() == 1 ? um : varios) +
                                 QStringLiteral("\r\n\r\n") + linhas.join(QStringLiteral("\r\n")));
  };
  {
    // Any other pre-dated cheque of the number already written off: under
    // the number, or (older liquidations) under one of its movements.
    TConsulta q(m_conexao);
    // EXISTS keeps a cheque to one line even when several movements match it, which a join would
    // repeat. The two parameters carry the same liquidation number.
    q.setSQL(QStringLiteral(
      "SELECT P.CODBANCO, P.CODAGEN, P.CONTA, P.NUMCHEQUE FROM PREDATA P WHERE P.LANCADO = 'S' AND ("
      "P.NUMLIQLOTEPAGAR = :Num OR EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.ORDEMLIQPAGAR = :Num2 AND M.TIPOMOV = '4' "
      "AND COALESCE(M.ESTORNADO, 'N') <> 'S' AND P.CODEMPRESA IN (M.CODEMPRESA, 'ZZ') AND M.NUMORD = P.NUMORD)) "
      "ORDER BY P.CODBANCO, P.CODAGEN, P.CONTA, P.NUMCHEQUE"));
    ezParam(q, "Num", ctx.numero);
    ezParam(q, "Num2", ctx.numero);
    q.Open();
    if (!q.IsEmpty())
      recusa(q, QStringLiteral("O cheque citado encontra-se baixado."),
             QStringLiteral("Os cheques citados encontram-se baixados."), "NUMCHEQUE");
  }
  {
    // Printed issued cheques: linked to the number, or (older liquidations)
    // under the number of one of its movements.
    struct TEmitido {
      QString banco, agencia, conta, cheque;
      bool operator<(const TEmitido& o) const
      {
        // Compares bank, agency, account and cheque in that order and as text, so cheque "10"
        // comes before "9".
        return std::tie(banco, agencia, conta, cheque) < std::tie(o.banco, o.agencia, o.conta, o.cheque);
      }
    };
    QList<TEmitido> emitidos;
    QStringList vistos;
    // The two sources below can return the same cheque. The key includes branch and movement
    // number, so a row found twice is listed once, while equal cheque numbers under different
    // movements stay separate lines.
    const auto acrescenta = [&](const QString& empresa, const QString& numOrd, TEmitido e) {
      const QString chave = empresa + '|' + numOrd + '|' + e.banco + '|' + e.agencia + '|' + e.conta + '|' + e.cheque;
      if (vistos.contains(chave)) return;
      vistos << chave;
      emitidos << std::move(e);
    };
    const std::unique_ptr<TColChemiti> vinculados = TChemitiDAO(m_conexao).ListarPorLiquidacao(ctx.numero, QString());
    for (int i = 0; i < vinculados->Count(); ++i) {
      const TChemiti* c = vinculados->GetItem(i);
      // The listing also returns cheques that were not printed, and these do not block; the second
      // source filters them in its SQL.
      if (c->GetEmitido().trimmed() != QLatin1String("S")) continue;
      acrescenta(c->GetCodempresa().trimmed(), c->GetNumord().trimmed(),
                 {c->GetCodbanco().trimmed(), c->GetCodagen().trimmed(), c->GetConta().trimmed(),
                  c->GetNumcheque().trimmed()});
    }
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "SELECT C.CODEMPRESA, C.NUMORD, C.CODBANCO, C.CODAGEN, C.CONTA, C.NUMCHEQUE FROM CHEMITI C WHERE C.EMITIDO = 'S' "
      "AND EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.ORDEMLIQPAGAR = :Num AND M.TIPOMOV = '4' "
      "        AND COALESCE(M.ESTORNADO, 'N') <> 'S' AND M.CODEMPRESA = C.CODEMPRESA AND M.NUMORD = C.NUMORD)"));
    ezParam(q, "Num", ctx.numero);
    q.Open();
    for (; !q.Eof(); q.Next())
      acrescenta(ezCampo(q, "CODEMPRESA"), ezCampo(q, "NUMORD"),
                 {ezCampo(q, "CODBANCO"), ezCampo(q, "CODAGEN"), ezCampo(q, "CONTA"), ezCampo(q, "NUMCHEQUE")});
    if (!emitidos.isEmpty()) {
      // Sorted only after the merge, so that the message does not depend on which source found a
      // cheque.
      std::sort(emitidos.begin(), emitidos.end());
      QStringList linhas;
      for (const TEmitido& e : std::as_const(emitidos))
        linhas << QStringLiteral(" Banco: ") + e.banco + QStringLiteral(" - Agência: ") + e.agencia +
                    QStringLiteral(" - Conta: ") + e.conta + QStringLiteral(" - Cheque: ") + e.cheque;
      throw EEstornoLiquidacaoLote(QStringLiteral("O estorno da liquidação ") + ctx.texto +
                                   QStringLiteral(" não será realizado.\r\nMotivo: ") +
                                   (linhas.size() == 1 ? QStringLiteral("O cheque citado encontra-se emitido.")
                                                       : QStringLiteral("Os cheques citados encontram-se emitidos.")) +
                                   QStringLiteral("\r\n\r\n") + linhas.join(QStringLiteral("\r\n")));
    }
  }
}

// The bank movements of the liquidation: none may be reconciled; the others
// are the ones deleted.
void TEstornoLiquidacaoLoteBO::verificaBanco(TContexto& ctx)
{
  TLiqlotepagarportipoDAO vinculos(m_conexao);
  // The shortcut holds only where links exist. An older liquidation has none to ask, so it goes on
  // to the search by origin document.
  if (ctx.atual && !vinculos.ExisteMovimentoBancario(ctx.numero)) return;
  // The parentheses hold the origin document and its branch together once the OR below is
  // appended.
  QString sql = QStringLiteral("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, CONCILIADO FROM MOVIBAN "
                               "WHERE (NUMDOCORIG = :DocOrig AND CODEMPRESAORIGEM = :Filial)");
  // The numbers of the type-2 links, each a quoted literal read from the database.
  const QString numerosBanco = ctx.atual ? vinculos.ListarNumOrdBanco(ctx.numero) : QString();
  // Appended only when there are numbers to list, because an IN with empty parentheses is not
  // valid SQL.
  if (!numerosBanco.isEmpty()) sql += QStringLiteral(" OR NUMORD IN (") + numerosBanco + ')';
  sql += QStringLiteral(" ORDER BY CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD");
  TConsulta q(m_conexao);
  q.setSQL(sql);
  // Liquidation 123 is searched as LL0000000123. The highest accepted number, 2147483647, has
  // exactly ten digits, so the text is twelve characters long for every accepted number.
  ezParam(q, "DocOrig", ezDocOrigem(ctx.numero));
  ezParam(q, "Filial", ctx.filial);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // One reconciled row refuses the whole batch. Nothing has been deleted yet, since the rows are
    // only gathered here.
    if (ezCampo(q, "CONCILIADO") == QLatin1String("S")) throw EEstornoLiquidacaoLote(ezMsgConciliado);
    // The values follow the member order of TBancoLote, with the number before the date, and not
    // the column order of the SELECT.
    ctx.bancos << TBancoLote{ezCampo(q, "CODEMPRESA"), ezCampo(q, "CODBANCO"), ezCampo(q, "CODAGEN"),
                          ezCampo(q, "CONTA"),      ezCampo(q, "NUMORD"),   ezData(q, "DATAMOV")};
  }
}

// The liquidation's movements, and each one's payable read again and held:
// it must still carry what the liquidation paid.
void TEstornoLiquidacaoLoteBO::leMovimentos(TContexto& ctx)
{
  TConsulta q(m_conexao);
  // Only type "4" rows not yet reversed are taken, so the "8" rows that estornaMovimento adds
  // under the same batch number are not picked up as payments. The lock keeps each row unchanged
  // until its turn comes.
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, VALORDESC, "
                          "JUROSMULTA, NUMDOCPGTO, CODFORMAPGTO FROM MOVIPAG WHERE ORDEMLIQPAGAR = :Num AND TIPOMOV = '4' "
                          "AND COALESCE(ESTORNADO, 'N') <> 'S' ORDER BY CODFORNEC, CODEMPRESA, TIPODOCTO, CODDOCTO, NUMORD "
                          "FOR UPDATE WITH LOCK"));
  ezParam(q, "Num", ctx.numero);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    TMovimentoLote m;
    m.codEmpresa = ezCampo(q, "CODEMPRESA");
    m.tipoDocto = ezCampo(q, "TIPODOCTO");
    m.codDocto = ezCampo(q, "CODDOCTO");
    m.codFornec = ezCampo(q, "CODFORNEC");
    m.numOrd = ezCampo(q, "NUMORD");
    m.tipoMov = ezCampo(q, "TIPOMOV");
    m.valorMov = ezValor(q, "VALORMOV");
    m.valorDesc = ezValor(q, "VALORDESC");
    m.jurosMulta = ezValor(q, "JUROSMULTA");
    m.numDocPgto = ezCampo(q, "NUMDOCPGTO");
    m.codFormaPgto = ezCampo(q, "CODFORMAPGTO");
    ctx.movimentos << m;
  }
  // Each movement shown must still be there, while additional ones are accepted: A and B shown
  // pass when A, B and C are read, but not when only A is.
  if (!ctx.vistos.isEmpty()) {
    QStringList lidos;
    for (const TMovimentoLote& m : std::as_const(ctx.movimentos)) lidos << m.numOrd;
    bool todos = true;
    for (const QString& n : std::as_const(ctx.vistos)) todos = todos && lidos.contains(n);
    if (!todos)
      throw EEstornoLiquidacaoLote(QStringLiteral("A liquidação ") + ctx.texto +
                                   QStringLiteral(" foi alterada por outro usuário depois da busca.\r\n"
                                                  "Faça a busca novamente."));
  }
  // The loop takes a modifiable reference because the situation and the paid amount are stored in
  // the list itself, where estornaMovimento finds them for its own comparison.
  for (TMovimentoLote& m : ctx.movimentos) {
    // Through the payables locator, held to the end of the reversal.
    TConsulta d(m_conexao);
    if (!FLocalizaDocuPag(d, m.codEmpresa, m.tipoDocto, m.codDocto, m.codFornec, QString(), QString(), true) ||
        !FPosicionaNoCodigo(d, QStringLiteral("CODDOCTO"), m.codDocto))
      throw EEstornoLiquidacaoLote(ezMsgIncompativeis);
    m.situacao = ezCampo(d, "SITUACAO");
    m.valorPago = ezValor(d, "VALORPAGO");
    // With 100.00 paid, a movement of 100.00 passes with a difference of 0, and one of 120.00 is
    // refused with -20.00. Rounding to cents keeps a tiny negative residue between equal amounts
    // from refusing the reversal.
    if ((m.situacao != QLatin1String("2") && m.situacao != QLatin1String("3")) ||
        FArredonda(m.valorPago - m.valorMov, 2) < 0)
      throw EEstornoLiquidacaoLote(QStringLiteral("O estorno da liquidação ") + ctx.texto +
                                   QStringLiteral(" não será realizado.\r\nMotivo: o documento ") + m.tipoDocto + ' ' +
                                   m.codDocto + QStringLiteral(" do fornecedor ") + m.codFornec +
                                   QStringLiteral(" foi alterado por outro usuário."));
  }
}

// ------------------------------------------------------------------ writing

void TEstornoLiquidacaoLoteBO::movLog(const TContexto& ctx, const QString& tabela, const QString& chave)
{
  if (!ctx.usarLog) return;
  // User and system are passed explicitly, so the name recorded is m_usuario whenever it is
  // filled.
  PGravaMovLog(tabela, chave, QStringLiteral("S"), QString(), usuario(), SistemaAtual, m_conexao);
}

void TEstornoLiquidacaoLoteBO::mvInteg(const TContexto& ctx, const QString& tabela, const QString& chave,
                                       const QString& acao, const QString& sqlOrigem,
                                       const std::function<void(TConsulta&)>& vincula)
{
  // Follows the parameter read inside the transaction. The source row is read at the time of the
  // call, which is why removals are reported before their DELETE and changes after their UPDATE.
  if (!ctx.usarInteg) return;
  TConsulta origem(m_conexao);
  origem.setSQL(sqlOrigem);
  vincula(origem);
  origem.Open();
  TConsulta insercao(m_conexao);
  insercao.setSQL(kSqlInsereMvInteg);
  PGravaMvIntegQuery(tabela, chave, acao, origem, tabela, insercao);
}

QString TEstornoLiquidacaoLoteBO::usuario() const { return m_usuario.isEmpty() ? UsuarioAtual : m_usuario; }

void TEstornoLiquidacaoLoteBO::excluiBancos(const TContexto& ctx)
{
  for (const TBancoLote& b : ctx.bancos) {
    // Shared by the integration SELECT and the DELETE, so the row reported is the row removed.
    const QString sqlChave = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND CODAGEN = "
                                            ":CodAgen AND CONTA = :Conta AND DATAMOV = :DataMov AND NUMORD = :NumOrd");
    const auto vincula = [&](TConsulta& q) {
      ezParam(q, "CodEmpresa", b.codEmpresa);
      ezParam(q, "CodBanco", b.codBanco);
      ezParam(q, "CodAgen", b.codAgen);
      ezParam(q, "Conta", b.conta);
      q.ParamByName(QStringLiteral("DataMov")).setAsDateTime(b.dataMov.startOfDay());
      ezParam(q, "NumOrd", b.numOrd);
    };
    movLog(ctx, QStringLiteral("MoviBan"),
           ctx.empresa + b.codBanco + b.codAgen + b.conta + ezDataTexto(b.dataMov) + b.numOrd);
    mvInteg(ctx, QStringLiteral("MoviBan"),
            ctx.empresa + ';' + b.codBanco + ';' + b.codAgen + ';' + b.conta + ';' + ezDataTexto(b.dataMov) + ';' +
              b.numOrd + ';',
            QStringLiteral("E"), QStringLiteral("SELECT * FROM MOVIBAN") + sqlChave, vincula);
    TConsulta q(m_conexao);
    // verificaBanco read these rows without locking them, so the condition is tested again as the
    // row is deleted. Exactly one row must go; otherwise the exception stops the whole batch.
    q.setSQL(QStringLiteral("DELETE FROM MOVIBAN") + sqlChave + QStringLiteral(" AND CONCILIADO = 'N'"));
    vincula(q);
    q.ExecSQL();
    if (q.RowsAffected() != 1) throw EEstornoLiquidacaoLote(ezMsgConciliado);
  }
}

void TEstornoLiquidacaoLoteBO::estornaCaixa(const TContexto& ctx, TResultadoEstornoLote& r)
{
  if (!ctx.temCaixa) return;
  if (ctx.caixaAberto) {
    // Reported while the row can still be read, just before it is deleted.
    mvInteg(ctx, QStringLiteral("MoviMen"), ctx.numOrdCaixa + ';', QStringLiteral("E"),
            QStringLiteral("SELECT * FROM MOVIMEN WHERE NUMORD = :NumOrd"),
            [&](TConsulta& q) { ezParam(q, "NumOrd", ctx.numOrdCaixa); });
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("DELETE FROM MOVIMEN WHERE NUMORD = :NumOrd"));
    ezParam(q, "NumOrd", ctx.numOrdCaixa);
    q.ExecSQL();
    // The counter-entry below must not follow a deletion, as the amount would then be given back
    // twice.
    return;
  }
  // The day is closed: the movement stays and a credit of the same value
  // goes to the reversal account on the working date.
  TMovimentoCaixa m;
  m.codEmpresa = ctx.empresa;
  m.dataMovimento = ezDataTexto(ctx.dataTrabalho);
  m.contaCx = ctx.contaEstorno;
  m.centroCusto = ctx.centroCusto;
  m.simulado = QStringLiteral("N");
  m.codEmpresaDespesa = ctx.empresa;
  // The value is copied without a change of sign; the direction of the entry is carried by dc.
  m.valorMov = ctx.valorCaixa;
  m.lancAvulso = QStringLiteral("N");
  m.dc = QStringLiteral("C");
  // A number is drawn only on this path, so deleting the cash movement uses none.
  m.numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  m.historico = QStringLiteral("Estorno da Liquidação: ") + ctx.texto + QStringLiteral("\rEm: ") +
                ezDataTexto(ctx.dataTrabalho);
  PInsereMovimen(m_conexao, m);
  // Comes after the insertion, because the query has to find the new row.
  mvInteg(ctx, QStringLiteral("MoviMen"), m.numOrd + ';', QStringLiteral("I"),
          QStringLiteral("SELECT * FROM MOVIMEN WHERE NUMORD = :NumOrd"),
          [&](TConsulta& q) { ezParam(q, "NumOrd", m.numOrd); });
  // Tells the caller that the cash came back through a new entry, and under which number. Neither
  // is set when the movement was deleted.
  r.ContraPartidaCaixa = true;
  r.NumOrdContraPartida = m.numOrd;
}

// Reverses one movement: accounting, cheques, payable, mark and "8" row. It relies on situacao and
// valorPago as leMovimentos stored them under lock. A guard that fails raises, and the movements
// handled before it are undone with the same transaction.
void TEstornoLiquidacaoLoteBO::estornaMovimento(const TContexto& ctx, const TMovimentoLote& m)
{
  const QString whereDoc = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND "
                                          "CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec");
  const auto vinculaDoc = [&](TConsulta& q) {
    ezParam(q, "CodEmpresa", m.codEmpresa);
    ezParam(q, "TipoDocto", m.tipoDocto);
    ezParam(q, "CodDocto", m.codDocto);
    ezParam(q, "CodFornec", m.codFornec);
  };

  // Accounting of the movement.
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("DELETE FROM LANCCTB WHERE CODEMPRESA = :CodEmpresa AND CODDOCTO = :CodDocto AND NUMORD = "
                            ":NumOrd"));
    ezParam(q, "CodEmpresa", m.codEmpresa);
    ezParam(q, "CodDocto", m.codDocto);
    ezParam(q, "NumOrd", m.numOrd);
    q.ExecSQL();
    TConsulta f(m_conexao);
    f.setSQL(QStringLiteral("DELETE FROM CONTABILIZACAOFUTURA WHERE CODEMPRESA = :CodEmpresa AND ORIGEMLANCAMENTO = "
                            "'04' AND CHAVE = :Chave AND NUMORD = :NumOrd"));
    ezParam(f, "CodEmpresa", m.codEmpresa);
    // The separator follows the last part too: 01, DP, 55, F1, 000100 and 4 give
    // 01$%$DP$%$55$%$F1$%$000100$%$4$%$.
    const QString sep = QStringLiteral("$%$");
    ezParam(f, "Chave", m.codEmpresa + sep + m.tipoDocto + sep + m.codDocto + sep + m.codFornec + sep + m.numOrd + sep +
                          m.tipoMov + sep);
    ezParam(f, "NumOrd", m.numOrd);
    f.ExecSQL();
  }
  // Cheques written under the movement's number.
  {
    TConsulta q(m_conexao);
    // COALESCE counts a null mark as not printed; a bare <> with null would not be true and would
    // leave those cheques behind. Printed ones already made verificaCheques refuse.
    q.setSQL(QStringLiteral("DELETE FROM CHEMITI WHERE CODEMPRESA = :CodEmpresa AND NUMORD = :NumOrd AND "
                            "COALESCE(EMITIDO, 'N') <> 'S'"));
    ezParam(q, "CodEmpresa", m.codEmpresa);
    ezParam(q, "NumOrd", m.numOrd);
    q.ExecSQL();
    TConsulta p(m_conexao);
    p.setSQL(QStringLiteral("DELETE FROM PREDATA WHERE CODEMPRESA IN (:CodEmpresa, 'ZZ') AND NUMORD = :NumOrd AND "
                            "COALESCE(LANCADO, 'N') <> 'S'"));
    ezParam(p, "CodEmpresa", m.codEmpresa);
    ezParam(p, "NumOrd", m.numOrd);
    p.ExecSQL();
  }
  // The payable gets back what the movement paid, only while it is as read.
  {
    // Serves only to choose the situation, as the database does the subtraction on the stored
    // total. 150.00 paid less 100.00 gives 50.00 and "3"; 100.00 less 100.00 gives 0 and "1".
    const double novoPago = m.valorPago - m.valorMov;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE DOCUPAG SET VALORPAGO = COALESCE(VALORPAGO, 0) - :ValorMov, "
                            "VALORDESC = COALESCE(VALORDESC, 0) - :ValorDesc, "
                            "JUROSMULTA = COALESCE(JUROSMULTA, 0) - :JurosMulta, SITUACAO = :Situacao") +
             whereDoc +
             QStringLiteral(" AND SITUACAO = :SituacaoLida AND COALESCE(VALORPAGO, 0) BETWEEN :PagoMin AND :PagoMax"));
    vinculaDoc(q);
    ezParam(q, "ValorMov", m.valorMov);
    ezParam(q, "ValorDesc", m.valorDesc);
    ezParam(q, "JurosMulta", m.jurosMulta);
    ezParam(q, "Situacao", FArredonda(novoPago, 2) != 0 ? QStringLiteral("3") : QStringLiteral("1"));
    ezParam(q, "SituacaoLida", m.situacao);
    // The paid amount is compared within half a cent, since exact equality between a stored value
    // and a double may fail: for 150.00 the range is 149.995 to 150.005.
    ezParam(q, "PagoMin", m.valorPago - 0.005);
    ezParam(q, "PagoMax", m.valorPago + 0.005);
    q.ExecSQL();
    if (q.RowsAffected() != 1) throw EEstornoLiquidacaoLote(ezMsgIncompativeis);
  }
  movLog(ctx, QStringLiteral("DocuPag"), m.codEmpresa + m.tipoDocto + m.codDocto + m.codFornec);
  // Follows the UPDATE, so the row read for integration has the totals and situation just written.
  mvInteg(ctx, QStringLiteral("DocuPag"), ctx.empresa + ';' + m.tipoDocto + ';' + m.codDocto + ';' + m.codFornec + ';',
          QStringLiteral("A"), QStringLiteral("SELECT * FROM DOCUPAG") + whereDoc, vinculaDoc);

  // The movement is marked reversed (only once) and its reversal "8" added.
  const QString whereMov = whereDoc + QStringLiteral(" AND NUMORD = :NumOrd AND TIPOMOV = :TipoMov");
  const auto vinculaMov = [&](TConsulta& q) {
    vinculaDoc(q);
    ezParam(q, "NumOrd", m.numOrd);
    ezParam(q, "TipoMov", m.tipoMov);
  };
  {
    // The movement read again through the movements locator (held since the
    // liquidation's movements were read). One gone or marked otherwise
    // refuses the reversal: its payable, given back above, would no longer
    // agree with the movements in force.
    TConsulta lido(m_conexao);
    const bool achou = FLocalizaMoviPag(lido, m.codEmpresa, m.tipoDocto, m.codDocto, m.codFornec, m.tipoMov, m.numOrd,
                                        QString(), QString());
    // ezCampo trims and turns null into an empty text, so null, blanks and "N" all count as not
    // reversed; the UPDATE below applies the same rule in SQL.
    const QString marca = ezCampo(lido, "ESTORNADO");
    if (!achou || (!marca.isEmpty() && marca != QLatin1String("N")))
      throw EEstornoLiquidacaoLote(QStringLiteral("Documento já foi estornado."));
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE MOVIPAG SET ESTORNADO = 'S'") + whereMov +
             QStringLiteral(" AND COALESCE(ESTORNADO, 'N') IN ('N', '')"));
    vinculaMov(q);
    q.ExecSQL();
    if (q.RowsAffected() != 1) throw EEstornoLiquidacaoLote(QStringLiteral("Documento já foi estornado."));
  }
  mvInteg(ctx, QStringLiteral("MoviPag"),
          m.codEmpresa + ';' + m.tipoDocto + ';' + m.codDocto + ';' + m.codFornec + ';' + m.numOrd + ';' + m.tipoMov + ';',
          QStringLiteral("A"), QStringLiteral("SELECT * FROM MOVIPAG") + whereMov, vinculaMov);
  movLog(ctx, QStringLiteral("MoviPag"), m.codEmpresa + m.tipoDocto + m.codDocto + m.codFornec + m.numOrd + m.tipoMov);

  // Each movement gets a reversal number of its own, drawn only once its mark has succeeded.
  const QString numOrd8 = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, VALORMOV, JUROSMULTA, VALORDESC, NUMDOCPGTO, CODFORMAPGTO, USUARIO, DATAHORA, "
                            "ORDEMLIQPAGAR) VALUES (:CodEmpresa, :TipoDocto, :CodDocto, :CodFornec, :NumOrd, '8', "
                            ":DtMovimento, :ValorMov, :JurosMulta, :ValorDesc, :NumDocPgto, :CodFormaPgto, :Usuario, "
                            ":DataHora, :Num)"));
    vinculaDoc(q);
    ezParam(q, "NumOrd", numOrd8);
    q.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(ctx.dataTrabalho.startOfDay());
    ezParam(q, "ValorMov", m.valorMov);
    ezParam(q, "JurosMulta", m.jurosMulta);
    ezParam(q, "ValorDesc", m.valorDesc);
    ezParam(q, "NumDocPgto", m.numDocPgto);
    ezParam(q, "CodFormaPgto", m.codFormaPgto);
    // Stored by its first ten characters, so two longer names that begin alike read the same in
    // this column.
    ezParam(q, "Usuario", usuario().left(10));
    // Six characters of date and six of time, twelve in all; the date is the working date, the
    // time is that of the system clock.
    ezParam(q, "DataHora", ctx.dataTrabalho.toString(QStringLiteral("ddMMyy")) +
                             QTime::currentTime().toString(QStringLiteral("hhmmss")));
    ezParam(q, "Num", ctx.numero);
    q.ExecSQL();
  }
  movLog(ctx, QStringLiteral("MoviPag"), m.codEmpresa + m.tipoDocto + m.codDocto + m.codFornec + numOrd8 + '8');
}

// The cheques the links name (pre-dated type 0, issued type 1).
void TEstornoLiquidacaoLoteBO::excluiChequesVinculados(const TContexto& ctx)
{
  // An older liquidation has no links to follow; estornaMovimento removed its cheques by movement
  // number.
  if (!ctx.atual) return;
  try {
    const std::unique_ptr<TColLiqlotepagarportipo> vinculos = TLiqlotepagarportipoDAO(m_conexao).Listar(
      QStringLiteral(" NUMLIQUIDACAO = :Num AND TIPOENTIDADE IN (0,1) "), {{QStringLiteral("Num"), ctx.numero}});
    if (!vinculos) return;
    TConsulta predata(m_conexao);
    // The two statements are set up once and run again for each link with new parameters.
    predata.setSQL(QStringLiteral("DELETE FROM PREDATA WHERE CODEMPRESA = :CodEmpresa AND NUMORD = :NumOrd"));
    TConsulta chemiti(m_conexao);
    chemiti.setSQL(QStringLiteral("DELETE FROM CHEMITI WHERE CODEMPRESA = :CodEmpresa AND NUMORD = :NumOrd"));
    for (int i = 0; i < vinculos->Count(); ++i) {
      const TLiqlotepagarportipo* v = vinculos->GetItem(i);
      // The listing admits only types 0 and 1, so whatever is not 0 here is an issued cheque.
      TConsulta& q = v->GetTipoentidade() == 0 ? predata : chemiti;
      ezParam(q, "CodEmpresa", v->GetCodempresa().trimmed());
      ezParam(q, "NumOrd", v->GetNumord().trimmed());
      q.ExecSQL();
    }
  } catch (const EBancoDados& e) {
    // A lock conflict must leave as EBancoDados, the type on which FEstornar repeats. Wrapped in
    // the message below, it would end the reversal on the first attempt.
    if (lqConflitoAoGravarMovimento(e)) throw;
    throw EEstornoLiquidacaoLote(QStringLiteral("Não foi possível estornar os cheques.\r\nMotivo: ") + e.mensagem());
  }
}

void TEstornoLiquidacaoLoteBO::excluiVinculos(const TContexto& ctx)
{
  if (ctx.atual) TLiqlotepagarportipoDAO(m_conexao).ExcluirPorLiquidacao(ctx.numero);
  // An older row of the number in the branch goes with it either way.
  TConsulta a(m_conexao);
  a.setSQL(QStringLiteral("DELETE FROM LIQLOTEPAGAR WHERE ORDEMLIQPAGAR = :Num AND CODEMPRESA = :Filial"));
  ezParam(a, "Num", ctx.numero);
  ezParam(a, "Filial", ctx.filial);
  a.ExecSQL();
}

// Every credit use of the number, whatever its supplier, in this same
// transaction: the table's trigger gives each amount back to its credit.
void TEstornoLiquidacaoLoteBO::excluiCreditos(const TContexto& ctx)
{
  TCreditoFornecedorController* creditos = TCreditoFornecedorController::get();
  // The unique_ptr keeps ownership of the list here, and the controller only borrows it for the
  // deletion. Passing m_conexao to both calls puts the reading and the deletion on the connection
  // whose transaction covers the rest of the reversal.
  std::unique_ptr<TColCreditoFornecedor> usos = creditos->listarCreditos(
    QStringLiteral("Where TipoDocumentoBaixa = :PTipo And Form_Origem_Registro = :PForm And CodEmpresa = "
                   ":PEmpresa And DocumentoBaixa = :PDocumento And TipoRegistro = :PRegistro Order By Id"),
    {{QStringLiteral("PTipo"), QStringLiteral("99")},
     {QStringLiteral("PForm"), QStringLiteral("FLIQLOTEPAG")},
     {QStringLiteral("PEmpresa"), ctx.filial},
     {QStringLiteral("PDocumento"), ctx.texto},
     {QStringLiteral("PRegistro"), QStringLiteral("M")}},
    m_conexao);
  // Each use deleted and audited by the controller; the table's trigger
  // gives its amount back to the credit it used.
  if (usos) creditos->excluirCreditos(usos.get(), m_conexao);
}
