// What the parameter DAOs do beyond copying columns: the update statements
// and the columns they leave alone, the insert and delete of PARAMECF, the
// contingency switch, how switches and enumerations are read, and the
// records that PARAREC names.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "params/UCdoperc.h"
#include "params/UCdopercDaoImpl.h"
#include "params/UForpgto.h"
#include "params/UMapaModelo.h"
#include "params/UParacad.h"
#include "params/UParacadDao.h"
#include "params/UParafat.h"
#include "params/UParafatDao.h"
#include "params/UParamdav.h"
#include "params/UParamdavDao.h"
#include "params/UParamecf.h"
#include "params/UParamecfDao.h"
#include "params/UParamtrocas.h"
#include "params/UParamtrocasDao.h"
#include "params/UParanfce.h"
#include "params/UParanfceDao.h"
#include "params/UParanfe.h"
#include "params/UParanfeDao.h"
#include "params/UParanfse.h"
#include "params/UParanfseDao.h"
#include "params/UParapag.h"
#include "params/UParapagDao.h"
#include "params/UPararec.h"
#include "params/UPararecDao.h"
#include "params/UParatlm.h"
#include "params/UParatlmDao.h"
#include "params/UTabelasGeradas.h"
#include <functional>

// Checks the parameter DAOs against a real database. A test prepares rows with plain SQL through
// executar, calls the DAO, and reads the columns back with valor, so what was written is judged
// apart from how the DAO reads. PARAPAG, PARATLM, PARACAD, PARAFAT, PARAREC and PARAMTROCAS are
// updated without an insert, so the tests count on a row being there; PARANFE, PARAMECF, PARANFCE,
// PARANFSE and PARAMDAV first get a row for branch "01". Failures are compared as text that
// mensagemDe collects from the exception. The helper of the fixture serves the table-driven test,
// which reads records through the generated table list.
class DaosParametros : public TesteComBanco {
protected:
  // The generated table entry of a table.
  const TTabelaGerada& tabela(const char* nome)
  {
    // The reference returned is to an element of the generated list itself, so it lives as long as
    // that list does.
    for (const TTabelaGerada& t : FTabelasGeradas())
      if (QLatin1String(t.mapa->tabela) == QLatin1String(nome)) return t;
    // An unknown name ends the test with that name as the message, so a mistyped table in a case
    // cannot pass for a missing record.
    throw std::runtime_error(nome);
  }
};

// One property is changed and the whole record saved: NUMEROAP must go from ...41 to ...42 while
// the five other prepared columns keep their values.
TEST_F(DaosParametros, ParapagAtualizarEscreveAsColunasDoModeloEPreservaAsOutras)
{
  // There is no WHERE, here or in the reads below: the test relies on PARAPAG holding a single
  // row. The values are unusual ones, so that a column reset by the update would show.
  executar("UPDATE PARAPAG SET PERMITEPARCELASPAGARDATASIGUAIS = 'S', EMITRECIBOLIQIND = 'X', "
           "CODOPERPROFISSIONAL = '12345', LINHADADOSFOLPGTO = 7, HABILITAIMPORTACAOFOLHAPGTO = 'S', NUMEROAP = 'AP0000000041'");
  TParapagDao dao(conexao());
  auto p = dao.Buscar();
  ASSERT_TRUE(p);
  EXPECT_EQ("S", p->GetParcpagariguais()) << "read through the alias Parcpagariguais";
  p->SetNumeroap("AP0000000042");
  EXPECT_TRUE(dao.Atualizar(*p));
  EXPECT_EQ("AP0000000042", valor("SELECT NUMEROAP FROM PARAPAG").toString());
  // This property has another name than its column, so the name must be resolved on writing as
  // well as on reading for the S to survive the round trip.
  EXPECT_EQ("S", valor("SELECT PERMITEPARCELASPAGARDATASIGUAIS FROM PARAPAG").toString());
  EXPECT_EQ("X", valor("SELECT EMITRECIBOLIQIND FROM PARAPAG").toString());
  EXPECT_EQ("12345", valor("SELECT CODOPERPROFISSIONAL FROM PARAPAG").toString());
  EXPECT_EQ(7, valor("SELECT LINHADADOSFOLPGTO FROM PARAPAG").toInt());
  EXPECT_EQ("S", valor("SELECT HABILITAIMPORTACAOFOLHAPGTO FROM PARAPAG").toString());

  // The record p was loaded before the row went away, so the update now runs with good data and no
  // row to match. The result of this DAO does not tell whether a row changed, unlike that of
  // PARATLM.
  executar("DELETE FROM PARAPAG");
  EXPECT_FALSE(dao.Buscar());
  EXPECT_TRUE(dao.Atualizar(*p)) << "true on an empty table";
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM PARAPAG").toInt()) << "and nothing inserted";
}

