// Fiscal helpers: which electronic documents the logged branch uses, the
// contingency authoriser, NF-e denial texts, CST checks, item values, the
// export flag, the certificate settings, the NFS-e service, the e-commerce
// code of an order and the per-branch price columns, on a real database.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/sessao/USessao.h"
#include <QLineEdit>

// The flag decides which of the two codes is looked at. Codes with and without the leading digit
// must agree, such as 0202 with 202 and 060 with 60. In the last case CSOSN 0202 would mean
// substitution, but the flag is false, so CST 00 decides and the answer is false.
TEST(FuncoesFiscais, SubstituicaoTributariaDoCodigoIcms)
{
  struct Caso {
    const char *csosn, *cst;
    bool ehCsosn, substituicao;
  };
  for (const Caso& c : {Caso{"0202", "", true, true}, Caso{"202", "", true, true}, Caso{"0102", "", true, false},
                        Caso{"900", "", true, true}, Caso{"", "060", false, true}, Caso{"", "60", false, true},
                        Caso{"", "00", false, false}, Caso{"", "000", false, false}, Caso{"0202", "00", false, false}})
    EXPECT_EQ(c.substituicao, FCstComSubstituicao(c.csosn, c.cst, c.ehCsosn)) << c.csosn << "/" << c.cst;
}

TEST(FuncoesFiscais, CstIpiContraCfopSoAvisa)
{
  // Message boxes go to this script instead of the screen, so the test can count them and read
  // their text.
  auto roteiro = TRoteiroMensagens::instalar();
  const QString entrada = "Para operações de entrada(CFOP iniciando por 1, 2 ou 3), o CST IPI deve ser menor que 50.";
  const QString saida = "Para operações de saída(CFOP iniciando por 5, 6 ou 7), o CST IPI deve ser maior ou igual a 50.";
  struct Caso {
    QString cfop, cst, aviso;
  };
  // The first digit of the CFOP picks the rule and 50 is the boundary: 49 is refused for 5102 and
  // 50 accepted, while 2102 refuses 50. A dot in the CFOP does not matter. An empty code on either
  // side, or a first digit such as 4, gives no warning.
  const Caso casos[] = {
    {"5102", "49", saida}, {"6.102", "00", saida}, {"7101", "49", saida}, {"5102", "50", ""},
    {"1102", "49", ""},    {"2102", "50", entrada}, {"3102", "99", entrada}, {"1102", "", ""},
    {"", "49", ""},        {"4102", "49", ""},
  };
  for (const Caso& c : casos) {
    // The purchase entry collects the same text instead of showing it.
    EXPECT_EQ(c.aviso, FAvisoCstIpiCfop(c.cfop, c.cst)) << c.cfop.toStdString() << "/" << c.cst.toStdString();
    // The boxes add up over the loop, so each case compares the count with the one before its own
    // call.
    const int antes = roteiro->caixas().size();
    EXPECT_EQ(c.aviso.isEmpty(), FValidaCstIpiCfop(c.cfop, c.cst)) << c.cfop.toStdString() << "/" << c.cst.toStdString();
    ASSERT_EQ(antes + (c.aviso.isEmpty() ? 0 : 1), roteiro->caixas().size());
    if (!c.aviso.isEmpty()) {
      EXPECT_EQ(c.aviso, roteiro->ultimoTexto());
      EXPECT_EQ(TTipoMensagem::Alerta, roteiro->caixas().last().tipo);
    }
  }
  // The presenter is shared by the whole process and must not stay installed for the next test.
  TMessageUtil::setApresentador(nullptr);
}

