// The salesperson register driven offscreen on a real database: buttons by
// access level and the offline rule, the empty table, inclusion with the code
// taken at save, price levels, the checks of Ok in their order, the kind
// rules, browsing, the search panel, deletion and its refusals.
#include "UCadVendeTeste.h"
#include "../payables/UGeometriaJanela.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UTexto.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "sales/URegistroJanelasSales.h"
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Drives the salesperson window through its buttons, fields and keys, then reads the result from
// the recorded messages, the mode in Opcao, the focused widget and the VENDEND and MVINTEG tables.
// Seed rows and parameters are normally written before abreVende, so the window opens on them;
// preencheValido then gives a form that passes Ok, and a test spoils or extends it. Tables of
// cases cover access levels, the checks of Ok, the kinds and single fields. novasMensagens hands
// over what was recorded since its last call, so each call also clears the way for the next
// comparison.
const QStringList kBotoesVende = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"};

// One row of the permission table. The expected buttons are compared as a whole QStringList, so
// they must be written in the order of kBotoesVende: the same names in another order would fail.
struct TCasoNivelVende {
  const char* nivel;
  bool offline;
  QStringList habilitados;
};

// Joins the database fixture with a permission row, so each level gets its own window.
class NivelCadVende : public CadastroVendedor, public ::testing::WithParamInterface<TCasoNivelVende> {};

TEST_P(NivelCadVende, BotoesPorNivelEOffline)
{
  // The level and the offline mark must be in place before abreVende, since the buttons are
  // compared right after the window opens and nothing here asks it to evaluate them again.
  nivel = GetParam().nivel;
  if (GetParam().offline) {
    // "recreate" drops the table if it is there and creates it anew, so the one row inserted next
    // is the whole content. With that row in place level 3 falls from five buttons to BtCons and
    // BtPesq, the same pair as level 1.
    executar("recreate table PARAWEB (CLIENTESERVIDOR varchar(20))");
    executar("insert into PARAWEB values ('CLIENTE')");
  }
  insereVend("0001", "ANA");
  abreVende();
  EXPECT_EQ(habilitados(kBotoesVende), GetParam().habilitados);
  EXPECT_TRUE(niveisPedidos.contains("FCDVENDE"));
  EXPECT_EQ(j()->windowTitle(), "Cadastro de Vendedores");
  // At rest the goals, cities and work places wait for a salesperson shown
  // or a record being edited.
  for (const char* b : {"BtMetas", "BtIncluiCidade", "BtIncluiPraca"}) EXPECT_FALSE(bt(b)->isEnabled()) << b;
  // The focus goes to the window itself so that F2 is not typed into a field. The shortcut must
  // obey the same permission as the button: at levels 2 and 3 online it enters mode "I", while in
  // the other rows Opcao stays empty.
  j()->setFocus();
  tecla(Qt::Key_F2);
  EXPECT_EQ(j()->Opcao(), GetParam().habilitados.contains("BtInc") ? "I" : "");
}

// Each level adds to the one below: 0 opens nothing, 1 consults and searches, 2 also includes and
// alters, 3 also deletes. The last row shows that the offline rule overrides the level.
INSTANTIATE_TEST_SUITE_P(Tabela, NivelCadVende,
                         ::testing::Values(TCasoNivelVende{"3", false, kBotoesVende},
                                           TCasoNivelVende{"2", false, {"BtInc", "BtAlt", "BtCons", "BtPesq"}},
                                           TCasoNivelVende{"1", false, {"BtCons", "BtPesq"}},
                                           TCasoNivelVende{"0", false, {}},
                                           TCasoNivelVende{"3", true, {"BtCons", "BtPesq"}}));

TEST_F(CadastroVendedor, AbertaPeloCatalogo)
{
  // The registration has to run first, because existe and criar look the window up by its name in
  // the catalogue.
  PRegistraJanelasSales();
  ASSERT_TRUE(TCatalogoJanelas::existe("FCdVende"));
  QWidget* criada = TCatalogoJanelas::criar("FCdVende", nullptr);
  janela = criada;
  EXPECT_NE(qobject_cast<TFCdVende*>(criada), nullptr);
  // A second request while the first window is alive gives back the same pointer, so the register
  // is never open twice through the catalogue.
  EXPECT_EQ(TCatalogoJanelas::criar("FCdVende", nullptr), criada);
}

TEST_F(CadastroVendedor, TabelaVaziaSoInclui)
{
  abreVende();
  // The buttons stay enabled on an empty table and answer with the message instead of changing
  // mode. Reading the messages in each pass keeps one button's answer out of the next comparison,
  // so a button that warned twice would fail.
  for (const char* b : {"BtAlt", "BtExc", "BtCons", "BtPesq"}) {
    bt(b)->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não existem vendedores cadastrados!")}) << b;
    EXPECT_EQ(j()->Opcao(), "") << b;
  }
  bt("BtInc")->click();
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(j()->statusPainel2(), "*** Para procurar o endereço pelo CEP - Tecle F9 ***");
  // The code field is closed and blank during the inclusion because the number is not known until
  // the record is saved; the focus therefore starts at Nome.
  EXPECT_FALSE(u()->CodVendedor->isEnabled());
  EXPECT_EQ(u()->CodVendedor->text(), "");
  EXPECT_EQ(foco(), u()->Nome);
  EXPECT_EQ(u()->TipoVendedor->currentText(), "Vendedor");
  preencheValido();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // With no row to count from, the first code is 0001.
  EXPECT_EQ(texto("select CODVENDEDOR from VENDEND"), "0001");
}

