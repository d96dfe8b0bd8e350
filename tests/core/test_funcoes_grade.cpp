// Grid routines, configured searches, the variables grid of the listings and
// the background picture.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCliqueMarcador.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UFuncoesTela.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UGradeVariaveis.h"
#include "core/controles/UImagemFundo.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/UServicosJanelas.h"
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTest>
#include <functional>

namespace {

// Reads one column as text, top to bottom. A cell with no item gives an empty string instead of
// being skipped, so an index in the list is always a row number.
QStringList coluna(const QTableWidget& g, int c)
{
  QStringList r;
  for (int l = 0; l < g.rowCount(); ++l) r << (g.item(l, c) ? g.item(l, c)->text() : QString());
  return r;
}

// Falls back to the field name when a column has no title, so the expected lists below mix titles
// and field names.
QStringList titulos(const TGradeDados& g)
{
  QStringList r;
  for (int i = 0; i < g.quantidadeColunas(); ++i)
    r << (g.coluna(i).titulo.isEmpty() ? g.coluna(i).campo : g.coluna(i).titulo);
  return r;
}

QStringList valores(const TDadosMemoria& d, const QString& campo)
{
  QStringList r;
  for (int l = 0; l < d.RecordCount(); ++l) r << d.valor(l, campo).toString();
  return r;
}

} // namespace

TEST(FuncoesGrade, OrdenaGradeDeTexto)
{
  // The number and date keys are chosen so that plain text order would give another result: as
  // text "1.234,00" comes before "9,5", and "01/02/2026" before "31/12/2025".
  const struct {
    int tipo;
    QStringList chaves;
    QStringList esperado;
  } casos[] = {
    {kOrdemNumero, {"10,00", "1.234,00", "9,5", "999,99"}, {"9,5", "10,00", "999,99", "1.234,00"}},
    {kOrdemData, {"01/02/2026", "31/12/2025", "15/01/2026"}, {"31/12/2025", "15/01/2026", "01/02/2026"}},
    {0, {"banana", "Abacate", "caju"}, {"Abacate", "banana", "caju"}},
  };
  for (const auto& c : casos) {
    QTableWidget g(int(c.chaves.size()), 3);
    for (int l = 0; l < c.chaves.size(); ++l) {
      // Column 0 keeps the row's number from before the sort, which later tells where each row
      // came from.
      g.setItem(l, 0, new QTableWidgetItem(QString::number(l)));
      g.item(l, 0)->setCheckState(l == 0 ? Qt::Checked : Qt::Unchecked);
      g.setItem(l, 1, new QTableWidgetItem(c.chaves[l]));
      g.setItem(l, 2, new QTableWidgetItem("fica"));
    }
    // Sorts by column 1 and moves the first 2 columns. In the number case column 0 must then read
    // 2, 0, 3, 1: "9,5" was in row 2, "10,00" in row 0, "999,99" in row 3 and "1.234,00" in row 1.
    POrdenaGrid(&g, 1, 2, c.tipo);
    EXPECT_EQ(coluna(g, 1), c.esperado);
    // The rest of each row travels with its key; columns past the count stay.
    for (int l = 0; l < c.chaves.size(); ++l) EXPECT_EQ(c.chaves[coluna(g, 0)[l].toInt()], c.esperado[l]);
    // A cell's check mark travels with it: only the first row's cell is checked.
    for (int l = 0; l < c.chaves.size(); ++l)
      EXPECT_EQ(g.item(l, 0)->checkState() == Qt::Checked, coluna(g, 0)[l] == "0") << l;
    EXPECT_EQ(coluna(g, 2), QStringList(c.chaves.size(), "fica"));
  }
}

