// The operation-type register: every column it shows and stores, the ordered
// checks of Ok, the modes, the manager's release, the in-use refusal and the
// one transaction of a save and of a deletion.
#include "UApoioTipoOperacao.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTelaTipoOP.h"
#include "registers/URegistroJanelasCadastros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "params/UParametrosBO.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QDesktopServices>
#include <QAbstractButton>
#include "core/bd/UFuncoesBD.h"
#include <gtest/gtest.h>

namespace {

// Rows as column and SQL literal; the columns the window never writes
// (GRAVACUSTO, REGISTROE311DIFAL ...) carry values a round trip must keep.
using ToLinha = QList<QPair<QString, QString>>;

// A kind-2 type with the "yes" side of every option that the checks of Ok and
// the rules of kind 2 admit together (a sale has no ISS exemption, symbolic or
// multi-order return, nor ICMS ST appraisal note; its adjustment choices stay
// locked, so the company's data on the NF-e is stored unchecked).
const ToLinha kToLinhaVenda = {
  {"CODOPER", "'010'"}, {"NOP", "'5102/6102'"}, {"DESCRICAO", "'VENDA TESTE'"}, {"PERCENTUAL", "12.5"},
  {"COMISSAO", "'S'"}, {"MAPAVENDA", "'S'"}, {"GERAREC", "'N'"}, {"ICMS", "'S'"}, {"IPI", "'S'"}, {"BASEICM", "'S'"},
  {"ATUALEST", "'N'"}, {"GERACTB", "'S'"}, {"GERALIVROS", "'3'"}, {"TPOPERACAO", "'2'"}, {"GERAPAGAR", "'S'"},
  {"BAIXAORC", "'S'"}, {"DEVVENDA", "'S'"}, {"DEVCMP", "'S'"}, {"INTBAN", "'2'"}, {"INTCXA", "'3'"},
  {"INTPREDATA", "'2'"}, {"EMITECHEQUE", "'S'"}, {"CODBANCO", "'0001'"}, {"CODAGEN", "'00012'"}, {"CONTA", "'777'"},
  {"INFCONTACXA", "'S'"}, {"ENTCONSIG", "'S'"}, {"DEVCONSIG", "'N'"}, {"SAIDCONSIG", "'S'"},
  {"DEVCONSIGNAOVEND", "'N'"}, {"GERALIVROIPI", "'3'"}, {"INFOBSLIVROFISCAL", "'S'"},
  {"FATURAMENTOCONSIGNACAO", "'S'"}, {"FATMERCCONSIG", "'S'"}, {"GRAVACUSTO", "'S'"}, {"IPISEMPREBASEICM", "'S'"},
  {"PERCPISCOFINS", "3.65"}, {"OBSERVACAO", "'PRIMEIRA LINHA'"}, {"IPIINCIDEFRETE", "'S'"}, {"IMPRIMENF", "'N'"},
  {"OUTRASDESPESASTRIBUTADAS", "'S'"}, {"FRETEINCIDEICMS", "'S'"}, {"TIPOVINCULO", "'A'"}, {"OPCAOVINCULO", "'2'"},
  {"CODVINCULO", "'0001'"}, {"SOMENTEIMPORTACAO", "'S'"}, {"MAPACOMPRAS", "'S'"}, {"IPIBASEST", "'S'"},
  {"NOP2", "'5405/6405'"}, {"ATIVO", "'S'"}, {"ISENCAOISS", "'N'"}, {"SUBSTRIBMANUAL", "'S'"},
  {"SOLICITAINSSRETIDO", "'S'"}, {"NFEAJUSTE", "'2'"}, {"ICMSBASEREDUZIDA", "'S'"}, {"IPINFNAODESTACA", "'N'"},
  {"STNFNAODESTACA", "'S'"}, {"TRANSFENTREFILIAIS", "1"}, {"ABATEFINANCEIRODEVOLUCAONF", "'S'"},
  {"NAOGERAPISCOFINS", "1"}, {"DESCONTOREDUZBASEIPI", "'S'"}, {"STDADOSADICNAODESTACAR", "'S'"},
  {"USAFORMADEPAGAMENTO", "'S'"}, {"PISCOFINSINCIDEFRETE", "'S'"}, {"PISCOFINSINCIDEENCARGOS", "'S'"},
  {"PISCOFINSINCIDEDESCONTOS", "'S'"}, {"PISCOFINSINCIDEIPI", "'S'"}, {"PISCOFINSINCIDESEGURO", "'S'"},
  {"PISCOFINSINCIDEOUTRASDESPESAS", "'S'"}, {"PISCOFINSINCIDEIMPIMPORTACAO", "'S'"},
  {"PISCOFINSINCIDEICMSST", "'S'"}, {"ANTECIPAICMSARROZ", "'S'"}, {"SIMPLESFAT", "'S'"},
  {"DEVOLUCAOVARIOSPEDIDOS", "'N'"}, {"DEVOLUCAOSIMBOLICA", "'N'"}, {"OPERACAOEXPORTACAO", "'3'"},
  {"GERARCREDITODEBITODEIPI", "'S'"}, {"OUTRASDESPESASINCIDEICMSST", "'S'"}, {"FRETEINCIDEICMSST", "'S'"},
  {"USARNFAJUSTEICMSST", "'S'"}, {"NFAJUSTEICMSST", "3"}, {"SEGUROINCIDEICMS", "'S'"},
  {"SEGUROINCIDEICMSST", "'S'"}, {"CONTRANOTAPRODUTOR", "'S'"}, {"INFORMARDEDUCAOBASEISS", "1"},
  {"NOTACOMPLEMENTOVALOR", "0"}, {"CONTAANAL", "'1.1.01.001.'"}, {"CONTACONTABILSERVICO", "NULL"},
  {"TRUNCAVALORESDEVCOMPRA", "1"}, {"NOTACOMPLEMENTOIMPORTACAO", "0"}, {"NOTAFATURAMENTOECOMMERCE", "1"},
  {"GERAICMSDESONERADO", "1"}, {"REGISTROE311DIFAL", "'D1'"}, {"REGISTROE311FCP", "'F1'"},
  {"REGISTROE316", "'003'"}, {"FATURAMENTOENTREGAFUTURA", "0"}, {"NFAPURACAOICMSST", "0"},
  {"PISCOFINSINCIDEICMS", "1"}, {"TRANSITOJULGADO", "1"}, {"ORIGEMPROCESSOC111", "2"},
  {"IDENTIFICACAOPROCESSOC111", "'P1'"}, {"NOTACOMPLEMENTODIFAL", "0"}, {"NOTACOMPLEMENTOFCP", "0"},
  {"NOTAANULACAOFRETE", "0"}, {"NOTACREDITOICMS", "0"}, {"ABATEOUTRASDESPESASDEVCOMPRA", "1"},
  {"APROPRIACAOCREDITOICMS", "0"}, {"CLIENTEEMPRESANFE", "0"}, {"MOTIVODESONERACAO", "7"}, {"SIMPLESREMESSA", "1"},
  {"UTILIZACAOCREDITOICMS", "0"}, {"CONTACXA_PADRAO", "'1101001'"}, {"ENTRADADESCONTOABATEICMS", "1"},
  {"ENTRADADESCCALCICMSITEM", "1"}, {"ENTRADANAOAPROVEITAICMSST", "1"}, {"ENTRADACALCULAIMPOSTOPORVALOR", "1"},
  {"ENTRADADEDUZIRICMS", "1"}, {"ENTRADADESCBASEICMSST", "1"}, {"ENTRADAENCARGOSINCIDEMICMS", "1"},
  {"ENTRADAABATEICMSDESONERADO", "1"}, {"ENTRADADESCONSIDERASTTOTALNF", "1"}, {"ENTRADATIPOFISCAL", "2"},
  {"GERAICMSSTNAOCONTRIBUINTE", "0"}, {"PARCEIROTRIBDESTINACAOMERC", "0"}};

// A kind-4 type with the other side of every option (no credit-ICMS
// adjustment: opening its fields would ask to move it to a complement kind).
const ToLinha kToLinhaRevenda = {
  {"CODOPER", "'011'"}, {"NOP", "'5102/    '"}, {"DESCRICAO", "'REVENDA SERV'"}, {"PERCENTUAL", "0"},
  {"COMISSAO", "'N'"}, {"MAPAVENDA", "'N'"}, {"GERAREC", "'S'"}, {"ICMS", "'N'"}, {"IPI", "'N'"}, {"BASEICM", "'N'"},
  {"ATUALEST", "'S'"}, {"GERACTB", "'N'"}, {"GERALIVROS", "'0'"}, {"TPOPERACAO", "'4'"}, {"GERAPAGAR", "'N'"},
  {"BAIXAORC", "'N'"}, {"DEVVENDA", "'N'"}, {"DEVCMP", "'N'"}, {"INTBAN", "'1'"}, {"INTCXA", "'1'"},
  {"INTPREDATA", "'3'"}, {"EMITECHEQUE", "'N'"}, {"CODBANCO", "''"}, {"CODAGEN", "''"}, {"CONTA", "''"},
  {"INFCONTACXA", "'N'"}, {"ENTCONSIG", "'N'"}, {"DEVCONSIG", "'S'"}, {"SAIDCONSIG", "'N'"},
  {"DEVCONSIGNAOVEND", "'S'"}, {"GERALIVROIPI", "'0'"}, {"INFOBSLIVROFISCAL", "'N'"},
  {"FATURAMENTOCONSIGNACAO", "'N'"}, {"FATMERCCONSIG", "'N'"}, {"GRAVACUSTO", "'N'"}, {"IPISEMPREBASEICM", "NULL"},
  {"PERCPISCOFINS", "1.5"}, {"OBSERVACAO", "''"}, {"IPIINCIDEFRETE", "'N'"}, {"IMPRIMENF", "'S'"},
  {"OUTRASDESPESASTRIBUTADAS", "'N'"}, {"FRETEINCIDEICMS", "'N'"}, {"TIPOVINCULO", "'F'"}, {"OPCAOVINCULO", "'3'"},
  {"CODVINCULO", "'01'"}, {"SOMENTEIMPORTACAO", "'N'"}, {"MAPACOMPRAS", "'N'"}, {"IPIBASEST", "'N'"},
  {"NOP2", "'    /    '"}, {"ATIVO", "'N'"}, {"ISENCAOISS", "'N'"}, {"SUBSTRIBMANUAL", "'N'"},
  {"SOLICITAINSSRETIDO", "'N'"}, {"NFEAJUSTE", "'0'"}, {"ICMSBASEREDUZIDA", "'N'"}, {"IPINFNAODESTACA", "'N'"},
  {"STNFNAODESTACA", "'N'"}, {"TRANSFENTREFILIAIS", "0"}, {"ABATEFINANCEIRODEVOLUCAONF", "'C'"},
  {"NAOGERAPISCOFINS", "0"}, {"DESCONTOREDUZBASEIPI", "'N'"}, {"STDADOSADICNAODESTACAR", "'N'"},
  {"USAFORMADEPAGAMENTO", "'N'"}, {"PISCOFINSINCIDEFRETE", "'N'"}, {"PISCOFINSINCIDEENCARGOS", "'N'"},
  {"PISCOFINSINCIDEDESCONTOS", "'N'"}, {"PISCOFINSINCIDEIPI", "'N'"}, {"PISCOFINSINCIDESEGURO", "'N'"},
  {"PISCOFINSINCIDEOUTRASDESPESAS", "'N'"}, {"PISCOFINSINCIDEIMPIMPORTACAO", "'N'"},
  {"PISCOFINSINCIDEICMSST", "'N'"}, {"ANTECIPAICMSARROZ", "'N'"}, {"SIMPLESFAT", "'N'"},
  {"DEVOLUCAOVARIOSPEDIDOS", "'N'"}, {"DEVOLUCAOSIMBOLICA", "'N'"}, {"OPERACAOEXPORTACAO", "'0'"},
  {"GERARCREDITODEBITODEIPI", "'N'"}, {"OUTRASDESPESASINCIDEICMSST", "'N'"}, {"FRETEINCIDEICMSST", "'N'"},
  {"USARNFAJUSTEICMSST", "'N'"}, {"NFAJUSTEICMSST", "1"}, {"SEGUROINCIDEICMS", "'N'"},
  {"SEGUROINCIDEICMSST", "'N'"}, {"CONTRANOTAPRODUTOR", "''"}, {"INFORMARDEDUCAOBASEISS", "0"},
  {"NOTACOMPLEMENTOVALOR", "0"}, {"CONTAANAL", "'1.1.01.001.'"}, {"CONTACONTABILSERVICO", "'3.1.01.001.'"},
  {"TRUNCAVALORESDEVCOMPRA", "0"}, {"NOTACOMPLEMENTOIMPORTACAO", "0"}, {"NOTAFATURAMENTOECOMMERCE", "0"},
  {"GERAICMSDESONERADO", "0"}, {"REGISTROE311DIFAL", "'D2'"}, {"REGISTROE311FCP", "'F2'"},
  {"REGISTROE316", "''"}, {"FATURAMENTOENTREGAFUTURA", "0"}, {"NFAPURACAOICMSST", "0"},
  {"PISCOFINSINCIDEICMS", "0"}, {"TRANSITOJULGADO", "0"}, {"ORIGEMPROCESSOC111", "1"},
  {"IDENTIFICACAOPROCESSOC111", "'P2'"}, {"NOTACOMPLEMENTODIFAL", "0"}, {"NOTACOMPLEMENTOFCP", "0"},
  {"NOTAANULACAOFRETE", "0"}, {"NOTACREDITOICMS", "0"}, {"ABATEOUTRASDESPESASDEVCOMPRA", "0"},
  {"APROPRIACAOCREDITOICMS", "0"}, {"CLIENTEEMPRESANFE", "0"}, {"MOTIVODESONERACAO", "8"}, {"SIMPLESREMESSA", "0"},
  {"UTILIZACAOCREDITOICMS", "0"}, {"CONTACXA_PADRAO", "''"}, {"ENTRADADESCONTOABATEICMS", "0"},
  {"ENTRADADESCCALCICMSITEM", "0"}, {"ENTRADANAOAPROVEITAICMSST", "0"}, {"ENTRADACALCULAIMPOSTOPORVALOR", "0"},
  {"ENTRADADEDUZIRICMS", "0"}, {"ENTRADADESCBASEICMSST", "0"}, {"ENTRADAENCARGOSINCIDEMICMS", "0"},
  {"ENTRADAABATEICMSDESONERADO", "0"}, {"ENTRADADESCONSIDERASTTOTALNF", "0"}, {"ENTRADATIPOFISCAL", "0"},
  {"GERAICMSSTNAOCONTRIBUINTE", "0"}, {"PARCEIROTRIBDESTINACAOMERC", "2"}};

// Prepares the bank, ledger and CFOP data that an operation type refers to, then drives the
// TCadTipoOP window and compares its controls with the row left in CDOPERC. Tests put types in
// with SQL, open the window, queue the answers to its questions and only then click, because the
// questions come up during the click. novasMensagens() hands over the messages since its last
// call, so calling it also clears the way for the next check. The results are read from CDOPERC,
// MVINTEG, MOVLOG and the tables linked to a type.
class ToTiposOperacao : public TesteTipoOperacao {
protected:
  // The base set-up must run first, as the statements need its database. The bank, branch and
  // account inserted here are the ones kToLinhaVenda names, and the two ledger accounts are those
  // of both sample rows. Without them Ok would meet unknown codes and the round trip could not
  // save.
  void SetUp() override
  {
    TesteTipoOperacao::SetUp();
    // The CFOPs the adjustment invoices must use are checked by tests of their own.
    executar("DELETE FROM CFOP_OPERACAO");
    // The CFOP fields accept only registered codes.
    registraCfops({"5102", "5202", "6102", "1102", "1202", "1403", "1604", "1949", "3949", "5206", "5353", "5405", "6405", "5933", "5949", "6949"});
    // Inserted from the outside in: the bank, its branch, then the account that carries both
    // codes. The ledger accounts follow on their own.
    for (const char* sql :
         {"INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
          "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00012', '00001', 'CENTRO')",
          "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA) VALUES ('0001', '00012', '777')",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (12, '1.1.01.001.', '00', 'CAIXA GERAL', 'A', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (31, '3.1.01.001.', '00', 'RECEITA DE VENDAS', 'A', 4)"})
      executar(QString::fromLatin1(sql));
  }

  // Builds the INSERT from the pairs. Values are pasted as they stand, so texts bring their own
  // quotes while numbers and NULL go without them.
  void insere(const ToLinha& linha)
  {
    QStringList colunas, valores;
    // The comma operator makes both appends one loop body, which keeps column n and value n in the
    // same position of the two lists.
    for (const auto& p : linha) colunas << p.first, valores << p.second;
    executar(QStringLiteral("INSERT INTO CDOPERC (%1) VALUES (%2)").arg(colunas.join(','), valores.join(',')));
  }
  // Stores an active kind-2 type that generates no receivable and leaves the other columns out of
  // the INSERT. The texts go between quotes unescaped, so they must not contain an apostrophe. The
  // CFOP pair is given in stored form, such as 5102, a slash and four blanks.
  void insereSimples(const QString& codigo, const QString& nop, const QString& descricao)
  {
    executar(QStringLiteral("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
                            "VALUES ('%1', '%2', '%3', '2', 'N', 'S')")
               .arg(codigo, nop, descricao));
  }
  // Every column of a stored type as text.
  QMap<QString, QString> linhaGravada(const QString& codigo)
  {
    // The columns come from the query itself, so a column added to CDOPERC enters the round-trip
    // comparison without a change here.
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT * FROM CDOPERC WHERE CODOPER = '%1'").arg(codigo));
    q.Open();
    QMap<QString, QString> r;
    // An unknown code gives an empty map, and looking up a column in it gives an empty text.
    // Callers that compare whole rows therefore first assert that the map is not empty.
    if (q.IsEmpty()) return r;
    for (int i = 0; i < q.FieldCount(); ++i) {
      const QVariant v = q.Fields(i).Value();
      // A null is given its own text so that it cannot pass for an empty string. The kind-5
      // alteration depends on this: NOP2 must be null while CODVINCULO must be empty.
      r[q.Fields(i).FieldName()] = v.isNull() ? QStringLiteral("<null>") : q.Fields(i).AsString();
    }
    return r;
  }
  // Alteração of the shown type, the question answered and the release given or not.
  void alteraLiberando(bool sim)
  {
    // sim answers the question whether to give the password: true leads to the password request,
    // false to the limited alteration.
    mensagens->responder(sim);
    bt("BtAlt")->click();
    // The first 40 characters are enough to recognise the question. value(0) gives an empty text
    // when nothing was shown, so a missing question fails the comparison instead of reading past
    // the list.
    EXPECT_EQ(novasMensagens().value(0).left(40), QStringLiteral("O sistema irá permitir que você altere a"));
  }

};

// ------------------------------------------------------------------ round trip

class ToIdaEVolta : public ToTiposOperacao, public ::testing::WithParamInterface<const ToLinha*> {};

// Stores a full row, opens it, alters it under release without touching a control, and saves.
// Every column must come back as it was, which shows both that each control reads and writes the
// same value and that columns without a control are left alone.
TEST_P(ToIdaEVolta, MostraAlteraGravaEReleCadaColuna)
{
  const ToLinha& linha = *GetParam();
  insere(linha);
  // The first pair must be CODOPER: from the literal '010' with its quotes, three characters
  // starting after the first quote give 010.
  const QString codigo = linha[0].second.mid(1, 3);
  const QMap<QString, QString> antes = linhaGravada(codigo);
  abreTipos();
  consulta(codigo);
  // The messages are added to the failure text because a row that cannot be shown has usually been
  // refused with one.
  ASSERT_TRUE(j()->RegistroSelecionado()) << novasMensagens().join('|').toStdString();
  alteraLiberando(true);
  EXPECT_TRUE(j()->Liberado());
  EXPECT_EQ(pedidosSenha, 1);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  const QMap<QString, QString> depois = linhaGravada(codigo);
  ASSERT_FALSE(depois.isEmpty());
  // Walks the columns read before the save, null markers included, and names the column that
  // differs.
  for (auto it = antes.cbegin(); it != antes.cend(); ++it)
    EXPECT_EQ(depois.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
  // Saving counts as an alteration for the integration even when no value changed.
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM MVINTEG WHERE ACAO = 'A' AND CHAVE = '%1'").arg(codigo)), 1);
  // Saved: idle with the fields cleared.
  EXPECT_FALSE(j()->EmOperacao());
  EXPECT_FALSE(j()->RegistroSelecionado());
  EXPECT_EQ(j()->CodOper->text(), "");
}

// The parameters are pointers to the two constant rows, which live as long as the program, so the
// long lists are not copied for each test.
INSTANTIATE_TEST_SUITE_P(Linhas, ToIdaEVolta, ::testing::Values(&kToLinhaVenda, &kToLinhaRevenda));

// Checks the translation between stored values and controls in both directions. On reading, kind 2
// is item 1, the cash account 1101001 appears as 11.01.001 and the E316 code 003 is item 2. On
// writing, each changed control must reach its own column.
TEST_F(ToTiposOperacao, ControlesMostramALinhaEAlteracoesChegamAoBanco)
{
  insere(kToLinhaVenda);
  abreTipos();
  consulta("10");
  EXPECT_EQ(j()->CodOper->text(), "010");
  EXPECT_EQ(j()->TpOperacao->ItemIndex(), 1);
  EXPECT_EQ(j()->ContaCxa->text(), "11.01.001");
  EXPECT_EQ(j()->cmbNotasEspecificas->currentText(), "Nota de Faturamento E-commerce");
  EXPECT_EQ(j()->cmbRegE316->currentIndex(), 2);
  EXPECT_EQ(j()->RgAbFinDevNF->ItemIndex(), 0);
  EXPECT_TRUE(j()->CbAbateOutrasDespesasDevCompra->isChecked());
  EXPECT_EQ(j()->ContaContabil->EdContaContabil->text(), "1.1.01.001.");
  EXPECT_FALSE(j()->CodOper->isEnabled());
  // Release is needed because the kind and the bank integration, both changed below, stay locked
  // in a limited alteration.
  alteraLiberando(true);
  j()->Descricao->setText("VENDA ALTERADA");
  j()->TpOperacao->setItemIndex(4);  // kind 5 keeps no second CFOP
  j()->rdgExportacao->setItemIndex(0);  // nor an export note
  // INTBAN holds the item's position plus one, so item 0 is stored as 1. GeraLivIPI differs: its
  // item 2 is stored as 2.
  j()->IntBan->setItemIndex(0);
  j()->GeraLivIPI->setItemIndex(2);
  j()->ImprimeNf->setItemIndex(2);
  // With both boxes cleared the type has no link left: TIPOVINCULO becomes N and the old code 0001
  // is emptied.
  j()->ckAdmCart->setChecked(false);
  j()->ckFinanceira->setChecked(false);
  j()->cmbRegE316->setCurrentIndex(4);
  j()->AtualEst->setChecked(false);
  j()->FatConsig->setItemIndex(1);
  j()->FatMercConsig->setItemIndex(1);
  // The dots belong to the display; 22.02.002 is stored as 2202002.
  j()->ContaCxa->setText("22.02.002");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  const QMap<QString, QString> r = linhaGravada("010");
  EXPECT_EQ(r["DESCRICAO"], "VENDA ALTERADA");
  EXPECT_EQ(r["TPOPERACAO"], "5");
  EXPECT_EQ(r["NOP2"], "<null>");
  EXPECT_EQ(r["INTBAN"], "1");
  EXPECT_EQ(r["GERALIVROIPI"], "2");
  EXPECT_EQ(r["IMPRIMENF"], "D");
  EXPECT_EQ(r["TIPOVINCULO"], "N");
  EXPECT_EQ(r["CODVINCULO"], "");
  EXPECT_EQ(r["REGISTROE316"], "090");
  EXPECT_EQ(r["NOTACOMPLEMENTOVALOR"], "0");
  EXPECT_EQ(r["NOTACREDITOICMS"], "0");
  EXPECT_EQ(r["CONTACXA_PADRAO"], "2202002");
}

// Without the NF-e the description takes 25 characters; one of 40, written
// while the NF-e was in use, is shown whole and kept by an alteration that
// changes nothing else, and a new type takes the 25 again.
TEST_F(ToTiposOperacao, DescricaoLongaGuardadaNaAlteracaoSemNfe)
{
  nfe = false;
  insere(kToLinhaVenda);
  const QString longa = QStringLiteral("VENDA DE MERCADORIAS PARA FORA DO ESTADO");  // 40 characters
  // Written with SQL because the edit itself would not take 40 characters without the NF-e.
  executar("UPDATE CDOPERC SET DESCRICAO = '" + longa + "' WHERE CODOPER = '010'");
  abreTipos();
  consulta("10");
  ASSERT_TRUE(j()->RegistroSelecionado()) << novasMensagens().join('|').toStdString();
  EXPECT_EQ(j()->Descricao->text(), longa);
  alteraLiberando(true);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(linhaGravada("010")["DESCRICAO"], longa);
  bt("BtInc")->click();
  j()->Descricao->setFocus();
  // Twenty-nine characters are typed and the last four are dropped. The text kept is 25 long,
  // counting the blank at its end.
  digita(QStringLiteral("VENDA A CONSUMIDOR FINAL FORA"));
  EXPECT_EQ(j()->Descricao->text(), QStringLiteral("VENDA A CONSUMIDOR FINAL "));
}

// With the NF-e off, its columns must survive a save even when their controls were changed: both
// groups are moved to item 0, yet NFEAJUSTE stays 2 and OPERACAOEXPORTACAO stays 3.
// DEVOLUCAOVARIOSPEDIDOS is the exception and goes from S to N.
TEST_F(ToTiposOperacao, SemNfeAsColunasDaNfeFicamEVariosPedidosViraN)
{
  nfe = false;
  insere(kToLinhaVenda);
  executar("UPDATE CDOPERC SET NFAPURACAOICMSST = 1, DEVOLUCAOVARIOSPEDIDOS = 'S', FATURAMENTOENTREGAFUTURA = 2, "
           "CLIENTEEMPRESANFE = 1 WHERE CODOPER = '010'");
  abreTipos();
  consulta("010");
  alteraLiberando(true);
  j()->rdNfeComp->setItemIndex(0);
  j()->rdgExportacao->setItemIndex(0);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  const QMap<QString, QString> r = linhaGravada("010");
  EXPECT_EQ(r["NFEAJUSTE"], "2");
  EXPECT_EQ(r["OPERACAOEXPORTACAO"], "3");
  EXPECT_EQ(r["NFAJUSTEICMSST"], "3");
  EXPECT_EQ(r["FATURAMENTOENTREGAFUTURA"], "2");
  EXPECT_EQ(r["CLIENTEEMPRESANFE"], "1");
  EXPECT_EQ(r["NFAPURACAOICMSST"], "1");
  EXPECT_EQ(r["DEVOLUCAOVARIOSPEDIDOS"], "N");
}

// Kind 2 does not admit this option. Consultation still shows the stored S, but alteration locks
// the box and saving writes N, so a type stored with S changes even though the user touched
// nothing.
TEST_F(ToTiposOperacao, IpiNaoDestacadoApareceMarcadoEGravaN)
{
  insere(kToLinhaVenda);
  executar("UPDATE CDOPERC SET IPINFNAODESTACA = 'S' WHERE CODOPER = '010'");
  abreTipos();
  consulta("010");
  EXPECT_TRUE(j()->ckIpiNFNaoDestaca->isChecked());
  alteraLiberando(true);
  EXPECT_FALSE(j()->ckIpiNFNaoDestaca->isEnabled());
  bt("BtOk")->click();
  EXPECT_EQ(linhaGravada("010")["IPINFNAODESTACA"], "N");
}

// Two independent records go to MOVLOG. A change of the stock switch is noted whatever USARLOG
// says, and the general audit row is added when USARLOG is S.
TEST_F(ToTiposOperacao, TrocaDoEstoqueSempreAuditadaELogConformeParametro)
{
  insere(kToLinhaRevenda);  // ATUALEST "S"
  abreTipos();
  consulta("011");
  alteraLiberando(true);
  j()->AtualEst->setChecked(false);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(valor("SELECT OBSERVACAO FROM MOVLOG WHERE NOMETAB = 'CDOPERC' AND CHAVE = '011'").toString(),
            "Complemento Atualiza Estoque: S -> N");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG"), 1) << "USARLOG is N: only the stock note";

  // The parameter is changed while the window is open, and the next save must already follow it.
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  bt("BtInc")->click();
  EXPECT_EQ(j()->CodOper->text(), "012");
  j()->Descricao->setText("NOVA");
  // Four digits are enough: the stored form completes them with the slash and four blanks for the
  // second CFOP.
  j()->NOP->setText("5102");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(linhaGravada("012")["NOP"], "5102/    ");
  // Two rows for the new type: the stock note, which has a text, and the audit row, whose
  // observation is blank. The next query uses that difference to pick the note.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE CHAVE = '012'"), 2);
  EXPECT_EQ(valor("SELECT OBSERVACAO FROM MOVLOG WHERE CHAVE = '012' AND OBSERVACAO IS NOT NULL AND OBSERVACAO <> ''")
              .toString(),
            "Complemento Atualiza Estoque: N");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG WHERE ACAO = 'I' AND CHAVE = '012'"), 1);
}

// ------------------------------------------------------------------ the checks of Ok

struct ToCasoOk {
  const char* nome;
  // Brings a valid new type into the state to be refused. It runs after the common fields are
  // filled, so it may overwrite them.
  std::function<void(TCadTipoOP*)> prepara;
  QStringList mensagens;
};
// GoogleTest finds this function through the argument's type and prints the case name; otherwise
// it would show the bytes of the struct.
void PrintTo(const ToCasoOk& c, std::ostream* os) { *os << c.nome; }

class ToChecagensOk : public ToTiposOperacao, public ::testing::WithParamInterface<ToCasoOk> {};

// Starts from an inclusion that has a code, a description and one CFOP, lets the case spoil it,
// and presses Ok. Exactly the expected message may appear, nothing may be stored, and the
// inclusion must remain open so that the user can correct it.
TEST_P(ToChecagensOk, PrimeiraQueFalhaEncerraSemGravar)
{
  const ToCasoOk& c = GetParam();
  abreTipos();
  bt("BtInc")->click();
  ASSERT_EQ(j()->CodOper->text(), "001");
  j()->Descricao->setText("TIPO NOVO");
  j()->NOP->setText("5102/");
  c.prepara(j());
  // Changing the controls may already have shown messages. They are discarded so that the
  // comparison sees just those of Ok.
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), c.mensagens) << c.nome;
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_TRUE(j()->EmOperacao());
}

// Shared by the two consignment cases. The carriage returns are part of the message and take part
// in the comparison.
const QString kToConsignacao = QStringLiteral(
  "A operação não pode ser \"Entrada de Mercadoria Consignada\" e \r\"Devolução de Consignação\" ao mesmo tempo, ou "
  "\"Saída de Consignação\" e\r\"Devolução de Consignação Não Vendida\".");

// The cases pair wrong data with the one message expected, and several break two rules to show
// which is checked first. The test names are built from the position, because the case names
// contain blanks, which GoogleTest does not accept there.
INSTANTIATE_TEST_SUITE_P(
  Tabela, ToChecagensOk,
  ::testing::Values(
    ToCasoOk{"codigo", [](TCadTipoOP* t) { t->CodOper->setText("1A"); }, {"Codigo de operação inválido!"}},
    ToCasoOk{"codigo antes da descricao",
             [](TCadTipoOP* t) {
               // Both the code and the description are wrong; only the code may be reported.
               t->CodOper->setText("X");
               t->Descricao->clear();
             },
             {"Codigo de operação inválido!"}},
    ToCasoOk{"descricao", [](TCadTipoOP* t) { t->Descricao->setText("  "); }, {"Descrição não pode ficar em branco!"}},
    ToCasoOk{"cte",
             [](TCadTipoOP* t) {
               // Item 13 is kind E, the CT-e. The first CFOP, 5206, would do, but 5102 in second
               // place is enough for a refusal.
               t->TpOperacao->setItemIndex(13);
               t->NOP->setText("5206/5102");
             },
             {"Existem CFOPs inválidos para emissão de CT-e."}},
    ToCasoOk{"ativo permanente 1604",
             [](TCadTipoOP* t) {
               // Item 9 is kind A. Together with item 3 of the adjustment group it requires 1604
               // as the first CFOP, and 1102 is not it.
               t->TpOperacao->setItemIndex(9);
               t->rdNfeComp->setItemIndex(3);
               t->NOP->setText("1102/");
             },
             {"Para operações de entrada via documento próprio com apropriação de crédito do ativo permanente o "
              "primeiro CFOP deverá ser 1604."}},
    ToCasoOk{"ativo permanente so 1604",
             [](TCadTipoOP* t) {
               // Now the first CFOP is right, so the next rule speaks: no second CFOP may go with
               // 1604.
               t->TpOperacao->setItemIndex(9);
               t->rdNfeComp->setItemIndex(3);
               t->NOP->setText("1604/1102");
             },
             {"Para operações de entrada via documento próprio com apropriação de crédito do ativo permanente deverá "
              "ser informado apenas o primeiro CFOP com o código 1604."}},
    ToCasoOk{"banco deixado sem Enter",
             [](TCadTipoOP* t) {
               // Item 1 turns the bank integration on, which makes the bank fields count. The code
               // is set without Enter, so the check made on leaving the field has not run and Ok
               // has to make it.
               t->IntBan->setItemIndex(1);
               t->CodBanco->setText("9");
             },
             {"Banco inválido!"}},
    ToCasoOk{"agencia deixada sem Enter",
             [](TCadTipoOP* t) {
               // Bank 1 is accepted as 0001, which lets the check go on to the branch and stop
               // there.
               t->IntBan->setItemIndex(1);
               t->CodBanco->setText("1");
               t->CodAgen->setText("99");
             },
             {"Agência inválida!"}},
    ToCasoOk{"conta deixada sem Enter",
             [](TCadTipoOP* t) {
               // Bank and branch are both valid, 12 standing for 00012, so the account is the
               // first thing that can fail.
               t->IntBan->setItemIndex(1);
               t->CodBanco->setText("0001");
               t->CodAgen->setText("12");
               t->Conta->setText("888");
             },
             {"Conta inválida!"}},
    ToCasoOk{"entrada e devolucao consignada",
             [](TCadTipoOP* t) {
               // Item 0 is the "yes" of these groups: goods received on consignment and a
               // consignment return exclude each other.
               t->EntConsig->setItemIndex(0);
               t->DevolConsig->setItemIndex(0);
             },
             {kToConsignacao}},
    ToCasoOk{"saida e devolucao nao vendida",
             [](TCadTipoOP* t) {
               // The second pair of the same rule, sharing its message with the first.
               t->SaidaConsig->setItemIndex(0);
               t->ConsigNaoVd->setItemIndex(0);
             },
             {kToConsignacao}},
    ToCasoOk{"estoque e faturamento consignado",
             [](TCadTipoOP* t) {
               t->FatConsig->setItemIndex(0);
               t->AtualEst->setChecked(true);
             },
             {"A operação não pode Atualizar Estoque e Faturar Consignação ao mesmo tempo!"}},
    ToCasoOk{"estoque e mercadoria consignada",
             [](TCadTipoOP* t) {
               // Billing of consignment is set to "no" first; otherwise the preceding stock rule
               // could answer in place of this one.
               t->FatConsig->setItemIndex(1);
               t->FatMercConsig->setItemIndex(0);
               t->AtualEst->setChecked(true);
             },
             {"A operação não pode Atualizar Estoque e Faturar Mercadoria Consignada ao mesmo tempo!"}},
    ToCasoOk{"devolucao de compras gerando receber",
             [](TCadTipoOP* t) {
               // A purchase return that also generates a receivable is refused outright. The sales
               // return, tested further on, is corrected and saved instead.
               t->DevCmp->setChecked(true);
               t->GeraRec->setItemIndex(0);
             },
             {"O sistema irá bloquear a gravação do tipo de operação, porque as        \rinformações de gerar receber "
              "e devolução de compras estão habilitadas.  \rDesmarque uma das informações citadas para gravar!"}},
    ToCasoOk{"servico sem revenda",
             [](TCadTipoOP* t) {
               // Item 3 is kind 4, resale with service, which has two ledger accounts. Only the
               // service account is filled.
               t->TpOperacao->setItemIndex(3);
               t->ContasContabeisRevServ->EdContaDespesa->setText("3.1.01.001.");
             },
             {"No caso de informar uma conta de Serviço, informe também a conta de revenda."}},
    ToCasoOk{"complemento de importacao gerando pagar",
             [](TCadTipoOP* t) {
               // The kind is set before the note is looked up, because the items of the combo
               // depend on the kind. findText() gives -1 for a missing text, which would leave the
               // combo without a selection.
               t->TpOperacao->setItemIndex(12);
               t->NOP->setText("1102/");  // an entry kind takes an entry CFOP
               t->cmbNotasEspecificas->setCurrentIndex(
                 t->cmbNotasEspecificas->findText("Nota de Complemento de Importação"));
               t->GeraPagar->setItemIndex(0);
             },
             {"No caso de utilizar Nota de Complemento de Importação, a opçao Gera Contas a Pagar deve estar marcada "
              "como \"Não\"."}},
    ToCasoOk{"complemento de importacao sem ICMS",
             [](TCadTipoOP* t) {
               // ICMS is cleared while payables are not set to "yes", so the rule before this one
               // passes.
               t->TpOperacao->setItemIndex(12);
               t->NOP->setText("1102/");  // an entry kind takes an entry CFOP
               t->cmbNotasEspecificas->setCurrentIndex(
                 t->cmbNotasEspecificas->findText("Nota de Complemento de Importação"));
               t->ICMS->setChecked(false);
             },
             {"No caso de utilizar Nota de Complemento de Importação, a opção ICMS deve estar marcada."}},
    ToCasoOk{"complemento de importacao fora do 3949",
             [](TCadTipoOP* t) {
               // With ICMS marked, the remaining obstacle is the CFOP: 1102 where 3949 is
               // required.
               t->TpOperacao->setItemIndex(12);
               t->NOP->setText("1102/");  // an entry kind takes an entry CFOP
               t->cmbNotasEspecificas->setCurrentIndex(
                 t->cmbNotasEspecificas->findText("Nota de Complemento de Importação"));
               t->ICMS->setChecked(true);
             },
             {"No caso de utilizar Nota de Complemento de Importação, o CFOP deverá ser o 3949."}},
    ToCasoOk{"parceiro com dois CFOPs",
             [](TCadTipoOP* t) {
               // Item 1 is a destination other than resale, which allows a single CFOP, and two
               // are given.
               t->rgpParceiroTributario->setItemIndex(1);
               t->NOP->setText("5102/6102");
             },
             {"Atenção. Para operações cuja destinação da mercadoria seja diferente de ‘Revenda’ deverá ser indicado "
              "apenas um CFOP correspondente à destinação. "}}),
  [](const ::testing::TestParamInfo<ToCasoOk>& i) { return "caso" + std::to_string(i.index); });

// This conflict is not a refusal: the message appears, the receivable is changed to N and the type
// is saved all the same.
TEST_F(ToTiposOperacao, DevolucaoDeVendasNaoGeraReceberEGrava)
{
  abreTipos();
  bt("BtInc")->click();
  j()->Descricao->setText("DEVOLUCAO");
  j()->NOP->setText("5202");  // kind 1 takes an exit CFOP
  j()->DevVenda->setChecked(true);
  j()->GeraRec->setItemIndex(0);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Para devolução de vendas o tipo de operação não gera receber."});
  EXPECT_EQ(linhaGravada("001")["GERAREC"], "N");
}

// Enter completes a known code to its stored width, so 1 becomes 0001 without a message. An
// unknown branch is reported and its edit emptied.
TEST_F(ToTiposOperacao, BancoConferidoAoSairComEnter)
{
  abreTipos();
  bt("BtInc")->click();
  j()->IntBan->setItemIndex(1);
  j()->CodBanco->setText("1");
  j()->CodBanco->setFocus();
  teclaEm(j()->CodBanco, Qt::Key_Return, "\r");
  EXPECT_EQ(j()->CodBanco->text(), "0001");
  EXPECT_EQ(novasMensagens(), QStringList());
  j()->CodAgen->setText("5");
  j()->CodAgen->setFocus();
  teclaEm(j()->CodAgen, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Agência inválida!"});
  EXPECT_EQ(j()->CodAgen->text(), "");
}

// An account saved by the accounts' register with a dash (its check digit)
// is tied to the type as it is stored, typed or chosen from its list.
TEST_F(ToTiposOperacao, ContaComTracoComoGuardada)
{
  // The dash has to survive all the way to the CONTA column, as the account is matched by the
  // exact text stored in CONTAS.
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA) VALUES ('0001', '00012', '12345-6')");
  const struct {
    const char* nome;
    bool daLista;
  } casos[] = {{"digitada", false}, {"escolhida na lista", true}};
  abreTipos();
  for (const auto& c : casos) {
    // Removing the type saved in the previous round makes 001 the proposed code again, the one
    // read back below.
    executar("DELETE FROM CDOPERC");
    bt("BtInc")->click();
    j()->Descricao->setText("VENDA A PRAZO");
    j()->NOP->setText("5102");
    j()->IntBan->setItemIndex(1);
    // A control on a hidden tab cannot take the focus, so the integration page is brought forward
    // first.
    j()->PageControl1->setCurrentWidget(j()->TabInt);
    saiCom(j()->CodBanco, "1");
    saiCom(j()->CodAgen, "12");
    novasMensagens();
    if (c.daLista) {
      // The list is searched after it has received the focus and the pending events have run, by
      // which time it must offer the accounts of the chosen branch.
      j()->MostraConta->setFocus();
      processa();
      ASSERT_GE(j()->MostraConta->findText("12345-6"), 0) << c.nome;
      // Moves down with the arrow key as a user would, so that the account edit follows the
      // selection. The count limits the loop, which therefore ends even if the account is never
      // reached.
      for (int i = 0; i < j()->MostraConta->count() && j()->MostraConta->currentText() != "12345-6"; ++i)
        QTest::keyClick(j()->MostraConta, Qt::Key_Down);
      processa();
      EXPECT_EQ(j()->Conta->text(), "12345-6") << c.nome;
      teclaEm(j()->MostraConta, Qt::Key_Return, "\r");
    } else {
      // The other way in: the dash is typed on the keyboard, so the edit itself must let it
      // through.
      j()->Conta->setFocus();
      processa();
      digita("12345-6");
      EXPECT_EQ(j()->Conta->text(), "12345-6") << c.nome;
      teclaEm(j()->Conta, Qt::Key_Return, "\r");
    }
    EXPECT_EQ(novasMensagens(), QStringList()) << c.nome;
    EXPECT_EQ(j()->Conta->text(), "12345-6") << c.nome;
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList()) << c.nome;
    // The three codes are joined so that one comparison shows which of them differs.
    const auto linha = linhaGravada("001");
    EXPECT_EQ(linha.value("CODBANCO") + "|" + linha.value("CODAGEN") + "|" + linha.value("CONTA"),
              "0001|00012|12345-6")
      << c.nome;
    bt("BtCancelar")->click();
  }
}

// ------------------------------------------------------------------ modes

TEST_F(ToTiposOperacao, NiveisDeAcessoNosBotoes)
{
  insereSimples("001", "5102/    ", "VENDA");
  const QStringList modos = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"};
  // Level 2 may include and alter but not delete. The same limit must hold once a type is on
  // screen, where BtAlt is on and BtExc stays off.
  nivel = "2";
  abreTipos();
  // habilitados() returns those of the given names that are enabled, in the order given, so the
  // lists compare directly.
  EXPECT_EQ(habilitados(modos), QStringList({"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq"}));
  EXPECT_TRUE(niveisPedidos.contains("CADTIPOOP"));
  consulta("1");
  EXPECT_EQ(habilitados({"BtAlt", "BtExc", "BtAnterior", "BtProximo", "BtOk"}),
            QStringList({"BtAlt", "BtAnterior", "BtProximo"}));
  bt("BtCancelar")->click();
  // The level drops while the window is open. After a consultation and its cancellation the idle
  // buttons must follow level 1: consultation and search.
  nivel = "1";
  consulta("1");
  bt("BtCancelar")->click();
  EXPECT_EQ(habilitados(modos), QStringList({"BtCons", "BtPesq"}));
}

// The proposal follows the stored rows. It is 001 on the empty table and 010 after 009 is
// inserted; the cancelled inclusion uses up no number.
TEST_F(ToTiposOperacao, InclusaoPropoeOProximoCodigoEVoltaAoRepouso)
{
  abreTipos();
  bt("BtInc")->click();
  EXPECT_EQ(j()->CodOper->text(), "001");
  EXPECT_EQ(j()->statusTexto(), "Inclusão");
  EXPECT_TRUE(j()->chTpAtivo->isChecked());
  EXPECT_EQ(j()->RgAbFinDevNF->ItemIndex(), 0);
  bt("BtCancelar")->click();
  insereSimples("009", "5102/    ", "NOVE");
  bt("BtInc")->click();
  EXPECT_EQ(j()->CodOper->text(), "010");
  j()->Descricao->setText("DEZ");
  j()->NOP->setText("5102");  // the first CFOP field may not stay blank
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '010'"), 1);
  // A completed save ends the inclusion, unlike the segment and document-type windows, which go on
  // to the next record. BtInc has to be clicked again to obtain 011.
  EXPECT_FALSE(j()->EmOperacao());
  EXPECT_EQ(j()->CodOper->text(), "");
  EXPECT_FALSE(j()->Descricao->isEnabled());
  EXPECT_TRUE(bt("BtInc")->isEnabled());
  bt("BtInc")->click();
  EXPECT_EQ(j()->CodOper->text(), "011");
}

// The same typed code has opposite meanings by mode. In consultation 7 must exist and 8 is
// refused; in inclusion 7 is refused because it exists.
TEST_F(ToTiposOperacao, CodigoDigitadoEmConsultaEAvisosDoCodigo)
{
  insereSimples("007", "5102/    ", "SETE");
  abreTipos();
  consulta("7");
  EXPECT_EQ(j()->Descricao->text(), "SETE");
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  bt("BtCancelar")->click();
  consulta("8");
  EXPECT_EQ(novasMensagens(), QStringList{"Código não cadastrado!"});
  EXPECT_EQ(j()->CodOper->text(), "");
  bt("BtCancelar")->click();
  bt("BtInc")->click();
  // Replaces the proposed code, so that Enter checks one that is already taken.
  j()->CodOper->setText("7");
  teclaEm(j()->CodOper, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Operação já cadastrada!"});
  EXPECT_EQ(j()->CodOper->text(), "");
  j()->CodOper->setText("A1");
  teclaEm(j()->CodOper, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Codigo de operação inválido!"});
}

// Answering "no" must not ask for the password, and it opens the description and ICMS while the
// kind, the receivable and the bank integration stay locked. Such a save is still a full save of
// the row.
TEST_F(ToTiposOperacao, AlteracaoLimitadaOuLiberadaPeloGerente)
{
  insereSimples("001", "5102/    ", "VENDA");
  abreTipos();
  consulta("1");
  alteraLiberando(false);  // "Não": only the options that are not essential
  EXPECT_EQ(pedidosSenha, 0);
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_TRUE(j()->Descricao->isEnabled());
  EXPECT_FALSE(j()->TpOperacao->isEnabled());
  EXPECT_FALSE(j()->GeraRec->isEnabled());
  EXPECT_FALSE(j()->IntBan->isEnabled());
  EXPECT_TRUE(j()->ICMS->isEnabled());
  j()->Descricao->setText("VENDA LIMITADA");
  bt("BtOk")->click();
  EXPECT_EQ(linhaGravada("001")["DESCRICAO"], "VENDA LIMITADA");

  // "Sim" and a refused password: back to idle, nothing changed.
  consulta("1");
  // The password request now fails. Unlike the answer "no", this abandons the alteration
  // altogether and clears the screen.
  libera = false;
  alteraLiberando(true);
  EXPECT_EQ(pedidosSenha, 1);
  EXPECT_FALSE(j()->EmOperacao());
  EXPECT_FALSE(j()->RegistroSelecionado());
  EXPECT_EQ(j()->Descricao->text(), "");
  EXPECT_FALSE(bt("BtOk")->isEnabled());
}

TEST_F(ToTiposOperacao, SemDialogoRegistradoNadaELiberado)
{
  // Without a function to ask for the password, agreeing to give it cannot release anything: the
  // deletion stops and the window goes back to idle.
  TCadTipoOP::setSenhaLiberacao({});
  insereSimples("001", "5102/    ", "VENDA");
  abreTipos();
  consulta("1");
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1);
  EXPECT_FALSE(j()->EmOperacao());
}

// Search and navigation use different orders. By CFOP the rows are 002 (1102), 003 (5102) and 001
// (6102); by code they are 001, 002 and 003.
TEST_F(ToTiposOperacao, PesquisaEmOrdemDeCfopENavegacaoEmOrdemDeCodigo)
{
  insereSimples("001", "6102/    ", "B");
  insereSimples("002", "1102/    ", "A");
  insereSimples("003", "5102/    ", "C");
  abreTipos();
  bt("BtPesq")->click();
  EXPECT_TRUE(j()->Pesquisando());
  EXPECT_TRUE(j()->DBGrid1->isVisible());
  EXPECT_EQ(j()->statusTexto(), "Pesquisa");
  EXPECT_FALSE(bt("BtInc")->isVisible());
  EXPECT_EQ(j()->DBGrid1->dados()->valor(0, "CODOPER").toString(), "002");
  EXPECT_EQ(j()->DBGrid1->dados()->valor(2, "CODOPER").toString(), "001");
  // The grid's columns under their titles, in order; untitled ones under the column name.
  QStringList titulos;
  for (int c = 0; c < j()->DBGrid1->model()->columnCount(); ++c)
    titulos << j()->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titulos,
            (QStringList{"Código", "Nat. Imprimir", "Descrição", "Comissão", "MAPAVENDA", "Gera Receber", "ICMS", "IPI",
                         "Altera Base ICMS", "Atualiza Estoque", "Gera Contabilidade", "Gera Livros Fiscais",
                         "Tipo de Operação", "Gera Contas Pagar", "Baixa Ordem de Compras", "DEVVENDA", "DEVCMP", "INTBAN",
                         "INTCXA", "INTPREDATA", "EMITECHEQUE", "CODBANCO", "CODAGEN", "CONTA"}));
  // Row 2 of the CFOP order is type 001. Delete pressed on it must erase nothing, and Enter brings
  // it to the screen.
  j()->DBGrid1->setRegistroAtual(2);
  j()->DBGrid1->setFocus();
  teclaEm(j()->DBGrid1, Qt::Key_Delete);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 3);
  teclaEm(j()->DBGrid1, Qt::Key_Return, "\r");
  EXPECT_FALSE(j()->Pesquisando());
  EXPECT_EQ(j()->CodOper->text(), "001");
  // The mode letter stays P after the choice, so the code that follows cannot take a shown type to
  // mean consultation.
  EXPECT_EQ(j()->Opcao(), "P");
  EXPECT_TRUE(bt("BtProximo")->isEnabled());
  // Navigation goes by code even though the type came from the grid: from 001 the next is 002,
  // where CFOP order would have no row left.
  bt("BtProximo")->click();
  EXPECT_EQ(j()->CodOper->text(), "002");
  // The first click returns from 002 to 001, and the second passes the beginning and lands on the
  // last type, 003.
  bt("BtAnterior")->click();
  bt("BtAnterior")->click();
  EXPECT_EQ(j()->CodOper->text(), "003") << "past the first row: the last";
  bt("BtCancelar")->click();
  EXPECT_FALSE(j()->RegistroSelecionado());
  EXPECT_TRUE(bt("BtPesq")->isEnabled());
}

// ------------------------------------------------------------------ deletion

TEST_F(ToTiposOperacao, ExclusaoRecusadaQuandoEmUso)
{
  insereSimples("001", "5102/    ", "VENDA");
  // A single payable movement that names type 001 is enough to keep it from being deleted.
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, CODOPER) "
           "VALUES ('01', 'DP', '1', '000001', '000000000001', '1', '001')");
  abreTipos();
  consulta("1");
  // Answers are used in the order they are queued, so the password comes before the confirmation.
  mensagens->responder(true);  // wants to give the password
  mensagens->responder(true);  // confirms the deletion
  bt("BtExc")->click();
  const QStringList vistas = novasMensagens();
  // last() may not be called on an empty list, so the test stops here if nothing was shown.
  ASSERT_FALSE(vistas.isEmpty());
  EXPECT_EQ(vistas.last(), "Tipo de operação não pode ser excluído!\rHouveram movimentações utilizando esse tipo de "
                           "operação.\rO mesmo poderá ser desativado, caso desejado.");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  // The usage check can be called without a window; it needs the connection and the code.
  EXPECT_TRUE(TCadTipoOP::FOperacaoEmUso(conexao(), "001"));
  EXPECT_FALSE(TCadTipoOP::FOperacaoEmUso(conexao(), "002"));
}

