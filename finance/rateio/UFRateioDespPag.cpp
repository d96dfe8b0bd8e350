/*
 * Splits a document's value over cash accounts, starting from the split stored in RATDOCUPAG. In
 * the normal mode shares are typed in the fields and added by btLancarClick; in the two
 * liquidation modes, told apart by the text of Operacao and prepared by PModoLiquidacao, those
 * fields are disabled and the values are edited in the grid itself. Changes to the rows lead to
 * TotGeralChange, which shows the new sum and, outside total liquidation, steers the focus.
 * BtOkClick accepts only a sum equal to ValorDocumento. The caller sets the document's keys, its
 * value and Operacao before FObtemRateio.
 */
#include "finance/rateio/UFRateioDespPag.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QStatusBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

namespace {

// Values typed in the grid of the liquidation modes: digits and the comma only.
class TRtDelegadoValor : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override
  {
    // Without an editor the view cannot edit the cell, so the account and description columns stay
    // read-only even with the edit triggers on.
    if (i.column() != 2) return nullptr;
    auto* e = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(pai, o, i));
    // The editor is the validator's parent, so both are destroyed together at the end of each
    // edit.
    if (e) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
    return e;
  }
  // Run after Enter has stored the typed value and closed the editor.
  std::function<void()> FAoEnter;

protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override
  {
    auto* editor = qobject_cast<QWidget*>(objeto);
    if (editor && evento->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // The order matters: commitData writes the typed text into the cell, closeEditor ends the
        // edit, and only then does FAoEnter read the cell. Called earlier, it would work on the
        // old value.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (FAoEnter) FAoEnter();
        // Consumed here so that the base delegate does not commit and close a second time.
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
  }
};

} // namespace

