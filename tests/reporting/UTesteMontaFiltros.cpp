// The report filter panel driven offscreen: sheets, code padding and look-up,
// dates confirmed with Enter or left with the mouse, numbers as real or
// integer, the logged branch, the subgroup cascade and the look-up names
// checked before any look-up query runs.
#include "UBancoTeste.h"
#include "UGestosUsuario.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "reporting/reporttool/UFGRelMontaFiltros.h"
#include "reporting/reporttool/UQueryGroup.h"
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MontaFiltros : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    roteiro = TRoteiroMensagens::instalar();
    janela = std::make_unique<QWidget>();
    janela->resize(600, 400);
    painel = new QWidget(janela.get());
    painel->setGeometry(0, 0, 600, 400);
    sair = new QLineEdit(janela.get());
    sair->move(0, 380);
    m = std::make_unique<TFGRelMontaFiltros>(janela.get());
    m->setConexao(conexao());
    m->setUsuarioLogado("");
    m->setCodEmpresaLogada("01");
    m->setNomeEmpresaInstalacao("");
    janela->show();
    janela->activateWindow();
    QTest::qWaitForWindowActive(janela.get());
  }
  void TearDown() override
  {
    if (lista) m->PLiberaFiltros(lista);
    m.reset();
    janela.reset();
    TesteComBanco::TearDown();
  }

  static QStringList linha(const char* p, const char* tipo, const char* tam, const char* desc, const char* tab = "",
                           const char* chave = "", const char* listagem = "")
  {
    return {p, tipo, tam, desc, tab, chave, listagem};
  }
  QLineEdit* edit(const char* nome) { return qobject_cast<QLineEdit*>(lista->objeto(nome)); }
  // Types into a control and leaves it by the key given, or with the mouse (0).
  void digita(QWidget* w, const QString& texto, int tecla)
  {
    w->setFocus();
    EXPECT_TRUE(w->hasFocus());
    QTest::keyClicks(w, texto);
    if (tecla) QTest::keyClick(w, Qt::Key(tecla));
    sair->setFocus();
  }
  // Empties a control as its user does: everything selected, then Delete.
  void apaga(QLineEdit* e)
  {
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_TRUE(e->text().isEmpty() || e->text() == QLatin1String("//"));
  }

  std::shared_ptr<TRoteiroMensagens> roteiro;
  std::unique_ptr<QWidget> janela;
  QWidget* painel = nullptr;
  QLineEdit* sair = nullptr;
  std::unique_ptr<TFGRelMontaFiltros> m;
  TListaFiltros* lista = nullptr;
};

TEST_F(MontaFiltros, DozeParametrosEmDuasFolhasENumeracaoDasListas)
{
  const int h = m->alturaModelo();
  // A sheet that holds eight rows and not nine.
  const int folha = 4 + 7 * (h + 4) + h + 4 + (h + 4) / 2;
  painel->resize(600, folha + (painel->height() - m->alturaFolha(painel)));
  TGradeFiltros g{{}};
  for (int i = 1; i <= 12; ++i) g << linha(qPrintable(QStringLiteral("P%1").arg(i)), "T", "10", "Texto");
  lista = m->FMontaFiltros(g, painel, "R");
  EXPECT_EQ(lista->numero, 1);
  auto* paginas = qobject_cast<QTabWidget*>(lista->objeto("*PageControl"));
  ASSERT_NE(paginas, nullptr);
  ASSERT_EQ(paginas->count(), 2);
  EXPECT_EQ(paginas->tabText(0), "Filtros 1");
  EXPECT_EQ(paginas->tabText(1), "Filtros 2");
  EXPECT_EQ(edit("P8")->parentWidget(), paginas->widget(0));
  EXPECT_EQ(edit("P9")->parentWidget(), paginas->widget(1));

  TListaFiltros* segunda = m->FMontaFiltros(TGradeFiltros{{}, linha("X", "T", "5", "X")}, painel, "R");
  EXPECT_EQ(segunda->numero, 2);
  m->PLiberaFiltros(lista);
  m->PLiberaFiltros(segunda);
  lista = m->FMontaFiltros(TGradeFiltros{{}, linha("X", "T", "5", "X")}, painel, "R");
  EXPECT_EQ(lista->numero, 1);
  EXPECT_EQ(lista->objeto("*PageControl"), nullptr);
}

