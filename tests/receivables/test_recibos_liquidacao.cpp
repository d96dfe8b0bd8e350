// Liquidation receipts on a real database: the liquidation window's text
// receipt and authentication line, the four text receipts, the graphic 80 mm
// receipts (laid-out texts and the PDF), the liquidation-by-value record and
// the reprint window driven offscreen.
#include "UApoioCadastros.h"
#include "UGestosUsuario.h"
#include "UCliqueUsuario.h"
#include "URecibosEsperados.h"
#include "UVerificaLayout.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFiliaisDao.h"
#include "core/sessao/USessao.h"
#include "finance/chequesrecebidos/UPreterc.h"
#include "receivables/liquidation/UFLiqInd.h"
#include "receivables/receipts/UFrmReimprimirLiquidacao.h"
#include "receivables/receipts/ULiqvalori.h"
#include "receivables/receipts/UReciboGraficoLiquidacao.h"
#include "receivables/receipts/UReciboLiquidacao.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// The lines a receipt left in memory, trailing blanks removed.
QStringList linhasDe(const TPrintFast& m)
{
  // Blank lines stay as empty entries, so an index into the result is the line's position on the
  // printed page and the tests can address lines by number.
  QStringList r;
  for (const QString& l : m.ConteudoGuardado()) {
    QString t = l;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    r << t;
  }
  return r;
}

// Makes a printer keep its output in memory, without preview, so that linhasDe can read it back.
// It must run before anything is printed: the base receipts get it as their preparation hook, and
// the window tests call it on the printers they create.
void preparaMemoria(TPrintFast* m)
{
  m->GerarRelatorioMemoria = true;
  m->ForcarGuardarConteudo = true;
  m->SetPreview(false);
}

// The filler that completes an amount in words to the page width: words of 39 characters on a
// 58-column receipt take estrelas(19).
QString estrelas(int n) { return QString(n, QLatin1Char('*')); }

} // namespace

// Common ground of the tests: one known set of parameters, branch, customer and payment form, and
// hooks that catch what would otherwise reach a printer or wait for a user. Text receipts land in
// impressos, graphic ones in graficos with their destination in destinos, and executed dialogs in
// dialogos. The hooks are static and point back at the fixture, so they live from SetUp to
// TearDown.
class RecibosLiquidacao : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    // The movement date is held twice, as text in the global and as a date in the session, and
    // both must name the same day. The authentication line's 300424 and the receipts' "30 de Abril
    // de 2024" rest on it.
    DataMovAtual = "30/04/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 4, 30));
    // PARAREC is emptied before its insert, so it holds a single row and the later "UPDATE PARAREC
    // SET" statements need no WHERE. City and branch are written with MATCHING, which replaces a
    // row that already has the same key instead of failing on the duplicate.
    for (const char* sql : {
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, SUGEREJUROS, TAXAJUROS, JUROSVMDOLAR, CARENCIAJUROS, "
           "TIPOJUROS, TIPODIASJUROS, VALIDARDOCANTERIORLIQUIDACAO, PERCMAXDESCLIQ, SOMATARIFA, IMPRIMERECIBO, "
           "TIPORECIBOLIQUIDACAO, FORMATORECIBO, DADOS_ADICIONAIS_RECIBO_LIQ, IMPRIMECPFCNPJDUPLICATARECIBO, "
           "PERMITEREIMPRECIBO, AUTENTICARDOCLIQIND) VALUES "
           "('070', 'N', 'N', 0, 0, 0, 'S', '0', 0, 0, 'N', '1', 0, 1, 'N', 'S', '1', 'N')",
           "UPDATE OR INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('35503', 'CAMPINAS', 'SP') "
           "MATCHING (CODCIDADE)",
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, CGC, ENDERECO, NUMERO, BAIRRO, ESTADO, CEP, "
           "CODCIDADE, TELEFONE, EMAIL) VALUES ('01', 'COMERCIAL ALVORADA', '12345678000199', 'RUA DAS FLORES', "
           "'100', 'CENTRO', 'SP', '13010-000', '35503', '1932321000', 'contato@alvorada.com') MATCHING (CODEMPRESA)",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000007', 'JOANA PRADO', "
           "'11122233344', 'S')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')",
         })
      executar(QString::fromUtf8(sql));
    // The first hook prepares a receipt's printer, the second copies its lines once they are
    // there. The copy is needed because the receipts are local objects in many tests and take
    // their printer with them.
    TBaseRecibo::setGanchos(preparaMemoria, [this](TPrintFast* m) { impressos << linhasDe(*m); });
    // One call adds to both lists, so graficos and destinos stay parallel: the destination at
    // index i belongs to the receipt at index i.
    TDMRelReciboGrafLiq::setObservador(
      [this](const TReciboGraficoMontado& r, const QString& destino) { graficos << r; destinos << destino; });
    // Stands in for running a modal dialog, so no test waits for a user. The destination dialog is
    // accepted with the test's choice; the others, such as the reprint window opened by its
    // button, are recorded by object name and refused.
    TExecutorModal::setExecutor([this](QDialog* d) {
      dialogos << d->objectName();
      if (d->objectName() == QLatin1String("TelaImp")) {
        // The member is read when the dialog runs, not when the hook is set, so a test can change
        // opcao between two prints.
        OpcaoImpressao = opcao;
        return int(QDialog::Accepted);
      }
      return int(QDialog::Rejected);
    });
  }
  // The hooks are static while their lambdas hold this fixture's address. Without clearing them, a
  // receipt printed in a later test would write into a destroyed object.
  void TearDown() override
  {
    TBaseRecibo::setGanchos({}, {});
    TDMRelReciboGrafLiq::setObservador({});
    TesteCadastro::TearDown();
  }

  // release() gives up the finder's ownership and the shared pointer takes it over, as the receipt
  // data expects. A test may alter the branch it gets, as the short CGC case does, without
  // touching the row in FILIAIS.
  std::shared_ptr<TFiliais> filial()
  {
    return std::shared_ptr<TFiliais>(TFiliaisDao(conexao()).BuscaFilial("01").release());
  }

  // Answer given to the destination dialog: with "C" nothing is printed, while "V" and "I" are
  // passed on and show up in destinos.
  QString opcao = "V";
  // Object names of the executed dialogs in the order they ran. The test of the reprint button
  // adds the password request to the same list, so one comparison checks both the steps and their
  // order.
  QStringList dialogos;
  // One entry for a printed text receipt, itself a list of trimmed lines. The liquidation window's
  // own printers are read directly through PFLiqInd and PFAutentica instead.
  QList<QStringList> impressos;
  QList<TReciboGraficoMontado> graficos;
  QStringList destinos;
};

// ---------------------------------------------------------------- the window's receipt

class ReciboJanela : public RecibosLiquidacao {
protected:
  // Writes document 000123 with the given situation and opens a liquidation window filled as for a
  // payment on 30/04/2024. Situation "3" yields the receipt with the partial-liquidation note, "2"
  // the one without it. The default amount is the document plus interest: 100 + 2.5 = 102.5.
  TFLiqInd* abreJanela(const QString& situacao, double pago = 102.5)
  {
    // The upsert lets a test call this repeatedly: the second call replaces the situation of the
    // same document instead of failing on its key.
    executar(QStringLiteral("UPDATE OR INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, "
                            "DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, ORDEM) VALUES "
                            "('01', 'DP', '000123', '00000007', '2024-02-01', '2024-03-01', 200, 0, 100, 0, '%1', '1') "
                            "MATCHING (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE)")
               .arg(situacao));
    // A test that loops over cases still has the previous window open here; it goes away before
    // the next is created.
    if (janela) delete janela.data();
    auto* j = abre<TFLiqInd>([] { return new TFLiqInd(); });
    j->CodCliente->setText("00000007");
    j->MostraCliente->setText("JOANA PRADO");
    j->TipoDocto->setText("DP");
    j->CodDocto->setText("000123");
    j->Dt_Emissao->setText("01/02/2024");
    j->Dt_Vencimento->setText("01/03/2024");
    j->Dt_Pagto->setText("30/04/2024");
    j->ValorDocto->setValue(100);
    j->JurosMulta->setValue(2.5);
    j->ValorDesc->setValue(0);
    j->ValorPago->setValue(pago);
    return j;
  }
  // Prints the window's receipt into a fresh in-memory printer and returns its lines. The printer
  // has to be in place before PGeraImpressao, which writes to whatever PFLiqInd points at, and it
  // belongs to the window as its Qt parent.
  QStringList imprime(TFLiqInd* j)
  {
    j->PFLiqInd = new TPrintFast(j);
    preparaMemoria(j->PFLiqInd);
    j->PGeraImpressao();
    return linhasDe(*j->PFLiqInd);
  }
};

// Cuts an expected receipt into lines. Empty parts are kept, so blank lines, including those at
// the end, count in a comparison with linhasDe.
QStringList golden(const char* texto) { return QString::fromUtf8(texto).split(QLatin1Char('\n')); }

// The window's own receipt: the customer's code and name in columns.
QStringList goldenJanela()
{
  // The window shares the expected text of the individual receipt except for the fifth line, index
  // 4, where code and name stand in columns instead of being joined by a hyphen as "00000007-JOANA
  // PRADO".
  QStringList g = golden(kReciboIndividualParcial);
  g[4] = "00000007  JOANA PRADO";
  return g;
}

TEST_F(ReciboJanela, ParcialComOitoLinhasAoFim)
{
  // The whole list is compared, so a missing or extra blank line at the end of the receipt fails
  // the test as much as a wrong text does.
  EXPECT_EQ(imprime(abreJanela("3")), goldenJanela());
}