// Both types have a user link, so the single link left afterwards shows that the deletion removed
// the links of 001 and not those of 002.
TEST_F(ToTiposOperacao, ExclusaoLevaUsuariosAuditoriaEIntegracao)
{
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  insereSimples("001", "5102/    ", "VENDA");
  insereSimples("002", "5102/    ", "OUTRA");
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('001', 'ADMIN')");
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('002', 'ADMIN')");
  abreTipos();
  consulta("1");
  mensagens->responder(true);
  mensagens->responder(true);
  bt("BtExc")->click();
  // One question for the password and one to confirm, with no error message after them.
  EXPECT_EQ(novasMensagens().size(), 2);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '001'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC_CADUSUA"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG WHERE ACAO = 'E' AND CHAVE = '001'"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'CDOPERC' AND CHAVE = '001'"), 1);
  // The row that followed is on screen.
  EXPECT_EQ(j()->CodOper->text(), "002");
  EXPECT_TRUE(bt("BtProximo")->isEnabled());
}

// ------------------------------------------------------------------ one transaction

TEST_F(ToTiposOperacao, GravacaoEExclusaoSaoUmaTransacaoCada)
{
  // Auditing is on so that a save also writes the general audit row, which gives the transaction
  // its full set of writes to undo.
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  insere(kToLinhaRevenda);
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('011', 'ADMIN')");
  // The tables written by a save or a deletion of a type, handed to the helpers that make the
  // operation fail.
  const QStringList tabelas = {"CDOPERC", "MOVLOG", "MVINTEG", "CDOPERC_CADUSUA"};
  abreTipos();

  // Inclusion: the row, the stock note, the audit and the integration rows.
  verificaOkFalhando(tabelas, [this] {
    // These steps bring the window to the point just before Ok and leave the click to the helper.
    // The last call drops the messages they caused.
    bt("BtInc")->click();
    j()->Descricao->setText("INCLUIDA");
    j()->NOP->setText("5102");
    novasMensagens();
  });
  // After the helper is done, the new type must be there exactly once, with nothing doubled by the
  // failed attempts.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '012'"), 1);

  // Alteration with a change of the stock switch.
  verificaOkFalhando(tabelas, [this] {
    // Clears the messages left by the earlier attempt, because alteraLiberando() expects its
    // question to be the first one waiting.
    novasMensagens();
    consulta("011");
    alteraLiberando(true);
    // Inverts the box instead of setting a fixed value, so that there is a change of stock to note
    // whatever state was stored.
    j()->AtualEst->setChecked(!j()->AtualEst->isChecked());
    novasMensagens();
  });

  // Deletion: integration row, the row, audit row and the user links.
  verificaExclusaoFalhando(tabelas, "011");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '011'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC_CADUSUA"), 0);
}

