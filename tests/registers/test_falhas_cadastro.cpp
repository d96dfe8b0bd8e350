// A register's save under failure, driven through the supplier-type window
// with integration and audit rows on: whichever statement of the inclusion,
// alteration or deletion fails, the user is told and neither the row nor its
// MVINTEG or MOVLOG rows change; with no failure all three are written.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "registers/master/UCadTipFor.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

const QStringList kTabelasDoCadastro = {"TIPOFOR", "MVINTEG", "MOVLOG"};

// The supplier-type register auditing its changes in MOVLOG.
class TTipForComAuditoria : public TCadTipFor {
public:
  TTipForComAuditoria() { const_cast<TConfigCadastro&>(config()).tabelaAuditoria = "TIPOFOR"; }
};

class FalhasCadastro : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* t : {"001:MATERIAL", "002:SERVICOS", "003:ALUGUEL"}) {
      const QStringList p = QString::fromLatin1(t).split(':');
      executar(QStringLiteral("insert into TIPOFOR (CODTIPO, DESCTIPO) values ('%1', '%2')").arg(p[0], p[1]));
    }
  }
  // A new window, idle, in place of the last one.
  void reabre()
  {
    if (janela) delete janela.data();
    processa();
    abre<TCadTipFor>([] { return new TTipForComAuditoria; });
    novasMensagens();
  }
  void consulta(const QString& codigo)
  {
    bt("BtCons")->click();
    ed("CodTipo")->setText(codigo);
    tecla(Qt::Key_Return, "\r");
  }
  // The click, with the error box the window shows turned into an error.
  std::function<void()> clicaERecusaErro(const char* botao)
  {
    return [this, botao] {
      bt(botao)->click();
      for (const QString& m : novasMensagens()) throw EErro(m);
    };
  }
};

TEST_F(FalhasCadastro, GravacaoComIntegracaoEAuditoriaNaoFicaPelaMetade)
{
  struct Caso {
    const char* nome;
    std::function<void()> preparacao;
    const char* botao;
    const char* integracao;  // the MVINTEG row once complete
    const char* auditoria;   // the MOVLOG action once complete
  };
  const std::vector<Caso> casos = {
    {"inclusão",
     [this] {
       reabre();
       bt("BtInc")->click();
       ed("DescTipo")->setText("NOVO");
     },
     "BtOk", "I:TIPOFOR:004", "Inclusão"},
    {"alteração",
     [this] {
       reabre();
       consulta("1");
       bt("BtAlt")->click();
       ed("DescTipo")->setText("OUTRO");
     },
     "BtOk", "A:TIPOFOR:001", "Alteração"},
    {"exclusão",
     [this] {
       reabre();
       consulta("2");
       mensagens->responder(true);
     },
     "BtExc", "E:TIPOFOR:002", "Exclusão"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const int antes = contagem("select count(*) from MVINTEG");
    const teste::TResultadoFalhas r =
      teste::falhaEmCadaComando(conexao(), kTabelasDoCadastro, clicaERecusaErro(c.botao), c.preparacao);
    EXPECT_EQ(r.problemas, QStringList());
    EXPECT_GE(r.falhasInjetadas, 3) << "the row, its integration row and its audit row";
    EXPECT_EQ(contagem("select count(*) from MVINTEG"), antes + 1);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from MVINTEG where ACAO || ':' || TABELA || ':' || CHAVE = '%1'")
                         .arg(QString::fromUtf8(c.integracao))),
              1);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'TIPOFOR' and ACAO = '%1'")
                         .arg(QString::fromUtf8(c.auditoria))),
              1);
  }
  EXPECT_EQ(
    valor("select list(CODTIPO || '=' || DESCTIPO, ',') from (select * from TIPOFOR order by CODTIPO)").toString(),
    "001=OUTRO,003=ALUGUEL,004=NOVO");
}

} // namespace
