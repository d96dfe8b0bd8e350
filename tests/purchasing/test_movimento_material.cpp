// Material stock movements: the checks of FGrava_MvGeralMat and
// FVerificaCodMat, what PGRAVA_MVGERALMAT does to a movement, the walk the
// triggers make over the later movements and COMPMATERIAL, engine errors,
// atomicity under failure and two workstations moving one material.
#include "UTesteMateriais.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "purchasing/materiais/UMovimentoMaterial.h"
#include "purchasing/materiais/UUltimoCustoMaterial.h"
#include "core/bd/UProcedimentoBanco.h"
#include <atomic>
#include <memory>
#include <thread>

namespace {

const QStringList kParametrosGrava = {"PCODEMPRESA", "PCODMAT",  "PCODGRADE",    "PDT_MOVIMENTO", "PTIPOAGENTE",
                                      "PCODIGOAGENTE", "PTIPOMOV", "PDOCUMENTO", "PQUANTIDADE",   "PPRECOCUSTO",
                                      "PPRECOENTRADA", "PTURNO",   "POPERACAO"};

// One movement as the purchase entry passes it.
struct TMov {
  QString operacao;
  QString data;
  QString tipo;
  QString documento;
  double quantidade;
  double custo = 0;
  QString material = QStringLiteral("000001");
  double entrada = 0;
  QString turno = QStringLiteral("1");
};

class MovimentoMaterial : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    m_roteiro = TRoteiroMensagens::instalar();
    m_proc = std::make_unique<TProcedimentoBanco>(db(), "PGRAVA_MVGERALMAT", kParametrosGrava);
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('000001', 'PARAFUSO')");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('000002', 'PORCA')");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('000012', 'ARRUELA')");
  }

  bool grava(const TMov& m, TProcedimentoBanco* proc = nullptr)
  {
    return FGrava_MvGeralMat(proc ? proc : m_proc.get(), "01", m.material, "000", m.data, "F", "000007", m.tipo,
                             m.documento, m.quantidade, m.custo, m.entrada, m.turno, m.operacao);
  }
  // Each movement in a transaction of its own on the program's database.
  void gravaTodos(const QList<TMov>& movs)
  {
    for (const TMov& m : movs) {
      db()->iniciarTransacao();
      const bool ok = grava(m);
      db()->confirmar();
      ASSERT_TRUE(ok) << m.documento.toStdString() << ": " << m_roteiro->ultimoTexto().toStdString();
    }
  }
  // The chain of a material: date|type|document|quantity|stock before|average before|cost|average after.
  QStringList cadeia(const QString& material = QStringLiteral("000001"))
  {
    return teste::linhasLegiveis(conexao(), "SELECT DT_MOVIMENTO, TIPOMOV, DOCUMENTO, QUANTIDADE, ESTOQANT, PRECMEDANT,"
                                            " PRECOCUSTO, PRECOMEDIO FROM MVGERALMAT WHERE CODMAT = '" +
                                              material + "' ORDER BY DT_MOVIMENTO, SEQUENCIA");
  }
  QString saldo(const QString& material = QStringLiteral("000001"))
  {
    const QStringList l = teste::linhasLegiveis(
      conexao(), "SELECT ESTOQUE, PRECOMEDIO, PRECOCUSTO FROM COMPMATERIAL WHERE CODEMPRESA = '01' AND CODMAT = '" +
                   material + "'");
    return l.isEmpty() ? QStringLiteral("(sem linha)") : l.first();
  }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  std::unique_ptr<TProcedimentoBanco> m_proc;
};

// ---- the database objects ----