TEST(FuncoesGrade, CliqueNoTituloAlternaOrdem)
{
  TDadosMemoria d;
  d.adicionaCampo("NOME");
  d.adicionaCampo("VALOR", TTipoCampo::ftFloat);
  // The records go in as b, a, c, which is neither ascending nor descending, so each of the two
  // orders has to come from a sort.
  for (auto [n, v] : {std::pair{"b", 2.0}, {"a", 1.0}, {"c", 3.0}}) d.adiciona({{"NOME", n}, {"VALOR", v}});
  TGradeDados g;
  g.setDados(&d);
  POrdenaColunaGrid(&g, 0);
  EXPECT_EQ(valores(d, "NOME"), (QStringList{"a", "b", "c"}));
  // The same call on the same column turns the order round, so the result depends on the calls
  // made before it: ascending, descending, then ascending again.
  POrdenaColunaGrid(&g, 0);
  EXPECT_EQ(valores(d, "NOME"), (QStringList{"c", "b", "a"}));
  POrdenaColunaGrid(&g, 0);
  EXPECT_EQ(valores(d, "NOME"), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(g.registroAtual(), 0);
}

TEST(FuncoesGrade, MarcacaoDeRegistros)
{
  TDadosMemoria d;
  d.adicionaCampo("MARCADOR", TTipoCampo::ftString, 1);
  d.adicionaCampo("CODIGO");
  for (const char* c : {"1", "2", "3"}) d.adiciona({{"MARCADOR", "N"}, {"CODIGO", c}});
  TGradeDados g;
  g.setDados(&d);
  QCheckBox todos;
  // Two of the three records are marked directly in the data, without touching the tick box. The
  // next call then completes the set and has to find that out from the records.
  d.setValor(0, "MARCADOR", "S");
  d.setValor(1, "MARCADOR", "S");
  g.setRegistroAtual(2);
  PMarcaRegistro(&g, &d, &todos); // the last unmarked record
  EXPECT_TRUE(todos.isChecked());
  EXPECT_EQ(g.registroAtual(), 2);
  // Unmarking a single record is enough to clear the "all" box, while the other two records keep
  // their "S".
  PMarcaRegistro(&g, &d, &todos);
  EXPECT_FALSE(todos.isChecked());
  EXPECT_EQ(valores(d, "MARCADOR"), (QStringList{"S", "S", "N"}));
  // PMarcaTodos copies the state of the box to the records, so the box must be set before the
  // call: unchecked writes "N" everywhere, checked writes "S".
  todos.setChecked(false);
  PMarcaTodos(&d, &todos);
  EXPECT_EQ(valores(d, "MARCADOR"), (QStringList{"N", "N", "N"}));
  todos.setChecked(true);
  PMarcaTodos(&d, &todos);
  EXPECT_EQ(valores(d, "MARCADOR"), (QStringList{"S", "S", "S"}));
  g.setRegistroAtual(1);
  // No tick box and no field name are passed here. MARCADOR was the first field added and record 1
  // is current, so only that record goes from "S" to "N".
  PMarcaPrimeiroCampo(&g, &d);
  EXPECT_EQ(valores(d, "MARCADOR"), (QStringList{"S", "N", "S"}));
}

// A grid's own handling of the space bar, as the selection windows have it.
class TEspacoMarca : public QObject {
public:
  // Must be set before a space arrives, because calling an empty std::function throws. The lambdas
  // given below capture locals by reference and must not outlive them.
  std::function<void()> marca;
  // Counts the space presses that reached the grid, which tells a box ticked through this handler
  // from one ticked in another way.
  int espacos = 0;

protected:
  // Returning true for the space keeps the key from the grid, which would otherwise react to it as
  // well. All other events return false and go on to the grid.
  bool eventFilter(QObject*, QEvent* e) override
  {
    // The event type is tested first because the cast to QKeyEvent is valid only for key events.
    // Releases are let through, so one press counts once.
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Space) return false;
    ++espacos;
    marca();
    return true;
  }
};