// Here the result of Atualizar does report the row: true while PARATLM has one, false once it has
// been deleted.
TEST_F(DaosParametros, ParatlmAtualizarDizSeMudouLinhaEPreservaAsColunasForaDoModelo)
{
  executar("UPDATE PARATLM SET CODOPERIMPORC1 = '051', REPETIRITENSORCAMENTO = 7");
  TParatlmDao dao(conexao());
  auto p = dao.Buscar();
  ASSERT_TRUE(p);
  // The two properties differ by one character. Their defaults are unequal, so a mapping that
  // confused them would fail one of these two checks.
  EXPECT_EQ("S", p->GetC0ntrolaregistroemuso()) << "digit zero: default S";
  EXPECT_EQ("N", p->GetControlaregistroemuso()) << "letter O: default N";
  p->SetBaixaestgrvpdv("N");
  EXPECT_TRUE(dao.Atualizar(*p));
  EXPECT_EQ("N", valor("SELECT BAIXAESTGRVPDV FROM PARATLM").toString());
  EXPECT_EQ("051", valor("SELECT CODOPERIMPORC1 FROM PARATLM").toString());
  EXPECT_EQ(7, valor("SELECT REPETIRITENSORCAMENTO FROM PARATLM").toInt());
  executar(teste::kSemGuardaParatlm);
  executar("DELETE FROM PARATLM");
  EXPECT_FALSE(dao.Atualizar(*p)) << "no row changed";
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM PARATLM").toInt());
}

