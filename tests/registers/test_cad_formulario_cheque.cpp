// The cheque form layout register on a real database: the bank code's check
// with its messages, the idle state and the modes by access level, the search
// grid, Esc, and inclusion, alteration and deletion of layouts; an empty code
// never reaches the table, and an alteration writes only the row of the bank
// whose values are on screen, as the database holds it.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UNumEdit.h"
#include "registers/formcheque/UFCadForCh.h"
#include "registers/master/UFrmCadastro.h"
#include <QAbstractItemView>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The layout of bank 0001 and of bank 0341, column by column as the window orders them.
const char* const kFcLinha0001 = "66:80:1:60:2:5:1:5:1:3:2:30:0:45:0:50:0:70";
const char* const kFcLinha0341 = "70:90:2:62:3:6:1:6:1:4:2:31:0:46:0:51:0:71";

class FcCadastro : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* t : {"insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO UM')",
                          "insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BANCO DOIS')",
                          "insert into BANCOS (CODBANCO, NOMEBANCO) values ('0341', 'BANCO TRES')"}) {
      executar(QString::fromLatin1(t));
    }
    fcInsere("0001", kFcLinha0001);
    fcInsere("0341", kFcLinha0341);
  }
  void fcInsere(const char* banco, const char* linha)
  {
    QStringList colunas{"CODBANCO"};
    QStringList valores{QStringLiteral("'%1'").arg(QString::fromLatin1(banco))};
    const QStringList numeros = QString::fromLatin1(linha).split(u':');
    for (int i = 0; i < TFCadForCh::camposNumero().size(); ++i) {
      colunas << QString::fromLatin1(TFCadForCh::camposNumero()[i].coluna);
      valores << numeros[i];
    }
    executar(QStringLiteral("insert into CADCHEQ (%1) values (%2)").arg(colunas.join(u','), valores.join(u',')));
  }
  // The layout stored for a bank, as "n:n:...", in the window's order; empty without a row.
  QString fcLinha(const char* banco)
  {
    QStringList partes;
    for (const auto& c : TFCadForCh::camposNumero()) partes << QString::fromLatin1(c.coluna);
    return valor(QStringLiteral("select %1 from CADCHEQ where CODBANCO = '%2'")
                   .arg(partes.join(QStringLiteral(" || ':' || ")), QString::fromLatin1(banco)))
      .toString();
  }
  // The layout the fields show, in the same form.
  QString fcTela()
  {
    QStringList partes;
    for (const auto& c : TFCadForCh::camposNumero()) partes << QString::number(qRound(fcNum(c.nome)->Value()));
    return partes.join(u':');
  }
  TFCadForCh* fcAbre() { return abre<TFCadForCh>([] { return FJanelaUnica<TFCadForCh>(); }); }
  TFCadForCh* j() const { return static_cast<TFCadForCh*>(janela.data()); }
  TNumEdit* fcNum(const char* nome) const { return janela->findChild<TNumEdit*>(QString::fromLatin1(nome)); }
  TComboLookup* fcLista() const { return janela->findChild<TComboLookup*>(QStringLiteral("MostraBanco")); }
  // The text typed in the bank code, left with Enter.
  void fcCodigo(const QString& texto)
  {
    ed("CodBanco")->setFocus();
    ed("CodBanco")->setText(texto);
    tecla(Qt::Key_Return, "\r");
  }
  // Whether every field (bank, list, numbers) is enabled (1), disabled (0) or mixed (-1).
  int fcCamposHabilitados() const
  {
    QList<bool> estados{ed("CodBanco")->isEnabled(), fcLista()->isEnabled()};
    for (const auto& c : TFCadForCh::camposNumero()) estados << fcNum(c.nome)->isEnabled();
    if (!estados.contains(false)) return 1;
    if (!estados.contains(true)) return 0;
    return -1;
  }
  bool fcCamposVazios() const
  {
    if (!ed("CodBanco")->text().isEmpty() || fcLista()->KeyValue().isValid()) return false;
    for (const auto& c : TFCadForCh::camposNumero())
      if (!fcNum(c.nome)->text().isEmpty()) return false;
    return true;
  }
  // Values typed into every number field: base, base+1, ...
  void fcPreenche(int base)
  {
    int v = base;
    for (const auto& c : TFCadForCh::camposNumero()) fcNum(c.nome)->setValue(v++);
  }
  static QString fcSequencia(int base)
  {
    QStringList r;
    for (int i = 0; i < TFCadForCh::camposNumero().size(); ++i) r << QString::number(base + i);
    return r.join(u':');
  }
  int fcLinhas() { return contagem("select count(*) from CADCHEQ"); }
  // Opens the grid and takes its row of a bank with Enter.
  void fcNavega(const char* banco)
  {
    bt("BtPesq")->click();
    TGradeDados* g = j()->grade();
    ASSERT_TRUE(g->isVisible());
    for (int i = 0; i < g->dados()->RecordCount(); ++i)
      if (g->dados()->valor(i, "CODBANCO").toString() == QString::fromLatin1(banco)) g->setRegistroAtual(i);
    teclaEm(g, Qt::Key_Return, "\r");
  }
  const QStringList fcBotoes{"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtCancelar", "BtSair"};
};

