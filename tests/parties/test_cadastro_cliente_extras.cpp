// The customer register's fingerprints (enrolment on a scripted reader and
// consultation by finger), the copy of another customer into a new
// inclusion, the opener "OS", the training video and the buttons of the
// windows it opens, driven offscreen on a real database.
#include "UCadClieTeste.h"
#include "UCliqueUsuario.h"
#include "core/biometria/UDigitais.h"
#include "core/biometria/ULeitorBiometrico.h"
#include "core/biometria/USenhaBiometrica.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "parties/clientes/UFCadClie.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "shell/supervisor/USenhaBiometricaCliente.h"
#include "shell/supervisor/USenhaSupervisor.h"
#include "shell/usuarios/UCadDigitais.h"
#include "tests/shell/URoteiroLeitor.h"
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QString kSemLeitorCadClie =
  QString::fromUtf8("Não foi identificado um leitor digital instalado.\rPara maiores informações entre em contato com o suporte.");

class CadClieExtras : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    PLiberaLeitorBiometrico();
    ClienteIdentificado.clear();
    SenhaCancelada = false;
    PRegistraBiometriaClientes();
  }
  void TearDown() override
  {
    CadastroCliente::TearDown();
    PLiberaLeitorBiometrico();
    TCatalogoJanelas::PLimpa();
    PDefineAbridorUrl({});
    VCodClientePesq.clear();
    VNomeClientePesq.clear();
    ClienteIdentificado.clear();
    SenhaCancelada = false;
    TFCadClie::setCadastroDigitais({});
    TFCadClie::setIdentificacaoDigital({});
  }
  // The event-driven scripted reader as the program's reader.
  void instalaLeitor()
  {
    executar("update PARACAD set MODELOLEITORDIGITAL = '0'");
    auto d = std::make_unique<TDispositivoEvento>();
    disp = d.get();
    PDefineLeitorBiometrico(std::make_unique<TLeitorCapturaEvento>(std::move(d)));
  }
  // Modal windows of the kind T answered by `responde`; any other kind fails.
  template <typename T> static void respondeModal(const std::function<int(T*)>& responde)
  {
    TExecutorModal::setExecutor([responde](QDialog* d) {
      T* modal = qobject_cast<T*>(d);
      EXPECT_NE(modal, nullptr) << d->metaObject()->className();
      return modal ? responde(modal) : int(QDialog::Rejected);
    });
  }
  void paratlm(const QString& colunas, const QString& valores)
  {
    executar(teste::kSemGuardaParatlm);
    executar("delete from PARATLM");
    executar(QString("insert into PARATLM (%1) values (%2)").arg(colunas, valores));
  }
  // Alteration of a customer typed by code.
  void altera(const char* codigo)
  {
    bt("BtAlt")->click();
    digita(codigo);
    tecla(Qt::Key_Return, "\r");
  }
  void consulta(const char* codigo)
  {
    bt("BtCons")->click();
    digita(codigo);
    tecla(Qt::Key_Return, "\r");
  }
  QString digitaisGravadas(const char* codigo)
  {
    return valor(QString("select cast(DIGITAL1 as varchar(20)) || '|' || cast(DIGITAL2 as varchar(20)) || '|' || "
                         "cast(DIGITAL3 as varchar(20)) from CLIENTE where CODCLIENTE = '%1'")
                   .arg(codigo))
      .toString();
  }

  TDispositivoEvento* disp = nullptr;
};

// ---- fingerprints ------------------------------------------------------------

// Without a reader configured the enrolment and the consultation by finger
// only tell the user so; a reader that does not answer is reported as well.
TEST_F(CadClieExtras, SemLeitorSoAvisa)
{
  paratlm("BIOCONSULTACADCLI", "'S'");
  int dialogos = 0;
  TExecutorModal::setExecutor([&](QDialog*) {
    ++dialogos;
    return int(QDialog::Rejected);
  });
  abreClie();
  bt("BtInc")->click();
  ASSERT_TRUE(u()->BtCadDigitais->isEnabled());
  novasMensagens();
  u()->BtCadDigitais->click();
  EXPECT_EQ(novasMensagens(), QStringList{kSemLeitorCadClie});
  mensagens->responder(true);
  bt("BtCancelar")->click();
  novasMensagens();
  bt("BtCons")->click();
  EXPECT_EQ(novasMensagens(), QStringList{kSemLeitorCadClie});
  EXPECT_EQ(j()->Opcao(), "C") << "the consultation by code goes on";
  EXPECT_EQ(foco(), u()->CodCliente);
  EXPECT_EQ(dialogos, 0);

  instalaLeitor();
  disp->falhaAoAbrir = true;
  mensagens->responder(true);
  bt("BtCancelar")->click();
  bt("BtInc")->click();
  novasMensagens();
  u()->BtCadDigitais->click();
  const QStringList avisos = novasMensagens();
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith(QString::fromUtf8("Erro de comunicação com o leitor biométrico.\r")));
  EXPECT_EQ(dialogos, 0);
}

