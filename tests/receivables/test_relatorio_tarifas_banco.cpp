// The bank tariff report window on a real database: the filters as a table
// (period, customer, bank, document, occurrence; values that would change
// the statement), the whole printed text as golden text (a tariff without
// its description, one of a receivable deleted left out, totals), the
// refusals of the fields, the customer search, Esc and the filters cleared
// after each print, and the return window's button opening it.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UDestinoImpressaoTeste.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "receivables/URegistroJanelasReceivables.h"
#include "receivables/bankreturnwindow/UFProcRet.h"
#include "receivables/bankreturnwindow/UFRelTarifasBan.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class RelTarifasBanco : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TituloSistema = "CONTAS A RECEBER";
    NomeFilialAtual = "MATRIZ";
    EmpresaAtual = "01";
    TPrintFast::setRelogio([] { return QDateTime(QDate(2024, 5, 2), QTime(9, 30)); });
    m_arquivo = QFileInfo(caminhoBanco()).absolutePath() + "/tarifas.prn";
    for (const QString& sql : QStringList{
           "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000007', 'JOAQUIM DA SILVA COMERCIO E TRANSPORTES')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000008', 'MARIA')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0237', 'BANCO DOIS')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0341', 'BANCO TRES')",
           "INSERT INTO CONFRETBANCOMTARIFA (CODBANCO, CODRETBAN, CODMOTIVO, DESCRICAO) VALUES ('0001', '06', '00', "
           "'LIQUIDACAO NORMAL COM TARIFA')",
           QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FRelTari', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(m_arquivo),
         })
      executar(sql);
    receber("DP0001", "00000007", 1500.75);
    receber("DP0002", "00000007", 100);
    receber("RL0003", "00000008", 12345.67);
    tarifa("DP0001", "DP", "00000007", "2024-04-10", "0001", "06", "00", 2.5);
    tarifa("DP0002", "DP", "00000007", "2024-04-12", "0237", "02", "00", 1.2);
    tarifa("RL0003", "RL", "00000008", "2024-05-02", "0001", "06", "00", 3);
    // Its receivable was deleted: never listed.
    tarifa("DP0009", "DP", "00000007", "2024-04-11", "0001", "06", "00", 9);
    PRegistraJanelasReceivables();
  }
  void TearDown() override
  {
    TPrintFast::setRelogio({});
    TExecutorModal::PRestaura();
    TesteCadastro::TearDown();
  }
  void receber(const QString& codigo, const QString& cliente, double valor)
  {
    executar(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, "
                            "DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA) VALUES ('01', "
                            "'%1', '%2', '%3', '2024-02-01', '2024-03-01', %4, 0, 0, '1', '1', '01')")
               .arg(codigo.left(2), codigo, cliente, QString::number(valor, 'f', 2)));
  }
  void tarifa(const QString& docto, const QString& tipo, const QString& cliente, const QString& data,
              const QString& banco, const QString& ocorrencia, const QString& motivo, double valor)
  {
    executar(QStringLiteral("INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, "
                            "CODBANCO, CODRETBAN, CODMOTIVO, VALOR) VALUES ('01', '%1', '%2', '%3', '%4', '%5', '%6', "
                            "'%7', %8)")
               .arg(docto, tipo, cliente, data, banco, ocorrencia, motivo, QString::number(valor, 'f', 2)));
  }
  // Opened as "&Rel. Tarifas" of the return window opens it.
  void abreJanela()
  {
    abre<TFRelTarifasBan>([] {
      return static_cast<TFRelTarifasBan*>(TCatalogoJanelas::criar(QStringLiteral("FRelTarifasBan"), nullptr));
    });
    rel()->motor()->ForcarGuardarConteudo = true;
  }
  TFRelTarifasBan* rel() { return static_cast<TFRelTarifasBan*>(janela.data()); }
  // The destination dialog answers with the button given; the customer
  // search chooses `m_pesquisado`.
  void destino(const QString& botao)
  {
    TExecutorModal::setExecutor([this, botao](QDialog* d) {
      if (qobject_cast<TFPesqCliente*>(d)) {
        ++m_pesquisas;
        VCodClientePesq = m_pesquisado;
        VNomeClientePesq = m_pesquisado.isEmpty() ? QString() : QStringLiteral("MARIA");
        return int(m_pesquisado.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
      }
      return teste::respondeDestino(d, botao, m_destinos);
    });
  }
  void enter(QWidget* campo)
  {
    campo->setFocus();
    teclaEm(campo, Qt::Key_Return);
  }
  // The printed lines, the blank ones at the end left out.
  QStringList impresso()
  {
    QStringList linhas = rel()->motor()->ConteudoGuardado();
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    return linhas;
  }
  // The documents of the detail lines printed.
  QStringList documentos()
  {
    QStringList r;
    for (const QString& l : impresso())
      if (l.startsWith("DP") || l.startsWith("RL")) r << l.left(6);
    return r;
  }

  QString m_arquivo, m_pesquisado;
  int m_destinos = 0, m_pesquisas = 0;
};

