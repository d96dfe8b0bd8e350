// The "Cabeçalho" tab of the entry window: its fields go through the header
// checks (UCamposCabecalhoEntMat) as they are left with Enter, the stored
// access key is changed, and "&Próximo"/"A&nterior" step through the saved
// entries of the branch.
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "purchasing/entry/UFEntMat.h"
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

using entmat::TCamposCabecalhoEntMat;
using entmat::TRespostaCab;
using entmat::TTipoMsgCab;

namespace {

// The checks run by leaving their field with Enter.
const QHash<QString, TFEntMat::TCheckCabecalho>& checksNoEnter()
{
  using C = TCamposCabecalhoEntMat;
  // Built on the first call and then reused, keyed by the field's object name. A code and its
  // lookup list share one check, so leaving CodOper or MostraOperacao runs CodOperExit2 alike. The
  // plain amounts share FValidaNaoNegativo, which gets the field's name to know which one to test.
  static const QHash<QString, TFEntMat::TCheckCabecalho> checks = {
    {"CodFornec", [](C& c) { return c.CodFornecExit2(); }},
    {"NumeroNf", [](C& c) { return c.NumeroNfExit2(); }},
    {"ModeloNF", [](C& c) { return c.FValidaModeloNF(); }},
    {"Dt_Emissao", [](C& c) { return c.Dt_EmissaoExit2(); }},
    {"Dt_Entrada", [](C& c) { return c.Dt_EntradaExit2(); }},
    {"CodOper", [](C& c) { return c.CodOperExit2(); }},
    {"MostraOperacao", [](C& c) { return c.CodOperExit2(); }},
    {"CCFOP", [](C& c) { return c.CCFOPExit2(); }},
    {"CodPrazo", [](C& c) { return c.CodPrazoExit2(); }},
    {"ContaCxa", [](C& c) { return c.ContaCxaExit2(); }},
    {"MostraContaCxa", [](C& c) { return c.ContaCxaExit2(); }},
    {"CodCentroCusto", [](C& c) { return c.FValidaCentroCusto(); }},
    {"MostraCentroCusto", [](C& c) { return c.FValidaCentroCusto(); }},
    {"CSTIcms", [](C& c) { return c.FValidaCSTIcms(); }},
    {"CodTranspt", [](C& c) { return c.CodTransptExit2(); }},
    {"MostraTransportadora", [](C& c) { return c.CodTransptExit2(); }},
    {"CifFob", [](C& c) { return c.CifFobExit2(); }},
    {"VencFreteConh", [](C& c) { return c.VencFreteConhExit2(); }},
    {"NOPConh", [](C& c) { return c.NOPConhExit2(); }},
    {"TotalNf", [](C& c) { return c.TotalNfExit2(); }},
    {"DescPerc", [](C& c) { return c.DescPercExit2(); }},
    {"BaseIcmNota", [](C& c) { return c.FValidaNaoNegativo(QStringLiteral("BaseIcmNota")); }},
    {"EncNaoTribut", [](C& c) { return c.FValidaNaoNegativo(QStringLiteral("EncNaoTribut")); }},
    {"EncForaNf", [](C& c) { return c.FValidaNaoNegativo(QStringLiteral("EncForaNf")); }},
    {"PESOLIQNF", [](C& c) { return c.FValidaNaoNegativo(QStringLiteral("PESOLIQNF")); }},
    {"TotalISS", [](C& c) { return c.FValidaNaoNegativo(QStringLiteral("TotalISS")); }},
    {"AliqIcmsEncargos", [](C& c) { return c.FAliqIcmsEncargosExit2(); }},
    {"BaseIcmsSt", [](C& c) { return c.FValidaBaseIcmsSt(); }},
    {"AliqICMSST", [](C& c) { return c.FValidaAliqICMSST(); }},
    {"FreteNf", [](C& c) { return c.FreteNfExit2(); }},
    {"AliqIcmFreteNf", [](C& c) { return c.AliqIcmFreteExit2(); }},
    {"BaseIcmFreteNf", [](C& c) { return c.BaseIcmFreteNfExit2(); }},
    {"ChavedeAcesso", [](C& c) { return c.FValidaChaveAcesso(); }},
    {"TotalIPI", [](C& c) { return c.TotalIPIExit2(); }},
    {"TotalIcm", [](C& c) { return c.TotalIcmExit2(); }},
    {"IcmSubstit", [](C& c) { return c.IcmSubstitExit2(); }},
    {"Encargos", [](C& c) { return c.EncargosExit2(); }},
    {"DescBoleta", [](C& c) { return c.DescBoletaExit2(); }},
  };
  // The same container comes back on each call, so an iterator found through one call can be
  // compared with the end taken from another, as PSaidaCampoCabecalho does.
  return checks;
}

// Fields of the header that the checks read or switch.
const QStringList kCamposCabecalho = {
  "CodFornec", "MostraFornec", "NumeroNf", "Serie", "ModeloNF", "Especie", "CodOper", "MostraOperacao", "CCFOP",
  "CodPrazo", "ContaCxa", "MostraContaCxa", "CodCentroCusto", "CSTIcms", "Dt_Emissao", "Dt_Entrada", "TotalNf",
  "TotalIPI", "BaseIcmNota", "TotalIcm", "BaseIcmsSt", "AliqICMSST", "IcmSubstit", "Encargos", "AliqIcmsEncargos",
  "EncNaoTribut", "EncForaNf", "DescPerc", "DescVlrNf", "DescBoleta", "chkDescontoAbateICMS", "FreteNf",
  "AliqIcmFreteNf", "BaseIcmFreteNf", "TotalISS", "PESOLIQNF", "FreteConhec", "NumeroConhec", "EmissaoConhec",
  "NOPConh", "IcmConhec", "BaseIcmConhec", "AliqIcmConhec", "DifAliqFrete", "BaseIcmConhecInt", "CifFob",
  "MostraTipoFrete", "CodTranspt", "MostraTransportadora", "BtIncluiTransp", "VencFreteConh", "ChavedeAcesso",
  "LbChaveAcesso", "BtOKChaveAcesso", "BtAlterarChaveAcesso", "btChaveNFe", "ObsFisc", "lbOC", "NumeroOc", "BtPesqOc",
  "cmbTomadorServico", "grbCTe", "grbOrigemCTe", "edtUFOrigemCTe", "edtCodCidadeOrigemCTe", "cmbCidadeOrigemCTe",
  "grbDestinoCTe", "edtUFDestinoCTe", "edtCodCidadeDestinoCTe", "cmbCidadeDestinoCTe", "LAliqIntFrete",
  "LBaseFreteInt", "LDifAliq", "DifAliq", "LBaseInt", "BaseInt", "CFOP", "CST", "edtCstIpi"};

// Fills a lookup list from a statement of key and shown text (no typed value
// goes into it).
void preencheLista(TComboLookup* lista, TConexaoBanco* conexao, const QString& sql)
{
  // The chosen key is kept before clear() drops the items and set again after the refill, so that
  // reloading a list does not lose the user's choice.
  const QVariant chave = lista->KeyValue();
  lista->clear();
  TConsulta q(conexao);
  q.setSQL(sql);
  q.Open();
  // The statement must select the key first and the shown text second. The key is trimmed so that
  // blanks around the stored code do not become part of it.
  for (; !q.Eof(); q.Next()) lista->adicionaItem(q.Fields(1).AsString(), q.Fields(0).AsString().trimmed());
  lista->setKeyValue(chave);
}


// Lets through, of the typed keys, only digits, Backspace and the editing and
// moving keys; shortcuts with Ctrl (copy, paste) pass.
class TFiltroTeclasDigitos : public QObject {
public:
  using QObject::QObject;
  // Returning true swallows the key, returning false lets it go on to the field.
  bool eventFilter(QObject* alvo, QEvent* ev) override
  {
    if (ev->type() != QEvent::KeyPress) return QObject::eventFilter(alvo, ev);
    const auto* k = static_cast<QKeyEvent*>(ev);
    // Tested before the character itself, or the letter of a shortcut could be taken for typed
    // text and stopped.
    if (k->modifiers() & Qt::ControlModifier) return false;
    const QString t = k->text();
    // Arrows and Delete carry no text, and Backspace carries a character that cannot be printed,
    // so they all leave here and still work.
    if (t.isEmpty() || !t.at(0).isPrint()) return false;
    // Only the ten ASCII digits pass: "7" gives false and is typed, "a" gives true and is dropped.
    // Digits of other scripts are dropped too, which QChar::isDigit would have let in.
    return !(t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9');
  }
};

} // namespace

// Takes a copy of the header for the checks, which work on these values and not on the widgets.
// PAplicaValoresCabecalho is the way back.
entmat::TValoresCabEntMat TFEntMat::FValoresCabecalho() const
{
  entmat::TValoresCabEntMat v;
  for (const QString& nome : kCamposCabecalho) {
    QWidget* w = campo(nome);
    // A name without a widget is not defined at all, rather than defined as blank.
    if (!w) continue;
    entmat::TCampoCab c;
    c.habilitado = w->isEnabled();
    // isHidden() tells only whether the field itself was hidden. isVisible() would also be false
    // while another tab is in front, and the checks would then see the whole header as invisible.
    c.visivel = !w->isHidden();
    // The numeric control is tested first so that its value is taken and not its formatted text.
    // The number is written with a point and six decimals whatever the locale: 1234.5 becomes
    // "1234.500000".
    if (auto* n = qobject_cast<TNumEdit*>(w)) c.texto = QString::number(n->Value(), 'f', 6);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) c.texto = e->text();
    else if (auto* l = qobject_cast<QComboBox*>(w)) c.texto = l->currentText();
    // Buttons, labels and group boxes go in with an empty text; for them just the enabled and
    // visible states mean something.
    v.define(nome, c);
  }
  return v;
}