// A deletion that fails at its last satellite (the per-branch ledger
// accounts) keeps the type, its user links and its satellites, and tells why.
TEST_F(ToTiposOperacao, ExclusaoQueFalhaNaoApagaSatelites)
{
  insereSimples("001", "5102/    ", "VENDA");
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('001', 'ADMIN')");
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('001', 'OUTRO')");
  // The row that the trigger below refuses to release; without it the trigger would not fire and
  // the deletion would succeed.
  executar("INSERT INTO CONTACONTABIL_TPO_FILIAL (ID, CODEMPRESA, CODOPER, CONTACONTABIL) "
           "VALUES (1, '01', '001', '3.1.01.001.')");
  // The exception has to exist before the trigger that names it. The trigger raises it before any
  // row of this table is deleted, which makes the deletion fail late, after earlier statements
  // have run.
  executar("CREATE EXCEPTION E_FALHA_SATELITE 'falha simulada'");
  executar("CREATE TRIGGER CONTAS_TPO_FALHA FOR CONTACONTABIL_TPO_FILIAL ACTIVE BEFORE DELETE POSITION 0 AS "
           "BEGIN EXCEPTION E_FALHA_SATELITE; END");
  abreTipos();
  consulta("1");
  mensagens->responder(true);
  mensagens->responder(true);
  bt("BtExc")->click();
  // The failure is shown in an error box that puts the database's own text between a fixed
  // beginning and a fixed ending.
  EXPECT_EQ(mensagens->caixas().last().titulo, "Erro");
  const QString texto = ultimaMensagem();
  EXPECT_TRUE(texto.startsWith("Ocorreu um erro durante a operação:\r")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("falha simulada")) << texto.toStdString();
  EXPECT_TRUE(texto.endsWith("\rTente novamente!")) << texto.toStdString();
  // The rest of the deletion must be undone too: the type, its two user links and its ledger
  // account remain, and no integration row is left to announce a deletion that did not happen.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC_CADUSUA"), 2);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACONTABIL_TPO_FILIAL"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

// Ok in Exclusão, on the type shown after a declined confirmation, deletes it
// and, as every completed Ok, returns the window to idle.
TEST_F(ToTiposOperacao, OkDaExclusaoApagaEVoltaAoRepouso)
{
  // Two types are stored so that, after the deletion, idle with empty edits can be told from
  // moving on to the next row, which is what the button's own deletion does.
  insereSimples("001", "5102/    ", "VENDA");
  insereSimples("002", "5102/    ", "OUTRA");
  abreTipos();
  consulta("1");
  mensagens->responder(true);  // gives the password
  mensagens->responder(false); // declines the deletion: the type stays on screen
  bt("BtExc")->click();
  // The rest of the test makes sense only in this state: still in mode E, with the declined type
  // on screen.
  ASSERT_EQ(j()->Opcao(), "E");
  ASSERT_EQ(j()->CodOper->text(), "001");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 2);
  novasMensagens();
  // One answer is enough: the password given before still holds, so Ok asks just for the
  // confirmation.
  mensagens->responder(true); // confirms now
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão deste tipo de operação?"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '001'"), 0);
  EXPECT_FALSE(j()->EmOperacao());
  EXPECT_EQ(j()->CodOper->text(), "");
  EXPECT_FALSE(j()->Descricao->isEnabled());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_TRUE(bt("BtInc")->isEnabled());
}

