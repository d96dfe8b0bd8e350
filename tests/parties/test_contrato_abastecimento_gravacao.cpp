// The storage of the fuel-supply contract: what a save writes (the flags, the
// columns of the kind of payment, the children replaced), the deletion, and
// the atomicity of both under a failure injected at each of their statements,
// through the storage routines and through the window's Ok and Exclusão.
#include "UAutAbastTeste.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Passed to the failure-injection helpers in the tests below: the contract's own four tables plus
// MVINTEG, which a save also writes, so a failed save is judged on its integration rows too.
const QStringList kTabelasAbast = {"CLIENTEAUT", "CLIENTEPLACA", "CLIENTEPROM", "PRODUTOAUT", "MVINTEG"};

class GravacaoAbast : public ContratoAbastTeste {
protected:
  // The connection handed to the storage routines. The tests ask this same one for emTransacao()
  // afterwards, since a transaction left open would show here.
  TConexaoBanco* db() const { return TConexoesPrograma::get()->DbOrvalis(); }
  // A contract with a child of each kind.
  void completo(const QString& codigo)
  {
    // Kind of payment 0 and no payment term. The tests rely on these values: plate AAA-1111, price
    // 5 for product 000010, product 000020 authorised.
    contrato(codigo, "2026-03-01", 0, "");
    executar(QStringLiteral("insert into CLIENTEPLACA (CODCLIENTE, PLACA, VEICULO) values ('%1', 'AAA-1111', 'CAMINHAO')").arg(codigo));
    executar(QStringLiteral("insert into CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM) values ('%1', '000010', '0000', 5)").arg(codigo));
    executar(QStringLiteral("insert into PRODUTOAUT (CODCLIENTE, CODPROD, CODGRADE) values ('%1', '000020', '0000')").arg(codigo));
  }
  TContratoAbast lido(const QString& codigo)
  {
    TConsulta q(conexao());
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. A missing contract marks the test as failed, but the row is still
    // converted.
    EXPECT_TRUE(FMontaSqlClienteAut(q, codigo));
    return FContratoDaLinha(q);
  }
};

TEST_F(GravacaoAbast, AlteracaoSoMexeNasColunasDoTipoDePagamento)
{
  completo("00000001");
  // Values that neither save below may disturb: the due day and the fortnightly flag belong to
  // kinds of payment not being saved, and OBS must survive an alteration.
  executar("update CLIENTEAUT set DIAVENC = 20, PAGTOQUINZENAL = 'S', OBS = 'GUARDADA' where CODCLIENTE = '00000001'");
  TContratoAbast k = lido("00000001");
  EXPECT_EQ(k.tipoPagto, 0);
  // Kind 0 to 1 keeps the due day; 0 to 2 keeps the fortnightly flag.
  k.tipoPagto = tpaPrazo;
  k.codPrazo = "002";
  k.usaCtf = true;
  PGravaContratoAbast(db(), k, false);
  EXPECT_EQ(valor("select DIAVENC from CLIENTEAUT").toInt(), 20);
  EXPECT_EQ(valor("select CODPRAZO from CLIENTEAUT").toString(), "002");
  EXPECT_EQ(valor("select USACTF from CLIENTEAUT").toString(), "S");
  // exigeKm was not set, and a false flag is stored as NULL, not as 'N'. A true one is stored as
  // 'S', as USACTF shows.
  EXPECT_TRUE(valor("select EXIGEKM from CLIENTEAUT").isNull());
  EXPECT_EQ(valor("select OBS from CLIENTEAUT").toString(), "GUARDADA");
  k.tipoPagto = tpaDiaSemanal;
  k.diaSemanal = 3;
  PGravaContratoAbast(db(), k, false);
  // The field counts from zero and the column from one: 3 in memory is saved as 4. The window test
  // below reads it back the same way, where 3 in the column checks RGDiaSemanal2.
  EXPECT_EQ(valor("select DIASEMANAL from CLIENTEAUT").toInt(), 4);
  // Leaving kind 1 clears its payment term, while the columns of kinds 0 and 2 keep their values.
  EXPECT_TRUE(valor("select CODPRAZO from CLIENTEAUT").isNull());
  EXPECT_EQ(valor("select PAGTOQUINZENAL from CLIENTEAUT").toString(), "S");
  EXPECT_EQ(valor("select DIAVENC from CLIENTEAUT").toInt(), 20);
  // Grids all empty: the contract alone, its children gone.
  for (const char* t : {"CLIENTEPLACA", "CLIENTEPROM", "PRODUTOAUT"})
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from %1").arg(t)), 0) << t;
  // One row for each of the two saves. Both were alterations, yet the action recorded is 'I'.
  EXPECT_EQ(contagem("select count(*) from MVINTEG where TABELA = 'CLIENTEAUT' and ACAO = 'I'"), 2);
  EXPECT_FALSE(db()->emTransacao());
}

