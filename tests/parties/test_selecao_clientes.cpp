// The customer query of "Seleção de Clientes": for each set of criteria the
// conditions and bound parameters of the statement and the customers it
// really returns from a database (both bases, the contacts join), the one
// birthday rule, the class selection text and the Excel column letters.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "parties/clientes/selecao/UPlanilhaClientes.h"
#include "parties/clientes/selecao/USelecaoClientes.h"
#include <functional>

namespace {

// One set of criteria and what must come of it. The pieces and parameters are only looked for
// among others, while the customers must match exactly, in order and with repeats. The preparation
// runs several times on fresh criteria, so it must give the same result each time.
struct TCasoSelCliente {
  const char* nome;
  std::function<void(TCriteriosSelCliente&)> prepara;
  QStringList trechos;    // pieces the statement holds
  QStringList parametros; // NAME=value among the parameters
  QStringList codigos;    // customers returned, one per row, in order
};

// Gives a parameter as NAME=value. A date and time loses its time here, so the cases compare only
// the day of a period's bounds.
QString sclT_parametro(const QPair<QString, QVariant>& p)
{
  const QVariant& v = p.second;
  if (v.typeId() == QMetaType::QDateTime) return p.first + '=' + v.toDateTime().date().toString("dd/MM/yyyy");
  return p.first + '=' + v.toString();
}

// Untouched criteria leave out blocked and inactive customers, which hides 00000003 and 00000002.
// Cases about other criteria call this so that all four customers can appear.
void sclT_ambos(TCriteriosSelCliente& c)
{
  c.Bloqueado = TCriteriosSelCliente::Ambos;
  c.Ativo = TCriteriosSelCliente::Ambos;
}

} // namespace

// Fills a database with four customers and runs the selection on it. The expected lists of the
// whole table depend on these rows, so a new customer, contact, sale or document can change cases
// that seem unrelated to it.
class SelecaoClientes : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // The rows are chosen so that each criterion separates someone. Customer 1 has two contacts, 4
    // has one and the others none. Customers 1 and 4 both have a sale on the same day, but only
    // that of 4 uses an operation with MAPAVENDA 'S'. Both have a document due on the same day,
    // but in different situations. The update comes last because it needs the customer and the
    // responsible person to exist.
    for (const char* sql : {
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CAMPINAS', 'SP')",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00011', 'AMERICANA', 'SP')",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00020', 'UBERABA', 'MG')",
           "INSERT INTO PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) VALUES ('0001', '00010', 'REGIAO DE CAMPINAS')",
           "INSERT INTO PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) VALUES ('0001', '00011', 'REGIAO DE CAMPINAS')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, ENDERECO, ESTADO, CODCIDADE, PESSOA_FJ, CODCLASCLI, "
           "GRUPOSPRODUTO, DT_NASCIMENTO, FORMAPGTOLIBERADO, CODPRAZO, CEP) VALUES ('00000001', 'ABREU ANTONIO', 'ALFA', "
           "'RUA A', 'SP', '00010', 'J', '001', '01/05/', '1980-02-29', '01/02', '001', '13000000')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, PESSOA_FJ, CODCLASCLI, GRUPOSPRODUTO, "
           "DT_NASCIMENTO, ATIVO, CEP) VALUES ('00000002', 'SILVA JOSE', 'MG', '00020', 'F', '005', '05/', "
           "'1975-03-01', 'N', '38000000')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, PESSOA_FJ, CODCLASCLI, DT_NASCIMENTO, "
           "CLIBLOQUEADO, CEP) VALUES ('00000003', 'SILVA JUNIOR', 'SP', '00010', 'F', '002', '1990-02-20', 'S', "
           "'11000000')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, PESSOA_FJ, DT_NASCIMENTO, CEP) VALUES "
           "('00000004', 'ZORRO', 'SP', '00011', 'J', '1990-01-10', '12000000')",
           "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO, DEPARTAMENTO) VALUES "
           "('00000001', 1, 'ANA', 'VENDAS')",
           "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO, DEPARTAMENTO) VALUES "
           "('00000001', 2, 'RUI', 'COMPRAS')",
           "INSERT INTO CLIENTECONTATOS (CODCLIENTE, CODCLIENTECONTATOS, CONTATO, DEPARTAMENTO) VALUES "
           "('00000004', 1, 'EVA', 'VENDAS')",
           "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, MAPAVENDA) VALUES ('001', 'N', 'S')",
           "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, MAPAVENDA) VALUES ('002', 'N', 'N')",
           "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAFATURA, CODOPER) VALUES "
           "('01', '51', '1', '00000004', '2026-03-10', '001')",
           "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAFATURA, CODOPER) VALUES "
           "('01', '51', '2', '00000001', '2026-03-10', '002')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO) VALUES "
           "('01', 'DP', '1', '00000001', '3', '2026-05-05')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO) VALUES "
           "('01', 'DP', '2', '00000004', '2', '2026-05-05')",
           "INSERT INTO RESPONSAVELCLIENTE (CODRESPONSAVEL, NOME) VALUES ('0007', 'MARIA')",
           "UPDATE CLIENTE SET CODRESPONSAVEL = '0007' WHERE CODCLIENTE = '00000003'",
         })
      executar(sql);
  }

  // Builds, binds and runs the selection and returns one code per row. The criteria are taken by
  // reference because building the statement can write completed limits back into them. The
  // command is handed out only when the caller asks for it.
  QStringList codigos(TCriteriosSelCliente& c, TComandoSelCliente* comando = nullptr)
  {
    const TComandoSelCliente cmd = FMontaSelecaoCliente(c);
    if (comando) *comando = cmd;
    TConsulta q(conexao());
    // Text and parameters must be in the query before Open runs it.
    PAplicaSelecaoFornecedor(q, cmd);
    q.Open();
    QStringList r;
    // Codes are trimmed so that padding from the database does not matter. Repeats are kept, since
    // the contacts join gives a customer once for each contact.
    for (; !q.Eof(); q.Next()) r << q.FieldByName("CODCLIENTE").AsString().trimmed();
    return r;
  }
};

