// "Lançamento de Lotes" driven offscreen: the rows it loads, each cell's
// checks and messages, the keys, "&Ok" and "&Sair" over the temporary
// movements, and the exit of lots checked against the register.
#include "UTesteMateriais.h"
#include "URoteiroMensagens.h"
#include "UCliqueUsuario.h"
#include "UGradeDigitada.h"
#include "core/datas/UDatas.h"
#include "purchasing/lotes/UFDmLotes.h"
#include "purchasing/lotes/UFLancaLoteMat.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

class LancaLoteMat : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    m_roteiro = TRoteiroMensagens::instalar();
    executar("UPDATE PARAFAT SET CONTROLELOTE = 'S', AVISANAOEXISTELOTE = 0");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, CONTROLELOTE) VALUES ('000001', 'PARAFUSO', 'S')");
  }
  void TearDown() override
  {
    m_janela.reset();
    m_dm.reset();
    TesteMateriais::TearDown();
  }
  TFDmLotes& dm()
  {
    if (!m_dm) m_dm = std::make_unique<TFDmLotes>(db());
    return *m_dm;
  }
  TFLancaLoteMat& abre(const QString& tipo = QStringLiteral("E"), const QString& modo = QStringLiteral("I"),
                       double quantidade = 10)
  {
    m_janela = std::make_unique<TFLancaLoteMat>(dm());
    TFLancaLoteMat& j = *m_janela;
    j.CodMat = "000001";
    j.CodFornec = "000007";
    j.Documento = "NF1";
    j.TipoMov = "01";
    j.EntradaSaida = tipo;
    j.Operacao = modo;
    j.CodEmpresa = "01";
    j.DataMovimento = QDate(2024, 3, 15);
    j.setProduto("000001", "PARAFUSO");
    j.setQuantidadeLancar(quantidade);
    j.show();
    return j;
  }
  void tmp(const QString& mat, const QString& lote, double qtde, const QString& origem)
  {
    TDadosMemoria& t = dm().MvLotesMatTmp();
    if (!t.Active()) dm().abreMvLotesMatTmp();
    t.adiciona({{"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"DOCUMENTO", "NF1"}, {"CODMAT", mat}, {"CODLOTE", lote},
                {"QUANTIDADE", qtde}, {"CODFORNEC", "000007"}, {"DOCTOORIG", origem},
                {"DT_FABRICACAO", QDateTime(QDate(2024, 1, 2), QTime())},
                {"DT_VALIDADE", QDateTime(QDate(2025, 1, 2), QTime())}});
  }
  // A lot that came in with document NF0, of which `baixada` was written off.
  void entrada(const QString& lote, double qtde, double baixada, const QString& fabricacao = "NULL",
               const QString& validade = "NULL")
  {
    executar(QStringLiteral("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE,"
                            " CODFORNEC, DOCTOORIG) VALUES ('01', '01', 'NF0', '000001', '%1', %2, '000007', 'NF0')")
               .arg(lote)
               .arg(qtde));
    executar(QStringLiteral("INSERT INTO LOTESMAT (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE,"
                            " DT_FABRICACAO, DT_VALIDADE) VALUES ('01', '01', '000007', 'NF0', '000001', '%1', %2, %3, %4)")
               .arg(lote)
               .arg(qtde)
               .arg(fabricacao, validade));
    if (baixada > 0)
      executar(QStringLiteral("INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE)"
                              " VALUES ('01', '60', 'RQ0', '000001', '%1', %2)")
                 .arg(lote)
                 .arg(baixada));
  }
  QTableWidget* grade() { return m_janela->findChild<QTableWidget*>("GridLotes"); }
  QString rotulo(const char* nome) { return m_janela->findChild<QLabel*>(nome)->text(); }
  void tecla(QWidget* w, int k) { QTest::keyClick(w, Qt::Key(k)); }
  // Types over a cell (data rows from 1) and presses Enter in it, as the
  // user does.
  void digita(int coluna, int linha, const QString& texto) { teste::digitaCelula(grade(), linha - 1, coluna, texto); }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  std::unique_ptr<TFDmLotes> m_dm;
  std::unique_ptr<TFLancaLoteMat> m_janela;
};

