// The rules of the materials register: the fourteen field checks and the
// PIS/COFINS warnings as tables, the inclusion (principal supplier, the
// branch's cost, two workstations drawing one code), the alteration, the
// deletion or deactivation with the movement check, the other suppliers of a
// material, each save in a transaction of its own and atomic under failure.
#include "UFalhaEmCadaComando.h"
#include "UInvariantesMateriais.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "UTesteMateriais.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UFirebird.h"
#include "purchasing/materiais/UCadastroMateriais.h"
#include <atomic>
#include <thread>

using namespace materiais;

namespace {

// The four tables photographed before a refused or failing save and compared after it. NMATERIAIS
// is among them because an inclusion may advance the counter kept there, and a rolled back
// inclusion must give that number back too.
const QStringList kTabelasMaterial = {"MATERIAIS", "NMATERIAIS", "RELMATERIAISFORNEC", "COMPMATERIAL"};

// Shared ground of the database tests: SetUp leaves a small register with known codes, material()
// gives a record that passes the save, and gravacao() the object that saves it. The tests then
// read the tables back with SQL instead of asking the class under test.
class CadastroMateriais : public TesteMateriais {
protected:
  // The base prepares first, then the rows are added. Product 000005 is usable, 000006 inactive,
  // P00007 inactive but starting with P, and 000008 blocked, one for each outcome of the product
  // check. Material 000100 is the highest code, which is why the first inclusion is expected to
  // draw 000101.
  void SetUp() override
  {
    TesteMateriais::SetUp();
    const char* dados[] = {
      "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'MATRIZ')",
      "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')",
      "insert into FORNECE (CODFORNEC, NOME) values ('000010', 'BETA INSUMOS')",
      "insert into FORNECE (CODFORNEC, NOME) values ('000012', 'ALFA PAPEIS')",
      "insert into FORNECE (CODFORNEC, NOME) values ('000020', 'GAMA METAIS')",
      "insert into GRUPOMATERIAIS (CODGRUPOMAT, DESCRICAO) values ('001', 'FIXACAO')",
      "insert into SUBGRUPOMATERIAIS (CODGRUPOMAT, CODSUBGRUPOMAT, DESCRICAO) values ('001', '002', 'ARRUELAS')",
      "insert into LOCALMAT (CODLOCAL, DESCRICAO) values ('A7', 'ARMARIO A7')",
      "insert into CLASFISC (CODCLASFIS, CODNBM) values ('0012', '7318.15.00')",
      "insert into CLASFISC (CODCLASFIS, CODNBM) values ('AB', '7318.16.00')",
      "insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, PRODBLOQUEADO, PRINCIPALFORNEC) values ('000005', 'PARAFUSO ACABADO', 'S', 'N', '')",
      "insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, PRODBLOQUEADO, PRINCIPALFORNEC) values ('000006', 'VELHO', 'N', 'N', '')",
      "insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, PRODBLOQUEADO, PRINCIPALFORNEC) values ('P00007', 'PECA VELHA', 'N', 'N', '')",
      "insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, PRODBLOQUEADO, PRINCIPALFORNEC) values ('000008', 'PRESO', 'S', 'S', '')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, ATIVO) values ('000100', 'CHAPA', 'S')",
      "update PARAMAT set CODMATERIALEMP = ''",
    };
    for (const char* s : dados) executar(QString::fromUtf8(s));
  }
  // A valid record as a user would type it: lower case letters, a decimal comma, no padding. The
  // save has to normalise it, so "1,5" is read back as 1.50 and "parafuso" as PARAFUSO. codMat
  // stays unset because FIncluir draws the code and returns it.
  TMaterialCadastro material(const QString& descricao = QStringLiteral("parafuso"))
  {
    TMaterialCadastro m;
    m.descricao = descricao;
    m.unidadeEnt = "cx";
    m.unidadeSaida = "un";
    m.fatorConversao = "100,00";
    m.multDivide = "m";
    m.estMinimo = "1,5";
    m.diasMinimo = "3";
    m.codGrupo = "001";
    m.codFornec = "000010";
    m.pisEnt = {false, "50", 1.65};
    return m;
  }
  // Builds a new object for each call, over the one connection db() returns. The branch decides
  // which COMPMATERIAL row receives the cost and, with numbering by branch, the first two digits
  // of the code.
  TGravacaoMateriais gravacao(const QString& filial = QStringLiteral("01")) { return TGravacaoMateriais(db(), filial); }
  int contagem(const QString& sql) { return valor(sql).toInt(); }
  // Each row comes back as one text with its columns joined by a bar. In the expected texts a dash
  // stands for a column without a value, such as PR_ULT_ENT1 after an inclusion, while a blank
  // text column shows nothing between the bars.
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  // The supplier rows of one material in a fixed order, so that whole lists can be compared.
  // Ordering by PRINCIPAL as well keeps the result stable if a supplier ever had two rows, which
  // the comparison would then show.
  QStringList fornecedores(const QString& codMat)
  {
    return linhas("SELECT CODFORNEC, PRINCIPAL, CODMATFORNEC FROM RELMATERIAISFORNEC WHERE CODMAT = '" + codMat +
                  "' ORDER BY CODFORNEC, PRINCIPAL");
  }
  // Reports one non-fatal failure for each violation found, so a single run lists them together
  // instead of stopping at the first.
  void semViolacoes()
  {
    for (const teste::TViolacao& v : teste::violacoesMateriais(conexao())) ADD_FAILURE() << v.texto().toStdString();
  }
  // Only the branch, the material and the grade vary, since those are what the deletion cases tell
  // apart. The other columns are fixed values that complete the row.
  void movimento(const QString& filial, const QString& codMat, const QString& grade)
  {
    executar("INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, "
             "DOCUMENTO, SEQUENCIA, QUANTIDADE) VALUES ('" + filial + "', '" + codMat + "', '" + grade +
             "', '2026-03-01', 'F', '000010', '01', 'NF1', 1, 2)");
  }
};

// ---- the fourteen checks

struct TCasoCheck {
  const char* nome;
  // Takes the rules object even for the static checks, which ignore it. That lets checks that read
  // the database and checks that only look at the text share one table.
  std::function<TRespostaCampo(const TRegrasMateriais&)> check;
  bool aprovado;
  const char* mensagem;
  // Whether the window is told to clear the field. In the rows below a refusal of blank text
  // leaves it false, and a refusal of something that was typed sets it true.
  bool esvaziar;
  // The normalised value expected back, such as 000100 for a typed 100. This and the description
  // are compared only for approved rows, so refused rows leave them blank.
  const char* valor;
  const char* descricao;
};

// One rules object serves the whole table, so a check that kept something from an earlier row
// would show up as a failure in a later one.
TEST_F(CadastroMateriais, ChecagensDosCampos)
{
  using R = TRegrasMateriais;
  // Codes are padded to the width of their own field: group 1 becomes 001, classification 12
  // becomes 0012, branch 2 becomes 02 and m99 becomes M00099. A classification with letters is
  // only put in upper case, ab to AB. A place is looked up as typed, so a7 does not find A7. The
  // factor 0.004 is refused because it rounds to 0.00.
  const QList<TCasoCheck> casos = {
    {"1 código em branco", [](const R& r) { return r.FChecaCodigo("  ", false); }, false,
     "O código do material não pode ficar em branco!", false, "", ""},
    {"1 código 100 achado como 000100", [](const R& r) { return r.FChecaCodigo("100", false); }, true, "", false, "000100", ""},
    {"1 código não cadastrado", [](const R& r) { return r.FChecaCodigo("7", false); }, false, "Código não cadastrado!", true, "", ""},
    {"1 inclusão com código existente", [](const R& r) { return r.FChecaCodigo("100", true); }, false,
     "Código de material cadastrado!", true, "", ""},
    {"1 inclusão com código livre", [](const R& r) { return r.FChecaCodigo("m99", true); }, true, "", false, "M00099", ""},
    {"2 descrição em branco", [](const R&) { return R::FChecaDescricao(" "); }, false,
     "A descrição do material não pode ficar em branco!", false, "", ""},
    {"2 descrição em maiúsculas", [](const R&) { return R::FChecaDescricao("porca"); }, true, "", false, "PORCA", ""},
    {"3 grupo vazio passa", [](const R& r) { return r.FChecaGrupo(""); }, true, "", false, "", ""},
    {"3 grupo 1 é 001", [](const R& r) { return r.FChecaGrupo("1"); }, true, "", false, "001", "FIXACAO"},
    {"3 grupo inexistente", [](const R& r) { return r.FChecaGrupo("9"); }, false, "Código do grupo não cadastrado!", true, "", ""},
    {"4 subgrupo do grupo", [](const R& r) { return r.FChecaSubGrupo("1", "2"); }, true, "", false, "002", "ARRUELAS"},
    {"4 subgrupo de outro grupo", [](const R& r) { return r.FChecaSubGrupo("3", "2"); }, false, "Subgrupo não cadastrado!", true,
     "", ""},
    {"5 produto 5 é 000005", [](const R& r) { return r.FChecaProduto("5"); }, true, "", false, "000005", "PARAFUSO ACABADO"},
    {"5 produto inexistente", [](const R& r) { return r.FChecaProduto("9"); }, false, "Código do produto não cadastrado!", true,
     "", ""},
    {"5 produto desativado", [](const R& r) { return r.FChecaProduto("6"); }, false, "Produto desativado!", true, "", ""},
    {"5 desativado começando com P passa", [](const R& r) { return r.FChecaProduto("P00007"); }, true, "", false, "P00007",
     "PECA VELHA"},
    {"5 produto bloqueado", [](const R& r) { return r.FChecaProduto("8"); }, false, "Produto bloqueado para movimentação!", true,
     "", ""},
    {"6 classificação 12 é 0012", [](const R& r) { return r.FChecaClassificacao("12"); }, true, "", false, "0012", "7318.15.00"},
    {"6 classificação com letras como digitada", [](const R& r) { return r.FChecaClassificacao("ab"); }, true, "", false, "AB",
     "7318.16.00"},
    {"6 classificação inexistente", [](const R& r) { return r.FChecaClassificacao("99"); }, false,
     "Classificação fiscal não cadastrada!", true, "", ""},
    {"7 ABC vazio", [](const R&) { return R::FChecaAbc(""); }, true, "", false, "", ""},
    {"7 ABC b", [](const R&) { return R::FChecaAbc("b"); }, true, "", false, "B", ""},
    {"7 ABC D", [](const R&) { return R::FChecaAbc("D"); }, false,
     "Atenção!!! Não é possivel informar valores diferentes de A,B ou C.", true, "", ""},
    {"8 unidade de entrada em branco", [](const R&) { return R::FChecaUnidade("", true); }, false,
     "Unidade de entrada não pode ficar em branco!", false, "", ""},
    {"9 unidade de saída em branco", [](const R&) { return R::FChecaUnidade(" ", false); }, false,
     "Unidade de saída não pode ficar em branco!", false, "", ""},
    {"10 fator que arredonda a zero", [](const R&) { return R::FChecaFator(0.004); }, false,
     "Fator de Conversão não pode ficar em branco!", true, "", ""},
    {"10 fator", [](const R&) { return R::FChecaFator(0.5); }, true, "", false, "", ""},
    {"11 unidades iguais sem M/D", [](const R&) { return R::FChecaMultDiv("UN", "un", ""); }, true, "", false, "", ""},
    {"11 unidades diferentes sem M/D", [](const R&) { return R::FChecaMultDiv("CX", "UN", " "); }, false,
     "Campo multiplica/divide  não pode ficar em branco!", false, "", ""},
    {"12 local como digitado", [](const R& r) { return r.FChecaLocal("A7"); }, true, "", false, "A7", "ARMARIO A7"},
    {"12 local em minúsculas não existe", [](const R& r) { return r.FChecaLocal("a7"); }, false, "Código do local não cadastrado!",
     true, "", ""},
    {"13 empresa 2 é 02", [](const R& r) { return r.FChecaEmpresa("2"); }, true, "", false, "02", "FILIAL DOIS"},
    {"13 empresa inexistente", [](const R& r) { return r.FChecaEmpresa("77"); }, false, "Empresa não cadastrada!", true, "", ""},
    {"14 fornecedor vazio passa", [](const R& r) { return r.FChecaFornecedor(""); }, true, "", false, "", ""},
    {"14 fornecedor 12 é 000012", [](const R& r) { return r.FChecaFornecedor("12"); }, true, "", false, "000012", "ALFA PAPEIS"},
    {"14 fornecedor inexistente", [](const R& r) { return r.FChecaFornecedor("99"); }, false,
     "Código do fornecedor não cadastrado!", true, "", ""},
    {"14 texto de fora não muda a consulta", [](const R& r) { return r.FChecaFornecedor("1' or '1'='1"); }, false,
     "Código do fornecedor não cadastrado!", true, "", ""},
  };
  TRegrasMateriais regras(db());
  for (const TCasoCheck& c : casos) {
    // Names the row in each failure message, since the expectations below are the same lines for
    // every case.
    SCOPED_TRACE(c.nome);
    const TRespostaCampo r = c.check(regras);
    EXPECT_EQ(r.aprovado, c.aprovado);
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r.esvaziar, c.esvaziar);
    if (c.aprovado) {
      EXPECT_EQ(r.valor, QString::fromUtf8(c.valor));
      EXPECT_EQ(r.descricao, QString::fromUtf8(c.descricao));
    }
  }
}

