/*
 * Filters the cheques of one bank account, lets the user mark rows in a grid, and prints the
 * marked ones either on the bank's cheque form or as copies. Each code field is paired with a
 * lookup and has an exit check, run on Enter and again before filtering, in the order bank,
 * agency, account. The grid then becomes the source: marks, edited payees and cheque keys are read
 * back from its cells. Cheques are read again from the database before printing and marked as
 * issued only after the user confirms, whereas copies use the listed text alone. PLimpaCampos
 * returns the window to its starting state.
 */
#include "registers/emissaocheques/UFEmisCheque.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "core/util/UDateUtil.h"
#include "core/util/UVlrExtenso.h"
#include "finance/cheques/UChemiti.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>


namespace ecmsg = msgemissaocheque;

namespace {
// These widths limit the typing; those of bank, agency and city also set the zero padding of the
// codes. Accounts are compared as typed, without padding.
constexpr int kEcLarguraBanco = 4;
constexpr int kEcLarguraAgencia = 5;
constexpr int kEcLarguraConta = 15;
constexpr int kEcLarguraCidade = 5;
const QString kEcChaveJanela = QStringLiteral("FEmisCheque");
const QString kEcMascaraData = QStringLiteral("99/99/9999");
// Dates left blank take these two values, so an untouched period runs from 1900 to 2999.
const QString kEcInicioPadrao = QStringLiteral("01/01/1900");
const QString kEcFimPadrao = QStringLiteral("31/12/2999");

// F9 marks every row, then unmarks every row: the toggle lasts the whole run.
bool gEcMarcaTodasF9 = false;

// The payee and the cheque number are typed in the list with their widths.
class TEcDelegadoCheque : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    // Only the number and payee cells are editable, so 50 applies to the payee. The 10 matches the
    // cut made in chaveDaLinha.
    if (auto* e = qobject_cast<QLineEdit*>(w))
      e->setMaxLength(indice.column() == TFEmisCheque::cNumCheque ? 10 : 50);
    return w;
  }
};

QDate ecDataDoTexto(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

// "1.234,56" as the list shows it, read back as a number.
double ecValorDaLista(const QString& texto)
{
  QString t = texto.trimmed();
  // The thousands dots have to go before the comma becomes a dot: "1.234,56" turns into "1234,56"
  // and then "1234.56". In the other order the decimal point would be removed as well, giving
  // 123456.
  t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble();
}
} // namespace

