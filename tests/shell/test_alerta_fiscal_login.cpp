// The login runs the branch's Sintegra reminder once the session is set, as
// the program wires it at start-up; a failure of the reminder is reported as
// a start-up problem and the login still completes.
#include "UApoioShell.h"
#include "registers/alertafiscal/UConfigAlertaFiscalController.h"
#include "shell/login/UTelaSenha.h"
#include <QDate>
#include <gtest/gtest.h>

namespace {

class AfLoginAlertaFiscal : public TesteShell {
protected:
  void SetUp() override
  {
    TesteShell::SetUp();
    TTelaSenha::setVerificaAlertaFiscal([](const QString& filial) {
      TConfigAlertaFiscalController::getInstancia()->verificaAlertaSintegra(filial);
    });
    TConfigAlertaFiscalController::setRelogio([] { return QDate(2026, 5, 9); });
  }
  void TearDown() override
  {
    TTelaSenha::setVerificaAlertaFiscal({});
    TConfigAlertaFiscalController::setRelogio({});
    TesteShell::TearDown();
  }
  // Branch "01" reminds these users from day `dia`, starting in March 2026.
  void afConfigura(int dia, const QStringList& usuarios)
  {
    executar(QStringLiteral("INSERT INTO CONFIGURAALERTAFISCAL (ID, CODEMPRESA, ATIVO, ALERTASINTEGRA, DIAINICIOALERTA, "
                            "MESANOINICIOALERTA) VALUES (0, '01', 1, 1, %1, '03/2026')")
               .arg(dia));
    for (const QString& u : usuarios)
      executar(QStringLiteral("INSERT INTO USUARIOALERTAFISCAL (ID, ID_CONFIGURAALERTAFISCAL, USUARIO) "
                              "SELECT 0, ID, '%1' FROM CONFIGURAALERTAFISCAL WHERE CODEMPRESA = '01'")
                 .arg(u));
  }
  // The boxes of the login that name the Sintegra or a start-up problem
  // (the login shows notices of its own besides).
  QStringList afTextos() const
  {
    QStringList r;
    for (const auto& c : roteiro->caixas())
      if (c.texto.contains(QStringLiteral("SINTEGRA")) || c.texto.startsWith(QStringLiteral("Foram identificados")))
        r << c.texto;
    return r;
  }
};

} // namespace

TEST_F(AfLoginAlertaFiscal, LoginDoUsuarioListadoMostraOLembrete)
{
  afConfigura(10, {"JOAO"});
  entra("JOAO", "SENHA1");
  EXPECT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
  EXPECT_EQ(afTextos(), QStringList({QStringLiteral(
                          "ALERTA DE GERAÇÃO DO ARQUIVO SINTEGRA\r\rO arquivo do Sintegra referente ao mês \"Março\" "
                          "deve ser gerado.\rUtilize a rotina de geração do Sintegra dos módulos Livros, \r"
                          "Sintegra ou Retaguarda ECF para efetuar a geração do arquivo.")}));

  // Another user of the same branch is not reminded.
  roteiro = TRoteiroMensagens::instalar();
  entra("ADMIN", "TESTE");
  EXPECT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
  EXPECT_TRUE(afTextos().isEmpty()) << afTextos().join(" | ").toStdString();
}

TEST_F(AfLoginAlertaFiscal, FalhaDoLembreteEProblemaDeInicioEOLoginSegue)
{
  // A stored start month that is no month cannot form a date.
  afConfigura(10, {"JOAO"});
  executar("UPDATE CONFIGURAALERTAFISCAL SET MESANOINICIOALERTA = '13/2026'");
  entra("JOAO", "SENHA1");
  EXPECT_TRUE(TTelaSenha::TelaSenha->loginConcluido());
  EXPECT_EQ(afTextos(), QStringList({QStringLiteral("Foram identificados problemas ao iniciar o sistema.\rProblema: "
                                                    "'10/13/2026' não é uma data válida\r"
                                                    "Atualizar a base de dados pode solucionar o problema.")}));
}
