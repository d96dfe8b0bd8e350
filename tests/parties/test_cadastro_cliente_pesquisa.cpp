// The customer window's search grid and its neighbouring customers, driven
// offscreen on a real database: F8 and the grid's columns, each filter kind
// (typed text never changes the statement), the failed search, the choice
// that ends in consultation or goes on with an alteration or a deletion, the
// neighbours by name and by code, and who may configure the search.
#include "UCadClieTeste.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList kBotoesPesqCadClie = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtAnterior", "BtProximo"};
const QString kSemClientesPesq = QString::fromUtf8("Não existem clientes cadastrados com esses dados.");

class PesquisaCadClie : public CadastroCliente {
protected:
  // Customers with names, trade names, e-mails, CPF/CNPJ and phones (one
  // stored with its punctuation, one cell phone with a hyphen, a quote in a
  // name); the walk-in customer of the window comes on top.
  void clientesVariados()
  {
    executar("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, EMAIL, CGCCPF, FONE, PREFIXCELULAR, CELULAR) values "
             "('00000010', 'MARIA DA SILVA', 'MERCADO CENTRAL', 'maria@exemplo.com.br', '12345678909', "
             "'(31)3333-4444', null, null)");
    executar("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, EMAIL, CGCCPF, FONE, PREFIXCELULAR, CELULAR) values "
             "('00000011', 'JOANA D''ARC', 'D''ARC MODAS', 'joana@exemplo.com.br', '98765432100', '3134445555', "
             "'31', '9988-7766')");
    executar("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, EMAIL, CGCCPF, FONE) values "
             "('00000012', 'ANA MARIA SOUZA', 'ANA CALCADOS', 'ana@exemplo.com.br', '11222333000181', null)");
    executar("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, EMAIL, CGCCPF, FONE) values "
             "('00000013', 'BRUNO LIMA', 'MERCADINHO BOM', 'bruno@exemplo.com.br', '12399988877', '1140041234')");
  }
  TDadosMemoria* resultado() const { return u()->GridCliente->dados(); }
  // Codes of the grid's rows, in their order.
  QStringList codigosDaGrade() const
  {
    QStringList r;
    for (int i = 0; i < resultado()->RecordCount(); ++i)
      r << resultado()->valor(i, "CODCLIENTE").toString().trimmed();
    return r;
  }
  QStringList camposDaGrade() const
  {
    QStringList r;
    for (int i = 0; i < u()->GridCliente->quantidadeColunas(); ++i) r << u()->GridCliente->campoColuna(i);
    return r;
  }
  // Types the text in the search line with the filter kind and runs it
  // (Enter, or the button for an empty text).
  void pesquisa(int filtro, const QString& texto)
  {
    u()->cbTipoFiltro->setCurrentIndex(filtro);
    u()->EdtPesquisa->setFocus();
    processa();
    digita(texto);
    if (texto.isEmpty())
      u()->BtLocalizar->click();
    else
      tecla(Qt::Key_Return, "\r");
  }
  // The grid's current row moved to the customer's and chosen with Enter.
  void escolhe(const QString& codigo)
  {
    const int linha = int(codigosDaGrade().indexOf(codigo));
    ASSERT_GE(linha, 0) << codigo.toStdString();
    u()->GridCliente->setRegistroAtual(linha);
    u()->GridCliente->setFocus();
    processa();
    tecla(Qt::Key_Return, "\r");
  }
};