TEST_F(LancaLoteMat, MostraOsLotesDoMaterial)
{
  tmp("000001", "L1", 4, "NF0");
  tmp("000002", "X9", 8, "NF0");
  tmp("000001", "L2", 2.5, "NF0");
  entrada("L1", 9, 2);
  TFLancaLoteMat& j = abre();
  EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Lançamento de Lotes"));
  EXPECT_EQ(rotulo("PainelTipo"), "  Entrada de Lotes");
  EXPECT_EQ(rotulo("PainelModo"), QString::fromUtf8("  Inclusão"));
  EXPECT_EQ(rotulo("LbProduto"), "000001 - PARAFUSO");
  EXPECT_EQ(rotulo("LbLancar"), "10,00");
  EXPECT_EQ(rotulo("LbLancado"), "6,50");
  ASSERT_EQ(j.linhasDados(), 2);
  EXPECT_EQ(j.celula(1, 1), "L1");
  EXPECT_EQ(j.celula(2, 1), "7,00");
  EXPECT_EQ(j.celula(3, 2), "2,50");
  EXPECT_EQ(j.celula(4, 1), "02/01/2024");
  EXPECT_EQ(j.celula(5, 1), "02/01/2025");
  EXPECT_EQ(j.celula(6, 1), "NF0");
  EXPECT_EQ(j.celula(7, 1), "000007");
  EXPECT_TRUE(grade()->isColumnHidden(6) && grade()->isColumnHidden(7));
  EXPECT_TRUE(j.findChild<QCheckBox*>("CkDtValidade")->isVisibleTo(&j));

  // Other modes only show.
  m_janela.reset();
  TFLancaLoteMat& c = abre("S", "C");
  EXPECT_EQ(rotulo("PainelTipo"), QString::fromUtf8("  Saída de Lotes"));
  EXPECT_EQ(rotulo("PainelModo"), "  Consulta");
  EXPECT_FALSE(grade()->isEnabled());
  EXPECT_FALSE(c.findChild<QPushButton*>("BtOk")->isEnabled());
  EXPECT_FALSE(c.findChild<QCheckBox*>("CkDtValidade")->isVisibleTo(&c));
}

