// The customer register filled from the CPF/CNPJ web service (a local HTTPS
// server with the service's fixtures) and the tab "Produtor Rural", on a real
// database, driven offscreen.
#include "UCadClieTeste.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include "core/consultas/UConsultaCnpj.h"
#include "core/controles/UComboLookup.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An answer of the service for the CNPJ 11.222.333/0001-81, with the
// situation, the city and the phones given.
QByteArray respostaCnpjCpfCnpj(const char* situacao, const char* municipio, const char* telefones)
{
  return QStringLiteral(R"({"cnpj":"11222333000181","razaoSocial":"TRANSPORTES RAPIDOS LTDA","nomeFantasia":"RAPIDAO",)"
                        R"("endereco":{"tipoLogradouro":"RUA","logradouro":"DAS FLORES","numero":"100",)"
                        R"("complemento":"SALA 2","cep":"13045-210","bairro":"CENTRO","municipio":"%1","uf":"SP"},)"
                        R"("email":"contato@rapidos.com.br","telefones":[%2],"situacao":"%3"})")
    .arg(municipio, telefones, situacao)
    .toUtf8();
}

class CpfCnpjCadClie : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    for (const char* sql : {
           "update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
           "update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)",
           "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('03509', 'CAMPINAS', 'SP', '3509502')",
           "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('01001', 'CONTAGEM', 'MG', '3118601')",
           "delete from PARAFAT", "insert into PARAFAT (BLOQUEIACPFCGC, VENDEAGROTOXICOS) values (null, 'S')",
           teste::kSemGuardaParatlm, "delete from PARATLM", "insert into PARATLM (VALIDADECADASTRO) values (0)"})
      executar(sql);
    certificado = FGeraCertificado(pasta.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificado);
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    qputenv("ORVALIS_CPFCNPJ_URL", (servidor->url() + "/CpfCnpjAPI").toUtf8());
    qputenv("ORVALIS_CPFCNPJ_CHAVE", "chave-de-teste-com-26-cars");
    TCPFCNPJService::getInstancia()->setToken("tk-teste");
  }
  void TearDown() override
  {
    qunsetenv("ORVALIS_REST_CA");
    qunsetenv("ORVALIS_CPFCNPJ_URL");
    qunsetenv("ORVALIS_CPFCNPJ_CHAVE");
    TCPFCNPJService::getInstancia()->setToken({});
    CadastroCliente::TearDown();
  }
  void inclui(const char* tipo, const char* numero)
  {
    abreClie();
    bt("BtInc")->click();
    u()->CodTipoPes->setText(tipo);
    u()->CGCCPF->setText(numero);
  }
  QStringList textos(std::initializer_list<QLineEdit*> campos) const
  {
    QStringList r;
    for (QLineEdit* e : campos) r << e->text();
    return r;
  }
  QStringList caminhos() const
  {
    QStringList r;
    for (const auto& q : servidor->requisicoes()) r << q.caminho;
    return r;
  }

  QTemporaryDir pasta;
  TCertificadoTeste certificado;
  std::unique_ptr<TServidorHttpTeste> servidor;
};

// ------------------------------------------------------------------ company

struct TCasoCnpjCadClie {
  const char* nome;
  const char* situacao;
  const char* municipio;
  const char* telefones;
  bool enderecoUnico;
  QStringList mensagens;
  QStringList telefonesDepois;  // Fone, PrefixCelular, Celular
  const char* cidade;           // CodCidade afterwards
  const char* cobranca;         // EnderecoCob afterwards
};

class CnpjCadClie : public CpfCnpjCadClie, public ::testing::WithParamInterface<TCasoCnpjCadClie> {};

