// The "Histórico" tab of the customer history frame: the purchase figures of
// invoiced orders and of settled quotations, the monthly averages and their
// rule, the payment delays, protests and notary payments, the cheques by
// state, and the credit-bureau frame placed at the bottom of the tab.
#include "UApoioCadastros.h"
#include "UGestosUsuario.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/historico/UClienteNegativadoSPCSerasa.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "core/bd/UConsulta.h"
#include <QAction>
#include <QList>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QTabBar>
#include <QTest>
#include <QTabWidget>
#include <memory>

namespace {

QString diasAtrasHist(int dias) { return QDate::currentDate().addDays(-dias).toString(QStringLiteral("yyyy-MM-dd")); }
QString dataTelaHist(int dias) { return QDate::currentDate().addDays(-dias).toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

class HistoricoCliHistorico : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    executar("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)");
    executar("delete from PARACAD");
    executar("insert into PARACAD (ABRIRCOMBOFILIAIS, HISTMEDIA3MESES) values ('N', 'N')");
    executar("delete from PARAREC");
    executar("insert into PARAREC (FORMAPGTOCARTORIO) values ('CT')");
    executar("delete from PARABAN");
    executar("insert into PARABAN (BAIXACHEQUEFACTORING) values (1)");
    executar("insert into CDOPERC (CODOPER, MAPAVENDA, STNFNAODESTACA) values ('001', 'S', 'N')");
    executar("insert into CDOPERC (CODOPER, MAPAVENDA, STNFNAODESTACA) values ('002', 'N', 'N')");
    TParametrosBO::DestroyInstancia();
    TSessao::get()->setDataMovimento(QDate::currentDate());
  }
  void TearDown() override
  {
    historico.reset();
    TParametrosBO::DestroyInstancia();
    TesteCadastro::TearDown();
  }

  void cliente(const QString& codigo, int diasCadastro)
  {
    executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, DT_CADASTRO) values ('%1', 'CLIENTE %1', '%2')")
               .arg(QString(codigo).replace('\'', "''"), diasAtrasHist(diasCadastro)));
  }
  // An order of the customer: ordered and invoiced some days ago.
  void pedido(const QString& filial, const QString& codigo, const QString& cliente, int diasPedido, double total,
              double frete, const char* faturado = "S", const char* operacao = "001")
  {
    executar(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, DATAFATURA, "
                            "FATURADO, CODOPER, TOTALPEDIDO, FRETE, DESCONTOVLR) values ('%1', '01', '%2', '%3', '%4', "
                            "'%5', '%6', '%7', %8, %9, 0)")
               .arg(filial, codigo, QString(cliente).replace('\'', "''"), diasAtrasHist(diasPedido),
                    diasAtrasHist(diasPedido - 1), QLatin1String(faturado), QLatin1String(operacao))
               .arg(total)
               .arg(frete));
  }
  void documento(const QString& filial, const QString& tipo, const QString& codigo, const QString& cliente,
                 const char* situacao, int diasVencido, double valor = 100, double desconto = 0, double devolvido = 0)
  {
    executar(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_EMISSAO, "
                            "DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORDEVOL, CODMOEDA) values ('%1', '%2', '%3', '%4', "
                            "'%5', '%6', '%7', %8, %9, %10, '01')")
               .arg(filial, tipo, codigo, QString(cliente).replace('\'', "''"), QLatin1String(situacao),
                    diasAtrasHist(diasVencido + 30), diasAtrasHist(diasVencido))
               .arg(valor)
               .arg(desconto)
               .arg(devolvido));
  }
  void movimento(const QString& filial, const QString& tipo, const QString& codigo, const QString& cliente,
                 const QString& numOrd, const char* tipoMov, int diasMovimento, double valor = 100,
                 const char* forma = "", const char* estornado = "N", double desconto = 0, double juros = 0)
  {
    executar(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, VALORMOV, CODFORMAPGTO, ESTORNADO, VALORDESC, JUROSMULTA) values ('%1', '%2', "
                            "'%3', '%4', '%5', '%6', '%7', %8, '%9', '%10', %11, %12)")
               .arg(filial, tipo, codigo, QString(cliente).replace('\'', "''"), numOrd, QLatin1String(tipoMov),
                    diasAtrasHist(diasMovimento))
               .arg(valor)
               .arg(QLatin1String(forma), QLatin1String(estornado))
               .arg(desconto)
               .arg(juros));
  }

  TFHistoricoCli* abreHistorico(const QString& cliente)
  {
    historico = std::make_unique<TFHistoricoCli>();
    historico->resize(1000, 600);
    historico->setCodCliente(cliente);
    historico->PInicializa();
    historico->show();
    processa();
    return historico.get();
  }
  // The purchase part, then "Atualizar", as the hosts do.
  TFHistoricoCli* montaHistorico(const QString& cliente)
  {
    TFHistoricoCli* h = abreHistorico(cliente);
    h->PMontaHistorico();
    h->btAtrasos->click();
    return h;
  }

  std::unique_ptr<TFHistoricoCli> historico;
};

