// The individual liquidation window on a real database, driven through its
// widgets: every refusal of a field or of "&Ok" with its exact message and
// nothing written; a full payment through the bank and a partial one through
// the cash book ending in the rows the writer stores; the integration
// switches as the operation type sets them; the grid of open instalments.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "UApoioPagar.h"
#include "UDestinoImpressaoTeste.h"
#include "UVerificaLayout.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/sessao/USessao.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/liquidation/UFLiqIndiv.h"
#include "payables/liquidation/UFliqDocRecAbertos.h"
#include "finance/rateio/UFRateioDespPag.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QCheckBox>
#include <QTableWidget>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>
#include <functional>

namespace {

const QString kLjVerifique = QStringLiteral("\rVerifique o tipo de operação ou as permissões do usuário.");

} // namespace

class LjLiquidacao : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (OPLIQDOCPAGAR, PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, "
           "PREDATADOLANCAMOVIBAN, EMITERECIBOLIQIND) VALUES ('010', 'N', 'N', 'S', 'N', 'N', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO', '11222333000181')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('01', 'REAL', 'R$')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, GERACTB, STNFNAODESTACA) "
           "VALUES ('001', 'COMPRAS', '5', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('010', 'LIQ BANCO', '6', '2', '1', '1', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('011', 'LIQ CAIXA', '6', '1', '2', '1', 'N', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('012', 'LIQ PERGUNTA', '6', '3', '3', '3', 'S', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('01', 'CHEQUE', 'B', '007')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00001', '35503', 'CENTRO')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0000019', 'DESPESAS', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0000011', 'FORNECEDORES', 'D')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    TGravaDocumentoPagarBO(conexao()).FIncluir(pgDocumentoManual());
  }

  TFLiqIndiv* abreJanela() { return abre<TFLiqIndiv>([] { return new TFLiqIndiv(); }); }
  TFLiqIndiv* liq() { return static_cast<TFLiqIndiv*>(janela.data()); }
  TNumEdit* num(const char* nome) { return janela->findChild<TNumEdit*>(QString::fromLatin1(nome)); }
  QCheckBox* chk(const char* nome) { return janela->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  // Types into the field as the user does and leaves it with Enter.
  void preenche(const char* nome, const QString& texto)
  {
    QLineEdit* e = ed(nome);
    ASSERT_NE(e, nullptr) << nome;
    ASSERT_TRUE(e->isEnabled()) << nome;
    e->setFocus();
    e->selectAll();
    tecla(Qt::Key_Backspace);
    digita(texto);
    teclaEm(e, Qt::Key_Return);
  }

  // The payable NF100 shown for operation `oper`.
  void mostraDocumento(const QString& oper = "010")
  {
    preenche("CodOper", oper);
    preenche("CodFornec", "7");
    preenche("TipoDocto", "DP");
    preenche("CodDocto", "NF100");
    ASSERT_TRUE(liq()->documentoMostrado()) << novasMensagens().join(" | ").toStdString();
  }

  // A full bank payment typed, not yet confirmed.
  void preencheBanco()
  {
    mostraDocumento("010");
    preenchePagamentoBanco();
  }
  // The payment by cheque CH555 of the payable shown, typed.
  void preenchePagamentoBanco()
  {
    preenche("Dt_Pagto", "08032024");
    preenche("CodForma", "01");
    preenche("CodBanco", "1");
    preenche("CodAgen", "1");
    preenche("Conta", "12345");
    preenche("NumDocPgto", "CH555");
    num("ValorPago")->setValue(100);
  }

  int liquidacoes() { return contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"); }
};

TEST_F(LjLiquidacao, LiquidacaoTotalPeloBancoGravaOsMovimentos)
{
  abreJanela();
  preencheBanco();
  // Entering the amount paid proposes the open amount.
  num("ValorPago")->clear();
  num("ValorPago")->setFocus();
  processa();
  EXPECT_DOUBLE_EQ(num("ValorPago")->Value(), 100.0);
  // Entering it again proposes the open amount whatever it holds.
  num("ValorPago")->setValue(60);
  num("ValorDesc")->setFocus();
  num("ValorPago")->setFocus();
  processa();
  EXPECT_DOUBLE_EQ(num("ValorPago")->Value(), 100.0);
  EXPECT_EQ(ed("CodMoeda")->text(), "01");
  EXPECT_EQ(ed("CodBanco")->text(), "0001");
  EXPECT_EQ(ed("CodAgen")->text(), "00001");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_FALSE(liq()->documentoMostrado());
  EXPECT_EQ(ed("CodOper")->text(), "010");
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORPAGO, VALORDESC, JUROSMULTA FROM DOCUPAG WHERE CODDOCTO = 'NF100'"),
            QStringList{"2|100.00|0.00|0.00"});
  EXPECT_EQ(linhas("SELECT NUMORD, TIPOMOV, VALORMOV, DT_MOVIMENTO, CODOPER, CODFORMAPGTO, CODBANCOPGTO, "
                   "CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, CONTACXA FROM MOVIPAG WHERE TIPOMOV = '4'"),
            QStringList{liq()->ultimoNumOrd() + "|4|100.00|2024-03-08|010|01|0001|00001|12345|CH555|0000019"});
  EXPECT_EQ(linhas("SELECT CODBANCO, CODAGEN, CONTA, NUMDOC, VALORMOV, NUMORD FROM MOVIBAN"),
            QStringList{"0001|00001|12345|CH555|100.00|" + liq()->ultimoNumOrd()});
  EXPECT_EQ(linhas("SELECT NUMCHEQUE, VALORCHEQUE FROM CHEMITI"), QStringList{"CH555|100.00"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 0);
}

TEST_F(LjLiquidacao, LiquidacaoParcialPeloCaixaDeixaODocumentoParcial)
{
  abreJanela();
  mostraDocumento("011");
  EXPECT_FALSE(ed("CodBanco")->isEnabled());
  EXPECT_TRUE(ed("ContaCxa")->isEnabled());
  preenche("Dt_Pagto", "08032024");
  preenche("CodForma", "02");
  num("JurosMulta")->setValue(2);
  num("ValorDesc")->setValue(5);
  num("ValorPago")->setValue(60);
  preenche("ContaCxa", "0000011");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORPAGO, VALORDESC, JUROSMULTA FROM DOCUPAG WHERE CODDOCTO = 'NF100'"),
            QStringList{"3|60.00|5.00|2.00"});
  EXPECT_EQ(linhas("SELECT TIPOMOV, VALORMOV, CODFORMAPGTO, CONTACXA FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"),
            QStringList{"5|60.00|02|0000011"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIBAN"), 0);
  EXPECT_EQ(linhas("SELECT CONTACX, DC, VALORMOV FROM MOVIMEN"), QStringList{"0000011|D|60.00"});

  // The rest, now 100 - 5 - 60 + 2 = 37.00, is what is open next time.
  mostraDocumento("011");
  EXPECT_DOUBLE_EQ(num("ValorDocto")->Value(), 37.0);
  preenche("Dt_Pagto", "09032024");
  preenche("CodForma", "02");
  num("ValorPago")->setValue(37.01);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(),
            QStringList{"Valor pago não pode ser maior que o valor aberto, mais juros/multa menos desconto."});
  num("ValorPago")->setValue(37);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(linhas("SELECT SITUACAO FROM DOCUPAG WHERE CODDOCTO = 'NF100'"), QStringList{"2"});
}

// What "&Ok" refuses, from a full bank payment that would pass.
TEST_F(LjLiquidacao, RecusasDaConfirmacaoNadaGravam)
{
  struct Caso {
    const char* nome;
    std::function<void()> altera;
    QString mensagem;
  };
  const QList<Caso> casos = {
    {"valor zero", [this] { num("ValorPago")->setValue(0); }, "O valor pago não pode ser zero."},
    {"um centavo a mais", [this] { num("ValorPago")->setValue(100.01); },
     "Valor pago não pode ser maior que o valor aberto, mais juros/multa menos desconto."},
    {"desconto maior que o aberto", [this] { num("ValorDesc")->setValue(100.5); },
     "Valor desconto não pode ser maior que o valor aberto."},
    {"pagamento depois do movimento", [this] { ed("Dt_Pagto")->setText("11/03/2024"); },
     "Data de pagamento não pode ser superior a data do movimento."},
    {"pagamento antes da emissão", [this] { ed("Dt_Pagto")->setText("29/02/2024"); },
     "Data de pagamento não pode ser inferior a data de emissão."},
    {"pagamento vazio", [this] { ed("Dt_Pagto")->clear(); }, "Data de pagamento é dado obrigatório."},
    {"moeda inexistente", [this] { ed("CodMoeda")->setText("09"); }, "Código de moeda não encontrado."},
    {"forma vazia", [this] { ed("CodForma")->clear(); }, "Forma de pagamento é dado obrigatório."},
    {"forma inexistente", [this] { ed("CodForma")->setText("77"); },
     "Forma de pagamento não cadastrada."},
    {"forma de caixa com banco", [this] { ed("CodForma")->setText("02"); },
     "Tipo de operação obriga integração bancária.\rForma de pagamento incompatível."},
    {"banco vazio", [this] { ed("CodBanco")->clear(); }, "Banco é dado obrigatório."},
    {"banco inexistente", [this] { ed("CodBanco")->setText("0999"); }, "Código não cadastrado."},
    {"agência vazia", [this] { ed("CodAgen")->clear(); }, "Agência é dado obrigatório."},
    {"agência inexistente", [this] { ed("CodAgen")->setText("00009"); }, "Agência não cadastrada."},
    {"conta inexistente", [this] { ed("Conta")->setText("99999"); }, "Conta não cadastrada."},
    {"conta de outra empresa",
     [this] { executar("UPDATE CONTAS SET CODEMPRESA = '02'"); },
     "A empresa desta conta é diferente da empresa atual."},
    {"número do documento vazio", [this] { ed("NumDocPgto")->clear(); }, "Documento é dado obrigatório."},
    {"documento alterado por outro usuário",
     [this] { executar("UPDATE DOCUPAG SET SITUACAO = '5' WHERE CODDOCTO = 'NF100'"); },
     "Não será possível liquidar este título, pois o mesmo já foi alterado por outro usuário. Pesquise o título "
     "novamente."},
    // Its value altered in another window: not paid in part on the old figure.
    {"valor alterado por outro usuário",
     [this] { executar("UPDATE DOCUPAG SET VALORDOCTO = 120 WHERE CODDOCTO = 'NF100'"); },
     "Não será possível liquidar este título, pois o mesmo já foi alterado por outro usuário. Pesquise o título "
     "novamente."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    abreJanela();
    preencheBanco();
    novasMensagens();
    c.altera();
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem});
    EXPECT_TRUE(liq()->documentoMostrado());
    EXPECT_EQ(liquidacoes(), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIBAN"), 0);
    executar("UPDATE DOCUPAG SET SITUACAO = '1', VALORDOCTO = 100");
    executar("UPDATE CONTAS SET CODEMPRESA = '01'");
    janela->close();
    delete janela.data();
    processa();
  }
}

// A cash payment of a branch whose cash balance was never started: the cash
// book's warning, then plainly that the payment was not recorded; nothing is
// written and the payable stays shown as it was.
TEST_F(LjLiquidacao, CaixaSemSaldoIniciadoDizQueOPagamentoNaoFoiRegistrado)
{
  executar("DELETE FROM SALDOST");
  abreJanela();
  mostraDocumento("011");
  preenche("Dt_Pagto", "08032024");
  preenche("CodForma", "02");
  num("ValorPago")->setValue(100);
  preenche("ContaCxa", "0000011");
  novasMensagens();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{"Saldo desta empresa não foi inicializado!\rO movimento de caixa não será "
                                          "realizado!\r\rO pagamento não foi registrado: o saldo de caixa desta "
                                          "empresa não foi inicializado."});
  EXPECT_TRUE(liq()->documentoMostrado());
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF100'"), QStringList{"1|0.00"});
  EXPECT_EQ(liquidacoes(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 0);
}

// The writing itself failing (the database refusing the movement): the
// error box with the cause, nothing written, the fields as typed and "&Ok"
// disabled until a payable is shown again.
TEST_F(LjLiquidacao, FalhaDaGravacaoMostraOErroEDesligaOOk)
{
  executar("CREATE EXCEPTION LJ_RECUSADO 'gravacao recusada'");
  executar("CREATE TRIGGER LJ_FALHA FOR MOVIPAG BEFORE INSERT AS BEGIN IF (NEW.NUMDOCPGTO = 'CH555') THEN "
           "EXCEPTION LJ_RECUSADO; END");
  abreJanela();
  preencheBanco();
  novasMensagens();
  const int antes = mensagens->caixas().size();
  teste::clica(bt("BtOk"));
  ASSERT_EQ(mensagens->caixas().size(), antes + 1);
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Erro);
  EXPECT_TRUE(mensagens->caixas().last().texto.contains("gravacao recusada"))
    << mensagens->caixas().last().texto.toStdString();
  EXPECT_TRUE(liq()->documentoMostrado());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_EQ(ed("NumDocPgto")->text(), "CH555");
  EXPECT_EQ(liquidacoes(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIBAN"), 0);
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF100'"), QStringList{"1|0.00"});
  // Shown again, the payable can be paid (by another cheque).
  novasMensagens();
  teste::clica(bt("BtCancel"));
  preencheBanco();
  preenche("NumDocPgto", "CH556");
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(liquidacoes(), 1);
}

// What the header fields refuse when left with Enter.
TEST_F(LjLiquidacao, RecusasDoCabecalho)
{
  for (const char* codigo : {"PAGO", "BORDERO", "COMAP"}) TGravaDocumentoPagarBO(conexao()).FIncluir(pgDocumentoManual(codigo));
  pgLiquidaPorInteiro(conexao(), "CODDOCTO = 'PAGO'");
  executar("UPDATE DOCUPAG SET NUMEROAP = 'BD0001' WHERE CODDOCTO = 'BORDERO'");
  executar("UPDATE DOCUPAG SET NUMEROAP = 'AP0001' WHERE CODDOCTO = 'COMAP'");
  struct Caso {
    const char* campo;
    QString texto;
    QString mensagem;
  };
  const QList<Caso> casos = {
    {"CodOper", "099", "Tipo de operação não cadastrada." + kLjVerifique},
    {"CodOper", "1", "Tipo de operação inválido." + kLjVerifique},
    {"CodFornec", "99", "Fornecedor não encontrado."},
    {"TipoDocto", "XX", "Tipo de documento não encontrado."},
    {"CodDocto", "NAOHA", "Documento não cadastrado."},
    {"CodDocto", "PAGO", "Documento já liquidado."},
    {"CodDocto", "BORDERO", "Foi emitido um borderô para este documento. \rPara liquidá-lo você deverá liquidar o "
                            "borderô. \rA opção que irá atender-lhe, será a liquiação em lote. "},
  };
  abreJanela();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    teste::clica(bt("BtCancel"));
    novasMensagens();
    if (QString::fromLatin1(c.campo) != "CodOper") preenche("CodFornec", "7");
    if (QString::fromLatin1(c.campo) == "CodDocto") preenche("TipoDocto", "DP");
    preenche(c.campo, c.texto);
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem});
    EXPECT_FALSE(liq()->documentoMostrado());
  }
  // A payment authorisation issued ("AP...") is no bordero; the document is
  // found whatever the case its code is stored in.
  for (const char* guardado : {"COMAP", "ComAp"}) {
    SCOPED_TRACE(guardado);
    for (const char* tabela : {"DOCUPAG", "MOVIPAG"})
      executar(QStringLiteral("UPDATE %1 SET CODDOCTO = '%2' WHERE UPPER(CODDOCTO) = 'COMAP'").arg(tabela, guardado));
    teste::clica(bt("BtCancel"));
    preenche("CodFornec", "7");
    preenche("TipoDocto", "DP");
    preenche("CodDocto", "COMAP");
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_TRUE(liq()->documentoMostrado());
  }
  EXPECT_EQ(liquidacoes(), 1) << "only PAGO's, paid before";
}

