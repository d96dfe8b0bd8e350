// The reversal of a batch liquidation: batches written as the batch writer
// writes them (two suppliers, cash and bank, pre-dated and issued cheques,
// credit uses; older batches recorded by one LIQLOTEPAGAR row) are reversed
// and every table they touched is compared with its state before the
// payment; a closed cash day is counter-posted; every refusal leaves the
// database unchanged; each statement and the commit failed in turn leave it
// as before, whichever integrations the batch went through; two
// attachments reversing the same batch: one reverses, the other finds
// nothing left.
#include "UVerificaLayout.h"
#include "UApoioEstornoLote.h"
#include "UCliqueUsuario.h"
#include "UCliqueGrade.h"
#include "UFalhaEmCadaComando.h"
#include "UIntegracoesOperacao.h"
#include "UInvariantesFinanceiros.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/UEstornoLiquidacaoLote.h"
#include "payables/liquidation/UFrmEstLiqLote.h"
#include "payables/liquidation/ULiquidacaoLote.h"
#include <QPointer>
#include <QTableWidget>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// What a batch may touch, compared whole; MOVIPAG is compared apart (its
// liquidation rows stay, marked reversed, beside their reversals).
const QStringList kEzTabelas = {"DOCUPAG", "MOVIBAN", "MOVIMEN", "PREDATA", "CHEMITI", "LANCCTB",
                                "CONTABILIZACAOFUTURA", "LIQLOTEPAGARPORTIPO", "LIQLOTEPAGAR", "CREDITO_FORNECEDOR"};
const QStringList kEzTodas = kEzTabelas + QStringList{"MOVIPAG", "MOVLOG", "MVINTEG"};

// Three payables of two suppliers (100 and 50 of 000007, 80 less 5 of
// discount of 000008): 225 paid by one pre-dated cheque of 120, 10 of credit
// of 000007, 20 of 000008 and 75 in cash.
EzLote ezLoteCompleto()
{
  EzLote l;
  l.docs = {{"NF100"}, {"NF200"}, {"NF300", "000008", 5}};
  l.cheques = {{"CH1", 120}};
  l.vlrCaixa = 75;
  l.creditos = {{"000007", "CRED7", 10}, {"000008", "CRED8", 20}};
  return l;
}

// Two cheques of 100 and 125, bank movements and issued cheques, no cash.
EzLote ezLoteDoisCheques()
{
  EzLote l;
  l.docs = {{"NF100"}, {"NF200"}, {"NF300", "000008", 5}};
  l.cheques = {{"CH1", 100, false}, {"CH2", 125, false}};
  l.preData = false;
  return l;
}

// Pre-dated cheques only, no bank movement, the rest in cash.
EzLote ezLoteSoPreDatado()
{
  EzLote l;
  l.docs = {{"NF100"}, {"NF300", "000008"}};
  l.cheques = {{"CH7", 80}};
  l.bancos = false;
  l.vlrCaixa = 85;
  l.creditos = {{"000008", "CRED8", 15}};
  return l;
}

// An older batch: one LIQLOTEPAGAR row naming its bank and cash movements,
// its issued cheque under the first movement's number, accounting rows.
EzLote ezLoteAntigo()
{
  EzLote l = ezLoteCompleto();
  l.vlrCaixa = 105;
  l.antigo = true;
  l.contabil = true;
  l.preData = false;
  l.creditos.clear();
  return l;
}

// The same with its pre-dated cheque, recorded under the first movement's
// number only.
EzLote ezLoteAntigoPreDatado()
{
  EzLote l = ezLoteAntigo();
  l.preData = true;
  return l;
}

} // namespace

