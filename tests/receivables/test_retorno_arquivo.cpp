// A return run from a file as the return window starts it: the checks before
// it, bank 0104's model-11 file read to its end, committed, marked and moved
// (and refused when chosen again), a refused file left as it was, a file
// with an amount or date that is not digits refused whole, an error
// injected at each statement, and two workstations on one bank.
#include "URetornoArquivoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "UReceberAberto.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/sessao/USessao.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/bankreturn/UArquivoRetorno.h"
#include "receivables/bankreturn/UParamremDao.h"
#include "receivables/bankreturn/URetornoArquivo.h"
#include "finance/bancos/UBancos.h"
#include "receivables/liquidation/ULiquidacaoReceber.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>
#include <sys/stat.h>

namespace {

const QStringList kRaTabelas = {"DOCUREC", "MOVIREC", "MOVIBAN", "ENCELIQ", "MOVLOG", "MVINTEG", "PARAMREM"};

// A 240-column record with `campos` placed at their 1-based columns.
QString raRegistro(const QList<QPair<int, QString>>& campos)
{
  QString l(240, QLatin1Char(' '));
  for (const auto& [coluna, texto] : campos) l.replace(coluna - 1, texto.size(), texto);
  return l;
}

QString raValor(double v) { return QString::number(qRound64(v * 100)).rightJustified(15, QLatin1Char('0')); }

struct TTituloArquivo {
  QString codigo, nossoNumero;
  double pago = 0, tarifa = 0;
};

// A model-11 file: header, a T and a U segment per title, trailer.
QByteArray raArquivo(const QList<TTituloArquivo>& titulos, const QString& banco = "104",
                     const QString& convenio = "123456", const QString& versao = "040")
{
  QStringList linhas;
  linhas << raRegistro({{1, banco + "00000"}, {53, "01234"}, {59, convenio}, {103, "CAIXA"}, {144, "09032024"},
                        {164, versao}});
  for (const TTituloArquivo& t : titulos) {
    linhas << raRegistro({{1, "10400013"}, {14, "T"}, {16, t.codigo}, {40, t.nossoNumero}, {74, "01032024"},
                          {82, raValor(100)}, {199, raValor(t.tarifa)}});
    linhas << raRegistro({{1, "10400013"}, {14, "U"}, {78, raValor(t.pago)}, {93, raValor(t.pago)},
                          {138, "09032024"}, {146, "10032024"}});
  }
  linhas << raRegistro({{1, "10499999"}});
  return (linhas.join("\r\n") + "\r\n").toLatin1();
}

} // namespace

class RetornoArquivo : public TesteRetornoArquivo {
protected:
  void SetUp() override
  {
    TesteRetornoArquivo::SetUp();
    for (const char* sql : {
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0104', 'CAIXA')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0745', 'OUTRO')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0341', 'SEM PARAMETROS')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0104', '01234', '5555', '01')",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO, CLIENT_SECRET) "
           "VALUES ('01', '0104', '01234', '5555', '123456', 11, 'segredo')",
           "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, NOCONVENIO, MODELO) "
           "VALUES ('01', '0745', '00001', '1', '1', 0)",
         })
      executar(QString::fromUtf8(sql));
  }

  void documento(const QString& codigo, const QString& nossoNumero)
  {
    teste::PInsereReceberAberto(conexao(), {codigo, 100, "0104", nossoNumero});
  }
  bool executa(const QString& banco, const QString& arquivo, TConexaoBanco* cn = nullptr)
  {
    TRetornoArquivoBO bo(cn ? cn : m_cn.get());
    bo.aviso = [this](const QString& m) { m_avisos << m; };
    int relatorios = 0;
    bo.relatorio = [&](TProcessaRetornoBO&) { ++relatorios; };
    const bool ok = bo.FExecuta({banco, arquivo, {}, {}, {}});
    EXPECT_EQ(relatorios, ok ? 1 : 0);
    return ok;
  }
};

