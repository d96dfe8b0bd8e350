/*
 * Builds the accounting movement of one purchase entry and has the payables rule engine post it. A
 * first query decides which date the posting carries. The movement is then filled with the entry's
 * keys, the texts shown when posting is refused and the datasets the rules may read, and the
 * engine's answer is returned unchanged. The registration function at the end hands the generator
 * to the purchasing side as a function address.
 */
#include "payables/entry/UContabilEntMatPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "finance/contabil/UContabilizacaoPagar.h"

bool FGerarContabilEntMat(TConexaoBanco* conexao, const entmat::TContabilEntMat& e)
{
  // Immediate entries are dated by the entry, queued ones by the emission.
  bool posterior = false;
  {
    TConsulta c(conexao);
    c.setSQL(QStringLiteral("SELECT FIRST 1 TPCONTABPOSTERIOR FROM INTCONTABILC "
                            "WHERE CODEMPRESA = :CodEmpresa AND CODOPER = :CodOper"));
    c.ParamByName(QStringLiteral("CodEmpresa")).setAsString(e.filial);
    c.ParamByName(QStringLiteral("CodOper")).setAsString(e.codOper);
    c.Open();
    // Only the value 2 makes the posting a queued one. A missing row, a null or another number
    // leaves it immediate, dated by the entry.
    posterior = !c.IsEmpty() && !c.Fields(0).IsNull() && c.Fields(0).AsInteger() == 2;
  }
  TMovimentoContabilPagar m;
  m.CodEmpresa = e.filial;
  // Keeps the last nine characters: "000012345678" becomes "012345678", and a shorter number stays
  // whole. The key below uses the full number.
  m.CodDocto = e.numeroNf.right(9);
  m.CodFornec = e.codFornec;
  m.NumOrd = e.numOrd;
  m.CodOper = e.codOper;
  m.DtMovimento = posterior ? e.dtEmissao : e.dtEntrada;
  // The period date is the emission even when the movement itself is dated by the entry, which is
  // why the refusal text speaks of the emission date.
  m.DataPeriodo = e.dtEmissao;
  m.Origem = QStringLiteral("02");
  // The separator keeps joined parts distinct: "1" with "23" and "12" with "3" would otherwise
  // give the same key.
  m.Chave = e.filial + QStringLiteral("$%$") + e.codFornec + QStringLiteral("$%$") + e.numeroNf + QStringLiteral("$%$");
  m.MsgPeriodo = QString::fromUtf8("Data de Emissão fora do período de lançamentos!\rNão será realizada a integração "
                                   "contábil dessa liquidação.");
  m.MsgFormula = QString::fromUtf8("Não irá realizar integração contábil para este documento!\rMotivo: Não conseguiu "
                                   "calcular o valor do lançamento contábil (%1).\rFavor verificar a validade dessa "
                                   "fórmula no cadastro de tipo de operações.");
  m.MsgContas = QString::fromUtf8("Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito "
                                  "ou a de débito não foi encontrada!");
  m.AvisosComoInformacao = true;
  // A rule worth 0 is skipped only once its history and accounts are known.
  m.ValorZeroResolveContas = true;
  // Only these datasets answer "TAB_<dataset>.<column>"; any other name has no value.
  m.Conjuntos = {
    {QStringLiteral("NfEntrC"),
     QStringLiteral("SELECT * FROM NFENTRCMAT WHERE CODEMPRESA = :CodEmpresa AND NUMORD = :NumOrd"),
     {{QStringLiteral("CodEmpresa"), e.filial}, {QStringLiteral("NumOrd"), e.numOrd}}},
    {QStringLiteral("Fornece"), QStringLiteral("SELECT * FROM FORNECE WHERE CODFORNEC = :CodFornec"),
     {{QStringLiteral("CodFornec"), e.codFornec}}},
    {QStringLiteral("CompFornece"),
     QStringLiteral("SELECT * FROM COMPFORNECE WHERE CODEMPRESA = :CodEmpresa AND CODFORNEC = :CodAgente"),
     {{QStringLiteral("CodEmpresa"), e.filial}, {QStringLiteral("CodAgente"), e.codFornec}}},
  };
  TContabilizacaoPagar motor(conexao);
  // An empty user or an invalid session date is not passed on, so the engine keeps its own
  // setting.
  if (!e.usuario.isEmpty()) motor.setUsuario(e.usuario);
  if (e.dataSessao.isValid()) motor.setDataMovimentoSessao(e.dataSessao);
  // An immediate posting asks for an account its rule could not resolve.
  motor.setPerguntaContaManual(FPerguntaContasNaPesquisa());
  return motor.FGerarContabil(m);
}

void PRegistraContabilEntMat() { entmat::PRegistraGeradorContabilEntMat(&FGerarContabilEntMat); }