// The switches as the operation type's INTBAN, INTCXA and INTPREDATA set them.
TEST_F(LjLiquidacao, ChavesDeIntegracaoPelaOperacao)
{
  struct Caso {
    QString oper;
    // visible, ticked, enabled of Caixa, Bancos, PreData
    QString esperado;
  };
  const QList<Caso> casos = {
    {"010", "Caixa:---|Bancos:VM-|PreData:---"},
    {"011", "Caixa:VM-|Bancos:---|PreData:---"},
    {"012", "Caixa:V-H|Bancos:V-H|PreData:V-H"},
    {"099", "Caixa:---|Bancos:---|PreData:---"},
  };
  abreJanela();
  auto estado = [this] {
    QStringList r;
    for (const char* n : {"ChkCaixa", "ChkBancos", "ChkPreData"}) {
      QCheckBox* c = chk(n);
      r << QString::fromLatin1(n).mid(3) + ":" + (c->isVisible() ? "V" : "-") + (c->isChecked() ? "M" : "-") +
             (c->isEnabled() ? "H" : "-");
    }
    return r.join('|');
  };
  for (const Caso& c : casos) {
    ed("CodOper")->setText(c.oper);
    EXPECT_EQ(estado(), c.esperado) << c.oper.toStdString();
  }

  // "Ask": the bank fields open only while the switch is ticked, and the
  // payment methods offered follow it.
  mostraDocumento("012");
  EXPECT_FALSE(ed("CodBanco")->isEnabled());
  chk("ChkBancos")->click();
  EXPECT_TRUE(ed("CodBanco")->isEnabled());
  EXPECT_TRUE(ed("NumDocPgto")->isEnabled());
  EXPECT_FALSE(ed("DataEntr")->isEnabled());
  preenche("CodForma", "02");
  EXPECT_EQ(novasMensagens(), QStringList{"Tipo de operação obriga integração bancária.\rForma de pagamento incompatível."});
  chk("ChkBancos")->click();
  EXPECT_FALSE(ed("CodBanco")->isEnabled());
  chk("ChkPreData")->click();
  EXPECT_TRUE(ed("CodBanco")->isEnabled());
  EXPECT_TRUE(ed("DataEntr")->isEnabled());
}

