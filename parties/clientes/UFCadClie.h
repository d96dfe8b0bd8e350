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
#include <QDate>
#include <QString>
#include <QStringList>
#include "core/biometria/UDigitais.h"
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <array>
#include <functional>
#include <utility>

namespace Ui { class TFCadClie; }
namespace Ui { class TFCadClieOftalmologia; }
class QLabel;
class QLineEdit;
class QPushButton;
class TComboLookup;
class QStatusBar;
class TDadosMemoria;
class TCliente;
class TGravacaoCliente;
struct TDadosGravacaoCliente;
class QGroupBox;
class QKeyEvent;
class QListWidget;
class QTableWidget;
class TNumEdit;
struct TColunasContatoCadClie;
class QToolButton;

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
  static bool usaOrdemServico();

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
  // Closing an inclusion or an alteration asks first.
  void closeEvent(QCloseEvent* evento) override;

private:
  void PCriaAvulso();
  void PLeParametros();
  // The text fields written as typed hold no more than their CLIENTE columns.
  void PLimitaCamposCadClie();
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
  QString FMotivoExclusaoOffline() const;
  void PRecusaExclusaoOffline(const QString& motivo);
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

  // ---- the checks of "&OK" and of the fields left with Enter
  // (UFCadClieValidacao.cpp: the order of "&OK" and FValidaDados;
  // UFCadClieSaidas.cpp: each field's exit)
public:
  // What the checks decided for the save to write; the checks write nothing.
  struct TDecisoesCadClie {
    // The supplier in CodFornec is to be linked to this customer.
    bool AmarrarFornecedor = false;
    // The supplier in CodFornec already names this customer.
    bool FornecedorJaAmarrado = false;
    // The supplier field's check accepted what CodFornec holds (a supplier,
    // or nothing after the city question): the save links the customer to
    // it alone, in both directions.
    bool VinculaFornecedorDigitado = false;
    // The digits of the last CPF/CNPJ check.
    QString CpfCnpjDigitos;
  };
  const TDecisoesCadClie& DecisoesCadClie() const { return m_decisoesCadClie; }
  // "C" confirmed: the shown customer was chosen by name, so the neighbours
  // walk by name.
  bool VeioDaPesquisa() const { return m_veioDaPesquisa; }
  void BtOkClick();
  // Every check of the record in its fixed order; false at the first refusal,
  // which has shown its message, its tab and its field.
  bool FValidaDados();

