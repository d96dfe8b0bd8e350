// The credit file's writes and reads on a real database: the customer a new
// file finds or creates (numbered through NCLIENTE), the file number, one
// transaction for all of it, two workstations saving at once, and the values
// that travel bound.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/clientes/regras/UGravacaoCliente.h"
#include "parties/fichacadastral/UFichaCadastral.h"
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

class GravacaoFichaCadastral : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000009', 'JA CLIENTE', "
             "'52998224725', 'F')");
  }
  TConexaoBanco* db() { return TConexoesPrograma::get()->DbOrvalis(); }
  TGravacaoFichaCadastral gravacao(const QString& codClienteEmp = {}, const QString& filial = "01",
                                   TConexaoBanco* conexao = nullptr)
  {
    TParametrosGravacaoCliente p;
    p.CodClienteEmp = codClienteEmp;
    return TGravacaoFichaCadastral(conexao ? conexao : db(), p, filial);
  }
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  QString linha(const QString& sql) { return linhas(sql).value(0, "<nenhuma>"); }
  static TFichaCadastral ficha(const QString& nome, const QString& cpf)
  {
    return {{"NOMECLI", nome},          {"CGCCPFCLI", cpf},        {"ENDERECORESCLI", "RUA UM"},
            {"NUMERORESCLI", "12"},     {"BAIRRORESCLI", "CENTRO"}, {"UFRESCLI", "SP"},
            {"CODCIDADERESCLI", "03509"}, {"CEPRESCLI", "13045210"}, {"TELEFONECLI", "1933334444"},
            {"CELULARCLI", "19988887777"}, {"EMAILCLI", "ana@x.com.br"}, {"DATANASCIMENTOCLI", QDate(1980, 5, 17)}};
  }
  static QString mensagemDe(const std::function<void()>& f)
  {
    try {
      f();
      return "(nenhum erro)";
    } catch (const EErro& e) {
      return e.mensagem();
    }
  }
};

// ------------------------------------------------------------- the customer

// A new person gets a customer numbered as the customer register numbers
// them, with the file's data (the cellular split into area code and number,
// the address also as billing and delivery address); a CPF a customer
// already has reuses that customer and writes nothing to CLIENTE.
TEST_F(GravacaoFichaCadastral, ClienteDaFicha)
{
  struct Caso {
    const char* nome;
    QString regra, filial, cpf;
    const char* contadorAntes;  // NCLIENTE row before, or none
    QString codigo;
    QString contador;           // the prefix's counter afterwards
    bool novo;
  };
  const Caso casos[] = {
    {"filial 03 com 41 clientes", "S", "03", "11144477735", "('03', 41)", "03000042", "03|42", true},
    {"sem contador do prefixo 00", "", "01", "11144477735", nullptr, "00000001", "00|1", true},
    {"códigos digitados numeram como 00", "M", "01", "11144477735", "('00', 7)", "00000008", "00|8", true},
    {"CPF de cliente existente", "S", "03", "52998224725", "('03', 41)", "00000009", "03|41", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("delete from FICHACADASTRAL");
    executar("delete from CLIENTE where CODCLIENTE <> '00000009'");
    executar("delete from NCLIENTE");
    if (c.contadorAntes) executar(QString("insert into NCLIENTE (CODEMPRESA, NUMEROCLIENTES) values %1").arg(c.contadorAntes));
    TFichaCadastral f = ficha("ANA D'AVILA", c.cpf);
    TGravacaoFichaCadastral::TInclusao r;
    ASSERT_EQ(mensagemDe([&] { r = gravacao(c.regra, c.filial).Incluir(f); }), "(nenhum erro)");
    EXPECT_EQ(r.codCliente, c.codigo);
    EXPECT_EQ(r.clienteNovo, c.novo);
    EXPECT_EQ(r.codFicha, 1);
    EXPECT_EQ(f.value("CODCLIENTE").toString(), c.codigo);
    EXPECT_EQ(linha("select CODEMPRESA, NUMEROCLIENTES from NCLIENTE"), c.contador);
    EXPECT_EQ(linha("select CODCLIENTE, CODFICHA, NOMECLI from FICHACADASTRAL"), c.codigo + "|1|ANA D'AVILA");
    if (c.novo)
      EXPECT_EQ(linha("select CODCLIENTE, NOME, PESSOA_FJ, DT_NASCIMENTO, CGCCPF, ENDERECO, NUMERO, BAIRRO, CODCIDADE, "
                      "ESTADO, CEP, FONE, PREFIXCELULAR, CELULAR, EMAIL, ENDERECOCOB, CODCIDADECOB, CEPENT, ESTADOENT "
                      "from CLIENTE where CODCLIENTE <> '00000009'"),
                c.codigo + "|ANA D'AVILA|F|17/05/1980|11144477735|RUA UM|12|CENTRO|03509|SP|13045210|(19)3333-4444|19|"
                           "988887777|ana@x.com.br|RUA UM|03509|13045210|SP");
    else
      EXPECT_EQ(linhas("select CODCLIENTE, NOME from CLIENTE"), QStringList{"00000009|JA CLIENTE"});
  }
}

// The file number is MAX(CODFICHA)+1 over the whole table.
TEST_F(GravacaoFichaCadastral, NumeroDaFicha)
{
  executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA) values ('00000003', 41)");
  TFichaCadastral f = ficha("JA CLIENTE", "52998224725");
  EXPECT_EQ(gravacao().Incluir(f).codFicha, 42);
  EXPECT_EQ(linhas("select CODCLIENTE, CODFICHA from FICHACADASTRAL order by CODFICHA"),
            (QStringList{"00000003|41", "00000009|42"}));
}