// Each variant against the partial receipt above.
TEST_F(ReciboJanela, Variantes)
{
  // Positions in the unchanged partial receipt. The edits below are written relative to these two
  // lines, so they apply to a fresh copy of the expected text, not to one that another case has
  // already changed.
  const int iParcial = goldenJanela().indexOf("Docto. Parcialmente Liquidado");
  const int iCgc = goldenJanela().indexOf("                 CGC: 12.345.678/0001-99");
  // One variation: the SQL that brings it about, the edit that turns the expected partial receipt
  // into the expected result, and the SQL that puts the data back for the next case.
  struct Caso {
    const char* nome;
    const char* situacao;
    const char* sql;
    // Edits the expected lines in place. Several of these lambdas refer to iParcial and iCgc by
    // reference, so the table must not outlive those locals.
    std::function<void(QStringList&)> muda;
    const char* desfaz = "";
    const char* razao = "";  // the installation's registered name
  };
  // The cases run in sequence on one database. A case whose SQL changes a table therefore also
  // needs its undo statement, or the following cases would start from altered data.
  const Caso casos[] = {
    {"liquidado", "2", "", [&](QStringList& g) { g.remove(iParcial - 1, 2); }},
    {"sem cidade", "3", "UPDATE FILIAIS SET CODCIDADE = NULL",
     [](QStringList& g) { g.replace(g.indexOf("CAMPINAS, 30 de Abril de 2024"), "30 de Abril de 2024"); },
     "UPDATE FILIAIS SET CODCIDADE = '35503'"},
    {"sem nome da filial", "3", "UPDATE FILIAIS SET NOMEEMPRESA = ''", [&](QStringList& g) { g.remove(iCgc - 1, 2); },
     "UPDATE FILIAIS SET NOMEEMPRESA = 'COMERCIAL ALVORADA'"},
    {"sem cnpj", "3", "UPDATE PARAREC SET IMPRIMECPFCNPJDUPLICATARECIBO = 'N'", [&](QStringList& g) { g.removeAt(iCgc); },
     "UPDATE PARAREC SET IMPRIMECPFCNPJDUPLICATARECIBO = 'S'"},
    // The gift copy goes by the installation's registered name; a branch
    // named so only shows its name.
    {"filial do brinde", "3", "UPDATE FILIAIS SET NOMEEMPRESA = 'PURO NINHO TEXTIL'",
     [&](QStringList& g) { g[iCgc - 1] = "                    PURO NINHO TEXTIL"; },
     "UPDATE FILIAIS SET NOMEEMPRESA = 'COMERCIAL ALVORADA'"},
    {"brinde", "3", "",
     [&](QStringList& g) {
       // Twelve lines making up the gift copy. The document part is 20 characters long and is
       // padded to 32, so "VALOR:" begins in column 33.
       const QStringList parte{"", "", QString(58, QLatin1Char('_')), "", "", "",
                               "               VIA DE RECEBIMENTO BRINDE", "", "", "",
                               QStringLiteral("   DOCUMENTO: 000123").leftJustified(32) + "VALOR: 102,50", ""};
       // The target index grows together with i, which keeps the block in its written order;
       // inserting at a fixed index would reverse it.
       for (int i = 0; i < parte.size(); ++i) g.insert(iCgc + 2 + i, parte.at(i));
     },
     "", "PURO NINHO TEXTIL"},
    {"dados adicionais", "3", "UPDATE PARAREC SET DADOS_ADICIONAIS_RECIBO_LIQ = 'S'",
     [&](QStringList& g) {
       // Repeated inserts at one index come out reversed: the result reads USUARIO, HORA, then the
       // fiscal notice. These lines go in before the header block because five lines added at
       // index 2 would shift the place that iCgc names.
       g.insert(iCgc + 2, "NÃO É VÁLIDO COMO DOCUMENTO FISCAL");
       g.insert(iCgc + 2, "HORA: " + QTime::currentTime().toString("hh:mm"));
       g.insert(iCgc + 2, "USUARIO: ADMIN");
       // The insert makes room for the e-mail line and the next statement gives it its final text.
       // The later inserts at index 2 push it down, so the header ends as name, street, city,
       // telephone, e-mail.
       g.insert(2, "contato@alvorada.com");
       g[2] = "E-mail: contato@alvorada.com";
       g.insert(2, "Telefone: 1932321000");
       g.insert(2, "SP - CAMPINAS - CEP: 13010-000");
       g.insert(2, "RUA DAS FLORES, 100 - CENTRO");
       g.insert(2, "COMERCIAL ALVORADA");
     },
     "UPDATE PARAREC SET DADOS_ADICIONAIS_RECIBO_LIQ = 'N'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (*c.sql) executar(QString::fromLatin1(c.sql));
    // The registered name is a global that outlives the case, so its value is kept and put back
    // after the print. For the cases that leave razao empty it is blank during the print.
    const QString razao = RazaoEmpresa;
    RazaoEmpresa = QString::fromLatin1(c.razao);
    QStringList esperado = goldenJanela();
    // The expected text is built just before printing, which matters for the additional data: its
    // HORA line is read from the clock to the minute.
    c.muda(esperado);
    EXPECT_EQ(imprime(abreJanela(QString::fromLatin1(c.situacao))), esperado);
    RazaoEmpresa = razao;
    if (*c.desfaz) executar(QString::fromLatin1(c.desfaz));
  }
}

// FORMATORECIBO 0 fills the page; words of exactly 58 characters take no "*".
// The window keeps the paid amount in words in its hidden label, which the
// receipts print.
TEST_F(ReciboJanela, ValorPorExtensoNoRotuloOculto)
{
  // An amount with thousands and cents, so that both parts of the wording appear; one thousand is
  // spelled "UM MIL".
  TFLiqInd* j = abreJanela("2", 1200.5);
  auto* rotulo = j->findChild<QLabel*>(QStringLiteral("LaVlrExtenso"));
  ASSERT_TRUE(rotulo);
  EXPECT_FALSE(rotulo->isVisible());
  // Printing comes before the label's text is checked, and the label must still be hidden
  // afterwards.
  const QStringList l = imprime(j);
  EXPECT_EQ(rotulo->text(), FValorExtensoRecibo(1200.5));
  EXPECT_TRUE(rotulo->text().startsWith(QStringLiteral("UM MIL E DUZENTOS REAIS"))) << rotulo->text().toStdString();
  // The lines are joined with line breaks, so the words are found only if they stand unbroken on
  // one line of the receipt.
  EXPECT_TRUE(l.join('\n').contains(rotulo->text()));
  EXPECT_FALSE(rotulo->isVisible());
}

TEST_F(ReciboJanela, PaginaInteiraEExtensoDe58)
{
  // Changed before the print because the format comes from the parameter row; SetUp had set it to
  // 1.
  executar("UPDATE PARAREC SET FORMATORECIBO = 0");
  // Zero means that no amount has been found yet. It also ends the search, since the loop runs
  // only while valor is zero, and the assertion below catches a search without a hit.
  double valor = 0;
  // Looks for an amount whose wording is exactly one page width long instead of fixing one. It
  // works in whole cents, 1.00, 1.07, 1.14 and so on, so no rounding error builds up over the
  // steps.
  for (int centavos = 100; centavos < 100000000 && !valor; centavos += 7)
    if (FValorExtensoRecibo(centavos / 100.0).size() == 58) valor = centavos / 100.0;
  ASSERT_GT(valor, 0);
  TFLiqInd* j = abreJanela("2", valor);
  const QStringList l = imprime(j);
  // The words take two lines, indexes 6 and 7. At 58 characters the first is full without filler,
  // and the second consists of 58 asterisks.
  EXPECT_EQ(l.at(6), FValorExtensoRecibo(valor));
  EXPECT_EQ(l.at(6).size(), 58);
  EXPECT_EQ(l.at(7), estrelas(58));
  // With a full page the stored content is one line longer than the printer's QtLines; blank lines
  // at the end are included in the count.
  EXPECT_EQ(l.size(), j->PFLiqInd->QtLines + 1);
  EXPECT_EQ(l.mid(30).join(QString()), "") << "the page ends blank";
}

// ---------------------------------------------------------------- the four text receipts

class RecibosTexto : public RecibosLiquidacao {
protected:
  // A document of 100 with its derived values: corrected is 100 plus interest, open is corrected
  // less paid. Paying 102.5 with 2.5 interest leaves 0; paying 150 with 1 leaves -49, as the
  // helper does not stop at zero.
  std::shared_ptr<TDadosRecibo> documento(const QString& codigo, double pago, double juros = 0, const QString& tipoMov = "04")
  {
    auto d = std::make_shared<TDadosRecibo>();
    d->CodDocto = codigo;
    d->TipoDocto = "DP";
    d->TipoMov = tipoMov;
    d->DtEmissao = QDate(2024, 2, 1);
    d->DtVencimento = QDate(2024, 3, 1);
    d->DtPagamento = QDate(2024, 4, 30);
    d->ValorDocto = 100;
    d->ValorPago = pago;
    d->JurosMulta = juros;
    d->ValorCorrigido = 100 + juros;
    d->ValorAberto = 100 + juros - pago;
    return d;
  }
  // Fills the header fields common to the data types of the text receipts, hence a template.
  // Branch and parameters are read from the database at the call, so a parameter changed
  // afterwards does not reach this data.
  template <typename T> void cabecalho(T& d)
  {
    d.Filial = filial();
    d.Pararec = TParametrosRecibo::FLer(conexao());
    d.CodCliente = "00000007";
    d.NomeCliente = "JOANA PRADO";
    d.CodLiqValor = "45";
    d.DtPagamento = QDate(2024, 4, 30);
  }
  // Two cheques, of 50 and 100, which differ in account and number so that their lines can be told
  // apart. The collection takes ownership of each one as it is added.
  std::unique_ptr<TColPreterc> cheques()
  {
    auto c = std::make_unique<TColPreterc>();
    for (int i = 1; i <= 2; ++i) {
      auto p = std::make_unique<TPreterc>();
      p->SetCodbanco("0001");
      p->SetCodagen("1234");
      p->SetConta("55555-" + QString::number(i));
      p->SetNumcheque("00010" + QString::number(i));
      p->SetDt_entrada(QDateTime(QDate(2024, 4, 30), QTime()));
      p->SetVlrcheque(50 * i);
      p->SetCgccpf("11122233344");
      p->SetSacado("JOANA PRADO");
      c->Add(std::move(p));
    }
    return c;
  }
};

// The individual receipt says a partial liquidation by its movement "05"
// (the protest movement "03" is no liquidation's).
TEST_F(RecibosTexto, Individual)
{
  // The three runs share all other data, so the note can depend on nothing but the movement kind.
  for (const char* tipoMov : {"05", "04", "03"}) {
    TDadosRecibo d;
    cabecalho(d);
    auto doc = documento("000123", 102.5, 2.5);
    d.CodDocto = doc->CodDocto;
    d.TipoDocto = "DP";
    d.TipoMov = QString::fromLatin1(tipoMov);
    d.DtEmissao = doc->DtEmissao;
    d.DtVencimento = doc->DtVencimento;
    d.ValorDocto = 100;
    d.ValorPago = 102.5;
    d.JurosMulta = 2.5;
    // The receipt gets the data by address; d is declared first and so outlives r. The preparation
    // hook must already be set here, because the page width is checked before Imprimir is called.
    TReciboLiquidacaoIndividual r(&d);
    EXPECT_EQ(r.Impressora()->PageWidth, 58);
    r.Imprimir();
    QStringList esperado = golden(kReciboIndividualParcial);
    // The note goes together with the line just before it, hence two lines removed from one
    // position above.
    if (QString::fromLatin1(tipoMov) != "05") esperado.remove(esperado.indexOf("Docto. Parcialmente Liquidado") - 1, 2);
    // A run adds one receipt, so the last entry belongs to the current movement kind.
    EXPECT_EQ(impressos.last(), esperado) << tipoMov;
  }
}

TEST_F(RecibosTexto, VariosDocumentosComESemCheques)
{
  // Three documents are compared with the whole expected receipt; with a single one it is enough
  // that exactly one document line appears.
  for (int n : {3, 1}) {
    TDadosReciboLote d;
    cabecalho(d);
    // Paid values of 100, 200 and 300 against documents of 100, so the second and third have a
    // negative open value in the data.
    for (int i = 1; i <= n; ++i) d.PAdicionaDocumento(documento("00012" + QString::number(i), 100 * i));
    TReciboLiquidacaoEmLote r(&d);
    r.Imprimir();
    if (n == 3) EXPECT_EQ(impressos.last(), golden(kReciboLoteTres));
    else EXPECT_EQ(impressos.last().filter(QRegularExpression("^00012")).size(), 1);
  }
  // The same three documents with and without cheques: leaving the collection unset must remove
  // the cheque section, heading included.
  for (bool comCheques : {true, false}) {
    TDadosReciboValor d;
    cabecalho(d);
    // Paid 50, 100 and 150 with an interest of 1 each: against a corrected value of 101 the open
    // values are 51, 1 and -49.
    for (int i = 1; i <= 3; ++i) d.PAdicionaDocumento(documento("00012" + QString::number(i), 50 * i, 1));
    if (comCheques) d.Cheques = cheques();
    TReciboLiquidacaoPorValor r(&d);
    EXPECT_EQ(r.Impressora()->PageWidth, 90);
    r.Imprimir();
    if (comCheques) EXPECT_EQ(impressos.last(), golden(kReciboValorTresComCheques));
    else EXPECT_FALSE(impressos.last().contains("CHEQUES UTILIZADOS:"));
  }
  // The integrated receipt is the narrowest of these, 50 columns. The cheques are given along with
  // the three documents only, so the single-document run also covers a receipt without them.
  for (int n : {3, 1}) {
    TDadosReciboIntegrada d;
    cabecalho(d);
    for (int i = 1; i <= n; ++i) d.PAdicionaDocumento(documento("00012" + QString::number(i), 50 * i, 1));
    if (n == 3) d.Cheques = cheques();
    TReciboLiquidacaoIntegrada r(&d);
    EXPECT_EQ(r.Impressora()->PageWidth, 50);
    r.Imprimir();
    if (n == 3) {
      EXPECT_EQ(impressos.last(), golden(kReciboIntegradaTresComCheques));
    } else {
      // One document: its three lines between the rules.
      EXPECT_EQ(impressos.last().filter(QRegularExpression("^-{50}$")).size(), 2);
      EXPECT_FALSE(impressos.last().contains("CNPJ/CPF Sacado"));
    }
  }
  // The by-value number keeps its last twelve digits; a short CGC is cut at the same places.
  TDadosReciboValor d;
  cabecalho(d);
  // Fourteen digits, two more than are kept: the leading "12" is dropped and "345678901234" is
  // printed. No document is added, so the receipt must cope with an empty list as well.
  d.CodLiqValor = "12345678901234";
  d.Filial->SetCgc("1234567");
  TReciboLiquidacaoPorValor r(&d);
  r.Imprimir();
  EXPECT_EQ(impressos.last().first(), "RECIBO DE PAGAMENTO NUMERO: 345678901234");
  // The cuts fall after 2, 5, 8 and 12 characters whatever the length. "1234567" gives "12", "345"
  // and "67"; the last two groups are empty, but their "/" and "-" still appear.
  EXPECT_EQ(r.FFormataCNPJ("1234567"), "12.345.67/-");
  EXPECT_EQ(r.FFormataCNPJ("12345678000199"), "12.345.678/0001-99");
}

// The day and month two digits, the year plain; a long text is cut at the
// last blank within the page width, and one without such a blank stays whole.
TEST_F(RecibosTexto, DataEQuebraDeLinha)
{
  TDadosRecibo d;
  cabecalho(d);
  // This receipt is 58 columns wide, and the lengths of the texts below are chosen around that
  // width.
  TReciboLiquidacaoIndividual r(&d);
  EXPECT_EQ(r.FDia(QDate(2024, 4, 3)), "03");
  EXPECT_EQ(r.FMes(QDate(2024, 4, 3)), "04");
  EXPECT_EQ(r.FAno(QDate(2024, 4, 3)), "2024");
  // The text given, the part returned for the current line, and what remains in the argument
  // afterwards.
  struct Caso {
    QString texto, cabeca, resto;
  };
  // 68 characters: 50 letters, a blank, 6 letters, a blank and 10 letters. The second blank is the
  // 58th character, the last place where a cut still fits, so 57 characters are returned and the
  // blank itself disappears.
  const QString longo = QString(50, QLatin1Char('A')) + " BBBBBB CCCCCCCCCC";
  // In the last case the blank is the 59th character, one past the width. The text then counts as
  // having no place to cut: the returned part is empty and the whole text stays in the argument.
  const Caso casos[] = {
    {longo, QString(50, QLatin1Char('A')) + " BBBBBB", "CCCCCCCCCC"},
    {QString(70, QLatin1Char('X')), "", QString(70, QLatin1Char('X'))},
    {QString(58, QLatin1Char('Y')) + " Z", "", QString(58, QLatin1Char('Y')) + " Z"},
  };
  for (const Caso& c : casos) {
    // PQuebraLinha shortens its argument to the rest, so it works on a copy and the case keeps the
    // original.
    QString t = c.texto;
    EXPECT_EQ(r.PQuebraLinha(t), c.cabeca) << c.texto.toStdString();
    EXPECT_EQ(t, c.resto);
  }
}

// A receipt whose printer could not be opened prints nothing.
TEST_F(RecibosTexto, ImpressoraQueNaoAbreNadaImprime)
{
  // Replaces the fixture's hooks: this one leaves the memory mode off and names a port that does
  // not exist, so opening fails. The second hook still records, which lets the empty list prove
  // that nothing came out.
  TBaseRecibo::setGanchos([](TPrintFast* m) { m->PrinterPort = "/nao/existe/porta"; m->SetPreview(false); },
                          [this](TPrintFast* m) { impressos << linhasDe(*m); });
  TDadosRecibo d;
  cabecalho(d);
  TReciboLiquidacaoIndividual r(&d);
  EXPECT_FALSE(r.ImpressoraAberta());
  // Calling Imprimir on a receipt whose printer did not open must be harmless: no lines and no
  // exception, just the message checked below.
  r.Imprimir();
  EXPECT_TRUE(impressos.isEmpty());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Não conseguiu acessar a impressora!"));
}

// ---------------------------------------------------------------- authentication

// The line is 46 characters whatever the lengths: each field keeps its
// rightmost characters.
TEST_F(ReciboJanela, AutenticacaoSempre46Colunas)
{
  struct Caso {
    const char* usuario;
    const char* documento;
    double valor;
    const char* esperado;
  };
  // Widths are 10 for the user, 6 for the date, 12 for the value and 15 for the document, with
  // three blanks between them: 46. OPERADORCAIXA01 comes out as its last ten characters,
  // DORCAIXA01, and the 18-character document number appears as 0123456789ABCDE. The third case
  // shows that short fields are padded on the left.
  const Caso casos[] = {
    {"ADMIN", "000123", 102.5, "     ADMIN 300424       102,50          000123"},
    {"OPERADORCAIXA01", "0123456789ABCDEFGH", 1234567.891, "DORCAIXA01 300424 1.234.567,89 0123456789ABCDE"},
    {"A", "X", 0, "         A 300424         0,00               X"},
  };
  TFLiqInd* j = abreJanela("2");
  for (const Caso& c : casos) {
    UsuarioAtual = QString::fromLatin1(c.usuario);
    j->CodDocto->setText(QString::fromLatin1(c.documento));
    j->ValorPago->setValue(c.valor);
    // One window serves all cases, so the printer of the previous case is deleted and replaced;
    // otherwise its lines would remain in front of the new ones.
    delete j->PFAutentica;
    j->PFAutentica = new TPrintFast(j);
    preparaMemoria(j->PFAutentica);
    j->PGeraAutenticacao();
    const QStringList l = linhasDe(*j->PFAutentica);
    ASSERT_FALSE(l.isEmpty());
    // The width is measured on the stored line itself, because linhasDe removes trailing blanks
    // and would hide a line that is too long or filled up at the end.
    EXPECT_EQ(j->PFAutentica->ConteudoGuardado().first().size(), 46) << c.usuario;
    EXPECT_EQ(l.first(), QString::fromLatin1(c.esperado));
    EXPECT_EQ(j->PFAutentica->PageWidth, 46);
  }
}

// ---------------------------------------------------------------- liquidation-by-value record

TEST_F(RecibosLiquidacao, LiqvaloriPorChave)
{
  // The values differ from one another, 60, 10, 20, 30 and 100, so two amount columns read into
  // each other's place would show.
  executar("INSERT INTO LIQVALORI (CODDOCTO, CODEMPRESA, CODCLIENTE, CODLIQVALOR, TIPODOCTO, DATA_LIQVI, DEPOSITANTE, "
           "CODFORMA, CONTACX, CODBANCO, CODAGEN, CONTA, VLRPAGO, VLRDEPOSITO, VLRDINHEIRO, VLRCHEQUE, ESTORNO, USUARIO, "
           "CODOPER, CODMOEDA, VLRDOCTO) VALUES ('000123', '01', '00000007', 45, 'DP', '2024-04-30', 'JOANA', '02', "
           "'1010001', '0001', '1234', '55555-1', 60, 10, 20, 30, 'N', 'ADMIN', '070', '01', 100)");
  TLiqvaloriDao dao(conexao());
  // The key has five parts: document, company, type, liquidation number and customer. The row
  // found is checked field by field against the insert above.
  auto l = dao.BuscarPorChave("000123", "01", "DP", 45, "00000007");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->GetCoddocto(), "000123");
  EXPECT_EQ(l->GetCodempresa(), "01");
  EXPECT_EQ(l->GetCodcliente(), "00000007");
  EXPECT_EQ(l->GetCodliqvalor(), 45);
  EXPECT_EQ(l->GetTipodocto(), "DP");
  EXPECT_EQ(l->GetData_liqvi().date(), QDate(2024, 4, 30));
  EXPECT_EQ(l->GetDepositante(), "JOANA");
  EXPECT_EQ(l->GetCodforma(), "02");
  EXPECT_EQ(l->GetContacx(), "1010001");
  EXPECT_EQ(l->GetCodbanco(), "0001");
  EXPECT_EQ(l->GetCodagen(), "1234");
  EXPECT_EQ(l->GetConta(), "55555-1");
  EXPECT_DOUBLE_EQ(l->GetVlrpago(), 60);
  EXPECT_DOUBLE_EQ(l->GetVlrdeposito(), 10);
  EXPECT_DOUBLE_EQ(l->GetVlrdinheiro(), 20);
  EXPECT_DOUBLE_EQ(l->GetVlrcheque(), 30);
  EXPECT_EQ(l->GetEstorno(), "N");
  EXPECT_EQ(l->GetUsuario(), "ADMIN");
  EXPECT_EQ(l->GetCodoper(), "070");
  EXPECT_EQ(l->GetCodmoeda(), "01");
  EXPECT_DOUBLE_EQ(l->GetVlrdocto(), 100);
  // Changing one part of the key, first the number and then the type, must give no record instead
  // of the nearest one.
  EXPECT_FALSE(dao.BuscarPorChave("000123", "01", "DP", 46, "00000007"));
  EXPECT_FALSE(dao.BuscarPorChave("000123", "01", "NF", 45, "00000007"));
  EXPECT_TRUE(TLiqvaloriDao::FSql().contains("Liqvalori.VLRDOCTO"));
}

