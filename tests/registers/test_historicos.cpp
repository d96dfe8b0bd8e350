// Standard histories: the rules of their register and its window, on a real database.
#include "UApoioCadastrosSimples.h"
#include "registers/historicos/UHistoricoPadraoBO.h"
#include "registers/historicos/UCadHisto.h"

namespace {

class TesteHistoricos : public TesteCadastroSimples {};

// The next code follows the highest one stored and does not fill gaps: an empty table gives 00001,
// and with only 00041 present the answer is 00042, although 00001 to 00040 are free.
TEST_F(TesteHistoricos, ProximoCodigoEChecagens)
{
  THistoricoPadraoBO bo(conexao());
  EXPECT_EQ(bo.FProximoCodigo(), "00001");
  executar("INSERT INTO HISTPAD (CODHISTORICO, DESCRICAO) VALUES ('00041', 'PAGAMENTO')");
  EXPECT_EQ(bo.FProximoCodigo(), "00042");
  // Mode "I" demands a code that is not yet stored, mode "E" one that is. So 12, absent from the
  // table, is refused under "E" and accepted under "I"; validating it stores nothing, which lets
  // both rows share the same code.
  struct Caso {
    const char* modo;
    const char* digitado;
    const char* mensagem;
    const char* codigo;
  } casos[] = {
    {"I", "", "Código não pode ficar em branco !", ""},
    {"I", "x1", "Código inválido !", "000X1"},
    {"I", "41", "Código já Cadastrado !", "00041"},
    {"E", "12", "Código não cadastrado !", "00012"},
    {"I", "12", "", "00012"},
  };
  for (const Caso& c : casos) {
    // FValidaCodigo rewrites its argument, so it needs a variable that can be checked afterwards.
    // The code is left-padded with zeros to five characters even when refused (X1 becomes 000X1),
    // while an empty one stays empty.
    QString codigo = QString::fromLatin1(c.digitado).toUpper();
    EXPECT_EQ(bo.FValidaCodigo(codigo, QString::fromLatin1(c.modo)), QString::fromUtf8(c.mensagem)) << c.digitado;
    EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
  }
  EXPECT_EQ(THistoricoPadraoBO::FValidaDescricao(QString()), "Descrição não pode ficar em branco.");
}

TEST_F(TesteHistoricos, DescricaoDeCinquentaCaracteresGuardadaInteira)
{
  THistoricoPadraoBO bo(conexao());
  THistPad h;
  h.CODHISTORICO = QStringLiteral("1");
  h.DESCRICAO = QString(50, QLatin1Char('a'));
  // The insertion itself normalises the record: code 1 is stored as 00001 and the lower-case
  // description in capitals, with all 50 characters kept.
  bo.PInclui(h);
  EXPECT_EQ(valor("SELECT DESCRICAO FROM HISTPAD WHERE CODHISTORICO = '00001'").toString(), QString(50, QLatin1Char('A')));
  // A description of spaces alone counts as blank on alteration too.
  h.DESCRICAO = QStringLiteral("   ");
  EXPECT_EQ(mensagemDe([&] { bo.PAltera(h); }), "Descrição não pode ficar em branco.");
}

TEST_F(TesteHistoricos, HistoricoUsadoTambemEhExcluido)
{
  THistoricoPadraoBO bo(conexao());
  executar("INSERT INTO HISTPAD (CODHISTORICO, DESCRICAO) VALUES ('00001', 'ALUGUEL')");
  executar("INSERT INTO HISTPAD (CODHISTORICO, DESCRICAO) VALUES ('00002', 'ENERGIA')");
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, HISTORICO) "
           "VALUES ('01', 'DP', '1', '1', '15.03.2024', 'ENERGIA')");
  executar("UPDATE PARAPAG SET CODHISTORICOPROFISSIONAL = '00001'");
  // The UPDATE changes no row when PARAPAG is empty, so the row that refers to 00001 has to be
  // inserted in that case.
  if (valor("SELECT COUNT(*) FROM PARAPAG").toInt() == 0)
    executar("INSERT INTO PARAPAG (CODHISTORICOPROFISSIONAL) VALUES ('00001')");
  // 00001 is referred to by its code in PARAPAG, 00002 by its text in DOCUPAG; neither use blocks
  // the deletion.
  for (const char* codigo : {"00001", "00002"})
    EXPECT_EQ(mensagemDe([&] { bo.PExclui(QString::fromLatin1(codigo)); }), "(nenhum erro)") << codigo;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM HISTPAD").toInt(), 0);
  // What used them keeps its own text and code.
  EXPECT_EQ(valor("SELECT HISTORICO FROM DOCUPAG").toString().trimmed(), "ENERGIA");
}

} // namespace

