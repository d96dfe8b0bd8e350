#pragma once
// The checks of "Contas a Pagar da NF", the twelve loose instalments of an
// entry, on rows of plain values so that they hold without the dialog: the
// due date left, the order and duplicate corrections, the steps of OK and the
// compaction of the rows. Rows are 0-based here; messages count from 1.
#include "purchasing/entry/UParcelasEntMat.h"
#include <QDate>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

class TConexaoBanco;

namespace entmat {

struct TLinhaParcela {
  QString Venc; // as the edit holds it: "dd/mm/yyyy" or the blank mask
  double Vlr = 0;
  QString Tipo;
};
using TLinhasParcelas = std::array<TLinhaParcela, TParcelasEntMat::Quantidade>;

// What a check asks of the dialog: a message on a row, the control to focus.
struct TAvisoParcela {
  enum class Campo { Venc, Vlr, Tipo };
  int linha = -1;
  Campo campo = Campo::Venc;
  QString mensagem;
};

// The result of leaving a due date.
struct TDataParcela {
  bool valida = true; // false: "Data inválida.", the focus stays
  QString texto;      // the completed text to write back
  QString mensagem;   // the warning shown, if any
};

class TParcelasPagarMateriais {
public:
  // Empty or only the mask: a row without due date.
  static bool FVencEmBranco(const QString& texto);
  // "dd/mm/yyyy" read; a null date for a blank or impossible text.
  static QDate FDataVenc(const QString& texto);

  static TLinhasParcelas FLinhasDoBuffer(const TParcelasEntMat& buffer);
  // The rows as the buffer takes them: date text as it stands, types cut to 2.
  static void PGravaBuffer(const TLinhasParcelas& linhas, TParcelasEntMat& buffer);
  // The last row (0-based) that holds a due date, a value or a type; -1 for none.
  static int FUltimaPreenchida(const TLinhasParcelas& linhas);

  // A due date left: completed; impossible: "Data inválida."; earlier than
  // the entry's issue date (when known): the warning and an emptied date.
  static TDataParcela FValidaDataParcela(const QString& texto, const QDate& emissao);

  // Order and duplicate checks of rows 0..ate: the first problem empties the
  // offending row's date in `linhas` and is returned; never a refusal.
  static std::optional<TAvisoParcela> FValidaDatas(TLinhasParcelas& linhas, int ate);

  // The first row from `desde` with a value but no due date (-1: none).
  static int FLinhaSemVencimento(const TLinhasParcelas& linhas, int desde);
  static QString FPerguntaSemVencimento(int linha);
  // A row answered No: it loses value, date and type.
  static void PDescartaLinha(TLinhaParcela& linha);
  // A due date or type with a zero value: the refusal (none when all pass).
  static std::optional<TAvisoParcela> FValorZerado(const TLinhasParcelas& linhas);
  // Filled rows moved up over empty ones, in their order.
  static void POrganizaParcelas(TLinhasParcelas& linhas);
  // A row with date and value but no type; then, in rows 1 to 6, a type that
  // is not among `tipos` (emptied in `linhas`). Rows 1 to 6 left without date
  // and value lose their type.
  static std::optional<TAvisoParcela> FValidaTipos(TLinhasParcelas& linhas, const QSet<QString>& tipos);

  // PARAMAT.TIPODOCPADRAO; empty when PARAMAT has no row.
  static QString FTipoDocPadrao(TConexaoBanco* conexao);
  // The document types: TIPODOC's key and description.
  static QList<std::pair<QString, QString>> FTiposDocumento(TConexaoBanco* conexao);
};

} // namespace entmat