// Follows Esc through the three places where it acts: in the grid it ends the search, in an
// operation it cancels, and in the idle window it closes.
TEST_F(ToTiposOperacao, EscVoltaDaPesquisaCancelaAOperacaoEFechaEmRepouso)
{
  insereSimples("001", "6102/    ", "B");
  insereSimples("002", "1102/    ", "A");
  abreTipos();
  bt("BtPesq")->click();
  j()->DBGrid1->setFocus();
  teclaEm(j()->DBGrid1, Qt::Key_Escape);
  EXPECT_FALSE(j()->Pesquisando());
  EXPECT_FALSE(j()->DBGrid1->isVisible());
  EXPECT_TRUE(bt("BtInc")->isEnabled());
  // Type 002 comes first in the grid because its CFOP, 1102, is the lowest. Leaving the search
  // keeps that row as the current one.
  EXPECT_EQ(j()->tabela()->texto("CODOPER"), "002") << "the grid's row is the table's";

  bt("BtInc")->click();
  j()->Descricao->setFocus();
  teclaEm(j()->Descricao, Qt::Key_Escape);
  EXPECT_FALSE(j()->EmOperacao());
  EXPECT_EQ(j()->CodOper->text(), "");
  EXPECT_FALSE(j()->Descricao->isEnabled());
  EXPECT_TRUE(j()->isVisible());

  bt("BtInc")->setFocus();
  teclaEm(bt("BtInc"), Qt::Key_Escape);
  processa();
  // The closed window may already be destroyed or merely hidden, so the guarded pointer is tested
  // before it is used.
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}


