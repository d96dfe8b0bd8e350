#pragma once
// Firebird generators (sequences) and the per-branch pre-sale numbers: the
// generator "GENPREVENDA" + branch code hands out the eight-digit CODPEDIDO
// of pre-sale documents (PEDIDOC rows with TIPOPEDIDO '55'), skipping numbers
// already taken by documents typed by hand or imported.
#include <QString>

class QObject;

class TGenPDV {
public:
  // Either kind of connection the query facade accepts.
  explicit TGenPDV(QObject* conexao) : m_conexao(conexao) {}

  // On the shared connection; the name is compared upper-cased.
  static bool ExisteGenerator(const QString& nome);
  // True when it created the generator (false when it existed).
  bool CriaGenerator(const QString& nome);
  // True when it dropped the generator (false when there was none).
  bool ExcluiGenerator(const QString& nome);
  // Never lowers the generator unless forced.
  void AtualizaGenerator(const QString& nome, qint64 valor, bool forcado);
  qint64 ProximoCodPedido(const QString& codEmpresa);
  qint64 UltimoCodPedido(const QString& codEmpresa, bool usaGenerator);

private:
  QObject* m_conexao;
};
