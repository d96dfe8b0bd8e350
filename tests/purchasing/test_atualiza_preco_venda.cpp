// The sale-price update after a freight entry: the invoices of its NF-e keys,
// each ATUALIZARPV mode (nothing, written at once, offered in a grid), the
// grid's rows and columns, the checks before saving, the formula error that
// ends the run (or rolls it back), atomicity of the saving and the run
// inside the entry's finalisation.
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "UGestosUsuario.h"
#include "URoteiroMensagens.h"
#include "UTesteMateriais.h"
#include "commerce/products/UProdutoBO.h"
#include "commerce/stock/UEstoqueBO.h"
#include "commerce/stock/UReservaLoteBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/bd/UTransacao.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "purchasing/entry/UGravaFinalizacaoEntMat.h"
#include "purchasing/model/ULotesBO.h"
#include "purchasing/precovenda/UAtualizaPrecoVenda.h"
#include "purchasing/precovenda/UAtualizaPrecoVendaController.h"
#include "purchasing/precovenda/UFrmAtualizaPrecoVenda.h"
#include "purchasing/precovenda/URegistroPrecoVenda.h"
#include "UVerificaLayout.h"
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace precovenda;

namespace {

// The controller with the window replaced by a script over the grid.
class FeControladorPreco : public TAtualizaPrecoVendaController {
public:
  using TAtualizaPrecoVendaController::TAtualizaPrecoVendaController;
  // Edits the grid; true confirms, false cancels. None: confirmed as built.
  std::function<bool(QTableWidget&)> janela;
  int vezes = 0;
  double decimais = -1;
  QStringList titulos;
  QList<QStringList> linhas;

protected:
  std::unique_ptr<QTableWidget> FMostraJanela(std::unique_ptr<QTableWidget> grid, double qtdeDecimais) override
  {
    ++vezes;
    decimais = qtdeDecimais;
    titulos.clear();
    linhas.clear();
    for (int c = 0; c < grid->columnCount(); ++c) titulos << grid->horizontalHeaderItem(c)->text();
    for (int l = 0; l < grid->rowCount(); ++l) {
      QStringList r;
      for (int c = 0; c < grid->columnCount(); ++c) r << (grid->item(l, c) ? grid->item(l, c)->text() : QString());
      linhas << r;
    }
    if (janela && !janela(*grid)) return nullptr;
    return grid;
  }
};

void fe_celula(QTableWidget& g, int linha, int coluna, const QString& texto) { g.item(linha, coluna)->setText(texto); }

} // namespace

