// The DAV parameters with their sub-tables, and the mandatory and per-user
// field settings, through their DAOs and the parameter service.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "params/UCamposhabilitadosusuario.h"
#include "params/UCamposhabilitadosusuarioDao.h"
#include "params/UCamposobrigatorios.h"
#include "params/UConfigBalanca.h"
#include "params/UConfigBalancaDAO.h"
#include "params/UFormapagtodav.h"
#include "params/UOrdempesquisaproduto.h"
#include "params/UOrdempesquisaprodutoDaoImpl.h"
#include "params/UParambalancadav.h"
#include "params/UParamdav.h"
#include "params/UParamdavDao.h"
#include "params/UParametrosBO.h"
#include "params/UPararentabilidade.h"
#include "params/UPrazoscontraentrega.h"
#include "params/UPrazoscontraentregaDao.h"
#include "params/UUsuarioalteraprecodav.h"

// Reads the DAV parameters of a branch with the records attached to them, and the field settings
// kept by the parameter service. The Dav fixture stores a PARAMDAV row for branch "01"; its tests
// add rows to the sub-tables and call ler, which searches again each time, so a change in the
// tables shows in the next record and not in one already read. A missing sub-table row gives a
// null pointer, not an empty object. The second fixture works through the TParametrosBO singleton,
// which is destroyed after each test, before the database is taken down.
class Dav : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base must run first, since it provides the database that executar writes to.
    TesteComBanco::SetUp();
    executar("INSERT INTO PARAMDAV (CODEMPRESA, TPODAV) VALUES ('01', '051')");
  }
  // Gives the caller a new record that it owns, or null when the branch has no PARAMDAV row.
  std::unique_ptr<TParamdav> ler(const QString& filial = QStringLiteral("01")) { return TParamdavDao(conexao()).Buscar(filial); }
};

// UsaFormaPagtoDav is derived from the attached FORMAPAGTODAV row: it is true as soon as one form
// of payment there is switched on.
TEST_F(Dav, FormaDePagamentoLigadaDecideUsaFormaPagtoDav)
{
  struct Caso {
    // The null pointer separates "no row" from a row with nothing switched on. Both give false,
    // but the attached record exists in the second case alone.
    const char* insercao; // nullptr: no row
    bool usa;
  };
  // DEPOSITOS is on with 'S' and CARTEIRADIGITAL with 1. The last case holds 'X' and 2, which are
  // values but not the right ones, so the result stays false.
  const Caso casos[] = {
    {nullptr, false},
    {"INSERT INTO FORMAPAGTODAV (CODEMPRESA) VALUES ('01')", false},
    {"INSERT INTO FORMAPAGTODAV (CODEMPRESA, DEPOSITOS) VALUES ('01', 'S')", true},
    {"INSERT INTO FORMAPAGTODAV (CODEMPRESA, CARTEIRADIGITAL) VALUES ('01', 1)", true},
    {"INSERT INTO FORMAPAGTODAV (CODEMPRESA, DINHEIRO, CARTEIRADIGITAL) VALUES ('01', 'X', 2)", false},
  };
  for (const Caso& c : casos) {
    // Each case starts without a row; one left by the case before would be read instead of the one
    // under test.
    executar("DELETE FROM FORMAPAGTODAV");
    if (c.insercao) executar(QLatin1String(c.insercao));
    auto p = ler();
    ASSERT_TRUE(p);
    EXPECT_EQ(c.usa, p->GetUsaFormaPagtoDav()) << (c.insercao ? c.insercao : "sem linha");
    EXPECT_EQ(c.insercao != nullptr, p->GetFormaPagtoDav() != nullptr);
  }
}

