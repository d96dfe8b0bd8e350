// The delivery-places window "Locais de Entrega" and its customer frame,
// driven offscreen on a real database as the user does: the customer typed in
// the frame (padding, unknown code, the search on an empty Enter), the entry
// checks, the grid's inclusion, edition and deletion, the postal-code fill
// from the local table and from a local HTTPS test server, the rights of the
// key "LOCENTRG", the closing questions and the rows the save leaves in
// LOCAL_ENTREGA.
#include "UCliqueUsuario.h"
#include "UApoioCadastros.h"
#include "UGestosUsuario.h"
#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFrmBasico.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/consultas/UConsultaCep.h"
#include "core/rest/URESTBO.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/UFCadClie.h"
#include "parties/clientes/UFreCliente.h"
#include "parties/clientes/UFrmLocalEntrega.h"
#include "parties/clientes/ULocalEntregaController.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "registers/master/UFrmCadastro.h"
#include "ui_UFrmLocalEntrega.h"
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kPadraoJle = QString::fromUtf8("PADRÃO");
const QString kExistenteJle = QString::fromUtf8("Local de entrega já existente.");
const QString kNaoGravadasJle =
  QString::fromUtf8("Foram feitas alterações que não foram gravadas.\rDeseja realmente cancelar essa operação?");

class JanelaLocaisEntrega : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    for (const char* uf : {"MG", "PB"})
      executar(QString("update or insert into ESTADOS (ESTADO) values ('%1') matching (ESTADO)").arg(uf));
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'CONTAGEM', 'MG')");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00124', 'BELO HORIZONTE', 'MG')");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00456', 'PATOS', 'PB')");
    executar("insert into CLIENTE (CODCLIENTE, NOME, CEPENT, ENDERECOENT, NUMEROENT, BAIRROENT, ESTADOENT, "
             "CODCIDADEENT) values ('00000001', 'OBRAS LTDA', '58700000', 'RUA DA SEDE', '10', 'CENTRO', 'PB', '00456')");
    executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000002', 'SEM ENTREGA')");
    executar(teste::kSemGuardaParatlm);
    executar("delete from PARATLM");
    executar("insert into PARATLM (BLOQUEIACEPNAOCADASTRADO) values ('N')");
    TParametrosBO::DestroyInstancia();
  }
  void TearDown() override
  {
    TesteCadastro::TearDown();
    TParametrosBO::DestroyInstancia();
    TCatalogoJanelas::PLimpa();
    VCodClientePesq.clear();
    VNomeClientePesq.clear();
  }

  TFrmLocalEntrega* abreJanela() { return abre<TFrmLocalEntrega>([] { return FJanelaUnica<TFrmLocalEntrega>(); }); }
  TFrmLocalEntrega* j() const { return static_cast<TFrmLocalEntrega*>(janela.data()); }
  Ui::TFrmLocalEntrega* u() const { return j()->interface(); }
  QLineEdit* codigo() const { return j()->frameCliente()->edCodCliente(); }

  // A stored place of a customer, numbered by the trigger.
  void localGravado(const QString& cliente, const QString& descricao, const QString& endereco)
  {
    executar(QString("insert into LOCAL_ENTREGA (ID, CODCLIENTE, DESCRICAO, CEP, ENDERECO, NUMERO, BAIRRO, ESTADO, "
                     "CODCIDADE) values (0, '%1', '%2', '32000000', '%3', '1', 'BAIRRO', 'MG', '00123')")
               .arg(cliente, descricao, endereco));
  }
  // The customer typed in the frame and the code box left with Enter.
  void cliente(const QString& codigoDigitado)
  {
    codigo()->setFocus();
    codigo()->clear();
    digita(codigoDigitado);
    tecla(Qt::Key_Return, "\r");
  }
  // The entry boxes filled and "Incluir/Atualizar" clicked.
  void inclui(const QString& descricao, const QString& cep, const QString& endereco, const QString& numero,
              const QString& complemento = QString(), const QString& codCidade = "00123")
  {
    u()->edtLocalEntrega->setText(descricao);
    u()->edtCEP->setText(cep);
    u()->edtEndereco->setText(endereco);
    u()->edtNumero->setText(numero);
    u()->edtComplemento->setText(complemento);
    u()->edtBairro->setText("BAIRRO");
    u()->edtEstado->setText(codCidade == "00456" ? "PB" : "MG");
    u()->edtCodCidade->setText(codCidade);
    u()->btnIncluirEntrega->click();
  }
  // The rows the grid shows, as "DESCRICAO|ENDERECO|NUMERO|CIDADE".
  QStringList grade() const
  {
    QStringList r;
    const TDadosMemoria* t = j()->cdsLocaisEntrega();
    for (int l = 0; l < t->RecordCount(); ++l)
      if (!u()->grdLocaisEntrega->isRowHidden(l))
        r << QStringList{t->valor(l, "DESCRICAO").toString(), t->valor(l, "ENDERECO").toString(),
                         t->valor(l, "NUMERO").toString(), t->valor(l, "CIDADE").toString()}
               .join('|');
    return r;
  }
  int linhaDe(const QString& descricao) const
  {
    const TDadosMemoria* t = j()->cdsLocaisEntrega();
    for (int l = 0; l < t->RecordCount(); ++l)
      if (t->valor(l, "DESCRICAO").toString() == descricao && !u()->grdLocaisEntrega->isRowHidden(l)) return l;
    return -1;
  }
  void selecionaLinha(const QString& descricao)
  {
    const int l = linhaDe(descricao);
    ASSERT_GE(l, 0) << descricao.toStdString();
    u()->grdLocaisEntrega->setCurrentIndex(u()->grdLocaisEntrega->model()->index(l, 0));
  }
  void duploClique(const QString& descricao)
  {
    const int l = linhaDe(descricao);
    ASSERT_GE(l, 0) << descricao.toStdString();
    teste::duploClique(u()->grdLocaisEntrega, l);
  }
  void ctrlDelete(const QString& descricao)
  {
    selecionaLinha(descricao);
    u()->grdLocaisEntrega->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(u()->grdLocaisEntrega, &press);
  }
  void grava()
  {
    u()->btnGravar->setFocus();
    u()->btnGravar->click();
  }
  // The customer's rows of LOCAL_ENTREGA as "DESCRICAO|CEP|ENDERECO|NUMERO|COMPLEMENTO|BAIRRO|ESTADO|CODCIDADE".
  QStringList gravados(const QString& cliente = "00000001")
  {
    TConsulta q(conexao());
    q.setSQL("select DESCRICAO, CEP, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, ESTADO, CODCIDADE from LOCAL_ENTREGA "
             "where CODCLIENTE = :C order by ID");
    q.ParamByName("C").setAsString(cliente);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
      QStringList campos;
      for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString();
      r << campos.join('|');
    }
    return r;
  }
  void bloqueiaCep(const char* valor)
  {
    executar(QString("update PARATLM set BLOQUEIACEPNAOCADASTRADO = '%1'").arg(valor));
    TParametrosBO::DestroyInstancia();
  }
};