// Invoiced orders of sales operations only: the first and the last by order
// date, the largest (the earlier of two equal ones), totals with freight and
// the average; other customers, uninvoiced orders and non-sales operations
// are left out, and other branches too unless every branch is shown.
TEST_F(HistoricoCliHistorico, ComprasDosPedidosFaturados)
{
  cliente("00000001", 200);
  cliente("00000002", 200);
  pedido("01", "P1", "00000001", 100, 100, 10);
  pedido("01", "P2", "00000001", 50, 300, 0);
  pedido("01", "P3", "00000001", 40, 300, 0);
  pedido("01", "P4", "00000001", 10, 50, 0);
  pedido("01", "P5", "00000001", 5, 1000, 0, "N");
  pedido("01", "P6", "00000001", 5, 1000, 0, "S", "002");
  pedido("01", "P7", "00000002", 5, 1000, 0);
  pedido("02", "P8", "00000001", 1, 2000, 0);

  struct Caso {
    const char* todasFiliais;
    const char* ultimo;
    double valorUltimo, maior, total;
    int pedidos;
  };
  for (const Caso& c : {Caso{"N", "P4", 50, 300, 760, 4}, Caso{"S", "P8", 2000, 2000, 2760, 5}}) {
    SCOPED_TRACE(c.todasFiliais);
    executar(QStringLiteral("update PARACAD set ABRIRCOMBOFILIAIS = '%1'").arg(QLatin1String(c.todasFiliais)));
    TFHistoricoCli* h = montaHistorico("00000001");
    EXPECT_EQ(h->Dt_PriCompra->text(), dataTelaHist(99));
    EXPECT_EQ(h->PedidoPriCompra->text(), "P1");
    EXPECT_DOUBLE_EQ(h->ValorPriCompra->Value(), 110);
    EXPECT_EQ(h->PedidoUltCompra->text(), c.ultimo);
    EXPECT_DOUBLE_EQ(h->ValorUltCompra->Value(), c.valorUltimo);
    EXPECT_EQ(h->PedidoMaiorCompra->text(), c.maior == 300 ? "P2" : "P8");
    EXPECT_EQ(h->Dt_MaiorCompra->text(), dataTelaHist(c.maior == 300 ? 49 : 0));
    EXPECT_DOUBLE_EQ(h->ValorMaiorCompra->Value(), c.maior);
    EXPECT_DOUBLE_EQ(h->TotalGeralCompras->Value(), c.total);
    EXPECT_DOUBLE_EQ(h->TotalDePedidos->Value(), c.pedidos);
    EXPECT_DOUBLE_EQ(h->MediaDeCompra->Value(), std::round(c.total / c.pedidos * 100) / 100);
  }
}

