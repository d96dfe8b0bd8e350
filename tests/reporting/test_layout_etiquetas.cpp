// Label layouts on a real database: the command of the product and
// salesperson layouts built from the chosen fields (opened on the database)
// and read back, the Decree 5.903 check, the layout codes shared by every
// owner, and the layout's reading, change and deletion with its field rows.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "reporting/labels/UComandoEtiqueta.h"
#include "reporting/labels/UConfigEtiqueta.h"

namespace {

// One case of the command builder. The fields serve twice, as the input and as what must be read
// back from the command. The lists of parts leave out the text that does not matter to the case,
// so a change in another join does not break it.
struct LetCasoComando {
  const char* nome;
  QStringList campos;
  bool vendedor;
  const char* esperado;  // the whole command, or null to check only the parts below
  QStringList contem;
  QStringList naoContem;
};

TConfigEtiqueta letEtiqueta(const QString& nome, const QString& tabela, const QString& comando = {})
{
  TConfigEtiqueta e;
  e.Nome = nome;
  e.Tabela = tabela;
  e.Comando = comando;
  e.Mascara = QStringLiteral("###,##0.00");
  e.Linha = 16;
  e.Coluna = 5;
  return e;
}

} // namespace

// Adds nothing to the base; it gives the tests that need a database their own suite name. The
// tests under ComandoEtiqueta work on text alone and need no database.
class LayoutEtiquetas : public TesteComBanco {};

TEST(ComandoEtiqueta, MontaComandosDasFontesEOsLeDeVolta)
{
  // The stock column that product commands carry after the chosen fields. It has the alias
  // ESTOQUE_TMP, by which it can be told from a field the user chose.
  const QString estoque = QStringLiteral(", CAST(TRUNC(COALESCE(COMPPROD.ESTOQUE, 0)) AS INTEGER) AS ESTOQUE_TMP");
  const QString compProd = QStringLiteral(
    " Inner Join CompProd On (CompProd.CodEmpresa = :PCodEmpresa And CompProd.CodProd = Produto.CodProd) ");
  // The salesperson command is compared whole, since it has no joins or stock. For the products
  // the first case fixes the order of the parts, fields, stock column, Produto and the CompProd
  // join, and the others check the joins and expressions their own fields bring in.
  const LetCasoComando casos[] = {
    {"vendedor pela visão sem senhas, sem junções nem estoque", {"VENDEND.CODVENDEDOR", "VENDEND.NOME"}, true,
     " Select VENDEND.CODVENDEDOR,VENDEND.NOME From RELAT_VENDEND Vendend ", {}, {"ESTOQUE_TMP", "Join"}},
    {"descrição do produto junta CompProd pelo estoque", {"PRODUTO.DESCRICAO"}, false, nullptr,
     {QStringLiteral(" Select PRODUTO.DESCRICAO") + estoque + QStringLiteral(" From Produto ") + compProd},
     {"GruProd", "ProdGrade", "Fornece"}},
    {"grupo e fornecedor", {"PRODUTO.CODPROD", "GRUPROD.DESCRICAO", "FORNECE.NOME"}, false, nullptr,
     {" Left Join GruProd On (Produto.CodGrupo = GruProd.CodGrupo) ",
      " Left Join Fornece On (Produto.PrincipalFornec = Fornece.CodFornec) "},
     {"ProdGrade On"}},
    {"código da grade", {"PRODGRADE.CODGRADE"}, false, nullptr,
     {"COALESCE(PRODGRADE.CODGRADE,\"0000\") as CODGRADE", "Left Join ProdGrade On"}, {}},
    {"descrição da grade", {"PRODGRADE.DESCGRADE", "PRODUTO.PRECO"}, false, nullptr,
     {"COALESCE(CASE PRODUTO.GRADE WHEN 0 THEN \"GRADE PADRÃO\"", "AS DESCGRADE,PRODUTO.PRECO"}, {}},
    {"referência ou código de barras", {"PRODGRADE.CODBARRAREFERENCIA"}, false, nullptr,
     {"IIF (((PRODUTO.REFERENCIA IS NULL) OR (PRODUTO.REFERENCIA = \"\")), PRODGRADE.CODBARRA,PRODUTO.REFERENCIA) "
      "AS CODBARRAREFERENCIA"},
     {}},
    {"filial, preço por filial, subgrupo e unidade",
     {"FILIAIS.NOMEEMPRESA", "PRECOFILIAL.PRECO", "SUBGRUP.DESCRICAO", "PRODUNID.UNIDADE"}, false, nullptr,
     {" Left Join RELAT_FILIAIS Filiais On (Filiais.CodEmpresa = :PCodEmpresa)", "Left Join PrecoFilial On",
      "Left Join SubGrup On", " Left Join ProdUnid on ProdUnid.codprod = Produto.codprod "},
     {}},
    {"localização", {"PRODUTO.CODPROD", "LOCPROD.DESCRICAO"}, false, nullptr,
     {"Left Join RelacaoLocalizacaoProduto On", " Left Join LocalProd On (LocalProd.CodLocal = Produto.CodLocal) ",
      " Left Join LocProd On (LocProd.CodLocal = Produto.CodLocal) "},
     {}},
  };
  for (const LetCasoComando& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString comando = TComandoEtiqueta::FMontaComando(c.campos, c.vendedor);
    if (c.esperado) EXPECT_EQ(comando, QString::fromUtf8(c.esperado));
    for (const QString& parte : c.contem) EXPECT_TRUE(comando.contains(parte)) << qPrintable(comando);
    for (const QString& parte : c.naoContem) EXPECT_FALSE(comando.contains(parte)) << qPrintable(comando);
    // The way back must give the original names even for computed columns: the COALESCE over
    // CODGRADE has to be read as PRODGRADE.CODGRADE again, in the same position.
    EXPECT_EQ(TComandoEtiqueta::FCamposDoComando(comando), c.campos);
    // A product command has one column more than the fields chosen, the stock. The IIF case shows
    // that commas inside an expression do not count as separators: one field gives 2 columns, not
    // 4.
    EXPECT_EQ(TComandoEtiqueta::FQuantidadeColunas(comando), c.campos.size() + (c.vendedor ? 0 : 1));
  }
  // With the location by branch the location table follows the branch's stock row.
  TParametrosEtiqueta p;
  p.localizacaoPorEmpresa = true;
  EXPECT_TRUE(TComandoEtiqueta::FMontaComando({"LOCPROD.DESCRICAO"}, false, p)
                .contains(" Left Join LocProd On (LocProd.CodLocal = Compprod.CodLocal) "));
}

