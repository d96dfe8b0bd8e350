// The windows of the catalogue, opened as the menu opens them, and the modal
// windows their buttons open: each closed by the user through its own
// button ("Sair", "Cancelar"), the modal ones run by their own exec() as in
// the program. The program goes on: every window is freed once, the modal
// windows their callers own included.
#include "UApoioShell.h"
#include "UCliqueUsuario.h"
#include "UModaisReais.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/sessao/USessao.h"
#include "parties/URegistroJanelasParties.h"
#include "payables/URegistroJanelasPayables.h"
#include "purchasing/URegistroJanelasCompras.h"
#include "receivables/URegistroJanelasReceivables.h"
#include "registers/URegistroJanelasCadastros.h"
#include "reporting/reporttool/URegistroJanelasRelatorios.h"
#include "sales/URegistroJanelasSales.h"
#include "schema/steps/ULinhasIniciais.h"
#include "shell/login/UTelaSenha.h"
#include "shell/principal/UJanelasPrincipal.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/utilitarios/URegistroJanelasUtilitarios.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

void processaJm()
{
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The button of a window that closes it, as its user sees it.
QAbstractButton* botaoSair(QWidget* j)
{
  for (const char* nome : {"BtSair", "btnSair", "btSair", "BtFechar"})
    for (auto* b : j->findChildren<QAbstractButton*>(QString::fromLatin1(nome)))
      if (teste::podeClicar(b)) return b;
  return nullptr;
}

class JanelasModais : public TesteShell {
protected:
  void SetUp() override
  {
    TesteShell::SetUp();
    PSemeiaLinhasIniciais(conexao());
    TSessao::get()->setModulo(QStringLiteral("PAG"));
    PRegistraJanelasPrincipal();
    PRegistraJanelasCadastros();
    PRegistraJanelasCompras();
    PRegistraJanelasParties();
    PRegistraJanelasPayables();
    PRegistraJanelasReceivables();
    PRegistraJanelasUtilitarios();
    PRegistraJanelasRelatorios();
    PRegistraJanelasSales();
    // Login answered as ADMIN types it; a modal window met while opening a
    // window is closed.
    aoExibirDialogo([](QDialog* d) {
      if (auto* tela = qobject_cast<TTelaSenha*>(d)) {
        tela->show();
        tela->Timer1Timer();
        tela->Usuario()->setText(QStringLiteral("ADMIN"));
        tela->Senha()->setText(QStringLiteral("TESTE"));
        tela->CodEmpresa()->setText(QStringLiteral("01"));
        teste::clica(tela->BtOk());
        return tela->result();
      }
      d->show();
      processaJm();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    menu()->show();
    processaJm();
  }

  // The window of the key opened from the menu, its frame active.
  QWidget* abre(const QString& chave)
  {
    QWidget* j = menu()->PAbreJanela(chave);
    processaJm();
    return j;
  }

  // The modal windows, by object name: what the user does in them before
  // closing and the button that closes them.
  static teste::TModaisReais::TAcao acaoModal(QDialog* d)
  {
    const QString nome = d->objectName();
    if (nome == u"FCadComMeta")
      return {[](QDialog* j) {
                // "Cadastro de Metas" is opened from an inclusion, given up afterwards.
                teste::clica(j, QStringLiteral("BtIncluir"));
                teste::clica(j, QStringLiteral("BtIncluirMeta"));
                teste::clica(j, QStringLiteral("BtCancelar"));
              },
              QStringLiteral("BtSair")};
    if (nome == u"frmConfigAlertaDocumentoFiscal")
      return {[](QDialog* j) { teste::clica(j, QStringLiteral("btnConfigEmail")); }, QStringLiteral("btnSair")};
    if (nome == u"FNetworkMarketing" || nome == u"FFiltraVendedor") return {{}, QStringLiteral("BtCancelar")};
    if (nome == u"FrmReimprimirLiquidacao") return {{}, QStringLiteral("btnSair")};
    return {{}, QStringLiteral("BtSair")};
  }
};

// A register's code typed and confirmed with Enter.
void digitaCodigo(QWidget* j, const char* campo, const QString& codigo)
{
  auto* e = j->findChild<QLineEdit*>(QString::fromLatin1(campo));
  ASSERT_TRUE(e) << campo;
  e->setFocus();
  e->setText(codigo);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(e, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(e, &release);
  processaJm();
}

struct TCasoModal {
  const char* nome;
  const char* chave;                                   // the window of the catalogue
  std::function<void(QWidget*)> prepara;               // leaves its button enabled
  const char* botao;                                   // the button that opens the modal window
  QStringList mostradas;                               // the modal windows shown, in order
  QStringList dados = {};                              // rows the case needs
};

class ModaisDoCatalogo : public JanelasModais, public ::testing::WithParamInterface<TCasoModal> {};

TEST_P(ModaisDoCatalogo, AbremEFechamPeloBotao)
{
  const TCasoModal& c = GetParam();
  for (const QString& sql : c.dados) executar(sql);
  QPointer<QWidget> j = abre(QString::fromLatin1(c.chave));
  ASSERT_TRUE(j) << c.chave;
  c.prepara(j);
  processaJm();
  {
    teste::TModaisReais modais(&JanelasModais::acaoModal);
    auto* botao = j->findChild<QAbstractButton*>(QString::fromLatin1(c.botao));
    ASSERT_TRUE(botao) << c.botao;
    teste::clica(botao);
    processaJm();
    EXPECT_EQ(modais.mostradas(), c.mostradas);
  }
  // The window that opened them is still there, and closes by its own button.
  ASSERT_TRUE(j);
  EXPECT_TRUE(j->isVisible());
}

const auto vendedorEmConsulta = [](QWidget* j) {
  teste::clica(j, QStringLiteral("BtCons"));
  digitaCodigo(j, "CodVendedor", QStringLiteral("1"));
};

const QStringList umVendedor = {
  "insert into VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR, ATIVO) values ('0001', 'ANA', 'V', 'S')"};

INSTANTIATE_TEST_SUITE_P(
  Tabela, ModaisDoCatalogo,
  ::testing::Values(
    TCasoModal{"MetasDoVendedor", "FCdVende", vendedorEmConsulta, "BtMetas", {"FCadComMeta", "FCadMeta"}, umVendedor},
    TCasoModal{"ComissoesDaRede", "FCdVende",
               [](QWidget* j) {
                 teste::clica(j, QStringLiteral("BtAlt"));
                 digitaCodigo(j, "CodVendedor", QStringLiteral("2"));
               },
               "BtComissao", {"FNetworkMarketing"},
               {"update PARAPDV set NETWORKMARKETING = 'S'",
                "insert into PARAPDV (NETWORKMARKETING) select 'S' from RDB$DATABASE "
                "where not exists (select 1 from PARAPDV)",
                "insert into VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR, ATIVO) values ('0002', 'CHEFE', 'S', 'S')"}},
    TCasoModal{"FiltroDosVendedores", "FCdVende", [](QWidget*) {}, "BtLista", {"FFiltraVendedor"}, umVendedor},
    TCasoModal{"EtiquetasDosVendedores", "FCdVende", [](QWidget*) {}, "BtEtiquetas", {"FEtqVend"}, umVendedor},
    TCasoModal{"ReimpressaoDaLiquidacao", "FLiqInd", [](QWidget*) {}, "BtReimprimir", {"FrmReimprimirLiquidacao"},
               {"update PARAREC set PERMITEREIMPRECIBO = '1'",
                "insert into PARAREC (PERMITEREIMPRECIBO) select '1' from RDB$DATABASE "
                "where not exists (select 1 from PARAREC)"}},
    TCasoModal{"AlertaFiscalEEmailDaFilial", "CadFili",
               [](QWidget* j) {
                 teste::clica(j, QStringLiteral("BtAlt"));
                 digitaCodigo(j, "CodEmpresa", QStringLiteral("1"));
                 // The tab of the button, chosen as the user clicks it.
                 auto* botao = j->findChild<QWidget*>(QStringLiteral("btnConfigAlertaFiscal"));
                 for (auto* abas : j->findChildren<QTabWidget*>())
                   for (int i = 0; i < abas->count(); ++i)
                     if (abas->widget(i)->isAncestorOf(botao)) abas->setCurrentIndex(i);
               },
               "btnConfigAlertaFiscal", {"frmConfigAlertaDocumentoFiscal", "fEnviarEmail"}}),
  [](const auto& info) { return std::string(info.param.nome); });

// Every window of the catalogue closed by its own "Sair" (by its frame when
// it has none): it is freed with its frame, and the next one opens.
TEST_F(JanelasModais, CadaJanelaDoCatalogoFechaPeloSair)
{
  QStringList problemas;
  int pelosair = 0;
  for (const QString& chave : TCatalogoJanelas::chaves()) {
    QPointer<QWidget> j = abre(chave);
    if (!j) continue;  // refused on opening
    QPointer<QMdiSubWindow> sub = molduraDaJanela(j);
    // A window closed in the middle of something asks whether to give it up: yes.
    roteiro = TRoteiroMensagens::instalar();
    for (int i = 0; i < 3; ++i) roteiro->responder(true);
    if (QAbstractButton* sair = botaoSair(j)) {
      ++pelosair;
      sair->click();
    } else if (sub) {
      sub->close();
    } else {
      j->close();
    }
    // The window goes first, then its frame (freed once the window is).
    processaJm();
    processaJm();
    if (j && j->isVisible()) problemas << chave + QStringLiteral(": continua aberta");
    if (sub && sub->isVisible()) problemas << chave + QStringLiteral(": a moldura ficou na tela");
  }
  roteiro = TRoteiroMensagens::instalar();
  EXPECT_GT(pelosair, 40);
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
