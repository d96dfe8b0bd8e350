// The register window pattern, driven through the supplier-type register:
// access levels, modes, the key check, next code, browsing, the search grid,
// function keys, deletion, integration and audit rows in one transaction with
// the row, and the printed list.
#include "UApoioCadastros.h"
#include "UApoioCadastrosSimples.h"
#include "UCliqueUsuario.h"
#include "UEstadosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/sessao/USessao.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/master/UCadTipFor.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QDesktopServices>
#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>
#include <QDate>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The order matters. habilitados is compared with QStringList values, and that comparison is
// order-sensitive, so every expected list has to name its buttons in the sequence asked for. Level
// "3" uses this same list as its expected value, since all six operations are open there.
const QStringList kOperacoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"};

// Tests drive the window through its buttons and keys, then check both the screen and the stored
// rows. The rows come from plain SQL, so what the window writes can be told apart from what was
// there before.
class CadastroPadrao : public TesteCadastro {
protected:
  TCadTipFor* abreTipFor() { return abre<TCadTipFor>([] { return FJanelaUnica<TCadTipFor>(); }); }
  // The cast is unchecked, so it holds only for tests that opened a TCadTipFor. janela turns false
  // once the window is deleted, and the result must not be used after that.
  TCadTipFor* j() const { return static_cast<TCadTipFor*>(janela.data()); }
  // Goes straight to the table and so leaves no MVINTEG row: whatever mvinteg() returns later was
  // written by the window. Both values are pasted between apostrophes and must not contain one.
  // Codes are given with their three digits, the form the window stores.
  void tipo(const QString& codigo, const QString& descricao)
  {
    executar(QStringLiteral("insert into TIPOFOR (CODTIPO, DESCTIPO) values ('%1', '%2')").arg(codigo, descricao));
  }
  // Code order and description order differ. By code the rows run MATERIAL, SERVICOS, ALUGUEL,
  // MANUTENCAO; by description they run 003, 004, 001, 002. Grid positions therefore don't match
  // code positions, and tests that use row numbers depend on these exact texts.
  void tiposPadrao()
  {
    tipo("001", "MATERIAL");
    tipo("002", "SERVICOS");
    tipo("003", "ALUGUEL");
    tipo("004", "MANUTENCAO");
  }
  // Consulta of a code typed and confirmed with Enter: the row on display.
  void consulta(const QString& codigo)
  {
    // The window must be idle here. With a row on display or another mode open, BtCons is disabled
    // and click() on a disabled button does nothing, which is why some tests press BtCancelar
    // first.
    bt("BtCons")->click();
    ed("CodTipo")->setText(codigo);
    // Enter is what runs the key check. It completes the code to three digits, so "2" finds row
    // 002, and then puts the row on display with its fields locked.
    tecla(Qt::Key_Return, "\r");
  }
  // One "action:table:key" item per integration row, joined by commas, such as "E:TIPOFOR:003"
  // after a deletion. With no rows the aggregate is null and the result is an empty string.
  QString mvinteg() { return valor("select list(ACAO || ':' || TABELA || ':' || CHAVE, ',') from MVINTEG").toString(); }
};

// ------------------------------------------------------------------ levels

struct TCasoNivel {
  const char* nivel;
  QStringList ocioso;      // operation buttons enabled when idle
  // An empty string, not a null pointer, means that focus is not checked; the test reads the first
  // character to decide.
  const char* foco;        // focused button when idle
  QStringList exibindo;    // Alteração / Exclusão enabled with a row on display
};

class NiveisDeAcesso : public CadastroPadrao, public ::testing::WithParamInterface<TCasoNivel> {};

TEST_P(NiveisDeAcesso, BotoesPorNivel)
{
  const TCasoNivel c = GetParam();
  tiposPadrao();
  // Has to be set before the window opens, because the idle state that enables the buttons is
  // built from it.
  nivel = QString::fromLatin1(c.nivel);
  abreTipFor();
  EXPECT_TRUE(niveisPedidos.contains("CADTIPFOR"));
  EXPECT_EQ(habilitados(kOperacoes), c.ocioso);
  if (*c.foco) EXPECT_EQ(foco(), bt(c.foco));
  // At level "0" even BtSair is disabled and BtCons cannot be pressed, so the part that puts a row
  // on display would have nothing to work with.
  if (nivel == "0") {
    EXPECT_FALSE(bt("BtSair")->isEnabled());
    return;
  }
  EXPECT_TRUE(habilitados({"BtOk", "BtCancelar", "BtAnterior", "BtProximo"}).isEmpty());
  consulta("2");
  ASSERT_TRUE(j()->RegistroSelecionado());
  // Each level narrows what can be done with the row shown: both buttons at "3", only BtAlt at
  // "2", neither at "1". Browsing, Cancelar and Sair stay open at all three.
  EXPECT_EQ(habilitados({"BtAlt", "BtExc"}), c.exibindo);
  EXPECT_EQ(habilitados({"BtAnterior", "BtProximo", "BtCancelar", "BtSair"}),
            QStringList({"BtAnterior", "BtProximo", "BtCancelar", "BtSair"}));
}

// Level "2" loses only BtExc. Level "1" keeps BtCons and BtPesq, and since BtInc is disabled there
// the idle focus moves to BtCons. Level "0" has no button to focus.
INSTANTIATE_TEST_SUITE_P(
  Tabela, NiveisDeAcesso,
  ::testing::Values(TCasoNivel{"3", kOperacoes, "BtInc", {"BtAlt", "BtExc"}},
                    TCasoNivel{"2", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}, "BtInc", {"BtAlt"}},
                    TCasoNivel{"1", {"BtCons", "BtPesq"}, "BtCons", {}},
                    TCasoNivel{"0", {}, "", {}}));

