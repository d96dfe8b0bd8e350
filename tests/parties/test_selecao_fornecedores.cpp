// The supplier query of "Seleção para Listagem": the statement and its bound
// parameters for each set of criteria, and the suppliers each one really
// returns from a database, for the listings and for the labels alike.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "parties/fornecedores/USelecaoFornecedores.h"

namespace {

// One row feeds the same criteria to both statement builders and holds what each must give. The
// lists are compared in order, so the supplier codes stand in the order of the query's ORDER BY,
// not simply as a set.
struct TCasoSelFornecedor {
  const char* nome;
  TCriteriosSelFornecedor criterios;
  QStringList condicoesListagem; // WHERE/AND lines of the listing
  QStringList condicoesEtiqueta; // WHERE/AND lines of the labels
  QStringList parametros;        // NAME=value, in order, of the listing
  QStringList parametrosEtiqueta; // and of the labels
  QStringList codigosListagem;   // suppliers listed
  QStringList codigosEtiqueta;   // suppliers offered for labels
};

// Leaves Numerica at its default, which makes both builders filter and sort by name. The texts go
// in untouched, blanks included, because trimming is part of what the cases check.
TCriteriosSelFornecedor sfoT_nomes(const QString& ini, const QString& fim)
{
  TCriteriosSelFornecedor c;
  c.NomeInicial = ini;
  c.NomeFinal = fim;
  return c;
}

TCriteriosSelFornecedor sfoT_codigos(const QString& ini, const QString& fim)
{
  TCriteriosSelFornecedor c;
  // This flag switches both builders from the name condition to the code range, and the order to
  // CODFORNEC.
  c.Numerica = true;
  c.CodInicial = ini;
  c.CodFinal = fim;
  return c;
}

// Keeps the lines that begin with WHERE or AND at the first column. The SELECT, FROM, JOIN, ON and
// ORDER BY lines drop out, so the cases compare conditions alone; a condition with a leading blank
// would drop out too.
QStringList sfoT_condicoes(const TComandoSelFornecedor& c)
{
  QStringList r;
  for (const QString& l : c.Linhas)
    if (l.startsWith("WHERE ") || l.startsWith("AND ")) r << l;
  return r;
}

// Turns the bound parameters into text in their binding order, so a swapped pair fails as surely
// as a wrong value. An empty value shows as "PNOME1=".
QStringList sfoT_parametros(const TComandoSelFornecedor& c)
{
  QStringList r;
  for (const auto& p : c.Parametros) r << p.first + '=' + p.second.toString();
  return r;
}

} // namespace

// Gives each test the same five suppliers, chosen so that listing and labels return different rows
// for the same criteria.
class SelecaoFornecedores : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base set-up goes first, since the inserts below work on its database.
    TesteComBanco::SetUp();
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CAMPINAS', 'SP')");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00020', 'CURITIBA', 'PR')");
    // code, name, type, state, city, person, postal code
    fornecedor("000001", "ALFA COMERCIO", "001", "SP", "00010", "J", "13000000");
    fornecedor("000002", "MARIA SILVA", "002", "PR", "00020", "F", "80000000");
    fornecedor("000003", "MERCADO SILVA", "001", "SP", "00010", "J", "13100000");
    // The apostrophe would end a quoted SQL text, so this name can be found only if the criteria
    // travel as parameters.
    fornecedor("000004", "ZETA O'BRIEN", "001", "SP", "00010", "J", "12000000");
    // City 99999 has no row in CIDADES. The listing's inner join therefore drops this supplier,
    // while the labels, which read FORNECE alone, keep it.
    fornecedor("000005", "SEM CIDADE", "001", "SP", "99999", "J", "11000000");
    executar("INSERT INTO LINHASFORNEC (CODFORNEC, CODLINHA) VALUES ('000003', 7)");
  }

  // Inserts through parameters because a name may hold an apostrophe. It is also called by a test
  // that needs a sixth supplier.
  void fornecedor(const char* cod, const char* nome, const char* tipo, const char* uf, const char* cidade,
                  const char* pessoa, const char* cep)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO, ESTADO, CODCIDADE, PESSOA_FJ, CEP) "
             "VALUES (:C, :N, :T, :U, :CI, :P, :CEP)");
    q.ParamByName("C").setAsString(cod);
    q.ParamByName("N").setAsString(nome);
    q.ParamByName("T").setAsString(tipo);
    q.ParamByName("U").setAsString(uf);
    q.ParamByName("CI").setAsString(cidade);
    q.ParamByName("P").setAsString(pessoa);
    q.ParamByName("CEP").setAsString(cep);
    q.ExecSQL();
  }

  // Runs a built command and reads the codes in the order the database returns them, so comparing
  // the result checks the sorting as well as the filter.
  QStringList codigos(const TComandoSelFornecedor& comando)
  {
    TConsulta q(conexao());
    // The statement and its values must be in the query before Open runs it.
    PAplicaSelecaoFornecedor(q, comando);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.FieldByName("CODFORNEC").AsString();
    return r;
  }
};


