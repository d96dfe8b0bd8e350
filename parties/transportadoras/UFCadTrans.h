#pragma once
// "Cadastro de Transportadoras": the freight carriers (TRANSPT) that customers,
// sales orders and invoices point to, with an optional link to the supplier
// that receives the carrier's payables. No menu opens it: the customer register
// and the purchase-invoice entry open it through the window catalogue
// ("CadTrans"). Besides the common register behaviour it has a search panel of
// its own (a name that begins with, or contains, the typed text), checks on
// every field, the vehicle plate check and a printed list of two lines per
// carrier.
#include "registers/master/UFrmCadastro.h"
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TDadosMemoria;
class TGradeDados;

class TFCadTrans : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCadTrans(QWidget* pai = nullptr);
  ~TFCadTrans() override;

  static TConfigCadastro configuracao();
  // The explanation of the supplier link (the button beside "Fornecedor").
  static QString FTextoAjudaFornecedor();

  // The second panel of the status bar.
  QString statusPainel2() const;
  bool pesquisaAberta() const;
  TGradeDados* gradePesquisa() const { return m_gradePesq; }

  // The field checks: each shows its own message, puts the focus on its field
  // and answers whether the field may be saved. Ok runs them in this order.
  bool NomeExit2();
  bool EnderecoExit2();
  bool FValidaBairroTransp();
  bool EstadoExit2();
  bool CodCidadeExit2();
  bool FValidaCepTransp();
  bool TipoPessoaExit2();
  bool CGCCPFExit2();
  bool InscEstExit2();
  bool FValidaEmailTransp();
  bool FValidaPlaca();
  bool CodEmForneceExit2();
  // Checked when their fields are left, not by Ok.
  bool FValidaContato();
  bool FValidaLocalAtuacao();

  // The address of the postal code: from the postal-code web service when the
  // installation uses it, else (or without an answer) from the table CEP.
  void PBuscaCepTransp();
  bool FBuscaCepServico(const QString& cep);
  void PBuscaCepTabela(const QString& cep);
  // The company data of the CNPJ typed, from the CPF/CNPJ web service.
  void btnRecuperaCPFCNPJClick();
  void RecuperaCNPJ();

public slots:
  // The search panel: opened by "&Pesquisa" (F8), searched by its button.
  void PAbrePesquisa();
  void BtPesquisarClick();

protected:
  void HabilitaOpcao() override;
  void PExecutaOpcao() override;
  void ProximoCod() override;
  void PMostraDados() override;
  void PCamposEnabled() override;
  void PCamposLimpa() override;
  bool FValidaTudo() override;
  QString FMotivoEmUso() override;
  void PGeraImpressao() override;
  QVariantMap FValoresCampos() override;
  bool FTeclaEsc() override;
  bool FTeclaF9() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaCampos();
  bool FEditando() const;
  void PFocoMudou(QWidget* antigo, QWidget* novo);
  // Opens `lista` once the focus has settled on it.
  void PAbreLista(QComboBox* lista);
  // Whether a list's choice was made with the mouse (and so moves on).
  bool FEscolhaPeloMouse() const;
  void ligaCampos();
  bool recusa(QWidget* campo, const QString& mensagem, bool limpa = false);
  bool FValidaXml(QLineEdit* campo, const QString& rotulo);
  void PCarregaCidades(const QString& estado);
  void PMostraCidadeNaLista();
  void PAplicaMascaraDocumento(const QString& tipo);
  void PMostraTipoPessoa(const QString& tipo);
  QString FNomeFornecedor(const QString& codigo);
  QString FParametro(const QString& tabela, const QString& campo);
  bool FEstadoCadastrado(const QString& estado);
  QString FCodigoCidade(const QString& cidade, const QString& estado);
  void PEscolhePesquisa();
  void PExcluiDaPesquisa();
  void PPesquisa(bool avisaVazio);
  void PFechaPesquisa(bool limpa = true);
  // Anterior and Próximo: within the search result after a row was chosen
  // from it, else through the whole table.
  void PNavegaTransp(bool proximo);

  QTabWidget* m_abas = nullptr;
  QLineEdit *m_codigo = nullptr, *m_nome = nullptr, *m_endereco = nullptr, *m_numero = nullptr, *m_bairro = nullptr,
            *m_codCidade = nullptr, *m_estado = nullptr, *m_cep = nullptr, *m_tipoPessoa = nullptr, *m_cgcCpf = nullptr,
            *m_inscEst = nullptr, *m_placa = nullptr, *m_fone = nullptr, *m_fax = nullptr, *m_contato = nullptr,
            *m_localAtuacao = nullptr, *m_email = nullptr, *m_inscMunicipal = nullptr, *m_homePage = nullptr,
            *m_codEmFornece = nullptr;
  QComboBox* m_listaCidades = nullptr;
  QComboBox* m_listaTipoPessoa = nullptr;
  QCheckBox *m_integraEcom = nullptr, *m_cadFornecedor = nullptr, *m_transporteProprio = nullptr;
  QLabel* m_nomeFornecedor = nullptr;
  QToolButton* m_ajudaFornecedor = nullptr;
  QPushButton* m_btRecuperaCnpj = nullptr;
  QPushButton* m_btIncluiCidade = nullptr;
  QToolButton* m_btBuscaCep = nullptr;
  QPlainTextEdit* m_observacao = nullptr;
  QLabel* m_status2 = nullptr;
  bool m_ecommerce = false;

  QWidget* m_painelPesquisa = nullptr;
  QLineEdit* m_edPesquisa = nullptr;
  QPushButton* m_btPesquisar = nullptr;
  QComboBox* m_conteudo = nullptr;
  TGradeDados* m_gradePesq = nullptr;
  TDadosMemoria* m_resultado = nullptr;
  bool m_navegaPesquisa = false;
  int m_linhaPesquisa = -1;
  bool m_focoEmCurso = false;
  // The last key pressed inside an open list (0 after a mouse press there).
  int m_teclaNaLista = 0;
  // The pop-up views of the person-kind and city lists, watched for Esc and
  // for a mouse choice (guarded: the window sees events while it is destroyed).
  struct TVistaLista {
    QPointer<QWidget> vista;
    QPointer<QWidget> area;
  };
  TVistaLista m_vistasListas[2];
};
