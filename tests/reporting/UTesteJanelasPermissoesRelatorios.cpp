// Report rights windows driven offscreen, with the stored rows checked.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UServicosJanelas.h"
#include "reporting/reporttool/UFrmPermissoesRelatorios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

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
  static QStringList ordem(TFrmRelacionaUsuarioRelatorios& j)
  {
    QStringList r;
    for (int l = 0; l < j.dados()->RecordCount(); ++l) r << j.dados()->valor(l, QStringLiteral("CODQUERY")).toString();
    return r;
  }
  static void ativa(QWidget& j)
  {
    j.show();
    j.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
  }
  TConexaoBanco* outraConexao(const QString& nome)
  {
    auto* c = new TConexaoBanco(TTipoConexao::DbExpress, nome);
    c->setCaminhoBanco(caminhoBanco());
    c->setUsuario(teste::usuarioBanco());
    c->setSenha(teste::senhaBanco());
    return c;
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

TEST_F(JanelasPermissoesRelatorios, TeclasDaGrade)
{
  TFrmRelacionaUsuarioRelatorios j(conexao());
  ativa(j);
  j.grdRelatorios->setFocus();
  j.grdRelatorios->setCurrentIndex(j.grdRelatorios->model()->index(0, 0));
  const auto posicao = [&j] {
    return QPoint(j.grdRelatorios->currentIndex().row(), j.grdRelatorios->currentIndex().column());
  };
  // Enter: mark column -> next column -> the next report's mark column.
  QTest::keyClick(j.grdRelatorios, Qt::Key_Return);
  EXPECT_EQ(posicao(), QPoint(0, 1));
  QTest::keyClick(j.grdRelatorios, Qt::Key_Return);
  EXPECT_EQ(posicao(), QPoint(1, 0));
  // On the last report: Down and Tab stay, Enter off the mark column leaves the grid.
  j.grdRelatorios->setCurrentIndex(j.grdRelatorios->model()->index(3, 0));
  QTest::keyClick(j.grdRelatorios, Qt::Key_Down);
  QTest::keyClick(j.grdRelatorios, Qt::Key_Tab);
  EXPECT_EQ(posicao(), QPoint(3, 0));
  EXPECT_TRUE(j.grdRelatorios->hasFocus());
  QTest::keyClick(j.grdRelatorios, Qt::Key_Return);
  EXPECT_EQ(posicao(), QPoint(3, 1));
  QTest::keyClick(j.grdRelatorios, Qt::Key_Return);
  EXPECT_FALSE(j.grdRelatorios->hasFocus());
  // Ctrl+Delete removes nothing; Tab elsewhere moves on.
  j.grdRelatorios->setFocus();
  j.grdRelatorios->setCurrentIndex(j.grdRelatorios->model()->index(0, 0));
  QTest::keyClick(j.grdRelatorios, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(j.dados()->RecordCount(), 4);
  QTest::keyClick(j.grdRelatorios, Qt::Key_Tab);
  EXPECT_FALSE(j.grdRelatorios->hasFocus());

  // The wheel over the focused grid moves one report, towards the user down.
  j.grdRelatorios->setFocus();
  const auto roda = [&j](int giro) {
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, giro), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(j.grdRelatorios->viewport(), &e);
  };
  roda(-120);
  roda(-120);
  EXPECT_EQ(j.grdRelatorios->registroAtual(), 2);
  roda(120);
  EXPECT_EQ(j.grdRelatorios->registroAtual(), 1);
  roda(-120);
  roda(-120);
  roda(-120);
  EXPECT_EQ(j.grdRelatorios->registroAtual(), 3);
}

TEST_F(JanelasPermissoesRelatorios, OrdenaPeloTituloEMarcaAImagem)
{
  TFrmRelacionaUsuarioRelatorios j(conexao());
  ativa(j);
  EXPECT_EQ(j.grdRelatorios->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" "));
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
  QHeaderView* titulos = j.grdRelatorios->horizontalHeader();
  const auto clicaTitulo = [&](int coluna) {
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(coluna) + 5, titulos->height() / 2));
  };
  clicaTitulo(2);
  EXPECT_EQ(ordem(j), (QStringList{"5000", "1", "5", "7"}));
  clicaTitulo(2);
  EXPECT_EQ(ordem(j), (QStringList{"7", "5", "1", "5000"}));
  // The marks go with their reports: toggling the first row now touches report 7.
  EXPECT_EQ(marcados(j), (QStringList{"5", "1"}));
  alterna(j, 0);
  alterna(j, 1);
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"1", "7"}));

  // The mark column shows the check box pictures.
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
  const QList<QPixmap> imagens = FImagensMarcador();
  ASSERT_EQ(imagens.size(), 2);
  const QImage grade = j.grdRelatorios->viewport()->grab().toImage();
  const qreal escala = j.grdRelatorios->viewport()->devicePixelRatioF();
  for (int l = 0; l < j.dados()->RecordCount(); ++l) {
    const bool marcado = j.dados()->valor(l, QStringLiteral("MARCADOR")).toString() == QLatin1String("S");
    const QRect celula = j.grdRelatorios->visualRect(j.grdRelatorios->model()->index(l, 0));
    const QImage caixa =
      grade.copy(QRect((celula.topLeft() + QPoint(1, 1)) * escala, QSize(13, 13) * escala)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(caixa, imagens[marcado ? 1 : 0].toImage().convertToFormat(QImage::Format_RGB32)) << l;
    EXPECT_NE(caixa, imagens[marcado ? 0 : 1].toImage().convertToFormat(QImage::Format_RGB32)) << l;
  }
}

