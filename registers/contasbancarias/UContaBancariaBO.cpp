/*
 * Answers the accounts window's questions about CONTAS and does its writes, with every query on
 * the one connection given at construction. The FValida methods return the refusal text, empty
 * when the value passes, and pad codes in place, so later steps must use the padded value. Each
 * write opens a transaction, reads the row again through FBusca, applies its guards, runs the
 * statement and queues the integration row; confirmar comes last, so an exception on the way skips
 * it. Refusals inside a write travel as EErro carrying the message for the user.
 */
#include "registers/contasbancarias/UContaBancariaBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"

namespace {

// All columns are read because gravaIntegracao hands the whole row to the integration, while
// comoConta takes only the fields the window edits.
const QString kSqlLinhaConta = QStringLiteral(
  "SELECT * FROM CONTAS WHERE CODBANCO = :pBanco AND CODAGEN = :pAgen AND CONTA = :pConta");

// Any SQL passed here must name its parameters pBanco, pAgen and pConta, whatever its columns are
// called; existeReferencia relies on this to compare CODAGENCIA with :pAgen.
void vinculaChave(TConsulta& q, const QString& banco, const QString& agencia, const QString& conta)
{
  q.ParamByName(QStringLiteral("pBanco")).setAsString(banco);
  q.ParamByName(QStringLiteral("pAgen")).setAsString(agencia);
  q.ParamByName(QStringLiteral("pConta")).setAsString(conta);
}

// The query comes back already open and owned by the caller, who must test IsEmpty before reading
// fields, since a missing key is not an error here.
std::unique_ptr<TConsulta> leLinha(TConexaoBanco* conexao, const QString& banco, const QString& agencia,
                                   const QString& conta)
{
  auto q = std::make_unique<TConsulta>(conexao);
  q->setSQL(kSqlLinhaConta);
  vinculaChave(*q, banco, agencia, conta);
  q->Open();
  return q;
}

// Expects q to stand on a row. Texts are trimmed so that two readings of the same row compare
// equal in PAltera whatever padding the columns carry.
TContaBancaria comoConta(TConsulta& q)
{
  TContaBancaria c;
  c.codBanco = q.FieldByName(QStringLiteral("CODBANCO")).AsString().trimmed();
  c.codAgen = q.FieldByName(QStringLiteral("CODAGEN")).AsString().trimmed();
  c.conta = q.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
  c.limiteEsp = q.FieldByName(QStringLiteral("LIMITE_ESP")).AsFloat();
  c.codEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
  // Null and 0 stay distinct: a null CONTAREDU leaves the optional empty, while a stored 0 becomes
  // an account numbered 0.
  if (!q.FieldByName(QStringLiteral("CONTAREDU")).IsNull())
    c.contaRedu = q.FieldByName(QStringLiteral("CONTAREDU")).AsInteger();
  c.enviaReg1601 = q.FieldByName(QStringLiteral("ENVIAMOVIMENTOREG1601")).AsInteger() == 1;
  return c;
}

// Whether the database has the table (a database without it has none of its rows).
bool tabelaExiste(TConexaoBanco* conexao, const QString& tabela)
{
  TConsulta q(conexao);
  // The catalog keeps unquoted names in upper case, so tabela must be given in upper case or an
  // existing table is taken for a missing one.
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :pTabela"));
  q.ParamByName(QStringLiteral("pTabela")).setAsString(tabela);
  q.Open();
  return !q.IsEmpty();
}

// Whether a row of `tabela` names the account; a failing query counts as a row found.
bool existeReferencia(TConexaoBanco* conexao, const QString& tabela, const QString& colunaAgencia,
                      const QString& banco, const QString& agencia, const QString& conta)
{
  try {
    if (!tabelaExiste(conexao, tabela)) return false;
    TConsulta q(conexao);
    // Table and column names cannot be bound as parameters, so they are joined into the text; the
    // callers pass fixed literals, and only the key values are bound.
    q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM ") + tabela + QStringLiteral(" WHERE CODBANCO = :pBanco AND ") +
             colunaAgencia + QStringLiteral(" = :pAgen AND CONTA = :pConta"));
    vinculaChave(q, banco, agencia, conta);
    q.Open();
    return !q.IsEmpty();
  } catch (const EErro&) {
    // Answering true on failure blocks the deletion: an account whose references could not be read
    // is treated as one in use.
    return true;
  }
}

// One row is enough to answer, so nothing is counted. Unlike existeReferencia, a failing query is
// not caught here and reaches the caller.
bool existeAlgum(TConexaoBanco* conexao, const QString& tabela)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM ") + tabela);
  q.Open();
  return !q.IsEmpty();
}

