#pragma once
// Everything a prescription print shows, and the four prints: the partial
// print (one block per prescription handed in) and the total print (each
// sales order with its customer, payments, totals, items and prescriptions),
// each as a text print of 120 columns or as a graphic print (page models
// painted on preview, printer or PDF). It only reads the database.
#include "optics/receitas/UReceita.h"
#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class TConexaoBanco;
class TPrintFast;
class QPagedPaintDevice;
namespace formatoreceita { class TLinhasTexto; }
class QWidget;

// A row of the payments table of an order.
struct TParcelaReceita {
  QString FormaPagamento;
  int NumeroParcela = 0;
  double ValorParcela = 0;
  QDate Data;
  QString CodDocto, TipoDocto, CodEmpresa, CodPedido;
  QDate Vencimento;
  QString Sacado;
};

// A row of a dataset: upper-case column names to values.
using TLinhaDados = QVariantMap;

// The graphic page model: texts placed in millimetres on an A4 page.
struct TItemPaginaReceita {
  QRectF Area;
  QString Texto;
  bool Negrito = false;
  bool Linha = false; // a line along the area's top edge
  double TamanhoFonte = 8;
  QByteArray Imagem; // an image drawn into the area (the logo)
};
struct TPaginaReceita {
  QList<TItemPaginaReceita> Itens;
  QStringList textos() const;
};

class TdmImprimeReceitas {
public:
  explicit TdmImprimeReceitas(TConexaoBanco* conexao = nullptr);
  ~TdmImprimeReceitas();
  // The text print engine of the module's text prints.
  TPrintFast* motor();
  void PAtribuiConexao(TConexaoBanco* conexao) { m_conexao = conexao; }

  // The lens as the printed prescription names it (product, grid).
  QString FProdutoImpresso(const TLenteReceita& lente) const;
  // One column of a row found by its key column, over a fixed set of tables
  // and columns; empty when no row matches.
  QString FBuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                      const QString& codigo) const;
  QString FNomeFilial(const QString& codEmpresa) const;

  // The prescriptions memory table: one row per prescription of the list.
  QList<TLinhaDados> PCarregaReceitas(const TColReceitas& lista) const;
  // The payments of an order, numbered and ordered by number.
  QList<TParcelaReceita> PCarregaParcelas(const QString& codPedido, const QString& tipoPedido,
                                          const QString& codEmpresa) const;
  // The orders dataset: the order (each value a condition when not empty),
  // unless asked otherwise not cancelled ("X").
  QList<TLinhaDados> FPedidos(const QString& codPedido, const QString& tipoPedido, const QString& codCliente,
                              const QString& codEmpresa, bool semCancelados = true) const;
  // The order's items at the sale type's price; with soNaoCancelados (the
  // text print) without the cancelled ones.
  QList<TLinhaDados> FItens(const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa,
                            bool soNaoCancelados = true) const;

  // ---- text prints
  QStringList FTextoReceitas(const TColReceitas& lista, bool vigilancia) const;
  QStringList FTextoTotal(const QString& codPedido, const TColReceitas& lista, const QString& codCliente,
                          const QString& codEmpresa, const QString& tipoPedido) const;
  // Through the destination dialog and the text engine ("dmReceit", "ReceitaTotal").
  void PImprimeReceitasTexto(TConexaoBanco* conexao, const TColReceitas& lista, bool documento, bool vigilancia);
  void PImprimeTotalTexto(TConexaoBanco* conexao, const QString& codPedido, const TColReceitas& lista,
                          const QString& codCliente, const QString& codEmpresa, const QString& tipoPedido);

  // ---- graphic prints
  // The named parameters of the partial print, all from the list's first
  // prescription: NroVenda, Filial, Vendedor, Lentes, Tratamento, Cor,
  // Observacao, ClientePaciente and Vigilancia ("S" or "N").
  QVariantMap FParametrosParcial(const TColReceitas& lista, bool vigilancia) const;
  QList<TPaginaReceita> FPaginasParcial(const TColReceitas& lista, bool vigilancia) const;
  QList<TPaginaReceita> FPaginasTotal(const QString& codPedido, const TColReceitas& lista,
                                      const QString& codCliente, const QString& codEmpresa,
                                      const QString& tipoPedido) const;
  void PImprimeParcialGrafica(TConexaoBanco* conexao, const TColReceitas& lista, bool vigilancia,
                              QWidget* pai = nullptr);
  void PImprimeTotalGrafica(TConexaoBanco* conexao, const QString& codPedido, const TColReceitas& lista,
                            const QString& codCliente, const QString& codEmpresa, const QString& tipoPedido,
                            QWidget* pai = nullptr);
  static bool FPinta(const QList<TPaginaReceita>& paginas, QPagedPaintDevice* dispositivo);
  static bool FGravaPdf(const QList<TPaginaReceita>& paginas, const QString& caminho);
  // The logo of the total print (PARAPDV.LOGOMARCA): an image file of at
  // most 2 MB read directly; none otherwise.
  QByteArray FLogomarca() const;

private:
  // The orders of a list, in list order: each distinct one once, or with
  // seguidos once per run of prescriptions of that order next to each other.
  QList<TReceita*> FPedidosDaLista(const TColReceitas& lista, bool seguidos = false) const;
  void PTextoReceita(formatoreceita::TLinhasTexto& l, const TReceita& r, bool vigilancia) const;
  // Sends prepared lines through the destination dialog and the text engine.
  void PImprimeLinhas(const QString& chave, const std::function<QStringList()>& linhas);
  TConexaoBanco* m_conexao;
  std::unique_ptr<TPrintFast> m_motor;
};