// ---- the customer frame ------------------------------------------------------

// A typed code left with Enter is padded to eight and must be a customer; an
// empty one opens the customer search and takes the customer chosen there;
// Tab checks nothing.
TEST_F(JanelaLocaisEntrega, FrameDoClienteCompletaRecusaEPesquisa)
{
  int pesquisas = 0;
  QString escolhido;
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++pesquisas;
    delete d;
    VCodClientePesq = escolhido;
    return int(QDialog::Rejected);
  });
  abreJanela();

  cliente("1");
  EXPECT_EQ(codigo()->text(), "00000001");
  EXPECT_EQ(j()->frameCliente()->edMostraCliente()->text(), "OBRAS LTDA");
  EXPECT_EQ(grade(), QStringList{kPadraoJle + "|RUA DA SEDE|10|PATOS"});
  EXPECT_TRUE(u()->edtLocalEntrega->hasFocus());
  EXPECT_TRUE(u()->edtLocalEntrega->isEnabled());

  novasMensagens();
  cliente("77");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cliente não cadastrado.")});
  EXPECT_EQ(codigo()->text(), "");
  EXPECT_EQ(j()->frameCliente()->edMostraCliente()->text(), "");
  EXPECT_TRUE(codigo()->hasFocus());
  EXPECT_EQ(pesquisas, 0);

  // Nothing chosen: the box stays empty and the check passes.
  cliente("");
  EXPECT_EQ(pesquisas, 1);
  EXPECT_EQ(codigo()->text(), "");
  escolhido = "00000002";
  cliente("");
  EXPECT_EQ(pesquisas, 2);
  EXPECT_EQ(codigo()->text(), "00000002");
  EXPECT_EQ(j()->frameCliente()->edMostraCliente()->text(), "SEM ENTREGA");
  EXPECT_TRUE(novasMensagens().isEmpty());

  // Tab leaves the code as typed, and only nine characters cannot be typed.
  codigo()->setFocus();
  codigo()->setText("123456789");
  EXPECT_EQ(codigo()->text(), "12345678");
  codigo()->setText("2");
  u()->btnLimpar->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(codigo()->text(), "2");
  EXPECT_EQ(pesquisas, 2);
}

