// "&Ok" of the entry header driven on the window: the zero-value check comes
// first and writes nothing, F12 with a term code refuses the loose
// instalments, and the dialogs are reached through the window's hooks.
#include "UJanelaEntradaTeste.h"
#include "ULinhasLegiveis.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFParcelasPagarMateriais.h"
#include "purchasing/entry/UPagarEntMat.h"
#include "purchasing/entry/UFRateioDesp.h"
#include "purchasing/entry/UComplementoNFEntMat.h"
#include "purchasing/entry/UFCompDadosNF.h"
#include "UGestosUsuario.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <functional>
#include <vector>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"

namespace {

// The field clicked into, its text selected and the new one typed (a
// numeric edit has no select-all shortcut: Home and Shift+End select there).
void digitaEm(QLineEdit* campo, const QString& texto)
{
  campo->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  if (qobject_cast<TNumEdit*>(campo)) {
    QTest::keyClick(campo, Qt::Key_Home);
    QTest::keyClick(campo, Qt::Key_End, Qt::ShiftModifier);
  } else {
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
  }
  QTest::keyClicks(campo, texto);
  QCoreApplication::processEvents();
}

// The entry window with its dialogs answered by the test.
class TFEntMatTeste : public TFEntMat {
public:
  int parcelasAbertas = 0;
  entmat::TParcelasEntMat resposta;
  bool respostaOk = true;
  // The window's own dialogs, as F12 and "&Ok" reach them.
  bool parcelasDaJanela(entmat::TParcelasEntMat& p) { return TFEntMat::FAbreParcelas(p); }
  bool rateioDaJanela(const entmat::TEntradaRateio& e, std::vector<entmat::TRateioEntMat>& r)
  {
    return TFEntMat::FAbreRateio(e, r);
  }

protected:
  bool FAbreParcelas(entmat::TParcelasEntMat& parcelas) override
  {
    ++parcelasAbertas;
    if (respostaOk) parcelas = resposta;
    return respostaOk;
  }
};

class ConfirmaCabecalhoJanela : public TesteJanelaEntradaDe<TFEntMatTeste> {
protected:
  void SetUp() override
  {
    TesteJanelaEntradaDe<TFEntMatTeste>::SetUp();
    executar("insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000012', 'BETA INSUMOS', 'S')");
    executar("insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS) values ('001', 'COMPRA', 'S', "
             "'9', '2')");
    executar("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, CODOPER, CODPRAZO, TOTALNF, VENCPARC01, "
             "VLRPARC01, TIPODOCTO1, VENCPARC02, VLRPARC02, TIPODOCTO2, VLRPARC03) values ('01', '000012', "
             "'000000777', '000000000001', '001', '', 300, '2026-12-10', 100, 'NF', '2026-12-20', 200, 'DP', 0)");
    abreEntrada();
  }
  QLineEdit* ed(const char* n) const { return e()->edit(QString::fromLatin1(n)); }
};

TEST_F(ConfirmaCabecalhoJanela, NotaZeradaPrimeiroENadaGravado)
{
  teste::clica(e()->botao("BtInc"));
  processa();
  digitaEm(ed("CodFornec"), QStringLiteral("000012"));
  digitaEm(ed("NumeroNf"), QStringLiteral("000000555"));
  novasMensagens();
  teste::clica(e()->botao("BtOk"));
  processa();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m.first().startsWith(QString::fromUtf8("Atenção! O valor da nota fiscal está zerado."))) << m.first().toStdString();
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 1);
  EXPECT_EQ(e()->estado().Opcao, "I");
  // Only the ICMS base filled passes the check.
  e()->numero(QStringLiteral("BaseIcmNota"))->setValue(10);
  EXPECT_TRUE(e()->FValidaNotaZerada());
}

TEST_F(ConfirmaCabecalhoJanela, ParcelasComPrazoESemPrazo)
{
  e()->estado().Opcao = QStringLiteral("A");
  ed("CodFornec")->setText(QStringLiteral("000012"));
  ed("NumeroNf")->setText(QStringLiteral("000000777"));
  ed("CodOper")->setText(QStringLiteral("001"));
  ed("CodPrazo")->setText(QStringLiteral("030"));
  teste::clica(e()->botao("BtParcelas"));
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Código do prazo informado! \rVocê não pode informar parcelas avulsas!")});
  EXPECT_EQ(e()->parcelasAbertas, 0);

  // Without a term the saved instalments load first (two rows, stopping at
  // the zero value) and the dialog's answer replaces them.
  // The loading clears the window's work values first: the item option and
  // the complete-order mark go with the instalments.
  ed("CodPrazo")->clear();
  e()->estado().OpcaoItens = QStringLiteral("A");
  e()->estado().ImportouOcCompleta = true;
  e()->respostaOk = false;
  teste::clica(e()->botao("BtParcelas"));
  EXPECT_EQ(e()->parcelasAbertas, 1);
  EXPECT_TRUE(e()->estado().OpcaoItens.isEmpty());
  EXPECT_FALSE(e()->estado().ImportouOcCompleta);
  EXPECT_EQ(e()->Parcelas().Venc[0], "10/12/2026");
  EXPECT_EQ(e()->Parcelas().Vlr[1], 200);
  EXPECT_EQ(e()->Parcelas().TipoDocto[1], "DP");
  EXPECT_TRUE(e()->Parcelas().Venc[2].isEmpty());
  EXPECT_EQ(e()->ParcelasAnterior().Vlr[0], 100);

  e()->resposta = e()->Parcelas();
  e()->resposta.Vlr[0] = 150;
  e()->respostaOk = true;
  teste::clica(e()->botao("BtParcelas"));
  EXPECT_EQ(e()->Parcelas().Vlr[0], 150);
  EXPECT_EQ(e()->ParcelasAnterior().Vlr[0], 100);

  // The sum check: 350 typed against a total of 300.
  e()->numero(QStringLiteral("TotalNf"))->setValue(300);
  EXPECT_FALSE(e()->FValidaSomaParcelas());
  e()->numero(QStringLiteral("TotalNf"))->setValue(350.02);
  EXPECT_TRUE(e()->FValidaSomaParcelas());
}

