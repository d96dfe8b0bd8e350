#pragma once
// The holidays of FERIADOS read once for a task that asks for many business
// days in a row (a list computing the interest of each of its documents):
// while an object lives, FProximoDiaUtil on its connection answers from the
// days it read instead of querying FERIADOS for each day it tries. Objects
// nest; the newest one of a connection is the one in effect. Main thread only.
#include <QSet>
#include <QString>

class TConexaoBanco;

class TFeriadosEmMemoria {
public:
  explicit TFeriadosEmMemoria(TConexaoBanco* conexao);
  ~TFeriadosEmMemoria();
  TFeriadosEmMemoria(const TFeriadosEmMemoria&) = delete;
  TFeriadosEmMemoria& operator=(const TFeriadosEmMemoria&) = delete;

  // The object in effect for the connection; nullptr when none.
  static const TFeriadosEmMemoria* FAtivo(const TConexaoBanco* conexao);
  // Whether the day and month ("dd/MM") is a holiday.
  bool FFeriado(const QString& diaMes) const { return m_dias.contains(diaMes); }

private:
  TConexaoBanco* m_conexao;
  QSet<QString> m_dias;
  TFeriadosEmMemoria* m_anterior;
};
