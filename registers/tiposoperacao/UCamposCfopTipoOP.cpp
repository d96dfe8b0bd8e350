/*
 * Checks the CFOP fields of an operation type and keeps the fiscal options beside them in step.
 * The free functions decide from plain values; the static methods gather those values from the
 * window, show the warning, empty fields and move the cursor. Leaving a field or saving runs one
 * path: the text is normalised, FSituacao takes a snapshot and queries the register, an FAviso
 * function judges it, and FAplica carries out the answer. The window's controls hold the state, so
 * a step that changes one control alters what later steps read. PConecta wires the click handlers,
 * but not the exit handlers or FMoveComEnter.
 */
#include "registers/tiposoperacao/UCamposCfopTipoOP.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UOpcoesTipoOP.h"
#include "registers/tiposoperacao/URegrasNfeTipoOP.h"
#include "registers/tiposoperacao/URegrasTipoOP.h"
#include "registers/cfop/UFCdCFOP.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace {

// An empty half. FValidaCfopsOk joins two of these with a slash to recognise an empty field, so
// the width must stay equal to the four characters ccMetade produces.
const QString kCcVazio = QStringLiteral("    ");
// These names are compared with the current text of cmbNotasEspecificas, so they must match its
// captions letter for letter, accents included.
const QString kCcNotaCreditoIcms = QStringLiteral("Nota de crédito de ICMS");
const QString kCcNotaAnulacaoFrete = QStringLiteral("Nota de anulação de frete");
const QString kCcNotaDifal = QStringLiteral("Nota de Complemento de DIFAL");
// Opens the direction warnings. Indexes 0 and 1 are the halves of NOP, 2 and 3 those of NOP2.
const QString kCcNomesSlots[4] = {QStringLiteral("Primeiro"), QStringLiteral("Segundo"), QStringLiteral("Terceiro"),
                                  QStringLiteral("Quarto")};

// Tests a kind code against a set written as a string. The length test is needed because
// contains() is true for an empty text, and a longer one such as "12" would match inside "1234".
bool ccEntre(const QString& tipo, const char* tipos)
{
  return tipo.size() == 1 && QString::fromLatin1(tipos).contains(tipo);
}

// Compares all four characters, so a half-typed "592 " does not count.
bool ccCfop5929(const QString& slot) { return slot == u"5929" || slot == u"6929"; }

// Keeps the positions of a half as an edit mask would: digits and spaces,
// four characters.
QString ccMetade(const QString& texto)
{
  // Filters first, then cuts and pads: "5.102" gives "5102" and "51" gives "51  ". Callers slice
  // by fixed positions, so the result must be exactly four characters.
  QString r;
  for (QChar c : texto)
    if (c.isDigit() || c == u' ') r += c;
  return r.left(4).leftJustified(4, u' ');
}

// The direction rule of a slot (0 to 3); an empty text passes.
QString ccAvisoDirecao(const QString& tipo, int indice, const QString& slot, bool difal)
{
  // A slot typed with a leading blank, such as " 510", is not empty but has a space as its first
  // character, so a sale kind refuses it.
  const bool vazio = FSlotCfopVazio(slot);
  const QChar d = vazio ? QChar() : slot.at(0);
  const QString nome = kCcNomesSlots[indice];
  // Kind C counts as outgoing only in the first field. In slots 2 and 3 it matches neither group
  // below and gets no direction rule.
  const bool saida = indice < 2 ? ccEntre(tipo, "1234BC") : ccEntre(tipo, "1234B");
  if (saida) {
    // A DIFAL note frees the first slot altogether, even when empty; the second slot is still
    // judged.
    if (indice == 0 && difal) return {};
    // The first half of each field is compulsory for outgoing kinds, the second optional: "
    // /5102" fails at index 0, "5102/    " passes.
    if (vazio) {
      if (indice == 0 || indice == 2)
        return nome + QStringLiteral(" CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.");
      return {};
    }
    if (d == u'5' || d == u'6' || d == u'7') return {};
    // A leading 9 passes for kinds 1 and 4, and for C in the first field; kinds 2, 3 and B refuse
    // it.
    if (d == u'9' && (indice < 2 ? ccEntre(tipo, "14C") : ccEntre(tipo, "14"))) return {};
    return nome + QStringLiteral(" CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.");
  }
  // Incoming kinds may leave a slot empty. Besides the 1, 2 and 3 named in the message, 8 also
  // passes, and 9 passes for kind 9 in the first field.
  if (ccEntre(tipo, "9AD")) {
    if (vazio) return {};
    if (d == u'1' || d == u'2' || d == u'3' || d == u'8') return {};
    if (d == u'9' && indice < 2 && tipo == u"9") return {};
    return nome + QStringLiteral(" CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.");
  }
  // Kinds outside both groups, such as E, have no direction rule.
  return {};
}

