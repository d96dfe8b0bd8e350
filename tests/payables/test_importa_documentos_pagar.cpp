// Payables imported from a spreadsheet: the checks of a row and their
// reasons, the rows written (open, settled, with and without their cash
// movement), each row whole or not at all under a failure of any of its
// statements, the refusals of the reading, and the template written by
// "&Arq. Modelo" and read back.
#include "UApoioImportacao.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UDefinicaoProcedimentos.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "payables/entry/UFCadImportaFolhaPagto.h"
#include "payables/entry/UFImportarDocumentosPagar.h"
#include "payables/entry/UImportaDocumentosPagar.h"
#include "payables/entry/UMovEntPag.h"
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

// The tests drive the real window by clicks. SetUp replaces the two file dialogs and the modal
// executor, so a test picks a file by assigning m_arquivo or m_arquivoSalvar before it clicks.
class IpImportacao : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    SistemaAtual = "PAG";
    // This date comes back in the rows expected below: 10/03/2024 is DT_ENTRADA of the payable and
    // DT_MOVIMENTO of the cash movement as 2024-03-10, and DATAHORA as 100324.
    DataMovAtual = "10/03/2024";
    ipPreparaCadastros([this](const QString& sql) { executar(sql); });
    // The member is read at the moment of the choice, so a test may change files between two
    // clicks. An empty path stands for a cancelled choice.
    TExecutorModal::setArquivoAbrir([this](const QString&) { return m_arquivo; });
    TExecutorModal::setArquivoSalvar([this](const QString&, const QString& padrao) {
      // Kept so that the template test can check the name the window proposes, whatever path is
      // then returned.
      m_nomeProposto = padrao;
      return m_arquivoSalvar;
    });
    // The modal window is shown and left open for the test to drive.
    TExecutorModal::setExecutor([](QDialog* d) {
      // Returning at once, without waiting for the window to close, gives control back to the
      // test; a real modal loop would block it inside FAbre().
      d->show();
      processa();
      return 0;
    });
  }

  TFImportarDocumentosPagar* abreJanela()
  {
    TFImportarDocumentosPagar::FAbre();
    // grade() searches in janela, so it has to point to the window just opened before results are
    // read.
    janela = FImportarDocumentosPagar;
    return FImportarDocumentosPagar;
  }
  QTableWidget* grade() const { return janela->findChild<QTableWidget*>("GridInformacoes"); }
  // The result grid's lines: status and reasons of each.
  QStringList resultado() const
  {
    // Cells are joined by '|' and a missing item counts as empty text, so a line keeps its number
    // of columns. A row imported without remarks ends in "|Importado|", its reason being empty.
    QStringList r;
    for (int l = 0; l < grade()->rowCount(); ++l) {
      QStringList c;
      for (int i = 0; i < grade()->columnCount(); ++i) c << (grade()->item(l, i) ? grade()->item(l, i)->text() : "");
      r << c.join('|');
    }
    return r;
  }
  // Reads the workbook and imports it through the window's buttons.
  QStringList importa(const QString& caminho)
  {
    m_arquivo = caminho;
    // A window already open is used again, so two calls in a row exercise the same window.
    if (!janela) abreJanela();
    teste::clica(bt("BtLocalizar"));
    // An empty list therefore means that the reading was refused or given up, not that the import
    // had no rows; the click on OK is skipped.
    if (!bt("BtOk")->isEnabled()) return {};
    teste::clica(bt("BtOk"));
    return resultado();
  }
  QString arquivo(const QString& nome) { return m_dir.filePath(nome); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  QTemporaryDir m_dir;
  QString m_arquivo, m_arquivoSalvar, m_nomeProposto;
};

