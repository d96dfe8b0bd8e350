// The items tab of the entry window: the material lookup, the checks of the
// item edits, the item option buttons, the confirmation and the item save
// (through TGravaItemEntMatBO, one transaction per item).
#include "purchasing/entry/UFEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UCalculosItemEntMat.h"
#include "purchasing/entry/UCamposCabecalhoEntMat.h"
#include "purchasing/entry/UGravaItemEntMat.h"
#include "purchasing/entry/UPisCofinsEntMat.h"
#include "purchasing/fiscal/UCampoPisCofinsQt.h"
#include "purchasing/janelas/UFPesqMat.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/lotes/UFDmLotes.h"
#include "purchasing/lotes/UFLancaLoteMat.h"
#include "purchasing/materiais/UMovimentoMaterial.h"
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// The lot data module of the entry window, on its connection.
std::unique_ptr<TFDmLotes>& iem_lotes()
{
  static std::unique_ptr<TFDmLotes> lotes;
  return lotes;
}

// The lot window of the entry window, created on its first use.
QPointer<TFLancaLoteMat>& iem_janelaLotes()
{
  static QPointer<TFLancaLoteMat> janela;
  return janela;
}

TFDmLotes& iem_lotesDe(TConexaoBanco* conexao)
{
  auto& l = iem_lotes();
  if (!l || l->conexao() != conexao) l = std::make_unique<TFDmLotes>(conexao);
  return *l;
}

QString iem_campo(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && q.Active() && !q.IsEmpty() ? c->AsString().trimmed() : QString();
}

// A material whose product (MATERIAIS.CODPROD) is blocked for movement
// (PRODUTO.PRODBLOQUEADO "S") is blocked with it.
bool iem_materialBloqueado(TConexaoBanco* cn, const QString& codProd)
{
  if (codProd.isEmpty()) return false;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT PRODBLOQUEADO FROM PRODUTO WHERE CODPROD = :CodProd"));
  q.ParamByName(QStringLiteral("CodProd")).setAsString(codProd);
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
}

double iem_num(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && q.Active() && !q.IsEmpty() && !c->IsNull() ? c->AsFloat() : 0.0;
}

// Runs the exit check of an item edit when it is left with Enter.
class TSaidaItem : public QObject {
public:
  TSaidaItem(TFEntMat* janela, std::function<void()> verifica)
    : QObject(janela), m_janela(janela), m_verifica(std::move(verifica))
  {
    // The window deletes its field checks first when it is destroyed.
    setObjectName(QString::fromLatin1(TFEntMat::kNomeVerificacaoSaida));
  }
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    // A refused value takes the focus back to its edit: the edit left by that
    // move was not left by the user, and is not checked (the checks would
    // otherwise bounce the focus between two refused edits for ever).
    // Left with the mouse, an edit is not checked even when the last key was
    // an Enter that a message box took (the item confirmation checks it).
    if (evento->type() == QEvent::FocusOut && m_janela->estado().UltimaTecla == 13 && !s_verificando &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::MouseFocusReason) {
      const QScopedValueRollback<bool> verificando(s_verificando, true);
      m_verifica();
    }
    if (evento->type() == QEvent::FocusIn && alvo->objectName() == QLatin1String("Quantidade"))
      m_janela->QtdAoEntrar = m_janela->numero(QStringLiteral("Quantidade"))->Value();
    // Entering the ICMS base of a new item taxed by ICMS proposes the whole
    // value (not the focus given back by a list or a message box).
    if (evento->type() == QEvent::FocusIn && alvo->objectName() == QLatin1String("BaseIcm") &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason &&
        m_janela->estado().OpcaoItens == u"I" && m_janela->numero(QStringLiteral("AliqIcm"))->Value() != 0)
      m_janela->numero(QStringLiteral("BaseIcm"))->setValue(100);
    return false;
  }

private:
  static inline bool s_verificando = false;
  TFEntMat* m_janela;
  std::function<void()> m_verifica;
};

} // namespace

