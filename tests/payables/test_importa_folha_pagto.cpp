// The payroll import: settings, the workbook read by the configured columns
// (a binary .xls with the CPF in S and the amount in T), CPFs matched without
// their mask, the list of CPFs not found that stops the reading, the month
// and due-date rules, and the insert or rewrite of each payable, refused for
// a payable that is no longer open, has other movements or another type.
#include "UApoioImportacao.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "core/bd/UDefinicaoProcedimentos.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "payables/entry/UFCadImportaFolhaPagto.h"
#include "payables/entry/UFImportarDocumentosPagar.h"
#include "payables/entry/UImportaFolhaPagto.h"
#include "payables/entry/UfCadPaImportaFolhaPagto.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>

// The fixture gives the tests two suppliers, a full set of payroll settings and a real workbook on
// disk. The tests set m_arquivo, click through the window held in janela, then compare the grid,
// the messages and the rows in DOCUPAG and MOVIPAG as text joined with '|'.
class FpFolha : public TesteCadastro {
protected:
  void SetUp() override
  {
    // The base fixture runs first, because the statements that follow need its database and
    // connection.
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    SistemaAtual = "PAG";
    // The movement date comes back in the expected rows as the issue date 2024-03-10 and as
    // DATAHORA 100324, so changing it breaks those expectations.
    DataMovAtual = "10/03/2024";
    ipPreparaCadastros([this](const QString& sql) { executar(sql); });
    // Both suppliers store the CPF as bare digits, which is the form the import looks up.
    executar("UPDATE FORNECE SET CGCCPF = '12345678901' WHERE CODFORNEC = '000007'");
    // MARIA has an account of her own, 0000020, different from the configured 0000019. Her rows
    // can then show that the supplier's account is used before the one in the settings.
    executar("INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF, CONTACX) VALUES ('000008', 'MARIA', '98765432100', '0000020')");
    executar("INSERT INTO PCONTAS (CONTACX, DC) VALUES ('0000020', 'D')");
    executar("INSERT INTO CENTROCUSTO (CENTROCUSTO) VALUES ('0000001')");
    // Column S holds the CPF, column T the amount, and the data starts at row 2. With
    // CENTROCUSTOIGUALFILIAL set to S the cost centre comes from the branch, which is why 0000001
    // had to be registered above.
    executar("UPDATE PARAPAG SET COLUNACPFFOLPGTO = 'S', COLUNASALARIOFOLPGTO = 'T', LINHADADOSFOLPGTO = 2, "
             "TIPODOCTOFOLPGTO = 'DP', TIPOOPERFOLPGTO = '001', CODDOCTOFOLPGTO = 'FOLHA', CONTACAIXAFOLPGTO = '0000019', "
             "CENTROCUSTOIGUALFILIAL = 'S'");
    // The workbook is embedded as a Qt resource, so it is copied to a real path in the temporary
    // folder for the import to open like a file the user chose.
    QFile f(":/importacao/folha.xls");
    f.open(QIODevice::ReadOnly);
    m_xls = m_dir.filePath("folha.xls");
    QFile s(m_xls);
    s.open(QIODevice::WriteOnly);
    s.write(f.readAll());
    s.close();
    // The file dialog is replaced by the current value of m_arquivo. The lambda captures this, so
    // a test can change the path between two clicks, and an empty path stands for a cancelled
    // choice.
    TExecutorModal::setArquivoAbrir([this](const QString&) { return m_arquivo; });
    // Dialogs are shown without blocking and control returns at once with 0, which lets the test
    // go on to click inside them.
    TExecutorModal::setExecutor([](QDialog* d) {
      d->show();
      processa();
      return 0;
    });
  }
  // The month and the due date are written straight into the fields and agree with each other:
  // April is the month after the reference 03/2024.
  void abre()
  {
    TFCadImportaFolhaPagto::FAbre();
    janela = FCadImportaFolhaPagto;
    ed("mesAnoRef")->setText("03/2024");
    ed("dtVenc")->setText("15/04/2024");
  }
  // Each grid row becomes one string with its cells joined by '|'. A cell without an item counts
  // as empty text, so the number of separators stays the same in every row.
  QStringList grade() const
  {
    auto* g = janela->findChild<QTableWidget*>("GridInformacoes");
    QStringList r;
    for (int l = 0; l < g->rowCount(); ++l) {
      QStringList c;
      for (int i = 0; i < g->columnCount(); ++i) c << (g->item(l, i) ? g->item(l, i)->text() : "");
      r << c.join('|');
    }
    return r;
  }
  // Reads the workbook and imports it in one go. When the reading is refused, the result is an
  // empty list and the grid is left as it is, so a test can still call grade() to see what the
  // refusal listed there.
  QStringList importa(const QString& caminho)
  {
    m_arquivo = caminho;
    teste::clica(bt("BtLocalizar"));
    // BtOk is enabled only by a successful reading, so its state tells whether there is anything
    // to import.
    if (!bt("BtOk")->isEnabled()) return {};
    teste::clica(bt("BtOk"));
    return grade();
  }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  QTemporaryDir m_dir;
  QString m_xls, m_arquivo;
};

