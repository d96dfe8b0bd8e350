#include "UOutraEstacao.h"
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QThread>

namespace teste {

TConexaoBanco* outraConexao(const QString& caminho, const QString& nome)
{
  auto* c = new TConexaoBanco(TTipoConexao::DbExpress, nome);
  c->setCaminhoBanco(caminho);
  c->setUsuario(usuarioBanco());
  c->setSenha(senhaBanco());
  return c;
}

void confirmaQuandoEsperar(const QString& caminho, const QString& trecho, TConexaoBanco* outra, std::atomic<bool>& viu)
{
  viu = aguardaEspera(caminho, trecho);
  outra->confirmar();
}

namespace {

bool aguardaNoMonitor(const QString& caminho, const QString& trecho, const QString& consulta)
{
  TConexaoBanco monitor(TTipoConexao::DbExpress, QStringLiteral("CnMonitor"));
  monitor.setCaminhoBanco(caminho);
  monitor.setUsuario(usuarioBanco());
  monitor.setSenha(senhaBanco());
  bool viu = false;
  for (int i = 0; i < 400 && !viu; ++i) {
    TConsulta q(&monitor);
    q.setSQL(consulta);
    q.ParamByName("TRECHO").setAsString(trecho);
    q.Open();
    viu = q.Fields(0).AsInteger() > 0;
    if (!viu) QThread::msleep(25);
  }
  monitor.desconectar();
  return viu;
}

} // namespace

bool aguardaEspera(const QString& caminho, const QString& trecho)
{
  return aguardaNoMonitor(caminho, trecho,
                          "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                          "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING :TRECHO");
}

bool aguardaEsperaPorLinha(const QString& caminho, const QString& trecho)
{
  // A transaction's record counters take in its statements' and their
  // triggers' and procedures' as they run.
  return aguardaNoMonitor(caminho, trecho,
                          "SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$TRANSACTIONS T ON T.MON$TRANSACTION_ID = "
                          "S.MON$TRANSACTION_ID JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$STAT_ID WHERE "
                          "S.MON$STATE = 1 AND S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND S.MON$SQL_TEXT "
                          "CONTAINING :TRECHO AND R.MON$RECORD_WAITS > 0");
}

} // namespace teste
