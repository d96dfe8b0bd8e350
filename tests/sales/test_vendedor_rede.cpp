// The rules that tie salespeople together, on a real database: the
// supervisor chain, the links of a responsible salesperson, the alteration
// that deactivates prepostos (one transaction, each statement made to fail),
// the network commission levels and who keeps them, the supplier import, the
// address of a postal code, and two workstations including at once.
#include "UCadVendeTeste.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "UGestosUsuario.h"
#include "UOutraEstacao.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/base/UExcecao.h"
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "sales/vendedores/UFNetworkMarketing.h"
#include "sales/vendedores/UVendedorBO.h"
#include <QDialog>
#include <QSet>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using vendedor::TVendedorBO;

QStringList linhas(TConexaoBanco* c, const QString& sql)
{
  TConsulta q(c);
  q.setSQL(sql);
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) {
    QStringList campos;
    for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString().trimmed();
    r << campos.join('|');
  }
  return r;
}

class RedeVendedor : public CadastroVendedor {
protected:
  TConexaoBanco* programa() const { return TConexoesPrograma::get()->DbOrvalis(); }
};

struct TCasoCadeia {
  const char* nome;
  QStringList supervisores;  // "CODIGO=SUPERVISOR" stored
  const char* escolhido;
  const char* proprio;
  bool aceita;
};

class CadeiaSupervisor : public RedeVendedor, public ::testing::WithParamInterface<TCasoCadeia> {};

TEST_P(CadeiaSupervisor, Caminho)
{
  for (const QString& par : GetParam().supervisores) {
    const QString codigo = par.section('=', 0, 0);
    insereVend(codigo, "V" + codigo, "S", "CODSUPERVISOR='" + par.section('=', 1) + "'");
  }
  EXPECT_EQ(TVendedorBO(programa()).FCadeiaAceita(GetParam().escolhido, GetParam().proprio), GetParam().aceita);
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, CadeiaSupervisor,
  ::testing::Values(TCasoCadeia{"sem_supervisor", {"0001="}, "0001", "0009", true},
                    TCasoCadeia{"a_b_c_volta", {"0001=0002", "0002=0003", "0003=0009", "0009="}, "0001", "0009", false},
                    TCasoCadeia{"cadeia_livre", {"0001=0002", "0002=0003", "0003="}, "0001", "0009", true},
                    // A loop that does not pass through the salesperson ends.
                    TCasoCadeia{"laco_alheio", {"0001=0002", "0002=0001"}, "0001", "0009", true},
                    TCasoCadeia{"proprio_supervisor", {"0005=0005"}, "0005", "0009", true},
                    TCasoCadeia{"escolhe_a_si_mesmo_sem_volta", {"0009="}, "9", "0009", true}),
  [](const ::testing::TestParamInfo<TCasoCadeia>& i) { return std::string(i.param.nome); });

TEST_F(RedeVendedor, CadeiaRecusadaNoOk)
{
  parametro("PARAPDV", "NETWORKMARKETING", "'S'");
  insereVend("0001", "CHEFE", "S", "CODSUPERVISOR='0002'");
  insereVend("0002", "VENDE", "V", "CODSUPERVISOR='0001'");
  abreVende();
  EXPECT_EQ(u()->TipoVendedor->count(), 6);
  prompt("BtAlt", "2");
  u()->CgcCpf->setText("12345678909");
  u()->CodCidade->setText("");
  EXPECT_EQ(u()->CodSupervisor->text(), "0001");
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_EQ(j()->Opcao(), "A");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"O supervisor selecionado não pode estar contido na rede deste vendedor!"});
  EXPECT_EQ(u()->CodSupervisor->text(), "");
  EXPECT_EQ(foco(), u()->CodSupervisor);
}

TEST_F(RedeVendedor, LinksDoResponsavel)
{
  paramDav("S", 0);
  insereVend("0001", "JOSE", "V", "LINKSFORCAVENDAPREPOSTOS='2'");
  insereVend("0002", "P1", "P", "CODVENDEDORRESPONSAVEL='0001'");
  insereVend("0003", "P2", "P", "CODVENDEDORRESPONSAVEL='0001'");
  insereVend("0004", "LIVRE", "V");
  TVendedorBO bo(programa());
  EXPECT_FALSE(bo.FLinksDisponiveis("1", "").disponivel);
  // One of the two existing prepostos is not counted against itself.
  EXPECT_TRUE(bo.FLinksDisponiveis("0001", "0002").disponivel);
  // No limit without a number.
  EXPECT_TRUE(bo.FLinksDisponiveis("0004", "").disponivel);
  abreVende();
  bt("BtInc")->click();
  preencheValido();
  u()->TipoVendedor->setCurrentIndex(4);
  u()->CodResponsavel->setText("1");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(
                                "O vendedor 0001 - JOSE não possui links disponíveis para um novo cadastro de presposto.")});
  EXPECT_EQ(u()->CodResponsavel->text(), "");
  u()->CodResponsavel->setText("0004");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(texto("select CODVENDEDORRESPONSAVEL from VENDEND where CODVENDEDOR = '0005'"), "0004");
}

