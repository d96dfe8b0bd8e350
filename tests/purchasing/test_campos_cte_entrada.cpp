// The CT-e fields of the entry header as its user reaches them: the entry
// window opened from the window catalogue, the captions of the CT-e group,
// and the taker, origin, destination and CT-e buttons enabled or shown in each
// mode and model, with the cities of a saved CT-e, step by step.
#include "UGestosUsuario.h"
#include "UJanelaEntradaTeste.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "purchasing/URegistroJanelasCompras.h"
#include "purchasing/entry/UComplementoNFEntMat.h"
#include "purchasing/entry/UImportaCTeEntMat.h"
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each test starts with the entry window already open over a database holding one saved CT-e:
// number 000000077 of supplier 000050, from Joinville to São Carlos. The window comes from the
// catalogue by name, so the registration of the purchasing windows is exercised as well.
class CamposCTeEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    // This override replaces the base one, so the base set-up has to be called by hand, and before
    // the statements and the window that build on it.
    TesteJanelaEntrada::SetUp();
    // The logged branch is moved to SP, city 00401, because the taker test expects its destination
    // to be filled from there. The saved entry has taker 0, origin 00201 in SC and destination
    // 00401 in SP, which the consultation step later shows as city texts. States and models are
    // written with "update or insert", so rows already present do no harm; the plain inserts need
    // their rows to be absent.
    for (const char* s :
         {"update FILIAIS set ESTADO = 'SP', CODCIDADE = '00401' where CODEMPRESA = '01'",
          "update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
          "update or insert into ESTADOS (ESTADO) values ('SC') matching (ESTADO)",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('00401', 'SAO CARLOS', 'SP', '3548708')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('00201', 'JOINVILLE', 'SC', '4213609')",
          "update or insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('55', 'NF-E', 1) matching (MODELO)",
          "update or insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('57', 'CT-E', 1) matching (MODELO)",
          "insert into FORNECE (CODFORNEC, NOME) values ('000050', 'TRANSP SUL')",
          "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
          "TOTALNF, TOMADORSERVICOCTE, ESTADOORIGEMCTE, CODCIDADEORIGEMCTE, ESTADODESTINOCTE, CODCIDADEDESTINOCTE) "
          "values ('01', '000050', '000000077', '2026-03-10', '2026-03-10', '000000000901', '1', '57', 80, 0, 'SC', "
          "'00201', 'SP', '00401')"})
      executar(QString::fromUtf8(s));
    // The catalogue is shared through static calls, so it is emptied first and then holds just
    // what the purchasing registration puts in.
    TCatalogoJanelas::PLimpa();
    PRegistraJanelasCompras();
    // The cast is unchecked: the name "FEntMat" must be registered with a creator that makes a
    // TFEntMat.
    abre<TFEntMat>([] { return static_cast<TFEntMat*>(TCatalogoJanelas::criar(QStringLiteral("FEntMat"), nullptr)); });
    processa();
    // Messages raised while opening are taken out here, so that a test's next reading begins with
    // its own.
    novasMensagens();
  }
  void TearDown() override
  {
    // The hooks are set through free functions and would outlast the test. One test registers a
    // callback that holds a reference to its local counter, so it must be dropped before anything
    // can call it again. The base tear-down runs last, in the reverse order of the set-up.
    entmat::PRegistraJanelaImportaCTe({});
    entmat::PRegistraDialogoChavesNFe({});
    entmat::setFabricaComplementoNF({});
    TCatalogoJanelas::PLimpa();
    TesteJanelaEntrada::TearDown();
  }
  QWidget* w(const char* nome) const { return e()->campo(QString::fromLatin1(nome)); }
  // The model typed into its field and left with Enter.
  void modelo(const char* m) { digitaNoCampo("ModeloNF", QString::fromLatin1(m)); }
};

// These seven fields are expected to be enabled and disabled together. The two CT-e buttons are
// left out because each follows a rule of its own.
const QStringList kCamposCTe = {"cmbTomadorServico",      "edtUFOrigemCTe",  "edtCodCidadeOrigemCTe",
                                "cmbCidadeOrigemCTe",     "edtUFDestinoCTe", "edtCodCidadeDestinoCTe",
                                "cmbCidadeDestinoCTe"};

