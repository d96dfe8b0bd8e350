// The SVC contingency send: the status writers on transactions of their own,
// the export and service-status checks and the outcomes of the SVC send, with
// the send window, the transmission and the EPEC send scripted.
#include "UNFeTeste.h"
#include "UFalhaEmCadaComando.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/sessao/USessao.h"
#include "fiscal/nfe/envio/UEnviarNFEContigenciaSVC.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include <gtest/gtest.h>

namespace {

using C = TEnviarNFEContigenciaSVC;
// Joins each writer's own text to the cause of the failure in the expected boxes. The comparison
// is exact, so the "\n\r" order counts too.
const QString kContato = QStringLiteral("\n\rFavor entrar em contato com a ZIV informando a mensagem: \n\r");

// Keeps one branch, one invoice and two operation codes in the database, and turns what the send
// would show, log or wait for into lists and fixed answers. Each test then changes only the rows
// and services its case needs.
class EnvioSVC : public TesteNFe {
protected:
  // The classification test installs a new one for each case, so that its box counts start from
  // zero.
  std::shared_ptr<TRoteiroMensagens> caixas;
  // The letters are cleared for each case, while the log lines pile up through the whole test and
  // are searched after the loop.
  QStringList letras, passos, registros;

  void SetUp() override
  {
    TesteNFe::SetUp();
    // The state decides the authoriser: SP gives "VA" and emission type "6", which the expected
    // URLs and the generation's arguments rely on.
    executar("UPDATE FILIAIS SET ESTADO = 'SP' WHERE CODEMPRESA = '01'");
    // 'X' is neither of the values the switch writes, so a test can tell a branch left untouched
    // from one set to "S" or "N".
    inserir("PARANFE", {{"CODEMPRESA", "01"}, {"CONTINGENCIA", "X"}, {"TIPOAMBIENTE", "2"}, {"VERSAOLAYOUT", "4.00"}});
    inserir("COMPLNFE", {{"CODEMPRESA", "01"}, {"NUMNF", "123"}, {"SERIE", "01"}, {"STATUS", "I"}});
    // The two operations differ in the export flag, so pointing the invoice at 701 instead of 501
    // is enough to make it an export.
    inserir("CDOPERC", {{"CODOPER", "501"}, {"OPERACAOEXPORTACAO", "0"}});
    inserir("CDOPERC", {{"CODOPER", "701"}, {"OPERACAOEXPORTACAO", "1"}});
    inserir("NFSAIDC", {{"CODEMPRESA", "01"}, {"NUMNF", "123"}, {"SERIE", "1"}, {"CODOPER", "501"},
                        {"CODPEDIDO", "P9"}, {"TIPOPEDIDO", "V"}, {"CODCLIENTE", ""}});
    // Calls such as PAtualizaContingencia(1) carry no branch, yet their effect is read from the
    // row of branch 01, so the session's branch is set before any of them runs.
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
    caixas = TRoteiroMensagens::instalar();
    TServicosEnvioSVC s;
    s.atualizaStatus = [this](const QString& l) { letras << l; };
    s.mensagem = [this](const QString& m) { passos << m; };
    s.registrar = [this](const QString& m) { registros << m; };
    s.dormir = [](int) {};
    // A fixed clock makes the identifier of the service status question predictable: 25/09/2018
    // 12:30:45 becomes "25092018123045".
    s.agora = [] { return QDateTime(QDate(2018, 9, 25), QTime(12, 30, 45)); };
    s.verificaInternet = [](bool) { return true; };
    C::PDefineServicos(s);
  }
  void TearDown() override
  {
    // Comes first because a test ended by an exception between arming and disarming would
    // otherwise leave the fault waiting for the commands that follow.
    TInjecaoFalhas::desarmar();
    // The installed functions hold pointers to this fixture and to the locals of the test, so they
    // are dropped before the fixture goes away.
    C::PDefineServicos({});
    TMessageUtil::setApresentador(nullptr);
    TSessao::get()->setFilialLogada(QString());
    TesteNFe::TearDown();
  }
  // Finds the row by its number alone, which is enough with a single row for 123 and keeps the
  // padding of the series out of the reading.
  QString complnfe(const char* coluna)
  {
    return valor(QStringLiteral("SELECT %1 FROM COMPLNFE WHERE NUMNF = '123'").arg(coluna)).toString();
  }
};

// Takes each writer through a forced failure, then a run inside a caller's transaction, then a
// failure at each of its commands.
TEST_F(EnvioSVC, EscritoresGravamEmTransacaoPropriaEPreservamALinhaNaFalha)
{
  struct {
    const char* nome;
    std::function<void()> gravar;
    // Reads just what the writer changes, so the same query serves to show that a failure changed
    // nothing and that a success was stored.
    const char* leitura;
    const char* esperado;
    // The start of the box text; the injected cause is appended when it is compared.
    QString falha;
  } casos[] = {
    {"motivo", [] { C::PGravaMotivoContingencia("123", "1", "Falha de teste"); },
     "SELECT MOTIVOENTRCONTING FROM COMPLNFE", "Falha de teste",
     "Houve erro na gravação do motivo de contingência." + kContato},
    {"status", [] { C::PGravaStatusNFe("123", " 1 ", "01"); }, "SELECT STATUS FROM COMPLNFE", "S",
     "Erro ao tentar gravar status da NFe." + kContato},
    {"pedido", [] { C::PLimpaPedidoNFSaida("123", "1", "01"); },
     "SELECT CODPEDIDO || '/' || TIPOPEDIDO FROM NFSAIDC", "/",
     "Erro ao tentar gravar atualizar os dados da NFe." + kContato},
    {"svc", [] { C::PGravaStatusSVC("123", "01", "01"); }, "SELECT STATUSCONTING FROM COMPLNFE", "SVC",
     "Erro ao tentar gravar status do SVC." + kContato},
    {"substituida", [] { C::PGravaNFSubstituidaSVC("123", "1", "01"); },
     "SELECT NFSUBSTITUIDASVC FROM COMPLNFE", "1", "Erro ao tentar gravar status da Nota." + kContato},
    {"nota substituida", [] { C::PMarcaNFSubstituidaSVC("123", "1", "01"); },
     "SELECT STATUS || '/' || NFSUBSTITUIDASVC FROM COMPLNFE", "S/1",
     "Erro ao tentar gravar status da NFe." + kContato},
  };
  // COMPLNFE is found by the series padded to two characters ("01"), NFSAIDC
  // by the series as issued ("1").
  ASSERT_EQ(valor("SELECT SERIE FROM COMPLNFE WHERE NUMNF = '123'").toString().trimmed(), "01");
  ASSERT_EQ(valor("SELECT SERIE FROM NFSAIDC WHERE NUMNF = '123'").toString().trimmed(), "1");
  // The rows are not put back between these cases, so the value to preserve is read afresh at the
  // start of each one.
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString antes = valor(c.leitura).toString();
    TInjecaoFalhas::armar(1);
    c.gravar();
    // Disarmed before the next query, which is a database command as well and is there to read the
    // row, not to fail.
    TInjecaoFalhas::desarmar();
    EXPECT_EQ(valor(c.leitura).toString(), antes) << "a failed writer leaves the row as it was";
    // Stops the test here when no box was shown, since last() needs a list that is not empty.
    ASSERT_FALSE(caixas->caixas().isEmpty());
    EXPECT_EQ(caixas->caixas().last().titulo, "Alerta");
    EXPECT_EQ(caixas->ultimoTexto(), c.falha + TInjecaoFalhas::mensagem(1));

    // The caller's own transaction, on another table, is neither committed nor ended by the writer.
    TConexao::get()->iniciarTransacao(1, conexao());
    // No writer touches CDOPERC, so this pending '9' belongs to the caller alone and shows what
    // becomes of the caller's transaction.
    executar("UPDATE CDOPERC SET OPERACAOEXPORTACAO = '9' WHERE CODOPER = '701'");
    c.gravar();
    EXPECT_TRUE(conexao()->emTransacao());
    // The rollback tells the two transactions apart: the writer's value must survive it, while the
    // '9' must fall back to the '1' stored by SetUp. A writer sharing the caller's transaction
    // would lose its value here.
    TConexao::get()->cancelarTransacao(1, conexao());
    EXPECT_EQ(valor(c.leitura).toString(), c.esperado) << "committed on its own";
    EXPECT_EQ(valor("SELECT OPERACAOEXPORTACAO FROM CDOPERC WHERE CODOPER = '701'").toString(), "1");
  }
  // One box for each of the six forced failures; the successful runs add none.
  EXPECT_EQ(caixas->caixas().size(), 6);

