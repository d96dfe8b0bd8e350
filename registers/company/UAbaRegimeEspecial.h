#pragma once
// The "Regime Especial" page of the branch register: the special regimes of
// the branch on screen edited in an in-memory grid. Nothing reaches table
// REGIMEESPECIAL from here: the branch's save writes FRegimes() in its own
// transaction.
#include "registers/company/URegimeEspecial.h"
#include <QList>
#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TAbaRegimeEspecial : public QWidget {
  Q_OBJECT
public:
  TAbaRegimeEspecial(TConexaoBanco* conexao, std::function<QString()> codigoNaTela, QWidget* pai);

  // Loads the regimes of the code on screen (nothing when it is empty).
  void PCarregaRegimes();
  // The grid's rows, first to last, as the save writes them.
  QList<TRegimeEspecial> FRegimes() const;
  // Enables the whole group (modes "I" and "A").
  void PHabilita(bool habilitado);
  // Confirmar: the three checks, then PConfirmaRegime.
  void btnConfirmaClick();
  void btnAlteracaoClick();
  void btnExclusaoClick();
  void btnCancelarClick();
  void btnInfoBaseFiscalClick();
  void PConfirmaRegime();
  void PEditaRegime();
  void PExcluiRegime();
  void PLimpaRegime();
  // Drops the grid's rows (the branch was deleted).
  void PEsvazia();
  int FEmEdicao() const { return m_emEdicao; }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  struct TLinha {
    TRegimeEspecial regime;
    bool status = false;
  };
  bool FChecaNumero();
  bool FChecaDescricao();
  bool FChecaTipo();
  // A date edit's confirmation step: blank takes the default; false when refused.
  bool FDataConfirmada(QLineEdit* edit, const QString& nome, const QString& padrao);
  void PMostraGrade();
  void PCamposEntrada(bool habilitados);
  int FLinhaAtual() const;

  TConexaoBanco* m_conexao;
  std::function<QString()> m_codigoNaTela;
  QList<TLinha> m_linhas;
  int m_emEdicao = 0;
  QGroupBox* m_grupo = nullptr;
  QLineEdit *m_numero = nullptr, *m_descricao = nullptr, *m_dataIni = nullptr, *m_dataFim = nullptr,
            *m_embasamento = nullptr;
  QComboBox* m_tipo = nullptr;
  QPushButton *m_alteracao = nullptr, *m_exclusao = nullptr, *m_confirma = nullptr, *m_cancelar = nullptr;
  QTableWidget* m_grade = nullptr;
};
