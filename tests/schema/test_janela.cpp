// The update window driven headless: a run without errors ends the program,
// error rows keep the window open, the offline-integration question, the
// primary-key audit, and the close box refused while a run is going on.
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "UEsquemaTeste.h"
#include "schema/UFrmAtualizaBD.h"
#include "schema/UArquivosComplementares.h"
#include "fiscal/deploy/UAtualizarNFe.h"
#include "core/bd/UConexao.h"
#include "core/bd/UInjecaoFalhas.h"
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

class JanelaAtualizacao : public EsquemaTeste {
protected:
  void SetUp() override
  {
    EsquemaTeste::SetUp();
    finalizou = 0;
    PRegistraArquivosComplementares();
    TFrmAtualizaBD::setAoFinalizarPrograma([this] { ++finalizou; });
    janela = new TFrmAtualizaBD();
    janela->show();
  }
  void TearDown() override
  {
    delete janela.data();
    TFrmAtualizaBD::setAoFinalizarPrograma([] {});
    TArquivosComplementares::PLimpa();
    EsquemaTeste::TearDown();
  }
  void atualizar() { janela->findChild<QPushButton*>("BtOk")->click(); }
  QStringList textos() const
  {
    QStringList r;
    for (const auto& c : roteiro->caixas()) r << c.texto;
    return r;
  }
  QStringList linhasDeErro() const
  {
    QStringList r;
    const QAbstractItemModel* m = janela->TabErro();
    for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, 0).data().toString() + " | " + m->index(i, 1).data().toString();
    return r;
  }

  QPointer<TFrmAtualizaBD> janela;
  int finalizou = 0;
};

TEST_F(JanelaAtualizacao, ControlesEPainelDoBanco)
{
  EXPECT_EQ(janela->windowTitle(), "Atualização do Banco de Dados");
  EXPECT_EQ(janela->objectName(), "FrmAtualizaBD");
  EXPECT_EQ(janela->size(), QSize(713, 498));
  EXPECT_EQ(TFrmAtualizaBD::FrmAtualizaBD, janela.data());
  EXPECT_EQ(janela->findChild<QPushButton*>("BtOk")->text(), "&Atualizar");
  EXPECT_EQ(janela->findChild<QPushButton*>("BtCancelar")->text(), "&Sair");
  EXPECT_EQ(janela->findChild<QLabel*>("LabelMensagem")->text(),
            "Outros usuários estão conectados ao banco de dados. Executar a atualização nesta circunstância pode gerar "
            "danos ao banco de dados. É aconselhável solicitar aos usuários que encerrem suas conexões antes de executar "
            "a atualização da base de dados.");
  const QAbstractItemModel* m = janela->findChild<QTableView*>("dbgTransacao")->model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Rotina");
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Descrição do Erro");
  EXPECT_EQ(janela->textoPainel(1), "Conectado ao banco: " + caminhoBanco());
}

TEST_F(JanelaAtualizacao, ExecucaoSemErrosEncerraOPrograma)
{
  atualizar();
  ASSERT_EQ(textos().size(), 2) << textos().join(QChar(10)).toStdString();
  EXPECT_TRUE(textos()[0].startsWith("Fim das atualizações")) << textos()[0].toStdString();
  EXPECT_EQ(textos()[1], "O sistema será finalizado para que as alterações façam efeito.");
  EXPECT_EQ(finalizou, 1);
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isNull()) << "a janela é liberada ao fechar";
  EXPECT_EQ(TFrmAtualizaBD::FrmAtualizaBD, nullptr);
}

TEST_F(JanelaAtualizacao, LinhasDeErroMantemAJanelaAteSair)
{
  usaDicionario("<DicionarioDeDados><Tabelas><Tabela Nome=");
  atualizar();
  const QStringList linhas = linhasDeErro();
  ASSERT_EQ(linhas.size(), 3) << linhas.join('\n').toStdString();
  for (const QString& l : linhas) {
    EXPECT_TRUE(l.startsWith("Validação Estrutura | Falha na validação: ")) << l.toStdString();
    EXPECT_LE(l.section(" | ", 1).size(), 100) << "textos cortados em 100 caracteres";
  }
  EXPECT_TRUE(janela->isVisible());
  EXPECT_TRUE(janela->findChild<QPushButton*>("BtOk")->isEnabled());
  EXPECT_TRUE(janela->atualizacaoConcluida());
  EXPECT_EQ(finalizou, 0);

  janela->findChild<QPushButton*>("BtCancelar")->click();
  EXPECT_EQ(finalizou, 1);
  EXPECT_EQ(textos().last(), "O sistema será finalizado para que as alterações façam efeito.");
}