// The header totals checked against the invoice total, each in its group
// with its caption.
TEST_F(CamposCTeEntrada, TotaisDoCabecalhoEmGrupos)
{
  const struct {
    const char* grupo;
    const char* titulo;
    const char* campo;
    const char* legenda;
  } casos[] = {
    {"grbOutros", " Outros ", "TotalIPI", "Total IPI"},
    {"grbIcms", " ICMS ", "TotalIcm", "Total"},
    {"grbIcmsSt", " Substituição Tributária (ICMS ST) ", "IcmSubstit", "S.T."},
    {"grbEncargos", " Encargos ", "Encargos", "Valor"},
    {"grbDesconto", " Desconto ", "DescBoleta", "Boleto"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    // The cast gives null when the widget is missing or is not a group box, and the assertion
    // below then ends the test before the pointer is used.
    auto* grupo = qobject_cast<QGroupBox*>(w(c.grupo));
    ASSERT_TRUE(grupo);
    EXPECT_EQ(grupo->title(), QString::fromUtf8(c.titulo));
    EXPECT_TRUE(grupo->isVisible());
    // True at any depth, so the field may sit in a panel inside the group.
    EXPECT_TRUE(grupo->isAncestorOf(w(c.campo)));
    // The caption is found by name: "TotalIPI" leads to "lblTotalIPI". Renaming a field therefore
    // means renaming its label too.
    auto* rotulo = e()->findChild<QLabel*>(QStringLiteral("lbl") + QString::fromLatin1(c.campo));
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), QString::fromUtf8(c.legenda));
    // The buddy proves that the caption belongs to this very field and not to a neighbour.
    EXPECT_EQ(rotulo->buddy(), w(c.campo));
  }
}

