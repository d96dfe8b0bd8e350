// Market segments: the rules of their register and its window, on a real database.
#include "UApoioCadastrosSimples.h"
#include "registers/segmentos/UCdSegm.h"
#include "registers/segmentos/USegmentoBO.h"
#include <QCheckBox>

namespace {

class TesteSegmentos : public TesteCadastroSimples {};

TEST_F(TesteSegmentos, ProximoCodigoEChecagemDoCodigo)
{
  TSegmentoBO bo(conexao());
  EXPECT_EQ(bo.FProximoCodigo(), "001");
  executar("INSERT INTO CADSEGM (CODSEGMENTO, DESCRICAO) VALUES ('007', 'VAREJO')");
  EXPECT_EQ(bo.FProximoCodigo(), "008");
  struct Caso {
    const char* modo;
    const char* digitado;
    const char* mensagem;
  } casos[] = {
    {"I", "", "O campo do código não pode ficar em branco!"},
    {"I", "1A", "Código inválido!"},
    {"I", "7", "Código já cadastrado!"},
    {"A", "8", "Código não cadastrado!"},
    {"I", "8", ""},
    {"C", "07", ""},
  };
  for (const Caso& c : casos) {
    // A new string per case keeps one case's code from reaching the next.
    QString codigo = QString::fromLatin1(c.digitado);
    EXPECT_EQ(bo.FValidaCodigo(codigo, QString::fromLatin1(c.modo)), QString::fromUtf8(c.mensagem)) << c.digitado;
  }
  EXPECT_EQ(TSegmentoBO::FValidaDescricao(QStringLiteral("  ")), "Descrição não pode ficar em branco!");
}

// The code "1" is stored as 001, the description in capitals, and a null RETEMPISCOFINS as N.
TEST_F(TesteSegmentos, InclusaoGuardaRetencaoSimOuNao)
{
  TSegmentoBO bo(conexao());
  TCadSegm s;
  s.CODSEGMENTO = QStringLiteral("1");
  s.DESCRICAO = QStringLiteral("atacado");
  s.RETEMPISCOFINS = QString();
  bo.PInclui(s);
  // The same record is reused, so the second row keeps the description and differs in code and
  // retention.
  s.CODSEGMENTO = QStringLiteral("2");
  s.RETEMPISCOFINS = QStringLiteral("S");
  bo.PInclui(s);
  EXPECT_EQ(lista("SELECT CODSEGMENTO || DESCRICAO || RETEMPISCOFINS AS C FROM CADSEGM ORDER BY 1"),
            "001ATACADON,002ATACADOS");
  // Code 2 is now stored and the description is blank, so both rules are broken. The duplicate
  // code is the one reported, which fixes the order of the checks; with the free code 3 the
  // description's turn comes.
  s.DESCRICAO = QString();
  EXPECT_EQ(mensagemDe([&] { bo.PInclui(s); }), "Código já cadastrado!");
  s.CODSEGMENTO = QStringLiteral("3");
  EXPECT_EQ(mensagemDe([&] { bo.PInclui(s); }), "Descrição não pode ficar em branco!");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADSEGM").toInt(), 2);
}

TEST_F(TesteSegmentos, SegmentoDeClienteNaoEhExcluido)
{
  TSegmentoBO bo(conexao());
  executar("INSERT INTO CADSEGM (CODSEGMENTO, DESCRICAO) VALUES ('001', 'A')");
  executar("INSERT INTO CADSEGM (CODSEGMENTO, DESCRICAO) VALUES ('002', 'B')");
  // Without a customer table nothing can use a segment.
  if (!TFuncoesBD::FExisteTabela(conexao(), QStringLiteral("CLIENTE")))
    EXPECT_EQ(bo.FMotivoNaoExcluir(QStringLiteral("001")), "");
  // CLIENTE must exist before a customer can point at segment 001; from here on 001 is in use and
  // 002 is not.
  garanteTabela(QStringLiteral("CLIENTE"), {{"CODCLIENTE", "VARCHAR(6)"}, {"CODSEGMENTO", "VARCHAR(3)"}});
  executar("INSERT INTO CLIENTE (CODCLIENTE, CODSEGMENTO) VALUES ('000001', '001')");
  EXPECT_EQ(mensagemDe([&] { bo.PExclui(QStringLiteral("001")); }),
            "Este Segmento está sendo utilizado, não é possível excluí-lo!");
  EXPECT_EQ(mensagemDe([&] { bo.PExclui(QStringLiteral("002")); }), "(nenhum erro)");
  EXPECT_EQ(lista("SELECT CODSEGMENTO AS C FROM CADSEGM"), "001");
}

} // namespace

