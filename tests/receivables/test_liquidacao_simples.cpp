// "Liquidação Simples" on a real database, driven through its widgets: the
// exits of the fields with their exact messages, the interest and fine it
// proposes, the discount limits, the nosso-número search, the choice grid,
// the older-documents rule, the QR-code reader, the items of the order behind
// a document, the annotations and the hand-over from the customer history.
#include "UApoioCadastros.h"
#include "UGestosUsuario.h"
#include "UCliqueUsuario.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "receivables/URegistroJanelasReceivables.h"
#include "receivables/liquidation/UFLiqInd.h"
#include "receivables/liquidation/ULiqIndDialogos.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <functional>
#include <vector>

namespace {

const QString kLsVerifique = QStringLiteral("\rVerifique o tipo de operação ou as permissões do usuário.");

} // namespace

class LiqSimples : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    DataMovAtual = "30/04/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 4, 30));
    for (const char* sql : {
           "DELETE FROM PARAREC",
           "INSERT INTO PARAREC (OPLIQDOCREC, USARDTMOV, SUGEREJUROS, TAXAJUROS, JUROSVMDOLAR, CARENCIAJUROS, "
           "TIPOJUROS, TIPODIASJUROS, VALIDARDOCANTERIORLIQUIDACAO, PERCMAXDESCLIQ, SOMATARIFA) VALUES "
           "('070', 'N', 'S', 2, 0, 0, 'S', '0', 0, 0, 'N')",
           "UPDATE OR INSERT INTO CADUSUA (USUARIO, USUARIOSDESCLIQ, PERCMAXDESCLIQ) VALUES ('ADMIN', 'S', 0) "
           "MATCHING (USUARIO)",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000007', 'JOANA PRADO', "
           "'11122233344', 'S')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('01', 'REAL', 'R$')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, "
           "STNFNAODESTACA) VALUES ('070', 'LIQ RECEBER', '7', '3', '3', '1', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, GERACTB, "
           "STNFNAODESTACA) VALUES ('071', 'LIQ BANCO', '7', '2', '1', '1', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, GERACTB, STNFNAODESTACA) VALUES "
           "('005', 'VENDAS', '5', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('01', 'DEPOSITO', 'B', '007')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')",
           "INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('007', 'DEPOSITO', 'C')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00001', '35503', 'CENTRO')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '999', 'ZZ')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '777', '02')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, "
           "VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, ORDEM, CODMOEDA, NOSSONUMERO) VALUES "
           "('01', 'DP', '000123', '00000007', '2024-02-01', '2024-03-01', 100, 0, 0, 0, '1', '1', '01', "
           "'12345678901234567890')",
         })
      executar(QString::fromUtf8(sql));
  }

  void documento(const QString& tipo, const QString& codigo, const QString& situacao, const QString& extra = {},
                 const QString& valores = {})
  {
    executar(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, "
                            "DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA%1) VALUES "
                            "('01', '%2', '%3', '00000007', '2024-02-01', '2024-03-01', 100, 0, 0, '%4', '1', '01'%5)")
               .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra, tipo, codigo, situacao,
                    valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
  }

  TFLiqInd* abreJanela() { return abre<TFLiqInd>([] { return new TFLiqInd(); }); }
  TFLiqInd* liq() { return static_cast<TFLiqInd*>(janela.data()); }
  TNumEdit* num(const char* nome) { return janela->findChild<TNumEdit*>(QString::fromLatin1(nome)); }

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

  // The document shown for the operation, customer and type given.
  void escolhe(const QString& codigo = "000123", const QString& oper = "070", const QString& tipo = "DP")
  {
    preenche("CodOper", oper);
    preenche("CodCliente", "7");
    preenche("TipoDocto", tipo);
    preenche("CodDocto", codigo);
  }

  QTableWidget* grade() { return janela->findChild<QTableWidget*>("SgVencCli"); }
  QStringList linhaGrade(int l)
  {
    QStringList r;
    for (int c = 0; c < grade()->columnCount(); ++c)
      r << (grade()->item(l, c) ? grade()->item(l, c)->text() : QString());
    return r;
  }
};

// Each exit with what it was typed and what it says; codes are zero-padded
// before they are looked up.
TEST_F(LiqSimples, SaidasDosCamposComSuasMensagens)
{
  documento("DP", "PAGO", "2");
  documento("DP", "CANC", "4");
  documento("DP", "PROT", "5");
  documento("DP", "ORD2", "1");
  executar("UPDATE DOCUREC SET ORDEM = '2' WHERE CODDOCTO = 'ORD2'");
  executar("UPDATE CDOPERC SET CODBANCO = NULL");
  struct Caso {
    const char* nome;
    bool comDocumento;  // the document 000123 shown first (operation 071: bank required)
    const char* campo;
    const char* texto;
    QString mensagem;   // empty: accepted
    const char* valorFinal;  // the field's text afterwards (null: not looked at)
  };
  const Caso casos[] = {
    {"operação inexistente", false, "CodOper", "99", "Tipo de operação não localizado ou inválido." + kLsVerifique, "070"},
    {"operação de outro tipo", false, "CodOper", "5", "Tipo de operação inválido." + kLsVerifique, "070"},
    {"operação completada", false, "CodOper", "71", "", "071"},
    {"cliente inexistente", false, "CodCliente", "99", QString::fromUtf8("Cliente não encontrado."), ""},
    {"cliente completado", false, "CodCliente", "7", "", "00000007"},
    {"tipo inexistente", false, "TipoDocto", "XX", QString::fromUtf8("Tipo de documento não encontrado."), ""},
    {"documento inexistente", false, "CodDocto", "NADA", QString::fromUtf8("Documento não cadastrado."), ""},
    {"documento liquidado", false, "CodDocto", "PAGO", QString::fromUtf8("Documento já liquidado."), ""},
    {"documento cancelado", false, "CodDocto", "CANC",
     QString::fromUtf8("Este documento está cancelado e não pode ser liquidado."), ""},
    {"documento em protesto", false, "CodDocto", "PROT", "", "PROT"},
    {"documento de outra ordem", false, "CodDocto", "ORD2", QString::fromUtf8("Movimentos incompatíveis."), "ORD2"},
    {"pagamento depois do movimento", true, "Dt_Pagto", "01052024",
     QString::fromUtf8("Data de pagamento não pode ser maior a data do movimento."), nullptr},
    {"pagamento antes da emissão", true, "Dt_Pagto", "31012024",
     QString::fromUtf8("Data de pagamento não pode ser inferior a data de emissão."), nullptr},
    {"forma completada", true, "CodForma", "1", "", "01"},
    {"forma de caixa com banco obrigatório", true, "CodForma", "2",
     QString::fromUtf8("Tipo de operação obriga a integração bancária.\rForma de pagamento incompatível."), ""},
    {"banco completado", true, "CodBanco", "1", "", "0001"},
    {"banco inexistente", true, "CodBanco", "9", QString::fromUtf8("Banco inválido."), ""},
  };
  for (const Caso& c : casos) {
    abreJanela();
    if (c.comDocumento) {
      escolhe("000123", "071");
      ASSERT_TRUE(liq()->documentoMostrado()) << c.nome << novasMensagens().join(" | ").toStdString();
    } else if (QByteArray(c.campo) == "TipoDocto" || QByteArray(c.campo) == "CodDocto") {
      preenche("CodOper", "070");
      preenche("CodCliente", "7");
      if (QByteArray(c.campo) == "CodDocto") preenche("TipoDocto", "DP");
    }
    novasMensagens();
    preenche(c.campo, c.texto);
    const QStringList vistas = novasMensagens();
    const QStringList esperadas = c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem};
    EXPECT_EQ(vistas, esperadas) << c.nome;
    if (c.valorFinal) {
      EXPECT_EQ(ed(c.campo)->text(), QString::fromUtf8(c.valorFinal)) << c.nome;
    }
    janela->close();
    processa();
  }
}

