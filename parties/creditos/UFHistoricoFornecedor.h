#pragma once
// The "Histórico" page of the supplier register: read-only tabs of what the
// company has done with the supplier shown. "Histórico" sums up its purchase
// orders and entry invoices (first, last and largest, total, count and
// average); "Docs. Em Aberto" lists its open payables; "Movimentação" every
// payables movement; "Ordens de Compra" its orders ("OCs") and the items of
// the order under the cursor ("Itens"); "NFs de Entrada" its entry invoices
// ("NFs") and their items ("Itens"); "Crédito" its credits
// (TFCreditoFornecedor).
//
// Tables of other parts of the suite that this database does not have show
// nothing. How the register drives it:
//  - PMostraHistorico(code) whenever it shows a supplier, and when the user
//    opens the "Histórico" page (with an empty code the register turns back
//    to its "Dados" page instead);
//  - setModo(mode) with the register's mode: the invoice items are read only
//    in search ("P"), consultation ("C") and alteration ("A");
//  - PCarregaFiliaisCredito and PHabilitaRodapeCredito, passed on to the
//    credit tab;
//  - PLimpa when the register empties its fields.
#include <QString>
#include <QWidget>

class QLineEdit;
class QTabWidget;
class TDadosMemoria;
class TFCreditoFornecedor;
class TGradeDados;

class TFHistoricoFornecedor : public QWidget {
  Q_OBJECT
public:
  explicit TFHistoricoFornecedor(QWidget* pai = nullptr);

  // Clears, then reads every history tab for the supplier (the credit rows
  // are read when the "Crédito" tab is shown).
  void PMostraHistorico(const QString& codFornec);
  // Summary fields cleared, lists closed; "Histórico", "OCs" and "NFs" become
  // the active tabs.
  void PLimpaHistorico();
  // PLimpaHistorico, the supplier forgotten and the credit tab emptied.
  void PLimpa();
  void setModo(const QString& modo) { m_modo = modo; }
  void PCarregaFiliaisCredito();
  void PHabilitaRodapeCredito(bool habilitado);
  void setRodapeHabilitado(bool habilitado) { PHabilitaRodapeCredito(habilitado); }

  const QString& codFornec() const { return m_codFornec; }
  QTabWidget* paginas() const { return m_paginas; }
  QTabWidget* paginasOC() const { return m_paginasOC; }
  QTabWidget* paginasNF() const { return m_paginasNF; }
  TFCreditoFornecedor* credito() const { return m_credito; }
  TGradeDados* gradeDocsAbertos() const { return m_gradeDocus; }
  TGradeDados* gradeMovimentacao() const { return m_gradeMovs; }
  TGradeDados* gradeOCs() const { return m_gradeOCs; }
  TGradeDados* gradeItensOC() const { return m_gradeItensOC; }
  TGradeDados* gradeNFs() const { return m_gradeNFs; }
  TGradeDados* gradeItensNF() const { return m_gradeItensNF; }
  // A summary field by its name ("DtPrimeiraOC", "TotalNFs", ...).
  QLineEdit* campoResumo(const QString& nome) const;

private:
  // One panel of the summary: first, last and largest document, total, count and average.
  struct TResumo {
    QLineEdit *dtPrimeira, *numPrimeira, *vlrPrimeira;
    QLineEdit *dtUltima, *numUltima, *vlrUltima;
    QLineEdit *dtMaior, *numMaior, *vlrMaior;
    QLineEdit *total, *quantidade, *media;
  };
  QWidget* criaResumo(TResumo& r, const QString& sufixo, const QString& rotuloDoc, const QString& rotuloTotal,
                      const QString& rotuloQuantidade, const QString& rotuloMedia);
  void limpaResumo(TResumo& r);
  void resume(TResumo& r, TDadosMemoria* dados, const QString& campoNumero, const QString& campoValor);

  void abreOCs();
  void abreNFs();
  void abreDocsAbertos();
  void abreMovimentacao();
  void abreItensOC();
  void abreItensNF();
  void aoMudarPagina(int indice);
  bool existemTabelas(const QStringList& tabelas) const;

  QString m_codFornec;
  QString m_modo;
  QTabWidget* m_paginas;
  QTabWidget* m_paginasOC;
  QTabWidget* m_paginasNF;
  TResumo m_resumoOC{};
  TResumo m_resumoNF{};
  TDadosMemoria *m_docus, *m_movs, *m_ocs, *m_itensOC, *m_nfs, *m_itensNF;
  TGradeDados *m_gradeDocus, *m_gradeMovs, *m_gradeOCs, *m_gradeItensOC, *m_gradeNFs, *m_gradeItensNF;
  TFCreditoFornecedor* m_credito;
};
