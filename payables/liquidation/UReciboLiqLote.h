#pragma once
// The graphic receipt of a batch liquidation, printed right after the batch
// commits and again from the reprint window: one copy block per cheque or
// bank document paid, the header of the documents (liquidation number, cash
// value, credit used, branch and payment date), one block per document
// liquidated and the four signature boxes. The sections are laid out on A4
// portrait pages by the receipt's own page model (a section never splits
// over two pages); the model is painted on the preview, the printer or a PDF
// file.
#include <QDate>
#include <functional>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QWidget;
class TConexaoBanco;

// One cheque or bank document of the batch.
struct TChequeReciboLiqLote {
  QString Banco, DescricaoBanco, Agencia, Conta;
  QString Cheque;  // cheque or bank document number
  double Valor = 0;
  QDate DataEmissao, DataEntrada;
  QString Historico;
  QString NomeEmpresa;   // the logged branch's name
  QString ValorExtenso;  // the value in words
  QString DataExtenso;   // the emission date in words
};

// One document liquidated (a MOVIPAG row of the batch).
struct TDocumentoReciboLiqLote {
  QString Documento, Tipo, Fornecedor, Observacao, Empresa;
  QDate Vencimento;
  double Valor = 0, Juros = 0, Desconto = 0;
  int NumLiquidacao = 0;
};

// Everything the receipt prints: the header texts as printed, then the rows.
struct TDadosReciboLiqLote {
  QString DataHora;          // dd/MM/yyyy hh:mm:ss
  QString Local;             // city of the logged branch
  QString NumeroLiquidacao;
  QString ValorCaixa;        // "R$ " + the cash value
  QString ValorCredito;      // empty when no credit was used
  QString Filial;            // branch code + "-" + branch name
  QString DataLiquidou;      // dd/MM/yyyy
  double Caixa = 0, Credito = 0;
  bool Reimpressao = false;  // the reprint titles the number column "Cheque"
  QList<TChequeReciboLiqLote> Cheques;
  QList<TDocumentoReciboLiqLote> Documentos;
};

// The page model: texts and lines placed in millimetres on an A4 page.
struct TItemReciboLiqLote {
  QRectF Area;         // millimetres from the page's top left corner
  QString Texto;       // empty for a line or a box
  int Alinhamento = 0; // Qt::Alignment flags
  bool Negrito = false;
  bool Linha = false;  // a horizontal line along the area's top edge
  bool Caixa = false;  // a box drawn around the area
  bool Pontilhado = false;
  double TamanhoFonte = 8.5;  // points
};
struct TSecaoReciboLiqLote {
  QString Nome;  // "Cheque", "InformacoesGerais", "Documento", "Assinaturas"
  double Topo = 0, Altura = 0;  // millimetres
  QList<TItemReciboLiqLote> Itens;
  QStringList textos() const;
};
struct TPaginaReciboLiqLote {
  QList<TSecaoReciboLiqLote> Secoes;
  QStringList textos() const;
};

// Choices of the caller: the branches read and, after a batch, what its
// window showed.
struct TOpcoesReciboLiqLote {
  bool TodasFiliais = false;         // the rows of every branch, else the logged one's
  QString DataLiquidou;              // the payment date as shown; empty: the stored one
  std::optional<double> ValorCaixa;  // the cash value as shown; none: the stored one
  // The cheques and bank documents as the window listed them (its cheques
  // tab); none: the stored ones. A blank bank name, branch name, value in
  // words or date in words is filled as for a stored cheque.
  std::optional<QList<TChequeReciboLiqLote>> Cheques;
};

class TReciboLiqLote {
public:
  TReciboLiqLote() = delete;

  // The A4 page and its margins (mm).
  static constexpr double kLarguraPagina = 210, kAlturaPagina = 297, kMargem = 10;

  // Reads a stored batch: the documents (MOVIPAG of the number), the cheques
  // (pre-dated cheques, then every bank movement of the batch that is not one
  // of them), the cash value, the credit used and the payment date. False,
  // with the reason in `erro`, when something could not be read (what was
  // read stays in `dados`).
  static bool FCarregaLiquidacao(TConexaoBanco* conexao, int numero, const TOpcoesReciboLiqLote& opcoes,
                                 TDadosReciboLiqLote& dados, QString* erro = nullptr);
  // The sections laid on pages.
  static QList<TPaginaReciboLiqLote> FPaginas(const TDadosReciboLiqLote& dados);
  // Paints the pages on a printer or PDF writer (A4 portrait).
  static bool FPinta(const QList<TPaginaReciboLiqLote>& paginas, QPagedPaintDevice* dispositivo);
  static void PPintaPagina(QPainter& pintor, const TPaginaReciboLiqLote& pagina, double pixelsPorMm);
  // Writes the receipt as a PDF file. False when the file could not be written.
  static bool FGravaPdf(const TDadosReciboLiqLote& dados, const QString& caminho);
  // A PDF painted by `pintar`, written under a temporary name and renamed
  // when complete. False when the file could not be written.
  static bool FGravaPdfPintado(const QString& caminho, const QString& titulo,
                               const std::function<bool(QPagedPaintDevice*)>& pintar);
  static bool FGravaPdf(TConexaoBanco* conexao, const QString& ordemLiqPagar, const QString& caminho,
                        const TOpcoesReciboLiqLote& opcoes = {});
  // The receipt of a batch in the preview (print, PDF, page navigation). A
  // loading failure is shown ("Não foi possível carregar as movimentações
  // para impressão!") and what was loaded is printed.
  static void PImprime(TConexaoBanco* conexao, const QString& ordemLiqPagar, QWidget* pai,
                       const TOpcoesReciboLiqLote& opcoes = {});
  // The preview of a receipt already loaded.
  static void PMostra(const TDadosReciboLiqLote& dados, QWidget* pai);
};