// Fills the sub-tables for branch "01" and leaves most of them empty for "02", so a search that
// ignored the branch would show up in the second record.
TEST_F(Dav, SubTabelasDaFilialAnexadasAoRegistro)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'SEGUNDA')");
  executar("INSERT INTO PARAMDAV (CODEMPRESA, TPODAV) VALUES ('02', '052')");
  // This table is filled without a branch code, and the same 12.5 is expected for both branches.
  executar("INSERT INTO PARARENTABILIDADE (CUSTOOPERACIONAL, TIPOCUSTO) VALUES (12.5, 2)");
  // The three rows are stored with positions 3, 1 and 2 while their codes rise from 10 to 12.
  // Sorting by code or by insertion would put Referencia first; sorting by ORDEMPESQ puts it last,
  // as expected below.
  executar("INSERT INTO ORDEMPESQUISAPRODUTO (CODEMPRESA, CODPESQ, ORDEMPESQ, CAMPOPESQUISA) VALUES ('01', 10, 3, 'Referencia')");
  executar("INSERT INTO ORDEMPESQUISAPRODUTO (CODEMPRESA, CODPESQ, ORDEMPESQ, CAMPOPESQUISA) VALUES ('01', 11, 1, 'CodProd')");
  executar("INSERT INTO ORDEMPESQUISAPRODUTO (CODEMPRESA, CODPESQ, ORDEMPESQ, CAMPOPESQUISA) VALUES ('01', 12, 2, 'CodBarra')");
  // The login is stored with blanks around it, and the searches below pass blanks too. Both sides
  // must be trimmed for "JOSE" and " JOSE" to match.
  executar("INSERT INTO USUARIOALTERAPRECODAV (CODEMPRESA, USUARIO) VALUES ('01', ' JOSE ')");
  // Stored as 030 before 007 and expected back with 007 first, so the list is ordered by its code.
  executar("INSERT INTO PRAZOSCONTRAENTREGA (CODEMPRESA, CODPRAZO) VALUES ('01', '030')");
  executar("INSERT INTO PRAZOSCONTRAENTREGA (CODEMPRESA, CODPRAZO) VALUES ('01', '007')");
  executar("INSERT INTO CONFIGBALANCA (CODEMPRESA, MARCA, PARIDADE, CONTROLEFLUXO, BITSPARADA, SOLICITARCONFIRMACAOPESAGEM) "
           "VALUES ('01', 'Urano', 'Par', 'Qualquer', 2, 1)");

  auto p = ler();
  ASSERT_TRUE(p);
  EXPECT_EQ("051", p->GetTpodav());
  ASSERT_TRUE(p->GetParaRentabilidade());
  EXPECT_EQ(12.5, p->GetParaRentabilidade()->GetCustooperacional());
  EXPECT_EQ(12.5, ler("02")->GetParaRentabilidade()->GetCustooperacional()) << "one row for every branch";

  ASSERT_TRUE(p->GetOrdensPesquisaProduto());
  ASSERT_EQ(3, p->GetOrdensPesquisaProduto()->Count());
  EXPECT_EQ("CodProd", p->GetOrdensPesquisaProduto()->GetItem(0)->GetCampopesquisa());
  EXPECT_EQ("CodBarra", p->GetOrdensPesquisaProduto()->GetItem(1)->GetCampopesquisa());
  EXPECT_EQ("Referencia", p->GetOrdensPesquisaProduto()->GetItem(2)->GetCampopesquisa());
  // Valid positions run from 0 to Count minus 1. Position 3 of three items raises an error and
  // does not give null.
  EXPECT_THROW(p->GetOrdensPesquisaProduto()->GetItem(3), EErro);

  // A plain pointer into the record p, which keeps the ownership; it must not be used after p is
  // gone.
  auto* usuarios = p->GetUsuariosAlteraPreco().get();
  EXPECT_TRUE(TColUsuarioalteraprecodav::ExisteUsuario(usuarios, "01", "JOSE"));
  EXPECT_TRUE(TColUsuarioalteraprecodav::ExisteUsuario(usuarios, " 01 ", " JOSE"));
  EXPECT_FALSE(TColUsuarioalteraprecodav::ExisteUsuario(usuarios, "01", "jose")) << "letter case counts";
  // Without a list nobody is found, so callers may pass the pointer of a branch that has none.
  EXPECT_FALSE(TColUsuarioalteraprecodav::ExisteUsuario(nullptr, "01", "JOSE"));

  ASSERT_TRUE(p->GetPrazosContraEntrega());
  ASSERT_EQ(2, p->GetPrazosContraEntrega()->Count());
  EXPECT_EQ("007", p->GetPrazosContraEntrega()->Items(0)->GetCodprazo());

  ASSERT_TRUE(p->GetConfigBalanca());
  EXPECT_EQ(Urano, p->GetConfigBalanca()->GetMarca());
  EXPECT_EQ(Par, p->GetConfigBalanca()->GetParidade());
  EXPECT_EQ(Nenhum1, p->GetConfigBalanca()->GetControleFluxo()) << "not a value name: the first value";
  EXPECT_EQ(2.0, p->GetConfigBalanca()->GetBitsParada());
  EXPECT_TRUE(p->GetConfigBalanca()->GetSolicitarConfirmacaoPesagem());

  // Branch "02" has no rows in these tables, so the pointers are null and must be tested before
  // use.
  auto outra = ler("02");
  EXPECT_FALSE(outra->GetOrdensPesquisaProduto());
  EXPECT_FALSE(outra->GetPrazosContraEntrega());
  EXPECT_FALSE(outra->GetConfigBalanca());
  EXPECT_FALSE(ler("03")) << "a branch without a row";
}

