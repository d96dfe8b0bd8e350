// Delivery places on a real database: the reads of LOCAL_ENTREGA and of the
// default place built from CLIENTE, the ID numbered by the table's trigger,
// the local postal-code table with homonym cities of two states, and the
// controller's load and save (one transaction: an error at any statement
// leaves LOCAL_ENTREGA as it was; two workstations saving one customer's
// places: the last save wins, row by row, and a place deleted meanwhile is no
// error).
#include "UBancoTeste.h"
#include "core/bd/UConsulta.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/controles/UDadosMemoria.h"
#include "parties/clientes/UCep.h"
#include "parties/clientes/UCepDAO.h"
#include "parties/clientes/ULocalEntrega.h"
#include "parties/clientes/ULocalEntregaController.h"
#include "parties/clientes/ULocalEntregaDao.h"
#include <gtest/gtest.h>

namespace {

// Checks delivery places from the DAO up to the controller. SetUp leaves three cities and three
// customers; local stores places directly in LOCAL_ENTREGA, and gravados reads them back with a
// query of its own. The controller tests share a pattern: carregarLocaisEntrega fills a
// TDadosMemoria, the test edits its rows as a user would, and gravarLocaisEntrega writes them,
// together with a list of IDs to delete. The description in this constant marks the row built from
// CLIENTE, which a load puts first and a save leaves out.
const QString kLeDescricaoPadrao = QString::fromUtf8("PADRÃO");

class LocaisEntrega : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base fixture comes first, before any statement runs. The loop below adds only the
    // columns that the system table does not list, because adding an existing column is an error.
    TesteComBanco::SetUp();
    // The delivery address of the customer's row (the register's columns).
    for (const auto& [coluna, tipo] : std::initializer_list<std::pair<const char*, const char*>>{
           {"CEPENT", "VARCHAR(8)"}, {"ENDERECOENT", "VARCHAR(60)"}, {"NUMEROENT", "VARCHAR(5)"},
           {"COMPLEMENTOENT", "VARCHAR(60)"}, {"BAIRROENT", "VARCHAR(30)"}, {"ESTADOENT", "VARCHAR(2)"}})
      if (valor(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CLIENTE' "
                               "AND RDB$FIELD_NAME = '%1'").arg(QLatin1String(coluna))).isNull())
        executar(QStringLiteral("ALTER TABLE CLIENTE ADD %1 %2").arg(QLatin1String(coluna), QLatin1String(tipo)));
    // Two cities of one name in two states; the one of MG comes first.
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('T0001', 'SANTA LUZIA', 'MG')");
    // Together with T0001 this shows whether a city is found by name and state: a search by name
    // alone could give the MG city for an address in PB.
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('T0002', 'SANTA LUZIA', 'PB')");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('T0003', 'CONTAGEM', 'MG')");
    executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, CEPENT, ENDERECOENT, NUMEROENT, COMPLEMENTOENT, BAIRROENT, "
             "ESTADOENT, CODCIDADEENT) VALUES ('00000001', 'OBRAS LTDA', '58600000', 'RUA DA OBRA', '10', 'LOTE 2', "
             "'CENTRO', 'PB', 'T0002')");
    executar("INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000002', 'SEM ENTREGA')");
    // SQL doubles a quote inside a literal, so the stored code is 0000'003 and the name D'AVILA.
    executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, ENDERECOENT) VALUES ('0000''003', 'D''AVILA', 'RUA D''AJUDA')");
  }

  // A stored place, numbered by the trigger; its ID.
  int local(const QString& cliente, const QString& descricao, const QString& codCidade = QStringLiteral("T0003"))
  {
    // The arguments are pasted into the statement, so a caller must double any quote in them. The
    // ID goes in as 0 and the trigger replaces it.
    executar(QStringLiteral("INSERT INTO LOCAL_ENTREGA (ID, CODCLIENTE, DESCRICAO, CEP, ENDERECO, NUMERO, ESTADO, "
                            "CODCIDADE) VALUES (0, '%1', '%2', '32000000', 'RUA %2', '1', 'MG', '%3')")
               .arg(cliente, descricao, codCidade));
    // The highest ID is the new row's as long as the trigger counts upwards and nothing else
    // inserts in between.
    return valor(QStringLiteral("SELECT MAX(ID) FROM LOCAL_ENTREGA")).toInt();
  }
  // The customer's stored places as "ID:DESCRICAO:ENDERECO", in ID order.
  QStringList gravados(const QString& cliente)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT ID, DESCRICAO, ENDERECO FROM LOCAL_ENTREGA WHERE CODCLIENTE = :C ORDER BY ID"));
    q.ParamByName(QStringLiteral("C")).setAsString(cliente);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next())
      r << q.Fields(0).AsString() + ":" + q.Fields(1).AsString() + ":" + q.Fields(2).AsString();
    return r;
  }
  // The window's rows as "ID:DESCRICAO:ENDERECO:CIDADE:GRAVADO".
  static QStringList linhas(const TDadosMemoria& t)
  {
    QStringList r;
    for (int l = 0; l < t.RecordCount(); ++l)
      r << QStringList{t.valor(l, "ID").toString(), t.valor(l, "DESCRICAO").toString(),
                       t.valor(l, "ENDERECO").toString(), t.valor(l, "CIDADE").toString(),
                       t.valor(l, "GRAVADO").toString()}
             .join(':');
    return r;
  }
  // Gives the first row with this description, or -1 when there is none. New rows share ID 0, so
  // the description is what tells them apart.
  static int linhaDe(const TDadosMemoria& t, const QString& descricao)
  {
    for (int l = 0; l < t.RecordCount(); ++l)
      if (t.valor(l, "DESCRICAO").toString() == descricao) return l;
    return -1;
  }
  // A new row as the window adds it.
  static void novaLinha(TDadosMemoria& t, const QString& cliente, const QString& descricao)
  {
    // ID 0 and GRAVADO 0 mark a row that is not stored yet. CIDADE is left out, so linhas shows an
    // empty part for it. INDICE is worked out before the row is added: with one row in the table,
    // the new one gets 2.
    t.adiciona({{"ID", 0}, {"CODCLIENTE", cliente}, {"DESCRICAO", descricao}, {"CEP", "32000001"},
                {"ENDERECO", "RUA " + descricao}, {"NUMERO", "5"}, {"ESTADO", "MG"}, {"CODCIDADE", "T0003"},
                {"GRAVADO", 0}, {"CANCELADO", 0}, {"INDICE", t.RecordCount() + 1}});
  }
  static TLocalEntregaController* controller() { return TLocalEntregaController::get(); }
};

} // namespace

