// The postal-code web lookup against a local HTTPS server (answers found and
// not found, error details, bodies that are not JSON, too large, late or from
// an untrusted server), and the postal-code search dialog driven with keys and
// mouse on a real database.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/rest/URESTBO.h"
#include "core/consultas/UConsultaCep.h"
#include "core/consultas/UFiltroCep.h"
#include "parties/clientes/ULocalEntregaController.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Runs f and returns the message of the EErro it throws. When nothing is thrown it returns a fixed
// text, so a comparison with an expected message fails readably; exceptions of other types pass
// through to the test framework.
QString cepErroDe(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem();
  }
  return QStringLiteral("(nenhum erro)");
}

} // namespace

// ---- The web lookup ----

class ConsultaCep : public ::testing::Test {
protected:
  // The order matters: the server is built with a pointer to the certificate, and the address can
  // be set only once the server exists to give its url(). The lookup adds "/cep/v1/" and the code
  // to the "/api" base set here.
  void SetUp() override
  {
    certificado = FGeraCertificado(pasta.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificado);
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    qputenv("ORVALIS_CEP_URL", (servidor->url() + "/api").toUtf8());
  }
  // Environment variables and the REST time limits outlive the fixture object, so they are put
  // back here; otherwise the one-second limit of the timeout test would reach later tests.
  void TearDown() override
  {
    qunsetenv("ORVALIS_REST_CA");
    qunsetenv("ORVALIS_CEP_URL");
    TRESTBO::setTempoLimite(TRESTBO::kTempoConexaoPadraoMs, TRESTBO::kTempoTotalPadraoMs);
  }

  // Members are destroyed in reverse order, so the server goes first, then the certificate it
  // points to, and last the folder where the certificate was generated. Keep servidor declared
  // after the other two.
  QTemporaryDir pasta;
  TCertificadoTeste certificado;
  std::unique_ptr<TServidorHttpTeste> servidor;
};

TEST_F(ConsultaCep, RespostaEncontradaPreencheOsCincoTextosPelaRotaDoCodigo)
{
  // The answer carries accents and an extra member, "service", to show that the first are stripped
  // and the second does not disturb the reading.
  servidor->responde(200, "application/json; charset=utf-8",
                     R"({"cep":"01001000","state":"SP","city":"São Paulo","neighborhood":"Sé",)"
                     R"("street":"Praça da Sé - lado ímpar","service":"x"})");
  const std::unique_ptr<TJSONConsultaCEP> r = TCEPService::getInstancia()->ConsultarCEP("01001-000");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->cep, "01001000");
  EXPECT_EQ(r->state, "SP");
  EXPECT_EQ(r->city, "Sao Paulo") << "the answer is read without accents";
  EXPECT_EQ(r->neighborhood, "Se");
  EXPECT_EQ(r->street, "Praca da Se - lado impar");
  ASSERT_EQ(servidor->requisicoes().size(), 1);
  const auto req = servidor->requisicoes().first();
  EXPECT_EQ(req.metodo, "GET");
  EXPECT_EQ(req.caminho, "/api/cep/v1/01001-000") << "the code goes as given, hyphen included";
  EXPECT_TRUE(req.corpo.isEmpty());
  EXPECT_EQ(TCEPService::getInstancia(), TCEPService::getInstancia());
}

// One answer of the server and what the lookup must make of it. Either erro or campos is compared,
// never both; in erro a '\n' stands for the '\r' the program puts between lines.
struct TCasoCep {
  const char* nome;
  int status;
  const char* tipo;
  const char* corpo;
  const char* erro;   // empty: an answer, with the fields below
  const char* campos; // cep|state|city|neighborhood|street
};

// Joins the HTTPS server of ConsultaCep with the table of cases, so the server and the environment
// are set up again for every case.
class ConsultaCepRespostas : public ConsultaCep, public ::testing::WithParamInterface<TCasoCep> {};

