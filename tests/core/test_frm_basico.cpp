// The keyboard-driven base window and the shared routines of the windows
// that do not derive from it.
#include "core/controles/UComboLookup.h"
#include "core/controles/UFrmBasico.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void teclaEm(QWidget* w, int codigo, const QString& texto = {})
{
  QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &release);
}

void tecla(int codigo, const QString& texto = {}) { teclaEm(QApplication::focusWidget(), codigo, texto); }

void liberaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class TFrmTeste : public TFrmBasico {
public:
  QLineEdit* edNome;
  QComboBox* cbTipo;
  QPlainTextEdit* mmObs;
  QLineEdit* edFim;
  bool podeFechar = true;
  int f5 = 0;
  bool enterVisto = false;

  TFrmTeste()
  {
    setWindowTitle("Janela de Teste");
    auto* l = new QVBoxLayout(this);
    edNome = new QLineEdit;
    cbTipo = new QComboBox;
    cbTipo->addItems({"A", "B"});
    mmObs = new QPlainTextEdit;
    edFim = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(edNome), static_cast<QWidget*>(cbTipo), static_cast<QWidget*>(mmObs),
                       static_cast<QWidget*>(edFim)})
      l->addWidget(w);
  }
  bool FPodeFechar() override { return podeFechar; }
  bool FTeclaF5() override
  {
    ++f5;
    return true;
  }
  bool FTeclaEnter() override
  {
    enterVisto = FUltimaTeclaEnter();
    return TFrmBasico::FTeclaEnter();
  }
};

QPointer<TFrmTeste> abre()
{
  auto* f = new TFrmTeste;
  f->show();
  f->activateWindow();
  QApplication::processEvents();
  f->edNome->setFocus();
  return f;
}

} // namespace

TEST(FrmBasico, EnterAvancaAcimaVoltaEPostaALegenda)
{
  QStringList avisos;
  TServicosJanelas::setAvisoExibicao([&](const QString& l) { avisos << l; });
  QPointer<TFrmTeste> f = abre();
  EXPECT_EQ(avisos, QStringList{"Janela de Teste"});
  tecla(Qt::Key_Return, "\r");
  EXPECT_TRUE(f->enterVisto);
  EXPECT_TRUE(f->cbTipo->hasFocus());
  tecla(Qt::Key_Return, "\r");
  EXPECT_TRUE(f->mmObs->hasFocus());
  // In a memo Enter breaks the line instead of moving on.
  tecla(Qt::Key_Return, "\r");
  EXPECT_TRUE(f->mmObs->hasFocus());
  EXPECT_EQ(f->mmObs->toPlainText(), "\n");
  // Up in a memo stays in the memo; elsewhere it goes back.
  tecla(Qt::Key_Up);
  EXPECT_TRUE(f->mmObs->hasFocus());
  f->edFim->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_TRUE(f->mmObs->hasFocus());
  f->cbTipo->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_TRUE(f->edNome->hasFocus());
  tecla(Qt::Key_F5);
  EXPECT_EQ(f->f5, 1);
  EXPECT_EQ(f->ultimaTecla(), 0);
  delete f.data();
  TServicosJanelas::PLimpa();
}

TEST(FrmBasico, EscFechaQuandoPodeENaoComListaAberta)
{
  QPointer<TFrmTeste> f = abre();
  f->podeFechar = false;
  tecla(Qt::Key_Escape);
  liberaPendentes();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isVisible());

  // Esc in an open drop-down closes only the list.
  f->podeFechar = true;
  f->cbTipo->setFocus();
  f->cbTipo->showPopup();
  QApplication::processEvents();
  ASSERT_TRUE(f->cbTipo->view()->isVisible());
  teclaEm(f->cbTipo->view(), Qt::Key_Escape);
  QApplication::processEvents();
  liberaPendentes();
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->cbTipo->view()->isVisible());
  EXPECT_TRUE(f->isVisible());

  f->edNome->setFocus();
  tecla(Qt::Key_Escape);
  liberaPendentes();
  EXPECT_FALSE(f); // closed and freed
}