// A customer without invoiced orders keeps every field cleared; orders of
// 0.001 or less show no largest purchase.
TEST_F(HistoricoCliHistorico, SemPedidosOuSemValorNadaDeMaiorCompra)
{
  cliente("00000001", 200);
  cliente("00000002", 200);
  pedido("01", "P1", "00000002", 30, 0.001, 0);
  pedido("01", "P2", "00000002", 20, 0, 0);

  TFHistoricoCli* h = montaHistorico("00000001");
  for (QLineEdit* e : {h->Dt_PriCompra, h->PedidoPriCompra, h->Dt_UltCompra, h->PedidoMaiorCompra}) EXPECT_TRUE(e->text().isEmpty());
  EXPECT_DOUBLE_EQ(h->TotalDePedidos->Value(), 0);
  EXPECT_DOUBLE_EQ(h->MediaMensal->Value(), 0);
  EXPECT_EQ(h->lbMediaMensal->text(), QString::fromUtf8("Média Mensal"));

  h = montaHistorico("00000002");
  EXPECT_EQ(h->PedidoPriCompra->text(), "P1");
  EXPECT_EQ(h->PedidoUltCompra->text(), "P2");
  EXPECT_TRUE(h->PedidoMaiorCompra->text().isEmpty());
  EXPECT_TRUE(h->Dt_MaiorCompra->text().isEmpty());
  EXPECT_DOUBLE_EQ(h->ValorMaiorCompra->Value(), 0);
  EXPECT_DOUBLE_EQ(h->TotalDePedidos->Value(), 2);
}

// The monthly average: freight left out; over the last 90 days (÷ 3) only
// when the rule asks for it and the customer is older than 90 days;
// otherwise over the whole months since the registration (at least one).
TEST_F(HistoricoCliHistorico, MediaMensalPelaRegraEPelaIdadeDoCliente)
{
  struct Caso {
    int diasCadastro;
    const char* regra;
    const char* cliente;
    const char* legenda;
    double media;
  };
  const Caso casos[] = {
    {200, "N", "00000001", "Média Mensal", 750.0 / 6},
    {200, "S", "00000001", "Média (3 meses)", 650.0 / 3},
    {90, "S", "00000001", "Média Mensal", 750.0 / 3},
    {20, "N", "00000001", "Média Mensal", 750.0},
    {200, "S", "00000002", "Média (3 meses)", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cliente) + " " + c.regra + " " + std::to_string(c.diasCadastro));
    executar("delete from PEDIDOC");
    executar("delete from CLIENTE");
    cliente(QLatin1String(c.cliente), c.diasCadastro);
    pedido("01", "P1", "00000001", 100, 100, 10);
    pedido("01", "P2", "00000001", 50, 300, 5);
    pedido("01", "P3", "00000001", 40, 300, 0);
    pedido("01", "P4", "00000001", 10, 50, 0);
    pedido("01", "P9", "00000002", 120, 900, 0);
    executar(QStringLiteral("update PARACAD set HISTMEDIA3MESES = '%1'").arg(QLatin1String(c.regra)));
    TFHistoricoCli* h = montaHistorico(QLatin1String(c.cliente));
    EXPECT_EQ(h->lbMediaMensal->text(), QString::fromUtf8(c.legenda));
    EXPECT_NEAR(h->MediaMensal->Value(), c.media, 0.005);
  }
}

// The settled quotations (CODIGOFEED set) of the view "Orçamento", with the
// same walk; the monthly average divides the total.
TEST_F(HistoricoCliHistorico, OrcamentosBaixados)
{
  cliente("00000001", 200);
  struct Orcamento {
    const char* filial;
    const char* codigo;
    int dias;
    double total;
    const char* baixa;
  };
  const Orcamento orcamentos[] = {{"01", "O1", 100, 80, "'F1'"},  {"01", "O2", 60, 500, "'F2'"},
                                  {"01", "O3", 30, 500, "'F3'"},  {"01", "O4", 3, 20, "'F4'"},
                                  {"01", "O5", 3, 9000, "null"}, {"02", "O6", 3, 9000, "'F6'"}};
  for (const Orcamento& o : orcamentos)
    executar(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO, "
                            "CODIGOFEED) values ('%1', '%2', '00000001', '%3', %4, %5)")
               .arg(QLatin1String(o.filial), QLatin1String(o.codigo), diasAtrasHist(o.dias))
               .arg(o.total)
               .arg(QLatin1String(o.baixa)));
  TFHistoricoCli* h = abreHistorico("00000001");
  h->rbOrcamentoHist->click();
  EXPECT_EQ(h->PedidoPriCompra->text(), "O1");
  EXPECT_EQ(h->Dt_PriCompra->text(), dataTelaHist(100));
  EXPECT_EQ(h->PedidoUltCompra->text(), "O4");
  EXPECT_EQ(h->PedidoMaiorCompra->text(), "O2");
  EXPECT_EQ(h->Dt_MaiorCompra->text(), dataTelaHist(60));
  EXPECT_DOUBLE_EQ(h->TotalGeralCompras->Value(), 1100);
  EXPECT_DOUBLE_EQ(h->TotalDePedidos->Value(), 4);
  EXPECT_DOUBLE_EQ(h->MediaDeCompra->Value(), 275);
  EXPECT_NEAR(h->MediaMensal->Value(), 1100.0 / 6, 0.005);

  executar("update PARACAD set HISTMEDIA3MESES = 'S'");
  h->rbOrcamentoHist->click();
  EXPECT_NEAR(h->MediaMensal->Value(), 1100.0 / 3, 0.005);
  // Back to the orders: none.
  h->rbPedidoHist->click();
  EXPECT_TRUE(h->PedidoPriCompra->text().isEmpty());
  EXPECT_DOUBLE_EQ(h->TotalGeralCompras->Value(), 0);
}

