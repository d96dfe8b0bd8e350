// Browsing the items of the entry on screen: the consultation state, the
// previous/next buttons, the vertical grid of the items ("E&xibir Itens")
// and the fiscal-type list beside TipoFisc.
#include "purchasing/entry/UFEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The entries of the fiscal-type list and their codes.
const std::pair<const char*, const char*> kTiposFisc[] = {{"1", "ICM INCIDE SOBRE IPI"},
                                                          {"2", "ICM NÃO INCIDE SOBRE IPI"},
                                                          {"3", "SUBST. TRIBUT. INCIDE SOBRE IPI"}};

// Shown by PVoltaConsItens and by BtExibirItensClick, the two places that can find a header
// without items. The text is UTF-8 with \r as line break, so it has to go through fromUtf8 to keep
// its accents.
QString ici_semItens()
{
  return QString::fromUtf8("Não existem itens cadastrados para este cabeçalho!\rInclua itens, ou para abandonar esta "
                           "ficha pressione o botão \"Finaliza NF\"!\rObservação: o cabeçalho da Nf continuará "
                           "gravado.\rPara excluí-lo, estando na ficha \"Cabeçalho\" pressione o botão de exclusão.");
}

// "###,###,##0.00" and its six-decimal form.
QString ici_formata(double valor, int decimais) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', decimais); }

// Enter in the item grid returns to the consultation; Ctrl+Delete is swallowed.
class TTeclasGradeItens : public QObject {
public:
  // The window is also the QObject parent: it deletes the filter with itself, so m_janela needs no
  // release here and PLigaConsItens can create the filter without keeping a pointer to it.
  explicit TTeclasGradeItens(TFEntMat* janela) : QObject(janela), m_janela(janela) {}
  // Returning true ends the event here, false lets the grid handle it. Events other than key
  // presses, such as the mouse ones behind cellDoubleClicked, have to pass through.
  bool eventFilter(QObject*, QEvent* evento) override
  {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    // Key_Return is the main key and Key_Enter the one on the numeric pad; Qt reports them apart,
    // so both are tested. The key is consumed because the grid is hidden by the time the call
    // returns.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      m_janela->GridNfEntrIDblClick();
      return true;
    }
    // Delete alone still reaches the grid; with Ctrl held it is consumed, whatever other modifiers
    // are down.
    return k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier);
  }

private:
  TFEntMat* m_janela;
};

} // namespace

