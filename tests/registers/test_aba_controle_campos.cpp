// The "Controle de Campos" tab on a real database: the mandatory boxes with
// the group/subgroup rule and the pre-sale tax box, the users of each
// controlled field driven through the grid's keys, and the paint converter;
// its saves join the transaction of the window that calls them.
#include "UApoioCadastrosSimples.h"
#include "UCliqueUsuario.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "params/UParametrosBO.h"
#include "registers/parametros/UFrameControleCampos.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Drives a shown frame the way a user does and compares three views of the result: the widgets,
// the in-memory grid rows and the stored tables. Each test first inserts rows, then calls abre,
// which builds a new frame and loads it for branch "01". Clicks and keys change only the frame's
// state, and the tables follow when the test calls PGravaCampos or PGravaConversor. The frame and
// the TParametrosBO instance live between openings, so abre and the set-up and tear-down steps
// drop both. The text helpers marcas and obrigatorios flatten rows into one string, so a single
// comparison covers content and order.
class AbaControleCampos : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // Drops parameters held since an earlier test, which would describe another database.
    TParametrosBO::DestroyInstancia();
    // Existing users are deactivated so that the grid lists only those a case inserts as active;
    // otherwise exact strings such as "ANA:N,BETO:N" would gain extra entries.
    executar("UPDATE CADUSUA SET ATIVO = 'N'");
    // The paint maker the update registers: the cases list makers of their own.
    executar("DELETE FROM FABRICANTETINTAS WHERE FABRICANTE = 'FARBEN'");
  }
  void TearDown() override
  {
    // The frame goes first, while the parameters and the database it was loaded from still exist;
    // the base tear-down comes last.
    aba.reset();
    TParametrosBO::DestroyInstancia();
    TesteJanelaCadastro::TearDown();
  }
  // Opens the tab from scratch, so it can be called again after the tables change. The returned
  // pointer belongs to the fixture and dies at the next call or in TearDown.
  TFrameControleCampos* abre()
  {
    aba.reset();
    // Without this, a second opening in the same test could still see parameter values read before
    // the test changed their rows.
    TParametrosBO::DestroyInstancia();
    aba = std::make_unique<TFrameControleCampos>();
    aba->resize(640, 600);
    aba->show();
    aba->PCarregaCampos();
    aba->PCarregaRestante(QStringLiteral("01"));
    return aba.get();
  }
  QCheckBox* caixa(const char* nome) { return filho<QCheckBox>(aba.get(), nome); }
  // A click on the box's indicator.
  void clica(const char* nome)
  {
    QCheckBox* c = caixa(nome);
    // Aims 6 pixels from the left at mid height, where the indicator is drawn; the centre of a box
    // stretched by its layout may fall outside the clickable part.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
  }
  // Rows come out in the dataset's current order, so the string shows sorting as well as marks:
  // "BETO:S,ANA:N" means BETO is first and marked. No rows give an empty string.
  QString marcas()
  {
    QStringList r;
    TDadosMemoria* d = aba->usuariosAtuais();
    for (int l = 0; l < d->RecordCount(); ++l)
      r << d->valor(l, "USUARIO").toString() + ":" + d->valor(l, "MARCADOR").toString();
    return r.join(",");
  }
  // Each stored row becomes ROUTINE.FIELD=value, for example "CLIENTE.ROTA=0", sorted by routine
  // and field so that insertion order does not matter.
  QString obrigatorios()
  {
    return lista("SELECT ROTINA || '.' || CAMPO || '=' || OBRIGATORIO AS C FROM CAMPOSOBRIGATORIOS ORDER BY ROTINA, CAMPO");
  }
  // Two controlled fields (IDs 1 and 2), two active users and the inactive CAIO, who must appear
  // neither in the grid nor in the saved rows.
  void usuariosEFaixas()
  {
    executar("INSERT INTO CADASTROCAMPOSROTINA (ID, ROTINA, CAMPO) VALUES (1, 'PRODUTO', 'PRECO')");
    executar("INSERT INTO CADASTROCAMPOSROTINA (ID, ROTINA, CAMPO) VALUES (2, 'CLIENTE', 'LIMITE')");
    executar("INSERT INTO CADUSUA (USUARIO, ATIVO) VALUES ('ANA', 'S')");
    executar("INSERT INTO CADUSUA (USUARIO, ATIVO) VALUES ('BETO', 'S')");
    executar("INSERT INTO CADUSUA (USUARIO, ATIVO) VALUES ('CAIO', 'N')");
    // BETO has a row only for the second field.
    executar("INSERT INTO CAMPOSHABILITADOSUSUARIO (ID_CADASTROCAMPOSROTINA, USUARIO, PERMITIDO) VALUES (2, 'BETO', 1)");
  }
  // Owned here rather than by a parent widget, which lets abre replace it and TearDown choose when
  // it is destroyed.
  std::unique_ptr<TFrameControleCampos> aba;
};

