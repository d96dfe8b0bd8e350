/*
 * Checks structured account codes against the chart's rules and guards the deletion of accounts.
 * The free functions work on the code text alone; TPlanoContasBO combines them with queries on the
 * branch fixed in its constructor. FValidaContaAnal normalises the typed text first and then runs
 * its tests from the cheapest to those that query the chart, stopping at the first refusal.
 * FExcluiConta reads the row again, asks FMotivoNaoExcluir and deletes, within one transaction.
 */
#include "registers/planocontas/UPlanoContasBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/contabil/UContaContabil.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/planocontas/UContactDao.h"

namespace {

bool pcEhDigito(QChar c) { return c >= u'0' && c <= u'9'; }

int pcContaDigitos(const QString& texto)
{
  int n = 0;
  for (QChar c : texto)
    if (pcEhDigito(c)) ++n;
  return n;
}

} // namespace

QString FNormalizaContaDigitada(const QString& texto)
{
  QString r = texto;
  r.replace(QLatin1Char(' '), QLatin1Char('#'));
  return r;
}

bool FContaForaDaOrdem(const QString& codigo)
{
  // Looks at neighbouring characters only: "1.2.0#." fails on the digit before "#", "1.2.#3." on
  // the "#" before a digit, and "1.#.03." on the empty group before a filled one. The bound on i +
  // 2 keeps a code that ends in "#." from being read past its end.
  for (qsizetype i = 0; i + 1 < codigo.size(); ++i) {
    const QChar a = codigo.at(i), b = codigo.at(i + 1);
    if (pcEhDigito(a) && b == u'#') return true;
    if (a == u'#' && pcEhDigito(b)) return true;
    if (a == u'#' && b == u'.' && i + 2 < codigo.size() && pcEhDigito(codigo.at(i + 2))) return true;
  }
  return false;
}

bool FContaSegueMascara(const QString& codigo, const QString& mascara)
{
  // Under #.#.##.###. the code 1.2.03.###. passes, 1.2.3#.###. has the right shape but fails the
  // order test, and the bare mask fails for having no digit.
  if (mascara.isEmpty() || codigo.size() != mascara.size()) return false;
  for (qsizetype i = 0; i < mascara.size(); ++i) {
    const QChar m = mascara.at(i), c = codigo.at(i);
    if (m == u'.' ? c != u'.' : !(c == u'#' || pcEhDigito(c))) return false;
  }
  return pcContaDigitos(codigo) > 0 && !FContaForaDaOrdem(codigo);
}

QString FPrefixoContaPai(const QString& codigo)
{
  // Scans from the right for separators that follow a digit and cuts after the second one. In
  // 1.2.03.###. the last dot follows "#" and is skipped, the dot after 03 is the first found and
  // the dot after 2 the second, giving "1.2." with its dot. That dot keeps the prefix from
  // matching a longer group. The scan counts on the last group being closed by a separator too.
  int achados = 0;
  for (qsizetype i = codigo.size() - 1; i > 0; --i) {
    if (codigo.at(i) == u'.' && pcEhDigito(codigo.at(i - 1)) && ++achados == 2) return codigo.left(i + 1);
  }
  return {};
}

QString FAnalSintConta(const QString& codigo, const QString& mascara)
{
  // The mask #.#.##.###. has 7 positions: 1.2.03.004. fills them all and is "A", 1.2.03.###. fills
  // 4 and is "S".
  const int posicoes = int(mascara.count(QLatin1Char('#')));
  if (posicoes == 0) return QStringLiteral("S");
  return pcContaDigitos(codigo) == posicoes ? QStringLiteral("A") : QStringLiteral("S");
}

QString FPadraoDescendentes(const QString& codigo)
{
  QString r = codigo;
  // In LIKE "_" stands for exactly one character, so 1.2.03.###. becomes 1.2.03.___. and matches
  // both 1.2.03.004. and the account itself, whose "#" is a character like another.
  r.replace(QLatin1Char('#'), QLatin1Char('_'));
  return r;
}

// ------------------------------------------------------------------ TPlanoContasBO

TPlanoContasBO::TPlanoContasBO(TConexaoBanco* conexao, const QString& empresa)
  : FConexao(conexao), FEmpresa(empresa.isEmpty() ? FEmpresaPlano() : empresa)
{
}

QString TPlanoContasBO::FEmpresaPlano() { return ContasFilialAtiva ? EmpresaAtual : QStringLiteral("00"); }

int TPlanoContasBO::FProximaContaRedu() { return TContactDao(FConexao).MaiorContaRedu() + 1; }

bool TPlanoContasBO::FContaReduLivre(int contaRedu)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select ContaRedu From ContaCt Where ContaRedu = :PContaRedu "));
  q.ParamByName(QStringLiteral("PContaRedu")).setAsInteger(contaRedu);
  q.Open();
  return q.IsEmpty();
}