// The offline integration is configured when PARAWEB.CODEMPRESALOCAL or
// INTEGMAQUINA.MAQUINA of the first row is filled: then the run asks first,
// and "&Não" changes nothing; a column that cannot be read warns and the run
// goes on.
TEST_F(JanelaAtualizacao, IntegracaoOfflinePerguntaAntes)
{
  const QString pergunta = "Atenção!\r\rExiste integração offline configurada nesta base de dados. \rÉ obrigatória a "
                           "atualização de todas as filiais/caixas com esta mesma versão do sistema.\r\rDeseja continuar?";
  const QString inconsistencia = "Atenção!\r\rExistem campos de integração offline com inconsistência nesta base de "
                                 "dados. \rFavor entrar em contato com o suporte para verificar o problema.\r\rA "
                                 "atualização da base de dados irá continuar.";
  struct {
    const char* caso;
    const char* preparo;
    int resposta; // -1: no question expected; 0 "&Não"; 1 "&Sim"
    bool aviso;   // the inconsistency warning first
  } casos[] = {
    {"Não com PARAWEB preenchida", "UPDATE PARAWEB SET CODEMPRESALOCAL = '01'", 0, false},
    {"Sim com PARAWEB preenchida", "", 1, false},
    {"campos em branco", "UPDATE PARAWEB SET CODEMPRESALOCAL = '  '; INSERT INTO INTEGMAQUINA (ORDEM, MAQUINA) VALUES (1, ' ')",
     -1, false},
    {"Não com INTEGMAQUINA preenchida", "UPDATE INTEGMAQUINA SET MAQUINA = 'CAIXA1'", 0, false},
    {"coluna ilegível", "DELETE FROM INTEGMAQUINA; RECREATE TABLE PARAWEB (ID INTEGER, CODEMPRESALOCAL COMPUTED BY (CAST('X' AS INTEGER))); "
                    "INSERT INTO PARAWEB (ID) VALUES (1)",
     -1, true},
    {"sem a tabela PARAWEB", "DROP TABLE PARAWEB", -1, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (*c.preparo) sql(QString::fromUtf8(c.preparo));
    if (janela.isNull()) {
      janela = new TFrmAtualizaBD();
      janela->show();
    }
    const int caixasAntes = int(roteiro->caixas().size());
    const int finalizouAntes = finalizou;
    const QString antes = c.resposta == 0 ? retrato() : QString();
    if (c.resposta >= 0) roteiro->responder(c.resposta == 1);
    atualizar();
    QStringList vistas;
    for (int i = caixasAntes; i < roteiro->caixas().size(); ++i) vistas << roteiro->caixas()[i].texto;
    ASSERT_FALSE(vistas.isEmpty());
    if (c.resposta >= 0) {
      EXPECT_EQ(vistas.first(), pergunta);
      EXPECT_EQ(roteiro->caixas()[caixasAntes].titulo, "Confirmação");
      EXPECT_EQ(roteiro->caixas()[caixasAntes].tipo, TTipoMensagem::Confirmacao);
      EXPECT_TRUE(roteiro->ultimaPadraoNao()) << "\"&Não\" é o botão padrão";
    } else {
      EXPECT_FALSE(vistas.contains(pergunta));
    }
    if (c.aviso) {
      EXPECT_EQ(vistas.first(), inconsistencia);
      EXPECT_EQ(roteiro->caixas()[caixasAntes].tipo, TTipoMensagem::Alerta);
    }
    if (c.resposta == 0) {
      EXPECT_EQ(vistas.size(), 1) << vistas.join('\n').toStdString();
      EXPECT_FALSE(janela->atualizacaoConcluida()) << "com Não nada é executado";
      EXPECT_TRUE(janela->findChild<QPushButton*>("BtOk")->isEnabled());
      EXPECT_EQ(retrato(), antes);
    } else {
      EXPECT_TRUE(vistas.contains("Fim das atualizações")) << vistas.join('\n').toStdString();
      EXPECT_EQ(finalizou, finalizouAntes + (janela.isNull() || !janela->isVisible() ? 1 : 0));
      if (!janela.isNull() && janela->isVisible()) {
        // error rows kept it open: it goes, ending the program
        janela->close();
        EXPECT_EQ(finalizou, finalizouAntes + 1);
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // before any login, the run works for the first branch that exists
  ASSERT_TRUE(TSessao::get()->existeFilialLogada());
  EXPECT_EQ(TSessao::get()->getFilialLogada()->GetCodempresa(), "01");
}

TEST_F(JanelaAtualizacao, AuditoriaDeChavesPrimarias)
{
  // A dictionary that does not describe the audited tables, so that the
  // repair leaves them as the test made them.
  usaDicionario("<DicionarioDeDados Version=\"1.0\"><Tabelas><Tabela Nome=\"SCRIPTS\"><Campos>"
                "<Campo Nome=\"SCRIPT\" Dominio=\"VARCHAR40\" Obrigatorio=\"S\"/></Campos>"
                "<PK><Campo Nome=\"SCRIPT\"/></PK></Tabela></Tabelas></DicionarioDeDados>");
  // The removal of an order's forecasts reads both payables tables: it and
  // the invoice triggers that call it go first, and so does the cost
  // centre's guard, which reads DOCUPAG.
  sql("DROP TRIGGER ATUALOCITENS_I; DROP TRIGGER ATUALOCITENSMAT_I; DROP PROCEDURE PEXCLUI_PREVISOES_OC; "
      "DROP TRIGGER CENTROCUSTO_BD0");
  sql("RECREATE TABLE DOCUPAG (ID INTEGER); RECREATE TABLE MOVIPAG (ID INTEGER NOT NULL PRIMARY KEY); "
      "RECREATE TABLE BOMBAS (ID INTEGER)");
  atualizar();
  EXPECT_TRUE(textos().contains("Existem tabelas que estão sem chaves primárias. Favor, contactar imediatamente o "
                                "suporte técnico.\rTabelas: DOCUPAG, BOMBAS."))
    << textos().join('\n').toStdString();
  EXPECT_EQ(TFrmAtualizaBD::tabelasAuditoriaChaves("PAG").size(), 57);
  EXPECT_EQ(TFrmAtualizaBD::tabelasAuditoriaChaves("ETG").size(), 59);
}

// Failures that end a run: the audit's ends it after its message, without
// "Fim das atualizações", and as the run got past the companion files leaving
// the window still ends the program; one that escapes the newer run (the
// parameter columns kept aside before the repair) or the companion files'
// transaction is shown as an error, and the window can be left without
// ending the program.
TEST_F(JanelaAtualizacao, FalhasQueEncerramAExecucao)
{
  // Brought up to date first: the next runs execute the same statements.
  atualizar();
  ASSERT_EQ(finalizou, 1);
  const auto novaJanela = [&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    janela = new TFrmAtualizaBD();
    janela->show();
  };
  novaJanela();
  TConexaoBanco* compartilhada = TConexao::get()->getConexao();
  TInjecaoFalhas::armar(0, compartilhada);
  atualizar();
  TInjecaoFalhas::desarmar();
  const QStringList comandos = TInjecaoFalhas::textos();
  ASSERT_EQ(finalizou, 2);
  const auto primeiro = [&](const QString& trecho) {
    for (int i = 0; i < comandos.size(); ++i)
      if (comandos[i].simplified().contains(trecho)) return i + 1;
    return 0;
  };

  struct {
    const char* caso;
    const char* comando; // a piece of the statement made to fail
    const char* caixa;   // how the one box of the run begins
    TTipoMensagem tipo;
    bool concluida;
  } casos[] = {
    {"auditoria", "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'",
     "Houve um erro ao validar Chaves Primárias das tabelas!\rMotivo: ", TTipoMensagem::Alerta, true},
    {"falha que escapa da execução", "UPDATE PARACAD SET CODMOEDADOLAR=NULL", "Falha injetada", TTipoMensagem::Erro,
     false},
    // The companion files' transaction rolled back and its error raised again.
    {"arquivos complementares", "DELETE FROM CONFCTEIMPORTACAO WHERE VERSAOLAYOUT", "Falha injetada",
     TTipoMensagem::Erro, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const int n = primeiro(QString::fromUtf8(c.comando));
    ASSERT_GT(n, 0) << c.comando;
    novaJanela();
    const int caixasAntes = int(roteiro->caixas().size());
    const int finalizouAntes = finalizou;
    TInjecaoFalhas::armar(n, compartilhada);
    atualizar();
    TInjecaoFalhas::desarmar();
    ASSERT_TRUE(TInjecaoFalhas::disparou());
    EXPECT_EQ(TInjecaoFalhas::comandoFalho().toStdString(), comandos[n - 1].toStdString());
    QStringList vistas;
    for (int i = caixasAntes; i < roteiro->caixas().size(); ++i) vistas << roteiro->caixas()[i].texto;
    ASSERT_EQ(vistas.size(), 1) << vistas.join('\n').toStdString();
    EXPECT_TRUE(vistas[0].startsWith(QString::fromUtf8(c.caixa))) << vistas[0].toStdString();
    EXPECT_EQ(roteiro->caixas().last().tipo, c.tipo);
    EXPECT_TRUE(janela->isVisible()) << "a execução terminou antes do fim";
    EXPECT_TRUE(janela->findChild<QPushButton*>("BtOk")->isEnabled());
    EXPECT_EQ(janela->atualizacaoConcluida(), c.concluida);
    EXPECT_FALSE(janela->executando());
    EXPECT_EQ(finalizou, finalizouAntes);

    janela->findChild<QPushButton*>("BtCancelar")->click();
    EXPECT_TRUE(janela.isNull() || !janela->isVisible());
    EXPECT_EQ(finalizou, finalizouAntes + (c.concluida ? 1 : 0));
    if (c.concluida) EXPECT_EQ(roteiro->ultimoTexto(), "O sistema será finalizado para que as alterações façam efeito.");
    else EXPECT_EQ(int(roteiro->caixas().size()), caixasAntes + 1);
  }
}

TEST_F(JanelaAtualizacao, FecharDuranteAExecucaoERecusado)
{
  bool visivelDuranteAExecucao = false;
  bool executando = false;
  // Runs at the first pass of the message loop inside the run.
  QTimer::singleShot(0, janela.data(), [&] {
    executando = janela->executando();
    janela->close();
    janela->findChild<QPushButton*>("BtCancelar")->click();
    visivelDuranteAExecucao = janela->isVisible();
  });
  atualizar();
  EXPECT_TRUE(executando);
  EXPECT_TRUE(visivelDuranteAExecucao);
  EXPECT_EQ(textos().count("O Processo de atualização está em execução e não poderá ser finalizado."), 2);
  EXPECT_EQ(finalizou, 1) << "a execução terminou normalmente";
}

TEST_F(JanelaAtualizacao, OutraMaquinaAtualizandoRecusaAntesDeTudo)
{
  sql("UPDATE PARADIV SET CAMPOINTEGER = 1 WHERE ID_DESCRICAO = 'ATUALIZANDO_BD';"
      "UPDATE PARADIV SET CAMPOSTRING = 'CAIXA2' WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD'");
  const QString antes = retrato();
  atualizar();
  EXPECT_EQ(textos(), QStringList{"A base de dados está sendo atualizada pela máquina \"CAIXA2\".\rAguarde o fim "
                                  "dessa atualização e tente novamente."});
  EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Erro);
  EXPECT_TRUE(linhasDeErro().isEmpty());
  EXPECT_FALSE(janela->atualizacaoConcluida());
  EXPECT_TRUE(janela->findChild<QPushButton*>("BtOk")->isEnabled()) << "pode tentar de novo";
  EXPECT_EQ(finalizou, 0);
  EXPECT_EQ(retrato(), antes);
}
