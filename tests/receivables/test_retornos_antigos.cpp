// The older fixed-width return files (bank 0409, bank 0356, bank 0104 models
// 2, 9 and 8) run as the return window starts them: header and account
// refusals, each occurrence code of each layout against a fixture database,
// the amounts of a settlement, an error injected at each statement of one
// run per reader, and the receivable lookups they use, as a table.
#include "URetornoArquivoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "UCliqueUsuario.h"
#include "UReceberAberto.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "receivables/bankreturn/UBuscaTituloRetorno.h"
#include "receivables/bankreturn/UMsgRejeicao.h"
#include "receivables/bankreturn/URetornoArquivo.h"
#include "receivables/bankreturn/URetornosAntigos.h"
#include "receivables/bankreturnwindow/UFProcRet.h"
#include "receivables/liquidation/ULiquidacaoReceber.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tables handed to teste::falhaEmCadaComando by the statement-failure test. MOVIMEN and
// DESPESASDECOBRANCA belong here for its last case, which posts cash and collection expenses on
// top of the receivable and bank movements.
const QStringList kOaTabelas = {"DOCUREC", "MOVIREC", "MOVIBAN", "ENCELIQ", "MOVLOG",
                                "MVINTEG", "PARAMREM", "MOVIMEN", "DESPESASDECOBRANCA"};

using TCampos = QList<QPair<int, QString>>;

// A record of `tamanho` columns with `campos` at their 1-based columns.
QString oaRegistro(int tamanho, const TCampos& campos)
{
  // Starts from blanks and overwrites in place: the pair {109, "06"} fills indexes 108 and 109 and
  // the length stays the same. Pairs are applied in list order, so a later one wins where two
  // overlap. A text running past the last column would lengthen the record, and an empty text
  // changes nothing.
  QString l(tamanho, QLatin1Char(' '));
  for (const auto& [coluna, texto] : campos) l.replace(coluna - 1, texto.size(), texto);
  return l;
}

// Amounts travel as cents without a separator: 2.5 becomes 250 and then "0000000000250". The
// rounding matters because 2.3 * 100 is slightly below 230 in binary and a plain cast would give
// 229.
QString oaV(double v, int largura = 13) { return QString::number(qRound64(v * 100)).rightJustified(largura, '0'); }

// Latin-1 keeps one byte per character, so an accented letter does not push the later columns of a
// fixed-width record to the right.
QByteArray oaArquivo(const QStringList& linhas) { return (linhas.join("\r\n") + "\r\n").toLatin1(); }

// A CNAB 400 detail: the columns every layout shares.
struct TDet {
  // Dates here are ddMMyy. Several tests fill this struct by position, for example {"06",
  // "090324", "", "010324", 100, 0, 0, 0, 100} where the ninth value is pago, so a member added or
  // moved in the middle silently shifts those values.
  QString codigo, data = "090324", docArquivo, vencimento = "010324";
  // Amounts are in currency units; oaDetalhe400 turns them into 13-digit cents.
  double face = 100, tarifa = 0, desc1 = 0, desc2 = 0, pago = 0, juros = 0;
  TCampos proprios;   // the layout's own columns
};

// Builds the detail from the shared columns first and leaves the key, account and bank number to
// the layout helpers below, which pass them in through proprios.
QString oaDetalhe400(const TDet& d)
{
  TCampos c = {{1, "1"},
               {109, d.codigo},
               {111, d.data},
               {117, d.docArquivo.leftJustified(10)},
               {147, d.vencimento},
               {153, oaV(d.face)},
               {176, oaV(d.tarifa)},
               {228, oaV(d.desc1)},
               {241, oaV(d.desc2)},
               {254, oaV(d.pago)},
               {267, oaV(d.juros)}};
  // Appended last so that a layout's own columns prevail over the shared ones if they ever
  // overlap.
  c += d.proprios;
  return oaRegistro(400, c);
}

// Bank 0409: agency 0123, account 555512 on every detail.
QString oaUnibanco(const QString& cliente, const QString& documento, const QString& nossoNumero, TDet d)
{
  // The detail is taken by value, so these additions do not reach the caller's copy. The account
  // is written without the hyphen it has in CONTAS ('5555-12'). The zeros at 380 are the rejection
  // reasons, which the tests translate with FMsgRejeicao("000000", "0409").
  d.proprios += TCampos{{18, "0123"}, {22, "555512"}, {38, "DP"}, {40, cliente}, {49, documento.leftJustified(15)},
                        {127, nossoNumero.leftJustified(11)}, {380, "000000"}};
  return oaDetalhe400(d);
}
QString oaCabUnibanco(const QString& nome = "UNIBANCO", const QString& ceret = "")
{
  // Column 80 carries the bank name that the header check compares, and "CERET" at 115 switches
  // the run to the variant whose details are found by number alone.
  return oaRegistro(400, {{1, "02"}, {3, "RETORNO"}, {77, "409"}, {80, nome}, {95, "090324"}, {115, ceret}});
}

// Bank 0104 model 2: agency 0456; the account's columns (34-41) end where the
// customer's code begins (38), so the file names the account "0007" + "0000".
QString oaCaixa2(const QString& documento, const QString& nossoNumero, TDet d, const QString& motivos = "",
                 const QString& credito = "")
{
  // The order of these two entries matters: the customer's code at 38 overwrites the last four
  // digits of "00077771", so columns 34-41 read "00070000", the account registered as '00070000-1'
  // in SetUp. Swapping them would leave "7771" there and spoil the customer's code.
  d.proprios += TCampos{{27, "0456"}, {34, "00077771"}, {38, "00000007"}, {46, "DP"},
                        {48, documento.leftJustified(15)}, {63, nossoNumero.leftJustified(11)}, {80, motivos},
                        {294, credito}};
  return oaDetalhe400(d);
}
QString oaCabCaixa2(const QString& retorno = "R.TESTE")
{
  // The text at column 3 decides acceptance: the tests run "R.TESTE" and "RETORNO" successfully,
  // and "REMESSA" is refused as not belonging to the layout.
  return oaRegistro(400, {{1, "02"}, {3, retorno}, {77, "104"}, {80, "C ECON FEDERAL"}, {95, "090324"}});
}

// Bank 0356: agency 0789, account 3333333.
QString oaReal(const QString& cliente, const QString& documento, const QString& nossoNumero, TDet d,
               const QString& motivos = "")
{
  // The document takes 14 columns here (49-62), one fewer than in the other 400-column layouts,
  // and the bank's number has seven digits from column 65.
  d.proprios += TCampos{{19, "0789"}, {24, "3333333"}, {38, "DP"}, {40, cliente}, {49, documento.leftJustified(14)},
                        {65, nossoNumero.leftJustified(7)}, {342, motivos}};
  return oaDetalhe400(d);
}
QString oaCabReal()
{
  return oaRegistro(400, {{1, "02"}, {3, "RETORNO"}, {77, "356"}, {80, "BANCO REAL"}, {95, "090324"}});
}

// Bank 0104 CNAB 240: a T and a U segment.
struct TSeg {
  // Also filled by position, as in {"06", "0000000000000000003", "C3"}. Dates are ddMMyyyy in this
  // layout, eight digits against the six of the 400-column files.
  QString codigo, nossoNumero, seuNumero, vencimento = "01032024", motivos;
  double tarifa = 0, juros = 0, desconto = 0, pago = 0, liquido = 0;
  // The two dates differ by a day on purpose of telling them apart: the settlements of the model 9
  // test come out dated 09/03/2024, which is the occurrence date and not the credit date.
  QString ocorrencia = "09032024", credito = "10032024";
};
QStringList oaTU(const TSeg& s, int modelo)
{
  // One title is a pair of records in this order: T identifies it and carries tariff and reasons,
  // U carries the amounts and the dates. Both repeat the occurrence code. Model 9 has the bank's
  // number at column 39, the other model used here at 47. Amount fields have 15 digits, hence the
  // explicit width.
  return {oaRegistro(240, {{1, "1040001"}, {8, "3"}, {14, "T"}, {16, s.codigo},
                           {modelo == 9 ? 39 : 47, s.nossoNumero}, {59, s.seuNumero.leftJustified(15)},
                           {74, s.vencimento}, {199, oaV(s.tarifa, 15)}, {214, s.motivos}}),
          oaRegistro(240, {{1, "1040001"}, {8, "3"}, {14, "U"}, {16, s.codigo}, {18, oaV(s.juros, 15)},
                           {33, oaV(s.desconto, 15)}, {78, oaV(s.pago, 15)}, {93, oaV(s.liquido, 15)},
                           {138, s.ocorrencia}, {146, s.credito}})};
}
QByteArray oaArquivo240(const QList<TSeg>& titulos, int modelo, const QString& contaCabecalho = "")
{
  // Lays the file out as file header, batch header, one T/U pair per title and trailer.
  QStringList l;
  TCampos h = {{1, "10400000"}, {103, "CAIXA ECONOMICA FEDERAL"}, {144, "09032024"}};
  // The headers identify the account differently: model 9 gives the agency and the agreement
  // number, which must match PARAMREM.NOCONVENIO, while the other model gives the agency and the
  // account with leading zeros, "00012345" for the '12345' of PARAMREM.
  if (modelo == 9)
    h += TCampos{{53, "004567"}, {59, "123456"}};
  else
    h += TCampos{{54, "4567"}, {63, contaCabecalho.isEmpty() ? "00012345" : contaCabecalho}};
  l << oaRegistro(240, h) << oaRegistro(240, {{1, "10400011"}, {8, "1"}});
  for (const TSeg& s : titulos) l += oaTU(s, modelo);
  l << oaRegistro(240, {{1, "10499999"}, {8, "9"}});
  return oaArquivo(l);
}

} // namespace