  // Each writer's statement and its commit, failed in turn, leave both tables as they were.
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::verificaFalhaEmCadaComando(conexao(), {"COMPLNFE", "NFSAIDC"}, c.gravar, [this] {
      // Puts back the starting values of the columns the writers change, so that a repeated run
      // has something to change again.
      executar("UPDATE COMPLNFE SET STATUS = 'I', STATUSCONTING = '', MOTIVOENTRCONTING = '', NFSUBSTITUIDASVC = 0");
      executar("UPDATE NFSAIDC SET CODPEDIDO = 'P9', TIPOPEDIDO = 'V'");
    });
  }
  // The substituted NF-e's three changes, complete: all of them are in.
  EXPECT_EQ(complnfe("STATUS"), "S");
  EXPECT_EQ(complnfe("NFSUBSTITUIDASVC"), "1");
  // The query of the last case covers STATUS and NFSUBSTITUIDASVC; the cleared order lives in
  // NFSAIDC and is the third change. These checks depend on that case staying last in the list.
  EXPECT_EQ(valor("SELECT CODPEDIDO || '/' || TIPOPEDIDO FROM NFSAIDC").toString(), "/");

  // A quote in the series is a value like any other: no row matches.
  executar("UPDATE COMPLNFE SET STATUS = 'I'");
  C::PGravaStatusNFe("123", "1'", "01");
  EXPECT_EQ(complnfe("STATUS"), "I");

  // The branch's contingency switch: 1 and 0 are the parameter's "S" and "N".
  C::PAtualizaContingencia(1);
  EXPECT_EQ(valor("SELECT CONTINGENCIA FROM PARANFE WHERE CODEMPRESA = '01'").toString(), "S");
  C::PAtualizaContingencia(0);
  EXPECT_EQ(valor("SELECT CONTINGENCIA FROM PARANFE WHERE CODEMPRESA = '01'").toString(), "N");
}

