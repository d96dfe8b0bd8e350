#pragma once
// "Pesquisa de Materiais": finds active materials by the beginning of their
// description ("Iniciado por") or by a part of it ("Contendo"), shows the
// logged branch's stock of the current row and hands the chosen material back
// in CodMatEscolhido / DescMatEscolhido, which outlive the window.
//
// At most one search window exists at a time (FPesqMat). A caller opens it
// with FAbrePesquisaMaterial (or creates it itself when FPesqMat is empty,
// shows it modally and reads CodMatEscolhido: empty means nothing chosen).
// Esc closes with nothing chosen; "&Ok", "&Sair", Enter in the grid and a
// double-click return the current row.
#include "core/controles/UFrmBasico.h"
#include <QList>
#include <QPointer>
#include <QString>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

extern QString CodMatEscolhido;
extern QString DescMatEscolhido;

class TFPesqMat;
extern QPointer<TFPesqMat> FPesqMat;

// Opens the search when none is open and waits for it; true when a material
// was chosen (its code and description in CodMatEscolhido / DescMatEscolhido).
bool FAbrePesquisaMaterial(QWidget* pai = nullptr);

class TFPesqMat : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFPesqMat(QWidget* pai = nullptr);
  ~TFPesqMat() override;

  // "Contendo" is the filter (else "Iniciado por").
  bool filtroContendo() const;
  // The rows of the open result (0 when none is open).
  int linhasResultado() const;

public slots:
  // Runs a search with the current text and filter.
  virtual void PPesquisaMat();
  void BtNovoClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  struct TLinha {
    QString codMat, descricao;
  };
  void PMostraEstoque();
  void PFechaResultado();

  QLineEdit* m_texto = nullptr;
  QRadioButton* m_iniciado = nullptr;
  QRadioButton* m_contendo = nullptr;
  QTableWidget* m_grade = nullptr;
  QLabel* m_estoque = nullptr;
  QList<TLinha> m_linhas;
  bool m_resultadoAberto = false;
  bool m_preenchendo = false;
};