// Fixture shared by the tests below: SetUp registers one account per layout, documento() adds open
// receivables, executa() runs a file and keeps its results, and the query helpers turn the tables
// into pipe-separated lines that can be compared as a whole.
class RetornosAntigos : public TesteRetornoArquivo {
protected:
  void SetUp() override
  {
    TesteRetornoArquivo::SetUp();
    RazaoEmpresa = "EMPRESA MODELO LTDA";
    PRegistraRetornosAntigos();
    // Bank 0104 gets two accounts because its layouts name different ones: 4567/12345 in the
    // 240-column headers and 0456/00070000 in the model 2 details. It has a single PARAMREM row,
    // for model 9, which modelo() switches. Payment form '02' is the one expected when a title is
    // paid at the notary.
    for (const char* sql : {
           "UPDATE PARAREC SET FORMAPGTOCARTORIO = '02'",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANREC) VALUES ('02', 'CARTORIO', 'B', '007')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0104', 'CAIXA')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0409', 'UNIBANCO')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0356', 'REAL')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0409', '0123', '5555-12', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0356', '0789', '3333333-0', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0104', '4567', '12345-6', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0104', '0456', '00070000-1', '01')",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO) "
           "VALUES ('01', '0409', '0123', '555512', '', 0)",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO) "
           "VALUES ('01', '0356', '0789', '3333333', '', 0)",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO) "
           "VALUES ('01', '0104', '4567', '12345', '123456', 9)",
         })
      executar(QString::fromUtf8(sql));
  }

  void documento(const QString& codigo, double valor = 100, const QString& nossoNumero = {})
  {
    // The bank code goes in together with a bank number or not at all, so a receivable created
    // without a number looks like one not yet registered at a bank. The expectations show the rest
    // as customer 00000007, type DP, due 01/03/2024 and situation 1.
    teste::PInsereReceberAberto(conexao(), {codigo, valor, nossoNumero.isEmpty() ? QString() : "0409", nossoNumero});
  }
  void modelo(int m) { executar(QString("UPDATE PARAMREM SET MODELO = %1 WHERE CODBANCO = '0104'").arg(m)); }
  // The run as the window starts it; the run's tables stay in m_tab.
  bool executa(const QString& banco, const QByteArray& dados, const QString& nome = "RET.TXT")
  {
    const QString arq = grava(nome, dados);
    TRetornoArquivoBO bo(m_cn.get());
    // Messages and refusals are reset for each run, so a test that runs several files compares
    // just the messages of the latest one.
    m_avisos.clear();
    m_recusas = 0;
    bo.aviso = [this](const QString& m) { m_avisos << m; };
    bo.bancoRecusado = [this] { ++m_recusas; };
    const bool ok = bo.FExecuta({banco, arq, {}, {}, {}});
    // The run object ends with this function, so its result tables and its count of confirmed
    // titles are kept in the fixture for the checks that follow.
    m_tab = bo.Processamento().Tabelas();
    m_confirmados = bo.Processamento().QtdConfirmados;
    return ok;
  }
  // Reads as code|situation|paid|discount|bank's number, with "-" for no number. In these tests
  // situation 1 is open, 2 paid in full, 3 paid in part and 5 protested.
  QStringList docurec() { return linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO, VALORDESC, NOSSONUMERO FROM DOCUREC ORDER BY CODDOCTO"); }
  QStringList movirec()
  {
    // TIPOMOV is 04 for a full settlement, 05 for a partial one and 03 for a protest. SIST_MANU
    // "B" marks a movement written by the return, against the "M" of one received by hand at
    // another workstation.
    return linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV, JUROSMULTA, VALORDESC, CODOPER, SIST_MANU, CODFORMAPGTO, "
                  "DT_MOVIMENTO FROM MOVIREC ORDER BY CODDOCTO, NUMORD");
  }
  QStringList ocorrencias() const
  {
    // The first field is the kind of record: 1 title of a confirmation not found, 2 rejection, 3
    // settlement not made, 4 settled, 7 tariff reason, 8 bank posting not generated, 9 blank cash
    // account. Document and reason are trimmed because some come with the padding of the file's
    // columns.
    QStringList r;
    for (const auto& o : m_tab.GravaOcorrencias)
      r << o.TipoOcorre + "|" + o.Documento.trimmed() + "|" + o.NossoNumero + "|" + o.Motivo.trimmed();
    return r;
  }
  // Counts the rows of the two movement tables, so 0 means nothing was posted. It does not notice
  // a changed DOCUREC row; tests that care about that read docurec() as well.
  int estado() { return contagem("SELECT COUNT(*) FROM MOVIREC") + contagem("SELECT COUNT(*) FROM MOVIBAN"); }

  int m_recusas = 0, m_confirmados = 0;
  TTabelasRetorno m_tab;
};

// Walks the refusals in the order a run meets them: first the header, then the account named by
// the file. Each must give exactly one message and no movement.
TEST_F(RetornosAntigos, CabecalhoEContaRecusadosNaoGravamNada)
{
  const QString detUni = oaUnibanco("00000007", "U1", "", {"06"});
  struct TCaso {
    const char* nome;
    QString banco;
    QStringList linhas;
    QString mensagem;
    int recusas = 1;   // the bank's code cleared (not after the file checks of bank 0104 model 2)
  };
  const QString uni = FMsgArquivoInvalido("Arquivo inválido para o layout do Unibanco.");
  // The Real case feeds a Unibanco header to bank 0356. The two model 2 cases with recusas 0 fail
  // on the file itself, a record of 240 columns and a first line marked as already processed. The
  // last case has a good header, so it gets as far as looking for agency 0999, account 888888,
  // which is not registered.
  const QList<TCaso> casos = {
    {"unibanco sem detalhe na segunda linha", "0409", {oaCabUnibanco(), oaRegistro(400, {{1, "9"}})}, uni},
    {"unibanco com outro nome", "0409", {oaCabUnibanco("BANCO X"), detUni}, uni},
    {"real", "0356", {oaCabUnibanco(), detUni}, FMsgArquivoInvalido("Arquivo inválido para o layout do Bco. Real")},
    {"caixa 2", "0104", {oaCabCaixa2("REMESSA"), oaCaixa2("C1", "", {"21"})},
     FMsgArquivoInvalido("Arquivo inválido para o layout da Caixa Econ. Federal.")},
    {"caixa 2 com registros de 240", "0104", {oaRegistro(240, {{1, "02RETORNO"}}), oaRegistro(240, {{1, "1"}})},
     "Verificar o arquivo indicado: erro no tamanho do registro encontrado - 9", 0},
    {"caixa 2 ja processado", "0104", {"ARQUIVO JA PROCESSADO  " + oaCabCaixa2(), oaCaixa2("C1", "", {"21"})},
     "O arquivo indicado já foi processado anteriormente. Verificar.", 0},
    {"conta do unibanco", "0409",
     {oaCabUnibanco(), oaDetalhe400({"06", "090324", "", "010324", 100, 0, 0, 0, 0, 0, {{18, "0999"}, {22, "888888"}}})},
     "A conta 888888 e/ou agência 0999 deste retorno \rnão foram localizadas para a empresa/filial selecionada "
     "\"01\"."},
  };
  // The bank 0104 cases of the table need model 2; the other banks have their own PARAMREM rows
  // and are not affected.
  modelo(2);
  // The receivable of the Unibanco detail exists, so the absence of movements comes from the
  // refusal and not from a title that could not be found.
  documento("U1");
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_FALSE(executa(c.banco, oaArquivo(c.linhas)));
    // Comparing the whole list also proves that no second message followed the refusal.
    EXPECT_EQ(m_avisos, QStringList{c.mensagem});
    EXPECT_EQ(m_recusas, c.recusas);
    EXPECT_EQ(0, estado());
  }
  // Lower-case letters of the bank's name are read as upper-case.
  EXPECT_TRUE(executa("0409", oaArquivo({oaCabUnibanco("unibanco"), oaUnibanco("00000007", "U1", "", {"09"})})));
  // Model 9's header of another agreement.
  modelo(9);
  // The header built by oaArquivo240 carries agreement 123456, so changing the registered one is
  // enough to make the account unknown. The message then shows the agreement where the account
  // would be.
  executar("UPDATE PARAMREM SET NOCONVENIO = '654321' WHERE CODBANCO = '0104'");
  EXPECT_FALSE(executa("0104", oaArquivo240({{"06", "1"}}, 9)));
  EXPECT_EQ(m_avisos, QStringList{"A conta 123456 e/ou agência 004567 deste retorno \rnão foram localizadas para a "
                                  "empresa/filial selecionada \"01\"."});
  // A model without a reader of its own processes nothing.
  modelo(5);
  // Model 5 has a valid file and still answers with the "not implemented" message, before anything
  // is posted.
  EXPECT_FALSE(executa("0104", oaArquivo240({{"06", "1"}}, 9)));
  EXPECT_EQ(m_avisos, QStringList{"Retorno não implementado no sistema"});
  EXPECT_EQ(0, estado());
}