TEST_F(GravacaoAbast, InclusaoComFilhosEExclusao)
{
  TContratoAbast k;
  k.codCliente = "00000002";
  k.dataAut = QDate(2026, 3, 15);
  k.exigeKm = true;
  // The second row has a vehicle but no plate, so it is skipped and the count below is 1.
  k.placas = {{"BBB-2222", "VAN"}, {"", "IGNORADA"}};
  // No grid code is given for the price or the authorised product; the save fills in '0000' for
  // both, as checked below.
  k.precos = {{"000030", 11.5, 100, 0}};
  k.autorizados = {{"000020", 0, 2, 60}};
  PGravaContratoAbast(db(), k, true);
  EXPECT_EQ(valor("select EXIGEKM from CLIENTEAUT").toString(), "S");
  EXPECT_EQ(contagem("select count(*) from CLIENTEPLACA"), 1);
  EXPECT_EQ(valor("select CODGRADE from CLIENTEPROM").toString(), "0000");
  EXPECT_DOUBLE_EQ(valor("select PRECOPROM from CLIENTEPROM").toDouble(), 11.5);
  EXPECT_EQ(valor("select CODGRADE from PRODUTOAUT").toString(), "0000");
  EXPECT_DOUBLE_EQ(valor("select VALORMAX from PRODUTOAUT").toDouble(), 60);
  PExcluiContratoAbast(db(), "00000002");
  for (const char* t : {"CLIENTEAUT", "CLIENTEPLACA", "CLIENTEPROM", "PRODUTOAUT"})
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from %1").arg(t)), 0) << t;
}

TEST_F(GravacaoAbast, FalhaEmCadaComandoDaGravacaoEDaExclusao)
{
  // Each operation gets its own customer: 1 is altered, 2 deleted and 3 included. One case
  // therefore does not depend on what another left in the database.
  completo("00000001");
  completo("00000002");
  TContratoAbast novo;
  novo.codCliente = "00000003";
  novo.dataAut = QDate(2026, 3, 15);
  novo.placas = {{"CCC-3333", "MOTO"}, {"DDD-4444", ""}};
  novo.precos = {{"000030", 1, 0, 0}};
  novo.autorizados = {{"000030", 0, 1, 1}};
  // Read before any case runs. The list of prices stays empty, so this alteration has to remove
  // the existing price as well as replace the plate and the authorised product.
  TContratoAbast alterado = lido("00000001");
  alterado.placas = {{"EEE-5555", "CARRO"}};
  alterado.autorizados = {{"000030", 0, 0, 0}};
  struct Caso {
    const char* nome;
    std::function<void()> operacao;
  };
  // The lambdas capture the contracts by reference, so those must outlive the loop below.
  const std::vector<Caso> casos = {
    {"inclusão", [&] { PGravaContratoAbast(db(), novo, true); }},
    {"alteração", [&] { PGravaContratoAbast(db(), alterado, false); }},
    {"exclusão", [&] { PExcluiContratoAbast(db(), "00000002"); }},
  };
  for (const Caso& c : casos) {
    // Names the operation in any failure reported from inside the helper.
    SCOPED_TRACE(c.nome);
    teste::verificaFalhaEmCadaComando(conexao(), kTabelasAbast, c.operacao);
    EXPECT_FALSE(db()->emTransacao());
  }
}

// Through the window: the failure is shown, nothing is kept, and the shared
// connection has no transaction left for a later commit to keep.
TEST_F(GravacaoAbast, FalhaNaJanelaDesfazTudoEMostraOErro)
{
  completo("00000001");
  completo("00000002");
  abreAbast();
  // Brings the window to the point just before Ok. A failed attempt can leave it in editing, so
  // the edit is cancelled first if the button allows it, and the contract is consulted and changed
  // anew.
  const auto alteracao = [this] {
    if (bt("BtCancelar")->isEnabled()) bt("BtCancelar")->click();
    consulta("1");
    bt("BtAlt")->click();
    j()->GridPlacas()->setCelula(0, 0, "FFF-6666");
    radio("RgTipoPgto1")->click();
    ed("CodPrazo")->setText("001");
  };
  int falhas = 0;
  // Message boxes shown before this point are left out of the count of errors.
  const int antes = int(mensagens->caixas().size());
  const teste::TResultadoFalhas r =
    teste::falhaEmCadaComando(conexao(), kTabelasAbast, [this] { ok(); }, alteracao);
  for (const QString& p : r.problemas) ADD_FAILURE() << p.toStdString();
  falhas = r.falhasInjetadas;
  // Guards the checks that follow: with no failure injected, "at least as many errors as failures"
  // would hold without proving anything.
  EXPECT_GT(falhas, 3);
  // Every failed run told the user.
  int erros = 0;
  for (int i = antes; i < mensagens->caixas().size(); ++i)
    if (mensagens->caixas()[i].tipo == TTipoMensagem::Erro) ++erros;
  EXPECT_GE(erros, falhas);
  EXPECT_FALSE(db()->emTransacao());
  // The attempt that finally meets no failure must still save, so the new plate is in place at the
  // end.
  EXPECT_EQ(valor("select PLACA from CLIENTEPLACA where CODCLIENTE = '00000001'").toString(), "FFF-6666");

  const auto exclusao = [this] {
    if (bt("BtCancelar")->isEnabled()) bt("BtCancelar")->click();
    consulta("2");
    // The deletion asks for confirmation, so the answer is prepared before the click on BtExc.
    mensagens->responder(true);
  };
  teste::verificaFalhaEmCadaComando(conexao(), kTabelasAbast, [this] { bt("BtExc")->click(); }, exclusao);
  EXPECT_FALSE(db()->emTransacao());
  EXPECT_EQ(contagem("select count(*) from CLIENTEPLACA where CODCLIENTE = '00000002'"), 0);
}

