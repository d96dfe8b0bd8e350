// Rules of the branch register on a real database: the proposed code, the
// XML-unsafe characters, the default NFS-e series, inclusion and alteration
// with the series and numbering generator, deletion and its refusals, the
// active-flag rule, the series group's visibility, the e-mail rows an
// inclusion leaves behind, the printed list, and every save written whole or
// not at all.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UFuncoesBD.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "registers/company/UCadastroFilialBO.h"
#include <memory>

namespace {

using namespace filialcadastro;

// The next code is the last one plus one, kept to two digits: "09" gives "10". An empty last code
// counts as no branch yet and gives "01", and "99" wraps round to "00" instead of growing to three
// digits.
TEST(FlRegrasFilial, ProximoCodigo)
{
  const struct {
    const char *ultimo, *proposta;
  } casos[] = {{"", "01"}, {"00", "01"}, {"09", "10"}, {"19", "20"}, {"98", "99"}, {"99", "00"}};
  for (const auto& c : casos) EXPECT_EQ(FProximoCodigo(QString::fromLatin1(c.ultimo)), c.proposta) << c.ultimo;
}

TEST(FlRegrasFilial, CaracteresXmlSingularEPlural)
{
  // The two endings differ in more than grammar: the singular breaks the line right after
  // "arquivos" and closes with a blank, while the plural has a blank before the break and none at
  // the end. The comparison is exact, so tidying either text breaks it.
  const QString fimSingular = QStringLiteral(" é considerado inválido para a geração de arquivos\nXML, como a NF-e e a "
                                             "integração OFF-Line, por isso deve ser removido. ");
  const QString fimPlural = QStringLiteral(" são considerados inválidos para a geração de arquivos \nXML, como a NF-e e "
                                           "a integração OFF-Line, por isso devem ser removidos.");
  // A character is listed once however often it occurs, and that decides the wording: the two
  // apostrophes of "RUA D'ÁGUA'" still give the singular, while "<", ">" and the quote of
  // "A<B>\"C" give the plural. An empty message means the text is accepted.
  const struct {
    QString texto, campo, esperado;
  } casos[] = {
    {"LOJA CENTRAL", "Nome", ""},
    {"LOJA \"X\"", "Nome", "No campo \"Nome\" o caractere \"\"\"" + fimSingular},
    {"A<B>\"C", "Razão Social", "No campo \"Razão Social\" os caracteres \"<\", \">\", \"\"\"" + fimPlural},
    {"RUA D'ÁGUA'", "Logradouro", "No campo \"Logradouro\" o caractere \"'\"" + fimSingular},
    {"CENTRO\tNORTE\v", "Bairro", "No campo \"Bairro\" os caracteres \"\t\", \"\v\"" + fimPlural},
  };
  for (const auto& c : casos) EXPECT_EQ(FMensagemCaracteresXml(c.texto, c.campo), c.esperado) << c.texto.toStdString();
  // The check on typed characters is narrower than the one on the whole text: a tab passes here
  // but is reported by FMensagemCaracteresXml. The ampersand is not refused either.
  for (QChar ch : QStringLiteral("\"'<>")) EXPECT_TRUE(FCaractereXmlDigitado(ch));
  for (QChar ch : QStringLiteral("A&1 \t")) EXPECT_FALSE(FCaractereXmlDigitado(ch));
}

TEST(FlRegrasFilial, SeriePadraoECgcDaLista)
{
  const QString naoConfigurada = QStringLiteral("Série padrão informada não esta configurada.\rFavor efetuar a configuração.");
  // The blank default has its own message, even with series marked. Otherwise the default must be
  // among the marked ones, ignoring case ("b" matches "B"), and must also be an allowed letter:
  // "D" is refused although it is marked.
  const struct {
    QString padrao;
    QStringList marcadas;
    QString esperado;
  } casos[] = {
    {"", {"A"}, "A série padrão não pode ficar em branco."},
    {"A", {"A", "B"}, ""},
    {"b", {"A", "B"}, ""},
    {"A", {}, naoConfigurada},
    {"D", {"D"}, naoConfigurada},
    {"1", {"A"}, naoConfigurada},
  };
  for (const auto& c : casos) EXPECT_EQ(FMensagemSeriePadrao(c.padrao, c.marcadas), c.esperado) << c.padrao.toStdString();
  // The 26 letters without D and U leave 24.
  EXPECT_EQ(FLetrasSeriesNfse().size(), 24);
  EXPECT_FALSE(FLetrasSeriesNfse().contains("D"));
  EXPECT_FALSE(FLetrasSeriesNfse().contains("U"));
  // The length picks the mask: 11 digits are formatted as a CPF and 14 as a CNPJ. Text of another
  // length, such as "123", comes back unchanged.
  EXPECT_EQ(FCgcLista("12345678909"), "123.456.789-09");
  EXPECT_EQ(FCgcLista("11222333000181"), "11.222.333/0001-81");
  EXPECT_EQ(FCgcLista("123"), "123");
  // The code goes into the name in upper case. Firebird stores unquoted identifiers that way, and
  // existeGerador compares the name with the catalogue as plain text.
  EXPECT_EQ(FNomeGeradorNfse("0a"), "GEN_NUMERONFSE0A");
}

// The tests share one business object, created anew for each of them on the program's main
// connection, so rows written through executar and through bo can be checked against each other.
class FlCadastroFilial : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    bo = std::make_unique<TCadastroFilialBO>(TConexoesPrograma::get()->DbOrvalis());
  }
  // Builds a complete record in which only the code and the two names vary. CGC, CEP and telephone
  // carry their masks, as typed on screen, so the inclusion has to strip them before writing.
  static TDadosFilialCadastro dados(const QString& codigo)
  {
    TDadosFilialCadastro d;
    d.codEmpresa = codigo;
    d.nomeEmpresa = "FILIAL " + codigo;
    d.razaoSocial = "EMPRESA FILIAL " + codigo + " LTDA";
    d.cgc = "11.222.333/0001-81";
    d.inscEst = "123456";
    d.endereco = "RUA A";
    d.numero = "10";
    d.bairro = "CENTRO";
    d.codCidade = "00001";
    // These 40 characters are more than the register keeps: the inclusion stores the first 30, up
    // to "COMPR".
    d.cidade = "UMA CIDADE DE NOME MUITO COMPRIDO DEMAIS";
    d.estado = "SP";
    d.cep = "01001-000";
    d.email = "filial@exemplo.com";
    d.telefone = "(11)3333-4444";
    d.serieSintegraD = "D1";
    d.cfopNotaSerieD = "5102";
    // The default must be one of the series listed below it, or FMensagemSeriePadrao would refuse
    // the pair. A test that replaces seriesNfse, as the alteration does with "C", is writing
    // straight through the business object.
    d.seriePadraoNfse = "A";
    d.seriesNfse = {"B", "A"};
    return d;
  }
  // A step of 0 reads the generator without advancing it, so checking the number does not use one
  // up. The generator must exist, otherwise the query itself fails.
  qint64 gerador(const QString& codigo)
  {
    return valor("SELECT GEN_ID(" + FNomeGeradorNfse(codigo) + ", 0) FROM RDB$DATABASE").toLongLong();
  }
  // Looks the name up in the system catalogue, which answers for a missing generator too, where
  // GEN_ID would raise an error.
  bool existeGerador(const QString& codigo)
  {
    return contagem("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '" + FNomeGeradorNfse(codigo) +
                    "'") > 0;
  }
  std::unique_ptr<TCadastroFilialBO> bo;
};