TFEmisCheque::TFEmisCheque(QWidget* pai)
  : TFrmBasico(pai), m_bo(TConexoesPrograma::get()->CnOrvalis())
{
  setObjectName(QStringLiteral("FEmisCheque"));
  setWindowTitle(QStringLiteral("Relatório de Emissão de Cheques"));

  const auto edit = [this](const char* nome, int largura) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0) e->setMaxLength(largura);
    return e;
  };
  const auto lookup = [this](const char* nome, const char* edit) {
    auto* c = new TComboLookup(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setHelpKeyword(QString::fromLatin1(edit));
    return c;
  };
  const auto botao = [this](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
  };

  m_codBanco = edit("Codbanco", kEcLarguraBanco);
  m_mostraBanco = lookup("MostraBanco", "Codbanco");
  m_codAgen = edit("CodAgen", kEcLarguraAgencia);
  m_mostraAgencia = lookup("MostraAgencia", "CodAgen");
  m_conta = edit("Conta", kEcLarguraConta);
  m_mostraConta = lookup("MostraConta", "Conta");
  m_dataIni = edit("Dataini", 0);
  m_dataFim = edit("DataFim", 0);
  m_dataIni->setInputMask(kEcMascaraData);
  m_dataFim->setInputMask(kEcMascaraData);
  m_ckCopias = new QCheckBox(QStringLiteral("Considerar Cheques Impressos (Somente para cópias)"), this);
  m_ckCopias->setObjectName(QStringLiteral("CkCopias"));
  m_codCidade = edit("CodCidade", kEcLarguraCidade);
  m_mostraCidade = lookup("MostraCidade", "CodCidade");

  m_grade = new QTableWidget(1, cTotalColunas, this);
  m_grade->setObjectName(QStringLiteral("GridPesq"));
  // The table does not take ownership of a delegate, so the grid is passed as its parent to have
  // it deleted together with it.
  m_grade->setItemDelegate(new TEcDelegadoCheque(m_grade));
  // Double click is left out of the edit triggers because it marks the row.
  m_grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->verticalHeader()->hide();
  m_selec = new QCheckBox(QStringLiteral("Selecionar todos"), this);
  m_selec->setObjectName(QStringLiteral("Selec"));

  m_btProcessa = botao("BtProcessa", QStringLiteral("&Filtrar"));
  m_btCopias = botao("BtCopias", QStringLiteral("&Cópias"));
  m_btImprimir = botao("BtImprimir", QStringLiteral("&Imprimir"));
  m_btLimpar = botao("BtLimpar", QStringLiteral("Li&mpar"));
  m_btSair = botao("BtSair", QStringLiteral("&Sair"));

  // This hidden label is a working buffer: m_texto writes the amount in words into it, and the
  // printing methods read it back after each SetValor.
  m_valor = new QLabel(QStringLiteral("ZERO REAIS"), this);
  m_valor->setObjectName(QStringLiteral("Valor"));
  m_valor->hide();
  m_texto = new TVlrExtenso(this);
  m_texto->setObjectName(QStringLiteral("Texto"));
  m_texto->SetMoedaNoSingular(QStringLiteral("Real"));
  m_texto->SetMoedaNoPlural(QStringLiteral("Reais"));
  m_texto->SetTipoDoTexto(TTipoTexto::ttMaiuscula);
  m_texto->SetLabelAssociado(m_valor);
  m_motor = new TPrintFast(this);
  m_motor->setObjectName(QStringLiteral("PrintFast"));
  m_motor->ForcarGuardarConteudo = true;

  // Layout: the filter on top, the list, the buttons at the bottom.
  auto* filtro = new QGridLayout;
  const auto rotulo = [&](const QString& t, int linha, int coluna) {
    filtro->addWidget(new QLabel(t, this), linha, coluna);
  };
  rotulo(QStringLiteral("Banco"), 0, 0);
  filtro->addWidget(m_codBanco, 0, 1);
  filtro->addWidget(m_mostraBanco, 0, 2, 1, 3);
  rotulo(QStringLiteral("Agência"), 1, 0);
  filtro->addWidget(m_codAgen, 1, 1);
  filtro->addWidget(m_mostraAgencia, 1, 2, 1, 3);
  rotulo(QStringLiteral("Conta"), 2, 0);
  filtro->addWidget(m_conta, 2, 1);
  filtro->addWidget(m_mostraConta, 2, 2, 1, 3);
  rotulo(QStringLiteral("Período"), 3, 0);
  filtro->addWidget(m_dataIni, 3, 1);
  rotulo(QStringLiteral("a"), 3, 2);
  filtro->addWidget(m_dataFim, 3, 3);
  filtro->addWidget(m_ckCopias, 4, 0, 1, 5);
  auto* grupoCidade = new QGroupBox(QStringLiteral("Localidade do Cheque"), this);
  auto* cidade = new QHBoxLayout(grupoCidade);
  cidade->addWidget(m_codCidade);
  cidade->addWidget(m_mostraCidade, 1);
  filtro->addWidget(grupoCidade, 5, 0, 1, 5);
  filtro->setColumnStretch(4, 1);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {m_btProcessa, m_btCopias, m_btImprimir, m_btLimpar, m_btSair}) botoes->addWidget(b);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(filtro);
  principal->addWidget(m_selec);
  principal->addWidget(m_grade, 1);
  principal->addLayout(botoes);
  // The cheques found are listed in room the window keeps from the start:
  // several rows in sight, the list hidden until a filter finds some.
  PAlturaParaLinhas(m_grade, 8);
  PGuardaLugarOculto(m_grade);
  PGuardaLugarOculto(m_selec);
  setTamanhoInicial(QSize(960, 0));

  ligaLookup(m_codBanco, m_mostraBanco, kEcLarguraBanco);
  ligaLookup(m_codAgen, m_mostraAgencia, kEcLarguraAgencia);
  ligaLookup(m_conta, m_mostraConta, 0);
  ligaLookup(m_codCidade, m_mostraCidade, kEcLarguraCidade);
  // An account belongs to one agency, so another agency code empties it. m_preenchendo suspends
  // this while the code itself rewrites the field.
  connect(m_codAgen, &QLineEdit::textChanged, this, [this] {
    if (m_preenchendo) return;
    m_conta->clear();
    m_mostraConta->clear();
  });

  connect(m_btProcessa, &QPushButton::clicked, this, &TFEmisCheque::BtProcessaClick);
  connect(m_btImprimir, &QPushButton::clicked, this, &TFEmisCheque::BtImprimirClick);
  connect(m_btCopias, &QPushButton::clicked, this, &TFEmisCheque::BtCopiasClick);
  connect(m_btLimpar, &QPushButton::clicked, this, &TFEmisCheque::BtLimparClick);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
  // clicked, unlike toggled, is not raised by setChecked. Clearing the box from code therefore
  // leaves the marks of the rows alone.
  connect(m_selec, &QCheckBox::clicked, this, [this](bool marcar) { PMarcaTodas(marcar); });
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
    // The state is read before the toggle. Unmarking one row means that not all are selected any
    // more, so the box is cleared too.
    const bool estava = FLinhaMarcada(linha);
    PMarcaLinha(linha);
    if (estava) m_selec->setChecked(false);
  });

  carregaBancosECidades();
  // A failed read of the model must not keep the window from opening; "1" selects the full copy.
  try {
    m_modeloCopia = m_bo.FModeloCopia();
  } catch (const EErro&) {
    m_modeloCopia = QStringLiteral("1");
  }
  // Comes last because it touches the fields, lists, grid and buttons created above, and it sets
  // the starting state of the buttons.
  PLimpaCampos();
}

TFEmisCheque::~TFEmisCheque() = default;

void TFEmisCheque::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

// ------------------------------------------------------------------ lookups

void TFEmisCheque::ligaLookup(QLineEdit* codigo, TComboLookup* lista, int largura)
{
  connect(codigo, &QLineEdit::textChanged, this, [lista, largura](const QString& t) {
    // While the user is in the list, the change of text comes from the list itself, and setting
    // its key again would interfere with the choice.
    if (lista->hasFocus()) return;
    const QString chave = t.trimmed();
    lista->setKeyValue(chave.isEmpty() ? QVariant() : QVariant(largura > 0 ? FZeroEsquerda(chave, largura) : chave));
  });
  connect(lista, qOverload<int>(&QComboBox::activated), this,
          [codigo, lista] { codigo->setText(lista->KeyValue().toString()); });
}

