// The cities and countries register windows driven offscreen: the proposed
// code, the field checks with their messages, the repeated name in a state,
// the postal codes renamed with the notice (only in the city's state), the
// deletion refusals, the search panel, the municipality search and import,
// the SIAFI switch, and the printed lists.
#include "UApoioCadastrosSimples.h"
#include "UPassosJanelaCadastro.h"
#include <QTest>
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/lugares/UCadCid.h"
#include "registers/lugares/UCidadeBO.h"
#include "registers/lugares/UFCadPaises.h"
#include "registers/lugares/UFPesqMunicipio.h"
#include "registers/lugares/UMunicipios.h"
#include "registers/lugares/UPaisBO.h"
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRegularExpression>

namespace {

// The register window under test.
TFrmCadastro* lgj_cadastro(QWidget* janela) { return qobject_cast<TFrmCadastro*>(janela); }

// A printed list without its first line (date, time and page), each line
// without its trailing blanks, up to the page's end.
QString lgj_semPrimeiraLinha(const QString& impresso)
{
  // The split yields at least one element even for an empty text, so removeFirst() always has a
  // line to take.
  QStringList linhas = impresso.split(QStringLiteral("\r\n"));
  linhas.removeFirst();
  QStringList r;
  for (QString l : linhas) {
    // A form feed at the start of a line marks the page's end, and what follows is ignored.
    if (l.startsWith(QLatin1Char('\f'))) break;
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    r << l;
  }
  // No line break follows the last line, so the expected texts end without one.
  return r.join(QLatin1Char('\n'));
}

// Ends in a line break so that a test can append the rows directly. Its lines have no trailing
// blanks because lgj_semPrimeiraLinha cuts them from the printed side.
const QString lgj_cabecalhoCidades = QStringLiteral(
  "FILIAL UM\n"
  "Contas a Pagar\n"
  "\n"
  "Codigo                      Cidade                                   Estado\n"
  "-----------------------------------------------------------------------------\n");

// Adds to the register window base the states, sample cities and text summaries that the city
// tests share. Tests act on the window by control name and compare whole tables as one line of
// text.
class LgJanelaCidades : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // MG is left out, and the case of the unregistered state depends on that.
    for (const char* e : {"SP", "RJ", "EX"})
      executar(QStringLiteral("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('%1', 18)").arg(e));
  }
  void cidadesExemplo()
  {
    // The same name in SP and RJ, each with postal codes, shows whether an action respects the
    // state. City 00043 has no postal code, so its deletion can be refused by the other registers
    // alone.
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00041', 'SANTA RITA', 'SP', '3547601')");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00042', 'SANTA RITA', 'RJ', '3300001')");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00043', 'CAMPINAS', 'SP', '3509502')");
    executar("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('13000001', 'SANTA RITA', 'SP')");
    executar("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('13000002', 'SANTA RITA', 'SP')");
    executar("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('20000001', 'SANTA RITA', 'RJ')");
  }
  TCadCid* abreCidades() { return abre<TCadCid>([] { return new TCadCid(); }); }
  TNumEdit* num(const char* nome) { return filho<TNumEdit>(janela, nome); }
  // Types the code of a city in the current mode and leaves the field with Enter.
  void escolhe(const char* codigo)
  {
    // The field takes the short form: "41" is filled to "00041" when Enter leaves it.
    ed("CodCidade")->setText(codigo);
    enter(ed("CodCidade"));
  }
  // COALESCE matters: one NULL would turn the whole concatenation into NULL, and a city without
  // municipality would lose its text. Such a city ends in "/".
  QString cidades() { return lista("SELECT CODCIDADE || '=' || CIDADE || '/' || ESTADO || '/' || COALESCE(CODMUNICIPIO, '') AS C FROM CIDADES ORDER BY CODCIDADE"); }
  // The action and the key of each integration row. The key carries its own ";", as in "I:00001;".
  QString integracao() { return lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG ORDER BY ACAO, CHAVE"); }
};

