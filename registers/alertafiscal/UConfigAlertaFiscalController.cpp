/*
 * Stores a branch's fiscal-alert configuration with its users and decides at login whether the
 * Sintegra reminder is due. The lookups hand fixed SQL filters and bound values to short-lived
 * DAOs on the shared connection. gravarConfiguracao uses the branch lookup inside its transaction
 * to choose between update and insert, then writes the users under the resulting ID.
 * verificaAlertaSintegra chains the same lookups with the clock behind hoje() and shows at most
 * one message box.
 */
#include "registers/alertafiscal/UConfigAlertaFiscalController.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/USessao.h"
#include "registers/alertafiscal/UAlertaFiscal.h"
#include "registers/alertafiscal/UAlertaFiscalDAO.h"

namespace {

std::function<QDate()>& afRelogio()
{
  // Starts empty, so hoje() uses the computer's date until setRelogio assigns through the returned
  // reference.
  static std::function<QDate()> f;
  return f;
}

TConexaoBanco* afConexao() { return TConexao::get()->getConexao(); }

QString afDoisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString afMesAno(const QDate& d) { return d.toString(QStringLiteral("MM/yyyy")); }

} // namespace

TConfigAlertaFiscalController* TConfigAlertaFiscalController::getInstancia()
{
  static TConfigAlertaFiscalController instancia;
  return &instancia;
}

QDate TConfigAlertaFiscalController::hoje() { return afRelogio() ? afRelogio()() : QDate::currentDate(); }

void TConfigAlertaFiscalController::setRelogio(std::function<QDate()> f) { afRelogio() = std::move(f); }

std::unique_ptr<TConfiguraalertafiscal> TConfigAlertaFiscalController::getConfiguracaoPorEmpresa(const QString& codempresa)
{
  return TConfiguraalertafiscalDAO(afConexao())
    .BuscarPorFiltro(QStringLiteral(" WHERE CODEMPRESA = :CODEMPRESA"), {{QStringLiteral("CODEMPRESA"), codempresa}});
}

std::unique_ptr<TColUsuarioalertafiscal> TConfigAlertaFiscalController::getUsuariosAlertados(const QString& filtro,
                                                                                            const TValoresParametros& valores)
{
  return TUsuarioalertafiscalDAO(afConexao()).BuscarPorFiltro(filtro, valores);
}

std::unique_ptr<TColUsuarioalertafiscal> TConfigAlertaFiscalController::getUsuariosDaConfiguracao(int idConfiguracao)
{
  // The filter starts at the column because the DAO puts the "WHERE" in front. Ordering by ID
  // gives back the order in which InserirLista inserted the users.
  return getUsuariosAlertados(
    QStringLiteral(" USUARIOALERTAFISCAL.ID_CONFIGURAALERTAFISCAL = :ID_CONFIGURAALERTAFISCAL ORDER BY USUARIOALERTAFISCAL.ID"),
    {{QStringLiteral("ID_CONFIGURAALERTAFISCAL"), idConfiguracao}});
}

std::unique_ptr<TLogalertafiscal> TConfigAlertaFiscalController::getLogPorEmpresaMesAno(const QString& codempresa,
                                                                                      const QString& mes)
{
  // The month is compared as stored text, so it must come zero-padded as afMesAno writes it,
  // "03/2024" and not "3/2024".
  return TLogalertafiscalDAO(afConexao())
    .BuscarPorFiltro(QStringLiteral(" WHERE CODEMPRESA = :CODEMPRESA AND MESANO = :MESANO"),
                     {{QStringLiteral("CODEMPRESA"), codempresa}, {QStringLiteral("MESANO"), mes}});
}

