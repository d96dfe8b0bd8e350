// The analytic open-payables window driven through its widgets: the grid and
// the total for a table of filters typed into the frame, every field check
// with its exact message, the colours of overdue and received lines (as
// painted), the received flag and the annotations written from the grid and
// refused when another workstation changed the payable, Esc, one branch only,
// and the menu key.
#include "UApoioCoAPAna.h"
#include "UCliqueUsuario.h"
#include "UCliqueGrade.h"
#include "UGestosUsuario.h"
#include "UApoioPagar.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/queries/UFCoAPAna.h"
#include "payables/queries/UFiltroContasPagar.h"
#include <QAction>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

class CaJanela : public CaTesteConsulta {
protected:
  TFCoAPAna* abreJanela() { return abre<TFCoAPAna>([] { return new TFCoAPAna(); }); }
  TFCoAPAna* w() { return static_cast<TFCoAPAna*>(janela.data()); }
  TFiltroContasPagar* f() { return w()->filtro(); }

  QStringList grade()
  {
    QStringList r;
    QTableWidget* g = w()->Analitico;
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int j = 0; j < 6; ++j) c << (g->item(i, j) ? g->item(i, j)->text() : QString());
      r << c.join('|');
    }
    return r;
  }

  // Text into a field, then Enter on it.
  void enter(QLineEdit* campo, const QString& texto)
  {
    campo->setFocus();
    processa();
    campo->setText(texto);
    tecla(Qt::Key_Return);
    processa();
  }
};

