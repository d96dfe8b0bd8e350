#pragma once
// "Cadastro de Material --> Outros Fornecedores": the suppliers of the
// material on the materials register's screen, each with its own reference
// for the material (RELMATERIAISFORNEC). The row of the register's supplier
// is saved as the principal one. Nothing is written before "OK", which
// replaces the material's whole list in one transaction of its own;
// "Cancelar", Esc and the close box discard the changes. Closing shows the
// register's principal supplier again.
#include "core/controles/UFrmBasico.h"
#include <QPointer>
#include <memory>

namespace Ui { class TFCadMatFor; }
class TMateriais;

class TFCadMatFor : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCadMatFor(TMateriais* cadastro);
  ~TFCadMatFor() override;

  void done(int resultado) override;

  // Empties the chosen cells of the current row, then drops an empty last
  // row unless the cursor is on it.
  void LimpaLinha(bool codigo, bool nome, bool referencia);

public slots:
  void BtAddClick();
  void BtRemClick();
  void BtnOKClick();

protected:
  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private slots:
  void PFocoMudou(QWidget* antes, QWidget* agora);

private:
  void PEnterGrade();
  bool FNaGrade(const QWidget* w) const;
  bool FNaJanela(const QWidget* w) const;
  bool FUltimaTeclaEnterGrade() const;
  QString texto(int linha, int coluna) const;
  void setTexto(int linha, int coluna, const QString& t);
  void PNovaLinha();
  void PConfirmaEdicao();

  std::unique_ptr<Ui::TFCadMatFor> ui;
  QPointer<TMateriais> m_cadastro;
  QString m_codMat;
  QString m_principal;
  int m_ultimaTecla = 0;
  bool m_logicaEnterEmCurso = false;
};
