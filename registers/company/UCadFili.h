#pragma once
// "Cadastro de Filiais": the register of the branches (FILIAIS), on the
// register window pattern. Its own departures: no inclusion nor deletion in
// module "MXT", identity and address with the postal-code lookup, the NFS-e
// series of the branch, the order of Ok's checks, the save through
// TCadastroFilialBO (one transaction), deletion refused for the head office
// and for branches with movements, the "Ativa" rule and a three-line list.
#include "registers/master/UFrmCadastro.h"
#include "registers/company/ULogoFilial.h"
#include "registers/company/UContadorFilial.h"
#include <QList>

class QCheckBox;
class QComboBox;
class QDialog;
class QFormLayout;
class QGroupBox;
class QListWidget;
class QTabWidget;
class QToolButton;
class TAbaRegimeEspecial;
class TControlesFiscaisFilial;
class TCadastroFilialBO;
struct TDadosFilialCadastro;

class TCadFili : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadFili(QWidget* pai = nullptr);
  ~TCadFili() override;

  static TConfigCadastro configuracao();

  // Ok in the register's order of checks, then the save of the mode.
  void BtOkClick();
  void BtCancelarClick();
  // Fills the address from the postal code: the web service, else table CEP.
  void PBuscaEnderecoCep();
  // Ticks exactly the series of a branch.
  void PCarregaSeriesServico(const QString& codEmpresa);
  // The series group shown for the branch on screen and the logged user.
  void PVisibilidadeSeries();
  // The ticked series, in list order.
  QStringList FSeriesMarcadas() const;
  QListWidget* listaSeries() const { return m_series; }
  void btnBtSerieNFSeClick();
  // The logo, CNAE list, pre-sale switch and SPC / Serasa program.
  void btnIncluirLogoClick();
  void btnCNAEFilialClick();
  void btnConfiguracaoSPCSerasaClick();
  QCheckBox* chkUtilizaDav() const { return m_chkUtilizaDav; }
  const logofilial::TLogoFilial& logo() const { return m_logo; }

