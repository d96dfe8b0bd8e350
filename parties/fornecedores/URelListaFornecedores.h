#pragma once
// "Listagem de Fornecedores", the detailed supplier listing: on A4 portrait
// pages a page header (branch, title, printing time, system, page), one framed
// block per supplier of the selection (code, name, type, fantasy name,
// person type, address, city, CEP, phones, CGC/CPF, state registration,
// contact, accounting and cash account, free fields, observation) and a
// framed total line. The pages are laid out first (millimetres from the
// page's top left corner), then painted with Qt on the preview, the printer
// or a PDF file.
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QWidget;
class TConexaoBanco;
class TConsulta;

struct TElementoListaFornecedores {
  enum TTipo { ElTexto, ElMoldura, ElLinha } Tipo = ElTexto;
  QRectF Retangulo;   // a text's box or a frame; a line from top left to bottom right
  QString Texto;
  double TamanhoFonte = 8;
  bool Negrito = false, Italico = false;
  Qt::Alignment Alinhamento = Qt::AlignLeft;
};

struct TPaginaListaFornecedores {
  int Numero = 1;
  QList<TElementoListaFornecedores> Elementos;
  QStringList textos() const;
};

class TRelListaFornecedores {
public:
  TRelListaFornecedores() = delete;
  static constexpr double kMargem = 10, kLargura = 190, kAlturaPagina = 297;
  static constexpr double kCabecalho = 16.9, kDetalhe = 56.1, kResumo = 10.6, kLinha = 5.6;

  // The CGC/CPF as printed: "99.999.999/9999-99", or "999.999.999-99" for "F".
  static QString FFormataCgcCpf(const QString& cgcCpf, const QString& pessoa);
  // Every supplier of the opened selection (read from its first row).
  static QList<TPaginaListaFornecedores> FPaginas(TConexaoBanco* conexao, TConsulta& selecao, const QString& nomeEmpresa,
                                                 const QString& sistema, const QDateTime& emissao);
  // A text broken at its blanks into the lines that fit a width (in
  // millimetres) in the report's type of that size; a word wider than the
  // width is broken where it reaches it. Line breaks of the text are kept.
  static QStringList FQuebraLinhas(const QString& texto, double largura, double tamanhoFonte = 8);
  static bool FPinta(const QList<TPaginaListaFornecedores>& paginas, QPagedPaintDevice* dispositivo);
  static void PPintaPagina(QPainter& pintor, const TPaginaListaFornecedores& pagina, double pixelsPorMm);
  static bool FGravaPdf(const QList<TPaginaListaFornecedores>& paginas, const QString& caminho);
  // The preview (with its print button) or straight to the printer.
  static void PImprime(const QList<TPaginaListaFornecedores>& paginas, bool preview, QWidget* pai);
};