TEST_F(FpFolha, ColunasSTDoXlsGravamUmTituloPorFuncionarioEReimportacaoRegrava)
{
  abre();
  const QStringList r = importa(m_xls);
  // The columns are result, document code, type, supplier, name, account, amount and reason. The
  // last cell is empty for an imported row, hence the trailing '|'.
  EXPECT_EQ((QStringList{"Importado|FOLHA0324|DP|000007|ACME LTDA|0000019|1234,57|",
                         "Importado|FOLHA0324|DP|000008|MARIA|0000020|850,00|"}),
            r);
  EXPECT_TRUE(novasMensagens().contains("O arquivo foi importado com sucesso"));
  const QString sqlDoc = "SELECT CODFORNEC, TIPODOCTO, CODDOCTO, SITUACAO, VALORDOCTO, DT_EMISSAO, DT_VENCIMENTO, CONTACXA, "
                         "HISTORICO, CODBCOPGTO, CODCART, CODOPER, CENTROCUSTO, CODMOEDA FROM DOCUPAG ORDER BY CODFORNEC";
  // The code FOLHA0324 joins the configured FOLHA with the month and two-digit year of 03/2024.
  // The issue date is the movement date, and the due date is the one typed in the window.
  EXPECT_EQ((QStringList{"000007|DP|FOLHA0324|1|1234.57|2024-03-10|2024-04-15|0000019|REF FOLHA DE PAGAMENTO MÊS \"03/2024\"|99|999|001|0000001|01",
                         "000008|DP|FOLHA0324|1|850.00|2024-03-10|2024-04-15|0000020|REF FOLHA DE PAGAMENTO MÊS \"03/2024\"|99|999|001|0000001|01"}),
            linhas(sqlDoc));
  // Each payable gets one opening movement of type 1 with the same amount.
  EXPECT_EQ((QStringList{"000007|1|1234.57|99|ADMIN|100324", "000008|1|850.00|99|ADMIN|100324"}),
            linhas("SELECT CODFORNEC, TIPOMOV, VALORMOV, CODBANCOPGTO, USUARIO, DATAHORA FROM MOVIPAG ORDER BY CODFORNEC"));
  // The number is kept from the first import to prove later that the second one updated the same
  // row instead of deleting and inserting it.
  const QVariant numOrd = valor("SELECT NUMORD FROM DOCUPAG WHERE CODFORNEC = '000007'");

  // The same month again, with another due date: rewritten, not added; the number kept.
  ed("dtVenc")->setText("20/04/2024");
  EXPECT_EQ(2, importa(m_xls).filter("Importado|").size());
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM DOCUPAG"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIPAG"));
  EXPECT_EQ("2024-04-20", linhas("SELECT DT_VENCIMENTO FROM DOCUPAG WHERE CODFORNEC = '000007'").value(0));
  EXPECT_EQ("2024-04-20", linhas("SELECT DT_VENCIMENTO FROM MOVIPAG WHERE CODFORNEC = '000007'").value(0));
  EXPECT_EQ(numOrd, valor("SELECT NUMORD FROM DOCUPAG WHERE CODFORNEC = '000007'"));

  // Once paid (or under another type), a payable is left as it is and reported.
  executar("UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = 1234.57 WHERE CODFORNEC = '000007'");
  // A payment movement of type 4 goes with the changed status, so the payable of 000007 looks
  // settled in both tables.
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
           "SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, '4', 1234.57 FROM DOCUPAG WHERE CODFORNEC = '000007'");
  executar("update or insert into TIPODOC (TIPODOCTO) values ('FL') matching (TIPODOCTO)");
  // The configured type changes while the code FOLHA0324 stays the same. The import must still
  // find the DP payables and refuse both rows rather than add FL ones beside them.
  executar("UPDATE PARAPAG SET TIPODOCTOFOLPGTO = 'FL'");
  // The snapshot is taken before the refused imports, so it holds the due date 2024-04-20 for both
  // suppliers.
  const QString antes = linhas(sqlDoc).join('\n');
  ed("dtVenc")->setText("25/04/2024");
  // Reading the messages also discards them, so the check at the end of the test sees only those
  // of the two imports below.
  novasMensagens();
  EXPECT_EQ((QStringList{"Não Importado|FOLHA0324|FL|000007|ACME LTDA|0000019|1234,57|Documento já existe com o tipo DP e não foi regravado.",
                         "Não Importado|FOLHA0324|FL|000008|MARIA|0000020|850,00|Documento já existe com o tipo DP e não foi regravado."}),
            importa(m_xls));
  executar("UPDATE PARAPAG SET TIPODOCTOFOLPGTO = 'DP'");
  // With the type back to DP the two rows part ways: 000007 is settled and refused, while 000008
  // is still open and is rewritten. One refused row does not stop the others.
  EXPECT_EQ((QStringList{"Não Importado|FOLHA0324|DP|000007|ACME LTDA|0000019|1234,57|Documento já existe e não está em aberto; não foi regravado.",
                         "Importado|FOLHA0324|DP|000008|MARIA|0000020|850,00|"}),
            importa(m_xls));
  // Only the first row is compared with the snapshot, because 000008 has just been given the due
  // date of 25/04/2024.
  EXPECT_EQ(antes.split('\n').value(0), linhas(sqlDoc).value(0));
  // A single refused row is enough to withhold the success message.
  EXPECT_FALSE(novasMensagens().contains("O arquivo foi importado com sucesso"));
}