// The frame with its checks on, in a window of its own: the blocked customer
// before the inactive one, the CPF or CNPJ by the kind of person, the blank
// code refused only when the host confirms.
TEST_F(JanelaLocaisEntrega, FrameComChecagensLigadas)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME, CLIBLOQUEADO, ATIVO, PESSOA_FJ, CGCCPF) values "
           "('00000011', 'BLOQ E INATIVO', 'S', 'N', 'F', '52998224725')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, ATIVO, PESSOA_FJ, CGCCPF) values "
           "('00000012', 'INATIVO', 'N', 'F', '52998224725')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF) values ('00000013', 'CPF ERRADO', 'F', '52998224724')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF) values ('00000014', 'SEM TIPO', '', '52998224725')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF) values ('00000015', 'CNPJ CERTO', 'J', '11222333000181')");
  auto* host = new TFrmBasico;
  auto* frame = new TFreCliente(host);
  auto* confirma = new QPushButton("OK", host);
  auto* layout = new QHBoxLayout(host);
  layout->addWidget(frame);
  layout->addWidget(confirma);
  frame->PConfigura(conexao(), confirma, true);
  abre<TFrmBasico>([host] { return host; });

  struct Caso {
    const char* codigo;
    const char* mensagem; // null: accepted
  };
  for (const Caso& c : {Caso{"11", "Cliente bloqueado."}, Caso{"12", "Cliente desativado."},
                        Caso{"13", "O CPF deste cliente está inválido."},
                        Caso{"14", "O CGC deste cliente está inválido."}, Caso{"15", nullptr},
                        Caso{"99", "Cliente não cadastrado."}}) {
    SCOPED_TRACE(c.codigo);
    novasMensagens();
    frame->edCodCliente()->setText(c.codigo);
    EXPECT_EQ(frame->FValidaCliente(), c.mensagem == nullptr);
    EXPECT_EQ(novasMensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    EXPECT_EQ(frame->edCodCliente()->text(), c.mensagem ? "" : "00000015");
  }
  frame->edCodCliente()->clear();
  confirma->setFocus();
  EXPECT_FALSE(frame->FValidaCliente());
  EXPECT_EQ(novasMensagens(), QStringList{"O cliente não pode ficar em branco."});
  EXPECT_TRUE(frame->edCodCliente()->hasFocus());
}

// ---- the entry and the grid ----------------------------------------------

// A customer without a delivery address still shows its default row, empty;
// it can be neither deleted nor edited here, and that is nothing to save.
TEST_F(JanelaLocaisEntrega, PadraoVazioNaoSeExcluiNemSeEdita)
{
  abreJanela();
  cliente("2");
  EXPECT_EQ(grade(), QStringList{kPadraoJle + "|||"});

  ctrlDelete(kPadraoJle);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O endereço Padrão não pode ser excluído.")});
  duploClique(kPadraoJle);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(
                                "O endereço Padrão só pode ser alterado em Cadastro de Clientes -> "
                                "Cobrança/Entrega/NF-e-> Endereço de Entrega(Padrão).")});
  EXPECT_FALSE(u()->btnGravar->isEnabled());
  EXPECT_TRUE(u()->grdLocaisEntrega->isEnabled());
  EXPECT_EQ(grade(), QStringList{kPadraoJle + "|||"});
  EXPECT_TRUE(j()->Excluidos().isEmpty());
}

