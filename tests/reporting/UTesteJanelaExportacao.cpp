// "Exportação" driven offscreen on a real database: the reports each login
// is offered, the code checks, a stored query and a query group run with the
// filter values, the outputs read back, the busy flag, "Configurar Acessos".
#include "UApoioRelatorios.h"
#include "../payables/UEstadoControles.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "controles/UCatalogoJanelas.h"
#include "reporting/reporttool/UFGRelExporta.h"
#include "reporting/reporttool/UFGRelInQryLay.h"
#include "reporting/reporttool/URegistroJanelasRelatorios.h"
#include "reporting/reporttool/UFGRelMontaFiltros.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ExprRelatorio;

namespace {

// A printed line: each text at its column.
QString jex_linha(const QList<QPair<int, QString>>& partes)
{
  QString r;
  for (const auto& p : partes) r = r.leftJustified(p.first, QLatin1Char(' ')) + p.second;
  return r;
}

class JanelaExportacao : public TesteImpressao {
protected:
  void SetUp() override
  {
    TesteImpressao::SetUp();
    pasta = std::make_unique<QTemporaryDir>();
    executar("CREATE TABLE EXP_VENDAS (CODIGO INTEGER, NOME VARCHAR(20), VALOR NUMERIC(15,2), DATA DATE)");
    executar("INSERT INTO EXP_VENDAS VALUES (1, 'ALFA', 50, '2024-03-01')");
    executar("INSERT INTO EXP_VENDAS VALUES (2, 'BETA <b>', 150.5, '2024-03-02')");
    executar("INSERT INTO EXP_VENDAS VALUES (3, 'GAMA', 1000, NULL)");
    query(1, "Vendas", "select CODIGO, NOME, VALOR, DATA from EXP_VENDAS where VALOR >= :PMINIMO order by CODIGO");
    executar("insert into GRel_Query_Param (CodQuery, Parametro, Sequencia, TipoParam, Tamanho, Descricao) "
             "values (1, 'PMINIMO', 1, 'N', 0, 'Valor mínimo')");
    executar("insert into GRel_Query_Campos (CodQuery, CodCampo, Nome, Mascara, Totaliza) values (1, 1, 'VALOR', '#,##0.00', 'S')");
    query(2, "Oculto", "select CODIGO from EXP_VENDAS");
    executar("update GRel_Query set QueryOculto = 'S' where CodQuery = 2");
    query(3, "Da Bia", "select NOME from EXP_VENDAS");
    query(4, "Vazio", "select CODIGO from EXP_VENDAS where 1 = 0");
    query(9, "Nomes", "select NOME from EXP_VENDAS order by NOME");
    executar("insert into GRel_Agrup (CodAgrup, Descricao, QueryPrincipal) values (5000, 'Grupo de nomes', 9)");
    executar("insert into GRel_Agrup_Campos (CodAgrup, OrdemCampo, AbrevQuery, Campo, Operacao, Tipo, Mascara, Tamanho, NomeCampo) "
             "values (5000, 1, 'PRINCIPAL', 'NOME', 'V', 'T', '', 20, 'NOME')");
    for (const char* direito : {"(1, 'ANA')", "(2, 'ANA')", "(3, 'BIA')", "(4, '')", "(5000, '')"})
      executar(QStringLiteral("insert into Grel_Query_Usuarios (CodQuery, Usuario) values %1").arg(QLatin1String(direito)));
    loga("ANA");
    TClassGeraRelatorioExcel::setAbridor([this](const QString& f) {
      abertos << f;
      return abreComPrograma;
    });
  }
  void TearDown() override
  {
    delete janela;
    TClassGeraRelatorioExcel::setAbridor({});
    TServicosJanelas::setUsuarioLogado({});
    TExecutorModal::PRestaura();
    TesteImpressao::TearDown();
  }
  void query(int cod, const char* descricao, const char* sql)
  {
    TConsulta q(conexao());
    q.setSQL("insert into GRel_Query (CodQuery, Descricao, Query) values (:C, :D, :Q)");
    q.ParamByName("C").setAsInteger(cod);
    q.ParamByName("D").setAsString(QString::fromUtf8(descricao));
    q.ParamByName("Q").setAsMemo(QString::fromUtf8(sql));
    q.ExecSQL();
  }
  void loga(const QString& login)
  {
    TServicosJanelas::setUsuarioLogado([login] { return login; });
  }
  TFGRelExporta* abre()
  {
    delete janela;
    janela = new TFGRelExporta();
    janela->show();
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    return janela;
  }
  static QList<int> codigos(const TFGRelExporta& j)
  {
    QList<int> r;
    for (const TRelatorioCatalogo& c : j.listaQueries()) r << c.codQuery;
    std::sort(r.begin(), r.end());
    return r;
  }
  QStringList textos() const
  {
    QStringList r;
    for (const auto& c : mensagens->caixas()) r << c.texto;
    return r;
  }
  // Types a code and leaves it with Enter.
  void escolhe(const QString& codigo)
  {
    janela->CodQuery->setFocus();
    janela->CodQuery->setText(codigo);
    QTest::keyClick(janela->CodQuery, Qt::Key_Return);
  }
  TNumEdit* minimo() { return qobject_cast<TNumEdit*>(janela->filtros()->objeto(QStringLiteral("PMINIMO"))); }
  QString arquivo(const QString& nome) const { return pasta->filePath(nome); }