TEST_F(MontaFiltros, CodigoPreenchidoComZerosEProcuradoNaLista)
{
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('042', 'FERRAGENS')");
  TGradeFiltros g{{}, linha("PCOD", "C", "6", "Código"), linha("PGRUPO", "C", "3", "Grupo", "GRUPROD", "CODGRUPO", "DESCRICAO"),
                  linha("PNOME", "T", "10", "Nome", "GRUPROD", "DESCRICAO", "DESCRICAO")};
  lista = m->FMontaFiltros(g, painel, "R");
  digita(edit("PCOD"), "42", Qt::Key_Tab);
  EXPECT_EQ(edit("PCOD")->text(), "000042");
  EXPECT_TRUE(roteiro->caixas().isEmpty());

  digita(edit("PGRUPO"), "42", 0);
  EXPECT_EQ(edit("PGRUPO")->text(), "042");
  EXPECT_EQ(qobject_cast<TComboLookup*>(lista->objeto("*Lookup-PGRUPO"))->KeyValue().toString(), "042");
  apaga(edit("PGRUPO"));
  digita(edit("PGRUPO"), "7", 0);
  EXPECT_EQ(roteiro->ultimoTexto(), "Código não encontrado!");
  EXPECT_EQ(edit("PGRUPO")->text(), "");

  digita(edit("PNOME"), "PARAFUSOS", Qt::Key_Tab);
  EXPECT_EQ(roteiro->ultimoTexto(), "Nome não encontrado(a)!");

  TConsulta q(conexao());
  q.setSQL("select * from GRUPROD where CODGRUPO = :PCOD or DESCRICAO = :PNOME or CODGRUPO = :PGRUPO");
  digita(edit("PNOME"), "FERRAGENS", Qt::Key_Tab);
  EXPECT_EQ(roteiro->ultimoTexto(), "Nome não encontrado(a)!"); // only the earlier box
  m->PAtribuiParametrosQuery(q, lista);
  EXPECT_EQ(q.ParamByName("PCOD").Value().toString(), "000042");
  EXPECT_EQ(q.ParamByName("PNOME").Value().toString(), "FERRAGENS");
}