TEST_P(CnpjCadClie, PreencheAJanela)
{
  const TCasoCnpjCadClie& c = GetParam();
  servidor->responde(200, "application/json", respostaCnpjCpfCnpj(c.situacao, c.municipio, c.telefones));
  inclui("J", "11.222.333/0001-81");
  u()->Fone->setText("1100000000");
  u()->CodCidade->setText("01001");
  u()->EnderecoCob->setText("RUA ANTIGA");
  u()->EnderecoUnico->setChecked(c.enderecoUnico);
  novasMensagens();
  u()->btnRecuperaCPFCNPJ->click();
  EXPECT_EQ(caminhos(), QStringList{"/CpfCnpjAPI/v1/person/cnpj/11222333000181"});
  QStringList esperadas;
  for (const QString& m : c.mensagens) esperadas << QString::fromUtf8(m.toUtf8());
  EXPECT_EQ(novasMensagens(), esperadas);
  EXPECT_EQ(textos({u()->Nome, u()->NomeFantasia, u()->Endereco, u()->edtNumero, u()->edtComplemento, u()->Bairro,
                    u()->Estado, u()->Cep, u()->EMail}),
            QStringList({"TRANSPORTES RAPIDOS LTDA", "RAPIDAO", "RUA DAS FLORES", "100", "SALA 2", "CENTRO", "SP",
                         "13045210", "contato@rapidos.com.br"}));
  EXPECT_EQ(textos({u()->Fone, u()->PrefixCelular, u()->Celular}), c.telefonesDepois);
  EXPECT_EQ(u()->CodCidade->text(), c.cidade);
  EXPECT_EQ(u()->EnderecoCob->text(), c.cobranca);
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, CnpjCadClie,
  ::testing::Values(
    TCasoCnpjCadClie{"AtivaComDoisTelefones", "ATIVA", "Campinas",
                     R"j({"ddd":"(19)","numero":"3333-4444"},{"ddd":"19","numero":"999998888"})j", false, {},
                     {"1933334444", "19", "999998888"}, "03509", "RUA ANTIGA"},
    // A second phone as received, whole in its fields (area code of 4, number of 14).
    TCasoCnpjCadClie{"SegundoTelefoneInteiro", "ATIVA", "Campinas",
                     R"j({"ddd":"19","numero":"3333-4444"},{"ddd":"(19)","numero":"(19)99999-8888"})j", false, {},
                     {"1933334444", "(19)", "(19)99999-8888"}, "03509", "RUA ANTIGA"},
    TCasoCnpjCadClie{"InaptaAvisaEPreenche", "INAPTA", "CAMPINAS", R"({"ddd":"19","numero":"33334444"})", false,
                     {"A situação do CNPJ informado está 'Inativo'.\r(Suspenso, Inapto, Baixada ou Nula) e pode ter sua "
                      "nfe rejeitada junto a SEFAZ.\r Certifique que o CNPJ digitado está correto."},
                     {"1933334444", "", ""}, "03509", "RUA ANTIGA"},
    TCasoCnpjCadClie{"SemTelefoneCidadeDesconhecidaEnderecoUnico", "ATIVA", "ATLANTIDA", "", true, {},
                     {"1100000000", "", ""}, "01001", ""}),
  [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CpfCnpjCadClie, FalhaDoServicoEAviso)
{
  servidor->responde(500, "text/html", "<html>erro</html>");
  inclui("J", "11222333000181");
  novasMensagens();
  u()->btnRecuperaCPFCNPJ->click();
  const QStringList vistas = novasMensagens();
  ASSERT_EQ(vistas.size(), 1);
  EXPECT_TRUE(vistas.first().startsWith("Erro ao obter os dados do CNPJ:\r")) << vistas.first().toStdString();
  EXPECT_EQ(u()->Nome->text(), "");
}

// ------------------------------------------------------------------ person

TEST_F(CpfCnpjCadClie, PessoaSemNascimentoNaoPerguntaNada)
{
  inclui("F", "12345678909");
  novasMensagens();
  u()->btnRecuperaCPFCNPJ->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Para usar essa funcionalidade para pessoa física, é \r"
                                                            "necessário informar um CPF e uma data de nascimento válidos.")});
  EXPECT_TRUE(servidor->requisicoes().isEmpty());
  EXPECT_EQ(foco(), u()->Dt_Nascimento);
}

TEST_F(CpfCnpjCadClie, PessoaComNascimentoTrazNomeEData)
{
  servidor->responde(200, "application/json",
                     R"({"cpf":"12345678909","nome":"MARIA SILVA","dataNascimento":"1980-03-07","situacaoCadastral":"REGULAR"})");
  inclui("F", "12345678909");
  u()->Dt_Nascimento->setText("07/03/1980");
  novasMensagens();
  u()->btnRecuperaCPFCNPJ->click();
  ASSERT_EQ(servidor->requisicoes().size(), 1);
  EXPECT_TRUE(servidor->requisicoes().first().caminho.contains("12345678909"));
  EXPECT_TRUE(servidor->requisicoes().first().caminho.contains("1980-03-07") ||
              servidor->requisicoes().first().corpo.contains("1980-03-07"));
  EXPECT_EQ(textos({u()->Nome, u()->Dt_Nascimento}), QStringList({"MARIA SILVA", "07/03/1980"}));
  EXPECT_EQ(novasMensagens(), QStringList{});
}

