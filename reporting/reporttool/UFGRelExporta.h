#pragma once
// "Exportação": runs one stored query or query group of the user-defined
// reports with the values of its filter controls and hands the rows out as a
// simple column print, an Excel workbook, a dBase table, an HTML page or an
// XML file. The reports offered follow the rights of the logged user.
#include "controles/UFrmBasico.h"
#include "reporting/reporttool/UExportacaoRelatorios.h"
#include "reporting/reporttool/UPermissoesRelatorios.h"

#include <QList>
#include <QPointer>
#include <memory>

class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;
class TComboLookup;
class TConsulta;
class TConsultasSomenteLeitura;
class TFGRelMontaFiltros;
class TFrmRelacionaUsuarioRelatorios;
class TListaFiltros;
class TPrintFast;
class TQueryGroup;

class TFGRelExporta : public TFrmBasico {
  Q_OBJECT
public:
  static constexpr const char* kChaveAcesso = "FGRelExporta";
  explicit TFGRelExporta(QWidget* pai = nullptr);
  ~TFGRelExporta() override;

  QLineEdit* Usuario = nullptr;
  QLineEdit* CodQuery = nullptr;
  TComboLookup* MostraQuery = nullptr;
  QWidget* PnlFiltros = nullptr;
  QPushButton* btXML = nullptr;
  QPushButton* btExcel = nullptr;
  QPushButton* btDBase = nullptr;
  QPushButton* btHTML = nullptr;
  QPushButton* btImprimir = nullptr;
  QPushButton* btLimpar = nullptr;
  QPushButton* btSair = nullptr;
  QPushButton* btnConfigurar = nullptr;
  QStatusBar* StatusBar1 = nullptr;

  TPrintFast* motor() const { return m_pfRel.get(); }
  TFGRelMontaFiltros* montaFiltros() const { return m_montaFiltros; }
  TListaFiltros* filtros() const { return m_filtros; }
  // The reports offered now (ListaQueries).
  const QList<ExprRelatorio::TRelatorioCatalogo>& listaQueries() const { return m_lista; }
  // The rows of the last run.
  const ExprRelatorio::TDadosExportacao& dados() const { return m_dados; }
  bool ocupado() const { return m_ocupado; }
  // Called for each record written by the Excel and XML exports (tests look
  // at the window while it is busy).
  std::function<void(int registro, int total)> aoExportarRegistro;

  void UsuarioExit2();
  void CodQueryExit2();
  void MostraQueryClick();
  void btLimparClick();
  void btnConfigurarClick();
  void btImprimirClick();
  void btExcelClick();
  void btDBaseClick();
  void btHTMLClick();
  void btXMLClick();

  bool FTeclaEnter() override;
  bool FPodeFechar() override { return !m_ocupado; }
  void done(int resultado) override;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  void carregaLista(bool restringe);
  void CodQueryChange();
  void PMontaParametros(int codigo, const QString& descricao);
  void PLiberaFiltros();
  bool FPreparaDados(const QString& texto);
  // The common start of every output: a report chosen, run, with rows.
  bool FIniciaSaida();
  const ExprRelatorio::TRelatorioCatalogo* relatorio(int codigo) const;
  QString arquivoSalvar(const QString& nome, const QString& extensao, const QString& filtro);
  void progresso(int registro, int total);

  QString m_login;
  QList<ExprRelatorio::TRelatorioCatalogo> m_lista;
  TFGRelMontaFiltros* m_montaFiltros = nullptr;
  TListaFiltros* m_filtros = nullptr;
  std::unique_ptr<TConsultasSomenteLeitura> m_execucao;
  std::unique_ptr<TConsulta> m_queryRel;
  std::unique_ptr<TQueryGroup> m_grupo;
  std::unique_ptr<TPrintFast> m_pfRel;
  QPointer<TFrmRelacionaUsuarioRelatorios> m_acessos;
  ExprRelatorio::TDadosExportacao m_dados;
  QString m_descricao;
  bool m_ocupado = false;
  bool m_centrada = false;
};
