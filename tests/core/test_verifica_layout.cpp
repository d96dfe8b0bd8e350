// The window checker used over the whole catalogue finds each kind of fault
// a user sees on a small screen, and leaves a tidy window alone.
#include "UVerificaLayout.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QFrame>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// Pending layout requests of every object go first, then the remaining events, three times over,
// because settling one level of nested layouts can post new requests to another. The count is
// fixed, so the call returns even if a widget keeps posting events.
void processa()
{
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
}

// One row of the table below. With an empty achado the checker must give no line at all; otherwise
// achado needs to appear somewhere in its answer, so other findings in the same window don't fail
// the case.
struct CasoLayout {
  const char* nome;
  // Builds the faulty part inside the window; the window is laid out by
  // layouts and shown at a size that fits unless the case fixes another.
  std::function<void(QWidget* janela, QVBoxLayout* raiz)> monta;
  const char* achado; // part of the line the checker must give; empty: nothing
};

class VerificaLayout : public ::testing::TestWithParam<CasoLayout> {};

TEST_P(VerificaLayout, AchaOQueOUsuarioVeCortado)
{
  const CasoLayout& c = GetParam();
  auto janela = std::make_unique<QWidget>();
  janela->setWindowTitle(QStringLiteral("Janela de teste"));
  auto* raiz = new QVBoxLayout(janela.get());
  c.monta(janela.get(), raiz);
  // Layouts give widgets their real sizes only once the window is shown and its events have run,
  // so the checker must come after both steps; before that it would measure provisional geometry.
  janela->show();
  processa();
  const QStringList achados = teste::problemasDeLayout(janela.get());
  if (QLatin1String(c.achado).isEmpty()) {
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
  } else {
    ASSERT_FALSE(achados.isEmpty());
    EXPECT_TRUE(achados.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.achado)))
        << achados.join(QLatin1Char('\n')).toStdString();
  }
}

// The object name matters as much as the text, since the expected lines name a widget by it, as in
// "Rotulo (QLabel)". It is read as Latin-1, while the text is UTF-8 and may have accents.
QLabel* rotulo(QWidget* pai, const char* nome, const char* texto)
{
  auto* r = new QLabel(QString::fromUtf8(texto), pai);
  r->setObjectName(QString::fromLatin1(nome));
  return r;
}

// A grid of three rows whose second holds an amount.
QTableWidget* gradeDeValores(QWidget* pai)
{
  auto* g = new QTableWidget(3, 2, pai);
  g->setObjectName(QStringLiteral("Grade"));
  g->setHorizontalHeaderLabels({QStringLiteral("Emp."), QStringLiteral("Valor")});
  g->setItem(1, 1, new QTableWidgetItem(QStringLiteral("1.234.567,89")));
  return g;
}