// Each cell of an entry typed with Enter, one after the other on the rows
// they name: the message, what the cell holds after it, and where the
// cursor goes when it is accepted.
TEST_F(LancaLoteMat, CelulasEMensagensDaEntrada)
{
  TFLancaLoteMat& j = abre();
  struct Caso {
    int coluna, linha;
    QString digitado;
    QString mensagem; // "" accepted, no message
    QString celulaDepois;
  };
  const QList<Caso> casos = {
    {1, 1, "L1", "", "L1"},
    {3, 1, "", "A quantidade não pode ficar em branco!", "1,00"},
    {3, 1, "abc", "Quantidade inválida!", "1,00"},
    {3, 1, "0", "A quantidade não pode ser menor que zero!", "1,00"},
    {3, 1, "-2", "A quantidade não pode ser menor que zero!", "1,00"},
    {3, 1, "2,5", "", "2,50"},
    {4, 1, "", "", "15/03/2024"},
    {4, 1, "010224", "", FCompletaData("01/02/24")},
    {4, 1, "01022024", "", "01/02/2024"},
    {4, 1, "32/13/2024", "Data Inválida!", ""},
    {4, 1, "01/02/2024", "", "01/02/2024"},
    {5, 1, "01/01/2024", "A data de validade não pode ser menor que a data de fabricação!", ""},
    {5, 1, "xx", "Data Inválida!", ""},
    {5, 1, "", "", "15/03/2024"},
    {5, 1, "01032025", "", "01/03/2025"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE((QString::number(c.coluna) + ": " + c.digitado).toStdString());
    const int caixas = int(m_roteiro->caixas().size());
    digita(c.coluna, c.linha, c.digitado);
    if (c.mensagem.isEmpty()) {
      EXPECT_EQ(int(m_roteiro->caixas().size()), caixas);
    } else {
      EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem.toUtf8()));
      EXPECT_EQ(j.linhaAtual(), c.linha);
      EXPECT_EQ(j.colunaAtual(), c.coluna) << "a recusa volta à célula";
    }
    EXPECT_EQ(j.celula(c.coluna, c.linha), c.celulaDepois);
  }
  // The lot filled the row's hidden cells.
  EXPECT_EQ(j.celula(6, 1), "NF1");
  EXPECT_EQ(j.celula(7, 1), "000007");
  // The expiry accepted short of the item's quantity: a new row, at its lot.
  ASSERT_EQ(j.linhasDados(), 2);
  EXPECT_EQ(j.linhaAtual(), 2);
  EXPECT_EQ(j.colunaAtual(), 1);
  // The balance of an entry is not typed: its cell does not open.
  ASSERT_TRUE(teste::clicaCelula(grade(), 0, 2));
  QTest::keyClicks(grade(), "7");
  EXPECT_EQ(j.celula(2, 1), "0,00");

  // A lot typed twice, also with trailing blanks, is refused and cleared.
  for (const QString& repetido : {QStringLiteral("L1"), QStringLiteral("L1  ")}) {
    digita(1, 2, repetido);
    EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("Nº do Lote já existe na lista!"));
    EXPECT_EQ(j.celula(1, 2), "");
  }
  digita(1, 2, "L2");
  EXPECT_EQ(j.celula(3, 2), "1,00");
  EXPECT_EQ(j.colunaAtual(), 3) << "aceito: a coluna do saldo e, com Enter, a seguinte";

  // Expiry by days after the manufacturing date.
  ASSERT_TRUE(teste::clica(j.findChild<QCheckBox*>("CkDtValidade")));
  digita(4, 2, "01/02/2024");
  for (const auto& [dias, esperado] : QList<QPair<QString, QString>>{{"30", "02/03/2024"}, {"", "01/02/2024"}}) {
    digita(5, 2, dias);
    EXPECT_EQ(j.celula(5, 2), esperado);
  }
}

TEST_F(LancaLoteMat, TeclasEOk)
{
  tmp("000002", "X9", 8, "NF0");
  TFLancaLoteMat& j = abre("E", "I", 5);
  QPushButton* ok = j.findChild<QPushButton*>("BtOk");

  // Enter walks the row; at the expiry the total is shown and, short of
  // the item's quantity, a new row begins.
  digita(1, 1, "L1");
  EXPECT_EQ(j.colunaAtual(), 3);
  digita(3, 1, "3");
  digita(4, 1, "01/02/2024");
  digita(5, 1, "01/02/2025");
  EXPECT_EQ(rotulo("LbLancado"), "3,00");
  EXPECT_EQ(j.linhasDados(), 2);
  EXPECT_EQ(j.linhaAtual(), 2);
  EXPECT_EQ(j.colunaAtual(), 1);
  digita(1, 2, "L2");
  digita(3, 2, "2");
  digita(4, 2, "01/02/2024");
  digita(5, 2, "01/02/2025");
  EXPECT_EQ(rotulo("LbLancado"), "5,00");
  EXPECT_EQ(j.linhasDados(), 2);
  // All split: "&Ok" has the focus. Enter on a button moves on to the next
  // control without pressing it, Up comes back.
  ASSERT_EQ(QApplication::focusWidget(), ok);
  tecla(ok, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), j.findChild<QPushButton*>("BtSair"));
  EXPECT_TRUE(j.isVisible());
  tecla(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), ok);
  grade()->setFocus(); // back in the grid, where a click leaves it
  // Insert adds a row after a filled last row only.
  tecla(grade(), Qt::Key_Insert);
  EXPECT_EQ(j.linhasDados(), 3);
  tecla(grade(), Qt::Key_Insert);
  EXPECT_EQ(j.linhasDados(), 3);

  // "&Ok" drops the empty last row; a total that differs is refused.
  digita(3, 2, "1,00");
  ASSERT_TRUE(teste::clica(ok));
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("A quantidade total dos lotes não confere com a quantidade do item!"));
  EXPECT_TRUE(j.isVisible());
  EXPECT_EQ(j.linhasDados(), 2);
  EXPECT_EQ(j.colunaAtual(), 3);
  EXPECT_EQ(dm().MvLotesMatTmp().RecordCount(), 1) << "nada gravado";

  digita(3, 2, "2,00");
  ASSERT_TRUE(teste::clica(ok));
  EXPECT_EQ(j.result(), QDialog::Accepted);
  TDadosMemoria& t = dm().MvLotesMatTmp();
  ASSERT_EQ(t.RecordCount(), 3) << "as linhas de outro material ficam";
  const QList<int> visiveis = t.linhasVisiveis();
  ASSERT_EQ(visiveis.size(), 2);
  EXPECT_EQ(t.valor(visiveis[0], "CODLOTE").toString(), "L1");
  EXPECT_DOUBLE_EQ(t.valor(visiveis[0], "QUANTIDADE").toDouble(), 3);
  EXPECT_EQ(t.valor(visiveis[1], "DOCTOORIG").toString(), "NF1");
  EXPECT_EQ(t.valor(visiveis[1], "CODFORNEC").toString(), "000007");
  EXPECT_EQ(t.valor(visiveis[1], "CODEMPRESA").toString(), "01");
  EXPECT_EQ(t.valor(visiveis[1], "DT_VALIDADE").toDateTime().date(), QDate(2025, 2, 1));
}