// The situation labels and the open value: VALORDOCTO − VALORDESC − VALORPAGO
// − the devolution, which a devolution movement ("06" after the last "09") cancels.
TEST_F(LiqSimples, MostraDadosSituacaoEValorAberto)
{
  documento("DP", "PROT", "5", "VALORDEVOL", "7");
  executar("UPDATE DOCUREC SET VALORDESC = 10, VALORPAGO = 20 WHERE CODDOCTO = 'PROT'");
  abreJanela();
  escolhe("PROT");
  ASSERT_TRUE(liq()->documentoMostrado());
  EXPECT_EQ(janela->findChild<QLabel*>("DescSituacao")->text(), "Em Protesto     ");
  EXPECT_DOUBLE_EQ(num("ValorDocto")->Value(), 63.0);
  EXPECT_EQ(ed("NossoNumero")->isEnabled(), false);
  janela->close();
  processa();
  // A devolution posted (06 after 09): the returned value no longer counts.
  executar("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV) VALUES "
           "('01', 'DP', 'PROT', '00000007', '000000000001', '09')");
  executar("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV) VALUES "
           "('01', 'DP', 'PROT', '00000007', '000000000002', '06')");
  // The latest collection occurrence of the customer is shown beside.
  executar("INSERT INTO CADOCORRENCIA (CODOCORRENCIA, DESCRICAO) VALUES ('001', 'LIGACAO')");
  executar("INSERT INTO CADOCORRENCIA (CODOCORRENCIA, DESCRICAO) VALUES ('002', 'CARTA')");
  executar("INSERT INTO OCORRENCIADECOBRANCA (CODCLIENTE, DTACIONAMENTO, HORAACIONAMENTO, CODOCORRENCIA) VALUES "
           "('00000007', '2024-03-02', '10:00:00', '002')");
  executar("INSERT INTO OCORRENCIADECOBRANCA (CODCLIENTE, DTACIONAMENTO, HORAACIONAMENTO, CODOCORRENCIA) VALUES "
           "('00000007', '2024-03-02', '09:00:00', '001')");
  abreJanela();
  escolhe("PROT");
  EXPECT_DOUBLE_EQ(num("ValorDocto")->Value(), 70.0);
  EXPECT_EQ(janela->findChild<QLabel*>("lblUltimaOcorrencia")->text(), "002-CARTA");
}

// Interest and fine proposed when the payment date is confirmed, and the
// amount paid proposed as open − discount + interest.
TEST_F(LiqSimples, JurosEMultaPropostos)
{
  executar("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('29/03', 'SEXTA SANTA')");
  struct Caso {
    const char* nome;
    const char* vencimento;
    const char* pagamento;
    double multa, carencia;
    const char* tipoJuros;
    bool parcial;  // situation "3" under TIPODIASJUROS "1", 40,00 paid on 11/03
    double esperado;
  };
  const Caso casos[] = {
    {"15 dias simples", "2024-03-01", "16032024", 0, 0, "S", false, 1.00},
    {"vence sábado, paga segunda", "2024-03-09", "11032024", 0, 0, "S", false, 0.00},
    {"dentro da carência", "2024-03-01", "06032024", 0, 5, "S", false, 0.00},
    {"depois da carência", "2024-03-01", "07032024", 0, 5, "S", false, 0.40},
    {"composto 45 dias", "2024-03-01", "15042024", 0, 0, "C", false, 3.01},
    {"com multa", "2024-03-01", "16032024", 2, 0, "S", false, 3.00},
    {"vence no feriado, paga no dia útil", "2024-03-29", "01042024", 0, 0, "S", false, 0.00},
    {"parcial desde a última liquidação", "2024-03-01", "16032024", 0, 0, "S", true, 0.20},
  };
  for (const Caso& c : casos) {
    executar(QStringLiteral("UPDATE PARAREC SET JUROSVMDOLAR = %1, CARENCIAJUROS = %2, TIPOJUROS = '%3', "
                            "TIPODIASJUROS = '%4'")
               .arg(c.multa)
               .arg(c.carencia)
               .arg(c.tipoJuros, c.parcial ? "1" : "0"));
    executar(QStringLiteral("UPDATE DOCUREC SET DT_VENCIMENTO = '%1', SITUACAO = '%2', VALORPAGO = %3 WHERE "
                            "CODDOCTO = '000123'")
               .arg(c.vencimento, c.parcial ? "3" : "1", c.parcial ? "40" : "0"));
    executar("DELETE FROM MOVIREC");
    if (c.parcial)
      executar("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, DT_MOVIMENTO, "
               "ESTORNADO) VALUES ('01', 'DP', '000123', '00000007', '000000000001', '05', '2024-03-11', 'N')");
    abreJanela();
    escolhe();
    ASSERT_TRUE(liq()->documentoMostrado()) << c.nome;
    preenche("Dt_Pagto", c.pagamento);
    EXPECT_TRUE(novasMensagens().isEmpty()) << c.nome;
    EXPECT_NEAR(num("JurosMulta")->Value(), c.esperado, 0.001) << c.nome;
    const double aberto = c.parcial ? 60.0 : 100.0;
    EXPECT_NEAR(num("ValorPago")->Value(), aberto + c.esperado, 0.001) << c.nome;
    janela->close();
    processa();
  }
}

// Collection expenses are added to the interest when PARAREC asks; a
// "NF" document paid by its due date gets its financial discount proposed.
TEST_F(LiqSimples, DespesasDeCobrancaEDescontoFinanceiro)
{
  executar("UPDATE PARAREC SET SOMATARIFA = 'S', SUGEREJUROS = 'N'");
  executar("INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, VALOR) VALUES "
           "('01', '000123', 'DP', '00000007', '2024-03-02', 2.5)");
  executar("INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, VALOR) VALUES "
           "('01', '000123', 'NF', '00000007', '2024-03-02', 9)");
  abreJanela();
  escolhe();
  EXPECT_DOUBLE_EQ(num("JurosMulta")->Value(), 2.5);
  janela->close();
  processa();
  documento("NF", "000123", "1", "DESCFINANC", "4");
  executar("UPDATE PARAREC SET SOMATARIFA = 'N'");
  abreJanela();
  escolhe("000123", "070", "NF");
  preenche("Dt_Pagto", "01032024");
  EXPECT_DOUBLE_EQ(num("ValorDesc")->Value(), 4.0);
  EXPECT_DOUBLE_EQ(num("ValorPago")->Value(), 96.0);
}