class EzEstornoBase : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN) "
           "VALUES ('N', 'N', 'S', 'N', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000008', 'BETA INSUMOS SA', '22333444000190')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "DELETE FROM PERICXA",
           "INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')",
           "DELETE FROM PARACXA",
           "INSERT INTO PARACXA (CONTAESTCP) VALUES ('0000099')",
           "INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, CODEMPRESAORIGEM) VALUES (0, '01', 'CR', 'CRED7', "
           "'000007', 'C', '', '', 50, '01')",
           "INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, CODEMPRESAORIGEM) VALUES (0, '01', 'CR', 'CRED8', "
           "'000008', 'C', '', '', 40, '01')",
         })
      executar(QString::fromUtf8(sql));
    garanteMvInteg();
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnEstornoLote"));
    TGravaDocumentoPagarBO entrada(m_cn.get());
    entrada.FIncluir(pgDocumentoManual("NF100", "DP", 100));
    entrada.FIncluir(pgDocumentoManual("NF200", "DP", 50));
    TDocumentoEntradaPagar outro = pgDocumentoManual("NF300", "DP", 80);
    outro.CodFornec = "000008";
    entrada.FIncluir(outro);
    executar("DELETE FROM MOVLOG");
    executar("DELETE FROM MVINTEG");
  }
  void TearDown() override
  {
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  // The tables compared whole and MOVIPAG but its liquidation and reversal rows.
  teste::TFotografia fotoAntesDoPagamento()
  {
    teste::TFotografia f = teste::fotografa(conexao(), kEzTabelas);
    f.insert("MOVIPAG sem liquidações", linhas("SELECT * FROM MOVIPAG WHERE TIPOMOV NOT IN ('4', '8') ORDER BY NUMORD"));
    return f;
  }
  TResultadoEstornoLote estorna(int num)
  {
    TEstornoLiquidacaoLoteBO bo(cn());
    bo.setDataMovimento(QDate(2024, 3, 10));
    return bo.FEstornar(QString::number(num));
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// -------------------------------------------------------------- the road

struct EzCasoLote {
  const char* nome;
  std::function<EzLote()> lote;
  int movimentos;
  int bancos;  // bank movements deleted
  int creditos; // credit uses deleted
};

class EzEstorno : public EzEstornoBase, public ::testing::WithParamInterface<EzCasoLote> {};

TEST_P(EzEstorno, TabelasVoltamAoEstadoAnteriorAoPagamento)
{
  const EzCasoLote& caso = GetParam();
  const teste::TFotografia antes = fotoAntesDoPagamento();
  const QStringList movipagAntes = linhas("SELECT NUMORD, TIPOMOV, VALORMOV FROM MOVIPAG ORDER BY NUMORD");
  EzLote lote = caso.lote();
  const int num = ezGravaLote(cn(), lote);
  ASSERT_EQ(caso.movimentos, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '4'"));
  ASSERT_NE(antes, fotoAntesDoPagamento());
  const QStringList liquidacoes =
    linhas("SELECT CODDOCTO, CODFORNEC, VALORMOV, VALORDESC, NUMDOCPGTO FROM MOVIPAG WHERE TIPOMOV = '4' ORDER BY NUMORD");
  executar("DELETE FROM MOVLOG");
  executar("DELETE FROM MVINTEG");

  const TResultadoEstornoLote r = estorna(num);
  EXPECT_TRUE(r.Encontrada);
  EXPECT_EQ(caso.movimentos, r.MovimentosEstornados);
  EXPECT_FALSE(r.ContraPartidaCaixa);
  EXPECT_FALSE(cn()->emTransacao());

  EXPECT_EQ(QString(), teste::diferenca(antes, fotoAntesDoPagamento()));
  // The liquidation rows stay, marked reversed, each with its reversal "8"
  // of the same values on the working date under the same number.
  EXPECT_EQ(QStringList(caso.movimentos, "S|" + QString::number(num)),
            linhas("SELECT ESTORNADO, ORDEMLIQPAGAR FROM MOVIPAG WHERE TIPOMOV = '4'"));
  QStringList estornos = linhas("SELECT CODDOCTO, CODFORNEC, VALORMOV, VALORDESC, NUMDOCPGTO FROM MOVIPAG "
                                "WHERE TIPOMOV = '8' ORDER BY NUMORD");
  QStringList esperados = liquidacoes;
  estornos.sort();
  esperados.sort();
  EXPECT_EQ(esperados, estornos);
  EXPECT_EQ(QStringList(caso.movimentos, "2024-03-10|" + QString::number(num) + "|ADMIN|12"),
            linhas("SELECT DT_MOVIMENTO, ORDEMLIQPAGAR, USUARIO, CHAR_LENGTH(DATAHORA) FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_EQ(movipagAntes.size() + 2 * caso.movimentos, contagem("SELECT COUNT(*) FROM MOVIPAG"));

  // Audit: the payable, the reversed movement and the reversal of each, each
  // bank movement; the credit uses as deletions. Integration: payables and
  // movements changed, bank and cash movements deleted.
  EXPECT_EQ(3 * caso.movimentos + caso.bancos, contagem("SELECT COUNT(*) FROM MOVLOG WHERE ACAO = 'Estorno'"));
  EXPECT_EQ(caso.creditos, contagem("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'CREDITO_FORNECEDOR' AND "
                                    "ACAO = 'Exclusão' AND OBSERVACAO STARTING WITH 'Exclusão da baixa de crédito " +
                                    QString::number(num) + "'"));
  EXPECT_EQ(2 * caso.movimentos, contagem("SELECT COUNT(*) FROM MVINTEG WHERE ACAO = 'A'"));
  EXPECT_EQ(caso.bancos, contagem("SELECT COUNT(*) FROM MVINTEG WHERE UPPER(TABELA) = 'MOVIBAN' AND ACAO = 'E'"));
  EXPECT_EQ(lote.vlrCaixa > 0 ? 1 : 0, contagem("SELECT COUNT(*) FROM MVINTEG WHERE UPPER(TABELA) = 'MOVIMEN' AND ACAO = 'E'"));

  // Nothing is left to reverse: a second run writes nothing.
  const teste::TFotografia depois = teste::fotografa(conexao(), kEzTodas);
  EXPECT_FALSE(estorna(num).Encontrada);
  EXPECT_EQ(QString(), teste::diferenca(depois, teste::fotografa(conexao(), kEzTodas)));
}

INSTANTIATE_TEST_SUITE_P(
  Lotes, EzEstorno,
  ::testing::Values(EzCasoLote{"DoisFornecedoresCaixaPreDatadoEmitidoECreditos", ezLoteCompleto, 3, 1, 2},
                    EzCasoLote{"DoisChequesSemCaixa", ezLoteDoisCheques, 3, 2, 0},
                    EzCasoLote{"SoPreDatadoECaixa", ezLoteSoPreDatado, 2, 0, 1},
                    EzCasoLote{"LoteAntigoComContabilidade", ezLoteAntigo, 3, 1, 0},
                    EzCasoLote{"LoteAntigoComPreDatado", ezLoteAntigoPreDatado, 3, 1, 0}),
  [](const auto& info) { return std::string(info.param.nome); });

// The cash day of the batch is closed, the working day open: the cash
// movement stays and a credit of its value goes to the reversal account.
TEST_F(EzEstornoBase, DiaDeCaixaFechadoLancaContraPartidaNaContaDeEstorno)
{
  EzLote lote = ezLoteCompleto();
  const int num = ezGravaLote(cn(), lote);
  const QStringList caixa = linhas("SELECT * FROM MOVIMEN");
  executar("UPDATE PERICXA SET DATAINI = '2024-03-09', DATAFIM = '2024-03-31'");
  const TResultadoEstornoLote r = estorna(num);
  EXPECT_TRUE(r.ContraPartidaCaixa);
  EXPECT_EQ(12, r.NumOrdContraPartida.size());
  EXPECT_EQ(caixa, linhas("SELECT * FROM MOVIMEN WHERE DC = 'D'"));
  EXPECT_EQ(QStringList{r.NumOrdContraPartida + "|01|0000099|2024-03-10|C|75.00|N|N|01"},
            linhas("SELECT NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, DC, VALORMOV, SIMULADO, LANCAVULSO, "
                   "CODEMPRESADESPESA FROM MOVIMEN WHERE DC = 'C'"));
  EXPECT_EQ(QStringList{"Estorno da Liquidação: " + QString::number(num) + "\rEm: 10/03/2024"},
            linhas("SELECT HISTORICO FROM MOVIMEN WHERE DC = 'C'"));
  EXPECT_EQ(QStringList{r.NumOrdContraPartida + ";|I"},
            linhas("SELECT CHAVE, ACAO FROM MVINTEG WHERE UPPER(TABELA) = 'MOVIMEN'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LIQLOTEPAGARPORTIPO"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE SITUACAO = '1' AND VALORPAGO = 0"));
}

// Batches paid through the batch writer are reversed back to the state
// before the payment: two suppliers with interest and discount typed, a
// pre-dated cheque, a bank document of another branch's account and cash;
// then one supplier's payable paid in part with its credit.
TEST_F(EzEstornoBase, LotePagoPeloGravadorDeLoteVoltaAoEstadoAnterior)
{
  for (const char* sql : {
         "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
         "VALUES ('020', '6', '3', '3', '3', 'S', 'N', 'N')",
         "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('01', 'CHEQUE', 'B', '007')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0002', '00002', '777', 'ZZ')",
       })
    executar(QString::fromUtf8(sql));
  const auto documento = [](const QString& codDocto, const QString& fornec, double valor, int indice) {
    TDocumentoLiquidacaoLote d;
    d.CodEmpresa = "01";
    d.TipoDocto = "DP";
    d.CodDocto = codDocto;
    d.CodFornec = fornec;
    d.SituacaoVista = "1";
    d.ValorDoctoVisto = valor;
    d.Observacao = "Pgto. doc. " + codDocto;
    d.IndexLista = indice;
    return d;
  };
  const auto cheque = [](const QString& empresa, const QString& banco, const QString& agencia, const QString& conta,
                         const QString& numero, double valor, bool preDatado) {
    TChequeLiquidacaoLote c;
    c.Predata.SetCodempresa(empresa);
    c.Predata.SetCodbanco(banco);
    c.Predata.SetCodagen(agencia);
    c.Predata.SetConta(conta);
    c.Predata.SetNumcheque(numero);
    c.Predata.SetVlrcheque(valor);
    c.Predata.SetDt_emissao(QDate(2024, 3, 8).startOfDay());
    c.Predata.SetDt_entrada(QDate(2024, 4, 15).startOfDay());
    c.Predata.SetHistorico("Pagto Doctos / Fornecedores Diversos");
    c.Predata.SetLancado("N");
    c.Predata.SetCodmoeda("01");
    if (!preDatado) c.Predata.SetNumliqlotepagar(-1);
    c.Chemiti.SetCodempresa(empresa);
    c.Chemiti.SetCodbanco(banco);
    c.Chemiti.SetCodagen(agencia);
    c.Chemiti.SetConta(conta);
    c.Chemiti.SetNumcheque(numero);
    c.Chemiti.SetValorcheque(valor);
    c.Chemiti.SetDt_emissao(QDate(2024, 3, 8).startOfDay());
    c.Chemiti.SetEmitido("N");
    c.Chemiti.SetGerarbanco("S");
    return c;
  };
  const auto credito = [](const QString& documento, const QString& fornec, double valor) {
    TCreditoUsadoLote c;
    c.CodEmpresa = "01";
    c.CodEmpresaOrigem = "01";
    c.TipoDocumento = "CR";
    c.Documento = documento;
    c.CodFornec = fornec;
    c.Valor = valor;
    c.Usuario = "ADMIN";
    return c;
  };
  TDadosLiquidacaoLote l;
  l.CodEmpresa = "01";
  l.CodOper = "020";
  l.DtPagamento = QDate(2024, 3, 8);
  l.CodFormaPgto = "01";
  l.ContaCxa = "0000011";
  l.Historico = "Pagto lote caixa";
  l.ChkBancos = l.ChkCaixa = l.ChkPreData = true;
  l.Usuario = "ADMIN";
  TDocumentoLiquidacaoLote juros = documento("NF200", "000007", 50, 1);
  juros.Juros = 5;
  TDocumentoLiquidacaoLote desconto = documento("NF300", "000008", 80, 2);
  desconto.Desconto = 5;
  l.Documentos = {documento("NF100", "000007", 100, 0), juros, desconto};
  l.VlrCaixa = 50;
  l.Cheques = {cheque("01", "0001", "00001", "12345", "000101", 120, true),
               cheque("ZZ", "0002", "00002", "777", "DOC77", 60, false)};

  const teste::TFotografia antes = fotoAntesDoPagamento();
  const int num = TLiquidacaoLoteBO(cn()).FLiquidar(l);
  ASSERT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '4'"));
  ASSERT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIBAN"));

  const TResultadoEstornoLote r = estorna(num);
  EXPECT_TRUE(r.Encontrada);
  EXPECT_EQ(3, r.MovimentosEstornados);
  EXPECT_EQ(QString(), teste::diferenca(antes, fotoAntesDoPagamento()));
  EXPECT_EQ(QStringList({"NF100|100.00|0.00|0.00", "NF200|55.00|0.00|5.00", "NF300|75.00|5.00|0.00"}),
            linhas("SELECT CODDOCTO, VALORMOV, VALORDESC, JUROSMULTA FROM MOVIPAG WHERE TIPOMOV = '8' ORDER BY CODDOCTO"));

  // One supplier, its payable partly paid before with 4.00 of interest, its
  // credit used. The grid shows that interest and the user adds 2.00: the
  // batch pays 80 - 30 + 4 + 2, its movement carries the 2.00 it added, and
  // its reversal gives the payable back its earlier 4.00.
  executar("UPDATE DOCUPAG SET VALORPAGO = 30, JUROSMULTA = 4, SITUACAO = '3' WHERE CODDOCTO = 'NF300'");
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, JUROSMULTA) "
           "VALUES ('01', 'DP', 'NF300', '000008', 'PARCIAL00001', '5', 30, 4)");
  const teste::TFotografia antesDoSegundo = fotoAntesDoPagamento();
  TDadosLiquidacaoLote s = l;
  TDocumentoLiquidacaoLote parcial = documento("NF300", "000008", 80, 0);
  parcial.SituacaoVista = "3";
  parcial.ValorPagoVisto = 30;
  parcial.JurosMultaVisto = 4;
  parcial.Juros = 6;
  s.Documentos = {parcial};
  s.Cheques.clear();
  s.VlrCaixa = 46;
  s.Creditos = {credito("CRED8", "000008", 10)};
  s.CreditoUtilizado = 10;
  const int segundo = TLiquidacaoLoteBO(cn()).FLiquidar(s);
  ASSERT_EQ(1, contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"));
  EXPECT_EQ(QStringList{"2|86.00|6.00"},
            linhas("SELECT SITUACAO, VALORPAGO, JUROSMULTA FROM DOCUPAG WHERE CODDOCTO = 'NF300'"));
  EXPECT_EQ(QStringList{"56.00|2.00"},
            linhas("SELECT VALORMOV, JUROSMULTA FROM MOVIPAG WHERE CODDOCTO = 'NF300' AND ORDEMLIQPAGAR = " +
                   QString::number(segundo)));
  EXPECT_EQ(1, estorna(segundo).MovimentosEstornados);
  EXPECT_EQ(QString(), teste::diferenca(antesDoSegundo, fotoAntesDoPagamento()));
  EXPECT_EQ(QStringList{"3|30.00|4.00"},
            linhas("SELECT SITUACAO, VALORPAGO, JUROSMULTA FROM DOCUPAG WHERE CODDOCTO = 'NF300'"));
}

// Without audit and integration in the parameters the reversal writes no
// rows of its own but the credit uses' audit, whatever the program's switch;
// the switch is left as it was.
TEST_F(EzEstornoBase, SemLogESemIntegracaoSoAuditaOsCreditos)
{
  EzLote lote = ezLoteCompleto();
  const int num = ezGravaLote(cn(), lote);
  executar("DELETE FROM MOVLOG");
  executar("UPDATE PARACAD SET USARLOG = 'N', USARINTEG = 'N'");
  IntegracaoAtiva = true;
  EXPECT_EQ(3, estorna(num).MovimentosEstornados);
  EXPECT_TRUE(IntegracaoAtiva);
  EXPECT_EQ(QStringList({"CREDITO_FORNECEDOR", "CREDITO_FORNECEDOR"}), linhas("SELECT NOMETAB FROM MOVLOG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MVINTEG"));
}

// Reversing a batch made in another branch finds nothing there.
TEST_F(EzEstornoBase, LiquidacaoDeOutraFilialNaoEEncontrada)
{
  EzLote lote = ezLoteCompleto();
  const int num = ezGravaLote(cn(), lote);
  const teste::TFotografia antes = teste::fotografa(conexao(), kEzTodas);
  TEstornoLiquidacaoLoteBO bo(cn());
  bo.setEmpresa("02");
  EXPECT_FALSE(bo.FEstornar(QString::number(num)).Encontrada);
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kEzTodas)));
  EXPECT_EQ("Número de liquidação inválido.", mensagemDe([&] { bo.FEstornar("12a"); }));
}

// Every movement the search showed must still be there to reverse: one that
// is not (reversed or rewritten after the search) refuses the reversal.
TEST_F(EzEstornoBase, MovimentosDiferentesDosMostradosSaoRecusados)
{
  EzLote lote = ezLoteCompleto();
  const int num = ezGravaLote(cn(), lote);
  QStringList vistos = linhas("SELECT NUMORD FROM MOVIPAG WHERE TIPOMOV = '4' ORDER BY NUMORD");
  ASSERT_EQ(3, vistos.size());
  const teste::TFotografia antes = teste::fotografa(conexao(), kEzTodas);
  TEstornoLiquidacaoLoteBO bo(cn());
  bo.setDataMovimento(QDate(2024, 3, 10));
  EXPECT_EQ("A liquidação " + QString::number(num) + " foi alterada por outro usuário depois da busca.\r\n"
            "Faça a busca novamente.",
            mensagemDe([&] { bo.FEstornar(QString::number(num), vistos + QStringList{"000000009999"}); }));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kEzTodas)));
  // One supplier's part shown: the whole number is reversed.
  EXPECT_EQ(3, bo.FEstornar(QString::number(num), vistos.mid(2)).MovimentosEstornados);
}