TEST_F(FlCadastroFilial, CodigoPropostoEFiliaisAtivas)
{
  executar("DELETE FROM FILIAIS");
  EXPECT_EQ(bo->FProximoCod(), "01");
  // With an empty code the answer is true even though the table has no rows, so the result is not
  // a plain count of active branches.
  EXPECT_TRUE(bo->FExisteOutraFilialAtiva(""));
  // Branch 09 is now the only active one and is asked about both as "9" and as "09". Both forms
  // must be recognised as the branch itself; if "9" were taken for a different code, 09 would
  // count as the other active branch.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('09', 'NOVE', 'S')");
  EXPECT_EQ(bo->FProximoCod(), "10");
  // The only active branch cannot be turned off; with a second active one it can.
  EXPECT_FALSE(bo->FExisteOutraFilialAtiva("9"));
  // An inactive second branch does not help: the answer for 09 stays false until 03 is switched
  // on.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('03', 'TRES', 'N')");
  EXPECT_FALSE(bo->FExisteOutraFilialAtiva("09"));
  executar("UPDATE FILIAIS SET FILIALATIVA = 'S' WHERE CODEMPRESA = '03'");
  EXPECT_TRUE(bo->FExisteOutraFilialAtiva("09"));
}

// The steps form one life cycle of branch 02 and depend on their order: inclusion, repeated
// inclusion, alteration, deletion, reuse of the code, and alteration of a row that is gone.
TEST_F(FlCadastroFilial, InclusaoGravaColunasSeriesEGerador)
{
  bo->PIncluiFilial(dados("02"));
  // Masks are gone from CGC, CEP and telephone, and "SN" is FILIALATIVA followed by USARIPI. In
  // SQL a null in a concatenation makes the whole result null, so one column left unwritten would
  // fail the entire comparison.
  EXPECT_EQ(lista("SELECT NOMEEMPRESA || '|' || CGC || '|' || CEP || '|' || TELEFONE || '|' || CIDADE || '|' || "
                  "FILIALATIVA || USARIPI || '|' || CFOPNOTASERIED || '|' || SERIEFILIAISSERVICO AS C FROM FILIAIS "
                  "WHERE CODEMPRESA = '02'"),
            "FILIAL 02|11222333000181|01001000|1133334444|UMA CIDADE DE NOME MUITO COMPR|SN|5102|A");
  EXPECT_EQ(lista("SELECT SERIE AS C FROM FILIAISSERIESERVICO WHERE CODEMPRESA = '02' ORDER BY SERIE"), "A,B");
  // The series come back sorted, although dados lists them as B, A.
  EXPECT_EQ(bo->FSeriesServico("02"), QStringList({"A", "B"}));
  // This has to stop the test on failure, because reading a missing generator on the next line
  // would end in a database error.
  ASSERT_TRUE(existeGerador("02"));
  EXPECT_EQ(gerador("02"), 0);

  // The same code again is refused by the register's message.
  EXPECT_EQ(mensagemDe([&] { bo->PIncluiFilial(dados("02")); }),
            "Problemas ao inserir a filial.\rMotivo: Código já cadastrado!");

  // Alteration: series rewritten, CFOP of series D cleared with the series, generator kept.
  executar("SET GENERATOR GEN_NUMERONFSE02 TO 41");
  auto d = dados("02");
  d.nomeEmpresa = "ALTERADA";
  // Only the series is emptied here; the record still carries CFOP 5102. The null found in
  // CFOPNOTASERIED is therefore the work of PAlteraFilial, not of the caller.
  d.serieSintegraD = "";
  d.seriesNfse = {"C"};
  d.ativa = false;
  bo->PAlteraFilial(d);
  // COALESCE turns the cleared CFOP into "-", since a null would wipe out the whole concatenated
  // line. The final N is the active flag.
  EXPECT_EQ(lista("SELECT NOMEEMPRESA || '|' || COALESCE(CFOPNOTASERIED, '-') || FILIALATIVA AS C FROM FILIAIS "
                  "WHERE CODEMPRESA = '02'"),
            "ALTERADA|-N");
  EXPECT_EQ(bo->FSeriesServico("02"), QStringList({"C"}));
  EXPECT_EQ(gerador("02"), 41);

  // A code reused after deletion resets its existing generator.
  bo->PExcluiFilial("02");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '02'"), 0);
  bo->PIncluiFilial(dados("02"));
  // The generator stood at 41 before the deletion and survived it, so reading 0 shows that the
  // inclusion resets an existing generator and does not merely create a missing one.
  EXPECT_EQ(gerador("02"), 0);

  // Altering a branch another workstation deleted is refused, nothing written.
  executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '02'");
  EXPECT_EQ(mensagemDe([&] { bo->PAlteraFilial(dados("02")); }),
            "Problemas ao alterar a filial.\rMotivo: A filial 02 foi excluída por outro usuário.");
}