// A new customer's cellular: 8 characters are the number, 10 or more area
// code and number, any other length neither.
TEST_F(GravacaoFichaCadastral, CelularDoClienteNovo)
{
  const std::pair<QString, QString> casos[] = {
    {"88887777", "-|88887777"}, {"1988887777", "19|88887777"}, {"988887777", "-|-"}, {"", "-|-"}};
  for (const auto& [celular, esperado] : casos) {
    SCOPED_TRACE(celular.toStdString());
    executar("delete from FICHACADASTRAL");
    executar("delete from CLIENTE where CODCLIENTE <> '00000009'");
    TFichaCadastral f = ficha("ANA", "11144477735");
    f.insert("CELULARCLI", celular);
    gravacao().Incluir(f);
    EXPECT_EQ(linha("select PREFIXCELULAR, CELULAR from CLIENTE where CODCLIENTE <> '00000009'"), esperado);
  }
}

// The alteration writes the file and its customer together: the customer
// takes the file's data while its CPF/CNPJ is the file's former one, else
// only the person kind; a missing customer is answered.
TEST_F(GravacaoFichaCadastral, AlteracaoAtualizaOCliente)
{
  struct Caso {
    const char* nome;
    QString anterior;
    QString cliente;
    bool existe;
  };
  const Caso casos[] = {
    {"CPF anterior é o do cliente", "52998224725", "ANA NOVA|11222333000181|J|RUA UM", true},
    {"CPF anterior é outro", "11144477735", "JA CLIENTE|52998224725|J|-", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("delete from FICHACADASTRAL");
    executar("update CLIENTE set NOME = 'JA CLIENTE', CGCCPF = '52998224725', PESSOA_FJ = 'F', ENDERECO = null");
    executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI) values ('00000009', 3, 'JA CLIENTE')");
    TFichaCadastral f = ficha("ANA NOVA", "11222333000181");
    f.insert("CODCLIENTE", "00000009");
    f.insert("CODFICHA", 3);
    bool existe = false;
    ASSERT_EQ(mensagemDe([&] { existe = gravacao().Alterar(f, c.anterior); }), "(nenhum erro)");
    EXPECT_EQ(existe, c.existe);
    EXPECT_EQ(linha("select NOMECLI, CGCCPFCLI from FICHACADASTRAL"), "ANA NOVA|11222333000181");
    EXPECT_EQ(linha("select NOME, CGCCPF, PESSOA_FJ, ENDERECO from CLIENTE"), c.cliente);
  }
  executar("delete from CLIENTE");
  TFichaCadastral f = ficha("SEM CLIENTE", "11144477735");
  f.insert("CODCLIENTE", "00000009");
  f.insert("CODFICHA", 3);
  EXPECT_FALSE(gravacao().Alterar(f, "11144477735"));
  EXPECT_EQ(linha("select NOMECLI from FICHACADASTRAL"), "SEM CLIENTE");
}

// ------------------------------------------------------------- one transaction