// The customer code and the period reach the database as values.
TEST_F(GravacaoAbast, ConsultaDoContratoComValoresLigados)
{
  completo("00000001");
  TConsulta q(db());
  // The quote stays part of the code being searched. No customer has that code, so no row is
  // found.
  EXPECT_FALSE(FMontaSqlClienteAut(q, "' OR 1=1"));
  // Both ends of the period are included: a contract of 01/03/2026 is found when the period starts
  // and ends on that day, and is lost when it starts on 02/03/2026.
  EXPECT_TRUE(FMontaSqlClienteAut(q, "00000001", "01/03/2026", "01/03/2026"));
  EXPECT_FALSE(FMontaSqlClienteAut(q, "00000001", "02/03/2026", "31/03/2026"));
  // Text that is not a date must raise an error instead of reaching the query.
  EXPECT_NE(mensagemDe([&] { FMontaSqlClienteAut(q, {}, "01/03/2026' OR ''='", "31/03/2026"); }), "(nenhum erro)");
  EXPECT_FALSE(q.sqlPosicional().contains("00000001"));
}

TEST_F(GravacaoAbast, ExclusaoPelaJanelaPerguntaEVoltaAoContrato)
{
  completo("00000001");
  abreAbast();
  consulta("1");
  // Answering no must leave both the row and the contract on screen untouched.
  mensagens->responder(false);
  bt("BtExc")->click();
  EXPECT_EQ(mensagens->ultimoTexto(), QString::fromUtf8("Confirma Exclusão da Autorização do Cliente ?"));
  EXPECT_EQ(contagem("select count(*) from CLIENTEAUT"), 1);
  EXPECT_EQ(ed("CodCliente")->text(), "00000001");
  bt("BtCancelar")->click();
  // With the window empty there is nothing to delete yet, so the click only enters deletion mode.
  // The question comes once the customer is typed, which is why the answer can be set after the
  // click.
  bt("BtExc")->click();
  mensagens->responder(true);
  cliente("1");
  EXPECT_EQ(contagem("select count(*) from CLIENTEAUT"), 0);
  EXPECT_EQ(contagem("select count(*) from CLIENTEPLACA"), 0);
  // After deleting, the window stays in deletion mode with the customer code open for the next
  // one.
  EXPECT_EQ(j()->OpcaoAutAbast(), "E");
  EXPECT_TRUE(ed("CodCliente")->isEnabled());
}

TEST_F(GravacaoAbast, ConsultaMostraOContratoComSuasGrades)
{
  completo("00000001");
  // The weekday is filled although the kind of payment is 0. Its radio button must be loaded, but
  // its panel must stay hidden.
  executar("update CLIENTEAUT set USACARTAFRETE = 'S', DIASEMANAL = 3, CARENCIA = 5 where CODCLIENTE = '00000001'");
  abreAbast();
  consulta("1");
  EXPECT_EQ(ed("MostraCliente")->text(), "POSTO AMIGO");
  EXPECT_EQ(ed("DtAutorizacao")->text(), "01/03/2026");
  EXPECT_TRUE(ck("CkCartaFrete")->isChecked());
  EXPECT_FALSE(ck("CkCTF")->isChecked());
  EXPECT_TRUE(radio("RgTipoPgto0")->isChecked());
  EXPECT_TRUE(radio("RGDiaSemanal2")->isChecked());
  EXPECT_EQ(ed("DiaVenc")->text(), "10");
  EXPECT_EQ(ed("Carencia")->text(), "5");
  // Only the panel of the kind of payment shows.
  EXPECT_FALSE(janela->findChild<QWidget*>("PDiaFixo")->isHidden());
  // isHidden() reads the widget's own flag, so the result does not depend on whether its parents
  // are on screen.
  EXPECT_TRUE(janela->findChild<QWidget*>("PPrazo")->isHidden());
  EXPECT_TRUE(janela->findChild<QWidget*>("PDiaSemanal")->isHidden());
  EXPECT_EQ(j()->GridPlacas()->celula(0, 0), "AAA-1111");
  EXPECT_EQ(j()->GridPlacas()->celula(0, 1), "CAMINHAO");
  EXPECT_EQ(j()->GridProd()->celula(0, 1), "GASOLINA");
  // The price 5 is shown with three decimals and a decimal comma.
  EXPECT_EQ(j()->GridProd()->celula(0, 2), "5,000");
  EXPECT_EQ(j()->GridProdLib()->celula(0, 0), "000020");
  // A consulted contract is for reading only: its fields and Ok stay disabled.
  EXPECT_FALSE(ed("DtAutorizacao")->isEnabled());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
}

} // namespace
