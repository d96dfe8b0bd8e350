// The supplier-type list of the analytic open-payables query and of the
// balances query: in code order, and in description order once it is
// entered with Enter on an empty code; the analytic query goes back to code
// order when the list closes up, the balances query keeps the description
// order from then on.
#include "UApoioCadastros.h"
#include "UInvariantesFinanceiros.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/queries/UFCoAPAna.h"
#include "payables/queries/UFCoSaldo.h"
#include "payables/queries/UFiltroContasPagar.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

class TiposFornecedorOrdem : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    teste::dadosDeRelatorio();
    EmpresaAtual = QStringLiteral("01");
    DataMovAtual = QStringLiteral("10/03/2024");
    for (const char* sql : {
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'SERVICOS')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('002', 'ATACADO')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('003', 'MANUFATURA')",
           "update or insert into IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) values ('01', 'REAL', 'R$', 'M') "
           "matching (CODMOEDA)",
         })
      executar(QString::fromUtf8(sql));
  }
  void TearDown() override
  {
    if (janela) {
      janela->close();
      delete janela;
    }
    TesteCadastro::TearDown();
  }

  static QStringList chaves(const TComboLookup* lista)
  {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) r << lista->itemData(i).toString();
    return r;
  }
};

TEST_F(TiposFornecedorOrdem, PorDescricaoAoEntrarComEnterNaListaVazia)
{
  const QStringList porCodigo{"001", "002", "003"}, porDescricao{"002", "003", "001"};
  const std::function<TFiltroContasPagar*()> analitico = [this] {
    return abre<TFCoAPAna>([] { return new TFCoAPAna(); })->filtro();
  };
  const std::function<TFiltroContasPagar*()> saldos = [this] {
    return abre<TFCoSaldo>([] { return new TFCoSaldo(); })->filtro();
  };
  const struct {
    const char* janela;
    std::function<TFiltroContasPagar*()> abreJanela;
    QStringList depoisDeFechar;
  } casos[] = {
    {"analytic query: back to code order", analitico, porCodigo},
    {"balances query: description order stays", saldos, porDescricao},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.janela);
    TFiltroContasPagar* f = c.abreJanela();
    TComboLookup* lista = f->MostraTipoFor;
    EXPECT_EQ(chaves(lista), porCodigo);
    // A code typed and left with Enter: the list keeps its order.
    f->TipoFor->setFocus();
    processa();
    digita("1");
    tecla(Qt::Key_Return);
    processa();
    EXPECT_EQ(f->TipoFor->text(), "001");
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_EQ(chaves(lista), porCodigo);
    // Emptied and left with Enter: the list drops down by description, its
    // first entry highlighted.
    f->TipoFor->setFocus();
    f->TipoFor->selectAll();
    tecla(Qt::Key_Backspace);
    tecla(Qt::Key_Return);
    processa();
    ASSERT_TRUE(lista->view()->isVisible());
    EXPECT_EQ(chaves(lista), porDescricao);
    EXPECT_EQ(lista->view()->currentIndex().row(), 0);
    // Enter chooses it; the list closes up.
    teclaEm(lista->view(), Qt::Key_Return);
    processa();
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_EQ(f->TipoFor->text(), "002");
    EXPECT_EQ(lista->KeyValue().toString(), "002");
    EXPECT_EQ(chaves(lista), c.depoisDeFechar);
    EXPECT_EQ(novasMensagens(), QStringList{});
    janela->close();
    delete janela;
  }
}

} // namespace