TEST_F(ConfirmaCabecalhoJanela, DialogosDaJanela)
{
  // F12 shows the instalments dialog on a copy of the buffer: Sair keeps it.
  QStringList abertos;
  TExecutorModal::setExecutor([&](QDialog* d) {
    abertos << QString::fromLatin1(d->metaObject()->className());
    return int(QDialog::Rejected);
  });
  entmat::TParcelasEntMat p;
  p.Vlr[0] = 10;
  EXPECT_FALSE(e()->parcelasDaJanela(p));
  EXPECT_EQ(p.Vlr[0], 10);
  // The split dialog comes back with the shares it was given.
  entmat::TEntradaRateio entrada;
  entrada.CodEmpresa = QStringLiteral("01");
  entrada.CodFornec = QStringLiteral("000012");
  entrada.NumeroNF = QStringLiteral("000000777");
  entrada.TotalNfParcelas = 300;
  std::vector<entmat::TRateioEntMat> rateio{{QStringLiteral("1010001"), 300}};
  EXPECT_TRUE(e()->rateioDaJanela(entrada, rateio));
  ASSERT_EQ(rateio.size(), 1u);
  EXPECT_EQ(rateio[0].Valor, 300);
  EXPECT_EQ(abertos, (QStringList{"TFParcelasPagarMateriais", "TFRateioDesp"}));
  TExecutorModal::setExecutor({});
}

// "&Ok" driven on the window from a new entry to the rows written: the header
// typed, the instalments typed in the window's own dialog (F12 forced), the
// header and payables saved; a cash entry writes its cash movement after Yes.
class ConfirmaCabecalhoJanelaCompleta : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    for (const char* s : {
           "update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'",
           "update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)",
           "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'SP')",
           "insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')",
           "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP, GERAPAGAR, ATUALEST, INTCXA, "
           "INFCONTACXA) values ('001', 'COMPRA', 'S', '9', '1', '1102/    ', 'S', 'S', '0', 'N')",
           "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP, GERAPAGAR, ATUALEST, INTCXA, "
           "INFCONTACXA) values ('005', 'A VISTA', 'S', '9', '1', '1102/    ', 'N', 'N', '3', 'N')",
           "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) values ('000', 'A VISTA', 'N')",
           "insert into PCONTAS (CONTACX, DESCRICAO) values ('1010001', 'DESPESAS')",
           "insert into CST (CODTRIBUT) values ('000')",
           "delete from TIPODOC",
           "update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA') matching (TIPODOCTO)",
           "update or insert into MODELOSNF (MODELO, POSSUICHAVE) values ('01', 0) matching (MODELO)",
           "insert into SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) values ('01', '2026-01-01', 'S', 0)",
           "delete from PARACAD",
           "insert into PARACAD (USARLOG) values ('S')",
           "delete from PARAMAT",
           "insert into PARAMAT (EMISSFORAPERCTB, OBRIGATORIOOCENTMAT, CONTACXARAT) values ('S', 'N', '1010001')",
         })
      executar(QString::fromUtf8(s));
    abreEntrada();
  }
  QLineEdit* ed(const char* n) const { return e()->edit(QString::fromLatin1(n)); }
  // A new entry with its header typed.
  void cabecalho(const char* numero, const char* oper, const char* prazo)
  {
    teste::clica(e()->botao("BtInc"));
    processa();
    novasMensagens();
    const std::pair<const char*, const char*> campos[] = {
      {"CodFornec", "000012"}, {"NumeroNf", numero},       {"Serie", "1"},
      {"ModeloNF", "01"},      {"CodOper", oper},          {"CCFOP", "1102"},
      {"CodPrazo", prazo},     {"ContaCxa", "1010001"},    {"CSTIcms", "000"},
      {"Dt_Emissao", "01122026"}, {"Dt_Entrada", "05122026"}, {"TotalNf", "1000"}};
    for (const auto& [n, t] : campos) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(ed(n)->isEnabled());
      digitaEm(ed(n), QString::fromLatin1(t));
    }
    // The supplier's name, which its field's check fills on Enter.
    ed("MostraFornec")->setText(QStringLiteral("BETA INSUMOS"));
    EXPECT_EQ(ed("Dt_Emissao")->text(), QStringLiteral("01/12/2026"));
    EXPECT_DOUBLE_EQ(e()->numero(QStringLiteral("TotalNf"))->Value(), 1000);
  }
  // The carrier 0007, whose supplier 000050 takes the FOB freight payables ("FR").
  void transportadoraComFornecedor()
  {
    executar("insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000050', 'RAPIDO FRETES', 'S', 'SP')");
    executar("insert into TRANSPT (CODTRANSPT, NOME, CODEMFORNECE) values ('0007', 'RAPIDO', '000050')");
    executar("delete from PARAFAT");
    executar("insert into PARAFAT (TIPODOCPAGARFRETE) values ('FR')");
  }
  // A FOB freight bill of 80 by carrier 0007: the value left with Enter opens its fields.
  void freteFob()
  {
    digitaEm(ed("FreteConhec"), QStringLiteral("80"));
    tecla(Qt::Key_Return);
    processa();
    novasMensagens();
    for (const auto& [n, t] : {std::pair{"CifFob", "F"}, {"CodTranspt", "0007"}, {"VencFreteConh", "15122026"},
                               {"NOPConh", "1102"}, {"NumeroConhec", "321"}}) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(ed(n)->isEnabled());
      digitaEm(ed(n), QString::fromLatin1(t));
    }
  }
};

