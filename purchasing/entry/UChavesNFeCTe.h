#pragma once
// Rules of the window of NF-e keys linked to a CT-e entry: whether the grid
// differs from the entry's list, and the confirmation, which turns the
// grid's lines into the entry's new list.
#include <QString>
#include <QStringList>

namespace chavesnfecte {

// Whether the grid's lines differ from the list (count, or a line from the item at its position).
bool FChavesAlteradas(const QStringList& linhas, const QStringList& lista);

// The outcome of the confirmation: `chaves` is the new list (every line
// that is not blank, exactly as typed, in grid order; a key typed twice is
// listed twice) and `mensagem` what the user is told. A key's length and
// digits are not checked: the grid takes any text up to 44 characters.
struct TConfirmacaoChaves {
  QStringList chaves;
  QString mensagem;
};
TConfirmacaoChaves FConfirmaChaves(const QStringList& linhas);

QString FMensagemModoConsulta();

} // namespace chavesnfecte