// Calls the bank 0104 reader directly, without the run around it. For a model it has no reader
// for, it just returns false and gives no message, so the message seen through executa() comes
// from its caller.
TEST_F(RetornosAntigos, ModeloDaCaixaSemLeitorRespondeFalso)
{
  TProcessaRetornoBO bo(conexao());
  const TArquivoRetorno arquivo(QStringList{oaRegistro(240, {{1, "10400000"}})});
  QStringList avisos;
  TContextoRetorno ctx{bo, arquivo, "0104", "01", 5, {}, [&](const QString& m) { avisos << m; }, {}};
  EXPECT_FALSE(FProcessaRetornoCaixa(ctx));
  EXPECT_TRUE(avisos.isEmpty());
}

// A malformed amount ends the whole run instead of skipping the line: the receivable exists and
// the line is otherwise good, yet nothing is posted.
TEST_F(RetornosAntigos, ValorNaoNumericoInterrompeACorrida)
{
  documento("U1");
  QString det = oaUnibanco("00000007", "U1", "", {"06", "090324", "", "010324", 100, 0, 0, 0, 100});
  // Index 253 is column 254, the start of the 13-digit paid amount. The replacement has the same
  // 13 characters, so the other columns stay where they were and the "X" is the one thing wrong.
  det.replace(253, 13, "00000001X0000");
  EXPECT_FALSE(executa("0409", oaArquivo({oaCabUnibanco(), det})));
  ASSERT_EQ(m_avisos.size(), 1);
  EXPECT_TRUE(m_avisos[0].startsWith("Erro no processamento do arquivo retorno.\nValor inválido no arquivo retorno"));
  EXPECT_EQ(0, estado());
  // estado() cannot see a change made to the receivable itself, so its situation and paid amount
  // are checked separately.
  EXPECT_EQ(docurec(), (QStringList{"U1|1|0.00|0.00|-"}));
}

// Runs the ordinary layout with one line per occurrence code, repeats the settlements, and then
// runs the CERET variant. The five receivables stay in place between runs, so later expectations
// build on earlier results.
TEST_F(RetornosAntigos, UnibancoComumECeret)
{
  documento("U1");           // confirmed
  documento("U2", 100, "00000000022");   // paid in full
  documento("U3", 100, "00000000033");   // paid less a discount: in part
  documento("U4", 100, "00000000044");   // paid in part
  documento("U5", 100, "9990001");   // found by its number alone in the CERET file
  // The file's own document is "ARQ" plus the code, different from the receivable's. This shows
  // which of the two a record names: a title that was found appears under its system code (U2),
  // one that was not under the file's text (ARQ06).
  const auto d = [](const QString& c, double pago, double d1 = 0, double d2 = 0, double tarifa = 0) {
    TDet x{c};
    x.docArquivo = "ARQ" + c;
    x.pago = pago;
    x.desc1 = d1;
    x.desc2 = d2;
    x.tarifa = tarifa;
    return x;
  };
  // U3 pays 90 with discounts 4 + 6, which would make exactly 100, yet it ends in part with 90.00
  // paid and no discount: the bank's discounts do not settle the balance. U9 and U8 are not
  // registered, one for a rejection and one for a settlement without its receivable.
  const QByteArray comum = oaArquivo({oaCabUnibanco(),
                                      oaUnibanco("00000007", "U1", "12345678901", d("02", 0)),
                                      oaUnibanco("00000007", "U9", "", d("03", 0)),
                                      oaUnibanco("00000007", "U2", "00000000022", d("06", 100)),
                                      oaUnibanco("00000007", "U3", "00000000033", d("06", 90, 4, 6)),
                                      oaUnibanco("00000007", "U4", "00000000044", d("06", 60)),
                                      oaUnibanco("00000007", "U1", "", d("09", 0, 0, 0, 2.5)),
                                      oaUnibanco("00000007", "U8", "", d("06", 50)),
                                      oaRegistro(400, {{1, "9"}})});
  EXPECT_TRUE(executa("0409", comum));
  EXPECT_EQ(m_confirmados, 1);
  // The confirmation wrote the bank's number into U1, which had none. U5 is not in this file and
  // must stay as it was.
  EXPECT_EQ(docurec(), (QStringList{"U1|1|0.00|0.00|12345678901", "U2|2|100.00|0.00|00000000022",
                                    "U3|3|90.00|0.00|00000000033", "U4|3|60.00|0.00|00000000044",
                                    "U5|1|0.00|0.00|9990001"}));
  EXPECT_EQ(movirec(), (QStringList{"U2|04|100.00|0.00|0.00|070|B|01|09/03/2024",
                                    "U3|05|90.00|0.00|0.00|070|B|01|09/03/2024",
                                    "U4|05|60.00|0.00|0.00|070|B|01|09/03/2024"}));
  const QString rejeicao = FMsgRejeicao("000000", "0409");
  // The records show the number with its last digit split off: "00000000022" becomes
  // "0000000002-2". The confirmation of U1 leaves no record at all, while its tariff line leaves
  // one of kind 7.
  EXPECT_EQ(ocorrencias(), (QStringList{"2|ARQ03||" + rejeicao, "4|U2|0000000002-2|", "4|U3|0000000003-3|",
                                        "4|U4|0000000004-4|", "7|U1||Retorno: 09 Motivo Cobrança de Tarifa: 00",
                                        "3|ARQ06||Liquidação não realizada. Documento não localizado no banco de "
                                        "dados"}));
  // The tariff of 2.50 is collected even though the line settles nothing, and it is tied to the
  // receivable that was found.
  ASSERT_EQ(m_tab.KbTarifa.size(), 1);
  EXPECT_EQ(m_tab.KbTarifa[0].CodDocto, "U1");
  EXPECT_DOUBLE_EQ(m_tab.KbTarifa[0].Valor, 2.5);

  // The same liquidations again: already settled, nothing written twice.
  EXPECT_TRUE(executa("0409", oaArquivo({oaCabUnibanco(), oaUnibanco("00000007", "U2", "00000000022", d("06", 100)),
                                         oaUnibanco("00000007", "U3", "00000000033", d("06", 90, 4, 6))}),
                      "RET2.TXT"));
  EXPECT_EQ(3, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_TRUE(ocorrencias().contains("3|U2|0000000002-2|Documento já liquidado no banco de dados."));

  // CERET: no key columns; a confirmation never finds its title, a
  // liquidation is found by its number.
  TDet c02 = d("02", 0), c06 = d("06", 100);
  // Assigned, not appended, so customer, type and document stay blank and the number at column 63
  // is all there is to search by.
  c02.proprios = {{18, "0123"}, {22, "555512"}, {63, "1234567"}};
  c06.proprios = {{18, "0123"}, {22, "555512"}, {63, "9990001"}};
  EXPECT_TRUE(executa("0409", oaArquivo({oaCabUnibanco("UNIBANCO", "CERET"), oaDetalhe400(c02), oaDetalhe400(c06)}),
                      "CERET.TXT"));
  // The count of confirmed titles reaches 1 although the title was not found: here it counts the
  // confirmation line, not a receivable changed.
  EXPECT_EQ(m_confirmados, 1);
  EXPECT_EQ(ocorrencias(), (QStringList{"1|1234567|123456-7|Registro não encontrado no sistema - *",
                                        "4|U5|999000-1|"}));
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORPAGO FROM DOCUREC WHERE CODDOCTO = 'U5'"), QStringList{"2|100.00"});
}

// An invoice whose code other invoices of the customer contain: the one of
// the very code is settled, the others stay open.
TEST_F(RetornosAntigos, FaturaContidaEmOutrasLiquidaSoASua)
{
  documento("0123");
  documento("123", 100, "00000000022");
  documento("91234");
  // All three invoices get the same type, so the code is the one thing in the key that tells them
  // apart.
  executar("UPDATE DOCUREC SET TIPODOCTO = 'FT'");
  TDet x{"06"};
  x.docArquivo = "ARQ123";
  x.pago = 100;
  QString det = oaUnibanco("00000007", "123", "00000000022", x);
  // oaUnibanco writes "DP" in columns 38-39. Without this change the key would name a type that no
  // receivable here has.
  det.replace(37, 2, "FT");
  EXPECT_TRUE(executa("0409", oaArquivo({oaCabUnibanco(), det, oaRegistro(400, {{1, "9"}})})));
  EXPECT_EQ(linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"),
            (QStringList{"0123|1|0.00", "123|2|100.00", "91234|1|0.00"}));
  EXPECT_EQ(linhas("SELECT CODDOCTO, TIPODOCTO, TIPOMOV, VALORMOV FROM MOVIREC"), QStringList{"123|FT|04|100.00"});
}

// Model 2 brings an 11-digit number while the receivables hold ten, so each match has to disregard
// the check digit. The branch settles by the credit date, which the details carry at column 294.
TEST_F(RetornosAntigos, CaixaModelo2)
{
  modelo(2);
  executar("UPDATE PARAREC SET USARDTCREDLIQ = 1");
  // Numbers kept at the remittance without their check digit.
  documento("C1", 100, "1234567890");
  documento("C2", 100, "2222222222");
  documento("C3", 100, "3333333333");
  const auto d = [](const QString& c, double pago, double abat = 0, double desc = 0) {
    TDet x{c};
    x.docArquivo = "ARQ" + c;
    x.pago = pago;
    x.desc1 = abat;
    x.desc2 = desc;
    return x;
  };
  // C2 pays 90 with 5 + 5 of rebate and discount and stays in part, as in the Unibanco file. C3
  // appears twice, first rejected and then settled, and the rejection must not prevent the
  // settlement.
  const bool ok = executa("0104", oaArquivo({oaCabCaixa2("R.TESTE"),
                                         oaCaixa2("C1", "12345678901", d("01", 0)),
                                         oaCaixa2("C9", "", d("01", 0)),
                                         oaCaixa2("C3", "", d("99", 0), "08 "),
                                         oaCaixa2("C2", "22222222222", d("21", 90, 5, 5), "", "000000"),
                                         oaCaixa2("C3", "33333333333", d("22", 100), "", "120324"),
                                         oaRegistro(400, {{1, "9"}})}));
  EXPECT_TRUE(ok) << m_avisos.join("/").toStdString();
  EXPECT_EQ(m_confirmados, 1);
  // The run completes the stored numbers with the check digit, in two forms: a confirmation stores
  // the file's "12345678901" as it is, a settlement stores "2222222222-2" with the hyphen.
  EXPECT_EQ(docurec(), (QStringList{"C1|1|0.00|0.00|12345678901", "C2|3|90.00|0.00|2222222222-2",
                                    "C3|2|100.00|0.00|3333333333-3"}));
  // Credit date of zeros: the settlement date stays; a valid one moves it.
  EXPECT_EQ(movirec(), (QStringList{"C2|05|90.00|0.00|0.00|070|B|01|09/03/2024",
                                    "C3|04|100.00|0.00|0.00|070|B|01|12/03/2024"}));
  // A title not found is named in the reason by its key run together: customer 00000007, type DP,
  // document C9.
  EXPECT_EQ(ocorrencias(),
            (QStringList{"1|ARQ01||Registro não encontrado no sistema - 00000007DPC9",
                         "2|ARQ99||" + FMsgRejeicao("08 ", "0104"), "4|C2|2222222222-2|", "4|C3|3333333333-3|"}));
}

// One line per occurrence code, checked in the four result lists as well as in the database:
// rejected, not processed, notary and the occurrence records.
TEST_F(RetornosAntigos, BancoReal)
{
  documento("R1", 100, "3333333");
  documento("R5");
  // Inserted directly because documento() offers no choice of customer. Code 00000099 has no name
  // the run can find, which is what the notary list must cope with.
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA) VALUES ('01', 'DP', 'R7', '00000099', '2024-02-01', "
           "'2024-03-01', 100, 0, 0, '1', '1', '01')");
  const auto d = [](const QString& c, double pago = 0) {
    TDet x{c};
    x.pago = pago;
    // Interest goes on every line so that the list of lines not processed can be checked for
    // carrying it over (the 1.5 at the end of each entry).
    x.juros = 1.5;
    return x;
  };
  EXPECT_TRUE(executa("0356", oaArquivo({oaCabReal(),
                                         oaReal("00000007", "R9", "1111111", d("02")),
                                         oaReal("00000007", "R1", "2222222", d("03"), "08"),
                                         oaReal("00000007", "R5", "", d("05")),
                                         oaReal("00000007", "R8", "", d("06", 80)),
                                         oaReal("00000007", "R1", "3333333", d("06", 101.5)),
                                         oaReal("00000099", "R7", "", d("25"))})));
  EXPECT_EQ(m_confirmados, 1);
  // R1 received 101.50 against a balance of 100: the receivable records 100.00 as paid and the
  // movement keeps 101.50 with 1.50 of interest. R7 stays open, because code 25 at this bank just
  // lists the title, unlike the protest of model 9.
  EXPECT_EQ(docurec(), (QStringList{"R1|2|100.00|0.00|3333333", "R5|1|0.00|0.00|-", "R7|1|0.00|0.00|-"}));
  EXPECT_EQ(movirec(), (QStringList{"R1|04|101.50|1.50|0.00|070|B|01|09/03/2024"}));
  const QString rejeicao = FMsgRejeicao("08", "0356");
  EXPECT_EQ(ocorrencias(), (QStringList{"1|R9|1111111|Registro não encontrado no sistema - DP00000007 R9",
                                        "2|R1|2222222|" + rejeicao, "5|R5||",
                                        "3|R8||Liquidação não realizada. Documento não localizado no banco de dados",
                                        "4|R1|3333333|"}));
  ASSERT_EQ(m_tab.Rejeitados.size(), 1);
  EXPECT_EQ(m_tab.Rejeitados[0].Motivo, rejeicao);
  // The rejected list shows the number with the hyphen, while the occurrence record of the same
  // line keeps it plain.
  EXPECT_EQ(m_tab.Rejeitados[0].NossoNumero, "222222-2");
  QStringList nao;
  for (const auto& l : m_tab.NaoProcessados)
    nao << l.Documento + "|" + l.Nome + "|" + QString::number(l.ValorPago) + "|" + QString::number(l.Acrescimos);
  EXPECT_EQ(nao, (QStringList{"R9|NOSSO NÚMERO NÃO FOI GRAVADO NO TÍTULO|0|1.5", "R5|JOANA PRADO|0|1.5",
                              "R8|CLIENTE NAO LOCALIZADO|80|1.5"}));
  ASSERT_EQ(m_tab.Cartorios.size(), 1);
  EXPECT_EQ(m_tab.Cartorios[0].Documento, "R7");
  EXPECT_EQ(m_tab.Cartorios[0].Motivo, "CLIENTE NAO IDENTIFICADO");
}