TEST_F(LayoutEtiquetas, ComandosMontadosAbremNoBanco)
{
  // The product has grade 3 and an empty reference, and its grid item 0102 joins division 01 with
  // division 02. Only the first division is described for now. These gaps are on purpose: the
  // checks below depend on the missing description and on the empty reference.
  executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, REFERENCIA, PRINCIPALFORNEC) VALUES ('000001', 'CAMISA', 3, '', '')");
  executar("INSERT INTO COMPPROD (CODPROD, CODGRADE, CODEMPRESA, ESTOQUE) VALUES ('000001', '0102', '01', 4.7)");
  executar("INSERT INTO PRODGRADE (CODPROD, CODGRADE, CODBARRA) VALUES ('000001', '0102', '789000')");
  executar("INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (1, '01', 'AZUL')");
  // Takes fields from all the joined tables at once, so the joins must also work together. Several
  // columns share the name DESCRICAO, which the database accepts only because each is written with
  // its table.
  const QStringList todos = {"PRODUTO.DESCRICAO",   "PRODGRADE.CODGRADE",   "PRODGRADE.DESCGRADE",
                             "PRODGRADE.CODBARRAREFERENCIA", "GRUPROD.DESCRICAO", "FORNECE.NOME",
                             "SUBGRUP.DESCRICAO",   "FILIAIS.NOMEEMPRESA",  "COMPPROD.PRECOCUSTO",
                             "PRECOFILIAL.PRECO",   "LOCPROD.DESCRICAO",    "LOCALPROD.DESCRICAO",
                             "RELACAOLOCALIZACAOPRODUTO.LOCALIZACAO", "PRODUNID.UNIDADE"};
  QString erro;
  const QString comando = TComandoEtiqueta::FMontaComando(todos, false);
  EXPECT_TRUE(TComandoEtiqueta::FTestaComando(conexao(), comando, "01", &erro)) << qPrintable(erro);
  EXPECT_TRUE(TComandoEtiqueta::FTestaComando(
    conexao(), TComandoEtiqueta::FMontaComando({"VENDEND.CODVENDEDOR", "VENDEND.NOME"}, true), "01", &erro))
    << qPrintable(erro);
  EXPECT_EQ(TComandoEtiqueta::FCamposDoComando(comando), todos);

  // The grid description: the standard grid while the second division is missing, then both divisions.
  QString sql = TComandoEtiqueta::FMontaComando({"PRODGRADE.DESCGRADE", "PRODGRADE.CODBARRAREFERENCIA"}, false);
  // The text is run here without binding parameters, so the company is put in as a literal.
  sql.replace(":PCodEmpresa", "'01'");
  EXPECT_EQ(valor(sql).toString(), QStringLiteral("GRADE PADRÃO"));
  executar("INSERT INTO SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) VALUES (2, '02', 'P')");
  // With both divisions described, 0102 becomes AZUL for 01 and P for 02, joined by a blank. The
  // same command gave the standard grid before the second row existed.
  EXPECT_EQ(valor(sql).toString(), QStringLiteral("AZUL P"));
  // Without a reference the grid item's bar code is printed.
  QString ref = TComandoEtiqueta::FMontaComando({"PRODGRADE.CODBARRAREFERENCIA"}, false);
  ref.replace(":PCodEmpresa", "'01'");
  // The reference of this product is an empty text and not null, so this goes through the second
  // condition of the IIF.
  EXPECT_EQ(valor(ref).toString(), QStringLiteral("789000"));

  // A command that names a column the table lacks does not open; nothing is written.
  EXPECT_FALSE(TComandoEtiqueta::FTestaComando(conexao(), TComandoEtiqueta::FMontaComando({"PRODUTO.NAOEXISTE"}, false),
                                               "01", &erro));
  // A failure is reported by the return value and the text in erro, without an exception, so the
  // caller can show the reason.
  EXPECT_FALSE(erro.isEmpty());
  // The runner refuses anything but one SELECT.
  EXPECT_FALSE(TComandoEtiqueta::FTestaComando(conexao(), "DELETE FROM PRODUTO", "01", &erro));
  // The product is still there, so the DELETE was refused before it ran and not merely reported as
  // failed.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PRODUTO").toInt(), 1);
}