TEST_F(LocaisEntrega, ListaPorClienteEmOrdemDeIdComACidadeDoCodigo)
{
  TLocalEntregaDao dao(TConexao::get()->getConexao());
  EXPECT_EQ(dao.listarPorCliente("   "), nullptr);
  EXPECT_EQ(dao.listarPorCliente("00000001"), nullptr) << "no stored place: none, not an empty list";

  const int a = local("00000001", "GALPAO");
  // X9999 has no row in CIDADES. The place must still be listed, so the city lookup may leave the
  // name empty but must not drop the row.
  const int b = local("00000001", "OBRA NORTE", "X9999");
  local("00000002", "OUTRO CLIENTE");
  const auto lista = dao.listarPorCliente("00000001");
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->Count(), 2);
  EXPECT_GT(a, 0);
  EXPECT_EQ(lista->GetItem(0)->Id, a);
  EXPECT_EQ(lista->GetItem(0)->Descricao, "GALPAO");
  EXPECT_EQ(lista->GetItem(0)->Cidade, "CONTAGEM");
  EXPECT_EQ(lista->GetItem(0)->CEP, "32000000");
  EXPECT_EQ(lista->GetItem(0)->Gravado, 1);
  EXPECT_EQ(lista->GetItem(1)->Id, b);
  EXPECT_EQ(lista->GetItem(1)->CodCidade, "X9999");
  EXPECT_TRUE(lista->GetItem(1)->Cidade.isEmpty()) << "a city code missing from CIDADES reads with no name";
}