// One click of the mouse on a tick box ticks it, as the space bar does; a
// second click unticks it. A click on another cell ticks nothing, and a box
// Qt ticks itself (user-checkable) is left to Qt.
TEST(FuncoesGrade, CliqueNaCaixaMarca)
{
  // Needed before any click below: what it installs makes a click on a box arrive at the grid as a
  // space press, which TEspacoMarca then counts.
  PInstalaCliqueMarcador();
  const struct {
    const char* caso;
    int coluna;         // the cell clicked (row 1)
    bool marcavelPeloQt; // the box is Qt's own
    // Used only for boxes that Qt does not tick itself; the loop below makes a single click in the
    // other case, whatever is written here.
    int cliques;
    const char* esperado; // rows' marks after the clicks
    int espacos;
  } casos[] = {
    {"um clique na caixa", 0, false, 1, "N,S,N", 1},
    {"dois cliques na caixa", 0, false, 2, "N,N,N", 2},
    {"clique em outra coluna", 1, false, 1, "N,N,N", 0},
    {"caixa do próprio Qt, fora do quadrado", 0, true, 0, "N,N,N", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QTableWidget g(3, 2);
    for (int l = 0; l < 3; ++l) {
      auto* m = new QTableWidgetItem;
      // An item shows a box as soon as it has check state data, even if its flags do not let the
      // user tick it.
      m->setData(Qt::CheckStateRole, Qt::Unchecked);
      // The flags are set in full because a new QTableWidgetItem is user-checkable by default.
      // Without that flag Qt never toggles the box, and only the space handler can.
      m->setFlags(c.marcavelPeloQt ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      g.setItem(l, 0, m);
      g.setItem(l, 1, new QTableWidgetItem(QString::number(l)));
    }
    // Declared after the grid, so it is destroyed first; Qt then drops it from the grid's event
    // filters.
    TEspacoMarca espaco;
    // Toggles the box of the current cell and does nothing when the current column is not 0. The
    // click therefore has to make its cell current before the space is sent.
    espaco.marca = [&g] {
      QTableWidgetItem* m = g.item(g.currentRow(), 0);
      if (g.currentColumn() == 0 && m) m->setCheckState(m->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    g.installEventFilter(&espaco);
    g.resize(300, 200);
    g.show();
    // Lets the shown grid lay itself out, so that visualRect below gives the real place of the
    // cell.
    QApplication::processEvents();
    const QRect celula = g.visualRect(g.model()->index(1, c.coluna));
    // For Qt's own box the click lands 3 pixels inside the top right corner, away from the tick
    // square. Neither Qt nor the space handler may then change the mark. The other cases click the
    // centre of the cell.
    for (int i = 0; i < (c.marcavelPeloQt ? 1 : c.cliques); ++i)
      QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, c.marcavelPeloQt ? celula.topRight() + QPoint(-3, 3) : celula.center());
    QStringList marcas;
    for (int l = 0; l < 3; ++l) marcas << (g.item(l, 0)->checkState() == Qt::Checked ? "S" : "N");
    EXPECT_EQ(marcas.join(',').toStdString(), c.esperado);
    // The marks alone would not show how a box was ticked; the count proves that each click on the
    // box sent exactly one space and the other clicks none.
    EXPECT_EQ(espaco.espacos, c.espacos);
  }

  // A data grid whose first column draws the MARCADOR box.
  TDadosMemoria d;
  d.adicionaCampo("MARCADOR", TTipoCampo::ftString, 1);
  d.adicionaCampo("CODIGO");
  for (const char* c : {"1", "2", "3"}) d.adiciona({{"MARCADOR", "N"}, {"CODIGO", c}});
  TGradeDados g;
  g.setDados(&d);
  const QList<QPixmap> imagens = FImagensMarcador();
  // The box is only painted here, from the value of MARCADOR. This grid has no check state data,
  // so the click has to be recognised in a different way from the QTableWidget cases above.
  g.setDesenhoCelula([&](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    return PDesenhaMarcador(p, o, i, &g, imagens);
  });
  QCheckBox todos;
  TEspacoMarca espaco;
  // PMarcaRegistro works on the current record, so a click on row 2 must first move the grid
  // there. The check of registroAtual below covers that step.
  espaco.marca = [&] { PMarcaRegistro(&g, &d, &todos); };
  g.installEventFilter(&espaco);
  g.resize(300, 200);
  g.show();
  QApplication::processEvents();
  // Paints at once, so the drawing callback has already run for the boxes when the click comes.
  g.repaint();
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 0)).center());
  EXPECT_EQ(valores(d, "MARCADOR"), (QStringList{"N", "N", "S"}));
  EXPECT_EQ(g.registroAtual(), 2);
  // A click on CODIGO of another record must leave the marks as they were, both for that record
  // and for the one marked before.
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(1, 1)).center());
  EXPECT_EQ(valores(d, "MARCADOR"), (QStringList{"N", "N", "S"}));
}

