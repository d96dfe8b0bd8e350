// The operation type's cash and card-administrator options (the rules among
// the choices while the user edits them, offscreen), and its ledger accounts
// per branch: stored, shown and deleted with the type in one transaction,
// numbered on from the table's highest ID.
#include "UApoioTipoOperacao.h"
#include "UGestosUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UCaixaCartaoTipoOP.h"
#include "registers/tiposoperacao/UContasFilialTipoOP.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UServicosJanelas.h"
#include <QTabWidget>
#include <QTabBar>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TcTipoOperacao : public TesteTipoOperacao {
protected:
  void SetUp() override
  {
    TesteTipoOperacao::SetUp();
    // The CFOP fields accept only registered codes.
    registraCfops({"5102", "6102", "1102", "1202", "1403", "1604", "1949", "3949", "5206", "5353", "5405", "6405", "5933", "5949", "6949"});
    for (const char* sql :
         {"INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (31, '3.1.01.001.', '01', 'RECEITA DE VENDAS', 'A', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (32, '3.1.01.002.', '01', 'RECEITA DE SERVICOS', 'A', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (33, '3.1.01.003.', '02', 'RECEITA FILIAL DOIS', 'A', 4)",
          "INSERT INTO CARTCON (CODIGO, NOME) VALUES ('0003', 'CARTAO TRES')"})
      executar(QString::fromLatin1(sql));
  }
  void insereTipo(const QString& codigo, const QString& tipo)
  {
    executar(QStringLiteral("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
                            "VALUES ('%1', '5102/    ', 'TIPO %1', '%2', 'N', 'S')")
               .arg(codigo, tipo));
  }
  void altera()
  {
    mensagens->responder(true);
    bt("BtAlt")->click();
    novasMensagens();
  }
  static QStringList grade(const TContasFilialTipoOP& c)
  {
    QStringList r;
    for (const TContaPorFilialTipoOp& l : c.linhas())
      r << l.CodEmpresa + u':' + l.Tipo + u':' + l.CtaContabil + u':' + l.DescricaoCta;
    r.sort();
    return r;
  }
  static void preencheGrade(TContasFilialTipoOP& c)
  {
    c.PAdicionaContaPorFilial("R", "01", "3.1.01.009.", "PROVISORIA");
    c.PAdicionaContaPorFilial("R", "01", "3.1.01.001.", "RECEITA DE VENDAS");  // replaces the first
    c.PAdicionaContaPorFilial("S", "01", "3.1.01.002.", "RECEITA DE SERVICOS");
    c.PAdicionaContaPorFilial("R", "02", "3.1.01.003.", "RECEITA FILIAL DOIS");
    c.PAdicionaContaPorFilial("S", "03", "3.1.01.002.", "RECEITA DE SERVICOS");  // no revenue: not stored
  }
};

// ------------------------------------------------------------------ accounts per branch

TEST_F(TcTipoOperacao, ContasPorFilialGravadasMostradasEExcluidasComOTipo)
{
  insereTipo("011", "2");
  abreTipos();
  consulta("011");
  ASSERT_TRUE(j()->RegistroSelecionado()) << novasMensagens().join('|').toStdString();
  EXPECT_TRUE(j()->contasPorFilial().linhas().isEmpty());
  altera();
  preencheGrade(j()->contasPorFilial());
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(contasFilialGravadas("011"), (QStringList{"01:3.1.01.001.:3.1.01.002.", "02:3.1.01.003.:"}));

  // Shown again: one grid row per stored account, with the chart's description.
  consulta("011");
  EXPECT_EQ(grade(j()->contasPorFilial()),
            (QStringList{"01:R:3.1.01.001.:RECEITA DE VENDAS", "01:S:3.1.01.002.:RECEITA DE SERVICOS",
                         "02:R:3.1.01.003.:RECEITA FILIAL DOIS"}));

  // An account that left the chart is not loaded, so the next save drops it.
  executar("DELETE FROM CONTACT WHERE CONTAANAL = '3.1.01.003.'");
  bt("BtCancelar")->click();
  consulta("011");
  EXPECT_EQ(grade(j()->contasPorFilial()).size(), 2);
  altera();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(contasFilialGravadas("011"), QStringList{"01:3.1.01.001.:3.1.01.002."});

  // Deleted with the type, even from an empty grid.
  consulta("011");
  j()->contasPorFilial().limpa();
  excluiMostrado();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '011'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACONTABIL_TPO_FILIAL"), 0);
}