// The listings take a code range (a blank bound is the first or the last
// code) or the names that contain the initial or the final text; the labels
// take the range of the two edits as they stand.
TEST_F(SelecaoFornecedores, CriteriosDaoComandoEOsFornecedores)
{
  // With blank names the name condition stays as the WHERE line, so these four filters are
  // expected as AND lines after it.
  TCriteriosSelFornecedor tipoUfPessoa = sfoT_nomes("", "");
  tipoUfPessoa.CodTipo = "001";
  tipoUfPessoa.Estado = "SP";
  tipoUfPessoa.CodCidade = "00010";
  tipoUfPessoa.PessoaFJ = "J";
  TCriteriosSelFornecedor linha = sfoT_codigos("000001", "999999");
  // In the listing the product line takes the WHERE and pushes the code range down to an AND; its
  // parameter is bound first too.
  linha.CodLinha = "7";
  TCriteriosSelFornecedor cep = sfoT_nomes("", "");
  // Changes the order of the labels alone: 11000000, 12000000, 13000000, 13100000, 80000000 gives
  // 000005, 000004, 000001, 000003, 000002. The listing stays in name order.
  cep.OrdemCep = true;
  // The width of 52 is a name of 50 characters plus the % added at each end.
  const QString faixaNomes =
    "((FORNECE.NOME LIKE CAST(:PNOME1 AS VARCHAR(52))) OR (FORNECE.NOME LIKE CAST(:PNOME2 AS VARCHAR(52))))";
  const QString faixaCodigos = "(FORNECE.CODFORNEC BETWEEN :PCODFORINI AND :PCODFORFIM)";
  // The label columns carry no table prefix, as that statement reads a single table.
  const QString nomesEtq = "(NOME BETWEEN :PNOME1 AND :PNOME2)";
  const QString codigosEtq = "(CODFORNEC BETWEEN :PCODFORINI AND :PCODFORFIM)";
  // In LIKE, "_" stands for one character, so %_% accepts any name that is not empty. Labels
  // compare text ranges: the final name gets "ÿ", which puts MARIA SILVA below "MARIAÿ" and keeps
  // it in. Label codes are not padded, so '000002' to '3' also takes 000004 and 000005, because
  // '0' sorts before '3', while '3' to '' takes nothing.
  const TCasoSelFornecedor casos[] = {
    {"both names blank: every supplier with a name", sfoT_nomes("", ""), {"WHERE " + faixaNomes}, {"WHERE " + nomesEtq},
     {"PNOME1=%_%", "PNOME2=%ZZZZZ%"}, {"PNOME1=", "PNOME2=ÿ"}, {"000001", "000002", "000003", "000004"},
     {"000001", "000002", "000003", "000005", "000004"}},
    {"initial name SILVA: the names containing SILVA or ZZZZZ; labels from SILVA on", sfoT_nomes("SILVA", ""),
     {"WHERE " + faixaNomes}, {"WHERE " + nomesEtq}, {"PNOME1=%SILVA%", "PNOME2=%ZZZZZ%"}, {"PNOME1=SILVA", "PNOME2=ÿ"},
     {"000002", "000003"}, {"000004"}},
    {"initial name M: the names containing M; labels from M to the end", sfoT_nomes("M", ""), {"WHERE " + faixaNomes},
     {"WHERE " + nomesEtq}, {"PNOME1=%M%", "PNOME2=%ZZZZZ%"}, {"PNOME1=M", "PNOME2=ÿ"},
     {"000001", "000002", "000003"}, {"000002", "000003", "000005", "000004"}},
    {"either text; labels up to the names that start with the final one", sfoT_nomes(" ALFA ", "MARIA"),
     {"WHERE " + faixaNomes}, {"WHERE " + nomesEtq}, {"PNOME1=%ALFA%", "PNOME2=%MARIA%"},
     {"PNOME1= ALFA ", "PNOME2=MARIAÿ"}, {"000001", "000002"}, {"000001", "000002"}},
    {"a quote in a name is a value, not SQL", sfoT_nomes("ZETA O'BRIEN", "ZETA O'BRIEN"), {"WHERE " + faixaNomes},
     {"WHERE " + nomesEtq}, {"PNOME1=%ZETA O'BRIEN%", "PNOME2=%ZETA O'BRIEN%"},
     {"PNOME1=ZETA O'BRIEN", "PNOME2=ZETA O'BRIENÿ"}, {"000004"}, {"000004"}},
    {"both codes blank: the listing from 000001 to 999999, the labels nothing", sfoT_codigos("", ""),
     {"WHERE " + faixaCodigos}, {"WHERE " + codigosEtq}, {"PCODFORINI=000001", "PCODFORFIM=999999"},
     {"PCODFORINI=", "PCODFORFIM="}, {"000001", "000002", "000003", "000004"}, {}},
    {"listing codes padded, the final bound the last code; labels as typed", sfoT_codigos("3", ""),
     {"WHERE " + faixaCodigos}, {"WHERE " + codigosEtq}, {"PCODFORINI=000003", "PCODFORFIM=999999"},
     {"PCODFORINI=3", "PCODFORFIM="}, {"000003", "000004"}, {}},
    {"both bounds", sfoT_codigos("000002", "3"), {"WHERE " + faixaCodigos}, {"WHERE " + codigosEtq},
     {"PCODFORINI=000002", "PCODFORFIM=000003"}, {"PCODFORINI=000002", "PCODFORFIM=3"}, {"000002", "000003"},
     {"000002", "000003", "000004", "000005"}},
    {"type, state, city and person", tipoUfPessoa,
     {"WHERE " + faixaNomes, "AND (FORNECE.CODTIPO = :PCODTIPO)", "AND (FORNECE.ESTADO = :PESTADO)",
      "AND (FORNECE.CODCIDADE = :PCODCIDADE)", "AND (FORNECE.PESSOA_FJ = :PPESSOA_FJ)"},
     {"WHERE " + nomesEtq, "AND (CODTIPO = :PCODTIPO)", "AND (ESTADO = :PESTADO)", "AND (CODCIDADE = :PCODCIDADE)",
      "AND (PESSOA_FJ = :PPESSOA)"},
     {"PNOME1=%_%", "PNOME2=%ZZZZZ%", "PCODTIPO=001", "PESTADO=SP", "PCODCIDADE=00010", "PPESSOA_FJ=J"},
     {"PNOME1=", "PNOME2=ÿ", "PCODTIPO=001", "PESTADO=SP", "PCODCIDADE=00010", "PPESSOA=J"},
     {"000001", "000003", "000004"}, {"000001", "000003", "000004"}},
    {"a product line restricts the listing only", linha, {"WHERE (LINHASFORNEC.CODLINHA=:PCODLINHA)", "AND " + faixaCodigos},
     {"WHERE " + codigosEtq}, {"PCODLINHA=7", "PCODFORINI=000001", "PCODFORFIM=999999"},
     {"PCODFORINI=000001", "PCODFORFIM=999999"}, {"000003"}, {"000001", "000002", "000003", "000004", "000005"}},
    {"labels in postal-code order", cep, {"WHERE " + faixaNomes}, {"WHERE " + nomesEtq}, {"PNOME1=%_%", "PNOME2=%ZZZZZ%"},
     {"PNOME1=", "PNOME2=ÿ"}, {"000001", "000002", "000003", "000004"},
     {"000005", "000004", "000001", "000003", "000002"}},
  };
  for (const auto& caso : casos) {
    // Adds the case's name to a failure, as the checks below share the same lines for the whole
    // table.
    SCOPED_TRACE(caso.nome);
    const TComandoSelFornecedor listagem = FMontaSelecaoListagemFornecedor(caso.criterios);
    const TComandoSelFornecedor etiqueta = FMontaSelecaoEtiquetaFornecedor(caso.criterios);
    // EXPECT lets the case go on after a mismatch, so one run shows whether the text, the
    // parameters or the rows differ.
    EXPECT_EQ(sfoT_condicoes(listagem), caso.condicoesListagem);
    EXPECT_EQ(sfoT_condicoes(etiqueta), caso.condicoesEtiqueta);
    EXPECT_EQ(sfoT_parametros(listagem), caso.parametros);
    EXPECT_EQ(sfoT_parametros(etiqueta), caso.parametrosEtiqueta);
    EXPECT_EQ(codigos(listagem), caso.codigosListagem);
    EXPECT_EQ(codigos(etiqueta), caso.codigosEtiqueta);
  }
}