  TFGRelExporta* janela = nullptr;
  std::unique_ptr<QTemporaryDir> pasta;
  QStringList abertos;
  // What the spreadsheet program answers: false when none opens the file.
  bool abreComPrograma = true;
};

} // namespace

// The reports each login is offered: rights rows for every user ('' or null)
// or for the login itself; ADMIN and MESTRE (exactly) every report not hidden.
TEST_F(JanelaExportacao, ListaSegueOsDireitosDoLoginDaSessao)
{
  struct {
    const char* login;
    QList<int> codigos;
    bool configurar;
  } casos[] = {
    {"ANA", {1, 4, 5000}, false},
    {"BIA", {3, 4, 5000}, false},
    {"CAIO", {4, 5000}, false},
    {"", {4, 5000}, false},
    {"admin", {4, 5000}, false},
    {"ANA' or '1'='1", {4, 5000}, false},
    {"ADMIN", {1, 3, 4, 9, 5000}, true},
    {"MESTRE", {1, 3, 4, 9, 5000}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.login);
    loga(QString::fromUtf8(c.login));
    TFGRelExporta* j = abre();
    EXPECT_EQ(c.codigos, codigos(*j));
    EXPECT_EQ(c.configurar, j->btnConfigurar->isVisible());
    // With rights rows stored the user edit is closed: the list cannot be widened by typing.
    EXPECT_FALSE(j->Usuario->isEnabled());
    EXPECT_EQ(QString::fromUtf8(c.login).left(10), j->Usuario->text());
    EXPECT_TRUE(j->CodQuery->hasFocus());
    EXPECT_EQ(j->listaQueries().size(), j->MostraQuery->count());
  }
}

