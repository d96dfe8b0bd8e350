/*
 * Captures and compares fingerprints through callbacks hung on the shared reader. PAbre keeps the
 * given templates, loads the other enrolled people and attaches the dialog; the buttons then only
 * start an operation on the reader, whose events bring control back to PVerificaDuplicidade for a
 * capture and to PMensagemLeitor for a result. Closing runs done, which must take the result
 * before PFecha lets go of the reader. Without a reader the dialog still opens and gives back the
 * templates it received.
 */
#include "shell/usuarios/UCadDigitais.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCadDigitais::TCadDigitais(TConexaoBanco* conexao, TModo modo, QWidget* pai) : QDialog(pai), m_conexao(conexao), m_modo(modo)
{
  setObjectName(QStringLiteral("CadDigitais"));
  setWindowTitle(QStringLiteral("Cadastro de Digitais"));
  m_lbMensagem = new QLabel(QStringLiteral("Nenhum dispositivo Ativado!"), this);
  m_lbMensagem->setObjectName(QStringLiteral("LbMensagem"));
  QFont negrito = m_lbMensagem->font();
  negrito.setBold(true);
  m_lbMensagem->setFont(negrito);
  m_lbQuantidade = new QLabel(this);
  m_lbQuantidade->setObjectName(QStringLiteral("LbQuantidadeLeitores"));
  m_lbAtual = new QLabel(this);
  m_lbAtual->setObjectName(QStringLiteral("LbLeitorAtual"));
  m_serie = new QPlainTextEdit(this);
  m_serie->setObjectName(QStringLiteral("MemoSerie"));
  m_serie->setReadOnly(true);
  m_serie->setMaximumHeight(60);

  auto botao = [this](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nome));
    return b;
  };
  m_btReativar = botao("BtReativarLeitor", QStringLiteral("Reativar Leitor"));
  m_btCadastrar = botao("BtnCadastrar", QStringLiteral("&Inclusão"));
  m_btTestar = botao("BtnTestar", QStringLiteral("&Testar"));
  m_btSair = botao("BtnOK", QStringLiteral("&Sair"));
  // Both stay off until PAbre finds the reader active.
  m_btCadastrar->setEnabled(false);
  m_btTestar->setEnabled(false);
  connect(m_btReativar, &QPushButton::clicked, this, &TCadDigitais::PReativaLeitor);
  connect(m_btCadastrar, &QPushButton::clicked, this, &TCadDigitais::BtnCadastrarClick);
  connect(m_btTestar, &QPushButton::clicked, this, &TCadDigitais::BtnTestarClick);
  // Accepting here and rejecting with Esc give the same templates: both pass through done, and
  // FResultado looks at the reader's result, not at the dialog's code.
  connect(m_btSair, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

  auto* grade = new QGridLayout;
  grade->addWidget(new QLabel(QStringLiteral("Número de Leitores:"), this), 0, 0);
  grade->addWidget(m_lbQuantidade, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Leitor Atual:"), this), 1, 0);
  grade->addWidget(m_lbAtual, 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Número de Série:"), this), 2, 0);
  grade->addWidget(m_serie, 2, 1);
  auto* botoes = new QHBoxLayout;
  for (auto* b : {m_btReativar, m_btCadastrar, m_btTestar, m_btSair}) botoes->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_lbMensagem);
  layout->addLayout(grade);
  layout->addLayout(botoes);
}

// Covers a dialog destroyed without passing through done. After a normal closing m_leitor is
// already null and PFecha returns at once.
TCadDigitais::~TCadDigitais() { PFecha(); }

QString TCadDigitais::mensagem() const { return m_lbMensagem->text(); }

// Builds the candidate list anew on each call, leaving out the person being edited, who would
// otherwise match his own stored templates.
void TCadDigitais::FCarregaCadastrados()
{
  // Candidates of the duplicate check: every other person with three
  // templates. Their passwords are not read: the check needs only who it is.
  TConsulta q(m_conexao);
  if (m_modo == mdUsuarios)
    q.setSQL(QStringLiteral("Select Usuario As Nome, Usuario As Chave, Digital1, Digital2, Digital3 From CadUsua "
                            "Where Digital1 <> '' And Digital2 <> '' And Digital3 <> '' And Usuario <> :PChave Order By Usuario"));
  else
    q.setSQL(QStringLiteral("Select Nome, CodCliente As Chave, Digital1, Digital2, Digital3 From Cliente "
                            "Where Digital1 <> '' And Digital2 <> '' And Digital3 <> '' And CodCliente <> :PChave Order By CodCliente"));
  q.ParamByName(QStringLiteral("PChave")).setAsString(m_chave);
  q.Open();
  m_candidatos = std::make_unique<TColecaoUsuarioBiometrico>();
  for (q.First(); !q.Eof(); q.Next()) {
    // Fields are read by position: 0 the name, 1 the key, 2 to 4 the templates. Both queries must
    // keep this order. For users the key is the name itself, so the reference stays empty.
    const QString nome = q.Fields(0).AsString().trimmed();
    const QString referencia = m_modo == mdUsuarios ? QString() : q.Fields(1).AsString().trimmed();
    m_candidatos->Add(std::make_unique<TUsuarioBiometrico>(
      nome, referencia, TDigitais{q.Fields(2).AsString(), q.Fields(3).AsString(), q.Fields(4).AsString()}));
  }
}

// m_dados is the fallback when nothing is captured and m_final the answer once the reader is
// released; both start as the given templates, so a dialog without a reader changes nothing.
void TCadDigitais::PAbre(const TDigitais& digitais, const QString& chave)
{
  m_chave = chave;
  m_dados = digitais;
  m_final = digitais;
  m_leitor = FLeitorBiometrico();
  FCarregaCadastrados();
  m_btCadastrar->setText(digitais.vazia() ? QStringLiteral("&Inclusão") : QStringLiteral("&Alteração"));
  if (!m_leitor) return;
  // The reader is shared and may still hold the success of an earlier use; FResultado would then
  // take that as a result of this dialog.
  m_leitor->Resultado = TSenhaBiometrica::resNenhum;
  m_leitor->OnCaptura = [this](TSenhaBiometrica* l) { PVerificaDuplicidade(l); };
  m_leitor->OnResultado = [this](TSenhaBiometrica* l, const QString& m) { PMensagemLeitor(l, m); };
  m_leitor->SetDigitais(digitais);
  if (m_leitor->LeitorAtivo()) {
    m_lbMensagem->setText(QStringLiteral("Dispositivo pronto."));
    habilitaBotoes(true);
    m_lbQuantidade->setText(QString::number(m_leitor->ObterQuantidadeLeitores()));
    m_lbAtual->setText(QString::number(m_leitor->ObterIdLeitor()));
    m_serie->appendPlainText(m_leitor->ObterVersao());
  }
}

// After PFecha the answer is the one kept in m_final. Before it, the reader's templates count only
// when its last result is a success; otherwise the given ones are returned.
TDigitais TCadDigitais::FResultado() const
{
  if (!m_leitor) return m_final;
  if (m_leitor && m_leitor->Resultado == TSenhaBiometrica::resSucesso) return m_leitor->Digitais;
  return m_dados;
}

// May be called repeatedly: done, Executar and the destructor all end here, and only the first
// call finds a reader.
void TCadDigitais::PFecha()
{
  if (!m_leitor) return;
  // The reader is shared: nothing of this dialog may stay attached to it.
  if (m_leitor == FLeitorBiometrico()) {
    m_leitor->OnCaptura = nullptr;
    m_leitor->OnResultado = nullptr;
    m_leitor->CancelaOperacao();
  }
  m_leitor = nullptr;
}

TDigitais TCadDigitais::Executar(const TDigitais& digitais, const QString& chave)
{
  PAbre(digitais, chave);
  TExecutorModal::FExecuta(this);
  // Normally done has already filled m_final and emptied m_leitor; this takes the result when the
  // dialog ended without going through done.
  if (m_leitor) m_final = FResultado();
  PFecha();
  return m_final;
}

void TCadDigitais::habilitaBotoes(bool sim)
{
  m_btCadastrar->setEnabled(sim);
  m_btTestar->setEnabled(sim);
}

// Starts from empty templates and reads the candidates again, so people enrolled since the dialog
// opened are compared too. The buttons stay off until PMensagemLeitor recognises a final message.
void TCadDigitais::BtnCadastrarClick()
{
  if (!m_leitor) return;
  m_leitor->LimpaDigitais();
  m_lbMensagem->setText(QStringLiteral("Posicione o dedo 3 vezes."));
  habilitaBotoes(false);
  FCarregaCadastrados();
  m_leitor->OnResultado = [this](TSenhaBiometrica* l, const QString& m) { PMensagemLeitor(l, m); };
  m_leitor->DefineOperacao(TSenhaBiometrica::opCadastro);
}

void TCadDigitais::BtnTestarClick()
{
  if (!m_leitor) return;
  if (m_leitor->Digitais.vazia()) {
    m_lbMensagem->setText(QStringLiteral("Não existem digitais cadastradas."));
    return;
  }
  m_lbMensagem->setText(QStringLiteral("Posicione o dedo para testar digitais."));
  habilitaBotoes(false);
  m_leitor->DefineOperacao(TSenhaBiometrica::opConferencia);
}

// The outcome is told by the exact text of the message, so these literals must match the reader's
// wording letter by letter. A text outside the list is shown but leaves the buttons as they are,
// as happens between two captures.
void TCadDigitais::PMensagemLeitor(TSenhaBiometrica* leitor, const QString& texto)
{
  // An enrolment that holds its three templates (a reader driven by events
  // has already turned to verification when it reports the third capture).
  const bool cadastrou = leitor->Operacao == TSenhaBiometrica::opCadastro || texto == u"Captura realizada com sucesso.";
  if (cadastrou && !leitor->Digitais.Digital1.isEmpty() && !leitor->Digitais.Digital2.isEmpty() &&
      !leitor->Digitais.Digital3.isEmpty())
    m_btCadastrar->setText(QStringLiteral("&Alteração"));
  m_lbMensagem->setText(texto);
  if (texto == u"Captura realizada com sucesso." || texto == u"Digitais comparadas com sucesso.") {
    habilitaBotoes(true);
    m_btSair->setFocus();
  } else if (texto == u"Digital não confere com digital anterior." || texto == u"Digitais não conferem.") {
    habilitaBotoes(true);
  }
}

void TCadDigitais::PVerificaDuplicidade(TSenhaBiometrica* leitor)
{
  // The templates are copied before the identification and put back after it, so whatever the
  // search leaves in the reader, the enrolment goes on with its own captures.
  const TDigitais copia = leitor->Digitais;
  std::unique_ptr<TUsuarioBiometrico> achado = m_candidatos ? leitor->IdentificaUsuario(*m_candidatos) : nullptr;
  leitor->SetDigitais(copia);
  if (!achado) return;
  TMessageUtil::FInformacao(QStringLiteral("Digital já cadastrada na base de dados."));
  m_lbMensagem->setText(QStringLiteral("Informe outra digital no leitor biométrico."));
  // A duplicate drops the captures made so far, and the exception tells the reader's capture step
  // to give up instead of storing the finger.
  leitor->LimpaDigitais();
  throw ECapturaCancelada();
}

void TCadDigitais::PReativaLeitor()
{
  m_lbMensagem->setText(QStringLiteral("Aguarde... reativando."));
  m_btReativar->setEnabled(false);
  if (!m_leitor) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi encontrado leitor biométrico para ativar.\rVerifique se o leitor esta instalado "
                                         "corretamente e reinicie o sistema."));
    m_lbMensagem->setText(QStringLiteral("Reativação não realizada."));
  } else {
    bool ok = false;
    // An exception while restarting counts as a plain failure, so it gets the same message as an
    // answer of false.
    try {
      ok = m_leitor->Reinicia();
    } catch (const std::exception&) {
      ok = false;
    }
    if (ok) {
      m_leitor->Ativar();
      m_leitor->OnCaptura = nullptr;
      m_lbMensagem->setText(QStringLiteral("Reativação feita com sucesso."));
    } else {
      TMessageUtil::FInformacao(QStringLiteral("Reativação não realizada.\rVerifique se o leitor esta instalado corretamente."));
      m_lbMensagem->setText(QStringLiteral("Reativação não realizada."));
    }
  }
  m_btReativar->setEnabled(true);
  habilitaBotoes(true);
}

// Enter and Up move the focus instead of pressing a button. The function keys leave the switch
// with a target; the other cases return inside it, so alvo is set when it is tested below.
void TCadDigitais::keyPressEvent(QKeyEvent* evento)
{
  QPushButton* alvo = nullptr;
  switch (evento->key()) {
  case Qt::Key_F2: alvo = m_btReativar; break;
  case Qt::Key_F3: alvo = m_btCadastrar; break;
  case Qt::Key_F4: alvo = m_btTestar; break;
  case Qt::Key_F5: alvo = m_btSair; break;
  case Qt::Key_Escape: done(QDialog::Rejected); return;
  case Qt::Key_Return:
  case Qt::Key_Enter: focusNextChild(); return;
  case Qt::Key_Up: focusPreviousChild(); return;
  default: QDialog::keyPressEvent(evento); return;
  }
  if (alvo->isEnabled()) alvo->click();
}

void TCadDigitais::done(int resultado)
{
  // Closing detaches the dialog from the shared reader, keeping what it returns.
  m_final = FResultado();
  PFecha();
  QDialog::done(resultado);
}
