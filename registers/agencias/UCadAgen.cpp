/*
 * Runs the form that includes, alters, deletes and looks up bank agencies on top of TFrmCadastro,
 * which supplies the modes, the main buttons and the table. The constructor builds the fields and
 * registers the checks for them: FValidaChave settles the bank, CodAgenExit2 pads the agency code
 * and locates the pair, CodCidadeExit2 settles the city. What follows a located pair depends on
 * the mode letter in Opcao(). Several overrides let the base act first and then copy the enabled
 * state of its buttons to the form's own second row.
 */
#include "registers/agencias/UCadAgen.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/master/UTabelaCadastro.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Each width is both the most characters its field takes and the length its code is zero-padded
// to: "1" becomes bank "0001" and "123" becomes agency "00123".
constexpr int kLarguraBanco = 4;
constexpr int kLarguraAgencia = 5;
constexpr int kLarguraCidade = 5;
// Goes to the list in place of a bank or city name that comes back empty.
const QString kNaoEncontrado = QStringLiteral("?????");
} // namespace

// Static because its result is the argument of the base constructor, before this object's own part
// exists. What needs the object, such as the name lookups of the list, is added later in the
// constructor.
TConfigCadastro TCadAgen::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadAgen");
  c.legenda = QStringLiteral("Cadastro de Agências");
  c.tabela = QStringLiteral("AGENCIA");
  c.camposChave = {QStringLiteral("CODBANCO"), QStringLiteral("CODAGEN")};
  // The width of the bank part alone, although the key has two columns: the base's key field is
  // the bank, and CodAgenExit2 takes care of the agency.
  c.larguraChave = kLarguraBanco;
  c.chaveNumerica = true;
  c.tabelaIntegracao = QStringLiteral("Agencia");
  c.chaveVideo = QStringLiteral("CADAGEN");
  c.msgTabelaVazia = msgagencia::kSemAgencia;
  c.msgChaveBranco = msgagencia::kBancoBranco;
  c.msgChaveInvalida = msgagencia::kBancoInvalido;
  c.msgChaveNaoCadastrada = msgagencia::kBancoNaoCadastrado;
  c.msgChaveJaCadastrada = msgagencia::kAgenciaJaCadastrada;
  c.msgDescricaoBranco = msgagencia::kNomeBranco;
  c.msgConfirmaExclusao = msgagencia::kConfirmaExclusao;
  c.consultaHabilitaOk = true;
  // The bank registers' conventions: the mode letter outlives Cancelar and
  // Voltar, the open search grid shows Voltar alone, and the idle buttons come
  // back on activation only while the code is disabled.
  c.ociosoMantemOpcao = true;
  c.gradeSoVoltar = true;
  c.ativacao = TConfigCadastro::TAtivacao::ChaveDesabilitada;
  c.nomeGrade = QStringLiteral("GridAgencia");
  c.colunasGrade = {{QStringLiteral("CODBANCO"), QStringLiteral("Cód. Banco"), 70},
                    {QStringLiteral("NOMEBANCO"), QStringLiteral("Nome do Banco"), 150},
                    {QStringLiteral("CODAGEN"), QStringLiteral("Cód. Agência"), 80},
                    {QStringLiteral("NOMEAGEN"), QStringLiteral("Nome Agência"), 160}};
  c.nomeMotorLista = QStringLiteral("PFCadAgen");
  c.tituloLista = QStringLiteral("Relatório Agencia");
  // Each entry is a title and the column where it starts. In linhaLista the codes start two
  // columns to the right of their titles (0 and 2, 30 and 32, 67 and 69), while the names start
  // right under theirs.
  c.cabecalhoLista =
    QStringLiteral("Cod.Banco,000;Nome.Banco,012;Cod.Agencia,030;Nome.Agencia,043;Cod.Cidade,067;Nome.Cidade,79");
  c.larguraLista = 100;
  return c;
}

