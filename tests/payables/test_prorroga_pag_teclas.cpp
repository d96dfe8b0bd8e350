// Esc in the due-date extension window: with a supplier typed it clears the
// window even while the type list is dropped down; with no supplier it gives
// the type up when the list is down, and closes the window otherwise.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UFProrrogaPag.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

class PrTeclasEsc : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    executar("INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME LTDA')");
    executar("INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')");
    preparaSessaoPagar();
    PRegistraJanelasPayables();
  }
  TComboLookup* lista() const { return janela->findChild<TComboLookup*>(QStringLiteral("MostraTipoDoc")); }
  // Enter on the empty type code drops the type list down.
  void desceLista()
  {
    QLineEdit* tipo = ed("TipoDocto");
    tipo->setFocus();
    teclaEm(tipo, Qt::Key_Return);
    ASSERT_TRUE(lista()->ListVisible());
  }
};

TEST_F(PrTeclasEsc, EscPeloEstadoDaJanela)
{
  const struct {
    const char* caso;
    QString fornecedor;
    bool comLista;
    bool aberta;
    const char* foco;
    QString tipo;
  } casos[] = {
      {"fornecedor e lista descida", "000007", true, true, "CodFornec", ""},
      {"lista descida sem fornecedor", "", true, true, "TipoDocto", ""},
      {"sem fornecedor nem lista", "", false, false, nullptr, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    abre<TFProrrogaPag>(
      [] { return static_cast<TFProrrogaPag*>(TCatalogoJanelas::criar(QStringLiteral("FProrrogaPag"), nullptr)); });
    ed("CodFornec")->setText(c.fornecedor);
    if (c.comLista) {
      desceLista();
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(lista()->view(), &esc);
    } else {
      teclaEm(ed("CodFornec"), Qt::Key_Escape);
    }
    QApplication::processEvents();
    ASSERT_EQ(c.aberta, janela && janela->isVisible());
    if (!c.aberta) continue;
    EXPECT_FALSE(lista()->ListVisible());
    EXPECT_TRUE(ed("CodFornec")->text().isEmpty());
    EXPECT_EQ(c.tipo, ed("TipoDocto")->text());
    EXPECT_EQ(janela->focusWidget(), janela->findChild<QWidget*>(QString::fromLatin1(c.foco)));
    EXPECT_TRUE(ed("CodFornec")->isEnabled());
    delete janela.data();
  }
}