// Deactivating a salesperson deactivates its prepostos, with the row, the
// levels and the integration rows in one transaction: a failure at any
// statement leaves the database as it was.
TEST_F(RedeVendedor, DesativacaoComPrepostosNumaTransacao)
{
  insereVend("0001", "JOSE", "V");
  insereVend("0002", "P1", "P", "CODVENDEDORRESPONSAVEL='0001'");
  insereVend("0003", "P2", "P", "CODVENDEDORRESPONSAVEL='0001'");
  insereVend("0004", "OUTRO", "P", "CODVENDEDORRESPONSAVEL='0009'");
  executar("insert into COMISSAONIVEL (CODVENDEDOR, NIVEL, COMISSAOVALOR, COMISSAOPERCENTUAL) values ('0001', 1, 10, 0)");
  abreVende();
  prompt("BtAlt", "1");
  const QStringList tabelas = {"VENDEND", "COMISSAONIVEL", "MVINTEG"};
  // A failed save keeps the window editing with what was typed: each run
  // confirms the same alteration again.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bt("BtOk")->click(); },
                                    [&] {
                                      ASSERT_EQ(j()->Opcao(), "A");
                                      EXPECT_EQ(u()->Nome->text(), "JOSE");
                                      u()->CgcCpf->setText("12345678909");
                                      u()->CodCidade->setText("03509");
                                      u()->Desativado->setChecked(true);
                                      novasMensagens();
                                    });
  EXPECT_EQ(linhas(conexao(), "select CODVENDEDOR, ATIVO from VENDEND order by CODVENDEDOR"),
            (QStringList{"0001|N", "0002|N", "0003|N", "0004|S"}));
  EXPECT_EQ(linhas(conexao(), "select ACAO, CHAVE from MVINTEG order by CHAVE"),
            (QStringList{"A|0001", "A|0002", "A|0003"}));
  EXPECT_EQ(contagem("select count(*) from COMISSAONIVEL"), 0);
}

TEST_F(RedeVendedor, NiveisDoSupervisorFicam)
{
  parametro("PARAPDV", "NETWORKMARKETING", "'S'");
  insereVend("0001", "CHEFE", "S", "CODFORNEC='000012'");
  insereVend("0002", "VENDE", "V");
  for (const char* c : {"0001", "0002"})
    for (int n = 1; n <= 3; ++n)
      executar(QStringLiteral("insert into COMISSAONIVEL (CODVENDEDOR, NIVEL, COMISSAOVALOR, COMISSAOPERCENTUAL) values "
                              "('%1', %2, 0, %2)")
                 .arg(c)
                 .arg(n));
  abreVende();
  prompt("BtCons", "1");
  EXPECT_EQ(u()->Niveis->value(), 3);
  EXPECT_EQ(u()->NomeFornec->text(), "ALFA REPRESENTACOES LTDA");
  bt("BtCancelar")->click();
  // Cancel keeps a supervisor's levels; a saved alteration too.
  prompt("BtAlt", "1");
  bt("BtCancelar")->click();
  EXPECT_EQ(contagem("select count(*) from COMISSAONIVEL where CODVENDEDOR = '0001'"), 3);
  prompt("BtAlt", "1");
  u()->CgcCpf->setText("12345678909");
  u()->CodCidade->setText("");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(contagem("select count(*) from COMISSAONIVEL where CODVENDEDOR = '0001'"), 3);
  // A supervisor without a supplier is refused in network mode.
  bt("BtCancelar")->click();
  prompt("BtAlt", "1");
  u()->CgcCpf->setText("12345678909");
  u()->CodFornec->setText("");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Fornecedor não pode ficar em branco!"});
  bt("BtCancelar")->click();
  // Any other kind loses them on a cancelled alteration.
  prompt("BtAlt", "2");
  bt("BtCancelar")->click();
  EXPECT_EQ(contagem("select count(*) from COMISSAONIVEL where CODVENDEDOR = '0002'"), 0);
  // A supervisor being included shows its supplier but no levels yet.
  ASSERT_TRUE(teste::clica(bt("BtInc")));
  ASSERT_TRUE(teste::escolheNaLista(u()->TipoVendedor, "Supervisor"));
  EXPECT_TRUE(u()->CodFornec->isVisible() && u()->CodFornec->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(u()->Niveis), static_cast<QWidget*>(u()->BtComissao)})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// A network head shown while the network mode is off has no item in the
