#pragma once
// An in-memory dataset (the classic client dataset): named fields with a
// type and a size, rows of values, ordering by one field ascending or
// descending. It is the model that data grids show; text values longer than
// their field are cut to its size.
#include "core/bd/UConsulta.h"
#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QVariant>
#include <QStringList>
#include <functional>

class TDadosMemoria : public QAbstractTableModel {
  Q_OBJECT
public:
  struct TDefinicaoCampo {
    QString nome;
    TTipoCampo tipo = TTipoCampo::ftString;
    int tamanho = 0; // characters of a text field; 0: no limit
  };

  explicit TDadosMemoria(QObject* dono = nullptr);

  void adicionaCampo(const QString& nome, TTipoCampo tipo = TTipoCampo::ftString, int tamanho = 0);
  const QList<TDefinicaoCampo>& campos() const { return m_campos; }
  // Index of a field, names ignoring case; -1 when there is none.
  int indiceCampo(const QString& nome) const;
  // Open: its fields are defined.
  bool Active() const { return !m_campos.isEmpty(); }
  bool IsEmpty() const { return m_linhas.isEmpty(); }
  int RecordCount() const { return int(m_linhas.size()); }

  // Appends a row (values by field name; missing fields stay null); returns its number.
  int adiciona(const QVariantMap& valores);
  // Appends a row given by field position (missing trailing fields stay
  // null), texts cut to their size as adiciona does; returns its number.
  int adicionaValores(QList<QVariant> valores);
  QVariant valor(int linha, const QString& campo) const;
  QVariant valor(int linha, int campo) const;
  void setValor(int linha, const QString& campo, const QVariant& v);
  void setValor(int linha, int campo, const QVariant& v);
  void removeLinha(int linha);
  // Removes every row; the fields stay.
  void limpa();
  // Removes rows and fields.
  void fecha();
  // Fields and rows of an open query (all of its rows, from the first).
  void carrega(TConsulta& consulta);

  // The order of the rows: by a field, ascending or descending.
  void ordena(const QString& campo, bool descendente = false);
  // The order of the rows by several fields, all ascending, the first field
  // deciding first (rows equal on every field keep their order).
  void ordenaPorCampos(const QStringList& campos);
  QString campoOrdem() const { return m_campoOrdem; }
  bool ordemDescendente() const { return m_descendente; }

  // Keeps only the rows the test accepts (the others are removed for good).
  void filtraLinhas(const std::function<bool(int linha)>& aceita);
  // Sum of a numeric field over the rows the test accepts (every row without
  // a test); null values count as 0.
  double somaCampo(const QString& campo, const std::function<bool(int linha)>& aceita = {}) const;

  // A switchable filter (the dataset's Filter and Filtered): while it is on,
  // only the rows the test accepts are visible and the model shows only
  // them; the row functions above keep addressing every row by its number.
  // Switching it on places the table on the first visible row. Closing
  // (fecha) and reopening keeps the filter and its state.
  using TFiltro = std::function<bool(const TDadosMemoria& dados, int linha)>;
  void setFiltro(TFiltro filtro);
  void setFiltrado(bool ligado);
  bool filtrado() const { return m_filtrado; }
  // The test "each field equal to its value" (texts compared exactly, as
  // typed values rather than an expression text).
  static TFiltro filtroIgual(const QVariantMap& valores);
  bool visivel(int linha) const;
  // Numbers of the visible rows, in order.
  QList<int> linhasVisiveis() const;
  // The current row: the first visible one after the filter was switched on
  // (or after the table was opened); -1 when there is none.
  int linhaAtual() const { return m_atual; }
  void primeiro();
  // Opens the table with these field definitions and no rows.
  void defineCampos(const QList<TDefinicaoCampo>& campos);

  // Mask of numeric values shown by grids (the notation of FFormataValor);
  // empty: the value as it stands.
  void setMascara(const QString& campo, const QString& mascara);
  QString mascara(const QString& campo) const;
  // The value as grids show it.
  QString texto(int linha, int campo) const;

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
  void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

private:
  QVariant ajusta(int campo, const QVariant& v) const;
  int linhaDoModelo(int linhaModelo) const;

  QList<TDefinicaoCampo> m_campos;
  QList<QList<QVariant>> m_linhas;
  QMap<QString, QString> m_mascaras; // field name in capitals -> mask
  QString m_campoOrdem;
  bool m_descendente = false;
  TFiltro m_filtro;
  bool m_filtrado = false;
  int m_atual = -1;
};