// A movement of the liquidation that carries a reversal mark of another
// kind when it is read again refuses the reversal: nothing is written, its
// payable is not given back what the movement still says it paid.
TEST_F(EzEstornoBase, MovimentoComOutraMarcaDeEstornoRecusaTudo)
{
  EzLote lote = ezLoteCompleto();
  const int num = ezGravaLote(cn(), lote);
  const QString marcado = linhas("SELECT FIRST 1 NUMORD FROM MOVIPAG WHERE TIPOMOV = '4' ORDER BY NUMORD DESC").value(0);
  executar("UPDATE MOVIPAG SET ESTORNADO = 'X' WHERE NUMORD = '" + marcado + "'");
  const teste::TFotografia antes = teste::fotografa(conexao(), kEzTodas);
  TEstornoLiquidacaoLoteBO bo(cn());
  bo.setDataMovimento(QDate(2024, 3, 10));
  EXPECT_EQ("Documento já foi estornado.", mensagemDe([&] { bo.FEstornar(QString::number(num)); }));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kEzTodas)));
  executar("UPDATE MOVIPAG SET ESTORNADO = 'N' WHERE NUMORD = '" + marcado + "'");
  EXPECT_EQ(3, bo.FEstornar(QString::number(num)).MovimentosEstornados);
}

