// Helpers of the entry window's items tab: the reference grid (a material
// typed by its reference is chosen among those that share it), the CST IPI
// selection and exit check, the fiscal-type list entered with Enter; and the
// city lists of the header's CT-e group.
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/janelas/UCadMateriais.h"
#include "parties/fornecedores/UFCdForne.h"
#include "parties/transportadoras/UFCadTrans.h"
#include "registers/modelosnf/UCadModeloNF.h"
#include "registers/modelosnf/UfrmSelCstIpi.h"
#include "registers/prazos/UCadCdPra.h"
#include <QEvent>
#include <utility>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Column of the material code in the reference grid.
constexpr int kColunaCodMat = 8;

// A column missing from the result and a null one both come back as an empty string, so callers
// need a single isEmpty test. Values are trimmed.
QString ref_texto(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && !c->IsNull() ? c->AsString().trimmed() : QString();
}

// The first column of a one-row statement with its values bound to P0, P1 ...; empty when none.
QString ref_valor(TConexaoBanco* conexao, const QString& sql, const QStringList& valores = {})
{
  TConsulta q(conexao);
  q.setSQL(sql);
  // Values are bound as strings by position: valores[0] goes to :P0, valores[1] to :P1. The
  // statement must name exactly as many markers as there are values.
  for (int i = 0; i < valores.size(); ++i)
    q.ParamByName(QStringLiteral("P") + QString::number(i)).setAsString(valores[i]);
  q.Open();
  return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
}

// Keys of the reference grid and the focus events of the item edits it serves.
class TFiltroReferencias : public QObject {
public:
  // The window is also the QObject parent, so the filter is destroyed with it and m_janela stays
  // valid for the filter's whole life.
  explicit TFiltroReferencias(TFEntMat* janela) : QObject(janela), m_janela(janela) {}
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    // One filter instance serves three widgets and tells them apart by object name, so renaming
    // one of them in the form silently drops its handling.
    const QString nome = alvo->objectName();
    if (evento->type() == QEvent::KeyPress && nome == QLatin1String("GridProdRef")) {
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      // The filter runs before the table sees the key. On Down from row 1 the handler still finds
      // row 1 current; the Enter that ends the choice finds the row finally reached.
      m_janela->GridProdRefKeyDown(tecla);
      // Enter and Esc end the choice here; they must not reach the dialog.
      return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape;
    }
    // The CST check runs only when the field was left with Enter (key 13); leaving it with the
    // mouse or Tab does not start it.
    if (evento->type() == QEvent::FocusOut && nome == QLatin1String("edtCstIpi") &&
        m_janela->estado().UltimaTecla == 13) {
      // Deferred to the next turn of the event loop, so the check runs after the focus change has
      // finished and may open a message or move the focus itself. With the window as context, the
      // call is dropped if the window is destroyed first.
      QTimer::singleShot(0, m_janela, [j = m_janela] {
        j->FExecutaCheckCabecalho([](entmat::TCamposCabecalhoEntMat& c) { return c.FValidaCstIpi(); });
      });
    }
    // Entered, not the focus given back when its list or a message box closes.
    if (evento->type() == QEvent::FocusIn && nome == QLatin1String("MostraTipoFisc")) {
      const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
      if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) m_janela->MostraTipoFiscEnter();
    }
    return false;
  }

private:
  TFEntMat* m_janela;
};

} // namespace