TEST_F(ConfirmaCabecalhoJanelaCompleta, OkComParcelasDoDialogo)
{
  cabecalho("000000555", "001", "");
  int dialogos = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* p = qobject_cast<TFParcelasPagarMateriais*>(d);
    if (!p) {
      ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
      return int(QDialog::Rejected);
    }
    ++dialogos;
    mostra(d);
    // Leaving the first due date opens the second row.
    digitaEm(p->Venc(1), QStringLiteral("10122026"));
    digitaEm(p->Vlr(1), QStringLiteral("400"));
    digitaEm(p->CodTipo(1), QStringLiteral("NF"));
    digitaEm(p->Venc(2), QStringLiteral("20122026"));
    digitaEm(p->Vlr(2), QStringLiteral("600"));
    digitaEm(p->CodTipo(2), QStringLiteral("NF"));
    teste::clica(p->findChild<QPushButton*>(QStringLiteral("BtOk")));
    return d->result();
  });
  // Without instalments the sum check refuses first and nothing is written.
  teste::clica(e()->botao("BtOk"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{entmat::FMsgSomaParcelas()});
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 0);
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("I"));
  // F12: the instalments typed in the dialog; then "&Ok" saves.
  tecla(Qt::Key_F12);
  processa();
  EXPECT_EQ(dialogos, 1);
  teste::clica(e()->botao("BtOk"));
  processa();
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(novasMensagens().filter(QStringLiteral("ATEN")).isEmpty());
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select CODOPER, TOTALNF, VLRPARC01, VLRPARC02 from NFENTRCMAT"),
            QStringList{"001|1000.00|400.00|600.00"});
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select CODDOCTO, VALORDOCTO, SITUACAO from DOCUPAG order by CODDOCTO"),
            (QStringList{"000000555-A|400.00|1", "000000555-B|600.00|1"}));
  EXPECT_EQ(contagem("select count(*) from MOVIMEN"), 0);
  // On to the items of the new entry.
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("C"));
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
}