// Included places are listed, saved in one go and read back with their city;
// a second place of the same description or of the same address is refused
// and the entry is cleared.
TEST_F(JanelaLocaisEntrega, IncluiGravaERecusaRepetidos)
{
  abreJanela();
  cliente("1");
  inclui("OBRA CENTRO", "32000000", "RUA UM", "5", "LOTE 1");
  EXPECT_TRUE(u()->btnGravar->isEnabled());
  EXPECT_EQ(u()->edtLocalEntrega->text(), "");

  struct Caso {
    const char* descricao;
    const char* endereco;
    const char* complemento;
  };
  for (const Caso& c : {Caso{"OBRA CENTRO", "RUA DOIS", ""}, Caso{"OUTRA", "RUA UM", "LOTE 1"}}) {
    SCOPED_TRACE(c.descricao);
    novasMensagens();
    inclui(c.descricao, "32000000", c.endereco, "5", c.complemento);
    EXPECT_EQ(novasMensagens(), QStringList{kExistenteJle});
  }
  // The same street with another complement is another place.
  inclui("OBRA FUNDOS", "32000000", "RUA UM", "5", "LOTE 2");
  EXPECT_EQ(grade(), QStringList({kPadraoJle + "|RUA DA SEDE|10|PATOS", "OBRA CENTRO|RUA UM|5|CONTAGEM",
                                  "OBRA FUNDOS|RUA UM|5|CONTAGEM"}));

  grava();
  EXPECT_EQ(ultimaMensagem(), "Locais de entrega gravados com sucesso.");
  EXPECT_FALSE(u()->btnGravar->isEnabled());
  EXPECT_EQ(gravados(), QStringList({"OBRA CENTRO|32000000|RUA UM|5|LOTE 1|BAIRRO|MG|00123",
                                     "OBRA FUNDOS|32000000|RUA UM|5|LOTE 2|BAIRRO|MG|00123"}));
  EXPECT_EQ(j()->cdsLocaisEntrega()->valor(linhaDe("OBRA FUNDOS"), "GRAVADO").toInt(), 1);
}

// Without a customer (the search cancelled) no place is taken nor saved.
TEST_F(JanelaLocaisEntrega, SemClienteNadaEntraNemSeGrava)
{
  TExecutorModal::setExecutor([](QDialog* d) {
    delete d;
    return int(QDialog::Rejected);
  });
  abreJanela();
  novasMensagens();
  inclui("OBRA CENTRO", "32000000", "RUA UM", "5");
  EXPECT_EQ(novasMensagens(), QStringList{"Informe o cliente dos locais de entrega."});
  EXPECT_EQ(grade(), QStringList());
  grava();
  EXPECT_EQ(contagem("select count(*) from LOCAL_ENTREGA"), 0);
}

// Editing a place: renaming it and keeping its whole address is refused (the
// row being edited is compared with itself too) and the entry is cleared, as
// is taking the address of another place; a new address updates the same
// row, which the save keeps under its ID.
TEST_F(JanelaLocaisEntrega, EdicaoComparaOEnderecoComTodasAsLinhas)
{
  localGravado("00000001", "OBRA A", "RUA A");
  localGravado("00000001", "OBRA B", "RUA B");
  const int idA = valor("select ID from LOCAL_ENTREGA where DESCRICAO = 'OBRA A'").toInt();
  abreJanela();
  cliente("1");

  struct Caso {
    const char* linha;
    const char* descricao;
    const char* endereco;
    bool recusa;
  };
  for (const Caso& c : {Caso{"OBRA A", "OBRA A NOVA", "RUA A", true}, Caso{"OBRA B", "OBRA B", "RUA A", true},
                        Caso{"OBRA A", "OBRA A NOVA", "RUA C", false}}) {
    SCOPED_TRACE(std::string(c.linha) + " -> " + c.descricao + " " + c.endereco);
    duploClique(c.linha);
    EXPECT_TRUE(u()->lblEmAlteracao->isVisibleTo(j()));
    EXPECT_FALSE(u()->grdLocaisEntrega->isEnabled());
    novasMensagens();
    u()->edtLocalEntrega->setText(c.descricao);
    u()->edtEndereco->setText(c.endereco);
    u()->btnIncluirEntrega->click();
    EXPECT_EQ(novasMensagens(), c.recusa ? QStringList{kExistenteJle} : QStringList());
    EXPECT_EQ(u()->edtLocalEntrega->text(), "");
    EXPECT_FALSE(u()->lblEmAlteracao->isVisibleTo(j()));
    EXPECT_TRUE(u()->grdLocaisEntrega->isEnabled());
  }

  grava();
  EXPECT_EQ(gravados(), QStringList({"OBRA A NOVA|32000000|RUA C|1||BAIRRO|MG|00123",
                                     "OBRA B|32000000|RUA B|1||BAIRRO|MG|00123"}));
  EXPECT_EQ(valor("select ID from LOCAL_ENTREGA where DESCRICAO = 'OBRA A NOVA'").toInt(), idA);
}

