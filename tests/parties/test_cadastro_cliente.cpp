// The customer register window driven offscreen on a real database: the
// walk-in customer of a fresh database, the buttons each access level, the
// registered company and the offline rule leave, who may deactivate
// customers, the tabs and free fields the parameters shape, and the modes
// the buttons and keys start.
#include "UCadClieTeste.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "parties/URegistroJanelasParties.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/UFCadClie.h"
#include "registers/master/UFrmCadastro.h"
#include "ui_UFCadClie.h"
#include <QCheckBox>
#include <QScopedValueRollback>
#include <QLabel>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList kBotoesCadClie = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"};

TEST_F(CadastroCliente, BancoNovoGanhaOClienteAvulsoUmaVez)
{
  executar("delete from CLIENTE");
  abreClie();
  EXPECT_EQ(valor("select NOME || '|' || NOMEFANTASIA || '|' || ENDERECO || '|' || BAIRRO || '|' || ESTADO || '|' || "
                  "PESSOA_FJ from CLIENTE where CODCLIENTE = '00000000'")
              .toString(),
            "CLIENTE AVULSO|CLIENTE AVULSO|RUA|BAIRRO|MG|F");
  fecha();
  abreClie();
  EXPECT_EQ(contagem("select count(*) from CLIENTE"), 1);
}

TEST_F(CadastroCliente, NaCatalogoUmaJanelaSo)
{
  PRegistraJanelasParties();
  ASSERT_TRUE(TCatalogoJanelas::existe("FCadClie"));
  QWidget* primeira = TCatalogoJanelas::abrir("FCadClie");
  janela = primeira;
  EXPECT_EQ(TCatalogoJanelas::abrir("FCadClie"), primeira);
  EXPECT_EQ(primeira->windowTitle(), "Cadastro de Clientes");
  EXPECT_EQ(u()->PageCliente->count(), 9);
}

// The idle state by the screen level, the registered company and the
// listing right: the mode buttons, "&Lista", the focus, and what F2 to F4 start.
struct TCasoNivelClie {
  const char* nivel;
  const char* empresa;
  bool listaPermitida;
  QStringList habilitados;
  const char* foco;
};

class NivelCadClie : public CadastroCliente, public ::testing::WithParamInterface<TCasoNivelClie> {};

TEST_P(NivelCadClie, BotoesETeclas)
{
  nivel = GetParam().nivel;
  RazaoEmpresa = GetParam().empresa;
  PRegistraJanelasParties();  // the selection window "&Lista" opens
  // Once some user holds the listing right, only those who hold it may list.
  if (!GetParam().listaPermitida)
    executar("insert into CADUSUA (USUARIO, ATIVO, PERMISSAOLISTACLIENTES) values ('LISTADOR', 'S', 1)");
  abreClie();
  EXPECT_EQ(habilitados(kBotoesCadClie + QStringList{"BtLista"}), GetParam().habilitados);
  EXPECT_TRUE(niveisPedidos.contains("FCADCLIE"));
  EXPECT_EQ(foco(), bt(GetParam().foco));
  for (const char* b : {"BtCancelar", "BtOk", "BtImprimir", "BtProximo", "BtAnterior", "BtImportar"})
    EXPECT_FALSE(bt(b)->isEnabled()) << b;
  EXPECT_TRUE(u()->BtProcura->isEnabled());
  EXPECT_TRUE(u()->BtEtiqueta->isEnabled());
  // F2 to F4 start only what the level allows.
  j()->setFocus();
  for (int t : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) tecla(t);
  EXPECT_EQ(j()->Opcao(), GetParam().habilitados.contains("BtInc") ? "I" : "");
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, NivelCadClie,
  ::testing::Values(
    TCasoNivelClie{"4", "ALFA LTDA", true, {"BtInc", "BtCons", "BtPesq", "BtLista"}, "BtInc"},
    TCasoNivelClie{"4", "ALFA LTDA", false, {"BtInc", "BtCons", "BtPesq"}, "BtInc"},
    TCasoNivelClie{"3", "QWT SISTEMAS", true, kBotoesCadClie + QStringList{"BtLista"}, "BtInc"},
    TCasoNivelClie{"3", "ALFA LTDA", false, kBotoesCadClie, "BtInc"},
    TCasoNivelClie{"2", "ALFA LTDA", true, {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}, "BtInc"},
    TCasoNivelClie{"2", "qwt sistemas", true, {"BtInc", "BtCons", "BtPesq", "BtLista"}, "BtInc"},
    TCasoNivelClie{"2", "QWTX", true, {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}, "BtInc"},
    TCasoNivelClie{"1", "ALFA LTDA", true, {"BtCons", "BtPesq"}, "BtCons"}));

