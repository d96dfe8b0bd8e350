#pragma once
// The program-wide in-memory access table: one row per screen key (FORM,
// upper case, up to 50 characters) with the logged user's level (NIVEL, "0"
// to "3"). The main window creates it, the login fills it, every window reads
// its level from it.
#include <QString>
#include <QStringList>
#include <QList>

class TConexaoBanco;

class TTabelaAcessos {
public:
  struct Linha {
    QString FORM;
    QString NIVEL;
  };
  static TTabelaAcessos* get();

  bool criada() const { return m_criada; }
  void criar() { m_criada = true; }
  void Clear() { m_linhas.clear(); m_atual = 0; }
  // Adds a row, or sets the level of the row of that screen.
  void definir(const QString& form, const QString& nivel);
  const QList<Linha>& linhas() const { return m_linhas; }
  // The row the table stands on (the routines leave it on the first one).
  int linhaAtual() const { return m_atual; }
  void First() { m_atual = 0; }

private:
  bool m_criada = false;
  QList<Linha> m_linhas;
  int m_atual = 0;
};

// Creates the empty table (once, when the main window is created) and makes
// it the source of the level the shared windows ask for.
void PCriaTabelaAcessos(TConexaoBanco* conexao);
// NIVEL of the row whose FORM is the upper-cased name; "0" without one.
QString FNivelForm(const QString& nomeTela);
// Gives every screen of the table the level, except those whose name, in
// capitals, is in the list; ends on the first row.
void PDefineNivelTodos(const QString& nivel, const QStringList& excecoes = {});