// A code matching two instalments opens the grid; only open ones are listed.
TEST_F(LjLiquidacao, GradeDeParcelasAbertas)
{
  TGravaDocumentoPagarBO(conexao()).FIncluir(pgDocumentoManual("NF100", "NF"));
  TGravaDocumentoPagarBO(conexao()).FIncluir(pgDocumentoManual("NF200"));
  executar("UPDATE DOCUPAG SET SITUACAO = '4' WHERE CODDOCTO = 'NF200'");
  abreJanela();
  preenche("CodFornec", "7");
  preenche("CodDocto", "NF100");
  auto* grade = janela->findChild<QTableWidget*>("SgVencFor");
  ASSERT_TRUE(grade->isVisible());
  ASSERT_EQ(grade->rowCount(), 2);
  QStringList tipos;
  for (int l = 0; l < grade->rowCount(); ++l)
    tipos << grade->item(l, 0)->text() + "|" + grade->item(l, 1)->text() + "|" + grade->item(l, 2)->text();
  tipos.sort();
  EXPECT_EQ(tipos, (QStringList{"DP|NF100|100,00", "NF|NF100|100,00"}));
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_TRUE(bt("BtSair")->isEnabled());
  const int linhaNf = grade->item(0, 0)->text() == "NF" ? 0 : 1;
  grade->setCurrentCell(linhaNf, 0);
  teclaEm(grade, Qt::Key_Return);
  EXPECT_FALSE(grade->isVisible());
  EXPECT_TRUE(liq()->documentoMostrado());
  EXPECT_EQ(ed("TipoDocto")->text(), "NF");

  // F12 lists the supplier's open instalments only (NF200 is cancelled).
  teste::clica(bt("BtCancel"));
  preenche("CodFornec", "7");
  ed("CodDocto")->setFocus();
  teclaEm(ed("CodDocto"), Qt::Key_F12);
  EXPECT_EQ(grade->rowCount(), 2);
}

// F12 over a supplier with many open instalments: the grid, at least 430 by
// 167 and within the page, shows six rows whole and every column uncut.
TEST_F(LjLiquidacao, GradeDeParcelasMostraSuasLinhasInteiras)
{
  for (int i = 1; i <= 7; ++i) {
    TDocumentoEntradaPagar d = pgDocumentoManual(QStringLiteral("NF-LONGA-%1").arg(i, 6, 10, QLatin1Char('0')));
    d.ValorDocto = 1234567.89;
    TGravaDocumentoPagarBO(conexao()).FIncluir(d);
  }
  abreJanela();
  preenche("CodFornec", "7");
  teste::clica(bt("BtVencFor"));
  processa();
  auto* grade = janela->findChild<QTableWidget*>("SgVencFor");
  ASSERT_TRUE(grade->isVisible());
  ASSERT_EQ(grade->rowCount(), 8);
  EXPECT_GE(grade->width(), 430);
  EXPECT_GE(grade->height(), 167);
  const QRect pagina = grade->parentWidget()->rect();
  EXPECT_TRUE(pagina.contains(grade->geometry())) << "grade fora da página";
  for (int l = 0; l < 6; ++l) {
    const QRect r = grade->visualRect(grade->model()->index(l, 0));
    EXPECT_TRUE(grade->viewport()->rect().contains(r)) << "linha " << l;
  }
  EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
  for (int c = 0; c < grade->columnCount(); ++c) {
    EXPECT_GE(grade->columnWidth(c), grade->horizontalHeader()->sectionSizeHint(c)) << c;
    EXPECT_GE(grade->columnWidth(c), static_cast<QAbstractItemView*>(grade)->sizeHintForColumn(c)) << c;
  }
  EXPECT_EQ(teste::problemasDeLayout(janela), QStringList{});
  EXPECT_EQ(foco(), grade);
}

// The switches come and go with the operation type, the fields stay put.
TEST_F(LjLiquidacao, EscolherAOperacaoNaoMoveOsCampos)
{
  abreJanela();
  const auto posicoes = [this] {
    QStringList r;
    for (QWidget* w : janela->findChildren<QWidget*>())
      if (!w->objectName().isEmpty() && !qobject_cast<QCheckBox*>(w) && w->isVisible())
        r << w->objectName() + "@" + QString::number(w->mapTo(janela, QPoint(0, 0)).x()) + "," +
               QString::number(w->mapTo(janela, QPoint(0, 0)).y()) + " " + QString::number(w->width()) + "x" +
               QString::number(w->height());
    r.sort();
    return r;
  };
  const QStringList antes = posicoes();
  for (const char* oper : {"011", "012", "099", "010"}) {
    preenche("CodOper", oper);
    novasMensagens();
    processa();
    EXPECT_EQ(posicoes(), antes) << oper;
  }
}

