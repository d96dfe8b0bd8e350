#pragma once
// Helpers shared by the payables tests: a second attachment to the test
// database (for races) and the rows of a query as comparable texts.
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QStringList>

// A new attachment to the database file (the caller owns it).
inline TConexaoBanco* pgNovaConexao(const QString& caminho, const QString& nome)
{
  auto* c = new TConexaoBanco(TTipoConexao::DbExpress, nome);
  c->setCaminhoBanco(caminho);
  c->setUsuario("SYSDBA");
  c->setSenha("masterkey");
  return c;
}

// The rows of a query, each as its values joined by "|": numbers with two
// decimals, dates as yyyy-mm-dd, texts trimmed, null as "-".
inline QStringList pgLinhas(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) {
    QStringList valores;
    for (int i = 0; i < q.FieldCount(); ++i) {
      TCampo& f = q.Fields(i);
      if (f.IsNull()) valores << "-";
      else if (f.DataType() == TTipoCampo::ftFloat) valores << QString::number(f.AsFloat(), 'f', 2);
      else if (f.DataType() == TTipoCampo::ftDateTime) valores << f.AsDateTime().date().toString(Qt::ISODate);
      else valores << f.AsString().trimmed();
    }
    r << valores.join('|');
  }
  return r;
}
