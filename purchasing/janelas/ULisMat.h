#pragma once
// "Lista de Materiais": the materials register printed on the text print
// engine, one 96-column line per material (code, description, units, active
// flag and the branch's cost through PARAMAT.MASCARACUSTO), narrowed by a
// range of codes, the principal supplier, group, subgroup and units, in
// alphabetical or numeric order. The materials register opens it through
// FJanelaUnica<TLisMat>, as the menu does.
#include "core/controles/UFrmBasico.h"
#include "purchasing/materiais/UConsultasMateriais.h"
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TPrintFast;

class TLisMat : public TFrmBasico {
  Q_OBJECT
public:
  explicit TLisMat(QWidget* pai = nullptr);
  ~TLisMat() override;

  TPrintFast* motor() const { return m_motor; }

public slots:
  void BtOkClick();
  void PLimpaCampos();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  // The exit checks; false keeps the focus in the field.
  bool CodMatExit2(QLineEdit* codigo, QLineEdit* descricao);
  bool CodFornecExit2();
  bool CodGrupoExit2();
  bool CodSubGrupoExit2();
  void CodGrupoChange();
  void CodSubGrupoChange();
  void PCarregaListas();
  // Esc pressed on the open list: the supplier's or subgroup's code is
  // emptied; on the group list Esc does what it does elsewhere.
  void PEscListaAberta(QComboBox* lista);
  void PImprime(const QList<materiais::TLinhaListaMateriais>& linhas);

  QRadioButton* m_alfabetica = nullptr;
  QRadioButton* m_numerica = nullptr;
  QLineEdit *m_codMatIni = nullptr, *m_codMatFim = nullptr, *m_mostraIni = nullptr, *m_mostraFim = nullptr;
  QLineEdit *m_codFornec = nullptr, *m_codGrupo = nullptr, *m_codSubGrupo = nullptr;
  QLineEdit *m_unidEnt = nullptr, *m_unidSai = nullptr;
  QComboBox *m_fornecedor = nullptr, *m_grupo = nullptr, *m_subGrupo = nullptr;
  TPrintFast* m_motor = nullptr;
  bool m_posicionada = false;
};