TEST_F(ToTiposOperacao, AgenciasEContasSoDoBancoDigitado)
{
  // A second bank with its own branch and account, so that a list which ignored the bank would
  // show more than one line.
  executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0002', 'BANCO DOIS')");
  executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0002', '00099', '00001', 'OUTRA')");
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA) VALUES ('0002', '00099', '555')");
  abreTipos();
  bt("BtInc")->click();
  j()->IntBan->setItemIndex(1);
  j()->CodBanco->setText("0001");
  // Moving the focus to the branch edit brings its list up to date with the bank now in the edit.
  // Only one of the two branches may be offered.
  j()->CodAgen->setFocus();
  ASSERT_EQ(j()->MostraAgencia->count(), 1);
  EXPECT_EQ(j()->MostraAgencia->itemText(0), "CENTRO");
  j()->CodBanco->setText("0002");
  j()->CodAgen->setText("00099");
  j()->Conta->setFocus();
  ASSERT_EQ(j()->MostraConta->count(), 1);
  EXPECT_EQ(j()->MostraConta->itemText(0), "555");
  // Bank 0003 does not exist. The list must be emptied, not left with the branches of the bank
  // before it.
  j()->CodBanco->setText("0003");
  j()->CodAgen->setFocus();
  EXPECT_EQ(j()->MostraAgencia->count(), 0);
}


