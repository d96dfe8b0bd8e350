#pragma once
// Bulk maintenance of a supplier's open instalments: deleting the marked
// payables with every movement of each, and writing one new value into the
// marked payables and their entry movements. Each run is one transaction on
// the connection given; every payable is changed only while it is still as
// the list showed it (situation and open value), else the whole run is
// rolled back and refused with the reason.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>

class TConexaoBanco;

// One payable as the list showed it.
struct TParcelaManutencao {
  QString CodEmpresa;
  QString CodFornec;
  QString TipoDocto;
  QString CodDocto;
  double ValorAberto = 0; // VALORDOCTO - VALORDESC - VALORPAGO when listed
  QDate DtEmissao;
  QDate DtVencimento;
};

// A run refused or failed: the text after "Motivo: ".
class EManutencaoParcelas : public EErro {
public:
  explicit EManutencaoParcelas(QString motivo) : EErro(std::move(motivo)) {}
  const QString& motivo() const noexcept { return mensagem(); }
};

class TManutencaoParcelasBO {
public:
  TManutencaoParcelasBO() = delete;

  // The open payables of a supplier in a branch, in due-date order: the
  // deletion lists situations "1" and "5".
  static QList<TParcelaManutencao> FListaExclusao(TConexaoBanco* cn, const QString& codEmpresa, const QString& codFornec);

  // Deletes each payable (only while SITUACAO is "1" or "5" and its open
  // value is the one listed) and all its movements; one MOVLOG row per
  // payable when PARACAD.USARLOG is "S". Returns the number deleted.
  static int FExcluir(TConexaoBanco* cn, const QList<TParcelaManutencao>& parcelas);

  // Sets VALORDOCTO of each payable (only while SITUACAO is "1" and its open
  // value is the one listed) and VALORMOV of its entry movement ("1") to the
  // new value. Rows whose listed open value is not above zero are passed
  // over. Returns the number changed.
  static int FAlterarValores(TConexaoBanco* cn, const QList<TParcelaManutencao>& parcelas, double novoValor);
};