// Checks the three questions the send asks before choosing a route: whether the invoice is an
// export, which authoriser serves the branch's state, and whether that authoriser's service is up.
TEST_F(EnvioSVC, ExportacaoAutorizadorEStatusDoServico)
{
  // The export check reads the invoice by its unpadded series.
  struct {
    const char* numNf;
    const char* serie;
    const char* codOper;
    bool exportacao;
  } casos[] = {
    {"123", "1", "501", false}, {"123", "1", "701", true},  {"123", "01", "701", false},
    {"999", "1", "701", false}, {"123", "1'", "701", false},
  };
  for (const auto& c : casos) {
    executar(QStringLiteral("UPDATE NFSAIDC SET CODOPER = '%1'").arg(c.codOper));
    EXPECT_EQ(C::FNFExportacao(c.numNf, c.serie), c.exportacao) << c.numNf << " " << c.serie << " " << c.codOper;
  }
  // An invoice that is not found, by its number or by its series, counts as not an export and
  // shows nothing. A failed query also answers false, but with a box.
  EXPECT_TRUE(caixas->caixas().isEmpty()) << caixas->ultimoTexto().toStdString();
  TInjecaoFalhas::armar(1);
  EXPECT_FALSE(C::FNFExportacao("123", "1"));
  TInjecaoFalhas::desarmar();
  ASSERT_EQ(caixas->caixas().size(), 1);
  EXPECT_EQ(caixas->caixas().last().titulo, "Alerta");
  EXPECT_EQ(caixas->ultimoTexto(),
            "Erro ao tentar consultar se o tipo de operação é de exportação\n\r" + TInjecaoFalhas::mensagem(1));

  // The authoriser and emission type by the branch's state.
  const struct {
    const char* estado;
    const char* autorizador;
    // Follows the authoriser, not the state: "VA" gives "6", and both "VR" and the empty
    // authoriser of an unknown state give "7".
    const char* tpEmis;
  } estados[] = {{"SP", "VA", "6"}, {"BA", "VR", "7"}, {"XX", "", "7"}};
  for (const auto& e : estados) {
    executar(QStringLiteral("UPDATE FILIAIS SET ESTADO = '%1' WHERE CODEMPRESA = '01'").arg(e.estado));
    EXPECT_EQ(C::FAutorizadorSVC(), e.autorizador) << e.estado;
    EXPECT_EQ(C::FTipoEmissaoSVC(C::FAutorizadorSVC()), e.tpEmis) << e.estado;
  }
  // The service rows below are built around "VA", so the state must be back to SP before they are
  // used.
  executar("UPDATE FILIAIS SET ESTADO = 'SP' WHERE CODEMPRESA = '01'");

  // The service status: asked only with the row of the authoriser, kind 1, environment and layout.
  QStringList perguntas;
  // An empty answer means the service is running; any text, as the one set further down, makes the
  // check false.
  QString resposta;
  // servicos() gives access to the installed set itself, so this replaces one function and leaves
  // those of SetUp in place.
  C::servicos().consultarStatusServico = [&](TConexaoBanco*, const QString& id, const QString& url,
                                             const QString& codEmpresa) {
    perguntas << id + " " + url + " " + codEmpresa;
    return resposta;
  };
  executar("DELETE FROM PARANFEWS");
  // Each of these three rows misses the wanted one (VA, kind 1, environment 2) by a single column:
  // the kind in u2, the environment in u3, the authoriser in u4. A lookup that ignored one of
  // these columns would ask SEFAZ at the wrong URL.
  inserir("PARANFEWS", {{"UFWS", "VA"}, {"TIPOWS", "2"}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"}, {"URLWS", "u2"}});
  inserir("PARANFEWS", {{"UFWS", "VA"}, {"TIPOWS", "1"}, {"TIPOAMB", "1"}, {"VERSAOXML", "4.00"}, {"URLWS", "u3"}});
  inserir("PARANFEWS", {{"UFWS", "VR"}, {"TIPOWS", "1"}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"}, {"URLWS", "u4"}});
  EXPECT_FALSE(C::FStatusServicoSVC());
  EXPECT_TRUE(perguntas.isEmpty()) << "no row: SEFAZ is not asked";
  inserir("PARANFEWS", {{"UFWS", "VA"}, {"TIPOWS", "1"}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"}, {"URLWS", "u1"}});
  EXPECT_TRUE(C::FStatusServicoSVC());
  resposta = "Serviço paralisado";
  EXPECT_FALSE(C::FStatusServicoSVC());
  // Two questions for three calls, both at u1: the first call found no row. The second of them was
  // asked even though its answer was a refusal.
  EXPECT_EQ(perguntas, QStringList({"25092018123045 u1 01", "25092018123045 u1 01"}));
}

// Runs the whole SVC send once for each outcome and compares all it leaves behind: the last
// letter, the message, the box, the stored columns, and which steps were reached.
TEST_F(EnvioSVC, EnvioSVCClassificaCadaDesfecho)
{
  const QString rejeicao = "No envio da Nota Fiscal Eletrônica houve rejeição, avaliar a mensagem abaixo";
  // Serves as input as well as expected text: the cases without an answer return it from the
  // transmission, and the export case expects it unchanged in the box.
  const QString semResposta = "Foi esperado o arquivo de retorno pela SEFAZ, mas não houve resposta.\r\nConsulte a "
                              "NF-e, pela rotina de NF-e -> Pesquisa Status NF-e.";
  // Ends in a comma because the cases complete it with their own advice, either to issue again or
  // to consult the NF-e.
  const QString semSvc = "No envio da Nota Fiscal Eletrônica houve falha de comunicação com a SEFAZ.\r\nNão foi "
                         "possível identificar o status do serviço SVC.\r\nO sistema será retirado de contingência, ";
  const QString a3 = TTrataRetornoCertificadoA3::FMensagemErro(TTrataRetornoCertificadoA3::tpCancelado);
  // If this text were not recognised as a certificate error, the "A3" case would be exercising the
  // general failure instead, which tries EPEC and takes the branch out of contingency.
  ASSERT_GT(TTrataRetornoCertificadoA3::FErroCertificadoA3(a3), 0);
  executar("DELETE FROM PARANFEWS");
  inserir("PARANFEWS", {{"UFWS", "VA"}, {"TIPOWS", "1"}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"}, {"URLWS", "u1"}});

  struct Caso {
    const char* nome;
    int sair;           // 1: ESC before the generation, 2: before the transmission
    QString gerada;     // the generation's message
    QString retorno;    // the transmission's message
    // In order, they drive the key check, the service status answer, the internet check and the
    // operation code given to the invoice.
    bool chaveOk, svcResponde, internet, exportacao;
    QString epec;       // the EPEC send's message
    QString letra, mensagem, caixa; // outcome; the box text ("" none)
    const char* contingencia;       // PARANFE.CONTINGENCIA after ("X": untouched)
    const char* statusConting;
    bool epecTentado;
  };
  // The rows follow the order of the fields in Caso. For example, "-Rejeicao-539 Duplicidade" ends
  // with "C", no box, the branch untouched ("X") and a message that drops the mark and keeps "539
  // Duplicidade".
  const Caso casos[] = {
    {"autorizada", 0, "", "", true, true, true, false, "", "N", "", "", "S", "SVC", false},
    {"chave divergente", 0, "", "", false, true, true, false, "", "C", "",
     "No envio da Nota Fiscal Eletrônica houve inconsistência da chave de acesso com o arquivo xml retornado pela "
     "SEFAZ.\r\n\r\nVerificar na função pesquisa status NF-e a situação desta nota fiscal eletrônica com a opção de "
     "consultar.",
     "X", "", false},
    {"geração falhou", 0, "Campo X inválido", "", true, true, true, false, "", "C",
     "Não foi possível gerar o XML.\r\r Avaliar a mensagem abaixo:\r\nCampo X inválido", "", "X", "", false},
    {"ESC na geração", 1, "", "", true, true, true, false, "", "S", "", "", "X", "", false},
    {"ESC na transmissão", 2, "", "", true, true, true, false, "", "S", "", "", "X", "", false},
    {"sem internet", 0, "", "Falha de comunicação com a internet. (timeout)", true, true, true, false, "", "C",
     "Falha de comunicação com a internet.", semSvc + "tente emitir novamente a NF-e.", "N", "", false},
    {"SVC desabilitada", 0, "", "-SVC desabilitada- seja o que for", true, true, true, false, "", "C",
     "Contigência SVC não disponível.", "", "X", "", false},
    {"-Rejeicao-", 0, "", "-Rejeicao-539 Duplicidade", true, true, true, false, "", "C",
     rejeicao + ":\r\n539 Duplicidade", "", "X", "", false},
    {"- Rejeicao: na posição 5", 0, "", "539 - Rejeicao: Duplicidade", true, true, true, false, "", "C",
     rejeicao + ".\r\ncao: Duplicidade", "", "X", "", false},
    {"- Rejeicao: no meio", 0, "", "  Lote 12 - Rejeicao: Duplicidade", true, true, true, false, "", "C",
     rejeicao + ".\r\n  Lote 12 - Rejeicao: Duplicidade", "", "X", "", false},
    {"rejeição cadastrada", 0, "", "Cadastrada 778", true, true, true, false, "", "C",
     rejeicao + ".\r\nCadastrada 778", "", "X", "", false},
    {"uso denegado", 0, "", "Uso Denegado: 302", true, true, true, false, "", "D",
     "NF-e denegada, irregularidade fiscal do destinatário junto à SEFAZ.\r\nA numeração da nota fiscal não "
     "poderá ser reutilizada.",
     "", "X", "", false},
    {"sem resposta, EPEC aceito", 0, "", semResposta, true, true, true, false, "", "N", "", "", "X", "", true},
    {"sem resposta, exportação", 0, "", semResposta, true, false, true, true, "", "C", "", semResposta, "N", "",
     false},
    {"sem resposta nem internet", 0, "", semResposta, true, false, false, false, "", "S",
     "Falha de comunicação com a internet.",
     semSvc + "consulte a NF-e, \r pela rotina de NF-e -> Pesquisa Status NF-e.", "N", "SVC", false},
    {"A3", 0, "", a3, true, true, true, false, "", "C", "", a3, "X", "", false},
    {"outra falha, EPEC recusado", 0, "", "Erro 500", true, true, true, false, "EPEC recusado", "C", "",
     "EPEC recusado", "N", "", true},
    {"outra falha, exportação", 0, "", "Erro 500", true, true, true, true, "", "C", "", "Erro 500", "N", "", false},
    {"outra falha sem internet", 0, "", "Erro 500", true, false, false, false, "", "S",
     "Falha de comunicação com a internet.",
     semSvc + "consulte a NF-e, \rpela rotina de NF-e -> Pesquisa Status NF-e.", "N", "SVC", false},
  };

  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("UPDATE PARANFE SET CONTINGENCIA = 'X'");
    executar("UPDATE COMPLNFE SET STATUS = 'I', STATUSCONTING = '', MOTIVOENTRCONTING = '', STATUSPROC = ''");
    // The scripted transmission writes nothing, so the denial that a real answer would have stored
    // is put in the row beforehand.
    if (QString(c.nome) == "uso denegado") executar("UPDATE COMPLNFE SET STATUS = 'D', STATUSPROC = '302'");
    executar(QStringLiteral("UPDATE NFSAIDC SET CODOPER = '%1'").arg(c.exportacao ? "701" : "501"));
    letras.clear();
    caixas = TRoteiroMensagens::instalar();
    bool gerou = false, transmitiu = false, epecTentado = false, svcDuranteEnvio = false;
    QString numeroJanela;
    int passo = 0;

    TServicosEnvioSVC& s = C::servicos();
    // The count goes up at every question, before generating and again before transmitting. With
    // sair 1 the first answer is already yes; with 2 the first is no and the second yes; with 0 it
    // is never yes.
    s.sair = [&] { return ++passo >= c.sair && c.sair > 0; };
    s.gerar = [&](TConexaoBanco*, const QString& codEmpresa, const QString& tpEmis, const QString& numNf,
                  const QString& serie, QStringList& n, QStringList& se, QStringList& ch, bool faturamento,
                  bool envio, QString& m) {
      gerou = true;
      // Branch "01", emission type "6", number "123" and the series "1" as issued, without
      // padding, run together.
      EXPECT_EQ(codEmpresa + tpEmis + numNf + serie, "016123" "1");
      EXPECT_TRUE(faturamento);
      EXPECT_TRUE(envio) << "the SVC send lets an A3 certificate send in one step";
      n = {numNf};
      se = {serie};
      ch = {"35180900000000000000550010000001231000001230"};
      m = c.gerada;
    };
    s.transmitir = [&](TConexaoBanco*, QStringList& n, QStringList&, QStringList& ch) {
      transmitiu = true;
      // Read during the transmission because the flag is already cleared by the time PEnviarSVC
      // returns.
      svcDuranteEnvio = TProcessoNFe::estado().contingenciaSvc;
      // "123" followed by "35", the start of the generated key. The caller's old key, "antiga",
      // would give "123an", so this shows that the generation's lists are the ones transmitted.
      EXPECT_EQ(n.value(0) + ch.value(0).left(2), "12335");
      return c.retorno;
    };
    s.confereChave = [&](TConexaoBanco*, const QString&, const QString&, const QString&) { return c.chaveOk; };
    s.consultarStatusServico = [&](TConexaoBanco*, const QString&, const QString&, const QString&) {
      return c.svcResponde ? QString() : QStringLiteral("sem retorno");
    };
    int checagens = 0, esperaMs = 0;
    s.verificaInternet = [&](bool avisar) {
      EXPECT_FALSE(avisar) << "the check is quiet";
      ++checagens;
      return c.internet;
    };
    // Adds up the waits requested instead of sleeping, so the total can be checked without slowing
    // the test.
    s.dormir = [&](int ms) { esperaMs += ms; };
    s.rejeicaoCadastrada = [](const QString& m) { return m.startsWith("Cadastrada"); };
    s.setNumNF = [&](const QString& n) { numeroJanela = n; };
    s.enviarEPEC = [&](QStringList& n, QStringList&, QStringList&) {
      epecTentado = true;
      EXPECT_EQ(n, QStringList{"123"});
      // An accepted EPEC reports its own "N" here. PEnviarSVC must then leave that letter as the
      // last one, which is what the accepted case checks.
      if (c.epec.isEmpty()) C::PAtualizaStatus("N");
      return c.epec;
    };

    QStringList notas{"123"}, series{"1"}, chaves{"antiga"};
    // Starts with old text so that the cases expecting an empty message prove that the send clears
    // it.
    QString mensagem = "resto do envio anterior";
    C::PEnviarSVC(notas, series, chaves, true, mensagem);

    // Only the last letter counts. With no letter at all, value() gives an empty string and the
    // comparison fails instead of reading outside the list.
    EXPECT_EQ(letras.value(letras.size() - 1), c.letra);
    EXPECT_EQ(mensagem, c.mensagem);
    if (c.caixa.isEmpty()) {
      EXPECT_TRUE(caixas->caixas().isEmpty()) << caixas->ultimoTexto().toStdString();
    } else {
      ASSERT_EQ(caixas->caixas().size(), 1);
      EXPECT_EQ(caixas->ultimoTexto(), c.caixa);
      // Among the cases that show a box, only the diverging key has neither a message nor a
      // transmission text, so it alone expects the "Operação Cancelada" title.
      EXPECT_EQ(caixas->caixas().last().titulo, c.letra == "C" && c.mensagem.isEmpty() && c.retorno.isEmpty()
                                                  ? "Operação Cancelada"
                                                  : "Alerta");
    }
    EXPECT_EQ(valor("SELECT CONTINGENCIA FROM PARANFE WHERE CODEMPRESA = '01'").toString(), c.contingencia);
    EXPECT_EQ(complnfe("STATUSCONTING"), c.statusConting);
    // Emptied before each case and expected in all of them, even with ESC before the generation:
    // the reason is stored before the send first asks whether to leave.
    EXPECT_EQ(complnfe("MOTIVOENTRCONTING"), "Falha de comunicacao com a SEFAZ de origem");
    EXPECT_EQ(epecTentado, c.epecTentado);
    EXPECT_EQ(gerou, c.sair != 1);
    // The transmission needs both conditions: no ESC at either question and a generation that
    // returned no message.
    EXPECT_EQ(transmitiu, c.sair == 0 && c.gerada.isEmpty());
    if (transmitiu) EXPECT_TRUE(svcDuranteEnvio);
    EXPECT_FALSE(TProcessoNFe::estado().contingenciaSvc) << "cleared however the send ends";
    if (!c.svcResponde && !c.internet) {
      // Applies to the two cases with neither service nor internet. The waits between their checks
      // must add up to 600 ms.
      EXPECT_EQ(checagens, 5) << "three retries after the first check, then the final one";
      EXPECT_EQ(esperaMs, 600);
    }
    // The window receives the number when the SVC send itself succeeds. An NF-e that ended with
    // "N" through EPEC leaves it empty.
    EXPECT_EQ(numeroJanela, c.letra == "N" && !c.epecTentado ? "123" : "");
  }
  // The logged line joins the kind of outcome, the text returned by the transmission and the
  // invoice number, so a refusal can be traced to its NF-e.
  EXPECT_TRUE(registros.contains("Rejeicao: Cadastrada 778. Nota: 123"));
  EXPECT_TRUE(registros.contains("Uso Denegado. Uso Denegado: 302. Nota: 123"));
  EXPECT_TRUE(registros.contains("Iniciando envio EPEC."));

  // A failure inside the send ends it with "C", its cause as the message and the flag cleared.
  letras.clear();
  C::servicos().gerar = [](TConexaoBanco*, const QString&, const QString&, const QString&, const QString&,
                           QStringList&, QStringList&, QStringList&, bool, bool, QString&) {
    // Thrown from inside the generation, it must not leave PEnviarSVC: the call below returns
    // normally and the text comes back in mensagem.
    throw EErro("Arquivo bloqueado");
  };
  QStringList notas{"123"}, series{"1"}, chaves;
  QString mensagem;
  C::PEnviarSVC(notas, series, chaves, false, mensagem);
  // Compares the whole list, so the failure must report "C" once and no other letter before or
  // after it.
  EXPECT_EQ(letras, QStringList{"C"});
  EXPECT_EQ(mensagem, "Arquivo bloqueado");
  EXPECT_FALSE(TProcessoNFe::estado().contingenciaSvc);
}

} // namespace