TEST_F(LgJanelaCidades, InclusaoComCodigoPropostoEChecagens)
{
  abreCidades();
  bt("BtInc")->click();
  // The first code proposed for an empty table. The field is closed, so the user cannot choose
  // another.
  EXPECT_EQ(ed("CodCidade")->text(), "00001");
  EXPECT_FALSE(ed("CodCidade")->isEnabled());
  EXPECT_FALSE(ed("CodSIAFI")->isEnabled());  // no NFS-e settings for the branch

  struct Caso {
    const char* nome;
    const char* estado;
    const char* municipio;
    const char* servico;
    const char* produto;
    QString mensagem;
    // What the state field holds after the refusal: an unregistered state is emptied, while the
    // other refusals leave the field as typed.
    const char* estadoDepois;
  };
  // Every row has a single wrong value, so the message identifies the check. The rates use a
  // decimal comma: "100,01" is just above the limit, and 100 itself is accepted further down.
  const Caso casos[] = {
    {"", "SP", "3550308", "0", "0", msgcidade::kNomeBranco, "SP"},
    {"SAO PAULO", "", "3550308", "0", "0", msgcidade::kEstadoBranco, ""},
    {"SAO PAULO", "MG", "3550308", "0", "0", msgcidade::kEstadoNaoCadastrado, ""},
    {"SAO PAULO", "SP", "", "0", "0", msgcidade::kMunicipioBranco, "SP"},
    {"SAO PAULO", "SP", "35A0308", "0", "0", msgcidade::kMunicipioNaoNumerico, "SP"},
    {"SAO PAULO", "SP", "3550308", "100,01", "0", "A alíquota de IRRF de Serviço não pode ser superior a 100%.", "SP"},
    {"SAO PAULO", "SP", "3550308", "0", "-1", "A alíquota de IRRF de Produto não pode ser negativa.", "SP"},
  };
  // A refusal leaves the window in inclusion, so the loop retypes the fields without pressing
  // BtInc again.
  for (const Caso& c : casos) {
    ed("Cidade")->setText(c.nome);
    ed("Estado")->setText(c.estado);
    ed("CodMun")->setText(c.municipio);
    num("edtAliqIRRFServc")->setText(c.servico);
    num("edtAliqIRRFProd")->setText(c.produto);
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), c.mensagem) << c.nome << "/" << c.estado << "/" << c.municipio;
    EXPECT_EQ(ed("Estado")->text(), c.estadoDepois) << c.estado;
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CIDADES"), 0);

  struct Aceita {
    const char* nome;
    const char* estado;
    const char* municipio;
    // The code proposed right after the save, as the window goes straight on to the next
    // inclusion.
    const char* proximo;
  };
  // EXTERIOR has no municipality code and is still saved under state EX, while the same blank was
  // refused for SP.
  for (const Aceita& a : {Aceita{"SAO PAULO", "SP", "3550308", "00002"}, Aceita{"EXTERIOR", "EX", "", "00003"}}) {
    ed("Cidade")->setText(a.nome);
    ed("Estado")->setText(a.estado);
    ed("CodMun")->setText(a.municipio);
    num("edtAliqIRRFServc")->setText("100");
    num("edtAliqIRRFProd")->setText("0");
    bt("BtOk")->click();
    EXPECT_EQ(ed("CodCidade")->text(), a.proximo) << a.nome << " " << ultimaMensagem().toStdString();
    EXPECT_EQ(lgj_cadastro(janela)->statusTexto(), "Inclusão");
  }
  // The second city ends in "/" because it has no municipality code.
  EXPECT_EQ(cidades(), "00001=SAO PAULO/SP/3550308,00002=EXTERIOR/EX/");
  EXPECT_EQ(integracao(), "I:00001;,I:00002;");

  // The same name in the same state again.
  ed("Cidade")->setText("SAO PAULO");
  ed("Estado")->setText("SP");
  ed("CodMun")->setText("3550308");
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), msgcidade::kJaCadastrada);
  // The refused third inclusion wrote nothing.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CIDADES"), 2);
}

TEST_F(LgJanelaCidades, AlteracaoRenomeiaOCepDoEstadoComAviso)
{
  cidadesExemplo();
  abreCidades();
  bt("BtAlt")->click();
  // The city is on screen only after its code is entered, and the name is changed after that.
  escolhe("41");
  EXPECT_EQ(ed("CodCidade")->text(), "00041");
  EXPECT_EQ(ed("Cidade")->text(), "SANTA RITA");
  ed("Cidade")->setText("SANTA RITA DO SUL");
  // Drops earlier messages, so the notice has to be the one message of the save.
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{msgcidade::kCepAtualizado});
  // 20000001 belongs to the SANTA RITA of RJ and keeps its name. Matching by name alone would have
  // renamed it too.
  EXPECT_EQ(lista("SELECT CEP || '=' || CIDADE AS C FROM CEP ORDER BY CEP"),
            "13000001=SANTA RITA DO SUL,13000002=SANTA RITA DO SUL,20000001=SANTA RITA");
  // The postal codes renamed along with the city add no integration row of their own.
  EXPECT_EQ(integracao(), "A:00041;");

  // Changed by another workstation while on screen: refused, nothing renamed.
  bt("BtAlt")->click();
  escolhe("42");
  // Runs after the city was loaded and touches a field the user did not change, so the refusal
  // cannot come from comparing the name alone.
  executar("UPDATE CIDADES SET CODMUNICIPIO = '3300002' WHERE CODCIDADE = '00042'");
  ed("Cidade")->setText("SANTA RITA DA SERRA");
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{msgcidade::kAlteradaPorOutro.arg("00042")});
  EXPECT_EQ(valor("SELECT CIDADE FROM CEP WHERE CEP = '20000001'").toString(), "SANTA RITA");
  // Still just the row of the first alteration: a refused save leaves no integration record.
  EXPECT_EQ(integracao(), "A:00041;");
  bt("BtCancelar")->click();

  // Another city taking that name in that state is refused.
  bt("BtAlt")->click();
  // CAMPINAS is in SP, where city 00041 took the name SANTA RITA DO SUL at the start of the test.
  escolhe("43");
  ed("Cidade")->setText("SANTA RITA DO SUL");
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), msgcidade::kJaCadastrada);
  // 00042 keeps 3300002, the value written by the other workstation.
  EXPECT_EQ(cidades(), "00041=SANTA RITA DO SUL/SP/3547601,00042=SANTA RITA/RJ/3300002,00043=CAMPINAS/SP/3509502");
}