// Ctrl+Delete: a stored place is deleted by the save; one added in the window
// and not saved is only hidden, and nothing is sent for it; "No" keeps it.
TEST_F(JanelaLocaisEntrega, ExclusaoDeGravadoEDeNovo)
{
  localGravado("00000001", "OBRA A", "RUA A");
  localGravado("00000001", "OBRA B", "RUA B");
  abreJanela();
  cliente("1");
  inclui("NOVO", "32000000", "RUA N", "1");

  mensagens->responder(false);
  ctrlDelete("OBRA B");
  EXPECT_EQ(ultimaMensagem(), "Deseja excluir este local de entrega?");
  mensagens->responder(true);
  ctrlDelete("NOVO");
  EXPECT_TRUE(j()->Excluidos().isEmpty());
  mensagens->responder(true);
  ctrlDelete("OBRA A");
  EXPECT_EQ(j()->Excluidos().size(), 1);
  EXPECT_EQ(grade(), QStringList({kPadraoJle + "|RUA DA SEDE|10|PATOS", "OBRA B|RUA B|1|CONTAGEM"}));

  grava();
  EXPECT_EQ(gravados(), QStringList{"OBRA B|32000000|RUA B|1||BAIRRO|MG|00123"});
}

// The checks of the boxes left with Enter, each with its message, the box
// emptied where the check says so and the focus kept in it.
TEST_F(JanelaLocaisEntrega, ChecagensDasCaixasComEnter)
{
  executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00007', 'OUTRA UF', 'PB')");
  abreJanela();
  cliente("1");
  struct Caso {
    const char* caixa;
    const char* texto;
    const char* mensagem; // null: accepted
    const char* fica;     // the box's text afterwards
  };
  const Caso casos[] = {
    {"edtLocalEntrega", "", "Local de Entrega não pode ficar em branco.", ""},
    {"edtLocalEntrega", "PADRÃO", "Local de entrega já existente.", "PADRÃO"},
    {"edtLocalEntrega", "OBRA \"X\"", "O caractere \"\"\" é inválido, favor remover.", "OBRA \"X\""},
    {"edtCEP", "", "CEP não pode ficar em branco.", "-"},
    {"edtCEP", "3200000", "Preencha todos os dígitos do CEP.", "-"},
    {"edtEndereco", " ", "Endereço não pode ficar em branco.", " "},
    {"edtNumero", "", "Número não pode ficar em branco.", ""},
    {"edtBairro", "", "Bairro não pode ficar em branco.", ""},
    {"edtEstado", "", "Estado não pode ficar em branco.", ""},
    {"edtEstado", "XX", "O estado não está cadastrado.", ""},
    {"edtEstado", "MG", nullptr, "MG"},
    {"edtCodCidade", "7", "Código da cidade não cadastrada.", ""},
    {"edtCodCidade", "", "Cidade não pode ficar em branco.", ""},
    {"edtCodCidade", "123", nullptr, "00123"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa + std::string(" ") + c.texto);
    QLineEdit* caixa = ed(c.caixa);
    ASSERT_TRUE(caixa);
    caixa->setFocus();
    caixa->setText(QString::fromUtf8(c.texto));
      novasMensagens();
    tecla(Qt::Key_Return, "\r");
    if (c.mensagem) {
      EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
      EXPECT_TRUE(caixa->hasFocus());
    } else {
      // The messages of entering the next control are not this box's.
      EXPECT_FALSE(caixa->hasFocus());
    }
    EXPECT_EQ(caixa->text(), QString::fromUtf8(c.fica));
  }
  EXPECT_EQ(u()->cmbMostraCidade->currentText(), "CONTAGEM");
}

// ---- the postal code -------------------------------------------------------

class LocaisEntregaCepWeb : public JanelaLocaisEntrega {
protected:
  void SetUp() override
  {
    JanelaLocaisEntrega::SetUp();
    certificado = FGeraCertificado(pasta.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificado);
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    qputenv("ORVALIS_CEP_URL", (servidor->url() + "/api").toUtf8());
    executar("insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('58700000', 'R', 'DO SOL', 'CENTRO', "
             "'PATOS', 'PB')");
    servidor->responde(200, "application/json",
                       R"({"cep":"32210161","state":"MG","city":"Contagem","neighborhood":"Eldorado","street":"Rua Web"})");
  }
  void TearDown() override
  {
    qunsetenv("ORVALIS_REST_CA");
    qunsetenv("ORVALIS_CEP_URL");
    TRESTBO::setTempoLimite(TRESTBO::kTempoConexaoPadraoMs, TRESTBO::kTempoTotalPadraoMs);
    JanelaLocaisEntrega::TearDown();
  }
  // Address, number, district, state, city code and city shown.
  QString endereco() const
  {
    return QStringList{u()->edtCEP->text(),    u()->edtEndereco->text(),  u()->edtNumero->text(),
                       u()->edtBairro->text(), u()->edtEstado->text(),    u()->edtCodCidade->text(),
                       u()->cmbMostraCidade->currentText()}
      .join('|');
  }
  void cepComEnter(const QString& cep)
  {
    u()->edtCEP->setFocus();
    u()->edtCEP->setText(cep);
    tecla(Qt::Key_Return, "\r");
  }