TEST_F(FpFolha, CpfNaoEncontradoListaEParaALeitura)
{
  // A supplier whose CGCCPF keeps the mask is not found.
  executar("UPDATE FORNECE SET CGCCPF = '987.654.321-00' WHERE CODFORNEC = '000008'");
  abre();
  // The empty result means BtOk stayed disabled. The grid is read separately in the next check
  // because it now holds the suppliers not found instead of import results.
  EXPECT_TRUE(importa(m_xls).isEmpty());
  EXPECT_EQ(QStringList{"Fornecedor \"987.654.321-00\" não encontrado"}, grade());
  EXPECT_EQ(QStringList{"Ocorreu um erro na importação da planilha de documentos a pagar:\r\nAlguns \"CPF ou CNPJ\" de "
                        "fornecedores não foram encontrados na base de dados, cadastre os seguintes fornecedores e tente "
                        "novamente."},
            novasMensagens());
  // Supplier 000007 was found, yet nothing is recorded for it either: one unknown CPF holds back
  // the whole workbook.
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM DOCUPAG"));

  // Settings that stop the reading.
  struct Caso {
    const char* sql;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"UPDATE PARAPAG SET COLUNACPFFOLPGTO = 'Z'",
                             "A planilha selecionada não possui a coluna configurada para CPF do fornecedor. Favor configurar os parametros da importação."},
                        Caso{"UPDATE PARAPAG SET COLUNASALARIOFOLPGTO = 'Z'",
                             "A planilha selecionada não possui a coluna configurada para valor do pagamento. Favor configurar os parametros da importação."},
                        Caso{"UPDATE PARAPAG SET LINHADADOSFOLPGTO = 0",
                             "O parametro que define em qual linha inicia a importação dos dados da planilha não foi configurado. Favor configurar os parametros da importação."},
                        Caso{"DELETE FROM CENTROCUSTO WHERE CENTROCUSTO = '0000001'",
                             "O centro de custo \"0000001\" nao existe.Favor configurar os parametros da importação."}}) {
    // The settings and the cost centre are restored before each case, so only the fault of the
    // current one is present and its message cannot come from the case before.
    executar("UPDATE PARAPAG SET COLUNACPFFOLPGTO = 'S', COLUNASALARIOFOLPGTO = 'T', LINHADADOSFOLPGTO = 2");
    executar("update or insert into CENTROCUSTO (CENTROCUSTO) values ('0000001') matching (CENTROCUSTO)");
    executar(c.sql);
    EXPECT_TRUE(importa(m_xls).isEmpty());
    EXPECT_EQ(QStringList{QString("Ocorreu um erro na importação da planilha de documentos a pagar:\r\n") + QString::fromUtf8(c.mensagem)},
              novasMensagens());
  }
  // The cost centre deleted by the last case is still missing here, yet the message is the one
  // about mandatory settings, so that check comes before the cost centre's.
  executar("UPDATE PARAPAG SET CODDOCTOFOLPGTO = ''");
  EXPECT_TRUE(importa(m_xls).isEmpty());
  EXPECT_EQ(QStringList{"Ocorreu um erro na importação da planilha de documentos a pagar:\r\nExistem paremetros obrigatórios desconfigurados. "},
            novasMensagens());
}