TEST_F(LancaLoteMat, OkSemLotesSairEDelete)
{
  tmp("000001", "L1", 4, "NFA");
  tmp("000001", "L2", 3, "NFB");
  tmp("000001", "L3", 2, "NFC");
  {
    TFLancaLoteMat& j = abre("E", "A", 9);
    // Deleting the middle row keeps the hidden cells with their own rows.
    ASSERT_TRUE(teste::clicaCelula(grade(), 1, 3));
    tecla(grade(), Qt::Key_Delete);
    EXPECT_EQ(j.linhasDados(), 2);
    EXPECT_EQ(j.celula(1, 2), "L3");
    EXPECT_EQ(j.celula(6, 2), "NFC");
    EXPECT_EQ(rotulo("LbLancado"), "6,00");
    // "&Sair" leaves the temporary movements as they were.
    ASSERT_TRUE(teste::clica(j.findChild<QPushButton*>("BtSair")));
    EXPECT_EQ(j.result(), QDialog::Rejected);
    EXPECT_EQ(dm().MvLotesMatTmp().RecordCount(), 3);
  }
  // "&Limpar" and "&Ok" with no lot: the totals message unless the item's
  // quantity is 0, which empties the material's movements.
  TFLancaLoteMat& j = abre("E", "A", 9);
  ASSERT_TRUE(teste::clica(j.findChild<QPushButton*>("BtLimpar")));
  EXPECT_EQ(j.linhasDados(), 1);
  ASSERT_TRUE(teste::clica(j.findChild<QPushButton*>("BtOk")));
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("A quantidade total dos lotes não confere com a quantidade do item!"));
  EXPECT_EQ(j.linhasDados(), 1);
  m_janela.reset();
  TFLancaLoteMat& zero = abre("E", "A", 0);
  ASSERT_TRUE(teste::clica(zero.findChild<QPushButton*>("BtLimpar")));
  ASSERT_TRUE(teste::clica(zero.findChild<QPushButton*>("BtOk")));
  EXPECT_EQ(zero.result(), QDialog::Accepted);
  EXPECT_EQ(dm().MvLotesMatTmp().RecordCount(), 0);
}