TEST(FuncoesGrade, CamposDaPesquisaEAvisoDeCampoInexistente)
{
  // The names are split at "#" and put in capitals. A final "#" adds no empty name, and a text of
  // blanks gives an empty list.
  EXPECT_EQ(FCamposPesquisa("nome#codcliente"), (QStringList{"NOME", "CODCLIENTE"}));
  EXPECT_EQ(FCamposPesquisa("NOME#CODCLIENTE#"), (QStringList{"NOME", "CODCLIENTE"}));
  EXPECT_TRUE(FCamposPesquisa("  ").isEmpty());
  EXPECT_EQ(FMsgCampoInexistente("CLIENTE: Column unknown field 'FONE2' not found"),
            "Atenção a Tabela CLIENTE está sem o seguinte campo -> FONE2");
}

// Adds nothing to TesteComBanco, which provides the conexao() and executar() used by the tests of
// this group.
class GradeComBanco : public TesteComBanco {};

TEST_F(GradeComBanco, ValidaVendedor)
{
  auto roteiro = TRoteiroMensagens::instalar();
  TConsulta vendedores(conexao());
  // RDB$DATABASE is Firebird's system table with a single row, so this yields one salesman without
  // filling any table.
  vendedores.setSQL("SELECT '0007' AS CodVendedor FROM RDB$DATABASE");
  vendedores.Open();
  QLineEdit edit;
  EXPECT_TRUE(FValidaVendedor(&edit, &vendedores)); // empty
  // A short code is completed with zeros before the comparison and written back to the field: "7"
  // becomes "0007" and is found.
  edit.setText("7");
  EXPECT_TRUE(FValidaVendedor(&edit, &vendedores));
  EXPECT_EQ(edit.text(), "0007");
  // "8" becomes no known code. It passes while the field is disabled; once enabled, the same text
  // is refused with a message and the field is emptied.
  edit.setText("8");
  edit.setEnabled(false);
  EXPECT_TRUE(FValidaVendedor(&edit, &vendedores)); // disabled
  edit.setEnabled(true);
  EXPECT_FALSE(FValidaVendedor(&edit, &vendedores));
  EXPECT_EQ(roteiro->ultimoTexto(), "Vendedor não cadastrado!");
  EXPECT_TRUE(edit.text().isEmpty());
}

