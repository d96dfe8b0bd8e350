// Report rights windows driven offscreen, with the stored rows checked.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "reporting/reporttool/UFrmPermissoesRelatorios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class JanelasPermissoesRelatorios : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    mensagens = TRoteiroMensagens::instalar();
    for (const char* u : {"ANA", "BIA", "CAIO"})
      executar(QStringLiteral("update or insert into CadUsua (Usuario, Nome, Ativo) values ('%1', 'Nome %1', 'S') "
                              "matching (Usuario)").arg(QString::fromLatin1(u)));
    for (int c : {1, 5, 7}) executar(QStringLiteral("insert into GRel_Query (CodQuery, Descricao) values (%1, 'Q%1')").arg(c));
    executar(QStringLiteral("insert into GRel_Agrup (CodAgrup, Descricao) values (5000, 'Grupo')"));
    executar(QStringLiteral("insert into Grel_Query_Usuarios values (1, 'ANA')"));
    executar(QStringLiteral("insert into Grel_Query_Usuarios values (5, 'ANA')"));
    executar(QStringLiteral("insert into Grel_Query_Usuarios values (7, 'BIA')"));
  }
  QStringList linhas(const QString& usuario)
  {
    QStringList r;
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("select CodQuery from Grel_Query_Usuarios where Usuario = :U order by CodQuery"));
    q.ParamByName(QStringLiteral("U")).setAsString(usuario);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString();
    return r;
  }
  static QStringList marcados(TFrmRelacionaUsuarioRelatorios& j)
  {
    QStringList r;
    for (int l = 0; l < j.dados()->RecordCount(); ++l)
      if (j.dados()->valor(l, QStringLiteral("MARCADOR")).toString() == QLatin1String("S"))
        r << j.dados()->valor(l, QStringLiteral("CODQUERY")).toString();
    return r;
  }
  static void alterna(TFrmRelacionaUsuarioRelatorios& j, int linha)
  {
    j.grdRelatorios->setRegistroAtual(linha);
    QTest::keyClick(j.grdRelatorios, Qt::Key_Space);
  }
  std::shared_ptr<TRoteiroMensagens> mensagens;
};

TEST_F(JanelasPermissoesRelatorios, EscolheMarcaEGrava)
{
  TFrmRelacionaUsuarioRelatorios j(conexao());
  j.show();
  EXPECT_EQ(j.windowTitle(), QStringLiteral("Relaciona Usuário x Relatórios"));
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ana"));
  EXPECT_EQ(j.edtUsuario->text(), QStringLiteral("ANA"));
  EXPECT_EQ(marcados(j), (QStringList{"1", "5"}));
  // Choosing another user in the combo shows only that user's reports.
  j.cmbUsuarios->setCurrentIndex(j.cmbUsuarios->findData(QStringLiteral("BIA")));
  emit j.cmbUsuarios->activated(j.cmbUsuarios->currentIndex());
  EXPECT_EQ(j.edtUsuario->text(), QStringLiteral("BIA"));
  EXPECT_EQ(marcados(j), (QStringList{"7"}));

  j.cmbUsuarios->setCurrentIndex(j.cmbUsuarios->findData(QStringLiteral("ANA")));
  emit j.cmbUsuarios->activated(j.cmbUsuarios->currentIndex());
  alterna(j, 1); // report 5 off
  alterna(j, 2); // report 7 on
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Permissões gravadas"));
  EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"1", "7"}));
  EXPECT_TRUE(j.edtUsuario->text().isEmpty());
  EXPECT_TRUE(marcados(j).isEmpty());
  EXPECT_FALSE(j.chkTodosRelatorios->isChecked());

  // Unmarking a report, then "Marca todos", keeps it.
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
  alterna(j, 0);
  j.chkTodosRelatorios->click();
  EXPECT_TRUE(j.chkTodosRelatorios->isChecked());
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"1", "5", "7", "5000"}));
  EXPECT_FALSE(conexao()->emTransacao());
}

TEST_F(JanelasPermissoesRelatorios, UsuarioDesconhecidoENadaParaGravar)
{
  TFrmRelacionaUsuarioRelatorios j(conexao());
  j.show();
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ZE"));
  QTest::keyClick(j.edtUsuario, Qt::Key_Return);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Usuário não localizado."));
  EXPECT_TRUE(j.edtUsuario->text().isEmpty());
  // Marks need an offered user; with nothing changed nothing is shown.
  alterna(j, 0);
  EXPECT_TRUE(marcados(j).isEmpty());
  const int caixas = int(mensagens->caixas().size());
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(int(mensagens->caixas().size()), caixas);
}

TEST_F(JanelasPermissoesRelatorios, ClonaPermissoes)
{
  TFrmClonarPermissoes j(conexao());
  j.show();
  EXPECT_EQ(j.windowTitle(), QStringLiteral("Clonar permissões"));
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Informe um usuário para clonar suas permissões."));
  j.cmbUsuarios->setCurrentIndex(j.cmbUsuarios->findData(QStringLiteral("ANA")));
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Informe um usuário para aplicar as permissões de relatórios."));
  const auto itens = j.chkListUsuarios->findItems(QStringLiteral("CAIO"), Qt::MatchExactly);
  ASSERT_EQ(itens.size(), 1);
  EXPECT_TRUE(j.chkListUsuarios->findItems(QStringLiteral("ADMIN"), Qt::MatchExactly).isEmpty());
  itens.first()->setCheckState(Qt::Checked);
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Permissões clonadas com sucesso."));
  EXPECT_EQ(linhas(QStringLiteral("CAIO")), (QStringList{"1", "5"}));
}

} // namespace