TEST_F(LocaisEntrega, EnderecoPadraoVemDoCliente)
{
  TLocalEntregaDao dao(TConexao::get()->getConexao());
  // The expected Id 0 and Gravado 0 show that this place is no row of LOCAL_ENTREGA. The city name
  // comes from the customer's own code, T0002.
  const auto padrao = dao.buscarEnderecoPadrao("00000001");
  ASSERT_TRUE(padrao);
  EXPECT_EQ(QStringList({QString::number(padrao->Id), padrao->CodCliente, padrao->Descricao, padrao->CEP,
                         padrao->Endereco, padrao->Numero, padrao->Complemento, padrao->Bairro, padrao->Estado,
                         padrao->CodCidade, padrao->Cidade, QString::number(padrao->Gravado)})
              .join('|'),
            QString::fromUtf8("0|00000001|PADRÃO|58600000|RUA DA OBRA|10|LOTE 2|CENTRO|PB|T0002|SANTA LUZIA|0"));

  const auto vazio = dao.buscarEnderecoPadrao("00000002");
  ASSERT_TRUE(vazio) << "a customer without delivery address still has its default place";
  EXPECT_EQ(vazio->Descricao, kLeDescricaoPadrao);
  EXPECT_TRUE((vazio->Endereco + vazio->CEP + vazio->Estado + vazio->CodCidade + vazio->Cidade).isEmpty());

  // The code travels as a value: a quote in it is only a character.
  const auto aspas = dao.buscarEnderecoPadrao("0000'003");
  ASSERT_TRUE(aspas);
  EXPECT_EQ(aspas->Endereco, "RUA D'AJUDA");
  // The quote is doubled because local pastes its text into the SQL; the DAO call below takes the
  // plain code.
  local("0000''003", "DEPOSITO");
  ASSERT_TRUE(dao.listarPorCliente("0000'003"));

  // An unknown customer gives null, unlike 00000002, which exists without an address and gives an
  // object with empty fields.
  EXPECT_EQ(dao.buscarEnderecoPadrao("99999999"), nullptr);
  EXPECT_EQ(dao.listarPorCliente("99999999"), nullptr);
  EXPECT_EQ(dao.buscarEnderecoPadrao(""), nullptr);
}

TEST_F(LocaisEntrega, GravarNumeraPeloGatilhoERegravarAtualizaAMesmaLinha)
{
  TLocalEntregaDao dao(TConexao::get()->getConexao());
  TLocalEntrega novo;
  novo.CodCliente = "00000001";
  novo.Descricao = "CANTEIRO";
  novo.Endereco = "AV BRASIL";
  novo.Cidade = "NAO GRAVA";
  novo.Gravado = 7;
  EXPECT_TRUE(dao.gravar(&novo));
  EXPECT_EQ(novo.Id, 0) << "the ID is taken from the trigger, not returned";
  const int id = valor("SELECT ID FROM LOCAL_ENTREGA WHERE DESCRICAO = 'CANTEIRO'").toInt();
  EXPECT_GT(id, 0);

  // The copy still has Id 0, since gravar left it so, and a place with Id 0 is inserted: saving it
  // again makes a second row.
  TLocalEntrega segundo = novo;
  EXPECT_TRUE(dao.gravar(&segundo));
  const int id2 = valor("SELECT MAX(ID) FROM LOCAL_ENTREGA").toInt();
  EXPECT_GT(id2, id) << "each new place gets an ID of its own";

  // With a stored ID set, the same call updates that row instead of adding a third.
  novo.Id = id;
  novo.Endereco = "AV BRASIL, 100";
  EXPECT_TRUE(dao.gravar(&novo));
  EXPECT_EQ(gravados("00000001"),
            QStringList({QString::number(id) + ":CANTEIRO:AV BRASIL, 100", QString::number(id2) + ":CANTEIRO:AV BRASIL"}));

  EXPECT_TRUE(dao.excluirPorId(QString::number(id2)));
  EXPECT_TRUE(dao.excluirPorId(QString::number(id2))) << "a place already gone is no error";
  EXPECT_EQ(gravados("00000001"), QStringList({QString::number(id) + ":CANTEIRO:AV BRASIL, 100"}));
  // An ID that is not a number never becomes part of the statement.
  EXPECT_NE(mensagemDe([&] { dao.excluirPorId("0 OR 1=1"); }), "(nenhum erro)");
  // As part of a condition the text would match the whole table, so the surviving row shows that
  // nothing was deleted.
  EXPECT_EQ(gravados("00000001").size(), 1);
}

