// The fiscal look-ups of the group builders and the operation-type predicates.
#include "UNFeTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

namespace {

using G = TClassGerarXmlNfe;
using V = QList<QPair<QString, QVariant>>;

class ConsultasNFe : public TesteNFe {};

} // namespace

// Each predicate reads one operation row, so the table holds near-identical pairs that isolate
// what decides the answer. A row that sets one flag also proves that the other six look-ups stay
// at false or 0 for it.
TEST_F(ConsultasNFe, PredicadosDoTipoDeOperacao)
{
  // The first seven fields are written to the operation row; the last seven are the expected
  // answers, in the order the loop checks them, except that restitui and ressarcimento come first.
  // The initialisers are positional, so a new field has to be added to every row.
  struct Caso {
    const char* cod;
    const char* tp;
    const char* nop;
    int ajusteSt, apuracao, anulacao, credito;
    bool restitui, ressarcimento;
    int apuracaoEsperada;
    bool devolucao;
    int tipoAjuste;
    bool anulacaoEsperada, creditoEsperado;
  };
  // Pairs to keep when editing: 103 and 104 differ only in TPOPERACAO, and the same
  // NFAPURACAOICMSST of 2 gives 2 for D but 0 for A. 107 and 108 differ only in NOP, and only 6206
  // counts as an annulment. 102 and 106 both carry adjustment 6, yet C with 6603 returns 6 and A
  // with 5603 returns 0.
  const Caso casos[] = {
    {"101", "A", "5603 REST", 2, 0, 0, 0, true, false, 0, false, 0, false, false},
    {"102", "C", "6603", 6, 0, 0, 0, false, true, 0, false, 6, false, false},
    {"103", "D", "5949", 0, 2, 0, 0, false, false, 2, false, 0, false, false},
    {"104", "A", "5949", 0, 2, 0, 0, false, false, 0, false, 0, false, false},
    {"105", "A", "1603", 8, 0, 0, 0, false, false, 0, false, 8, false, false},
    {"106", "A", "5603", 6, 0, 0, 0, false, false, 0, false, 0, false, false},
    {"107", "B", "6206", 0, 0, 1, 0, false, false, 0, false, 0, true, false},
    {"108", "B", "5102", 0, 0, 1, 0, false, false, 0, false, 0, false, false},
    {"109", "2", "5102", 0, 0, 0, 1, false, false, 0, false, 0, false, true},
    {"110", "2", "1603", 7, 1, 0, 0, false, false, 0, true, 7, false, false},
    {"111", "C", "1603", 2, 1, 0, 0, true, false, 1, false, 2, false, false},
  };
  // All eleven operations are stored before the first check, so a look-up that ignored its code
  // could pick up another row's flags.
  for (const Caso& c : casos)
    teste::gravarOperacao(conexao(), c.cod,
                          {{"TPOPERACAO", c.tp}, {"NOP", c.nop}, {"NFAJUSTEICMSST", c.ajusteSt}, {"NFAPURACAOICMSST", c.apuracao},
                           {"NOTAANULACAOFRETE", c.anulacao}, {"NOTACREDITOICMS", c.credito}});
  TConexaoBanco* cn = conexao();
  for (const Caso& c : casos) {
    const QString cod = QString::fromLatin1(c.cod);
    EXPECT_EQ(G::FRestituiICMSST(cn, cod), c.restitui) << c.cod;
    EXPECT_EQ(G::FRessarcimentoICMSST(cn, cod), c.ressarcimento) << c.cod;
    EXPECT_EQ(G::FApuracaoICMSST(cn, cod), c.apuracaoEsperada) << c.cod;
    EXPECT_EQ(G::FAjusteICMSSTDevolucao(cn, cod), c.devolucao) << c.cod;
    EXPECT_EQ(G::FTipoAjusteICMSST(cn, cod), c.tipoAjuste) << c.cod;
    EXPECT_EQ(G::FAnulacaoFrete(cn, cod), c.anulacaoEsperada) << c.cod;
    EXPECT_EQ(G::FNotaCreditoICMS(cn, cod), c.creditoEsperado) << c.cod;
  }
  // Unknown code: false and 0 everywhere; the document keeps the six.
  TContextoNFe ctx;
  G::PAvaliarOperacao(cn, QStringLiteral("999"), ctx);
  EXPECT_FALSE(ctx.ressarcimentoST || ctx.restituicaoSTDevolucao || ctx.anulacaoFrete || ctx.notaCreditoIcms);
  EXPECT_EQ(ctx.apuracaoIcmsST + ctx.ajusteIcmsST, 0);
  // The same context is used again after the unknown code, so this call has to fill in what the
  // previous one left at false and 0. Row 102 supplies the expected reimbursement and adjustment
  // 6.
  G::PAvaliarOperacao(cn, QStringLiteral("102"), ctx);
  EXPECT_TRUE(ctx.ressarcimentoST);
  EXPECT_EQ(ctx.ajusteIcmsST, 6);
  // A code with a quote is a value, never SQL.
  EXPECT_FALSE(G::FNotaCreditoICMS(cn, QStringLiteral("1'-")));
}