TEST_F(JanelasPermissoesRelatorios, ListaAbreAoEntrarComUsuarioEmBrancoERegistraUso)
{
  QStringList avisos;
  TServicosJanelas::setAvisoExibicao([&](const QString& legenda) { avisos << legenda; });
  {
    TFrmRelacionaUsuarioRelatorios j(conexao());
    ativa(j);
    j.cmbUsuarios->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(j.cmbUsuarios->view()->isVisible());
    j.cmbUsuarios->hidePopup();
    QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
    j.edtUsuario->setFocus(Qt::TabFocusReason);
    j.cmbUsuarios->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(j.cmbUsuarios->view()->isVisible());
    TFrmClonarPermissoes c(conexao());
    c.show();
  }
  TServicosJanelas::setAvisoExibicao({});
  EXPECT_EQ(avisos, (QStringList{QStringLiteral("Relaciona Usuário x Relatórios"), QStringLiteral("Clonar permissões")}));
}

TEST_F(JanelasPermissoesRelatorios, ClonarPeloBotaoReiniciaAJanela)
{
  TFrmRelacionaUsuarioRelatorios j(conexao());
  j.show();
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
  alterna(j, 2);
  bool abriu = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* c = qobject_cast<TFrmClonarPermissoes*>(d);
    EXPECT_NE(c, nullptr);
    if (!c) return int(QDialog::Rejected);
    abriu = true;
    c->show();
    c->cmbUsuarios->setCurrentIndex(c->cmbUsuarios->findData(QStringLiteral("BIA")));
    c->chkListUsuarios->findItems(QStringLiteral("CAIO"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    QTest::mouseClick(c->btnOk, Qt::LeftButton);
    return c->result();
  });
  QTest::mouseClick(j.btnClonarPermissoes, Qt::LeftButton);
  TExecutorModal::setExecutor({});
  EXPECT_TRUE(abriu);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Permissões clonadas com sucesso."));
  EXPECT_EQ(linhas(QStringLiteral("CAIO")), (QStringList{"7"}));
  // The unsaved mark of ANA is gone with the reset; nothing of hers changed.
  EXPECT_TRUE(j.edtUsuario->text().isEmpty());
  EXPECT_TRUE(marcados(j).isEmpty());
  EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"1", "5"}));
}

// Two workstations grant the same report to one user at once: the second
// save waits for the first, then fails whole (its deletion undone too) and
// keeps its marks, so that saving again succeeds.
TEST_F(JanelasPermissoesRelatorios, GravacoesSimultaneas)
{
  std::unique_ptr<TConexaoBanco> outra(outraConexao(QStringLiteral("CnOutra")));
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    q.setSQL(QStringLiteral("insert into Grel_Query_Usuarios (CodQuery, Usuario) values (7, 'ANA')"));
    q.ExecSQL();
  }

  TFrmRelacionaUsuarioRelatorios j(conexao());
  j.show();
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
  alterna(j, 0); // report 1 off
  alterna(j, 2); // report 7 on
  std::atomic<bool> viuEspera{false};
  std::thread libera([&] {
    std::unique_ptr<TConexaoBanco> monitor(outraConexao(QStringLiteral("CnMonitor")));
    for (int i = 0; i < 400 && !viuEspera; ++i) {
      TConsulta q(monitor.get());
      q.setSQL(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 "
                              "and MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                              "and MON$SQL_TEXT containing 'Update or Insert Into Grel_Query_Usuarios'"));
      q.Open();
      viuEspera = q.Fields(0).AsInteger() > 0;
      if (!viuEspera) QThread::msleep(25);
    }
    outra->confirmar();
    monitor->desconectar();
  });
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  libera.join();
  EXPECT_TRUE(viuEspera);
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  EXPECT_NE(mensagens->ultimoTexto(), QStringLiteral("Permissões gravadas"));
  EXPECT_FALSE(conexao()->emTransacao());
  EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"1", "5", "7"}));
  EXPECT_EQ(j.edtUsuario->text(), QStringLiteral("ANA"));
  EXPECT_EQ(marcados(j), (QStringList{"5", "7"}));

  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Permissões gravadas"));
  EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"5", "7"}));
}

} // namespace
