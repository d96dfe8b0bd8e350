// The publication record's validating setters and the queue that marks an
// issued document pending in the table of its kind.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UInjecaoFalhas.h"
#include "fiscal/sinc/UNFeZIVService.h"
#include <gtest/gtest.h>

namespace {

// The message an assignment or operation raises, "(nenhum erro)" when none.
struct MensagemSinc : TesteComBanco {
  using TesteComBanco::mensagemDe;
};
// The using-declaration in the struct republishes the helper as a public name, so the plain TEST
// cases below, which have no fixture, can turn an exception into text and compare it in one line.
QString erroDe(const std::function<void()>& f) { return MensagemSinc::mensagemDe(f); }

// One assignment on a record whose kinds were set first: the message it
// raises, or "(nenhum erro)" and what the record then holds.
struct CasoSetter {
  TTipoNFe tipo;
  TTipoSincNFe sinc;
  // Must match one of the names in aplica exactly. A name unknown there assigns nothing and ends
  // in the last return, which reads the emission date.
  const char* campo;
  const char* valor;
  // The leading "=" tells a stored value from a message, so a bare "=" means that the assignment
  // was accepted and the field holds an empty text.
  const char* esperado; // message, or "=stored value"
};

QString aplica(TDadosNFe& d, const CasoSetter& c)
{
  const QString v = QString::fromUtf8(c.valor);
  const QString campo = QString::fromLatin1(c.campo);
  // The whole chain runs inside the lambda, so whatever the chosen setter raises comes back as
  // text and the loop over the cases can go on to its next row.
  const QString erro = erroDe([&] {
    if (campo == "CodEmpresa") d.SetCodEmpresa(v);
    else if (campo == "NumNF") d.SetNumNF(v);
    else if (campo == "Serie") d.SetSerie(v);
    else if (campo == "Chave") d.SetChave(v);
    else if (campo == "NumeroNFSe") d.SetNumeroNFSe(v);
    else if (campo == "XML") d.SetXML(v);
    else if (campo == "DataEmissao") d.SetDataEmissao(v.isEmpty() ? QDateTime() : QDateTime::fromString(v, Qt::ISODate));
  });
  // The getters are read only after an accepted assignment; what a refused one leaves behind is
  // the subject of the next test.
  if (erro != "(nenhum erro)") return erro;
  if (campo == "CodEmpresa") return "=" + d.CodEmpresa();
  if (campo == "NumNF") return "=" + d.NumNF();
  if (campo == "Serie") return "=" + d.Serie();
  if (campo == "Chave") return "=" + d.Chave();
  if (campo == "NumeroNFSe") return "=" + d.NumeroNFSe();
  if (campo == "XML") return "=" + d.XML();
  return QStringLiteral("=") + d.DataEmissao().toString(Qt::ISODate);
}

TEST(DadosNFeSinc, CadaSetterValidaEGuardaOValorAparado)
{
  const QString serieNFCe = QStringLiteral("A série da NFC-e deve possuir 2 caracteres entre 10 e 79!");
  // The series rows show the order of the steps: leading zeros go first, then the length is
  // judged. "007" is stored as "7", while "010" becomes "10" and is refused outside the NFC-e
  // because it has two characters and does not begin with 9. "100" passes with three. The limits
  // are tried one character above: a key of 45 against 44, an NFS-e number of 16 against 15.
  const CasoSetter casos[] = {
    {tpNFe, tsEMISSAO, "CodEmpresa", "", "O código da empresa da NF não pode ficar em branco!"},
    {tpNFe, tsEMISSAO, "CodEmpresa", "1", "O código da empresa da NF deve possuir 2 caracteres!"},
    {tpNFe, tsEMISSAO, "CodEmpresa", " 01 ", "=01"},
    {tpNFe, tsEMISSAO, "NumNF", "  ", "O número da NF não pode ficar em branco!"},
    {tpNFe, tsEMISSAO, "NumNF", "1234", "O número da NF deve possuir 8 caracteres!"},
    {tpNFe, tsEMISSAO, "NumNF", "00001234", "=00001234"},
    {tpNFe, tsEMISSAO, "Serie", "", "A série da NF não pode ficar em branco!"},
    {tpNFe, tsEMISSAO, "Serie", "01", "=1"},
    {tpNFe, tsEMISSAO, "Serie", "007", "=7"},
    // Outside the NFC-e, a two-character series must begin with 9.
    {tpNFe, tsEMISSAO, "Serie", "10", "A série da NF deve possuir 1 caracter!"},
    {tpNFe, tsEMISSAO, "Serie", "010", "A série da NF deve possuir 1 caracter!"},
    {tpNFe, tsEMISSAO, "Serie", "AB", "A série da NF deve possuir 1 caracter!"},
    {tpNFe, tsEMISSAO, "Serie", "90", "=90"},
    {tpNFe, tsEMISSAO, "Serie", "100", "=100"},
    {tpNFe, tsEMISSAO, "Serie", "A", "=A"},
    {tpNFCe, tsEMISSAO, "Serie", "5", serieNFCe.toUtf8().constData()},
    {tpNFCe, tsEMISSAO, "Serie", "80", serieNFCe.toUtf8().constData()},
    {tpNFCe, tsEMISSAO, "Serie", "AB", serieNFCe.toUtf8().constData()},
    {tpNFCe, tsEMISSAO, "Serie", "10", "=10"},
    {tpNFCe, tsEMISSAO, "Serie", "79", "=79"},
    {tpNFSe, tsEMISSAO, "Serie", "10", "A série da NF deve possuir 1 caracter!"},
    {tpNFSe, tsEMISSAO, "Serie", "1", "=1"},
    {tpNFSe, tsEMISSAO, "Serie", "90", "=90"},
    {tpNFe, tsEMISSAO, "DataEmissao", "", "A data de emissão não pode ficar em branco!"},
    {tpNFe, tsEMISSAO, "DataEmissao", "2024-02-01T10:00:00", "=2024-02-01T10:00:00"},
    {tpNFCe, tsEMISSAO, "Chave", "", "A chave da NF-e não pode ficar em branco!"},
    {tpNFSe, tsEMISSAO, "Chave", "", "A chave da NFS-e não pode ficar em branco!"},
    {tpNFe, tsEMISSAO, "Chave", "123456789012345678901234567890123456789012345",
     "A chave da NF-e não pode conter mais de 44 caracteres!"},
    {tpNFSe, tsEMISSAO, "NumeroNFSe", "", "O número da NFS-e não pode ficar em branco!"},
    {tpNFSe, tsEMISSAO, "NumeroNFSe", "1234567890123456", "O número da NFS-e não pode conter mais de 15 caracteres!"},
    {tpNFe, tsEMISSAO, "NumeroNFSe", "", "="},
    {tpNFe, tsEMISSAO, "XML", " ", "O XML do tipo de sincronização da NF-e não pode ficar em branco!"},
    {tpNFe, tsEMISSAO, "XML", " <NFe/> ", "=<NFe/>"},
    // A cancellation needs neither key, number nor XML.
    {tpNFe, tsCANCELAMENTO, "Chave", "", "="},
    {tpNFSe, tsCANCELAMENTO, "NumeroNFSe", "", "="},
    {tpNFe, tsCANCELAMENTO, "XML", "", "="},
  };
  for (const CasoSetter& c : casos) {
    // A new record for each row, so no value accepted in one row can hide a refusal in the next.
    TDadosNFe d;
    // Both kinds come before the value, because the setters consult them: "10" is a good series
    // for tpNFCe and a bad one for tpNFe, and an empty key is an error for an emission but not for
    // a cancellation.
    d.SetTipoNFe(c.tipo);
    d.SetTipoSincNFe(c.sinc);
    EXPECT_EQ(aplica(d, c), QString::fromUtf8(c.esperado)) << c.campo << " <- '" << c.valor << "' tipo " << c.tipo;
  }
}

TEST(DadosNFeSinc, UmValorRecusadoMantemOAnteriorEFValidarParaNoPrimeiroErro)
{
  TDadosNFe d;
  d.SetCodEmpresa("01");
  // Any message will do here; the point is the next line, that the refused "123" did not replace
  // "01".
  EXPECT_NE(erroDe([&] { d.SetCodEmpresa("123"); }), "(nenhum erro)");
  EXPECT_EQ(d.CodEmpresa(), "01");

  d.SetNumNF("00000001");
  d.SetSerie("1");
  // The same record, still without a date, passes with true and fails with false: the flag decides
  // whether the emission date is demanded.
  EXPECT_TRUE(d.FValidar(true));
  EXPECT_EQ(erroDe([&] { d.FValidar(false); }), "A data de emissão não pode ficar em branco!");
  // After clearing, the kind is tpNFe again and every text checked here is blank. Several fields
  // would now fail, but the message is that of the company code, the first one examined.
  d.Limpar();
  EXPECT_EQ(d.CodEmpresa(), "");
  EXPECT_EQ(d.TipoNFe(), tpNFe);
  EXPECT_EQ(erroDe([&] { d.FValidar(true); }), "O código da empresa da NF não pode ficar em branco!");
}

TEST(DadosNFeSinc, LoginValidaEGeraUmaSenhaNumerica)
{
  TLoginSinc l;
  EXPECT_EQ(erroDe([&] { l.SetCNPJ(""); }), "O CNPJ do emissor não pode ficar em branco!");
  EXPECT_EQ(erroDe([&] { l.SetCNPJ("123"); }), "O CNPJ do emissor deve possuir 14 caracteres!");
  EXPECT_EQ(erroDe([&] { l.SetDataMov(QDateTime()); }), "A data de movimentação não pode ficar em branco!");
  EXPECT_EQ(erroDe([&] { l.SetSenhaAcesso(" "); }), "A senha de acesso não pode ficar em branco!");
  l.SetCNPJ("12345678000195");
  l.SetDataMov(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
  const QString senha = l.FGerarSenhaAcesso();
  bool numero = false;
  // The conversion succeeds only when the whole text is a number that fits in 64 bits, so a letter
  // or an overlong password would leave the flag false.
  senha.toLongLong(&numero);
  EXPECT_TRUE(numero) << senha.toStdString();
  // The generated password has to pass the setter's own check and come back unchanged.
  l.SetSenhaAcesso(senha);
  EXPECT_EQ(l.SenhaAcesso(), senha);
}

class FilaSincNFe : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base fixture goes first, since the inserts below need the connection it provides.
    TesteComBanco::SetUp();
    // The three NF-e rows share company and number and differ only in series, so an update that
    // ignored or shortened the series would show up in a neighbour's row. The text 'antes' is
    // there to prove that queueing leaves SINCERRO as it was.
    executar("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, SINCEMISSAO, SINCCANCELAMENTO, SINCERRO) "
             "values ('01', '00000010', '01', 0, 0, 'antes')");
    // Emission starts at 2, a value that queueing a cancellation must not touch.
    executar("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, SINCEMISSAO, SINCCANCELAMENTO) "
             "values ('01', '00000010', '90', 2, 0)");
    executar("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, SINCEMISSAO, SINCCANCELAMENTO) "
             "values ('01', '00000010', '100', 0, 0)");
    executar("insert into COMPLNFCE (CODEMPRESA, NUMNFCE, SERIE, SINCEMISSAO, SINCCANCELAMENTO) "
             "values ('01', '00000020', '10', 0, 0)");
    // The RPS number is '1' while NUMNF is '00000030'. The test queues the latter, so the row can
    // only be found through NUMNF and SERIENF.
    executar("insert into LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, STATUS, NUMNF, SERIENF, "
             "SINCEMISSAO, SINCCANCELAMENTO, CODCLIENTE) values ('01', 1, '1', '1', '1', 'A', '00000030', '1', 0, 0, '')");
  }
  QStringList estados()
  {
    // The series is sorted as text, which puts "01" first, "100" second and "90" third. The tests
    // that read estados().at(0) and at(1) depend on that order. A null SINCERRO is shown as "-".
    QStringList r = teste::linhasLegiveis(
      conexao(), "select 'NFE', SERIE, SINCEMISSAO, SINCCANCELAMENTO, SINCERRO from COMPLNFE order by SERIE");
    // No sorting is needed in these two tables, as the fixture puts a single row in each.
    r += teste::linhasLegiveis(conexao(), "select 'NFCE', SERIE, SINCEMISSAO, SINCCANCELAMENTO from COMPLNFCE");
    r += teste::linhasLegiveis(conexao(), "select 'NFSE', SERIENF, SINCEMISSAO, SINCCANCELAMENTO from LOTENFSE");
    return r;
  }
  static TDadosNFe dados(TTipoNFe tipo, TTipoSincNFe sinc, const QString& numero, const QString& serie)
  {
    TDadosNFe d;
    // The kinds must precede the series: with "10" for an NFC-e, SetSerie would refuse the value
    // while the record still had its initial kind, tpNFe. Date, key and XML stay unset, because a
    // note can be queued without them.
    d.SetTipoNFe(tipo);
    d.SetTipoSincNFe(sinc);
    d.SetCodEmpresa("01");
    d.SetNumNF(numero);
    d.SetSerie(serie);
    return d;
  }
};