TEST_F(TcTipoOperacao, ContasPorFilialNaMesmaTransacaoDoTipo)
{
  insereTipo("011", "2");
  executar("INSERT INTO CONTACONTABIL_TPO_FILIAL (ID, CODEMPRESA, CODOPER, CONTACONTABIL) "
           "VALUES (1, '01', '011', '3.1.01.001.')");
  const QStringList tabelas = {"CDOPERC", "MVINTEG", "CONTACONTABIL_TPO_FILIAL"};
  abreTipos();
  verificaOkFalhando(tabelas, [this] {
    novasMensagens();
    consulta("011");
    altera();
    preencheGrade(j()->contasPorFilial());
  });
  EXPECT_EQ(contasFilialGravadas("011").size(), 2);

  verificaExclusaoFalhando(tabelas, "011");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACONTABIL_TPO_FILIAL"), 0);
}

// Kinds 5 to 8 keep no accounts; outside an inclusion the old rows still go.
struct TcCasoTipo {
  const char* tipo;
  const char* modo;
  QStringList esperado;
};

class TcGravacaoPorTipo : public TcTipoOperacao, public ::testing::WithParamInterface<TcCasoTipo> {};

TEST_P(TcGravacaoPorTipo, GravaConformeOTipoEOModo)
{
  const TcCasoTipo& caso = GetParam();
  executar("INSERT INTO CONTACONTABIL_TPO_FILIAL (ID, CODEMPRESA, CODOPER, CONTACONTABIL) "
           "VALUES (90, '09', '007', 'ANTIGA')");
  TContasFilialTipoOP contas;
  preencheGrade(contas);
  {
    TTransacao t(conexao());
    contas.FGravaContasPorFilial(conexao(), " 7", caso.modo, caso.tipo);
    t.confirmar();
  }
  EXPECT_EQ(contasFilialGravadas("007"), caso.esperado) << caso.tipo << caso.modo;
}

const QStringList kTcNovas = {"01:3.1.01.001.:3.1.01.002.", "02:3.1.01.003.:"};

INSTANTIATE_TEST_SUITE_P(
  Tipos, TcGravacaoPorTipo,
  ::testing::Values(TcCasoTipo{"4", "A", kTcNovas}, TcCasoTipo{"2", "A", kTcNovas},
                    TcCasoTipo{"4", "I", QStringList{"01:3.1.01.001.:3.1.01.002.", "02:3.1.01.003.:", "09:ANTIGA:"}},
                    TcCasoTipo{"5", "A", {}}, TcCasoTipo{"6", "A", {}}, TcCasoTipo{"7", "A", {}},
                    TcCasoTipo{"8", "A", {}}, TcCasoTipo{"6", "I", QStringList{"09:ANTIGA:"}},
                    TcCasoTipo{"4", "E", {}}));

// The same race on the embedded engine and through the server.
using TcTipoOperacaoNosDoisModos = TNosDoisModos<TcTipoOperacao>;
ORV_NOS_DOIS_MODOS(TcTipoOperacaoNosDoisModos);