// The discount limits: up to the open value shown, then the user's or the
// system's percentage of open value plus interest.
TEST_F(LiqSimples, LimitesDoDesconto)
{
  executar("UPDATE PARAREC SET SUGEREJUROS = 'N'");
  struct Caso {
    const char* nome;
    double percUsuario, percSistema, desconto;
    QString mensagem;
  };
  const Caso casos[] = {
    {"igual ao aberto", 0, 0, 100.00, ""},
    {"um centavo a mais", 0, 0, 100.01, QString::fromUtf8("Valor desconto não pode ser maior que valor aberto.")},
    {"dentro do limite do usuário", 12.5, 5, 12.50, ""},
    {"acima do limite do usuário", 12.5, 5, 12.51,
     QString::fromUtf8("O desconto para esta liquidação ultrapassou o percentual máximo de desconto\rconfigurado "
                       "para o usuário ADMIN.\rO percentual máximo configurado para este usuário é de 12,5 %.\rO "
                       "valor máximo de desconto disponível para este usuário é de R$ 12,50.")},
    {"acima do limite do sistema", 0, 5, 5.01,
     QString::fromUtf8("O desconto para esta liquidação ultrapassou o percentual máximo de desconto\rconfigurado "
                       "no sistema.\rValor máximo de desconto para esta liquidação é de: 5,00.")},
  };
  for (const Caso& c : casos) {
    executar(QStringLiteral("UPDATE CADUSUA SET PERCMAXDESCLIQ = %1 WHERE USUARIO = 'ADMIN'").arg(c.percUsuario));
    executar(QStringLiteral("UPDATE PARAREC SET PERCMAXDESCLIQ = %1").arg(c.percSistema));
    abreJanela();
    escolhe();
    preenche("Dt_Pagto", "01032024");
    novasMensagens();
    num("ValorDesc")->setValue(c.desconto);
    // Left with Enter: the discount's checks run.
    num("ValorDesc")->setFocus();
    teclaEm(num("ValorDesc"), Qt::Key_Return);
    const QStringList vistas = novasMensagens();
    const QStringList esperadas = c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem};
    EXPECT_EQ(vistas, esperadas) << c.nome;
    if (!c.mensagem.isEmpty()) {
      EXPECT_DOUBLE_EQ(num("ValorDesc")->Value(), 0.0) << c.nome;
    }
    janela->close();
    processa();
  }
}

// The bank fields: an account of branch "ZZ" serves any branch, one of
// another branch is refused; the payment document number repeated in the
// bank movements is refused unless its entry type allows it.
TEST_F(LiqSimples, BancoContaENumeroDoDocumento)
{
  // A bank row of no posting, only there to be found.
  teste::dadosDeRelatorio();
  executar("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC) VALUES "
           "('01', '0001', '00001', '999', '2024-03-01', '000000000009', '007', 'CH1')");
  struct Caso {
    const char* conta;
    const char* numDoc;
    const char* repetir;
    QString mensagem;
  };
  const Caso casos[] = {
    {"999", "CH2", "N", ""},
    {"777", "CH2", "N", QString::fromUtf8("A empresa desta conta é diferente da empresa atual.")},
    {"999", "CH1", "N", QString::fromUtf8("Este número de documento já foi cadastrado.")},
    {"999", "CH1", "S", ""},
  };
  for (const Caso& c : casos) {
    executar(QStringLiteral("UPDATE TIPOLAN SET REPETIRNUMDOC = '%1'").arg(c.repetir));
    abreJanela();
    escolhe("000123", "071");
    preenche("CodForma", "1");
    preenche("CodBanco", "1");
    preenche("CodAgen", "1");
    novasMensagens();
    preenche("Conta", c.conta);
    if (ed("Conta")->text() == c.conta) preenche("NumDocPgto", c.numDoc);
    const QStringList vistas = novasMensagens();
    const QStringList esperadas = c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem};
    EXPECT_EQ(vistas, esperadas) << c.conta << c.numDoc;
    janela->close();
    processa();
  }
}

// The checks run again in the confirmation order and stop at the first refusal.
TEST_F(LiqSimples, ChecagensNaOrdemDaConfirmacao)
{
  abreJanela();
  // A blank operation code: the warning and PARAREC's operation back.
  ed("CodOper")->clear();
  // The search of the due documents checks the code first.
  teste::clica(liq(), "BtVencCli");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Tipo de operação não pode ficar em branco.") + kLsVerifique});
  EXPECT_EQ(ed("CodOper")->text(), "070");
  escolhe("000123", "071");
  preenche("Dt_Pagto", "01032024");
  num("ValorPago")->setValue(150);
  novasMensagens();
  EXPECT_FALSE(liq()->FValidaCampos());
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O valor pago não pode ser maior que o valor em aberto.")});
  num("ValorPago")->setValue(100);
  EXPECT_FALSE(liq()->FValidaCampos());
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Forma de pagamento não pode ficar em branco.")});
  ed("CodForma")->setText("1");
  EXPECT_FALSE(liq()->FValidaCampos());
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Este tipo de operação obriga a integração bancária.\rBanco não pode ficar em branco.")});
  ed("CodBanco")->setText("1");
  ed("CodAgen")->setText("1");
  ed("Conta")->setText("12345");
  ed("NumDocPgto")->setText("X1");
  EXPECT_TRUE(liq()->FValidaCampos()) << novasMensagens().join(" | ").toStdString();
  EXPECT_EQ(ed("CodBanco")->text(), "0001");
  // Only the annotations are written by this window.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIREC"), 0);
  EXPECT_FALSE(bt("BtReimprimir")->isEnabled());
}

// F7 and the nosso número: the exact number first, then 20 characters the
// number itself, 19 its beginning, shorter anywhere; "%" and "_" typed are
// no wildcards.
TEST_F(LiqSimples, PesquisaPeloNossoNumero)
{
  documento("DP", "B", "1", "NOSSONUMERO", "'1234567890123456789X'");
  documento("DP", "C", "1", "NOSSONUMERO", "'99912345999'");
  documento("DP", "D", "1", "NOSSONUMERO", "'ABCXDEF'");
  struct Caso {
    const char* texto;
    int linhas;  // grid rows; 0: nothing found
  };
  const Caso casos[] = {{"12345678901234567899", 0}, {"1234567890123456789", 2}, {"12345", 3},
                        {"C_D", 0},                  {"C%D", 0},                  {"CXDEF", 1}};
  for (const Caso& c : casos) {
    abreJanela();
    tecla(Qt::Key_F7);
    ASSERT_TRUE(ed("NossoNumero")->isEnabled()) << c.texto;
    EXPECT_FALSE(ed("CodCliente")->isEnabled());
    novasMensagens();
    preenche("NossoNumero", c.texto);
    const QStringList vistas = novasMensagens();
    if (c.linhas == 0) {
      EXPECT_EQ(vistas, QStringList{QString::fromUtf8("Não há documento cadastrado com este número.")}) << c.texto;
      EXPECT_FALSE(grade()->isVisible()) << c.texto;
    } else {
      EXPECT_TRUE(grade()->isVisible()) << c.texto;
      EXPECT_EQ(grade()->rowCount(), c.linhas) << c.texto;
    }
    janela->close();
    processa();
  }
  // The exact number shows its document at once.
  abreJanela();
  tecla(Qt::Key_F7);
  preenche("NossoNumero", "12345678901234567890");
  EXPECT_TRUE(liq()->documentoMostrado());
  EXPECT_EQ(ed("CodDocto")->text(), "000123");
  EXPECT_EQ(ed("CodCliente")->text(), "00000007");
}

// F12: the open receivables of the customer, one row each; none gives the
// headings and one empty row. Enter on a row chooses it.
TEST_F(LiqSimples, GradeDeEscolha)
{
  executar("UPDATE DOCUREC SET SITUACAO = '2'");
  abreJanela();
  preenche("CodOper", "070");
  preenche("CodCliente", "7");
  tecla(Qt::Key_F12);
  ASSERT_TRUE(grade()->isVisible());
  EXPECT_EQ(grade()->rowCount(), 1);
  EXPECT_EQ(linhaGrade(0).join("").trimmed(), "");
  EXPECT_EQ(grade()->horizontalHeaderItem(3)->text(), "Valor c/ Juros-Multa");
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(grade()->isVisible());
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  janela->close();
  processa();
  executar("UPDATE DOCUREC SET SITUACAO = '1'");
  documento("NF", "000200", "3");
  executar("UPDATE DOCUREC SET DT_VENCIMENTO = '2024-03-05' WHERE CODDOCTO = '000200'");
  abreJanela();
  preenche("CodOper", "070");
  preenche("CodCliente", "7");
  tecla(Qt::Key_F12);
  ASSERT_EQ(grade()->rowCount(), 2);
  EXPECT_EQ(linhaGrade(0).mid(0, 3), (QStringList{"DP", "000123", "100,00"}));
  grade()->setCurrentCell(1, 0);
  teclaEm(grade(), Qt::Key_Return);
  EXPECT_TRUE(liq()->documentoMostrado());
  EXPECT_EQ(ed("CodDocto")->text(), "000200");
  EXPECT_FALSE(grade()->isVisible());
}