TEST_F(RelTarifasBanco, TextoImpressoPelaJanela)
{
  abreJanela();
  EXPECT_EQ(janela->windowTitle(), "Relatório de Relação de Tarifas Bancárias");
  destino("BtImprimir");
  novasMensagens();
  bt("BtImp")->click();
  EXPECT_EQ(m_destinos, 1);
  EXPECT_EQ(novasMensagens(), QStringList());
  // The occurrence code's "-" falls on its second column: the engine writes
  // it after the code, and the rest of the line one column on.
  const QStringList esperado = {
    "02/05/2024 09:30:00                      RELAÇÃO DE TARIFAS BANCÁRIAS – COBRANÇA                            Página: 0001",
    "MATRIZ                                      Período: 01/01/1950 a 01/01/2999                                            ",
    "CONTAS A RECEBER                                                                                                        ",
    " ",
    "Documento       Tipo Cliente                      Vlr. Docto Data       Banco                Tipo Retorno    Vr. Tarifa",
    QString(120, '-'),
    "DP0001           DP  00000007-JOAQUIM DA SILVA C    1.500,75 10/04/2024 0001-BANCO UM        06-LIQUIDACAO N        2,50",
    "DP0002           DP  00000007-JOAQUIM DA SILVA C      100,00 12/04/2024 0237-BANCO DOIS      02-Não Cadastra        1,20",
    "RL0003           RL  00000008-MARIA                12.345,67 02/05/2024 0001-BANCO UM        06-LIQUIDACAO N        3,00",
    QString(120, '-'),
    "Totais:                                            13.946,42                                                        6,70",
  };
  EXPECT_EQ(impresso(), esperado);
  EXPECT_EQ(rel()->motor()->PageWidth, 120);
  // Every filter is cleared after the run, the start date focused.
  EXPECT_EQ(ed("DataIni")->text(), "//");
  EXPECT_EQ(ed("DataFim")->text(), "//");
  EXPECT_EQ(foco(), ed("DataIni"));
}

