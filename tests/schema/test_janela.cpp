// The update window driven headless: a run without errors ends the program,
// error rows keep the window open, the offline-integration question, the
// primary-key audit, and the close box refused while a run is going on.
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "UEsquemaTeste.h"
#include "schema/UFrmAtualizaBD.h"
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
    TFrmAtualizaBD::setAoFinalizarPrograma([this] { ++finalizou; });
    janela = new TFrmAtualizaBD();
    janela->show();
  }
  void TearDown() override
  {
    delete janela.data();
    TFrmAtualizaBD::setAoFinalizarPrograma([] {});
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
  EXPECT_TRUE(janela->findChild<QLabel*>("LabelMensagem")->text().startsWith("Outros usuários estão conectados"));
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

TEST_F(JanelaAtualizacao, IntegracaoOfflinePerguntaAntes)
{
  sql("UPDATE PARAWEB SET CODEMPRESALOCAL = '01'");
  roteiro->responder(false);
  atualizar();
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->caixas()[0].titulo, "Confirmação");
  EXPECT_TRUE(roteiro->caixas()[0].texto.startsWith("Atenção!\r\rExiste integração offline configurada"));
  EXPECT_TRUE(roteiro->ultimaPadraoNao()) << "\"&Não\" é o botão padrão";
  EXPECT_FALSE(janela->atualizacaoConcluida()) << "com Não nada é executado";
  EXPECT_TRUE(janela->findChild<QPushButton*>("BtOk")->isEnabled());

  roteiro->responder(true);
  atualizar();
  EXPECT_EQ(finalizou, 1);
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