// The header's date, not the settlement date, dates the run's tariffs (the
// collection expense and the bank debit) and its single bank movement; the
// receivable's movement keeps the settlement date, and so does the bank
// credit of each title when the branch settles by the credit date, which
// then dates only the run's single movement. A header date that is not a
// date gives the session's.
TEST_F(RetornosAntigos, TarifasEMovimentoUnicoComADataDoCabecalho)
{
  executar("UPDATE PARABAN SET TIPOLANTARIFA = '050', GERAMOVIBANDESPBANCARIA = 1, GRAVADESPESASBANCARIAS = 'S'");
  executar("INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('050', 'TARIFA COBRANCA', 'D')");
  // Four different dates make the source of each posting visible: header 05/03, settlement 08/03,
  // session 10/03 and credit 12/03.
  const auto titulo = [](const QString& codigo) {
    TDet d{codigo, "080324"};
    d.pago = 100;
    d.tarifa = 2.5;
    d.proprios = {{296, "120324"}};   // bank 0356's credit date
    return d;
  };
  // The header is a copy, so the caller's string is untouched. Index 94 is column 95, where the
  // three headers have their six-digit date.
  const auto comData = [](QString cabecalho, const QString& data) { return cabecalho.replace(94, 6, data); };
  const QString real = comData(oaCabReal(), "050324");
  const QString detReal = oaReal("00000007", "D1", "", titulo("06"));
  struct TCaso {
    const char* nome;
    QString banco;
    int modelo;
    QString cabecalho, detalhe;
    int umMovimento, porCredito;
    QString credito, tarifa;   // the dates of the settlement's bank credit and of the tariff
  };
  // Read with the dates above: a single movement by credit date falls on 12/03, by header on
  // 05/03, and on 10/03 when the header has zeros. With one movement per title the credit falls on
  // 08/03 even when the branch settles by credit date. The tariff follows the header in each case,
  // or the session when the header has no date.
  const QList<TCaso> casos = {
    {"unibanco", "0409", 0, comData(oaCabUnibanco(), "050324"), oaUnibanco("00000007", "D1", "", titulo("06")), 1, 0,
     "05/03/2024", "05/03/2024"},
    {"caixa 2", "0104", 2, comData(oaCabCaixa2("RETORNO"), "050324"), oaCaixa2("D1", "", titulo("21")), 1, 0,
     "05/03/2024", "05/03/2024"},
    {"real", "0356", 0, real, detReal, 1, 0, "05/03/2024", "05/03/2024"},
    {"real sem data no cabecalho", "0356", 0, comData(oaCabReal(), "000000"), detReal, 1, 0, "10/03/2024",
     "10/03/2024"},
    {"real pela data de credito", "0356", 0, real, detReal, 1, 1, "12/03/2024", "05/03/2024"},
    {"real pela data de credito, um movimento por titulo", "0356", 0, real, detReal, 0, 1, "08/03/2024",
     "05/03/2024"},
    {"real, um movimento por titulo", "0356", 0, real, detReal, 0, 0, "08/03/2024", "05/03/2024"},
  };
  int arquivo = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts with no postings and one open receivable; leftovers would make the title
    // already settled and would add rows to the lists compared below.
    for (const char* tabela : {"MOVIREC", "MOVIBAN", "ENCELIQ", "DESPESASDECOBRANCA", "DOCUREC"})
      executar(QString("DELETE FROM %1").arg(tabela));
    executar(QString("UPDATE PARAREC SET GERAUMMOVIBAN = %1, USARDTCREDLIQ = %2").arg(c.umMovimento).arg(c.porCredito));
    documento("D1");
    modelo(c.modelo);
    EXPECT_TRUE(executa(c.banco, oaArquivo({c.cabecalho, c.detalhe}), QString("DATA%1.RET").arg(++arquivo)))
      << m_avisos.join("/").toStdString();
    // The receivable's movement keeps the settlement date in all the cases, whatever dates the
    // bank postings take.
    EXPECT_EQ(linhas("SELECT CODDOCTO, DT_MOVIMENTO FROM MOVIREC"), QStringList{"D1|08/03/2024"});
    EXPECT_EQ(linhas("SELECT DC, DATAMOV, VALORMOV, TIPOLANC FROM MOVIBAN ORDER BY DC"),
              (QStringList{"C|" + c.credito + "|100.00|007", "D|" + c.tarifa + "|2.50|050"}));
    EXPECT_EQ(linhas("SELECT CODDOCTO, DATA, VALOR, CODTIPOLAN FROM DESPESASDECOBRANCA"),
              QStringList{"D1|" + c.tarifa + "|2.50|050"});
  }

  // The tariff of a title the branch does not have is debited all the same,
  // without a collection expense. The same file again (its mark removed)
  // adds no second expense, and no second debit of that day and amount.
  for (const char* tabela : {"MOVIREC", "MOVIBAN", "ENCELIQ", "DESPESASDECOBRANCA", "DOCUREC"})
    executar(QString("DELETE FROM %1").arg(tabela));
  executar("UPDATE PARAREC SET GERAUMMOVIBAN = 0, USARDTCREDLIQ = 0");
  documento("D1");
  // Two tariffs of 2.50, for D1 and for the unregistered D9, add up to a single debit of 5.00,
  // while the collection expense is written for D1 alone. The expected rows are the same after
  // both passes.
  const QByteArray dados = oaArquivo({comData(oaCabUnibanco(), "050324"), oaUnibanco("00000007", "D1", "", titulo("06")),
                                      oaUnibanco("00000007", "D9", "", titulo("06"))});
  for (const char* nome : {"TARIFA1.RET", "TARIFA2.RET"}) {
    SCOPED_TRACE(nome);
    EXPECT_TRUE(executa("0409", dados, nome)) << m_avisos.join("/").toStdString();
    EXPECT_EQ(linhas("SELECT DC, DATAMOV, VALORMOV FROM MOVIBAN ORDER BY DC"),
              (QStringList{"C|08/03/2024|100.00", "D|05/03/2024|5.00"}));
    EXPECT_EQ(linhas("SELECT CODDOCTO, DATA, VALOR FROM DESPESASDECOBRANCA"), QStringList{"D1|05/03/2024|2.50"});
  }
  QStringList tarifas;
  for (const auto& r : m_tab.KbTarifa) tarifas << r.CodDocto + "|" + r.Data + "|" + (r.GravaDespesa ? "S" : "N");
  // These are the tariffs of the second pass. Neither is to write an expense any more: D1 already
  // has one and D9 has no receivable to hang it on.
  EXPECT_EQ(tarifas, (QStringList{"D1|05/03/2024|N", "D9|05/03/2024|N"}));
  EXPECT_TRUE(ocorrencias().contains("8|||Não gerou bancos para: Lançamento:050 Banco:0409 Agencia:0123 Conta:5555-12 "
                                     "Valor:R$5,00"))
    << ocorrencias().join("\n").toStdString();
}