TEST_F(ConsultasNFe, RegimeTributarioDoEmitente)
{
  struct Caso {
    const char* regime;       // FILIAIS.REGIMETRIBUTARIO of branch 02
    const char* crtFilial;    // PARANFE.CODREGTRIBUT of branch 02
    const char* crtLogada;    // PARANFE.CODREGTRIBUT of the logged branch 01
    int numero;
    const char* codigo;       // FCodigoRegimeTributario
    const char* emitente;     // FCRTEmitente
  };
  // The first two rows differ only in the logged branch's CRT: FCodigoRegimeTributario moves from
  // 1 to 2 while FCRTEmitente stays at 2. The third shows that it is no plain copy, since a logged
  // 3 still gives 1. Regimes P and R give 3 whatever the CRT holds, even empty. A blank regime
  // takes the branch's own CRT in both look-ups, but the unknown X makes FCRTEmitente answer 3.
  const Caso casos[] = {
    {"S", "2", "1", 1, "1", "2"}, {"S", "2", "2", 1, "2", "2"}, {"S", "1", "3", 1, "1", "1"},
    {"", "3", "1", 0, "3", "3"},  {"", "2", "1", 0, "2", "2"},  {"P", "1", "2", 2, "3", "3"},
    {"R", "", "", 3, "3", "3"},   {"X", "1", "1", 0, "1", "3"},
  };
  // Both branches must exist before the loop, which only updates the regime of 02; MATCHING makes
  // this work whether or not the rows are already there.
  executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA) VALUES ('01') MATCHING (CODEMPRESA)");
  executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA) VALUES ('02') MATCHING (CODEMPRESA)");
  for (const Caso& c : casos) {
    teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", c.regime}}, {{"CODEMPRESA", "02"}});
    // The PARANFE rows are deleted and inserted again for each case, so no column keeps a value
    // from the case before.
    for (const auto& [emp, crt] : QList<QPair<QString, QString>>{{"01", c.crtLogada}, {"02", c.crtFilial}}) {
      executar(QStringLiteral("DELETE FROM PARANFE WHERE CODEMPRESA = '%1'").arg(emp));
      inserir("PARANFE", {{"CODEMPRESA", emp}, {"CODREGTRIBUT", crt}});
    }
    EXPECT_EQ(G::FRegimeTributarioFilial(conexao(), "02"), c.numero) << c.regime;
    EXPECT_EQ(G::FCodigoRegimeTributario(sessao(), "02"), QString::fromLatin1(c.codigo)) << c.regime << c.crtFilial << c.crtLogada;
    EXPECT_EQ(G::FCRTEmitente(conexao(), "02"), QString::fromLatin1(c.emitente)) << c.regime << c.crtFilial;
  }
}