// kind list; saving its alteration keeps its kind, and its levels.
TEST_F(RedeVendedor, RedeSemModoDeRedeMantemOTipo)
{
  insereVend("0001", "CABECA", "R");
  executar("insert into COMISSAONIVEL (CODVENDEDOR, NIVEL, COMISSAOVALOR, COMISSAOPERCENTUAL) values ('0001', 1, 0, 5)");
  abreVende();
  EXPECT_EQ(u()->TipoVendedor->count(), 5);
  prompt("BtAlt", "1");
  u()->CgcCpf->setText("12345678909");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(texto("select TIPOVENDEDOR from VENDEND"), "R");
  EXPECT_EQ(contagem("select count(*) from COMISSAONIVEL"), 1);
}

// The inclusion (row and integration row) and the deletion (integration
// row, levels and row) are single transactions too.
TEST_F(RedeVendedor, InclusaoEExclusaoNumaTransacao)
{
  insereVend("0001", "ANA");
  executar("insert into COMISSAONIVEL (CODVENDEDOR, NIVEL, COMISSAOVALOR, COMISSAOPERCENTUAL) values ('0001', 1, 0, 5)");
  const QStringList tabelas = {"VENDEND", "COMISSAONIVEL", "MVINTEG"};
  abreVende();
  bt("BtInc")->click();
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bt("BtOk")->click(); },
                                    [&] {
                                      ASSERT_EQ(j()->Opcao(), "I");
                                      preencheValido();
                                      novasMensagens();
                                    });
  EXPECT_EQ(linhas(conexao(), "select CODVENDEDOR, NOME from VENDEND order by CODVENDEDOR"),
            (QStringList{"0001|ANA", "0002|JOAO DA SILVA"}));
  TVendedorBO bo(programa());
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] {
    try {
      bo.PExcluir("0001");
    } catch (const EErro&) {
    }
  });
  EXPECT_EQ(linhas(conexao(), "select CODVENDEDOR from VENDEND"), QStringList{"0002"});
  EXPECT_EQ(contagem("select count(*) from COMISSAONIVEL"), 0);
  EXPECT_EQ(linhas(conexao(), "select ACAO, CHAVE from MVINTEG order by ACAO"), (QStringList{"E|0001", "I|0002"}));
}

// "Comissões" opened by the register's button in an alteration of a
// supervisor with levels 1 to 5 stored (level n with the amount n), the
// number of levels typed in the register: what the window shows, what the
// user types in it and how it is left, and the levels stored afterwards.
struct TCasoNiveis {
  const char* nome;
  int niveis;
  std::function<void(TFNetworkMarketing&)> digita;
  int saida;  // Qt::Key_Escape, or 0 for the button named
  const char* botao;
  QStringList gravadas;  // NIVEL|valor*100|percentual*100
  QStringList mensagens;
  bool fica;  // the window stays open (then closed with Cancelar)
};

class NiveisDoSupervisor : public RedeVendedor, public ::testing::WithParamInterface<TCasoNiveis> {};

void digitaEm(TNumEdit* e, const char* texto)
{
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, QString::fromLatin1(texto));
}

const QStringList kCincoNiveis{"1|100|0", "2|200|0", "3|300|0", "4|400|0", "5|500|0"};