TEST(FuncoesFiscais, ValoresDoItemDeCompra)
{
  struct Base {
    const char *modo, *reduz;
    double ipi, percDesc, valDesc, preco, qtd, esperado;
  };
  // Mode C adds the IPI and the second letter says whether the discount lowers its base. With
  // price 100, IPI 10%, discount 5 and quantity 2, S gives (100 - 5) * 1.1 * 2 = 209 and N gives
  // (110 - 5) * 2 = 210. A percentage discount is taken from the price without IPI: 110 - 10 =
  // 100, not 99. Modes V and empty leave the IPI out, and a zero quantity gives zero.
  for (const Base& b : {Base{"C", "N", 10, 0, 0, 100, 2, 220}, Base{"C", "S", 10, 0, 5, 100, 2, 209},
                        Base{"C", "N", 10, 0, 5, 100, 2, 210}, Base{"C", "N", 10, 10, 0, 100, 1, 100},
                        Base{"V", "N", 10, 0, 0, 100, 2, 200}, Base{"", "S", 10, 0, 5, 100, 2, 190},
                        Base{"C", "N", 10, 0, 0, 100, 0, 0}, Base{"X", "N", 10, 0, 0, 100, 0, 0}})
    EXPECT_DOUBLE_EQ(b.esperado, FValorBaseIpi(b.modo, b.reduz, b.ipi, b.percDesc, b.valDesc, b.preco, b.qtd))
      << b.modo << b.reduz << " " << b.preco;

  struct Icms {
    const char* tipo;
    double percBase, aliqIcms, ipi, percDesc, valDesc, preco, qtd, esperado;
  };
  // Type 1 adds the IPI to the base: 110 * 18% = 19.8 against 18 for type 0. The value discount
  // comes off before the percentage: (100 - 10) * 0.9 = 81, so 10% gives 8.1. The IPI is worked
  // out on the undiscounted price, so the last case is (81 + 10) * 10% = 9.1.
  for (const Icms& i : {Icms{"0", 100, 18, 10, 0, 0, 100, 1, 18}, Icms{"1", 100, 18, 10, 0, 0, 100, 1, 19.8},
                        Icms{"0", 50, 18, 0, 0, 0, 100, 2, 18}, Icms{"0", 100, 10, 0, 10, 10, 100, 1, 8.1},
                        Icms{"1", 100, 10, 10, 10, 10, 100, 1, 9.1}})
    EXPECT_NEAR(i.esperado, FValorIcmsItem(i.tipo, i.percBase, i.aliqIcms, i.ipi, i.percDesc, i.valDesc, i.preco, i.qtd),
                1e-9)
      << i.tipo << " " << i.percBase;
}

// Price columns of Produto are redirected to PrecoFilial whatever their case in the SQL. The From
// clause is left alone, so a caller has to make PrecoFilial available in the statement itself.
TEST(FuncoesFiscais, PrecoPorFilialNaPesquisaDeProdutos)
{
  struct Caso {
    const char *sql, *esperado;
  };
  // Some columns start with the name of a redirected one, as PrecoDolar does with Preco. They must
  // stay on Produto, and they come back in lower case. Produto.Descricao is not touched, although
  // DescricaoPreco3 is redirected.
  for (const Caso& c : {
         Caso{"Select Produto.Preco2, produto.PRECO From Produto", "Select PrecoFilial.Preco2, PrecoFilial.Preco From Produto"},
         Caso{"Select Produto.PrecoDolar, Produto.Lucro From Produto", "Select produto.precodolar, PrecoFilial.Lucro From Produto"},
         Caso{"Produto.LucroSubsTrib, Produto.LucroPrevisto, Produto.Preco_Anterior",
              "produto.lucrosubstrib, produto.lucroprevisto, produto.preco_anterior"},
         Caso{"Produto.DescricaoPreco3, Produto.DataIniPromo, Produto.DataFimPromo, Produto.PrecoPromo, Produto.Lucro4",
              "PrecoFilial.DescricaoPreco3, PrecoFilial.DataIniPromo, PrecoFilial.DataFimPromo, PrecoFilial.PrecoPromo, "
              "PrecoFilial.Lucro4"},
         Caso{"Select Produto.Descricao From Produto", "Select Produto.Descricao From Produto"},
       })
    EXPECT_EQ(QString::fromUtf8(c.esperado), FSqlPrecoFilial(QString::fromUtf8(c.sql))) << c.sql;
}