// Two situations must end in a null result without an error: a blank branch code, and a database
// that does not yet have the tables.
TEST_F(Dav, SemAsTabelasNovasOuComCodigoEmBrancoNaoHaLista)
{
  EXPECT_FALSE(TPrazoscontraentregaDao(conexao()).Listar("  "));
  EXPECT_FALSE(TConfigBalancaDAO(conexao()).Buscar(""));
  // In SQL the literal '0''' is the two-character code 0', the same text that the search below
  // passes.
  executar("INSERT INTO PRAZOSCONTRAENTREGA (CODEMPRESA, CODPRAZO) VALUES ('0''', '001')");
  auto comAspa = TPrazoscontraentregaDao(conexao()).Listar("0'");
  ASSERT_TRUE(comAspa) << "a quote in the code is doubled inside the literal";
  EXPECT_EQ(1, comAspa->Count());

  executar("DROP TABLE PRAZOSCONTRAENTREGA");
  executar("DROP TABLE CONFIGBALANCA");
  executar("DROP TABLE ORDEMPESQUISAPRODUTO");
  // An older PARAMDAV without a later column loads too: the row's columns
  // are copied into the properties they name.
  executar("UPDATE PARAMDAV SET PERMITEALTERARTIPOOPER = 1");
  // One column keeps its 1 and the other disappears. A copy by position would shift the values
  // after the gap, while a copy by name leaves just the missing property at its initial 0.
  executar("ALTER TABLE PARAMDAV DROP PERMITEREAPROVPEDFATURCANC");
  // The next read must start on a new connection, so that it sees the table without the column.
  conexao()->desconectar();
  auto p = ler();
  ASSERT_TRUE(p);
  EXPECT_EQ("051", p->GetTpodav());
  EXPECT_EQ(1, p->GetPermiteAlterarTipoOper());
  EXPECT_EQ(0, p->GetPermiteReaprovPedFaturCanc());
  EXPECT_FALSE(p->GetPrazosContraEntrega());
  EXPECT_FALSE(p->GetConfigBalanca());
  EXPECT_FALSE(p->GetOrdensPesquisaProduto()) << "a failing read of the search order gives none";
  // Asked directly, the DAO also gives null, so the failure is already absorbed there and does not
  // depend on the code that loads PARAMDAV.
  EXPECT_FALSE(TOrdempesquisaprodutoDaoImpl(conexao()).Listar("01"));
}

// The code 0' has to be found in PARAMDAV and in each sub-table, so every one of those searches
// must handle the quote.
TEST_F(Dav, CodigoDeFilialComAspaEncontraORegistroESuasSubTabelas)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('0''', 'COM ASPA')");
  executar("INSERT INTO PARAMDAV (CODEMPRESA, TPODAV) VALUES ('0''', '053')");
  executar("INSERT INTO CONFIGBALANCA (CODEMPRESA, MARCA) VALUES ('0''', 'Urano')");
  executar("INSERT INTO PRAZOSCONTRAENTREGA (CODEMPRESA, CODPRAZO) VALUES ('0''', '015')");
  // Here the quote is written once, because this is the code itself; the doubled form belongs to
  // SQL literals.
  auto p = ler("0'");
  ASSERT_TRUE(p);
  EXPECT_EQ("053", p->GetTpodav());
  EXPECT_TRUE(p->GetConfigBalanca());
  ASSERT_TRUE(p->GetPrazosContraEntrega());
  EXPECT_EQ(1, p->GetPrazosContraEntrega()->Count());
  EXPECT_TRUE(ler("01")) << "the quoted branch does not hide the others";
  EXPECT_FALSE(ler("0")) << "nor is the quote dropped";
  // A code longer than the column finds nothing, as any other unknown code.
  EXPECT_FALSE(ler("0'X"));
  // The search above found no main record and so says little about the sub-tables. Their DAOs are
  // therefore asked for the overlong code on their own.
  EXPECT_FALSE(TConfigBalancaDAO(conexao()).Buscar("0'X"));
  EXPECT_FALSE(TPrazoscontraentregaDao(conexao()).Listar("0'X"));
}