// The enrolment runs among the other customers' fingers and keeps the new
// templates in the window; nothing is written before the customer is saved.
TEST_F(CadClieExtras, DigitaisCadastradasFicamNaJanelaAteGravar)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME, DIGITAL1, DIGITAL2, DIGITAL3) values ('00000090', 'ANA', 'D', 'D', 'D')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, DIGITAL1, DIGITAL2, DIGITAL3) values ('00000091', 'OUTRO', 'X', 'X', "
           "'X')");
  instalaLeitor();
  abreClie();
  altera("90");
  ASSERT_EQ(u()->Nome->text(), "ANA");
  EXPECT_EQ(j()->Digitais(), (TDigitais{"D", "D", "D"}));
  int passos = 0;
  respondeModal<TCadDigitais>([&](TCadDigitais* cad) {
    ++passos;
    EXPECT_EQ(cad->mensagem(), "Dispositivo pronto.") << "the reader was activated";
    EXPECT_EQ(cad->findChild<QPushButton*>("BtnCadastrar")->text(), QString::fromUtf8("&Alteração"));
    cad->show();
    teste::clica(cad, "BtnCadastrar");
    disp->le("X");
    disp->le("X");
    EXPECT_EQ(mensagens->ultimoTexto(), QString::fromUtf8("Digital já cadastrada na base de dados."))
      << "another customer's finger";
    for (int i = 0; i < 3; ++i) disp->le("NOVA");
    EXPECT_EQ(cad->mensagem(), "Captura realizada com sucesso.");
    return int(QDialog::Accepted);
  });
  u()->BtCadDigitais->click();
  EXPECT_EQ(passos, 1);
  EXPECT_EQ(j()->Digitais(), (TDigitais{"NOVA", "NOVA", "NOVA"}));
  EXPECT_EQ(digitaisGravadas("00000090"), "D|D|D");
  EXPECT_FALSE(FLeitorBiometrico()->OnResultado) << "nothing of the dialog stays on the shared reader";
  // A new inclusion starts without fingers.
  mensagens->responder(true);
  bt("BtCancelar")->click();
  bt("BtInc")->click();
  EXPECT_TRUE(j()->Digitais().vazia());
}

// With PARATLM.BIOCONSULTACADCLI "S" the consultation also opens the
// identification by finger: a recognised customer is shown as if typed; a
// cancelled identification leaves the consultation waiting for a code.
TEST_F(CadClieExtras, ConsultaPelaDigital)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME, DIGITAL1, DIGITAL2, DIGITAL3) values ('00000095', 'ZECA', 'C1', 'C1', "
           "'C1')");
  paratlm("BIOCONSULTACADCLI", "'S'");
  instalaLeitor();
  struct TCaso {
    const char* nome;
    bool cancela;
    const char* codigo;
    const char* cliente;
  };
  for (const TCaso& c : {TCaso{"Reconhecido", false, "00000095", "ZECA"}, TCaso{"Cancelado", true, "", ""}}) {
    SCOPED_TRACE(c.nome);
    int identificacoes = 0;
    respondeModal<TFSenhaBiometrica>([&](TFSenhaBiometrica* f) {
      ++identificacoes;
      f->show();
      processa();
      if (c.cancela) {
        f->btnBtCancelar()->click();
      } else {
        disp->le("C1");
        f->btnBtOk()->click();
      }
      return int(QDialog::Accepted);
    });
    abreClie();
    bt("BtCons")->click();
    EXPECT_EQ(identificacoes, 1);
    EXPECT_EQ(j()->Opcao(), "C");
    EXPECT_EQ(u()->CodCliente->text(), c.codigo);
    EXPECT_EQ(u()->Nome->text(), c.cliente);
    fecha();
  }
}