// Starts both operations from idle, with no type on screen, so the code is typed inside the
// operation. The two differ in when the password is asked: alteration asks after the code has
// brought a type, deletion as soon as the button is clicked.
TEST_F(ToTiposOperacao, AlteracaoEExclusaoPeloCodigoDigitado)
{
  insereSimples("001", "5102/    ", "VENDA");
  insereSimples("002", "5102/    ", "OUTRA");
  abreTipos();
  bt("BtAlt")->click();
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_TRUE(j()->CodOper->isEnabled());
  mensagens->responder(false);
  j()->CodOper->setText("1");
  teclaEm(j()->CodOper, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens().size(), 1) << "the release question";
  EXPECT_EQ(j()->Descricao->text(), "VENDA");
  EXPECT_TRUE(j()->Descricao->isEnabled());
  EXPECT_FALSE(j()->TpOperacao->isEnabled());
  j()->Descricao->setText("VENDA NOVA");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(linhaGravada("001")["DESCRICAO"], "VENDA NOVA");

  // Just the password answer is queued here. The confirmation is queued after the button, once the
  // window is waiting for a code.
  mensagens->responder(true);  // gives the password
  bt("BtExc")->click();
  EXPECT_EQ(pedidosSenha, 1);
  EXPECT_TRUE(j()->CodOper->isEnabled());
  mensagens->responder(true);  // confirms
  j()->CodOper->setText("2");
  teclaEm(j()->CodOper, Qt::Key_Return, "\r");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '002'"), 0);
  // After deleting by typed code the window remains in mode E with the code edit open and empty,
  // ready for another one.
  EXPECT_EQ(j()->Opcao(), "E");
  EXPECT_EQ(j()->CodOper->text(), "");
  EXPECT_TRUE(j()->CodOper->isEnabled());
}

// ------------------------------------------------------------------ field states by mode and kind

QStringList toItensNotas(TCadTipoOP* t)
{
  QStringList r;
  for (int i = 0; i < t->cmbNotasEspecificas->count(); ++i) r << t->cmbNotasEspecificas->itemText(i);
  return r;
}

// Clicks the radio button itself, so the window reacts as it does to a user. item counts from 0 in
// caption order: 4 is kind 5, 9 is kind A and 13 is kind E.
void toClicaTipo(TCadTipoOP* t, int item) { t->TpOperacao->botao(item)->click(); }

// Expects one state for a whole group of controls and names the one that differs. In Qt a control
// also counts as disabled when its parent is, so a closed group box satisfies the false case.
void toEsperaHabilitados(std::initializer_list<QWidget*> widgets, bool habilitado)
{
  for (QWidget* w : widgets) EXPECT_EQ(w->isEnabled(), habilitado) << w->objectName().toStdString();
}

// A new type starts as kind 1 with the receivable set to "yes" and the payable to "no". Clicking
// kind 2 must then reopen and close controls without the inclusion being restarted.
TEST_F(ToTiposOperacao, InclusaoAbreUmServicoNovoEOTipoVendaAbreOSegundoCfop)
{
  abreTipos();
  bt("BtInc")->click();
  TCadTipoOP* t = j();
  EXPECT_EQ(t->GeraRec->ItemIndex(), 0);
  EXPECT_EQ(t->GeraCtb->ItemIndex(), 1);
  EXPECT_EQ(t->GeraPagar->ItemIndex(), 1);
  EXPECT_EQ(t->GeraLivros->ItemIndex(), 1);
  EXPECT_EQ(t->GeraLivIPI->ItemIndex(), 1);
  EXPECT_EQ(t->TpOperacao->ItemIndex(), 0);
  for (TGrupoItensTipoOp* g : {t->IntBan, t->IntCxa, t->IntPreData}) EXPECT_EQ(g->ItemIndex(), 0);
  EXPECT_EQ(t->EmiteCheque->ItemIndex(), 1);
  EXPECT_TRUE(t->chTpAtivo->isChecked());
  EXPECT_TRUE(t->chUsaFormaDePagamento->isChecked());
  EXPECT_TRUE(t->chkEntradaAbateICMSDesonerado->isChecked());
  EXPECT_EQ(t->MostraEntradaTipoFiscal->ItemIndex(), 1);

  // Kind 1: one CFOP, no special note, the service options.
  EXPECT_TRUE(t->NOP2->isHidden());
  // The combo is rebuilt for the kind. With nothing but "(Nenhum)" to offer, it is disabled as
  // well.
  EXPECT_EQ(toItensNotas(t), QStringList{"(Nenhum)"});
  EXPECT_FALSE(t->cmbNotasEspecificas->isEnabled());
  toEsperaHabilitados({t->NOP, t->MapaVenda, t->Comissao, t->ICMS, t->IsencaoISS, t->SubsTribManual, t->PercPC}, true);
  toEsperaHabilitados({t->GeraPagar, t->InfContaCxa, t->AtualEst, t->DevVenda, t->DevCmp, t->FatConsig,
                       t->ckIpiNFNaoDestaca, t->ckbDevSimbolica, t->IPIBaseST, t->ContaCxa},
                      false);

  // Kind 2 clicked: the second CFOP and the e-commerce note.
  toClicaTipo(t, 1);
  EXPECT_EQ(t->FTipoOperacao(), "2");
  // isHidden() tells whether the control itself was hidden. isVisible() would also be false when
  // the page that holds it is not the current one.
  EXPECT_FALSE(t->NOP2->isHidden());
  EXPECT_TRUE(t->NOP2->isEnabled());
  EXPECT_EQ(toItensNotas(t), (QStringList{"(Nenhum)", "Nota de Faturamento E-commerce"}));
  EXPECT_TRUE(t->cmbNotasEspecificas->isEnabled());
  toEsperaHabilitados({t->FatConsig, t->IPIBaseST, t->CbFreteIncideICMSST, t->MapaVenda}, true);
  // The service options close again when the kind becomes a sale: both IsencaoISS and PercPC were
  // open a moment ago under kind 1.
  toEsperaHabilitados({t->IsencaoISS, t->GeraPagar, t->DevVenda, t->ckIpiNFNaoDestaca, t->PercPC}, false);
}

TEST_F(ToTiposOperacao, TipoFinanceiroEsvaziaOSegundoCfopEFechaAsOpcoesFiscais)
{
  abreTipos();
  bt("BtInc")->click();
  TCadTipoOP* t = j();
  // Kind 3 is chosen first because it admits a second CFOP. Together with the two boxes below it
  // gives the next click something to clear.
  toClicaTipo(t, 2);  // 3 - Revenda
  t->NOP2->setText("6102/");
  t->SubsTribManual->setChecked(true);
  t->IsencaoISS->setChecked(true);
  toClicaTipo(t, 4);  // 5 - Entradas Pagar
  // Hiding the second CFOP is not enough: its text must go too, or a value nobody can see would be
  // saved.
  EXPECT_EQ(t->NOP2->text(), "");
  EXPECT_TRUE(t->NOP2->isHidden());
  toEsperaHabilitados({t->NOP, t->MapaVenda, t->Comissao, t->ICMS, t->BaseICM, t->IPI, t->ckIpiBaseIcms,
                       t->ckIpiIncideFrete, t->GeraRec, t->GeraLivros, t->AtualEst, t->NfVenda, t->BaixaOrc,
                       t->DevVenda, t->DevCmp, t->EntConsig, t->FatConsig, t->FatMercConsig, t->ImprimeNf,
                       t->ckFreteIncideICMS, t->chkSeguroIncideICMS, t->SubsTribManual, t->IsencaoISS},
                      false);
  // The same holds for the boxes, which must be unchecked as well as disabled.
  EXPECT_FALSE(t->SubsTribManual->isChecked());
  EXPECT_FALSE(t->IsencaoISS->isChecked());
  EXPECT_TRUE(t->SomenteImportacao->isHidden());
  // What a payable entry still needs stays open: generating the payable and informing the cash
  // account.
  toEsperaHabilitados({t->GeraPagar, t->InfContaCxa}, true);
  EXPECT_EQ(toItensNotas(t), QStringList{"(Nenhum)"});
}

struct ToCasoNotaCredito {
  const char* nop;
  QStringList notas;
};

// Kind A offers the ICMS credit note when the CFOP is 1949. With 5102/6102 the list has just
// "(Nenhum)", yet the combo stays enabled, unlike the one of kind 1.
TEST_F(ToTiposOperacao, EntradaPorDocumentoProprioOfereceCreditoDeIcmsSoNo1949)
{
  const ToCasoNotaCredito casos[] = {{"1949/", {"(Nenhum)", "Nota de crédito de ICMS"}},
                                     {"5102/6102", {"(Nenhum)"}}};
  abreTipos();
  for (const ToCasoNotaCredito& c : casos) {
    bt("BtInc")->click();
    // The CFOP is filled in before the kind is clicked, because the list of notes is then built
    // from both.
    j()->NOP->setText(QString::fromLatin1(c.nop));
    toClicaTipo(j(), 9);  // A - Ent. Via Doc. Próprio
    EXPECT_EQ(toItensNotas(j()), c.notas) << c.nop;
    EXPECT_TRUE(j()->cmbNotasEspecificas->isEnabled()) << c.nop;
    toEsperaHabilitados({j()->DevVenda, j()->chkDevVariosPedidos, j()->Comissao, j()->DescontoReduzBaseIPI}, true);
    toEsperaHabilitados({j()->RgAbFinDevNF, j()->CbAbateOutrasDespesasDevCompra, j()->IntBan, j()->IntCxa}, false);
    EXPECT_FALSE(j()->chkContraNotaProdutorRural->isHidden());
    // Leaves the inclusion so that the next case starts with the lists and boxes of a new type.
    bt("BtCancelar")->click();
  }
}

TEST_F(ToTiposOperacao, ConsultaMostraOTipoTrancadoComAsRegrasDoTipo)
{
  insere(kToLinhaVenda);
  // Stores two options that a sale does not admit, as a row written outside the window could hold.
  executar("UPDATE CDOPERC SET ISENCAOISS = 'S', DEVOLUCAOSIMBOLICA = 'S' WHERE CODOPER = '010'");
  abreTipos();
  consulta("010");
  TCadTipoOP* t = j();
  ASSERT_TRUE(t->RegistroSelecionado());
  // A sale neither exempts ISS nor makes a symbolic return: shown unchecked.
  EXPECT_FALSE(t->IsencaoISS->isChecked());
  EXPECT_FALSE(t->ckbDevSimbolica->isChecked());
  EXPECT_FALSE(t->NOP2->isHidden());
  EXPECT_EQ(toItensNotas(t), (QStringList{"(Nenhum)", "Nota de Faturamento E-commerce"}));
  // The stored note can be selected because the list was already built for kind 2 by the time the
  // row is shown.
  EXPECT_EQ(t->cmbNotasEspecificas->currentText(), "Nota de Faturamento E-commerce");
  // Locked, whatever the kind would open.
  toEsperaHabilitados({t->NOP, t->NOP2, t->ICMS, t->FatConsig, t->TpOperacao, t->cmbNotasEspecificas, t->MapaVenda},
                      false);
}

// Two locks add up here. The limited alteration closes the essential options, and the kind closes
// those it does not admit; an option opens when neither applies.
TEST_F(ToTiposOperacao, AlteracaoLimitadaSoAbreOQueOTipoPermiteForaDoEssencial)
{
  insere(kToLinhaVenda);
  abreTipos();
  consulta("010");
  alteraLiberando(false);
  TCadTipoOP* t = j();
  // Essential options stay locked; the others follow kind 2.
  toEsperaHabilitados({t->TpOperacao, t->GeraRec, t->GeraPagar, t->MapaVenda, t->Comissao, t->IPIBaseST}, false);
  toEsperaHabilitados({t->Descricao, t->ICMS, t->FatConsig, t->SubsTribManual}, true);
  // Not essential, but closed by kind 2 all the same.
  toEsperaHabilitados({t->IsencaoISS, t->ckIpiNFNaoDestaca, t->ckbDevSimbolica, t->InfContaCxa}, false);
  bt("BtCancelar")->click();

  // Released: the kind's options open, and another kind closes them again.
  consulta("010");
  alteraLiberando(true);
  t = j();
  toEsperaHabilitados({t->TpOperacao, t->GeraRec, t->MapaVenda, t->Comissao, t->FatConsig, t->NOP2}, true);
  // The release lifts the first lock and not the second: these belong to other kinds and stay
  // closed.
  toEsperaHabilitados({t->GeraPagar, t->DevVenda, t->IsencaoISS, t->ckIpiNFNaoDestaca}, false);
  // Item 5 is kind 6, a settlement. Changing to it inside the alteration must apply the new kind's
  // rules at once, emptying the second CFOP that had been loaded from the row.
  toClicaTipo(t, 5);  // 6 - Liquidação a Pagar
  EXPECT_EQ(t->NOP2->text(), "");
  toEsperaHabilitados({t->ICMS, t->MapaVenda, t->Comissao, t->FatConsig, t->GeraRec, t->InfContaCxa}, false);
  toEsperaHabilitados({t->GeraPagar, t->TpOperacao}, true);
  EXPECT_FALSE(t->cmbNotasEspecificas->isEnabled());
}