// Swapped name limits are put in order, and the upper one is extended with three high characters:
// "SILVA" then also covers SILVA JOSE and SILVA JUNIOR, while ZORRO stays out. Birthdays are
// compared within the leap year 2008, so 29/02 lies between 28/02 and 01/03. From 15/01 to 10/03,
// 20 February is inside although its day is above 10, and 10 January is outside.
TEST_F(SelecaoClientes, CondicoesParametrosEClientesPorCriterio)
{
  using C = TCriteriosSelCliente;
  // Some criteria switch others off. Region 0001 covers cities 00010 and 00011, so customers 1, 3
  // and 4 come back although the state says MG. A department counts only when contacts are joined.
  // A city range with one limit is ignored, which leaves just the order: AMERICANA before
  // CAMPINAS. Customer 1 has product groups 01 and 05 and customer 2 only 05, so "any" finds both
  // and "all" only the first.
  const QList<TCasoSelCliente> casos = {
    {"nenhum criterio", [](C&) {},
     {"From Cliente", " Where 1 = 1", "(Cliente.CodCliente Between :PCodClienteInic And :PCodClienteFim)",
      "(Cliente.CliBloqueado Is Null)", "(Cliente.Ativo Is Null)", "Order By Cliente.CodCliente"},
     {"PCodClienteInic=00000000", "PCodClienteFim=99999999"},
     {"00000001", "00000004"}},
    {"faixa de codigos", [](C& c) { c.ValorInicial = "00000002"; c.ValorFinal = "00000004"; sclT_ambos(c); },
     {}, {"PCodClienteInic=00000002", "PCodClienteFim=00000004"}, {"00000002", "00000003", "00000004"}},
    {"SILVA e ABREU trocados",
     [](C& c) { c.Ordem = C::Alfabetica; c.ValorInicial = "SILVA"; c.ValorFinal = "ABREU"; sclT_ambos(c); },
     {"(Cliente.Nome Between :PCodClienteInic And :PCodClienteFim)", "Order By Cliente.Nome"},
     {"PCodClienteInic=ABREU", "PCodClienteFim=SILVA" + QString(3, QChar(255))},
     {"00000001", "00000002", "00000003"}},
    {"cidades com um so limite e ignorado",
     [](C& c) { c.Ordem = C::Cidades; c.ValorInicial = "CAMPINAS"; },
     {"Order By Cidades.Cidade"}, {}, {"00000004", "00000001"}},
    {"aniversario 28/02 a 01/03 com 29/02",
     [](C& c) { c.AniversarioInicio = "28/02"; c.AniversarioFim = "01/03"; sclT_ambos(c); },
     {"Between :PANIVINICIO And :PANIVFIM"}, {"PANIVINICIO=28/02/2008", "PANIVFIM=01/03/2008"},
     {"00000001", "00000002"}},
    {"aniversario 15/01 a 10/03 compara dia e mes juntos",
     [](C& c) { c.AniversarioInicio = "15/01"; c.AniversarioFim = "10/03"; sclT_ambos(c); },
     {}, {}, {"00000001", "00000002", "00000003"}},
    {"aniversario so com o inicio nao filtra", [](C& c) { c.AniversarioInicio = "25/02"; sclT_ambos(c); },
     {}, {}, {"00000001", "00000002", "00000003", "00000004"}},
    {"aniversario com o fim antes do inicio nada seleciona",
     [](C& c) { c.AniversarioInicio = "01/06"; c.AniversarioFim = "01/03"; sclT_ambos(c); }, {}, {}, {}},
    {"praca de trabalho deixa estado e cidade de fora",
     [](C& c) { c.CodPraca = "0001"; c.Estado = "MG"; c.CodCidade = "00020"; sclT_ambos(c); },
     {"Pt.CodPraca = :CodPraca"}, {"CodPraca=0001"}, {"00000001", "00000003", "00000004"}},
    {"estado e cidade", [](C& c) { c.Estado = "SP"; c.CodCidade = "00010"; sclT_ambos(c); },
     {"(Cliente.Estado = :PEstado)", "(Cliente.CodCidade = :PCodCidade)"}, {"PEstado=SP", "PCodCidade=00010"},
     {"00000001", "00000003"}},
    {"classes da selecao de status", [](C& c) { c.Classes = FClassesDaSelecao("'001','005'"); sclT_ambos(c); },
     {"(Cliente.CodClasCli In (:PCLASSE0, :PCLASSE1))"}, {"PCLASSE0=001", "PCLASSE1=005"},
     {"00000001", "00000002"}},
    {"um dos grupos", [](C& c) { c.GruposProduto = {"01", "05"}; sclT_ambos(c); },
     {" Or "}, {"PGRUPO0=%01%", "PGRUPO1=%05%"}, {"00000001", "00000002"}},
    {"todos os grupos", [](C& c) { c.GruposProduto = {"01", "05"}; c.TodosGrupos = true; sclT_ambos(c); },
     {" And (Cliente.GruposProduto Like :PGRUPO1)"}, {}, {"00000001"}},
    {"forma e prazo de pagamento", [](C& c) { c.FormaPgto = "02"; c.PrazoPgto = "001"; },
     {}, {"PFORMAPGTO=02", "PPRAZOPGTO=001", "PPRAZOPGTO2=001"}, {"00000001"}},
    {"bloqueados", [](C& c) { c.Bloqueado = C::Sim; c.Ativo = C::Ambos; }, {"(Cliente.CliBloqueado =  'S')"}, {},
     {"00000003"}},
    {"inativos", [](C& c) { c.Bloqueado = C::Ambos; c.Ativo = C::Nao; }, {"(Cliente.Ativo <> 'S')"}, {},
     {"00000002"}},
    {"responsavel", [](C& c) { c.CodResponsavel = "0007"; sclT_ambos(c); },
     {"(Cliente.CodResponsavel = :PCodResponsavel)"}, {"PCodResponsavel=0007"}, {"00000003"}},
    {"pessoa e ordem por CEP", [](C& c) { c.PessoaFJ = "J"; c.OrdemImpressao = C::Cep; },
     {"Order By Cliente.Cep"}, {"PTipoPessoa=J"}, {"00000004", "00000001"}},
    {"mes e dia do aniversario", [](C& c) { c.OrdemImpressao = C::Aniversario; sclT_ambos(c); },
     {"Order By Mes, Dia"}, {}, {"00000004", "00000003", "00000001", "00000002"}},
    {"cobrancas em aberto no periodo",
     [](C& c) { c.Cobranca = true; c.CobrancaInicio = QDate(2026, 5, 1); c.CobrancaFim = QDate(2026, 5, 31); },
     {"DocuRec.Situacao In ('1', '3', '5')"}, {"PCOBRANCAINICIO=01/05/2026", "PCOBRANCAFIM=31/05/2026"},
     {"00000001"}},
    {"vendas no periodo", [](C& c) { c.VendasInicio = QDate(2026, 3, 1); c.VendasFim = QDate(2026, 3, 31); },
     {"CdOperC.MapaVenda = 'S'"}, {"PVENDASINICIO=01/03/2026"}, {"00000004"}},
    {"base com contatos: um cliente por contato", [](C& c) { c.ComContatos = true; },
     {"As ClienteContato", "Left Join ClienteContatos"}, {}, {"00000001", "00000001", "00000004"}},
    {"base com contatos e departamento", [](C& c) { c.ComContatos = true; c.Departamento = " VENDAS "; },
     {"(Trim(ClienteContatos.Departamento) = :PDEPARTAMENTO)"}, {"PDEPARTAMENTO=VENDAS"},
     {"00000001", "00000004"}},
    {"sem contatos o departamento nao entra", [](C& c) { c.Departamento = "VENDAS"; }, {}, {},
     {"00000001", "00000004"}},
    {"juncao dos contatos das etiquetas", [](C& c) { c.JuntaContatos = true; c.Departamento = "COMPRAS"; },
     {"Left Join ClienteContatos"}, {"PDEPARTAMENTO=COMPRAS"}, {"00000001"}},
    {"departamento com aspas e so um valor", [](C& c) { c.ComContatos = true; c.Departamento = "O'BRIEN"; },
     {}, {"PDEPARTAMENTO=O'BRIEN"}, {}},
  };
  for (const TCasoSelCliente& caso : casos) {
    // All cases share one test, so the trace is what tells which case a failure belongs to.
    SCOPED_TRACE(caso.nome);
    TCriteriosSelCliente c;
    caso.prepara(c);
    TComandoSelCliente comando;
    // The command kept here is the one that the count, the text and the parameters are checked on
    // below.
    EXPECT_EQ(codigos(c, &comando), caso.codigos);
    // Read once forward-only, counted beforehand: the count is that of the
    // rows read, and the rows are the same.
    TConsulta umaPassada(conexao());
    // The count is of rows, not of distinct customers: the contacts base gives 3 for two
    // customers.
    EXPECT_EQ(FAbreSelecaoCliente(umaPassada, comando, true), caso.codigos.size());
    QStringList lidos;
    for (; !umaPassada.Eof(); umaPassada.Next()) lidos << umaPassada.FieldByName("CODCLIENTE").AsString().trimmed();
    EXPECT_EQ(lidos, caso.codigos);
    // For a grid (named columns, only the joins the order reads) the rows are the same.
    for (const QStringList& colunas : {QStringList{"CODCLIENTE"}, QStringList{"CODCLIENTE", "CODOPCEL"}}) {
      // Fresh criteria, because building the first statement may have changed the limits in c.
      TCriteriosSelCliente g;
      caso.prepara(g);
      // Set after the preparation, so that the columns are the only difference from the first run.
      g.ColunasCliente = colunas;
      EXPECT_EQ(codigos(g), caso.codigos) << colunas.join(',').toStdString();
    }
    // The text of the full statement, not of the grid variants. Typed values must reach the
    // database as parameters only, so the text may hold their names but not the values.
    const QString texto = comando.texto();
    for (const QString& t : caso.trechos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    QStringList parametros;
    for (const auto& p : comando.Parametros) parametros << sclT_parametro(p);
    for (const QString& p : caso.parametros) EXPECT_TRUE(parametros.contains(p)) << p.toStdString();
    // Nothing typed is written into the text.
    for (const char* digitado : {"'VENDAS'", "'COMPRAS'", "BRIEN", "2026", "'001'", "0007"})
      EXPECT_FALSE(texto.contains(digitado)) << digitado;
  }
}

// A blank lower limit is completed to 00000000 and written back into the criteria, while the limit
// that was given stays as it is.
TEST_F(SelecaoClientes, FaixaNumericaEmBrancoVoltaParaOsCampos)
{
  TCriteriosSelCliente c;
  c.ValorFinal = "00000003";
  // The command is ignored, since only the change made to the criteria matters here.
  FMontaSelecaoCliente(c);
  EXPECT_EQ(c.ValorInicial, "00000000");
  EXPECT_EQ(c.ValorFinal, "00000003");
}

TEST(AniversarioCliente, UmaRegraParaTodos)
{
  // dentro: by day and month (letters, printed labels); meses: by the months
  // only (the label grid).
  const struct {
    // An invalid date is a customer without a birthday, who passes only when both limits are
    // blank.
    QDate nascimento;
    // Limits as day/month. The "  /  " of an empty masked field counts as blank, just like an
    // empty string.
    const char *inicio, *fim;
    // For 15/01 to 10/03, 10 January is outside by day but inside by months, as January is the
    // first month of the range. A range that ends before it starts, such as 01/06 to 01/03, does
    // not wrap around the year and holds no one.
    bool dentro, meses;
  } casos[] = {
    {QDate(1980, 2, 29), "28/02", "01/03", true, true}, {QDate(1975, 3, 1), "28/02", "01/03", true, true},
    {QDate(1990, 2, 20), "15/01", "10/03", true, true}, {QDate(1990, 1, 10), "15/01", "10/03", false, true},
    // Only the start: no one; only the end: from the start of the year.
    {QDate(1990, 2, 20), "15/02", "", false, false},    {QDate(1990, 1, 10), "15/02", "", false, false},
    {QDate(1990, 12, 31), "01/01", "  /  ", false, false},
    {QDate(1990, 1, 10), "", "15/02", true, true},      {QDate(1990, 2, 20), "", "15/02", false, true},
    {QDate(1990, 3, 1), "  /  ", "15/02", false, false},
    {QDate(1990, 12, 31), "", "", true, true},          {QDate(), "", "", true, true},
    {QDate(), "01/01", "", false, false},               {QDate(), "", "31/12", false, false},
    {QDate(1990, 5, 5), "01/06", "01/03", false, false},
  };
  for (const auto& c : casos) {
    // Without the fourth argument the day counts as well as the month; the call below passes true
    // to compare months only.
    EXPECT_EQ(FAniversarioNoIntervalo(c.nascimento, c.inicio, c.fim), c.dentro)
      << c.nascimento.toString().toStdString() << " " << c.inicio << "-" << c.fim;
    EXPECT_EQ(FAniversarioNoIntervalo(c.nascimento, c.inicio, c.fim, true), c.meses)
      << "meses " << c.nascimento.toString().toStdString() << " " << c.inicio << "-" << c.fim;
  }
  // 29/02 must be accepted without a year being given, or a birthday on that day could not be used
  // as a limit; 30/02 exists in no year.
  EXPECT_TRUE(FDiaAniversario("29/02").isValid());
  EXPECT_FALSE(FDiaAniversario("30/02").isValid());
}

TEST(SelecaoStatusCliente, ClassesDoTexto)
{
  // The selection text is a comma-separated list of quoted codes, and the quotes are taken off.
  EXPECT_EQ(FClassesDaSelecao("'001','005'"), (QStringList{"001", "005"}));
  // An empty text must give an empty list, not a list with one empty class.
  EXPECT_EQ(FClassesDaSelecao(""), QStringList());
  // A doubled quote inside a value stands for one quote.
  EXPECT_EQ(FClassesDaSelecao("'O''B'"), QStringList{"O'B"});
}

TEST(PlanilhaClientes, LetrasDasColunas)
{
  // The letters count in base 26 without a zero: 52 is 1 x 26 + 26, so AZ, and 53 is 2 x 26 + 1,
  // so BA. The last column is 208, 7 x 26 + 26, so GZ; 209 and 0 lie outside the range and give an
  // empty text.
  const QList<QPair<int, QString>> casos = {{1, "A"},    {26, "Z"},  {27, "AA"}, {52, "AZ"},
                                            {53, "BA"}, {208, "GZ"}, {209, ""},  {0, ""}};
  for (const auto& [p, l] : casos) EXPECT_EQ(FColunaExcel(p), l) << p;
}
