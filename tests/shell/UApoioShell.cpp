#include "UApoioShell.h"
#include <QMdiSubWindow>
#include "UCliqueUsuario.h"
#include "core/acesso/UTabelaAcessos.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "params/UParametrosBO.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "shell/favoritos/UMeuMenu.h"
#include "shell/login/UTelaSenha.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/usuarios/USenhaUsuario.h"
#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>

TesteShell::TesteShell() = default;
TesteShell::~TesteShell() = default;

void PRecomecaProgramaNoBanco(const QString& banco)
{
  TConexoesPrograma::get()->configurar(TConfiguracaoConexao{banco, "SYSDBA", "masterkey"});
  TParametrosBO::DestroyInstancia();
  TDadosImpressao::PDescarta();
  TTabelaAcessos::get()->Clear();
  TCatalogoJanelas::PLimpa();
  PLimpaVariaveisGlobais();
  PEsqueceOrdemMenu();
}

void TesteShell::SetUp()
{
  TesteComBanco::SetUp();
  PRecomecaProgramaNoBanco(caminhoBanco());
  roteiro = TRoteiroMensagens::instalar();
  TTelaSenha::setAoEncerrar([this] { ++encerramentos; });
  // The login types passwords in capitals.
  executar("UPDATE CADUSUA SET SENHA = '" + FSenhaArmazenada("TESTE") + "' WHERE USUARIO = 'ADMIN'");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, NOME, ATIVO) VALUES ('JOAO', '" + FSenhaArmazenada("SENHA1") +
           "', 'JOAO DA SILVA', 'S')");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, NOME, ATIVO) VALUES ('INATIVO', '" + FSenhaArmazenada("SENHA2") +
           "', 'USUARIO INATIVO', 'N')");
}

void TesteShell::TearDown()
{
  delete TTelaSenha::TelaSenha;
  m_menu.reset();
  PLiberaLeitorBiometrico();
  TTelaSenha::setAoEncerrar({});
  TTelaSenha::setMilissegundosPorMinuto(60000);
  TTelaSenha::setEmPrimeiroPlano({});
  TExecutorModal::PRestaura();
  TCatalogoJanelas::PLimpa();
  TServicosJanelas::PLimpa();
  TDadosImpressao::PDescarta();
  TParametrosBO::DestroyInstancia();
  TConexoesPrograma::get()->desconectarTodas();
  QApplication::processEvents();
  TesteComBanco::TearDown();
}

TMenuPrin* TesteShell::menu()
{
  if (!m_menu) m_menu = std::make_unique<TMenuPrin>();
  return m_menu.get();
}

TTelaSenha* TesteShell::mostraLogin()
{
  menu();
  TTelaSenha* tela = TTelaSenha::FInstancia();
  tela->hide();
  tela->show();
  tela->Timer1Timer();
  return tela;
}

void TesteShell::entra(const QString& usuario, const QString& senha, const QString& filial, const QString& data)
{
  TTelaSenha* tela = TTelaSenha::TelaSenha && TTelaSenha::TelaSenha->isVisible() ? TTelaSenha::TelaSenha : mostraLogin();
  if (tela->Usuario()->isEnabled()) tela->Usuario()->setText(usuario);
  tela->Senha()->setText(senha);
  if (tela->CodEmpresa()->isEnabled()) tela->CodEmpresa()->setText(filial);
  if (!data.isNull()) tela->DataMov()->setText(data);
  teste::clica(tela->BtOk());
}

void TesteShell::aoExibirDialogo(std::function<int(QDialog*)> f) { TExecutorModal::setExecutor(std::move(f)); }

void TesteShell::registraJanela(const QString& chave)
{
  TCatalogoJanelas::registrar(chave, [chave](QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setObjectName(chave);
    w->setWindowTitle(chave);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
  });
}

QString TesteShell::hoje() const { return QDate::currentDate().toString("dd/MM/yyyy"); }

QStringList TesteShell::novasMensagens()
{
  QStringList r;
  if (m_roteiroVisto != roteiro.get()) m_mensagensVistas = 0;
  m_roteiroVisto = roteiro.get();
  for (int i = m_mensagensVistas; i < roteiro->caixas().size(); ++i) r << roteiro->caixas()[i].texto;
  m_mensagensVistas = int(roteiro->caixas().size());
  return r;
}

QMdiSubWindow* molduraDaJanela(QWidget* janela)
{
  QWidget* m = janela;
  while (m && !qobject_cast<QMdiSubWindow*>(m)) m = m->parentWidget();
  return qobject_cast<QMdiSubWindow*>(m);
}