TEST_F(LgJanelaCidades, ExclusaoRecusadaPeloCepEPelosCadastros)
{
  cidadesExemplo();
  // Two registers refer to city 00043, so the refusal has to list both, joined by a comma.
  executar("INSERT INTO FORNECE (CODFORNEC, CODCIDADE) VALUES ('000001', '00043')");
  executar("INSERT INTO TRANSPT (CODTRANSPT, CODCIDADE) VALUES ('0001', '00043')");
  // No postal code carries this name and no register points to 00044, so it is the city that can
  // be deleted.
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00044', 'LIVRE', 'SP', '3500001')");
  abreCidades();
  struct Caso {
    const char* codigo;
    QString mensagem;
  };
  // The refusal comes on Enter, before any confirmation is asked. CEP has no city code, so city
  // 00041 is found there by name and state.
  for (const Caso& c : {Caso{"41", msgcidade::kUsadaNoCep},
                        Caso{"43", msgcidade::kUsadaEmCadastros + "fornecedor(es),transportadora(s)" +
                                     msgcidade::kUsadaEmCadastrosFim}}) {
    bt("BtExc")->click();
    escolhe(c.codigo);
    EXPECT_EQ(ultimaMensagem(), c.mensagem) << c.codigo;
    bt("BtCancelar")->click();
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CIDADES"), 4);

  bt("BtExc")->click();
  // Set before the code is entered, since Enter itself brings up the question.
  mensagens->responder(false);
  escolhe("44");
  EXPECT_EQ(ultimaMensagem(), msgcidade::kConfirmaExclusao);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CIDADES"), 4);
  mensagens->responder(true);
  // BtExc is not pressed again: after the declined question the code can be entered once more, and
  // this time the city is deleted.
  escolhe("44");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CIDADES WHERE CODCIDADE = '00044'"), 0);
  // Neither the two refusals nor the declined question left an integration row.
  EXPECT_EQ(integracao(), "E:00044;");
}

TEST_F(LgJanelaCidades, PainelDePesquisaPorNome)
{
  abreCidades();
  // An empty table opens the grid too.
  bt("BtPesq")->click();
  EXPECT_TRUE(janela->findChild<QWidget*>("GridCidades")->isVisible());
  bt("BtVoltar")->click();
  EXPECT_FALSE(janela->findChild<QWidget*>("PnPesq")->isVisible());
  cidadesExemplo();
  bt("BtPesq")->click();
  QWidget* painel = janela->findChild<QWidget*>("PnPesq");
  // ASSERT, because the pointer is used on the next line.
  ASSERT_NE(painel, nullptr);
  EXPECT_TRUE(painel->isVisible());
  EXPECT_TRUE(janela->findChild<QWidget*>("GridCidades")->isVisible());
  // The import stays closed while the panel is open and is available again once a city is chosen.
  EXPECT_FALSE(bt("btnImporta")->isEnabled());
  EXPECT_EQ(foco(), ed("EdtPesquisa"));
  ed("EdtPesquisa")->setText("CAMP");
  bt("BtLocalizar")->click();
  // Enter on the grid does three things at once: loads the city, closes the panel and puts the
  // window in consultation.
  teclaEm(janela->findChild<QWidget*>("GridCidades"), Qt::Key_Return);
  EXPECT_EQ(ed("Cidade")->text(), "CAMPINAS");
  EXPECT_EQ(lgj_cadastro(janela)->statusTexto(), "Consulta");
  EXPECT_FALSE(painel->isVisible());
  EXPECT_TRUE(bt("btnImporta")->isEnabled());
}

TEST_F(LgJanelaCidades, BuscaDoMunicipio)
{
  // The doubled quote is SQL for one apostrophe. The text "SANT'A" typed below carries one too, so
  // the search must not let it end the SQL text early.
  executar("INSERT INTO MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) VALUES ('3399999', 'SANT''ANA DO CAMPO', 'RJ')");
  executar("INSERT INTO MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) VALUES ('3599999', 'SANT''ANA DO CAMPO', 'SP')");
  executar("INSERT INTO MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) VALUES ('3509502', 'CAMPINAS', 'SP')");
  abreCidades();
  bt("BtInc")->click();
  ed("Cidade")->setText("SANT'A");
  QStringList vistas;
  // Hides the fixture's method of the same name within this test. The executor captures it by
  // reference, so changing it later changes what the second opening does.
  bool escolhe = true;
  // Stands in for the modal loop: the search button calls this function with the dialog, which it
  // has to show, operate and close before returning the result.
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    EXPECT_EQ(d->windowTitle(), "Pesquisa de Municípios");
    auto* grade = d->findChild<TGradeDados*>("GridMunicipio");
    // Column 0 is the code and column 2 the state.
    for (int i = 0; i < grade->model()->rowCount(); ++i)
      vistas << grade->model()->index(i, 0).data().toString() + "/" + grade->model()->index(i, 2).data().toString();
    // Rows count from 0, so in the first opening this is the SP municipality, 3599999. In the
    // second opening the dialog is left with Sair, and the current row does not matter.
    grade->setRegistroAtual(1);
    if (!escolhe) {
      // Esc with a filter filled empties the filters and stays.
      auto* cidade = d->findChild<QLineEdit*>("EdtCidade");
      cidade->setFocus();
      teclaEm(cidade, Qt::Key_Escape);
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(cidade->text(), "");
      EXPECT_EQ(d->findChild<QLineEdit*>("EdtEstado")->text(), "");
    }
    d->findChild<QPushButton*>(escolhe ? "Ok" : "Sair")->click();
    return d->result();
  });
  bt("btnBuscaMunicipio")->click();
  // The state was blank in the window, so the name alone filters and both states are listed.
  EXPECT_EQ(vistas.join(','), "3399999/RJ,3599999/SP");
  EXPECT_EQ(ed("CodMun")->text(), "3599999");
  // Leaving with Sair empties the code.
  escolhe = false;
  // The window's state becomes a filter of the dialog. Typed in lower case it still matches SP,
  // and the RJ row drops out.
  ed("Estado")->setText("sp");
  vistas.clear();
  bt("btnBuscaMunicipio")->click();
  EXPECT_EQ(vistas.join(','), "3599999/SP");
  // The code 3599999 chosen before is emptied, not kept.
  EXPECT_EQ(ed("CodMun")->text(), "");
}

