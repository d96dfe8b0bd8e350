#pragma once
// Labels of customers and suppliers from a label layout: each marked code of
// the selection's label grid is read with the layout's columns, one label per
// copy, each label a stack of text lines (columns joined on one line unless
// they end it) with an optional bar code, placed in rows and columns of A4
// pages at the layout's centimetre positions.
//
// The stored command is not run as it stands: it is rebuilt from its columns,
// each checked against the catalogue of the owner's tables, and run through
// the read-only query runner with the code as a bound parameter. Values are
// read by position, so two columns of one name in different tables keep
// their own values.
#include "reporting/labels/UPintorEtiquetas.h"
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TConexaoBanco;
class TFDMPesquisa;
struct TConfigEtiqueta;

// What differs between the customer and the supplier labels.
struct TOrigemEtiquetaLayout {
  QString Letra;          // "F" suppliers, "C" customers
  QString ColunaChave;    // the main table's key column, "FORNECE.CODFORNEC"
  bool TodosRegistros = false; // every row of a code (customers' contacts), else the first
  QStringList Tabelas;    // the tables a layout of this owner may print from
  // The four layout checks: bar width, bar height, rows, columns.
  QStringList Mensagens;
  QString Titulo;         // the preview's caption
  // The contacts' department a layout reading CLIENTECONTATOS keeps to
  // (customers' "Departamento"); blank: every contact.
  QString Departamento;

  static TOrigemEtiquetaLayout Fornecedores();
  static TOrigemEtiquetaLayout Clientes();
};

// One marked code and its number of labels.
struct TCodigoEtiquetaLayout {
  QString Codigo;
  int Quantidade = 1;
};

class TEtiquetasLayoutCliFor {
public:
  // The column names of the layout's command (the part of each entry after its first ".").
  static QStringList FColunas(const QString& comando);
  // How many lines one label has: the columns that end a line (a column ends
  // its line unless its settings say it continues it, and the last always does).
  static int FQuantidadeLinhas(const QStringList& colunas, const TFDMPesquisa& dm);

  // The label rows (one per copy, each the texts of its lines, at most 50
  // characters each) of the codes, in order.
  static QList<QStringList> FMontaEtiquetas(TConexaoBanco* conexao, const TOrigemEtiquetaLayout& origem,
                                            const TConfigEtiqueta& layout, const TFDMPesquisa& dm,
                                            const QList<TCodigoEtiquetaLayout>& codigos);

  // The pages of the label rows. False, after the layout's message, when a
  // check fails (nothing drawn).
  static bool FDesenha(TPintorEtiquetas& pintor, const TOrigemEtiquetaLayout& origem, const TConfigEtiqueta& layout,
                       const TFDMPesquisa& dm, const QList<QStringList>& etiquetas);

  // The whole print of the selection window: the layout read through the
  // data module, the labels built and drawn, and the preview shown (from
  // which they are printed). Errors reach the user as messages.
  static void PImprime(TConexaoBanco* conexao, TFDMPesquisa& dm, const TOrigemEtiquetaLayout& origem,
                       const QString& codEtiq, const QList<TCodigoEtiquetaLayout>& codigos, QWidget* pai = nullptr);
};