TEST_F(FpFolha, MesDeReferenciaEVencimento)
{
  abre();
  // A space in mes stands for the right arrow key. The final texts are what the fields show after
  // Enter, and an empty vencFinal means the due date is not checked.
  struct Caso {
    const char* mes;
    const char* venc;  // typed after the month (empty: none)
    const char* mesFinal;
    const char* vencFinal;
    const char* mensagem;
  };
  // A two-digit year is completed: 24 becomes 2024 and 51 becomes 1951. A valid month fills in the
  // first day of the next one as due date, so 03/2024 gives 01/04/2024. The due date must fall in
  // the month right after the reference: for 12/2024, January 2025 is accepted, while February
  // 2025 and December 2024 are refused and clear the field.
  const Caso casos[] = {
    {"3 24", "", "03/2024", "01/04/2024", ""},
    {"3 51", "", "03/1951", "01/04/1951", ""},
    {"13 24", "", "  /    ", "", "Mês inválido."},
    {"03 2", "", "  /    ", "", "Ano inválido."},
    {"122024", "15012025", "12/2024", "15/01/2025", ""},
    {"122024", "15022025", "12/2024", "  /  /    ", "Data de vencimento não pode ser maior que um mês após a data de referência."},
    {"122024", "15122024", "12/2024", "  /  /    ", "Data de vencimento não pode ser menor que um mês após a data de referência."},
  };
  for (const Caso& c : casos) {
    novasMensagens();
    QLineEdit* mes = ed("mesAnoRef");
    mes->clear();
    mes->setFocus();
    mes->setCursorPosition(0);
    const QString t = QString::fromLatin1(c.mes);
    // The keys are typed one by one so that the input mask takes part. In "3 24" the arrow skips
    // the second month position and 24 lands in the year. A digit's key code is Key_0 plus its
    // value, so '3' sends Key_3.
    for (QChar ch : t) tecla(ch == ' ' ? Qt::Key_Right : Qt::Key_0 + (ch.unicode() - '0'), ch == ' ' ? QString() : QString(ch));
    // Enter leaves the field, and that is when the month is completed or refused.
    tecla(Qt::Key_Return);
    if (*c.venc) {
      QLineEdit* venc = ed("dtVenc");
      venc->clear();
      venc->setFocus();
      venc->setCursorPosition(0);
      digita(QString::fromLatin1(c.venc));
      tecla(Qt::Key_Return);
    }
    // The mask shows unfilled positions as '_'; they are turned into spaces to match the table.
    EXPECT_EQ(QString::fromLatin1(c.mesFinal), mes->displayText().replace('_', ' ')) << c.mes;
    if (*c.vencFinal) EXPECT_EQ(QString::fromUtf8(c.vencFinal), ed("dtVenc")->displayText().replace('_', ' ')) << c.mes;
    EXPECT_EQ(*c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}, novasMensagens()) << c.mes;
  }
}