namespace {

class TesteJanelaHistoricos : public TesteJanelaCadastro {};

TEST_F(TesteJanelaHistoricos, InclusaoRecusasEExclusaoSemChecagemDeUso)
{
  abre<TCadHisto>([] { return new TCadHisto(); });
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodHistorico")->text(), "00001");
  ed("Descricao")->setText(QStringLiteral("ALUGUEL"));
  bt("BtOk")->click();
  // Confirming leaves the window in inclusion with the next code proposed, so the second record
  // needs no new click on BtInc.
  EXPECT_EQ(ed("CodHistorico")->text(), "00002");
  ed("CodHistorico")->setText(QStringLiteral("12"));
  ed("Descricao")->setText(QStringLiteral("ENERGIA"));
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT CODHISTORICO || DESCRICAO AS C FROM HISTPAD ORDER BY 1"), "00001ALUGUEL,00012ENERGIA");
  EXPECT_EQ(lista("SELECT TABELA || ACAO || CHAVE AS C FROM MVINTEG ORDER BY CHAVE"), "HISTPADI00001,HISTPADI00012");

  struct Caso {
    const char* codigo;
    const char* descricao;
    const char* mensagem;
  } casos[] = {
    {"", "X", "Código não pode ficar em branco !"},
    {"1x", "X", "Código inválido !"},
    {"12", "X", "Código já Cadastrado !"},
    {"13", " ", "Descrição não pode ficar em branco."},
  };
  for (const Caso& c : casos) {
    bt("BtInc")->click();
    ed("CodHistorico")->setText(QString::fromLatin1(c.codigo));
    ed("Descricao")->setText(QString::fromLatin1(c.descricao));
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.codigo;
    // Cancelling drops the refused entry so that the next case can start again from BtInc.
    bt("BtCancelar")->click();
  }
  // Still the two records included above: no refused case wrote anything.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM HISTPAD"), 2);

  // A history that a payable carries goes like any other, after the confirmation.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, HISTORICO) "
           "VALUES ('01', 'DP', '1', '1', '15.03.2024', 'ENERGIA')");
  bt("BtExc")->click();
  // The answer must be set before Enter is sent, since Enter in the code field brings up the
  // confirmation and carries out the deletion.
  mensagens->responder(true);
  ed("CodHistorico")->setText(QStringLiteral("12"));
  enter(ed("CodHistorico"));
  EXPECT_EQ(ultimaMensagem(), "Confirma Exclusão deste Histórico Padrão ?");
  EXPECT_EQ(lista("SELECT CODHISTORICO AS C FROM HISTPAD"), "00001");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE HISTORICO = 'ENERGIA'"), 1);
}

TEST_F(TesteJanelaHistoricos, ListaImprimeCodigoEDescricao)
{
  executar("INSERT INTO HISTPAD (CODHISTORICO, DESCRICAO) VALUES ('00001', 'ALUGUEL')");
  const QString longa(50, QLatin1Char('X'));
  executar("INSERT INTO HISTPAD (CODHISTORICO, DESCRICAO) VALUES ('00002', '" + longa + "')");
  abre<TCadHisto>([] { return new TCadHisto(); });
  // The output is directed to a file before the click, because the click prints the list.
  const QString arquivo = listaEmArquivo(QStringLiteral("CadHisto"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  EXPECT_TRUE(impresso.contains(linha({{0, "00001"}, {30, "ALUGUEL"}}))) << impresso.toStdString();
  // The five-character code is padded to 30 columns, so the description starts at column 30 and
  // its 50 characters must come out uncut, up to column 79.
  EXPECT_TRUE(impresso.contains(QStringLiteral("00002").leftJustified(30, QLatin1Char(' ')) + longa)) << impresso.toStdString();
}

} // namespace