class AtualizaPrecoVenda : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    descartarServicos();
    UsuarioAtual = "ADMIN";
    TSessao::get()->setUsuarioLogado(QStringLiteral("ADMIN"));
    const char* linhas[] = {
      "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, REGIMETRIBUTARIO) values ('01', 'FILIAL UM', '3') "
      "matching (CODEMPRESA)",
      "insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO) values ('000010', 'FORNECEDOR DEZ', '12345678000190', "
      "'PR')",
      "insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', 'COMPRA', '1', 'S')",
      "insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('002', 'SEM ESTOQUE', '1', 'N')",
      "insert into PRODUTO (CODPROD, DESCRICAO, REFERENCIA, UNIDADESAIDA, PRECO, PRECO2, PRECO3, PRECO4, LUCRO, "
      "LUCRO2, LUCRO3, LUCRO4, PRINCIPALFORNEC) values ('000001', 'ALFA', 'R-1', 'UN', 10, 11, 12, 13, 10, 0, 30, 40, '')",
      "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, PRECO, PRECO2, PRECO3, PRECO4, LUCRO, LUCRO2, LUCRO3, "
      "LUCRO4, PRINCIPALFORNEC) values ('000002', 'BETA', 'CX', 20, 21, 22, 23, 50, 25, 0, 10, '')",
      "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, PRECO, PRECO2, PRECO3, PRECO4, LUCRO, LUCRO2, LUCRO3, "
      "LUCRO4, PRINCIPALFORNEC) values ('000003', 'GAMA', 'KG', 4, 4, 4, 4, 20, 20, 20, 20, '')",
      "insert into COMPPROD (CODPROD, CODGRADE, CODEMPRESA, PRECOCUSTO) values ('000001', '0000', '01', 7)",
      "insert into COMPPROD (CODPROD, CODGRADE, CODEMPRESA, PRECOCUSTO) values ('000002', '0000', '01', 18)",
      "update PARAFAT set FORMULAPV = 'MF_PRECONF * (1 + MF_LUCRO / 100)', DECIMAISVLRENT = 2, EXIBE_REF_PROD = 'S', "
      "ATUALIZAPVLUCRO = 'N', PRECOPORFILIAL = 'N'",
      "update PARACAD set USARLOG = 'S', DADOSESTATISTICOSIPINFENT = 'S'",
      "update PARATLM set GRAVAVENDA = ''",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    // K1: 000001 and 000002; K2 (later): 000002 again; K3 (no stock): 000003.
    nota("000000001", "K1", "001", "2024-06-10");
    item("000000001", "000001", 1, 8.5, 8, 10);
    item("000000001", "000002", 2, 19, 20, 0);
    nota("000000002", "K2", "001", "2024-06-20");
    item("000000002", "000002", 1, 31, 30, 0);
    nota("000000003", "K3", "002", "2024-06-05");
    item("000000003", "000003", 1, 5, 5, 0);
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
    m_roteiro = TRoteiroMensagens::instalar();
  }
  void TearDown() override
  {
    entmat::PRegistraGeradorContabilEntMat({});
    entmat::PRegistraAtualizaPrecoVenda({});
    TMessageUtil::setApresentador(nullptr);
    TSessao::get()->setFilialLogada(QString());
    descartarServicos();
    TesteMateriais::TearDown();
  }
  static void descartarServicos()
  {
    TParametrosBO::DestroyInstancia();
    TLotesBO::destruirInstancia();
    TProdutoBO::destruirInstancia();
    TEstoqueBO::destruirInstancia();
    TReservaLoteBO::destruirInstancia();
  }
  void nota(const char* numero, const char* chave, const char* codOper, const char* data)
  {
    executar(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, NOP, NUMORD, DT_ENTRADA, "
                            "CHAVENFE, TOTALNF) values ('01', '000010', '%1', '%2', '1102', '%3', '%4', '%5', 100)")
               .arg(QLatin1String(numero), QLatin1String(codOper), QStringLiteral("000") + QLatin1String(numero),
                    QLatin1String(data), QLatin1String(chave)));
  }
  void item(const char* numero, const char* codProd, int id, double precoNf, double precoSaida, double aliqIpi)
  {
    executar(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                            "QUANTIDADE, PRECONF, PRECOUNIDSAIDA, QTDUNIDSAIDA, ALIQIPI) values ('01', '%1', '000010', "
                            "'%2', '0000', %3, 1, %4, %5, 1, %6)")
               .arg(QLatin1String(numero), QLatin1String(codProd))
               .arg(id)
               .arg(precoNf)
               .arg(precoSaida)
               .arg(aliqIpi));
  }
  // Runs the update as the finalisation does: in a transaction on its connection.
  void roda(TAtualizaPrecoVendaController& c, const QStringList& chaves, const QString& codOper = "001")
  {
    TTransacao t(db());
    c.PAtualizaPrecos(chaves, QStringLiteral("01"), codOper);
    t.confirmar();
  }
  void parametro(const QString& sql)
  {
    executar(sql);
    TParametrosBO::DestroyInstancia();
  }
  QString precos(const char* codProd)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("select PRECO, LUCRO, PRECO2, LUCRO2, PRECO3, LUCRO3, PRECO4, LUCRO4, SUGESTAO from "
                            "PRODUTO where CODPROD = :C"));
    q.ParamByName(QStringLiteral("C")).setAsString(QString::fromLatin1(codProd));
    q.Open();
    QStringList r;
    for (int i = 0; i < q.FieldCount(); ++i) r << QString::number(q.Fields(i).AsFloat(), 'g', 10);
    return r.join(QLatin1Char('|'));
  }
  int logs(const char* codProd)
  {
    return valor(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'PRODUTO' and CHAVE = '%1'")
                   .arg(QLatin1String(codProd)))
      .toInt();
  }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  const QStringList kChaves = {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")};
};

TEST_F(AtualizaPrecoVenda, ListarSegueAsChavesEPulaAsDesconhecidas)
{
  const auto lista = TAtualizaPrecoVendaDao(db()).Listar({"K3", "NENHUMA", "K1", "K1"});
  ASSERT_EQ(lista->Count(), 3);
  QStringList r;
  for (int i = 0; i < lista->Count(); ++i)
    r << lista->GetItem(i)->NumeroNF + '/' + lista->GetItem(i)->CodFornec + '/' + lista->GetItem(i)->AtualEst;
  EXPECT_EQ(r, (QStringList{"000000003/000010/N", "000000001/000010/S", "000000001/000010/S"}));
  // A key with a quote is a value like any other.
  EXPECT_EQ(TAtualizaPrecoVendaDao(db()).Listar({"K1' or '1' = '1"})->Count(), 0);
}

TEST_F(AtualizaPrecoVenda, ModoZeroNaoConsultaNada)
{
  parametro("update PARAFAT set ATUALIZARPV = '0'");
  FeControladorPreco c(db());
  TParametrosBO::get(db())->getParaFat(); // the parameters already read
  TInjecaoFalhas::armar(0);
  c.PAtualizaPrecos(kChaves, QStringLiteral("01"), QStringLiteral("001"));
  TInjecaoFalhas::desarmar();
  EXPECT_EQ(TInjecaoFalhas::comandos(), 0) << TInjecaoFalhas::textos().join('\n').toStdString();
  EXPECT_EQ(c.vezes, 0);
  EXPECT_EQ(c.Grid(), nullptr);
  EXPECT_EQ(precos("000001"), "10|10|11|0|12|30|13|40|0");
}