TCadAgen::TCadAgen(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  auto* grade = new QGridLayout(painelCampos());
  const auto rotulo = [&](const QString& texto, int linha) { grade->addWidget(new QLabel(texto, painelCampos()), linha, 0); };
  const auto edit = [&](const char* nome, int largura) {
    auto* e = new QLineEdit(painelCampos());
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(largura);
    return e;
  };
  const auto combo = [&](const char* nome) {
    auto* b = new TComboLookup(painelCampos());
    b->setObjectName(QString::fromLatin1(nome));
    return b;
  };
  // The fields are created in the order they are typed, which is also Qt's default Tab order.
  m_codBanco = edit("CodBanco", kLarguraBanco);
  m_mostraBanco = combo("MostraBanco");
  m_codAgen = edit("CodAgen", kLarguraAgencia);
  m_nomeAgen = edit("NomeAgen", 20);
  m_codCidade = edit("CodCidade", kLarguraCidade);
  m_mostraCidade = combo("MostraCidade");
  rotulo(QStringLiteral("Banco"), 0);
  grade->addWidget(m_codBanco, 0, 1);
  grade->addWidget(m_mostraBanco, 0, 2);
  rotulo(QStringLiteral("Agência"), 1);
  grade->addWidget(m_codAgen, 1, 1);
  rotulo(QStringLiteral("Nome Agência"), 2);
  grade->addWidget(m_nomeAgen, 2, 1, 1, 2);
  rotulo(QStringLiteral("Cidade"), 3);
  grade->addWidget(m_codCidade, 3, 1);
  grade->addWidget(m_mostraCidade, 3, 2);
  grade->setColumnStretch(2, 1);

  setCampoChave(m_codBanco);
  // The two lists are registered without a column name; the code beside each of them carries the
  // column.
  adicionaCampo({QString(), m_mostraBanco, true, false});
  // The check and the value are separate callbacks. The value pads the typed text itself, so it
  // does not depend on the check having rewritten the field first.
  adicionaCampo({QStringLiteral("CODAGEN"), m_codAgen, true, false, [this] { return CodAgenExit2(); },
                 [this] { return QVariant(agenciaDigitada()); }, {}});
  setCampoDescricao(m_nomeAgen, QStringLiteral("NOMEAGEN"));
  adicionaCampo({QStringLiteral("CODCIDADE"), m_codCidade, true, true, [this] { return CodCidadeExit2(); },
                 [this] {
                   // A blank city stays blank: padded, it would turn into "00000" and look like a
                   // typed code.
                   const QString t = m_codCidade->text().trimmed();
                   return QVariant(t.isEmpty() ? t : FZeroEsquerda(t, kLarguraCidade));
                 },
                 {}});
  adicionaCampo({QString(), m_mostraCidade, true, true});

  // Each code and its list move together.
  const auto liga = [this](QLineEdit* codigo, TComboLookup* lista, int largura) {
    // Typing "1" as the bank selects key "0001" at once, and an emptied code clears the selection.
    // While the list has the focus it is the source of the change, so it is not set again from the
    // text it has just written.
    connect(codigo, &QLineEdit::textChanged, this, [lista, largura](const QString& t) {
      if (!lista->hasFocus())
        lista->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(FZeroEsquerda(t, largura)));
    });
    // QComboBox emits activated on a choice by the user and not on a change made by code, so
    // setKeyValue above does not come back here and rewrite a half-typed code with its padded
    // form.
    connect(lista, qOverload<int>(&QComboBox::activated), this,
            [codigo, lista] { codigo->setText(lista->KeyValue().toString()); });
  };
  liga(m_codBanco, m_mostraBanco, kLarguraBanco);
  liga(m_codCidade, m_mostraCidade, kLarguraCidade);
  // Esc on a dropped-down list empties its code and goes back to it; entered
  // with Enter while its code is empty, a list drops down.
  for (auto [codigo, lista] : {std::pair{m_codBanco, m_mostraBanco}, std::pair{m_codCidade, m_mostraCidade}}) {
    lista->setCodigo(codigo);
    lista->setEscLimpaCodigo(codigo);
  }

  // The list: the bank's and the city's names beside their codes.
  TConfigCadastro& cfg = const_cast<TConfigCadastro&>(config());
  // Set here and not in configuracao() because the name callbacks capture this. The numbers are
  // print columns that go with cabecalhoLista, so a column moved in one has to move in the other.
  cfg.linhaLista = {
    {QStringLiteral("CODBANCO"), 2},
    {QStringLiteral("CODBANCO"), 12,
     [this](const QVariant& v) {
       const QString nome = FLocateBancos(v.toString());
       return nome.isEmpty() ? kNaoEncontrado : nome;
     }},
    {QStringLiteral("CODAGEN"), 32},
    {QStringLiteral("NOMEAGEN"), 43},
    {QStringLiteral("CODCIDADE"), 69},
    {QStringLiteral("CODCIDADE"), 79,
     [this](const QVariant& v) {
       const QString nome = FLocateCidades(v.toString());
       return nome.isEmpty() ? kNaoEncontrado : nome;
     }},
  };

  // BtIncluirClick calls BtIncClick itself once its tests pass. With the base connection left in
  // place, one click would start the inclusion twice, and would start it even with no bank
  // registered.
  disconnect(BtInc(), &QPushButton::clicked, this, &TFrmCadastro::BtIncClick);
  connect(BtInc(), &QPushButton::clicked, this, &TCadAgen::BtIncluirClick);

  // The operation's own Alteração, Exclusão and Sair, beside Ok and Cancelar.
  auto* linhaBotoes = findChild<QWidget*>(QStringLiteral("PainelBotoes"))->layout();
  const auto botaoOperacao = [&](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // In a QDialog, Qt lets Enter press an autoDefault button that has the focus; turning this off
    // keeps Enter from starting an operation. The buttons start hidden and disabled until
    // PMostraPainelOperacao shows them.
    b->setAutoDefault(false);
    b->setEnabled(false);
    b->hide();
    linhaBotoes->addWidget(b);
    return b;
  };
  m_btAlt2 = botaoOperacao("BtAlt2", QStringLiteral("&Alteração"));
  m_btExc2 = botaoOperacao("BtExc2", QStringLiteral("&Exclusão"));
  m_btSair2 = botaoOperacao("BtSair2", QStringLiteral("&Sair"));
  // Sair depends on no permission, so it is enabled once here; the other two follow BtAlt and
  // BtExc.
  m_btSair2->setEnabled(true);
  connect(m_btAlt2, &QPushButton::clicked, this, &TFrmCadastro::BtAltClick);
  connect(m_btExc2, &QPushButton::clicked, this, &TFrmCadastro::BtExcClick);
  connect(m_btSair2, &QPushButton::clicked, this, &TFrmCadastro::BtSairClick);

  // The grid shows each agency's bank by name.
  tabela()->adicionaCampoLookup(QStringLiteral("NOMEBANCO"),
                                QStringLiteral("(SELECT B.NOMEBANCO FROM BANCOS B WHERE B.CODBANCO = AGENCIA.CODBANCO)"));
  // The lists are filled before PInicializa, which comes last so that the fields and both rows of
  // buttons already exist for any override it reaches.
  carregaListas();
  PInicializa();
}

