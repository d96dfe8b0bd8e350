/*
 * Checks and writes the rows of ESTADOS for the rules that the window and other callers share.
 * FBusca turns a row into a TEstado, and the validators return a message or an empty string.
 * PInclui, PAltera and PExclui repeat the checks inside a transaction, throw EErro on a refusal,
 * and call confirmar() only after the SQL and the integration row are done.
 */
#include "registers/lugares/UEstadoBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"
#include <memory>

namespace {

std::unique_ptr<TConsulta> lge_leLinha(TConexaoBanco* conexao, const QString& estado)
{
  auto q = std::make_unique<TConsulta>(conexao);
  q->setSQL(QStringLiteral("SELECT * FROM ESTADOS WHERE ESTADO = :pEst"));
  q->ParamByName(QStringLiteral("pEst")).setAsString(estado);
  q->Open();
  return q;
}

// Flags become bool, so a stored 2 reads as true and is written back as 1 by the next save.
TEstado lge_comoEstado(TConsulta& q)
{
  TEstado e;
  e.estado = q.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed();
  e.aliqIcm = q.FieldByName(QStringLiteral("ALIQICM")).AsFloat();
  e.convenio5291 = q.FieldByName(QStringLiteral("USACONVENIOICMS5291")).AsFloat() > 0;
  e.descBaseIcmsSt = q.FieldByName(QStringLiteral("DESCBASEICMSST")).AsFloat() > 0;
  e.descAbateIcms = q.FieldByName(QStringLiteral("DESCABATEICMS")).AsFloat() > 0;
  return e;
}

// Serves the INSERT and the UPDATE, which share these five names; :pEst is a new value in the
// first and the WHERE key in the second.
void lge_vincula(TConsulta& q, const TEstado& e)
{
  q.ParamByName(QStringLiteral("pEst")).setAsString(e.estado);
  q.ParamByName(QStringLiteral("pAliq")).setAsFloat(e.aliqIcm);
  q.ParamByName(QStringLiteral("pConv")).setAsInteger(e.convenio5291 ? 1 : 0);
  q.ParamByName(QStringLiteral("pBase")).setAsInteger(e.descBaseIcmsSt ? 1 : 0);
  q.ParamByName(QStringLiteral("pAbate")).setAsInteger(e.descAbateIcms ? 1 : 0);
}

} // namespace

bool TEstadoBO::FExisteAlgum()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM ESTADOS"));
  q.Open();
  return !q.IsEmpty();
}

std::optional<TEstado> TEstadoBO::FBusca(const QString& estado)
{
  auto q = lge_leLinha(FConexao, estado);
  if (q->IsEmpty()) return std::nullopt;
  return lge_comoEstado(*q);
}

// Searches the key as received, without changing its case; PInclui normalises it beforehand.
QString TEstadoBO::FValidaEstado(const QString& estado, const QString& modo, bool* encontrado)
{
  if (encontrado) *encontrado = false;
  if (estado.trimmed().isEmpty()) return msgestado::kEstadoBranco;
  const bool existe = FBusca(estado).has_value();
  if (encontrado) *encontrado = existe;
  if (modo == QLatin1String("I")) return existe ? msgestado::kJaCadastrado : QString();
  return existe ? QString() : msgestado::kNaoCadastrado;
}

// Zero is refused and 100 accepted: 0.01 passes, 100.01 does not.
QString TEstadoBO::FValidaAliquota(double aliquota)
{
  return (aliquota > 0 && aliquota <= 100) ? QString() : msgestado::kAliquota;
}

QString TEstadoBO::FMotivoNaoExcluir(const QString& estado)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM CEP WHERE UF = :UF"));
  q.ParamByName(QStringLiteral("UF")).setAsString(estado);
  q.Open();
  return q.IsEmpty() ? QString() : msgestado::kUsadoNoCep;
}

// The row is read again here, so it must exist at the time of the call.
void TEstadoBO::gravaIntegracao(const QString& estado, const QString& acao)
{
  if (!IntegracaoAtiva) return;
  auto linha = lge_leLinha(FConexao, estado);
  PGravaMvInteg(kTabelaIntegracao, estado + QLatin1Char(';'), acao, *linha, kTabelaIntegracao, FConexao);
}

void TEstadoBO::PInclui(const TEstado& estado)
{
  TEstado e = estado;
  // Done before the check, so the duplicate search and the INSERT see one form of the key: " sp"
  // becomes "SP".
  e.estado = e.estado.trimmed().toUpper();
  TTransacao transacao(FConexao);
  QString erro = FValidaEstado(e.estado, QStringLiteral("I"));
  if (erro.isEmpty()) erro = FValidaAliquota(e.aliqIcm);
  if (!erro.isEmpty()) throw EErro(erro);
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("INSERT INTO ESTADOS (ESTADO, ALIQICM, USACONVENIOICMS5291, DESCBASEICMSST, DESCABATEICMS) "
                          "VALUES (:pEst, :pAliq, :pConv, :pBase, :pAbate)"));
  lge_vincula(q, e);
  q.ExecSQL();
  gravaIntegracao(e.estado, QStringLiteral("I"));
  transacao.confirmar();
}

void TEstadoBO::PAltera(const TEstado& vista, const TEstado& novo)
{
  TEstado e = novo;
  // Keeps the key the user saw, whatever `novo` carries; the UPDATE does not set ESTADO.
  e.estado = vista.estado;
  TTransacao transacao(FConexao);
  const auto atual = FBusca(vista.estado);
  if (!atual) throw EErro(msgestado::kExcluidoPorOutro.arg(vista.estado));
  // Compares the rate and the flags as well as the key. As flags compare as bool, a stored 1
  // replaced by 2 is no difference.
  if (!(*atual == vista)) throw EErro(msgestado::kAlteradoPorOutro.arg(vista.estado));
  const QString erro = FValidaAliquota(e.aliqIcm);
  if (!erro.isEmpty()) throw EErro(erro);
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("UPDATE ESTADOS SET ALIQICM = :pAliq, USACONVENIOICMS5291 = :pConv, "
                          "DESCBASEICMSST = :pBase, DESCABATEICMS = :pAbate WHERE ESTADO = :pEst"));
  lge_vincula(q, e);
  q.ExecSQL();
  gravaIntegracao(e.estado, QStringLiteral("A"));
  transacao.confirmar();
}

// Takes the key alone, so the state is checked for existence and use but not compared with what
// the user saw.
void TEstadoBO::PExclui(const QString& estado)
{
  TTransacao transacao(FConexao);
  if (!FBusca(estado)) throw EErro(msgestado::kExcluidoPorOutro.arg(estado));
  const QString motivo = FMotivoNaoExcluir(estado);
  if (!motivo.isEmpty()) throw EErro(motivo);
  // Runs while the row can still be read; after the DELETE there would be nothing to record.
  gravaIntegracao(estado, QStringLiteral("E"));
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("DELETE FROM ESTADOS WHERE ESTADO = :pEst"));
  q.ParamByName(QStringLiteral("pEst")).setAsString(estado);
  q.ExecSQL();
  transacao.confirmar();
}