TEST_F(AtualizaPrecoVenda, ModoUmGravaNaHora)
{
  parametro("update PARAFAT set ATUALIZARPV = '1'");
  FeControladorPreco c(db());
  roda(c, kChaves);
  EXPECT_EQ(c.vezes, 0) << "no window";
  // 000001 from K1 (8 with margins 10, 0, 30, 40); 000002 only from K1 (20),
  // not from K2 (30); 000003 under an operation without stock: unchanged.
  EXPECT_EQ(precos("000001"), "8.8|10|8|0|10.4|30|11.2|40|8.8");
  EXPECT_EQ(precos("000002"), "30|50|25|25|20|0|22|10|30");
  EXPECT_EQ(precos("000003"), "4|20|4|20|4|20|4|20|0");
  // Each product written once, the one without stock too.
  EXPECT_EQ(logs("000001"), 1);
  EXPECT_EQ(logs("000002"), 1);
  EXPECT_EQ(logs("000003"), 1);
  EXPECT_TRUE(m_roteiro->caixas().isEmpty());
}

TEST_F(AtualizaPrecoVenda, ModoUmComLucroZeroESemSugestao)
{
  // ATUALIZAPVLUCRO "S" with a formula over MF_LUCRO: margin 2 at 0 keeps price 2.
  parametro("update PARAFAT set ATUALIZARPV = '1', ATUALIZAPVLUCRO = 'S'");
  parametro("update PARACAD set USARLOG = 'N'");
  FeControladorPreco c(db());
  roda(c, {"K1"});
  EXPECT_EQ(precos("000001"), "8.8|10|11|0|10.4|30|11.2|40|8.8");
  EXPECT_EQ(logs("000001"), 0) << "no audit without USARLOG";
  // Suggestion 1 at 0 (the item's price 0): no price changes.
  executar("update NFENTRI set PRECOUNIDSAIDA = 0 where NUMERONF = '000000002'");
  executar("update PRODUTO set SUGESTAO = 0");
  FeControladorPreco d(db());
  roda(d, {"K2"});
  EXPECT_EQ(precos("000002"), "30|50|25|25|22|0|22|10|0") << "price 3 kept by its margin 0";
}

TEST_F(AtualizaPrecoVenda, ModoDoisMontaAGrade)
{
  parametro("update PARAFAT set ATUALIZARPV = '2'");
  FeControladorPreco c(db());
  c.janela = [](QTableWidget&) { return false; };
  roda(c, kChaves);
  ASSERT_EQ(c.vezes, 1);
  EXPECT_EQ(c.decimais, 2);
  EXPECT_EQ(c.titulos.size(), 18);
  EXPECT_EQ(c.titulos.mid(0, 9),
            (QStringList{"Ok", QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), "Unid",
                         QString::fromUtf8("Última Entrada"), "Custo", QString::fromUtf8("Preço Atual"),
                         QString::fromUtf8("Sugestão"), "Lucro %"}));
  EXPECT_EQ(c.titulos.last(), "Lucro 4 %");
  ASSERT_EQ(c.linhas.size(), 3) << "000002 once";
  // Last entry 8,50 plus its 10 % IPI; 000002's last entry is K2's 31.
  EXPECT_EQ(c.linhas[0], (QStringList{"Ok", "000001", "R-1 | ALFA", "UN", "9,35", "7,00", "10,00", "8,80", "10,00",
                                      "11,00", "8,00", "0,00", "12,00", "10,40", "30,00", "13,00", "11,20", "40,00"}));
  EXPECT_EQ(c.linhas[1], (QStringList{"Ok", "000002", "BETA", "CX", "31,00", "18,00", "20,00", "30,00", "50,00",
                                      "21,00", "25,00", "25,00", "22,00", "20,00", "0,00", "23,00", "22,00", "10,00"}));
  // No stock: suggestion 1 is 0, the others still come from the formula.
  EXPECT_EQ(c.linhas[2], (QStringList{"Ok", "000003", "GAMA", "KG", "5,00", "0,00", "4,00", "0,00", "20,00", "4,00",
                                      "6,00", "20,00", "4,00", "6,00", "20,00", "4,00", "6,00", "20,00"}));
  // Cancelled: nothing written, the grid gone.
  EXPECT_EQ(precos("000001"), "10|10|11|0|12|30|13|40|0");
  EXPECT_EQ(logs("000001"), 0);
  EXPECT_EQ(c.Grid(), nullptr);

  // Four decimals, the reference hidden.
  parametro("update PARAFAT set DECIMAISVLRENT = 4.7, EXIBE_REF_PROD = 'N'");
  FeControladorPreco d(db());
  d.janela = [](QTableWidget&) { return false; };
  roda(d, {"K1"});
  ASSERT_EQ(d.linhas.size(), 2);
  EXPECT_EQ(d.linhas[0].mid(1, 8),
            (QStringList{"000001", "ALFA", "UN", "9,35", "7,0000", "10,0000", "8,8000", "10,0000"}));
}