TEST_F(FlCadastroFilial, CodigoQueNaoCabeNoNomeDoGeradorRecusado)
{
  // The code becomes part of the generator's name, and an identifier cannot be passed as a query
  // parameter. It therefore has to be checked before it enters the statement, and the refusal
  // leaves no branch row.
  EXPECT_EQ(mensagemDe([&] { bo->PIncluiFilial(dados("0;")); }),
            "Problemas ao inserir a filial.\rMotivo: Código de filial inválido: \"0;\".");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '0;'"), 0);
}

TEST_F(FlCadastroFilial, ExclusaoRecusasEOQueRemove)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('00', 'MATRIZ', 'S')");
  // An empty reason means the branch may be deleted. The head office, code 00, is refused for its
  // code alone, as no movement has been inserted for it here.
  EXPECT_EQ(bo->FMotivoNaoExclui("00", true), "Não é permitido a exclusão da matriz.");
  EXPECT_EQ(bo->FMotivoNaoExclui("01", true), "");

  bo->PIncluiFilial(dados("05"));
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO) "
           "VALUES ('05', 'NF', '1', '000001', '2026-01-10')");
  // The second argument only decides whether the advice to deactivate the branch is added; the
  // refusal is the same with either value.
  const QString comMovimento = "Não é permitido a exclusão, pois existe(m) movimento(s) para esta Filial.";
  EXPECT_EQ(bo->FMotivoNaoExclui("05", true), comMovimento + "\rCaso deseje desativa-la, desmarque a opção \"Ativa\".");
  EXPECT_EQ(bo->FMotivoNaoExclui("05", false), comMovimento);
  // PExcluiFilial makes the movement check itself, so a caller that skips FMotivoNaoExclui is
  // still stopped. Its message carries the reason without the advice.
  EXPECT_EQ(mensagemDe([&] { bo->PExcluiFilial("05"); }), "Problemas ao excluir filial.\rMotivo: " + comMovimento);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 1);
  // Clearing the payable document first leaves the entry invoice as the only movement inserted for
  // branch 05, so the next check depends on NFENTRC.
  executar("DELETE FROM DOCUPAG");

  // An entry invoice counts as a movement too.
  executar("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF) VALUES ('05', '000001', '1')");
  EXPECT_TRUE(bo->FPossuiMovimento("05"));
  executar("DELETE FROM NFENTRC");

  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('05', 1, 'a@b.com')");
  // A row of another branch shows that the deletion filters by code: only the e-mail of 01 may
  // remain.
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 1, 'c@d.com')");
  // The inclusion created the branch's PARAMECF row.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARAMECF WHERE CODEMPRESA = '05'"), 1);
  executar("INSERT INTO CNAEPORFILIAL (CODIGOCNAE, CODEMPRESA) VALUES ('6201501', '05')");
  bo->PExcluiFilial("05");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 0);
  EXPECT_EQ(lista("SELECT CODEMPRESA AS C FROM FILIAISEMAIL"), "01");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARAMECF WHERE CODEMPRESA = '05'"), 0);
  // Its series, CNAE list and generator stay.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAISSERIESERVICO WHERE CODEMPRESA = '05'"), 2);
  // Because these rows and the generator outlive the branch, including the same code again must
  // cope with finding them in place.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CNAEPORFILIAL WHERE CODEMPRESA = '05'"), 1);
  EXPECT_TRUE(existeGerador("05"));
}