// Names of the column's whole width are looked for like any other.
TEST_F(SelecaoFornecedores, NomeFinalDeLarguraInteira)
{
  // Fifty characters become 52 with the two wildcards, the exact width of the listing's CAST.
  const QString longo = QString(50, QLatin1Char('Z'));
  fornecedor("000006", qPrintable(longo), "001", "SP", "00010", "J", "13000000");
  // ZETA O'BRIEN sorts after ZETA and before the run of Z's, so both ends of the range are
  // included, in name order.
  EXPECT_EQ(codigos(FMontaSelecaoEtiquetaFornecedor(sfoT_nomes("ZETA", longo))), (QStringList{"000004", "000006"}));
  EXPECT_EQ(codigos(FMontaSelecaoListagemFornecedor(sfoT_nomes(longo, longo))), (QStringList{"000006"}));
}

// Compares complete lines, with their trailing blanks and the different capitals of "ORDER BY" and
// "Order By". Blank codes still give a WHERE line in the listing.
TEST_F(SelecaoFornecedores, CabecalhoEOrdemDosComandos)
{
  const TComandoSelFornecedor listagem = FMontaSelecaoListagemFornecedor(sfoT_codigos("", ""));
  EXPECT_EQ(listagem.Linhas, (QStringList{"SELECT DISTINCT FORNECE.*,CIDADES.CIDADE ", "  FROM FORNECE",
                                          " INNER JOIN CIDADES ", "    ON CIDADES.CODCIDADE = FORNECE.CODCIDADE ",
                                          "WHERE (FORNECE.CODFORNEC BETWEEN :PCODFORINI AND :PCODFORFIM)",
                                          "ORDER BY FORNECE.CODFORNEC"}));
  EXPECT_EQ(FMontaSelecaoListagemFornecedor(sfoT_nomes("", "")).Linhas.last(), "ORDER BY FORNECE.NOME");
  EXPECT_EQ(FMontaSelecaoEtiquetaFornecedor(sfoT_nomes("", "")).Linhas,
            (QStringList{"SELECT * FROM FORNECE", "WHERE (NOME BETWEEN :PNOME1 AND :PNOME2)", "Order By FORNECE.NOME"}));
  EXPECT_EQ(FMontaSelecaoEtiquetaFornecedor(sfoT_codigos("", "")).Linhas.last(), "Order By FORNECE.CODFORNEC");
}