TEST_F(ToTiposOperacao, TipoDeTrocaNaoConsideraComissaoNaAlteracao)
{
  insere(kToLinhaVenda);
  // The UPDATE that follows needs a row to change, so one is created when the table is empty.
  if (contagem("SELECT COUNT(*) FROM PARAMTROCAS") == 0) executar("INSERT INTO PARAMTROCAS (CODOPERDOCTOIDENT) VALUES (NULL)");
  // The type under test is put in the second column and another code in the first, so being named
  // in either place must count, not just in the first.
  executar("UPDATE PARAMTROCAS SET CODOPERDOCTOIDENT = '099', CODOPERDOCTONAOIDENT = '010'");
  // The exchange parameters are read once per session.
  TParametrosBO::DestroyInstancia();
  abreTipos();
  consulta("010");
  // Consultation shows the stored value untouched; it is the alteration that turns the option off,
  // locks it and shows the note button.
  EXPECT_TRUE(j()->Comissao->isChecked());
  EXPECT_TRUE(j()->btnInfoComissao->isHidden());
  alteraLiberando(true);
  EXPECT_FALSE(j()->Comissao->isChecked());
  EXPECT_FALSE(j()->Comissao->isEnabled());
  EXPECT_FALSE(j()->btnInfoComissao->isHidden());
  // The note beside it, on the "Complementos" tab, says why.
  novasMensagens();
  // The click is made on the screen, so the page with the button has to be the current one.
  j()->PageControl1->setCurrentWidget(j()->TabComp);
  teste::clica(j()->btnInfoComissao);
  EXPECT_EQ(novasMensagens(),
            QStringList{"O parâmetro \"Considerar em Comissão\" foi desabilitado porque esse Tipo de Operação\restá "
                        "vinculado às configurações da rotina de \"Lançamento de Troca\"."});
  bt("BtOk")->click();
  // The option goes from S to N although the user did not touch it.
  EXPECT_EQ(linhaGravada("010")["COMISSAO"], "N");
}

TEST_F(ToTiposOperacao, EnterNaContaCaixaDeTipoFinanceiroVaiAIntegracaoEPreDatadosAbremOBanco)
{
  abreTipos();
  bt("BtInc")->click();
  toClicaTipo(j(), 4);  // 5 - Entradas Pagar
  // Button 0 is the "yes" of the group. It must be enabled, or Enter on it would lead nowhere.
  QRadioButton* sim = j()->InfContaCxa->botao(0);
  ASSERT_TRUE(sim->isEnabled());
  sim->setFocus();
  teclaEm(sim, Qt::Key_Return, "\r");
  EXPECT_EQ(j()->PageControl1->currentWidget(), j()->TabInt);
  // The focus lands on one of the group's radio buttons, not on the group, so the test asks
  // whether the group contains it.
  EXPECT_TRUE(j()->IntBan->isAncestorOf(QApplication::focusWidget()));

  // Entering the bank code while nothing integrates with the bank locks it;
  // post-dated cheques that integrate open the bank fields and take the cursor there.
  j()->CodBanco->setFocus();
  EXPECT_FALSE(j()->CodBanco->isEnabled());
  // Item 1 of the post-dated cheques group. Changing the value is not what opens the bank fields
  // here: the test goes on to press Enter on the button, and that also takes the focus to the bank
  // code.
  j()->IntPreData->setItemIndex(1);
  QRadioButton* sempre = j()->IntPreData->botao(1);
  sempre->setFocus();
  teclaEm(sempre, Qt::Key_Return, "\r");
  toEsperaHabilitados({j()->CodBanco, j()->CodAgen, j()->Conta, j()->EmiteCheque, j()->GrpDadosBancarios}, true);
  EXPECT_EQ(QApplication::focusWidget(), j()->CodBanco);
}

struct ToCasoCreditoIcms {
  // The answer given, then the adjustment item and the description that must result from it.
  bool sim;
  int item;
  const char* descricao;
};

// Under kind D item 4 of the adjustment group is open and item 5 is closed. Moving to kind C with
// item 4 selected asks first. "Yes" gives item 5 and a new description; "no" gives item 0 and
// keeps the text. The kind becomes C either way.
TEST_F(ToTiposOperacao, ApropriacaoDeCreditoLevadaANotaDeComplementoDeSaidaPergunta)
{
  const QString pergunta = QStringLiteral(
    "A opção \"Utilização de crédito ICMS(Saída)\" apenas pode ser selecionada com o tipo de operação(natureza) "
    "\"C - Nota de Compl. de Saída\" localizado na aba \"Dados Iniciais\".\r\rAo clicar em \"Sim\" o sistema "
    "realizará a alteração automática, definindo o tipo de operação para \"C - Nota de Compl. de Saída\" e a "
    "descrição como \"Utilização de Crédito\".\r\r Deseja continuar?");
  const ToCasoCreditoIcms casos[] = {{true, 5, "UTILIZAÇÃO DE CRÉDITO"}, {false, 0, "COMPLEMENTO"}};
  abreTipos();
  for (const ToCasoCreditoIcms& c : casos) {
    bt("BtInc")->click();
    j()->Descricao->setText("COMPLEMENTO");
    toClicaTipo(j(), 12);  // D - Nota de Compl. de Entr.
    EXPECT_TRUE(j()->rdgNFAjusteIcmsStEst->isEnabled());
    EXPECT_TRUE(j()->rdgNFAjusteIcmsStEst->botao(4)->isEnabled());
    EXPECT_FALSE(j()->rdgNFAjusteIcmsStEst->botao(5)->isEnabled());
    j()->rdgNFAjusteIcmsStEst->setItemIndex(4);
    novasMensagens();
    // Queued just before the click on kind C, since that click is what raises the question.
    mensagens->responder(c.sim);
    toClicaTipo(j(), 11);  // C - Nota de Compl. de Saída
    EXPECT_EQ(novasMensagens(), QStringList{pergunta});
    EXPECT_EQ(j()->rdgNFAjusteIcmsStEst->ItemIndex(), c.item);
    EXPECT_EQ(j()->Descricao->text(), QString::fromUtf8(c.descricao));
    EXPECT_EQ(j()->FTipoOperacao(), "C");
    bt("BtCancelar")->click();
  }
}

// In a goods entry, Enter on the payable group skips to the "Complementos" page and puts the
// cursor on the stock option. For the payable entry tested earlier, Enter on the cash account went
// to the integration page instead.
TEST_F(ToTiposOperacao, EnterNoGeraPagarDeEntradaDeMercadoriasVaiAoEstoque)
{
  abreTipos();
  bt("BtInc")->click();
  toClicaTipo(j(), 8);  // 9 - Entrada Mercadorias
  EXPECT_TRUE(j()->ContaCxa->isEnabled());
  EXPECT_TRUE(j()->grpConfigEntradaProdutos->isEnabled());
  QRadioButton* nao = j()->GeraPagar->botao(1);
  nao->setFocus();
  teclaEm(nao, Qt::Key_Return, "\r");
  EXPECT_EQ(j()->PageControl1->currentWidget(), j()->TabComp);
  EXPECT_EQ(QApplication::focusWidget(), j()->AtualEst);
}


// ------------------------------------------------------------------ states by mode

// Opened by its menu key and driven by clicks and keys only: after each step
// the buttons (H enabled, D shown but disabled, O hidden), the status text,
// the search grid and the code and description edits, for levels 3, 2 and 1
// and on a client database of the offline integration.
TEST_F(ToTiposOperacao, EstadosPeloUsuario)
{
  insereSimples("001", "6102/    ", "B");
  insereSimples("002", "1102/    ", "A");
  // The order of this list is the order of the 13 letters in the expected texts.
  const QStringList botoes = {"BtInc",    "BtAlt",     "BtExc",      "BtCons",    "BtLista",
                              "BtPesq",   "BtSair",    "BtVoltar",   "BtOk",      "BtCancelar",
                              "BtAnterior", "BtProximo", "btExportar"};
  // Condenses the window into one text. Idle at level 3 is "HHHHHHHODDOOO DD -  ": seven buttons
  // on, Voltar hidden, Ok and Cancelar off, navigation and export hidden, both edits off and no
  // grid. It ends in two blanks because the status and the code that would follow them are empty.
  auto estado = [&] {
    QString r;
    for (const QString& n : botoes) {
      QPushButton* b = janela->findChild<QPushButton*>(n);
      r += b->isVisible() ? (b->isEnabled() ? u'H' : u'D') : u'O';
    }
    auto campo = [](QWidget* w) { return w->isVisible() ? (w->isEnabled() ? u'H' : u'D') : u'O'; };
    return r + u' ' + campo(j()->CodOper) + campo(j()->Descricao) + u' ' +
           (j()->DBGrid1->isVisible() ? QStringLiteral("grade") : QStringLiteral("-")) + u' ' + j()->statusTexto() +
           u' ' + j()->CodOper->text();
  };
  // An ASSERT inside a lambda leaves the lambda and not the test, so a failed click shows up again
  // as a wrong state in the same step.
  auto clica = [&](const char* nome) { ASSERT_TRUE(teste::clica(bt(nome))); };
  // The text is selected before typing, so the digits replace a code that is already there instead
  // of being added to it.
  auto digitaCodigo = [&](const char* codigo) {
    j()->CodOper->setFocus();
    j()->CodOper->selectAll();
    QTest::keyClicks(j()->CodOper, QString::fromLatin1(codigo));
    teclaEm(j()->CodOper, Qt::Key_Return, "\r");
  };
  struct Passo {
    const char* caso;
    // Runs before the state is read; an empty function checks the window as it was left.
    std::function<void()> acao;
    const char* esperado;  // Inc Alt Exc Cons Lista Pesq Sair Voltar Ok Cancelar Anterior Proximo Exportar
    // Empty by default, which means that a step without this list must show no message at all.
    QStringList mensagens = {};
  };
  const QString alteracao = QStringLiteral(
    "O sistema irá permitir que você altere apenas alguns campos no cadastro de tipo de operação.\rCaso necessite "
    "alterar todos os campos, informe a senha de liberação.\r\rDeseja informar a senha?");
  const QString exclusao = QStringLiteral(
    "O sistema somente irá permitir que este tipo de operação seja excluído informando a senha de liberação.\rDeseja "
    "informar a senha de liberação agora?");
  // The steps form one session: each starts from the state left by the one before, so they cannot
  // be reordered or removed singly. For instance, "Cancelar" is expected to give the idle text
  // because an operation was open just before it.
  const std::vector<Passo> nivel3 = {
    {"aberta, em repouso", [] {}, "HHHHHHHODDOOO DD -  "},
    {"Inclusão propõe o código", [&] { clica("BtInc"); }, "DDDDDDHOHHOOO HH - Inclusão 003"},
    {"Cancelar volta ao repouso", [&] { clica("BtCancelar"); }, "HHHHHHHODDOOO DD -  "},
    {"F2 é a Inclusão", [&] { tecla(Qt::Key_F2); }, "DDDDDDHOHHOOO HH - Inclusão 003"},
    {"Esc na inclusão cancela", [&] { tecla(Qt::Key_Escape); }, "HHHHHHHODDOOO DD -  "},
    {"F5 é a Consulta", [&] { tecla(Qt::Key_F5); }, "DDDDDDHOHHOOO HH - Consulta "},
    {"Esc na consulta cancela", [&] { tecla(Qt::Key_Escape); }, "HHHHHHHODDOOO DD -  "},
    {"F8 é a Pesquisa", [&] { tecla(Qt::Key_F8); }, "OOOOOOOHHOOOO OO grade Pesquisa "},
    {"Esc na grade volta", [&] { tecla(Qt::Key_Escape); }, "HHHHHHHOHDOOO DD -  "},
    {"Consulta espera o código", [&] { clica("BtCons"); }, "DDDDDDHOHHOOO HH - Consulta "},
    {"código digitado e Enter mostra o tipo", [&] { digitaCodigo("1"); }, "DHHDDDHODHHHO DD - Consulta 001"},
    {"Próximo", [&] { clica("BtProximo"); }, "DHHDDDHODHHHO DD - Consulta 002"},
    {"Alteração respondida Não: só a descrição e o que não é essencial",
     [&] {
       mensagens->responder(false);
       clica("BtAlt");
     },
     "DDDDDDHOHHHHO DH - Alteração 002", {alteracao}},
    {"Cancelar", [&] { clica("BtCancelar"); }, "HHHHHHHODDOOO DD -  "},
    {"Consulta de novo e Alteração liberada: Próximo segue na alteração",
     [&] {
       // Sets up the release within a single step. The question it raises is discarded here
       // because this step expects no messages and is about BtProximo keeping the alteration open
       // on 002.
       clica("BtCons");
       digitaCodigo("1");
       mensagens->responder(true);
       clica("BtAlt");
       novasMensagens();
       clica("BtProximo");
     },
     "DDDDDDHOHHHHO DH - Alteração 002"},
    {"Cancelar", [&] { clica("BtCancelar"); }, "HHHHHHHODDOOO DD -  "},
    {"Pesquisa abre a grade", [&] { clica("BtPesq"); }, "OOOOOOOHHOOOO OO grade Pesquisa "},
    {"Enter na grade mostra a linha", [&] { teclaEm(j()->DBGrid1, Qt::Key_Return, "\r"); },
     "DHHDDDHODHHHO DD - Pesquisa 002"},
    {"Esc cancela", [&] { tecla(Qt::Key_Escape); }, "HHHHHHHODDOOO DD -  "},
    {"Pesquisa de novo", [&] { clica("BtPesq"); }, "OOOOOOOHHOOOO OO grade Pesquisa "},
    {"Voltar: repouso, Ok como estava", [&] { clica("BtVoltar"); }, "HHHHHHHOHDOOO DD -  "},
    {"Exclusão sem tipo mostrado, senha dada, espera o código",
     [&] {
       // The password is given at the button and the step ends with the code edit open, waiting
       // for a type.
       mensagens->responder(true);
       clica("BtExc");
     },
     "DDDDDDHOHHOOO HH - Exclusão ", {exclusao}},
    {"código digitado, exclusão não confirmada: campos abertos e limpos",
     [&] {
       // Declining after a typed code clears the edits and keeps the deletion open. When the type
       // was on screen before the deletion, as in a later step, declining leaves it there.
       mensagens->responder(false);
       digitaCodigo("2");
     },
     "DDDDDDHOHHOOO HH - Exclusão ", {QStringLiteral("Confirma exclusão deste tipo de operação?")}},
    {"Esc com Consulta fechada cancela", [&] { tecla(Qt::Key_Escape); }, "HHHHHHHODDOOO DD -  "},
    {"Exclusão do tipo mostrado não confirmada: o tipo fica na tela",
     [&] {
       clica("BtCons");
       digitaCodigo("1");
       mensagens->responder(true);
       mensagens->responder(false);
       clica("BtExc");
     },
     "DHHDDDHOHHHHO DD - Exclusão 001", {exclusao, QStringLiteral("Confirma exclusão deste tipo de operação?")}},
    {"Cancelar", [&] { clica("BtCancelar"); }, "HHHHHHHODDOOO DD -  "},
  };
  // The third letter, BtExc, is D throughout. After Cancelar the status is still expected to read
  // "Consulta" here, while in the level 3 session it comes back empty.
  const std::vector<Passo> nivel2 = {
    {"nível 2 em repouso: sem Exclusão", [] {}, "HHDHHHHODDOOO DD -  "},
    {"Consulta", [&] { clica("BtCons"); }, "DDDDDDHOHHOOO HH - Consulta "},
    {"tipo mostrado: Alteração sem Exclusão", [&] { digitaCodigo("1"); }, "DHDDDDHODHHHO DD - Consulta 001"},
    {"Cancelar", [&] { clica("BtCancelar"); }, "HHDHHHHODDOOO DD - Consulta "},
  };
  const std::vector<Passo> nivel1 = {
    {"nível 1 em repouso: Consulta e Pesquisa", [] {}, "DDDHDHHODDOOO DD -  "},
  };
  // A client database of the offline integration changes nothing, even at level 3.
  const std::vector<Passo> cliente = {
    {"base cliente em repouso", [] {}, "DDDHHHHODDOOO DD -  "},
    {"Consulta", [&] { clica("BtCons"); }, "DDDDDDHOHHOOO HH - Consulta "},
    {"tipo mostrado sem Alteração nem Exclusão", [&] { digitaCodigo("1"); }, "DDDDDDHODHHHO DD - Consulta 001"},
  };
  // Fills the window catalogue, from which the window is created below by its menu key.
  PRegistraJanelasCadastros();
  // Opens a new window and goes through the steps, comparing messages and state after each. The
  // level and the database must be set before the call, as the first step reads the window as it
  // opens.
  const auto percorre = [&](const std::vector<Passo>& passos) {
    abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadTipoOp"), nullptr); });
    ASSERT_NE(j(), nullptr);
    for (const Passo& p : passos) {
      // Adds the step's name to failures raised inside the helpers, where the line alone would not
      // tell which step it was.
      SCOPED_TRACE(p.caso);
      p.acao();
      processa();
      EXPECT_EQ(novasMensagens(), p.mensagens);
      EXPECT_EQ(estado(), QString::fromUtf8(p.esperado));
    }
  };
  percorre(nivel3);
  // Esc in idle closes the window.
  tecla(Qt::Key_Escape);
  // Delivers the deferred deletion, so that the closed window is gone before the next session
  // opens its own.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
  nivel = "2";
  percorre(nivel2);
  bt("BtSair")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  nivel = "1";
  percorre(nivel1);
  bt("BtSair")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Back to full rights, so whatever is missing in the last session comes from the client database
  // and not from the user.
  nivel = "3";
  executar("recreate table PARAWEB (CLIENTESERVIDOR varchar(20))");
  executar("insert into PARAWEB values ('CLIENTE')");
  percorre(cliente);
}