// By default the typed text stays for the user to correct; only a check that passes true for a
// flag has that field emptied.
TAvisoCfopTipoOp ccRecusa(const QString& aviso, const char* foco, bool dadosIniciais, bool esvaziaNop = false,
                          bool esvaziaNop2 = false)
{
  TAvisoCfopTipoOp a;
  a.aviso = aviso;
  a.foco = QString::fromLatin1(foco);
  a.dadosIniciais = dadosIniciais;
  a.esvaziaNop = esvaziaNop;
  a.esvaziaNop2 = esvaziaNop2;
  return a;
}

// The caller's opening text must end with a quotation mark, since the fixed part begins by closing
// it.
QString ccNaoCadastrada(const QString& inicio, const QString& slot)
{
  return inicio + slot +
         QStringLiteral("\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma natureza de "
                        "operação que já esteja cadastrada.");
}

} // namespace

// ------------------------------------------------------------------ pure part

QString FCampoCfopNormalizado(const QString& texto)
{
  // Cutting at the slash keeps a short first half from borrowing digits of the second: "51/6102"
  // gives "51  /6102", while "516102" gives "5161/02  ". Either way the result has nine
  // characters.
  const int barra = texto.indexOf(u'/');
  if (barra >= 0) return ccMetade(texto.left(barra)) + u'/' + ccMetade(texto.mid(barra + 1));
  QString digitos;
  for (QChar c : texto)
    if (c.isDigit() || c == u' ') digitos += c;
  return ccMetade(digitos.left(4)) + u'/' + ccMetade(digitos.mid(4));
}

// Normalises before cutting, so raw and normalised text give the same slot and offset 5 is right
// in both cases: "5102" yields "5102" for half 0 and four blanks for half 1. Any value other than
// 0 means the second half.
QString FSlotCampoCfop(const QString& campo, int metade)
{
  return FCampoCfopNormalizado(campo).mid(metade == 0 ? 0 : 5, 4);
}

// Trims, so the four blanks of an empty half count as empty.
bool FSlotCfopVazio(const QString& slot) { return slot.trimmed().isEmpty(); }

const QStringList& FCfopsCTeValidos()
{
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const QStringList lista = {
    QStringLiteral("1206"), QStringLiteral("2206"), QStringLiteral("3206"), QStringLiteral("5206"),
    QStringLiteral("5351"), QStringLiteral("5352"), QStringLiteral("5353"), QStringLiteral("5354"),
    QStringLiteral("5355"), QStringLiteral("5356"), QStringLiteral("5357"), QStringLiteral("5359"),
    QStringLiteral("5360"), QStringLiteral("5601"), QStringLiteral("5602"), QStringLiteral("5603"),
    QStringLiteral("5605"), QStringLiteral("5606"), QStringLiteral("5932"), QStringLiteral("5949"),
    QStringLiteral("6206"), QStringLiteral("6351"), QStringLiteral("6352"), QStringLiteral("6353"),
    QStringLiteral("6354"), QStringLiteral("6355"), QStringLiteral("6356"), QStringLiteral("6357"),
    QStringLiteral("6359"), QStringLiteral("6360"), QStringLiteral("6603"), QStringLiteral("6932"),
    QStringLiteral("6949")};
  return lista;
}

QString FMensagemCfop5929()
{
  return QStringLiteral(
    "O tipo de operação para nota referenciando cupom fiscal ou nota fiscal de cupom eletrônico (NFCE) deve ter "
    "apenas o CFOP 5929 ou 6929.\rDessa forma, não será permitido o uso desses dois CFOPs juntamente com outros. "
    "\rPor favor, utilize o CFOP 5929 ou 6929 num tipo de operação em que esse seja o único CFOP a ser utilizado.");
}

