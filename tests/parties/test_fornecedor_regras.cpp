// Rules of the supplier register without its window, on a real database: the
// checks of "Ok" in their order with their messages, the register parameters
// as read, the code of a new supplier under each numbering and the insert that
// takes the next code when another workstation took the same one.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include "parties/fornecedores/UFornecedorBO.h"
#include <functional>
#include <optional>

namespace {

using TAjusteRegraFornecedor = std::function<void(TDadosCadFornecedor&, TParametrosCadFornecedor&)>;

// A supplier that passes every check: new, with a generated code.
TDadosCadFornecedor fornecedorRegraValido()
{
  TDadosCadFornecedor d;
  d.Modo = "I";
  // The code is not typed here, so it stays empty and the checks on a typed code do not apply.
  // codigoDigitadoRegra turns them on.
  d.CodigoHabilitado = false;
  d.Nome = "MERCEARIA BOA VISTA LTDA";
  d.NomeFantasia = "BOA VISTA";
  // Given without leading zeros, like the city below, so that passing also depends on the padding:
  // "1" must find type 001 and "3509" must find city 03509.
  d.Tipo = "1";
  d.Endereco = "RUA DAS FLORES";
  d.Numero = "120";
  d.Estado = "SP";
  d.Cidade = "3509";
  d.Cep = "13045-210";
  d.TipoPessoa = "J";
  // Both check digits are right and no registered supplier has this number. The invalid cases end
  // in 11 instead of 10, which breaks only the second check digit.
  d.CgcCpf = "45.723.174/0001-10";
  // A valid São Paulo registration. Its last digit comes from the weighted sum of the first
  // eleven, 125, whose remainder by 11 is 4; the invalid cases end in 5.
  d.InscEstadual = "110042490114";
  d.TipoFornecedor = "2";
  d.Bairro = "CENTRO";
  d.Email = "compras@boavista.com.br";
  d.Contatos = {"ANA", "PAULO"};
  return d;
}

// One case of the chain: what changes from the valid supplier and what "Ok" must answer.
struct TCasoRegraFornecedor {
  const char* nome;
  // Receives the valid supplier and default parameters and changes only what the case is about, so
  // a refusal can be traced to that change.
  TAjusteRegraFornecedor ajuste;
  TResultadoCadFornecedor::TSituacao situacao;
  // Compared in full, so it stays empty for the cases that are approved or interrupted.
  QString mensagem;
  TCampoFornecedor campo = TCampoFornecedor::Nenhum;
  // Compared in every case, refusals included. A case that leaves it empty therefore states that
  // no warning is given.
  QStringList avisos = {};
  // Empty means the usual title: a refusal is then expected to show "Alerta", and for other
  // outcomes the title is not looked at.
  QString titulo = {};
};

void codigoDigitadoRegra(TDadosCadFornecedor& d, TParametrosCadFornecedor& p, const char* modo, const char* codigo)
{
  // "M" is the numbering in which the user types the code. A case that needs another rule must
  // change it after calling this function, or the value is overwritten.
  p.CodFornecEmp = "M";
  d.Modo = modo;
  d.CodigoHabilitado = true;
  d.Codigo = codigo;
}

// The expected text comes from the shared function, so the cases pin which value and which field
// name are reported, not the wording.
QString mensagemXmlRegra(const QString& texto, const QString& campo) { return FMensagemCaracteresXml(texto, campo); }

} // namespace

class FornecedorRegras : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
    // SP and MG are registered and RJ is not, which is what the case of the unregistered state
    // relies on.
    executar("insert into ESTADOS (ESTADO) values ('SP')");
    executar("insert into ESTADOS (ESTADO) values ('MG')");
    executar("insert into ESTADOS (ESTADO) values ('XX')"); // registered, but no federative unit
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')");
    // Exists, but in MG. A supplier of SP with city "1000" is refused because the city is looked
    // up together with the state.
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('01000', 'UBERABA', 'MG')");
    // Gives state XX a city of its own, so a supplier from there gets past the city check and is
    // stopped only at the state registration.
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'NENHURES', 'XX')");
    executar("insert into TIPOFOR (CODTIPO, DESCTIPO) values ('001', 'INDUSTRIA')");
    // Supplies the existing code for the typed-code cases and the CNPJ for the repeated ones; the
    // next row does the same for a CPF.
    executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, PESSOA_FJ) values ('000123', 'JA CADASTRADO', '11222333000181', 'J')");
    executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, PESSOA_FJ) values ('000124', 'PESSOA FISICA', '52998224725', 'F')");
  }

  TConexaoBanco* cn = nullptr;
};