TEST_F(CadastroVendedor, InclusaoTomaOCodigoAoGravar)
{
  // The update changes nothing when PARAPDV has no row, so the next line inserts one in that case.
  // Either way the parameter is "S", which is what makes the price-level list visible.
  executar("update PARAPDV set USAPRECODOVENDEDOR = 'S'");
  if (contagem("select count(*) from PARAPDV") == 0) executar("insert into PARAPDV (USAPRECODOVENDEDOR) values ('S')");
  // The codes leave a gap on purpose: the new record must become 0011, one above the highest, and
  // not 0003, the first free number.
  for (const char* c : {"0001", "0002", "0010"}) insereVend(c, QStringLiteral("VEND %1").arg(c));
  abreVende();
  bt("BtInc")->click();
  EXPECT_TRUE(u()->PrecoVendedor->isVisible());
  EXPECT_EQ(u()->PrecoVendedor->currentText(), "Preço 1");
  preencheValido();
  // The stored price level is neither the index nor the number in the caption: index 3 reads
  // "Preço 4" and is written as 5. The consultation at the end of the test checks the way back.
  u()->PrecoVendedor->setCurrentIndex(3);  // "Preço 4"
  // The box is the reverse of the column: ticked, it stores ATIVO = "N".
  u()->Desativado->setChecked(true);
  u()->MudaPreco->setChecked(true);
  u()->Telefone->setText("(19)3234-5678");
  u()->CodPraca->setText("0001");
  u()->CodRota1->setText("00001");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // One concatenated string checks every column at once, in stored form: the telephone loses its
  // punctuation, (19)3234-5678 becoming 1932345678, and the lunch times are six digits, 120000 for
  // 12:00:00. A null in one of the columns would make the whole result null, so the comparison
  // also proves that all of them were filled.
  EXPECT_EQ(texto("select NOME || '|' || TIPOVENDEDOR || '|' || CGCCPF || '|' || PRECOVENDEDOR || '|' || ATIVO || '|' || "
                  "MUDAPRECOPDV || '|' || TELEFONE || '|' || HORAINI || '|' || HORAFIM || '|' || cast(COMISSAO as numeric(9,2)) || '|' || "
                  "CODPRACA || '|' || CODROTA || '|' || SENHATRANSF from VENDEND where CODVENDEDOR = '0011'"),
            "JOAO DA SILVA|V|12345678909|5|N|S|1932345678|120000|130000|2.50|0001|00001|segredo1");
  // The integration queue gets the action, the table and the key, here "I", "VENDEND" and "0011",
  // so the queued key is the code taken at save.
  EXPECT_EQ(texto("select ACAO || TABELA || CHAVE from MVINTEG"), "IVENDEND0011");
  // The queued row carries the seller, not his password.
  EXPECT_EQ(contagem("select count(*) from MVINTEG where coalesce(CAMPO1, '') || coalesce(CAMPO2, '') || "
                     "coalesce(CAMPO3, '') containing 'JOAO DA SILVA'"), 1);
  // Without coalesce a null in one CAMPO column would turn the whole concatenation null, the row
  // would not match and this count would be 0 whatever was stored. The count of 1 for the name,
  // taken over the same expression, shows that the search does reach the text.
  EXPECT_EQ(contagem("select count(*) from MVINTEG where coalesce(CAMPO1, '') || coalesce(CAMPO2, '') || "
                     "coalesce(CAMPO3, '') containing 'segredo1'"),
            0);
  // Ready for the next one.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(u()->Nome->text(), "");
  // Shown again, "Preço 4" comes back from the 5 stored.
  bt("BtCancelar")->click();
  // The prompt takes the code without its zeros: "11" finds 0011.
  prompt("BtCons", "11");
  EXPECT_EQ(u()->CodVendedor->text(), "0011");
  EXPECT_EQ(u()->PrecoVendedor->currentText(), "Preço 4");
  EXPECT_TRUE(u()->Desativado->isChecked());
  EXPECT_EQ(u()->HoraIni->text(), "12:00:00");
}

TEST_F(CadastroVendedor, Depois9999NaoGravaNada)
{
  // The highest code in use leaves no next number within four digits, so the save has to stop
  // before it writes.
  insereVend("9999", "ULTIMO");
  abreVende();
  bt("BtInc")->click();
  preencheValido();
  bt("BtOk")->click();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].contains("chegou a 9999")) << m[0].toStdString();
  // Neither the record nor its queue row may be left behind by the refused save.
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 1);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
  // What was typed stays.
  EXPECT_EQ(u()->Nome->text(), "JOAO DA SILVA");
}

// ------------------------------------------------------------------ checks of Ok, in order

struct TCasoChecagem {
  // Becomes the suffix of the test name, so it must be unique in the table and made of letters,
  // digits and underscores.
  const char* nome;
  // Spoils the form after it was filled with valid values, so that the check under test is the one
  // that fails.
  std::function<void(CadastroVendedor*, Ui::TFCdVendeCampos*)> muda;
  // UTF-8 text, compared whole with the last message shown.
  const char* mensagem;
  const char* campo;  // objectName of the field left with the focus
};

// Gives each refusal a fresh window and a database holding one other salesperson.
class ChecagensVende : public CadastroVendedor, public ::testing::WithParamInterface<TCasoChecagem> {};

TEST_P(ChecagensVende, RecusaComMensagemEFoco)
{
  // This record exists to be collided with: its CPF serves the "cpf_repetido" row and the bar code
  // set next serves "codigo_barras". It also makes 1 the expected count after a refusal.
  insereVend("0001", "OUTRO", "V", "CGCCPF=98765432100");
  executar("update VENDEND set CODBARRASVEND = '789000000001' where CODVENDEDOR = '0001'");
  // With "S" an empty state registration refuses the save. Without it the save goes through with a
  // warning, as AvisosQueDeixamGravar shows, and the "inscricao_vazia" row would fail.
  executar("update PARACAD set BLOQIEINVCLI = 'S'");
  abreVende();
  bt("BtInc")->click();
  preencheValido();
  // Must come after preencheValido, which would otherwise put the valid value back.
  GetParam().muda(this, u());
  bt("BtOk")->click();
  const QStringList m = novasMensagens();
  ASSERT_FALSE(m.isEmpty());
  // Just the last message is compared, so a row may be preceded by another message; what counts is
  // the one that stopped the save.
  EXPECT_EQ(m.last(), QString::fromUtf8(GetParam().mensagem));
  ASSERT_NE(foco(), nullptr);
  EXPECT_EQ(foco()->objectName(), GetParam().campo);
  // Nothing written, the typed values kept.
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 1);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(u()->Endereco->text(), "RUA DAS FLORES");
}