const CasoLayout kCasos[] = {
    {"janela arrumada",
     [](QWidget* j, QVBoxLayout* raiz) {
       raiz->addWidget(rotulo(j, "Rotulo", "Operação padrão ent. doctos"));
       auto* g = new QGroupBox(QStringLiteral("Exige Autorização de Pagamento"), j);
       auto* gl = new QHBoxLayout(g);
       gl->addWidget(new QRadioButton(QStringLiteral("Sim"), g));
       gl->addWidget(new QRadioButton(QStringLiteral("Não"), g));
       raiz->addWidget(g);
       raiz->addWidget(new QPushButton(QStringLiteral("&Localizar parâmetro..."), j));
     },
     ""},
    {"rótulo estreito",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* r = rotulo(j, "Rotulo", "Operação padrão ent. doctos");
       r->setFixedWidth(60);
       raiz->addWidget(r);
     },
     "Rotulo (QLabel): \"Operação padrão ent. doctos\" cortado"},
    {"botão estreito",
     [](QWidget* j, QVBoxLayout* raiz) {
       // The ampersand marks the shortcut letter and isn't painted, which is why the expected line
       // has the text without it.
       auto* b = new QPushButton(QStringLiteral("&Localizar parâmetro..."), j);
       b->setObjectName(QStringLiteral("BtLocalizar"));
       b->setFixedWidth(50);
       raiz->addWidget(b);
     },
     "BtLocalizar (QPushButton): \"Localizar parâmetro...\" cortado"},
    {"título de grupo mais largo que o grupo",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* g = new QGroupBox(QStringLiteral("Conta Caixa para Pagamento de Juros"), j);
       g->setObjectName(QStringLiteral("GbJuros"));
       g->setFixedWidth(80);
       raiz->addWidget(g);
     },
     "GbJuros (QGroupBox): título"},
    {"grupo espremido sem os botões de opção",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* g = new QGroupBox(QStringLiteral("Grupo"), j);
       g->setObjectName(QStringLiteral("GbOpcoes"));
       auto* gl = new QVBoxLayout(g);
       gl->addWidget(new QRadioButton(QStringLiteral("Sim"), g));
       gl->addWidget(new QRadioButton(QStringLiteral("Não"), g));
       g->setFixedHeight(20);
       raiz->addWidget(g);
     },
     "GbOpcoes (QGroupBox): menor que o mínimo do seu conteúdo"},
    {"janela de tamanho fixo menor que o conteúdo",
     [](QWidget* j, QVBoxLayout* raiz) {
       for (int i = 0; i < 12; ++i) raiz->addWidget(new QLineEdit(j));
       j->setFixedSize(120, 80);
     },
     "menor que o mínimo do seu conteúdo"},
    {"campo fora do pai",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* painel = new QWidget(j);
       painel->setObjectName(QStringLiteral("Painel"));
       painel->setMinimumSize(200, 60);
       raiz->addWidget(painel);
       // No layout moves this field: it runs from x 150 to 270, past the 200 pixels the panel asks
       // for.
       auto* e = new QLineEdit(painel);
       e->setObjectName(QStringLiteral("CnpjCpf"));
       e->setGeometry(150, 10, 120, 22);
     },
     "Painel/CnpjCpf (QLineEdit): fora do pai"},
    {"cabeçalho de grade cortado",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* modelo = new QStandardItemModel(0, 2, j);
       modelo->setHorizontalHeaderLabels({QStringLiteral("Emp"), QStringLiteral("Dt. Vencimento")});
       auto* g = new QTableView(j);
       g->setObjectName(QStringLiteral("Grade"));
       g->setModel(modelo);
       // The width can be set only after the model is in, because the header has no columns before
       // that. The model has no rows, so no cell text can be cut.
       g->setColumnWidth(1, 30);
       raiz->addWidget(g);
     },
     "cabeçalho \"Dt. Vencimento\" cortado"},
    {"caixa de marcar estreita em página que não é a primeira",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* abas = new QTabWidget(j);
       abas->addTab(new QWidget(), QStringLiteral("Primeira"));
       auto* pagina = new QWidget();
       auto* c = new QCheckBox(QStringLiteral("Data de nascimento (Pessoa Física)"), pagina);
       c->setObjectName(QStringLiteral("chkData"));
       // The first tab stays current, so this page is hidden while the checker runs; the case
       // passes only if pages out of sight are examined too. The page has no layout, so the box
       // keeps the geometry given here.
       c->setGeometry(4, 4, 60, 20);
       abas->addTab(pagina, QStringLiteral("Segunda"));
       raiz->addWidget(abas);
     },
     "chkData (QCheckBox): \"Data de nascimento (Pessoa Física)\" cortado"},
    {"campo com máscara estreito",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* e = new QLineEdit(j);
       e->setObjectName(QStringLiteral("Cep"));
       // The field is left empty, so the finding has to come from the width the mask needs, nine
       // positions, and not from typed text.
       e->setInputMask(QStringLiteral("99999-999;_"));
       e->setFixedWidth(30);
       raiz->addWidget(e);
     },
     "Cep (QLineEdit): máscara"},
    {"parte da janela que rola para o lado",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* sa = new QScrollArea(j);
       sa->setObjectName(QStringLiteral("Rolagem"));
       auto* dentro = new QWidget();
       dentro->setMinimumSize(900, 40);
       sa->setWidget(dentro);
       sa->setFixedWidth(200);
       raiz->addWidget(sa);
     },
     "Rolagem (QScrollArea): rola para o lado"},
    {"grade de altura fixa sobre os rótulos e botões abaixo dela",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* g = new QTableWidget(7, 7, j);
       g->setObjectName(QStringLiteral("Calendario"));
       // The grid alone takes 300 of a window 200 high, so the layout runs out of room and the
       // widgets below end up over the grid.
       g->setFixedHeight(300);
       raiz->addWidget(g);
       raiz->addWidget(rotulo(j, "LbTotal", "Total do Mês:"));
       auto* b = new QPushButton(QStringLiteral("&OK"), j);
       b->setObjectName(QStringLiteral("BtOk"));
       raiz->addWidget(b);
       j->setFixedSize(600, 200);
     },
     "sobrepõe LbTotal (QLabel)"},
    {"painel posto à mão sobre a grade e células que cabem",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* g = gradeDeValores(j);
       g->resizeColumnsToContents();
       g->setMinimumHeight(160);
       raiz->addWidget(g);
       auto* painel = new QFrame(j);
       painel->setObjectName(QStringLiteral("Historico"));
       // The panel is outside the layout and covers the area from (10, 10) to (110, 70). This
       // overlap must not be reported, unlike the one in the case above, where widgets of one
       // layout collide.
       painel->setGeometry(10, 10, 100, 60);
       painel->raise();
     },
     ""},
    {"célula mais larga que a coluna",
     [](QWidget* j, QVBoxLayout* raiz) {
       auto* g = gradeDeValores(j);
       g->setColumnWidth(1, 50);
       raiz->addWidget(g);
     },
     "Grade (QTableWidget): coluna 1 corta \"1.234.567,89\""},
};

