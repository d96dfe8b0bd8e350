/*
 * Lists a supplier's open payables and then deletes or revalues a marked set of them, all or
 * nothing. The rows handed to either run carry the key and the open value read at listing time,
 * and each DELETE or UPDATE repeats both in its WHERE, so a payable that changed meanwhile matches
 * no row. That count of affected rows is the concurrency test: anything but 1 throws, and the
 * transaction wrapper undoes what earlier rows of the run had already done. Movements are touched
 * only after their payable has passed.
 */
#include "payables/entry/UManutencaoParcelas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/integracao/UGravaMovLog.h"

namespace {

// The guard shared by both runs: the payable by key, still in one of the
// situations listed and with the open value the list showed.
const QString kMpGuarda = QStringLiteral(
  " WHERE CODEMPRESA = :PCODEMPRESA AND CODFORNEC = :PCODFORNEC AND TIPODOCTO = :PTIPODOCTO AND CODDOCTO = :PCODDOCTO");
const QString kMpGuardaAberto = QStringLiteral(
  " AND ABS((COALESCE(VALORDOCTO, 0) - COALESCE(VALORDESC, 0) - COALESCE(VALORPAGO, 0)) - :PVALORVISTO) < 0.005");

void mpChave(TConsulta& q, const TParcelaManutencao& p)
{
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(p.CodEmpresa);
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(p.CodFornec);
  q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(p.TipoDocto);
  q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(p.CodDocto);
}

QString mpDescreve(const TParcelaManutencao& p)
{
  return QStringLiteral("O documento %1 (tipo %2, fornecedor %3, filial %4) foi alterado ou liquidado por outro usuário "
                        "depois da seleção. Selecione as parcelas novamente.")
    .arg(p.CodDocto.trimmed(), p.TipoDocto.trimmed(), p.CodFornec.trimmed(), p.CodEmpresa.trimmed());
}

// An empty PARACAD counts as logging switched off.
bool mpUsaLog(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD"));
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
}

// Runs the body in one transaction of its own (id 1), rolled back on any
// error; the error's text becomes the refusal's reason.
template <typename F> int mpEmTransacao(TConexaoBanco* cn, F&& corpo)
{
  PIniciaTransacaoConexao(cn, 1);
  try {
    const int n = corpo();
    PConfirmaTransacaoConexao(cn, 1);
    return n;
  } catch (const EManutencaoParcelas&) {
    // This handler must stay ahead of the EErro one: EManutencaoParcelas derives from EErro, and
    // here the refusal goes on unchanged instead of being wrapped again.
    PCancelaTransacaoConexao(cn, 1);
    throw;
  } catch (const EErro& erro) {
    PCancelaTransacaoConexao(cn, 1);
    throw EManutencaoParcelas(erro.mensagem());
  } catch (const std::exception& erro) {
    PCancelaTransacaoConexao(cn, 1);
    throw EManutencaoParcelas(QString::fromUtf8(erro.what()));
  }
}

} // namespace

QList<TParcelaManutencao> TManutencaoParcelasBO::FListaExclusao(TConexaoBanco* cn, const QString& codEmpresa,
                                                                const QString& codFornec)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT CODDOCTO, TIPODOCTO, DT_VENCIMENTO, "
                          "COALESCE(VALORDOCTO, 0) - COALESCE(VALORDESC, 0) - COALESCE(VALORPAGO, 0) AS VLRDOCTO, CODEMPRESA "
                          "FROM DOCUPAG WHERE CODFORNEC = :PCODFORNEC AND CODEMPRESA = :PCODEMPRESA "
                          "AND SITUACAO IN ('1', '5') ORDER BY DT_VENCIMENTO"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  QList<TParcelaManutencao> r;
  for (; !q.Eof(); q.Next()) {
    TParcelaManutencao p;
    p.CodEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
    // The supplier is not among the selected columns, so it comes from the argument. DtEmissao is
    // not read either and stays a null date.
    p.CodFornec = codFornec;
    p.TipoDocto = q.FieldByName(QStringLiteral("TIPODOCTO")).AsString();
    p.CodDocto = q.FieldByName(QStringLiteral("CODDOCTO")).AsString();
    p.ValorAberto = q.FieldByName(QStringLiteral("VLRDOCTO")).AsFloat();
    p.DtVencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
    r << p;
  }
  return r;
}

