#pragma once
// Value rules of the general parameters window, apart from its widgets: how
// stored settings map to the choices shown and back, the activation date kept
// in the product/grade junction's caption, the release passwords (never
// loaded into their fields: an empty field keeps the stored one) and the
// batch-complement days.
#include <QDate>
#include <QString>

namespace ParametrosGerais {

// "CNPJ/CPF Repetidos": a stored "0", "2" or empty shows "Bloqueia".
bool FBloqueiaCpfCgc(const QString& armazenado);
// Saved as "0" for "Bloqueia", "1" for "Avisa".
QString FValorBloqueiaCpfCgc(bool bloqueia);

// The biometric reader list: an empty model is "Nenhum" (position 0), a
// stored value n the reader at position n + 1; back again on save.
int FPosicaoLeitor(const QString& modelo);
QString FModeloLeitor(int posicao);

// The zero date of the parameter tables.
inline QDate FDataZero() { return QDate(1899, 12, 30); }
// The activation date appended to the junction's caption: the (at most ten)
// characters after ": ", trimmed, as dd/MM/yyyy; the zero date when blank or
// not a date.
QDate FDataJuncao(const QString& legenda);

// One release password as the save decides it. The stored password is never
// shown: the field starts empty and an empty field keeps what is stored.
struct TDecisaoSenha {
  enum Acao { Manter, Gravar, Recusar } acao = Manter;
  QString mensagem;      // with Recusar
  bool limparCampos = false; // a mismatch empties both fields
};
// vazia: the empty-field message of this password.
TDecisaoSenha FDecideSenha(const QString& armazenada, const QString& digitada, const QString& confirmacao,
                           const QString& mensagemVazia);

// The days of the batch-complement check ("" when 1 to 120).
QString FErroDiasComplemento(int dias);

} // namespace ParametrosGerais