// Runs the helpers against a real database with three branches: 01 in SP, 02 in PR and 03 without
// a state. Branch 01 is logged when each test starts, and message boxes go to the script.
class FuncoesFiscaisBanco : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base setup has to come first, since the lines below use the database path and run SQL.
    TesteComBanco::SetUp();
    // The program's own connections are pointed at the same database, because helpers that take no
    // connection reach the data through them.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    // This city code is the one the NFS-e lookup later resolves to a municipality.
    executar("UPDATE FILIAIS SET ESTADO = 'SP', CODCIDADE = '00001' WHERE CODEMPRESA = '01'");
    executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) VALUES ('02', 'PARANA', 'PR')");
    executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) VALUES ('03', 'SEM ESTADO', '')");
    TSessao::get()->setFilialLogada("01");
  }
  void TearDown() override
  {
    TServicosJanelas::PLimpa();
    // The program's connections are closed before the base fixture takes its turn, so none of them
    // still holds the test database.
    TConexoesPrograma::get()->desconectarTodas();
    TMessageUtil::setApresentador(nullptr);
    TSessao::get()->setFilialLogada("");
    TesteComBanco::TearDown();
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST_F(FuncoesFiscaisBanco, UsoDosDocumentosFiscaisPelaFilialLogada)
{
  TConexaoBanco* cn = conexao();
  // The document counts as used when the logged branch has a row with TipoAmbiente filled in. The
  // next steps build that up from no row, to an empty value, to 2.
  EXPECT_FALSE(FUtilizaNFe(cn)) << "no row";
  executar("INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE) VALUES ('01', '')");
  EXPECT_FALSE(FUtilizaNFe(cn)) << "empty TipoAmbiente";
  executar("UPDATE PARANFE SET TIPOAMBIENTE = '2' WHERE CODEMPRESA = '01'");
  EXPECT_TRUE(FUtilizaNFe(cn));
  executar("INSERT INTO PARANFCE (CODEMPRESA, TIPOAMBIENTE) VALUES ('02', '1')");
  EXPECT_FALSE(FUtilizaNFCe(cn)) << "another branch's row";
  executar("INSERT INTO PARANFSE (CODEMPRESA, TIPOAMBIENTE) VALUES ('01', '1')");
  EXPECT_TRUE(FUtilizaNFSe(cn));
  // A database the SAT step has not reached yet.
  executar("DROP TABLE PARASAT");
  EXPECT_FALSE(FExisteParaSat(cn));

  // Registers the source that FUsoFiscal asks. It takes no connection, so the answers below come
  // through the program's connections.
  PRegistraUsoFiscal();
  TUsoFiscal uso = TServicosJanelas::FUsoFiscal();
  EXPECT_TRUE(uso.nfe);
  EXPECT_FALSE(uso.nfce);
  EXPECT_TRUE(uso.nfse);
  EXPECT_FALSE(uso.paraSat);

  executar("CREATE TABLE PARASAT (CODEMPRESA VARCHAR(2))");
  EXPECT_TRUE(FExisteParaSat(cn));
  // The table is rebuilt without its branch column. The helper must answer false rather than let
  // the failing query raise.
  executar("DROP TABLE PARANFE");
  executar("CREATE TABLE PARANFE (TIPOAMBIENTE VARCHAR(1))");
  executar("INSERT INTO PARANFE (TIPOAMBIENTE) VALUES ('1')");
  EXPECT_FALSE(FUtilizaNFe(cn)) << "no column CODEMPRESA";
  // Closes the program's connections after the tables were changed, so the next reading has to
  // open them again.
  TConexoesPrograma::get()->desconectarTodas();
  // There is no second registration, yet nfe turns false and paraSat true: the usage is worked out
  // when asked for, not stored when registered.
  uso = TServicosJanelas::FUsoFiscal();
  EXPECT_FALSE(uso.nfe);
  EXPECT_TRUE(uso.paraSat);

  // FUtilizaNFSe was true for branch 01 with the same data, so the logged branch alone changes the
  // answer.
  TSessao::get()->setFilialLogada("99");
  EXPECT_FALSE(FUtilizaNFSe(cn)) << "no branch logged";
}

TEST_F(FuncoesFiscaisBanco, RedfEContingenciaPeloEstadoDaFilial)
{
  TConexaoBanco* cn = conexao();
  executar("UPDATE PARANF SET UTILIZAREDF = 'N'");
  EXPECT_FALSE(FUtilizaREDF(cn));
  executar("UPDATE PARANF SET UTILIZAREDF = 'S'");
  EXPECT_TRUE(FUtilizaREDF(cn));
  TSessao::get()->setFilialLogada("02");
  EXPECT_FALSE(FUtilizaREDF(cn)) << "only in SP";

  // The branch comes from the argument and not from the session: 02 is logged here, yet 01 still
  // gives VA. A branch without a state and an unknown branch both give empty text.
  EXPECT_EQ("VA", FTipoContingencia("01", cn));
  EXPECT_EQ("VR", FTipoContingencia("02", cn));
  EXPECT_EQ("", FTipoContingencia("03", cn));
  EXPECT_EQ("", FTipoContingencia("99", cn));
  // Branch 03 is moved from state to state, so the answer has to follow the current row on each
  // call.
  for (const char* uf : {"AC", "DF", "RS", "TO"}) {
    executar(QStringLiteral("UPDATE FILIAIS SET ESTADO = '%1' WHERE CODEMPRESA = '03'").arg(uf));
    EXPECT_EQ("VA", FTipoContingencia("03", cn)) << uf;
  }
  for (const char* uf : {"AM", "BA", "PE", "PI"}) {
    executar(QStringLiteral("UPDATE FILIAIS SET ESTADO = '%1' WHERE CODEMPRESA = '03'").arg(uf));
    EXPECT_EQ("VR", FTipoContingencia("03", cn)) << uf;
  }
}

TEST_F(FuncoesFiscaisBanco, MotivoDaDenegacaoDaNFe)
{
  // The rows share series 1 and electronic series 901. They differ in the number, in the status D
  // or A, and in the process status that selects the reason.
  for (const char* linha : {"'01', '100', '1', '901', 'D', '301'", "'01', '101', '1', '901', 'D', '302'",
                            "'01', '102', '1', '901', 'D', '303'", "'01', '103', '1', '901', 'D', '999'",
                            "'01', '104', '1', '901', 'A', '301'"})
    executar(QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, SERIEARQUIVOELETRONICO, STATUS, STATUSPROC) "
                            "VALUES (") +
             QString::fromLatin1(linha) + ")");
  struct Caso {
    QString numero, serie;
    bool eletronica, curta;
    QString texto;
  };
  // The first flag chooses the series column to compare, so 901 is found when it is true and 1
  // when it is false. The second flag chooses the short or the long wording. Note 103 is denied,
  // but its process status has no text, so the result is empty.
  const Caso casos[] = {
    {"100", "1", false, true, "Uso denegado: Irregularidade fiscal do emitente junto à SEFAZ."},
    {"100", "1", false, false, "NF-e denegada, irregularidade fiscal do emitente junto à SEFAZ."},
    {"101", "901", true, true, "Uso denegado: Irregularidade fiscal do destinatário junto à SEFAZ."},
    {"101", "901", true, false, "NF-e denegada, irregularidade fiscal do destinatário junto à SEFAZ."},
    {"102", "1", false, true, "Uso denegado: Destinatário não habilitado a operar na UF."},
    {"102", "1", false, false, "NF-e denegada, destinatário não habilitado a operar na UF."},
    {"102", "1", true, true, ""}, // series compared with the electronic series
    {"103", "1", false, true, ""},
    {"104", "1", false, true, ""}, // not denied
    {"999", "1", false, true, ""},
  };
  for (const Caso& c : casos) {
    // Starts filled so that the empty results prove the helper clears the text when it has nothing
    // to report.
    QString texto = "antes";
    FMotivoDenegacaoNFe("01", c.numero, c.serie, texto, c.eletronica, c.curta, conexao());
    EXPECT_EQ(c.texto, texto) << c.numero.toStdString();
  }
}

