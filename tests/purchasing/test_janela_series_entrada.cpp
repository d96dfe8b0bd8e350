// "Controle de Série (Entradas)" driven offscreen over an entry of its own
// (a port that changes the invoice's item in the database as the entry
// window's item save would): the rows, each check and its message, the
// questions that reduce or remove the item, the locked rows, consultation,
// and the size of the window.
#include "UTesteMateriais.h"
#include "ULinhasLegiveis.h"
#include "URoteiroMensagens.h"
#include "UVerificaLayout.h"
#include "UGestosUsuario.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/series/UFContSerMat.h"
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include "UCliqueUsuario.h"

using namespace sermat;

namespace {

// Every call the window makes through the port is noted in `chamadas`, and the two item calls also
// change NFENTRIMAT. A test can therefore check both the order of the calls and the state they
// leave behind. `opcao` and `codMat` are public so that a test can change them before it opens the
// window.
class TEntradaDeTeste : public IEntradaSeries {
public:
  explicit TEntradaDeTeste(TConexaoBanco* c) : m_c(c) {}
  TConexaoBanco* conexao() const override { return m_c; }
  QString Opcao() const override { return opcao; }
  QString CodFornec() const override { return QStringLiteral("000007"); }
  QString NomeFornecedor() const override { return QStringLiteral("Fornecedor de teste"); }
  QString NumeroNf() const override { return QStringLiteral("NF1"); }
  QString CodMatAtual() const override { return codMat; }
  void PAlteraQuantidadeItem(const QString& mat, double quantidade) override
  {
    // `arg` writes a whole double without decimals, so a reduction to 2 is logged as "quantidade
    // 000001 2", the text the tests compare.
    chamadas << QStringLiteral("quantidade %1 %2").arg(mat).arg(quantidade);
    // The number goes into the SQL text and the material is bound later as M by `executa`. The
    // filter is the material alone, which is enough while the fixture has a single row in
    // NFENTRIMAT.
    executa(QStringLiteral("UPDATE NFENTRIMAT SET QUANTIDADE = %1 WHERE CODMAT = :M").arg(quantidade), mat);
  }
  void PExcluiItem(const QString& mat) override
  {
    chamadas << QStringLiteral("exclui ") + mat;
    executa(QStringLiteral("DELETE FROM NFENTRIMAT WHERE CODMAT = :M"), mat);
  }
  // Touches no data. The tests expect this entry once and last, after a change of quantity or a
  // removal, or alone when nothing had to change.
  void PSeriesFechadas() override { chamadas << QStringLiteral("fechada"); }

