// "Rateio de Despesas": the cash accounts offered (seven digits, debit), the
// refusals of a share (unknown, empty, zero, duplicate, above the open amount
// in cents), Delete on the grid, no way out until the shares equal the total,
// the shares handed back and nothing written to RATNFEMAT.
#include "UApoioCadastros.h"
#include "UVerificaLayout.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "purchasing/entry/UFRateioDesp.h"
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"

using namespace entmat;

namespace {

// Fixture with a note total of 300 and five cash accounts, of which three may be offered: '1101'
// is too short and '2101001' is a credit account. Most tests go through abre, which replaces the
// modal loop by a function that types and clicks on the shown dialog, while the rules themselves
// are also tested without a window. The shares travel in the caller's vector, which is both the
// input and the result.
class RateioDesp : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* s : {"delete from RATNFEMAT", "delete from PCONTAS",
                          "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101001', 'ALUGUEL', 'D')",
                          "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101002', 'ENERGIA', 'D')",
                          "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101003', 'AGUA', 'D')",
                          "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101', 'DESPESAS', 'D')",
                          "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('2101001', 'VENDAS', 'C')"})
      executar(QString::fromUtf8(s));
    // Company, supplier and number identify the entry whose stored shares are loaded;
    // TotalNfParcelas is the sum the shares must reach.
    entrada.CodEmpresa = QStringLiteral("01");
    entrada.CodFornec = QStringLiteral("000010");
    entrada.NumeroNF = QStringLiteral("000000123");
    entrada.TotalNfParcelas = 300;
    entrada.EmissaoNota = QDate(2025, 3, 10);
    entrada.EntradaNota = QDate(2025, 3, 12);
  }
  // Runs the dialog; `usa` drives it while it is shown. The dialog's result.
  int abre(std::vector<TRateioEntMat>& rateio, const std::function<void(TFRateioDesp*)>& usa)
  {
    // Stays -1 if the dialog is never run, a value that matches neither Accepted nor Rejected.
    int resultado = -1;
    // Runs in place of the modal loop, so `usa` has to do everything before it returns. The cast
    // is unchecked: the dialog handed over must be a TFRateioDesp. A dialog still open afterwards
    // is hidden, and its result is read before that so that hiding cannot alter it.
    TExecutorModal::setExecutor([&](QDialog* d) {
      mostra(d);
      usa(static_cast<TFRateioDesp*>(d));
      resultado = d->result();
      if (d->isVisible()) d->hide();
      return resultado;
    });
    PInformaRateioEntMat(nullptr, entrada, rateio, conexao());
    return resultado;
  }
  static QLineEdit* conta(TFRateioDesp* d) { return d->findChild<QLineEdit*>(QStringLiteral("ContaCx")); }
  static TNumEdit* valor(TFRateioDesp* d) { return d->findChild<TNumEdit*>(QStringLiteral("TotContaCx")); }
  static QTableWidget* grade(TFRateioDesp* d) { return d->findChild<QTableWidget*>(QStringLiteral("GridRatDes")); }
  // The account and its value typed, the value left with Enter; whether the share was taken.
  bool inclui(TFRateioDesp* d, const char* c, double v)
  {
    // Acceptance is judged by the grid gaining a row, so a refusal shows as false whatever its
    // message was.
    const int antes = grade(d)->rowCount();
    conta(d)->setText(QLatin1String(c));
    valor(d)->setValue(v);
    teclaEm(valor(d), Qt::Key_Return);
    return grade(d)->rowCount() > antes;
  }
  // Each grid row as "account|description|value", with the value as the user sees it, such as
  // "1.000,00".
  static QStringList linhas(TFRateioDesp* d)
  {
    QStringList r;
    for (int i = 0; i < grade(d)->rowCount(); ++i)
      r << grade(d)->item(i, 0)->text() + QLatin1Char('|') + grade(d)->item(i, 1)->text() + QLatin1Char('|') +
             grade(d)->item(i, 2)->text();
    return r;
  }

  // Tests that need another total change it before calling abre, since the dialog receives the
  // entry when it is opened.
  TEntradaRateio entrada;
};