using U = Ui::TFCdVendeCampos;
using C = CadastroVendedor;
// Each row departs from the valid form in as little as possible, because Ok stops at the first
// check that fails. 12345678909 is a valid CPF, so "cpf_invalido" changes its last digit to 0 and
// keeps the length right; "123456" is short and stops at the check for completeness instead.
INSTANTIATE_TEST_SUITE_P(
  Tabela, ChecagensVende,
  ::testing::Values(
    TCasoChecagem{"documento_vazio", [](C*, U* u) { u->CgcCpf->setText(""); }, "O CNPJ/CPF não pode ficar em branco!", "CgcCpf"},
    TCasoChecagem{"cpf_incompleto", [](C*, U* u) { u->CgcCpf->setText("123456"); }, "CNPJ/CPF incompleto!", "CgcCpf"},
    TCasoChecagem{"cpf_invalido", [](C*, U* u) { u->CgcCpf->setText("12345678900"); }, "CPF Inválido!", "CgcCpf"},
    TCasoChecagem{"cnpj_invalido",
                  [](C*, U* u) {
                    u->TipoPessoa->setText("J");
                    // An input mask for a CPF has room for 11 digits and would drop the rest of a
                    // 14-digit CNPJ, so the mask is removed before the text is set. The number
                    // differs from the valid 45723174000110 in its last digit alone.
                    u->CgcCpf->setInputMask(QString());
                    u->CgcCpf->setText("45723174000111");
                  },
                  "CNPJ Inválido!", "CgcCpf"},
    TCasoChecagem{"cpf_repetido", [](C*, U* u) { u->CgcCpf->setText("98765432100"); }, "CPF/CNPJ já cadastrado!", "CgcCpf"},
    TCasoChecagem{"nome", [](C*, U* u) { u->Nome->setText(" "); }, "O nome do vendedor não pode ficar em branco!", "Nome"},
    TCasoChecagem{"cidade", [](C*, U* u) { u->CodCidade->setText("3118"); }, "Código da cidade não cadastrado!", "CodCidade"},
    TCasoChecagem{"estado_vazio",
                  [](C*, U* u) {
                    u->Estado->setText("");
                    // The city code is cleared together with the state, so that a city which no
                    // longer fits the state cannot be what stops the save.
                    u->CodCidade->setText("");
                  },
                  "O estado não pode ficar em branco.", "Estado"},
    TCasoChecagem{"estado",
                  [](C*, U* u) {
                    u->Estado->setText("XX");
                    u->CodCidade->setText("");
                  },
                  "O estado não está cadastrado.", "Estado"},
    TCasoChecagem{"comissao", [](C*, U* u) { u->Comissao->setText("-1"); }, "Comissão não pode ser menor que zero!", "Comissao"},
    TCasoChecagem{"inscricao",
                  [](C*, U* u) {
                    u->CgcCpf->setInputMask(QString());
                    // A valid CNPJ replaces the CPF so that the document passes and the state
                    // registration is the value judged.
                    u->CgcCpf->setText("45723174000110");
                    u->InscEst->setText("110042490115");
                  },
                  "Inscrição estadual inválida para o estado!", "InscEst"},
    TCasoChecagem{"inscricao_vazia",
                  [](C*, U* u) {
                    u->CgcCpf->setInputMask(QString());
                    // The CNPJ is the one change here: preencheValido leaves the registration
                    // empty, which passes with a CPF but not with a CNPJ.
                    u->CgcCpf->setText("45723174000110");
                  },
                  "Inscrição estadual não pode ficar em branco!", "InscEst"},
    TCasoChecagem{"filial", [](C*, U* u) { u->CodEmpresa->setText("77"); }, "Filial não cadastrada!", "CodEmpresa"},
    TCasoChecagem{"bairro", [](C*, U* u) { u->Bairro->setText(""); }, "O bairro é obrigatório!", "Bairro"},
    TCasoChecagem{"inicio_almoco", [](C*, U* u) { u->HoraIni->setText("25:00:00"); }, "Horário de inínio de almoço inválido!",
                  "HoraIni"},
    TCasoChecagem{"fim_almoco", [](C*, U* u) { u->HoraFim->setText("13:61:00"); }, "Horário do fim de almoço inválido!",
                  "HoraFim"},
    TCasoChecagem{"email", [](C*, U* u) { u->Email->setText("joao silva@x"); },
                  "O e-mail informado não é válido ou possui caracteres especiais.", "Email"},
    TCasoChecagem{"codigo_barras", [](C*, U* u) { u->CodBarras->setText("789000000001"); }, "Código de barras já cadastrado.",
                  "CodBarras"},
    TCasoChecagem{"senha_colaborador",
                  [](C*, U* u) {
                    // Index 2 is a kind that needs a password, so the empty one is refused. The
                    // kind is chosen first because choosing it can itself change the password
                    // field.
                    u->TipoVendedor->setCurrentIndex(2);
                    u->Senha->setText("");
                  },
                  "A senha não pode ficar em branco.", "Senha"},
    TCasoChecagem{"responsavel_do_preposto", [](C*, U* u) { u->TipoVendedor->setCurrentIndex(4); },
                  "O campo Vendedor Responsável não pode ficar vazio.", "CodResponsavel"}),
  [](const ::testing::TestParamInfo<TCasoChecagem>& i) { return std::string(i.param.nome); });

TEST_F(CadastroVendedor, AvisosQueDeixamGravar)
{
  // A duplicate CPF only warns with BLOQUEIACPFCGC = 1; an empty registration
  // only warns without BLOQIEINVCLI = "S".
  insereVend("0001", "OUTRO", "V", "CGCCPF=12345678909");
  // With 1 the repeated CPF is announced and the record is still written, while the "cpf_repetido"
  // case above, run without this setting, is refused with the same words.
  executar("update PARAFAT set BLOQUEIACPFCGC = 1");
  abreVende();
  bt("BtInc")->click();
  preencheValido();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"CPF/CNPJ já cadastrado!"});
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 2);
  // After a save the window stays in inclusion with blank fields, so the form is filled again
  // without pressing BtInc.
  preencheValido();
  u()->CgcCpf->setInputMask(QString());
  u()->CgcCpf->setText("45723174000110");
  bt("BtOk")->click();
  // The CPF is no longer the repeated one, so this warning stands alone. The count of 3 then
  // proves that it did not stop the save.
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Atenção: Inscrição estadual está em branco!")});
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 3);
}

// ------------------------------------------------------------------ kinds

struct TCasoTipo {
  // Position in the TipoVendedor list: 0 is Vendedor, 1 Atendente and 4 Preposto.
  int indice;
  // Expected state after the kind is chosen. Password and commission are judged by being enabled,
  // supplier and responsible by being both visible and enabled, and the supervisor by being
  // visible.
  bool senha, comissao, fornecedor, responsavel, supervisor;
};

// Runs each kind in a window of its own, so that no password or commission typed for one kind
// reaches another.
class TipoVende : public CadastroVendedor, public ::testing::WithParamInterface<TCasoTipo> {};

TEST_P(TipoVende, ControlesDoTipo)
{
  abreVende();
  bt("BtInc")->click();
  // A commission and a password are typed before the kind is chosen, to see what the choice wipes.
  // The "x" survives kinds 0, 2 and 3 and goes on the return to Vendedor. In row 0 that return
  // changes no index, so QComboBox signals nothing and the "x" stays, which is why the last
  // password check skips that row.
  u()->Comissao->setText("3,00");
  u()->Senha->setText("x");
  u()->TipoVendedor->setCurrentIndex(GetParam().indice);
  const TCasoTipo& c = GetParam();
  // In an inclusion Atendente and Preposto clear a password typed before.
  EXPECT_EQ(u()->Senha->text(), c.indice == 1 || c.indice == 4 ? "" : "x");
  EXPECT_EQ(u()->Senha->isEnabled(), c.senha);
  EXPECT_EQ(u()->Comissao->isEnabled(), c.comissao);
  EXPECT_EQ(u()->CodFornec->isVisible() && u()->CodFornec->isEnabled(), c.fornecedor);
  EXPECT_EQ(u()->CodResponsavel->isVisible() && u()->CodResponsavel->isEnabled(), c.responsavel);
  EXPECT_EQ(u()->CodSupervisor->isVisible(), c.supervisor);
  // Kind 3 earns no commission of its own here: the 3,00 typed before is set to zero and the field
  // closed.
  if (c.indice == 3) EXPECT_EQ(u()->Comissao->text(), "0,00");
  // Back to Vendedor: the commission opens again.
  u()->TipoVendedor->setCurrentIndex(0);
  EXPECT_TRUE(u()->Comissao->isEnabled());
  // ...and so does Vendedor, chosen again.
  if (c.indice != 0) EXPECT_EQ(u()->Senha->text(), "");
  EXPECT_FALSE(u()->CodFornec->isVisible());
}