TEST_F(MovimentoMaterial, ObjetosInstaladosEMateriaisAvulsos)
{
  for (const char* p : {"PGRAVA_MVGERALMAT", "PREPROCESSA_MVGERALMAT", "PFILTRO_REPROCESSA_MVGERALMAT",
                        "PCALC_ESTA_PC_PMA_MVGERALMAT", "PGRAVA_EST_PC_PM_COMPMAT"})
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'").arg(p)).toInt(), 1) << p;
  for (const char* t : {"MVGERALMAT_BI0", "MVGERALMAT_AI0", "MVGERALMAT_AU0", "MVGERALMAT_AD0"})
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'").arg(t)).toInt(), 1) << t;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_SEQUENCIA'").toInt(), 1);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME IN ('NAO_ENCONTROU_MVGERALMAT',"
                  " 'NAO_ACHOU_CODMAT')").toInt(), 2);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAMAT").toInt(), 1);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO FROM MATERIAIS"
                                             " WHERE CODMAT IN ('M00001', 'M00030') ORDER BY CODMAT"),
            (QStringList{"M00001|~MATERIAL AVULSO 01|UN|UN|S", "M00030|~MATERIAL AVULSO 30|UN|UN|S"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MATERIAIS WHERE CODMAT STARTING WITH 'M'").toInt(), 30);
  // Seeded by the older purchasing step; the newer list has no step of its own for them.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = 'MATERIAIS AVULSOS M00001 A M00030'").toInt(), 0);
}

// ---- FVerificaCodMat ----

TEST_F(MovimentoMaterial, VerificaCodigoDigitado)
{
  struct Caso {
    QString digitado;
    int tecla;
    bool resultado;
    QString codigoDepois;
    QString lido; // the material the query is left on ("" none)
  };
  const QList<Caso> casos = {
    {"12", 13, true, "000012", "000012"},     {"0000012", 13, false, "0000012", "000001"},
    {"12", 9, false, "12", "000012"},         {"", 13, false, "", ""},
    {"99", 13, false, "99", ""},              {"000002", 13, true, "000002", "000002"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado.toStdString() + " " + std::to_string(c.tecla));
    TConsulta q(db());
    QString codigo = c.digitado;
    EXPECT_EQ(FVerificaCodMat(codigo, q, c.tecla), c.resultado);
    EXPECT_EQ(codigo, c.codigoDepois);
    if (c.digitado.isEmpty()) {
      EXPECT_FALSE(q.Active());
      continue;
    }
    EXPECT_EQ(q.IsEmpty() ? QString() : q.FieldByName("CODMAT").AsString().trimmed(), c.lido);
  }
}

// ---- FGrava_MvGeralMat: checks before the database ----

TEST_F(MovimentoMaterial, OperacaoEDataInvalidasNaoGravam)
{
  struct Caso {
    QString operacao;
    QString data;
    QString mensagem;
  };
  const QString invalida = QString::fromUtf8("Foi passada uma Operação inválida para a função \"FGrava_MvGeralMat\" !");
  const QList<Caso> casos = {
    {"i", "10/03/2024", invalida},
    {"X", "10/03/2024", invalida},
    {"", "10/03/2024", invalida},
    {"E", "31/02/2024", QString::fromUtf8("Erro ao tentar excluir na MvGeral: \"A Data do Movimento é inválida !\"")},
    {"I", "", QString::fromUtf8("Erro ao tentar incluir na MvGeral: \"A Data do Movimento é inválida !\"")},
    {"A", "2024-03-10", QString::fromUtf8("Erro ao tentar alterar na MvGeral: \"A Data do Movimento é inválida !\"")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.operacao.toStdString() + " " + c.data.toStdString());
    EXPECT_FALSE(grava({c.operacao, c.data, "01", "NF1", 5, 2}));
    EXPECT_EQ(m_roteiro->ultimoTexto(), c.mensagem);
    EXPECT_EQ(m_roteiro->caixas().last().tipo, TTipoMensagem::Informacao);
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MVGERALMAT").toInt(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM COMPMATERIAL").toInt(), 0);
}

// A year of two digits is read as the short date format reads it: within
// the hundred years around today.
TEST_F(MovimentoMaterial, AnoDeDoisDigitos)
{
  const int doisAdiante = (QDate::currentDate().year() + 2) % 100;
  const int quarentaAtras = (QDate::currentDate().year() - 40) % 100;
  const struct {
    QString data;
    int ano;
  } casos[] = {{QString("10/03/%1").arg(doisAdiante, 2, 10, QChar('0')), QDate::currentDate().year() + 2},
               {QString("1/3/%1").arg(quarentaAtras, 2, 10, QChar('0')), QDate::currentDate().year() - 40}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.data.toStdString());
    gravaTodos({{"I", c.data, "01", "NF" + c.data.right(2), 1, 2}});
    EXPECT_EQ(valor("SELECT EXTRACT(YEAR FROM DT_MOVIMENTO) FROM MVGERALMAT WHERE DOCUMENTO = 'NF" + c.data.right(2) + "'")
                .toInt(),
              c.ano);
  }
}

