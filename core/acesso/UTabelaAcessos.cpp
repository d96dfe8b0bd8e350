/*
 * Keeps the logged user's level per screen in one process-wide table and answers lookups by screen
 * name. PCriaTabelaAcessos comes first, then definir fills rows that FNivelForm reads.
 */
#include "core/acesso/UTabelaAcessos.h"
#include "core/acesso/UNivelAcessoTela.h"

TTabelaAcessos* TTabelaAcessos::get()
{
  static TTabelaAcessos* t = new TTabelaAcessos(); // lives for the whole process
  return t;
}

void TTabelaAcessos::definir(const QString& form, const QString& nivel)
{
  // The key is cut to 50 characters before the search, so two names that share their first 50
  // share one row.
  const QString chave = form.toUpper().left(50);
  for (Linha& l : m_linhas)
    if (l.FORM == chave) {
      l.NIVEL = nivel.left(1);
      return;
    }
  m_linhas.append({chave, nivel.left(1)});
}

void PCriaTabelaAcessos(TConexaoBanco*)
{
  TTabelaAcessos::get()->criar();
  // From now on the shared windows read their level from this table.
  PRegistraNivelAcessoTela();
}

QString FNivelForm(const QString& nomeTela)
{
  const QString chave = nomeTela.toUpper();
  for (const auto& l : TTabelaAcessos::get()->linhas())
    if (l.FORM == chave) return l.NIVEL;
  return QStringLiteral("0");
}

void PDefineNivelTodos(const QString& nivel, const QStringList& excecoes)
{
  TTabelaAcessos* t = TTabelaAcessos::get();
  QStringList fora;
  for (const QString& e : excecoes) fora << e.toUpper();
  // Walks a copy of the list, because definir changes the table's own rows during the loop.
  for (const auto& l : QList<TTabelaAcessos::Linha>(t->linhas()))
    if (!fora.contains(l.FORM.toUpper())) t->definir(l.FORM, nivel);
  t->First();
}