// A settlement of an older file with the cash book kept: the acréscimo
// worked out from the receivable (paid + discount - open balance), not the
// file's interest, goes to the interest cash account under a second
// movement number; a receivable without a cash account writes no cash and
// is recorded as such; a portfolio that does not count for the bank leaves
// the bank out.
TEST_F(RetornosAntigos, LiquidacaoComCaixaEBanco)
{
  executar("UPDATE PARAREC SET GERACAIXADELIQUIDACOES = 'S', CONTACXJUROSLIQ = '0000099'");
  // The cash balance starts well before the settlement date, which must be later than it; the end
  // of the test moves this date to check the limit.
  executar("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')");
  executar("INSERT INTO CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) VALUES ('009', 'DESCONTADA', 'N')");
  struct TCaso {
    const char* nome;
    QString contaCxa, carteira;
    double pago, juros;
    QStringList moviRec, caixa, banco;
    QString semCaixa;   // the start of the record of a receivable without cash account
  };
  // With a balance of 100, paying 110 gives 10 of interest whether the file says 10 or 0, and
  // paying 100 gives none even when the file says 5. The cash is split 100 to the receivable's
  // account and 10 to the interest account, while the bank receives the whole 110 in one row.
  const QList<TCaso> casos = {
    {"juros do arquivo", "0000011", "", 110, 10, {"04|110.00|10.00|2nd"}, {"0000011|100.00|1st", "0000099|10.00|2nd"},
     {"C|110.00|1st"}},
    {"acrescimo sem juros no arquivo", "0000011", "", 110, 0, {"04|110.00|10.00|2nd"},
     {"0000011|100.00|1st", "0000099|10.00|2nd"}, {"C|110.00|1st"}},
    {"juros no arquivo sem acrescimo", "0000011", "", 100, 5, {"04|100.00|0.00|-"}, {"0000011|100.00|1st"},
     {"C|100.00|1st"}},
    {"sem conta caixa", "", "", 100, 0, {"04|100.00|0.00|-"}, {}, {"C|100.00|1st"},
     "Conta caixa em branco; Emp: 01 Data:09/03/2024 Valor:R$100,00 Historico:Receb. doc. D1 JOANA PRADO"},
    {"carteira fora do banco", "0000011", "009", 100, 0, {"04|100.00|0.00|-"}, {"0000011|100.00|1st"}, {}},
  };
  int arquivo = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* tabela : {"MOVIREC", "MOVIBAN", "MOVIMEN", "ENCELIQ", "DOCUREC"})
      executar(QString("DELETE FROM %1").arg(tabela));
    teste::PInsereReceberAberto(conexao(), {"D1", 100, {}, {}, c.contaCxa});
    if (!c.carteira.isEmpty()) executar("UPDATE DOCUREC SET CODCART = '" + c.carteira + "'");
    TDet d{"06"};
    d.pago = c.pago;
    d.juros = c.juros;
    EXPECT_TRUE(executa("0409", oaArquivo({oaCabUnibanco(), oaUnibanco("00000007", "D1", "", d)}),
                        QString("CAIXA%1.RET").arg(++arquivo)))
      << m_avisos.join("/").toStdString();
    // Movement numbers are generated, so they cannot be written in the expectations. They are read
    // back and replaced by "1st" and "2nd", which also proves that cash and bank rows carry the
    // numbers of the receivable's movement.
    const QString numOrd = valor("SELECT NUMORD FROM MOVIREC").toString();
    const QString numOrd2 = valor("SELECT NUMORD2 FROM MOVIREC").toString();
    const auto numeros = [&](QStringList v) {
      for (QString& l : v) {
        l.replace(numOrd, "1st");
        // NUMORD2 is blank when there is no interest. Replacing an empty text would insert "2nd"
        // around each character, so that case is skipped.
        if (!numOrd2.isEmpty()) l.replace(numOrd2, "2nd");
      }
      return v;
    };
    EXPECT_EQ(numeros(linhas("SELECT TIPOMOV, VALORMOV, JUROSMULTA, COALESCE(NULLIF(NUMORD2, ''), '-') FROM MOVIREC")),
              c.moviRec);
    EXPECT_EQ(numeros(linhas("SELECT CONTACX, VALORMOV, NUMORD FROM MOVIMEN ORDER BY NUMORD, CONTACX")), c.caixa);
    EXPECT_EQ(numeros(linhas("SELECT DC, VALORMOV, NUMORD FROM MOVIBAN")), c.banco);
    QStringList semCaixa;
    for (const auto& o : m_tab.GravaOcorrencias)
      if (o.TipoOcorre == "9") semCaixa << o.Motivo.left(c.semCaixa.size());
    EXPECT_EQ(semCaixa, c.semCaixa.isEmpty() ? QStringList() : QStringList{c.semCaixa});
  }

  // A settlement dated on or before the start of the branch's cash balance
  // ends the run: nothing of it stays.
  for (const char* tabela : {"MOVIREC", "MOVIBAN", "MOVIMEN", "ENCELIQ", "DOCUREC"})
    executar(QString("DELETE FROM %1").arg(tabela));
  teste::PInsereReceberAberto(conexao(), {"D1", 100, {}, {}, "0000011"});
  // The balance now starts on 09/03/2024, the very day of the settlement. The date has to be
  // later, so the equal day is the tightest case that must be refused.
  executar("UPDATE SALDOST SET DATASALDO = '2024-03-09' WHERE CODEMPRESA = '01'");
  TDet d{"06"};
  d.pago = 100;
  EXPECT_FALSE(executa("0409", oaArquivo({oaCabUnibanco(), oaUnibanco("00000007", "D1", "", d)}), "SALDO.RET"));
  ASSERT_EQ(m_avisos.size(), 1);
  EXPECT_TRUE(m_avisos[0].contains("A data do lançamento do caixa deve ser maior que a data de inicio do saldo da "
                                   "filial ("))
    << m_avisos[0].toStdString();
  EXPECT_EQ(linhas("SELECT SITUACAO, VALORPAGO FROM DOCUREC"), QStringList{"1|0.00"});
  EXPECT_EQ(0, estado() + contagem("SELECT COUNT(*) FROM MOVIMEN"));
}

