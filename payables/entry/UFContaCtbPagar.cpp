/*
 * Asks for the accounts a posting line lacks and hands them back as reduced account numbers. The
 * constructor copies the request and fills both sides through preencheLado; from then on m_escolha
 * holds one number per side, 0 meaning none, and changes when Enter checks a code, when the search
 * picks an account or when a code is emptied. FPergunta runs the dialog and passes m_escolha out
 * only after Ok. Debit and credit share the same routines, told apart by a bool.
 */
#include "payables/entry/UFContaCtbPagar.h"
#include "core/bd/UConsulta.h"
#include "core/contabil/UContaContabil.h"
#include "core/contabil/UMostraContas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// A code with nothing but the mask left in it counts as empty.
bool codigoVazio(const QString& codigo)
{
  // An untouched field with the mask "0.00.000" gives "..", which must not be searched as an
  // account.
  QString t = codigo;
  t.remove(QLatin1Char('.'));
  return t.trimmed().isEmpty();
}

// The edit mask of an account code: the session's chart mask, a digit where
// it has "#".
QString mascaraEdicao(const QString& mascara)
{
  // In a Qt mask "0" permits a digit without requiring it, so a shorter code can still be typed.
  // "#.##" becomes "0.00;_", where "_" shows the free positions.
  QString r;
  for (QChar c : mascara) r += c == QLatin1Char('#') ? QLatin1Char('0') : c;
  return r + QStringLiteral(";_");
}

} // namespace

TFContaCtbPagar::TFContaCtbPagar(TConexaoBanco* conexao, const TPedidoContaManual& pedido, QWidget* pai,
                                 const TContaManualPagar& sugeridas)
  : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint),
    m_conexao(conexao), m_pedido(pedido)
{
  setObjectName(QStringLiteral("FContaCtbPagar"));
  setWindowTitle(QStringLiteral("Lançamento de Conta Contábil"));
  auto* grade = new QGridLayout(this);
  m_historico = new QLabel(pedido.Historico, this);
  m_historico->setObjectName(QStringLiteral("lblHistorico"));
  m_historico->setWordWrap(true);
  grade->addWidget(m_historico, 0, 0, 1, 4);

  // Builds one side on the given grid row and stores its widgets in the dialog's members through
  // the reference parameters. With an input mask set, Qt takes the length from the mask instead of
  // the limit of 20.
  const auto lado = [&](int linha, const QString& rotulo, const char* nomeCodigo, const char* nomeDescricao,
                        const char* nomeBotao, const QString& dica, QLineEdit*& codigo, QLabel*& descricao,
                        QPushButton*& botao, QLabel*& etiqueta) {
    etiqueta = new QLabel(rotulo, this);
    codigo = new QLineEdit(this);
    codigo->setObjectName(QString::fromLatin1(nomeCodigo));
    codigo->setMaxLength(20);
    if (!MascaraCtbAtual.trimmed().isEmpty()) codigo->setInputMask(mascaraEdicao(MascaraCtbAtual.trimmed()));
    codigo->installEventFilter(this);
    // setText moves the cursor to the end, so its position is restored; it emits textChanged but
    // not textEdited, so this handler does not call itself.
    connect(codigo, &QLineEdit::textEdited, this, [codigo](const QString& t) {
      const int cursor = codigo->cursorPosition();
      codigo->setText(t.toUpper());
      codigo->setCursorPosition(cursor);
    });
    botao = new QPushButton(QStringLiteral("..."), this);
    botao->setObjectName(QString::fromLatin1(nomeBotao));
    botao->setToolTip(dica);
    // Buttons in a QDialog are auto-default and could be clicked by Enter, which here serves to
    // check a code.
    botao->setAutoDefault(false);
    descricao = new QLabel(this);
    descricao->setObjectName(QString::fromLatin1(nomeDescricao));
    grade->addWidget(etiqueta, linha, 0);
    grade->addWidget(codigo, linha, 1);
    grade->addWidget(botao, linha, 2);
    grade->addWidget(descricao, linha, 3);
  };
  lado(2, QStringLiteral("Conta Débito"), "medCodCtDeb", "lblDescCtDeb", "btnPesqCtDeb",
       QStringLiteral("Contas contábeis de débito."), m_codDeb, m_descDeb, m_pesqDeb, m_rotuloDeb);
  lado(3, QStringLiteral("Conta Crédito"), "medCodCtCre", "lblDescCtCre", "btnPesqCtCre",
       QStringLiteral("Contas contábeis de crédito."), m_codCre, m_descCre, m_pesqCre, m_rotuloCre);
  connect(m_pesqDeb, &QPushButton::clicked, this, &TFContaCtbPagar::PPesquisaDebito);
  connect(m_pesqCre, &QPushButton::clicked, this, &TFContaCtbPagar::PPesquisaCredito);
  // textChanged also fires for changes made by the program, so an emptied field drops its
  // description and number however it was emptied.
  connect(m_codDeb, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (codigoVazio(t)) { m_descDeb->clear(); m_escolha.Debito = 0; }
  });
  connect(m_codCre, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (codigoVazio(t)) { m_descCre->clear(); m_escolha.Credito = 0; }
  });

  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setAutoDefault(false);
  auto* cancela = new QPushButton(QStringLiteral("Cancelar"), this);
  cancela->setObjectName(QStringLiteral("btnCancelar"));
  cancela->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &TFContaCtbPagar::POk);
  connect(cancela, &QPushButton::clicked, this, &TFContaCtbPagar::PCancela);
  grade->addWidget(ok, 4, 2);
  grade->addWidget(cancela, 4, 3);

  preencheLado(true, pedido.DebitoEncontrado, sugeridas.Debito);
  preencheLado(false, pedido.CreditoEncontrado, sugeridas.Credito);
}