void TFEntMat::PLigaItens()
{
  connect(botao(QStringLiteral("BtIncItens")), &QPushButton::clicked, this, &TFEntMat::BtIncItensClick);
  connect(botao(QStringLiteral("BtAltItens")), &QPushButton::clicked, this, &TFEntMat::BtAltItensClick);
  connect(botao(QStringLiteral("BtExcItens")), &QPushButton::clicked, this, &TFEntMat::BtExcItensClick);
  connect(botao(QStringLiteral("BtOkItens")), &QPushButton::clicked, this, &TFEntMat::BtOkItensClick);
  connect(botao(QStringLiteral("BtCancelarItens")), &QPushButton::clicked, this, &TFEntMat::BtCancelarItensClick);
  for (auto [nome, dica] : {std::pair{"BtIncItens", "Inclui um produto"}, {"BtAltItens", "Altera o item corrente"},
                            {"BtCancelarItens", "Aborta inclusão/alteração itens"},
                            {"BtExcItens", "Exclui o item corrente"}, {"BtExibirItens", "Exibe itens no formato vertical"},
                            {"BtAnteriorItens", "Item anterior"}, {"BtProximoItens", "Item posterior"},
                            {"BtPesqOcItensMat", "Pesquisar Itens da Oc Selecionada"}})
    botao(QString::fromLatin1(nome))->setToolTip(QString::fromUtf8(dica));
  botao(QStringLiteral("BtLotes"))->setToolTip(QStringLiteral("  Inclui Lotes"));
  botao(QStringLiteral("BtFinalizaNf"))->setToolTip(QStringLiteral("Finaliza a Nf e gera contas a pagar"));
  connect(botao(QStringLiteral("BtLotes")), &QPushButton::clicked, this, &TFEntMat::BtLotesClick);
  // The entry unit comes from the material.
  edit(QStringLiteral("UnidEnt"))->setMaxLength(3);
  edit(QStringLiteral("UnidEnt"))->setEnabled(false);
  // The ICMS base is a percentage of the value, to six places.
  numero(QStringLiteral("BaseIcm"))->setDecimals(6);
  const std::pair<const char*, std::function<void()>> saidas[] = {
    {"CodMat", [this] { CodMatExit2(true); }},     {"SegundoCod", [this] { CodMatExit2(true); }},
    {"Quantidade", [this] { QuantidadeExit2(); }}, {"PrecoNf", [this] { PrecoNFExit2(); }},
    {"DescVlr", [this] { DescVlrExit2(); }},       {"AliqIpi", [this] { AliqIpiExit2(); }},
    {"AliqIcm", [this] { AliqIcmexit2(); }},       {"BaseIcm", [this] { BaseIcmExit2(); }},
    {"TipoFisc", [this] { TipoFiscExit2(); }}};
  for (const auto& [nome, verifica] : saidas)
    if (QWidget* w = campo(QString::fromLatin1(nome))) w->installEventFilter(new TSaidaItem(this, verifica));
  // Codes are typed in capitals; the CST of the IPI takes digits only.
  for (const char* nome : {"CodMat", "SegundoCod", "edtCstIpi", "TipoFisc"}) {
    QLineEdit* e = edit(QString::fromLatin1(nome));
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t == t.toUpper()) return;
      const int cursor = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(cursor);
    });
  }
  edit(QStringLiteral("edtCstIpi"))
    ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")),
                                                   edit(QStringLiteral("edtCstIpi"))));
  // A code being erased no longer names the material shown.
  connect(edit(QStringLiteral("CodMat")), &QLineEdit::textChanged, this, [this] {
    if (m_estado.UltimaTecla == Qt::Key_Delete || m_estado.UltimaTecla == Qt::Key_Backspace)
      edit(QStringLiteral("MostraMaterial"))->clear();
  });
  PLigaConsItens();
  PLigaReferencias();
}

void TFEntMat::PLimpaItens()
{
  for (const char* n : {"CodMat", "MostraMaterial", "SegundoCod", "CFOP", "CST", "TipoFisc", "edtCstIpi", "CstPisEnt",
                        "CstCofinsEnt"})
    if (QLineEdit* e = edit(QString::fromLatin1(n))) e->clear();
  for (const char* n : {"Quantidade", "PrecoNf", "DescVlr", "AliqIpi", "AliqIcm", "BaseIcm", "DifAliq", "BaseInt",
                        "AliqPisEnt", "AliqCofinsEnt", "ValorPis", "ValorCofins", "medTotalPis", "medTotalCofins"})
    if (TNumEdit* e = numero(QString::fromLatin1(n))) e->setValue(0);
  // Without a material there are no lots to type.
  habilita({"BtLotes"}, false);
}

