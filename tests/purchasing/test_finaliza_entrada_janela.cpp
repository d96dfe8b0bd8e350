// The finalisation through the entry window: the differences under the items,
// "&Finaliza NF" with the release password, the books tab filled and nothing
// written until "Confir&ma", which writes the books and the accounting rows and
// returns to the first tab.
#include "UJanelaEntradaTeste.h"
#include "URoteiroMensagens.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "payables/entry/UContabilEntMatPagar.h"
#include "purchasing/entry/UFEntMat.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"

namespace {

class FinalizaEntradaJanela : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    for (const char* s : {
           "update FILIAIS set ESTADO = 'SP', LANCINICIO = '2026-01-01', LANCFIM = '2026-12-31' where CODEMPRESA = '01'",
           "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'SP')",
           "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, GERALIVROIPI, GERACTB, "
           "STNFNAODESTACA) values ('001', 'COMPRA', 'S', '9', '0', '0', 'S', 'N')",
           "insert into PARAMAT (DIFNFENTRADA) select 2 from RDB$DATABASE where not exists (select 1 from PARAMAT)",
           "update PARAMAT set DIFNFENTRADA = 2",
           "insert into PARACAD (SENHALIB) select 'SEGREDO' from RDB$DATABASE where not exists (select 1 from PARACAD)",
           "update PARACAD set SENHALIB = 'SEGREDO'",
           "delete from PARACTB",
           "insert into PARACTB (CONTASPORFILIAL) values ('N')",
           "insert into INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) values ('01', '001', 'F', 1)",
           "insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) values ('01', "
           "'001', 'L1', 'TAB_NfEntrC.TotalNf', 'FORN', 'MAT', '1')",
           "insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values ('FORN', '01', 'CR', 201)",
           "insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values ('MAT', '01', 'CR', 301)",
           "insert into HISTCTB (CODIGOHIS, DESCRICAO) values ('00001', 'COMPRA')",
           "insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (201, '01', '2.1.01', 'FORN')",
           "insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (301, '01', '1.1.05', 'ESTOQUE')",
           "insert into CST (CODTRIBUT, TIPOICMSDAPI) values ('020', '06')",
           // A cent of ICMS the items don't have.
           "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, CODOPER, MODELO, TOTALNF, TOTALIPI, "
           "BASEICM, TOTALICM, DT_EMISSAO, DT_ENTRADA) values ('01', '000012', '000000123', '000000000001', '001', "
           "'55', 1100, 100, 800, 0.01, '2026-12-01', '2026-12-05')",
           "insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, ALIQIPI, BASEICM, "
           "ALIQICM, TIPOFISC, CODTRIBUT) values ('01', '000000123', '000012', '000001', 10, 100, 10, 80, 0, '2', '020')",
         })
      executar(QString::fromUtf8(s));
    PRegistraContabilEntMat();
    abreEntrada();
  }
  TNumEdit* num(const char* n) const { return e()->numero(QString::fromLatin1(n)); }
};