TEST_F(GradeComBanco, PesquisaConfigurada)
{
  // The list of fields ends in "#" on purpose, and the 3 decimals are used further down by
  // PAplicaDecimaisTabela.
  executar("INSERT INTO CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) VALUES ('CLIENTE', 'NOME#CIDADE#', 3)");
  executar("INSERT INTO CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) VALUES ('COMBOPRODUTO', "
           "'CODPROD#PRINCIPALFORNEC#LUCRO2#LOCALIZACAO#CODCLASFIS', 0)");
  TConsulta config(conexao()), resultado(conexao());
  TGradeDados grade;
  TDadosMemoria dados;
  auto roteiro = TRoteiroMensagens::instalar();

  // The configuration is found although the table is written "Cliente" here and CLIENTE in the
  // row. CIDADE is taken from the joined CIDADES, and CODCLIENTE is selected without being
  // configured, but gets no grid column.
  PMontaPesquisaConfigurada(&config, &resultado, "Cliente", &grade);
  EXPECT_EQ(resultado.SQL().Text().trimmed(),
            QString("select\rCLIENTE.NOME,\rCIDADES.CIDADE,\rCODCLIENTE\rfrom Cliente\r\r"
                    "left join CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE")
              .trimmed());
  EXPECT_EQ(titulos(grade), (QStringList{"NOME", "CIDADE"}));

  // A global that tells the two routines below which table's configuration to read, since they
  // take no table argument. It has to be set before each call.
  VTabelaPesquisa = "COMBOPRODUTO";
  PConfiguraColunasPesquisa(&config, &dados, &grade);
  // The five configured fields give eight columns: PRINCIPALFORNEC turns into a code and a name,
  // LOCALIZACAO into two columns, and CODCLASFIS into a code and a description.
  EXPECT_EQ(titulos(grade),
            (QStringList{"PROD", "CODFORNEC", "FORNECEDOR", "LUCRO2 %", "LOCALIZACAO", "LOCALIZACAO", "CODCLASFIS",
                         "DESC. CLAS. FISCAL"}));
  // The fiscal classification code is hidden behind its description.
  EXPECT_FALSE(grade.coluna(6).visivel);
  EXPECT_EQ(grade.coluna(7).campo, "DESCCLASFISCAL");
  EXPECT_TRUE(grade.coluna(7).visivel);

  // Decimals: numeric fields take the mask; none for 0 decimals.
  dados.fecha();
  dados.adicionaCampo("NOME");
  dados.adicionaCampo("PRECO", TTipoCampo::ftFloat);
  dados.adiciona({{"NOME", "x"}, {"PRECO", 1234.5}});
  // Written in small letters, the name still finds the CLIENTE row with its 3 decimals, so 1234.5
  // is shown as "1234,500", with no thousands separator.
  VTabelaPesquisa = "cliente";
  PAplicaDecimaisTabela(&config, &dados);
  EXPECT_EQ(dados.mascara("PRECO"), "##0.000");
  EXPECT_EQ(dados.texto(0, 1), "1234,500");
  EXPECT_TRUE(dados.mascara("NOME").isEmpty());
  VTabelaPesquisa = "COMBOPRODUTO";
  // With 0 decimals the mask left by the call before is removed, not kept.
  PAplicaDecimaisTabela(&config, &dados);
  EXPECT_TRUE(dados.mascara("PRECO").isEmpty());

  // No configuration: every column of the table.
  PMontaPesquisaConfigurada(&config, &resultado, "FORNECE", &grade);
  EXPECT_EQ(resultado.SQL().Text().trimmed(), "select * from FORNECE");
  EXPECT_TRUE(roteiro->caixas().isEmpty());
  // The global outlives the test, so it is emptied for those that run after it.
  VTabelaPesquisa.clear();
}

