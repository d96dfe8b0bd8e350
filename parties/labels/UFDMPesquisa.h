#pragma once
// The label-layout data module of the customer and supplier selection
// windows: the owner's layout list, one layout read by code and owner, the
// configured fields of a layout kept in memory, and the look-ups label
// printing makes per field (caption, mask, line break, font size, alignment,
// top spacing). One instance at a time (FDMPesquisa), owned by the selection
// window that is open. Reads go through the main window's CnOrvalis unless
// another connection is given; every value is a bound parameter.
#include "reporting/labels/UConfigEtiqueta.h"
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <optional>

class TConexaoBanco;

// One row of the in-memory field list (cdsCamposEtiqueta).
struct TCampoEtiquetaMemoria {
  QString Nome;  // the column name, without its table
  QString Mascara;
  QString Alinhamento;
  QString Rotulo;
  int TamanhoFonte = 0;
  double EspSuperior = 0;
  QString NaoQuebraLinha;
};

class TFDMPesquisa : public QObject {
  Q_OBJECT
public:
  explicit TFDMPesquisa(QObject* dono = nullptr, TConexaoBanco* conexao = nullptr);
  ~TFDMPesquisa() override;

  TConexaoBanco* conexao() const;

  // The owner letter of the layout list (PTABELA): "C" customers, "F" suppliers.
  void setTabela(const QString& letra) { m_tabela = letra.trimmed().toUpper(); }
  const QString& tabela() const { return m_tabela; }
  // Opens (again) the layout list of the owner: (CODETIQ, NOME) by name.
  void PAbreListaEtiquetas();
  void PFechaListaEtiquetas() { m_lista.clear(); m_listaAberta = false; }
  const QList<QPair<QString, QString>>& ListaEtiquetas() const { return m_lista; }
  bool ListaAberta() const { return m_listaAberta; }
  // The name of a code in the open list; empty when it is not there.
  QString FNomeNaLista(const QString& codigo) const;

  // True when the code (left-padded to three digits) has a layout of the letter.
  bool FExisteEtiqueta(const QString& codigo, const QString& tabela);
  // Empties the field list and fills it with the layout's configured fields.
  void PCarregaCamposEtiqueta(const QString& codigo);
  // Reads the layout of the code and letter and keeps it (ConfigEtiquetaPesq);
  // returns the number of columns of its command (0 without a layout).
  int FQuantidadeCampos(const QString& codigo, const QString& tabela);
  // The layout FQuantidadeCampos read; none when it found none.
  const std::optional<TConfigEtiqueta>& ConfigEtiquetaPesq() const { return m_etiquetaPesq; }

  // Look-ups by column name (the part of a print-list entry after its first ".").
  QString FRotuloCampo(const QString& nome) const;
  // The value formatted with the field's mask: no row or blank mask, the
  // value as it is; a mask with ",", the value as a number in that number
  // format (a value that is no number stays as it is); any other mask, the
  // value laid into it as an edit mask (blanks shown as "*").
  QString FFormataCampo(const QString& nome, const QString& valor) const;
  // False when the field continues the line (NAOQUEBRALINHA "S"); true otherwise.
  bool FQuebraLinha(const QString& nome) const;
  int FTamanhoFonte(const QString& nome) const;
  // "E" when the field has no row or a blank alignment.
  QString FAlinhamento(const QString& nome) const;
  double FEspacoSuperior(const QString& nome) const;

  const QList<TCampoEtiquetaMemoria>& CamposEtiqueta() const { return m_campos; }
  void PLimpaCamposEtiqueta() { m_campos.clear(); }

  // The value laid into an edit mask ("##.###-###"): placeholders take the
  // value's characters in order, literals stay, missing characters show "*".
  static QString FAplicaMascaraEdicao(const QString& mascara, const QString& valor);
  // The column name of a print-list entry: the trimmed text after its first "."
  // (the whole text when there is none).
  static QString FNomeColuna(const QString& campo);

private:
  const TCampoEtiquetaMemoria* campo(const QString& nome) const;

  TConexaoBanco* m_conexao;
  QString m_tabela;
  bool m_listaAberta = false;
  QList<QPair<QString, QString>> m_lista;
  std::optional<TConfigEtiqueta> m_etiquetaPesq;
  QList<TCampoEtiquetaMemoria> m_campos;
};

// The one data module of the open selection window (null when none is open).
extern TFDMPesquisa* FDMPesquisa;
