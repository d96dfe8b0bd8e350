#include "schema/steps/UAcessoRelatorios.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include <QHash>
#include <QSet>

namespace {

struct TObjeto {
  QStringList colunas;
  bool visao = false;
};

} // namespace

void PAtualizaAcessoRelatorios(TAtualizacaoBaseDados& m, const QString&, bool)
{
  const QString usuario = QString::fromLatin1(kUsuarioRelatorios);
  try {
    m.PConfirmaTransacao(1);
    // The database's tables and views, with their columns in order.
    QHash<QString, TObjeto> objetos;
    {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), "
                              "IIF(R.RDB$VIEW_BLR IS NULL, 0, 1) FROM RDB$RELATIONS R "
                              "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                              "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, RF.RDB$FIELD_POSITION"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) {
        TObjeto& o = objetos[q.Fields(0).AsString()];
        o.colunas << q.Fields(1).AsString();
        o.visao = q.Fields(2).AsInteger() == 1;
      }
    }
    // What the user holds now: privilege letter by object.
    QSet<QString> leituras, outros;
    {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$PRIVILEGE), RDB$OBJECT_TYPE "
                              "FROM RDB$USER_PRIVILEGES WHERE RDB$USER = :U AND RDB$USER_TYPE = 8"));
      q.ParamByName("U").setAsString(usuario);
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) {
        const QString objeto = q.Fields(0).AsString();
        if (q.Fields(1).AsString() == QLatin1String("S")) {
          if (objetos.contains(objeto)) leituras << objeto;
        } else {
          outros << objeto + '|' + q.Fields(1).AsString() + '|' + q.Fields(2).AsString();
        }
      }
    }

    QStringList comandos;
    // Anything but reading goes back.
    for (const QString& o : outros) {
      const QStringList p = o.split('|');
      const QString privilegio = p[1] == QLatin1String("I")   ? QStringLiteral("INSERT")
                                 : p[1] == QLatin1String("U") ? QStringLiteral("UPDATE")
                                 : p[1] == QLatin1String("D") ? QStringLiteral("DELETE")
                                 : p[1] == QLatin1String("R") ? QStringLiteral("REFERENCES")
                                 : p[1] == QLatin1String("X") ? QStringLiteral("EXECUTE")
                                 : p[1] == QLatin1String("G") ? QStringLiteral("USAGE")
                                 : p[1] == QLatin1String("S") ? QStringLiteral("SELECT")
                                                              : QString();
      if (privilegio.isEmpty()) continue;
      const int tipo = p[2].toInt();
      // Object types of the catalogue: 5 procedure, 7 exception, 14 generator, 15 function.
      const QString genero = privilegio == QLatin1String("EXECUTE") ? (tipo == 15 ? "FUNCTION " : "PROCEDURE ")
                             : privilegio == QLatin1String("USAGE") ? (tipo == 7 ? "EXCEPTION " : "GENERATOR ")
                                                                    : QString();
      comandos << "REVOKE " + privilegio + " ON " + genero + p[0] + " FROM " + usuario;
    }

    const QString prefixo = FVisaoRelatorio(QString());
    for (auto it = objetos.cbegin(); it != objetos.cend(); ++it) {
      const QString& nome = it.key();
      if (nome.startsWith(prefixo)) continue; // the views, with their tables
      if (!FTabelaComSegredos(nome, it->colunas)) {
        if (!leituras.contains(nome)) comandos << "GRANT SELECT ON " + nome + " TO " + usuario;
        continue;
      }
      if (leituras.contains(nome)) comandos << "REVOKE SELECT ON " + nome + " FROM " + usuario;
      // The view is made when a report first asks for it; one that exists
      // follows the table's columns.
      const auto atual = objetos.constFind(FVisaoRelatorio(nome));
      if (atual == objetos.cend()) continue;
      const QString comando = FComandoVisaoRelatorio(nome, it->colunas);
      QStringList publicas;
      for (const QString& c : it->colunas)
        if (!FColunaSecreta(c)) publicas << c;
      if (!comando.isEmpty() && atual->colunas != publicas) comandos << comando;
      if (!leituras.contains(FVisaoRelatorio(nome))) comandos << "GRANT SELECT ON " + FVisaoRelatorio(nome) + " TO " + usuario;
    }
    if (comandos.isEmpty()) return;
    m.PIniciaTransacao(1);
    for (const QString& c : comandos) {
      TConsulta q(m.conexao());
      q.setParamCheck(false);
      q.setSQL(c);
      try {
        q.ExecSQL();
      } catch (const EErro& e) {
        throw EErro(c + ": " + e.mensagem());
      }
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Acesso dos relatórios"), "Exceção: " + e.mensagem());
  }
}
