// The query windows of payables as the user sees them once the query has
// shown its result (or, for the windows without one, as they open): no grid
// header, label, button or group title cut, nothing outside its parent, no
// layout squeezed below its contents.
#include "UApoioCoAPAna.h"
#include "UCliqueUsuario.h"
#include "UVerificaLayout.h"
#include "payables/queries/UFCoAPAna.h"
#include "payables/queries/UFCoApSi.h"
#include "payables/queries/UFCoSaldo.h"
#include "payables/queries/UFRlSaldo.h"
#include "payables/queries/UFVisualizaNF.h"
#include "payables/queries/UFiltroContasPagar.h"
#include "payables/queries/UMovFornec.h"
#include "payables/settlement/UFListaAp.h"
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

class ConsultasJanelasInteiras : public CaTesteConsulta {
protected:
  void SetUp() override
  {
    CaTesteConsulta::SetUp();
    // The entries of the payables dated, as the movements query lists them.
    executar("UPDATE MOVIPAG SET DT_MOVIMENTO = '2024-03-01' WHERE DT_MOVIMENTO IS NULL");
    // A history as long as the clerks type them, in capitals: shown whole.
    executar("UPDATE DOCUPAG SET HISTORICO = 'PAGAMENTO DA MANUTENCAO MENSAL DOS EQUIPAMENTOS DA LOJA'");
  }
};

TEST_F(ConsultasJanelasInteiras, ResultadosSemNadaCortado)
{
  // The open-payables queries share their filter frame: OK on it with
  // currency 01 lists every open payable.
  const auto consultaPagar = [](TFiltroContasPagar* f, QPushButton* ok) {
    f->CodMoeda->setText(QStringLiteral("01"));
    ok->click();
  };
  const struct {
    const char* janela;
    std::function<QWidget*()> cria;
    std::function<void(QWidget*)> consulta;  // empty: nothing to query
    std::function<QTableWidget*(QWidget*)> resultado;
  } casos[] = {
    {"analítica", [] { return new TFCoAPAna(); },
     [&](QWidget* j) {
       auto* w = static_cast<TFCoAPAna*>(j);
       consultaPagar(w->filtro(), w->BtOk);
     },
     [](QWidget* j) { return static_cast<TFCoAPAna*>(j)->Analitico; }},
    {"sintética", [] { return new TFCoApSi(); },
     [&](QWidget* j) {
       auto* w = static_cast<TFCoApSi*>(j);
       consultaPagar(w->filtro(), w->BtOk);
     },
     [](QWidget* j) { return static_cast<TFCoApSi*>(j)->grade(); }},
    {"saldos", [] { return new TFCoSaldo(); },
     [&](QWidget* j) {
       auto* w = static_cast<TFCoSaldo*>(j);
       consultaPagar(w->filtro(), w->BtOk);
     },
     [](QWidget* j) { return static_cast<TFCoSaldo*>(j)->grade(); }},
    {"movimentação por fornecedor", [] { return new TFCoMovFo(); },
     [](QWidget* j) {
       auto* w = static_cast<TFCoMovFo*>(j);
       w->CodFornec->setText(QStringLiteral("000001"));
       teste::clica(w->BtOk);
     },
     [](QWidget* j) { return static_cast<TFCoMovFo*>(j)->MovFornec; }},
    {"relatório de saldos", [] { return new TFRlSaldo(); }, {}, {}},
    {"nota fiscal", [] { return new TFVisualizaNF(); }, {}, {}},
    {"reimpressão de AP's", [] { return new TfrmReimprimeAP(); }, {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.janela);
    QWidget* j = abre<QWidget>(c.cria);
    if (c.consulta) {
      c.consulta(j);
      processa();
      EXPECT_EQ(novasMensagens(), QStringList{});
      QTableWidget* grade = c.resultado(j);
      EXPECT_TRUE(grade->isVisible());
      EXPECT_GT(grade->rowCount(), 0);
      // Every value whole, in or out of sight (the history at the far right).
      const QAbstractItemView* vista = grade;
      for (int col = 0; col < grade->columnCount(); ++col)
        if (!grade->isColumnHidden(col))
          EXPECT_GE(grade->columnWidth(col), vista->sizeHintForColumn(col))
            << grade->model()->headerData(col, Qt::Horizontal).toString().toStdString();
    }
    // With ORV_FOTOS_JANELAS set, each window is saved there as looked at.
    if (const QString pasta = qEnvironmentVariable("ORV_FOTOS_JANELAS"); !pasta.isEmpty())
      j->grab().save(pasta + QLatin1Char('/') + j->objectName() + QStringLiteral(".png"));
    EXPECT_EQ(teste::problemasDeLayout(j), QStringList{});
    j->close();
    processa();
  }
}