TEST_F(AtualizaPrecoVenda, ModoDoisConfirmadoGravaAGrade)
{
  parametro("update PARAFAT set ATUALIZARPV = '2'");
  FeControladorPreco c(db());
  c.janela = [](QTableWidget& g) {
    fe_celula(g, 0, kColSugestao, "9,50");
    fe_celula(g, 0, kColLucro, "35,71");
    fe_celula(g, 2, kColOk, ""); // 000003 not saved
    return true;
  };
  roda(c, kChaves);
  EXPECT_EQ(precos("000001"), "9.5|35.71|8|0|10.4|30|11.2|40|9.5");
  EXPECT_EQ(precos("000002"), "30|50|25|25|20|0|22|10|30");
  EXPECT_EQ(precos("000003"), "4|20|4|20|4|20|4|20|0");
  EXPECT_EQ(logs("000001"), 1);
  EXPECT_EQ(logs("000003"), 0);
  EXPECT_TRUE(m_roteiro->caixas().isEmpty());

  // ATUALIZAPVLUCRO "S": only the pairs whose margin is above 0.
  executar("update PRODUTO set PRECO2 = 11, LUCRO2 = 0, PRECO = 10, SUGESTAO = 0 where CODPROD = '000001'");
  parametro("update PARAFAT set ATUALIZAPVLUCRO = 'S'");
  FeControladorPreco d(db());
  d.janela = [](QTableWidget& g) {
    fe_celula(g, 0, kColSugestao2, "9,00");
    fe_celula(g, 0, kColLucro, "0,00");
    return true;
  };
  roda(d, {"K1"});
  EXPECT_EQ(precos("000001"), "10|35.71|11|0|10.4|30|11.2|40|0");
}

TEST_F(AtualizaPrecoVenda, SugestaoAbaixoDoCustoBloqueiaTudo)
{
  parametro("update PARAFAT set ATUALIZARPV = '2'");
  struct TCaso {
    const char* nome;
    bool desmarca;  // row 000001 unmarked
    bool avisa;
  };
  for (const TCaso& caso : {TCaso{"marcada", false, true}, TCaso{"desmarcada", true, false}}) {
    SCOPED_TRACE(caso.nome);
    m_roteiro = TRoteiroMensagens::instalar();
    FeControladorPreco c(db());
    c.janela = [&](QTableWidget& g) {
      fe_celula(g, 0, kColSugestao3, "6,99"); // cost 7
      fe_celula(g, 1, kColSugestao4, "0");    // zero never counts
      if (caso.desmarca) fe_celula(g, 0, kColOk, "");
      return true;
    };
    roda(c, kChaves);
    if (caso.avisa) {
      ASSERT_EQ(m_roteiro->caixas().size(), 1);
      EXPECT_EQ(m_roteiro->ultimoTexto(), QString::fromUtf8("O valor de sugestão não pode ser menor que o preço de "
                                                            "custo do produto para o item 000001."));
      EXPECT_EQ(precos("000002"), "20|50|21|25|22|0|23|10|0") << "no row written";
    } else {
      EXPECT_TRUE(m_roteiro->caixas().isEmpty());
      EXPECT_EQ(precos("000001"), "10|10|11|0|12|30|13|40|0") << "the unmarked row is not saved";
      EXPECT_EQ(precos("000002"), "30|50|25|25|20|0|0|10|30");
    }
  }
}

TEST_F(AtualizaPrecoVenda, GravaVendaDaOperacaoDispensaAJanela)
{
  parametro("update PARAFAT set ATUALIZARPV = '2'");
  parametro("update PARATLM set GRAVAVENDA = '005;001'");
  FeControladorPreco c(db());
  roda(c, kChaves);
  EXPECT_EQ(c.vezes, 0);
  EXPECT_EQ(c.Grid(), nullptr);
  EXPECT_EQ(precos("000001"), "10|10|11|0|12|30|13|40|0");
  // Without an operation the window is shown.
  FeControladorPreco d(db());
  d.janela = [](QTableWidget&) { return false; };
  roda(d, kChaves, QString());
  EXPECT_EQ(d.vezes, 1);
}

TEST_F(AtualizaPrecoVenda, OutroModoSoDefineASugestaoEmMemoria)
{
  parametro("update PARAFAT set ATUALIZARPV = '9'");
  FeControladorPreco c(db());
  roda(c, kChaves);
  EXPECT_EQ(c.vezes, 0);
  EXPECT_EQ(precos("000001"), "10|10|11|0|12|30|13|40|0");
  EXPECT_EQ(logs("000001"), 0);
}