// Covers the three stored states of a box: a row with 1 is checked, a row with 0 is unchecked, and
// no row at all (Grupo) is unchecked too. The fourth row holds 1 for a box that stays hidden, to
// show that saving does not overwrite it.
TEST_F(AbaControleCampos, CaixasObrigatoriasCarregadasEGravadas)
{
  executar("INSERT INTO CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) VALUES (1, 'PRODUTO', 'FAMILIA', 1)");
  executar("INSERT INTO CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) VALUES (2, 'CLIENTE', 'EMAIL', 1)");
  executar("INSERT INTO CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) VALUES (3, 'CLIENTE', 'ROTA', 0)");
  executar("INSERT INTO CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) VALUES (4, 'CLIENTE', 'TPOPADRAOPREVENDA', 1)");
  abre();
  EXPECT_TRUE(caixa("chkFamilia")->isChecked());
  EXPECT_TRUE(caixa("chkEmail")->isChecked());
  EXPECT_FALSE(caixa("chkRota")->isChecked());
  EXPECT_FALSE(caixa("chkGrupo")->isChecked());
  // No DAV on the branch: the pre-sale box is hidden and unchecked.
  EXPECT_TRUE(caixa("chkTpoPadraoPrevenda")->isHidden());
  EXPECT_FALSE(caixa("chkTpoPadraoPrevenda")->isChecked());

  // "Subgrupo" brings "Grupo"; leaving "Grupo" takes "Subgrupo" with it.
  clica("chkSubGrupo");
  EXPECT_TRUE(caixa("chkGrupo")->isChecked());
  // Grupo was checked by the previous click, so this one unchecks it and must take Subgrupo along.
  clica("chkGrupo");
  EXPECT_FALSE(caixa("chkSubGrupo")->isChecked());
  EXPECT_FALSE(caixa("chkGrupo")->isChecked());
  // The rule works one way: checking Grupo alone leaves Subgrupo unchecked. This is the final
  // state, saved below as GRUPO=1 and SUBGRUPO=0.
  clica("chkGrupo");
  EXPECT_FALSE(caixa("chkSubGrupo")->isChecked());
  // Email goes from its stored 1 to 0, and Referencia, which has no row, goes to 1, so the save is
  // seen both updating and inserting.
  clica("chkEmail");
  clica("chkReferencia");

  aba->PGravaCampos();
  // Every pair written, 1 or 0; the hidden pre-sale box leaves its stored row alone.
  EXPECT_EQ(obrigatorios(),
            "CLIENTE.DATANASCIMENTO=0,CLIENTE.EMAIL=0,CLIENTE.LIMITECREDITO=0,CLIENTE.NOMEFANTASIA=0,"
            "CLIENTE.RENOVARCADASTRO=0,CLIENTE.ROTA=0,CLIENTE.SEGMENTO=0,CLIENTE.STATUS=0,CLIENTE.TELEFONE=0,"
            "CLIENTE.TPOPADRAOPREVENDA=1,CLIENTE.VENDEDOR=0,PRODUTO.FABRICANTE=0,PRODUTO.FAMILIA=1,PRODUTO.GRUPO=1,"
            "PRODUTO.PRINCIPALFORNECEDOR=0,PRODUTO.REFERENCIA=1,PRODUTO.REFERENCIAFABRICANTE=0,PRODUTO.SUBGRUPO=0");
}