  QTemporaryDir pasta;
  TCertificadoTeste certificado;
  std::unique_ptr<TServidorHttpTeste> servidor;
};

// The local table first (street type, ". ", street), the web service next
// (only the digits in its path, the city found by name within the state);
// with BLOQUEIACEPNAOCADASTRADO "S" a code missing from the table is refused
// with the menu path of the module, even though the web knows it, while the
// button beside the box fills without that check.
TEST_F(LocaisEntregaCepWeb, PreencheDaTabelaDaWebEBloqueia)
{
  abreJanela();
  cliente("1");
  u()->edtNumero->setText("99");
  cepComEnter("58700000");
  EXPECT_EQ(endereco(), "58700-000|R. DO SOL||CENTRO|PB|00456|PATOS");
  EXPECT_TRUE(u()->edtNumero->hasFocus());
  EXPECT_TRUE(servidor->requisicoes().isEmpty());

  cepComEnter("32210161");
  EXPECT_EQ(endereco(), "32210-161|RUA WEB||ELDORADO|MG|00123|CONTAGEM");
  ASSERT_EQ(servidor->requisicoes().size(), 1);
  EXPECT_EQ(servidor->requisicoes().first().caminho, "/api/cep/v1/32210161");

  struct Caso {
    const char* modulo;
    const char* caminho;
  };
  bloqueiaCep("S");
  for (const Caso& c : {Caso{"PAG", "Cadastros > Clientes > CEP"}, Caso{"FAT", "Cadastros > Cidades/Estados/CEP > CEP"}}) {
    SCOPED_TRACE(c.modulo);
    TSessao::get()->setModulo(c.modulo);
    novasMensagens();
    cepComEnter("32210161");
    EXPECT_EQ(novasMensagens(),
              QStringList{QString::fromUtf8("CEP não cadastrado.\rPara cadastrá-lo, acesse: ") + c.caminho + "."});
    EXPECT_EQ(u()->edtCEP->text(), "-");
    EXPECT_TRUE(u()->edtCEP->hasFocus());
  }
  EXPECT_EQ(servidor->requisicoes().size(), 1);
  // The table's code passes the check.
  cepComEnter("58700000");
  EXPECT_EQ(u()->edtEndereco->text(), "R. DO SOL");

  u()->edtCEP->setText("32210161");
  u()->btnCep->click();
  EXPECT_EQ(endereco(), "32210-161|RUA WEB||ELDORADO|MG|00123|CONTAGEM");
  EXPECT_EQ(servidor->requisicoes().size(), 2);
  // Whatever else a code carries stays out of the request's path.
  EXPECT_NE(TLocalEntregaController::get()->consultarCepWeb("32.210-161/../x?y"), nullptr);
  EXPECT_EQ(TLocalEntregaController::get()->consultarCepWeb("-/."), nullptr);
  ASSERT_EQ(servidor->requisicoes().size(), 3);
  EXPECT_EQ(servidor->requisicoes().last().caminho, "/api/cep/v1/32210161");
}

// A code neither in the table nor known to the web: an empty answer warns
// "CEP não cadastrado." and empties the box; the service's refusal comes as
// an error with its text. The address typed stays as it was.
TEST_F(LocaisEntregaCepWeb, CepDesconhecidoNaoMudaOEndereco)
{
  abreJanela();
  cliente("1");
  struct Caso {
    int status;
    const char* corpo;
    TTipoMensagem tipo;
    const char* inicio;
    const char* cepFica;
  };
  for (const Caso& c : {Caso{200, "{}", TTipoMensagem::Alerta, "CEP não cadastrado.", "-"},
                        Caso{404, R"({"message":"CEP nao encontrado","errors":[]})", TTipoMensagem::Erro,
                             "O CEP não está cadastrado no Sistema e não foi\rencontrado na Web!", "11111-111"}}) {
    SCOPED_TRACE(c.status);
    servidor->responde(c.status, "application/json", c.corpo);
    u()->edtEndereco->setText("RUA TIPADA");
    u()->edtBairro->setText("BAIRRO TIPADO");
    novasMensagens();
    cepComEnter("11111111");
    ASSERT_FALSE(mensagens->caixas().isEmpty());
    EXPECT_EQ(mensagens->caixas().last().tipo, c.tipo);
    EXPECT_TRUE(ultimaMensagem().startsWith(QString::fromUtf8(c.inicio))) << ultimaMensagem().toStdString();
    EXPECT_EQ(u()->edtCEP->text(), c.cepFica);
    EXPECT_EQ(u()->edtEndereco->text() + "|" + u()->edtBairro->text(), "RUA TIPADA|BAIRRO TIPADO");
    EXPECT_TRUE(u()->edtCEP->hasFocus());
  }
}