// ---- what the procedure does to one movement ----

TEST_F(MovimentoMaterial, IncluiAlteraEExclui)
{
  struct Passo {
    TMov mov;
    QString quantidade; // the row's QUANTIDADE afterwards, "-" when gone
    QString estoque;    // COMPMATERIAL.ESTOQUE afterwards
  };
  const QList<Passo> passos = {
    {{"I", "10/03/2024", "01", "NF1", 5, 2}, "5.00", "5.00"},
    {{"I", "10/03/2024", "01", "NF1", 3, 2}, "8.00", "8.00"},
    {{"A", "10/03/2024", "01", "NF1", 2, 2}, "2.00", "2.00"},
    {{"I", "10/03/2024", "01", "NF1", 6, 2}, "8.00", "8.00"},
    {{"E", "10/03/2024", "01", "NF1", 2, 2}, "6.00", "6.00"},
    {{"E", "10/03/2024", "01", "NF1", 6, 2}, "-", "0.00"},
    {{"A", "10/03/2024", "01", "NF1", 4, 2}, "4.00", "4.00"}, // "A" on a missing movement creates it
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.mov.operacao.toStdString() + " " + std::to_string(p.mov.quantidade));
    gravaTodos({p.mov});
    const QVariant q = valor("SELECT QUANTIDADE FROM MVGERALMAT WHERE DOCUMENTO = 'NF1'");
    EXPECT_EQ(q.isNull() ? QStringLiteral("-") : QString::number(q.toDouble(), 'f', 2), p.quantidade);
    EXPECT_EQ(saldo().section('|', 0, 0), p.estoque);
  }
  EXPECT_EQ(valor("SELECT PRECOENTRADA FROM MVGERALMAT WHERE DOCUMENTO = 'NF1'").toDouble(), 0.0);
}

// Another type keeps no cost of its own: the walk gives it the cost before it.
TEST_F(MovimentoMaterial, OutroTipoHerdaOCusto)
{
  gravaTodos({{"I", "01/03/2024", "01", "NF1", 10, 4},
              {"I", "05/03/2024", "02", "AJ1", 2, 9, "000001", 7},
              {"I", "05/03/2024", "02", "AJ1", 1, 9, "000001", 8}});
  EXPECT_EQ(cadeia(), (QStringList{"01/03/2024|01|NF1|10.00|0.00|0.00|4.00|4.00",
                                   "05/03/2024|02|AJ1|3.00|10.00|4.00|4.00|4.00"}));
  EXPECT_EQ(valor("SELECT PRECOENTRADA FROM MVGERALMAT WHERE DOCUMENTO = 'AJ1'").toDouble(), 8.0);
  EXPECT_EQ(saldo(), "13.00|4.00|0.00");
}

// ---- the walk ----

TEST_F(MovimentoMaterial, CaminhadaRefazOsMovimentosSeguintes)
{
  gravaTodos({{"I", "01/03/2024", "01", "NF1", 10, 3},
              {"I", "10/03/2024", "60", "RQ1", 4},
              {"I", "20/03/2024", "01", "NF2", 6, 5}});
  EXPECT_EQ(cadeia(), (QStringList{"01/03/2024|01|NF1|10.00|0.00|0.00|3.00|3.00",
                                   "10/03/2024|60|RQ1|4.00|10.00|3.00|3.00|3.00",
                                   "20/03/2024|01|NF2|6.00|6.00|3.00|5.00|4.00"}));
  // A back-dated entry rewrites everything after it.
  gravaTodos({{"I", "05/03/2024", "01", "NF3", 10, 5}});
  EXPECT_EQ(cadeia(), (QStringList{"01/03/2024|01|NF1|10.00|0.00|0.00|3.00|3.00",
                                   "05/03/2024|01|NF3|10.00|10.00|3.00|5.00|4.00",
                                   "10/03/2024|60|RQ1|4.00|20.00|4.00|5.00|4.00",
                                   "20/03/2024|01|NF2|6.00|16.00|4.00|5.00|4.27"}));
  EXPECT_EQ(saldo(), "22.00|4.27|0.00");
  // Excluding a movement in the middle walks from its place.
  gravaTodos({{"E", "10/03/2024", "60", "RQ1", 4}});
  EXPECT_EQ(saldo(), "26.00|4.23|0.00");
  // Excluding the last one leaves the state before it.
  gravaTodos({{"E", "20/03/2024", "01", "NF2", 6, 5}});
  EXPECT_EQ(saldo(), "20.00|4.00|0.00");
}

