// Rules of the carrier register without its window: the vehicle plate check,
// the e-mail syntax, the characters refused for XML files, the numbering of
// new carriers and the check that a carrier is in use before deletion (all
// seven movement tables, and only those this database has).
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "parties/transportadoras/UTransportadoraRegras.h"
#include "parties/transportadoras/UValidaPlacaVeiculo.h"
#include <gtest/gtest.h>

namespace {

// Both texts are compared whole, accents and final stop included, so a new wording in the
// validator has to be repeated here.
const char* const kTranspPlacaTamanho = "O padrão são 7 dígitos para Placa de Veículo.";
const char* const kTranspPlacaIncompativel = "Placa de veículo incompatível com o padrão da legislação.";

// The message doubles as the expected result: a row with a text expects a refusal, and a row
// without one expects acceptance.
struct TCasoPlacaTransp {
  const char* placa;
  const char* mensagem;  // "" when accepted
};

class PlacaTransp : public ::testing::TestWithParam<TCasoPlacaTransp> {};

TEST_P(PlacaTransp, AceitaOuRecusaComAMensagem)
{
  // The message script is in place before the validator runs, so a refusal lands in its list of
  // boxes and can be read back below.
  auto roteiro = TRoteiroMensagens::instalar();
  const TCasoPlacaTransp& c = GetParam();
  const bool aceita = QString::fromUtf8(c.mensagem).isEmpty();
  // Constructor and check receive the same text, so these cases say nothing about a plate that
  // differs between the two.
  TValidaPlacaVeiculo v(QString::fromUtf8(c.placa));
  EXPECT_EQ(v.FPlacaValida(QString::fromUtf8(c.placa)), aceita);
  if (aceita) {
    // Acceptance also has to be silent: a result of true with a box shown still fails.
    EXPECT_TRUE(roteiro->caixas().isEmpty());
  } else {
    // ASSERT ends the test body on any other count, which keeps the index 0 below from reading an
    // empty list.
    ASSERT_EQ(roteiro->caixas().size(), 1);
    EXPECT_EQ(roteiro->caixas()[0].texto, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Informacao);
  }
  // The presenter is global, so it is cleared here and the next test does not start with this
  // test's script.
  TMessageUtil::setApresentador(nullptr);
}

// The rows pin the rule: seven characters after trimming, three letters in front and a digit at
// the end. The middle may hold letters or digits, so ABCD123 and ABCDEF1 pass. ABC12345 has eight
// characters and gets the length text, while AB1C234 has seven and fails on its third. Blank
// plates pass, and the accented Á does not count as a letter.
INSTANTIATE_TEST_SUITE_P(
  Tabela, PlacaTransp,
  ::testing::Values(TCasoPlacaTransp{"ABC1234", ""}, TCasoPlacaTransp{"ABC1D23", ""},
                    TCasoPlacaTransp{"ABC12345", kTranspPlacaTamanho}, TCasoPlacaTransp{"ABC123", kTranspPlacaTamanho},
                    TCasoPlacaTransp{"AB1C234", kTranspPlacaIncompativel}, TCasoPlacaTransp{"1BC1234", kTranspPlacaIncompativel},
                    TCasoPlacaTransp{"ABCD123", ""}, TCasoPlacaTransp{"ABC123D", kTranspPlacaIncompativel},
                    TCasoPlacaTransp{"ABCDEFG", kTranspPlacaIncompativel}, TCasoPlacaTransp{"ABCDEF1", ""},
                    TCasoPlacaTransp{"  ABC1234  ", ""}, TCasoPlacaTransp{"   ", ""}, TCasoPlacaTransp{"", ""},
                    TCasoPlacaTransp{"ÁBC1234", kTranspPlacaIncompativel}));

TEST(PlacaTranspPartes, DigitosPrefixoEFinal)
{
  // The count comes back as text: ABC1D23 holds 1, 2 and 3, hence "3" and not a number.
  EXPECT_EQ(TValidaPlacaVeiculo::FQuantidadeDigitos("ABC1D23"), "3");
  EXPECT_EQ(TValidaPlacaVeiculo::FQuantidadeDigitos("ABCDEFG"), "0");
  // True means that at least one of the first three characters is not a letter: the 1 in A1C is
  // enough, despite the letters around it. Lower case counts as letters.
  EXPECT_TRUE(TValidaPlacaVeiculo::FPrefixoSemLetras("A1C1234"));
  EXPECT_FALSE(TValidaPlacaVeiculo::FPrefixoSemLetras("abc1234"));
  EXPECT_TRUE(TValidaPlacaVeiculo::FTerminaComDigito("ABCD123"));
  EXPECT_FALSE(TValidaPlacaVeiculo::FTerminaComDigito("ABC123D"));
  EXPECT_FALSE(TValidaPlacaVeiculo::FTerminaComDigito("ABC"));
}

struct TCasoEmailTransp {
  const char* email;
  bool valido;
};

class EmailTransp : public ::testing::TestWithParam<TCasoEmailTransp> {};

TEST_P(EmailTransp, Sintaxe)
{
  // The address is added to the failure text, because the index of the parameter alone does not
  // show which row broke.
  EXPECT_EQ(transportadora::FEmailValido(QString::fromUtf8(GetParam().email)), GetParam().valido) << GetParam().email;
}

// An empty address is valid, so the field can stay blank. A filled one needs a single @ with text
// on both sides and a dot in the domain, but no dot at the start of either part, doubled in the
// domain or at its end. The signs _ and - are refused as first character and accepted further in,
// as in log_sul-1.
INSTANTIATE_TEST_SUITE_P(
  Tabela, EmailTransp,
  ::testing::Values(TCasoEmailTransp{"", true}, TCasoEmailTransp{"frete@rapido.com.br", true},
                    TCasoEmailTransp{"log_sul-1@x.com", true}, TCasoEmailTransp{"freterapido.com", false},
                    TCasoEmailTransp{"frete@rapido", false}, TCasoEmailTransp{"@rapido.com", false},
                    TCasoEmailTransp{"frete@", false}, TCasoEmailTransp{".frete@rapido.com", false},
                    TCasoEmailTransp{"frete@.rapido.com", false}, TCasoEmailTransp{"frete@rapido.com.", false},
                    TCasoEmailTransp{"frete@@rapido.com", false}, TCasoEmailTransp{"a@b@rapido.com", false},
                    TCasoEmailTransp{"frete@rapido..com", false}, TCasoEmailTransp{"fre te@rapido.com", false},
                    TCasoEmailTransp{"frete#1@rapido.com", false}, TCasoEmailTransp{"joão@rapido.com", false},
                    TCasoEmailTransp{"fréte@rapido.com", false}, TCasoEmailTransp{"_frete@rapido.com", false},
                    TCasoEmailTransp{"-frete@rapido.com", false}, TCasoEmailTransp{"frete@rapido.com;", false},
                    TCasoEmailTransp{"frete°@rapido.com", false}, TCasoEmailTransp{"fr\"ete@rapido.com", false}));

TEST(XmlTransp, UmOuVariosCaracteresNaOrdem)
{
  // A null QString compares equal to an empty one, so this asks for no message; the | is not among
  // the refused characters.
  EXPECT_EQ(transportadora::FMensagemCaracteresXml("TRANSPORTES | RAPIDO", "Nome"), QString());
  // One refused character selects the singular sentence. It carries the tab itself between the
  // quotes, has the carriage return straight after "arquivos" and ends in a space; the plural
  // sentence has a space before the return and none at the end.
  EXPECT_EQ(transportadora::FMensagemCaracteresXml("RAPIDO\tSUL", "Nome"),
            QString::fromUtf8("No campo \"Nome\" o caractere \"\t\" é considerado inválido para a geração de "
                              "arquivos\rXML, como a NF-e e a integração OFF-Line, por isso deve ser removido. "));
  // The > occurs twice in the value and is listed once; the order >, ', " is that of first
  // appearance in the text.
  EXPECT_EQ(transportadora::FMensagemCaracteresXml("A>B'C>D\"", "Endereço"),
            QString::fromUtf8("No campo \"Endereço\" os caracteres \">\", \"'\", \"\"\" são considerados inválidos "
                              "para a geração de arquivos \rXML, como a NF-e e a integração OFF-Line, por isso "
                              "devem ser removidos."));
  // Character 11 is the vertical tab, which XML 1.0 does not allow. The check asks for some
  // message and leaves its wording open.
  EXPECT_FALSE(transportadora::FMensagemCaracteresXml(QString("A") + QChar(11), "Bairro").isEmpty());
}

TEST(NumeracaoTransp, ProximoCodigoSemVoltarAZero)
{
  // Without a previous code the numbering starts at 1. Results keep four digits with leading
  // zeros, so 0041 gives 0042 and not 42.
  EXPECT_EQ(transportadora::FProximoCodigo(""), "0001");
  EXPECT_EQ(transportadora::FProximoCodigo("0041"), "0042");
  EXPECT_EQ(transportadora::FProximoCodigo("9998"), "9999");
  // After the last four-digit code there is no new code: never "0000".
  EXPECT_THROW(transportadora::FProximoCodigo("9999"), EErro);
  // A code with a letter inside raises a conversion error; reading it as zero would restart the
  // numbering at 0001.
  EXPECT_THROW(transportadora::FProximoCodigo("00A1"), EConversao);
}

TEST(EstadosTransp, VinteESeteNaOrdem)
{
  const QStringList& e = transportadora::FEstadosInscricao();
  EXPECT_EQ(e.size(), 27);
  EXPECT_EQ(e.first(), "AC");
  EXPECT_EQ(e.last(), "TO");
  // Index 24 leaves one entry between SP and TO, which fits the order of the state names (São
  // Paulo, Sergipe, Tocantins). Sorting by abbreviation would put SE first and move SP to 25.
  EXPECT_EQ(e.indexOf("SP"), 24);
}

class UsoTransp : public TesteComBanco {
protected:
  // Makes the table hold CODTRANSPT (creating the table when this database lacks it).
  void garanteColunaTransp(const QString& tabela)
  {
    // Firebird's system tables hold unquoted names in upper case, so the name must be passed that
    // way. A missing table is created with the one column, an existing one without it is altered,
    // and otherwise nothing changes, so the call can be repeated.
    if (valor(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'").arg(tabela)).toInt() == 0)
      executar(QStringLiteral("create table %1 (CODTRANSPT varchar(4))").arg(tabela));
    else if (valor(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' and "
                                  "RDB$FIELD_NAME = 'CODTRANSPT'")
                     .arg(tabela))
               .toInt() == 0)
      executar(QStringLiteral("alter table %1 add CODTRANSPT varchar(4)").arg(tabela));
  }
};

TEST_F(UsoTransp, TabelasAusentesNaoTemNada)
{
  // Whatever of the movement tables and columns this database lacks, a free carrier is free.
  EXPECT_EQ(transportadora::FMotivoEmUso(conexao(), "0001"), QString());
}

TEST_F(UsoTransp, CadaUmaDasSeteTabelasDeMovimentoImpede)
{
  const QStringList tabelas = {"PEDIDOC", "NFENTRC", "NFSAIDC", "ORCCABE", "NFENTRCMAT", "OCCABEC", "PROPOSTA"};
  // List equality goes item by item, so the order counts as well as the content. A table added to
  // the rules needs its name here and, if it has a key, a branch in both chains below.
  EXPECT_EQ(transportadora::FTabelasMovimento(), tabelas);
  for (const QString& t : tabelas) garanteColunaTransp(t);
  for (const QString& t : tabelas) {
    SCOPED_TRACE(t.toStdString());
    // The tables of the data dictionary need their key.
    const QString chave = t == u"PEDIDOC"   ? QStringLiteral("CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ")
                          : t == u"NFSAIDC" ? QStringLiteral("CODEMPRESA, NUMNF, SERIE, CODCLIENTE, ")
                          : t == u"OCCABEC" ? QStringLiteral("NUMEROOC, CODEMPRESA, ")
                          : t == u"ORCCABE" ? QStringLiteral("CODEMPRESA, CODORC, ")
                          : t == u"PROPOSTA"
                            ? QStringLiteral("CODEMPRESA, CODCOTACAO, CODFORNEC, CODITEM, TIPOITEM, CODGRADE, ")
                          : t == u"NFENTRC" || t == u"NFENTRCMAT" ? QStringLiteral("CODEMPRESA, CODFORNEC, NUMERONF, ")
                                                                  : QString();
    // Must match the key columns above in number and order. Both fragments end in a comma and a
    // space because the carrier column follows: OCCABEC becomes (NUMEROOC, CODEMPRESA, CODTRANSPT)
    // with ('1', '01', '0007').
    const QString valores = t == u"PEDIDOC"   ? QStringLiteral("'01', 'P', '1', ")
                            : t == u"NFSAIDC" ? QStringLiteral("'01', '1', '1', '', ")
                            : t == u"OCCABEC" ? QStringLiteral("'1', '01', ")
                            : t == u"ORCCABE" ? QStringLiteral("'01', '1', ")
                            : t == u"PROPOSTA" ? QStringLiteral("'01', '1', '000001', '1', 'P', '0000', ")
                            : t == u"NFENTRC" || t == u"NFENTRCMAT" ? QStringLiteral("'01', '000001', '1', ")
                                                                    : QString();
    executar(QStringLiteral("insert into %1 (%2CODTRANSPT) values (%3'0007')").arg(t, chave, valores));
    // The code is given as 7 and the row holds 0007, so this also proves that the check pads the
    // code before it searches.
    EXPECT_EQ(transportadora::FMotivoEmUso(conexao(), "7"),
              QString::fromUtf8("Existem movimentações feitas com essa transportadora. Ela não poderá ser excluída."));
    // The row just inserted must block its own carrier and no other.
    EXPECT_EQ(transportadora::FMotivoEmUso(conexao(), "0008"), QString());
    // Without this delete the row would go on blocking 0007, and the next table would pass without
    // being looked at.
    executar(QStringLiteral("delete from %1 where CODTRANSPT = '0007'").arg(t));
  }
  EXPECT_EQ(transportadora::FMotivoEmUso(conexao(), "0007"), QString());
}

// Carrier 0003 is used by a client and by an order at once, so the text returned shows which check
// comes first.
TEST_F(UsoTransp, ClienteImpedeAntesDasMovimentacoes)
{
  garanteColunaTransp("CLIENTE");
  garanteColunaTransp("PEDIDOC");
  executar("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODTRANSPT) values ('01', 'P', '9', '0003')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODTRANSPT) values ('00000001', 'CLIENTE UM', '0003')");
  EXPECT_EQ(transportadora::FMotivoEmUso(conexao(), "0003"),
            QString::fromUtf8("A transportadora não pode ser excluída porque existem clientes utilizando a mesma."));
}

} // namespace