TEST(FuncoesForm, LimpaCampos)
{
  QWidget janela;
  auto* l = new QVBoxLayout(&janela);
  auto* edit = new QLineEdit("texto");
  auto* num = new TNumEdit;
  num->setValue(5);
  auto* lookup = new TComboLookup;
  lookup->adicionaItem("Um", "1");
  lookup->setKeyValue("1");
  auto* combo = new QComboBox;
  combo->addItems({"x", "y"});
  combo->setCurrentIndex(1);
  auto* grupo = new QGroupBox;
  auto* gl = new QVBoxLayout(grupo);
  auto* r1 = new QRadioButton("1");
  auto* r2 = new QRadioButton("2");
  gl->addWidget(r1);
  gl->addWidget(r2);
  r2->setChecked(true);
  auto* barra = new QProgressBar;
  barra->setRange(0, 10);
  barra->setValue(5);
  auto* caixa = new QCheckBox;
  caixa->setChecked(true);
  auto* grade = new QTableWidget(3, 2);
  grade->setItem(2, 1, new QTableWidgetItem("x"));
  auto* lista = new QListWidget;
  for (const char* t : {"a", "b"}) {
    auto* i = new QListWidgetItem(t, lista);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(Qt::Checked);
  }
  for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(num), static_cast<QWidget*>(lookup),
                     static_cast<QWidget*>(combo), static_cast<QWidget*>(grupo), static_cast<QWidget*>(barra),
                     static_cast<QWidget*>(caixa), static_cast<QWidget*>(grade), static_cast<QWidget*>(lista)})
    l->addWidget(w);

  EXPECT_FALSE(FSemProcessamento(&janela));
  PLimpaCampos(&janela);
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_TRUE(num->text().isEmpty());
  EXPECT_TRUE(lookup->KeyValue().isNull());
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_TRUE(r1->isChecked());
  EXPECT_EQ(barra->maximum(), 0);
  EXPECT_TRUE(FSemProcessamento(&janela));
  EXPECT_FALSE(caixa->isChecked());
  EXPECT_EQ(grade->rowCount(), 1);
  EXPECT_TRUE(FGridVazia(grade));
  EXPECT_EQ(lista->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(lista->item(1)->checkState(), Qt::Unchecked);
}

TEST(FuncoesForm, LimpaOuFecha)
{
  const struct {
    const char* marcado;  // text of the edit tagged -1
    const char* comum;    // text of the plain edit
    const char* data;     // text of the masked date edit
    bool fecha;
  } casos[] = {
    {"", "", "", true},
    {"filtro", "", "", true},   // only the tagged edit is filled
    {"", "filtro", "", false},
    {"", "", "01/02/2026", false},
  };
  for (const auto& c : casos) {
    auto* janela = new QWidget;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> vigia = janela;
    auto* l = new QVBoxLayout(janela);
    auto* marcado = new QLineEdit(QString::fromUtf8(c.marcado));
    marcado->setProperty("tag", -1);
    auto* comum = new QLineEdit(QString::fromUtf8(c.comum));
    auto* data = new QLineEdit;
    data->setInputMask("99/99/9999");
    data->setText(QString::fromUtf8(c.data));
    auto* valor = new TNumEdit; // a number never counts as a filter
    valor->setValue(3);
    l->addWidget(marcado);
    l->addWidget(comum);
    l->addWidget(data);
    l->addWidget(valor);
    janela->show();
    int limpezas = 0;
    PLimpaOuFecha(janela, true, [&] { ++limpezas; });
    liberaPendentes();
    EXPECT_EQ(!vigia, c.fecha) << c.marcado << "|" << c.comum << "|" << c.data;
    EXPECT_EQ(limpezas, c.fecha ? 0 : 1);
    delete vigia.data();
  }
}

TEST(FuncoesForm, LookupsETeclaAcima)
{
  QWidget janela;
  auto* l = new QVBoxLayout(&janela);
  auto* edCodigo = new QLineEdit;
  edCodigo->setObjectName("EdCodigo");
  auto* lookup = new TComboLookup;
  lookup->setHelpKeyword("EdCodigo");
  lookup->adicionaItem("Menos um", "-1");
  lookup->adicionaItem("Sete", "7");
  auto* grade = new QTableWidget(2, 2);
  l->addWidget(edCodigo);
  l->addWidget(lookup);
  l->addWidget(grade);
  janela.show();
  janela.activateWindow();
  QApplication::processEvents();

  lookup->setKeyValue("7");
  PCopiaChaveLookup(&janela, lookup);
  EXPECT_EQ(edCodigo->text(), "7");
  PAbreLookup(lookup); // a real key: only the key release is sent
  EXPECT_FALSE(lookup->ListVisible());
  PAbreLookupSeVazio(lookup); // the edit is filled
  EXPECT_FALSE(lookup->ListVisible());
  lookup->setKeyValue("-1");
  PAbreLookup(lookup);
  EXPECT_TRUE(lookup->ListVisible());
  lookup->hidePopup();

  grade->setFocus();
  EXPECT_EQ(FTrataTeclaAcima(&janela, Qt::Key_Up), int(Qt::Key_Up));
  EXPECT_TRUE(grade->hasFocus());
  lookup->setFocus();
  EXPECT_EQ(FTrataTeclaAcima(&janela, Qt::Key_Up), kTeclaTratada);
  EXPECT_TRUE(edCodigo->hasFocus());
}