// Without the fingerprint windows installed the register behaves as with no
// reader: no enrolment button and no identification by finger, not even a
// notice.
TEST_F(CadClieExtras, SemJanelasDeDigitaisComoSemLeitor)
{
  TFCadClie::setCadastroDigitais({});
  TFCadClie::setIdentificacaoDigital({});
  paratlm("BIOCONSULTACADCLI", "'S'");
  instalaLeitor();
  int dialogos = 0;
  TExecutorModal::setExecutor([&](QDialog*) {
    ++dialogos;
    return int(QDialog::Rejected);
  });
  abreClie();
  EXPECT_FALSE(u()->BtCadDigitais->isVisibleTo(janela));
  bt("BtInc")->click();
  novasMensagens();
  // Nothing a user can press enrols fingers.
  EXPECT_FALSE(u()->BtCadDigitais->isVisibleTo(janela));
  EXPECT_TRUE(j()->Digitais().vazia());
  mensagens->responder(true);
  bt("BtCancelar")->click();
  novasMensagens();
  bt("BtCons")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(j()->Opcao(), "C");
  EXPECT_EQ(foco(), u()->CodCliente);
  EXPECT_EQ(dialogos, 0);
}

// ---- copy of a customer ------------------------------------------------------

class CopiaCadClie : public CadClieExtras {
protected:
  void SetUp() override
  {
    CadClieExtras::SetUp();
    executar("update PARACAD set DADOSOFTALMOLOGICOSCLI = 'S', GRAVARRECEITAS = 'P'");
    executar("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')");
    executar("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, CGCCPF, PESSOA_FJ, ENDERECO, BAIRRO, ESTADO, "
             "CODCIDADE, ATIVO, DIGITAL1, DIGITAL2, DIGITAL3) values ('00000080', 'ORIGINAL COMERCIO LTDA', 'ORIGINAL', "
             "'11222333000181', 'J', 'RUA DAS FLORES', 'CENTRO', 'SP', '03509', 'S', 'D', 'D', 'D')");
    executar("insert into CLIENTE (CODCLIENTE, NOME, ATIVO, CODCIDADE) values ('00000081', 'BETO', 'S', '03509')");
  }
  // "Pesquisa Cliente" answered with the customer found by the name typed,
  // or closed without a choice when none is given.
  void escolheNaPesquisa(const QString& nome)
  {
    respondeModal<TFPesqCliente>([nome](TFPesqCliente* p) {
      p->show();
      processa();
      if (nome.isEmpty()) {
        teste::clica(p, "BtSair");
        return int(QDialog::Rejected);
      }
      p->findChild<QLineEdit*>("Texto")->setText(nome);
      teste::clica(p, "BtOk");
      auto* grade = p->findChild<QAbstractItemView*>("Grade");
      const QRect celula = grade->visualRect(grade->model()->index(0, 0));
      QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
      return p->result();
    });
  }
  // The chosen customer's data without his identity, fingers and optical
  // consultations, in a new inclusion.
  void confereCopia()
  {
    EXPECT_EQ(j()->Opcao(), "I");
    EXPECT_EQ(j()->statusTexto(), QString::fromUtf8("Inclusão"));
    EXPECT_EQ(u()->Endereco->text(), "RUA DAS FLORES");
    EXPECT_EQ(u()->Bairro->text(), "CENTRO");
    EXPECT_EQ(u()->CodCidade->text(), "03509");
    EXPECT_EQ(u()->CodTipoPes->text(), "J");
    for (QLineEdit* e : {u()->Nome, u()->NomeFantasia, u()->CodCliente})
      EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_EQ(u()->CGCCPF->text().remove(QRegularExpression("[./-]")), "");
    EXPECT_TRUE(u()->CodCidade->isEnabled());
    EXPECT_TRUE(u()->Nome->isEnabled());
    EXPECT_TRUE(j()->Digitais().vazia()) << "the fingers would match two customers";
    EXPECT_EQ(u()->GridConsultas->rowCount(), 0) << "the consultations would move to the new customer";
    EXPECT_EQ(digitaisGravadas("00000080"), "D|D|D");
    EXPECT_EQ(FPesqCliente, nullptr);
    EXPECT_TRUE(VCodClientePesq.isEmpty());
  }
};

