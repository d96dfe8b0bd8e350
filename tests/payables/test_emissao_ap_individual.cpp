// The window that gathers payables one at a time into an AP list and issues
// the marked ones: its refusals, an issue driven through its widgets, its key.
#include "UGeometriaJanela.h"
#include "UApoioCadastros.h"
#include "UCliqueGrade.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/settlement/UFEmissaoAp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

class AiJanela : public PgTesteLiquidacao {
public:
  void executarPublico(const QString& sql) { executar(sql); }
  TFEmissaoAp* abreJanela() { return abre<TFEmissaoAp>([] { return new TFEmissaoAp; }); }
  // The dialogs shown since the start; the supplier search picks `escolhido`.
  QStringList dialogos;
  QString escolhido;
  // One string per payable in code order, its columns joined by a bar: a payable without an AP
  // reads "NF100|-|-", an issued one "NF200|AP0000000001|S".
  QStringList numeros() { return pgLinhas(conexao(), "SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY CODDOCTO"); }
  QStringList candidatos(TFEmissaoAp* j)
  {
    QStringList r;
    QTableWidget* g = j->strgDocupagFornec();
    // A hidden grid counts as no candidates, whatever rows it may still hold.
    if (!g->isVisible()) return r;
    // Row 0 is the heading, so candidates start at row 1; column 1 holds the document code.
    for (int l = 1; l < g->rowCount(); ++l) r << g->item(l, 1)->text();
    return r;
  }
  // F12 with the filters given.
  void pesquisa(TFEmissaoAp* j, const QString& fornec, const QString& docto, const QString& tipo = {})
  {
    // All three filters are overwritten, so nothing typed for an earlier search narrows this one.
    // The fields are disabled while candidates are shown, so close those first.
    j->edtCodFornec()->setText(fornec);
    j->edtTipoDocto()->setText(tipo);
    j->edtCodDocto()->setText(docto);
    // The key goes to the control that has the focus, so the focus must be in the window before
    // F12 is sent.
    j->edtCodFornec()->setFocus();
    tecla(Qt::Key_F12);
  }
  // The document searched for, added with Enter on its candidate row.
  void adiciona(TFEmissaoAp* j, const QString& docto)
  {
    pesquisa(j, "7", docto);
    // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on
    // with the payable missing from its list.
    ASSERT_TRUE(j->strgDocupagFornec()->isVisible()) << docto.toStdString();
    j->strgDocupagFornec()->setFocus();
    // Row 1 is the first candidate, below the heading. With a whole code as the filter it is also
    // the one wanted.
    j->strgDocupagFornec()->setCurrentCell(1, 0);
    tecla(Qt::Key_Return);
  }

protected:
  void SetUp() override
  {
    // The call names TesteCadastro directly, so a SetUp defined in PgTesteLiquidacao would not run
    // here; TearDown does the same.
    TesteCadastro::SetUp();
    // PARAPAG is emptied first so that the row inserted here, with its known options, is the only
    // one.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV) VALUES ('N', 'N', 'S', 'N')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('1', 'MATERIAIS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF, TIPOFORNECE) VALUES ('000007', "
           "'ACME COMERCIO DE MATERIAIS LTDA', '11222333000181', '1')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('0000019', 'FORNECEDORES')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('ADM', 'ADMINISTRACAO')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    // The payables are written over a connection of their own, which is destroyed before the
    // fixture's connection updates one of them.
    std::unique_ptr<TConexaoBanco> cn(pgNovaConexao(caminhoBanco(), "CnAi"));
    for (const char* d : {"NF100", "NF200", "NF300"})
      TGravaDocumentoPagarBO(cn.get()).FIncluir(pgDocumentoManual(QString::fromLatin1(d)));
    cn.reset();
    // NF300 is still found by a search, but this value makes the window refuse it when it is
    // picked.
    executar("UPDATE DOCUPAG SET ORDEM = '2' WHERE CODDOCTO = 'NF300'");
    // OpcaoImpressao is a global that the executor below overwrites; it is saved here and put back
    // in TearDown, so that later tests find it unchanged.
    m_opcaoAntes = OpcaoImpressao;
    TExecutorModal::setExecutor([this](QDialog* d) {
      dialogos << d->metaObject()->className();
      if (qobject_cast<TFPesqFornece*>(d)) {
        // The choice travels in these globals, not in the dialog's result. With `escolhido` empty
        // both are blank, which is a search closed without a choice.
        VCodFornecPesq = escolhido;
        VNomeFornecPesq = escolhido.isEmpty() ? QString() : QStringLiteral("ACME COMERCIO DE MATERIAIS LTDA");
      } else {
        OpcaoImpressao = "C";
      }
      // Rejected is returned even when a supplier was picked, and the window still takes it from
      // the globals.
      return int(QDialog::Rejected);
    });
  }
  void TearDown() override
  {
    // The executor captured this fixture, so it must be removed before the fixture is destroyed.
    TExecutorModal::setExecutor({});
    OpcaoImpressao = m_opcaoAntes;
    TesteCadastro::TearDown();
  }

private:
  QString m_opcaoAntes;
};

