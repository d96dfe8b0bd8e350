// The borderô issue window driven as the user does: the search and its list,
// the payee each portfolio starts with, marking and interest, the print
// destination asked before the documents are written, issue and reissue with the
// rows they leave and the lines they print, refusals that leave the database
// as it was, and the cheques window it opens.
#include "UVerificaLayout.h"
#include "UApoioCadastros.h"
#include "UCliqueGrade.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/URegistroJanelasPayables.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/bordero/UBordero.h"
#include "payables/bordero/UFMovBord.h"
#include "payables/bordero/UFMvBoCh.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>

namespace {
const QStringList kBmTabelas{"DOCUPAG", "BORDERO", "FILIAIS"};
} // namespace

class BmMovimento : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    EmpresaAtual = "01";
    TituloSistema = "ORVALIS PAGAR";
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/bordero-emissao.prn");
    for (const QString& sql : {
           QStringLiteral("INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'ALFA LTDA')"),
           QStringLiteral("INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000002', 'BETA SA')"),
           QStringLiteral("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')"),
           QStringLiteral("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0002', 'BANCO DOIS')"),
           QStringLiteral("INSERT INTO CARTEIR (CODCART, DESCRICAO) VALUES ('C01', 'CARTEIRA SIMPLES UM')"),
           QStringLiteral("INSERT INTO CARTEIR (CODCART, DESCRICAO) VALUES ('NOM', 'NOMINAL')"),
           QStringLiteral("DELETE FROM PARAPAG"),
           QStringLiteral("INSERT INTO PARAPAG (CODCARTNOMI, CODCARTCOMP, CODCARTFOR, CODBANCOPAD) "
                          "VALUES ('NOM', 'CMP', 'BCO', '0002')"),
           QStringLiteral("UPDATE FILIAIS SET NUMEROAP = NULL WHERE CODEMPRESA = '01'"),
           QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FMovBord', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(arquivo),
         })
      executar(sql);
    TExecutorModal::setExecutor([this](QDialog* d) {
      d->show();
      processa();
      ++m_dialogos;
      if (auto* b = d->findChild<QPushButton*>(m_botao)) b->click();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnBmMovimento"));
  }
  void TearDown() override
  {
    if (janela) {
      janela->close();
      delete janela;
    }
    TExecutorModal::PRestaura();
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  void doc(const QString& fornec, const QString& docto, const QString& cart, double valor, double desconto = 0,
           double juros = 0, const QString& banco = "0001", const QString& situacao = "1")
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, "
             "VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, CODBCOPGTO, CODCART, NUMEROAP, EMITIUAP) "
             "VALUES ('01', 'DP', :D, :F, '01', :V, :DS, 0, :J, '2024-03-01', '2024-03-20', :S, :B, :C, '', '')");
    q.ParamByName("D").setAsString(docto);
    q.ParamByName("F").setAsString(fornec);
    q.ParamByName("V").setAsFloat(valor);
    q.ParamByName("DS").setAsFloat(desconto);
    q.ParamByName("J").setAsFloat(juros);
    q.ParamByName("S").setAsString(situacao);
    q.ParamByName("B").setAsString(banco);
    q.ParamByName("C").setAsString(cart);
    q.ExecSQL();
  }

  TFMovBord* abreJanela()
  {
    auto* j = abre<TFMovBord>([] { return new TFMovBord(); });
    j->motor()->ForcarGuardarConteudo = true;
    return j;
  }
  // "&Localizar" with the payment date typed.
  void localiza(TFMovBord* j)
  {
    j->DataPgto->setText("25/03/2024");
    teste::clica(j->BtProcessa);
  }
  QStringList linhasGrade(QTableWidget* g) const
  {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int k = 0; k < g->columnCount(); ++k) c << (g->item(i, k) ? g->item(i, k)->text() : QString());
      r << c.join('|');
    }
    return r;
  }
  QStringList impresso(TFMovBord* j) const { return j->motor()->ConteudoGuardado(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  std::unique_ptr<TConexaoBanco> m_cn;
  QString m_botao = QStringLiteral("BtImprimir");
  int m_dialogos = 0;
};

// The list: one borderô per portfolio, one per supplier for the nominal one,
// documents without bank or not open left out; each opened borderô starts
// with its portfolio's payee.
TEST_F(BmMovimento, ListaENominalPadraoPorCarteira)
{
  doc("000001", "A1", "C01", 100);
  doc("000002", "B1", "C01", 50, 10);
  doc("000001", "A9", "C01", 70, 0, 0, "");        // no paying bank
  doc("000002", "B9", "C01", 80);
  pgLiquidaPorInteiro(conexao(), "CODDOCTO = 'B9'"); // paid
  doc("000002", "N2", "NOM", 30);
  doc("000001", "N1", "NOM", 20);
  doc("000001", "F1", "BCO", 10);
  doc("000001", "P1", "CMP", 15);
  TFMovBord* j = abreJanela();
  localiza(j);
  EXPECT_EQ((QStringList{"|BO0000000001|BCO||10,00|0001", "|BO0000000002|C01|CARTEIRA SIMPLES UM|140,00|0001",
                         "|BO0000000003|CMP||15,00|0001", "|BO0000000004|NOM|NOMINAL|20,00|0001",
                         "|BO0000000005|NOM|NOMINAL|30,00|0001"}),
            linhasGrade(j->GridNumBord));
  EXPECT_FALSE(j->BtProcessa->isEnabled());
  EXPECT_FALSE(j->BtReEmitir->isEnabled());
  struct {
    int linha;
    const char* nominal;
    QStringList documentos;
  } casos[] = {
    {0, "BANCO UM", {"*|01|000001-ALFA LTDA|DP|F1|10,00|0,00|0,00|10,00"}},
    {1, "",
     {"*|01|000001-ALFA LTDA|DP|A1|100,00|0,00|0,00|100,00", "*|01|000002-BETA SA|DP|B1|50,00|10,00|0,00|40,00"}},
    {2, "BANCO DOIS", {"*|01|000001-ALFA LTDA|DP|P1|15,00|0,00|0,00|15,00"}},
    {3, "ALFA LTDA", {"*|01|000001-ALFA LTDA|DP|N1|20,00|0,00|0,00|20,00"}},
    {4, "BETA SA", {"*|01|000002-BETA SA|DP|N2|30,00|0,00|0,00|30,00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linha);
    j->GridNumBord->setFocus();
    j->GridNumBord->setCurrentCell(c.linha, 1);
    tecla(Qt::Key_Return);
    EXPECT_EQ(1, j->Paginas->currentIndex());
    EXPECT_EQ(QString::fromUtf8(c.nominal), j->Nominal->text());
    EXPECT_EQ(c.documentos, linhasGrade(j->GridBord));
    // Both grids whole: no heading nor value cut ("Val. Liq." included).
    EXPECT_EQ(teste::problemasDeLayout(j), QStringList{});
    EXPECT_TRUE(j->BtEmite->isEnabled());
    tecla(Qt::Key_Escape); // back to the list
    EXPECT_EQ(0, j->Paginas->currentIndex());
  }
  // Nothing was written by looking.
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM BORDERO"));
  EXPECT_EQ(QStringList{""}, linhas("SELECT COALESCE(NUMEROAP, '') FROM FILIAIS WHERE CODEMPRESA = '01'"));
}

// Issue of a two-supplier borderô with an edited interest: the rows written,
// the lines printed after the commit, the list emptied; then a reissue with
// one document unmarked releases it and prints the second copy.
TEST_F(BmMovimento, EmiteImprimeEReemiteComDocumentoDesmarcado)
{
  doc("000001", "A1", "C01", 1000, 100, 10);
  doc("000001", "A2", "C01", 200);
  doc("000002", "B1", "C01", 60);
  TFMovBord* j = abreJanela();
  j->DataIni->setText("01/03/2024");
  j->DataFim->setText("31/03/2024");
  localiza(j);
  teste::duploClique(j->GridNumBord, 0, 1);
  j->Nominal->setText("FORNECEDORES DIVERSOS");
  j->Observacao->setText("PAGAR NO CAIXA");
  EXPECT_EQ("1.170,00", j->TotalSelec->text());
  // The interest of B1 typed in the grid.
  j->GridBord->item(2, 7)->setText("5,00");
  EXPECT_EQ("65,00", j->GridBord->item(2, 8)->text());
  EXPECT_EQ("1.175,00", j->TotalSelec->text());

  teste::clica(j->BtEmite);
  EXPECT_EQ(1, m_dialogos);
  EXPECT_EQ(QStringList{}, novasMensagens());
  EXPECT_EQ((QStringList{"A1|BO0000000001|T", "A2|BO0000000001|T", "B1|BO0000000001|T"}),
            linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY 1"));
  EXPECT_EQ((QStringList{"A1|BO0000000001|2024-03-25|1000.00|100.00|10.00|0001|C01|FORNECEDORES DIVERSOS|PAGAR NO CAIXA",
                         "A2|BO0000000001|2024-03-25|200.00|0.00|0.00|0001|C01|FORNECEDORES DIVERSOS|PAGAR NO CAIXA",
                         "B1|BO0000000001|2024-03-25|60.00|0.00|0.00|0001|C01|FORNECEDORES DIVERSOS|PAGAR NO CAIXA"}),
            linhas("SELECT CODDOCTO, NUMBORD, DT_PAGTO, VALORDOCTO, VALORDESC, JUROSMULTA, CODBCOPGTO, CODCART, "
                   "NOMINAL, OBSERVACAO FROM BORDERO ORDER BY 1"));
  EXPECT_EQ(QStringList{"BO0000000001"}, linhas("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = '01'"));
  const QString texto = impresso(j).join('\n');
  for (const QString& l : {
         QStringLiteral("BORDERO DE PAGAMENTO PARA O DIA: 25/03/2024"),
         QStringLiteral("Nº BORDERO: BO0000000001"),
         QStringLiteral("000001  -ALFA LTDA                      A1               DP    01/03/2024   1.000,00      "
                        "100,00      10,00      910,00"),
         QStringLiteral("          PM/ TOTAL DO FORNECEDOR: -ALFA LTDA                               1.200,00      "
                        "100,00      10,00    1.110,00"),
         QStringLiteral("000002  -BETA SA                        B1               DP    01/03/2024      60,00        "
                        "0,00       5,00       65,00"),
         QStringLiteral("Vencimento: 01/03/2024 a  31/03/2024"),
         QStringLiteral("O cheque será nominal a: FORNECEDORES DIVERSOS"),
         QStringLiteral("Carteira: CARTEIRA SIMPLE                                     PM/ TOTAL-->  1.260,00      "
                        "100,00      15,00    1.175,00"),
         QStringLiteral("Observacao: PAGAR NO CAIXA"),
         QStringLiteral("                 T E S O U R A R I A                    ASSINATURAS AUTORIZADAS"),
       })
    EXPECT_TRUE(texto.contains(l)) << l.toStdString() << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("2ª via")));
  // The only borderô of the list issued: the window is cleared.
  EXPECT_EQ(0, j->GridNumBord->rowCount());
  EXPECT_FALSE(j->BtEmite->isEnabled());
  EXPECT_TRUE(j->BtReEmitir->isEnabled());

  // Reissue: the number typed, the borderô loaded with its payee and note.
  mostra(j); // the desktop gives the window back after the print dialog
  j->motor()->ForcarGuardarConteudo = true;
  teste::clica(j->BtReEmitir);
  EXPECT_FALSE(j->DataIni->isEnabled());
  EXPECT_FALSE(j->BtProcessa->isEnabled());
  EXPECT_EQ(j->NumBord, foco());
  digita("1");
  tecla(Qt::Key_Return);
  EXPECT_EQ("BO0000000001", j->NumBord->text());
  EXPECT_FALSE(j->NumBord->isEnabled());
  EXPECT_EQ("FORNECEDORES DIVERSOS", j->Nominal->text());
  EXPECT_EQ("25/03/2024", j->DataPgto->text());
  EXPECT_EQ(3, j->GridBord->rowCount());
  // A2 unmarked with Space.
  j->GridBord->setFocus();
  j->GridBord->setCurrentCell(1, 0);
  tecla(Qt::Key_Space, " ");
  EXPECT_EQ("", j->GridBord->item(1, 0)->text());
  teste::clica(j->BtEmite);
  EXPECT_EQ(QStringList{}, novasMensagens());
  EXPECT_EQ((QStringList{"A1|BO0000000001|T", "A2||F", "B1|BO0000000001|T"}),
            linhas("SELECT CODDOCTO, COALESCE(NUMEROAP, ''), EMITIUAP FROM DOCUPAG ORDER BY 1"));
  EXPECT_EQ((QStringList{"A1", "B1"}), linhas("SELECT CODDOCTO FROM BORDERO ORDER BY 1"));
  EXPECT_EQ(QStringList{"BO0000000001"}, linhas("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = '01'"));
  const QString segunda = impresso(j).join('\n');
  EXPECT_TRUE(segunda.contains(QStringLiteral("Nº BORDERO: BO0000000001 2ª via"))) << segunda.toStdString();
  EXPECT_FALSE(segunda.contains(QStringLiteral("A2  ")));
  EXPECT_FALSE(j->reemissao());
  EXPECT_TRUE(j->DataIni->isEnabled());
}

// Issuing the second borderô first and then the first: the first is
// renumbered after the second, and the list keeps the other one until issued.
TEST_F(BmMovimento, SegundoAntesDoPrimeiroRenumera)
{
  doc("000001", "A1", "C01", 100);
  doc("000001", "N1", "NOM", 20);
  TFMovBord* j = abreJanela();
  localiza(j);
  ASSERT_EQ(2, j->GridNumBord->rowCount());
  teste::duploClique(j->GridNumBord, 1, 1);
  teste::clica(j->BtEmite);
  mostra(j); // the desktop gives the window back after the print dialog
  EXPECT_EQ((QStringList{"|BO0000000001|C01|CARTEIRA SIMPLES UM|100,00|0001"}), linhasGrade(j->GridNumBord));
  EXPECT_EQ(0, j->Paginas->currentIndex());
  EXPECT_EQ(j->GridNumBord, foco());
  teste::duploClique(j->GridNumBord, 0, 1);
  teste::clica(j->BtEmite);
  EXPECT_EQ((QStringList{"A1|BO0000000003", "N1|BO0000000002"}),
            linhas("SELECT CODDOCTO, NUMEROAP FROM DOCUPAG ORDER BY 1"));
  EXPECT_EQ(QStringList{"BO0000000003"}, linhas("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = '01'"));
  EXPECT_TRUE(impresso(j).join('\n').contains(QStringLiteral("Nº BORDERO: BO0000000003")));
}

// A cancelled print destination spends the number and writes nothing else;
// a payable taken by another workstation meanwhile is named and nothing of
// the borderô is written or printed; issuing with every document unmarked
// still takes the next number and releases the documents.
TEST_F(BmMovimento, RecusasNaoGravamNada)
{
  doc("000001", "A1", "C01", 100);
  doc("000002", "B1", "C01", 60);
  TFMovBord* j = abreJanela();
  localiza(j);
  teste::duploClique(j->GridNumBord, 0, 1);
  EXPECT_EQ("BO0000000001", j->NumBord->text());
  const QStringList documentos{"DOCUPAG", "BORDERO"};
  const teste::TFotografia antes = teste::fotografa(m_cn.get(), documentos);

  m_botao = QStringLiteral("BtCancelar");
  teste::clica(j->BtEmite);
  EXPECT_EQ(1, m_dialogos);
  EXPECT_EQ(0, j->Paginas->currentIndex());
  EXPECT_EQ("", teste::diferenca(antes, teste::fotografa(m_cn.get(), documentos)));
  EXPECT_EQ(QStringList{"BO0000000001"}, linhas("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = '01'"));
  EXPECT_TRUE(impresso(j).isEmpty());

  // Another workstation puts B1 into a payment authorisation.
  m_botao = QStringLiteral("BtImprimir");
  {
    TConsulta q(m_cn.get());
    q.setSQL("UPDATE DOCUPAG SET NUMEROAP = 'AP0000000001', EMITIUAP = 'S' WHERE CODDOCTO = 'B1'");
    q.ExecSQL();
    m_cn->confirmar();
  }
  const teste::TFotografia comAp = teste::fotografa(m_cn.get(), kBmTabelas);
  j->Paginas->setCurrentIndex(1);
  novasMensagens();
  teste::clica(j->BtEmite);
  const QStringList msgs = novasMensagens();
  ASSERT_EQ(1, msgs.size());
  EXPECT_TRUE(msgs[0].contains(QStringLiteral("DP B1 do fornecedor 000002"))) << msgs[0].toStdString();
  EXPECT_EQ("", teste::diferenca(comAp, teste::fotografa(m_cn.get(), kBmTabelas)));
  EXPECT_TRUE(impresso(j).isEmpty());
  EXPECT_TRUE(j->BtEmite->isEnabled()); // the user may unmark it and issue again

  // Every document unmarked: the borderô is issued empty under the next
  // number; A1 is released, B1 stays in its authorisation.
  teste::duploClique(j->GridBord, 0, 0);
  teste::duploClique(j->GridBord, 1, 0);
  EXPECT_EQ("0,00", j->TotalSelec->text());
  const int dialogos = m_dialogos;
  teste::clica(j->BtEmite);
  EXPECT_EQ(QStringList{}, novasMensagens());
  EXPECT_EQ(dialogos + 1, m_dialogos);
  EXPECT_EQ((QStringList{"A1||F", "B1|AP0000000001|S"}),
            linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY 1"));
  EXPECT_EQ(QStringList{"BO0000000002"}, linhas("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = '01'"));
  EXPECT_EQ(QStringList{}, linhas("SELECT CODDOCTO FROM BORDERO"));
}

// The reissue number: its refusals, a borderô without documents, and the
// search that finds nothing.
TEST_F(BmMovimento, RecusasDaReemissaoEBuscaVazia)
{
  TFMovBord* j = abreJanela();
  localiza(j);
  EXPECT_EQ(QStringList{bordero::kSemDados}, novasMensagens());
  EXPECT_EQ(j->DataIni, foco());
  EXPECT_TRUE(j->DataIni->text().remove('/').trimmed().isEmpty());
  struct {
    const char* digitado;
    const char* mensagem;
    const char* fica;
    bool reemissao;
  } casos[] = {
    {"", "Número do borderô não pode ficar em branco !", "", true},
    {"BO", "Valor Inválido!", "", true},
    {"12345678901", "Valor Inválido!\r\nO Borderô tem que ter no máximo 10 números", "", true},
    {"9", "Não Há Dados!", "", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    // Back to idle: Esc on the "Documentos" tab ends a reissue, else "&Limpar".
    if (j->reemissao()) tecla(Qt::Key_Escape);
    else teste::clica(j->BtLimpar);
    teste::clica(j->BtReEmitir);
    j->NumBord->setText(QString::fromUtf8(c.digitado));
    tecla(Qt::Key_Return);
    EXPECT_EQ(QStringList{QString::fromUtf8(c.mensagem)}, novasMensagens());
    EXPECT_EQ(QString::fromUtf8(c.fica), j->NumBord->text());
    EXPECT_EQ(c.reemissao, j->reemissao());
    EXPECT_FALSE(j->BtEmite->isEnabled());
  }
}

// "&Cheques" opens the cheques window and waits for it; closing it gives
// the issue window back. Esc on the empty list closes the window.
TEST_F(BmMovimento, ChequesEsperaEEscFecha)
{
  TFMovBord* j = abreJanela();
  teste::clica(j->BtCheques);
  QPointer<QWidget> cheques = j->janelaCheques();
  ASSERT_NE(nullptr, cheques.data());
  EXPECT_EQ(QStringLiteral("Emissão de Cheques para Borderôs"), cheques->windowTitle());
  EXPECT_FALSE(j->isEnabled());
  cheques->close();
  processa();
  EXPECT_TRUE(cheques.isNull());
  EXPECT_TRUE(j->isEnabled());
  j->activateWindow();
  j->DataIni->setFocus();
  QPointer<TFMovBord> viva(j);
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(viva.isNull());
}

// Opened by its menu key with every field as it opens and no payables
// parameters at all: "&Localizar" lists the open payables that carry a
// portfolio and a paying bank, with no number or authorisation yet.
TEST_F(BmMovimento, LocalizarComOsCamposComoAbrem)
{
  executar("DELETE FROM PARAPAG");
  doc("000001", "A1", "C01", 100);
  executar("UPDATE DOCUPAG SET NUMEROAP = NULL, EMITIUAP = NULL WHERE CODDOCTO = 'A1'");
  doc("000002", "B1", "C01", 50);
  doc("000002", "S1", "", 70);  // no portfolio: never in a borderô
  PRegistraJanelasPayables();
  auto* j = abre<TFMovBord>([] { return static_cast<TFMovBord*>(TCatalogoJanelas::criar("FMovBord", nullptr)); });
  novasMensagens();
  teste::clica(j->BtProcessa);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(linhasGrade(j->GridNumBord), QStringList{"|BO0000000001|C01|CARTEIRA SIMPLES UM|150,00|0001"});
  EXPECT_EQ(j->DataIni->text(), "01/01/1950");
  EXPECT_EQ(j->DataFim->text(), "01/01/2999");
  EXPECT_EQ(j->DataPgto->text(), QDate::currentDate().toString("dd/MM/yyyy"));
}

// Opened by its menu key and driven by the user from idle through search,
// an opened borderô, its issue, the last issue, a reissue and "&Limpar": the
// enabled fields and buttons and the tab shown after each step.
TEST_F(BmMovimento, EstadosPeloUsuario)
{
  doc("000001", "A1", "C01", 100);
  doc("000001", "N1", "NOM", 20);
  PRegistraJanelasPayables();
  auto* j = abre<TFMovBord>([] { return static_cast<TFMovBord*>(TCatalogoJanelas::criar("FMovBord", nullptr)); });
  j->motor()->ForcarGuardarConteudo = true;
  const auto estado = [j] {
    QString r;
    for (QWidget* w : std::initializer_list<QWidget*>{j->DataIni, j->DataFim, j->DataPgto, j->GridNumBord,
                                                      j->BtProcessa, j->BtLimpar, j->NumBord, j->Nominal,
                                                      j->Observacao, j->GridBord, j->BtEmite, j->BtReEmitir,
                                                      j->BtCheques, j->BtSair})
      r += w->isEnabled() ? u'H' : u'D';
    return r + u' ' + QString::number(j->Paginas->currentIndex());
  };
  const struct {
    const char* caso;
    std::function<void()> acao;
    const char* estado; // DI DF DP Li Lo Lm NB No Ob Gd Em Re Ch Sa, tab
    const char* numero; // NumBord afterwards
  } passos[] = {
    {"ao abrir", [] {}, "HHHHHHDHHHDHHH 0", ""},
    // The list takes the focus with its first borderô selected, and so opened.
    {"localizado", [&] { localiza(j); }, "HHHHDHDHHHHDHH 0", "BO0000000001"},
    {"lista clicada", [&] { teste::cliqueNaCelula(j->GridNumBord, 1, 1); }, "HHHHDHDHHHHDHH 0", "BO0000000002"},
    {"borderô aberto", [&] { teste::duploClique(j->GridNumBord, 0, 1); }, "HHHHDHDHHHHDHH 1", "BO0000000001"},
    {"Esc volta à lista", [&] { tecla(Qt::Key_Escape); }, "HHHHDHDHHHHDHH 0", "BO0000000001"},
    {"emitido", [&] { teste::duploClique(j->GridNumBord, 0, 1); teste::clica(j->BtEmite); mostra(j); },
     "HHHHDHDHHHHDHH 0", "BO0000000002"},
    {"último emitido", [&] { teste::duploClique(j->GridNumBord, 0, 1); teste::clica(j->BtEmite); mostra(j); },
     "HHHHHHDHHHDHHH 0", ""},
    {"reemitir", [&] { teste::clica(j->BtReEmitir); }, "DDDDDHHHHHDDHH 1", ""},
    {"número digitado", [&] { digita("2"); tecla(Qt::Key_Return); }, "DDDDDHDHHHHDHH 1", "BO0000000002"},
    {"reemitido", [&] { teste::clica(j->BtEmite); mostra(j); }, "HHHHHHDHHHDHHH 0", ""},
    {"reemitir e Esc", [&] { teste::clica(j->BtReEmitir); tecla(Qt::Key_Escape); }, "HHHHHHDHHHDHHH 0", ""},
    {"localizar sem dados e limpar", [&] { localiza(j); teste::clica(j->BtLimpar); }, "HHHHHHDHHHDHHH 0", ""},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    EXPECT_EQ(estado(), QString::fromUtf8(p.estado));
    EXPECT_EQ(j->NumBord->text(), QString::fromUtf8(p.numero));
    novasMensagens();
  }
  EXPECT_EQ(3, m_dialogos);
  EXPECT_EQ((QStringList{"A1|BO0000000001", "N1|BO0000000002"}),
            linhas("SELECT CODDOCTO, NUMEROAP FROM DOCUPAG ORDER BY 1"));
}