TEST_F(CopiaCadClie, BotaoSoComAsReceitas)
{
  executar("update PARACAD set GRAVARRECEITAS = 'C'");
  abreClie();
  EXPECT_FALSE(u()->btCopiaDados->isVisibleTo(j()));
  fecha();
  executar("update PARACAD set GRAVARRECEITAS = 'P'");
  abreClie();
  EXPECT_TRUE(u()->btCopiaDados->isVisibleTo(j()));
  EXPECT_FALSE(u()->btCopiaDados->isEnabled()) << "only with a customer on screen";
}

TEST_F(CopiaCadClie, DaConsultaParaUmaInclusaoSemDigitaisNemConsultas)
{
  abreClie();
  consulta("81");
  ASSERT_EQ(u()->Nome->text(), "BETO");
  ASSERT_TRUE(u()->btCopiaDados->isEnabled());
  // The optical consultations of the customer shown.
  u()->GridConsultas->setColumnCount(3);
  u()->GridConsultas->setRowCount(2);
  escolheNaPesquisa("ORIGINAL");
  u()->btCopiaDados->click();
  confereCopia();
  EXPECT_FALSE(u()->btCopiaDados->isEnabled());
}

// A copy asked for during an alteration switches to an inclusion first; a
// search left without a choice changes nothing.
TEST_F(CopiaCadClie, DuranteAlteracaoPassaParaInclusao)
{
  abreClie();
  altera("81");
  ASSERT_EQ(u()->Nome->text(), "BETO");
  escolheNaPesquisa({});
  j()->PCopiaDadosCliente();
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_EQ(u()->Nome->text(), "BETO");
  escolheNaPesquisa("ORIGINAL");
  j()->PCopiaDadosCliente();
  confereCopia();
}

// ---- the opener "OS" -----------------------------------------------------------

// Opened by another window to register one customer: the inclusion starts
// on showing; the saved code goes back to the opener and the window closes;
// a cancelled inclusion closes the window without a code.
TEST_F(CadClieExtras, OrigemOSIncluiEDevolveOCodigo)
{
  for (bool grava : {true, false}) {
    SCOPED_TRACE(grava ? "gravada" : "cancelada");
    QStringList recebidos;
    abreClieOS(recebidos);
    EXPECT_EQ(j()->Opcao(), "I");
    EXPECT_EQ(j()->statusTexto(), QString::fromUtf8("Inclusão"));
    EXPECT_TRUE(u()->BtOk->isEnabled());
    if (grava) {
      j()->PConcluiChamadaOS("00000123");
      EXPECT_EQ(j()->ChamadaOrigem(), "00000123");
    } else {
      mensagens->responder(true);
      bt("BtCancelar")->click();
    }
    EXPECT_EQ(recebidos, grava ? QStringList{"00000123"} : QStringList());
    EXPECT_EQ(novasMensagens().size(), grava ? 0 : 1) << "only the abandonment is asked";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull()) << "the window closes";
  }
  // Without the origin the window opens idle.
  abreClie();
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_EQ(j()->ChamadaOrigem(), "");
}

// ---- other windows -------------------------------------------------------------

// Each button shows only when its window is in the catalogue and its own
// setting allows it; the button opens that window.
struct TCasoJanelaCadClie {
  const char* chave;
  QStringList botoes;
  const char* condicao;  // what the setting needs, "" when nothing
};

class JanelasLigadasCadClie : public CadClieExtras, public ::testing::WithParamInterface<TCasoJanelaCadClie> {
protected:
  void atendeCondicao(const QString& condicao)
  {
    if (condicao == "FICHA") paratlm("EXIBEFICHACADASTRALCLIENTE", "'S'");
    if (condicao == "PST") TSessao::get()->setModulo("PST");
    if (condicao == "NFE") {
      executar("recreate table PARANFSE (CODEMPRESA varchar(2), TIPOAMBIENTE varchar(1))");
      executar("insert into PARANFSE values ('01', '2')");
    }
  }
  QStringList visiveis() const
  {
    QStringList v;
    for (const QString& b : GetParam().botoes)
      if (!j()->findChild<QAbstractButton*>(b)->isHidden()) v << b;  // set to show, on whichever tab
    return v;
  }
};