private:
  // The save of an inclusion or alteration (UFCadClieGravacao.cpp); true
  // when the customer was written.
  bool PGravaCliente();
  void PLigaValidacaoCadClie();
  // The exit of the field left with Enter; true when the key is spent (the
  // check refused, or it moved the focus itself).
  bool FSaidaCampoCadClie(QWidget* campo);
  bool CodTipoPesExit2();
  bool CGCCPFExit2();
  bool FDuplicadosCpfCnpjCadClie(const QString& digitos, bool juridica);
  bool FPesquisaPorCpfCnpjCadClie(const QString& digitos);
  bool FOfereceFornecedorCadClie(const QString& digitos);
  bool Dt_CadastroExit2();
  bool Dt_ValCadExit2();
  bool Dt_NascimentoExit2();
  bool NomeExit2();
  bool EstadoExit2();
  bool CodCidadeExit2();
  bool FValidaCodigoMunicipio(QLineEdit* cidade);
  bool FVerificaCidadeSemCodMunicipio(const QString& codigo, int tipo);
  bool CodClasCliExit2();
  bool CodSegmentoExit2();
  bool CodVendend1Exit2();
  bool CodTransptExit2();
  bool CodPrazoExit2();
  bool CtCtBredExit2();
  bool CodRotaExit2();
  bool CodTVendaExit2();
  bool FValidaTipoCliente();
  bool CodFornecExit2(bool comPesquisa);
  // A code looked up in its table: padded to its width (none: a whole
  // number), the description shown in its list, the mandatory-field setting
  // for a blank code, and the focus moved on when it is found.
  struct TCodigoTabelaCadClie {
    QLineEdit* codigo;
    TComboLookup* lista;
    int largura;
    QString sql;  // the description of the code bound to :PCodigo
    QString naoCadastrado;
    QString obrigatorio;  // the mandatory-field key; empty when never mandatory
    QString branco;
    QWidget* proximo;
  };
  bool FValidaCodigoTabelaCadClie(const TCodigoTabelaCadClie& c);
  void PCopiaEnderecoUnicoCadClie();
  bool FValidaEnderecos();
  bool FEnderecoPrincipalAlterado();
  bool FPerguntaEnderecoCobranca();
  bool FPerguntaEnderecoEntrega();
  void PCopiaEndereco();
  // The renewal date of a registration still valid is kept in an alteration.
  void PTravaRenovacaoCadClie();
  QDate FDataMovimentoCadClie() const;
  // Shows the tab that holds the field and focuses it.
  void PFocaCampoCadClie(QWidget* campo);
  // The refusal of a check: the warning, the field emptied when asked, its tab and the focus.
  bool FRecusaCadClie(const QString& mensagem, QLineEdit* campo, bool esvazia);
  QString FDigitosCpfCnpjCadClie() const;
  static QString FParametroCadClie(const QString& tabela, const QString& coluna);
  static bool FObrigatorioCadClie(const QString& campo);

  TDecisoesCadClie m_decisoesCadClie;
  // The customer on screen came from the grid or was confirmed in a
  // consultation: the neighbours go by name.
  bool m_veioDaPesquisa = false;
  // In A, E and C before a customer is shown the CPF/CNPJ finds the customer.
  bool m_cpfCnpjLocalizaCadClie = false;
  // ---------------------------------------------------------------------
  // Keys, tab walking, mandatory captions and look-up lists
  // (UFCadClieTeclado.cpp).
public:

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

  // Fields of routine "CLIENTE" that CAMPOSOBRIGATORIOS marks mandatory.
  QStringList m_obrigatoriosCadClie;
  // The status bar is yellow over a CPF/CNPJ that cannot change; the hint
  // it had comes back when the field is left.
  bool m_cgcAmareloCadClie = false;
  // A field's exit is placing the focus itself: the walk between tabs keeps out.
  bool m_saidaDirigeFocoCadClie = false;
  // Set while the fields are being disabled: the focus Qt moves on meanwhile is no user's entry.
  bool m_desabilitandoCamposCadClie = false;
  QString m_dicaAntesCgcCadClie;
  // ---- Fingerprints, copy of a customer, countries, training video, the
  // opener "OS" and the buttons of the windows opened from here
  // (UFCadClieExtras.cpp).
public:
  // The three fingerprint templates of the customer on screen (empty in a new
  // inclusion); they are written with the customer.
  const TDigitais& Digitais() const { return m_digitais; }

  // The fingerprint windows belong to the program's shell, which installs
  // them at start. Enrolment: the customer's templates after the user enrols
  // his fingers (the ones given when nothing changed).
  using TCadastroDigitais = std::function<TDigitais(const TDigitais& digitais, const QString& codCliente, QWidget* pai)>;
  static void setCadastroDigitais(TCadastroDigitais f);
  // Identification: the code of the customer whose finger the reader
  // recognised, empty when the window was cancelled or nobody was found.
  using TIdentificacaoDigital = std::function<QString(QWidget* pai)>;
  static void setIdentificacaoDigital(TIdentificacaoDigital f);
  // Without them the window behaves as with no reader: "Cadastro de
  // Digitais" is hidden and there is no consultation by finger.

  // Another window that needs one customer registered sets the origin "OS"
  // before showing the window: the window then starts an inclusion by
  // itself, and cancelling it closes the window.
  void setChamadaOrigem(const QString& origem) { m_chamadaOrigem = origem; }
  const QString& ChamadaOrigem() const { return m_chamadaOrigem; }
  // The end of an inclusion saved for such an opener: the new code is kept
  // as the origin, handed to ClienteGravadoOS, and the window closes.
  void PConcluiChamadaOS(const QString& codigo);

  // "Cadastro de Digitais": enrols the customer's fingers on the reader; the
  // templates are kept until the customer is saved.
  void BtCadDigitaisClick();
  // "Copia dados do cliente": a new inclusion filled from a customer chosen
  // in "Pesquisa Cliente", without its code, names, CPF/CNPJ, fingerprints
  // and optical consultations.
  void PCopiaDadosCliente();
  // "Conheça o funcionamento desta rotina": the training video of "CLIENTE".
  void btnVideoTreiClick();

