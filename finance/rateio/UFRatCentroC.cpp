/*
 * Lets the user split a total over cost centres in a grid. FObtemRateio reloads the cost centres
 * and the stored split through FormActivate, runs the window as a modal dialog and returns the
 * grid only if it was accepted. Rows enter through btLancarClick, which validates the code and the
 * value, and leave through btExcluirClick. After such a change PCalculaTotais refreshes the
 * totals, and other methods read those label texts to decide where the focus goes and whether OK
 * may close. The caller sets NumOrd, TipoSistema and the total before calling FObtemRateio.
 */
#include "finance/rateio/UFRatCentroC.h"
#include "core/controles/UPosicaoJanela.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <QApplication>
#include <QStatusBar>

TFRatCentroC::TFRatCentroC(QWidget* pai)
  : TFRateioGrade(pai, {QStringLiteral("Centro C."), QStringLiteral("Descricao"), QStringLiteral("Valor")})
{
  setObjectName(QStringLiteral("FRatCentroC"));
  setWindowTitle(QStringLiteral("Lançamento de Centro de Custo Rateado"));
  FPerguntaSaida = QStringLiteral("Não há nenhum rateio para um centro de custo! Deseja sair desta tela mesmo assim?");
  auto* l = new QGridLayout(this);
  CentroCusto = new QLineEdit(this);
  CentroCusto->setObjectName(QStringLiteral("CentroCusto"));
  CentroCusto->setMaxLength(7);
  MostraCentroCusto = new QComboBox(this);
  MostraCentroCusto->setObjectName(QStringLiteral("MostraCentroCusto"));
  Valor = new QLineEdit(this);
  Valor->setObjectName(QStringLiteral("Valor"));
  const auto rotulo = [this](const char* nome) {
    auto* r = new QLabel(this);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
  };
  TotalLancado = rotulo("TotalLancado");
  TotalLancar = rotulo("TotalLancar");
  Restante = rotulo("Restante");
  const auto botao = [this](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // Enter is handled by eventFilter; an auto-default button in a dialog could otherwise be
    // pressed by it as well.
    b->setAutoDefault(false);
    return b;
  };
  btLancar = botao("btLancar", QStringLiteral("&Lançar"));
  btExcluir = botao("btExcluir", QStringLiteral("Excluir Rateio <&DELETE>"));
  btOk = botao("btOk", QStringLiteral("&Ok"));
  btLimpar = botao("btLimpar", QStringLiteral("&Limpar"));
  BtSair = botao("BtSair", QStringLiteral("&Sair"));
  l->addWidget(new QLabel(QStringLiteral("Centro de Custo"), this), 0, 0);
  l->addWidget(CentroCusto, 0, 1);
  l->addWidget(MostraCentroCusto, 0, 2);
  l->addWidget(new QLabel(QStringLiteral("Valor"), this), 1, 0);
  l->addWidget(Valor, 1, 1);
  l->addWidget(btLancar, 1, 2);
  l->addWidget(GridRateio, 2, 0, 1, 3);
  l->addWidget(new QLabel(QStringLiteral("Total lançado"), this), 3, 0);
  l->addWidget(TotalLancado, 3, 1);
  l->addWidget(new QLabel(QStringLiteral("Total a lançar"), this), 4, 0);
  l->addWidget(TotalLancar, 4, 1);
  l->addWidget(new QLabel(QStringLiteral("Restante"), this), 5, 0);
  l->addWidget(Restante, 5, 1);
  l->addWidget(btExcluir, 6, 0);
  l->addWidget(btOk, 6, 1);
  l->addWidget(btLimpar, 6, 2);
  l->addWidget(BtSair, 6, 3);
  l->addWidget(FCriaBarraStatus(Valor, QStringLiteral("Para lançar o centro de custo tecle <ENTER>.")), 7, 0, 1, 4);
  connect(btLancar, &QPushButton::clicked, this, [this] { btLancarClick(); });
  connect(btExcluir, &QPushButton::clicked, this, [this] { btExcluirClick(); });
  connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
  connect(btLimpar, &QPushButton::clicked, this, [this] { btLimparClick(); });
  connect(BtSair, &QPushButton::clicked, this, [this] { BtSairClick(); });
  // textEdited fires for typing only, not for setText, so the field and the list do not set each
  // other in a loop. An unknown code makes findData return -1, which leaves the list with nothing
  // selected.
  connect(CentroCusto, &QLineEdit::textEdited, this, [this](const QString& t) {
    MostraCentroCusto->setCurrentIndex(MostraCentroCusto->findData(t.trimmed()));
  });
  connect(MostraCentroCusto, &QComboBox::activated, this,
          [this](int i) { CentroCusto->setText(MostraCentroCusto->itemData(i).toString()); });
  // Must come after all the widgets are created, as findChildren sees only those that exist now; a
  // widget added later would miss the key handling.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  setTotalLancar(QStringLiteral("0,00"));
}

void TFRatCentroC::setTotalLancar(const QString& texto)
{
  TotalLancar->setText(texto);
  PCalculaTotais();
}

