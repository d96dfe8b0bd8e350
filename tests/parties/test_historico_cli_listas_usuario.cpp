// The customer history's lists of receivables, movements, sales, quotations
// and invoices, and the reprint of the invoice behind a receivable, driven by
// the user from the customer register: tabs, radio buttons, rows and the
// check box clicked, the right-button menu opened, the items chosen.
#include "UCadClieTeste.h"
#include "UGestosUsuario.h"
#include "UServicoFiscalGravador.h"
#include "core/controles/UGradeDados.h"
#include "parties/clientes/historico/UFHistoricoCli.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

class HistoricoCliListasPeloUsuario : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    DataMovAtual = QStringLiteral("15/03/2024");
    for (const char* sql : {
           "insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000031', 'ROSA AMARAL', "
           "'12345678909', 'F')",
           "insert into PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) values ('01', 'UTILIZADAV', 'I', 1)",
           // A receivable of an invoiced order and one that came from no invoice.
           "insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, VALORDOCTO, DT_EMISSAO, "
           "DT_VENCIMENTO, NUMDOCORIG) values ('01', 'NF', '000001-1', '00000031', '1', 100, '2024-03-05', "
           "'2024-04-05', '51P1')",
           "insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, VALORDOCTO, DT_EMISSAO, "
           "DT_VENCIMENTO) values ('01', 'DP', '000777', '00000031', '1', 50, '2024-03-01', '2024-06-01')",
           "insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, DT_MOVIMENTO, VALORMOV) "
           "values ('01', 'NF', '000001-1', '00000031', '1', '01', '2024-03-05', 100)",
           "insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, DT_EMISSAO, CANCELADO, TIPOPEDIDO, CODPEDIDO, "
           "TOTALNF) values ('01', '000001', '1', '00000031', '2024-03-05', 'N', '51', 'P1', 100)",
           "insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, PROTOCOLO) values ('01', '000001', '1', 'A', '135000')",
           "insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000010', 'PARAFUSO', 0)",
           "insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO) "
           "values ('01', 'O1', '00000031', '2024-03-01', 30)",
           "insert into ORCITEM (CODEMPRESA, CODORC, SEQUENCIA, CODPROD, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
           "values ('01', 'O1', 1, '000010', 3, 10, 0)"})
      executar(QString::fromUtf8(sql));
    servico = std::make_shared<TServicoFiscalGravador>();
    TServicoDocumentosFiscais::definir(servico);
  }
  void TearDown() override
  {
    TServicoDocumentosFiscais::definir(nullptr);
    CadastroCliente::TearDown();
  }

  TFHistoricoCli* h() const { return j()->HistoricoCli(); }
  static void clicaAba(QTabWidget* abas, QWidget* pagina)
  {
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
    processa();
  }
  static QString coluna(const QTableWidget* g, const char* titulo)
  {
    QStringList r;
    for (int c = 0; c < g->columnCount(); ++c)
      if (g->horizontalHeaderItem(c)->text() == QString::fromUtf8(titulo))
        for (int l = 0; l < g->rowCount(); ++l) r << (g->item(l, c) ? g->item(l, c)->text() : QString());
    return r.join(u'|');
  }
  static QString coluna(TGradeDados* g, const char* campo)
  {
    QStringList r;
    for (int c = 0; c < g->quantidadeColunas(); ++c)
      if (g->campoColuna(c) == QLatin1String(campo))
        for (int l = 0; l < g->model()->rowCount(); ++l) r << g->model()->index(l, c).data().toString();
    return r.join(u'|');
  }
  // The fiscal items the right-button menu offers.
  QStringList oferecidos() const
  {
    QStringList r;
    for (QAction* a : {h()->ReImprimirDanfe1, h()->ReImprimirDanfeNFSe, h()->ReenviarEmail1})
      if (teste::ofereceNoMenu(h()->PopAnotacoes, a)) r << a->text();
    return r;
  }

  std::shared_ptr<TServicoFiscalGravador> servico;
};

