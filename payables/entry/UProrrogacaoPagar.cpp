#include "payables/entry/UProrrogacaoPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/numeracao/UNumeracaoMovimento.h"

namespace {

const QString kPrWhereChave = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
                                             "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec");

// Engine codes of a row held by another transaction.
bool prConflito(const EBancoDados& e)
{
  const long c = e.codigoGds();
  const QString t = e.mensagem().toLower();
  return c == 335544336 || c == 335544345 || c == 335544451 || t.contains(QLatin1String("deadlock")) ||
         t.contains(QLatin1String("update conflicts")) || t.contains(QLatin1String("lock conflict"));
}

} // namespace

TProrrogacaoPagarBO::TProrrogacaoPagarBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

QDate TProrrogacaoPagarBO::dataMovimento() const
{
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : QDate::currentDate();
}

bool TProrrogacaoPagarBO::FSituacaoProrrogavel(const QString& situacao)
{
  // Every known situation but a liquidated one: the list of the window offers
  // only open, partly liquidated and protested payables, but one typed by
  // hand may also be cancelled, returned or credited.
  static const QStringList prorrogaveis = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                           QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
  return prorrogaveis.contains(situacao.trimmed());
}

QString TProrrogacaoPagarBO::FMsgSituacao(const QString& situacao)
{
  const QString s = situacao.trimmed();
  if (s == QLatin1String("2")) return QStringLiteral("Documento já liquidado.");
  return QStringLiteral("Documento com situação inválida para prorrogação.");
}

QString TProrrogacaoPagarBO::FMsgAlterado()
{
  return QStringLiteral("Não será possível prorrogar este documento, pois o mesmo já foi alterado por outro usuário. "
                        "Pesquise o documento novamente.");
}

QString TProrrogacaoPagarBO::FMsgExcluido()
{
  return QStringLiteral("Não há documento cadastrado. O documento foi excluído por outro usuário.");
}

QString TProrrogacaoPagarBO::FProrrogar(const TProrrogacaoPagar& p)
{
  if (!FSituacaoProrrogavel(p.SituacaoVista)) throw EProrrogacaoPagar(FMsgSituacao(p.SituacaoVista));
  const double aberto = FArredonda(p.ValorDoctoVisto - p.ValorPagoVisto - p.ValorDescVisto, 2);
  const double diferenca = FArredonda(p.NovoValor - aberto, 2);
  if (diferenca < 0)
    throw EProrrogacaoPagar(QStringLiteral("Novo valor não pode ser inferior ao valor do documento atual."));
  if (!p.NovoVencimento.isValid()) throw EProrrogacaoPagar(QStringLiteral("Data inválida."));

  const auto vinculaChave = [&](TConsulta& q) {
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(p.CodEmpresa.trimmed());
    q.ParamByName(QStringLiteral("TipoDocto")).setAsString(p.TipoDocto.trimmed());
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(p.CodDocto.trimmed());
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(p.CodFornec.trimmed());
  };
  // Drawn outside the transaction: a refused extension leaves it unused.
  const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  const bool propria = !m_conexao->emTransacao();
  try {
    if (propria) m_conexao->iniciarTransacao();
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("UPDATE DOCUPAG SET VALORDOCTO = :NovoValor + COALESCE(VALORPAGO, 0) + "
                              "COALESCE(VALORDESC, 0), DT_VENCIMENTO = :NovoVencimento") +
               kPrWhereChave +
               QStringLiteral(" AND SITUACAO = :Situacao AND SITUACAO IN ('1', '3', '4', '5', '6', '7') "
                              "AND ABS(COALESCE(VALORDOCTO, 0) - :ValorDocto) < 0.005 "
                              "AND ABS(COALESCE(VALORPAGO, 0) - :ValorPago) < 0.005 "
                              "AND ABS(COALESCE(VALORDESC, 0) - :ValorDesc) < 0.005 "
                              "AND DT_VENCIMENTO = :Vencimento"));
      vinculaChave(q);
      q.ParamByName(QStringLiteral("NovoValor")).setAsFloat(p.NovoValor);
      q.ParamByName(QStringLiteral("NovoVencimento")).setAsDateTime(p.NovoVencimento.startOfDay());
      q.ParamByName(QStringLiteral("Situacao")).setAsString(p.SituacaoVista.trimmed());
      q.ParamByName(QStringLiteral("ValorDocto")).setAsFloat(p.ValorDoctoVisto);
      q.ParamByName(QStringLiteral("ValorPago")).setAsFloat(p.ValorPagoVisto);
      q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(p.ValorDescVisto);
      q.ParamByName(QStringLiteral("Vencimento")).setAsDateTime(p.VencimentoVisto.startOfDay());
      try {
        q.ExecSQL();
      } catch (const EBancoDados& e) {
        if (prConflito(e)) throw EProrrogacaoPagar(FMsgAlterado());
        throw;
      }
      if (q.RowsAffected() == 0) {
        TConsulta existe(m_conexao);
        existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM DOCUPAG") + kPrWhereChave);
        vinculaChave(existe);
        existe.Open();
        throw EProrrogacaoPagar(existe.Fields(0).AsInteger() == 0 ? FMsgExcluido() : FMsgAlterado());
      }
    }
    TConsulta m(m_conexao);
    m.setSQL(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, "
                            "DT_VENCIMENTO, DT_MOVIMENTO) VALUES (:CodEmpresa, :TipoDocto, :CodDocto, :CodFornec, "
                            ":NumOrd, '6', :ValorMov, :DtVencimento, :DtMovimento)"));
    vinculaChave(m);
    m.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    m.ParamByName(QStringLiteral("ValorMov")).setAsFloat(diferenca);
    m.ParamByName(QStringLiteral("DtVencimento")).setAsDateTime(p.NovoVencimento.startOfDay());
    m.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(dataMovimento().startOfDay());
    m.ExecSQL();
    if (propria) m_conexao->confirmar();
    return numOrd;
  } catch (...) {
    if (propria) {
      try {
        m_conexao->cancelar();
      } catch (...) {
      }
    }
    try {
      throw;
    } catch (const EProrrogacaoPagar&) {
      throw;
    } catch (const EErro& e) {
      throw EProrrogacaoPagar(e.mensagem());
    } catch (const std::exception& e) {
      throw EProrrogacaoPagar(QString::fromUtf8(e.what()));
    }
  }
}