// After the fixed captions, a single window is walked through all the steps. Each step starts from
// the state the one before left, so the steps cannot be reordered or run alone.
TEST_F(CamposCTeEntrada, EstadosPorModoEModelo)
{
  // The group and its captions.
  auto* grupo = qobject_cast<QGroupBox*>(w("grbCTe"));
  ASSERT_TRUE(grupo);
  EXPECT_EQ(grupo->title(), QString::fromUtf8(" CT-e (Conhecimento de Transporte Eletrônico) "));
  auto* origem = qobject_cast<QGroupBox*>(w("grbOrigemCTe"));
  auto* destino = qobject_cast<QGroupBox*>(w("grbDestinoCTe"));
  ASSERT_TRUE(origem && destino);
  // Titles are compared with their spaces: two after "Origem", one after "Destino".
  EXPECT_EQ(origem->title(), QStringLiteral(" Origem  "));
  EXPECT_EQ(destino->title(), QStringLiteral(" Destino "));
  for (const char* n : {"edtUFOrigemCTe", "edtCodCidadeOrigemCTe", "cmbCidadeOrigemCTe"})
    EXPECT_TRUE(origem->isAncestorOf(w(n))) << n;
  for (const char* n : {"edtUFDestinoCTe", "edtCodCidadeDestinoCTe", "cmbCidadeDestinoCTe"})
    EXPECT_TRUE(destino->isAncestorOf(w(n))) << n;
  auto* rotulo = e()->findChild<QLabel*>(QStringLiteral("lblcmbTomadorServico"));
  ASSERT_TRUE(rotulo);
  EXPECT_EQ(rotulo->text(), QString::fromUtf8("Tomador Serviço"));
  auto* tomador = qobject_cast<QComboBox*>(w("cmbTomadorServico"));
  QStringList itens;
  for (int i = 0; i < tomador->count(); ++i) itens << tomador->itemText(i);
  // The number in each text equals its position in the list, which the taker test relies on when
  // it expects index 3 for "3 - Destinatário". The expected list is in parentheses because the
  // macro would otherwise split it at its commas.
  EXPECT_EQ(itens, (QStringList{"0 - Remetente", "1 - Expedidor", "2 - Recebedor", QString::fromUtf8("3 - Destinatário"),
                                "4 - Outros"}));
  EXPECT_TRUE(tomador->toolTip().contains(QStringLiteral("CIF")));
  EXPECT_TRUE(tomador->toolTip().contains(QStringLiteral("FOB")));
  EXPECT_EQ(e()->botao("btImportaCTe")->text(), QStringLiteral("Importar CT-e"));
  EXPECT_EQ(e()->botao("btChaveNFe")->text(), QStringLiteral("NF-e"));

  struct Passo {
    const char* nome;
    std::function<void()> faz;
    const char* opcao;
    bool campos;    // the taker, origin and destination fields
    bool importa;   // "Importar CT-e" enabled
    bool chaveNFe;  // "NF-e" shown
    // Both combos are joined with " / ", so two empty ones give just " / ".
    const char* cidades;  // the cities shown, origin and destination
  };
  // Three separate rules show in the table. The fields need model 57 and a mode that edits, "I" or
  // "A". The import needs an inclusion, whatever the model. The "NF-e" button needs model 57 in
  // any of the modes "I", "C" and "A". Going back to 55 and cancelling check that each state is
  // also undone.
  const std::vector<Passo> passos = {
    {"aberta", [] {}, "", false, false, false, " / "},
    {"Inclusão", [this] { teste::clica(e()->botao("BtInc")); processa(); }, "I", false, true, false, " / "},
    {"modelo 55", [this] { modelo("55"); }, "I", false, true, false, " / "},
    {"modelo 57", [this] { modelo("57"); }, "I", true, true, true, " / "},
    {"de volta ao 55", [this] { modelo("55"); }, "I", false, true, false, " / "},
    {"Cancelar", [this] { teste::clica(e()->botao("BtCancelar")); processa(); }, "", false, false, false, " / "},
    {"Consulta de um CT-e", [this] { consulta("77", "50"); }, "C", false, false, true,
     "JOINVILLE - SC - 00201 / SAO CARLOS - SP - 00401"},
    {"Alteração do CT-e", [this] { teste::clica(e()->botao("BtAlt")); processa(); }, "A", true, false, true,
     "JOINVILLE - SC - 00201 / SAO CARLOS - SP - 00401"},
    {"Cancelar a alteração", [this] { teste::clica(e()->botao("BtCancelar")); processa(); }, "", false, false, false,
     " / "},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    // Ends the walk if a step leaves no window, since everything below goes through it.
    ASSERT_TRUE(janela);
    EXPECT_EQ(e()->estado().Opcao, QString::fromLatin1(p.opcao));
    for (const QString& n : kCamposCTe) {
      EXPECT_EQ(e()->campo(n)->isEnabled(), p.campos) << n.toStdString();
      // Fields out of use are disabled but stay on screen, unlike the "NF-e" button, which is
      // hidden.
      EXPECT_TRUE(e()->campo(n)->isVisible()) << n.toStdString();
    }
    EXPECT_EQ(e()->botao("btImportaCTe")->isEnabled(), p.importa);
    EXPECT_EQ(e()->botao("btChaveNFe")->isVisible(), p.chaveNFe);
    const auto* origemMostrada = qobject_cast<QComboBox*>(w("cmbCidadeOrigemCTe"));
    const auto* destinoMostrado = qobject_cast<QComboBox*>(w("cmbCidadeDestinoCTe"));
    EXPECT_EQ(origemMostrada->currentText() + QStringLiteral(" / ") + destinoMostrado->currentText(),
              QString::fromLatin1(p.cidades));
  }
}