TEST_F(RetornoArquivo, VerificacoesAntesDaCorrida)
{
  const QString arq = grava("RET.TXT", raArquivo({}));
  // A FIFO would keep the run waiting for a writer; a file of 200 MB would
  // be taken into memory whole.
  const QString fifo = m_pasta.filePath("FIFO.RET");
  EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString enorme = m_pasta.filePath("ENORME.RET");
  {
    QFile f(enorme);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(f.resize(qint64(200) * 1024 * 1024));
  }
  struct TCaso {
    QString banco, arquivo, mensagem;
  };
  const QList<TCaso> casos = {
    {"", arq, "Código do banco não pode ficar em branco."},
    {"9999", arq, "Código do banco inválido."},
    {"0237", arq, "Código do banco inválido."},   // offered, but not in BANCOS
    {"104", " ", "Caminho do arquivo inválido."},
    {"341", arq, "Não é possível fazer o processamento deste arquivo .\rOs parâmetros de cobrança para este banco "
                 "não foram encontrados.\rFavor entrar em contato com a ZIV Informática."},
    {"745", arq, "Retorno não implementado no sistema"},
    {"104", m_pasta.filePath("NAOHA.TXT"), "Arquivo não foi localizado no diretório: " + m_pasta.filePath("NAOHA.TXT")},
    {"104", fifo, "O caminho " + fifo + " não é um arquivo comum e não pode ser lido como arquivo de retorno."},
    {"104", m_pasta.path(),
     "O caminho " + m_pasta.path() + " não é um arquivo comum e não pode ser lido como arquivo de retorno."},
    {"104", enorme, "O arquivo de retorno ENORME.RET tem 200,0 MB; o limite para arquivos de retorno é 8 MB."},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.banco.toStdString());
    m_avisos.clear();
    EXPECT_FALSE(executa(c.banco, c.arquivo));
    EXPECT_EQ(m_avisos, QStringList{c.mensagem});
    EXPECT_FALSE(m_cn->emTransacao());
  }
  // A blank liquidation operation type: no run starts.
  executar("UPDATE PARAREC SET OPLIQDOCREC = ''");
  m_avisos.clear();
  EXPECT_FALSE(executa("104", arq));
  ASSERT_EQ(m_avisos.size(), 1);
  EXPECT_TRUE(m_avisos[0].startsWith("As Liquidações não poderão ser realizadas"));
  EXPECT_EQ(le(arq), raArquivo({}));
}

