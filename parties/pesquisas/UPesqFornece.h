#pragma once
// "Pesquisa de Fornecedores": the modal dialog through which a window picks
// one active supplier by name, trade name or CNPJ/CPF. Its result columns are
// those configured for the search "COMBOFORNECE". The dialog does not load the
// supplier: it hands back the chosen code and name in VCodFornecPesq and
// VNomeFornecPesq, and the caller reads and checks the supplier itself. The
// search kind and the window's size and position are kept per workstation in
// "Quorvane.ini" of the program folder, section "FPesqFornece".
#include "core/controles/UFrmBasico.h"
#include "core/controles/USqlPesquisa.h"
#include <functional>
#include <memory>

namespace Ui { class TFPesqFornece; }
class TDadosMemoria;

// The choice of the last search: the supplier's code (empty when nothing was
// chosen) and its NOME (empty also when the result columns lack NOME).
extern QString VCodFornecPesq;
extern QString VNomeFornecPesq;

class TFPesqFornece;
// The open dialog; null while there is none.
extern TFPesqFornece* FPesqFornece;

class TFPesqFornece : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFPesqFornece(QWidget* pai = nullptr);
  ~TFPesqFornece() override;

  // What every caller does: creates the dialog into FPesqFornece when it is
  // empty and shows it modally; the dialog frees itself on closing. True when
  // a supplier was chosen (VCodFornecPesq not empty).
  static bool FPesquisa();

  // The configuration window of the search columns, which the program
  // registers; the dialog sets the search key before calling it and rebuilds
  // its statement and columns afterwards.
  static void setAbreConfiguracao(std::function<void()> abre);

  // The base statement the searches start from.
  const TBasePesquisa& base() const { return m_base; }
  // A result is open (after a search, until "&Limpar").
  bool resultadoAberto() const { return m_aberto; }

  void done(int resultado) override;

public slots:
  void BtPesquisarClick();
  void BtLimparClick();
  void BtSairClick();
  // "Configurar Pesquisa" of the grid's menu: managers, "MESTRE" and "ADMIN".
  void PConfiguraPesquisa();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool event(QEvent* evento) override;

private:
  void PMontaSQLPesquisa();
  void PEscolhe();
  void PLeConfiguracaoLocal();
  void PGravaConfiguracaoLocal();

  std::unique_ptr<Ui::TFPesqFornece> ui;
  TDadosMemoria* m_dados;
  TBasePesquisa m_base;
  bool m_aberto = false;
  bool m_escolhido = false;
};