// Kind 3 is the odd one: it opens the supplier, closes password and commission and hides the
// supervisor. Kind 4 alone opens the responsible.
INSTANTIATE_TEST_SUITE_P(Tabela, TipoVende,
                         ::testing::Values(TCasoTipo{0, true, true, false, false, true},
                                           TCasoTipo{1, false, true, false, false, true},
                                           TCasoTipo{2, true, true, false, false, true},
                                           TCasoTipo{3, false, false, true, false, false},
                                           TCasoTipo{4, false, true, false, true, true}));

TEST_F(CadastroVendedor, SenhaPorTipoEControleDeVenda)
{
  // An Atendente saved with a typed password stores none...
  abreVende();
  bt("BtInc")->click();
  preencheValido();
  u()->TipoVendedor->setCurrentIndex(1);
  // The field is closed for this kind, but setText writes to a disabled field as well. The text is
  // therefore present when Ok runs, and the save itself has to leave it out.
  u()->Senha->setText("x");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(texto("select coalesce(SENHATRANSF, '') from VENDEND"), "");
  // The first window is destroyed and its pending events handled before the parameter changes, so
  // the second part runs in a window opened under the new rule.
  delete janela.data();
  processa();
  // ...unless the branch demands a password of every salesperson: then every
  // kind types it, an empty one is refused and a typed one is stored.
  paramDav("S", 1);
  abreVende();
  bt("BtInc")->click();
  preencheValido();
  // The CPF of preencheValido now belongs to 0001, saved in the first part. Another valid one
  // keeps the duplicate message out of the comparison.
  u()->CgcCpf->setText("52998224725");
  u()->TipoVendedor->setCurrentIndex(1);
  EXPECT_TRUE(u()->Senha->isEnabled());
  // The bold label is how the form marks a field that must be filled.
  EXPECT_TRUE(u()->LbSenha->font().bold());
  u()->Senha->setText("");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"A senha não pode ficar em branco."});
  // The refusal left the form open and filled, so correcting the password and pressing Ok again is
  // enough; the record becomes 0002.
  u()->Senha->setText("abc123");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(texto("select SENHATRANSF from VENDEND where CODVENDEDOR = '0002'"), "abc123");
}

TEST_F(CadastroVendedor, PrepostosDesligados)
{
  // The "N" has to be written before the window opens, as both the kind list and the search filter
  // are checked for the disabled kind.
  paramDav("N", 0);
  insereVend("0001", "ANA");
  abreVende();
  bt("BtInc")->click();
  // Single entries of a QComboBox can be disabled through its default QStandardItemModel, so the
  // cast must succeed before the item's state can be read.
  auto* modelo = qobject_cast<QStandardItemModel*>(u()->TipoVendedor->model());
  ASSERT_NE(modelo, nullptr);
  EXPECT_FALSE(modelo->item(4)->isEnabled());
  EXPECT_FALSE(u()->Links->isVisible());
  bt("BtCancelar")->click();
  bt("BtPesq")->click();
  auto* filtro = janela->findChild<QComboBox*>("PesqTipo");
  // The filter's list begins with the entry for all kinds, which moves Preposto from index 4 in
  // the form to index 5 here.
  EXPECT_FALSE(qobject_cast<QStandardItemModel*>(filtro->model())->item(5)->isEnabled());
}

// ------------------------------------------------------------------ browsing and search

TEST_F(CadastroVendedor, ConsultaENavegacaoCircular)
{
  for (const char* c : {"0001", "0002", "0003"}) insereVend(c, QStringLiteral("V%1").arg(c));
  abreVende();
  prompt("BtCons", "2");
  EXPECT_EQ(u()->CodVendedor->text(), "0002");
  EXPECT_EQ(u()->Nome->text(), "V0002");
  EXPECT_FALSE(u()->Nome->isEnabled());
  // The focus lands on the next-record button, since the fields are closed in a consultation.
  EXPECT_EQ(foco(), bt("BtProximo"));
  EXPECT_EQ(habilitados({"BtAlt", "BtExc", "BtInc", "BtOk"}), (QStringList{"BtAlt", "BtExc"}));
  bt("BtProximo")->click();
  EXPECT_EQ(u()->CodVendedor->text(), "0003");
  bt("BtProximo")->click();  // past the last: the first, with a beep
  EXPECT_EQ(u()->CodVendedor->text(), "0001");
  // Going back from the first record wraps to the last, so the browsing is circular both ways:
  // 0003, 0001, 0003.
  bt("BtAnterior")->click();
  EXPECT_EQ(u()->CodVendedor->text(), "0003");
  prompt("BtCons", "9");
}

TEST_F(CadastroVendedor, CodigoDigitadoComZeros)
{
  insereVend("0007", "SETE");
  abreVende();
  // The typed 7 is completed to the four digits of the stored code, 0007.
  prompt("BtCons", "7");
  EXPECT_EQ(u()->CodVendedor->text(), "0007");
  EXPECT_EQ(novasMensagens(), QStringList());
  // The consultation of 0007 is left before another code is asked for.
  bt("BtCancelar")->click();
  prompt("BtCons", "8");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Código não cadastrado!")});
}