// The first failing check answers. The blank check must precede the equality check, because two
// empty halves are equal and would be reported as a duplicate. The register check precedes the
// direction check, so an unknown code is refused and emptied before its first digit is judged.
TAvisoCfopTipoOp FAvisoPrimeiroCampoCfop(const TSituacaoCfopTipoOp& s)
{
  const QString campo = FCampoCfopNormalizado(s.nop);
  const QString p = FSlotCampoCfop(campo, 0);
  const QString g = FSlotCampoCfop(campo, 1);
  // The rule works both ways: "5929/5102" and "5102/5929" are refused, while 5929 beside an empty
  // half or beside 6929 passes. NOP2 is not looked at here; the second field's check covers that
  // mix.
  if ((ccCfop5929(p) && !FSlotCfopVazio(g) && !ccCfop5929(g)) ||
      (ccCfop5929(g) && !FSlotCfopVazio(p) && !ccCfop5929(p)))
    return ccRecusa(FMensagemCfop5929(), "NOP", false, true);
  if (FSlotCfopVazio(p) && FSlotCfopVazio(g))
    return ccRecusa(QStringLiteral("O campo \"CFOP\" não pode ficar em branco."), "NOP", true);
  if (p == g)
    return ccRecusa(QStringLiteral("Você está utilizando a Natureza de Operação \"") + p +
                      QStringLiteral("\" duas vezes. Favor informar este campo corretamente."),
                    "NOP", true, true);
  // Empty halves are skipped; after the two checks above at most one of them is empty.
  for (const QString& slot : {p, g})
    if (!FSlotCfopVazio(slot) && !s.cadastrados.contains(slot))
      return ccRecusa(ccNaoCadastrada(QStringLiteral("A Natureza de Operação \""), slot), "NOP", true, true);
  // Direction refusals leave the text in place, unlike the duplicate and register refusals, which
  // empty the field.
  const bool difal = s.notaEspecifica == kCcNotaDifal;
  for (int i = 0; i < 2; ++i) {
    const QString aviso = ccAvisoDirecao(s.tipo, i, i == 0 ? p : g, difal);
    if (!aviso.isEmpty()) return ccRecusa(aviso, "NOP", true);
  }
  // Only the first half satisfies this rule: "    /1949" is refused.
  if (s.tipo == u"D" && s.antecipaIcmsArroz && p != u"1949")
    return ccRecusa(QStringLiteral("Para tipo de operação \"Antecipação do ICMS - Arroz\", \ro primeiro CFOP deverá "
                                   "ser obrigatóriamente 1949."),
                    "NOP", true);
  return {};
}

// Judges the second field against the first, so both are normalised here. As in the first field's
// check, the first failure answers.
TAvisoCfopTipoOp FAvisoSegundoCampoCfop(const TSituacaoCfopTipoOp& s)
{
  const QString campo1 = FCampoCfopNormalizado(s.nop);
  const QString campo2 = FCampoCfopNormalizado(s.nop2);
  const QString p = FSlotCampoCfop(campo1, 0), g = FSlotCampoCfop(campo1, 1);
  const QString t = FSlotCampoCfop(campo2, 0), q = FSlotCampoCfop(campo2, 1);
  // An empty field fails without a message, so NOP2Exit2 stops before the freight rule.
  if (FSlotCfopVazio(t) && FSlotCfopVazio(q)) {
    TAvisoCfopTipoOp a;
    a.silenciosa = true;
    return a;
  }
  const bool primeiroCompleto = !FSlotCfopVazio(p) && !FSlotCfopVazio(g);
  // A 5929 or 6929 in the first field leaves no room for any code here. One typed here gets this
  // message only when the first field is full; with "5102/    " above, the next check answers
  // instead.
  if (ccCfop5929(p) || ccCfop5929(g) || ((ccCfop5929(t) || ccCfop5929(q)) && primeiroCompleto))
    return ccRecusa(FMensagemCfop5929(), "NOP2", false, false, true);
  // Empties NOP2 but sends the cursor to NOP, whose free half must be filled first.
  if (!primeiroCompleto)
    return ccRecusa(QStringLiteral("Caso deseje entrar com dois ou mais CFOPs, utilize o campo acima."), "NOP", false,
                    false, true);
  // Blanks are not repeats. The two halves of the first field are not compared with each other
  // here, since FAvisoPrimeiroCampoCfop does that.
  const auto repete = [](const QString& a, const QString& b) { return !FSlotCfopVazio(a) && a == b; };
  if (repete(t, q) || repete(t, p) || repete(t, g) || repete(q, p) || repete(q, g))
    return ccRecusa(QStringLiteral("Você está utilizando a mesma Natureza de Operação duas vezes. Favor verificar "
                                   "estes campos corretamente."),
                    "NOP2", false, false, true);
  for (const QString& slot : {t, q})
    if (!FSlotCfopVazio(slot) && !s.cadastrados.contains(slot))
      return ccRecusa(ccNaoCadastrada(QStringLiteral("A natureza de operação \""), slot), "NOP2", false, false, true);
  // Indexes 2 and 3 select the wording and the narrower kind sets in ccAvisoDirecao. The DIFAL
  // exemption is passed as false because it concerns only the first slot.
  for (int i = 2; i < 4; ++i) {
    const QString aviso = ccAvisoDirecao(s.tipo, i, i == 2 ? t : q, false);
    // "Dados Iniciais" is forced for outgoing kinds; for the others PFocoCampo changes page only
    // when the current one does not hold the field.
    if (!aviso.isEmpty()) return ccRecusa(aviso, "NOP2", ccEntre(s.tipo, "1234B"));
  }
  return {};
}

// One matching half among the four is enough, and raw text will do because FSlotCampoCfop
// normalises it.
bool FCamposTemCfopAnulacaoFrete(const QString& nop, const QString& nop2)
{
  for (const QString& campo : {nop, nop2})
    for (int i = 0; i < 2; ++i) {
      const QString slot = FSlotCampoCfop(campo, i);
      if (slot == u"5206" || slot == u"6206") return true;
    }
  return false;
}