TEST_F(MontaFiltros, DatasComEnterComMouseENaValidacao)
{
  TGradeFiltros g{{}, linha("DATAINI", "D", "10", "Início"), linha("DATAFIM", "D", "10", "Fim")};
  lista = m->FMontaFiltros(g, painel, "R");
  // Empty, confirmed with Enter: today.
  digita(edit("DATAINI"), "", Qt::Key_Return);
  EXPECT_EQ(edit("DATAINI")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
  // Emptied and left with the mouse (the last key is not Enter): stays empty
  // and clears its parameter.
  digita(edit("DATAFIM"), "1", Qt::Key_Backspace);
  TConsulta q(conexao());
  q.setSQL("select 1 from RDB$DATABASE where :DATAINI is not null and :DATAFIM is null");
  q.ParamByName("DATAFIM").setAsDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  ASSERT_TRUE(m->FValidaFiltros(lista));
  m->PAtribuiParametrosQuery(q, lista);
  EXPECT_TRUE(q.ParamByName("DATAFIM").IsNull());
  EXPECT_EQ(q.ParamByName("DATAINI").Value().toDateTime().date(), QDate::currentDate());

  // A wrong date left with the mouse is caught before printing.
  digita(edit("DATAFIM"), "31022020", 0);
  EXPECT_TRUE(roteiro->caixas().isEmpty());
  EXPECT_FALSE(m->FValidaFiltros(lista));
  EXPECT_EQ(roteiro->ultimoTexto(), "31/02/2020 não é uma data válida!");
  EXPECT_EQ(edit("DATAFIM")->text(), "//");

  // A good one left with the mouse is completed and converted by the validation.
  digita(edit("DATAFIM"), "31012020", 0);
  EXPECT_TRUE(m->FValidaFiltros(lista));
  EXPECT_EQ(edit("DATAFIM")->text(), "31/01/2020");
  const auto valores = m->FValoresFiltros(lista);
  ASSERT_EQ(valores.size(), 2);
  EXPECT_EQ(valores[1].second->AsString(), "31/01/2020");
}

TEST_F(MontaFiltros, NumeroComDecimaisRealSemDecimaisInteiroTruncado)
{
  TGradeFiltros g{{}, linha("PVAL", "N", "2", "Valor"), linha("PQTD", "N", "0", "Qtde")};
  lista = m->FMontaFiltros(g, painel, "R");
  auto* val = qobject_cast<TNumEdit*>(lista->objeto("PVAL"));
  auto* qtd = qobject_cast<TNumEdit*>(lista->objeto("PQTD"));
  ASSERT_TRUE(val && qtd);
  EXPECT_EQ(val->Decimals(), 2);
  digita(val, "12,75", Qt::Key_Tab);
  digita(qtd, "7", Qt::Key_Tab);
  ASSERT_DOUBLE_EQ(val->Value(), 12.75);
  ASSERT_DOUBLE_EQ(qtd->Value(), 7.0);
  executar("insert into GRel_Agrup (CodAgrup, Descricao, QueryPrincipal) values (5000, 'G', 1)");
  executar("insert into GRel_Query (CodQuery, Descricao, Query) values (1, 'Q', 'select 1 as UM from RDB$DATABASE')");
  executar("insert into GRel_Agrup_Param (CodAgrup, Parametro, Sequencia, TipoParam) values (5000, 'PVAL', 1, 'N')");
  executar("insert into GRel_Agrup_Param (CodAgrup, Parametro, Sequencia, TipoParam) values (5000, 'PQTD', 2, 'N')");
  TQueryGroup grupo;
  grupo.SetDatabaseName(conexao());
  grupo.LoadGroup(5000);
  m->PAtribuiParametrosAgrupamento(grupo, lista);
  EXPECT_EQ(grupo.ParamByName("PVAL").DataType(), TTipoCampo::ftFloat);
  EXPECT_DOUBLE_EQ(grupo.ParamByName("PVAL").Value().toDouble(), 12.75);
  EXPECT_EQ(grupo.ParamByName("PQTD").DataType(), TTipoCampo::ftInteger);
  EXPECT_EQ(grupo.ParamByName("PQTD").Value().toInt(), 7);
  const auto valores = m->FValoresFiltros(lista);
  EXPECT_EQ(valores[0].second->ExprType(), ExprRelatorio::TExprType::ttFloat);
  EXPECT_EQ(valores[1].second->ExprType(), ExprRelatorio::TExprType::ttInteger);
}

TEST_F(MontaFiltros, FilialDoUsuarioECascataDeSubgrupos)
{
  executar("insert into CADUSUA (USUARIO, CODEMPRESA) values ('ANA', '01')");
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'G1')");
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'G2')");
  executar("insert into SUBGRUP (CODSUBGRUPO, CODGRUPO, DESCRICAO) values ('010', '001', 'S1')");
  executar("insert into SUBGRUP (CODSUBGRUPO, CODGRUPO, DESCRICAO) values ('020', '002', 'S2')");
  executar("insert into SUBGRUP (CODSUBGRUPO, CODGRUPO, DESCRICAO) values ('021', '002', 'S3')");
  m->setUsuarioLogado("ANA");
  TGradeFiltros g{{},
                  linha("PCODEMPRESALOGADA", "C", "2", "Filial"),
                  linha("PGRUPO", "C", "3", "Grupo", "GRUPROD", "CODGRUPO", "DESCRICAO"),
                  linha("PSUB", "C", "3", "Subgrupo", "SUBGRUP", "CODSUBGRUPO", "DESCRICAO")};
  lista = m->FMontaFiltros(g, painel, "R");
  EXPECT_EQ(edit("PCODEMPRESALOGADA")->text(), "01");
  EXPECT_FALSE(edit("PCODEMPRESALOGADA")->isEnabled());

  auto* sub = qobject_cast<TComboLookup*>(lista->objeto("*Lookup-PSUB"));
  EXPECT_EQ(sub->count(), 3);
  for (int vez = 0; vez < 2; ++vez) {
    apaga(edit("PGRUPO"));
    digita(edit("PGRUPO"), "2", Qt::Key_Tab);
    ASSERT_EQ(sub->count(), 2) << vez;
    EXPECT_EQ(sub->itemText(0), "S2");
  }
  auto* consulta = qobject_cast<TConsultaLookupFiltro*>(lista->objeto("*Query-PSUB"));
  EXPECT_EQ(consulta->colunas.size(), 3);
  EXPECT_EQ(consulta->filtro, "CODGRUPO = '002'");
  apaga(edit("PGRUPO"));
  digita(edit("PGRUPO"), "1", Qt::Key_Tab);
  EXPECT_EQ(sub->count(), 1);
}