// ---- rights and closing -------------------------------------------------------

// A user at level "1", or without a row for "LOCENTRG" (level "0"), sees the
// places but includes, edits and saves nothing; level "2" edits but does not
// delete; ADMIN does everything.
TEST_F(JanelaLocaisEntrega, NiveisDeAcesso)
{
  localGravado("00000001", "OBRA A", "RUA A");
  executar("insert into ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) values ('UM', 'PAG', 'LOCENTRG', '1')");
  executar("insert into ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) values ('DOIS', 'PAG', 'LOCENTRG', '2')");
  struct Caso {
    const char* usuario;
    const char* nivel;
    bool edita;
    bool exclui;
  };
  for (const Caso& c : {Caso{"SEMLINHA", "0", false, false}, Caso{"UM", "1", false, false},
                        Caso{"DOIS", "2", true, false}, Caso{"ADMIN", "3", true, true}}) {
    SCOPED_TRACE(c.usuario);
    UsuarioAtual = c.usuario;
    abreJanela();
    cliente("1");
    EXPECT_EQ(j()->Nivel(), c.nivel);
    EXPECT_EQ(grade().size(), 2);
    EXPECT_EQ(u()->btnIncluirEntrega->isEnabled(), c.edita);
    EXPECT_EQ(u()->edtLocalEntrega->isEnabled(), c.edita);

    duploClique("OBRA A");
    EXPECT_EQ(u()->edtEndereco->text(), "RUA A");
    EXPECT_EQ(u()->edtEndereco->isEnabled(), c.edita);
    EXPECT_EQ(u()->lblEmAlteracao->isVisibleTo(j()), c.edita);
    EXPECT_FALSE(u()->grdLocaisEntrega->isEnabled());
    u()->btnLimparEntrega->click();
    EXPECT_TRUE(u()->grdLocaisEntrega->isEnabled());

    novasMensagens();
    mensagens->responder(true);
    ctrlDelete("OBRA A");
    EXPECT_EQ(novasMensagens(), c.exclui ? QStringList{"Deseja excluir este local de entrega?"}
                                         : QStringList{QString::fromUtf8("Usuário não tem permissão para excluir locais de entrega.")});
    delete janela.data();
    processa();
  }
}

// Esc: with a customer listed it asks and clears; with nothing typed it
// closes. Closing with unsaved changes while a row is edited asks twice when
// the first answer is yes; a no keeps the window.
TEST_F(JanelaLocaisEntrega, EscEFechamento)
{
  abreJanela();
  cliente("1");
  mensagens->responder(true);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Deseja cancelar essa operação?"));
  EXPECT_EQ(codigo()->text(), "");
  EXPECT_TRUE(grade().isEmpty());
  EXPECT_TRUE(codigo()->hasFocus());

  cliente("1");
  inclui("NOVO", "32000000", "RUA N", "1");
  duploClique("NOVO");
  novasMensagens();
  mensagens->responder(true);
  mensagens->responder(false);
  u()->btnSair->click();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList({kNaoGravadasJle, kNaoGravadasJle}));
  ASSERT_TRUE(janela);
  EXPECT_TRUE(j()->isVisible());

  u()->btnLimpar->click();
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela) << "nothing typed: Esc closes the window";
}

