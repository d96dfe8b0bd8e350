// The doctors register: its numbering, its checks and writes, the register
// window driven as the user does, and the name search.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UDestinoImpressaoTeste.h"
#include "UFormatoDicionario.h"
#include "reporting/textprint/UPrintFast.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UTexto.h"
#include "optics/medicos/UFormMedicos.h"
#include "registers/lugares/UCadCid.h"
#include "optics/medicos/UFormPesquisaMedicos.h"
#include "optics/medicos/UMedicoBO.h"
#include <QComboBox>
#include <QAbstractItemView>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class Medicos : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    executar("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)");
    executar("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP') "
             "matching (CODCIDADE)");
  }
  void medico(const QString& codigo, const QString& crm, const QString& nome)
  {
    executar("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) values ('" + codigo +
             "', '" + crm + "', '" + nome + "', 'RUA X', '01001000', 'CENTRO', '00001', 'SP')");
  }
  QString lista(const QString& sql) { return teste::linhasConsulta(conexao(), sql).join(','); }
  // Fills the window's fields of a new doctor.
  void preenche(const char* crm, const char* nome)
  {
    ed("CRM")->setText(QString::fromLatin1(crm));
    ed("Nome")->setText(QString::fromLatin1(nome));
    ed("Endereco")->setText(QStringLiteral("RUA DAS FLORES, 10"));
    ed("Cep")->setText(QStringLiteral("01001000"));
    ed("Bairro")->setText(QStringLiteral("CENTRO"));
    ed("Estado")->setText(QStringLiteral("SP"));
    ed("CodCidade")->setText(QStringLiteral("1"));
  }
};

} // namespace

// Both numberings, over numeric codes only, refused when full.
TEST_F(Medicos, NumeracaoUnicaOuPorFilial)
{
  TMedicoBO bo(conexao());
  const struct {
    int porFilial;
    QStringList existentes;
    const char* filial;
    const char* esperado; // "" when refused
  } casos[] = {
    {0, {}, "01", "00000001"},
    {1, {}, "01", "01000001"},
    {0, {"00000009", "00000003"}, "01", "00000010"},
    {0, {"00000009", "ABC"}, "01", "00000010"}, // a code that is no number is passed over
    {1, {"01000005", "02000009"}, "01", "01000006"},
    {1, {"01000005", "02000009"}, "02", "02000010"},
    {1, {"01999999"}, "01", ""},
    {0, {"99999999"}, "01", ""},
  };
  for (const auto& c : casos) {
    executar("delete from MEDICO");
    executar("update PARACAD set CODMEDICOEMP = " + QString::number(c.porFilial));
    int crm = 1;
    for (const QString& codigo : c.existentes) medico(codigo, QString::number(crm++), "M" + codigo);
    QString obtido;
    const QString erro = mensagemDe([&] { obtido = bo.FProximoCodigo(QString::fromLatin1(c.filial)); });
    if (*c.esperado) {
      EXPECT_EQ(obtido, QString::fromLatin1(c.esperado)) << c.existentes.join(',').toStdString();
    } else {
      EXPECT_EQ(erro, msgmedico::kCodigosEsgotados) << c.existentes.join(',').toStdString();
    }
  }
}

TEST_F(Medicos, ChecagensDoBO)
{
  TMedicoBO bo(conexao());
  medico("00000001", "12345", "DR A");
  EXPECT_TRUE(bo.FCrmEmUso("12345"));
  EXPECT_FALSE(bo.FCrmEmUso("12345", "00000001")); // the doctor's own CRM on alteration
  EXPECT_FALSE(bo.FCrmEmUso("54321"));
  const struct {
    const char* estado;
    const char* cidade;
    QString msgEstado, msgCidade;
  } casos[] = {
    {"SP", "1", QString(), QString()},
    {"", "1", msgmedico::kEstadoBranco, msgmedico::kCidadeNaoCadastrada},
    {"RJ", "1", msgmedico::kEstadoNaoCadastrado, msgmedico::kCidadeNaoCadastrada},
    {"S'", "1", msgmedico::kEstadoInvalido, msgmedico::kCidadeNaoCadastrada},
    {"SP", "", QString(), msgmedico::kCidadeBranco},
    {"SP", "1'", QString(), msgmedico::kCidadeInvalida},
    {"SP", "00002", QString(), msgmedico::kCidadeNaoCadastrada},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(bo.FValidaEstado(c.estado), c.msgEstado) << c.estado;
    EXPECT_EQ(bo.FValidaCidade(c.estado, c.cidade), c.msgCidade) << c.estado << c.cidade;
  }
  EXPECT_EQ(TMedicoBO::FCodigoCompleto("25"), "00000025");
}