// ------------------------------------------------------------- refusals

struct EzCasoRecusa {
  const char* nome;
  std::function<EzLote()> lote;
  const char* alteracao;  // what changed after the payment
  const char* mensagem;   // %1: the liquidation number
  const char* volta = ""; // puts the change back at the end
};

class EzRecusa : public EzEstornoBase, public ::testing::WithParamInterface<EzCasoRecusa> {};

TEST_P(EzRecusa, NadaEGravado)
{
  const EzCasoRecusa& caso = GetParam();
  EzLote lote = caso.lote();
  const int num = ezGravaLote(cn(), lote);
  executar(QString::fromUtf8(caso.alteracao));
  const teste::TFotografia antes = teste::fotografa(conexao(), kEzTodas);
  EXPECT_EQ(QString::fromUtf8(caso.mensagem).replace("%1", QString::number(num)), mensagemDe([&] { estorna(num); }));
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kEzTodas)));
  if (*caso.volta) executar(QString::fromUtf8(caso.volta));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, EzRecusa,
  ::testing::Values(
    EzCasoRecusa{"PreDatadoBaixado", ezLoteCompleto, "UPDATE PREDATA SET LANCADO = 'S'",
                 "Os seguintes cheques encontram-se baixados e por isto não será feito o estorno da liquidação %1\r\n"
                 " Banco: 0001 - Agência: 00001 - Conta..: 12345 - Cheque.: CH1"},
    EzCasoRecusa{"ChequeEmitido", ezLoteCompleto, "UPDATE CHEMITI SET EMITIDO = 'S'",
                 "O estorno da liquidação %1 não será realizado.\r\nMotivo: O cheque citado encontra-se emitido.\r\n\r\n"
                 " Banco: 0001 - Agência: 00001 - Conta: 12345 - Cheque: CH1"},
    EzCasoRecusa{"DoisChequesEmitidos", ezLoteDoisCheques, "UPDATE CHEMITI SET EMITIDO = 'S'",
                 "O estorno da liquidação %1 não será realizado.\r\nMotivo: Os cheques citados encontram-se emitidos."
                 "\r\n\r\n Banco: 0001 - Agência: 00001 - Conta: 12345 - Cheque: CH1\r\n"
                 " Banco: 0001 - Agência: 00001 - Conta: 12345 - Cheque: CH2"},
    EzCasoRecusa{"ChequeEmitidoDeLoteAntigo", ezLoteAntigo, "UPDATE CHEMITI SET EMITIDO = 'S'",
                 "O estorno da liquidação %1 não será realizado.\r\nMotivo: O cheque citado encontra-se emitido.\r\n\r\n"
                 " Banco: 0001 - Agência: 00001 - Conta: 12345 - Cheque: CH1"},
    EzCasoRecusa{"PreDatadoBaixadoDeLoteAntigo", ezLoteAntigoPreDatado,
                 "UPDATE PREDATA SET LANCADO = 'S', NUMLIQLOTEPAGAR = NULL",
                 "O estorno da liquidação %1 não será realizado.\r\nMotivo: O cheque citado encontra-se baixado.\r\n\r\n"
                 " Banco: 0001 - Agência: 00001 - Conta: 12345 - Cheque: CH1"},
    EzCasoRecusa{"BancoConciliado", ezLoteDoisCheques, "UPDATE MOVIBAN SET CONCILIADO = 'S' WHERE NUMDOC = 'CH2'",
                 "Não é possível estornar um título com movimentação bancária já conciliada."},
    EzCasoRecusa{"BancoConciliadoDeLoteAntigo", ezLoteAntigo, "UPDATE MOVIBAN SET CONCILIADO = 'S'",
                 "Não é possível estornar um título com movimentação bancária já conciliada."},
    EzCasoRecusa{"CaixaFechadoNoDiaDoLoteEDoEstorno", ezLoteCompleto,
                 "UPDATE PERICXA SET DATAINI = '2024-04-01', DATAFIM = '2024-04-30'",
                 "Não será possível realizar o estorno.\r\nExistem lançamentos integrados desta liquidação no caixa \r\n"
                 "e o mesmo está fechado para lançamentos."},
    EzCasoRecusa{"SemContaDeEstorno", ezLoteCompleto, "UPDATE PARACXA SET CONTAESTCP = NULL",
                 "Não será possível realizar o estorno.\r\nA conta de estorno não foi informada na tela de parâmetros "
                 "do caixa."},
    EzCasoRecusa{"SemPeriodoDoCaixa", ezLoteAntigo, "DELETE FROM PERICXA",
                 "Não será possível realizar o estorno. \r\nO período de recebimento de lançamentos no caixa para a\r\n"
                 "empresa atual não foi localizado. \r\nVerifique no Livro Caixa a opção \"Período de Lançamentos\"."},
    EzCasoRecusa{"DocumentoAlteradoDepois", ezLoteCompleto,
                 "UPDATE DOCUPAG SET VALORPAGO = 20, SITUACAO = '3' WHERE CODDOCTO = 'NF300'",
                 "O estorno da liquidação %1 não será realizado.\r\nMotivo: o documento DP NF300 do fornecedor 000008 foi "
                 "alterado por outro usuário.",
                 "UPDATE DOCUPAG SET VALORPAGO = 75, SITUACAO = '2' WHERE CODDOCTO = 'NF300'"}),
  [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------- atomicity

// The batch of 225 less 30 of credit paid through each configuration of its
// integrations: 75 in cash and a cheque of 120 with its bank movement,
// pre-dated and issued cheques as far as the integrations on carry them (the
// last one on takes what the others leave); then an older batch, and all of
// them once more with the cash day closed.
struct EzCasoFalha {
  std::string nome;
  std::function<EzLote()> lote;
  const char* preparo;
};

EzLote ezLoteDas(const teste::TIntegracoes& c)
{
  EzLote l = ezLoteCompleto();
  l.bancos = c.banco;
  l.preData = c.preDatado;
  const bool cheque = c.banco || c.preDatado;
  l.vlrCaixa = c.caixa ? (cheque ? 75 : 195) : 0;
  l.cheques.clear();
  if (cheque) l.cheques = {{"CH1", 195 - l.vlrCaixa}};
  return l;
}

std::vector<EzCasoFalha> ezCasosFalha()
{
  std::vector<EzCasoFalha> r;
  for (const teste::TConfiguracaoEstorno& c :
       teste::configuracoesEstorno(teste::kBanco | teste::kCaixa | teste::kPreDatado))
    r.push_back({c.nome(), [c] { return ezLoteDas(c.integracoes); },
                 c.caixaFechado ? "UPDATE PERICXA SET DATAINI = '2024-03-09'" : ""});
  r.push_back({"LoteAntigo", ezLoteAntigo, ""});
  return r;
}

class EzFalhaEmCadaComando : public EzEstornoBase, public ::testing::WithParamInterface<EzCasoFalha> {};

TEST_P(EzFalhaEmCadaComando, BancoFicaComoAntes)
{
  EzLote lote = GetParam().lote();
  const int num = ezGravaLote(cn(), lote);
  if (*GetParam().preparo) executar(QString::fromUtf8(GetParam().preparo));
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kEzTodas, [&] { estorna(num); });
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '4' AND ESTORNADO <> 'S'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"));
}