TEST_P(ConsultaCepRespostas, RespostaOuErro)
{
  const TCasoCep& c = GetParam();
  servidor->responde(c.status, c.tipo, c.corpo);
  std::unique_ptr<TJSONConsultaCEP> r;
  // r is assigned inside the lambda, so it stays null when the lookup throws. That is why the
  // error branch can also check that no answer came back.
  const QString erro = cepErroDe([&] { r = TCEPService::getInstancia()->ConsultarCEP("32210161"); });
  if (QString::fromUtf8(c.erro).isEmpty()) {
    ASSERT_TRUE(r) << erro.toStdString();
    EXPECT_EQ(QStringList({r->cep, r->state, r->city, r->neighborhood, r->street}).join('|'), QString::fromUtf8(c.campos));
  } else {
    EXPECT_FALSE(r);
    EXPECT_EQ(erro, QString::fromUtf8(c.erro).replace('\n', '\r'));
  }
}

// Covers members of the wrong type (array, null and object read as empty, a number read as its
// digits), 404 and 400 with and without details, and bodies that are not JSON whatever their
// declared type. A 500 with JSON is read as an answer; its object has none of the five members,
// hence "||||".
INSTANTIATE_TEST_SUITE_P(
  Casos, ConsultaCepRespostas,
  ::testing::Values(
    TCasoCep{"MembrosAusentesOuDeOutroTipoFicamVazios", 200, "application/json",
             R"({"cep":"32210161","state":["MG"],"city":null,"neighborhood":{"a":1}})", "", "32210161||||"},
    TCasoCep{"NumeroLidoComoTexto", 200, "application/json", R"({"cep":32210161,"street":"RUA A"})", "",
             "32210161||||RUA A"},
    TCasoCep{"NaoEncontradoSemDetalhes", 404, "application/json",
             R"({"name":"CepPromiseError","message":"Todos os servicos de CEP retornaram erro.","type":"service_error","errors":[]})",
             "Todos os servicos de CEP retornaram erro.", ""},
    TCasoCep{"InvalidoComDoisDetalhesNaOrdem", 400, "application/json",
             R"({"message":"CEP invalido.","errors":[{"name":"E","message":"CEP deve conter 8 digitos","service":"correios"},)"
             R"({"message":"formato errado","service":"viacep"}]})",
             "CEP invalido.\nDetalhes:\nServiço: correios - CEP deve conter 8 digitos\nServiço: viacep - formato errado", ""},
    TCasoCep{"ErroSemMensagemEInesperado", 404, "application/json", "{}", "Erro ao obter os dados do CEP:\nO corpo da resposta não foi retornado como esperado.", ""},
    TCasoCep{"NaoEncontradoEmHtml", 404, "text/html", "<html>Not Found</html>",
             "Erro ao obter os dados do CEP:\nO corpo da resposta não foi retornado como esperado.", ""},
    TCasoCep{"SucessoEmTexto", 200, "text/plain", "01001000;SP",
             "Erro ao obter os dados do CEP:\nO corpo da resposta não foi retornado como esperado.", ""},
    TCasoCep{"DizJsonMasNaoE", 200, "application/json", "{\"cep\":",
             "Erro ao obter os dados do CEP:\nO corpo da resposta não foi retornado como esperado.", ""},
    TCasoCep{"OutroStatusComJsonLidoComoResposta", 500, "application/json", R"({"message":"falha interna"})", "",
             "||||"}),
  [](const ::testing::TestParamInfo<TCasoCep>& i) { return std::string(i.param.nome); });

TEST_F(ConsultaCep, CodigoNaoSaiDoSeuSegmentoDaRota)
{
  servidor->responde(200, "application/json", "{}");
  // The code holds characters that would end a path segment or start a query or fragment. They
  // must arrive encoded ('/' as %2F, '?' as %3F, '#' as %23), so the request stays under
  // /api/cep/v1/.
  TCEPService::getInstancia()->ConsultarCEP("1/../x?y=1#z");
  ASSERT_EQ(servidor->requisicoes().size(), 1);
  EXPECT_EQ(servidor->requisicoes().first().caminho, "/api/cep/v1/1%2F..%2Fx%3Fy%3D1%23z");
}

TEST_F(ConsultaCep, RespostaGrandeDemaisERecusada)
{
  // The value alone fills the size limit and the JSON around it adds ten bytes, so the body is
  // just over. It is valid JSON, which leaves its size as the reason for the refusal.
  const QByteArray enorme = "{\"cep\":\"" + QByteArray(TCEPService::kTamanhoMaximoResposta, '1') + "\"}";
  servidor->responde(200, "application/json", enorme);
  EXPECT_EQ(cepErroDe([] { TCEPService::getInstancia()->ConsultarCEP("32210161"); }),
            "Erro ao obter os dados do CEP:\rA resposta do serviço excede o tamanho aceito.");
}

