// The customer and complement DAOs on a real database: every property read
// back as written, the code bound as it is (a quote included), the fallbacks
// of the delivery and billing cities and states, the null columns a save
// leaves null, an older COMPCLIE without the NF-e columns, the complement's
// error text, and a save that fails at any statement leaving the rows as they
// were.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UTransacao.h"
#include "params/UMapaModelo.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UClienteDao.h"
#include "finance/clientes/UCompclie.h"
#include "finance/clientes/UCompclieDao.h"
#include <QDateTime>

namespace {

class ClienteDao : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('ZA') MATCHING (ESTADO)");
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('ZB') MATCHING (ESTADO)");
    executar("UPDATE OR INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('90001', 'PRINCIPAL', 'ZA') MATCHING (CODCIDADE)");
    executar("UPDATE OR INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('90002', 'ENTREGA', 'ZB') MATCHING (CODCIDADE)");
  }
  TConexaoBanco* compartilhada() { return TConexao::get()->getConexao(); }

  void cliente(const QString& codigo, const QString& colunas = {}, const QString& valores = {})
  {
    executar("INSERT INTO CLIENTE (CODCLIENTE, NOME" + (colunas.isEmpty() ? QString() : ", " + colunas) +
             ") VALUES ('" + QString(codigo).replace("'", "''") + "', 'CLIENTE " + QString(codigo).replace("'", "''") + "'" +
             (valores.isEmpty() ? QString() : ", " + valores) + ")");
  }
  void complemento(const QString& codigo)
  {
    executar("INSERT INTO COMPCLIE (CODCLIENTE, REFCOMERCIAIS, USUARIO, DATA_LIB, ENDERECONFE, NUMERONFE, BAIRRONFE, "
             "ESTADONFE, CODCIDADENFE, CEPNFE) VALUES ('" + codigo + "', 'Referências: Casa São José', 'ADMIN', "
             "'05.03.2024', 'RUA DA NOTA', '12', 'CENTRO', 'ZB', '90002', '13000000')");
  }
};

// A value for each property that no other property repeats, at the column's
// full width for texts.
QVariant valorDistinto(const TColunaModelo& c, int i)
{
  switch (c.tipo) {
  case TTipoColuna::Texto: {
    const int largura = c.tamanho ? c.tamanho : 80;
    QString t = QStringLiteral("Ç%1").arg(i, 3, 10, QChar('0')) + QStringLiteral("ãbcdefghij").repeated(30);
    if (largura < 4) t = QString::number(i).rightJustified(largura, '0').right(largura);
    return t.left(largura);
  }
  case TTipoColuna::Inteiro: return 100 + i;
  case TTipoColuna::Inteiro64: return qlonglong(1000000 + i);
  case TTipoColuna::Real: return i + 0.25;
  case TTipoColuna::DataHora: return QDateTime(QDate(2021, 3, 4).addDays(i), QTime(0, 0));
  default: return {};
  }
}