protected:
  void HabilitaOpcao() override;
  void PTestaPermissao() override;
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  void PExecutaOpcao() override;
  bool FValidaChave() override;
  bool FValidaTudo() override;
  void PExclui(bool daGrade) override;
  void PMostraDados() override;
  void ProximoCod() override;
  void PCamposLimpa() override;
  void PCamposEnabled() override;
  void PCamposNaoEnabled() override;
  void PGeraImpressao() override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  QLineEdit* novoEdit(QWidget* aba, const QString& nome, const QString& rotulo, int maximo, bool maiusculas);
  void PRecusaXmlDigitado(QLineEdit* edit);
  bool FFoco(QWidget* campo, const QString& mensagem, bool limpa = false);
  bool FValidaXml(QLineEdit* edit, const QString& nomeCampo);
  bool FValidaNome();
  bool FValidaRazao();
  bool FValidaCgc();
  bool FValidaEmail();
  bool FValidaEndereco();
  // The city code check; after a postal-code lookup its messages end in ".".
  bool FValidaCidade(bool daBuscaCep = false);
  bool FValidaCep();
  bool FValidaEstado();
  bool FValidaCnae();
  bool FValidaObrigatorios();
  bool FValidaSeriePadrao();
  bool FValidaCaracteresEspeciais();
  bool FValidaVinculoCnae();
  void PFiltraCidades(const QString& estado);
  void PSelecionaCidade(const QString& codigo);
  QString FCodigoCidade(const QString& cidade, const QString& uf);
  bool FBuscaCepWeb(const QString& cep);
  void PMascaraCgc(const QString& digitos);
  void PAtivaAlterada(bool marcada);
  TDadosFilialCadastro FDadosTela() const;
  QString FCodigoNaTela() const;
  void PExcluiEmailsDaInclusao();
  // The special regimes of the code on screen loaded into their page.
  void PCarregaRegimesDaTela();
  // An empty default NFS-e series becomes "A", ticked.
  void PSeriePadraoInicial();
  // The descriptions of table CNAE in the principal CNAE's drop-down.
  void PCarregaCnaes();
  void PSelecionaCnae(const QString& codigo);
  // Entering the city: the state must be filled and registered.
  bool FAvisaEstadoDaCidade();
  // Esc on an open drop-down empties its code field and focuses it.
  bool FEscNaLista(QObject* alvo, QEvent* evento);
  // The series pop-up: Enter moves on, Esc closes.
  bool FTeclaJanelaSeries(QObject* alvo, QEvent* evento);

  void PMontaIntegracao();
  void PMontaContador();
  QLineEdit* FNovoCampoIntegracao(QFormLayout* formulario, const char* nome, const QString& rotulo, int maximo,
                                  bool maiusculas);
  TDadosFilialComplemento FComplementoTela() const;
  QString FValidadeCrcTela() const;
  void PComplementoNaTela(const TDadosFilialComplemento& dados);
  bool FFocoIntegracao(QWidget* aba, QWidget* campo, const QString& mensagem);
  // Ok's checks of the accountant (state, city, e-mail, CPF, CNPJ, CRC
  // validity), of the partner's number (letter "F" or "J") and of Smart TEF,
  // and the accountant's e-mail confirmation, each at its place in Ok's order.
  bool FValidaContadorTela();
  bool FValidaSocioTela();
  bool FValidaSmartTefTela();
  bool FConfirmaEmailContador();
  // The accountant's and partner's field checks, run by Ok and when their
  // field is left with Enter.
  bool FValidaEstadoContador();
  bool FValidaCidadeContador();
  bool FValidaEmailContador();
  bool FValidaCpfContador();
  bool FValidaCnpjContador();
  bool FValidaValidadeCrc();
  bool FValidaCgcSocio();
  // The partner's person type, checked only when it is left with Enter; an
  // empty letter passes when the focus goes to (or is in) the combo.
  bool FValidaTipoSocio(bool focoNoCombo);
  // The partner's number takes the mask of the type the combo shows.
  void PMascaraCgcSocio();
  // Keys and focus of the accountant's and partner's fields.
  bool FEventoContador(QObject* alvo, QEvent* evento);
  void PMostraIntegracao(const QString& codEmpresa);
  void PLimpaIntegracao();
  void PHabilitaIntegracao(bool habilitado);
  void PPreparaGravacaoIntegracao();
  void PDepoisDeGravarIntegracao(bool alteracao);
  // The accountant's city list: CIDADES of the accountant's state; entering
  // it checks the branch's own state first.
  void PFiltraCidadesContador(const QString& estado);
  bool FAvisaEstadoDaFilial();
  bool FEventoCidadeContador(QObject* alvo, QEvent* evento);
  void PListaContadorFechada();
  // A Smart TEF field: an enabled field must hold something (Ok and Enter).
  bool FValidaSmartTef(QLineEdit* campo);
  // The CAPS code: digits while edited, thousands points once left.
  void PMostraCodCaps();
  // The branch's e-mail list and the NFC-e flag's information.
  void PMontaEmailsENfce();
  // The warnings of a deletion (a PARAMECF row that could not be removed).
  void PAvisosExclusao();

public:
  void sbEmailsClick();
  void btnInfNfceClick();
  static QString FTextoInfNfce();

private:
  QComboBox* m_cidadesContador = nullptr;
  QToolButton* m_sbEmails = nullptr;
  QToolButton* m_btInfNfce = nullptr;
  bool m_avisandoEstadoFilial = false;
  // The key that closed the accountant's city list (0 for the mouse).
  int m_teclaListaContador = 0;

  std::unique_ptr<TCadastroFilialBO> m_bo;
  QTabWidget* m_abas = nullptr;
  QWidget *m_abaGerais = nullptr, *m_abaComplemento = nullptr;
  QLineEdit *m_codigo = nullptr, *m_nome = nullptr, *m_razao = nullptr, *m_cgc = nullptr, *m_inscEst = nullptr,
            *m_cep = nullptr, *m_endereco = nullptr, *m_numero = nullptr, *m_complemento = nullptr,
            *m_bairro = nullptr, *m_estado = nullptr, *m_codCidade = nullptr, *m_email = nullptr,
            *m_telefone = nullptr, *m_cnae = nullptr, *m_registroJunta = nullptr, *m_inscMun = nullptr,
            *m_nire = nullptr, *m_sigla = nullptr, *m_filialJava = nullptr, *m_serieSintegra = nullptr,
            *m_serieSintegraD = nullptr, *m_cfopSerieD = nullptr, *m_seriePadrao = nullptr;
  QComboBox* m_cidades = nullptr;
  QComboBox* m_cnaes = nullptr;
  QCheckBox *m_usarIpi = nullptr, *m_ativa = nullptr;
  QGroupBox* m_grupoSeries = nullptr;
  QListWidget* m_series = nullptr;
  QDialog* m_janelaSeries = nullptr;
  QPushButton* m_btCnaeFilial = nullptr;
  // The e-mail rows the code on screen had when the inclusion began.
  QList<int> m_emailsAntesInclusao;
  QString m_codigoEmailsInclusao;
  bool m_validandoOk = false;
  bool m_avisandoEstado = false;

  // The fiscal and accounting settings and the special regimes of the branch.
