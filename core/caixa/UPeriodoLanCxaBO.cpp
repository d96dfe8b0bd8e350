#include "core/caixa/UPeriodoLanCxaBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/caixa/UPericxa.h"
#include "core/caixa/UPericxaDao.h"
#include "core/funcoes/UFuncoesObjetos.h"

namespace {

const QString kFormatoDataPeriodo = QStringLiteral("dd/MM/yyyy");

TConexaoBanco* conexaoPeriodo(TConexaoBanco* c) { return c ? c : TConexao::get()->getConexao(); }

// A day taken as text and read back, as the period's dates are kept.
QDate periodoDiaDoTexto(const QString& texto)
{
  const QDate d = QDate::fromString(texto.trimmed(), kFormatoDataPeriodo);
  if (!d.isValid()) throw EConversao(QStringLiteral("'%1' não é uma data válida").arg(texto));
  return d;
}

EErro periodoErroEncadeado(const QString& prefixo, const QString& mensagem, const QString& classe)
{
  return EErro(prefixo + mensagem + QStringLiteral("\r") + classe);
}

} // namespace

TPeriodoLanCxaBO* TPeriodoLanCxaBO::getInstancia()
{
  static TPeriodoLanCxaBO instancia;
  return &instancia;
}

bool TPeriodoLanCxaBO::periodoAutomaticoAtivo(TConexaoBanco* conexao)
{
  static const QString prefixo =
    QStringLiteral("Não foi possível buscar a inf. de\rPeriodo de Lancamento de CXA Automático.\r");
  try {
    TConsulta q(conexaoPeriodo(conexao));
    q.setSQL(QStringLiteral("SELECT PERLANCAUT FROM PARACXA"));
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("PERLANCAUT")).AsString().trimmed() == QLatin1String("S");
  } catch (const EErro& e) {
    throw periodoErroEncadeado(prefixo, e.mensagem(), e.nomeClasse());
  } catch (const std::exception& e) {
    throw periodoErroEncadeado(prefixo, QString::fromUtf8(e.what()), QStringLiteral("Exception"));
  }
}

void TPeriodoLanCxaBO::atualizaPeriodoLancamento(const QString& codEmpresa, const QString& dataBase,
                                                 const QString& acao, int diasAnteriores, int diasPosteriores,
                                                 TConexaoBanco* conexao)
{
  static const QString prefixo = QStringLiteral("Não foi possível atualizar as inf. de 'Dia Anter./Post.' de Caixa.\r");
  try {
    TConexaoBanco* c = conexaoPeriodo(conexao);
    TPericxaDao dao(c);
    std::unique_ptr<TPericxa> periodo = dao.BuscarPorEmpresa(codEmpresa);
    QDate base;
    if (periodoAutomaticoAtivo(c)) {
      const QString servidor = TFuncoesObjetos::FDataServidor(c);
      if (servidor.isEmpty()) throw EErro(QStringLiteral("Não foi possível buscar a data do servidor de Dados."));
      base = periodoDiaDoTexto(servidor);
    } else {
      base = periodoDiaDoTexto(dataBase);
      periodo.reset();
    }
    if (!periodo) periodo = std::make_unique<TPericxa>();
    periodo->SetCodempresa(codEmpresa);
    periodo->SetDataini(periodoDiaDoTexto(base.addDays(-diasAnteriores).toString(kFormatoDataPeriodo)));
    periodo->SetDatafim(periodoDiaDoTexto(base.addDays(diasPosteriores).toString(kFormatoDataPeriodo)));
    const QString a = acao.trimmed();
    if (a == QLatin1String("I"))
      dao.Inserir(*periodo);
    else if (a == QLatin1String("A"))
      dao.Atualizar(*periodo);
  } catch (const EErro& e) {
    throw periodoErroEncadeado(prefixo, e.mensagem(), e.nomeClasse());
  } catch (const std::exception& e) {
    throw periodoErroEncadeado(prefixo, QString::fromUtf8(e.what()), QStringLiteral("Exception"));
  }
}
