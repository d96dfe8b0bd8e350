// What the receivable liquidation asks the controller, as tables of cases:
// the user's cash open, the cash movements of cash operators, and the
// customer's overdue receivables.
#include "UApoioCadastros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "receivables/liquidation/ULiquidacoesController.h"
#include "receivables/liquidation/UOperador.h"

class LiqController : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ANA";
    EmpresaAtual = "01";
    DataMovAtual = "10/03/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    TParametrosBO::DestroyInstancia();
    for (const char* sql : {"DELETE FROM PARAREC", "INSERT INTO PARAREC (VALIDARCXAABERTONALIQ) VALUES (1)",
                            "DELETE FROM PARAFAT", "INSERT INTO PARAFAT (USAABERTURACAIXA) VALUES ('S')"})
      executar(QString::fromUtf8(sql));
  }
  void TearDown() override
  {
    TParametrosBO::DestroyInstancia();
    TesteCadastro::TearDown();
  }
  TLiquidacoesController* c() { return TLiquidacoesController::get(); }
};

TEST_F(LiqController, CaixaAberto)
{
  struct Caso {
    const char* nome;
    QStringList sql;
    QString data;
    bool esperado;
  };
  const QString aviso = QString::fromUtf8("Caixa não aberto para esse usuário.");
  const QList<Caso> casos = {
    {"sem caixa aberto", {}, "", false},
    {"aberto no dia", {"INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, CODEMPRESA, ABERTURAECF) VALUES "
                       "('ANA', '2024-03-10', '08:00', '01', 0)"}, "", true},
    {"aberto no dia, data dada", {}, "10/03/2024", true},
    {"aberto em outro dia", {}, "11/03/2024", false},
    {"fechado", {"UPDATE ABERTURACAIXA SET HORA_FH = '18:00'"}, "10/03/2024", false},
    {"sem validar na liquidação", {"UPDATE PARAREC SET VALIDARCXAABERTONALIQ = 0"}, "10/03/2024", true},
    {"sem abertura de caixa", {"UPDATE PARAREC SET VALIDARCXAABERTONALIQ = 1",
                               "UPDATE PARAFAT SET USAABERTURACAIXA = 'N'"}, "10/03/2024", true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    for (const QString& s : k.sql) executar(s);
    TParametrosBO::DestroyInstancia();
    novasMensagens();
    EXPECT_EQ(k.esperado, c()->ValidarCaixaAberto("", "", k.data));
    EXPECT_EQ(k.esperado ? QStringList() : QStringList{aviso}, novasMensagens());
  }
}

TEST_F(LiqController, CaixaDosOperadores)
{
  struct Caso {
    const char* nome;
    QStringList sql;
    bool operador, gera;
  };
  const QList<Caso> casos = {
    {"não é operador", {}, false, true},
    {"operador inativo", {"INSERT INTO OPERADOR (CODOPERADOR, USUARIO, NOME, ATIVO) VALUES (1, 'ANA', 'ANA', 'N')"},
     false, true},
    {"operador ativo sem a chave", {"UPDATE OPERADOR SET ATIVO = 'S'"}, true, false},
    {"operador ativo com a chave 0", {"INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES "
                                      "('01', 'GERACAIXALIQUIDACAORECEBER', 'I', 0)"}, true, false},
    {"operador ativo com a chave 1", {"UPDATE PARADIVEMP SET CAMPOINTEGER = 1"}, true, true},
    {"sem abertura de caixa", {"UPDATE PARADIVEMP SET CAMPOINTEGER = 0", "UPDATE PARAFAT SET USAABERTURACAIXA = 'N'"},
     true, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    for (const QString& s : k.sql) executar(s);
    TParametrosBO::DestroyInstancia();
    EXPECT_EQ(k.operador, c()->OperadorAtivo("ANA"));
    EXPECT_EQ(k.gera, c()->GeraCaixaLiquidacao("ANA"));
  }
  TOperadorDAO dao(conexao());
  const auto o = dao.BuscarPorUsuario("ANA");
  ASSERT_TRUE(o);
  EXPECT_EQ(1, o->getCodOperador());
  EXPECT_EQ("S", o->getAtivo());
  EXPECT_FALSE(dao.BuscarPorUsuario("A' OR 'A"));
}

TEST_F(LiqController, DocumentosEmAtraso)
{
  executar("INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000007', 'JOANA')");
  const auto doc = [&](const char* codigo, const char* empresa, const char* vencimento, const char* situacao) {
    executar(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, "
                            "VALORDOCTO, SITUACAO) VALUES ('%1', 'DP', '%2', '00000007', '%3', 10, '%4')")
               .arg(empresa, codigo, vencimento, situacao));
  };
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    QString empresa;
    bool atraso;
  };
  const QDate dia(2024, 3, 10);
  const QList<Caso> casos = {
    {"nenhum documento", [] {}, "", false},
    {"vence no próprio dia", [&] { doc("A1", "01", "2024-03-10", "1"); }, "", false},
    {"liquidado vencido", [&] { doc("A2", "01", "2024-03-01", "2"); }, "", false},
    {"vencido de outra filial, filial dada", [&] { doc("A3", "02", "2024-03-01", "5"); }, "01", false},
    {"vencido de outra filial, todas", [] {}, "", true},
    {"parcial vencido da filial", [&] { doc("A4", "01", "2024-03-09", "3"); }, "01", true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    k.prepara();
    EXPECT_EQ(k.atraso, c()->PossuiDocumentosEmAtraso("00000007", k.empresa, dia));
  }
  // A code that tries to widen the condition is only a code.
  EXPECT_FALSE(c()->PossuiDocumentosEmAtraso("X' OR '1", "", dia));
}