TEST_F(PesquisaCadClie, F8AbreAGradeConfiguradaEEscVolta)
{
  executar("insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) values ('CLIENTE', "
           "'CODCLIENTE#NOME#DT_CADASTRO#CAMPOLIVRE1#CIDADE#', 0)");
  executar("update PARACAD set CAMPOLIVRECLIE1 = 'Placa'");
  executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODCIDADE, DT_CADASTRO, CAMPOLIVRE1) values "
           "('00000040', 'ZILDA', '03509', '2024-03-10', 'ABC1234')");
  abreClie();
  tecla(Qt::Key_F8);
  EXPECT_EQ(j()->Opcao(), "P");
  EXPECT_EQ(j()->statusTexto(), "Pesquisa");
  EXPECT_EQ(habilitados(kBotoesPesqCadClie), QStringList());
  EXPECT_FALSE(u()->PageCliente->isVisible());
  EXPECT_FALSE(u()->BtOk->isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{u()->BtVoltar, u()->LbPesquisa, u()->cbTipoFiltro,
                                                    u()->EdtPesquisa, u()->BtLocalizar, u()->GridCliente})
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_EQ(u()->LbPesquisa->text(), "Digite sua pesquisa:");
  EXPECT_EQ(foco(), u()->EdtPesquisa);
  EXPECT_EQ(camposDaGrade(), (QStringList{"CODCLIENTE", "NOME", "DT_CADASTRO", "CAMPOLIVRE1", "CIDADE"}));
  EXPECT_EQ(u()->GridCliente->coluna(3).titulo, "Placa");
  EXPECT_EQ(resultado()->RecordCount(), 0);

  // An empty text lists every customer by name.
  pesquisa(0, "");
  EXPECT_EQ(codigosDaGrade(), (QStringList{"00000000", "00000040"}));
  EXPECT_EQ(resultado()->valor(1, "CIDADE").toString(), "CAMPINAS");
  EXPECT_EQ(u()->GridCliente->coluna(2).largura,
            u()->GridCliente->fontMetrics().horizontalAdvance(" 99/99/9999 "));
  EXPECT_EQ(foco(), u()->GridCliente);
  EXPECT_EQ(j()->dicaTexto(), "Pressione <Enter> ou clique duas vezes para consultar os dados.     <ESC> Volta");

  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_EQ(j()->statusTexto(), "");
  EXPECT_EQ(j()->dicaTexto(), "");
  EXPECT_FALSE(u()->GridCliente->isVisible());
  EXPECT_FALSE(u()->BtVoltar->isVisible());
  EXPECT_FALSE(u()->EdtPesquisa->isVisible());
  EXPECT_TRUE(u()->PageCliente->isVisible());
  EXPECT_TRUE(u()->BtOk->isVisible());
  EXPECT_EQ(habilitados(kBotoesPesqCadClie), (QStringList{"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"}));
  EXPECT_TRUE(j()->isVisible());
}

// Each filter kind, as the user types it (capitals but for the e-mail). A
// quote finds its name, and no text changes the statement: it finds nothing.
TEST_F(PesquisaCadClie, CadaTipoDeFiltro)
{
  clientesVariados();
  abreClie();
  tecla(Qt::Key_F8);
  struct TCaso {
    int filtro;
    const char* digitado;
    const char* exibido;  // the search line before Enter
    QStringList codigos;  // empty: the "none found" warning
  };
  const QString injecao = QString::fromUtf8("X' OR '1'='1");
  const TCaso casos[] = {
    {0, "maria", "MARIA", {"00000010"}},
    {0, "MARIA DA", "MARIA DA", {"00000010"}},
    {1, "maria", "MARIA", {"00000012", "00000010"}},
    {2, "ANA@EXEMPLO.COM.BR", "ana@exemplo.com.br", {"00000012"}},
    {2, "ana@exemplo", "ana@exemplo", {}},
    {3, "MERC", "MERC", {"00000013", "00000010"}},
    {4, "123", "123", {"00000013", "00000010"}},
    {5, "33334444", "33334444", {"00000010"}},
    {5, "99887766", "99887766", {"00000011"}},
    {5, "(31)3333", "(31)3333", {"00000010"}},
    {0, "JOANA D'A", "JOANA D'A", {"00000011"}},
    {1, "D'ARC", "D'ARC", {"00000011"}},
    {3, "D'ARC M", "D'ARC M", {"00000011"}},
    {0, "", "", {"00000012", "00000013", "00000000", "00000011", "00000010"}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::to_string(c.filtro) + " " + c.digitado);
    u()->cbTipoFiltro->setCurrentIndex(c.filtro);
    u()->EdtPesquisa->setFocus();
    processa();
    digita(QString::fromUtf8(c.digitado));
    EXPECT_EQ(u()->EdtPesquisa->text(), QString::fromUtf8(c.exibido));
    if (*c.digitado)
      tecla(Qt::Key_Return, "\r");
    else
      u()->BtLocalizar->click();
    EXPECT_EQ(codigosDaGrade(), c.codigos);
    EXPECT_EQ(novasMensagens(), c.codigos.isEmpty() ? QStringList{kSemClientesPesq} : QStringList());
    EXPECT_EQ(foco(), c.codigos.isEmpty() ? static_cast<QWidget*>(u()->EdtPesquisa) : u()->GridCliente);
    EXPECT_EQ(u()->EdtPesquisa->text(), "");
  }
  // Texts that would rewrite a condition pasted into it find nothing, in
  // every kind.
  for (int filtro = 0; filtro < u()->cbTipoFiltro->count(); ++filtro)
    for (const QString& texto : {injecao, QString::fromUtf8("' or ''='"), QString::fromUtf8("%' or FONE like '%")}) {
      SCOPED_TRACE(std::to_string(filtro) + " " + texto.toStdString());
      pesquisa(filtro, texto);
      EXPECT_EQ(codigosDaGrade(), QStringList());
      EXPECT_EQ(novasMensagens(), QStringList{kSemClientesPesq});
    }
}