TEST_P(NiveisDoSupervisor, PeloBotaoDoCadastro)
{
  const TCasoNiveis& c = GetParam();
  parametro("PARAPDV", "NETWORKMARKETING", "'S'");
  insereVend("0001", "CHEFE", "S");
  for (int n = 1; n <= 5; ++n)
    executar(QStringLiteral("insert into COMISSAONIVEL (CODVENDEDOR, NIVEL, COMISSAOVALOR, COMISSAOPERCENTUAL) values "
                            "('0001', %1, %1, 0)")
               .arg(n));
  abreVende();
  prompt("BtAlt", "1");
  EXPECT_EQ(u()->Niveis->value(), 5);
  u()->Niveis->setFocus();
  u()->Niveis->selectAll();
  QTest::keyClicks(u()->Niveis, QString::number(c.niveis));
  ASSERT_EQ(u()->Niveis->value(), c.niveis);
  EXPECT_EQ(u()->BtComissao->toolTip(), "Informar valores ou percentuais de comissionamento");
  int vezes = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* w = qobject_cast<TFNetworkMarketing*>(d);
    if (!w) return int(QDialog::Rejected);
    ++vezes;
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    processa();
    EXPECT_EQ(w->windowTitle(), "Comissões");
    EXPECT_EQ(w->painelNiveis()->height(), c.niveis * 25 + 28);
    EXPECT_EQ(w->height(), c.niveis * 25 + 93);
    for (const char* b : {"BtOk", "BtCancelar"}) EXPECT_TRUE(teste::podeClicar(w->findChild<QPushButton*>(b))) << b;
    EXPECT_EQ(w->findChildren<QLabel*>(QRegularExpression("^Nivel\\d\\d$")).size(), c.niveis);
    for (int i = 1; i <= c.niveis; ++i) {
      auto* rotulo = w->findChild<QLabel*>(QStringLiteral("Nivel%1").arg(i, 2, 10, QLatin1Char('0')));
      EXPECT_NE(rotulo, nullptr) << i;
      if (!rotulo) continue;
      EXPECT_EQ(rotulo->text(), QStringLiteral("Nível %1").arg(i, 2, 10, QLatin1Char('0')));
      // Loaded as stored; a level with no row shows zeros.
      EXPECT_EQ(w->valor(i)->Value(), i <= 5 ? double(i) : 0.0) << i;
      EXPECT_EQ(w->percentual(i)->Value(), 0.0) << i;
    }
    EXPECT_EQ(w->valor(c.niveis + 1), nullptr);
    if (c.digita) c.digita(*w);
    const QString valor1 = w->valor(1)->text();
    // A refused save: the insertion of the second level fails.
    if (c.fica) TInjecaoFalhas::armar(3, TConexoesPrograma::get()->CnOrvalis());
    if (c.saida) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else teste::clica(w, QString::fromLatin1(c.botao));
    TInjecaoFalhas::desarmar();
    EXPECT_EQ(w->isVisible(), c.fica);
    if (c.fica) {
      EXPECT_EQ(w->valor(1)->text(), valor1);
      teste::clica(w, "BtCancelar");
    }
    return w->result();
  });
  novasMensagens();
  teste::clica(u()->BtComissao);
  EXPECT_EQ(vezes, 1);
  EXPECT_EQ(novasMensagens(), c.mensagens);
  if (!c.mensagens.isEmpty()) EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Erro);
  EXPECT_EQ(linhas(conexao(), "select NIVEL, cast(COMISSAOVALOR * 100 as integer), cast(COMISSAOPERCENTUAL * 100 as "
                              "integer) from COMISSAONIVEL where CODVENDEDOR = '0001' order by NIVEL"),
            c.gravadas);
  EXPECT_TRUE(janela->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, NiveisDoSupervisor,
  ::testing::Values(
    TCasoNiveis{"UmNivelApagaOsOutros", 1, {}, 0, "BtOk", {"1|100|0"}, {}, false},
    // An amount and then a percentage typed in a level keep the percentage;
    // the minus sign and the point are not taken.
    TCasoNiveis{"TresDeCinco", 3,
                [](TFNetworkMarketing& w) {
                  digitaEm(w.valor(3), "7");
                  EXPECT_EQ(w.valor(3)->Value(), 7.0);
                  digitaEm(w.percentual(3), "4-.,5");
                  EXPECT_EQ(w.valor(3)->Value(), 0.0);
                  digitaEm(w.valor(1), "2,5");
                  EXPECT_EQ(w.percentual(1)->Value(), 0.0);
                  // Enter goes on to the next edit, the Up arrow back.
                  QTest::keyClick(w.valor(1), Qt::Key_Return);
                  EXPECT_EQ(QApplication::focusWidget(), w.percentual(1));
                  QTest::keyClick(w.percentual(1), Qt::Key_Up);
                  EXPECT_EQ(QApplication::focusWidget(), w.valor(1));
                  // Home, Delete and End move and delete as in any edit.
                  digitaEm(w.valor(2), "12");
                  QTest::keyClick(w.valor(2), Qt::Key_Home);
                  QTest::keyClick(w.valor(2), Qt::Key_Delete);
                  QTest::keyClick(w.valor(2), Qt::Key_End);
                  QTest::keyClicks(w.valor(2), "5");
                  EXPECT_EQ(w.valor(2)->Value(), 25.0);
                },
                0, "BtOk", {"1|250|0", "2|2500|0", "3|0|450"}, {}, false},
    TCasoNiveis{"NivelNovoComDoisZeros", 6, {}, 0, "BtOk",
                QStringList(kCincoNiveis) << "6|0|0", {}, false},
    TCasoNiveis{"CancelarNaoGrava", 3, [](TFNetworkMarketing& w) { digitaEm(w.valor(1), "9"); }, 0, "BtCancelar",
                kCincoNiveis, {}, false},
    TCasoNiveis{"EscNaoGrava", 2, [](TFNetworkMarketing& w) { digitaEm(w.percentual(2), "3"); }, Qt::Key_Escape,
                nullptr, kCincoNiveis, {}, false},
    // A statement refused: nothing of the new set is kept, the window stays
    // open with what was typed.
    TCasoNiveis{"FalhaAoGravar", 3, [](TFNetworkMarketing& w) { digitaEm(w.valor(1), "9"); }, 0, "BtOk",
                kCincoNiveis, {QString::fromUtf8("Ocorreu um erro ao gravar as comissões!")}, true}),
  [](const ::testing::TestParamInfo<TCasoNiveis>& i) { return std::string(i.param.nome); });