// Goes from the complete table to an older one: full update, contingency switch, then the same
// calls after columns are dropped. The drops must stay last, because the checks above them need
// those columns.
TEST_F(DaosParametros, ParanfeAtualizarEContingencia)
{
  // Firebird reads the dotted date as day.month.year, so this is 1 February 2023, as compared
  // further down. The 2 in IMPRIMEPLACAKM is deliberately neither of the values of a switch.
  executar("INSERT INTO PARANFE (CODEMPRESA, PNL_NF_ULTIMA_CONSULTA, IMPRIMEPLACAKM, CAMINHODISPONIBILIDADENFE) "
           "VALUES ('01', '01.02.2023 10:00:00', 2, 'http://disponibilidade')");
  TParanfeDao dao(conexao());
  auto p = dao.Buscar("01");
  EXPECT_FALSE(p->GetImprimePlacaKm()) << "2 is not 1";
  p->SetDanfepaisagem("S");
  // A date that differs from the stored one. Were the column part of the update, 2030 would
  // replace 2023 in the table.
  p->SetPnl_Nf_Ultima_Consulta(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
  EXPECT_TRUE(dao.Atualizar(*p));
  EXPECT_EQ("S", valor("SELECT DANFEPAISAGEM FROM PARANFE").toString());
  // Loading and saving normalises a switch: 2 is read as false, and false is written as 0,
  // although nobody set the property.
  EXPECT_EQ(0, valor("SELECT IMPRIMEPLACAKM FROM PARANFE").toInt()) << "written back as 0";
  EXPECT_EQ(QDateTime(QDate(2023, 2, 1), QTime(10, 0)), valor("SELECT PNL_NF_ULTIMA_CONSULTA FROM PARANFE"))
    << "the panel's last query is not written";
  EXPECT_EQ("http://disponibilidade", valor("SELECT CAMINHODISPONIBILIDADENFE FROM PARANFE").toString());

  // The switch is written by branch code without loading the record, as S for true and N for
  // false. Its result tells whether a row matched.
  EXPECT_TRUE(dao.AtualizarContingencia("01", true));
  EXPECT_EQ("S", valor("SELECT CONTINGENCIA FROM PARANFE").toString());
  EXPECT_FALSE(dao.AtualizarContingencia("0a", false)) << "no row of that code";
  EXPECT_TRUE(dao.AtualizarContingencia("01", false));
  EXPECT_EQ("N", valor("SELECT CONTINGENCIA FROM PARANFE").toString());

  // This record was never loaded and its branch has no row. Atualizar still answers true, where
  // AtualizarContingencia answers false for an unknown branch.
  TParanfe outra;
  outra.SetCodempresa("02");
  EXPECT_TRUE(dao.Atualizar(outra)) << "no row: nothing changes, no error";
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM PARANFE").toInt());

  // A database not yet given the received-NF-e panel: the row still reads,
  // but the update names the panel's columns and fails.
  executar("UPDATE PARANFE SET TIPOAMBIENTE = '2', PNL_NF_TIPODOC = 'NF', PNL_NF_CONSUMO_INDEVIDO = 1");
  QStringList painel;
  {
    // The inner block ends the query before the connection is closed below, so no open statement
    // outlives its connection.
    TConsulta q(conexao());
    // TRIM is needed because Firebird pads catalogue names with blanks. STARTING WITH takes the
    // underscores literally, where LIKE would treat them as wildcards.
    q.setSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARANFE' "
             "AND RDB$FIELD_NAME STARTING WITH 'PNL_NF_'");
    for (q.Open(); !q.Eof(); q.Next()) painel << q.Fields(0).AsString();
  }
  // An empty list would make the ALTER below invalid and a short one would leave panel columns
  // behind, so the count is settled first.
  ASSERT_EQ(13, painel.size());
  // Closing the connection releases statements prepared on PARANFE, which could keep the table in
  // use during the ALTER. Closing it again afterwards makes the next read start from the changed
  // table.
  conexao()->desconectar();
  executar("ALTER TABLE PARANFE DROP " + painel.join(", DROP "));
  conexao()->desconectar();
  // The panel columns held 'NF' and 1 until they were dropped, so the empty text and the 0
  // expected here are the initial values of the properties.
  auto semPainel = dao.Buscar("01");
  EXPECT_EQ("01", semPainel->GetCodempresa());
  EXPECT_EQ("2", semPainel->GetTipoambiente());
  EXPECT_TRUE(semPainel->GetPnl_Nf_Tipodoc().isEmpty());
  EXPECT_EQ(0, semPainel->GetPnl_Nf_Consumo_Indevido());
  // The fixed part of the message is compared with startsWith, since the reason after it is the
  // text of the database.
  const QString falhaAtualizar = mensagemDe([&] { dao.Atualizar(*semPainel); });
  EXPECT_TRUE(falhaAtualizar.startsWith(QStringLiteral("Ocorreu um erro ao tentar atualizar os dados da TParanfeDao.\rMotivo: ")))
    << falhaAtualizar.toStdString();

  // The contingency switch has an update of its own and an error text of its own, so it needs its
  // own missing column to fail.
  executar("ALTER TABLE PARANFE DROP CONTINGENCIA");
  conexao()->desconectar();
  const QString falhaContingencia = mensagemDe([&] { dao.AtualizarContingencia("01", true); });
  EXPECT_TRUE(falhaContingencia.startsWith(QStringLiteral("Ocorreu um erro ao tentar atualizar os dados da Contingencia.\rMotivo: ")))
    << falhaContingencia.toStdString();
}

// Follows one row through its life: not found, inserted, read, refused as a duplicate, deleted,
// and not found by a second delete.
TEST_F(DaosParametros, ParamecfInserirEExcluir)
{
  TParamecfDao dao(conexao());
  EXPECT_FALSE(dao.Buscar("01"));
  EXPECT_TRUE(dao.Inserir("01"));
  auto p = dao.Buscar("01");
  ASSERT_TRUE(p);
  EXPECT_EQ("01", p->GetCodempresa());
  EXPECT_EQ(-1, valor("SELECT TIPOAMBRZ FROM PARAMECF").toInt()) << "the row takes the column defaults";
  // The second insert fails because branch "01" already has its row. That row must survive the
  // failure, as the Excluir below still has to find it.
  const QString m = mensagemDe([&] { dao.Inserir("01"); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("Ocorreu um erro ao tentar gerar os dados da TParamecfDao.\rMotivo: "))) << m.toStdString();
  EXPECT_TRUE(dao.Excluir("01"));
  EXPECT_FALSE(dao.Excluir("01")) << "no row: false, no error";
}

