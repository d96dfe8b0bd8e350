// Purge of settled payables into a second embedded database: only the
// settled payables of the logged branch issued in the period go, each with
// every movement, after being copied column by column into the archive; a
// copy the archive refuses stops the purge and nothing is deleted nor kept
// in the archive; the alias refusals; each statement and each commit failed
// in turn leaves the database as before, and a purge whose own commit failed
// after the archive's runs again; the window with its release and
// confirmation.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UExpurgoPagos.h"
#include "payables/entry/UFDelContPag.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include "shell/supervisor/USenhaLiberacao.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// A statement run on a connection outside any transaction.
void pgExExecuta(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
}

} // namespace

class PgExpurgo : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The purge asks a manager's release with the program's own dialog.
    TServicosJanelas::setVerificaSenhaAlcada([](QWidget* pai) { return FVerificaSenhaAlcada(pai); });
    // The purge removes settled payables with their movements and keeps their
    // cash movements, which the cash balance is made of.
    teste::movimentosSemOrigem();
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN) "
           "VALUES ('N', 'N', 'S', 'N', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', '')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('011', '6', '1', '2', '1', 'N', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('02', '2024-01-01', 'S')",
           "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnExpurgo"));
    m_pastaArquivo = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orv-arquivo-XXXXXX");
    m_arquivo = teste::novoBanco(m_pastaArquivo->path());
    m_aliases = teste::pastaPrograma() + "aliases.ini";
    QFile f(m_aliases);
    if (f.exists() && f.open(QIODevice::ReadOnly)) m_aliasesAntes = f.readAll();
    escreveAliases("[DEMO]\nSERVER NAME=" + m_arquivo + "\n");
  }
  void TearDown() override
  {
    m_demo.reset();
    m_cn.reset();
    if (m_aliasesAntes.isNull()) QFile::remove(m_aliases);
    else escreveAliases(QString::fromUtf8(m_aliasesAntes));
    TesteCadastro::TearDown();
    m_pastaArquivo.reset();
  }
  void escreveAliases(const QString& texto)
  {
    QFile f(m_aliases);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
  }
  TConexaoBanco* cn() { return m_cn.get(); }
  TConexaoBanco* demo()
  {
    if (!m_demo) m_demo.reset(pgNovaConexao(m_arquivo, "CnDemoTeste"));
    return m_demo.get();
  }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  void documento(const QString& empresa, const QString& doc, const QDate& emissao, double pago)
  {
    TDocumentoEntradaPagar d = pgDocumentoManual(doc, "DP", 100);
    d.CodEmpresa = empresa;
    d.DtEmissao = emissao;
    d.DtVencimento = emissao.addDays(20);
    TGravaDocumentoPagarBO(cn()).FIncluir(d);
    if (pago <= 0) return;
    TLiquidacaoIndividual l;
    l.CodEmpresa = empresa;
    l.CodFornec = "000007";
    l.TipoDocto = "DP";
    l.CodDocto = doc;
    l.SituacaoVista = "1";
    l.CodOper = "011";
    l.DtPagamento = QDate(2024, 3, 8);
    l.ValorPago = pago;
    l.CodFormaPgto = "02";
    l.ContaCxa = "0000011";
    TLiquidacaoIndividualBO(cn()).FLiquidar(l);
  }
  // NF1 and NF5 settled in March (branch 01), NF2 partly paid, NF3 open,
  // NF4 settled but issued in January, NF6 settled in branch 02.
  void carteira()
  {
    documento("01", "NF1", QDate(2024, 3, 1), 100);
    documento("01", "NF2", QDate(2024, 3, 1), 40);
    documento("01", "NF3", QDate(2024, 3, 2), 0);
    documento("01", "NF4", QDate(2024, 1, 10), 100);
    documento("01", "NF5", QDate(2024, 3, 31), 100);
    documento("02", "NF6", QDate(2024, 3, 5), 100);
  }
  int expurga(bool comArquivo)
  {
    std::unique_ptr<TArquivoMorto> a;
    if (comArquivo) a = TExpurgoPagosBO::FAbreArquivoMorto(teste::pastaPrograma(), TConexoesPrograma::get()->DbOrvalis());
    return TExpurgoPagosBO::FExpurgar(cn(), a.get(), "01", QDate(2024, 3, 1), QDate(2024, 3, 31));
  }

  std::unique_ptr<TConexaoBanco> m_cn;
  std::unique_ptr<TConexaoBanco> m_demo;
  std::unique_ptr<QTemporaryDir> m_pastaArquivo;
  QString m_arquivo;
  QString m_aliases;
  QByteArray m_aliasesAntes;
};