TEST_F(LocaisEntrega, CepLocalComCidadeDoMesmoEstado)
{
  executar("INSERT INTO CEP (CEP, TIPOLOC, RUA, BAIRRO1, BAIRRO2, CIDADE, UF) "
           "VALUES ('58600000', 'R', 'DO SOL', 'CENTRO', 'CENTRO VELHO', 'SANTA LUZIA', 'PB')");
  executar("INSERT INTO CEP (CEP, RUA, BAIRRO1, CIDADE, UF) VALUES ('33000000', 'DA LUA', 'BAIRRO', 'SANTA LUZIA', 'MG')");
  executar("INSERT INTO CEP (CEP, RUA, BAIRRO1, CIDADE, UF) VALUES ('11000000', 'DO MAR', 'PRAIA', 'ATLANTIDA', 'SP')");
  TCepDAO dao(TConexao::get()->getConexao());

  struct Caso {
    const char* cep;
    bool existe;
    const char* linha; // Rua|Cidade|Bairro1|Bairro2|Cep|Uf|Tipoloc|CodCidade, or null for none
  };
  // The city code depends on name and UF together: SANTA LUZIA gives T0002 for PB and T0001 for
  // MG. ATLANTIDA has no row in CIDADES, so its address comes back with an empty code instead of
  // being dropped. Columns left null in CEP read as empty text, hence the double bars.
  for (const Caso& c : {Caso{"58600000", true, "DO SOL|SANTA LUZIA|CENTRO|CENTRO VELHO|58600000|PB|R|T0002"},
                        Caso{"33000000", true, "DA LUA|SANTA LUZIA|BAIRRO||33000000|MG||T0001"},
                        Caso{"11000000", true, "DO MAR|ATLANTIDA|PRAIA||11000000|SP||"},
                        Caso{"99999999", false, nullptr}, Caso{"  ", false, nullptr},
                        Caso{"5860'000", false, nullptr}}) {
    SCOPED_TRACE(c.cep);
    EXPECT_EQ(dao.existeCep(c.cep), c.existe);
    EXPECT_EQ(controller()->existeCep(c.cep), c.existe);
    const std::unique_ptr<TCep> r = controller()->buscarCep(c.cep);
    if (!c.linha) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(QStringList({r->Rua, r->Cidade, r->Bairro1, r->Bairro2, r->Cep, r->Uf, r->Tipoloc, r->CodCidade}).join('|'),
              c.linha);
  }
}

TEST_F(LocaisEntrega, CarregarPoeOPadraoPrimeiroEDeixaDeForaUmGravadoPadrao)
{
  const int a = local("00000001", "GALPAO");
  // This stored row carries the default's description. The load must leave it out, or the list
  // would have four rows, two of them PADRÃO, instead of three.
  local("00000001", kLeDescricaoPadrao);
  const int c = local("00000001", "OBRA NORTE");
  TDadosMemoria t;
  EXPECT_TRUE(controller()->carregarLocaisEntrega(" 00000001 ", &t));
  EXPECT_EQ(linhas(t), QStringList({QString::fromUtf8("0:PADRÃO:RUA DA OBRA:SANTA LUZIA:0"),
                                    QString::number(a) + ":GALPAO:RUA GALPAO:CONTAGEM:1",
                                    QString::number(c) + ":OBRA NORTE:RUA OBRA NORTE:CONTAGEM:1"}));
  EXPECT_EQ(t.valor(0, "CANCELADO").toInt() + t.valor(2, "CANCELADO").toInt(), 0);

  // A customer not in CLIENTE: false, its stored places listed all the same.
  const int d = local("77777777", "ORFAO");
  // The same table is loaded a second time, and the three rows of the first load must be gone: a
  // load replaces the contents.
  EXPECT_FALSE(controller()->carregarLocaisEntrega("77777777", &t));
  EXPECT_EQ(linhas(t), QStringList({QString::number(d) + ":ORFAO:RUA ORFAO:CONTAGEM:1"}));

  // A blank code changes nothing.
  EXPECT_FALSE(controller()->carregarLocaisEntrega("  ", &t));
  // This is still the ORFAO row of the load before; a blank code must be turned down before the
  // table is emptied.
  EXPECT_EQ(t.RecordCount(), 1);
  EXPECT_FALSE(controller()->carregarLocaisEntrega("00000001", nullptr));
}

