// The supplier record and its DAO on a real database: every column read back
// as written, the lookups by code and by filter, how absent values read, the
// table as a database created from nothing has it, and the failures that
// reach the caller.
#include "UBancoTeste.h"
#include "core/base/UObjeto.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "parties/fornecedores/UFornecedor.h"
#include "parties/fornecedores/UFornecedorDao.h"
#include <QStringList>

namespace {

// One column of a supplier row with the value the record must show for it.
struct TColunaFornecedorTeste {
  QString coluna;
  QVariant valor;
};

// A supplier with every column the record reads filled, texts at their full
// width where that matters and with accents.
QList<TColunaFornecedorTeste> fornecedorCompleto()
{
  return {
    {"CODFORNEC", "000123"},
    {"NOME", "AÇOUGUES E MERCEARIA SÃO JOÃO DA PONTE LTDA MATRIZ"}, // 50 characters
    {"NOMEFANTASIA", "AÇOUGUE SÃO JOÃO"},
    {"BAIRRO", "JARDIM CONCEIÇÃO"},
    {"CEP", "13045210"},
    {"CAMPOLIVRE1", "LIVRE UM"},
    {"CAMPOLIVRE2", "LIVRE DOIS"},
    {"CGCCPF", "12345678000195"},
    {"CODCIDADE", "03509"},
    {"CODTIPO", "002"},
    {"CONTACX", "1120001"},
    {"CONTATO", "JOSÉ DA CONCEIÇÃO"},
    {"CTCTBRED", "2101"},
    {"ENDERECO", "AVENIDA DOS BANDEIRANTES"},
    {"ESTADO", "SP"},
    {"FAX", "1932345678"},
    {"FONE", "1932345679"},
    {"INSCEST", "ISENTO"},
    {"OBSERVACAO", "Entrega só às terças.\r\nPreço à vista com 5% de desconto."},
    {"PESSOA_FJ", "J"},
    {"HOMEPAGE", "www.acouguesaojoao.com.br"},
    {"EMAIL", "compras@acouguesaojoao.com.br"},
    {"ATIVO", "S"},
    {"CODCLIENTE", "00000042"},
    {"CELULAR", "19987654321"},
    {"INSCMUNICIPAL", "123456"},
    {"TIPOFORNECE", "2"},
    {"COMISSAO", 2.75},
    {"COMPLEMENTO", "SALA 3, FUNDOS"},
    {"NUMERO", "1500-A"},
    {"CARACTERISTICA_TRIBUTARIA", 5},
    {"REGIMETRIBUTARIO", 2},
    {"DETALHE_REGIME", 1},
  };
}

} // namespace

class FornecedorDao : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
  }

  // Inserts a row with the given columns, every value bound as a parameter.
  void inserir(const QList<TColunaFornecedorTeste>& colunas)
  {
    QStringList nomes, marcadores;
    for (const auto& c : colunas) {
      nomes << c.coluna;
      marcadores << ":" + c.coluna;
    }
    TConsulta q(conexao());
    q.setSQL("INSERT INTO FORNECE (" + nomes.join(", ") + ") VALUES (" + marcadores.join(", ") + ")");
    for (const auto& c : colunas) q.ParamByName(c.coluna).setValue(c.valor);
    q.ExecSQL();
  }

  // A supplier with code, name, CNPJ/CPF and state only.
  void inserir(const QString& codigo, const QString& nome, const QString& cgccpf, const QString& estado)
  {
    inserir({{"CODFORNEC", codigo}, {"NOME", nome}, {"CGCCPF", cgccpf}, {"ESTADO", estado}});
  }

  TConexaoBanco* cn = nullptr;
};

// Exposes the statements for the tests.
class TFornecedorDaoTeste : public TFornecedorDaoImpl {
public:
  using TFornecedorDaoImpl::TFornecedorDaoImpl;
  using TFornecedorDaoImpl::SqlBusca;
  using TFornecedorDaoImpl::SqlBuscaPorCodigo;
};

