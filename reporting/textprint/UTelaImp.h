#pragma once
// "Você Deseja?": the dialog every text report shows before printing: print,
// preview, configure the report's printer settings, or cancel; optionally
// some pages only, keeping the report's page file under a name of the user's
// to print it later, or printing such a saved file. One instance serves the
// whole run; its answers are the program-wide values of UVariaveisImpressao.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui { class TTelaImp; }
class QCheckBox;
class QLineEdit;
class QToolButton;

class TTelaImp : public QDialog {
  Q_OBJECT
public:
  // The program's single instance, created on first use.
  static TTelaImp* instancia();

  explicit TTelaImp(QWidget* pai = nullptr);
  ~TTelaImp() override;

  // The report key a window may give before showing the dialog (else the
  // active window's name), and a page text to show.
  void setChave(const QString& chave) { m_chave = chave; }
  const QString& chave() const { return m_chave; }
  void setPaginasPadrao(const QString& paginas) { m_paginasPadrao = paginas; }

  int ShowModal();

  // Button actions.
  void BtImprimirClick();
  void BtVisualizarClick();
  void BtCancelarClick();
  void BtConfigurarClick();
  void BtArqPagClick();
  void PPropriedadesImp();
  // kind "S" saving, "I" printing.
  bool FValidaArquivo(const QString& nome, const QString& tipo);
  void EnabledArq(QCheckBox* caixa);
  // Leaving the page and file edits.
  void edPaginasExit();
  void edArquivoExit(QLineEdit* edit);
  void btMostrarArqClick(QToolButton* botao);
  bool expandido() const;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

public slots:
  void done(int resultado) override;

private:
  void FormShow();
  // Buttons only, or with the file and page groups, sized to their texts.
  void PAjustaTamanho(bool expandir);
  void FormActivate();
  void fechaCom(const QString& opcao);
  // The report window the dialog serves (else the active window).
  QWidget* janelaRelatorio() const;
  void caixaMarcadaPeloUsuario(QCheckBox* caixa);
  void aoMudarFoco(QWidget* antigo, QWidget* novo);
  QCheckBox* caixaDe(QLineEdit* edit) const;
  QLineEdit* editDe(QCheckBox* caixa) const;
  QToolButton* botaoDe(QCheckBox* caixa) const;

  std::unique_ptr<Ui::TTelaImp> ui;
  QString m_chave;
  QString m_paginasPadrao;
  // The report window that showed the dialog.
  QPointer<QWidget> m_janelaRelatorio;
  bool m_mostrado = false;
  bool m_reentrada = false;
  int m_ultimaTecla = 0;
};