// The average of an entry onto a stock that is not above zero.
TEST_F(MovimentoMaterial, EntradaSobreEstoqueNaoPositivo)
{
  struct Caso {
    const char* nome;
    double saida;   // taken before the entry
    double entrada; // the entry's quantity
    const char* media;
  };
  const QList<Caso> casos = {
    {"negativo que a entrada cobre: o custo da entrada", 3, 5, "7.00"},
    {"negativo que a entrada não cobre: zero", 8, 5, "0.00"},
    {"zerado: o custo da entrada", 0, 5, "7.00"},
  };
  const QStringList materiais = {"000001", "000002", "000012"};
  for (int i = 0; i < casos.size(); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.nome);
    const QString mat = materiais[i];
    if (c.saida > 0) gravaTodos({{"I", "01/03/2024", "60", "RQ1", c.saida, 0, mat}});
    gravaTodos({{"I", "02/03/2024", "01", "NF1", c.entrada, 7, mat}});
    EXPECT_EQ(saldo(mat).section('|', 1, 1), c.media);
  }
}

// Types up to "50" add to the stock, also when the stock before a movement
// is read afresh from a type "50" movement.
TEST_F(MovimentoMaterial, Tipo50SomaNoEstoque)
{
  gravaTodos({{"I", "01/03/2024", "01", "NF1", 10, 2},
              {"I", "02/03/2024", "50", "DV1", 5},
              {"I", "03/03/2024", "51", "RQ1", 3}});
  EXPECT_EQ(saldo(), "12.00|2.00|0.00");
  // Starts its walk after the "50": the stock before it is read afresh.
  gravaTodos({{"I", "02/03/2024", "60", "RQ2", 1}});
  EXPECT_EQ(cadeia().last(), "03/03/2024|51|RQ1|3.00|14.00|2.00|2.00|2.00");
  EXPECT_EQ(saldo(), "11.00|2.00|0.00");
  gravaTodos({{"E", "03/03/2024", "51", "RQ1", 3}});
  EXPECT_EQ(saldo(), "14.00|2.00|0.00");
}

// With PARAMAT.ATUALIZARPC "S" the cost price follows the entries.
TEST_F(MovimentoMaterial, CustoDoSaldoSegueAsEntradas)
{
  executar("UPDATE PARAMAT SET ATUALIZARPC = 'S'");
  gravaTodos({{"I", "01/03/2024", "01", "NF1", 10, 2}});
  EXPECT_EQ(saldo(), "10.00|2.00|2.00");
  gravaTodos({{"I", "02/03/2024", "01", "NF2", 10, 4}});
  EXPECT_EQ(saldo(), "20.00|3.00|4.00");
  gravaTodos({{"I", "03/03/2024", "60", "RQ1", 5}}); // the last one walked is no entry: the cost stays
  EXPECT_EQ(saldo(), "15.00|3.00|4.00");
  executar("UPDATE PARAMAT SET ATUALIZARPC = 'N'");
  gravaTodos({{"I", "04/03/2024", "01", "NF3", 5, 9}});
  EXPECT_EQ(saldo(), "20.00|4.50|4.00");
}

