#pragma once
// Places a state in one of Brazil's five regions: 0 South, 1 Southeast,
// 2 North, 3 Northeast, 4 Center-West. Codes are compared without regard to
// case; a code of no region counts as the South.
#include <QString>

class TRegioesUtil {
public:
  static int RegiaoUF(const QString& uf);
  static bool EhSul(const QString& uf);
  static bool EhSudeste(const QString& uf);
  static bool EhNorte(const QString& uf);
  static bool EhNordeste(const QString& uf);
  static bool EhCentroOeste(const QString& uf);
};
