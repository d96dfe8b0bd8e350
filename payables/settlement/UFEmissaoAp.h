#pragma once
// "Emissão de AP Individual": open payables of the logged branch gathered one
// at a time into an AP list (by supplier, optionally type and document; F12
// lists the candidates), marked, then numbered and printed.
#include "core/controles/UFrmBasico.h"
#include "payables/settlement/UAutorizacaoPagamento.h"
#include <QPointer>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TComboLookup;
class TfrmReimprimeAP;
class TDm2;

class TFEmissaoAp : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFEmissaoAp(QWidget* pai = nullptr);
  ~TFEmissaoAp() override;

  const TListaAp& lista() const { return m_lista; }
  QLineEdit* edtCodFornec() const { return m_fornec; }
  QLineEdit* edtMostraFornec() const { return m_nomeFornec; }
  QLineEdit* edtTipoDocto() const { return m_tipo; }
  QLineEdit* edtCodDocto() const { return m_docto; }
  QPushButton* btnPesqDoc() const { return m_btPesqDoc; }
  QPushButton* btnEmitirAPs() const { return m_btEmitir; }
  QCheckBox* chkMarcarTodos() const { return m_marcarTodos; }
  QTableWidget* dbgDocupagAP() const { return m_grade; }
  QTableWidget* strgDocupagFornec() const { return m_candidatos; }
  // The window's own lookup data module (the supplier query), freed with it.
  TDm2& dm2() const { return *m_dm2; }

  bool FValidaFornecedor();
  bool FValidaTipoDocto();
  // Adds the candidate of the grid row (1 = the first payable found).
  void PAdicionaCandidato(int linha);
  void PMarca(int linha, bool marcado);
  void PExclui(int linha);

public slots:
  void btnPesqDocClick();
  void btnEmitirAPsClick();
  void btnLimparClick();
  void btnSairClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF12() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool FPesquisaDocumentos();
  void PLimpaGradeDocumentos();
  void PLimpaFiltros();
  void PMostraLista();
  void PAtualizaMarcarTodos();

  TListaAp m_lista;
  std::unique_ptr<TDm2> m_dm2;
  TListaAp m_achados;  // the last search result
  QLineEdit *m_fornec = nullptr, *m_nomeFornec = nullptr, *m_tipo = nullptr, *m_docto = nullptr;
  TComboLookup* m_tipos = nullptr;
  QCheckBox* m_marcarTodos = nullptr;
  QTableWidget *m_grade = nullptr, *m_candidatos = nullptr;
  QPushButton *m_btPesqDoc = nullptr, *m_btEmitir = nullptr, *m_btReimprimir = nullptr, *m_btLimpar = nullptr,
              *m_btSair = nullptr;
  QPointer<TfrmReimprimeAP> m_reimpressao;
};