TFRateioDespPag::TFRateioDespPag(QWidget* pai)
  : TFRateioGrade(pai, {QStringLiteral("C. Caixa"), QStringLiteral("Descricao"), QStringLiteral("Valor")})
{
  setObjectName(QStringLiteral("FRateioDespPag"));
  setWindowTitle(QStringLiteral("Rateio de Despesas"));
  FPerguntaSaida = QStringLiteral("Não há nenhum rateio de despesas! Deseja sair desta tela mesmo assim?");
  auto* l = new QGridLayout(this);
  ContaCx = new QLineEdit(this);
  ContaCx->setObjectName(QStringLiteral("ContaCx"));
  MostraContaCaixa = new QComboBox(this);
  MostraContaCaixa->setObjectName(QStringLiteral("MostraContaCaixa"));
  TotContaCx = new QLineEdit(this);
  TotContaCx->setObjectName(QStringLiteral("TotContaCx"));
  TotGeral = new QLabel(this);
  TotGeral->setObjectName(QStringLiteral("TotGeral"));
  Texto = new QLabel(this);
  Texto->setObjectName(QStringLiteral("Texto"));
  LblAviso = new QLabel(
    QStringLiteral("O rateio utilizado aqui não será considerado nos relátorios com filtro de conta caixa do módulo Pagar."),
    this);
  LblAviso->setObjectName(QStringLiteral("LblAviso"));
  LblAviso->setStyleSheet(QStringLiteral("color: red"));
  LblAviso->setVisible(false);
  const auto botao = [this](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // Otherwise Enter in a field could also press a button of the dialog; the key is handled by
    // eventFilter.
    b->setAutoDefault(false);
    return b;
  };
  btLancar = botao("btLancar", QStringLiteral("&Lançar"));
  btExcluir = botao("btExcluir", QStringLiteral("Excluir Rateio <&DELETE>"));
  BtOk = botao("BtOk", QStringLiteral("&Ok"));
  btLimpar = botao("btLimpar", QStringLiteral("&Limpar"));
  BtSair = botao("BtSair", QStringLiteral("&Sair"));
  l->addWidget(new QLabel(QStringLiteral("Conta Caixa"), this), 0, 0);
  l->addWidget(ContaCx, 0, 1);
  l->addWidget(MostraContaCaixa, 0, 2);
  l->addWidget(new QLabel(QStringLiteral("Valor"), this), 1, 0);
  l->addWidget(TotContaCx, 1, 1);
  l->addWidget(btLancar, 1, 2);
  l->addWidget(GridRateio, 2, 0, 1, 3);
  l->addWidget(new QLabel(QStringLiteral("Total Geral"), this), 3, 0);
  l->addWidget(TotGeral, 3, 1);
  l->addWidget(Texto, 3, 2);
  l->addWidget(LblAviso, 4, 0, 1, 3);
  l->addWidget(btExcluir, 5, 0);
  l->addWidget(BtOk, 5, 1);
  l->addWidget(btLimpar, 5, 2);
  l->addWidget(BtSair, 5, 3);
  l->addWidget(FCriaBarraStatus(TotContaCx, QStringLiteral("Para lançar a conta caixa tecle <ENTER>.")), 6, 0, 1, 4);
  // The grid is given as parent because setItemDelegate does not take ownership.
  auto* delegado = new TRtDelegadoValor(GridRateio);
  delegado->FAoEnter = [this] { PEnterGradeLiquidacao(); };
  GridRateio->setItemDelegate(delegado);
  connect(btLancar, &QPushButton::clicked, this, [this] { btLancarClick(); });
  connect(btExcluir, &QPushButton::clicked, this, [this] { btExcluirClick(); });
  connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
  connect(btLimpar, &QPushButton::clicked, this, [this] { btLimparClick(); });
  connect(BtSair, &QPushButton::clicked, this, [this] { BtSairClick(); });
  connect(ContaCx, &QLineEdit::textEdited, this, [this](const QString& t) {
    // The code is reduced to its digits before the search, as ContaCxExit2 and btLancarClick also
    // do, so an account typed with separators, such as "1.01.0001", is found as "1010001".
    MostraContaCaixa->setCurrentIndex(MostraContaCaixa->findData(TFuncoesTexto::FSomenteNumeros(t)));
  });
  connect(MostraContaCaixa, &QComboBox::activated, this,
          [this](int i) { ContaCx->setText(MostraContaCaixa->itemData(i).toString()); });
  // itemChanged fires for texts set by the program as well as for the user's edits; FCarregando
  // tells PValorEditado which to ignore.
  connect(GridRateio, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { PValorEditado(i); });
  // Last, so that findChildren meets every widget built above. Cell editors are created later and
  // do not pass here; the delegate handles their keys.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool TFRateioDespPag::FLiquidacao() const
{
  // An exact match, accents included; any other text in Operacao means the normal mode.
  return Operacao == QStringLiteral("Liquidação") || Operacao == QStringLiteral("Liquidação Parcial");
}

bool TFRateioDespPag::FLiquidacaoTotal() const { return Operacao == QStringLiteral("Liquidação"); }

// Operacao must already be set, since it decides whether the delete button stays visible: partial
// liquidation may delete rows, total liquidation may not.
void TFRateioDespPag::PModoLiquidacao()
{
  // AnyKeyPressed lets the user start typing over a value without opening the cell first.
  GridRateio->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
  for (QWidget* w : std::initializer_list<QWidget*>{btLancar, ContaCx, MostraContaCaixa, TotContaCx}) w->setEnabled(false);
  LblAviso->setVisible(true);
  btExcluir->setVisible(!FLiquidacaoTotal());
  PAtualizaDica();
}

// Returns no grid when the window is closed by anything but an accepted OK, so the caller can
// leave the stored split alone.
std::optional<TGradeRateio> TFRateioDespPag::FObtemRateio()
{
  FormActivate();
  if (TExecutorModal::FExecuta(this) != QDialog::Accepted) return std::nullopt;
  return FCopiaAoFechar(false);
}

void TFRateioDespPag::FormActivate()
{
  // Held during the load so that, in a liquidation mode, the cells written below do not count as
  // edits and recalculate the total each time. It is released before the single TotGeralChange at
  // the end.
  FCarregando = true;
  PLimpaGrade();
  ContaCx->clear();
  TotContaCx->clear();
  FContas.clear();
  MostraContaCaixa->clear();
  TConexaoBanco* bd = TConexoesPrograma::get()->DbOrvalis();
  {
    TConsulta q(bd);
    // Only accounts with seven characters and DC 'D' can be chosen. The stored split below joins
    // PCONTAS without this filter, so the grid may show an account that is not in FContas.
    q.setSQL(QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE CHAR_LENGTH(CONTACX) = 7 AND DC = 'D'"
                            " ORDER BY DESCRICAO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      FContas.insert(q.FieldByName("CONTACX").AsString(), q.FieldByName("DESCRICAO").AsString());
      MostraContaCaixa->addItem(q.FieldByName("DESCRICAO").AsString(), q.FieldByName("CONTACX").AsString());
    }
  }
  MostraContaCaixa->setCurrentIndex(-1);
  TSessao* s = TSessao::get();
  TConsulta q(bd);
  q.setSQL(QStringLiteral("SELECT R.CONTACXA, P.DESCRICAO, R.VALOR FROM RATDOCUPAG R"
                          " INNER JOIN PCONTAS P ON (P.CONTACX = R.CONTACXA)"
                          " WHERE R.CODEMPRESA = :CODEMPRESA AND R.CODFORNEC = :CODFORNEC AND R.CODDOCTO = :CODDOCTO"
                          "   AND R.TIPODOCTO = :TIPODOCTO"));
  q.ParamByName("CODEMPRESA").setAsString(s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString());
  q.ParamByName("CODFORNEC").setAsString(CodFornec);
  q.ParamByName("CODDOCTO").setAsString(CodDocto);
  q.ParamByName("TIPODOCTO").setAsString(TipoDocto);
  q.Open();
  for (; !q.Eof(); q.Next())
    PAdicionaLinha(q.FieldByName("CONTACXA").AsString(), q.FieldByName("DESCRICAO").AsString(),
                   q.FieldByName("VALOR").AsFloat());
  FCarregando = false;
  Texto->setText(QStringLiteral("<== Este valor deve ser igual a : ") +
                 FFormataValor(QStringLiteral("###,##0.00"), ValorDocumento).trimmed());
  TotGeralChange();
  // In the liquidation modes the field is disabled and cannot take the focus.
  if (ContaCx->isEnabled()) ContaCx->setFocus();
}

// Must run after each change to the rows or their values. Total liquidation only gets the new sum
// on screen; partial liquidation also moves to OK when the sum is right; the normal mode opens or
// closes the entry fields too.
void TFRateioDespPag::TotGeralChange()
{
  const double total = FCalculaTotalRateio();
  TotGeral->setText(FTextoValor(total));
  if (FLiquidacaoTotal()) return;
  // With a document of 100,00, a sum of 60,00 keeps the fields open; a sum of 100,00 closes them
  // and the line below moves to OK. Rounding both sides makes the equality test usable on sums of
  // doubles.
  const bool falta = FArredonda(ValorDocumento, 2) > FArredonda(total, 2);
  if (!FLiquidacao())
    for (QWidget* w : std::initializer_list<QWidget*>{ContaCx, MostraContaCaixa, TotContaCx, btLancar}) w->setEnabled(falta);
  if (FArredonda(ValorDocumento, 2) == FArredonda(total, 2)) BtOk->setFocus();
}

// False means an unknown account, which has been reported and cleared. An empty code opens the
// list and gives true, so true does not promise an account; btLancarClick tests the code again.
bool TFRateioDespPag::ContaCxExit2()
{
  const QString codigo = TFuncoesTexto::FSomenteNumeros(ContaCx->text());
  if (codigo.isEmpty()) {
    MostraContaCaixa->showPopup();
    return true;
  }
  if (!FContas.contains(codigo)) {
    TMessageUtil::FAlerta(QStringLiteral("Conta Caixa não cadastrada !"));
    ContaCx->clear();
    ContaCx->setFocus();
    return false;
  }
  // The field is left holding digits only, the form in which FContas and the list's item data are
  // searched.
  ContaCx->setText(codigo);
  MostraContaCaixa->setCurrentIndex(MostraContaCaixa->findData(codigo));
  TotContaCx->setFocus();
  return true;
}

void TFRateioDespPag::btLancarClick()
{
  if (!ContaCxExit2()) return;
  const QString codigo = TFuncoesTexto::FSomenteNumeros(ContaCx->text());
  const double valor = FValorTexto(TotContaCx->text());
  const QString documento = FFormataValor(QStringLiteral("###,##0.00"), ValorDocumento).trimmed();
  // For a document of 100,00 with 70,00 already launched, 30,00 passes and 30,01 is refused. A
  // share can therefore complete the document but not exceed it.
  if (FArredonda(FCalculaTotalRateio() + valor, 2) > FArredonda(ValorDocumento, 2)) {
    TMessageUtil::FAlerta(QStringLiteral("O total geral está maior que o valor total do documento.\r"
                                         "Deverá ser igual ao valor total do documento R$ ") + documento + QStringLiteral("."));
    TotContaCx->clear();
    TotContaCx->setFocus();
    return;
  }
  if (valor <= 0) {
    TMessageUtil::FAlerta(QStringLiteral("Favor informar um total > 0."));
    TotContaCx->clear();
    TotContaCx->setFocus();
    return;
  }
  // A share without its cash account is refused here rather than stored
  // for the callers to skip.
  if (codigo.isEmpty() || FExisteCodigo(codigo)) {
    TMessageUtil::FAlerta(QStringLiteral("Conta Caixa já existente neste rateio!"));
    return;
  }
  PAdicionaLinha(codigo, FContas.value(codigo), valor);
  ContaCx->clear();
  TotContaCx->clear();
  MostraContaCaixa->setCurrentIndex(-1);
  // The focus is set before TotGeralChange on purpose of order: if this share completes the
  // document, that call disables the fields and takes the focus on to OK.
  if (ContaCx->isEnabled()) ContaCx->setFocus();
  else BtOk->setFocus();
  TotGeralChange();
}

void TFRateioDespPag::btExcluirClick()
{
  const int r = GridRateio->currentRow();
  // No current row, or total liquidation, where the set of accounts is fixed and only the values
  // may change.
  if (r < 0 || FLiquidacaoTotal()) return;
  const QString pergunta = QStringLiteral("Confirma exclusão do rateio da conta caixa \r") + GridRateio->item(r, 0)->text() +
                           QStringLiteral(" - ") + GridRateio->item(r, 1)->text() + QStringLiteral("\r") +
                           QStringLiteral("com valor de ") + GridRateio->item(r, 2)->text() + QStringLiteral("?");
  if (FExcluiSelecionada(pergunta)) TotGeralChange();
  // The entry fields stay disabled in a liquidation, so the user goes back to the grid.
  if (FLiquidacao()) {
    GridRateio->setFocus();
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{ContaCx, MostraContaCaixa, TotContaCx, btLancar}) w->setEnabled(true);
  ContaCx->setFocus();
}

// True, with no message, when the two amounts are equal. Otherwise it says which way they differ
// and puts the focus where the split can be corrected: the account field if it is enabled, else
// the grid.
bool TFRateioDespPag::FConfereTotal(double total, double documento)
{
  const QString texto = FFormataValor(QStringLiteral("###,##0.00"), ValorDocumento).trimmed();
  if (total == documento) return true;
  TMessageUtil::FAlerta((total > documento ? QStringLiteral("O total geral está maior que o valor total do documento.\r")
                                           : QStringLiteral("O total geral está menor que o valor total do documento.\r")) +
                        QStringLiteral("Deverá ser igual ao valor total do documento R$ ") + texto + QStringLiteral("."));
  if (ContaCx->isEnabled()) ContaCx->setFocus();
  else GridRateio->setFocus();
  return false;
}

void TFRateioDespPag::BtOkClick()
{
  // Both amounts are rounded to cents first, since shares of 0,10 and 0,20 added as doubles do not
  // give exactly 0.3.
  if (FConfereTotal(FArredonda(FCalculaTotalRateio(), 2), FArredonda(ValorDocumento, 2))) accept();
}

// Reacts only to a value edited in a liquidation mode, rewriting it in the standard format before
// the sum is taken.
void TFRateioDespPag::PValorEditado(QTableWidgetItem* item)
{
  if (FCarregando || !item || item->column() != 2 || !FLiquidacao()) return;
  const QString texto = FTextoValor(FValorTexto(item->text()));
  if (item->text() != texto) {
    // setText raises itemChanged again and would re-enter this method; the flag stops the second
    // pass.
    FCarregando = true;
    item->setText(texto);
    FCarregando = false;
  }
  TotGeralChange();
}

bool TFRateioDespPag::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() != QEvent::KeyPress) return TFRateioGrade::eventFilter(alvo, evento);
  const int tecla = static_cast<QKeyEvent*>(evento)->key();
  if (tecla == Qt::Key_Escape) {
    if (alvo == GridRateio) {
      if (ContaCx->isEnabled()) ContaCx->setFocus();
    } else if (FConfereTotal(FCalculaTotalRateio(), ValorDocumento)) {
      reject();
    }
    // Consumed even when nothing moved, as in the grid with the account field disabled; QDialog
    // would otherwise close the window on Escape.
    return true;
  }
  if (tecla == Qt::Key_Delete && alvo == GridRateio) {
    if (!FLiquidacaoTotal()) btExcluirClick();
    return true;
  }
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    // Reached when no cell is being edited. With an editor open, the delegate takes Enter and
    // calls the same method through FAoEnter, so both cases move alike.
    if (alvo == GridRateio && FLiquidacao()) {
      PEnterGradeLiquidacao();
      return true;
    }
    if (alvo == ContaCx || alvo == MostraContaCaixa) {
      // The result is not needed: the method has already moved the focus to the value, opened the
      // list or returned to the field.
      ContaCxExit2();
      return true;
    }
    if (alvo == TotContaCx) {
      btLancarClick();
      return true;
    }
  }
  return TFRateioGrade::eventFilter(alvo, evento);
}