// A search whose reading fails shows the error and leaves the grid empty,
// also after a search that found rows.
TEST_F(PesquisaCadClie, PesquisaQueFalhaDeixaAGradeVazia)
{
  executar("alter table CLIENTE add QUEBRA computed by (IIF(NOME starting with 'ERRO', CAST(NOME AS INTEGER), 0))");
  executar("insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) values ('CLIENTE', 'CODCLIENTE#NOME#QUEBRA#', 0)");
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000050', 'ERRO DE LEITURA')");
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000051', 'ELIAS')");
  abreClie();
  tecla(Qt::Key_F8);
  for (const char* texto : {"ERRO", ""}) {
    SCOPED_TRACE(texto);
    pesquisa(1, "LIA");
    EXPECT_EQ(codigosDaGrade(), QStringList{"00000051"});
    pesquisa(0, texto);
    EXPECT_EQ(novasMensagens(), QStringList{"Erro na pesquisa de clientes."});
    EXPECT_EQ(resultado()->RecordCount(), 0);
    EXPECT_EQ(u()->GridCliente->model()->rowCount(), 0);
    EXPECT_EQ(foco(), u()->EdtPesquisa);
  }
}

TEST_F(PesquisaCadClie, EscolhaDaPesquisaTerminaEmConsulta)
{
  clientesVariados();
  abreClie();
  tecla(Qt::Key_F8);
  pesquisa(1, "MARIA");
  escolhe("00000010");
  EXPECT_EQ(j()->Opcao(), "C");
  EXPECT_EQ(j()->dicaTexto(), "");
  EXPECT_EQ(u()->CodCliente->text(), "00000010");
  EXPECT_EQ(u()->Nome->text(), "MARIA DA SILVA");
  EXPECT_FALSE(u()->Nome->isEnabled());
  EXPECT_FALSE(u()->GridCliente->isVisible());
  EXPECT_FALSE(u()->BtVoltar->isVisible());
  EXPECT_TRUE(u()->PageCliente->isVisible());
  EXPECT_EQ(u()->PageCliente->currentWidget(), u()->DadInic);
  EXPECT_EQ(foco(), u()->BtCancelar);
  EXPECT_FALSE(u()->BtOk->isEnabled());
  EXPECT_EQ(habilitados(kBotoesPesqCadClie), (QStringList{"BtAlt", "BtExc", "BtAnterior", "BtProximo"}));
  EXPECT_EQ(u()->PNomeCliente->text(), "00000010 - MARIA DA SILVA");

  // A double click chooses too.
  bt("BtCancelar")->click();
  tecla(Qt::Key_F8);
  pesquisa(0, "BRUNO");
  QWidget* visor = u()->GridCliente->viewport();
  const QPoint celula = u()->GridCliente->visualRect(u()->GridCliente->model()->index(0, 0)).center();
  QTest::mouseClick(visor, Qt::LeftButton, {}, celula);
  EXPECT_EQ(j()->Opcao(), "P") << "a single click does not choose";
  QTest::mouseDClick(visor, Qt::LeftButton, {}, celula);
  EXPECT_EQ(j()->Opcao(), "C");
  EXPECT_EQ(u()->Nome->text(), "BRUNO LIMA");
}

