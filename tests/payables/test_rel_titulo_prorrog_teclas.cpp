// Esc on a dropped-down branch list of the extended payables report: the
// first list gives the first branch up and moves to the second branch; the
// second gives the second branch up and moves to the supplier. The window
// stays open.
#include "UApoioCadastros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UFRelTituloProrrog.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

class RtTeclasEsc : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')");
    PRegistraJanelasPayables();
  }
};

TEST_F(RtTeclasEsc, EscNaListaDescidaLimpaAFilial)
{
  const struct {
    const char* lista;
    const char* codigo;
    const char* proximo;
  } casos[] = {
      {"MostraEmpresa1", "CodEmpresa1", "CodEmpresa2"},
      {"MostraEmpresa2", "CodEmpresa2", "CodFornec"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lista);
    abre<TFRelTituloProrrog>([] {
      return static_cast<TFRelTituloProrrog*>(TCatalogoJanelas::criar(QStringLiteral("FRelTituloProrrog"), nullptr));
    });
    auto* lista = janela->findChild<TComboLookup*>(QString::fromLatin1(c.lista));
    ed(c.codigo)->setText("02");
    lista->setFocus();
    lista->showPopup();
    ASSERT_TRUE(lista->ListVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(lista->view(), &esc);
    QApplication::processEvents();
    ASSERT_FALSE(janela.isNull());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(lista->ListVisible());
    EXPECT_TRUE(ed(c.codigo)->text().isEmpty());
    EXPECT_EQ(janela->focusWidget(), janela->findChild<QWidget*>(QString::fromLatin1(c.proximo)));
    delete janela.data();
  }
}