// ------------------------------------------------------------------ the key check

// One code typed in a mode and left with Enter: the boxes shown (the answer
// to the deletion question, when one comes), the code left in the field and
// the field focused.
struct TFcCaso {
  const char* modo;
  const char* codigo;
  std::vector<const char*> mensagens;
  const char* codigoFinal;
  const char* foco;
  bool resposta = false;
};

class FcChecagens : public FcCadastro, public ::testing::WithParamInterface<TFcCaso> {};

TEST_P(FcChecagens, MensagemCodigoEFoco)
{
  const TFcCaso& c = GetParam();
  fcAbre();
  novasMensagens();
  mensagens->responder(c.resposta);
  bt(c.modo)->click();
  fcCodigo(QString::fromUtf8(c.codigo));
  QStringList esperadas;
  for (const char* m : c.mensagens) esperadas << QString::fromUtf8(m);
  EXPECT_EQ(novasMensagens(), esperadas);
  EXPECT_EQ(ed("CodBanco")->text(), QString::fromLatin1(c.codigoFinal));
  if (c.foco) EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.foco));
  // No check writes anything.
  EXPECT_EQ(fcLinha("0001"), kFcLinha0001);
  EXPECT_EQ(fcLinha("0341"), kFcLinha0341);
  EXPECT_EQ(fcLinhas(), 2);
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, FcChecagens,
  ::testing::Values(
    TFcCaso{"BtInc", "9", {"Código Inválido !"}, "", "CodBanco"},
    TFcCaso{"BtAlt", "x1", {"Código Inválido !"}, "", "CodBanco"},
    TFcCaso{"BtInc", "1", {"Formulário de Cheque Já Cadastrado !"}, "", "CodBanco"},
    TFcCaso{"BtInc", "237", {}, "0237", "VerForm"},
    TFcCaso{"BtAlt", "237", {"Formulário de cheque  não cadastrado !"}, "", "CodBanco"},
    TFcCaso{"BtCons", "237", {"Formulário de cheque  não cadastrado !"}, "", "CodBanco"},
    TFcCaso{"BtExc", "237", {"Formulário de cheque  não cadastrado !"}, "", "CodBanco"},
    TFcCaso{"BtAlt", "1", {}, "0001", "VerForm"},
    TFcCaso{"BtAlt", "", {}, "", nullptr},
    // Deleting by the typed code ends with the warning whatever the answer.
    TFcCaso{"BtExc", "1", {"Confirma Exclusão deste Formulário de cheque ?", "Formulário de cheque  não cadastrado !"},
            "", "CodBanco", false}));