TEST_F(FlCadastroFilial, EmailsDeUmaInclusaoCanceladaSoOsNovos)
{
  // An existing branch's code typed during an inclusion keeps its rows.
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 1, 'antigo@b.com')");
  // The list of e-mail codes has to be taken before new rows are added, since it is the only thing
  // that tells old from new. Here it holds just 1, so row 2 of branch 01 goes, while row 1 of
  // branch 02 stays because the branch differs.
  const QList<int> antes = bo->FEmailsDaFilial("01");
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 2, 'novo@b.com')");
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('02', 1, 'outra@b.com')");
  bo->PExcluiEmailsNovos("01", antes);
  EXPECT_EQ(lista("SELECT CODEMPRESA || ':' || CODEMAIL AS C FROM FILIAISEMAIL ORDER BY 1"), "01:1,02:1");
  // A quote in the code is a value, not SQL.
  bo->PExcluiEmailsNovos("0'", {});
  // No branch has that code, so both rows are still there. Pasted into the statement, the quote
  // would have caused a syntax error.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAISEMAIL"), 2);
}

TEST_F(FlCadastroFilial, GrupoDeSeriesSoParaMestreAdminEGerentes)
{
  executar("INSERT INTO CADUSUA (USUARIO, GERENTE) VALUES ('CHEFE', 'S')");
  executar("INSERT INTO CADUSUA (USUARIO, GERENTE) VALUES ('CAIXA', 'N')");
  EXPECT_FALSE(bo->FMostraGrupoSeries("01", "MESTRE"));  // the branch does not use NFS-e
  executar("INSERT INTO PARANFSE (CODEMPRESA, TIPOAMBIENTE) VALUES ('01', '2')");
  // MESTRE and ADMIN are accepted by exact name, without a row added here to CADUSUA: "admin" and
  // "ADMIN2" fail. Others need GERENTE = 'S', and a user who is not registered sees nothing.
  const struct {
    const char* usuario;
    bool ve;
  } casos[] = {{"MESTRE", true}, {"ADMIN", true}, {"CHEFE", true}, {"CAIXA", false},
               {"admin", false}, {"ADMIN2", false}, {"NINGUEM", false}};
  for (const auto& c : casos) EXPECT_EQ(bo->FMostraGrupoSeries("01", c.usuario), c.ve) << c.usuario;
  // The row still exists, but a blank environment counts as not using NFS-e.
  executar("UPDATE PARANFSE SET TIPOAMBIENTE = ' '");
  EXPECT_FALSE(bo->FUsaNFSeFilial("01"));
}