TEST_F(FornecedorRegras, ChecagensDoOkEmOrdem)
{
  using S = TResultadoCadFornecedor;
  using C = TCampoFornecedor;
  // The cases follow the order of the chain, and the numbers in the comments are the steps. Steps
  // 13, 14, 15, 18 and 21 have no case here because they are left to a callback, which this test
  // does not pass; PassosDoRegistroEntramNaOrdem covers it.
  const QList<TCasoRegraFornecedor> casos = {
    {"valido", [](auto&, auto&) {}, S::Aprovado, {}},
    // 1. code
    {"codigo em branco", [](auto& d, auto& p) { codigoDigitadoRegra(d, p, "I", ""); }, S::Recusado,
     "Código do fornecedor não pode ficar em branco.", C::Codigo},
    {"codigo nao numerico", [](auto& d, auto& p) { codigoDigitadoRegra(d, p, "I", "12A"); }, S::Recusado,
     "Código inválido (caracteres não numéricos).", C::Codigo, {}, "Informação"},
    {"alteracao de codigo inexistente", [](auto& d, auto& p) { codigoDigitadoRegra(d, p, "A", "999"); }, S::Recusado,
     "Fornecedor não cadastrado.", C::Codigo},
    {"inclusao de codigo existente", [](auto& d, auto& p) { codigoDigitadoRegra(d, p, "I", "123"); }, S::Recusado,
     "Código já cadastrado.", C::Codigo},
    {"inclusao de codigo livre", [](auto& d, auto& p) { codigoDigitadoRegra(d, p, "I", "77"); }, S::Aprovado, {}},
    {"alteracao de codigo digitado existente", [](auto& d, auto& p) { codigoDigitadoRegra(d, p, "A", "123"); },
     S::Aprovado, {}},
    {"exclusao carrega e para", [](auto& d, auto& p) { codigoDigitadoRegra(d, p, "E", "123"); }, S::Interrompido, {}},
    {"alteracao com codigo gerado carrega e para",
     [](auto& d, auto& p) {
       codigoDigitadoRegra(d, p, "A", "123");
       // Undoes the "M" just set, so it has to come after the call. With typed codes the same
       // alteration is approved; with generated ones the chain loads the supplier and stops.
       p.CodFornecEmp = "";
     },
     S::Interrompido, {}},
    // 2, 3. names
    {"nome em branco", [](auto& d, auto&) { d.Nome = ""; }, S::Recusado, "O nome do fornecedor não pode ficar em branco.",
     C::Nome},
    {"nome com caractere de xml", [](auto& d, auto&) { d.Nome = "A<B"; }, S::Recusado, mensagemXmlRegra("A<B", "Nome"),
     C::Nome},
    {"fantasia com caractere de xml", [](auto& d, auto&) { d.NomeFantasia = "A|B"; }, S::Recusado,
     mensagemXmlRegra("A|B", "Nome Fantasia"), C::NomeFantasia},
    {"fantasia vazia", [](auto& d, auto&) { d.NomeFantasia = ""; }, S::Aprovado, {}},
    // 4 to 10
    {"tipo inexistente", [](auto& d, auto&) { d.Tipo = "9"; }, S::Recusado, "Tipo de fornecedor inválido.", C::Tipo},
    {"tipo vazio", [](auto& d, auto&) { d.Tipo = ""; }, S::Aprovado, {}},
    {"endereco", [](auto& d, auto&) { d.Endereco = ""; }, S::Recusado, "O endereço não pode ficar em branco.", C::Endereco},
    {"numero", [](auto& d, auto&) { d.Numero = ""; }, S::Recusado, "O número não pode ficar em branco.", C::Numero},
    {"estado em branco", [](auto& d, auto&) { d.Estado = " "; }, S::Recusado, "O estado não pode ficar em branco.", C::Estado},
    {"estado nao cadastrado", [](auto& d, auto&) { d.Estado = "RJ"; }, S::Recusado, "O estado não está cadastrado.",
     C::Estado},
    {"cidade em branco", [](auto& d, auto&) { d.Cidade = ""; }, S::Recusado, "Cidade não pode ficar em branco.", C::Cidade},
    {"cidade de outro estado", [](auto& d, auto&) { d.Cidade = "1000"; }, S::Recusado, "Código da cidade não cadastrado.",
     C::Cidade},
    {"cep vazio", [](auto& d, auto&) { d.Cep = "     -   "; }, S::Recusado, "O CEP não pode ficar em branco.", C::Cep},
    {"cep incompleto", [](auto& d, auto&) { d.Cep = "13045-21 "; }, S::Recusado, "Preencha todos os dígitos do CEP.", C::Cep},
    {"pessoa em branco", [](auto& d, auto&) { d.TipoPessoa = ""; }, S::Recusado, "Tipo de pessoa não pode ficar em branco.",
     C::TipoPessoa},
    {"pessoa invalida", [](auto& d, auto&) { d.TipoPessoa = "X"; }, S::Recusado, "Tipo de pessoa inválido.", C::TipoPessoa},
    // 11. CNPJ/CPF
    {"cnpj incompleto", [](auto& d, auto&) { d.CgcCpf = "45.723.174/0001-1_"; }, S::Recusado, "CNPJ/CPF incompleto.",
     C::CgcCpf},
    {"cpf incompleto", [](auto& d, auto&) { d.TipoPessoa = "F"; d.CgcCpf = "5299822472"; }, S::Recusado,
     "CNPJ/CPF incompleto.", C::CgcCpf},
    {"cnpj em branco bloqueado", [](auto& d, auto& p) { d.CgcCpf = ""; p.BloqCgcInvFor = "S"; }, S::Recusado,
     "CNPJ/CPF não pode ficar em branco.", C::CgcCpf},
    {"cnpj em branco avisado", [](auto& d, auto&) { d.CgcCpf = "__.___.___/____-__"; }, S::Aprovado, {}, C::Nenhum,
     {"Atenção: CNPJ/CPF não pode ficar em branco."}},
    {"cnpj invalido bloqueado", [](auto& d, auto& p) { d.CgcCpf = "45723174000111"; p.BloqCgcInvFor = "S"; },
     S::Recusado, "CNPJ inválido.", C::CgcCpf},
    {"cnpj invalido avisado", [](auto& d, auto&) { d.CgcCpf = "45723174000111"; }, S::Aprovado, {}, C::Nenhum,
     {"CNPJ inválido."}},
    {"cpf invalido bloqueado",
     [](auto& d, auto& p) { d.TipoPessoa = "F"; d.CgcCpf = "529.982.247-26"; p.BloqCgcInvFor = "S"; },
     S::Recusado, "CPF inválido.", C::CgcCpf},
    {"cnpj repetido sem parametro", [](auto& d, auto&) { d.CgcCpf = "11222333000181"; }, S::Recusado, "CNPJ já informado.",
     C::CgcCpf, {}, "Informação"},
    {"cpf repetido com zero",
     [](auto& d, auto& p) { d.TipoPessoa = "F"; d.CgcCpf = "529.982.247-25"; p.BloqueiaCpfCgc = "0"; }, S::Recusado,
     "CPF já informado.", C::CgcCpf, {}, "Informação"},
    {"cnpj repetido com um", [](auto& d, auto& p) { d.CgcCpf = "11222333000181"; p.BloqueiaCpfCgc = "1"; }, S::Aprovado, {},
     C::Nenhum, {"CNPJ já informado."}},
    {"cnpj repetido com dois", [](auto& d, auto& p) { d.CgcCpf = "11222333000181"; p.BloqueiaCpfCgc = "2"; }, S::Recusado,
     "CNPJ já informado.", C::CgcCpf, {}, "Alerta"},
    {"cnpj repetido com outro valor", [](auto& d, auto& p) { d.CgcCpf = "11222333000181"; p.BloqueiaCpfCgc = "3"; },
     S::Aprovado, {}},
    {"alteracao com o proprio cnpj",
     [](auto& d, auto& p) {
       // This is the supplier that holds the CNPJ set next, so finding it in the table is no
       // repetition. The same number on a new supplier is refused under the default parameters.
       codigoDigitadoRegra(d, p, "A", "000123");
       d.CgcCpf = "11222333000181";
     },
     S::Aprovado, {}},
    // 12. state registration
    {"ie isento", [](auto& d, auto& p) { d.InscEstadual = "ISENTO"; p.BloqIeInvFor = "S"; }, S::Aprovado, {}},
    {"ie de pessoa fisica", [](auto& d, auto& p) { d.TipoPessoa = "F"; d.CgcCpf = "111.444.777-35"; d.InscEstadual = "";
       // Even with blocking on, an individual may leave the registration empty. The CPF of this
       // case is one not yet registered, otherwise the chain would stop at step 11 and never get
       // here.
       p.BloqIeInvFor = "S"; },
     S::Aprovado, {}},
    {"ie em branco bloqueada", [](auto& d, auto& p) { d.InscEstadual = ""; p.BloqIeInvFor = "S"; }, S::Recusado,
     "Inscrição estadual não pode ficar em branco.", C::InscEstadual},
    {"ie em branco avisada", [](auto& d, auto&) { d.InscEstadual = ""; }, S::Aprovado, {}, C::Nenhum,
     {"Atenção: inscrição estadual está em branco."}},
    {"ie de estado fora das unidades", [](auto& d, auto&) { d.Estado = "XX"; d.Cidade = "1"; }, S::Recusado,
     "Estado inválido favor verificar.", C::Estado},
    {"ie invalida bloqueada", [](auto& d, auto& p) { d.InscEstadual = "110042490115"; p.BloqIeInvFor = "S"; }, S::Recusado,
     "Inscrição estadual inválida para o estado.", C::InscEstadual},
    {"ie invalida avisada", [](auto& d, auto&) { d.InscEstadual = "110042490115"; }, S::Aprovado, {}, C::Nenhum,
     {"Inscrição estadual inválida para o estado."}},
    // 16, 17, 19, 20
    {"natureza acima de sete", [](auto& d, auto&) { d.TipoFornecedor = "8"; }, S::Recusado,
     "O \"tipo de fornecedor\" não pode ser maior que \"7\" e nem menor que \"0\". Favor verificar.", C::TipoFornecedor},
    {"natureza zero", [](auto& d, auto&) { d.TipoFornecedor = "0"; }, S::Recusado,
     "O \"tipo de fornecedor\" não pode ser maior que \"7\" e nem menor que \"0\". Favor verificar.", C::TipoFornecedor},
    {"natureza vazia", [](auto& d, auto&) { d.TipoFornecedor = ""; }, S::Aprovado, {}},
    {"bairro", [](auto& d, auto&) { d.Bairro = "  "; }, S::Recusado, "O bairro é obrigatório.", C::Bairro},
    {"contato repetido em outra caixa", [](auto& d, auto&) { d.Contatos = {"Ana", "", "ANA"}; }, S::Recusado,
     "Existem nomes de contatos duplicados.", C::Contatos},
    {"contato repetido igual", [](auto& d, auto&) { d.Contatos = {"Ana", "Ana"}; }, S::Recusado,
     "Existem nomes de contatos duplicados.", C::Contatos},
    {"contatos vazios", [](auto& d, auto&) { d.Contatos = {"", ""}; }, S::Aprovado, {}},
    {"email", [](auto& d, auto&) { d.Email = "compras@boa"; }, S::Recusado,
     "O e-mail informado não é válido ou possui caracteres especiais.", C::Email},
    // order: the first failure wins
    {"primeira falha vence", [](auto& d, auto&) { d.Endereco = ""; d.Bairro = ""; d.Email = "x"; }, S::Recusado,
     "O endereço não pode ficar em branco.", C::Endereco},
    {"avisos acumulados em ordem",
     [](auto& d, auto& p) { d.CgcCpf = "11222333000181"; p.BloqueiaCpfCgc = "1"; d.InscEstadual = ""; d.Bairro = ""; },
     S::Recusado, "O bairro é obrigatório.", C::Bairro,
     {"CNPJ já informado.", "Atenção: inscrição estadual está em branco."}},
  };

  // One object serves the whole table, so a case also shows that nothing stays behind from the one
  // before.
  TFornecedorBO bo(cn);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Made anew for each case because VerificarOk changes the data it receives, padding codes and
    // even emptying fields.
    TDadosCadFornecedor d = fornecedorRegraValido();
    TParametrosCadFornecedor p;
    caso.ajuste(d, p);
    const TResultadoCadFornecedor r = bo.VerificarOk(d, p);
    EXPECT_EQ(r.Situacao, caso.situacao);
    EXPECT_EQ(r.Mensagem, caso.mensagem);
    EXPECT_EQ(r.Campo, caso.campo);
    EXPECT_EQ(r.Avisos, caso.avisos);
    // The title is checked when the case names one, and otherwise only for refusals; approved and
    // interrupted results have no title to compare.
    if (!caso.titulo.isEmpty()) EXPECT_EQ(r.Titulo, caso.titulo);
    else if (caso.situacao == S::Recusado) EXPECT_EQ(r.Titulo, "Alerta");
  }
}