TEST_F(LocaisEntrega, GravarEscreveTudoNumaTransacaoEOPadraoSozinhoNaoGrava)
{
  TDadosMemoria t;
  ASSERT_TRUE(controller()->carregarLocaisEntrega("00000001", &t));
  EXPECT_FALSE(controller()->gravarLocaisEntrega(&t, {})) << "only the default place: nothing written";
  // Turning the save down must not leave a transaction open on the shared connection, which the
  // later saves use.
  EXPECT_FALSE(TConexao::get()->getConexao()->emTransacao());
  EXPECT_TRUE(gravados("00000001").isEmpty());
  EXPECT_FALSE(controller()->gravarLocaisEntrega(nullptr, {}));

  const int a = local("00000001", "GALPAO");
  const int b = local("00000001", "ANTIGO");
  // Loaded again because t was filled before the two places above were stored; without their rows
  // there would be nothing to edit below.
  ASSERT_TRUE(controller()->carregarLocaisEntrega("00000001", &t));
  novaLinha(t, "00000001", "CANTEIRO");
  novaLinha(t, "00000001", "DESISTIDO");
  // The row is new and cancelled at once: it was never stored, so there is nothing to delete and
  // the save must not insert it.
  t.setValor(linhaDe(t, "DESISTIDO"), "CANCELADO", 1);
  t.setValor(linhaDe(t, "GALPAO"), "ENDERECO", "RUA NOVA");
  // This row is both cancelled and edited, and its ID goes into the delete list below. The save
  // must pass over cancelled rows, otherwise it would write the edit for a place that is being
  // deleted.
  const int linhaB = linhaDe(t, "ANTIGO");
  t.setValor(linhaB, "CANCELADO", 1);
  t.setValor(linhaB, "ENDERECO", "NAO GRAVA");
  EXPECT_TRUE(controller()->gravarLocaisEntrega(&t, {QString::number(b)}));
  EXPECT_FALSE(TConexao::get()->getConexao()->emTransacao());
  const int novo = valor("SELECT ID FROM LOCAL_ENTREGA WHERE DESCRICAO = 'CANTEIRO'").toInt();
  EXPECT_GT(novo, b);
  EXPECT_EQ(gravados("00000001"), QStringList({QString::number(a) + ":GALPAO:RUA NOVA",
                                               QString::number(novo) + ":CANTEIRO:RUA CANTEIRO"}));
  // The default was row 0 of the table during the save and still must not become a stored place.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LOCAL_ENTREGA WHERE DESCRICAO = 'PADRÃO'").toInt(), 0);
}

TEST_F(LocaisEntrega, GravarDeNovoSemRecarregarAtualizaONovoLocal)
{
  TDadosMemoria t;
  ASSERT_TRUE(controller()->carregarLocaisEntrega("00000001", &t));
  novaLinha(t, "00000001", "CANTEIRO");
  // A save that fails keeps the new place as new.
  EXPECT_NE(mensagemDe([&] { controller()->gravarLocaisEntrega(&t, {"X"}); }), "(nenhum erro)");
  EXPECT_TRUE(gravados("00000001").isEmpty());
  // A failed save must not leave an ID or GRAVADO 1 in the row, or the next try would take it for
  // a stored place.
  EXPECT_EQ(linhas(t).last(), "0:CANTEIRO:RUA CANTEIRO::0");

  EXPECT_TRUE(controller()->gravarLocaisEntrega(&t, {}));
  const int id = valor("SELECT ID FROM LOCAL_ENTREGA WHERE DESCRICAO = 'CANTEIRO'").toInt();
  // A successful save puts the trigger's ID and GRAVADO 1 into the row, which turns the next save
  // into an update. The city name stays empty, as the save does not look it up.
  EXPECT_EQ(linhas(t).last(), QString::number(id) + ":CANTEIRO:RUA CANTEIRO::1");
  // Saved again, changed or not, the same row is written.
  EXPECT_TRUE(controller()->gravarLocaisEntrega(&t, {}));
  t.setValor(linhaDe(t, "CANTEIRO"), "ENDERECO", "RUA NOVA");
  EXPECT_TRUE(controller()->gravarLocaisEntrega(&t, {}));
  // Three saves have left one row; had the ID not come back, each of them would have added another
  // CANTEIRO.
  EXPECT_EQ(gravados("00000001"), QStringList{QString::number(id) + ":CANTEIRO:RUA NOVA"});
  // Now a stored place: deleted through its ID.
  t.setValor(linhaDe(t, "CANTEIRO"), "CANCELADO", 1);
  EXPECT_TRUE(controller()->gravarLocaisEntrega(&t, {QString::number(id)}));
  EXPECT_TRUE(gravados("00000001").isEmpty());
}

