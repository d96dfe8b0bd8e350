// The window of bulk deletion of a supplier's instalments asks no right of
// its own when it deletes: the menu's key, which opened it, is the only one.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "payables/entry/UFExAutParc.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include <QLineEdit>
#include <QPushButton>

class ExAutParcDireito : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN) "
           "VALUES ('N', 'N', 'S', 'N', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
  }
};

// Every level that opened the window deletes the marked payables, and no
// level is asked for when Excluir Parcelas is clicked.
TEST_F(ExAutParcDireito, ExcluirNaoPedeDireitoProprio)
{
  TGravaDocumentoPagarBO bo(conexao());
  for (const char* n : {"0", "1", "2", "3"}) {
    SCOPED_TRACE(n);
    bo.FIncluir(pgDocumentoManual(QStringLiteral("NX") + QString::fromLatin1(n)));
    abre<TFExAutParc>([] { return new TFExAutParc(); });
    nivel = n;
    niveisPedidos.clear();
    ed("CodFornecedor")->setText("000007");
    teste::clica(bt("BtSelecao"));
    mensagens->responder(true);
    teste::clica(bt("BtExclui"));
    EXPECT_EQ("As parcelas foram excluídas com sucesso!", ultimaMensagem());
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM DOCUPAG"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG"));
    EXPECT_FALSE(niveisPedidos.contains("FExAutParc"));
    delete janela.data();
  }
}
