// The order of the NF-e groups after ide and the assembly's decision on each
// optional group, with stand-in builders that only mark their place.
#include "UNFeTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "commerce/invoices/UInfoImportacaoNFE.h"
#include <thread>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <libxml/parser.h>

namespace {

using G = TClassGerarXmlNfe;

const QList<QPair<TGrupoNFe, const char*>> kGrupos = {
  {TGrupoNFe::Emit, "emit"},       {TGrupoNFe::Dest, "dest"},     {TGrupoNFe::Entrega, "entrega"},
  {TGrupoNFe::AutXML, "autXML"},   {TGrupoNFe::Det, "det"},       {TGrupoNFe::Total, "total"},
  {TGrupoNFe::Transp, "transp"},   {TGrupoNFe::Cobr, "cobr"},     {TGrupoNFe::Pag, "pag"},
  {TGrupoNFe::InfAdic, "infAdic"}, {TGrupoNFe::Exporta, "exporta"}, {TGrupoNFe::Compra, "compra"},
  {TGrupoNFe::InfRespTec, "infRespTec"}};

class GruposNFe : public TesteNFe {
protected:
  teste::TNotaNFeTeste n;
  QTemporaryDir pasta;
  QString erroDet;          // what the stand-in det reports
  QStringList vistos;       // what the builders were handed, by group
  QStringList itens;        // what det and total were handed beyond that
  QStringList pagamento;    // whether pag found a dup written by cobr
  bool faturamento = false;

  void SetUp() override
  {
    TesteNFe::SetUp();
    n = teste::criarNotaNFeAmostra(conexao());
    for (const auto& [grupo, nome] : kGrupos)
      G::PRegistrarGrupo(grupo, [this, nome = QString::fromLatin1(nome), grupo = grupo](TMontagemNFe& m) {
        if (grupo == TGrupoNFe::Det) {
          vistos << QStringLiteral("det:%1:%2:%3").arg(m.textoIde, m.importacao ? "I" : "-", m.exportacao ? "E" : "-");
          const TInfoImportacaoNFE* di = m.infoImportacao.get();
          itens << QStringLiteral("det:%1:%2:%3:%4")
                     .arg(m.servico ? "S" : "-", di ? di->NroDocImp + u'/' + QString::number(di->Count()) : "sem DI",
                          QString::number(m.valorAproxTributos), QString::number(m.totais.produtos + m.totais.pisServicos));
          // What det adds up reaches total.
          m.totais.produtos += 100;
          m.totais.pisServicos += 1;
          m.erro = erroDet;
        }
        if (grupo == TGrupoNFe::Total)
          itens << QStringLiteral("total:%1:%2").arg(QString::number(m.totalII), QString::number(m.totais.produtos + m.totais.pisServicos));
        if (grupo == TGrupoNFe::Dest) vistos << QStringLiteral("dest:%1").arg(m.ajuste ? "A" : "-");
        if (grupo == TGrupoNFe::Cobr) {
          m.textoCobranca = QStringLiteral("DUP 1");
          m.contexto->duplicataEscrita = true;
        }
        if (grupo == TGrupoNFe::Pag) pagamento << (m.contexto->duplicataEscrita ? "dup" : "sem dup");
        if (grupo == TGrupoNFe::InfAdic) vistos << QStringLiteral("infAdic:") + m.textoCobranca;
        G::PAnexarNo(m.infNFe, G::FCriarElemento(m.documento, nome));
      });
  }
  void TearDown() override
  {
    for (const auto& g : kGrupos) G::PRegistrarGrupo(g.first, {});
    G::PRegistrarReferencias({});
    TesteNFe::TearDown();
  }
  // The children of infNFe in the file, or the error.
  QString gerar(TSessaoNFe s = {})
  {
    if (!s.conexao) s = sessao();
    vistos.clear();
    itens.clear();
    pagamento.clear();
    const QString arquivo = pasta.path() + QStringLiteral("/XML_NFE") + n.numNf + QStringLiteral(".XML");
    QFile::remove(arquivo);
    TConsulta cab(conexao());
    QString chave, erro;
    G::PMontarXMLNFe(s, cab, "01", n.numNf, n.serie, "1", pasta.path(), chave, faturamento, erro);
    if (!erro.isEmpty()) return erro + (QFile::exists(arquivo) ? " (com arquivo)" : "");
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, 0);
    QStringList r;
    for (xmlNodePtr c = xmlDocGetRootElement(doc)->children->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) r << QString::fromUtf8(reinterpret_cast<const char*>(c->name));
    xmlFreeDoc(doc);
    return r.join(u' ');
  }
};

} // namespace