// Fills the two lists that depend on no other field, so once is enough; agencies and accounts are
// reloaded as their parents change. Both lists end without a chosen key.
void TFEmisCheque::carregaBancosECidades()
{
  m_mostraBanco->clear();
  m_mostraCidade->clear();
  try {
    TConsulta b(conexao());
    b.setSQL(QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS ORDER BY CODBANCO"));
    b.Open();
    for (; !b.Eof(); b.Next())
      m_mostraBanco->adicionaItem(b.Fields(1).AsString(), b.Fields(0).AsString());
    TConsulta c(conexao());
    c.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE FROM CIDADES ORDER BY CIDADE"));
    c.Open();
    for (; !c.Eof(); c.Next())
      m_mostraCidade->adicionaItem(c.Fields(1).AsString(), c.Fields(0).AsString());
  } catch (const EErro&) {
    // The codes are still checked one by one.
  }
  m_mostraBanco->setKeyValue({});
  m_mostraCidade->setKeyValue({});
}

// Rebuilds the list for the bank now typed and then selects the typed agency again, since clearing
// the list loses the selection. On a database error the list stays empty or partial, and the code
// can still be typed.
void TFEmisCheque::carregaAgencias()
{
  m_mostraAgencia->clear();
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT CODAGEN, NOMEAGEN FROM AGENCIA WHERE CODBANCO = :CODBANCO ORDER BY CODAGEN"));
    q.ParamByName(QStringLiteral("CODBANCO")).setAsString(m_codBanco->text().trimmed());
    q.Open();
    for (; !q.Eof(); q.Next()) m_mostraAgencia->adicionaItem(q.Fields(1).AsString(), q.Fields(0).AsString());
  } catch (const EErro&) {
  }
  const QString t = m_codAgen->text().trimmed();
  m_mostraAgencia->setKeyValue(t.isEmpty() ? QVariant() : QVariant(FZeroEsquerda(t, kEcLarguraAgencia)));
}

void TFEmisCheque::carregaContas()
{
  m_mostraConta->clear();
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT CONTA FROM CONTAS WHERE CODBANCO = :CODBANCO AND CODAGEN = :CODAGEN"
                            " ORDER BY CONTA"));
    q.ParamByName(QStringLiteral("CODBANCO")).setAsString(m_codBanco->text().trimmed());
    q.ParamByName(QStringLiteral("CODAGEN")).setAsString(m_codAgen->text().trimmed());
    q.Open();
    // An account has no separate description, so its number serves as both text and key.
    for (; !q.Eof(); q.Next()) m_mostraConta->adicionaItem(q.Fields(0).AsString(), q.Fields(0).AsString());
  } catch (const EErro&) {
  }
  // The key is not padded here, in line with the zero width given to ligaLookup for accounts.
  const QString t = m_conta->text().trimmed();
  m_mostraConta->setKeyValue(t.isEmpty() ? QVariant() : QVariant(t));
}

namespace {
// The first column of the query's row; empty when there is none (or on an error).
QString ecPrimeiroValor(TConexaoBanco* cn, const QString& sql, const QStringList& valores)
{
  try {
    TConsulta q(cn);
    q.setSQL(sql);
    // Values are bound by position: the first goes to :P0, the second to :P1, so the SQL has to
    // number its parameters from zero.
    for (int i = 0; i < valores.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).setAsString(valores[i]);
    q.Open();
    if (q.Eof()) return {};
    const QString v = q.Fields(0).AsString();
    // A row whose column is empty gives one blank, so the caller can tell it from a missing row.
    // An agency without a name is still accepted this way.
    return v.isEmpty() ? QStringLiteral(" ") : v;
  } catch (const EErro&) {
    // A database error looks like a code that was not found, so the exit check refuses the field
    // and the exception goes no further.
    return {};
  }
}
} // namespace

QString TFEmisCheque::nomeBanco(const QString& codBanco)
{
  // The trim also turns the blank of an unnamed bank into an empty result, so here a name is
  // required and not just a row.
  return ecPrimeiroValor(conexao(), QStringLiteral("SELECT NOMEBANCO FROM BANCOS WHERE CODBANCO = :P0"), {codBanco})
    .trimmed();
}

QString TFEmisCheque::nomeCidade(const QString& codCidade)
{
  return ecPrimeiroValor(conexao(), QStringLiteral("SELECT CIDADE FROM CIDADES WHERE CODCIDADE = :P0"), {codCidade})
    .trimmed();
}

// ------------------------------------------------------------------ exit checks

bool TFEmisCheque::recusa(QWidget* campo, const QString& mensagem, bool alerta, bool limpa)
{
  if (alerta) TMessageUtil::FAlerta(mensagem);
  else TMessageUtil::FInformacao(mensagem);
  if (limpa) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->clear();
  }
  TMessageUtil::PFoco(campo);
  return false;
}

