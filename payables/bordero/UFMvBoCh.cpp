/*
 * Proposes cheques for a range of issued borderôs on one bank account, lets the user unmark some,
 * and issues the rest. The bank, agency and account codes form a chain: a change in one refills
 * the lists below it, and the checks run in the same order because each query uses the codes
 * before it. Processing turns the checked input into cheques through TBorderoBO and adds them both
 * to m_cheques and to the grid; issuing then reads m_cheques, not the cells. Grid row n must
 * therefore stay m_cheques[n], with one blank row after the last cheque.
 */
#include "payables/bordero/UFMvBoCh.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QAbstractItemView>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {
// Fixes the Brazilian format whatever the system locale is: 1234.5 becomes "1.234,50".
QString bjmValor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
} // namespace

TFMvBoCh::TFMvBoCh(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FMvBoCh"));
  setWindowTitle(QStringLiteral("Emissão de Cheques para Borderôs"));
  const auto edit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    return e;
  };
  // Twelve characters hold the full form of a number, "BO" plus ten digits, which FVerificaBordero
  // also accepts without the prefix.
  NumBord = edit("NumBord", 12);
  NumBordFim = edit("NumBordFim", 12);
  pgMaiusculas(NumBord);
  pgMaiusculas(NumBordFim);
  Codbanco = edit("Codbanco", 4);
  CodAgen = edit("CodAgen", 5);
  Conta = edit("Conta", 15);
  NumCheque = edit("NumCheque", 12);
  const auto lista = [this](const char* nome, QLineEdit* codigo) {
    auto* c = new TComboLookup(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setHelpKeyword(codigo->objectName());
    // While a list is dropped down the keys go to its view, not to the combo, so the filter that
    // catches Esc has to sit on the view.
    c->view()->installEventFilter(this);
    return c;
  };
  MostraBanco = lista("MostraBanco", Codbanco);
  MostraAgencia = lista("MostraAgencia", CodAgen);
  MostraConta = lista("MostraConta", Conta);
  auto* g = new QGridLayout;
  int l = 0;
  // The first tuple spells out its types because the compiler deduces the element type from it;
  // the braced rows after it could not be deduced alone.
  for (auto [rotulo, campo, mostra] :
       {std::tuple<const char*, QLineEdit*, QWidget*>{"Borderô Inicial", NumBord, nullptr},
        {"Borderô Final", NumBordFim, nullptr},
        {"Banco", Codbanco, MostraBanco},
        {"Agência", CodAgen, MostraAgencia},
        {"Conta", Conta, MostraConta},
        {"Nº Cheque", NumCheque, nullptr}}) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, 0);
    g->addWidget(campo, l, 1);
    if (mostra) g->addWidget(mostra, l, 2);
    ++l;
  }
  // Qt's default tab order follows creation, and the code fields were created before the lists.
  // Without these calls Tab would run through the codes first instead of going from each code to
  // its own list.
  setTabOrder(Codbanco, MostraBanco);
  setTabOrder(MostraBanco, CodAgen);
  setTabOrder(CodAgen, MostraAgencia);
  setTabOrder(MostraAgencia, Conta);
  setTabOrder(Conta, MostraConta);
  setTabOrder(MostraConta, NumCheque);
  GridCheques = new QTableWidget(this);
  GridCheques->setObjectName(QStringLiteral("GridCheques"));
  GridCheques->setColumnCount(9);
  GridCheques->setHorizontalHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Borderô"), QStringLiteral("Cheque"),
                                          QStringLiteral("Banco"), QStringLiteral("Valor"),
                                          QStringLiteral("Nominal a "), QString(), QString(), QString()});
  GridCheques->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridCheques->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridCheques->verticalHeader()->hide();
  // Needs the column count set above, since it creates one item per column.
  PLinhaVazia();
  BtProcessa = pgBotao(this, QStringLiteral("&Processar"), "BtProcessa");
  BtEmite = pgBotao(this, QStringLiteral("&Emitir Cheques"), "BtEmite");
  BtLimpa = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpa");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(BtProcessa);
  botoes->addStretch();
  for (QPushButton* b : {BtEmite, BtLimpa, BtSair}) botoes->addWidget(b);
  Status = new QLabel(QStringLiteral("Clique duas vezes para cancelar a emissão do cheque"), this);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(GridCheques, 1);
  v->addLayout(botoes);
  v->addWidget(Status);
  connect(BtProcessa, &QPushButton::clicked, this, &TFMvBoCh::BtProcessaClick);
  connect(BtEmite, &QPushButton::clicked, this, &TFMvBoCh::BtEmiteClick);
  connect(BtLimpa, &QPushButton::clicked, this, &TFMvBoCh::BtLimpaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(GridCheques, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PAlternaMarca(linha); });
  pgEncheLista(conexao(), MostraBanco, QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS ORDER BY CODBANCO"),
               "CODBANCO", "NOMEBANCO");
  const auto avanca = [this] { focusNextChild(); };
  pgLigaCodigoLista(this, Codbanco, MostraBanco, [this] { PFiltraAgencias(); }, avanca);
  pgLigaCodigoLista(this, CodAgen, MostraAgencia, [this] { PFiltraContas(); }, avanca);
  pgLigaCodigoLista(this, Conta, MostraConta, {}, avanca);
  // A new bank lists its agencies, a new agency its accounts; an agency typed
  // leaves no account of another.
  connect(Codbanco, &QLineEdit::textChanged, this, [this] { PFiltraAgencias(); });
  connect(CodAgen, &QLineEdit::textChanged, this, [this] { PFiltraContas(); });
  // Listens to textEdited, which only the user's typing raises. With textChanged, the setText that
  // pads the code in FVerificaAgencia ("1" to "00001") would wipe an account already filled in.
  connect(CodAgen, &QLineEdit::textEdited, Conta, &QLineEdit::clear);
  // Comes after the connections so that filling in the default codes also fills the agency and
  // account lists.
  PPadroes();
}