signals:
  // The code of the customer included for the opener "OS".
  void ClienteGravadoOS(const QString& codigo);

private:
  // Creation: the buttons of other windows shown only when the window is in
  // the catalogue (and the setting that shows each allows), the training
  // video's button only when the screen has a video.
  void PConfiguraJanelasLigadas();
  void PAbreJanelaLigada(const QString& chave);
  // The templates of the customer row PMostraDados shows.
  void PCarregaDigitais(const QVariantMap& linha);
  // Showing: the inclusion asked for by the opener "OS".
  void PIniciaChamadaOS();
  // Cancel for the opener "OS" closes the window; true when it did.
  bool FEncerraChamadaOS();
  // Consultation by fingerprint (PARATLM.BIOCONSULTACADCLI "S"): the customer
  // the reader identifies is shown as if his code had been typed.
  void PConsultaPorDigital();

  TDigitais m_digitais;
  QString m_chamadaOrigem;
  // ---- the delivery places (UFCadClieLocaisEntrega.cpp)
public:
  // "Locais de Entrega": the delivery-places window (one for the program)
  // opened with the customer on screen, whose places it lists.
  void btnLocaisEntregaClick();

private:
  // The button shown only when the delivery-places window is in the catalogue.
  void PConfiguraLocaisEntregaCadClie();
  // The button enabled for users with access to "LOCENTRG" (and MESTRE and
  // ADMIN) while the fields are enabled, and in "A" and "C" while they are not.
  void PHabilitaLocaisEntregaCadClie(bool camposHabilitados);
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
  QWidgetList m_camposOcultos, m_botoesOcultos;
  // ---- the save of "&OK" and the deletion, written by the customer writes
  // in one transaction each (UFCadClieGravacao.cpp; PGravaCliente above).
public:
  // Deletes the customer on screen or, when it has movements, deactivates
  // it as the user agrees; a linked supplier refuses it. Unless
  // `semRetorno`, the window then goes back to idle when the customer was
  // shown from a consultation or the search, else to a new deletion.
  void PExclui(bool semRetorno);

private:
  // Every field of the record into the customer (loaded as stored in an
  // alteration) and into what is written beside it.
  void PGravaDados(TCliente& cliente, TDadosGravacaoCliente& dados) const;
  // The contacts of the customer into their grid, one empty row after them.
  void PMostraDadosContatos(const QString& codigo);
  void PLimpaConsultasOftalmologicas();
  TGravacaoCliente FGravacaoCadClie() const;

  // The e-mail of the last contact shown with the customer: the "Email
  // Principal" contact is rewritten when the customer's e-mail differs.
  QString m_emailContatoAtualCadClie;
  // ---- Field checks of the main tabs and of the main data, the cell phone
  // and its operator, the terms and forms allowed (UFCadClieCampos.cpp); the
  // fiscal data and the input filters (UFCadClieFiscal.cpp).