// ------------------------------------------------------------------ refusals

struct TAiCasoRecusa {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // ASCII letters, digits or underscores.
  const char* nome;
  std::function<void(AiJanela&, TFEmissaoAp*)> passos;
  const char* mensagem;  // the last message shown
};

class AiRecusa : public AiJanela, public ::testing::WithParamInterface<TAiCasoRecusa> {};

TEST_P(AiRecusa, MensagemENadaGravado)
{
  auto* j = abreJanela();
  GetParam().passos(*this, j);
  const QStringList m = novasMensagens();
  // Stops here when no message came, because last() on an empty list is not allowed.
  ASSERT_FALSE(m.isEmpty());
  EXPECT_EQ(m.last(), QString::fromUtf8(GetParam().mensagem));
  // The same check serves every row of the table: a refusal leaves all three payables without a
  // number and writes no log entry.
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVLOG WHERE OBSERVACAO LIKE '%AP Individual%'").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, AiRecusa,
  ::testing::Values(
    TAiCasoRecusa{"PesquisaDeFornecedorSemEscolha",
                  [](AiJanela& t, TFEmissaoAp* j) {
                    // `escolhido` is left empty, so the search opens, is recorded, and brings back
                    // no supplier.
                    t.pesquisa(j, "", "");
                    EXPECT_EQ(t.dialogos, QStringList{"TFPesqFornece"});
                    EXPECT_FALSE(j->strgDocupagFornec()->isVisible());
                  },
                  "Informe um fornecedor."},
    TAiCasoRecusa{"FornecedorInexistente",
                  [](AiJanela& t, TFEmissaoAp* j) {
                    t.pesquisa(j, "99", "");
                    EXPECT_TRUE(j->edtCodFornec()->text().isEmpty());
                  },
                  "Fornecedor não encontrado."},
    TAiCasoRecusa{"TipoInexistente", [](AiJanela& t, TFEmissaoAp* j) { t.pesquisa(j, "7", "", "XX"); },
                  "Tipo de documento não encontrado."},
    TAiCasoRecusa{"NadaEncontrado",
                  [](AiJanela& t, TFEmissaoAp* j) {
                    // The code filter takes a wildcard: "ZZ%" matches none of the NF codes, and
                    // the field is cleared after the message.
                    t.pesquisa(j, "7", "ZZ%");
                    EXPECT_TRUE(j->edtCodDocto()->text().isEmpty());
                  },
                  "Nenhum documento encontrado."},
    TAiCasoRecusa{"OrdemDoisRecusadaNaEscolha",
                  [](AiJanela& t, TFEmissaoAp* j) {
                    // The refusal comes at Enter, not at the search: `adiciona` first asserts that
                    // the candidates are shown.
                    t.adiciona(j, "NF300");
                    EXPECT_TRUE(j->lista().isEmpty());
                  },
                  "Movimentos incompatíveis."},
    TAiCasoRecusa{"JaNaListagem",
                  [](AiJanela& t, TFEmissaoAp* j) {
                    t.adiciona(j, "NF100");
                    // The search does find NF100, but it is already listed and leaves no
                    // candidate; this gives another message than finding nothing.
                    t.pesquisa(j, "7", "NF100");
                  },
                  "Todos os documentos encontrados já estão presentes na listagem de emissão."},
    TAiCasoRecusa{"NenhumMarcado",
                  [](AiJanela& t, TFEmissaoAp* j) {
                    // A payable enters the list unmarked, so the button can be pressed and the
                    // refusal comes from the click.
                    t.adiciona(j, "NF100");
                    j->btnEmitirAPs()->click();
                  },
                  "Nenhum documento foi selecionado para impressão."}),
  [](const auto& info) { return std::string(info.param.nome); });