INSTANTIATE_TEST_SUITE_P(Integracoes, EzFalhaEmCadaComando, ::testing::ValuesIn(ezCasosFalha()),
                         [](const auto& info) { return info.param.nome; });

// ----------------------------------------------------------- concurrency

// The same race on the embedded engine and through the server.
using EzEstornoBaseNosDoisModos = TNosDoisModos<EzEstornoBase>;
ORV_NOS_DOIS_MODOS(EzEstornoBaseNosDoisModos);

// Another attachment reverses the batch and holds it; the second waits on
// its rows, runs again once the first commits and finds nothing left.
TEST_P(EzEstornoBaseNosDoisModos, DuasConexoesEstornandoOMesmoLoteSoUmaEstorna)
{
  EzLote lote = ezLoteCompleto();
  const int num = ezGravaLote(cn(), lote);
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnPrimeiroEstorno"));
  a->iniciarTransacao();
  TEstornoLiquidacaoLoteBO boA(a.get());
  boA.setDataMovimento(QDate(2024, 3, 10));
  ASSERT_EQ(3, boA.FEstornar(QString::number(num)).MovimentosEstornados); // the caller's transaction: not committed
  ASSERT_TRUE(a->emTransacao());

  std::atomic<bool> viuEspera{false};
  std::thread outro([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("WITH LOCK"));
    a->confirmar();
  });
  TEstornoLiquidacaoLoteBO boB(cn());
  boB.setEspera([] {});
  TResultadoEstornoLote r;
  const QString msg = mensagemDe([&] { r = boB.FEstornar(QString::number(num)); });
  outro.join();
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ("(nenhum erro)", msg);
  EXPECT_FALSE(r.Encontrada);
  EXPECT_EQ(0, r.MovimentosEstornados);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_EQ(QStringList({"1|0.00", "1|0.00", "1|0.00"}), linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"));
}

// A payable of the batch held by another attachment (that changes nothing):
// the reversal waits on it and goes through once it is released.
TEST_F(EzEstornoBase, DocumentoPresoPorOutraConexaoEsperaEEstorna)
{
  EzLote lote = ezLoteCompleto();
  const int num = ezGravaLote(cn(), lote);
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnSegura"));
  a->iniciarTransacao();
  {
    TConsulta q(a.get());
    q.setSQL("UPDATE DOCUPAG SET SITUACAO = SITUACAO WHERE CODDOCTO = 'NF300'");
    q.ExecSQL();
  }
  std::atomic<bool> viuEspera{false};
  std::thread liberador([&] {
    std::unique_ptr<TConexaoBanco> monitor(pgNovaConexao(caminhoBanco(), "CnMonitor"));
    for (int i = 0; i < 400 && !viuEspera; ++i) {
      TConsulta q(monitor.get());
      q.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
               "AND MON$SQL_TEXT CONTAINING 'FROM DOCUPAG' AND MON$SQL_TEXT CONTAINING 'WITH LOCK'");
      q.Open();
      viuEspera = q.Fields(0).AsInteger() > 0;
      if (!viuEspera) QThread::msleep(25);
    }
    a->confirmar();
    monitor->desconectar();
  });
  TEstornoLiquidacaoLoteBO bo(cn());
  bo.setDataMovimento(QDate(2024, 3, 10));
  bo.setEspera([] {});
  TResultadoEstornoLote r;
  const QString msg = mensagemDe([&] { r = bo.FEstornar(QString::number(num)); });
  liberador.join();
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ("(nenhum erro)", msg);
  EXPECT_EQ(3, r.MovimentosEstornados);
  EXPECT_LE(bo.tentativas(), 2);
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE SITUACAO = '1' AND VALORPAGO = 0"));
}

