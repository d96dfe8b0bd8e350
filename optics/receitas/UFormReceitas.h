#pragma once
// "Cadastro de Receitas": the prescriptions of one customer (read-only, from
// the customer register) or of one sales order (with an order context: the
// prescriptions included, altered and deleted in memory while the order's
// lens units are counted). Marked prescriptions are printed through the
// print settings; ADMIN and MESTRE set the near-degrees parameter.
#include "optics/receitas/UUnidadesReceita.h"
#include "optics/receitas/UValidaReceita.h"
#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui { class TFormReceitas; }
class TConexaoBanco;
class TFormConfigImpressaoReceita;
class QComboBox;
class QLineEdit;
class QKeyEvent;

// A row of the grid (the grid's dataset).
struct TLinhaGradeReceita {
  QString Marcador, Medico, Cliente, CodReceita, CodStatusReceita, NroVenda, CodVendedor, NomeVendedor, CodEmpresa;
  QDate DataReceita, DataProgLaboratorio, DataPrevistaEntrega, DataEntrega;
  bool Cancelada = false;
};

class TFormReceitas : public QDialog {
  Q_OBJECT
public:
  explicit TFormReceitas(QWidget* pai = nullptr);
  ~TFormReceitas() override;

  // The customer's prescriptions, read-only, on the program's connection.
  Q_INVOKABLE void PConsultaReceitasCliente(const QString& codCliente);
  bool PConsultaReceitasCliente(TConexaoBanco* conexao, const QString& codCliente);
  // The prescriptions of an order: true after "&Ok", with the context's
  // working, deleted and product lists replaced by the window's.
  bool PEditaReceitasPedido(TConexaoBanco* conexao, TContextoReceitasPedido& contexto);

  Ui::TFormReceitas* interface() const { return ui.get(); }
  const QList<TLinhaGradeReceita>& linhas() const { return m_linhas; }
  const QList<TProdutoReceitaPedido>& produtos() const { return m_contexto.kbmProd; }
  const TColReceitas& lista() const { return m_contexto.ListaReceitas; }
  QString Operacao() const { return m_operacao; }
  // The settings window of the parameter, once built.
  QDialog* FormConfiguracao() const { return m_formConfiguracao; }
  // Run on each print-settings window before it prints (tests watch it).
  std::function<void(TFormConfigImpressaoReceita&)> PreparaImpressao;

  // Handlers.
  void GridReceitasDblClick();
  void CheckMarcarTodosClick(bool marcado);
  void btImprimirOftClick();
  void BtConfigImpClick();
  void BtConfigClick();
  void btOkConfigClick();
  void BtSairClick();
  void BtAltClick();
  void BtIncOftClick();
  void BtAltOftClick();
  void BtExcOftClick();
  void btGravarOftClick();
  void BtCancelaOftalClick();
  void BtExcClick();
  void btOkClick();
  void btCancelarClick();

  // Whether every row is marked.
  bool FTodasMarcadas() const;
  // PARAFAT's parameter; the write only for ADMIN and MESTRE.
  bool FParametroAtivo() const;
  bool PGravaParametro(bool ativo);

protected:
  void showEvent(QShowEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PAbreConexao(TConexaoBanco* conexao);
  void PCarregaGrade(const TColReceitas& lista);
  void PMostraLinhaGrade(int linha);
  void PMostraReceita();
  void PAtualizaCabecalho();
  void PMarcaTodas(bool marcar);
  void PHabilitaCampos(QWidget* aba, bool habilitar);
  void PLimpaCampos();
  void PHabilitaBotoesReceita();
  void PGravaReceitaLista();
  bool FValidaCampo(const TResultadoReceita& r);
  TCamposReceita FCampos() const;
  void PAplicaCampos(const TCamposReceita& c);
  TLentesEmEdicao FLentesEmEdicao() const;
  QList<TDatasLinhaReceita> FDatasGrade() const;
  QString FStatusLinhaAtual() const;
  TReceita* FReceitaAtual() const;
  bool FSaiCampo(QWidget* campo);
  void PSaiCom(QWidget* campo, bool avancar);
  bool FTeclaListaAberta(QComboBox* lista, QKeyEvent* k);
  void PFocaAba();
  void PMostraGraus();
  QString FNomeMedico(const QString& codigo) const;
  QString FNomeCliente(const QString& codigo) const;
  QComboBox* FLista(int lente) const;
  QLineEdit* FGrau(int lente, TValidaReceita::TGrau grau) const;
  static bool FUsuarioMestre();
  QString FFilial() const;
  QDate FMovimento() const;
  int linhaAtual() const;
  void PLiberaEdicao(bool editando);

  std::unique_ptr<Ui::TFormReceitas> ui;
  TConexaoBanco* m_conexao = nullptr;
  TContextoReceitasPedido m_contexto;
  QList<TProdutoReceitaPedido> m_produtosOriginais; // kbmProd as handed in, for "&Cancelar"
  QList<TLinhaGradeReceita> m_linhas;
  QString m_operacao;
  QString m_statusInicial;
  int m_ultimaTecla = 0;
  bool m_listaAberta = false; // an empty product list was dropped down by Enter
  bool m_comPedido = false;
  QDialog* m_formConfiguracao = nullptr;
};