TEST_F(FornecedorRegras, OkAjustaOsValoresComoORegistroGrava)
{
  TFornecedorBO bo(cn);
  TDadosCadFornecedor d = fornecedorRegraValido();
  TParametrosCadFornecedor p;
  // Code 77 is free, so the inclusion passes and the code comes back in its full six digits.
  codigoDigitadoRegra(d, p, "I", "77");
  d.Tipo = "1";
  d.TipoPessoa = "F";                    // a valid 14-digit CNPJ makes the supplier a company
  d.CgcCpf = "45.723.174/0001-10";
  // The adjusted values are read from d itself: the check pads them in place, "1" to 001 and
  // "3509" to 03509, so that the caller saves exactly what was checked.
  ASSERT_TRUE(bo.VerificarOk(d, p).aprovado());
  EXPECT_EQ(d.Codigo, "000077");
  EXPECT_EQ(d.Tipo, "001");
  EXPECT_EQ(d.Cidade, "03509");
  EXPECT_EQ(d.TipoPessoa, "J");

  // MG: eleven characters are padded to thirteen before the check.
  d = fornecedorRegraValido();
  d.Estado = "MG";
  d.Cidade = "1000";
  d.InscEstadual = "12345678901";
  // The answer is ignored on purpose: this registration is only a vehicle for the padding, and
  // whether it is valid for the state is not the point.
  bo.VerificarOk(d, p);
  EXPECT_EQ(d.InscEstadual, "0012345678901");

  // A state outside the units empties the registration, the state and the city.
  d = fornecedorRegraValido();
  d.Estado = "XX";
  d.Cidade = "1";
  // Refused at the registration step, after state and city were accepted. The three fields are
  // emptied even though the result is a refusal, so the caller's data changes here too.
  ASSERT_FALSE(bo.VerificarOk(d, p).aprovado());
  EXPECT_TRUE(d.InscEstadual.isEmpty() && d.Estado.isEmpty() && d.Cidade.isEmpty());
}