// The sub-tables' integer columns are plain INTEGER: no default, and only
// the keys refuse NULL.
TEST_F(Dav, ColunasInteirasDasSubTabelasSemValorPadrao)
{
  // obrigatoria says whether the column refuses NULL.
  struct Caso {
    const char* tabela;
    const char* coluna;
    bool obrigatoria;
  };
  const Caso casos[] = {
    {"ORDEMPESQUISAPRODUTO", "CODPESQ", true},          {"ORDEMPESQUISAPRODUTO", "ORDEMPESQ", false},
    {"PARAMBALANCADAV", "DIGSREFCODBARRA", false},      {"PARAMBALANCADAV", "DIGSVALORCODBARRA", false},
    {"PARAMBALANCADAV", "DECIMAISCODBARRA", false},     {"PARAMBALANCADAV", "DIGSPRBALANCA", false},
    {"PARAMBALANCADAV", "TAMCODENVIO", false},          {"PARAMBALANCADAV", "MODELOBALANCADAV", false},
  };
  for (const Caso& c : casos) {
    // Shared tail of the three queries below. A column takes its type from the field definition in
    // RDB$FIELDS, while the default and the NOT NULL mark may stand in either catalogue table,
    // hence the joins and the COALESCE calls.
    const QString onde = QStringLiteral(" FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                        "WHERE RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2'")
                           .arg(QLatin1String(c.tabela), QLatin1String(c.coluna));
    // 8 is the code Firebird keeps in RDB$FIELD_TYPE for INTEGER.
    EXPECT_EQ(8, valor("SELECT F.RDB$FIELD_TYPE" + onde).toInt()) << c.tabela << "." << c.coluna;
    EXPECT_EQ(0, valor("SELECT COUNT(*)" + onde + " AND COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) IS NOT NULL").toInt())
      << c.tabela << "." << c.coluna << " has no default";
    // The flag is 1 for NOT NULL and may be empty otherwise, so the last COALESCE argument turns
    // an empty flag into 0.
    EXPECT_EQ(c.obrigatoria, valor("SELECT COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0)" + onde).toInt() == 1)
      << c.tabela << "." << c.coluna;
  }
  // Tests the effect as well as the catalogue: a row that names nothing but its branch must leave
  // the integer column NULL.
  executar("INSERT INTO PARAMBALANCADAV (CODEMPRESA) VALUES ('01')");
  EXPECT_TRUE(valor("SELECT TAMCODENVIO FROM PARAMBALANCADAV").isNull()) << "left out, it stays empty";
}

// Covers names and values that are easily taken for something else: a PARAMDAV column named like a
// sub-table, switches holding 2, and a text that merely resembles a value name.
TEST_F(Dav, BalancaSoEModeloDavComUmEColunaDeParamdavNaoMexeNaOrdemDePesquisa)
{
  // The row's columns are copied to the properties they name, and this column shares its name with
  // the search-order table. The 5 must not end up as a list.
  executar("UPDATE PARAMDAV SET ORDEMPESQUISAPRODUTO = 5");
  executar("INSERT INTO PARAMBALANCADAV (CODEMPRESA, MODELOBALANCADAV) VALUES ('01', 2)");
  auto p = ler();
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->GetOrdensPesquisaProduto()) << "the PARAMDAV column is not the search-order table";
  ASSERT_TRUE(p->GetParamBalancaDav());
  EXPECT_FALSE(p->GetParamBalancaDav()->GetModelobalancadav()) << "2 is not 1";
  EXPECT_EQ(0, p->GetParamBalancaDav()->GetTamcodenvio()) << "a null column reads as zero";
  EXPECT_EQ("", p->GetParamBalancaDav()->GetTipobalanca());
  // The record p keeps the false it was read with; a second ler is needed to see the 1.
  executar("UPDATE PARAMBALANCADAV SET MODELOBALANCADAV = 1");
  EXPECT_TRUE(ler()->GetParamBalancaDav()->GetModelobalancadav());

  // The checkout scale: texts that name no value and a switch other than 1
  // leave the first value.
  executar("INSERT INTO CONFIGBALANCA (CODEMPRESA, MARCA, SOLICITARCONFIRMACAOPESAGEM) VALUES ('01', 'toledo2', 2)");
  // 'toledo2' gives Toledo because that is the first value, not because the texts are alike.
  // PARIDADE was left out and falls to its first value in the same way.
  auto b = TConfigBalancaDAO(conexao()).Buscar("01");
  ASSERT_TRUE(b);
  EXPECT_EQ(Toledo, b->GetMarca());
  EXPECT_EQ(Nenhum, b->GetParidade());
  EXPECT_FALSE(b->GetSolicitarConfirmacaoPesagem());
}

