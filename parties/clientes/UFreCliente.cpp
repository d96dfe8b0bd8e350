/*
 * Lets a host window take one customer by code: the focus leaving the code box runs the installed
 * exit handler, which by default validates the code if Enter caused the exit. Validation reads the
 * customer through one parameterised query, fills the name box on success and empties the code box
 * on refusal. PDefineConexao, directly or through PConfigura, has to run before a typed code can
 * be accepted, because without the query it is refused as not registered.
 */
#include "parties/clientes/UFreCliente.h"
#include "ui_UFreCliente.h"

#include "core/bd/UConsulta.h"
#include "core/controles/UFrmBasico.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/pesquisas/UPesqCliente.h"

#include <QFocusEvent>
#include <QPushButton>

TFreCliente::TFreCliente(QWidget* pai) : QWidget(pai), ui(std::make_unique<Ui::TFreCliente>())
{
  ui->setupUi(this);
  setFocusProxy(ui->edCodCliente);
  m_aoSair = [this] { edCodClienteExit(); };
  ui->edCodCliente->installEventFilter(this);
  connect(ui->edCodCliente, &QLineEdit::textChanged, this, [this](const QString& texto) {
    if (texto.trimmed().isEmpty()) ui->edMostraCliente->clear();
  });
}

// The code box is a child widget that the QWidget base deletes later; from here on its focus
// events no longer run the exit handler.
TFreCliente::~TFreCliente() { ui->edCodCliente->removeEventFilter(this); }

QLineEdit* TFreCliente::edCodCliente() const { return ui->edCodCliente; }
QLineEdit* TFreCliente::edMostraCliente() const { return ui->edMostraCliente; }

void TFreCliente::setAoSair(std::function<void()> aoSair) { m_aoSair = std::move(aoSair); }

void TFreCliente::PConfigura(TConexaoBanco* conexao, QAbstractButton* botaoConfirma, bool validar)
{
  PDefineConexao(conexao);
  m_validaAtivo = m_validaBloqueado = m_validaBranco = m_validaDocumento = validar;
  if (!botaoConfirma) {
    auto* oculto = new QPushButton(this);
    oculto->setVisible(false);
    botaoConfirma = oculto;
  }
  m_botaoConfirma = botaoConfirma;
}

void TFreCliente::PDefineConexao(TConexaoBanco* conexao)
{
  // A further call replaces the query, so later checks run on the new connection.
  m_cliente = std::make_unique<TConsulta>(conexao);
  m_cliente->setSQL(QStringLiteral("Select * From Cliente Where CodCliente = :PCodCliente"));
}

bool TFreCliente::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->edCodCliente) {
    // Another window taking the activation (a message box, a list) is no exit.
    if (evento->type() == QEvent::FocusOut && m_aoSair) {
      const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
      if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) m_aoSair();
    }
  }
  return QWidget::eventFilter(alvo, evento);
}

// Climbs from the parent to the nearest TFrmBasico and stops at the first real window. With no
// such form on the way the answer is false, so leaving the box checks nothing.
bool TFreCliente::FSaiuComEnter()
{
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (const auto* janela = qobject_cast<const TFrmBasico*>(w)) return janela->FEnterEmCurso();
    if (w->isWindow()) break;
  }
  return false;
}

void TFreCliente::edCodClienteExit()
{
  if (FSaiuComEnter()) FValidaCliente();
}

bool TFreCliente::FRecusa(const QString& mensagem, bool alerta)
{
  if (alerta) TMessageUtil::FAlerta(mensagem);
  else TMessageUtil::FInformacao(mensagem);
  // Emptying the box also clears the name, through the textChanged handler set in the constructor.
  ui->edCodCliente->clear();
  TMessageUtil::PFoco(ui->edCodCliente);
  return false;
}

bool TFreCliente::FValidaCliente()
{
  QLineEdit* codigo = ui->edCodCliente;
  if (!codigo->isEnabled()) return true;
  // With the focus on the confirm button a blank code opens no search; it is either refused or
  // accepted as blank further down.
  const bool confirmando = m_botaoConfirma && m_botaoConfirma->hasFocus();
  if (codigo->text().trimmed().isEmpty() && !confirmando) {
    if (TFPesqCliente::FPesquisa()) codigo->setText(VCodClientePesq);
    // The search hands its pick over in globals; they are emptied so that an old pick cannot be
    // taken for a new one.
    VCodClientePesq.clear();
    VNomeClientePesq.clear();
  }
  if (codigo->text().trimmed().isEmpty()) {
    if (m_validaBranco && confirmando) {
      TMessageUtil::FInformacao(QStringLiteral("O cliente não pode ficar em branco."));
      TMessageUtil::PFoco(codigo);
      return false;
    }
    return true;
  }
  // A typed "123" becomes "00000123", the form in which the code is looked up.
  codigo->setText(FZeroEsquerda(codigo->text(), 8));
  if (!m_cliente) return FRecusa(QStringLiteral("Cliente não cadastrado."), true);
  m_cliente->Close();
  m_cliente->ParamByName(QStringLiteral("PCodCliente")).setAsString(codigo->text());
  m_cliente->Open();
  if (m_cliente->IsEmpty()) return FRecusa(QStringLiteral("Cliente não cadastrado."), true);
  const auto campo = [this](const char* nome) {
    // A column absent from the result reads as empty text, so it counts as neither blocked nor
    // deactivated.
    const TCampo* c = m_cliente->FindField(QLatin1String(nome));
    return c ? c->AsString().trimmed() : QString();
  };
  if (m_validaBloqueado && campo("CLIBLOQUEADO") == u"S") return FRecusa(QStringLiteral("Cliente bloqueado."), false);
  if (m_validaAtivo && campo("ATIVO") == u"N") return FRecusa(QStringLiteral("Cliente desativado."), false);
  if (m_validaDocumento) {
    const bool fisica = campo("PESSOA_FJ") == u"F";
    if (!TFuncoesTexto::FValidaCpfCnpj(FSomenteNumeros(campo("CGCCPF")), fisica ? QStringLiteral("F") : QStringLiteral("J")))
      return FRecusa(fisica ? QStringLiteral("O CPF deste cliente está inválido.")
                            : QStringLiteral("O CGC deste cliente está inválido."),
                     false);
  }
  ui->edMostraCliente->setText(campo("NOME"));
  return true;
}