TFMvBoCh::~TFMvBoCh() = default;

// Runs on every show, not only the first, so a reopened window starts again at the initial number.
void TFMvBoCh::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  TMessageUtil::PFoco(NumBord);
}

// Coming back to the window after "&Limpar" brings the default account back.
bool TFMvBoCh::event(QEvent* evento)
{
  // All three codes must be blank: a partly typed account is left alone when the user switches
  // windows and comes back.
  if (evento->type() == QEvent::WindowActivate && Codbanco->text().trimmed().isEmpty() &&
      CodAgen->text().trimmed().isEmpty() && Conta->text().trimmed().isEmpty())
    PPadroes();
  return TFrmBasico::event(evento);
}

// Esc in a dropped-down list: the list's code cannot stay blank.
bool TFMvBoCh::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
    for (auto [lista, codigo, mensagem] :
         {std::tuple<TComboLookup*, QLineEdit*, const char*>{MostraBanco, Codbanco, "Banco não pode ficar em branco !"},
          {MostraAgencia, CodAgen, "Agencia não pode ficar em branco !"},
          {MostraConta, Conta, "Conta não pode ficar em branco !"}}) {
      if (alvo != lista->view()) continue;
      // The popup is closed by hand because returning true below consumes the Esc that would have
      // closed it.
      lista->hidePopup();
      lista->setKeyValue(QVariant());
      pgRecusa(codigo, QString::fromUtf8(mensagem), true);
      return true;
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

// Refilling the list loses its selection, so the agency typed is selected again afterwards, or
// none when the field is blank. The accounts are refilled as well because their query depends on
// the bank too.
void TFMvBoCh::PFiltraAgencias()
{
  // Pads only the value for the query, so a code still being typed is not rewritten under the
  // cursor: "1" searches for "0001" while the field keeps "1".
  const QString banco = Codbanco->text().trimmed().rightJustified(4, u'0');
  pgEncheLista(conexao(), MostraAgencia,
               QStringLiteral("SELECT CODAGEN, NOMEAGEN FROM AGENCIA WHERE CODBANCO = :P0 ORDER BY CODAGEN"), "CODAGEN",
               "NOMEAGEN", {banco});
  const QString agencia = CodAgen->text().trimmed();
  MostraAgencia->setKeyValue(agencia.isEmpty() ? QVariant() : QVariant(agencia));
  PFiltraContas();
}

// Lists just the accounts of the current branch. An account of another branch can still be typed
// by hand, and FVerificaContaBancaria answers that case.
void TFMvBoCh::PFiltraContas()
{
  pgEncheLista(conexao(), MostraConta,
               QStringLiteral("SELECT CONTA FROM CONTAS WHERE CODBANCO = :P0 AND CODAGEN = :P1 AND CODEMPRESA = :P2 "
                              "ORDER BY CONTA"),
               "CONTA", "CONTA",
               {Codbanco->text().trimmed().rightJustified(4, u'0'), CodAgen->text().trimmed().rightJustified(5, u'0'),
                EmpresaAtual});
  const QString conta = Conta->text().trimmed();
  MostraConta->setKeyValue(conta.isEmpty() ? QVariant() : QVariant(conta));
}

// The default bank, agency and account of the payables parameters.
void TFMvBoCh::PPadroes()
{
  // With no parameter row the fields stay as they are. Otherwise the codes go in from bank to
  // account, so each setText refills the lists below it with the codes above already in place.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODBANCOPAD, CODAGENPAD, CONTAPAD FROM PARAPAG"));
  q.Open();
  if (q.IsEmpty()) return;
  Codbanco->setText(q.Fields(0).AsString().trimmed());
  CodAgen->setText(q.Fields(1).AsString().trimmed());
  Conta->setText(q.Fields(2).AsString().trimmed());
}

// Returning true means the key was dealt with here. A borderô number that passes its check falls
// through to the base class, while a refused one stops at this method.
bool TFMvBoCh::FTeclaEnter()
{
  if (GridCheques->hasFocus()) {
    // The current row may be -1 or the blank last row; PAlternaMarca ignores both.
    PAlternaMarca(GridCheques->currentRow());
    return true;
  }
  if (NumBord->hasFocus() && !FVerificaBordero(NumBord, true)) return true;
  if (NumBordFim->hasFocus() && !FVerificaBordero(NumBordFim, false)) return true;
  QWidget* foco = focusWidget();
  // The code and its list count as one stop: Enter in either checks the code field, with the
  // agency as the next field.
  if (foco == Codbanco || foco == MostraBanco) return pgEnterCodigo(this, Codbanco, MostraBanco, FVerificaBanco(), CodAgen);
  if (foco == CodAgen || foco == MostraAgencia)
    return pgEnterCodigo(this, CodAgen, MostraAgencia, FVerificaAgencia(), BtEmite->hasFocus() ? nullptr : Conta);
  if (foco == Conta || foco == MostraConta) return pgEnterCodigo(this, Conta, MostraConta, FVerificaContaBancaria(), NumCheque);
  if (foco == NumCheque) {
    if (NumCheque->text().trimmed().isEmpty() || Codbanco->text().trimmed().isEmpty() ||
        CodAgen->text().trimmed().isEmpty() || Conta->text().trimmed().isEmpty())
      pgRecusa(NumCheque, QStringLiteral("Dados inválidos !"), false);
    else TMessageUtil::PFoco(BtProcessa);
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

// Accepts a number with or without its prefix and writes it back in the full form, so callers can
// read the field right after a true result. Every refusal shows its message through pgRecusa.
bool TFMvBoCh::FVerificaBordero(QLineEdit* campo, bool inicial)
{
  const QString t = campo->text().trimmed();
  if (t.isEmpty())
    return pgRecusa(campo,
                    inicial ? QStringLiteral("Número inicial não pode ficar em branco!")
                            : QStringLiteral("Número Final não pode ficar em branco !"),
                    false);
  QString digitos = t;
  // The prefix is dropped only from a complete number: "BO0000000123" leaves "0000000123", that is
  // 123. A short "BO123" keeps its letters and fails the digit test below.
  if (t.startsWith(QStringLiteral("BO")) && t.size() == 12) digitos = t.mid(2);
  // Ten digits at most also keeps the conversion to a 64-bit integer from overflowing.
  bool ok = !digitos.isEmpty() && digitos.size() <= 10;
  for (QChar c : digitos) ok = ok && c.isDigit();
  if (!ok)
    return pgRecusa(campo, QStringLiteral("Valor inválido, são permitidos somente valores númericos!"), true);
  const QString numero = bordero::FFormataNumero(digitos.toLongLong());
  campo->setText(numero);
  // Compares sequences, not texts, with the branch's counter. With the counter at 50, number 50
  // passes and 51 is refused as not issued.
  if (bordero::FSequencia(numero) > bordero::FSequencia(TBorderoBO(conexao()).FContador(EmpresaAtual)))
    return pgRecusa(campo,
                    inicial ? QStringLiteral("Este Borderô não foi emitido!")
                            : QStringLiteral("Este Borderô não foi emitido !"),
                    true);
  return true;
}

// A blank code passes here, so that Enter can move through an empty field; BtProcessaClick is what
// demands that all the fields be filled. The padded code is written back because the agency and
// account queries read it from the field.
bool TFMvBoCh::FVerificaBanco()
{
  if (Codbanco->text().trimmed().isEmpty()) return true;
  Codbanco->setText(Codbanco->text().trimmed().rightJustified(4, u'0'));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODBANCO FROM BANCOS WHERE CODBANCO = :P0"));
  q.ParamByName("P0").setAsString(Codbanco->text());
  q.Open();
  if (q.IsEmpty()) return pgRecusa(Codbanco, QStringLiteral("Código Inválido !"), true);
  CodAgen->setEnabled(true);
  MostraAgencia->setEnabled(true);
  return true;
}

// Searches with the bank as it stands in its field, so FVerificaBanco has to have padded it first.
// The same agency code may exist under another bank, hence both codes in the query.
bool TFMvBoCh::FVerificaAgencia()
{
  if (CodAgen->text().trimmed().isEmpty()) return true;
  CodAgen->setText(CodAgen->text().trimmed().rightJustified(5, u'0'));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODAGEN FROM AGENCIA WHERE CODBANCO = :P0 AND CODAGEN = :P1"));
  q.ParamByName("P0").setAsString(Codbanco->text().trimmed());
  q.ParamByName("P1").setAsString(CodAgen->text());
  q.Open();
  if (q.IsEmpty()) return pgRecusa(CodAgen, QStringLiteral("Agência Inválida !"), true);
  return true;
}

// The query does not filter by branch, so that an unknown account, one with no branch and one of
// another branch each get their own message. Only the last case clears the field here and moves
// the focus itself.
bool TFMvBoCh::FVerificaContaBancaria()
{
  if (Conta->text().trimmed().isEmpty()) return true;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM CONTAS WHERE CODBANCO = :P0 AND CODAGEN = :P1 AND CONTA = :P2"));
  q.ParamByName("P0").setAsString(Codbanco->text().trimmed());
  q.ParamByName("P1").setAsString(CodAgen->text().trimmed());
  q.ParamByName("P2").setAsString(Conta->text().trimmed());
  q.Open();
  if (q.IsEmpty()) return pgRecusa(Conta, QStringLiteral("Conta Inválida !"), true);
  const QString empresa = q.Fields(0).AsString().trimmed();
  if (empresa.isEmpty()) return pgRecusa(Conta, QStringLiteral("A Empresa desta Conta não foi inicializada !"), true);
  if (empresa != EmpresaAtual) {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                          QStringLiteral("A Empresa desta Conta é diferente da Empresa atual !"));
    Conta->clear();
    TMessageUtil::PFoco(Conta);
    return false;
  }
  return true;
}

// The order matters, as each check relies on the codes the earlier ones padded. The first failure
// stops the chain, so the user sees one message at a time.
bool TFMvBoCh::FVerificaConta() { return FVerificaBanco() && FVerificaAgencia() && FVerificaContaBancaria(); }

// Nothing reaches the list until the account, the cheque number and both borderô numbers have
// passed. Cheques from a further run are added after those already listed.
void TFMvBoCh::BtProcessaClick()
{
  if (!FVerificaConta()) return;
  // Needed after FVerificaConta, which lets blank codes through.
  if (NumCheque->text().trimmed().isEmpty() || Codbanco->text().trimmed().isEmpty() ||
      CodAgen->text().trimmed().isEmpty() || Conta->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Dados inválidos!"));
    return;
  }
  bool ok = false;
  // The whole text must be a number: "12A" is refused, and "000123" becomes 123, the number passed
  // to FProporCheques.
  const qint64 cheque = NumCheque->text().trimmed().toLongLong(&ok);
  if (!ok) {
    pgRecusa(NumCheque, QStringLiteral("Dados inválidos!"), false);
    return;
  }
  if (!FVerificaBordero(NumBord, true) || !FVerificaBordero(NumBordFim, false)) return;
  const QList<TChequeBordero> novos = TBorderoBO(conexao()).FProporCheques(
    EmpresaAtual, NumBord->text(), NumBordFim->text(), cheque, Codbanco->text(), CodAgen->text(),
    Conta->text().trimmed(), QDate::fromString(DataMovAtual, QStringLiteral("dd/MM/yyyy")));
  for (const TChequeBordero& c : novos) {
    // List and grid grow together to keep their indexes equal. With two cheques the grid has three
    // rows, so i is 2: the new cheque becomes m_cheques[2] and row 2, and the blank row moves to
    // 3.
    m_cheques << c;
    // The new cheque takes the place of the empty last row, which moves down.
    const int i = GridCheques->rowCount() - 1;
    GridCheques->insertRow(i);
    // The mark is written without reading Marcado, so a proposed cheque must arrive marked for
    // grid and list to agree. The last three values, date, agency and account, go under the
    // columns with empty headings.
    const QStringList t{QStringLiteral("*"), c.NumBord, QString::number(c.NumCheque), c.CodBanco, bjmValor(c.Valor),
                        c.Nominal, c.DataMov.toString(QStringLiteral("dd/MM/yyyy")), c.CodAgen, c.Conta};
    for (int k = 0; k < t.size(); ++k) {
      auto* it = new QTableWidgetItem(t[k]);
      if (k == 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GridCheques->setItem(i, k, it);
    }
  }
}

// Flips the mark in m_cheques first and then redraws the cell from it, since the list is what
// BtEmiteClick obeys. The size test also covers the blank last row, which has no cheque behind it.
void TFMvBoCh::PAlternaMarca(int linha)
{
  if (linha < 0 || linha >= m_cheques.size()) return;
  m_cheques[linha].Marcado = !m_cheques[linha].Marcado;
  GridCheques->item(linha, 0)->setText(m_cheques[linha].Marcado ? QStringLiteral("*") : QString());
}

// Reaching the end of the loop clears the window, even when some cheques were refused on the way;
// only the early return leaves the list on screen.
void TFMvBoCh::BtEmiteClick()
{
  // Each cheque on its own: a refused one is skipped; a failure to write one
  // ends the issue there, the cheques before it kept and the grid as it is.
  TBorderoBO bo(conexao());
  for (const TChequeBordero& c : m_cheques) {
    if (!c.Marcado) continue;
    try {
      bo.FEmitirCheque(EmpresaAtual, c);
    } catch (const EBorderoFalha& e) {
      TMessageUtil::FAlerta(e.mensagem());
      return;
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
    }
  }
  BtLimpaClick();
}

// Also serves as the last step of an issue. The default account is not put back here: the fields
// stay blank until the window is next activated.
void TFMvBoCh::BtLimpaClick()
{
  for (QLineEdit* e : {NumBord, NumBordFim, Codbanco, CodAgen, Conta, NumCheque}) e->clear();
  for (TComboLookup* l : {MostraBanco, MostraAgencia, MostraConta}) l->setKeyValue(QVariant());
  // The list and the rows are emptied together, then the blank row is put back, because
  // BtProcessaClick inserts at rowCount() - 1 and would get -1 from an empty grid.
  m_cheques.clear();
  GridCheques->setRowCount(0);
  PLinhaVazia();
  TMessageUtil::PFoco(NumBord);
}

void TFMvBoCh::PLinhaVazia()
{
  // The grid always ends in an empty row, where the next cheque goes.
  const int i = GridCheques->rowCount();
  GridCheques->setRowCount(i + 1);
  // A QTableWidget cell has no item until one is set, and item() returns null for it, so each
  // column gets an empty one. The table owns them and frees them with the row.
  for (int k = 0; k < GridCheques->columnCount(); ++k) GridCheques->setItem(i, k, new QTableWidgetItem());
}