// escolha is left untouched when the dialog is given up, so the caller must go by the result.
bool TFContaCtbPagar::FPergunta(TConexaoBanco* conexao, const TPedidoContaManual& pedido, TContaManualPagar& escolha,
                                QWidget* pai, const TContaManualPagar& sugeridas)
{
  TFContaCtbPagar janela(conexao, pedido, pai, sugeridas);
  TExecutorModal::FExecuta(&janela);
  if (!janela.confirmado()) return false;
  escolha = janela.escolha();
  return true;
}

TPerguntaContaManual TFContaCtbPagar::FPerguntaJanela(TConexaoBanco* conexao, QWidget* pai,
                                                      const TContaManualPagar& sugeridas)
{
  // The callback holds a copy of sugeridas but only pointers to the connection and the parent,
  // which therefore have to outlive it.
  return [conexao, pai, sugeridas](const TPedidoContaManual& pedido, TContaManualPagar& escolha) {
    return FPergunta(conexao, pedido, escolha, pai, sugeridas);
  };
}

// Tries the code as typed and then, if there is a chart mask, in the form the mask gives it; the
// first row whose code does not start blank wins. With ContasFilialAtiva only accounts of the
// request's company count. conta may be partly filled on false, so it is valid only after true.
bool TFContaCtbPagar::buscaConta(const QString& codigo, TConta& conta) const
{
  QStringList codigos{codigo.trimmed()};
  if (!MascaraCtbAtual.trimmed().isEmpty()) codigos << FFormataContaMascara(codigo);
  for (const QString& c : codigos) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CONTAREDU, CONTAANAL, DESCRICAO, NATLANCAMENTOS FROM CONTACT "
                            "WHERE CONTAANAL = :ContaAnal") +
             (ContasFilialAtiva ? QStringLiteral(" AND CODEMPRESA = :CodEmpresa") : QString()));
    q.ParamByName(QStringLiteral("ContaAnal")).setAsString(c);
    if (ContasFilialAtiva) q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(m_pedido.CodEmpresa);
    q.Open();
    if (q.IsEmpty()) continue;
    conta.Redu = q.Fields(0).AsInteger();
    conta.Anal = q.Fields(1).AsString();
    conta.Descricao = q.Fields(2).AsString().trimmed();
    conta.Natureza = q.Fields(3).AsString().trimmed();
    if (conta.Anal.isEmpty() || conta.Anal.at(0) == QLatin1Char(' ')) continue;
    return true;
  }
  return false;
}

// Goes from the reduced number to the full code and lets buscaConta load the account, so the
// company condition applies here too.
bool TFContaCtbPagar::buscaReduzida(int redu, TConta& conta) const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CONTAANAL FROM CONTACT WHERE CONTAREDU = :ContaRedu"));
  q.ParamByName(QStringLiteral("ContaRedu")).setAsInteger(redu);
  q.Open();
  if (q.IsEmpty() || q.Fields(0).AsString().trimmed().isEmpty()) return false;
  return buscaConta(q.Fields(0).AsString().trimmed(), conta);
}