TCadAgen::~TCadAgen() = default;

// Refills both lists and puts the selected keys back. The keys have to be read before clear(),
// which drops the selection with the items.
void TCadAgen::carregaListas()
{
  const QVariant banco = m_mostraBanco->KeyValue();
  const QVariant cidade = m_mostraCidade->KeyValue();
  m_mostraBanco->clear();
  m_mostraCidade->clear();
  // One try covers both queries: if the banks fail, the cities are not read either. The selections
  // are still restored after it.
  try {
    TConsulta b(conexao());
    b.setSQL(QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS ORDER BY CODBANCO"));
    b.Open();
    for (; !b.Eof(); b.Next())
      m_mostraBanco->adicionaItem(b.FieldByName(QStringLiteral("NOMEBANCO")).AsString() + QStringLiteral("  ") +
                                    b.FieldByName(QStringLiteral("CODBANCO")).AsString(),
                                  b.FieldByName(QStringLiteral("CODBANCO")).AsString());
    TConsulta c(conexao());
    c.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES ORDER BY CIDADE"));
    c.Open();
    for (; !c.Eof(); c.Next())
      m_mostraCidade->adicionaItem(c.FieldByName(QStringLiteral("CIDADE")).AsString() + QStringLiteral("  ") +
                                     c.FieldByName(QStringLiteral("CODCIDADE")).AsString() + QStringLiteral("  ") +
                                     c.FieldByName(QStringLiteral("ESTADO")).AsString(),
                                   c.FieldByName(QStringLiteral("CODCIDADE")).AsString());
  } catch (...) {
    // Lists left as far as they were read: the codes are still checked one by one.
  }
  m_mostraBanco->setKeyValue(banco);
  m_mostraCidade->setKeyValue(cidade);
}

// Gives the agency code as it is stored, "123" as "00123", without touching the field. Blank stays
// blank instead of becoming "00000".
QString TCadAgen::agenciaDigitada() const
{
  const QString t = m_codAgen->text().trimmed();
  return t.isEmpty() ? t : FZeroEsquerda(t, kLarguraAgencia);
}

namespace {
// The first column of the row of one code; empty when missing or on any error.
QString primeiroValor(TConexaoBanco* cn, const QString& sql, const QString& codigo)
{
  try {
    TConsulta q(cn);
    q.setSQL(sql);
    // The name is fixed, so the SQL given by each caller must call its one parameter :CODIGO.
    q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
    q.Open();
    if (q.Eof()) return {};
    const QString v = q.Fields(0).AsString();
    return v.isEmpty() ? QStringLiteral(" ") : v;
  } catch (...) {
    return {};
  }
}
} // namespace

QString TCadAgen::FLocateBancos(const QString& codBanco)
{
  return primeiroValor(conexao(), QStringLiteral("SELECT NOMEBANCO FROM BANCOS WHERE CODBANCO = :CODIGO"), codBanco)
    .trimmed();
}

QString TCadAgen::FLocateCidades(const QString& codCidade)
{
  return primeiroValor(conexao(), QStringLiteral("SELECT CIDADE FROM CIDADES WHERE CODCIDADE = :CODIGO"), codCidade)
    .trimmed();
}

namespace {
// FIRST 1 stops at the first row, so the test costs the same on a large table. The table name goes
// into the text because SQL takes no parameter there; pass a fixed name. Errors reach the caller.
bool existeLinha(TConexaoBanco* cn, const QString& tabela)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM %1").arg(tabela));
  q.Open();
  return !q.Eof();
}
} // namespace

