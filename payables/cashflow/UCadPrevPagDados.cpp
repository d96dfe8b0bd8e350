/*
 * Reads and writes the monthly payment forecasts. FChave turns typed text into a key, and the
 * queries bind that key through cppChave, so lookup, change and deletion address the same row.
 * Writes go through emTransacao: a refusal thrown inside it undoes the transaction and reaches the
 * caller unchanged, while a database error is reworded as ECadPrevPag.
 */
#include "payables/cashflow/UCadPrevPagDados.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QDateTime>
#include <QTime>

namespace {

// The parameter names must match those in cppOnde and in the INSERT. Both dates are bound at
// midnight because the lookup compares them for equality.
void cppChave(TConsulta& q, const TChavePrevPag& c)
{
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(c.CodEmpresa);
  q.ParamByName(QStringLiteral("PContaCxa")).setAsString(c.ContaCxa);
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(c.DataIni, QTime(0, 0)));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(c.DataFim, QTime(0, 0)));
}

const char* const cppOnde = " WHERE CADPREVPAG.CODEMPRESA = :PCodEmpresa AND CADPREVPAG.CONTACXA = :PContaCxa"
                            "   AND CADPREVPAG.DATAINI = :PDataIni AND CADPREVPAG.DATAFIM = :PDataFim";

} // namespace

// "02/2024" gives 01/02/2024 and 29/02/2024; "2/2024" is accepted too. A text refused before the
// dates are built leaves ini and fim untouched.
bool TCadPrevPagDados::FPeriodo(const QString& mesAno, QDate& ini, QDate& fim)
{
  const QStringList p = mesAno.trimmed().split(QLatin1Char('/'));
  if (p.size() != 2) return false;
  bool okM = false, okA = false;
  const int mes = p.at(0).trimmed().toInt(&okM), ano = p.at(1).trimmed().toInt(&okA);
  if (!okM || !okA || mes < 1 || mes > 12 || ano < 1 || ano > 9999) return false;
  ini = QDate(ano, mes, 1);
  fim = QDate(ano, mes, ini.daysInMonth());
  return ini.isValid() && fim.isValid();
}

std::optional<TChavePrevPag> TCadPrevPagDados::FChave(const QString& codEmpresa, const QString& contaCxa, const QString& mesAno)
{
  TChavePrevPag c;
  if (!FPeriodo(mesAno, c.DataIni, c.DataFim)) return std::nullopt;
  c.CodEmpresa = codEmpresa.trimmed();
  // Keeps the last two characters: "7" becomes "07" and "123" becomes "23". A blank branch stays
  // blank and does not become "00".
  if (!c.CodEmpresa.isEmpty()) c.CodEmpresa = c.CodEmpresa.right(2).rightJustified(2, QLatin1Char('0'));
  c.ContaCxa = QString(contaCxa).remove(QLatin1Char('.')).trimmed();
  return c;
}

void TCadPrevPagDados::exigeChave(const TChavePrevPag& c) const
{
  // A blank branch or cash account is taken as it is: the row carries an empty code.
  if (!c.DataIni.isValid() || !c.DataFim.isValid()) throw ECadPrevPag(QStringLiteral("Mes/Ano inválido!"));
}

std::optional<double> TCadPrevPagDados::FValor(const TChavePrevPag& c)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CADPREVPAG.VALOR FROM CADPREVPAG") + QLatin1String(cppOnde));
  cppChave(q, c);
  q.Open();
  // No row gives an empty result, which keeps a missing forecast distinct from an amount of zero.
  if (q.Eof()) return std::nullopt;
  return q.valor(0).toDouble();
}

// The write alone in its transaction: committed when it ran, rolled back
// (and the error passed on) when any statement failed.
template <typename F> void TCadPrevPagDados::emTransacao(F&& grava)
{
  m_conexao->iniciarTransacao();
  try {
    grava();
    // Inside the try, so a failed commit is rolled back as well.
    m_conexao->confirmar();
  } catch (...) {
    // A failure of the rollback itself is swallowed, so that the caller receives the error that
    // caused it.
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
    throw;
  }
}

void TCadPrevPagDados::PInclui(const TChavePrevPag& c, double valor)
{
  exigeChave(c);
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(valor > 0)) throw ECadPrevPag(QString::fromUtf8(kValorInvalido));
  try {
    emTransacao([&] {
      if (FValor(c)) throw ECadPrevPag(QString::fromUtf8(kJaExiste));
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR)"
                              " VALUES (:PCodEmpresa, :PContaCxa, :PDataIni, :PDataFim, :PValor)"));
      cppChave(q, c);
      q.ParamByName(QStringLiteral("PValor")).setAsFloat(valor);
      q.ExecSQL();
    });
  } catch (const EBancoDados& e) {
    // Another user wrote the same forecast first.
    bool existe = false;
    // Runs after the rollback. If this lookup fails too, existe stays false and the original
    // database error is reported.
    try {
      existe = FValor(c).has_value();
    } catch (...) {
    }
    if (existe) throw ECadPrevPag(QString::fromUtf8(kJaExiste));
    throw ECadPrevPag(QStringLiteral("Não foi possível gravar a previsão de pagamento.\r") + e.mensagem());
  }
}

void TCadPrevPagDados::PAltera(const TChavePrevPag& c, double valor)
{
  exigeChave(c);
  if (!(valor > 0)) throw ECadPrevPag(QString::fromUtf8(kValorInvalido));
  try {
    emTransacao([&] {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("UPDATE CADPREVPAG SET CADPREVPAG.VALOR = :PValor") + QLatin1String(cppOnde));
      cppChave(q, c);
      q.ParamByName(QStringLiteral("PValor")).setAsFloat(valor);
      q.ExecSQL();
      // The statement succeeds even when no row matches, so the row count is what reveals a
      // missing forecast.
      if (q.RowsAffected() == 0) throw ECadPrevPag(QString::fromUtf8(kNaoExiste));
    });
  } catch (const EBancoDados& e) {
    throw ECadPrevPag(QStringLiteral("Não foi possível alterar a previsão de pagamento.\r") + e.mensagem());
  }
}

// Follows the same path as PAltera, without an amount to check.
void TCadPrevPagDados::PExclui(const TChavePrevPag& c)
{
  exigeChave(c);
  try {
    emTransacao([&] {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("DELETE FROM CADPREVPAG") + QLatin1String(cppOnde));
      cppChave(q, c);
      q.ExecSQL();
      if (q.RowsAffected() == 0) throw ECadPrevPag(QString::fromUtf8(kNaoExiste));
    });
  } catch (const EBancoDados& e) {
    throw ECadPrevPag(QStringLiteral("Não foi possível excluir a previsão de pagamento.\r") + e.mensagem());
  }
}
