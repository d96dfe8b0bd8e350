#pragma once
// "Cadastro de Prazos de Pagamento": the payment terms (CONDPAG) the payables
// generator and the sales side apply. A term is either a plan by days (up to
// twelve terms, each with its share of the total) or a plan by count (number
// of instalments and the interval between them), optionally due on a fixed
// day of the month, plus how a sale on it is integrated with bank, cash or
// receivables. The row "000" "À VISTA" always exists and cannot be deleted; a
// term other records use keeps its plan locked and cannot be deleted.
#include "registers/master/UFrmCadastro.h"
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TComboLookup;
class TPrazoPagamentoBO;

class TCadCdPra : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadCdPra(QWidget* pai = nullptr);
  ~TCadCdPra() override;

  static TConfigCadastro configuracao();

  // The plan of the fields as numbers (blank is 0).
  double prazo(int n) const;
  double percentual(int n) const;
  // Whether the term on screen is used by other records (as last opened).
  bool prazoEmUso() const { return m_emUso; }

  // Published checks the window runs in Ok (and on Enter).
  bool FVerificaPrazoVazio() const;

protected:
  void HabilitaOpcao() override;
  void PExecutaOpcao() override;
  void PCamposEnabled() override;
  void PCamposLimpa() override;
  void PMostraDados() override;
  bool FValidaTudo() override;
  QVariantMap FValoresCampos() override;
  QString FMotivoEmUso() override;
  void PGravaAuditoria(const QString& acao) override;
  void PExclui(bool daGrade) override;
  void PGeraImpressao() override;
  void PCamposVisiveis() override;
  // The search grid leaves the buttons in view, disabled.
  void POpNaoVisiveis() override;
  // Enter into a lookup list whose code is empty drops the list down on its
  // first item; leaving the payment-method list with Enter checks it.
  bool FTeclaEnter() override;

private:
  void montaCampos();
  QLineEdit* novoEdit(QWidget* pai, const QString& nome, int tamanho);
  void PHabilitaPrazos();
  void PMostraIntegracao();
  void PLayoutModulo();
  void PLimpaPlano();
  void rgCondicaoClick();
  void NumDiaVencerSaida();
  void TipoVendaClick();
  // The lookup lists beside the coded fields.
  void PCarregaLista(TComboLookup* c, const QString& sql, const QStringList& parametros);
  void PLigaLookup(QLineEdit* e, TComboLookup* c, int largura);
  void PReabreAgencias();
  void PReabreContas();

  // The checks; each true when the field is acceptable (a disabled field always is).
  bool FRecusa(const QString& mensagem, QWidget* foco);
  bool FNaoNegativo(QLineEdit* e, const QString& rotulo);
  bool FMaximo31(QLineEdit* e, const QString& rotulo);
  bool FValidaNumParcelas();
  bool FValidaIntervalo();
  bool FValidaPrazoN(int n);
  bool FValidaPercentualN(int n);
  bool FValidaForma();
  bool FValidaContaCxa();
  bool FValidaBanco();
  bool FValidaAgencia();
  bool FValidaConta();
  bool FValidaDesativacao();

  static double FNumero(const QLineEdit* e);
  static int FMarcado(const QButtonGroup* g);
  static void PMarca(QButtonGroup* g, int id);
  bool FIntegracaoHabilitada() const;

  std::unique_ptr<TPrazoPagamentoBO> m_bo;
  QLineEdit* m_codPrazo = nullptr;
  QLineEdit* m_descricao = nullptr;
  QLineEdit* m_descPriVenc = nullptr;
  QGroupBox* m_rgCondicao = nullptr;
  QButtonGroup* m_condicao = nullptr;
  QGroupBox* m_gbPrazos = nullptr;
  QGroupBox* m_gbParcelas = nullptr;
  QLineEdit* m_prazo[12] = {};
  QLineEdit* m_percent[12] = {};
  QLineEdit* m_numParcelas = nullptr;
  QLineEdit* m_interParcelas = nullptr;
  QLineEdit* m_numDiaVencer = nullptr;
  QLineEdit* m_carencia = nullptr;
  QLineEdit* m_codForma = nullptr;
  QLineEdit* m_aumentoPreco1 = nullptr;
  QLineEdit* m_percAutorizado = nullptr;
  QLineEdit* m_percPerda = nullptr;
  QLineEdit* m_txEmissaoBoleto = nullptr;
  QLabel* m_lbPercAutorizado = nullptr;
  QLabel* m_lbPercPerda = nullptr;
  QCheckBox* m_desativado = nullptr;
  QCheckBox* m_geraLancCH = nullptr;
  QCheckBox* m_mudaPrazoMedio = nullptr;
  QCheckBox* m_utilizaConvenio = nullptr;
  QCheckBox* m_formaApenasReceber = nullptr;
  QCheckBox* m_gerarCxaTotal = nullptr;
  QCheckBox* m_utilizaLC = nullptr;
  QCheckBox* m_outros = nullptr;
  QGroupBox* m_gbTipoVenda = nullptr;
  QButtonGroup* m_tipoVenda = nullptr;
  QGroupBox* m_gbIntegracao = nullptr;
  QButtonGroup* m_tipoIntegracao = nullptr;
  QLabel* m_lbDiasCompensacao = nullptr;
  QLineEdit* m_diasCompensacao = nullptr;
  QWidget* m_pgBancos = nullptr;
  QWidget* m_pgCaixa = nullptr;
  QLineEdit* m_codBanco = nullptr;
  QLineEdit* m_codAgen = nullptr;
  QLineEdit* m_conta = nullptr;
  QLineEdit* m_contaCxa = nullptr;
  TComboLookup* m_mostraForma = nullptr;
  TComboLookup* m_mostraBanco = nullptr;
  TComboLookup* m_mostraAgencia = nullptr;
  TComboLookup* m_mostraConta = nullptr;
  TComboLookup* m_mostraCx = nullptr;
  // Bank (and agency) whose agencies (accounts) the combos hold.
  QString m_bancoAgencias;
  QString m_bancoAgenciaContas;

  // Fields hidden under module "RNF" (with their labels and notes).
  QList<QWidget*> m_camposModulo;
  QLabel* m_lbNumDiaVencer = nullptr;
  QLabel* m_lbCarencia = nullptr;
  // Older databases lack some CONDPAG columns: those are neither shown nor written.
  bool m_temNumParcelas = true;
  bool m_temVencerDia = true;
  bool m_temCarencia = true;

  bool m_emUso = false;
  // The row's older sale type (0, 1 or 2), kept when none is chosen; -1 none.
  int m_tipoVendaAntigo = -1;
};