TEST_F(ClienteDao, CadaPropriedadeVoltaComoFoiGravada)
{
  cliente("00000042");
  complemento("00000042");
  TClienteDao dao(compartilhada());
  auto c = dao.BuscarPorCodigo("00000042");
  ASSERT_TRUE(c);
  const TMapaModelo& m = TCliente::mapa();
  for (int i = 0; i < m.quantidade; ++i)
    if (!(m[i].opcoes & ocChave)) mapa::definirValor(*c, m, i, valorDistinto(m[i], i));
  c->GetCompclie()->SetRefbancarias(QStringLiteral("Banco Três, agência 0001"));
  c->GetCompclie()->SetBairronfe(QStringLiteral("JARDIM"));
  c->GetCompclie()->SetData_lib(QDateTime(QDate(2024, 6, 7), QTime(10, 11)));
  ASSERT_TRUE(dao.Atualizar(*c));

  auto lido = TClienteDao(compartilhada()).BuscarPorCodigo("00000042");
  ASSERT_TRUE(lido);
  for (int i = 0; i < m.quantidade; ++i)
    EXPECT_EQ(mapa::valor(*lido, m, i), mapa::valor(*c, m, i)) << m[i].coluna;
  ASSERT_TRUE(lido->GetCompclie());
  EXPECT_EQ(lido->GetCompclie()->GetRefcomerciais(), QString::fromUtf8("Referências: Casa São José"));
  EXPECT_EQ(lido->GetCompclie()->GetRefbancarias(), QString::fromUtf8("Banco Três, agência 0001"));
  EXPECT_EQ(lido->GetCompclie()->GetBairronfe(), QStringLiteral("JARDIM"));
  EXPECT_EQ(lido->GetCompclie()->GetData_lib(), QDateTime(QDate(2024, 6, 7), QTime(0, 0))); // a date only
  ASSERT_TRUE(lido->GetCompclie()->GetCidadeNfe());
  EXPECT_EQ(lido->GetCompclie()->GetCidadeNfe()->GetCidade(), QStringLiteral("ENTREGA"));
}

TEST_F(ClienteDao, CodigoSemClienteNaoDaNada)
{
  cliente("00000001");
  TClienteDao dao(compartilhada());
  EXPECT_EQ(dao.BuscarPorCodigo("00000002"), nullptr);
  EXPECT_EQ(dao.BuscarPorCodigo(""), nullptr);
  EXPECT_EQ(TCompclieDao(compartilhada()).BuscarPorCodigo("00000001"), nullptr);
}

// The code travels as a parameter: a quote in it is just a character.
TEST_F(ClienteDao, CodigoComAspasEhLidoEGravado)
{
  cliente("00'1' OR", "ATIVO", "'S'");
  cliente("00000001", "ATIVO", "'S'");
  TClienteDao dao(compartilhada());
  auto c = dao.BuscarPorCodigo("00'1' OR");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetNome(), QStringLiteral("CLIENTE 00'1' OR"));
  c->SetAtivo("N");
  dao.Atualizar(*c);
  EXPECT_EQ(valor("SELECT ATIVO FROM CLIENTE WHERE CODCLIENTE = '00''1'' OR'").toString(), "N");
  EXPECT_EQ(valor("SELECT ATIVO FROM CLIENTE WHERE CODCLIENTE = '00000001'").toString(), "S");
}

// Without a COMPCLIE row the customer has no complement, and saving it writes
// CLIENTE only.
TEST_F(ClienteDao, ClienteSemComplementoGravaSoOCliente)
{
  cliente("00000003");
  TClienteDao dao(compartilhada());
  auto c = dao.BuscarPorCodigo("00000003");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetCompclie(), nullptr);
  c->SetNomefantasia(QStringLiteral("FANTASIA"));
  EXPECT_TRUE(dao.Atualizar(*c));
  EXPECT_EQ(valor("SELECT NOMEFANTASIA FROM CLIENTE WHERE CODCLIENTE = '00000003'").toString(), "FANTASIA");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM COMPCLIE").toInt(), 0);
}

