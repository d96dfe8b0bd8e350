// "&OK" of "Liquidação Simples" driven through the window: the document
// already liquidated, the posting with its message and the reset, the
// blocked portfolio released by a manager (the cash check still applies),
// the customer's release after the liquidation, and a failure that keeps
// the document on screen.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "receivables/liquidation/UFLiqInd.h"
#include "core/controles/UExecutorModal.h"
#include "finance/rateio/UFrmRateio.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class LiqSimplesOk : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    DataMovAtual = "30/04/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 4, 30));
    TParametrosBO::DestroyInstancia();
    for (const char* sql : {
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, SUGEREJUROS, VALIDARDOCANTERIORLIQUIDACAO, PERCMAXDESCLIQ, "
           "SOMATARIFA, VALIDARCXAABERTONALIQ, LIBERACLIENTELIQUIDACAO) VALUES ('070', 'N', 'N', 0, 0, 'N', 1, 2)",
           "DELETE FROM PARAFAT", "INSERT INTO PARAFAT (USAABERTURACAIXA) VALUES ('N')",
           "UPDATE OR INSERT INTO CADUSUA (USUARIO, USUARIOSDESCLIQ, PERCMAXDESCLIQ) VALUES ('ADMIN', 'S', 0) "
           "MATCHING (USUARIO)",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO, CLIBLOQUEADO) VALUES ('00000007', 'JOANA PRADO', "
           "'11122233344', 'S', 'S')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('01', 'REAL', 'R$')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, "
           "STNFNAODESTACA) VALUES ('070', 'LIQ RECEBER', '7', '3', '3', '1', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, "
           "STNFNAODESTACA) VALUES ('071', 'LIQ BANCO', '7', '2', '1', '1', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'DEPOSITO', 'B', '007')",
           "INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('007', 'DEPOSITO', 'C')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00001', '35503', 'CENTRO')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, "
           "VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, ORDEM, CODMOEDA, CODCART) VALUES "
           "('01', 'DP', '000123', '00000007', '2024-02-01', '2024-03-01', 100, 0, 0, 0, '1', '1', '01', '001')",
         })
      executar(QString::fromUtf8(sql));
  }
  void TearDown() override
  {
    TFLiqInd::setAutorizacaoAlcada({});
    TParametrosBO::DestroyInstancia();
    TesteCadastro::TearDown();
  }

  TFLiqInd* liq() { return static_cast<TFLiqInd*>(janela.data()); }
  void preenche(const char* nome, const QString& texto)
  {
    QLineEdit* e = ed(nome);
    ASSERT_NE(e, nullptr) << nome;
    e->setFocus();
    e->selectAll();
    tecla(Qt::Key_Backspace);
    digita(texto);
    teclaEm(e, Qt::Key_Return);
  }
  // The document 000123 paid in full by deposit (operation "071").
  void mostraPagamento()
  {
    abre<TFLiqInd>([] { return new TFLiqInd(); });
    preenche("CodOper", "071");
    preenche("CodCliente", "7");
    preenche("TipoDocto", "DP");
    preenche("CodDocto", "000123");
    preenche("Dt_Pagto", "01032024");
    janela->findChild<TNumEdit*>("ValorPago")->setValue(100);
    ed("CodForma")->setText("1");
    ed("CodBanco")->setText("1");
    ed("CodAgen")->setText("1");
    ed("Conta")->setText("12345");
    ed("NumDocPgto")->setText("X1");
    novasMensagens();
  }
  QString situacao() { return valor("SELECT SITUACAO FROM DOCUREC").toString().trimmed(); }
};

TEST_F(LiqSimplesOk, LiquidaLiberaOClienteELimpaAJanela)
{
  mostraPagamento();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ((QStringList{QString::fromUtf8("Liquidação realizada com sucesso."),
                         QString::fromUtf8("O cliente \"00000007 - JOANA PRADO\" foi desbloqueado, \rpois todos os "
                                           "documentos em atraso foram liquidados.")}),
            novasMensagens());
  EXPECT_EQ("2", situacao());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE TIPOMOV = '04'"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM ENCELIQ WHERE TELALIQ = '1' AND VLRDEPOSITO = 100"));
  EXPECT_EQ("N", valor("SELECT CLIBLOQUEADO FROM CLIENTE").toString().trimmed());
  EXPECT_EQ(12, liq()->ultimaLiquidacao().NumOrd.size());
  // Ready for the next document of the operation PARAREC gives.
  EXPECT_EQ("", ed("CodDocto")->text());
  EXPECT_EQ("070", ed("CodOper")->text());
  EXPECT_TRUE(bt("BtOk")->isEnabled());

  // The same document once more: already liquidated.
  preenche("CodOper", "071");
  ed("CodCliente")->setText("00000007");
  ed("TipoDocto")->setText("DP");
  ed("CodDocto")->setText("000123");
  novasMensagens();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(QStringList{QString::fromUtf8("O documento de código \"000123\" já está liquidado.")}, novasMensagens());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC"));
}