// Writes back only the names that a check altered, so the other fields keep their cursor and
// selection and send no change signals.
void TFEntMat::PAplicaValoresCabecalho(const entmat::TValoresCabEntMat& valores)
{
  for (const QString& nome : valores.alterados()) {
    QWidget* w = campo(nome);
    if (!w) continue;
    const entmat::TCampoCab c = valores.campo(nome);
    if (auto* n = qobject_cast<TNumEdit*>(w)) {
      // A check empties a numeric field by giving it an empty text; going through numero() would
      // put a number there instead.
      if (c.texto.isEmpty()) n->clear();
      else n->setValue(valores.numero(nome));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // setText() moves the cursor to the end and drops the undo history even when the text is the
      // same, so equal texts are not written.
      if (e->text() != c.texto) e->setText(c.texto);
    }
    // Both states are set for any altered field, also when just its text changed. A combo gets
    // nothing but these states here; its text is not written back.
    w->setEnabled(c.habilitado);
    w->setVisible(c.visivel);
  }
}

entmat::TContextoCab TFEntMat::FContextoCabecalho(bool confirmacao) const
{
  entmat::TContextoCab ctx;
  ctx.filial = TServicosJanelas::FFilialLogada();
  ctx.usuario = UsuarioAtual;
  // A check counts as part of the confirmation in two cases: FValidaCabecalho asked for it, or
  // "BtOk" already has the focus because the user went there straight from the field being left.
  ctx.confirmacao = confirmacao || (botao(QStringLiteral("BtOk")) && botao(QStringLiteral("BtOk"))->hasFocus());
  ctx.abaItensAtiva = m_paginas->currentWidget() == m_itens;
  // While the list is dropped down the focus may be in its popup and not in the combo, so an open
  // list counts as having the focus.
  if (auto* lista = qobject_cast<TComboLookup*>(campo(QStringLiteral("MostraOperacao"))))
    ctx.listaOperacaoComFoco = lista->hasFocus() || lista->ListVisible();
  ctx.cteComMunicipioOrigem = m_estado.CTeImportado;
  return ctx;
}