TEST(ComandoEtiqueta, DecretoExigeOsQuatroCamposEmQualquerPosicao)
{
  const QStringList quatro = {"PRODUTO.ETQINFPRECOBASE", "PRODUTO.ETQINFPRECOAPRAZO", "PRODUTO.ETQINFTXDIA",
                              "PRODUTO.ETQINFTXMES"};
  // Order, letter case and other fields in between make no difference, but the table does:
  // ETQINFPRECOBASE taken from COMPPROD does not count, even with the other three right. A missing
  // field or an empty list fails.
  const struct {
    QStringList campos;
    bool atende;
  } casos[] = {
    {quatro, true},
    {{"PRODUTO.ETQINFPRECOAPRAZO", "PRODUTO.DESCRICAO", "PRODUTO.ETQINFTXMES", "PRODUTO.ETQINFPRECOBASE",
      "PRODUTO.ETQINFTXDIA"},
     true},
    {{"produto.etqinftxmes", "produto.etqinftxdia", "produto.etqinfprecoaprazo", "produto.etqinfprecobase"}, true},
    {{"PRODUTO.ETQINFPRECOBASE", "PRODUTO.ETQINFPRECOAPRAZO", "PRODUTO.ETQINFTXDIA"}, false},
    {{"COMPPROD.ETQINFPRECOBASE", "PRODUTO.ETQINFPRECOAPRAZO", "PRODUTO.ETQINFTXDIA", "PRODUTO.ETQINFTXMES"}, false},
    {{}, false},
  };
  for (const auto& c : casos) EXPECT_EQ(TComandoEtiqueta::FAtendeDecreto5903(c.campos), c.atende) << qPrintable(c.campos.join(','));
}

