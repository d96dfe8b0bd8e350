// Dates as users type them in the classic windows: completion against the
// base year, the checks of one edit and of a period (with their warnings),
// month names and last days, month-first texts, the server's clock, the
// UTC offset and the next business day over FERIADOS.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/base/UFusoProcesso.h"
#include "core/bd/UConexaoBanco.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QString hoje(const char* formato) { return QDate::currentDate().toString(QString::fromLatin1(formato)); }

class DatasHelpers : public ::testing::Test {
protected:
  void SetUp() override
  {
    roteiro = TRoteiroMensagens::instalar();
    AnoBaseAtual = 50;
  }
  void TearDown() override
  {
    TMessageUtil::setApresentador(nullptr);
    PLimpaVariaveisGlobais();
  }
  QStringList textos() const
  {
    QStringList r;
    for (const auto& c : roteiro->caixas()) r << c.titulo + "|" + c.texto;
    return r;
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// A window whose date edits live on the second tab page.
struct Janela {
  QWidget janela;
  QTabWidget* abas = new QTabWidget(&janela);
  QWidget* segunda = new QWidget;
  QLineEdit* inicio = new QLineEdit(segunda);
  QLineEdit* fim = new QLineEdit(segunda);
  Janela()
  {
    auto* l = new QVBoxLayout(segunda);
    l->addWidget(inicio);
    l->addWidget(fim);
    abas->addTab(new QWidget, QStringLiteral("Geral"));
    abas->addTab(segunda, QStringLiteral("Período"));
    abas->setCurrentIndex(0);
  }
};

class DatasBanco : public TesteComBanco {};

} // namespace

TEST_F(DatasHelpers, CompletaDataComOAnoBase)
{
  struct Caso { QString digitado, esperado; };
  const Caso casos[] = {
    {"5 /  /    ", "05/" + hoje("MM/yyyy")},
    {"5/", "05/" + hoje("MM/yyyy")},
    {"05/04/    ", "05/04/" + hoje("yyyy")},
    {"5 /4 /    ", "05/04/" + hoje("yyyy")},
    {"05/04/21  ", "05/04/2021"},
    {"05/04/49  ", "05/04/2049"},
    {"05/04/50  ", "05/04/1950"},
    {"05/04/89  ", "05/04/1989"},
    {"05/04/2026", "05/04/2026"},
    {"  /04/    ", "  /04/    "},
    {"  /  /    ", "  /  /    "},
    {"05/04/202 ", "05/04/" + hoje("yyyy").left(1) + "202"},
  };
  for (const Caso& c : casos) EXPECT_EQ(FCompletaData(c.digitado), c.esperado) << c.digitado.toStdString();
  EXPECT_TRUE(roteiro->caixas().isEmpty());

  // A year typed with a blank inside: warned, and given back as it stands.
  EXPECT_EQ(FCompletaData("05/04/20 6"), "05/04/206");
  EXPECT_EQ(textos(), QStringList({"Alerta|Período inválido.\r05/04/206"}));
  EXPECT_THROW(FCompletaData("05/04/2x  "), EConversao);
}

TEST_F(DatasHelpers, ValidaUmaDataEdit)
{
  struct Caso { QString texto; bool branco; bool esperado; QString depois; QString aviso; };
  const Caso casos[] = {
    {"05/04/21  ", false, true, "05/04/2021", ""},
    {"5/", false, true, "05/" + hoje("MM/yyyy"), ""},
    {"  /  /    ", true, true, "  /  /    ", ""},
    {"  /  /    ", false, false, "  /  /    ", "Alerta|Data de emissão não pode ficar em branco."},
    {"31/02/2026", false, false, "", "Alerta|Data de emissão inválida.  "},
    {"05/04/20 6", false, false, "", "Alerta|Data de emissão inválida.  "},
  };
  for (const Caso& c : casos) {
    Janela j;
    roteiro = TRoteiroMensagens::instalar();
    j.inicio->setText(c.texto);
    EXPECT_EQ(FValidaDataEdit(j.inicio, QStringLiteral("Data de emissão"), c.branco), c.esperado) << c.texto.toStdString();
    EXPECT_EQ(j.inicio->text(), c.depois) << c.texto.toStdString();
    if (c.aviso.isEmpty()) {
      EXPECT_TRUE(roteiro->caixas().isEmpty());
      EXPECT_EQ(j.abas->currentIndex(), 0);
    } else {
      EXPECT_EQ(textos().last(), c.aviso);
      EXPECT_EQ(j.abas->currentIndex(), 1);  // the edit's page is shown
    }
  }
  Janela j;
  j.inicio->setText(QStringLiteral("xx"));
  j.inicio->setEnabled(false);
  EXPECT_TRUE(FValidaDataEdit(j.inicio, QStringLiteral("Data"), false));
}

// Dates typed into a masked edit ("99/99/9999;_") as the user types them:
// the digits go where the cursor is, and a place left blank stays blank
// between them ("5_/4_/____" when 5, Right and 4 are typed). Both date
// checks read the places as typed: blank, partial, complete and wrong dates.
TEST_F(DatasHelpers, ValidaDataDigitadaNaMascara)
{
  const QString esteMesAno = hoje("MM/yyyy"), esteAno = hoje("yyyy");
  struct Caso {
    const char* teclas;  // ">" is the Right arrow
    bool branco;
    bool valida;
    QString depois;         // the text shown afterwards by FValidaDataEdit
    QString depoisTexto;    // and by TFuncoesTexto::FValidaDataEdit
    const char* aviso;      // "": none; "branco"; "invalida"
  };
  const Caso casos[] = {
    {"", false, false, "__/__/____", "__/__/____", "branco"},
    {"", true, true, "__/__/____", "__/__/____", ""},
    {"5", false, true, "05/" + esteMesAno, "05/" + esteMesAno, ""},
    {"5>4", false, true, "05/04/" + esteAno, "05/04/" + esteAno, ""},
    {"0504", false, true, "05/04/" + esteAno, "05/04/" + esteAno, ""},
    {"050424", false, true, "05/04/2024", "05/04/2024", ""},
    {"05042024", false, true, "05/04/2024", "05/04/2024", ""},
    {"31022024", false, false, "__/__/____", "31/02/2024", "invalida"},
    {"0513", false, false, "__/__/____", "05/13/" + esteAno, "invalida"},
  };
  for (const Caso& c : casos) {
    for (const bool doTexto : {false, true}) {
      Janela j;
      j.inicio->setInputMask(QStringLiteral("99/99/9999;_"));
      j.janela.show();
      j.inicio->setFocus();
      QTest::keyClick(j.inicio, Qt::Key_Home);
      for (const char t : QByteArray(c.teclas)) {
        if (t == '>') QTest::keyClick(j.inicio, Qt::Key_Right);
        else QTest::keyClicks(j.inicio, QString(QLatin1Char(t)));
      }
      roteiro = TRoteiroMensagens::instalar();
      const QString legenda = QStringLiteral("Data de emissão");
      const bool r = doTexto ? TFuncoesTexto::FValidaDataEdit(j.inicio, legenda, 50, c.branco)
                             : FValidaDataEdit(j.inicio, legenda, c.branco);
      const std::string onde = std::string(c.teclas) + (doTexto ? " (TFuncoesTexto)" : " (UDatas)");
      EXPECT_EQ(r, c.valida) << onde;
      EXPECT_EQ(j.inicio->displayText(), doTexto ? c.depoisTexto : c.depois) << onde;
      const QString aviso = QString::fromLatin1(c.aviso);
      QStringList esperados;
      if (aviso == u"branco")
        esperados << "Alerta|" + legenda + (doTexto ? " não pode ficar em branco. " : " não pode ficar em branco.");
      else if (aviso == u"invalida")
        esperados << "Alerta|" + legenda + (doTexto ? " inválida. " : " inválida.  ");
      EXPECT_EQ(textos(), esperados) << onde;
    }
  }
}

TEST_F(DatasHelpers, ValidaPeriodoPeloLadoQueSeDeixa)
{
  struct Caso { QString ini, fim, lado; bool esperado; QString aviso; QString iniDepois, fimDepois; };
  const Caso casos[] = {
    {"01/03/26", "31/03/26", "Ini", true, "", "01/03/2026", "31/03/2026"},
    {"01/03/2026", "01/03/2026", "Fim", true, "", "01/03/2026", "01/03/2026"},
    {"05/03/2026", "01/03/2026", "Ini", false, "Data inicial não pode ser maior que data final.", "", "01/03/2026"},
    {"05/03/2026", "01/03/2026", "Fim", false, "Data final não pode ser menor que data inicial.", "05/03/2026", ""},
    {"  /  /    ", "01/03/2026", "Ini", false, "Data inicial não pode ficar em branco.", "  /  /    ", "01/03/2026"},
    {"  /  /    ", "01/03/2026", "Fim", true, "", "  /  /    ", "01/03/2026"},
    {"99/99/2026", "01/03/2026", "Ini", false, "Data inicial inválida.", "", "01/03/2026"},
    {"01/03/2026", "99/99/2026", "Ini", true, "", "01/03/2026", "99/99/2026"},
    {"01/03/2026", "99/99/2026", "Fim", false, "Data final inválida.", "01/03/2026", ""},
  };
  for (const Caso& c : casos) {
    Janela j;
    roteiro = TRoteiroMensagens::instalar();
    j.inicio->setText(c.ini);
    j.fim->setText(c.fim);
    EXPECT_EQ(FValidaPeriodo(j.inicio, j.fim, QStringLiteral("DATA INICIAL"), QStringLiteral("Data Final"), c.lado), c.esperado)
      << c.ini.toStdString() << " " << c.fim.toStdString() << " " << c.lado.toStdString();
    EXPECT_EQ(j.inicio->text(), c.iniDepois);
    EXPECT_EQ(j.fim->text(), c.fimDepois);
    if (c.aviso.isEmpty()) EXPECT_TRUE(roteiro->caixas().isEmpty());
    else EXPECT_EQ(textos(), QStringList({"Alerta|" + c.aviso}));
  }
  Janela j;
  j.fim->setEnabled(false);
  j.inicio->setText(QStringLiteral("xx"));
  EXPECT_TRUE(FValidaPeriodo(j.inicio, j.fim, QStringLiteral("Início"), QStringLiteral("Fim"), QStringLiteral("Ini")));
}

TEST_F(DatasHelpers, EditPreenchido)
{
  QWidget janela;
  auto* edit = new QLineEdit(&janela);
  auto* outro = new QLineEdit(&janela);
  EXPECT_FALSE(FEditPreenchido(edit, false, outro, QStringLiteral("Histórico")));
  EXPECT_EQ(textos(), QStringList({"Alerta|Histórico não pode ficar em branco!"}));
  edit->setText(QStringLiteral("pago"));
  EXPECT_TRUE(FEditPreenchido(edit, false, outro, QStringLiteral("Histórico")));
  edit->clear();
  edit->setEnabled(false);
  EXPECT_TRUE(FEditPreenchido(edit, false, outro, QStringLiteral("Histórico")));
}

TEST_F(DatasHelpers, MesesUltimosDiasETextoAmericano)
{
  EXPECT_EQ(FNomeMes(QStringLiteral("3")), "Março");
  EXPECT_EQ(FNomeMes(QStringLiteral("12")), "Dezembro");
  EXPECT_THROW(FNomeMes(QStringLiteral("mar")), EConversao);
  EXPECT_EQ(FNomeMesNumero(1), "Janeiro");
  EXPECT_EQ(FNomeMesNumero(13), "");
  EXPECT_EQ(FNomeMesNumero(0), "");

  struct Caso { QString data, esperado; };
  const Caso meses[] = {{"01/12/2026", "31/12/2026"}, {"31/12/2026", "31/12/2026"}, {"10/02/2028", "29/02/2028"},
                        {"10/02/2027", "28/02/2027"}, {"15/04/2026", "30/04/2026"}, {"20/12/2099", "31/12/2099"}};
  for (const Caso& c : meses) EXPECT_EQ(FProximoMes(c.data), c.esperado) << c.data.toStdString();

  EXPECT_EQ(FDataAmericana("05/04/2026 10:00"), "04/05/2026 10:00");
  EXPECT_EQ(FDataAmericana("05/04/2026"), "04/05/2026");
  EXPECT_EQ(FDataAmericana(""), "");
}

TEST_F(DatasHelpers, FusoHorario)
{
  struct Caso { int bias; bool verao; QString esperado; };
  const Caso casos[] = {{180, false, "-03:00"}, {180, true, "-02:00"}, {240, false, "-04:00"}, {120, false, "-02:00"},
                        {0, false, "-00:00"}, {-60, false, "+01:00"}, {-330, false, "+06:00"}};
  for (const Caso& c : casos) EXPECT_EQ(FFormataFusoHorario(c.bias, c.verao), c.esperado) << c.bias;
  // The workstation's own offset has the fiscal form.
  EXPECT_TRUE(QRegularExpression("^[-+]\\d\\d:00$").match(FFusoHorario(false)).hasMatch());
}

// Fixing the process's zone at start keeps the machine's zone: the same local
// offsets before and after, summer and winter, and a TZ already set is kept.
TEST(FusoProcesso, MantemOFusoDaMaquina)
{
  const QDateTime janeiro(QDate(2026, 1, 15), QTime(12, 0));
  const QDateTime julho(QDate(2026, 7, 15), QTime(12, 0));
  const int antesJan = janeiro.offsetFromUtc(), antesJul = julho.offsetFromUtc();
  const QByteArray tzAntes = qgetenv("TZ");
  PFixaFusoHorarioProcesso();
  EXPECT_EQ(QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(), antesJan);
  EXPECT_EQ(QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc(), antesJul);
  if (!tzAntes.isNull()) EXPECT_EQ(qgetenv("TZ"), tzAntes);
  else if (QFile::exists(QStringLiteral("/etc/localtime"))) EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
}

TEST_F(DatasBanco, RelogioDoServidor)
{
  const QDateTime servidor = FDataHoraServidor(conexao());
  EXPECT_TRUE(servidor.isValid());
  EXPECT_LT(qAbs(servidor.secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(DatasBanco, ProximoDiaUtilPulaFimDeSemanaEFeriados)
{
  executar("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('06/04', 'SEGUNDA')");
  executar("INSERT INTO FERIADOS (DATA, DESCRICAO) VALUES ('25/12', 'NATAL')");
  struct Caso { QDate dia, esperado; };
  const Caso casos[] = {
    {QDate(2026, 4, 4), QDate(2026, 4, 7)},     // Saturday before a Monday holiday: Tuesday
    {QDate(2026, 4, 3), QDate(2026, 4, 3)},     // a Friday
    {QDate(2026, 4, 5), QDate(2026, 4, 7)},     // Sunday
    {QDate(2027, 4, 6), QDate(2027, 4, 7)},     // the same holiday another year (a Tuesday)
    {QDate(2026, 12, 25), QDate(2026, 12, 28)}, // Friday holiday, then the weekend
  };
  for (const Caso& c : casos) EXPECT_EQ(FProximoDiaUtil(conexao(), c.dia), c.esperado) << c.dia.toString().toStdString();
}
