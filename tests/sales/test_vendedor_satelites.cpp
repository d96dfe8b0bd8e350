// The windows the salesperson register leads to: the listing filtered by
// route, the route dialog, the goals by company, the work places and cities.
#include "UCadVendeTeste.h"
#include "UCliqueUsuario.h"
#include "UDestinoImpressaoTeste.h"
#include "UModaisReais.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/labels/UFEtqVend.h"
#include "reporting/textprint/UPrintFast.h"
#include "sales/URegistroJanelasSales.h"
#include "sales/metas/UFCadComMeta.h"
#include "sales/metas/UFrmCadMetaVend.h"
#include "sales/pracas/UFCdPracTr.h"
#include "sales/vendedores/UFFiltraVendedor.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDesktopServices>
#include <QAbstractItemView>
#include <QScreen>
#include <QTest>
#include "core/bd/UFuncoesBD.h"
#include "UVerificaLayout.h"
#include <gtest/gtest.h>

namespace {

class SatelitesVendedor : public CadastroVendedor {
protected:
  void SetUp() override
  {
    CadastroVendedor::SetUp();
    executar("insert into ROTAS (CODROTA, NOMEROTA) values ('00007', 'ROTA SETE')");
    PRegistraJanelasSales();
  }
  // The listing with the route typed in the filter dialog (nullptr: Cancelar)
  // and the answer to the deactivated question.
  QStringList lista(const char* rota, bool desativados, int* destinos = nullptr)
  {
    int d = 0;
    TExecutorModal::setExecutor([&](QDialog* dlg) {
      if (auto* f = qobject_cast<TFFiltraVendedor*>(dlg)) {
        f->show();
        if (!rota) teste::clica(f, "BtCancelar");
        else {
          f->codRota()->setText(QString::fromLatin1(rota));
          teste::clica(f, "BtOk");
        }
        return f->result();
      }
      return teste::respondeDestino(dlg, QStringLiteral("BtVisualizar"), d);
    });
    mensagens->responder(desativados);
    j()->motorListaVendedores()->ForcarGuardarConteudo = true;
    bt("BtLista")->click();
    if (destinos) *destinos = d;
    return j()->motorListaVendedores()->ConteudoGuardado();
  }
};

TEST_F(SatelitesVendedor, ListagemPorRota)
{
  insereVend("0001", "ANA", "V", "CODROTA7='00007'");
  executar("update VENDEND set ATIVO = '', CEP = '99999999', CODCIDADE = '03509', CODROTA = '00099', COMISSAO = 2.5 "
           "where CODVENDEDOR = '0001'");
  insereVend("0002", "BIA", "V", "CODROTA='00001'");
  insereVend("0003", "CAIO", "V", "CODROTA='00007'");
  executar("update VENDEND set ATIVO = 'N' where CODVENDEDOR = '0003'");
  abreVende();
  int destinos = 0;
  const QStringList c = lista("7", false, &destinos);
  EXPECT_EQ(destinos, 1);
  const QStringList ana = c.filter("ANA");
  ASSERT_EQ(ana.size(), 1) << c.join('\n').toStdString();
  EXPECT_TRUE(c.filter("BIA").isEmpty());
  EXPECT_TRUE(c.filter("CAIO").isEmpty());
  EXPECT_TRUE(ana[0].startsWith("0001 ANA"));
  EXPECT_EQ(ana[0].indexOf("00099"), 131);
  EXPECT_EQ(ana[0].indexOf("SP"), 119);
  EXPECT_EQ(ana[0].indexOf("03509"), 125);
  const int i = int(c.indexOf(ana[0]));
  ASSERT_LT(i + 1, c.size());
  const QString linha2 = c[i + 1];
  EXPECT_TRUE(linha2.startsWith("CAMPINAS"));
  EXPECT_EQ(linha2.indexOf("99999-999"), 41);
  EXPECT_EQ(linha2.indexOf("2,5"), 121);
  EXPECT_EQ(linha2.mid(131).trimmed(), "-");
  // With the deactivated ones and no route: everybody.
  const QStringList todos = lista("", true);
  for (const char* n : {"ANA", "BIA", "CAIO"}) EXPECT_EQ(todos.filter(n).size(), 1) << n;
}

TEST_F(SatelitesVendedor, FiltroCanceladoNaoImprime)
{
  insereVend("0001", "ANA");
  abreVende();
  int destinos = 0;
  lista(nullptr, false, &destinos);
  EXPECT_EQ(destinos, 0);
  EXPECT_EQ(RotaFiltro, "CANCELA");
}

TEST_F(SatelitesVendedor, DialogoDeRota)
{
  const struct {
    const char* digitado;
    int tecla;  // 0: Ok
    const char* resposta;
    const char* mensagem;
  } casos[] = {{"7", 0, "00007", ""},
               {"", 0, "", ""},
               {"8", 0, "", "Rota não cadastrada !"},
               {"7", Qt::Key_Escape, "", ""}};
  for (const auto& c : casos) {
    auto* f = new TFFiltraVendedor();
    f->setAttribute(Qt::WA_DeleteOnClose);
    mostra(f);
    janela = f;
    EXPECT_EQ(f->windowTitle(), "Filtra vendedores");
    EXPECT_EQ(teste::problemasDeLayout(f), QStringList{});
    novasMensagens();
    f->codRota()->setText(QString::fromLatin1(c.digitado));
    if (c.tecla) {
      f->codRota()->setFocus();
      tecla(c.tecla);
    } else {
      bt("BtOk")->click();
    }
    EXPECT_EQ(RotaFiltro, QString::fromLatin1(c.resposta)) << c.digitado;
    const QString m = QString::fromUtf8(c.mensagem);
    EXPECT_EQ(novasMensagens(), m.isEmpty() ? QStringList{} : QStringList{m}) << c.digitado;
    if (!m.isEmpty()) {
      EXPECT_TRUE(f->isVisible());
      EXPECT_TRUE(f->codRota()->text().isEmpty());
    }
    if (janela) janela->close();
    processa();
  }
}

// "Filtra vendedores" opened by "&Lista" and used with keys, typing and the
// mouse: after each step the controls a user can reach, the focus, whether
// the route list is dropped down, the code and the boxes shown.
TEST_F(SatelitesVendedor, FiltroDeRotaPeloUsuario)
{
  insereVend("0001", "ANA", "V", "CODROTA='00001'");
  insereVend("0002", "BIA", "V", "CODROTA2='00007'");
  abreVende();
  const QStringList controles{"CodRota", "ListaRota", "BtOk", "BtCancelar"};
  bool percorrido = false;
  int destinos = 0;
  TExecutorModal::setExecutor([&](QDialog* dlg) {
    auto* f = qobject_cast<TFFiltraVendedor*>(dlg);
    if (!f) return teste::respondeDestino(dlg, QStringLiteral("BtVisualizar"), destinos);
    mostra(f);
    // Centred on the screen, not on the register that opened it.
    EXPECT_LE((f->frameGeometry().center() - f->screen()->availableGeometry().center()).manhattanLength(), 4);
    QComboBox* lista = f->listaRota();
    auto naLista = [&](const char* texto) {
      // The list dropped down by a click and a route clicked in it.
      QTest::mouseClick(lista, Qt::LeftButton);
      processa();
      QAbstractItemView* v = lista->view();
      const QRect r = v->visualRect(v->model()->index(lista->findText(QString::fromLatin1(texto)), 0));
      QTest::mouseMove(v->viewport(), r.center());
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center(), QApplication::doubleClickInterval() + 10);
      processa();
    };
    struct Passo {
      const char* descricao;
      std::function<void()> faz;
      const char* foco;
      bool aberta;
      const char* codigo;
      QStringList mensagens;
    };
    const Passo passos[] = {
      {"aberto", [] {}, "CodRota", false, "", {}},
      {"Enter sem código desce a lista", [&] { tecla(Qt::Key_Return, "\r"); }, "ListaRota", true, "", {}},
      {"Esc fecha só a lista", [&] { teclaEm(lista->view(), Qt::Key_Escape); }, "ListaRota", false, "", {}},
      {"Cima volta ao código", [&] { tecla(Qt::Key_Up); }, "CodRota", false, "", {}},
      {"rota inexistente", [&] {
         digita("8");
         tecla(Qt::Key_Return, "\r");
       }, "CodRota", false, "", {QString::fromUtf8("Rota não cadastrada !")}},
      {"rota 7 com Enter", [&] {
         digita("7");
         tecla(Qt::Key_Return, "\r");
       }, "ListaRota", false, "00007", {}},
      {"rota escolhida com o mouse", [&] { naLista("ROTA NORTE"); }, "BtOk", false, "00001", {}},
    };
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.descricao);
      p.faz();
      processa();
      QStringList alcancaveis;
      for (const QString& n : controles) {
        auto* w = f->findChild<QWidget*>(n);
        if (w && w->isVisible() && w->isEnabled()) alcancaveis << n;
      }
      EXPECT_EQ(alcancaveis, controles);
      EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), QString::fromLatin1(p.foco));
      EXPECT_EQ(lista->view()->isVisible(), p.aberta);
      EXPECT_EQ(f->codRota()->text(), QString::fromLatin1(p.codigo));
      EXPECT_EQ(novasMensagens(), p.mensagens);
    }
    percorrido = true;
    teste::clica(f, QStringLiteral("BtOk"));
    return f->result();
  });
  mensagens->responder(true);
  j()->motorListaVendedores()->ForcarGuardarConteudo = true;
  ASSERT_TRUE(teste::clica(bt("BtLista")));
  EXPECT_TRUE(percorrido);
  EXPECT_EQ(RotaFiltro, "00001");
  EXPECT_EQ(destinos, 1);
  const QStringList c = j()->motorListaVendedores()->ConteudoGuardado();
  EXPECT_EQ(c.filter("ANA").size(), 1);
  EXPECT_TRUE(c.filter("BIA").isEmpty());
}