// Runs model 9 with one T/U pair per situation, repeats two of its settlements with a tariff, then
// switches the same bank to model 8. As the database is kept throughout, the repeated run expects
// the four movements of the first.
TEST_F(RetornosAntigos, CaixaModelos9e8)
{
  documento("C1");
  documento("C2");
  documento("C3");
  documento("C4");
  documento("C5");
  documento("C7");
  executar("UPDATE DOCUREC SET SITUACAO = '5' WHERE CODDOCTO = 'C4'");
  executar("UPDATE DOCUREC SET NOSSONUMERO = '1000000000000000003' WHERE CODDOCTO = 'C3'");
  const auto s = [](const QString& c, const QString& seu, double pago = 0) {
    // The bank's number comes from the document: "C2" gives 2, padded to "0000000000000000002". It
    // lands in the receivable at settlement, which is how the expected rows below can be
    // predicted.
    TSeg x{c, QString("%1").arg(seu.mid(1).toInt(), 19, 10, QChar('0')), seu};
    x.pago = x.liquido = pago;
    return x;
  };
  TSeg naoAchado = s("02", "C9");
  naoAchado.juros = 1;
  naoAchado.desconto = 2;
  naoAchado.pago = 97;
  TSeg cartorio = s("06", "C2", 100);
  // This reason on a settlement means paid at the notary: C2 comes out with payment form 02 from
  // FORMAPGTOCARTORIO, while C5 and C7 get the collection form 01.
  cartorio.motivos = "0008";
  TSeg acima = s("17", "C5", 120);
  // The bank's discount does not settle what is left open.
  TSeg comDesconto = s("06", "C7", 95);
  // Paid 95, discount 5, net 90 on a balance of 100. The result is situation 3 with 95.00 paid, so
  // it is the paid amount that counts, neither the net one nor the paid plus the discount. Its own
  // occurrence date shows that each title is dated by its line.
  comDesconto.desconto = 5;
  comDesconto.liquido = 90;
  comDesconto.ocorrencia = "08032024";
  TSeg protesto = s("25", "C1");
  TSeg jaProtestado = s("25", "C4");
  TSeg notario = s("23", "C3");
  notario.nossoNumero = "1000000000000000003";
  const QList<TSeg> titulos = {naoAchado, s("03", "C9"), notario, jaProtestado, protesto, cartorio, acima, comDesconto};
  EXPECT_TRUE(executa("0104", oaArquivo240(titulos, 9)));
  EXPECT_EQ(m_confirmados, 1);
  // The protest moves C1 to situation 5 with a movement of type 03. C4 was in 5 already and gets
  // no second movement. Code 23 on C3 leaves it open and only adds a line to the notary list.
  EXPECT_EQ(docurec(), (QStringList{"C1|5|0.00|0.00|-", "C2|2|100.00|0.00|0000000000000000002",
                                    "C3|1|0.00|0.00|1000000000000000003", "C4|5|0.00|0.00|-",
                                    "C5|2|100.00|0.00|0000000000000000005",
                                    "C7|3|95.00|0.00|0000000000000000007"}));
  // C5 paid 120 on 100: the movement keeps 120.00 with 20.00 as interest, and the receivable shows
  // 100.00 paid.
  EXPECT_EQ(movirec(), (QStringList{"C1|03|0.00|0.00|0.00|-|B|-|09/03/2024",
                                    "C2|04|100.00|0.00|0.00|070|B|02|09/03/2024",
                                    "C5|04|120.00|20.00|0.00|070|B|01|09/03/2024",
                                    "C7|05|95.00|0.00|0.00|070|B|01|08/03/2024"}));
  ASSERT_EQ(m_tab.NaoProcessados.size(), 1);
  const TLinhaOcorrenciaRetorno& n = m_tab.NaoProcessados[0];
  EXPECT_EQ(n.Nome, QString("NOSSO NÚMERO NÃO FOI GRAVADO NO TÍTULO"));
  EXPECT_EQ(n.Documento, "C9");
  EXPECT_EQ(n.Dt_Ocorrencia, "09/03/2024");
  EXPECT_DOUBLE_EQ(n.ValorPago, 97);
  EXPECT_DOUBLE_EQ(n.Desconto, 2);
  EXPECT_DOUBLE_EQ(n.Acrescimos, 1);
  ASSERT_EQ(m_tab.Rejeitados.size(), 1);
  EXPECT_EQ(m_tab.Rejeitados[0].Documento, "5C9       - ");
  ASSERT_EQ(m_tab.Cartorios.size(), 1);
  EXPECT_EQ(m_tab.Cartorios[0].Motivo, "JOANA PRADO");
  // Paid, what was open, the bank's discount, the excess, the occurrence date.
  QStringList liquidados;
  for (const auto& l : m_tab.Liquidados)
    liquidados << QStringList{l.Documento,
                              QString::number(l.ValorPago),
                              QString::number(l.ValorLiquido),
                              QString::number(l.Desconto),
                              QString::number(l.Acrescimos),
                              l.Dt_Ocorrencia}
                    .join('|');
  EXPECT_EQ(liquidados, (QStringList{"C2|100|100|0|0|09/03/2024", "C5|120|100|0|20|09/03/2024",
                                     "C7|95|100|5|0|08/03/2024"}));

  // A second return of the same liquidations skips them without a record;
  // its tariff is debited to the bank under "RB" and the file's date.
  executar("UPDATE PARABAN SET TIPOLANTARIFA = '050', GERAMOVIBANDESPBANCARIA = 1");
  executar("INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('050', 'TARIFA COBRANCA', 'D')");
  TSeg comTarifa = acima;
  comTarifa.tarifa = 1.5;
  EXPECT_TRUE(executa("0104", oaArquivo240({cartorio, comTarifa}, 9), "RET2.TXT"));
  // Four movements are those of the first run: the repeated titles, C2 and C5, added none.
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_TRUE(m_tab.NaoProcessados.isEmpty());
  EXPECT_TRUE(m_tab.Liquidados.isEmpty());
  EXPECT_EQ(linhas("SELECT DC, VALORMOV, TIPOLANC, NUMDOC, HISTORICO FROM MOVIBAN WHERE NUMDOC STARTING WITH 'RB'"),
            QStringList{"D|1.50|050|RB09/03/2024|Debito de tarifas: TARIFA COBRANCA"});

  // Model 8: the header's account with leading zeros; the number at 47-57.
  // Settled by the notary with a notary form not registered: the
  // collection form.
  modelo(8);
  // The model 8 header carries the account at column 63 and no agreement, so the agreement is
  // cleared from the parameters before the run.
  executar("UPDATE PARAMREM SET NOCONVENIO = '' WHERE CODBANCO = '0104'");
  executar("UPDATE PARAREC SET FORMAPGTOCARTORIO = '09'");
  documento("C6", 100);
  TSeg m8 = s("06", "C6", 100);
  m8.nossoNumero = "00000000006";
  m8.motivos = "0008";
  EXPECT_TRUE(executa("0104", oaArquivo240({m8}, 8, "00012345"), "RET8.TXT"));
  EXPECT_EQ(linhas("SELECT SITUACAO, NOSSONUMERO FROM DOCUREC WHERE CODDOCTO = 'C6'"), QStringList{"2|00000000006"});
  EXPECT_EQ(linhas("SELECT CODFORMAPGTO FROM MOVIREC WHERE CODDOCTO = 'C6'"), QStringList{"01"});
  // The account in the header must be numeric. The letter ends the run with an error message, not
  // with the refusal given for an unknown account.
  EXPECT_FALSE(executa("0104", oaArquivo240({m8}, 8, "0001234X"), "RET8B.TXT"));
  EXPECT_TRUE(m_avisos.value(0).startsWith("Erro no processamento do arquivo retorno.\nConta inválida"));
}