// Up moves to the previous control, except in the grids and the memo, where
// it moves their rows or lines: the per-branch accounts grid among them.
TEST_F(ToTiposOperacao, SetaAcimaFicaNasGradesENoMemo)
{
  // The system table of Firebird tells whether PARACTB exists. An older one is dropped because the
  // INSERT below gives a single value and needs a table with just that column.
  if (contagem("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARACTB'") > 0)
    executar("DROP TABLE PARACTB");
  executar("CREATE TABLE PARACTB (CONTASPORFILIAL VARCHAR(1))");
  executar("INSERT INTO PARACTB VALUES ('S')");
  abreTipos();
  // The per-branch accounts part is looked for in the open window, so the parameter that asks for
  // it is stored before the window is created.
  auto* tela = j()->findChild<TContasFilialTelaTipoOP*>();
  ASSERT_NE(tela, nullptr);
  ASSERT_TRUE(teste::clica(bt("BtInc")));
  novasMensagens();
  // The type of the list is spelled out because its elements are pointers to different control
  // classes.
  for (QWidget* w : std::initializer_list<QWidget*>{j()->Observacao, tela->grdCtaCtbFilial, j()->Descricao}) {
    // The tab, and inner tab, that hold the control.
    for (QTabWidget* abas : j()->findChildren<QTabWidget*>())
      for (int i = 0; i < abas->count(); ++i)
        if (abas->widget(i)->isAncestorOf(w)) abas->setCurrentIndex(i);
    // Lets the tab change take effect, since the focus can go only to a control that is visible.
    processa();
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    w->setFocus();
    processa();
    teclaEm(w, Qt::Key_Up);
    // For the memo and the grid the focus must remain; for the description it must have moved.
    // Comparing the two conditions covers both with one line.
    EXPECT_EQ(foco() == w, w != j()->Descricao) << w->objectName().toStdString();
  }
}

// The training video is the one kept for the screen "CADTPOP".
TEST_F(ToTiposOperacao, VideoDeTreinamentoDaTela)
{
  if (!TFuncoesBD::FExisteTabela(conexao(), "VIDEOS_TREINAMENTO"))
    executar("create table VIDEOS_TREINAMENTO (NOME_FORM VARCHAR(50), URL_VIDEO VARCHAR(250))");
  executar("delete from VIDEOS_TREINAMENTO where NOME_FORM in ('CADTPOP', 'CadTipoOp')");
  // A video stored under the window's other name. The first click must ignore it and open nothing.
  executar("insert into VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) values ('CadTipoOp', 'https://videos.exemplo/outro')");
  abreTipos();
  TReceptorUrl receptor;
  // Diverts web addresses to the receiver, which notes them, so no browser is started during the
  // test.
  QDesktopServices::setUrlHandler("https", &receptor, "abrir");
  auto* botao = janela->findChild<QAbstractButton*>("btnVideoTrei");
  ASSERT_TRUE(botao);
  EXPECT_EQ(botao->toolTip(), "Conheça o funcionamento desta rotina");
  ASSERT_TRUE(teste::clica(botao));
  EXPECT_TRUE(receptor.abertas.isEmpty());
  // Added with the window already open: the second click must find it, so the address is looked up
  // at the click and not when the window is created.
  executar("insert into VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) values ('CADTPOP', 'https://videos.exemplo/tpop')");
  ASSERT_TRUE(teste::clica(botao));
  // The receiver is a local object, so the handler is removed before it goes out of scope.
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(receptor.abertas, QList<QUrl>{QUrl("https://videos.exemplo/tpop")});
  EXPECT_EQ(novasMensagens(), QStringList());
}

// The PDV exchange type may only be altered into an own-document entry that
// returns sales: otherwise the alteration is refused and stays on screen.
TEST_F(ToTiposOperacao, TipoDeTrocaDoPdvSoComoDevolucaoDeVendas)
{
  insereSimples("001", "5102/    ", "VENDA");
  // Type 002 meets both conditions of the rule: kind A and DEVVENDA S. Type 001, of kind 2, meets
  // neither.
  executar("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO, DEVVENDA, USAFORMADEPAGAMENTO) "
           "VALUES ('002', '1202/    ', 'TROCA', 'A', 'N', 'S', 'S', 'S')");
  // As with the exchange parameters, a row must exist before the UPDATE can name the exchange
  // type.
  if (contagem("SELECT COUNT(*) FROM PARAFAT") == 0) executar("INSERT INTO PARAFAT (TPOPPAD) VALUES (NULL)");
  executar("UPDATE PARAFAT SET TPOPTROCA = '001'");
  abreTipos();
  consulta("1");
  // Even a limited alteration, which cannot touch the kind, is refused: the rule looks at the type
  // as a whole and not at what was changed.
  alteraLiberando(false);
  j()->Descricao->setText("VENDA ALTERADA");
  ASSERT_TRUE(teste::clica(bt("BtOk")));
  EXPECT_EQ(novasMensagens(),
            QStringList{"Não será possível aplicar as alterações realizadas.\rEste tipo de operação está sendo usado "
                        "como troca no PDV, e deve ser do tipo:\r\"A - Ent. Via Doc. Próprio\" e \"Devolução de "
                        "Vendas\"."});
  EXPECT_EQ(linhaGravada("001")["DESCRICAO"], "VENDA");
  // The refusal keeps the operation and the typed text, while the table still has the old
  // description.
  EXPECT_TRUE(j()->EmOperacao());
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_EQ(j()->Descricao->text(), "VENDA ALTERADA");
  ASSERT_TRUE(teste::clica(bt("BtCancelar")));

  // The same kind of alteration on a proper exchange type now passes, so the earlier refusal came
  // from the type's own settings.
  executar("UPDATE PARAFAT SET TPOPTROCA = '002'");
  consulta("2");
  alteraLiberando(false);
  j()->Descricao->setText("TROCA ALTERADA");
  ASSERT_TRUE(teste::clica(bt("BtOk")));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(linhaGravada("002")["DESCRICAO"], "TROCA ALTERADA");
  EXPECT_FALSE(j()->EmOperacao());
}

} // namespace

// The window's captions as the user reads them: the kinds of the radio group,
// in their order, and the SPED group of the E316 obligation code.
TEST_F(ToTiposOperacao, LegendasDosTiposEDoRegistroE316)
{
  abreTipos();
  // The positions here are the item numbers used throughout these tests. The ampersand marks the
  // letter that Qt turns into the keyboard shortcut.
  const char* const tipos[] = {"&1 - Serviço",         "&2 - Venda",
                               "&3 - Revenda",         "&4 - Revenda/Serviço",
                               "&5 - Entradas Pagar",  "&6 - Liquidação a Pagar",
                               "&7 - Liquidação a Receber", "&8 - Entradas Receber",
                               "&9 - Entrada Mercadorias",  "&A - Ent. Via Doc. Próprio",
                               "&B - Outras Saídas",   "&C - Nota de Compl. de Saída",
                               "&D - Nota de Compl. de Entr.", "&E - CT-e"};
  // Stops the test on a different number of buttons, before the loop asks for one that does not
  // exist.
  ASSERT_EQ(j()->TpOperacao->quantidade(), int(std::size(tipos)));
  for (int i = 0; i < int(std::size(tipos)); ++i)
    EXPECT_EQ(j()->TpOperacao->botao(i)->text(), QString::fromUtf8(tipos[i])) << i;
  auto* e316 = janela->findChild<QGroupBox*>("gbRegE316");
  ASSERT_NE(e316, nullptr);
  EXPECT_EQ(e316->title(), " Registro E316 ");
  // The combo must sit inside the group as well as the title being right, since the title alone
  // would not tell the user what the codes are for.
  EXPECT_TRUE(e316->isAncestorOf(j()->cmbRegE316));
}