// ------------------------------------------------------------ invariants

// A reversed batch that kept a credit use (as when only the first supplier's
// uses were deleted) breaks the checker's rule.
TEST_F(EzEstornoBase, InvarianteApontaCreditoMantidoPorLoteEstornado)
{
  EzLote lote = ezLoteCompleto();
  const int num = ezGravaLote(cn(), lote);
  estorna(num);
  const QString regra = "Liquidação em lote estornada que manteve uso de crédito";
  const auto violacoes = [&] {
    QStringList r;
    for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao()))
      if (v.regra == regra) r << v.linha;
    return r;
  };
  EXPECT_TRUE(violacoes().isEmpty());
  executar(QStringLiteral("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, "
                          "TIPOREGISTRO, TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, FORM_ORIGEM_REGISTRO, "
                          "CODEMPRESAORIGEM) VALUES (0, '01', 'CR', 'CRED8', '000008', 'M', '99', '%1', 20, "
                          "'FLIQLOTEPAG', '01')")
             .arg(num));
  const QStringList v = violacoes();
  ASSERT_EQ(1, v.size());
  EXPECT_TRUE(v.first().contains("CODFORNEC=000008")) << v.first().toStdString();
  executar("DELETE FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'");
}

// ---------------------------------------------------------------- window

class EzJanela : public EzEstornoBase {
protected:
  void SetUp() override
  {
    EzEstornoBase::SetUp();
    EzLote lote = ezLoteCompleto();
    num = ezGravaLote(cn(), lote);
    j = abre<TFrmEstLiqLote>([] { return new TFrmEstLiqLote(nullptr); });
  }
  QStringList grade(QTableWidget* g)
  {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int k = 0; k < g->columnCount(); ++k) c << (g->item(i, k) ? g->item(i, k)->text() : QString());
      r << c.join('|');
    }
    return r;
  }
  void busca(const QString& numero)
  {
    ed("NumLiq")->setText(numero);
    teste::clica(bt("BtLocalizar"));
    processa();
  }

  int num = 0;
  TFrmEstLiqLote* j = nullptr;
};

// The batch of two suppliers is listed as two rows of one number; marking
// either marks both; confirming reverses every movement once.
TEST_F(EzJanela, BuscaMarcaOsDoisFornecedoresEEstorna)
{
  EXPECT_EQ("Estorno de Liquidação em Lote", j->windowTitle());
  EXPECT_FALSE(bt("BtOK")->isEnabled());
  busca(QString::number(num));
  const QString n = QString::number(num);
  EXPECT_EQ(QStringList({"▶||" + n + "|01|000007|ACME COMERCIO DE MATERIAIS LTDA|150,00",
                         "||" + n + "|01|000008|BETA INSUMOS SA|75,00"}),
            grade(j->gradeLiquidacoes()));
  EXPECT_EQ(QStringList({"DP|NF100|01/03/2024|20/03/2024|100,00|0,00|0,00", "DP|NF200|01/03/2024|20/03/2024|50,00|0,00|0,00"}),
            grade(j->gradeDocumentos()));
  // The headings whole ("Cód. Fornecedor"), nothing cut in the window.
  EXPECT_EQ(teste::problemasDeLayout(j), QStringList{});
  EXPECT_TRUE(bt("BtOK")->isEnabled());
  j->gradeLiquidacoes()->setCurrentCell(1, TFrmEstLiqLote::clNumLiq);
  EXPECT_EQ(QStringList{"DP|NF300|01/03/2024|20/03/2024|75,00|5,00|0,00"}, grade(j->gradeDocumentos()));

  teclaEm(j->gradeLiquidacoes(), Qt::Key_Space, " ");
  EXPECT_EQ(QStringList({"*", "*"}), QStringList({j->gradeLiquidacoes()->item(0, TFrmEstLiqLote::clSel)->text(),
                                                   j->gradeLiquidacoes()->item(1, TFrmEstLiqLote::clSel)->text()}));
  mensagens->responder(true);
  teste::clica(bt("BtOK"));
  processa();
  EXPECT_EQ(QStringList({"Confirma o estorno dos documentos selecionados?", "Documentos estornados com sucesso."}),
            novasMensagens());
  EXPECT_EQ(0, j->gradeLiquidacoes()->rowCount());
  EXPECT_FALSE(bt("BtOK")->isEnabled());
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"));
  EXPECT_EQ(QStringList({"1|0.00", "1|0.00", "1|0.00"}), linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));

  // The number is gone with its links.
  busca(n);
  EXPECT_EQ(QStringList{"Não foi possível localizar liquidação com o número informado."}, novasMensagens());
}

struct EzCasoBusca {
  const char* nome;
  const char* preparo;
  const char* numero;    // "#N": the batch's number
  const char* fornecedor;
  const char* dataIni;
  const char* mensagem;  // "#N": the batch's number
  const char* dataFim = "";
};

class EzJanelaBusca : public EzJanela, public ::testing::WithParamInterface<EzCasoBusca> {};