TEST_F(CadastroVendedor, PesquisaDePrepostosPeloResponsavel)
{
  // The names are chosen so that "JO" tells the two searches apart: it matches the responsible of
  // 0003 but not that of 0004, and by own name it matches 0001 and 0005 but neither preposto.
  insereVend("0001", "JOSE RESPONSAVEL");
  insereVend("0002", "MARIA RESPONSAVEL");
  insereVend("0003", "PEDRO PREPOSTO", "P", "CODVENDEDORRESPONSAVEL='0001'");
  insereVend("0004", "PAULO PREPOSTO", "P", "CODVENDEDORRESPONSAVEL='0002'");
  insereVend("0005", "JOANA VENDEDORA");
  abreVende();
  bt("BtPesq")->click();
  EXPECT_TRUE(j()->pesquisaAberta());
  EXPECT_EQ(j()->Opcao(), "P");
  auto* tipo = janela->findChild<QComboBox*>("PesqTipo");
  auto* nome = janela->findChild<QLineEdit*>("PesqNome");
  // With the kind Preposto the name typed is compared with the responsible's name: PEDRO is found
  // through JOSE, and JOSE himself is not listed.
  tipo->setCurrentIndex(5);
  nome->setText("JO");
  bt("BtPesquisar")->click();
  // The pointer is taken once and read again after the later searches, so the grid must refill the
  // same data object rather than replace it.
  TDadosMemoria* r = j()->gradePesquisa()->dados();
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->valor(0, "CODVENDEDOR").toString(), "0003");
  // Every kind, by the salesperson's own name.
  tipo->setCurrentIndex(0);
  bt("BtPesquisar")->click();
  ASSERT_EQ(r->RecordCount(), 2);
  // Two rows match, and JOANA comes before JOSE although her code is higher: the result is ordered
  // by name.
  EXPECT_EQ(r->valor(0, "NOME").toString(), "JOANA VENDEDORA");
  // The name is a value, never part of the statement.
  nome->setText("JO' OR 1=1 --");
  bt("BtPesquisar")->click();
  EXPECT_EQ(r->RecordCount(), 0);
  // A row chosen is shown read-only.
  nome->setText("JOSE");
  bt("BtPesquisar")->click();
  // The grid needs the focus first, because Enter chooses the current row there.
  j()->gradePesquisa()->setFocus();
  tecla(Qt::Key_Return, "\r");
  EXPECT_FALSE(j()->pesquisaAberta());
  EXPECT_EQ(u()->CodVendedor->text(), "0001");
  // The mode remains "P" although the panel has closed, so the record shown is told from the
  // search by pesquisaAberta and not by Opcao.
  EXPECT_EQ(j()->Opcao(), "P");
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtPesq", "BtCons", "BtOk", "BtProximo"}),
            (QStringList{"BtAlt", "BtExc", "BtProximo"}));
}

// ------------------------------------------------------------------ deletion

TEST_F(CadastroVendedor, ExclusaoListaOsDezPrimeirosClientes)
{
  insereVend("0001", "ANA");
  // The clients are inserted from 11 down to 1, so a list in insertion order would begin with the
  // wrong one. Sorted by code, it holds 00000001 to 00000010 and leaves 00000011 out.
  for (int i = 11; i >= 1; --i)
    executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODVENDEND1) values ('%1', 'CLIENTE %2', '0001')")
               .arg(i, 8, 10, QLatin1Char('0'))
               .arg(i));
  abreVende();
  prompt("BtExc", "1");
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  QStringList linhas;
  // Rebuilds the expected lines with the same padding: for i = 3, "00000003-CLIENTE 3".
  for (int i = 1; i <= 10; ++i) linhas << QStringLiteral("%1-CLIENTE %2").arg(i, 8, 10, QLatin1Char('0')).arg(i);
  EXPECT_EQ(m[0], QString::fromUtf8("O vendedor não pode ser excluído porque está vinculado ao(s) cliente(s) abaixo:\n\n") +
                    linhas.join('\n') + "\n\nOBS: Listagem limitada a 10 registros por vez.");
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 1);
  // A refused deletion goes back to rest, unlike a completed one, which stays in mode "E".
  EXPECT_EQ(j()->Opcao(), "");
}

TEST_F(CadastroVendedor, ExclusaoRecusadaPorTecnicoAntesDosClientes)
{
  insereVend("0001", "ANA");
  executar("insert into TECNICO (CODTECNICO, NOMETECNICO, CODVENDEDOR) values ('0002', 'CARLOS', '0001')");
  // A linked client would refuse the deletion as well. Its absence from the single message shows
  // that the technicians are checked first and that the first refusal ends the process.
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODVENDEND1) values ('00000001', 'CLIENTE', '0001')");
  abreVende();
  prompt("BtExc", "1");
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("O vendedor não pode ser excluído porque está vinculado ao(s) técnico(s) abaixo:\n\n"
                                          "0002-CARLOS\n\nOBS: Listagem limitada a 10 registros por vez.")});
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 1);
}

TEST_F(CadastroVendedor, ExclusaoComDocumentosOfereceDesativar)
{
  insereVend("0001", "ANA");
  // One order and one invoice point to the salesperson, so the question must name both, joined by
  // a comma, in one message.
  executar("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODVENDEDOR) values ('01', 'PD', '0000000001', '0001')");
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODVENDEDOR, CODCLIENTE) values ('01', '00000001', '1', '0001', '')");
  abreVende();
  // The answer is set beforehand because the question comes up while prompt is still running.
  mensagens->responder(true);
  prompt("BtExc", "1");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(
                                "Processo abortado. Existe(m) pedido, Nota fiscal para este vendedor, deseja desativa-lo? ")});
  // A yes keeps the row and switches ATIVO to "N": records that refer to the salesperson still
  // find it.
  EXPECT_EQ(texto("select ATIVO from VENDEND"), "N");
  // The deactivation is an alteration for the integration.
  EXPECT_EQ(texto("select ACAO || CHAVE from MVINTEG"), "A0001");
  EXPECT_EQ(j()->Opcao(), "E");
}

TEST_F(CadastroVendedor, ExclusaoConfirmada)
{
  insereVend("0001", "ANA");
  insereVend("0002", "BIA");
  // A second salesperson on a cancelled order does not block the deletion.
  executar("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODVENDEDOR2, FATURADO) values ('01', 'PD', "
           "'0000000001', '0002', 'X')");
  // The commission level belongs to the salesperson being deleted and must go with it, as the
  // count of 0 below checks.
  executar("insert into COMISSAONIVEL (CODVENDEDOR, NIVEL, COMISSAOVALOR, COMISSAOPERCENTUAL) values ('0002', 1, 0, 5)");
  abreVende();
  mensagens->responder(true);
  prompt("BtExc", "2");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Confirma a exclusão deste vendedor?")});
  // list() joins all the remaining codes, so "0001" alone proves both that 0002 is gone and that
  // the other record was not touched.
  EXPECT_EQ(texto("select list(CODVENDEDOR) from VENDEND"), "0001");
  EXPECT_EQ(contagem("select count(*) from COMISSAONIVEL"), 0);
  // A real deletion is queued as "E", where the deactivation above is queued as "A".
  EXPECT_EQ(texto("select ACAO || CHAVE from MVINTEG"), "E0002");
  EXPECT_EQ(j()->Opcao(), "E");
}