class CamposConfiguraveis : public TesteComBanco {
protected:
  void TearDown() override
  {
    // The service goes first, while the database still exists. Otherwise the next test would get
    // the instance made for this one.
    TParametrosBO::DestroyInstancia();
    TesteComBanco::TearDown();
  }
  // Takes the first column of the first row without checking for an empty result, so it suits
  // queries that always give a row, such as COUNT.
  int quantos(const QString& sql)
  {
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    return q.Fields(0).AsInteger();
  }
};

// Saving is an insert the first time and an update after that, decided by routine and field.
TEST_F(CamposConfiguraveis, CampoObrigatorioGravadoDuasVezesFicaNumaLinha)
{
  TParametrosBO* bo = TParametrosBO::get();
  // A setting that was never saved comes back as a record with Id 0 and not mandatory. Callers get
  // no null here and can recognise the case by the Id.
  auto ausente = bo->getCamposObrigatorios("CLIENTE", "EMAIL");
  EXPECT_EQ(0, ausente->GetId());
  EXPECT_EQ(0, ausente->GetObrigatorio());

  // Saved in lower case and found in upper case: the names are upper-cased on saving. Reading does
  // not convert them, so the lower-case search further down finds nothing and gives Id 0.
  bo->setCamposObrigatorios("cliente", "email", 1);
  auto primeiro = bo->getCamposObrigatorios("CLIENTE", "EMAIL");
  EXPECT_GT(primeiro->GetId(), 0) << "the database numbers a new row";
  EXPECT_EQ(1, primeiro->GetObrigatorio());
  // Must reach the row saved above. The count of one and the unchanged Id below prove that no
  // second row was made.
  bo->setCamposObrigatorios("CLIENTE", "EMAIL", 0);
  bo->setCamposObrigatorios("PRODUTO", "GRUPO", 1);
  EXPECT_EQ(1, quantos("SELECT COUNT(*) FROM CAMPOSOBRIGATORIOS WHERE ROTINA = 'CLIENTE'"));
  auto segundo = bo->getCamposObrigatorios("CLIENTE", "EMAIL");
  EXPECT_EQ(primeiro->GetId(), segundo->GetId());
  EXPECT_EQ(0, segundo->GetObrigatorio());
  EXPECT_EQ(1, primeiro->GetObrigatorio()) << "each result is a record of its own";
  EXPECT_EQ(0, bo->getCamposObrigatorios("cliente", "email")->GetId()) << "matched exactly as given";
  EXPECT_EQ(1, bo->getCamposObrigatorios("PRODUTO", "GRUPO")->GetObrigatorio());

  // The insert trigger sets ID from the generator whether or not one was given, so 9999 is
  // replaced.
  executar("INSERT INTO CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO) VALUES (9999, 'PRODUTO', 'FAMILIA')");
  EXPECT_NE(9999, bo->getCamposObrigatorios("PRODUTO", "FAMILIA")->GetId()) << "the database numbers every new row";
}