// The box shows only when UTILIZADAV and the DAV row's pre-sale tax flag are both 1; a missing row
// counts as off. The stored mandatory value is 1 throughout, so whether the box is checked depends
// on its being shown. The shown case must stay last: it needs the height measured by the hidden
// ones, and it saves 0, which would make a later shown case load unchecked.
TEST_F(AbaControleCampos, CaixaDaPrevendaSegueODavDaFilial)
{
  executar("INSERT INTO CAMPOSOBRIGATORIOS (ID, ROTINA, CAMPO, OBRIGATORIO) VALUES (1, 'CLIENTE', 'TPOPADRAOPREVENDA', 1)");
  const struct {
    int utilizaDav;       // -1: no key
    int calculoPrevenda;  // -1: no DAV row
    bool mostrada;
  } casos[] = {{-1, 1, false}, {1, -1, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}};
  int alturaSemCaixa = 0;
  for (const auto& c : casos) {
    // Both tables are emptied on each pass because -1 stands for an absent row, not for a zero.
    executar("DELETE FROM PARADIVEMP");
    executar("DELETE FROM PARAMDAV");
    if (c.utilizaDav >= 0)
      executar(QString("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('01', 'UTILIZADAV', 'I', %1)")
                 .arg(c.utilizaDav));
    if (c.calculoPrevenda >= 0)
      executar(QString("INSERT INTO PARAMDAV (CODEMPRESA, USACALCULOIMPOSTOSNAPREVENDA) VALUES ('01', %1)").arg(c.calculoPrevenda));
    abre();
    const QString caso = QString("UTILIZADAV %1, DAV %2").arg(c.utilizaDav).arg(c.calculoPrevenda);
    EXPECT_EQ(!caixa("chkTpoPadraoPrevenda")->isHidden(), c.mostrada) << caso.toStdString();
    EXPECT_EQ(caixa("chkTpoPadraoPrevenda")->isChecked(), c.mostrada) << caso.toStdString();
    // Without the box the customers' group is shorter.
    const int altura = filho<QGroupBox>(aba.get(), "gbClientesObrigatorios")->sizeHint().height();
    if (!c.mostrada) alturaSemCaixa = altura;
    else EXPECT_GT(altura, alturaSemCaixa);
    if (c.mostrada) {
      clica("chkTpoPadraoPrevenda");
      aba->PGravaCampos();
      // Here contagem returns the stored value itself, not a number of rows: the click unchecked
      // the box and the save turned 1 into 0.
      EXPECT_EQ(contagem("SELECT OBRIGATORIO FROM CAMPOSOBRIGATORIOS WHERE CAMPO = 'TPOPADRAOPREVENDA'"), 0);
    }
  }
}