TEST_F(CadastroPadrao, CancelarDeUmaInclusaoVoltaAoOciosoComABarraVazia)
{
  nivel = "2";
  abreTipFor();
  bt("BtInc")->click();
  EXPECT_EQ(j()->statusTexto(), "Inclusão");
  bt("BtCancelar")->click();
  EXPECT_EQ(j()->statusTexto(), "");
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_FALSE(ed("CodTipo")->isEnabled());
  EXPECT_EQ(ed("CodTipo")->text(), "");
  EXPECT_EQ(habilitados(kOperacoes), QStringList({"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}));
}

// ------------------------------------------------------------------ inclusion and next code

TEST_F(CadastroPadrao, InclusaoPropoeOProximoCodigoEFicaEmInclusao)
{
  abreTipFor();
  bt("BtInc")->click();
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(ed("CodTipo")->text(), "001");  // empty table: the first code
  EXPECT_EQ(foco(), ed("CodTipo"));
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(foco(), ed("DescTipo"));
  // Typed as keystrokes, so the field turns the letters to upper case as they arrive; the table
  // then receives exactly what the field shows.
  digita("material");
  EXPECT_EQ(ed("DescTipo")->text(), "MATERIAL");
  bt("BtOk")->click();
  EXPECT_EQ(valor("select DESCTIPO from TIPOFOR where CODTIPO = '001'").toString(), "MATERIAL");
  EXPECT_EQ(j()->Opcao(), "I");
  // Saving keeps the window in Inclusão and works out the next code from the table again: 001 is
  // now stored, so 002 is proposed and the description is emptied for the next row.
  EXPECT_EQ(ed("CodTipo")->text(), "002");
  EXPECT_EQ(ed("DescTipo")->text(), "");
  EXPECT_EQ(mvinteg(), "I:TIPOFOR:001");
  // The integration row carries the values themselves, each in double quotes with # between them.
  // The third one is empty for this register.
  EXPECT_EQ(valor("select CAMPO1 from MVINTEG").toString(), "\"001\"#\"MATERIAL\"#\"\"");
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(CadastroPadrao, ProximoCodigoDepoisDeDoisEDepoisDe999)
{
  tipo("001", "A");
  tipo("002", "B");
  abreTipFor();
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodTipo")->text(), "003");
  bt("BtCancelar")->click();
  // Inserted while the window is idle, so the next BtInc has to read the table again. The proposal
  // follows the highest code and not the number of rows or the first gap: with 001, 002 and 999
  // stored it is not 004.
  tipo("999", "C");
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodTipo")->text(), "000");  // the rightmost three digits of 1000
}

struct TCasoChave {
  const char* digitado;
  const char* mensagem;   // empty: accepted
  const char* campo;      // the key field afterwards
};

class ChaveNaInclusao : public CadastroPadrao, public ::testing::WithParamInterface<TCasoChave> {};

TEST_P(ChaveNaInclusao, ChecaAoSairComEnter)
{
  const TCasoChave c = GetParam();
  tipo("007", "EXISTENTE");
  abreTipFor();
  bt("BtInc")->click();
  // Empties the list of boxes, so the messages read after Enter belong to the key check alone.
  novasMensagens();
  ed("CodTipo")->setText(QString::fromLatin1(c.digitado));
  tecla(Qt::Key_Return, "\r");
  const QStringList m = novasMensagens();
  if (*c.mensagem) {
    EXPECT_EQ(m, QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(foco(), ed("CodTipo"));
  } else {
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(foco(), ed("DescTipo"));
  }
  EXPECT_EQ(ed("CodTipo")->text(), QString::fromLatin1(c.campo));
  // Ok checks again: nothing is written for a refused key.
  ed("DescTipo")->setText("NOVO");
  // A refused key was cleared from the field, so Ok meets a blank code even though the description
  // is now filled in. The count stays at 1, the seeded 007; an accepted "8" makes it 2.
  bt("BtOk")->click();
  EXPECT_EQ(contagem("select count(*) from TIPOFOR"), *c.mensagem ? 1 : 2);
}

// The code is padded before it is looked up, which is why "7" and "007" both hit the stored row
// while "8" is accepted and shown as 008. Spaces alone count as blank, and a letter makes the code
// invalid. Every refusal leaves the field empty.
INSTANTIATE_TEST_SUITE_P(Tabela, ChaveNaInclusao,
                         ::testing::Values(TCasoChave{"8", "", "008"},
                                           TCasoChave{"7", "Código já Cadastrado !", ""},
                                           TCasoChave{"007", "Código já Cadastrado !", ""},
                                           TCasoChave{"  ", "Código não pode ficar em branco !", ""},
                                           TCasoChave{"A1", "Código inválido !", ""}));

TEST_F(CadastroPadrao, DescricaoEmBrancoNaoGrava)
{
  abreTipFor();
  bt("BtInc")->click();
  // The proposed code 001 already passes the key check, so the blank description is the only thing
  // that can stop this Ok.
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), "Descrição não pode ficar em branco !");
  EXPECT_EQ(foco(), ed("DescTipo"));
  EXPECT_EQ(contagem("select count(*) from TIPOFOR"), 0);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
  // Leaving the description with Enter checks it too.
  tecla(Qt::Key_Return, "\r");
  // One box came from Ok and one from Enter. The second depends on the focus having been moved to
  // DescTipo by the first refusal.
  EXPECT_EQ(mensagens->caixas().size(), 2);
}

TEST_F(CadastroPadrao, SemIntegracaoNenhumaLinhaNoMvInteg)
{
  // A global switch read when a row is saved. The row itself must still be written with it off;
  // only its MVINTEG companion is left out.
  IntegracaoAtiva = false;
  abreTipFor();
  bt("BtInc")->click();
  ed("DescTipo")->setText("X");
  bt("BtOk")->click();
  EXPECT_EQ(contagem("select count(*) from TIPOFOR"), 1);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
}

// ------------------------------------------------------------------ consultation, browsing, alteration

TEST_F(CadastroPadrao, ConsultaDeCodigoAusenteAvisaEFicaEmConsulta)
{
  tiposPadrao();
  abreTipFor();
  bt("BtCons")->click();
  // In this register Consulta is confirmed by Enter on the code, not by Ok. Other registers
  // differ, which the consultaComOk field of TMestre records.
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  ed("CodTipo")->setText("9");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(ultimaMensagem(), "Código não cadastrado !");
  EXPECT_EQ(j()->Opcao(), "C");
  EXPECT_EQ(ed("CodTipo")->text(), "");
  EXPECT_EQ(foco(), ed("CodTipo"));
}

TEST_F(CadastroPadrao, ConsultaMostraALinhaENavegaComVolta)
{
  tiposPadrao();
  abreTipFor();
  // 004 is the last row by code, so a single BtProximo reaches the wrap to 001 and a single
  // BtAnterior wraps back. The last BtAnterior is a plain step, from 004 to 003.
  consulta("4");
  EXPECT_EQ(ed("CodTipo")->text(), "004");
  EXPECT_EQ(ed("DescTipo")->text(), "MANUTENCAO");
  EXPECT_FALSE(ed("CodTipo")->isEnabled());
  EXPECT_FALSE(ed("DescTipo")->isEnabled());
  EXPECT_EQ(foco(), bt("BtProximo"));
  bt("BtProximo")->click();  // past the last row: the first, with a beep
  EXPECT_EQ(ed("CodTipo")->text(), "001");
  bt("BtAnterior")->click();  // before the first: the last
  EXPECT_EQ(ed("CodTipo")->text(), "004");
  bt("BtAnterior")->click();
  EXPECT_EQ(ed("CodTipo")->text(), "003");
  EXPECT_EQ(ed("DescTipo")->text(), "ALUGUEL");
}

TEST_F(CadastroPadrao, AlteracaoDaLinhaExibidaGravaSoADescricaoEVoltaAElaA)
{
  tiposPadrao();
  abreTipFor();
  consulta("2");
  bt("BtAlt")->click();
  EXPECT_EQ(j()->Opcao(), "A");
  // The row was chosen by displaying it, so its key stays locked and only the description can
  // change. Browsing is off as well until the change is saved or cancelled, which keeps the values
  // typed tied to row 002.
  EXPECT_FALSE(ed("CodTipo")->isEnabled());
  EXPECT_TRUE(ed("DescTipo")->isEnabled());
  EXPECT_EQ(foco(), ed("DescTipo"));
  EXPECT_FALSE(bt("BtProximo")->isEnabled());
  ed("DescTipo")->setText("SERVICOS GERAIS");
  bt("BtOk")->click();
  EXPECT_EQ(valor("select DESCTIPO from TIPOFOR where CODTIPO = '002'").toString(), "SERVICOS GERAIS");
  EXPECT_EQ(contagem("select count(*) from TIPOFOR"), 4);
  // An alteration begun from a displayed row ends on that same row in Consulta. One begun without
  // a row ends asking for another code, still in Alteração.
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_EQ(j()->statusTexto(), "Consulta");
  EXPECT_EQ(ed("CodTipo")->text(), "002");
  EXPECT_TRUE(bt("BtProximo")->isEnabled());
  EXPECT_EQ(mvinteg(), "A:TIPOFOR:002");
}

// A description longer than the field's own limit (the column wider than the
// field, the row written by another path) is shown whole and kept by an
// alteration; a new row is typed within the field's limit again.
TEST_F(CadastroPadrao, DescricaoMaisLongaQueOCampoMostradaEGuardadaNaAlteracao)
{
  executar("alter table TIPOFOR alter DESCTIPO type varchar(40)");
  const QString longa = QStringLiteral("MATERIAL DE CONSTRUCAO E ACABAMENTO");  // 35 characters
  tipo("001", longa);
  abreTipFor();
  consulta("1");
  EXPECT_EQ(ed("DescTipo")->text(), longa);
  bt("BtAlt")->click();
  EXPECT_EQ(j()->Opcao(), "A");
  // Nothing was edited, yet Ok writes the field back. Had the field cut the text to its own limit
  // when the row was shown, this save would have shortened the stored description.
  bt("BtOk")->click();
  EXPECT_EQ(valor("select DESCTIPO from TIPOFOR where CODTIPO = '001'").toString(), longa);
  // After the save the row is on display again and BtInc is disabled, so the window has to go back
  // to idle first.
  bt("BtCancelar")->click();
  bt("BtInc")->click();
  ed("DescTipo")->setFocus();
  digita("materiais eletricos e hidraulicos");
  // Typing stops at 20 characters: two words of nine letters, each followed by a space. The "e"
  // that comes next is the first one dropped.
  EXPECT_EQ(ed("DescTipo")->text(), "MATERIAIS ELETRICOS ");
}

TEST_F(CadastroPadrao, AlteracaoSemLinhaExibidaPedeOCodigoPrimeiro)
{
  tiposPadrao();
  abreTipFor();
  bt("BtAlt")->click();
  EXPECT_TRUE(ed("CodTipo")->isEnabled());
  EXPECT_FALSE(ed("DescTipo")->isEnabled());
  ed("CodTipo")->setText("3");
  bt("BtOk")->click();  // the key check finds the row and stops there: the user edits first
  EXPECT_EQ(ed("DescTipo")->text(), "ALUGUEL");
  EXPECT_TRUE(ed("DescTipo")->isEnabled());
  EXPECT_FALSE(ed("CodTipo")->isEnabled());
  // The first Ok only loaded the row. If it had saved as well, an integration row would already be
  // here.
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
  ed("DescTipo")->setText("LOCACAO");
  bt("BtOk")->click();
  EXPECT_EQ(valor("select DESCTIPO from TIPOFOR where CODTIPO = '003'").toString(), "LOCACAO");
  // Ready for the next code.
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_TRUE(ed("CodTipo")->isEnabled());
  EXPECT_EQ(ed("CodTipo")->text(), "");
  EXPECT_FALSE(ed("DescTipo")->isEnabled());
}

TEST_F(CadastroPadrao, TabelaVaziaRecusaOsModosMenosInclusao)
{
  abreTipFor();
  bt("BtAlt")->click();
  bt("BtExc")->click();
  bt("BtCons")->click();
  bt("BtPesq")->click();
  // Texts are compared exactly. The first one, from BtAlt, has no space before the exclamation
  // mark, while the other three do.
  EXPECT_EQ(novasMensagens(), QStringList({"Não existe nenhum tipo de fornecedor cadastrado!",
                                           "Não existe nenhum tipo de fornecedor cadastrado !",
                                           "Não existe nenhum tipo de fornecedor cadastrado !",
                                           "Não existe nenhum tipo de fornecedor cadastrado !"}));
  EXPECT_EQ(j()->Opcao(), "");
}

// ------------------------------------------------------------------ deletion

TEST_F(CadastroPadrao, ExclusaoConfirmadaApagaEGravaAIntegracaoNaMesmaTransacao)
{
  tiposPadrao();
  abreTipFor();
  bt("BtExc")->click();
  ed("CodTipo")->setText("3");
  // The answer must be in place before Enter, because the question comes up and is answered while
  // that key is being handled.
  mensagens->responder(true);
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma Exclusão deste Tipo de Fornecedor ?"});
  EXPECT_EQ(contagem("select count(*) from TIPOFOR where CODTIPO = '003'"), 0);
  EXPECT_EQ(mvinteg(), "E:TIPOFOR:003");
  // The deleted row's description is still here, so its values have to be taken before the row
  // leaves the table.
  EXPECT_EQ(valor("select CAMPO1 from MVINTEG").toString(), "\"003\"#\"ALUGUEL\"#\"\"");
  // Still deleting, ready for another code.
  EXPECT_EQ(j()->Opcao(), "E");
  EXPECT_EQ(ed("CodTipo")->text(), "");
  EXPECT_EQ(foco(), ed("CodTipo"));
}

TEST_F(CadastroPadrao, ExclusaoNaoConfirmadaNadaMuda)
{
  tiposPadrao();
  abreTipFor();
  consulta("1");
  mensagens->responder(false);
  bt("BtExc")->click();  // with a row on display the deletion runs at once
  EXPECT_EQ(contagem("select count(*) from TIPOFOR"), 4);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_EQ(j()->statusTexto(), "Consulta");
  EXPECT_EQ(ed("CodTipo")->text(), "001");
}

TEST_F(CadastroPadrao, TipoUsadoPorFornecedorNaoEExcluido)
{
  tiposPadrao();
  // The supplier table may already exist in the test database. When it doesn't, the two columns
  // the insert below fills are enough to make type 002 count as used.
  if (!TFuncoesBD::FExisteTabela(conexao(), "FORNECE"))
    executar("create table FORNECE (CODFORNEC VARCHAR(6) NOT NULL, CODTIPO VARCHAR(3))");
  executar("insert into FORNECE (CODFORNEC, CODTIPO) values ('000001', '002')");
  abreTipFor();
  consulta("2");
  // No answer is prepared, because the use by a supplier is found before any question is asked.
  // The list of messages holds only the refusal, with no confirmation box.
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{"Existe um ou mais fornecedor(es) associado(s) a este tipo.\rA exclusão não será permitida."});
  EXPECT_EQ(contagem("select count(*) from TIPOFOR where CODTIPO = '002'"), 1);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
}

TEST_F(CadastroPadrao, FalhaDaIntegracaoDesfazAGravacaoDaLinha)
{
  tiposPadrao();
  // The integration row of this table cannot be written.
  executar("alter table MVINTEG add constraint CK_TESTE check (TABELA <> 'TIPOFOR')");
  abreTipFor();
  bt("BtInc")->click();
  ed("DescTipo")->setText("NOVO");
  bt("BtOk")->click();
  ASSERT_EQ(mensagens->caixas().size(), 1);
  EXPECT_EQ(mensagens->caixas()[0].tipo, TTipoMensagem::Erro);
  EXPECT_EQ(contagem("select count(*) from TIPOFOR"), 4);  // the row went with its integration row
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(ed("DescTipo")->text(), "NOVO");  // nothing typed is lost

  novasMensagens();
  // The failed save left the window in Inclusão, where BtCons is disabled; consulta needs it idle.
  bt("BtCancelar")->click();
  consulta("1");
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(contagem("select count(*) from TIPOFOR where CODTIPO = '001'"), 1);  // the deletion rolled back
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
}

// ------------------------------------------------------------------ search grid

TEST_F(CadastroPadrao, PesquisaPosicionaPeloTextoDigitado)
{
  tiposPadrao();
  abreTipFor();
  bt("BtPesq")->click();
  auto* grade = j()->grade();
  EXPECT_TRUE(grade->isVisible());
  EXPECT_EQ(foco(), grade);
  EXPECT_EQ(j()->Opcao(), "P");
  EXPECT_EQ(j()->statusTexto(), "Pesquisa");
  EXPECT_FALSE(ed("CodTipo")->isVisible());
  EXPECT_FALSE(bt("BtInc")->isVisible());
  EXPECT_TRUE(bt("BtVoltar")->isVisible());
  EXPECT_EQ(grade->objectName(), "GridTipoFor");
  EXPECT_EQ(grade->coluna(0).titulo, "Descrição");
  EXPECT_EQ(grade->coluna(1).titulo, "Código");
  // Descriptions in order: ALUGUEL, MANUTENCAO, MATERIAL, SERVICOS.
  EXPECT_EQ(j()->tabela()->texto("DESCTIPO"), "ALUGUEL");
  // Two descriptions start with "MA", and the grid stops at the first, MANUTENCAO in row 1. The
  // search text grows with each key, so a "T" added to it makes "MAT" and moves on to MATERIAL in
  // row 2.
  digita("MA");
  EXPECT_EQ(j()->TextoPesquisa(), "MA");
  EXPECT_EQ(grade->registroAtual(), 1);
  digita("T");
  EXPECT_EQ(grade->registroAtual(), 2);  // MAT: MATERIAL
  // An arrow key throws the search text away. Without that, the "Z" typed next would be searched
  // as "MATZ" rather than on its own.
  tecla(Qt::Key_Up);
  EXPECT_EQ(j()->TextoPesquisa(), "");
  digita("Z");  // past the last row: the first
  EXPECT_EQ(grade->registroAtual(), 0);
  tecla(Qt::Key_Down);
  EXPECT_EQ(j()->TextoPesquisa(), "");
  // "S" begins a new search and stops at SERVICOS, the last row of the grid. Enter then takes that
  // row to the fields, which is why code 002 is shown.
  digita("S");
  tecla(Qt::Key_Return, "\r");
  EXPECT_FALSE(grade->isVisible());
  EXPECT_EQ(ed("CodTipo")->text(), "002");
  EXPECT_EQ(ed("DescTipo")->text(), "SERVICOS");
  EXPECT_EQ(j()->statusTexto(), "Consulta");
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_EQ(habilitados({"BtInc", "BtPesq", "BtLista", "BtCons", "BtAlt", "BtExc", "BtCancelar"}),
            QStringList({"BtAlt", "BtExc", "BtCancelar"}));
  // Browsing goes on in the key order.
  bt("BtProximo")->click();
  EXPECT_EQ(ed("CodTipo")->text(), "003");
}

TEST_F(CadastroPadrao, DeleteNaPesquisaRespeitaONivel)
{
  tiposPadrao();
  nivel = "2";
  abreTipFor();
  bt("BtPesq")->click();
  tecla(Qt::Key_Delete);
  EXPECT_TRUE(mensagens->caixas().isEmpty());
  EXPECT_EQ(contagem("select count(*) from TIPOFOR"), 4);

  // The grid is still open from the level "2" part, so the Delete key must ask for the level when
  // it is pressed and not rely on the one read when the window was idle.
  nivel = "3";
  mensagens->responder(true);
  tecla(Qt::Key_Delete);  // the first row in the grid's order: ALUGUEL
  EXPECT_EQ(contagem("select count(*) from TIPOFOR where CODTIPO = '003'"), 0);
  EXPECT_TRUE(j()->grade()->isVisible());  // the window stays in the grid
  // The grid's own data is refreshed after the deletion, so the removed row can no longer be
  // picked from it.
  EXPECT_EQ(j()->tabela()->RecordCount(), 3);
  EXPECT_EQ(mvinteg(), "E:TIPOFOR:003");
}

TEST_F(CadastroPadrao, VoltarDaPesquisaVoltaAoOcioso)
{
  tiposPadrao();
  abreTipFor();
  bt("BtPesq")->click();
  digita("SE");
  bt("BtVoltar")->click();
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_FALSE(j()->RegistroSelecionado());
  EXPECT_EQ(j()->TextoPesquisa(), "");
  EXPECT_FALSE(j()->grade()->isVisible());
  EXPECT_TRUE(ed("CodTipo")->isVisible());
  EXPECT_EQ(habilitados(kOperacoes), kOperacoes);
}

// ------------------------------------------------------------------ keyboard

TEST_F(CadastroPadrao, TeclasDeFuncaoAgemQuandoOBotaoEstaHabilitado)
{
  tiposPadrao();
  nivel = "1";
  abreTipFor();
  // F2 acts as BtInc, F3 as BtAlt, F4 as BtExc, F5 as BtCons and F8 as BtPesq. A key whose button
  // is disabled is ignored without a message, so the mode stays empty.
  tecla(Qt::Key_F2);
  EXPECT_EQ(j()->Opcao(), "");  // Inclusão is disabled at level 1
  tecla(Qt::Key_F5);
  EXPECT_EQ(j()->Opcao(), "C");
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "");
  tecla(Qt::Key_F8);
  EXPECT_EQ(j()->Opcao(), "P");
  tecla(Qt::Key_Escape);
  nivel = "3";  // read anew whenever the window goes idle
  // Changing the level alone doesn't enable BtInc, since the window was already idle. F5 is open
  // even at level "1", and the Esc after it makes the window idle again, this time with the rights
  // of level "3".
  tecla(Qt::Key_F5);
  tecla(Qt::Key_Escape);
  tecla(Qt::Key_F2);
  EXPECT_EQ(j()->Opcao(), "I");
  tecla(Qt::Key_Escape);
  tecla(Qt::Key_F3);
  EXPECT_EQ(j()->Opcao(), "A");
  tecla(Qt::Key_Escape);
  tecla(Qt::Key_F4);
  EXPECT_EQ(j()->Opcao(), "E");
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "");
}