TEST_F(LayoutEtiquetas, CodigosSeguemOMaiorDeTodosOsDonos)
{
  // An empty table starts at 001. Asking for the next code reserves nothing: the inclusion right
  // after gets the same 001.
  EXPECT_EQ(TConfigEtiquetaDao::FProximoCodigo(conexao()), QStringLiteral("001"));
  EXPECT_EQ(TConfigEtiquetaBO::FIncluiEtiqueta(conexao(), letEtiqueta("PRIMEIRA", "C")), QStringLiteral("001"));
  executar("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('007', 'PRODUTOS', 'P')");
  executar("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('003', 'CLIENTES', 'C')");
  // The highest code wins, whatever its owner and whatever gaps lie below it: with 001, 003 and
  // 007 stored the next is 008 and not 002.
  EXPECT_EQ(TConfigEtiquetaDao::FProximoCodigo(conexao()), QStringLiteral("008"));
  EXPECT_EQ(TConfigEtiquetaBO::FIncluiEtiqueta(conexao(), letEtiqueta("FORNECEDORES", "F")), QStringLiteral("008"));
  EXPECT_EQ(TConfigEtiquetaBO::FIncluiEtiqueta(conexao(), letEtiqueta("VENDEDORES", "V")), QStringLiteral("009"));
  EXPECT_EQ(valor("SELECT TABELA FROM CONFIGETIQUETA WHERE CODETIQ = '009'").toString(), QStringLiteral("V"));
  // Codes are found padded and only for their owner.
  EXPECT_TRUE(TConfigEtiquetaDao::FExiste(conexao(), "8", "F"));
  // Code 008 was given to owner F, so C does not find it even though the code exists. A blank code
  // is not found either.
  EXPECT_FALSE(TConfigEtiquetaDao::FExiste(conexao(), "8", "C"));
  EXPECT_FALSE(TConfigEtiquetaDao::FExiste(conexao(), "", "F"));
}