TEST_F(FpFolha, ValorArredondadoEParametrosGravados)
{
  // The amount is rounded to cents, 1234.567 to 1234,57, and written with a decimal comma and no
  // thousands separator.
  EXPECT_EQ("1234,57", TImportaFolhaPagtoBO::FTextoValor(1234.567));
  EXPECT_EQ("1234567,00", TImportaFolhaPagtoBO::FTextoValor(1234567));
  // Blanks and underscores left over from an input mask are dropped together with the dots, dash
  // and slash.
  EXPECT_EQ("12345678901", TImportaFolhaPagtoBO::FRetiraMascara("123.456.789-01 "));
  EXPECT_EQ("12345678000190", TImportaFolhaPagtoBO::FRetiraMascara("12.345.678/0001_90"));
  EXPECT_EQ("FOLHA0324", TImportaFolhaPagtoBO::FCodDocto("FOLHA", "03/2024"));

  TfCadPaImportaFolhaPagto::FAbre();
  janela = fCadPaImportaFolhaPagto;
  EXPECT_EQ("S", ed("ColunaCpf")->text());
  EXPECT_TRUE(janela->findChild<QCheckBox*>("centroCustoigualFilial")->isChecked());
  ed("ColunaCpf")->setFocus();
  ed("ColunaCpf")->selectAll();
  // The text is selected first, so the letter replaces the S. It is stored in upper case, and the
  // digit that follows leaves the column unchanged.
  tecla(Qt::Key_B, "b");
  tecla(Qt::Key_1, "1");
  EXPECT_EQ("B", ed("ColunaCpf")->text());
  ed("NLinhaComecamDados")->setText("7");
  ed("codDocto")->setText("SAL");
  janela->findChild<QCheckBox*>("centroCustoigualFilial")->setChecked(false);
  teste::clica(bt("BtSalvaPar"));
  // The settings are read back from the database, not from the window. The four changed values
  // must be there, and the untouched ones must have survived the saving.
  const TParametrosFolha p = TParametrosFolha::FLe(conexao());
  EXPECT_EQ(QStringList({"B", "T", "7", "DP", "001", "SAL", "0000019", "N"}),
            QStringList({p.ColunaCpf, p.ColunaValor, p.LinhaDados, p.TipoDocto, p.Operacao, p.CodDocto, p.ContaCaixa,
                         p.CentroCustoIgualFilial}));
}

// The lists of both windows, empty and entered with Enter, drop down on their
// first entry; choosing it with Enter writes its code and moves on.
TEST_F(FpFolha, ListasVaziasAbremComEnterEAEscolhaAvanca)
{
  // One step names a list, the field that receives its code, the code expected and the control
  // that must have the focus afterwards.
  struct Passo {
    const char* lista;
    const char* codigo;
    const char* escolhido;
    const char* depois;
  };
  // Starts on the control before the first list and presses Enter to move into it. Each choice
  // moves the focus on, so in a chain of lists the next one must already be open when its step
  // begins.
  const auto percorre = [this](const char* inicio, std::initializer_list<Passo> passos) {
    janela->findChild<QWidget*>(inicio)->setFocus();
    tecla(Qt::Key_Return);
    processa();
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.lista);
      auto* lista = janela->findChild<TComboLookup*>(p.lista);
      ASSERT_TRUE(lista->ListVisible());
      EXPECT_EQ(lista->view()->currentIndex().row(), 0);
      // The key goes to the list's own view, since the open list, not the window, handles the
      // choice.
      teclaEm(lista->view(), Qt::Key_Return);
      processa();
      mostra(janela.data());  // a window manager gives the activation back when the list closes
      EXPECT_EQ(ed(p.codigo)->text(), p.escolhido);
      EXPECT_EQ(janela->focusWidget()->objectName(), p.depois);
    }
  };
  TfCadPaImportaFolhaPagto::FAbre();
  janela = fCadPaImportaFolhaPagto;
  mostra(janela.data());
  // Both the lists and their code fields are emptied, because the saved settings had filled them.
  for (const char* nome : {"MostraTipoDoc", "MostraOperacao"})
    janela->findChild<TComboLookup*>(nome)->setKeyValue(QVariant());
  ed("TipoDocto")->clear();
  ed("CodOper")->clear();
  percorre("NLinhaComecamDados", {{"MostraTipoDoc", "TipoDocto", "DP", "MostraOperacao"},
                                  {"MostraOperacao", "CodOper", "001", "codDocto"}});
  janela->close();
  processa();

  abre();
  mostra(janela.data());
  ed("CodEmpresa")->clear();
  percorre("CodEmpresa", {{"MostraEmpresa", "CodEmpresa", "01", "mesAnoRef"}});
  EXPECT_EQ(novasMensagens(), QStringList{});
}