// A formula error in the first suggestion is told and ends the run there:
// what the run wrote before it stays, nothing is raised, the caller commits.
// In suggestions 2 to 4 it reaches the caller, which rolls back.
TEST_F(AtualizaPrecoVenda, ErroNaFormulaDaPrimeiraSugestaoEncerraARodada)
{
  const QString inicioErro =
    QString::fromUtf8("Ocorreu um erro na fórmula do cálculo do preço de venda, e por este motivo");
  // Fails only for 000002, the third product met: its item's price is 20 and
  // a power of zero is outside the evaluator's logarithm.
  const char* falhaNoBeta = "MF_PRECONF * (1 + MF_LUCRO / 100) + 0 * ((20 - MF_PRECONF) ^ 2)";
  struct TCaso {
    const char* nome;
    const char* modo;
    const char* formula;
    QStringList chaves;
    bool levanta; // the run raises to the caller
    QString alfa; // 000001's prices afterwards
    int logsAlfa, logsGama;
  };
  const QString alfaAntes = "10|10|11|0|12|30|13|40|0";
  const TCaso casos[] = {
    // 000003 (no stock) and 000001 written, then 000002's formula fails.
    {"modo 1", "1", falhaNoBeta, {"K3", "K1"}, false, "8.8|10|8|0|10.4|30|11.2|40|8.8", 1, 1},
    // The grid held 000003 and 000001: no window, nothing written.
    {"modo 2", "2", falhaNoBeta, {"K3", "K1"}, false, alfaAntes, 0, 0},
    // Suggestions 2 to 4 of 000003 fail: raised, the caller rolls back.
    {"modo 2, demais sugestoes", "2", "MF_LUCRO(1)", {"K3"}, true, alfaAntes, 0, 0},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    executar("update PRODUTO set PRECO = 10, LUCRO = 10, PRECO2 = 11, LUCRO2 = 0, PRECO3 = 12, LUCRO3 = 30, "
             "PRECO4 = 13, LUCRO4 = 40, SUGESTAO = 0 where CODPROD = '000001'");
    executar("delete from MOVLOG");
    parametro(QStringLiteral("update PARAFAT set ATUALIZARPV = '%1', FORMULAPV = '%2'")
                .arg(QLatin1String(caso.modo), QLatin1String(caso.formula)));
    m_roteiro = TRoteiroMensagens::instalar();
    FeControladorPreco c(db());
    const QString erro = mensagemDe([&] { roda(c, caso.chaves); });
    if (caso.levanta) {
      EXPECT_TRUE(erro.startsWith(inicioErro)) << erro.toStdString();
      EXPECT_TRUE(m_roteiro->caixas().isEmpty());
    } else {
      EXPECT_EQ(erro, "(nenhum erro)");
      ASSERT_EQ(m_roteiro->caixas().size(), 1);
      EXPECT_EQ(m_roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
      EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(inicioErro)) << m_roteiro->ultimoTexto().toStdString();
      EXPECT_TRUE(m_roteiro->ultimoTexto().contains(QString::fromUtf8("o preço de venda não será atualizado.")));
    }
    EXPECT_EQ(c.vezes, 0) << "no window";
    if (!caso.levanta) EXPECT_EQ(c.Grid(), nullptr);
    EXPECT_FALSE(db()->emTransacao());
    EXPECT_EQ(precos("000001"), caso.alfa);
    EXPECT_EQ(precos("000002"), "20|50|21|25|22|0|23|10|0");
    EXPECT_EQ(logs("000001"), caso.logsAlfa);
    EXPECT_EQ(logs("000002"), 0);
    EXPECT_EQ(logs("000003"), caso.logsGama);
  }
}

TEST_F(AtualizaPrecoVenda, ProdutoAusenteAoGravar)
{
  FeControladorPreco c(db());
  c.PMontaGrid();
  QTableWidget* g = c.Grid();
  g->setRowCount(1);
  for (int col = 0; col < kColunas; ++col) g->setItem(0, col, new QTableWidgetItem(QStringLiteral("1,00")));
  g->item(0, kColCodigo)->setText(QStringLiteral("009999XYZ"));
  TTransacao t(db());
  EXPECT_EQ(mensagemDe([&] { c.PGravaPrecos(); }),
            QString::fromUtf8("Atenção: O produto 009999 não foi localizado ao gravar preço de Venda/Sugestão.\r\n"
                              "Por favor, entre em contato com suporte técnico da ZIV Informática."));
}

TEST_F(AtualizaPrecoVenda, GravacaoSobFalhaEmCadaComando)
{
  parametro("update PARAFAT set PRECOPORFILIAL = 'S'");
  FeControladorPreco c(db());
  c.PMontaGrid();
  QTableWidget* g = c.Grid();
  g->setRowCount(2);
  const QStringList valores[] = {
    {"Ok", "000001", "ALFA", "UN", "8,50", "7,00", "10,00", "9,00", "28,57", "11,00", "9,10", "30,00", "12,00", "9,20",
     "31,43", "13,00", "9,30", "32,86"},
    {"Ok", "000002", "BETA", "CX", "31,00", "18,00", "20,00", "30,00", "66,67", "21,00", "25,00", "38,89", "22,00",
     "20,00", "11,11", "23,00", "22,00", "22,22"}};
  for (int l = 0; l < 2; ++l)
    for (int col = 0; col < kColunas; ++col) g->setItem(l, col, new QTableWidgetItem(valores[l][col]));
  teste::verificaFalhaEmCadaComando(conexao(), {"PRODUTO", "PRECOFILIAL", "MOVLOG"}, [&] {
    TTransacao t(db());
    c.PGravaPrecos();
    t.confirmar();
  });
  EXPECT_EQ(precos("000001"), "9|28.57|9.1|30|9.2|31.43|9.3|32.86|9");
  EXPECT_EQ(valor("select PRECO4 from PRECOFILIAL where CODEMPRESA = '01' and CODPROD = '000002'").toDouble(), 22);
  EXPECT_EQ(logs("000002"), 1);
}