TEST_F(RetornoArquivo, Modelo11LidoAteOFimMarcadoMovidoERecusadoDeNovo)
{
  QTemporaryDir processados;
  executar(QStringLiteral("UPDATE PARAMREM SET CAMINHORETORNO = '%1' WHERE CODBANCO = '0104'").arg(processados.path()));
  documento("R100", "000100");
  documento("R200", "000200");
  const QByteArray dados = raArquivo({{"09", "000100"}, {"09", "000200"}, {"09", "000300"}});
  const QString arq = grava("RETORNO_CEF_CB120001.RET", dados);
  EXPECT_TRUE(executa("0104", arq));
  EXPECT_EQ(m_avisos, QStringList{"Processamento do arquivo retorno finalizado."});
  EXPECT_EQ((QStringList{"R100|1", "R200|1"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_FALSE(QFile::exists(arq));
  const QString movido = QDir(processados.path()).filePath("CB120001.RETProcessado");
  EXPECT_EQ(le(movido), kMarcaArquivoProcessado.toLatin1() + dados);

  m_avisos.clear();
  EXPECT_FALSE(executa("0104", movido));
  EXPECT_EQ(m_avisos, QStringList{"O arquivo indicado já foi processado anteriormente. Verificar."});

  // Another file of the same name never replaces the one already there.
  const QString outro = grava("CB120001.RET", dados);
  EXPECT_TRUE(executa("0104", outro));
  EXPECT_EQ(le(movido), kMarcaArquivoProcessado.toLatin1() + dados);
  EXPECT_TRUE(QFile::exists(movido + "_2"));
}

TEST_F(RetornoArquivo, LiquidacoesDoModelo11EArquivoRecusadoFicaComoEstava)
{
  documento("R100", "000100");
  documento("R200", "000200");
  // Another bank's file: refused by the account check, nothing written, unmarked.
  const QByteArray alheio = raArquivo({{"06", "000100", 100}}, "237");
  const QString recusado = grava("ALHEIO.RET", alheio);
  EXPECT_FALSE(executa("0104", recusado));
  EXPECT_EQ(m_avisos, QStringList{"Atenção. O arquivo indicado não corresponde a um arquivo de retorno do banco "
                                  "selecionado."});
  EXPECT_EQ(le(recusado), alheio);
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));

  // Settlements: posted once, the file stays in its folder (no folder set) but marked.
  m_avisos.clear();
  const QByteArray dados = raArquivo({{"06", "000100", 100}, {"02", "000200"}, {"06", "000999", 50}});
  const QString arq = grava("LIQ.RET", dados);
  EXPECT_TRUE(executa("0104", arq));
  EXPECT_EQ((QStringList{"R100|2", "R200|1"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ(le(arq), kMarcaArquivoProcessado.toLatin1() + dados);

  // A copy of the same file, run later: every title is done, nothing twice.
  const QString copia = grava("LIQ2.RET", dados);
  EXPECT_TRUE(executa("0104", copia));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC"));
}

// The header's layout version "047" gives a seven-character agreement
// (columns 59 to 65); any other, six (59 to 64).
TEST_F(RetornoArquivo, ConvenioDeSeteDigitosNaVersao047)
{
  executar("UPDATE PARAMREM SET NOCONVENIO = '1234567' WHERE CODBANCO = '0104'");
  documento("R100", "000100");
  const QString seis = grava("SEIS.RET", raArquivo({{"06", "000100", 100}}, "104", "1234567", "040"));
  EXPECT_FALSE(executa("0104", seis));
  EXPECT_EQ(m_avisos, QStringList{QString::fromUtf8("Atenção. A conta/convênio (123456) constante neste arquivo \n"
                                                    "não foi encontrada nos parâmetros de cobrança.")});
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIREC"));
  m_avisos.clear();
  const QString sete = grava("SETE.RET", raArquivo({{"06", "000100", 100}}, "104", "1234567", "047"));
  EXPECT_TRUE(executa("0104", sete));
  EXPECT_EQ(m_avisos, QStringList{"Processamento do arquivo retorno finalizado."});
  EXPECT_EQ(QStringList{"R100|2"}, linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC"));
}

// A file whose amounts or dates are not all digits is refused before its
// first title: one bad field among good titles leaves the database, the
// run's parameters and the file as they were, and names the line and the
// field. The same file with the field mended is then read whole.
TEST_F(RetornoArquivo, CampoNaoNumericoRecusaOArquivoInteiro)
{
  documento("R100", "000100");
  documento("R200", "000200");
  documento("R300", "000300");
  const QByteArray bom = raArquivo({{"06", "000100", 100}, {"06", "000200", 80}, {"06", "000300", 100}});
  // Title 2: segment T is line 4, segment U line 5.
  const auto comCampo = [&](int linha, int coluna, const QString& texto) {
    QStringList l = QString::fromLatin1(bom).split("\r\n");
    l[linha - 1].replace(coluna - 1, texto.size(), texto);
    return l.join("\r\n").toLatin1();
  };
  struct TCaso {
    const char* nome;
    int linha, coluna;
    QString texto, campo;
  };
  const QString pago = QStringLiteral("valor pago (colunas 78 a 92) não é um valor");
  const QList<TCaso> casos = {
    {"NaN", 5, 78, "            nan", pago},
    {"expoente", 5, 78, "          1e300", pago},
    {"expoente no meio", 5, 78, "000000001E+0500", pago},
    {"letras", 5, 78, "0000000000080AB", pago},
    {"sinal de menos", 5, 78, "-00000000008000", pago},
    {"sinal de mais", 5, 78, "+00000000008000", pago},
    {"branco entre os dígitos", 5, 78, "0000000 0008000", pago},
    {"ponto decimal", 5, 78, "000000000080.00", pago},
    {"infinito", 5, 78, "       infinity", pago},
    {"valor líquido", 5, 93, "00000000000008O", "valor líquido (colunas 93 a 107) não é um valor"},
    {"juros", 5, 18, "000000000000-10", "juros (colunas 18 a 32) não é um valor"},
    {"tarifa", 4, 199, "00000000000001,", "valor da tarifa (colunas 199 a 213) não é um valor"},
    {"valor do título", 4, 82, "0000000001e+004", "valor do título (colunas 82 a 96) não é um valor"},
    {"vencimento", 4, 74, "01/03/24", "vencimento (colunas 74 a 81) não é uma data"},
    {"data da ocorrência", 5, 138, "0903202A", "data da ocorrência (colunas 138 a 145) não é uma data"},
  };
  const QStringList tabelas = kRaTabelas + QStringList{"SALDOST", "MOVIMEN"};
  const teste::TFotografia antes = teste::fotografa(conexao(), tabelas);
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QByteArray dados = comCampo(c.linha, c.coluna, c.texto);
    const QString arq = grava("RUIM.RET", dados);
    m_avisos.clear();
    EXPECT_FALSE(executa("0104", arq));
    EXPECT_EQ(m_avisos, QStringList{QStringLiteral("Arquivo de retorno recusado: na linha %1, o campo %2 (\"%3\"). "
                                                   "Nenhum título do arquivo foi processado.")
                                      .arg(c.linha)
                                      .arg(c.campo, c.texto)});
    EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), tabelas)));
    EXPECT_EQ(le(arq), dados);
    EXPECT_FALSE(m_cn->emTransacao());
  }
  m_avisos.clear();
  EXPECT_TRUE(executa("0104", grava("BOM.RET", bom)));
  EXPECT_EQ(m_avisos, QStringList{"Processamento do arquivo retorno finalizado."});
  EXPECT_EQ((QStringList{"R100|2", "R200|3", "R300|2"}),
            linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
}

TEST_F(RetornoArquivo, FalhaEmCadaComandoDeixaOBancoComoAntes)
{
  documento("R100", "000100");
  documento("R200", "000200");
  const QByteArray dados = raArquivo({{"06", "000100", 100}, {"06", "000200", 80}});
  const QString arq = m_pasta.filePath("FALHA.RET");
  const auto prepara = [&] {
    QFile::remove(arq);
    grava("FALHA.RET", dados);
  };
  const auto corrida = [&] {
    TRetornoArquivoBO bo(m_cn.get());
    bo.aviso = [](const QString&) {};
    bo.FExecuta({"0104", arq, {}, {}, {}});
  };
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kRaTabelas, corrida, prepara);
  EXPECT_EQ(QStringList(), r.problemas);
  EXPECT_GT(r.falhasInjetadas, 10);
  EXPECT_EQ((QStringList{"R100|2", "R200|3"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_FALSE(m_cn->emTransacao());
}

TEST_F(RetornoArquivo, OutraEstacaoNoMesmoBancoERecusadaDeImediato)
{
  documento("R100", "000100");
  const QByteArray dados = raArquivo({{"06", "000100", 100}});
  const QString a = grava("A.RET", dados);
  const QString b = grava("B.RET", dados);
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->conectar();
  // The other workstation's run has begun and holds the bank's parameters.
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    q.setSQL("SELECT CODEMPRESA FROM PARAMREM WHERE CODEMPRESA = '01' AND CODBANCO = '0104' WITH LOCK");
    for (q.Open(); !q.Eof(); q.Next()) {
    }
  }
  EXPECT_FALSE(executa("0104", b));
  EXPECT_EQ(m_avisos, QStringList{TRetornoArquivoBO::FMsgOutraEstacao()});
  EXPECT_EQ(le(b), dados);
  outra->confirmar();

  m_avisos.clear();
  EXPECT_TRUE(executa("0104", a, outra.get()));
  EXPECT_TRUE(executa("0104", b));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIREC"));
  EXPECT_EQ((QStringList{"R100|2"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUREC"));
}

TEST_F(RetornoArquivo, ParametrosDeCobrancaComOBanco)
{
  executar("INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, SEQUENCIALREM, TIPOCARTEIRA, "
           "NAORECEBERAPOSDIAS, USACONTAUNICA, LOCALPAGAMENTOBOLETO, ACEITE, CLIENT_ID, APPLICATION_KEY) "
           "VALUES ('01', '0999', '00002', '77', 12.5, 3, 30, 'S', 'QUALQUER BANCO', 1, 'cliente', 'chave')");
  struct TCaso {
    const char* nome;
    const char* banco;
    const char* conta;
    const char* agencia;
    bool comColunasOpcionais;
    bool achaLinha;
    bool achaBanco;
  };
  const TCaso casos[] = {
    {"outra conta da chave", "0104", "9999", "01234", true, false, false},
    {"outra agencia da chave", "0104", "5555", "09999", true, false, false},
    {"linha com o banco", "0104", "5555", "01234", true, true, true},
    {"banco sem cadastro", "0999", "77", "00002", true, true, false},
    {"banco sem cadastro, base sem as colunas opcionais", "0999", "77", "00002", false, true, false},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (!c.comColunasOpcionais)
      for (const char* coluna : {"LOCALPAGAMENTOBOLETO", "ACEITE", "CLIENT_SECRET", "CLIENT_ID", "APPLICATION_KEY"})
        executar(QStringLiteral("ALTER TABLE PARAMREM DROP %1").arg(QLatin1String(coluna)));
    TParamremDao dao(conexao());
    const auto p = dao.BuscarPorChave("01", c.banco, c.conta, c.agencia);
    if (!c.achaLinha) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CODBANCO, c.banco);
    EXPECT_EQ(p->CONTA, c.conta);
    EXPECT_EQ(p->AGENCIA, c.agencia);
    EXPECT_EQ(p->GetBanco() != nullptr, c.achaBanco);
    if (c.achaBanco) {
      EXPECT_EQ(p->MODELO, 11);
      EXPECT_EQ(p->NOCONVENIO, "123456");
      EXPECT_EQ(p->CLIENT_SECRET, "segredo");
      EXPECT_EQ(p->GetBanco()->GetCodbanco(), "0104");
      continue;
    }
    EXPECT_EQ(p->SEQUENCIALREM, 12.5);
    EXPECT_EQ(p->TIPOCARTEIRA, 3);
    EXPECT_EQ(p->NAORECEBERAPOSDIAS, 30);
    EXPECT_EQ(p->USACONTAUNICA, "S");
    EXPECT_EQ(p->CLIENT_SECRET, "");
    EXPECT_EQ(p->LOCALPAGAMENTOBOLETO, c.comColunasOpcionais ? "QUALQUER BANCO" : "");
    EXPECT_EQ(p->ACEITE, c.comColunasOpcionais ? 1 : 0);
    EXPECT_EQ(p->CLIENT_ID, c.comColunasOpcionais ? "cliente" : "");
    EXPECT_EQ(p->APPLICATION_KEY, c.comColunasOpcionais ? "chave" : "");
  }
}

// ---------------------------------------------------------------------------
// Another workstation on the branch's cash day while a run goes on

namespace {

enum class TOutraNoCaixa { PagamentoEmDinheiro, RecebimentoEmDinheiro, TituloDoArquivoEmDinheiro };

// A cash receipt of `codDocto` (100,00, open) on the run's cash day.
TLiquidacaoReceber raRecebimentoEmDinheiro(const QString& codDocto)
{
  return teste::PRecebimentoEmDinheiro(codDocto, QDate(2024, 3, 9));
}

} // namespace

using RetornoArquivoNosDoisModos = TNosDoisModos<RetornoArquivo>;
ORV_NOS_DOIS_MODOS(RetornoArquivoNosDoisModos);

// A run settling R200 and R100 in cash on 09/03/2024 while another
// workstation of the branch moves the same cash day: a cash payment or a
// cash receipt begun before the run (its day's balance row held until it
// commits, which the test does at the run's first pause), or a cash receipt
// of R100 itself at the counter once the run is under way. The run moves the
// day's balance only at its end: the counter's receipt goes through at once,
// without waiting for the run, and the run lists R100 as already settled
// (the bank paid a title received at the counter). The run never aborts: a
// title whose rows are held runs again after a pause. Every settlement is
// posted once and the day's balance holds every movement.
TEST_P(RetornoArquivoNosDoisModos, CorridaContraOutraEstacaoNoCaixaDoDia)
{
  struct TCaso {
    const char* nome;
    TOutraNoCaixa outra;
    QStringList liquidacoes;   // CODDOCTO|SITUACAO|SIST_MANU of each settlement
    double saldoDia;
    int pausas;                // the run's pauses before a title ran again
    bool marcado;
  };
  const QList<TCaso> casos = {
    {"pagamento em dinheiro", TOutraNoCaixa::PagamentoEmDinheiro, {"R100|2|B", "R200|2|B"}, 1170, 1, true},
    {"recebimento em dinheiro", TOutraNoCaixa::RecebimentoEmDinheiro, {"R100|2|B", "R200|2|B", "R900|2|M"}, 1300, 1,
     true},
    {"título do arquivo recebido em dinheiro", TOutraNoCaixa::TituloDoArquivoEmDinheiro, {"R100|2|M", "R200|2|B"},
     1200, 0, true},
  };
  const QByteArray dados = raArquivo({{"06", "000200", 100}, {"06", "000100", 100}});
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* sql : {"DELETE FROM MOVIREC", "DELETE FROM ENCELIQ", "DELETE FROM MOVIBAN", "DELETE FROM MOVIMEN",
                            "DELETE FROM DOCUREC", "DELETE FROM SALDOST", "DELETE FROM FORPGTO WHERE CODFORMA = '02'"})
      executar(QString::fromUtf8(sql));
    for (const char* sql :
         {"UPDATE PARAREC SET GERACAIXADELIQUIDACOES = 'S'",
          "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('01', '2024-01-01', 'S', 1000)",
          "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')"})
      executar(QString::fromUtf8(sql));
    for (const char* d : {"R100", "R200", "R900"})
      teste::PInsereReceberAberto(conexao(), {d, 100, "0104", QStringLiteral("000") + QString::fromLatin1(d + 1),
                                              "0000011"});
    const QString arq = grava("CAIXA.RET", dados);
    m_avisos.clear();

    std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
    outra->conectar();
    std::thread recebe;
    std::atomic<bool> recebeu{false};
    QString recusaDaOutra;
    if (c.outra == TOutraNoCaixa::PagamentoEmDinheiro) {
      outra->iniciarTransacao();
      TMovimentoCaixa m;
      m.codEmpresa = "01";
      m.dataMovimento = "09/03/2024";
      m.contaCx = "0000012";
      m.historico = "PAGAMENTO EM DINHEIRO";
      m.numOrd = "000000099001";
      m.dc = "D";
      m.lancAvulso = "S";
      m.valorMov = 30;
      PInsereMovimen(outra.get(), m);
    } else if (c.outra == TOutraNoCaixa::RecebimentoEmDinheiro) {
      outra->iniciarTransacao();
      TLiquidacaoReceberBO(outra.get()).FLiquidar(raRecebimentoEmDinheiro("R900"));
    }

    TRetornoArquivoBO bo(m_cn.get());
    bo.aviso = [this](const QString& m) { m_avisos << m; };
    int pausas = 0;
    bo.esperaEntreTentativas = [&] {
      // The other workstation's transaction begun before the run ends at the
      // run's first pause; the receipt begun during the run is its own thread's.
      if (++pausas == 1 && c.outra != TOutraNoCaixa::TituloDoArquivoEmDinheiro) outra->confirmar();
    };
    bo.progresso = [&](int linha, int) {
      // R100's record comes next: the other workstation receives it in cash
      // now; the run, half-way, holds nothing of the day's cash, so the
      // receipt commits while the run waits here (ten seconds at most).
      if (c.outra != TOutraNoCaixa::TituloDoArquivoEmDinheiro || linha != 3 || recebe.joinable()) return;
      recebe = std::thread([&] {
        TLiquidacaoReceberBO r(outra.get());
        r.setEspera([] {});
        try {
          r.FLiquidar(raRecebimentoEmDinheiro("R100"));
        } catch (const ELiquidacaoReceber& e) {
          recusaDaOutra = e.mensagem();
        }
        recebeu = true;
      });
      for (int i = 0; i < 400 && !recebeu; ++i) QThread::msleep(25);
    };
    EXPECT_TRUE(bo.FExecuta({"0104", arq, {}, {}, {}}));
    if (recebe.joinable()) recebe.join();
    if (outra->emTransacao()) outra->confirmar();

    EXPECT_EQ(c.pausas, pausas);
    EXPECT_EQ(c.liquidacoes, linhas("SELECT D.CODDOCTO, D.SITUACAO, M.SIST_MANU FROM DOCUREC D JOIN MOVIREC M ON "
                                    "M.CODDOCTO = D.CODDOCTO AND M.CODCLIENTE = D.CODCLIENTE ORDER BY D.CODDOCTO"));
    EXPECT_EQ(QStringList{QString::number(c.saldoDia, 'f', 2)},
              linhas("SELECT CAST(SALDO AS NUMERIC(15,2)) FROM SALDOST WHERE DATASALDO = '2024-03-09'"));
    EXPECT_EQ(QString(), recusaDaOutra);
    EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
    if (c.outra == TOutraNoCaixa::TituloDoArquivoEmDinheiro) {
      EXPECT_TRUE(recebeu);
      ASSERT_EQ(1, bo.Processamento().Tabelas().NaoProcessados.size());
      EXPECT_EQ(TProcessaRetornoBO::FMsgTituloJaLiquidado("R100", QDate(2024, 3, 9)),
                bo.Processamento().Tabelas().NaoProcessados[0].Motivo);
    }
    if (c.marcado) {
      EXPECT_EQ(le(arq), kMarcaArquivoProcessado.toLatin1() + dados);
      EXPECT_EQ(m_avisos, QStringList{"Processamento do arquivo retorno finalizado."});
      continue;
    }
    EXPECT_EQ(le(arq), dados);
    EXPECT_EQ(m_avisos,
              (QStringList{"Processamento do arquivo retorno finalizado.", TRetornoArquivoBO::FMsgArquivoNaoMarcado(1)}));
    ASSERT_EQ(1, bo.Processamento().Tabelas().NaoProcessados.size());
    EXPECT_EQ(TProcessaRetornoBO::FMsgTituloEmUso(), bo.Processamento().Tabelas().NaoProcessados[0].Motivo);
    // Run again: everything is done, nothing is posted twice, the file is marked.
    m_avisos.clear();
    EXPECT_TRUE(executa("0104", arq));
    EXPECT_EQ(c.liquidacoes, linhas("SELECT D.CODDOCTO, D.SITUACAO, M.SIST_MANU FROM DOCUREC D JOIN MOVIREC M ON "
                                    "M.CODDOCTO = D.CODDOCTO AND M.CODCLIENTE = D.CODCLIENTE ORDER BY D.CODDOCTO"));
    EXPECT_EQ(le(arq), kMarcaArquivoProcessado.toLatin1() + dados);
  }
}

// A partly paid title left unposted in a run that settled others: run again,
// the file's partial payment already posted is not posted a second time.
TEST_F(RetornoArquivo, ArquivoProcessadoDeNovoNaoRepeteLiquidacaoParcial)
{
  documento("R100", "000100");
  documento("R200", "000200");
  const QByteArray dados = raArquivo({{"06", "000100", 40}, {"06", "000200", 100}});
  const QString primeira = grava("PARCIAL1.RET", dados);
  EXPECT_TRUE(executa("0104", primeira));
  const QString copia = grava("PARCIAL2.RET", dados);
  EXPECT_TRUE(executa("0104", copia));
  EXPECT_EQ((QStringList{"R100|3|40.00", "R200|2|100.00"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUREC ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"R100|05", "R200|04"}), linhas("SELECT CODDOCTO, TIPOMOV FROM MOVIREC ORDER BY CODDOCTO"));
}