  QString opcao = QStringLiteral("A");
  QString codMat = QStringLiteral("000001");
  QStringList chamadas;

private:
  // The statement must contain the parameter :M. It runs on the same connection that `conexao()`
  // gives the window and neither starts nor ends a transaction here.
  void executa(const QString& sql, const QString& mat)
  {
    TConsulta q(m_c);
    q.setSQL(sql);
    q.ParamByName(QStringLiteral("M")).setAsString(mat);
    q.ExecSQL();
  }
  // Borrowed from the fixture and never freed here, so the connection has to outlive this object.
  TConexaoBanco* m_c;
};

class JanelaSeriesEntrada : public TesteMateriais {
protected:
  // The base class comes first because the inserts below need its database. The message script is
  // installed before a window exists, so that even a box shown while opening would be recorded.
  void SetUp() override
  {
    TesteMateriais::SetUp();
    m_roteiro = TRoteiroMensagens::instalar();
    EmpresaAtual = QStringLiteral("01");
    TServicosJanelas::setFilialLogada([] { return QStringLiteral("01"); });
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, CONTROLESERIE) VALUES ('000001', 'MOTOR', 'S')");
    // The quantity of 3 is what gives the grid its three rows. With two serials typed, one row is
    // left over and the item would drop to 2.
    executar("INSERT INTO NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE)"
             " VALUES ('01', 'NF1', '000007', '000001', 3)");
    // The serial history: one in stock from another invoice, one sold.
    serie("ESTOQUE", "01", "NF2", 1, "S");
    // VENDIDA has two movements: the entry, no longer current (N, number 1), and the sale under
    // order PED77, current (S, number 2). A new entry of the same serial is therefore stored with
    // movement number 3.
    serie("VENDIDA", "01", "NF0", 1, "N");
    serie("VENDIDA", "51", "000123", 2, "S", "PED77");
    m_entrada = std::make_unique<TEntradaDeTeste>(db());
  }
  // The window holds a reference to the entry, and the entry holds the connection. They are
  // released in that order, before the base class takes its turn.
  void TearDown() override
  {
    m_janela.reset();
    m_entrada.reset();
    EmpresaAtual.clear();
    TServicosJanelas::PLimpa();
    TesteMateriais::TearDown();
  }
  void serie(const QString& numSerie, const QString& tipo, const QString& doc, int ultimo, const QString& atual,
             const QString& pedido = {})
  {
    // The placeholders follow the columns, not the parameters: %4 is MOVATUAL (`atual`) and %5 is
    // ULTIMOMOV (`ultimo`). All six texts are passed to one `arg` call, so a "%" inside a value is
    // not replaced again.
    executar(QStringLiteral("INSERT INTO CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE,"
                            " MOVATUAL, ULTIMOMOV, CODPEDIDO, DT_MOVIMENTO) VALUES ('%1', '000001', '01', '%2', '%3',"
                            " '000007', '%4', %5, '%6', '2024-03-01')")
               .arg(numSerie, tipo, doc, atual, QString::number(ultimo), pedido));
  }
  TFContSerMat& abre()
  {
    // Opening again destroys the previous window, so a reference returned by an earlier call must
    // not be used after it.
    m_janela = std::make_unique<TFContSerMat>(*m_entrada);
    m_janela->show();
    return *m_janela;
  }
  // Clicks the row's serial and types the text, its first key opening the
  // cell's editor; with `enter`, leaves it with Enter. The serial the row keeps.
  QString digita(int linha, const QString& texto, bool enter = true)
  {
    QTableWidget* g = m_janela->SgItens();
    EXPECT_TRUE(teste::clicaCelula(g, linha, TFContSerMat::kColSerie));
    // Only the first character goes to the grid, which answers by opening the editor; the rest
    // must go to the editor itself. "VENDIDA" is sent as "V" to the grid and "ENDIDA" to the
    // editor.
    QTest::keyClicks(g, texto.left(1));
    // The editor open over the cell.
    QLineEdit* editor = nullptr;
    // An editor already closed may still be a hidden child until its deferred deletion runs, so
    // only a visible one counts.
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    // A row that refuses editing ends here with a recorded failure, though the test goes on. Tests
    // of locked or consultation rows send their keys straight to the grid instead of calling this
    // helper.
    if (!editor) {
      ADD_FAILURE() << "a célula não abriu o editor";
      return m_janela->serie(linha);
    }
    QTest::keyClicks(editor, texto.mid(1));
    if (enter) QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes, then the grid runs its Enter: two turns of the loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return m_janela->serie(linha);
  }
  QStringList serieNota()
  {
    // Only the rows of invoice NF1 are read, each as serial, current flag and movement number, for
    // example "B2|S|1". The sale that followed a serial belongs to another document and does not
    // appear.
    return teste::linhasLegiveis(conexao(), "SELECT NUMSERIE, MOVATUAL, ULTIMOMOV FROM CONTSER WHERE DOCUMENTO = 'NF1'"
                                            " ORDER BY NUMSERIE");
  }
  // A null result is how the tests recognise that the item was removed, as opposed to a quantity
  // of 0.
  QVariant quantidade() { return valor("SELECT QUANTIDADE FROM NFENTRIMAT WHERE CODMAT = '000001'"); }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  std::unique_ptr<TEntradaDeTeste> m_entrada;
  std::unique_ptr<TFContSerMat> m_janela;
};