TEST_F(GruposNFe, OrdemDoLeiauteEGruposOpcionais)
{
  const QString todos = QStringLiteral("ide emit dest autXML det total transp cobr pag infAdic compra infRespTec");
  EXPECT_EQ(gerar(), todos);
  EXPECT_EQ(vistos, (QStringList{"dest:-", "det::-:-", "infAdic:DUP 1"}));

  // Delivery place: only with an address and a customer outside "EX".
  inserir("PEDIDOC", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido},
                      {"ENDERECO_LOCAL_ENTREGA", "RUA DA ENTREGA"}});
  EXPECT_EQ(gerar(), QStringLiteral("ide emit dest entrega autXML det total transp cobr pag infAdic compra infRespTec"));
  teste::atualizarLinha(conexao(), "CLIENTE", {{"ESTADO", "EX"}}, {{"CODCLIENTE", n.codCliente}});
  EXPECT_EQ(gerar(), todos);

  // Billing: with the billing flag, or an invoice of an order.
  teste::atualizarLinha(conexao(), "NFSAIDC", {{"TIPOPEDIDO", " "}}, {{"NUMNF", n.numNf}});
  EXPECT_EQ(gerar(), QStringLiteral("ide emit dest autXML det total transp pag infAdic compra infRespTec"));
  EXPECT_EQ(vistos.last(), QStringLiteral("infAdic:"));
  EXPECT_EQ(pagamento, QStringList{"sem dup"});
  faturamento = true;
  EXPECT_EQ(gerar(), todos);
  EXPECT_EQ(pagamento, QStringList{"dup"});

  // Payment only with layout 4.00; export data only for an export operation.
  TSessaoNFe s = sessao();
  s.versaoLayout = QStringLiteral("3.10");
  EXPECT_EQ(gerar(s), QStringLiteral("ide emit dest autXML det total transp cobr infAdic compra infRespTec"));
  teste::atualizarLinha(conexao(), "CDOPERC", {{"OPERACAOEXPORTACAO", 1}, {"NFEAJUSTE", "2"}}, {{"CODOPER", n.codOper}});
  EXPECT_EQ(gerar(), QStringLiteral("ide emit dest autXML det total transp cobr pag infAdic exporta compra infRespTec"));
  EXPECT_EQ(vistos.mid(0, 2), (QStringList{"dest:A", "det::-:E"}));

  // Technical responsible: from either date on; the NFC-e module has a key of its own
  // (without the dates and states the update seeds).
  executar("DELETE FROM PARADIV WHERE ID_DESCRICAO IN ('NOTATECNICA_2018.005_1.10', 'NOTATECNICA_2018.005_1.10_NFCE', "
           "'DATA_NT_2018.005_1.0', 'UF_GERARESPONSAVELTECNICO')");
  teste::gravarChaveParametro(conexao(), "DATA_NT_2018.005_1.0", 0, QDate(2019, 1, 1));
  EXPECT_TRUE(gerar().endsWith(QLatin1String("compra infRespTec")));
  teste::gravarChaveParametro(conexao(), "NOTATECNICA_2018.005_1.10", 0, QDate(2019, 1, 1));
  EXPECT_TRUE(gerar().endsWith(QLatin1String("compra")));
  s = sessao();
  s.codigoModulo = QStringLiteral("NFC");
  EXPECT_TRUE(gerar(s).endsWith(QLatin1String("compra infRespTec")));
}