// ---------------------------------------------------------------- graphic receipts

class RecibosGraficos : public RecibosLiquidacao {
protected:
  // Data for a graphic receipt of 100 plus 2.5 interest. Dates arrive as formatted text and the
  // amount in words is supplied by the caller. Of the branch only the code is given; its name and
  // address have to come from the database.
  TDadosReciboGraficoIndividual individual()
  {
    TDadosReciboGraficoIndividual d;
    d.CodEmpresa = "01";
    d.CodCliente = "00000007";
    d.NomeCliente = "JOANA PRADO";
    d.CodDocto = "000123";
    d.DtPagamento = "30/04/2024";
    d.DtVencimento = "01/03/2024";
    d.DtEmissao = "01/02/2024";
    d.VlrDocto = 100;
    d.VlrJurosMulta = 2.5;
    d.VlrPago = 102.5;
    d.VlrExtenso = FValorExtensoRecibo(102.5);
    d.Usuario = "ADMIN";
    d.DataExtenso = "30 de Abril de 2024";
    return d;
  }
  // Documents 000121 onwards, dated on successive days. The paid value is 50 times the position
  // against a corrected 101, so the open values are 51, 1 and -49, and the first three add up to
  // 300 paid.
  QList<std::shared_ptr<TDadosRecibo>> documentos(int n)
  {
    QList<std::shared_ptr<TDadosRecibo>> r;
    for (int i = 1; i <= n; ++i) {
      auto d = std::make_shared<TDadosRecibo>();
      d->CodDocto = "00012" + QString::number(i);
      d->TipoDocto = "DP";
      d->DtEmissao = QDate(2024, 2, i);
      d->DtVencimento = QDate(2024, 3, i);
      d->ValorDocto = 100;
      d->ValorPago = 50 * i;
      d->JurosMulta = 1;
      d->ValorCorrigido = 101;
      d->ValorAberto = 101 - 50 * i;
      r << d;
    }
    return r;
  }
  // One cheque with values that test the layout: an agency with accents and more than its field
  // holds, and a tax number of 17 digits. The collection owns the cheque, while the tests lend it
  // to the receipts as a raw pointer.
  std::unique_ptr<TColCheques> cheques()
  {
    auto c = std::make_unique<TCheque>();
    c->Banco = "0001";
    c->Agencia = "Agência São João";
    c->Conta = "55555-1";
    c->Numero = "000101";
    c->SetBomPara("30/04/2024");
    c->Valor = 1234.5;
    c->SetCpfCnpj("11122233344999888");
    c->Sacador = "JOANA PRADO";
    auto r = std::make_unique<TColCheques>();
    r->Add(std::move(c));
    return r;
  }
};