TEST_F(ConfirmaCabecalhoJanelaCompleta, OkAVistaComCaixa)
{
  cabecalho("000000556", "005", "000");
  TExecutorModal::setExecutor([](QDialog* d) {
    ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  mensagens->responder(true); // "Deseja gerar movimentação de caixa para esta entrada?"
  teste::clica(e()->botao("BtOk"));
  processa();
  const QStringList m = novasMensagens();
  ASSERT_FALSE(m.isEmpty());
  EXPECT_EQ(m.first(), QString::fromUtf8("Deseja gerar movimentação de caixa para esta entrada?"));
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where NUMERONF = '000000556'"), 1);
  EXPECT_EQ(contagem("select count(*) from DOCUPAG"), 0);
  EXPECT_EQ(valor("select VALORMOV from MOVIMEN").toDouble(), 1000);
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("C"));
}

// A FOB freight bill with a value: after the cash question the window asks
// for the carrier's payable, named by the carrier's supplier; Yes writes it
// with the entry, No leaves the entry without it.
TEST_F(ConfirmaCabecalhoJanelaCompleta, OkComFreteFobPergunta)
{
  transportadoraComFornecedor();
  TExecutorModal::setExecutor([](QDialog* d) {
    ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  const QString pergunta = QString::fromUtf8("Você deseja gerar contas a pagar com o valor do frete para o fornecedor\r"
                                             "RAPIDO FRETES.");
  for (const bool sim : {true, false}) {
    SCOPED_TRACE(sim ? "Sim" : "Não");
    const char* numero = sim ? "000000561" : "000000562";
    cabecalho(numero, "005", "000");
    freteFob();
    mensagens->responder(false); // no cash movement
    mensagens->responder(sim);
    teste::clica(e()->botao("BtOk"));
    processa();
    const QStringList m = novasMensagens();
    EXPECT_TRUE(m.contains(pergunta)) << m.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from NFENTRCMAT where NUMERONF = '%1'").arg(numero)), 1);
    EXPECT_EQ(teste::linhasLegiveis(conexao(), QStringLiteral("select d.TIPODOCTO, d.VALORDOCTO, d.DT_VENCIMENTO, "
                                                              "m.VALORMOV, m.TIPOMOV from DOCUPAG d join MOVIPAG m on "
                                                              "m.CODDOCTO = d.CODDOCTO and m.CODFORNEC = d.CODFORNEC "
                                                              "where d.CODDOCTO = '000050%1'")
                                                   .arg(numero)),
              sim ? QStringList{"FR|80.00|15/12/2026|80.00|1"} : QStringList{});
  }
}

// The branch without its cash balance: Yes to the cash question saves the
// entry without its movement and warns why; then the window stands on the
// saved entry, its header closed, the items tab in front.
TEST_F(ConfirmaCabecalhoJanelaCompleta, CaixaSemSaldoEJanelaDepoisDaGravacao)
{
  executar("delete from SALDOST");
  TExecutorModal::setExecutor([](QDialog* d) {
    ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  cabecalho("000000571", "005", "000");
  mensagens->responder(true); // "Deseja gerar movimentação de caixa para esta entrada?"
  ASSERT_TRUE(teste::clica(e()->botao("BtOk")));
  processa();
  const QStringList m = novasMensagens();
  ASSERT_GE(m.size(), 2);
  EXPECT_EQ(m[0], QString::fromUtf8("Deseja gerar movimentação de caixa para esta entrada?"));
  EXPECT_EQ(m[1], QString::fromUtf8("Saldo da empresa 01 não foi inicializado!\r\n"
                                    "Este movimento (R$ 1.000,00) não será realizado!"));
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where NUMERONF = '000000571'"), 1);
  EXPECT_EQ(contagem("select count(*) from MOVIMEN"), 0);
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("C"));
  EXPECT_TRUE(e()->estado().NotaCarregada);
  EXPECT_FALSE(e()->estado().ChaveInformada);
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
  // A new entry without items: the first item's inclusion.
  EXPECT_EQ(e()->estado().OpcaoItens, QStringLiteral("I"));
  const struct {
    const char* nome;
    bool habilitado, visivel;
  } esperado[] = {
    {"BtOk", false, true},        {"BtCancelar", false, true}, {"BtAnterior", false, false},
    {"BtProximo", false, false},  {"BtSair", true, true},      {"BtLista", true, true},
    {"BtInc", true, true},        {"BtAlt", true, true},       {"BtCons", true, true},
    {"BtPesq", true, true},       {"BtExc", true, true},       {"BtConfigurar", true, true},
    {"CodFornec", false, true},   {"NumeroNf", false, true},   {"CodOper", false, true},
    {"TotalNf", false, true},
  };
  for (const auto& x : esperado) {
    SCOPED_TRACE(x.nome);
    QWidget* w = e()->campo(QString::fromLatin1(x.nome));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->isEnabled(), x.habilitado);
    EXPECT_EQ(!w->isHidden(), x.visivel);
  }
}

// The alteration of an entry that has items: "&Ok" saves the header and
// opens the consultation of its items.
TEST_F(ConfirmaCabecalhoJanelaCompleta, AlteracaoComItensAbreAConsulta)
{
  TExecutorModal::setExecutor([](QDialog* d) {
    ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  cabecalho("000000581", "005", "000");
  mensagens->responder(false); // no cash movement
  ASSERT_TRUE(teste::clica(e()->botao("BtOk")));
  processa();
  ASSERT_EQ(contagem("select count(*) from NFENTRCMAT where NUMERONF = '000000581'"), 1);
  executar("insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT) values ('000012', 'LIXA 120', 'FL')");
  executar("insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF) values ('01', "
           "'000000581', '000012', '000012', 10, 100)");
  // Esc leaves the first item's inclusion, Esc again the items tab.
  tecla(Qt::Key_Escape);
  processa();
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->Cabecalho());
  ASSERT_TRUE(teste::clica(e()->botao("BtAlt")));
  processa();
  digitaEm(ed("NumeroNf"), QStringLiteral("000000581"));
  digitaEm(ed("CodFornec"), QStringLiteral("000012"));
  tecla(Qt::Key_Return);
  processa();
  ASSERT_EQ(e()->estado().Opcao, QStringLiteral("A"));
  digitaEm(e()->numero(QStringLiteral("PESOLIQNF")), QStringLiteral("12"));
  novasMensagens();
  mensagens->responder(false); // no cash movement
  ASSERT_TRUE(teste::clica(e()->botao("BtOk")));
  processa();
  EXPECT_EQ(valor("select PESOLIQNF from NFENTRCMAT where NUMERONF = '000000581'").toDouble(), 12);
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("C"));
  EXPECT_EQ(e()->estado().OpcaoItens, QStringLiteral("CItens"));
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
  EXPECT_EQ(ed("CodMat")->text(), QStringLiteral("000012"));
}

// A save refused after the header was written (the carrier's freight
// payable clashing with a document already there): the whole save rolls back
// with the cause, the header stays closed and "&Ok" repeats the save once the
// cause is gone.
TEST_F(ConfirmaCabecalhoJanelaCompleta, FalhaDoFreteERepeticaoDoOk)
{
  transportadoraComFornecedor();
  executar("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, VALORDOCTO, SITUACAO, "
           "NUMORD) values ('01', 'FR', '000050000000573', '000050', '2026-12-30', 10, '1', '000000009999')");
  TExecutorModal::setExecutor([](QDialog* d) {
    ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  cabecalho("000000573", "005", "000");
  freteFob();
  mensagens->responder(false); // no cash movement
  mensagens->responder(true);  // the carrier's payable
  ASSERT_TRUE(teste::clica(e()->botao("BtOk")));
  processa();
  const QStringList m = novasMensagens();
  ASSERT_FALSE(m.isEmpty());
  EXPECT_TRUE(m.last().startsWith(QString::fromUtf8("Ocorreu o seguinte erro durante a gravação!\rMotivo:")))
    << m.last().toStdString();
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 0);
  EXPECT_EQ(contagem("select count(*) from DOCUPAG"), 1);
  EXPECT_EQ(contagem("select count(*) from MOVIPAG"), 0);
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("I"));
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->Cabecalho());
  for (const char* n : {"CodFornec", "NumeroNf", "CodOper", "TotalNf", "CodTranspt", "ChavedeAcesso", "LbChaveAcesso"})
    EXPECT_FALSE(e()->campo(QString::fromLatin1(n))->isEnabled()) << n;
  EXPECT_TRUE(teste::podeClicar(e()->botao("BtOk")));
  EXPECT_TRUE(teste::podeClicar(e()->botao("BtCancelar")));

  executar("delete from DOCUPAG");
  mensagens->responder(false);
  mensagens->responder(true);
  ASSERT_TRUE(teste::clica(e()->botao("BtOk")));
  processa();
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where NUMERONF = '000000573'"), 1);
  EXPECT_EQ(contagem("select count(*) from DOCUPAG where CODDOCTO = '000050000000573'"), 1);
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("C"));
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
}

// The road of a new entry as its user takes it: the header typed by hand and
// confirmed with "&Ok", its first item typed and confirmed on the items tab,
// then "&Finaliza NF", which takes the entry to its fiscal books.
TEST_F(ConfirmaCabecalhoJanelaCompleta, CabecalhoDigitadoItemEFinalizacao)
{
  executar("insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, ALIQPISENT, ALIQCOFINSENT) values ('000012', "
           "'LIXA 120', 'FL', 1.65, 7.6)");
  executar("update CST set TIPOICMSDAPI = '01' where CODTRIBUT = '000'");
  TExecutorModal::setExecutor([](QDialog* d) {
    ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  cabecalho("000000558", "005", "000");
  EXPECT_FALSE(teste::podeClicar(e()->botao("BtFinalizaNf"))); // on the items tab, not shown yet
  mensagens->responder(false); // no cash movement
  ASSERT_TRUE(teste::clica(e()->botao("BtOk")));
  processa();
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where NUMERONF = '000000558'"), 1);
  // The header saved, the items tab opens on the inclusion of the first item.
  ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
  EXPECT_EQ(e()->estado().OpcaoItens, QStringLiteral("I"));
  EXPECT_TRUE(teste::podeClicar(e()->botao("BtOkItens")));
  EXPECT_TRUE(teste::podeClicar(e()->botao("BtFinalizaNf")));
  EXPECT_FALSE(e()->botao("BtOk")->isEnabled());
  novasMensagens();

  digitaEm(ed("CodMat"), QStringLiteral("12"));
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(ed("MostraMaterial")->text(), QStringLiteral("LIXA 120"));
  digitaEm(e()->numero(QStringLiteral("Quantidade")), QStringLiteral("10"));
  digitaEm(e()->numero(QStringLiteral("PrecoNf")), QStringLiteral("100"));
  digitaEm(ed("TipoFisc"), QStringLiteral("1"));
  digitaEm(ed("CST"), QStringLiteral("000"));
  ASSERT_TRUE(teste::clica(e()->botao("BtOkItens")));
  processa();
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select CODMAT, QUANTIDADE, PRECONF from NFENTRIMAT"),
            QStringList{"000012|10.00|100.00"});

  // The totals agree: no message, and the operation's books come next.
  novasMensagens();
  ASSERT_TRUE(teste::clica(e()->botao("BtFinalizaNf")));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaLivrosFiscais());
}


// Showing the items tab checks the header's CFOP pair again: a pair that
// passes shows nothing; one whose CFOP is gone from the register is refused
// with the header check's own warning, on every showing.
TEST_F(ConfirmaCabecalhoJanelaCompleta, AbaDeItensConfereOCfopDoCabecalho)
{
  TExecutorModal::setExecutor([](QDialog* d) {
    ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  cabecalho("000000559", "005", "000");
  mensagens->responder(false); // no cash movement
  ASSERT_TRUE(teste::clica(e()->botao("BtOk")));
  processa();
  ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
  novasMensagens();
  const auto natureza = [this] { return novasMensagens().filter(QStringLiteral("natureza de operação")); };
  const auto aba = [this](QWidget* pagina) {
    QTabBar* barra = e()->PageEntMat()->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(e()->PageEntMat()->indexOf(pagina)).center());
    processa();
  };
  aba(e()->Cabecalho());
  aba(e()->FichaItens());
  ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
  EXPECT_EQ(natureza(), QStringList{});

  // Another workstation removes the CFOP from the register.
  executar("delete from CFOP where CFOP = '1102'");
  aba(e()->Cabecalho());
  aba(e()->FichaItens());
  EXPECT_EQ(natureza(),
            QStringList{QStringLiteral("A natureza de operação \"1102\" não está cadastrada, por isso não pode ser "
                                       "utilizada. Favor utilizar uma natureza de operação que já esteja cadastrada.")});
}

// "Complementa dados NFS" reached from "&Ok" of an electricity bill (model 06)
// and driven as its user does: one step a row, with the messages it shows,
// where the focus stands and the codes in the edits. Cancel keeps the header
// unsaved; the confirmed complement is saved with the header.
TEST_F(ConfirmaCabecalhoJanelaCompleta, ComplementoDaContaDeEnergia)
{
  // The SPED code tables of a new database give way to the case's own rows.
  for (const char* s : {"update or insert into MODELOSNF (MODELO, POSSUICHAVE) values ('06', 0) matching (MODELO)",
                        "delete from SPEDENERGIACCONSUMO", "delete from SPEDENERGIATPLIGACAO",
                        "delete from SPEDENERGIAGTENSAO",
                        "insert into SPEDENERGIACCONSUMO (CODIGO, DESCRICAO) values ('05', 'INDUSTRIAL')",
                        "insert into SPEDENERGIATPLIGACAO (CODIGO, DESCRICAO) values ('1', 'MONOFASICO')",
                        "insert into SPEDENERGIAGTENSAO (CODIGO, DESCRICAO) values ('03', 'A3')"})
    executar(s);
  PRegistraComplementoNFEntMat();
  cabecalho("000000557", "005", "000");
  digitaEm(ed("ModeloNF"), QStringLiteral("06"));
  QDialog* dialogo = nullptr;
  const auto w = [&](const char* n) { return dialogo->findChild<QWidget*>(QString::fromLatin1(n)); };
  const auto le = [&](const char* n) { return dialogo->findChild<QLineEdit*>(QString::fromLatin1(n)); };
  // Typed into the edit and left with Enter.
  const auto digitaEnter = [&](const char* n, const char* t) {
    digitaEm(le(n), QString::fromLatin1(t));
    teclaEm(le(n), Qt::Key_Return);
    processa();
  };
  const auto clica = [&](const char* n) {
    teste::clica(dialogo->findChild<QPushButton*>(QString::fromLatin1(n)));
    processa();
  };
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    QStringList mensagens;
    const char* foco;
    const char* classe, *ligacao, *tensao;
  };
  const std::vector<Passo> passos = {
    {"Ok sem nada", [&] { clica("BtOk"); }, {QString::fromUtf8("Classe de consumo de energia não pode ficar em branco.")},
     "EdtClasseDecons", "", "", ""},
    {"5 vira 05 e a lista o mostra", [&] { digitaEnter("EdtClasseDecons", "5"); }, {}, "ComboConsumoEnergia", "05", "",
     ""},
    {"Ok pede a ligação", [&] { clica("BtOk"); },
     {QString::fromUtf8("Código do tipo de ligação não pode ficar em branco.")}, "EdtCodTipoLigacao", "05", "", ""},
    {"ligação não cadastrada", [&] { digitaEnter("EdtCodTipoLigacao", "9"); },
     {QString::fromUtf8("Código não cadastrado.")}, "EdtCodTipoLigacao", "05", "", ""},
    {"Enter vazio abre a lista", [&] { teclaEm(le("EdtCodTipoLigacao"), Qt::Key_Return); processa(); }, {},
     "ComboTipoLigacao", "05", "", ""},
    {"escolhida na lista", [&] {
       auto* l = qobject_cast<QComboBox*>(w("ComboTipoLigacao"));
       EXPECT_TRUE(l->view()->isVisible());
       teste::escolheNaLista(l, QStringLiteral("MONOFASICO"));
       processa();
     },
     {}, nullptr, "05", "1", ""},
    {"tensão 3", [&] { digitaEnter("EdtCodGrupoTensao", "3"); }, {}, "ComboGrupodeTensao", "05", "1", "03"},
    {"alíquota acima de 100", [&] { digitaEnter("EdtAliqIcms1", "150"); },
     {QString::fromUtf8("Alíquota do icms deve ser menor ou igual a 100.")}, "EdtAliqIcms1", "05", "1", "03"},
    {"Ok com ela", [&] { clica("BtOk"); }, {QString::fromUtf8("Alíquota do icms deve ser menor que 100.")},
     "EdtAliqIcms1", "05", "1", "03"},
    {"alíquota de 100", [&] { digitaEnter("EdtAliqIcms1", "100"); }, {}, nullptr, "05", "1", "03"},
  };
  int vezes = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (!d->inherits("TFCompDadosNF")) {
      ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
      return int(QDialog::Rejected);
    }
    dialogo = d;
    mostra(d);
    novasMensagens();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Complementa dados NFS"));
    auto* abas = d->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    QStringList visiveis;
    for (int i = 0; i < abas->count(); ++i)
      if (abas->isTabVisible(i)) visiveis << abas->tabText(i);
    EXPECT_EQ(visiveis, QStringList{QStringLiteral("Modelo 06")});
    for (const char* b : {"BtOk", "BtCancelar"}) EXPECT_TRUE(teste::podeClicar(d->findChild<QPushButton*>(b))) << b;
    if (vezes++ == 0) {
      // The first time Esc cancels it.
      teclaEm(le("EdtClasseDecons"), Qt::Key_Escape);
      return d->result();
    }
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.nome);
      p.faz();
      if (!d->isVisible()) break;
      EXPECT_EQ(novasMensagens(), p.mensagens);
      if (p.foco) EXPECT_EQ(d->focusWidget() ? d->focusWidget()->objectName() : QString(), QString::fromLatin1(p.foco));
      EXPECT_EQ(le("EdtClasseDecons")->text(), QString::fromLatin1(p.classe));
      EXPECT_EQ(le("EdtCodTipoLigacao")->text(), QString::fromLatin1(p.ligacao));
      EXPECT_EQ(le("EdtCodGrupoTensao")->text(), QString::fromLatin1(p.tensao));
    }
    clica("BtOk");
    EXPECT_FALSE(d->isVisible());
    return d->result();
  });
  mensagens->responder(true); // the cash movement of the cash entry, when asked
  teste::clica(e()->botao("BtOk"));
  processa();
  EXPECT_EQ(vezes, 1);
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where NUMERONF = '000000557'"), 0);
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("I"));
  novasMensagens();
  mensagens->responder(true);
  teste::clica(e()->botao("BtOk"));
  processa();
  EXPECT_EQ(vezes, 2) << novasMensagens().join("|").toStdString() << " conta=" << ed("ContaCxa")->text().toStdString() << " ok=" << e()->botao("BtOk")->isEnabled() << " op=" << e()->estado().Opcao.toStdString();
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select PRODMAT, CLASSECONSUMO, TIPOLIGACAO, GRUPOTENSAO, ALIQICMS from "
                                             "NFENTRCCOMPL where NUMERONF = '000000557'"),
            QStringList{"M|05|1|03|100.00"});
  TExecutorModal::setExecutor({});
  entmat::setFabricaComplementoNF({});
}