TEST_F(ClienteDao, EntregaECobrancaRecorremAoEnderecoPrincipal)
{
  struct Caso {
    const char* nome;
    QString colunas, valores;
    QStringList cidades; // main, delivery, billing ("-" none)
    QStringList estados;
  } casos[] = {
    {"só o endereço principal", "CODCIDADE, ESTADO", "'90001', 'ZA'", {"90001", "90001", "90001"}, {"ZA", "ZA", "ZA"}},
    {"entrega própria", "CODCIDADE, ESTADO, CODCIDADEENT, ESTADOENT", "'90001', 'ZA', '90002', 'ZB'",
     {"90001", "90002", "90001"}, {"ZA", "ZB", "ZA"}},
    {"cobrança de cidade inexistente", "CODCIDADE, ESTADO, CODCIDADECOB, ESTADOCOB", "'90001', 'ZA', '99999', 'QQ'",
     {"90001", "90001", "90001"}, {"ZA", "ZA", "ZA"}},
    {"cidade principal inexistente", "CODCIDADE, ESTADO", "'99999', 'QQ'", {"-", "-", "-"}, {"-", "-", "-"}},
    {"principal inexistente, entrega existente", "CODCIDADE, CODCIDADEENT", "'99999', '90002'", {"-", "90002", "-"},
     {"-", "-", "-"}},
  };
  int n = 10;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const QString codigo = QStringLiteral("000000%1").arg(n++);
    cliente(codigo, caso.colunas, caso.valores);
    auto c = TClienteDao(compartilhada()).BuscarPorCodigo(codigo);
    ASSERT_TRUE(c);
    const TCidades* cidades[] = {c->GetCidade(), c->GetCidadeEnt(), c->GetCidadeCob()};
    const TEstados* estados[] = {c->GetUF(), c->GetUFEnt(), c->GetUFCob()};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(cidades[i] ? cidades[i]->GetCodcidade() : QStringLiteral("-"), caso.cidades[i]) << i;
      EXPECT_EQ(estados[i] ? estados[i]->GetEstado() : QStringLiteral("-"), caso.estados[i]) << i;
    }
    // Each fallback is an object of its own.
    EXPECT_TRUE(!cidades[0] || (cidades[0] != cidades[1] && cidades[0] != cidades[2]));
    EXPECT_TRUE(!estados[0] || (estados[0] != estados[1] && estados[0] != estados[2]));
    // The codes stay as stored.
    EXPECT_EQ(c->GetCodcidadeent(), caso.colunas.contains("CODCIDADEENT") ? QStringLiteral("90002") : QString());
  }
}

// A customer read with null columns and saved (unblocked, say) keeps them
// null: the tax columns do not become 0, the texts do not become empty. A
// column the caller changed is written.
TEST_F(ClienteDao, ColunasLidasNulasVoltamNulas)
{
  cliente("00000005", "CLIBLOQUEADO, CARACTERISTICA_TRIBUTARIA, REGIMETRIBUTARIO, CONTRIBUINTEICMS, MALADIRETAELETR, "
          "LIMITECREDITO, DT_CADASTRO",
          "'S', NULL, NULL, NULL, NULL, NULL, NULL");
  TClienteDao dao(compartilhada());
  auto c = dao.BuscarPorCodigo("00000005");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetContribuinteICMS(), 0);
  EXPECT_EQ(c->GetCaracteristica_Tributaria(), 0);
  c->SetClibloqueado("N");
  c->SetRegimeTributario(3);
  dao.Atualizar(*c);

  const QString sql = "SELECT %1 FROM CLIENTE WHERE CODCLIENTE = '00000005'";
  EXPECT_EQ(valor(sql.arg("CLIBLOQUEADO")).toString(), "N");
  EXPECT_EQ(valor(sql.arg("REGIMETRIBUTARIO")).toInt(), 3);
  for (const char* coluna : {"CARACTERISTICA_TRIBUTARIA", "CONTRIBUINTEICMS", "MALADIRETAELETR", "LIMITECREDITO",
                             "DT_CADASTRO", "NOMEFANTASIA", "OBSERVACAO"})
    EXPECT_TRUE(valor(sql.arg(coluna)).isNull()) << coluna;

  // Once written, a column is no longer null: setting it back is written too.
  c->SetRegimeTributario(0);
  dao.Atualizar(*c);
  EXPECT_EQ(valor(sql.arg("REGIMETRIBUTARIO")), QVariant(0));
}