// The municipality search as the user meets it from the cities window's
// "Busca": the filters it starts with, the rows each search lists, the
// controls usable at every step and where Esc and Enter take the focus.
TEST_F(LgJanelaCidades, PesquisaDeMunicipiosPeloUsuario)
{
  // Name order and code order differ for these three: by name RIO DE JANEIRO comes last, although
  // 3304557 is the lowest code. The last step of the table depends on it.
  executar("INSERT INTO MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) VALUES ('3509502', 'CAMPINAS', 'SP')");
  executar("INSERT INTO MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) VALUES ('5003702', 'CAMPO GRANDE', 'MS')");
  executar("INSERT INTO MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) VALUES ('3304557', 'RIO DE JANEIRO', 'RJ')");
  abreCidades();
  teste::clica(bt("BtInc"));
  ed("Cidade")->setText("CAMP");
  bool aberto = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    d->activateWindow();
    // Keys and focus checks below go through QApplication::focusWidget(), which follows the active
    // window, so the dialog must be made active first.
    QApplication::setActiveWindow(d);
    processa();
    auto* grade = d->findChild<TGradeDados*>("GridMunicipio");
    const auto linhas = [grade] {
      QStringList r;
      for (int i = 0; i < grade->model()->rowCount(); ++i) r << grade->model()->index(i, 0).data().toString();
      return r.join(',');
    };
    const auto texto = [d](const char* nome) { return d->findChild<QLineEdit*>(nome)->text(); };
    // Returns a function instead of pressing the key, so that the table can hold it. The receiver
    // is looked up when the step runs, and the dialog itself serves if nothing has focus.
    const auto tecla = [d](int t) {
      return [d, t] {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key(t));
        processa();
      };
    };
    struct Passo {
      const char* nome;
      std::function<void()> acao;
      // State expected after the action. An empty foco means that the focus is not checked at that
      // step.
      const char *codigo, *cidade, *estado, *listadas, *foco;
    };
    // The steps build on each other. After "ms" (shown as "MS") the list holds 5003702, and it
    // still does after Esc has emptied the filters: clearing does not search again, Pesquisar
    // does.
    const Passo passos[] = {
      {"aberta com o nome digitado na cidade", [] {}, "", "CAMP", "", "3509502,5003702", ""},
      {"estado digitado e Pesquisar",
       [&] {
         QTest::keyClicks(d->findChild<QLineEdit*>("EdtEstado"), "ms");
         teste::clica(d, QStringLiteral("btPesquisar"));
         processa();
       },
       "", "CAMP", "MS", "5003702", ""},
      {"Esc com filtros: esvaziados, foco no código", tecla(Qt::Key_Escape), "", "", "", "5003702", "EdtCodMunicipio"},
      {"Enter passa ao filtro seguinte", tecla(Qt::Key_Return), "", "", "", "5003702", "EdtCidade"},
      {"Pesquisar sem filtros lista todos por nome",
       [&] {
         teste::clica(d, QStringLiteral("btPesquisar"));
         processa();
       },
       "", "", "", "3509502,5003702,3304557", ""},
    };
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.nome);
      p.acao();
      EXPECT_EQ(texto("EdtCodMunicipio"), p.codigo);
      EXPECT_EQ(texto("EdtCidade"), p.cidade);
      EXPECT_EQ(texto("EdtEstado"), p.estado);
      EXPECT_EQ(linhas(), p.listadas);
      for (const char* b : {"btPesquisar", "Ok", "Sair"}) EXPECT_TRUE(teste::podeClicar(d->findChild<QPushButton*>(b))) << b;
      // Compares the first character, since the unused entries are empty texts and not null
      // pointers.
      if (*p.foco) EXPECT_EQ(QApplication::focusWidget()->objectName(), p.foco);
    }
    // Esc with every filter blank closes without a choice.
    d->findChild<QLineEdit*>("EdtCodMunicipio")->setFocus();
    // The second pair of parentheses runs the function that tecla returns.
    tecla(Qt::Key_Escape)();
    aberto = d->isVisible();
    return d->result();
  });
  // A code already in the field shows that closing without a choice empties it.
  ed("CodMun")->setText("1234567");
  teste::clica(bt("btnBuscaMunicipio"));
  processa();
  EXPECT_FALSE(aberto);
  EXPECT_EQ(ed("CodMun")->text(), "");
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(LgJanelaCidades, ImportacaoPelaJanela)
{
  const QString arquivo = QDir::current().filePath("municipios.xlsx");
  // QFile::copy does not overwrite, so a copy left by an earlier run would make the next line
  // fail.
  QFile::remove(arquivo);
  ASSERT_TRUE(QFile::copy(":/municipios/ibge.xlsx", arquivo));
  // A file copied out of the Qt resources is read-only. Without write permission some platforms
  // would refuse the removal in a later run.
  QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
  // A city without municipality code, to see whether the import completes it or adds a second
  // CAMPINAS.
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00007', 'CAMPINAS', 'SP')");
  abreCidades();
  auto* caixa = janela->findChild<QGroupBox*>("grAbrir");
  bt("btnImporta")->click();
  EXPECT_TRUE(caixa->isVisible());
  // Opens only after a path is typed. Until then a click on the button would do nothing.
  EXPECT_FALSE(bt("btnConfImporta")->isEnabled());

  // A path that names no workbook.
  ed("edtEndereco")->setText(QDir::current().filePath("municipios.csv"));
  bt("btnConfImporta")->click();
  EXPECT_EQ(ultimaMensagem(), msgmunicipio::kCaminhoInvalido);
  // The refusal closes the box, which is why each attempt starts with btnImporta again.
  EXPECT_FALSE(caixa->isVisible());

  // The bad line answered No: nothing is written.
  bt("btnImporta")->click();
  ed("edtEndereco")->setText(arquivo);
  // Set before the click, because the question comes up during the import.
  mensagens->responder(false);
  bt("btnConfImporta")->click();
  EXPECT_EQ(ultimaMensagem(), TMunicipios::FPerguntaLinhaRuim("123"));
  // The answer No drops the good lines of the workbook as well as the bad one.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MUNICIPIOS"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CIDADES"), 1);

  // Answered Yes: the list and the cities, the existing city given its code.
  bt("btnImporta")->click();
  ed("edtEndereco")->setText(arquivo);
  mensagens->responder(true);
  bt("btnConfImporta")->click();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MUNICIPIOS"), 6);
  EXPECT_EQ(lista("SELECT CODCIDADE || '=' || CIDADE || '/' || CODMUNICIPIO AS C FROM CIDADES WHERE CODCIDADE = '00007'"),
            "00007=CAMPINAS/3509502");
  // Six municipalities and six cities: five were added to the one that existed, which received its
  // code instead of being repeated.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CIDADES"), 6);
  EXPECT_FALSE(caixa->isVisible());
}