TEST_F(RecibosGraficos, IndividualPrimeiraESegundaVia)
{
  struct Caso {
    bool segundaVia;
    const char* forma;
    bool parcial;
  };
  // First copy without payment form or partial note, then second copy with both, so every
  // conditional text is seen absent once and present once.
  for (const Caso& c : {Caso{false, "", false}, Caso{true, "DINHEIRO", true}}) {
    TDMRelReciboGrafLiq g(conexao());
    // Set before printing, because the copy's title is part of the texts laid out by the call
    // below.
    g.SegundaVia = c.segundaVia;
    TDadosReciboGraficoIndividual d = individual();
    d.FormaPagto = QString::fromLatin1(c.forma);
    d.Parcial = c.parcial;
    g.PImprimeReciboIndividual(d);
    // The texts come in layout order: index 0 is the heading and index 1 the kind of liquidation.
    // The rest are looked up by content, so their position may change without failing the test.
    const QStringList t = g.Montado().textos();
    EXPECT_EQ(g.Montado().Modelo, "frxRelLiqInd");
    EXPECT_EQ(t.at(0), "RECIBO DE PAGAMENTO");
    EXPECT_EQ(t.at(1), c.segundaVia ? QStringLiteral("Liquidação Individual - Emissão de 2ª Via")
                                    : QStringLiteral("Liquidação Individual"));
    EXPECT_TRUE(t.contains("COMERCIAL ALVORADA"));
    EXPECT_TRUE(t.contains("Endereço: Rua Das Flores,100"));
    EXPECT_TRUE(t.contains("Centro - Campinas"));
    EXPECT_TRUE(t.contains("SP - Cep: 13010-000"));
    EXPECT_TRUE(t.contains("Telefone: (19)3232-1000"));
    EXPECT_TRUE(t.contains("00000007 - Joana Prado"));
    EXPECT_TRUE(t.contains("R$ 102,50"));
    EXPECT_TRUE(t.contains("(cento e dois reais e cinquenta centavos)"));
    EXPECT_TRUE(t.contains("Campinas, 30 de Abril de 2024"));
    EXPECT_TRUE(t.contains("12.345.678/0001-99"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("NÃO É VÁLIDO COMO DOCUMENTO FISCAL")));
    EXPECT_EQ(t.contains("Forma de Pagamento: Dinheiro"), c.segundaVia);
    // With an empty payment form the caption has to vanish too, not stay behind without a value.
    EXPECT_EQ(t.filter("Forma de Pagamento").isEmpty(), !c.segundaVia);
    EXPECT_EQ(t.contains("Documento Parcialmente Liquidado "), c.parcial);
  }
  // Both receipts passed through the destination dialog, which answered with the default "V".
  EXPECT_EQ(destinos, (QStringList{"V", "V"}));
}

TEST_F(RecibosGraficos, VariosDocumentosComESemCheques)
{
  // Used by two of the blocks below and passed as a plain pointer, so it stays owned here and must
  // outlive the receipts.
  const auto cq = cheques();
  {
    TDMRelReciboGrafLiq g(conexao());
    // The total and its wording are arguments. 300 matches the documents' paid values, 50 + 100 +
    // 150.
    g.PImprimeReciboLote("01", "00000007", "JOANA PRADO", documentos(3), 300, "ADMIN", "30 de Abril de 2024",
                         "30/04/2024", "TREZENTOS REAIS");
    const QStringList t = g.Montado().textos();
    EXPECT_EQ(t.at(1), "Liquidação em Lote");
    EXPECT_EQ(t.filter("Documento:").size(), 3);
    EXPECT_TRUE(t.contains("R$ 300,00"));
    EXPECT_TRUE(t.contains("(trezentos reais)."));
    EXPECT_TRUE(t.contains("Data de Pagamento: 30/04/2024"));
  }
  // Copy and cheques change together: the first copy is printed without cheques, the second with
  // them, so the cheque columns are expected exactly when segunda is true.
  for (bool segunda : {false, true}) {
    TDMRelReciboGrafLiq g(conexao());
    g.SegundaVia = segunda;
    g.PImprimeReciboValor("45", "01", "00000007", "JOANA PRADO", segunda ? cq.get() : nullptr, documentos(1), 50, "ADMIN",
                          "30 de Abril de 2024", "30/04/2024", "CINQUENTA REAIS");
    const QStringList t = g.Montado().textos();
    EXPECT_EQ(t.at(1), segunda ? QStringLiteral("Liquidação por Valor - Emissão de 2ª Via")
                               : QStringLiteral("Documento Liquidação por Valor"));
    // The liquidation number "45" is filled with zeros to twelve digits, as on the text receipt.
    EXPECT_EQ(t.at(2), "Recibo de pagamento número: 000000000045");
    EXPECT_EQ(t.contains("Documento Liquidação por Valor"), !segunda);
    EXPECT_TRUE(t.contains("DP 000121"));
    // The open value of the only document: 101 corrected less 50 paid.
    EXPECT_TRUE(t.contains("51,00"));
    EXPECT_EQ(t.contains("Banco:"), segunda);
    EXPECT_EQ(t.contains("1.234,50"), segunda);
  }
  {
    TDMRelReciboGrafLiq g(conexao());
    g.SegundaVia = true;
    g.PImprimeReciboIntegrada("01", "00000007", "JOANA PRADO", cq.get(), documentos(2), 150, "ADMIN",
                              "30 de Abril de 2024", "30/04/2024", "CENTO E CINQUENTA REAIS");
    const QStringList t = g.Montado().textos();
    EXPECT_EQ(t.at(1), "Liquidação Integrada - Emissão de 2ª Via");
    // The interest caption comes once for each of the two documents.
    EXPECT_EQ(t.filter("Vlr. Juros").size(), 2);
    EXPECT_TRUE(t.contains("CPF/CNPJ:"));
    // The 17 digits given are cut to the field's 14.
    EXPECT_TRUE(t.contains("11122233344999"));
    // The agency keeps the seven characters of its field, accents replaced.
    EXPECT_EQ(t.filter("Agência: Agencia  Conta: 55555-1").size(), 1) << t.join('|').toStdString();
  }
}

// Each value keeps what its field of the receipt holds: a long name, payment
// form, user or drawer is cut at the field's width.
TEST_F(RecibosGraficos, ValoresNoTamanhoDosCampos)
{
  const QString nome = "MARIA DA CONCEICAO APARECIDA DOS SANTOS OLIVEIRA";  // 48
  TDMRelReciboGrafLiq g(conexao());
  TDadosReciboGraficoIndividual d = individual();
  d.NomeCliente = nome;
  d.FormaPagto = "CARTAO DE CREDITO PARCELADO";
  d.Usuario = "OPERADORCAIXA01";
  d.CodDocto = "1234567890ABCDEFGH";
  g.PImprimeReciboIndividual(d);
  const QStringList t = g.Montado().textos();
  // The name is put into initial capitals first and cut to 39 characters afterwards; the code and
  // hyphen in front are not part of that length.
  EXPECT_TRUE(t.contains("00000007 - " + FPrimeirasMaiusculas(nome).left(39))) << t.join('|').toStdString();
  // Joining all matches before comparing also proves that the caption occurs once.
  EXPECT_EQ(t.filter("Forma de Pagamento: ").join('|'), "Forma de Pagamento: " + FPrimeirasMaiusculas(d.FormaPagto).left(20));
  // The user is cut to 10 characters and the document number to 15. Both keep their beginning,
  // unlike the user on the authentication line.
  EXPECT_TRUE(t.contains("OPERADORCA"));
  EXPECT_TRUE(t.contains("1234567890ABCDE"));

  auto cq = cheques();
  // GetItem gives access to the cheque inside the collection, so these changes reach the receipt
  // printed below.
  cq->GetItem(0)->Sacador = nome;
  cq->GetItem(0)->Numero = "12345678901234";
  TDMRelReciboGrafLiq i(conexao());
  i.PImprimeReciboIntegrada("01", "00000007", nome, cq.get(), documentos(1), 50, "ADMIN", "30 de Abril de 2024",
                            "30/04/2024", "CINQUENTA REAIS");
  const QStringList ti = i.Montado().textos();
  // The drawer is cut to 22 characters and keeps its capitals; the cheque number on the next line
  // goes from 14 digits to 10.
  EXPECT_TRUE(ti.contains(nome.left(22)));
  EXPECT_TRUE(ti.filter("Num. Cheque: 1234567890  Valor").size() == 1) << ti.join('|').toStdString();
  // The declaration's customer is no field: it stays whole.
  EXPECT_TRUE(ti.contains("00000007-" + FPrimeirasMaiusculas(nome)));
}