public:
  // The payment terms ("001/004/") and forms ("01/03/") the customer is
  // limited to, each code followed by "/"; the save writes them to
  // CLIENTE.PRAZOPGTOLIBERADO and CLIENTE.FORMAPGTOLIBERADO.
  QString PrazosPermitidos() const { return m_prazosPermitidosCadClie; }
  QString FormasPermitidas() const { return m_formasPermitidasCadClie; }
  // The pre-sale operation types for a delivery state: NOP "5" within the
  // logged branch's state, "6" outside it; the current code kept when listed.
  // A database error comes back as EErro.
  void PCarregaTPOPrevenda(const QString& estadoEntrega, const QString& atual, bool limpa);
  bool FValidaTPOPrevenda(bool validaBranco);
  // The key filter of the text edits: true for a character XML refuses,
  // after the information box.
  static bool FCaractereInvalidoXml(QChar tecla);

private:
  void PConfiguraCamposCadClie();
  void PConfiguraFiscalCadClie();
  // PMostraDados: the lists and fiscal settings of the customer row.
  void PMostraCamposCadClie(const QVariantMap& linha);
  void PMostraCidadesCadClie();
  bool InscEstExit2();
  bool FValidaEmailCliente();
  bool NomeFantasiaExit2();
  bool FValidaLimiteCredito();
  bool FValidaBairro();
  bool FValidaNomeFantasia();
  bool FValidaTelefone(bool comEnter);
  bool FValidaPais();
  bool FValidaDocumentoEstrangeiro();
  bool FValidaVendedor2();
  bool FValidaCartaoCadClie(QLineEdit* cartao);
  bool FValidaVencimentoCadClie(QLineEdit* vencimento);
  bool CelularExit2();
  bool CodOpCelExit2(bool comEnter);
  void PPropoeOperadoraCadClie();
  void BtIncPrazoFormaClick();
  void BtConfPrFrClick();
  void PLimitaSelecaoCadClie(QListWidget* lista, int limite);
  void PCarregaCaracTrib();
  bool FValidaRegimeTributario();
  bool FValidaAliquotaIRRF(TNumEdit* aliquota);
  bool FValidaAliquotasIRRF();
  bool FValidaSuframa();
  void PSugereInscEstMG(const QString& texto);
  // A text field against the characters XML refuses, named in the warning.
  bool FValidaXmlCadClie(QLineEdit* campo, const QString& nome);
  bool FValidaNomeFantasiaXml();
  bool FValidaContato();
  bool FValidaBairroCob();
  bool FValidaBairroEnt();
  bool FValidaEnderecoPR();
  bool FValidaBairroPR();
  bool FValidaNomeProp();
  bool FFiltraTeclaCadClie(QObject* alvo, QKeyEvent* tecla);

  QString m_prazosPermitidosCadClie, m_formasPermitidasCadClie;
  QGroupBox* m_painelPrazoForma = nullptr;
  QListWidget* m_listaPrazos = nullptr;
  QListWidget* m_listaFormas = nullptr;
  QPushButton* m_btLimpaPrFr = nullptr;
  QPushButton* m_btConfPrFr = nullptr;
  QPushButton* m_btCancelPrFr = nullptr;
  // The pre-sale operation types listed for the current delivery state.
  QStringList m_tposPrevendaCadClie;
  bool m_tposPrevendaCarregados = false;

  // ---- The contacts grid (UFCadClieContatos.cpp) and the accounts of the
  // customer per branch (UFCadClieContas.cpp).
public:
  // Enter on the contacts grid, also from a cell being edited.
  void PEnterGradeContatos();
  // A double click (or Space) on a sending's column of the current contact.
  void PAlternaMarcaContato(int coluna);
  void PAjustaColunaEmail();

private:
  TColunasContatoCadClie FColunasContatos() const;
  void PConfiguraGradeContatos();
  void PTitulosGradeContatos(bool abaMostrada = false);
  bool FEscGradeContatos();
  bool FTeclaGradeContatos(QKeyEvent* evento);
  void PExcluiContato();

public:
  void btListarContasClick();
  void btLimparContasClick();
  void btFecharContasClick();