TEST_F(ConsultaCep, ServicoQueNaoRespondeEsgotaOTempo)
{
  // Connection and total time are both cut to 1000 ms to keep the test short; TearDown restores
  // the defaults.
  TRESTBO::setTempoLimite(1000, 1000);
  servidor->silencia(true);
  const QString erro = cepErroDe([] { TCEPService::getInstancia()->ConsultarCEP("32210161"); });
  // Only the start of the message is compared, as the text after "tempo esgotado" is not fixed by
  // this test.
  EXPECT_TRUE(erro.startsWith("Falha na requisição REST a " + servidor->url() + "/api/cep/v1/32210161: tempo esgotado"))
    << erro.toStdString();
}

TEST_F(ConsultaCep, CertificadoNaoConfiavelOuEnderecoAusenteRecusam)
{
  // Trusting another certificate: this server's is refused before any request.
  QTemporaryDir outraPasta;
  const TCertificadoTeste outro = FGeraCertificado(outraPasta.path());
  qputenv("ORVALIS_REST_CA", QFile::encodeName(outro.arquivoCertificado));
  const QString erro = cepErroDe([] { TCEPService::getInstancia()->ConsultarCEP("32210161"); });
  EXPECT_TRUE(erro.startsWith("Falha na requisição REST a " + servidor->url())) << erro.toStdString();
  // The refusal comes while the secure connection is being made, so the server must have recorded
  // no request.
  EXPECT_TRUE(servidor->requisicoes().isEmpty());

  qunsetenv("ORVALIS_CEP_URL");
  EXPECT_EQ(cepErroDe([] { TCEPService::getInstancia()->ConsultarCEP("32210161"); }),
            "Erro ao obter os dados do CEP:\rO endereço do serviço de CEP não foi configurado.");

  // A plain-HTTP address: refused before anything is sent.
  TServidorHttpTeste semTls;
  // A good answer is made ready, so a lookup that did accept plain HTTP would return a result
  // instead of the expected error.
  semTls.responde(200, "application/json", R"({"cep":"32210161"})");
  qputenv("ORVALIS_CEP_URL", (semTls.url() + "/api").toUtf8());
  EXPECT_EQ(cepErroDe([] { TCEPService::getInstancia()->ConsultarCEP("32210161"); }),
            "Erro ao obter os dados do CEP:\rO endereço do serviço de CEP não foi configurado com https.");
  EXPECT_TRUE(semTls.requisicoes().isEmpty());
}

TEST_F(ConsultaCep, PeloControllerDosLocaisDeEntregaOErroPedeOCadastro)
{
  TLocalEntregaController* c = TLocalEntregaController::get();
  // A code of blanks gives a null result rather than an error, and the server is not contacted.
  EXPECT_EQ(c->consultarCepWeb("  "), nullptr);
  EXPECT_TRUE(servidor->requisicoes().isEmpty());

  servidor->enfileira(200, "application/json",
                      R"({"cep":"32210161","state":"MG","city":"Contagem","neighborhood":"Centro","street":"Rua A"})");
  const auto r = c->consultarCepWeb("32210161");
  ASSERT_TRUE(r);
  EXPECT_EQ(QStringList({r->cep, r->state, r->city, r->neighborhood, r->street}).join('|'),
            "32210161|MG|Contagem|Centro|Rua A");
  EXPECT_EQ(servidor->requisicoes().first().caminho, "/api/cep/v1/32210161");

  servidor->responde(404, "application/json", R"({"message":"CEP nao encontrado","errors":[]})");
  // The controller wraps the service's message in its own advice to register the code, so the text
  // from the server, "CEP nao encontrado", must appear inside the longer message.
  EXPECT_EQ(cepErroDe([c] { c->consultarCepWeb("99999999"); }), QString::fromUtf8("O CEP não está cadastrado no Sistema e não foi\rencontrado na Web! Favor "
                                    "realizar o cadastro do\rCEP em Cadastro -> Clientes -> CEP.\r\r"
                                    "CEP nao encontrado\rException"));
}