TEST_F(FlCadastroFilial, CnaeVinculadoAFilialDaTela)
{
  executar("INSERT INTO CNAEPORFILIAL (CODIGOCNAE, CODEMPRESA) VALUES ('6201501', '02')");
  // The link is the pair of code and branch: the same CNAE held by 02 means nothing for 01.
  EXPECT_TRUE(bo->FCnaeVinculado("6201501", "02"));
  EXPECT_FALSE(bo->FCnaeVinculado("6201501", "01"));
}

TEST_F(FlCadastroFilial, ListaTresLinhasPorFilial)
{
  executar("DELETE FROM FILIAIS");
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, CGC, INSCEST, ESTADO, CODCIDADE, ENDERECO, BAIRRO, CEP) "
           "VALUES ('01', 'LOJA UM', '11222333000181', '123', 'SP', '00001', 'RUA A', 'CENTRO', '01001000')");
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, CGC) VALUES ('02', 'LOJA DOIS', '12345678909')");
  // Each branch prints two data lines and a line with one blank. Columns keep their width when
  // empty, but the closing CEP is not padded, so a branch without address data yields 81 blanks,
  // the width before the CEP. The CGC is masked for the list; the CEP is printed as stored.
  const QStringList esperado = {
    "  01    LOJA UM                         11.222.333/0001-81  123",
    "  SP    00001                 RUA A                         CENTRO               01001000",
    " ",
    "  02    LOJA DOIS                       123.456.789-09      ",
    QString(81, ' '),
    " ",
  };
  EXPECT_EQ(bo->FLinhasLista(), esperado);
}