TEST_F(FpFolha, ErroEmCadaComandoDeixaSoAquelaLinhaDeFora)
{
  abre();
  // This is the connection the import writes through, so the faults are armed on it.
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  const auto limpa = [&] {
    for (const char* t : {"DELETE FROM MOVIPAG", "DELETE FROM DOCUPAG"}) executar(t);
  };
  m_arquivo = m_xls;
  // Statements and commits of a complete import (the reading runs on the other connection).
  teste::clica(bt("BtLocalizar"));
  // Every run as the first on the connection (the procedures' definitions
  // read again, and failed in their turn).
  TDefinicaoProcedimentos::PEsquece(cn);
  // Armed with 0, the injection fails nothing and only counts. That count sets how many runs the
  // loop below needs.
  TInjecaoFalhas::armar(0, cn, true);
  teste::clica(bt("BtOk"));
  const int total = TInjecaoFalhas::comandos();
  TInjecaoFalhas::desarmar();
  // Guards against an empty proof: with too few statements counted, the loop would hardly test
  // anything.
  ASSERT_GT(total, 10);
  // Run n fails the n-th statement or commit, so over the whole loop every point of the import
  // fails once.
  for (int n = 1; n <= total; ++n) {
    limpa();
    // The workbook is read again in each run because importing disables BtOk. It is done before
    // arming, so the reading is not part of the count.
    teste::clica(bt("BtLocalizar"));
    TDefinicaoProcedimentos::PEsquece(cn);
    TInjecaoFalhas::armar(n, cn, true);
    teste::clica(bt("BtOk"));
    TInjecaoFalhas::desarmar();
    const QStringList r = grade();
    ASSERT_EQ(2, r.size()) << n;
    int falhas = 0;
    for (int i = 0; i < 2; ++i) {
      // The grid keeps the order of the workbook, so row 0 belongs to 000007 and row 1 to 000008.
      const QString fornec = i == 0 ? "000007" : "000008";
      const int docs = contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODFORNEC = '" + fornec + "'");
      const int movs = contagem("SELECT COUNT(*) FROM MOVIPAG WHERE CODFORNEC = '" + fornec + "'");
      if (r[i].startsWith("Importado|")) {
        // An imported row must have left one payable and one movement, 2 records together. A
        // failed one must have left none, which shows that both are written in the same
        // transaction.
        EXPECT_EQ(2, docs + movs) << n << " " << fornec.toStdString();
      } else {
        ++falhas;
        EXPECT_EQ(0, docs + movs) << n << " " << fornec.toStdString();
      }
    }
    // Exactly one row fails per run: the fault must neither pass unnoticed nor spread to the other
    // supplier.
    EXPECT_EQ(1, falhas) << n << ": " << r.join(" / ").toStdString();
  }
}