// ---- The search dialog ----

struct TJanelaFiltroCepTeste {
  TFFiltroCep* d;
  // Finds a field by its object name. The result is null when the name does not exist, and the
  // callers use it without a check, so renaming a field in the dialog breaks these tests.
  QLineEdit* edit(const char* nome) const { return d->findChild<QLineEdit*>(nome); }
  TGradeDados* grade() const { return d->findChild<TGradeDados*>("DBGradeCEP"); }
  QPushButton* botao(const char* nome) const { return d->findChild<QPushButton*>(nome); }
  // The order buttons are told apart by their caption, not by an object name, so the captions used
  // in the cases must match the dialog's text exactly.
  QRadioButton* ordem(const char* texto) const
  {
    for (QRadioButton* r : d->findChildren<QRadioButton*>())
      if (r->text() == QLatin1String(texto)) return r;
    return nullptr;
  }
  // The CEP column of the rows shown, in order.
  QStringList ceps() const
  {
    QStringList r;
    TDadosMemoria* m = grade()->dados();
    for (int l = 0; l < m->RecordCount(); ++l) r << m->valor(l, "CEP").toString();
    return r;
  }
  // Sends the key to whichever widget has the focus, as a keyboard would, so the tests also
  // exercise how focus moves. Without a focused widget the assertion leaves this method only; the
  // calling test goes on.
  void tecla(int t) const
  {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key(t));
  }
  // Overwrites all five fields, including the "MG" the dialog opens with, so passing an empty
  // state removes that filter.
  void preenche(const char* rua, const char* bairro, const char* cidade, const char* estado, const char* cep) const
  {
    edit("EdtRua")->setText(QString::fromUtf8(rua));
    edit("EdtBairro")->setText(QString::fromUtf8(bairro));
    edit("EdtCidade")->setText(QString::fromUtf8(cidade));
    edit("EdtEstado")->setText(QString::fromUtf8(estado));
    edit("EdtCep")->setText(QString::fromUtf8(cep));
  }
};