TEST_F(AtualizaPrecoVenda, DentroDaFinalizacaoDaEntrada)
{
  parametro("update PARAFAT set ATUALIZARPV = '1'");
  DataMovAtual = "10/12/2026";
  executar("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, GERACTB) values ('050', 'FRETE', '9', 'S')");
  executar("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, CODOPER, MODELO, TOTALNF, DT_EMISSAO, "
           "DT_ENTRADA) values ('01', '000010', '000000777', '000000000777', '050', '57', 50, '2026-12-01', "
           "'2026-12-05')");
  entmat::TPedidoFinalizacao p;
  p.filial = QStringLiteral("01");
  p.codFornecTela = QStringLiteral("000010");
  p.numeroNf = QStringLiteral("000000777");
  p.numOrd = QStringLiteral("000000000777");
  p.codOper = QStringLiteral("050");
  // No items: the PIS/COFINS step has nothing to write.
  p.chavesNFe = QStringList{QStringLiteral("K1")};
  PRegistraAtualizaPrecoVendaEntMat();
  // An accounting step that cannot post after the prices were written: the
  // finalisation commits all the same, the prices with it.
  entmat::PRegistraGeradorContabilEntMat([](TConexaoBanco*, const entmat::TContabilEntMat&) { return false; });
  EXPECT_TRUE(entmat::TFinalizacaoEntMatBO(db()).FFinaliza(p));
  EXPECT_EQ(precos("000001"), "8.8|10|8|0|10.4|30|11.2|40|8.8");
  EXPECT_EQ(logs("000001"), 1);
  EXPECT_FALSE(db()->emTransacao());
  // Accepted: written with the finalisation.
  entmat::PRegistraGeradorContabilEntMat([](TConexaoBanco*, const entmat::TContabilEntMat&) { return true; });
  EXPECT_TRUE(entmat::TFinalizacaoEntMatBO(db()).FFinaliza(p));
  EXPECT_EQ(precos("000001"), "8.8|10|8|0|10.4|30|11.2|40|8.8");

  // The formula fails on 000002, after 000001 was priced: told, and the
  // finalisation goes on and commits, its books and 000001's prices with it.
  executar("update PRODUTO set PRECO = 10, PRECO2 = 11, PRECO3 = 12, PRECO4 = 13, SUGESTAO = 0 "
           "where CODPROD = '000001'");
  executar("update PRODUTO set PRECO = 20, PRECO2 = 21, PRECO3 = 22, PRECO4 = 23, SUGESTAO = 0 "
           "where CODPROD = '000002'");
  executar("delete from MOVLOG");
  parametro("update PARAFAT set FORMULAPV = 'MF_PRECONF * (1 + MF_LUCRO / 100) + 0 * ((20 - MF_PRECONF) ^ 2)'");
  p.livros = entmat::TLivrosFiscais{};
  p.livros->BaseIcm = 45;
  m_roteiro = TRoteiroMensagens::instalar();
  EXPECT_TRUE(entmat::TFinalizacaoEntMatBO(db()).FFinaliza(p));
  ASSERT_EQ(m_roteiro->caixas().size(), 1);
  EXPECT_EQ(m_roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
  EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(
    QString::fromUtf8("Ocorreu um erro na fórmula do cálculo do preço de venda, e por este motivo\r"
                      "o preço de venda não será atualizado.\rMotivo: ")))
    << m_roteiro->ultimoTexto().toStdString();
  EXPECT_FALSE(db()->emTransacao());
  EXPECT_EQ(valor("select BASEICM from NFENTRCMAT where NUMORD = '000000000777'").toDouble(), 45);
  EXPECT_EQ(precos("000001"), "8.8|10|8|0|10.4|30|11.2|40|8.8");
  EXPECT_EQ(logs("000001"), 1);
  EXPECT_EQ(precos("000002"), "20|50|21|25|22|0|23|10|0");
  EXPECT_EQ(logs("000002"), 0);
  entmat::PRegistraGeradorContabilEntMat({});
  entmat::PRegistraAtualizaPrecoVenda({});
}