TEST_F(FilaSincNFe, MarcaPendenteAColunaDoTipoNaTabelaDoTipo)
{
  TClassDisponibilizaNFeWSZiv fila(conexao());
  auto nfe = dados(tpNFe, tsEMISSAO, "00000010", "01");
  // The record holds "1" where the table has "01"; the queue must still reach that row, as the
  // first expected line shows.
  EXPECT_EQ(nfe.Serie(), "1");
  fila.PAdicionarFila(nfe, true);
  auto nfe90 = dados(tpNFe, tsCANCELAMENTO, "00000010", "90");
  fila.PAdicionarFila(nfe90, true);
  auto nfce = dados(tpNFCe, tsEMISSAO, "00000020", "10");
  fila.PAdicionarFila(nfce, true);
  auto nfse = dados(tpNFSe, tsCANCELAMENTO, "00000030", "1");
  fila.PAdicionarFila(nfse, true);
  // No kind, and a note without a row: nothing to change, no error.
  TDadosNFe nulo = dados(tpNFe, tsEMISSAO, "00000010", "100");
  // The kind is removed only after the series was accepted. The record still names the existing
  // row of series 100, so an unchanged row there proves that tpNulo marks nothing.
  nulo.SetTipoNFe(tpNulo);
  fila.PAdicionarFila(nulo, true);
  auto semLinha = dados(tpNFe, tsEMISSAO, "00000099", "1");
  fila.PAdicionarFila(semLinha, true);

  // Each call sets one column to 1: emission for series 01 and the NFC-e, cancellation for series
  // 90 and the NFS-e. The 2 already in the emission column of series 90 survives.
  EXPECT_EQ(estados(), (QStringList{"NFE|01|1|0|antes", "NFE|100|0|0|-", "NFE|90|2|1|-", "NFCE|10|1|0",
                                    "NFSE|1|0|1"}));
  // With true the queue handles the transaction itself and must leave none open, even after calls
  // that changed no row.
  EXPECT_FALSE(conexao()->emTransacao());

  // A three-digit series addresses its own row, not the one of its last two digits.
  auto nfe100 = dados(tpNFe, tsEMISSAO, "00000010", "100");
  fila.PAdicionarFila(nfe100, true);
  EXPECT_EQ(estados().at(1), "NFE|100|1|0|-");
}