TEST_F(FornecedorDao, CadaColunaVoltaComoFoiGravada)
{
  const auto colunas = fornecedorCompleto();
  // The case list names every field of the record once.
  const TClasse& classe = TFornecedor::classeEstatica();
  ASSERT_EQ(colunas.size(), qsizetype(classe.propriedades().size()));
  inserir(colunas);

  auto f = TFornecedorDaoImpl(cn).BuscarPorCodigo("000123");
  ASSERT_TRUE(f);
  for (const auto& c : colunas) {
    const TPropriedade* p = classe.propriedade(c.coluna);
    ASSERT_NE(p, nullptr) << c.coluna.toStdString();
    EXPECT_EQ(p->ler(*f), c.valor) << c.coluna.toStdString();
  }
  // Through the typed accessors as the callers use them.
  EXPECT_EQ(f->GetNome(), QStringLiteral("AÇOUGUES E MERCEARIA SÃO JOÃO DA PONTE LTDA MATRIZ"));
  EXPECT_DOUBLE_EQ(f->GetComissao(), 2.75);
  EXPECT_EQ(f->GetRegimeTributario(), 2);
}

TEST_F(FornecedorDao, ValoresAusentesERegistroNovo)
{
  // A new record: texts empty, commission 0, tax fields "not informed".
  const TFornecedor novo;
  EXPECT_EQ(novo.GetCodfornec(), "");
  EXPECT_EQ(novo.GetObservacao(), "");
  EXPECT_EQ(novo.GetComissao(), 0.0);
  EXPECT_EQ(novo.GetCaracteristica_Tributaria(), 99);
  EXPECT_EQ(novo.GetRegimeTributario(), 99);
  EXPECT_EQ(novo.GetDetalhe_Regime(), 99);

  // Only the code given: the table's defaults fill the tax columns with 99.
  inserir({{"CODFORNEC", "000001"}});
  // The tax columns NULL: they read as 0, not 99; every text reads empty.
  inserir({{"CODFORNEC", "000002"},
           {"COMISSAO", QVariant()},
           {"CARACTERISTICA_TRIBUTARIA", QVariant()},
           {"REGIMETRIBUTARIO", QVariant()},
           {"DETALHE_REGIME", QVariant()}});

  const struct {
    QString codigo;
    int tributos;
  } casos[] = {{"000001", 99}, {"000002", 0}};
  TFornecedorDaoImpl dao(cn);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo.toStdString());
    auto f = dao.BuscarPorCodigo(c.codigo);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetCaracteristica_Tributaria(), c.tributos);
    EXPECT_EQ(f->GetRegimeTributario(), c.tributos);
    EXPECT_EQ(f->GetDetalhe_Regime(), c.tributos);
    EXPECT_EQ(f->GetComissao(), 0.0);
    EXPECT_EQ(f->GetNome(), "");
    EXPECT_EQ(f->GetObservacao(), "");
  }
}

TEST_F(FornecedorDao, BuscaPorCodigo)
{
  inserir("000123", "FORNECEDOR CENTO E VINTE E TRÊS", "12345678000195", "SP");
  inserir("000456", "FORNECEDOR QUATROCENTOS", "98765432100", "MG");

  const struct {
    QString codigo;
    QString nome; // empty: none comes back
  } casos[] = {
    {"000123", "FORNECEDOR CENTO E VINTE E TRÊS"},
    {"000456", "FORNECEDOR QUATROCENTOS"},
    {"123", ""}, // never padded
    {"999999", ""},
    {"", ""},
    {"0001234", ""},
    {"000123' OR '1'='1", ""}, // the code is a value, never statement text
  };
  TFornecedorDaoImpl dao(cn);
  for (const auto& c : casos) {
    auto f = dao.BuscarPorCodigo(c.codigo);
    if (c.nome.isEmpty()) {
      EXPECT_FALSE(f) << c.codigo.toStdString();
    } else {
      ASSERT_TRUE(f) << c.codigo.toStdString();
      EXPECT_EQ(f->GetCodfornec(), c.codigo);
      EXPECT_EQ(f->GetNome(), c.nome);
    }
  }
}