// Runs one check from start to end: copy the fields, let the rule work on the copy, write the
// changes back, show the messages, then place the focus. The result is true only when the rule
// accepted and no stored entry was found, so callers can chain on it.
bool TFEntMat::FExecutaCheckCabecalho(const TCheckCabecalho& check, bool confirmacao)
{
  entmat::TValoresCabEntMat valores = FValoresCabecalho();
  TCamposCabecalhoEntMat regras(m_consultas->conexao(), m_estado, valores, FContextoCabecalho(confirmacao));
  TRespostaCab r;
  // While this is set, the textChanged handler of CodOper does nothing. Otherwise an operation
  // written back by the check would start CodOperChange in the middle of it.
  m_checandoCabecalho = true;
  try {
    r = check(regras);
  } catch (const EErro& e) {
    // A failed check writes nothing back, so the screen keeps what the user typed. The flag must
    // fall here too, or later changes of CodOper would be ignored.
    m_checandoCabecalho = false;
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  PAplicaValoresCabecalho(valores);
  if (r.abreCidadesOrigem) {
    // The origin cities are read after the write-back, because the state is taken from the field
    // on screen. A failure here is shown but does not turn an accepted check into a refusal.
    try {
      PAbreCidadesCTe(edit(QStringLiteral("edtUFOrigemCTe"))->text(), true);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  // These notices appear whether or not the value was accepted; the refusal's own message follows
  // them, and only for a refusal.
  for (const entmat::TMensagemCab& m : r.avisos)
    m.tipo == TTipoMsgCab::Informacao ? TMessageUtil::FInformacao(m.texto) : TMessageUtil::FAlerta(m.texto);
  if (!r.aceita && !r.mensagem.texto.isEmpty())
    r.mensagem.tipo == TTipoMsgCab::Informacao ? TMessageUtil::FInformacao(r.mensagem.texto)
                                               : TMessageUtil::FAlerta(r.mensagem.texto);
  // Lowered before PCabecalhoEncontrado shows the stored entry, so that from here on a change of
  // CodOper is handled again.
  m_checandoCabecalho = false;
  // The result is false even if the rule accepted: the screen now belongs to the entry found, and
  // the caller's remaining steps for the typed values must not run.
  if (r.cabecalhoEncontrado) {
    PCabecalhoEncontrado(r);
    return false;
  }
  if (r.mostraCabecalho || !r.aceita) {
    if (r.mostraCabecalho) m_paginas->setCurrentWidget(m_cabecalho);
  }
  // During a confirmation an accepted part leaves the focus alone, since the next part follows at
  // once. A refused one still goes to the field it names.
  if (!r.foco.isEmpty() && !(r.aceita && confirmacao)) PSetaFoco(campo(r.foco));
  return r.aceita;
}

bool TFEntMat::FValidaCabecalho()
{
  using T = TCamposCabecalhoEntMat::TTrechoCabecalho;
  const auto trecho = [this](T t) {
    return FExecutaCheckCabecalho([t](TCamposCabecalhoEntMat& c) { return c.FValidaCabecalho(t); }, true);
  };
  // The chain stops at the first refusal, so the user gets one problem at a time. The PIS and
  // COFINS checks sit between the parts of the header because each part resumes where the previous
  // one ended; moving one changes which problem is reported first.
  return trecho(T::AteCstIcms) && FValidaCstPisCab() && FValidaCstCofinsCab() && trecho(T::FreteNf) &&
         FValidaBasePisCab() && FValidaBaseCofinsCab() && trecho(T::Prazo);
}

// Decides what leaving a header field does. tecla is the key that left it, 13 being Enter. Checks
// needed on every exit come first; after the test for Enter further down come those that only
// Enter starts.
void TFEntMat::PSaidaCampoCabecalho(const QString& nome, int tecla)
{
  if (m_estado.Opcao.isEmpty() || m_estado.Opcao == u"C") {
    // Only the supplier and the number find an entry by its key outside an option that edits.
    if (m_estado.Opcao.isEmpty() || (nome != u"CodFornec" && nome != u"NumeroNf")) return;
  }
  using C = TCamposCabecalhoEntMat;
  // Checks of every exit, whatever the key.
  if (nome == u"NumeroNf" && !FExecutaCheckCabecalho([](C& c) { return c.FValidaNumeroNfZerado(); })) return;
  // The rule is told whether Enter was used instead of being skipped for other keys. PIS/COFINS
  // are switched again afterwards whatever the answer was.
  if (nome == u"FreteConhec") {
    FExecutaCheckCabecalho([tecla](C& c) { return c.FreteConhecExit(tecla == 13); });
    PHabilitaPisCofinsCab(edit(QStringLiteral("CodOper"))->text());
    return;
  }
  // An accepted number goes on, because Enter has a second check for this field further down.
  if (nome == u"NumeroConhec" && !FExecutaCheckCabecalho([](C& c) { return c.NumeroConhecExit(); })) return;
  if (nome == u"EmissaoConhec") {
    FExecutaCheckCabecalho([tecla](C& c) { return c.EmissaoConhecExit(tecla == 13); });
    return;
  }
  // This rule's return value is not used, so a default answer is handed back. Going through
  // FExecutaCheckCabecalho still matters, as that is what puts the recalculated values on screen.
  if (nome == u"AliqIcmConhec") {
    FExecutaCheckCabecalho([](C& c) {
      c.AliqIcmConhecExit();
      return TRespostaCab{};
    });
    return;
  }
  if (nome == u"DescVlrNf") {
    FExecutaCheckCabecalho([](C& c) { return c.DescVlrNfExit(); });
    return;
  }
  // The internal freight rate is the last field before "&Ok".
  if (nome == u"DifAliqFrete") {
    PSetaFoco(botao(QStringLiteral("BtOk")));
    return;
  }
  // FCampoCTe says whether the name is one of the CT-e place fields and fills both variables: the
  // side (origin or destination) and the part, where 0 is the state, 1 the city code and 2 the
  // city list.
  bool origemCTe = false;
  int parteCTe = -1;
  if (FCampoCTe(nome, origemCTe, parteCTe)) {
    // A choice in the city list is taken over on any exit, while the state and the city code wait
    // for Enter in an enabled field.
    if (parteCTe == 2) PSaidaListaCidadesCTe(origemCTe);
    if (tecla != 13 || !campo(nome)->isEnabled()) return;
    try {
      if (parteCTe == 0) PSaidaEstadoCTe(origemCTe);
      if (parteCTe == 1) PSaidaCidadeCTe(origemCTe);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
    return;
  }
  if (nome == u"MostraPrazo") {
    PSaidaListaPrazo(tecla == 13);
    return;
  }
  // From here on only Enter counts; leaving with Tab or the mouse ends here.
  if (tecla != 13) return;
  // After the species: the CT-e service taker when it takes the focus, else the account.
  if (nome == u"Especie") {
    QWidget* tomador = campo(QStringLiteral("cmbTomadorServico"));
    PSetaFoco(tomador && tomador->isEnabled() && tomador->isVisible() ? tomador : campo(QStringLiteral("ContaCxa")));
    return;
  }
  // The purchase order is handled only after the invoice number has been accepted.
  if (nome == u"NumeroOc") {
    if (FExecutaCheckCabecalho([](C& c) { return c.NumeroNfExit2(); })) NumeroOcExit2();
    return;
  }
  // Enter on an empty supplier opens the supplier search.
  if (nome == u"CodFornec" && campo(nome)->isEnabled() && edit(nome)->text().trimmed().isEmpty() &&
      TFPesqFornece::FPesquisa())
    edit(nome)->setText(VCodFornecPesq);
  // NumeroConhecExit has already run and accepted by now; this is the part that belongs to Enter
  // alone.
  if (nome == u"NumeroConhec") {
    FExecutaCheckCabecalho([](C& c) { return c.NumeroConhecExit2(); });
    return;
  }
  // Names without an entry in the table, such as Serie, have no Enter check and simply fall
  // through.
  const auto it = checksNoEnter().constFind(nome);
  if (it != checksNoEnter().constEnd()) FExecutaCheckCabecalho(it.value());
  // The model decides whether the header takes PIS/COFINS; the Enter that
  // left it is spent.
  if (nome == u"ModeloNF") {
    // Done even if the model was refused, and with CodOper read again from the screen, since the
    // check may have changed fields.
    PHabilitaPisCofinsCab(edit(QStringLiteral("CodOper"))->text());
    // Any value other than 13 will do: a later reader of UltimaTecla must not take the old Enter
    // for a new one.
    m_estado.UltimaTecla = 12;
  }
}

// Leaving the payment-term list: without Enter the term is checked; with Enter
// the instalments typed with F12 must add up to the invoice, then the kind or
// the service taker follows.
void TFEntMat::PSaidaListaPrazo(bool enter)
{
  if (!enter) {
    FExecutaCheckCabecalho([](TCamposCabecalhoEntMat& c) { return c.CodPrazoExit2(); });
    return;
  }
  // When the sum is refused nothing more happens here, so the focus does not move on to the next
  // field.
  if (!FValidaSomaParcelas()) return;
  // The first of the two that can take the focus wins. isVisibleTo(this) asks whether the control
  // would show together with the window, so the answer does not depend on the window itself being
  // on screen.
  for (const char* nome : {"Especie", "cmbTomadorServico"}) {
    QWidget* w = campo(QString::fromLatin1(nome));
    if (w && w->isEnabled() && w->isVisibleTo(this) && w->focusPolicy() != Qt::NoFocus) {
      // The control Enter had reached is passed over without its check.
      const int tecla = m_estado.UltimaTecla;
      // Moving the focus makes the control that has it lose it at once, inside PSetaFoco. With 13
      // still stored that exit would count as an Enter, so the key is swapped before the move and
      // put back right after it.
      m_estado.UltimaTecla = 12;
      PSetaFoco(w);
      m_estado.UltimaTecla = tecla;
      return;
    }
  }
}

// Connects the header fields with their rules, filters and lists. It needs the fields to exist
// already and must run once per window, since a second run would add each connection and the key
// filter again.
void TFEntMat::PLigaCamposCabecalho()
{
  connect(edit(QStringLiteral("CodOper")), &QLineEdit::textChanged, this, [this] {
    // A check in progress writes its own result and must not be interrupted by this rule.
    if (m_checandoCabecalho) return;
    entmat::TValoresCabEntMat v = FValoresCabecalho();
    TCamposCabecalhoEntMat regras(m_consultas->conexao(), m_estado, v, FContextoCabecalho(false));
    try {
      // Called directly and not through FExecutaCheckCabecalho, because this happens at each typed
      // character: values are updated, but no message is shown and the focus stays.
      regras.CodOperChange();
      PAplicaValoresCabecalho(v);
      PHabilitaPisCofinsCab(edit(QStringLiteral("CodOper"))->text());
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  });
  connect(edit(QStringLiteral("Serie")), &QLineEdit::textChanged, this, [this] {
    entmat::TValoresCabEntMat v = FValoresCabecalho();
    TCamposCabecalhoEntMat regras(m_consultas->conexao(), m_estado, v, FContextoCabecalho(false));
    // The series decides how many digits the number may have. setMaxLength() cuts a number that is
    // already longer than the new limit.
    const int tamanho = regras.SerieChange();
    PAplicaValoresCabecalho(v);
    edit(QStringLiteral("NumeroNf"))->setMaxLength(tamanho);
  });
  // The series takes letters, digits and spaces only, in capitals.
  auto* serie = edit(QStringLiteral("Serie"));
  // textEdited comes only from the user's typing or pasting, so the setText() below does not call
  // this handler again, and series loaded from the database are left as they are.
  connect(serie, &QLineEdit::textEdited, this, [serie](const QString& t) {
    QString aceito;
    for (QChar c : t)
      if (entmat::FValidaCaracterSerie(c)) aceito += c.toUpper();
    if (aceito != t) {
      // setText() sends the cursor to the end, so its place is kept and limited to the new length.
      // Typing "-" after "ab" gives "ab-" with the cursor at 3; the text becomes "AB" and the
      // cursor goes to 2.
      const int p = serie->cursorPosition();
      serie->setText(aceito);
      serie->setCursorPosition(std::min<int>(p, int(aceito.size())));
    }
  });
  // The model is typed in capitals.
  auto* modelo = edit(QStringLiteral("ModeloNF"));
  connect(modelo, &QLineEdit::textEdited, this, [modelo](const QString& t) {
    if (t == t.toUpper()) return;
    // Without putting the cursor back, a letter typed in the middle would throw it to the end.
    const int p = modelo->cursorPosition();
    modelo->setText(t.toUpper());
    modelo->setCursorPosition(p);
  });
  // The out-of-invoice charges explain themselves on a CT-e.
  connect(edit(QStringLiteral("ModeloNF")), &QLineEdit::textChanged, this, [this](const QString& modelo) {
    // Linked to textChanged, so a model loaded with an entry changes the hint as well as a typed
    // one. An empty hint removes the tooltip.
    const QString dica = entmat::FDicaEncForaNf(modelo);
    for (const char* n : {"lblEncForaNf", "EncForaNf"})
      if (QWidget* w = campo(QString::fromLatin1(n))) w->setToolTip(dica);
  });
  // The number takes digits only.
  auto* numero = edit(QStringLiteral("NumeroNf"));
  // This takes away pasting with the mouse; text pasted from the keyboard still arrives and is
  // reduced to its digits below, "12-345" becoming "12345".
  numero->setContextMenuPolicy(Qt::NoContextMenu);
  connect(numero, &QLineEdit::textEdited, this, [numero](const QString& t) {
    const QString digitos = FSomenteNumeros(t);
    if (digitos != t) numero->setText(digitos);
  });
  // The freight-bill number takes only digits and Backspace from the keys;
  // Ctrl+V and Ctrl+C pass (a pasted letter is refused when it is left).
  edit(QStringLiteral("NumeroConhec"))->installEventFilter(new TFiltroTeclasDigitos(this));
  auto* chave = edit(QStringLiteral("ChavedeAcesso"));
  // A key pasted with blanks or points keeps just its digits. Keys set by the program do not pass
  // here, as textEdited is not sent for them.
  connect(chave, &QLineEdit::textEdited, this, [chave](const QString& t) {
    const QString digitos = FSomenteNumeros(t);
    if (digitos != t) chave->setText(digitos);
  });
  // The header CST of ICMS takes digits only.
  auto* cstIcms = edit(QStringLiteral("CSTIcms"));
  cstIcms->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), cstIcms));
  // Lookup pairs: typing sets the list's key, choosing copies it into the code.
  const auto par = [this](const char* nomeCodigo, const char* nomeLista, int largura) {
    auto* codigo = edit(QString::fromLatin1(nomeCodigo));
    auto* lista = qobject_cast<TComboLookup*>(campo(QString::fromLatin1(nomeLista)));
    if (!codigo || !lista) return lista;
    lista->setCodigo(codigo);
    // The list's key is filled with zeros to the given width while the field keeps what was typed:
    // "5" in CodOper looks for "005". With width 0 the trimmed text is the key, and an empty field
    // leaves the list without a choice.
    connect(codigo, &QLineEdit::textChanged, lista, [lista, largura](const QString& t) {
      const QString chave = t.trimmed();
      lista->setKeyValue(chave.isEmpty() ? QVariant() : QVariant(largura > 0 ? FZeroEsquerda(chave, largura) : chave));
    });
    // activated is sent only for a choice by the user, so keys set from the code do not come back
    // here. The chosen key changes the code, whose textChanged sets the same key again, and the
    // round ends there.
    connect(lista, qOverload<int>(&QComboBox::activated), codigo, [lista, codigo](int) {
      const QString chave = lista->KeyValue().toString();
      if (!chave.isEmpty() && codigo->text() != chave) codigo->setText(chave);
    });
    return lista;
  };
  par("CodOper", "MostraOperacao", 3);
  TComboLookup* prazo = par("CodPrazo", "MostraPrazo", 3);
  TComboLookup* contas = par("ContaCxa", "MostraContaCxa", 0);
  TComboLookup* centros = par("CodCentroCusto", "MostraCentroCusto", 7);
  TComboLookup* transp = par("CodTranspt", "MostraTransportadora", 4);
  TComboLookup* tipoFrete = par("CifFob", "MostraTipoFrete", 0);
  // The freight types are fixed, not read from the database; the keys "C" and "F" are what goes
  // into CifFob.
  tipoFrete->clear();
  tipoFrete->adicionaItem(QStringLiteral("CIF"), QStringLiteral("C"));
  tipoFrete->adicionaItem(QStringLiteral("FOB"), QStringLiteral("F"));
  // The freight due date only for FOB, as the user types or chooses the type
  // (an entry shown keeps what it has).
  const auto vencimentoFrete = [this] {
    QLineEdit* venc = edit(QStringLiteral("VencFreteConh"));
    // Only "F" opens the due date, and only while the type itself can be edited. Anything else, an
    // empty type included, clears the date so that none stays behind for a freight without one.
    if (edit(QStringLiteral("CifFob"))->text().trimmed() == u"F") {
      if (campo(QStringLiteral("CifFob"))->isEnabled()) venc->setEnabled(true);
    } else {
      venc->clear();
      venc->setEnabled(false);
    }
  };
  connect(edit(QStringLiteral("CifFob")), &QLineEdit::textEdited, this, vencimentoFrete);
  // The pair linked above was connected first and so runs first: CifFob already holds the chosen
  // key when the due date is decided.
  connect(tipoFrete, qOverload<int>(&QComboBox::activated), this, vencimentoFrete);
  TConexaoBanco* db = m_consultas->conexao();
  try {
    preencheLista(prazo, db, QStringLiteral("Select CODPRAZO, DESCRICAO From CONDPAG Order By DESCRICAO"));
    // Just the accounts whose trimmed code has seven characters are offered, each shown as its
    // description followed by the code.
    preencheLista(contas, db, QStringLiteral("Select CONTACX, DESCRICAO || ' - ' || CONTACX From PCONTAS "
                                             "Where Char_Length(Trim(CONTACX)) = 7 Order By DESCRICAO"));
    preencheLista(centros, db, QStringLiteral("Select CENTROCUSTO, DESCRICAO From CENTROCUSTO Order By DESCRICAO"));
    preencheLista(transp, db, QStringLiteral("Select CODTRANSPT, NOME From TRANSPT Order By NOME"));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // Carriers registered meanwhile appear when the code is entered again.
  QPointer<QLineEdit> codTranspt = edit(QStringLiteral("CodTranspt"));
  // The application outlives these controls, and the focus can still change while the window is
  // being destroyed. A QPointer turns null when its control goes, which the test below relies on.
  QPointer<TComboLookup> listaTransp = transp;
  connect(qApp, &QApplication::focusChanged, this, [codTranspt, listaTransp, db](QWidget*, QWidget* agora) {
    // The focus signal comes for the whole application, so all but the arrival at the carrier's
    // code is ignored.
    if (!codTranspt || !listaTransp || agora != codTranspt.data()) return;
    try {
      preencheLista(listaTransp, db, QStringLiteral("Select CODTRANSPT, NOME From TRANSPT Order By NOME"));
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  });
  // "F12" follows the key fields: the operation and the number whenever the
  // three are typed, the supplier only while including or changing.
  const auto parcelas = [this] { botao(QStringLiteral("BtParcelas"))->setEnabled(FChaveParcelasDigitada()); };
  for (const char* n : {"CodOper", "NumeroNf"})
    connect(edit(QString::fromLatin1(n)), &QLineEdit::textChanged, this, parcelas);
  connect(edit(QStringLiteral("CodFornec")), &QLineEdit::textChanged, this, [this] {
    botao(QStringLiteral("BtParcelas"))
      ->setEnabled(FChaveParcelasDigitada() && (m_estado.Opcao == u"I" || m_estado.Opcao == u"A"));
  });

  connect(botao(QStringLiteral("BtAlterarChaveAcesso")), &QPushButton::clicked, this, &TFEntMat::BtAlterarChaveAcessoClick);
  connect(botao(QStringLiteral("BtOKChaveAcesso")), &QPushButton::clicked, this, &TFEntMat::BtOKChaveAcessoClick);
}

void TFEntMat::PCabecalhoEncontrado(const TRespostaCab& resposta)
{
  const QString filial = TServicosJanelas::FFilialLogada();
  // The supplier's key has six places: "123" is looked up as "000123". The number is only trimmed.
  const QString fornec = FZeroEsquerda(edit(QStringLiteral("CodFornec"))->text(), 6);
  const QString numero = edit(QStringLiteral("NumeroNf"))->text().trimmed();
  if (!m_consultas->FMontaSqlNfEntrC(filial, fornec, numero)) return;
  PMostraDados();
  const QString& op = m_estado.Opcao;
  if (op == u"E") {
    // Lowered for each entry found, so that a confirmation given for an earlier one does not count
    // for this one.
    m_excluiLiquidado = false;
    // Every payable of the entry counts, the freight's too.
    if (!FPagarTodoAberto()) {
      if (entmat::FUsuarioExcluiPagarLiquidado(UsuarioAtual)) {
        if (!TMessageUtil::FConfirmacao(QStringLiteral(
              "ATENÇÃO: Existe um documento do contas a pagar em situação \"Liquidado\"\rpara esta NF. Você confirma a "
              "exclusão desta NF e todo o seu contas a pagar?"))) {
          // Declining leaves here before PExclui, so nothing is deleted, and the order number of
          // the entry found is dropped.
          PExecutaOpcao();
          m_estado.NumOrdNota.clear();
          return;
        }
        // Set only when the user may delete settled payables and has confirmed it for this entry.
        // The test for payables in a bill still follows.
        m_excluiLiquidado = true;
      } else {
        TMessageUtil::FAlerta(QStringLiteral(
          "NF não pode ser excluída, pois existem documentos no contas a pagar \rque não estão na situação "
          "\"Aberto\".\rPara excluir esta nota estorne a liquidação ou procure o administrador do sistema!"));
        PExecutaOpcao();
        return;
      }
    }
    if (!FPagarEmFatura()) {
      // Clicking the button from here runs the same cancelling as the user's own click.
      if (botao(QStringLiteral("BtCancelar"))->isEnabled()) botao(QStringLiteral("BtCancelar"))->click();
      return;
    }
    PExclui();
  } else if (op == u"A") {
    // All fields are opened first and the fixed ones closed after; in the reverse order this call
    // could open them again. The supplier, number, series and operation stay as stored, and the
    // focus goes to the first field still open, CCFOP.
    PCamposEnabled(QStringLiteral("1"));
    edit(QStringLiteral("ContaCxa"))->clear();
    for (const char* n : {"ContaCxa", "MostraContaCxa", "NumeroNf", "Serie", "CodFornec", "CodOper", "MostraOperacao"})
      if (QWidget* w = campo(QString::fromLatin1(n))) w->setEnabled(false);
    m_paginas->setCurrentWidget(m_cabecalho);
    PSetaFoco(campo(QStringLiteral("CCFOP")));
  } else if (op == u"C") {
    // A consulted entry is only shown: there is nothing to confirm, the fields are closed and the
    // two stepping buttons become available.
    botao(QStringLiteral("BtOk"))->setEnabled(false);
    PCamposNaoEnabled(QStringLiteral("1"));
    botao(QStringLiteral("BtAnterior"))->setEnabled(true);
    botao(QStringLiteral("BtProximo"))->setEnabled(true);
    // The entry found may be altered or deleted as the user's level allows.
    if (m_estado.NotaAlteravel) {
      const QString nivel = FNivel();
      // Level "3" may alter and delete, "2" may only alter, and any other level gets neither. For
      // an entry that cannot be altered this step is skipped and both buttons stay as they were.
      habilita({"BtAlt"}, nivel == u"3" || nivel == u"2");
      habilita({"BtExc"}, nivel == u"3");
    }
    m_paginas->setCurrentWidget(m_cabecalho);
  }
}

// ---------------------------------------------------------------- access key

void TFEntMat::BtAlterarChaveAcessoClick()
{
  for (const char* n : {"ChavedeAcesso", "LbChaveAcesso", "BtOKChaveAcesso"})
    if (QWidget* w = campo(QString::fromLatin1(n))) w->setEnabled(true);
  // Closed at once, because a second click would store a half-typed key as the previous one.
  botao(QStringLiteral("BtAlterarChaveAcesso"))->setEnabled(false);
  // The key as it was before editing; BtOKChaveAcessoClick hands it to PGravaChaveAcesso together
  // with the new one.
  m_estado.ChaveAnterior = edit(QStringLiteral("ChavedeAcesso"))->text();
}

void TFEntMat::BtOKChaveAcessoClick()
{
  if (!FExecutaCheckCabecalho([](TCamposCabecalhoEntMat& c) { return c.FValidaChaveAcesso(); })) return;
  const QString modelo = edit(QStringLiteral("ModeloNF"))->text().trimmed();
  if (m_estado.Opcao == u"A") {
    // Without an open query or a MODELO column the stored model counts as empty, which differs
    // from both models tested below.
    TCampo* f = m_consultas->NfEntrC.Active() ? m_consultas->NfEntrC.FindField(QStringLiteral("MODELO")) : nullptr;
    const QString gravado = f ? f->AsString().trimmed() : QString();
    // A change to 55 or 57 must be saved before the key. Stored "1" with "55" on screen is
    // refused, and so is stored "55" with "57"; stored "55" with "55" passes, and so does a change
    // to any other model.
    if ((gravado != u"55" && modelo == u"55") || (gravado != u"57" && modelo == u"57")) {
      TMessageUtil::FAlerta(QStringLiteral("O modelo da NF foi alterado mas ainda não foi gravado. Clique em OK para "
                                           "gravar as alterações."));
      return;
    }
  }
  try {
    entmat::PGravaChaveAcesso(m_consultas->conexao(),
                              {TServicosJanelas::FFilialLogada(), edit(QStringLiteral("CodFornec"))->text(),
                               edit(QStringLiteral("NumeroNf"))->text()},
                              edit(QStringLiteral("ChavedeAcesso"))->text().trimmed(), m_estado.ChaveAnterior);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    // The field and "BtOKChaveAcesso" stay open after a failure, so the user can correct the key
    // or try again.
    return;
  }
  botao(QStringLiteral("BtOKChaveAcesso"))->setEnabled(false);
  edit(QStringLiteral("ChavedeAcesso"))->setEnabled(false);
  botao(QStringLiteral("BtAlterarChaveAcesso"))->setEnabled(true);
}

// ---------------------------------------------------------------- navigation and switches

void TFEntMat::PNavegaNotas(bool proxima)
{
  TConsulta& nf = m_consultas->NfEntrC;
  const QString filial = TServicosJanelas::FFilialLogada();
  // With no entries to step through there is also no current row to compute from, so the options
  // are offered again instead.
  if (!nf.Active() || nf.IsEmpty()) {
    TMessageUtil::FAlerta(entmat::FAvisoSemNotas(filial));
    PHabilitaOpcao();
    return;
  }
  // RecNo() counts from 1 and the list built below from 0. It has to be read before the loop,
  // which moves the query to its end.
  const int atual = nf.RecNo() - 1;
  QStringList filiais;
  for (nf.First(); !nf.Eof(); nf.Next()) {
    // A missing column adds a blank instead of nothing, so that position i in the list remains row
    // i of the query.
    TCampo* f = nf.FindField(QStringLiteral("CODEMPRESA"));
    filiais << (f ? f->AsString().trimmed() : QString());
  }
  // The target row is worked out on the plain list of branches, without touching the query, and
  // comes back with whether to beep.
  const entmat::TPassoNotas passo = entmat::FPassoNotas(filiais, atual, proxima, filial);
  if (passo.bipe) QApplication::beep();
  nf.First();
  // The row counts from 0, so row 3 is reached by three steps from the first.
  for (int i = 0; i < passo.linha; ++i) nf.Next();
  PMostraDados();
}

void TFEntMat::BtProximoClick() { PNavegaNotas(true); }
void TFEntMat::BtAnteriorClick() { PNavegaNotas(false); }

void TFEntMat::PHabilitaBotoesCabecalho(bool sim)
{
  for (const char* n : {"BtInc", "BtAlt", "BtExc", "BtOk", "BtCancelar", "BtCons", "BtLista", "BtPesq", "BtAnterior",
                        "BtProximo"})
    if (QPushButton* b = botao(QString::fromLatin1(n))) b->setEnabled(sim);
}

bool TFEntMat::FCampoIPIVisiveis(bool sim)
{
  // The labels, the line and the fields of the IPI book figures are switched as one block; names
  // without a control are passed over. The result is true in either case.
  for (const char* n : {"LabelLivIPI", "LValorCont", "LBaseOutros", "LIPI", "LIsentas", "LOutras", "L1", "L2", "L3",
                        "L4", "L5", "L6", "LAviso", "LinhaIPI", "ValorContabilIPI", "BaseIPIFichaLivros",
                        "IPIFichaLivros", "IsentoIPI", "OutrasIPI", "ValorFinalIPI"})
    if (QWidget* w = campo(QString::fromLatin1(n))) w->setVisible(sim);
  return true;
}