namespace {

// The item of the purchase order the entry names (NumeroOc shown and filled)
// for the material typed; false when there is no such order or item.
bool iem_itemOc(TFEntMat& j, TConsulta& q)
{
  QLineEdit* oc = j.edit(QStringLiteral("NumeroOc"));
  if (!oc || oc->isHidden() || oc->text().trimmed().isEmpty()) return false;
  q.setSQL(QStringLiteral("SELECT QUANTIDADE, QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS FROM OCITENSMAT WHERE NUMEROOC = :N"
                          " AND CODEMPRESA = :E AND CODITEM = :M"));
  q.ParamByName(QStringLiteral("N")).setAsString(oc->text().trimmed());
  q.ParamByName(QStringLiteral("E")).setAsString(TServicosJanelas::FFilialLogada());
  q.ParamByName(QStringLiteral("M")).setAsString(j.edit(QStringLiteral("CodMat"))->text().trimmed());
  q.Open();
  return !q.IsEmpty();
}

double iem_tolerancia(TConexaoBanco* conexao, const QString& coluna)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 ") + coluna + QStringLiteral(" FROM PARAMAT"));
  q.Open();
  return q.IsEmpty() || q.Fields(0).IsNull() ? 0.0 : q.Fields(0).AsFloat();
}

} // namespace

