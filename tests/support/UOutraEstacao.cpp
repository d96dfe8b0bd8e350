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

bool aguardaEspera(const QString& caminho, const QString& trecho)
{
  TConexaoBanco monitor(TTipoConexao::DbExpress, QStringLiteral("CnMonitor"));
  monitor.setCaminhoBanco(caminho);
  monitor.setUsuario(usuarioBanco());
  monitor.setSenha(senhaBanco());
  bool viu = false;
  for (int i = 0; i < 400 && !viu; ++i) {
    TConsulta q(&monitor);
    q.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
             "AND MON$SQL_TEXT CONTAINING :TRECHO");
    q.ParamByName("TRECHO").setAsString(trecho);
    q.Open();
    viu = q.Fields(0).AsInteger() > 0;
    if (!viu) QThread::msleep(25);
  }
  monitor.desconectar();
  return viu;
}

} // namespace teste