TEST_F(FilaSincNFe, NaTransacaoDoChamadorQuemDecideEOErroVemEmbrulhado)
{
  TClassDisponibilizaNFeWSZiv fila(conexao());
  conexao()->iniciarTransacao();
  auto nfe = dados(tpNFe, tsEMISSAO, "00000010", "1");
  // With false the queue works inside the transaction opened above and neither commits nor rolls
  // back. It is therefore still open afterwards, and cancelling it returns the row to 0.
  fila.PAdicionarFila(nfe, false);
  EXPECT_TRUE(conexao()->emTransacao());
  conexao()->cancelar();
  EXPECT_EQ(estados().at(0), "NFE|01|0|0|antes");

  // An empty record fails validation. The message arrives behind the queue's own prefix, with two
  // carriage returns between them.
  TDadosNFe vazio;
  EXPECT_EQ(erroDe([&] { fila.PAdicionarFila(vazio, true); }),
            "Ao adicionar a NF-e na fila de sincronização com o webservice, o seguinte erro foi encontrado:\r\r"
            "O código da empresa da NF não pode ficar em branco!");

  // The fault is armed for the first command on this connection and disarmed before anything is
  // compared, so that the later use of the connection is not hit by it. The database error gets
  // the same prefix as the validation error.
  TInjecaoFalhas::armar(1, conexao());
  const QString erro = erroDe([&] { fila.PAdicionarFila(nfe, true); });
  TInjecaoFalhas::desarmar();
  EXPECT_EQ(erro, "Ao adicionar a NF-e na fila de sincronização com o webservice, o seguinte erro foi encontrado:\r\r" +
                    TInjecaoFalhas::mensagem(1));
  // A failure must also end the transaction that the queue opened.
  EXPECT_FALSE(conexao()->emTransacao());
}