TEST_F(LgJanelaCidades, CodigoSiafiPelaNfseDaFilial)
{
  // Works whether or not the branch already has a row. It runs before the window is created, the
  // state in which siafiEditavel() is first asked.
  executar("UPDATE OR INSERT INTO PARANFSE (CODEMPRESA, TIPOAMBIENTE, PREFEITURA) VALUES ('01', '2', 3) MATCHING (CODEMPRESA)");
  auto* j = abreCidades();
  EXPECT_TRUE(j->siafiEditavel());
  // The setting alone does not open the field: it is enabled in inclusion and closes again on
  // cancelling.
  bt("BtInc")->click();
  EXPECT_TRUE(ed("CodSIAFI")->isEnabled());
  bt("BtCancelar")->click();
  EXPECT_FALSE(ed("CodSIAFI")->isEnabled());
}

TEST_F(LgJanelaCidades, ListaNasDuasOrdens)
{
  cidadesExemplo();
  abreCidades();
  // Sends the list of the "CadCid" key to a file, whose text is compared below.
  const QString arquivo = listaEmArquivo(QStringLiteral("CadCid"));
  struct Caso {
    bool alfabetica;
    QString corpo;
  };
  // In alphabetical order the two cities named SANTA RITA come as 00041 and 00042, though their
  // states are SP and RJ.
  const Caso casos[] = {
    {true,
     "00043                       CAMPINAS                                   SP\n"
     "00041                       SANTA RITA                                 SP\n"
     "00042                       SANTA RITA                                 RJ"},
    {false,
     "00041                       SANTA RITA                                 SP\n"
     "00042                       SANTA RITA                                 RJ\n"
     "00043                       CAMPINAS                                   SP"},
  };
  for (const Caso& c : casos) {
    // Removed before each print, so the text read next can only come from this round.
    QFile::remove(arquivo);
    // The order is asked when the button is pressed: Yes gives the alphabetical list, No the order
    // by code.
    mensagens->responder(c.alfabetica);
    bt("BtLista")->click();
    const QString impresso = conteudo(arquivo);
    // Of the first line only the title is checked, since the line also holds the date and time.
    EXPECT_TRUE(impresso.section(QStringLiteral("\r\n"), 0, 0).contains("Relatorio Cidades")) << impresso.toStdString();
    EXPECT_EQ(lgj_semPrimeiraLinha(impresso), lgj_cabecalhoCidades + c.corpo) << impresso.toStdString();
  }
}