// On a branch database of an offline installation only "S" (codes by branch)
// and "E" keep inclusion, alteration and deletion when idle. Once a customer
// is on screen, "E" takes its alteration and deletion away and "S" its
// deletion when it belongs to another branch; a deletion chosen in the search
// grid or by the code typed is then cancelled with the reason.
TEST_F(CadastroCliente, BaseOfflinePorNumeracao)
{
  executar("recreate table PARAWEB (CLIENTESERVIDOR varchar(20))");
  executar("insert into PARAWEB values ('CLIENTE')");
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('01000001', 'DA FILIAL')");
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('02000001', 'DE OUTRA FILIAL')");
  struct TCaso {
    const char* numeracao;
    QStringList ocioso;
    const char* codigo;       // consulted; "" for none
    QStringList naConsulta;   // BtAlt and BtExc with it on screen
    const char* exclusao;     // the message of a deletion chosen in the grid; "" when it goes on
  };
  const TCaso casos[] = {
    {"", {"BtCons", "BtPesq"}, "", {}, ""},
    {"M", {"BtCons", "BtPesq"}, "", {}, ""},
    {"S", kBotoesCadClie, "01000001", {"BtAlt", "BtExc"}, ""},
    {"S", kBotoesCadClie, "02000001", {"BtAlt"}, "Não é possível excluir este cliente pois o mesmo não pertence a esta filial."},
    {"E", kBotoesCadClie, "01000001", {}, "Não é possível excluir este cliente pois existe integração offline e o mesmo só "
                                         "poderá ser excluído no servidor."},
  };
  for (const TCaso& c : casos) {
    executar(QString("update PARACAD set CODCLIENTEEMP = '%1'").arg(c.numeracao));
    abreClie();
    EXPECT_EQ(habilitados(kBotoesCadClie), c.ocioso) << c.numeracao;
    if (*c.codigo) {
      bt("BtCons")->click();
      saiCom(u()->CodCliente, c.codigo);
      EXPECT_EQ(u()->CodCliente->text(), c.codigo);
      EXPECT_EQ(habilitados({"BtAlt", "BtExc"}), c.naConsulta) << c.numeracao << c.codigo;
      bt("BtCancelar")->click();
      if (*c.exclusao) {
        // A CNPJ/CPF of two customers opens the grid for the deletion.
        executar(QString("update CLIENTE set CGCCPF = '12345678909' where CODCLIENTE in ('%1', '00000000')").arg(c.codigo));
        (void)novasMensagens();
        bt("BtExc")->click();
        saiCom(u()->CGCCPF, "12345678909");
        ASSERT_TRUE(u()->GridCliente->isVisible()) << c.numeracao;
        EXPECT_EQ(foco(), u()->GridCliente);
        tecla(Qt::Key_Return);
        EXPECT_EQ(novasMensagens().last(), QString::fromUtf8(c.exclusao));
        EXPECT_EQ(j()->Opcao(), "");
        EXPECT_EQ(contagem("select count(*) from CLIENTE"), 3);
        executar("update CLIENTE set CGCCPF = null");
        // The code typed in Exclusão meets the same rule.
        bt("BtExc")->click();
        saiCom(u()->CodCliente, c.codigo);
        ASSERT_FALSE(novasMensagens().isEmpty()) << c.numeracao;
        EXPECT_EQ(j()->Opcao(), "");
        EXPECT_EQ(contagem("select count(*) from CLIENTE"), 3);
      }
    }
    fecha();
  }
}

