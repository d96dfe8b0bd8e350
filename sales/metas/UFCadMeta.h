#pragma once
// "Cadastro de Metas": the sales goals (META), each a code and a ceiling
// ("Valor Máximo") above zero that no other goal has. Modal; opened by the
// commission-by-goal window, whose connection its saves run on.
#include "core/controles/UFrmBasico.h"
#include <QList>
#include <QPair>

class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TConexaoBanco;
class TNumEdit;

class TFCadMeta : public TFrmBasico {
  Q_OBJECT
public:
  TFCadMeta(QWidget* pai, TConexaoBanco* conexao);

  // Opens the goal list and shows the window modally.
  void PExibe();
  const QString& Opcao() const { return m_opcao; }
  QLineEdit* codigo() const { return m_codigo; }
  TNumEdit* valor() const { return m_valor; }
  QTableWidget* grade() const { return m_grade; }
  QString statusTexto() const;

  void PExecutaOpcao(const QString& opcao);
  void BtOkClick();
  void BtCancelarClick();
  void BtProximoClick();
  void BtAnteriorClick();
  // The code left with Enter, by mode.
  void PSaiCodigo();
  void PEscolheGrade(int linha);

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF8() override;

private:
  void montaTela();
  void PHabilitaBotoes();
  void PLimpaTela();
  void PAbreLista();
  void PMostraAtual();
  bool FValidaCodigo();
  void PExclui();
  void PGrava();
  bool clica(QPushButton* b);

  TConexaoBanco* m_conexao;
  QString m_opcao;
  bool m_escolhida = false;
  QList<QPair<int, double>> m_metas;
  int m_indice = -1;
  // A press of Anterior at the first goal, of Próximo at the last one.
  bool m_noInicio = false, m_noFim = false;
  QLineEdit* m_codigo = nullptr;
  TNumEdit* m_valor = nullptr;
  QTableWidget* m_grade = nullptr;
  QStatusBar* m_barra = nullptr;
  QPushButton *m_btInc = nullptr, *m_btAlt = nullptr, *m_btExc = nullptr, *m_btCons = nullptr, *m_btPesq = nullptr,
              *m_btAnterior = nullptr, *m_btProximo = nullptr, *m_btOk = nullptr, *m_btCancelar = nullptr,
              *m_btSair = nullptr;
};