TEST_F(CadastroVendedor, AlteracaoDaConsultaVoltaAoRegistro)
{
  // Prepostos are switched off by "N", so "S" is needed for the warning about them further down.
  paramDav("S", 0);
  insereVend("0001", "ANA", "V", "CGCCPF='12345678909'");
  // Tied to 0001 by its responsible code, this record is what makes the warning appear and shows
  // later whether it was deactivated too.
  insereVend("0002", "PREP", "P", "CODVENDEDORRESPONSAVEL='0001'");
  abreVende();
  prompt("BtCons", "1");
  EXPECT_EQ(u()->CgcCpf->text(), "123.456.789-09");
  bt("BtAlt")->click();
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_FALSE(u()->CodVendedor->isEnabled());
  EXPECT_EQ(foco(), u()->Nome);
  // Ticking "Desativado" of a seller with prepostos warns at once.
  u()->Desativado->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(
                                "Caso este vendedor seja desativado, todos os seus prepostos vinculados também serão "
                                "desativados!")});
  // The box is unticked again before Ok, so the warning must have no lasting effect. Unticking
  // gives no message, as the empty list after the save confirms.
  u()->Desativado->click();
  u()->Nome->setText("ANA MARIA");
  u()->CodCidade->setText("03509");
  bt("BtOk")->click();
  // Keeping its own CPF is no duplicate.
  EXPECT_EQ(novasMensagens(), QStringList());
  // The final S of "ANA MARIAS" is the value of ATIVO joined to the name, not part of it.
  EXPECT_EQ(texto("select NOME || ATIVO from VENDEND where CODVENDEDOR = '0001'"), "ANA MARIAS");
  // The preposto stays active because its responsible was saved as active.
  EXPECT_EQ(texto("select ATIVO from VENDEND where CODVENDEDOR = '0002'"), "S");
  // Back to the read-only view of the row.
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_FALSE(u()->Nome->isEnabled());
  EXPECT_EQ(u()->Nome->text(), "ANA MARIA");
}

TEST_F(CadastroVendedor, TeclasDaInclusao)
{
  abreVende();
  bt("BtInc")->click();
  // F9 leads to the CEP field, as the status text of the inclusion announces.
  tecla(Qt::Key_F9);
  EXPECT_EQ(foco(), u()->Cep);
  // Esc on the open work-place list clears its code and goes to the commission.
  u()->CodPraca->setText("0001");
  u()->ListaPraca->setFocus();
  u()->ListaPraca->showPopup();
  processa();
  // The key goes to the view of the dropped list, since an open popup is what receives the
  // keyboard and not the combo box behind it.
  teclaEm(u()->ListaPraca->view(), Qt::Key_Escape);
  EXPECT_EQ(u()->CodPraca->text(), "");
  EXPECT_EQ(foco(), u()->Comissao);
  // The list used up this Esc: the inclusion goes on, and it takes another Esc with nothing open
  // to cancel it.
  EXPECT_EQ(j()->Opcao(), "I");
  // Esc with nothing open cancels the mode, then closes the window.
  u()->Nome->setFocus();
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "");
}

TEST_F(CadastroVendedor, PesquisaPorPracaInexistente)
{
  insereVend("0001", "ANA");
  abreVende();
  bt("BtPesq")->click();
  // An unknown work place is reported by the search itself, and the panel stays open until
  // BtVoltar closes it and returns the window to rest.
  janela->findChild<QLineEdit*>("PesqPraca")->setText("9");
  bt("BtPesquisar")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Código da praça não cadastrado!")});
  bt("BtVoltar")->click();
  EXPECT_FALSE(j()->pesquisaAberta());
  EXPECT_EQ(j()->Opcao(), "");
}

// Up walks back through the fields, but inside the person-kind and
// price-level lists, and while a list is dropped down, it stays in the list.
TEST_F(CadastroVendedor, CimaNasListas)
{
  // Without this parameter the price-level list is not offered, and it could not be dropped down
  // below.
  parametro("PARAPDV", "USAPRECODOVENDEDOR", "'S'");
  abreVende();
  bt("BtInc")->click();
  u()->Bairro->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_NE(foco(), u()->Bairro);
  u()->ListaTipoPessoa->setFocus();
  u()->ListaTipoPessoa->setCurrentIndex(2);
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), u()->ListaTipoPessoa);
  // Moving from index 2 to 1 shows that the key reached the list; an unchanged index would mean it
  // was merely swallowed.
  EXPECT_EQ(u()->ListaTipoPessoa->currentIndex(), 1);
  // While a list is dropped down, Up stays in it.
  for (QComboBox* lista : {u()->PrecoVendedor, u()->ListaPraca}) {
    SCOPED_TRACE(lista->objectName().toStdString());
    lista->setFocus();
    lista->showPopup();
    processa();
    // Stops the test if the list did not open, because Up sent to a hidden view would prove
    // nothing.
    ASSERT_TRUE(lista->view()->isVisible());
    teclaEm(lista->view(), Qt::Key_Up);
    EXPECT_TRUE(lista->view()->isVisible());
    // The popup is closed and its events handled before the next list is tried, so that two are
    // never open together.
    teclaEm(lista->view(), Qt::Key_Escape);
    processa();
  }
}

// Entered with Enter while its code is empty, a lookup list drops down; with a
// code it does not. The price-level list drops down whenever it is entered.
TEST_F(CadastroVendedor, EnterDesceListaVazia)
{
  parametro("PARAPDV", "USAPRECODOVENDEDOR", "'S'");
  abreVende();
  bt("BtInc")->click();
  // setText does not emit editingFinished, so the signal is sent by hand to have the state taken
  // as if typed. A state is needed because the city fields send the focus back to Estado when it
  // is empty.
  u()->Estado->setText("SP");
  emit u()->Estado->editingFinished();
  // A code field, the list that follows it, the text to put in the code and whether the list
  // should then drop down.
  struct Caso {
    QLineEdit* codigo;
    QComboBox* lista;
    QString texto;
    bool desce;
  };
  // The first route appears twice, with 00001 and empty, so the same pair of controls shows both
  // outcomes.
  const Caso casos[] = {
    {u()->CodPraca, u()->ListaPraca, "", true},
    {janela->findChild<QLineEdit*>("CodRota1"), janela->findChild<QComboBox*>("ListaRota1"), "00001", false},
    {u()->CodCidade, u()->ListaCidade, "", true},
    {u()->CodEmpresa, u()->ListaFilial, "", true},
    {u()->TipoPessoa, u()->ListaTipoPessoa, "", true},
    {janela->findChild<QLineEdit*>("CodRota1"), janela->findChild<QComboBox*>("ListaRota1"), "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE((c.lista->objectName() + u' ' + c.texto).toStdString());
    c.codigo->setText(c.texto);
    c.codigo->setFocus();
    tecla(Qt::Key_Return, "\r");
    // Messages raised on the way are discarded: this test is about the focus and the dropped list.
    novasMensagens();
    ASSERT_EQ(foco(), c.lista);
    // The events are handled before the view is looked at, so an opening that waits for the event
    // loop has happened by then.
    processa();
    EXPECT_EQ(c.lista->view()->isVisible(), c.desce);
    // An open list would take the Enter meant for the next case.
    if (c.lista->view()->isVisible()) teclaEm(c.lista->view(), Qt::Key_Escape);
    processa();
  }
  u()->PrecoVendedor->setFocus();
  // No Enter is sent here: gaining the focus is enough for this list to open.
  processa();
  EXPECT_TRUE(u()->PrecoVendedor->view()->isVisible());
  teclaEm(u()->PrecoVendedor->view(), Qt::Key_Escape);
}

// Fields left with Enter, or entered, in an inclusion: what each says, where
// the focus goes and what it keeps.
struct TCasoCampoVende {
  // Used as the suffix of the test name, under the same limits as in TCasoChecagem.
  const char* nome;
  std::function<void(CadastroVendedor*, Ui::TFCdVendeCampos*)> prepara;  // the values before the gesture
  std::function<QWidget*(Ui::TFCdVendeCampos*)> campo;                    // the field the user goes to
  bool enter;  // leaves it with Enter (else only enters it)
  // The complete list expected, in order; an empty one demands silence.
  QStringList mensagens;
  const char* foco;
  // May be left empty, and is then skipped; a std::function without a target throws when called.
  std::function<void(Ui::TFCdVendeCampos*)> confere;
  const char* depoisDeAbrir = nullptr;  // written by another station once the window is open
};

// Each row starts from a blank inclusion, without preencheValido, so a field depends on nothing
// but what the row prepares.
class CamposVende : public CadastroVendedor, public ::testing::WithParamInterface<TCasoCampoVende> {};

TEST_P(CamposVende, AoEntrarESair)
{
  const TCasoCampoVende& c = GetParam();
  abreVende();
  bt("BtInc")->click();
  // Runs after the window has opened, so a list loaded at opening cannot contain the new row and
  // the field has to find it in the database.
  if (c.depoisDeAbrir) executar(QString::fromUtf8(c.depoisDeAbrir));
  c.prepara(this, u());
  QWidget* campo = c.campo(u());
  campo->setFocus();
  // The events of entering the field are handled before Enter is pressed, so that entering and
  // leaving do not run together.
  processa();
  if (c.enter) tecla(Qt::Key_Return, "\r");
  processa();
  EXPECT_EQ(novasMensagens(), c.mensagens);
  ASSERT_NE(foco(), nullptr);
  EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.foco));
  if (c.confere) c.confere(u());
}