// Follows the marks through keys, clicks, sorting and a change of field, and saves only at the
// end, so every check before that is on unsaved state.
TEST_F(AbaControleCampos, UsuariosDeCadaCampoPelaGrade)
{
  usuariosEFaixas();
  abre();
  auto* rotinas = filho<QListWidget>(aba.get(), "lstRotinas");
  auto* grade = filho<TGradeDados>(aba.get(), "grdUsuariosRotinas");
  ASSERT_EQ(rotinas->count(), 2);
  EXPECT_EQ(rotinas->item(1)->text(), "CLIENTE - LIMITE");
  // campoAtual gives the field's ID, not its list position: row 0 is ID 1 and row 1 is ID 2.
  EXPECT_EQ(aba->campoAtual(), 1);
  // Every active user under every field; BETO unmarked here although he has a row elsewhere.
  EXPECT_EQ(marcas(), "ANA:N,BETO:N");

  grade->setFocus();
  // Record 1 is BETO while the rows are in the order ANA, BETO; Space toggles the mark of the
  // current record.
  grade->setRegistroAtual(1);
  QTest::keyClick(grade, Qt::Key_Space);
  EXPECT_EQ(marcas(), "ANA:N,BETO:S");
  QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier); // swallowed
  EXPECT_EQ(marcas(), "ANA:N,BETO:S");
  grade->setRegistroAtual(0);
  const QRect celula = grade->visualRect(grade->model()->index(0, 1));
  // A single click only selects; the double clicks below toggle ANA's mark on and back off.
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
  EXPECT_EQ(marcas(), "ANA:N,BETO:S");
  QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
  EXPECT_EQ(marcas(), "ANA:S,BETO:S");
  QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
  EXPECT_EQ(marcas(), "ANA:N,BETO:S");

  // A title click sorts by its column, the next one the other way.
  const int titulo = grade->horizontalHeader()->sectionViewportPosition(1) + 5;
  QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(titulo, 5));
  // The second click is the one that shows: ANA:N before BETO:S is already ascending, so the order
  // changes only when the direction is reversed.
  QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(titulo, 5));
  EXPECT_EQ(marcas(), "BETO:S,ANA:N");

  // The marks of each field survive moving between fields.
  rotinas->setCurrentRow(1);
  EXPECT_EQ(aba->campoAtual(), 2);
  // BETO is marked here from his stored row with PERMITIDO 1; ANA has no row and starts as N.
  EXPECT_EQ(marcas(), "ANA:N,BETO:S");
  grade->setRegistroAtual(1);
  // Unmarks BETO under field 2 only. Under field 1 he must still be S on return, in the reversed
  // order left there.
  QTest::keyClick(grade, Qt::Key_Space);
  rotinas->setCurrentRow(0);
  EXPECT_EQ(marcas(), "BETO:S,ANA:N");

  aba->PGravaCampos();
  // One row per field and active user, unmarked ones included as 0: 2 fields by 2 users give 4
  // rows. BETO's existing row for field 2 is changed to 0, not duplicated, and CAIO gets none.
  EXPECT_EQ(lista("SELECT ID_CADASTROCAMPOSROTINA || USUARIO || PERMITIDO AS C FROM CAMPOSHABILITADOSUSUARIO "
                  "ORDER BY ID_CADASTROCAMPOSROTINA, USUARIO"),
            "1ANA0,1BETO1,2ANA0,2BETO0");
}

TEST_F(AbaControleCampos, SemCamposControladosNadaDePermissao)
{
  executar("INSERT INTO CADUSUA (USUARIO, ATIVO) VALUES ('ANA', 'S')");
  abre();
  EXPECT_EQ(filho<QListWidget>(aba.get(), "lstRotinas")->count(), 0);
  EXPECT_EQ(marcas(), "");
  aba->PGravaCampos();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CAMPOSHABILITADOSUSUARIO"), 0);
  // The mandatory boxes are saved even without controlled fields. There are 18 pairs with the
  // pre-sale one (11 for CLIENTE, 7 for PRODUTO); that box is hidden here and writes nothing,
  // leaving 17.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CAMPOSOBRIGATORIOS"), 17);
}