TEST_P(JanelasLigadasCadClie, VisivelComAJanelaNoCatalogo)
{
  const TCasoJanelaCadClie& c = GetParam();
  QList<QPointer<QWidget>> abertas;
  abreClie();
  EXPECT_EQ(visiveis(), QStringList()) << "no window in the catalogue";
  fecha();
  TCatalogoJanelas::registrar(c.chave, [&](QWidget* pai) {
    auto* w = new QWidget(pai);
    abertas << w;
    return w;
  });
  if (*c.condicao) {
    abreClie();
    EXPECT_EQ(visiveis(), QStringList()) << "the setting keeps it hidden";
    fecha();
    atendeCondicao(c.condicao);
  }
  abreClie();
  EXPECT_EQ(visiveis(), c.botoes);
  // Whatever the mode that enables it, the button opens its window.
  auto* botao = j()->findChild<QAbstractButton*>(c.botoes[0]);
  botao->setEnabled(true);
  botao->click();
  EXPECT_EQ(abertas.size(), 1);
  for (const auto& w : abertas) delete w.data();
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, JanelasLigadasCadClie,
  ::testing::Values(TCasoJanelaCadClie{"FCdClCli", {"BtIncluiStatus"}, ""},
                    TCasoJanelaCadClie{"FCdVende", {"BtIncluiVend", "BtIncluiVend2"}, ""},
                    TCasoJanelaCadClie{"FFiltroCl", {"BtLista", "BtProcura", "BtEtiqueta"}, ""},
                    TCasoJanelaCadClie{"FAutAbast", {"btContratoAbast"}, "PST"},
                    TCasoJanelaCadClie{"FCadPaises", {"btPaises"}, "NFE"}),
  [](const auto& info) { return std::string(info.param.chave); });

// The country fields belong to the installations that issue NF-e or NFS-e.
TEST_F(CadClieExtras, PaisSoComNotaEletronica)
{
  executar("recreate table PARANFSE (CODEMPRESA varchar(2), TIPOAMBIENTE varchar(1))");
  for (const char* ambiente : {"", "2"}) {
    executar("delete from PARANFSE");
    executar(QString("insert into PARANFSE values ('01', '%1')").arg(ambiente));
    abreClie();
    for (QWidget* w : {static_cast<QWidget*>(u()->lblPais), static_cast<QWidget*>(u()->CodPais),
                       static_cast<QWidget*>(u()->MostraPais)})
      EXPECT_EQ(w->isVisibleTo(u()->DadInic), *ambiente != 0) << w->objectName().toStdString() << " " << ambiente;
    fecha();
  }
}

// The training video of the screen "CLIENTE": the button only with a video;
// only web addresses are handed to the desktop.
TEST_F(CadClieExtras, VideoDeTreinamento)
{
  QList<QUrl> abertas;
  PDefineAbridorUrl([&](const QUrl& url) {
    abertas << url;
    return true;
  });
  // Without the link the update writes for the screen.
  executar("delete from VIDEOS_TREINAMENTO where NOME_FORM = 'CLIENTE'");
  abreClie();
  EXPECT_FALSE(u()->btnVideoTrei->isVisibleTo(j())) << "no video for the screen";
  fecha();
  struct TCaso {
    const char* url;
    bool aberta;
  };
  for (const TCaso& c : {TCaso{"https://videos.exemplo/clientes", true}, TCaso{" http://videos.exemplo/c ", true},
                         TCaso{"file:///etc/passwd", false}, TCaso{"javascript:alert(1)", false},
                         TCaso{"ftp://videos.exemplo/clientes", false}}) {
    SCOPED_TRACE(c.url);
    executar("delete from VIDEOS_TREINAMENTO");
    executar(QString("insert into VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) values ('CLIENTE', '%1')").arg(c.url));
    abertas.clear();
    abreClie();
    ASSERT_TRUE(u()->btnVideoTrei->isVisibleTo(j()));
    novasMensagens();
    u()->btnVideoTrei->click();
    EXPECT_EQ(abertas, c.aberta ? QList<QUrl>{QUrl(QString(c.url).trimmed())} : QList<QUrl>());
    EXPECT_EQ(novasMensagens(),
              c.aberta ? QStringList()
                       : QStringList{QString::fromUtf8("Ocorreu um erro ao tentar abrir a URL do vídeo\rO endereço \"") +
                                     c.url + QString::fromUtf8("\" não pôde ser aberto: apenas endereços http ou https "
                                                               "são aceitos.")});
    fecha();
  }
}

} // namespace
