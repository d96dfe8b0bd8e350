#pragma once
// Serial numbers of the pieces of a purchase entry: the rows of table CONTSER
// of movement type "01" (entry) whose document is the invoice number and
// whose agent is the supplier. These are the rules of the serial window
// without its widgets: loading one row per piece of every serial-controlled
// material (MATERIAIS.CONTROLESERIE "S"), what a typed serial's history says,
// and storing the typed serials.
//
// Storing is one transaction on the connection (joined when the caller has
// one running, committed only when started here). The material's row is
// locked first, so two workstations storing serials of one material take
// turns: the serial's last movement is read again under that lock, a serial
// already in stock is refused with kMsgSerieCadastrada and nothing is
// stored, and a movement number (ULTIMOMOV) is never given twice.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;

namespace sermat {

extern const char* const kMsgSerieCadastrada;
extern const char* const kMsgErroGravacao;

// A refusal or failure while storing, with the message to show.
class ESeriesEntMat : public EErro {
public:
  using EErro::EErro;
  QString nomeClasse() const override { return QStringLiteral("ESeriesEntMat"); }
};

// The invoice the serials belong to.
struct TNotaSeries {
  QString CodEmpresa;
  QString NumeroNf;  // the last 9 characters are the entry's number
  QString CodFornec;
};

// One piece of a serial-controlled item: a grid row of the window.
struct TLinhaSerie {
  QString CodMat;
  QString Descricao;
  QString NumSerie;
  // The serial moved on after this invoice (sold or deactivated): it may no
  // longer change and its stored row is kept ("*" in the window).
  bool Travada = false;
};

// What a serial's stored history says of typing it in this invoice.
struct TSituacaoSerie {
  enum Tipo { Livre, EmEstoque, Vendida };
  Tipo tipo = Livre;
  QString pedido; // the order that took a sold serial
};

// The entry window as the serial window drives it. The item operations run
// inside the serial window's transaction (joining it) and raise EErro with the
// message to show when they fail.
class IEntradaSeries {
public:
  virtual ~IEntradaSeries() = default;
  virtual TConexaoBanco* conexao() const = 0;
  // "I" inclusion, "A" alteration, "E" deletion, other letters consultation.
  virtual QString Opcao() const = 0;
  virtual QString CodFornec() const = 0;
  virtual QString NomeFornecedor() const = 0;
  virtual QString NumeroNf() const = 0;
  // The material of the item on screen.
  virtual QString CodMatAtual() const = 0;
  // The material's item of the invoice with a new quantity (an item save in
  // alteration), and the item removed (an item save in deletion, the item
  // fields cleared afterwards).
  virtual void PAlteraQuantidadeItem(const QString& codMat, double quantidade) = 0;
  virtual void PExcluiItem(const QString& codMat) = 0;
  // The serial window closed: the focus goes back to the entry.
  virtual void PSeriesFechadas() = 0;
};

// What a store is given: the invoice, the materials whose serials it
// replaces, the window's rows, the movement date for a new invoice and the
// progress (rows done, rows in all).
struct TGravacaoSeries {
  TNotaSeries nota;
  QStringList materiais;
  QList<TLinhaSerie> linhas;
  QDate dataPadrao;
  bool inclusao = false; // the entry is being included: the date is always dataPadrao
  std::function<void(int, int)> progresso;
};

class TSeriesEntMatBO {
public:
  explicit TSeriesEntMatBO(TConexaoBanco* conexao);

  // One row per piece of the invoice's items of serial-controlled materials
  // (ordered by material; only `soMaterial` when given), each stored serial
  // of the material taken in turn; `materiais` receives each material once.
  QList<TLinhaSerie> FCarregaItens(const TNotaSeries& nota, const QString& soMaterial, QStringList& materiais);

  // A serial typed for the material: free when this invoice holds it or it
  // has no movement; in stock when its last movement in the branch is an
  // entry (type up to 50); sold when it is an exit.
  TSituacaoSerie FSituacaoSerie(const TNotaSeries& nota, const QString& codMat, const QString& numSerie);

  // The serial rows of the material stored for the invoice.
  int FSeriesGravadas(const TNotaSeries& nota, const QString& codMat);
  // Whether the invoice holds an item of the material (read again before
  // the item is changed).
  bool FItemExiste(const TNotaSeries& nota, const QString& codMat);

  // Replaces the invoice's stored serials of the given materials by the
  // rows typed for them: a stored row whose movement is still the serial's
  // last is deleted (one that moved on stays, as its "*" row is not stored
  // again), and each typed serial gets a row with the serial's next movement
  // number. `depois`, when given, runs in the same transaction (the item
  // change that goes with the serials). Raises ESeriesEntMat; nothing is
  // stored then.
  void PSalvaNumSer(const TGravacaoSeries& g, const std::function<void()>& depois = {});

  // An item change without serials to store, in the same kind of transaction.
  void PAjustaItem(const std::function<void()>& item);

private:
  void grava(const TGravacaoSeries& g);
  TConexaoBanco* m_conexao;
};

} // namespace sermat
