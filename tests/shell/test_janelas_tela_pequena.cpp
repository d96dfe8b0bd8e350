// Every window the main menu can open, opened as the menu opens it on a
// 1366x768 screen at the platform's default font, looked at widget by widget:
// nothing the user should read is cut, nothing lies outside its parent, no
// layout is squeezed, the window's frame fits the working area (or the form
// scrolls inside it) and it shows the program's icon.
#include "UApoioShell.h"
#include "UCliqueUsuario.h"
#include "UInvariantesFinanceiros.h"
#include "UVerificaLayout.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/sessao/USessao.h"
#include "parties/URegistroJanelasParties.h"
#include "payables/URegistroJanelasPayables.h"
#include "receivables/URegistroJanelasReceivables.h"
#include "registers/URegistroJanelasCadastros.h"
#include "purchasing/URegistroJanelasCompras.h"
#include "reporting/reporttool/URegistroJanelasRelatorios.h"
#include "schema/steps/ULinhasIniciais.h"
#include "shell/login/UTelaSenha.h"
#include "core/controles/UIconePrograma.h"
#include "shell/principal/UJanelasPrincipal.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/utilitarios/URegistroJanelasUtilitarios.h"
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGraphicsView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <vector>

namespace {

const QSize kTelaPequena(1366, 768);


void processa()
{
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
}

class JanelasTelaPequena : public TesteShell {
protected:
  void SetUp() override
  {
    TesteShell::SetUp();
    PSemeiaLinhasIniciais(conexao());
    TSessao::get()->setModulo(QStringLiteral("PAG"));
    PInstalaIconePrograma();
    PRegistraJanelasPrincipal();
    PRegistraJanelasCadastros();
    PRegistraJanelasCompras();
    PRegistraJanelasParties();
    PRegistraJanelasPayables();
    PRegistraJanelasReceivables();
    PRegistraJanelasUtilitarios();
    PRegistraJanelasRelatorios();
    // Login answered as ADMIN types it; any other modal window is looked at
    // like the windows, then closed.
    aoExibirDialogo([this](QDialog* d) {
      if (auto* tela = qobject_cast<TTelaSenha*>(d)) {
        tela->show();
        tela->Timer1Timer();
        tela->Usuario()->setText(QStringLiteral("ADMIN"));
        tela->Senha()->setText(QStringLiteral("TESTE"));
        tela->CodEmpresa()->setText(QStringLiteral("01"));
        teste::clica(tela->BtOk());
        return tela->result();
      }
      m_dialogos << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(d->metaObject()->className()), d->windowTitle());
      d->show();
      processa();
      if (d->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey())
        m_semIcone << d->windowTitle();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    menu()->show();
    processa();
    const QSize borda = menu()->frameGeometry().size() - menu()->size();
    menu()->resize(kTelaPequena - borda);
    processa();
  }

  // The window of the menu's key opened as the menu opens it, its boxes
  // answered by a fresh script.
  QPointer<QWidget> abreDoMenu(const char* chave)
  {
    roteiro = TRoteiroMensagens::instalar();
    QPointer<QWidget> j = menu()->PAbreJanela(QString::fromLatin1(chave));
    processa();
    return j;
  }

  // With ORV_FOTOS_JANELAS set, each window is saved there as it was looked at.
  void fotografa(QWidget* j, const QString& nome)
  {
    const QString pasta = qEnvironmentVariable("ORV_FOTOS_JANELAS");
    if (pasta.isEmpty()) return;
    QWidget* m = molduraDaJanela(j);
    (m ? m : j)->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
  }

  QStringList m_dialogos;
  QStringList m_semIcone;
};

} // namespace

TEST_F(JanelasTelaPequena, CadaJanelaDoCatalogoCabeInteiraNaTela)
{
  ASSERT_TRUE(TSessao::get()->existeFilialLogada()) << "o login não foi feito";
  QMdiArea* area = menu()->AreaMdi();
  const QSize util = area->viewport()->size();
  ASSERT_LT(util.height(), kTelaPequena.height());
  QStringList problemas;
  int abertas = 0;
  QStringList fechadas;
  const QStringList chaves = TCatalogoJanelas::chaves();
  for (const QString& chave : chaves) {
    m_dialogos.clear();
    QPointer<QWidget> j = menu()->PAbreJanela(chave);
    processa();
    if (!j) {
      fechadas << chave + QLatin1Char(' ') + m_dialogos.join(QLatin1Char(','));
      continue; // opened and closed itself (a refusal on opening)
    }
    ++abertas;
    const QString nome = QStringLiteral("%1 [%2]").arg(j->windowTitle(), chave);
    QMdiSubWindow* sub = molduraDaJanela(j);
    if (!sub) {
      problemas << QStringLiteral("%1: não abriu como janela filha").arg(nome);
    } else {
      const QRect onde = sub->geometry();
      if (!QRect(QPoint(0, 0), util).contains(onde))
        problemas << QStringLiteral("%1: moldura %2x%3 em %4,%5 fora da área %6x%7")
                         .arg(nome)
                         .arg(onde.width())
                         .arg(onde.height())
                         .arg(onde.x())
                         .arg(onde.y())
                         .arg(util.width())
                         .arg(util.height());
      // The frame that scrolls a large window scrolls only the way the
      // window is larger than the area.
      if (auto* rolagem = qobject_cast<QScrollArea*>(sub->widget())) {
        const QSize minimo = j->minimumSizeHint().expandedTo(j->minimumSize());
        const QSize visivel = rolagem->maximumViewportSize();
        if (rolagem->horizontalScrollBar()->isVisible() && minimo.width() <= visivel.width())
          problemas << QStringLiteral("%1: rola para o lado sem precisar (mínimo %2, área %3)").arg(nome).arg(minimo.width()).arg(visivel.width());
        if (rolagem->verticalScrollBar()->isVisible() && minimo.height() <= visivel.height())
          problemas << QStringLiteral("%1: rola para baixo sem precisar (mínimo %2, área %3)").arg(nome).arg(minimo.height()).arg(visivel.height());
      }
      if (sub->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey())
        problemas << QStringLiteral("%1: sem o ícone do programa").arg(nome);
    }
    fotografa(j, chave);
    for (const QString& p : teste::problemasDeLayout(j)) problemas << QStringLiteral("[%1] %2").arg(chave, p);
    for (const QString& p : teste::botoesForaDeVista(j)) problemas << QStringLiteral("[%1] %2").arg(chave, p);
    // A mode entered and left gives the window back at the size it had: the
    // buttons stay where the user's mouse expects them.
    const auto tamanho = [&j] {
      QMdiSubWindow* m = molduraDaJanela(j);
      return m ? m->size() : (j ? j->size() : QSize());
    };
    const auto mesmoTamanho = [&](const QSize& antes, const char* modo) {
      if (j && tamanho() != antes)
        problemas << QStringLiteral("[%1] depois de %2 a janela mudou de %3x%4 para %5x%6")
                       .arg(chave, QString::fromUtf8(modo))
                       .arg(antes.width())
                       .arg(antes.height())
                       .arg(tamanho().width())
                       .arg(tamanho().height());
    };
    const auto sim = [this] {
      // "Deseja realmente abortar esta operação?" and the like: yes.
      roteiro = TRoteiroMensagens::instalar();
      for (int i = 0; i < 3; ++i) roteiro->responder(true);
    };
    // Inclusão enables and shows the fields and puts the focus on the first.
    if (auto* inc = j->findChild<QPushButton*>(QStringLiteral("BtInc")); inc && inc->isVisibleTo(j) && inc->isEnabled()) {
      const QSize antes = tamanho();
      inc->click();
      processa();
      if (j) {
        fotografa(j, chave + QStringLiteral("-inclusao"));
        for (const QString& p : teste::problemasDeLayout(j)) problemas << QStringLiteral("[%1 Inclusão] %2").arg(chave, p);
        for (const QString& p : teste::problemaDoFoco(j)) problemas << QStringLiteral("[%1 Inclusão] %2").arg(chave, p);
        for (const QString& p : teste::botoesForaDeVista(j))
          problemas << QStringLiteral("[%1 Inclusão] %2").arg(chave, p);
        if (auto* canc = j->findChild<QPushButton*>(QStringLiteral("BtCancelar")); canc && teste::podeClicar(canc)) {
          sim();
          canc->click();
          processa();
          mesmoTamanho(antes, "Inclusão e Cancelar");
        }
      }
    }
    // Pesquisa shows the search grid; Voltar gives the fields back.
    if (auto* pesq = j ? j->findChild<QPushButton*>(QStringLiteral("BtPesq")) : nullptr; pesq && teste::podeClicar(pesq)) {
      const QSize antes = tamanho();
      sim();
      pesq->click();
      processa();
      if (auto* voltar = j ? j->findChild<QPushButton*>(QStringLiteral("BtVoltar")) : nullptr;
          voltar && teste::podeClicar(voltar)) {
        for (const QString& p : teste::botoesForaDeVista(j))
          problemas << QStringLiteral("[%1 Pesquisa] %2").arg(chave, p);
        sim();
        voltar->click();
        processa();
        mesmoTamanho(antes, "Pesquisa e Voltar");
      }
    }
    if (!j) continue;
    // A window closed in the middle of an inclusion asks whether to give it up: yes.
    roteiro = TRoteiroMensagens::instalar();
    for (int i = 0; i < 3; ++i) roteiro->responder(true);
    sub = molduraDaJanela(j);
    if (sub) sub->close();
    else if (j) j->close();
    processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    roteiro = TRoteiroMensagens::instalar();
  }
  EXPECT_GT(abertas, 60) << "fecharam-se ao abrir:\n" << fechadas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(problemas.isEmpty()) << problemas.size() << " problemas:\n" << problemas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(m_semIcone.isEmpty()) << m_semIcone.join(QStringLiteral(", ")).toStdString();
}

namespace {

// Rows of the grid seen whole in its viewport (and, with `colunas`, every
// visible column whole as well).
int linhasInteiras(QTableView* g, bool colunas)
{
  const QRect visivel = g->viewport()->rect();
  int primeira = 0;
  while (primeira < g->model()->columnCount() && g->isColumnHidden(primeira)) ++primeira;
  int n = 0;
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    if (g->isRowHidden(r)) continue;
    QRect onde = g->visualRect(g->model()->index(r, primeira));
    if (colunas)
      for (int c = primeira + 1; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c)) onde |= g->visualRect(g->model()->index(r, c));
    if (!onde.isEmpty() && visivel.contains(onde)) ++n;
  }
  return n;
}