TEST_F(RecibosGraficos, CanceladoNadaImprimeEPdfDe75mm)
{
  // Cancelling happens in the destination dialog. The observer is not told of a receipt, yet the
  // layout already exists, and the PDF below is written from it.
  opcao = "C";
  TDMRelReciboGrafLiq g(conexao());
  g.PImprimeReciboIndividual(individual());
  EXPECT_TRUE(graficos.isEmpty());
  EXPECT_EQ(dialogos, QStringList{"TelaImp"});

  // The directory and the PDF in it are removed when this object goes out of scope, so the file
  // has to be read before the test ends.
  QTemporaryDir dir;
  const QString caminho = dir.filePath("recibo.pdf");
  ASSERT_TRUE(TDMRelReciboGrafLiq::FGravaPdf(g.Montado(), caminho));
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot break the
  // search for the page size.
  const QString pdf = QString::fromLatin1(f.readAll());
  const auto m = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(pdf);
  ASSERT_TRUE(m.hasMatch());
  // 75 mm in points, the height as long as the receipt.
  EXPECT_NEAR(m.captured(1).toDouble(), 75 / 25.4 * 72, 0.5);
  // Altura is in millimetres: divided by 25.4 it gives inches, and 72 points make an inch. The
  // width above works out as 75 / 25.4 * 72, about 212.6 points. The tolerance covers rounding in
  // the file.
  EXPECT_NEAR(m.captured(2).toDouble(), g.Montado().Altura / 25.4 * 72, 0.5);
  EXPECT_GT(g.Montado().Altura, 100);
}

// ---------------------------------------------------------------- reprint window

class Reimpressao : public RecibosLiquidacao {
protected:
  // Adds liquidations of the four kinds for customer 00000007, so that each kind of the window has
  // rows of its own and must leave the others out. The counts, sums and dates in the tests below
  // depend on these rows.
  void SetUp() override
  {
    RecibosLiquidacao::SetUp();
    // This customer has no movements: choosing it is how a test obtains a valid customer with an
    // empty result.
    executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000008', 'PEDRO LIMA', '', 'S')");
    // 000201: entry of 300, a partial liquidation of 100 then the rest.
    doc("000201", 300);
    mov("000201", "000000000001", "01", "2024-04-01", 300);
    mov("000201", "000000000002", "05", "2024-04-10", 100);
    // The payment form is passed with its SQL quotes, since the helper puts it into the statement
    // as it stands; movements without one use NULL.
    mov("000201", "000000000003", "04", "2024-04-20", 200, 0, 0, 0, "'02'");
    // 000202: liquidated, later grouped into an invoice.
    doc("000202", 150);
    mov("000202", "000000000004", "04", "2024-04-21", 150);
    // 000200: a reversed liquidation is not listed.
    doc("000200", 80);
    mov("000200", "000000000005", "04", "2024-04-05", 80, 0, 0, 0, "NULL", "S");
    // Batch 7 of three documents and batch 8 of one.
    for (int i = 1; i <= 3; ++i) {
      doc("B" + QString::number(i), 100);
      // The amounts are 10, 20 and 30.25, which makes the batch total 60.25, a sum with cents for
      // the amount in words.
      mov("B" + QString::number(i), "00000000001" + QString::number(i), "04", "2024-04-15", 10 * i + (i == 3 ? 0.25 : 0),
          7);
    }
    doc("B4", 100);
    mov("B4", "000000000014", "04", "2024-04-15", 5, 8);
    // By value 45: two documents with their LIQVALORI parts and a cheque.
    for (int i = 1; i <= 2; ++i) {
      const QString c = "V" + QString::number(i);
      doc(c, 100);
      // V1 is fully liquidated and V2 partially. With 60 paid and 2 interest, V2 on a document of
      // 100 has a corrected value of 102 and 42 still open.
      mov(c, "00000000002" + QString::number(i), i == 1 ? "04" : "05", "2024-04-16", 60, 0, 45, 0, "NULL", "N", 2);
      executar(QStringLiteral("INSERT INTO LIQVALORI (CODDOCTO, CODEMPRESA, CODCLIENTE, CODLIQVALOR, TIPODOCTO, VLRPAGO, "
                              "VLRDOCTO) VALUES ('%1', '01', '00000007', 45, 'DP', 60, %2)")
                 .arg(c)
                 .arg(i == 1 ? 60 : 100));
    }
    // A cheque is tied to its liquidation in one of two ways: here by the liquidation number 45,
    // further down, for the integrated kind, by the number of the movement in NUMDOCORIG.
    cheque("CODLIQVALOR, NUMDOCORIG", "45, NULL", "000301");
    // Integrated 9: one document and a cheque by the movement's number.
    doc("I1", 100);
    mov("I1", "000000000031", "04", "2024-04-17", 100, 0, 0, 9);
    cheque("CODLIQVALOR, NUMDOCORIG", "0, '000000000031'", "000302");
  }

  // A document of the same customer and company with fixed dates; only code and value vary. Its
  // movements are added separately by mov, and the windows list those movements, not the
  // documents.
  void doc(const QString& codigo, double valor)
  {
    executar(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, "
                            "DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, ORDEM) VALUES "
                            "('01', 'DP', '%1', '00000007', '2024-02-01', '2024-03-01', %2, 0, 0, 0, '2', '1')")
               .arg(codigo)
               .arg(valor));
  }
  // Adds one movement. lote, porValor and integrada say which kind of liquidation it belongs to;
  // with all three at zero it is an individual one. NUMORD is text, so callers give all twelve
  // digits.
  void mov(const QString& codigo, const QString& numOrd, const QString& tipoMov, const QString& data, double valor,
           int lote = 0, int porValor = 0, int integrada = 0, const QString& forma = "NULL",
           const QString& estornado = "N", double juros = 0)
  {
    // The four-argument call fills %1 to %4 at once, and every further arg takes the lowest number
    // left. The order of the calls must therefore follow the numbering from %5 to %11.
    executar(QStringLiteral("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, VALORDESC, JUROSMULTA, ESTORNADO, ORDEMLIQRECEBER, "
                            "CODLIQVALOR, CODLIQINTEGRADA, CODFORMAPGTO) VALUES ('01', 'DP', '%1', '00000007', '%2', "
                            "'%3', '%4', '2024-03-01', %5, 0, %6, '%7', %8, %9, %10, %11)")
               .arg(codigo, numOrd, tipoMov, data)
               .arg(valor)
               .arg(juros)
               .arg(estornado)
               .arg(lote)
               .arg(porValor)
               .arg(integrada)
               .arg(forma));
  }
  // The caller names the linking columns and their values as two matching lists of SQL text. Bank,
  // date, drawer and the value of 120 are the same for each cheque, so only the number tells them
  // apart.
  void cheque(const QString& colunas, const QString& valores, const QString& numero)
  {
    executar(QStringLiteral("INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_ENTRADA, "
                            "VLRCHEQUE, CGCCPF, SACADO, %1) VALUES ('01', '0001', '1234', '55555', '%3', '2024-04-16', "
                            "120, '11122233344', 'JOANA PRADO', %2)")
               .arg(colunas, valores, numero));
  }

  // tipo selects the kind: 0 individual, 1 batch, 2 by value, 3 integrated.
  TFrmReimprimirLiquidacao* abreReimpressao(int tipo)
  {
    return abre<TFrmReimprimirLiquidacao>([tipo] { return new TFrmReimprimirLiquidacao(nullptr, tipo); });
  }
  // The window currently open, seen as the reprint window. The cast is unchecked, so it is valid
  // only after abreReimpressao and not once janela has been deleted.
  TFrmReimprimirLiquidacao* r() { return static_cast<TFrmReimprimirLiquidacao*>(janela.data()); }
  QString celula(int linha, int coluna) { return r()->dbgDocs->model()->index(linha, coluna).data().toString(); }
  // Document codes in the order listed. A document liquidated in two movements appears twice, as
  // 000201 does.
  QStringList documentos()
  {
    QStringList l;
    for (const auto& linha : r()->linhas()) l << linha.CodDocto;
    return l;
  }
  // Takes the assignment as SQL text and applies it to the single parameter row. The window may
  // already be open: tests change the receipt model this way between two prints.
  void parametro(const QString& atribuicao) { executar("UPDATE PARAREC SET " + atribuicao); }
};

// Kind 0: the list stops at a grouped document, keeps what it listed, and
// the open value before each liquidation is the entry less what came before.
TEST_F(Reimpressao, IndividualParaNoDocumentoAgrupado)
{
  // Grouping 000202 into an invoice is what stops the list. It is done in this test only, so
  // elsewhere 000202 is listed like any other document.
  executar("INSERT INTO DOCURECFATURA (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, FATURA) VALUES "
           "('01', '00000007', 'DP', '000202', 'FAT1')");
  abreReimpressao(0);
  EXPECT_EQ(r()->windowTitle(), "Reimpressão de Liquidação");
  EXPECT_EQ(r()->Label1->text(), "Documento");
  EXPECT_FALSE(r()->btnImprimir->isEnabled());
  // A code typed short is completed with zeros to eight digits when the field is left, and the
  // customer's name is fetched at the same moment.
  QTest::keyClicks(r()->edtCodCliente, "7");
  teste::saiDe(r()->edtCodCliente);
  EXPECT_EQ(r()->edtCodCliente->text(), "00000007");
  EXPECT_EQ(r()->edtNomeCliente->text(), "JOANA PRADO");
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  // The two movements read before the grouped document stay listed. The message does not empty the
  // result.
  EXPECT_EQ(documentos(), (QStringList{"000201", "000201"}));
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  EXPECT_EQ(mensagens->caixas().last().titulo, "Reimpressão não será gerada.");
  EXPECT_EQ(mensagens->caixas().last().texto,
            "O documento desta liquidação foi agrupado!\rRecibos anteriores não poderão ser reimpressos.");
  EXPECT_EQ(r()->lblEncontrados->text(), "2 documento(s) encontrado(s)");
  // Entry 300: nothing was received before the partial liquidation, so 300 was open; after its 100
  // the final one found 200.
  EXPECT_DOUBLE_EQ(r()->linhas()[0].ValorEmAbertoLiq, 300);
  EXPECT_DOUBLE_EQ(r()->linhas()[1].ValorEmAbertoLiq, 200);
  // A movement without a payment form shows "VC"; form 02 shows its description from FORPGTO.
  EXPECT_EQ(r()->linhas()[0].FormaPgto, "VC");
  EXPECT_EQ(r()->linhas()[1].FormaPgto, "DINHEIRO");
  EXPECT_EQ(celula(0, 5), "00000007 - JOANA PRADO");
  EXPECT_EQ(celula(1, 9), "200,00");

  // One mark at a time; a second double click on the marked row removes it.
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 0, 2));
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 1, 2));
  EXPECT_EQ(r()->marcadas(), QList<int>{1});
  EXPECT_EQ(celula(1, 0), "X");
  EXPECT_EQ(celula(0, 0), "");
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 1, 2));
  EXPECT_TRUE(r()->marcadas().isEmpty());
  EXPECT_FALSE(r()->btnImprimir->isEnabled());

  // The marked row is printed (the cursor elsewhere), its partial movement said.
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 0, 2));
  // The cursor is moved to the other row on purpose: 100,00 in the line checked below is the
  // marked movement's value, while the row under the cursor has 200,00.
  r()->dbgDocs->setCurrentIndex(r()->dbgDocs->model()->index(1, 2));
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  ASSERT_EQ(impressos.size(), 1);
  const QStringList l = impressos.first();
  EXPECT_TRUE(l.contains("   300,00      0,00          0,00         100,00")) << l.join('\n').toStdString();
  EXPECT_TRUE(l.contains("Docto. Parcialmente Liquidado"));
  EXPECT_TRUE(l.contains("00000007-JOANA PRADO"));
}

