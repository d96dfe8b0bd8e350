// The PIS/COFINS of the entry window: the header group " PIS " / " COFINS "
// (opened for an operation that generates them, while an entry is included
// or altered), its base, amounts and checks; the item's proposal from the
// material, its amounts and the per-material list. The rules without widgets
// are in UPisCofinsEntMat and in the validator of purchasing/fiscal.
#include "purchasing/entry/UFEntMat.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/fiscal/UCampoPisCofinsQt.h"
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <functional>

namespace {

// Runs a handler when its edit loses the focus.
class TSaidasPisCofins : public QObject {
public:
  using QObject::QObject;
  // Links one handler to one field. A second call for the same field replaces the first handler,
  // because the hash keeps one value per key. The fields are not owned here, only watched.
  void liga(QWidget* campo, std::function<void()> aoSair)
  {
    m_saidas.insert(campo, std::move(aoSair));
    campo->installEventFilter(this);
  }

protected:
  // Runs before the edit handles its own focus loss, so a handler sees the text as the user left
  // it. It returns false so that the edit still receives the event and finishes its normal work.
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    // Leaving the window (another window, a message box, the window closing)
    // is not leaving the field.
    if (evento->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
      // The object is looked up by address alone, so a watched object without a handler is passed
      // over. The handler runs inside the delivery of the event, before the focus change has been
      // fully handled.
      auto i = m_saidas.constFind(alvo);
      if (i != m_saidas.constEnd()) i.value()();
    }
    return false;
  }

private:
  QHash<QObject*, std::function<void()>> m_saidas;
};

// Visible on its tab page (the page itself may be behind another).
bool visivelNaPagina(QWidget* w)
{
  QWidget* pagina = w;
  // Climbs until the parent is the stack that holds the tab pages, or until there is no parent
  // left. A QTabWidget keeps its pages in such a stack, so the loop stops at the page that holds
  // the field.
  while (pagina->parentWidget() && !qobject_cast<QStackedWidget*>(pagina->parentWidget()))
    pagina = pagina->parentWidget();
  // Asks whether the field would show if its page were in front. A field on a hidden tab still
  // counts as visible, while one hidden itself, or inside a hidden panel of the page, does not.
  return w->isVisibleTo(pagina);
}

// "Above" with the tolerance of the header checks.
bool acimaDe(double a, double b) { return a - b > 0.0001; }

} // namespace

// Creates the list of items on first use and hands out the same object afterwards. What the item
// methods store is therefore still there when the amounts and totals are read later.
TClassPisCofinsValidacoes& TFEntMat::ValidaPisCofins()
{
  if (!m_validaPisCofins) m_validaPisCofins = std::make_unique<TClassPisCofinsValidacoes>();
  return *m_validaPisCofins;
}

// Sets the limits of the PIS/COFINS fields and links their exits. The fields must already exist,
// since nearly every lookup is used without a null test; only edtCstIpi may be missing.
void TFEntMat::PLigaPisCofins()
{
  // The window is the parent, so the filter lives as long as the window that the handlers capture.
  auto* saidas = new TSaidasPisCofins(this);
  // Accepts no digits, one or two, so a field can still be emptied. One validator serves all the
  // CST fields and belongs to the window.
  auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this);
  for (const char* n : {"CstPisCab", "CstCofinsCab", "CstPisEnt", "CstCofinsEnt"}) {
    edit(QString::fromLatin1(n))->setValidator(digitos);
    edit(QString::fromLatin1(n))->setMaxLength(2);
  }
  // The item's IPI CST takes digits only, as the PIS/COFINS CSTs.
  if (QLineEdit* cstIpi = edit(QStringLiteral("edtCstIpi"))) cstIpi->setValidator(digitos);
  // The limit counts characters, with the decimal separator among them: 12.34 just fits.
  for (const char* n : {"AliqPisEnt", "AliqCofinsEnt"}) edit(QString::fromLatin1(n))->setMaxLength(5);
  // The header group opens only for an entry being included or altered
  // (PHabilitaPisCofinsCab); the amounts are never typed.
  for (const char* n : {"ValorPisCab", "ValorCofinsCab", "ValorPis", "ValorCofins", "medTotalPis", "medTotalCofins",
                        "BasePisCab", "BaseCofinsCab", "CstPisCab", "AliqPisCab", "CstCofinsCab", "AliqCofinsCab"})
    campo(QString::fromLatin1(n))->setEnabled(false);
  saidas->liga(campo(QStringLiteral("CstPisCab")), [this] { CstPisCabExit(); });
  saidas->liga(campo(QStringLiteral("CstCofinsCab")), [this] { CstCofinsCabExit(); });
  saidas->liga(campo(QStringLiteral("AliqPisCab")), [this] { AliqPisCabExit(); });
  saidas->liga(campo(QStringLiteral("AliqCofinsCab")), [this] { AliqCofinsCabExit(); });
  saidas->liga(campo(QStringLiteral("BasePisCab")), [this] { BasePisCabExit(); });
  saidas->liga(campo(QStringLiteral("BaseCofinsCab")), [this] { BaseCofinsCabExit(); });
  saidas->liga(campo(QStringLiteral("CstPisEnt")), [this] { CstPisEntExit(); });
  saidas->liga(campo(QStringLiteral("CstCofinsEnt")), [this] { CstCofinsEntExit(); });
  saidas->liga(campo(QStringLiteral("AliqPisEnt")), [this] { AliqPisEntExit(); });
  saidas->liga(campo(QStringLiteral("AliqCofinsEnt")), [this] { AliqCofinsEntExit(); });
}

