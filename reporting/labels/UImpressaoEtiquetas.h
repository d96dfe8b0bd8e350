#pragma once
// Label sheets of a stored layout (products and salespeople): the caller's
// grid holds, per row, the mark ("." or "*") in column 0, the texts of the
// layout's fields in columns 1 to n and the number of labels in the last
// column. The marked rows become labels placed in rows and columns of A4
// pages, each field on its own line (or on the previous one), with captions,
// fonts, alignment, masks, value coding and an optional bar code.
#include "reporting/labels/UPintorEtiquetas.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TConexaoBanco;

// The layout's settings that printing reads (CONFIGETIQUETA).
struct TMedidasEtiqueta {
  double MargemLateral = 0, MargemSuperior = 0, Largura = 0, Altura = 0;
  int Linha = 0, Coluna = 0, Fonte = 0, TamanhoTexto = 0;
  double LarguraCodBarra = 0, AlturaCodBarra = 0;
  bool UsaCodBarra = false, NegritoCodBarra = false, ItalicoCodBarra = false;
  int CampoUsaCodBarra = 0, Modelo = 0;
  bool UsaRotulo = false;
  QString Rotulo;
  QString Comando;
};

// One field's settings (CONFIGETIQUETACAMPOS); a field without a row has
// empty texts, the layout's font and no spacing.
struct TAjusteCampoEtiqueta {
  QString Campo, Mascara, Alinhamento, Rotulo, Codificacao;
  int TamanhoFonte = 0;
  double EspSuperior = 0;
  bool NaoQuebraLinha = false, Negrito = false, Italico = false;
};

class TImpressaoEtiquetas {
public:
  using TLeCampo = std::function<std::optional<TAjusteCampoEtiqueta>(const QString& campo)>;

  // The field names of the layout's command, in order: the select list
  // between "SELECT" and "FROM <main table> ", split at the commas outside
  // parentheses; the grid expressions stand for their fields.
  static QStringList FNomesCampos(const QString& comando, const QString& tabelaPrincipal);
  // Digits 0 to 9, "," and "-" replaced by the coding's characters in that
  // order, each character of the text mapped once.
  static QString FCodifica(const QString& texto, const QString& codificacao);
  // The number of labels of a grid row; raises EErro for a text that is not a whole number.
  static int FQuantidade(const QString& texto);

  // Stored commands are printed only as rebuilt from their fields: each
  // field ("TABLE.COLUMN") must name one of the allowed tables and a column
  // it has in the catalogue; raises EErro naming the first that does not.
  static void PValidaCampos(TConexaoBanco* conexao, const QStringList& campos, const QStringList& tabelas);

  // Draws the job on the painter. False, after the warning, for a layout
  // without columns (nothing drawn). The grid is not changed.
  static bool FDesenha(TPintorEtiquetas& pintor, const QList<QStringList>& grade, const TMedidasEtiqueta& medidas,
                       const TLeCampo& leCampo, const QString& tabelaPrincipal, int saltar);
};