// For each reader, teste::falhaEmCadaComando repeats a run with a failure at each statement and
// reports any problem in the listed tables. The last case extends this to a run that also posts
// cash, tariffs, expenses and the single bank movement.
TEST_F(RetornosAntigos, FalhaEmCadaComandoDeUmaCorridaPorLeitor)
{
  struct TCaso {
    const char* nome;
    QString banco;
    int modelo;
    QByteArray dados;
    QStringList ajustes;   // after the receivables are in
  };
  // Cash with its interest account, tariffs (one of a title the branch does
  // not have) and the run's single bank movement.
  TDet comJuros{"06"}, comTarifa{"06"}, alheio{"06"};
  // The amounts are chosen to be traceable at the end: 110 + 100 gives the bank credit of 210.00,
  // 2.5 + 1 + 0.5 the debit of 4.00. The 50 of the unregistered title is in neither cash nor bank
  // credit, but its tariff is in the debit.
  comJuros.pago = 110;
  comJuros.juros = 10;
  comJuros.tarifa = 2.5;
  comTarifa.pago = 100;
  comTarifa.tarifa = 1;
  alheio.pago = 50;
  alheio.tarifa = 0.5;
  // Run once the receivables exist, since the last statement sets their cash account. The
  // parameters are not put back afterwards, so the case using them stands last in the table;
  // placed earlier, it would change what the following cases post.
  const QStringList postagens = {
    "UPDATE PARAREC SET GERACAIXADELIQUIDACOES = 'S', CONTACXJUROSLIQ = '0000099', GERAUMMOVIBAN = 1",
    "UPDATE PARABAN SET TIPOLANTARIFA = '050', GERAMOVIBANDESPBANCARIA = 1, GRAVADESPESASBANCARIAS = 'S'",
    "UPDATE OR INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('050', 'TARIFA COBRANCA', 'D') MATCHING (CODIGO)",
    "UPDATE OR INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S') "
    "MATCHING (CODEMPRESA)",
    "UPDATE DOCUREC SET CONTACXA = '0000011'"};
  TDet uni{"06"};
  uni.pago = 60;
  TDet cx{"21"};
  cx.pago = 100;
  TDet re{"06"};
  re.pago = 100;
  TSeg s240{"06", "0000000000000000003", "C3"};
  s240.pago = 100;
  TSeg s240b{"25", "0000000000000000004", "C4"};
  TSeg s8{"06", "00000000003", "C3"};
  s8.pago = 80;
  const QList<TCaso> casos = {
    {"unibanco", "0409", 0,
     oaArquivo({oaCabUnibanco(), oaUnibanco("00000007", "C1", "", uni),
                oaUnibanco("00000007", "C2", "", TDet{"02"})})},
    {"caixa 2", "0104", 2, oaArquivo({oaCabCaixa2(), oaCaixa2("C1", "", cx), oaCaixa2("C2", "", TDet{"01"})})},
    {"real", "0356", 0, oaArquivo({oaCabReal(), oaReal("00000007", "C1", "", re)})},
    {"caixa 9", "0104", 9, oaArquivo240({s240, s240b}, 9)},
    {"caixa 8", "0104", 8, oaArquivo240({s8}, 8)},
    {"unibanco com caixa, tarifas e um movimento", "0409", 0,
     oaArquivo({oaCabUnibanco(), oaUnibanco("00000007", "C1", "", comJuros), oaUnibanco("00000007", "C2", "", comTarifa),
                oaUnibanco("00000007", "C9", "", alheio)}),
     postagens},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("DELETE FROM MOVIREC");
    executar("DELETE FROM MOVIBAN");
    executar("DELETE FROM ENCELIQ");
    executar("DELETE FROM DOCUREC");
    for (const char* d : {"C1", "C2", "C3", "C4"}) documento(d);
    for (const QString& sql : c.ajustes) executar(sql);
    modelo(c.modelo);
    // The agreement stays cleared for the rest of the test. Model 9 is identified by it and
    // therefore has to come before model 8 in the table.
    if (c.modelo == 8) executar("UPDATE PARAMREM SET NOCONVENIO = '' WHERE CODBANCO = '0104'");
    const QString arq = m_pasta.filePath("FALHA.RET");
    // The file is written afresh through this callback because a processed file is marked and
    // would be refused as already processed the next time.
    const auto prepara = [&] { grava("FALHA.RET", c.dados); };
    const auto corrida = [&] {
      TRetornoArquivoBO bo(m_cn.get());
      bo.aviso = [](const QString&) {};
      bo.FExecuta({c.banco, arq, {}, {}, {}});
    };
    // The run opens its own object on the shared connection on each call, so no state of a failed
    // attempt passes to the next except what is in the database.
    const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kOaTabelas, corrida, prepara);
    EXPECT_EQ(QStringList(), r.problemas);
    // Guards against an empty pass: a run refused at the header would execute few statements and
    // report no problems. The checks after it confirm that a final run did settle something and
    // left no transaction open.
    EXPECT_GT(r.falhasInjetadas, 5);
    EXPECT_GE(contagem("SELECT COUNT(*) FROM MOVIREC"), 1);
    EXPECT_FALSE(m_cn->emTransacao());
    if (!c.ajustes.isEmpty()) {
      // The run that went through wrote every posting once.
      EXPECT_EQ(linhas("SELECT CONTACX, VALORMOV FROM MOVIMEN ORDER BY VALORMOV, CONTACX"),
                (QStringList{"0000099|10.00", "0000011|100.00", "0000011|100.00"}));
      EXPECT_EQ(linhas("SELECT DC, VALORMOV FROM MOVIBAN ORDER BY DC"), (QStringList{"C|210.00", "D|4.00"}));
      EXPECT_EQ(linhas("SELECT CODDOCTO, VALOR FROM DESPESASDECOBRANCA ORDER BY CODDOCTO"),
                (QStringList{"C1|2.50", "C2|1.00"}));
    }
  }
}

// Another workstation receives a title of the file in cash while the run
// is on it: the run finds the receivable held, undoes the title, and once
// the other commits it reads the receivable again, finds it settled and
// records it as already settled, never settling it twice.
TEST_F(RetornosAntigos, OutraEstacaoLiquidaOTituloDuranteACorrida)
{
  executar("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('03', 'DINHEIRO', 'C')");
  executar("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('01', '2024-01-01', 'S', 1000)");
  teste::PInsereReceberAberto(conexao(), {"U1", 100, {}, {}, "0000011"});
  TDet pago{"06"};
  pago.pago = 100;
  const QString arq = grava("OUTRA.RET", oaArquivo({oaCabUnibanco(), oaUnibanco("00000007", "U1", "", pago)}));

  // A second connection to the same database plays the other workstation, so its uncommitted
  // changes hold the receivable against the run.
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->conectar();
  TRetornoArquivoBO bo(m_cn.get());
  bo.aviso = [this](const QString& m) { m_avisos << m; };
  bo.progresso = [&](int linha, int) {
    // Acts at the first line of the file, and not again while its transaction is open. The
    // transaction is left uncommitted on purpose; it is the wait callback below that ends it.
    if (linha != 1 || outra->emTransacao()) return;
    outra->iniciarTransacao();
    TLiquidacaoReceber l;
    l.CodEmpresa = "01";
    l.CodCliente = "00000007";
    l.TipoDocto = "DP";
    l.CodDocto = "U1";
    // The situation and the amount this workstation saw before paying, both still true at this
    // moment: open, 100.
    l.SituacaoVista = "1";
    l.ValorDoctoVisto = 100;
    l.CodOper = "070";
    l.DtPagamento = QDate(2024, 3, 9);
    l.ValorPago = 100;
    l.CodForma = "03";
    l.Caixa = true;
    l.ContaCxa = "0000011";
    TLiquidacaoReceberBO(outra.get()).FLiquidar(l);
  };
  int pausas = 0;
  bo.esperaEntreTentativas = [&] {
    // Commits during the first pause, so the next attempt of the run finds the receivable free and
    // already settled. Expecting exactly one pause shows that a single retry was enough.
    if (++pausas == 1) outra->confirmar();
  };
  m_avisos.clear();
  EXPECT_TRUE(bo.FExecuta({"0409", arq, {}, {}, {}}));
  // Covers a run that never paused: the other transaction is closed before the tables are read.
  if (outra->emTransacao()) outra->confirmar();
  EXPECT_EQ(pausas, 1);
  // The join gives one row, so there is a single movement, and "M" shows it is the one received by
  // hand.
  EXPECT_EQ(linhas("SELECT D.SITUACAO, D.VALORPAGO, M.SIST_MANU FROM DOCUREC D JOIN MOVIREC M ON M.CODDOCTO = "
                   "D.CODDOCTO"),
            QStringList{"2|100.00|M"});
  m_tab = bo.Processamento().Tabelas();
  EXPECT_EQ(ocorrencias(), QStringList{"3|U1||Documento já liquidado no banco de dados."});
  EXPECT_EQ(m_avisos, QStringList{"Processamento do arquivo retorno finalizado."});
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}