// An empty result means the window was closed without OK, which differs from a returned grid that
// holds no shares.
std::optional<TGradeRateio> TFRatCentroC::FObtemRateio()
{
  FormActivate();
  if (TExecutorModal::FExecuta(this) != QDialog::Accepted) return std::nullopt;
  return FCopiaAoFechar(true);
}

// Also serves the Limpar button: rows not yet handed back are dropped and the stored split is
// loaded again. The total to split is left as it was.
void TFRatCentroC::FormActivate()
{
  if (TipoSistema.isEmpty()) TipoSistema = QStringLiteral("P");
  PLimpaGrade();
  CentroCusto->clear();
  Valor->clear();
  FCentros.clear();
  MostraCentroCusto->clear();
  TConexaoBanco* bd = TConexoesPrograma::get()->DbOrvalis();
  {
    TConsulta q(bd);
    q.setSQL(QStringLiteral("select * from centrocusto order by descricao"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      // FCentros answers whether a code exists and what its description is; the list shows the
      // description and keeps the code as item data, which findData searches.
      FCentros.insert(q.FieldByName("CENTROCUSTO").AsString(), q.FieldByName("DESCRICAO").AsString());
      MostraCentroCusto->addItem(q.FieldByName("DESCRICAO").AsString(), q.FieldByName("CENTROCUSTO").AsString());
    }
  }
  // Qt selects the first item added to an empty list, so the selection is removed here to match
  // the empty code field.
  MostraCentroCusto->setCurrentIndex(-1);
  TSessao* s = TSessao::get();
  TConsulta q(bd);
  // The inner join also leaves out a stored share whose cost centre is no longer in CENTROCUSTO.
  q.setSQL(QStringLiteral("SELECT R.CENTROCUSTO, C.DESCRICAO, R.VALOR FROM RATEIOCUSTO R"
                          " INNER JOIN CENTROCUSTO C ON (C.CENTROCUSTO = R.CENTROCUSTO)"
                          " WHERE R.CODEMPRESA = :CODEMPRESA AND R.TIPOSISTEMA = :TIPOSISTEMA AND R.NUMORD = :NUMORD"));
  q.ParamByName("CODEMPRESA").setAsString(s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString());
  q.ParamByName("TIPOSISTEMA").setAsString(TipoSistema);
  q.ParamByName("NUMORD").setAsString(NumOrd);
  q.Open();
  for (; !q.Eof(); q.Next())
    PAdicionaLinha(q.FieldByName("CENTROCUSTO").AsString(), q.FieldByName("DESCRICAO").AsString(),
                   q.FieldByName("VALOR").AsFloat());
  PCalculaTotais();
  // Restante is written from a value rounded to two places, so a complete split reads exactly
  // "0,00" and the focus goes straight to OK.
  if (Restante->text() == QLatin1String("0,00")) btOk->setFocus();
  else CentroCusto->setFocus();
}

// Not rounded, and negative when more than the total is launched. Callers round it to two places
// because doubles leave residues: 0.3 less the sum of 0.1 and 0.2 is not exactly zero.
double TFRatCentroC::FRestante() const { return FValorTexto(TotalLancar->text()) - FCalculaTotalRateio(); }

void TFRatCentroC::PCalculaTotais()
{
  TotalLancado->setText(FTextoValor(FCalculaTotalRateio()));
  Restante->setText(FTextoValor(FArredonda(FRestante(), 2)));
}

// Checks the code and writes it back in its full form. An empty code gives true without a message
// while the code field or the list has the focus, so true does not prove that a code is there;
// btLancarClick tests for that itself.
bool TFRatCentroC::CentroCustoExit2()
{
  QString codigo = CentroCusto->text().trimmed();
  if (codigo.isEmpty()) {
    if (CentroCusto->hasFocus() || MostraCentroCusto->hasFocus()) return true;
    TMessageUtil::FAlerta(QStringLiteral("Centro de Custo não pode ficar em branco!"));
    return false;
  }
  // A code made only of digits is padded to seven characters, so "12" is looked up as "0000012"; a
  // code with any other character is looked up as typed.
  if (std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isDigit(); }))
    codigo = TFuncoesTexto::FZeroEsquerda(codigo, 7);
  if (!FCentros.contains(codigo)) {
    TMessageUtil::FAlerta(QStringLiteral("Centro de Custo não cadastrado!"));
    CentroCusto->clear();
    CentroCusto->setFocus();
    return false;
  }
  CentroCusto->setText(codigo);
  MostraCentroCusto->setCurrentIndex(MostraCentroCusto->findData(codigo));
  return true;
}

