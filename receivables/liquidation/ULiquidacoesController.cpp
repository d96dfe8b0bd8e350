/*
 * Answers the questions a liquidation asks about cash and overdue receivables by combining
 * parameter tables, the operator record and the DAOs. The parameters are read again on each call,
 * so a changed setting takes effect at once. Blank users, branches or dates are replaced by the
 * session's in the methods that accept them, and the switches are tested before the costlier
 * lookups.
 */
#include "receivables/liquidation/ULiquidacoesController.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UAberturacaixaDao.h"
#include "core/sessao/USessao.h"
#include "finance/receber/UDocurec.h"
#include "finance/receber/UDocurecDao.h"
#include "params/UParaDivEmp.h"
#include "params/UParametrosBO.h"
#include "receivables/liquidation/UOperador.h"

namespace {

TConexaoBanco* conexao() { return TConexao::get()->getConexao(); }

// The first row's column of a parameter table, trimmed (empty without a row).
QString parametro(const QString& sql)
{
  // A missing row and a NULL column both give empty text, which callers then read as "not S" or,
  // through toInt(), as 0: the option is off.
  TConsulta q(conexao());
  q.setSQL(sql);
  q.Open();
  return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
}

bool usaAberturaCaixa()
{
  return parametro(QStringLiteral("SELECT FIRST 1 USAABERTURACAIXA FROM PARAFAT")) == QLatin1String("S");
}

QString filialLogada() { return EmpresaAtual.trimmed(); }

QDate dataMovimento()
{
  // DataMovAtual is text; when it does not parse as a date, the session object supplies one.
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : TSessao::get()->getDataMovimento();
}

} // namespace

TLiquidacoesController* TLiquidacoesController::getInstancia()
{
  static TLiquidacoesController instancia;
  return &instancia;
}

bool TLiquidacoesController::ValidarCaixaAberto(const QString& codEmpresa, const QString& usuario, const QString& data)
{
  // Either switch being off lets the liquidation through without a warning and without looking for
  // an opening.
  if (!usaAberturaCaixa()) return true;
  if (parametro(QStringLiteral("SELECT FIRST 1 VALIDARCXAABERTONALIQ FROM PARAREC")).toInt() != 1) return true;
  QDate dia = data.trimmed().isEmpty() ? QDate() : QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
  // Text that is not a valid date is treated like an empty one, not refused.
  if (!dia.isValid()) dia = dataMovimento();
  if (CaixaAberto(codEmpresa, usuario, dia, 0)) return true;
  TMessageUtil::FAlerta(QStringLiteral("Caixa não aberto para esse usuário."));
  return false;
}

bool TLiquidacoesController::CaixaAberto(const QString& codEmpresa, const QString& usuario, const QDate& data,
                                         int aberturaEcf)
{
  const QString empresa = codEmpresa.trimmed().isEmpty() ? filialLogada() : codEmpresa.trimmed();
  const QString quem = usuario.trimmed().isEmpty() ? UsuarioAtual.trimmed() : usuario.trimmed();
  const QDate dia = data.isValid() ? data : dataMovimento();
  TAberturacaixaDao dao(conexao());
  return dao.ExisteCaixaAberto(empresa, quem, aberturaEcf, dia, 0);
}

bool TLiquidacoesController::OperadorAtivo(const QString& usuario)
{
  TOperadorDAO dao(conexao());
  const auto operador = dao.BuscarPorUsuario(usuario.trimmed());
  // An unknown user yields a null pointer and so counts as not active.
  return operador && operador->getAtivo() == QLatin1String("S");
}

bool TLiquidacoesController::GeraCaixaLiquidacao(const QString& usuario)
{
  return GeraCaixaLiquidacao(usuario, usaAberturaCaixa());
}

bool TLiquidacoesController::GeraCaixaLiquidacao(const QString& usuario, bool usaAberturaCaixa)
{
  // The operator is looked up only when cash openings are in use; everyone else generates cash
  // movements.
  if (!usaAberturaCaixa || !OperadorAtivo(usuario)) return true;
  const auto chave =
    TParametrosBO::get()->getParaDivEmp(filialLogada(), QStringLiteral("GERACAIXALIQUIDACAORECEBER"));
  return TParaDivEmp::GetCampoInteger(chave.get()) == 1;
}

bool TLiquidacoesController::PossuiDocumentosEmAtraso(const QString& codCliente, const QString& codEmpresa,
                                                      const QDate& data)
{
  // A zero date counts as the session's movement date.
  const QDate dia = data.isValid() ? data : dataMovimento();
  // The comparison is strict: a receivable due on the given day is not yet overdue.
  QString filtro = QStringLiteral(" WHERE DOCUREC.CODCLIENTE = :PCODCLIENTE AND DOCUREC.DT_VENCIMENTO < :PDATA "
                                  "AND DOCUREC.SITUACAO IN ('1','3','5')");
  TValoresParametros valores{{QStringLiteral("PCODCLIENTE"), codCliente.trimmed()},
                             {QStringLiteral("PDATA"), QVariant(dia.startOfDay())}};
  // The condition and its value are added together, so no parameter is bound that the SQL does not
  // name.
  if (!codEmpresa.trimmed().isEmpty()) {
    filtro += QStringLiteral(" AND DOCUREC.CODEMPRESA = :PCODEMPRESA");
    valores.append({QStringLiteral("PCODEMPRESA"), codEmpresa.trimmed()});
  }
  TDocurecDao dao(conexao());
  return dao.BuscarPorFiltro(filtro, valores) != nullptr;
}