// Each save numbers its rows on from the table's highest ID, read after its
// own deletion: an alteration renumbers from the same start, and two saves of
// other codes in open transactions at the same time read the same highest ID
// without colliding (the key holds the branch and the code as well).
TEST_P(TcTipoOperacaoNosDoisModos, IdsSeguemOMaiorIdSemColidirEntreGravacoesSimultaneas)
{
  const auto ids = [this](const char* codigo) {
    return valor(QStringLiteral("SELECT LIST(C, ',') FROM (SELECT CODEMPRESA || ':' || ID AS C FROM "
                                "CONTACONTABIL_TPO_FILIAL WHERE CODOPER = '%1' ORDER BY CODEMPRESA)")
                   .arg(QString::fromLatin1(codigo)))
      .toString();
  };
  TContasFilialTipoOP a;
  preencheGrade(a);
  for (const char* modo : {"I", "A"}) {
    TTransacao t(conexao());
    EXPECT_TRUE(a.FGravaContasPorFilial(conexao(), "1", QString::fromLatin1(modo), "4"));
    t.confirmar();
    EXPECT_EQ(ids("001"), "01:1,02:2") << modo;
  }

  TConexaoBanco outra(TTipoConexao::DbExpress, "CnTcOutra");
  outra.setCaminhoBanco(caminhoBanco());
  outra.setUsuario(teste::usuarioBanco());
  outra.setSenha(teste::senhaBanco());
  outra.conectar();
  TContasFilialTipoOP b, c;
  preencheGrade(b);
  preencheGrade(c);
  {
    TTransacao tb(conexao());
    TTransacao tc(&outra);
    EXPECT_TRUE(b.FGravaContasPorFilial(conexao(), "2", "I", "4"));
    EXPECT_TRUE(c.FGravaContasPorFilial(&outra, "3", "I", "4"));
    tb.confirmar();
    tc.confirmar();
  }
  EXPECT_EQ(ids("002"), "01:3,02:4");
  EXPECT_EQ(ids("003"), "01:3,02:4");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACONTABIL_TPO_FILIAL"), 6);
  outra.desconectar();
}

TEST_F(TcTipoOperacao, DaoListaVaziaEFalhasComOsTextosDaTabela)
{
  TContacontabil_tpo_filialDao dao(conexao());
  TColContacontabil_tpo_filial lista{TContacontabil_tpo_filial{}};
  EXPECT_FALSE(dao.Listar("   ", lista));
  EXPECT_TRUE(lista.isEmpty());
  TContacontabil_tpo_filial r;
  r.ID = 1;
  r.CODEMPRESA = "01";
  r.CODOPER = "001";
  r.CONTACONTABIL = "X";
  EXPECT_TRUE(dao.GravarLista({r, r}, true));  // update-or-insert on branch and code
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTACONTABIL_TPO_FILIAL"), 1);
  const QString msg = mensagemDe([&] { dao.Gravar(r); });
  EXPECT_TRUE(msg.startsWith("Ocorreu um erro ao tentar inserir os dados da TContacontabil_tpo_filialDao.\rMotivo: "))
    << msg.toStdString();
}

// ------------------------------------------------------------------ cash and card options

TEST_F(TcTipoOperacao, CaixasDeAdministradoraEFinanceiraSeExcluem)
{
  abreTipos();
  bt("BtInc")->click();
  novasMensagens();
  TCaixaCartaoTipoOP* cc = j()->caixaCartao();
  j()->PageControl1->setCurrentWidget(j()->TabInt);  // the integration tab, where the boxes are
  j()->ckAdmCart->setChecked(true);
  EXPECT_EQ(j()->CodFinanceiraAdmCart->maxLength(), 4);
  EXPECT_EQ(cc->sqlLista(), "Select Codigo, Nome From CartCon  Order By Nome");
  EXPECT_EQ(j()->MostraFinanceiraAdmCart->count(), 1);
  j()->CodFinanceiraAdmCart->setText("3");
  teclaEm(j()->CodFinanceiraAdmCart, Qt::Key_Return);
  EXPECT_EQ(j()->CodFinanceiraAdmCart->text(), "0003");
  EXPECT_EQ(j()->MostraFinanceiraAdmCart->KeyValue().toString(), "0003");

  j()->ckFinanceira->setChecked(true);
  EXPECT_FALSE(j()->ckAdmCart->isChecked());
  EXPECT_TRUE(j()->ckFinanceira->isChecked());
  EXPECT_EQ(j()->CodFinanceiraAdmCart->text(), "");
  EXPECT_EQ(j()->CodFinanceiraAdmCart->maxLength(), 2);
  EXPECT_EQ(cc->sqlLista(),
            "Select CodFinanceira as Codigo, Descricao as Nome From Financeira  Order By Descricao");
  j()->CodFinanceiraAdmCart->setText("7");
  teclaEm(j()->CodFinanceiraAdmCart, Qt::Key_Return);
  EXPECT_EQ(j()->CodFinanceiraAdmCart->text(), "07");

  // Leaving the boxes with one checked: the option goes to "never" and hides the code.
  j()->OpcaoIntegracaoFinanceiraAdmCart->setItemIndex(1);
  EXPECT_FALSE(j()->CodFinanceiraAdmCart->isHidden());
  teste::saiDe(j()->ckFinanceira);
  EXPECT_EQ(j()->OpcaoIntegracaoFinanceiraAdmCart->ItemIndex(), 0);
  EXPECT_TRUE(j()->CodFinanceiraAdmCart->isHidden());
  EXPECT_TRUE(j()->MostraFinanceiraAdmCart->isHidden());
  EXPECT_TRUE(cc->lbFinAdm->isHidden());
  EXPECT_EQ(j()->CodFinanceiraAdmCart->text(), "");

  // With neither checked the code is cleared and the list closed.
  j()->ckFinanceira->setChecked(false);
  teste::saiDe(j()->ckFinanceira);
  EXPECT_EQ(cc->sqlLista(), "");
  EXPECT_EQ(j()->MostraFinanceiraAdmCart->count(), 0);
}