bool TFEmisCheque::CodbancoExit2()
{
  const QString t = m_codBanco->text().trimmed();
  // An empty code passes, so that the user can move through the window; BtProcessaClick is where
  // the field becomes compulsory.
  if (t.isEmpty()) return true;
  const QString codigo = FZeroEsquerda(t, kEcLarguraBanco);
  // The padded code is stored before the lookup, so "1" is searched for as "0001". The change of
  // text also updates the paired list.
  m_codBanco->setText(codigo);
  if (nomeBanco(codigo).isEmpty()) return recusa(m_codBanco, ecmsg::kBancoInvalido, true, true);
  m_mostraBanco->setKeyValue(codigo);
  carregaAgencias();
  return true;
}

bool TFEmisCheque::CodAgenExit2()
{
  // Agency codes are looked up within a bank, so without one the focus goes back to the bank
  // field.
  if (m_codBanco->text().trimmed().isEmpty()) return recusa(m_codBanco, ecmsg::kAgenciaSemBanco, false, false);
  const QString t = m_codAgen->text().trimmed();
  if (t.isEmpty()) return true;
  const QString codigo = FZeroEsquerda(t, kEcLarguraAgencia);
  if (codigo != m_codAgen->text()) {
    // Padding the code is no change of agency: the account stays.
    m_preenchendo = true;
    m_codAgen->setText(codigo);
    m_preenchendo = false;
  }
  if (ecPrimeiroValor(conexao(), QStringLiteral("SELECT NOMEAGEN FROM AGENCIA WHERE CODBANCO = :P0 AND CODAGEN = :P1"),
                    {m_codBanco->text().trimmed(), codigo})
        .isEmpty())
    return recusa(m_codAgen, ecmsg::kAgenciaInvalida, true, false);
  // Reached only with a valid pair of bank and agency; the account list depends on both.
  carregaAgencias();
  carregaContas();
  return true;
}

bool TFEmisCheque::ContaExit2()
{
  if (m_codAgen->text().trimmed().isEmpty()) return recusa(m_codAgen, ecmsg::kContaSemAgencia, false, false);
  const QString conta = m_conta->text().trimmed();
  if (conta.isEmpty()) return true;
  // The account has to exist under this very bank and agency. A refusal leaves the typed text in
  // place for correction, as it does for the agency.
  if (ecPrimeiroValor(conexao(),
                    QStringLiteral("SELECT CONTA FROM CONTAS WHERE CODBANCO = :P0 AND CODAGEN = :P1 AND CONTA = :P2"),
                    {m_codBanco->text().trimmed(), m_codAgen->text().trimmed(), conta})
        .isEmpty())
    return recusa(m_conta, ecmsg::kContaInvalida, true, false);
  carregaContas();
  return true;
}

bool TFEmisCheque::CodCidadeExit2()
{
  const QString t = m_codCidade->text().trimmed();
  if (t.isEmpty()) return true;
  const QString codigo = FZeroEsquerda(t, kEcLarguraCidade);
  m_codCidade->setText(codigo);
  // Unlike an invalid bank, an unknown city gives an information message and keeps the code in the
  // field.
  if (nomeCidade(codigo).isEmpty()) return recusa(m_codCidade, ecmsg::kCidadeNaoCadastrada, false, false);
  m_mostraCidade->setKeyValue(codigo);
  return true;
}

namespace {
// The date edit's text completed; an empty edit takes the default. False for
// a date that cannot be read.
bool ecCompletaData(QLineEdit* edit, const QString& padrao)
{
  // With an input mask the shown text keeps its slashes even when nothing was typed, so emptiness
  // is judged by the digits and not by isEmpty().
  const QString texto = edit->displayText();
  if (FSomenteNumeros(texto).isEmpty()) {
    edit->setText(padrao);
    return true;
  }
  const QString completa = TDateUtil::FCompletaData(texto);
  if (completa.isEmpty()) return false;
  edit->setText(completa);
  return true;
}
bool ecDataPreenchida(const QLineEdit* edit) { return !FSomenteNumeros(edit->displayText()).isEmpty(); }
} // namespace

bool TFEmisCheque::DatainiExit2()
{
  if (!ecCompletaData(m_dataIni, kEcInicioPadrao)) return recusa(m_dataIni, ecmsg::kDataInvalida, true, true);
  // The order of the dates is checked only when the end is filled and readable; a blank end is
  // completed and compared later by DataFimExit2. Equal dates are accepted, giving a period of one
  // day.
  if (ecDataPreenchida(m_dataFim)) {
    const QDate fim = ecDataDoTexto(m_dataFim->text());
    if (fim.isValid() && fim < ecDataDoTexto(m_dataIni->text()))
      return recusa(m_dataIni, ecmsg::kInicialMaior, true, true);
  }
  return true;
}

bool TFEmisCheque::DataFimExit2()
{
  if (!ecCompletaData(m_dataFim, kEcFimPadrao)) return recusa(m_dataFim, ecmsg::kDataInvalida, true, true);
  const QDate inicio = ecDataDoTexto(m_dataIni->text());
  // Mirrors the check of the start date but clears the end instead, so the field just left is the
  // one to be corrected.
  if (inicio.isValid() && ecDataDoTexto(m_dataFim->text()) < inicio)
    return recusa(m_dataFim, ecmsg::kFinalMenor, true, true);
  return true;
}

// ------------------------------------------------------------------ keys