class FiltroCep : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    // The one row in mixed case, with the state as "mg". Filters compare case as stored, so a
    // search for "MG" or "CENTRO" misses it, while the address returned from it must be in
    // capitals.
    cep("32210161", "AV", "Rua das Acacias", "Centro", "Contagem", "mg");
    cep("30110000", nullptr, "AVENIDA AFONSO PENA", "FUNCIONARIOS", "BELO HORIZONTE", "MG");
    cep("30130000", nullptr, "AVENIDA AMAZONAS", "CENTRO", "BELO HORIZONTE", "MG");
    cep("32210170", nullptr, "RUA BELA", "INDUSTRIAL", "CONTAGEM", "MG");
    cep("01001000", nullptr, "PRACA DA SE", "SE", "SAO PAULO", "SP");
    // No CIDADES row has this city, so choosing it must give an empty city code.
    cep("36000000", nullptr, "RUA X", "CENTRO", "CIDADE SEM CADASTRO", "MG");
    cidade("00001", "CONTAGEM", "MG");
    cidade("00002", "BELO HORIZONTE", "MG");
    cidade("00003", "SAO PAULO", "SP");
    // CONTAGEM exists in two states, so the city code can be right only if the state is matched as
    // well as the name.
    cidade("00004", "CONTAGEM", "SP");
  }
  void TearDown() override
  {
    // The executor set by busca refers to that call's argument, so it must be removed before
    // another dialog could use it.
    TExecutorModal::PRestaura();
    TesteComBanco::TearDown();
  }

  void cep(const char* codigo, const char* tipoLoc, const char* rua, const char* bairro, const char* cidade, const char* uf)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) VALUES (:CEP, :TIPOLOC, :RUA, :BAIRRO1, :CIDADE, :UF)");
    q.ParamByName("CEP").setAsString(codigo);
    // A null tipoLoc becomes an empty QVariant, so the column is stored as NULL and not as an
    // empty text.
    q.ParamByName("TIPOLOC").setValue(tipoLoc ? QVariant(QString::fromUtf8(tipoLoc)) : QVariant());
    q.ParamByName("RUA").setAsString(rua);
    q.ParamByName("BAIRRO1").setAsString(bairro);
    q.ParamByName("CIDADE").setAsString(cidade);
    q.ParamByName("UF").setAsString(uf);
    q.ExecSQL();
  }
  void cidade(const char* codigo, const char* nome, const char* estado)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES (:C, :N, :E)");
    q.ParamByName("C").setAsString(codigo);
    q.ParamByName("N").setAsString(nome);
    q.ParamByName("E").setAsString(estado);
    q.ExecSQL();
  }

  // Runs PBuscaEndereco as the registers do, driving the dialog while it is shown.
  REndereco busca(const std::function<void(TJanelaFiltroCepTeste&)>& roteiroJanela)
  {
    // The executor takes the place of the modal loop: it shows the dialog, runs the test's script
    // on it and returns the result. The window must be active first, because
    // QApplication::focusWidget() is null without an active window. EXPECT is used since a fatal
    // assertion cannot return from a lambda that gives a value.
    TExecutorModal::setExecutor([&](QDialog* dlg) {
      TJanelaFiltroCepTeste j{static_cast<TFFiltroCep*>(dlg)};
      j.d->show();
      j.d->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(j.d));
      roteiroJanela(j);
      // A script that leaves the dialog open counts as a cancel, so PBuscaEndereco returns instead
      // of waiting.
      if (j.d->isVisible()) j.d->reject();
      return j.d->result();
    });
    return PBuscaEndereco();
  }
  // Puts the address on one line for comparison; "||||" is an address with nothing chosen.
  static QString juntos(const REndereco& e) { return QStringList({e.Rua, e.Bairro, e.CodCidade, e.Estado, e.Cep}).join('|'); }

  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST_F(FiltroCep, AbreComMGEOkListaMGPorRuaEEnterNaGradeDevolveEmMaiusculas)
{
  const REndereco e = busca([&](TJanelaFiltroCepTeste& j) {
    EXPECT_EQ(j.d->windowTitle(), "Filtro de CEP");
    EXPECT_EQ(j.edit("EdtEstado")->text(), "MG");
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtRua"));
    EXPECT_FALSE(j.botao("BtVoltar")->isVisible());
    EXPECT_TRUE(j.ordem("Rua")->isChecked());
    // OK is pressed on the untouched form, so "MG" is the only filter. Row 32210161 stays out
    // because its state is stored as "mg".
    QTest::mouseClick(j.botao("BtOk"), Qt::LeftButton);
    EXPECT_EQ(j.ceps(), QStringList({"30110000", "30130000", "32210170", "36000000"})) << "state MG, street order";
    EXPECT_EQ(QApplication::focusWidget(), j.grade());
    QStringList titulos;
    for (int c = 0; c < j.grade()->model()->columnCount(); ++c)
      titulos << j.grade()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"RUA", "BAIRRO", "CIDADE", "UF", "CEP"}));
    // Focus is already on the grid: Down moves from the first row to the second, 30130000, and
    // Enter there chooses it.
    j.tecla(Qt::Key_Down);
    j.tecla(Qt::Key_Return);
  });
  EXPECT_EQ(juntos(e), "AVENIDA AMAZONAS|CENTRO|00002|MG|30130000");
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

// The five filters, the order chosen and the codes expected, joined by '|'; an empty ceps means
// that no row may be shown.
struct TCasoFiltroCep {
  const char* nome;
  const char* rua;
  const char* bairro;
  const char* cidade;
  const char* estado;
  const char* cep;
  const char* ordem;
  const char* ceps; // the rows shown, in order
};

class FiltroCepFiltros : public FiltroCep, public ::testing::WithParamInterface<TCasoFiltroCep> {};