struct TcCasoCaixa {
  const char* modo;       // "I" or "A"
  bool pdvDetalhado;      // the type is the terminal's and closing is detailed
  int intCxaAntes;
  int contaAntes;
  int escolha;            // the item of "Integração com o Caixa" clicked
  int intCxaDepois;
  int contaDepois;        // 0 "Sim", 1 "Não"
  bool aviso;
};

class TcRegraCaixa : public TcTipoOperacao, public ::testing::WithParamInterface<TcCasoCaixa> {};

TEST_P(TcRegraCaixa, IntegracaoComCaixaEContaObrigatoria)
{
  const TcCasoCaixa& c = GetParam();
  insereTipo("005", "5");
  if (contagem("SELECT COUNT(*) FROM PARAFAT") == 0) executar("INSERT INTO PARAFAT (TPOPPAD) VALUES (NULL)");
  if (contagem("SELECT COUNT(*) FROM PARACXA") == 0) executar("INSERT INTO PARACXA (TIPOFECHAMENTO) VALUES (NULL)");
  executar("UPDATE PARAFAT SET TPOPPAD = '005'");
  executar(QStringLiteral("UPDATE PARACXA SET TIPOFECHAMENTO = '%1'").arg(c.pdvDetalhado ? "1" : "0"));
  abreTipos();
  if (QString(c.modo) == "A") {
    consulta("005");
    altera();
  } else {
    bt("BtInc")->click();
    j()->CodOper->setText("005");
    novasMensagens();
  }
  j()->IntCxa->setItemIndex(c.intCxaAntes);
  j()->InfContaCxa->setItemIndex(c.contaAntes);
  j()->IntCxa->setEnabled(true);
  j()->IntCxa->botao(c.escolha)->setEnabled(true);
  j()->IntCxa->botao(c.escolha)->click();
  EXPECT_EQ(j()->IntCxa->ItemIndex(), c.intCxaDepois);
  EXPECT_EQ(j()->InfContaCxa->ItemIndex(), c.contaDepois);
  const QStringList m = novasMensagens();
  if (c.aviso)
    EXPECT_EQ(m, QStringList{"O tipo de operação do PDV não pode integrar com caixa, devido ao sistema estar "
                             "\rconfigurado para utilizar fechamento detalhado nos parâmetros do caixa."});
  else
    EXPECT_EQ(m, QStringList());
}