// The check stops at the first criterion that fails, in the order type, state, city, person. The
// row 2/XX/99/Q has four wrong values and must report TIPO alone; each later row corrects one
// more.
TEST_F(SelecaoFornecedores, ChecagensDoOkEmOrdem)
{
  executar("INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')");
  executar("INSERT INTO ESTADOS (ESTADO) VALUES ('SP')");
  // PR must be registered so that 1/PR/10 passes the state check and is refused for its city,
  // which belongs to SP.
  executar("INSERT INTO ESTADOS (ESTADO) VALUES ('PR')");
  // Blank criteria are not checked, so the first row passes. A city without a state is refused
  // even when its code exists, and values longer than their codes are refused with the same
  // messages.
  const struct {
    const char* tipo;
    const char* uf;
    const char* cidade;
    const char* pessoa;
    const char* campo;
    const char* mensagem;
  } casos[] = {
    {"", "", "", "", "", ""},
    {"1", "SP", "10", "J", "", ""},
    {"2", "XX", "99", "Q", "TIPO", "Tipo de fornecedor inválido!"},
    {"1", "XX", "99", "Q", "ESTADO", "Estado inválido!"},
    {"1", "PR", "10", "Q", "CIDADE", "Código da Cidade não Cadastrado!"},
    {"", "", "10", "", "CIDADE", "Código da Cidade não Cadastrado!"},
    {"", "SP", "", "Q", "PESSOA", "Tipo de pessoa inválido!"},
    {"' OR '1'='1", "", "", "", "TIPO", "Tipo de fornecedor inválido!"},
    {"", "SP1", "", "", "ESTADO", "Estado inválido!"},
    {"", "SP", "1234567", "", "CIDADE", "Código da Cidade não Cadastrado!"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.tipo) + "/" + caso.uf + "/" + caso.cidade + "/" + caso.pessoa);
    // Criteria are built anew for each row, because the check writes padded codes back into them.
    TCriteriosSelFornecedor c;
    c.CodTipo = caso.tipo;
    c.Estado = caso.uf;
    c.CodCidade = caso.cidade;
    c.PessoaFJ = caso.pessoa;
    const TFalhaSelFornecedor f = FChecaCriteriosSelFornecedor(conexao(), c);
    EXPECT_EQ(f.Campo, caso.campo);
    EXPECT_EQ(f.Mensagem, QString::fromUtf8(caso.mensagem));
  }
  TCriteriosSelFornecedor c;
  c.CodTipo = "1";
  c.CodCidade = "10";
  c.Estado = "SP";
  EXPECT_TRUE(FChecaCriteriosSelFornecedor(conexao(), c).Mensagem.isEmpty());
  // The caller's own criteria are changed: "1" becomes "001" and "10" becomes "00010", the form
  // the codes have in the tables.
  EXPECT_EQ(c.CodTipo, "001");
  EXPECT_EQ(c.CodCidade, "00010");
  EXPECT_EQ(FNomeFornecedorSelecao(conexao(), "000003"), "MERCADO SILVA");
  // A code that is not found gives a null string, not merely an empty one. The quoted text is
  // looked up as a code and matches no supplier.
  EXPECT_TRUE(FNomeFornecedorSelecao(conexao(), "' OR 1=1 --").isNull());
}