TEST_F(FilaSincNFe, UmaFalhaEmQualquerComandoNaoDeixaNada)
{
  // The operation gets a connection of its own to the same database file, while the helper is
  // handed the fixture's connection. What is examined is thus what was really committed, not what
  // the failing transaction could see of its own work.
  TConexaoBanco operacao(TTipoConexao::DbExpress, "operacao");
  operacao.setCaminhoBanco(caminhoBanco());
  operacao.setUsuario(teste::usuarioBanco());
  operacao.setSenha(teste::senhaBanco());
  TClassDisponibilizaNFeWSZiv fila(&operacao);
  for (auto d : {dados(tpNFe, tsEMISSAO, "00000010", "1"), dados(tpNFCe, tsCANCELAMENTO, "00000020", "10")}) {
    teste::verificaFalhaEmCadaComando(conexao(), {"COMPLNFE", "COMPLNFCE", "LOTENFSE"},
                                      [&] { fila.PAdicionarFila(d, true); });
    EXPECT_FALSE(operacao.emTransacao());
  }
  // The marks are present at the end, so the helper's last run went through without a fault. Only
  // the two queued rows changed: 1 in the emission of series 01 and 1 in the cancellation of the
  // NFC-e.
  EXPECT_EQ(estados(), (QStringList{"NFE|01|1|0|antes", "NFE|100|0|0|-", "NFE|90|2|0|-", "NFCE|10|0|1",
                                    "NFSE|1|0|0"}));
}

} // namespace