TEST_F(GruposNFe, ImportacaoOrigemEErroDosItens)
{
  // A stand-in for the references: it refers to the complemented note and hands its number on.
  G::PRegistrarReferencias([](TReferenciasNFe& r) {
    G::PAnexarNo(r.ide, G::FCriarElemento(r.documento, QStringLiteral("NFref")));
    return r.cabecalho->FieldByName(QStringLiteral("NUMNFORIGCOMPL")).AsString();
  });
  teste::atualizarLinha(conexao(), "NFSAIDC", {{"NOP", "3101"}}, {{"NUMNF", n.numNf}});
  teste::atualizarLinha(conexao(), "CDOPERC", {{"NOP", "3101"}}, {{"CODOPER", n.codOper}});
  teste::atualizarLinha(conexao(), "COMPLNFE", {{"NUMNFORIGCOMPL", "00000010"}}, {{"NUMNF", n.numNf}});
  gerar();
  EXPECT_TRUE(vistos.contains(QStringLiteral("det:00000010:I:-"))) << vistos.join(u' ').toStdString();
  teste::atualizarLinha(conexao(), "CDOPERC", {{"DEVVENDA", "S"}}, {{"CODOPER", n.codOper}});
  gerar();
  EXPECT_TRUE(vistos.contains(QStringLiteral("det:00000010:-:-"))) << vistos.join(u' ').toStdString();
  EXPECT_TRUE(G::FNatOperacaoImportacao("5102/3102", ""));
  EXPECT_TRUE(G::FNatOperacaoImportacao("", "3949"));
  EXPECT_FALSE(G::FNatOperacaoImportacao("5102/6102", "1202"));

  // The items' error text stops the document: no later group, no file.
  erroDet = QStringLiteral("O produto 011007 não tem NCM.");
  EXPECT_EQ(gerar(), erroDet);
  EXPECT_FALSE(vistos.contains(QStringLiteral("infAdic:DUP 1")));
  EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(GruposNFe, DocumentosAoMesmoTempoNaoSeMisturam)
{
  // Two documents at once, each on a connection of its own and in a folder of its own.
  for (const auto& g : kGrupos) G::PRegistrarGrupo(g.first, {});
  auto abrir = [&] {
    auto c = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, "CnNFe");
    c->setCaminhoBanco(caminhoBanco());
    c->setUsuario(teste::usuarioBanco());
    c->setSenha(teste::senhaBanco());
    c->conectar();
    return c;
  };
  auto cn1 = abrir(), cn2 = abrir();
  QTemporaryDir p1, p2;
  QString erro1, erro2, chave1, chave2;
  auto montar = [&](TConexaoBanco* cn, const QString& pastaXml, const QString& tpEmis, QString& chave, QString& erro) {
    for (int i = 0; i < 5 && erro.isEmpty(); ++i) {
      TSessaoNFe s = sessao();
      s.conexao = cn;
      TConsulta cab(cn);
      G::PMontarXMLNFe(s, cab, "01", n.numNf, n.serie, tpEmis, pastaXml, chave, false, erro);
    }
  };
  std::thread t1([&] { montar(cn1.get(), p1.path(), "1", chave1, erro1); });
  std::thread t2([&] { montar(cn2.get(), p2.path(), "6", chave2, erro2); });
  t1.join();
  t2.join();
  ASSERT_EQ(erro1, QString());
  ASSERT_EQ(erro2, QString());
  EXPECT_EQ(chave1, QStringLiteral("43180906929383000163550010000000261000010301"));
  EXPECT_EQ(chave2, G::FAlteraChaveAcesso(chave1, "6"));
  auto ler = [&](const QString& pastaXml) {
    QFile f(pastaXml + QStringLiteral("/XML_NFE") + n.numNf + QStringLiteral(".XML"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray a = ler(p1.path()), b = ler(p2.path());
  EXPECT_TRUE(a.contains("<tpEmis>1</tpEmis>") && !a.contains("xJust")) << a.toStdString();
  EXPECT_TRUE(b.contains("<tpEmis>6</tpEmis>") && b.contains("<xJust>")) << b.toStdString();
  EXPECT_TRUE(a.contains(chave1.toLatin1()) && b.contains(chave2.toLatin1()));
}

// What det and total receive: the service flag, the import declaration (this
// invoice's, or the complemented one's for an import complement, with this
// invoice's additions), the approximate-tax amount, the II total and the
// totals det adds up, which every document starts at zero.
TEST_F(GruposNFe, ServicoImportacaoETotaisDosItens)
{
  struct Caso {
    const char* nome;
    const char* tpOperacao;
    int complemento;   // NOTACOMPLEMENTOIMPORTACAO
    const char* nop;
    const char* devVenda;
    const char* det;
    const char* total;
  };
  // A new document starts at zero whatever det left in the one before.
  const Caso casos[] = {
    {"venda", "2", 0, "5102", "N", "det:-:sem DI:0:0", "total:0:101"},
    {"importação de outro tipo", "2", 0, "3102", "N", "det:-:sem DI:0:0", "total:0:101"},
    {"entrada por documento próprio", "A", 0, "3102", "N", "det:-:DI-26/2:0:0", "total:15.008:101"},
    {"devolução de venda", "A", 0, "3102", "S", "det:-:sem DI:0:0", "total:0:101"},
    {"complemento de importação", "D", 1, "3102", "N", "det:-:DI-10/2:6:0", "total:7.5:101"},
    {"complemento sem ser de importação", "D", 0, "3102", "N", "det:-:sem DI:0:0", "total:0:101"},
  };
  teste::atualizarLinha(conexao(), "COMPLNFE",
                        {{"NRODOCIMP", "DI-26"}, {"VIATRANSP", 1}, {"UFLOCEMBARQUE", "SP"}, {"SERIENFORIGEM", n.serie}},
                        {{"NUMNF", n.numNf}});
  inserir("COMPLNFE", {{"CODEMPRESA", "01"}, {"NUMNF", "00000010"}, {"SERIE", n.serie}, {"NRODOCIMP", "DI-10"}});
  inserir("COMPLNFEI", {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODPROD", n.codProd},
                        {"VLRII", 10.004}, {"CODFABRIC", "F1"}});
  inserir("COMPLNFEI", {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODPROD", "999999"},
                        {"VLRII", 5.004}});
  teste::atualizarLinha(conexao(), "NFSAIDC",
                        {{"VLRAPROXTRIBFEDERAL", 1.0}, {"VLRAPROXTRIBESTADUAL", 2.0}, {"VLRAPROXTRIBMUNICIPAL", 3.0},
                         {"TOTALII", 7.5}},
                        {{"NUMNF", n.numNf}});
  for (const Caso& c : casos) {
    teste::atualizarLinha(conexao(), "CDOPERC",
                          {{"TPOPERACAO", c.tpOperacao}, {"NOTACOMPLEMENTOIMPORTACAO", c.complemento},
                           {"DEVVENDA", c.devVenda}},
                          {{"CODOPER", n.codOper}});
    teste::atualizarLinha(conexao(), "NFSAIDC", {{"NOP", c.nop}}, {{"NUMNF", n.numNf}});
    // The origin number only names the complemented invoice of a complement.
    teste::atualizarLinha(conexao(), "COMPLNFE", {{"NUMNFORIGCOMPL", c.complemento ? "00000010" : ""}},
                          {{"NUMNF", n.numNf}});
    EXPECT_FALSE(gerar().startsWith(QLatin1String("Erro"))) << c.nome;
    EXPECT_EQ(itens, (QStringList{QString::fromLatin1(c.det), QString::fromLatin1(c.total)})) << c.nome;
  }

  // The declaration read whole, with the additions of this invoice.
  TContextoNFe contexto;
  teste::atualizarLinha(conexao(), "CDOPERC", {{"TPOPERACAO", "A"}, {"DEVVENDA", "N"}}, {{"CODOPER", n.codOper}});
  auto di = G::FInfoImportacao(conexao(), contexto, "01", n.numNf, n.serie, QString(), QString());
  ASSERT_TRUE(di);
  EXPECT_TRUE(contexto.notaImportacao);
  EXPECT_EQ(di->CodExportador, n.codCliente);
  EXPECT_EQ(di->UfLocEmbarque, QStringLiteral("SP"));
  EXPECT_EQ(di->ViaTransp, 1);
  ASSERT_TRUE(di->BuscarAdicaoProduto(n.codProd));
  EXPECT_EQ(di->BuscarAdicaoProduto(n.codProd)->CodFabric, QStringLiteral("F1"));
  EXPECT_DOUBLE_EQ(di->BuscarAdicaoProduto(n.codProd)->VlrII, 10.004);
  // Only a complement names another invoice's declaration: a number without a series does not.
  EXPECT_EQ(G::FInfoImportacao(conexao(), contexto, "01", n.numNf, n.serie, "00000010", "")->NroDocImp,
            QStringLiteral("DI-26"));
  EXPECT_FALSE(G::FInfoImportacao(conexao(), contexto, "01", n.numNf, n.serie, "00000077", n.serie));
  EXPECT_FALSE(G::FInfoImportacao(conexao(), contexto, "01", "00000077", n.serie, QString(), QString()));
  // The item's fees, where the database keeps them.
  EXPECT_EQ(di->BuscarAdicaoProduto(n.codProd)->AFRMMItem, 0.0);
  executar("ALTER TABLE COMPLNFEI ADD AFRMMITEM DOUBLE PRECISION, ADD SISCOMEXITEM DOUBLE PRECISION");
  teste::atualizarLinha(conexao(), "COMPLNFEI", {{"AFRMMITEM", 1.25}, {"SISCOMEXITEM", 2.5}}, {{"CODPROD", n.codProd}});
  di = G::FInfoImportacao(conexao(), contexto, "01", n.numNf, n.serie, QString(), QString());
  ASSERT_TRUE(di && di->BuscarAdicaoProduto(n.codProd));
  EXPECT_EQ(di->BuscarAdicaoProduto(n.codProd)->AFRMMItem, 1.25);
  EXPECT_EQ(di->BuscarAdicaoProduto(n.codProd)->SiscomexItem, 2.5);

  // The service flag: a service product, or an item with ISS.
  teste::atualizarLinha(conexao(), "CDOPERC", {{"TPOPERACAO", "2"}}, {{"CODOPER", n.codOper}});
  teste::atualizarLinha(conexao(), "PRODUTO", {{"TIPOPROD", "S"}}, {{"CODPROD", n.codProd}});
  gerar();
  EXPECT_TRUE(itens.value(0).startsWith(QLatin1String("det:S:"))) << itens.join(u' ').toStdString();
  teste::atualizarLinha(conexao(), "PRODUTO", {{"TIPOPROD", "P"}}, {{"CODPROD", n.codProd}});
  teste::atualizarLinha(conexao(), "NFSAIDI", {{"ALIQISS", 2.0}}, {{"NUMNF", n.numNf}});
  gerar();
  EXPECT_TRUE(itens.value(0).startsWith(QLatin1String("det:S:"))) << itens.join(u' ').toStdString();
  teste::atualizarLinha(conexao(), "NFSAIDI", {{"ALIQISS", 0.0}}, {{"NUMNF", n.numNf}});
  gerar();
  EXPECT_TRUE(itens.value(0).startsWith(QLatin1String("det:-:"))) << itens.join(u' ').toStdString();
}