TEST_F(CaJanela, GradeETotalParaCadaFiltro)
{
  abreJanela();
  EXPECT_EQ(w()->windowTitle(), "Consulta de Contas a Pagar Analítica");
  const struct {
    const char* caso;
    const char* fornec;
    const char* tipoDocto;
    const char* moeda;
    const char* dataIni;
    bool cheques;
    QStringList linhas;
    const char* total;
  } casos[] = {
    {"nada preenchido", "", "", "01", "", false,
     {"02|28/02/2024|BETA SA|DP|D7|15,00", "01|05/03/2024|ALFA LTDA|DP|D1|67,00", "01|10/03/2024|BETA SA|NF|N1|200,00",
      "02|20/03/2024|ALFA LTDA|DP|D2|55,00", "03|02/04/2024|Fornecedor não definido|DP|D5|40,00"},
     "377,00"},
    {"fornecedor digitado sem zeros", "1", "", "01", "", false,
     {"01|05/03/2024|ALFA LTDA|DP|D1|67,00", "02|20/03/2024|ALFA LTDA|DP|D2|55,00"}, "122,00"},
    {"cheques pré-datados", "1", "", "01", "", true,
     {"01|05/03/2024|ALFA LTDA|DP|D1|67,00", "01|08/03/2024|ALFA LTDA|CH|123456|70,00",
      "02|20/03/2024|ALFA LTDA|DP|D2|55,00"},
     "192,00"},
    {"moeda 02", "", "NF", "02", "", false, {"01|10/03/2024|BETA SA|NF|N1|40,00"}, "40,00"},
    {"nenhum resultado", "", "", "01", "01/01/2030", true, {}, "0,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    f()->CodFornec->setText(c.fornec);
    f()->TipoDocto->setText(c.tipoDocto);
    f()->CodMoeda->setText(c.moeda);
    f()->DataIni->setText(c.dataIni);
    f()->chkChequePre->setChecked(c.cheques);
    teste::clica(w()->BtOk);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(grade(), c.linhas);
    EXPECT_EQ(w()->LbTotal->text(), c.total);
    EXPECT_TRUE(w()->Analitico->isVisible());
    // The grid has the focus and both instructions show; leaving it hides the red one.
    EXPECT_TRUE(w()->LbInstrucao->isVisible());
    EXPECT_TRUE(w()->LbChegada->isVisible());
    w()->BtSair->setFocus();
    processa();
    EXPECT_FALSE(w()->LbInstrucao->isVisible());
    EXPECT_TRUE(w()->LbChegada->isVisible());
    EXPECT_FALSE(w()->BtOk->isEnabled());
    EXPECT_FALSE(f()->CodFornec->isEnabled());
    EXPECT_TRUE(f()->chkChequePre->isEnabled());
    // The completed filter shows in the fields.
    EXPECT_EQ(f()->CodEmpresa1->text(), "00");
    EXPECT_EQ(f()->CodEmpresa2->text(), "03");
    EXPECT_EQ(f()->DataFim->text(), "01/01/2999");
    if (!*c.dataIni) EXPECT_EQ(f()->DataIni->text(), "01/01/1901");
    if (*c.fornec) EXPECT_EQ(f()->CodFornec->text(), "000001");
    teste::clica(w()->NovaConsulta);
    processa();
    EXPECT_FALSE(w()->Analitico->isVisible());
    EXPECT_TRUE(w()->BtOk->isEnabled());
    EXPECT_TRUE(f()->FEmPadrao());
  }
}

TEST_F(CaJanela, ChecagensDosCamposComSuasMensagens)
{
  abreJanela();
  struct Caso {
    const char* caso;
    std::function<void()> antes;
    const char* campo;
    const char* digitado;
    const char* mensagem;  // "" none
    const char* fica;      // the field's text afterwards
    const char* foco;      // object name of the focused widget afterwards
  };
  auto poe = [this](const char* campo, const char* texto) {
    return [this, campo, texto] { w()->findChild<QLineEdit*>(campo)->setText(texto); };
  };
  const Caso casos[] = {
    {"filial inexistente", {}, "CodEmpresa1", "9", "Empresa não cadastrada.", "", "CodEmpresa1"},
    {"filial completada", {}, "CodEmpresa1", "1", "", "01", "CodEmpresa2"},
    {"segunda filial inferior", poe("CodEmpresa1", "02"), "CodEmpresa2", "01",
     "A segunda filial não pode ser inferior a primeira.", "", "CodEmpresa2"},
    {"primeira filial acima da segunda", poe("CodEmpresa2", "02"), "CodEmpresa1", "3",
     "A segunda filial não pode ser inferior a primeira.", "", "CodEmpresa1"},
    {"segunda filial inexistente", {}, "CodEmpresa2", "99", "Empresa não cadastrada.", "", "CodEmpresa2"},
    {"fornecedor completado", {}, "CodFornec", "123", "", "000123", "TipoDocto"},
    {"fornecedor inexistente", {}, "CodFornec", "999", "Fornecedor não cadastrado.", "", "CodFornec"},
    {"tipo de documento inexistente", {}, "TipoDocto", "XX", "Tipo de documento não cadastrado.", "", "TipoDocto"},
    {"tipo de documento", {}, "TipoDocto", "NF", "", "NF", "TipoFor"},
    {"tipo de fornecedor inexistente", {}, "TipoFor", "9", "Tipo de fornecedor não cadastrado.", "", "TipoFor"},
    {"tipo de fornecedor completado", {}, "TipoFor", "2", "", "002", "DataIni"},
    {"data inicial inválida", {}, "DataIni", "31/02/2024", "Data inválida.", "//", "DataIni"},
    {"data inicial vazia", {}, "DataIni", "", "", "01/01/1901", "DataFim"},
    {"data inicial depois da final", poe("DataFim", "10/03/2024"), "DataIni", "15/03/2024",
     "A data inicial não pode ser maior que a final.", "//", "DataIni"},
    {"data final inválida", {}, "DataFim", "99/99/2024", "Data inválida.", "//", "DataFim"},
    {"data final vazia", {}, "DataFim", "", "", "01/01/2999", "CodMoeda"},
    {"data final antes da inicial", poe("DataIni", "10/03/2024"), "DataFim", "01/03/2024",
     "Data final não pode ser menor que a inicial.", "//", "DataFim"},
    // An empty code left with Enter hands the focus to its list, dropped down.
    {"moeda em branco abre a lista", {}, "CodMoeda", "", "", "", nullptr},
    {"moeda inexistente", {}, "CodMoeda", "9", "Moeda não cadastrada.", "01", "CodMoeda"},
    {"moeda completada", {}, "CodMoeda", "2", "", "02", "BtOk"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    teste::clica(w()->NovaConsulta);
    novasMensagens();
    if (c.antes) c.antes();
    enter(w()->findChild<QLineEdit*>(c.campo), QString::fromUtf8(c.digitado));
    EXPECT_EQ(novasMensagens(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    EXPECT_EQ(w()->findChild<QLineEdit*>(c.campo)->text(), QString::fromUtf8(c.fica));
    if (c.foco) {
      ASSERT_NE(foco(), nullptr);
      EXPECT_EQ(foco()->objectName(), QString::fromUtf8(c.foco));
    } else {
      EXPECT_TRUE(f()->MostraMoeda->view()->isVisible());
      f()->MostraMoeda->hidePopup();
    }
  }

  // "&OK" runs every check in order and stops at the first refusal; the
  // query does not run.
  const struct {
    const char* caso;
    const char* e1;
    const char* e2;
    const char* fornec;
    const char* moeda;
    const char* mensagem;
    const char* ficaE1;
    const char* ficaE2;
  } peloOk[] = {
    {"segunda filial inexistente esvazia as duas", "01", "99", "", "01", "Empresa não cadastrada.", "", ""},
    {"primeira acima da segunda esvazia as duas", "03", "02", "", "01",
     "A segunda filial não pode ser inferior a primeira.", "", ""},
    {"fornecedor inexistente", "01", "02", "777", "01", "Fornecedor não cadastrado.", "01", "02"},
    {"moeda em branco", "01", "02", "", "", "A moeda não pode ficar em branco.", "01", "02"},
  };
  for (const auto& c : peloOk) {
    SCOPED_TRACE(c.caso);
    teste::clica(w()->NovaConsulta);
    novasMensagens();
    f()->CodEmpresa1->setText(c.e1);
    f()->CodEmpresa2->setText(c.e2);
    f()->CodFornec->setText(c.fornec);
    f()->CodMoeda->setText(c.moeda);
    teste::clica(w()->BtOk);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(f()->CodEmpresa1->text(), c.ficaE1);
    EXPECT_EQ(f()->CodEmpresa2->text(), c.ficaE2);
    EXPECT_FALSE(w()->Analitico->isVisible());
    EXPECT_TRUE(w()->BtOk->isEnabled());
  }
}

TEST_F(CaJanela, LinhasVencidasERecebidasPintadas)
{
  abreJanela();
  teste::clica(w()->BtOk);
  processa();
  ASSERT_EQ(grade().size(), 5);  // D7 28/02, D1 05/03 (received), N1 10/03, D2 20/03, D5 02/04
  const QColor verde(231, 255, 231), branco(Qt::white), preto(Qt::black), vermelho(Qt::red);
  const QColor face = w()->palette().color(QPalette::Button), realce = w()->palette().color(QPalette::Highlight);
  const struct {
    const char* caso;
    int linha;
    bool selecionada;
    QColor fundo, texto;
  } casos[] = {
    {"vencida, não recebida", 0, false, branco, vermelho},
    {"vencida, recebida", 1, false, verde, vermelho},
    {"vencida, selecionada", 1, true, face, vermelho},
    {"vence no dia do movimento: não vencida", 2, false, branco, preto},
    {"não vencida, selecionada", 2, true, realce, branco},
    {"a vencer", 3, false, branco, preto},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const TCoresCoAPAna cores = w()->FCoresLinha(c.linha, c.selecionada);
    EXPECT_EQ(cores.fundo, c.fundo);
    EXPECT_EQ(cores.texto, c.texto);
  }
  // As painted: the received overdue line on green while another is selected,
  // then on the button face once selected.
  const auto fundoPintado = [this](int linha) {
    QTableWidget* g = w()->Analitico;
    const QRect r = g->visualRect(g->model()->index(linha, 0));
    const QImage img = g->viewport()->grab().toImage();
    return QColor(img.pixel(r.right() - 2, r.top() + 1));
  };
  w()->Analitico->selectRow(3);
  processa();
  EXPECT_EQ(fundoPintado(1), verde);
  EXPECT_EQ(fundoPintado(2), branco);
  w()->Analitico->selectRow(1);
  processa();
  EXPECT_EQ(fundoPintado(1), face);
  // A payable marked received elsewhere shows green after a new query.
  executar("UPDATE DOCUPAG SET DOCTORECEBIDO = 'S' WHERE CODDOCTO = 'D2'");
  teste::clica(w()->NovaConsulta);
  teste::clica(w()->BtOk);
  processa();
  EXPECT_EQ(w()->FCoresLinha(3, false).fundo, verde);
  // The history column is as wide as the longest history of the whole
  // table, listed or not (the paid D6 is not listed).
  const QString longo = QStringLiteral("PAGAMENTO DE UM HISTORICO BEM COMPRIDO");
  executar(QStringLiteral("UPDATE DOCUPAG SET HISTORICO = '%1' WHERE CODDOCTO = 'D6'").arg(longo));
  teste::clica(w()->NovaConsulta);
  teste::clica(w()->BtOk);
  processa();
  EXPECT_EQ(w()->FTamanhoHistorico(), longo.size());
  EXPECT_EQ(w()->Analitico->columnWidth(6), 7 * longo.size());
}

TEST_F(CaJanela, RecebidoPeloMenuGravaOuRecusa)
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "OutraEstacao"));
  abreJanela();
  f()->chkChequePre->setChecked(true);
  teste::clica(w()->BtOk);
  processa();
  // D7, D1, cheque 123456, N1, cheque ZZ, D2, D5
  ASSERT_EQ(grade().size(), 7);
  auto flag = [this](const char* cod) {
    return valor(QStringLiteral("SELECT COALESCE(DOCTORECEBIDO, '-') FROM DOCUPAG WHERE CODDOCTO = '%1'").arg(cod))
      .toString();
  };

  // The right button chooses a data row and opens the menu over it; above
  // the first row (the heading) it does nothing.
  QTableWidget* g = w()->Analitico;
  auto botaoDireito = [g](QPoint ponto) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, g->viewport()->mapToGlobal(ponto));
    QApplication::sendEvent(g->viewport(), &e);
    processa();
  };
  botaoDireito(g->visualRect(g->model()->index(4, 1)).center());
  EXPECT_EQ(g->currentRow(), 4);
  EXPECT_TRUE(w()->popDoc->isVisible());
  w()->popDoc->hide();
  botaoDireito(QPoint(5, g->visualRect(g->model()->index(6, 1)).bottom() + 5));
  EXPECT_EQ(g->currentRow(), 4);
  EXPECT_FALSE(w()->popDoc->isVisible());
  // Each mark: the row chosen with the right button, then the menu item.
  auto marca = [&](int linha, QAction* item) {
    botaoDireito(g->visualRect(g->model()->index(linha, 1)).center());
    w()->popDoc->hide();
    teste::escolheNoMenu(w()->popDoc, item);
    processa();
  };

  // Received: written without a question.
  marca(3, w()->DocumentoRecebido1);
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(flag("N1"), "S");
  EXPECT_EQ(w()->linhas().at(3).DoctoRecebido, "S");
  // Not received on a received line asks first; "No" keeps it.
  mensagens->responder(false);
  marca(3, w()->DocumentoNoRecebido1);
  EXPECT_EQ(novasMensagens(), QStringList{"Tem certeza de que deseja marcar o documento \"NF N1\" do fornecedor "
                                          "\"000002\" na filial \"01\" como não recebido?"});
  EXPECT_EQ(flag("N1"), "S");
  mensagens->responder(true);
  marca(3, w()->DocumentoNoRecebido1);
  novasMensagens();
  EXPECT_EQ(flag("N1"), "N");
  EXPECT_EQ(w()->linhas().at(3).DoctoRecebido, "N");
  // Not received on a line that is not received: written without a question.
  marca(3, w()->DocumentoNoRecebido1);
  EXPECT_EQ(novasMensagens(), QStringList{});

  // Another workstation unmarked D1 after the list was shown: refused, the
  // line keeps what it showed.
  TConsulta q(outra.get());
  q.setSQL("UPDATE DOCUPAG SET DOCTORECEBIDO = 'N' WHERE CODDOCTO = 'D1'");
  q.ExecSQL();
  mensagens->responder(true);
  marca(1, w()->DocumentoNoRecebido1);
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 2);
  EXPECT_EQ(m.at(1), QStringLiteral("Erro ao gravar documento: \rMotivo: ") + kCaDocumentoAlterado);
  EXPECT_EQ(w()->linhas().at(1).DoctoRecebido, "S");
  EXPECT_EQ(flag("D1"), "N");

  // A cheque line has no paper document to record: refused, nothing written.
  const QStringList antes = pgLinhas(conexao(), "SELECT CODDOCTO, DOCTORECEBIDO FROM DOCUPAG ORDER BY 1");
  marca(2, w()->DocumentoRecebido1);
  EXPECT_EQ(novasMensagens(), QStringList{kCaChequeSemDocumento});
  EXPECT_EQ(w()->linhas().at(2).DoctoRecebido, "N");
  EXPECT_EQ(pgLinhas(conexao(), "SELECT CODDOCTO, DOCTORECEBIDO FROM DOCUPAG ORDER BY 1"), antes);
  EXPECT_FALSE(TConexoesPrograma::get()->DbOrvalis()->emTransacao());
  outra->desconectar();
}