TEST_F(FornecedorRegras, PassosDoRegistroEntramNaOrdem)
{
  TFornecedorBO bo(cn);
  QList<int> chamados;
  // Notes the step and returns a default result, which lets the chain go on.
  auto registra = [&chamados](int passo) {
    chamados << passo;
    return TResultadoCadFornecedor{};
  };
  TDadosCadFornecedor d = fornecedorRegraValido();
  EXPECT_TRUE(bo.VerificarOk(d, {}, registra).aprovado());
  // The gaps are steps the object checks by itself. The callback is called between them, at its
  // own place in the chain, and not in one block at the end.
  EXPECT_EQ(chamados, (QList<int>{11, 13, 14, 15, 18, 21}));

  // A refusal of the account (13) comes before the legal nature (16) and ends the chain.
  chamados.clear();
  d = fornecedorRegraValido();
  // Would be refused at step 16. It is here to show that the refusal of step 13 wins and that step
  // 16 is not reached.
  d.TipoFornecedor = "9";
  auto recusaConta = [&chamados](int passo) {
    chamados << passo;
    TResultadoCadFornecedor r;
    // Only the account step refuses; step 11 still answers with a default result and lets the
    // chain reach 13.
    if (passo == 13) {
      r.Situacao = TResultadoCadFornecedor::Recusado;
      r.Mensagem = "Conta não cadastrada.";
    }
    return r;
  };
  const auto r = bo.VerificarOk(d, {}, recusaConta);
  EXPECT_EQ(r.Mensagem, "Conta não cadastrada.");
  // Step 14 is missing from the list: the first refusal from the callback ends the chain just as
  // one of the object's own does.
  EXPECT_EQ(chamados, (QList<int>{11, 13}));

  // Steps before 11 that refuse keep the register's steps from running.
  chamados.clear();
  d = fornecedorRegraValido();
  // An empty CEP is refused before step 11, the first one handed to the callback.
  d.Cep = "";
  bo.VerificarOk(d, {}, registra);
  EXPECT_TRUE(chamados.isEmpty());
}

