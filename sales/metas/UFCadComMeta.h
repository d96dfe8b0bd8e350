#pragma once
// "Cadastro de Comissão por Meta": a salesperson's commission tables, each
// giving a percentage per sales goal, valid for one month or the one default
// table ("Comissão Padrão"). Modal; opened by "Metas" of the salesperson
// register with the salesperson and the connection its saves run on.
//
// The goals of a commission are edited in memory and written by Ok in one
// transaction with the header (TComissaoMetaBO); a failed save keeps the
// mode and the goals typed.
#include "core/controles/UFrmBasico.h"
#include "sales/metas/UMetasBO.h"
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTableWidget;
class TConexaoBanco;
class TNumEdit;

class TFCadComMeta : public TFrmBasico {
  Q_OBJECT
public:
  TFCadComMeta(QWidget* pai, TConexaoBanco* conexao);

  // Prepares the window for the salesperson and shows it modally.
  void PExibe(const TRecordVendedor& vendedor);
  // What PExibe does before showing the window.
  void PPrepara(const TRecordVendedor& vendedor);

  const QString& Opcao() const { return m_opcao; }
  int numeroCarregado() const { return m_carregada ? m_numero : 0; }
  const QList<metas::TMetaComissao>& metasLista() const { return m_metas; }
  QLineEdit* validade() const { return m_validade; }
  QCheckBox* padrao() const { return m_padrao; }
  QLineEdit* codMeta() const { return m_codMeta; }
  TNumEdit* comissao() const { return m_comissao; }
  QTableWidget* gradeMetas() const { return m_gradeMetas; }
  QTableWidget* gradePesquisa() const { return m_gradePesquisa; }
  QLabel* rotuloVendedor() const { return m_rotulo; }

  void PExecutaOpcao(const QString& opcao);
  bool FValidaValidade(bool peloOk = false);
  void BtAdicionaMetaClick();
  void PRemoveMeta(int linha);
  void BtOkClick();
  void BtCancelarClick();
  void BtIncluirMetaClick();
  void PEscolhePesquisa(int linha);
  void PCarregaMetas();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF8() override;
  bool FTeclaF9() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaTela();
  void PHabilitaBotoes();
  void PLimpaTela();
  void PMostraMetas();
  void PCarregaComissao(int numero);
  void PExclui();
  bool FConfirmaExclusao();
  bool FValidaMesPadrao();
  bool FValidaPadrao();
  bool FGrava();
  QDate FDataValidade() const;
  bool FMesDigitado() const;
  void PHabilitaValidade(bool habilita);
  void PSaiCodMeta();
  bool FEnterGradeMetas();
  bool clica(QPushButton* b);

  TConexaoBanco* m_conexao;
  QString m_vendedor;
  QString m_opcao;
  bool m_carregada = false;
  int m_numero = 0;
  // Enter on the last goal row has tried to move past it.
  bool m_passouUltima = false;
  QList<metas::TMetaComissao> m_metas;
  QList<QPair<int, double>> m_metasCadastro;

  QStackedWidget* m_paginas = nullptr;
  QLabel* m_rotulo = nullptr;
  QLabel* m_rotuloValidade = nullptr;
  QLineEdit* m_validade = nullptr;
  QCheckBox* m_padrao = nullptr;
  QLineEdit* m_codMeta = nullptr;
  QComboBox* m_listaMeta = nullptr;
  TNumEdit* m_comissao = nullptr;
  QTableWidget* m_gradeMetas = nullptr;
  QTableWidget* m_gradePesquisa = nullptr;
  QStatusBar* m_barra = nullptr;
  QPushButton *m_btInc = nullptr, *m_btAlt = nullptr, *m_btExc = nullptr, *m_btCons = nullptr, *m_btPesq = nullptr,
              *m_btOk = nullptr, *m_btCancelar = nullptr, *m_btSair = nullptr, *m_btIncluirMeta = nullptr,
              *m_btAdiciona = nullptr;
};