// "Atualizar Preço de Venda" opened by the run in mode "2" and used as its
// user does: each step's clicks and keys, then the state of the window (the
// red zero-cost label, the current cell, the cells touched, the warning
// shown); its fixed controls stay as the window's table gives them. Saved:
// the rows still marked, as edited; cancelled: nothing.
TEST_F(AtualizaPrecoVenda, JanelaEstadosPeloUsuario)
{
  parametro("update PARAFAT set ATUALIZARPV = '2'");
  using TAcao = std::function<void(QTableWidget&)>;
  struct TPasso {
    const char* nome;
    TAcao acao;
    bool rotuloCustoZerado;
    int linha, coluna;     // the current cell afterwards
    QStringList celulas;   // "row,column=text"
    QString aviso;         // the box shown by the step ("" none)
  };
  // Keys typed where the focus is: the cell's editor once the first key opened it.
  const auto digita = [](QTableWidget& g, const QString& texto) {
    for (const QChar ch : texto) {
      QWidget* alvo = g.indexWidget(g.currentIndex());
      QTest::keyClick(alvo ? alvo : &g, ch.toLatin1());
    }
  };
  const auto tecla = [](QTableWidget& g, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* alvo = g.indexWidget(g.currentIndex());
    QTest::keyClick(alvo ? alvo : &g, k, m);
  };
  const auto celula = [&](int l, int c, const char* texto, Qt::Key fim = Qt::Key_Return) {
    return TAcao([=](QTableWidget& g) {
      teste::clicaCelula(&g, l, c);
      digita(g, QString::fromUtf8(texto));
      tecla(g, fim);
    });
  };
  const QString aviso2 = QString::fromUtf8("O valor da 2ª sugestão não pode ser menor que o preço de custo do produto "
                                           "para o item 000001.");
  // Rows: 000001 (cost 7,00), 000002 (cost 18,00), 000003 (no cost).
  const QList<TPasso> passos = {
    {"aberta", {}, false, 0, 0,
     {"0,0=Ok", "0,7=8,80", "0,8=10,00", "1,0=Ok", "1,5=18,00", "2,0=Ok", "2,5=0,00", "2,10=6,00"}, ""},
    {"clique no 000003", [](QTableWidget& g) { teste::clicaCelula(&g, 2, kColCodigo); }, true, 2, 1, {}, ""},
    {"clique no Ok do 000001", [](QTableWidget& g) { teste::clicaCelula(&g, 0, kColOk); }, false, 0, 0, {}, ""},
    {"espaço desmarca", [&](QTableWidget& g) { tecla(g, Qt::Key_Space); }, false, 0, 0, {"0,0="}, ""},
    {"espaço remarca", [&](QTableWidget& g) { tecla(g, Qt::Key_Space); }, false, 0, 0, {"0,0=Ok"}, ""},
    {"Enter desmarca e anda", [&](QTableWidget& g) { tecla(g, Qt::Key_Return); }, false, 0, 1, {"0,0="}, ""},
    {"duplo clique remarca", [](QTableWidget& g) { teste::duploClique(&g, 0, kColOk); }, false, 0, 0, {"0,0=Ok"}, ""},
    {"duplo clique desmarca o 000002", [](QTableWidget& g) { teste::duploClique(&g, 1, kColOk); }, false, 1, 0,
     {"1,0="}, ""},
    {"margem 1 digitada", celula(0, kColLucro, "25"), false, 0, kColPreco2, {"0,7=8,75", "0,8=25,00"}, ""},
    {"letra onde não se edita", [&](QTableWidget& g) { digita(g, "x"); }, false, 0, kColPreco2, {"0,9=11,00"}, ""},
    {"sugestão 2 abaixo do custo", celula(0, kColSugestao2, "5"), false, 0, kColLucro2, {"0,10=7,00", "0,11=0,00"},
     aviso2},
    {"letras, pontos e sinais caem", celula(0, kColSugestao3, "1a2.5,-5"), false, 0, kColLucro3,
     {"0,13=125,50", "0,14=1692,86"}, ""},
    {"acima de 9.999.999,99 nada mais entra", [&](QTableWidget& g) {
       teste::clicaCelula(&g, 1, kColSugestao3);
       digita(g, "100000001");
       tecla(g, Qt::Key_Backspace);
       tecla(g, Qt::Key_Return);
     }, false, 1, kColLucro3, {"1,13=10000000,00", "1,14=55555455,56"}, ""},
    {"Ctrl+Delete não apaga", [&](QTableWidget& g) { tecla(g, Qt::Key_Delete, Qt::ControlModifier); }, false, 1,
     kColLucro3, {"1,14=55555455,56"}, ""},
    {"custo zero: o par fica", celula(2, kColSugestao2, "9"), true, 2, kColLucro2, {"2,10=9,00", "2,11=20,00"}, ""},
    {"seta acima normaliza sem aviso", celula(0, kColSugestao4, "5", Qt::Key_Up), false, 0, kColSugestao4,
     {"0,16=5,00", "0,17=-28,57"}, ""},
    {"sugestão 4 acertada", celula(0, kColSugestao4, "14"), false, 0, kColLucro4, {"0,16=14,00", "0,17=100,00"}, ""},
    {"Enter na última coluna fica nela", celula(0, kColLucro4, "50"), false, 0, kColLucro4,
     {"0,16=10,50", "0,17=50,00"}, ""},
  };
  const QString instrucoes = QString::fromUtf8(
    "Para não gravar os preços de venda com o valor do preço de sugestão de um determinado produto, com a primeira "
    "coluna \nselecionada, desmarque o <Ok> com a barra de espaço ou dando um duplo clique com o mouse. O botão "
    "cancelar ao lado \nnão atualizará nenhum preço.");
  // The controls that no step changes.
  const auto confereFixos = [&](TfrmAtualizaPrecoVenda& j) {
    auto* grava = j.findChild<QPushButton*>(QStringLiteral("BtGravaPreco"));
    auto* cancela = j.findChild<QPushButton*>(QStringLiteral("BtCancelaPV"));
    auto* instr = j.findChild<QLabel*>(QStringLiteral("Label38"));
    auto* memo = j.findChild<QPlainTextEdit*>(QStringLiteral("MemoInstrucoes"));
    ASSERT_TRUE(grava && cancela && instr && memo);
    EXPECT_TRUE(teste::podeClicar(grava));
    EXPECT_TRUE(teste::podeClicar(cancela));
    EXPECT_EQ(grava->text(), QString::fromUtf8("&Grava Preço de Venda"));
    EXPECT_EQ(cancela->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(cancela->toolTip(), QString::fromUtf8("Aborta inclusão/alteração itens"));
    EXPECT_TRUE(instr->isVisible());
    EXPECT_EQ(instr->text(), QString::fromUtf8("Instruções:"));
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), instrucoes);
    EXPECT_TRUE(j.GridAtualPV()->isVisible() && j.GridAtualPV()->isEnabled());
    EXPECT_EQ(j.CustoZerado()->text(), QString::fromUtf8("Não será possível calcular o Lucro/ Sugestão deste produto."));
  };

  for (const char* fim : {"BtGravaPreco", "BtCancelaPV"}) {
    SCOPED_TRACE(fim);
    executar("update PRODUTO set PRECO = 10, LUCRO = 10, PRECO2 = 11, LUCRO2 = 0, PRECO3 = 12, LUCRO3 = 30, "
             "PRECO4 = 13, LUCRO4 = 40, SUGESTAO = 0 where CODPROD = '000001'");
    m_roteiro = TRoteiroMensagens::instalar();
    TAtualizaPrecoVendaController c(db());
    QString titulo;
    QStringList problemas;
    bool viu = false;
    QTimer::singleShot(0, [&] {
      auto* janela = qobject_cast<TfrmAtualizaPrecoVenda*>(QApplication::activeModalWidget());
      if (!janela) {
        ADD_FAILURE() << "no price window";
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
        return;
      }
      viu = true;
      titulo = janela->windowTitle();
      problemas = teste::problemasDeLayout(janela);
      QTableWidget& g = *janela->GridAtualPV();
      EXPECT_EQ(g.height(), 279);
      for (const TPasso& p : passos) {
        SCOPED_TRACE(p.nome);
        const int caixas = m_roteiro->caixas().size();
        if (p.acao) p.acao(g);
        QCoreApplication::processEvents();
        confereFixos(*janela);
        EXPECT_EQ(janela->CustoZerado()->isVisible(), p.rotuloCustoZerado);
        EXPECT_EQ(g.currentRow(), p.linha);
        EXPECT_EQ(g.currentColumn(), p.coluna);
        for (const QString& e : p.celulas) {
          const int l = e.section(',', 0, 0).toInt();
          const int col = e.section('=', 0, 0).section(',', 1, 1).toInt();
          EXPECT_EQ(g.item(l, col)->text(), e.section('=', 1)) << e.toStdString();
        }
        if (p.aviso.isEmpty()) {
          EXPECT_EQ(m_roteiro->caixas().size(), caixas);
        } else {
          ASSERT_EQ(m_roteiro->caixas().size(), caixas + 1);
          EXPECT_EQ(m_roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
          EXPECT_EQ(m_roteiro->ultimoTexto(), p.aviso);
        }
      }
      teste::clica(janela, QString::fromLatin1(fim));
    });
    roda(c, {"K1", "K3"});
    EXPECT_TRUE(viu);
    EXPECT_EQ(titulo, QString::fromUtf8("Atualizar Preço de Venda"));
    EXPECT_EQ(problemas, QStringList());
    EXPECT_EQ(c.Grid(), nullptr);
    if (QByteArray(fim) == "BtGravaPreco") {
      // 000002 was unmarked; 000003 keeps a first price of 0, its suggestion.
      EXPECT_EQ(precos("000001"), "8.75|25|7|0|125.5|1692.86|10.5|50|8.75");
      EXPECT_EQ(precos("000002"), "20|50|21|25|22|0|23|10|0");
      EXPECT_EQ(precos("000003"), "0|20|9|20|6|20|6|20|0");
      EXPECT_EQ(logs("000001"), 1);
      EXPECT_EQ(logs("000002"), 0);
    } else {
      EXPECT_EQ(precos("000001"), "10|10|11|0|12|30|13|40|0");
      EXPECT_EQ(precos("000003"), "0|20|9|20|6|20|6|20|0") << "as the first run left it";
      EXPECT_EQ(logs("000001"), 1) << "no new audit row";
    }
  }
}
