/*
 * Shows a pie chart of overdue against on-time payables, by value or by number of documents, for a
 * branch range and a cash account. The fields are validated as Enter leaves them; BtOKClick then
 * calculates m_posicao, builds two slices and locks the filter. BtLimpaClick undoes this. The
 * visibility of Chart1 is the window's state: while it shows, Esc clears, and otherwise Esc
 * closes.
 */
#include "payables/queries/UFGrPagar.h"
#include "core/funcoes/UFormatoBrasil.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariant>
#include <utility>
#include <initializer_list>

namespace {

// Runs a lookup whose only parameter must be named V. Returns false when no row matches and leaves
// dc untouched; otherwise dc, if given, receives the first column trimmed.
bool raExiste(TConexaoBanco* cn, const QString& sql, const QString& valor, QString* dc = nullptr)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.Params().ParamByName(QStringLiteral("V")).setAsString(valor);
  q.Open();
  if (q.IsEmpty()) return false;
  if (dc) *dc = q.Fields(0).AsString().trimmed();
  return true;
}

} // namespace

TFGrPagar::TFGrPagar(QWidget* pai) : TFrmBasico(pai)
{
  setWindowTitle(QStringLiteral("Gráfico da Posição do Contas a Pagar"));
  setObjectName(QStringLiteral("FGrPagar"));
  auto* raiz = new QVBoxLayout(this);
  auto* grade = new QGridLayout;
  CodEmpresa1 = new QLineEdit;
  CodEmpresa2 = new QLineEdit;
  ContaCxa = new QLineEdit;
  CodEmpresa1->setObjectName(QStringLiteral("CodEmpresa1"));
  CodEmpresa2->setObjectName(QStringLiteral("CodEmpresa2"));
  ContaCxa->setObjectName(QStringLiteral("ContaCxa"));
  CodEmpresa1->setMaxLength(2);
  CodEmpresa2->setMaxLength(2);
  pgMaiusculas(CodEmpresa1);
  pgMaiusculas(CodEmpresa2);
  // The dots belong to the mask and stay in text() even when nothing is typed, so the readers of
  // this field remove them: 01.02.003 is used as 0102003.
  ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
  const auto lista = [](const char* nome) {
    auto* c = new TComboLookup;
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(160);
    return c;
  };
  MostraEmpresa1 = lista("MostraEmpresa1");
  MostraEmpresa2 = lista("MostraEmpresa2");
  MostraCx = lista("MostraCx");
  RotuloA = new QLabel(QStringLiteral(" a "));
  EditMatriz = new QLabel;
  EditMatriz->setObjectName(QStringLiteral("EditMatriz"));
  EditMatriz->setVisible(false);
  grade->addWidget(new QLabel(QStringLiteral("Filial")), 0, 0);
  grade->addWidget(CodEmpresa1, 0, 1);
  grade->addWidget(MostraEmpresa1, 0, 2);
  grade->addWidget(RotuloA, 0, 3);
  grade->addWidget(CodEmpresa2, 0, 4);
  grade->addWidget(MostraEmpresa2, 0, 5);
  // Lies over the cells of the branch fields, columns 1 to 5. This works because either the label
  // or the fields are visible, not both.
  grade->addWidget(EditMatriz, 0, 1, 1, 5);
  grade->addWidget(new QLabel(QStringLiteral("Conta Caixa")), 1, 0);
  grade->addWidget(ContaCxa, 1, 1);
  grade->addWidget(MostraCx, 1, 2, 1, 4);
  TConexaoBanco* cn = conexao();
  const QString filiais = QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA");
  pgEncheLista(cn, MostraEmpresa1, filiais, "CODEMPRESA", "NOMEEMPRESA");
  pgEncheLista(cn, MostraEmpresa2, filiais, "CODEMPRESA", "NOMEEMPRESA");
  pgEncheLista(cn, MostraCx, QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS ORDER BY DESCRICAO"), "CONTACX",
               "DESCRICAO");
  // Handed to the code and list links below as their step to the next control.
  const auto avanca = [this] { focusNextChild(); };
  for (auto [codigo, mostra] : {std::pair{CodEmpresa1, MostraEmpresa1}, std::pair{CodEmpresa2, MostraEmpresa2}}) {
    pgLigaCodigoLista(this, codigo, mostra, {}, avanca);
    // Entered with Enter while its code is empty, the list drops down.
    mostra->setCodigo(codigo);
    setTabOrder(codigo, mostra);
  }
  pgLigaContaCaixa(this, ContaCxa, MostraCx, avanca);
  MostraCx->setCodigo(ContaCxa);
  setTabOrder(ContaCxa, MostraCx);
  raiz->addLayout(grade);
  auto* opcoes = new QGroupBox(QStringLiteral("Opções"));
  auto* lo = new QVBoxLayout(opcoes);
  OpValor = new QRadioButton(QStringLiteral("Considerando Valor"));
  OpQuantidade = new QRadioButton(QStringLiteral("Considerando Quantidade de Títulos"));
  // The group belongs to the window and makes the two options exclusive.
  auto* grupo = new QButtonGroup(this);
  grupo->addButton(OpValor);
  grupo->addButton(OpQuantidade);
  OpValor->setChecked(true);
  lo->addWidget(OpValor);
  lo->addWidget(OpQuantidade);
  raiz->addWidget(opcoes);
  auto* botoes = new QHBoxLayout;
  BtOK = new QPushButton(QStringLiteral("&OK"));
  BtLimpa = new QPushButton(QStringLiteral("&Novo Gráfico"));
  BtSair = new QPushButton(QStringLiteral("&Sair"));
  for (QPushButton* b : {BtOK, BtLimpa, BtSair}) botoes->addWidget(b);
  OpValor->setObjectName(QStringLiteral("OpValor"));
  OpQuantidade->setObjectName(QStringLiteral("OpQuantidade"));
  BtOK->setObjectName(QStringLiteral("BtOK"));
  BtLimpa->setObjectName(QStringLiteral("BtLimpa"));
  BtSair->setObjectName(QStringLiteral("BtSair"));
  raiz->addLayout(botoes);
  // The chart takes ownership of the series and the view takes ownership of the chart, so
  // SeriesPagar lives as long as Chart1 and is emptied rather than recreated.
  SeriesPagar = new QPieSeries;
  SeriesPagar->setName(QStringLiteral("Pagar"));
  auto* grafico = new QChart;
  grafico->addSeries(SeriesPagar);
  grafico->legend()->setVisible(true);
  Chart1 = new QChartView(grafico);
  Chart1->setMinimumSize(420, 300);
  Chart1->setVisible(false);
  raiz->addWidget(Chart1);
  connect(BtOK, &QPushButton::clicked, this, &TFGrPagar::BtOKClick);
  connect(BtLimpa, &QPushButton::clicked, this, &TFGrPagar::BtLimpaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);

  // With one branch there is no range to choose: its name is shown instead.
  m_filialUnica = MostraEmpresa1->count() == 1;
  if (m_filialUnica) {
    EditMatriz->setText(MostraEmpresa1->itemText(0));
    EditMatriz->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, CodEmpresa2, MostraEmpresa1, MostraEmpresa2, RotuloA})
      w->setVisible(false);
  }
  TConsulta p(cn);
  p.setSQL(QStringLiteral("SELECT * FROM PARACAD"));
  p.Open();
  // Without the column the flag keeps its initial value. With it, only "S" in an existing row
  // enables the branch lists.
  if (TCampo* c = p.FindField(QStringLiteral("ABRIRCOMBOFILIAIS"))) m_abreListasFiliais = !p.IsEmpty() && c->AsString().trimmed() == QLatin1String("S");
  MostraEmpresa1->setEnabled(m_abreListasFiliais);
  MostraEmpresa2->setEnabled(m_abreListasFiliais);
  // With one branch the code field is hidden and could not take the focus, so it goes to the first
  // option.
  TMessageUtil::PFoco(m_filialUnica ? static_cast<QWidget*>(OpValor) : CodEmpresa1);
}

