// The emitter of an imported CT-e as supplier and carrier: the lookup, the
// registration with its questions, the rows as written, the numbering of
// both codes (typed codes refused, non-numeric codes skipped, per branch),
// a carrier registered again, an emitter without CNPJ, two workstations
// registering at once and a failure at each statement.
#include "UFalhaEmCadaComando.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "UTesteMateriais.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "core/bd/UFirebird.h"
#include "purchasing/entry/UEmitenteCTe.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace emitentecte;

namespace {

// A reader whose emitter the test sets.
class TLeitorEmitente : public TClassImportaCTe {
public:
  QString cnpj = QStringLiteral("11.222.333/0001-81");
  QString nome = QStringLiteral("TRANSPORTES RAPIDOS DO SUL LTDA");
  QString cMun = QStringLiteral("4205407");
  QString FEmitCNPJ() const override { return cnpj; }
  QString FEmitXNome() const override { return nome; }
  QString FEmitXFant() const override { return QStringLiteral("RAPIDOS"); }
  QString FEmitXLgr() const override { return QStringLiteral("RUA DAS FLORES"); }
  QString FEmitXBairro() const override { return QStringLiteral("CENTRO"); }
  QString FEmitCMun() const override { return cMun; }
  QString FEmitUF() const override { return QStringLiteral("SC"); }
  QString FEmitCEP() const override { return QStringLiteral("88.010-000"); }
  QString FEmitFone() const override { return QStringLiteral("48-3222-1111"); }
  QString FEmitIE() const override { return QStringLiteral("255.123.456"); }
  QString FEmitNro() const override { return QStringLiteral("120"); }
};

class EmitenteCTe : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    m_roteiro = TRoteiroMensagens::instalar();
    if (valor("select count(*) from PARACAD").toInt() == 0) executar("insert into PARACAD (CODFORNECEMP) values ('N')");
    numeracao("N");
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SC') MATCHING (ESTADO)");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('04512', 'FLORIANOPOLIS', 'SC', '4205407')");
  }
  void numeracao(const char* tipo) { executar(QStringLiteral("update PARACAD set CODFORNECEMP = '%1'").arg(QLatin1String(tipo))); }
  // Runs the step with these answers to its questions.
  TPassoFornecedor passo(std::initializer_list<bool> respostas, const QString& filial = QStringLiteral("01"))
  {
    m_roteiro = TRoteiroMensagens::instalar();
    for (bool r : respostas) m_roteiro->responder(r);
    return TEmitenteCTe(db(), filial).PPassoFornecedor(m_leitor, m_fornecedor);
  }
  QString linha(const QString& sql) { return valor(sql).toString(); }
  int conta(const QString& sql) { return valor(sql).toInt(); }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  TLeitorEmitente m_leitor;
  TFornecedorEmitente m_fornecedor;
};

TEST_F(EmitenteCTe, CadastroComoFornecedorETransportadora)
{
  m_leitor.nome = QString(60, QLatin1Char('N'));
  // An inactive supplier with the CNPJ counts as missing.
  executar("INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO, CGCCPF) VALUES ('000500', 'ANTIGO', 'N', '11222333000181')");
  executar("INSERT INTO TRANSPT (CODTRANSPT, NOME) VALUES ('0099', 'OUTRA')");
  executar("INSERT INTO TRANSPT (CODTRANSPT, NOME) VALUES ('AB12', 'SEM NUMERO')");
  ASSERT_EQ(passo({true, true}), TPassoFornecedor::Pronto);
  EXPECT_EQ(m_roteiro->caixas().size(), 2);
  EXPECT_EQ(m_roteiro->caixas().value(0).texto,
            QString::fromUtf8("Fornecedor da NF-e não está cadastrado no sistema. Deseja cadastrá-lo?"));
  EXPECT_EQ(m_roteiro->caixas().value(1).texto, QString::fromUtf8("Deseja cadastrar e vincular o fornecedor como transportadora?"));
  const QString cod = m_fornecedor.codigo;
  EXPECT_EQ(cod, "000501");
  EXPECT_EQ(m_fornecedor.nome, QString(50, QLatin1Char('N')));
  EXPECT_EQ(m_fornecedor.estado, "SC");
  EXPECT_FALSE(db()->emTransacao());
  EXPECT_EQ(linha("SELECT NOME || '|' || NOMEFANTASIA || '|' || ENDERECO || '|' || BAIRRO || '|' || CODMUNICIPIO || '|' || "
                  "CODCIDADE || '|' || ESTADO || '|' || CEP || '|' || FONE || '|' || INSCEST || '|' || CGCCPF || '|' || "
                  "PESSOA_FJ || '|' || ATIVO || '|' || NUMERO FROM FORNECE WHERE CODFORNEC = '" + cod + "'"),
            QString(50, QLatin1Char('N')) +
              "|RAPIDOS|RUA DAS FLORES|CENTRO|4205407|04512|SC|88010000|4832221111|255123456|11222333000181|J|S|120");
  EXPECT_EQ(linha("SELECT NOME || '|' || CODEMFORNECE || '|' || BAIRRO || '|' || CADFORNECEDOR || '|' || CEP || '|' || "
                  "CGCCPF || '|' || CODCIDADE || '|' || ENDERECO || '|' || ESTADO || '|' || FONE || '|' || INSCEST || '|' || "
                  "PESSOA_FJ || '|' || CODMUNICIPIO || '|' || NUMERO FROM TRANSPT WHERE CODTRANSPT = '0100'"),
            QString(35, QLatin1Char('N')) + "|" + cod +
              "|CENTRO|S|88010000|11222333000181|04512|RUA DAS FLORES|SC|4832221111|255123456|J|4205407|120");

  // Found active now: no question, no write.
  ASSERT_EQ(passo({}), TPassoFornecedor::Pronto);
  EXPECT_TRUE(m_roteiro->caixas().isEmpty());
  EXPECT_EQ(m_fornecedor.codigo, cod);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FORNECE WHERE CGCCPF = '11222333000181'"), 2);
}

