#pragma once
// "Cadastro de Vendedores": the salespeople of the company (VENDEND) of every
// kind - seller, attendant, collaborator, supervisor, agent ("Preposto") and,
// in network-marketing mode, network head ("Rede") - with their address,
// documents, work place, routes, commission, price level, lunch hours and
// passwords. The customer register opens it ("FCdVende").
//
// Besides the common register behaviour: the code is taken when the row is
// saved; Ok checks the fields in a fixed order; the kind decides which fields
// open; a supervisor may carry a supplier link (with the import of the
// supplier's data) and the network commission levels; prepostos have a
// responsible salesperson, a limited number of links and are deactivated with
// it. Every save, deletion and deactivation is one transaction (TVendedorBO).
#include "registers/master/UFrmCadastro.h"
#include "sales/vendedores/UVendedorBO.h"
#include <functional>
#include <memory>

namespace Ui {
class TFCdVendeCampos;
}
class QComboBox;
class QLabel;
class TDadosMemoria;
class TGradeDados;

class TFCdVende : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCdVende(QWidget* pai = nullptr);
  ~TFCdVende() override;

  static TConfigCadastro configuracao();
  Ui::TFCdVendeCampos* campos() const { return ui.get(); }
  QString statusPainel2() const;
  bool pesquisaAberta() const;
  TGradeDados* gradePesquisa() const { return m_gradePesq; }
  QWidget* painelPesquisa() const { return m_painelPesquisa; }

  // The field checks: each shows its message, puts the focus on its field
  // and answers whether the field may be saved.
  bool FValidaCnpjCpf();
  bool FValidaCodigo();
  bool FValidaNome();
  bool FValidaTipoPessoa();
  bool FValidaCidade();
  bool FValidaEstado();
  bool FValidaComissao();
  bool FValidaInscEst();
  bool FValidaFilial();
  bool FValidaBairro();
  bool FValidaHoraIni();
  bool FValidaHoraFim();
  bool FValidaEmail();
  bool FValidaCodBarras();
  bool FValidaPraca();
  bool FValidaRota(int indice);
  bool FValidaSupervisor();
  bool FValidaResponsavel();
  bool FValidaFornecedor(bool comEnter = false);
  bool FValidaCep();
  void PConfereEstadoDaCidade(bool naLista);
  void PMascaraCep();
  bool FValidaRedeSupervisor();
  bool FLinksDisponiveis();

  // The kind rules, run when a kind is chosen (also by showing a row).
  void PAjustaTipoVendedor();
  // The address of the postal code (web service, else the table CEP).
  // The address of the typed postal code. With relanca, an error of the
  // look-up is raised to the caller instead of being shown.
  void PBuscaCep(bool relanca = false);
  // The supplier's data copied into the fields (nothing is written).
  void btnImportarClick();
  // The network commission levels of the salesperson.
  void btnComissaoClick();
  // The search panel.
  void PAbrePesquisa();
  void BtPesquisarClick();
  void PEscolhePesquisa();

  // The windows the register leads to: the listing filtered by route, the
  // labels, the goals (commission by goal, or the monthly goals of the one
  // installation that keeps them), the cities and the work places.
  void BtListaVendClick();
  void BtEtiquetaClick();
  void btMetaClick();
  void BtIncluiCidadeClick();
  void BtIncluiPracaClick();
  TPrintFast* motorListaVendedores() const { return motorLista(); }
  // The register open now (null when none is): the monthly goals window
  // takes its salesperson from it.
  static TFCdVende* FAberta();
  QString nomeMostrado() const;
  QString codigoMostrado() const { return FCodigoMostrado(); }

protected:
  void HabilitaOpcao() override;
  void PTestaPermissao() override;
  void PExecutaOpcao() override;
  void PCamposEnabled() override;
  void PCamposNaoEnabled() override;
  void PCamposVisiveis() override;
  void PCamposLimpa() override;
  void PMostraDados() override;
  bool FValidaChave() override;
  bool FValidaTudo() override;
  bool FGravaRegistro(const QString& acao) override;
  QVariantMap FValoresCampos() override;
  void PExclui(bool daGrade) override;
  void Voltacons() override;
  bool FTeclaEsc() override;
  bool FTeclaF9() override;
  bool FTeclaAcima() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;

private:
  QLineEdit* codigoDaLista(const QComboBox* lista) const;
  void montaCampos();
  void ligaCampos();
  void PLeParametros();
  void PCarregaListas();
  void PCarregaVendedores();
  void PCarregaCidades(const QString& estado);
  void PConfiguraRede();
  void PConfiguraPrepostos();
  void PDestacaObrigatorios();
  void PMascaraDocumento(const QString& tipo);
  bool FOffline();
  bool FEditando() const;
  QString FTipoAtual() const;
  bool FRecusa(QWidget* campo, const QString& mensagem, bool limpa = false);
  bool FRecusaCaixa(QWidget* campo, const QString& titulo, const QString& mensagem, bool limpa = false);
  void PCancelaNiveis();
  void PAjustaSatelites();
  void PRecarregaPracas();
  bool FMetasPermitidas();
  void PPesquisa();
  void PFechaPesquisa();
  QString FCodigoMostrado() const;

  std::unique_ptr<Ui::TFCdVendeCampos> ui;
  vendedor::TParametrosVendedor m_param;
  QString m_documentoLido;  // the CPF/CNPJ of the row shown, as read
  QString m_tipoLido;       // the kind letter of the row shown, as read
  QLabel* m_status2 = nullptr;
  QObject* m_molduraLigada = nullptr;  // the main window's frame whose activation re-reads the lists
  QWidget* m_painelPesquisa = nullptr;
  QLineEdit* m_pesqNome = nullptr;
  QLineEdit* m_pesqPraca = nullptr;
  QComboBox* m_pesqListaPraca = nullptr;  // the work places, by name
  QComboBox* m_pesqTipo = nullptr;
  QPushButton* m_btPesquisar = nullptr;
  TGradeDados* m_gradePesq = nullptr;
  TDadosMemoria* m_resultado = nullptr;
  bool m_mostrando = false;  // a row is being copied into the controls
  int m_metasPermitidas = -1;  // "Metas" shown (-1: not read yet)
};
