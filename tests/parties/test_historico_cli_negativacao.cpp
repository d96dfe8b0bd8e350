// The credit-bureau flag frame: what it shows for a customer and a user, and
// the write-off ("Baixar") with its checks, questions and save, also when the
// save fails, and in a host shown as a dialog.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexao.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/clientes/historico/UClienteNegativadoSPCSerasa.h"
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

class NegativacaoCliente : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    AnoBaseAtual = 50;
    direito(true);
  }
  void TearDown() override
  {
    TInjecaoFalhas::desarmar();
    quadro.reset();
    TesteCadastro::TearDown();
  }
  void direito(bool baixa)
  {
    executar(QStringLiteral("update CADUSUA set BAIXANEGATIVACAOCLIENTE = %1 where USUARIO = 'ADMIN'").arg(baixa ? 1 : 0));
  }
  // A customer flagged or not, with its dates and its block.
  void cliente(int negativado, const char* dataNegativacao, const char* dataBaixa, const char* bloqueado = "N")
  {
    const auto data = [](const char* d) { return d ? QStringLiteral("'%1'").arg(QLatin1String(d)) : QStringLiteral("null"); };
    executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, NEGATIVADO, DATANEGATIVACAO, DATABAIXANEGATIVACAO, "
                            "CLIBLOQUEADO) values ('00000001', 'CLIENTE UM', %1, %2, %3, '%4')")
               .arg(negativado)
               .arg(data(dataNegativacao), data(dataBaixa), QLatin1String(bloqueado)));
  }
  TClienteNegativadoSPCSerasa* carrega()
  {
    quadro = std::make_unique<TClienteNegativadoSPCSerasa>();
    quadro->show();
    quadro->PCarregaCliente("00000001");
    processa();
    return quadro.get();
  }
  // The customer's columns the write-off writes.
  QString gravado()
  {
    const QString onde = QStringLiteral(" from CLIENTE where CODCLIENTE = '00000001'");
    return valor("select NEGATIVADO" + onde).toString() + '|' +
           valor("select DATABAIXANEGATIVACAO" + onde).toDate().toString("yyyy-MM-dd") + '|' +
           valor("select CLIBLOQUEADO" + onde).toString();
  }

  std::unique_ptr<TClienteNegativadoSPCSerasa> quadro;
};

// The flag, the dates and "Baixar" (with its date) for the customer's flag
// and the user's right.
TEST_F(NegativacaoCliente, MostraFlagDatasEDireito)
{
  struct Caso {
    int negativado;
    bool direitoUsuario;
    const char* dataNegativacao;
    const char* dataBaixa;
    bool marcado, baixar;
    const char* textoNegativacao;
    const char* textoBaixa;
  };
  const Caso casos[] = {
    {1, true, "2026-03-10", nullptr, true, true, "10/03/2026", "//"},
    {1, false, "2026-03-10", nullptr, true, false, "10/03/2026", "//"},
    {0, true, "2025-01-05", "2025-06-30", false, false, "05/01/2025", "30/06/2025"},
    {0, false, nullptr, "2025-06-30", false, false, "//", "30/06/2025"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.negativado) + (c.direitoUsuario ? " com direito" : " sem direito"));
    executar("delete from CLIENTE");
    cliente(c.negativado, c.dataNegativacao, c.dataBaixa);
    direito(c.direitoUsuario);
    TClienteNegativadoSPCSerasa* q = carrega();
    EXPECT_EQ(q->rbtNegativadoSPCSerasa->isChecked(), c.marcado);
    EXPECT_FALSE(q->rbtNegativadoSPCSerasa->isEnabled());
    EXPECT_EQ(q->btnBaixar->isEnabled(), c.baixar);
    EXPECT_EQ(q->mskDataBaixa->isEnabled(), c.baixar);
    EXPECT_FALSE(q->mskDataNegativacao->isEnabled());
    EXPECT_EQ(q->mskDataNegativacao->text(), c.textoNegativacao);
    EXPECT_EQ(q->mskDataBaixa->text(), c.textoBaixa);
  }
}