TEST_F(FlCadastroFilial, CadaComandoDaGravacaoFalhaSemDeixarMetade)
{
  const QStringList tabelas = {"FILIAIS", "FILIAISSERIESERVICO", "FILIAISEMAIL", "PARAMECF"};
  // The PARAMECF row's failure is only reported: the save goes on without it.
  const QStringList soAvisadas = {"INSERT INTO PARAMECF", "DELETE FROM PARAMECF"};
  // A run that fails only on PARAMECF still leaves branch 07 included. The second function removes
  // it, otherwise the next inclusion would be refused as a repeated code.
  teste::verificaFalhaEmCadaComandoTolerando(
    conexao(), tabelas, [&] { bo->PIncluiFilial(dados("07")); },
    [&] { executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '07'"); }, soAvisadas);
  // Name and series both differ from what the inclusion wrote, so a half-written alteration would
  // be visible. No failure is tolerated here.
  auto d = dados("07");
  d.nomeEmpresa = "OUTRO NOME";
  d.seriesNfse = {"Z"};
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bo->PAlteraFilial(d); });
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('07', 1, 'a@b.com')");
  // A run whose PARAMECF statement fails deletes the branch all the same:
  // the next run starts from the branch included again.
  teste::verificaFalhaEmCadaComandoTolerando(
    conexao(), tabelas, [&] { bo->PExcluiFilial("07"); },
    [&] {
      // If the branch is still there, the failed deletion was undone and there is nothing to
      // restore.
      if (bo->FExisteFilial("07")) return;
      bo->PIncluiFilial(d);
      executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('07', 1, 'a@b.com')");
    },
    soAvisadas);
}

TEST_F(FlCadastroFilial, DuasEstacoesUmaExcluiOutraAltera)
{
  bo->PIncluiFilial(dados("08"));
  // A second business object plays the other workstation; the first one learns of the deletion
  // only when it tries to save.
  TCadastroFilialBO outra(conexao());
  outra.PExcluiFilial("08");
  EXPECT_NE(mensagemDe([&] { bo->PAlteraFilial(dados("08")); }), "(nenhum erro)");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '08'"), 0);
  // These are series A and B, which the deletion leaves behind. The refused alteration neither
  // removes them nor adds to them.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAISSERIESERVICO WHERE CODEMPRESA = '08'"), 2);
}

TEST_F(FlCadastroFilial, AlterarAFilialLogadaRecarregaASessao)
{
  auto d = dados("01");
  // The row must go first, because including an existing code is refused.
  executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '01'");
  bo->PIncluiFilial(d);
  TCadastroFilialBO::PRecarregaSessao("01");
  d.nomeEmpresa = "NOME NOVO";
  bo->PAlteraFilial(d);
  // The session is reloaded explicitly after the save, so that the logged branch shows the name
  // now in the database.
  TCadastroFilialBO::PRecarregaSessao("01");
  EXPECT_EQ(TSessao::get()->getFilialLogada()->GetNomeempresa(), "NOME NOVO");
}

} // namespace

namespace {

// The NFS-e series that cannot be written stop the save with their own
// message, and nothing of the branch stays.
TEST_F(FlCadastroFilial, SeriesQueNaoGravamTemMensagemPropria)
{
  // The exception must exist before the trigger that raises it can be created. From then on every
  // insert into FILIAISSERIESERVICO fails.
  executar("CREATE EXCEPTION FL_SERIE_PRESA 'serie presa'");
  executar("CREATE TRIGGER FL_SERIE_BI FOR FILIAISSERIESERVICO BEFORE INSERT AS BEGIN EXCEPTION FL_SERIE_PRESA; END");
  const QString esperado = "Problemas ao inserir a Séries de Serviço da Filial.\rMotivo: ";
  // Only the start is compared, because what follows "Motivo: " depends on the database error.
  EXPECT_TRUE(mensagemDe([&] { bo->PIncluiFilial(dados("09")); }).startsWith(esperado));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '09'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARAMECF WHERE CODEMPRESA = '09'"), 0);
  auto d = dados("01");
  d.nomeEmpresa = "NOME QUE NAO FICA";
  // Altering rewrites the series by inserting them, so it meets the same trigger and reports with
  // the same "inserir" wording. The new name must be undone together with the series.
  EXPECT_TRUE(mensagemDe([&] { bo->PAlteraFilial(d); }).startsWith(esperado));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE NOMEEMPRESA = 'NOME QUE NAO FICA'"), 0);
}

}  // namespace
