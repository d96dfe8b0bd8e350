#pragma once
// "Gerar Cartão Identificação": issues a manager's identification card (a
// Code 128 page of the size kept in the PARADIV card settings, in
// centimetres) and returns the new card code, which the users register
// writes when the user is saved. The card is not a secret: whoever sees it
// can copy it; the checkout reads this format, so it stays as it is.
#include <QDialog>
#include <QString>
#include <functional>

class QDoubleSpinBox;
class QPagedPaintDevice;
class QPushButton;
class QWidget;

// The card page in centimetres.
struct TConfigCartao {
  double largura = 0;
  double altura = 0;
  double margemSup = 0;
  double margemInf = 0;
  double margemEsq = 0;
  double margemDir = 0;
};

class TfrmGeraCartaoIdentificacao : public QDialog {
  Q_OBJECT
public:
  explicit TfrmGeraCartaoIdentificacao(QWidget* pai = nullptr);

  // Shows the dialog (created once and kept) for the user; on "Yes" (a card
  // was generated) sets `codigo` to the new code, else leaves it unchanged.
  static void GerarCartao(const QString& usuario, int& codigo);

  // Loads the user, his current code and the six settings (0 for a missing key).
  void PCarrega(const QString& usuario, int codigo);
  int codigoGerado() const { return m_codigo; }
  TConfigCartao configuracao() const;

  // Checks the six settings in order; the first failure warns, resets the
  // field to its minimum, focuses it and answers false.
  bool FValidaConfiguracao();
  bool FGravaConfiguracao();
  void PGeraCodigo();

  // Paints one card page on a device whose page already has the card's size.
  static void PDesenhaCartao(QPagedPaintDevice& dispositivo, const QString& conteudo);
  // Writes the card as a one-page PDF; false when the file cannot be written.
  static bool PExportaPdf(const QString& caminho, const TConfigCartao& cfg, const QString& conteudo);
  // Where a generated card goes: by default the print preview; tests set a
  // function of their own (an empty one restores the preview).
  using TSaidaCartao = std::function<void(const TConfigCartao&, const QString& conteudo)>;
  static void PDefineSaida(TSaidaCartao saida);

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool validaCampo(int indice);
  void mostraOpcoes(bool opcoes);

  QWidget* m_pnlOpcoes = nullptr;
  QWidget* m_pnlConfig = nullptr;
  QDoubleSpinBox* m_campos[6] = {};
  QString m_usuario;
  int m_codigo = 0;
};