TEST(CadastroMateriaisTexto, DecimaisDasMascaras)
{
  // These results fit a count of the characters after the first point, with outer blanks dropped
  // and a ceiling of 20. "0.00.0" leaves "00.0", which is 4. Without a point the whole text
  // counts, so "000" gives 3, and thirty zeros after the point give 20.
  const QList<QPair<QString, int>> casos = {{"#,##0.00", 2}, {"0.0000 ", 4}, {"000", 3}, {"", 0},
                                            {"0." + QString(30, '0'), 20}, {"0.00.0", 4}};
  for (const auto& [mascara, decimais] : casos) EXPECT_EQ(FDecimaisMascara(mascara), decimais) << mascara.toStdString();
}

// ---- PIS/COFINS warnings

struct TCasoAviso {
  const char* nome;
  // Each value is written as the tax substitution flag, the CST and the rate. pis belongs to the
  // outgoing side and pisEnt to the incoming side.
  TPisCofinsMaterial pis, pisEnt;
  // The complete list expected, in order: the outgoing warning comes before the incoming one. An
  // empty list means the combination must be silent.
  QStringList avisos;
};

TEST(CadastroMateriaisTexto, AvisosPisCofins)
{
  // The messages are assembled from these pieces and compared exactly, line break included. Blanks
  // count too: the text for CST 50 has one before the break and the text for CST 70 has none.
  const QString ini = QString::fromUtf8("O código CST informado para ");
  const QString zer = QString::fromUtf8("\r\nmas está com a alíquota zerada!");
  const QString mai = QString::fromUtf8("\r\nmas está com a alíquota maior que zero!");
  // The entry CST "50" with a rate is the quiet value of the rows not under test.
  const TPisCofinsMaterial quietoEnt{false, "50", 1};
  // A warning appears when the CST and the rate disagree. Outgoing 01 expects a rate, so 0 warns;
  // 06 and 49 expect none, so 1.65 warns. A blank CST behaves like a non-taxable one. Incoming 50
  // expects a rate and 70 does not, while 67 stays silent even with 1. The substitution flag
  // silences its side.
  const QList<TCasoAviso> casos = {
    {"saída 01 zerada", {false, "01", 0}, quietoEnt, {ini + "01" + QString::fromUtf8(" é tributável, ") + zer}},
    {"saída 06 com alíquota", {false, "06", 1.65}, quietoEnt,
     {ini + "06" + QString::fromUtf8(" é tributável a alíquota zero, ") + mai}},
    {"saída 49 com alíquota", {false, "49", 1.65}, quietoEnt, {ini + "49" + QString::fromUtf8(" não é tributável, ") + mai}},
    {"saída 01 com alíquota", {false, "01", 1.65}, quietoEnt, {}},
    {"saída 49 zerada", {false, "49", 0}, quietoEnt, {}},
    {"saída vazia com alíquota", {false, "", 2}, quietoEnt, {ini + QString::fromUtf8(" não é tributável, ") + mai}},
    {"saída vazia zerada", {false, "", 0}, quietoEnt, {}},
    {"saída sob substituição", {true, "01", 0}, quietoEnt, {}},
    {"entrada 50 zerada", {false, "49", 0}, {false, "50", 0},
     {ini + "50" + QString::fromUtf8(" é suposto a gerar crédito, ") + zer}},
    {"entrada 70 com alíquota", {false, "49", 0}, {false, "70", 1},
     {ini + "70" + QString::fromUtf8(" não é suposto a gerar crédito,") + mai}},
    {"entrada 67 com alíquota", {false, "49", 0}, {false, "67", 1}, {}},
    {"entrada sob substituição", {false, "49", 0}, {true, "70", 1}, {}},
    {"saída e entrada, nesta ordem", {false, "01", 0}, {false, "50", 0},
     {ini + "01" + QString::fromUtf8(" é tributável, ") + zer, ini + "50" + QString::fromUtf8(" é suposto a gerar crédito, ") + zer}},
  };
  for (const TCasoAviso& c : casos) {
    SCOPED_TRACE(c.nome);
    TMaterialCadastro m;
    m.pis = c.pis;
    // COFINS is held at pairs that agree, 49 with 0 going out and 50 with 1 coming in, so a
    // warning in the result can only come from the PIS values of the row.
    m.cofins = {false, "49", 0};
    m.pisEnt = c.pisEnt;
    m.cofinsEnt = quietoEnt;
    EXPECT_EQ(FAvisosPisCofins(m), c.avisos);
  }
}

