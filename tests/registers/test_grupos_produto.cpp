// "Seleção de Grupos de Produto": the product-group picker over GRUPROD, driven
// offscreen on a real database.
#include "UApoioCadastrosSimples.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "registers/parametros/UFDlgListaGruProd.h"
#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

class TesteGruposProduto : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    for (const char* g : {"001", "003", "005", "abc"})
      executar(QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('%1', 'GRUPO %1')").arg(g));
  }
  // The picker run with `dado`, its dialog driven by `age`, which answers the dialog's result.
  QString escolhe(const QString& dado, const std::function<int(TFDlgListaGruProd*)>& age)
  {
    TExecutorModal::setExecutor([age](QDialog* d) {
      auto* dialogo = qobject_cast<TFDlgListaGruProd*>(d);
      EXPECT_NE(dialogo, nullptr);
      d->show();
      return dialogo ? age(dialogo) : int(QDialog::Rejected);
    });
    return PSelecionaGruposProduto(dado);
  }
  static int linhaDe(TFDlgListaGruProd* d, const char* codigo)
  {
    for (int l = 0; l < d->GruProd()->RecordCount(); ++l)
      if (d->GruProd()->valor(l, QStringLiteral("CODGRUPO")).toString() == QLatin1String(codigo)) return l;
    return -1;
  }
  // The space bar on the grid row of the code.
  static void alterna(TFDlgListaGruProd* d, const char* codigo)
  {
    d->GridGrupos()->setRegistroAtual(linhaDe(d, codigo));
    d->GridGrupos()->setFocus();
    QTest::keyClick(d->GridGrupos(), Qt::Key_Space);
  }
  static int ok(TFDlgListaGruProd* d)
  {
    d->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    return d->result();
  }
};

TEST_F(TesteGruposProduto, MarcasNaOrdemEmQueForamFeitas)
{
  struct Caso {
    const char* dado;
    QStringList alternados;
    const char* resultado;
  } casos[] = {
    {"001/005", {"001", "003"}, "005/003"},
    {"", {}, ""},
    {" 003/ ", {"005", "003", "001"}, "005/001"},
    // A group GRUPROD no longer has stays; case does not tell codes apart.
    {"999/ABC", {"001", "abc"}, "999/001"},
  };
  for (const Caso& c : casos) {
    const QString r = escolhe(QString::fromLatin1(c.dado), [&](TFDlgListaGruProd* d) {
      EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Seleção de Grupos de Produto"));
      for (const QString& g : c.alternados) alterna(d, g.toLatin1().constData());
      return ok(d);
    });
    EXPECT_EQ(r, QString::fromLatin1(c.resultado)) << c.dado;
  }
}

TEST_F(TesteGruposProduto, CancelaDevolveOTextoDado)
{
  const QString dado = QStringLiteral(" 001//005/ ");
  // Cancel, Esc in the grid, and the window closed: the text given, exactly.
  const std::function<int(TFDlgListaGruProd*)> saidas[] = {
    [](TFDlgListaGruProd* d) {
      d->findChild<QPushButton*>(QStringLiteral("btCancela"))->click();
      return d->result();
    },
    [](TFDlgListaGruProd* d) {
      d->GridGrupos()->setFocus();
      QTest::keyClick(d->GridGrupos(), Qt::Key_Escape);
      return d->result();
    },
    [](TFDlgListaGruProd* d) {
      d->close();
      return d->result();
    },
  };
  for (const auto& sai : saidas)
    EXPECT_EQ(escolhe(dado, [&](TFDlgListaGruProd* d) {
      alterna(d, "003");
      return sai(d);
    }),
              dado);
  // Enter in the grid confirms; the double click marks like the space bar.
  EXPECT_EQ(escolhe(dado, [](TFDlgListaGruProd* d) {
    const int linha = linhaDe(d, "003");
    emit d->GridGrupos()->doubleClicked(d->GridGrupos()->model()->index(linha, 1));
    d->GridGrupos()->setFocus();
    QTest::keyClick(d->GridGrupos(), Qt::Key_Return);
    return d->result();
  }),
            "001/005/003");
}

} // namespace
