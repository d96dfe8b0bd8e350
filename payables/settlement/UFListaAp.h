#pragma once
// The AP list windows: "Emissão de AP´s Automática" (open payables without
// an AP, searched by period, branch, supplier, type and document, marked and
// issued) and "Reimpressão de AP's" (payables that carry an AP or borderô
// number, marked and printed again; nothing is written).
#include "core/controles/UFrmBasico.h"
#include "payables/settlement/UAutorizacaoPagamento.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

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
  QPushButton* btnPesquisar() const { return m_btPesquisar; }
  QPushButton* btnAcao() const { return m_btAcao; }
  QRadioButton* somenteAtiva() const { return m_somenteAtiva; }

  void PMarca(int linha, bool marcado);
  void PExclui(int linha);

public slots:
  void btnPesquisarClick();
  void btnAcaoClick();

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  bool FValidaDatas(QDate& ini, QDate& fim);
  void PMostraLista();
  void PAtualizaMarcarTodos();

  TModo m_modo;
  TListaAp m_lista;
  QLineEdit *m_dataIni = nullptr, *m_dataFim = nullptr, *m_fornec = nullptr, *m_tipo = nullptr, *m_docto = nullptr,
            *m_codAp = nullptr;
  QRadioButton *m_todas = nullptr, *m_somenteAtiva = nullptr;
  QCheckBox* m_marcarTodos = nullptr;
  QTableWidget* m_grade = nullptr;
  QPushButton *m_btPesquisar = nullptr, *m_btAcao = nullptr, *m_btReimprimir = nullptr, *m_btSair = nullptr;
  bool m_atualizando = false;
};

// Movimentos > Emissão de Ap > Automático.
class TFAutorizaPag : public TFListaAp {
  Q_OBJECT
public:
  explicit TFAutorizaPag(QWidget* pai = nullptr) : TFListaAp(TModo::Automatica, pai) {}
};

// Opened from "&Reimprimir".
class TfrmReimprimeAP : public TFListaAp {
  Q_OBJECT
public:
  explicit TfrmReimprimeAP(QWidget* pai = nullptr) : TFListaAp(TModo::Reimpressao, pai) {}
};
