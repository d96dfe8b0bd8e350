#pragma once
// The rules that bind the switches of the operation-type register to each
// other: the special invoice kinds ("Tipos de notas específicas") and what
// the DIFAL, FCP and freight-annulment notes force, the availability of the
// financial and integration switches by kind, mode and release, the
// "Complementos" options an ICMS-credit note does not use, the restricted or
// released alteration, the lock of types the pre-sales use, the click rules
// of single switches and the last questions asked before the row is written.
//
// The first half is pure (the availability of one switch for a situation);
// the second, TOpcoesTipoOP, applies the rules to a TCadTipoOP it is a child
// of. None of it writes the database.
#include <QObject>
#include <QString>
#include <QStringList>

class TCadTipoOP;
enum class TPassoOkTipoOp;

// The switches whose availability the special-note routines decide.
enum class TOpcaoDisponivelTipoOp {
  AtualizaEstoque,      // "Atualiza Estoque"
  GeraReceber,          // "Gera &Receber"
  GeraPagar,            // "Gera Contas a &Pagar"
  GeraContabilidade,    // "Gera &Contabilidade"
  IntegracaoBancaria,   // "Integração &Bancária" and "Integ. Com &Pré-Datados"
  IntegracaoCaixa,      // "Integração com o &Caixa"
  EmiteCheque,          // "&Emite Cheque"
  DeducaoBaseIss        // "Permite informar valor de dedução da base de ISS para NFS-e"
};

// The facts of the window the availability reads. Radio groups as item
// indexes (-1: none).
struct TSituacaoOpcoesTipoOp {
  QString tipo;                    // the kind's code ("1".."9", "A".."E")
  QString modo;                    // "I", "A", "E", "C" or empty when idle
  bool liberado = false;           // the release password was accepted
  bool usaFormaPagamento = false;  // "Usa forma de pagamento na emissão da nota fiscal ..."
  bool tipoDav = false;            // the type is the branch's DAV or pre-sale type
  bool moduloRestrito = false;     // the program runs as the "MXT" module
  int notaAjuste = 0, exportacao = 0, ajusteIcmsSt = 0;
  bool devSimbolica = false, devVariosPedidos = false;
};

// Mode "I", or mode "A" with the release given.
bool FModoEditavelTipoOp(const QString& modo, bool liberado);
// Whether the switch is editable in the situation (with its note not chosen).
bool FOpcaoDisponivelTipoOp(TOpcaoDisponivelTipoOp opcao, const TSituacaoOpcoesTipoOp& s);

// The seven special notes, in the order of their flags and columns.
enum TNotaEspecificaTipoOp : int {
  kNotaComplementoValor = 0,
  kNotaComplementoImportacao,
  kNotaFaturamentoECommerce,
  kNotaComplementoDifal,
  kNotaComplementoFcp,
  kNotaAnulacaoFrete,
  kNotaCreditoIcms
};
const QStringList& FNotasEspecificasTipoOp();

// The DIFAL note's CFOP: empty when it passes (a disabled or empty field, or
// one that begins with 6), else the warning.
QString FAvisoCfopDifal(bool nopHabilitado, const QString& nop);
// Whether a CFOP half of either field is 1949 (the ICMS-credit note of kind A).
bool FTemCfop1949(const QString& nop, const QString& nop2);
// "Antecipação do ICMS - Arroz": the first CFOP becomes 1949, the second kept.
QString FCfopAntecipacaoArroz(const QString& nop);

class TOpcoesTipoOP : public QObject {
  Q_OBJECT
public:
  explicit TOpcoesTipoOP(TCadTipoOP& janela);
  // The rules of a window (created with it).
  static TOpcoesTipoOP* de(const TCadTipoOP& janela);

  TSituacaoOpcoesTipoOp FSituacao() const;

  // ---- special notes
  void PSetNotaComplementoValor(bool valor);
  void PSetNotaComplementoImportacao(bool valor);
  void PSetNotaFaturamentoECommerce(bool valor);
  void PSetNotaComplementoDifal(bool valor);
  void PSetNotaComplementoFcp(bool valor);
  void PSetNotaAnulacaoFrete(bool valor);
  void PSetNotaCreditoIcms(bool valor);
  // The setter of a note by its position (TNotaEspecificaTipoOp).
  void PSetNotaEspecifica(int nota, bool valor);
  bool FNotaEspecifica(int nota) const;
  // Each forces its note's settings when the note is chosen, otherwise sets
  // the availability of the switches; false stops the confirmation.
  bool FAplicaNotaComplementoDifal();
  bool FAplicaNotaComplementoFcp();
  bool FAplicaNotaAnulacaoFrete();
  // The three routines once more, in their order, after the kind's rules
  // have opened the fields (the DIFAL CFOP is not warned about again).
  void PAplicaNotasEspeciais();
  void cmbNotasEspecificasChange();
  void cmbNotasEspecificasDropDown();

  // ---- groups of options
  void PHabilitaComplementos(bool habilita);
  void PHabilitaOpcoesCreditoIcms(bool habilita) { PHabilitaComplementos(habilita); }
  void PHabilitaNotaAjuste(bool habilita);
  void PHabilitaIcmsDesonerado(bool habilita);
  void PHabilitaRegistroE316(bool habilita);
  void PHabilitaPisCofinsIcms(bool habilita);

  // ---- alteration
  // What a restricted alteration leaves editable besides the description.
  void PAlteracaoRestrita();
  // What an accepted release password opens.
  void PAlteracaoLiberada();
  // The pre-sale lock: the warning, once per window.
  void PVerificaTipoDav();
  void PBloqueiaOpcoesDav() { PVerificaTipoDav(); }
  bool BloqueadoDav() const { return m_bloqueioDav; }
  // Whether the typed code is the branch's DAV or pre-sale type in use.
  bool FTipoDav() const;

  // ---- single switches
  void GeraRecClick();
  void NfVendaClick();
  void AtualEstClick();
  void chkContraNotaProdutorRuralClick();
  void ICMSClick();
  void ANTECIPAICMSARROZClick();
  void btnInfoComissaoClick();
  void chUsaFormaDePagamentoClick() {}
  // The description left with Enter during an operation must not be blank.
  void DescricaoExit();

  // ---- default cash account
  // Typing the account moves the list to it; choosing in the list (while it
  // has the focus) writes its key into the account.
  void ContaCxaChange();
  void MostraContaCxaClick();
  // True when the account is disabled, hidden, empty or in the list;
  // otherwise the information, the account emptied and focused.
  bool FValidaContaCaixa();

  // ---- tax-data partner
  bool FUsaParceiroTributario() const;
  bool FPossuiParceiroTributario() const { return FUsaParceiroTributario(); }
  // Shows the destination group for kinds 2, 3, 4 and B of a branch with a partner.
  void PMostraParceiroTributario();

  // ---- last questions before writing
  void PConfirmaCreditoDevolucaoVenda();
  void PConfirmaFinanceiroDevolucaoCompra();
  // The steps of Ok these rules answer (the others pass).
  bool FValidaPassoOk(TPassoOkTipoOp passo);

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PAplicaDisponibilidade();
  // The values a locking note forces, with their controls disabled.
  void PAplicaTravaNota(int nota);
  // A chosen note's lock (true); otherwise (false) the availability, with the
  // bank data, "&Emite Cheque" and the card options open as the pages are.
  bool FTravaNotaOuAbreFinanceiro(int nota);
  void PHabilitaCartao(bool habilita);
  void PHabilitaDadosBancarios(bool habilita);
  bool FAbasAbertas() const;

  TCadTipoOP& m_j;
  bool m_bloqueioDav = false;
};