// Row 1 is used again and again because a refused serial leaves the cell empty and the row ready
// for another attempt.
TEST_F(JanelaSeriesEntrada, ChecagensDeCadaSerieDigitada)
{
  TFContSerMat& j = abre();
  EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Controle de Série (Entradas)"));
  ASSERT_EQ(j.linhas(), 3);
  EXPECT_EQ(j.SgItens()->horizontalHeaderItem(2)->text(), QString::fromUtf8("Nº Série"));
  EXPECT_EQ(j.SgItens()->item(0, 1)->text(), "MOTOR");
  EXPECT_EQ(j.SgItens()->currentRow(), 0);

  const QString naLista = QString::fromUtf8("Este Nº de Série já existe na lista para o Produto \"000001\" !");
  EXPECT_EQ(digita(0, "A1"), "A1");
  EXPECT_EQ(digita(1, "A1"), "");
  EXPECT_EQ(m_roteiro->ultimoTexto(), naLista);
  EXPECT_EQ(digita(1, "ESTOQUE"), "");
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8(kMsgSerieCadastrada));
  // This text has 21 characters, one over the limit; the 20-character one further down is
  // accepted.
  EXPECT_EQ(digita(1, "123456789012345678901"), "");
  EXPECT_EQ(m_roteiro->ultimoTexto(),
            QString::fromUtf8("Número de Série Inválido !\rO tamanho máximo deste campo é 20 caracteres!"));
  // A sold serial: the re-entry question; No clears it, and stays the answer.
  m_roteiro->responder(false);
  EXPECT_EQ(digita(1, "VENDIDA"), "");
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("O Produto \"000001\" já foi vendido com o Nº de Série\r"
                                                        "\"VENDIDA\" na saída \"PED77\".\r"
                                                        "Deseja entrar novamente com este produto ?"));
  m_roteiro->responder(false);
  // The count taken before the second attempt proves that one Enter shows one question: a check
  // that ran again as the editor lost the focus would add two boxes.
  const int caixas = int(m_roteiro->caixas().size());
  EXPECT_EQ(digita(1, "VENDIDA"), "");
  EXPECT_EQ(m_roteiro->caixas().size(), caixas + 1);
  EXPECT_EQ(digita(1, "12345678901234567890"), "12345678901234567890");
  // An accepted serial moves the cursor to the next row, here the last one still empty.
  EXPECT_EQ(j.SgItens()->currentRow(), 2);
  // Nothing reached the database.
  EXPECT_TRUE(serieNota().isEmpty());
}

TEST_F(JanelaSeriesEntrada, OkComDuasDeTresReduzAQuantidade)
{
  TFContSerMat& j = abre();
  m_roteiro->responder(true);
  // "Yes" to the re-entry question lets a sold serial in, so no box refuses it and the cell keeps
  // the text.
  EXPECT_EQ(digita(0, "VENDIDA"), "VENDIDA");
  EXPECT_EQ(digita(1, "B2"), "B2");
  // "Sim": go on typing; nothing stored.
  m_roteiro->responder(true);
  teste::clica(j.findChild<QPushButton*>("BtOk"));
  EXPECT_TRUE(j.isVisible());
  EXPECT_EQ(m_roteiro->ultimoTexto(),
            QString::fromUtf8("Se não forem informados todos os Nºs de Série do Produto \"000001\"\rsua quantidade será "
                              "reduzida para 2 !\rDeseja terminar de informar os Nºs de Série ?"));
  // Choosing to go on typing puts the cursor on the row without a serial, and the progress bar has
  // not moved because no saving began.
  EXPECT_EQ(j.SgItens()->currentRow(), 2);
  EXPECT_EQ(j.Status()->value(), 0);
  EXPECT_TRUE(serieNota().isEmpty());
  // "Não": the serials stored and the quantity reduced together.
  m_roteiro->responder(false);
  teste::clica(j.findChild<QPushButton*>("BtOk"));
  EXPECT_TRUE(j.salvo());
  EXPECT_FALSE(j.isVisible());
  // The row left empty is dropped from the grid, in step with the reduced quantity.
  EXPECT_EQ(j.linhas(), 2);
  EXPECT_EQ(m_entrada->chamadas, (QStringList{"quantidade 000001 2", "fechada"}));
  EXPECT_EQ(quantidade().toDouble(), 2);
  EXPECT_EQ(serieNota(), (QStringList{"B2|S|1", "VENDIDA|S|3"}));
  EXPECT_FALSE(db()->emTransacao());
}

