#pragma once
// The text print engine: a report is written as lines of fixed-pitch text,
// fragments placed at column positions; the engine adds the page header, counts
// lines and pages, breaks pages, converts the accented letters for the
// printer and writes each finished line at once to its output (a printer port
// or device, the preview window, paper printing, a thermal printer, or memory
// only) and to the page file, from which the report can be printed again.
//
// One report is produced at a time in the whole program: the line being
// built, the output and the control codes of the report in progress are
// shared by every engine (see UPrintFast.cpp).
#include "reporting/textprint/UCodigosImpressora.h"
#include "reporting/textprint/UEstiloFonte.h"
#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;
class TPFPreview;
class TFilePage;

// Texts of the page header.
class THeaderData {
public:
  int FirstPage = 1;
  bool PrintDateTime = true;
  bool PrintPageNumber = true;
  QString Title1, Title2, Title3, Title4;
  QString Right2, Left2, Right3, Left3, Right4, Left4;
  // "label,column;label,column;..." (0-based columns, leading zeros allowed).
  QString ColHeader1, ColHeader2, ColHeader3;
};

// Settings of paper printing.
class TPrintWin {
public:
  enum TOrientacao { poPortrait, poLandscape };
  TPrintWin();
  bool PrintForWindows = false;
  QFont Font;
  int LineSpace = 20;
  TOrientacao Orientation = poPortrait;
};

// The RELATORP row a report's settings came from.
struct TChaveRelatorio {
  QString Sistema, OpcaoMenu, ConfigLocal;
  // All three filled.
  bool completa() const;
};

class TPrintFast : public QObject {
  Q_OBJECT
public:
  using TEventoNovaPagina = std::function<void(TPrintFast* sender, int& novaPagina)>;

  explicit TPrintFast(QObject* dono = nullptr);
  ~TPrintFast() override;

  // Published properties.
  TEventoNovaPagina OnBeforeNewPage;
  bool PageHeader = true;
  int PageNumber = 0;
  int LineNumber = 0;
  TPrinterName PrinterName = pfEpson9pinos;
  THeaderData HeaderData;
  bool ForcarGuardarConteudo = false;
  bool UtilizarFastReport = false;
  bool GerarRelatorioMemoria = false;
  int QtLines = 60;
  int LinesHeader = 0;
  int LinesFooter = 0;
  int PageWidth = 80;
  QString PrinterPort;
  TPrintWin Windows;
  bool PrinterTermic = false;
  bool Paisagem = false;
  int Zoom = 0;
  double MargemSuperior = 0;

  // Set by the print configuration, read by the preview.
  int TamFonteWin = 0;
  QString NomeFonte;
  TEstilosFonte EstiloFonte = 0;
  TChaveRelatorio ChaveRelatorio;

  bool GetPreview() const { return m_preview; }
  void SetPreview(bool v) { m_preview = v; }
  THeaderData& GetHeaderData() { return HeaderData; }
  TPrintWin& GetWindows() { return Windows; }
  quint8 PRow() const { return quint8(LineNumber & 0xFF); }
  quint8 PCol() const { return m_pcol; }
  // Every printed line, kept with ForcarGuardarConteudo or UtilizarFastReport.
  const QStringList& ConteudoGuardado() const { return m_conteudo; }

  bool BeginDoc();
  // Prefix: control codes written before the fragment (not with paper printing).
  void PrintText(const QByteArray& prefixo, const QString& texto, int coluna, bool fimLinha);
  void NewPage();
  void EndDoc();
  void SendControl(const QByteArray& codigos);
  QString FormatNumber(const QString& mascara, double valor) const;
  static QString ReplicateChar(QChar c, int quantidade);
  void LoadControlCodes();

  void SetPageRange(const QString& texto);
  void SetAllPages(bool todas) { m_todasPaginas = todas; }
  void SetOutputFile(const QString& caminho);
  void SetReprint(bool reimprimir) { m_reimprimir = reimprimir; }
  void ReprintFile();
  // Started by the preview when it shows during a reprint: the pages load.
  void PLigaTimerReimpressao();

  QString PageRange() const { return m_selecao; }
  bool AllPages() const { return m_todasPaginas; }
  QString OutputFile() const { return m_arquivoPaginas; }
  bool Reprint() const { return m_reimprimir; }
  bool PaginaSelecionada(int pagina) const;

  // The fragments given are printer bytes already (one character per byte): they
  // are written as they are, without the accent conversion.
  void setTextoBruto(bool bruto) { m_textoBruto = bruto; }

  // The report in progress (shared by every engine).
  static const TCodigosControle& ControlCodes();
  static bool WindowsStyleFlag();
  static void setWindowsStyleFlag(bool v);
  static QString NomeArquivoSaida();
  static TPFPreview* PreviewAtual();

  // The clock of the header's date and time (tests fix it).
  static void setRelogio(std::function<QDateTime()> relogio);

private:
  void DoBeforeNewPage();
  void PrintPageHeader();
  void imprimeLinhaCabecalho(const QString& esquerda, const QString& titulo, const QString& direita);
  void imprimeCabecalhoColunas(const QString& colunas);
  void escreverSaida(const QByteArray& bytes);
  void adicionarPreview(const QString& linha);
  void ReprintPages();
  void entregarPaginasWindows(TPFPreview* preview);
  void PrintThermal(const QString& nomeSaida);
  QByteArray converter(const QString& texto) const;
  void converter(const QString& texto, QByteArray& destino) const;

  bool m_preview = false;
  quint8 m_pcol = 0;
  QStringList m_conteudo;
  QString m_selecao;
  bool m_todasPaginas = true;
  QString m_arquivoPaginas;
  bool m_reimprimir = false;
  bool m_reimprimindo = false;
  bool m_paginasTemporarias = false;
  bool m_noEvento = false;
  bool m_noCabecalho = false;
  bool m_textoBruto = false;
  QTimer* m_timer = nullptr;
  bool m_timerLigado = false;
  bool m_criouRelatorioWindows = false;
  std::unique_ptr<TPFPreview> m_janela;  // the report's preview window
  std::unique_ptr<TFilePage> m_filePage;
  QString m_ultimaSaida;  // output file of this engine's last report
  QString m_dataHora;     // "dd/mm/yyyy hh:nn:ss" taken when the report began
  QByteArray m_peca;      // the fragment going out, reused from line to line
  mutable bool m_consultaValida = false;  // the page selection's answer for the last page asked
  mutable int m_paginaConsultada = 0;
  mutable bool m_paginaNaSelecao = false;
};