TEST_F(FuncoesFiscaisBanco, CstIpiDigitado)
{
  executar("INSERT INTO CST_IPI (CODCSTIPI, DESCRICAO) VALUES ('00', 'ENTRADA COM RECUPERACAO DE CREDITO')");
  executar("INSERT INTO CST_IPI (CODCSTIPI, DESCRICAO) VALUES ('50', 'SAIDA TRIBUTADA')");
  QLineEdit edit;
  struct Caso {
    QString digitado, fica;
    bool aceito;
  };
  // A single digit is padded on the left: 0 becomes 00, which exists, while 5 becomes 05 and is
  // refused although 50 is registered. Blank input is accepted as it stands, without a message.
  for (const Caso& c : {Caso{"", "", true}, Caso{"  ", "  ", true}, Caso{"0", "00", true}, Caso{"50", "50", true},
                        Caso{"5", "", false}, Caso{"99", "", false}}) {
    edit.setText(c.digitado);
    const int antes = roteiro->caixas().size();
    EXPECT_EQ(c.aceito, PValidaCstIpi(conexao(), &edit)) << c.digitado.toStdString();
    // A refused code is erased from the edit, an accepted one stays in its padded form.
    EXPECT_EQ(c.fica, edit.text()) << c.digitado.toStdString();
    ASSERT_EQ(antes + (c.aceito ? 0 : 1), roteiro->caixas().size());
    if (!c.aceito) EXPECT_EQ("Código de CST IPI não cadastrado.", roteiro->ultimoTexto());
  }
}

