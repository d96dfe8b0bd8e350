/*
 * Writes audit rows and checks whether one exists. A record is filled from the arguments, from the
 * session's user, module and server time, and from the local clock, then handed to a DAO that
 * inserts it.
 */
#include "core/sessao/ULogBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UMovlog.h"
#include "core/sessao/UMovlogDao.h"
#include "core/sessao/USessao.h"
#include <QTime>

TLogBO* TLogBO::getInstancia()
{
  static TLogBO instancia;
  return &instancia;
}

QString TLogBO::FAcao(int acao)
{
  // Indexed by TAcaoLog, so a new action needs its word at the same position: 0 is Inclusão and 14
  // Conferência Cega, while 15 or -1 gives an empty text.
  static const char* const palavras[] = {"Inclusão", "Exclusão", "Alteração", "Desativou", "Liquidação",
                                         "Protesto", "Prorrogação", "Transferência", "Estorno", "Liberação",
                                         "Recusa", "Reimpressao", "Acesso Remoto", "Erro", "Conferência Cega"};
  if (acao < 0 || acao >= int(std::size(palavras))) return {};
  return QString::fromUtf8(palavras[acao]);
}

bool TLogBO::registrarLog(const QString& tabela, const QString& chave, int acao, const QString& observacao,
                          TConexaoBanco* conexao)
{
  try {
    TMovlogDao dao(conexao ? conexao : TConexao::get()->getConexao());
    TMovlog m;
    m.SetAcao(FAcao(acao));
    m.SetHora(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // Asks the server through the shared connection, whichever connection the row is written on.
    m.SetData(TSessao::get()->getDataHoraServidor());
    m.SetNometab(tabela.toUpper());
    m.SetChave(chave);
    // Throws when no user is logged, so nothing is inserted and the caller gets the failure
    // message below.
    m.SetUsuario(TSessao::get()->getUsuarioLogado()->GetUsuario());
    m.SetSistema(TSessao::get()->getCodigoModulo());
    m.SetObservacao(observacao);
    dao.inserir(m);
    return true;
  } catch (const EErro& e) {
    throw EErro("Falha ao registrar Log da movimentação.\r" + e.mensagem());
  }
}

bool TLogBO::existeLog(const QString& condicao)
{
  // Without a condition the DAO's statement would end in a bare Where.
  if (condicao.isEmpty()) return false;
  try {
    return TMovlogDao(TConexao::get()->getConexao()).buscar(condicao) != nullptr;
  } catch (const EErro& e) {
    throw EErro("Falha ao verificar existência de Log.\r" + e.mensagem());
  }
}