bool TFEntMat::CodMatExit2(bool pesquisa)
{
  QLineEdit* codMat = edit(QStringLiteral("CodMat"));
  QLineEdit* mostra = edit(QStringLiteral("MostraMaterial"));
  habilita({"BtLotes"}, false);
  TConsulta& mat = m_consultas->QMateriais;
  const QString& op = m_estado.OpcaoItens;
  const auto okComFoco = [this] { return botao(QStringLiteral("BtOkItens"))->hasFocus(); };
  const auto recusa = [&](const QString& mensagem) {
    TMessageUtil::FAlerta(mensagem);
    codMat->clear();
    mostra->clear();
    PSetaFoco(codMat);
    return false;
  };
  try {
    // An item being altered or consulted keeps its material: only what the
    // material gives the item is shown again below.
    if (codMat->isEnabled()) {
      if (m_estado.UltimaTecla == 13 && codMat->text().trimmed().isEmpty() && !FPesqMat) {
        if (!FAbrePesquisaMaterial(this)) {
          PSetaFoco(codMat);
          return false;
        }
        codMat->setText(CodMatEscolhido);
        mostra->setText(DescMatEscolhido);
      }
      if (!codMat->text().trimmed().isEmpty()) {
        m_estado.UltimaTecla = 13;
        if (pesquisa) {
          QString texto = codMat->text().trimmed();
          if (FMostraGridProdRef(texto)) return false;
          if (!FVerificaCodMat(texto, mat, kTeclaEnterMaterial)) return recusa(QString::fromUtf8("Código não cadastrado!"));
        }
        if (iem_campo(mat, "ATIVO") == QLatin1String("N")) return recusa(QStringLiteral("Materiais desativado!"));
        if (iem_materialBloqueado(m_consultas->conexao(), iem_campo(mat, "CODPROD")))
          return recusa(QString::fromUtf8("Materiais bloqueado para movimentação!"));
        if (!FMaterialDoItemSegue(pesquisa)) return false;
      }
    }
    if (codMat->isEnabled() && !okComFoco() &&
        (!codMat->text().trimmed().isEmpty() || m_estado.UltimaTecla != 13))
      PSetaFoco(campo(QStringLiteral("Quantidade")));
    // What the material gives the item, read only when the query holds the
    // material typed (an emptied code shows none).
    const QString codigo = codMat->text().trimmed();
    const bool doItem = !codigo.isEmpty() && !iem_campo(mat, "CODMAT").isEmpty() &&
                        FZeroEsquerda(iem_campo(mat, "CODMAT"), 6) == FZeroEsquerda(codigo, 6);
    const auto domaterial = [&](const char* coluna) { return doItem ? iem_campo(mat, coluna) : QString(); };
    // PIS/COFINS: "98" when the operation generates none; otherwise a new
    // item takes the material's, which an alteration keeps as saved.
    if (entmat::FLeOperacaoPisCofins(m_consultas->conexao(), edit(QStringLiteral("CodOper"))->text())
          .naoGeraPisCofins == 1) {
      edit(QStringLiteral("CstPisEnt"))->setText(QStringLiteral("98"));
      edit(QStringLiteral("CstCofinsEnt"))->setText(QStringLiteral("98"));
      PHabilitaPis(false);
      PHabilitaCofins(false);
    } else if (op != u"A" && !okComFoco()) {
      edit(QStringLiteral("CstPisEnt"))->setText(domaterial("PISENT_CST"));
      edit(QStringLiteral("CstCofinsEnt"))->setText(domaterial("COFINSENT_CST"));
      numero(QStringLiteral("AliqPisEnt"))->setValue(doItem ? iem_num(mat, "ALIQPISENT") : 0.0);
      numero(QStringLiteral("AliqCofinsEnt"))->setValue(doItem ? iem_num(mat, "ALIQCOFINSENT") : 0.0);
    }
    if (op == u"I" && !okComFoco()) PSugerePisCofinsItem();
    edit(QStringLiteral("UnidEnt"))->setText(domaterial("UNIDADEENT"));
    // A material without register keeps the description of its entry.
    if (!codMat->text().startsWith(QLatin1Char('M')) || mostra->text().isEmpty())
      mostra->setText(domaterial("DESCRICAO"));
    habilita({"BtLotes"}, domaterial("CONTROLELOTE") == QLatin1String("S"));
    if (!campo(QStringLiteral("CFOP"))->isVisible())
      edit(QStringLiteral("CFOP"))->setText(edit(QStringLiteral("CCFOP"))->text().left(4));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  return true;
}

bool TFEntMat::FMaterialDoItemSegue(bool pesquisa)
{
  QLineEdit* codMat = edit(QStringLiteral("CodMat"));
  QLineEdit* mostra = edit(QStringLiteral("MostraMaterial"));
  TConsulta& mat = m_consultas->QMateriais;
  const QString& op = m_estado.OpcaoItens;
  // The last entry of the material; a new item may take its price.
  if (!iem_campo(mat, "FORNEC_ULT_ENT1").isEmpty() && iem_num(mat, "PR_ULT_ENT1") != 0 &&
      iem_num(mat, "QUANT_ULT_ENT1") != 0) {
    const TCampo* data = mat.FindField(QStringLiteral("DATA_ULT_ENT1"));
    PMostraUltimaEntrada(data && !data->IsNull() ? data->AsDateTime() : QDateTime(), iem_campo(mat, "FORNEC_ULT_ENT1"),
                         iem_num(mat, "QUANT_ULT_ENT1"), iem_num(mat, "PR_ULT_ENT1"));
    TConsulta p(m_consultas->conexao());
    p.setSQL(QStringLiteral("SELECT FIRST 1 PEGAPRECOULTIMAENTRADA FROM PARATLM"));
    p.Open();
    if (iem_campo(p, "PEGAPRECOULTIMAENTRADA") == QLatin1String("S") && op == u"I" &&
        !botao(QStringLiteral("BtOkItens"))->hasFocus())
      numero(QStringLiteral("PrecoNf"))->setValue(FArredonda(iem_num(mat, "PR_ULT_ENT1"), 2));
    habilita({"btDadosUltEnt"}, true);
  }
  m_estado.UltimaTecla = 0;
  codMat->setText(FZeroEsquerda(codMat->text().trimmed().left(6), 6));
  const QString filial = TServicosJanelas::FFilialLogada();
  const QString numeroNf = entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text().trimmed());
  const QString fornec = edit(QStringLiteral("CodFornec"))->text().trimmed();
  const bool achou = m_consultas->FMontaSqlNfEntrICodMat(filial, numeroNf, fornec, codMat->text());
  if (achou && op == u"I") {
    TMessageUtil::FAlerta(QString::fromUtf8(entmat::kMsgItemJaCadastrado));
    PLimpaItens();
    PSetaFoco(codMat);
    return false;
  }
  if (achou && (op == u"E" || (op == u"A" && !numero(QStringLiteral("Quantidade"))->isEnabled()))) {
    PMostraItem();
    const bool lotesSairam = FLotesSairamDoItem(codMat->text());
    if (op == u"E") {
      if (lotesSairam) {
        TMessageUtil::FInformacao(QString::fromUtf8("Este produto não pode ser excluído pois existem \rmovimentos de "
                                                    "saída de lotes referentes a ele!"));
        PVoltaConsItens();
        return false;
      }
      PExcluiItem();
      return false;
    }
    PCamposEnabled(QStringLiteral("2"));
    habilita({"CodMat", "MostraMaterial", "BtPesqOcItensMat", "BtIncluiMateriais", "btDadosUltEnt"}, false);
    PSetaFoco(campo(QStringLiteral("Quantidade")));
    if (lotesSairam) {
      habilita({"Quantidade", "BtLotes"}, false);
      PSetaFoco(campo(QStringLiteral("PrecoNf")));
    }
    return false;
  }
  if (!achou && op != u"I") {
    TMessageUtil::FAlerta(QString::fromUtf8("Materiais não cadastrado para este cabeçalho!"));
    codMat->clear();
    mostra->clear();
    PSetaFoco(codMat);
    return false;
  }
  // The purchase order the entry names: its item of the material offers
  // what is still to be delivered.
  QLineEdit* numeroOc = edit(QStringLiteral("NumeroOc"));
  if (op != u"I" || numeroOc->isHidden() || numeroOc->text().trimmed().isEmpty()) return true;
  TConsulta oc(m_consultas->conexao());
  if (!iem_itemOc(*this, oc)) {
    TMessageUtil::FAlerta(QString::fromUtf8("Este material não foi encontrado na lista de materiais não \rbaixados "
                                            "na OC que você selecionou!"));
    if (iem_tolerancia(m_consultas->conexao(), QStringLiteral("MATNAOCADOC")) == 2) {
      PLimpaItens();
      PSetaFoco(codMat);
      return false;
    }
    return true;
  }
  if (!pesquisa) return true;
  const double pedida = iem_num(oc, "QUANTIDADE"), entregue = iem_num(oc, "QUANTENTREGUE");
  if (pedida <= entregue)
    TMessageUtil::FAlerta(QString::fromUtf8("Este material já excedeu sua quantidade de entrega na OC!"));
  const auto poe = [this](const char* nome, double v) {
    TNumEdit* e = numero(QString::fromLatin1(nome));
    e->setValue(FArredonda(v, e->Decimals()));
  };
  poe("Quantidade", pedida - entregue);
  poe("PrecoNf", iem_num(oc, "PRECOUNIT"));
  poe("DescVlr", iem_num(oc, "DESCONTO"));
  poe("AliqIpi", iem_num(oc, "ALIQIPI"));
  poe("AliqIcm", iem_num(oc, "ALIQICMS"));
  numero(QStringLiteral("BaseIcm"))->setValue(numero(QStringLiteral("AliqIcm"))->Value() > 0 ? 100 : 0);
  return true;
}

