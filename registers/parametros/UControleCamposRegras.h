#pragma once
// Data of the "Controle de Campos" settings: the controlled fields with the
// active users under each (every active user under every field, marked when
// that field's permission row allows it), the permissions written together,
// and the paint converter (whether the configuration allows it, its
// manufacturers and their use). Every value goes in as a bound parameter.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexaoBanco;

struct TUsuarioCampo {
  QString marcador; // "S" or "N"
  QString usuario;
  int id = 0;
};

class TControleCamposRegras {
public:
  explicit TControleCamposRegras(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // (Id, "ROTINA - CAMPO") of every controlled field, by Id.
  QList<QPair<int, QString>> FCamposControlados() const;
  // The active users under a field, by login.
  QList<TUsuarioCampo> FUsuariosDoCampo(int id) const;
  // Writes every user's permission of every field, all or none; inside the
  // caller's transaction when one runs on the shared connection.
  void PGravarPermissoes(const QList<TUsuarioCampo>& usuarios) const;

  // The conditions that forbid the paint converter for the branch (empty: allowed).
  QStringList FImpedimentosConversor(const QString& filial) const;
  // (FABRICANTE, UTILIZA = 1) by name; a failure raises "Falha ao carregar dados dos Conversores de Tinta\r" + cause.
  QList<QPair<QString, bool>> FFabricantes() const;
  // Sets UTILIZA of each named manufacturer, all or none (joining a running transaction).
  void PGravarFabricantes(const QList<QPair<QString, bool>>& fabricantes) const;

private:
  TConexaoBanco* m_conexao;
};