// A refused payment date takes the focus back to it, whatever the refusal,
// with the refused date selected: what the user types next replaces it; only
// a date outside the cash period is emptied. A refused payment method is
// emptied, with its list.
TEST_F(LjLiquidacao, RecusasDaDataEDaFormaDePagamentoVoltamAoCampo)
{
  const struct {
    const char* oper;
    const char* data;
    QString mensagem;
    const char* fica;  // the field's text after the message, all of it selected unless emptied
    const char* antes = nullptr;  // run before the payable is shown
  } datas[] = {
    {"010", "11032024", "Data de pagamento não pode ser superior a data do movimento.", "11/03/2024"},
    {"010", "31022024", "Data inválida.", "31/02/2024"},
    {"010", "", "Data de pagamento é dado obrigatório.", "//"},
    // Before the issue date: that refusal comes before the cash period's.
    {"011", "29022024", "Data de pagamento não pode ser inferior a data de emissão.", "29/02/2024"},
    // Outside the cash period: its warning, and the date emptied.
    {"011", "29022024", FMsgPeriodoCaixa(), "//", "UPDATE PARAPAG SET PERMITELIQDATAINFEMISSAO = 'S'"},
    {"011", "04032024", FMsgPeriodoCaixa(), "//", "UPDATE PERICXA SET DATAINI = '2024-03-05'"},
    // The first and the last day of the period pass.
    {"011", "05032024", {}, "05/03/2024", "UPDATE PERICXA SET DATAINI = '2024-03-05', DATAFIM = '2024-03-08'"},
    {"011", "08032024", {}, "08/03/2024", "UPDATE PERICXA SET DATAINI = '2024-03-05', DATAFIM = '2024-03-08'"},
  };
  for (const auto& c : datas) {
    SCOPED_TRACE(std::string(c.oper) + " " + c.data);
    executar("UPDATE PARAPAG SET PERMITELIQDATAINFEMISSAO = 'N'");
    executar("UPDATE PERICXA SET DATAINI = '2024-03-01', DATAFIM = '2024-03-31'");
    if (c.antes) executar(QString::fromLatin1(c.antes));
    abreJanela();
    mostraDocumento(c.oper);
    novasMensagens();
    preenche("Dt_Pagto", c.data);
    const QStringList m = novasMensagens();
    EXPECT_EQ(ed("Dt_Pagto")->text().toStdString(), c.fica);
    if (c.mensagem.isEmpty()) {
      EXPECT_EQ(m, QStringList{});
      EXPECT_NE(foco(), ed("Dt_Pagto"));
    } else {
      EXPECT_EQ(m, QStringList{c.mensagem});
      EXPECT_EQ(foco(), ed("Dt_Pagto"));
    }
    if (QString::fromLatin1(c.fica) != "//" && !c.mensagem.isEmpty()) {
      EXPECT_EQ(ed("Dt_Pagto")->selectedText(), ed("Dt_Pagto")->text());
      // Retyped at once, the new date replaces the refused one.
      digita("08032024");
      EXPECT_EQ(ed("Dt_Pagto")->text(), "08/03/2024");
    }
    janela->close();
    delete janela.data();
    processa();
  }
  abreJanela();
  const struct {
    const char* forma;
    QString mensagem;
  } formas[] = {
    {"99", "Forma de pagamento não cadastrada."},
    {"02", "Tipo de operação obriga integração bancária.\rForma de pagamento incompatível."},
  };
  for (const auto& c : formas) {
    SCOPED_TRACE(c.forma);
    teste::clica(bt("BtCancel"));
    mostraDocumento("010");
    preenche("Dt_Pagto", "08032024");
    novasMensagens();
    preenche("CodForma", c.forma);
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem});
    EXPECT_EQ(ed("CodForma")->text(), "");
    EXPECT_EQ(janela->findChild<QComboBox*>("MostraForma")->currentText(), "");
    EXPECT_EQ(foco(), ed("CodForma"));
  }
  // Chosen in its list and left with Enter, the method is checked the same way
  // (bank and cash both ticked: every method is offered).
  teste::clica(bt("BtCancel"));
  mostraDocumento("012");
  chk("ChkBancos")->click();
  chk("ChkCaixa")->click();
  preenche("Dt_Pagto", "08032024");
  novasMensagens();
  auto* lista = janela->findChild<QComboBox*>("MostraForma");
  lista->setFocus();
  lista->setCurrentIndex(lista->findText("DINHEIRO"));
  emit lista->activated(lista->currentIndex());
  lista->setFocus();
  teclaEm(lista, Qt::Key_Return);
  EXPECT_EQ(novasMensagens(),
            QStringList{"Tipo de operação obriga integração bancária.\rForma de pagamento incompatível."});
  EXPECT_EQ(ed("CodForma")->text(), "");
  EXPECT_EQ(lista->currentText(), "");
  EXPECT_EQ(foco(), ed("CodForma"));
}

// The pre-dated cheque (operation "012" with its switch ticked) and the cash
// book (operation "011"): refusals with nothing written, then the pre-dated
// payment that passes with the entry date equal to the payment date.
TEST_F(LjLiquidacao, PreDatadoECaixa)
{
  struct Caso {
    const char* nome;
    QString oper;
    std::function<void()> altera;
    QString mensagem;
  };
  const QString foraDoPeriodo = FMsgPeriodoCaixa();
  const QList<Caso> casos = {
    {"entrada antes do pagamento", "012", [this] { ed("DataEntr")->setText("07/03/2024"); },
     "Data de entrada do cheque não pode ser inferior a data do movimento."},
    {"entrada vazia", "012", [this] { ed("DataEntr")->clear(); }, "Data de entrada é dado obrigatório."},
    {"cheque sem número", "012", [this] { ed("NumDocPgto")->clear(); }, "O Nº do cheque é dado obrigatório."},
    {"cheque já existente", "012",
     [this] {
       executar("INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE) "
                "VALUES ('02', '0001', '00001', '12345', 'CH555', 10)");
     },
     "Este cheque já existe, favor informar outro."},
    {"pagamento fora do período do caixa", "011",
     [this] { executar("UPDATE PERICXA SET DATAINI = '2024-03-09'"); }, foraDoPeriodo},
    {"caixa sem período", "011", [this] { executar("DELETE FROM PERICXA"); },
     "Atenção: Não existe período de lançamento do caixa para a empresa 01.\rVerifique o período de lançamento no "
     "livro caixa."},
    {"conta caixa inexistente", "011", [this] { ed("ContaCxa")->setText("0000099"); }, "Conta caixa não cadastrada."},
    {"conta caixa vazia", "011", [this] { ed("ContaCxa")->clear(); }, "Conta caixa é dado obrigatório."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    abreJanela();
    mostraDocumento(c.oper);
    preenche("Dt_Pagto", "08032024");
    if (c.oper == "012") {
      chk("ChkPreData")->click();
      preenche("CodForma", "01");
      preenche("CodBanco", "1");
      preenche("CodAgen", "1");
      preenche("Conta", "12345");
      preenche("NumDocPgto", "CH555");
      preenche("DataEntr", "08032024");
    } else {
      preenche("CodForma", "02");
    }
    num("ValorPago")->setValue(100);
    novasMensagens();
    c.altera();
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem});
    EXPECT_EQ(liquidacoes(), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 0);
    executar("DELETE FROM PREDATA");
    executar("DELETE FROM PERICXA");
    executar("INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')");
    janela->close();
    delete janela.data();
    processa();
  }

  abreJanela();
  mostraDocumento("012");
  preenche("Dt_Pagto", "08032024");
  chk("ChkPreData")->click();
  preenche("CodForma", "01");
  preenche("CodBanco", "1");
  preenche("CodAgen", "1");
  preenche("Conta", "12345");
  preenche("NumDocPgto", "CH777");
  preenche("DataEntr", "08032024");
  num("ValorPago")->setValue(100);
  novasMensagens();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(linhas("SELECT CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_ENTRADA, VLRCHEQUE FROM PREDATA"),
            QStringList{"0001|00001|12345|CH777|2024-03-08|100.00"});
  EXPECT_EQ(linhas("SELECT SITUACAO FROM DOCUPAG WHERE CODDOCTO = 'NF100'"), QStringList{"2"});
}

// Esc on the grid leaves it, clearing the supplier.
TEST_F(LjLiquidacao, EscNaGradeLimpaOFornecedor)
{
  abreJanela();
  preenche("CodFornec", "7");
  teste::clica(bt("BtVencFor"));
  auto* grade = janela->findChild<QTableWidget*>("SgVencFor");
  ASSERT_TRUE(grade->isVisible());
  EXPECT_FALSE(ed("CodFornec")->isEnabled());
  teclaEm(grade, Qt::Key_Escape);
  EXPECT_FALSE(grade->isVisible());
  EXPECT_TRUE(ed("CodFornec")->isEnabled());
  EXPECT_EQ(ed("CodFornec")->text(), "");
  EXPECT_TRUE(janela->isVisible());
}