TEST_F(CadastroCliente, QuemPodeDesativar)
{
  executar("insert into CADUSUA (USUARIO, GERENTE, ALFA) values ('GERTOTAL', 'S', '97386')");
  executar("insert into CADUSUA (USUARIO, GERENTE, ALFA) values ('NAOGER', 'N', '97386')");
  executar("insert into CADUSUA (USUARIO, GERENTE, ALFA) values ('GERMOD', 'S', '')");
  executar("insert into ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) values ('GERMOD', 'PAG', 1)");
  executar("insert into CADUSUA (USUARIO, GERENTE, ALFA) values ('GERPERS', 'S', '')");
  executar("insert into ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) values ('GERPERS', 'PAG', 2)");
  executar("insert into ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) values ('GERPERS', 'PAG', 'CLIENTE', 3)");
  executar("insert into CADUSUA (USUARIO, GERENTE, ALFA) values ('GERNIV2', 'S', '')");
  executar("insert into ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) values ('GERNIV2', 'PAG', 2)");
  executar("insert into ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) values ('GERNIV2', 'PAG', 'CLIENTE', 2)");
  executar("insert into CADUSUA (USUARIO, GERENTE, ALFA) values ('O''BRIEN', 'S', '97386')");
  const std::pair<const char*, bool> casos[] = {{"MESTRE", true},   {"ADMIN", true},    {"GERTOTAL", true},
                                                {"NAOGER", false},  {"GERMOD", true},   {"GERPERS", true},
                                                {"GERNIV2", false}, {"O'BRIEN", true},  {"' OR ''='", false},
                                                {"NINGUEM", false}};
  for (const auto& [usuario, pode] : casos) EXPECT_EQ(TFCadClie::FUsuarioPodeDesativar(usuario), pode) << usuario;
}

TEST_F(CadastroCliente, AbasECamposPelosParametros)
{
  abreClie();
  // No card columns, no optical data, no pesticides, no free fields.
  EXPECT_FALSE(j()->CartoesDisponiveis());
  EXPECT_FALSE(abaVisivel(u()->Cartoes));
  EXPECT_FALSE(abaVisivel(u()->DadosOftalmologicos));
  EXPECT_FALSE(abaVisivel(u()->TabProdRural));
  EXPECT_FALSE(abaVisivel(u()->CampPes));
  EXPECT_TRUE(abaVisivel(u()->Historico));
  fecha();

  executar("alter table CLIENTE add CARTAO1 varchar(20)");
  executar("update PARACAD set CAMPOLIVRECLIE2 = 'Time', CAMPOLIVRECLIE10 = 'Placa', DADOSOFTALMOLOGICOSCLI = 'S', "
           "GRAVARRECEITAS = 'C'");
  executar("delete from PARAFAT");
  executar("insert into PARAFAT (VENDEAGROTOXICOS) values ('S')");
  abreClie();
  EXPECT_TRUE(j()->CartoesDisponiveis());
  EXPECT_TRUE(abaVisivel(u()->Cartoes));
  EXPECT_TRUE(abaVisivel(u()->DadosOftalmologicos));
  EXPECT_TRUE(abaVisivel(u()->TabProdRural));
  EXPECT_TRUE(abaVisivel(u()->CampPes));
  EXPECT_EQ(u()->CampoLivre2->text(), "Time");
  EXPECT_EQ(u()->CampoLivre10->text(), "Placa");
  EXPECT_FALSE(u()->EdCampoLivre1->isVisibleTo(u()->CampPes));
  EXPECT_TRUE(u()->EdCampoLivre2->isVisibleTo(u()->CampPes));
}

// The captions of the window that name its address groups and buttons.
TEST_F(CadastroCliente, TextosDaJanela)
{
  abreClie();
  const std::pair<QString, QString> textos[] = {
    {u()->gbCob->title(), QString::fromUtf8("Endereço de Cobrança")},
    {u()->gbEnt->title(), QString::fromUtf8("Endereço de Entrega (Padrão)")},
    {u()->gbEnderecoNfe->title(), QString::fromUtf8("Endereço Nota Fiscal Eletrônica")},
    {u()->BtIncPrazoForma->text(), QString::fromUtf8("Co&nd. e Formas de Pag.")},
  };
  for (const auto& [visto, esperado] : textos) EXPECT_EQ(visto, esperado);
}