// An exit of lots: each typed lot looked up in the register, by the warning
// setting; a blank lot opens the pick list.
TEST_F(LancaLoteMat, SaidaConfereORegistro)
{
  entrada("L1", 5, 1, "'01.01.2024'", "'01.01.2025'");
  entrada("LZ", 5, 5);
  TFLancaLoteMat& j = abre("S", "I", 3);
  struct Caso {
    QString lote;
    QString mensagem; // "" accepted
    QString fabricacao, documento;
  };
  for (const Caso& c : QList<Caso>{{"NAOHA", "Lote não cadastrado!", "", ""},
                                   {"LZ", "Não há Quantidade disponível do lote!", "", ""},
                                   {"L1", "", "01/01/2024", "NF0"}}) {
    SCOPED_TRACE(c.lote.toStdString());
    const int caixas = int(m_roteiro->caixas().size());
    digita(1, 1, c.lote);
    if (c.mensagem.isEmpty()) EXPECT_EQ(int(m_roteiro->caixas().size()), caixas);
    else EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem.toUtf8()));
    EXPECT_EQ(j.celula(1, 1), c.mensagem.isEmpty() ? c.lote : QString());
    EXPECT_EQ(j.celula(4, 1), c.fabricacao);
    EXPECT_EQ(j.celula(6, 1), c.documento);
  }
  EXPECT_EQ(j.celula(2, 1), "4,00");
  // The dates of an exit come from the register: their cells do not open.
  ASSERT_TRUE(teste::clicaCelula(grade(), 0, 4));
  QTest::keyClick(grade(), Qt::Key_F2);
  EXPECT_TRUE(grade()->viewport()->findChildren<QLineEdit*>().isEmpty() ||
              !grade()->viewport()->findChild<QLineEdit*>()->isVisible());
  digita(3, 1, "5");
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("Quantidade não disponível para venda!"));
  digita(3, 1, "3");
  EXPECT_EQ(j.colunaAtual(), 5);
  EXPECT_EQ(QApplication::focusWidget(), j.findChild<QPushButton*>("BtOk")) << "total lançado";

  // Insert begins a row; Enter on its blank lot opens the pick list.
  ASSERT_TRUE(teste::clicaCelula(grade(), 0, 1));
  grade()->setFocus(); // where the click leaves it (a sent click moves no focus)
  tecla(grade(), Qt::Key_Insert);
  ASSERT_EQ(j.linhasDados(), 2);
  EXPECT_EQ(j.linhaAtual(), 2);
  tecla(grade(), Qt::Key_Return);
  ASSERT_TRUE(j.pesquisaVisivel()) << m_roteiro->ultimoTexto().toStdString();
  EXPECT_FALSE(j.findChild<QPushButton*>("BtOk")->isEnabled());
  EXPECT_FALSE(j.findChild<QPushButton*>("BtLimpar")->isEnabled());
  auto* pesq = j.findChild<QTableWidget*>("GridPesq");
  EXPECT_EQ(pesq->rowCount(), 2);
  EXPECT_EQ(pesq->horizontalHeaderItem(0)->text(), "Lote");
  // Esc hides the pick list and gives the grid back; Enter in it takes the lot.
  tecla(pesq, Qt::Key_Escape);
  EXPECT_FALSE(j.pesquisaVisivel());
  EXPECT_TRUE(j.findChild<QPushButton*>("BtOk")->isEnabled());
  EXPECT_TRUE(j.isVisible());
  tecla(grade(), Qt::Key_Return);
  ASSERT_TRUE(j.pesquisaVisivel());
  ASSERT_TRUE(teste::clicaCelula(pesq, 0, 0));
  tecla(pesq, Qt::Key_Return);
  EXPECT_FALSE(j.pesquisaVisivel());
  EXPECT_TRUE(j.findChild<QPushButton*>("BtOk")->isEnabled());
  // Either lot is refused in that row: L1 is already in the list, LZ has no balance.
  EXPECT_EQ(j.celula(1, 2), "");

  // With the warning setting 1 an unregistered lot is warned of and stays.
  executar("UPDATE PARAFAT SET AVISANAOEXISTELOTE = 1");
  m_janela.reset();
  m_dm.reset();
  TFLancaLoteMat& k = abre("S", "I", 3);
  digita(1, 1, "NAOHA");
  EXPECT_EQ(m_roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
  EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("Atenção! Lote não cadastrado!"));
  EXPECT_EQ(k.celula(1, 1), "NAOHA");
  EXPECT_EQ(k.celula(4, 1), "");
  // Esc without the pick list closes the window, writing nothing.
  tecla(grade(), Qt::Key_Escape);
  EXPECT_FALSE(k.isVisible());
  EXPECT_EQ(k.result(), QDialog::Rejected);
}

} // namespace