// Reads the row from the table instead of taking the values in memory, so the order of calls
// matters: after the INSERT or UPDATE it finds the new values, and for a deletion it must run
// while the row still exists.
void gravaIntegracao(TConexaoBanco* conexao, const QString& acao, const QString& banco, const QString& agencia,
                     const QString& conta)
{
  if (!IntegracaoAtiva) return;
  auto linha = leLinha(conexao, banco, agencia, conta);
  PGravaMvInteg(QStringLiteral("Contas"), TContaBancariaBO::FChaveIntegracao(banco, agencia, conta), acao, *linha,
                QStringLiteral("Contas"), conexao);
}

} // namespace

// Undone by FEmpresaExibida: an empty entry is stored as "ZZ" and shown as empty again, while "01"
// passes through both unchanged.
QString TContaBancariaBO::FEmpresaGravada(const QString& digitada)
{
  const QString e = digitada.trimmed();
  return e.isEmpty() ? empresaTodas() : e;
}

QString TContaBancariaBO::FEmpresaExibida(const QString& gravada)
{
  const QString e = gravada.trimmed();
  return e == empresaTodas() ? QString() : e;
}

QString TContaBancariaBO::FChaveIntegracao(const QString& banco, const QString& agencia, const QString& conta)
{
  return banco + u';' + agencia + u';' + conta + u';';
}

bool TContaBancariaBO::FExisteBanco() { return existeAlgum(FConexao, QStringLiteral("BANCOS")); }
bool TContaBancariaBO::FExisteAgencia() { return existeAlgum(FConexao, QStringLiteral("AGENCIA")); }
bool TContaBancariaBO::FExisteConta() { return existeAlgum(FConexao, QStringLiteral("CONTAS")); }

// Padding comes before the lookup because the code is compared as text: "1" becomes "0001", and
// only that form matches BANCOS. The padded code stays in the caller's variable even when the
// check refuses it.
QString TContaBancariaBO::FValidaBanco(QString& codigo)
{
  if (codigo.trimmed().isEmpty()) return msgcontabancaria::kBancoBranco;
  codigo = FZeroEsquerda(codigo, kLarguraBanco);
  if (!FEhInteiro(codigo)) return msgcontabancaria::kCodigoInvalido;
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM BANCOS WHERE CODBANCO = :pBanco"));
  q.ParamByName(QStringLiteral("pBanco")).setAsString(codigo);
  q.Open();
  return q.IsEmpty() ? msgcontabancaria::kCodigoNaoCadastrado : QString();
}

// The agency is looked up together with its bank, since the same agency number may exist in
// several banks; banco must therefore arrive already padded by FValidaBanco.
QString TContaBancariaBO::FValidaAgencia(const QString& banco, QString& agencia)
{
  if (agencia.trimmed().isEmpty()) return msgcontabancaria::kAgenciaBranco;
  agencia = FZeroEsquerda(agencia, kLarguraAgencia);
  if (!FEhInteiro(agencia)) return msgcontabancaria::kCodigoInvalido;
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM AGENCIA WHERE CODBANCO = :pBanco AND CODAGEN = :pAgen"));
  q.ParamByName(QStringLiteral("pBanco")).setAsString(banco);
  q.ParamByName(QStringLiteral("pAgen")).setAsString(agencia);
  q.Open();
  return q.IsEmpty() ? msgcontabancaria::kAgenciaNaoCadastrada : QString();
}

QString TContaBancariaBO::FValidaConta(const QString& modo, const QString& banco, const QString& agencia,
                                       const QString& conta)
{
  if (conta.trimmed().isEmpty()) return msgcontabancaria::kContaBranco;
  // The same search serves both directions: modo "I" needs the key to be free, any other mode
  // needs it to be taken.
  const bool existe = FBusca(banco, agencia, conta).has_value();
  if (modo == u"I") return existe ? msgcontabancaria::kContaJaCadastrada : QString();
  return existe ? QString() : msgcontabancaria::kContaNaoCadastrada;
}

// Blank text is cleared to a truly empty string and accepted. There is no numeric test as for bank
// and agency: being found in FILIAIS decides alone.
QString TContaBancariaBO::FValidaEmpresa(QString& codigo)
{
  if (codigo.trimmed().isEmpty()) {
    codigo.clear();
    return {};
  }
  codigo = FZeroEsquerda(codigo, kLarguraEmpresa);
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM FILIAIS WHERE CODEMPRESA = :pEmp"));
  q.ParamByName(QStringLiteral("pEmp")).setAsString(codigo);
  q.Open();
  return q.IsEmpty() ? msgcontabancaria::kFilialInvalida : QString();
}