// ---- inclusion

TEST_F(CadastroMateriais, InclusaoGravaMaterialFornecedorECustoDaFilial)
{
  // Gives the code about to be drawn a cost in branch 02 before the material exists. The inclusion
  // in branch 01 must add its own row and leave this 9 as it is.
  executar("insert into COMPMATERIAL (CODMAT, CODEMPRESA, PRECOCUSTO) values ('000101', '02', 9)");
  const QString codigo = gravacao().FIncluir(material(), 12.5);
  EXPECT_EQ(codigo, "000101");
  // Shows the typed values after normalisation: "100,00" is stored as 100.00, "m" as M and "cx" as
  // CX. The last entry columns stay without a value because an inclusion has no purchase behind
  // it.
  EXPECT_EQ(linhas("SELECT DESCRICAO, UNIDADEENT, UNIDADESAIDA, FATORCONVERSAO, MULTDIVIDE, ESTMINIMO, DIASDEMINIMO, "
                   "CODFORNEC1, ATIVO, CONTROLELOTE, PISENT_CST, ALIQPISENT, PR_ULT_ENT1, CODFORNEC2 FROM MATERIAIS "
                   "WHERE CODMAT = '000101'"),
            QStringList{"PARAFUSO|CX|UN|100.00|M|1.50|3|000010|S|N|50|1.65|-|-"});
  // The principal supplier is kept in two places, CODFORNEC1 in MATERIAIS and the row marked S
  // here. Both must name 000010 after the save.
  EXPECT_EQ(fornecedores("000101"), QStringList{"000010|S|-"});
  // The branch's cost; the other branch keeps its own.
  EXPECT_EQ(linhas("SELECT CODEMPRESA, PRECOCUSTO, ESTOQUE FROM COMPMATERIAL WHERE CODMAT = '000101' ORDER BY 1"),
            (QStringList{"01|12.50|0.00", "02|9.00|0.00"}));
  // The save opened its own transaction and must also have ended it. One left open would make the
  // next save on this connection refuse to start.
  EXPECT_FALSE(db()->emTransacao());
  semViolacoes();
}