// What the user finds enabled and shown at each step, the window opened by
// the customer register's button "Locais de Entrega" with the customer on
// screen: the entry boxes and their buttons, "Em alteração", the grid and
// "&Gravar", through an inclusion, a row shown, a row edited, the default
// place double-clicked, the save and "&Limpar".
TEST_F(JanelaLocaisEntrega, EstadosPeloUsuarioDesdeOCadastro)
{
  TCatalogoJanelas::registrar("LOCENTRG", [](QWidget* pai) { return FJanelaUnica<TFrmLocalEntrega>(pai); });
  localGravado("00000001", "OBRA A", "RUA A");
  executar("delete from PARACAD");
  executar("insert into PARACAD (CODCLIENTEEMP) values ('')");
  TParametrosBO::DestroyInstancia();
  QPointer<QWidget> cadastro = abre<TFCadClie>([] { return FJanelaUnica<TFCadClie>(); });
  QPushButton* botao = bt("btnLocaisEntrega");
  ASSERT_TRUE(botao);
  ASSERT_TRUE(teste::clica(bt("BtCons")));
  digita("1");
  tecla(Qt::Key_Return, "\r");
  // The button is on the register's page "Complet": its tab clicked first.
  auto* paginas = cadastro->findChild<QTabWidget*>("PageCliente");
  ASSERT_TRUE(paginas);
  const int pagina = paginas->indexOf(cadastro->findChild<QWidget*>("Complet"));
  ASSERT_GE(pagina, 0);
  QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(pagina).center());
  processa();
  ASSERT_TRUE(teste::clica(botao));
  processa();
  janela = FJanelaUnica<TFrmLocalEntrega>();
  ASSERT_TRUE(janela);
  EXPECT_TRUE(j()->isVisible());
  EXPECT_EQ(codigo()->text(), "00000001");
  EXPECT_EQ(j()->frameCliente()->edMostraCliente()->text(), "OBRAS LTDA");

  const auto digitaEm = [this](QLineEdit* caixa, const QString& texto) {
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClicks(caixa, texto);
  };
  const auto clica = [this](const char* nome) {
    return [this, nome] { EXPECT_TRUE(teste::clica(j()->findChild<QAbstractButton*>(QString::fromLatin1(nome)))) << nome; };
  };
  struct TEstado {
    bool entrada, incluir, emAlteracao, grade, gravar, codigo;
    int linhas;
  };
  const struct {
    const char* passo;
    std::function<void()> faz;
    TEstado esperado;
  } passos[] = {
    {"aberta pelo cadastro", [] {}, {true, true, false, true, false, true, 2}},
    {"local digitado e incluido",
     [&, this] {
       digitaEm(u()->edtLocalEntrega, "obra nova");
       digitaEm(u()->edtCEP, "32000000");
       digitaEm(u()->edtEndereco, "rua nova");
       digitaEm(u()->edtNumero, "7");
       digitaEm(u()->edtBairro, "bairro");
       digitaEm(u()->edtEstado, "mg");
       digitaEm(u()->edtCodCidade, "123");
       clica("btnIncluirEntrega")();
     },
     {true, true, false, true, true, true, 3}},
    {"linha clicada", [this] { teste::clicaCelula(u()->grdLocaisEntrega, linhaDe("OBRA A")); },
     {false, true, false, true, true, true, 3}},
    {"linha em duplo clique", [this] { duploClique("OBRA A"); }, {true, true, true, false, true, true, 3}},
    {"entrada limpa", clica("btnLimparEntrega"), {true, true, false, true, true, true, 3}},
    {"padrao em duplo clique", [this] { duploClique(kPadraoJle); }, {true, true, false, true, true, true, 3}},
    {"gravado", clica("btnGravar"), {true, true, false, true, false, true, 3}},
    {"limpo", clica("btnLimpar"), {false, true, false, true, false, true, 0}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    p.faz();
    processa();
    const TEstado& e = p.esperado;
    for (QWidget* w : std::initializer_list<QWidget*>{u()->edtLocalEntrega, u()->edtCEP, u()->btnCep, u()->edtEndereco,
                                                     u()->edtNumero, u()->edtComplemento, u()->edtBairro,
                                                     u()->edtEstado, u()->edtCodCidade, u()->cmbMostraCidade})
      EXPECT_EQ(w->isEnabled(), e.entrada) << w->objectName().toStdString();
    EXPECT_EQ(teste::podeClicar(u()->btnIncluirEntrega), e.incluir);
    EXPECT_EQ(u()->lblEmAlteracao->isVisibleTo(j()), e.emAlteracao);
    EXPECT_EQ(u()->grdLocaisEntrega->isEnabled(), e.grade);
    EXPECT_EQ(teste::podeClicar(u()->btnGravar), e.gravar);
    EXPECT_EQ(codigo()->isEnabled(), e.codigo);
    EXPECT_EQ(grade().size(), e.linhas);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{u()->btnLimparEntrega, u()->btnInfo,
                                                                     u()->btnLimpar, u()->btnSair})
      EXPECT_TRUE(teste::podeClicar(b)) << b->objectName().toStdString();
  }
  EXPECT_EQ(gravados(), QStringList({"OBRA A|32000000|RUA A|1||BAIRRO|MG|00123",
                                     "OBRA NOVA|32000000|RUA NOVA|7||BAIRRO|MG|00123"}));
  delete janela.data();
  delete cadastro.data();
}

} // namespace
