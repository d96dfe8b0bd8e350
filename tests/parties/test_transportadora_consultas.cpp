// The carrier register filled from outside, against a local HTTPS server and
// a real database: the address of a postal code from the web service or from
// the table CEP, and the company data of a CNPJ (situation, missing phones,
// errors of the service).
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/consultas/UConsultaCnpj.h"
#include "parties/transportadoras/UFCadTrans.h"
#include "registers/master/UFrmCadastro.h"
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QByteArray kTranspRespostaCnpj = R"({
  "cnpj": "11222333000181", "razaoSocial": "Transportes Rápidos Ltda",
  "endereco": {"tipoLogradouro": "RUA", "logradouro": "DAS FLORES", "numero": "100", "cep": "32210-161",
               "bairro": "CENTRO", "municipio": "CONTAGEM", "uf": "MG"},
  "email": "contato@rapidos.com.br",
  "telefones": [{"ddd": "31", "numero": "3333-4444"}],
  "situacao": "%SITUACAO%"})";

class ConsultasTransp : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    certificado = FGeraCertificado(pasta.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificado);
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    qputenv("ORVALIS_CEP_URL", (servidor->url() + "/api").toUtf8());
    qputenv("ORVALIS_CPFCNPJ_URL", (servidor->url() + "/CpfCnpjAPI").toUtf8());
    qputenv("ORVALIS_CPFCNPJ_CHAVE", "chave-de-teste-com-26-cars");
    TCPFCNPJService::getInstancia()->setToken("tk");
    for (const char* sql :
         {"update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
          "update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03118', 'Contagem', 'MG')",
          "insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('13045210', 'R', 'DAS FLORES', "
          "'JARDIM EUROPA', 'CAMPINAS', 'SP')",
          "insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('13045220', null, 'RUA DOS IPES', "
          "'CENTRO', 'CAMPINAS', 'SP')",
          "insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('13045230', '  ', 'AV BRASIL', "
          "'CENTRO', 'CAMPINAS', 'SP')"}) {
      if (QByteArray(sql).startsWith("insert into CEP") &&
          valor("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'CEP'").toInt() == 0)
        executar("create table CEP (CEP varchar(8), TIPOLOC varchar(7), RUA varchar(60), BAIRRO1 varchar(40), "
                 "CIDADE varchar(40), UF varchar(2))");
      executar(sql);
    }
    abre<TFCadTrans>([] { return FJanelaUnica<TFCadTrans>(); });
    bt("BtInc")->click();
  }
  void TearDown() override
  {
    for (const char* v : {"ORVALIS_REST_CA", "ORVALIS_CEP_URL", "ORVALIS_CPFCNPJ_URL", "ORVALIS_CPFCNPJ_CHAVE"}) qunsetenv(v);
    TCPFCNPJService::getInstancia()->setToken({});
    TesteCadastro::TearDown();
  }
  TFCadTrans* j() const { return static_cast<TFCadTrans*>(janela.data()); }
  void buscaCep(const QString& cep)
  {
    ed("Cep")->setText(cep);
    janela->findChild<QToolButton*>("BtBuscaCep")->click();
  }
  QString endereco() const
  {
    QStringList r;
    for (const char* c : {"Endereco", "Numero", "Bairro", "Estado", "CodCidade", "Cep"}) r << ed(c)->text();
    return r.join('|');
  }
  void servicoCep(bool ligado)
  {
    executar("delete from PARACAD");
    executar(QStringLiteral("insert into PARACAD (BUSCACEPBRASILAPI) values (%1)").arg(ligado ? 1 : 0));
  }

  QTemporaryDir pasta;
  TCertificadoTeste certificado;
  std::unique_ptr<TServidorHttpTeste> servidor;
};

TEST_F(ConsultasTransp, CepPeloServicoPreencheEndereco)
{
  servicoCep(true);
  servidor->responde(200, "application/json",
                     R"({"cep":"13045210","state":"SP","city":"Campinas","neighborhood":"Jardim Europa",)"
                     R"("street":"Avenida Brasil"})");
  ed("Numero")->setText("99");
  buscaCep("13045-210");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(endereco(), "AVENIDA BRASIL||JARDIM EUROPA|SP|03509|13045210");
  EXPECT_EQ(foco(), ed("Numero"));
  ASSERT_EQ(servidor->requisicoes().size(), 1);
}

TEST_F(ConsultasTransp, ServicoSemRespostaUsaATabelaEmSilencio)
{
  servicoCep(true);
  servidor->responde(404, "application/json", R"({"name":"CepPromiseError","message":"CEP nao encontrado"})");
  buscaCep("13045210");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(endereco(), "R. DAS FLORES||JARDIM EUROPA|SP|03509|13045210");
}

struct TCasoCepTabelaTransp {
  const char* cep;
  const char* endereco;  // Endereco|Numero|Bairro|Estado|CodCidade|Cep
  QStringList mensagens;
};

class CepTabelaTransp : public ConsultasTransp, public ::testing::WithParamInterface<TCasoCepTabelaTransp> {};

