// The invoice view opened from the analytic open-payables window: the
// purchase invoice behind an "NF" payable (found through the payable's
// movement number) with its dates, operation, payment term, total and items;
// a material entry; the payment-term texts; no invoice, or no purchase-entry
// tables at all, gives "Nota Fiscal não cadastrada.".
#include "UApoioCoAPAna.h"
#include "UCliqueUsuario.h"
#include "UCliqueGrade.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "payables/queries/UFCoAPAna.h"
#include "payables/queries/UFVisualizaNF.h"
#include "payables/queries/UFiltroContasPagar.h"
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

class CaNotaFiscal : public CaTesteConsulta {
protected:
  void criaTabelasEntrada(bool materialComNumOrd)
  {
    // NFENTRCMAT comes from the data dictionary; an older database lacks its NUMORD.
    // (The update indexes it: the index goes with it.)
    if (!materialComNumOrd) {
      executar(QStringLiteral("DROP INDEX NFENTRCMAT_IDX2"));
      executar(QStringLiteral("ALTER TABLE NFENTRCMAT DROP NUMORD"));
    }
    // NFENTRIMAT comes from the data dictionary too.
    for (const char* sql : {
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000010', 'PARAFUSO', '')",
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000011', 'PORCA', '')",
           "INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('M1', 'CIMENTO')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, STNFNAODESTACA) VALUES ('001', 'COMPRAS', 'N')",
           "INSERT INTO CONDPAG (CODPRAZO, DESCRICAO) VALUES ('030', '30 DIAS')",
           "INSERT INTO NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECONF) "
           "VALUES ('01', '000002', '501', '000010', '', 1, 2.5, 10.5)",
           "INSERT INTO NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECONF) "
           "VALUES ('01', '000002', '501', '000011', '', 2, 3.5, 1234)",
           "INSERT INTO NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECONF) "
           "VALUES ('01', '000002', '999', '000011', '', 3, 1, 1)",
           "INSERT INTO NFENTRIMAT (CODEMPRESA, CODFORNEC, NUMERONF, CODMAT, QUANTIDADE, PRECONF) "
           "VALUES ('01', '000002', '700', 'M1', 10, 25.75)",
         })
      executar(QString::fromUtf8(sql));
    const QString numOrdN1 = valor("SELECT NUMORD FROM DOCUPAG WHERE CODDOCTO = 'N1'").toString();
    executar(QStringLiteral("INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, NUMORD, DT_EMISSAO, DT_ENTRADA, "
                            "CODOPER, CODPRAZO, TOTALNF) VALUES ('01', '501', '000002', '%1', '2024-03-01', "
                            "'2024-03-02', '001', '030', 1234.5)")
               .arg(numOrdN1));
  }

  struct TVisto {
    int vezes = 0;
    QString titulo, emissao, entrada, operacao, prazo, valor;
    QStringList itens;
  };
  // Each invoice view shown, as the user sees it.
  std::shared_ptr<TVisto> capturaVisualizacao()
  {
    auto visto = std::make_shared<TVisto>();
    TExecutorModal::setExecutor([visto](QDialog* d) {
      d->show();
      processa();
      ++visto->vezes;
      visto->titulo = d->windowTitle();
      auto texto = [d](const char* nome) { return d->findChild<QLineEdit*>(nome)->text(); };
      visto->emissao = texto("dtEmissao");
      visto->entrada = texto("dtEntrada");
      visto->operacao = texto("MostraTipoOperacao");
      visto->prazo = texto("MostraCondPagto");
      visto->valor = texto("ValNF");
      auto* g = d->findChild<QTableWidget*>("sgItems");
      visto->itens.clear();
      for (int i = 0; i < g->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < 3; ++j) c << (g->item(i, j) ? g->item(i, j)->text() : QString());
        visto->itens << c.join('|');
      }
      d->done(QDialog::Rejected);
      return int(QDialog::Rejected);
    });
    return visto;
  }

  TFCoAPAna* abreEConsulta(const char* tipoDocto = "NF")
  {
    auto* j = abre<TFCoAPAna>([] { return new TFCoAPAna(); });
    j->filtro()->TipoDocto->setText(tipoDocto);
    teste::clica(j->BtOk);
    processa();
    return j;
  }
};