TEST_F(CaJanela, AnotacoesPeloDuploCliqueNoHistorico)
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "OutraEstacao"));
  abreJanela();
  f()->chkChequePre->setChecked(true);
  teste::clica(w()->BtOk);
  processa();
  int dialogos = 0;
  QString mostrado, legenda;
  std::function<void()> enquantoAberto;
  bool confirma = true;
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++dialogos;
    legenda = d->windowTitle();
    auto* memo = d->findChild<QPlainTextEdit*>("Memo1");
    mostrado = memo->toPlainText();
    memo->setPlainText(mostrado + "linha 1\nlinha 2");
    if (enquantoAberto) enquantoAberto();
    return confirma ? int(QDialog::Accepted) : int(QDialog::Rejected);
  });
  auto anotacoes = [this](const char* cod) {
    return valor(QStringLiteral("SELECT COALESCE(ANOTACOES, '-') FROM DOCUPAG WHERE CODDOCTO = '%1'").arg(cod))
      .toString();
  };
  // D1 is line 1.
  teste::duploClique(w()->Analitico, 1, 6);
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(legenda, "Anotações");
  EXPECT_EQ(anotacoes("D1"), "linha 1\nlinha 2");
  // Shown again as stored, and cancelled: nothing written.
  confirma = false;
  teste::duploClique(w()->Analitico, 1, 6);
  EXPECT_EQ(mostrado, "linha 1\nlinha 2");
  EXPECT_EQ(anotacoes("D1"), "linha 1\nlinha 2");
  // Changed by another workstation while being edited: refused.
  confirma = true;
  enquantoAberto = [&] {
    TConsulta q(outra.get());
    q.setSQL("UPDATE DOCUPAG SET ANOTACOES = 'da outra' WHERE CODDOCTO = 'D1'");
    q.ExecSQL();
  };
  teste::duploClique(w()->Analitico, 1, 6);
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Ocorreu um erro durante a alteração das anotações:\r") +
                                          kCaAnotacoesAlteradas});
  EXPECT_EQ(anotacoes("D1"), "da outra");
  // A cheque line (line 2) has no annotations: no dialog.
  enquantoAberto = nullptr;
  dialogos = 0;
  teste::duploClique(w()->Analitico, 2, 6);
  // Another column of a line that is not "NF": nothing either.
  teste::duploClique(w()->Analitico, 1, 2);
  EXPECT_EQ(dialogos, 0);
  EXPECT_EQ(novasMensagens(), QStringList{});
  outra->desconectar();
}