TEST_F(Medicos, JanelaIncluiAlteraEExclui)
{
  auto* j = abre<TFormMedicos>([] { return new TFormMedicos(); });
  EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Cadastro de Médicos"));
  // An empty register refuses what needs a doctor.
  const struct {
    const char* botao;
    const char* verbo;
  } vazios[] = {{"BtAlt", "alterar"}, {"BtExc", "excluir"}, {"BtCons", "consultar"}, {"BtPesq", "pesquisar"},
                {"BtLista", "listar"}};
  for (const auto& v : vazios) {
    bt(v.botao)->click();
    EXPECT_EQ(ultimaMensagem(), "Nenhum registro para " + QString::fromLatin1(v.verbo) + ".") << v.botao;
  }
  bt("BtInc")->click();
  EXPECT_EQ(ed("Codigo")->text(), "00000001");
  EXPECT_FALSE(ed("Codigo")->isEnabled());
  // Each check stops Ok with its message; nothing is written.
  const struct {
    const char* campo;
    const char* valor;
    QString mensagem;
  } checagens[] = {
    {"CRM", "", QStringLiteral("O campo CRM não pode ficar em branco.")},
    {"Nome", "", QStringLiteral("O campo nome não pode ficar em branco.")},
    {"Endereco", "", QString::fromUtf8("O campo endereço não pode ficar em branco.")},
    {"Cep", "0100100", msgmedico::kCepInvalido},
    {"Bairro", "", QStringLiteral("O campo bairro não pode ficar em branco.")},
    {"Estado", "", msgmedico::kEstadoBranco},
    {"Estado", "RJ", msgmedico::kEstadoNaoCadastrado},
    {"CodCidade", "7", msgmedico::kCidadeNaoCadastrada},
  };
  for (const auto& c : checagens) {
    preenche("11111", "DR NOVO");
    ed(c.campo)->setText(QString::fromLatin1(c.valor));
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), c.mensagem) << c.campo;
  }
  EXPECT_EQ(contagem("select count(*) from MEDICO"), 0);
  // The postal code's address fills the fields.
  executar("insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, UF, CIDADE) values ('01310100', 'AV', 'PAULISTA', "
           "'BELA VISTA', 'SP', 'SAO PAULO')");
  for (const char* campo : {"Endereco", "Bairro", "Estado", "CodCidade"}) ed(campo)->clear();
  ed("Cep")->setText(QStringLiteral("01310100"));
  bt("BtCep")->click();
  EXPECT_EQ(ed("Endereco")->text(), "AV. PAULISTA");
  EXPECT_EQ(ed("Bairro")->text(), "BELA VISTA");
  EXPECT_EQ(ed("CodCidade")->text(), "00001");
  ed("Cep")->setText(QStringLiteral("99999999"));
  bt("BtCep")->click();
  EXPECT_EQ(ultimaMensagem(), msgmedico::kCepNaoEncontrado);
  // The city button opens the cities register once.
  bt("BtCidade")->click();
  bt("BtCidade")->click();
  EXPECT_EQ(j->findChildren<TCadCid*>().size(), 1);
  delete j->findChild<TCadCid*>();
  preenche("11111", "dr novo");
  ed("Telefone")->setText(QStringLiteral("(11) 3333-4444"));
  bt("BtOk")->click();
  EXPECT_EQ(lista("select CODIGO || '|' || CRM || '|' || NOME || '|' || CEP || '|' || TELEFONE || '|' || CODCIDADE "
                  "from MEDICO"),
            "00000001|11111|DR NOVO|01001000|1133334444|00001");
  // Still in inclusion, with the next code.
  EXPECT_EQ(ed("Codigo")->text(), "00000002");
  preenche("11111", "DR REPETIDO");
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), msgmedico::kCrmCadastrado);
  EXPECT_TRUE(ed("CRM")->text().isEmpty());
  preenche("22222", "DR DOIS");
  bt("BtOk")->click();
  preenche("33333", "DR TRES");
  bt("BtOk")->click();
  EXPECT_EQ(contagem("select count(*) from MEDICO"), 3);
  bt("BtCancelar")->click();

  // Consultation of a code typed short, then alteration keeping the own CRM.
  bt("BtCons")->click();
  saiCom(ed("Codigo"), QStringLiteral("2"));
  EXPECT_EQ(ed("Codigo")->text(), "00000002");
  EXPECT_EQ(ed("Nome")->text(), "DR DOIS");
  bt("BtAlt")->click();
  ed("Clinica")->setText(QStringLiteral("CLINICA DOIS"));
  bt("BtOk")->click();
  EXPECT_EQ(valor("select CLINICA from MEDICO where CODIGO = '00000002'").toString(), "CLINICA DOIS");
  bt("BtAlt")->click();
  ed("CRM")->setText(QStringLiteral("33333"));
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), msgmedico::kCrmCadastrado);
  bt("BtCancelar")->click();

  // A doctor named on a prescription is kept, with the reason (the database
  // has no foreign key where the program runs with offline integration).
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'PACIENTE')");
  executar("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, CODPEDIDO, TIPOPEDIDO, NUMRECEITA, "
           "CODCLIENTE, CODMEDICO) values ('1', '01', '000001', '55', 1, '00000001', '00000003')");
  bt("BtCons")->click();
  saiCom(ed("Codigo"), QStringLiteral("3"));
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(contagem("select count(*) from MEDICO where CODIGO = '00000003'"), 1);
  EXPECT_EQ(ultimaMensagem(), msgmedico::kErroExclusao + '\n' + msgmedico::kEmReceita);
  bt("BtCancelar")->click();

  // Deleting a doctor in the middle shows the next one by code.
  bt("BtCons")->click();
  saiCom(ed("Codigo"), QStringLiteral("2"));
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(contagem("select count(*) from MEDICO where CODIGO = '00000002'"), 0);
  EXPECT_EQ(ed("Codigo")->text(), "00000003");
}