// The country window on top of the same base. Its tables need no states or other sample rows, so
// each test inserts the countries it uses.
class LgJanelaPaises : public TesteJanelaCadastro {
protected:
  TFCadPaises* abrePaises() { return abre<TFCadPaises>([] { return new TFCadPaises(); }); }
  void digitaCodigo(const char* codigo)
  {
    // As with the cities, Enter completes the code: "105" becomes "0105".
    ed("CodPais")->setText(codigo);
    enter(ed("CodPais"));
  }
};

TEST_F(LgJanelaPaises, CodigosDeQuatroDigitosSemIntegracao)
{
  abrePaises();
  bt("BtCons")->click();
  // Consultation of an empty table answers with a message.
  EXPECT_EQ(ultimaMensagem(), msgpais::kTabelaVazia);

  bt("BtInc")->click();
  struct Caso {
    const char* codigo;
    const char* nome;
    QString mensagem;  // empty: saved
  };
  // The order counts: 105 is saved by the third row and refused by the fourth. "63" and "0063" are
  // the same country once zero-filled, so the last row is refused although it is typed
  // differently.
  const Caso casos[] = {
    {"", "BRASIL", msgpais::kCodigoBranco},
    {"105", "", msgpais::kNomeBranco},
    {"105", "brasil", ""},
    {"105", "OUTRO", msgpais::kJaCadastrado},
    {"63", "ARGENTINA", ""},
    {"0063", "ARGENTINA", msgpais::kJaCadastrado},
  };
  for (const Caso& c : casos) {
    // Leaves just the messages of this case, so a saved row has to produce none at all.
    novasMensagens();
    ed("CodPais")->setText(c.codigo);
    ed("Descricao")->setText(c.nome);
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens().join('|'), c.mensagem) << c.codigo << " " << c.nome;
    // Saved or refused, the window stays in inclusion.
    EXPECT_EQ(lgj_cadastro(janela)->Opcao(), "I");
  }
  EXPECT_EQ(lista("SELECT CODPAIS || '=' || NOMEPAIS AS C FROM PAISES ORDER BY CODPAIS"), "0063=ARGENTINA,0105=BRASIL");
  // Countries write no integration rows, unlike cities. The count is repeated at the end, after an
  // alteration and a deletion.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  bt("BtCancelar")->click();

  // The typed code is zero-filled before the lookup; a declined deletion
  // shows the country in consultation.
  bt("BtExc")->click();
  // The answer has to be ready before the code is entered, as Enter brings up the question.
  mensagens->responder(false);
  digitaCodigo("105");
  EXPECT_EQ(ed("CodPais")->text(), "0105");
  EXPECT_EQ(ultimaMensagem(), msgpais::kConfirmaExclusao);
  EXPECT_EQ(lgj_cadastro(janela)->statusTexto(), "Consulta");
  EXPECT_EQ(ed("Descricao")->text(), "BRASIL");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PAISES"), 2);
  bt("BtCancelar")->click();

  bt("BtAlt")->click();
  digitaCodigo("63");
  ed("Descricao")->setText("REPUBLICA ARGENTINA");
  bt("BtOk")->click();
  EXPECT_EQ(valor("SELECT NOMEPAIS FROM PAISES WHERE CODPAIS = '0063'").toString(), "REPUBLICA ARGENTINA");

  // The save leaves the country on screen, and BtExc would then act on it. Cancelling first makes
  // the deletion start from a typed code.
  bt("BtCancelar")->click();
  bt("BtExc")->click();
  mensagens->responder(true);
  digitaCodigo("63");
  EXPECT_EQ(lista("SELECT CODPAIS AS C FROM PAISES"), "0105");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

TEST_F(LgJanelaPaises, ListaComAsConfiguracoesDaChavePropria)
{
  // Inserted in the reverse of the printed order, so the list has to sort them.
  executar("INSERT INTO PAISES (CODPAIS, NOMEPAIS) VALUES ('1058', 'BRASIL')");
  executar("INSERT INTO PAISES (CODPAIS, NOMEPAIS) VALUES ('0639', 'ARGENTINA')");
  abrePaises();
  // The printer is found under the list's own report key.
  const QString arquivo = listaEmArquivo(msgpais::kChaveImpressao);
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  EXPECT_TRUE(impresso.section(QStringLiteral("\r\n"), 0, 0).contains("Relatorio de Paises")) << impresso.toStdString();
  // The separator has 90 dashes, and each code is padded to the column where the names start.
  EXPECT_EQ(lgj_semPrimeiraLinha(impresso), QString("FILIAL UM\n"
                                                    "Contas a Pagar\n"
                                                    "\n"
                                                    "Codigo    Pais\n" +
                                                    QString(90, '-') +
                                                    "\n"
                                                    "0639      ARGENTINA\n"
                                                    "1058      BRASIL"))
    << impresso.toStdString();
}