// An empty list has nothing to issue: "&Emitir AP's" cannot be pressed until
// a payable is in the list.
TEST_F(AiJanela, ListaVaziaNaoOfereceEmitir)
{
  auto* j = abreJanela();
  EXPECT_FALSE(teste::podeClicar(j->btnEmitirAPs()));
  adiciona(j, "NF100");
  EXPECT_TRUE(teste::podeClicar(j->btnEmitirAPs()));
}

// ------------------------------------------------------------------- issue

// The window keeps its layout while it is used: a search showing its
// candidates and a candidate taken into the list move nothing on screen.
TEST_F(AiJanela, LayoutNaoMudaComAPesquisa)
{
  auto* j = abreJanela();
  // Taken once, before any step. Every step is compared with this opening layout, so small shifts
  // cannot add up unnoticed.
  const auto inicial = teste::geometriaJanela(j);
  const struct {
    const char* passo;
    std::function<void()> faz;
  } passos[] = {
    {"pesquisa", [&] { pesquisa(j, "7", "NF%"); }},
    {"candidato escolhido", [&] {
       j->strgDocupagFornec()->setFocus();
       j->strgDocupagFornec()->setCurrentCell(1, 0);
       tecla(Qt::Key_Return);
     }},
    {"outra pesquisa", [&] { pesquisa(j, "7", "NF%"); }},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    p.faz();
    EXPECT_EQ(teste::controlesQueMudaram(inicial, teste::geometriaJanela(j)), QStringList());
  }
}

