#pragma once
// What the search dialogs keep per workstation: the search kind and the
// window's place and size, in "Quorvane.ini" of the program folder, one
// section per window. The settings are a convenience: a file that cannot be
// read gives the defaults, one that cannot be written is left as it was.
#include <QRect>
#include <QString>

struct TConfigLocalPesquisa {
  int tipo = 0;
  QRect geometria;
};

// The kept settings of the section; `padrao` where a key is missing.
TConfigLocalPesquisa FLeConfigLocalPesquisa(const QString& secao, const QString& chaveTipo,
                                            const TConfigLocalPesquisa& padrao);
void PGravaConfigLocalPesquisa(const QString& secao, const QString& chaveTipo, const TConfigLocalPesquisa& config);