TEST_P(EzJanelaBusca, RecusaELimpa)
{
  const EzCasoBusca& c = GetParam();
  if (*c.preparo) executar(QString::fromUtf8(c.preparo));
  const auto troca = [&](const char* t) { return QString::fromUtf8(t).replace("#N", QString::number(num)); };
  if (*c.fornecedor) ed("CodFornec")->setText(QString::fromUtf8(c.fornecedor));
  if (*c.dataIni) ed("DataIni")->setText(QString::fromUtf8(c.dataIni));
  if (*c.dataFim) ed("DataFim")->setText(QString::fromUtf8(c.dataFim));
  busca(troca(c.numero));
  EXPECT_EQ(QStringList{troca(c.mensagem)}, novasMensagens());
  EXPECT_EQ(0, j->gradeLiquidacoes()->rowCount());
  EXPECT_FALSE(bt("BtOK")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, EzJanelaBusca,
  ::testing::Values(
    EzCasoBusca{"NumeroNaoRegistrado", "", "999999", "", "",
                "Não foi possível localizar liquidação com o número informado."},
    EzCasoBusca{"FornecedorNaoCadastrado", "", "", "77", "", "Fornecedor não cadastrado."},
    EzCasoBusca{"ForaDoPeriodo", "", "", "", "01/04/2024",
                "Não foi encontrado nenhum documento liquidado para estes filtros."},
    EzCasoBusca{"DataInicialInvalida", "", "", "", "31/02/2024", "Data inválida!"},
    EzCasoBusca{"PeriodoInvertido", "", "", "", "10/03/2024", "Data final não pode ser menor que data inicial.",
                "01/03/2024"}),
  [](const auto& info) { return std::string(info.param.nome); });

// The batch was made in another branch: the message names that branch.
TEST_F(EzJanela, LiquidacaoDeOutraFilialNomeiaAFilial)
{
  executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS') MATCHING (CODEMPRESA)");
  executar("UPDATE LIQLOTEPAGARPORTIPO SET CODEMPRESA = '02'");
  busca(QString::number(num));
  EXPECT_EQ(QStringList{"A liquidação informada só poderá ser estornada na filial de origem da liquidação.\r\n"
                        "Acesse a filial 02 - FILIAL DOIS e faça o estorno."},
            novasMensagens());
  EXPECT_EQ(0, j->gradeLiquidacoes()->rowCount());
  executar("UPDATE LIQLOTEPAGARPORTIPO SET CODEMPRESA = '01'");
}

// Without a number every liquidation of the branch is listed; nothing marked
// is refused; a cash refusal keeps the list, any other clears the window.
TEST_F(EzJanela, RecusasDoEstorno)
{
  busca("");
  ASSERT_EQ(2, j->gradeLiquidacoes()->rowCount());
  teste::clica(bt("BtOK"));
  EXPECT_EQ(QStringList{"Não foi selecionada nenhuma liquidação para estornar."}, novasMensagens());

  teste::duploClique(j->gradeLiquidacoes(), 0, 0);
  executar("UPDATE PARACXA SET CONTAESTCP = NULL");
  mensagens->responder(true);
  teste::clica(bt("BtOK"));
  EXPECT_EQ(QStringList({"Confirma o estorno dos documentos selecionados?",
                         "Não será possível realizar o estorno.\r\nA conta de estorno não foi informada na tela de "
                         "parâmetros do caixa."}),
            novasMensagens());
  EXPECT_EQ(2, j->gradeLiquidacoes()->rowCount());
  EXPECT_EQ("*", j->gradeLiquidacoes()->item(1, TFrmEstLiqLote::clSel)->text());

  executar("UPDATE PARACXA SET CONTAESTCP = '0000099'");
  executar("UPDATE CHEMITI SET EMITIDO = 'S'");
  mensagens->responder(true);
  teste::clica(bt("BtOK"));
  EXPECT_EQ(QStringList({"Confirma o estorno dos documentos selecionados?",
                         "O estorno da liquidação " + QString::number(num) +
                           " não será realizado.\r\nMotivo: O cheque citado encontra-se emitido.\r\n\r\n"
                           " Banco: 0001 - Agência: 00001 - Conta: 12345 - Cheque: CH1\r\nA operação será cancelada."}),
            novasMensagens());
  EXPECT_EQ(0, j->gradeLiquidacoes()->rowCount());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '8'"));
}

// Esc clears the window while the documents grid holds a row, then closes it.
TEST_F(EzJanela, EscLimpaEDepoisFecha)
{
  busca(QString::number(num));
  ASSERT_GT(j->gradeDocumentos()->rowCount(), 0);
  QPointer<TFrmEstLiqLote> vivo(j);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(0, j->gradeDocumentos()->rowCount());
  EXPECT_TRUE(ed("NumLiq")->text().isEmpty());
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(vivo.isNull()); // closed, not deleted: the caller owns it
  EXPECT_FALSE(vivo->isVisible());
}

// The batch window runs it modally as an object of its own stack.
TEST_F(EzEstornoBase, JanelaNaPilhaDoChamadorFechaSemSerApagada)
{
  QWidget dono;
  {
    TFrmEstLiqLote janela(&dono);
    TExecutorModal::setExecutor([](QDialog* d) {
      d->show();
      processa();
      d->close();
      processa();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return d->result();
    });
    TExecutorModal::FExecuta(&janela);
    EXPECT_FALSE(janela.isVisible());
  }
  EXPECT_TRUE(dono.findChildren<TFrmEstLiqLote*>().isEmpty());
}

// An older batch (one LIQLOTEPAGAR row) is listed by the supplier and the
// period alone, and reversed from the window.
TEST_F(EzEstornoBase, JanelaListaEEstornaLoteAntigo)
{
  EzLote lote = ezLoteAntigo();
  const int num = ezGravaLote(cn(), lote);
  auto* j = abre<TFrmEstLiqLote>([] { return new TFrmEstLiqLote(nullptr); });
  ed("CodFornec")->setText("8");
  ed("DataIni")->setText("01/03/2024");
  ed("DataFim")->setText("31/03/2024");
  teste::clica(bt("BtLocalizar"));
  processa();
  EXPECT_EQ("000008", ed("CodFornec")->text());
  EXPECT_EQ("BETA INSUMOS SA", ed("MostraFornec")->text());
  ASSERT_EQ(1, j->gradeLiquidacoes()->rowCount());
  EXPECT_EQ(QString::number(num), j->gradeLiquidacoes()->item(0, TFrmEstLiqLote::clNumLiq)->text());
  EXPECT_EQ("75,00", j->gradeLiquidacoes()->item(0, TFrmEstLiqLote::clValorPago)->text());
  teste::duploClique(j->gradeLiquidacoes(), 0, 0);
  mensagens->responder(true);
  teste::clica(bt("BtOK"));
  processa();
  EXPECT_EQ(QStringList({"Confirma o estorno dos documentos selecionados?", "Documentos estornados com sucesso."}),
            novasMensagens());
  // Every supplier's movement of the number is reversed, not only the one listed.
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LIQLOTEPAGAR"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LANCCTB"));
}

