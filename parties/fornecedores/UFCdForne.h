#pragma once
// "Cadastro de Fornecedores": suppliers (FORNECE) included, altered, excluded
// (or deactivated when they have movements), consulted, browsed and searched.
// One window at a time, an MDI child of the main window, opened by the menu
// item "&Fornecedor" (rights key "FCdForne").
//
// Modes: empty when idle, "I" inclusion, "A" alteration, "E" exclusion, "C"
// consultation, "P" search list (or a supplier picked from it). The buttons
// follow the user's access level for the window and the offline rule. The
// checks of "&Ok" run in their fixed order (TFornecedorBO); each also runs when
// its field is left with Enter. Saving goes through TFornecedorGravacao: one
// transaction per inclusion, alteration, deactivation or deletion.
#include "core/controles/UFrmBasico.h"
#include "parties/fornecedores/UFornecedorBO.h"
#include "parties/fornecedores/UFornecedorGravacao.h"
#include <QList>
#include <QPair>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace Ui { class TFCdForne; }
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TComboLookup;
class TDadosMemoria;
class TFornecedor;
class TFHistoricoFornecedor;

class TFCdForne : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCdForne(QWidget* pai = nullptr);
  ~TFCdForne() override;

  // The supplier selection window for "Lista&gem" (0), "Se&leção" (1) and
  // "E&tiquetas" (2); while none is registered the three buttons stay hidden.
  static void setAbreSelecao(std::function<void(int finalidade)> abre);

  const QString& Modo() const { return m_modo; }
  bool Carregado() const { return m_carregado; }
  QString statusTexto() const;
  QString dicaTexto() const;
  Ui::TFCdForne* interface() const { return ui.get(); }
  TFHistoricoFornecedor* historico() const { return m_historico; }

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtPesqClick();
  void BtVoltarClick();
  void BtOkClick();
  void BtCancelarClick();
  void BtSairClick();
  void BtAnteriorClick();
  void BtProximoClick();
  void BtLocalizarClick();
  void PesquisaClick();
  void btnVideoTreiClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF6() override;
  bool FTeclaF7() override;
  bool FTeclaF8() override;
  bool FTeclaF9() override;
  bool FTeclaF11() override;
  bool FTeclaF12() override;
  bool FPodeFechar() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  void changeEvent(QEvent* evento) override;

private:
  // ---- states and modes
  void PHabilitaBotoes();
  void PIniciaModo();
  void PHabilitaCampos();
  void PDesabilitaCampos();
  void PLimpaDados();
  void PMostraDados();
  void PSelecionaPesquisa();
  void PHabilitaAlteraExclui();
  void PMostraCampos();
  void POcultaCampos();
  void PAjustaCamposModulo();
  bool FAplicaRegraOffline(); // true when the offline rule blocks the changes
  bool FConfirmaAbandono();
  void PVoltaAoInicio();

  // ---- reading and showing
  bool MontaSqlFornece(const QString& codigo, const QString& cgcCpf, const QString& nomeFantasia);
  void PCarregaListas();
  void PCarregaCidades(const QString& estado);
  void PAbreContasCaixa();
  void PReabreContasContabeis();
  void PLeParametros();

  // ---- checks (true: may go on)
  bool FValidaCodigo();
  // The check of one field; the warnings it showed go to `avisos`.
  bool FValidaCampo(TCampoFornecedor campo, QStringList* avisos = nullptr);
  bool FValidaCNPJCPF();
  bool FPerguntaClienteDoCgcCpf();
  bool FBuscaNomeFantasia();
  void PMostraAchadoNaBusca(QWidget* campoBuscado);
  bool FValidaContaContabil();
  bool FValidaContaCaixa();
  bool FValidaCliente(bool comEnter = false);
  bool FValidaTipoFornecedorSaida();
  bool FVerificaEstadoDaCidade();
  TDadosCadFornecedor FDadosDigitados() const;
  void PAplicaResultado(const TResultadoCadFornecedor& r, const TDadosCadFornecedor& d);
  QWidget* FControleDoCampo(TCampoFornecedor campo) const;
  void PMascaraCgcCpf(const QString& tipoPessoa, bool comSeparadores);
  QString FDigitosCgcCpf() const;

  // ---- lists kept with the supplier (contacts, lines, accounts per branch, taxes)
  void PConfiguraListas();
  void PCarregaTributario();
  void PLimpaContatos();
  void PCarregaContatos(const QString& codigo);
  QList<TContatoFornecedor> FContatosDigitados() const;
  void PEnterContatos();
  void PExcluiContato();
  bool FSaiContatos();
  bool FValidaContatos();
  void PCarregaLinhas();
  void PMarcaLinhasFornecedor(const QString& codigo);
  QList<int> FLinhasMarcadas() const;
  void PMontaGradeContas(bool limpar);
  void PCarregaContasFiliais(const QString& codigo);
  QString FDescricaoConta(const QString& conta);
  void PAbreListaContas();
  void PLimpaListaContas();
  void PFechaListaContas();
  void PMostraListaContas();
  void PEscolheContaDaLista();
  void PEnterContas();
  bool FValidaContasFiliais();
  QList<QPair<QString, QString>> FContasFiliaisDigitadas() const;
  bool FValidaRegime();
  void PMostraTributario(const QVariant& caracteristica, const QVariant& regime, const QVariant& detalhe);
  void PTributarioDosCampos(TFornecedor& f) const;
  bool FTeclaDasListas(QObject* alvo, QKeyEvent* tecla);
  void PImportaCliente();

  // ---- filled from outside (CNPJ and postal-code services, local CEP table)
  void PConsultaCNPJ();
  bool FBuscaCepWeb(const QString& cep);
  void PBuscaCepLocal(const QString& cep);
  void PBuscaCep();
  void PPesquisaEndereco();
  void PMostraCidadeConsultada(const QString& codigo);

  // ---- saving
  void PIncluiFornecedor();
  void PAlteraFornecedor();
  void PExcluiFornecedor();
  TFornecedor FFornecedorDosCampos() const;
  TGravacaoFornecedor FGravacaoDosCampos() const;

  void PNavega(bool proximo);
  void PCicloBusca();
  void setStatus(const QString& texto);
  void setDica(const QString& texto);
  bool clicaSeHabilitado(QPushButton* b);
  void PAbreJanelaCatalogo(const QString& chave);
  void PTrataSaida(QWidget* deixado);

  std::unique_ptr<Ui::TFCdForne> ui;
  QStatusBar* m_barraStatus = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_dica = nullptr;
  TDadosMemoria* m_resultado = nullptr;
  TFHistoricoFornecedor* m_historico = nullptr; // the "Histórico" page with the credit tab

  QString m_modo;
  bool m_carregado = false;
  QString m_codigoPendente;
  QString m_recarregaCodigo = QStringLiteral("N");
  QString m_digitosUltimaVerificacao;
  QString m_clienteDoCgcCpf;
  bool m_vinculoAceito = false;
  bool m_buscaCgcArmada = false;
  bool m_buscaFantasiaArmada = false;
  bool m_primeiraPintura = true;
  bool m_fechando = false;
  bool m_posicionada = false;
  QVariantMap m_linha; // the FORNECE row read last

  // Parameters read when the window opens (PARACAD, PARAFAT).
  TParametrosCadFornecedor m_parametros;
  QString m_campoLivre1, m_campoLivre2, m_usarLog, m_integraWeb, m_contasPorFilial, m_buscaCepWeb;
  QString m_dicaGuardada; // the hint the address field replaced
  int m_comissaoFornecedor = 0;
};
