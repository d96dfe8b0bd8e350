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
#include <QMap>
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
  // The edit clicked, its text selected and the new one typed.
  void digitaEm(const char* n, const QString& texto)
  {
    TNumEdit* campo = num(n);
    QTest::mouseClick(campo, Qt::LeftButton);
    processa();
    // The whole text selected as a user does it (a numeric edit has no Ctrl+A).
    QTest::keyClick(campo, Qt::Key_Home);
    QTest::keyClick(campo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(campo, texto);
    processa();
  }
  // "&Finaliza NF" from the items of the entry, the release password given:
  // the boxes shown after the release question.
  QStringList finaliza()
  {
    consultaNosItens(QStringLiteral("000000123"), QStringLiteral("000012"));
    e()->setPedeSenha([](QString& s) {
      s = QStringLiteral("SEGREDO");
      return true;
    });
    mensagens->responder(true);
    if (!teste::clica(e()->botao("BtFinalizaNf"))) return {QStringLiteral("BtFinalizaNf fora de alcance")};
    processa();
    // The difference of a cent the fixture carries, released by the password.
    QStringList m = novasMensagens();
    EXPECT_FALSE(m.isEmpty());
    if (!m.isEmpty()) m.removeFirst();
    return m;
  }
  // "N=VE": visible and enabled on the books tab; V/H visible or hidden, E/D enabled or disabled.
  QStringList estados(const QStringList& nomes) const
  {
    QStringList r;
    for (const QString& n : nomes) {
      QWidget* w = e()->campo(n);
      if (!w) {
        r << n + QStringLiteral("=?");
        continue;
      }
      r << n + QLatin1Char('=') + (w->isVisibleTo(e()->FichaLivrosFiscais()) ? 'V' : 'H') + (w->isEnabled() ? 'E' : 'D');
    }
    return r;
  }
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
  digitaEm("ParcReduzido", QStringLiteral("250"));
  EXPECT_DOUBLE_EQ(num("IsentoIcm")->Value(), 250);
  EXPECT_DOUBLE_EQ(num("ValorFinal")->Value(), 50);
  digitaEm("ParcReduzido", QStringLiteral("300"));
  EXPECT_DOUBLE_EQ(num("ValorFinal")->Value(), 0);

  teste::clica(e()->botao("BtConfirmaLivro"));
  processa();
  EXPECT_EQ(valor("select BASEICM from NFENTRCMAT").toDouble(), 800);
  EXPECT_EQ(valor("select ISENTASPARCRED from NFENTRCMAT").toDouble(), 300);
  EXPECT_EQ(contagem("select count(*) from LANCCTB"), 2);
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->Cabecalho());
}

// The books tab as the operation shapes it: what is shown and typed after
// "&Finaliza NF", the boxes of the filling and of "Confir&ma", and the IPI
// block shown again once confirmed.
TEST_F(FinalizaEntradaJanela, LivrosFiscaisEstadosPeloUsuario)
{
  const QStringList nomes = {"ValorContabil", "BaseIcmFichaLivros", "LIsentoIcm", "IsentoIcm", "OutrasIcm",
                             "ValorFinal", "IsentoNTribut", "IsentasIsentas", "ParcReduzido", "OutrasDiferido",
                             "OutrasSuspenso", "OutrasST", "OutrasOutras", "LabelLivIPI", "LValorCont",
                             "ValorContabilIPI", "LBaseOutros", "BaseIPIFichaLivros", "LIPI", "IPIFichaLivros",
                             "LIsentas", "IsentoIPI", "LOutras", "OutrasIPI", "L6", "ValorFinalIPI", "LAviso",
                             "lblInfoEncForaNF", "BtConfirmaLivro"};
  const QStringList icms = {"ValorContabil=VE", "BaseIcmFichaLivros=VE", "LIsentoIcm=HE", "IsentoIcm=HD",
                            "OutrasIcm=VD", "ValorFinal=VD", "IsentoNTribut=VE", "IsentasIsentas=VE",
                            "ParcReduzido=VE", "OutrasDiferido=VE", "OutrasSuspenso=VE", "OutrasST=VE",
                            "OutrasOutras=VE"};
  const auto ipi = [](char v) {
    QStringList r;
    for (const char* n : {"LabelLivIPI", "LValorCont", "ValorContabilIPI", "LBaseOutros", "BaseIPIFichaLivros", "LIPI",
                          "IPIFichaLivros", "LIsentas", "IsentoIPI", "LOutras", "OutrasIPI", "L6", "ValorFinalIPI",
                          "LAviso"}) {
      const QString nome = QString::fromLatin1(n);
      const bool editavel = nome.front() != QLatin1Char('L') && nome != u"ValorFinalIPI";
      r << nome + QLatin1Char('=') + QLatin1Char(v) + QLatin1Char(editavel || nome.front() == QLatin1Char('L') ? 'E' : 'D');
    }
    return r;
  };
  const QStringList fim = {"lblInfoEncForaNF=HE", "BtConfirmaLivro=VE"};
  struct TCaso {
    const char* nome;
    QStringList preparo;
    QStringList aoFinalizar;  // states on the books tab
    QStringList caixasLivros; // boxes of the filling
    const char* parcReduzido; // typed before confirming (null: left as filled)
    QStringList caixasConfirma;
    TTipoMensagem tipoConfirma; // of the last box of the confirmation
    double baseIpiGravada; // without the IPI book the edit keeps what it held
  };
  const TCaso casos[] = {
    {"livro de IPI", {}, icms + ipi('V') + fim, {}, nullptr, {}, TTipoMensagem::Informacao, 1000},
    {"sem livro de IPI e CST sem classe DAPI",
     {"update CDOPERC set GERALIVROIPI = '2'", "update CST set TIPOICMSDAPI = null"}, icms + ipi('H') + fim,
     {QString::fromUtf8("Atenção!\rO CST \"020\" informado está com o campo \"Tipo ICMS DAPI\" em branco ou com um "
                        "valor inválido. Para evitar erro nos Livros Fiscais, corrija o cadastro deste CST acessando "
                        "o Menu Cadastro\\Produtos\\CST.")},
     nullptr,
     {QString::fromUtf8("Atenção!!!\rO valor total de isentas ICMS é 300,00 e os campos \"Não Tributada\" - "
                        "\"Isentas\" - \"Parc. Reduzido\" estão zerados.\rFavor verificar estes valores.")},
     TTipoMensagem::Informacao, 1000},
    // A remainder left by the user only warns: the books are written as typed.
    {"resto digitado",
     {"update CDOPERC set GERALIVROIPI = '0'", "update CST set TIPOICMSDAPI = '06'"}, icms + ipi('V') + fim, {}, "250",
     {QString::fromUtf8("O valor final não pode ser diferente de zero, pois, o livro fiscal de entrada\rficará "
                        "incoerente! Verifique os valores.")},
     TTipoMensagem::Alerta, 1000},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const QString& sql : c.preparo) executar(sql);
    EXPECT_EQ(finaliza(), c.caixasLivros);
    ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaLivrosFiscais());
    EXPECT_EQ(estados(nomes), c.aoFinalizar);
    if (!c.caixasLivros.isEmpty()) {
      EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Informacao);
      EXPECT_EQ(mensagens->caixas().last().titulo, QString::fromUtf8("Informação"));
    }
    EXPECT_EQ(contagem("select count(*) from LANCCTB"), 0);

    if (c.parcReduzido) digitaEm("ParcReduzido", QString::fromLatin1(c.parcReduzido));
    ASSERT_TRUE(teste::clica(e()->botao("BtConfirmaLivro")));
    processa();
    EXPECT_EQ(novasMensagens(), c.caixasConfirma);
    if (!c.caixasConfirma.isEmpty()) EXPECT_EQ(mensagens->caixas().last().tipo, c.tipoConfirma);
    EXPECT_EQ(valor("select ISENTASPARCRED from NFENTRCMAT").toString(),
              QString::fromLatin1(c.parcReduzido ? c.parcReduzido : (c.caixasLivros.isEmpty() ? "300" : "0")));
    EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->Cabecalho());
    EXPECT_TRUE(e()->campo(QStringLiteral("ValorContabilIPI"))->isVisibleTo(e()->FichaLivrosFiscais()));
    EXPECT_TRUE(e()->campo(QStringLiteral("LValorCont"))->isVisibleTo(e()->FichaLivrosFiscais()));
    EXPECT_EQ(valor("select BASEIPI from NFENTRCMAT").toDouble(), c.baseIpiGravada);
    EXPECT_EQ(contagem("select count(*) from LANCCTB"), 2);
    executar("delete from LANCCTB");
  }
}

