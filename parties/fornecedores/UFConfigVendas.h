#pragma once
// "Configuração de Consultas e Relatórios": the columns of a configurable
// listing (VARCOREL rows of one form) moved between the available and the
// chosen list and ordered; "&OK" saves the choice (and, with "Definir como
// Padrão", the default layout) in one transaction. Items are the rows
// themselves, so two rows with one caption are kept apart.
#include "parties/fornecedores/UConfigColunasListagem.h"
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TFConfigVendas;
extern TFConfigVendas* FConfigVendas;

class TFConfigVendas : public QDialog {
  Q_OBJECT
public:
  TFConfigVendas(const QString& nomeForm, QWidget* pai = nullptr);
  ~TFConfigVendas() override;

  // What the callers do: the window for that form, modal; false when it
  // closed at once because the form has no columns.
  static bool PAbre(const QString& nomeForm, QWidget* pai);

  void BtAdicionaClick();
  void BtRemoveClick();
  void BtSobeClick();
  void BtDesceClick();
  void BtOKClick();

  QListWidget* disponiveis() const { return m_disponiveis; }
  QListWidget* escolhidos() const { return m_escolhidos; }
  QCheckBox* definirPadrao() const { return m_padrao; }
  bool vazia() const { return m_itens.isEmpty(); }

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void reject() override;

private:
  void carrega();
  void adicionaEscolhido(int indice);
  void mudou();
  // The highlighted chosen item one place up (-1) or down (1).
  void move(int passo);

  QString m_nomeForm;
  QList<TItemColunaListagem> m_itens;
  QListWidget* m_disponiveis = nullptr;
  QListWidget* m_escolhidos = nullptr;
  QCheckBox* m_padrao = nullptr;
  QLabel* m_filtro = nullptr;
  QPushButton* m_btOK = nullptr;
  bool m_avisado = false;
};