// An exact comparison: "mestre" in small letters is not accepted.
bool FUsuarioIncluiCfop(const QString& usuario) { return usuario == u"MESTRE" || usuario == u"ADMIN"; }

// Any other slot, an empty one included, takes the general text. FValidaTransferenciaCredito
// relies on that, since it writes the description before judging the CFOP.
QString FDescricaoTransferenciaCredito(const QString& primeiroSlot)
{
  if (primeiroSlot == u"5601") return QStringLiteral("Transferência de Crédito Acumulado de ICMS");
  if (primeiroSlot == u"5602") return QStringLiteral("Transferência de Saldo Credor do ICMS");
  return QStringLiteral("Transferência de Crédito de ICMS");
}

// ------------------------------------------------------------------ applied to the window

TSituacaoCfopTipoOp TCamposCfopTipoOP::FSituacao(TCadTipoOP& j)
{
  // The texts are copied as they stand; the checks normalise them again, so a field not yet
  // normalised also works.
  TSituacaoCfopTipoOp s;
  s.tipo = j.FTipoOperacao();
  s.nop = j.NOP->text();
  s.nop2 = j.NOP2->text();
  s.notaEspecifica = j.cmbNotasEspecificas->currentText();
  s.antecipaIcmsArroz = j.ANTECIPAICMSARROZ->isChecked();
  QStringList lista;
  for (const QString& campo : {s.nop, s.nop2})
    for (int i = 0; i < 2; ++i)
      if (const QString slot = FSlotCampoCfop(campo, i); !FSlotCfopVazio(slot)) lista << slot;
  // With no slot filled there is nothing to look up, and the list's first() below needs at least
  // one entry.
  if (!lista.isEmpty()) {
    try {
      TConsulta c(j.tabela()->conexao());
      c.setSQL(QStringLiteral("SELECT CFOP FROM CFOP WHERE CFOP IN (:C0, :C1, :C2, :C3)"));
      // All four parameters must have a value, so missing ones repeat the first code: "5102/6102"
      // binds 5102, 6102, 5102, 5102. A repeat inside IN does not change the rows found.
      for (int i = 0; i < 4; ++i)
        c.ParamByName(QStringLiteral("C%1").arg(i)).setAsString(lista.value(i, lista.first()));
      c.Open();
      for (; !c.Eof(); c.Next()) s.cadastrados.insert(c.Fields(0).AsString());
    } catch (const EErro& e) {
      // Unreadable, the register counts as empty: the codes are refused.
      TMessageUtil::FErro(e.mensagem());
    }
  }
  return s;
}

// The page is changed before the focus, so the field is on the visible page when the cursor goes
// to it. A null field is ignored.
void TCamposCfopTipoOP::PFocoCampo(TCadTipoOP& j, QWidget* campo, bool dadosIniciais)
{
  if (!campo) return;
  if (dadosIniciais || !j.PageControl1->currentWidget()->isAncestorOf(campo))
    j.PageControl1->setCurrentWidget(j.TabDadInic);
  TMessageUtil::PFoco(campo);
}

// Returns true only for a passed check. The message comes before the emptying, and the focus last;
// a focus name other than "NOP2" means NOP.
bool TCamposCfopTipoOP::FAplica(TCadTipoOP& j, const TAvisoCfopTipoOp& a)
{
  if (a.passou()) return true;
  if (a.silenciosa) return false;
  TMessageUtil::FAlerta(a.aviso);
  if (a.esvaziaNop) j.NOP->clear();
  if (a.esvaziaNop2) j.NOP2->clear();
  PFocoCampo(j, a.foco == u"NOP2" ? j.NOP2 : j.NOP, a.dadosIniciais);
  return false;
}