// With no rights stored: the user edit is open and every report not hidden
// is offered; Enter on it applies the rights of the session's login, whatever
// The controls as each step leaves them: the user edit open only while no
// rights are stored, "Configurar Acessos" only for ADMIN and MESTRE, printing
// once a code was accepted (Limpar leaves it, and it then asks for a report).
TEST_F(JanelaExportacao, EstadosPeloUsuario)
{
  const QStringList nomes = {"Usuario", "CodQuery", "MostraQuery", "PnlFiltros", "btXML", "btExcel",
                             "btDBase", "btHTML", "btImprimir", "btLimpar", "btSair", "btnConfigurar"};
  // One letter a control: H in use, D disabled, O hidden.
  const auto estado = [&] {
    QString r;
    for (const QString& c : teste::estadoControles(janela, nomes)) r += c.back();
    return r;
  };
  int lidas = 0;
  const auto novas = [&] {
    const QStringList t = textos();
    const QStringList r = t.mid(lidas);
    lidas = int(t.size());
    return r;
  };
  const auto comoUsuario = [&](const char* login, bool semDireitos) {
    if (semDireitos) executar("delete from Grel_Query_Usuarios");
    loga(QString::fromLatin1(login));
    abre();
  };
  //                                         Us Co Li Pn XM Ex dB HT Im Lp Sa Cf
  const QString fechado = QStringLiteral("DHHHHHHHDHHO");
  const QString aceito = QStringLiteral("DHHHHHHHHHHO");
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    QStringList mensagens;
  } passos[] = {
    {"aberta por ANA", [&] { comoUsuario("ANA", false); }, fechado, {}},
    {"código inexistente", [&] { escolhe("77"); }, fechado, {"Query não encontrado!"}},
    {"código aceito", [&] { escolhe("1"); }, aceito, {}},
    {"limpar", [&] { teste::clica(janela->btLimpar); }, aceito, {}},
    {"imprimir sem relatório", [&] { teste::clica(janela->btImprimir); }, aceito,
     {"Selecione um relatório para ser impresso."}},
    {"aberta por ADMIN", [&] { comoUsuario("ADMIN", false); }, "DHHHHHHHDHHH", {}},
    {"sem direitos gravados", [&] { comoUsuario("MESTRE", true); }, "HHHHHHHHDHHH", {}},
    {"sem direitos, outro login", [&] { comoUsuario("ANA", false); }, "HHHHHHHHDHHO", {}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    QCoreApplication::processEvents();
    EXPECT_EQ(novas(), p.mensagens);
    EXPECT_EQ(estado(), p.esperado);
  }
}

// was typed.
TEST_F(JanelaExportacao, SemDireitosGravadosListaTudoAteConfirmarOUsuario)
{
  executar("delete from Grel_Query_Usuarios");
  TFGRelExporta* j = abre();
  EXPECT_TRUE(j->Usuario->isEnabled());
  EXPECT_TRUE(j->Usuario->hasFocus());
  EXPECT_EQ((QList<int>{1, 3, 4, 9, 5000}), codigos(*j));
  j->Usuario->clear();
  teste::digitar(j->Usuario, QStringLiteral("admin"));
  EXPECT_EQ("ADMIN", j->Usuario->text());
  QTest::keyClick(j->Usuario, Qt::Key_Return);
  EXPECT_EQ(QList<int>{}, codigos(*j));
  EXPECT_TRUE(j->CodQuery->hasFocus());

  loga("MESTRE");
  j = abre();
  QTest::keyClick(j->Usuario, Qt::Key_Return);
  EXPECT_EQ((QList<int>{1, 3, 4, 9, 5000}), codigos(*j));
}