TEST_F(CadastroPadrao, EscNumModoVoltaAoOciosoEOciosoFecha)
{
  tiposPadrao();
  abreTipFor();
  consulta("1");
  tecla(Qt::Key_Escape);
  ASSERT_TRUE(janela);
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_FALSE(j()->RegistroSelecionado());
  EXPECT_EQ(ed("CodTipo")->text(), "");
  EXPECT_FALSE(ed("CodTipo")->isEnabled());
  bt("BtInc")->click();
  tecla(Qt::Key_Escape);
  ASSERT_TRUE(janela);
  EXPECT_EQ(j()->Opcao(), "");
  tecla(Qt::Key_Escape);
  processa();
  // A window released with deleteLater goes away only when its deferred delete event is delivered.
  // Sending those events here makes the check on janela see the window gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

TEST_F(CadastroPadrao, SairComLinhaExibidaEReabrirDaUmaJanelaOciosa)
{
  tiposPadrao();
  abreTipFor();
  // Valid only until BtSair. After the deferred delete below this pointer is dangling, so it's
  // compared once, while the window is still open.
  TCadTipFor* primeira = j();
  EXPECT_EQ(FJanelaUnica<TCadTipFor>(), primeira);  // one window per class
  consulta("1");
  bt("BtSair")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
  abreTipFor();
  EXPECT_FALSE(j()->RegistroSelecionado());
  EXPECT_EQ(j()->Opcao(), "");
  // Alteração asks for a code only when no row is on display, so the open key field proves that
  // the new window kept nothing of row 001.
  bt("BtAlt")->click();
  EXPECT_TRUE(ed("CodTipo")->isEnabled());
  EXPECT_FALSE(ed("DescTipo")->isEnabled());
}

TEST_F(CadastroPadrao, EnterSoChecaOCampoAoSairComEnter)
{
  tiposPadrao();
  abreTipFor();
  bt("BtInc")->click();
  ed("CodTipo")->setText("1");
  // Only Enter runs the field's check; moving the focus by other means leaves "1" unpadded and
  // raises no message. Ok repeats the check, so the duplicate of 001 still can't be saved.
  ed("DescTipo")->setFocus();  // left without Enter: not checked
  processa();
  EXPECT_TRUE(mensagens->caixas().isEmpty());
  EXPECT_EQ(ed("CodTipo")->text(), "1");
  bt("BtOk")->click();  // Ok checks it
  EXPECT_EQ(ultimaMensagem(), "Código já Cadastrado !");
}

// ------------------------------------------------------------------ audit rows

// A register that audits its changes in MOVLOG (the branch register does).
class TCadTipForAuditado : public TCadTipFor {
public:
  // Runs after the TCadTipFor constructor, so the table name is added on top of the settings made
  // there. The cast is needed because config() gives read-only access.
  TCadTipForAuditado() { const_cast<TConfigCadastro&>(config()).tabelaAuditoria = "TIPOFOR"; }
};

TEST_F(CadastroPadrao, AuditoriaGravaUmaLinhaPorMudancaNaMesmaTransacao)
{
  tiposPadrao();
  // Built with new, because FJanelaUnica<TCadTipFor> would give a plain window without the audit
  // setting.
  abre<TCadTipFor>([] { return new TCadTipForAuditado; });
  bt("BtInc")->click();
  ed("DescTipo")->setText("NOVO");
  bt("BtOk")->click();
  bt("BtCancelar")->click();
  // The row just included received 005, the code after the four seeded ones.
  consulta("5");
  bt("BtAlt")->click();
  ed("DescTipo")->setText("NOVISSIMO");
  bt("BtOk")->click();
  mensagens->responder(true);
  bt("BtExc")->click();
  // MOVLOG writes the action out as a word, where MVINTEG keeps a letter for it. Each change must
  // leave one row in both tables, in the order made.
  EXPECT_EQ(valor("select list(ACAO || ':' || NOMETAB || ':' || CHAVE || ':' || USUARIO || ':' || SISTEMA, ',') "
                  "from MOVLOG")
              .toString(),
            "Inclusão:TIPOFOR:005:ADMIN:PAG,Alteração:TIPOFOR:005:ADMIN:PAG,Exclusão:TIPOFOR:005:ADMIN:PAG");
  EXPECT_EQ(mvinteg(), "I:TIPOFOR:005,A:TIPOFOR:005,E:TIPOFOR:005");
}

// ------------------------------------------------------------------ printed list

class ListaCadastro : public CadastroPadrao {
protected:
  void SetUp() override
  {
    CadastroPadrao::SetUp();
    TDadosImpressao::PDescarta();
    // The print settings are globals that outlive a test. They are reset here so that a
    // destination or page choice made by an earlier test can't change this one.
    for (QString& s : VetorConfigImpressao) s.clear();
    PaginasImpressao.clear();
    TodasPaginasImpressao = true;
    ArquivoImpressao.clear();
    ImprimeArquivoSalvo = false;
    // Fixes the date and time the print code reads, so the output doesn't depend on when the test
    // runs. TearDown puts an empty function back, which keeps this clock out of other tests.
    TPrintFast::setRelogio([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    // The printer port is a file beside the test database, so the printed text can be read back,
    // and a list that was never printed leaves no file.
    porta = QFileInfo(caminhoBanco()).absolutePath() + "/lista.prn";
    executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) values ('PAG', '%1', '*DEFAULT*', 66, 0, 0, '%2')")
               .arg(chaveLista, porta));
  }
  void TearDown() override
  {
    TPrintFast::setRelogio({});
    TDadosImpressao::PDescarta();
    CadastroPadrao::TearDown();
  }
  // The destination dialog answered with a button.
  void responde(const char* botao)
  {
    // Takes the place of the blocking dialog loop: shows the dialog, presses the named button and
    // returns the dialog's result. Install it before BtLista is pressed. Only the pointer to the
    // name is captured, so the text must outlive the call, as a literal does.
    TExecutorModal::setExecutor([botao](QDialog* d) {
      d->show();
      processa();
      d->findChild<QPushButton*>(QString::fromLatin1(botao))->click();
      processa();
      return d->result();
    });
  }
  QStringList linhas()
  {
    QFile f(porta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList r;
    // Carriage returns and form feeds are dropped, so page breaks don't get in the way of text
    // searches. A missing file gives an empty list.
    for (const QByteArray& l : f.readAll().split('\n')) r << QString::fromLatin1(l).remove('\r').remove('\f');
    return r;
  }
  QString chaveLista = "CadTipFo";
  QString porta;
};

TEST_F(ListaCadastro, ImprimeUmaLinhaPorTipoNaOrdemDoCodigo)
{
  tiposPadrao();
  abreTipFor();
  responde("BtImprimir");
  bt("BtLista")->click();
  EXPECT_EQ(OpcaoImpressao, "I");
  const QString texto = linhas().join('\n');
  EXPECT_TRUE(texto.contains("Relatorio Tipo de Fornecedor")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("FILIAL UM")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("Contas a Pagar")) << texto.toStdString();
  // "Codigo" has 6 characters and 44 spaces follow, so the description column starts after 50. The
  // rows agree: 3 digits plus 47 spaces also make 50.
  const QString cabecalho = QStringLiteral("Codigo") + QString(44, ' ') + "Descricao";
  EXPECT_TRUE(texto.contains(cabecalho)) << texto.toStdString();
  const QStringList esperadas = {"001" + QString(47, ' ') + "MATERIAL", "002" + QString(47, ' ') + "SERVICOS",
                                 "003" + QString(47, ' ') + "ALUGUEL", "004" + QString(47, ' ') + "MANUTENCAO"};
  int anterior = -1;
  for (const QString& e : esperadas) {
    const int p = int(texto.indexOf(e));
    // Checks presence and order together. A line that isn't found gives -1, which is never greater
    // than the previous position, so it fails too.
    EXPECT_GT(p, anterior) << e.toStdString() << "\n" << texto.toStdString();
    anterior = p;
  }
  EXPECT_EQ(j()->motorLista()->objectName(), "PFCadTipFor");
  EXPECT_EQ(j()->motorLista()->PageWidth, 77);
}

TEST_F(ListaCadastro, DestinoCanceladoNaoImprime)
{
  tiposPadrao();
  abreTipFor();
  responde("BtCancelar");
  bt("BtLista")->click();
  EXPECT_EQ(OpcaoImpressao, "C");
  EXPECT_FALSE(QFile::exists(porta));
}

// ------------------------------------------------------------------ training video

TEST_F(CadastroPadrao, VideoDeTreinamentoAbreOEnderecoGuardado)
{
  if (!TFuncoesBD::FExisteTabela(conexao(), "VIDEOS_TREINAMENTO"))
    executar("create table VIDEOS_TREINAMENTO (NOME_FORM VARCHAR(50), URL_VIDEO VARCHAR(250))");
  // Without the link the update writes for the screen.
  executar("delete from VIDEOS_TREINAMENTO where NOME_FORM = 'TIPFOR'");
  abreTipFor();
  TReceptorUrl receptor;
  // Sends every https address opened through QDesktopServices to the receiver, so no browser
  // starts. It is taken off again further down, before the local receiver is destroyed, or Qt
  // would keep a handler to a dead object.
  QDesktopServices::setUrlHandler("https", &receptor, "abrir");
  auto* botao = janela->findChild<QAbstractButton*>("btnVideoTrei");
  ASSERT_TRUE(botao);
  EXPECT_TRUE(botao->isVisible());
  EXPECT_EQ(botao->toolTip(), "Conheça o funcionamento desta rotina");
  botao->click();  // no address stored: nothing opens
  EXPECT_TRUE(receptor.abertas.isEmpty());
  executar("insert into VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) values ('TIPFOR', 'https://videos.exemplo/tipfor')");
  // The address was stored after the window opened, so the click has to look it up each time
  // instead of using a value read at opening.
  botao->click();
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(receptor.abertas, QList<QUrl>{QUrl("https://videos.exemplo/tipfor")});
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

} // namespace

// ------------------------------------------------------------------ states of the smaller registers

// The smaller master registers (supplier and document types, currencies and
// their quotations, market segments, standard histories) opened by their
// rights key and driven by the user from state to state, at each access
// level: the status word, the buttons that can be pressed, the fields open
// for typing and the focus after each step.
namespace {

// One register: how it is opened and seeded, its fields, and how the key of
// its seeded row is typed (each part of the key with Enter).
struct TMestre {
  const char* chave;                        // rights key
  // Run in the order given. One row per register is enough for the steps; the currency quotation
  // also brings the currencies it refers to.
  QStringList sementes;                     // SQL run before the window opens
  QStringList campos;                       // every field checked
  QStringList inclusao;                     // open in Inclusão
  QStringList chaveAberta;                  // open while the key is asked for
  // The first name is also the field expected to have the focus when a row opens for alteration,
  // so the order counts.
  QStringList dados;                        // open when a row is altered
  // Must have at least one part, and in the order the focus visits them, since each field has to
  // be focused before its text is typed. The first part is also the expected focus whenever the
  // key is asked for.
  QList<QPair<const char*, const char*>> digitacao;  // key parts: field, text
  bool consultaComOk;                       // Consulta enables Ok
  bool alteracaoTestaPermissao;             // altering the row on display keeps Alteração/Exclusão by level
  const char* grade;
  QString nome() const { return QString::fromLatin1(chave); }
};

class EstadosMestres : public TesteJanelaCadastro, public ::testing::WithParamInterface<TMestre> {};

TEST_P(EstadosMestres, PorModoENivelPeloUsuario)
{
  const TMestre& m = GetParam();
  for (const QString& sql : m.sementes) executar(sql);
  // The session date is fixed to the day of the seeded currency quotation, so the run doesn't
  // depend on today's date.
  TSessao::get()->setDataMovimento(QDate(2024, 3, 15));
  const QStringList& botoes = kBotoesCadastro;
  const QStringList& ocioso3 = kOciosoCadastro;
  const QStringList ocioso2 = {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq", "BtSair"};
  const QStringList ocioso1 = {"BtCons", "BtPesq", "BtSair"};
  const QStringList& operando = kOperandoCadastro;
  QStringList consultando = {"BtCancelar", "BtSair"};
  if (m.consultaComOk) consultando.prepend("BtOk");
  const QStringList& navegando3 = kNavegandoCadastro;
  const QStringList navegando2 = {"BtAlt", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"};
  const QStringList navegando1 = {"BtCancelar", "BtAnterior", "BtProximo", "BtSair"};
  const QStringList alterandoExibida =
    m.alteracaoTestaPermissao ? QStringList{"BtAlt", "BtExc", "BtOk", "BtCancelar", "BtSair"} : operando;
  const char* chaveFoco = m.digitacao.first().first;

  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(bt(nome)); processa(); }; };
  // Types the whole key, one field at a time, relying on Enter to move the focus to the next part.
  // A failed ASSERT leaves only this lambda, and the step's state check still runs afterwards.
  const auto chave = [this, &m] {
    for (const auto& [campo, texto] : m.digitacao) {
      QWidget* w = janela->findChild<QWidget*>(QString::fromLatin1(campo));
      ASSERT_NE(w, nullptr) << campo;
      ASSERT_TRUE(w->hasFocus()) << campo;
      // Puts the cursor at the start without selecting anything, so the text goes in from the
      // first position even in a field that already shows something.
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->home(false);
      QTest::keyClicks(w, QString::fromLatin1(texto));
      tecla(Qt::Key_Return, "\r");
      processa();
    }
  };
  const auto pressiona = [this](int codigo, const char* texto) {
    return [this, codigo, texto] {
      tecla(codigo, QString::fromLatin1(texto));
      processa();
    };
  };
  struct Passo {
    const char* nivel;
    const char* nome;
    std::function<void()> acao;
    QString status;
    QStringList habilitados;
    QStringList abertos;
    const char* foco;
  };
  // Keeps the bytes alive for the whole test, because the steps below hold only a pointer to them.
  const QByteArray primeiroDado = m.dados.value(0).toLatin1();
  // A single script and not independent cases: each step starts from the state the previous one
  // left, so inserting or moving a step changes what the later ones mean. Steps of the same level
  // must stay together, since a new level reopens the window. With one seeded row, BtProximo wraps
  // back to it.
  const Passo passos[] = {
    {"3", "aberta", [] {}, "", ocioso3, {}, "BtInc"},
    {"3", "Inclusão", clica("BtInc"), "Inclusão", operando, m.inclusao, chaveFoco},
    {"3", "Cancelar da inclusão", clica("BtCancelar"), "", ocioso3, {}, "BtInc"},
    {"3", "Consulta", clica("BtCons"), "Consulta", consultando, m.chaveAberta, chaveFoco},
    {"3", "chave com Enter na Consulta", chave, "Consulta", navegando3, {}, "BtProximo"},
    {"3", "Próximo volta à mesma linha", clica("BtProximo"), "Consulta", navegando3, {}, "BtProximo"},
    {"3", "Alteração da linha exibida", clica("BtAlt"), "Alteração", alterandoExibida, m.dados,
     primeiroDado.constData()},
    {"3", "Esc volta ao ocioso", pressiona(Qt::Key_Escape, ""), "", ocioso3, {}, "BtInc"},
    {"3", "Alteração sem linha exibida", clica("BtAlt"), "Alteração", operando, m.chaveAberta, chaveFoco},
    {"3", "chave com Enter abre a linha", chave, "Alteração", operando, m.dados, primeiroDado.constData()},
    {"3", "Cancelar da alteração", clica("BtCancelar"), "", ocioso3, {}, "BtInc"},
    {"3", "Exclusão", clica("BtExc"), "Exclusão", operando, m.chaveAberta, chaveFoco},
    {"3", "Esc cancela a exclusão", pressiona(Qt::Key_Escape, ""), "", ocioso3, {}, "BtInc"},
    {"3", "Pesquisa", clica("BtPesq"), "Pesquisa", {"BtVoltar"}, {}, m.grade},
    {"3", "Enter na grade", pressiona(Qt::Key_Return, "\r"), "Consulta", navegando3, {}, "BtProximo"},
    {"3", "Esc na linha exibida", pressiona(Qt::Key_Escape, ""), "", ocioso3, {}, ""},
    {"3", "Pesquisa e Voltar",
     [this] {
       teste::clica(bt("BtPesq"));
       processa();
       teste::clica(bt("BtVoltar"));
       processa();
     },
     "", ocioso3, {}, "BtInc"},
    {"2", "aberta no nível 2", [] {}, "", ocioso2, {}, "BtInc"},
    {"2", "Consulta no nível 2",
     [&] {
       clica("BtCons")();
       chave();
     },
     "Consulta", navegando2, {}, "BtProximo"},
    {"2", "Cancelar no nível 2", clica("BtCancelar"), "", ocioso2, {}, "BtInc"},
    {"1", "aberta no nível 1", [] {}, "", ocioso1, {}, "BtCons"},
    {"1", "Consulta no nível 1",
     [&] {
       clica("BtCons")();
       chave();
     },
     "Consulta", navegando1, {}, "BtProximo"},
    {"1", "Pesquisa no nível 1", [&] { pressiona(Qt::Key_Escape, "")(); clica("BtPesq")(); }, "Pesquisa", {"BtVoltar"},
     {}, m.grade},
    {"0", "aberta no nível 0", [] {}, "", {}, {}, ""},
  };
  // The catalogue can create a window by its key only after the registers have been entered in it.
  PRegistraJanelasCadastros();
  QString nivelAberto;
  for (const Passo& p : passos) {
    SCOPED_TRACE(QStringLiteral("%1: %2").arg(m.nome(), QString::fromUtf8(p.nome)).toStdString());
    // Starts empty, so the first step always opens a window. When the level changes the old window
    // is deleted and a new one created, which makes it read its rights at the new level from the
    // beginning.
    if (nivelAberto != QString::fromLatin1(p.nivel)) {
      nivel = nivelAberto = QString::fromLatin1(p.nivel);
      if (janela) delete janela.data();
      processa();
      abre<QWidget>([&m] { return TCatalogoJanelas::criar(m.nome(), nullptr); });
      ASSERT_NE(qobject_cast<TFrmCadastro*>(janela.data()), nullptr);
    }
    p.acao();
    auto* cadastro = qobject_cast<TFrmCadastro*>(janela.data());
    ASSERT_NE(cadastro, nullptr);
    PConfereEstadoCadastro(janela, cadastro->statusTexto(), botoes, m.campos, {p.status, p.habilitados, p.abertos, p.foco});
  }
  // Every step, at every level, has to pass without a message box, including the key checks and
  // the cancelled deletion.
  EXPECT_EQ(novasMensagens(), QStringList());
}

// Keys are typed the way a user would: "dp" must find DP, "2" must find 02, and the quotation
// takes a currency and then a date without separators. CadMoed is the one that keeps BtAlt and
// BtExc enabled during an alteration, and its Operacao opens only in Inclusão. The rights key
// doubles as the test name, so it must be made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
  Registros, EstadosMestres,
  ::testing::Values(
    TMestre{"CadTipFor",
            {"INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'MATERIAL')"},
            {"CodTipo", "DescTipo"},
            {"CodTipo", "DescTipo"},
            {"CodTipo"},
            {"DescTipo"},
            {{"CodTipo", "1"}},
            false,
            false,
            "GridTipoFor"},
    TMestre{"CadTipoDoc",
            {"INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')"},
            {"TipoDocto", "DescTipo"},
            {"TipoDocto", "DescTipo"},
            {"TipoDocto"},
            {"DescTipo"},
            {{"TipoDocto", "dp"}},
            true,
            false,
            "DBGrid1"},
    TMestre{"CadMoed",
            {"INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'X', 'M')"},
            {"CodMoeda", "Descricao", "Simbolo", "Mascara", "Operacao"},
            {"CodMoeda", "Descricao", "Simbolo", "Mascara", "Operacao"},
            {"CodMoeda"},
            {"Descricao", "Simbolo", "Mascara"},
            {{"CodMoeda", "2"}},
            true,
            true,
            "DBGrid1"},
    TMestre{"CadVlMoe",
            {"INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('01', 'REAL', 'R$', 'X', '')",
             "INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'X', 'M')",
             "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '15.03.2024', 5)"},
            {"CodMoeda", "MostraMoeda", "DataCotacao", "ValorCotacao"},
            {"CodMoeda", "MostraMoeda", "DataCotacao", "ValorCotacao"},
            {"CodMoeda", "MostraMoeda", "DataCotacao"},
            {"ValorCotacao"},
            {{"CodMoeda", "2"}, {"DataCotacao", "15032024"}},
            true,
            false,
            "DBGrid1"},
    TMestre{"CdSegm",
            {"INSERT INTO CADSEGM (CODSEGMENTO, DESCRICAO, RETEMPISCOFINS) VALUES ('001', 'VAREJO', 'N')"},
            {"CodSegmento", "Descricao", "chkRetemPisConfins"},
            {"CodSegmento", "Descricao", "chkRetemPisConfins"},
            {"CodSegmento"},
            {"Descricao", "chkRetemPisConfins"},
            {{"CodSegmento", "1"}},
            true,
            false,
            "GridSegmento"},
    TMestre{"CadHisto",
            {"INSERT INTO HISTPAD (CODHISTORICO, DESCRICAO) VALUES ('00001', 'ALUGUEL')"},
            {"CodHistorico", "Descricao"},
            {"CodHistorico", "Descricao"},
            {"CodHistorico"},
            {"Descricao"},
            {{"CodHistorico", "1"}},
            true,
            false,
            "DBGrid1"}),
  [](const ::testing::TestParamInfo<TMestre>& i) { return std::string(i.param.chave); });

} // namespace