// The grid reached while a payable is shown (its operation refused at "&Ok"
// puts the default one back, which enables F12): Esc gives every control back
// as it was and focuses the payment date; the payable stays shown.
TEST_F(LjLiquidacao, EscNaGradeComFornecedorTravadoVoltaAoDocumento)
{
  abreJanela();
  mostraDocumento("011");
  preenche("Dt_Pagto", "08032024");
  executar("UPDATE CDOPERC SET ATIVO = 'N' WHERE CODOPER = '011'");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{"Tipo de operação não cadastrada." + kLjVerifique});
  ASSERT_EQ(ed("CodOper")->text(), "010");
  ASSERT_FALSE(ed("CodFornec")->isEnabled());
  QStringList nomes;
  QList<bool> antes;
  for (QWidget* w : janela->findChildren<QWidget*>())
    if (!w->objectName().isEmpty() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                       qobject_cast<QComboBox*>(w))) {
      nomes << w->objectName();
      antes << w->isEnabled();
    }
  ASSERT_TRUE(bt("BtVencFor")->isEnabled());
  ed("Dt_Pagto")->setFocus();
  teclaEm(ed("Dt_Pagto"), Qt::Key_F12);
  auto* grade = janela->findChild<QTableWidget*>("SgVencFor");
  ASSERT_TRUE(grade->isVisible());
  EXPECT_FALSE(ed("Dt_Pagto")->isEnabled());
  teclaEm(grade, Qt::Key_Escape);
  EXPECT_FALSE(grade->isVisible());
  EXPECT_TRUE(janela->isVisible());
  for (int i = 0; i < nomes.size(); ++i) {
    QWidget* w = janela->findChild<QWidget*>(nomes[i]);
    EXPECT_EQ(w->isEnabled(), antes[i]) << nomes[i].toStdString();
  }
  EXPECT_EQ(foco(), ed("Dt_Pagto"));
  EXPECT_EQ(ed("CodFornec")->text(), "000007");
  EXPECT_EQ(ed("CodDocto")->text(), "NF100");
  EXPECT_EQ(ed("Dt_Pagto")->text(), "08/03/2024");
  EXPECT_TRUE(liq()->documentoMostrado());
  EXPECT_EQ(novasMensagens(), QStringList{});

  // Choosing in the grid instead reads the instalment afresh.
  ed("Dt_Pagto")->setFocus();
  teclaEm(ed("Dt_Pagto"), Qt::Key_F12);
  ASSERT_TRUE(grade->isVisible());
  grade->setCurrentCell(0, 0);
  teclaEm(grade, Qt::Key_Return);
  EXPECT_FALSE(grade->isVisible());
  EXPECT_TRUE(liq()->documentoMostrado());
  EXPECT_FALSE(ed("CodFornec")->isEnabled());
  EXPECT_EQ(ed("CodDocto")->text(), "NF100");
  EXPECT_EQ(ed("CodOper")->text(), "010");
  EXPECT_TRUE(ed("Dt_Pagto")->isEnabled());
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// Esc closes the window only when nothing was typed: a currency, a date or
// an amount alone makes it cancel instead.
TEST_F(LjLiquidacao, EscSoFechaAJanelaVazia)
{
  for (const char* campo : {"CodMoeda", "Dt_Emissao", "ValorPago"}) {
    abreJanela();
    if (QString(campo) == "ValorPago") num(campo)->setValue(5);
    else ed(campo)->setText(QString(campo) == "CodMoeda" ? "01" : "01/03/2024");
    teclaEm(ed("CodOper"), Qt::Key_Escape);
    EXPECT_TRUE(janela->isVisible()) << campo;
    janela->close();
    delete janela.data();
    processa();
  }
  abreJanela();
  teclaEm(ed("CodOper"), Qt::Key_Escape);
  processa();
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

// The amounts take digits and the decimal comma; letters and the minus sign
// are ignored.
TEST_F(LjLiquidacao, ValoresIgnoramLetrasEMenos)
{
  abreJanela();
  mostraDocumento("010");
  for (const char* nome : {"JurosMulta", "ValorDesc", "ValorPago"}) {
    TNumEdit* n = num(nome);
    n->setFocus();
    n->selectAll();
    tecla(Qt::Key_Backspace);
    tecla(Qt::Key_Minus, "-");
    digita("1a2");
    tecla(Qt::Key_Comma, ",");
    digita("5");
    tecla(Qt::Key_Minus, "-");
    EXPECT_DOUBLE_EQ(n->Value(), 12.5) << nome;
  }
}

// A supplier who drives for a customer with open receivables: leaving the
// supplier shows the list of them; a plain supplier shows nothing.
TEST_F(LjLiquidacao, MotoristaComReceberEmAbertoAoDeixarOFornecedor)
{
  executar("INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000008', 'JOAO MOTORISTA')");
  executar("INSERT INTO MOTORISTAS (CODMOTORISTA, NOMEMOTORISTA, CODCLIENTE, CODFORNEC) VALUES (1, 'JOAO', "
           "'00000001', '000008')");
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, VALORDOCTO, SITUACAO) "
           "VALUES ('01', 'DP', 'R1', '00000001', '10.04.2024', 50, '1')");
  QStringList mostradas;
  TExecutorModal::setExecutor([&mostradas](QDialog* d) {
    mostradas << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  abreJanela();
  preenche("CodFornec", "7");
  EXPECT_EQ(mostradas, QStringList{});
  preenche("CodFornec", "8");
  EXPECT_EQ(mostradas, QStringList{"TFliqDocRecAbertos"});
  EXPECT_EQ(ed("MostraFornec")->text(), "JOAO MOTORISTA");
  // Left with Tab, as with any key, the list shows again.
  EXPECT_TRUE(teste::saiDe(ed("CodFornec")));
  processa();
  EXPECT_EQ(mostradas, (QStringList{"TFliqDocRecAbertos", "TFliqDocRecAbertos"}));
  TExecutorModal::setExecutor({});
  if (TFliqDocRecAbertos* j = TFliqDocRecAbertos::instancia()) delete j;
}

// A payable split over cash accounts, paid without a cash account by an
// operation that asks for one: the payment is split in the split window;
// cancelling it writes nothing and brings the payable's account back.
TEST_F(LjLiquidacao, RateioDeCaixaDaDespesa)
{
  executar("UPDATE CDOPERC SET INFCONTACXA = 'S' WHERE CODOPER = '011'");
  executar("INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR) "
           "VALUES ('01', '000007', 'NF100', 'DP', '0000019', 70)");
  executar("INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, TIPODOCTO, CONTACXA, VALOR) "
           "VALUES ('01', '000007', 'NF100', 'DP', '0000011', 30)");
  bool confirma = false;
  bool semPrimeiraConta = false;
  QString modo;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* r = qobject_cast<TFRateioDespPag*>(d);
    if (!r) return int(QDialog::Rejected);
    modo = r->Operacao;
    if (!confirma) return int(QDialog::Rejected);
    auto* g = r->findChild<QTableWidget*>("GridRateio");
    for (int l = 0; l < g->rowCount(); ++l)
      if (g->item(l, 0) && g->item(l, 2)) {
        const bool despesas = g->item(l, 0)->text().trimmed() == "0000019";
        g->item(l, 2)->setText(semPrimeiraConta ? "20,00" : despesas ? "42,00" : "18,00");
        // The first line's account taken out: the line is skipped.
        if (semPrimeiraConta && l == 0) g->item(l, 0)->setText("");
      }
    return int(QDialog::Accepted);
  });
  abreJanela();
  mostraDocumento("011");
  preenche("Dt_Pagto", "08032024");
  preenche("CodForma", "02");
  num("ValorPago")->setValue(60);
  ed("ContaCxa")->clear();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(modo, "Liquidação Parcial");
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(liquidacoes(), 0);
  EXPECT_EQ(ed("ContaCxa")->text(), "00.00.019");
  EXPECT_TRUE(liq()->documentoMostrado());

  confirma = true;
  ed("ContaCxa")->clear();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(linhas("SELECT CONTACX, VALORMOV FROM MOVIMEN ORDER BY CONTACX"),
            (QStringList{"0000011|18.00", "0000019|42.00"}));
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF100'"), QStringList{"3|60.00"});

  // A line without its account is skipped in its place: the line after it,
  // not the first, is posted under a number of its own.
  semPrimeiraConta = true;
  executar("DELETE FROM MOVIMEN");
  executar("DELETE FROM LIQRATPAGAR");
  mostraDocumento("011");
  preenche("Dt_Pagto", "08032024");
  preenche("CodForma", "02");
  num("ValorPago")->setValue(20);
  ed("ContaCxa")->clear();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  const QString numOrd = liq()->ultimoNumOrd();
  const QStringList caixa = linhas("SELECT NUMORD, VALORMOV FROM MOVIMEN");
  ASSERT_EQ(caixa.size(), 1);
  EXPECT_NE(caixa.first(), numOrd + "|20.00");
  EXPECT_EQ(linhas("SELECT NUMORD, VALOR FROM LIQRATPAGAR"), caixa);
  EXPECT_EQ(linhas("SELECT VALORMOV FROM MOVIPAG WHERE NUMORD = '" + numOrd + "'"), QStringList{"20.00"});
  TExecutorModal::setExecutor({});
}

// With the cash account asked at every liquidation and the cost-centre split
// in use, the split edited for the payment must add up to the value paid
// less discount plus interest.
TEST_F(LjLiquidacao, RateioPorCentroDeCustoPrecisaFechar)
{
  executar("UPDATE PARAPAG SET PERMITECNTCAIXALIQUIDACAO = 1");
  executar("DELETE FROM PARANF");
  executar("INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')");
  executar("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO, "
           "CONTACX, VALOR, SEQUENCIA) VALUES ('01', 'NF100', 'DP', '000007', 'P', 'ADM', '0000019', 70, '1')");
  QStringList mostradas;
  // The split editor opens without its related-documents button.
  TExecutorModal::setExecutor([&mostradas](QDialog* d) {
    auto* relacionados = d->findChild<QPushButton*>(QStringLiteral("BtMostrarTodos"));
    mostradas << QString::fromLatin1(d->metaObject()->className()) +
                   (relacionados && relacionados->isVisibleTo(d) ? ": com relacionados" : "");
    return int(QDialog::Rejected);
  });
  abreJanela();
  EXPECT_TRUE(bt("BtRateio")->isVisible());
  EXPECT_FALSE(bt("BtRateio")->isEnabled());
  preencheBanco();
  EXPECT_TRUE(bt("BtRateio")->isEnabled());
  // Alt+R takes the focus to the button; it opens nothing.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(foco(), bt("BtRateio"));
  EXPECT_EQ(mostradas, QStringList{});
  preenche("ContaCxa", "0000019");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(mostradas, QStringList{"TfrmRateio"});
  EXPECT_EQ(novasMensagens(), QStringList{"Existem documentos onde o rateio não foi feito ou os  \rvalores do rateio "
                                          "não fecham com o valor do documento.\rVerificar na tela de rateio."});
  EXPECT_EQ(liquidacoes(), 0);

  executar("UPDATE RATEIOCXACENTROCUSTO SET VALOR = 100");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(liquidacoes(), 1);
  TExecutorModal::setExecutor({});
}