TEST_F(RateioDesp, ContasOferecidas)
{
  // The keys are compared in ascending order, and both the four-digit account and the credit one
  // are left out.
  const auto contas = TRateioDespEntMat::FContasCaixa(conexao());
  EXPECT_EQ(contas.keys(), (QStringList{"1101001", "1101002", "1101003"}));
  std::vector<TRateioEntMat> r;
  abre(r, [&](TFRateioDesp* d) {
    novasMensagens();
    // A short account, a credit account and one that does not exist are all refused with the same
    // message, and the field is emptied each time. Non-digits are stripped before comparing, so
    // that any punctuation the field shows when empty does not count.
    for (const char* c : {"1101", "2101001", "9999999"}) {
      conta(d)->setText(QLatin1String(c));
      teclaEm(conta(d), Qt::Key_Return);
      EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("ContaCx"))->text().remove(QRegularExpression("[^0-9]")), QString());
    }
    EXPECT_EQ(novasMensagens(), QStringList(3, QString::fromUtf8("Conta Caixa não cadastrada !")));
    conta(d)->setText(QStringLiteral("1101002"));
    teclaEm(conta(d), Qt::Key_Return);
    // Leaving a valid account with Enter brings its description into the lookup.
    EXPECT_EQ(d->findChild<TComboLookup*>(QStringLiteral("MostraContaCaixa"))->currentText(), QStringLiteral("ENERGIA"));
    EXPECT_TRUE(inclui(d, "1101002", 300));
  });
}

TEST_F(RateioDesp, RecusasDeUmaParte)
{
  // With 100,50 already split out of 300, 199,50 is open. 0.004 rounds to zero cents and is
  // refused as zero; 199.51 is one cent too much; 1101001 is the account already in the list. The
  // limit is written without its trailing zero, as "199,5".
  struct Caso {
    const char* conta;
    double valor;
    const char* mensagem;
  } casos[] = {
    {"", 10, "A Conta Caixa não pode ficar vazia."},
    {"1101009", 10, "Conta Caixa não cadastrada !"},
    {"1101002", 0, "Valor da Conta Caixa deve ser maior que zero !"},
    {"1101002", -5, "Valor da Conta Caixa deve ser maior que zero !"},
    {"1101002", 0.004, "Valor da Conta Caixa deve ser maior que zero !"},
    {"1101001", 10, "Já existe uma Despesa de Rateio cadastrada para com\r"
                    "esta conta caixa. Mude a conta caixa para continuar o cadastro !"},
    {"1101002", 199.51, "O valor total de todas as contas caixa está maior que o total da Nota.\r"
                        "Este valor não pode ser maior que R$ 199,5 !"},
  };
  TRateioDespEntMat regras(entrada, TRateioDespEntMat::FContasCaixa(conexao()));
  // Starts the rules with one share already taken, which the duplicate and excess cases rely on.
  regras.PInicia({{QStringLiteral("1101001"), 100.5}});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    const TRecusaRateio r = regras.FInclui(QLatin1String(c.conta), c.valor);
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    // The same object serves all the cases, so a refusal must leave both the list and its total as
    // they were, or the next case would start from another open amount.
    EXPECT_EQ(regras.Rateio().size(), 1u);
    EXPECT_DOUBLE_EQ(regras.TotalRateado(), 100.5);
  }
  // An excess below a cent is no excess: 199,504 is 199,50.
  EXPECT_TRUE(regras.FInclui(QStringLiteral("1101002"), 199.504).aceito());
  // 100,50 + 199,50 reaches 300 exactly, because the value is stored already rounded to cents; the
  // exit message is then empty.
  EXPECT_TRUE(regras.FCompleto());
  EXPECT_EQ(regras.Rateio().back().Valor, 199.5);
  EXPECT_EQ(regras.FMensagemSaida(), QString());
}