bool TConfigAlertaFiscalController::gravarConfiguracao(TConfiguraalertafiscal& configuracao,
                                                       TColUsuarioalertafiscal& usuarios)
{
  TConexao* conexao = TConexao::get();
  try {
    conexao->iniciarTransacao(1);
    TConexaoBanco* banco = conexao->getConexao();
    TConfiguraalertafiscalDAO daoConfiguracao(banco);
    TUsuarioalertafiscalDAO daoUsuarios(banco);

    // A branch never gets a second configuration.
    if (auto gravada = getConfiguracaoPorEmpresa(configuracao.GetCodempresa()))
      configuracao.SetId(gravada->GetId());

    // An existing configuration loses its stored users here, since the whole list is inserted
    // again below; a new one has none to delete.
    if (configuracao.GetId() != 0) {
      daoConfiguracao.Atualizar(configuracao);
      daoUsuarios.ExcluirPorConfiguracao(configuracao.GetId());
    } else {
      daoConfiguracao.Inserir(configuracao);
    }
    // The link can be set only now: for a new configuration the ID exists only after Inserir.
    for (int i = 0; i < usuarios.Count(); ++i) usuarios.GetItem(i)->SetId_configuraalertafiscal(configuracao.GetId());
    daoUsuarios.InserirLista(usuarios);

    conexao->confirmarTransacao(1);
    return true;
  } catch (const EErro& e) {
    // A failing rollback is swallowed so that the caller still gets the error that stopped the
    // storing.
    try {
      conexao->cancelarTransacao(1);
    } catch (const EErro&) {
    }
    throw EErro(QStringLiteral("Falha ao gravar os dados de Configuração de Alerta Fiscal.") + e.mensagem());
  }
}

QString TConfigAlertaFiscalController::FMensagemAlertaSintegra(int mes)
{
  return QStringLiteral("ALERTA DE GERAÇÃO DO ARQUIVO SINTEGRA\r\rO arquivo do Sintegra referente ao mês ") +
         QLatin1Char('"') + TFuncoesTexto::FNomeMes(mes) + QLatin1Char('"') + QStringLiteral(" deve ser gerado.\r") +
         QStringLiteral("Utilize a rotina de geração do Sintegra dos módulos Livros, \r") +
         QStringLiteral("Sintegra ou Retaguarda ECF para efetuar a geração do arquivo.");
}

void TConfigAlertaFiscalController::verificaAlertaSintegra(const QString& codempresa)
{
  const auto configuracao = getConfiguracaoPorEmpresa(codempresa);
  if (!configuracao || configuracao->GetId() <= 0) return;
  const auto usuarios = getUsuariosDaConfiguracao(configuracao->GetId());
  if (configuracao->GetAtivo() != 1 || configuracao->GetAlertasintegra() != 1) return;

  const QDate hoje = TConfigAlertaFiscalController::hoje();
  const int dia = configuracao->GetDiainicioalerta();
  // Day 10 with "03/2024" gives 10/03/2024; before that date nothing is shown.
  const QDate inicio =
    conv::textoParaDataHora(QString::number(dia) + QLatin1Char('/') + configuracao->GetMesanoinicioalerta()).date();
  if (hoje < inicio) return;

  // The configured day of the current month.
  const QDate diaAlerta =
    conv::textoParaDataHora(QString::number(dia) + QLatin1Char('/') + afMesAno(hoje)).date();

  // Before the day the month still being reminded is the one two months back.
  QDate referencia, janela;
  // Both sides are padded to two digits, which makes the text comparison agree with the numbers:
  // "05" < "10", while "5" < "10" would be false.
  if (afDoisDigitos(hoje.day()) < afDoisDigitos(dia)) {
    // With day 10 and today 05/03/2024, the reference is 01/2024 and the window runs from 10/02 to
    // 09/03.
    referencia = hoje.addMonths(-2);
    janela = diaAlerta.addMonths(-1);
  } else {
    // With day 10 and today 15/03/2024, the reference is 02/2024 and the window runs from 10/03 to
    // 09/04.
    referencia = hoje.addMonths(-1);
    janela = diaAlerta;
  }

  if (getLogPorEmpresaMesAno(codempresa, afMesAno(referencia))) return;
  if (hoje < janela || hoje > janela.addMonths(1).addDays(-1)) return;
  if (!usuarios) return;

  const TCadusua* logado = TSessao::get()->getUsuarioLogado();
  if (!logado) return;
  const QString login = logado->GetUsuario();
  for (int i = 0; i < usuarios->Count(); ++i) {
    // Logins must match exactly, including case; the first match shows the box and ends the
    // search.
    if (usuarios->GetItem(i)->GetUsuario() == login) {
      TMessageUtil::FAlerta(FMensagemAlertaSintegra(referencia.month()));
      return;
    }
  }
}