// Each step is a gesture; after it, the widgets named are shown (and
// enabled) or hidden, the list in view holds its rows in that order, the
// menu offers those items, and the messages and the documents handed to
// printing are those expected.
TEST_F(HistoricoCliListasPeloUsuario, AbasEMenuPeloUsuario)
{
  abreClie();
  bt("BtCons")->click();
  digita("00000031");
  tecla(Qt::Key_Return, "\r");
  ASSERT_EQ(u()->CodCliente->text(), "00000031");
  clicaAba(u()->PageCliente, u()->Historico);
  TFHistoricoCli* f = h();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->CodCliente(), "00000031");

  const QString reimprime = QStringLiteral("Re&imprimir DANFE (NF-e)");
  const QString reenvia = QStringLiteral("Reenviar Email");
  const QString naoEletronica = QString::fromUtf8(
    "A nota fiscal selecionada não é eletrônica. Para consultar, acesse a rotina de nota fiscal simulada no menu de "
    "consultas do módulo Fatura.");
  const auto documentos = [f] { return coluna(f->GridVencCli, "Documento"); };
  const auto notas = [f] { return coluna(static_cast<TGradeDados*>(f->GridCabec), "NUMNF"); };
  struct Passo {
    const char* gesto;
    std::function<void()> faz;
    QStringList mostrados;
    QStringList ocultos;
    std::function<QString()> lista;
    QString linhas;
    std::optional<QStringList> menu;
    QStringList mensagens;
    QStringList impressos;
  };
  const Passo passos[] = {
    {"no tab of the lists yet", [] {}, {}, {"GridVencCli"}, {}, {}, {}, {}, {}},
    {"Vencimentos", [&] { clicaAba(f->PageHistorico, f->FichaVencimentos); },
     {"GridVencCli", "rbDocumento", "rbTipoDocumento", "rbEmissao", "rbVencimento", "LabelTotalGeral",
      "TotalGeralJuros", "lblTotalVencidos", "lblTotalVencidosJuros"},
     {}, documentos, "000777|000001-1", {}, {}, {}},
    {"Vencimento", [&] { teste::clica(f->rbVencimento); }, {"GridVencCli"}, {}, documentos, "000001-1|000777", {}, {}, {}},
    {"Tipo Documento", [&] { teste::clica(f->rbTipoDocumento); }, {}, {}, documentos, "000777|000001-1", {}, {}, {}},
    {"Documento", [&] { teste::clica(f->rbDocumento); }, {}, {}, documentos, "000001-1|000777", {}, {}, {}},
    {"the receivable of the invoice", [&] { teste::clicaCelula(f->GridVencCli, 0, 3); }, {}, {}, {}, {},
     QStringList{reimprime, reenvia}, {}, {}},
    {"the receivable of no invoice", [&] { teste::clicaCelula(f->GridVencCli, 1, 3); }, {}, {}, {}, {}, QStringList{},
     {}, {}},
    {"Movimentos", [&] { clicaAba(f->PageHistorico, f->FichaMovimentos); }, {"GridMovCliente"}, {"GridVencCli"},
     [f] { return coluna(f->GridMovCliente, "Cod. Documento."); }, "000001-1", {}, {}, {}},
    {"Vendas", [&] { clicaAba(f->PageHistorico, f->FichaVendas); }, {"DBGridVendas", "LbTotVendido", "LbTotVendidoFat"},
     {"Aviso"}, {}, {}, {}, {}, {}},
    {"Orçamentos", [&] { clicaAba(f->PageHistorico, f->FichaOrcamento); },
     {"GridOrcamento", "ListarOrcamento", "lblLegenda", "lblCorLegenda"}, {"GirdItens"},
     [f] { return coluna(f->GridOrcamento, "CODORC"); }, "O1", {}, {}, {}},
    {"the quotation, twice", [&] { teste::duploClique(f->GridOrcamento, 0); }, {"GirdItens", "CodOrc", "VlrTotal"},
     {"GridOrcamento"}, [f] { return f->CodOrc->text() + u'|' + f->VlrTotal->text(); }, "O1|30,00", {}, {}, {}},
    {"NF's", [&] { clicaAba(f->PageHistorico, f->FichaNf); }, {"GridCabec", "CkNfCanc"}, {"GridItens"}, notas, "000001",
     {}, {}, {}},
    {"the invoice", [&] { teste::clicaCelula(static_cast<TGradeDados*>(f->GridCabec), 0, 1); }, {}, {}, {}, {}, QStringList{reimprime, reenvia},
     {}, {}},
    {"Exibir Nf's Canceladas", [&] { teste::clica(f->CkNfCanc); }, {"GridCabec"}, {}, notas, "", QStringList{}, {}, {}},
    // The receivable's invoice is not in the list in view: the invoice under
    // the cursor is the one checked, and there is none.
    {"Vencimentos again", [&] { clicaAba(f->PageHistorico, f->FichaVencimentos); }, {}, {}, documentos,
     "000001-1|000777", {}, {}, {}},
    {"reprint of the receivable, invoice not listed",
     [&] {
       teste::clicaCelula(f->GridVencCli, 0, 3);
       teste::escolheNoMenu(f->PopAnotacoes, f->ReImprimirDanfe1);
     },
     {}, {}, {}, {}, {}, {naoEletronica}, {}},
    {"all the invoices again",
     [&] {
       clicaAba(f->PageHistorico, f->FichaNf);
       teste::clica(f->CkNfCanc);
     },
     {}, {}, notas, "000001", {}, {}, {}},
    {"reprint of the receivable",
     [&] {
       clicaAba(f->PageHistorico, f->FichaVencimentos);
       teste::clicaCelula(f->GridVencCli, 0, 3);
       teste::escolheNoMenu(f->PopAnotacoes, f->ReImprimirDanfe1);
     },
     {}, {}, {}, {}, {}, {}, {"DANFE 01 000001 1 imprime"}},
    {"resend of the receivable", [&] { teste::escolheNoMenu(f->PopAnotacoes, f->ReenviarEmail1); }, {}, {}, {}, {}, {},
     {}, {"DANFE 01 000001 1 email"}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.gesto);
    novasMensagens();
    servico->chamadas.clear();
    p.faz();
    processa();
    for (const QString& nome : p.mostrados) {
      const QWidget* w = f->findChild<QWidget*>(nome);
      ASSERT_TRUE(w) << nome.toStdString();
      EXPECT_TRUE(w->isVisible() && w->isEnabled()) << nome.toStdString();
    }
    for (const QString& nome : p.ocultos) {
      const QWidget* w = f->findChild<QWidget*>(nome);
      ASSERT_TRUE(w) << nome.toStdString();
      EXPECT_FALSE(w->isVisible()) << nome.toStdString();
    }
    if (p.lista) EXPECT_EQ(p.lista(), p.linhas);
    if (p.menu) EXPECT_EQ(oferecidos(), *p.menu);
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(servico->chamadas, p.impressos);
  }
  EXPECT_TRUE(f->rbDocumento->isChecked());
}

} // namespace