TEST_F(CaJanela, EscFechaSemFiltroOuLimpa)
{
  abreJanela();
  // Esc on a dropped-down list with a filter filled: the window is cleared,
  // then the focus moves past the list.
  f()->CodFornec->setText("000001");
  f()->TipoDocto->setText("NF");
  f()->MostraTipoDoc->setFocus();
  f()->MostraTipoDoc->showPopup();
  processa();
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_FALSE(f()->MostraTipoDoc->view()->isVisible());
  EXPECT_EQ(f()->TipoDocto->text(), "");
  EXPECT_EQ(f()->CodFornec->text(), "");
  ASSERT_NE(foco(), nullptr);
  EXPECT_EQ(foco()->objectName(), "TipoFor");
  f()->CodFornec->setText("000001");
  f()->CodFornec->setFocus();
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_EQ(f()->CodFornec->text(), "");
  teste::clica(w()->BtOk);
  processa();
  ASSERT_TRUE(w()->Analitico->isVisible());
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_FALSE(w()->Analitico->isVisible());
  EXPECT_TRUE(w()->BtOk->isEnabled());
  EXPECT_EQ(f()->CodEmpresa1->text(), "");
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

// Opened by its menu key; each step done by clicks and keys, then every
// filter control, button, the grid and its two instructions against the
// window's two states.
TEST_F(CaJanela, EstadosPeloUsuario)
{
  executar(contagem("SELECT COUNT(*) FROM PARACAD") ? QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'")
                                                    : QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
  PRegistraJanelasPayables();
  abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("FCoAPAna"), nullptr); });
  ASSERT_NE(qobject_cast<TFCoAPAna*>(janela.data()), nullptr);
  // "H" enabled, "D" disabled, "O" not shown.
  auto estado = [this] {
    QStringList r;
    const QList<QWidget*> ws{f()->CodEmpresa1, f()->MostraEmpresa1, f()->CodEmpresa2,  f()->MostraEmpresa2,
                             f()->CodFornec,   f()->TipoDocto,      f()->MostraTipoDoc, f()->TipoFor,
                             f()->MostraTipoFor, f()->DataIni,      f()->DataFim,       f()->CodMoeda,
                             f()->MostraMoeda, f()->chkChequePre,   w()->BtOk,          w()->NovaConsulta,
                             w()->BtSair,      w()->Analitico,      w()->LbInstrucao,   w()->LbChegada};
    for (QWidget* c : ws) r << c->objectName() + (c->isVisible() ? (c->isEnabled() ? ":H" : ":D") : ":O");
    return r.join(' ');
  };
  auto esperado = [](const char* filtros, const char* ok, const char* grade, const char* vermelho) {
    QStringList r;
    for (const char* n : {"CodEmpresa1", "MostraEmpresa1", "CodEmpresa2", "MostraEmpresa2", "CodFornec", "TipoDocto",
                          "MostraTipoDoc", "TipoFor", "MostraTipoFor", "DataIni", "DataFim", "CodMoeda", "MostraMoeda"})
      r << QString::fromLatin1(n) + filtros;
    r << "chkChequePre:H" << QStringLiteral("BtOk") + ok << "NovaConsulta:H" << "BtSair:H"
      << QStringLiteral("Analitico") + grade << QStringLiteral("LbInstrucao") + vermelho
      << QStringLiteral("LbChegada") + grade;
    return r.join(' ');
  };
  const QString filtrando = esperado(":H", ":H", ":O", ":O");
  const QString resultado = esperado(":D", ":D", ":H", ":H");
  // An empty code left with Enter drops its list down.
  auto abreListaTipoDoc = [this] {
    f()->TipoDocto->setFocus();
    processa();
    tecla(Qt::Key_Return);
    processa();
    ASSERT_TRUE(f()->MostraTipoDoc->view()->isVisible());
  };
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    const char* foco;
  } passos[] = {
    {"filtrando", [] {}, filtrando, nullptr},
    {"resultado", [this] { teste::clica(w()->BtOk); }, resultado, "Analitico"},
    // Leaving the grid hides the red instruction; the green one stays.
    {"grade sem foco", [this] { QTest::mouseClick(f()->chkChequePre, Qt::LeftButton); }, esperado(":D", ":D", ":H", ":O"),
     "chkChequePre"},
    {"limpar", [this] { teste::clica(w()->NovaConsulta); }, filtrando, "CodEmpresa1"},
    {"resultado com cheques",
     [this] {
       teste::clica(f()->chkChequePre);
       teste::clica(w()->BtOk);
     },
     resultado, "Analitico"},
    {"Esc limpa", [this] { tecla(Qt::Key_Escape); }, filtrando, "CodEmpresa1"},
    {"Esc na lista com filtro preenchido limpa e passa da lista",
     [&] {
       saiCom(f()->CodFornec, "1");
       abreListaTipoDoc();
       tecla(Qt::Key_Escape);
     },
     filtrando, "TipoFor"},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), p.esperado);
    if (!p.foco) continue;
    ASSERT_NE(foco(), nullptr);
    EXPECT_EQ(foco()->objectName(), p.foco);
  }
  EXPECT_TRUE(f()->FEmPadrao());
  // Nothing filled: Esc on the dropped-down list closes the window.
  abreListaTipoDoc();
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