// A blocked portfolio asks the manager; a release still needs the user's
// cash open, and the checks leave the window as it was.
TEST_F(LiqSimplesOk, CarteiraBloqueadaPedeSenhaEOCaixaAberto)
{
  executar("INSERT INTO CARTEIRABLOQLIQUIDACAO (CODCART) VALUES ('001')");
  executar("UPDATE PARAFAT SET USAABERTURACAIXA = 'S'");
  TParametrosBO::DestroyInstancia();
  const QString bloqueada =
    QString::fromUtf8("A carteira atual deste título está bloqueada para liquidações. Informe senha para continuar.");
  bool libera = false;
  int pedidos = 0;
  TFLiqInd::setAutorizacaoAlcada([&](QWidget*) {
    ++pedidos;
    return libera;
  });
  mostraPagamento();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(QStringList{bloqueada}, novasMensagens());
  EXPECT_EQ(1, pedidos);
  EXPECT_EQ("1", situacao());

  libera = true;
  teste::clica(liq(), "BtOk");
  EXPECT_EQ((QStringList{bloqueada, QString::fromUtf8("Caixa não aberto para esse usuário.")}), novasMensagens());
  EXPECT_EQ("1", situacao());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));

  executar("INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, CODEMPRESA, ABERTURAECF) VALUES "
           "('ADMIN', '2024-03-01', '08:00', '01', 0)");
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(bloqueada, novasMensagens().value(0));
  EXPECT_EQ("2", situacao());
}

// The receivable altered elsewhere after it was shown: the error, nothing
// written, the document still on screen.
TEST_F(LiqSimplesOk, DocumentoAlteradoDepoisDeMostrado)
{
  mostraPagamento();
  executar("UPDATE DOCUREC SET VALORDESC = 10");
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(QStringList{QString::fromUtf8("O documento \"000123\" foi alterado por outro usuário. Pesquise-o novamente.")},
            novasMensagens());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ("000123", ed("CodDocto")->text());
}

// With the cash split by cost centre in use, "&OK" opens the split editor on
// the document: confirmed with its shares closing on the paid value, the
// liquidation is posted and its closing row carries the editing's number;
// left without confirming, nothing is posted and "&Rateio" takes the focus.
TEST_F(LiqSimplesOk, RateioEditadoNaGravacao)
{
  for (const char* sql : {"DELETE FROM PARANF", "INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000012', 'ADMINISTRATIVO')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000015', 'COMERCIAL')",
                          "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')"})
    executar(QString::fromUtf8(sql));
  bool confirma = false;
  QStringList editores;
  TExecutorModal::setExecutor([&](QDialog* d) {
    editores << QString::fromLatin1(d->metaObject()->className());
    auto* f = qobject_cast<TfrmRateio*>(d);
    if (!f || !confirma) return int(QDialog::Rejected);
    d->show();
    const auto inclui = [d](const QString& cc, const QString& valor) {
      d->findChild<QPushButton*>(QStringLiteral("BtIncluir"))->click();
      d->findChild<QLineEdit*>(QStringLiteral("CodCentroCusto"))->setText(cc);
      d->findChild<QLineEdit*>(QStringLiteral("CodContaCaixa"))->setText(QStringLiteral("2010001"));
      d->findChild<QLineEdit*>(QStringLiteral("VlrParcRateio"))->setText(valor);
      d->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
    };
    inclui(QStringLiteral("0000012"), QStringLiteral("60,00"));
    inclui(QStringLiteral("0000015"), QStringLiteral("40,00"));
    teste::clica(f, "BtConfirma");
    return d->result();
  });

  mostraPagamento();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(editores, QStringList{"TfrmRateio"});
  EXPECT_EQ(novasMensagens(), (QStringList{QString::fromUtf8("Existem documentos onde o rateio não foi feito ou os  \n\r"
                                                              "valores do rateio não fecham com o valor do documento."
                                                              "\n\rVerificar na tela de rateio.")}));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(QApplication::focusWidget(), bt("BtRateio"));

  confirma = true;
  editores.clear();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(editores, QStringList{"TfrmRateio"});
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE TIPOMOV = '04'"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO WHERE TIPOORIGEM = 'R' AND DOCUMENTO = '000123'"));
  EXPECT_EQ(100, valor("SELECT SUM(VALOR) FROM RATEIOCXACENTROCUSTO").toDouble());
  const int sequencia = valor("SELECT MAX(SEQUENCIA) FROM RATEIOCXACENTROCUSTO").toInt();
  EXPECT_GT(sequencia, 0);
  EXPECT_EQ(sequencia, valor("SELECT SEQUENCIA FROM ENCELIQ").toInt());
  TExecutorModal::setExecutor({});
}

