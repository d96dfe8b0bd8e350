#pragma once
// "Cadastro de Clientes": customers (CLIENTE and its satellites) included,
// altered, deleted (or deactivated), consulted, browsed and searched. One
// window at a time, an MDI child of the main window (rights key "FCadClie");
// another window may open it to register one customer ("OS").
//
// Modes (Opcao): empty when idle, "I" inclusion, "A" alteration, "E"
// deletion, "C" consultation, "P" search grid. The bottom buttons follow the
// user's level for the window, the registered company and the offline rule.
#include "core/controles/UFrmBasico.h"
#include <QString>
#include <memory>

namespace Ui { class TFCadClie; }
class QLabel;
class QPushButton;
class QStatusBar;
class TDadosMemoria;

class TFCadClie : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCadClie(QWidget* pai = nullptr);
  ~TFCadClie() override;

  const QString& Opcao() const { return m_opcao; }
  QString statusTexto() const;
  QString dicaTexto() const;
  Ui::TFCadClie* interface() const { return ui.get(); }
  bool CartoesDisponiveis() const { return m_cartoesDisponiveis; }

  // Whether the logged user may (de)activate customers: MESTRE and ADMIN
  // always; any other user when a manager with total access to the system,
  // to the module, or level 3 on the menu option "CLIENTE".
  static bool FUsuarioPodeDesativar(const QString& usuario);
  // Whether an NF-e or NFS-e environment is set (PARANFE or PARANFSE with a
  // TIPOAMBIENTE), which adds the NF-e columns and address to the window.
  static bool FUtilizaNFeOuNFSe();
  // Whether the service-order module of the suite is in use (it is, unless
  // told otherwise): the contacts then get the column "Enviar O.S.".
  static void setUsaOrdemServico(bool usa);

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtCancelarClick();
  void BtSairClick();

  // A customer code handed to the window to be shown by PMostraDados.
  void setCodigoAExibir(const QString& codigo) { m_codigoAExibir = codigo; }
  const QString& CodigoAExibir() const { return m_codigoAExibir; }
  // Fills every tab from the customer of CodigoAExibir (left-padded to
  // eight digits) and sets the buttons that depend on it; a code of no
  // customer leaves the window as it was.
  void PMostraDados();

  // The idle state: fields cleared, buttons by the user's level.
  void HabilitaOpcao();
  // The alteration and deletion buttons for the customer on screen.
  void PTestaPermissao();
  // Back to idle after a save, a deletion or a cancelled operation.
  void PVoltaStatus();

protected:
  bool FTeclaEnter() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF7() override;
  bool FTeclaEsc() override;
  bool FPodeFechar() override;
  void changeEvent(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void PCriaAvulso();
  void PLeParametros();
  void PProvaCartoes();
  void PAplicaCamposLivres();
  void PCamposNaoEnabled();
  void PMontaGradeContatos();
  // Module "RNF" hides the route, sale type, terms and account fields;
  // module "MXT" keeps the route, sale type and "Retém ISS" disabled.
  void PConfiguraModuloRNF();
  void PConfiguraModuloMXT();
  void PCamposEnabled();
  // The check of the customer code (left with Enter): shows, or prepares for
  // alteration, the typed customer; true when the window may move on.
  bool CodClieExit2();
  void PMostraContas(const QString& codigo);
  void PMascaraCgcCpf(bool juridica);
  void PCamposLimpa();
  void PExecutaOpcao();
  bool FConfirmaAbandono();
  bool FEmpresaQWT() const;
  // True on an offline branch database (the server's connection is up and
  // this is not the server's database).
  bool FBancoOffline() const;
  void setStatus(const QString& texto);
  void setDica(const QString& texto);
  bool clicaSeHabilitado(QPushButton* b);

  std::unique_ptr<Ui::TFCadClie> ui;
  QStatusBar* m_barraStatus = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_dica = nullptr;

  QString m_opcao;
  bool m_clienteNaTela = false;
  bool m_cartoesDisponiveis = false;
  bool m_usaNFe = false;
  bool m_listaPermitida = false;
  bool m_tipoVendaAlteravel = false;
  bool m_bloqueiaAoCadastrar = false;
  bool m_enderecoUnicoPadrao = false;
  QString m_codigoAExibir;
  // The alternative search field F7 made active in A, E or C.
  bool m_pesquisaPorCpfCnpj = false, m_pesquisaPorFantasia = false, m_pesquisaPorTelefone = false;

  // PARACAD, PARATLM and PARAFAT as the window reads them.
  QString m_codClienteEmp;
  QString m_camposLivres[10];
  QString m_dadosOftalmologicos, m_gravarReceitas;
  int m_carenciaDebitoPdv = 0;
  QString m_despAcessoria, m_exibeFicha, m_vendeAgrotoxicos;

  // ---- search grid ("&Pesquisa", F8) and the neighbouring customers
  // ("A&nterior", "&Próximo"): UFCadCliePesquisa.cpp
public:
  // The search grid over the data area, filtered at once by a CPF/CNPJ that
  // several customers share: the operation in progress and its status stay,
  // so the customer chosen returns to it.
  void PPesquisaCpfCnpjNaGrade(const QString& digitos);
  bool FTeclaF8() override;

private:
  void PConfiguraPesquisa();
  void BtPesqClick();
  // The grid shown in place of the data area and the bottom buttons, the
  // configured search of "CLIENTE" built, no result yet.
  void PAbreGradePesquisa();
  void PMontaPesquisaCadClie();
  void PAjustaColunasPesquisa();
  void BtLocalizarClick();
  bool FTeclaEnterPesquisa();
  // Back from the grid with the customer of its current row.
  void Voltacons();
  void BtVoltarClick();
  void PesquisaClick();
  void PNavega(bool proximo);
  // An alteration or deletion going on with the customer on screen.
  void PSegueComClienteNaTela();
  void PCamposVisiveis();
  void PCamposNaoVisiveis();
  void POpVisiveis();
  void POpNaoVisiveis();

  TDadosMemoria* m_resultadoPesquisa = nullptr;
  QString m_pesquisaSqlBase;
  // The customer on screen came from the grid: the neighbours go by name.
  bool m_veioDaPesquisa = false;
  QWidgetList m_camposOcultos, m_botoesOcultos;
};