int TManutencaoParcelasBO::FExcluir(TConexaoBanco* cn, const QList<TParcelaManutencao>& parcelas)
{
  if (parcelas.isEmpty()) throw EManutencaoParcelas(QStringLiteral("Nenhuma parcela marcada."));
  const bool usaLog = mpUsaLog(cn);
  return mpEmTransacao(cn, [&] {
    TConsulta docu(cn);
    docu.setSQL(QStringLiteral("DELETE FROM DOCUPAG") + kMpGuarda + QStringLiteral(" AND SITUACAO IN ('1', '5')") +
                kMpGuardaAberto);
    TConsulta movi(cn);
    movi.setSQL(QStringLiteral("DELETE FROM MOVIPAG") + kMpGuarda);
    int n = 0;
    for (const TParcelaManutencao& p : parcelas) {
      mpChave(docu, p);
      docu.ParamByName(QStringLiteral("PVALORVISTO")).setAsFloat(p.ValorAberto);
      docu.ExecSQL();
      // Throwing inside the body rolls back the deletions already made. A payable marked twice
      // ends here as well: its second DELETE affects 0 rows.
      if (docu.RowsAffected() != 1) throw EManutencaoParcelas(mpDescreve(p));
      mpChave(movi, p);
      movi.ExecSQL();
      if (usaLog)
        PGravaMovLog(QStringLiteral("DocuPag"),
                     QStringList{p.CodEmpresa, p.CodFornec, p.TipoDocto, p.CodDocto}.join(QLatin1Char('/')),
                     QStringLiteral("E"), QString(), cn);
      ++n;
    }
    return n;
  });
}

int TManutencaoParcelasBO::FAlterarValores(TConexaoBanco* cn, const QList<TParcelaManutencao>& parcelas, double novoValor)
{
  // Rows with nothing open are dropped before the empty check, so a selection made up only of such
  // rows is refused like an empty one.
  QList<TParcelaManutencao> validas;
  for (const TParcelaManutencao& p : parcelas)
    if (p.ValorAberto > 0) validas << p;
  if (validas.isEmpty()) throw EManutencaoParcelas(QStringLiteral("Nenhuma parcela marcada."));
  if (novoValor < 1) throw EManutencaoParcelas(QStringLiteral("Alteração inválida. Novo valor não pode ser zero."));
  return mpEmTransacao(cn, [&] {
    TConsulta docu(cn);
    docu.setSQL(QStringLiteral("UPDATE DOCUPAG SET VALORDOCTO = :PVALOR") + kMpGuarda +
                QStringLiteral(" AND SITUACAO = '1'") + kMpGuardaAberto);
    TConsulta movi(cn);
    movi.setSQL(QStringLiteral("UPDATE MOVIPAG SET VALORMOV = :PVALOR") + kMpGuarda + QStringLiteral(" AND TIPOMOV = '1'"));
    int n = 0;
    for (const TParcelaManutencao& p : validas) {
      mpChave(docu, p);
      docu.ParamByName(QStringLiteral("PVALOR")).setAsFloat(novoValor);
      docu.ParamByName(QStringLiteral("PVALORVISTO")).setAsFloat(p.ValorAberto);
      docu.ExecSQL();
      if (docu.RowsAffected() != 1) throw EManutencaoParcelas(mpDescreve(p));
      mpChave(movi, p);
      movi.ParamByName(QStringLiteral("PVALOR")).setAsFloat(novoValor);
      movi.ExecSQL();
      ++n;
    }
    return n;
  });
}