// Delays over every branch: an open document 10 days overdue and one
// settled 30 days late give 2 delays, the largest 30, average 20, and the
// document of the 30 days; an open and a settled delay of 5 days each make
// two equal rows of the union, counted once.
TEST_F(HistoricoCliHistorico, AtrasosEmAbertoELiquidados)
{
  cliente("00000001", 200);
  cliente("00000002", 200);
  cliente("00000003", 200);
  documento("01", "DP", "D1", "00000001", "1", 10);
  documento("02", "NF", "D2", "00000001", "2", 60);
  movimento("02", "NF", "D2", "00000001", "M1", "04", 30);
  documento("01", "DP", "D3", "00000001", "2", 90);
  movimento("01", "DP", "D3", "00000001", "M2", "04", 95);  // paid before its due date
  documento("01", "DP", "D4", "00000001", "1", -5);         // not due yet
  documento("01", "DP", "D5", "00000003", "1", 200);        // another customer
  documento("01", "DP", "E1", "00000002", "1", 5);
  documento("01", "DP", "E2", "00000002", "2", 40);
  movimento("01", "DP", "E2", "00000002", "M3", "04", 35);

  struct Caso {
    const char* cliente;
    double maior, media;
    const char* documento;
  };
  for (const Caso& c : {Caso{"00000001", 30, 20, "NF/D2"}, Caso{"00000002", 5, 5, "DP/E1"}}) {
    SCOPED_TRACE(c.cliente);
    TFHistoricoCli* h = montaHistorico(QLatin1String(c.cliente));
    EXPECT_DOUBLE_EQ(h->MaiorAtraso->Value(), c.maior);
    EXPECT_DOUBLE_EQ(h->MediaDeAtrasos->Value(), c.media);
    EXPECT_EQ(h->DocMaiorAtraso->text(), c.documento);
    EXPECT_FALSE(h->lblAguarde->isVisible());
    EXPECT_TRUE(h->pnlAtraso->isVisible());
  }
  // The rows of the union behind the figures, narrowed to a branch too.
  struct Consulta {
    const char* filial;
    const char* cliente;
    QList<QList<int>> linhas;  // NumeroAtrasos, TotalAtraso, MaiorAtraso
  };
  const Consulta consultas[] = {
    {"", "00000002", {{1, 5, 5}}},
    {"", "00000001", {{1, 10, 10}, {1, 30, 30}}},
    {"02", "00000001", {{0, 0, 0}, {1, 30, 30}}},
  };
  TFHistoricoCli* h = abreHistorico("00000001");
  for (const Consulta& c : consultas) {
    SCOPED_TRACE(std::string(c.filial) + " " + c.cliente);
    h->PMontaSQLMaiorAtraso(QLatin1String(c.filial), QLatin1String(c.cliente));
    TConsulta* q = h->ConsultaMaiorAtraso();
    QList<QList<int>> linhas;
    for (; !q->Eof(); q->Next())
      linhas << QList<int>{q->FieldByName("NUMEROATRASOS").AsInteger(), q->FieldByName("TOTALATRASO").AsInteger(),
                           q->FieldByName("MAIORATRASO").AsInteger()};
    std::sort(linhas.begin(), linhas.end());
    EXPECT_EQ(linhas, c.linhas);
  }
  struct Documento {
    const char* filial;
    int dias;
    const char* codigo;
  };
  for (const Documento& d : {Documento{"02", 30, "D2"}, Documento{"", 10, "D1"}, Documento{"01", 30, ""}}) {
    SCOPED_TRACE(d.dias);
    h->PMontaSQLDocAtraso(QLatin1String(d.filial), "00000001", d.dias);
    TConsulta* q = h->ConsultaMaiorAtraso();
    EXPECT_EQ(q->IsEmpty() ? QString() : q->FieldByName("CODDOCTO").AsString().trimmed(), d.codigo);
  }
}