TEST_F(LgJanelaPaises, AbertasPeloCatalogoDeJanelas)
{
  // The cities key serves the menu and the city buttons of other registers;
  // the countries key serves the customer register.
  PRegistraJanelasCadastros();
  // The key under which a window is registered and the title it must open with.
  struct Caso {
    const char *chave, *legenda;
  } casos[] = {{"CadCid", "Cadastro de Cidades"}, {"FCadPaises", "Cadastro de Países"}};
  for (const Caso& c : casos) {
    QWidget* a = TCatalogoJanelas::criar(QString::fromLatin1(c.chave), nullptr);
    ASSERT_NE(a, nullptr) << c.chave;
    EXPECT_EQ(a->windowTitle(), QString::fromUtf8(c.legenda));
    // While the window is alive the same key returns the same window and not a second one.
    EXPECT_EQ(TCatalogoJanelas::criar(QString::fromLatin1(c.chave), nullptr), a);
    // Frees the window before the next key is tried.
    delete a;
  }
}

// The windows opened by their rights keys and driven by the user from state to
// state in each mode: buttons enabled and visible, fields open, the status
// word and the focus after each step.
class LgEstadosLugares : public TesteEstadosCadastro {
protected:
  void SetUp() override
  {
    // The keys must be registered before abrePelaChave asks the catalogue for a window.
    TesteEstadosCadastro::SetUp();
    PRegistraJanelasCadastros();
  }
  QWidget* abrePelaChave(const char* chave)
  {
    // The key is captured by value, since abre receives the creation as a function.
    return abre<QWidget>([chave] { return TCatalogoJanelas::criar(QString::fromLatin1(chave), nullptr); });
  }
};