// A push button the user sees without caption or icon.
QStringList botoesEmBranco(QWidget* j)
{
  QStringList r;
  for (auto* b : j->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(j) && b->text().trimmed().isEmpty() && b->icon().isNull() &&
        !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b) && !b->inherits("QTableCornerButton"))
      r << b->objectName();
  return r;
}

} // namespace

// The query and report windows, opened from the menu on a 1366x768 screen
// and asked what a small company holds (ten paid payables of one supplier,
// half of them still partly open in March 2024, ten issued cheques of one account): each
// shows its filters whole and its result grid with several rows in sight,
// the calendars their seven rows and columns whole, no cut cell and nothing
// lying over anything else.
TEST_F(JanelasTelaPequena, ConsultasMostramOQueAcharam)
{
  ASSERT_TRUE(TSessao::get()->existeFilialLogada()) << "o login não foi feito";
  for (const char* sql : {
         "update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('DP', 'DUPLICATA') matching (TIPODOCTO)",
         "update or insert into IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) values ('01', 'REAL', 'R$', 'M') "
         "matching (CODMOEDA)",
         // Two branches: the branch range shows in the filters.
         "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
         "insert into FORNECE (CODFORNEC, NOME) values ('000001', 'COMERCIAL DE MATERIAIS ALFA LTDA')",
         "insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO PRIMEIRO')",
         "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'PORTO ALEGRE', 'RS')",
         "update FILIAIS set CODCIDADE = '00001'",
         "insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN, CODCIDADE) values ('0001', '00012', 'CENTRO', '00001')",
         "insert into CONTAS (CODBANCO, CODAGEN, CONTA) values ('0001', '00012', '12345-6')",
       })
    executar(QString::fromUtf8(sql));
  for (int i = 1; i <= 10; ++i) {
    const QString dia = QStringLiteral("2024-03-%1").arg(i * 2, 2, 10, QLatin1Char('0'));
    const QString cod = QStringLiteral("NF%1").arg(i, 4, 10, QLatin1Char('0'));
    const bool pago = i % 2 == 0;
    executar(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_EMISSAO, "
                            "DT_VENCIMENTO, CODMOEDA, VALORDOCTO, VALORPAGO, VALORDESC, JUROSMULTA, SITUACAO, "
                            "HISTORICO, NUMORD) values ('01', 'DP', '%1', '000001', '2024-02-01', '%2', '01', "
                            "123456.78, %3, 0, 0, '%4', 'COMPRA DE MATERIAL DE ESCRITORIO', '%5')")
               .arg(cod, dia, pago ? QStringLiteral("123456.78") : QStringLiteral("1000"),
                    pago ? QStringLiteral("2") : QStringLiteral("3"), QStringLiteral("E%1").arg(i)));
    executar(QStringLiteral("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, VALORMOV) values ('01', 'DP', '%1', '000001', 'E%2', '1', '2024-02-01', "
                            "123456.78)")
               .arg(cod)
               .arg(i));
    // Every document paid in the query's sight: half of them settled, half
    // paid in part.
    executar(QStringLiteral("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, VALORMOV, ESTORNADO) values ('01', 'DP', '%1', '000001', 'L%2', '%3', '%4', "
                            "%5, 'N')")
               .arg(cod)
               .arg(i)
               .arg(pago ? QStringLiteral("4") : QStringLiteral("5"), dia,
                    pago ? QStringLiteral("123456.78") : QStringLiteral("1000")));
    executar(QStringLiteral("insert into CHEMITI (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMCHEQUE, "
                            "DT_EMISSAO, CODFORNEC, NOMINAL, VALORCHEQUE, EMITIDO, GERARBANCO, HISTORICO) values "
                            "('01', '0001', '00012', '12345-6', 'L%1', '%2', '%3', '000001', "
                            "'COMERCIAL DE MATERIAIS ALFA LTDA', 123456.78, 'N', 'S', 'PAGTO NF %2')")
               .arg(i)
               .arg(850000 + i)
               .arg(dia));
  }
  teste::dadosDeRelatorio();
  const auto texto = [](QWidget* j, const char* nome, const char* valor) {
    auto* e = j->findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_TRUE(e) << nome;
    e->setText(QString::fromLatin1(valor));
  };
  const struct {
    const char* chave;
    std::function<void(QWidget*)> filtra;
    const char* botao;
    const char* grade;
    int linhas;     // rows to be seen whole at least
    bool calendario; // every row and column of the grid whole
  } casos[] = {
    {"ConsPagos", [&](QWidget* j) {
       texto(j, "DataIni", "01/03/2024");
       texto(j, "DataFim", "31/03/2024");
     }, "BtOk",
     "Analitico", 5, false},
    {"FCoMovFo", [&](QWidget* j) { texto(j, "CodFornec", "000001"); }, "BtOk", "MovFornec", 5, false},
    {"ContMes", [&](QWidget* j) { texto(j, "MesAno", "03/2024"); }, "BtOk", "Calendario", 7, true},
    {"FluxoCxa", [&](QWidget* j) { texto(j, "MesAno", "03/2024"); }, "BtOk", "Calendario", 7, true},
    {"FEmisCheque",
     [&](QWidget* j) {
       for (const auto& [nome, valor] : {std::pair{"Codbanco", "0001"}, {"CodAgen", "00012"}, {"Conta", "12345-6"},
                                         {"CodCidade", "00001"}, {"Dataini", "01/03/2024"}, {"DataFim", "31/03/2024"}})
         texto(j, nome, valor);
     },
     "BtProcessa", "GridPesq", 5, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    QPointer<QWidget> j = abreDoMenu(c.chave);
    ASSERT_TRUE(j);
    c.filtra(j);
    auto* botao = j->findChild<QPushButton*>(QString::fromLatin1(c.botao));
    ASSERT_TRUE(botao);
    botao->click();
    processa();
    fotografa(j, QString::fromLatin1(c.chave) + QStringLiteral("-resultado"));
    QStringList avisos;
    for (const auto& cx : roteiro->caixas()) avisos << cx.texto;
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    auto* grade = j->findChild<QTableView*>(QString::fromLatin1(c.grade));
    ASSERT_TRUE(grade);
    ASSERT_TRUE(grade->isVisibleTo(j));
    EXPECT_GE(grade->model()->rowCount(), c.linhas);
    EXPECT_GE(linhasInteiras(grade, c.calendario), c.linhas)
        << "grade " << grade->width() << "x" << grade->height() << ", janela " << j->width() << "x" << j->height();
    const QStringList problemas = teste::problemasDeLayout(j);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(botoesEmBranco(j), QStringList{});
    // The frame fits the working area.
    if (QMdiSubWindow* sub = molduraDaJanela(j))
      EXPECT_TRUE(QRect(QPoint(0, 0), menu()->AreaMdi()->viewport()->size()).contains(sub->geometry()));
    roteiro = TRoteiroMensagens::instalar();
    for (int i = 0; i < 3; ++i) roteiro->responder(true);
    if (QMdiSubWindow* sub = molduraDaJanela(j)) sub->close();
    processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Windows whose result appears after they opened (the chart of the payables'
// position, the grid of the audit trail): on a 1366x768 screen the window
// takes the room the result needs, within the working area, and shows it at
// a useful size (the chart whole at its own minimum, several rows of the
// grid), its buttons in sight; the new result given up, the window goes back
// to the size it opened at.
TEST_F(JanelasTelaPequena, ResultadoMostradoDepoisDeAbertaTemEspaco)
{
  ASSERT_TRUE(TSessao::get()->existeFilialLogada()) << "o login não foi feito";
  for (int i = 1; i <= 8; ++i)
    executar(QStringLiteral("insert into MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
                            "values ('FORNECE', '%1', 'Inclusão', 'ADMIN', '2024-03-05 10:00:00', '10:00:00', "
                            "'PAG', 'FORNECEDOR NOVO')")
               .arg(i, 6, 10, QLatin1Char('0')));
  const struct {
    const char* chave;
    const char* botao;  // shows the result
    const char* grade;  // the result's grid, or none for the chart
    int linhas;         // rows of the grid seen whole at least
    const char* desfaz; // gives the result up
  } casos[] = {
    {"FGrPagar", "BtOK", nullptr, 0, nullptr},
    {"FCoLog", "BtOk", "Grade", 5, "NovaConsulta"},
  };
  const QSize util = menu()->AreaMdi()->viewport()->size();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    QPointer<QWidget> j = abreDoMenu(c.chave);
    ASSERT_TRUE(j);
    QMdiSubWindow* sub = molduraDaJanela(j);
    ASSERT_TRUE(sub);
    const QSize aberta = sub->size();
    QPushButton* botao = j->findChild<QPushButton*>(QString::fromLatin1(c.botao));
    if (!botao) // the chart window's buttons carry no names
      for (QPushButton* b : j->findChildren<QPushButton*>())
        if (teste::textoVisivel(b->text()) == QLatin1String("OK")) botao = b;
    ASSERT_TRUE(teste::clica(botao));
    processa();
    fotografa(j, QString::fromLatin1(c.chave) + QStringLiteral("-resultado"));
    QStringList avisos;
    for (const auto& cx : roteiro->caixas()) avisos << cx.texto;
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    if (c.grade) {
      auto* grade = j->findChild<QTableView*>(QString::fromLatin1(c.grade));
      ASSERT_TRUE(grade);
      ASSERT_TRUE(grade->isVisible());
      EXPECT_GE(linhasInteiras(grade, false), c.linhas)
          << "grade " << grade->width() << "x" << grade->height() << ", janela " << j->width() << "x" << j->height();
    } else {
      auto* grafico = j->findChild<QGraphicsView*>();
      ASSERT_TRUE(grafico);
      ASSERT_TRUE(grafico->isVisible());
      EXPECT_GE(grafico->height(), grafico->minimumSizeHint().height());
      EXPECT_GE(grafico->height(), 300);
      EXPECT_GE(grafico->width(), 420);
    }
    EXPECT_TRUE(QRect(QPoint(0, 0), util).contains(sub->geometry()));
    EXPECT_EQ(teste::botoesForaDeVista(j), QStringList{});
    const QStringList problemas = teste::problemasDeLayout(j);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
    // Given up, the result takes its room along.
    if (c.desfaz) {
      ASSERT_TRUE(teste::clica(j, QString::fromLatin1(c.desfaz)));
    } else {
      QPushButton* novo = nullptr;
      for (QPushButton* b : j->findChildren<QPushButton*>())
        if (teste::textoVisivel(b->text()) == QStringLiteral("Novo Gráfico")) novo = b;
      ASSERT_TRUE(teste::clica(novo));
    }
    processa();
    EXPECT_EQ(sub->size(), aberta);
    roteiro = TRoteiroMensagens::instalar();
    for (int i = 0; i < 3; ++i) roteiro->responder(true);
    sub->close();
    processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Report windows whose filters and options fit a 1366x768 screen whole: opened
// from the menu with two branches (the branch range on show), nothing of the
// form scrolls and every option group is seen whole in the window.
TEST_F(JanelasTelaPequena, RelatorioMostraTodasAsOpcoesSemRolar)
{
  ASSERT_TRUE(TSessao::get()->existeFilialLogada()) << "o login não foi feito";
  executar(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') "
                          "matching (CODEMPRESA)"));
  const struct {
    const char* chave;
    std::vector<const char*> grupos;
  } casos[] = {
    {"RelatPagos", {"Visualizar", "rgTotaliz", "rgOrdena", "TipoRel", "RgConsideraContaCaixa"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    QPointer<QWidget> j = abreDoMenu(c.chave);
    ASSERT_TRUE(j);
    fotografa(j, QString::fromLatin1(c.chave));
    QMdiSubWindow* sub = molduraDaJanela(j);
    ASSERT_TRUE(sub);
    EXPECT_TRUE(QRect(QPoint(0, 0), menu()->AreaMdi()->viewport()->size()).contains(sub->geometry()));
    for (QAbstractScrollArea* rolagem : j->findChildren<QAbstractScrollArea*>())
      if (qobject_cast<QScrollArea*>(rolagem))
        EXPECT_FALSE(rolagem->verticalScrollBar()->isVisible()) << rolagem->objectName().toStdString();
    if (auto* moldurada = qobject_cast<QScrollArea*>(sub->widget()))
      EXPECT_FALSE(moldurada->verticalScrollBar()->isVisible());
    for (const char* nome : c.grupos) {
      auto* grupo = j->findChild<QWidget*>(QString::fromLatin1(nome));
      ASSERT_TRUE(grupo) << nome;
      EXPECT_TRUE(grupo->isVisible()) << nome;
      const QRect naJanela(grupo->mapTo(j, QPoint(0, 0)), grupo->size());
      EXPECT_TRUE(j->rect().contains(naJanela)) << nome;
      // Not hidden behind the edge of a scrolling part either.
      for (QWidget* p = grupo->parentWidget(); p && p != j; p = p->parentWidget())
        EXPECT_TRUE(QRect(QPoint(0, 0), p->size()).contains(QRect(grupo->mapTo(p, QPoint(0, 0)), grupo->size())))
            << nome << " cortado por " << p->objectName().toStdString();
    }
    EXPECT_EQ(teste::botoesForaDeVista(j), QStringList{});
    roteiro = TRoteiroMensagens::instalar();
    for (int i = 0; i < 3; ++i) roteiro->responder(true);
    sub->close();
    processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