// Meant to run once per window, after m_itens and the form's controls exist: a second call would
// create another grid and connect each button twice, making one click act twice.
void TFEntMat::PLigaReferencias()
{
  m_gridProdRef = new QTableWidget(m_itens);
  m_gridProdRef->setObjectName(QStringLiteral("GridProdRef"));
  // The count must agree with the eleven texts per row built in FMostraGridProdRef, and the
  // material code must stay at index kColunaCodMat, where GridProdRefKeyDown reads it.
  m_gridProdRef->setColumnCount(11);
  // The native header is hidden because the captions are written as ordinary cells in row 0.
  m_gridProdRef->horizontalHeader()->hide();
  m_gridProdRef->verticalHeader()->hide();
  m_gridProdRef->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_gridProdRef->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_gridProdRef->setSelectionMode(QAbstractItemView::SingleSelection);
  m_gridProdRef->hide();
  m_controles.insert(m_gridProdRef->objectName(), m_gridProdRef);
  auto* filtro = new TFiltroReferencias(this);
  m_gridProdRef->installEventFilter(filtro);
  if (QWidget* w = campo(QStringLiteral("edtCstIpi"))) w->installEventFilter(filtro);
  if (QWidget* w = campo(QStringLiteral("MostraTipoFisc"))) w->installEventFilter(filtro);
  if (QPushButton* b = botao(QStringLiteral("btnInfoCstIpi")))
    connect(b, &QPushButton::clicked, this, &TFEntMat::btnInfoCstIpiClick);
  if (QPushButton* b = botao(QStringLiteral("BtIncluiMateriais"))) {
    b->setToolTip(QStringLiteral("Inclui Grupo"));
    connect(b, &QPushButton::clicked, this, &TFEntMat::BtIncluiMateriaisClick);
  }
  // The header's buttons that open the registers of its codes.
  const std::pair<const char*, std::pair<const char*, QWidget* (*)()>> cadastros[] = {
    {"BtIncluirFornec", {"FCdForne", [] { return static_cast<QWidget*>(FJanelaUnica<TFCdForne>()); }}},
    {"BtIncluirPrazo", {"CadCdPra", [] { return static_cast<QWidget*>(FJanelaUnica<TCadCdPra>()); }}},
    {"BtIncluiTransp", {"CadTrans", [] { return static_cast<QWidget*>(FJanelaUnica<TFCadTrans>()); }}},
    {"BtIncModelos", {"CadModeloNF", [] { return static_cast<QWidget*>(FJanelaUnica<TCadModeloNF>()); }}},
  };
  for (const auto& [nome, cadastro] : cadastros)
    if (QPushButton* b = botao(QString::fromLatin1(nome))) {
      // The key and the function pointer are copied and captured by value: the table is a local
      // array and no longer exists when the click arrives.
      const QString chave = QString::fromLatin1(cadastro.first);
      QWidget* (*cria)() = cadastro.second;
      connect(b, &QPushButton::clicked, this, [this, chave, cria] { PAbreCadastro(chave, cria); });
      if (chave == u"CadModeloNF") b->setToolTip(QStringLiteral("Pesquisar Modelos NF"));
    }
}

void TFEntMat::BtIncluiMateriaisClick()
{
  // As the menu opens it (an MDI child of the main window) when the program
  // registered it; on its own otherwise.
  QWidget* janela = TCatalogoJanelas::existe(QStringLiteral("Materiais"))
                      ? TCatalogoJanelas::abrir(QStringLiteral("Materiais"))
                      : nullptr;
  // Null covers both an unregistered window and a catalogue call that returned none; either way
  // the window is created directly.
  if (!janela) {
    janela = TMateriais::FJanela();
    janela->show();
  }
  janela->raise();
  janela->activateWindow();
}

void TFEntMat::PAbreCadastro(const QString& chave, QWidget* (*cria)())
{
  // As the menu opens it (an MDI child of the main window) when the program
  // registered it; on its own otherwise. Shown without waiting either way.
  QWidget* janela = TCatalogoJanelas::existe(chave) ? TCatalogoJanelas::abrir(chave) : nullptr;
  if (!janela) {
    janela = cria();
    janela->show();
  }
  janela->raise();
  janela->activateWindow();
}