TEST_F(IpImportacao, ChecagensDeUmaLinhaComSeusMotivos)
{
  // A settled payable with company, type and supplier equal to those of the row built by
  // ipLinha(), so that changing only the document to EXISTE meets a duplicate.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, VALORDOCTO, VALORPAGO, NUMORD, "
           "ORDEM, SIST_MANU, DT_EMISSAO, DT_VENCIMENTO) VALUES ('01', 'DP', 'EXISTE', '000007', '2', 10, 10, "
           "'000000000001', '1', 'M', '2024-01-01', '2024-01-01')");
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) VALUES "
           "('01', 'DP', 'EXISTE', '000007', '000000000001', '1', 10)");
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) VALUES "
           "('01', 'DP', 'EXISTE', '000007', '000000000001', '4', 10)");
  struct Caso {
    // Index of the cell to replace; -1 leaves the row untouched and proves that the starting row
    // itself is accepted.
    int coluna;
    QString texto;
    // The complete text expected from FValida, empty when the row must pass.
    QString motivo;
  };
  // Each case spoils a single cell, so the reason can come from that cell alone. Sizes are tried
  // one past the limit: 16 characters for a document of 15, 251 for a history of 250. The due date
  // 29/02/2024 exists, but lies one day before the issue date 01/03/2024. Operation 001 is good
  // for the entry and refused for the liquidation, and 061 the other way round, so the two columns
  // do not accept the same codes.
  const QList<Caso> casos = {
    {-1, "", ""},
    {ipFilial, " ", "Código empresa está em branco."},
    {ipFilial, "001", "Código empresa possui mais de 2 caracteres."},
    {ipFilial, "09", "Código empresa inválido ou não encontrado."},
    {ipOperacao, "", "Código tipo operação está em branco."},
    {ipOperacao, "0011", "Código tipo operação possui mais de 3 caracteres."},
    {ipOperacao, "061", "Código tipo operação inválido ou não encontrado."},
    {ipDocumento, "", "Documento está em branco."},
    {ipDocumento, "1234567890123456", "Documento possui mais de 15 caracteres."},
    {ipDocumento, "EXISTE", "Documento já existe."},
    {ipTipoDocto, "", "Tipo documento está em branco."},
    {ipTipoDocto, "DPX", "Tipo documento possui mais de 2 caracteres."},
    {ipTipoDocto, "XX", "Tipo documento inválido ou não encontrado."},
    {ipFornecedor, "", "Fornecedor está em branco."},
    {ipFornecedor, "0000070", "Fornecedor possui mais de 6 caracteres."},
    {ipFornecedor, "000008", "fornecedor inválido ou não encontrado."},
    {ipEmissao, "", "Data emissão está em branco."},
    {ipEmissao, "31/02/2024", "Data emissão inválida."},
    {ipVencimento, " ", "Data vencimento está em branco."},
    {ipVencimento, "amanhã", "Data vencimento inválida."},
    {ipVencimento, "29/02/2024", "Data vencimento não pode ser menor que data emissão."},
    {ipMoeda, "", "Moeda está em branco."},
    {ipMoeda, "001", "Moeda possui mais de 2 caracteres."},
    {ipMoeda, "02", "Moeda inválida ou não encontrada."},
    {ipValor, "-1", "Valor não pode ser menor do que zero."},
    {ipValor, "0", "Valor não pode ser zero."},
    {ipValor, "", "Valor não pode ser zero."},
    {ipValor, "cem", "Valor não pode ser zero."},
    {ipValor, "1.234,56", ""},
    {ipDesconto, "-1", "Desconto não pode ser menor do que zero."},
    {ipDesconto, "dez", "Desconto inválido."},
    {ipJuros, "-0,01", "Juros/Multa não pode ser menor do que zero."},
    {ipJuros, "1,2,3", "Juros/Multa inválidos."},
    {ipHistorico, "  ", "Histórico está em branco."},
    {ipHistorico, QString(251, 'x'), "Histórico possui mais de 250 caracteres."},
    {ipContaCaixa, "00000190", "Conta Caixa possui mais de 7 caracteres."},
    {ipContaCaixa, "0000020", "Conta Caixa inválida ou não encontrada."},
    {ipCentroCusto, "ADMINIST", "Centro de Custos possui mais de 7 caracteres."},
    {ipCentroCusto, "VEN", "Centro de Custos inválido ou não encontrado."},
    {ipBanco, "00001", "Banco possui mais de 4 caracteres."},
    {ipBanco, "0002", "Banco inválido ou não encontrado."},
    {ipCarteira, "0001", "Carteira possui mais de 3 caracteres."},
    {ipCarteira, "002", "Carteira inválido ou não encontrado."},
    {ipOperacaoLiquidacao, "0610", "Código tipo operação para liquidação possui mais de 3 caracteres."},
    {ipOperacaoLiquidacao, "001", "Código tipo operação para liquidação inválido ou não encontrado."},
    {ipFormaPagamento, "011", "Forma de pagto para liquidação possui mais de 2 caracteres."},
    {ipFormaPagamento, "02", "Forma de pagto para liquidação inválida ou não encontrada."},
  };
  TImportaDocumentosPagarBO bo(TConexoesPrograma::get()->CnOrvalis());
  for (const Caso& c : casos) {
    // A new row each time, because FValida writes into the list it receives, as the replaced
    // values further down show.
    QStringList linha = ipLinha();
    if (c.coluna >= 0) linha[c.coluna] = c.texto;
    EXPECT_EQ(c.motivo, bo.FValida(linha)) << c.coluna << " '" << c.texto.toStdString() << "'";
  }
  // Every check runs whatever the others found; the grid's value and the
  // empty discount and interest are replaced.
  QStringList linha = ipLinha("", "abc");
  linha[ipFilial] = "";
  linha[ipMoeda] = "9";
  // Reasons come in the order of the checks, not of the changes made above. They are joined by ";
  // " and only the last one keeps its full stop.
  EXPECT_EQ("Código empresa está em branco; Moeda inválida ou não encontrada; Valor não pode ser zero.", bo.FValida(linha));
  // "abc" is no number, so it is refused as zero and the row then holds "0,00", the text the grid
  // would show.
  EXPECT_EQ("0,00", linha[ipValor]);
  EXPECT_EQ("0,00", linha[ipDesconto]);
  EXPECT_EQ("0,00", linha[ipJuros]);
}