// Kinds 1 to 3: a double click marks the whole liquidation; the batch of
// three prints its summed value in words.
TEST_F(Reimpressao, LoteMarcaALiquidacaoInteiraESomaPorExtenso)
{
  abreReimpressao(1);
  EXPECT_EQ(r()->windowTitle(), "Reimpressão de Liquidação em Lote");
  EXPECT_EQ(r()->Label1->text(), "Nº Liquidação");
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  // Both batches are listed together, and movements with no batch number stay out.
  EXPECT_EQ(documentos(), (QStringList{"B1", "B2", "B3", "B4"}));
  // The click is on the middle row, so marking has to reach rows before and after it that share
  // the batch.
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 1, 2));
  EXPECT_EQ(r()->marcadas(), (QList<int>{0, 1, 2}));
  // Marking batch 8 releases batch 7 as a whole; marks of two liquidations never stand together
  // here.
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 3, 2));
  EXPECT_EQ(r()->marcadas(), QList<int>{3});
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 0, 2));
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  ASSERT_EQ(impressos.size(), 1);
  const QStringList l = impressos.first();
  EXPECT_TRUE(l.contains("a importancia de R$ 60,25"));
  // The words are 39 characters long, so 19 asterisks complete the 58 columns.
  EXPECT_TRUE(l.contains("SESSENTA REAIS E VINTE E CINCO CENTAVOS" + estrelas(58 - 39)));
  EXPECT_EQ(l.filter(QRegularExpression("^B[1-3] ")).size(), 3);

  // The model is changed with the window open and the marks untouched, so it has to be read again
  // at the print.
  parametro("TIPORECIBOLIQUIDACAO = 1");
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  ASSERT_EQ(graficos.size(), 1);
  EXPECT_EQ(graficos.first().Modelo, "frxRelLiqLote");
  EXPECT_TRUE(graficos.first().textos().contains("Liquidação em Lote - Emissão de 2ª Via"));
  EXPECT_TRUE(graficos.first().textos().contains("(sessenta reais e vinte e cinco centavos)."));

  // Filter by number: only batch 8.
  teste::clica(r(), "btnLimpar");
  QTest::keyClicks(r()->edtCodLiq, "8");
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  EXPECT_EQ(documentos(), QStringList{"B4"});
}

// The search shows its gauge over the movements read; a batch receipt takes
// its header (number, customer, date, branch) from the row under the cursor
// and its documents from the marked rows.
TEST_F(Reimpressao, BarraDaConsultaECabecalhoDaLinhaSobOCursor)
{
  // Gives batch 8 a date of its own; otherwise the header would read the same whichever row the
  // cursor is on.
  executar("UPDATE MOVIREC SET DT_MOVIMENTO = '2024-04-18' WHERE CODDOCTO = 'B4'");
  abreReimpressao(1);
  EXPECT_FALSE(r()->gauProgresso->isVisible());
  bool visivel = false;
  int maximo = -1;
  // The timer is queued before the click and fires when the search lets events run, so it sees the
  // gauge in the middle of the search. The initial values would remain, and fail the checks, if
  // events were never processed.
  QTimer::singleShot(0, r(), [&] {
    visivel = r()->gauProgresso->isVisible();
    maximo = r()->gauProgresso->maximum();
  });
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  EXPECT_TRUE(visivel);
  // The maximum is the number of movements read, four in the two batches.
  EXPECT_EQ(maximo, 4);
  EXPECT_FALSE(r()->gauProgresso->isVisible());
  ASSERT_EQ(documentos(), (QStringList{"B1", "B2", "B3", "B4"}));
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 1, 2));
  ASSERT_EQ(r()->marcadas(), (QList<int>{0, 1, 2}));
  struct Caso {
    int cursor;
    const char* cabecalho;
  };
  // Row 0 is in the marked batch and row 3 outside it. In both runs the documents must be B1 to
  // B3, while the date follows the cursor.
  for (const Caso c : {Caso{0, "Data de Pagamento:  15/04/2024"}, Caso{3, "Data de Pagamento:  18/04/2024"}}) {
    SCOPED_TRACE(c.cursor);
    // Emptied so that the count after the click concerns this run alone.
    impressos.clear();
    // A single click moves the cursor and leaves the marks as they are, unlike the double click.
    EXPECT_TRUE(teste::clicaCelula(r()->dbgDocs, c.cursor, 2));
    EXPECT_EQ(r()->marcadas(), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(teste::clica(r()->btnImprimir));
    ASSERT_EQ(impressos.size(), 1);
    const QStringList l = impressos.first();
    EXPECT_TRUE(l.contains(c.cabecalho)) << l.join("\n").toStdString();
    EXPECT_EQ(l.filter(QRegularExpression("^B[1-3] ")).size(), 3);
    EXPECT_TRUE(l.filter(QRegularExpression("^B4 ")).isEmpty());
  }
}

TEST_F(Reimpressao, PorValorEIntegradaComCheques)
{
  abreReimpressao(2);
  EXPECT_EQ(r()->windowTitle(), "Reimpressão de Liquidação por Valor");
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  ASSERT_EQ(documentos(), (QStringList{"V1", "V2"}));
  // For V2, 100 plus 2 interest gives 102, less the 60 paid gives 42.
  EXPECT_DOUBLE_EQ(r()->linhas()[1].ValorCorrigido, 102);
  EXPECT_DOUBLE_EQ(r()->linhas()[1].ValorAberto, 42);
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 0, 2));
  EXPECT_EQ(r()->marcadas(), (QList<int>{0, 1}));
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  ASSERT_EQ(impressos.size(), 1);
  QStringList l = impressos.first();
  EXPECT_EQ(l.first(), "RECIBO DE PAGAMENTO NUMERO: 000000000045");
  EXPECT_TRUE(l.contains("CHEQUES UTILIZADOS:"));
  // One cheque line: the cheque of the integrated liquidation must not be drawn into this receipt.
  EXPECT_EQ(l.filter("000301").size(), 1);
  // The next kind needs a new window, as the kind is fixed in the constructor. After this, r() may
  // not be used until another one is open.
  delete janela.data();

  parametro("TIPORECIBOLIQUIDACAO = 1");
  abreReimpressao(3);
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  ASSERT_EQ(documentos(), QStringList{"I1"});
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 0, 2));
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  ASSERT_EQ(graficos.size(), 1);
  EXPECT_EQ(graficos.first().Modelo, "frxRelLiqIntegrada");
  EXPECT_TRUE(graficos.first().textos().contains("Num. Cheque: 000302  Valor: 120,00"));
  // The integrated receipt names the drawer; the one by value gives the good-for date.
  EXPECT_TRUE(graficos.first().textos().contains("11122233344"));
  EXPECT_TRUE(graficos.first().textos().contains("JOANA PRADO"));
  delete janela.data();
  // Emptied so that the receipt by value is again the first and only entry.
  graficos.clear();
  abreReimpressao(2);
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 0, 2));
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  ASSERT_EQ(graficos.size(), 1);
  EXPECT_EQ(graficos.first().Modelo, "frxRelLiqValor");
  const QStringList t = graficos.first().textos();
  EXPECT_TRUE(t.contains("000301")) << t.join('|').toStdString();
  EXPECT_TRUE(t.contains("16/04/2024")) << t.join('|').toStdString();
  EXPECT_TRUE(t.contains("120,00")) << t.join('|').toStdString();
}

// Cancel prints nothing; TIPORECIBOLIQUIDACAO 2 asks each time; other values print nothing.
TEST_F(Reimpressao, EscolhaDoModeloECancelamento)
{
  abreReimpressao(0);
  // Filtering by document number leaves one row, so row 0 is certain to be the liquidation of
  // 000202.
  QTest::keyClicks(r()->edtCodLiq, "000202");
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  EXPECT_TRUE(teste::duploClique(r()->dbgDocs, 0, 2));
  parametro("TIPORECIBOLIQUIDACAO = 1");
  // The cancel is given in the destination dialog, and the window keeps its mark, so the following
  // prints need no new double click.
  opcao = "C";
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  EXPECT_TRUE(graficos.isEmpty());
  EXPECT_TRUE(impressos.isEmpty());
  opcao = "V";
  parametro("TIPORECIBOLIQUIDACAO = 2");
  // The answer has to be set before the click, because the question is asked during it. No chooses
  // the text receipt, Yes the graphic one.
  mensagens->responder(false);
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  EXPECT_EQ(impressos.size(), 1);
  EXPECT_EQ(mensagens->caixas().last().texto,
            QString::fromUtf8("Deseja imprimir em Modelo Gráfico 80 mm?\rCaso informe NÃO, a impressão será no Modelo Padrão."));
  mensagens->responder(true);
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  ASSERT_EQ(graficos.size(), 1);
  EXPECT_TRUE(graficos.first().textos().contains("Liquidação Individual - Emissão de 2ª Via"));
  parametro("TIPORECIBOLIQUIDACAO = 5");
  // Neither count moves: a value that names no model prints neither of the two.
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  EXPECT_EQ(impressos.size(), 1);
  EXPECT_EQ(graficos.size(), 1);
  // A printing error is shown and the window stays.
  parametro("TIPORECIBOLIQUIDACAO = 1");
  // The observer replaces the one that records and throws in the middle of printing, as a failing
  // printer would. The error's text must reach the user behind the window's own introduction.
  TDMRelReciboGrafLiq::setObservador(
    [](const TReciboGraficoMontado&, const QString&) { throw EErro("Impressora desligada."); });
  EXPECT_TRUE(teste::clica(r()->btnImprimir));
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Ocorreu um erro durante a impressão:\rImpressora desligada."));
}

