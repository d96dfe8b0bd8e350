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
class TComboLookup;
class QStatusBar;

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

  // ---------------------------------------------------------------------
  // Keys, tab walking, mandatory captions and look-up lists
  // (UFCadClieTeclado.cpp).
public:
  // "OS" when another window opened this one to register a customer: the
  // inclusion starts as the window is shown, and Esc or Cancel close it.
  void setChamadaOrigem(const QString& origem) { m_chamadaOrigem = origem; }
  const QString& ChamadaOrigem() const { return m_chamadaOrigem; }

protected:
  bool FTeclaF6() override;
  bool FTeclaF9() override;
  bool FTeclaF11() override;
  bool FTeclaF12() override;
  bool FTeclaAcima() override;

private:
  // Set-up at creation: lists, their codes and Esc, captions, the wheel,
  // the walk between tabs and the hints of the code fields.
  void PConfiguraTecladoCadClie();
  // Every activation: the look-up lists read again.
  void PAtivaTecladoCadClie();
  // Every showing: an opener "OS" starts an inclusion.
  void PExibeTecladoCadClie();
  // The Esc cases that come before abandoning the operation; true when Esc
  // was dealt with.
  bool FEscPrecedeCadClie();
  // Enter stays with the control (the accounts list is open).
  bool FEnterRetidoCadClie() const;
  // F2 in a code field (or its list) opens the register of that code.
  bool FTeclaF2CampoCadClie();
  void PCarregaListasCadClie();
  void PCarregaCidadesCadClie(TComboLookup* lista, const QString& estado);
  void PConfiguraTPOPrevenda();
  void PDestacaCamposObrigatorios();
  void PDestacaDataNascimento();
  void PFocaCamposPessoais();
  void PFocoMudouCadClie(QWidget* antigo, QWidget* novo);
  bool FAvancaAbaCadClie(QWidget* pagina);
  QWidget* FPaginaCadClie(const QWidget* w) const;
  bool FPodeFocarCadClie(const QWidget* w) const;
  void PMostraFocaCadClie(QWidget* w);

  QString m_chamadaOrigem;
  // Fields of routine "CLIENTE" that CAMPOSOBRIGATORIOS marks mandatory.
  QStringList m_obrigatoriosCadClie;
  // The status bar is yellow over a CPF/CNPJ that cannot change; the hint
  // it had comes back when the field is left.
  bool m_cgcAmareloCadClie = false;
  QString m_dicaAntesCgcCadClie;
};