// With the receipt asked by the parameters, the print destination is offered
// once the liquidation is written; cancelling it keeps what was written.
TEST_F(LjLiquidacao, ReciboOferecidoDepoisDaGravacao)
{
  executar("UPDATE PARAPAG SET EMITERECIBOLIQIND = 'S'");
  const QString opcaoAntes = OpcaoImpressao;
  QStringList mostradas;
  int gravadasAoMostrar = -1;
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostradas << d->metaObject()->className();
    gravadasAoMostrar = liquidacoes();
    OpcaoImpressao = "C";
    return int(QDialog::Rejected);
  });
  abreJanela();
  preencheBanco();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(mostradas, QStringList{"TTelaImp"});
  EXPECT_EQ(gravadasAoMostrar, 1);
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_FALSE(liq()->documentoMostrado());
  EXPECT_EQ(liquidacoes(), 1);
  TExecutorModal::setExecutor({});
  OpcaoImpressao = opcaoAntes;
}

// The receipt as the parameters ask for it: its note line, the liquidation's
// note when the payable has a history, else the payable's annotations; its
// ending, the cheque's while the bank integration was on when the payable was
// chosen, else the payment method's.
TEST_F(LjLiquidacao, ReciboComANotaEOFinalDaLiquidacao)
{
  const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/recibo_liq.prn");
  executar("UPDATE PARAPAG SET EMITERECIBOLIQIND = 'S', IMPRIMIROBSRECIBO = 'S'");
  executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FLiqIndi', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(arquivo));
  int destinos = 0;
  TExecutorModal::setExecutor(
    [&destinos](QDialog* d) { return teste::respondeDestino(d, QStringLiteral("BtImprimir"), destinos); });
  const QString cheque = "Cheque utilizado para a liquidacao:", formas = "Formas de Pagamento: ";
  enum TBanco { sempre, marcadoAntes, marcadoDepois };
  struct Caso {
    TBanco banco;
    const char* historico;
    const char* anotacoes;
    const char* nota;  // typed over the note proposed (null: kept)
    QStringList impresso, ausente;
  } casos[] = {
    {sempre, "Compra", "SEM USO", "PAGO EM DIA", {"PAGO EM DIA", cheque}, {"Compra", formas}},
    {sempre, "Compra", "SEM USO", nullptr, {"Compra"}, {"SEM USO"}},
    {sempre, "", "ENTREGA PARCIAL", nullptr, {"ENTREGA PARCIAL"}, {"Compra"}},
    // "Ask": ticked before the payable is chosen, the cheque's ending; after, the method's.
    {marcadoAntes, "Compra", "", nullptr, {cheque}, {formas}},
    {marcadoDepois, "Compra", "", nullptr, {formas, "CHEQUE"}, {cheque}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.impresso.join(',').toStdString());
    executar("DELETE FROM MOVIBAN");
    executar("DELETE FROM CHEMITI");
    executar("DELETE FROM MOVIPAG WHERE TIPOMOV <> '1'");
    executar(QStringLiteral("UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = 0, HISTORICO = '%1', ANOTACOES = '%2'")
               .arg(QString::fromLatin1(c.historico), QString::fromLatin1(c.anotacoes)));
    QFile::remove(arquivo);
    abreJanela();
    if (c.banco == sempre) preencheBanco();
    else {
      preenche("CodOper", "012");
      if (c.banco == marcadoAntes) teste::clica(chk("ChkBancos"));
      preenche("CodFornec", "7");
      preenche("TipoDocto", "DP");
      preenche("CodDocto", "NF100");
      if (c.banco == marcadoDepois) teste::clica(chk("ChkBancos"));
      preenchePagamentoBanco();
    }
    if (c.nota) preenche("Observacao", QString::fromLatin1(c.nota));
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(liquidacoes(), 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    for (const QString& t : c.impresso) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    for (const QString& t : c.ausente) EXPECT_FALSE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    janela->close();
    delete janela.data();
    processa();
  }
  TExecutorModal::setExecutor({});
}

// Esc on a dropped-down lookup list closes it, empties its code and focuses
// the code, with the required-field message where the list has one; the
// window stays open and the payable shown.
TEST_F(LjLiquidacao, EscNaListaAbertaEsvaziaOCodigo)
{
  // Two currencies: entering the currency code fills nothing.
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('02', 'DOLAR', 'US$')");
  executar("UPDATE FORNECE SET CONTACX = '0000019' WHERE CODFORNEC = '000007'");
  struct Caso {
    const char* operacao;
    bool comDocumento;
    const char* lista;
    const char* codigo;
    QString texto;
    QStringList mensagens;
  };
  const QList<Caso> casos = {
    {"010", false, "MostraOperacao", "CodOper", "010", {}},
    {"010", false, "MostraTipoDoc", "TipoDocto", "DP", {"Tipo de documento é dado obrigatório."}},
    {"010", true, "MostraMoeda", "CodMoeda", "01", {"Moeda é dado obrigatório."}},
    {"010", true, "MostraForma", "CodForma", "01", {"Forma de pagamento é dado obrigatório."}},
    {"010", true, "MostraBanco", "CodBanco", "0001", {"Banco é dado obrigatório."}},
    {"010", true, "MostraAgencia", "CodAgen", "00001", {"Agência é dado obrigatório."}},
    {"010", true, "MostraConta", "Conta", "12345", {}},
    {"011", true, "MostraCx", "ContaCxa", "0000019", {"Conta caixa é dado obrigatório."}},
  };
  abreJanela();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    teste::clica(bt("BtCancel"));
    if (c.comDocumento) mostraDocumento(QString::fromLatin1(c.operacao));
    else preenche("CodOper", QString::fromLatin1(c.operacao));
    novasMensagens();
    QLineEdit* codigo = ed(c.codigo);
    auto* lista = janela->findChild<QComboBox*>(QString::fromLatin1(c.lista));
    ASSERT_TRUE(codigo && lista);
    ASSERT_TRUE(lista->isEnabled());
    // The agency and account lists hold those of the bank (and agency) given.
    const QString nomeLista = QString::fromLatin1(c.lista);
    if (nomeLista == "MostraAgencia" || nomeLista == "MostraConta") ed("CodBanco")->setText("0001");
    if (nomeLista == "MostraConta") ed("CodAgen")->setText("00001");
    codigo->setText(c.texto);
    lista->setFocus();
    lista->showPopup();
    processa();
    ASSERT_TRUE(lista->view()->isVisible());
    teclaEm(lista->view(), Qt::Key_Escape);
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(pgDigitos(codigo->text()), "");
    EXPECT_EQ(foco(), codigo);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(liq()->documentoMostrado(), c.comDocumento);
  }
  EXPECT_EQ(liquidacoes(), 0);
}

// A code left empty with Enter goes into its lookup list without a message:
// the currency and the payment method are picked there, the empty cash account
// passes on to "&Ok"; the list itself left empty with Enter is refused.
TEST_F(LjLiquidacao, CodigoVazioDeixadoComEnterVaiParaALista)
{
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('02', 'DOLAR', 'US$')");
  struct Caso {
    const char* operacao;
    const char* codigo;
    const char* lista;
    bool abreLista;  // else the focus goes on to "&Ok"
    QString mensagem;
  };
  const QList<Caso> casos = {
    {"010", "CodMoeda", "MostraMoeda", true, "Moeda é dado obrigatório."},
    {"010", "CodForma", "MostraForma", true, "Forma de pagamento é dado obrigatório."},
    {"011", "ContaCxa", "MostraCx", false, "Conta caixa é dado obrigatório."},
  };
  abreJanela();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    teste::clica(bt("BtCancel"));
    mostraDocumento(QString::fromLatin1(c.operacao));
    novasMensagens();
    QLineEdit* codigo = ed(c.codigo);
    auto* lista = janela->findChild<QComboBox*>(QString::fromLatin1(c.lista));
    ASSERT_TRUE(codigo && lista && codigo->isEnabled() && lista->isEnabled());
    codigo->setFocus();
    codigo->clear();
    teclaEm(codigo, Qt::Key_Return);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    if (c.abreLista) {
      EXPECT_TRUE(lista->view()->isVisible());
      lista->hidePopup();
      processa();
    } else {
      EXPECT_EQ(foco(), bt("BtOk"));
    }
    // The list left with Enter and nothing chosen.
    lista->setFocus();
    teclaEm(lista, Qt::Key_Return);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem});
    EXPECT_EQ(foco(), codigo);
    EXPECT_TRUE(liq()->documentoMostrado());
  }
  EXPECT_EQ(liquidacoes(), 0);
}