public:
  TAbaRegimeEspecial* abaRegimeEspecial() const { return m_abaRegime; }

private:
  void PCriaAbasFiscais();
  // What the fiscal pages add to the save.
  void PDadosFiscaisTela(TDadosFilialCadastro& d) const;
  // After a save: the regime page cleared and the warnings of the save.
  void PAposGravarFiscal();
  // After every Ok: the logged branch's stored regime against its NF-e parameters.
  void PAvisoConflitoRegime();
  // Ok's checks of the fiscal and accounting settings, each at its place in
  // Ok's order: mask and periods; ISS Digital and DCTF codes; "Usar IPI";
  // the Simples defaults; the referenced process; the regime's detail and
  // form; the presumed-profit notice.
  bool FValidaContabilTela();
  bool FValidaIssDctfTela();
  bool FValidaUsarIpiTela();
  bool FValidaSimplesTela();
  bool FValidaProcessoTela();
  bool FValidaRegimeTela();
  void PAvisoPresumidoTela();
  // The process number when the origin is "9- Outros", else none.
  QLineEdit* FNumeroProcessoOutros() const;
  // The field checks, run at Ok and when their field is left with Enter.
  bool FRecusaFiscal(QWidget* campo, const QString& mensagem, bool informacao = false);
  bool FValidaMascaraTela();
  bool FValidaPeriodoTela(int edit);
  bool FValidaContaTesouraria();
  bool FValidaCodigoSimples(QLineEdit* e);
  bool FValidaDctf(QLineEdit* e, bool aceitaVazio);
  // Enter in a fiscal field: its check first; a refusal keeps the focus.
  bool FEnterFiscal(QObject* alvo, QEvent* evento);
  // Showing a branch, clearing and enabling the fiscal controls.
  void PMostraFiscal();
  void PLimpaFiscal();
  void PHabilitaFiscal(bool habilitado);
  void PAplicaRegime();
  // The referenced processes of an origin's register in the process lookup.
  void PCarregaProcessos(int origem);
  // The DCTF and treasury-account lookups, read again when the fields open.
  void PCarregaLookupsFiscais();
  // The process controls of the chosen origin: lookup and include button, or the number.
  void PVisibilidadeProcesso();
  // The processes of the chosen origin read again, the lookup's choice emptied
  // (a failure is told to the user).
  void PRecarregaProcessos();
  // The include button beside the process lookup.
  void btnCadProcessoClick();
  // The tax characteristics of the outside tax-data partner, in their lookup.
  void PCarregaCaracteristicas();
  TAbaRegimeEspecial* m_abaRegime = nullptr;
  TControlesFiscaisFilial* m_fiscal = nullptr;
  QPushButton* m_btLogo = nullptr;
  QPushButton* m_btSpcSerasa = nullptr;
  QCheckBox* m_chkUtilizaDav = nullptr;
  bool m_davNaEntrada = true;
  bool m_ecfNaEntrada = false;
  logofilial::TLogoFilial m_logo;
  TDadosFilialComplemento m_dadosComplemento;
  QList<QLineEdit*> m_camposIntegracao;
  QWidget *m_abaContador = nullptr, *m_abaIntegracao = nullptr;
  QLineEdit *m_contador = nullptr, *m_cpfContador = nullptr, *m_cnpjContador = nullptr, *m_cepContador = nullptr,
            *m_enderecoContador = nullptr, *m_numEndContador = nullptr, *m_complEndContador = nullptr,
            *m_bairroContador = nullptr, *m_ufContador = nullptr, *m_codCidadeContador = nullptr,
            *m_foneContador = nullptr, *m_faxContador = nullptr, *m_emailContador = nullptr, *m_crc = nullptr,
            *m_sequencialCrc = nullptr, *m_validadeCrc = nullptr, *m_nomeSocio = nullptr, *m_tipoSocio = nullptr,
            *m_cgcSocio = nullptr, *m_usuarioTef = nullptr, *m_senhaTef = nullptr, *m_chaveTef = nullptr,
            *m_codCaps = nullptr, *m_clientIdCaps = nullptr, *m_empresaCaps = nullptr;
  QComboBox* m_cmbTipoSocio = nullptr;
  QCheckBox* m_chkUtilizavaEcf = nullptr;
  QPushButton* m_btAlertaFiscal = nullptr;
};