// Errors are not caught here: a failed count must not read as "no account", since that answer lets
// the deletion go ahead.
bool TCadAgen::ExisteConta(const QString& codBanco, const QString& codAgen)
{
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE CODBANCO = :PCodBanco AND CODAGEN = :PCodAgencia"));
  q.ParamByName(QStringLiteral("PCodBanco")).setAsString(codBanco);
  q.ParamByName(QStringLiteral("PCodAgencia")).setAsString(codAgen);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

void TCadAgen::BtIncluirClick()
{
  // Read again on each inclusion, so that banks and cities registered since the form was opened
  // can be chosen.
  carregaListas();
  if (!existeLinha(conexao(), QStringLiteral("BANCOS"))) {
    TMessageUtil::FAlerta(msgagencia::kSemBanco);
    return;
  }
  BtIncClick();
}

// Returns true when the operation is refused, with the message already shown. The banks are tested
// first, so with both tables empty the user is told about the missing bank, which has to be
// registered before an agency.
bool TCadAgen::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  tabela()->Refresh();
  if (!existeLinha(conexao(), QStringLiteral("BANCOS"))) {
    TMessageUtil::FAlerta(msgagencia::kSemBanco);
    return true;
  }
  Q_UNUSED(operacao);
  if (tabela()->IsEmpty()) {
    TMessageUtil::FAlerta(msgagencia::kSemAgencia);
    return true;
  }
  return false;
}

// Swaps the two rows of buttons and then copies the enabled state of BtAlt and BtExc to their
// counterparts. The copy works on the hidden row because hiding a widget does not change
// isEnabled().
void TCadAgen::PMostraPainelOperacao(bool operacao)
{
  if (!m_btAlt2) return;  // still being built
  for (QPushButton* b : {BtInc(), BtAlt(), BtExc(), BtSair(), BtCons(), BtLista(), BtPesq()}) b->setVisible(!operacao);
  for (QPushButton* b : {BtOk(), BtCancelar(), m_btAlt2, m_btExc2, BtAnterior(), BtProximo(), m_btSair2})
    b->setVisible(operacao);
  m_btAlt2->setEnabled(BtAlt()->isEnabled());
  m_btExc2->setEnabled(BtExc()->isEnabled());
}

// The base goes first because the copy made by PMostraPainelOperacao takes whatever state it
// leaves in BtAlt and BtExc.
void TCadAgen::HabilitaOpcao()
{
  TFrmCadastro::HabilitaOpcao();
  PMostraPainelOperacao(false);
}

void TCadAgen::PTestaPermissao()
{
  TFrmCadastro::PTestaPermissao();
  // The pointer is null until the constructor creates the second row; after that, a change of
  // permission on BtAlt or BtExc has to be copied to it.
  if (!m_btAlt2) return;
  m_btAlt2->setEnabled(BtAlt()->isEnabled());
  m_btExc2->setEnabled(BtExc()->isEnabled());
}