// A payroll payable paid by another attachment while the rewrite waits on its
// row: the rewrite, chosen inside its own transaction, leaves it paid.
TEST_F(FpFolha, PagamentoEmOutraConexaoDuranteARegravacao)
{
  TRegistroFolha r;
  r.Filial = "01";
  r.TipoDocto = "DP";
  r.Operacao = "001";
  r.CodDocto = "FOLHA0324";
  r.CodFornec = "000007";
  r.ContaCaixa = "0000019";
  r.Valor = "100,00";
  r.DtVenc = "15/04/2024";
  r.Moeda = "01";
  r.Historico = "REF FOLHA";
  // The import gets a connection of its own, so its transaction is separate from the payment's and
  // the two can really compete for the row.
  std::unique_ptr<TConexaoBanco> cnImporta(pgNovaConexao(caminhoBanco(), "CnImporta"));
  TImportaFolhaPagtoBO bo(cnImporta.get());
  // The first call inserts the payable at 100,00; the later call with 150,00 is the rewrite under
  // test.
  bo.FGrava(r);

  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnPagamento"));
  // The payment is left uncommitted, so its update keeps the row locked until the thread confirms
  // it.
  a->iniciarTransacao();
  {
    TConsulta q(a.get());
    q.setSQL("UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = 100 WHERE CODFORNEC = '000007'");
    q.ExecSQL();
    q.setSQL("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) SELECT "
             "CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, '4', 100 FROM DOCUPAG WHERE CODFORNEC = '000007'");
    q.ExecSQL();
  }
  std::atomic<bool> viuEspera{false};
  // The thread waits until a statement containing WITH LOCK is seen waiting for the row, and only
  // then commits the payment. Committing earlier would let the rewrite start after the payment and
  // the race would not be tested.
  std::thread pagador([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("WITH LOCK"));
    a->confirmar();
  });
  r.Valor = "150,00";
  // This call blocks on the locked row until the thread commits, then must judge the payable by
  // its new status.
  const QString msg = mensagemDe([&] { bo.FGrava(r); });
  // The join comes before any assertion that can leave the test, since destroying a thread that is
  // still joinable ends the program.
  pagador.join();
  // Without a wait actually seen, the refusal below would prove nothing about the race.
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ("Documento já existe e não está em aberto; não foi regravado.", msg);
  // The refusal must also close the transaction, or the connection would keep its lock on the row.
  EXPECT_FALSE(cnImporta->emTransacao());
  EXPECT_EQ(QStringList{"2|100.00|100.00"}, linhas("SELECT SITUACAO, VALORDOCTO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ((QStringList{"1|100.00", "4|100.00"}), linhas("SELECT TIPOMOV, VALORMOV FROM MOVIPAG ORDER BY TIPOMOV"));
}

// The settings window lives until the program ends: shown again, its lists
// offer what was registered meanwhile, and a setting saved elsewhere meanwhile
// selects its entry.
TEST_F(FpFolha, ConfiguracoesRelidasAoMostrarDeNovo)
{
  TfCadPaImportaFolhaPagto::FAbre();
  janela = fCadPaImportaFolhaPagto;
  // These pointers are used again after the window is closed and reopened, which works because it
  // is the same window object.
  auto* tipos = janela->findChild<TComboLookup*>("MostraTipoDoc");
  auto* operacoes = janela->findChild<TComboLookup*>("MostraOperacao");
  auto* contas = janela->findChild<TComboLookup*>("MostraContaCxa");
  // Type FP is not registered yet, so findData returns a negative index. This makes its selection
  // later in the test meaningful.
  EXPECT_LT(tipos->findData("FP"), 0);
  // The settings' captions, in the window's order.
  QStringList legendas;
  for (auto* l : janela->findChildren<QLabel*>()) legendas << l->text();
  const QStringList esperadas = {"Coluna CPF no arquivo ", "Coluna Valor no arquivo", "N° Linha inicio importação",
                                 "Tipo de Doc.", "Tp. Operação", "Código do documento",
                                 "Conta Caixa para diferença paga"};
  for (const QString& e : esperadas) EXPECT_TRUE(legendas.contains(e)) << e.toStdString();
  EXPECT_EQ(janela->findChild<QCheckBox*>("centroCustoigualFilial")->text(), "Centro de custo igual a filial");
  teste::clica(bt("BtSair"));
  processa();

  executar("INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('FP', 'FOLHA')");
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, STNFNAODESTACA, TPOPERACAO) VALUES ('077', 'SALARIOS', 'N', '5')");
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0000031', 'SALARIOS A PAGAR', 'D')");
  // The settings are changed directly in the table, behind the window's back, to entries its lists
  // have not loaded yet.
  executar("UPDATE PARAPAG SET TIPODOCTOFOLPGTO = 'FP', TIPOOPERFOLPGTO = '077', CONTACAIXAFOLPGTO = '0000031'");
  TfCadPaImportaFolhaPagto::FAbre();
  // The same window must come back; a new one would read everything afresh and leave the reloading
  // untested.
  ASSERT_EQ(janela, fCadPaImportaFolhaPagto);
  EXPECT_EQ(QStringList({"FP", "077", "0000031"}),
            QStringList({tipos->KeyValue().toString(), operacoes->KeyValue().toString(), contas->KeyValue().toString()}));
  // The code fields must follow the reloaded settings too, not only the lists beside them.
  EXPECT_EQ(QStringList({"FP", "077"}), QStringList({ed("TipoDocto")->text(), ed("CodOper")->text()}));
}

// The branch code takes digits only; one digit selects its branch padded.
TEST_F(FpFolha, FilialSoComDigitosSelecionadaComZeroAEsquerda)
{
  abre();
  auto* filiais = janela->findChild<TComboLookup*>("MostraEmpresa");
  QLineEdit* codigo = ed("CodEmpresa");
  codigo->setFocus();
  codigo->clear();
  // The letter is refused and the 2 stays as typed, while the list selects branch 02.
  digita("a2");
  EXPECT_EQ("2", codigo->text());
  EXPECT_EQ("02", filiais->KeyValue().toString());
  codigo->clear();
  // Clearing the code also clears the selection, so no branch stays chosen behind an empty field.
  EXPECT_TRUE(filiais->KeyValue().isNull());
  digita("x");
  EXPECT_EQ("", codigo->text());
  digita("1");
  EXPECT_EQ("01", filiais->KeyValue().toString());
}