// A failure at any statement of an inclusion (or at its commit) leaves no
// customer, no counter step and no file behind; the same for an alteration
// and a deletion.
TEST_F(GravacaoFichaCadastral, CadaComandoQueFalhaDeixaOBancoComoEstava)
{
  executar("insert into NCLIENTE (CODEMPRESA, NUMEROCLIENTES) values ('00', 4)");
  executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000009', 1, 'JA CLIENTE', "
           "'52998224725')");
  const QStringList tabelas = {"CLIENTE", "NCLIENTE", "FICHACADASTRAL"};
  const auto r = teste::falhaEmCadaComando(conexao(), tabelas, [&] {
    TFichaCadastral f = ficha("PESSOA NOVA", "11144477735");
    gravacao().Incluir(f);
  });
  EXPECT_TRUE(r.problemas.isEmpty()) << r.problemas.join('\n').toStdString();
  EXPECT_GE(r.falhasInjetadas, 5);  // the counter, its read, the customer, the number, the file, the commit
  EXPECT_EQ(linha("select CODCLIENTE, CODFICHA, NOMECLI from FICHACADASTRAL where CODFICHA = 2"), "00000005|2|PESSOA NOVA");
  EXPECT_EQ(linha("select NOME from CLIENTE where CODCLIENTE = '00000005'"), "PESSOA NOVA");

  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] {
    TFichaCadastral f = ficha("OUTRO NOME", "52998224725");
    f.insert("CODCLIENTE", "00000009");
    f.insert("CODFICHA", 1);
    gravacao().Alterar(f, "52998224725");
  });
  EXPECT_EQ(linha("select NOME from CLIENTE where CODCLIENTE = '00000009'"), "OUTRO NOME");
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { gravacao().Excluir("00000009", 1); });
  EXPECT_EQ(valor("select count(*) from FICHACADASTRAL where CODCLIENTE = '00000009'").toInt(), 0);
}

// ------------------------------------------------------------- two workstations

using GravacaoFichaNosDoisModos = TNosDoisModos<GravacaoFichaCadastral>;
ORV_NOS_DOIS_MODOS(GravacaoFichaNosDoisModos);

// Another workstation is saving a file (its number read, its row inserted,
// for a new person also the counter moved and the customer inserted) and
// has not committed: this one waits for it and then takes the next file
// number and, for a new person, the next customer code.
TEST_P(GravacaoFichaNosDoisModos, DuasInclusoesAoMesmoTempo)
{
  struct Caso {
    const char* nome;
    bool outraPessoaNova;
    QString cpf;               // of this workstation's file
    const char* trechoEspera;  // what this workstation waits on
    QStringList fichas;
    QStringList clientes;
  };
  const QList<Caso> casos = {
    {"duas pessoas novas", true, "11144477735", "Update NCliente",
     {"00000005|1|DA OUTRA", "00000006|2|DESTA"}, {"00000005|DA OUTRA", "00000006|DESTA", "00000009|JA CLIENTE"}},
    {"dois clientes existentes", false, "52998224725", "Insert Into FichaCadastral",
     {"00000008|1|DA OUTRA", "00000009|2|DESTA"}, {"00000008|DA OUTRA", "00000009|JA CLIENTE"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    executar("delete from FICHACADASTRAL");
    executar("delete from CLIENTE where CODCLIENTE <> '00000009'");
    executar("update or insert into NCLIENTE (CODEMPRESA, NUMEROCLIENTES) values ('00', 4) matching (CODEMPRESA)");
    if (!caso.outraPessoaNova) executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000008', 'DA OUTRA')");
    TConexaoBanco* outra = conexao();
    outra->iniciarTransacao();
    {
      QString codigo = "00000008";
      if (caso.outraPessoaNova) {
        TParametrosGravacaoCliente p;
        codigo = TGravacaoCliente(outra, p, "01").FGeraCodigoCliente({});
        TConsulta c(outra);
        c.setSQL("insert into CLIENTE (CODCLIENTE, NOME) values (:C, 'DA OUTRA')");
        c.ParamByName("C").setAsString(codigo);
        c.ExecSQL();
      }
      TConsulta q(outra);
      q.setSQL("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI) values (:C, "
               "(select coalesce(max(CODFICHA), 0) + 1 from FICHACADASTRAL), 'DA OUTRA')");
      q.ParamByName("C").setAsString(codigo);
      q.ExecSQL();
    }
    std::atomic<bool> viu{false};
    std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), caso.trechoEspera, outra, viu); });
    TFichaCadastral f = ficha("DESTA", caso.cpf);
    const QString r = mensagemDe([&] { gravacao().Incluir(f); });
    libera.join();
    EXPECT_TRUE(viu);
    EXPECT_EQ(r, "(nenhum erro)");
    EXPECT_EQ(linhas("select CODCLIENTE, CODFICHA, NOMECLI from FICHACADASTRAL order by CODFICHA"), caso.fichas);
    EXPECT_EQ(linhas("select CODCLIENTE, NOME from CLIENTE order by CODCLIENTE"), caso.clientes);
  }
}