bool TFEmisCheque::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  // The grid and an open list handle Enter themselves; false leaves the key to them.
  if (foco == m_grade || FListaAberta(foco)) return false;
  // An empty bank or city opens its list.
  if ((foco == m_codBanco && m_codBanco->text().trimmed().isEmpty()) ||
      (foco == m_codCidade && m_codCidade->text().trimmed().isEmpty())) {
    TComboLookup* lista = foco == m_codBanco ? m_mostraBanco : m_mostraCidade;
    // The list is focused first, so that the guard in ligaLookup holds while the user chooses.
    lista->setFocus();
    PAbreLookup(lista);
    return true;
  }
  bool passou = true;
  if (foco == m_codBanco) passou = CodbancoExit2();
  else if (foco == m_codAgen) passou = CodAgenExit2();
  else if (foco == m_conta) passou = ContaExit2();
  else if (foco == m_codCidade) passou = CodCidadeExit2();
  else if (foco == m_dataIni) passou = DatainiExit2();
  else if (foco == m_dataFim) passou = DataFimExit2();
  // The key counts as handled although the check failed: recusa has already put the focus where it
  // belongs, and the base class would move it on.
  if (!passou) return true;
  const bool r = TFrmBasico::FTeclaEnter();
  QWidget* novo = focusWidget();
  // The focus has moved by now. Arriving at the agency or account list with no code typed loads
  // the list and opens it, so the user can choose at once.
  if ((novo == m_mostraAgencia && m_codAgen->text().trimmed().isEmpty()) ||
      (novo == m_mostraConta && m_conta->text().trimmed().isEmpty())) {
    novo == m_mostraAgencia ? carregaAgencias() : carregaContas();
    PAbreLookup(static_cast<TComboLookup*>(novo));
  }
  return r;
}

bool TFEmisCheque::FTeclaAcima()
{
  QWidget* foco = focusWidget();
  if (foco == m_grade || FListaAberta(foco)) return false;
  return TFrmBasico::FTeclaAcima();
}

bool TFEmisCheque::FTeclaEsc()
{
  // The first Esc closes an open list and must not clear the window with it.
  if (FListaAberta(focusWidget())) return false;
  PClearClose();
  return true;
}

bool TFEmisCheque::FTeclaF9()
{
  // Before a filter has found cheques there is nothing to mark, so the key is taken without
  // flipping the toggle.
  if (m_grade->isHidden()) return true;
  gEcMarcaTodasF9 = !gEcMarcaTodasF9;
  PMarcaTodas(gEcMarcaTodasF9);
  return true;
}