namespace {

// One check of a numeric item edit: a disabled edit passes; a refusal shows
// the message, clears the edit and focuses it.
bool iem_confere(TFEntMat& j, const char* nome, const QString& mensagem)
{
  TNumEdit* e = j.numero(QString::fromLatin1(nome));
  if (!e || !e->isEnabled() || mensagem.isEmpty()) return true;
  TMessageUtil::FAlerta(mensagem);
  e->setValue(0);
  j.PSetaFoco(e);
  return false;
}

// The check of an edit that enters the item's PIS/COFINS: accepted, the
// item's PIS/COFINS follow the edit's value.
bool iem_confereEAtualiza(TFEntMat& j, const char* nome, const QString& mensagem)
{
  if (!iem_confere(j, nome, mensagem)) return false;
  if (j.numero(QString::fromLatin1(nome))->isEnabled()) j.PAtualizaPisCofinsItem(true);
  return true;
}

} // namespace

bool TFEntMat::QuantidadeExit2()
{
  TNumEdit* qtd = numero(QStringLiteral("Quantidade"));
  if (!iem_confere(*this, "Quantidade", entmat::FConfereQuantidade(qtd->Value()))) return false;
  if (!qtd->isEnabled() || (m_estado.OpcaoItens != u"I" && m_estado.OpcaoItens != u"A")) return true;
  try {
    TConsulta oc(m_consultas->conexao());
    if (!iem_itemOc(*this, oc)) return true;
    double salva = 0;
    if (m_estado.OpcaoItens == u"A" &&
        m_consultas->FMontaSqlNfEntrICodMat(TServicosJanelas::FFilialLogada(),
                                            entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text().trimmed()),
                                            edit(QStringLiteral("CodFornec"))->text().trimmed(),
                                            edit(QStringLiteral("CodMat"))->text().trimmed()))
      salva = iem_num(m_consultas->NfEntrI, "QUANTIDADE");
    const double entregue = iem_num(oc, "QUANTENTREGUE") + qtd->Value() - salva;
    const QString m = entmat::FConfereQuantidadeOc(entregue, iem_num(oc, "QUANTIDADE"),
                                                   iem_tolerancia(m_consultas->conexao(), QStringLiteral("PERCTOLQTDEOCMAT")));
    if (m.isEmpty()) return true;
    TMessageUtil::FAlerta(m);
    qtd->setValue(salva);
    PSetaFoco(qtd);
    return false;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
}

