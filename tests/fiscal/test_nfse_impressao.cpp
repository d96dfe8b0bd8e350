// The printed NFS-e: the shared lookups and the progress window, the data
// the printing gathers (totals, withheld values, amount in words, service
// description, activity, due dates, the branch's city), which layout each
// provider prints on and the checks of the PDF, and the companion program's
// settings file.
#include "UNFSeTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/email/UProgressoNFSE.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "fiscal/nfse/UClassTransmiteNFSe.h"
#include "fiscal/nfse/UFrmProgressoNFSE.h"
#include "fiscal/nfse/UFuncoesNFSe.h"
#include "core/base/UIniArquivo.h"
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using L = TDesenhistaNFSe::TLayout;

// Tests change rows and call carrega(), which gathers the NFS-e again, then compare the fields of
// the resulting data sets. The printing tests call the public routines instead and read what the
// recording desenhista was asked to draw. roteiro keeps the message boxes, so a test can also
// prove that none was shown.
class NFSe : public TesteNFSe {
protected:
  void SetUp() override
  {
    TesteNFSe::SetUp();
    roteiro = TRoteiroMensagens::instalar();
  }
  // Deletes before inserting, so a test can call it repeatedly and always has exactly one row.
  // Arguments left out are stored as NULL, which the settings tests use as a case of its own.
  void paranfse(const QVariant& prefeitura, const QVariant& ambiente = {}, const QVariant& timeout = {})
  {
    executar(QStringLiteral("DELETE FROM PARANFSE"));
    inserir(QStringLiteral("PARANFSE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                         {QStringLiteral("DIRETORIOTEMP"), QStringLiteral("tmp")},
                                         {QStringLiteral("ARQUIVOCERTIFICACAO"), QStringLiteral("cert")},
                                         {QStringLiteral("PORTALFISCAL"), QStringLiteral("https://portal.exemplo/nfse")},
                                         {QStringLiteral("PREFEITURA"), prefeitura},
                                         {QStringLiteral("TIPOAMBIENTE"), ambiente},
                                         {QStringLiteral("TIMEOUT"), timeout}});
  }
  // Every call builds a new object, so no field of an earlier reading can survive into the next
  // comparison. The data sets belong to the returned object and last only as long as it does.
  std::unique_ptr<TDmImprimeNFSe> carrega(const QString& numNF = QStringLiteral("123"))
  {
    auto dm = std::make_unique<TDmImprimeNFSe>(conexao());
    dm->setSelecao(QStringLiteral("01"), QStringLiteral("555"), numNF, numNF, QStringLiteral("1"));
    dm->PCarregarNFSe();
    return dm;
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST_F(NFSe, BuscaCampoComAspasSemChaveESomenteAsConsultasDaLista)
{
  // A branch code holding a quote would end the literal early in a query built by plain
  // concatenation. Here it has to be found as ordinary data.
  inserir(QStringLiteral("PARANFE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("0'")}, {QStringLiteral("LOG"), QStringLiteral("S")}});
  EXPECT_EQ(FBuscaCampo(conexao(), QStringLiteral("PARANFE"), QStringLiteral("LOG"), QStringLiteral("0'"),
                        QStringLiteral("CODEMPRESA")),
            QStringLiteral("S"));
  EXPECT_EQ(FParametroLogNFe(conexao(), QStringLiteral("0'")), QStringLiteral("S"));
  // The same two characters in the other order match no row, and a missing row gives an empty
  // string instead of an error.
  EXPECT_EQ(FParametroLogNFe(conexao(), QStringLiteral("'0")), QString());
  // Lower-case table and field names are accepted as well, so the comparison with the permitted
  // lookups ignores case.
  EXPECT_EQ(FBuscaCampo(conexao(), QStringLiteral("paranfe"), QStringLiteral("log"), QString(), QString()),
            QStringLiteral("S"))
    << "no key column: the first row of the table";
  inserir(QStringLiteral("NFECERT"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                      {QStringLiteral("SERIALHD"), QStringLiteral("HD9")},
                                      {QStringLiteral("TEXTOCERTIFICADO"), QStringLiteral("[NFe]")}});
  // The key may be an expression when it is on the list: the branch and the disk serial are
  // joined, so "01" and "HD9" are found as "01HD9".
  EXPECT_EQ(FBuscaCampo(conexao(), QStringLiteral("NFECERT"), QStringLiteral("TEXTOCERTIFICADO"), QStringLiteral("01HD9"),
                        QStringLiteral("codempresa || serialhd")),
            QStringLiteral("[NFe]"));
  // Three requests that must be refused: a table that is not listed, a key with a condition added
  // to it, and a field that carries a piece of SQL. Names cannot be bound as values, so checking
  // them against the list is what keeps such text out of the query.
  for (const auto& [tabela, campo, chave] :
       {std::tuple{"CADUSUA", "SENHA", "CODEMPRESA"}, std::tuple{"PARANFE", "LOG", "CODEMPRESA OR 1 = 1"},
        std::tuple{"PARANFE", "LOG FROM CADUSUA --", ""}})
    EXPECT_NE(mensagemDe([&] {
                FBuscaCampo(conexao(), QLatin1String(tabela), QLatin1String(campo), QStringLiteral("01"),
                            QLatin1String(chave));
              }).indexOf(QStringLiteral("não permitida")),
              -1)
      << tabela << " " << campo;
}

TEST_F(NFSe, TipoNotaPorCodigoDaPrefeitura)
{
  // Without a row there is no code to convert to a number, and the lookup raises an error rather
  // than choosing a provider.
  EXPECT_THROW(FTipoNotaNFSe(conexao(), QStringLiteral("01")), EConversao) << "no PARANFSE row";
  // Codes 6 and 7 are valid numbers without a tag and give an empty string. That differs from a
  // missing code, which is an error.
  const QList<QPair<QVariant, QString>> casos = {{0, "BH"},       {1, "SP"},  {2, "RJ"}, {3, "Campinas"},
                                                 {4, "MOC"},      {5, "NL"},  {6, ""},   {7, ""}};
  for (const auto& [codigo, tag] : casos) {
    paranfse(codigo);
    EXPECT_EQ(FTipoNotaNFSe(conexao(), QStringLiteral("01")), tag) << codigo.toInt();
  }
  // The row exists this time but its code is NULL; the result is the same error as with no row.
  paranfse(QVariant());
  EXPECT_THROW(FTipoNotaNFSe(conexao(), QStringLiteral("01")), EConversao) << "empty provider code";
}

TEST(ProgressoNFSe, RotinasSemJanelaNadaFazemEComJanelaMostramEFecham)
{
  // The window is a global pointer, so the test first makes sure that nothing before it left one
  // open.
  ASSERT_FALSE(FrmProgressoNFSE);
  // Neither routine may create the window or fail without one, so callers can report progress
  // without asking whether it is open.
  PMensagemProgressoNFSe(QStringLiteral("nada"));
  PFechaProgressoNFSe();
  EXPECT_FALSE(FrmProgressoNFSE);

  PMostraProgressoNFSe();
  auto* janela = qobject_cast<TFrmProgressoNFSE*>(FrmProgressoNFSE.data());
  ASSERT_TRUE(janela);
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Nota Fiscal de Serviço Eletrônica"));
  // The form has a fixed size. The label below starts at 128 and is 51 high, so it ends exactly at
  // the bottom edge, 179.
  EXPECT_EQ(janela->size(), QSize(338, 179));
  EXPECT_TRUE(janela->windowFlags().testFlag(Qt::FramelessWindowHint)) << "no title bar";
  EXPECT_FALSE(janela->parentWidget()) << "no owner";
  // The message along the bottom, centred and wrapped, over the picture.
  QLabel* mensagem = janela->LbMensagem();
  EXPECT_TRUE(mensagem->isVisible());
  EXPECT_EQ(mensagem->geometry(), QRect(0, 128, 338, 51));
  EXPECT_EQ(mensagem->alignment(), Qt::AlignCenter);
  EXPECT_TRUE(mensagem->wordWrap());
  // This is the text right after opening, before any progress message has been set.
  EXPECT_EQ(mensagem->text(), QStringLiteral("Gerando Danfe"));
  auto* fundo = janela->findChild<QWidget*>(QStringLiteral("ImgFundo"));
  ASSERT_TRUE(fundo);
  // The picture covers the whole form, label area included, so the label has to stay above it to
  // be readable.
  EXPECT_EQ(fundo->geometry(), janela->rect());
  // Opening again while the window is up keeps the same object; a second one would leave the first
  // without a pointer to close it by.
  PMostraProgressoNFSe();
  EXPECT_EQ(FrmProgressoNFSE.data(), janela) << "one window at a time";
  PMensagemProgressoNFSe(QStringLiteral("Buscando dados dos Clientes"));
  EXPECT_EQ(janela->LbMensagem()->text(), QStringLiteral("Buscando dados dos Clientes"));
  // A second guarded pointer tells closing from freeing. No event loop runs between the call and
  // the check, so a deletion put off until later would leave it set.
  QPointer<QWidget> guarda(janela);
  PFechaProgressoNFSe();
  EXPECT_FALSE(FrmProgressoNFSE);
  EXPECT_FALSE(guarda) << "freed";
}

TEST_F(NFSe, TotaisRetencoesExtensoEIssSomenteRetido)
{
  // Provider 0 is enough here, since the totals are read from the data set and not from a drawing.
  paranfse(0);
  auto dm = carrega();
  const TDadosNFSe& n = dm->sdsNFSE();
  ASSERT_EQ(n.linhas(), 1);
  EXPECT_DOUBLE_EQ(n.real(0, QStringLiteral("TOTALBRUTO")), 1290.5);
  // The sum of the federal retentions listed below: 6,50 + 23,50 + 0,00 + 15,00 + 20,00 = 65,00.
  // The withheld ISS of 25,00 is kept in a field of its own and is not part of it.
  EXPECT_DOUBLE_EQ(n.real(0, QStringLiteral("RETENCOES")), 65.0);
  EXPECT_DOUBLE_EQ(n.real(0, QStringLiteral("VALORISSRETIDO")), 25.0);
  EXPECT_EQ(n.exibicao(0, QStringLiteral("TOTALBRUTO")), QStringLiteral("1.290,50"));
  // The amount in words is the net one: 1290,50 - 65,00 - 25,00 = 1200,50.
  EXPECT_EQ(n.texto(0, QStringLiteral("VALOREXTENSO")), QStringLiteral("UM MIL E DUZENTOS REAIS E CINQUENTA CENTAVOS"));
  // TOTALISS is the tax on the note and is distinct from the 25,00 withheld, so the two fields
  // cannot stand in for each other.
  EXPECT_DOUBLE_EQ(n.real(0, QStringLiteral("TOTALISS")), 25.81);
  // Parameters reach the layout as formatted text with a decimal comma. A retention of zero prints
  // as "0,00", not as a blank.
  const QList<QPair<const char*, const char*>> retidos = {{"VlrRetPis", "6,50"},    {"VlrRetCofins", "23,50"},
                                                          {"VlrRetCsll", "0,00"},   {"VlrRetIrrf", "15,00"},
                                                          {"VlrRetInss", "20,00"},  {"VlrRetIss", "25,00"}};
  for (const auto& [nome, esperado] : retidos)
    EXPECT_EQ(dm->parametro(L::Geral, QLatin1String(nome)), QLatin1String(esperado)) << nome;

  // ISS shown only when withheld: a customer that does not withhold prints none.
  executar(QStringLiteral("DELETE FROM PARANF"));
  executar(QStringLiteral("INSERT INTO PARANF (DESTACAISSSOMENTERETIDO) VALUES ('S')"));
  executar(QStringLiteral("UPDATE CLIENTE SET RETEMISS = 'N'"));
  // The old object is freed by this assignment and the reference n above goes with it; from here
  // on the values are read through dm.
  dm = carrega();
  // The total, the rate and the base all go to zero together, so the note does not show a rate
  // without its tax.
  for (const char* c : {"TOTALISS", "ALIQUOTASISS", "BASEISS"})
    EXPECT_DOUBLE_EQ(dm->sdsNFSE().real(0, QLatin1String(c)), 0.0) << c;
  executar(QStringLiteral("UPDATE CLIENTE SET RETEMISS = 'S'"));
  // With a customer that withholds, the same parameter changes nothing and the full ISS is back.
  EXPECT_DOUBLE_EQ(carrega()->sdsNFSE().real(0, QStringLiteral("TOTALISS")), 25.81);
}

TEST_F(NFSe, DescricaoDoServicoEAtividade)
{
  executar(QStringLiteral("INSERT INTO LISTASERVICOSNFSE (CODMUNICIPIO, CODIGOATIVIDADE, DESCRICAOATIVIDADE, "
                          "CODIGOLISTASERVICO, DESCRICAOLISTASERVICO) VALUES ('3170404', '0107', 'SUPORTE', '1.07', "
                          "'Suporte tecnico')"));
  // Only product 000001 is tied to a listed service. Product 000002 is left without a tie on
  // purpose, for the case that expects no activity.
  executar(QStringLiteral("INSERT INTO SERVICO_CODATIVIDADE (CODPROD, CODMUNICIPIO, CODIGOATIVIDADE, CODIGOLISTASERVICO) "
                          "VALUES ('000001', '3170404', '0107', '1.07')"));
  // One invoice item. An empty livre means that there is no free description, and the product's
  // own name, "SERVICO 000001", is printed.
  struct TItemCaso {
    int id;
    const char* prod;
    double qtd, total;
    const char* livre;
  };
  // documento marks a batch issued from a document, which drops the amounts and changes where the
  // activity comes from.
  struct TCaso {
    const char* nome;
    QList<TItemCaso> itens;
    bool documento;
    QString esperado;
  };
  // With at most one free description the quantities add up: 2 + 3 = 5 and 2 + 1,5 = 3,5. Two free
  // descriptions are printed one by one, each with quantity 1. CRLF or a lone CR becomes " /// ",
  // a lone LF becomes a space, and a total of zero prints no amount.
  const QList<TCaso> casos = {
    {"summed quantity", {{1, "000001", 2, 100, ""}, {2, "000001", 3, 0, ""}}, false,
     QStringLiteral(" 5 - SERVICO 000001   - R$ 100,00 ")},
    {"two free descriptions: quantity 1, line breaks",
     {{1, "000002", 2, 10, "Linha\r\nDois"}, {2, "000002", 3, 0, "Outra"}}, false,
     QStringLiteral(" 1 - Linha /// Dois   - R$ 10,00 / 1 - Outra ")},
    {"one free description keeps the sum; lone CR and LF", {{1, "000001", 2, 0, "A\rB\nC"}, {2, "000001", 1.5, 0, ""}}, false,
     QStringLiteral(" 3,5 - A /// B C ")},
    {"issued from a document: no amounts", {{1, "000001", 2, 100, ""}}, true, QStringLiteral(" 2 - SERVICO 000001 ")},
  };
  for (const TCaso& c : casos) {
    // Items and their free descriptions are cleared for each case, otherwise those of the previous
    // one would enter the sums.
    executar(QStringLiteral("DELETE FROM NFSAIDI"));
    executar(QStringLiteral("DELETE FROM PRDNCAD"));
    // Both branches write the two columns, so a case never inherits the document of the one before
    // it.
    executar(c.documento ? QStringLiteral("UPDATE LOTENFSE SET TIPODOCTO = 'DP', CODDOCTO = '77'")
                         : QStringLiteral("UPDATE LOTENFSE SET TIPODOCTO = NULL, CODDOCTO = NULL"));
    for (const TItemCaso& i : c.itens)
      item(i.id, QLatin1String(i.prod), i.qtd, i.total, QString::fromUtf8(i.livre));
    auto dm = carrega();
    // Several items still give one row: their descriptions are joined into a single field.
    ASSERT_EQ(dm->sdsNFSE().linhas(), 1) << c.nome;
    EXPECT_EQ(dm->sdsNFSE().valor(0, QStringLiteral("DESCRICAOSERVICO")).toString(), c.esperado) << c.nome;
    // The activity is a separate reading, made on the same object so that it uses the selection
    // set in carrega().
    dm->PCarregarProdutoDetalhe();
    const TDadosNFSe& a = dm->sdsPRODUTODETALHE();
    if (c.documento) {
      ASSERT_EQ(a.linhas(), 1);
      // Product 000001 is registered under "0107", yet another code is expected: for a batch
      // issued from a document the activity does not come from the product's registration.
      EXPECT_EQ(a.texto(0, QStringLiteral("CODIGOATIVIDADE")), QStringLiteral("6202300"));
      EXPECT_EQ(a.texto(0, QStringLiteral("CODIGOLISTASERVICO")), QStringLiteral("105"));
      EXPECT_EQ(a.texto(0, QStringLiteral("DESCRICAOLISTASERVICO")),
                QStringLiteral("Licenciamento ou cessão de direito de uso de programas de computação"));
    } else if (QLatin1String(c.itens[0].prod) == QLatin1String("000001")) {
      ASSERT_EQ(a.linhas(), 1) << c.nome;
      EXPECT_EQ(a.texto(0, QStringLiteral("CODIGOATIVIDADE")), QStringLiteral("0107"));
      EXPECT_EQ(a.texto(0, QStringLiteral("DESCRICAOLISTASERVICO")), QStringLiteral("Suporte tecnico"));
    } else {
      // A product without a registered service gives an empty data set, not a row of blanks.
      EXPECT_EQ(a.linhas(), 0) << "a product without its service code";
    }
  }
}

TEST_F(NFSe, VencimentosPorPedidoEPorNotas)
{
  // Two instalments of the invoice's own order and one of another. The third must not appear in
  // the text below.
  receber(QStringLiteral("1"), QStringLiteral("VP000010"), QDate(2026, 4, 10), 500.25);
  receber(QStringLiteral("2"), QStringLiteral("VP000010"), QDate(2026, 5, 10), 1700.25);
  receber(QStringLiteral("3"), QStringLiteral("VP999"), QDate(2026, 6, 10), 9);
  // Instalments come in date order, separated by a semicolon and two spaces, with a thousands
  // point in the amount: 1700.25 reads "1.700,25".
  const QString doPedido = QStringLiteral("10/04/2026 - R$500,25;  10/05/2026 - R$1.700,25");
  EXPECT_EQ(carrega()->sdsNFSE().texto(0, QStringLiteral("VENCIMENTOS_RECEBER")), doPedido) << "the invoice's own order";

  // An invoice with an NF-e prints due dates only when the NF-e parameters say so.
  inserir(QStringLiteral("COMPLNFE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                       {QStringLiteral("NUMNF"), QStringLiteral("123")},
                                       {QStringLiteral("SERIE"), QStringLiteral("1")}});
  inserir(QStringLiteral("PARANFE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                      {QStringLiteral("IMPRIMEVENCIMENTOSDANFE"), QStringLiteral("3")}});
  // The receivables are still there; the value "3" of the parameter is what leaves the field
  // empty, as the change to "1" right after shows.
  EXPECT_EQ(carrega()->sdsNFSE().texto(0, QStringLiteral("VENCIMENTOS_RECEBER")), QString());
  executar(QStringLiteral("UPDATE PARANFE SET IMPRIMEVENCIMENTOSDANFE = '1'"));
  EXPECT_EQ(carrega()->sdsNFSE().texto(0, QStringLiteral("VENCIMENTOS_RECEBER")), doPedido);

  // Invoices of orders: the receivables "VP" + each invoice of those orders, no other.
  inserir(QStringLiteral("NFEPEDI"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                      {QStringLiteral("NUMNF"), QStringLiteral("123")},
                                      {QStringLiteral("SERIE"), QStringLiteral("1")},
                                      {QStringLiteral("CODEMPRESAPEDIDO"), QStringLiteral("01")},
                                      {QStringLiteral("TIPOPEDIDO"), QStringLiteral("VP")},
                                      {QStringLiteral("CODPEDIDO"), QStringLiteral("000010")}});
  receber(QStringLiteral("4"), QStringLiteral("VP123"), QDate(2026, 7, 1), 100);
  // "VP12" is the beginning of "VP123". It must stay out, which shows that the whole document
  // number is compared and not a prefix.
  receber(QStringLiteral("5"), QStringLiteral("VP12"), QDate(2026, 7, 2), 200);
  // The two instalments of VP000010 are gone as well: the lookup by invoice replaces the one by
  // order and is not added to it.
  EXPECT_EQ(carrega()->sdsNFSE().texto(0, QStringLiteral("VENCIMENTOS_RECEBER")), QStringLiteral("01/07/2026 - R$100,00"));
  // Orders whose invoices are all cancelled: no due dates (and no malformed query).
  executar(QStringLiteral("UPDATE NFSAIDC SET CANCELADO = 'S'"));
  EXPECT_EQ(carrega()->sdsNFSE().texto(0, QStringLiteral("VENCIMENTOS_RECEBER")), QString());
}

TEST_F(NFSe, ClienteComACopiaDaNotaPrimeiro)
{
  // Reads the customer through a new object each time. PCarregarNFSe() is not called, so the
  // selection alone must be enough for this reading.
  const auto cliente = [this] {
    TDmImprimeNFSe dm(conexao());
    dm.setSelecao(QStringLiteral("01"), QStringLiteral("555"), QStringLiteral("123"), QStringLiteral("123"),
                  QStringLiteral("1"));
    dm.PCarregarCliente();
    EXPECT_EQ(dm.sdsCLIENTE().linhas(), 1);
    return QStringList{dm.sdsCLIENTE().texto(0, QStringLiteral("NOME")),
                       dm.sdsCLIENTE().texto(0, QStringLiteral("ENDERECONFE")),
                       dm.sdsCLIENTE().texto(0, QStringLiteral("EMAIL")), dm.sdsCLIENTE().texto(0, QStringLiteral("CIDADE"))};
  };
  EXPECT_EQ(cliente(), (QStringList{"CLIENTE UM", "RUA A", "cliente@um.com.br", "UNAI"})) << "no copy row";
  // The copy has no e-mail and no city. The choice is made field by field: name and address come
  // from the copy, and the gaps are filled from the customer.
  executar(QStringLiteral("INSERT INTO COMPLNF (CODEMPRESA, NUMNF, SERIE, NOME, ENDERECO) VALUES ('01', '123', '1', "
                          "'AVULSO', 'RUA B')"));
  EXPECT_EQ(cliente(), (QStringList{"AVULSO", "RUA B", "cliente@um.com.br", "UNAI"})) << "the copy first";
  // Older databases have no copy table at all.
  executar(QStringLiteral("DROP TABLE COMPLNF"));
  EXPECT_EQ(cliente(), (QStringList{"CLIENTE UM", "RUA A", "cliente@um.com.br", "UNAI"})) << "no copy table";
}

TEST_F(NFSe, CidadeDaFilialCompletadaUmaVez)
{
  executar(QStringLiteral("UPDATE FILIAIS SET CIDADE = NULL WHERE CODEMPRESA = '01'"));
  TDmImprimeNFSe dm(conexao());
  // Only the branch is selected, since reading its data needs none of the invoice fields.
  dm.setSelecao(QStringLiteral("01"), {}, {}, {}, {});
  dm.PCarregarFilial();
  ASSERT_EQ(dm.sdsFILIAL().linhas(), 1);
  // The city was NULL a moment ago, so the value was looked up elsewhere. The next check shows
  // that it was also written back to the branch, sparing later readings the lookup.
  EXPECT_EQ(dm.sdsFILIAL().texto(0, QStringLiteral("CIDADE")), QStringLiteral("UNAI"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CIDADE FROM FILIAIS WHERE CODEMPRESA = '01'")).toString().trimmed(),
            QStringLiteral("UNAI"));
  // Completing the city is silent: no box is shown when it works.
  EXPECT_EQ(roteiro->ultimoTexto(), QString());

  // A failure leaves the branch as it was, with the error box; the data set as first read.
  const auto prepara = [this] { executar(QStringLiteral("UPDATE FILIAIS SET CIDADE = NULL WHERE CODEMPRESA = '01'")); };
  prepara();
  // A second connection sees only what was committed, so it can tell a change that was rolled back
  // from one merely pending on the first connection.
  std::unique_ptr<TConexaoBanco> leitura(teste::outraConexao(caminhoBanco(), QStringLiteral("Leitura")));
  leitura->conectar();
  // Repeats the reading with a failure at each command in turn and compares FILIAIS through the
  // other connection, calling prepara to restore the starting point.
  teste::verificaFalhaEmCadaComando(leitura.get(), {"FILIAIS"}, [&] { dm.PCarregarFilial(); }, prepara);
  leitura->desconectar();
  // Only the beginning of the box is compared, because the reason after it depends on the command
  // that failed.
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith(QStringLiteral("Erro ao buscar dados da filial.\rMovito: ")))
    << roteiro->ultimoTexto().toStdString();
}

TEST_F(NFSe, LayoutPorPrefeituraEVerificacoesDoPdf)
{
  // Providers 0 and 3 share the general layout but not the list flag, so the flag depends on the
  // provider's code and not on the layout.
  const QList<std::tuple<int, L, QString>> casos = {
    {0, L::Geral, QStringLiteral("S")}, {1, L::Prefeitura1, QStringLiteral("N")}, {3, L::Geral, QStringLiteral("N")}};
  for (const auto& [prefeitura, layout, lista] : casos) {
    paranfse(prefeitura);
    // The recorder accumulates requests, so it is emptied to let each turn expect exactly one.
    desenhista->pedidos.clear();
    TDmImprimeNFSe(conexao()).PImprimirNFSe(QStringLiteral("01"), {}, QStringLiteral("555"), QStringLiteral("123"),
                                            QStringLiteral("1"));
    ASSERT_EQ(desenhista->pedidos.size(), 1) << prefeitura;
    EXPECT_EQ(desenhista->pedidos[0].layout, layout) << prefeitura;
    EXPECT_EQ(desenhista->pedidos[0].exibirLista, lista) << prefeitura;
    // This parameter is filled for the general layout only; on the provider's own layout it stays
    // empty.
    EXPECT_EQ(desenhista->pedidos[0].clienteTelefonia, layout == L::Geral ? QStringLiteral("S") : QString());
  }
  // Nothing found: nothing printed, nothing shown.
  desenhista->pedidos.clear();
  // An unknown NFS-e number finds no row, and the routine ends before reaching the drawing.
  TDmImprimeNFSe(conexao()).PImprimirNFSe(QStringLiteral("01"), {}, QStringLiteral("999"), QStringLiteral("123"),
                                          QStringLiteral("1"));
  EXPECT_TRUE(desenhista->pedidos.isEmpty());
  EXPECT_EQ(roteiro->ultimoTexto(), QString());
  // A missing branch is treated differently from a missing note: it is reported in a box.
  TDmImprimeNFSe(conexao()).PImprimirNFSe({}, {}, QStringLiteral("555"), QStringLiteral("123"), QStringLiteral("1"));
  EXPECT_EQ(roteiro->ultimoTexto(), QStringLiteral("Código da Filial não informado!"));

  // The PDF: its three checks, then the general layout whatever the provider.
  const QList<std::tuple<QString, QString, QString, QString>> verificacoes = {
    {{}, QStringLiteral("555"), QStringLiteral("123"), QStringLiteral("Código da Filial não informado!")},
    {QStringLiteral("01"), {}, QStringLiteral("123"), QStringLiteral("Número da NFS-e não informado!")},
    {QStringLiteral("01"), QStringLiteral("555"), {}, QStringLiteral("Número da NF não informado!")}};
  for (const auto& [filial, nfse, nf, mensagem] : verificacoes) {
    TDmImprimeNFSe(conexao()).PGerarPDFNFSe(filial, nfse, nf, QStringLiteral("1"), QStringLiteral("x.pdf"));
    EXPECT_EQ(roteiro->ultimoTexto(), mensagem);
  }
  // No failed check got as far as asking for a file.
  EXPECT_TRUE(desenhista->pedidos.isEmpty());
  TDmImprimeNFSe(conexao()).PGerarPDFNFSe(QStringLiteral("01"), QStringLiteral("555"), QStringLiteral("123"),
                                          QStringLiteral("1"), QStringLiteral("nota.pdf"));
  ASSERT_EQ(desenhista->pedidos.size(), 1);
  EXPECT_EQ(desenhista->pedidos[0].layout, L::Geral);
  // The PDF leaves the service list out; printing turned it on only for provider 0.
  EXPECT_EQ(desenhista->pedidos[0].exibirLista, QStringLiteral("N"));
  // The path reaches the drawing unchanged, and a filled path is what tells a file from a printout
  // in the recorded request.
  EXPECT_EQ(desenhista->pedidos[0].caminho, QStringLiteral("nota.pdf"));

  // Without the drawing, the printing says so instead of failing silently.
  TDmImprimeNFSe::definirDesenhista(nullptr);
  EXPECT_EQ(mensagemDe([&] {
              TDmImprimeNFSe(conexao()).PImprimirNFSe(QStringLiteral("01"), {}, QStringLiteral("555"),
                                                      QStringLiteral("123"), QStringLiteral("1"));
            }),
            QStringLiteral("Impressão da NFS-e não disponível."));
}

// The companion program's settings file.
class IniNFSe : public NFSe {
protected:
  // Replaces the stored certificate text. The disk serial is a made-up one, and the tests still
  // expect the text to be used, so the settings do not depend on the row matching this machine.
  void certificado(const QString& texto)
  {
    executar(QStringLiteral("DELETE FROM NFECERT"));
    inserir(QStringLiteral("NFECERT"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                        {QStringLiteral("SERIALHD"), QStringLiteral("OUTRO-DISCO")},
                                        {QStringLiteral("TEXTOCERTIFICADO"), texto}});
  }
  // Opens the file anew on every call, so the answer is what is on disk and not a copy held in
  // memory.
  QString ini(const QString& chave) { return TIniArquivo(FArquivoIniNFSe()).ReadString(QStringLiteral("NFe"), chave); }
  // Returns the raw bytes for checks on line endings and order. A file that cannot be opened gives
  // an empty array, which makes those comparisons fail.
  QByteArray arquivo()
  {
    QFile f(FArquivoIniNFSe());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(IniNFSe, ChavesPorParametroDaFilial)
{
  // The stored text brings its own section line, the known keys and one unknown key, which must
  // pass through to the file untouched.
  certificado(QStringLiteral("[NFe]\r\nnomeCertificado=CN=EMPRESA\r\nsenhaCertificado=s3nh@\r\nlembrarSenha=S\r\n"
                             "nomeCSP=csp\r\ntipoCSP=24\r\nproxyURL=http://proxy\r\nproxyUsuario=u\r\nproxySenha=ps\r\n"
                             "outraChave=fica"));
  const QString rps1 = QStringLiteral("xmldsig-core-schema_v01.xsd;TiposNFe_v01.xsd;PedidoEnvioRPS_v01.xsd");
  struct TCaso {
    QVariant prefeitura, ambiente, timeout;
    QString tipoNota, tipoAmb, timeOut, rps, lote;
  };
  // A timeout of 0, NULL or below zero becomes 30000, while any positive one is kept, even 10.
  // Environment "1" gives PRD; "2" and NULL both give HOM. Code 6 has neither tag nor schema files
  // and still produces a file.
  const QList<TCaso> casos = {
    {0, "1", 0, "BH", "PRD", "30000", "xmldsig-core-schema.xsd", "xmldsig-core-schema.xsd"},
    {1, "2", QVariant(), "SP", "HOM", "30000", rps1,
     "xmldsig-core-schema_v01.xsd;TiposNFe_v01.xsd;PedidoEnvioLoteRPS_v01.xsd"},
    {2, QVariant(), -5, "RJ", "HOM", "30000", "xmldsig-core-schema_v01.xsd;tipos_nfse_v01.xsd;nfse_pcrj_v01.xsd",
     "xmldsig-core-schema_v01.xsd;tipos_nfse_v01.xsd;nfse_pcrj_v01.xsd"},
    {3, "1", 45000, "Campinas", "PRD", "45000", "xmldsig-core-schema_v1.01.xsd;Tipos.xsd;ReqEnvioLoteRPS.xsd",
     "xmldsig-core-schema_v1.01.xsd;Tipos.xsd;ReqEnvioLoteRPS.xsd"},
    {4, "1", 10, "MOC", "PRD", "10",
     "xmldsig-core-schema20020212.xsd;tipos_simples.xsd;tipos_complexos.xsd",
     "xmldsig-core-schema20020212.xsd;tipos_simples.xsd;tipos_complexos.xsd"},
    {5, "1", 10, "NL", "PRD", "10", "", ""},
    {6, "1", 10, "", "PRD", "10", "", ""},
  };
  for (const TCaso& c : casos) {
    paranfse(c.prefeitura, c.ambiente, c.timeout);
    // Building the object is what writes the file; the temporary is discarded at once and only the
    // file is examined.
    TClassTransmiteNFSe(conexao(), QStringLiteral("01"));
    const int p = c.prefeitura.toInt();
    EXPECT_EQ(ini(QStringLiteral("tipoNota")), c.tipoNota) << p;
    EXPECT_EQ(ini(QStringLiteral("tipoAmb")), c.tipoAmb) << p;
    EXPECT_EQ(ini(QStringLiteral("timeOut")), c.timeOut) << p;
    // The files for a single RPS and for a batch are separate keys. Among these cases they differ
    // only for provider 1.
    EXPECT_EQ(ini(QStringLiteral("arquivosXSD.rps")), c.rps) << p;
    EXPECT_EQ(ini(QStringLiteral("arquivosXSD.lote")), c.lote) << p;
  }
  EXPECT_EQ(ini(QStringLiteral("pastaNFE")), FDiretorioPrograma());
  // The folder name is appended without a separator, so the program directory has to end in one.
  EXPECT_EQ(ini(QStringLiteral("pastaXSD")), FDiretorioPrograma() + QStringLiteral("nfse_xsd"));
  // The passwords are still intact after the file was written once for each provider above.
  EXPECT_EQ(ini(QStringLiteral("senhaCertificado")), QStringLiteral("s3nh@"));
  EXPECT_EQ(ini(QStringLiteral("proxySenha")), QStringLiteral("ps"));
  EXPECT_EQ(ini(QStringLiteral("outraChave")), QStringLiteral("fica"));
  // The passwords in it: the owner alone reads the file.
  EXPECT_EQ(QFile::permissions(FArquivoIniNFSe()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray bytes = arquivo();
  EXPECT_TRUE(bytes.startsWith("[NFe]\r\n"));
  const QList<QByteArray> linhas = bytes.split('\n');
  QStringList chaves;
  // The name ends at the first "=", because a value may contain more of them, as in
  // "nomeCertificado=CN=EMPRESA".
  for (const QByteArray& l : linhas)
    if (l.contains('=')) chaves << QString::fromUtf8(l.left(l.indexOf('=')));
  // Taking everything from tipoNota to the end shows that the seven keys come in this order and
  // that nothing follows them; the keys of the certificate text are all before.
  EXPECT_EQ(chaves.mid(chaves.indexOf(QStringLiteral("tipoNota"))),
            (QStringList{"tipoNota", "pastaNFE", "pastaXSD", "tipoAmb", "timeOut", "arquivosXSD.rps", "arquivosXSD.lote"}));
}

TEST_F(IniNFSe, TextoSemSecaoSemSenhaECodigoInvalido)
{
  paranfse(1);
  // No section line, LF endings and no password: the three things in which a stored text may
  // differ from the one in the previous test.
  certificado(QStringLiteral("nomeCertificado=CN=EMPRESA\nproxyURL=http://proxy\nproxySenha=ps\nlembrarSenha=S"));
  TClassTransmiteNFSe(conexao(), QStringLiteral("01"));
  // The section line is added in front and the LF endings become CRLF.
  EXPECT_TRUE(arquivo().startsWith("[NFe]\r\nnomeCertificado=CN=EMPRESA\r\n"));
  EXPECT_EQ(ini(QStringLiteral("nomeCertificado")), QStringLiteral("CN=EMPRESA"));
  EXPECT_EQ(ini(QStringLiteral("proxySenha")), QStringLiteral("ps"));
  // The stored text does say lembrarSenha=S, yet the key reads empty: without a password there is
  // nothing to remember, and the group is cleared as a whole. The proxy password is not affected.
  for (const char* vazia : {"senhaCertificado", "lembrarSenha", "nomeCSP", "tipoCSP"})
    EXPECT_EQ(ini(QLatin1String(vazia)), QString()) << vazia << ": without a stored password the four are empty";

  // A provider code that is not a number: no object, the file keeps the first eight keys.
  paranfse(QVariant());
  // The certificate and proxy keys are written before the provider code is converted, so the error
  // leaves a partly filled file behind.
  EXPECT_THROW(TClassTransmiteNFSe(conexao(), QStringLiteral("01")), EConversao);
  EXPECT_EQ(ini(QStringLiteral("proxyURL")), QStringLiteral("http://proxy"));
  // The earlier build in this test had written tipoNota for provider 1. Its absence now shows that
  // each build starts the file afresh, so a failed one cannot leave the previous provider's keys
  // in force.
  EXPECT_FALSE(TIniArquivo(FArquivoIniNFSe()).ValueExists(QStringLiteral("NFe"), QStringLiteral("tipoNota")));
}

} // namespace