// "&Rateio" opens the split editor on the document with the shares stored
// for it, without "&Mostrar Documentos Relacionados"; "&OK" posts only when
// the shares, to the cent, close on the paid value.
TEST_F(LiqSimplesOk, RateioFechaNoValorPago)
{
  for (const char* sql : {"DELETE FROM PARANF", "INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000012', 'ADMINISTRATIVO')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000015', 'COMERCIAL')",
                          "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000018', 'FABRICA')",
                          "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')"})
    executar(QString::fromUtf8(sql));
  struct Caso {
    const char* nome;
    QStringList valores;  // typed in the editor
    bool liquida;
    QStringList guardadas = {};  // shares stored before, which the editor brings
  };
  const QString naoFecha = QString::fromUtf8("Existem documentos onde o rateio não foi feito ou os  \n\rvalores do "
                                             "rateio não fecham com o valor do documento.\n\rVerificar na tela de "
                                             "rateio.");
  const QString editorRecusa = QString::fromUtf8("Valor do documento selecionado difere do valor rateado.\rFavor "
                                                 "verificar.");
  const Caso casos[] = {
    {"um centavo a menos", {"99,99"}, false},
    // Shares stored before come into the editor; confirmed, they are posted.
    {"três partes guardadas", {}, true, {"0000012|33.33", "0000015|33.33", "0000018|33.34"}},
  };
  for (const Caso& c : casos) {
    executar("DELETE FROM RATEIOCXACENTROCUSTO");
    for (const QString& g : c.guardadas)
      executar(QStringLiteral("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, "
                              "TIPOORIGEM, CENTROCUSTO, CONTACX, VALOR, SEQUENCIA) VALUES ('01', '000123', 'DP', "
                              "'00000007', 'R', '%1', '2010001', %2, '1')")
                 .arg(g.section('|', 0, 0), g.section('|', 1, 1)));
    int editores = 0;
    int trazidas = -1;
    bool mostrarVisivel = true;
    TExecutorModal::setExecutor([&](QDialog* d) {
      auto* f = qobject_cast<TfrmRateio*>(d);
      if (!f) return int(QDialog::Rejected);
      ++editores;
      d->show();
      mostrarVisivel = d->findChild<QPushButton*>(QStringLiteral("BtMostrarTodos"))->isVisible();
      if (editores == 1) trazidas = d->findChild<QTableWidget*>(QStringLiteral("GridRateio"))->rowCount();
      const QStringList centros{"0000012", "0000015", "0000018"};
      const auto escreve = [d](const char* nome, const QString& texto) {
        auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(nome));
        EXPECT_TRUE(e->isVisible() && e->isEnabled()) << nome;
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
      };
      // Opened again by "&OK": confirmed when the shares close, left otherwise.
      if (editores > 1 && !c.liquida) return int(QDialog::Rejected);
      for (int i = 0; editores == 1 && i < c.valores.size(); ++i) {
        teste::clica(d, "BtIncluir");
        escreve("CodCentroCusto", centros.at(i));
        escreve("CodContaCaixa", QStringLiteral("2010001"));
        escreve("VlrParcRateio", c.valores.at(i));
        teste::clica(d, "BtOk");
      }
      teste::clica(d, "BtConfirma");
      return d->result();
    });
    mostraPagamento();
    // "&Rateio" comes on with the payment method left.
    preenche("CodForma", "1");
    teste::clica(liq(), "BtRateio");
    EXPECT_EQ(editores, 1) << c.nome;
    EXPECT_FALSE(mostrarVisivel) << c.nome;
    EXPECT_EQ(trazidas, c.guardadas.size()) << c.nome;
    const QStringList vistas = novasMensagens();
    EXPECT_EQ(vistas, QStringList{c.liquida ? QString::fromUtf8("Dados gravados com sucesso.") : editorRecusa}) << c.nome;
    teste::clica(liq(), "BtOk");
    if (c.liquida) {
      EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC WHERE TIPOMOV = '04'")) << c.nome;
      EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO WHERE DOCUMENTO = '000123'")) << c.nome;
      EXPECT_EQ(100, valor("SELECT SUM(VALOR) FROM RATEIOCXACENTROCUSTO").toDouble()) << c.nome;
    } else {
      EXPECT_EQ(QStringList{naoFecha}, novasMensagens()) << c.nome;
      EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC")) << c.nome;
    }
    janela->close();
  }
  TExecutorModal::setExecutor({});
}

// With PARAREC.LIBERACLIENTELIQUIDACAO 0 the liquidation leaves the customer
// blocked, even with nothing else overdue.
TEST_F(LiqSimplesOk, ClienteSegueBloqueadoSemLiberacao)
{
  executar("UPDATE PARAREC SET LIBERACLIENTELIQUIDACAO = 0");
  TParametrosBO::DestroyInstancia();
  mostraPagamento();
  teste::clica(liq(), "BtOk");
  EXPECT_EQ(QStringList{QString::fromUtf8("Liquidação realizada com sucesso.")}, novasMensagens());
  EXPECT_EQ("2", situacao());
  EXPECT_EQ("S", valor("SELECT CLIBLOQUEADO FROM CLIENTE").toString().trimmed());
}