// Up to 99 levels get names of their own; a blank code saves nothing and the
// window still closes.
TEST_F(RedeVendedor, NoventaENoveNiveisSemCodigo)
{
  TFNetworkMarketing muitos;
  muitos.PPrepara(99, "");
  QSet<QString> nomes;
  for (int i = 1; i <= 99; ++i) {
    ASSERT_NE(muitos.valor(i), nullptr) << i;
    ASSERT_NE(muitos.percentual(i), nullptr) << i;
    nomes << muitos.valor(i)->objectName() << muitos.percentual(i)->objectName();
  }
  EXPECT_EQ(nomes.size(), 198);
  muitos.show();
  teste::clica(&muitos, "BtOk");
  EXPECT_EQ(muitos.result(), QDialog::Accepted);
  EXPECT_EQ(contagem("select count(*) from COMISSAONIVEL"), 0);
}

TEST_F(RedeVendedor, ImportaDoFornecedor)
{
  parametro("PARAPDV", "NETWORKMARKETING", "'S'");
  abreVende();
  bt("BtInc")->click();
  u()->TipoVendedor->setCurrentIndex(3);
  u()->CodFornec->setText("12");
  // No changes nothing.
  mensagens->responder(false);
  u()->BtImportar->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja importar os dados do fornecedor 000012?"});
  EXPECT_EQ(u()->Nome->text(), "");
  mensagens->responder(true);
  u()->BtImportar->click();
  novasMensagens();
  EXPECT_EQ(u()->CodFornec->text(), "000012");
  EXPECT_EQ(u()->Nome->text(), "ALFA REPRESENTACOES LTDA");
  EXPECT_EQ(u()->TipoPessoa->text(), "J");
  EXPECT_EQ(u()->CgcCpf->text(), "45.723.174/0001-10");
  EXPECT_EQ(u()->CodCidade->text(), "03509");
  EXPECT_EQ(u()->Telefone->text(), "(19)3234-5678");
  EXPECT_TRUE(u()->LbInscEst->font().bold());
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 0);
  // A code not in the register imports nothing.
  u()->CodFornec->setText("999");
  u()->BtImportar->click();
  EXPECT_EQ(novasMensagens().value(0), QString::fromUtf8("Código do fornecedor não cadastrado!"));
}

// Two workstations include at once: the code is taken inside the save and
// taken again when the other one got it first; both are saved.
TEST_F(RedeVendedor, DuasEstacoesIncluindo)
{
  insereVend("0001", "ANA");
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  {
    TConsulta q(outra);
    q.setSQL("insert into VENDEND (CODVENDEDOR, NOME) values ('0002', 'DA OUTRA')");
    q.ExecSQL();
  }
  std::atomic<bool> viu{false};
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "INSERT INTO VENDEND", outra, viu); });
  QString codigo;
  const QString r = mensagemDe([&] { codigo = TVendedorBO(programa()).FIncluir({{"NOME", "DESTA"}}); });
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, "(nenhum erro)");
  EXPECT_EQ(codigo, "0003");
  EXPECT_EQ(linhas(conexao(), "select CODVENDEDOR, NOME from VENDEND order by CODVENDEDOR"),
            (QStringList{"0001|ANA", "0002|DA OUTRA", "0003|DESTA"}));
}