// A side the rule gave is shown locked with its account; a missing one is open,
// filled with the suggested account when there is one.
void TFContaCtbPagar::preencheLado(bool debito, int encontrada, int sugerida)
{
  QLineEdit* codigo = debito ? m_codDeb : m_codCre;
  TConta conta;
  // The side is locked only if the rule's account is found; a number that is not leaves it open
  // and gives the suggestion its turn. With encontrada 0 and sugerida 57, account 57 is shown and
  // can be changed.
  const bool travado = encontrada > 0 && buscaReduzida(encontrada, conta);
  if (travado) {
    codigo->setText(conta.Anal.trimmed());
    validaConta(debito);
  } else if (sugerida > 0 && buscaReduzida(sugerida, conta)) {
    codigo->setText(conta.Anal.trimmed());
    (debito ? m_descDeb : m_descCre)->setText(conta.Descricao);
    (debito ? m_escolha.Debito : m_escolha.Credito) = conta.Redu;
  } else {
    codigo->clear();
  }
  for (QWidget* w : {static_cast<QWidget*>(codigo), static_cast<QWidget*>(debito ? m_pesqDeb : m_pesqCre),
                     static_cast<QWidget*>(debito ? m_rotuloDeb : m_rotuloCre)})
    w->setEnabled(!travado);
}

// Leaves code, description and number either all from one account or all empty, the number being
// 0. An empty code counts as no account and passes without a message; a refused one is cleared
// after its message.
void TFContaCtbPagar::validaConta(bool debito)
{
  QLineEdit* codigo = debito ? m_codDeb : m_codCre;
  QLabel* descricao = debito ? m_descDeb : m_descCre;
  int& manual = debito ? m_escolha.Debito : m_escolha.Credito;
  if (codigoVazio(codigo->text())) {
    descricao->clear();
    manual = 0;
    return;
  }
  TConta conta;
  if (!buscaConta(codigo->text(), conta)) {
    if (ContasFilialAtiva)
      TMessageUtil::FInformacao(debito ? QStringLiteral("Conta de débito não cadastrada para a empresa atual.")
                                       : QStringLiteral("Conta de crédito não cadastrada para a empresa atual."));
    else
      TMessageUtil::FAlerta(debito ? QStringLiteral("Conta contábil de débito não encontrada.")
                                   : QStringLiteral("Conta contábil de crédito não encontrada."));
    codigo->clear();
    descricao->clear();
    manual = 0;
    return;
  }
  // Only the opposite nature is refused: "C" on the debit side, "D" on the credit side. Any other
  // value, blank included, is accepted on both.
  if (conta.Natureza == (debito ? QLatin1String("C") : QLatin1String("D"))) {
    TMessageUtil::FInformacao(
      debito ? QStringLiteral("Esta conta possui natureza de crédito, sendo assim, não poderá ser utilizada\r"
                              "como conta de débito.")
             : QStringLiteral("Esta conta possui natureza de débito, sendo assim, não poderá ser utilizada\r"
                              "como conta de crédito."));
    codigo->clear();
    descricao->clear();
    manual = 0;
    return;
  }
  codigo->setText(conta.Anal.trimmed());
  descricao->setText(conta.Descricao);
  manual = conta.Redu;
}

void TFContaCtbPagar::PValidaContaDebito() { validaConta(true); }
void TFContaCtbPagar::PValidaContaCredito() { validaConta(false); }

// Cancelling the search, or coming back without an account, keeps the side as it was. Otherwise
// number and description come straight from the search, with no second lookup.
void TFContaCtbPagar::pesquisa(bool debito)
{
  TFMostraContas janela(this);
  janela.CodEmpresa = m_pedido.CodEmpresa;
  janela.NatLancamentos = debito ? QStringLiteral("D") : QStringLiteral("C");
  if (janela.FExecuta(m_conexao) != QDialog::Accepted || janela.ContaAnal.isEmpty()) return;
  QLineEdit* codigo = debito ? m_codDeb : m_codCre;
  codigo->setText(janela.ContaAnal.trimmed());
  (debito ? m_descDeb : m_descCre)->setText(janela.Descricao.trimmed());
  (debito ? m_escolha.Debito : m_escolha.Credito) = janela.ContaRedu;
}

void TFContaCtbPagar::PPesquisaDebito() { pesquisa(true); }
void TFContaCtbPagar::PPesquisaCredito() { pesquisa(false); }

void TFContaCtbPagar::POk()
{
  m_confirmado = true;
  QDialog::accept();
}

void TFContaCtbPagar::PCancela()
{
  m_confirmado = false;
  QDialog::reject();
}

// Esc and the window's close button arrive through this virtual, so both count as Cancelar.
// PCancela must call QDialog::reject by its qualified name; a plain reject() would come back here
// endlessly.
void TFContaCtbPagar::reject()
{
  PCancela();
}

// Receives the events of both code fields. Enter checks the code and moves the focus on; returning
// true keeps the key from reaching the field and the dialog.
bool TFContaCtbPagar::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress && (alvo == m_codDeb || alvo == m_codCre)) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      validaConta(alvo == m_codDeb);
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}