TEST_F(CpfCnpjCadClie, SemTipoDePessoaPedeOTipo)
{
  inclui("", "");
  novasMensagens();
  u()->btnRecuperaCPFCNPJ->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Informe primeiro se o cadastro é de uma pessoa Física ou Jurídica.")});
  EXPECT_TRUE(servidor->requisicoes().isEmpty());
}

TEST(ConverteDataISOCadClie, DataOuErro)
{
  EXPECT_EQ(TFCadClie::FConverteDataISO("1980-03-07"), "07/03/1980");
  EXPECT_THROW(TFCadClie::FConverteDataISO("07/03/1980"), EErro);
}

// ------------------------------------------------------------------ rural producer

class RuralCadClie : public CpfCnpjCadClie {
protected:
  void sai(QLineEdit* campo, const QString& texto)
  {
    campo->setFocus();
    campo->setText(texto);
    tecla(Qt::Key_Return, "\r");
  }
};

// A legal person: ticking the reseller box closes the property group (the
// producer group stays closed, as the person type left it) and empties both.
TEST_F(RuralCadClie, RevendedorEsvaziaEDesabilitaAPropriedade)
{
  inclui("J", "");
  ASSERT_TRUE(abaVisivel(u()->TabProdRural));
  u()->EnderecoPR->setText("SITIO BOM");
  u()->NomeProp->setText("FAZENDA");
  u()->EstadoProp->setText("SP");
  u()->ckRevendedor->click();
  EXPECT_TRUE(u()->ckRevendedor->isChecked());
  EXPECT_FALSE(u()->EnderecoPR->isEnabled());
  EXPECT_FALSE(u()->NomeProp->isEnabled());
  EXPECT_EQ(QStringList({u()->EnderecoPR->text(), u()->NomeProp->text(), u()->EstadoProp->text()}),
            QStringList({"", "", ""}));
  u()->ckRevendedor->click();
  EXPECT_TRUE(u()->NomeProp->isEnabled());
  EXPECT_FALSE(u()->EnderecoPR->isEnabled());
}