// What the operation's fiscal books setting makes of "&Finaliza NF" once the
// totals pass: the books tab to confirm, the accounting rows and back to the
// header, or nothing more.
TEST_F(FinalizaEntradaJanela, DestinoPelaGeracaoDosLivros)
{
  executar("update PARAMAT set DIFNFENTRADA = 0");
  const struct {
    const char* geraLivros;
    const char* ficha; // the tab left active
    int lancamentos;
    bool idle; // the window back to its idle state
    const char* preparo = nullptr;  // makes the accounting rule fail
    const char* mensagem = nullptr; // then told, the entry finalised all the same
  } casos[] = {
    {"1", "FichaLivrosFiscais", 0, false}, {"3", "FichaLivrosFiscais", 0, false},
    {"2", "Cabecalho", 2, true},           {"N", "Cabecalho", 2, true},
    {"X", "FichaItens", 0, false},
    {"2", "Cabecalho", 0, true, "update FILIAIS set LANCFIM = '2026-11-30' where CODEMPRESA = '01'",
     "Data de Emissão fora do período de lançamentos!\rNão será realizada a integração contábil dessa liquidação."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.geraLivros) + (c.preparo ? " falha" : ""));
    executar("delete from LANCCTB");
    executar("update FILIAIS set LANCFIM = '2026-12-31' where CODEMPRESA = '01'");
    if (c.preparo) executar(QString::fromUtf8(c.preparo));
    executar(QStringLiteral("update CDOPERC set GERALIVROS = '%1' where CODOPER = '001'").arg(c.geraLivros));
    delete e();
    processa();
    abreEntrada();
    consultaNosItens(QStringLiteral("000000123"), QStringLiteral("000012"));
    ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
    novasMensagens();
    ASSERT_TRUE(teste::clica(e()->botao("BtFinalizaNf")));
    processa();
    const QMap<QString, QWidget*> fichas{{"FichaLivrosFiscais", e()->FichaLivrosFiscais()},
                                         {"Cabecalho", e()->Cabecalho()},
                                         {"FichaItens", e()->FichaItens()}};
    EXPECT_EQ(e()->PageEntMat()->currentWidget(), fichas.value(QString::fromLatin1(c.ficha)));
    EXPECT_EQ(contagem("select count(*) from LANCCTB"), c.lancamentos);
    EXPECT_EQ(e()->estado().Opcao.isEmpty(), c.idle);
    if (c.mensagem) EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
  }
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
  // The whole text selected as a user does it (a numeric edit has no Ctrl+A).
  QTest::keyClick(parcial, Qt::Key_Home);
  QTest::keyClick(parcial, Qt::Key_End, Qt::ShiftModifier);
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