TEST_F(IpImportacao, LinhasGravadasAbertasELiquidadasComCaixa)
{
  // Without this account NF4 would stop at the check of Conta Caixa, which refuses 0000020 in the
  // previous test.
  executar("INSERT INTO PCONTAS (CONTACX, DC) VALUES ('0000020', 'D')");
  const QString caminho = arquivo("docs.xls");
  // Settled like NF2, but through operation 062 and account 0000020. It must end with SITUACAO 2
  // and no row in MOVIMEN.
  QStringList semCaixa = ipLinha("NF4", "50", "", "", "062", "01");
  semCaixa[ipContaCaixa] = "0000020";
  // NF1 has no payment columns and NF3 has an operation without a form of payment, so both stay
  // open. NF5 belongs to company 02, whose cash balance was never started, and fails while being
  // written. The row with a blank first cell and the empty row must not reach the result: seven
  // rows go in and five lines come out.
  ipGravaPlanilha(caminho, {ipLinha("NF1"),
                            ipLinha("NF2", "100", "10", "5", "061", "01"),
                            ipLinha("NF3", "70", "", "", "061", ""),
                            semCaixa,
                            ipLinha("NF5", "80", "", "", "061", "01", "02"),
                            {"", "001", "DP", "000007", "NF6"},
                            {}});
  const QStringList r = importa(caminho);
  EXPECT_EQ((QStringList{"01|DP|000007|NF1|100,00|Importado|", "01|DP|000007|NF2|100,00|Importado|",
                         "01|DP|000007|NF3|70,00|Importado|", "01|DP|000007|NF4|50,00|Importado|",
                         "02|DP|000007|NF5|80,00|Não Importado|Ocorreu um erro ao gravar o documento no banco de dados."}),
            r);
  // The grid shows only the general reason; the cause given by the database appears in the
  // message.
  EXPECT_EQ(QStringList{"Ocorreu um erro ao gravar o documento no banco de dados:\r\nO saldo de caixa da filial 02 não foi inicializado."},
            novasMensagens().filter("gravar"));
  // NF2 is paid by 100.00 - 10.00 + 5.00 = 95.00, while VALORDOCTO keeps the gross 100.00. Open
  // rows have VALORPAGO zero.
  EXPECT_EQ((QStringList{"NF1|1|100.00|0.00|0.00|0.00|2024-03-01|2024-03-20|M|1|0000019|Compra de material|0001|001|001|ADM|N|2024-03-10",
                         "NF2|2|100.00|10.00|5.00|95.00|2024-03-01|2024-03-20|M|1|0000019|Compra de material|0001|001|001|ADM|N|2024-03-10",
                         "NF3|1|70.00|0.00|0.00|0.00|2024-03-01|2024-03-20|M|1|0000019|Compra de material|0001|001|001|ADM|N|2024-03-10",
                         "NF4|2|50.00|0.00|0.00|50.00|2024-03-01|2024-03-20|M|1|0000020|Compra de material|0001|001|001|ADM|N|2024-03-10"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORDOCTO, VALORDESC, JUROSMULTA, VALORPAGO, DT_EMISSAO, DT_VENCIMENTO, "
                   "SIST_MANU, ORDEM, CONTACXA, HISTORICO, CODBCOPGTO, CODCART, CODOPER, CENTROCUSTO, DOCTORECEBIDO, "
                   "DT_ENTRADA FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ("entregar na portaria", valor("SELECT ANOTACOES FROM DOCUPAG WHERE CODDOCTO = 'NF1'").toString());
  // Movement 1 is the entry and holds the gross value with its discount and interest. Movement 4
  // is the liquidation: it holds the net 95.00 with both at zero, since they are already counted
  // in it. It is dated by the due date, 2024-03-20, whereas the cash movement below takes the
  // current movement date.
  EXPECT_EQ((QStringList{"NF1|1|2024-03-01|2024-03-20|0.00|100.00|0.00|001||N|0|ADMIN|100324|0000019",
                         "NF2|1|2024-03-01|2024-03-20|10.00|100.00|5.00|001||N|0|ADMIN|100324|0000019",
                         "NF2|4|2024-03-20|2024-03-20|0.00|95.00|0.00|061|01|N|0|ADMIN|100324|0000019",
                         "NF3|1|2024-03-01|2024-03-20|0.00|70.00|0.00|001||N|0|ADMIN|100324|0000019",
                         "NF4|1|2024-03-01|2024-03-20|0.00|50.00|0.00|001||N|0|ADMIN|100324|0000020",
                         "NF4|4|2024-03-20|2024-03-20|0.00|50.00|0.00|062|01|N|0|ADMIN|100324|0000020"}),
            linhas("SELECT CODDOCTO, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, VALORDESC, VALORMOV, JUROSMULTA, CODOPER, "
                   "CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR, USUARIO, DATAHORA, CONTACXA FROM MOVIPAG ORDER BY CODDOCTO, TIPOMOV"));
  // The settled row's cash movement carries what was paid, under the payable's number.
  EXPECT_EQ((QStringList{"01|0000019|2024-03-10|Pgto. doc. NF2 Fornecedor: 000007|95.00|D||N|01|N|ADM|ADMIN"}),
            linhas("SELECT CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, DC, NUMDOCORIG, LANCAVULSO, "
                   "CODEMPRESADESPESA, SIMULADO, CENTROCUSTO, USUARIO FROM MOVIMEN"));
  // NUMORD is what ties the cash movement to its payable, so the two must be equal.
  EXPECT_EQ(valor("SELECT NUMORD FROM DOCUPAG WHERE CODDOCTO = 'NF2'"), valor("SELECT NUMORD FROM MOVIMEN"));
  // NF5 failed at its cash movement, and its payable and movements must have gone with it.
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO = 'NF5'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE CODDOCTO = 'NF5'"));
  // OK goes off after an import, so the same reading cannot be written twice; importa() has to
  // read the workbook again.
  EXPECT_FALSE(bt("BtOk")->isEnabled());

  // A second import of the same workbook refuses the rows written.
  const QStringList segunda = importa(caminho);
  ASSERT_EQ(5, segunda.size());
  // The loop stops before the fifth line: NF5 left no row behind, so it is not a duplicate.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(segunda[i].endsWith("|Não Importado|Documento já existe.")) << segunda[i].toStdString();
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM DOCUPAG"));
}

// Columns Q and R pay only for a user who may open the individual
// liquidation window; for any other the rows are written open, with no
// liquidation, cash or bank movement, and the result says why.
TEST_F(IpImportacao, PagamentoSoComAcessoALiquidacaoIndividual)
{
  const QString caminho = arquivo("pagos.xls");
  // Only NF1 has both the operation and the form of payment. NF2 lacks the form, so it is open at
  // all levels and gets no warning: there was no payment to withhold.
  ipGravaPlanilha(caminho, {ipLinha("NF1", "100", "10", "5", "061", "01"), ipLinha("NF2", "70", "", "", "061", ""),
                            ipLinha("NF3")});
  const QString aviso = "Pagamento não importado: o usuário não tem acesso à liquidação individual.";
  const QStringList abertos{"NF1|1|0.00", "NF2|1|0.00", "NF3|1|0.00"};
  struct Caso {
    QString nivel; // of the individual liquidation window
    QString motivoNF1;
    QStringList documentos;
    int liquidacoes, caixa;
  };
  // No access, given as "0" or as empty text, withholds the payment; the lowest level granted,
  // "1", is already enough for it.
  const QList<Caso> casos = {
    {"0", aviso, abertos, 0, 0},
    {"", aviso, abertos, 0, 0},
    {"1", "", {"NF1|2|95.00", "NF2|1|0.00", "NF3|1|0.00"}, 1, 1},
    {"3", "", {"NF1|2|95.00", "NF2|1|0.00", "NF3|1|0.00"}, 1, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nivel.toStdString());
    // The same workbook is imported in each turn, and rows left from the turn before would be
    // refused as existing documents.
    for (const char* t : {"DELETE FROM MOVIMEN", "DELETE FROM MOVIPAG", "DELETE FROM DOCUPAG"}) executar(t);
    // The other windows answer "3", so the difference between turns can come only from FLiqIndiv.
    TServicosJanelas::setNivelAcesso([&](const QString& tela) { return tela == "FLiqIndiv" ? c.nivel : QString("3"); });
    EXPECT_EQ((QStringList{"01|DP|000007|NF1|100,00|Importado|" + c.motivoNF1, "01|DP|000007|NF2|70,00|Importado|",
                           "01|DP|000007|NF3|100,00|Importado|"}),
              importa(caminho));
    EXPECT_EQ(c.documentos, linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO"));
    // The entry movement is written with or without the right; only what follows from the payment
    // depends on it.
    EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '1'"));
    EXPECT_EQ(c.liquidacoes, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV <> '1'"));
    EXPECT_EQ(c.caixa, contagem("SELECT COUNT(*) FROM MOVIMEN"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
    teste::verificaInvariantesFinanceiros(conexao());
  }
  // Without the right a row is still whole or absent under a failure of any of its statements.
  TServicosJanelas::setNivelAcesso([](const QString& tela) { return tela == "FLiqIndiv" ? QString("0") : QString("3"); });
  TImportaDocumentosPagarBO bo(TConexoesPrograma::get()->CnOrvalis());
  // The row asks for a payment on purpose. After the failures the one complete write must leave
  // NF9 open with a single movement, which shows that the refusal lives in FGrava and not only in
  // the window.
  teste::verificaFalhaEmCadaComando(conexao(), {"DOCUPAG", "MOVIPAG", "MOVIMEN", "MOVIBAN"},
                                    [&] { bo.FGrava(ipLinha("NF9", "100", "", "", "061", "01")); });
  EXPECT_EQ("1", valor("SELECT SITUACAO FROM DOCUPAG WHERE CODDOCTO = 'NF9'").toString());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE CODDOCTO = 'NF9'"));
  teste::verificaInvariantesFinanceiros(conexao());
}

TEST_F(IpImportacao, ErroEmCadaComandoDeixaSoAquelaLinhaDeFora)
{
  const QString caminho = arquivo("falhas.xls");
  ipGravaPlanilha(caminho, {ipLinha("NF1"), ipLinha("NF2", "100", "10", "5", "061", "01"), ipLinha("NF3", "30")});
  // Opened before the counting starts, so the statements run by the opening itself do not enter
  // the total.
  abreJanela();
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  const auto limpa = [&] {
    for (const char* t : {"DELETE FROM MOVIMEN", "DELETE FROM MOVIPAG", "DELETE FROM DOCUPAG"}) executar(t);
  };
  // Statements and commits of a complete run.
  // Every run as the first on the connection (the procedures' definitions
  // read again, and failed in their turn).
  TDefinicaoProcedimentos::PEsquece(cn);
  // Armed with 0 nothing fails, as the three imported rows confirm; the run serves only to count.
  TInjecaoFalhas::armar(0, cn, true);
  const QStringList completo = importa(caminho);
  const int total = TInjecaoFalhas::comandos();
  TInjecaoFalhas::desarmar();
  ASSERT_EQ(3, completo.filter("|Importado|").size());
  // Guards the loop below: with a count near zero it would pass while testing almost nothing.
  ASSERT_GT(total, 20);
  for (int n = 1; n <= total; ++n) {
    // Cleaning and forgetting come before arming. Otherwise the deletes would use up numbers, and
    // statement n would no longer be the one counted in the complete run.
    limpa();
    TDefinicaoProcedimentos::PEsquece(cn);
    TInjecaoFalhas::armar(n, cn, true);
    const QStringList r = importa(caminho);
    // Disarmed before the queries that follow, which must neither fail nor be counted.
    TInjecaoFalhas::desarmar();
    ASSERT_EQ(3, r.size()) << n;
    int falhas = 0;
    for (int i = 0; i < 3; ++i) {
      const QString doc = QString("NF%1").arg(i + 1);
      const bool importado = r[i].contains("|Importado|");
      const int docs = contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO = '" + doc + "'");
      const int movs = contagem("SELECT COUNT(*) FROM MOVIPAG WHERE CODDOCTO = '" + doc + "'");
      // The blank after the document number closes it, so NF1 would not match a history of NF10.
      const int caixa = contagem("SELECT COUNT(*) FROM MOVIMEN WHERE HISTORICO LIKE 'Pgto. doc. " + doc + " %'");
      if (importado) {
        EXPECT_EQ(1, docs) << n << doc.toStdString();
        // Index 1 is NF2, the only settled row: entry and liquidation make two movements, plus one
        // of cash. The other two have just their entry.
        EXPECT_EQ(i == 1 ? 2 : 1, movs) << n << doc.toStdString();
        EXPECT_EQ(i == 1 ? 1 : 0, caixa) << n << doc.toStdString();
      } else {
        ++falhas;
        // The sum must be zero: a row reported as not imported may not leave a trace in one of the
        // three tables.
        EXPECT_EQ(0, docs + movs + caixa) << n << doc.toStdString();
      }
    }
    // One failure costs exactly one row. Zero would mean an error passed over in silence, and two
    // that the failure reached a neighbouring row.
    EXPECT_EQ(1, falhas) << "statement " << n << ": " << r.join(" / ").toStdString();
  }
}

TEST_F(IpImportacao, RecusasDaLeituraNadaGravam)
{
  abreJanela();
  const QString poucas = arquivo("poucas.xls");
  ipGravaPlanilha(poucas, {}, 5, true);
  const QString colunas17 = arquivo("c17.xls");
  // The first 17 cells of the row, one fewer than the 18 required. The 19th, the notes, may be
  // missing.
  ipGravaPlanilha(colunas17, {ipLinha().mid(0, 17)}, 5, false);
  const QString texto = arquivo("texto.xls");
  QFile f(texto);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Plain text under an .xls name, so the refusal has to come from the content and not from the
  // extension.
  f.write("FILIAL;TIPO\n01;001\n");
  f.close();
  const QString prefixo = "Ocorreu um erro na importação da planilha de documentos a pagar:\r\n";
  struct Caso {
    QString caminho;
    QString mensagem;
  };
  for (const Caso& c : {Caso{poucas, prefixo + "A planilha selecionada não possui documentos a pagar a partir da 5ª linha."},
                        Caso{colunas17, prefixo + "A planilha selecionada não possui as 18 colunas do layout. Favor "
                                                  "verificar o layout e corrigir a planilha."},
                        Caso{texto, prefixo + "O arquivo não é uma planilha do Excel (.xls ou .xlsx)."},
                        Caso{arquivo("nao-existe.xls"), prefixo + "Não foi possível abrir o arquivo \"" +
                                                          arquivo("nao-existe.xls") + "\"."}}) {
    // Empties the list of messages, so that the comparison below sees only those of this case.
    novasMensagens();
    EXPECT_TRUE(importa(c.caminho).isEmpty());
    EXPECT_EQ(QStringList{c.mensagem}, novasMensagens());
    EXPECT_EQ("", ed("NomeArquivo")->text());
    EXPECT_FALSE(bt("BtOk")->isEnabled());
  }
  // More than 19 columns: the question; "Não" leaves the window empty.
  const QString colunas20 = arquivo("c20.xls");
  ipGravaPlanilha(colunas20, {ipLinha() << "extra"});
  // Set before the click, because the question is asked and answered while the workbook is being
  // read.
  mensagens->responder(false);
  EXPECT_TRUE(importa(colunas20).isEmpty());
  EXPECT_EQ(QStringList{"A planilha selecionada possui mais de 19 colunas. Serão consideradas somente as primeiras 19 "
                        "colunas da planilha para importação.\r\n\r\nDeseja continuar?"},
            novasMensagens());
  EXPECT_EQ("", ed("NomeArquivo")->text());
  mensagens->responder(true);
  EXPECT_EQ(QStringList{"01|DP|000007|NF1|100,00|Importado|"}, importa(colunas20));
  // The notes are column 19, the last one considered; only the 20th, "extra", is dropped.
  EXPECT_EQ("entregar na portaria", valor("SELECT ANOTACOES FROM DOCUPAG").toString());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM DOCUPAG"));
}

TEST_F(IpImportacao, ModeloGravadoSubstituiOAntigoELidoDeVolta)
{
  abreJanela();
  m_arquivoSalvar = arquivo("modelo.xls");
  QFile antigo(m_arquivoSalvar);
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  // Junk under the chosen name: if the template were not written over it, the reading below would
  // not find a workbook.
  antigo.write("antigo");
  antigo.close();
  teste::clica(bt("btnGeraExcel"));
  EXPECT_EQ(QStringList{"Planilha exportada com sucesso."}, novasMensagens().filter("Planilha"));
  EXPECT_TRUE(m_nomeProposto.startsWith("ModeloEntradaDocPagar_")) << m_nomeProposto.toStdString();
  EXPECT_TRUE(m_nomeProposto.endsWith(".xls"));
  // The name has a variable part after its prefix; '/' and ':' would make it unusable as a file
  // name on Windows.
  EXPECT_FALSE(m_nomeProposto.contains('/') || m_nomeProposto.contains(':'));

  const TPlanilhaLida p = TLeitorPlanilha::FLe(m_arquivoSalvar, 19);
  // The template ends at row 7: headings in row 4, description in 5, example in 6 and whether it
  // is required in 7.
  EXPECT_EQ(7, p.ultimaLinha());
  EXPECT_EQ(19, p.ultimaColuna());
  EXPECT_EQ("OS REGISTROS DEVEM SER INICIADOS A PARTIR DA 5º LINHA", p.celula(2, 1));
  EXPECT_EQ(QStringList({"FILIAL", "Código empresa com 2 caracteres", "Ex.: 00", "Obrigatório"}),
            QStringList({p.celula(4, 1), p.celula(5, 1), p.celula(6, 1), p.celula(7, 1)}));
  EXPECT_EQ(QStringList({"COD. TIPO OP. LIQUIDAÇÃO", "FORMA PAGTO.", "ANOTAÇÕES"}),
            QStringList({p.celula(4, 17), p.celula(4, 18), p.celula(4, 19)}));
  EXPECT_EQ("Ex.: REF. NF 000001 EMITIDA EM 01/01/2020 - FORNECEDOR 000001", p.celula(6, 12));

  // Filled from row 8 with its guidance rows left in place.
  {
    // libxlsxwriter produces the xlsx format whatever the extension, so this .xls name also covers
    // a new format under the old extension.
    lxw_workbook* livro = workbook_new(QFile::encodeName(arquivo("preenchido.xls")).constData());
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Planilha1");
    for (int l = 4; l <= 7; ++l)
      for (int c = 1; c <= 19; ++c)
        if (!p.celula(l, c).isEmpty())
          worksheet_write_string(folha, lxw_row_t(l - 1), lxw_col_t(c - 1), p.celula(l, c).toUtf8().constData(), nullptr);
    const QStringList linha = ipLinha("NF8");
    // Row index 7 is the eighth row of the sheet, the first one below the guidance.
    for (int c = 0; c < linha.size(); ++c)
      worksheet_write_string(folha, 7, lxw_col_t(c), linha[c].toUtf8().constData(), nullptr);
    workbook_close(livro);
  }
  const QStringList r = importa(arquivo("preenchido.xls"));
  // Reading starts at row 5, so guidance rows 5, 6 and 7 are taken for payables and refused by the
  // checks, and NF8 is the fourth line. Users who leave the guidance in place still get their
  // documents in.
  ASSERT_EQ(4, r.size());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(r[i].contains("|Não Importado|")) << r[i].toStdString();
  EXPECT_EQ("01|DP|000007|NF8|100,00|Importado|", r[3]);
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM DOCUPAG"));
}

TEST_F(IpImportacao, BotaoDaFolhaEEsc)
{
  for (const char* valor : {"S", "N"}) {
    // Changed before the window is opened, since each turn opens a new one to see the new value.
    executar(QString("UPDATE PARAPAG SET HABILITAIMPORTACAOFOLHAPGTO = '%1'").arg(valor));
    abreJanela();
    EXPECT_EQ(QString(valor) == "S", bt("btnImportaFolhaPgto")->isVisible()) << valor;
    EXPECT_EQ("Importar Documentos a Pagar", janela->windowTitle());
    if (QString(valor) == "S") {
      teste::clica(bt("btnImportaFolhaPgto"));
      ASSERT_TRUE(FCadImportaFolhaPagto);
      EXPECT_TRUE(FCadImportaFolhaPagto->isVisible());
      EXPECT_EQ("Importar Folha de pagamento", FCadImportaFolhaPagto->windowTitle());
      // The replaced executor leaves the window open, so the test has to remove it itself.
      delete FCadImportaFolhaPagto;
    }
    // Deleting the window also empties janela, and the next abreJanela() starts from a new one.
    delete janela.data();
  }
  // Esc with a file read empties the window; Esc again closes it.
  const QString caminho = arquivo("esc.xls");
  ipGravaPlanilha(caminho, {ipLinha()});
  abreJanela();
  m_arquivo = caminho;
  teste::clica(bt("BtLocalizar"));
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_EQ("Clique em OK para importar os documentos.", FImportarDocumentosPagar->textoStatus());
  tecla(Qt::Key_Escape);
  EXPECT_EQ("", ed("NomeArquivo")->text());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_TRUE(janela->isVisible());
  tecla(Qt::Key_Escape);
  processa();
  // Closing may hide the window or destroy it; janela is null in the second case, so it is tested
  // first.
  EXPECT_TRUE(!janela || !janela->isVisible());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM DOCUPAG"));
}

// The entry window's "&Importar": enabled by access levels 3 and 2, it opens the import.
TEST_F(IpImportacao, BotaoImportarDaEntradaDeDocumentos)
{
  for (const char* n : {"1", "2", "3"}) {
    nivel = n;
    // A window opened under the previous level would keep its buttons as they were; each level
    // needs its own.
    if (janela) delete janela.data();
    abre<TMovEntPag>([] { return new TMovEntPag(); });
    EXPECT_EQ(QString(n) != "1", bt("btImportar")->isEnabled()) << n;
  }
  // The loop ended with level "3", so the button is enabled here.
  teste::clica(bt("btImportar"));
  ASSERT_TRUE(FImportarDocumentosPagar);
  EXPECT_TRUE(FImportarDocumentosPagar->isVisible());
  delete FImportarDocumentosPagar;
}

// Opened by the entry window's "&Importar" and driven by clicks and keys: "&OK"
// is there only after a workbook was read; a cancelled file choice changes
// nothing, importing, Esc and a refused workbook take it away again.
TEST_F(IpImportacao, EstadosPeloUsuario)
{
  executar("UPDATE PARAPAG SET HABILITAIMPORTACAOFOLHAPGTO = 'S'");
  abre<TMovEntPag>([] { return new TMovEntPag(); });
  teste::clica(bt("btImportar"));
  ASSERT_TRUE(FImportarDocumentosPagar);
  // abre() had left janela on the entry window; the states, keys and focus below belong to the
  // import window.
  janela = FImportarDocumentosPagar;
  // The order matters: each position here is one letter in the state strings below.
  const QStringList nomes = {"NomeArquivo", "BtLocalizar", "btnGeraExcel", "GridInformacoes", "GridDocs",
                             "btnImportaFolhaPgto", "BtOk", "BtSair"};
  // One letter a control: H in use, D disabled, O hidden.
  const auto estado = [&] {
    QString r;
    // Only the last character of each control's description is kept, the letter of its state.
    for (const QString& c : teste::estadoControles(janela.data(), nomes)) r += c.back();
    return r;
  };
  const QString boa = arquivo("boa.xls"), poucas = arquivo("poucas.xls");
  ipGravaPlanilha(boa, {ipLinha()});
  ipGravaPlanilha(poucas, {}, 5, true);
  //                                     Ar Lo Mo Re Gd Fo Ok Sa
  const QString semLeitura = QStringLiteral("HHHHOHDH");
  const QString lida = QStringLiteral("HHHHOHHH");
  // Steps run in order on one window, each starting from what the one before left. That is how a
  // cancelled choice can be seen to keep boa.xls and its reading, and an import to keep the name
  // shown while OK goes off.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    const char* arquivoMostrado;
  } passos[] = {
      {"ao abrir", [] {}, semLeitura, ""},
      {"escolha cancelada", [&] { m_arquivo.clear(); teste::clica(bt("BtLocalizar")); }, semLeitura, ""},
      {"lida", [&] { m_arquivo = boa; teste::clica(bt("BtLocalizar")); }, lida, "boa.xls"},
      {"escolha cancelada depois de lida", [&] { m_arquivo.clear(); teste::clica(bt("BtLocalizar")); }, lida, "boa.xls"},
      {"importada", [&] { teste::clica(bt("BtOk")); }, semLeitura, "boa.xls"},
      {"lida de novo", [&] { m_arquivo = boa; teste::clica(bt("BtLocalizar")); }, lida, "boa.xls"},
      {"esc",
       [&] {
         tecla(Qt::Key_Escape);
         // After Esc the user must be able to choose another file at once from the keyboard.
         EXPECT_EQ(janela->focusWidget(), bt("BtLocalizar"));
       },
       semLeitura, ""},
      {"lida e recusada",
       [&] {
         m_arquivo = boa;
         teste::clica(bt("BtLocalizar"));
         // A refused workbook must also discard the good reading before it; otherwise OK would
         // import a file other than the one last chosen.
         m_arquivo = poucas;
         teste::clica(bt("BtLocalizar"));
       },
       semLeitura, ""},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    // Pending events are handled first, so the states compared are the settled ones.
    processa();
    novasMensagens();
    EXPECT_EQ(estado(), p.esperado);
    EXPECT_EQ(QFileInfo(ed("NomeArquivo")->text()).fileName(), QString::fromLatin1(p.arquivoMostrado));
  }
  // Imported once: the second reading found the document already there.
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM DOCUPAG"));
}