// The document of the largest delay: type and code joined by "/" (no "/"
// without a type), cut at 18 characters; with no delay at all, a document
// due today.
TEST_F(HistoricoCliHistorico, DocumentoDoMaiorAtraso)
{
  struct Caso {
    const char* tipo;
    const char* codigo;
    int dias;
    const char* esperado;
  };
  const Caso casos[] = {
    {"DP", "123456789012345", 7, "DP/123456789012345"},
    {"  ", "ABC", 7, "ABC"},
    {"NF", "HOJE", 0, "NF/HOJE"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.esperado);
    executar("delete from DOCUREC");
    executar("delete from CLIENTE");
    cliente("00000001", 200);
    documento("01", QLatin1String(c.tipo), QLatin1String(c.codigo), "00000001", "1", c.dias);
    TFHistoricoCli* h = montaHistorico("00000001");
    EXPECT_EQ(h->DocMaiorAtraso->text(), c.esperado);
    EXPECT_DOUBLE_EQ(h->MaiorAtraso->Value(), c.dias);
  }
}

// A protested document counts its value less the discount plus the returned
// value; a notary payment (the notary payment form, not reversed) its
// movement's value less the discount plus interest; a movement can count in
// both.
TEST_F(HistoricoCliHistorico, ProtestosEPagamentosEmCartorio)
{
  cliente("00000001", 200);
  cliente("00000002", 200);
  documento("01", "DP", "D1", "00000001", "2", 30, 100, 10, 5);
  movimento("01", "DP", "D1", "00000001", "M1", "03", 20, 100);
  documento("02", "DP", "D2", "00000001", "2", 30, 200, 0, 0);
  movimento("02", "DP", "D2", "00000001", "M2", "03", 20, 50, "CT", "N", 5, 2);
  // A liquidation reversed before the one that stands (the database refuses
  // a second standing liquidation of a receivable).
  movimento("02", "DP", "D2", "00000001", "M4", "04", 10, 70, "CT", "S");
  movimento("02", "DP", "D2", "00000001", "M3", "04", 10, 60, "CT", "N", 1, 3);
  documento("02", "DP", "D4", "00000001", "1", 30, 80, 0, 0);
  movimento("02", "DP", "D4", "00000001", "M5", "04", 10, 80, "01", "N");
  documento("01", "DP", "D3", "00000002", "2", 30, 999, 0, 0);
  movimento("01", "DP", "D3", "00000002", "M6", "03", 20, 999, "CT");

  TFHistoricoCli* h = montaHistorico("00000001");
  EXPECT_DOUBLE_EQ(h->EdProtestoQtde->Value(), 2);
  EXPECT_DOUBLE_EQ(h->EdProtestoVlr->Value(), 95 + 200);
  EXPECT_DOUBLE_EQ(h->EdCartorioQtde->Value(), 2);
  EXPECT_DOUBLE_EQ(h->EdCartorioVlr->Value(), (50 - 5 + 2) + (60 - 1 + 3));
}