// The grid opened from an alteration, a deletion or a consultation (a
// CPF/CNPJ shared by two customers) returns the choice to that operation: a
// deletion asks about the customer chosen at once.
TEST_F(PesquisaCadClie, EscolhaVoltaAOperacaoEmCurso)
{
  clientesVariados();
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF) values ('00000014', 'MARIA DA SILVA FILHA', '12345678909')");
  abreClie();
  struct TCaso {
    const char* botao;
    const char* opcao;
    const char* status;
    bool editavel;
    bool exclui;
  };
  for (const TCaso& c : {TCaso{"BtAlt", "A", "Alteração", true, false}, TCaso{"BtExc", "E", "Exclusão", false, true},
                         TCaso{"BtCons", "C", "Consulta", false, false}}) {
    SCOPED_TRACE(c.botao);
    bt(c.botao)->click();
    novasMensagens();
    saiCom(u()->CGCCPF, "12345678909");
    EXPECT_EQ(novasMensagens(),
              QStringList{QString::fromUtf8("Este CNPJ/CPF está associado a mais de um cliente.\rSerá aberta a "
                                            "pesquisa de clientes para que você possa escolher qual cliente será "
                                            "selecionado.")});
    EXPECT_TRUE(u()->GridCliente->isVisible());
    EXPECT_FALSE(u()->PageCliente->isVisible());
    EXPECT_EQ(j()->Opcao(), c.opcao);
    EXPECT_EQ(j()->statusTexto(), QString::fromUtf8(c.status));
    EXPECT_EQ(u()->cbTipoFiltro->currentIndex(), 4);
    EXPECT_EQ(codigosDaGrade(), (QStringList{"00000010", "00000014"}));
    if (c.exclui) {
      // Declined: the window goes back to idle and both customers stay.
      mensagens->responder(false);
      novasMensagens();
      escolhe("00000014");
      EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Confirma exclusão deste cliente?")});
      EXPECT_EQ(j()->Opcao(), "");
      EXPECT_EQ(contagem("select count(*) from CLIENTE where CODCLIENTE in ('00000010', '00000014')"), 2);
      continue;
    }
    escolhe("00000014");
    EXPECT_EQ(j()->Opcao(), c.opcao);
    EXPECT_EQ(j()->statusTexto(), QString::fromUtf8(c.status));
    EXPECT_EQ(u()->CodCliente->text(), "00000014");
    EXPECT_EQ(u()->Nome->text(), "MARIA DA SILVA FILHA");
    EXPECT_EQ(u()->Nome->isEnabled(), c.editavel);
    EXPECT_FALSE(u()->CodCliente->isEnabled());
    EXPECT_FALSE(u()->GridCliente->isVisible());
    EXPECT_TRUE(u()->PageCliente->isVisible());
    EXPECT_TRUE(u()->BtCancelar->isEnabled());
    if (c.editavel) mensagens->responder(true);
    bt("BtCancelar")->click();
    EXPECT_EQ(j()->Opcao(), "");
  }
}

