#pragma once
// The notice viewer: a page held as a resource of the program, shown in a
// browser, with an optional confirmation "Confirmo que estou ciente..." that
// may require a supervisor's authorisation. A confirmed reading can be
// recorded in the audit trail (MOVLOG), which the login uses to show a notice
// only until it has been acknowledged.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui { class TfHTMLView; }
class QCheckBox;
class QTextBrowser;

class TfHTMLView : public QDialog {
  Q_OBJECT
public:
  explicit TfHTMLView(QWidget* pai = nullptr);
  ~TfHTMLView() override;

  QTextBrowser* Navegador() const;
  QCheckBox* chkCiencia() const;
  void setMostraCiencia(bool mostra);
  void setExigeAutorizacao(bool exige) { m_exigeAutorizacao = exige; }
  // Loads the page of the resource name; the caption follows the page title.
  void PNavega(const QString& recurso);

  void BtOkClick();

  // The supervisor authorisation asked when a confirmation needs one: true and
  // the authorising user when given. The program uses the "Senha Alçada"
  // window; tests may replace it.
  using TAutorizacao = std::function<bool(QString& usuarioAutorizador)>;
  static void setAutorizacao(TAutorizacao autorizacao);

public slots:
  void reject() override;

private:
  std::unique_ptr<Ui::TfHTMLView> ui;
  bool m_exigeAutorizacao = false;
};

// Shows a notice modally; when it closes with OK and an audit key is given,
// the reading is recorded under that key.
void MostraHTML(const QString& recurso, bool mostraCiencia, const QString& chaveAuditoria, bool exigeAutorizacao);