// Exercises the lookups without a run: first by key and number, then by the due date of a T
// segment when one document code belongs to two customers.
TEST_F(RetornosAntigos, BuscaDeTitulosComoTabela)
{
  documento("D1", 100, "1234567");
  documento("D2", 100, "7654321-0");
  documento("D4");
  teste::PInsereReceberAberto(conexao(), {"D3", 100, "0104", "55555"});
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, SITUACAO, ORDEM, CODMOEDA) VALUES ('01', 'DP', 'D3', '00000008', '2024-02-01', "
           "'2024-04-01', 100, 0, 0, '1', '1', '01')");
  struct TCaso {
    const char* nome;
    QString razao, cliente, tipo, nossoNumero, documento;
    QString achado;   // the found document, empty when refused
  };
  // D1 is stored as 1234567 and matches "12345678" once the last digit is dropped. D2 is stored
  // with a hyphen, and "76543210" finds it only together with the key. Key and number must agree,
  // except for a company whose name starts with ZRM, in either case of letters: there the number
  // prevails, and without one the key is accepted just for a title that has no number yet.
  const QList<TCaso> casos = {
    {"pela chave", "", "00000007", "DP", "", "D1", "D1"},
    {"chave e numero", "", "00000007", "DP", "1234567", "D1", "D1"},
    {"chave diferente do numero", "", "00000007", "DP", "1234567", "D2", ""},
    {"sem chave, numero sem digito", "", "", "", "12345678", "", "D1"},
    {"sem chave, numero com traco", "", "", "", "76543210", "", ""},
    {"com chave, numero com traco", "", "00000007", "DP", "76543210", "D2", "D2"},
    {"ZRM ignora a chave", "ZRM COMERCIO", "00000007", "DP", "1234567", "D2", "D1"},
    {"ZRM pela chave, titulo ainda sem numero", "zrm comercio", "00000007", "DP", "", "D4", "D4"},
    {"ZRM pela chave, titulo com numero", "ZRM COMERCIO", "00000007", "DP", "", "D1", ""},
    {"nao encontrado", "", "00000007", "DP", "", "D9", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TBuscaTituloRetorno b(conexao(), "01", c.razao);
    TTituloRetorno t;
    EXPECT_EQ(b.FBuscaTitulo(t, c.cliente, c.tipo, c.nossoNumero, c.documento), !c.achado.isEmpty());
    // The title is new for each case, so an empty code proves that a refused lookup left nothing
    // behind in it.
    EXPECT_EQ(t.CodDoctoDoc, c.achado);
    if (!c.achado.isEmpty()) {
      EXPECT_EQ(t.ClienteDoc, "00000007");
      EXPECT_EQ(t.DtVencimento, "01/03/2024");
    }
  }
  // Nothing given: no statement.
  TBuscaTituloRetorno b(conexao(), "01", "");
  TTituloRetorno t;
  EXPECT_FALSE(b.FBuscaTitulo(t, "", "", "", ""));
  EXPECT_EQ(b.Consultas(), 0);
  // A document code used twice, told apart by the due date of the line.
  const QString linhaT = oaRegistro(240, {{14, "T"}, {39, "0000000000000000000"}, {59, "D3"}, {74, "01042024"}});
  EXPECT_TRUE(b.FBuscaTituloCaixa(t, linhaT, "9999999"));
  EXPECT_EQ(t.ClienteDoc, "00000008");
  // Neither due date: not found; the due-date statement leaves its rows
  // as the candidates.
  TTituloRetorno semVencimento;
  const QString outroVencimento = oaRegistro(240, {{14, "T"}, {59, "D3"}, {74, "15042024"}});
  EXPECT_FALSE(b.FBuscaTituloCaixa(semVencimento, outroVencimento, "9999999"));
  EXPECT_EQ(semVencimento.ClienteDoc, "");
  // D1 is due 01/03 and the line says 01/04, so there is no candidate.
  EXPECT_FALSE(b.FBuscaPorVencimento(semVencimento, linhaT, "D1"));
  EXPECT_EQ(b.Candidatos().size(), 0);
  // Both D3 now fall due on the same day. Two candidates are as good as none: the lookup refuses
  // to choose and returns false.
  executar("UPDATE DOCUREC SET DT_VENCIMENTO = '2024-04-01' WHERE CODDOCTO = 'D3'");
  EXPECT_FALSE(b.FBuscaPorVencimento(semVencimento, linhaT, "D3"));
  EXPECT_EQ(b.Candidatos().size(), 2);
  EXPECT_EQ(b.FZeroSeVazio("   "), "0");
  EXPECT_EQ(b.FZeroSeVazio("12"), "12");
  TConsulta q(conexao());
  q.setSQL("SELECT CODDOCTO FROM DOCUREC");
  q.Open();
  // D1, D2, D4 and the two D3.
  EXPECT_EQ(TBuscaTituloRetorno::FContaRegistros(q), 5);
}

// Through the window as the user runs it: the bank typed and left with
// Enter, the file's path typed, the run button clicked. A header or an
// account refused shows its information box, clears the bank's code and
// leaves the focus there, with nothing written; a good file of each layout
// is processed.
TEST_F(RetornosAntigos, PelaJanelaRecusasLimpamOBanco)
{
  modelo(2);
  TDet pago{"06"};
  pago.pago = 100;
  TDet pagoCaixa{"21"};
  pagoCaixa.pago = 100;
  // The first placeholder takes the account and the second the agency.
  const QString contaAlheia = "A conta %1 e/ou agência %2 deste retorno \rnão foram localizadas para a "
                              "empresa/filial selecionada \"01\".";
  struct TCaso {
    const char* nome;
    QString banco;
    QStringList linhas;
    QString mensagem;   // empty: processed
    QString documento;  // settled when processed
  };
  // For each bank the table goes from a refused header to a refused account and then a good file.
  // The same window serves them all, so each good file also shows that the window still works
  // after two refusals.
  const QList<TCaso> casos = {
    {"cabecalho do unibanco", "409", {oaCabUnibanco("BANCO X"), oaUnibanco("00000007", "U1", "", pago)},
     FMsgArquivoInvalido("Arquivo inválido para o layout do Unibanco.")},
    {"conta do unibanco", "409",
     {oaCabUnibanco(), oaDetalhe400({"06", "090324", "", "010324", 100, 0, 0, 0, 100, 0, {{18, "0999"}, {22, "888888"}}})},
     contaAlheia.arg("888888", "0999")},
    {"unibanco", "409", {oaCabUnibanco(), oaUnibanco("00000007", "U1", "", pago)}, "", "U1"},
    {"cabecalho da caixa", "104", {oaCabCaixa2("REMESSA"), oaCaixa2("C1", "", pagoCaixa)},
     FMsgArquivoInvalido("Arquivo inválido para o layout da Caixa Econ. Federal.")},
    {"conta da caixa", "104",
     {oaCabCaixa2(), oaDetalhe400({"21", "090324", "", "010324", 100, 0, 0, 0, 100, 0, {{27, "0999"}, {34, "88888888"}}})},
     contaAlheia.arg("88888888", "0999")},
    {"caixa", "104", {oaCabCaixa2(), oaCaixa2("C1", "", pagoCaixa)}, "", "C1"},
    {"cabecalho do real", "356", {oaCabUnibanco(), oaReal("00000007", "R1", "", pago)},
     FMsgArquivoInvalido("Arquivo inválido para o layout do Bco. Real")},
    {"conta do real", "356",
     {oaCabReal(), oaDetalhe400({"06", "090324", "", "010324", 100, 0, 0, 0, 100, 0, {{19, "0999"}, {24, "8888888"}}})},
     contaAlheia.arg("8888888", "0999")},
    {"real", "356", {oaCabReal(), oaReal("00000007", "R1", "", pago)}, "", "R1"},
  };
  for (const char* d : {"U1", "C1", "R1"}) documento(d);
  TFProcRet* j = abre<TFProcRet>([] { return new TFProcRet; });
  int arquivo = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString caminho = grava(QString("JANELA%1.RET").arg(++arquivo), oaArquivo(c.linhas));
    // Earlier good files have already posted movements, so a refusal is checked against the count
    // before it and not against zero.
    const int antes = estado();
    // Discards the messages of the previous case, so that the final message found below belongs to
    // this run.
    novasMensagens();
    j->CodBanco->setFocus();
    // Selects what the previous case left in the field so that typing replaces it instead of
    // adding to it.
    QTest::keyClick(j->CodBanco, Qt::Key_A, Qt::ControlModifier);
    digita(c.banco);
    tecla(Qt::Key_Return);
    // Leaving the field pads the code to four digits: "409" becomes "0409", the form used in the
    // tables.
    EXPECT_EQ(j->CodBanco->text(), c.banco.rightJustified(4, '0'));
    j->Arquivo->setFocus();
    QTest::keyClick(j->Arquivo, Qt::Key_A, Qt::ControlModifier);
    digita(caminho);
    ASSERT_TRUE(teste::clica(j->BtConv));
    processa();
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(novasMensagens().contains("Processamento do arquivo retorno finalizado."));
      EXPECT_EQ(linhas("SELECT SITUACAO FROM DOCUREC WHERE CODDOCTO = '" + c.documento + "'"), QStringList{"2"});
      continue;
    }
    ASSERT_FALSE(mensagens->caixas().isEmpty());
    EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(mensagens->caixas().last().texto, c.mensagem);
    EXPECT_EQ(j->CodBanco->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), j->CodBanco);
    EXPECT_EQ(estado(), antes);
  }
  j->close();
}