TEST_F(FornecedorRegras, ParametrosLidosDoBanco)
{
  // The updates below change rows but create none, so each table must have one first. A row is
  // inserted only where the new database brought none.
  if (valor("select count(*) from PARACAD").toInt() == 0) executar("insert into PARACAD (CODFORNECEMP) values ('S')");
  if (valor("select count(*) from PARAFAT").toInt() == 0) executar("insert into PARAFAT (BLOQUEIACPFCGC) values ('1')");
  // Has no filter, so every row holds the same values and it does not matter which one is read.
  // The two blocking parameters differ, S and N, so reading one in place of the other would show.
  executar("update PARACAD set CODFORNECEMP = 'S', BLOQCGCINVFOR = 'S', BLOQIEINVFOR = 'N'");
  executar("update PARAFAT set BLOQUEIACPFCGC = '1'");
  const auto p = TParametrosCadFornecedor::Ler(cn);
  EXPECT_EQ(p.CodFornecEmp, "S");
  EXPECT_EQ(p.BloqCgcInvFor, "S");
  EXPECT_EQ(p.BloqIeInvFor, "N");
  EXPECT_EQ(p.BloqueiaCpfCgc, "1");
}

// ---- numbering

class NumeracaoFornecedor : public TesteComBanco {
protected:
  // Adds no suppliers, unlike the fixture above, because the next code depends on every row of the
  // table and each test states its own.
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
  }

  // The connection is a parameter because the race test inserts through two of them. Its name
  // hides the fixture's conexao() inside this method.
  void inserirFornecedor(TConexaoBanco* conexao, const QString& codigo)
  {
    TConsulta q(conexao);
    q.setSQL("insert into FORNECE (CODFORNEC, NOME) values (:CODFORNEC, 'NOVO')");
    q.ParamByName("CODFORNEC").setValue(codigo);
    q.ExecSQL();
  }

  TConexaoBanco* cn = nullptr;
};