// "Rateio de Despesas" reached from "&Ok" of an expense entry whose operation
// asks for a cash account and has none, driven as its user does: one step a
// row, with the messages, the focus, the split total and the shares listed;
// every field but the total open at each step, no way out before the shares
// add up to the invoice total. The shares are saved with the header.
TEST_F(ConfirmaCabecalhoJanelaCompleta, RateioDeDespesasPeloUsuario)
{
  for (const char* s :
       {"insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP, GERAPAGAR, ATUALEST, INTCXA, "
        "INFCONTACXA) values ('007', 'DESPESA', 'S', '9', '1', '1102/    ', 'N', 'N', '0', 'S')",
        "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101001', 'ALUGUEL', 'D')",
        "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101002', 'ENERGIA', 'D')",
        "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101', 'DESPESAS', 'D')",
        "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('2101001', 'VENDAS', 'C')"})
    executar(s);
  cabecalho("000000560", "007", "000");
  ed("ContaCxa")->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(ed("ContaCxa"), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(ed("ContaCxa"), Qt::Key_Delete);
  processa();

  QDialog* dialogo = nullptr;
  const auto le = [&](const char* n) { return dialogo->findChild<QLineEdit*>(QString::fromLatin1(n)); };
  const auto grade = [&] { return dialogo->findChild<QTableWidget*>(QStringLiteral("GridRatDes")); };
  const auto digitaEnter = [&](const char* n, const char* t) {
    digitaEm(le(n), QString::fromUtf8(t));
    teclaEm(le(n), Qt::Key_Return);
    processa();
  };
  const auto naGrade = [&](int linha, int k) {
    const QRect r = grade()->visualItemRect(grade()->item(linha, 0));
    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, r.center());
    teclaEm(grade(), k);
    processa();
  };
  const auto clicaOk = [&] {
    teste::clica(dialogo->findChild<QPushButton*>(QStringLiteral("BtOk")));
    processa();
  };
  const QString menor1000 = QString::fromUtf8("O Total geral está menor que o total da Nota Fiscal. \r"
                                              "Cadastre mais Contas Caixas pois o valor deve ser R$ 1000 .");
  const QString naoCadastrada = QString::fromUtf8("Conta Caixa não cadastrada !");
  const QString exclusao = QString::fromUtf8("Confirma a Exclusão desta Conta Caixa ?");
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    QList<bool> respostas;
    QStringList mensagens;
    const char* foco;
    double total;       // TotGeral
    QStringList contas; // the shares listed
  };
  const std::vector<Passo> passos = {
    {"Ok sem partes", clicaOk, {}, {menor1000}, "ContaCx", 0, {}},
    {"Esc sem partes", [&] { teclaEm(le("ContaCx"), Qt::Key_Escape); processa(); }, {}, {menor1000}, "ContaCx", 0, {}},
    {"conta de quatro dígitos", [&] { digitaEnter("ContaCx", "1101"); }, {}, {naoCadastrada}, "ContaCx", 0, {}},
    {"conta de crédito", [&] { digitaEnter("ContaCx", "2101001"); }, {}, {naoCadastrada}, "ContaCx", 0, {}},
    {"conta de débito", [&] { digitaEnter("ContaCx", "1101001"); }, {}, {}, "TotContaCx", 0, {}},
    {"valor zero", [&] { digitaEnter("TotContaCx", "0"); }, {},
     {QString::fromUtf8("Valor da Conta Caixa deve ser maior que zero !")}, "TotContaCx", 0, {}},
    {"600 na primeira", [&] { digitaEnter("TotContaCx", "600"); }, {}, {}, "ContaCx", 600, {"1101001"}},
    {"a mesma conta de novo", [&] { digitaEnter("ContaCx", "1101001"); digitaEnter("TotContaCx", "100"); }, {},
     {QString::fromUtf8("Já existe uma Despesa de Rateio cadastrada para com\r"
                        "esta conta caixa. Mude a conta caixa para continuar o cadastro !")},
     "ContaCx", 600, {"1101001"}},
    {"um centavo acima do total", [&] { digitaEnter("ContaCx", "1101002"); digitaEnter("TotContaCx", "400,01"); }, {},
     {QString::fromUtf8("O valor total de todas as contas caixa está maior que o total da Nota.\r"
                        "Este valor não pode ser maior que R$ 400 !")},
     "TotContaCx", 600, {"1101001"}},
    {"o total exato", [&] { digitaEnter("TotContaCx", "400"); }, {}, {}, "BtOk", 1000, {"1101001", "1101002"}},
    {"Delete na grade, não", [&] { naGrade(0, Qt::Key_Delete); }, {false}, {exclusao}, nullptr, 1000,
     {"1101001", "1101002"}},
    {"Delete na grade, sim", [&] { naGrade(0, Qt::Key_Delete); }, {true}, {exclusao}, nullptr, 400, {"1101002"}},
    {"Ok abaixo do total", clicaOk, {}, {menor1000}, "ContaCx", 400, {"1101002"}},
    {"600 de novo", [&] { digitaEnter("ContaCx", "1101001"); digitaEnter("TotContaCx", "600"); }, {}, {}, "BtOk", 1000,
     {"1101002", "1101001"}},
  };
  // Open and enabled in every step; the split total is shown, not typed.
  const QStringList abertos = {"ContaCx", "MostraContaCaixa", "TotContaCx", "GridRatDes", "BtOk"};
  int vezes = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (!d->inherits("TFRateioDesp")) {
      ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
      return int(QDialog::Rejected);
    }
    dialogo = d;
    mostra(d);
    novasMensagens();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Rateio de Despesas"));
    EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Texto"))->text(),
              QStringLiteral("<- Este valor deve ser igual a : 1.000,00"));
    const auto confere = [&](const QStringList& contas, double total) {
      for (const QString& n : abertos) {
        QWidget* w = d->findChild<QWidget*>(n);
        EXPECT_TRUE(w && w->isVisible() && w->isEnabled()) << n.toStdString();
      }
      auto* totGeral = d->findChild<TNumEdit*>(QStringLiteral("TotGeral"));
      EXPECT_TRUE(totGeral->isVisible());
      EXPECT_FALSE(totGeral->isEnabled());
      EXPECT_DOUBLE_EQ(totGeral->Value(), total);
      QStringList listadas;
      for (int i = 0; i < grade()->rowCount(); ++i) listadas << grade()->item(i, 0)->text();
      EXPECT_EQ(listadas, contas);
    };
    ++vezes;
    EXPECT_EQ(d->focusWidget(), le("ContaCx"));
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.nome);
      for (bool r : p.respostas) mensagens->responder(r);
      p.faz();
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(novasMensagens(), p.mensagens);
      if (p.foco) EXPECT_EQ(d->focusWidget() ? d->focusWidget()->objectName() : QString(), QString::fromLatin1(p.foco));
      confere(p.contas, p.total);
    }
    clicaOk();
    EXPECT_FALSE(d->isVisible());
    return d->result();
  });
  teste::clica(e()->botao("BtOk"));
  processa();
  EXPECT_EQ(vezes, 1);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select CODEMPRESA, CODFORNEC, NUMERONF, CONTACXA, DT_EMISSAO, "
                                             "DT_ENTRADA, VALOR from RATNFEMAT order by CONTACXA"),
            (QStringList{"01|000012|000000560|1101001|01/12/2026|05/12/2026|600.00",
                         "01|000012|000000560|1101002|01/12/2026|05/12/2026|400.00"}));
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where NUMERONF = '000000560'"), 1);

  TExecutorModal::setExecutor({});
}

} // namespace
