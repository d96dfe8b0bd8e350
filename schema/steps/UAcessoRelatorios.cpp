#include "schema/steps/UAcessoRelatorios.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UCatalogoBanco.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include <QHash>
#include <QSet>

namespace {

struct TObjeto {
  bool secreta = false; // has a column that keeps a secret
};

// The secret test on a column name as the catalogue keeps it: a name of
// capitals, digits and signs of ASCII (nearly all) is met by the words as
// they are written, without the case-blind comparison the test makes.
bool ar_colunaSecreta(const QString& nome)
{
  for (const QChar ch : nome)
    if (ch.unicode() >= 128 || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')))
      return FAtendeCondicaoSecreta(nome, false);
  return FColunaSecreta(nome);
}

} // namespace

void PAtualizaAcessoRelatorios(TAtualizacaoBaseDados& m, const QString&, bool)
{
  const QString usuario = QString::fromLatin1(kUsuarioRelatorios);
  try {
    m.PConfirmaTransacao(1);
    // The database's tables and views, and whether each keeps a secret.
    QHash<QString, TObjeto> objetos;
    if (TCatalogoBanco* c = m.catalogoAtual()) {
      // The run's catalogue, when still current, has them all.
      const auto& tabelas = c->tabelas();
      for (auto t = tabelas.cbegin(); t != tabelas.cend(); ++t) {
        if (t->sistema) continue;
        TObjeto& o = objetos[t.key()];
        for (auto col = t->campos.cbegin(); col != t->campos.cend() && !o.secreta; ++col)
          o.secreta = ar_colunaSecreta(col.key()) || FColunaSecretaDaTabela(t.key(), col.key());
      }
    } else {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) objetos.insert(q.Fields(0).AsString(), {});
      // The columns are tested here rather than by the server: its
      // case-blind CONTAINING, a dozen times on every column of the
      // database, costs far more than reading the names.
      TConsulta s(m.conexao());
      // Only the columns the secret test can meet: the server narrows them
      // by the same condition, the test below decides.
      s.setSQL("SELECT TRIM(RDB$RELATION_NAME), RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE " +
               FCondicaoSecreta(QStringLiteral("RDB$FIELD_NAME"), false));
      s.Open();
      for (s.First(); !s.Eof(); s.Next())
        if (FAtendeCondicaoSecreta(s.Fields(1).AsString(), false))
          if (auto o = objetos.find(s.Fields(0).AsString()); o != objetos.end()) o->secreta = true;
    }
    const auto colunas = [&m](const QString& relacao) {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :R "
                              "ORDER BY RDB$FIELD_POSITION"));
      q.ParamByName("R").setAsString(relacao);
      q.Open();
      QStringList r;
      for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString();
      return r;
    };
    // The tables whose secrets are known by the table, not by the column's name.
    for (const QString& t : FTabelasComColunasSecretasProprias())
      if (auto o = objetos.find(t); o != objetos.end() && !o->secreta)
        for (const QString& c : colunas(t)) o->secreta = o->secreta || FColunaSecretaDaTabela(t, c);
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
      bool chaveValor = false;
      for (const auto& kv : FTabelasChaveValor()) chaveValor = chaveValor || kv.first == nome;
      if (!it->secreta && !chaveValor) {
        if (!leituras.contains(nome)) comandos << "GRANT SELECT ON " + nome + " TO " + usuario;
        continue;
      }
      if (leituras.contains(nome)) comandos << "REVOKE SELECT ON " + nome + " FROM " + usuario;
      // The view is made when a report first asks for it; one that exists
      // follows the table's columns.
      const QString visao = FVisaoRelatorio(nome);
      if (!objetos.contains(visao)) continue;
      const QStringList daTabela = colunas(nome);
      QStringList publicas;
      for (const QString& c : daTabela)
        if (!FColunaSecretaDaTabela(nome, c)) publicas << c;
      const QString comando = FComandoVisaoRelatorio(nome, daTabela);
      if (!comando.isEmpty() && colunas(visao) != publicas) comandos << comando;
      if (!leituras.contains(visao)) comandos << "GRANT SELECT ON " + visao + " TO " + usuario;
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