// VALIDARDOCANTERIORLIQUIDACAO 2: an older open receivable of the customer
// refuses the later one and the window starts over.
TEST_F(LiqSimples, DocumentoAnteriorEmAbertoRecusa)
{
  executar("UPDATE PARAREC SET VALIDARDOCANTERIORLIQUIDACAO = 2");
  documento("DP", "ANTIGO", "1");
  executar("UPDATE DOCUREC SET DT_VENCIMENTO = '2024-02-15' WHERE CODDOCTO = 'ANTIGO'");
  abreJanela();
  escolhe();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Atenção. Para o cliente selecionado foi encontrado contas a receber com "
                                          "data de \rvencimento anterior ao título indicado neste momento.\rSelecione "
                                          "e efetue a liquidação dos títulos com vencimento anterior a este.")});
  EXPECT_FALSE(liq()->documentoMostrado());
  EXPECT_TRUE(ed("CodCliente")->text().isEmpty());
  EXPECT_TRUE(ed("CodOper")->isEnabled());
  EXPECT_EQ(ed("CodOper")->text(), "070");
  // The older one itself passes.
  escolhe("ANTIGO");
  EXPECT_TRUE(liq()->documentoMostrado());
}

// The QR code: a valid reading loads the document; a member missing or a
// text that is no JSON refuses the search; Esc does nothing.
TEST_F(LiqSimples, LeituraDoQRCode)
{
  struct Caso {
    const char* nome;
    const char* texto;  // null: Esc; "": "&OK" with nothing read, then "&Cancelar"
    QStringList mensagens;
    bool mostrado;
  };
  const QString invalidos = QString::fromUtf8("Não foi possível realizar a pesquisa, os dados são inválidos.");
  const Caso casos[] = {
    {"válido", R"({"codcliente":"00000007","tipodocto":"DP","coddocto":"000123"})", {}, true},
    {"sem documento", R"({"codcliente":"00000007","tipodocto":"DP"})", {invalidos}, false},
    {"não é JSON", "00000007;DP;000123", {"*", invalidos}, false},
    {"Esc", nullptr, {}, false},
    {"OK sem leitura", "", {QString::fromUtf8("Realize a leitura do QR Code.")}, false},
  };
  for (const Caso& c : casos) {
    abreJanela();
    TExecutorModal::setExecutor([&c](QDialog* d) {
      auto* leitor = qobject_cast<TfrmLeitorQRCode*>(d);
      if (!leitor) return int(QDialog::Rejected);
      d->show();
      processa();
      EXPECT_EQ(QApplication::focusWidget(), leitor->edtStringQRCode) << c.nome;
      for (QWidget* w : std::initializer_list<QWidget*>{leitor->edtStringQRCode, leitor->btnOk, leitor->btnCancel})
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << c.nome;
      EXPECT_EQ(leitor->btnOk->text(), "&OK");
      EXPECT_EQ(leitor->btnCancel->text(), "&Cancelar");
      if (c.texto && !*c.texto) {
        teste::clica(leitor->btnOk);
        EXPECT_TRUE(d->isVisible()) << c.nome;
        QTest::keyClicks(leitor->edtStringQRCode, "X");
        teste::clica(leitor->btnCancel);
        EXPECT_TRUE(leitor->texto().isEmpty()) << c.nome;
        return d->result();
      }
      if (!c.texto) {
        QTest::keyClick(leitor->edtStringQRCode, Qt::Key_Escape);
        return d->result();
      }
      QTest::keyClicks(leitor->edtStringQRCode, QString::fromUtf8(c.texto));
      QTest::keyClick(leitor->edtStringQRCode, Qt::Key_Return);
      return d->result();
    });
    auto* qr = janela->findChild<QToolButton*>("btnQRCode");
    ASSERT_TRUE(qr->isVisibleTo(janela)) << c.nome;
    novasMensagens();
    qr->click();
    processa();
    QStringList vistas = novasMensagens();
    if (!c.mensagens.isEmpty() && c.mensagens.first() == "*") {
      ASSERT_FALSE(vistas.isEmpty()) << c.nome;
      EXPECT_TRUE(vistas.first().startsWith(QString::fromUtf8("Erro ao realizar a leitura do QR Code.\rMotivo: "))) << c.nome;
      vistas.removeFirst();
      EXPECT_EQ(vistas, c.mensagens.mid(1)) << c.nome;
    } else {
      EXPECT_EQ(vistas, c.mensagens) << c.nome;
    }
    EXPECT_EQ(liq()->documentoMostrado(), c.mostrado) << c.nome;
    janela->close();
    processa();
  }
}