private:
  void PConfiguraContasFiliais();
  void PMontaLinhasFiliais();
  int FLinhaFilialLogada() const;
  std::optional<QString> FDescricaoContaReduzida(const QString& conta) const;
  bool FEscContasFiliais();
  void PFechaContasFiliais();
  void PEnterGradeContas();
  void PMostraListaContas();
  void PEscolheContaDaLista(bool escolhe);
  QPushButton* m_btLimparContas = nullptr;
  QTableWidget* m_listaContas = nullptr;
  // ---- Product groups, photos, import from a supplier and the printout of
  // the customer (UFCadClieSatelites.cpp).
public:
  // The customer's product groups ("001/005"), written to GRUPOSPRODUTO.
  const QString& GruposProdutoCliente() const { return m_gruposProdutoCliente; }
  // "Grupos Prod.": the product-group choice over the current list.
  void btGruProdClick();
  // "Foto": the photos of the customer shown, for the operation in progress.
  void BtIncluirFotoClick();
  // "Importar": the supplier import, which fills this window.
  void BtImportarClick();
  // The fields of the window filled from the supplier row of the query
  // (FORNECE columns); a database error comes back as EErro.
  void PPreencheComFornecedor(const class TConsulta& fornecedor);
  // "Imprimir": the destination asked, then "Relatório de Cliente".
  void BtImprimirClick();
  void PImprimeCliente();

private:
  void PConfiguraSatelitesCadClie();

  QString m_gruposProdutoCliente;
  class TPrintFast* m_relCli = nullptr;
  // ---- Optical consultations of the customer: the tab "Dados
  // Oftalmológicos" (PARACAD.DADOSOFTALMOLOGICOSCLI "S" with GRAVARRECEITAS
  // "C"), its consultation editor, kept in memory until the customer's save
  // writes it, the printing of a consultation with the branch's logo, and
  // "Recei&tas" (UFCadClieOftalmologia.cpp; the page in
  // UImpressaoConsultaOftalmologica.cpp).
public:
  Ui::TFCadClieOftalmologia* interfaceOft() const { return m_uiOft.get(); }
  const class TConsultasOftalmologicas& ConsultasOftalmologicas() const { return *m_consultasOft; }
  // The editor's operation: "I" new consultation, "A" change, "E" delete.
  const QString& OperacaoOftalmologica() const { return m_operacaoOft; }
  void BtIncOftClick();
  void BtAltOftClick();
  void BtExcOftClick();
  void GravarOftClick();
  void BtCancelaOftalClick();
  void GridConsultasClick();
  void ImprimirOftClick();
  void BtImagemClick();
  void BtReceitasClick();
  // Whether the customer has prescriptions (CAB_RECEITAOFTALMOLOGICA).
  static bool FClientePossuiReceitas(const QString& codigo);

private:
  void PConfiguraOftalmologia();
  bool FUsaConsultasOftalmologicas() const;
  // The customer's code, or "00000000" while it has none.
  QString FCodigoOftalmologico() const;
  void PMostraDadosOftalmologicos();
  void PMontaGridConsultas();
  void PLimpaGradeConsultas();
  void PLimpaDadosOftalmologicos();
  void PHabilitaDadosOftalmologicos(bool habilita);
  // The editor and its buttons as the register's mode leaves them.
  void PAjustaDadosOftalmologicos();
  void PMostraConsultaOftalmologica();
  bool PGravaDadosOftalmologicos();
  void PExcluiDadosOftalmologicos();
  // The key of the consultation of the grid's current row; false when the row is empty.
  bool FChaveGradeOft(QDate& data, QString& paciente) const;
  void PBotoesConsultaOft(bool habilita);
  // A consultation of the list is on the editor; otherwise the warning.
  bool FConsultaEscolhidaOft() const;
  bool FSaidaCampoOftCadClie(QWidget* campo);
  bool FEscOftCadClie();
  bool FFabricanteExit2(bool longe);
  void PMostraPaginaOft(QWidget* pagina, QWidget* foco);
  void PAjustaTipoPrismaOft();
  // The save of the customer: the consultations it writes.
  const TConsultasOftalmologicas* FConsultasAGravar(bool inclusao) const;
  void PConfirmaConsultasGravadas(const QString& codigo);

  std::unique_ptr<Ui::TFCadClieOftalmologia> m_uiOft;
  std::unique_ptr<class TConsultasOftalmologicas> m_consultasOft;
  class QButtonGroup* m_tipoPrismaOft = nullptr;
  QString m_operacaoOft;
  bool m_consultaSelecionadaOft = false;
  // ---- Addresses: the main street, the billing, delivery and NF-e groups,
  // their postal-code fills, the copies of the main address while a customer
  // is included and the checks of the groups at "&OK"
  // (UFCadClieEnderecos.cpp); the fill from the CPF/CNPJ service
  // (UFCadClieCpfCnpj.cpp); the rural producer and property
  // (UFCadClieRural.cpp).