// The look-up list beside a control: entering it without a key drops it
// down, an item picked writes its key into the control, typing in the control
// moves the list to that key, clearing the control clears it; the branch
// parameter of a user tied to a branch shows that branch in both, disabled.
TEST_F(MontaFiltros, ListaDePesquisaAoLadoDoControle)
{
  executar("insert into CADUSUA (USUARIO, CODEMPRESA) values ('ANA', '01')");
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('01', 'MATRIZ')");
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('042', 'FERRAGENS')");
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('007', 'TINTAS')");
  m->setUsuarioLogado("ANA");
  TGradeFiltros g{{}, linha("PCODEMPRESALOGADA", "C", "2", "Filial", "GRUPROD", "CODGRUPO", "DESCRICAO"),
                  linha("PGRUPO", "C", "3", "Grupo", "GRUPROD", "CODGRUPO", "DESCRICAO"),
                  linha("PVALOR", "N", "2", "Valor", "GRUPROD", "CODGRUPO", "DESCRICAO")};
  lista = m->FMontaFiltros(g, painel, "R");
  auto* filial = qobject_cast<TComboLookup*>(lista->objeto("*Lookup-PCODEMPRESALOGADA"));
  auto* grupo = qobject_cast<TComboLookup*>(lista->objeto("*Lookup-PGRUPO"));
  auto* valor = qobject_cast<TComboLookup*>(lista->objeto("*Lookup-PVALOR"));
  ASSERT_TRUE(filial && grupo && valor);
  EXPECT_EQ(filial->KeyValue().toString(), "01");
  EXPECT_FALSE(filial->isEnabled());
  EXPECT_FALSE(edit("PCODEMPRESALOGADA")->isEnabled());
  EXPECT_EQ(qobject_cast<QLabel*>(lista->objeto("*Label-PGRUPO"))->text(), "Grupo");
  // Listed by the listed column.
  ASSERT_EQ(grupo->count(), 3);
  EXPECT_EQ(grupo->itemText(0), "FERRAGENS");
  EXPECT_EQ(grupo->itemText(2), "TINTAS");

  edit("PGRUPO")->setFocus();
  QTest::keyClick(edit("PGRUPO"), Qt::Key_Tab);
  EXPECT_TRUE(grupo->view()->isVisible()); // entered without a key: dropped down
  grupo->hidePopup();

  ASSERT_TRUE(teste::escolheNaLista(grupo, "TINTAS"));
  EXPECT_EQ(edit("PGRUPO")->text(), "007");
  ASSERT_TRUE(teste::escolheNaLista(valor, "FERRAGENS"));
  EXPECT_DOUBLE_EQ(qobject_cast<TNumEdit*>(lista->objeto("PVALOR"))->Value(), 42.0);

  apaga(edit("PGRUPO"));
  EXPECT_FALSE(grupo->KeyValue().isValid() && !grupo->KeyValue().toString().isEmpty());
  digita(edit("PGRUPO"), "42", Qt::Key_Tab);
  EXPECT_EQ(grupo->KeyValue().toString(), "042");
  EXPECT_TRUE(roteiro->caixas().isEmpty());

  m->PLimpaFiltros(lista);
  EXPECT_TRUE(edit("PGRUPO")->text().isEmpty());
}

TEST_F(MontaFiltros, NomesDaPesquisaConferidosAntesDeRodar)
{
  const TGradeFiltros casos[] = {
    {{}, linha("P", "C", "3", "P", "GRUPROD", "", "")},
    {{}, linha("P", "C", "3", "P", "NAOEXISTE", "A", "B")},
    {{}, linha("P", "C", "3", "P", "GRUPROD", "CODGRUPO", "DESCRICAO from GRUPROD; --")},
    {{}, linha("P", "C", "3", "P", "GRUPROD", "CODGRUPO", "NAOHA")},
  };
  for (const auto& g : casos) {
    SCOPED_TRACE(g[1].join('|').toStdString());
    EXPECT_THROW(m->FMontaFiltros(g, painel, "R"), EBancoDados);
  }
  // Nothing of the failed builds is left registered.
  lista = m->FMontaFiltros(TGradeFiltros{{}, linha("X", "T", "5", "X")}, painel, "R");
  EXPECT_EQ(lista->numero, 1);
}

} // namespace