// The first three rows go to the city: an unknown state is cleared and an empty one refused, both
// sending the focus to Estado, while a registered state lets the user stay in the code.
INSTANTIATE_TEST_SUITE_P(
  Tabela, CamposVende,
  ::testing::Values(
    TCasoCampoVende{"codigo_da_cidade_com_estado_nao_cadastrado", [](C*, U* u) { u->Estado->setText("XX"); },
                    [](U* u) -> QWidget* { return u->CodCidade; }, false, {"O estado não está cadastrado!"}, "Estado",
                    [](U* u) { EXPECT_EQ(u->Estado->text(), ""); }},
    TCasoCampoVende{"lista_de_cidades_sem_estado", [](C*, U*) {}, [](U* u) -> QWidget* { return u->ListaCidade; },
                    false, {"O estado não pode ficar em branco!"}, "Estado", {}},
    TCasoCampoVende{"codigo_da_cidade_com_estado_cadastrado", [](C*, U* u) { u->Estado->setText("SP"); },
                    [](U* u) -> QWidget* { return u->CodCidade; }, false, {}, "CodCidade",
                    [](U* u) { EXPECT_EQ(u->Estado->text(), "SP"); }},
    TCasoCampoVende{"tipo_juridica_vai_ao_documento",
                    [](C*, U* u) {
                      // The letter is typed with real key events, which signal an edit by the user
                      // as setText does not. Enter then passes over the kind's list and goes to
                      // the document.
                      u->TipoPessoa->setFocus();
                      QTest::keyClicks(u->TipoPessoa, "J");
                    },
                    [](U* u) -> QWidget* { return u->TipoPessoa; }, true, {}, "CgcCpf",
                    [](U* u) {
                      // The mask has the 14 positions of a CNPJ, the list follows the typed letter
                      // to index 2, and the bold label marks the state registration as required
                      // for this kind.
                      EXPECT_EQ(u->CgcCpf->inputMask(), "99.999.999/9999-99;_");
                      EXPECT_EQ(u->ListaTipoPessoa->currentIndex(), 2);
                      EXPECT_TRUE(u->LbInscEst->font().bold());
                    }},
    // Another letter is refused only when the focus goes elsewhere than the
    // kind's list, which Enter reaches first.
    TCasoCampoVende{"tipo_invalido_segue_para_a_lista", [](C*, U* u) { u->TipoPessoa->setText("X"); },
                    [](U* u) -> QWidget* { return u->TipoPessoa; }, true, {}, "ListaTipoPessoa", {}},
    TCasoCampoVende{"cep_entra_na_mascara", [](C*, U* u) { u->Cep->setText("13045210"); },
                    [](U* u) -> QWidget* { return u->Cep; }, false, {}, "Cep",
                    [](U* u) { EXPECT_EQ(u->Cep->text(), "13045-210"); }},
    TCasoCampoVende{"cep_de_cinco_digitos", [](C*, U* u) { u->Cep->setText("13045"); },
                    [](U* u) -> QWidget* { return u->Cep; }, true, {"Preencha todos os dígitos do CEP."}, "Cep", {}},
    TCasoCampoVende{"cep_vazio", [](C*, U*) {}, [](U* u) -> QWidget* { return u->Cep; }, true,
                    {"O CEP não pode ficar em branco."}, "Cep", {}},
    TCasoCampoVende{"filial_incluida_depois_oferecida", [](C*, U* u) { u->CodEmpresa->setText("02"); },
                    [](U* u) -> QWidget* { return u->CodEmpresa; }, true, {}, "ListaFilial",
                    [](U* u) {
                      // The branch was inserted after the window opened, and still it is shown by
                      // name and selected. In the next row the code is in no table, so it is
                      // refused and cleared.
                      EXPECT_EQ(u->ListaFilial->currentText(), "FILIAL DOIS");
                      EXPECT_EQ(u->CodEmpresa->text(), "02");
                    },
                    "insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')"},
    TCasoCampoVende{"filial_nao_cadastrada", [](C*, U* u) { u->CodEmpresa->setText("7"); },
                    [](U* u) -> QWidget* { return u->CodEmpresa; }, true, {"Filial não cadastrada!"}, "CodEmpresa",
                    [](U* u) { EXPECT_EQ(u->CodEmpresa->text(), ""); }},
    // With the web lookup off, a code missing from the table leaves the
    // address as it was.
    TCasoCampoVende{"cep_fora_da_tabela", [](C*, U* u) { u->Cep->setText("01001000"); },
                    [](U* u) -> QWidget* { return u->Cep; }, true, {"CEP não encontrado."}, "Endereco",
                    [](U* u) {
                      // The focus moves on to the address, so it can be typed by hand, and the CEP
                      // stays in its mask.
                      EXPECT_EQ(u->Endereco->text(), "");
                      EXPECT_EQ(u->Cep->text(), "01001-000");
                    }}),
  [](const ::testing::TestParamInfo<TCasoCampoVende>& i) { return std::string(i.param.nome); });