// The deletion checks again inside its transaction: a customer linked after
// the window's check refuses it, and nothing is deleted.
TEST_F(RedeVendedor, ExclusaoConfereDeNovo)
{
  insereVend("0001", "ANA");
  TVendedorBO bo(programa());
  EXPECT_EQ(bo.FMotivoVinculos("0001"), "");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODVENDEND1) values ('00000001', 'NOVO', '0001')");
  const QString r = mensagemDe([&] { bo.PExcluir("0001"); });
  EXPECT_TRUE(r.startsWith(QString::fromUtf8("O vendedor não pode ser excluído"))) << r.toStdString();
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 1);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
  executar("delete from CLIENTE");
  executar("insert into ORCCABE (CODEMPRESA, CODORC, CODVENDEDOR) values ('01', '0000000001', '0001')");
  EXPECT_EQ(mensagemDe([&] { bo.PExcluir("0001"); }),
            QString::fromUtf8("Processo abortado. Existe(m) orçamento para este vendedor."));
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 1);
}

class CepVendedor : public RedeVendedor {
protected:
  void SetUp() override
  {
    RedeVendedor::SetUp();
    certificado = FGeraCertificado(pasta.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificado);
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    qputenv("ORVALIS_CEP_URL", (servidor->url() + "/api").toUtf8());
    for (const char* sql :
         {"insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('13045210', 'R', 'DAS FLORES', "
          "'JARDIM EUROPA', 'CAMPINAS', 'SP')",
          "insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('13045210', null, 'DAS FLORES', "
          "'JARDIM EUROPA', 'CONTAGEM', 'MG')"})
      executar(sql);
  }
  void TearDown() override
  {
    for (const char* v : {"ORVALIS_REST_CA", "ORVALIS_CEP_URL"}) qunsetenv(v);
    RedeVendedor::TearDown();
  }
  QString endereco() const
  {
    QStringList r;
    for (QLineEdit* e : {u()->Endereco, u()->Bairro, u()->Estado, u()->CodCidade, u()->Cep}) r << e->text();
    return r.join('|');
  }
  QTemporaryDir pasta;
  TCertificadoTeste certificado;
  std::unique_ptr<TServidorHttpTeste> servidor;
};

TEST_F(CepVendedor, PeloServicoSenaoPelaTabela)
{
  parametro("PARACAD", "BUSCACEPBRASILAPI", "1");
  servidor->responde(200, "application/json",
                     R"({"cep":"13045210","state":"SP","city":"Campinas","neighborhood":"Jardim Europa",)"
                     R"("street":"Avenida Brasil"})");
  abreVende();
  bt("BtInc")->click();
  u()->Cep->setText("13045-210");
  u()->BtBuscaCep->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(endereco(), "AVENIDA BRASIL|JARDIM EUROPA|SP|03509|13045210");
  EXPECT_EQ(foco(), u()->Telefone);
  // Without an answer, the table: its second row for the code gives the state and city.
  servidor->responde(404, "application/json", R"({"name":"CepPromiseError","message":"nao encontrado"})");
  for (QLineEdit* e : {u()->Endereco, u()->Bairro, u()->Estado, u()->CodCidade}) e->clear();
  u()->BtBuscaCep->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(endereco(), "R. DAS FLORES|JARDIM EUROPA|MG|03118|13045210");
  // Left with Enter: a short code is refused; a code missing everywhere leaves the address.
  parametro("PARACAD", "BUSCACEPBRASILAPI", "0");
  bt("BtCancelar")->click();
  bt("BtInc")->click();
  saiCom(u()->Cep, "13045");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Preencha todos os dígitos do CEP.")});
  u()->Endereco->setText("RUA VELHA");
  u()->Cep->setText("99999999");
  u()->BtBuscaCep->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("CEP não encontrado.")});
  EXPECT_EQ(u()->Endereco->text(), "RUA VELHA");
  // A failing look-up while the code is left is told as a problem validating it.
  executar("DROP TABLE CEP");
  for (QLineEdit* e : {u()->Endereco, u()->Bairro, u()->Estado, u()->CodCidade}) e->clear();
  saiCom(u()->Cep, "13045210");
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Houve um problema ao validar o CEP.\r"))) << m[0].toStdString();
  EXPECT_TRUE(m[0].endsWith("\rEDatabaseError")) << m[0].toStdString();
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Erro);
}

} // namespace