bool TFEmisCheque::eventFilter(QObject* alvo, QEvent* evento)
{
  // Entering the agency or the account shows those of the bank (and agency) typed.
  if (evento->type() == QEvent::FocusIn) {
    if (alvo == m_codAgen || alvo == m_mostraAgencia) carregaAgencias();
    else if (alvo == m_conta || alvo == m_mostraConta) carregaContas();
  }
  if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int linha = m_grade->currentRow();
    const int coluna = m_grade->currentColumn();
    if (tecla->key() == Qt::Key_Space) {
      if (linha >= 0) PMarcaLinha(linha);
      // The key is consumed even without a row; otherwise the AnyKeyPressed trigger would start
      // editing the cell with a blank.
      return true;
    }
    // F2 and any printable character would open the editor. On a marked row the number and payee
    // are locked, because printing reads both from the cells; the row has to be unmarked first.
    const bool edita = tecla->key() == Qt::Key_F2 || (!tecla->text().isEmpty() && tecla->text().at(0).isPrint());
    if (edita && (coluna == cNumCheque || coluna == cNominal) && linha >= 0 && FLinhaMarcada(linha)) {
      TMessageUtil::FAlerta(ecmsg::kDocumentoSelecionado);
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// ------------------------------------------------------------------ list

QString TFEmisCheque::celula(int linha, int coluna) const
{
  const QTableWidgetItem* i = m_grade->item(linha, coluna);
  // Cells without an item read as empty, which covers the single bare row left by PLimpaCampos.
  return i ? i->text() : QString();
}

// The "*" in the mark column is the real state; the check box drawn in the same cell only follows
// it.
bool TFEmisCheque::FLinhaMarcada(int linha) const { return celula(linha, cMarca) == u"*"; }

void TFEmisCheque::PMarcaLinha(int linha)
{
  // A row without an order number holds no cheque and cannot be marked, since the number is part
  // of its key.
  if (linha < 0 || linha >= m_grade->rowCount() || celula(linha, cNumOrd).isEmpty()) return;
  QTableWidgetItem* i = m_grade->item(linha, cMarca);
  if (!i) return;
  i->setText(FLinhaMarcada(linha) ? QString() : QStringLiteral("*"));
  // FLinhaMarcada is asked again after the text has changed, so it gives the new state here.
  // Swapping the two lines would show the opposite of the mark.
  i->setCheckState(FLinhaMarcada(linha) ? Qt::Checked : Qt::Unchecked);
}

void TFEmisCheque::PMarcaTodas(bool marcar)
{
  for (int l = 0; l < m_grade->rowCount(); ++l)
    if (FLinhaMarcada(l) != marcar) PMarcaLinha(l);
}

// Shows the message itself when nothing is marked, so callers just return.
bool TFEmisCheque::FExiteSelecionado()
{
  for (int l = 0; l < m_grade->rowCount(); ++l)
    if (FLinhaMarcada(l)) return true;
  TMessageUtil::FInformacao(ecmsg::kSemSelecao);
  return false;
}

TChaveCheque TFEmisCheque::chaveDaLinha(int linha) const
{
  TChaveCheque c;
  // The cell holds code and name together, as in "00012 - CENTRO", and the first 5 characters give
  // "00012". This relies on agency codes filling their five places.
  c.codAgen = celula(linha, cAgencia).left(5).trimmed();
  c.conta = celula(linha, cConta).left(15);
  // Taken from the cell as it stands, including what the user typed over it.
  c.numCheque = celula(linha, cNumCheque).left(10);
  c.numOrd = celula(linha, cNumOrd).left(12);
  return c;
}

void TFEmisCheque::PLimpaCampos()
{
  // Keeps the handler of the agency field from reacting while the fields are emptied one after the
  // other.
  m_preenchendo = true;
  for (QLineEdit* e : {m_codBanco, m_codAgen, m_conta, m_codCidade}) e->clear();
  m_dataIni->setText(QString());
  m_dataFim->setText(QString());
  for (TComboLookup* l : {m_mostraBanco, m_mostraCidade}) l->setKeyValue({});
  // Agencies and accounts belong to the bank just removed, so their items go too; the bank and
  // city lists only lose their selection.
  m_mostraAgencia->clear();
  m_mostraConta->clear();
  m_preenchendo = false;
  m_ckCopias->setChecked(false);
  m_selec->setChecked(false);
  m_grade->hide();
  m_selec->hide();
  // clear() also drops the column headings, so blank ones are set here and PProcessa writes the
  // real ones with each result.
  m_grade->clear();
  m_grade->setRowCount(1);
  m_grade->setHorizontalHeaderLabels(QStringList(cTotalColunas, QString()));
  // Filtering is the only action open in an empty window; printing and copies are enabled again by
  // PProcessa.
  m_btProcessa->setEnabled(true);
  m_btImprimir->setEnabled(false);
  m_btCopias->setEnabled(false);
  TMessageUtil::PFoco(m_codBanco);
}

void TFEmisCheque::BtLimparClick()
{
  PLimpaCampos();
  TMessageUtil::PFoco(m_codBanco);
}

// Esc works in two steps: a window with anything filled in is cleared first, and only an empty one
// closes.
void TFEmisCheque::PClearClose()
{
  bool preenchido = false;
  for (QLineEdit* e : {m_codBanco, m_codAgen, m_conta, m_codCidade})
    if (!e->text().isEmpty()) preenchido = true;
  // The masked dates need their own test, because their text contains the slashes even when blank.
  for (QLineEdit* e : {m_dataIni, m_dataFim})
    if (ecDataPreenchida(e)) preenchido = true;
  for (TComboLookup* l : {m_mostraBanco, m_mostraAgencia, m_mostraConta, m_mostraCidade})
    if (!l->KeyValue().isNull()) preenchido = true;
  if (preenchido) PLimpaCampos();
  else close();
}

// ------------------------------------------------------------------ filter

void TFEmisCheque::BtProcessaClick()
{
  const struct {
    QLineEdit* campo;
    const QString& mensagem;
  } obrigatorios[] = {{m_codBanco, ecmsg::kInformeBanco},
                      {m_codAgen, ecmsg::kInformeAgencia},
                      {m_conta, ecmsg::kInformeConta},
                      {m_codCidade, ecmsg::kInformeCidade}};
  // Stops at the first empty field, in the order of the array, so the user sees one message at a
  // time.
  for (const auto& o : obrigatorios)
    if (o.campo->text().trimmed().isEmpty()) {
      TMessageUtil::FInformacao(o.mensagem);
      TMessageUtil::PFoco(o.campo);
      return;
    }
  // The order matters and the first refusal ends the chain: the agency is checked within the bank
  // and the account within both. The start date comes before the end, which is compared with it.
  if (!CodbancoExit2() || !CodAgenExit2() || !ContaExit2() || !CodCidadeExit2() || !DatainiExit2() ||
      !DataFimExit2())
    return;
  // Filtering stays off while a result is listed, so the grid keeps matching the filter;
  // PLimpaCampos turns it on again.
  m_btProcessa->setEnabled(false);
  m_btImprimir->setEnabled(false);
  PProcessa();
}

void TFEmisCheque::PProcessa()
{
  const QString nivel = TServicosJanelas::FNivelAcesso(kEcChaveJanela);
  // Levels are compared as text: "2" passes, "1" and an empty level do not.
  if (nivel > QLatin1String("1")) {
    m_btCopias->setEnabled(true);
    // With already printed cheques in the list only copies are offered, so those cannot go onto a
    // cheque form again from here.
    m_btImprimir->setEnabled(!m_ckCopias->isChecked());
  }
  TFiltroCheques filtro;
  filtro.codBanco = m_codBanco->text().trimmed();
  filtro.codAgen = m_codAgen->text().trimmed();
  filtro.conta = m_conta->text().trimmed();
  filtro.inicio = ecDataDoTexto(m_dataIni->text());
  filtro.fim = ecDataDoTexto(m_dataFim->text());
  filtro.incluirImpressos = m_ckCopias->isChecked();
  const QList<TChequeFiltrado> cheques = m_bo.FFiltra(filtro);
  // An empty result resets the whole window, filter included, which also enables the filter button
  // again.
  if (cheques.isEmpty()) {
    TMessageUtil::FInformacao(ecmsg::kSemCheques);
    PLimpaCampos();
    return;
  }
  m_grade->setHorizontalHeaderLabels({QString(), QStringLiteral("Agência"), QStringLiteral("Conta"),
                                      QStringLiteral("Nº Cheque"), QStringLiteral("Dt. Emissão"),
                                      QStringLiteral("Vlr. Cheque"), QStringLiteral("Nominal a "),
                                      QStringLiteral("Fornecedor"), QStringLiteral("Nº Ordem"),
                                      QStringLiteral("Histórico"), QStringLiteral("Observação")});
  m_grade->setRowCount(int(cheques.size()));
  for (int l = 0; l < cheques.size(); ++l) {
    const TChequeFiltrado& c = cheques[l];
    // The positions have to follow the column constants and the headings above, because celula
    // reads these cells back for keys and copies.
    const QString textos[cTotalColunas] = {QString(),
                                           c.codAgen + QStringLiteral(" - ") + c.nomeAgen,
                                           c.conta,
                                           c.numCheque,
                                           c.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                           FFormataValor(QStringLiteral("###,###,##0.00"), c.valor).trimmed(),
                                           c.nominal,
                                           c.codFornec,
                                           c.numOrd,
                                           c.historico,
                                           c.observacao};
    for (int col = 0; col < cTotalColunas; ++col) {
      auto* item = new QTableWidgetItem(textos[col]);
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (col == cNumCheque || col == cNominal) flags |= Qt::ItemIsEditable;
      item->setFlags(flags);
      if (col == cMarca) item->setCheckState(Qt::Unchecked);
      // The grid takes ownership of the item and deletes it on the next clear().
      m_grade->setItem(l, col, item);
    }
  }
  PAlargaColunasAoConteudo(m_grade);
  m_grade->show();
  m_selec->show();
  m_grade->setCurrentCell(0, cNumCheque);
  TMessageUtil::PFoco(m_grade);
}

// ------------------------------------------------------------------ printing

bool TFEmisCheque::FEscolheDestino()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(kEcChaveJanela);
  tela->ShowModal();
  // The window is brought back before the answer is looked at, so it returns to the front after a
  // cancel as well.
  show();
  raise();
  if (OpcaoImpressao == u"C") return false;
  m_motor->SetPreview(OpcaoImpressao == u"V");
  return true;
}

void TFEmisCheque::BtImprimirClick()
{
  if (!FExiteSelecionado()) return;
  // Without the bank's form nothing can be placed on the cheque.
  const QString banco = m_codBanco->text().trimmed();
  std::optional<TFormularioCheque> formulario;
  // The form is looked up before the destination is asked, so a bank without one is reported at
  // once. PImprimir reads it again for its own use.
  try {
    formulario = m_bo.FFormulario(banco);
  } catch (const EErro& e) {
    mostraErroEmissao(e.mensagem());
    return;
  }
  if (!formulario) {
    TMessageUtil::FAlerta(ecmsg::kSemFormulario.arg(banco));
    return;
  }
  if (!FEscolheDestino()) return;
  PImprimir();
}

void TFEmisCheque::mostraErroEmissao(const QString& erro)
{
  // The closing sentence holds because marking is the last step and runs in a single transaction:
  // an error before or during it leaves no cheque marked.
  TMessageUtil::PMostra(TTipoMensagem::Informacao, ecmsg::kTituloInformacao,
                        ecmsg::kErroEmissao + erro + QStringLiteral("\r") + ecmsg::kNenhumMarcado);
}

// Prints the marked cheques in list order, asks whether they came out right, and marks them on a
// yes. A failure at any step goes to the handler at the end, which reports it.
void TFEmisCheque::PImprimir()
{
  const QString banco = m_codBanco->text().trimmed();
  QList<int> marcadas;
  for (int l = 0; l < m_grade->rowCount(); ++l)
    if (FLinhaMarcada(l)) marcadas << l;
  try {
    const std::optional<TFormularioCheque> formulario = m_bo.FFormulario(banco);
    if (!formulario) throw EErro(ecmsg::kSemFormulario.arg(banco));
    // The printer could not be reached: the list stays for another try.
    if (!FConfiguraImpressao(m_motor, kEcChaveJanela)) return;
    m_motor->PageHeader = false;
    // Page width and number of lines come from the bank's form, replacing what an earlier print of
    // copies may have left in the shared engine.
    m_motor->PageWidth = formulario->largura;
    m_motor->QtLines = formulario->altura;
    const QString cidade = nomeCidade(m_codCidade->text().trimmed());
    QList<TChaveCheque> impressos;
    for (int linha : marcadas) {
      const TChaveCheque chave = chaveDaLinha(linha);
      const std::unique_ptr<TChemiti> cheque = m_bo.FReleCheque(banco, chave);
      // A cheque that is no longer there (or whose number was edited to
      // another) is not printed, and so not marked.
      if (!cheque) continue;
      // Has to precede the reading of m_valor below, which would otherwise still hold the words of
      // the previous cheque.
      m_texto->SetValor(cheque->GetValorcheque());
      TChequeImpressao c;
      c.valor = cheque->GetValorcheque();
      c.extenso = m_valor->text();
      // The payee is the one shown in the list, perhaps edited, while the amount and the date come
      // from the row just read again.
      c.nominal = celula(linha, cNominal);
      c.cidade = cidade;
      c.emissao = cheque->GetDt_emissao().date();
      impressaocheque::PImprimeCheque(m_motor, *formulario, c);
      impressos << chave;
    }
    // The document is finished before the question, so the user can look at the result before
    // answering.
    m_motor->EndDoc();
    auto* apresentador = TMessageUtil::apresentador();
    // Without a presenter nobody can be asked, and the answer counts as yes.
    const bool todosCertos =
      !apresentador || apresentador->confirmar(ecmsg::kTituloInformacao, ecmsg::kConfirmaEmissao, false);
    if (todosCertos && !impressos.isEmpty()) {
      // Marking uses its own object on the DbOrvalis connection; m_bo reads through CnOrvalis.
      TEmissaoChequesBO marcacao(TConexoesPrograma::get()->DbOrvalis());
      marcacao.PMarcaEmitidos(banco, impressos);
    }
  } catch (const EErro& e) {
    mostraErroEmissao(e.mensagem());
  }
  // Also runs after a "no" or an error, so the cheques have to be filtered again before another
  // attempt.
  PLimpaCampos();
}

// ------------------------------------------------------------------ copies

int TFEmisCheque::FPerguntaCopias()
{
  // Asks until the answer is a positive whole number: "abc" and "0" each bring their own message
  // and a new dialog, " 3 " returns 3. Cancelling returns 0, which the caller takes as giving up.
  for (;;) {
    QInputDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("InputCopias"));
    dialogo.setWindowTitle(ecmsg::kTituloCopias);
    dialogo.setLabelText(ecmsg::kRotuloCopias);
    dialogo.setInputMode(QInputDialog::TextInput);
    if (TExecutorModal::FExecuta(&dialogo) != QDialog::Accepted) return 0;
    bool ok = false;
    const int n = dialogo.textValue().trimmed().toInt(&ok);
    if (!ok) TMessageUtil::PMostra(TTipoMensagem::Informacao, ecmsg::kTituloValorInvalido, ecmsg::kCopiasInvalidas);
    else if (n <= 0) TMessageUtil::PMostra(TTipoMensagem::Informacao, ecmsg::kTituloValorInvalido, ecmsg::kCopiasZero);
    else return n;
  }
}