TEST_F(SatelitesVendedor, MetasPorEmpresa)
{
  insereVend("0001", "ANA");
  abreVende();
  prompt("BtCons", "1");
  ASSERT_TRUE(bt("BtMetas")->isEnabled());
  QString aberta;
  TExecutorModal::setExecutor([&](QDialog* d) {
    aberta = d->metaObject()->className();
    if (auto* c = qobject_cast<TFCadComMeta*>(d)) aberta += c->rotuloVendedor()->text();
    return int(QDialog::Rejected);
  });
  bt("BtMetas")->click();
  EXPECT_EQ(aberta, "TFCadComMetaVendedor: 0001 - ANA");
  RazaoEmpresa = "VELT DISTRIBUIDORA SUL";
  aberta.clear();
  bt("BtMetas")->click();
  EXPECT_TRUE(aberta.isEmpty());
  TFrmCadMetaVend* mensal = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<TFrmCadMetaVend*>(w)) mensal = m;
  ASSERT_NE(mensal, nullptr);
  EXPECT_EQ(mensal->codVendedor(), "0001");
  mensal->close();
}

TEST_F(SatelitesVendedor, CidadesEPracasAbertasNaEdicao)
{
  insereVend("0001", "ANA");
  abreVende();
  EXPECT_FALSE(bt("BtIncluiPraca")->isEnabled());
  bt("BtInc")->click();
  ASSERT_TRUE(bt("BtIncluiPraca")->isEnabled());
  ASSERT_TRUE(bt("BtIncluiCidade")->isEnabled());
  bt("BtIncluiPraca")->click();
  TFCdPracTr* pracas = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<TFCdPracTr*>(w)) pracas = p;
  ASSERT_NE(pracas, nullptr);
  EXPECT_TRUE(pracas->isVisible());
  pracas->close();
  processa();
  // The labels window opens modally.
  QString aberta;
  TExecutorModal::setExecutor([&](QDialog* d) {
    aberta = d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  bt("BtEtiquetas")->click();
  EXPECT_EQ(aberta, "TFEtqVend");
}

// The modal windows the register leads to, run by their own exec() as the
// program runs them: each opened by the register's button and closed by its
// own "Sair" or "Cancelar" ("Cadastro de Metas" from inside "Cadastro de
// Comissão por Meta"). The windows the register owns are freed once, and
// the register is still there to use.
class ModaisVendedor;
struct TCasoModalVendedor {
  const char* nome;
  std::function<void(ModaisVendedor&)> prepara;  // leaves the register where its button is enabled
  const char* botao;
  QStringList mostradas;
};

class ModaisVendedor : public SatelitesVendedor, public ::testing::WithParamInterface<TCasoModalVendedor> {
public:
  void consulta(const QString& codigo) { prompt("BtCons", codigo); }
  void altera(const QString& codigo) { prompt("BtAlt", codigo); }
  using CadastroVendedor::insereVend;
  using CadastroVendedor::parametro;
  // Opened again, to read the parameters changed.
  void reabre()
  {
    delete janela.data();
    processa();
    abreVende();
  }
};

TEST_P(ModaisVendedor, AbreEFechaPeloBotao)
{
  const TCasoModalVendedor& c = GetParam();
  insereVend("0001", "ANA");
  abreVende();
  c.prepara(*this);
  teste::TModaisReais modais([](QDialog* d) -> teste::TModaisReais::TAcao {
    const QString nome = d->objectName();
    if (nome == u"FCadComMeta")
      return {[](QDialog* j) {
                // "Cadastro de Metas" is opened from an inclusion, given up afterwards.
                teste::clica(j, QStringLiteral("BtIncluir"));
                teste::clica(j, QStringLiteral("BtIncluirMeta"));
                teste::clica(j, QStringLiteral("BtCancelar"));
              },
              QStringLiteral("BtSair")};
    if (nome == u"FCadMeta" || nome == u"FEtqVend") return {{}, QStringLiteral("BtSair")};
    return {{}, QStringLiteral("BtCancelar")};
  });
  QAbstractButton* botao = janela->findChild<QAbstractButton*>(QString::fromLatin1(c.botao));
  ASSERT_TRUE(botao) << c.botao;
  teste::clica(botao);
  processa();
  EXPECT_EQ(modais.mostradas(), c.mostradas);
  ASSERT_TRUE(janela);
  EXPECT_TRUE(janela->isVisible());
  EXPECT_TRUE(teste::podeClicar(bt("BtSair")) || teste::podeClicar(bt("BtCancelar")));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, ModaisVendedor,
  ::testing::Values(
    TCasoModalVendedor{"Metas", [](ModaisVendedor& t) { t.consulta("1"); }, "BtMetas", {"FCadComMeta", "FCadMeta"}},
    TCasoModalVendedor{"ComissoesDaRede",
                       [](ModaisVendedor& m) {
                         m.parametro("PARAPDV", "NETWORKMARKETING", "'S'");
                         m.insereVend("0002", "CHEFE", "S", "CODFORNEC='000012'");
                         m.reabre();
                         m.altera("2");
                       },
                       "BtComissao", {"FNetworkMarketing"}},
    TCasoModalVendedor{"FiltroDaLista", [](ModaisVendedor&) {}, "BtLista", {"FFiltraVendedor"}},
    TCasoModalVendedor{"Etiquetas", [](ModaisVendedor&) {}, "BtEtiquetas", {"FEtqVend"}}),
  [](const auto& info) { return std::string(info.param.nome); });

// The register opened as the main window opens it, a child of its working
// area: "Inclui Praça" opens the work places beside it, and a place
// included there is offered by the register's list as soon as the register
// is the active window again, without reopening it.
TEST_F(SatelitesVendedor, PracaIncluidaEOferecidaAoVoltar)
{
  QMdiArea area;
  area.resize(1300, 760);
  mostra(&area);
  TCatalogoJanelas::setAbridor([&area](const QString& chave) -> QWidget* {
    QWidget* j = TCatalogoJanelas::criar(chave, nullptr);
    if (!j) return nullptr;
    QMdiSubWindow* sub = area.addSubWindow(j);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(j, &QObject::destroyed, sub, &QObject::deleteLater);
    sub->show();
    area.setActiveSubWindow(sub);
    return j;
  });
  struct TRestauraAbridor {
    ~TRestauraAbridor() { TCatalogoJanelas::setAbridor(nullptr); }
  } restaura;
  insereVend("0001", "ANA");
  janela = TCatalogoJanelas::abrir(QStringLiteral("FCdVende"));
  ASSERT_TRUE(qobject_cast<TFCdVende*>(janela.data()));
  processa();
  teste::clica(bt("BtInc"));
  EXPECT_EQ(u()->ListaPraca->findText("REGIAO NOVA"), -1);
  teste::clica(bt("BtIncluiPraca"));
  processa();
  auto* pracas = qobject_cast<TFCdPracTr*>(area.activeSubWindow() ? area.activeSubWindow()->widget() : nullptr);
  ASSERT_TRUE(pracas);
  // The place typed in its own window: description, a city of SP, Ok.
  teste::clica(pracas, "BtInc");
  pracas->findChild<QLineEdit*>("Descricao")->setText("REGIAO NOVA");
  teste::clica(pracas, "BtCidades");
  processa();
  auto* estado = pracas->findChild<QComboBox*>("ListaEstado");
  estado->setFocus();
  teclaEm(estado, Qt::Key_S, "S");
  teclaEm(estado, Qt::Key_P, "P");
  ASSERT_EQ(estado->currentText(), "SP");
  pracas->findChild<QLineEdit*>("CodCidade")->setText("03509");
  teste::clica(pracas, "BtIncluiCidade");
  teste::clica(pracas, "BtVoltarCidades");
  novasMensagens();
  teste::clica(pracas, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Praça de trabalho gravada com sucesso!")});
  teste::clica(pracas, "BtCancelar");
  processa();
  // Leaving the work places the user is back in the register: its frame is
  // the active one (the area activates it, or the user clicks it).
  QMdiSubWindow* moldura = nullptr;
  for (QMdiSubWindow* sub : area.subWindowList())
    if (sub->widget() == janela.data()) moldura = sub;
  ASSERT_TRUE(moldura);
  teste::clica(pracas, "BtSair");
  processa();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  processa();
  ASSERT_TRUE(janela);
  if (area.activeSubWindow() != moldura) area.setActiveSubWindow(moldura);
  processa();
  EXPECT_EQ(area.activeSubWindow(), moldura);
  const int i = u()->ListaPraca->findText("REGIAO NOVA");
  ASSERT_GE(i, 0);
  EXPECT_EQ(u()->ListaPraca->itemData(i).toString(), "0002");
  delete janela.data();
  processa();
}

// The training video opens only web addresses; others are refused with the message.
TEST_F(SatelitesVendedor, VideoDeTreinamento)
{
  if (!TFuncoesBD::FExisteTabela(conexao(), "VIDEOS_TREINAMENTO"))
    executar("create table VIDEOS_TREINAMENTO (NOME_FORM VARCHAR(50), URL_VIDEO VARCHAR(250))");
  // The update writes the screen's own link: this test stores a bad one.
  executar("delete from VIDEOS_TREINAMENTO where NOME_FORM = 'CADVENDE'");
  executar("insert into VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) values ('CADVENDE', 'file:///etc/passwd')");
  abreVende();
  TReceptorUrl receptor;
  QDesktopServices::setUrlHandler("https", &receptor, "abrir");
  QDesktopServices::setUrlHandler("file", &receptor, "abrir");
  auto* botao = janela->findChild<QAbstractButton*>("btnVideoTrei");
  ASSERT_TRUE(botao);
  novasMensagens();
  botao->click();
  EXPECT_TRUE(receptor.abertas.isEmpty());
  EXPECT_TRUE(novasMensagens().value(0).startsWith(QString::fromUtf8("Ocorreu um erro ao tentar abrir a URL do vídeo")));
  executar("update VIDEOS_TREINAMENTO set URL_VIDEO = 'https://videos.exemplo/vendedor'");
  botao->click();
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(receptor.abertas, QList<QUrl>{QUrl("https://videos.exemplo/vendedor")});
}

} // namespace