TEST_F(GradeComBanco, GradeDeVariaveisEOrdemPadrao)
{
  // The values follow the column list of the INSERT below. ORDPAD and ORDEM disagree for NOME and
  // LIMITE, so the order of the grid shows which one is used; FONE is not selected.
  const char* linhas[] = {
    "(0, 'CLIENTE', 'NOME', 'FFILTROCL', 'Nome', 1, 'S', 'S', 20, '', 'N', '', 'N')",
    "(1, 'CLIENTE', 'LIMITE', 'FFILTROCL', 'Limite', 0, 'S', 'S', 10, '#,##0.00', 'N', '', 'S')",
    "(2, 'CLIENTE', 'FONE', 'FFILTROCL', 'Fone', 999, 'N', 'N', 12, '', 'N', '', 'N')",
  };
  // The listing with these columns only (a new database holds the contacts'
  // columns of the customer filter).
  executar("DELETE FROM VARCOREL WHERE NOMEFORM = 'FFILTROCL'");
  for (const char* l : linhas)
    executar(QString("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
                     "TAMANHO, MASCARA, CALCULADO, FORMULA, TOTALCOL) VALUES ") + l);
  QTableWidget dados, totais, detalhe;
  // Builds one column per selected row, in the order of ORDEM: Limite (0), then Nome (1). The form
  // name matches in any case. The asserts stop the test before items that do not exist are read.
  ASSERT_TRUE(FMontaGradeVariaveis(&dados, &totais, &detalhe, conexao(), "ffiltrocl", true));
  ASSERT_EQ(dados.columnCount(), 2);
  EXPECT_EQ(dados.horizontalHeaderItem(0)->text(), "Limite");
  EXPECT_EQ(dados.horizontalHeaderItem(1)->text(), "Nome");
  ASSERT_EQ(detalhe.rowCount(), 2);
  QStringList d0;
  for (int c = 0; c < 11; ++c) d0 << detalhe.item(0, c)->text();
  // One row of details per column of the grid. The width in pixels is the configured size times 8:
  // 10 gives the 80 seen here, and 20 gives the 160 checked next.
  EXPECT_EQ(d0, (QStringList{"CLIENTE", "LIMITE", "0", "80", "N", "", "S", "0", "#,##0.00", "Limite", "10"}));
  EXPECT_EQ(dados.columnWidth(1), 160);
  EXPECT_EQ(coluna(totais, 0), QStringList{"0"});

  // The caller writes rows (and a spare one) and totals, then finishes.
  dados.setRowCount(3);
  // Only rows 0 and 1 are written; row 2 is the spare one that the adjustment removes.
  dados.setItem(0, 0, new QTableWidgetItem("1234,5"));
  dados.setItem(1, 0, new QTableWidgetItem(""));
  totais.setItem(0, 0, new QTableWidgetItem("1.234,5"));
  // Drops the spare row and applies the mask to what the caller wrote: "1234,5" and "1.234,5" both
  // become "1.234,50", and an empty cell becomes "0,00". Nome has no mask, and its total stays
  // empty.
  PAjustaGradeVariaveis(&dados, &totais, &detalhe);
  EXPECT_EQ(dados.rowCount(), 2);
  EXPECT_EQ(coluna(dados, 0), (QStringList{"1.234,50", "0,00"}));
  EXPECT_EQ(totais.item(0, 0)->text(), "1.234,50");
  EXPECT_EQ(totais.item(0, 1)->text(), "");

  // Default orders are kept and put back after a reset of the listing.
  executar("UPDATE VARCOREL SET ORDEM = 5");
  // Puts ORDEM back to ORDPAD, so the first row reads 0 instead of 5, and sets the flag saying
  // that default orders are kept.
  PRestauraOrdemPadrao(conexao(), "VARCOREL");
  EXPECT_TRUE(FRegVarCorelSalvo());
  TConsulta q(conexao());
  q.setSQL("SELECT CAMPO, ORDEM, SELECIONADO FROM VARCOREL WHERE NOMEFORM = 'FFILTROCL' ORDER BY ORDPAD");
  q.Open();
  EXPECT_EQ(q.FieldByName("ORDEM").AsInteger(), 0);
  executar("UPDATE VARCOREL SET ORDEM = 7");
  // Sets ORDEM from the kept defaults, unselects every row of the form ("0N", "1N", "2N") and
  // clears the flag again.
  PReiniciaVariaveisForm(conexao(), "FFiltroCl");
  EXPECT_FALSE(FRegVarCorelSalvo());
  q.Open();
  QStringList ordens;
  for (; !q.Eof(); q.Next()) ordens << q.FieldByName("ORDEM").AsString() + q.FieldByName("SELECIONADO").AsString();
  EXPECT_EQ(ordens, (QStringList{"0N", "1N", "2N"}));

  // The list keeps the rows of the listing named, however many rows other
  // listings have ahead of them.
  for (int i = 0; i < 120; ++i)
    executar(QString("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM) VALUES "
                     "(%1, 'CLIENTE', 'C%1', 'FOUTRA', 'C%1', %1)")
               .arg(i));
  // The three rows of this form are put in again after the 120 of FOUTRA, so they no longer come
  // first in the table.
  executar("DELETE FROM VARCOREL WHERE NOMEFORM = 'FFILTROCL'");
  for (int i = 0; i < 3; ++i)
    executar(QString("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM) VALUES "
                     "(%1, 'CLIENTE', 'N%1', 'FFILTROCL', 'N%1', 9)")
               .arg(i));
  // Names the form, so that the rows of FOUTRA are left out. ORDEM is then overwritten with 7,
  // which means the 0, 1, 2 found below can only come from the reset.
  PRestauraOrdemPadrao(conexao(), "VARCOREL", "FFiltroCl");
  executar("UPDATE VARCOREL SET ORDEM = 7");
  PReiniciaVariaveisForm(conexao(), "FFiltroCl");
  q.Open();
  ordens.clear();
  for (; !q.Eof(); q.Next()) ordens << q.FieldByName("ORDEM").AsString();
  EXPECT_EQ(ordens, (QStringList{"0", "1", "2"}));
}

