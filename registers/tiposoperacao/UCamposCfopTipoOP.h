#pragma once
// The CFOP fields of the operation-type register and the fiscal options that
// sit beside them: the two fields NOP and NOP2 ("9999/9999", up to four
// CFOPs), their checks when left with Enter and again before the row is
// written, the shortcut to the CFOP register, the NF-e adjustment note with
// its credit-transfer rule, the sale and purchase return options, the
// freight-ICMS advice and the focus moves among these fields.
//
// The first half is pure: each check reads the few facts of the window it
// needs (TSituacaoCfopTipoOp) and answers the warning to show with what
// happens to the fields (TAvisoCfopTipoOp; an empty warning passes). The
// second half, TCamposCfopTipoOP, applies them to a TCadTipoOP.
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;
class TCadTipoOP;

// A CFOP field in its edit layout: four characters, a slash, four
// characters, blanks as spaces ("    /    " when empty). Typed text without
// a slash fills the first four positions, then the last four; characters
// other than digits and spaces are dropped.
QString FCampoCfopNormalizado(const QString& texto);
// Slot 0 (characters 1-4) or 1 (characters 6-9) of a field, four characters.
QString FSlotCampoCfop(const QString& campo, int metade);
bool FSlotCfopVazio(const QString& slot);
// The 33 CFOPs an operation of kind E (CT-e) may carry.
const QStringList& FCfopsCTeValidos();

// The facts of the window the CFOP checks read.
struct TSituacaoCfopTipoOp {
  QString tipo;             // the kind's code ("1".."9", "A".."E")
  QString nop, nop2;        // the fields as typed
  QString notaEspecifica;   // the chosen special note
  bool antecipaIcmsArroz = false;
  QSet<QString> cadastrados;  // the CFOPs of the four slots found in table CFOP
};

// A refusal: the warning, the fields emptied, the field that takes the
// cursor ("NOP" or "NOP2") and whether "Dados Iniciais" is shown first. A
// silent refusal has no warning and still fails.
struct TAvisoCfopTipoOp {
  QString aviso;
  bool esvaziaNop = false;
  bool esvaziaNop2 = false;
  QString foco;
  bool dadosIniciais = false;
  bool silenciosa = false;
  bool passou() const { return aviso.isEmpty() && !silenciosa; }
};

// The message of a type that mixes 5929/6929 with other CFOPs.
QString FMensagemCfop5929();
// The checks of the first field that need no database (the credit-note,
// ICMS ST adjustment and freight-annulment rules excepted).
TAvisoCfopTipoOp FAvisoPrimeiroCampoCfop(const TSituacaoCfopTipoOp& s);
// The checks of the second field, likewise.
TAvisoCfopTipoOp FAvisoSegundoCampoCfop(const TSituacaoCfopTipoOp& s);
// Whether the fields carry a freight-annulment CFOP (5206 or 6206).
bool FCamposTemCfopAnulacaoFrete(const QString& nop, const QString& nop2);

// Only these two users open the CFOP register through the button beside the
// first field; the access level of the window does not widen it.
bool FUsuarioIncluiCfop(const QString& usuario);
// The description a credit transfer takes from its first CFOP.
QString FDescricaoTransferenciaCredito(const QString& primeiroSlot);

// ---- applied to the window
class TCamposCfopTipoOP {
public:
  // Connects the handlers of the fields (once, when the window is built).
  static void PConecta(TCadTipoOP& j);
  // The facts of the window (the registered CFOPs read from table CFOP).
  static TSituacaoCfopTipoOp FSituacao(TCadTipoOP& j);

  // The first (second) field's checks; porGravacao: called by the save.
  static bool NOPExit2(TCadTipoOP& j, bool porGravacao);
  static bool NOP2Exit2(TCadTipoOP& j, bool porGravacao);
  // The fields left with Enter.
  static void NOPExit(TCadTipoOP& j);
  static void NOP2Exit(TCadTipoOP& j);
  // The Ok step of the CFOP fields: the first when enabled, the second when
  // not empty.
  static bool FValidaCfopsOk(TCadTipoOP& j);

  // "Inclui Cfop´s".
  static void IncCfopClick(TCadTipoOP& j);

  // "Nota de Ajuste" and its credit-transfer rule.
  static void rdNfeCompClick(TCadTipoOP& j);
  static bool FValidaTransferenciaCredito(TCadTipoOP& j);

  // Returns of sales and purchases.
  static void PHabilitaFinanceiroDevolucao(TCadTipoOP& j);
  static void DevVendaClick(TCadTipoOP& j);
  static void DevCmpClick(TCadTipoOP& j);

  // "Frete incide sobre o ICMS" unchecked.
  static void ckFreteIncideICMSClick(TCadTipoOP& j);

  // Enter leaving "Livro Fiscal IPI", "Devolução de Consig." or "Ent. de Merc.
  // Consig." moves the cursor on; true when it did.
  static bool FMoveComEnter(TCadTipoOP& j, QWidget* foco);

private:
  static bool FAplica(TCadTipoOP& j, const TAvisoCfopTipoOp& a);
  static void PFocoCampo(TCadTipoOP& j, QWidget* campo, bool dadosIniciais);
  static bool FRegraAnulacaoFrete(TCadTipoOP& j);
  static void PSoNotaAjuste(TCadTipoOP& j);
};