// Wires the item browsing and builds the group of the last entry. It needs the buttons,
// m_gridNfEntrI and m_camposItens to exist already, and must run once per window: a second run
// would connect the buttons twice, so that one click moves two items, and would repeat the entries
// of the fiscal-type list.
void TFEntMat::PLigaConsItens()
{
  connect(botao(QStringLiteral("BtAnteriorItens")), &QPushButton::clicked, this, &TFEntMat::BtAnteriorItensClick);
  connect(botao(QStringLiteral("BtProximoItens")), &QPushButton::clicked, this, &TFEntMat::BtProximoItensClick);
  connect(botao(QStringLiteral("BtExibirItens")), &QPushButton::clicked, this, &TFEntMat::BtExibirItensClick);
  connect(m_gridNfEntrI, &QTableWidget::cellDoubleClicked, this, [this] { GridNfEntrIDblClick(); });
  m_gridNfEntrI->installEventFilter(new TTeclasGradeItens(this));
  auto* lista = qobject_cast<QComboBox*>(campo(QStringLiteral("MostraTipoFisc")));
  // The description is what the user sees and the code travels as the item's data. TipoFiscChange
  // searches by that data and MostraTipoFiscChange reads it back, so the order of the entries
  // carries no meaning.
  for (const auto& [codigo, texto] : kTiposFisc) lista->addItem(QString::fromUtf8(texto), QString::fromLatin1(codigo));
  // Adding the first entry to an empty combo box selects it. Without this reset the list would
  // show a fiscal type while TipoFisc is still blank.
  lista->setCurrentIndex(-1);
  // textChanged also fires when the program sets the text, so the list follows TipoFisc both when
  // the user types and when code fills the field.
  connect(edit(QStringLiteral("TipoFisc")), &QLineEdit::textChanged, this, &TFEntMat::TipoFiscChange);
  // activated comes from a choice of the user and not from setCurrentIndex. That keeps the two
  // handlers from calling each other in a circle when TipoFiscChange moves the list.
  connect(lista, &QComboBox::activated, this, [this] { MostraTipoFiscChange(); });

  // The material's last entry, shown by its button (F9).
  auto* grupo = new QGroupBox(QString::fromUtf8("Dados da Última Entrada: "), m_camposItens);
  grupo->setObjectName(QStringLiteral("gbDadosUltEnt"));
  auto* l = new QHBoxLayout(grupo);
  for (const char* nome : {"DataUltEnt", "FornecUltEnt", "NomeFornecUltEnt", "QuantUltEnt", "PrecoUltEnt"}) {
    auto* e = new QLineEdit(grupo);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    // The fields are for display, so they stay out of the Tab order; "Sair" is the control of the
    // group that takes the focus.
    e->setFocusPolicy(Qt::NoFocus);
    l->addWidget(e, qstrcmp(nome, "NomeFornecUltEnt") == 0 ? 3 : 1);
    // Registered by object name, the same name PMostraUltimaEntrada uses to ask for the field. A
    // name changed in the list above has to be changed there too.
    m_controles.insert(e->objectName(), e);
  }
  auto* sair = new QPushButton(QStringLiteral("Sair"), grupo);
  sair->setObjectName(QStringLiteral("btFecharDadosUltEnt"));
  l->addWidget(sair);
  m_controles.insert(sair->objectName(), sair);
  m_controles.insert(grupo->objectName(), grupo);
  grupo->hide();
  // With another kind of layout the insertion is skipped and the group remains a plain child of
  // m_camposItens, without a managed position.
  if (auto* v = qobject_cast<QVBoxLayout*>(m_camposItens->layout())) v->insertWidget(2, grupo);
  botao(QStringLiteral("btDadosUltEnt"))->setToolTip(QString::fromUtf8("Dados da última entrada <F9>"));
  // Shown for a material typed, with the focus on its "Sair"; "Sair" hides it
  // and goes back to the quantity.
  connect(botao(QStringLiteral("btDadosUltEnt")), &QPushButton::clicked, grupo, [this, grupo, sair] {
    // Without a material code the click does nothing, not even a message.
    if (edit(QStringLiteral("CodMat"))->text().trimmed().isEmpty()) return;
    grupo->show();
    PSetaFoco(sair);
  });
  // The group is the context object of the connection, so Qt drops it when the group is destroyed
  // and the captured pointer is not used after that.
  connect(sair, &QPushButton::clicked, grupo, [this, grupo] {
    grupo->hide();
    PSetaFoco(campo(QStringLiteral("Quantidade")));
  });
}