// The items of the order behind a receivable: an "OS" document finds its
// order through its own code; cancelled items are left out; an order
// FATURADO "X" shows nothing and the window says why.
TEST_F(LiqSimples, ItensDoDocumento)
{
  for (const char* sql : {
         "INSERT INTO CONDPAG (CODPRAZO, DESCRICAO) VALUES ('001', '30 DIAS')",
         "INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000001', 'PARAFUSO', '')",
         "INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000002', 'PORCA', '')",
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, FATURADO, TOTALPEDIDO, "
         "CODPRAZO) VALUES ('01', '55', '00000012', '2024-02-01', '00000007', 'S', 150, '001')",
         // Priced so that the order's total, which its active items keep, stays 150.
         "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, QUANTIDADE, "
         "PRECOUNIT, CODCLIENTE, CANCELADO, TOTALRATEADO) VALUES ('01', '55', '00000012', '000001', '0', 1, 1, 3, 50, "
         "'00000007', 'N', 150)",
         "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, QUANTIDADE, "
         "PRECOUNIT, CODCLIENTE, CANCELADO, TOTALRATEADO) VALUES ('01', '55', '00000012', '000002', '0', 2, 2, 5, 12, "
         "'00000007', 'S', 60)",
       })
    executar(QString::fromUtf8(sql));
  documento("DP", "5500000012", "1", "NUMDOCORIG", "'OS0001'");
  TselNotaFiscal itens(conexao());
  ASSERT_TRUE(itens.FCarregaItens("01", "00000007", "DP", "5500000012"));
  ASSERT_EQ(itens.gridItens->rowCount(), 1);
  EXPECT_EQ(itens.gridItens->item(0, 0)->text(), "000001 - PARAFUSO");
  EXPECT_EQ(itens.gridItens->item(0, 1)->text(), "3,00");
  EXPECT_EQ(itens.Prazo->text(), "30 DIAS");
  EXPECT_EQ(itens.TotalPedido->text(), "150,00");
  // Through the grid: Ctrl+Enter shows them, read only, and "&Sair" or Esc
  // closes the dialog.
  bool mostrado = false;
  bool comEsc = false;
  TExecutorModal::setExecutor([&mostrado, &comEsc](QDialog* d) {
    auto* dialogo = qobject_cast<TselNotaFiscal*>(d);
    mostrado = dialogo != nullptr;
    if (!dialogo) return int(QDialog::Rejected);
    d->show();
    processa();
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Visualização dos Itens"));
    for (QLineEdit* e : {dialogo->DataPedido, dialogo->Prazo, dialogo->TotalPedido})
      EXPECT_TRUE(e->isVisible() && e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_EQ(dialogo->DataPedido->text(), "01/02/2024");
    EXPECT_TRUE(dialogo->gridItens->isVisible());
    EXPECT_EQ(dialogo->gridItens->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(dialogo->BtSair->text(), "&Sair");
    if (comEsc) QTest::keyClick(dialogo->gridItens, Qt::Key_Escape);
    else teste::clica(dialogo->BtSair);
    EXPECT_FALSE(d->isVisible());
    return d->result();
  });
  abreJanela();
  preenche("CodOper", "070");
  preenche("CodCliente", "7");
  preenche("TipoDocto", "DP");
  ed("CodDocto")->setText("5500000012");
  ed("CodDocto")->setFocus();
  tecla(Qt::Key_F12);
  ASSERT_TRUE(grade()->isVisible());
  novasMensagens();
  QTest::keyClick(grade(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(mostrado);
  EXPECT_TRUE(novasMensagens().isEmpty());
  // Back on the window's grid, as its user's click on it does, and Ctrl+Enter.
  const auto deNovo = [this, &mostrado] {
    mostrado = false;
    janela->activateWindow();
    processa();
    EXPECT_TRUE(teste::clicaCelula(grade(), 0));
    QTest::keyClick(grade(), Qt::Key_Return, Qt::ControlModifier);
  };
  comEsc = true;
  deNovo();
  EXPECT_TRUE(mostrado);
  executar("UPDATE PEDIDOC SET FATURADO = 'X'");
  deNovo();
  EXPECT_FALSE(mostrado);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Documento não originado de OS, NF, PDV, ECF ou Checkout.")});
}

// The annotations are kept per document type too: two types sharing a code
// keep their own notes. The tab shows the document and its integrations.
TEST_F(LiqSimples, AnotacoesPorTipoDeDocumento)
{
  documento("NF", "000123", "1", "ANOTACOES", "'NOTA DA NF'");
  abreJanela();
  // Before a document: a warning and back to the first tab.
  auto* abas = janela->findChild<QTabWidget*>("PageControl1");
  ed("CodOper")->clear();
  abas->setCurrentIndex(1);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Informe primeiro os dados do documento.")});
  EXPECT_EQ(abas->currentIndex(), 0);
  escolhe();
  ASSERT_TRUE(teste::clica(janela, "ChkCaixa"));
  abas->setCurrentIndex(1);
  // The integrations are copied as they stand, never to be changed here.
  const struct {
    const char* nome;
    bool visivel, marcada;
  } copias[] = {{"AnotChkCaixa", true, true}, {"AnotChkBancos", true, false}, {"AnotChkPreData", false, false}};
  for (const auto& c : copias) {
    auto* chave = janela->findChild<QCheckBox*>(c.nome);
    ASSERT_NE(chave, nullptr) << c.nome;
    EXPECT_EQ(chave->isVisible(), c.visivel) << c.nome;
    EXPECT_EQ(chave->isChecked(), c.marcada) << c.nome;
    EXPECT_FALSE(chave->isEnabled()) << c.nome;
  }
  auto* memo = janela->findChild<QPlainTextEdit*>("Anotacoes");
  ASSERT_TRUE(memo->isEnabled());
  EXPECT_TRUE(memo->toPlainText().isEmpty());
  memo->setPlainText("LIGAR NA SEXTA");
  bt("BtGravaAnotacoes")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Anotações atualizadas com sucesso."));
  EXPECT_EQ(valor("SELECT ANOTACOES FROM DOCUREC WHERE TIPODOCTO = 'DP'").toString(), "LIGAR NA SEXTA");
  EXPECT_EQ(valor("SELECT ANOTACOES FROM DOCUREC WHERE TIPODOCTO = 'NF'").toString(), "NOTA DA NF");
}

// The customer history creates the window from the catalogue, hands it the
// receivable and shows it: the document is on screen.
TEST_F(LiqSimples, DocumentoEntreguePeloHistorico)
{
  PRegistraJanelasReceivables();
  QPointer<QWidget> j = TCatalogoJanelas::criar("FLiqInd", nullptr);
  ASSERT_NE(j.data(), nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(j, "PDefineDocumentoLiquidacao", Qt::DirectConnection,
                                        Q_ARG(QString, "00000007"), Q_ARG(QString, "DP"), Q_ARG(QString, "000123")));
  mostra(j);
  janela = j;
  EXPECT_TRUE(liq()->documentoMostrado()) << novasMensagens().join(" | ").toStdString();
  EXPECT_EQ(ed("MostraCliente")->text(), "JOANA PRADO");
  EXPECT_DOUBLE_EQ(num("ValorDocto")->Value(), 100.0);
  // Esc with a document entered cancels it; Esc on the empty window closes it.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(liq()->documentoMostrado());
  ed("CodOper")->clear();
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(j.isNull() || !j->isVisible());
}

// Leaving the grid clears and hides it; with the movement date in use, a
// document chosen by a double click gets that date and its values opened.
TEST_F(LiqSimples, SaidaDaGradeALimpa)
{
  for (const bool usarDtMov : {false, true}) {
    executar(QStringLiteral("UPDATE PARAREC SET USARDTMOV = '%1'").arg(usarDtMov ? "S" : "N"));
    abreJanela();
    preenche("CodOper", "070");
    preenche("CodCliente", "7");
    tecla(Qt::Key_F12);
    ASSERT_TRUE(grade()->isVisible()) << usarDtMov;
    ASSERT_EQ(linhaGrade(0).at(1), "000123") << usarDtMov;
    ed("CodCliente")->setFocus();
    processa();
    EXPECT_FALSE(grade()->isVisible()) << usarDtMov;
    EXPECT_EQ(linhaGrade(0).join("").trimmed(), "") << usarDtMov;
    EXPECT_TRUE(bt("BtOk")->isEnabled()) << usarDtMov;
    EXPECT_FALSE(janela->findChild<QLabel*>("lbldescNota")->isVisible()) << usarDtMov;
    EXPECT_FALSE(num("ValorPago")->isEnabled()) << usarDtMov;

    tecla(Qt::Key_F12);
    ASSERT_TRUE(grade()->isVisible()) << usarDtMov;
    teste::duploClique(grade(), 0, 0);
    processa();
    EXPECT_TRUE(liq()->documentoMostrado()) << usarDtMov;
    EXPECT_FALSE(grade()->isVisible()) << usarDtMov;
    EXPECT_EQ(num("ValorPago")->isEnabled(), usarDtMov) << usarDtMov;
    if (usarDtMov) EXPECT_EQ(ed("Dt_Pagto")->text(), "30/04/2024");
    janela->close();
    processa();
  }
}

// Reached with Enter from the bank's or the agency's list, the agency checks
// the bank again and the account the agency, with their messages and focus.
TEST_F(LiqSimples, AgenciaEContaConferemOCampoAnterior)
{
  struct Caso {
    const char* banco;
    const char* agencia;  // null: Enter on the bank list
    QString mensagem;
    const char* foco;
    const char* valorRecusado;  // the refused field afterwards
  };
  const Caso casos[] = {
    {"9", nullptr, QString::fromUtf8("Banco inválido."), "CodBanco", ""},
    {"1", nullptr, "", "CodAgen", nullptr},
    {"0001", "9", QString::fromUtf8("Agência inválida."), "CodAgen", ""},
    {"0001", "1", "", "Conta", nullptr},
  };
  for (const Caso& c : casos) {
    abreJanela();
    escolhe("000123", "071");
    preenche("CodForma", "1");
    ed("CodBanco")->setText(c.banco);
    if (c.agencia) ed("CodAgen")->setText(c.agencia);
    QWidget* lista = janela->findChild<QWidget*>(c.agencia ? "MostraAgencia" : "MostraBanco");
    lista->setFocus();
    processa();
    novasMensagens();
    teclaEm(lista, Qt::Key_Return);
    processa();
    const QStringList esperadas = c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem};
    EXPECT_EQ(novasMensagens(), esperadas) << c.banco;
    EXPECT_EQ(QApplication::focusWidget(), ed(c.foco)) << c.banco;
    if (c.valorRecusado) EXPECT_EQ(ed(c.foco)->text(), c.valorRecusado) << c.banco;
    janela->close();
    processa();
  }
}

// The currency: a single one is filled in and the open value is next; with
// more, the field stays as it was; reached with Up it hands Up on.
TEST_F(LiqSimples, MoedaUnicaPreenchida)
{
  for (const bool duas : {false, true}) {
    if (duas) executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('02', 'DOLAR', 'US$')");
    abreJanela();
    escolhe();
    ed("CodMoeda")->clear();
    ed("CodMoeda")->setFocus();
    processa();
    EXPECT_EQ(ed("CodMoeda")->text(), duas ? "" : "01") << duas;
    EXPECT_EQ(QApplication::focusWidget(), duas ? ed("CodMoeda") : num("ValorDocto")) << duas;
    num("ValorDocto")->setFocus();
    processa();
    tecla(Qt::Key_Up);
    processa();
    EXPECT_EQ(QApplication::focusWidget(), ed("Dt_Pagto")) << duas;
    janela->close();
    processa();
  }
}

// Up goes back one field, the memo included, without reaching the field; the
// grid keeps it to move between its rows.
TEST_F(LiqSimples, SetaParaCimaVoltaUmCampo)
{
  documento("NF", "000200", "1");
  abreJanela();
  escolhe();
  preenche("Dt_Pagto", "30/04/2024");
  num("ValorDesc")->setValue(3);
  num("ValorPago")->setFocus();
  processa();
  tecla(Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), num("ValorDesc"));
  EXPECT_DOUBLE_EQ(num("ValorDesc")->Value(), 3.0);
  janela->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
  processa();
  auto* memo = janela->findChild<QPlainTextEdit*>("Anotacoes");
  memo->setPlainText("linha 1\nlinha 2");
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  tecla(Qt::Key_Up);
  EXPECT_NE(QApplication::focusWidget(), memo);
  EXPECT_EQ(memo->textCursor().position(), memo->toPlainText().size());
  janela->close();
  processa();

  abreJanela();
  preenche("CodOper", "070");
  preenche("CodCliente", "7");
  tecla(Qt::Key_F12);
  ASSERT_EQ(grade()->rowCount(), 2);
  grade()->setCurrentCell(1, 0);
  tecla(Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), grade());
  EXPECT_EQ(grade()->currentRow(), 0);
}

// A lookup entered with Enter over a blank code drops down on its first item;
// closing it up fills the code; Esc on it clears the code and focuses it.
TEST_F(LiqSimples, ListaEntradaComEnterAbreNoPrimeiro)
{
  for (const bool esc : {false, true}) {
    abreJanela();
    escolhe();
    preenche("Dt_Pagto", "30/04/2024");
    auto* lista = janela->findChild<TComboLookup*>("MostraForma");
    ed("CodForma")->setFocus();
    tecla(Qt::Key_Return);
    processa();
    ASSERT_TRUE(lista->ListVisible()) << esc;
    EXPECT_EQ(lista->view()->currentIndex().row(), 0) << esc;
    EXPECT_TRUE(novasMensagens().isEmpty()) << esc;
    teclaEm(lista->view(), esc ? Qt::Key_Escape : Qt::Key_Return);
    processa();
    EXPECT_FALSE(lista->ListVisible()) << esc;
    EXPECT_EQ(ed("CodForma")->text(), esc ? "" : "01") << esc;
    if (esc) EXPECT_EQ(QApplication::focusWidget(), ed("CodForma"));
    janela->close();
    processa();
  }
}

// The window opened from the catalogue (no menu of this program opens it) and
// walked through its states with keys, clicks and typed codes: search by
// customer or by nosso número, the choice grid, the chosen document before
// and after the payment date, the annotations tab, the movement date in use,
// Cancelar and Esc. After each step: the buttons and fields a user can
// reach, the focus, the status text and the boxes shown.
TEST_F(LiqSimples, EstadosPeloUsuario)
{
  for (const char* sql : {"DELETE FROM PARANF", "INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')",
                          "UPDATE PARAREC SET ZERARJUROS = 'ADMIN', PERMITEREIMPRECIBO = '1'"})
    executar(QString::fromUtf8(sql));
  PRegistraJanelasReceivables();
  const QString chave = QString::fromLatin1(TFLiqInd::kChaveAcesso);

  const QStringList nomes{"BtOk",       "BtCancel",    "BtSair",     "BtRateio",      "BtReimprimir", "BtVencCli",
                          "btnQRCode",  "BtGravaAnotacoes", "CodOper", "MostraOperacao", "ChkCaixa",   "ChkBancos",
                          "ChkPreData", "CodCliente",  "TipoDocto",  "MostraTipoDoc", "CodDocto",     "NossoNumero",
                          "Dt_Pagto",   "JurosMulta",  "ValorDesc",  "ValorPago",     "CodForma",     "MostraForma",
                          "CodBanco",   "MostraBanco", "CodAgen",    "MostraAgencia", "Conta",        "MostraConta",
                          "NumDocPgto", "ContaCxa",    "MostraCx",   "CodBancoPD",    "CodAgenPD",    "ContaPD",
                          "NumDocPD",   "DtEntrada",   "SacadoPD",   "CpfPD",         "SgVencCli",    "lbldescNota",
                          "Anotacoes"};
  auto alcancaveis = [this, &nomes] {
    QStringList r;
    for (const QString& n : nomes) {
      auto* w = janela->findChild<QWidget*>(n);
      if (w && w->isVisible() && w->isEnabled()) r << n;
    }
    return r;
  };
  const QStringList botoes{"BtOk", "BtCancel", "BtSair", "BtReimprimir"};
  const QStringList busca = botoes + QStringList{"BtVencCli", "btnQRCode", "CodOper", "MostraOperacao", "ChkCaixa",
                                                 "ChkBancos", "CodCliente", "TipoDocto", "MostraTipoDoc", "CodDocto"};
  const QStringList bancos{"CodBanco", "MostraBanco", "CodAgen", "MostraAgencia", "Conta", "MostraConta", "NumDocPgto"};
  // Bank integration required: its box shown ticked and locked, its fields open.
  const QStringList buscaBancoObrigatorio =
    botoes + QStringList{"BtVencCli", "btnQRCode", "CodOper", "MostraOperacao", "CodCliente", "TipoDocto",
                         "MostraTipoDoc", "CodDocto"} + bancos;
  const QStringList pesquisaNosso = botoes + QStringList{"BtVencCli", "btnQRCode", "CodOper", "MostraOperacao",
                                                         "ChkCaixa", "ChkBancos", "NossoNumero"};
  // The grid lies over the search fields; only OK, Cancelar and Sair are locked.
  const QStringList grade = QStringList{"BtReimprimir", "BtVencCli", "btnQRCode", "CodOper", "MostraOperacao",
                                        "ChkCaixa", "ChkBancos", "CodCliente", "TipoDocto", "MostraTipoDoc",
                                        "CodDocto", "SgVencCli", "lbldescNota"};
  // The grid of a repeated nosso número keeps "&Sair".
  const QStringList gradeNosso{"BtSair",   "BtReimprimir", "BtVencCli",   "btnQRCode", "CodOper",    "MostraOperacao",
                               "ChkCaixa", "ChkBancos",    "NossoNumero", "SgVencCli", "lbldescNota"};
  // Chosen in the grid with Enter, the split is offered at once; typed or
  // found by its nosso número, only once the payment form is accepted.
  const QStringList digitado = botoes + QStringList{"btnQRCode", "ChkCaixa", "ChkBancos", "Dt_Pagto", "CodForma",
                                                    "MostraForma"};
  const QStringList escolhido = digitado + QStringList{"BtRateio"};
  const QStringList valores = escolhido + QStringList{"JurosMulta", "ValorDesc", "ValorPago"};
  const QStringList pelaDataMov = botoes + QStringList{"btnQRCode", "ChkCaixa", "ChkBancos", "JurosMulta",
                                                       "ValorDesc", "ValorPago", "CodForma", "MostraForma"};
  const QStringList anotacoes = botoes + QStringList{"BtRateio", "BtGravaAnotacoes", "Anotacoes"};
  const QString statusNosso = QString::fromUtf8("Aperte F7 para pesquisar pelo Nosso Número");
  const QString statusCliente =
    QString::fromUtf8("Aperte F7 para pesquisar pelo Cliente,Tipo de Documento e Código do Documento");
  const QString informe = QString::fromUtf8("Informe primeiro os dados do documento.");

  auto abreDoCatalogo = [this, &chave] {
    QWidget* criada = TCatalogoJanelas::criar(chave, nullptr);
    ASSERT_TRUE(qobject_cast<TFLiqInd*>(criada));
    abre<TFLiqInd>([criada] { return static_cast<TFLiqInd*>(criada); });
  };
  auto codigo = [this](const char* texto) {
    digita(QString::fromUtf8(texto));
    tecla(Qt::Key_Return, "\r");
  };
  auto aba = [this](int indice) {
    auto* abas = janela->findChild<QTabWidget*>("PageControl1");
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    processa();
  };
  auto clica = [this](const char* nome) { ASSERT_TRUE(teste::clica(janela, QString::fromLatin1(nome))); };

  struct Passo {
    const char* descricao;
    std::function<void()> faz;
    QStringList alcancaveis;
    const char* foco;  // object name of the focused widget ("" not checked)
    const char* status;
    QStringList mensagens;
  };
  const std::vector<Passo> passos = {
    {"aberta com a operação de PARAREC", abreDoCatalogo, busca, "CodOper", "nosso", {}},
    {"F7 pesquisa pelo nosso número", [&] { tecla(Qt::Key_F7); }, pesquisaNosso, "NossoNumero", "cliente", {}},
    {"F7 volta ao cliente", [&] { tecla(Qt::Key_F7); }, busca, "CodCliente", "nosso", {}},
    {"operação de banco obrigatório escolhida na lista", [&] {
       ASSERT_TRUE(teste::escolheNaLista(liq()->MostraOperacao, "LIQ BANCO"));
       EXPECT_EQ(ed("CodOper")->text(), "071");
     }, buscaBancoObrigatorio, "CodCliente", "nosso", {}},
    {"operação de integração opcional escolhida na lista", [&] {
       ASSERT_TRUE(teste::escolheNaLista(liq()->MostraOperacao, "LIQ RECEBER"));
       EXPECT_EQ(ed("CodOper")->text(), "070");
     }, busca, "ChkCaixa", "nosso", {}},
    {"Enter na operação vai à integração", [&] {
       ed("CodOper")->setFocus();
       tecla(Qt::Key_Return, "\r");
     }, busca, "ChkCaixa", "nosso", {}},
    {"integração bancária marcada", [&] { clica("ChkBancos"); }, busca + bancos, "", "nosso", {}},
    {"integração bancária desmarcada", [&] { clica("ChkBancos"); }, busca, "", "nosso", {}},
    {"F12 sem cliente nem documento", [&] {
       ed("CodCliente")->setFocus();
       tecla(Qt::Key_F12);
     }, busca, "CodCliente", "nosso",
     {QString::fromUtf8("Para pesquisar é necessário colocar o cliente ou o nº do documento.")}},
    {"cliente vai ao tipo", [&] { codigo("7"); }, busca, "TipoDocto", "nosso", {}},
    {"F12 mostra a grade", [&] { tecla(Qt::Key_F12); }, grade, "SgVencCli", "nosso", {}},
    {"Esc esconde a grade", [&] { tecla(Qt::Key_Escape); }, busca, "CodCliente", "nosso", {}},
    {"Enter na grade escolhe o documento", [&] {
       tecla(Qt::Key_F12);
       QTest::keyClick(janela->findChild<QTableWidget*>("SgVencCli"), Qt::Key_Return);
       processa();
     }, escolhido, "Dt_Pagto", "", {}},
    {"data do pagamento abre os valores", [&] { codigo("30042024"); }, valores, "JurosMulta", "", {}},
    {"anotações do documento", [&] { aba(1); }, anotacoes, "Anotacoes", "", {}},
    {"volta ao documento", [&] { aba(0); }, valores, "", "", {}},
    {"Cancelar volta à pesquisa", [&] { clica("BtCancel"); }, busca, "CodOper", "nosso", {}},
    {"anotações sem documento", [&] { aba(1); }, busca, "", "nosso", {informe}},
    {"documento digitado", [&] {
       ed("CodCliente")->setFocus();
       codigo("7");
       codigo("DP");
       codigo("000123");
     }, digitado, "Dt_Pagto", "", {}},
    {"Esc com documento cancela", [&] { tecla(Qt::Key_Escape); }, busca, "CodOper", "nosso", {}},
    {"pelo nosso número", [&] {
       tecla(Qt::Key_F7);
       codigo("12345678901234567890");
     }, digitado, "Dt_Pagto", "", {}},
    {"Esc cancela de novo", [&] { tecla(Qt::Key_Escape); }, busca, "CodOper", "nosso", {}},
    {"nosso número de dois documentos mostra a grade", [&] {
       documento("DP", "000124", "1", "NOSSONUMERO", "'12345678901234567890'");
       tecla(Qt::Key_F7);
       codigo("12345678901234567890");
     }, gradeNosso, "SgVencCli", "cliente",
     {QString::fromUtf8("Há mais de um documento com este \"Nosso número\". Favor escolher qual será liquidado.")}},
    {"Esc esconde a grade do nosso número", [&] { tecla(Qt::Key_Escape); }, pesquisaNosso, "NossoNumero", "cliente",
     {}},
    {"F7 volta à pesquisa pelo cliente", [&] { tecla(Qt::Key_F7); }, busca, "CodCliente", "nosso", {}},
    {"reaberta com a data do movimento", [&] {
       janela->close();
       processa();
       executar("UPDATE PARAREC SET USARDTMOV = 'S'");
       abreDoCatalogo();
     }, busca, "CodOper", "nosso", {}},
    {"escolhido com a data do movimento", [&] {
       ed("CodCliente")->setFocus();
       codigo("7");
       tecla(Qt::Key_F12);
       QTest::keyClick(janela->findChild<QTableWidget*>("SgVencCli"), Qt::Key_Return);
       processa();
     }, pelaDataMov + QStringList{"BtRateio"}, "JurosMulta", "", {}},
    {"Cancelar", [&] { clica("BtCancel"); }, busca, "CodOper", "nosso", {}},
  };
  for (const Passo& p : passos) {
    p.faz();
    processa();
    ASSERT_FALSE(janela.isNull()) << p.descricao;
    QStringList esperados = p.alcancaveis;
    QStringList vistos = alcancaveis();
    esperados.sort();
    vistos.sort();
    EXPECT_EQ(vistos, esperados) << p.descricao;
    if (*p.foco) {
      // The window's focused field (a list that has just closed may leave
      // the window inactive for a moment).
      QWidget* f = janela->focusWidget();
      EXPECT_EQ(f ? f->objectName() : QString(), QString::fromLatin1(p.foco)) << p.descricao;
    }
    const QString status = QByteArray(p.status) == "nosso" ? statusNosso
                           : QByteArray(p.status) == "cliente" ? statusCliente : QString();
    EXPECT_EQ(janela->findChild<QLabel*>("StatusTexto")->text(), status) << p.descricao;
    EXPECT_EQ(novasMensagens(), p.mensagens) << p.descricao;
  }
  // Esc on the empty window closes it.
  ed("CodOper")->clear();
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

// The operation, bank and agency codes and the maintenance fee take only
// digits, "," and "."; any other character typed is dropped.
TEST_F(LiqSimples, CodigosETaxaSoAlgarismos)
{
  abreJanela();
  ASSERT_TRUE(teste::clica(janela, "ChkBancos"));
  const struct {
    const char* campo;
    const char* digitado;
    const char* fica;
  } casos[] = {{"CodBanco", "x1,Y", "1,"}, {"CodAgen", "-2.b", "2."}, {"TxManutencao", "q3", "3"},
               {"CodCliente", "a7", "A7"}, {"CodOper", "a7 0", "70"}};
  for (const auto& c : casos) {
    QLineEdit* e = ed(c.campo);
    ASSERT_NE(e, nullptr) << c.campo;
    ASSERT_TRUE(e->isEnabled()) << c.campo;
    e->setFocus();
    e->selectAll();
    tecla(Qt::Key_Backspace);
    digita(QString::fromLatin1(c.digitado));
    EXPECT_EQ(e->text().trimmed(), QString::fromLatin1(c.fica)) << c.campo;
  }
}

// A deactivated customer is refused only when the document brought the
// customer (the grid searched by document alone); a customer the user typed
// has its document shown.
TEST_F(LiqSimples, ClienteDesativadoSoQuandoVemDoDocumento)
{
  executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) VALUES ('00000008', 'ANTIGO', '1', 'N')");
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA) VALUES ('01', 'DP', '000200', '00000008', '2024-02-01', "
           "'2024-03-01', 50, 0, 0, '1', '1', '01')");
  const struct {
    const char* nome;
    bool digitado;
    QStringList mensagens;
    const char* cliente;  // the customer code afterwards
  } casos[] = {{"cliente digitado", true, {}, "00000008"},
               {"cliente trazido pela grade", false, {QString::fromUtf8("Cliente desativado.")}, ""}};
  for (const auto& c : casos) {
    abreJanela();
    preenche("CodOper", "070");
    if (c.digitado) {
      preenche("CodCliente", "8");
      preenche("TipoDocto", "DP");
      preenche("CodDocto", "000200");
    } else {
      ed("CodDocto")->setFocus();
      digita("000200");
      tecla(Qt::Key_F12);
      ASSERT_TRUE(grade()->isVisible()) << c.nome;
      QTest::keyClick(grade(), Qt::Key_Return);
      processa();
    }
    EXPECT_EQ(novasMensagens(), c.mensagens) << c.nome;
    EXPECT_EQ(ed("CodCliente")->text(), QString::fromLatin1(c.cliente)) << c.nome;
    if (c.digitado) {
      EXPECT_TRUE(liq()->documentoMostrado()) << c.nome;
      EXPECT_EQ(ed("MostraCliente")->text(), "ANTIGO") << c.nome;
    } else {
      EXPECT_FALSE(liq()->documentoMostrado()) << c.nome;
      EXPECT_FALSE(grade()->isVisible()) << c.nome;
      EXPECT_TRUE(ed("CodCliente")->isEnabled()) << c.nome;
    }
    janela->close();
    processa();
  }
}