TEST_F(CadastroCliente, ModosPelosBotoesECancelamento)
{
  const QScopedValueRollback<QString> movimento(DataMovAtual, QStringLiteral("10/01/2024"));
  abreClie();
  // Fields and buttons a mode turns on: inclusion makes the code when saving
  // and starts at the CNPJ/CPF; alteration, deletion and consultation first
  // choose the customer by its code or CNPJ/CPF.
  const QStringList campos = {"CodCliente", "CGCCPF", "Nome", "CliBloqueado", "Desativado", "btnRecuperaCPFCNPJ",
                              "BtImportar", "BtImprimir", "btCopiaDados", "BtCadDigitais", "Dt_ValCad"};
  const auto ligados = [&] {
    QStringList r;
    for (const QString& n : campos) {
      auto* w = janela->findChild<QWidget*>(n);
      if (w && w->isEnabled()) r << n;
    }
    return r;
  };
  struct TCaso {
    const char* botao;
    const char* opcao;
    const char* status;
    bool ok;
    QStringList ligados;
    const char* foco;
    const char* dica;  // nullptr: the hint of the field focused
  };
  const char* dicaF7 = "Para procurar pelo CNPJ/CPF tecle F7";
  for (const TCaso& c :
       {TCaso{"BtInc", "I", "Inclusão", true,
              {"CGCCPF", "Nome", "CliBloqueado", "btnRecuperaCPFCNPJ", "BtImportar", "btCopiaDados", "BtCadDigitais",
               "Dt_ValCad"},
              "CGCCPF", nullptr},
        TCaso{"BtAlt", "A", "Alteração", true, {"CodCliente", "CGCCPF", "btnRecuperaCPFCNPJ", "BtCadDigitais", "Dt_ValCad"},
              "CodCliente", dicaF7},
        TCaso{"BtExc", "E", "Exclusão", true, {"CodCliente", "CGCCPF"}, "CodCliente", dicaF7},
        TCaso{"BtCons", "C", "Consulta", false, {"CodCliente", "CGCCPF"}, "CodCliente", dicaF7}}) {
    bt(c.botao)->click();
    EXPECT_EQ(j()->Opcao(), c.opcao);
    EXPECT_EQ(j()->statusTexto(), QString::fromUtf8(c.status));
    if (c.dica) EXPECT_EQ(j()->dicaTexto(), c.dica) << c.botao;
    EXPECT_EQ(u()->BtOk->isEnabled(), c.ok) << c.botao;
    EXPECT_EQ(habilitados(kBotoesCadClie + QStringList{"BtLista", "BtProcura", "BtEtiqueta", "BtAnterior", "BtProximo"}),
              QStringList());
    EXPECT_EQ(ligados(), c.ligados) << c.botao;
    EXPECT_EQ(foco(), janela->findChild<QWidget*>(c.foco)) << c.botao;
    EXPECT_EQ(u()->PageCliente->currentWidget(), u()->DadInic);
    EXPECT_TRUE(u()->BtCancelar->isEnabled());
    if (QByteArray(c.opcao) == "I") EXPECT_EQ(u()->Dt_Cadastro->text(), "10/01/2024");
    const bool editando = QByteArray(c.opcao) == "I" || QByteArray(c.opcao) == "A";
    if (editando) mensagens->responder(true);  // abandon the inclusion or alteration
    bt("BtCancelar")->click();
    EXPECT_EQ(novasMensagens().size(), editando ? 1 : 0) << c.botao;
    EXPECT_EQ(j()->Opcao(), "");
    EXPECT_EQ(j()->statusTexto(), "");
    EXPECT_EQ(habilitados(kBotoesCadClie), kBotoesCadClie);
    EXPECT_EQ(ligados(), QStringList()) << c.botao;
  }
  // An inclusion kept when the question is answered No.
  bt("BtInc")->click();
  u()->Nome->setText("MARIA");
  mensagens->responder(false);
  bt("BtCancelar")->click();
  EXPECT_EQ(novasMensagens().last(), QString::fromUtf8("Deseja realmente abortar esta operação?"));
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(u()->Nome->text(), "MARIA");
  // Closing asks the same: No keeps the window and the inclusion.
  ASSERT_TRUE(u()->BtSair->isVisible() && u()->BtSair->isEnabled());
  mensagens->responder(false);
  bt("BtSair")->click();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Deseja realmente abortar esta operação?")});
  ASSERT_FALSE(janela.isNull());
  EXPECT_TRUE(j()->isVisible());
  EXPECT_EQ(j()->Opcao(), "I");
  mensagens->responder(true);
  bt("BtSair")->click();
  processa();
  EXPECT_EQ(novasMensagens().size(), 1);
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

TEST_F(CadastroCliente, NovosClientesBloqueadosPeloParametro)
{
  executar("update PARACAD set BLOQCLIAOCADASTRAR = 'S'");
  abreClie();
  EXPECT_FALSE(u()->CliBloqueado->isChecked());
  bt("BtInc")->click();
  EXPECT_TRUE(u()->CliBloqueado->isChecked());
}

// A seeded customer shown field by field, with the edge cases of the
// person type, the blocked and inactive marks, the placeholder birth date,
// the cell operator and the ledger accounts per branch.
struct TCasoMostraClie {
  const char* nome;
  const char* colunas;  // PESSOA_FJ, CGCCPF, ATIVO, CLIBLOQUEADO, DT_NASCIMENTO, CODOPCEL
  const char* tipo;
  const char* cgcExibido;
  const char* marca;  // "" when the mark is hidden
  bool desativado;
  const char* nascimento;
  const char* operadora;
};

class MostraCadClie : public CadastroCliente, public ::testing::WithParamInterface<TCasoMostraClie> {};

TEST_P(MostraCadClie, CasosDaExibicao)
{
  const TCasoMostraClie& c = GetParam();
  executar(QString("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, ATIVO, CLIBLOQUEADO, DT_NASCIMENTO, "
                   "CODOPCEL) values ('00000031', 'JOSE DA SILVA', %1)")
             .arg(c.colunas));
  abreClie();
  bt("BtCons")->click();
  saiCom(u()->CodCliente, "31");
  EXPECT_EQ(j()->CodigoAExibir(), "00000031");
  EXPECT_EQ(u()->CodCliente->text(), "00000031");
  EXPECT_EQ(u()->CodTipoPes->text(), c.tipo);
  EXPECT_EQ(u()->CGCCPF->displayText(), c.cgcExibido);
  EXPECT_EQ(u()->Ativo->isVisibleTo(j()), *c.marca != 0);
  if (*c.marca) EXPECT_EQ(u()->Ativo->text(), c.marca);
  EXPECT_EQ(u()->Desativado->isChecked(), c.desativado);
  EXPECT_EQ(u()->Desativado->styleSheet().contains("red"), c.desativado);
  EXPECT_EQ(u()->Dt_Nascimento->text(), c.nascimento);
  EXPECT_EQ(u()->CodOpCel->text(), c.operadora);
  // Browsing: the neighbours and the print are on, OK is off.
  EXPECT_TRUE(u()->BtProximo->isEnabled());
  EXPECT_TRUE(u()->BtAnterior->isEnabled());
  EXPECT_FALSE(u()->BtOk->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, MostraCadClie,
  ::testing::Values(
    TCasoMostraClie{"JuridicaComOnzeDigitos", "'J', '123.456.789-09', 'S', 'N', '1980-05-17', 5", "F", "123.456.789-09", "",
                    false, "17/05/1980", "005"},
    TCasoMostraClie{"SemTipoComQuatorze", "'', '11222333000181', 'S', 'S', '1889-12-30', 0", "J", "11.222.333/0001-81",
                    "(Bloqueado)", false, "//", ""},
    TCasoMostraClie{"FisicaComQuatorze", "'F', '11222333000181', 'N', 'N', null, null", "F", "112.223.330-00",
                    "(Desativado)", true, "//", ""},
    TCasoMostraClie{"BloqueadoEDesativado", "'J', '11.222.333/0001-81', 'N', 'S', null, 12", "J", "11.222.333/0001-81",
                    "(Bloq./Desat.)", true, "//", "012"}),
  [](const auto& info) { return std::string(info.param.nome); });

// The stored cities shown in the lists of their groups (the NF-e group's
// list is that of its own state), and the city codes left disabled.
TEST_F(CadastroCliente, CidadesDosGruposNaExibicao)
{
  insereCidadesSP();
  executar("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)");
  executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('04000', 'UBERABA', 'MG', '3170107')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, ESTADOCOB, CODCIDADECOB, ESTADOENT, CODCIDADEENT) "
           "values ('00000032', 'CARLA', 'SP', '03509', 'SP', '03510', 'MG', '04000')");
  executar("insert into COMPCLIE (CODCLIENTE, ESTADONFE, CODCIDADENFE) values ('00000032', 'MG', '04000')");
  abreClie();
  bt("BtCons")->click();
  saiCom(u()->CodCliente, "32");
  ASSERT_EQ(u()->Nome->text(), "CARLA");
  EXPECT_EQ(u()->MostraCidade->currentText(), "CAMPINAS");
  EXPECT_EQ(u()->MostraCidadeCob->currentText(), "SEM CODIGO");
  EXPECT_EQ(u()->MostraCidadeEnt->currentText(), "UBERABA");
  EXPECT_EQ(u()->cmbMostraCidadeNfe->currentText(), "UBERABA");
  for (QLineEdit* e : {u()->CodCidade, u()->CodCidadeCob, u()->CodCidadeEnt, u()->CodCidadePR, u()->CodCidadeProp})
    EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(CadastroCliente, ContasPorFilialECodigoInexistente)
{
  executar("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS DO NORTE') matching (CODEMPRESA)");
  executar("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'TERCEIRA') matching (CODEMPRESA)");
  executar("insert into CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) values (10, '1.1.03', '01', "
           "'CLIENTES', 'A')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, EMAIL) values ('00000040', 'ANA', 'ana@exemplo.com.br')");
  executar("insert into COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('01', '00000040', 10)");
  executar("insert into COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('02', '00000040', 77)");
  abreClie();
  bt("BtCons")->click();
  saiCom(u()->CodCliente, "40");
  QStringList linhas;
  for (int i = 0; i < u()->GridContas->rowCount(); ++i)
    linhas << u()->GridContas->item(i, 0)->text() + "|" + u()->GridContas->item(i, 1)->text() + "|" +
                u()->GridContas->item(i, 2)->text();
  EXPECT_EQ(linhas, (QStringList{"01 - FILIAL UM|10|CLIENTES", "02 - FILIAL DOI|77|?????????????????????????",
                                 "03 - TERCEIRA||"}));
  EXPECT_EQ(u()->CtCtBred->text(), "10");
  EXPECT_EQ(u()->pnlHintEmail->toolTip(), "ana@exemplo.com.br");
  EXPECT_EQ(u()->PNomeCliente->text(), "00000040 - ANA");
  // A customer chosen in the grid but deleted meanwhile shows nothing and
  // leaves the window idle.
  bt("BtCancelar")->click();
  tecla(Qt::Key_F8);
  saiCom(u()->EdtPesquisa, "ANA");
  ASSERT_EQ(foco(), u()->GridCliente);
  executar("delete from COMPCLIENTE where CODCLIENTE = '00000040'");
  executar("delete from CLIENTE where CODCLIENTE = '00000040'");
  tecla(Qt::Key_Return);
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_EQ(u()->Nome->text(), "");
  EXPECT_FALSE(u()->GridCliente->isVisible());
  EXPECT_TRUE(u()->PageCliente->isVisible());
}

// The code typed in consultation, alteration and deletion, checked only
// when left with Enter.
TEST_F(CadastroCliente, CodigoDigitadoPorModo)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000050', 'BETO', '12345678909', 'F')");
  abreClie();
  bt("BtCons")->click();
  EXPECT_EQ(foco(), u()->CodCliente);
  digita("77");
  tecla(Qt::Key_Tab, "\t");  // left by Tab: not checked
  EXPECT_EQ(novasMensagens(), QStringList());
  u()->CodCliente->setFocus();
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Código não cadastrado.")});
  EXPECT_EQ(u()->CodCliente->text(), "");
  EXPECT_EQ(foco(), u()->CodCliente);
  digita("50");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(u()->Nome->text(), "BETO");
  EXPECT_EQ(u()->CodCliente->text(), "00000050");
  EXPECT_FALSE(u()->Nome->isEnabled());
  EXPECT_EQ(foco(), u()->BtProximo);
  EXPECT_EQ(habilitados(kBotoesCadClie), (QStringList{"BtAlt", "BtExc"}));
}