TEST_F(CadastroMateriais, UnidadesIguaisGravamFatorEMDVazios)
{
  TMaterialCadastro m = material();
  // With equal units there is nothing to convert. The record still carries the factor 100,00 and
  // the letter m from material(), and the save must drop both instead of storing them.
  m.unidadeEnt = m.unidadeSaida = "UN";
  m.codFornec.clear();
  const QString codigo = gravacao().FIncluir(m, 0);
  EXPECT_EQ(linhas("SELECT FATORCONVERSAO, MULTDIVIDE, CODFORNEC1 FROM MATERIAIS WHERE CODMAT = '" + codigo + "'"),
            QStringList{"-||"});
  // Without a supplier the material has no supplier row.
  EXPECT_TRUE(fornecedores(codigo).isEmpty());
}

TEST_F(CadastroMateriais, NuncaUsaATransacaoDeOutraJanela)
{
  // Stands for another window that shares this connection and has work pending. If a save joined
  // this transaction, its commit would also commit the other window's row, so both the inclusion
  // and the deletion must refuse before writing.
  db()->iniciarTransacao();
  db()->executar("insert into GRUPOMATERIAIS (CODGRUPOMAT, DESCRICAO) values ('009', 'DE OUTRA JANELA')", {});
  // mensagemDe runs the action and returns the text of the error it raised, or "(nenhum erro)"
  // when there was none, so one comparison covers both the refusal and its wording.
  EXPECT_EQ(mensagemDe([&] { gravacao().FIncluir(material(), 1); }), QString::fromUtf8(kMsgTransacaoEmAndamento));
  EXPECT_EQ(mensagemDe([&] { gravacao().FExclui("000100"); }), QString::fromUtf8(kMsgTransacaoEmAndamento));
  // The other window's work is still its own to commit or not.
  ASSERT_TRUE(db()->emTransacao());
  db()->cancelar();
  // After the rollback group 009 must be gone. Had either refused save committed on its way out,
  // the group would still be counted here.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM GRUPOMATERIAIS WHERE CODGRUPOMAT = '009'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MATERIAIS WHERE DESCRICAO = 'PARAFUSO'"), 0);
}

