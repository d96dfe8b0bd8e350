#include "UListaAnteriorInteira.h"
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/URegistroPassos.h"
#include "schema/steps/UListaAnterior.h"
#include <QSet>

namespace teste {

bool listaAnteriorInteira()
{
  TRegistroPassosAnteriores registro;
  PRegistraPassosAnteriores(registro);
  QSet<double> corpos;
  for (const auto& p : registro.doMomento(TMomentoPasso::Passos))
    if (p.rotina) corpos.insert(p.ordem);
  for (const TEntradaListaAnterior& e : FListaAnterior())
    if (e.variante != TVariantePassoAnterior::E && !corpos.contains(e.posicao)) return false;
  return true;
}

QStringList entradasNaoGravadas(TConexaoBanco* conexao)
{
  QSet<QString> gravados;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT SCRIPT FROM SCRIPTS"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) gravados.insert(q.Fields(0).AsString().trimmed());
  q.Close();
  QStringList r;
  for (const TEntradaListaAnterior& e : FListaAnterior())
    if (e.variante != TVariantePassoAnterior::E && e.condicao == TCondicaoPassoAnterior::Sempre &&
        !gravados.contains(QString::fromUtf8(e.nome)))
      r << QString::number(e.posicao) + " " + QString::fromUtf8(e.nome);
  return r;
}

QStringList percorreListaInteira(const QString& caminhoBanco)
{
  TConexaoBanco conexao(TTipoConexao::DbExpress, QStringLiteral("CnListaInteira"));
  conexao.setCaminhoBanco(caminhoBanco);
  conexao.setUsuario(usuarioBanco());
  conexao.setSenha(senhaBanco());
  conexao.conectar();
  {
    TConsulta q(&conexao);
    q.setSQL(QStringLiteral("DELETE FROM SCRIPTS WHERE SCRIPT <> :BASE"));
    q.ParamByName(QStringLiteral("BASE")).setAsString(QString::fromLatin1(kScriptBase903));
    conexao.iniciarTransacao();
    q.ExecSQL();
    conexao.confirmar();
  }
  QStringList erros;
  PAtualizaBancoCompleto(
    &conexao, true, {}, [&](const QString& t, const QString& d) { erros << t + " | " + d; },
    QStringLiteral("EMPRESA"));
  if (conexao.emTransacao()) conexao.confirmar();
  conexao.desconectar();
  return erros;
}

} // namespace teste