public:
  // The main address from its postal code: the web service first (PARACAD.
  // BUSCACEPBRASILAPI not 0), then table CEP; number and complement emptied.
  void OrganizaCep();
  // F11: "Filtro de CEP" fills the main address and checks its city.
  void PPesquisaEndereco();
  // "Procurar dados de CNPJ/CPF na Receita Federal".
  void btnRecuperaCPFCNPJClick();
  // "YYYY-MM-DD" as "DD/MM/YYYY"; a text that is no date raises EErro.
  static QString FConverteDataISO(const QString& data);

private:
  // One address group by its suffix ("Prin", "Cob", "Ent", "Nfe"); the main
  // group remembers no postal code.
  struct TGrupoEnderecoCadClie {
    QString sufixo;
    QLineEdit *cep, *endereco, *numero, *complemento, *bairro, *estado, *cidade;
    TComboLookup* lista;
    QString* cepLembrado;
  };
  TGrupoEnderecoCadClie FGrupoEnderecoCadClie(const QString& sufixo);
  // The key of the list's city of that name (the list holds the cities of
  // one state); empty when there is none.
  static QString FChaveCidadeCadClie(const TComboLookup* lista, const QString& nome);
  void PLigaEnderecosCadClie();
  // A field of the addresses left: with Enter (from FSaidaCampoCadClie) or
  // otherwise (the focus moved); none when the field has no exit here,
  // else whether the key is spent.
  std::optional<bool> FSaidaEnderecoCadClie(QWidget* campo, bool comEnter);
  void PFocoEnderecosCadClie(QWidget* antigo, QWidget* novo);
  void PEntraCampoEnderecoCadClie(QWidget* campo);
  bool FEstadoCadastradoCadClie(const QString& estado);
  void PEntraCidadeCadClie(QLineEdit* estado, bool exigeEstado);
  bool FValidaCidadeGrupoCadClie(QLineEdit* codigo, TComboLookup* lista, QLineEdit* estado, bool comEnter,
                                 bool municipio);
  bool FEstadoGrupoCadClie(QLineEdit* estado, TComboLookup* lista);
  bool EstadoCobExit2();
  bool EstadoEntExit2();
  bool CodCidadeCobExit2(bool comEnter = false);
  bool CodCidadeEntExit2(bool comEnter = false);
  bool EnderecoExit2();
  bool EnderecoCobExit2();
  bool EnderecoEntExit2();
  void btCepClick();
  // Postal codes: the web and the local table for one group.
  bool FBuscaCepWeb(const TGrupoEnderecoCadClie& g);
  void PBuscaCepLocal(const TGrupoEnderecoCadClie& g);
  void PBuscaCepLocalPrincipal(const QString& cep);
  void PPreencheCepLocalCadClie(const TGrupoEnderecoCadClie& g, const QString& cep);
  void PValidaCidadePorTipo(const QString& sufixo);
  void PBuscaCepGrupoCadClie(const QString& sufixo);
  bool FSaidaCepGrupoCadClie(const QString& sufixo);
  bool FValidaCepNfe();
  bool FValidaCep();
  // The NF-e group.
  bool FValidaEnderecoNfe();
  bool FValidaNumero(QLineEdit* numero);
  bool FValidaComplementoNfe();
  bool FValidaBairroNfe();
  bool FValidaEstadoNfe();
  bool FValidaCidadeNfe(bool comEnter = false);
  bool FValidaEnderecoNfeCompleto();
  bool FValidaEstadoCidadeNfe();
  bool FPerguntaEnderecoNfe();
  std::array<std::pair<QLineEdit*, QLineEdit*>, 7> FParesEnderecoNfeCadClie();
  // A text of an address: blank, longer than its width or one character.
  bool FValidaTextoEnderecoCadClie(QLineEdit* campo, const QString& nome, int largura, const QString& nomeXml);
  // The exits that copy the main address while a customer is included.
  void PSaidaBairroCadClie();
  void PSaidaNumeroCadClie();
  void PSaidaComplementoCadClie(bool comEnter);
  bool FSaidaComplementoNfeCadClie(bool comEnter);
  bool FValidaEnderecoCob();
  bool FValidaEnderecoEnt();
  bool FValidaEnderecoGrupoCadClie(const TGrupoEnderecoCadClie& g, const QString& mensagemNumero);
  bool FNormalizaComplemento();
  bool FNormalizaComplementoEnt();
  // The groups at "&OK", after the main address was copied where asked.
  bool FValidaGruposEnderecoCadClie();
  // CPF/CNPJ service.
  void PConsultaCNPJ();
  void PConsultaCPF();
  void PLimpaEnderecosSecundarios();
  // Rural producer and property.
  void PLigaRuralCadClie();
  void ckRevendedorClick();
  void PAjustaRuralPorTipoPessoa();
  bool FProdutorRuralVisivel() const;
  bool FValidaEstadoRuralCadClie(QLineEdit* estado, TComboLookup* lista);
  bool FValidaEstadoPR();
  bool FValidaCidadePR();
  bool FValidaCepPR();
  bool FValidaEstadoProp();
  bool FValidaCidadeProp();

  // The postal code each group's last local lookup used.
  QString m_cepCobLembrado, m_cepEntLembrado, m_cepNfeLembrado;
  // The main postal code when its field was entered.
  QString m_cepPrincipalAoEntrar;
  QString m_dicaAntesEnderecoCadClie;
  // The NF-e group's postal-code button and the delivery places' information.
  QToolButton* m_btnCepNfeCadClie = nullptr;
  QToolButton* m_btnInfoCadClie = nullptr;
  void btnInfoClick();
  void PSegueDaEntregaCadClie();
  // ---- The customer's history on the tab "Histórico", the registration
  // file, the export to the second database and the hints of the status
  // bar's second panel (UFCadClieHistorico.cpp).