TEST_F(ConsultasNFe, ConsultasDeCadastroENota)
{
  const teste::TNotaNFeTeste n = teste::criarNotaNFeAmostra(conexao());
  TConexaoBanco* cn = conexao();
  teste::gravarOperacao(cn, "201", {{"DEVCMP", "S"}, {"IPIINCIDEFRETE", "S"}});
  teste::gravarOperacao(cn, "202", {{"DEVCMP", "N"}, {"IPIINCIDEFRETE", "N"}});
  EXPECT_TRUE(G::FDevolucaoCompra(cn, "201"));
  EXPECT_FALSE(G::FDevolucaoCompra(cn, "202"));
  EXPECT_TRUE(G::FIPIIncideFrete(cn, "201"));
  EXPECT_FALSE(G::FIPIIncideFrete(cn, "999"));

  // The supplier code is compared as text: its leading zeros must survive the look-up.
  teste::atualizarLinha(cn, "CLIENTE", {{"CODFORNEC", "000123"}}, {{"CODCLIENTE", n.codCliente}});
  EXPECT_EQ(G::FCodFornecCliente(cn, n.codCliente), QStringLiteral("000123"));
  executar("UPDATE OR INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18) MATCHING (ESTADO)");
  EXPECT_DOUBLE_EQ(G::FAliquotaICMSUFCliente(cn, n.codCliente), 18);
  EXPECT_DOUBLE_EQ(G::FAliquotaICMSUFCliente(cn, "99999999"), 0);

  teste::atualizarLinha(cn, "FILIAIS", {{"INDEXIGIBILIDADEISS", "1"}, {"INDINCENTIVOFISCAL", "2"}}, {{"CODEMPRESA", "01"}});
  // The last argument chooses the column: 1 reads INDEXIGIBILIDADEISS, 2 reads INDINCENTIVOFISCAL,
  // and another number gives an empty string instead of an error.
  EXPECT_EQ(G::FIndicadorISSFilial(cn, "01", 1), QStringLiteral("1"));
  EXPECT_EQ(G::FIndicadorISSFilial(cn, "01", 2), QStringLiteral("2"));
  EXPECT_EQ(G::FIndicadorISSFilial(cn, "01", 3), QString());
  EXPECT_EQ(G::FRetornaSerieSintegraFiliais(cn, "01"), QStringLiteral("1"));

  // This compares the statement itself, so renaming the bound parameter or changing the letter
  // case fails here even if the result stays the same.
  EXPECT_EQ(G::FSqlImpDecimaisIPI(), QStringLiteral("SELECT IMPDECIMAISIPI FROM PARANFE WHERE CODEMPRESA = :codempresa"));
  EXPECT_FALSE(G::FImpDecimaisIPI(sessao()));
  teste::atualizarLinha(cn, "PARANFE", {{"IMPDECIMAISIPI", "S"}}, {{"CODEMPRESA", "01"}});
  EXPECT_TRUE(G::FImpDecimaisIPI(sessao()));

  // The sample's item has an ICMS rate of 0 and a CSOSN.
  EXPECT_FALSE(G::FPossuiAliquotaICMS(cn, "01", n.serie, n.numNf));
  teste::atualizarLinha(cn, "NFSAIDI", {{"ALIQICM", 12.0}}, {{"NUMNF", n.numNf}});
  EXPECT_TRUE(G::FPossuiAliquotaICMS(cn, "01", n.serie, n.numNf));
  // The CSOSN check reports by its return value: empty means the invoice may go on. The branch is
  // put in regime S first, and the item still has the sample's CSOSN, so nothing is reported.
  teste::atualizarLinha(cn, "FILIAIS", {{"REGIMETRIBUTARIO", "S"}}, {{"CODEMPRESA", "01"}});
  EXPECT_EQ(G::PVerificarCSOSN(sessao(), n.numNf, "01", n.serie), QString());
  // A single space counts as a missing CSOSN, not only an empty or null column.
  teste::atualizarLinha(cn, "NFSAIDI", {{"CODCSOSN", " "}}, {{"NUMNF", n.numNf}});
  EXPECT_EQ(G::PVerificarCSOSN(sessao(), n.numNf, "01", n.serie), QStringLiteral("Existem produtos com o código de CSOSN em branco."));
  // The item's CSOSN is still blank; only the product's type changes. Items whose product has
  // TIPOPROD S are left out of the check, so the message disappears.
  teste::atualizarLinha(cn, "PRODUTO", {{"TIPOPROD", "S"}}, {{"CODPROD", n.codProd}});
  EXPECT_EQ(G::PVerificarCSOSN(sessao(), n.numNf, "01", n.serie), QString());

  // Truncation: the order decides, unless the invoice came from a coupon whose closing says "T".
  inserir("PEDIDOC", {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", n.tipoPedido}, {"CODPEDIDO", n.codPedido}, {"TRUNCAVALOR", 1}});
  EXPECT_TRUE(G::FTruncarValores(cn, "01", n.serie, n.numNf));
  teste::atualizarLinha(cn, "PEDIDOC", {{"TRUNCAVALOR", 0}}, {{"CODPEDIDO", n.codPedido}});
  EXPECT_FALSE(G::FTruncarValores(cn, "01", n.serie, n.numNf));
  // Adding a column that already exists is an error in Firebird, hence the test first.
  if (!FExisteCampo(cn, "ENCERRA", "TRUNCARRED")) executar("ALTER TABLE ENCERRA ADD TRUNCARRED VARCHAR(1)");
  // The link and the closing row belong together: order code 01000123 ends in coupon 000123 of the
  // ENCERRA row below. PEDIDOC still holds TRUNCAVALOR 0 from the previous step, so the final true
  // can only come from the T in TRUNCARRED.
  inserir("NFEPEDI", {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}, {"CODEMPRESAPEDIDO", "01"},
                      {"TIPOPEDIDO", "CF"}, {"CODPEDIDO", "01000123"}});
  inserir("ENCERRA", {{"CODEMPRESA", "01"}, {"PDV", "0001"}, {"CUPOM", "000123"}, {"TRUNCARRED", "T"}});
  EXPECT_TRUE(G::FTruncarValores(cn, "01", n.serie, n.numNf));
}

TEST_F(ConsultasNFe, ParametrosSpedEArquivoDoAnexoX)
{
  TConexaoBanco* cn = conexao();
  // Starting at -1 shows that the look-up writes both outputs: with no PARAMSPED row they must
  // become 0, and that is not an error.
  double pis = -1, cofins = -1;
  QString erro;
  for (const char* coluna : {"PERCPIS", "PERCCOFINS", "PERCPISENT", "PERCCOFINSENT"})
    if (!FExisteCampo(cn, "PARAMSPED", coluna)) executar(QStringLiteral("ALTER TABLE PARAMSPED ADD %1 NUMERIC(15,4)").arg(coluna));
  G::PObterPercentualPisCofins(cn, "01", "1", pis, cofins, erro);
  EXPECT_EQ(erro, QString());
  EXPECT_DOUBLE_EQ(pis + cofins, 0);
  inserir("PARAMSPED", {{"CODEMPRESA", "01"}, {"PERCPIS", 1.65}, {"PERCCOFINS", 7.6}, {"PERCPISENT", 0.65}, {"PERCCOFINSENT", 3.0}});
  // The third argument picks the pair of rates: "1" reads PERCPIS and PERCCOFINS, "0" reads the
  // two columns ending in ENT. The four values differ, so a swapped column shows up.
  G::PObterPercentualPisCofins(cn, "01", "1", pis, cofins, erro);
  EXPECT_DOUBLE_EQ(pis, 1.65);
  EXPECT_DOUBLE_EQ(cofins, 7.6);
  G::PObterPercentualPisCofins(cn, "01", "0", pis, cofins, erro);
  EXPECT_DOUBLE_EQ(pis, 0.65);
  EXPECT_DOUBLE_EQ(cofins, 3.0);
  EXPECT_EQ(G::FCampoParamSped(cn, "01", "PERCPIS").replace(u',', u'.').toDouble(), 1.65);
  // A column name cannot be a bound parameter, so it becomes part of the statement; text that goes
  // beyond a name has to raise EErro.
  EXPECT_THROW(G::FCampoParamSped(cn, "01", "PERCPIS FROM RDB$DATABASE --"), EErro);
  // Dropping a column makes the next read fail on purpose. The failure arrives in erro, not as an
  // exception, and the outputs must return to 0 instead of keeping the 0.65 and 3.0 of the last
  // successful call.
  executar("ALTER TABLE PARAMSPED DROP PERCCOFINSENT");
  G::PObterPercentualPisCofins(cn, "01", "0", pis, cofins, erro);
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao obter percentual PIS/Cofins. Motivo: "))) << erro.toStdString();
  EXPECT_DOUBLE_EQ(pis + cofins, 0);

  // The electronic-file records: none, no file; with rows, the file beside
  // the program (an old one replaced) and the digest of it.
  const QString arquivo = teste::pastaPrograma() + "ArqEleAnexoX.txt";
  QFile::remove(arquivo);
  EXPECT_EQ(G::FMD5ArquivoAnexoX(cn), QString());
  EXPECT_FALSE(QFile::exists(arquivo));
  {
    // The old file has 32 bytes and the new one 22, so writing over it without truncating would
    // leave 10 stale bytes at the end. The enclosing block closes the file, and so flushes it,
    // before the look-up writes to the same path.
    QFile antigo(arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("UM ARQUIVO ANTIGO E MAIS LONGO\r\n");
  }
  inserir("DADOSARQELEANEXOX", {{"REGISTRO", "LINHA UM"}});
  inserir("DADOSARQELEANEXOX", {{"REGISTRO", "LINHA DOIS"}});
  const QString md5 = G::FMD5ArquivoAnexoX(cn);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray conteudo = f.readAll();
  EXPECT_EQ(conteudo, QByteArray("LINHA UM\r\nLINHA DOIS\r\n"));
  // The digest covers the exact bytes on disk, including the CRLF after the last record, and is
  // shown in upper-case hexadecimal after the "MD-5: " prefix.
  EXPECT_EQ(md5, "MD-5: " + QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Md5).toHex().toUpper()));
  QFile::remove(arquivo);
}

