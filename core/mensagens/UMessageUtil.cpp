/*
 * Shows the program's message boxes and asks its questions through one shared presenter. The box
 * methods of TMessageUtil take the presenter from a process-wide holder and call mostrar,
 * confirmar or perguntar on it; with the holder empty they show nothing, and the questions answer
 * yes at once. In TApresentadorQt both mostrar and confirmar end in perguntar, which builds one
 * modal QMessageBox and maps the clicked button back to an answer. The base class's perguntar
 * serves presenters that can only ask yes or no.
 */
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {
// Returns a reference to the pointer itself, so setApresentador replaces the presenter by
// assigning through it. The static is built on the first call, which makes it usable from other
// static initialisers.
std::shared_ptr<TApresentadorMensagem>& presente()
{
  static std::shared_ptr<TApresentadorMensagem> p;
  return p;
}

// True even when no presenter is installed, so the result says nothing about a box having been
// seen. The focus moves after mostrar returns, once the user is done with the box.
bool caixa(TTipoMensagem tipo, const QString& titulo, const QString& mensagem, QWidget* controle)
{
  if (auto* a = presente().get()) a->mostrar(tipo, titulo, mensagem);
  TMessageUtil::PFoco(controle);
  return true;
}
} // namespace

QString TApresentadorQt::FTextoCaixa(const QString& texto)
{
  QString r = texto;
  // The pair must go first: were single "\r" replaced before it, "a\r\nb" would become "a\n\nb"
  // and show a blank line.
  r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return r;
}

namespace {
QMessageBox::Icon icone(TTipoMensagem tipo)
{
  switch (tipo) {
  case TTipoMensagem::Erro: return QMessageBox::Critical;
  case TTipoMensagem::Alerta: return QMessageBox::Warning;
  case TTipoMensagem::Informacao: return QMessageBox::Information;
  case TTipoMensagem::Confirmacao: return QMessageBox::Question;
  // Leaves the switch for the NoIcon return below, which also covers a value outside the enum.
  case TTipoMensagem::Nenhum: break;
  }
  return QMessageBox::NoIcon;
}
} // namespace

void TApresentadorQt::mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto)
{
  perguntar(tipo, TBotoesMensagem::Ok, titulo, texto, TRespostaMensagem::Ok);
}

// Anything but a click on "&Sim" is false, closing the box included.
bool TApresentadorQt::confirmar(const QString& titulo, const QString& texto, bool padraoNao)
{
  return perguntar(TTipoMensagem::Confirmacao, TBotoesMensagem::SimNao, titulo, texto,
                   padraoNao ? TRespostaMensagem::Nao : TRespostaMensagem::Sim) == TRespostaMensagem::Sim;
}

TRespostaMensagem TApresentadorQt::perguntar(TTipoMensagem tipo, TBotoesMensagem botoes, const QString& titulo,
                                             const QString& texto, TRespostaMensagem padrao)
{
  // The active window becomes the parent, so the box is modal over it; with no active window the
  // parent is null and the box stands alone.
  QMessageBox caixa(icone(tipo), titulo, FTextoCaixa(texto), QMessageBox::NoButton, QApplication::activeWindow());
  // Texts come from files and the database too: shown as they are, never as markup.
  caixa.setTextFormat(Qt::PlainText);
  QList<QPair<QPushButton*, TRespostaMensagem>> botoesCaixa;
  // Adds a button and remembers which answer it stands for. A padrao that is not among the buttons
  // of the box sets no default here.
  auto botao = [&](const QString& rotulo, QMessageBox::ButtonRole papel, TRespostaMensagem resposta) {
    QPushButton* b = caixa.addButton(rotulo, papel);
    botoesCaixa.append({b, resposta});
    if (resposta == padrao) caixa.setDefaultButton(b);
  };
  switch (botoes) {
  case TBotoesMensagem::Ok: botao(QStringLiteral("OK"), QMessageBox::AcceptRole, TRespostaMensagem::Ok); break;
  case TBotoesMensagem::SimNao:
    botao(QStringLiteral("&Sim"), QMessageBox::YesRole, TRespostaMensagem::Sim);
    botao(QStringLiteral("&Não"), QMessageBox::NoRole, TRespostaMensagem::Nao);
    break;
  case TBotoesMensagem::OkCancelar:
    botao(QStringLiteral("OK"), QMessageBox::AcceptRole, TRespostaMensagem::Ok);
    botao(QStringLiteral("Cancelar"), QMessageBox::RejectRole, TRespostaMensagem::Cancelar);
    break;
  case TBotoesMensagem::SimNaoCancelar:
    botao(QStringLiteral("&Sim"), QMessageBox::YesRole, TRespostaMensagem::Sim);
    botao(QStringLiteral("&Não"), QMessageBox::NoRole, TRespostaMensagem::Nao);
    botao(QStringLiteral("Cancelar"), QMessageBox::RejectRole, TRespostaMensagem::Cancelar);
    break;
  }
  caixa.exec();
  for (const auto& [b, resposta] : botoesCaixa)
    if (caixa.clickedButton() == b) return resposta;
  // Closed without a button (Esc on a box without Cancelar): its negative answer.
  return botoes == TBotoesMensagem::Ok ? TRespostaMensagem::Ok
         : botoes == TBotoesMensagem::SimNao ? TRespostaMensagem::Nao
                                             : TRespostaMensagem::Cancelar;
}