// Returns true when the grid is on screen and holds the focus, so the material is still to be
// chosen. False means no choice is offered and the caller carries on with what was typed.
bool TFEntMat::FMostraGridProdRef(const QString& referencia)
{
  // One-shot flag raised by GridProdRefKeyDown around CodMatExit2. It is consumed here so that
  // looking up the material just chosen does not open the grid again.
  if (m_refEscolhida) {
    m_refEscolhida = false;
    return false;
  }
  TConexaoBanco* db = m_consultas->conexao();
  // The empty test comes first and saves the query. Anything but "S", including a PARAPESQ without
  // rows, turns the grid off.
  if (referencia.isEmpty() ||
      ref_valor(db, QStringLiteral("Select First 1 GRIDREFREP From PARAPESQ")) != u"S")
    return false;
  const QString filial = TServicosJanelas::FFilialLogada();
  TConsulta mat(db);
  mat.setSQL(QStringLiteral("Select * From MATERIAIS Where REFERENCIA = :PREFERENCIA Order By CODMAT"));
  mat.ParamByName(QStringLiteral("PREFERENCIA")).setAsString(referencia);
  mat.Open();
  QList<QStringList> linhas;
  for (; !mat.Eof(); mat.Next()) {
    // Only an explicit "N" leaves a material out; a null or blank ATIVO is still listed.
    if (ref_texto(mat, "ATIVO") == u"N") continue;
    const QString codMat = ref_texto(mat, "CODMAT");
    const QString fornec = ref_texto(mat, "PRINCIPALFORNEC");
    const QString fabricante = ref_texto(mat, "CODFABRIC");
    QString estoque;
    // The stock is read through CompMat, the query object shared with the rest of the window, so
    // building the list reloads it for each material. Formatting with 'g' drops trailing zeros:
    // 12.5 is shown as 12,5. A material without a stock value shows 0.
    if (m_consultas->FMontaSqlCompMat(codMat, filial))
      if (const TCampo* c = m_consultas->CompMat.FindField(QStringLiteral("ESTOQUE")); c && !c->IsNull())
        estoque = QString::number(c->AsFloat(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    // The order here must match legendas below. Indexes 4 and 7 (Preco and Ref. Fabricante) are
    // left blank on purpose of position, keeping the material code at 8. Supplier and manufacturer
    // each cost one more query per row when filled.
    linhas << QStringList{
      ref_texto(mat, "REFERENCIA"),
      fornec.isEmpty() ? QString()
                       : ref_valor(db, QStringLiteral("Select CAMPOLIVRE1 From FORNECE Where CODFORNEC = :P0"),
                                   {FZeroEsquerda(fornec, 6)}),
      ref_texto(mat, "DESCRICAO"),
      ref_texto(mat, "UNIDADESAIDA"),
      QString(),
      ref_texto(mat, "CAMPOLIVRE1"),
      fabricante.isEmpty()
        ? QString()
        : ref_valor(db, QStringLiteral("Select DESCRICAO From CADFABR Where CODFABRIC = :P0"), {fabricante}),
      QString(),
      codMat,
      estoque.isEmpty() ? QStringLiteral("0") : estoque,
      ref_texto(mat, "CODLOCAL")};
  }
  // Leaves before the grid is touched when no material matches or all of them are inactive.
  if (linhas.isEmpty()) return false;
  // Two captions are configurable and come from PARACAD; with no row or a null value the caption
  // is simply blank.
  TConsulta cad(db);
  cad.setSQL(QStringLiteral("Select First 1 CAMPOLIVREFORN1, CAMPOLIVREPROD1 From PARACAD"));
  cad.Open();
  const QStringList legendas = {QStringLiteral("Referência"),
                                ref_texto(cad, "CAMPOLIVREFORN1"),
                                QStringLiteral("Descrição"),
                                QStringLiteral("Unid. Saida"),
                                QStringLiteral("Preco"),
                                ref_texto(cad, "CAMPOLIVREPROD1"),
                                QStringLiteral("Fabricante"),
                                QStringLiteral("Ref. Fabricante"),
                                QStringLiteral("Cod. Mat"),
                                QStringLiteral("Estoque"),
                                QStringLiteral("Cod. Local")};
  m_gridProdRef->clearContents();
  // One row more than the materials, for the captions: three materials give rows 0 to 3, with the
  // materials in 1 to 3. The captions are prepended only afterwards, so the size must be taken
  // with the + 1.
  m_gridProdRef->setRowCount(linhas.size() + 1);
  linhas.prepend(legendas);
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < linhas[l].size(); ++c) {
      auto* item = new QTableWidgetItem(linhas[l][c]);
      if (c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item; clearContents frees those of the previous search.
      m_gridProdRef->setItem(l, c, item);
    }
  // The grid is a child of this page, so the page must be current for it to be seen. It is sized
  // to cover the page as it measures now and raised above the other controls.
  m_paginas->setCurrentWidget(m_itens);
  m_gridProdRef->setGeometry(m_itens->rect());
  m_gridProdRef->raise();
  m_gridProdRef->show();
  // Row 1 is the first material, since row 0 holds the captions.
  m_gridProdRef->setCurrentCell(1, 0);
  m_gridProdRef->setFocus();
  return true;
}

void TFEntMat::GridProdRefKeyDown(int tecla)
{
  QLineEdit* codMat = edit(QStringLiteral("CodMat"));
  const int linha = m_gridProdRef->currentRow();
  // Skips the caption row and the -1 that means no current row, so CodMat never receives a
  // caption.
  if (linha > 0)
    if (QTableWidgetItem* item = m_gridProdRef->item(linha, kColunaCodMat)) codMat->setText(item->text());
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    m_gridProdRef->hide();
    PSetaFoco(codMat);
    QString referencia;
    try {
      // REFERENCIA is kept in a local variable and written to SegundoCod only after CodMatExit2
      // has accepted the material.
      if (FMontaSqlMat(codMat->text())) {
        edit(QStringLiteral("MostraMaterial"))->setText(ref_texto(m_consultas->QMateriais, "DESCRICAO"));
        referencia = ref_texto(m_consultas->QMateriais, "REFERENCIA");
      }
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      return;
    }
    // The rest of the lookup (inactive, already in the invoice, last entry,
    // PIS/COFINS) runs on the material chosen.
    m_refEscolhida = true;
    const bool segue = CodMatExit2(true);
    // Lowered here as well, because CodMatExit2 may return without the flag being consumed; left
    // raised, it would suppress the grid for the next reference typed.
    m_refEscolhida = false;
    if (!segue) return;
    edit(QStringLiteral("SegundoCod"))->setText(referencia);
    PSetaFoco(campo(QStringLiteral("Quantidade")));
  } else if (tecla == Qt::Key_Escape) {
    // Undoes the code copied from the current row a few steps above; the material lookup is then
    // run with an empty code to stay in step with the field.
    codMat->clear();
    try {
      FMontaSqlMat(QString());
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
    m_gridProdRef->hide();
    PSetaFoco(codMat);
  }
}

void TFEntMat::MostraTipoFiscEnter()
{
  auto* lista = qobject_cast<TComboLookup*>(campo(QStringLiteral("MostraTipoFisc")));
  // The list opens by itself only when Enter brought the focus and no fiscal type is filled in
  // yet; otherwise the user just passes through.
  if (!lista || m_estado.UltimaTecla != 13 || !edit(QStringLiteral("TipoFisc"))->text().trimmed().isEmpty()) return;
  // Once the window is done with the Enter that brought the focus here.
  QTimer::singleShot(0, lista, [lista] {
    // Focus and enabled state are tested again because either may have changed between the event
    // and this deferred call.
    if (lista->hasFocus() && lista->isEnabled()) lista->PAbreLista();
  });
}

void TFEntMat::btnInfoCstIpiClick()
{
  try {
    const QString cst = TfrmSelCstIpi::Selecionar(m_consultas->conexao());
    // An empty result leaves the CST already in the field untouched.
    if (!cst.isEmpty()) edit(QStringLiteral("edtCstIpi"))->setText(cst);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFEntMat::PAbreCidadesCTe(const QString& estado, bool origem)
{
  // Without a state the list keeps its present content.
  if (estado.isEmpty()) return;
  auto* lista = qobject_cast<TComboLookup*>(
    campo(origem ? QStringLiteral("cmbCidadeOrigemCTe") : QStringLiteral("cmbCidadeDestinoCTe")));
  QLineEdit* codigo =
    edit(origem ? QStringLiteral("edtCodCidadeOrigemCTe") : QStringLiteral("edtCodCidadeDestinoCTe"));
  if (!lista || !codigo) return;
  TConsulta q(m_consultas->conexao());
  q.setSQL(QStringLiteral("Select * From CIDADES Where CIDADES.ESTADO = :PESTADO Order By CIDADES.CIDADE"));
  q.ParamByName(QStringLiteral("PESTADO")).setAsString(estado);
  q.Open();
  // The cities are collected before the list is cleared, so a query that throws leaves the old
  // list whole.
  QList<std::pair<QString, QString>> cidades;
  for (; !q.Eof(); q.Next())
    cidades.append({ref_texto(q, "CIDADE") + QStringLiteral(" - ") + ref_texto(q, "ESTADO") + QStringLiteral(" - ") +
                      ref_texto(q, "CODCIDADE"),
                    ref_texto(q, "CODCIDADE")});
  // Clearing and refilling a combo emits index changes; they stay blocked until the function
  // returns, the final selection included, so slots do not take the refill for a user's choice.
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  for (const auto& [texto, chave] : cidades) lista->adicionaItem(texto, chave);
  // Selects again the city whose code is already in the edit; an empty code gives a null key,
  // meaning no selection.
  const QString cod = codigo->text().trimmed();
  lista->setKeyValue(cod.isEmpty() ? QVariant() : QVariant(cod));
}