// Tests run from cheap to costly: blank, then numeric, then the row in CONTACT. A row whose
// ANALSINT is "S" exists but is refused with its own message, so the user learns why a registered
// code is not accepted.
QString TContaBancariaBO::FValidaContaRedu(const QString& texto, bool obrigatoria)
{
  const QString t = texto.trimmed();
  if (t.isEmpty()) return obrigatoria ? msgcontabancaria::kContabilBranco : QString();
  if (!FEhInteiro(t)) return msgcontabancaria::kContabilInvalida;
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 ANALSINT FROM CONTACT WHERE CONTAREDU = :pRedu"));
  q.ParamByName(QStringLiteral("pRedu")).setAsLargeInt(t.toLongLong());
  q.Open();
  if (q.IsEmpty()) return msgcontabancaria::kContabilNaoCadastrada;
  if (q.FieldByName(QStringLiteral("ANALSINT")).AsString().trimmed() == u"S") return msgcontabancaria::kContabilSintetica;
  return {};
}

// Without a PARABAN row the answer is 0, the same value for which the ledger account is mandatory.
int TContaBancariaBO::FIntegraContabil()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 INTEGRACONTABIL FROM PARABAN"));
  q.Open();
  return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("INTEGRACONTABIL")).AsInteger();
}

std::optional<TContaBancaria> TContaBancariaBO::FBusca(const QString& banco, const QString& agencia,
                                                       const QString& conta)
{
  auto q = leLinha(FConexao, banco, agencia, conta);
  if (q->IsEmpty()) return std::nullopt;
  return comoConta(*q);
}

// Takes the stored account, not the edited one, because the wallet is linked under the branch
// being left behind; branch, bank, account and agency must all match. A true answer has two
// meanings told apart by erro: empty for a link found, filled for a query that failed.
bool TContaBancariaBO::VerificaCarteiraDigital(const TContaBancaria& gravada, QString* erro)
{
  if (erro) erro->clear();
  try {
    if (!tabelaExiste(FConexao, QStringLiteral("CONFIGCARTEIRADIGITAL"))) return false;
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM CONFIGCARTEIRADIGITAL WHERE CodEmpresa = :pCodEmp "
                            "AND Banco = :pBanco AND Conta = :pConta AND Agencia = :pAgen"));
    q.ParamByName(QStringLiteral("pCodEmp")).setAsString(gravada.codEmpresa);
    q.ParamByName(QStringLiteral("pBanco")).setAsString(gravada.codBanco);
    q.ParamByName(QStringLiteral("pConta")).setAsString(gravada.conta);
    q.ParamByName(QStringLiteral("pAgen")).setAsString(gravada.codAgen);
    q.Open();
    return !q.IsEmpty();
  } catch (const EErro& e) {
    if (erro) *erro = msgcontabancaria::kErroCarteiraDigital + u'\r' + e.mensagem();
    return true;
  }
}

bool TContaBancariaBO::ExisteMovimen(const QString& banco, const QString& agencia, const QString& conta)
{
  return existeReferencia(FConexao, QStringLiteral("MOVIBAN"), QStringLiteral("CODAGEN"), banco, agencia, conta);
}

bool TContaBancariaBO::ExisteCHEMITI(const QString& banco, const QString& agencia, const QString& conta)
{
  return existeReferencia(FConexao, QStringLiteral("CHEMITI"), QStringLiteral("CODAGEN"), banco, agencia, conta);
}

bool TContaBancariaBO::ExisteContratoPorOperadora(const QString& banco, const QString& agencia, const QString& conta)
{
  return existeReferencia(FConexao, QStringLiteral("CONTRATOOPERADORACARTAOCREDITO"), QStringLiteral("CODAGENCIA"),
                          banco, agencia, conta);
}

// The first guard that holds gives the message and the ones after it are not run, so an account
// with both movements and cheques reports only the movements.
QString TContaBancariaBO::FMotivoNaoExcluir(const QString& banco, const QString& agencia, const QString& conta)
{
  if (ExisteMovimen(banco, agencia, conta)) return msgcontabancaria::kComMovimento;
  if (ExisteCHEMITI(banco, agencia, conta)) return msgcontabancaria::kComCheque;
  if (ExisteContratoPorOperadora(banco, agencia, conta)) return msgcontabancaria::kComContrato;
  return {};
}