INSTANTIATE_TEST_SUITE_P(
  Casos, TcRegraCaixa,
  ::testing::Values(TcCasoCaixa{"A", true, 0, 0, 1, 0, 1, true}, TcCasoCaixa{"A", true, 0, 0, 2, 0, 1, true},
                    TcCasoCaixa{"I", true, 0, 1, 1, 1, 0, false}, TcCasoCaixa{"A", false, 0, 1, 1, 1, 0, false},
                    TcCasoCaixa{"A", false, 1, 0, 0, 0, 1, false}, TcCasoCaixa{"A", false, 0, 1, 2, 2, 1, false},
                    TcCasoCaixa{"A", false, 0, 0, 2, 2, 0, false}));

TEST_F(TcTipoOperacao, SempreIntegraExigeContaCaixa)
{
  insereTipo("005", "5");
  abreTipos();
  consulta("005");
  altera();
  j()->IntCxa->setItemIndex(1);
  j()->InfContaCxa->setItemIndex(0);
  j()->InfContaCxa->setEnabled(true);
  j()->InfContaCxa->botao(1)->setEnabled(true);
  j()->InfContaCxa->botao(1)->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{"Você escolheu sempre integrar com caixa, portanto a conta caixa deve ser obrigatória."});
  EXPECT_EQ(j()->InfContaCxa->ItemIndex(), 0);
  // Integrating on confirmation lets the account be optional.
  j()->IntCxa->setItemIndex(2);
  j()->InfContaCxa->botao(1)->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(j()->InfContaCxa->ItemIndex(), 1);
}

// The cash groups follow each other whatever moves them, the program included:
// a type shown keeps the stored choice of both, and the cash integration put
// back to "Nunca Integra" when the fields are cleared takes the required
// account to "Não" with it.
TEST_F(TcTipoOperacao, GruposDeCaixaReagemTambemAoPrograma)
{
  insereTipo("005", "5");
  executar("UPDATE CDOPERC SET INTCXA = '2', INFCONTACXA = 'N' WHERE CODOPER = '005'");
  insereTipo("006", "5");
  executar("UPDATE CDOPERC SET INTCXA = '2', INFCONTACXA = 'S' WHERE CODOPER = '006'");
  abreTipos();
  consulta("005");
  ASSERT_TRUE(j()->RegistroSelecionado()) << novasMensagens().join('|').toStdString();
  EXPECT_EQ(j()->IntCxa->ItemIndex(), 1);
  EXPECT_EQ(j()->InfContaCxa->ItemIndex(), 1);
  bt("BtProximo")->click();
  EXPECT_EQ(j()->CodOper->text(), "006");
  EXPECT_EQ(j()->IntCxa->ItemIndex(), 1);
  EXPECT_EQ(j()->InfContaCxa->ItemIndex(), 0);
  bt("BtCancelar")->click();
  EXPECT_EQ(j()->IntCxa->ItemIndex(), 0);
  EXPECT_EQ(j()->InfContaCxa->ItemIndex(), 1);
  EXPECT_EQ(novasMensagens(), QStringList());
}

// "Dados Iniciais" shown by the user during an alteration puts the focus on
// the description; in Consulta it leaves the focus where it was.
TEST_F(TcTipoOperacao, DadosIniciaisNaAlteracaoFocaADescricao)
{
  insereTipo("005", "5");
  abreTipos();
  consulta("005");
  ASSERT_TRUE(j()->RegistroSelecionado()) << novasMensagens().join('|').toStdString();
  QTabBar* abas = j()->PageControl1->tabBar();
  const int dados = j()->PageControl1->indexOf(j()->TabDadInic);
  const int outra = dados == 0 ? 1 : 0;
  const auto clicaAba = [&](int indice) {
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(indice).center());
    processa();
  };
  clicaAba(outra);
  clicaAba(dados);
  EXPECT_NE(QApplication::focusWidget(), j()->Descricao);
  altera();
  ASSERT_EQ(j()->Opcao(), "A");
  ASSERT_TRUE(j()->Descricao->isEnabled());
  clicaAba(outra);
  EXPECT_NE(QApplication::focusWidget(), j()->Descricao);
  clicaAba(dados);
  EXPECT_EQ(QApplication::focusWidget(), j()->Descricao);
}

} // namespace