QVariantMap TPlanoContasBO::FContaComPrefixo(const QString& prefixo)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM CONTACT Where CONTAANAL starting with :PContaAnal and CodEmpresa = :PCodEmpresa "
                          "Order By CONTAANAL"));
  q.ParamByName(QStringLiteral("PContaAnal")).setAsString(prefixo);
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FEmpresa);
  q.Open();
  QVariantMap r;
  if (q.IsEmpty()) return r;
  for (const QString& nome : q.nomesCampos()) r.insert(nome.toUpper(), q.FieldByName(nome).Value());
  return r;
}

bool TPlanoContasBO::FContaAnalCadastrada(const QString& codigo)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select ContaRedu From Contact Where  ContaAnal = :PContaAnal and CodEmpresa = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PContaAnal")).setAsString(codigo);
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FEmpresa);
  q.Open();
  return !q.IsEmpty();
}

TResultadoContaAnal TPlanoContasBO::FValidaContaAnal(const QString& digitado, const QString& mascara,
                                                     bool verificaDuplicada)
{
  TResultadoContaAnal r;
  r.codigo = FNormalizaContaDigitada(digitado);
  // An untouched field comes back as the bare mask, so it counts as nothing typed and not as a
  // badly formed code.
  if (r.codigo == mascara || pcContaDigitos(r.codigo) == 0) {
    r.situacao = TChecagemConta::NadaDigitado;
    r.mensagem = msgplanocontas::kNadaDigitado;
    return r;
  }
  if (FContaForaDaOrdem(r.codigo)) {
    r.situacao = TChecagemConta::ForaDaMascara;
    r.mensagem = msgplanocontas::kForaDaMascara;
    return r;
  }
  r.prefixoPai = FPrefixoContaPai(r.codigo);
  if (!r.prefixoPai.isEmpty() && !FExisteContaComPrefixo(r.prefixoPai)) {
    r.situacao = TChecagemConta::SemNivelSuperior;
    r.mensagem = msgplanocontas::kSemNivelSuperior;
    return r;
  }
  if (verificaDuplicada && FContaAnalCadastrada(r.codigo)) {
    r.situacao = TChecagemConta::JaCadastrada;
    r.mensagem = ContasFilialAtiva ? msgplanocontas::kJaCadastradaEmpresa : msgplanocontas::kJaCadastrada;
    return r;
  }
  r.grau = FGrauContaCt(r.codigo);
  return r;
}

TRecusaExclusao TPlanoContasBO::FMotivoNaoExcluir(int contaRedu, const QString& contaAnal)
{
  const QString informacao = QStringLiteral("Informação");
  if (contaAnal.isEmpty() || !FExisteContaComPrefixo(contaAnal))
    return {msgplanocontas::kNaoLocalizada, informacao};
  // With a one-digit first group, a "#" in the third position means that nothing below the first
  // level is filled, as in 1.#.##.###.
  if (contaAnal.size() >= 3 && contaAnal.at(2) == u'#') return {msgplanocontas::kNaoPodeExcluir, QStringLiteral("Atenção")};
  {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT CONTAREDU FROM LANCCTB WHERE CONTAREDU = :PContRedu"));
    q.ParamByName(QStringLiteral("PContRedu")).setAsInteger(contaRedu);
    q.Open();
    if (!q.IsEmpty()) return {msgplanocontas::kComMovimentacao, informacao};
  }
  // The account and its sub-accounts counted over every branch: a code that
  // another branch's chart also holds is kept.
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS TOTCONTANAL FROM CONTACT WHERE CONTAANAL  LIKE :PContaAnal"));
  q.ParamByName(QStringLiteral("PContaAnal")).setAsString(FPadraoDescendentes(contaAnal));
  q.Open();
  // The pattern matches the account itself, so 1 means that it stands alone; 2 or more means a
  // sub-account or the same code in another branch.
  if (q.Fields(0).AsInteger() != 1) return {msgplanocontas::kComSubContas, informacao};
  return {};
}

TRecusaExclusao TPlanoContasBO::FExcluiConta(int contaRedu, const QString& contaAnalExibida)
{
  TTransacao transacao(FConexao);
  TConsulta linha(FConexao);
  linha.setSQL(QStringLiteral("SELECT CONTAANAL FROM CONTACT WHERE CONTAREDU = :PContaRedu AND CODEMPRESA = :PCodEmpresa"));
  linha.ParamByName(QStringLiteral("PContaRedu")).setAsInteger(contaRedu);
  linha.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FEmpresa);
  linha.Open();
  // Returning here or at the next refusal skips confirmar, which is reached only after the DELETE
  // has run. The codes are trimmed so that padding alone is not taken for a change by another
  // user.
  if (linha.IsEmpty() || linha.Fields(0).AsString().trimmed() != contaAnalExibida.trimmed())
    return {msgplanocontas::kExcluidaPorOutro, QStringLiteral("Informação")};
  if (const TRecusaExclusao recusa = FMotivoNaoExcluir(contaRedu, contaAnalExibida); !recusa.vazia()) return recusa;
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("DELETE FROM CONTACT WHERE CONTAREDU = :PContaRedu"));
  q.ParamByName(QStringLiteral("PContaRedu")).setAsInteger(contaRedu);
  q.ExecSQL();
  transacao.confirmar();
  return {};
}