// The property's city list, last of the tab, left with Tab goes on to the
// contacts; left with Enter, its city is checked first.
TEST_F(RuralCadClie, CidadeDaPropriedadeSegueParaOsContatos)
{
  for (const int saida : {Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(saida);
    inclui("F", "");
    u()->EstadoProp->setText("SP");
    u()->PageCliente->setCurrentWidget(u()->TabProdRural);
    u()->MostraCidadeProp->setFocus(Qt::TabFocusReason);
    novasMensagens();
    if (saida == Qt::Key_Tab) {
      tecla(Qt::Key_Tab, "\t");
      EXPECT_EQ(u()->PageCliente->currentWidget(), u()->Contatos);
      EXPECT_EQ(foco(), u()->GridContatos);
    } else {
      u()->CodCidadeProp->setText("1001");  // a city of another state
      u()->MostraCidadeProp->setFocus(Qt::TabFocusReason);
      tecla(Qt::Key_Return, "\r");
      EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cidade não cadastrada.")});
      EXPECT_EQ(u()->CodCidadeProp->text(), "");
    }
    mensagens->responder(true);
    bt("BtCancelar")->click();
  }
}

// The person type typed in turn (the reseller box ticked, where it can be,
// after the first): a natural person is never a pesticide reseller, a legal
// person has no producer's home address.
struct TCasoTipoRuralCadClie {
  const char* nome;
  QStringList tipos;
  bool revendedor, revendedorHabilitado, produtorHabilitado, propriedadeHabilitada;
};

class TipoPessoaRuralCadClie : public RuralCadClie, public ::testing::WithParamInterface<TCasoTipoRuralCadClie> {};

TEST_P(TipoPessoaRuralCadClie, RevendedorEEnderecoDoProdutor)
{
  const TCasoTipoRuralCadClie& c = GetParam();
  abreClie();
  bt("BtInc")->click();
  ASSERT_TRUE(abaVisivel(u()->TabProdRural));
  for (int i = 0; i < c.tipos.size(); ++i) {
    u()->CodTipoPes->setFocus();
    u()->CodTipoPes->selectAll();
    digita(c.tipos[i]);
    if (i == 0 && u()->ckRevendedor->isEnabled()) u()->ckRevendedor->click();
  }
  EXPECT_EQ(u()->ckRevendedor->isChecked(), c.revendedor);
  EXPECT_EQ(u()->ckRevendedor->isEnabled(), c.revendedorHabilitado);
  for (QWidget* w : std::initializer_list<QWidget*>{u()->grpProdutor, u()->EnderecoPR, u()->CEPPR})
    EXPECT_EQ(w->isEnabled(), c.produtorHabilitado) << w->objectName().toStdString();
  EXPECT_EQ(u()->NomeProp->isEnabled(), c.propriedadeHabilitada);
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, TipoPessoaRuralCadClie,
  ::testing::Values(TCasoTipoRuralCadClie{"Fisica", {"F"}, false, false, true, true},
                    TCasoTipoRuralCadClie{"Juridica", {"J"}, true, true, false, false},
                    TCasoTipoRuralCadClie{"RevendedorJuridicoViraFisico", {"J", "F"}, false, false, true, true},
                    TCasoTipoRuralCadClie{"FisicaViraJuridica", {"F", "J"}, false, true, false, true}),
  [](const auto& info) { return std::string(info.param.nome); });

// A natural person stored as a reseller (before the rule) is shown for
// alteration with the box unticked and closed, so that it is saved right.
TEST_F(RuralCadClie, FisicaGuardadaComoRevendedorNaAlteracao)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, REVENDAGROTOXICO, ESTADO, CODCIDADE) values "
           "('00000031', 'JOSE PRODUTOR', 'F', '12345678909', 'S', 'SP', '03509')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, REVENDAGROTOXICO, ESTADO, CODCIDADE) values "
           "('00000032', 'AGRO LTDA', 'J', '11222333000181', 'S', 'SP', '03509')");
  abreClie();
  const struct {
    const char* codigo;
    bool revendedor, revendedorHabilitado, produtorHabilitado;
  } casos[] = {{"31", false, false, true}, {"32", true, true, false}};
  for (const auto& c : casos) {
    bt("BtAlt")->click();
    u()->CodCliente->setFocus();
    digita(c.codigo);
    tecla(Qt::Key_Return, "\r");
    ASSERT_TRUE(u()->Nome->isEnabled()) << c.codigo;
    EXPECT_EQ(u()->ckRevendedor->isChecked(), c.revendedor) << c.codigo;
    EXPECT_EQ(u()->ckRevendedor->isEnabled(), c.revendedorHabilitado) << c.codigo;
    EXPECT_EQ(u()->EnderecoPR->isEnabled(), c.produtorHabilitado) << c.codigo;
    mensagens->responder(true);
    bt("BtCancelar")->click();
  }
}

struct TCasoRuralCadClie {
  const char* nome;
  const char* campo;
  const char* texto;
  const char* estado;  // the group's state
  const char* mensagem;
  const char* depois;
};

class CamposRuralCadClie : public RuralCadClie, public ::testing::WithParamInterface<TCasoRuralCadClie> {};

TEST_P(CamposRuralCadClie, SaidaComEnter)
{
  const TCasoRuralCadClie& c = GetParam();
  inclui("F", "");
  u()->EstadoPR->setText(c.estado);
  u()->EstadoProp->setText(c.estado);
  QLineEdit* e = ed(c.campo);
  novasMensagens();
  sai(e, c.texto);
  const QString esperada = QString::fromUtf8(c.mensagem);
  EXPECT_EQ(novasMensagens(), esperada.isEmpty() ? QStringList{} : QStringList{esperada});
  EXPECT_EQ(e->text(), c.depois);
  if (!esperada.isEmpty()) {
    EXPECT_EQ(foco(), e);
    EXPECT_EQ(u()->PageCliente->currentWidget(), u()->TabProdRural);
  }
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, CamposRuralCadClie,
  ::testing::Values(TCasoRuralCadClie{"CepDeCincoDigitos", "CEPPR", "13045", "SP", "CEP do produtor rural inválido.", "13045"},
                    TCasoRuralCadClie{"CepVazio", "CEPPR", "", "SP", "", ""},
                    TCasoRuralCadClie{"CepCompleto", "CEPPR", "13045210", "SP", "", "13045210"},
                    TCasoRuralCadClie{"EstadoDesconhecido", "EstadoPR", "XX", "", "Estado não cadastrado.", ""},
                    TCasoRuralCadClie{"CidadeDeOutroEstado", "CodCidadeProp", "1001", "SP", "Cidade não cadastrada.", ""},
                    TCasoRuralCadClie{"CidadeDoEstado", "CodCidadePR", "3509", "SP", "", "03509"}),
  [](const auto& info) { return std::string(info.param.nome); });

} // namespace
