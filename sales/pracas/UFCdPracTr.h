#pragma once
// "Cadastro de Praça de Trabalho": the work places and their cities (PRACTRA).
// The salesperson register opens it ("Inclui Praça"); rights key "FCdPracTr".
//
// The cities of a work place are edited in memory while a mode is open and
// written with the description at Ok, in one transaction (TPracaTrabalhoBO);
// Cancelar, Esc and closing the window discard them. A code another
// workstation saved meanwhile is refused at Ok and the next one proposed,
// the typed cities kept.
#include "core/controles/UFrmBasico.h"
#include "sales/pracas/UPracaTrabalhoBO.h"
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TPrintFast;

class TFCdPracTr : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCdPracTr(QWidget* pai = nullptr);
  ~TFCdPracTr() override;

  const QString& Opcao() const { return m_opcao; }
  QString statusTexto() const;
  const QList<praca::TCidadePraca>& cidades() const { return m_cidades; }
  TPrintFast* motorLista() const { return m_motor; }

  void HabilitaOpcao();
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtListaClick();
  void BtPesqClick();
  void BtOkClick();
  void BtCancelarClick();
  void BtProximoClick();
  void BtAnteriorClick();
  void BtVoltarClick();
  void BtCidadesClick();
  void BtVoltarCidadesClick();
  void BtIncluiCidadeClick();
  void BtExcluiCidadeClick();

  bool CodPracaExit2();
  bool DescricaoExit2();
  bool CodCidadeExit2();
  bool ValidaGridCidade();
  // The state chosen in the cities panel: the cities of that state listed.
  void PEscolheEstado(const QString& uf);

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF6() override;
  bool FTeclaF8() override;
  void changeEvent(QEvent* evento) override;
  // Characters typed in the search grid move it to the nearest code.
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  void montaTela();
  void PPosicionaPesquisa(const QString& digitado);
  QPushButton* novoBotao(QWidget* pai, const QString& nome, const QString& texto, void (TFCdPracTr::*acao)());
  void PExecutaOpcao();
  void PMostraDados();
  void Voltacons();
  void PTestaPermissao();
  void PCamposLimpa();
  void PMostraCidades();
  void PRecarregaLista();
  void PRecarregaCidades();
  void PGeraImpressao();
  void PExcluiMostrada();
  void PExclui();
  bool FListaVazia();
  bool FPracaVinculada(const QString& codigo, bool& falhou);
  void PProximoCodigo();
  void setStatus(const QString& texto);
  QString FCodigoDigitado() const;
  void PModoBotoes(bool habilitados);

  praca::TPracaTrabalhoBO m_bo;
  QString m_opcao;
  bool m_mostrado = false;
  QList<praca::TPraca> m_lista;
  int m_indice = -1;
  QString m_pesquisaDigitada;  // typed in the search grid since it was last cleared
  QList<praca::TCidadePraca> m_cidades;  // the cities of the place being edited or shown
  QString m_descricaoMostrada;
  QString m_cidadeEscolhida;

  QLineEdit* m_codigo = nullptr;
  QLineEdit* m_descricao = nullptr;
  QWidget* m_painelCampos = nullptr;
  QWidget* m_painelBotoes = nullptr;
  QWidget* m_painelCidades = nullptr;
  QTableWidget* m_gradePesquisa = nullptr;
  QComboBox* m_estado = nullptr;
  QLineEdit* m_codCidade = nullptr;
  QComboBox* m_listaCidade = nullptr;
  QTableWidget* m_gradeCidades = nullptr;
  QStatusBar* m_barra = nullptr;
  QLabel* m_status = nullptr;
  TPrintFast* m_motor = nullptr;
  QPushButton *m_btInc = nullptr, *m_btAlt = nullptr, *m_btExc = nullptr, *m_btCons = nullptr, *m_btLista = nullptr,
              *m_btPesq = nullptr, *m_btSair = nullptr, *m_btVoltar = nullptr, *m_btOk = nullptr,
              *m_btCancelar = nullptr, *m_btProximo = nullptr, *m_btAnterior = nullptr, *m_btCidades = nullptr,
              *m_btIncluiCidade = nullptr, *m_btExcluiCidade = nullptr, *m_btVoltarCidades = nullptr;
};
