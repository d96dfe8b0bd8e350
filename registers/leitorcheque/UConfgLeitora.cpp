/*
 * Lets the user mark where the account sits in a sample band and stores that start and length for
 * the bank. The text in CodBarra drives it: CodBarraChange reads it once it is long enough, fills
 * the other boxes and proposes a position. The four buttons then shift m_inicio and m_digitos, and
 * mostraConta cuts the account afresh from the band after each step. BtOkClick checks the boxes
 * and grava saves what the account box shows. PLimpaCampos brings the window back to its starting
 * state after a save, a bad reading or a refused confirmation.
 */
#include "registers/leitorcheque/UConfgLeitora.h"
#include "registers/leitorcheque/UControlesLeitor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/leitorcheque/UBandaCheque.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kConfLarguraAgencia = 4;
constexpr int kConfDigitosSemConta = 15;

// The database's messages, each on a line of its own.
QString confMensagensDoBanco(const QString& texto)
{
  QString r;
  // Turning \r\n into \n first leaves no stray \r at a line's end. Blank lines are dropped and
  // each kept line is led by \r, so "A\r\n\r\nB" becomes "\rA\rB" and can follow a heading
  // directly.
  for (const QString& linha : QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
    if (!linha.trimmed().isEmpty()) r += QStringLiteral("\r") + linha;
  return r;
}
} // namespace

TConfgLeitora::TConfgLeitora(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("ConfgLeitora"));
  setWindowTitle(QStringLiteral("Configuração do Leitor de Cheques"));
  setModal(true);

  auto* raiz = new QVBoxLayout(this);
  auto* grade = new QGridLayout;
  raiz->addLayout(grade);
  const auto rotulo = [&](const QString& t, int l) { grade->addWidget(new QLabel(t, this), l, 0); };

  m_codBarra = new QLineEdit(this);
  m_codBarra->setObjectName(QStringLiteral("CodBarra"));
  m_codBarra->setToolTip(QStringLiteral("Passe o Cheque no Leitor"));
  m_codBanco = leitorcheque::FMostrador(this, "CodBanco", 4);
  m_mostraBanco = leitorcheque::FMostrador(this, "MostraBanco", 0);
  m_codAgen = leitorcheque::FMostrador(this, "CodAgen", kConfLarguraAgencia);
  m_numCheque = leitorcheque::FMostrador(this, "NumCheque", 10);
  m_conta = leitorcheque::FMostrador(this, "Conta", 0);

  rotulo(QStringLiteral("Leitura"), 0);
  grade->addWidget(m_codBarra, 0, 1, 1, 2);
  rotulo(QStringLiteral("Banco"), 1);
  grade->addWidget(m_codBanco, 1, 1);
  grade->addWidget(m_mostraBanco, 1, 2);
  rotulo(QStringLiteral("Agência"), 2);
  grade->addWidget(m_codAgen, 2, 1);
  rotulo(QStringLiteral("Nº Cheque"), 3);
  grade->addWidget(m_numCheque, 3, 1);
  rotulo(QStringLiteral("Conta"), 4);
  grade->addWidget(m_conta, 4, 1, 1, 2);
  grade->setColumnStretch(2, 1);

  auto* grupo = new QGroupBox(QStringLiteral("Configuração da Conta"), this);
  grupo->setObjectName(QStringLiteral("GrpConta"));
  auto* lg = new QHBoxLayout(grupo);
  m_btMenosE =
    leitorcheque::FBotao(grupo, "BtMenosE", QStringLiteral("- Esq."), QStringLiteral("Retira dígitos a esquerda da conta"));
  auto* btMaisE =
    leitorcheque::FBotao(grupo, "BtMaisE", QStringLiteral("+ Esq."), QStringLiteral("Acrescenta dígitos a esquerda da conta"));
  auto* btMenosD =
    leitorcheque::FBotao(grupo, "BtMenosD", QStringLiteral("- Dir."), QStringLiteral("Retira dígitos a direita da conta"));
  auto* btMaisD =
    leitorcheque::FBotao(grupo, "BtMaisD", QStringLiteral("+ Dir."), QStringLiteral("Acrescenta dígitos a direita da conta"));
  for (QPushButton* b : {m_btMenosE, btMaisE, btMenosD, btMaisD}) lg->addWidget(b);
  raiz->addWidget(grupo);

  auto* nota =
    new QLabel(QStringLiteral("Passe o cheque no leitor e compare os dados da tela com os do cheque. Se a conta "
                              "não estiver correta, ajuste-a com os botões acima até mostrar o número correto "
                              "(sem dígito verificador)."),
               this);
  nota->setObjectName(QStringLiteral("LbNota"));
  nota->setWordWrap(true);
  raiz->addWidget(nota);

  auto* rodape = new QHBoxLayout;
  auto* btOk = leitorcheque::FBotao(this, "BtOk", QStringLiteral("&Confirmar"), QStringLiteral("Confirma configuração"));
  auto* btLimpar = leitorcheque::FBotao(this, "BtLimpar", QStringLiteral("&Limpar"), QStringLiteral("Limpar"));
  auto* btSair = leitorcheque::FBotao(this, "BtSair", QStringLiteral("&Sair"), QStringLiteral("Sair"));
  rodape->addStretch(1);
  for (QPushButton* b : {btOk, btLimpar, btSair}) rodape->addWidget(b);
  raiz->addLayout(rodape);

  connect(m_codBarra, &QLineEdit::textChanged, this, &TConfgLeitora::CodBarraChange);
  // The bank's name is looked up by way of this signal, so CodBarraChange only has to set the
  // code.
  connect(m_codBanco, &QLineEdit::textChanged, this, &TConfgLeitora::CodBancoChange);
  connect(m_btMenosE, &QPushButton::clicked, this, &TConfgLeitora::BtMenosEClick);
  connect(btMaisE, &QPushButton::clicked, this, &TConfgLeitora::BtMaisEClick);
  connect(btMenosD, &QPushButton::clicked, this, &TConfgLeitora::BtMenosDClick);
  connect(btMaisD, &QPushButton::clicked, this, &TConfgLeitora::BtMaisDClick);
  connect(btOk, &QPushButton::clicked, this, &TConfgLeitora::BtOkClick);
  connect(btLimpar, &QPushButton::clicked, this, &TConfgLeitora::BtLimparClick);
  connect(btSair, &QPushButton::clicked, this, &TConfgLeitora::BtSairClick);
}