// The agency list holds the agencies of the bank in the bank field, and the
// account list the accounts of its agency, whether the bank was typed, picked
// in its list or just typed and the list then dropped down with the mouse.
TEST_F(LjLiquidacao, AgenciasEContasDoBancoEscolhido)
{
  executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0002', 'BANCO DOIS')");
  executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0002', '00002', '35503', 'BAIRRO')");
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0002', '00002', '777', '01')");
  const auto itens = [this](const char* nome) {
    auto* l = janela->findChild<QComboBox*>(QString::fromLatin1(nome));
    QStringList r;
    for (int i = 0; l && i < l->count(); ++i) r << l->itemText(i);
    return r;
  };
  const auto abreELe = [&](const char* nome) {
    auto* l = janela->findChild<QComboBox*>(QString::fromLatin1(nome));
    l->showPopup();
    processa();
    const QStringList r = itens(nome);
    l->hidePopup();
    processa();
    return r;
  };
  abreJanela();
  mostraDocumento("010");
  preenche("Dt_Pagto", "08032024");
  preenche("CodForma", "01");
  preenche("CodBanco", "1");
  EXPECT_EQ(itens("MostraAgencia"), QStringList{"CENTRO"});

  // The other bank picked in its list and the list left with Enter.
  auto* bancos = janela->findChild<QComboBox*>("MostraBanco");
  bancos->setFocus();
  bancos->setCurrentIndex(bancos->findText("BANCO DOIS"));
  emit bancos->activated(bancos->currentIndex());
  bancos->setFocus();
  teclaEm(bancos, Qt::Key_Return);
  processa();
  EXPECT_EQ(ed("CodBanco")->text(), "0002");
  EXPECT_EQ(itens("MostraAgencia"), QStringList{"BAIRRO"});
  EXPECT_EQ(novasMensagens(), QStringList{});

  // Typed, and the lists dropped down without leaving the codes with Enter.
  ed("CodBanco")->setText("1");
  EXPECT_EQ(abreELe("MostraAgencia"), QStringList{"CENTRO"});
  ed("CodBanco")->setText("0002");
  ed("CodAgen")->setText("2");
  EXPECT_EQ(abreELe("MostraAgencia"), QStringList{"BAIRRO"});
  EXPECT_EQ(abreELe("MostraConta"), QStringList{"777"});
  ed("CodBanco")->setText("0001");
  ed("CodAgen")->setText("00001");
  EXPECT_EQ(abreELe("MostraConta"), QStringList{"12345"});
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(liquidacoes(), 0);
}

// Up goes back to the previous control, except inside a dropped-down list or
// the grid of open instalments.
TEST_F(LjLiquidacao, SetaParaCimaVoltaAoControleAnterior)
{
  abreJanela();
  preenche("CodOper", "010");
  preenche("CodFornec", "7");
  ASSERT_EQ(foco(), ed("TipoDocto"));
  teclaEm(ed("TipoDocto"), Qt::Key_Up);
  EXPECT_EQ(foco(), ed("CodFornec"));
  EXPECT_EQ(novasMensagens(), QStringList{});

  auto* lista = janela->findChild<QComboBox*>("MostraTipoDoc");
  lista->setFocus();
  lista->showPopup();
  processa();
  teclaEm(lista->view(), Qt::Key_Up);
  EXPECT_TRUE(lista->view()->isVisible());
  lista->hidePopup();

  teste::clica(bt("BtVencFor"));
  auto* grade = janela->findChild<QTableWidget*>("SgVencFor");
  ASSERT_TRUE(grade->isVisible());
  teclaEm(grade, Qt::Key_Up);
  EXPECT_TRUE(grade->hasFocus());
}

// A code typed shows its entry in the list beside it, a bank's and a
// currency's without their leading zeros typed.
TEST_F(LjLiquidacao, CodigoDigitadoMostraSuaDescricaoNaLista)
{
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('02', 'DOLAR', 'US$')");
  abreJanela();
  mostraDocumento("010");
  const struct {
    const char* codigo;
    const char* lista;
    const char* texto;
    QString mostrado;
  } casos[] = {
    {"CodBanco", "MostraBanco", "1", "BANCO UM"},
    {"CodMoeda", "MostraMoeda", "2", "DOLAR"},
    {"CodForma", "MostraForma", "01", "CHEQUE"},
    // Only bank methods are offered for a bank payment.
    {"CodForma", "MostraForma", "02", ""},
    {"CodBanco", "MostraBanco", "9", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo + std::string(" ") + c.texto);
    QLineEdit* e = ed(c.codigo);
    ASSERT_TRUE(e->isEnabled());
    e->setFocus();
    e->selectAll();
    tecla(Qt::Key_Backspace);
    digita(QString::fromLatin1(c.texto));
    EXPECT_EQ(janela->findChild<QComboBox*>(QString::fromLatin1(c.lista))->currentText(), c.mostrado);
  }
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// With a single currency registered, entering its code fills "01" and moves
// on to the amounts.
TEST_F(LjLiquidacao, MoedaUnicaPreenchidaAoEntrar)
{
  abreJanela();
  mostraDocumento("010");
  ed("CodMoeda")->clear();
  ed("Dt_Pagto")->setFocus();
  processa();
  ed("CodMoeda")->setFocus();
  processa();
  EXPECT_EQ(ed("CodMoeda")->text(), "01");
  EXPECT_EQ(foco(), num("JurosMulta"));
}

// The training-video button opens only web addresses of the window's video.
TEST_F(LjLiquidacao, VideoDeTreinamento)
{
  if (!TFuncoesBD::FExisteTabela(conexao(), "VIDEOS_TREINAMENTO"))
    executar("create table VIDEOS_TREINAMENTO (NOME_FORM VARCHAR(50), URL_VIDEO VARCHAR(250))");
  abreJanela();
  auto* botao = janela->findChild<QAbstractButton*>("btnVideoTrei");
  ASSERT_TRUE(botao);
  EXPECT_EQ(botao->toolTip(), "Conheça o funcionamento desta rotina");
  TReceptorUrl receptor;
  for (const char* e : {"https", "file"}) QDesktopServices::setUrlHandler(e, &receptor, "abrir");
  struct Caso {
    const char* endereco;
    bool abre;
  } casos[] = {{"https://videos.exemplo/liqindv", true}, {"file:///etc/passwd", false}};
  for (const Caso& c : casos) {
    executar("delete from VIDEOS_TREINAMENTO");
    executar(QStringLiteral("insert into VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) values ('LIQINDV', '%1')")
               .arg(QString::fromLatin1(c.endereco)));
    receptor.abertas.clear();
    novasMensagens();
    botao->click();
    if (c.abre) {
      EXPECT_EQ(receptor.abertas, QList<QUrl>{QUrl(c.endereco)});
      EXPECT_EQ(novasMensagens(), QStringList{});
    } else {
      EXPECT_TRUE(receptor.abertas.isEmpty());
      EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Ocorreu um erro ao tentar abrir a URL do vídeo\rO endereço \"") +
                                              c.endereco +
                                              "\" não pôde ser aberto: apenas endereços http ou https são aceitos."});
    }
  }
  for (const char* e : {"https", "file"}) QDesktopServices::unsetUrlHandler(e);
}