// The cheques by state; discounted cheques are settled by date when the bank
// parameter says so (entry after the reference date: not yet settled).
TEST_F(HistoricoCliHistorico, ChequesPorSituacao)
{
  cliente("00000001", 200);
  executar("insert into PARAPDV (DIASSEGURANCABLOQCHEQUE) values (2)");
  const auto cheque = [&](const char* numero, double valor, const char* devolvido, const char* lancado,
                          const char* bancoDesconto, int diasEntrada, const char* cliente = "00000001",
                          const char* filial = "01") {
    executar(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, "
                            "CHDEVOLVIDO, LANCADO, CODBANCODESCONTO, DT_ENTRADA) values ('%1', '001', '0001', '1', '%2', "
                            "'%3', %4, '%5', '%6', '%7', '%8')")
               .arg(QLatin1String(filial), QLatin1String(numero), QLatin1String(cliente))
               .arg(valor)
               .arg(QLatin1String(devolvido), QLatin1String(lancado), QLatin1String(bancoDesconto),
                    diasAtrasHist(diasEntrada)));
  };
  cheque("1", 10, "S", "N", "", 0);
  cheque("2", 20, "N", "N", "", 0);
  cheque("3", 21, "N", "N", "", 0);
  cheque("4", 30, "N", "S", "237", -5);  // discounted and settled, entry after the reference date
  cheque("5", 40, "N", "S", "237", 1);   // entry on or before it
  cheque("6", 50, "N", "N", "237", 0);   // discounted, not settled
  cheque("7", 60, "N", "S", "", 0);
  cheque("8", 70, "S", "N", "", 0, "00000002");
  // No returned flag at all: not an open cheque either.
  executar("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, LANCADO, "
           "CODBANCODESCONTO, DT_ENTRADA) values ('01', '001', '0001', '1', '9', '00000001', 80, 'N', '', '" +
           diasAtrasHist(0) + "')");

  struct Caso {
    int factoring;
    double qtdes[5], valores[5];
  };
  const Caso casos[] = {
    {1, {1, 2, 1, 1, 1}, {10, 41, 30, 40, 60}},
    {0, {1, 2, 1, 2, 1}, {10, 41, 50, 70, 60}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.factoring);
    executar(QStringLiteral("update PARABAN set BAIXACHEQUEFACTORING = %1").arg(c.factoring));
    TParametrosBO::DestroyInstancia();
    TFHistoricoCli* h = montaHistorico("00000001");
    const TNumEdit* qtdes[] = {h->EdQtdeChDevolvidos, h->EdQtdeChEmAberto, h->EdQtdeChNBaixados, h->EdQtdeChJBaixados,
                               h->EdQtdeChBaixados};
    const TNumEdit* valores[] = {h->EdVlrChDevolvidos, h->EdVlrChEmAberto, h->EdVlrChNBaixados, h->EdVlrChJBaixados,
                                 h->EdVlrChBaixados};
    for (int i = 0; i < 5; ++i) {
      EXPECT_DOUBLE_EQ(qtdes[i]->Value(), c.qtdes[i]) << i;
      EXPECT_DOUBLE_EQ(valores[i]->Value(), c.valores[i]) << i;
    }
    // A new purchase view clears them until "Atualizar".
    h->PMontaHistorico();
    EXPECT_DOUBLE_EQ(h->EdQtdeChEmAberto->Value(), 0);
  }
}

// Codes are values, never text of the statements: a customer whose code
// carries a quote has its figures like any other.
TEST_F(HistoricoCliHistorico, CodigoComAspasEhValorDaConsulta)
{
  const QString codigo = QStringLiteral("O'BRIEN");
  cliente(codigo, 200);
  pedido("01", "P1", codigo, 10, 100, 0);
  documento("01", "DP", "D1", codigo, "1", 4);
  executar("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO, CODIGOFEED) "
           "values ('01', 'O1', 'O''BRIEN', '" + diasAtrasHist(3) + "', 70, 'F')");
  TFHistoricoCli* h = montaHistorico(codigo);
  EXPECT_EQ(h->PedidoPriCompra->text(), "P1");
  EXPECT_DOUBLE_EQ(h->MaiorAtraso->Value(), 4);
  EXPECT_EQ(h->DocMaiorAtraso->text(), "DP/D1");
  h->rbOrcamentoHist->click();
  EXPECT_EQ(h->PedidoPriCompra->text(), "O1");
}

