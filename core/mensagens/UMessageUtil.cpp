#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {
std::shared_ptr<TApresentadorMensagem>& presente()
{
  static std::shared_ptr<TApresentadorMensagem> p;
  return p;
}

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
  r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return r;
}

void TApresentadorQt::mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto)
{
  QMessageBox caixa(tipo == TTipoMensagem::Erro      ? QMessageBox::Critical
                    : tipo == TTipoMensagem::Alerta  ? QMessageBox::Warning
                    : tipo == TTipoMensagem::Informacao ? QMessageBox::Information
                                                      : QMessageBox::Question,
                    titulo, FTextoCaixa(texto), QMessageBox::NoButton, QApplication::activeWindow());
  caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  caixa.exec();
}

bool TApresentadorQt::confirmar(const QString& titulo, const QString& texto, bool padraoNao)
{
  QMessageBox caixa(QMessageBox::Question, titulo, FTextoCaixa(texto), QMessageBox::NoButton,
                    QApplication::activeWindow());
  QPushButton* sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
  QPushButton* nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
  caixa.setDefaultButton(padraoNao ? nao : sim);
  caixa.exec();
  return caixa.clickedButton() == sim;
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
  const bool r = FConfirmacao(m);
  PFoco(c);
  return r;
}

void TMessageUtil::PMostra(TTipoMensagem tipo, const QString& titulo, const QString& mensagem)
{
  if (auto* a = presente().get()) a->mostrar(tipo, titulo, mensagem);
}

void TMessageUtil::setApresentador(std::shared_ptr<TApresentadorMensagem> a) { presente() = std::move(a); }
TApresentadorMensagem* TMessageUtil::apresentador() { return presente().get(); }
std::shared_ptr<TApresentadorMensagem> TMessageUtil::apresentadorCompartilhado() { return presente(); }