// An older COMPCLIE without the NF-e district, state, city and postal code
// still reads, leaving them empty.
TEST_F(ClienteDao, ComplementoAntigoSemColunasDaNFe)
{
  for (const char* coluna : {"BAIRRONFE", "ESTADONFE", "CODCIDADENFE", "CEPNFE"})
    executar(QStringLiteral("ALTER TABLE COMPCLIE DROP %1").arg(QLatin1String(coluna)));
  cliente("00000006");
  executar("INSERT INTO COMPCLIE (CODCLIENTE, ENDERECONFE, NUMERONFE) VALUES ('00000006', 'RUA ANTIGA', '7')");
  TConexao::get()->descartarConexao(); // the shared connection sees the new shape
  auto c = TClienteDao(compartilhada()).BuscarPorCodigo("00000006");
  ASSERT_TRUE(c);
  ASSERT_TRUE(c->GetCompclie());
  EXPECT_EQ(c->GetCompclie()->GetEndereconfe(), QStringLiteral("RUA ANTIGA"));
  EXPECT_EQ(c->GetCompclie()->GetNumeronfe(), QStringLiteral("7"));
  EXPECT_TRUE(c->GetCompclie()->GetBairronfe().isEmpty());
  EXPECT_TRUE(c->GetCompclie()->GetCepnfe().isEmpty());
  EXPECT_EQ(c->GetCompclie()->GetCidadeNfe(), nullptr);
}

// A complement that cannot be written stops the save before CLIENTE, with the
// DAO's own message.
TEST_F(ClienteDao, FalhaNoComplementoNaoGravaOCliente)
{
  cliente("00000007");
  complemento("00000007");
  TClienteDao dao(compartilhada());
  auto c = dao.BuscarPorCodigo("00000007");
  ASSERT_TRUE(c);
  c->SetNome(QStringLiteral("NOVO NOME"));
  c->GetCompclie()->SetEstadonfe(QStringLiteral("ZZZ")); // wider than the column
  const QString msg = mensagemDe([&] { dao.Atualizar(*c); });
  EXPECT_TRUE(msg.startsWith("Ocorreu um erro ao tentar atualizar os dados da TCompclieDao.\rMotivo: ")) << msg.toStdString();
  EXPECT_GT(msg.size(), 70);
  EXPECT_EQ(valor("SELECT NOME FROM CLIENTE WHERE CODCLIENTE = '00000007'").toString(), "CLIENTE 00000007");
}

TEST_F(ClienteDao, PossuiCredito)
{
  cliente("00000008");
  cliente("00000009");
  executar("INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
           "DOCUMENTOBAIXA) VALUES ('01', 'CR', '1', '00000008', 'C', '', '')");
  TClienteDao dao(compartilhada());
  EXPECT_TRUE(dao.PossuiCredito("00000008"));
  EXPECT_FALSE(dao.PossuiCredito("00000009"));
  EXPECT_FALSE(dao.PossuiCredito("00000099")); // no customer
}

// The caller's transaction holds the complement and the customer together: a
// failure at any statement leaves both rows as they were.
TEST_F(ClienteDao, FalhaEmQualquerComandoDaGravacaoNaoAlteraNada)
{
  cliente("00000011", "CARACTERISTICA_TRIBUTARIA", "NULL");
  complemento("00000011");
  teste::verificaFalhaEmCadaComando(conexao(), {"CLIENTE", "COMPCLIE"}, [this] {
    TClienteDao dao(compartilhada());
    auto c = dao.BuscarPorCodigo("00000011");
    c->SetNome(QStringLiteral("ALTERADO"));
    c->GetCompclie()->SetNumeronfe(QStringLiteral("99"));
    TTransacao t(compartilhada());
    dao.Atualizar(*c);
    t.confirmar();
  });
  EXPECT_EQ(valor("SELECT NOME FROM CLIENTE WHERE CODCLIENTE = '00000011'").toString(), "ALTERADO");
  EXPECT_EQ(valor("SELECT NUMERONFE FROM COMPCLIE WHERE CODCLIENTE = '00000011'").toString(), "99");
  EXPECT_TRUE(valor("SELECT CARACTERISTICA_TRIBUTARIA FROM CLIENTE WHERE CODCLIENTE = '00000011'").isNull());
}

} // namespace