bool TFEntMat::PrecoNFExit2()
{
  TNumEdit* preco = numero(QStringLiteral("PrecoNf"));
  if (!iem_confere(*this, "PrecoNf", entmat::FConferePreco(preco->Value()))) return false;
  if (!preco->isEnabled()) return true;
  try {
    TConsulta oc(m_consultas->conexao());
    if (iem_itemOc(*this, oc) &&
        !iem_confere(*this, "PrecoNf",
                     entmat::FConferePrecoOc(preco->Value(), iem_num(oc, "PRECOUNIT"),
                                             iem_tolerancia(m_consultas->conexao(), QStringLiteral("PERCTOLPRECOOCMAT")))))
      return false;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  PAtualizaPisCofinsItem(true);
  return true;
}

bool TFEntMat::DescVlrExit2()
{
  return iem_confereEAtualiza(*this, "DescVlr",
                     entmat::FConfereDesconto(numero(QStringLiteral("DescVlr"))->Value(),
                                              numero(QStringLiteral("PrecoNf"))->Value()));
}

bool TFEntMat::AliqIpiExit2()
{
  return iem_confereEAtualiza(*this, "AliqIpi", entmat::FConfereAliqIpi(numero(QStringLiteral("AliqIpi"))->Value()));
}

bool TFEntMat::AliqIcmexit2()
{
  return iem_confereEAtualiza(*this, "AliqIcm", entmat::FConfereAliqIcm(numero(QStringLiteral("AliqIcm"))->Value()));
}

bool TFEntMat::BaseIcmExit2()
{
  return iem_confereEAtualiza(*this, "BaseIcm", entmat::FConfereBaseIcm(numero(QStringLiteral("BaseIcm"))->Value()));
}

bool TFEntMat::TipoFiscExit2()
{
  QLineEdit* e = edit(QStringLiteral("TipoFisc"));
  const QString m = entmat::FConfereTipoFisc(e->text().trimmed());
  if (!e->isEnabled() || m.isEmpty()) return true;
  TMessageUtil::FAlerta(m);
  e->clear();
  PSetaFoco(e);
  return false;
}

void TFEntMat::BtIncItensClick()
{
  if (edit(QStringLiteral("NumeroNf"))->text().trimmed().isEmpty() ||
      edit(QStringLiteral("CodFornec"))->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Informar primeiro os dados da 1a. ficha!"));
    m_paginas->setCurrentWidget(m_cabecalho);
    return;
  }
  m_estado.OpcaoItens = QStringLiteral("I");
  PExecutaOpcaoItens();
  // Clearing the edits clears the option too.
  if (m_estado.OpcaoItens.isEmpty()) m_estado.OpcaoItens = QStringLiteral("I");
  habilita({"BtOkItens"}, true);
  // The lots wait for the material.
  habilita({"BtLotes"}, false);
}

namespace {

// Alteration or deletion of a saved item: refused while the entry has none.
bool iem_iniciaItensSalvos(TFEntMat& j, const QString& opcao)
{
  if (!j.FAbreItensDaNota()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem itens cadastrados!"));
    j.PHabilitaOpcao();
    return false;
  }
  j.estado().OpcaoItens = opcao;
  j.PExecutaOpcaoItens();
  // Clearing the edits clears the option too.
  if (j.estado().OpcaoItens.isEmpty()) j.estado().OpcaoItens = opcao;
  return true;
}

} // namespace

void TFEntMat::BtAltItensClick()
{
  if (iem_iniciaItensSalvos(*this, QStringLiteral("A"))) habilita({"BtOkItens"}, true);
}

void TFEntMat::BtExcItensClick() { iem_iniciaItensSalvos(*this, QStringLiteral("E")); }

void TFEntMat::BtCancelarItensClick()
{
  PHabilitaOpcao();
  PCarregaPisCofinsItens();
  PVoltaConsItens();
  PImprimeDiferencas();
}

void TFEntMat::BtOkItensClick()
{
  if (edit(QStringLiteral("CodMat"))->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Materiais não pode ficar em branco!"));
    PLimpaItens();
    PSetaFoco(campo(QStringLiteral("CodMat")));
    return;
  }
  if (edit(QStringLiteral("TipoFisc"))->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Tipo fiscal não pode ficar em branco!"));
    PSetaFoco(campo(QStringLiteral("TipoFisc")));
    return;
  }
  m_estado.QuantidadeLiberada = true;
  QPushButton* btLotes = botao(QStringLiteral("BtLotes"));
  TFDmLotes& lotes = iem_lotesDe(m_consultas->conexao());
  if (lotes.ControleLote() == QLatin1String("S") && btLotes && btLotes->isVisible() && btLotes->isEnabled()) {
    const QString m = entmat::FConfereLotes(lotes.FVerificaMvLotesMat(edit(QStringLiteral("CodMat"))->text().trimmed()),
                                            numero(QStringLiteral("Quantidade"))->Value());
    if (!m.isEmpty()) {
      TMessageUtil::FInformacao(m);
      return;
    }
  }
  if (!CodMatExit2(false) || !QuantidadeExit2() || !PrecoNFExit2() || !DescVlrExit2() || !AliqIpiExit2() ||
      !AliqIcmexit2() || !BaseIcmExit2() ||
      !FExecutaCheckCabecalho([](entmat::TCamposCabecalhoEntMat& c) { return c.CSTExit2(); }, true) ||
      !FExecutaCheckCabecalho([](entmat::TCamposCabecalhoEntMat& c) { return c.CFOPExit2(); }, true) ||
      !TipoFiscExit2())
    return;
  // The CST of the IPI: an unknown code refuses, the CFOP's direction only warns.
  if (!FExecutaCheckCabecalho([](entmat::TCamposCabecalhoEntMat& c) { return c.FValidaCstIpi(); }, true)) return;
  // The item's PIS, then its COFINS, with their rates.
  {
    const bool naoGera =
      entmat::FLeOperacaoPisCofins(m_consultas->conexao(), edit(QStringLiteral("CodOper"))->text()).naoGeraPisCofins == 1;
    TCampoPisCofinsQt cstPis(edit(QStringLiteral("CstPisEnt"))), aliqPis(numero(QStringLiteral("AliqPisEnt")));
    TCampoPisCofinsQt cstCofins(edit(QStringLiteral("CstCofinsEnt"))), aliqCofins(numero(QStringLiteral("AliqCofinsEnt")));
    if (!ValidaPisCofins().FValidaPisProduto(cstPis, aliqPis, true, naoGera, QString()) ||
        !ValidaPisCofins().FValidaCofinsProduto(cstCofins, aliqCofins, true, naoGera, QString()))
      return;
  }
  // A refused save keeps the item on screen as typed.
  if (!PGravaItem()) return;
  PImprimeDiferencas();
  if (m_estado.OpcaoItens == u"I") {
    PLimpaItens();
    PSetaFoco(campo(QStringLiteral("CodMat")));
  } else if (m_estado.OpcaoItens == u"A") {
    if (botao(QStringLiteral("BtAnteriorItens"))->isVisible()) {
      m_estado.OpcaoItens = QStringLiteral("CItens");
      PVoltaConsItens();
    } else {
      PLimpaItens();
      PCamposNaoEnabled(QStringLiteral("2"));
      habilita({"CodMat", "BtPesqOcItensMat", "MostraMaterial", "BtIncluiMateriais", "btDadosUltEnt"}, true);
      PSetaFoco(campo(QStringLiteral("CodMat")));
    }
    PCarregaPisCofinsItens();
  }
}

void TFEntMat::FichaItensShow()
{
  ValidaPisCofins().PLimpaItens();
  PCarregaPisCofinsItens();
  // The header's CFOP pair is checked again whenever the items are shown:
  // a pair changed without leaving the field with Enter is caught here.
  QString par = edit(QStringLiteral("CCFOP"))->text();
  if (par.remove(u'/').trimmed().isEmpty()) return;
  FExecutaCheckCabecalho([](entmat::TCamposCabecalhoEntMat& c) {
    entmat::TRespostaCab r = c.CCFOPExit2();
    // A pair that passes leaves the focus where the items tab puts it.
    if (r.aceita) r.foco.clear();
    return r;
  });
}

QString TFEntMat::FIniciaLotes()
{
  TFDmLotes& lotes = iem_lotesDe(m_consultas->conexao());
  lotes.abreMvLotesMatTmp();
  return lotes.ControleLote();
}

void TFEntMat::PLiberaLotes()
{
  // The lot window holds the module: it goes first.
  delete iem_janelaLotes().data();
  iem_lotes().reset();
}

entmat::TItemEntMat TFEntMat::FItemDaTela() const
{
  entmat::TItemEntMat i;
  i.CodMat = edit(QStringLiteral("CodMat"))->text().trimmed();
  i.Descricao = edit(QStringLiteral("MostraMaterial"))->text();
  const auto valor = [this](const char* n) { return numero(QString::fromLatin1(n))->Value(); };
  const auto texto = [this](const char* n) { return edit(QString::fromLatin1(n))->text().trimmed(); };
  i.Quantidade = valor("Quantidade");
  i.PrecoNf = valor("PrecoNf");
  i.DescVlr = valor("DescVlr");
  i.AliqIpi = valor("AliqIpi");
  i.AliqIcm = valor("AliqIcm");
  i.BaseIcm = valor("BaseIcm");
  i.DifAliq = valor("DifAliq");
  i.BaseInt = valor("BaseInt");
  i.CstIpi = texto("edtCstIpi");
  i.TipoFisc = texto("TipoFisc");
  i.Cfop = texto("CFOP");
  i.Cst = texto("CST");
  i.CstPis = texto("CstPisEnt");
  i.CstCofins = texto("CstCofinsEnt");
  i.AliqPis = valor("AliqPisEnt");
  i.AliqCofins = valor("AliqCofinsEnt");
  i.VlrPis = valor("ValorPis");
  i.VlrCofins = valor("ValorCofins");
  QPushButton* btLotes = botao(QStringLiteral("BtLotes"));
  i.GravaLotes = btLotes && btLotes->isVisible() && btLotes->isEnabled();
  return i;
}

bool TFEntMat::PGravaItem()
{
  const entmat::TItemEntMat i = FItemDaTela();
  const auto texto = [this](const char* n) { return edit(QString::fromLatin1(n))->text().trimmed(); };
  TConexaoBanco* conexao = m_consultas->conexao();
  entmat::TGravaItemEntMatBO bo(conexao, &iem_lotesDe(conexao));
  try {
    bo.PGravaItem(m_estado.OpcaoItens, {TServicosJanelas::FFilialLogada(), texto("NumeroNf"), texto("CodFornec")}, i);
    m_estado.NumOrdAtual = bo.NumOrdAtual();
    m_estado.NotaComItens = true;
    if (m_estado.OpcaoItens != u"E") PRegistraPisCofinsItem();
  } catch (const entmat::EGravaItemEntMat& e) {
    if (!e.informado()) TMessageUtil::FInformacao(e.mensagem());
    m_estado.QuantidadeLiberada = bo.QuantidadeLiberada();
    return false;
  }
  m_estado.QuantidadeLiberada = bo.QuantidadeLiberada();
  return true;
}

bool TFEntMat::PGravaItemExclusao()
{
  const QString op = m_estado.OpcaoItens;
  m_estado.OpcaoItens = QStringLiteral("E");
  const bool gravou = PGravaItem();
  m_estado.OpcaoItens = op;
  return gravou;
}

bool TFEntMat::FLotesSairamDoItem(const QString& codMat)
{
  TFDmLotes& lotes = iem_lotesDe(m_consultas->conexao());
  const QString filial = TServicosJanelas::FFilialLogada();
  const QString numeroNf = entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text().trimmed());
  const auto saiu = [&](const char* tipo) {
    return lotes.FLocalizaMvLotesMat(filial, QString::fromLatin1(tipo), {}, codMat, {}, QStringLiteral("S"), {},
                                     numeroNf);
  };
  return saiu("60") || saiu("61");
}

