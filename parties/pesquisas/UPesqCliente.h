#pragma once
// "Pesquisa Cliente": the modal dialog through which a window picks one
// customer by name, trade name, CNPJ/CPF or phone. Its result columns are
// those configured for the search "COMBOCLIENTE". The dialog does not load the
// customer: it hands back the chosen code and name in VCodClientePesq and
// VNomeClientePesq, and the caller reads the customer itself. The search kind
// and the window's size and position are kept per workstation in
// "Quorvane.ini" of the program folder, section "FPesqCliente".
#include "core/controles/UFrmBasico.h"
#include "core/controles/USqlPesquisa.h"
#include <memory>

namespace Ui { class TFPesqCliente; }
class TDadosMemoria;

// The choice of the last search: the customer's code (empty when nothing was
// chosen) and its NOME as stored.
extern QString VCodClientePesq;
extern QString VNomeClientePesq;

class TFPesqCliente;
// The open dialog; null while there is none.
extern TFPesqCliente* FPesqCliente;

class TFPesqCliente : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFPesqCliente(QWidget* pai = nullptr);
  ~TFPesqCliente() override;

  // What every caller does: creates the dialog into FPesqCliente when it is
  // empty and shows it modally; the dialog frees itself on closing. True when
  // a customer was chosen (VCodClientePesq not empty).
  static bool FPesquisa();

  // The base statement the searches start from.
  const TBasePesquisa& base() const { return m_base; }
  // A result is open (after a search, until "&Limpar").
  bool resultadoAberto() const { return m_aberto; }
  // The kind "&Limpar" goes back to: the one shown when the window opened.
  TTipoPesqCliente tipoLembrado() const { return m_tipoLembrado; }

  void done(int resultado) override;

public slots:
  void BtOkClick();
  void BtLimparClick();
  void BtSairClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PMontaSQLPesquisa();
  void PAtivacao();
  void PMudaTipo();
  TTipoPesqCliente tipo() const;
  void setTipo(TTipoPesqCliente t);
  void PGravaConfiguracaoLocal();

  std::unique_ptr<Ui::TFPesqCliente> ui;
  TDadosMemoria* m_dados;
  QWidget* m_visorGrade = nullptr;  // the grid's viewport, watched for double clicks
  TBasePesquisa m_base;
  TTipoPesqCliente m_tipoLembrado = TTipoPesqCliente::Nome;
  bool m_aberto = false;
  bool m_escolha = false;
  bool m_ativado = false;
  // ---- the customer's history on the tab "&Histórico"
  // (UPesqClienteHistorico.cpp): created with the window when
  // PARAORC.MOSTRAHISTORICOPESQCLI is 0, the tab shown only while the
  // result has rows.
public:
  class TFHistoricoCli* HistoricoCli() const { return m_historicoPesq; }
  QWidget* TabHistorico() const { return m_abaHistoricoPesq; }
  static bool FHistoricoHabilitado();

private:
  void PCriaHistoricoPesq();
  // "&Configurar": the small settings window of the history tab.
  void BtConfigurarClick();
  QDialog* m_configuracao = nullptr;
  void PAtualizaAbaHistoricoPesq();
  void PageControlChangePesq();
  class TFHistoricoCli* m_historicoPesq = nullptr;
  QWidget* m_abaHistoricoPesq = nullptr;
};