// The rule grows step by step on one field: open to all while nobody is permitted, then limited to
// the permitted logins once the first of them is saved.
TEST_F(CamposConfiguraveis, CampoControladoPorUsuario)
{
  // The trigger numbers this row from a generator that has not been used, so its ID is the 1
  // passed in the calls below.
  executar("INSERT INTO CADASTROCAMPOSROTINA (ROTINA, CAMPO) VALUES ('CLIENTES', 'TIPO DE VENDA')");
  TParametrosBO* bo = TParametrosBO::get();
  // No field or a blank login is refused outright, although the field is still open to everyone
  // else at this point.
  EXPECT_FALSE(bo->campoHabilitadoUsuario(0, "ADMIN"));
  EXPECT_FALSE(bo->campoHabilitadoUsuario(1, "   "));
  EXPECT_TRUE(bo->campoHabilitadoUsuario(1, "QUALQUER")) << "nobody permitted: open to all";

  // Nothing to save, whether as null or as an empty list, gives false and no error.
  EXPECT_FALSE(bo->gravarCamposHabilitadosUsuario(nullptr));
  TColCamposhabilitadosusuario vazia;
  EXPECT_FALSE(bo->gravarCamposHabilitadosUsuario(&vazia));

  TColCamposhabilitadosusuario lista;
  // The entry belongs to the list, so the values set through this pointer are those that the save
  // below writes.
  auto* bloqueado = lista.Adiciona();
  bloqueado->SetId_CadastroCamposRotina(1);
  bloqueado->SetUsuario("MARIA");
  bloqueado->SetPermitido(0);
  EXPECT_TRUE(bo->gravarCamposHabilitadosUsuario(&lista));
  // A refusal on its own does not close the field; a row with PERMITIDO 1 does. MARIA's row starts
  // to matter for nobody until D'ALVA is permitted.
  EXPECT_TRUE(bo->campoHabilitadoUsuario(1, "JOAO")) << "rows with PERMITIDO 0 only: still open";

  auto* permitido = lista.Adiciona();
  permitido->SetId_CadastroCamposRotina(1);
  permitido->SetUsuario("D'ALVA");
  permitido->SetPermitido(1);
  // The list still contains MARIA, so her row is sent a second time. Two rows in the table, and
  // not three, show that she was updated.
  EXPECT_TRUE(bo->gravarCamposHabilitadosUsuario(&lista));
  EXPECT_EQ(2, quantos("SELECT COUNT(*) FROM CAMPOSHABILITADOSUSUARIO")) << "upserted, not duplicated";
  EXPECT_TRUE(bo->campoHabilitadoUsuario(1, "d'alva")) << "the login is upper-cased and its quote doubled";
  EXPECT_FALSE(bo->campoHabilitadoUsuario(1, "MARIA"));
  EXPECT_FALSE(bo->campoHabilitadoUsuario(1, "JOAO"));
  EXPECT_FALSE(bo->campoHabilitadoUsuario(1, "D'ALVA DA SILVA")) << "longer than the column: not permitted";

  // A blank filter selects every row, so both logins come back.
  auto todas = TCamposhabilitadosusuarioDao(conexao()).Listar("  ");
  ASSERT_TRUE(todas);
  EXPECT_EQ(2, todas->Count());
  executar("INSERT INTO CAMPOSHABILITADOSUSUARIO (ID_CADASTROCAMPOSROTINA, USUARIO, PERMITIDO) VALUES (1, 'JOSÉ', 1)");
  // The upper-casing has to turn é into É as well, which a conversion limited to plain letters
  // would not do.
  EXPECT_TRUE(bo->campoHabilitadoUsuario(1, "josé")) << "an accented login";

  TColCamposhabilitadosusuario invalida;
  auto* semCampo = invalida.Adiciona();
  semCampo->SetId_CadastroCamposRotina(1);
  semCampo->SetUsuario("LOGIN-LONGO-DEMAIS");
  // The database error has its own branch ahead of the general one, so an error that arrives
  // unwrapped is reported as a failure and not accepted by its text.
  try {
    bo->gravarCamposHabilitadosUsuario(&invalida);
    FAIL() << "a login wider than the column";
  } catch (const EBancoDados& e) {
    ADD_FAILURE() << "the DAO wraps the database error in a general one";
  } catch (const EErro& e) {
    // The message is built in layers parted by carriage returns: the text of the service, that of
    // the DAO, the cause, and at the end the name of the class, here "Exception".
    EXPECT_TRUE(e.mensagem().startsWith(
      QStringLiteral("Houve um problema ao atualizar/inserir controle de acessos por usuários.\rOcorreu um erro ao tentar "
                     "atualizar/inserir os dados da TCamposhabilitadosusuarioDao.\rMotivo: ")))
      << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("\rException")));
  }

  // Without the table: no identifier or no login answers false before any
  // query; a real question raises the database error, its class named.
  TConexao::get()->descartarConexao();
  executar("DROP TABLE CAMPOSHABILITADOSUSUARIO");
  EXPECT_FALSE(bo->campoHabilitadoUsuario(0, "ADMIN"));
  EXPECT_FALSE(bo->campoHabilitadoUsuario(1, "   "));
  // The read lets the database error through unwrapped, unlike the save above, and its last line
  // names EDatabaseError.
  try {
    bo->campoHabilitadoUsuario(1, "ADMIN");
    FAIL() << "the table is gone";
  } catch (const EBancoDados& e) {
    EXPECT_TRUE(e.mensagem().contains(QLatin1String("CAMPOSHABILITADOSUSUARIO"), Qt::CaseInsensitive)) << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("\rEDatabaseError"))) << e.mensagem().toStdString();
  }
}