TEST_F(NumeracaoFornecedor, ProximoCodigoPorRegra)
{
  struct TCasoNumeracao {
    const char* nome;
    QStringList codigos;
    QString regra;
    // Without a value the branch has no row in NFORNECE when the case starts. In the last field,
    // having no value means that no row may exist afterwards.
    std::optional<int> sequenciaFilial; // NFORNECE of branch 02 before
    QString esperado;
    std::optional<int> sequenciaDepois;
  };
  // Within a branch the next number is one more than the larger of the stored sequence and the
  // highest numeric code of that branch. With 020041 on file, a sequence of 57 gives 020058, while
  // 10 gives 020042. Over all suppliers the codes count as numbers, so "999" outranks 000123 and
  // gives 001000.
  const QList<TCasoNumeracao> casos = {
    {"global sem fornecedor", {}, "", {}, "000001", {}},
    {"global depois do maior", {"000123", "000007", "F00001"}, "N", {}, "000124", {}},
    {"global ignora codigo nao numerico maior", {"000123", "ABC", "F99999"}, "", {}, "000124", {}},
    {"global com codigo curto", {"000123", "999"}, "", {}, "001000", {}},
    {"filial sem linha", {"020041", "010050", "F20099"}, "S", {}, "020042", 42},
    {"filial com sequencia maior", {"020041"}, "S", 57, "020058", 58},
    {"filial com sequencia menor", {"020041"}, "S", 10, "020042", 42},
    {"filial ignora codigo nao numerico", {"020041", "02ABCD"}, "S", {}, "020042", 42},
    {"filial vazia", {"010050"}, "S", {}, "020001", 1},
    {"codigo digitado", {"000123"}, "M", {}, "", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The cases share one database, so suppliers and sequences of the previous case are removed;
    // either would change the next number.
    executar("delete from FORNECE");
    executar("delete from NFORNECE");
    for (const auto& c : caso.codigos) inserirFornecedor(cn, c);
    if (caso.sequenciaFilial)
      executar(QString("insert into NFORNECE (CODEMPRESA, CODFORNEC) values ('02', %1)").arg(*caso.sequenciaFilial));
    TParametrosCadFornecedor p;
    p.CodFornecEmp = caso.regra;
    // Taking a branch code also writes the sequence, so the call runs in a transaction. It is
    // committed before the check, because valor reads through another connection and would not see
    // the new row earlier.
    cn->iniciarTransacao();
    EXPECT_EQ(TFornecedorBO(cn).ProximoCodigo(p, "02"), caso.esperado);
    cn->confirmar();
    // Comes back null when the branch has no row, which is what the global and typed rules must
    // leave behind.
    const QVariant depois = valor("select CODFORNEC from NFORNECE where CODEMPRESA = '02'");
    if (caso.sequenciaDepois) EXPECT_EQ(depois.toInt(), *caso.sequenciaDepois);
    else EXPECT_TRUE(depois.isNull());
  }
}

TEST_F(NumeracaoFornecedor, SequenciaEsgotadaRecusa)
{
  // A branch code has six characters, two for the branch and four for the number, so 9999 is the
  // last that fits.
  executar("insert into NFORNECE (CODEMPRESA, CODFORNEC) values ('02', 9999)");
  TParametrosCadFornecedor p;
  p.CodFornecEmp = "S";
  // mensagemDe gives the message of the exception raised by the call, or "(nenhum erro)" when
  // there is none.
  EXPECT_EQ(mensagemDe([&] { TFornecedorBO(cn).ProximoCodigo(p, "02"); }),
            "A numeração de fornecedores da filial 02 chegou ao limite de 9999 códigos.");
  // The refusal must leave the sequence where it was, not move it on to 10000.
  EXPECT_EQ(valor("select CODFORNEC from NFORNECE").toInt(), 9999);

  executar("insert into FORNECE (CODFORNEC, NOME) values ('999999', 'ULTIMO')");
  // Back to numbering over all suppliers, where the limit is the six digits of the whole code; the
  // branch passed no longer matters.
  p.CodFornecEmp = "";
  EXPECT_EQ(mensagemDe([&] { TFornecedorBO(cn).ProximoCodigo(p, "02"); }),
            "A numeração de fornecedores chegou ao limite de 999999 códigos.");
}

// The same race on the embedded engine and through the server.
using NumeracaoFornecedorNosDoisModos = TNosDoisModos<NumeracaoFornecedor>;
ORV_NOS_DOIS_MODOS(NumeracaoFornecedorNosDoisModos);

TEST_P(NumeracaoFornecedorNosDoisModos, DuasEstacoesIncluindoAoMesmoTempo)
{
  executar("insert into FORNECE (CODFORNEC, NOME) values ('000123', 'ANTIGO')");
  // The test's own connection plays the first workstation and cn the second, each with its own
  // transaction.
  TConexaoBanco* outra = conexao();
  TParametrosCadFornecedor p;

  // The second workstation reads 000124 as free; before it inserts, the first
  // saves 000124 and commits. The second meets the key, takes 000125.
  QStringList tentados;
  QString codigoPrimeira;
  // The second workstation's transaction is already open when the first one saves, as happens when
  // both screens are confirmed together.
  cn->iniciarTransacao();
  // IncluirComCodigo picks a code and hands it to the callback, which does the insert. When that
  // insert fails on the key, it picks another code and calls again, so the callback runs once for
  // each attempt.
  const QString codigoSegunda = TFornecedorBO(cn).IncluirComCodigo(p, "01", {}, [&](const QString& codigo) {
    tentados << codigo;
    // The other workstation steps in only once. If it did so at each attempt it would take 000125
    // as well, and the second workstation would collide again.
    if (tentados.size() == 1) {
      outra->iniciarTransacao();
      codigoPrimeira = TFornecedorBO(outra).IncluirComCodigo(p, "01", {}, [&](const QString& c) { inserirFornecedor(outra, c); });
      // Committed before the insert below. Against a row still uncommitted, that insert would wait
      // or fail on a lock instead of meeting the duplicate key.
      outra->confirmar();
    }
    // Fails for 000124, which the other connection has just saved, and succeeds for 000125. The
    // error must leave the callback, since that is how IncluirComCodigo learns that the code is
    // taken.
    inserirFornecedor(cn, codigo);
  });
  cn->confirmar();
  EXPECT_EQ(codigoPrimeira, "000124");
  // Two calls to the callback: the code lost in the race and the one that was saved.
  EXPECT_EQ(tentados, (QStringList{"000124", "000125"}));
  EXPECT_EQ(codigoSegunda, "000125");
  EXPECT_EQ(valor("select count(*) from FORNECE where CODFORNEC in ('000124', '000125')").toInt(), 2);
}

TEST_F(NumeracaoFornecedor, TentativasLimitadasEOutrosErrosPassam)
{
  executar("insert into FORNECE (CODFORNEC, NOME) values ('000050', 'OCUPADO')");
  TParametrosCadFornecedor p;
  TFornecedorBO bo(cn);

  // Always a key conflict: gives up after the attempts, with the server's error.
  int chamadas = 0;
  EXPECT_NE(mensagemDe([&] {
              // The code offered is ignored and 000050 is inserted each time, so no attempt can
              // succeed. The 3 passed after the callback is the limit of attempts.
              bo.IncluirComCodigo(p, "01", {}, [&](const QString&) {
                ++chamadas;
                inserirFornecedor(cn, "000050");
              }, 3);
            }),
            "(nenhum erro)");
  // The limit counts attempts, the first one included: three calls in all, not one plus three
  // repetitions.
  EXPECT_EQ(chamadas, 3);

  // Any other failure is not retried.
  chamadas = 0;
  EXPECT_EQ(mensagemDe([&] {
              bo.IncluirComCodigo(p, "01", {}, [&](const QString&) {
                ++chamadas;
                // An error raised by hand, with no key conflict behind it. It must reach the
                // caller with its message unchanged after a single call.
                throw EBancoDados("falha qualquer");
              });
            }),
            "falha qualquer");
  EXPECT_EQ(chamadas, 1);

  // Typed codes are inserted once, as typed.
  p.CodFornecEmp = "M";
  QStringList tentados;
  // The callback only records the code and inserts nothing, so the result shows that a typed code
  // is passed on and returned unchanged.
  EXPECT_EQ(bo.IncluirComCodigo(p, "01", "000777", [&](const QString& c) { tentados << c; }), "000777");
  EXPECT_EQ(tentados, QStringList{"000777"});
}