// Another workstation holds the next code uncommitted: this inclusion waits,
// finds the key taken when the other commits, and draws the next code.
TEST_F(CadastroMateriais, DuasEstacoesSorteandoOMesmoCodigo)
{
  // One row for each way of drawing a code, since each collides on a different table and therefore
  // waits on a different statement.
  struct Caso {
    const char* numeracao;
    const char* outra;   // what the other workstation writes
    const char* trecho;  // the statement this one waits on
    const char* esperado;
  };
  // In the first row the other station holds 000101, the code after 000100, so this one must end
  // with 000102. In the second the counter goes from 5 to 6 in the other station, this one draws
  // 7, and branch 01 followed by 0007 gives 010007.
  const Caso casos[] = {
    {"", "INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('000101', 'DA OUTRA')", "INSERT INTO MATERIAIS", "000102"},
    {"S", "UPDATE NMATERIAIS SET NUMEROMATERIAL = 6 WHERE CODEMPRESA = '01'", "NMATERIAIS", "010007"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numeracao);
    executar(QStringLiteral("update PARAMAT set CODMATERIALEMP = '%1'").arg(c.numeracao));
    // Puts the counter back to 5 before each case, the value from which the expected 010007 is
    // worked out.
    executar("update or insert into NMATERIAIS (CODEMPRESA, NUMEROMATERIAL) values ('01', 5)");
    // A connection of its own, because two transactions are needed at the same time and db()
    // carries only one.
    std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "OutraEstacao"));
    outra->conectar();
    outra->iniciarTransacao();
    // Must run before the inclusion starts: the uncommitted row is what makes the inclusion wait.
    // Written later, there would be no collision to test.
    outra->executar(QString::fromUtf8(c.outra), {});
    std::atomic<bool> viu{false};
    // FIncluir blocks this thread while it waits, so the other station's commit has to come from a
    // second thread. It looks for the waiting statement by the fragment in trecho, commits outra
    // and records in viu that the wait was seen.
    std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), QString::fromUtf8(c.trecho), outra.get(), viu); });
    QString codigo;
    const QString erro = mensagemDe([&] { codigo = gravacao().FIncluir(material(), 1); });
    // Joined before anything is checked, because the thread uses outra and viu by reference and
    // both end with this iteration.
    libera.join();
    // Without this the case could pass with no collision at all, for example if the inclusion had
    // finished before the other station mattered.
    EXPECT_TRUE(viu);
    EXPECT_EQ(erro, "(nenhum erro)");
    EXPECT_EQ(codigo, QString::fromUtf8(c.esperado));
    // Checks that the code belongs to this station's material and not merely that some row has it,
    // since the other station also wrote under a drawn code.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM MATERIAIS WHERE CODMAT = '" + codigo + "' AND DESCRICAO = 'PARAFUSO'"), 1);
  }
}

