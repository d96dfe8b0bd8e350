// Cell operators: the rules of their register and its window, on a real database.
#include "UApoioCadastrosSimples.h"
#include "UPassosJanelaCadastro.h"
#include "registers/operadoras/UOperadoraCelBO.h"
#include "registers/operadoras/UFCdOpCel.h"

namespace {

class TesteOperadoras : public TesteCadastroSimples {
protected:
  TOperadorasCel operadora(const char* codigo, const char* nome, const char* extensao, const char* prefixo,
                           const char* prefixoFim)
  {
    TOperadorasCel o;
    o.CODOPCEL = QString::fromLatin1(codigo);
    o.NOME = QString::fromUtf8(nome);
    o.EXTENSAOENDERECO = QString::fromUtf8(extensao);
    o.PREFIXO = QString::fromLatin1(prefixo);
    o.PREFIXOFIM = QString::fromLatin1(prefixoFim);
    return o;
  }
};

TEST_F(TesteOperadoras, PrefixosGuardadosComoDigitados)
{
  TOperadoraCelBO bo(conexao());
  EXPECT_EQ(bo.FProximoCodigo(), "001");
  bo.PInclui(operadora("1", "vivo", "@vivo.com", "91", ""));
  bo.PInclui(operadora("2", "claro", "@claro.com", "95", "92"));
  bo.PInclui(operadora("3", "tim", "@tim.com", "90", "96"));
  EXPECT_EQ(lista("SELECT CODOPCEL || NOME || EXTENSAOENDERECO || PREFIXO || '-' || COALESCE(PREFIXOFIM, '') AS C "
                  "FROM OPERADORASCEL ORDER BY 1"),
            "001VIVO@vivo.com91-,002CLARO@claro.com95-92,003TIM@tim.com90-96");
  EXPECT_EQ(bo.FProximoCodigo(), "004");
}

TEST_F(TesteOperadoras, ChecagensRecusamENadaEhGravado)
{
  TOperadoraCelBO bo(conexao());
  bo.PInclui(operadora("1", "VIVO", "@vivo.com", "", ""));
  struct Caso {
    TOperadorasCel o;
    const char* mensagem;
  } casos[] = {
    {operadora("", "X", "@x", "", ""), "O campo do Código não pode ficar em branco !"},
    {operadora("Z", "X", "@x", "", ""), "Código inválido !"},
    {operadora("001", "X", "@x", "", ""), "Código já Cadastrado !"},
    {operadora("2", "", "@x", "", ""), "Nome não pode ficar em branco !"},
    {operadora("2", "X", "   ", "", ""), "Extensão de Endereço Eletrônico não pode ficar vazia!"},
  };
  for (const Caso& c : casos) EXPECT_EQ(mensagemDe([&] { bo.PInclui(c.o); }), QString::fromUtf8(c.mensagem));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM OPERADORASCEL").toInt(), 1);
  QString codigo = QStringLiteral("5");
  EXPECT_EQ(bo.FValidaCodigo(codigo, "C"), "Código não cadastrado !");
}

TEST_F(TesteOperadoras, OperadoraDeClienteNaoEhExcluida)
{
  TOperadoraCelBO bo(conexao());
  bo.PInclui(operadora("1", "VIVO", "@vivo.com", "", ""));
  bo.PInclui(operadora("2", "TIM", "@tim.com", "", ""));
  garanteTabela(QStringLiteral("CLIENTE"), {{"CODCLIENTE", "VARCHAR(6)"}, {"CODOPCEL", "VARCHAR(3)"}});
  executar("INSERT INTO CLIENTE (CODCLIENTE, CODOPCEL) VALUES ('000001', '001')");
  EXPECT_EQ(mensagemDe([&] { bo.PExclui(QStringLiteral("001")); }),
            "Esta Operadora está sendo utilizada no Cadastro de Clientes,\rnão é possível excluí-la!");
  EXPECT_EQ(mensagemDe([&] { bo.PExclui(QStringLiteral("002")); }), "(nenhum erro)");
  EXPECT_EQ(lista("SELECT CODOPCEL AS C FROM OPERADORASCEL"), "001");
}

} // namespace