TEST_F(Medicos, PesquisaPeloInicioDoNome)
{
  medico("00000001", "11111", "ANA LIMA");
  medico("00000002", "22222", "ANTONIO REIS");
  medico("00000003", "33333", "BRUNO COSTA");
  TFormPesquisaMedicos d(conexao());
  auto* nome = d.findChild<QLineEdit*>(QStringLiteral("EdNome"));
  auto* grade = d.findChild<QTableWidget*>(QStringLiteral("Grade"));
  const struct {
    const char* texto;
    int linhas;
  } casos[] = {{"AN", 2}, {"", 3}, {"B", 1}, {"Z", 0}, {"%", 0}, {"' OR 1=1", 0}};
  for (const auto& c : casos) {
    nome->setText(QString::fromLatin1(c.texto));
    d.PPesquisa();
    EXPECT_EQ(grade->rowCount(), c.linhas) << c.texto;
  }
  EXPECT_EQ(ultimaMensagem(), msgmedico::kNenhumEncontrado);

  // From the register: F8's dialog hands back the chosen doctor, shown for browsing.
  auto* j = abre<TFormMedicos>([] { return new TFormMedicos(); });
  TExecutorModal::setExecutor([](QDialog* dlg) {
    auto* pesquisa = static_cast<TFormPesquisaMedicos*>(dlg);
    pesquisa->show();
    auto* nome = pesquisa->findChild<QLineEdit*>(QStringLiteral("EdNome"));
    QTest::keyClicks(nome, QStringLiteral("ANT"));
    QTest::keyClick(nome, Qt::Key_Return);
    teste::clica(pesquisa, "BtOk");
    return pesquisa->result();
  });
  bt("BtPesq")->click();
  EXPECT_EQ(ed("Codigo")->text(), "00000002");
  EXPECT_EQ(ed("Nome")->text(), "ANTONIO REIS");
  EXPECT_TRUE(bt("BtProximo")->isEnabled());
  bt("BtProximo")->click();
  EXPECT_EQ(ed("Codigo")->text(), "00000003");
  bt("BtCancelar")->click();

  // The list: every doctor by name, code, CRM and phone in their columns.
  auto* motor = j->findChild<TPrintFast*>(QStringLiteral("PFormMedicos"));
  ASSERT_NE(motor, nullptr);
  motor->ForcarGuardarConteudo = true;
  int destinos = 0;
  TExecutorModal::setExecutor(
    [&](QDialog* dlg) { return teste::respondeDestino(dlg, QStringLiteral("BtVisualizar"), destinos); });
  bt("BtLista")->click();
  EXPECT_EQ(destinos, 1);
  const QStringList linhas = motor->ConteudoGuardado().filter(QStringLiteral("000000"));
  ASSERT_EQ(linhas.size(), 3) << motor->ConteudoGuardado().join('\n').toStdString();
  // The eight-digit code runs past the name's column 7: the name follows it.
  EXPECT_TRUE(linhas[0].contains(QStringLiteral("00000001ANA LIMA")));
  EXPECT_GE(linhas[1].indexOf(QStringLiteral("22222")) - linhas[1].indexOf(QStringLiteral("00000002")), 70);
  EXPECT_TRUE(linhas[2].contains(QStringLiteral("00000003BRUNO COSTA")));
}