TEST_P(CepTabelaTransp, ServicoDesligadoLeSoATabela)
{
  servicoCep(false);
  buscaCep(GetParam().cep);
  EXPECT_EQ(novasMensagens(), GetParam().mensagens);
  EXPECT_EQ(endereco(), GetParam().endereco);
  EXPECT_TRUE(servidor->requisicoes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, CepTabelaTransp,
  ::testing::Values(TCasoCepTabelaTransp{"13045210", "R. DAS FLORES||JARDIM EUROPA|SP|03509|13045210", {}},
                    TCasoCepTabelaTransp{"13045220", "RUA DOS IPES||CENTRO|SP|03509|13045220", {}},
                    TCasoCepTabelaTransp{"13045230", "AV BRASIL||CENTRO|SP|03509|13045230", {}},
                    TCasoCepTabelaTransp{"99999999", "|||||99999999", {QString::fromUtf8("CEP não encontrado.")}}));

struct TCasoCnpjTransp {
  const char* nome;
  int status;
  QByteArray corpo;
  QStringList mensagens;
  const char* campos;  // Nome|Endereco|Numero|Bairro|Estado|CodCidade|Cep|Email|Fone
};

class CnpjTransp : public ConsultasTransp, public ::testing::WithParamInterface<TCasoCnpjTransp> {};

TEST_P(CnpjTransp, PreencheOuAvisa)
{
  servidor->responde(GetParam().status, "application/json", GetParam().corpo);
  ed("TipoPessoa")->setText("J");
  ed("CGCCPF")->setText("11222333000181");
  bt("btnRecuperaCPFCNPJ")->click();
  EXPECT_EQ(novasMensagens(), GetParam().mensagens);
  QStringList r;
  for (const char* c : {"Nome", "Endereco", "Numero", "Bairro", "Estado", "CodCidade", "Cep", "Email", "Fone"})
    r << ed(c)->text();
  EXPECT_EQ(r.join('|'), GetParam().campos);
  EXPECT_EQ(contagem("select count(*) from TRANSPT"), 0);  // a look-up never writes
}

const char* const kTranspCamposCnpj =
  "TRANSPORTES RAPIDOS LTDA|RUA DAS FLORES|100|CENTRO|MG|03118|32210161|contato@rapidos.com.br|(31)3333-4444";

INSTANTIATE_TEST_SUITE_P(
  Tabela, CnpjTransp,
  ::testing::Values(
    TCasoCnpjTransp{"Ativa", 200, QByteArray(kTranspRespostaCnpj).replace("%SITUACAO%", "ATIVA"), {}, kTranspCamposCnpj},
    TCasoCnpjTransp{"Inapta", 200, QByteArray(kTranspRespostaCnpj).replace("%SITUACAO%", "INAPTA"),
                    {QString::fromUtf8("A situação do CNPJ informado está 'Inativo'.\r(Suspenso, Inapto, Baixada ou "
                                       "Nula) e pode ter sua nfe rejeitada junto a SEFAZ.\r Certifique que o CNPJ "
                                       "digitado está correto.")},
                    kTranspCamposCnpj},
    // The number as the service gives it, letters and signs included.
    TCasoCnpjTransp{"SemNumero", 200,
                    QByteArray(kTranspRespostaCnpj).replace("%SITUACAO%", "ATIVA").replace(R"("numero": "100")",
                                                                                           R"("numero": "S/N")"),
                    {},
                    "TRANSPORTES RAPIDOS LTDA|RUA DAS FLORES|S/N|CENTRO|MG|03118|32210161|contato@rapidos.com.br|"
                    "(31)3333-4444"},
    TCasoCnpjTransp{"SemTelefones", 200,
                    QByteArray(kTranspRespostaCnpj)
                      .replace("%SITUACAO%", "ATIVA")
                      .replace(R"([{"ddd": "31", "numero": "3333-4444"}])", "[]"),
                    {}, "||||||||"},
    TCasoCnpjTransp{"ErroDoServico", 500, R"({"mensagem":"Servico indisponivel"})",
                    {"Erro ao obter os dados do CNPJ:\rServico indisponivel"}, "||||||||"}),
  [](const ::testing::TestParamInfo<TCasoCnpjTransp>& i) { return std::string(i.param.nome); });

TEST_F(ConsultasTransp, BotaoCnpjPeloTipoDePessoa)
{
  // Only a legal person ("J") has the look-up: for "F" or no kind the user
  // cannot press it.
  ed("TipoPessoa")->setText("F");
  EXPECT_FALSE(teste::podeClicar(bt("btnRecuperaCPFCNPJ")));
  ed("TipoPessoa")->clear();
  EXPECT_FALSE(teste::podeClicar(bt("btnRecuperaCPFCNPJ")));
  EXPECT_TRUE(novasMensagens().isEmpty());
  ed("TipoPessoa")->setText("J");
  EXPECT_TRUE(bt("btnRecuperaCPFCNPJ")->isEnabled());
  bt("btnRecuperaCPFCNPJ")->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Para usar essa funcionalidade para pessoa jurídica, é \rnecessário "
                                          "informar um CNPJ válido.")});
  EXPECT_TRUE(servidor->requisicoes().isEmpty());
}

} // namespace