namespace {

class TesteJanelaSegmentos : public TesteJanelaCadastro {};

TEST_F(TesteJanelaSegmentos, InclusaoRecusasEIntegracao)
{
  auto* janela = abre<TCdSegm>([] { return new TCdSegm(); });
  EXPECT_EQ(janela->objectName(), "CdSegm");
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodSegmento")->text(), "001");
  ed("Descricao")->setText(QStringLiteral("VAREJO"));
  bt("BtOk")->click();
  // Ok stores the segment and stays in inclusion with the next code proposed, which is why ATACADO
  // follows without another click on BtInc.
  EXPECT_EQ(ed("CodSegmento")->text(), "002");
  ed("Descricao")->setText(QStringLiteral("ATACADO"));
  filho<QCheckBox>(janela, "chkRetemPisConfins")->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT CODSEGMENTO || DESCRICAO || RETEMPISCOFINS AS C FROM CADSEGM ORDER BY 1"),
            "001VAREJON,002ATACADOS");
  EXPECT_EQ(lista("SELECT TABELA || ACAO || CHAVE AS C FROM MVINTEG ORDER BY CHAVE"), "CADSEGMI001,CADSEGMI002");

  struct Caso {
    const char* codigo;
    const char* descricao;
    const char* mensagem;
  } casos[] = {
    {"", "X", "O campo do código não pode ficar em branco!"},
    {"A1", "X", "Código inválido!"},
    {"1", "X", "Código já cadastrado!"},
    {"9", "", "Descrição não pode ficar em branco!"},
  };
  // Cancelling at the end of each case leaves the refused inclusion, so the next one starts from a
  // new BtInc. The two rows stored earlier must still be the only ones afterwards.
  for (const Caso& c : casos) {
    bt("BtInc")->click();
    ed("CodSegmento")->setText(QString::fromLatin1(c.codigo));
    ed("Descricao")->setText(QString::fromLatin1(c.descricao));
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.codigo;
    bt("BtCancelar")->click();
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CADSEGM"), 2);
}

TEST_F(TesteJanelaSegmentos, SegmentoEmUsoFicaEOutroSaiEAListaMostraSimOuNao)
{
  executar("INSERT INTO CADSEGM (CODSEGMENTO, DESCRICAO, RETEMPISCOFINS) VALUES ('001', 'VAREJO', 'N')");
  executar("INSERT INTO CADSEGM (CODSEGMENTO, DESCRICAO, RETEMPISCOFINS) VALUES ('002', 'ATACADO', 'S')");
  garanteTabela(QStringLiteral("CLIENTE"), {{"CODCLIENTE", "VARCHAR(8)"}, {"CODSEGMENTO", "VARCHAR(3)"}});
  executar("INSERT INTO CLIENTE (CODCLIENTE, CODSEGMENTO) VALUES ('00000001', '001')");
  abre<TCdSegm>([] { return new TCdSegm(); });
  bt("BtExc")->click();
  ed("CodSegmento")->setText(QStringLiteral("1"));
  enter(ed("CodSegmento"));
  EXPECT_EQ(ultimaMensagem(), "Este Segmento está sendo utilizado, não é possível excluí-lo!");
  bt("BtCancelar")->click();
  // The answer is queued before the deletion starts, because the question comes up while Enter is
  // being handled.
  mensagens->responder(true);
  bt("BtExc")->click();
  ed("CodSegmento")->setText(QStringLiteral("2"));
  enter(ed("CodSegmento"));
  EXPECT_EQ(ultimaMensagem(), "Confirma exclusão deste segmento de mercado?");
  EXPECT_EQ(lista("SELECT CODSEGMENTO AS C FROM CADSEGM"), "001");
  EXPECT_EQ(lista("SELECT ACAO || CHAVE AS C FROM MVINTEG"), "E002");

  // This row is added behind the open window, and the list printed next must still contain it.
  executar("INSERT INTO CADSEGM (CODSEGMENTO, DESCRICAO, RETEMPISCOFINS) VALUES ('003', 'INDUSTRIA', 'S')");
  bt("BtCancelar")->click();
  const QString arquivo = listaEmArquivo(QStringLiteral("CdSegm"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  // "Não" goes out in the printer's code page: its first letter is enough here.
  EXPECT_TRUE(impresso.contains(linha({{0, "001"}, {10, "VAREJO"}, {60, "N"}}))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(linha({{0, "003"}, {10, "INDUSTRIA"}, {60, "Sim"}}))) << impresso.toStdString();
}

} // namespace