// OK with the customer left empty: its check opens the customer search, as
// leaving the field with Enter does; nothing is posted when none is chosen.
TEST_F(LiqSimples, OkComClienteVazioAbreAPesquisa)
{
  QStringList dialogos;
  TExecutorModal::setExecutor([&dialogos](QDialog* d) {
    dialogos << d->windowTitle();
    return int(QDialog::Rejected);
  });
  abreJanela();
  preenche("CodOper", "070");
  ASSERT_TRUE(ed("CodCliente")->isEnabled());
  ASSERT_TRUE(ed("CodCliente")->text().isEmpty());
  novasMensagens();
  dialogos.clear();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(dialogos, QStringList{"Pesquisa Cliente"});
  EXPECT_FALSE(novasMensagens().contains(QString::fromUtf8("Cliente não encontrado.")));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  janela->close();
  processa();
}

// Closing the window rolls back a transaction left open on the main
// window's database: nothing of it stays.
TEST_F(LiqSimples, FecharDesfazATransacaoAberta)
{
  abreJanela();
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  db->iniciarTransacao();
  TConsulta q(db);
  q.setSQL("INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('ZZ', 'PENDENTE')");
  q.ExecSQL();
  ASSERT_TRUE(db->emTransacao());
  teste::clica(bt("BtSair"));
  processa();
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
  EXPECT_FALSE(db->emTransacao());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM TIPODOC WHERE TIPODOCTO = 'ZZ'"));
}