TEST_F(ConsultasNFe, NotasDosPedidosPlacaCombustivelEAnp)
{
  const teste::TNotaNFeTeste n = teste::criarNotaNFeAmostra(conexao());
  TConexaoBanco* cn = conexao();
  // Two invoices of the same order: each finds both.
  inserir("NFSAIDC", {{"CODEMPRESA", "01"}, {"NUMNF", "00000027"}, {"SERIE", "1"}, {"CODCLIENTE", n.codCliente}, {"CANCELADO", "N"}});
  inserir("NFEPEDI", {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", "01"}, {"CODEMPRESAPEDIDO", "01"}, {"TIPOPEDIDO", "55"}, {"CODPEDIDO", "0000000900"}});
  inserir("NFEPEDI", {{"CODEMPRESA", "01"}, {"NUMNF", "00000027"}, {"SERIE", "01"}, {"CODEMPRESAPEDIDO", "01"}, {"TIPOPEDIDO", "55"}, {"CODPEDIDO", "0000000900"}});
  // Headers and links now hold series 01 while the look-up below is called with 1, so the two
  // spellings must be treated as the same series.
  executar("UPDATE NFSAIDC SET SERIE = '01' WHERE NUMNF IN ('00000026', '00000027')");
  // The search starts from invoice 00000027 and goes through the shared order 0000000900, which is
  // how it also reaches 00000026. In the rows, TIPOPEDIDO reads VP and the link's own type, 55,
  // comes back as TIPOPEDIDOORIGEM.
  auto q = G::FNotasDosPedidos(cn, "01", "1", "00000027");
  QStringList notas;
  for (q->First(); !q->Eof(); q->Next())
    notas << q->FieldByName("NUMNF").AsString() + u'/' + q->FieldByName("TIPOPEDIDO").AsString() + u'/' +
               q->FieldByName("TIPOPEDIDOORIGEM").AsString() + u'/' + q->FieldByName("CODCLIENTE").AsString();
  // Sorting keeps the test independent of the order in which the database returns the rows.
  notas.sort();
  EXPECT_EQ(notas, (QStringList{"00000026/VP/55/" + n.codCliente, "00000027/VP/55/" + n.codCliente}));

  executar("UPDATE OR INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('90002', 'CURITIBA', 'PR') MATCHING (CODCIDADE)");
  // The vehicle row has no state of its own here; PR is reached through its city, 90002. An
  // unknown plate gives an empty string.
  inserir("VEICULOS", {{"PLACA", "ABC1D23"}, {"CHASSI", "9BWZZZ377VT004251"}, {"CODCIDADE", "90002"}});
  EXPECT_EQ(G::FEstadoVeiculo(cn, "ABC1D23"), QStringLiteral("PR"));
  EXPECT_EQ(G::FEstadoVeiculo(cn, "ZZZ9Z99"), QString());

  EXPECT_EQ(G::FGrupoCombustivel(sessao()), QString());
  inserir("PARAMECF", {{"CODEMPRESA", "01"}, {"GRUPOCOMBUSTIVEL", "007"}});
  EXPECT_EQ(G::FGrupoCombustivel(sessao()), QStringLiteral("007"));

  // The outputs start filled so that the first call, for a product without an ANP code, is seen to
  // clear them. The invoice number is passed as 26 although it is stored as 00000026.
  QString cod = "x", desc = "y";
  G::PProdutoANPNota(cn, "01", n.serie, "26", cod, desc);
  EXPECT_EQ(cod + desc, QString());
  executar("UPDATE OR INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('320102001', 'GASOLINA C COMUM') "
           "MATCHING (CODPRODANP)");
  teste::atualizarLinha(cn, "PRODUTO", {{"CODPRODANP", "320102001"}}, {{"CODPROD", n.codProd}});
  G::PProdutoANPNota(cn, "01", n.serie, "26", cod, desc);
  EXPECT_EQ(cod, QStringLiteral("320102001"));
  EXPECT_EQ(desc, QStringLiteral("GASOLINA C COMUM"));
}

// Within a document the look-ups of a parameter row are answered from one
// reading of it; a column the table lacks fails as its own statement would,
// and neither it nor a column dropped since spoils the other look-ups.
TEST_F(ConsultasNFe, LinhaDeParametrosNoDocumento)
{
  TConexaoBanco* cn = conexao();
  executar("UPDATE OR INSERT INTO PARANFE (CODEMPRESA, ORDENARITENSPOR, VERSAOLAYOUT) VALUES ('01', '3', '4.00') "
           "MATCHING (CODEMPRESA)");
  const V filial = {{"PCODEMPRESA", "01"}};
  const QString ordem = QStringLiteral("SELECT ORDENARITENSPOR FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA");
  // The extra column is created before the first document opens, so that it can be dropped between
  // the two documents. It is never filled: its null reads as an empty string.
  if (!FExisteCampo(cn, "PARANFE", "COLUNAPASSAGEIRA")) executar("ALTER TABLE PARANFE ADD COLUNAPASSAGEIRA VARCHAR(2)");
  {
    // The lifetime of this object is the document: the closing brace ends it, so the changes made
    // after the block fall between two documents.
    const nfe::TMemoDocumento memo;
    EXPECT_EQ(nfe::texto(cn, ordem, filial).trimmed(), QStringLiteral("3"));
    EXPECT_EQ(nfe::texto(cn, "SELECT COLUNAPASSAGEIRA FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA", filial), QString());
    // The texts follow the order of this SELECT, not that of the table or of earlier look-ups:
    // VERSAOLAYOUT is 0 and ORDENARITENSPOR is 1.
    const nfe::TRespostaConsulta r =
      nfe::linha(cn, "SELECT VERSAOLAYOUT, ORDENARITENSPOR FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA", filial);
    ASSERT_FALSE(r.vazia);
    EXPECT_EQ(r.textos.value(0).trimmed(), QStringLiteral("4.00"));
    EXPECT_EQ(r.textos.value(1).trimmed(), QStringLiteral("3"));
    // The same statement with another branch must not be answered from branch 01's row.
    EXPECT_TRUE(nfe::linha(cn, ordem, {{"PCODEMPRESA", "99"}}).vazia);
    EXPECT_THROW(nfe::texto(cn, "SELECT COLUNAQUENAOHA FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA", filial), EErro);
    EXPECT_EQ(nfe::texto(cn, "SELECT VERSAOLAYOUT FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA", filial).trimmed(),
              QStringLiteral("4.00"));
  }
  executar("ALTER TABLE PARANFE DROP COLUNAPASSAGEIRA");
  teste::atualizarLinha(cn, "PARANFE", {{"ORDENARITENSPOR", "1"}}, {{"CODEMPRESA", "01"}});
  {
    // The next document reads the row again.
    const nfe::TMemoDocumento memo;
    EXPECT_EQ(nfe::texto(cn, ordem, filial).trimmed(), QStringLiteral("1"));
  }
}

TEST_F(ConsultasNFe, LeiturasDaSessaoEntreDocumentos)
{
  TConexaoBanco* cn = conexao();
  executar("UPDATE OR INSERT INTO PARANFE (CODEMPRESA, ORDENARITENSPOR) VALUES ('01', '2') MATCHING (CODEMPRESA)");
  const V filial = {{"PCODEMPRESA", "01"}};
  const QString ordem = QStringLiteral("SELECT ORDENARITENSPOR FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA");
  // One session serves the whole test, because each document below is opened over its
  // memoConsultas(); a fresh session per document would not show whether old answers leak into the
  // next one.
  const TSessaoNFe s = sessao();
  // Runs the body as one document: the memo is destroyed when the lambda returns, so statements
  // between two calls happen while no document is open.
  const auto documento = [&](const std::function<void()>& corpo) {
    const nfe::TMemoDocumento memo(s.memoConsultas());
    corpo();
  };
  documento([&] {
    EXPECT_EQ(nfe::texto(cn, ordem, filial).trimmed(), QStringLiteral("2"));
    // The negative answers matter as much as the positive ones: this column is added later, and a
    // remembered "absent" would then be wrong. Without a column name, the call asks about the
    // table alone.
    EXPECT_FALSE(nfe::existeNoEsquema(cn, "PARANFE", "COLUNADASESSAO"));
    EXPECT_TRUE(nfe::existeNoEsquema(cn, "PARANFE"));
    EXPECT_FALSE(nfe::existeNoEsquema(cn, "TABELADASESSAO"));
  });
  // A change of a parameter made in the same process is seen by the next document.
  teste::atualizarLinha(cn, "PARANFE", {{"ORDENARITENSPOR", "0"}}, {{"CODEMPRESA", "01"}});
  documento([&] { EXPECT_EQ(nfe::texto(cn, ordem, filial).trimmed(), QStringLiteral("0")); });
  // So is a change of the schema.
  executar("ALTER TABLE PARANFE ADD COLUNADASESSAO VARCHAR(2)");
  documento([&] {
    EXPECT_TRUE(nfe::existeNoEsquema(cn, "PARANFE", "COLUNADASESSAO"));
    EXPECT_EQ(nfe::texto(cn, "SELECT COLUNADASESSAO FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA", filial), QString());
  });
  executar("ALTER TABLE PARANFE DROP COLUNADASESSAO");
  // The opposite direction: the column was present in the previous document and must now be
  // reported absent. The parameter row, read there together with that column, must still be
  // readable without it.
  documento([&] {
    EXPECT_FALSE(nfe::existeNoEsquema(cn, "PARANFE", "COLUNADASESSAO"));
    EXPECT_EQ(nfe::texto(cn, ordem, filial).trimmed(), QStringLiteral("0"));
  });
}