void TContaBancariaBO::PInclui(const TContaBancaria& c)
{
  TTransacao transacao(FConexao);
  // Repeated inside the transaction although FValidaConta may have passed earlier: another user
  // can have saved the same key in between.
  if (FBusca(c.codBanco, c.codAgen, c.conta)) throw EErro(msgcontabancaria::kContaJaCadastrada);
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, LIMITE_ESP, CODEMPRESA, CONTAREDU, "
                          "ENVIAMOVIMENTOREG1601) VALUES (:pBanco, :pAgen, :pConta, :pLimite, :pEmp, :pRedu, :pEnvia)"));
  vinculaChave(q, c.codBanco, c.codAgen, c.conta);
  q.ParamByName(QStringLiteral("pLimite")).setAsFloat(c.limiteEsp);
  q.ParamByName(QStringLiteral("pEmp")).setAsString(FEmpresaGravada(c.codEmpresa));
  if (c.contaRedu) q.ParamByName(QStringLiteral("pRedu")).setAsInteger(*c.contaRedu);
  else {
    // A missing ledger account must end up as null, not 0, since comoConta would read 0 back as a
    // real account number.
    q.ParamByName(QStringLiteral("pRedu")).setAsInteger(0);
    q.ParamByName(QStringLiteral("pRedu")).Clear();
  }
  q.ParamByName(QStringLiteral("pEnvia")).setAsInteger(c.enviaReg1601 ? 1 : 0);
  q.ExecSQL();
  gravaIntegracao(FConexao, QStringLiteral("I"), c.codBanco, c.codAgen, c.conta);
  transacao.confirmar();
}

// The key comes from vista and is not changed here; nova supplies only the other fields. vista
// must hold the row just as FBusca returned it, with "ZZ" and not an empty branch, or the
// comparison below refuses the save.
void TContaBancariaBO::PAltera(const TContaBancaria& vista, const TContaBancaria& nova)
{
  TTransacao transacao(FConexao);
  const auto atual = FBusca(vista.codBanco, vista.codAgen, vista.conta);
  if (!atual) throw EErro(msgcontabancaria::kContaExcluidaPorOutro);
  // The whole row is compared, so a change by someone else to any edited field, even one this user
  // left alone, stops the save instead of being overwritten.
  if (!(*atual == vista)) throw EErro(msgcontabancaria::kContaAlteradaPorOutro);
  const QString empresa = FEmpresaGravada(nova.codEmpresa);
  // The wallet is consulted only when the branch really changes. Stored "01" with an empty entry
  // compares "ZZ" to "01" and is checked; stored "ZZ" with an empty entry gives "ZZ" on both sides
  // and is not.
  if (!atual->codEmpresa.isEmpty() && empresa != atual->codEmpresa) {
    QString erro;
    if (VerificaCarteiraDigital(*atual, &erro)) throw EErro(erro.isEmpty() ? msgcontabancaria::kCarteiraDigitalVinculada : erro);
  }
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("UPDATE CONTAS SET LIMITE_ESP = :pLimite, CODEMPRESA = :pEmp, CONTAREDU = :pRedu, "
                          "ENVIAMOVIMENTOREG1601 = :pEnvia "
                          "WHERE CODBANCO = :pBanco AND CODAGEN = :pAgen AND CONTA = :pConta"));
  vinculaChave(q, vista.codBanco, vista.codAgen, vista.conta);
  q.ParamByName(QStringLiteral("pLimite")).setAsFloat(nova.limiteEsp);
  q.ParamByName(QStringLiteral("pEmp")).setAsString(empresa);
  // An empty entry falls back to the stored ledger account, so clearing it in the window does not
  // erase it; null is written only when neither side has one.
  const std::optional<int> redu = nova.contaRedu ? nova.contaRedu : atual->contaRedu;
  q.ParamByName(QStringLiteral("pRedu")).setAsInteger(redu.value_or(0));
  if (!redu) q.ParamByName(QStringLiteral("pRedu")).Clear();
  q.ParamByName(QStringLiteral("pEnvia")).setAsInteger(nova.enviaReg1601 ? 1 : 0);
  q.ExecSQL();
  gravaIntegracao(FConexao, QStringLiteral("A"), vista.codBanco, vista.codAgen, vista.conta);
  transacao.confirmar();
}

void TContaBancariaBO::PExclui(const QString& banco, const QString& agencia, const QString& conta)
{
  TTransacao transacao(FConexao);
  if (!FBusca(banco, agencia, conta)) throw EErro(msgcontabancaria::kContaExcluidaPorOutro);
  const QString motivo = FMotivoNaoExcluir(banco, agencia, conta);
  if (!motivo.isEmpty()) throw EErro(motivo);
  // Must come before the DELETE, because the integration row is filled from the account as it
  // still stands in the table.
  gravaIntegracao(FConexao, QStringLiteral("E"), banco, agencia, conta);
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("DELETE FROM CONTAS WHERE CODBANCO = :pBanco AND CODAGEN = :pAgen AND CONTA = :pConta"));
  vinculaChave(q, banco, agencia, conta);
  q.ExecSQL();
  transacao.confirmar();
}