// Runs each case as an update, a read through the generated table entry and a comparison of one
// property. A new switch or enumeration needs just another line in the list.
TEST_F(DaosParametros, ChavesEEnumeracoesSoSaoVerdadeirasNoValorCerto)
{
  // esperado is a QVariant so that one list can hold booleans, numbers, enumerations as int and an
  // empty date.
  struct Caso {
    const char* preparo;
    const char* tabela;
    const char* coluna;
    QVariant esperado;
  };
  // These four tables need a row before the cases can update them. An update that matches nothing
  // would raise no error, and the read would then give no record.
  executar("INSERT INTO PARAMECF (CODEMPRESA) VALUES ('01')");
  executar("INSERT INTO PARANFCE (CODEMPRESA) VALUES ('01')");
  executar("INSERT INTO PARANFSE (CODEMPRESA) VALUES ('01')");
  executar("INSERT INTO PARAMDAV (CODEMPRESA) VALUES ('01')");
  // A numeric switch is true at 1 and false at 2; the AUDITORIACANCELAMENTO text is true at '1'
  // and false at 'S'. An enumeration outside its range falls back to a fixed value: ORDEMIMPRESSAO
  // 3 gives toiReferencia, but 9 gives toiInclusao. NULL becomes 0 or an empty date. The cases
  // share one database, so each must set the column it checks.
  const Caso casos[] = {
    {"UPDATE PARACAD SET EXIBEPRECOCUSTOULTIMASENTRADAS = 2", "PARACAD", "EXIBEPRECOCUSTOULTIMASENTRADAS", false},
    {"UPDATE PARACAD SET EXIBEPRECOCUSTOULTIMASENTRADAS = 1", "PARACAD", "EXIBEPRECOCUSTOULTIMASENTRADAS", true},
    {"UPDATE PARACAD SET AUDITORIACANCELAMENTO = 'S'", "PARACAD", "AUDITORIACANCELAMENTO", false},
    {"UPDATE PARACAD SET AUDITORIACANCELAMENTO = '1'", "PARACAD", "AUDITORIACANCELAMENTO", true},
    {"UPDATE PARACAD SET ANOBASE = NULL, BUSCACEPBRASILAPI = NULL", "PARACAD", "ANOBASE", 0},
    {"UPDATE PARACAD SET BUSCACEPBRASILAPI = NULL", "PARACAD", "BUSCACEPBRASILAPI", 0},
    {"UPDATE PARAMTROCAS SET CONSIDERAACRESCIMO = 2", "PARAMTROCAS", "CONSIDERAACRESCIMO", false},
    {"UPDATE PARAMECF SET RECUPERADADOSCUPONS = 2", "PARAMECF", "RECUPERADADOSCUPONS", false},
    {"UPDATE PARAMECF SET SINCNFCECONTINGENCIAJAVA = 1", "PARAMECF", "SINCNFCECONTINGENCIAJAVA", true},
    {"UPDATE PARAMECF SET SINCNFCECONTINGENCIAJAVA = 2", "PARAMECF", "SINCNFCECONTINGENCIAJAVA", false},
    {"UPDATE PARAMECF SET USAFUNDOCAIXAOPERADOR = 2", "PARAMECF", "USAFUNDOCAIXAOPERADOR", false},
    {"UPDATE PARAMECF SET DESCONSIDERARECEBERLIQUIDADO = 2", "PARAMECF", "DESCONSIDERARECEBERLIQUIDADO", false},
    {"UPDATE PARAMECF SET USAIDENTIFICADORCHECKOUT = 2", "PARAMECF", "USAIDENTIFICADORCHECKOUT", false},
    {"UPDATE PARAMECF SET USAIDENTIFICADORCHECKOUT = 1", "PARAMECF", "USAIDENTIFICADORCHECKOUT", true},
    {"UPDATE PARANFCE SET AGRUPARITENSREPETIDOS = 2", "PARANFCE", "AGRUPARITENSREPETIDOS", false},
    {"UPDATE PARANFCE SET EXIBEDESCONTOITENS = 2", "PARANFCE", "EXIBEDESCONTOITENS", false},
    {"UPDATE PARANFCE SET USAENDENTREGAVENDADOMICILIO = 2", "PARANFCE", "USAENDENTREGAVENDADOMICILIO", false},
    {"UPDATE PARANFCE SET USAENDENTREGAVENDADOMICILIO = 1", "PARANFCE", "USAENDENTREGAVENDADOMICILIO", true},
    {"UPDATE PARANFSE SET USAARREDONDAMENTOABNT = 2", "PARANFSE", "USAARREDONDAMENTOABNT", false},
    {"UPDATE PARAFAT SET TIPO_COMISSAO_ESCALONADA = 1", "PARAFAT", "TIPO_COMISSAO_ESCALONADA", int(tcePorDescontoConcedido)},
    {"UPDATE PARAFAT SET TIPO_COMISSAO_ESCALONADA = 7", "PARAFAT", "TIPO_COMISSAO_ESCALONADA", int(tceNaoUtiliza)},
    {"UPDATE PARAFAT SET DT_MOVBLOQUEIO = NULL", "PARAFAT", "DT_MOVBLOQUEIO", QDateTime()},
    {"UPDATE PARAMDAV SET ORDEMIMPRESSAO = 3", "PARAMDAV", "ORDEMIMPRESSAO", int(toiReferencia)},
    {"UPDATE PARAMDAV SET ORDEMIMPRESSAO = 9", "PARAMDAV", "ORDEMIMPRESSAO", int(toiInclusao)},
    {"UPDATE PARAMDAV SET ALTERARPEDIDOOUTROVENDEDOR = 1", "PARAMDAV", "ALTERARPEDIDOOUTROVENDEDOR", true},
    {"UPDATE PARAMDAV SET ALTERARPEDIDOOUTROVENDEDOR = 2", "PARAMDAV", "ALTERARPEDIDOOUTROVENDEDOR", false},
  };
  for (const Caso& c : casos) {
    executar(QLatin1String(c.preparo));
    const TTabelaGerada& t = tabela(c.tabela);
    // The same key goes to every table, also to those such as PARACAD that are read elsewhere
    // without a branch.
    auto m = t.ler(conexao(), {"01"});
    ASSERT_TRUE(m) << c.preparo;
    // The value is fetched by the column's position in the map, so a case names a column and needs
    // no getter.
    EXPECT_EQ(c.esperado, mapa::valor(*m, *t.mapa, t.mapa->indice(QLatin1String(c.coluna)))) << c.preparo;
  }
}