void TCadAgen::POpNaoVisiveis()
{
  // The search: of the mode buttons' row only Voltar is left.
  TFrmCadastro::POpNaoVisiveis();
  if (!m_btAlt2) return;
  // BtCancelar is not in this list; its state in the search is left to the base.
  for (QPushButton* b : {BtOk(), m_btAlt2, m_btExc2, BtAnterior(), BtProximo(), m_btSair2}) b->hide();
}

void TCadAgen::Voltacons()
{
  TFrmCadastro::Voltacons();
  // Back on a row, the operation's buttons are shown, so it can be altered or deleted from there.
  PMostraPainelOperacao(true);
}

// F3 acts on the Alteração button in view: the form's own one during an operation, otherwise the
// base's. The result is read after click() returns, so it reflects the state the click left
// behind. FTeclaF4 does the same for Exclusão.
bool TCadAgen::FTeclaF3()
{
  if (m_btAlt2->isVisible()) {
    if (m_btAlt2->isEnabled()) m_btAlt2->click();
    return m_btAlt2->isEnabled();
  }
  return TFrmCadastro::FTeclaF3();
}

bool TCadAgen::FTeclaF4()
{
  if (m_btExc2->isVisible()) {
    if (m_btExc2->isEnabled()) m_btExc2->click();
    return m_btExc2->isEnabled();
  }
  return TFrmCadastro::FTeclaF4();
}

void TCadAgen::PExecutaOpcao()
{
  PMostraPainelOperacao(true);
  TFrmCadastro::PExecutaOpcao();
  // Copied once more because the base may have changed BtAlt and BtExc after the first copy.
  m_btAlt2->setEnabled(BtAlt()->isEnabled());
  m_btExc2->setEnabled(BtExc()->isEnabled());
  // "A" alters, "E" deletes and "C" looks up. With a row already selected the key is known and
  // this step is skipped.
  if ((Opcao() == u"A" || Opcao() == u"E" || Opcao() == u"C") && !RegistroSelecionado()) {
    // The key is typed first: the bank with its list, then the agency.
    m_mostraBanco->setEnabled(true);
    m_codAgen->setEnabled(true);
    // Besides blocking typing, this keeps the city check quiet: CodCidadeExit2 accepts a disabled
    // field at once.
    m_nomeAgen->setEnabled(false);
    m_codCidade->setEnabled(false);
    m_mostraCidade->setEnabled(false);
    BtOk()->setEnabled(true);
  }
}

// Returns true when the bank may be left. A disabled code belongs to a key already accepted, so it
// is not tested again.
bool TCadAgen::FValidaChave()
{
  if (!m_codBanco->isEnabled()) return true;
  const auto recusa = [this](const QString& msg, bool limpa) {
    TMessageUtil::FAlerta(msg);
    if (limpa) m_codBanco->clear();
    TMessageUtil::PFoco(m_codBanco);
    return false;
  };
  QString codigo = m_codBanco->text().trimmed();
  if (codigo.isEmpty()) {
    // A blank code passes while the focus is on the list, since the bank is about to be chosen
    // there.
    if (m_mostraBanco->hasFocus()) return true;
    return recusa(msgagencia::kBancoBranco, false);
  }
  // Padded before the lookup because "1" would not match the stored "0001".
  codigo = FZeroEsquerda(codigo, kLarguraBanco);
  m_codBanco->setText(codigo);
  if (!FEhInteiro(codigo)) return recusa(msgagencia::kBancoInvalido, true);
  if (FLocateBancos(codigo).isEmpty()) return recusa(msgagencia::kBancoNaoCadastrado, true);
  // Set explicitly because the textChanged handler leaves the list alone while it has the focus,
  // and does not run at all when the text was already padded.
  m_mostraBanco->setKeyValue(codigo);
  // With the focus on Ok the user is confirming, so it is not pulled back to the agency.
  if (!BtOk()->hasFocus() && m_codAgen->isEnabled()) TMessageUtil::PFoco(m_codAgen);
  return true;
}

