#pragma once
// Rules of the window of NF-e keys linked to a CT-e entry: whether the grid
// differs from the entry's list, what an access key must be, and the
// confirmation, which turns the grid's lines into the entry's new list.
#include <QString>
#include <QStringList>

namespace chavesnfecte {

// Whether the grid's lines differ from the list (count, or a line from the item at its position).
bool FChavesAlteradas(const QStringList& linhas, const QStringList& lista);

// 44 digits whose last is the modulo-11 check digit of the other 43.
bool FChaveNFeValida(const QString& chave);

// The outcome of the confirmation. Refused: `recusa` says why and `linha` is
// the grid line to go back to; the list is left as it was. Otherwise
// `chaves` is the new list (trimmed, blank lines and repeated keys left
// out) and `mensagem` what the user is told.
struct TConfirmacaoChaves {
  QString recusa;
  int linha = -1;
  QStringList chaves;
  QString mensagem;
  bool recusada() const { return !recusa.isEmpty(); }
};
TConfirmacaoChaves FConfirmaChaves(const QStringList& linhas);

QString FMensagemModoConsulta();

} // namespace chavesnfecte
