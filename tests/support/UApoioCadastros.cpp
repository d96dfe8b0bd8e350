#include "UApoioCadastros.h"
#include "UGestosUsuario.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

void TesteCadastro::SetUp()
{
  TesteComBanco::SetUp();
  TConexoesPrograma::get()->configurar({caminhoBanco(), teste::usuarioBanco(), teste::senhaBanco()});
  executar(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'FILIAL UM') matching (CODEMPRESA)"));
  TSessao::get()->setModulo(QStringLiteral("PAG"));
  TSessao::get()->setFilialLogada(QStringLiteral("01"));
  TSessao::get()->setUsuarioLogado(QStringLiteral("ADMIN"));
  mensagens = TRoteiroMensagens::instalar();
  TServicosJanelas::setNivelAcesso([this](const QString& tela) {
    niveisPedidos << tela;
    return nivel;
  });
  IntegracaoAtiva = true;
  NomeFilialAtual = QStringLiteral("FILIAL UM");
  TituloSistema = QStringLiteral("Contas a Pagar");
  // A modal window (the print destination) answered by the test's handler, else closed.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    processa();
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  garanteMvInteg();
}

void TesteCadastro::TearDown()
{
  if (janela) delete janela.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  TExecutorModal::PRestaura();
  TServicosJanelas::PLimpa();
  PLimpaVariaveisGlobais();
  TSessao::get()->setFilialLogada(QString());
  TConexoesPrograma::get()->desconectarTodas();
  TesteComBanco::TearDown();
}

void TesteCadastro::garanteMvInteg()
{
  if (TFuncoesBD::FExisteTabela(conexao(), QStringLiteral("MVINTEG"))) return;
  executar(QStringLiteral("CREATE TABLE MVINTEG (DT_MOVIMENTO TIMESTAMP, ACAO VARCHAR(1), TABELA VARCHAR(30), "
                          "ALIAS VARCHAR(30), CHAVE VARCHAR(100), CAMPO1 VARCHAR(250), CAMPO2 VARCHAR(250), "
                          "CAMPO3 VARCHAR(250), CAMPO4 VARCHAR(250), CAMPO5 VARCHAR(250), CAMPO6 BLOB SUB_TYPE 1)"));
}

void TesteCadastro::mostra(QWidget* j)
{
  j->show();
  j->activateWindow();
  QApplication::setActiveWindow(j);
  processa();
}

void TesteCadastro::processa()
{
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void TesteCadastro::teclaEm(QWidget* alvo, int codigo, const QString& texto)
{
  QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &press);
  QKeyEvent release(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &release);
}

void TesteCadastro::tecla(int codigo, const QString& texto) { teste::teclaNoFoco(codigo, texto, janela.data()); }

void TesteCadastro::digita(const QString& texto) { teste::digitaNoFoco(texto, janela.data()); }

void TesteCadastro::saiCom(QLineEdit* campo, const QString& texto, int teclaSaida)
{
  campo->setFocus();
  processa();
  campo->setText(texto);
  tecla(teclaSaida);
  processa();
}

QStringList TesteCadastro::habilitados(const QStringList& nomes) const
{
  QStringList r;
  for (const QString& n : nomes) {
    auto* b = janela->findChild<QPushButton*>(n);
    if (b && b->isEnabled() && b->isVisible()) r << n;
  }
  return r;
}

QStringList TesteCadastro::novasMensagens()
{
  QStringList r;
  const auto& c = mensagens->caixas();
  for (int i = m_lidas; i < c.size(); ++i) r << c[i].texto;
  m_lidas = int(c.size());
  return r;
}