TEST_F(JanelaExportacao, CodigoInvalidoInexistenteEEscolhido)
{
  TFGRelExporta* j = abre();
  struct {
    const char* digitado;
    const char* mensagem;
  } recusas[] = {{"ab", "Código de Query inválido!"}, {"77", "Query não encontrado!"}, {"3", "Query não encontrado!"}};
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.digitado);
    escolhe(QString::fromUtf8(r.digitado));
    EXPECT_EQ(QString::fromUtf8(r.mensagem), mensagens->ultimoTexto());
    EXPECT_TRUE(j->CodQuery->text().isEmpty());
    EXPECT_TRUE(j->CodQuery->hasFocus());
  }
  EXPECT_FALSE(j->btImprimir->isEnabled()); // until a code is accepted

  // Enter on a blank code drops the report list down at its first entry.
  escolhe(QString());
  teste::processarEventos();  // the list drops down once the window is done with the Enter
  EXPECT_TRUE(j->MostraQuery->ListVisible());
  EXPECT_EQ(Qt::Key_Return, j->montaFiltros()->UltimaTecla);
  j->MostraQuery->hidePopup();

  escolhe(QStringLiteral("1"));
  EXPECT_EQ("0001", j->CodQuery->text());
  EXPECT_EQ("Vendas", j->MostraQuery->currentText());
  ASSERT_NE(nullptr, j->filtros());
  ASSERT_NE(nullptr, minimo());
  EXPECT_TRUE(minimo()->hasFocus());
  EXPECT_TRUE(j->btImprimir->isEnabled());
  // No report chosen (after "&Limpar"): every output asks for one.
  for (QPushButton* b : {j->btImprimir, j->btExcel, j->btDBase, j->btHTML, j->btXML}) {
    const int antes = int(mensagens->caixas().size());
    teste::clica(j->btLimpar);
    teste::clica(b);
    ASSERT_EQ(antes + 1, mensagens->caixas().size()) << b->objectName().toStdString();
    EXPECT_EQ("Selecione um relatório para ser impresso.", mensagens->ultimoTexto());
    EXPECT_TRUE(j->CodQuery->hasFocus());
  }
  // Typing a code shows its report at once; a text that is no number shows none.
  j->CodQuery->setText(QStringLiteral("4"));
  EXPECT_EQ("Vazio", j->MostraQuery->currentText());
  j->CodQuery->setText(QStringLiteral("x"));
  EXPECT_TRUE(j->MostraQuery->KeyValue().isNull());
  // Choosing from the list fills the code and builds its filters.
  teste::escolheNaLista(j->MostraQuery, QStringLiteral("Vazio"));
  EXPECT_EQ("0004", j->CodQuery->text());
  // "&Limpar" releases the filters and empties the code.
  j->btLimpar->click();
  EXPECT_EQ(nullptr, j->filtros());
  EXPECT_TRUE(j->CodQuery->text().isEmpty());
}

// The stored query runs with the filter value; the HTML page holds its rows
// with the catalogue's mask, escaped; an empty result writes nothing.
TEST_F(JanelaExportacao, HtmlDaQueryComOFiltroEResultadoVazio)
{
  teste::TArquivosRoteiro arquivos;
  TFGRelExporta* j = abre();
  escolhe(QStringLiteral("1"));
  minimo()->setValue(100);
  arquivos.responder(arquivo(QStringLiteral("vendas")));
  j->btHTML->click();
  ASSERT_EQ(1, arquivos.pedidos().size());
  EXPECT_EQ("Export.htm", arquivos.pedidos()[0].nome);
  EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
  const QString html = win1252::decodificar(teste::lerArquivo(arquivo(QStringLiteral("vendas.htm"))));
  EXPECT_TRUE(html.contains(QStringLiteral("<TD>BETA &lt;b&gt;</TD>\r\n<TD><P ALIGN=RIGHT>150,50</P></TD>\r\n<TD>02/03/2024</TD>")))
    << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("<TD>GAMA</TD>\r\n<TD><P ALIGN=RIGHT>1.000,00</P></TD>\r\n<TD></TD>")));
  EXPECT_FALSE(html.contains(QStringLiteral("ALFA")));
  EXPECT_EQ(2, int(j->dados().linhas.size()));

  escolhe(QStringLiteral("4"));
  j->btHTML->click();
  EXPECT_EQ(1, arquivos.pedidos().size());
  EXPECT_EQ((QStringList{"Não foram encontrados dados para os filtros informados."}), textos());
}