// A shift "%" is the walk's own mark: an alteration carrying it is written
// without walking (and the shift before it is put back).
TEST_F(MovimentoMaterial, TurnoPercentualNaoCaminha)
{
  gravaTodos({{"I", "01/03/2024", "01", "NF1", 10, 2}, {"I", "02/03/2024", "60", "RQ1", 1}});
  TMov m{"A", "01/03/2024", "01", "NF1", 20, 2};
  m.turno = "%";
  gravaTodos({m});
  EXPECT_EQ(cadeia(), (QStringList{"01/03/2024|01|NF1|20.00|0.00|0.00|2.00|2.00",
                                   "02/03/2024|60|RQ1|1.00|10.00|2.00|2.00|2.00"}));
  EXPECT_EQ(valor("SELECT TURNO FROM MVGERALMAT WHERE DOCUMENTO = 'NF1'").toString(), "1");
  gravaTodos({{"A", "01/03/2024", "01", "NF1", 20, 2}});
  EXPECT_EQ(cadeia().last(), "02/03/2024|60|RQ1|1.00|20.00|2.00|2.00|2.00");
}

// An update that moves a movement (another material, branch or date) takes
// it out of its old chain and puts it into the new one; both are walked.
TEST_F(MovimentoMaterial, MudancaDeChaveRefazAsDuasCadeias)
{
  struct Caso {
    const char* nome;
    const char* mudanca;
  };
  const QList<Caso> casos = {
    {"outro material", "CODMAT = '000002'"},
    {"outra filial", "CODEMPRESA = '02'"},
    {"data adiante", "DT_MOVIMENTO = '2024-03-25'"},
    {"data atrás", "DT_MOVIMENTO = '2024-02-25'"},
    {"outro tipo", "TIPOMOV = '61'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("DELETE FROM MVGERALMAT");
    gravaTodos({{"I", "01/03/2024", "01", "NF1", 10, 2},
                {"I", "05/03/2024", "01", "NF2", 5, 5},
                {"I", "10/03/2024", "60", "RQ1", 4},
                {"I", "01/03/2024", "01", "NF9", 7, 1, "000002"}});
    executar(QStringLiteral("UPDATE MVGERALMAT SET %1 WHERE DOCUMENTO = 'NF2'").arg(c.mudanca));
    // The invariant check at the end replays every chain; the old one no
    // longer counts the movement.
    EXPECT_EQ(valor("SELECT SUM(IIF(TIPOMOV <= '50', QUANTIDADE, -QUANTIDADE)) FROM MVGERALMAT"
                    " WHERE CODEMPRESA = '01' AND CODMAT = '000001'").toDouble(),
              valor("SELECT ESTOQUE FROM COMPMATERIAL WHERE CODEMPRESA = '01' AND CODMAT = '000001'").toDouble());
  }
  EXPECT_EQ(saldo(), "1.00|2.00|0.00");
}

// ---- engine errors ----

TEST_F(MovimentoMaterial, ErrosDoBancoViramMensagem)
{
  db()->iniciarTransacao();
  ASSERT_TRUE(grava({"I", "01/03/2024", "01", "NF1", 10, 2}));
  struct Caso {
    TMov mov;
    QString mensagem; // what the box ends with
  };
  const QList<Caso> casos = {
    {{"E", "01/03/2024", "01", "NF9", 1}, QString::fromUtf8("\rMovimento não localizado na MvGeralMat.")},
    {{"I", "01/03/2024", "01", "NF1", 1, 0, "0000001"},
     "\rarithmetic exception, numeric overflow, or string truncation\rstring right truncation\rexpected length 6, actual 7"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mov.documento.toStdString());
    EXPECT_FALSE(grava(c.mov));
    const QString prefixo = c.mov.operacao == "E"
                              ? QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de exclusão  no arquivo MvGeralMat: \r")
                              : QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de inclusão  no arquivo MvGeralMat: \r");
    EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(prefixo)) << m_roteiro->ultimoTexto().toStdString();
    EXPECT_TRUE(m_roteiro->ultimoTexto().endsWith(c.mensagem)) << m_roteiro->ultimoTexto().toStdString();
    EXPECT_TRUE(db()->emTransacao());
  }
  // The caller's transaction kept what it had done.
  db()->confirmar();
  EXPECT_EQ(cadeia(), QStringList{"01/03/2024|01|NF1|10.00|0.00|0.00|2.00|2.00"});
}