TEST_F(CaNotaFiscal, DuploCliqueNaLinhaNFMostraANota)
{
  criaTabelasEntrada(false);
  auto visto = capturaVisualizacao();
  TFCoAPAna* j = abreEConsulta();
  ASSERT_EQ(j->linhas().size(), 1);
  teste::duploClique(j->Analitico, 0, 0);
  EXPECT_EQ(visto->vezes, 1);
  EXPECT_EQ(visto->titulo, "Visualização da Nota Fiscal");
  EXPECT_EQ(visto->emissao, "01/03/2024");
  EXPECT_EQ(visto->entrada, "02/03/2024");
  EXPECT_EQ(visto->operacao, "001 - COMPRAS");
  EXPECT_EQ(visto->prazo, "030 - 30 DIAS");
  EXPECT_EQ(visto->valor, "1.234,50");
  // Quantities rounded to whole numbers, halves to the even one.
  EXPECT_EQ(visto->itens, (QStringList{"000010 - PARAFUSO|2|10,50", "000011 - PORCA|4|1234,00"}));
  EXPECT_EQ(mensagens->caixas().size(), 0);

  // A payment term or operation type no longer registered.
  executar("UPDATE NFENTRC SET CODPRAZO = '999', CODOPER = '777'");
  teste::duploClique(j->Analitico, 0, 4);
  EXPECT_EQ(visto->vezes, 2);
  EXPECT_EQ(visto->prazo, QStringLiteral("PRAZO 999 NÃO LOCALIZADO."));
  EXPECT_EQ(visto->operacao, QStringLiteral("OPERAÇÃO 777 NÃO LOCALIZADA."));
  executar("UPDATE NFENTRC SET CODPRAZO = NULL");
  teste::duploClique(j->Analitico, 0, 1);
  EXPECT_EQ(visto->prazo, "INFORMADO MANUALMENTE.");

  // The payable's movement number finds no invoice.
  executar("UPDATE NFENTRC SET NUMORD = 'OUTRO'");
  teste::duploClique(j->Analitico, 0, 0);
  EXPECT_EQ(visto->vezes, 3);
  ASSERT_EQ(mensagens->caixas().size(), 1);
  EXPECT_EQ(mensagens->caixas().at(0).titulo, "Alerta");
  EXPECT_EQ(mensagens->caixas().at(0).texto, "Nota Fiscal não cadastrada.");
  EXPECT_EQ(mensagens->caixas().at(0).tipo, TTipoMensagem::Alerta);
}

TEST_F(CaNotaFiscal, EntradaDeMateriaisENotaInexistente)
{
  criaTabelasEntrada(true);
  auto visto = capturaVisualizacao();
  // A material entry found by the payable's movement number.
  executar("UPDATE NFENTRC SET NUMORD = 'OUTRO'");
  const QString numOrd = valor("SELECT NUMORD FROM DOCUPAG WHERE CODDOCTO = 'N1'").toString();
  executar(QStringLiteral("INSERT INTO NFENTRCMAT (CODEMPRESA, NUMERONF, CODFORNEC, DT_EMISSAO, DT_ENTRADA, CODOPER, "
                          "CODPRAZO, TOTALNF, NUMORD) VALUES ('01', '700', '000002', '2024-02-01', '2024-02-03', "
                          "'001', NULL, 51.5, '%1')")
             .arg(numOrd));
  TFCoAPAna* j = abreEConsulta();
  teste::duploClique(j->Analitico, 0, 3);
  EXPECT_EQ(visto->vezes, 1);
  EXPECT_EQ(visto->emissao, "01/02/2024");
  EXPECT_EQ(visto->valor, "51,50");
  EXPECT_EQ(visto->itens, QStringList{"M1 - CIMENTO|10|25,75"});

  // Looked up directly: a number of neither kind.
  QPointer<TFVisualizaNF> nf = new TFVisualizaNF();
  EXPECT_FALSE(nf->FLocalizaNF("01", "000002", "12345"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(nf);  // closed and freed
  EXPECT_EQ(mensagens->ultimoTexto(), "Nota Fiscal não cadastrada.");
  nf = new TFVisualizaNF();
  EXPECT_TRUE(nf->FLocalizaNF("01", "000002", "700"));
  EXPECT_TRUE(nf->materiais());
  delete nf.data();
}

TEST_F(CaNotaFiscal, SemTabelasDeEntradaNaoHaNota)
{
  auto visto = capturaVisualizacao();
  TFCoAPAna* j = abreEConsulta();
  teste::duploClique(j->Analitico, 0, 0);
  EXPECT_EQ(visto->vezes, 0);
  EXPECT_EQ(novasMensagens(), QStringList{"Nota Fiscal não cadastrada."});
  // A line of another type opens nothing.
  teste::clica(j->NovaConsulta);
  j->filtro()->TipoDocto->setText("DP");
  teste::clica(j->BtOk);
  processa();
  teste::duploClique(j->Analitico, 0, 0);
  EXPECT_EQ(visto->vezes, 0);
  EXPECT_EQ(novasMensagens(), QStringList{});
}
