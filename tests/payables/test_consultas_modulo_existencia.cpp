// The analytic payables report and the movements-by-period report check the
// codes typed against the tables of their own lookup module, as it read them
// when the window was created: a code registered before is accepted, one
// registered while the window is open is refused with the field's message.
#include "UApoioCadastros.h"
#include "UInvariantesFinanceiros.h"
#include "core/base/UPastaPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/queries/UFRApAnal.h"
#include "payables/queries/URlMvDia.h"
#include <QFile>
#include <QLineEdit>
#include <functional>

namespace {

// Opens a report window, registers a new code behind its back, then types an old code and the new
// one into the same field and compares the messages. One table of cases drives both windows, each
// row giving the field, the SQL to run, the codes and the refusal. The fixture seeds the codes
// that must be accepted, so SetUp has to run before a window is created.
class ConsultasModuloExistencia : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    teste::dadosDeRelatorio();
    EmpresaAtual = "01";
    // The branches and the currency may already exist, so they are updated or inserted; the
    // supplier type is a plain insert and needs 001 to be absent.
    for (const char* sql : {
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)",
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS') MATCHING (CODEMPRESA)",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')",
           "UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('01', 'R$', 'REAL', 'M') "
           "MATCHING (CODMOEDA)",
         })
      executar(QString::fromUtf8(sql));
    // Removes the settings file so that nothing kept by an earlier run reaches the windows;
    // TearDown removes it again for the tests that follow.
    QFile::remove(FPastaPrograma() + QStringLiteral("ContasAPagar.ini"));
  }
  void TearDown() override
  {
    if (janela) {
      janela->close();
      delete janela;
    }
    TExecutorModal::PRestaura();
    QFile::remove(FPastaPrograma() + QStringLiteral("ContasAPagar.ini"));
    TesteCadastro::TearDown();
  }
};

TEST_F(ConsultasModuloExistencia, CodigoCadastradoComAJanelaAbertaERecusado)
{
  const std::function<QWidget*()> analitico = [] { return new TFRApAnal(); };
  const std::function<QWidget*()> periodo = [] { return new TFRlMvDia(); };
  // Codes are typed short: "3" stands for the registered '03' or '003', and "1" for '01' or '001'.
  const struct {
    const char* janela;
    std::function<QWidget*()> cria;
    const char* campo;
    const char* cadastro;  // run once the window is open
    const char* codigo;    // typed
    const char* mensagem;  // for the code registered meanwhile
    const char* existente; // a code registered before: accepted
  } casos[] = {
    {"analytic", analitico, "CodEmpresa1",
     "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('03', 'FILIAL TRES') MATCHING (CODEMPRESA)", "3",
     "Filial não cadastrada.", "1"},
    {"analytic", analitico, "CodEmpresa2",
     "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('03', 'FILIAL TRES') MATCHING (CODEMPRESA)", "3",
     "Filial não cadastrada.", "2"},
    {"analytic", analitico, "TipoFor", "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('003', 'SERVICOS')", "3",
     "Tipo de fornecedor não cadastrado.", "1"},
    {"analytic", analitico, "CodMoeda",
     "INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('03', 'E', 'EURO', 'M')", "3",
     "Código de moeda não cadastrado.", "1"},
    {"movements by period", periodo, "CodTipoFor", "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('003', 'SERVICOS')",
     "3", "Tipo de Fornecedor não Cadastrado !", "1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.janela) + " " + c.campo);
    abre<QWidget>(c.cria);
    // Must run after the window is created: registered any earlier, the code would be among those
    // the window read and would be accepted.
    executar(QString::fromUtf8(c.cadastro));
    novasMensagens();
    // The old code goes first, which shows that the field accepts a valid code before the new one
    // is refused. An empty list means no message is expected.
    for (const auto& [codigo, mensagens] :
         {std::pair<const char*, QStringList>{c.existente, {}}, {c.codigo, {QString::fromUtf8(c.mensagem)}}}) {
      QLineEdit* campo = ed(c.campo);
      ASSERT_NE(campo, nullptr);
      ASSERT_TRUE(campo->isVisible() && campo->isEnabled());
      // The field is emptied and retyped by keys and left with Enter, which sets off the check.
      // The second code needs the focus brought back first.
      campo->setFocus();
      campo->selectAll();
      tecla(Qt::Key_Backspace);
      digita(QString::fromUtf8(codigo));
      teclaEm(campo, Qt::Key_Return);
      processa();
      EXPECT_EQ(novasMensagens(), mensagens) << codigo;
      if (!mensagens.isEmpty()) EXPECT_EQ(campo->text(), QString()) << codigo;
    }
    janela->close();
    delete janela;
    // Several cases register the same code, such as supplier type 003 for both windows. Left in
    // place, it would be known to the next window when it opens, and the plain inserts would meet
    // an existing row.
    executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '03'");
    executar("DELETE FROM TIPOFOR WHERE CODTIPO = '003'");
    executar("DELETE FROM IDENMOE WHERE CODMOEDA = '03'");
  }
}

} // namespace