// Customers of equal names go by code; codes beginning with "F" are never
// reached. From the grid the neighbours go by name, from a typed code in a
// consultation by code.
TEST_F(PesquisaCadClie, AnteriorEProximoPorNomeEPorCodigo)
{
  for (const char* sql : {"('00000030', 'CARLOS')", "('00000021', 'BEATRIZ')", "('00000025', 'BEATRIZ')",
                          "('00000022', 'DANIELA')", "('F0000001', 'BEATRIZ')", "('F0000002', 'BRUNO')"})
    executar(QString("insert into CLIENTE (CODCLIENTE, NOME) values %1").arg(sql));
  abreClie();
  executar("delete from CLIENTE where CODCLIENTE = '00000000'");
  const auto caminha = [this](const char* botao, const QString& fim) {
    QStringList r;
    for (int i = 0; i < 6 && novasMensagens().isEmpty(); ++i) {
      bt(botao)->click();
      r << u()->CodCliente->text();
    }
    EXPECT_EQ(ultimaMensagem(), fim);
    return r;
  };
  const QString semProximo = QString::fromUtf8("Próximo cliente não encontrado.");
  const QString semAnterior = QString::fromUtf8("Cliente anterior não encontrado.");

  tecla(Qt::Key_F8);
  pesquisa(0, "");
  escolhe("00000021");
  EXPECT_EQ(caminha("BtProximo", semProximo), (QStringList{"00000025", "00000030", "00000022", "00000022"}));
  EXPECT_EQ(u()->PNomeCliente->text(), "00000022 - DANIELA");
  EXPECT_EQ(caminha("BtAnterior", semAnterior), (QStringList{"00000030", "00000025", "00000021", "00000021"}));
  EXPECT_EQ(u()->Nome->text(), "BEATRIZ");
  bt("BtCancelar")->click();

  bt("BtCons")->click();
  digita("21");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(u()->Nome->text(), "BEATRIZ");
  EXPECT_EQ(caminha("BtProximo", semProximo), (QStringList{"00000022", "00000025", "00000030", "00000030"}));
  EXPECT_EQ(caminha("BtAnterior", semAnterior), (QStringList{"00000025", "00000022", "00000021", "00000021"}));
  // With the history in view, it follows the neighbour shown.
  QTabBar* abas = u()->PageCliente->findChild<QTabBar*>();
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(u()->PageCliente->indexOf(u()->Historico)).center());
  ASSERT_EQ(u()->PageCliente->currentWidget(), u()->Historico);
  TFHistoricoCli* historico = j()->findChild<TFHistoricoCli*>();
  ASSERT_NE(historico, nullptr);
  EXPECT_EQ(historico->CodCliente(), "00000021");
  bt("BtProximo")->click();
  EXPECT_EQ(u()->CodCliente->text(), "00000022");
  EXPECT_EQ(historico->CodCliente(), "00000022");
}

// "Configurar Pesquisa" on the grid: MESTRE and ADMIN configure the columns,
// which the grid then shows; anyone else is told no.
TEST_F(PesquisaCadClie, ConfigurarPesquisaSoParaMestreEAdmin)
{
  clientesVariados();
  struct TCaso {
    const char* usuario;
    bool configura;
  };
  for (const TCaso& c : {TCaso{"JOAO", false}, TCaso{"ADMIN", true}, TCaso{"MESTRE", true}}) {
    SCOPED_TRACE(c.usuario);
    executar("delete from CONFPESQUISA");
    QString janelaAberta;
    TExecutorModal::setExecutor([this, &janelaAberta](QDialog* d) {
      janelaAberta = d->windowTitle();
      executar("update or insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) values ('CLIENTE', 'NOME#EMAIL#', 0) "
               "matching (TABELA)");
      d->done(QDialog::Accepted);
      return d->result();
    });
    abreClie();
    UsuarioAtual = c.usuario;
    tecla(Qt::Key_F8);
    const QStringList antes = camposDaGrade();
    u()->GridCliente->findChild<QAction*>("Pesquisa")->trigger();
    if (c.configura) {
      EXPECT_EQ(janelaAberta, QString::fromUtf8("Configuração de Pesquisa"));
      EXPECT_EQ(novasMensagens(), QStringList());
      EXPECT_EQ(camposDaGrade(), (QStringList{"NOME", "EMAIL"}));
      EXPECT_EQ(foco(), u()->EdtPesquisa);
      pesquisa(2, "bruno@exemplo.com.br");
      EXPECT_EQ(codigosDaGrade(), QStringList{"00000013"});
    } else {
      EXPECT_EQ(janelaAberta, "");
      EXPECT_EQ(novasMensagens(),
                QStringList{QString::fromUtf8("Você não tem acesso a configuração dos campos de pesquisa.")});
      EXPECT_EQ(camposDaGrade(), antes);
      EXPECT_EQ(foco(), u()->EdtPesquisa);
    }
    fecha();
  }
}

} // namespace
