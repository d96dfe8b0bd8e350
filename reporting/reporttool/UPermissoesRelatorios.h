#pragma once
// Rights of users to run the user-defined reports (Grel_Query_Usuarios): a
// row (report code, user) grants that report to that user; an empty user
// stands for every user.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace ExprRelatorio {

struct TRelatorioCatalogo {
  int codQuery = 0;
  QString descricao;
};

struct TUsuarioOferecido {
  QString usuario;
  QString nome; // user + " - " + name
};

// One change of the rights window: grant (apagar false) or take away.
struct TAlteracaoPermissao {
  int codQuery = 0;
  QString usuario;
  bool apagar = false;
};

// Only these two logins, by their exact names, see "Configurar Acessos".
inline bool PodeConfigurarAcessos(const QString& usuario)
{
  return usuario == QLatin1String("ADMIN") || usuario == QLatin1String("MESTRE");
}

enum class TResultadoClonagem { Clonado, OrigemSemPermissoes };

class TPermissoesRelatorios {
public:
  explicit TPermissoesRelatorios(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // Every stored query and every query group, by code.
  QList<TRelatorioCatalogo> Relatorios() const;
  // Active users of the company (or of no company), except ADMIN and MESTRE.
  QList<TUsuarioOferecido> UsuariosOferecidos(const QString& codEmpresa) const;
  // The report codes granted to `usuario`.
  QSet<int> Permissoes(const QString& usuario) const;
  // Writes the changes in one transaction; on a failure the transaction is
  // rolled back and the error raised again (message, line break, class).
  void Grava(const QList<TAlteracaoPermissao>& alteracoes) const;

  // Users that can receive a copy (every user but ADMIN) and users with rows.
  QStringList UsuariosDestino() const;
  QStringList UsuariosComPermissoes() const;
  // Replaces the rows of every target by the source's rows, in one
  // transaction; from ADMIN every stored query is given.
  TResultadoClonagem Clona(const QString& origem, const QStringList& destinos) const;

private:
  QStringList lista(const QString& sql) const;
  TConexaoBanco* m_conexao;
};

} // namespace ExprRelatorio