TEST_F(Reimpressao, FiltrosEMensagens)
{
  abreReimpressao(0);
  struct Caso {
    const char* ini;
    const char* fim;
    const char* mensagem;
  };
  // The first date does not exist in the calendar; in the second pair both dates are valid but in
  // the wrong order.
  const Caso casos[] = {
    {"31/02/2024", "", "Data inválida!"},
    {"20/04/2024", "10/04/2024", "Data final não pode ser menor que a inicial!"},
  };
  for (const Caso& c : casos) {
    // An empty end date means that the start date is the one being tested, so that field is left;
    // otherwise it is the end field.
    QLineEdit* saindo = QString::fromLatin1(c.fim).isEmpty() ? r()->mskDataIni : r()->mskDataFim;
    saindo->setFocus();  // the user is on the field that is left
    r()->mskDataIni->setText(QString::fromLatin1(c.ini));
    r()->mskDataFim->setText(QString::fromLatin1(c.fim));
    teste::saiDe(saindo);
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
  }
  teste::clica(r(), "btnLimpar");
  // Leaving an empty date field fills in a limit wide enough to exclude nothing, 1901 for the
  // start and 2999 for the end.
  teste::saiDe(r()->mskDataIni);
  teste::saiDe(r()->mskDataFim);
  EXPECT_EQ(r()->mskDataIni->text(), "01/01/1901");
  EXPECT_EQ(r()->mskDataFim->text(), "01/01/2999");
  // The period takes in one individual liquidation, that of 20/04. The partial one of 10/04 and
  // the one of 21/04 lie just outside it, and the batch movements of 15/04 are of another kind.
  r()->mskDataIni->setText("11/04/2024");
  r()->mskDataFim->setText("20/04/2024");
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  EXPECT_EQ(documentos(), QStringList{"000201"});

  teste::clica(r(), "btnLimpar");
  QTest::keyClicks(r()->edtCodCliente, "99");
  teste::saiDe(r()->edtCodCliente);
  EXPECT_EQ(ultimaMensagem(), "Cliente informado não encontrado.");
  // Selects what is in the field, so that the next key replaces it instead of being added to it.
  QTest::keyClick(r()->edtCodCliente, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(r()->edtCodCliente, "8");
  teste::saiDe(r()->edtCodCliente);
  // Customer 00000008 exists but has no liquidations: a different message from that of the unknown
  // code 99, and the field is emptied afterwards.
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  EXPECT_EQ(ultimaMensagem(), "Nenhuma liquidação encontrada com os dados informados.");
  EXPECT_TRUE(r()->edtCodCliente->text().isEmpty());
  // A typed document number is bound, never spliced.
  QTest::keyClicks(r()->edtCodLiq, "X' OR '1'='1");
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  EXPECT_EQ(ultimaMensagem(), "Nenhuma liquidação encontrada com os dados informados.");
  // The rows from SetUp are all still there: 3 for 000201, one each for 000202 and 000200, 4 in
  // batches, 2 by value and 1 integrated.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIREC"), 12);
}

// ---------------------------------------------------------------- after the liquidation

TEST_F(ReciboJanela, EscolhasDoReciboAposALiquidacao)
{
  // One window goes through the choices in sequence, so the parameter row is changed between calls
  // and PEmiteRecibos has to read it anew.
  TFLiqInd* j = abreJanela("2");
  j->PFLiqInd = new TPrintFast(j);
  preparaMemoria(j->PFLiqInd);
  opcao = "I";

  // "2" asks; No prints nothing.
  executar("UPDATE PARAREC SET IMPRIMERECIBO = '2'");
  // Set before the call, since the question is answered while PEmiteRecibos runs. After No, not
  // even the destination dialog may appear.
  mensagens->responder(false);
  j->PEmiteRecibos();
  EXPECT_EQ(mensagens->caixas().last().texto, QString::fromUtf8("Emitir recibo de liquidação?"));
  EXPECT_TRUE(dialogos.isEmpty());

  // Yes: the text receipt after the destination dialog.
  mensagens->responder(true);
  j->PEmiteRecibos();
  EXPECT_EQ(dialogos, QStringList{"TelaImp"});
  EXPECT_TRUE(linhasDe(*j->PFLiqInd).contains("RECIBO DE PAGAMENTO" + QString()) ||
              linhasDe(*j->PFLiqInd).first().trimmed() == "RECIBO DE PAGAMENTO");

  // Graphic model asked: the first copy of the individual layout.
  executar("UPDATE PARAREC SET IMPRIMERECIBO = '1', TIPORECIBOLIQUIDACAO = 2");
  mensagens->responder(true);
  j->PEmiteRecibos();
  ASSERT_EQ(graficos.size(), 1);
  EXPECT_TRUE(graficos.first().textos().contains("Liquidação Individual"));
  // The chosen "I" reaches the graphic receipt as its destination.
  EXPECT_EQ(destinos, QStringList{"I"});

  // Any other value prints none.
  executar("UPDATE PARAREC SET IMPRIMERECIBO = '0', AUTENTICARDOCLIQIND = 'S'");
  QStringList titulos;
  // Records titles instead of object names, because what has to be seen here is the caption the
  // dialog carries for the authentication. The lambda refers to a local list and is used only
  // within this test.
  TExecutorModal::setExecutor([&](QDialog* d) {
    titulos << d->windowTitle();
    OpcaoImpressao = "I";
    return int(QDialog::Accepted);
  });
  j->PFAutentica = new TPrintFast(j);
  preparaMemoria(j->PFAutentica);
  j->PEmiteRecibos();
  EXPECT_EQ(titulos, QStringList{QString::fromUtf8("Autenticação")});
  // The same 46 columns as in the first case of the authentication test, this time reached through
  // the step after the liquidation.
  EXPECT_EQ(linhasDe(*j->PFAutentica).first(), "     ADMIN 300424       102,50          000123");
  // The destination dialog is a shared instance, so the caption given for the authentication must
  // be gone afterwards or later prints would show it.
  EXPECT_NE(TTelaImp::instancia()->windowTitle(), QString::fromUtf8("Autenticação"));
}

// An error while printing is shown; the window goes on.
TEST_F(ReciboJanela, ErroDeImpressaoMostrado)
{
  // The graphic model goes through the observer, which is where the failure is raised.
  TFLiqInd* j = abreJanela("2");
  executar("UPDATE PARAREC SET IMPRIMERECIBO = '1', TIPORECIBOLIQUIDACAO = 1");
  TDMRelReciboGrafLiq::setObservador(
    [](const TReciboGraficoMontado&, const QString&) { throw EErro("Impressora desligada."); });
  j->PEmiteRecibos();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Ocorreu um erro durante a impressão:\rImpressora desligada."));
  // The exception must stop inside PEmiteRecibos: the window is still there and visible.
  EXPECT_TRUE(j->isVisible());
}

TEST_F(ReciboJanela, BotaoReimprimirPelosParametros)
{
  // "2": the supervisor's password first; refused, nothing else opens.
  struct Caso {
    // The parameter's value, the supervisor's answer, whether the button is enabled, and the
    // dialogs expected in order.
    const char* permite;
    bool autoriza;
    bool habilitado;
    QStringList dialogos;
  };
  // "0" disables the button, "1" opens the window at once, and "2" leaves the button enabled but
  // opens the window only after an authorisation.
  const Caso casos[] = {
    {"0", false, false, {}},
    {"1", false, true, {"FrmReimprimirLiquidacao"}},
    {"2", false, true, {"FSenhaAlcada"}},
    {"2", true, true, {"FSenhaAlcada", "FrmReimprimirLiquidacao"}},
  };
  for (const Caso& c : casos) {
    executar(QStringLiteral("UPDATE PARAREC SET PERMITEREIMPRECIBO = '%1'").arg(QString::fromLatin1(c.permite)));
    // Replaces the password request and writes its name into the list that also receives the
    // executed dialogs, so the request is shown to come before the window.
    TFLiqInd::setAutorizacaoAlcada([this, &c](QWidget*) {
      dialogos << QStringLiteral("FSenhaAlcada");
      return c.autoriza;
    });
    // A new window is opened after the parameter has been changed, so that its button reflects the
    // case's value.
    auto* j = abre<TFLiqInd>([] { return new TFLiqInd(); });
    EXPECT_EQ(j->BtReimprimir->isEnabled(), c.habilitado) << c.permite;
    // Forgets whatever opening the window may have recorded, leaving only what the click causes.
    dialogos.clear();
    // click() on a disabled button does nothing in Qt, so for "0" the list stays empty.
    j->BtReimprimir->click();
    EXPECT_EQ(dialogos, c.dialogos) << c.permite;
    delete j;
  }
  // The hook holds references to this test and to a case of the loop, both gone after it.
  TFLiqInd::setAutorizacaoAlcada({});
}

// Each kind of the window as its caller shows it: nothing cut at the
// platform's font and the whole window on a 1366x768 screen.
TEST_F(Reimpressao, CadaTipoCabeNaTelaPequena)
{
  for (int tipo = 0; tipo <= 3; ++tipo) {
    abreReimpressao(tipo);
    // Gives a list of problems instead of a yes or no, so a failure names what does not fit.
    const QStringList problemas = teste::problemasDeLayout(r());
    EXPECT_TRUE(problemas.isEmpty()) << tipo << ":\n" << problemas.join(QLatin1Char('\n')).toStdString();
    const QSize tamanho = r()->frameGeometry().size();
    EXPECT_LE(tamanho.width(), 1366) << tipo;
    // The window may be at most 728 pixels high, frame included, which leaves 40 of the screen's
    // 768 free.
    EXPECT_LE(tamanho.height(), 768 - 40) << tipo;
    delete janela.data();
  }
}

// The window as its user sees it in each kind: kind 0 opened by "&Reimprimir"
// of the liquidation window, the other kinds (nothing of this program opens
// them) by their constructor. Each step is a gesture; after it, "&Imprimir"
// follows the marks, the rows and fields are as the step left them.
TEST_F(Reimpressao, EstadosPeloUsuario)
{
  using TGesto = std::function<void(TFrmReimprimirLiquidacao*)>;
  // One gesture and the state expected after it. Steps are cumulative: each starts from what the
  // previous one left, so adding or moving one changes the expectations of those that follow.
  struct Passo {
    const char* gesto;
    // Left empty for the opening step, which checks the window before anything is done.
    TGesto faz;
    bool imprimir;    // "&Imprimir" enabled
    int linhas;       // rows listed
    QList<int> marcadas;
    // Object name of the widget that must hold the focus after the gesture.
    const char* focado;
    // Left out where it does not matter. Two empty strings are a real check that both fields are
    // blank, unlike an empty list.
    QStringList cliente = {};  // code and name shown, when checked
  };
  // Set by a step just before it presses Enter and read by the executor when the search dialog
  // opens. Both sides refer to this variable, so it must outlive the list of steps.
  QString pesquisado;  // what the customer search chooses
  int pesquisas = 0;
  // Builds a gesture: focus the named field and press Enter. Only the literal's pointer is
  // captured, which stays valid for the whole program.
  const auto enterEm = [](const char* campo) {
    return [campo](TFrmReimprimirLiquidacao* j) {
      auto* w = j->findChild<QWidget*>(QString::fromLatin1(campo));
      w->setFocus();
      QTest::keyClick(w, Qt::Key_Return);
    };
  };
  const auto duplo = [](int linha) {
    return [linha](TFrmReimprimirLiquidacao* j) { EXPECT_TRUE(teste::duploClique(j->dbgDocs, linha, 2)); };
  };
  const auto clica = [](const char* botao) {
    return [botao](TFrmReimprimirLiquidacao* j) { EXPECT_TRUE(teste::clica(j, QString::fromLatin1(botao))); };
  };
  // The key goes to whatever has the focus, as it would for a user, so the shortcut has to work
  // from any field.
  const auto f5 = [](TFrmReimprimirLiquidacao* j) { QTest::keyClick(j->focusWidget(), Qt::Key_F5); };
  // The window's kind, what its title, label and liquidation column look like, and the walk
  // through it.
  struct Tipo {
    int tipo;
    const char* titulo;
    const char* rotulo;
    bool colunaLiquidacao;
    QList<Passo> passos;
  };
  const QList<Tipo> tipos = {
    {0, "Reimpressão de Liquidação", "Documento", false,
     {
       {"aberta", {}, false, 0, {}, "edtCodLiq"},
       {"Enter no documento passa ao período", enterEm("edtCodLiq"), false, 0, {}, "mskDataIni"},
       {"data inválida com Enter fica na data",
        [this](TFrmReimprimirLiquidacao* j) {
          // Only digits are typed; the field supplies the separators. After the message the digits
          // are gone and the focus has not moved on.
          QTest::keyClicks(j->mskDataIni, "31022024");
          QTest::keyClick(j->mskDataIni, Qt::Key_Return);
          EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Data inválida!"));
          EXPECT_TRUE(pgDigitos(j->mskDataIni->text()).isEmpty());
        },
        false, 0, {}, "mskDataIni"},
       {"Enter no cliente vazio, pesquisa sem escolha",
        [&](TFrmReimprimirLiquidacao* j) {
          pesquisado.clear();
          enterEm("edtCodCliente")(j);
        },
        false, 0, {}, "edtCodCliente", {"", ""}},
       {"Enter no cliente vazio, cliente escolhido na pesquisa",
        [&](TFrmReimprimirLiquidacao* j) {
          // With a customer chosen, the code and name are filled in and the focus goes to the
          // search button; without a choice it stays in the code field.
          pesquisado = "00000007";
          enterEm("edtCodCliente")(j);
        },
        false, 0, {}, "btnBuscar", {"00000007", "JOANA PRADO"}},
       {"F5 consulta", f5, false, 3, {}, "dbgDocs"},
       {"duplo clique na linha 1", duplo(1), true, 3, {1}, "dbgDocs"},
       {"duplo clique na linha 2 move a marca", duplo(2), true, 3, {2}, "dbgDocs"},
       {"duplo clique na linha marcada desmarca", duplo(2), false, 3, {}, "dbgDocs"},
       {"duplo clique na linha 0", duplo(0), true, 3, {0}, "dbgDocs"},
       {"Limpar", clica("btnLimpar"), false, 0, {}, "edtCodLiq"},
       {"documento digitado e Consultar",
        [](TFrmReimprimirLiquidacao* j) {
          QTest::keyClicks(j->edtCodLiq, "000202");
          EXPECT_TRUE(teste::clica(j->btnBuscar));
        },
        false, 1, {}, "dbgDocs"},
     }},
    {1, "Reimpressão de Liquidação em Lote", "Nº Liquidação", true,
     {
       {"aberta", {}, false, 0, {}, "edtCodLiq"},
       {"Consultar", clica("btnBuscar"), false, 4, {}, "dbgDocs"},
       {"duplo clique marca o lote inteiro", duplo(2), true, 4, {0, 1, 2}, "dbgDocs"},
       {"outro lote desmarca o primeiro", duplo(3), true, 4, {3}, "dbgDocs"},
       {"de novo desmarca", duplo(3), false, 4, {}, "dbgDocs"},
       {"o número aceita só dígitos",
        [](TFrmReimprimirLiquidacao* j) {
          // The letter is refused as it is typed, leaving "8", so the search finds batch 8 with
          // its single document.
          QTest::keyClicks(j->edtCodLiq, "A8");
          EXPECT_EQ(j->edtCodLiq->text(), "8");
          EXPECT_TRUE(teste::clica(j->btnBuscar));
        },
        false, 1, {}, "dbgDocs"},
     }},
    {2, "Reimpressão de Liquidação por Valor", "Nº Liquidação", true,
     {
       {"aberta", {}, false, 0, {}, "edtCodLiq"},
       {"Consultar", clica("btnBuscar"), false, 2, {}, "dbgDocs"},
       {"duplo clique marca a liquidação", duplo(1), true, 2, {0, 1}, "dbgDocs"},
       {"Limpar", clica("btnLimpar"), false, 0, {}, "edtCodLiq"},
     }},
    {3, "Reimpressão de Liquidação Integrada", "Nº Liquidação", true,
     {
       {"aberta", {}, false, 0, {}, "edtCodLiq"},
       {"F5 consulta", f5, false, 1, {}, "dbgDocs"},
       {"duplo clique", duplo(0), true, 1, {0}, "dbgDocs"},
     }},
  };

  // Walks one window through its steps, checking the whole visible state after each, and closes it
  // with Esc. It serves both the modal window of kind 0 and the others.
  const auto percorre = [&](TFrmReimprimirLiquidacao* j, const Tipo& t) {
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(t.titulo));
    EXPECT_EQ(j->Label1->text(), QString::fromUtf8(t.rotulo));
    EXPECT_EQ(!j->dbgDocs->isColumnHidden(1), t.colunaLiquidacao) << t.tipo;
    EXPECT_TRUE(j->edtNomeCliente->isReadOnly());
    for (const Passo& p : t.passos) {
      // Kind and gesture go into each failure message, since the same checks run for all steps.
      const std::string onde = std::to_string(t.tipo) + ": " + p.gesto;
      if (p.faz) p.faz(j);
      EXPECT_EQ(j->btnImprimir->isEnabled(), p.imprimir) << onde;
      for (QPushButton* b : {j->btnBuscar, j->btnLimpar, j->btnSair})
        EXPECT_TRUE(b->isVisible() && b->isEnabled()) << onde << " " << b->objectName().toStdString();
      EXPECT_FALSE(j->gauProgresso->isVisible()) << onde;
      EXPECT_EQ(j->dbgDocs->model()->rowCount(), p.linhas) << onde;
      EXPECT_EQ(j->marcadas(), p.marcadas) << onde;
      // Guards the next line, which would go through a null pointer. Inside this lambda the
      // assertion leaves only the walk, not the whole test.
      ASSERT_NE(QApplication::focusWidget(), nullptr) << onde;
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(p.focado)) << onde;
      if (!p.cliente.isEmpty())
        EXPECT_EQ((QStringList{j->edtCodCliente->text(), j->edtNomeCliente->text()}), p.cliente) << onde;
    }
    // Esc closes it.
    QTest::keyClick(j->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible()) << t.tipo;
  };

  QStringList exibidas;
  // Collects the captions announced when a form is shown; the last check expects one for each of
  // the four kinds.
  TServicosJanelas::setAvisoExibicao([&](const QString& legenda) { exibidas << legenda; });
  for (const Tipo& t : tipos) {
    if (t.tipo == 0) {
      bool percorrida = false;
      // Kind 0 runs modally, so its steps have to take place inside the executor, while the window
      // exists. The same executor is entered again for the customer search that two of those steps
      // open.
      TExecutorModal::setExecutor([&](QDialog* d) {
        if (qobject_cast<TFPesqCliente*>(d)) {
          ++pesquisas;
          VCodClientePesq = pesquisado;
          VNomeClientePesq = pesquisado.isEmpty() ? QString() : QStringLiteral("JOANA PRADO");
          return int(pesquisado.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        }
        auto* j = qobject_cast<TFrmReimprimirLiquidacao*>(d);
        if (!j) return int(QDialog::Rejected);
        percorrida = true;
        // The executor takes the place of the dialog's own loop, so showing, activating and
        // processing events must be done here; the focus checks depend on the window being active.
        j->show();
        j->activateWindow();
        QApplication::setActiveWindow(j);
        QCoreApplication::processEvents();
        percorre(j, t);
        return int(QDialog::Rejected);
      });
      auto* liq = abre<TFLiqInd>([] { return new TFLiqInd(); });
      ASSERT_TRUE(teste::clica(liq->BtReimprimir));
      // The checks live in the executor, so if the button opened nothing they would be skipped
      // silently; this makes that a failure.
      EXPECT_TRUE(percorrida);
      // Once without a choice and once with customer 00000007.
      EXPECT_EQ(pesquisas, 2);
      delete liq;
    } else {
      abreReimpressao(t.tipo);
      percorre(r(), t);
      delete janela.data();
    }
  }
  // The hook refers to the local list, so it is removed before the list goes away.
  TServicosJanelas::setAvisoExibicao({});
  // Each showing hands the form's caption to the usage record.
  EXPECT_EQ(exibidas.filter(QString::fromUtf8("Reimpressão de liquidação")).size(), 4) << exibidas.join('|').toStdString();
}