TEST_F(FornecedorDao, BuscaPorFiltro)
{
  TFornecedorDaoImpl dao(cn);
  // An empty table: none, filtered or not.
  EXPECT_FALSE(dao.BuscarPorFiltro(""));
  EXPECT_FALSE(dao.BuscarPorFiltro("Cgccpf = :CGCCPF", {{"CGCCPF", "12345678000195"}}));

  inserir("000001", "PRIMEIRO", "12345678000195", "SP");
  inserir("000002", "SEGUNDO", "98765432100", "SP");
  inserir("000003", "TERCEIRO", "11222333000181", "MG");

  const struct {
    QString filtro;
    TValoresParametros valores;
    QStringList possiveis; // codes the first row may have; empty: none comes back
  } casos[] = {
    {"", {}, {"000001", "000002", "000003"}},
    {"Cgccpf = :CGCCPF", {{"CGCCPF", "98765432100"}}, {"000002"}},
    {" Cgccpf = '11222333000181'", {}, {"000003"}},
    {"Estado = :UF", {{"UF", "SP"}}, {"000001", "000002"}}, // several: only the first
    {"Estado = :UF and Nome = :NOME", {{"UF", "SP"}, {"NOME", "SEGUNDO"}}, {"000002"}},
    {"Estado = :UF", {{"UF", "RJ"}}, {}},
    // A value typed by a user travels as a parameter and never changes the statement.
    {"Nome = :NOME", {{"NOME", "X' OR '1'='1"}}, {}},
  };
  for (const auto& c : casos) {
    auto f = dao.BuscarPorFiltro(c.filtro, c.valores);
    if (c.possiveis.isEmpty()) {
      EXPECT_FALSE(f) << c.filtro.toStdString();
    } else {
      ASSERT_TRUE(f) << c.filtro.toStdString();
      EXPECT_TRUE(c.possiveis.contains(f->GetCodfornec())) << c.filtro.toStdString() << " "
                                                             << f->GetCodfornec().toStdString();
    }
  }
}

TEST_F(FornecedorDao, EnunciadosDaBusca)
{
  const QString busca = TFornecedorDaoTeste::SqlBusca();
  EXPECT_TRUE(busca.startsWith("Select Fornece.Codfornec, Fornece.Nome, Fornece.Nomefantasia, "));
  EXPECT_TRUE(busca.contains("Fornece.Caracteristica_Tributaria, Fornece.RegimeTributario, Fornece.Detalhe_Regime"));
  EXPECT_TRUE(busca.endsWith("From Fornece"));
  EXPECT_EQ(busca.count("Fornece."), 33);
  EXPECT_FALSE(busca.contains("Identificacao", Qt::CaseInsensitive));
  EXPECT_FALSE(busca.contains("Codmunicipio", Qt::CaseInsensitive));
  EXPECT_FALSE(busca.contains("Optantesimples", Qt::CaseInsensitive));
  EXPECT_EQ(TFornecedorDaoTeste::SqlBuscaPorCodigo(), busca + "\nWhere Fornece.Codfornec = :CODFORNEC");
}