// Checks the second part of the key and carries out what the mode does with the pair. It returns
// false both on a refusal and when it has already finished the step or placed the focus itself.
bool TCadAgen::CodAgenExit2()
{
  if (!m_codAgen->isEnabled()) return true;
  if (BtSair()->hasFocus()) return false;
  if (m_codAgen->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(msgagencia::kAgenciaBranco);
    TMessageUtil::PFoco(m_codAgen);
    return false;
  }
  const QString codigo = agenciaDigitada();
  m_codAgen->setText(codigo);
  if (!FEhInteiro(codigo)) {
    TMessageUtil::FAlerta(msgagencia::kAgenciaInvalida);
    m_codAgen->clear();
    TMessageUtil::PFoco(m_codAgen);
    return false;
  }
  const QString banco = FChaveDigitada();
  tabela()->setOrdem({});
  tabela()->Refresh();
  // The values follow the order of camposChave, bank and then agency. The located row is the one
  // that PMostraDados and PExclui work on below.
  const bool achou = tabela()->Locate(QVariantList{banco, codigo});
  // The pair as a whole was refused, so both parts are cleared and typing starts again at the
  // bank.
  const auto recusaLimpando = [this](const QString& msg) {
    TMessageUtil::FAlerta(msg);
    PCamposLimpa();
    TMessageUtil::PFoco(m_codBanco);
    return false;
  };
  // Inclusion wants the opposite of the other modes: for "0001" and "00123", a missing row lets
  // "I" go on and is refused in the others, while an existing row is refused in "I".
  if (!achou) return Opcao() == u"I" ? true : recusaLimpando(msgagencia::kAgenciaNaoCadastrada);
  if (Opcao() == u"I") return recusaLimpando(msgagencia::kAgenciaJaCadastrada);

  // The agency being altered keeps what was typed in it.
  if (Opcao() == u"A" && m_nomeAgen->isEnabled()) return true;
  PMostraDados();
  if (Opcao() == u"E") {
    PExclui(false);
    return false;
  }
  if (Opcao() == u"A") {
    // The key is locked while the row is altered. Qt moves the focus on when the focused field is
    // disabled, so it is placed on the name afterwards, once that field is enabled and can take
    // it.
    m_codBanco->setEnabled(false);
    m_mostraBanco->setEnabled(false);
    m_codAgen->setEnabled(false);
    m_nomeAgen->setEnabled(true);
    m_codCidade->setEnabled(true);
    m_mostraCidade->setEnabled(true);
    TMessageUtil::PFoco(m_nomeAgen);
    BtOk()->setEnabled(true);
    return false;
  }
  if (Opcao() == u"C") Voltacons();
  return true;
}

// Pads the code, looks it up and matches the list to it. There is no test for digits: a text such
// as "12a" is refused only if CIDADES has no such code.
bool TCadAgen::CodCidadeExit2()
{
  if (!m_codCidade->isEnabled()) return true;
  QString codigo = m_codCidade->text().trimmed();
  if (codigo.isEmpty()) {
    // The city is required: refused even when Enter moved on to its list.
    TMessageUtil::FAlerta(msgagencia::kCidadeBranco);
    TMessageUtil::PFoco(m_codCidade);
    return false;
  }
  codigo = FZeroEsquerda(codigo, kLarguraCidade);
  m_codCidade->setText(codigo);
  if (FLocateCidades(codigo).isEmpty()) {
    TMessageUtil::FAlerta(msgagencia::kCidadeNaoCadastrada);
    m_codCidade->clear();
    TMessageUtil::PFoco(m_codCidade);
    return false;
  }
  m_mostraCidade->setKeyValue(codigo);
  // The city is the last field, so an accepted code leads to Ok.
  if (!BtOk()->hasFocus()) TMessageUtil::PFoco(BtOk());
  return true;
}

// Read from the current row of the table and not from the fields, so the table must be on the
// agency concerned.
QString TCadAgen::FChaveIntegracao()
{
  return tabela()->texto(QStringLiteral("CODBANCO")) + u';' + tabela()->texto(QStringLiteral("CODAGEN")) + u';';
}

// Does nothing without a current row. The reason is looked up before the base runs, so an agency
// in use never gets as far as the base's deletion.
void TCadAgen::PExclui(bool daGrade)
{
  if (tabela()->IsEmpty() || tabela()->RecNo() < 0) return;
  const QString motivo = FMotivoEmUso();
  if (motivo.isEmpty()) {
    TFrmCadastro::PExclui(daGrade);
    return;
  }
  TMessageUtil::FAlerta(motivo);
  PCamposLimpa();
  TMessageUtil::PFoco(m_codBanco);
}

// An empty text means the agency may be deleted; otherwise it is the message to show. Both codes
// are needed because the same agency code can exist in several banks.
QString TCadAgen::FMotivoEmUso()
{
  if (ExisteConta(tabela()->texto(QStringLiteral("CODBANCO")), tabela()->texto(QStringLiteral("CODAGEN"))))
    return msgagencia::kContaVinculada;
  return {};
}