// Opened in the main window, the window comes out centred in the MDI area
// between the toolbar and the bottom panel.
TEST_F(LjLiquidacao, PosicionadaNaAreaDoPrincipal)
{
  auto principal = std::make_unique<QMainWindow>();
  principal->menuBar()->addMenu("&Movimentos");
  auto* barra = new QToolBar(principal.get());
  barra->setObjectName("ToolBar1");
  barra->setMovable(false);
  barra->setFixedHeight(56);
  barra->addAction("Pagar");
  principal->addToolBar(Qt::TopToolBarArea, barra);
  auto* centro = new QWidget(principal.get());
  auto* coluna = new QVBoxLayout(centro);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(0);
  auto* area = new QMdiArea(centro);
  area->setFrameShape(QFrame::NoFrame);
  coluna->addWidget(area, 1);
  auto* rodape = new QWidget(centro);
  rodape->setObjectName("Panel1");
  rodape->setFixedHeight(31);
  coluna->addWidget(rodape);
  principal->setCentralWidget(centro);
  principal->resize(1280, 860);
  principal->show();
  processa();
  QMdiSubWindow* sub = area->addSubWindow(new TFLiqIndiv());
  sub->show();
  processa();
  const QPoint desvio = sub->geometry().center() - area->viewport()->rect().center();
  EXPECT_LE(std::abs(desvio.x()), 1) << sub->geometry().x() << "," << sub->geometry().y();
  EXPECT_LE(std::abs(desvio.y()), 2) << sub->geometry().x() << "," << sub->geometry().y();
  EXPECT_GT(sub->geometry().y(), 0);
}

// Opened as the menu opens it, the window through its states: what can be
// used (enabled and visible) after each step the user takes.
TEST_F(LjLiquidacao, EstadosPeloUsuario)
{
  executar("UPDATE PARAPAG SET EMITERECIBOLIQIND = 'S'");
  executar("DELETE FROM PARANF");
  executar("INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')");
  const QStringList controles = {
    "CodOper",   "MostraOperacao", "ChkCaixa",   "ChkBancos",  "ChkPreData",  "CodFornec",    "TipoDocto",
    "MostraTipoDoc", "CodDocto",   "BtVencFor",  "Dt_Pagto",   "CodMoeda",    "MostraMoeda",  "JurosMulta",
    "ValorDesc", "ValorPago",      "CodForma",   "MostraForma", "CodBanco",   "MostraBanco",  "CodAgen",
    "MostraAgencia", "Conta",      "MostraConta", "NumDocPgto", "DataEntr",   "ContaCxa",     "MostraCx",
    "Observacao", "SgVencFor",     "BtOk",       "BtCancel",   "BtSair",      "BtImprimir",   "BtRateio"};
  const auto usaveis = [&] {
    QStringList r;
    for (const QString& n : controles) {
      QWidget* w = janela->findChild<QWidget*>(n);
      if (!w) r << "?" + n;
      else if (w->isVisible() && w->isEnabled()) r << n;
    }
    return r.join(' ');
  };
  const QString cabecalho = "CodOper MostraOperacao CodFornec TipoDocto MostraTipoDoc CodDocto";
  const QString chaves = "CodOper MostraOperacao ChkCaixa ChkBancos ChkPreData CodFornec TipoDocto MostraTipoDoc CodDocto";
  const QString banco = "CodBanco MostraBanco CodAgen MostraAgencia Conta MostraConta NumDocPgto";
  const QString pagamento = "Dt_Pagto CodMoeda MostraMoeda JurosMulta ValorDesc ValorPago CodForma MostraForma";
  const QString botoes = "BtCancel BtSair BtImprimir";
  const auto junta = [](const QStringList& partes) {
    QStringList r;
    for (const QString& p : partes)
      if (!p.isEmpty()) r << p;
    return r.join(' ');
  };
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    QString esperado;
  };
  const QList<Passo> passos = {
    // The operation of the parameters (bank always): its switch ticked and locked.
    {"aberta", [] {}, junta({cabecalho, "Observacao", botoes})},
    // Chosen with the mouse in its list, the operation opens the bank fields
    // at once, filled from the operation.
    {"operação escolhida na lista",
     [&] {
       executar("UPDATE CDOPERC SET CODBANCO = '0001', CODAGEN = '00001', CONTA = '12345' WHERE CODOPER = '010'");
       auto* lista = janela->findChild<QComboBox*>("MostraOperacao");
       // No double click to tell apart: the list takes the click at once.
       const int intervalo = QApplication::doubleClickInterval();
       QApplication::setDoubleClickInterval(0);
       lista->setFocus();
       lista->showPopup();
       processa();
       QApplication::setDoubleClickInterval(intervalo);
       QAbstractItemView* v = lista->view();
       QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                         v->visualRect(v->model()->index(lista->findText("LIQ BANCO"), 0)).center());
       processa();
       EXPECT_EQ(ed("CodBanco")->text() + "|" + ed("CodAgen")->text() + "|" + ed("Conta")->text(),
                 "0001|00001|12345");
       executar("UPDATE CDOPERC SET CODBANCO = NULL, CODAGEN = NULL, CONTA = NULL WHERE CODOPER = '010'");
     },
     junta({cabecalho, banco, "Observacao", botoes})},
    {"operação deixada com Enter", [&] { preenche("CodOper", "010"); },
     junta({cabecalho, banco, "Observacao", botoes})},
    {"fornecedor", [&] { preenche("CodFornec", "7"); },
     junta({cabecalho, "BtVencFor", banco, "Observacao", botoes})},
    {"F12: a grade", [&] { teste::clica(bt("BtVencFor")); }, "SgVencFor BtSair"},
    {"Esc na grade", [&] { teclaEm(janela->findChild<QTableWidget*>("SgVencFor"), Qt::Key_Escape); },
     junta({cabecalho, banco, "Observacao", botoes})},
    {"documento mostrado",
     [&] {
       preenche("CodFornec", "7");
       preenche("TipoDocto", "DP");
       preenche("CodDocto", "NF100");
     },
     junta({"BtVencFor", pagamento, banco, "Observacao BtOk", botoes, "BtRateio"})},
    {"cancelar", [&] { teste::clica(bt("BtCancel")); }, junta({cabecalho, "Observacao", botoes})},
    // Every integration asked: the three switches free and unticked.
    {"operação que pergunta", [&] { preenche("CodOper", "012"); },
     junta({chaves, "Observacao", botoes})},
    {"banco marcado", [&] { teste::clica(chk("ChkBancos")); },
     junta({chaves, banco, "Observacao", botoes})},
    {"pré-datado marcado", [&] { teste::clica(chk("ChkPreData")); },
     junta({chaves, banco, "DataEntr Observacao", botoes})},
    {"caixa marcado", [&] { teste::clica(chk("ChkCaixa")); },
     junta({chaves, banco, "DataEntr ContaCxa MostraCx Observacao", botoes})},
    {"banco desmarcado", [&] { teste::clica(chk("ChkBancos")); },
     junta({chaves, banco, "DataEntr ContaCxa MostraCx Observacao", botoes})},
    {"pré-datado desmarcado", [&] { teste::clica(chk("ChkPreData")); },
     junta({chaves, "ContaCxa MostraCx Observacao", botoes})},
    // Cash always: no bank field, the cash account in use.
    {"operação de caixa",
     [&] {
       teste::clica(bt("BtCancel"));
       preenche("CodOper", "011");
     },
     junta({cabecalho, "ContaCxa MostraCx Observacao", botoes})},
    {"documento de caixa mostrado",
     [&] {
       preenche("CodFornec", "7");
       preenche("TipoDocto", "DP");
       preenche("CodDocto", "NF100");
     },
     junta({"BtVencFor", pagamento, "ContaCxa MostraCx Observacao BtOk", botoes, "BtRateio"})},
    {"pago: de volta ao início",
     [&] {
       preenche("Dt_Pagto", "08032024");
       preenche("CodForma", "02");
       num("ValorPago")->setValue(100);
       preenche("ContaCxa", "0000011");
       TExecutorModal::setExecutor([](QDialog*) { OpcaoImpressao = "C"; return int(QDialog::Rejected); });
       teste::clica(bt("BtOk"));
       TExecutorModal::setExecutor({});
     },
     junta({cabecalho, "Observacao", botoes})},
  };
  const QString opcaoAntes = OpcaoImpressao;
  PRegistraJanelasPayables();
  abre<TFLiqIndiv>([] { return static_cast<TFLiqIndiv*>(TCatalogoJanelas::criar("FLiqIndiv", nullptr)); });
  ASSERT_NE(liq(), nullptr);
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(usaveis().toStdString(), p.esperado.toStdString());
  }
  OpcaoImpressao = opcaoAntes;
  EXPECT_EQ(linhas("SELECT SITUACAO FROM DOCUPAG WHERE CODDOCTO = 'NF100'"), QStringList{"2"});
}