TEST_F(CaJanela, UmaSoFilialEscondeOsCamposDeFilial)
{
  executar("DELETE FROM FILIAIS WHERE CODEMPRESA <> '01'");
  abreJanela();
  EXPECT_TRUE(f()->filialUnica());
  EXPECT_FALSE(f()->CodEmpresa1->isVisible());
  EXPECT_FALSE(f()->MostraEmpresa2->isVisible());
  EXPECT_TRUE(f()->EditMatriz->isVisible());
  EXPECT_EQ(f()->EditMatriz->text(), "FILIAL UM");
  teste::clica(w()->BtOk);
  processa();
  EXPECT_EQ(f()->CodEmpresa1->text(), "00");
  EXPECT_EQ(f()->CodEmpresa2->text(), "01");
  EXPECT_EQ(grade(), (QStringList{"01|05/03/2024|ALFA LTDA|DP|D1|67,00", "01|10/03/2024|BETA SA|NF|N1|200,00"}));
}

TEST_F(CaJanela, ListasDeFilialSeguemOParametro)
{
  executar("DELETE FROM PARACAD");
  executar("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('N')");
  abreJanela();
  EXPECT_FALSE(f()->MostraEmpresa1->isEnabled());
  EXPECT_TRUE(f()->CodEmpresa1->isEnabled());
  w()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  executar("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'");
  abreJanela();
  EXPECT_TRUE(f()->MostraEmpresa1->isEnabled());
}