TEST_F(RelTarifasBanco, FiltrosDaJanela)
{
  abreJanela();
  destino("BtImprimir");
  struct Caso {
    const char* nome;
    const char *dataIni, *dataFim, *cliente, *banco, *docto, *tipo;
    QStringList docs;  // empty: "Nenhuma informação foi encontrada."
  };
  const QList<Caso> casos = {
    {"tudo", "", "", "", "", "", "", {"DP0001", "DP0002", "RL0003"}},
    {"periodo", "11/04/2024", "30/04/2024", "", "", "", "", {"DP0002"}},
    {"periodo de um dia", "02/05/2024", "02/05/2024", "", "", "", "", {"RL0003"}},
    {"so inicio", "12/04/2024", "", "", "", "", "", {"DP0002", "RL0003"}},
    {"cliente", "", "", "8", "", "", "", {"RL0003"}},
    {"banco", "", "", "", "1", "", "", {"DP0001", "RL0003"}},
    {"documento", "", "", "", "", "DP0002", "", {"DP0002"}},
    {"ocorrencia", "", "", "", "", "", "06", {"DP0001", "RL0003"}},
    {"todos", "01/04/2024", "30/04/2024", "7", "0001", "DP0001", "06", {"DP0001"}},
    {"banco sem tarifas", "", "", "", "341", "", "", {}},
    {"periodo sem tarifas", "01/01/2020", "31/12/2020", "", "", "", "", {}},
    // Values that would change the statement if pasted into it.
    {"documento com aspas", "", "", "", "", "' OR '1'='1", "", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    rel()->motor()->ForcarGuardarConteudo = true;
    ed("DataIni")->setText(c.dataIni);
    ed("DataFim")->setText(c.dataFim);
    ed("CodCliente")->setText(c.cliente);
    ed("CodBanco")->setText(c.banco);
    ed("CodDocto")->setText(c.docto);
    ed("TipoRetorno")->setText(c.tipo);
    novasMensagens();
    const int destinos = m_destinos;
    bt("BtImp")->click();
    if (c.docs.isEmpty()) {
      EXPECT_EQ(novasMensagens(), QStringList{"Nenhuma informação foi encontrada."});
      EXPECT_EQ(m_destinos, destinos);
    } else {
      EXPECT_EQ(novasMensagens(), QStringList());
      EXPECT_EQ(documentos(), c.docs);
    }
    for (const char* campo : {"CodCliente", "CodBanco", "CodDocto", "TipoRetorno", "MostraCliente"})
      EXPECT_EQ(ed(campo)->text(), "") << campo;
    EXPECT_TRUE(bt("BtImp")->isEnabled());
  }
}

TEST_F(RelTarifasBanco, CamposRecusadosEPesquisaDeCliente)
{
  abreJanela();
  destino("BtImprimir");
  struct Caso {
    const char* campo;
    const char* valor;
    QString mensagem;
    QString depois;
  };
  const QList<Caso> casos = {
    {"DataIni", "", "", "01/01/1950"},
    {"DataFim", "", "", "01/01/2999"},
    {"DataIni", "32/01/2024", "Data Inicial inválida.  ", "//"},
    {"DataIni", "10/04/2024", "", "10/04/2024"},
    {"DataFim", "01/04/2024", "Data final não pode ser menor que data inicial.", "//"},
    {"DataFim", "30/04/2024", "", "30/04/2024"},
    {"CodCliente", "55", "Cliente não cadastrado!", ""},
    {"CodCliente", "7", "", "00000007"},
    {"CodBanco", "99", "Banco não cadastrado.", ""},
    {"CodBanco", "237", "", "0237"},
  };
  for (const Caso& c : casos) {
    ed(c.campo)->setText(c.valor);
    novasMensagens();
    enter(ed(c.campo));
    EXPECT_EQ(novasMensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.campo << c.valor;
    EXPECT_EQ(ed(c.campo)->text(), c.depois) << c.campo << c.valor;
  }
  EXPECT_EQ(ed("MostraCliente")->text(), "JOAQUIM DA SILVA COMERCIO E TRANSPORTES");
  auto* lista = janela->findChild<TComboLookup*>("MostraBanco");
  EXPECT_EQ(lista->currentText(), "BANCO DOIS");

  // Typing keeps only digits and clears the customer's name.
  ed("CodCliente")->setFocus();
  ed("CodCliente")->selectAll();
  digita("x7");
  EXPECT_EQ(ed("CodCliente")->text(), "7");
  EXPECT_EQ(ed("MostraCliente")->text(), "");
  ed("TipoRetorno")->setFocus();
  digita("0x6");
  EXPECT_EQ(ed("TipoRetorno")->text(), "06");
  // An empty code left with Enter opens the search; its choice fills both fields.
  ed("CodCliente")->clear();
  m_pesquisado = "00000008";
  enter(ed("CodCliente"));
  EXPECT_EQ(m_pesquisas, 1);
  EXPECT_EQ(ed("CodCliente")->text(), "00000008");
  EXPECT_EQ(ed("MostraCliente")->text(), "MARIA");
}

TEST_F(RelTarifasBanco, EscLimpaOsFiltrosEDepoisFecha)
{
  abreJanela();
  ed("CodDocto")->setText("DP0001");
  ed("CodDocto")->setFocus();
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_FALSE(janela.isNull());
  EXPECT_EQ(ed("CodDocto")->text(), "");
  EXPECT_EQ(foco(), ed("DataIni"));
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

TEST_F(RelTarifasBanco, BotaoDaJanelaDeRetornoAbreARelacao)
{
  for (const char* sql : {"DELETE FROM PARAREC",
                          "INSERT INTO PARAREC (OPLIQDOCREC, FORMAPGTOCOBBAN, FORMAPGTOCARTORIO) VALUES ('', '', '')"})
    executar(sql);
  QWidget* aberta = nullptr;
  TCatalogoJanelas::setAbridor([&aberta](const QString& chave) {
    aberta = TCatalogoJanelas::criar(chave, nullptr);
    return aberta;
  });
  auto* retorno = abre<TFProcRet>([] { return new TFProcRet; });
  novasMensagens();
  retorno->BtRelTarifas->click();
  TCatalogoJanelas::setAbridor({});
  ASSERT_NE(aberta, nullptr);
  EXPECT_EQ(aberta->objectName(), "FRelTarifasBan");
  delete aberta;
}

// The window opened by "&Rel. Tarifas" of the return window and used as a
// person does: every filter and button open to the user while idle, all
// closed while the destination is asked, open and cleared again after a
// cancelled or an empty report, Limpar and Sair.
TEST_F(RelTarifasBanco, EstadosPeloUsuario)
{
  for (const char* sql : {"DELETE FROM PARAREC",
                          "INSERT INTO PARAREC (OPLIQDOCREC, FORMAPGTOCOBBAN, FORMAPGTOCARTORIO) VALUES ('', '', '')"})
    executar(sql);
  QPointer<QWidget> aberta;
  TCatalogoJanelas::setAbridor([this, &aberta](const QString& chave) {
    aberta = TCatalogoJanelas::criar(chave, nullptr);
    mostra(aberta);
    return aberta.data();
  });
  auto* retorno = abre<TFProcRet>([] { return new TFProcRet; });
  novasMensagens();
  ASSERT_TRUE(teste::clica(retorno, "BtRelTarifas"));
  TCatalogoJanelas::setAbridor({});
  ASSERT_FALSE(aberta.isNull());
  janela = aberta;
  rel()->motor()->ForcarGuardarConteudo = true;
  EXPECT_EQ(janela->windowTitle(), "Relatório de Relação de Tarifas Bancárias");

  const QStringList controles = {"DataIni", "DataFim", "CodCliente", "CodBanco", "MostraBanco", "CodDocto",
                                 "TipoRetorno", "BtImp", "BtLimpar", "BtSair"};
  const auto abertos = [&] {
    QStringList r;
    for (const QString& n : controles)
      if (auto* w = janela->findChild<QWidget*>(n); w && w->isVisible() && w->isEnabled()) r << n;
    return r;
  };
  QStringList duranteODestino;
  TExecutorModal::setExecutor([&](QDialog* d) {
    duranteODestino = abertos();
    return teste::respondeDestino(d, "BtCancelar", m_destinos);
  });

  enum TPasso { Nada, Digita, Clica };
  struct TCaso {
    const char* nome;
    TPasso passo;
    const char* alvo;  // field typed into, or the button clicked
    const char* texto;
    bool perguntaDestino;
    QStringList mensagens;
    bool limpa;  // every filter cleared and the start date focused afterwards
  };
  const TCaso casos[] = {
    {"aberta", Nada, "", "", false, {}, false},
    {"documento digitado", Digita, "CodDocto", "DP0001", false, {}, false},
    {"limpar", Clica, "BtLimpar", "", false, {}, true},
    {"banco sem tarifas", Digita, "CodBanco", "341", false, {}, false},
    {"imprimir sem linhas", Clica, "BtImp", "", false, {"Nenhuma informação foi encontrada."}, true},
    {"imprimir cancelado", Clica, "BtImp", "", true, {}, true},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    duranteODestino = QStringList{"(nao perguntado)"};
    const int destinos = m_destinos;
    switch (c.passo) {
    case Nada: break;
    case Digita: {
      QLineEdit* campo = ed(c.alvo);
      ASSERT_TRUE(campo->isVisible() && campo->isEnabled());
      QTest::mouseClick(campo, Qt::LeftButton);
      digita(c.texto);
      break;
    }
    case Clica: ASSERT_TRUE(teste::clica(janela, c.alvo)); break;
    }
    processa();
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(abertos(), controles);
    EXPECT_EQ(m_destinos - destinos, c.perguntaDestino ? 1 : 0);
    // While the destination is asked the user can touch nothing of the window.
    if (c.perguntaDestino) EXPECT_EQ(duranteODestino, QStringList{});
    if (c.limpa) {
      for (const char* campo : {"CodCliente", "MostraCliente", "CodBanco", "CodDocto", "TipoRetorno"})
        EXPECT_EQ(ed(campo)->text(), "") << campo;
      EXPECT_EQ(ed("DataIni")->text(), "//");
      EXPECT_EQ(foco(), ed("DataIni"));
    }
    EXPECT_TRUE(impresso().isEmpty());
  }
  ASSERT_TRUE(teste::clica(janela, "BtSair"));
  processa();
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}