// These DAOs take no key, so with two rows the record comes from the first one fetched. The row
// already there gets S or SP and the added one N or MG, which shows which was taken.
TEST_F(DaosParametros, DuasLinhasDaoAPrimeiraQueOBancoDevolve)
{
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  executar("INSERT INTO PARACAD (USARLOG) VALUES ('N')");
  auto p = TParacadDao(conexao()).Buscar();
  ASSERT_TRUE(p);
  EXPECT_EQ("S", p->GetUsarlog());

  executar("UPDATE PARAFAT SET REGIAO00 = 'SP'");
  executar("INSERT INTO PARAFAT (REGIAO00) VALUES ('MG')");
  auto f = TParafatDao(conexao()).Buscar();
  ASSERT_TRUE(f);
  EXPECT_EQ("SP", f->GetRegiao00());
}

// PARAREC stores codes, while its getters hand out whole CDOPERC and FORPGTO records. The cases
// cover codes that are found, blank and unknown.
TEST_F(DaosParametros, PararecCarregaOsRegistrosQueSuasColunasNomeiam)
{
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('101', 'LIQUIDACAO CARTAO')");
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('12', 'ANTECIPACAO')");
  executar("INSERT INTO FORPGTO (CODFORMA, DESCFORMA) VALUES ('07', 'CARTAO')");
  struct Caso {
    const char* liquidacao;
    const char* forma;
    const char* antecipacao;
    const char* descLiquidacao; // nullptr: no record
    const char* descForma;
    const char* descAntecipacao;
  };
  // The first case finds all three records, and " 12" still finds code 12 despite its leading
  // blank. Blank codes and codes without a row both give no record, and neither is an error.
  const Caso casos[] = {
    {"101", "07", " 12", "LIQUIDACAO CARTAO", "CARTAO", "ANTECIPACAO"},
    {"   ", "", "", nullptr, nullptr, nullptr},
    {"999", "99", "998", nullptr, nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    // The three values go into one arg call, which replaces all markers in a single pass. Quotes
    // are not doubled here, so the codes in the list must not contain one.
    executar(QStringLiteral("UPDATE PARAREC SET OPLIQOPERCARTAO = '%1', FORPGTOOPERCARTAO = '%2', OPANTOPERCARTAO = '%3'")
               .arg(QLatin1String(c.liquidacao), QLatin1String(c.forma), QLatin1String(c.antecipacao)));
    auto r = TPararecDao(conexao()).Buscar();
    ASSERT_TRUE(r);
    // An absent record is turned into a fixed text, so it can be compared like a description
    // without following a null pointer. FORPGTO names its description differently and is therefore
    // written out below.
    const auto descricao = [](const auto& p) { return p ? p->GetDescricao() : QStringLiteral("(nenhum)"); };
    EXPECT_EQ(c.descLiquidacao ? QString::fromLatin1(c.descLiquidacao) : "(nenhum)", descricao(r->GetOpliqopercartao()));
    EXPECT_EQ(c.descAntecipacao ? QString::fromLatin1(c.descAntecipacao) : "(nenhum)", descricao(r->GetOpantopercartao()));
    EXPECT_EQ(c.descForma ? QString::fromLatin1(c.descForma) : "(nenhum)",
              r->GetForpgtoopercartao() ? r->GetForpgtoopercartao()->GetDescforma() : QStringLiteral("(nenhum)"));
  }
  // An operation code holding a quote.
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('1''2', 'COM ASPA')");
  // In SQL '1''2' is the code 1'2 and '1''' is the code 1'. The first has a row and the second has
  // none, so the quote must reach the lookup intact for both results to hold.
  executar("UPDATE PARAREC SET OPLIQOPERCARTAO = '1''2', FORPGTOOPERCARTAO = '', OPANTOPERCARTAO = '1'''");
  auto comAspa = TPararecDao(conexao()).Buscar();
  ASSERT_TRUE(comAspa);
  ASSERT_TRUE(comAspa->GetOpliqopercartao());
  EXPECT_EQ("COM ASPA", comAspa->GetOpliqopercartao()->GetDescricao());
  EXPECT_FALSE(comAspa->GetOpantopercartao());
  EXPECT_FALSE(TCdopercDaoImpl(conexao()).BuscarPorCodigo("1'23")) << "longer than the column: none";

  executar("DELETE FROM PARAREC");
  EXPECT_FALSE(TPararecDao(conexao()).Buscar());
}

// The code getters are static and take the record as a pointer, so a caller can pass the result of
// a search without testing it; null gives an empty text.
TEST_F(DaosParametros, ParamtrocasAcessoresDeCodigoAceitamRegistroAusente)
{
  EXPECT_EQ(QString(), TParamtrocas::GetCodoperdoctoident(nullptr));
  EXPECT_EQ(QString(), TParamtrocas::GetCodoperdoctonaoident(nullptr));
  executar("UPDATE PARAMTROCAS SET CODOPERDOCTOIDENT = '301'");
  auto p = TParamtrocasDao(conexao()).Buscar();
  EXPECT_EQ("301", TParamtrocas::GetCodoperdoctoident(p.get()));
  // A record built in memory starts with the switch on, whereas one read from a row follows the
  // column, where a stored 2 gives false.
  EXPECT_TRUE(TParamtrocas().GetConsideraAcrescimo()) << "starts true";
}