TEST_F(AiJanela, EscolheMarcaExcluiEmiteEImprime)
{
  auto* j = abreJanela();
  // An empty supplier opens the search, which picks the supplier.
  escolhido = "000007";
  pesquisa(j, "", "NF%");
  EXPECT_EQ(dialogos, QStringList{"TFPesqFornece"});
  EXPECT_EQ(j->edtMostraFornec()->text(), "ACME COMERCIO DE MATERIAIS LTDA");
  EXPECT_EQ(candidatos(j), (QStringList{"NF100", "NF200", "NF300"}));
  {
    // The candidates' heading row and values whole.
    const QAbstractItemView* vista = j->strgDocupagFornec();
    // Measured through the QAbstractItemView pointer because QTableView makes sizeHintForColumn
    // protected. The heading is an ordinary row of the grid, so the hint covers it too.
    for (int c = 0; c < j->strgDocupagFornec()->columnCount(); ++c)
      EXPECT_GE(j->strgDocupagFornec()->columnWidth(c), vista->sizeHintForColumn(c)) << c;
  }
  EXPECT_FALSE(j->edtCodFornec()->isEnabled());
  j->strgDocupagFornec()->setFocus();
  j->strgDocupagFornec()->setCurrentCell(1, 0);
  tecla(Qt::Key_Return);
  ASSERT_EQ(j->lista().size(), 1);
  EXPECT_FALSE(j->strgDocupagFornec()->isVisible());
  EXPECT_TRUE(j->edtCodFornec()->isEnabled());
  EXPECT_TRUE(j->btnEmitirAPs()->isEnabled());

  // The one already listed is left out of the candidates; "7" is completed.
  pesquisa(j, "7", "NF%");
  EXPECT_EQ(j->edtCodFornec()->text(), "000007");
  EXPECT_EQ(candidatos(j), (QStringList{"NF200", "NF300"}));
  j->strgDocupagFornec()->setFocus();
  j->strgDocupagFornec()->setCurrentCell(1, 0);
  tecla(Qt::Key_Return);
  // Must hold before lista()[1] is read below.
  ASSERT_EQ(j->lista().size(), 2);
  EXPECT_EQ(j->lista()[1].CodDocto.trimmed(), "NF200");
  EXPECT_EQ(j->lista()[1].Marcador, "N");
  EXPECT_EQ(novasMensagens(), QStringList{});

  // Space marks NF200; deleting the unmarked NF100 leaves every row marked.
  j->dbgDocupagAP()->setFocus();
  // The AP list has no heading row among its cells, unlike the candidates: row 0 is NF100 and row
  // 1 is NF200.
  j->dbgDocupagAP()->setCurrentCell(1, 0);
  tecla(Qt::Key_Space);
  EXPECT_FALSE(j->chkMarcarTodos()->isChecked());
  j->dbgDocupagAP()->setCurrentCell(0, 0);
  tecla(Qt::Key_Delete);
  // With NF100 gone, one row of one is marked, so the "mark all" box checks itself; before, it was
  // one of two.
  ASSERT_EQ(j->lista().size(), 1);
  EXPECT_TRUE(j->chkMarcarTodos()->isChecked());

  // NF100 back in the list, unmarked: only the marked row is issued.
  adiciona(j, "NF100");
  ASSERT_EQ(j->lista().size(), 2);
  j->btnEmitirAPs()->click();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(dialogos, (QStringList{"TFPesqFornece", "TTelaImp"}));
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|AP0000000001|S", "NF300|-|-"}));
  // One log entry for the whole issue. Its key carries the number after the one given out: NF200
  // took AP0000000001, the key ends in AP0000000002.
  EXPECT_EQ(pgLinhas(conexao(), "SELECT CHAVE, ACAO, OBSERVACAO FROM MOVLOG WHERE OBSERVACAO LIKE '%AP Individual%'"),
            QStringList{"01AP0000000002|Alteração|Emitiu AP's na rotina Emissão de AP Individual"});
  // The window is cleared for the next list.
  EXPECT_TRUE(j->lista().isEmpty());
  EXPECT_FALSE(j->btnEmitirAPs()->isEnabled());
  EXPECT_TRUE(j->edtCodFornec()->text().isEmpty());
}

TEST_F(AiJanela, FalhaDaEmissaoMostraACausaENaoImprime)
{
  // A last number without digits gives no next number, which makes the issue fail at its
  // numbering.
  executar("UPDATE PARAPAG SET NUMEROAP = 'APXXXXXXXXXX'");
  auto* j = abreJanela();
  adiciona(j, "NF100");
  teste::duploClique(j->dbgDocupagAP(), 0, 0);  // marked
  j->btnEmitirAPs()->click();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  // Only the beginning is compared, since the cause of the failure follows it.
  EXPECT_TRUE(m[0].startsWith("Houve um erro ao gravar o numero das AP's.")) << m[0].toStdString();
  EXPECT_EQ(dialogos, QStringList{});
  // The list is kept after a failure, where a successful issue clears it.
  EXPECT_EQ(j->lista().size(), 1);
  EXPECT_EQ(numeros(), (QStringList{"NF100|-|-", "NF200|-|-", "NF300|-|-"}));
  // The failure itself is logged, although no payable was changed.
  EXPECT_EQ(pgLinhas(conexao(), "SELECT ACAO, OBSERVACAO FROM MOVLOG WHERE OBSERVACAO LIKE '%AP Individual%'"),
            QStringList{"Erro na Gravação|Erro ao gravar número de AP's na rotina Emissão de AP Individual"});
}

TEST_F(AiJanela, EscLimpaOuFechaEChaveDoMenu)
{
  auto* j = abreJanela();
  pesquisa(j, "7", "NF%");
  ASSERT_TRUE(j->strgDocupagFornec()->isVisible());
  // Esc goes back one stage at a time: this one only closes the candidates and enables the filters
  // again.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(j->strgDocupagFornec()->isVisible());
  EXPECT_TRUE(j->edtCodDocto()->isEnabled());
  EXPECT_TRUE(j->isVisible());
  tecla(Qt::Key_Escape);  // filters filled in: cleared
  EXPECT_TRUE(j->edtCodFornec()->text().isEmpty());
  EXPECT_TRUE(j->isVisible());

  PRegistraJanelasPayables();
  QWidget* w = TCatalogoJanelas::criar(QStringLiteral("FEmissaoAp"), nullptr);
  ASSERT_NE(nullptr, qobject_cast<TFEmissaoAp*>(w));
  EXPECT_EQ(w->windowTitle(), "Emissão de AP Individual");
  // Created without a parent and never shown, so the test must delete it.
  delete w;
}