// Typed by hand: the taker "3 - Destinatário" on a CT-e fills an empty
// destination with the logged branch; the codes take only digits, up to five,
// and the state only letters, in capitals.
TEST_F(CamposCTeEntrada, TomadorDestinatarioEDigitacao)
{
  teste::clica(e()->botao("BtInc"));
  processa();
  modelo("57");
  auto* tomador = qobject_cast<QComboBox*>(w("cmbTomadorServico"));
  // The model is typed before the taker because the filling applies to a CT-e. The destination is
  // still empty in this new inclusion, so it receives the branch's SP and 00401 from the set-up.
  ASSERT_TRUE(teste::escolheNaLista(tomador, QString::fromUtf8("3 - Destinatário")));
  processa();
  EXPECT_EQ(tomador->currentIndex(), 3);
  EXPECT_EQ(e()->edit("edtUFDestinoCTe")->text(), "SP");
  EXPECT_EQ(e()->edit("edtCodCidadeDestinoCTe")->text(), "00401");
  EXPECT_EQ(qobject_cast<TComboLookup*>(w("cmbCidadeDestinoCTe"))->currentText(), "SAO CARLOS - SP - 00401");

  QLineEdit* uf = e()->edit("edtUFOrigemCTe");
  QTest::mouseClick(uf, Qt::LeftButton);
  // The "1" is refused and the letters are raised: "s1c" leaves "SC".
  QTest::keyClicks(uf, "s1c");
  EXPECT_EQ(uf->text(), "SC");
  QLineEdit* cod = e()->edit("edtCodCidadeOrigemCTe");
  QTest::mouseClick(cod, Qt::LeftButton);
  processa();
  // The "a" is refused, and the remaining 2, 0, 1, 2, 3 fill the five places exactly.
  QTest::keyClicks(cod, "2a0123");
  EXPECT_EQ(cod->text(), "20123");
}

// "Importar CT-e" clicked in an inclusion: the operation and cash-account
// checks come first even when no file is chosen; a refused file is warned of
// with the reader's own text and the focus goes to the number; no refusal
// opens the import window.
TEST_F(CamposCTeEntrada, LancamentoPeloBotao)
{
  // The operation is stored as 001 and typed below as "1".
  executar("insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, GERAPAGAR, INTCXA) values "
           "('001', 'FRETE', 'S', '9', '2', 'N', '0')");
  int aberturas = 0;
  // Takes the place of the import window and only counts its openings. None of the cases supplies
  // an accepted file, so the count must stay at zero.
  entmat::PRegistraJanelaImportaCTe([&](const entmat::TDadosImportaCTe&) {
    ++aberturas;
    return QString();
  });
  QString escolhido;
  // The file choice is answered from a variable captured by reference, so each case sets it just
  // before its click. An empty text plays the cancelled dialog.
  e()->setEscolheArquivoCTe([&] { return escolhido; });
  teste::clica(e()->botao("BtInc"));
  processa();
  novasMensagens();
  // Only the path is built; the test writes no file there.
  const QString naoTxt = QDir::temp().filePath(QStringLiteral("nao_e_cte.txt"));
  struct Caso {
    const char* nome;
    const char* operacao;
    QString arquivo;
    // The whole list is compared, so an empty one demands silence: a valid operation with a
    // cancelled dialog says nothing.
    QStringList mensagens;
    // Null means that the focus is not checked in that case.
    const char* foco;
  } casos[] = {
    {"sem operação, diálogo cancelado", "", QString(),
     {QString::fromUtf8("Operação não pode ficar em branco!\rVerifique o tipo de operação ou as permissões do usuário.")},
     nullptr},
    {"operação válida, diálogo cancelado", "1", QString(), {}, nullptr},
    {"arquivo recusado pelo leitor", "1", naoTxt,
     {QString::fromUtf8("Arquivo inválido para importação!\rFavor selecionar um arquivo válido (Extensão XML).")},
     "NumeroNf"},
  };
  // The cases share one inclusion, so the operation left by the previous case has to be cleared
  // before the next is typed.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QLineEdit* op = e()->edit("CodOper");
    QTest::mouseClick(op, Qt::LeftButton);
    // The whole text selected as a user does it (a numeric edit has no Ctrl+A).
    QTest::keyClick(op, Qt::Key_Home);
    QTest::keyClick(op, Qt::Key_End, Qt::ShiftModifier);
    // Needed for the blank case too: typing an empty text presses no key and would leave the old
    // operation in place.
    QTest::keyClick(op, Qt::Key_Backspace);
    QTest::keyClicks(op, QString::fromLatin1(c.operacao));
    escolhido = c.arquivo;
    ASSERT_TRUE(teste::clica(e()->botao("btImportaCTe")));
    processa();
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(aberturas, 0);
    // Neither a refusal nor a cancelled choice may end the inclusion.
    EXPECT_EQ(e()->estado().Opcao, "I");
    // With no focused widget the name becomes empty, so the check fails instead of using a null
    // pointer.
    if (c.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(c.foco));
  }
}

} // namespace