TEST_F(FornecedorDao, TabelaDoBancoNovo)
{
  // Columns in table order with their type and size (text: characters).
  const QStringList esperadas = {
    "CODFORNEC CHAR 6",      "NOME VARCHAR 50",        "NOMEFANTASIA VARCHAR 40",
    "BAIRRO VARCHAR 30",     "CEP VARCHAR 8",          "CAMPOLIVRE1 VARCHAR 20",
    "CAMPOLIVRE2 VARCHAR 20", "CGCCPF VARCHAR 14",     "CODCIDADE VARCHAR 5",
    "CODTIPO VARCHAR 3",     "CONTACX VARCHAR 7",      "CONTATO VARCHAR 40",
    "CTCTBRED VARCHAR 7",    "ENDERECO VARCHAR 50",    "ESTADO VARCHAR 2",
    "FAX VARCHAR 15",        "FONE VARCHAR 15",        "INSCEST VARCHAR 15",
    "OBSERVACAO BLOB 0",     "PESSOA_FJ VARCHAR 1",    "HOMEPAGE VARCHAR 30",
    "EMAIL VARCHAR 100",     "ATIVO VARCHAR 1",        "CODCLIENTE VARCHAR 8",
    "CELULAR VARCHAR 15",    "INSCMUNICIPAL VARCHAR 15", "CODMUNICIPIO VARCHAR 7",
    "TIPOFORNECE VARCHAR 1", "COMISSAO DOUBLE 0",      "COMPLEMENTO VARCHAR 60",
    "NUMERO VARCHAR 10",     "OPTANTESIMPLES VARCHAR 1", "IDENTIFICACAO INTEGER 0",
    "CARACTERISTICA_TRIBUTARIA INTEGER 0", "DETALHE_REGIME INTEGER 0", "REGIMETRIBUTARIO INTEGER 0",
  };
  TConsulta q(conexao());
  q.setSQL("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$CHARACTER_LENGTH, 0) "
           "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
           "WHERE RF.RDB$RELATION_NAME = 'FORNECE' ORDER BY RF.RDB$FIELD_POSITION");
  q.Open();
  const auto tipo = [](int codigo) {
    switch (codigo) {
    case 14: return QStringLiteral("CHAR");
    case 37: return QStringLiteral("VARCHAR");
    case 8: return QStringLiteral("INTEGER");
    case 27: return QStringLiteral("DOUBLE");
    case 261: return QStringLiteral("BLOB");
    default: return QString::number(codigo);
    }
  };
  QStringList colunas;
  for (; !q.Eof(); q.Next())
    colunas << q.Fields(0).AsString() + " " + tipo(q.Fields(1).AsInteger()) + " " + q.Fields(2).AsString();
  EXPECT_EQ(colunas, esperadas);

  // Key, the two search indexes and the defaults of the integer columns.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'FORNECE' "
                  "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'").toInt(), 1);
  TConsulta i(conexao());
  i.setSQL("SELECT TRIM(I.RDB$INDEX_NAME) || ' ' || TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I "
           "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
           "WHERE I.RDB$RELATION_NAME = 'FORNECE' AND I.RDB$INDEX_NAME STARTING WITH 'FORNECE_' "
           "ORDER BY 1");
  i.Open();
  QStringList indices;
  for (; !i.Eof(); i.Next()) indices << i.Fields(0).AsString();
  EXPECT_EQ(indices, (QStringList{"FORNECE_IDX1 NOME", "FORNECE_IDX2 CGCCPF"}));
  inserir({{"CODFORNEC", "000009"}});
  TConsulta d(conexao());
  d.setSQL("SELECT IDENTIFICACAO, CARACTERISTICA_TRIBUTARIA, DETALHE_REGIME, REGIMETRIBUTARIO FROM FORNECE");
  d.Open();
  EXPECT_EQ(d.Fields(0).AsInteger(), 0);
  EXPECT_EQ(d.Fields(1).AsInteger(), 99);
  EXPECT_EQ(d.Fields(2).AsInteger(), 99);
  EXPECT_EQ(d.Fields(3).AsInteger(), 99);
}

TEST_F(FornecedorDao, FalhasChegamAoChamador)
{
  inserir("000001", "PRIMEIRO", "12345678000195", "SP");
  TFornecedorDaoImpl dao(cn);
  const struct {
    QString caso;
    std::function<void()> chamada;
    QString trecho; // part of the database's message that reaches the caller
  } casos[] = {
    {"filtro com coluna inexistente", [&] { dao.BuscarPorFiltro("Fornece.Inexistente = 1"); }, "INEXISTENTE"},
    {"filtro mal escrito", [&] { dao.BuscarPorFiltro("Nome = = 'X'"); }, "Token unknown"},
  };
  for (const auto& c : casos) {
    const QString msg = mensagemDe(c.chamada);
    EXPECT_TRUE(msg.contains(c.trecho, Qt::CaseInsensitive)) << c.caso.toStdString() << ": " << msg.toStdString();
    // The failed query was freed: the same DAO goes on reading.
    EXPECT_TRUE(dao.BuscarPorCodigo("000001")) << c.caso.toStdString();
  }

  // An older database without one of the record's columns: both lookups fail.
  executar("ALTER TABLE FORNECE DROP REGIMETRIBUTARIO");
  TFornecedorDaoImpl antigo(conexao());
  for (const auto& chamada : std::initializer_list<std::function<void()>>{
         [&] { antigo.BuscarPorCodigo("000001"); }, [&] { antigo.BuscarPorFiltro(""); }}) {
    const QString msg = mensagemDe(chamada);
    EXPECT_TRUE(msg.contains("REGIMETRIBUTARIO", Qt::CaseInsensitive)) << msg.toStdString();
  }
}
