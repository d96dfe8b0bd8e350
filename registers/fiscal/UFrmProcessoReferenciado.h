#pragma once
// Register of the referenced processes of one kind, fixed when the window is
// made: judicial actions ("1010") or administrative processes ("1020"). The
// tab "Manutenção" edits one process (Inclusão, Alteração, Exclusão); the tab
// "Consulta" lists the processes of the kind, optionally within a period of
// their dates, and a double click on a row takes it to the maintenance tab.
//
// Keys: F2, F3 and F4 click Inclusão, Alteração and Exclusão when enabled;
// Enter leaves a field after its check; Esc cancels the operation, or closes.
#include "core/controles/UFrmBasico.h"
#include "registers/fiscal/UProcessoreferenciado.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;

class TfrmProcessoReferenciado : public TFrmBasico {
  Q_OBJECT
public:
  TfrmProcessoReferenciado(QWidget* pai, const QString& tipo);

  const QString& tipo() const { return FTipo; }
  // The operation under way: "I", "A", "E" or empty.
  const QString& operacao() const { return FOperacao; }
  // The first panel of the status bar.
  QString textoStatus() const;

  // Checks of the fields (each shows its warning, focuses its field and
  // answers false) and of the consultation's period.
  bool FValidaDados();
  bool FValidaDataProcesso();
  bool FValidaDataIni();
  bool FValidaDataFim();
  // Reads the processes of the kind (within the period when both dates are
  // filled) into the consultation grid.
  void FPesquisar();

  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  bool acaoJudicial() const { return FTipo == kProcessoAcaoJudicial; }
  QString titulo() const;
  void montaTela();
  QLineEdit* novoTexto(QWidget* pai, const char* nome, int tamanho, QLabel** contador, bool descricao = false);

  void PEstadoInicial();
  void PLimpaCampos();
  void PHabilitaCampos(bool habilitar);
  void PBotoes(bool inclusao, bool alteracao, bool exclusao, bool ok, bool limpar, bool cancelar);
  void PStatus(const QString& texto);
  void PDropDownNatureza(QComboBox* combo);

  void btnIncluirClick();
  void btnAlteracaoClick();
  void btnExclusaoClick();
  void btnOkClick();
  void btnLimparClick();
  void btnCancelarClick();
  void btnSairClick();
  void btnBuscaClick();
  void gradeDblClick(int linha);

  bool FGravaDados();
  bool FExcluiProcesso();
  bool FConfirmaAbandono();
  // Runs the check of the field being left with Enter; true when it passes.
  bool FValidaCampo(QWidget* campo);
  bool FCampoVazio(QWidget* campo, const QString& mensagem);
  TProcessoreferenciado FProcessoDaTela() const;
  QWidget* primeiroCampo() const;

  const QString FTipo;
  QString FOperacao;
  int FIdSelecionado = 0;
  bool FAjustandoMemo = false;
  std::unique_ptr<TColProcessoreferenciado> FResultado;

  QTabWidget* pgcRegistro = nullptr;
  QWidget* tsManutencao = nullptr;
  QWidget* tsConsulta = nullptr;
  // Judicial action ("1010") or administrative process ("1020").
  QLineEdit* edtNumero = nullptr;
  QLineEdit* edtSecaoJud = nullptr;
  QLineEdit* edtVara = nullptr;
  QComboBox* cbNatureza = nullptr;
  QLineEdit* edtData = nullptr;
  QPlainTextEdit* mmoDescricaoResumida = nullptr;
  QLabel* lblContNumero = nullptr;
  QLabel* lblContSecaoJud = nullptr;
  QLabel* lblContVara = nullptr;
  QLabel* lblContDescricao = nullptr;
  // Consultation.
  QLineEdit* edtDataIni = nullptr;
  QLineEdit* edtDataFim = nullptr;
  QPushButton* btnBusca = nullptr;
  QTableWidget* grade = nullptr;

  QPushButton* btnIncluir = nullptr;
  QPushButton* btnAlteracao = nullptr;
  QPushButton* btnExclusao = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnLimpar = nullptr;
  QPushButton* btnCancelar = nullptr;
  QPushButton* btnSair = nullptr;
  QStatusBar* stbStatus = nullptr;
  QLabel* lblOperacao = nullptr;
};
