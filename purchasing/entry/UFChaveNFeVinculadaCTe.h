#pragma once
// "Chaves NF-e vinculadas ao CT-e": the NF-e access keys of a CT-e entry in a
// one-column grid. In the entry's include ("I") and alter ("A") modes the
// user adds (Insert, or Down on the last line), changes and deletes (Ctrl+Del,
// after two questions) keys; "&Ok" gives the entry the non-blank keys as its new
// list. Any other mode only shows them. The window writes nothing: the entry
// stores the list when it is saved.
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui { class TFChaveNFeVinculadaCTe; }
class QPushButton;
class QTableWidget;

class TFChaveNFeVinculadaCTe : public QDialog {
  Q_OBJECT
public:
  TFChaveNFeVinculadaCTe(const QStringList& chaves, const QString& modo, QWidget* pai = nullptr);
  ~TFChaveNFeVinculadaCTe() override;

  // Shows the window modally; returns the entry's list as left.
  QStringList FExecuta();
  // The entry's list: as given, or as confirmed.
  const QStringList& chaves() const { return m_lista; }
  // Whether the grid differs from the entry's list.
  bool FChavesAlteradas() const;
  // Editing in the include and alter modes.
  void FormActivate();

  QTableWidget* dbChavesVinculadas() const;
  QPushButton* BtOk() const;
  QPushButton* BtCancelar() const;

public slots:
  void BtOkClick();
  void BtCancelarClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void reject() override;

private:
  bool editavel() const;
  QStringList linhas() const;
  void PInsereLinha(int linha);
  void PExcluiLinha();

  std::unique_ptr<Ui::TFChaveNFeVinculadaCTe> ui;
  QString m_modo;
  QStringList m_lista;
};

// Makes this window the entry's dialog of linked NF-e keys.
void PRegistraChavesNFeVinculadasCTe();