TEST_F(RateioDesp, SoSaiComOTotalERetornaAsPartes)
{
  // Has thousands and cents, so that the label ("1.234,56") and the messages ("1234,56") show
  // their different formats.
  entrada.TotalNfParcelas = 1234.56;
  std::vector<TRateioEntMat> r;
  const int resultado = abre(r, [&](TFRateioDesp* d) {
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Texto"))->text(),
              QStringLiteral("<- Este valor deve ser igual a : 1.234,56"));
    novasMensagens();
    teste::clica(d, QStringLiteral("BtOk")); // nothing split yet
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(inclui(d, "1101001", 1000));
    EXPECT_TRUE(inclui(d, "1101002", 200));
    teclaEm(d, Qt::Key_Escape); // Esc is refused the same way
    d->close();                 // and so is the window's close
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(inclui(d, "1101003", 34.56));
    // Once the total is reached the focus goes to OK, as there is nothing more to type.
    EXPECT_EQ(QApplication::focusWidget(), d->findChild<QPushButton*>(QStringLiteral("BtOk")));
    EXPECT_EQ(linhas(d), (QStringList{"1101001|ALUGUEL|1.000,00", "1101002|ENERGIA|200,00", "1101003|AGUA|34,56"}));
    EXPECT_EQ(d->findChild<TNumEdit*>(QStringLiteral("TotGeral"))->Value(), 1234.56);
    teste::clica(d, QStringLiteral("BtOk"));
  });
  EXPECT_EQ(resultado, QDialog::Accepted);
  // The text names the whole total and not what is left: after 1.200,00 it still says 1234,56
  // rather than 34,56. That is why the three refusals read the same.
  const QString menor = QString::fromUtf8("O Total geral está menor que o total da Nota Fiscal. \r"
                                          "Cadastre mais Contas Caixas pois o valor deve ser R$ 1234,56 .");
  // Exactly three: OK, Esc and close were refused, while the accepted shares and the last OK said
  // nothing.
  EXPECT_EQ(novasMensagens(), (QStringList{menor, menor, menor}));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].ContaCxa, QStringLiteral("1101001"));
  EXPECT_EQ(r[0].Valor, 1000);
  EXPECT_EQ(r[2].ContaCxa, QStringLiteral("1101003"));
  EXPECT_EQ(r[2].Valor, 34.56);
  // Closing with OK only fills the caller's vector; storing the shares is not the dialog's work.
  EXPECT_EQ(contagem(QStringLiteral("select count(*) from RATNFEMAT")), 0);
  EXPECT_EQ(contagem(QStringLiteral("select count(*) from MVINTEG")), 0);
}

