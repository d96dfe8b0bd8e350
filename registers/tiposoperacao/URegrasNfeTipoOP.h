#pragma once
// The NF-e notes of the operation-type register and the CFOP checks of Ok:
// which special invoice (adjustment, export, ICMS/ST/stock adjustment, future
// delivery, symbolic return, return of several orders) the type marks, what
// each choice forces or forbids on the other tabs, and the CFOP rules the
// confirmation runs before the row is written.
//
// The first half is pure: each check takes the few facts of the window it
// reads (TSituacaoNfeTipoOp) and answers the warning to show (empty: passes)
// with the control that takes the focus. The second half applies them to a
// TCadTipoOP: the Ok steps (FValidaPassoOkNfe, called from the window's
// FValidaPassoOk hook) and the click handlers of the NF-e tab's controls
// (PConectaRegrasNfe, called once the window is built).
#include <QString>
#include <QStringList>

class TCadTipoOP;
class TConexaoBanco;
enum class TPassoOkTipoOp;

// Items of "NF de ajuste ICMS/ST/Estoque".
enum TAjusteIcmsStNfe : int {
  kAjusteNaoUtiliza = 0,
  kAjusteCreditoAcumulado = 1,
  kAjusteRestituicaoEstoque = 2,
  kAjusteEstornoCredito = 3,
  kAjusteApropriacaoCredito = 4,
  kAjusteUtilizacaoCredito = 5,
  kAjusteRessarcimentoSt = 6,
  kAjusteRestituicaoSt = 7,
  kAjusteCreditamentoIcmsOp = 8
};

// The facts of the window the NF-e rules read. Radio groups as item indexes
// (-1: none); "Sim"/"Não" groups: 0 "Sim", 1 "Não".
struct TSituacaoNfeTipoOp {
  QString tipo;               // the kind's code ("1".."9", "A".."E")
  QString nop, nop2;          // the CFOP fields, "9999/9999"
  QString descricao;
  bool devVenda = false, devVendaHabilitada = true;
  bool devCmp = false, devCmpHabilitada = true;
  bool devSimbolica = false, devVariosPedidos = false;
  bool icms = false, atualEst = false;
  int geraRec = -1, geraPagar = -1, geraCtb = -1, geraLivros = -1;
  int ajusteIcmsSt = 0;
  bool ajusteIcmsStHabilitado = true;  // the chosen item's button is enabled
  int entregaFutura = 0;
  int exportacao = 0;
  QString estadoFilial;       // FILIAIS.ESTADO of the logged branch
  QString notaEspecifica;     // the chosen special note ("(Nenhum)" for none)
};

// A failed rule: the warning and the objectName of the control that takes
// the focus (with the tab brought forward); an empty warning passes.
struct TAvisoNfeTipoOp {
  QString aviso;
  QString controle;
  bool passou() const { return aviso.isEmpty(); }
};

// The two CFOPs of a field: half 0 is characters 1-4, half 1 characters 6-9,
// trimmed (blank halves are empty).
QString FMetadeCfopNfe(const QString& campo, int metade);
// Whether the field (or, for a list, either field) holds the CFOP in a half.
bool FCampoTemCfopNfe(const QString& campo, const QString& cfop);
// Whether the field is empty ("    /    ").
bool FCampoCfopVazioNfe(const QString& campo);

// The 81 return CFOPs (entries first, then exits).
const QStringList& FCfopsDevolucaoNfe();
// The return-CFOP check of one CFOP half at Ok (empty: passes).
QString FAvisoCfopDevolucao(const TSituacaoNfeTipoOp& s, const QString& metade);
// Ressarcimento de ICMS ST (option 6): the first failing rule.
TAvisoNfeTipoOp FAvisoRessarcimentoIcmsSt(const TSituacaoNfeTipoOp& s);
// Restituição de ICMS ST (option 7): whether the CFOPs fit 5603/6603.
bool FCfopRestituicaoIcmsStValido(const QString& nop, const QString& nop2);
// "Nota de crédito de ICMS": only CFOP 1949, alone.
QString FAvisoCfopCreditoIcms(const QString& nop, const QString& nop2);
// Export note against the kind and the branch's state.
QString FAvisoNotaExportacao(const TSituacaoNfeTipoOp& s);
// CFOPs 5929/6929 with "ICMS" checked.
QString FAvisoIcmsCfop5929(const TSituacaoNfeTipoOp& s);
// Future delivery: what the chosen item demands of kind, stock, ICMS and receivables.
QString FAvisoEntregaFutura(const TSituacaoNfeTipoOp& s);
// Options 1 and 2: the first CFOP among the allowed ones (lists of the
// CFOP_OPERACAO rows for the value "1" and "2"; nenhumaLinha: no row at all).
QString FAvisoCfopAjusteIcmsSt(int opcao, const QString& nop, const QStringList& permitidos1,
                               const QStringList& permitidos2, bool nenhumaLinha);