TFGrPagar::~TFGrPagar() = default;

// An empty or disabled field is valid. Otherwise the code is padded to two places, so 3 becomes
// 03, and must exist in FILIAIS. On failure the field is emptied and false is returned.
bool TFGrPagar::FValidaEmpresa1()
{
  QString c = CodEmpresa1->text().trimmed();
  if (!CodEmpresa1->isEnabled() || c.isEmpty()) return true;
  c = c.rightJustified(2, u'0');
  CodEmpresa1->setText(c);
  if (!raExiste(conexao(), QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :V"), c)) {
    CodEmpresa1->clear();
    TMessageUtil::FAlerta(QStringLiteral("Empresa não Cadastrada !"), CodEmpresa1);
    return false;
  }
  // The comparison is between texts, which follows the numeric order for digits of equal width:
  // "09" comes before "10". When the range is inverted, both ends are emptied.
  if (!CodEmpresa2->text().trimmed().isEmpty() && CodEmpresa2->text().trimmed() < c) {
    CodEmpresa1->clear();
    CodEmpresa2->clear();
    TMessageUtil::FAlerta(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"), CodEmpresa1);
    return false;
  }
  return true;
}

// Pads like the first branch, but checks the order before the database. With 05 as the first, 03
// is refused and only the second field is emptied. Equal codes pass, and so does an empty first
// branch, since an empty text sorts before any code.
bool TFGrPagar::FValidaEmpresa2()
{
  QString c = CodEmpresa2->text().trimmed();
  if (!CodEmpresa2->isEnabled() || c.isEmpty()) return true;
  c = c.rightJustified(2, u'0');
  CodEmpresa2->setText(c);
  if (c < CodEmpresa1->text().trimmed()) {
    CodEmpresa2->clear();
    TMessageUtil::FAlerta(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"), CodEmpresa2);
    return false;
  }
  if (!raExiste(conexao(), QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :V"), c)) {
    CodEmpresa2->clear();
    TMessageUtil::FAlerta(QStringLiteral("Empresa não Cadastrada !"), CodEmpresa2);
    return false;
  }
  return true;
}

// The account must exist in PCONTAS and have "D" in its DC column. An empty mask leaves nothing
// once its dots are removed and is accepted.
bool TFGrPagar::FValidaConta()
{
  const QString c = ContaCxa->text().remove(u'.').remove(u'_').trimmed();
  if (!ContaCxa->isEnabled() || c.isEmpty()) return true;
  QString dc;
  const char* erro = nullptr;
  if (!raExiste(conexao(), QStringLiteral("SELECT DC FROM PCONTAS WHERE CONTACX = :V"), c, &dc))
    erro = "Conta Caixa Não Cadastrada ou Inválida!";
  else if (dc != QLatin1String("D"))
    erro = "Conta Caixa Não Pode Ser de Crédito!";
  if (!erro) return true;
  ContaCxa->clear();
  TMessageUtil::FAlerta(QString::fromUtf8(erro), ContaCxa);
  return false;
}

// Locks or releases the filter. BtLimpa and BtSair are not in the list, because they must keep
// working while the chart is shown.
void TFGrPagar::habilita(bool sim)
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, CodEmpresa2, ContaCxa, MostraCx, OpValor, OpQuantidade, BtOK})
    w->setEnabled(sim);
  // The branch lists keep what the parameters say.
  MostraEmpresa1->setEnabled(sim && m_abreListasFiliais);
  MostraEmpresa2->setEnabled(sim && m_abreListasFiliais);
}

void TFGrPagar::BtOKClick()
{
  if (!BtOK->isEnabled()) return;
  // A failed calculation leaves before the filter is locked or the chart is shown, so the user can
  // try again.
  try {
    m_posicao = TCalculoPosicaoGrafico::FCalcula(conexao(), CodEmpresa1->text(), CodEmpresa2->text(),
                                                ContaCxa->text().remove(u'.').remove(u'_'));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Drops the slices of the previous chart, which would otherwise count in the new percentages.
  SeriesPagar->clear();
  const bool valor = OpValor->isChecked();
  QPieSlice* atrasados = valor ? SeriesPagar->append(QStringLiteral("Reais Atrasados"), m_posicao.ValorAtrasados)
                               : SeriesPagar->append(QStringLiteral("Atrasados"), m_posicao.QtdAtrasados);
  QPieSlice* emDia = valor ? SeriesPagar->append(QStringLiteral("Reais Em Dia"), m_posicao.ValorEmDia)
                           : SeriesPagar->append(QStringLiteral("Em Dia"), m_posicao.QtdEmDia);
  atrasados->setColor(QColor(0, 0, 128));  // navy
  emDia->setColor(QColor(0, 128, 128));    // teal
  // Runs after both slices are appended, because a slice's percentage is its share of the whole
  // series. With 30 overdue and 10 on time the shares are 0.75 and 0.25, passed on as 75 and 25.
  // The figure is added to the existing label, so each slice may pass here only once.
  for (QPieSlice* s : SeriesPagar->slices()) {
    s->setLabelVisible(true);
    s->setLabelArmLengthFactor(0.08);
    s->setLabel(s->label() + QLatin1Char(' ') + FPercentualBrasil(s->percentage() * 100, 1));
  }
  habilita(false);
  Chart1->setVisible(true);
}

// The fields are enabled first, so that the focus set at the end finds an enabled control. A null
// key leaves the lists without a chosen entry.
void TFGrPagar::BtLimpaClick()
{
  habilita(true);
  CodEmpresa1->clear();
  CodEmpresa2->clear();
  ContaCxa->clear();
  OpValor->setChecked(true);
  Chart1->setVisible(false);
  MostraEmpresa1->setKeyValue(QVariant());
  MostraEmpresa2->setKeyValue(QVariant());
  MostraCx->setKeyValue(QVariant());
  TMessageUtil::PFoco(m_filialUnica ? static_cast<QWidget*>(OpValor) : CodEmpresa1);
}

// Returning true after a failed check uses up the key, so the focus stays where the check left it
// instead of moving on.
bool TFGrPagar::FTeclaEnter()
{
  QWidget* f = focusWidget();
  if (f == CodEmpresa1 && !FValidaEmpresa1()) return true;
  if (f == CodEmpresa2 && !FValidaEmpresa2()) return true;
  if (f == ContaCxa && !FValidaConta()) return true;
  return TFrmBasico::FTeclaEnter();
}

bool TFGrPagar::eventFilter(QObject* alvo, QEvent* evento)
{
  // With the chart visible this part is skipped and Esc goes the normal way, to FTeclaEsc.
  if (pgEventoEsc(evento) && !Chart1->isVisible()) {
    // A branch list: its code emptied and the focus two controls on from
    // the first list, one from the second. The cash-account list: the
    // window's Esc, which closes it.
    struct {
      TComboLookup* lista;
      QLineEdit* codigo;
      int passos;
    } const listas[] = {{MostraEmpresa1, CodEmpresa1, 2}, {MostraEmpresa2, CodEmpresa2, 1}, {MostraCx, nullptr, 0}};
    for (const auto& l : listas) {
      if (!FListaAberta(l.lista)) continue;
      evento->accept();
      l.lista->hidePopup();
      // Only the cash-account entry has no code field, and that absence is what selects closing.
      if (!l.codigo) {
        close();
        return true;
      }
      l.codigo->clear();
      // Puts the focus on the list itself so that the steps are counted from a known control.
      l.lista->setFocus();
      for (int i = 0; i < l.passos; ++i) PMoveFoco(this, true);
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TFGrPagar::FTeclaEsc()
{
  if (Chart1->isVisible()) {
    BtLimpaClick();
    return true;
  }
  close();
  return true;
}