TConfgLeitora::~TConfgLeitora() = default;

void TConfgLeitora::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  m_codBarra->setFocus();
  // The focus goes to CodBarra before the band is written: setText runs CodBarraChange at once,
  // which moves the focus on to BtMenosE when the band can be read.
  if (!CodBarraInicial.isEmpty()) m_codBarra->setText(CodBarraInicial);
}

void TConfgLeitora::PLimpaCampos()
{
  // Clearing CodBarra fires CodBarraChange with an empty text, which is too short to be read, so
  // the fields are not filled again.
  for (QLineEdit* e : {m_codBarra, m_codBanco, m_mostraBanco, m_codAgen, m_numCheque, m_conta}) e->clear();
  m_inicio = 0;
  m_digitos = 0;
  m_codBarra->setFocus();
}

void TConfgLeitora::CodBarraChange(const QString& texto)
{
  if (!bandacheque::FBandaCompleta(texto)) return;
  try {
    // No account position is passed, so b.conta stays empty and mostraConta cuts the account from
    // the field's text instead.
    const TBandaCheque b = bandacheque::FLeBanda(texto, kConfLarguraAgencia);
    m_codBanco->setText(b.banco);
    m_codAgen->setText(b.agencia);
    m_numCheque->setText(b.numCheque);
    // The proposal covers positions 22 to 34, and a band that passes the length test has at least
    // 34 characters, so it lies wholly inside. A new reading starts from it again and drops
    // earlier adjustments.
    m_inicio = bandacheque::kInicioContaPadrao;
    m_digitos = bandacheque::kDigitosContaPadrao;
    mostraConta(false);
    m_btMenosE->setFocus();
  } catch (const EErro&) {
    TMessageUtil::FAlerta(msgleitora::kLeituraInvalida);
    PLimpaCampos();
  }
}

void TConfgLeitora::CodBancoChange(const QString& texto)
{
  if (texto.trimmed().isEmpty()) {
    m_mostraBanco->clear();
    return;
  }
  QString nome;
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("SELECT NOMEBANCO FROM BANCOS WHERE CODBANCO = :CODBANCO"));
    q.ParamByName(QStringLiteral("CODBANCO")).setAsString(texto);
    q.Open();
    nome = q.Eof() ? msgleitora::kBancoNaoCadastrado : q.Fields(0).AsString().trimmed();
  } catch (const EErro&) {
    // A failed query shows the same text as an unknown bank. The name is for display, and
    // BtOkClick does not ask for it.
    nome = msgleitora::kBancoNaoCadastrado;
  }
  m_mostraBanco->setText(nome);
}

void TConfgLeitora::mostraConta(bool quinzeSemDigitos)
{
  const QString banda = m_codBarra->text();
  // Thirteen presses of BtMenosE take the proposal from 22 and 13 to 35 and 0. FCopia gives an
  // empty text for a count of 0, so 15 characters from 35 on are shown instead, or as many as the
  // band still has.
  if (quinzeSemDigitos && m_digitos == 0)
    m_conta->setText(bandacheque::FCopia(banda, m_inicio, kConfDigitosSemConta));
  else
    m_conta->setText(bandacheque::FCopia(banda, m_inicio, m_digitos));
}