public:
  class TFHistoricoCli* HistoricoCli() const { return m_historicoCadClie; }
  // A control of the history frame (enabled by the history itself).
  bool FDoHistoricoCadClie(const QWidget* w) const;
  // The history of the customer shown, for the register's mode.
  void PMostraHistorico();
  // "&Ficha Cadastral ": the customer's registration file, offered to be
  // created from the customer when there is none.
  void BtFichaCadastralClick();
  // "E&xportar": the customer shown copied into the second database.
  void btExportarClick();
  // Whether FICHACADASTRAL has a file for the CNPJ/CPF (its digits) or,
  // without one, for the customer code.
  static bool FExisteFichaCadastral(const QString& cpfCnpj, const QString& codCliente);

private:
  void PConfiguraHistoricoCadClie();
  void PageClienteChange();
  void PFocoHistoricoCadClie(QWidget* antigo, QWidget* novo);
  void ObservacaoDblClick();
  void PRestauraObservacaoCadClie();

  class TFHistoricoCli* m_historicoCadClie = nullptr;
  QWidget* m_abaAnteriorCadClie = nullptr;
  // The registration-file window this register opened (cleared when it goes).
  class TFFichaCadastral* m_fichaCadClie = nullptr;
  QLabel* m_dicaObservacaoCadClie = nullptr;
};