TEST_P(FiltroCepFiltros, CadaFiltroPreenchidoEUmPrefixo)
{
  const TCasoFiltroCep& c = GetParam();
  busca([&](TJanelaFiltroCepTeste& j) {
    j.preenche(c.rua, c.bairro, c.cidade, c.estado, c.cep);
    // Set from code before any search, so the order must be remembered and used by the search that
    // OK starts.
    j.ordem(c.ordem)->setChecked(true);
    EXPECT_FALSE(j.d->consultaAberta()) << "choosing an order before any search searches nothing";
    QTest::mouseClick(j.botao("BtOk"), Qt::LeftButton);
    EXPECT_EQ(j.ceps().join('|'), QString::fromUtf8(c.ceps));
  });
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

// Each filter matches the start of its column: "AVENIDA A" finds two streets, "AMAZONAS" none, as
// it stands mid-name. Quotes are plain text and match nothing. Ordered by state, prefix 3221 gives
// 32210170 before 32210161, since "MG" sorts ahead of "mg".
INSTANTIATE_TEST_SUITE_P(
  Casos, FiltroCepFiltros,
  ::testing::Values(
    TCasoFiltroCep{"TodosEmBrancoListaATabela", "", "", "", "", "", "CEP",
                   "01001000|30110000|30130000|32210161|32210170|36000000"},
    TCasoFiltroCep{"SoEspacosContamComoBranco", "  ", "", " ", "", "", "CEP",
                   "01001000|30110000|30130000|32210161|32210170|36000000"},
    TCasoFiltroCep{"RuaPeloInicio", "AVENIDA A", "", "", "MG", "", "Rua", "30110000|30130000"},
    TCasoFiltroCep{"BairroPorCidade", "", "CENTRO", "", "", "", "Cidade", "30130000|36000000"},
    TCasoFiltroCep{"CidadeEEstado", "", "", "CONTAGEM", "MG", "", "Rua", "32210170"},
    TCasoFiltroCep{"CepPeloInicioPorEstado", "", "", "", "", "3221", "Estado", "32210170|32210161"},
    TCasoFiltroCep{"OrdemPorBairro", "", "", "", "MG", "", "Bairro", "30130000|36000000|30110000|32210170"},
    TCasoFiltroCep{"MeioDoNomeNaoServe", "AMAZONAS", "", "", "", "", "Rua", ""},
    TCasoFiltroCep{"AspasSaoTexto", "X' OR '1'='1", "", "", "", "", "Rua", ""},
    TCasoFiltroCep{"AspasDuplasSaoTexto", "\" OR \"1\"=\"1", "", "", "", "", "Rua", ""}),
  [](const ::testing::TestParamInfo<TCasoFiltroCep>& i) { return std::string(i.param.nome); });

TEST_F(FiltroCep, MudarAOrdemRefazABuscaAberta)
{
  busca([&](TJanelaFiltroCepTeste& j) {
    j.preenche("", "", "", "MG", "");
    QTest::mouseClick(j.botao("BtOk"), Qt::LeftButton);
    EXPECT_EQ(j.ceps().join('|'), "30110000|30130000|32210170|36000000");
    // For the MG rows the street order and the CEP order are the same, so this step shows that the
    // rows survive the change; the Bairro order below is the one that moves them.
    QTest::mouseClick(j.ordem("CEP"), Qt::LeftButton);
    EXPECT_EQ(j.ceps().join('|'), "30110000|30130000|32210170|36000000");
    QTest::mouseClick(j.ordem("Bairro"), Qt::LeftButton);
    EXPECT_EQ(j.ceps().join('|'), "30130000|36000000|30110000|32210170");
  });
}

TEST_F(FiltroCep, EscolhaDevolveMaiusculasECidadeDoEstadoDaLinha)
{
  struct Caso {
    const char* cep;
    const char* esperado;
  };
  // In turn: a mixed-case row returned in capitals with code 00001 and not the 00004 of the other
  // CONTAGEM, a city that is not registered, and a row from another state. The "AV" in the first
  // row's TIPOLOC does not enter the street.
  for (const Caso& c : {Caso{"32210161", "RUA DAS ACACIAS|CENTRO|00001|MG|32210161"},
                        Caso{"36000000", "RUA X|CENTRO||MG|36000000"},
                        Caso{"01001000", "PRACA DA SE|SE|00003|SP|01001000"}}) {
    SCOPED_TRACE(c.cep);
    const REndereco e = busca([&](TJanelaFiltroCepTeste& j) {
      // The state is blanked as well; with the initial "MG" the rows stored as "mg" and "SP" would
      // not be found.
      j.preenche("", "", "", "", c.cep);
      QTest::mouseClick(j.botao("BtOk"), Qt::LeftButton);
      ASSERT_EQ(j.ceps().size(), 1);
      // visualRect gives viewport coordinates, so the clicks are sent to the viewport and not to
      // the grid itself.
      const QRect celula = j.grade()->visualRect(j.grade()->model()->index(0, 0));
      QTest::mouseClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
      EXPECT_TRUE(j.d->isVisible()) << "a single click does not choose";
      QTest::mouseDClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
    });
    EXPECT_EQ(juntos(e), c.esperado);
  }
}

TEST_F(FiltroCep, EnterNumResultadoVazioNaoFecha)
{
  const REndereco e = busca([&](TJanelaFiltroCepTeste& j) {
    j.preenche("NADA", "", "", "", "");
    QTest::mouseClick(j.botao("BtOk"), Qt::LeftButton);
    EXPECT_TRUE(j.ceps().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j.grade());
    j.tecla(Qt::Key_Return);
    EXPECT_TRUE(j.d->isVisible());
    // Without a position the double click falls in the middle of the viewport, where an empty grid
    // has no row to choose.
    QTest::mouseDClick(j.grade()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(j.d->isVisible());
  });
  EXPECT_EQ(juntos(e), "||||");
}

TEST_F(FiltroCep, PrimeiroEscLimpaOsFiltrosESegundoCancela)
{
  const REndereco e = busca([&](TJanelaFiltroCepTeste& j) {
    j.edit("EdtRua")->setFocus();
    // Real key presses are needed here, as the point is that lower-case typing turns into
    // capitals.
    QTest::keyClicks(j.edit("EdtRua"), "avenida");
    EXPECT_EQ(j.edit("EdtRua")->text(), "AVENIDA") << "typed in capitals";
    j.tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtBairro"));
    j.tecla(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtRua"));
    QTest::mouseClick(j.botao("BtOk"), Qt::LeftButton);
    EXPECT_EQ(j.ceps().size(), 2);
    // The code is filled in after the search, so Esc has to clear both a filter already used and
    // one not yet searched.
    j.edit("EdtCep")->setText("30");
    j.tecla(Qt::Key_Escape);
    EXPECT_TRUE(j.d->isVisible());
    EXPECT_EQ(j.edit("EdtRua")->text(), "");
    EXPECT_EQ(j.edit("EdtCep")->text(), "");
    EXPECT_EQ(j.edit("EdtEstado")->text(), "MG") << "the state keeps its text";
    EXPECT_FALSE(j.d->consultaAberta());
    EXPECT_EQ(j.grade()->dados()->RecordCount(), 0);
    // With the filters cleared and the search closed, the same key now closes the dialog, and the
    // caller gets an empty address.
    j.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j.d->isVisible());
  });
  EXPECT_EQ(juntos(e), "||||");
}

TEST_F(FiltroCep, LimparEsvaziaFiltrosEGradeEDicaDoCepSoComFoco)
{
  busca([&](TJanelaFiltroCepTeste& j) {
    auto* dica = j.d->findChild<QLabel*>("LCep");
    ASSERT_NE(dica, nullptr);
    EXPECT_EQ(dica->text(), "(Sem Dígito). Ex.: 32210161");
    EXPECT_FALSE(dica->isVisible());
    // The hint follows the focus: hidden on opening, shown on entering the CEP field, and hidden
    // again once Enter leaves it.
    j.edit("EdtCep")->setFocus();
    EXPECT_TRUE(dica->isVisible());
    QTest::keyClicks(j.edit("EdtCep"), "3011");
    j.tecla(Qt::Key_Return);
    EXPECT_FALSE(dica->isVisible());
    // The filters add up: CEP from "3011", district from "FUNC" and state MG leave just 30110000.
    j.edit("EdtBairro")->setText("FUNC");
    QTest::mouseClick(j.botao("BtOk"), Qt::LeftButton);
    EXPECT_EQ(j.ceps(), QStringList({"30110000"}));
    // The button clears as the first Esc does, keeping the state, and also puts the focus back on
    // the street field for a new search.
    QTest::mouseClick(j.botao("BtLimpar"), Qt::LeftButton);
    EXPECT_EQ(j.edit("EdtBairro")->text(), "");
    EXPECT_EQ(j.edit("EdtCep")->text(), "");
    EXPECT_EQ(j.edit("EdtEstado")->text(), "MG");
    EXPECT_EQ(j.grade()->dados()->RecordCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), j.edit("EdtRua"));
  });
}