// Test names may hold only letters, digits and underscores, so the index stands in for nome with
// its spaces and accents. A row added in the middle of kCasos renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(Casos, VerificaLayout, ::testing::ValuesIn(kCasos), [](const auto& info) {
  return std::to_string(info.index);
});

TEST(VerificaLayoutFoco, CampoComFocoCortadoNaBordaDeUmaRolagem)
{
  QWidget janela;
  janela.setWindowTitle(QStringLiteral("Janela de teste"));
  auto* raiz = new QVBoxLayout(&janela);
  auto* sa = new QScrollArea(&janela);
  auto* dentro = new QWidget();
  dentro->setFixedSize(1000, 60);
  auto* e = new QLineEdit(dentro);
  e->setObjectName(QStringLiteral("CnpjCpf"));
  e->setGeometry(520, 10, 70, 22);
  sa->setWidget(dentro);
  sa->setFixedSize(300, 100);
  raiz->addWidget(sa);
  janela.show();
  processa();
  // Focus reaches a widget only in the active window; without this, setFocus would just be
  // remembered and focusWidget could stay null.
  QApplication::setActiveWindow(&janela);
  e->setFocus();
  processa();
  // Checked first because the last expectation wants an empty answer, which a window without focus
  // might give for the wrong reason.
  ASSERT_EQ(QApplication::focusWidget(), e);
  const QStringList achados = teste::problemaDoFoco(&janela);
  ASSERT_EQ(achados.size(), 1);
  EXPECT_TRUE(achados.first().contains(QStringLiteral("CnpjCpf"))) << achados.first().toStdString();
  // The same field where the area shows it whole.
  e->move(20, 10);
  // Now at x 20 to 90, the field lies within the first 300 pixels of the content. Focus hasn't
  // been moved, so position alone makes the difference.
  processa();
  EXPECT_TRUE(teste::problemaDoFoco(&janela).isEmpty());
}

} // namespace
