#pragma once
// Payment authorisations (AP): a numbered, printed authorisation for one open
// payable. Numbers are "AP" followed by ten digits, drawn from the one
// database-wide counter PARAPAG.NUMEROAP (the last number given, blank before
// the first issue); an issue writes the number and EMITIUAP "S" on each
// chosen payable.
//
// The issue runs in ONE transaction on the given connection: the counter row
// is locked and read inside it, so two workstations draw distinct consecutive
// numbers; each payable is updated only while it still has no number (a
// guarded update), so of two workstations issuing the same payable exactly
// one numbers it and the other writes nothing. The success audit row is
// written inside the transaction; a failure rolls everything back and writes
// only the failure audit row.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TConexaoBanco;

// One row of an AP list (the candidates of a window, or what it prints).
struct TItemAp {
  QString Marcador = QStringLiteral("N");  // "S" when chosen
  QString CodEmpresa, TipoDocto, DescTipoDocto, CodDocto;
  double ValorDocto = 0;  // the open amount (the reprint: the amount paid when nothing is open)
  QDate DtEmissao, DtVencimento;
  QString Situacao, EmitiuAp, NumeroAp, CodFornec, NomeFornec, DescTipoFornec;
  QString CentroCusto, DescricaoCentroCusto, ContaCxa, DescricaoContaCxa, Historico;
  QString Ordem;
  bool marcado() const { return Marcador == QLatin1String("S"); }
  // Same payable (branch, type, document and supplier, trimmed).
  bool mesmoDocumento(const TItemAp& o) const;
};
using TListaAp = QList<TItemAp>;

// The filters of a candidate search; empty texts and dates are left out.
struct TFiltroAp {
  bool Reimpressao = false;   // payables that carry a number (AP or borderô)
  QString CodEmpresa;         // empty: every branch
  QString CodFornec, TipoDocto;
  QString CodDocto;           // "%" makes it a pattern
  QString NumeroAp;           // reprint only; "%" makes it a pattern
  QDate DataIni, DataFim;     // due-date period, inclusive
  QString Marcador = QStringLiteral("N");
};

// The issue failed: everything was rolled back; the text is the user's.
class EEmissaoAp : public EErro {
public:
  using EErro::EErro;
};

class TAutorizacaoPagamento {
public:
  TAutorizacaoPagamento() = delete;

  // The number after `atual`: "AP0000000001" when blank; otherwise the ten
  // characters after the first two, read as a whole number, plus one. Raises
  // EConversao when they are not a number or the ten digits are exhausted.
  static QString FProximoNumero(const QString& atual);

  // The candidates (every value bound as a parameter), ordered by due date
  // and document (the reprint: by number).
  static TListaAp FPesquisa(TConexaoBanco* conexao, const TFiltroAp& filtro);

  // The audit notes of each issuing window.
  enum class TRotina { Individual, Periodo, Automatica };
  static QString FNotaSucesso(TRotina rotina);
  static QString FNotaFalha(TRotina rotina);

  // Numbers the rows taken (every row, or the marked ones) in list order and
  // records them. True when committed (the rows then hold their numbers);
  // false, writing nothing, when there is no PARAPAG row or a payable of the
  // list no longer exists. Raises EEmissaoAp ("Houve um erro ao gravar o
  // numero das AP's." with the cause) after rolling back and writing the
  // failure audit row. `chaveAuditoria` receives the audit key written.
  static bool FGravaNumeroAP(TConexaoBanco* conexao, TListaAp& lista, bool somenteMarcados, TRotina rotina,
                             QString* chaveAuditoria = nullptr);
};