// Copies the screen into a plain structure for the rules that know no widgets. It is a snapshot:
// call it again after any field changes, as the methods below do, instead of keeping an old one.
entmat::TNotaPisCofins TFEntMat::FNotaPisCofins() const
{
  entmat::TNotaPisCofins n;
  n.filial = TServicosJanelas::FFilialLogada();
  n.numeroNf = edit(QStringLiteral("NumeroNf"))->text();
  n.codFornec = edit(QStringLiteral("CodFornec"))->text();
  n.codOper = edit(QStringLiteral("CodOper"))->text();
  n.totalNf = numero(QStringLiteral("TotalNf"))->Value();
  n.freteNf = numero(QStringLiteral("FreteNf"))->Value();
  n.encargos = numero(QStringLiteral("Encargos"))->Value();
  n.totalIpi = numero(QStringLiteral("TotalIPI"))->Value();
  n.icmSubstit = numero(QStringLiteral("IcmSubstit"))->Value();
  n.descVlrNf = numero(QStringLiteral("DescVlrNf"))->Value();
  n.descPerc = numero(QStringLiteral("DescPerc"))->Value();
  // The page in front travels with the values, so the same fields can give a different structure
  // depending on the tab. Any page other than the header or the items becomes Outra.
  n.aba = m_paginas->currentWidget() == m_cabecalho ? entmat::TAbaPisCofins::Cabecalho
          : m_paginas->currentWidget() == m_itens   ? entmat::TAbaPisCofins::Itens
                                                    : entmat::TAbaPisCofins::Outra;
  n.codMat = edit(QStringLiteral("CodMat"))->text();
  n.quantidade = numero(QStringLiteral("Quantidade"))->Value();
  n.precoNf = numero(QStringLiteral("PrecoNf"))->Value();
  return n;
}

// ---------------------------------------------------------------- header

void TFEntMat::PHabilitaPisCofinsCab(const QString& codOper)
{
  // The operation is read from the code passed in, not from the CodOper field. The calculations
  // further down read CodOper from the screen, so both should hold the same code when this runs.
  const entmat::TOperacaoPisCofins op = entmat::FLeOperacaoPisCofins(m_consultas->conexao(), codOper);
  const QStringList grupo = {"CstPisCab", "AliqPisCab", "BasePisCab", "CstCofinsCab", "AliqCofinsCab", "BaseCofinsCab"};
  if (!op.existe || op.naoGeraPisCofins != 0 || (m_estado.Opcao != u"I" && m_estado.Opcao != u"A")) {
    habilita(grupo, false);
    edit(QStringLiteral("CstPisCab"))->clear();
    edit(QStringLiteral("CstCofinsCab"))->clear();
    for (const char* n : {"AliqPisCab", "AliqCofinsCab", "BasePisCab", "BaseCofinsCab"})
      numero(QString::fromLatin1(n))->setValue(0);
    return;
  }
  habilita(grupo, true);
  // The returned value is not needed here. The call matters because it recalculates the two
  // amounts from the bases and rates on screen.
  FHabilitaBasePisCofinsCab();
}