// ---- alteration

TEST_F(CadastroMateriais, AlteracaoMantemUltimasEntradasETrocaOPrincipal)
{
  const QString codigo = gravacao().FIncluir(material(), 3);
  // Fills columns that the alteration must not touch, as later purchases would. If PAltera rewrote
  // the whole row from the record, these values would be lost.
  executar("update MATERIAIS set PR_ULT_ENT1 = 7.5, FORNEC_ULT_ENT1 = '000020', CODFORNEC2 = '000020', EMBALAGEM = 'CAIXA', "
           "PESO = 2 where CODMAT = '" + codigo + "'");
  // The supplier about to become principal already has a row with a reference. The swap must
  // promote this row; deleting it and inserting another would lose REF12.
  executar("insert into RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL, CODMATFORNEC) values ('" + codigo +
           "', '000012', 'N', 'REF12')");
  TMaterialCadastro m = material("parafuso longo");
  m.codMat = codigo;
  m.codFornec = "000012";
  m.desativado = true;
  gravacao().PAltera(m, 4);
  // Description, supplier and active flag follow the record, with desativado true stored as ATIVO
  // N. The remaining columns must still hold what was written by SQL above.
  EXPECT_EQ(linhas("SELECT DESCRICAO, CODFORNEC1, ATIVO, PR_ULT_ENT1, FORNEC_ULT_ENT1, CODFORNEC2, EMBALAGEM, PESO "
                   "FROM MATERIAIS WHERE CODMAT = '" + codigo + "'"),
            QStringList{"PARAFUSO LONGO|000012|N|7.50|000020|000020|CAIXA|2.00"});
  // The former principal becomes an other supplier; the supplier's own row
  // (with its reference) becomes the principal one.
  EXPECT_EQ(fornecedores(codigo), (QStringList{"000010|N|-", "000012|S|REF12"}));
  EXPECT_EQ(valor("SELECT PRECOCUSTO FROM COMPMATERIAL WHERE CODMAT = '" + codigo + "' AND CODEMPRESA = '01'").toDouble(), 4);
  semViolacoes();

  // Saved without a supplier: only the principal row goes.
  m.codFornec.clear();
  gravacao().PAltera(m, 4);
  EXPECT_EQ(fornecedores(codigo), QStringList{"000010|N|-"});
  // Back to the supplier that was an other supplier: one row, principal.
  m.codFornec = "000010";
  gravacao().PAltera(m, 4);
  EXPECT_EQ(fornecedores(codigo), QStringList{"000010|S|-"});
  semViolacoes();
}

TEST_F(CadastroMateriais, AlteracaoDeMaterialRemovidoNaoGravaNada)
{
  TMaterialCadastro m = material();
  m.codMat = "000777";
  // Taken before the attempt, so that the comparison afterwards also catches a supplier or cost
  // row written for a material that no longer exists.
  const auto antes = teste::fotografa(conexao(), kTabelasMaterial);
  EXPECT_EQ(mensagemDe([&] { gravacao().PAltera(m, 4); }), QString::fromUtf8("O material 000777 foi excluído por outro usuário."));
  EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), kTabelasMaterial)), "");
  EXPECT_FALSE(db()->emTransacao());
}