// The average rule is the whole suite's: either item of the tab's menu,
// offered to every user, changes every PARACAD row, and the figures follow
// at once.
TEST_F(HistoricoCliHistorico, RegraDaMediaMudaTodaALinhaDoParacad)
{
  cliente("00000001", 200);
  executar("insert into PARACAD (ABRIRCOMBOFILIAIS, HISTMEDIA3MESES) values ('N', 'N')");
  pedido("01", "P1", "00000001", 10, 90, 0);
  struct Caso {
    const char* nivel;
    QAction* TFHistoricoCli::*item;
    const char* regraAntes;
    const char* regra;
    const char* rotulo;
    double media;
  };
  const Caso casos[] = {
    {"1", &TFHistoricoCli::UsaMedia1, "N", "S", "Média (3 meses)", 30},
    {"1", &TFHistoricoCli::UsaMdiaGeral1, "S", "N", "Média Mensal", 15},
    {"3", &TFHistoricoCli::UsaMedia1, "N", "S", "Média (3 meses)", 30},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nivel) + c.regra);
    executar(QStringLiteral("update PARACAD set HISTMEDIA3MESES = '%1'").arg(QLatin1String(c.regraAntes)));
    nivel = QLatin1String(c.nivel);
    TFHistoricoCli* h = montaHistorico("00000001");
    QAction* item = h->*c.item;
    EXPECT_TRUE(item->isEnabled());
    ASSERT_TRUE(teste::escolheNoMenu(h->puFichaHistorico, item));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from PARACAD where HISTMEDIA3MESES = '%1'")
                         .arg(QLatin1String(c.regra))),
              2);
    EXPECT_EQ(h->lbMediaMensal->text(), QString::fromUtf8(c.rotulo));
    EXPECT_NEAR(h->MediaMensal->Value(), c.media, 0.005);
  }
}

// Building the purchase part closes the invoices of "NF's"; showing that tab
// again reads them anew.
TEST_F(HistoricoCliHistorico, NotasFechadasAoMontarOHistorico)
{
  cliente("00000001", 200);
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, DT_EMISSAO, CANCELADO, TOTALNF) "
           "values ('01', '000001', '1', '00000001', '" + diasAtrasHist(3) + "', 'N', 100)");
  TFHistoricoCli* h = abreHistorico("00000001");
  const auto clicaAba = [&](QWidget* aba) {
    QTabBar* barra = h->PageHistorico->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(h->PageHistorico->indexOf(aba)).center());
    processa();
  };
  const QAbstractItemModel* notas = static_cast<QAbstractItemView*>(h->GridCabec)->model();
  clicaAba(h->FichaNf);
  EXPECT_EQ(notas->rowCount(), 1);
  clicaAba(h->FichaHistorico);
  EXPECT_EQ(notas->rowCount(), 0);
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, DT_EMISSAO, CANCELADO, TOTALNF) "
           "values ('01', '000002', '1', '00000001', '" + diasAtrasHist(2) + "', 'N', 50)");
  clicaAba(h->FichaNf);
  EXPECT_EQ(notas->rowCount(), 2);
}

// The credit-bureau frame sits at the bottom of the tab, one at a time,
// loaded with the customer shown, and is replaced at each build.
TEST_F(HistoricoCliHistorico, QuadroDeNegativacaoUmPorVez)
{
  cliente("00000001", 200);
  executar("update CLIENTE set NEGATIVADO = 1 where CODCLIENTE = '00000001'");
  TFHistoricoCli* h = abreHistorico("00000001");
  h->PMontaHistorico();
  QPointer<TClienteNegativadoSPCSerasa> primeiro = h->NegativacaoSPCSerasa();
  h->PMontaHistorico();
  processa();
  const auto quadros = h->FichaHistorico->findChildren<TClienteNegativadoSPCSerasa*>();
  ASSERT_EQ(quadros.size(), 1);
  EXPECT_TRUE(primeiro.isNull());
  EXPECT_EQ(quadros[0], h->NegativacaoSPCSerasa());
  EXPECT_TRUE(quadros[0]->isVisible());
  EXPECT_TRUE(quadros[0]->rbtNegativadoSPCSerasa->isChecked());
  EXPECT_GE(quadros[0]->geometry().top(), h->pnlAtraso->geometry().bottom());
}