TEST_F(GradeComBanco, ImagemDeFundo)
{
  auto roteiro = TRoteiroMensagens::instalar();
  // The logged user and branch pick the row of IMAGEMFUNDO. Both are global hooks, undone by
  // PLimpa at the end.
  TServicosJanelas::setUsuarioLogado([] { return QString("JOAO"); });
  TServicosJanelas::setFilialLogada([] { return QString("01"); });
  // Encodes a small red picture in memory and returns the bytes to be stored, so both formats come
  // from the same image.
  auto imagemEm = [](const char* formato) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, formato);
    return b;
  };
  TConsulta ins(conexao());
  ins.setSQL("INSERT INTO IMAGEMFUNDO (CODEMPRESA, USUARIO, IMAGEM) VALUES ('00', 'ALL', :I)");
  ins.ParamByName("I").setAsBlob(imagemEm("JPEG"));
  ins.ExecSQL();

  QLabel rotulo;
  // Holds a pointer to the label, which therefore has to outlive it.
  TImagemFundo fundo{&rotulo};
  PCarregaImagemFundo(fundo, conexao()); // only the picture of everybody exists
  EXPECT_TRUE(fundo.exibida);
  EXPECT_FALSE(rotulo.pixmap().isNull());
  EXPECT_TRUE(roteiro->caixas().isEmpty());

  // A bitmap of the old format shows, with the warning.
  ins.setSQL("INSERT INTO IMAGEMFUNDO (CODEMPRESA, USUARIO, IMAGEM) VALUES ('01', 'JOAO', :I)");
  // The user's own picture now takes the place of the one for everybody: the warning about the old
  // format can only come from this row, as the other is a JPEG.
  ins.ParamByName("I").setAsBlob(imagemEm("BMP"));
  ins.ExecSQL();
  rotulo.clear();
  PCarregaImagemFundo(fundo, conexao());
  EXPECT_TRUE(fundo.exibida);
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Você está usando um plano de fundo com formato antigo."));

  // Storing a bitmap file converts it to JPEG.
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("fundo.bmp");
  // Only the file format matters here, so the pixels are never set.
  QImage(5, 5, QImage::Format_RGB32).save(arquivo, "BMP");
  // Stands in for the file dialog and returns the path at once, so no window waits for a user.
  TExecutorModal::setArquivoAbrir([&](const QString&) { return arquivo; });
  PGravaImagemFundo(fundo, conexao());
  TConsulta q(conexao());
  q.setSQL("SELECT IMAGEM FROM IMAGEMFUNDO WHERE USUARIO = 'JOAO' AND CODEMPRESA = '01'");
  q.Open();
  // A JPEG stream starts with the bytes FF D8, so the row holds the converted picture and not the
  // bitmap file.
  EXPECT_TRUE(q.FieldByName("IMAGEM").AsBytes().startsWith("\xFF\xD8"));

  PApagaImagemFundo(fundo, conexao());
  EXPECT_FALSE(fundo.exibida);
  EXPECT_TRUE(rotulo.pixmap().isNull());
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
  // The hook set above captures a local by reference, so it must be removed before the test ends.
  TExecutorModal::PRestaura();
  TServicosJanelas::PLimpa();
}

