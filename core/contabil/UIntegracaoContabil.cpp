/*
 * Turns the integration codes of an entry's rule into reduced account numbers. For the CREDITO and
 * then the DEBITO code, contasLancamento has localiza reopen the caller's lookup query, copies the
 * row found into a TLinhaIntConta and lets contaIntegracao resolve it by its kind. Sides left
 * unresolved go to FPedeContasLancamento when the caller allows questions. The exported functions
 * are thin entries to these routines, and the classic and Sql forms part ways only in the
 * parameter names that localiza binds. One lookup query serves both sides, so a row has to be
 * consumed before the next search.
 */
#include "core/contabil/UIntegracaoContabil.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/contabil/UMostraContas.h"
#include "core/mensagens/UMessageUtil.h"

// Rows of kind 'AT' match whatever their branch, because their account comes from a window field
// and not from the row. Other kinds have to match the branch pattern.
const QString kSqlLocalizaIntConta = QStringLiteral(
  "Select IntContaCtI.* From IntContaCtI Where IntContaCtI.CodConta = :CodConta And "
  "((IntContaCtI.CodEmpresa Like :CodEmpresa) Or (IntContaCtI.TipoCodConta = 'AT'))");
const QString kSqlLocalizaIntContaSql = QStringLiteral(
  "Select IntContaCtI.* From IntContaCtI Where IntContaCtI.CodConta = :PCodConta And "
  "((IntContaCtI.CodEmpresa Like :PCodEmpresa) Or (IntContaCtI.TipoCodConta = 'AT'))");

namespace {

// The caller's query must already hold the lookup statement whose parameter names agree with
// `sql`, since only values are set here. On true the query stays open on the row found, for the
// caller to read.
bool localiza(TConsulta& consulta, const QString& codEmpresa, const QString& codConta, bool porFilial, bool sql)
{
  try {
    consulta.Close();
    consulta.ParamByName(sql ? QStringLiteral("PCodConta") : QStringLiteral("CodConta")).setAsString(codConta);
    // The statement compares the branch with Like, so "%" accepts rows of any non-null branch when
    // accounts are not kept per branch.
    consulta.ParamByName(sql ? QStringLiteral("PCodEmpresa") : QStringLiteral("CodEmpresa"))
      .setAsString(porFilial ? codEmpresa : QStringLiteral("%"));
    consulta.Open();
    return !consulta.IsEmpty();
  } catch (const EErro&) {
    // A database error looks the same to callers as a code that was not found, so it leads to the
    // account question or to a plain false, not to an exception.
    return false;
  }
}

// A reduced account held by the row: a positive integer.
bool contaReduzida(const TLinhaIntConta& linha, int& conta)
{
  // `conta` is written only after every test has passed, so a failed call leaves the caller's
  // value as it was. A text such as "12a" or "0" fails, while " 45 " gives 45.
  if (linha.ContaReduNula) return false;
  bool ok = false;
  const int valor = linha.ContaRedu.trimmed().toInt(&ok);
  if (!ok || valor <= 0) return false;
  conta = valor;
  return true;
}

// The single resolver behind the three public overloads. `conta` changes only when the result is
// true.
bool contaIntegracao(const TLinhaIntConta& linha, const TConjuntosJanela* janela, bool porFilial, int& conta,
                     const QString& codEmpresa)
{
  const QString tipo = linha.TipoCodConta.trimmed();
  if (tipo == QLatin1String("CR") || tipo == QLatin1String("AC")) {
    // The branch is compared again because a row kept by the caller need not have been searched
    // for with this branch. A mismatch gives false without a message.
    if (porFilial && linha.CodEmpresa.trimmed() != codEmpresa.trimmed()) return false;
    if (contaReduzida(linha, conta)) return true;
    TMessageUtil::FAlerta(tipo == QLatin1String("CR")
                            ? QStringLiteral("O registro corrente na tabela \"IntContaCtI\" foi configurado para representar "
                                             "uma conta reduzida, porém ele não possui uma conta reduzida válida!")
                            : QStringLiteral("O registro corrente na tabela \"IntContaCtI\" foi configurado para representar "
                                             "um apelido de conta, porém ele não possui uma conta reduzida válida!"));
    return false;
  }
  if (tipo == QLatin1String("AT")) {
    // A null window, an unknown dataset and an unknown field all end in the same warning below.
    // Once `campo` is found, `conjunto` is certain to be non-null, which the reading further down
    // relies on.
    TConsulta* conjunto = janela ? janela->conjunto(linha.Tabela) : nullptr;
    const TCampo* campo = conjunto ? conjunto->FindField(linha.Campo.trimmed()) : nullptr;
    if (!campo) {
      TMessageUtil::FAlerta(QStringLiteral("O registro corrente na tabela \"IntContaCtI\" foi configurado para representar "
                                           "um apelido de tabela, porém não foi possível encontrar a tabela ou o campo "
                                           "indicado pelo mesmo!"));
      return false;
    }
    int valor = 0;
    try {
      // An empty dataset, a null field and a value that cannot be read as an integer all become 0,
      // which is then refused as an account.
      valor = conjunto->IsEmpty() || campo->IsNull() ? 0 : campo->AsInteger();
    } catch (const EErro&) {
      valor = 0;
    }
    if (valor <= 0) return false;
    conta = valor;
    return true;
  }
  TMessageUtil::FInformacao(QStringLiteral("O campo \"TipoCodConta\" do registro corrente na tabela \"IntContaCtI\" não "
                                           "está configurado corretamente (AC, AT ou CR)!"));
  return false;
}

bool contasLancamento(TConsulta& regra, TConsulta& consultaIntConta, const TConjuntosJanela* janela, int& contaDebito,
                      int& contaCredito, bool perguntar, bool porFilial, const QString& codEmpresa, bool sql)
{
  // The row is copied and resolved before the lambda returns, because the next call reopens the
  // same query on another code.
  const auto resolve = [&](const QString& coluna, int& conta) {
    const QString codigo = regra.FieldByName(coluna).AsString().trimmed();
    return localiza(consultaIntConta, codEmpresa, codigo, porFilial, sql) &&
           contaIntegracao(TLinhaIntConta::daConsulta(consultaIntConta), janela, porFilial, conta, codEmpresa);
  };
  // Both sides are resolved before either result is tested. Joining the calls with && would skip
  // the debit side after a failed credit, and the user would then be asked for an account that its
  // alias could have given. Credit goes first, so its warnings appear first, although the
  // questions start with the debit.
  const bool credito = resolve(QStringLiteral("CREDITO"), contaCredito);
  const bool debito = resolve(QStringLiteral("DEBITO"), contaDebito);
  if (credito && debito) return true;
  if (!perguntar) return false;
  return FPedeContasLancamento(codEmpresa, debito, credito, contaDebito, contaCredito);
}

} // namespace