// ---- deletion

TEST_F(CadastroMateriais, ExclusaoConfereMovimentos)
{
  struct Caso {
    const char* nome;
    // Adds the one thing that distinguishes the case, after the common rows are in place. The
    // lambdas capture the fixture to reach its SQL helpers.
    std::function<void()> prepara;
    bool excluido;
  };
  // A movement counts in whatever branch it was made, so one in 02 blocks a deletion asked from
  // 01. It counts only for grade 000; the same row with grade 001 does not block. An item of a
  // requisition blocks without any movement.
  const QList<Caso> casos = {
    {"sem movimentos", [] {}, true},
    {"movimento da grade 000 noutra filial", [this] { movimento("02", "000100", "000"); }, false},
    {"movimento de outra grade não conta", [this] { movimento("01", "000100", "001"); }, true},
    {"item de requisição",
     [this] {
       executar("INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO) VALUES ('01', 'RQ1', '000100', 2)");
     },
     false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases share one database and a case that succeeds removes the material, so the movements
    // are cleared and material 000100 is rebuilt with its suppliers and cost each time.
    executar("delete from MVGERALMAT");
    executar("delete from REQUISI");
    executar("delete from RELMATERIAISFORNEC");
    executar("delete from COMPMATERIAL");
    executar("update or insert into MATERIAIS (CODMAT, DESCRICAO, ATIVO) values ('000100', 'CHAPA', 'S')");
    executar("insert into RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL) values ('000100', '000010', 'S')");
    executar("insert into RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL) values ('000100', '000012', 'N')");
    executar("update or insert into COMPMATERIAL (CODMAT, CODEMPRESA, PRECOCUSTO) values ('000100', '01', 3)");
    c.prepara();
    const auto antes = teste::fotografa(conexao(), kTabelasMaterial);
    // The question a window can ask beforehand must agree with what the deletion decides by itself
    // a moment later.
    EXPECT_EQ(gravacao().FTemMovimentos("000100"), !c.excluido);
    const auto r = gravacao().FExclui("000100");
    EXPECT_FALSE(db()->emTransacao());
    if (c.excluido) {
      EXPECT_EQ(r, TResultadoExclusaoMaterial::Excluido);
      EXPECT_EQ(contagem("SELECT COUNT(*) FROM MATERIAIS WHERE CODMAT = '000100'"), 0);
      EXPECT_EQ(contagem("SELECT COUNT(*) FROM RELMATERIAISFORNEC WHERE CODMAT = '000100'"), 0);
      // A code used again never inherits stock or prices.
      EXPECT_EQ(contagem("SELECT COUNT(*) FROM COMPMATERIAL WHERE CODMAT = '000100' AND CODEMPRESA = '01'"), 0);
    } else {
      // A refusal is an ordinary result, not an error, and it must leave the suppliers and costs
      // as complete as the material itself.
      EXPECT_EQ(r, TResultadoExclusaoMaterial::ComMovimentos);
      EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), kTabelasMaterial)), "");
    }
  }
}

TEST_F(CadastroMateriais, DesativacaoEMaterialRemovido)
{
  gravacao().PDesativa("000100");
  EXPECT_EQ(valor("SELECT ATIVO FROM MATERIAIS WHERE CODMAT = '000100'").toString(), "N");
  const QString removido = QString::fromUtf8("O material 000555 foi excluído por outro usuário.");
  // Deactivating and deleting a material that is gone give the same message, and neither leaves a
  // transaction open.
  EXPECT_EQ(mensagemDe([&] { gravacao().PDesativa("000555"); }), removido);
  EXPECT_EQ(mensagemDe([&] { gravacao().FExclui("000555"); }), removido);
  EXPECT_FALSE(db()->emTransacao());
}

// A movement another workstation saves while the deletion is asked: the
// check inside the deleting transaction sees it.
TEST_F(CadastroMateriais, MovimentoDeOutraEstacaoImpedeAExclusao)
{
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "OutraEstacao"));
  outra->conectar();
  outra->iniciarTransacao();
  // Holds the material's row in the other transaction, which gives the WITH LOCK read of the
  // deletion something to wait for. The movement goes into the same transaction, so both become
  // visible with one commit.
  outra->executar("UPDATE MATERIAIS SET REFERENCIA = 'X' WHERE CODMAT = '000100'", {});
  outra->executar("INSERT INTO MVGERALMAT (CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, "
                  "DOCUMENTO, SEQUENCIA, QUANTIDADE) VALUES ('01', '000100', '000', '2026-03-01', 'F', '000010', '01', "
                  "'NF9', 1, 2)",
                  {});
  std::atomic<bool> viu{false};
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "WITH LOCK", outra.get(), viu); });
  // Given a value here because FExclui may end in an error and never assign it.
  TResultadoExclusaoMaterial r{};
  const QString erro = mensagemDe([&] { r = gravacao().FExclui("000100"); });
  libera.join();
  EXPECT_TRUE(viu);
  // Refused as a conflict, or kept for its movement: never deleted.
  if (erro == "(nenhum erro)") {
    EXPECT_EQ(r, TResultadoExclusaoMaterial::ComMovimentos);
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MATERIAIS WHERE CODMAT = '000100'"), 1);
  EXPECT_FALSE(db()->emTransacao());
}