TEST_F(CaJanela, ChaveDoMenuAbreAJanela)
{
  PRegistraJanelasPayables();
  ASSERT_TRUE(TCatalogoJanelas::existe("FCoAPAna"));
  QWidget* j = TCatalogoJanelas::criar("FCoAPAna", nullptr);
  janela = j;
  ASSERT_NE(qobject_cast<TFCoAPAna*>(j), nullptr);
  EXPECT_EQ(j->windowTitle(), "Consulta de Contas a Pagar Analítica");
  EXPECT_EQ(TCatalogoJanelas::criar("FCoAPAna", nullptr), j);  // one instance
  EXPECT_EQ(FCoAPAna, j);
}

TEST_F(CaJanela, FornecedorVazioComEnterAbreAPesquisa)
{
  abreJanela();
  QStringList dialogos;
  TExecutorModal::setExecutor([&](QDialog* d) {
    dialogos << d->metaObject()->className();
    return int(QDialog::Rejected);
  });
  enter(f()->CodFornec, "");
  EXPECT_EQ(dialogos, QStringList{"TFPesqFornece"});
  EXPECT_EQ(novasMensagens(), QStringList{});
  ASSERT_NE(foco(), nullptr);
  EXPECT_EQ(foco()->objectName(), "CodFornec");
  // "&OK" never opens it: an empty supplier is every supplier.
  teste::clica(w()->BtOk);
  processa();
  EXPECT_EQ(dialogos.size(), 1);
  EXPECT_EQ(grade().size(), 5);
}