// Fills the five fields but does not show the group; that is left to the click on btDadosUltEnt.
// The supplier comes in as a code and its name is looked up here.
void TFEntMat::PMostraUltimaEntrada(const QDateTime& data, const QString& fornec, double quantidade, double preco)
{
  edit(QStringLiteral("DataUltEnt"))->setText(data.isValid() ? data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
  edit(QStringLiteral("FornecUltEnt"))->setText(fornec);
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  // Brazilian format with thousands separators: 1234.5 is shown as "1.234,50".
  edit(QStringLiteral("QuantUltEnt"))->setText(br.toString(quantidade, 'f', 2));
  edit(QStringLiteral("PrecoUltEnt"))->setText(br.toString(preco, 'f', 2));
  QString nome;
  // A failed lookup is reported and does not stop the display: nome stays empty, and writing it
  // below also clears the name left by an earlier material.
  try {
    TConsulta q(m_consultas->conexao());
    q.setSQL(QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :F"));
    q.ParamByName(QStringLiteral("F")).setAsString(fornec);
    q.Open();
    if (!q.IsEmpty()) nome = q.Fields(0).AsString().trimmed();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  edit(QStringLiteral("NomeFornecUltEnt"))->setText(nome);
}

// Reopens the shared NfEntrI with the whole entry identified on screen, which undoes a narrowing
// to one material. False means that the entry has no items; a database error goes up to the
// caller, so the handlers call it inside their try.
bool TFEntMat::FAbreItensDaNota()
{
  return m_consultas->FMontaSqlNfEntrI(TServicosJanelas::FFilialLogada(),
                                       entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text().trimmed()),
                                       edit(QStringLiteral("CodFornec"))->text().trimmed());
}

// Enters the item consultation by one of two routes. Coming from the visible grid, the query is
// narrowed to the material of the selected row; otherwise the items of the entry are opened, and
// an entry without any leads to the inclusion of the first one.
void TFEntMat::PVoltaConsItens()
{
  setStatus(QStringLiteral("Consulta de Itens"));
  m_estado.OpcaoItens = QStringLiteral("CItens");
  try {
    // The grid's visibility tells the two routes apart, so it has to be read before the hide()
    // further down.
    if (m_gridNfEntrI->isVisible()) {
      // currentRow() is -1 when nothing is selected; qMax turns that into row 0. Column 0 holds
      // the material code.
      const int linha = qMax(m_gridNfEntrI->currentRow(), 0);
      const QTableWidgetItem* celula = m_gridNfEntrI->item(linha, 0);
      m_consultas->FMontaSqlNfEntrICodMat(TServicosJanelas::FFilialLogada(),
                                          entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text().trimmed()),
                                          edit(QStringLiteral("CodFornec"))->text().trimmed(),
                                          celula ? celula->text().trimmed() : QString());
    } else if (!FAbreItensDaNota() && !m_estado.ItensConsultados) {
      // Reached when the entry has no items and ItensConsultados is not set. With the flag set, an
      // empty result goes on to the normal consultation screen.
      TMessageUtil::FInformacao(ici_semItens());
      PPreparaBtInclItens();
      m_paginas->setCurrentWidget(m_itens);
      // click() runs the button's handler before returning and has no effect on a disabled button,
      // so the preparation above must come first. The return then keeps the consultation settings
      // below from overriding the inclusion.
      botao(QStringLiteral("BtIncItens"))->click();
      return;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  m_gridNfEntrI->hide();
  habilita({"BtOkItens", "BtCancelarItens"}, false);
  habilita({"BtAltItens", "BtAnteriorItens", "BtProximoItens", "BtIncItens", "BtExibirItens"}, true);
  // Set apart from the other buttons because deletion depends on the user: it stays disabled for
  // level "1".
  habilita({"BtExcItens"}, FNivel() != u"1");
  mostra({"BtAltItens", "BtExcItens", "BtIncItens", "BtSairItens", "BtAnteriorItens", "BtProximoItens"}, true);
  PCamposVisiveis();
  PCamposNaoEnabled(QStringLiteral("2"));
  PMostraItem();
}

// Moves forward through NfEntrI and wraps round at the end with a beep. With three items, a click
// on the third passes the end, finds a count of 3 and goes back to the first.
void TFEntMat::BtProximoItensClick()
{
  TConsulta& it = m_consultas->NfEntrI;
  try {
    if (!it.Active()) FAbreItensDaNota();
    if (it.IsEmpty()) return;
    it.Next();
    if (it.Eof()) {
      // A count of one has two causes: an entry with a single item, or a result narrowed by
      // PVoltaConsItens. Reloading the entry tells them apart.
      if (it.RecordCount() <= 1) {
        // Narrowed to one material: back to all the items, past the one shown.
        const QString mostrado = edit(QStringLiteral("CodMat"))->text().trimmed();
        // Reads the screen to know which material was displayed, since the reload discards the
        // narrowed row. For items A, B and C, narrowed to A the click shows B; narrowed to C it
        // starts again from A.
        FAbreItensDaNota();
        if (it.RecordCount() > 1 && it.FieldByName(QStringLiteral("CODMAT")).AsString().trimmed() == mostrado)
          it.Next();
        // Still one row after the reload: the entry has a single item, which is displayed again
        // with a beep.
        if (it.RecordCount() <= 1) QApplication::beep();
      } else {
        it.First();
        QApplication::beep();
      }
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  PMostraItem();
}

void TFEntMat::BtAnteriorItensClick()
{
  TConsulta& it = m_consultas->NfEntrI;
  try {
    if (!it.Active()) FAbreItensDaNota();
    if (it.IsEmpty()) return;
    // Taken before Prior(), which changes RecNo; the wrap below depends on where the cursor stood
    // at the click.
    const bool noInicio = it.RecNo() <= 1;
    if (!noInicio) it.Prior();
    if (noInicio) {
      if (it.RecordCount() <= 1) {
        // As in the forward move, a single row may be a narrowed result, so the entry is reloaded;
        // here the display continues from the row where the reload leaves the cursor.
        FAbreItensDaNota();
        if (it.RecordCount() <= 1) QApplication::beep();
      } else {
        it.Last();
        QApplication::beep();
      }
    }
    // Rows of another entry are skipped backwards, wrapping round.
    const QString filial = FZeroEsquerda(TServicosJanelas::FFilialLogada(), 2);
    // Branch and supplier are padded to the widths used by the item query, so that the text
    // comparison in daNota matches the stored codes.
    const QString fornec = FZeroEsquerda(edit(QStringLiteral("CodFornec"))->text().trimmed(), 6);
    const QString numero = entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text().trimmed());
    const auto daNota = [&] {
      return it.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed() == filial &&
             it.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed() == fornec &&
             it.FieldByName(QStringLiteral("NUMERONF")).AsString().trimmed() == numero;
    };
    // The step count guarantees an end: with three rows at most four moves are made, even if
    // daNota never holds.
    for (int passos = it.RecordCount() + 1; passos > 0 && !daNota(); --passos) {
      if (it.RecNo() <= 1) it.Last();
      else it.Prior();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  PMostraItem();
}

// Fills the vertical grid with the items of the entry and gives it the focus. The fields are
// hidden after the loading has succeeded, so an error or an empty entry returns before the screen
// is switched.
void TFEntMat::BtExibirItensClick()
{
  const QString filial = TServicosJanelas::FFilialLogada();
  const QString fornec = edit(QStringLiteral("CodFornec"))->text().trimmed();
  const QString numero = entmat::FNumeroNf9(edit(QStringLiteral("NumeroNf"))->text().trimmed());
  try {
    TConsulta todos(m_consultas->conexao());
    // Asks whether the table holds any item at all, for whatever branch or entry, to choose
    // between the general warning and the one about this header.
    todos.setSQL(QStringLiteral("SELECT FIRST 1 CODMAT FROM NFENTRIMAT"));
    todos.Open();
    if (todos.IsEmpty()) {
      TMessageUtil::FAlerta(QString::fromUtf8("Não existem itens cadastrados!"));
      PHabilitaOpcao();
      return;
    }
    PLimpaGridItens();
    m_gridNfEntrI->setRowCount(2);
    if (!FAbreItensDaNota()) {
      TMessageUtil::FInformacao(ici_semItens());
      PHabilitaOpcao();
      return;
    }
    TConsulta& it = m_consultas->NfEntrI;
    TConsulta ncad(m_consultas->conexao());
    // This query and the one on MATERIAIS are set up once and reopened in the loop with new
    // parameters for the current item.
    ncad.setSQL(QStringLiteral("SELECT DESCRICAO FROM MATNCAD WHERE CODEMPRESA = :E AND TIPOAGENTE = 'F'"
                               " AND CODIGOAGENTE = :F AND DOCUMENTO = :D AND CODMAT = :M AND CODGRADE = '0000'"
                               " AND TIPOMOV = '01'"));
    TConsulta mat(m_consultas->conexao());
    mat.setSQL(QStringLiteral("SELECT DESCRICAO FROM MATERIAIS WHERE CODMAT = :M"));
    // Row 0 is kept for the captions, so the items start at row 1.
    int linha = 1;
    // The loop moves the cursor of the shared NfEntrI and leaves it at the end. Leaving the grid
    // through PVoltaConsItens runs a new query, which places it again.
    for (it.First(); !it.Eof(); it.Next()) {
      const auto texto = [&it](const char* c) { return it.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
      const auto real = [&it](const char* c) {
        const TCampo& f = it.FieldByName(QString::fromLatin1(c));
        // A null amount is shown as zero, "0,00", and not as an empty cell.
        return f.IsNull() ? 0.0 : f.AsFloat();
      };
      const QString codMat = texto("CODMAT");
      mat.ParamByName(QStringLiteral("M")).setAsString(codMat);
      mat.Open();
      QString descricao = mat.IsEmpty() ? QString() : mat.Fields(0).AsString().trimmed();
      ncad.ParamByName(QStringLiteral("E")).setAsString(FZeroEsquerda(filial, 2));
      ncad.ParamByName(QStringLiteral("F")).setAsString(FZeroEsquerda(fornec, 6));
      ncad.ParamByName(QStringLiteral("D")).setAsString(numero);
      ncad.ParamByName(QStringLiteral("M")).setAsString(codMat);
      ncad.Open();
      // The description recorded in MATNCAD for this document takes precedence over the one in
      // MATERIAIS; with neither found, the cell stays empty.
      if (!ncad.IsEmpty()) descricao = ncad.Fields(0).AsString().trimmed();
      const QString celulas[] = {codMat,
                                 descricao,
                                 ici_formata(real("QUANTIDADE"), 2),
                                 ici_formata(real("PRECONF"), 2),
                                 ici_formata(real("DESCVLR"), 2),
                                 ici_formata(real("ALIQIPI"), 2),
                                 ici_formata(real("ALIQICM"), 2),
                                 ici_formata(real("BASEICM"), 6),
                                 texto("TIPOFISC")};
      for (int col = 0; col < 9; ++col) {
        auto* celula = new QTableWidgetItem(celulas[col]);
        if (col >= 2 && col <= 6) celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the cell, and the row must already exist for it to be
        // stored.
        m_gridNfEntrI->setItem(linha, col, celula);
      }
      // Keeps one row ahead of the data. With two items the count goes 2, 3, 4, and the call after
      // the loop cuts it to 3: the captions and the two items.
      m_gridNfEntrI->setRowCount(++linha + 1);
    }
    m_gridNfEntrI->setRowCount(linha);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  PCamposNaoVisiveis();
  m_corpo->show();
  m_gridNfEntrI->show();
  // Selects the first item, so that Enter works at once; the focus given next is what brings the
  // keys to the event filter.
  m_gridNfEntrI->setCurrentCell(1, 0);
  PSetaFoco(m_gridNfEntrI);
}

// Target of both the double click and Enter. With the captions or nothing selected it takes the
// first item, and the grid must still be visible for PVoltaConsItens to use the selected row.
void TFEntMat::GridNfEntrIDblClick()
{
  // Row 0 holds the captions.
  if (m_gridNfEntrI->currentRow() < 1) m_gridNfEntrI->setCurrentCell(1, 0);
  PVoltaConsItens();
}

void TFEntMat::TipoFiscChange()
{
  auto* lista = qobject_cast<QComboBox*>(campo(QStringLiteral("MostraTipoFisc")));
  // findData gives -1 for a blank or unknown code, which leaves the list without a selection; "2"
  // selects the second entry.
  const int i = lista->findData(edit(QStringLiteral("TipoFisc"))->text().trimmed());
  lista->setCurrentIndex(i);
  if (i < 0) lista->hidePopup();
}

void TFEntMat::MostraTipoFiscChange()
{
  auto* lista = qobject_cast<QComboBox*>(campo(QStringLiteral("MostraTipoFisc")));
  QLineEdit* tipo = edit(QStringLiteral("TipoFisc"));
  const QString codigo = lista->currentData().toString();
  if (!codigo.isEmpty()) {
    // Changing the text calls TipoFiscChange, which selects the entry with this same code, so
    // field and list end up equal.
    tipo->setText(codigo);
    return;
  }
  // Reached when the current entry has no code, as with no selection; field and list are both
  // emptied and the focus returns to the field.
  TMessageUtil::FAlerta(QStringLiteral("Use os valores do sistema para tipo fiscal!"));
  tipo->clear();
  lista->setCurrentIndex(-1);
  lista->hidePopup();
  PSetaFoco(tipo);
}
