// Fiscal settings of the branches on a real database: the benefit codes per
// state, the referenced processes (their DAO, the in-use sources that keep
// one from being deleted, and the register window of each kind) and the
// tax-data partner of the logged branch.
#include "UApoioCadastrosSimples.h"
#include "UApoioFilialNaTela.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "UGestosUsuario.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/company/UCadFili.h"
#include "registers/fiscal/UCodigoBeneficioController.h"
#include "registers/fiscal/UFrmProcessoReferenciado.h"
#include "registers/fiscal/UParceiroTributario.h"
#include "registers/fiscal/UProcessoreferenciado.h"
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Benefit codes

class FzBeneficio : public TesteComBanco {
protected:
  // The flags are plain integers here, unlike in fzItem, so a test can store values outside 0 and
  // 1 and see how the reading treats them.
  void fzLinha(const char* uf, const char* codigo, int tipo, int habilitado, int obrigatorio)
  {
    // The two texts are replaced together in one call, then each following arg fills the lowest
    // marker left: the kind takes %3, then the two flags take %4 and %5. Changing the order of the
    // calls would swap the columns.
    executar(QStringLiteral("INSERT INTO CODIGOBENEFICIO_CONFIG (UF, CODIGOTRIBUTARIO, TIPOCODTRIBUTARIO, HABILITADO, "
                            "OBRIGATORIO) VALUES ('%1', '%2', %3, %4, %5)")
               .arg(QString::fromLatin1(uf), QString::fromLatin1(codigo))
               .arg(tipo)
               .arg(habilitado)
               .arg(obrigatorio));
  }
  // The caller receives ownership, and the list's Add takes it over. Obrigatorio is set directly
  // because it is a plain member, while the other values go through setters.
  static std::unique_ptr<TCodigobeneficio_config> fzItem(const char* uf, const char* codigo, int tipo, bool hab, bool obr)
  {
    auto i = std::make_unique<TCodigobeneficio_config>();
    i->SetUF(QString::fromLatin1(uf));
    i->SetCodigotributario(QString::fromLatin1(codigo));
    i->SetTipocodtributario(tipo);
    i->SetHabilitado(hab);
    i->Obrigatorio = obr;
    return i;
  }
  // Every row as "UF/CODE:kind,enabled,mandatory", in key order.
  QString fzTabela()
  {
    // The rows are sorted in the inner select because LIST joins them in the order it receives
    // them. TRIM removes column padding, so the text can be compared literally. An empty table
    // gives NULL, which becomes an empty string.
    return valor("SELECT LIST(C, ' ') FROM (SELECT TRIM(UF) || '/' || TRIM(CODIGOTRIBUTARIO) || ':' || TIPOCODTRIBUTARIO "
                 "|| ',' || HABILITADO || ',' || OBRIGATORIO AS C FROM CODIGOBENEFICIO_CONFIG ORDER BY UF, CODIGOTRIBUTARIO)")
      .toString();
  }
};

TEST_F(FzBeneficio, LeituraDosFlagsEEstadoSemLinhas)
{
  fzLinha("SP", "10", 0, 1, 1);
  fzLinha("SP", "20", 3, 2, 0);
  // The mandatory flag is 2 here, the counterpart of the enabled flag 2 in SP/20: both must be
  // read as false.
  fzLinha("RJ", "10", 0, 0, 2);
  auto sp = TCodigoBeneficioController::get()->getConfiguracoesUF(QStringLiteral("SP"));
  ASSERT_TRUE(sp);
  ASSERT_EQ(sp->Count(), 2);
  QStringList lidos;
  for (int i = 0; i < sp->Count(); ++i) {
    const auto* c = sp->GetItem(i);
    lidos << QStringLiteral("%1/%2:%3,%4,%5")
               .arg(c->GetUF(), c->GetCodigotributario())
               .arg(c->GetTipocodtributario())
               .arg(c->GetHabilitado())
               .arg(c->Obrigatorio);
  }
  // The controller's reading order is not tested, so the texts are sorted before they are joined.
  lidos.sort();
  // HABILITADO 2 is not "enabled": only 1 is.
  EXPECT_EQ(lidos.join(' '), "SP/10:0,1,1 SP/20:3,0,0");
  // The general reading takes a condition with named parameters and their values separately, so
  // the state is bound as a value and not pasted into the SQL.
  auto rj = TCodigoBeneficioController::get()->getConfiguracoes(QStringLiteral("WHERE UF = :UF"), {{"UF", "RJ"}});
  ASSERT_TRUE(rj);
  EXPECT_FALSE(rj->GetItem(0)->Obrigatorio);
  // A state without rows gives nothing, not an empty list.
  EXPECT_EQ(TCodigoBeneficioController::get()->getConfiguracoesUF(QStringLiteral("MG")), nullptr);
  // A value that would break a quoted condition is only a value; one longer
  // than a state code finds nothing.
  EXPECT_EQ(TCodigoBeneficioController::get()->getConfiguracoesUF(QStringLiteral("S'")), nullptr);
  // Pasted between quotes, this text would make the condition true for all rows and return the
  // three stored above. Bound as a value it matches no state.
  EXPECT_EQ(TCodigoBeneficioController::get()->getConfiguracoesUF(QStringLiteral("' OR '1'='1")), nullptr);
}

TEST_F(FzBeneficio, GravarSubstituiPelaChaveEmUmaTransacao)
{
  fzLinha("SP", "10", 0, 0, 0);
  fzLinha("SP", "20", 0, 1, 0);
  fzLinha("RJ", "10", 0, 0, 0);
  TColCodigobeneficio_config lista;
  // Add returns the position of the new item, so the first gives 0 and the second 1.
  EXPECT_EQ(lista.Add(fzItem("SP", "10", 1, true, true)), 0);
  EXPECT_EQ(lista.Add(fzItem("SP", "30", 0, true, false)), 1);
  EXPECT_TRUE(TCodigoBeneficioController::get()->gravaConfiguracoes(&lista));
  // The rows named are replaced or added; SP/20 and the other state stay.
  const QString esperado = "RJ/10:0,0,0 SP/10:1,1,1 SP/20:0,1,0 SP/30:0,1,0";
  // SP/10 goes from 0,0,0 to 1,1,1 and SP/30 is new. SP/20 is absent from the list and keeps
  // 0,1,0, so storing a list does not clear the rest of its state.
  EXPECT_EQ(fzTabela(), esperado);
  // Twice: still one row per key.
  EXPECT_TRUE(TCodigoBeneficioController::get()->gravaConfiguracoes(&lista));
  EXPECT_EQ(fzTabela(), esperado);
  // An empty or missing list changes nothing and leaves no transaction open.
  TColCodigobeneficio_config vazia;
  EXPECT_TRUE(TCodigoBeneficioController::get()->gravaConfiguracoes(&vazia));
  // A null list counts as success, the same as an empty one, so a caller with nothing to store
  // needs no check of its own.
  EXPECT_TRUE(TCodigoBeneficioController::get()->gravaConfiguracoes(nullptr));
  EXPECT_FALSE(TConexao::get()->getConexao()->emTransacao());
  EXPECT_EQ(fzTabela(), esperado);
}

TEST_F(FzBeneficio, GravarNaTransacaoDoChamadorNaoAConfirma)
{
  // The branch save writes the settings inside its own transaction: they go
  // with it, and its rollback takes them back.
  fzLinha("RJ", "10", 0, 0, 0);
  TConexaoBanco* c = TConexao::get()->getConexao();
  {
    // The transaction is not confirmed anywhere in this block, so its destructor undoes the work
    // when the block ends. The inner braces exist to make that happen before the final check.
    TTransacao t(c);
    TColCodigobeneficio_config lista;
    lista.Add(fzItem("SP", "10", 1, true, false));
    EXPECT_TRUE(TCodigoBeneficioController::get()->gravaConfiguracoes(&lista, c));
    // With a connection passed in, the controller must leave the transaction open. A commit inside
    // it would make the row permanent whatever the caller decided later.
    EXPECT_TRUE(c->emTransacao());
    // The reading gets the same connection, so it sees the row that is not yet confirmed.
    auto sp = TCodigoBeneficioController::get()->getConfiguracoes(QStringLiteral("WHERE UF = :UF"), {{"UF", "SP"}}, c);
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->Count(), 1);
  }
  // SP/10 was visible inside the block and is gone here, while the RJ row stored before the
  // transaction remains.
  EXPECT_EQ(fzTabela(), "RJ/10:0,0,0");
}