TEST_F(EmitenteCTe, RecusasSemCnpjECidadeDesconhecida)
{
  const int fornecedores = conta("SELECT COUNT(*) FROM FORNECE");
  // The user declines: nothing written.
  EXPECT_EQ(passo({false}), TPassoFornecedor::Recusado);
  EXPECT_TRUE(m_fornecedor.codigo.isEmpty());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FORNECE"), fornecedores);
  // Typed supplier codes: refused with a message, without asking.
  numeracao("M");
  EXPECT_EQ(passo({true, true}), TPassoFornecedor::Recusado);
  EXPECT_EQ(m_roteiro->ultimoTexto(), FMensagemNumeracaoManual());
  EXPECT_EQ(m_roteiro->caixas().size(), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FORNECE"), fornecedores);
  EXPECT_FALSE(db()->emTransacao());
  // No CNPJ: the step ends without a question or a message.
  numeracao("N");
  for (const char* vazio : {"", " ./- "}) {
    m_leitor.cnpj = QString::fromLatin1(vazio);
    EXPECT_EQ(passo({true, true}), TPassoFornecedor::SemCnpj);
    EXPECT_TRUE(m_roteiro->caixas().isEmpty());
    EXPECT_FALSE(db()->emTransacao());
  }
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FORNECE"), fornecedores);
  // An unknown municipality: the code written, no city; the carrier declined
  // still leaves the supplier registered.
  m_leitor.cnpj = QStringLiteral("11222333000181");
  m_leitor.cMun = QStringLiteral("9999999");
  const int transportadoras = conta("SELECT COUNT(*) FROM TRANSPT");
  ASSERT_EQ(passo({true, false}), TPassoFornecedor::Pronto);
  EXPECT_EQ(linha("SELECT CODMUNICIPIO || '|' || COALESCE(CODCIDADE, '') FROM FORNECE WHERE CODFORNEC = '" +
                  m_fornecedor.codigo + "'"),
            "9999999|");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM TRANSPT"), transportadoras);
  EXPECT_EQ(FCodCidadeIBGE(db(), "4205407"), "04512");
  EXPECT_EQ(FCodCidadeIBGE(db(), "' or ''='"), "");
}

// Sequential and per-branch codes; carriers: the first, and the next for a
// second registration of the same CNPJ, which gets a row of its own.
TEST_F(EmitenteCTe, Numeracao)
{
  const struct {
    const char* tipo;
    const char* filial;
    QStringList codigos;
    const char* esperado;
  } casos[] = {
    {"N", "01", {"000041", "F00099"}, "000042"},
    {"N", "01", {"A00007", "F00099"}, "000001"},
    {"S", "03", {"030007", "030012", "040099"}, "030013"},
    {"S", "03", {"040099"}, "030001"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado);
    executar("DELETE FROM TRANSPT");
    executar("DELETE FROM NFORNECE");
    executar("UPDATE FORNECE SET CODFORNEC = 'F' || SUBSTRING(CODFORNEC FROM 2) WHERE CODFORNEC NOT STARTING WITH 'F' "
             "AND CODFORNEC NOT STARTING WITH 'X'");
    executar("DELETE FROM FORNECE WHERE CGCCPF = '11222333000181'");
    for (const QString& cod : c.codigos)
      executar("UPDATE OR INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO) VALUES ('" + cod + "', 'X', 'S') MATCHING (CODFORNEC)");
    numeracao(c.tipo);
    ASSERT_EQ(passo({true, true}, QString::fromLatin1(c.filial)), TPassoFornecedor::Pronto) << m_roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(m_fornecedor.codigo, QString::fromLatin1(c.esperado));
    EXPECT_EQ(linha("SELECT CODTRANSPT FROM TRANSPT WHERE CODEMFORNECE = '" + m_fornecedor.codigo + "'"), "0001");
    // A second registration does not repeat the code.
    executar("UPDATE FORNECE SET ATIVO = 'N' WHERE CGCCPF = '11222333000181'");
    ASSERT_EQ(passo({true, true}, QString::fromLatin1(c.filial)), TPassoFornecedor::Pronto);
    EXPECT_NE(m_fornecedor.codigo, QString::fromLatin1(c.esperado));
    // The carrier already there with the CNPJ stays as it was.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRANSPT WHERE CGCCPF = '11222333000181'"), 2);
    EXPECT_EQ(linha("SELECT CODEMFORNECE FROM TRANSPT WHERE CODTRANSPT = '0001'"), QString::fromLatin1(c.esperado));
    EXPECT_EQ(linha("SELECT CODTRANSPT FROM TRANSPT WHERE CODEMFORNECE = '" + m_fornecedor.codigo + "'"), "0002");
  }
}

// Another workstation holds the next carrier number uncommitted: this
// registration waits, meets the key when the other commits, and fails as any
// database error does: neither its supplier nor its carrier remains, and the
// user is told why. The other workstation's row stays.
TEST_F(EmitenteCTe, DuasEstacoesCadastrandoTransportadora)
{
  executar("INSERT INTO TRANSPT (CODTRANSPT, NOME) VALUES ('0099', 'ANTIGA')");
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "OutraEstacao"));
  outra->conectar();
  outra->iniciarTransacao();
  outra->executar("INSERT INTO TRANSPT (CODTRANSPT, NOME) VALUES ('0100', 'DA OUTRA')", {});
  std::atomic<bool> viu{false};
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "INSERT INTO TRANSPT", outra.get(), viu); });
  const TPassoFornecedor r = passo({true, true});
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, TPassoFornecedor::Falha);
  EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(QString::fromUtf8("Erro na atualização do fornecedor.\rMotivo: ")))
    << m_roteiro->ultimoTexto().toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FORNECE WHERE CGCCPF = '11222333000181'"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM TRANSPT"), 2);
  EXPECT_EQ(linha("SELECT NOME FROM TRANSPT WHERE CODTRANSPT = '0100'"), "DA OUTRA");
  EXPECT_TRUE(m_fornecedor.codigo.isEmpty());
}