bool TConfgLeitora::semBanda()
{
  if (!m_codBarra->text().isEmpty()) return false;
  TMessageUtil::FAlerta(msgleitora::kPasseCheque);
  return true;
}

// Start and length move by one in opposite ways, so the right end stays put: 22 and 13 become 23
// and 12, both ending at 34.
void TConfgLeitora::BtMenosEClick()
{
  if (semBanda()) return;
  ++m_inicio;
  --m_digitos;
  mostraConta(true);
}

// The mirror of BtMenosEClick: 22 and 13 become 21 and 14, still ending at 34.
void TConfgLeitora::BtMaisEClick()
{
  if (semBanda()) return;
  --m_inicio;
  ++m_digitos;
  mostraConta(true);
}

// The start stays, so 22 and 13 become 22 and 12 and the account ends at 33 rather than 34.
void TConfgLeitora::BtMenosDClick()
{
  if (semBanda()) return;
  --m_digitos;
  mostraConta(false);
}

void TConfgLeitora::BtMaisDClick()
{
  // Unlike the other three buttons, this one also clears what the other boxes still hold.
  if (semBanda()) {
    PLimpaCampos();
    return;
  }
  // The band's closing character ends the account.
  if (m_conta->text().contains(u'Ç')) return;
  ++m_digitos;
  mostraConta(false);
}

void TConfgLeitora::BtOkClick()
{
  // These boxes must hold something before grava runs: it takes the bank as the row's key and
  // searches the band for the account's text.
  for (QLineEdit* e : {m_codBarra, m_codBanco, m_codAgen, m_numCheque, m_conta})
    if (e->text().trimmed().isEmpty()) {
      TMessageUtil::FAlerta(msgleitora::kPasseCheque);
      PLimpaCampos();
      return;
    }
  grava();
}

// One row per bank, inserted or updated in one transaction on DbOrvalis
// (joining one already running there, which it then ends). Any failure rolls
// that transaction back before telling the user, so the window never leaves
// it open.
void TConfgLeitora::grava()
{
  const QString banco = m_codBanco->text();
  const QString conta = m_conta->text().trimmed();
  // The length is counted on the text shown, as m_digitos can run past the band's end, where
  // FCopia stops, and FLeBanda refuses a position that does not fit.
  const int digitos = int(conta.size());
  // The start is found again from that text, since trimming may have removed leading characters
  // that m_inicio still counts.
  const int inicio = bandacheque::FPosicaoConta(m_codBarra->text(), conta);
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  const auto desfaz = [db] {
    try {
      db->cancelar();
    } catch (const EErro&) {
      // The attachment is gone with its transaction: nothing left to undo.
    }
  };
  try {
    if (!db->emTransacao()) db->iniciarTransacao();
    TConsulta le(db);
    le.setSQL(QStringLiteral("SELECT BANCO FROM CONFLEITOR WHERE BANCO = :BANCO"));
    le.ParamByName(QStringLiteral("BANCO")).setAsString(banco);
    le.Open();
    const bool existe = !le.Eof();
    le.Close();
    TConsulta grava(db);
    grava.setSQL(existe ? QStringLiteral("UPDATE CONFLEITOR SET NUMDIGCONTA = :NUMDIGCONTA, INICIOCONTA = :INICIOCONTA "
                                         "WHERE BANCO = :BANCO")
                        : QStringLiteral("INSERT INTO CONFLEITOR (BANCO, NUMDIGCONTA, INICIOCONTA) "
                                         "VALUES (:BANCO, :NUMDIGCONTA, :INICIOCONTA)"));
    grava.ParamByName(QStringLiteral("BANCO")).setAsString(banco);
    grava.ParamByName(QStringLiteral("NUMDIGCONTA")).setAsInteger(digitos);
    grava.ParamByName(QStringLiteral("INICIOCONTA")).setAsInteger(inicio);
    grava.ExecSQL();
    db->confirmar();
  } catch (const EBancoDados& e) {
    desfaz();
    TMessageUtil::FInformacao(msgleitora::kErroGravacao + confMensagensDoBanco(e.mensagem()));
    // The boxes keep their contents after a failure, so the user can confirm again; only a saved
    // row reaches PLimpaCampos below.
    return;
  } catch (const EErro& e) {
    desfaz();
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  PLimpaCampos();
}

void TConfgLeitora::BtLimparClick() { PLimpaCampos(); }

void TConfgLeitora::BtSairClick() { close(); }

bool TConfgLeitora::FTeclaEsc()
{
  if (!m_codBarra->text().isEmpty())
    PLimpaCampos();
  else
    close();
  return true;
}