// The simple print: the report's title in capitals, the heading, one line per
// record and the total of the totalled column.
TEST_F(JanelaExportacao, ImpressaoSimplesPeloDialogoDeDestino)
{
  const QString porta = arquivo(QStringLiteral("exporta.prn"));
  executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, "
                          "PORTA) VALUES ('PAG', 'FGRelExp', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(porta));
  QString botao = QStringLiteral("BtImprimir");
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    teste::processarEventos();
    if (auto* b = d->findChild<QPushButton*>(botao)) b->click();
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  NomeFilialAtual = QStringLiteral("FILIAL UM");
  TituloSistema = QStringLiteral("Contas a Pagar");
  TFGRelExporta* j = abre();
  j->motor()->ForcarGuardarConteudo = true;
  escolhe(QStringLiteral("1"));
  j->btImprimir->click();
  const QStringList linhas = j->motor()->ConteudoGuardado();
  const QString texto = linhas.join('\n');
  EXPECT_TRUE(texto.contains(QStringLiteral("VENDAS"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("FILIAL UM")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Contas a Pagar")));
  // Columns 18 (integer), 38 (text of 20), 8 (mask "#,##0.00") and 18 (date) wide.
  EXPECT_TRUE(linhas.contains(jex_linha({{0, "CODIGO"}, {20, "NOME"}, {60, "VALOR"}, {70, "DATA"}}))) << texto.toStdString();
  EXPECT_TRUE(linhas.contains(jex_linha({{17, "1"}, {20, "ALFA"}, {63, "50,00"}, {70, "01/03/2024"}})));
  EXPECT_TRUE(linhas.contains(jex_linha({{17, "3"}, {20, "GAMA"}, {60, "1.000,00"}, {70, "30/12/1899"}})));
  EXPECT_TRUE(linhas.contains(QString(159, QLatin1Char('-'))));
  EXPECT_TRUE(linhas.contains(jex_linha({{0, "TOTAL"}, {60, "1.200,50"}})));
  EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();

  // Cancelled in the dialog: nothing printed.
  botao = QStringLiteral("BtCancelar");
  const qsizetype antes = j->motor()->ConteudoGuardado().size();
  j->btImprimir->click();
  EXPECT_EQ(antes, j->motor()->ConteudoGuardado().size());
  NomeFilialAtual.clear();
  TituloSistema.clear();
}

// The query group runs with its own columns; the XML file holds its rows.
// While the file is written the window is busy and does not close.
TEST_F(JanelaExportacao, XmlDoAgrupamentoENaoFechaOcupada)
{
  teste::TArquivosRoteiro arquivos;
  TFGRelExporta* j = abre();
  escolhe(QStringLiteral("5000"));
  EXPECT_EQ("5000", j->CodQuery->text());
  QStringList status;
  int fechadas = 0;
  j->aoExportarRegistro = [&](int, int) {
    status << j->StatusBar1->currentMessage();
    EXPECT_TRUE(j->ocupado());
    if (j->close()) ++fechadas;
    QTest::keyClick(j->CodQuery, Qt::Key_Escape);
    j->btXML->click(); // a second export waits for the first
  };
  arquivos.responder(arquivo(QStringLiteral("grupo.xml")));
  j->btXML->click();
  EXPECT_EQ(0, fechadas);
  EXPECT_TRUE(j->isVisible());
  EXPECT_FALSE(j->ocupado());
  EXPECT_EQ((QStringList{"1/3", "2/3", "3/3"}), status);
  EXPECT_EQ("Export.xml", arquivos.pedidos().value(0).nome);
  const QByteArray xml = teste::lerArquivo(arquivo(QStringLiteral("grupo.xml")));
  EXPECT_EQ(QByteArray("<DataSet><row><NOME>ALFA</NOME></row><row><NOME>BETA &lt;b&gt;</NOME></row>"
                       "<row><NOME>GAMA</NOME></row></DataSet>"),
            xml) << xml.toStdString();
  EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
  j->aoExportarRegistro = {};
  EXPECT_TRUE(j->close());
  janela = nullptr; // freed on close
}

// Excel: the workbook is written and opened; dBase: every row stored; a
// workbook that cannot be written shows the Excel message.
TEST_F(JanelaExportacao, PlanilhaEDBase)
{
  teste::TArquivosRoteiro arquivos;
  TFGRelExporta* j = abre();
  escolhe(QStringLiteral("1"));
  bool ocupada = false;
  j->aoExportarRegistro = [&](int, int) { ocupada = j->ocupado(); };
  const QByteArray tmpAntes = qgetenv("TMPDIR");
  qputenv("TMPDIR", pasta->path().toUtf8());
  j->btExcel->click();
  ASSERT_EQ(1, abertos.size());
  EXPECT_TRUE(ocupada);
  EXPECT_FALSE(j->ocupado());
  EXPECT_EQ(QDir(pasta->path()).filePath("Export.xlsx"), abertos[0]);
  EXPECT_TRUE(QFile::exists(abertos[0]));
  EXPECT_TRUE(j->StatusBar1->currentMessage().isEmpty());
  j->btExcel->click(); // never over the first one
  ASSERT_EQ(2, abertos.size());
  EXPECT_EQ(QDir(pasta->path()).filePath("Export (1).xlsx"), abertos[1]);

  // A temporary folder that is a plain file: the workbook cannot be written.
  teste::gravarArquivo(arquivo(QStringLiteral("comum")), "x");
  qputenv("TMPDIR", arquivo(QStringLiteral("comum")).toUtf8());
  j->btExcel->click();
  if (tmpAntes.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", tmpAntes);
  EXPECT_EQ(2, abertos.size());
  EXPECT_EQ((QStringList{"Ocorreu um erro na exportação para Excel.\rVerifique se o Excel está instalado na máquina."}), textos());
  EXPECT_FALSE(j->ocupado());

  arquivos.responder(arquivo(QStringLiteral("vendas.dbf")));
  j->btDBase->click();
  EXPECT_EQ("Export.dbf", arquivos.pedidos().value(0).nome);
  EXPECT_TRUE(teste::lerArquivo(arquivo(QStringLiteral("vendas.dbf"))).size() > 32);
  // A cancelled dialog writes nothing.
  j->btDBase->click();
  EXPECT_EQ(2, arquivos.pedidos().size());
  EXPECT_EQ(1, textos().size());

  // No program of the computer opens the workbook: the user is told where
  // it was saved.
  abreComPrograma = false;
  qputenv("TMPDIR", pasta->path().toUtf8());
  j->btExcel->click();
  if (tmpAntes.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", tmpAntes);
  const QString terceiro = QDir(pasta->path()).filePath("Export (2).xlsx");
  EXPECT_TRUE(QFile::exists(terceiro));
  EXPECT_EQ(QStringList({"A planilha foi gerada, mas nenhum programa deste computador conseguiu abri-la.\rCaminho: " +
                         terceiro}),
            textos().mid(1));
}

// "Configurar Acessos" opens the report rights window, one instance, modally.
TEST_F(JanelaExportacao, ConfigurarAcessosAbreAJanelaDeDireitos)
{
  teste::TModaisRoteiro modais;
  loga("ADMIN");
  TFGRelExporta* j = abre();
  ASSERT_TRUE(j->btnConfigurar->isVisible());
  QDialog* primeira = nullptr;
  modais.depois([&](QDialog* d) {
    primeira = d;
    return int(QDialog::Rejected);
  });
  QDialog* segunda = nullptr;
  modais.depois([&](QDialog* d) {
    segunda = d;
    return int(QDialog::Rejected);
  });
  j->btnConfigurar->click();
  j->btnConfigurar->click();
  EXPECT_EQ((QStringList{"Relaciona Usuário x Relatórios", "Relaciona Usuário x Relatórios"}), modais.titulos());
  EXPECT_NE(nullptr, primeira);
  EXPECT_EQ(primeira, segunda);
}

// Both report windows open from the catalogue, one at a time, centred in the
// MDI area of the main window; the import dialog proposes "Export.ziv".
TEST_F(JanelaExportacao, JanelasDoCatalogoCentradasNaAreaCliente)
{
  PRegistraJanelasRelatorios();
  QMainWindow principal;
  principal.resize(1000, 760);
  auto* area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  principal.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
  for (const char* chave : {"FGRelExporta", "FGRelInQryLay", "FGRelRelatorio"}) {
    SCOPED_TRACE(chave);
    QWidget* w = TCatalogoJanelas::criar(QString::fromLatin1(chave), nullptr);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(w, TCatalogoJanelas::criar(QString::fromLatin1(chave), nullptr));
    QMdiSubWindow* sub = area->addSubWindow(w);
    sub->show();
    teste::processarEventos();
    const QSize livre = area->viewport()->size() - sub->size();
    EXPECT_EQ(QPoint(std::max(0, livre.width() / 2), std::max(0, livre.height() / 2)), sub->pos());
  }
  teste::TArquivosRoteiro arquivos;
  auto* importacao = principal.findChild<TFGRelInQryLay*>();
  ASSERT_NE(nullptr, importacao);
  importacao->btImportar->click();
  ASSERT_EQ(1, arquivos.pedidos().size());
  EXPECT_FALSE(arquivos.pedidos()[0].salvar);
  EXPECT_EQ("Export.ziv", arquivos.pedidos()[0].nome);
  EXPECT_TRUE(textos().isEmpty());
  for (QMdiSubWindow* sub : area->subWindowList()) sub->widget()->close();
  teste::processarEventos();
}

// The code typed as "06" runs the invoice statement with the filters of
// report 6: issued, not cancelled invoices of the branch in the period whose
// operation is below "5", with their service and product sums; "0006" runs
// the stored query.
TEST_F(JanelaExportacao, CodigoSeisDigitadoComoZeroSeisUsaAsNotasDeSaida)
{
  for (const char* sql : {
         "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('C1', 'CLIENTE UM')",
         "INSERT INTO CDOPERC (CODOPER, TPOPERACAO) VALUES ('001', '1')",
         "INSERT INTO CDOPERC (CODOPER, TPOPERACAO) VALUES ('002', '5')",
         "INSERT INTO PRODUTO (CODPROD, DESCRICAO, TIPOPROD, PRINCIPALFORNEC) VALUES ('S1', 'SERVICO', 'S', '')",
         "INSERT INTO PRODUTO (CODPROD, DESCRICAO, TIPOPROD, PRINCIPALFORNEC) VALUES ('P1', 'PECA', 'P', '')",
         "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODOPER, CANCELADO, DT_EMISSAO, CODCLIENTE, VALORISSRETIDO) "
         "VALUES ('01', '000001', '1', '001', 'N', '2024-03-05', 'C1', 5)",
         "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODOPER, CANCELADO, DT_EMISSAO, CODCLIENTE) "
         "VALUES ('01', '000002', '1', '001', 'S', '2024-03-05', 'C1')",
         "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODOPER, CANCELADO, DT_EMISSAO, CODCLIENTE) "
         "VALUES ('01', '000003', '1', '002', 'N', '2024-03-05', 'C1')",
         "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODOPER, CANCELADO, DT_EMISSAO, CODCLIENTE) "
         "VALUES ('02', '000004', '1', '001', 'N', '2024-03-05', 'C1')",
         "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODOPER, CANCELADO, DT_EMISSAO, CODCLIENTE) "
         "VALUES ('01', '000005', '1', '001', 'N', '2024-04-01', 'C1')",
         "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, DESCRATEADO, "
         "DESCONTOVLR) VALUES ('01', '000001', '1', 'S1', '0000', 2, 100, 10, 3)",
         "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, DESCRATEADO, "
         "DESCONTOVLR) VALUES ('01', '000001', '1', 'P1', '0000', 1, 50, 0, 1)",
       })
    executar(QString::fromLatin1(sql));
  query(6, "Notas", "select 'ARMAZENADA' as ORIGEM from RDB$DATABASE where Cast(:PCODEMPRESA as VarChar(2)) is not null "
                    "and Cast(:PDATA1 as Date) is not null and Cast(:PDATA2 as Date) is not null");
  executar("insert into GRel_Query_Param (CodQuery, Parametro, Sequencia, TipoParam, Tamanho, Descricao) values "
           "(6, 'PCODEMPRESA', 1, 'T', 2, 'Empresa')");
  executar("insert into GRel_Query_Param (CodQuery, Parametro, Sequencia, TipoParam, Tamanho, Descricao) values "
           "(6, 'PDATA1', 2, 'D', 10, 'De')");
  executar("insert into GRel_Query_Param (CodQuery, Parametro, Sequencia, TipoParam, Tamanho, Descricao) values "
           "(6, 'PDATA2', 3, 'D', 10, 'Até')");
  executar("insert into Grel_Query_Usuarios (CodQuery, Usuario) values (6, 'ANA')");

  teste::TArquivosRoteiro arquivos;
  TFGRelExporta* j = abre();
  escolhe(QStringLiteral("6"));
  ASSERT_NE(nullptr, j->filtros());
  const auto edit = [&](const char* nome) { return qobject_cast<QLineEdit*>(j->filtros()->objeto(QString::fromLatin1(nome))); };
  ASSERT_NE(nullptr, edit("PDATA2"));
  edit("PCODEMPRESA")->setText(QStringLiteral("01"));
  edit("PDATA1")->setText(QStringLiteral("01/03/2024"));
  edit("PDATA2")->setText(QStringLiteral("31/03/2024"));

  arquivos.responder(arquivo(QStringLiteral("armazenada.xml")));
  j->btXML->click();
  EXPECT_EQ(QByteArray("<DataSet><row><ORIGEM>ARMAZENADA</ORIGEM></row></DataSet>"),
            teste::lerArquivo(arquivo(QStringLiteral("armazenada.xml"))));

  j->CodQuery->setText(QStringLiteral("06"));
  EXPECT_EQ("Notas", j->MostraQuery->currentText());
  arquivos.responder(arquivo(QStringLiteral("notas.xml")));
  j->btXML->click();
  EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
  EXPECT_EQ(QByteArray("<DataSet><row><NUMNF>000001</NUMNF><DT_EMISSAO>05/03/2024</DT_EMISSAO><NOME>CLIENTE UM</NOME>"
                       "<TOTAL_SERVICOS>190</TOTAL_SERVICOS><TOTAL_PRODUTO>50</TOTAL_PRODUTO><TOTAL_GERAL>240</TOTAL_GERAL>"
                       "<ISS_RETIDO>5</ISS_RETIDO><DESCONTO_SERVICO>3</DESCONTO_SERVICO>"
                       "<DESCONTO_PRODUTO>1</DESCONTO_PRODUTO></row></DataSet>"),
            teste::lerArquivo(arquivo(QStringLiteral("notas.xml"))));
}

// A stored text that is not one plain SELECT (brought by an import, say) is
// refused before anything runs.
TEST_F(JanelaExportacao, TextoQueNaoEConsultaNaoRoda)
{
  query(8, "Altera", "update EXP_VENDAS set VALOR = 0");
  executar("insert into Grel_Query_Usuarios (CodQuery, Usuario) values (8, 'ANA')");
  teste::TArquivosRoteiro arquivos;
  TFGRelExporta* j = abre();
  escolhe(QStringLiteral("8"));
  EXPECT_EQ("0008", j->CodQuery->text());
  j->btHTML->click();
  EXPECT_EQ(1, textos().size());
  EXPECT_TRUE(arquivos.pedidos().isEmpty());
  EXPECT_EQ(1200.5, valor("select sum(VALOR) from EXP_VENDAS").toDouble());
}
