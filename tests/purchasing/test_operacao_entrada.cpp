// The header fields of operation, payment term and accounts of the entry
// window, as the user types and leaves them in an inclusion.
#include "UJanelaEntradaTeste.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFEntMat.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QAbstractItemView>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class CamposOperacaoEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    UsuarioAtual = QStringLiteral("ADMIN");
    executar("insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP, BAIXAORC, INFCONTACXA) "
             "values ('001', 'COMPRA MATERIAL', 'S', '9', '1', '1102/2102', 'N', 'S')");
    // Two operations with fiscal-book notes, the second not for this user.
    executar("insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP, BAIXAORC, "
             "INFOBSLIVROFISCAL) values ('005', 'COM OBS', 'S', '9', '1', '1102/    ', 'N', 'S')");
    executar("insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, NOP, BAIXAORC, "
             "INFOBSLIVROFISCAL) values ('006', 'DE OUTRO', 'S', '9', '1', '1102/    ', 'N', 'S')");
    for (const char* op : {"001", "005"})
      executar(QStringLiteral("insert into CDOPERC_CADUSUA (CODOPER, USUARIO) values ('%1', 'ADMIN')").arg(op));
    executar("insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) values ('030', '30 DIAS', 'N')");
  }
  void TearDown() override
  {
    UsuarioAtual.clear();
    TesteJanelaEntrada::TearDown();
  }
};

TEST_F(CamposOperacaoEntrada, DigitadosNaInclusao)
{
  abreEntrada();
  teste::clica(e()->botao("BtInc"));
  processa();

  struct Passo {
    const char* campo;   // field focused
    const char* digitado;
    int tecla;
    const char* texto;    // the field's text afterwards
    const char* mensagem; // the message shown, "" for none
    const char* foco;     // the field focused afterwards (none while a list is open)
    bool listaAberta;     // the operation list is open afterwards (not looked at otherwise)
    int obsFisc = -1;     // the fiscal-book note shown (1) or hidden (0); -1 not looked at
  };
  const Passo passos[] = {
    // Enter on an empty operation goes to its list, which opens; Esc gives it up.
    {"CodOper", "", Qt::Key_Return, "", "", nullptr, true},
    {"MostraOperacao", "", Qt::Key_Escape, "", "", "CodOper", false},
    // The fiscal-book note follows the operation typed, among the user's own.
    {"CodOper", "005", Qt::Key_Tab, "005", "", nullptr, false, 1},
    {"CodOper", "006", Qt::Key_Tab, "006", "", nullptr, false, 0},
    {"CodOper", "", Qt::Key_Tab, "", "", nullptr, false, 0},
    // The payment term's list left with Enter goes on to the kind.
    {"CodPrazo", "30", Qt::Key_Return, "30", "", "MostraPrazo", false},
    {"MostraPrazo", "", Qt::Key_Return, "", "", "Especie", false},
    // Tab leaves the kind (with Enter its check would move on by itself).
    {"Especie", "", Qt::Key_Tab, "", "", nullptr, false},
    // Left with Tab, the list checks the term typed.
    {"CodPrazo", "99", Qt::Key_Tab, "99", "", "MostraPrazo", false},
    {"MostraPrazo", "", Qt::Key_Tab, "", "Prazo não cadastrado ou desativado!", "CodPrazo", false},
  };
  for (const Passo& p : passos) {
    QWidget* w = e()->campo(QString::fromLatin1(p.campo));
    ASSERT_TRUE(w && w->isVisible() && w->isEnabled()) << p.campo;
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
      l->setFocus();
      processa();
      l->selectAll();
      QTest::keyClick(l, Qt::Key_Backspace);
      QTest::keyClicks(l, QString::fromUtf8(p.digitado));
      EXPECT_EQ(l->text(), QString::fromUtf8(p.texto)) << p.campo;
    } else if (foco() != w) {
      w->setFocus();
      processa();
    }
    tecla(p.tecla);
    processa();
    auto* lista = qobject_cast<QComboBox*>(e()->campo(QStringLiteral("MostraOperacao")));
    if (p.listaAberta) EXPECT_TRUE(lista->view()->isVisible()) << p.campo;
    EXPECT_EQ(novasMensagens().join(u'|'), QString::fromUtf8(p.mensagem)) << p.campo << p.digitado;
    if (p.obsFisc >= 0) EXPECT_EQ(e()->campo(QStringLiteral("ObsFisc"))->isVisible(), p.obsFisc == 1) << p.digitado;
    if (p.foco) EXPECT_EQ(foco(), e()->campo(QString::fromLatin1(p.foco))) << p.campo;
  }
  EXPECT_TRUE(e()->edit("CodOper")->text().isEmpty());
}

} // namespace