TEST_F(FzBeneficio, FalhaDesfazTudo)
{
  fzLinha("SP", "10", 0, 0, 0);
  TColCodigobeneficio_config lista;
  lista.Add(fzItem("SP", "10", 1, true, true));
  lista.Add(fzItem("SP", "10", 2, false, false));  // the same key twice: the second insert fails
  // The message has two layers: the controller puts its own text before the one raised by the DAO.
  // The reason after the last prefix comes from the database, so the comparison stops there.
  const QString msg = mensagemDe([&] { TCodigoBeneficioController::get()->gravaConfiguracoes(&lista); });
  EXPECT_TRUE(msg.startsWith("Falha ao gravar configurações do código de benefício. Motivo: \r"
                             "Ocorreu um erro ao tentar inserir os dados da TCodigobeneficio_configDAO.\rMotivo: "))
    << msg.toStdString();
  // By the time the second insert fails, the old SP/10 had already been replaced by 1,1,1. Reading
  // 0,0,0 again proves that the replacement was undone together with the failed insert.
  EXPECT_EQ(fzTabela(), "SP/10:0,0,0");
  EXPECT_FALSE(TConexao::get()->getConexao()->emTransacao());
  // A failure at any statement of a good store leaves the table as it was.
  TColCodigobeneficio_config boa;
  boa.Add(fzItem("SP", "10", 1, true, false));
  boa.Add(fzItem("SP", "40", 0, true, true));
  // The good list replaces one row and adds another, so a failure can fall between the two. After
  // the helper the store has gone through, and the table holds both new rows.
  teste::verificaFalhaEmCadaComando(conexao(), {"CODIGOBENEFICIO_CONFIG"},
                                    [&] { TCodigoBeneficioController::get()->gravaConfiguracoes(&boa); });
  EXPECT_EQ(fzTabela(), "SP/10:1,1,0 SP/40:0,1,1");
}

TEST_F(FzBeneficio, TabelaAusenteLeComoNada)
{
  executar("DROP TABLE CODIGOBENEFICIO_CONFIG");
  // The connection in use when the table was dropped is discarded, so the readings below fetch one
  // afresh. The DAO therefore asks for the connection after this line and not before.
  TConexao::get()->descartarConexao();
  // A missing table gives the same null as a table without matching rows, so callers have one case
  // to handle and no exception.
  EXPECT_EQ(TCodigoBeneficioController::get()->getConfiguracoes({}), nullptr);
  TProcessoreferenciadoDAO processos(TConexao::get()->getConexao());
  EXPECT_EQ(processos.Listar({}), nullptr);
}

// ---------------------------------------------------------------------------
// Referenced processes: the DAO

// The invoice and closing tables with every column the in-use check reads
// (the dictionary's tables, completed where a column is missing).
template <typename Base> class TFzComDocumentos : public Base {
protected:
  // The template lets the DAO tests and the window tests share this preparation although their
  // fixtures have different bases. The helper is reached through "this" because the base depends
  // on the template parameter and its members are not found by a plain name.
  void fzTabelasDeDocumentos()
  {
    this->garanteTabela("NFSAIDC", {{"CODEMPRESA", "VARCHAR(2)"}, {"NUMNF", "VARCHAR(8)"}, {"SERIE", "VARCHAR(3)"},
                                    {"CODOPER", "VARCHAR(3)"}, {"FLAGEXCLUIUICMSPISCOFINS", "INTEGER DEFAULT 0"},
                                    {"IDPROCESSOREFERENCIADO", "INTEGER DEFAULT 0"}});
    this->garanteTabela("ENCERRA", {{"CODEMPRESA", "VARCHAR(2)"}, {"PDV", "VARCHAR(4)"}, {"CUPOM", "VARCHAR(6)"},
                                    {"FLAGEXCLUIUICMSPISCOFINS", "INTEGER DEFAULT 0"},
                                    {"IDPROCESSOREFERENCIADO", "INTEGER DEFAULT 0"}});
  }
};

class FzProcessoDao : public TFzComDocumentos<TesteCadastroSimples> {
protected:
  // The id is left unset, so the DAO has to number the process. It is read back as the highest in
  // the table, which is the new one as long as numbers grow. The nature is fixed at "01" because
  // these tests do not depend on it.
  int fzInsere(const QString& tipo, const QString& numero, const QDate& data = QDate(2026, 3, 10))
  {
    TProcessoreferenciado p;
    p.SetNum_reg(tipo);
    p.SetNum_proc(numero);
    p.SetInd_nat_acao(QStringLiteral("01"));
    p.SetData(QDateTime(data, QTime(0, 0)));
    TProcessoreferenciadoDAO dao(TConexao::get()->getConexao());
    dao.Inserir(p);
    return valor("SELECT MAX(ID) FROM PROCESSOREFERENCIADO").toInt();
  }
};

TEST_F(FzProcessoDao, NumeraCompletaEAcha)
{
  const int a = fzInsere(kProcessoAcaoJudicial, QStringLiteral("ABC-1"));
  const int b = fzInsere(kProcessoAdministrativo, QStringLiteral("ADM 7"));
  EXPECT_GT(a, 0);
  // The two processes are of different kinds and still get consecutive ids, so both kinds share
  // one numbering.
  EXPECT_EQ(b, a + 1);
  TProcessoreferenciadoDAO dao(TConexao::get()->getConexao());
  // Each case gives a kind, a number and the id expected, 0 for none. The search ignores case and
  // outer blanks, so "  abc-1 " finds ABC-1, but it needs the whole number, since "ABC-" finds
  // nothing, and it stays within the kind.
  struct Caso {
    QString tipo, numero;
    int id;
  } casos[] = {
    {kProcessoAcaoJudicial, QStringLiteral("  abc-1 "), a},
    {kProcessoAcaoJudicial, QStringLiteral("ABC-1"), a},
    {kProcessoAdministrativo, QStringLiteral("ABC-1"), 0},
    {kProcessoAdministrativo, QStringLiteral("adm 7"), b},
    {kProcessoAcaoJudicial, QStringLiteral("ABC-"), 0},
  };
  for (const Caso& c : casos) {
    auto p = dao.BuscarDuplicado(c.tipo, c.numero);
    EXPECT_EQ(p ? p->GetId() : 0, c.id) << c.tipo.toStdString() << " " << c.numero.toStdString();
  }
  // A condition without WHERE gets it, with or without a leading blank, even
  // when a name in it holds the word; an empty one lists everything.
  for (const QString& condicao : {QStringLiteral(" PROCESSOREFERENCIADO.NUM_REG = '1010' "),
                                  QStringLiteral("NUM_REG = '1010'"),
                                  QStringLiteral("NUM_REG = '1010' AND 'SOMEWHERE' <> ''"),
                                  QStringLiteral("  where NUM_REG = '1010'")}) {
    // One of the two stored processes is judicial, so a count of 1 shows that the condition was
    // applied and not lost while WHERE was being added.
    auto judiciais = dao.Listar(condicao);
    ASSERT_TRUE(judiciais) << condicao.toStdString();
    ASSERT_EQ(judiciais->Count(), 1);
    EXPECT_EQ(judiciais->GetItem(0)->GetData().date(), QDate(2026, 3, 10));
  }
  EXPECT_EQ(dao.Listar({})->Count(), 2);
  // With no match the result is null and not an empty list, so callers must test it before asking
  // for the count.
  EXPECT_EQ(dao.Listar(QStringLiteral("WHERE NUM_REG = :T"), {{"T", "9999"}}), nullptr);
  // Alteration keeps the row's kind and id.
  auto p = dao.BuscarDuplicado(kProcessoAcaoJudicial, QStringLiteral("abc-1"));
  // The object found by the search is changed and handed back, so it carries the id and kind by
  // which the row is found. Only the two fields set here are meant to differ.
  p->SetNum_proc(QStringLiteral("XYZ"));
  p->SetVara(QStringLiteral("02"));
  dao.Alterar(*p);
  EXPECT_EQ(valor(QStringLiteral("SELECT NUM_PROC || '/' || VARA FROM PROCESSOREFERENCIADO WHERE ID = %1").arg(a)).toString(),
            "XYZ/02");
  // Deletion needs kind and id to agree. Process a is judicial, so asking for it as administrative
  // leaves both rows, and nothing is raised.
  dao.Excluir(kProcessoAdministrativo, a);  // wrong kind: nothing
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PROCESSOREFERENCIADO").toInt(), 2);
  dao.Excluir(kProcessoAcaoJudicial, a);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PROCESSOREFERENCIADO").toInt(), 1);
}

