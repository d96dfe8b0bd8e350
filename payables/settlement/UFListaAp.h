#pragma once
// The AP list windows: "Emissão de AP´s Automática" (open payables without
// an AP, searched by period, branch, supplier, type and document, marked and
// issued) and "Reimpressão de AP's" (payables of the logged branch that carry
// an AP or borderô number, marked and printed again; nothing is written).
//
// Both check their filters as each is left with Enter and again, in order,
// before a search: supplier (optional; an empty field with the focus opens the
// supplier search), document type, start and end dates.
#include "core/controles/UFrmBasico.h"
#include "payables/settlement/UAutorizacaoPagamento.h"
#include <QPointer>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TComboLookup;
class TfrmReimprimeAP;
class TDm2;

class TFListaAp : public TFrmBasico {
  Q_OBJECT
public:
  enum class TModo { Automatica, Reimpressao };
  explicit TFListaAp(TModo modo, QWidget* pai = nullptr);
  ~TFListaAp() override;

  const TListaAp& lista() const { return m_lista; }
  QTableWidget* grade() const { return m_grade; }
  QCheckBox* chkMarcarTodos() const { return m_marcarTodos; }
  QLineEdit* campo(const char* nome) const;
  TComboLookup* cmbMostraTipoDoc() const { return m_tipos; }
  QPushButton* btnPesquisar() const { return m_btPesquisar; }
  QPushButton* btnAcao() const { return m_btAcao; }
  QPushButton* btnLimpar() const { return m_btLimpar; }
  QPushButton* btnReimprimir() const { return m_btReimprimir; }
  QRadioButton* somenteAtiva() const { return m_somenteAtiva; }
  // The window's own lookup data module (the supplier query), freed with it.
  TDm2& dm2() const { return *m_dm2; }

  bool FValidaFornecedor();
  bool FValidaTipoDocto();
  bool FValidaDataIni();
  bool FValidaDataFim();
  void PMarca(int linha, bool marcado);
  void PExclui(int linha);

public slots:
  void btnPesquisarClick();
  void btnAcaoClick();
  void btnLimparClick();
  void btnReimprimirClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool reimpressao() const { return m_modo == TModo::Reimpressao; }
  void PMostraLista();
  void PAtualizaMarcarTodos();
  void PDesmarcaTodos();
  bool FJanelaVazia() const;

  TModo m_modo;
  std::unique_ptr<TDm2> m_dm2;
  TListaAp m_lista;
  QLineEdit *m_dataIni = nullptr, *m_dataFim = nullptr, *m_fornec = nullptr, *m_nomeFornec = nullptr,
            *m_tipo = nullptr, *m_docto = nullptr, *m_codAp = nullptr;
  TComboLookup* m_tipos = nullptr;
  QRadioButton *m_todas = nullptr, *m_somenteAtiva = nullptr;
  QCheckBox* m_marcarTodos = nullptr;
  QTableWidget* m_grade = nullptr;
  QPushButton *m_btPesquisar = nullptr, *m_btAcao = nullptr, *m_btReimprimir = nullptr, *m_btLimpar = nullptr,
              *m_btSair = nullptr;
  QPointer<TfrmReimprimeAP> m_reimpressao;
  bool m_atualizando = false;
};

// Movimentos > Emissão de Ap > Automático.
class TFAutorizaPag : public TFListaAp {
  Q_OBJECT
public:
  explicit TFAutorizaPag(QWidget* pai = nullptr) : TFListaAp(TModo::Automatica, pai) {}
};

// Opened modally from "&Reimprimir" of the AP issue windows, a window of its
// own (not a child of the main window).
class TfrmReimprimeAP : public TFListaAp {
  Q_OBJECT
public:
  explicit TfrmReimprimeAP(QWidget* pai = nullptr) : TFListaAp(TModo::Reimpressao, pai) {}

  // Creates the window when there is none and shows it modally.
  static void PAbreModal(QPointer<TfrmReimprimeAP>& janela);
};