// Changing the person kind of a shown salesperson cuts the document to what
// the new kind holds.
TEST_F(CadastroVendedor, TrocaDeTipoPessoaNaAlteracao)
{
  // The kind is not stored by this line: the 14 digits make the record show as "J".
  insereVend("0001", "ANA", "V", "CGCCPF='45723174000110'");
  abreVende();
  prompt("BtAlt", "1");
  ASSERT_EQ(j()->Opcao(), "A");
  ASSERT_EQ(u()->TipoPessoa->text(), "J");
  u()->ListaTipoPessoa->setCurrentIndex(1);
  // Qt emits activated when the user picks an entry, not when the index is set by code, so the
  // choice is completed by hand.
  emit u()->ListaTipoPessoa->activated(1);
  EXPECT_EQ(u()->TipoPessoa->text(), "F");
  // A CPF holds 11 digits, so 45723174000110 loses its last three and becomes 45723174000.
  EXPECT_EQ(FSomenteNumeros(u()->CgcCpf->text()), "45723174000");
  // Back to Jurídica: the digits stay, the rest to be typed.
  u()->ListaTipoPessoa->setCurrentIndex(2);
  emit u()->ListaTipoPessoa->activated(2);
  EXPECT_EQ(u()->TipoPessoa->text(), "J");
  EXPECT_EQ(FSomenteNumeros(u()->CgcCpf->text()), "45723174000");
  // Choosing the same kind again leaves the document alone.
  emit u()->ListaTipoPessoa->activated(2);
  EXPECT_EQ(FSomenteNumeros(u()->CgcCpf->text()), "45723174000");
}

// The Farmácia Popular password can be typed at rest, in every mode and after
// a cancel: it is never closed.
TEST_F(CadastroVendedor, SenhaFarmaciaPopularNuncaFecha)
{
  // Turns the Farmácia Popular field on; the check that it is not hidden guards the rest of the
  // test.
  parametro("PARACAD", "CONTROLAFARMACIAPOPULAR", "'S'");
  insereVend("0001", "ANA");
  abreVende();
  ASSERT_FALSE(u()->SenhaFarmPop->isHidden());
  EXPECT_TRUE(u()->SenhaFarmPop->isEnabled());
  // The four buttons are pressed without giving a code, so the field is checked while the window
  // still waits for one, and again after each cancel.
  for (const char* botao : {"BtInc", "BtAlt", "BtCons", "BtExc"}) {
    SCOPED_TRACE(botao);
    bt(botao)->click();
    EXPECT_TRUE(u()->SenhaFarmPop->isEnabled());
    bt("BtCancelar")->click();
    EXPECT_TRUE(u()->SenhaFarmPop->isEnabled());
  }
  prompt("BtCons", "1");
  // Nome is the control for the comparison: the consultation closes the ordinary fields and leaves
  // this password open.
  EXPECT_FALSE(u()->Nome->isEnabled());
  EXPECT_TRUE(u()->SenhaFarmPop->isEnabled());
  // A code typed for alteration still opens the record's fields.
  bt("BtCancelar")->click();
  prompt("BtAlt", "1");
  EXPECT_TRUE(u()->Nome->isEnabled());
  EXPECT_EQ(u()->Nome->text(), "ANA");
  EXPECT_TRUE(u()->SenhaFarmPop->isEnabled());
}

// Enter in an empty supplier code opens the supplier search; its choice is
// taken and looked up.
TEST_F(CadastroVendedor, FornecedorVazioComEnterAbreAPesquisa)
{
  parametro("PARAPDV", "NETWORKMARKETING", "'S'");
  abreVende();
  bt("BtInc")->click();
  u()->TipoVendedor->setCurrentIndex(3);
  ASSERT_TRUE(u()->CodFornec->isEnabled());
  QStringList dialogos;
  // Stands in for the modal loop, so nobody has to close a dialog. It notes the class of the
  // dialog, closes it, leaves the chosen code in the global VCodFornecPesq and returns Accepted,
  // which is the result the caller works with.
  TExecutorModal::setExecutor([&](QDialog* d) {
    dialogos << d->metaObject()->className();
    d->done(QDialog::Rejected);
    VCodFornecPesq = QStringLiteral("000012");
    return int(QDialog::Accepted);
  });
  u()->CodFornec->setFocus();
  tecla(Qt::Key_Return, "\r");
  processa();
  EXPECT_EQ(dialogos, QStringList{"TFPesqFornece"});
  EXPECT_EQ(u()->CodFornec->text(), "000012");
  // The dialog supplied a code alone, so the name proves that the code was then looked up in the
  // table.
  EXPECT_EQ(u()->NomeFornec->text(), "ALFA REPRESENTACOES LTDA");
  // A filled code is looked up without the search.
  u()->CodFornec->setText("12");
  u()->CodFornec->setFocus();
  tecla(Qt::Key_Return, "\r");
  // Still one dialog: the second Enter, on the filled code, opened none.
  EXPECT_EQ(dialogos.size(), 1);
}

} // namespace

// The register keeps its layout while it is used: starting an inclusion,
// cancelling it, consulting and leaving the consultation move no label or
// field on screen, so each label stays beside its field.
TEST_F(CadastroVendedor, LayoutNaoMudaComOUso)
{
  insereVend("0001", "ANA");
  abreVende();
  // (the fields scroll inside the window: their places are taken within their panel)
  QWidget* campos = j()->findChild<QWidget*>("CodVendedor")->parentWidget();
  // Taken once, before the first step. Each step is compared with this state and not with the one
  // before, so small shifts cannot add up unnoticed.
  const auto inicial = teste::geometriaJanela(campos);
  // The steps run in this order in one window, each beginning where the last one ended; the second
  // inclusion checks that a full round left nothing displaced.
  const struct {
    const char* passo;
    std::function<void()> faz;
  } passos[] = {
    {"inclusao", [this] { teste::clica(bt("BtInc")); }},
    {"cancelada", [this] {
       // The answer is set before the click, so that a question raised by the cancel would be
       // accepted at once.
       mensagens->responder(true);
       teste::clica(bt("BtCancelar"));
     }},
    {"consulta", [this] { teste::clica(bt("BtCons")); }},
    {"consulta cancelada", [this] {
       mensagens->responder(true);
       teste::clica(bt("BtCancelar"));
     }},
    {"outra inclusao", [this] { teste::clica(bt("BtInc")); }},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    p.faz();
    // Pending layout events are handled first, otherwise the old positions might be measured and a
    // move missed.
    processa();
    EXPECT_EQ(teste::controlesQueMudaram(inicial, teste::geometriaJanela(campos)), QStringList());
    // No field shows without its label.
    for (const auto& [rotulo, campo] : {std::pair{"LbPrecoVendedor", "PrecoVendedor"}, {"LbSenhaFarmPop", "SenhaFarmPop"},
                                        {"LbFornecedor", "CodFornec"}, {"LbNiveis", "Niveis"}})
      EXPECT_EQ(j()->findChild<QWidget*>(campo)->isVisible(), j()->findChild<QWidget*>(rotulo)->isVisible()) << campo;
  }
}