// The phone shows bare digits while it is typed into and its format once left;
// inclusion hints F9 in the status bar; the up arrow leaves the city list only
// while it is closed.
TEST_F(Medicos, TelefoneDicaEListaDeCidades)
{
  executar("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'CAMPINAS', 'SP') "
           "matching (CODCIDADE)");
  auto* j = abre<TFormMedicos>([] { return new TFormMedicos(); });
  auto* dica = j->findChild<QLabel*>(QStringLiteral("DicaStatus"));
  ASSERT_NE(dica, nullptr);
  EXPECT_FALSE(dica->isVisible());
  bt("BtInc")->click();
  EXPECT_TRUE(dica->isVisible());
  EXPECT_EQ(dica->text(), QString::fromUtf8("*** Para procurar o endereço pelo CEP - Tecle F9 ***"));

  const struct {
    const char* digitado;
    const char* formatado;
  } telefones[] = {{"(11) 3333-4444", "(11)3333-4444"}, {"11987654321", "(11)98765-4321"}, {"", ""}};
  for (const auto& t : telefones) {
    QLineEdit* fone = ed("Telefone");
    fone->setFocus();
    processa();
    fone->setText(QString::fromLatin1(t.digitado));
    ed("Endereco")->setFocus();
    processa();
    EXPECT_EQ(fone->text(), QString::fromLatin1(t.formatado)) << t.digitado;
    fone->setFocus();
    processa();
    EXPECT_EQ(fone->text(), FExtraiDigitos(QString::fromLatin1(t.digitado))) << t.digitado;
  }

  // F9 goes to the postal code and the hint stays through the inclusion.
  tecla(Qt::Key_F9);
  EXPECT_EQ(foco(), ed("Cep"));
  preenche("11111", "DR NOVO");
  bt("BtOk")->click();
  EXPECT_EQ(contagem("select count(*) from MEDICO"), 1);
  EXPECT_EQ(dica->text(), msgmedico::kDicaCep);

  // The city list: up moves to the previous control when closed, and within
  // the list when it is dropped down.
  ed("Estado")->setText(QStringLiteral("SP"));
  auto* cidades = j->findChild<QComboBox*>(QStringLiteral("CbCidade"));
  ASSERT_NE(cidades, nullptr);
  saiCom(ed("Estado"), QStringLiteral("SP"));
  ASSERT_EQ(cidades->count(), 2);
  cidades->setFocus();
  processa();
  tecla(Qt::Key_Up);
  processa();
  EXPECT_NE(foco(), cidades);
  cidades->setFocus();
  cidades->setCurrentIndex(1);
  processa();
  cidades->showPopup();
  processa();
  ASSERT_TRUE(cidades->view()->isVisible());
  tecla(Qt::Key_Up);
  processa();
  EXPECT_TRUE(cidades->view()->isVisible());
  EXPECT_EQ(cidades->view()->currentIndex().row(), 0);
  EXPECT_EQ(j->focusWidget(), cidades);
  cidades->hidePopup();

  // Every other mode clears the hint, and so does Cancel.
  bt("BtCancelar")->click();
  EXPECT_TRUE(dica->text().isEmpty());
  EXPECT_FALSE(dica->isVisible());
  bt("BtCons")->click();
  EXPECT_TRUE(dica->text().isEmpty());
}