// Copies the columns out of the open query, so the result stays usable after the query is closed
// or reopened. A column missing from the result is treated like a null one.
TLinhaIntConta TLinhaIntConta::daConsulta(TConsulta& linha)
{
  const auto texto = [&](const char* nome) {
    const TCampo* c = linha.FindField(QString::fromLatin1(nome));
    return c && !c->IsNull() ? c->AsString() : QString();
  };
  TLinhaIntConta r;
  r.TipoCodConta = texto("TipoCodConta").trimmed();
  r.CodEmpresa = texto("CodEmpresa").trimmed();
  const TCampo* redu = linha.FindField(QStringLiteral("ContaRedu"));
  r.ContaReduNula = !redu || redu->IsNull();
  r.ContaRedu = r.ContaReduNula ? QString() : redu->AsString().trimmed();
  r.Tabela = texto("Tabela").trimmed();
  r.Campo = texto("Campo").trimmed();
  return r;
}

// A side already resolved is neither asked for nor changed. If the debit account is picked and the
// credit search is then cancelled, the result is false but contaDebito keeps the new pick.
bool FPedeContasLancamento(const QString& codEmpresa, bool debitoResolvido, bool creditoResolvido, int& contaDebito,
                           int& contaCredito)
{
  if (!debitoResolvido) {
    TMessageUtil::FInformacao(QStringLiteral("Favor informar a conta contábil de débito para este lançamento."));
    if (!FPesquisaContaContabil(codEmpresa, QStringLiteral("D"), contaDebito)) return false;
  }
  if (!creditoResolvido) {
    TMessageUtil::FInformacao(QStringLiteral("Favor informar a conta contábil de crédito para este lançamento."));
    if (!FPesquisaContaContabil(codEmpresa, QStringLiteral("C"), contaCredito)) return false;
  }
  return true;
}

bool FLocalizaIntConta(TConsulta& consulta, const QString& codEmpresa, const QString& codConta, bool porFilial)
{
  return localiza(consulta, codEmpresa, codConta, porFilial, false);
}

bool FLocalizaIntContaSql(TConsulta& consulta, const QString& codEmpresa, const QString& codConta, bool porFilial)
{
  return localiza(consulta, codEmpresa, codConta, porFilial, true);
}

bool FContaIntegracao(TConsulta& linha, const TConjuntosJanela* janela, bool porFilial, int& conta,
                      const QString& codEmpresa)
{
  return contaIntegracao(TLinhaIntConta::daConsulta(linha), janela, porFilial, conta, codEmpresa);
}

// Same body as the classic form: the parameter names matter to the lookup, not to reading the row
// it returned.
bool FContaIntegracaoSql(TConsulta& linha, const TConjuntosJanela* janela, bool porFilial, int& conta,
                         const QString& codEmpresa)
{
  return contaIntegracao(TLinhaIntConta::daConsulta(linha), janela, porFilial, conta, codEmpresa);
}

bool FContaIntegracao(const TLinhaIntConta& linha, const TConjuntosJanela* janela, bool porFilial, int& conta,
                      const QString& codEmpresa)
{
  return contaIntegracao(linha, janela, porFilial, conta, codEmpresa);
}

bool FContasLancamentoContabil(TConsulta& regra, TConsulta& consultaIntConta, const TConjuntosJanela* janela,
                               int& contaDebito, int& contaCredito, bool perguntar, bool porFilial,
                               const QString& codEmpresa)
{
  return contasLancamento(regra, consultaIntConta, janela, contaDebito, contaCredito, perguntar, porFilial, codEmpresa,
                          false);
}

bool FContasLancamentoContabilSql(TConsulta& regra, TConsulta& consultaIntConta, const TConjuntosJanela* janela,
                                  int& contaDebito, int& contaCredito, bool perguntar, bool porFilial,
                                  const QString& codEmpresa)
{
  return contasLancamento(regra, consultaIntConta, janela, contaDebito, contaCredito, perguntar, porFilial, codEmpresa,
                          true);
}