// Walks the grid with Enter: from (0,0) to (0,1) to (0,2), then, with the value formatted and the
// sum refreshed, to (1,0).
void TFRateioDespPag::PEnterGradeLiquidacao()
{
  const int linha = GridRateio->currentRow();
  const int coluna = GridRateio->currentColumn();
  if (linha < 0 || coluna < 0) return;
  if (coluna < 2) {
    GridRateio->setCurrentCell(linha, coluna + 1);
    return;
  }
  if (QTableWidgetItem* item = GridRateio->item(linha, 2)) {
    // Keeps PValorEditado out, so the sum is refreshed once, by the call below.
    FCarregando = true;
    item->setText(FTextoValor(FValorTexto(item->text())));
    FCarregando = false;
  }
  TotGeralChange();
  if (linha + 1 < GridRateio->rowCount()) GridRateio->setCurrentCell(linha + 1, 0);
  else if (GridRateio->hasFocus()) focusNextChild();
}

bool TFRateioDespPag::FPosiciona()
{
  const QScreen* tela = screen();
  if (!tela) return false;
  // The frame, title bar included, is what gets centred, within the screen area left free by the
  // desktop's own bars.
  QRect area = frameGeometry();
  area.moveCenter(tela->availableGeometry().center());
  move(area.topLeft());
  return true;
}
