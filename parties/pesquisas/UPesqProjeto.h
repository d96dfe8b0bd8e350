#pragma once
// "Pesquisa de Projetos": finds a project (PROJETOC) of the logged branch by
// its identification name, customer, salesperson and reference dates. The
// caller creates the window, calls FSelecionaProjeto, which returns the
// chosen project number (0 when none), and frees the window itself.
#include "core/controles/UFrmBasico.h"
#include <functional>
#include <memory>

namespace Ui { class TFPesqProjeto; }
class TConsulta;
class TDadosMemoria;
class QLineEdit;

class TFPesqProjeto : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFPesqProjeto(QWidget* pai = nullptr);
  ~TFPesqProjeto() override;

  // Shows the window modally; the current row's number when it was closed
  // with "&OK", otherwise 0.
  int FSelecionaProjeto();

  // The customer search opened from an empty customer code left with Enter;
  // the program registers it (without one the empty code just passes). It
  // returns the chosen customer's code (empty when none) and empties the
  // search's own values.
  static void setPesquisaCliente(std::function<QString()> pesquisa);

  // Where the window goes over the main window's work area: the main
  // window's client size, its toolbar size and its top panel height.
  static QPoint FPosicaoCentral(const QSize& cliente, const QSize& barra, int alturaPainel, const QSize& janela);

  // A result is open (after a search that found rows).
  bool resultadoAberto() const { return m_aberto; }

  // The filter checks, in the order "&Filtrar" runs them.
  bool FValidaCliente();
  bool FValidaVendedor();
  bool FValidaDataInicio();
  bool FValidaDataFim();
  bool FValidaFiltros();

public slots:
  void BtFiltrarClick();
  void BtOkClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;

private:
  void PLimpaEdicoes();
  void PPosiciona();
  bool FValidaData(QLineEdit* edit, const QString& aviso, const QString& lado, const QString& padrao);

  std::unique_ptr<Ui::TFPesqProjeto> ui;
  std::unique_ptr<TConsulta> m_vendedores;
  TDadosMemoria* m_dados;
  bool m_aberto = false;
};