TEST_F(FzProcessoDao, ErroDeGravacaoComONomeDoDao)
{
  TProcessoreferenciado p;
  p.SetNum_reg(QStringLiteral("10100"));  // longer than the column
  TProcessoreferenciadoDAO dao(TConexao::get()->getConexao());
  EXPECT_TRUE(mensagemDe([&] { dao.Inserir(p); })
                .startsWith("Ocorreu um erro ao tentar inserir os dados da TProcessoreferenciadoDAO.\rMotivo: "));
}

// One source that may point to process id 1, and whether it keeps it in use.
struct TFzFonte {
  // The name becomes part of the test's name in GoogleTest, so it must be unique in the table and
  // use only letters, digits and underscores.
  const char* nome;
  // Commands run in order, which matters where a procedure has to be dropped before the table it
  // reads. They carry the process id 1 as a literal.
  std::vector<const char*> comandos;
  bool emUso;
};

class FzEmUso : public FzProcessoDao, public ::testing::WithParamInterface<TFzFonte> {};

TEST_P(FzEmUso, ContaSoOQueApontaParaOProcesso)
{
  const int id = fzInsere(kProcessoAcaoJudicial, QStringLiteral("P-1"));
  // The commands of the sources point to process 1 by a literal, so a different id would make the
  // positive cases fail for the wrong reason. The assertion stops the test there instead.
  ASSERT_EQ(id, 1);
  fzTabelasDeDocumentos();
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('501', 'VENDA')");
  // The branch row may or may not be there already. UPDATE OR INSERT with MATCHING covers both,
  // and the "Filial" source needs at least one row for its UPDATE to mark.
  executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)");
  for (const char* c : GetParam().comandos) executar(QString::fromLatin1(c));
  TProcessoreferenciadoDAO dao(TConexao::get()->getConexao());
  EXPECT_EQ(dao.EmUso(id), GetParam().emUso);
  // The neighbouring id is free in all cases, so a check that merely found marked documents,
  // without comparing the process, would fail here.
  EXPECT_FALSE(dao.EmUso(id + 1));
}

