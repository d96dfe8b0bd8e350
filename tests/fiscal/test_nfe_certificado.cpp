// The certificate of a branch per workstation and the reading of the A3
// token failures the NF-e tool prints.
#include "UNFeTeste.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConexaoBanco.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks three pieces of A3 certificate handling against a test database and files in a temporary
// folder. The fixture writes NFECERT and PARANFE rows and the tool's output files; the tests then
// query TCertificadoDigitalBO or let TTrataRetornoCertificadoA3 turn a file into a message, an
// error type and a failure flag. That flag is reached through free functions, not through the
// fixture, so a test has to reset it before each evaluation. The last test needs no database and
// checks the text normalisation and the pairing of messages with types.
class CertificadoNFe : public TesteNFe {
protected:
  void certificado(const QString& empresa, const QString& serial, const QString& a3, const QString& texto = {},
                   const QString& serie = {})
  {
    inserir(QStringLiteral("NFECERT"), {{QStringLiteral("CODEMPRESA"), empresa},
                                        {QStringLiteral("SERIALHD"), serial},
                                        {QStringLiteral("CERTIFICADOA3"), a3},
                                        {QStringLiteral("TEXTOCERTIFICADO"), texto},
                                        {QStringLiteral("SERIECERTIFICADO"), serie}});
  }
  void paranfeA3(const QString& valor)
  {
    // Matching on CODEMPRESA alone makes a second call change the row of branch 01 instead of
    // adding another, so a test can switch from S to N midway.
    executar(QStringLiteral("UPDATE OR INSERT INTO PARANFE (CODEMPRESA, VERSAOLAYOUT, CERTIFICADOA3) VALUES "
                            "('01', '4.00', '%1') MATCHING (CODEMPRESA)").arg(valor));
  }
  // Replaces any earlier content of that name. The file is closed when f goes out of scope, so the
  // text is complete on disk before the caller reads it.
  QString arquivo(const QString& nome, const QByteArray& conteudo)
  {
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
  }
  QTemporaryDir pasta;
};