// ---- other suppliers

TEST_F(CadastroMateriais, OutrosFornecedores)
{
  executar("insert into RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL) values ('000100', '000010', 'S')");
  EXPECT_EQ(FFornecedoresMaterial(db(), "000100").size(), 1);
  // The list replaces the material's relations. The item without a supplier code is skipped,
  // 000012 gets the S because it is named as principal, and 000010 loses the S it had before.
  PGravaFornecedoresMaterial(db(), "000100", "000012",
                             {{"000010", "", "R10"}, {"", "", "SEM CODIGO"}, {"000012", "", ""}, {"000020", "", "R20"}});
  EXPECT_EQ(fornecedores("000100"), (QStringList{"000010|N|R10", "000012|S|", "000020|N|R20"}));
  const auto p = FFornecedorPrincipal(db(), "000100");
  // Fatal on purpose: the next lines read through p, which must hold a supplier. The name is
  // expected to be the one in FORNECE, as the list gave none.
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->codFornec, "000012");
  EXPECT_EQ(p->nome, "ALFA PAPEIS");
  // An unknown supplier is refused by the reference to FORNECE, with the
  // database's error, and nothing is lost.
  const auto antes = teste::fotografa(conexao(), kTabelasMaterial);
  // The valid 000012 comes before the unknown 000099, so rows may already have been replaced when
  // the refusal arrives. The comparison below shows that this work is undone as well.
  const QString recusa =
    mensagemDe([&] { PGravaFornecedoresMaterial(db(), "000100", "000012", {{"000012", "", ""}, {"000099", "", ""}}); });
  EXPECT_TRUE(recusa.contains("FK_RELMATERIAISFORNEC2")) << recusa.toStdString();
  EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), kTabelasMaterial)), "");
  EXPECT_FALSE(db()->emTransacao());
  // Without rows every relation goes.
  PGravaFornecedoresMaterial(db(), "000100", "000012", {{"", "", ""}});
  EXPECT_TRUE(fornecedores("000100").isEmpty());
  EXPECT_FALSE(FFornecedorPrincipal(db(), "000100").has_value());
}

// ---- atomicity

TEST_F(CadastroMateriais, CadaGravacaoEAtomicaSobFalha)
{
  // Both ways of numbering are run because they write through different statements, and each
  // statement is a separate point at which the inclusion can fail.
  for (const char* numeracao : {"", "S"}) {
    SCOPED_TRACE(numeracao);
    executar(QStringLiteral("update PARAMAT set CODMATERIALEMP = '%1'").arg(numeracao));
    executar("update or insert into NMATERIAIS (CODEMPRESA, NUMEROMATERIAL) values ('01', 5)");
    teste::verificaFalhaEmCadaComando(conexao(), kTabelasMaterial, [&] { gravacao().FIncluir(material(), 2); });
  }
  // The material starts with 000020 as principal and 000012 as an other supplier, so the
  // alteration to 000012 has to go through both the demotion and the promotion while failures are
  // forced.
  executar("insert into RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL) values ('000100', '000012', 'N')");
  executar("insert into RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL) values ('000100', '000020', 'S')");
  TMaterialCadastro m = material("chapa grossa");
  m.codMat = "000100";
  m.codFornec = "000012";
  teste::verificaFalhaEmCadaComando(conexao(), kTabelasMaterial, [&] { gravacao().PAltera(m, 8); });
  teste::verificaFalhaEmCadaComando(conexao(), kTabelasMaterial, [&] {
    PGravaFornecedoresMaterial(db(), "000100", "000012", {{"000012", "", "X"}, {"000010", "", "Y"}});
  });
  // Comes last because it removes the material the earlier steps need. The count below finds it
  // gone, so after the forced failures the helper also lets the save run to its end.
  teste::verificaFalhaEmCadaComando(conexao(), kTabelasMaterial, [&] { gravacao().FExclui("000100"); });
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MATERIAIS WHERE CODMAT = '000100'"), 0);
  semViolacoes();
}

} // namespace