// The freight-annulment flag follows the CFOPs and the chosen note; a flag
// that ends set needs a 5206 or 6206 and selects the annulment note.
bool TCamposCfopTipoOP::FRegraAnulacaoFrete(TCadTipoOP& j)
{
  const QString nota = j.cmbNotasEspecificas->currentText();
  // Either sign is enough: a 5206 or 6206 in any slot, or the note chosen in the list. When
  // neither holds, the flag is cleared below and the rule passes.
  const bool anulacao = FCamposTemCfopAnulacaoFrete(j.NOP->text(), j.NOP2->text()) || nota == kCcNotaAnulacaoFrete;
  if (TOpcoesTipoOP* opcoes = TOpcoesTipoOP::de(j)) opcoes->PSetNotaAnulacaoFrete(anulacao);
  if (!anulacao) return true;
  // Reached with the note chosen but no matching CFOP: the note with "5102/    " empties both
  // fields and fails.
  if (!FCamposTemCfopAnulacaoFrete(j.NOP->text(), j.NOP2->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Para nota de anulação de frete deve ser usado os CFOPs 5206 ou 6206."));
    j.NOP->clear();
    j.NOP2->clear();
    PFocoCampo(j, j.NOP, true);
    return false;
  }
  // The reverse case: "5206/    " without the note selects it. If the list has no such item the
  // selection stays and the rule still passes.
  if (nota != kCcNotaAnulacaoFrete) {
    const int i = j.cmbNotasEspecificas->findText(kCcNotaAnulacaoFrete);
    if (i >= 0) j.cmbNotasEspecificas->setCurrentIndex(i);
  }
  return true;
}

// The normalised text is written back first, so each later check reads the nine-character layout.
// Every check shows its own refusal, and a false return means the remaining ones did not run.
bool TCamposCfopTipoOP::NOPExit2(TCadTipoOP& j, bool porGravacao)
{
  j.NOP->setText(FCampoCfopNormalizado(j.NOP->text()));
  // Kind A with the credit note has its own CFOP rule, which must pass before the general checks;
  // passing it does not replace them.
  if (j.FTipoOperacao() == u"A" && j.cmbNotasEspecificas->currentText() == kCcNotaCreditoIcms &&
      !FValidaCfopCreditoIcms(j))
    return false;
  if (!FAplica(j, FAvisoPrimeiroCampoCfop(FSituacao(j)))) return false;
  // The ICMS ST adjustment's CFOPs, where the database keeps a list of them.
  if (FExisteTabela(j.tabela()->conexao(), QStringLiteral("CFOP_OPERACAO")) && !FValidaCfopAjusteIcmsSt(j))
    return false;
  // The save stops here, because the freight rule may change the chosen note, which belongs to
  // editing the field.
  if (porGravacao) return true;
  return FRegraAnulacaoFrete(j);
}

// Follows the first field's sequence without the ICMS ST table. An empty NOP2 also returns false,
// through the silent refusal, so callers must not read false as proof that a warning was shown.
bool TCamposCfopTipoOP::NOP2Exit2(TCadTipoOP& j, bool porGravacao)
{
  j.NOP2->setText(FCampoCfopNormalizado(j.NOP2->text()));
  if (j.FTipoOperacao() == u"A" && j.cmbNotasEspecificas->currentText() == kCcNotaCreditoIcms &&
      !FValidaCfopCreditoIcms(j))
    return false;
  if (!FAplica(j, FAvisoSegundoCampoCfop(FSituacao(j)))) return false;
  if (porGravacao) return true;
  return FRegraAnulacaoFrete(j);
}

void TCamposCfopTipoOP::NOPExit(TCadTipoOP& j)
{
  // NOPExit2 must run first, as its freight rule may have just selected the annulment note that
  // decides whether the DIFAL settings apply.
  if (!j.NOP->isEnabled() || !NOPExit2(j, false)) return;
  if (j.FTipoOperacao() != u"E") {
    // Unless the type became a freight annulment, the DIFAL note's settings.
    TOpcoesTipoOP* opcoes = TOpcoesTipoOP::de(j);
    if (opcoes && !opcoes->FNotaEspecifica(kNotaAnulacaoFrete)) opcoes->FAplicaNotaComplementoDifal();
    return;
  }
  // Kind E only: each filled slot of both fields is held against the CT-e list. The first one
  // outside it gives a single warning and ends the loop; the texts stay as typed.
  for (const QString& campo : {j.NOP->text(), j.NOP2->text()})
    for (int i = 0; i < 2; ++i) {
      const QString slot = FSlotCampoCfop(campo, i);
      if (!FSlotCfopVazio(slot) && !FCfopsCTeValidos().contains(slot)) {
        TMessageUtil::FAlerta(QStringLiteral("Existem CFOPs inválidos para emissão de CT-e."));
        PFocoCampo(j, j.NOP, false);
        return;
      }
    }
}

void TCamposCfopTipoOP::NOP2Exit(TCadTipoOP& j)
{
  // The answer can be dropped: NOP2Exit2 has already shown what there was to show and moved the
  // cursor.
  if (j.NOP2->isEnabled()) NOP2Exit2(j, false);
}

// The first field goes first because the second one's rules depend on it. NOP2 is normalised
// before the comparison, so "", "/" and nine-character blanks all count as empty; without this
// guard the silent refusal would block the save with no message.
bool TCamposCfopTipoOP::FValidaCfopsOk(TCadTipoOP& j)
{
  if (j.NOP->isEnabled() && !NOPExit2(j, true)) return false;
  if (FCampoCfopNormalizado(j.NOP2->text()) != kCcVazio + u'/' + kCcVazio && !NOP2Exit2(j, true)) return false;
  return true;
}

void TCamposCfopTipoOP::IncCfopClick(TCadTipoOP& /*j*/)
{
  if (!FUsuarioIncluiCfop(UsuarioAtual)) {
    TMessageUtil::FInformacao(QStringLiteral(
      "Só os usuários MESTRE ou ADMIN podem acessar este cadastro através\rdeste botão. No menu principal dos Livros "
      "Fiscais outros usuários\rliberados também poderão fazê-lo!"));
    return;
  }
  // One register, owned by the application, shown without waiting.
  FJanelaUnica<TFCdCFOP>(nullptr)->show();
}

// ------------------------------------------------------------------ NF-e adjustment note

void TCamposCfopTipoOP::PSoNotaAjuste(TCadTipoOP& j)
{
  // The adjustment group is enabled after the general switch-off, so the user can still go back to
  // item 0, which enables the options again.
  PHabilitaOpcoesNFe(j, false);
  j.rdNfeComp->setEnabled(true);
}

void TCamposCfopTipoOP::rdNfeCompClick(TCadTipoOP& j)
{
  // Under options "C" and "E" a click changes no other field.
  if (j.Opcao() == u"C" || j.Opcao() == u"E") return;
  const int item = j.rdNfeComp->ItemIndex();
  // Away from the NF-e page, an item equal to the stored NFEAJUSTE counts as unchanged: with "2"
  // stored and item 2 selected, the description and CFOP are not overwritten. An empty stored
  // value never matches, and on the NF-e page the item is always applied.
  if (j.PageControl1->currentWidget() != j.TabNfe && j.tabela() && !j.tabela()->IsEmpty()) {
    const QString gravado = j.tabela()->texto(QStringLiteral("NFEAJUSTE")).trimmed();
    if (!gravado.isEmpty() && gravado == QString::number(item)) return;
  }
  switch (item) {
  case 1:
    // The result is not needed, since the method shows its messages and corrects the fields
    // itself.
    FValidaTransferenciaCredito(j);
    break;
  case 2:
    TMessageUtil::FInformacao(QStringLiteral(
      "Conforme legislação tributária RICMS/2002, anexo XV Art. 4º, a descrição e o CFOP \rserão alterados para "
      "\"ICMS Serviço de Transporte/ST\" e 5949, respectivamente."));
    j.Descricao->setText(QStringLiteral("ICMS Serviço de Transporte/ST"));
    // Written in the normalised layout, "5949", a slash and four blanks.
    j.NOP->setText(QStringLiteral("5949/    "));
    j.NOP2->clear();
    PSoNotaAjuste(j);
    break;
  case 3:
    PSoNotaAjuste(j);
    break;
  case 0:
    PHabilitaOpcoesNFe(j, true);
    break;
  default:
    break;
  }
}

// Returns true at once unless item 1 is selected. Otherwise it changes the window as it goes:
// description and kind are set before the CFOPs are judged, and stay set after a refusal.
bool TCamposCfopTipoOP::FValidaTransferenciaCredito(TCadTipoOP& j)
{
  if (j.rdNfeComp->ItemIndex() != 1) return true;
  const QString p = FSlotCampoCfop(j.NOP->text(), 0);
  j.Descricao->setText(FDescricaoTransferenciaCredito(p));
  if (j.FTipoOperacao() != u"C") {
    // The position comes from the list of kinds, so it follows a change in their order; a missing
    // "C" gives -1 and leaves the kind alone.
    const int i = int(FTiposOperacaoOrdem().indexOf(QStringLiteral("C")));
    if (i >= 0) j.TpOperacao->setItemIndex(i);
    TMessageUtil::FInformacao(QStringLiteral(
      "O tipo de operação de transferência de crédito deve ser configurado como \"C - Nota de Compl. de Saída\".\r\r"
      "O tipo de operação foi alterado para \"C - Nota de Compl. de Saída\"."));
  }
  // Two facts on the other three slots: whether any is filled, and whether all four are empty.
  bool outros = false;
  bool todosVazios = FSlotCfopVazio(p);
  for (const QString& slot : {FSlotCampoCfop(j.NOP->text(), 1), FSlotCampoCfop(j.NOP2->text(), 0),
                              FSlotCampoCfop(j.NOP2->text(), 1)}) {
    outros = outros || !FSlotCfopVazio(slot);
    todosVazios = todosVazios && FSlotCfopVazio(slot);
  }
  const bool transferencia = p == u"5601" || p == u"5602";
  // "5601/5102" is cut back to "5601/    ". "5102/5601" does not stop here, because the first slot
  // is not a transfer code; it falls to the refusal below.
  if ((transferencia && outros) || todosVazios) {
    TMessageUtil::FInformacao(
      QStringLiteral("Transferência de Crédito será feita com apenas 1(um) CFOP cadastrado (5601 ou 5602)."));
    j.NOP->setText(p + QStringLiteral("/    "));
    j.NOP2->clear();
    PSoNotaAjuste(j);
    PFocoCampo(j, j.NOP, true);
    return false;
  }
  if (!transferencia) {
    TMessageUtil::FInformacao(QStringLiteral(
      "Conforme legislação tributária RICMS/2002, anexo VII Art. 10º e decreto 45.251 de 18/12/2009\ro CFOP inserido "
      "não é válido para Transferência de Crédito."));
    // An unfit code also takes the choice back to item 0, so the transfer has to be chosen again
    // once the CFOP is right.
    j.rdNfeComp->setItemIndex(0);
    j.NOP->clear();
    j.NOP2->clear();
    PSoNotaAjuste(j);
    PFocoCampo(j, j.NOP, true);
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ returns

void TCamposCfopTipoOP::PHabilitaFinanceiroDevolucao(TCadTipoOP& j)
{
  // Recomputes what is enabled without the resets of the click handlers: RgAbFinDevNF keeps its
  // item here, while DevCmpClick puts it back to 0.
  const QString t = j.FTipoOperacao();
  if (j.DevCmp->isChecked() && j.DevCmp->isEnabled()) {
    j.RgAbFinDevNF->setEnabled(true);
    j.ckbDevSimbolica->setEnabled(false);
    j.ckbDevSimbolica->setChecked(false);
    j.chkDevVariosPedidos->setEnabled(false);
  } else {
    j.RgAbFinDevNF->setEnabled(false);
    // The symbolic return is opened only for kind B and the multiple-order return only for kind A;
    // other kinds keep the state they had.
    if (t == u"B") j.ckbDevSimbolica->setEnabled(true);
    if (t == u"A") j.chkDevVariosPedidos->setEnabled(true);
  }
  // Must come last, because it reads the group set above: the box is open only while the group is
  // enabled and on item 0.
  j.CbAbateOutrasDespesasDevCompra->setEnabled(j.RgAbFinDevNF->isEnabled() && j.RgAbFinDevNF->ItemIndex() == 0);
}

void TCamposCfopTipoOP::DevVendaClick(TCadTipoOP& j)
{
  const QString t = j.FTipoOperacao();
  // The two returns exclude each other. setChecked() does not emit clicked, so DevCmpClick does
  // not run and the financial group has to be adjusted here.
  if (j.DevVenda->isChecked()) j.DevCmp->setChecked(false);
  if (j.DevCmp->isChecked() && j.DevCmp->isEnabled()) {
    j.RgAbFinDevNF->setEnabled(true);
    j.chkDevVariosPedidos->setEnabled(true);
  } else {
    j.RgAbFinDevNF->setEnabled(false);
    j.RgAbFinDevNF->setItemIndex(0);
    if (t == u"B") j.ckbDevSimbolica->setEnabled(true);
  }
  j.CbAbateOutrasDespesasDevCompra->setEnabled(j.RgAbFinDevNF->isEnabled() && j.RgAbFinDevNF->ItemIndex() == 0);
  // With NF-e in use, a return of several orders requires a sale return, so unticking is undone.
  // This precedes the receivable rule, which must see the restored tick.
  if (!j.DevVenda->isChecked() && j.UtilizaNFe() && j.chkDevVariosPedidos->isChecked()) {
    TMessageUtil::FAlerta(QStringLiteral(
      "O parâmetro \"Devolução de nota de vários pedidos\" na aba NF-e está marcado, por esse motivo o parâmetro "
      "\"Devolução de Vendas\" deverá permanecer marcado."));
    j.DevVenda->setChecked(true);
  }
  // Applies only under options "I" and "A", and only to an enabled group standing on item 0.
  if ((j.Opcao() == u"I" || j.Opcao() == u"A") && j.DevVenda->isChecked() && j.GeraRec->isEnabled() &&
      j.GeraRec->ItemIndex() == 0) {
    TMessageUtil::FInformacao(QStringLiteral("Para devolução de vendas o tipo de operação não gera receber."));
    j.GeraRec->setItemIndex(1);
  }
}

void TCamposCfopTipoOP::DevCmpClick(TCadTipoOP& j)
{
  const QString t = j.FTipoOperacao();
  // Unticked first, so both returns are never ticked together when the rest runs.
  if (j.DevCmp->isChecked()) j.DevVenda->setChecked(false);
  if (j.DevCmp->isChecked() && j.DevCmp->isEnabled()) {
    j.RgAbFinDevNF->setEnabled(true);
    if (t == u"B") j.CkStDadosAdicNaoDestaca->setEnabled(true);
    // Unticked as well as disabled, so no choice remains that the user could not take back.
    for (QCheckBox* c : {j.ckbDevSimbolica, j.chkDevVariosPedidos}) {
      c->setEnabled(false);
      c->setChecked(false);
    }
    j.chkTruncaVlrDevCompra->setVisible(true);
    j.chkTruncaVlrDevCompra->setEnabled(true);
  } else {
    j.RgAbFinDevNF->setEnabled(false);
    j.RgAbFinDevNF->setItemIndex(0);
    for (QCheckBox* c : {j.CbAbateOutrasDespesasDevCompra, j.CkStDadosAdicNaoDestaca}) {
      c->setEnabled(false);
      c->setChecked(false);
    }
    // Unticked before it is hidden, so an invisible box holds no choice.
    j.chkTruncaVlrDevCompra->setChecked(false);
    j.chkTruncaVlrDevCompra->setVisible(false);
    if (t == u"B") j.ckbDevSimbolica->setEnabled(true);
    if (t == u"A") j.chkDevVariosPedidos->setEnabled(true);
  }
  j.CbAbateOutrasDespesasDevCompra->setEnabled(j.RgAbFinDevNF->isEnabled() && j.RgAbFinDevNF->ItemIndex() == 0);
  if (j.chkContraNotaProdutorRural->isChecked()) {
    TMessageUtil::FInformacao(
      QStringLiteral("Para devolução de vendas o contra nota de produtor rural não pode está,  marcado."));
    j.DevCmp->setEnabled(false);
  }
}

void TCamposCfopTipoOP::ckFreteIncideICMSClick(TCadTipoOP& j)
{
  // Advice only: the box stays unticked, and nothing is said when it is disabled, ticked or NF-e
  // is not in use.
  if (!j.ckFreteIncideICMS->isEnabled() || !j.UtilizaNFe() || j.ckFreteIncideICMS->isChecked()) return;
  const int mg = j.rdNfeApuracaoICMSST->ItemIndex();
  // Items 1 and 2 of the ICMS ST group silence the advice.
  if (mg == 1 || mg == 2) return;
  TMessageUtil::FInformacao(QStringLiteral(
    "Para emissão de NF-e é aconselhável que o parâmetro \"Frete incide sobre o ICMS\" esteja marcado."));
}

// A false return means the cursor was not moved, so the caller still has to deal with Enter.
bool TCamposCfopTipoOP::FMoveComEnter(TCadTipoOP& j, QWidget* foco)
{
  if (!j.EmOperacao() || !foco) return false;
  const QString t = j.FTipoOperacao();
  // The focus is usually on a button inside a group, so descendants count as well as the group
  // itself.
  const auto dentro = [foco](QWidget* w) { return w && (foco == w || w->isAncestorOf(foco)); };
  // The page is shown before the test, because isVisibleTo() is false for a control on a page that
  // is not current.
  const auto vaiPara = [&j](QWidget* aba, QWidget* w) {
    if (aba) j.PageControl1->setCurrentWidget(aba);
    if (!w->isEnabled() || !w->isVisibleTo(&j)) return false;
    w->setFocus();
    return true;
  };
  if (dentro(j.GeraLivIPI)) {
    if (t == u"1") return vaiPara(j.TabComp, j.BaixaOrc);
    if (ccEntre(t, "234A")) return vaiPara(j.TabComp, j.AtualEst);
    return false;
  }
  if (dentro(j.DevolConsig)) {
    if (t != u"1" || SistemaAtual == u"RNF") return false;
    // With nothing selected the index is -1; it becomes 0, so the first button takes the cursor.
    const int i = qMax(0, j.IntBan->ItemIndex());
    return j.IntBan->botao(i) && vaiPara(j.TabInt, j.IntBan->botao(i));
  }
  if (dentro(j.EntConsig)) {
    if (!ccEntre(t, "9A")) return false;
    return vaiPara(nullptr, j.BtOk);
  }
  return false;
}

void TCamposCfopTipoOP::PConecta(TCadTipoOP& j)
{
  // The window is also the context object of each connection, so Qt drops them when it is
  // destroyed. A second call would make every handler run twice.
  TCadTipoOP* p = &j;
  // "9999/9999": digits and spaces on each side of the slash.
  for (QLineEdit* e : {j.NOP, j.NOP2})
    e->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,4}/?[0-9 ]{0,4}")), e));
  QObject::connect(j.IncCfop, &QPushButton::clicked, p, [p] { IncCfopClick(*p); });
  // Each button of the group is connected by itself. clicked comes from a user's click, not from
  // setChecked().
  for (int i = 0; i < j.rdNfeComp->quantidade(); ++i)
    QObject::connect(j.rdNfeComp->botao(i), &QAbstractButton::clicked, p, [p] { rdNfeCompClick(*p); });
  QObject::connect(j.DevVenda, &QAbstractButton::clicked, p, [p] { DevVendaClick(*p); });
  QObject::connect(j.DevCmp, &QAbstractButton::clicked, p, [p] { DevCmpClick(*p); });
  QObject::connect(j.ckFreteIncideICMS, &QAbstractButton::clicked, p, [p] { ckFreteIncideICMSClick(*p); });
}