// The open value before an individual liquidation after a prorogation: the
// prorogued value less what the liquidations in force received since (a
// reversed one does not count).
TEST_F(Reimpressao, ValorEmAbertoDepoisDeUmaProrrogacao)
{
  doc("P1", 500);
  mov("P1", "000000000040", "01", "2024-04-01", 500);
  // The prorogation, kind "06", sets a new base of 400, and the entry of 500 no longer counts.
  mov("P1", "000000000041", "06", "2024-04-02", 400);
  // Received is value plus interest: 150 + 10 = 160, which takes the open value from 400 to 240.
  mov("P1", "000000000042", "05", "2024-04-03", 150, 0, 0, 0, "NULL", "N", 10);
  // Reversed, so it is neither listed nor deducted; counted, it would leave 190 instead of 240.
  mov("P1", "000000000043", "05", "2024-04-04", 50, 0, 0, 0, "NULL", "S");
  mov("P1", "000000000044", "04", "2024-04-05", 240);
  abreReimpressao(0);
  QTest::keyClicks(r()->edtCodLiq, "P1");
  EXPECT_TRUE(teste::clica(r()->btnBuscar));
  ASSERT_EQ(documentos(), (QStringList{"P1", "P1"}));
  // The first liquidation finds the full prorogued value; the second finds 400 - 160 = 240, just
  // what it pays.
  EXPECT_DOUBLE_EQ(r()->linhas()[0].ValorEmAbertoLiq, 400);
  EXPECT_DOUBLE_EQ(r()->linhas()[1].ValorEmAbertoLiq, 240);
  EXPECT_EQ(r()->linhas()[1].NumOrd, "000000000044");
}