namespace {

class TesteJanelaOperadoras : public TesteJanelaCadastro {};

TEST_F(TesteJanelaOperadoras, NivelDoCadastroDeClientesInclusaoEExtensaoObrigatoria)
{
  auto* janela = abre<TFCdOpCel>([] { return new TFCdOpCel(); });
  EXPECT_EQ(janela->objectName(), "FCdOpCel");
  EXPECT_TRUE(niveisPedidos.contains(QStringLiteral("FCADCLIE")));
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodOpCel")->text(), "001");
  ed("Nome")->setText(QStringLiteral("VIVO"));
  ed("ExtensaoEndereco")->setText(QStringLiteral("   "));
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), "Extensão de Endereço Eletrônico não pode ficar vazia!");
  EXPECT_TRUE(ed("ExtensaoEndereco")->text().isEmpty());
  ed("Nome")->clear();
  ed("ExtensaoEndereco")->setText(QStringLiteral("@vivo.com.br"));
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), "Nome não pode ficar em branco !");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM OPERADORASCEL"), 0);
  ed("Nome")->setText(QStringLiteral("VIVO"));
  ed("Prefixo")->setText(QStringLiteral("95"));
  ed("PrefixoFim")->setText(QStringLiteral("91"));
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT CODOPCEL || NOME || EXTENSAOENDERECO || PREFIXO || PREFIXOFIM AS C FROM OPERADORASCEL"),
            "001VIVO@vivo.com.br9591");
  // The register writes no integration rows.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);

  // Level "1" of the customer register: consultation and search only.
  nivel = QStringLiteral("1");
  bt("BtCancelar")->click();
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"}), QStringList({"BtCons", "BtPesq"}));
}

TEST_F(TesteJanelaOperadoras, OperadoraDeClienteFicaPesquisaNaoBuscaPorTextoEListaSai)
{
  executar("INSERT INTO OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) VALUES ('001', 'VIVO', '@vivo')");
  executar("INSERT INTO OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) VALUES ('002', 'CLARO', '@claro')");
  garanteTabela(QStringLiteral("CLIENTE"), {{"CODCLIENTE", "VARCHAR(8)"}, {"CODOPCEL", "VARCHAR(3)"}});
  executar("INSERT INTO CLIENTE (CODCLIENTE, CODOPCEL) VALUES ('00000001', '002')");
  auto* janela = abre<TFCdOpCel>([] { return new TFCdOpCel(); });
  bt("BtPesq")->click();
  auto* grade = janela->grade();
  teclaEm(grade, Qt::Key_C, QStringLiteral("C"));
  EXPECT_EQ(grade->registroAtual(), 0);
  grade->setRegistroAtual(1);
  teclaEm(grade, Qt::Key_Delete);
  EXPECT_EQ(ultimaMensagem(), "Esta Operadora está sendo utilizada no Cadastro de Clientes,\rnão é possível excluí-la!");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM OPERADORASCEL"), 2);
  bt("BtVoltar")->click();

  const QString arquivo = listaEmArquivo(QStringLiteral("FCadClie"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  EXPECT_TRUE(impresso.contains(linha({{0, "002"}, {10, "CLARO"}, {82, "@claro"}}))) << impresso.toStdString();
}

class TesteEstadosOperadoras : public TesteEstadosCadastro {};

// The window opened as the customer register opens it and driven by the user
// in each mode: buttons, open fields, status word and focus after each step.
TEST_F(TesteEstadosOperadoras, EstadosPorModoPeloUsuario)
{
  executar("INSERT INTO OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) VALUES ('001', 'VIVO', '@vivo')");
  executar("INSERT INTO OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) VALUES ('002', 'CLARO', '@claro')");
  abre<TFCdOpCel>([] { return FJanelaUnica<TFCdOpCel>(); });
  const QStringList campos = {"CodOpCel", "Nome", "ExtensaoEndereco", "Prefixo", "PrefixoFim"};
  const QStringList linha = campos.mid(1);
  const QStringList& ocioso = kOciosoCadastro;
  const QStringList& operando = kOperandoCadastro;
  const QStringList& consultando = kConsultandoCadastro;
  const QStringList& navegando = kNavegandoCadastro;
  percorre(kBotoesCadastro + QStringList{"btnVideoTrei"}, campos,
           {
             {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
             {"Inclusão abre os cinco campos", clica("BtInc"), {"Inclusão", operando, campos, "CodOpCel"}},
             {"Cancelar", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Consulta", clica("BtCons"), {"Consulta", consultando, {"CodOpCel"}, "CodOpCel"}},
             {"código 1 com Enter", digitaEEnter("CodOpCel", "1"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Próximo", clica("BtProximo"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Alteração da operadora em tela", clica("BtAlt"), {"Alteração", operando, linha, "Nome"}},
             {"Cancelar a alteração", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Alteração sem operadora em tela", clica("BtAlt"), {"Alteração", operando, {"CodOpCel"}, "CodOpCel"}},
             {"código 2 com Enter abre a operadora", digitaEEnter("CodOpCel", "2"),
              {"Alteração", operando, linha, "Nome"}},
             {"Esc volta ao repouso", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Exclusão", clica("BtExc"), {"Exclusão", operando, {"CodOpCel"}, "CodOpCel"}},
             {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridGrupo"}},
             {"Enter na grade", pressiona(Qt::Key_Return), {"Consulta", navegando, {}, "BtProximo"}},
             {"Esc na operadora em tela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridGrupo"}},
             {"Voltar", clica("BtVoltar"), {"", ocioso, {}, "BtInc"}},
           });
  EXPECT_TRUE(novasMensagens().isEmpty());
}

} // namespace