TEST_F(FuncoesFiscaisBanco, ExportacaoCertificadoServicoEPedidoEcommerce)
{
  TConexaoBanco* cn = conexao();
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, OPERACAOEXPORTACAO) VALUES ('001', 'EXPORTA', '1')");
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, OPERACAOEXPORTACAO) VALUES ('002', 'VAZIA', '')");
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, OPERACAOEXPORTACAO) VALUES ('003', 'NULA', NULL)");
  // The flag is a number for the caller: 1 when the operation has it set, and 0 alike for empty,
  // null and an unknown operation.
  EXPECT_EQ(1, FOperacaoExportacao(cn, "001"));
  EXPECT_EQ(0, FOperacaoExportacao(cn, "002"));
  EXPECT_EQ(0, FOperacaoExportacao(cn, "003"));
  EXPECT_EQ(0, FOperacaoExportacao(cn, "999"));

  // Certificate settings: this workstation's row, else the branch's first.
  QString texto = "antes";
  // Without any row the previous text must be cleared, or the caller would go on with the settings
  // of an earlier call.
  FTextoCertificadoNFe(cn, "01", texto);
  EXPECT_EQ("", texto);
  executar("INSERT INTO NFECERT (CODEMPRESA, SERIALHD, TEXTOCERTIFICADO) VALUES ('01', 'AAA-OUTRA', 'da outra estacao')");
  executar("INSERT INTO NFECERT (CODEMPRESA, SERIALHD, TEXTOCERTIFICADO) VALUES ('01', 'ZZZ-OUTRA', 'da ultima')");
  FTextoCertificadoNFe(cn, "01", texto);
  EXPECT_EQ("da outra estacao", texto);
  {
    // The serial depends on the machine running the test, so it is asked for at run time and bound
    // as a parameter.
    TConsulta q(cn);
    q.setSQL("INSERT INTO NFECERT (CODEMPRESA, SERIALHD, TEXTOCERTIFICADO) VALUES ('01', :S, 'desta estacao')");
    q.ParamByName("S").setAsString(TFuncoesObjetos::FSerialDisco());
    q.ExecSQL();
  }
  // This workstation's row wins even though it was inserted last. Branch 02 has no rows and gets
  // empty text, with no fallback to branch 01.
  FTextoCertificadoNFe(cn, "01", texto);
  EXPECT_EQ("desta estacao", texto);
  FTextoCertificadoNFe(cn, "02", texto);
  EXPECT_EQ("", texto);

  // NFS-e service of a product in the branch's city or in a given one.
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00001', 'SAO PAULO', 'SP', '3550308')");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00002', 'CURITIBA', 'PR', '4106902')");
  executar("INSERT INTO LISTASERVICOSNFSE (CODMUNICIPIO, CODIGOATIVIDADE, DESCRICAOATIVIDADE, CODIGOLISTASERVICO, "
           "DESCRICAOLISTASERVICO, ALIQUOTAISS, ISENTO) VALUES ('3550308', '0107', 'SUPORTE', '1.07', 'SUPORTE TECNICO', 2.5, 'S')");
  executar("INSERT INTO LISTASERVICOSNFSE (CODMUNICIPIO, CODIGOATIVIDADE, DESCRICAOATIVIDADE, CODIGOLISTASERVICO, "
           "DESCRICAOLISTASERVICO, ALIQUOTAISS, ISENTO) VALUES ('4106902', '0107', 'SUPORTE PR', '1.07', 'SUPORTE', 5, 'N')");
  // The product is linked to the first municipality only, so the same activity code in the second
  // one must not be picked up.
  executar("INSERT INTO SERVICO_CODATIVIDADE (CODPROD, CODMUNICIPIO, CODIGOATIVIDADE, CODIGOLISTASERVICO) "
           "VALUES ('000010', '3550308', '0107', '1.07')");
  TListaServicosNfe servico;
  // The empty last argument means the branch's own city: branch 01 leads to city 00001, then to
  // municipality 3550308, then to the product's activity there and its description and rate.
  FListaServicoNFSe(cn, "000010", "01", servico, "");
  EXPECT_EQ("3550308", servico.CodMunicipio);
  EXPECT_EQ("0107", servico.CodigoAtividade);
  EXPECT_EQ("SUPORTE", servico.DescricaoAtividade);
  EXPECT_EQ("1.07", servico.CodigoListaServico);
  EXPECT_EQ("SUPORTE TECNICO", servico.DescricaoListaServico);
  EXPECT_DOUBLE_EQ(2.5, servico.AliquotaISS);
  EXPECT_TRUE(servico.Isento);
  // The same structure is reused on purpose. Isento was true after the first call, so a false here
  // shows that the fields are reset when nothing is found.
  FListaServicoNFSe(cn, "000010", "01", servico, "00002");
  EXPECT_EQ("", servico.CodMunicipio) << "the product has no service in that city";
  EXPECT_FALSE(servico.Isento);
  FListaServicoNFSe(cn, "000099", "01", servico, "");
  EXPECT_EQ("", servico.CodigoAtividade);

  // E-commerce code of an order.
  executar("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPEDIDOECOM, IDPEDIDOECOM) VALUES ('01', 'P', '00000001', 'LOJA-77', 77)");
  executar("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPEDIDOECOM, IDPEDIDOECOM) VALUES ('01', 'P', '00000002', 'LOJA-0', 0)");
  executar("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPEDIDOECOM, IDPEDIDOECOM) VALUES ('01', 'P', '00000003', 'LOJA-N', NULL)");
  QString codigo;
  // The return value says that the read worked, not that the order came from e-commerce. The code
  // tells that, and it is empty for other orders.
  EXPECT_TRUE(FCodPedidoEcommerce(cn, "P", "00000001", codigo, "01"));
  EXPECT_EQ("LOJA-77", codigo);
  // An id of 0 or null gives an empty code even though CODPEDIDOECOM is filled in, and an order
  // that does not exist does the same.
  for (const char* pedido : {"00000002", "00000003", "00000009"}) {
    EXPECT_TRUE(FCodPedidoEcommerce(cn, "P", pedido, codigo, "01"));
    EXPECT_EQ("", codigo) << pedido;
  }
  EXPECT_TRUE(FCodPedidoEcommerce(cn, "P", "00000001", codigo, "02"));
  EXPECT_EQ("", codigo) << "another branch";
  EXPECT_TRUE(roteiro->caixas().isEmpty());
  // The order procedures depend on PEDIDOC itself: the read fails on the column.
  executar("ALTER TABLE PEDIDOC DROP CODPEDIDOECOM");
  codigo = "antes";
  // A failed read is the one case here that returns false. It also clears the code and shows a
  // single message instead of raising, so the caller has to check the result.
  EXPECT_FALSE(FCodPedidoEcommerce(cn, "P", "00000001", codigo, "01"));
  EXPECT_EQ("", codigo);
  ASSERT_EQ(1, roteiro->caixas().size());
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Erro ao verificar se o pedido foi emitido via Ecommerce: "));
}
