#pragma once
// "Visualização de Impressão": the preview of a text report. Three views of
// the same report: the text view (the lines as printed, with find, save as
// text and printing to the report's port), the paper view (the pages laid
// out by the paper printing report, with page navigation, zoom and font
// size) and, when the engine's UtilizarFastReport is on, the graphic view
// (the kept lines as a graphic report with its exports). The engine creates
// it per report, fills it while printing, shows it and frees it.
#include "reporting/textprint/UEstiloFonte.h"
#include <QDialog>
#include <QFont>
#include <QStringList>
#include <memory>

namespace Ui { class TPFPreview; }
class QPrintPreviewWidget;
class QPrinter;
class QMenu;
class TPrintFast;
class TFxRelatorio;
class TDialogoLocalizar;

class TPFPreview : public QDialog {
  Q_OBJECT
public:
  explicit TPFPreview(TPrintFast* motor, QWidget* pai = nullptr);
  ~TPFPreview() override;

  // Fields set by the engine.
  void setCaminho(const QString& caminho) { m_caminho = caminho; }
  const QString& caminho() const { return m_caminho; }
  bool VisaoWindows = false;
  int EspacoLinhas = 20;
  int Orientacao = 0;  // TPrintWin::TOrientacao
  int LinhasPorPagina = 60;
  int LarguraPagina = 80;
  int TotalPaginas = 0;
  bool Grafico = false;
  int TamFonte = 0;
  QString NomeFonte = QStringLiteral("Courier New");
  TEstilosFonte EstiloFonte = 0;
  bool Paisagem = false;
  bool SemDados = false;
  void setCarregando(bool carregando) { m_carregando = carregando; }
  bool carregando() const { return m_carregando; }
  bool carregado() const { return m_carregado; }
  // The font of the font dialog.
  void setFonteDialogo(const QFont& fonte) { m_fonteDialogo = fonte; }
  const QFont& fonteDialogo() const { return m_fonteDialogo; }

  TPrintFast* PrintFast1() const { return m_printFast1; }
  TFxRelatorio* fxRelatorio() const { return m_fx.get(); }
  QPrintPreviewWidget* QRPreview1() const { return m_qrPreview; }
  QPrintPreviewWidget* painelGrafico() const { return m_painelGrafico; }

  // The text view.
  void adicionarLinha(const QString& linha);
  void adicionarTexto(const QString& texto);  // lines ended by CR LF
  void limparTexto();
  QStringList linhasTexto();
  QString textoCompleto();  // the lines, CR LF separated
  void esconderTexto();
  void cursorInicio();

  // Status bar.
  void PZeraStatus();
  void PAguardaStatus();
  void PPaginaStatus(int pagina);
  void PConcluiStatus();
  void setProgressoMaximo(int maximo);
  // Exit, print, printer selection, save and paper printing enabled again.
  void habilitarControles();
  int ShowModal();

  // Actions of the buttons.
  void PImprime();
  void PSalvaTexto();
  void PExportaArquivoTexto();
  void PSelecionaImpressora();
  void PAbreLocalizar();
  // Searches after the selection; "Texto não encontrado!" when absent.
  bool FLocalizaTexto(const QString& texto);
  void PSair();
  // The check boxes "Im&prime para Windows".
  void PAlternaVisao(bool windows);
  // Paper view navigation and zoom.
  void PPrimeiraPagina();
  void PPaginaAnterior();
  void PProximaPagina();
  void PUltimaPagina();
  int paginaAtual() const;
  // Graphic view exports (they do nothing without data).
  bool PExportaPdf();
  bool PExportaWord();
  bool PExportaImagem(const char* formato);
  // The graphic report laid out again from its variables (after a reprint loaded the pages).
  void PRecarregaGrafico();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

public slots:
  void reject() override;

private:
  void FormShow();
  void ativar();
  void trocaVisao();
  void mostraVisaoWindows();
  void criaPainelGrafico();
  void preparaGrafico();
  void aoConcluirPaginas(int paginas);
  void atualizaStatusPagina();
  int tamanhoFonteAjustadoGrafico() const;
  bool salvaTexto(const QString& caminho);
  void salvaConfiguracoes(int tamFonte, int zoom, const QString& nomeFonte, TEstilosFonte estilo);
  void sincronizaTexto();
  void aplicaZoom(int zoom);

  std::unique_ptr<Ui::TPFPreview> ui;
  TPrintFast* m_motor;
  TPrintFast* m_printFast1;
  std::unique_ptr<TFxRelatorio> m_fx;
  std::unique_ptr<QPrinter> m_impressoraGrafico;
  QPrintPreviewWidget* m_qrPreview = nullptr;
  QPrintPreviewWidget* m_painelGrafico = nullptr;
  QMenu* m_menuExportar = nullptr;
  TDialogoLocalizar* m_localizar = nullptr;
  QString m_caminho;
  QFont m_fonteDialogo;
  QStringList m_pendentes;
  bool m_carregando = false;
  bool m_carregado = true;
  bool m_ativado = false;
  bool m_mostrado = false;
  bool m_zoomDefinido = false;  // the Zoom spin holds a value (0 until then)
  bool m_criouRelatorio = false; // the paper report was created by this window
  int m_progressoMaximo = 0;
};
