#pragma once
// The rounds of a bench that measures the program's path against bare
// statements on a file database: the two sides run alternately, each on a
// fresh copy of the data set, the time of each printed, then the best of
// each and their ratio, and the summaries of the database each side left,
// which must agree.
#include "core/base/UExcecao.h"
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace apoio_bench {

struct TLadoBench {
  const char* nome;
  // Runs the side on the database file given; its time in milliseconds.
  std::function<double(const QString&)> roda;
};

// False when the two sides left databases that differ in their summaries,
// or when there is no round to run.
inline bool rodaLados(const QString& dados, const QString& copia, int rodadas, int unidades, const char* porUnidade,
                      const TLadoBench (&lados)[2], const std::function<QString(const QString&)>& resumo)
{
  if (rodadas < 1) {
    std::fprintf(stderr, "nenhuma rodada para comparar\n");
    return false;
  }
  std::vector<double> tempos[2];
  QString resumos[2];
  for (int r = 0; r < rodadas; ++r) {
    for (int lado = 0; lado < 2; ++lado) {
      QFile::remove(copia);
      if (!QFile::copy(dados, copia)) throw EErro(QStringLiteral("cópia de ") + dados + QStringLiteral(" falhou"));
      const double ms = lados[lado].roda(copia);
      tempos[lado].push_back(ms);
      resumos[lado] = resumo(copia);
      std::printf("  rodada %d %-22s %10.1f ms (%.3f ms %s)\n", r + 1, lados[lado].nome, ms, ms / unidades, porUnidade);
      std::fflush(stdout);
    }
  }
  QFile::remove(copia);
  const double p = *std::min_element(tempos[0].begin(), tempos[0].end());
  const double q = *std::min_element(tempos[1].begin(), tempos[1].end());
  std::printf("melhor: %s %.1f ms, %s %.1f ms, razão %.2f\n", lados[0].nome, p, lados[1].nome, q, p / q);
  std::printf("programa: %s\nSQL:      %s\n", qPrintable(resumos[0]), qPrintable(resumos[1]));
  if (resumos[0] == resumos[1]) return true;
  std::fprintf(stderr, "os dois lados divergem\n");
  return false;
}

} // namespace apoio_bench