TEST_F(CertificadoNFe, CadaMaquinaTemOSeuEASemLinhaUsaAPrimeiraDaFilial)
{
  // HD-B goes in first although HD-A sorts before it, so the fallback checked below can't pass
  // through ordering by serial. It is also the only row with a certificate serial.
  certificado(QStringLiteral("01"), QStringLiteral("HD-B"), QStringLiteral("S"), QStringLiteral("[NFe]\nnomeCertificado=B"),
              QStringLiteral("5A1F"));
  certificado(QStringLiteral("01"), QStringLiteral("HD-A"), QStringLiteral("N"), QStringLiteral("[NFe]\nnomeCertificado=A"));
  auto* bo = TCertificadoDigitalBO::getInstancia(conexao());
  EXPECT_TRUE(bo->FCertificadoA3(QStringLiteral("01"), QStringLiteral("HD-B")));
  EXPECT_FALSE(bo->FCertificadoA3(QStringLiteral("01"), QStringLiteral("HD-A")));
  auto propria = bo->FBuscarCertificado(QStringLiteral("01"), QStringLiteral("HD-A"));
  ASSERT_TRUE(propria);
  EXPECT_EQ(propria->Textocertificado, QStringLiteral("[NFe]\nnomeCertificado=A"));
  EXPECT_TRUE(propria->SerieCertificado.isEmpty());
  // Another machine: the branch's first row as the database returns it, the
  // one written first (HD-B), with its certificate serial.
  auto outra = bo->FBuscarCertificado(QStringLiteral("01"), QStringLiteral("HD-Z"));
  ASSERT_TRUE(outra);
  EXPECT_EQ(outra->SerialHD, QStringLiteral("HD-B"));
  EXPECT_EQ(outra->CertificadoA3, QStringLiteral("S"));
  EXPECT_EQ(outra->SerieCertificado, QStringLiteral("5A1F"));
  // HD-Z has no row, so the S comes from HD-B. The fallback stays inside the branch: 02 has no
  // rows and gives false.
  EXPECT_TRUE(bo->FCertificadoA3(QStringLiteral("01"), QStringLiteral("HD-Z")));
  EXPECT_FALSE(bo->FCertificadoA3(QStringLiteral("02"), QStringLiteral("HD-B")));
  EXPECT_FALSE(bo->FCertificadoA3(QString(), QStringLiteral("HD-B")));
  EXPECT_FALSE(bo->FBuscarCertificado(QString(), QStringLiteral("HD-B")));

  // An older database without the certificate serial column: the field stays empty.
  executar(QStringLiteral("ALTER TABLE NFECERT DROP SERIECERTIFICADO"));
  outra = bo->FBuscarCertificado(QStringLiteral("01"), QStringLiteral("HD-Z"));
  ASSERT_TRUE(outra);
  EXPECT_EQ(outra->SerialHD, QStringLiteral("HD-B"));
  EXPECT_TRUE(outra->SerieCertificado.isEmpty());

  // Dropping the table makes both queries fail. Each method must report under its own heading, and
  // the type check must not carry the search's heading inside its message.
  executar(QStringLiteral("DROP TABLE NFECERT"));
  const QString m = mensagemDe([&] { bo->FCertificadoA3(QStringLiteral("01"), QStringLiteral("HD-B")); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível verificar tipo do certificado digital.\r"))) << m.toStdString();
  EXPECT_FALSE(m.contains(QStringLiteral("Falha ao buscar os dados do certificado digital."))) << m.toStdString();
  EXPECT_TRUE(mensagemDe([&] { bo->FBuscarCertificado(QStringLiteral("01"), QStringLiteral("HD-B")); })
                .startsWith(QStringLiteral("Falha ao buscar os dados do certificado digital.\r")));
}

TEST_F(CertificadoNFe, RetornoDoTokenA3)
{
  // Common start of most cases: the text to classify is what follows the "Erro Fatal" line. With
  // nothing after it, or without that line, the type is 0 even if a signature failure is
  // mentioned.
  const QByteArray erro = "saida\r\nErro Fatal\r\n";
  struct Caso {
    const char* nome;
    QByteArray conteudo;
    // 1 is a cancelled operation, 2 a certificate or key not found, 3 a signature or SSL failure,
    // 0 nothing recognised. In this table only type 3 raises the failure flag.
    int tipo;
    bool falha;
  };
  // The same "não" comes as Windows-1252 (E3), UTF-8 (C3 A3) and code page 850 (C6), and all three
  // must give type 2. "Cancel" with a capital gives 0, while "cancelada" gives 1.
  const Caso casos[] = {
    {"assinatura", erro + "Exception: Falha na etapa de assinatura do XML\r\n", 3, true},
    {"ssl", erro + "Erro SSL no envio\r\n", 3, true},
    {"cancelado", erro + "Operacao cancelada\r\n", 1, false},
    {"Cancel maiusculo", erro + "Cancel\r\n", 0, false},
    {"nao encontrado", erro + "Certificado digital n\xe3o encontrado\r\n", 2, false},
    {"not found", erro + "Exception: Key not found\r\n", 2, false},
    {"mal codificado", erro + "Certificado digital n\xc3\xa3o encontrado\r\n", 2, false},
    {"pagina 850", erro + "Certificado digital n\xc6o encontrado\r\n", 2, false},
    {"ultima linha", "Erro Fatal", 0, false},
    {"sem erro fatal", "Falha na etapa de assinatura\r\n", 0, false},
  };
  paranfeA3(QStringLiteral("S"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The first two cases leave the flag true; without this reset "cancelado" would see their
    // value.
    PDefineFalhaCertificadoA3(false);
    arquivo(QStringLiteral("ProcA3123.txt"), c.conteudo);
    TTrataRetornoCertificadoA3 a3(conexao(), pasta.filePath(QStringLiteral("ProcA3123")), QStringLiteral("01"));
    // A stale text shows that FAvaliar replaces the message even when the type is 0.
    QString m = QStringLiteral("velha");
    a3.FAvaliar(m);
    EXPECT_EQ(m, TTrataRetornoCertificadoA3::FMensagemErro(c.tipo));
    EXPECT_EQ(TTrataRetornoCertificadoA3::FErroCertificadoA3(m), c.tipo);
    EXPECT_EQ(FFalhaCertificadoA3(), c.falha);
  }
  // The path is used as it is when it already ends in ".txt"; a missing file says nothing.
  TTrataRetornoCertificadoA3 comTxt(conexao(), pasta.filePath(QStringLiteral("ProcA3123.txt")), QStringLiteral("01"));
  EXPECT_EQ(comTxt.arquivo(), pasta.filePath(QStringLiteral("ProcA3123.txt")));
  TTrataRetornoCertificadoA3 semArquivo(conexao(), pasta.filePath(QStringLiteral("nada")), QStringLiteral("01"));
  QString m;
  semArquivo.FAvaliar(m);
  EXPECT_TRUE(m.isEmpty());

  // Without an A3 certificate in the branch's parameters nothing is read.
  arquivo(QStringLiteral("ProcA3123.txt"), erro + "Falha na etapa de assinatura\r\n");
  // comTxt was built while the parameter was S, and the file now holds a type 3 failure. The empty
  // message shows that the value in force when FAvaliar runs decides.
  paranfeA3(QStringLiteral("N"));
  PDefineFalhaCertificadoA3(false);
  comTxt.FAvaliar(m);
  EXPECT_TRUE(m.isEmpty());
  EXPECT_FALSE(FFalhaCertificadoA3());
}

TEST(NormalizacaoA3, Tabela)
{
  const QString c3 = win1252::decodificar("\xc3");
  // Expected pairs of raw and normalised text. In the second, "Exception: ", "#" and the ordinal
  // sign go, the double blank shrinks to one, and byte A0 becomes "á" as in code page 850. UTF-8
  // read as Windows-1252 is only partly restored: each pair in "operação" turns into a plain "a",
  // giving "operaaao", whereas C3 A9 gives "é".
  const std::pair<QString, QString> casos[] = {
    {QStringLiteral("  "), QString()},
    {win1252::decodificar("Exception: Rejei\xe7\xe3o: usu\xa0rio #1\xaa  nota"), QStringLiteral("Rejeição: usuário 1 nota")},
    {QStringLiteral("Rejeicao 999"), QStringLiteral("Rejeição 999")},
    // Control characters count as blanks at both ends, of the line and of what follows "ion:".
    {QChar(1) + QStringLiteral("Exception: ") + QChar(2) + QStringLiteral("Rejeicao\t") + QChar(3), QStringLiteral("Rejeição")},
    {win1252::decodificar("n\xc3\xa3o encontrado"), QStringLiteral("nao encontrado")},
    {win1252::decodificar("opera\xc3\xa7\xc3\xa3o"), QStringLiteral("operaaao")},
    {c3 + win1252::decodificar("\xa9"), QStringLiteral("é")},
    {QStringLiteral("Operation cancelled"), QStringLiteral("A operação foi cancelada.")},
  };
  for (const auto& [de, para] : casos) EXPECT_EQ(TTrataRetornoCertificadoA3::FNormalizarTexto(de), para) << de.toStdString();
  // Types 0 to 3 must survive the trip to message and back; 4 lies past the last type and comes
  // back as 0.
  for (int t = 0; t <= 4; ++t)
    EXPECT_EQ(TTrataRetornoCertificadoA3::FErroCertificadoA3(TTrataRetornoCertificadoA3::FMensagemErro(t)), t == 4 ? 0 : t);
}

} // namespace