TEST_F(RateioDesp, DeleteNaGradeEPartesGravadas)
{
  // The entry's stored shares are shown; another entry's are not.
  for (const char* s :
       {"insert into RATNFEMAT (CODEMPRESA, CODFORNEC, NUMERONF, CONTACXA, VALOR) values ('01', '000010', '000000123', "
        "'1101001', 200)",
        "insert into RATNFEMAT (CODEMPRESA, CODFORNEC, NUMERONF, CONTACXA, VALOR) values ('01', '000010', '000000123', "
        "'1101002', 150)",
        "insert into RATNFEMAT (CODEMPRESA, CODFORNEC, NUMERONF, CONTACXA, VALOR) values ('02', '000010', '000000123', "
        "'1101003', 300)"})
    executar(QString::fromUtf8(s));
  std::vector<TRateioEntMat> r;
  abre(r, [&](TFRateioDesp* d) {
    // The two stored shares add up to 350 against a total of 300, so the dialog opens with too
    // much and OK must refuse to leave.
    EXPECT_EQ(linhas(d), (QStringList{"1101001|ALUGUEL|200,00", "1101002|ENERGIA|150,00"}));
    novasMensagens();
    teste::clica(d, QStringLiteral("BtOk"));
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O Total geral está maior que o total da Nota Fiscal. \r"
                                                              "Retire alguma Contas Caixas, pois o valor deve ser R$ 300 .")});
    // Delete acts on the current row, here ENERGIA. The first answer is no and the row stays; the
    // second is yes and it goes, so the question is asked twice.
    grade(d)->setCurrentCell(1, 0);
    mensagens->responder(false);
    teclaEm(grade(d), Qt::Key_Delete);
    EXPECT_EQ(grade(d)->rowCount(), 2);
    mensagens->responder(true);
    teclaEm(grade(d), Qt::Key_Delete);
    EXPECT_EQ(novasMensagens(), QStringList(2, QString::fromUtf8("Confirma a Exclusão desta Conta Caixa ?")));
    EXPECT_EQ(linhas(d), QStringList{"1101001|ALUGUEL|200,00"});
    // 200 + 100 closes the total of 300, which lets the next OK through.
    EXPECT_TRUE(inclui(d, "1101003", 100));
    teste::clica(d, QStringLiteral("BtOk"));
  });
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].ContaCxa, QStringLiteral("1101003"));
  // The share removed from the grid is still stored: deletion changes the list in memory, and all
  // three inserted rows remain.
  EXPECT_EQ(contagem(QStringLiteral("select count(*) from RATNFEMAT where CONTACXA = '1101002'")), 1);
  EXPECT_EQ(contagem(QStringLiteral("select count(*) from RATNFEMAT")), 3);

  // Shares the caller already holds are shown instead of the stored ones.
  r = {{QStringLiteral("1101002"), 300}};
  // One share of 300 is complete from the start, so OK needs nothing typed. RATNFEMAT still holds
  // 200 and 150 for this entry, which must not be mixed in.
  abre(r, [&](TFRateioDesp* d) {
    EXPECT_EQ(linhas(d), QStringList{"1101002|ENERGIA|300,00"});
    teste::clica(d, QStringLiteral("BtOk"));
  });
  EXPECT_EQ(r.size(), 1u);
}

TEST_F(RateioDesp, PeloTeclado)
{
  entrada.TotalNfParcelas = 50;
  std::vector<TRateioEntMat> r;
  // Keys go to whatever has the focus, so each step also proves that Enter moved it: account,
  // value, then OK. One share of 50 covers the total, and Esc then returns Accepted, not Rejected,
  // so the caller receives the share.
  EXPECT_EQ(abre(r, [&](TFRateioDesp* d) {
    EXPECT_EQ(foco(), conta(d));
    conta(d)->setText(QStringLiteral("1101003"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), valor(d));
    valor(d)->setValue(50);
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), d->findChild<QPushButton*>(QStringLiteral("BtOk")));
    EXPECT_TRUE(conta(d)->text().remove(QRegularExpression("[^0-9]")).isEmpty());
    tecla(Qt::Key_Escape); // complete: Esc leaves
  }), QDialog::Accepted);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].ContaCxa, QStringLiteral("1101003"));
  EXPECT_EQ(r[0].Valor, 50);
}

TEST_F(RateioDesp, CabeNaTelaPequena)
{
  // With a total of zero no share is needed, and the list comes back empty.
  entrada.TotalNfParcelas = 0;
  std::vector<TRateioEntMat> r;
  abre(r, [&](TFRateioDesp* d) {
    // The frame is measured, so the title bar and borders count towards the 1366 x 768 limit.
    EXPECT_LE(d->frameGeometry().width(), 1366);
    EXPECT_LE(d->frameGeometry().height(), 768);
    EXPECT_EQ(teste::problemasDeLayout(d), QStringList());
    teste::clica(d, QStringLiteral("BtOk"));
  });
  EXPECT_TRUE(r.empty());
}

} // namespace