TEST_F(FinalizaEntradaJanela, SenhaLivrosEConfirmacao)
{
  // The entry consulted by its key, then its items.
  ASSERT_TRUE(teste::clica(e()->botao("BtCons")));
  processa();
  for (const auto& [campo, texto] : {std::pair{"NumeroNf", "000000123"}, {"CodFornec", "000012"}}) {
    QLineEdit* ed = e()->edit(QString::fromLatin1(campo));
    ed->setFocus();
    processa();
    QTest::keyClicks(ed, QString::fromLatin1(texto));
  }
  tecla(Qt::Key_Return);
  processa();
  ASSERT_DOUBLE_EQ(num("TotalNf")->Value(), 1100);
  ASSERT_DOUBLE_EQ(num("TotalIcm")->Value(), 0.01);
  e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
  processa();
  novasMensagens();
  // Wrong password: refused, nothing opened.
  QString resposta = QStringLiteral("SEGREDA");
  e()->setPedeSenha([&](QString& s) {
    s = resposta;
    return true;
  });
  mensagens->responder(true);
  ASSERT_TRUE(teste::clica(e()->botao("BtFinalizaNf")));
  processa();
  const QStringList m = novasMensagens();
  ASSERT_FALSE(m.isEmpty());
  EXPECT_EQ(m.last(), QString::fromUtf8("Senha de liberação incorreta!"));
  // The differences the check read.
  EXPECT_DOUBLE_EQ(num("TotalItensCalculado")->Value(), 1100);
  EXPECT_DOUBLE_EQ(num("DifItens")->Value(), 0);
  EXPECT_NEAR(num("DifIcm")->Value(), 0.01, 1e-9);
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());

  // The right one: the books tab, filled, and nothing written yet.
  resposta = QStringLiteral("SEGREDO");
  mensagens->responder(true);
  ASSERT_TRUE(teste::clica(e()->botao("BtFinalizaNf")));
  processa();
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaLivrosFiscais());
  EXPECT_DOUBLE_EQ(num("ValorContabil")->Value(), 1100);
  EXPECT_DOUBLE_EQ(num("ParcReduzido")->Value(), 300); // IPI 100 plus the fifth outside the base
  EXPECT_DOUBLE_EQ(num("IsentoIcm")->Value(), 300);
  EXPECT_DOUBLE_EQ(num("ValorFinal")->Value(), 0);
  EXPECT_DOUBLE_EQ(num("BaseIPIFichaLivros")->Value(), 1000);
  EXPECT_EQ(contagem("select count(*) from LANCCTB"), 0);

  // A change rule: a detail typed moves its total and the remainder.
  num("ParcReduzido")->setValue(250);
  EXPECT_DOUBLE_EQ(num("IsentoIcm")->Value(), 250);
  EXPECT_DOUBLE_EQ(num("ValorFinal")->Value(), 50);
  num("ParcReduzido")->setValue(300);

  teste::clica(e()->botao("BtConfirmaLivro"));
  processa();
  EXPECT_EQ(valor("select BASEICM from NFENTRCMAT").toDouble(), 800);
  EXPECT_EQ(valor("select ISENTASPARCRED from NFENTRCMAT").toDouble(), 300);
  EXPECT_EQ(contagem("select count(*) from LANCCTB"), 2);
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->Cabecalho());
}

} // namespace

namespace {

// Leaving the window from the books tab with a remainder typed there: the two
// warnings of an operation that generates fiscal books (the remainder, and the
// stored books of the entry not yet confirmed), and the window closes anyway.
TEST_F(FinalizaEntradaJanela, SairComLivrosPorConfirmarAvisaEFecha)
{
  consultaNosItens(QStringLiteral("000000123"), QStringLiteral("000012"));
  ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
  e()->setPedeSenha([](QString& s) {
    s = QStringLiteral("SEGREDO");
    return true;
  });
  mensagens->responder(true);
  ASSERT_TRUE(teste::clica(e()->botao("BtFinalizaNf")));
  processa();
  ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaLivrosFiscais());
  TNumEdit* parcial = num("ParcReduzido");
  parcial->setFocus();
  processa();
  QTest::keyClick(parcial, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(parcial, QStringLiteral("250"));
  QTest::keyClick(parcial, Qt::Key_Tab);
  processa();
  ASSERT_DOUBLE_EQ(num("ValorFinal")->Value(), 50);
  novasMensagens();
  ASSERT_TRUE(teste::clica(e()->botao("BtSair")));
  processa();
  EXPECT_EQ(novasMensagens(),
            QStringList({QString::fromUtf8("A operação de entrada gera livros fiscais e o valor final (da ficha de "
                                           "livros\rfiscais) não pode ser diferente de zero, pois, ficaria "
                                           "inconsistente!\rO sistema finalizará a nf, mas, é aconselhável acertar o "
                                           "CST, campo DAPI."),
                         QString::fromUtf8("Os dados gravados do livro fiscal de entrada desta nota não estão "
                                           "coerentes!\rProvavelmente você não os confirmou na ficha de livros "
                                           "fiscais com o botão\r\"Confirma\".")}));
  EXPECT_TRUE(janela.isNull());
  EXPECT_EQ(contagem("select count(*) from LANCCTB"), 0);
}

} // namespace