TEST(TrataErroMvGeralMat, ExcecoesConhecidas)
{
  struct Caso {
    QString mensagem;
    QString texto;
  };
  const QList<Caso> casos = {
    {QString::fromUtf8("exception 1\nNAO_ACHOU_CODMAT\nExceção Materiais01: Código do Material não cadastrado !\nAt procedure"),
     QString::fromUtf8("Código do Material não cadastrado.")},
    {QString::fromUtf8("exception 2\nExceção MvGeralMat01: Não encontrou a movimentação na MvGeralMat !"),
     QString::fromUtf8("Movimento não localizado na MvGeralMat.")},
    {QString::fromUtf8("Exceção MvGeralMat01\nExceção Materiais01"), QString::fromUtf8("Movimento não localizado na MvGeralMat.")},
    {"violation of PRIMARY or UNIQUE KEY constraint", ""},
  };
  for (const Caso& c : casos) {
    QString texto = "antes";
    PTrataErroMvGeralMat(EBancoDados(c.mensagem), texto);
    EXPECT_EQ(texto, c.texto);
  }
}

// ---- the last movement ----

TEST_F(MovimentoMaterial, UltimoMovimentoAteAData)
{
  gravaTodos({{"I", "01/03/2024", "01", "NF1", 10, 2},
              {"I", "05/03/2024", "01", "NF2", 10, 4},
              {"I", "05/03/2024", "01", "NF3", 10, 6},
              {"I", "09/03/2024", "01", "NF4", 10, 8}});
  struct Caso {
    QString data;
    QString documento; // "" none
  };
  const QList<Caso> casos = {{"28/02/2024", ""}, {"01/03/2024", "NF1"}, {"04/03/2024", "NF1"},
                             {"05/03/2024", "NF3"}, {"31/12/2024", "NF4"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.data.toStdString());
    TConsulta q(db());
    PBuscaUltimoMvGeralMat(q, "01", "000001", "000", c.data);
    EXPECT_EQ(q.IsEmpty() ? QString() : q.FieldByName("DOCUMENTO").AsString().trimmed(), c.documento);
    const auto custo = TUltimoCustoMaterial::PUltimoMvGeralMat(conexao(), "01", "000001", "000",
                                                               QDate::fromString(c.data, "dd/MM/yyyy"));
    EXPECT_EQ(custo.has_value(), !c.documento.isEmpty());
    if (custo) EXPECT_EQ(*custo, q.FieldByName("PRECOCUSTO").AsFloat());
  }
  TConsulta q(db());
  EXPECT_NE(mensagemDe([&] { PBuscaUltimoMvGeralMat(q, "01", "000001", "000", "31/02/2024"); }), "(nenhum erro)");
}

// ---- atomicity ----

// A transaction that includes, alters and excludes movements: any of its
// statements failing leaves the tables as they were.
TEST_F(MovimentoMaterial, TransacaoTudoOuNada)
{
  gravaTodos({{"I", "01/03/2024", "01", "NF1", 10, 2}, {"I", "10/03/2024", "60", "RQ1", 3}});
  teste::verificaFalhaEmCadaComando(
    conexao(), {"MVGERALMAT", "COMPMATERIAL"},
    [&] {
      db()->iniciarTransacao();
      const bool ok = grava({"I", "05/03/2024", "01", "NF2", 10, 4}) && grava({"A", "01/03/2024", "01", "NF1", 12, 2}) &&
                      grava({"I", "06/03/2024", "01", "NF3", 1, 1, "000002"}) && grava({"E", "10/03/2024", "60", "RQ1", 3});
      try {
        if (!ok) throw EErro(m_roteiro->ultimoTexto());
        db()->confirmar();
      } catch (const EErro&) {
        db()->cancelar();
        throw;
      }
    },
    [&] {
      if (db()->emTransacao()) db()->cancelar();
    });
  EXPECT_EQ(saldo(), "22.00|2.91|0.00");
}