// Opened by its menu key and driven by the user: the filter state, the pick
// state of a search, a payable added, Down from the supplier to the list,
// "&Sair" closing the candidates, "&Limpar", and Esc closing the empty window;
// the enabled and shown controls after each step ('O' hidden).
TEST_F(AiJanela, EstadosPeloUsuario)
{
  PRegistraJanelasPayables();
  auto* j = abre<TFEmissaoAp>(
    [] { return static_cast<TFEmissaoAp*>(TCatalogoJanelas::criar(QStringLiteral("FEmissaoAp"), nullptr)); });
  // Turns null when the window is destroyed, which is how the end of the test tells closing from
  // mere hiding.
  QPointer<TFEmissaoAp> viva(j);
  const auto botao = [j](const char* nome) { return j->findChild<QPushButton*>(QString::fromLatin1(nome)); };
  // One letter per control, in the order of the list below: 'O' hidden, 'H' enabled, 'D' disabled.
  // Hidden is tested first. "DDDDDHHHDHHH" means five filter controls disabled, the candidates
  // shown, and issuing not yet possible.
  const auto estado = [&] {
    QString r;
    for (QWidget* w : std::initializer_list<QWidget*>{
           j->edtCodFornec(), j->edtTipoDocto(), j->findChild<QWidget*>(QStringLiteral("cmbMostraTipoDoc")),
           j->edtCodDocto(), j->btnPesqDoc(), j->strgDocupagFornec(), j->chkMarcarTodos(), j->dbgDocupagAP(),
           j->btnEmitirAPs(), botao("btnReimprimir"), botao("btnLimpar"), botao("btnSair")})
      r += !w->isVisible() ? u'O' : w->isEnabled() ? u'H' : u'D';
    return r;
  };
  const struct {
    const char* caso;
    std::function<void()> acao;
    const char* estado; // Fo Ti LT Do F12 Ca MT Li Em Re Lm Sa
    // Object name of the control expected to have the focus; empty leaves it unchecked.
    const char* foco;
    int linhas;
  } passos[] = {
    {"ao abrir", [] {}, "HHHHHOHHDHHH", "edtCodFornec", 0},
    {"pesquisa", [&] { pesquisa(j, "7", "NF%"); }, "DDDDDHHHDHHH", "strgDocupagFornec", 0},
    {"candidato escolhido", [&] { tecla(Qt::Key_Return); }, "HHHHHOHHHHHH", "edtCodFornec", 1},
    {"seta para baixo", [&] { tecla(Qt::Key_Down); }, "HHHHHOHHHHHH", "dbgDocupagAP", 1},
    {"sair fecha os candidatos", [&] { pesquisa(j, "7", "NF%"); teste::clica(botao("btnSair")); },
     "HHHHHOHHHHHH", "", 1},
    {"limpar", [&] { teste::clica(botao("btnLimpar")); }, "HHHHHOHHDHHH", "edtCodFornec", 0},
  };
  // The steps share one window and each starts where the last one ended, so their order matters.
  // Enter in the third step relies on the search having put the focus on a candidate.
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    // Drops the messages of the step; this test does not check them.
    novasMensagens();
    EXPECT_EQ(estado(), QString::fromUtf8(p.estado));
    if (*p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromUtf8(p.foco));
    EXPECT_EQ(j->lista().size(), p.linhas);
  }
  EXPECT_TRUE(viva);
  tecla(Qt::Key_Escape); // nothing filled in: the window closes
  // Qt holds back deleteLater() requests made outside a running event loop, so they are delivered
  // here by hand; otherwise the window could still exist at the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(viva);
}