// In alteration the credit limit follows the user's right and the CPF/CNPJ
// of a customer with movements is read-only.
struct TCasoCamposAlteracao {
  const char* nome;
  const char* autorizaLimite;
  bool travaParametro;
  bool comCredito;
  bool limiteHabilitado;
  bool cgcSomenteLeitura;
};

class CamposAlteracaoCadClie : public CadastroCliente, public ::testing::WithParamInterface<TCasoCamposAlteracao> {};

TEST_P(CamposAlteracaoCadClie, LimiteECpfCnpj)
{
  const TCasoCamposAlteracao& c = GetParam();
  executar(QString("update CADUSUA set AUTORIZALIMCLI = '%1' where USUARIO = 'ADMIN'").arg(c.autorizaLimite));
  executar(QString("update PARACAD set BLOQALTCNPJCPFCLIENTE = %1").arg(c.travaParametro ? 1 : 0));
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000060', 'CARLA', '12345678909', 'F')");
  if (c.comCredito) 
    executar("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
             "DOCUMENTOBAIXA) values ('01', 'CR', '1', '00000060', 'C', '', '')");
  abreClie();
  bt("BtAlt")->click();
  digita("60");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(u()->Nome->text(), "CARLA");
  EXPECT_TRUE(u()->Nome->isEnabled());
  EXPECT_FALSE(u()->CodCliente->isEnabled());
  EXPECT_EQ(u()->LimiteCredito->isEnabled(), c.limiteHabilitado);
  EXPECT_TRUE(u()->CGCCPF->isEnabled());
  EXPECT_EQ(u()->CGCCPF->isReadOnly(), c.cgcSomenteLeitura);
  // An inclusion never locks the CPF/CNPJ.
  mensagens->responder(true);
  bt("BtCancelar")->click();
  bt("BtInc")->click();
  EXPECT_FALSE(u()->CGCCPF->isReadOnly());
  EXPECT_EQ(u()->LimiteCredito->isEnabled(), c.limiteHabilitado);
}