// A walk that fails at any movement it rewrites undoes the whole statement:
// the caller's transaction is as it was before the call.
TEST_F(MovimentoMaterial, FalhaNaCaminhadaDesfazOComando)
{
  gravaTodos({{"I", "01/03/2024", "01", "NF1", 10, 2},
              {"I", "10/03/2024", "60", "RQ1", 3},
              {"I", "20/03/2024", "01", "NF2", 5, 4},
              {"I", "25/03/2024", "60", "RQ2", 1}});
  executar("CREATE EXCEPTION E_TESTE_CAMINHADA 'falha na caminhada'");
  executar("CREATE TRIGGER TESTE_FALHA_CAMINHADA FOR MVGERALMAT ACTIVE BEFORE UPDATE POSITION 5 AS\n"
           "DECLARE VARIABLE N INTEGER;\n"
           "BEGIN\n"
           "  IF (NEW.TURNO = '%') THEN BEGIN\n"
           "    N = COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'PASSOS') AS INTEGER), 0) + 1;\n"
           "    RDB$SET_CONTEXT('USER_TRANSACTION', 'PASSOS', N);\n"
           "    IF (N = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FALHAR_EM') AS INTEGER)) THEN\n"
           "      EXCEPTION E_TESTE_CAMINHADA;\n"
           "  END\n"
           "END");
  const auto contexto = [&](int falharEm) {
    TConsulta q(db());
    q.setSQL(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'PASSOS', 0),"
                            " RDB$SET_CONTEXT('USER_TRANSACTION', 'FALHAR_EM', %1) FROM RDB$DATABASE")
               .arg(falharEm));
    q.Open();
  };
  const QStringList tabelas = {"MVGERALMAT", "COMPMATERIAL"};
  // A back-dated entry walks itself and the three movements after it.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    db()->iniciarTransacao();
    contexto(0);
    ASSERT_TRUE(grava({"I", "02/03/2024", "01", "NF7", 1, 1, "000002"}));
    const teste::TFotografia antes = teste::fotografa(db(), tabelas);
    contexto(n);
    EXPECT_FALSE(grava({"I", "05/03/2024", "01", "NF3", 10, 6}));
    EXPECT_TRUE(m_roteiro->ultimoTexto().contains("falha na caminhada"));
    EXPECT_EQ(teste::diferenca(antes, teste::fotografa(db(), tabelas)), QString());
    db()->cancelar();
  }
  contexto(0);
  executar("DROP TRIGGER TESTE_FALHA_CAMINHADA");
  gravaTodos({{"I", "05/03/2024", "01", "NF3", 10, 6}});
  EXPECT_EQ(saldo(), "21.00|4.00|0.00");
}

// ---- two workstations ----

// The other workstation moves the same material and holds its transaction:
// this one waits on the material's balance row and, once the other commits,
// its statement runs again over the other's movement. Both are counted.
TEST_F(MovimentoMaterial, DuasEstacoesNoMesmoMaterial)
{
  struct Caso {
    const char* nome;
    bool saldoExiste;
  };
  for (const Caso& c : {Caso{"material já movimentado", true}, Caso{"primeiro movimento do material", false}}) {
    SCOPED_TRACE(c.nome);
    executar("DELETE FROM MVGERALMAT");
    executar("DELETE FROM COMPMATERIAL");
    if (c.saldoExiste) gravaTodos({{"I", "01/03/2024", "01", "NF0", 10, 2}});
    TConexaoBanco* outra = conexao();
    outra->iniciarTransacao();
    TProcedimentoBanco procOutra(outra, "PGRAVA_MVGERALMAT", kParametrosGrava);
    ASSERT_TRUE(grava({"I", "05/03/2024", "01", "NF1", 5, 4}, &procOutra));
    std::atomic<bool> viu{false};
    std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "PGRAVA_MVGERALMAT", outra, viu); });
    db()->iniciarTransacao();
    const bool ok = grava({"I", "03/03/2024", "60", "RQ1", 3});
    db()->confirmar();
    libera.join();
    EXPECT_TRUE(viu);
    EXPECT_TRUE(ok) << m_roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MVGERALMAT").toInt(), c.saldoExiste ? 3 : 2);
    EXPECT_EQ(saldo().section('|', 0, 0), c.saldoExiste ? "12.00" : "2.00");
  }
}

} // namespace