// An invoice counts when its flag is 1 and its operation exists: 501 was inserted, 999 was not. A
// closing counts when its flag is 1 and an order of type 56 of the same branch matches it: till
// 0012 and coupon 000345 correspond to order 12000345. Each negative case changes one of these
// conditions. Absent tables count as no use.
INSTANTIATE_TEST_SUITE_P(
  Fontes, FzEmUso,
  ::testing::Values(
    TFzFonte{"Nada", {}, false},
    TFzFonte{"NotaMarcada",
             {"INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODOPER, FLAGEXCLUIUICMSPISCOFINS, IDPROCESSOREFERENCIADO, CODCLIENTE) "
              "VALUES ('01', '00000001', '1', '501', 1, 1, '')"},
             true},
    TFzFonte{"NotaSemMarca",
             {"INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODOPER, FLAGEXCLUIUICMSPISCOFINS, IDPROCESSOREFERENCIADO, CODCLIENTE) "
              "VALUES ('01', '00000001', '1', '501', 0, 1, '')"},
             false},
    TFzFonte{"NotaDeOperacaoInexistente",
             {"INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODOPER, FLAGEXCLUIUICMSPISCOFINS, IDPROCESSOREFERENCIADO, CODCLIENTE) "
              "VALUES ('01', '00000001', '1', '999', 1, 1, '')"},
             false},
    TFzFonte{"EncerramentoComPedidoNfce",
             {"INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, FLAGEXCLUIUICMSPISCOFINS, IDPROCESSOREFERENCIADO) "
              "VALUES ('01', '0012', '000345', 1, 1)",
              "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '56', '12000345')"},
             true},
    TFzFonte{"EncerramentoComPedidoDeOutraFilial",
             {"INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, FLAGEXCLUIUICMSPISCOFINS, IDPROCESSOREFERENCIADO) "
              "VALUES ('01', '0012', '000345', 1, 1)",
              "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('02', '56', '12000345')"},
             false},
    TFzFonte{"EncerramentoComPedidoDeOutroTipo",
             {"INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, FLAGEXCLUIUICMSPISCOFINS, IDPROCESSOREFERENCIADO) "
              "VALUES ('01', '0012', '000345', 1, 1)",
              "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '55', '12000345')"},
             false},
    TFzFonte{"EncerramentoSemMarca",
             {"INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, FLAGEXCLUIUICMSPISCOFINS, IDPROCESSOREFERENCIADO) "
              "VALUES ('01', '0012', '000345', 0, 1)",
              "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '56', '12000345')"},
             false},
    TFzFonte{"TipoDeOperacao", {"UPDATE CDOPERC SET IDENTIFICACAOPROCESSOC111 = '1'"}, true},
    TFzFonte{"Filial", {"UPDATE FILIAIS SET IDENTIFICACAOPROCESSOC111 = '1'"}, true},
    // The discount split of the invoice items reads NFSAIDC: it goes first.
    TFzFonte{"TabelasAusentes",
             {"DROP PROCEDURE PRATEIA_DESC_NFSAIDI", "DROP PROCEDURE PRETORNANUMNF", "DROP TABLE NFSAIDC",
              "DROP TABLE ENCERRA"},
             false}),
  [](const ::testing::TestParamInfo<TFzFonte>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------------------
// Referenced processes: the window

class FzJanela : public TFzComDocumentos<TesteJanelaCadastro> {
protected:
  // A test may open one kind after the other, so a window still open is deleted first and pending
  // events are handled before the next is built. Messages left from before are consumed, so the
  // test sees only those it causes.
  TfrmProcessoReferenciado* fzAbre(const QString& tipo)
  {
    if (janela) delete janela.data();
    processa();
    auto* j = abre<TfrmProcessoReferenciado>([tipo] { return new TfrmProcessoReferenciado(nullptr, tipo); });
    novasMensagens();
    return j;
  }
  // The cast is unchecked: it holds while the open window is a TfrmProcessoReferenciado. A test
  // that opens another window as its main one must not use this or the helpers built on it.
  TfrmProcessoReferenciado* j() const { return static_cast<TfrmProcessoReferenciado*>(janela.data()); }
  // Each kind has its own combo box, and the window contains both names' roles under different
  // objects, so the choice follows the kind of the window that is open now.
  QComboBox* fzNatureza() const
  {
    return janela->findChild<QComboBox*>(j()->tipo() == kProcessoAcaoJudicial ? "cbNatureza" : "cbNatureza1020");
  }
  QPlainTextEdit* fzMemo() const { return janela->findChild<QPlainTextEdit*>("mmoDescricaoResumida"); }
  QTableWidget* fzGrade() const
  {
    return janela->findChild<QTableWidget*>(j()->tipo() == kProcessoAcaoJudicial ? "dbgRegistro1010" : "dbDados1020");
  }
  // A field given its text and left with Enter.
  void fzEntra(const char* campo, const QString& texto)
  {
    // Setting the text does not go through the keyboard, so Enter is what makes the window check
    // and complete the field. The focus must be on the field first, since the key goes to the
    // focused control.
    ed(campo)->setFocus();
    ed(campo)->setText(texto);
    tecla(Qt::Key_Return, "\r");
  }
  void fzAcaoJudicial(const QString& numero, const QString& data = QStringLiteral("10/03/2026"))
  {
    fzEntra("edtNumProcesso", numero);
    fzEntra("edtSecaoJud", QStringLiteral("SECAO SP"));
    fzEntra("edtVara", QStringLiteral("01"));
    // Position 9 is the tenth entry and holds code 12, because the judicial list jumps from 09 to
    // 12. This is why rows stored by this helper show nature 12.
    fzNatureza()->setCurrentIndex(9);
    fzEntra("DtProcesso", data);
    fzMemo()->setPlainText(QStringLiteral("EXCLUSAO DO ICMS"));
  }
  // This expects the window in its idle state, where F2 starts an inclusion. It does not check the
  // result: the success or refusal message stays for the test to read.
  void fzInclui1010(const QString& numero, const QString& data = QStringLiteral("10/03/2026"))
  {
    tecla(Qt::Key_F2);
    fzAcaoJudicial(numero, data);
    bt("btnOk")->click();
  }
  // The consultation filtered by the period, and the row double-clicked.
  void fzSeleciona(int linha, const QString& ini = {}, const QString& fim = {})
  {
    // The field and button names end in the kind, for example edtDataIni1010 or btnBusca1020, so
    // the same steps serve both windows. With no dates given, the period is empty and the search
    // is not limited by it.
    janela->findChild<QTabWidget*>("pgcRegistro")->setCurrentIndex(1);
    ed(qPrintable("edtDataIni" + j()->tipo()))->setText(ini);
    ed(qPrintable("edtDataFim" + j()->tipo()))->setText(fim);
    bt(qPrintable("btnBusca" + j()->tipo()))->click();
    // The signal is emitted directly, without a mouse event, so the window reacts before this line
    // returns. Callers that want just the search pass -1, which is no row of the grid.
    emit fzGrade()->cellDoubleClicked(linha, 0);
  }
  QStringList fzBotoes()
  {
    // The enabled names come back in the order given here, and the tests compare whole lists, so
    // expected lists must follow the same order.
    return habilitados({"btnIncluir", "btnAlteracao", "btnExclusao", "btnOk", "btnLimpar", "btnCancelar", "btnSair"});
  }
  QString fzLinhas()
  {
    // Joining NULL with text gives NULL in SQL, and LIST skips NULLs, so without COALESCE a row
    // with an empty optional column would vanish from the result. EXTRACT gives numbers without
    // leading zeros: 10/03/2026 reads 10.3.2026.
    return valor("SELECT LIST(C, ' | ') FROM (SELECT NUM_REG || ':' || NUM_PROC || ':' || COALESCE(SEC_JUD, '') || ':' || "
                 "COALESCE(VARA, '') || ':' || IND_NAT_ACAO || ':' || COALESCE(DESC_DEC_JUD, '') || ':' || "
                 "EXTRACT(DAY FROM DATA) || '.' || EXTRACT(MONTH FROM DATA) || '.' || EXTRACT(YEAR FROM DATA) AS C "
                 "FROM PROCESSOREFERENCIADO ORDER BY ID)")
      .toString();
  }
};

TEST_F(FzJanela, ListasDeNaturezaComoTabeladas)
{
  const QStringList judiciais{
    "01 - Decisão judicial transitada em julgado, a favor da pessoa jurídica.",
    "02 - Decisão judicial não transitada em julgado, a favor da pessoa jurídica.",
    "03 - Decisão judicial oriunda de liminar em mandado de segurança.",
    "04 - Decisão judicial oriunda de liminar em medida cautelar.",
    "05 - Decisão judicial oriunda de antecipação de tutela.",
    "06 - Decisão judicial vinculada a depósito administrativo ou judicial em montante integral.",
    "07 - Medida judicial em que a pessoa jurídica não é o autor.",
    "08 - Súmula vinculante aprovada pelo STF ou STJ.",
    "09 - Decisão judicial oriunda de liminar em mandado de segurança coletivo.",
    "12 - Decisão judicial não transitada em julgado, a favor da pessoa jurídica - Exigibilidade suspensa de contribuição.",
    "13 - Decisão judicial oriunda de liminar em mandado de segurança - Exigibilidade suspensa de contribuição.",
    "14 - Decisão judicial oriunda de liminar em medida cautelar - Exigibilidade suspensa de contribuição.",
    "15 - Decisão judicial oriunda de antecipação de tutela - Exigibilidade suspensa de contribuição.",
    "16 - Decisão judicial vinculada a depósito administrativo ou judicial em montante integral - Exigibilidade suspensa "
    "de contribuição.",
    "17 - Medida judicial em que a pessoa jurídica não é o autor - Exigibilidade suspensa de contribuição.",
    "19 - Decisão judicial oriunda de liminar em mandado de segurança coletivo - Exigibilidade suspensa de contribuição.",
    "99 - Outros."};
  const QStringList administrativos{"01 - Processo Administrativo de Consulta", "02 - Despacho Decisório",
                                    "03 - Ato Declaratório Executivo", "04 - Ato Declaratório Interpretativo",
                                    "05 - Decisão Administrativa de DRJ ou do CARF", "06 - Auto de Infração",
                                    "99 - Outros"};
  // Both kinds are compared item by item in order, since the window stores a code but selects by
  // position. A line added in the middle would shift the positions used by other tests here.
  for (const auto& [tipo, lista] : {std::pair{kProcessoAcaoJudicial, judiciais}, std::pair{kProcessoAdministrativo,
                                                                                          administrativos}}) {
    fzAbre(tipo);
    QStringList itens;
    for (int i = 0; i < fzNatureza()->count(); ++i) itens << fzNatureza()->itemText(i);
    EXPECT_EQ(itens, lista);
  }
  // What the consultation shows for a stored code, and the position it selects.
  EXPECT_EQ(FDescricaoNatureza(kProcessoAcaoJudicial, "12"),
            "12 - Decisão judicial não transitada em julgado, a favor da pessoa jurídica - Exigibilidade suspensa de "
            "contribuição");
  // Position 10 holds code 13. For this code the description equals the list entry including its
  // final full stop, whereas the text for 12 just above has none.
  EXPECT_EQ(FDescricaoNatureza(kProcessoAcaoJudicial, "13"), judiciais[10]);
  EXPECT_EQ(FDescricaoNatureza(kProcessoAdministrativo, "06"), "06 - Auto de Infração");
  // A code outside the kind's list gives an empty text: 08 exists among the judicial natures but
  // not among the administrative ones, which go from 06 to 99.
  EXPECT_EQ(FDescricaoNatureza(kProcessoAdministrativo, "08"), "");
  EXPECT_EQ(FIndiceNatureza(kProcessoAcaoJudicial, "99"), 16);
  // An empty or unknown code selects position 0, so the combo box shows the first nature and not
  // an empty choice. Position 0 therefore does not prove that the stored code was 01.
  EXPECT_EQ(FIndiceNatureza(kProcessoAcaoJudicial, ""), 0);
  EXPECT_EQ(FIndiceNatureza(kProcessoAdministrativo, "07"), 0);
}

TEST_F(FzJanela, ModosBotoesEStatus)
{
  fzAbre(kProcessoAcaoJudicial);
  EXPECT_EQ(janela->windowTitle(), "Processo Referenciado - Ação Judicial (Registro 1010)");
  EXPECT_EQ(fzBotoes(), QStringList({"btnIncluir", "btnSair"}));
  EXPECT_FALSE(ed("edtNumProcesso")->isEnabled());
  EXPECT_EQ(j()->textoStatus(), "");
  tecla(Qt::Key_F2);
  EXPECT_EQ(j()->operacao(), "I");
  EXPECT_EQ(j()->textoStatus(), "Inclusão");
  EXPECT_EQ(fzBotoes(), QStringList({"btnOk", "btnLimpar", "btnCancelar", "btnSair"}));
  EXPECT_EQ(foco(), ed("edtNumProcesso"));
  // Counters follow the typing; "|" is refused everywhere, "$" and ">" in the description.
  digita("AB|C");
  EXPECT_EQ(ed("edtNumProcesso")->text(), "ABC");
  EXPECT_EQ(janela->findChild<QLabel*>("lblContNumProcesso")->text(), "(3/20)");
  EXPECT_EQ(janela->findChild<QLabel*>("lblContVara")->text(), "(0/2)");
  fzMemo()->setPlainText("A$B>C|D");
  EXPECT_EQ(fzMemo()->toPlainText(), "ABCD");
  // The counter shows what is left after the filtering, 4 and not the 7 characters given.
  EXPECT_EQ(janela->findChild<QLabel*>("lblContDescricaoResumida")->text(), "(4/100)");
  // Esc during an inclusion asks; No keeps it, Yes abandons it.
  mensagens->responder(false);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja realmente abortar esta operação?"});
  // No is the default button, so pressing Enter by reflex does not discard what was typed.
  EXPECT_TRUE(mensagens->ultimaPadraoNao());
  EXPECT_EQ(j()->operacao(), "I");
  mensagens->responder(true);
  // The button asks the same question as Esc; answered Yes, it returns to the idle state with the
  // fields emptied.
  bt("btnCancelar")->click();
  EXPECT_EQ(j()->operacao(), "");
  EXPECT_EQ(fzBotoes(), QStringList({"btnIncluir", "btnSair"}));
  EXPECT_EQ(ed("edtNumProcesso")->text(), "");
  // Closing during an alteration asks too.
  fzInclui1010("P-1");
  fzSeleciona(0);
  EXPECT_EQ(j()->textoStatus(), "Consulta");
  EXPECT_EQ(fzBotoes(), QStringList({"btnAlteracao", "btnExclusao", "btnCancelar", "btnSair"}));
  // The stored code 12 is turned back into position 9, the one chosen when the row was included.
  EXPECT_EQ(fzNatureza()->currentIndex(), 9);
  EXPECT_EQ(ed("DtProcesso")->text(), "10/03/2026");
  tecla(Qt::Key_F3);
  EXPECT_EQ(j()->textoStatus(), "Alteração");
  EXPECT_EQ(fzBotoes(), QStringList({"btnOk", "btnLimpar", "btnCancelar", "btnSair"}));
  novasMensagens();
  mensagens->responder(false);
  bt("btnSair")->click();
  processa();
  // With No the window must survive the attempt to close. The assertion also protects the next
  // line, which would otherwise use a null pointer.
  ASSERT_TRUE(janela);
  EXPECT_TRUE(janela->isVisible());
  mensagens->responder(true);
  bt("btnSair")->click();
  // Qt does not run deferred deletions in an ordinary round of event processing at this level, so
  // they are sent explicitly. After that the guarded pointer is null, which shows the window was
  // destroyed and not just hidden.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

// One refused save: the fields given in order and the one warning shown.
struct TFzChecagem {
  // The kind selects the window and is written as the register number, 1010 or 1020.
  const char* tipo;
  // Fields not listed keep the state an inclusion starts with, so leaving one out is how a case
  // represents a missing value.
  std::vector<std::pair<const char*, const char*>> campos;  // "natureza" and "descricao" are not line edits
  const char* mensagem;
};

class FzChecagens : public FzJanela, public ::testing::WithParamInterface<TFzChecagem> {};

TEST_P(FzChecagens, AvisaENadaGrava)
{
  const TFzChecagem& c = GetParam();
  fzAbre(QString::fromLatin1(c.tipo));
  tecla(Qt::Key_F2);
  for (const auto& [campo, texto] : c.campos) {
    // QByteArray is used because comparing two char pointers would compare addresses. For
    // "natureza" the text is a position in the list, not a code: "6" in the administrative list
    // selects 99.
    if (QByteArray(campo) == "natureza") fzNatureza()->setCurrentIndex(QByteArray(texto).toInt());
    else if (QByteArray(campo) == "descricao") fzMemo()->setPlainText(QString::fromUtf8(texto));
    else ed(campo)->setText(QString::fromUtf8(texto));
  }
  bt("btnOk")->click();
  // Exactly one warning is expected even when several fields are missing, so the checks stop at
  // the first that fails.
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
  // A refused save keeps the inclusion open, so the user can correct the field and press Ok again.
  EXPECT_EQ(j()->operacao(), "I");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PROCESSOREFERENCIADO"), 0);
}

// The description is left out on purpose: used as it stands, this list is the case of the missing
// description, and fzSem adds one for the others.
const std::vector<std::pair<const char*, const char*>> kFzJudicialCompleta{
  {"edtNumProcesso", "P-1"}, {"edtSecaoJud", "SECAO"}, {"edtVara", "01"}, {"natureza", "0"}, {"DtProcesso", "10/03/2026"}};

// The complete judicial action with a description, without the field (or with another text in it).
std::vector<std::pair<const char*, const char*>> fzSem(const char* campo, const char* outro = nullptr)
{
  // The copy keeps the original order and leaves the constant untouched. With a second text the
  // field stays in its place with that value: fzSem("DtProcesso", "30/02/2026") gives a date that
  // is filled in but does not exist, while without it the date is missing.
  std::vector<std::pair<const char*, const char*>> r;
  for (const auto& p : kFzJudicialCompleta)
    if (QByteArray(p.first) != campo) r.push_back(p);
    else if (outro) r.push_back({campo, outro});
  r.push_back({"descricao", "EFEITOS"});
  return r;
}

// The cases follow the order of the checks. The judicial window looks at number, section, court,
// nature, date and description; the administrative one at number, nature and date. Each incomplete
// case passes the earlier checks and stops at its own. A number made of blanks counts as missing,
// and both windows share the wording about the judicial action.
INSTANTIATE_TEST_SUITE_P(
  Tabela, FzChecagens,
  ::testing::Values(
    TFzChecagem{"1010", {{"edtNumProcesso", "   "}}, "Informe a identificação do número do processo da ação judicial."},
    TFzChecagem{"1010", fzSem("edtSecaoJud"), "Informe a identificação da seção judiciária da ação judicial."},
    TFzChecagem{"1010", fzSem("edtVara"), "Informe a identificação da vara da ação judicial."},
    TFzChecagem{"1010", fzSem("natureza"), "Informe o indicador da natureza da ação judicial."},
    TFzChecagem{"1010", fzSem("DtProcesso"), "Data de operação não pode ficar em branco."},
    TFzChecagem{"1010", fzSem("DtProcesso", "30/02/2026"), "Data de operação inválida."},
    TFzChecagem{"1010", kFzJudicialCompleta, "Informe a descrição resumida dos efeitos tributários para a ação judicial."},
    TFzChecagem{"1020", {}, "Informe a identificação do número do processo da ação judicial."},
    TFzChecagem{"1020", {{"edtProcessoAdministrativo", "A-1"}}, "Informe o indicador da natureza da ação judicial."},
    TFzChecagem{"1020", {{"edtProcessoAdministrativo", "A-1"}, {"natureza", "6"}},
                "Data de operação não pode ficar em branco."},
    TFzChecagem{"1020", {{"edtProcessoAdministrativo", "A-1"}, {"natureza", "6"}, {"data1020", "31/02/2026"}},
                "Data de operação inválida."}));

TEST_F(FzJanela, EnterChecaOCampoQueDeixa)
{
  fzAbre(kProcessoAcaoJudicial);
  tecla(Qt::Key_F2);
  // Nothing has been typed yet, so Enter must warn and keep the focus. With a number in the field
  // the same key moves on to the next one.
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Informe a identificação do número do processo da ação judicial."});
  EXPECT_EQ(foco(), ed("edtNumProcesso"));
  digita("P1");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(foco(), ed("edtSecaoJud"));
  ed("DtProcesso")->setFocus();
  // The year is left out, yet the day cannot exist in any year, so completing the date does not
  // rescue it and the warning is the one for an invalid date.
  ed("DtProcesso")->setText("31/02");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Data de operação inválida."});
  EXPECT_EQ(foco(), ed("DtProcesso"));
  // The display text includes the mask, so slashes with blanks mean an emptied field. The user can
  // type a new date at once.
  EXPECT_EQ(ed("DtProcesso")->displayText(), "  /  /    ");
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(FzJanela, IncluiAlteraERecusaDuplicadoNaInclusao)
{
  fzAbre(kProcessoAcaoJudicial);
  // The outer blanks are removed on storing and the case is kept: the row below reads "Abc-1".
  fzInclui1010(QStringLiteral("  Abc-1 "));
  EXPECT_EQ(novasMensagens(), QStringList{"Dados gravados com sucesso!"});
  EXPECT_EQ(j()->operacao(), "");
  fzInclui1010(QStringLiteral("P-2"));
  EXPECT_EQ(fzLinhas(), "1010:Abc-1:SECAO SP:01:12:EXCLUSAO DO ICMS:10.3.2026 | 1010:P-2:SECAO SP:01:12:EXCLUSAO DO ICMS:10.3.2026");
  novasMensagens();
  // The same number in other case and with blanks: refused, number cleared.
  fzInclui1010(QStringLiteral(" ABC-1"));
  // The message quotes the number as typed in this attempt, without the blanks, and not the stored
  // "Abc-1". Number and focus are reset, but the inclusion goes on.
  EXPECT_EQ(novasMensagens(), QStringList{"Processo ABC-1 já está cadastrado!\rInforme um novo número de processo ou altere "
                                          "o cadastro."});
  EXPECT_EQ(ed("edtNumProcesso")->text(), "");
  EXPECT_EQ(foco(), ed("edtNumProcesso"));
  EXPECT_EQ(j()->operacao(), "I");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PROCESSOREFERENCIADO"), 2);
  // The refused inclusion is still open and must be left before the search. Clearing asks nothing;
  // the single question recorded comes from the cancel button.
  bt("btnLimpar")->click();
  mensagens->responder(true);
  bt("btnCancelar")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja realmente abortar esta operação?"});
  // Altering P-2 to the number of the first is accepted.
  fzSeleciona(1);
  tecla(Qt::Key_F3);
  // The duplicate check belongs to the inclusion. During an alteration the number of another
  // process of the same kind is accepted, so the table may hold two rows with "Abc-1".
  ed("edtNumProcesso")->setText(QStringLiteral("Abc-1"));
  fzNatureza()->setCurrentIndex(16);
  // A date given as day and month is completed with the current year when the field is left with
  // Enter. The expected text is therefore built from today's date.
  fzEntra("DtProcesso", QStringLiteral("05/04"));
  EXPECT_EQ(ed("DtProcesso")->text(), QStringLiteral("05/04/") + QString::number(QDate::currentDate().year()));
  bt("btnOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Dados gravados com sucesso!"});
  // Position 16 is the last of the judicial list and is stored as code 99.
  EXPECT_EQ(valor("SELECT NUM_PROC || ':' || IND_NAT_ACAO FROM PROCESSOREFERENCIADO WHERE ID = 2").toString(), "Abc-1:99");
  // The same number in the other kind is accepted.
  fzAbre(kProcessoAdministrativo);
  EXPECT_EQ(janela->windowTitle(), "Processo Referenciado - Processo Administrativo (Registro 1020)");
  tecla(Qt::Key_F2);
  fzEntra("edtProcessoAdministrativo", QStringLiteral("ABC-1"));
  // Position 1 of the administrative list is code 02. The section stays empty for this kind, which
  // is why the expected text ends with a colon.
  fzNatureza()->setCurrentIndex(1);
  fzEntra("data1020", QStringLiteral("01/02/2026"));
  bt("btnOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Dados gravados com sucesso!"});
  EXPECT_EQ(valor("SELECT NUM_PROC || ':' || IND_NAT_ACAO || ':' || COALESCE(SEC_JUD, '') FROM PROCESSOREFERENCIADO "
                  "WHERE NUM_REG = '1020'")
              .toString(),
            "ABC-1:02:");
}

TEST_F(FzJanela, ExclusaoRecusadaPorCadaFonteEmUso)
{
  fzTabelasDeDocumentos();
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('501', 'VENDA')");
  // The marker %1 receives the id of the process included in each round. The table repeats,
  // through the window, the four kinds of source that the DAO tests check one by one.
  const char* usos[] = {
    "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODOPER, FLAGEXCLUIUICMSPISCOFINS, IDPROCESSOREFERENCIADO, CODCLIENTE) "
    "VALUES ('01', '00000001', '1', '501', 1, %1, '')",
    "INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, FLAGEXCLUIUICMSPISCOFINS, IDPROCESSOREFERENCIADO) "
    "VALUES ('01', '0012', '000345', 1, %1)",
    "UPDATE CDOPERC SET IDENTIFICACAOPROCESSOC111 = '%1'",
    "UPDATE FILIAIS SET IDENTIFICACAOPROCESSOC111 = '%1'",
  };
  // The order that completes the closing is there from the start. It does not mark a process by
  // itself, so it has no effect until the second round inserts the closing.
  executar("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '56', '12000345')");
  fzAbre(kProcessoAcaoJudicial);
  int id = 0;
  for (const char* uso : usos) {
    // The id advances with each inclusion even though the previous row was deleted, since numbers
    // are not reused. Marks from earlier rounds still point to lower ids, so in each round the
    // refusal can come only from the source just added.
    fzInclui1010(QStringLiteral("P-%1").arg(++id));
    executar(QString::fromLatin1(uso).arg(id));
    novasMensagens();
    fzSeleciona(0, {}, {});
    tecla(Qt::Key_F4);
    EXPECT_EQ(novasMensagens(),
              QStringList{"Existem documentos vinculados à este processo, não é possível realizar a exclusão."})
      << uso;
    // The refusal returns the window to the idle state, so the next round can start its inclusion
    // with F2.
    EXPECT_EQ(j()->operacao(), "");
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM PROCESSOREFERENCIADO WHERE ID = %1").arg(id)), 1);
    // The row is removed by SQL because the window refuses to do it. The next search then has a
    // single row, and position 0 is the new process.
    executar("DELETE FROM PROCESSOREFERENCIADO");
  }
  // One no source points to: No keeps it, Yes deletes it.
  fzInclui1010(QStringLiteral("P-5"));
  fzSeleciona(0);
  novasMensagens();
  // Answering No does not leave the deletion: the status stays "Exclusão" and Ok remains
  // available. Pressing it asks the same question again, which is why the second list holds both
  // the question and the success message.
  mensagens->responder(false);
  bt("btnExclusao")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja excluir o processo selecionado?"});
  EXPECT_EQ(j()->textoStatus(), "Exclusão");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PROCESSOREFERENCIADO"), 1);
  mensagens->responder(true);
  bt("btnOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Deseja excluir o processo selecionado?", "Dados excluídos com sucesso!"}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PROCESSOREFERENCIADO"), 0);
  EXPECT_EQ(fzBotoes(), QStringList({"btnIncluir", "btnSair"}));
}

TEST_F(FzJanela, FiltroPorPeriodo)
{
  fzAbre(kProcessoAcaoJudicial);
  fzInclui1010(QStringLiteral("P-1"), QStringLiteral("01/01/2026"));
  fzInclui1010(QStringLiteral("P-2"), QStringLiteral("15/02/2026"));
  fzInclui1010(QStringLiteral("P-3"), QStringLiteral("28/02/2026"));
  // This administrative process has a date inside the periods searched below, so it would appear
  // in the judicial list if the search filtered by date alone.
  executar("INSERT INTO PROCESSOREFERENCIADO (NUM_REG, ID, NUM_PROC, IND_NAT_ACAO, DATA) VALUES ('1020', 0, 'A-1', '01', "
           "'15.02.2026')");
  novasMensagens();
  auto numeros = [&] {
    QStringList r;
    for (int i = 0; i < fzGrade()->rowCount(); ++i) r << fzGrade()->item(i, 0)->text();
    return r.join(',');
  };
  // Both ends of the period are included: 28/02 finds P-3, and a period of one day finds P-2. A
  // reversed period or an invalid date gives a warning and an empty list, not the rows of the
  // previous search. A null message means that none may appear.
  struct Caso {
    const char *ini, *fim, *lista, *mensagem;
  } casos[] = {
    {"", "", "P-1,P-2,P-3", nullptr},
    {"01/02/2026", "28/02/2026", "P-2,P-3", nullptr},
    {"15/02/2026", "15/02/2026", "P-2", nullptr},
    {"01/03/2026", "31/03/2026", "", "Registro não encontrado."},
    {"01/03/2026", "01/02/2026", "", "Data final não pode ser menor que data inicial."},
    {"01/02/2026", "31/02/2026", "", "Data final inválida."},
  };
  for (const Caso& c : casos) {
    // The rows are only listed here; -1 avoids opening one, which would put the window in
    // consultation.
    fzSeleciona(-1, QString::fromLatin1(c.ini), QString::fromLatin1(c.fim));
    EXPECT_EQ(numeros(), c.lista) << c.ini << " " << c.fim;
    EXPECT_EQ(novasMensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList()) << c.ini;
  }
  // The invalid end date is the one emptied and focused; the start stays.
  EXPECT_EQ(ed("edtDataFim1010")->displayText(), "  /  /    ");
  EXPECT_EQ(ed("edtDataIni1010")->displayText(), "01/02/2026");
  EXPECT_EQ(foco(), ed("edtDataFim1010"));
  // Nothing found clears the period.
  fzSeleciona(-1, "01/03/2026", "31/03/2026");
  EXPECT_EQ(ed("edtDataIni1010")->displayText(), "  /  /    ");
  // A null cell shows that the rows of the earlier search were removed from the grid.
  EXPECT_EQ(fzGrade()->item(0, 3), nullptr);
  fzSeleciona(-1);
  // Row 1 is P-2. The grid shows the text from FDescricaoNatureza, which for code 12 lacks the
  // final full stop of the combo box entry, so the function is compared and not the list.
  EXPECT_EQ(fzGrade()->item(1, 3)->text(), FDescricaoNatureza(kProcessoAcaoJudicial, "12"));
  EXPECT_EQ(fzGrade()->item(1, 5)->text(), "15/02/2026");
  // A blank start left with Enter becomes the first day of the month, a blank end the last.
  const QDate hoje = QDate::currentDate();
  fzEntra("edtDataIni1010", {});
  // The expected days are worked out from today's date, and daysInMonth takes care of short months
  // and leap years.
  EXPECT_EQ(ed("edtDataIni1010")->text(), QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"));
  fzEntra("edtDataFim1010", {});
  EXPECT_EQ(ed("edtDataFim1010")->text(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString("dd/MM/yyyy"));
  // The administrative kind lists only its own.
  fzAbre(kProcessoAdministrativo);
  fzSeleciona(-1);
  EXPECT_EQ(numeros(), "A-1");
  // The administrative grid has the nature in column 1, while the judicial one has it in column 3.
  EXPECT_EQ(fzGrade()->item(0, 1)->text(), "01 - Processo Administrativo de Consulta");
}

// ---------------------------------------------------------------------------
// Tax-data partner

class FzParceiro : public TesteComBanco {
protected:
  // The shared instance and the logged branch outlive the fixture, so they are reset here;
  // otherwise the next test could start with a row remembered from this one. It is done before the
  // base class finishes its own cleanup.
  void TearDown() override
  {
    TParceiroTributarioBO::DestroyInstancia();
    EmpresaAtual.clear();
    TesteComBanco::TearDown();
  }
};

TEST_F(FzParceiro, LinhaDaFilialLogadaRelidaAoTrocarDeFilial)
{
  executar("INSERT INTO PARCEIROTRIBUTARIO (CODEMPRESA, CODIGO_PARCEIRO_TRIBUTARIO, CODOPER) VALUES ('01', 1, '')");
  EmpresaAtual = QStringLiteral("01");
  // The pointer is kept for the whole test: the object stays the same while its content follows
  // the logged branch.
  TParceiroTributarioBO* bo = TParceiroTributarioBO::getInstancia();
  EXPECT_TRUE(bo->usaParceiroTributario());
  EXPECT_EQ(bo->getParceiroTributario()->CodEmpresa, "01");
  // Another branch: read again; without a row, an empty branch and no partner.
  EmpresaAtual = QStringLiteral("02");
  EXPECT_FALSE(TParceiroTributarioBO::getInstancia()->usaParceiroTributario());
  EXPECT_EQ(bo->getParceiroTributario()->CodEmpresa, "");
  // The parameters window inserts the row: the next use sees it.
  TParceiroTributarioDao dao(TConexao::get()->getConexao());
  TParceiroTributario novo;
  novo.CodEmpresa = QStringLiteral("02");
  novo.CodOper = QStringLiteral("501");
  novo.Codigo_Parceiro_Tributario = cptIMendes;
  dao.Inserir(novo);
  // The branch has not changed since the previous use, yet the new row is seen. An empty result is
  // therefore not kept: while no row is found, each use reads again.
  EXPECT_TRUE(bo->usaParceiroTributario());
  EXPECT_EQ(bo->getParceiroTributario()->CodOper, "501");
  // Kept while the branch stays: a later change is not seen until the branch changes.
  novo.Codigo_Parceiro_Tributario = cptNenhum;
  dao.Alterar(novo);
  // The row for branch 02 was found and is now remembered, so the partner still counts as used
  // although the table already says otherwise.
  EXPECT_TRUE(bo->usaParceiroTributario());
  EmpresaAtual = QStringLiteral("01");
  EXPECT_TRUE(bo->usaParceiroTributario());
  EmpresaAtual = QStringLiteral("02");
  // Going through 01 and back forces a new reading of 02, and the alteration to cptNenhum appears.
  // A row can thus exist and still mean no partner.
  EXPECT_FALSE(bo->usaParceiroTributario());
  // A new instance is the caller's own.
  auto propria = TParceiroTributarioBO::NovaInstancia();
  EXPECT_NE(propria.get(), bo);
  // The new instance loads the row of the logged branch, 02, on its own, without copying anything
  // from the shared object.
  EXPECT_EQ(propria->getParceiroTributario()->CodOper, "501");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARCEIROTRIBUTARIO").toInt(), 2);
}

TEST_F(FzParceiro, SemTabelaNaoHaParceiro)
{
  executar("DROP TABLE PARCEIROTRIBUTARIO");
  // Without the table the answer is simply no partner. The connection is discarded first so that
  // the reading uses one obtained after the drop.
  TConexao::get()->descartarConexao();
  EmpresaAtual = QStringLiteral("01");
  EXPECT_FALSE(TParceiroTributarioBO::getInstancia()->usaParceiroTributario());
}

} // namespace

// The register of judicial actions as the user meets it: opened by the
// branch register's "+" beside the referenced process, then driven through
// inclusion, cancelling, consultation, alteration and deletion, each step's
// enabled buttons and fields, status, page and messages checked.
TEST_F(FzJanela, EstadosPeloUsuarioAPartirDaFilial)
{
  // The row goes in by SQL before any window is opened, so the consultation steps have exactly one
  // process to find at row 0. The inclusion in the steps is cancelled and adds none.
  executar("INSERT INTO PROCESSOREFERENCIADO (ID, NUM_REG, NUM_PROC, SEC_JUD, VARA, IND_NAT_ACAO, DESC_DEC_JUD, DATA) "
           "VALUES (1, '1010', 'P-1', 'SECAO SP', '01', '12', 'EXCLUSAO DO ICMS', '2026-03-10')");
  auto* filiais = abre<TCadFili>([] { return new TCadFili(); });
  filialnatela::altera(filiais, QStringLiteral("1"));
  auto* origem = filiais->findChild<QComboBox*>(QStringLiteral("cbbOrigem"));
  ASSERT_TRUE(origem);
  // The combo box sits on a page that may not be in front, and the choice below is made as a user
  // would make it, so its pages are brought forward first.
  filialnatela::trazPaginasDe(filiais, origem);
  ASSERT_TRUE(origem->isVisible());
  ASSERT_TRUE(teste::escolheNaLista(origem, origem->itemText(0)));
  processa();

  // Counts the openings. The checks on the register run inside a callback, so if the button opened
  // nothing they would be skipped in silence; the count compared at the end rules that out.
  int aberturas = 0;
  // The callback is prepared here and runs later, during the click at the end of the test. It
  // captures local variables by reference, so it must not be called after the test returns.
  filialnatela::aoAbrir<TfrmProcessoReferenciado>(aberturas, [&](TfrmProcessoReferenciado* r) {
    EXPECT_EQ(r->tipo(), kProcessoAcaoJudicial);
    EXPECT_EQ(r->windowTitle(), "Processo Referenciado - Ação Judicial (Registro 1010)");
    auto* paginasRegistro = r->findChild<QTabWidget*>(QStringLiteral("pgcRegistro"));
    auto* grade = r->findChild<QTableWidget*>(QStringLiteral("dbgRegistro1010"));
    const auto botao = [r](const char* nome) { return r->findChild<QPushButton*>(QString::fromLatin1(nome)); };
    // The page is changed by a real click in the middle of its tab and the row by a real double
    // click, unlike fzSeleciona, which sets the page and emits the signal. This also tests that
    // the controls can be reached with the mouse.
    const auto consultaPrimeiro = [&] {
      QTest::mouseClick(paginasRegistro->tabBar(), Qt::LeftButton, {}, paginasRegistro->tabBar()->tabRect(1).center());
      processa();
      teste::clica(botao("btnBusca1010"));
      processa();
      teste::duploClique(grade, 0);
      processa();
    };
    // One step holds an action and the complete state expected after it. The messages are those of
    // this step alone, and an empty list means that none may appear.
    struct Passo {
      const char* nome;
      std::function<void()> faz;
      QStringList botoes;  // the enabled ones
      // One flag covers all six fields, because the window enables or disables them together.
      bool campos;         // the fields of the page enabled
      QString status;
      const char* pagina;
      QStringList mensagens;
    };
    const QStringList inicial = {"btnIncluir", "btnSair"};
    const QStringList editando = {"btnOk", "btnLimpar", "btnCancelar", "btnSair"};
    const QStringList consultando = {"btnAlteracao", "btnExclusao", "btnCancelar", "btnSair"};
    // The steps form one sequence, and each starts from the state the previous one left. Inserting
    // or removing a step changes what follows: F3, for instance, needs the row consulted just
    // before.
    const QList<Passo> passos = {
      {"aberta", [] {}, inicial, false, "", "tsManutencao", {}},
      {"F2", [&] { tecla(Qt::Key_F2); }, editando, true, "Inclusão", "tsManutencao", {}},
      {"Ok sem número", [&] { teste::clica(botao("btnOk")); }, editando, true, "Inclusão", "tsManutencao",
       {"Informe a identificação do número do processo da ação judicial."}},
      {"Esc respondido Não",
       [&] {
         // The answer must be set before the key, since the question is asked and answered while
         // the key is being handled.
         mensagens->responder(false);
         tecla(Qt::Key_Escape);
       },
       editando, true, "Inclusão", "tsManutencao", {"Deseja realmente abortar esta operação?"}},
      {"Cancelar respondido Sim",
       [&] {
         mensagens->responder(true);
         teste::clica(botao("btnCancelar"));
       },
       inicial, false, "", "tsManutencao", {"Deseja realmente abortar esta operação?"}},
      {"linha da consulta", consultaPrimeiro, consultando, false, "Consulta", "tsManutencao", {}},
      {"F3", [&] { tecla(Qt::Key_F3); }, editando, true, "Alteração", "tsManutencao", {}},
      {"Ok grava a alteração", [&] { teste::clica(botao("btnOk")); }, inicial, false, "", "tsManutencao",
       {"Dados gravados com sucesso!"}},
      {"linha da consulta de novo", consultaPrimeiro, consultando, false, "Consulta", "tsManutencao", {}},
      {"F4 respondido Não",
       [&] {
         // After No the deletion stays pending. This is the one state with alteration, deletion
         // and Ok enabled together, so it has its own list instead of one of the three shared
         // ones.
         mensagens->responder(false);
         tecla(Qt::Key_F4);
       },
       {"btnAlteracao", "btnExclusao", "btnOk", "btnCancelar", "btnSair"}, false, "Exclusão", "tsManutencao",
       {"Deseja excluir o processo selecionado?"}},
      {"Ok respondido Sim",
       [&] {
         mensagens->responder(true);
         teste::clica(botao("btnOk"));
       },
       inicial, false, "", "tsManutencao", {"Deseja excluir o processo selecionado?", "Dados excluídos com sucesso!"}},
    };
    // Messages produced while the branch register was being opened are discarded, so the first
    // step can require an empty list.
    novasMensagens();
    for (const Passo& p : passos) {
      // The step's name is added to failures inside the loop, as otherwise they would all point to
      // the same lines.
      SCOPED_TRACE(p.nome);
      p.faz();
      processa();
      EXPECT_EQ(novasMensagens(), p.mensagens);
      QStringList ativos;
      for (const char* nome :
           {"btnIncluir", "btnAlteracao", "btnExclusao", "btnOk", "btnLimpar", "btnCancelar", "btnSair"}) {
        QPushButton* b = botao(nome);
        EXPECT_TRUE(b && b->isVisible()) << nome;
        // The enabled buttons are collected first and compared as a list, so a failure shows the
        // whole set. A missing button is reported just before and skipped here.
        if (b && b->isEnabled()) ativos << QString::fromLatin1(nome);
      }
      EXPECT_EQ(ativos, p.botoes);
      for (const char* nome : {"edtNumProcesso", "edtSecaoJud", "edtVara", "cbNatureza", "DtProcesso",
                               "mmoDescricaoResumida"}) {
        auto* w = r->findChild<QWidget*>(QString::fromLatin1(nome));
        // The comparison works in both directions: with the flag false, a field left enabled fails
        // just as a disabled one does with the flag true.
        EXPECT_TRUE(w && w->isEnabled() == p.campos) << nome;
      }
      EXPECT_EQ(r->textoStatus(), p.status);
      // The search happens on the other page, so this also checks that the double click brings the
      // maintenance page back to the front.
      EXPECT_EQ(paginasRegistro->currentWidget()->objectName(), p.pagina);
    }
    // The last step deleted the single process stored at the start, so any row here would come
    // from the cancelled inclusion or from a deletion that did not reach the database.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM PROCESSOREFERENCIADO"), 0);
    teste::clica(botao("btnSair"));
    processa();
    EXPECT_FALSE(r->isVisible());
  });
  // The click returns after the register has been opened and the callback has run through all its
  // steps.
  teste::clica(filiais, QStringLiteral("btnCadProcesso"));
  // The modal executor is shared by the program, so it is reset here, before the local variables
  // used by the callback go out of scope and before another test opens a window.
  TExecutorModal::setExecutor({});
  EXPECT_EQ(aberturas, 1);
}