void TFEntMat::BtLotesClick()
{
  TFDmLotes& lotes = iem_lotesDe(m_consultas->conexao());
  if (!lotes.MvLotesMatTmp().Active()) lotes.abreMvLotesMatTmp();
  // One lot window at a time, made for the item on screen (it prepares its
  // mode and fields when first shown).
  QPointer<TFLancaLoteMat>& janela = iem_janelaLotes();
  delete janela.data();
  janela = new TFLancaLoteMat(lotes, this);
  const QString codMat = edit(QStringLiteral("CodMat"))->text().trimmed();
  janela->CodFornec = edit(QStringLiteral("CodFornec"))->text().trimmed();
  janela->CodMat = codMat;
  janela->Documento = entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text().trimmed());
  janela->TipoMov = QStringLiteral("01");
  janela->EntradaSaida = QStringLiteral("E");
  janela->Operacao = m_estado.OpcaoItens.left(1);
  janela->setProduto(codMat, edit(QStringLiteral("MostraMaterial"))->text());
  janela->setQuantidadeLancar(numero(QStringLiteral("Quantidade"))->Value());
  TExecutorModal::FExecuta(janela);
  lotes.MvLotesMatTmp().setFiltrado(false);
}

void TFEntMat::PCarregaLotesItem(const QString& codMat, const QString& codFornec, const QString& numeroNf)
{
  habilita({"BtLotes"}, false);
  TFDmLotes& lotes = iem_lotesDe(m_consultas->conexao());
  if (lotes.ControleLote() != QLatin1String("S")) return;
  TConsulta& mat = m_consultas->QMateriais;
  if (!mat.Active() || mat.IsEmpty() || iem_campo(mat, "CODMAT") != codMat ||
      iem_campo(mat, "CONTROLELOTE") != QLatin1String("S"))
    return;
  if (!lotes.FLocalizaMvLotesMat(TServicosJanelas::FFilialLogada(), QStringLiteral("01"),
                                 entmat::FNumeroNf9(numeroNf.trimmed()), codMat, {}, QStringLiteral("S"),
                                 codFornec.trimmed(), {}))
    return;
  habilita({"BtLotes"}, true);
  lotes.PGravaMvLotesMatTmp();
}