// Squeezes the button sets into confirmar. An Ok box answers without showing anything, and
// SimNaoCancelar can only give Sim or Nao here, never Cancelar. A default of Nao or Cancelar puts
// the default on the negative button.
TRespostaMensagem TApresentadorMensagem::perguntar(TTipoMensagem, TBotoesMensagem botoes, const QString& titulo,
                                                   const QString& texto, TRespostaMensagem padrao)
{
  if (botoes == TBotoesMensagem::Ok) return TRespostaMensagem::Ok;
  const bool sim =
    confirmar(titulo, texto, padrao == TRespostaMensagem::Nao || padrao == TRespostaMensagem::Cancelar);
  if (botoes == TBotoesMensagem::OkCancelar) return sim ? TRespostaMensagem::Ok : TRespostaMensagem::Cancelar;
  return sim ? TRespostaMensagem::Sim : TRespostaMensagem::Nao;
}

void TMessageUtil::PFoco(QWidget* controle)
{
  if (controle && controle->isVisible() && controle->isEnabled() && controle->window()->isVisible()) controle->setFocus();
}

bool TMessageUtil::FAlerta(const QString& m, QWidget* c) { return caixa(TTipoMensagem::Alerta, QStringLiteral("Alerta"), m, c); }
bool TMessageUtil::FErro(const QString& m, QWidget* c) { return caixa(TTipoMensagem::Erro, QStringLiteral("Erro"), m, c); }
bool TMessageUtil::FInformacao(const QString& m, QWidget* c)
{
  return caixa(TTipoMensagem::Informacao, QStringLiteral("Informação"), m, c);
}

bool TMessageUtil::FConfirmacao(const QString& m, bool padraoNao)
{
  auto* a = presente().get();
  return a ? a->confirmar(QStringLiteral("Confirmação"), m, padraoNao) : true;
}

bool TMessageUtil::FConfirmacaoFoco(const QString& m, QWidget* c)
{
  // The question comes first, since the box would take the focus away from the control again.
  const bool r = FConfirmacao(m);
  PFoco(c);
  return r;
}

void TMessageUtil::PMostra(TTipoMensagem tipo, const QString& titulo, const QString& mensagem)
{
  if (auto* a = presente().get()) a->mostrar(tipo, titulo, mensagem);
}

TRespostaMensagem TMessageUtil::FPergunta(TTipoMensagem tipo, TBotoesMensagem botoes, const QString& titulo,
                                          const QString& mensagem, TRespostaMensagem padrao)
{
  auto* a = presente().get();
  // The fixed answer ignores padrao: even a question whose default is Nao gets Sim.
  if (!a) return botoes == TBotoesMensagem::SimNao || botoes == TBotoesMensagem::SimNaoCancelar ? TRespostaMensagem::Sim
                                                                                                : TRespostaMensagem::Ok;
  return a->perguntar(tipo, botoes, titulo, mensagem, padrao);
}

void TMessageUtil::setApresentador(std::shared_ptr<TApresentadorMensagem> a) { presente() = std::move(a); }
// This raw pointer does not keep the presenter alive across a later setApresentador;
// apresentadorCompartilhado does.
TApresentadorMensagem* TMessageUtil::apresentador() { return presente().get(); }
std::shared_ptr<TApresentadorMensagem> TMessageUtil::apresentadorCompartilhado() { return presente(); }