// Each field's caption is named after it and is enabled with it: the
// integration groups' captions follow their fields as the operation type
// switches them.
TEST_F(LiqSimples, RotulosDosCamposSeguemSuaHabilitacao)
{
  abreJanela();
  for (const char* campo : {"CodOper", "CodCliente", "TipoDocto", "CodDocto", "NossoNumero", "Dt_Pagto", "CodForma",
                            "CodBanco", "CodAgen", "Conta", "NumDocPgto", "ContaCxa", "CodBancoPD", "CodAgenPD",
                            "ContaPD", "NumDocPD", "DtEntrada", "SacadoPD", "CpfPD"}) {
    auto* r = janela->findChild<QLabel*>(QString("Lb") + campo);
    ASSERT_NE(r, nullptr) << campo;
    EXPECT_EQ(r->buddy(), janela->findChild<QWidget*>(campo)) << campo;
  }
  const auto habilitado = [&](const char* campo) {
    return janela->findChild<QLabel*>(QString("Lb") + campo)->isEnabled();
  };
  preenche("CodOper", "071");
  EXPECT_TRUE(ed("CodBanco")->isEnabled());
  for (const char* campo : {"CodBanco", "CodAgen", "Conta", "NumDocPgto"}) EXPECT_TRUE(habilitado(campo)) << campo;
  for (const char* campo : {"ContaCxa", "CodBancoPD", "DtEntrada", "SacadoPD"}) EXPECT_FALSE(habilitado(campo)) << campo;
  preenche("CodOper", "070");
  EXPECT_FALSE(ed("CodBanco")->isEnabled());
  for (const char* campo : {"CodBanco", "CodAgen", "Conta", "NumDocPgto", "ContaCxa"})
    EXPECT_EQ(habilitado(campo), ed(campo)->isEnabled()) << campo;
  janela->close();
  processa();
}