TEST_F(LgEstadosLugares, CidadesEstadosPorModoPeloUsuario)
{
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18)");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00041', 'SANTA RITA', 'SP', '3547601')");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00043', 'CAMPINAS', 'SP', '3509502')");
  // Also proves that the key leads to the city window and not to another register.
  ASSERT_NE(qobject_cast<TCadCid*>(abrePelaChave("CadCid")), nullptr);
  // All the buttons looked at in each step. The lists below name the ones expected to be enabled,
  // so a button left out of them is expected to be closed.
  const QStringList botoes = kBotoesCadastro + QStringList{"btnBuscaMunicipio", "btnImporta"};
  const QStringList campos = {"CodCidade", "Cidade", "Estado", "CodMun", "CodSIAFI", "edtAliqIRRFServc",
                              "edtAliqIRRFProd"};
  const QStringList ocioso = kOciosoCadastro + QStringList{"btnImporta"};
  const QStringList operando = kOperandoCadastro + QStringList{"btnImporta"};
  const QStringList consultando = kConsultandoCadastro + QStringList{"btnImporta"};
  // Differs from operando by the municipality search, which opens once the city's fields are open.
  // In operando the window is still waiting for a code.
  const QStringList editando = kOperandoCadastro + QStringList{"btnBuscaMunicipio", "btnImporta"};
  const QStringList navegando = kNavegandoCadastro + QStringList{"btnImporta"};
  // The SIAFI code stays closed: the logged branch has no NFS-e settings.
  const QStringList linha = {"Cidade", "Estado", "CodMun", "edtAliqIRRFServc", "edtAliqIRRFProd"};
  // Each step gives a name, an action and the state expected after it: status word, enabled
  // buttons, open fields and focus. A step starts where the previous one ended, so moving one
  // changes those after it. BtAlt shows why: with city 41 on screen it opens the fields at once,
  // with none it opens just CodCidade until 43 and Enter are typed.
  percorre(botoes, campos,
           {
             {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
             // A new city always takes the proposed code.
             {"Inclusão", clica("BtInc"), {"Inclusão", editando, linha, "Cidade"}},
             {"Cancelar", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Consulta", clica("BtCons"), {"Consulta", consultando, {"CodCidade"}, "CodCidade"}},
             {"código 41 com Enter", digitaEEnter("CodCidade", "41"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Próximo", clica("BtProximo"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Alteração da cidade em tela", clica("BtAlt"), {"Alteração", editando, linha, "Cidade"}},
             {"Cancelar a alteração", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Alteração sem cidade em tela", clica("BtAlt"), {"Alteração", operando, {"CodCidade"}, "CodCidade"}},
             {"código 43 com Enter abre a cidade", digitaEEnter("CodCidade", "43"),
              {"Alteração", editando, linha, "Cidade"}},
             {"Esc volta ao repouso", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Exclusão", clica("BtExc"), {"Exclusão", operando, {"CodCidade"}, "CodCidade"}},
             {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             // The fields stay on screen, closed; the search text takes the focus.
             {"Pesquisa", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "EdtPesquisa"}},
             {"nome digitado e Localizar",
              [this] {
                // The keys go to the focused search text. Localizar then moves the focus to the
                // grid, where the Enter of the next step chooses the city.
                QTest::keyClicks(ed("EdtPesquisa"), "CAMP");
                teste::clica(bt("BtLocalizar"));
                processa();
              },
              {"Pesquisa", {"BtVoltar"}, {}, "GridCidades"}},
             {"Enter na grade", pressiona(Qt::Key_Return), {"Consulta", navegando, {}, "BtProximo"}},
             {"Esc na cidade em tela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "EdtPesquisa"}},
             {"Voltar", clica("BtVoltar"), {"", ocioso, {}, "BtInc"}},
           });
  // Leaving the search with Voltar keeps no city on screen.
  EXPECT_TRUE(ed("Cidade")->text().isEmpty());
  // The deletion was cancelled before a code was entered, so not even its question appeared.
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(LgEstadosLugares, PaisesEstadosPorModoPeloUsuario)
{
  executar("INSERT INTO PAISES (CODPAIS, NOMEPAIS) VALUES ('0063', 'ARGENTINA')");
  executar("INSERT INTO PAISES (CODPAIS, NOMEPAIS) VALUES ('0105', 'BRASIL')");
  ASSERT_NE(qobject_cast<TFCadPaises*>(abrePelaChave("FCadPaises")), nullptr);
  // Serves both as the list of fields to check and as the fields open in inclusion, where the code
  // can be typed as well.
  const QStringList campos = {"CodPais", "Descricao"};
  // The four sets are used as they are, since this window adds no buttons of its own to them.
  const QStringList& ocioso = kOciosoCadastro;
  const QStringList& operando = kOperandoCadastro;
  const QStringList& consultando = kConsultandoCadastro;
  const QStringList& navegando = kNavegandoCadastro;
  // Cumulative steps as for the cities. With a country on screen an alteration opens the name and
  // keeps the code closed; with none, the code is open first and the name follows after Enter.
  percorre(kBotoesCadastro, campos,
           {
             {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
             // No code is proposed: the user types the Central Bank's code.
             {"Inclusão", clica("BtInc"), {"Inclusão", operando, campos, "CodPais"}},
             {"Cancelar", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Consulta", clica("BtCons"), {"Consulta", consultando, {"CodPais"}, "CodPais"}},
             {"código 105 com Enter", digitaEEnter("CodPais", "105"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Alteração do país em tela", clica("BtAlt"), {"Alteração", operando, {"Descricao"}, "Descricao"}},
             // Saved: back in consultation on the first country in code order.
             {"Ok grava", clica("BtOk"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Exclusão recusada na confirmação",
              [this] {
                // With a country on screen the click asks at once, so the answer is set first.
                // Declining leaves the country shown in consultation.
                mensagens->responder(false);
                teste::clica(bt("BtExc"));
                processa();
              },
              {"Consulta", navegando, {}, "BtProximo"}},
             {"Cancelar", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Alteração sem país em tela", clica("BtAlt"), {"Alteração", operando, {"CodPais"}, "CodPais"}},
             {"código 63 com Enter abre o país", digitaEEnter("CodPais", "63"),
              {"Alteração", operando, {"Descricao"}, "Descricao"}},
             {"Esc volta ao repouso", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Exclusão", clica("BtExc"), {"Exclusão", operando, {"CodPais"}, "CodPais"}},
             {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridPesquisa"}},
             // No type-ahead: a typed code moves nothing.
             {"código digitado na grade",
              [this, j = janela] {
                // "01" would lead a type-ahead search to 0105, in the second row. The current
                // record staying at 0 shows that the keys were ignored.
                tecla(Qt::Key_0, QStringLiteral("0"));
                tecla(Qt::Key_1, QStringLiteral("1"));
                EXPECT_EQ(qobject_cast<TFrmCadastro*>(j.data())->grade()->registroAtual(), 0);
              },
              {"Pesquisa", {"BtVoltar"}, {}, "GridPesquisa"}},
             {"seta abaixo e Enter na grade",
              [this] {
                // From 0063 down to 0105, which Enter brings to the window.
                tecla(Qt::Key_Down);
                tecla(Qt::Key_Return);
                processa();
              },
              {"Consulta", navegando, {}, "BtProximo"}},
             {"Esc no país em tela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridPesquisa"}},
             {"Voltar", clica("BtVoltar"), {"", ocioso, {}, "BtInc"}},
           });
  // The alteration was saved without a new name and the deletion was declined, so both countries
  // are as inserted.
  EXPECT_EQ(lista("SELECT CODPAIS || '=' || NOMEPAIS AS C FROM PAISES ORDER BY CODPAIS"), "0063=ARGENTINA,0105=BRASIL");
  // One question in the whole run, from the declined deletion. The other deletion was left with
  // Esc before a code was typed, and the save gave no message.
  EXPECT_EQ(novasMensagens(), QStringList({msgpais::kConfirmaExclusao}));
}

} // namespace