TEST_F(LayoutEtiquetas, InclusaoGravaOsCamposPendentesSobONovoCodigo)
{
  // Field rows left under a code by an older deletion do not reach the new layout.
  executar("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, ROTULO) VALUES ('001', 'PRODUTO.DESCRICAO', 'VELHO')");
  // CodEtiq is left unset, as for a field configured before its layout was stored; the inclusion
  // must fill in the code it assigns.
  TConfigEtiquetaCampo c;
  c.Campo = QStringLiteral("PRODUTO.PRECO");
  c.Rotulo = QStringLiteral("R$");
  c.Alinhamento = QStringLiteral("D");
  c.Codificacao = QStringLiteral("ABCDEFGHIJ,-");
  const QString cod =
    TConfigEtiquetaBO::FIncluiEtiqueta(conexao(), letEtiqueta("NOVA", "P", " Select PRODUTO.PRECO From Produto "), {c});
  // The layout gets the very code of the leftover row, which is what makes the old settings
  // dangerous: they would be read as its own.
  EXPECT_EQ(cod, QStringLiteral("001"));
  const auto l = TConfigEtiquetaDao::FLeLayout(conexao(), cod, "P");
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->etiqueta.Nome, QStringLiteral("NOVA"));
  EXPECT_EQ(l->etiqueta.Comando, QStringLiteral(" Select PRODUTO.PRECO From Produto "));
  EXPECT_EQ(l->etiqueta.Linha, 16);
  // One field and not two: the leftover row of PRODUTO.DESCRICAO was removed, and only the pending
  // one was stored.
  ASSERT_EQ(l->campos.size(), 1);
  EXPECT_EQ(l->campos[0].Campo, QStringLiteral("PRODUTO.PRECO"));
  EXPECT_EQ(l->campos[0].Rotulo, QStringLiteral("R$"));
  EXPECT_EQ(l->campos[0].Alinhamento, QStringLiteral("D"));
  EXPECT_EQ(l->campos[0].Codificacao, QStringLiteral("ABCDEFGHIJ,-"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = ''").toInt(), 0);
}

TEST_F(LayoutEtiquetas, AlteracaoEConfiguracaoSoNoDonoDaEtiqueta)
{
  const QString cod = TConfigEtiquetaBO::FIncluiEtiqueta(conexao(), letEtiqueta("CLIENTES", "C"));
  // The optional is read without a check because the layout has just been stored for this owner.
  // The whole record is read first and then changed, so the columns this test does not touch keep
  // their values when it is written back.
  auto e = *TConfigEtiquetaDao::FLeEtiqueta(conexao(), cod, "C");
  e.Nome = QStringLiteral("mudada");
  e.Largura = 7.25;
  e.UsaCodBarra = QStringLiteral("S");
  e.Modelo = 1;
  TConfigEtiquetaBO::PAlteraEtiqueta(conexao(), e);
  const auto lida = *TConfigEtiquetaDao::FLeEtiqueta(conexao(), cod);
  // The name is stored in capitals whatever is given.
  EXPECT_EQ(lida.Nome, QStringLiteral("MUDADA"));
  EXPECT_DOUBLE_EQ(lida.Largura, 7.25);
  EXPECT_EQ(lida.UsaCodBarra, QStringLiteral("S"));
  EXPECT_EQ(lida.Modelo, 1);
  // Another owner's window cannot change it.
  e.Tabela = QStringLiteral("F");
  // The same refusal takes two forms: the change raises an exception with a message, while
  // PAlteraConfiguracao only returns false. A caller of the latter has to look at the result.
  EXPECT_EQ(mensagemDe([&] { TConfigEtiquetaBO::PAlteraEtiqueta(conexao(), e); }),
            QStringLiteral("Configuração de etiqueta não cadastrada!"));
  EXPECT_FALSE(TConfigEtiquetaDao::PAlteraConfiguracao(conexao(), e));
  e.Tabela = QStringLiteral("C");
  e.Altura = 3.5;
  EXPECT_TRUE(TConfigEtiquetaDao::PAlteraConfiguracao(conexao(), e));
  EXPECT_DOUBLE_EQ(valor("SELECT ALTURA FROM CONFIGETIQUETA WHERE CODETIQ = '001'").toDouble(), 3.5);
  // A layout not yet stored (blank code) is not changed.
  e.CodEtiq.clear();
  EXPECT_FALSE(TConfigEtiquetaDao::PAlteraConfiguracao(conexao(), e));
}

TEST_F(LayoutEtiquetas, ExclusaoLevaOsCamposEONovoLayoutComecaSemEles)
{
  const QString cod = TConfigEtiquetaBO::FIncluiEtiqueta(conexao(), letEtiqueta("APAGAR", "F"));
  TConfigEtiquetaCampo c;
  c.CodEtiq = cod;
  c.Campo = QStringLiteral("FORNECE.NOME");
  c.Rotulo = QStringLiteral("Nome:");
  // No row exists for this field yet, so the first save inserts it.
  TConfigEtiquetaBO::PGravaCampo(conexao(), c);
  c.Rotulo = QStringLiteral("Razão:");
  TConfigEtiquetaBO::PGravaCampo(conexao(), c);  // the second save updates the row
  EXPECT_EQ(valor("SELECT ROTULO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'").toString(), QStringLiteral("Razão:"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS").toInt(), 1);

  // Another owner's code is refused and nothing is deleted.
  EXPECT_EQ(mensagemDe([&] { TConfigEtiquetaBO::PExcluiEtiqueta(conexao(), cod, "C"); }),
            QStringLiteral("Configuração de etiqueta não cadastrada!"));
  // The owner is checked before the field rows are deleted, or at least the refusal leaves them in
  // place: the row saved above must survive.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS").toInt(), 1);

  // The code is given without zeros and still reaches 001.
  TConfigEtiquetaBO::PExcluiEtiqueta(conexao(), "1", "F");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFIGETIQUETA").toInt(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS").toInt(), 0);
  const QString outro = TConfigEtiquetaBO::FIncluiEtiqueta(conexao(), letEtiqueta("OUTRA", "F"));
  // With the table empty the numbering starts over, so the new layout takes the code of the
  // deleted one. A field row left behind would reappear here as a setting of the new layout.
  EXPECT_EQ(outro, cod);
  EXPECT_TRUE(TConfigEtiquetaDao::FLeCampos(conexao(), outro).isEmpty());
}

TEST_F(LayoutEtiquetas, PesquisaPorDonoEInicioDoNome)
{
  for (const char* sql : {"INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('001', 'GONDOLA', 'P')",
                          "INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('002', 'GAVETA', 'P')",
                          "INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('003', 'GRANDE', 'V')",
                          "INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('004', 'O''BRIEN 50%', 'P')"})
    executar(sql);
  using L = QList<QPair<QString, QString>>;
  // The order is by name, so GAVETA (002) comes before GONDOLA (001). GRANDE is missing because it
  // belongs to V.
  EXPECT_EQ(TConfigEtiquetaDao::FListaEtiquetas(conexao(), "P"),
            (L{{"002", "GAVETA"}, {"001", "GONDOLA"}, {"004", "O'BRIEN 50%"}}));
  // The text typed in small letters finds the names stored in capitals, and only from their
  // beginning.
  EXPECT_EQ(TConfigEtiquetaDao::FListaEtiquetas(conexao(), "P", "g"), (L{{"002", "GAVETA"}, {"001", "GONDOLA"}}));
  EXPECT_EQ(TConfigEtiquetaDao::FListaEtiquetas(conexao(), "V", "G"), (L{{"003", "GRANDE"}}));
  EXPECT_EQ(TConfigEtiquetaDao::FListaEtiquetas(conexao(), "P", "O'BRIEN 5"), (L{{"004", "O'BRIEN 50%"}}));
  // "%" and "_" typed are wildcards of the name's beginning; a quote is a quote.
  EXPECT_EQ(TConfigEtiquetaDao::FListaEtiquetas(conexao(), "P", "%").size(), 3);
  // The underscore stands for exactly one character: G_N fits GON in GONDOLA but not GAV in
  // GAVETA.
  EXPECT_EQ(TConfigEtiquetaDao::FListaEtiquetas(conexao(), "P", "G_N"), (L{{"001", "GONDOLA"}}));
  // The quote matches the one in the name, but no X follows it, so the list is empty; an unescaped
  // quote would have ended in a database error instead.
  EXPECT_TRUE(TConfigEtiquetaDao::FListaEtiquetas(conexao(), "P", "O'%X").isEmpty());
  EXPECT_TRUE(TConfigEtiquetaDao::FExisteAlguma(conexao(), "V"));
  EXPECT_FALSE(TConfigEtiquetaDao::FExisteAlguma(conexao(), "C"));
}

TEST_F(LayoutEtiquetas, InclusaoEExclusaoSaoUmaTransacaoCada)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  const QStringList tabelas = {"CONFIGETIQUETA", "CONFIGETIQUETACAMPOS"};
  // The leftover row gives the inclusion something to remove, so the removal of old field rows is
  // also among the commands put to the test.
  executar("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, ROTULO) VALUES ('001', 'VENDEND.NOME', 'VELHO')");
  TConfigEtiquetaCampo c;
  c.Campo = QStringLiteral("VENDEND.NOME");
  c.Rotulo = QStringLiteral("Nome:");
  // The operation is passed as a function so that the helper can run it itself, on the tables
  // named above. Those are the two that the inclusion and the deletion write to; a table added to
  // either operation belongs in that list too.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] {
    TConfigEtiquetaBO::FIncluiEtiqueta(cn, letEtiqueta("CRACHA", "V", " Select VENDEND.NOME From Vendend "), {c});
  });
  // After the helper the inclusion is complete: the old row of the same field is gone and the new
  // label is in its place.
  EXPECT_EQ(valor("SELECT ROTULO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'").toString(), QStringLiteral("Nome:"));
  // Uses the code that the inclusion above assigned, 001, since CONFIGETIQUETA was empty at that
  // point.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { TConfigEtiquetaBO::PExcluiEtiqueta(cn, "001", "V"); });
  // Counts cannot be negative, so a sum of zero means that both tables are empty.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONFIGETIQUETA").toInt() + valor("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS").toInt(),
            0);
}