TEST_F(PgExpurgo, CopiaEApagaSoOsLiquidadosDaFilialNoPeriodo)
{
  carteira();
  // The archive lacks one column and has one of its own.
  pgLinhas(demo(), "SELECT 1 FROM RDB$DATABASE");
  pgExExecuta(demo(), "ALTER TABLE DOCUPAG DROP ANOTACOES");
  pgExExecuta(demo(), "ALTER TABLE DOCUPAG ADD EXTRA_ARQUIVO VARCHAR(10) DEFAULT 'ARQ'");
  const QString colunas = "CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORPAGO, SITUACAO, DT_EMISSAO, NUMORD";
  const QStringList antesDocu = linhas("SELECT " + colunas + " FROM DOCUPAG WHERE CODDOCTO IN ('NF1', 'NF5') ORDER BY 3");
  const QStringList antesMovi =
    linhas("SELECT CODDOCTO, NUMORD, TIPOMOV, VALORMOV FROM MOVIPAG WHERE CODDOCTO IN ('NF1', 'NF5') ORDER BY 1, 2");
  ASSERT_EQ(4, antesMovi.size());

  EXPECT_EQ(2, expurga(true));
  EXPECT_EQ((QStringList{"01|NF2", "01|NF3", "01|NF4", "02|NF6"}),
            linhas("SELECT CODEMPRESA, CODDOCTO FROM DOCUPAG ORDER BY 1, 2"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE CODDOCTO IN ('NF1', 'NF5')"));
  EXPECT_EQ(antesDocu, pgLinhas(demo(), "SELECT " + colunas + " FROM DOCUPAG ORDER BY 3"));
  EXPECT_EQ(antesMovi, pgLinhas(demo(), "SELECT CODDOCTO, NUMORD, TIPOMOV, VALORMOV FROM MOVIPAG ORDER BY 1, 2"));
  EXPECT_EQ((QStringList{"ARQ", "ARQ"}), pgLinhas(demo(), "SELECT EXTRA_ARQUIVO FROM DOCUPAG"));
  // The same period again: nothing more to archive or delete.
  EXPECT_EQ(0, expurga(true));
  EXPECT_EQ(2, pgLinhas(demo(), "SELECT 1 FROM DOCUPAG").size());
  // Without the archive nothing is copied.
  documento("01", "NF7", QDate(2024, 3, 3), 100);
  EXPECT_EQ(1, expurga(false));
  EXPECT_EQ(2, pgLinhas(demo(), "SELECT 1 FROM DOCUPAG").size());
}

// A payable the archive refuses (its key is already there): the purge
// stops, nothing is deleted and nothing of the run stays in the archive.
TEST_F(PgExpurgo, CopiaRecusadaNaoApagaNada)
{
  carteira();
  pgExExecuta(demo(), "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_EMISSAO, DT_VENCIMENTO) "
                   "VALUES ('01', 'DP', 'NF5', '000007', 1, '2024-03-31', '2024-04-20')");
  const QStringList antes = linhas("SELECT CODEMPRESA, CODDOCTO, SITUACAO FROM DOCUPAG ORDER BY 1, 2");
  const int movimentos = contagem("SELECT COUNT(*) FROM MOVIPAG");
  const QString msg = mensagemDe([&] { expurga(true); });
  EXPECT_TRUE(msg.contains("DOCUPAG")) << msg.toStdString();
  EXPECT_EQ(antes, linhas("SELECT CODEMPRESA, CODDOCTO, SITUACAO FROM DOCUPAG ORDER BY 1, 2"));
  EXPECT_EQ(movimentos, contagem("SELECT COUNT(*) FROM MOVIPAG"));
  EXPECT_EQ(QStringList{"NF5"}, pgLinhas(demo(), "SELECT CODDOCTO FROM DOCUPAG"));
  EXPECT_EQ(0, pgLinhas(demo(), "SELECT 1 FROM MOVIPAG").size());
  EXPECT_FALSE(cn()->emTransacao());
}

TEST_F(PgExpurgo, AliasAusenteSemCaminhoOuSemArquivo)
{
  carteira();
  struct TCaso {
    QString aliases;
    QString mensagem;
  };
  const TCaso casos[] = {
    {"[ORVALIS]\nSERVER NAME=/x.fdb\n", "Não existe o alias \"DEMO\" em seu computador!"},
    {"[DEMO]\nSERVER NAME=\n", "O caminho do banco de dados \"DEMO\" não foi definido!"},
    {"[DEMO]\nSERVER NAME=/nao/existe/ARQUIVO.FDB\n", "Não existe o banco de dados cujo alias é \"DEMO\" em seu computador!"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    escreveAliases(c.aliases);
    EXPECT_EQ(c.mensagem, mensagemDe([&] { expurga(true); }));
    EXPECT_EQ(6, contagem("SELECT COUNT(*) FROM DOCUPAG"));
  }
  QFile::remove(m_aliases);
  EXPECT_EQ("Não existe o alias \"DEMO\" em seu computador!", mensagemDe([&] { expurga(true); }));
}

// Only the columns of both tables are copied, by name.
TEST_F(PgExpurgo, CopiaAsColunasDasDuasTabelas)
{
  pgExExecuta(demo(), "ALTER TABLE DOCUPAG DROP ANOTACOES");
  pgExExecuta(demo(), "ALTER TABLE DOCUPAG ADD EXTRA_ARQUIVO VARCHAR(10)");
  const QStringList c = TExpurgoPagosBO::FColunasComuns(cn(), demo(), "DOCUPAG");
  EXPECT_FALSE(c.contains("ANOTACOES"));
  EXPECT_FALSE(c.contains("EXTRA_ARQUIVO"));
  EXPECT_TRUE(c.contains("NUMORD"));
  EXPECT_EQ("CODEMPRESA", c.value(0));
}

// Another attachment changes a settled payable of the period (a reversal
// not yet committed) while the purge reaches it: the purge waits on the row
// and, once the change is committed, is refused; nothing is deleted and
// nothing of the run stays in the archive.
TEST_F(PgExpurgo, DocumentoAlteradoPorOutraConexaoRecusaTudo)
{
  carteira();
  std::unique_ptr<TConexaoBanco> outro(pgNovaConexao(caminhoBanco(), "CnOutroUsuario"));
  outro->iniciarTransacao();
  pgExExecuta(outro.get(), "UPDATE DOCUPAG SET SITUACAO = '3', VALORPAGO = 0 WHERE CODDOCTO = 'NF5'");
  pgExExecuta(outro.get(), "UPDATE MOVIPAG SET VALORMOV = 0 WHERE CODDOCTO = 'NF5' AND TIPOMOV = '4'");
  std::atomic<bool> viuEspera{false};
  std::thread segundo([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("DELETE FROM DOCUPAG"));
    outro->confirmar();
  });
  const QString msg = mensagemDe([&] { expurga(true); });
  segundo.join();
  EXPECT_TRUE(viuEspera);
  EXPECT_NE("(nenhum erro)", msg);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(6, contagem("SELECT COUNT(*) FROM DOCUPAG"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE CODDOCTO = 'NF1'"));
  EXPECT_EQ(0, pgLinhas(demo(), "SELECT 1 FROM DOCUPAG").size());
  EXPECT_EQ(0, pgLinhas(demo(), "SELECT 1 FROM MOVIPAG").size());
  // Put back as it was, for the checks at the end of the test.
  executar("UPDATE DOCUPAG SET SITUACAO = '2', VALORPAGO = 100 WHERE CODDOCTO = 'NF5'");
  executar("UPDATE MOVIPAG SET VALORMOV = 100 WHERE CODDOCTO = 'NF5' AND TIPOMOV = '4'");
}

// Each statement and each commit failed in turn. The archive's commit comes
// just before the purge's own: when the purge's fails, the copies stay in the
// archive, and the purge run again finds them there and still purges.
TEST_F(PgExpurgo, CadaComandoFalhadoDeixaOBancoComoAntes)
{
  carteira();
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), {"DOCUPAG", "MOVIPAG"}, [&] { expurga(true); });
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_EQ(2, r.falhasNaConfirmacao);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM DOCUPAG"));
  EXPECT_EQ((QStringList{"NF1", "NF5"}), pgLinhas(demo(), "SELECT CODDOCTO FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"NF1|1", "NF1|4", "NF5|1", "NF5|4"}),
            pgLinhas(demo(), "SELECT CODDOCTO, TIPOMOV FROM MOVIPAG ORDER BY CODDOCTO, TIPOMOV"));
}

// ----------------------------------------------------------------- window

class PgJanelaExpurgo : public PgExpurgo {
protected:
  TFDelContPag* abreJanela() { return abre<TFDelContPag>([] { return new TFDelContPag(); }); }
  void liberacao(bool libera)
  {
    TExecutorModal::setExecutor([this, libera](QDialog* d) {
      ++m_pedidosLiberacao;
      if (auto* s = qobject_cast<TFSenhaLiberacao*>(d)) {
        EXPECT_TRUE(s->SomenteGerente());
        if (libera) s->Confirma();
        else s->reject();
      }
      return d->result();
    });
  }
  int m_pedidosLiberacao = 0;
};

TEST_F(PgJanelaExpurgo, EliminaComLiberacaoEConfirmacao)
{
  carteira();
  abreJanela();
  liberacao(true);
  ed("DataIni")->setText("01/03/2024");
  ed("DataFim")->setText("31/03/2024");
  mensagens->responder(true);
  // The bar counts the payables of the run, one by one, and is emptied at the end.
  auto* barra = janela->findChild<QProgressBar*>("Barra");
  QList<int> posicoes;
  QObject::connect(barra, &QProgressBar::valueChanged, [&](int v) { posicoes << v; });
  teste::clica(bt("BtApagar"));
  EXPECT_EQ((QList<int>{1, 2, 0}), posicoes);
  EXPECT_EQ(2, barra->maximum());
  EXPECT_EQ(1, m_pedidosLiberacao);
  EXPECT_EQ("Operação finalizada com sucesso, apenas os dados \r\nda empresa: FILIAL UM foram excluidos.", ultimaMensagem());
  EXPECT_EQ(4, contagem("SELECT COUNT(*) FROM DOCUPAG"));
  EXPECT_EQ(2, pgLinhas(demo(), "SELECT 1 FROM DOCUPAG").size());
  EXPECT_TRUE(ed("DataIni")->text().remove('/').trimmed().isEmpty());
}

TEST_F(PgJanelaExpurgo, RecusasNaoApagamNada)
{
  carteira();
  struct TCaso {
    const char* nome;
    QString ini, fim, nivel;
    bool libera, resposta, semArquivo;
    QString mensagem;
    bool pergunta;
  };
  const TCaso casos[] = {
    {"inicial vazia", "", "31/03/2024", "3", true, true, false, "A data inicial não pode ficar em branco.", false},
    {"invertidas", "31/03/2024", "01/03/2024", "3", true, true, false, "A data inicial não pode ser maior que a final.", false},
    {"sem direito", "01/03/2024", "31/03/2024", "2", true, true, false, "Usuário sem permissão para esta operação.", false},
    {"liberacao recusada", "01/03/2024", "31/03/2024", "3", false, true, false, "", false},
    {"resposta nao", "01/03/2024", "31/03/2024", "3", true, false, false, "A exclusão será permanente. Tem Certeza?", true},
    {"alias ausente", "01/03/2024", "31/03/2024", "3", true, true, true, "Não existe o alias \"DEMO\" em seu computador!", true},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    abreJanela();
    novasMensagens();
    nivel = c.nivel;
    liberacao(c.libera);
    if (c.semArquivo) escreveAliases("[ORVALIS]\nSERVER NAME=/x.fdb\n");
    ed("DataIni")->setText(c.ini);
    ed("DataFim")->setText(c.fim);
    if (c.pergunta) mensagens->responder(c.resposta);
    teste::clica(bt("BtApagar"));
    const QStringList novas = novasMensagens();
    if (c.mensagem.isEmpty()) EXPECT_TRUE(novas.isEmpty()) << novas.join("|").toStdString();
    else EXPECT_EQ(c.mensagem, novas.value(novas.size() - 1));
    EXPECT_EQ(6, contagem("SELECT COUNT(*) FROM DOCUPAG"));
    EXPECT_EQ(0, pgLinhas(demo(), "SELECT 1 FROM DOCUPAG").size());
    escreveAliases("[DEMO]\nSERVER NAME=" + m_arquivo + "\n");
    delete janela.data();
  }
}

TEST_F(PgJanelaExpurgo, DesmarcarOArquivoAvisaEAbrePelaChave)
{
  abreJanela();
  janela->findChild<QCheckBox*>("CkUsarDemo")->setChecked(false);
  EXPECT_EQ("Desmarcando a opção \"Usar DataBase Demo\" o sistema não gera uma cópia de segurança das informações apagadas!",
            ultimaMensagem());
  delete janela.data();
  PRegistraJanelasPayables();
  QWidget* j = TCatalogoJanelas::criar("FDelContPag", nullptr);
  ASSERT_NE(nullptr, qobject_cast<TFDelContPag*>(j));
  EXPECT_EQ("Apagar Contas Pagas", j->windowTitle());
  delete j;
}

// Opened by its menu key and driven by clicks: the dates, the archive tick and
// both buttons in use; while the purge runs the dates and both buttons are
// closed, and they open again at its end with the dates emptied; a release
// refused or a "Não" to the question leaves everything as it was.
TEST_F(PgJanelaExpurgo, EstadosPeloUsuario)
{
  carteira();
  PRegistraJanelasPayables();
  auto* j = abre<TFDelContPag>([] { return static_cast<TFDelContPag*>(TCatalogoJanelas::criar("FDelContPag", nullptr)); });
  const QStringList nomes = {"DataIni", "DataFim", "CkUsarDemo", "BtApagar", "BtSair"};
  const QStringList emUso = teste::estadoEsperado({{nomes, ":H"}});
  const QStringList rodando =
      teste::estadoEsperado({{{"DataIni", "DataFim"}, ":D"}, {{"CkUsarDemo"}, ":H"}, {{"BtApagar", "BtSair"}, ":D"}});
  EXPECT_TRUE(j->findChild<QCheckBox*>("CkUsarDemo")->isChecked());
  QStringList durante;
  QObject::connect(j->findChild<QProgressBar*>("Barra"), &QProgressBar::valueChanged, [&](int v) {
    if (v > 0) durante = teste::estadoControles(j, nomes);
  });
  const auto periodo = [this] {
    ed("DataIni")->setText("01/03/2024");
    ed("DataFim")->setText("31/03/2024");
  };
  const struct {
    const char* caso;
    bool libera, confirma;
    bool apagou;
  } passos[] = {
      {"liberação recusada", false, true, false},
      {"exclusão não confirmada", true, false, false},
      {"eliminado", true, true, true},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    EXPECT_EQ(teste::estadoControles(j, nomes), emUso);
    periodo();
    liberacao(p.libera);
    // The question comes only after the release.
    if (p.libera) mensagens->responder(p.confirma);
    durante.clear();
    teste::clica(bt("BtApagar"));
    processa();
    EXPECT_EQ(teste::estadoControles(j, nomes), emUso);
    EXPECT_EQ(durante, p.apagou ? rodando : QStringList());
    EXPECT_EQ(ed("DataIni")->text().remove(u'/').trimmed().isEmpty(), p.apagou);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), p.apagou ? 4 : 6);
  }
}