// Another workstation holds the next supplier code uncommitted: this
// registration meets the key when the other commits and fails whole, with no
// second attempt under another code.
TEST_F(EmitenteCTe, DuasEstacoesCadastrandoFornecedor)
{
  executar("DELETE FROM FORNECE WHERE CGCCPF = '11222333000181'");
  const QString maior = valor("SELECT MAX(CAST(TRIM(CODFORNEC) AS INTEGER)) FROM FORNECE WHERE TRIM(CODFORNEC) SIMILAR TO "
                              "'[0-9]+'").toString();
  const QString proximo = QStringLiteral("%1").arg(maior.toInt() + 1, 6, 10, QChar(u'0'));
  const int fornecedores = conta("SELECT COUNT(*) FROM FORNECE");
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "OutraEstacao"));
  outra->conectar();
  outra->iniciarTransacao();
  outra->executar("INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO) VALUES ('" + proximo + "', 'DA OUTRA', 'S')", {});
  std::atomic<bool> viu{false};
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "INSERT INTO FORNECE", outra.get(), viu); });
  const TPassoFornecedor r = passo({true, true});
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, TPassoFornecedor::Falha);
  EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(QString::fromUtf8("Erro na atualização do fornecedor.\rMotivo: ")))
    << m_roteiro->ultimoTexto().toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FORNECE WHERE CGCCPF = '11222333000181'"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FORNECE"), fornecedores + 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM TRANSPT WHERE CGCCPF = '11222333000181'"), 0);
}

// A failure at any statement of the registration leaves neither row, and the
// user is told why.
TEST_F(EmitenteCTe, FalhaEmCadaComando)
{
  for (const char* tipo : {"N", "S"}) {
    SCOPED_TRACE(tipo);
    numeracao(tipo);
    executar("DELETE FROM FORNECE WHERE CGCCPF = '11222333000181'");
    executar("DELETE FROM TRANSPT");
    teste::verificaFalhaEmCadaComando(conexao(), {"FORNECE", "TRANSPT", "NFORNECE"}, [&] {
      if (passo({true, true}) == TPassoFornecedor::Falha)
        EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(QString::fromUtf8("Erro na atualização do fornecedor.\rMotivo: ")));
    });
    // The complete run registered both, once.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FORNECE F JOIN TRANSPT T ON T.CODEMFORNECE = F.CODFORNEC "
                    "WHERE F.CGCCPF = '11222333000181'"), 1);
  }
}

} // namespace
