/*
 * Expands a mask of integrations into the cases of a parameterised test, and writes one such case
 * to the database as an operation type with its accounting rule. The reversal cases are built on
 * top of the plain ones. The name functions supply each test's suffix, so names must stay unique
 * within a list and made of characters GoogleTest accepts.
 */
#include "UIntegracoesOperacao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"

namespace teste {

std::vector<TIntegracoes> configuracoesIntegracoes(unsigned integracoes)
{
  // Ties each flag to its name and to the member it switches on; the table's order is the order of
  // the cases.
  static const struct {
    TIntegracao integracao;
    const char* nome;
    bool TIntegracoes::*ligada;
  } kCada[] = {{kBanco, "Banco", &TIntegracoes::banco},
               {kCaixa, "Caixa", &TIntegracoes::caixa},
               {kPreDatado, "PreDatado", &TIntegracoes::preDatado},
               {kContabil, "Contabil", &TIntegracoes::contabil}};
  std::vector<TIntegracoes> r;
  TIntegracoes todas;
  todas.nome = "Todas";
  // A mask of 5 (kBanco and kPreDatado) gives Banco, PreDatado and then Todas with both on.
  for (const auto& i : kCada) {
    if (!(integracoes & i.integracao)) continue;
    TIntegracoes so;
    so.nome = i.nome;
    so.*i.ligada = true;
    todas.*i.ligada = true;
    r.push_back(so);
  }
  // With a single integration, Todas would repeat the same case; with none the list stays empty.
  if (r.size() > 1) r.push_back(todas);
  return r;
}

void aplicaIntegracoes(TConexaoBanco* conexao, const QString& codOper, const QString& tpOperacao,
                       const TIntegracoes& c, const TRegraContabil& regra)
{
  const auto chave = [](bool ligada) { return ligada ? QStringLiteral("2") : QStringLiteral("1"); };
  TConsulta q(conexao);
  // Matching on CODOPER lets a test apply another configuration to the same code: the row is
  // overwritten, not duplicated.
  q.setSQL(QStringLiteral("UPDATE OR INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, "
                          "EMITECHEQUE, GERACTB, STNFNAODESTACA) VALUES (:CodOper, :Descricao, :TpOperacao, :IntBan, "
                          ":IntCxa, :IntPreData, 'S', :GeraCtb, 'N') MATCHING (CODOPER)"));
  q.ParamByName(QStringLiteral("CodOper")).setAsString(codOper);
  q.ParamByName(QStringLiteral("Descricao")).setAsString(QString::fromStdString(c.nome).toUpper());
  q.ParamByName(QStringLiteral("TpOperacao")).setAsString(tpOperacao);
  q.ParamByName(QStringLiteral("IntBan")).setAsString(chave(c.banco));
  q.ParamByName(QStringLiteral("IntCxa")).setAsString(chave(c.caixa));
  q.ParamByName(QStringLiteral("IntPreData")).setAsString(chave(c.preDatado));
  q.ParamByName(QStringLiteral("GeraCtb")).setAsString(c.contabil ? QStringLiteral("S") : QStringLiteral("N"));
  q.ExecSQL();

  // The rule is written even when accounting is off; its header and its line are also matched by
  // key, so they are replaced on a repeat.
  TConsulta cabecalho(conexao);
  cabecalho.setSQL(QStringLiteral("UPDATE OR INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) "
                                  "VALUES ('01', :CodOper, 'F', :Posterior) MATCHING (CODEMPRESA, CODOPER, FORM)"));
  cabecalho.ParamByName(QStringLiteral("CodOper")).setAsString(codOper);
  cabecalho.ParamByName(QStringLiteral("Posterior")).setAsInteger(regra.posterior);
  cabecalho.ExecSQL();
  TConsulta linha(conexao);
  linha.setSQL(QStringLiteral("UPDATE OR INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, "
                              "CODIGOHIS, CODEMPRESAINTCTB) VALUES ('01', :CodOper, 'L1', 'TAB_MoviPag.ValorMov', "
                              ":Credito, :Debito, '1', :EmpresaContabil) MATCHING (CODEMPRESA, CODOPER, FORM)"));
  linha.ParamByName(QStringLiteral("CodOper")).setAsString(codOper);
  linha.ParamByName(QStringLiteral("Credito")).setAsString(QString::fromLatin1(regra.credito));
  linha.ParamByName(QStringLiteral("Debito")).setAsString(QString::fromLatin1(regra.debito));
  // Reads the first character, so the pointer must not be null; an empty text is stored as NULL.
  linha.ParamByName(QStringLiteral("EmpresaContabil"))
    .setValue(*regra.empresaContabil ? QVariant(QString::fromLatin1(regra.empresaContabil)) : QVariant());
  linha.ExecSQL();
}

std::string nomeIntegracoes(const ::testing::TestParamInfo<TIntegracoes>& info) { return info.param.nome; }

std::vector<TConfiguracaoEstorno> configuracoesEstorno(unsigned integracoes)
{
  std::vector<TConfiguracaoEstorno> r;
  for (const TIntegracoes& c : configuracoesIntegracoes(integracoes)) r.push_back({c, false});
  // Copies the last case: Todas, or the only one there is. kBanco alone gives Banco and
  // BancoNoCaixaFechado. The mask must select at least one integration, because back() needs a
  // non-empty list.
  r.push_back({r.back().integracoes, true});
  return r;
}

std::string nomeConfiguracaoEstorno(const ::testing::TestParamInfo<TConfiguracaoEstorno>& info)
{
  return info.param.nome();
}

} // namespace teste