void TFRatCentroC::btLancarClick()
{
  if (!CentroCustoExit2()) return;
  // Read again after the check because CentroCustoExit2 rewrote the field: "12" and "0000012" are
  // by now the same code, and FExisteCodigo catches the duplicate.
  const QString codigo = CentroCusto->text().trimmed();
  if (codigo.isEmpty()) {
    // The button itself has the focus here: a share needs its cost centre.
    TMessageUtil::FAlerta(QStringLiteral("Centro de Custo não pode ficar em branco!"));
    CentroCusto->setFocus();
    return;
  }
  const double valor = FValorTexto(Valor->text());
  if (valor <= 0) {
    TMessageUtil::FAlerta(QStringLiteral("Favor informar um valor maior 0."));
    Valor->clear();
    Valor->setFocus();
    return;
  }
  if (FExisteCodigo(codigo)) {
    TMessageUtil::FAlerta(QStringLiteral("Centro de custo já existente neste rateio!"));
    return;
  }
  // With 100,00 to split and 60,00 launched, restante is 40: a value of 40,00 leaves 0 and passes,
  // while 40,01 leaves -0.01 and is refused. Both steps are rounded so that a residue of the
  // doubles cannot refuse the exact remainder.
  const double restante = FArredonda(FRestante(), 2);
  if (!(FArredonda(restante - valor, 2) >= 0 || restante == 0)) {
    TMessageUtil::FAlerta(QStringLiteral("O total lançado está maior do que o total a lançar! \rO valor máximo é: ") +
                          FFormataValor(QStringLiteral("###,##0.00"), restante).trimmed());
    Valor->setText(FTextoValor(0));
    Valor->setFocus();
    return;
  }
  PAdicionaLinha(codigo, FCentros.value(codigo), valor);
  CentroCusto->clear();
  Valor->clear();
  MostraCentroCusto->setCurrentIndex(-1);
  PCalculaTotais();
  // Once the total is reached the focus moves to OK; until then it returns to the code field for
  // the next share.
  if (FArredonda(FCalculaTotalRateio(), 2) >= FArredonda(FValorTexto(TotalLancar->text()), 2)) btOk->setFocus();
  else CentroCusto->setFocus();
}

void TFRatCentroC::btExcluirClick()
{
  const int r = GridRateio->currentRow();
  // Qt gives -1 when the grid has no current cell.
  if (r < 0) return;
  const QString pergunta = QStringLiteral("Confirma exclusão do rateio do centro de custo \r") +
                           GridRateio->item(r, 0)->text() + QStringLiteral(" - ") + GridRateio->item(r, 1)->text() +
                           QStringLiteral("\r") + QStringLiteral("Com valor de ") + GridRateio->item(r, 2)->text();
  if (FExcluiSelecionada(pergunta)) PCalculaTotais();
  // Read only after PCalculaTotais, since the deletion changes Restante. The entry fields are open
  // while something is left to split and closed when nothing is.
  const bool falta = Restante->text() != QLatin1String("0,00");
  for (QWidget* w : std::initializer_list<QWidget*>{CentroCusto, MostraCentroCusto, Valor}) w->setEnabled(falta);
  if (falta) CentroCusto->setFocus();
  else btOk->setFocus();
}

void TFRatCentroC::btOkClick()
{
  // Compares the two texts as displayed, so both must be in the same number format. A split below
  // the total is refused just like one above it.
  if (TotalLancado->text() != TotalLancar->text()) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção o total lançado está maior que o total a lançar.\r"
                                         "Verifique se seus lançamentos estão corretos"));
    if (GridRateio->rowCount() > 0) GridRateio->setCurrentCell(0, 0);
    CentroCusto->setFocus();
    return;
  }
  accept();
}

bool TFRatCentroC::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() != QEvent::KeyPress) return TFRateioGrade::eventFilter(alvo, evento);
  const int tecla = static_cast<QKeyEvent*>(evento)->key();
  // Escape works in stages: from the grid it returns to the code field; elsewhere it clears the
  // grid if its first row holds a share, and otherwise closes the window without a result.
  if (tecla == Qt::Key_Escape) {
    if (alvo == GridRateio) {
      CentroCusto->setFocus();
    } else if (!GridRateio->item(0, 0)->text().isEmpty() && GridRateio->item(0, 2)->text() != QLatin1String("0,00")) {
      PLimpaGrade();
      CentroCusto->clear();
      Valor->clear();
      PCalculaTotais();
    } else {
      reject();
    }
    // The key is consumed in every branch, as QDialog would otherwise close the window on Escape
    // by itself.
    return true;
  }
  // Only in the grid; in the text fields Delete keeps its editing meaning.
  if (tecla == Qt::Key_Delete && alvo == GridRateio) {
    btExcluirClick();
    return true;
  }
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    // A refused code keeps the user where he is. An accepted one, or an empty one, falls through
    // to focusNextChild below.
    if ((alvo == CentroCusto || alvo == MostraCentroCusto) && !CentroCustoExit2()) return true;
    if (alvo == Valor) {
      btLancarClick();
      return true;
    }
    // A focused button is clicked by Enter, which its switched-off auto-default would not do.
    if (auto* b = qobject_cast<QPushButton*>(alvo)) {
      b->click();
      return true;
    }
    focusNextChild();
    return true;
  }
  return TFRateioGrade::eventFilter(alvo, evento);
}

bool TFRatCentroC::FPosiciona() { return FPosicionaSobJanelaPrincipal(this); }