// With no customer loaded (an empty code or no such customer) nothing is
// flagged and nothing can be written off.
TEST_F(NegativacaoCliente, SemClienteEstadoVazio)
{
  TClienteNegativadoSPCSerasa q;
  q.PCarregaCliente(QString());
  q.PCarregaCliente("99999999");
  EXPECT_FALSE(q.rbtNegativadoSPCSerasa->isChecked());
  EXPECT_FALSE(q.btnBaixar->isEnabled());
  EXPECT_EQ(q.mskDataNegativacao->text(), "//");
  EXPECT_FALSE(teste::podeClicar(q.btnBaixar));
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

// The write-off: the date checked and completed, the question, the flag
// cleared with the write-off date, the unblock question for a blocked
// customer, the save and the success.
TEST_F(NegativacaoCliente, BaixaComAsRespostasDoUsuario)
{
  const QString ano = QString::number(QDate::currentDate().year());
  struct Caso {
    const char* nome;
    const char* bloqueado;
    const char* data;
    QList<bool> respostas;
    QStringList mensagens;
    QString gravado;
  };
  const QString baixa = QString::fromUtf8("Deseja baixar a negativação do cliente?");
  const QString desbloqueio = QStringLiteral("O cliente encontra-se bloqueado.\rDeseja realizar o desbloqueio?");
  const QString sucesso = QStringLiteral("Baixa realizada com sucesso!");
  const Caso casos[] = {
    {"sem data", "N", "", {}, {QString::fromUtf8("Data da Baixa não pode ficar em branco. ")}, "1||N"},
    {"data invalida", "N", "31/02/2026", {}, {QString::fromUtf8("Data da Baixa inválida. ")}, "1||N"},
    {"nao baixa", "S", "15/03/2026", {false}, {baixa}, "1||S"},
    {"baixa sem desbloquear", "S", "15/03/2026", {true, false}, {baixa, desbloqueio, sucesso}, "0|2026-03-15|S"},
    {"baixa e desbloqueia", "S", "15/03/2026", {true, true}, {baixa, desbloqueio, sucesso}, "0|2026-03-15|N"},
    {"livre", "N", "15/03/2026", {true}, {baixa, sucesso}, "0|2026-03-15|N"},
    {"sem ano", "N", "15/03", {true}, {baixa, sucesso}, "0|" + ano + "-03-15|N"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("delete from CLIENTE");
    cliente(1, "2026-01-10", nullptr, c.bloqueado);
    TClienteNegativadoSPCSerasa* q = carrega();
    novasMensagens();
    for (bool r : c.respostas) mensagens->responder(r);
    q->mskDataBaixa->setText(QLatin1String(c.data));
    q->btnBaixar->click();
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(gravado(), c.gravado);
    const bool baixou = c.gravado.startsWith('0');
    EXPECT_EQ(q->rbtNegativadoSPCSerasa->isChecked(), !baixou);
    if (baixou) {
      EXPECT_FALSE(q->btnBaixar->isEnabled());
      EXPECT_EQ(q->mskDataBaixa->text(), QDate::fromString(c.gravado.section('|', 1, 1), "yyyy-MM-dd").toString("dd/MM/yyyy"));
    }
  }
}

// A failed save is reported, no success follows, and the frame shows the
// customer as stored (still flagged); nothing of the write-off is left in
// the database, whichever statement fails.
TEST_F(NegativacaoCliente, FalhaAoGravarInformaERecarrega)
{
  cliente(1, "2026-01-10", nullptr, "S");
  executar("insert into COMPCLIE (CODCLIENTE) values ('00000001')");
  TConexaoBanco* compartilhada = TConexao::get()->getConexao();
  TClienteNegativadoSPCSerasa* q = carrega();
  novasMensagens();
  mensagens->responder(true);
  mensagens->responder(true);
  q->mskDataBaixa->setText("15/03/2026");
  TInjecaoFalhas::armar(2, compartilhada);
  q->btnBaixar->click();
  TInjecaoFalhas::desarmar();
  ASSERT_TRUE(TInjecaoFalhas::disparou());
  EXPECT_TRUE(TInjecaoFalhas::comandoFalho().contains("CLIENTE")) << TInjecaoFalhas::comandoFalho().toStdString();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 3) << m.join('|').toStdString();
  EXPECT_TRUE(m[2].startsWith(QString::fromUtf8("Não foi possível baixar a negativação do cliente.\r"))) << m[2].toStdString();
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Erro);
  EXPECT_FALSE(m.contains("Baixa realizada com sucesso!"));
  EXPECT_EQ(gravado(), "1||S");
  EXPECT_TRUE(q->rbtNegativadoSPCSerasa->isChecked());
  EXPECT_TRUE(q->btnBaixar->isEnabled());
  EXPECT_EQ(q->Cliente()->GetClibloqueado(), "S");

  // Every statement and the commit in turn.
  teste::verificaFalhaEmCadaComando(
    conexao(), {"CLIENTE", "COMPCLIE"}, [&] { quadro->btnBaixar->click(); },
    [&] {
      carrega();
      mensagens->responder(true);
      mensagens->responder(true);
      quadro->mskDataBaixa->setText("15/03/2026");
    });
}

// In a host shown as a dialog, "Baixar" is the default button and closes it
// with OK after its questions, also when the answer is No.
TEST_F(NegativacaoCliente, DialogoAnfitriaoFechaComOk)
{
  cliente(1, "2026-01-10", nullptr);
  for (bool resposta : {false, true}) {
    SCOPED_TRACE(resposta);
    QDialog dialogo;
    auto* layout = new QVBoxLayout(&dialogo);
    auto* q = new TClienteNegativadoSPCSerasa(&dialogo);
    layout->addWidget(q);
    dialogo.show();
    q->PCarregaCliente("00000001");
    EXPECT_TRUE(q->btnBaixar->isDefault());
    mensagens->responder(resposta);
    q->mskDataBaixa->setText("15/03/2026");
    q->btnBaixar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(gravado(), resposta ? "0|2026-03-15|N" : "1||N");
  }
}

// The frame inside a bigger dialog (a page of it, as the customer history in
// the register or in the search): "Baixar" closes that dialog only when it is
// shown modally; a register merely shown stays open after the write-off.
TEST_F(NegativacaoCliente, DialogoMaiorSoFechaQuandoModal)
{
  for (bool modal : {false, true}) {
    SCOPED_TRACE(modal);
    executar("delete from CLIENTE");
    cliente(1, "2026-01-10", nullptr);
    QDialog dialogo;
    auto* layout = new QVBoxLayout(&dialogo);
    auto* pagina = new QWidget(&dialogo);
    layout->addWidget(pagina);
    auto* q = new TClienteNegativadoSPCSerasa(pagina);
    (new QVBoxLayout(pagina))->addWidget(q);
    dialogo.setModal(modal);
    dialogo.show();
    q->PCarregaCliente("00000001");
    mensagens->responder(true);
    q->mskDataBaixa->setText("15/03/2026");
    q->btnBaixar->click();
    EXPECT_EQ(dialogo.isVisible(), !modal);
    EXPECT_EQ(dialogo.result(), modal ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(gravado(), "0|2026-03-15|N");
  }
}