void TFEmisCheque::BtCopiasClick()
{
  if (!FExiteSelecionado()) return;
  const int copias = FPerguntaCopias();
  if (copias <= 0) return;
  // The destination is asked last, once there are marked rows and a valid count.
  if (!FEscolheDestino()) return;
  try {
    PImprimirCopia(copias);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFEmisCheque::PImprimirCopia(int copias)
{
  if (!FConfiguraImpressao(m_motor, kEcChaveJanela)) return;
  m_motor->PageHeader = false;
  // The engine is shared with the cheque printing, so header, date, page number and width are set
  // here on each run.
  m_motor->HeaderData.PrintDateTime = false;
  m_motor->HeaderData.PrintPageNumber = false;
  m_motor->PageWidth = 100;
  const QString banco = m_codBanco->text().trimmed();
  const QString nome = nomeBanco(banco);
  const bool curto = impressaocheque::FModeloCopiaCurto(m_modeloCopia);
  QString cidadeFilial;
  // Only the full copy has a place line, so the branch's city is looked up for it alone. The
  // branch comes from the session, or from FFilialLogada when the session has none.
  if (!curto) {
    const TFiliais* filial = TSessao::get()->getFilialLogada();
    cidadeFilial = m_bo.FCidadeFilial(filial ? filial->GetCodempresa() : TServicosJanelas::FFilialLogada());
  }
  for (int l = 0; l < m_grade->rowCount(); ++l) {
    if (!FLinhaMarcada(l)) continue;
    impressaocheque::TCopiaCheque c;
    c.agencia = celula(l, cAgencia);
    c.conta = celula(l, cConta);
    c.numCheque = celula(l, cNumCheque);
    c.emissao = celula(l, cEmissao);
    c.valor = celula(l, cValor);
    c.nominal = celula(l, cNominal);
    c.historico = celula(l, cHistorico);
    c.observacao = celula(l, cObservacao);
    c.codBanco = banco;
    c.nomeBanco = nome;
    // The amount is rebuilt from the listed text, as copies do not go back to the database. One
    // conversion per cheque is enough, since all its copies share the words.
    m_texto->SetValor(ecValorDaLista(c.valor));
    c.extenso = m_valor->text();
    // The copies of one cheque come out together: two copies of cheques A and B print as A, A, B,
    // B.
    for (int n = 0; n < copias; ++n) {
      if (curto) impressaocheque::PImprimeCopiaCurta(m_motor, c);
      else impressaocheque::PImprimeCopiaCompleta(m_motor, c, impressaocheque::FLinhaLocal(cidadeFilial, c.emissao));
    }
  }
  // The blocks follow one another, separated by their own blank lines; the page is ended once,
  // after the last.
  m_motor->NewPage();
  m_motor->EndDoc();
}
