#pragma once
// "Etiqueta de Materiais": selects materials by a range of codes or
// descriptions, a group, a subgroup and a location, lists them in a grid with
// the number of labels each gets, and prints the labels: "Imprimir
// Etiquetas" fills MatTmp with one row per label and lays the labels out on
// sheets through the label painter (code, description and a Code 128 of the
// code), on the preview for "V" and on the printer for "I". The materials
// register opens it through FJanelaUnica<TEtqMat>, as the menu does.
#include "core/controles/UFrmBasico.h"
#include "purchasing/materiais/UConsultasMateriais.h"
#include "purchasing/materiais/UMatTmp.h"
#include <QString>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TPintorEtiquetas;

class TEtqMat : public TFrmBasico {
  Q_OBJECT
public:
  explicit TEtqMat(QWidget* pai = nullptr);
  ~TEtqMat() override;

  const TMatTmp& matTmp() const { return m_matTmp; }
  // The label sheets of the MatTmp rows: three columns by ten rows of labels per A4 page.
  static void PMontaEtiquetas(const TMatTmp& tabela, TPintorEtiquetas& pintor);

public slots:
  void BtProcessarClick();
  void BtImprimirClick();
  void LimparClick();
  // One MatTmp row per label of the grid's rows.
  void PPreencheMatTmp();

protected:
  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  materiais::TFiltroEtiquetas filtro(bool processando, const QString& codMat = {}) const;
  bool CodMatExit2(QLineEdit* codigo, QLineEdit* descricao);
  bool CodigoExit2(QLineEdit* codigo, QComboBox* lista, int largura, bool soInteiro, const QString& mensagem);
  void PMontaGrid();
  void PLimpaCampos();
  void PLimpaGrid();
  void PCarregaSubGrupos();
  // The code edit of a lookup list.
  QLineEdit* FCodigoDaLista(const QComboBox* lista) const;
  // What the lookup lists do: Esc on an open one, its drop-down and close-up,
  // entering one with Enter, and entering the subgroup code.
  bool FEventoDasListas(QObject* alvo, QEvent* evento);

  QRadioButton *m_alfabetica = nullptr, *m_numerica = nullptr;
  QLineEdit *m_codMatIni = nullptr, *m_codMatFim = nullptr, *m_mostraIni = nullptr, *m_mostraFim = nullptr;
  QLineEdit *m_codGrupo = nullptr, *m_codSubGrupo = nullptr, *m_local = nullptr;
  QComboBox *m_grupo = nullptr, *m_subGrupo = nullptr, *m_locais = nullptr;
  QSpinBox* m_numeroEtiquetas = nullptr;
  QTableWidget* m_grade = nullptr;
  TMatTmp m_matTmp;
  bool m_posicionada = false;
  // Enter or Esc pressed on an open list (until the key is released).
  bool m_teclaNaLista = false;
};