TEST_F(JanelaSeriesEntrada, OkSemNenhumaExcluiOItem)
{
  TFContSerMat& j = abre();
  m_roteiro->responder(false);
  teste::clica(j.findChild<QPushButton*>("BtOk"));
  // Answering "No" to the removal is followed by a second box asking for the serials, so the last
  // text is that request and not the question.
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("Informe os Nºs de Série do Produto \"000001\" !"));
  EXPECT_TRUE(j.isVisible());
  EXPECT_EQ(quantidade().toDouble(), 3);
  m_roteiro->responder(true);
  teste::clica(j.findChild<QPushButton*>("BtOk"));
  EXPECT_EQ(m_roteiro->caixas()[m_roteiro->caixas().size() - 1].texto,
            QString::fromUtf8("Se não forem informados os Nºs de Série do Produto \"000001\",\rele será excluído da Nota "
                              "Fiscal ! Confirma a exclusão ?"));
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(m_entrada->chamadas, (QStringList{"exclui 000001", "fechada"}));
  EXPECT_TRUE(quantidade().isNull());
  EXPECT_TRUE(serieNota().isEmpty());
}

TEST_F(JanelaSeriesEntrada, OkRecusaDuplicataDigitadaPorUltimo)
{
  TFContSerMat& j = abre();
  EXPECT_EQ(digita(0, "C1"), "C1");
  EXPECT_EQ(digita(1, "C2"), "C2");
  // The last serial typed and "&Ok" clicked without leaving it: unchecked
  // until the save checks every row.
  digita(2, "C1", false);
  // Clicking the button has to take in the text still being typed in the open editor. The later
  // C3, typed the same way, reaches the database through this path.
  teste::clica(j.findChild<QPushButton*>("BtOk"));
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("Este Nº de Série já existe na lista para o Produto \"000001\" !"));
  EXPECT_EQ(j.serie(2), "");
  EXPECT_TRUE(j.isVisible());
  EXPECT_TRUE(serieNota().isEmpty());
  digita(2, "C3", false);
  teste::clica(j.findChild<QPushButton*>("BtOk"));
  EXPECT_TRUE(j.salvo());
  EXPECT_EQ(serieNota(), (QStringList{"C1|S|1", "C2|S|1", "C3|S|1"}));
}

