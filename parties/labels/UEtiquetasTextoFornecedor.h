#pragma once
// Plain-text supplier labels for continuous label stock, printed through the
// text print engine. Content and geometry come from TABETQ, rows of file
// "2" (read only): three fixed settings (labels side by side, label width in
// characters, label height in lines) and the printed elements in POSICAO
// order, each a fixed text, a column of the supplier, or a column of one of
// the supplier register's data sets (cities, supplier types, states,
// accounting accounts, the linked customer, the per-branch accounts, the
// branches and parameters) found by a key column read from the supplier or
// from another of those data sets at the row it holds for the supplier.
#include <QList>
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TPrintFast;
struct TEtiquetaFornecedor;

struct TElementoEtiquetaTexto {
  int Posicao = 0;
  QString Nome, Rotulo;
  int Tamanho = 0, Linha = 0, Coluna = 0;
  QString Tabela, Campo, TabelaChave, CampoChave;
};

struct TModeloEtiquetaTexto {
  int LadoALado = 0; // "Qtde Etiquetas"
  int Largura = 0;   // "Tamanho Etiqueta", characters
  int Altura = 0;    // "Altura Etiqueta", lines
  QList<TElementoEtiquetaTexto> Elementos;
};

class TEtiquetasTextoFornecedor {
public:
  // The settings and the printed elements of a file ("2" suppliers, "1"
  // customers); a missing setting counts as 0.
  static TModeloEtiquetaTexto FLeModelo(TConexaoBanco* conexao, const QString& arquivo = QStringLiteral("2"));
  // "12345678" -> "12345-678"; blank -> "".
  static QString FFormataCep(const QString& cep);
  // The lines of one supplier's label. A look-up or column outside the
  // supplier register's raises EErro naming it.
  static QStringList FLinhasEtiqueta(TConexaoBanco* conexao, const TModeloEtiquetaTexto& modelo,
                                     const QString& codFornec);
  // The rows of labels as the engine receives them: each line of each row,
  // every label's text followed by two blanks at its print column.
  static QList<QList<QPair<int, QString>>> FLinhasImpressao(const TModeloEtiquetaTexto& modelo,
                                                            const QList<QStringList>& etiquetas);
  // Prints the suppliers' labels in order through the engine (already set
  // to preview or print), configured with the screen key "FFiltroFo". False,
  // after "Não há dados para gerar etiqueta!", when there is no supplier.
  static bool FImprime(TConexaoBanco* conexao, TPrintFast* motor, const QList<TEtiquetaFornecedor>& etiquetas);
};
