#pragma once
// "Configurar Impressão": the printer settings of one report (form length,
// margins, port, model, pitch, bold, expanded, 8 lines per inch, Windows
// printing, landscape), saved for this computer or for every computer, or
// set for the next report only.
#include <QDialog>
#include <memory>

namespace Ui { class TConfigImp; }
struct TConfigRelatorio;
class TConexaoBanco;

class TConfigImp : public QDialog {
  Q_OBJECT
public:
  // `chave`: the destination dialog's report key; `tituloRelatorio`: the report window's caption.
  TConfigImp(const QString& chave, const QString& tituloRelatorio, QWidget* pai = nullptr);
  ~TConfigImp() override;

  void PCarregaDados();
  void BtPadraoClick();
  void BtOKClick();
  void PGravaDados();
  void PGravaVetor();
  static void PLimpaVetor();
  bool FValidaLinhas();

  // The PORTA and IMPRESSORA values of the lists as they stand.
  QString FPorta() const;
  QString FImpressora() const;
  QString FCompressao() const;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // The window sees the keys before its controls (Up, Enter and Esc act
  // the same on every control).
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  TConexaoBanco* conexao() const;
  void mostraTitulo(const QString& configLocal);
  // Page size, port, printer model and compression of a settings row.
  void mostraLeiaute(const TConfigRelatorio& linha);
  // Up, Enter and Esc as the window handles them; false for any other key.
  bool FTeclaJanela(QKeyEvent* e);

  std::unique_ptr<Ui::TConfigImp> ui;
  QString m_chave;
  QString m_titulo;
  bool m_carregando = false;
};