// Freight annulment: its CFOPs, then the rest of its configuration.
QString FAvisoCfopAnulacaoFrete(const QString& nop, const QString& nop2);
TAvisoNfeTipoOp FAvisoNotaAnulacaoFrete(const TSituacaoNfeTipoOp& s);
// Symbolic return: the warning of the first failing step (steps 2 to 4).
TAvisoNfeTipoOp FAvisoDevolucaoSimbolica(const TSituacaoNfeTipoOp& s);
// The question of the credit descriptions (options 4 and 5).
QString FPerguntaDescricaoCredito(bool apropriacao);
// The question of the "Restituição de ICMS ST" wizard (option 7).
QString FPerguntaRestituicaoIcmsSt();
// The ICMS ST/FEM ST wizard (items 1 and 2 of "ICMS ST/FEM ST - Decreto
// 47.547 (MG)"): its CFOP, kind, description, the warning for a CFOP missing
// from table CFOP and the question.
struct TApuracaoIcmsStNfe {
  QString cfop, tipo, descricao;
};
TApuracaoIcmsStNfe FParametrosApuracaoIcmsSt(int item);
QString FAvisoCfopApuracaoIcmsSt(int item);
QString FPerguntaApuracaoIcmsSt(int item);
// The question of the "Creditamento do ICMS OP" option (8) at Ok.
QString FPerguntaCreditamentoIcmsOp();
// The warning for the CFOPs of the type missing from table CFOP.
QString FAvisoCfopsNaoCadastrados(const QStringList& faltando);
// Whether the two CFOP fields are internal sales for the ICMS ST of sales to
// non-contributors: the first CFOP field begins with 5 (its second CFOP blank
// or 5); the second field blank, short or beginning with 5.
bool FCfopsIcmsStNaoContribuinte(const QString& nop, const QString& nop2);

// ---- applied to the window
// The facts of the window.
TSituacaoNfeTipoOp FSituacaoNfe(const TCadTipoOP& janela);
// The NF-e steps of Ok (the others answer true).
bool FValidaPassoOkNfe(TCadTipoOP& janela, TPassoOkTipoOp passo);
// Connects the click handlers of the NF-e tab's controls.
void PConectaRegrasNfe(TCadTipoOP& janela);
// Enables (disables) every NF-e option the kind allows.
void PHabilitaOpcoesNFe(TCadTipoOP& janela, bool habilita);
// The click of "NF de ajuste ICMS/ST/Estoque" (the wizards of each item).
void PAplicaAjusteIcmsSt(TCadTipoOP& janela);
// The checks of Ok, one by one.
bool FValidaRessarcimentoIcmsSt(TCadTipoOP& janela);
bool FValidaEntregaFutura(TCadTipoOP& janela);
bool FValidaDevolucaoSimbolica(TCadTipoOP& janela);
bool FValidaCfopDevolucao(TCadTipoOP& janela, const QString& metade);
bool FValidaNotaExportacao(TCadTipoOP& janela);
bool FValidaIcmsCfop5929(TCadTipoOP& janela);
bool FValidaCfopAjusteIcmsSt(TCadTipoOP& janela);
bool FValidaCfopCreditoIcms(TCadTipoOP& janela);
// The wizards Ok runs too: false stops Ok.
bool FConfiguraRestituicaoIcmsSt(TCadTipoOP& janela);
bool FConfiguraApuracaoIcmsSt(TCadTipoOP& janela);
// Option 8: with aplica the configuration is set at once; without it the user
// is asked first (true: confirmed and set).
bool FConfiguraCreditamentoIcmsOp(TCadTipoOP& janela, bool aplica);
// The NF-e tab shown in Alteração: only the option in use stays enabled.
void PHabilitaOpcoesNFeTela(TCadTipoOP& janela);
// The CFOPs of the type must be rows of table CFOP (a warning otherwise).
bool FValidaCfopCadastrado(TCadTipoOP& janela);
// The logged branch generates ICMS ST for internal sales to non-contributors
// (PARADIVEMP key GERARICMSSTNAOCONTRIBUINTE at 1).
bool FParametroIcmsStNaoContribuinte();
// The option "Gerar ICMS ST para vendas internas a Não Contribuinte" applies:
// the parameter, kinds 2 to 4, "ICMS" checked and internal-sale CFOPs.
bool FUsaIcmsStNaoContribuinte(const TCadTipoOP& janela);

// Clean tabs: with aplica the tab's clean values are set (true); without it,
// whether the tab already holds them. toleraNota accepts a chosen special note
// and "Abater contas a pagar" as clean.
bool PLimpaComplementos(TCadTipoOP& janela, bool aplica, bool toleraNota = false);
bool PLimpaIntegracao(TCadTipoOP& janela, bool aplica);
bool PLimpaPisCofins(TCadTipoOP& janela, bool aplica);
bool PLimpaGeracao(TCadTipoOP& janela, bool aplica);
bool PLimpaSped(TCadTipoOP& janela, bool aplica);
bool PLimpaNotasNFe(TCadTipoOP& janela, bool aplica);
bool PLimpaNotasNFeApuracao(TCadTipoOP& janela, bool aplica);
