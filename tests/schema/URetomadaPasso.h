#pragma once
// A step of the older list cut at one of its actions and run again: the
// record-inside-guard steps run whole after a failure, so each of their
// actions tests before it creates. The statements that change something are
// counted in a run without failures; then each of a sample of them is made
// to fail in turn: the step stays pending (its failure reported) or is
// complete, no transaction is left open, and the next run completes it in
// the shape of the data dictionary.
#include "UFormatoDicionario.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UInjecaoFalhas.h"
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

struct TRetomadaPasso {
  TConexaoBanco* conexao = nullptr;
  std::function<void()> prepara; // the work of the step taken away, the step pending
  std::function<void()> executa; // one run of the list with the step
  std::function<bool()> gravado; // the step is in SCRIPTS
  QStringList* erros = nullptr;  // the reports of the runs
  std::function<void()> confere; // further checks of the completed step (optional)
  int amostras = 12;
  // Lines of the dictionary comparison that only later steps, not run here,
  // take away (a column a later step adds to a table this step makes).
  QStringList dePassosPosteriores;
};

inline QStringList diferencasAposPasso(const TRetomadaPasso& p)
{
  QStringList r = teste::diferencasDoDicionario(p.conexao);
  for (const QString& l : p.dePassosPosteriores) r.removeAll(l);
  return r;
}

inline void verificaFalhaERetomada(const TRetomadaPasso& p)
{
  p.prepara();
  TInjecaoFalhas::armar(0, p.conexao);
  p.executa();
  TInjecaoFalhas::desarmar();
  ASSERT_TRUE(p.erros->isEmpty()) << p.erros->join('\n').toStdString();
  const QStringList textos = TInjecaoFalhas::textos();
  QList<int> acoes;
  for (int i = 0; i < textos.size(); ++i)
    if (!textos[i].trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) acoes << i + 1;
  ASSERT_GE(acoes.size(), 5);
  const int passo = qMax(1, int(acoes.size()) / p.amostras);
  for (qsizetype k = 0; k < acoes.size(); k += passo) {
    const int n = acoes[k];
    SCOPED_TRACE(textos[n - 1].toStdString());
    p.prepara();
    p.erros->clear();
    TInjecaoFalhas::armar(n, p.conexao);
    p.executa();
    TInjecaoFalhas::desarmar();
    EXPECT_FALSE(p.conexao->emTransacao());
    if (p.gravado()) EXPECT_TRUE(diferencasAposPasso(p).isEmpty());
    else EXPECT_FALSE(p.erros->isEmpty());
    p.erros->clear();
    p.executa();
    EXPECT_TRUE(p.erros->isEmpty()) << p.erros->join('\n').toStdString();
    EXPECT_TRUE(p.gravado());
    if (p.confere) p.confere();
    EXPECT_TRUE(diferencasAposPasso(p).isEmpty()) << diferencasAposPasso(p).join('\n').toStdString();
  }
}

// A routine cut short at each of its statements that change something (the
// statement made to fail, as a killed run stops there, whatever committed
// before it staying committed) and then run again whole ends as one clean
// run does: `confere` checks the end state after each cut and rerun. With
// `soCom`, only the statements whose text holds it are cut.
inline void verificaCorteERetomada(TConexaoBanco* conexao, const std::function<void()>& prepara,
                                   const std::function<void()>& executa, const std::function<void()>& confere,
                                   const QString& soCom = {})
{
  prepara();
  TInjecaoFalhas::armar(0, conexao);
  executa();
  TInjecaoFalhas::desarmar();
  confere();
  const QStringList textos = TInjecaoFalhas::textos();
  QList<int> acoes;
  for (int i = 0; i < textos.size(); ++i)
    if (!textos[i].trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
        (soCom.isEmpty() || textos[i].contains(soCom, Qt::CaseInsensitive)))
      acoes << i + 1;
  ASSERT_FALSE(acoes.isEmpty());
  for (const int n : acoes) {
    SCOPED_TRACE("cortada em: " + textos[n - 1].left(200).toStdString());
    prepara();
    TInjecaoFalhas::armar(n, conexao);
    executa();
    TInjecaoFalhas::desarmar();
    EXPECT_FALSE(conexao->emTransacao());
    executa();
    confere();
  }
}