TEST_F(FcCadastro, ChecagemAceitaDesabilitadoERecusaEmSilencioParaSairECancelar)
{
  fcAbre();
  // Idle: the code is disabled, there is nothing to check.
  EXPECT_FALSE(ed("CodBanco")->isEnabled());
  // An unknown code left for "Cancelar" or "Sair" checks nothing.
  teste::clica(bt("BtInc"));
  ed("CodBanco")->setFocus();
  digita("9");
  teste::clica(bt("BtCancelar"));
  EXPECT_EQ(novasMensagens(), QStringList());
  teste::clica(bt("BtInc"));
  ed("CodBanco")->setFocus();
  digita("9");
  teste::clica(bt("BtSair"));
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(FcCadastro, ConsultaMostraONavegaEAplicaDireitos)
{
  fcAbre();
  bt("BtCons")->click();
  fcCodigo("341");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(fcTela(), kFcLinha0341);
  EXPECT_EQ(fcLista()->KeyValue().toString(), "0341");
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_EQ(fcCamposHabilitados(), 0);
  EXPECT_EQ(habilitados(fcBotoes), (QStringList{"BtAlt", "BtExc", "BtCancelar", "BtSair"}));
}

// ------------------------------------------------------------------ idle state and modes

struct TFcNivel {
  const char* nivel;
  std::vector<const char*> ociosos;
};

class FcNiveis : public FcCadastro, public ::testing::WithParamInterface<TFcNivel> {};

TEST_P(FcNiveis, OciosoPorNivelENavegacao)
{
  nivel = QString::fromLatin1(GetParam().nivel);
  fcAbre();
  QStringList esperados;
  for (const char* b : GetParam().ociosos) esperados << QString::fromLatin1(b);
  EXPECT_EQ(habilitados(fcBotoes), esperados);
  EXPECT_TRUE(niveisPedidos.contains("FCADFORCH"));
  EXPECT_EQ(fcCamposHabilitados(), 0);
  EXPECT_EQ(j()->statusTexto(1), "");
  // Browsing a row applies the record rights: Excluir only at level "3".
  fcNavega("0001");
  EXPECT_EQ(fcTela(), kFcLinha0001);
  EXPECT_EQ(bt("BtAlt")->isEnabled(), nivel != "1");
  EXPECT_EQ(bt("BtExc")->isEnabled(), nivel == "3");
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_TRUE(bt("BtCancelar")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, FcNiveis,
  ::testing::Values(TFcNivel{"3", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtSair"}},
                    TFcNivel{"2", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtOk", "BtSair"}},
                    TFcNivel{"1", {"BtCons", "BtPesq", "BtOk", "BtSair"}}));

TEST_F(FcCadastro, ConfirmarSemModoNadaFaz)
{
  fcAbre();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_EQ(fcLinhas(), 2);
}

TEST_F(FcCadastro, CadaModoAbreOsCamposVaziosNoBanco)
{
  fcAbre();
  const std::vector<std::pair<const char*, const char*>> modos = {
    {"BtInc", "Inclusão"}, {"BtAlt", "Alteração"}, {"BtExc", "Exclusão"}, {"BtCons", "Consulta"}};
  for (const auto& [botao, status] : modos) {
    SCOPED_TRACE(botao);
    bt(botao)->click();
    EXPECT_EQ(j()->statusTexto(), QString::fromUtf8(status));
    EXPECT_EQ(habilitados(fcBotoes), (QStringList{"BtOk", "BtCancelar", "BtSair"}));
    EXPECT_EQ(fcCamposHabilitados(), 1);
    EXPECT_TRUE(fcCamposVazios());
    EXPECT_EQ(foco(), ed("CodBanco"));
    // Cancelar: back to idle, Confirmar disabled, Incluir focused.
    bt("BtCancelar")->click();
    EXPECT_EQ(habilitados(fcBotoes), (QStringList{"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtSair"}));
    EXPECT_EQ(fcCamposHabilitados(), 0);
    EXPECT_EQ(foco(), bt("BtInc"));
  }
}

TEST_F(FcCadastro, TeclasDeFuncaoEscESeta)
{
  fcAbre();
  bt("BtInc")->setFocus();
  tecla(Qt::Key_F6);
  EXPECT_EQ(j()->Opcao(), "");
  tecla(Qt::Key_F2);
  EXPECT_EQ(j()->Opcao(), "I");
  fcCodigo("237");
  EXPECT_EQ(foco(), fcNum("VerForm"));
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(foco(), fcNum("HorForm"));
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), fcNum("VerForm"));
  // Esc during an operation cancels it; a second Esc closes the window.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_TRUE(fcCamposVazios());
  EXPECT_EQ(fcCamposHabilitados(), 0);
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_EQ(foco(), bt("BtInc"));
  EXPECT_TRUE(janela->isVisible());
  tecla(Qt::Key_F5);
  EXPECT_EQ(j()->statusTexto(), "Consulta");
  tecla(Qt::Key_Escape);
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(!janela || !janela->isVisible());
  EXPECT_EQ(fcLinhas(), 2);
}

TEST_F(FcCadastro, EscNaListaAbertaLimpaOBanco)
{
  fcAbre();
  bt("BtInc")->click();
  fcCodigo("237");
  fcLista()->setFocus();
  fcLista()->showPopup();
  processa();
  QAbstractItemView* v = fcLista()->view();
  ASSERT_TRUE(v->isVisible());
  teclaEm(v, Qt::Key_Escape);
  processa();
  EXPECT_EQ(ed("CodBanco")->text(), "");
  EXPECT_FALSE(fcLista()->KeyValue().isValid());
  EXPECT_EQ(foco(), ed("CodBanco"));
  // The operation goes on.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_TRUE(janela->isVisible());
}

TEST_F(FcCadastro, PesquisaMostraOsBancosEEscVoltaAoOcioso)
{
  fcAbre();
  tecla(Qt::Key_F8);
  TGradeDados* g = j()->grade();
  ASSERT_TRUE(g->isVisible());
  EXPECT_EQ(foco(), g);
  EXPECT_EQ(j()->statusTexto(), "Pesquisa");
  ASSERT_EQ(g->dados()->RecordCount(), 2);
  EXPECT_EQ(g->dados()->valor(1, "CODBANCO").toString(), "0341");
  EXPECT_EQ(g->dados()->valor(1, "NOMEBANCO").toString(), "BANCO TRES");
  // Typing does not search.
  g->setRegistroAtual(0);
  teclaEm(g, Qt::Key_3, "3");
  EXPECT_EQ(g->registroAtual(), 0);
  teclaEm(g, Qt::Key_Escape);
  EXPECT_FALSE(g->isVisible());
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(habilitados(fcBotoes), (QStringList{"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtSair"}));
  // Browsing, then Esc: back to idle (no operation was closed).
  fcNavega("0341");
  EXPECT_EQ(j()->Opcao(), "P");
  EXPECT_EQ(fcTela(), kFcLinha0341);
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(j()->RegistroSelecionado());
  EXPECT_TRUE(fcCamposVazios());
  EXPECT_TRUE(janela->isVisible());
}

// ------------------------------------------------------------------ inclusion

TEST_F(FcCadastro, InclusaoGravaEFicaEmInclusao)
{
  fcAbre();
  bt("BtInc")->click();
  fcCodigo("237");
  EXPECT_EQ(fcLista()->KeyValue().toString(), "0237");
  fcPreenche(10);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(fcLinha("0237"), fcSequencia(10));
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_TRUE(fcCamposVazios());
  EXPECT_EQ(fcCamposHabilitados(), 1);
  EXPECT_EQ(foco(), ed("CodBanco"));
  // The same bank again is refused and nothing is stored.
  fcCodigo("237");
  EXPECT_EQ(novasMensagens(), QStringList{"Formulário de Cheque Já Cadastrado !"});
  EXPECT_EQ(fcLinhas(), 3);
}

TEST_F(FcCadastro, InclusaoDeOutroUsuarioNoMeioTempoNaoSobrescreve)
{
  fcAbre();
  bt("BtInc")->click();
  fcCodigo("237");
  fcPreenche(10);
  ed("CodBanco")->setText("237");
  // Typed without Enter; meanwhile another workstation stores the same bank.
  fcInsere("0237", kFcLinha0341);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Formulário de Cheque Já Cadastrado !"});
  EXPECT_EQ(fcLinha("0237"), kFcLinha0341);
}

// ------------------------------------------------------------------ alteration

TEST_F(FcCadastro, AlteracaoPeloCodigoGravaEVoltaAAlteracao)
{
  fcAbre();
  bt("BtAlt")->click();
  fcCodigo("1");
  EXPECT_EQ(fcTela(), kFcLinha0001);
  EXPECT_EQ(fcCamposHabilitados(), 1);
  fcPreenche(20);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(fcLinha("0001"), fcSequencia(20));
  EXPECT_EQ(fcLinha("0341"), kFcLinha0341);
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_TRUE(fcCamposVazios());
  EXPECT_EQ(foco(), ed("CodBanco"));
}

TEST_F(FcCadastro, AlteracaoNavegandoGravaEFicaNoRegistro)
{
  fcAbre();
  fcNavega("0341");
  bt("BtAlt")->click();
  EXPECT_EQ(j()->statusTexto(), "Alteração");
  EXPECT_FALSE(ed("CodBanco")->isEnabled());
  EXPECT_TRUE(fcNum("VerForm")->isEnabled());
  EXPECT_EQ(foco(), fcNum("VerForm"));
  fcPreenche(30);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(fcLinha("0341"), fcSequencia(30));
  EXPECT_EQ(fcLinha("0001"), kFcLinha0001);
  EXPECT_EQ(fcTela(), fcSequencia(30));
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_EQ(habilitados(fcBotoes), (QStringList{"BtAlt", "BtExc", "BtCancelar", "BtSair"}));
}

// Another bank's code typed over the one shown, without Enter: that bank's
// own layout comes on screen and nothing is written.
TEST_F(FcCadastro, CodigoDeOutroBancoNaAlteracaoGravaATelaNoFormularioDesseBanco)
{
  fcAbre();
  bt("BtAlt")->click();
  fcCodigo("1");
  fcPreenche(40);
  const QString tela = fcTela();
  // Another bank's code typed over the one shown: the values on screen are
  // stored in the layout of the bank typed last; the first bank keeps its own.
  ed("CodBanco")->setText("341");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(fcLinha("0341"), tela);
  EXPECT_EQ(fcLinha("0001"), kFcLinha0001);
}

TEST_F(FcCadastro, AlteracaoRecusaLinhaMudadaOuExcluidaPorOutroUsuario)
{
  fcAbre();
  bt("BtAlt")->click();
  fcCodigo("1");
  fcPreenche(50);
  executar("update CADCHEQ set LARGURAFOR = 132 where CODBANCO = '0001'");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{msgformcheque::kAlteradoPorOutro});
  EXPECT_EQ(valor("select LARGURAFOR from CADCHEQ where CODBANCO = '0001'").toInt(), 132);
  EXPECT_EQ(fcNum("HorForm")->Value(), 132.0);
  EXPECT_EQ(j()->Opcao(), "A");

  // Browsing: the row removed meanwhile is not recreated.
  bt("BtCancelar")->click();
  fcNavega("0341");
  bt("BtAlt")->click();
  fcPreenche(60);
  executar("delete from CADCHEQ where CODBANCO = '0341'");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{msgformcheque::kExcluidoPorOutro});
  EXPECT_EQ(fcLinha("0341"), "");
  EXPECT_EQ(fcLinhas(), 1);
  EXPECT_FALSE(j()->RegistroSelecionado());
}