// ------------------------------------------------------------- reads

// Texts typed by the user and the CPF/CNPJ reach the database bound: quotes
// and wildcards are plain characters.
TEST_F(GravacaoFichaCadastral, PesquisasComValoresVinculados)
{
  executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000009', 1, 'D''AVILA', "
           "'52998224725')");
  executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000007', 2, 'DALVA', "
           "'11144477735')");
  TFichaCadastralDao dao(conexao());
  auto nomes = [](const QList<TFichaCadastral>& fs) {
    QStringList r;
    for (const auto& f : fs) r << f.value("NOMECLI").toString();
    r.sort();
    return r;
  };
  EXPECT_EQ(nomes(dao.FPesquisa("D'A")), QStringList{"D'AVILA"});
  EXPECT_EQ(nomes(dao.FPesquisa("DA")), QStringList{"DALVA"});
  EXPECT_EQ(nomes(dao.FPesquisa("%")), QStringList{});
  EXPECT_EQ(nomes(dao.FPesquisa("")), (QStringList{"D'AVILA", "DALVA"}));
  EXPECT_EQ(nomes(dao.FPorCpfCnpjOuCodigo("' or '1'='1", "00000009")), QStringList{});
  EXPECT_EQ(nomes(dao.FPorCpfCnpjOuCodigo("", "00000009")), QStringList{"D'AVILA"});
  EXPECT_EQ(nomes(dao.FPorCpfCnpjOuCodigo("11144477735", "00000009")), QStringList{"DALVA"});
  EXPECT_EQ(nomes(dao.FPorCodigo("' or 1=1 --")), QStringList{});
  EXPECT_TRUE(dao.FCpfCnpjEmOutraFicha("11144477735", "00000009"));
  EXPECT_FALSE(dao.FCpfCnpjEmOutraFicha("52998224725", "00000009"));
  EXPECT_FALSE(dao.FExisteCliente("", ""));
  EXPECT_TRUE(dao.FExisteCliente("", "52998224725"));
  EXPECT_FALSE(dao.FExisteCliente("00000009", "' or '1'='1"));
  EXPECT_EQ(dao.FClienteImportacao("52998224725").value("NOME").toString(), "JA CLIENTE");
  EXPECT_TRUE(dao.FClienteImportacao("' or '1'='1").isEmpty());
}

// Stored letter codes, the item lists and the nine-line warnings.
TEST(FichaCadastralCodigos, ListasEAvisos)
{
  using namespace fichacadastral;
  EXPECT_EQ(FIndiceLetra(FTiposDocumentoCliente(), "i"), 1);
  EXPECT_EQ(FIndiceLetra(FTiposDocumentoCliente(), "E"), 5);
  EXPECT_EQ(FIndiceLetra(FEstadosCivisCliente(), "D"), 3);
  EXPECT_EQ(FIndiceLetra(FEstadosCivisCliente(), "X"), -1);
  const QStringList doc = FAvisoTipoDocumento().split('\r');
  ASSERT_EQ(doc.size(), 9);
  EXPECT_EQ(doc[0], QString::fromUtf8("Tipo de documento inválido !"));
  EXPECT_EQ(doc[1], "");
  EXPECT_EQ(doc[3], QString::fromUtf8("[ H ] CARTEIRA DE HABILITAÇÃO").leftJustified(35));
  EXPECT_EQ(doc[8], "[ E ] REGISTRO DE ESTRANGEIRO");
  const QStringList civil = FAvisoEstadoCivil().split('\r');
  ASSERT_EQ(civil.size(), 8);
  EXPECT_EQ(civil[3], QString("[ S ] SOLTEIRO").leftJustified(33));
  EXPECT_EQ(civil[7], "[ O ] OUTROS");
  EXPECT_EQ(FretornaData("1/2/2000"), "01022000");
  EXPECT_EQ(FCelularDoCliente("011", "988887777"), "11988887777");
  EXPECT_EQ(FCelularDoCliente("0019", "988887777"), "19988887777");
  EXPECT_EQ(FCelularDoCliente("19", "88887777"), "1988887777");
  EXPECT_EQ(FCelularDoCliente("1", "88887777"), "");
}

} // namespace