TEST_F(JanelaSeriesEntrada, SerieQueSeMoveuFicaTravadaEGuardada)
{
  // FORA entered by NF1 and left by document 000124, so its NF1 row is no longer the current
  // movement. DENTRO has no later movement and stays editable.
  serie("FORA", "01", "NF1", 1, "N");
  serie("FORA", "51", "000124", 2, "S", "PED2");
  serie("DENTRO", "01", "NF1", 1, "S");
  TFContSerMat& j = abre();
  ASSERT_EQ(j.linhas(), 3);
  EXPECT_EQ(j.serie(0), "DENTRO");
  EXPECT_EQ(j.serie(1), "FORA");
  EXPECT_TRUE(j.travada(1));
  EXPECT_EQ(j.SgItens()->item(1, TFContSerMat::kColMarca)->text(), "*");
  // Rows 0 and 1 already hold serials, so the cursor starts on the first empty one.
  EXPECT_EQ(j.SgItens()->currentRow(), 2);
  j.SgItens()->setCurrentCell(1, TFContSerMat::kColSerie);
  QTest::keyClick(j.SgItens(), Qt::Key_Delete);
  EXPECT_EQ(m_roteiro->ultimoTexto(),
            QString::fromUtf8("Este Nº de Série não pode ser apagado, pois já foi vendido ou desativado !"));
  QTest::keyClick(j.SgItens(), Qt::Key_X);
  EXPECT_EQ(m_roteiro->ultimoTexto(),
            QString::fromUtf8("Este nº de série não pode ser alterado, pois foi já foi vendido ou desativado !"));
  EXPECT_EQ(j.serie(1), "FORA");
  EXPECT_FALSE(j.SgItens()->item(1, TFContSerMat::kColSerie)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(digita(2, "NOVA"), "NOVA");
  teste::clica(j.findChild<QPushButton*>("BtOk"));
  EXPECT_TRUE(j.salvo());
  // The locked serial keeps its row; the others are stored again.
  EXPECT_EQ(serieNota(), (QStringList{"DENTRO|S|1", "FORA|N|1", "NOVA|S|1"}));
}

TEST_F(JanelaSeriesEntrada, FecharSemSeriesPerguntaOuRestaura)
{
  // Two stored of three: closing restores the quantity to two.
  serie("D1", "01", "NF1", 1, "S");
  serie("D2", "01", "NF1", 1, "S");
  TFContSerMat& j = abre();
  // Nothing new was typed. The quantity falls back to the number of serials already stored for the
  // invoice, two of three, with a notice and no question.
  teste::clica(j.findChild<QPushButton*>("BtSair"));
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("Como não foi informado o restante dos Nºs de Série do\rProduto "
                                                        "\"000001\", sua quantidade voltará a ser 2 ."));
  EXPECT_EQ(m_entrada->chamadas, (QStringList{"quantidade 000001 2", "fechada"}));
  EXPECT_EQ(quantidade().toDouble(), 2);

  // None stored: No keeps the window open, Yes removes the item.
  executar("DELETE FROM CONTSER WHERE DOCUMENTO = 'NF1'");
  executar("UPDATE NFENTRIMAT SET QUANTIDADE = 3");
  // The log grows across windows. Without this the second half would still find the calls of the
  // first.
  m_entrada->chamadas.clear();
  TFContSerMat& k = abre();
  m_roteiro->responder(false);
  teste::clica(k.findChild<QPushButton*>("BtSair"));
  EXPECT_TRUE(k.isVisible());
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("Informe os Nºs de Série do Produto \"000001\" !"));
  m_roteiro->responder(true);
  // Esc takes the same route as "BtSair": the same question, and the item removed on "Yes".
  QTest::keyClick(k.SgItens(), Qt::Key_Escape);
  EXPECT_FALSE(k.isVisible());
  EXPECT_EQ(m_entrada->chamadas, (QStringList{"exclui 000001", "fechada"}));
  EXPECT_TRUE(quantidade().isNull());
}

TEST_F(JanelaSeriesEntrada, ConsultaNaoChecaNemGrava)
{
  m_entrada->opcao = "C";
  TFContSerMat& j = abre();
  EXPECT_EQ(j.linhas(), 3);
  EXPECT_FALSE(j.findChild<QPushButton*>("BtOk")->isEnabled());
  j.SgItens()->setCurrentCell(0, TFContSerMat::kColSerie);
  QTest::keyClick(j.SgItens(), Qt::Key_A);
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("Só é possível modificar os dados em modo de alteração !"));
  // Closing in consultation with three empty rows must ask nothing, which the unchanged number of
  // boxes shows. Outside consultation the same rows would bring up the removal question.
  const int caixas = int(m_roteiro->caixas().size());
  teste::clica(j.findChild<QPushButton*>("BtSair"));
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(m_roteiro->caixas().size(), caixas);
  EXPECT_EQ(m_entrada->chamadas, QStringList{"fechada"});
  EXPECT_EQ(quantidade().toDouble(), 3);
  EXPECT_TRUE(serieNota().isEmpty());
}

TEST_F(JanelaSeriesEntrada, CabeEmTelaPequena)
{
  TFContSerMat& j = abre();
  EXPECT_EQ(j.findChild<QLineEdit*>("CodFornec")->text(), "000007");
  // The entry supplies the name in mixed case and the window shows it in capitals.
  EXPECT_EQ(j.findChild<QLineEdit*>("NomeFornecedor")->text(), "FORNECEDOR DE TESTE");
  // `frameGeometry` includes the window's title bar and borders, so the whole window has to fit in
  // 1366 by 768.
  EXPECT_LE(j.frameGeometry().width(), 1366);
  EXPECT_LE(j.frameGeometry().height(), 768);
  EXPECT_EQ(teste::problemasDeLayout(&j), QStringList());
}

} // namespace
