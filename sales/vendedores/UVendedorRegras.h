#pragma once
// The rules of a salesperson that need no database: the kind letters, the
// price levels of the list, the numbering of codes, the lunch times and the
// state registration of the 27 states.
#include <QString>
#include <QStringList>

namespace vendedor {

inline constexpr int kLarguraCodigo = 4;
inline constexpr int kMaiorCodigo = 9999;

// Kinds in the order of the kind list; "R" (Rede) exists only in
// network-marketing mode, as the sixth item.
inline const QString kLetrasTipo = QStringLiteral("VACSPR");
QStringList FNomesTipo(bool rede);
// The letter of a list position (the first for an unknown position) and the
// position of a letter (the first for an unknown or empty letter).
QString FLetraTipo(int indice);
int FIndiceTipo(const QString& letra);

// Price levels: the list items and what each stores ("Preço 4" stores 5;
// 4 is never written). -1 when the value has no item.
QStringList FItensPreco();
int FPrecoDoItem(int indice);
int FItemDoPreco(int preco);

// The next code after the codes given: the highest numeric code plus one,
// four digits ("0001" when none is numeric); codes that are not numbers are
// passed over. Raises EErro (`semCodigoLivre`) when 9999 is taken.
extern const QString kSemCodigoLivre;
QString FProximoCodigo(const QStringList& codigos, const QString& semCodigoLivre = kSemCodigoLivre);

// A lunch time as typed ("HH:MM:SS", blanks of the mask as zeros): the
// normalised text, empty when it is no valid time.
QString FHoraValida(const QString& texto);
// "12:30:00" <-> "123000" (an empty time is stored as "000000").
QString FHoraParaGravar(const QString& texto);
QString FHoraParaMostrar(const QString& gravada);

// The 27 states that have a registration routine, in the table's order.
const QStringList& FEstadosInscricao();
// A registration checked with its state's routine; a state outside the 27
// has no routine and passes.
bool FInscricaoValida(const QString& inscricao, const QString& estado);

} // namespace vendedor