TEST(FuncoesTela, EditsSenhaEVendedor)
{
  QWidget janela;
  auto* e = new QLineEdit("  dois   espaços  ", &janela);
  // Reaches the edits through their parent window, trims both ends and reduces each inner run of
  // blanks to one.
  PLimpaEspacosEdits(&janela);
  EXPECT_EQ(e->text(), "dois espaços");

  // Runs in place of the modal loop: it fills in the dialog, clicks a button and returns the
  // result. The widgets are found by object name, and findChild gives null if a name changes.
  TExecutorModal::setExecutor([](QDialog* d) {
    auto* entrada = d->findChild<QLineEdit*>("Edit");
    EXPECT_EQ(entrada->echoMode(), QLineEdit::Password);
    entrada->setText("");
    // Enters the text the way typing does, and the password comes back in capitals.
    entrada->insert("segredo");
    d->findChild<QPushButton*>("OK")->click();
    return d->result();
  });
  QString valor = "antigo";
  EXPECT_TRUE(FInputSenha("Senha", "Digite:", valor));
  EXPECT_EQ(valor, "SEGREDO");
  // On cancel the function returns false and leaves the caller's string as it was.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->findChild<QPushButton*>("Cancelar")->click();
    return d->result();
  });
  EXPECT_FALSE(FInputSenha("Senha", "Digite:", valor));
  EXPECT_EQ(valor, "SEGREDO");
  TExecutorModal::PRestaura();
}

TEST(FuncoesGrade, DesenhoDeCelulas)
{
  TDadosMemoria d;
  d.adicionaCampo("MARCADOR", TTipoCampo::ftString, 1);
  d.adicionaCampo("NOME");
  d.adiciona({{"MARCADOR", "S"}, {"NOME", "um"}});
  d.adiciona({{"MARCADOR", "N"}, {"NOME", "dois"}});
  TGradeDados g;
  g.setDados(&d);
  // Paints a single cell on a 40 by 20 black image without showing the grid, so that the result
  // can be checked pixel by pixel.
  auto pinta = [&](int linha, int coluna, const std::function<void(QPainter*, const QStyleOptionViewItem&, const QModelIndex&)>& f,
                   bool selecionada = false) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    QStyleOptionViewItem o;
    o.rect = img.rect();
    o.palette = g.palette();
    if (selecionada) o.state |= QStyle::State_Selected;
    f(&p, o, g.model()->index(linha, coluna));
    // The painter must be finished before the image it draws on is returned.
    p.end();
    return img;
  };
  const auto zebra = [](bool destaque) {
    return [destaque](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
      PDesenhaCelulaZebrada(p, o, i, Qt::yellow, Qt::cyan, destaque);
    };
  };
  EXPECT_EQ(pinta(0, 1, zebra(false)).pixelColor(39, 0), QColor(Qt::yellow)); // record 1 is odd
  // Pixel (39, 0) is the top right corner, where these short texts leave the background visible.
  // The second record is even and takes the other colour; the highlight replaces it, and a
  // selection overrides both.
  EXPECT_EQ(pinta(1, 1, zebra(false)).pixelColor(39, 0), QColor(Qt::cyan));
  EXPECT_EQ(pinta(1, 1, zebra(true)).pixelColor(39, 0), QColor(Qt::yellow));
  EXPECT_EQ(pinta(1, 1, zebra(false), true).pixelColor(39, 0), QColor(0, 0, 128));

  // Plain colours make it possible to tell from one pixel which picture was drawn: the first in
  // the list for "N", the second for "S".
  QPixmap vazio(8, 8), marcado(8, 8);
  vazio.fill(Qt::white);
  marcado.fill(Qt::red);
  const auto marcador = [&](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    PDesenhaMarcador(p, o, i, &g, {vazio, marcado});
  };
  EXPECT_EQ(pinta(0, 0, marcador).pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(pinta(1, 0, marcador).pixelColor(2, 2), QColor(Qt::white));
  EXPECT_EQ(pinta(1, 1, marcador, true).pixelColor(39, 0), QColor(0xA6, 0xCA, 0xF0));

  const auto direita = [](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    EXPECT_TRUE(PDesenhaCelulaDireita(p, o, i, 1));
  };
  const QImage img = pinta(0, 1, direita);
  // Stays at -1 if nothing is drawn, so an empty cell fails the last check as well.
  int primeiraTinta = -1;
  // Scans the columns from the left for the first pixel unlike the corner, which is taken as
  // background. The break leaves only the inner loop; the outer one stops through its own
  // condition.
  for (int x = 0; x < img.width() && primeiraTinta < 0; ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixelColor(x, y) != img.pixelColor(0, 0)) {
        primeiraTinta = x;
        break;
      }
  EXPECT_GT(primeiraTinta, 15); // the text sits at the right edge
}