// Opened by the spreadsheet import's "Importar folha de pagamento" and driven
// by clicks and keys: "&OK" is there only after a workbook was read; a
// refused reading, a cancelled file choice, importing and Esc leave it off;
// "Con&figurar" opens the settings, whose "Sai&r" brings the import back.
TEST_F(FpFolha, EstadosPeloUsuario)
{
  // The payroll button of the spreadsheet import depends on this setting, so it is switched on
  // before that window opens.
  executar("UPDATE PARAPAG SET HABILITAIMPORTACAOFOLHAPGTO = 'S'");
  TFImportarDocumentosPagar::FAbre();
  janela = FImportarDocumentosPagar;
  teste::clica(bt("btnImportaFolhaPgto"));
  ASSERT_TRUE(FCadImportaFolhaPagto);
  // A QPointer becomes null if the window is destroyed meanwhile, which makes the check before
  // closing it at the end valid.
  QPointer<QWidget> planilha = janela;
  janela = FCadImportaFolhaPagto;
  ed("mesAnoRef")->setText("03/2024");
  ed("dtVenc")->setText("15/04/2024");
  EXPECT_EQ(bt("BtLocalizar")->toolTip(), "Localizar Arquivo");
  EXPECT_EQ(bt("btnBtConfigurar")->toolTip(), "Configuração.");
  // The order of the names fixes the position of each letter in the state strings, so BtOk is the
  // ninth.
  const QStringList nomes = {"NomeArquivo", "BtLocalizar", "CodEmpresa", "MostraEmpresa", "mesAnoRef", "dtVenc",
                             "btnBtConfigurar", "GridInformacoes", "BtOk", "BtSair"};
  // One letter a control: H in use, D disabled, O hidden.
  const auto estado = [&] {
    QString r;
    for (const QString& c : teste::estadoControles(janela.data(), nomes)) r += c.back();
    return r;
  };
  //                                     Ar Lo Fi Li Me Ve Co Gr Ok Sa
  const QString semLeitura = QStringLiteral("HHHHHHHHDH");
  const QString lida = QStringLiteral("HHHHHHHHHH");
  // The steps build on each other: each starts from the state, the branch and the file path left
  // by the one before, so their order matters.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    QStringList mensagens;
  } passos[] = {
      {"ao abrir", [] {}, semLeitura, {}},
      {"sem filial",
       [&] {
         ed("CodEmpresa")->clear();
         m_arquivo = m_xls;
         teste::clica(bt("BtLocalizar"));
       },
       semLeitura, {"Não é possível importar o documento sem informar a filial."}},
      {"escolha cancelada",
       [&] {
         ed("CodEmpresa")->setText("01");
         // With no path the dialog counts as cancelled: no message appears and the state does not
         // change.
         m_arquivo.clear();
         teste::clica(bt("BtLocalizar"));
       },
       semLeitura, {}},
      {"lida", [&] { m_arquivo = m_xls; teste::clica(bt("BtLocalizar")); }, lida, {"O arquivo está pronto para ser processado."}},
      {"importada", [&] { teste::clica(bt("BtOk")); }, semLeitura, {"O arquivo foi importado com sucesso"}},
      {"lida de novo", [&] { teste::clica(bt("BtLocalizar")); }, lida, {"O arquivo está pronto para ser processado."}},
      {"esc", [&] { tecla(Qt::Key_Escape); }, semLeitura, {}},
      {"configurar e sair",
       [&] {
         teste::clica(bt("btnBtConfigurar"));
         // A failed ASSERT here leaves only this lambda; it keeps the lines below from using a
         // null window.
         ASSERT_TRUE(fCadPaImportaFolhaPagto);
         EXPECT_TRUE(fCadPaImportaFolhaPagto->isVisible());
         teste::clica(fCadPaImportaFolhaPagto->findChild<QPushButton*>("BtSair"));
         processa();
         EXPECT_FALSE(fCadPaImportaFolhaPagto->isVisible());
       },
       semLeitura, {}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    // The messages are compared as a whole list, so an extra one fails the step as well as a
    // missing one.
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(estado(), p.esperado);
  }
  // Two payables come from the single import; the second reading was dropped with Esc and recorded
  // nothing.
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM DOCUPAG"));
  janela->close();
  processa();
  if (planilha) planilha->close();
  processa();
}