// ------------------------------------------------------------------ empty code

// Confirmar with no bank code: refused, whichever row the table stands on.
class FcCodigoVazio : public FcCadastro, public ::testing::WithParamInterface<const char*> {};

TEST_P(FcCodigoVazio, ConfirmarRecusaENadaMuda)
{
  fcAbre();
  bt(GetParam())->click();
  // A row was shown (and the table moved to it) before the code was erased.
  if (QString::fromLatin1(GetParam()) == u"BtAlt") fcCodigo("341");
  ed("CodBanco")->clear();
  fcPreenche(70);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{msgformcheque::kBancoBranco});
  EXPECT_EQ(foco(), ed("CodBanco"));
  EXPECT_EQ(fcLinhas(), 2);
  EXPECT_EQ(fcLinha("0001"), kFcLinha0001);
  EXPECT_EQ(fcLinha("0341"), kFcLinha0341);
}

INSTANTIATE_TEST_SUITE_P(Modos, FcCodigoVazio, ::testing::Values("BtInc", "BtAlt", "BtExc"));

// ------------------------------------------------------------------ deletion

TEST_F(FcCadastro, ExclusaoNavegandoMostraOSeguinte)
{
  fcInsere("0237", kFcLinha0001);
  fcAbre();
  fcNavega("0001");
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{msgformcheque::kConfirmaExclusao});
  EXPECT_EQ(fcLinha("0001"), "");
  EXPECT_EQ(fcLinhas(), 2);
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_EQ(ed("CodBanco")->text(), "0237");
  // Refused: the row stays on screen.
  mensagens->responder(false);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{msgformcheque::kConfirmaExclusao});
  EXPECT_EQ(fcLinhas(), 2);
  EXPECT_EQ(ed("CodBanco")->text(), "0237");
  EXPECT_FALSE(bt("BtOk")->isEnabled());
}

TEST_F(FcCadastro, ExclusaoPeloCodigoTerminaComAvisoEContinuaEmExclusao)
{
  fcAbre();
  bt("BtExc")->click();
  mensagens->responder(true);
  fcCodigo("341");
  EXPECT_EQ(novasMensagens(), (QStringList{msgformcheque::kConfirmaExclusao, msgformcheque::kNaoCadastrado}));
  EXPECT_EQ(fcLinha("0341"), "");
  EXPECT_EQ(fcLinha("0001"), kFcLinha0001);
  EXPECT_EQ(j()->Opcao(), "E");
  EXPECT_TRUE(fcCamposVazios());
  EXPECT_EQ(fcCamposHabilitados(), 1);
  EXPECT_EQ(foco(), ed("CodBanco"));
}

TEST_F(FcCadastro, ExclusaoDaUltimaLinhaNavegandoAvisaQueNaoHaRegistros)
{
  executar("delete from CADCHEQ where CODBANCO = '0001'");
  fcAbre();
  fcNavega("0341");
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(fcLinhas(), 0);
  EXPECT_TRUE(fcCamposVazios());
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{msgformcheque::kSemRegistros});
}

} // namespace