TEST_F(LocaisEntrega, FalhaEmQualquerComandoDaGravacaoDeixaOsLocaisComoEstavam)
{
  const int a = local("00000001", "GALPAO");
  const int b = local("00000001", "ANTIGO");
  local("00000001", "FICA");
  TDadosMemoria t;
  // Reloads the table and repeats the same edits, so that an attempt does not start from what an
  // earlier one left in memory. The ASSERT leaves only this lambda, not the test.
  const auto prepara = [&] {
    ASSERT_TRUE(controller()->carregarLocaisEntrega("00000001", &t));
    novaLinha(t, "00000001", "CANTEIRO");
    t.setValor(linhaDe(t, "GALPAO"), "ENDERECO", "RUA NOVA");
    t.setValor(linhaDe(t, "ANTIGO"), "CANCELADO", 1);
  };
  teste::verificaFalhaEmCadaComando(conexao(), {"LOCAL_ENTREGA"},
                                    [&] { controller()->gravarLocaisEntrega(&t, {QString::number(b)}); }, prepara);
  // By now one save has gone through: 3 places, less ANTIGO, plus CANTEIRO, make 3 again. The
  // count alone would also fit an untouched table, so the next two checks look at the edited and
  // the deleted row.
  EXPECT_EQ(gravados("00000001").size(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT ENDERECO FROM LOCAL_ENTREGA WHERE ID = %1").arg(a)).toString(), "RUA NOVA");
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LOCAL_ENTREGA WHERE ID = %1").arg(b)).toInt(), 0);
  const QString erro = mensagemDe([&] {
    prepara();
    controller()->gravarLocaisEntrega(&t, {"X"});
  });
  // The controller's own sentence comes first and the database's text is kept in the same message,
  // so both parts are checked.
  EXPECT_TRUE(erro.startsWith("Houve um erro ao gravar os locais de entrega.\r")) << erro.toStdString();
  EXPECT_TRUE(erro.contains("conversion error")) << erro.toStdString();
  EXPECT_FALSE(TConexao::get()->getConexao()->emTransacao());
}

TEST_F(LocaisEntrega, DuasEstacoesOUltimoAGravarVenceLinhaALinha)
{
  const int a = local("00000001", "GALPAO");
  const int b = local("00000001", "OBRA");
  const int c = local("00000001", "DEPOSITO");
  // Workstation 1 (the shared connection) opens the customer's places.
  TDadosMemoria t;
  // From here on t is a copy of the places as they were; what the other connection does next does
  // not reach it.
  ASSERT_TRUE(controller()->carregarLocaisEntrega("00000001", &t));

  // Meanwhile workstation 2 changes one place and deletes two, and confirms.
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  {
    TLocalEntregaDao dao(outra);
    TLocalEntrega galpao;
    galpao.Id = a;
    galpao.CodCliente = "00000001";
    galpao.Descricao = "GALPAO";
    galpao.Endereco = "DA ESTACAO 2";
    dao.gravar(&galpao);
    dao.excluirPorId(QString::number(b));
    dao.excluirPorId(QString::number(c));
  }
  // This has to come before workstation 1 saves: in Firebird, a row changed by an open transaction
  // makes another transaction's update of it wait or fail.
  outra->confirmar();

  // Workstation 1 changes the same place and deletes one that is gone already.
  t.setValor(linhaDe(t, "GALPAO"), "ENDERECO", "DA ESTACAO 1");
  t.setValor(linhaDe(t, "DEPOSITO"), "CANCELADO", 1);
  // Deleting c again is no error. OBRA was not cancelled here, so the save writes it although its
  // row is gone, and it returns under its old ID b: an ID other than 0 must work whether or not
  // the row still exists.
  EXPECT_TRUE(controller()->gravarLocaisEntrega(&t, {QString::number(c)}));
  // Row by row: its own text of the place both changed, the place it still
  // listed written again, the one both deleted gone.
  EXPECT_EQ(gravados("00000001"),
            QStringList({QString::number(a) + ":GALPAO:DA ESTACAO 1", QString::number(b) + ":OBRA:RUA OBRA"}));
}
