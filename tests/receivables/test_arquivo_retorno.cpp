// The checks every return reader runs first: the file's first record (mark
// of a processed file, record length, the BB type-7 detail) and the account
// check against the collection parameters and the bank accounts.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "receivables/bankreturn/UArquivoRetorno.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// One raw file and the answers expected for it. In the table a size of 0 goes together with a
// warning, and an accepted size with none.
struct TCasoTamanho {
  const char* nome;
  QByteArray dados;
  int tamanho;          // what FTamanhoRegistroRetorno answers
  QString mensagem;     // the warning shown (empty: none)
  bool tipo7;
};

// Builds one record without a line end. linha(397, '1', 2) is 399 bytes long, the last two of them
// blanks, which lets a case tell the stored length from the length the reader counts.
QByteArray linha(int tamanho, char c = '0', int brancos = 0)
{
  return QByteArray(tamanho, c) + QByteArray(brancos, ' ');
}

} // namespace

TEST(ArquivoRetornoQuadro, TamanhoDoPrimeiroRegistro)
{
  const QString tam = QStringLiteral("Verificar o arquivo indicado: tamanho do registro encontrado - ");
  // Trailing blanks are not counted: 397 characters and two blanks are refused as 397, while 398
  // and two blanks pass as 400. The processed mark wins over the length, since the marked record
  // is also longer than 400 but brings only the mark's warning. Type 7 depends on the second
  // record starting with '7', and the CR before the line feed does not add to the length.
  const QList<TCasoTamanho> casos = {
    {"marcado", "ARQUIVO JA PROCESSADO  " + linha(400) + "\n", 0,
     QStringLiteral("O arquivo indicado já foi processado anteriormente. Verificar."), false},
    {"401", linha(401) + "\n", 0, tam + "401", false},
    {"397 e dois brancos", linha(397, '1', 2) + "\n" + linha(400), 0, tam + "397", false},
    {"398 e dois brancos", linha(398, '1', 2) + "\n" + linha(400), 400, {}, false},
    {"CR LF", linha(400) + "\r\n7" + linha(399) + "\r\n", 400, {}, true},
    {"BB de uma linha", linha(400), 400, {}, false},
    {"BNB 240", linha(240) + "\n" + linha(240) + "\n", 240, {}, false},
    {"segundo registro 7", linha(400) + "\n7" + linha(399) + "\n" + linha(400) + "\n", 400, {}, true},
    {"vazio", "", 0, tam + "0", false},
  };
  // No connection is given, so the checks exercised here have to work from the file's lines alone.
  TProcessaRetornoBO bo(nullptr);
  for (const TCasoTamanho& c : casos) {
    SCOPED_TRACE(c.nome);
    const TArquivoRetorno arq(TArquivoRetorno::FDivideLinhas(c.dados));
    QStringList avisos;
    TContextoRetorno ctx{bo, arq, "0001", "01"};
    // Warnings go into a list created anew for each case, so the comparison below also catches a
    // second, unexpected warning.
    ctx.aviso = [&](const QString& m) { avisos << m; };
    EXPECT_EQ(FTamanhoRegistroRetorno(ctx), c.tamanho);
    EXPECT_EQ(avisos, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    EXPECT_EQ(FDetalheTipo7(arq), c.tipo7);
  }
}

// Opening a file whose size is already known by the caller: the first record must have exactly
// that size, and when a path is given the file must still be on disk.
TEST(ArquivoRetornoQuadro, AberturaComTamanhoEsperadoEArquivoRemovido)
{
  TProcessaRetornoBO bo(nullptr);
  QStringList avisos;
  const auto abre = [&](const TArquivoRetorno& arq, int tamanho) {
    TContextoRetorno ctx{bo, arq, "0104", "01"};
    ctx.aviso = [&](const QString& m) { avisos << m; };
    return FAbreArquivoRetorno(ctx, tamanho);
  };
  const TArquivoRetorno a240(TArquivoRetorno::FDivideLinhas(linha(240)));
  EXPECT_TRUE(abre(a240, 240));
  EXPECT_TRUE(avisos.isEmpty());
  // 238 characters and one blank make 239 bytes, but the warning names 238 because the trailing
  // blank is not counted.
  EXPECT_FALSE(abre(TArquivoRetorno(TArquivoRetorno::FDivideLinhas(linha(238, '1', 1))), 240));
  EXPECT_EQ(avisos.value(0), "Verificar o arquivo indicado: erro no tamanho do registro encontrado - 238");
  // The same lines that passed for 240 are refused when the caller expects 400. The list is
  // cleared next, as the following check compares it whole.
  EXPECT_FALSE(abre(a240, 400));
  avisos.clear();
  // The record has the right length, so the refusal can only come from the path. The earlier calls
  // give no path and are not asked for a file.
  EXPECT_FALSE(abre(TArquivoRetorno({QString(linha(240))}, QStringLiteral("/nao/existe/RET.txt")), 240));
  EXPECT_EQ(avisos, QStringList{QString::fromUtf8("Arquivo não foi localizado no diretório: /nao/existe/RET.txt")});
}

namespace {
// The first three values are what a reader would have taken from the file. The account and its
// branch stay empty when the check refuses.
struct TCasoConta {
  const char* nome;
  QString bancoArquivo, agenciaArquivo, contaConvenio;
  QString banco;           // chosen in the window
  bool aceito;
  QString empresaConta, numeroConta, mensagem;
};
} // namespace

class ContaConvenioRetorno : public TesteComBanco {};

TEST_F(ContaConvenioRetorno, ContaDoArquivoNosParametrosENasContas)
{
  for (const char* sql : {
         // 0104: agreement 1234567, shared account of every branch ("ZZ").
         "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, DIGAGEN, CONTA, DIGCONTA, NOCONVENIO, USACONTAUNICA) "
         "VALUES ('01', '0104', '0123', '4', '7777', '1', '1234567', 'S')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0104', '01234', '77771', 'ZZ')",
         // 0341: account 12345 digit 6, written with a dash in CONTAS.
         "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, DIGAGEN, CONTA, DIGCONTA, NOCONVENIO) "
         "VALUES ('01', '0341', '00321', '', '12345', '6', '')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0341', '00321', '12345-6', '01')",
         // 0237: parameters without an account in CONTAS.
         "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, CONTA, DIGCONTA, NOCONVENIO) "
         "VALUES ('01', '0237', '00555', '888', '0', '')",
         // 0422: the branch 02 row must not serve branch 01.
         "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, DIGAGEN, CONTA, DIGCONTA, NOCONVENIO) "
         "VALUES ('02', '0422', '1000', '1', '0055555', '5', '')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0422', '10001', '55555-5', '02')",
         "INSERT INTO PARAMREM (CODEMPRESA, CODBANCO, AGENCIA, DIGAGEN, CONTA, DIGCONTA, NOCONVENIO) "
         "VALUES ('01', '0422', '2000', '2', '0066666', '6', '')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0422', '999', '66666-6', '01')",
       })
    executar(QString::fromUtf8(sql));

  const QString naoEncontrada = QString::fromUtf8("Atenção. A conta/convênio (%1) constante neste arquivo \n"
                                                  "não foi encontrada nos parâmetros de cobrança.");
  // The agreement must match as a whole, so 9123456 is not taken for 1234567. Leading zeros do not
  // matter: 0000012345 finds account 12345, and 000666666 finds 0066666 with digit 6. The answer
  // is the account as CONTAS spells it, such as 12345-6, with the branch of that row, which is
  // "ZZ" for the shared account. In the message, 8880 is account 888 followed by its digit 0.
  const QList<TCasoConta> casos = {
    {"ZZ", "0104", "01234", "1234567", "0104", true, "ZZ", "77771", {}},
    {"convênio nas posições 2 a 7", "0104", "01234", "9123456", "0104", false, {}, {}, naoEncontrada.arg("9123456")},
    {"conta com traço", "0341", "00321", "0000012345", "0341", true, "01", "12345-6", {}},
    {"arquivo de outro banco", "0237", "00555", "888", "0341", false, {}, {},
     QString::fromUtf8("Atenção. O arquivo indicado não corresponde a um arquivo de retorno do banco selecionado.")},
    {"fora das contas", "0237", "00555", "888", "0237", false, {}, {},
     QString::fromUtf8("A conta 8880, o convênio 888 e/ou a agência 00555 deste retorno não foram localizadas\n"
                       "no cadastro de contas correntes da empresa/filial selecionada \"01\".")},
    {"0422 de outra filial", "0422", "10001", "005555555", "0422", false, {}, {}, naoEncontrada.arg("005555555")},
    {"0422 da filial", "0422", "20002", "000666666", "0422", true, "01", "66666-6", {}},
  };
  TProcessaRetornoBO bo(conexao());
  // An empty file is enough, since the values to check are set in the title below.
  const TArquivoRetorno arq;
  for (const TCasoConta& c : casos) {
    SCOPED_TRACE(c.nome);
    TTituloRetorno& t = bo.Titulo();
    // The title belongs to the business object, which all cases share. Without this reset a
    // refused case could still show the account found by the case before it.
    t = TTituloRetorno();
    t.CodBancoArquivo = c.bancoArquivo;
    t.AgenciaArquivo = c.agenciaArquivo;
    t.ContaConvenio = c.contaConvenio;
    QStringList avisos;
    TContextoRetorno ctx{bo, arq, c.banco, "01"};
    ctx.aviso = [&](const QString& m) { avisos << m; };
    EXPECT_EQ(FValidaContaConvenio(ctx), c.aceito);
    EXPECT_EQ(avisos, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    EXPECT_EQ(t.EmpresaConta, c.empresaConta);
    EXPECT_EQ(t.NumeroConta, c.numeroConta);
    // The account for bank charges is expected to equal the title's own account in each case, and
    // to be empty when that one is.
    EXPECT_EQ(t.NumeroContaTarifa, c.numeroConta);
    EXPECT_EQ(t.EmpresaContaTarifa, c.empresaConta);
  }
}