// Does three things: opens the bases when the document model allows it, recalculates the amounts,
// and tells the caller whether the model works as base times rate. It never closes a base; that is
// left to PHabilitaPisCofinsCab.
bool TFEntMat::FHabilitaBasePisCofinsCab()
{
  const QString modelo = edit(QStringLiteral("ModeloNF"))->text().trimmed();
  QString regime;
  // Only model 06 makes the answer depend on the tax regime of the logged branch, so the query is
  // spared for the others. For them, and for a branch that is not found, regime stays empty.
  if (modelo == u"06") {
    TConsulta q(m_consultas->conexao());
    q.setSQL(QStringLiteral("Select RegimeTributario From Filiais Where CodEmpresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(TServicosJanelas::FFilialLogada());
    q.Open();
    if (!q.IsEmpty()) regime = q.Fields(0).AsString().trimmed();
  }
  if (entmat::FModeloAbreBase(modelo, regime)) habilita({"BasePisCab", "BaseCofinsCab"}, true);
  PCalculaValorPisCofinsCab();
  return entmat::FModeloBaseVezesAliquota(modelo, regime);
}

// Gives one base for the whole document, used for both PIS and COFINS. It comes from the fields on
// screen and the operation typed there, not from what is in BasePisCab or BaseCofinsCab.
double TFEntMat::FBasePisCofinsCab()
{
  const entmat::TNotaPisCofins nota = FNotaPisCofins();
  return entmat::FBasePisCofinsCab(nota, entmat::FLeOperacaoPisCofins(m_consultas->conexao(), nota.codOper));
}

// Each amount is its own base times its own rate in percent: a base of 1000 at 1.65 gives 16.5. It
// must run after any change to a base or rate, since the amount fields cannot be typed in.
void TFEntMat::PCalculaValorPisCofinsCab()
{
  numero(QStringLiteral("ValorPisCab"))
    ->setValue(numero(QStringLiteral("BasePisCab"))->Value() * (numero(QStringLiteral("AliqPisCab"))->Value() / 100.0));
  numero(QStringLiteral("ValorCofinsCab"))
    ->setValue(numero(QStringLiteral("BaseCofinsCab"))->Value() *
               (numero(QStringLiteral("AliqCofinsCab"))->Value() / 100.0));
}

namespace {
bool cstCabInformado(TFEntMat* j, const char* nome, const char* mensagem)
{
  QLineEdit* cst = j->edit(QString::fromLatin1(nome));
  // A field that is disabled or hidden on its page passes, because the user could not fill it. A
  // field on a tab that is merely behind another is still required.
  if (!cst->isEnabled() || !visivelNaPagina(cst) || !cst->text().trimmed().isEmpty()) return true;
  TMessageUtil::FAlerta(QString::fromUtf8(mensagem));
  j->PSetaFoco(cst);
  return false;
}
} // namespace

bool TFEntMat::FValidaCstPisCab() { return cstCabInformado(this, "CstPisCab", "CST PIS deverá ser informado."); }

bool TFEntMat::FValidaCstCofinsCab()
{
  return cstCabInformado(this, "CstCofinsCab", "CST COFINS deverá ser informado.");
}

// Checks the range first, then the pair of CST and rate. Both 0 and 100 are accepted.
bool TFEntMat::FValidaAliqPisCab()
{
  TNumEdit* aliq = numero(QStringLiteral("AliqPisCab"));
  if (aliq->Value() < 0 || aliq->Value() > 100) {
    TMessageUtil::FAlerta(QString::fromUtf8("Alíquota PIS deve estar entre 0 e 100%!"));
    // A rate out of range is not kept: 165 becomes 0 and the focus goes back to the field.
    // AliqPisCabExit calculates afterwards, so the amount follows the 0.
    aliq->setValue(0);
    PSetaFoco(aliq);
    return false;
  }
  // A pair that is refused here only shows the message and returns false; the rate stays as typed
  // and the focus is not moved.
  return FValidaCstAliquota(QStringLiteral("PIS"), edit(QStringLiteral("CstPisCab"))->text(), aliq->Value());
}

// Same order as FValidaAliqPisCab: a rate outside 0 to 100 is set to 0 before the focus returns,
// and only a rate within range is compared with its CST.
bool TFEntMat::FValidaAliqCofinsCab()
{
  TNumEdit* aliq = numero(QStringLiteral("AliqCofinsCab"));
  if (aliq->Value() < 0 || aliq->Value() > 100) {
    TMessageUtil::FAlerta(QString::fromUtf8("Alíquota COFINS deve estar entre 0 e 100%!"));
    aliq->setValue(0);
    PSetaFoco(aliq);
    return false;
  }
  return FValidaCstAliquota(QStringLiteral("COFINS"), edit(QStringLiteral("CstCofinsCab"))->text(), aliq->Value());
}

bool TFEntMat::FValidaCstAliquota(const QString& imposto, const QString& cst, double aliquota)
{
  QLineEdit* pis = edit(QStringLiteral("CstPisCab"));
  QLineEdit* cofins = edit(QStringLiteral("CstCofinsCab"));
  // Both CST fields must be open and visible on their page, whichever tax is being checked. If
  // either is not, the pair is accepted without a message.
  if (!visivelNaPagina(pis) || !pis->isEnabled() || !visivelNaPagina(cofins) || !cofins->isEnabled()) return true;
  // The rule answers with the text to show, and an empty text means that the pair is accepted.
  const QString mensagem = entmat::FMensagemCstAliquota(imposto, cst, aliquota);
  if (mensagem.isEmpty()) return true;
  TMessageUtil::FAlerta(mensagem);
  return false;
}

// Holds two checks of different weight. A base that is not above zero only brings a warning and
// still returns true; a base above the document total is corrected and returns false. A disabled
// or hidden base is not checked.
bool TFEntMat::FValidaBaseCab(const QString& imposto, const char* nomeBase, const char* nomeCst)
{
  TNumEdit* base = numero(QString::fromLatin1(nomeBase));
  if (!base->isEnabled() || !visivelNaPagina(base)) return true;
  // With these CSTs a zero base is accepted without the warning. An empty CST is not in the list,
  // so it does bring the warning.
  static const QStringList semCredito = {"70", "71", "72", "73", "74", "75", "98", "99"};
  if (!acimaDe(base->Value(), 0) && !semCredito.contains(edit(QString::fromLatin1(nomeCst))->text().trimmed()))
    TMessageUtil::FAlerta(QStringLiteral("Base ") + imposto + QStringLiteral(" deve ser maior de zero."));
  if (!acimaDe(base->Value(), 0)) return true;
  const double total = numero(QStringLiteral("TotalNf"))->Value();
  // The tolerance keeps tiny floating point differences from counting: with a total of 1000, a
  // base of 1000.00005 passes, while 1200 is brought down to 1000 and the field gets the focus
  // back.
  if (!acimaDe(base->Value(), total)) return true;
  TMessageUtil::FAlerta(QString::fromUtf8("A base de cálculo do ") + imposto +
                        QString::fromUtf8(" não pode ser maior que o valor da NF."));
  base->setValue(total);
  PSetaFoco(base);
  return false;
}

bool TFEntMat::FValidaBasePisCab() { return FValidaBaseCab(QStringLiteral("PIS"), "BasePisCab", "CstPisCab"); }

bool TFEntMat::FValidaBaseCofinsCab()
{
  return FValidaBaseCab(QStringLiteral("COFINS"), "BaseCofinsCab", "CstCofinsCab");
}

void TFEntMat::CstPisCabExit()
{
  QLineEdit* cst = edit(QStringLiteral("CstPisCab"));
  // An empty CST is left empty, so that FValidaCstPisCab can still tell that it is missing.
  if (!cst->text().isEmpty()) cst->setText(FZeroEsquerda(cst->text(), 2));
  // The check runs only when the last key was 13. Leaving the field in another way still formats
  // the CST but asks for nothing.
  if (m_estado.UltimaTecla == 13) FValidaCstPisCab();
}

void TFEntMat::CstCofinsCabExit()
{
  QLineEdit* cst = edit(QStringLiteral("CstCofinsCab"));
  if (!cst->text().isEmpty()) cst->setText(FZeroEsquerda(cst->text(), 2));
  if (m_estado.UltimaTecla == 13) FValidaCstCofinsCab();
}

// The order matters. The check may set the rate to 0, then the base is proposed again, and the
// amount is calculated last from both. The result of the check is ignored, so the calculation
// always follows.
void TFEntMat::AliqPisCabExit()
{
  if (m_estado.UltimaTecla == 13) FValidaAliqPisCab();
  // An open base is replaced by the calculated one each time the rate field is left, which also
  // overwrites a base typed by hand. A closed base keeps its value.
  if (numero(QStringLiteral("BasePisCab"))->isEnabled()) numero(QStringLiteral("BasePisCab"))->setValue(FBasePisCofinsCab());
  PCalculaValorPisCofinsCab();
}

void TFEntMat::AliqCofinsCabExit()
{
  if (m_estado.UltimaTecla == 13) FValidaAliqCofinsCab();
  // Only the COFINS base is renewed here; the PIS base keeps its value even though both come from
  // the same calculation.
  if (numero(QStringLiteral("BaseCofinsCab"))->isEnabled())
    numero(QStringLiteral("BaseCofinsCab"))->setValue(FBasePisCofinsCab());
  PCalculaValorPisCofinsCab();
}

void TFEntMat::BasePisCabExit()
{
  // The check can lower the base to the document total, so it has to come before the amounts are
  // calculated.
  if (m_estado.UltimaTecla == 13) FValidaBasePisCab();
  PCalculaValorPisCofinsCab();
}

void TFEntMat::BaseCofinsCabExit()
{
  if (m_estado.UltimaTecla == 13) FValidaBaseCofinsCab();
  PCalculaValorPisCofinsCab();
}

// ---------------------------------------------------------------- items

double TFEntMat::FBasePisCofinsItem(const QString& codMat, double valor, double desconto, double preco,
                                    double quantidade)
{
  (void)codMat;
  // The material reaches the rule through this structure, read from CodMat on screen. The result
  // therefore belongs to the item on screen, which is also the one whose code the callers here
  // pass.
  const entmat::TNotaPisCofins nota = FNotaPisCofins();
  return entmat::FBasePisCofinsItem(m_consultas->conexao(), nota,
                                    entmat::FLeOperacaoPisCofins(m_consultas->conexao(), nota.codOper), valor,
                                    desconto, preco, quantidade);
}

// Opens or closes the rate alone; the CST field keeps its state.
void TFEntMat::PHabilitaPis(bool sim) { numero(QStringLiteral("AliqPisEnt"))->setEnabled(sim); }

void TFEntMat::PHabilitaCofins(bool sim) { numero(QStringLiteral("AliqCofinsEnt"))->setEnabled(sim); }

// Fills the item's CSTs and rates, registers the item in the list and shows its amounts. Each tax
// goes from the material to a general default, unless the operation generates no PIS/COFINS.
void TFEntMat::PSugerePisCofinsItem()
{
  TConexaoBanco* db = m_consultas->conexao();
  const QString codMat = edit(QStringLiteral("CodMat"))->text();
  const double qtde = numero(QStringLiteral("Quantidade"))->Value();
  const double preco = numero(QStringLiteral("PrecoNf"))->Value();
  const double aliqIpi = numero(QStringLiteral("AliqIpi"))->Value();
  QLineEdit* cstPis = edit(QStringLiteral("CstPisEnt"));
  QLineEdit* cstCofins = edit(QStringLiteral("CstCofinsEnt"));
  TNumEdit* aliqPis = numero(QStringLiteral("AliqPisEnt"));
  TNumEdit* aliqCofins = numero(QStringLiteral("AliqCofinsEnt"));
  const entmat::TOperacaoPisCofins op = entmat::FLeOperacaoPisCofins(db, edit(QStringLiteral("CodOper"))->text());
  if (op.naoGeraPisCofins == 1) {
    cstPis->setText(QStringLiteral("98"));
    cstCofins->setText(QStringLiteral("98"));
    for (const char* n : {"AliqPisEnt", "AliqCofinsEnt", "ValorPis", "ValorCofins"}) numero(QString::fromLatin1(n))->setValue(0);
    // The item enters the list even without tax, with CST 98 and zeros, so that later lookups by
    // material find it.
    ValidaPisCofins().PAdicionaItem(db, codMat, QStringLiteral("98"), QStringLiteral("98"), 0, 0, 0, 0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{cstPis, cstCofins, aliqPis, aliqCofins}) w->setEnabled(false);
    return;
  }
  TConsulta mat(db);
  mat.setSQL(QStringLiteral("Select PisEnt_Cst, CofinsEnt_Cst, AliqPisEnt, AliqCofinsEnt, PisEnt_ST, CofinsEnt_ST "
                            "From Materiais Where CodMat = :PCodMat"));
  mat.ParamByName(QStringLiteral("PCodMat")).setAsString(codMat);
  mat.Open();
  // Without a row for the material, the CSTs are empty, the rates 0 and nothing is locked, so the
  // defaults below fill everything.
  const bool tem = !mat.IsEmpty();
  const QString cstP = tem ? mat.Fields(0).AsString().trimmed() : QString();
  const QString cstC = tem ? mat.Fields(1).AsString().trimmed() : QString();
  double aP = tem ? mat.Fields(2).AsFloat() : 0, aC = tem ? mat.Fields(3).AsFloat() : 0;
  const bool stP = tem && mat.Fields(4).AsInteger() == 1, stC = tem && mat.Fields(5).AsInteger() == 1;
  // A rate of 0 counts as not filled, and each tax falls back on its own. With 1.65 for PIS and 0
  // for COFINS on the material, only the COFINS rate is taken from ParaTlm. The query is skipped
  // when both are filled.
  if (aP == 0 || aC == 0) {
    TConsulta tlm(db);
    tlm.setSQL(QStringLiteral("Select First 1 PercPis, PercCofins From ParaTlm"));
    tlm.Open();
    if (aP == 0 && !tlm.IsEmpty()) aP = tlm.Fields(0).AsFloat();
    if (aC == 0 && !tlm.IsEmpty()) aC = tlm.Fields(1).AsFloat();
  }
  cstPis->setText(cstP.isEmpty() ? QStringLiteral("50") : cstP);
  cstCofins->setText(cstC.isEmpty() ? QStringLiteral("50") : cstC);
  aliqPis->setValue(aP);
  aliqCofins->setValue(aC);
  // A value of 1 in PisEnt_ST or CofinsEnt_ST locks the CST and the rate of that tax. Setting the
  // state both ways also reopens fields that an earlier item or operation had closed.
  cstPis->setEnabled(!stP);
  aliqPis->setEnabled(!stP);
  cstCofins->setEnabled(!stC);
  aliqCofins->setEnabled(!stC);
  // The IPI is taken on the full price, without the discount: 10 units at 5 with a rate of 10 give
  // 5.
  const double ipi = aliqIpi > 0 ? qtde * preco * aliqIpi / 100.0 : 0.0;
  // The item is added first because the calls that follow find it by its code. The goods value
  // goes in as 0, and the base is assigned separately just below.
  ValidaPisCofins().PAdicionaItem(db, codMat, cstPis->text(), cstCofins->text(), aP, aC, 0, ipi, qtde, 0, 0);
  // DescVlr is a discount per unit, so it is multiplied by the quantity to match the value of the
  // whole line.
  ValidaPisCofins().PAtribuiBaseAdicional(
    codMat, FBasePisCofinsItem(codMat, qtde * preco, numero(QStringLiteral("DescVlr"))->Value() * qtde, preco, qtde));
  numero(QStringLiteral("ValorPis"))->setValue(ValidaPisCofins().FValorPisItem(codMat));
  numero(QStringLiteral("ValorCofins"))->setValue(ValidaPisCofins().FValorCofinsItem(codMat));
}

namespace {
// The goods value of the item on screen.
double valorMercadoria(TFEntMat* j, const QString& incideDescontos)
{
  // With 10 units at 5 and a unit discount of 0.5, the value is 45 when incideDescontos is S and
  // 50 otherwise.
  const double qtde = j->numero(QStringLiteral("Quantidade"))->Value();
  const double preco = j->numero(QStringLiteral("PrecoNf"))->Value();
  if (incideDescontos == u"S") return qtde * (preco - j->numero(QStringLiteral("DescVlr"))->Value());
  return qtde * preco;
}
} // namespace

// With grava true the fields are first written to the list; with false the list is left alone.
// Either way the item's amounts and the totals on screen are then read back from the list.
void TFEntMat::PAtualizaPisCofinsItem(bool grava)
{
  const QString codMat = edit(QStringLiteral("CodMat"))->text();
  const entmat::TOperacaoPisCofins op =
    entmat::FLeOperacaoPisCofins(m_consultas->conexao(), edit(QStringLiteral("CodOper"))->text());
  const double valor = valorMercadoria(this, op.incideDescontos);
  const double qtde = numero(QStringLiteral("Quantidade"))->Value();
  const double aliqIpi = numero(QStringLiteral("AliqIpi"))->Value();
  const double ipi = aliqIpi > 0 ? qtde * numero(QStringLiteral("PrecoNf"))->Value() * aliqIpi / 100.0 : 0.0;
  if (grava) {
    ValidaPisCofins().PAtualizaItem(codMat, edit(QStringLiteral("CstPisEnt"))->text(),
                                    edit(QStringLiteral("CstCofinsEnt"))->text(),
                                    numero(QStringLiteral("AliqPisEnt"))->Value(),
                                    numero(QStringLiteral("AliqCofinsEnt"))->Value(), valor, ipi, qtde, 0, 0);
    // The discount is passed as 0 because valor already had it taken off when the operation asks
    // for that; passing it again would deduct it twice.
    ValidaPisCofins().PAtribuiBaseAdicional(codMat, FBasePisCofinsItem(codMat, valor, 0, 0, 0));
  }
  numero(QStringLiteral("ValorPis"))->setValue(ValidaPisCofins().FValorPisItem(codMat));
  numero(QStringLiteral("ValorCofins"))->setValue(ValidaPisCofins().FValorCofinsItem(codMat));
  // The totals are read after the item has been updated, so they already count its new values.
  numero(QStringLiteral("medTotalPis"))->setValue(ValidaPisCofins().FTotalPis());
  numero(QStringLiteral("medTotalCofins"))->setValue(ValidaPisCofins().FTotalCofins());
}

// Puts the item on screen into the list. It writes to no field, so the amounts and totals shown
// stay as they were until PMostraPisCofinsItem or PAtualizaPisCofinsItem runs.
void TFEntMat::PRegistraPisCofinsItem()
{
  TConexaoBanco* db = m_consultas->conexao();
  const QString codMat = edit(QStringLiteral("CodMat"))->text();
  const entmat::TOperacaoPisCofins op = entmat::FLeOperacaoPisCofins(db, edit(QStringLiteral("CodOper"))->text());
  const double valor = valorMercadoria(this, op.incideDescontos);
  const double qtde = numero(QStringLiteral("Quantidade"))->Value();
  const QString cstPis = edit(QStringLiteral("CstPisEnt"))->text(), cstCofins = edit(QStringLiteral("CstCofinsEnt"))->text();
  const double aP = numero(QStringLiteral("AliqPisEnt"))->Value(), aC = numero(QStringLiteral("AliqCofinsEnt"))->Value();
  // Unlike the proposal and PAtualizaPisCofinsItem, the IPI goes in as 0 here, while the goods
  // value is already passed with the item.
  ValidaPisCofins().PAdicionaItem(db, codMat, cstPis, cstCofins, aP, aC, valor, 0, qtde, 0, 0);
  ValidaPisCofins().PAtualizaItem(codMat, cstPis, cstCofins, aP, aC, valor, 0, qtde, 0, 0);
  ValidaPisCofins().PAtribuiBaseAdicional(codMat, FBasePisCofinsItem(codMat, valor, 0, 0, 0));
}

// Shows what the list holds for the material, without reading the database or changing the list.
void TFEntMat::PMostraPisCofinsItem()
{
  const QString codMat = edit(QStringLiteral("CodMat"))->text();
  // The pointer leads into the list, so it is used only within this block and not kept.
  if (const TClassPisCofins* item = ValidaPisCofins().FLocalizaItem(codMat)) {
    edit(QStringLiteral("CstPisEnt"))->setText(item->CstPis);
    edit(QStringLiteral("CstCofinsEnt"))->setText(item->CstCofins);
    numero(QStringLiteral("AliqPisEnt"))->setValue(item->AliqPis);
    numero(QStringLiteral("AliqCofinsEnt"))->setValue(item->AliqCofins);
    numero(QStringLiteral("ValorPis"))->setValue(item->FValorPis());
    numero(QStringLiteral("ValorCofins"))->setValue(item->FValorCofins());
    return;
  }
  // A material that is not in the list leaves the fields empty and at zero; otherwise the values
  // of the item shown before would seem to belong to this one.
  edit(QStringLiteral("CstPisEnt"))->clear();
  edit(QStringLiteral("CstCofinsEnt"))->clear();
  for (const char* n : {"AliqPisEnt", "AliqCofinsEnt", "ValorPis", "ValorCofins"}) numero(QString::fromLatin1(n))->setValue(0);
}

// Fills the window's list from the database. The document is identified by the fields on screen,
// so they must be filled before this is called.
void TFEntMat::PCarregaPisCofinsItens()
{
  entmat::PCarregaPisCofinsItens(m_consultas->conexao(), FNotaPisCofins(), ValidaPisCofins());
}

// A null connection means the window's own. A caller working on another connection passes it, so
// that the recalculation runs there. The list in memory is not handed over, so it does not follow
// the result by itself.
void TFEntMat::PRecalculaPisCofinsItens(TConexaoBanco* conexao)
{
  entmat::PRecalculaPisCofinsItens(conexao ? conexao : m_consultas->conexao(), FNotaPisCofins());
}

void TFEntMat::CstPisEntExit()
{
  if (m_estado.UltimaTecla != 13) return;
  // The wrappers let the validator work on the two edits without knowing the widgets. They are
  // local and serve this call only.
  TCampoPisCofinsQt cst(edit(QStringLiteral("CstPisEnt"))), aliq(numero(QStringLiteral("AliqPisEnt")));
  const auto op = entmat::FLeOperacaoPisCofins(m_consultas->conexao(), edit(QStringLiteral("CodOper"))->text());
  ValidaPisCofins().FValidaPisProduto(cst, aliq, false, op.naoGeraPisCofins == 1, QString());
  // The key is cleared once it has been used, so that the next field left does not take it for a
  // new confirmation.
  m_estado.UltimaTecla = 0;
}

// The COFINS twin of CstPisEntExit: nothing happens unless the last key was 13, and the
// validator's answer is not used to move the focus.
void TFEntMat::CstCofinsEntExit()
{
  if (m_estado.UltimaTecla != 13) return;
  TCampoPisCofinsQt cst(edit(QStringLiteral("CstCofinsEnt"))), aliq(numero(QStringLiteral("AliqCofinsEnt")));
  const auto op = entmat::FLeOperacaoPisCofins(m_consultas->conexao(), edit(QStringLiteral("CodOper"))->text());
  ValidaPisCofins().FValidaCofinsProduto(cst, aliq, false, op.naoGeraPisCofins == 1, QString());
  m_estado.UltimaTecla = 0;
}

void TFEntMat::AliqPisEntExit()
{
  if (m_estado.UltimaTecla == 13) {
    TCampoPisCofinsQt cst(edit(QStringLiteral("CstPisEnt"))), aliq(numero(QStringLiteral("AliqPisEnt")));
    const auto op = entmat::FLeOperacaoPisCofins(m_consultas->conexao(), edit(QStringLiteral("CodOper"))->text());
    // The third argument is true here and false in the CST exits, the one difference in how the
    // validator is called. When it refuses, the focus returns to the rate.
    if (!ValidaPisCofins().FValidaPisProduto(cst, aliq, true, op.naoGeraPisCofins == 1, QString()))
      PSetaFoco(numero(QStringLiteral("AliqPisEnt")));
    m_estado.UltimaTecla = 0;
  }
  // Runs however the field was left, and even after a refusal. It comes after the validator, which
  // holds the edits themselves, so the list receives the fields as they stand at the end.
  PAtualizaPisCofinsItem(true);
}

void TFEntMat::AliqCofinsEntExit()
{
  if (m_estado.UltimaTecla == 13) {
    TCampoPisCofinsQt cst(edit(QStringLiteral("CstCofinsEnt"))), aliq(numero(QStringLiteral("AliqCofinsEnt")));
    const auto op = entmat::FLeOperacaoPisCofins(m_consultas->conexao(), edit(QStringLiteral("CodOper"))->text());
    if (!ValidaPisCofins().FValidaCofinsProduto(cst, aliq, true, op.naoGeraPisCofins == 1, QString()))
      PSetaFoco(numero(QStringLiteral("AliqCofinsEnt")));
    m_estado.UltimaTecla = 0;
  }
  // Updates the whole item, PIS included, since the list takes both taxes in one call and the
  // totals are shown together.
  PAtualizaPisCofinsItem(true);
}