// Cancelling the outer transaction must undo both saves; a save that committed by itself would
// leave its rows behind.
TEST_F(AbaControleCampos, GravacaoEntraNaTransacaoDaJanela)
{
  usuariosEFaixas();
  executar("INSERT INTO FABRICANTETINTAS (FABRICANTE, UTILIZA) VALUES ('ACME', 0)");
  // The key turns the converter on, so the manufacturers' list is filled and item 0 exists to be
  // checked.
  executar("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('UTILIZACONVERSORTINTAS', 'I', 1)");
  abre();
  aba->findChild<QListWidget*>("clbFabricantesTintas")->item(0)->setCheckState(Qt::Checked);
  {
    TTransacao t;
    aba->PGravaCampos();
    aba->PGravaConversor();
    t.cancelar();
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CAMPOSOBRIGATORIOS"), 0);
  // The one row left is BETO's, inserted by usuariosEFaixas before the transaction began.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CAMPOSHABILITADOSUSUARIO"), 1);
  EXPECT_EQ(contagem("SELECT UTILIZA FROM FABRICANTETINTAS"), 0);
}

TEST_F(AbaControleCampos, ConversorDeTintas)
{
  // The doubled quote stores TINTAS D'ALVA, so saving must also cope with an apostrophe in the
  // name.
  executar("INSERT INTO FABRICANTETINTAS (FABRICANTE, UTILIZA) VALUES ('TINTAS D''ALVA', 1)");
  executar("INSERT INTO FABRICANTETINTAS (FABRICANTE, UTILIZA) VALUES ('ACME', 0)");
  // The loop below uses UPDATE, which changes nothing in an empty table, so a row must exist
  // first.
  if (contagem("SELECT COUNT(*) FROM PARACAD") == 0) executar("INSERT INTO PARACAD (CODEMPRESAPROD) VALUES ('N')");
  executar("INSERT INTO PARANFE (CODEMPRESA, USARREFGRADE, USARREFUNIDADE) VALUES ('01', 'N', '0')");
  const QString cabeca = "Não é possível utilizar 'Conversor de Tintas' com a seguinte configuração:\r";
  // Each condition that forbids the converter, alone and together.
  const struct {
    const char* codEmpresaProd;
    const char* refGrade;
    const char* refUnidade;
    QString ajuda;
  } impedidos[] = {
    {"S", "N", "0", cabeca + "\r- Código de produto por filial (utilizando 2 dígitos)."},
    {"N", "S", "0", cabeca + "\r- No envio da NF-e, utilizar no EAN a 'Referência da Grade'."},
    {"N", "N", "1", cabeca + "\r- No envio da NF-e, utilizar no EAN a 'Referência da Unidade'."},
    {"S", "S", "1",
     cabeca + "\r- Código de produto por filial (utilizando 2 dígitos).\r- No envio da NF-e, utilizar no EAN a "
              "'Referência da Grade'.\r- No envio da NF-e, utilizar no EAN a 'Referência da Unidade'."},
  };
  // With the key at 1, an unchecked box inside the loop can come only from the forbidding
  // conditions.
  executar("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('UTILIZACONVERSORTINTAS', 'I', 1)");
  for (const auto& c : impedidos) {
    executar(QString("UPDATE PARACAD SET CODEMPRESAPROD = '%1'").arg(c.codEmpresaProd));
    executar(QString("UPDATE PARANFE SET USARREFGRADE = '%1', USARREFUNIDADE = '%2'").arg(c.refGrade, c.refUnidade));
    abre();
    EXPECT_FALSE(caixa("ckbConversorTintas")->isEnabled());
    EXPECT_FALSE(caixa("ckbConversorTintas")->isChecked());
    EXPECT_FALSE(filho<QListWidget>(aba.get(), "clbFabricantesTintas")->isEnabled());
    auto* ajuda = filho<QPushButton>(aba.get(), "btnAjudaConversorTintas");
    ASSERT_FALSE(ajuda->isHidden());
    QTest::mouseClick(ajuda, Qt::LeftButton);
    // The help text lists just the conditions in force, each on its own line after the heading;
    // the last case joins all three in a fixed order.
    EXPECT_EQ(ultimaMensagem(), c.ajuda);
  }

  // Allowed and in use: checked, the list filled with each manufacturer's use.
  executar("UPDATE PARACAD SET CODEMPRESAPROD = 'N'");
  executar("UPDATE PARANFE SET USARREFGRADE = 'N', USARREFUNIDADE = '0'");
  abre();
  auto* fabricantes = filho<QListWidget>(aba.get(), "clbFabricantesTintas");
  EXPECT_TRUE(filho<QPushButton>(aba.get(), "btnAjudaConversorTintas")->isHidden());
  EXPECT_TRUE(caixa("ckbConversorTintas")->isChecked());
  EXPECT_TRUE(fabricantes->isEnabled());
  ASSERT_EQ(fabricantes->count(), 2);
  // Sorted by name: ACME was inserted second but comes first.
  EXPECT_EQ(fabricantes->item(0)->text(), "ACME");
  EXPECT_EQ(fabricantes->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(fabricantes->item(1)->checkState(), Qt::Checked);
  fabricantes->item(0)->setCheckState(Qt::Checked);
  fabricantes->item(1)->setCheckState(Qt::Unchecked);
  aba->PGravaConversor();
  // Both marks were flipped before saving, so each manufacturer ends with the opposite of its
  // initial value.
  EXPECT_EQ(lista("SELECT FABRICANTE || '=' || UTILIZA AS C FROM FABRICANTETINTAS ORDER BY FABRICANTE"),
            "ACME=1,TINTAS D'ALVA=0");
  EXPECT_EQ(contagem("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'UTILIZACONVERSORTINTAS'"), 1);

  // Unchecked: the list is emptied and disabled; saving stores 0 and leaves the manufacturers alone.
  clica("ckbConversorTintas");
  EXPECT_FALSE(fabricantes->isEnabled());
  EXPECT_EQ(fabricantes->count(), 0);
  aba->PGravaConversor();
  EXPECT_EQ(contagem("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'UTILIZACONVERSORTINTAS'"), 0);
  EXPECT_EQ(lista("SELECT FABRICANTE || '=' || UTILIZA AS C FROM FABRICANTETINTAS ORDER BY FABRICANTE"),
            "ACME=1,TINTAS D'ALVA=0");

  // Checked again, it fills the list afresh; an empty table leaves the list as it was.
  clica("ckbConversorTintas");
  EXPECT_TRUE(fabricantes->isEnabled());
  EXPECT_EQ(fabricantes->count(), 2);
  executar("DELETE FROM FABRICANTETINTAS");
  clica("ckbConversorTintas");
  // Unchecking empties the list and checking again finds no manufacturer to add, so it stays at 0.
  clica("ckbConversorTintas");
  EXPECT_EQ(fabricantes->count(), 0);
  // SOBRA exists only in the widget. If the reload cleared the list before finding the table
  // empty, the count would drop to 0 instead of staying at 1.
  fabricantes->addItem("SOBRA");
  aba->PCarregaRestante("01");
  EXPECT_EQ(fabricantes->count(), 1);

  // With the key off the box starts unchecked and the list disabled.
  executar("UPDATE PARADIV SET CAMPOINTEGER = 0 WHERE ID_DESCRICAO = 'UTILIZACONVERSORTINTAS'");
  abre();
  // Enabled but unchecked tells "not in use" apart from "forbidden", where the box is disabled as
  // well.
  EXPECT_TRUE(caixa("ckbConversorTintas")->isEnabled());
  EXPECT_FALSE(caixa("ckbConversorTintas")->isChecked());
  EXPECT_FALSE(filho<QListWidget>(aba.get(), "clbFabricantesTintas")->isEnabled());
}

TEST_F(AbaControleCampos, InformacaoDeAcessoFicaEscondida)
{
  abre();
  // The information button stays hidden: no user can press it.
  auto* info = filho<QPushButton>(aba.get(), "btnInfoComissao");
  EXPECT_TRUE(info->isHidden());
  EXPECT_FALSE(teste::podeClicar(info));
  // Opening the tab must not raise a message either.
  EXPECT_TRUE(ultimaMensagem().isEmpty());
}

} // namespace