INSTANTIATE_TEST_SUITE_P(Tabela, CamposAlteracaoCadClie,
                         ::testing::Values(TCasoCamposAlteracao{"Livre", "S", true, false, true, false},
                                           TCasoCamposAlteracao{"SemDireitoAoLimite", "N", false, true, false, false},
                                           TCasoCamposAlteracao{"CpfComMovimento", "S", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The contacts grid: the NF-e column when an NF-e or NFS-e environment is
// set, the service-order column when that module is in use.
TEST_F(CadastroCliente, ColunasDosContatosPorModulo)
{
  auto titulos = [this] {
    QStringList t;
    for (int i = 0; i < u()->GridContatos->columnCount(); ++i) t << u()->GridContatos->horizontalHeaderItem(i)->text();
    return t.join("|");
  };
  const QString base = QString::fromUtf8("Nome Contato|Telefone|E-mail|Departamento|Fax|");
  const QString envios = QString::fromUtf8("Enviar Orçamento|Enviar PDV|Enviar Boleto");
  executar("recreate table PARANFSE (CODEMPRESA varchar(2), TIPOAMBIENTE varchar(1))");
  struct TCaso {
    const char* ambiente;  // null: no PARANFSE row
    bool ordemServico;
    int colunas;
    QString esperado;
  };
  const TCaso casos[] = {{nullptr, false, 8, base + envios},
                         {nullptr, true, 9, base + envios + "|Enviar O.S."},
                         {"", true, 9, base + envios + "|Enviar O.S."},
                         {"2", false, 9, base + "Enviar Nfe|" + envios},
                         {"2", true, 10, base + "Enviar Nfe|" + envios + "|Enviar O.S."}};
  for (const TCaso& c : casos) {
    executar("delete from PARANFSE");
    if (c.ambiente) executar(QString("insert into PARANFSE values ('01', '%1')").arg(c.ambiente));
    TFCadClie::setUsaOrdemServico(c.ordemServico);
    abreClie();
    EXPECT_EQ(u()->GridContatos->columnCount(), c.colunas);
    EXPECT_EQ(titulos(), c.esperado);
    // With the tab shown the PDV's title names the pre-sale too, and the
    // sendings take their widths.
    QTabBar* abas = u()->PageCliente->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(u()->PageCliente->indexOf(u()->Contatos)).center());
    processa();
    ASSERT_EQ(u()->PageCliente->currentWidget(), u()->Contatos);
    EXPECT_EQ(titulos(), QString(c.esperado).replace("Enviar PDV", QString::fromUtf8("Enviar PDV/Pré-Venda")));
    const int pdv = c.colunas == 10 || (c.colunas == 9 && !c.ordemServico) ? 7 : 6;
    // Their widths, or their titles' where a title needs more (no title is
    // cut on a small screen).
    QHeaderView* cab = u()->GridContatos->horizontalHeader();
    for (const auto& [coluna, largura] : {std::pair{pdv - 1, 100}, std::pair{pdv, 125}, std::pair{pdv + 1, 100}})
      EXPECT_EQ(u()->GridContatos->columnWidth(coluna), std::max(largura, cab->sectionSizeHint(coluna))) << coluna;
    fecha();
  }
}

// "RNF" hides the route, sale type, terms and account fields; "MXT" keeps
// route and "Retém ISS" disabled, and the sale type too but in an
// alteration by a user who may change it.
TEST_F(CadastroCliente, ModulosRNFeMXT)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000070', 'DORA')");
  auto altera = [this] {
    bt("BtAlt")->click();
    digita("70");
    tecla(Qt::Key_Return, "\r");
    EXPECT_EQ(u()->Nome->text(), "DORA");
  };
  TSessao::get()->setModulo("RNF");
  abreClie();
  for (QWidget* w : {static_cast<QWidget*>(u()->CodRota), static_cast<QWidget*>(u()->CodTVenda),
                     static_cast<QWidget*>(u()->BtIncPrazoForma), static_cast<QWidget*>(u()->CtCtBred)})
    EXPECT_FALSE(w->isVisibleTo(u()->Complet)) << w->objectName().toStdString();
  fecha();

  TSessao::get()->setModulo("MXT");
  abreClie();
  EXPECT_TRUE(u()->CodRota->isVisibleTo(u()->Complet));
  bt("BtInc")->click();
  EXPECT_TRUE(u()->Nome->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(u()->CodRota), static_cast<QWidget*>(u()->RetemIss),
                     static_cast<QWidget*>(u()->CodTVenda)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  mensagens->responder(true);
  bt("BtCancelar")->click();
  altera();
  EXPECT_FALSE(u()->CodRota->isEnabled());
  EXPECT_FALSE(u()->RetemIss->isEnabled());
  EXPECT_TRUE(u()->CodTVenda->isEnabled());  // nobody is restricted on the sale type
  mensagens->responder(true);
  bt("BtCancelar")->click();
  fecha();

  // Only another user may change the sale type.
  executar("update or insert into CADASTROCAMPOSROTINA (ID, ROTINA, CAMPO) values (1, 'CLIENTES', 'TIPO DE VENDA') "
           "matching (ID)");
  executar("insert into CAMPOSHABILITADOSUSUARIO (ID_CADASTROCAMPOSROTINA, USUARIO, PERMITIDO) values (1, 'OUTRO', 1)");
  abreClie();
  altera();
  EXPECT_FALSE(u()->CodTVenda->isEnabled());
  mensagens->responder(true);
  bt("BtCancelar")->click();
  fecha();

  TSessao::get()->setModulo("PAG");
  abreClie();
  bt("BtInc")->click();
  EXPECT_TRUE(u()->CodRota->isEnabled());
  EXPECT_TRUE(u()->RetemIss->isEnabled());
}

// F7 in consultation walks code, CNPJ/CPF, trade name, phone and back, one
// field enabled at a time with the next step's hint; Esc returns an
// operation to idle (asking first in an inclusion) and closes the idle window.
TEST_F(CadastroCliente, TeclasF7EEsc)
{
  abreClie();
  tecla(Qt::Key_F5);
  EXPECT_EQ(j()->Opcao(), "C");
  EXPECT_EQ(j()->dicaTexto(), "Para procurar pelo CNPJ/CPF tecle F7");
  const std::pair<QLineEdit*, const char*> ciclo[] = {{u()->CGCCPF, "Para procurar pelo nome fantasia tecle F7"},
                                                      {u()->NomeFantasia, "Para procurar pelo telefone tecle F7"},
                                                      {u()->Fone, "Para procurar pelo código tecle F7"},
                                                      {u()->CodCliente, "Para procurar pelo CNPJ/CPF tecle F7"}};
  for (const auto& [campo, dica] : ciclo) {
    tecla(Qt::Key_F7);
    EXPECT_EQ(foco(), campo);
    EXPECT_EQ(j()->dicaTexto(), QString::fromUtf8(dica));
    for (QLineEdit* e : {u()->CodCliente, u()->CGCCPF, u()->NomeFantasia, u()->Fone})
      EXPECT_EQ(e->isEnabled(), e == campo) << e->objectName().toStdString();
  }
  EXPECT_EQ(u()->CGCCPF->maxLength(), 14);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_TRUE(j()->isVisible());
  // An inclusion asks first; No keeps it.
  tecla(Qt::Key_F2);
  mensagens->responder(false);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "I");
  mensagens->responder(true);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_EQ(novasMensagens().size(), 2);
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

} // namespace