// Each marked number is reversed in a transaction of its own: when the
// second is refused the first stays reversed and the window is cleared.
TEST_F(EzEstornoBase, JanelaEstornaCadaNumeroEmSuaTransacao)
{
  EzLote primeiro;
  primeiro.docs = {{"NF100"}};
  primeiro.vlrCaixa = 100;
  const int a = ezGravaLote(cn(), primeiro);
  EzLote segundo;
  segundo.docs = {{"NF200"}, {"NF300", "000008"}};
  segundo.cheques = {{"CH9", 130, false}};
  segundo.preData = false;
  const int b = ezGravaLote(cn(), segundo);
  executar("UPDATE CHEMITI SET EMITIDO = 'S'");

  auto* j = abre<TFrmEstLiqLote>([] { return new TFrmEstLiqLote(nullptr); });
  teste::clica(bt("BtLocalizar"));
  processa();
  ASSERT_EQ(3, j->gradeLiquidacoes()->rowCount());
  teste::duploClique(j->gradeLiquidacoes(), 0, 0);
  teste::duploClique(j->gradeLiquidacoes(), 1, 0);
  EXPECT_EQ("*", j->gradeLiquidacoes()->item(2, TFrmEstLiqLote::clSel)->text());
  mensagens->responder(true);
  teste::clica(bt("BtOK"));
  processa();
  EXPECT_EQ(QStringList({"Confirma o estorno dos documentos selecionados?",
                         "O estorno da liquidação " + QString::number(b) +
                           " não será realizado.\r\nMotivo: O cheque citado encontra-se emitido.\r\n\r\n"
                           " Banco: 0001 - Agência: 00001 - Conta: 12345 - Cheque: CH9\r\nA operação será cancelada."}),
            novasMensagens());
  EXPECT_EQ(0, j->gradeLiquidacoes()->rowCount());
  EXPECT_EQ(QStringList{QString::number(a)}, linhas("SELECT ORDEMLIQPAGAR FROM MOVIPAG WHERE TIPOMOV = '8'"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '4' AND ESTORNADO = 'N'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIMEN"));
}

// Another workstation reversed a marked number after the search: the window
// says so and never reports a success it did not have; the numbers it did
// reverse are reported as reversed.
struct EzCasoJaEstornado {
  const char* nome;
  bool marcaOSegundo;       // the second batch is marked too
  bool outroEstornaOSegundo; // and the other workstation reversed it as well
  const char* mensagem;     // "#A", "#B": the batches' numbers
};

class EzJanelaJaEstornado : public EzEstornoBase, public ::testing::WithParamInterface<EzCasoJaEstornado> {};

TEST_P(EzJanelaJaEstornado, AvisaSemSucesso)
{
  const EzCasoJaEstornado& c = GetParam();
  EzLote primeiro;
  primeiro.docs = {{"NF100"}};
  primeiro.vlrCaixa = 100;
  const int a = ezGravaLote(cn(), primeiro);
  EzLote segundo;
  segundo.docs = {{"NF200"}};
  segundo.vlrCaixa = 50;
  const int b = ezGravaLote(cn(), segundo);

  auto* j = abre<TFrmEstLiqLote>([] { return new TFrmEstLiqLote(nullptr); });
  teste::clica(bt("BtLocalizar"));
  processa();
  ASSERT_EQ(2, j->gradeLiquidacoes()->rowCount());
  teste::duploClique(j->gradeLiquidacoes(), 0, 0);
  if (c.marcaOSegundo) teste::duploClique(j->gradeLiquidacoes(), 1, 0);

  // The other workstation, on an attachment of its own.
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutraEstacao"));
  const auto estornaNaOutra = [&](int num) {
    TEstornoLiquidacaoLoteBO bo(outra.get());
    bo.setDataMovimento(QDate(2024, 3, 10));
    ASSERT_TRUE(bo.FEstornar(QString::number(num)).Encontrada);
  };
  estornaNaOutra(a);
  if (c.outroEstornaOSegundo) estornaNaOutra(b);
  outra->desconectar();

  mensagens->responder(true);
  teste::clica(bt("BtOK"));
  processa();
  const QString esperado =
    QString::fromUtf8(c.mensagem).replace("#A", QString::number(a)).replace("#B", QString::number(b));
  EXPECT_EQ(QStringList({"Confirma o estorno dos documentos selecionados?", esperado}), novasMensagens());
  EXPECT_EQ(0, j->gradeLiquidacoes()->rowCount());
  // Each batch marked reversed once, by whichever workstation got there first.
  QStringList estornados{QString::number(a)};
  if (c.marcaOSegundo) estornados << QString::number(b);
  EXPECT_EQ(estornados, linhas("SELECT ORDEMLIQPAGAR FROM MOVIPAG WHERE TIPOMOV = '8' ORDER BY ORDEMLIQPAGAR"));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, EzJanelaJaEstornado,
  ::testing::Values(
    EzCasoJaEstornado{"OUnicoMarcado", false, false,
                      "Nenhum documento foi estornado.\r\nA liquidação #A já foi estornada por outro usuário."},
    EzCasoJaEstornado{"UmDosDois", true, false,
                      "Documentos estornados com sucesso.\r\nA liquidação #A já foi estornada por outro usuário."},
    EzCasoJaEstornado{"OsDois", true, true,
                      "Nenhum documento foi estornado.\r\nAs liquidações #A, #B já foram estornadas por outro "
                      "usuário."}),
  [](const auto& info) { return std::string(info.param.nome); });

// Another workstation's cash posting of the same branch on the day whose cash
// movements this reversal takes back, still open when the reversal deletes
// them: the reversal waits on the day's balance row and, the other committed,
// is run again and commits; both are in the day's balance, on both engines.
using EzDuasEstacoesNoCaixa = TNosDoisModos<EzEstornoBase>;

TEST_P(EzDuasEstacoesNoCaixa, AmbosFicamNoSaldoDoDia)
{
  EzLote lote = ezLoteCompleto();
  const int num = ezGravaLote(cn(), lote);
  const QDate dia = valor("SELECT MIN(DT_MOVIMENTO) FROM MOVIMEN").toDateTime().date();
  ASSERT_TRUE(dia.isValid());
  TEstornoLiquidacaoLoteBO bo(cn());
  bo.setDataMovimento(QDate(2024, 3, 10));
  bo.setEspera([] {});
  TResultadoEstornoLote r;
  EXPECT_TRUE(pgComCaixaDeOutraEstacao(caminhoBanco(), dia, 30, [&] { r = bo.FEstornar(QString::number(num)); }, "01",
                                       "DELETE FROM MOVIMEN"));
  EXPECT_EQ(2, bo.tentativas());
  EXPECT_TRUE(r.Encontrada);
  EXPECT_EQ(QStringList{"900000000001"}, linhas("SELECT NUMORD FROM MOVIMEN"));
  EXPECT_EQ(QStringList({"2024-01-01|0.00", dia.toString(Qt::ISODate) + "|-30.00"}),
            linhas("SELECT DATASALDO, CAST(COALESCE(SALDO, 0) AS NUMERIC(15,2)) FROM SALDOST ORDER BY DATASALDO"));
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}

ORV_NOS_DOIS_MODOS(EzDuasEstacoesNoCaixa);
