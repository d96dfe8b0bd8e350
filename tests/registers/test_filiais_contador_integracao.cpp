// The branch's accountant and principal partner checks, the SPC / Serasa
// program's start, and the rules of the branch's logo with generated images
// at the limits.
#include "UApoioCadastrosSimples.h"
#include "core/bd/UConexoesPrograma.h"
#include "registers/alertafiscal/UAlertaFiscal.h"
#include "registers/company/UConfiguracaoSpcSerasa.h"
#include "registers/company/UContadorFilial.h"
#include "registers/company/ULogoFilial.h"
#include <QBuffer>
#include <QDir>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace contadorfilial;

// Three checks share the signature that takes a QString and returns a message, so one loop can run
// them all. An empty result means the value is accepted. These checks refuse wrong content but let
// a blank field through.
TEST(CtContadorFilial, ChecagensDoContador)
{
  // The numbers are chosen by their check digits. 12345678909 ends in the digits computed from its
  // first nine, while 12345678900 differs only at the end and fails. A valid CNPJ is refused by
  // the CPF check, and a valid CPF by the CNPJ check, so neither function accepts the other's kind
  // of number.
  const struct {
    const char* valor;
    QString (*checagem)(const QString&);
    const char* mensagem;
  } casos[] = {
    {"", FMensagemEmail, ""},
    {"   ", FMensagemEmail, ""},
    {" contador@escritorio.com.br ", FMensagemEmail, ""},
    {"contador@", FMensagemEmail, "E-mail do contador inválido."},
    {"sem arroba", FMensagemEmail, "E-mail do contador inválido."},
    {"", FMensagemCpf, ""},
    {"12345678909", FMensagemCpf, ""},
    {"12345678900", FMensagemCpf, "CPF do contador inválido."},
    {"11222333000181", FMensagemCpf, "CPF do contador inválido."},
    {"", FMensagemCnpj, ""},
    {"11222333000181", FMensagemCnpj, ""},
    {"11222333000182", FMensagemCnpj, "CNPJ do contador inválido."},
    {"12345678909", FMensagemCnpj, "CNPJ do contador inválido."},
  };
  for (const auto& c : casos) EXPECT_EQ(c.checagem(QString::fromUtf8(c.valor)), QString::fromUtf8(c.mensagem)) << c.valor;
}

// FMensagemValidadeCrc gives two results: the message as its return value and the date to show
// through the pointer. A blank mask, with spaces or underscores, comes back as typed and without a
// message. An impossible date is replaced by the blank mask.
TEST(CtContadorFilial, ValidadeDoCrc)
{
  // A date typed without its year is completed with the current one, so the expected text has to
  // be built at run time: "15/03/  " becomes 15/03 of this year. The other rows don't depend on
  // the clock, and 29/02/2028 passes because 2028 is a leap year.
  const int ano = QDate::currentDate().year();
  const struct {
    QString digitado, completada, mensagem;
  } casos[] = {
    {"", "", ""},
    {"  /  /    ", "  /  /    ", ""},
    {"__/__/____", "__/__/____", ""},
    {"31/12/2030", "31/12/2030", ""},
    {"29/02/2028", "29/02/2028", ""},
    {QStringLiteral("15/03/  "), QStringLiteral("15/03/%1").arg(ano), ""},
    {"31/02/2030", "  /  /    ", "Data de validade do CRC inválida!"},
    {"45/13/2030", "  /  /    ", "Data de validade do CRC inválida!"},
  };
  for (const auto& c : casos) {
    // Declared inside the loop so that a date written for one row can't satisfy the check of the
    // next.
    QString completada;
    EXPECT_EQ(FMensagemValidadeCrc(c.digitado, &completada), c.mensagem) << c.digitado.toStdString();
    EXPECT_EQ(completada, c.completada) << c.digitado.toStdString();
  }
  EXPECT_TRUE(FValidadeEmBranco("__/__/____"));
  EXPECT_FALSE(FValidadeEmBranco("01/01/2030"));
}

TEST(CtContadorFilial, TipoENumeroDoSocio)
{
  // The flag only matters for a blank letter: with the focus in the combo the blank is tolerated,
  // without it the message appears. Letters are compared exactly, so a lowercase "f" is as invalid
  // as "X".
  const struct {
    const char* letra;
    bool focoNoCombo;
    const char* mensagem;
  } tipos[] = {{"F", false, ""}, {"J", false, ""}, {"", true, ""},
               {"", false, "Tipo de pessoa não pode ficar em branco."}, {"X", false, "Tipo de pessoa inválido."},
               {"f", false, "Tipo de pessoa inválido."}};
  for (const auto& c : tipos) EXPECT_EQ(FMensagemTipoPessoa(c.letra, c.focoNoCombo), QString::fromUtf8(c.mensagem)) << c.letra;

  // Tested as a CNPJ first, then as a CPF, whatever the letter.
  const QString invalido = QStringLiteral("CNPJ/CPF do sócio principal inválido.");
  // FCgcCpfSocio returns the number with its mask, whether it was typed with or without one, and
  // returns an empty text when the number fails. Unlike the accountant's checks, a blank number or
  // an empty mask is refused here. "1122233300018A" has the length of a CNPJ but is refused
  // because of its letter.
  const struct {
    const char* digitado;
    const char* mostrado;
    bool passa;
  } numeros[] = {
    {"123.456.789-09", "123.456.789-09", true},
    {"12345678909", "123.456.789-09", true},
    {"11.222.333/0001-81", "11.222.333/0001-81", true},
    {"", "", false},
    {"   .   .   -  ", "", false},
    {"123.456.789-00", "", false},
    {"1122233300018A", "", false},
  };
  for (const auto& c : numeros) {
    QString mensagem;
    EXPECT_EQ(FCgcCpfSocio(c.digitado, &mensagem), QString::fromUtf8(c.mostrado)) << c.digitado;
    EXPECT_EQ(mensagem, c.passa ? QString() : invalido) << c.digitado;
  }
  EXPECT_EQ(FTextoTipoPessoa("F"), "FÍSICA");
  EXPECT_EQ(FTextoTipoPessoa("J"), "JURÍDICA");
  EXPECT_EQ(FTextoTipoPessoa("X"), "");
  // Here the letter alone picks the mask, so an unknown letter gives an empty text even when the
  // number is a valid CPF.
  EXPECT_EQ(FMascaraCgcCpf("J", "11222333000181"), "11.222.333/0001-81");
  EXPECT_EQ(FMascaraCgcCpf("F", "12345678909"), "123.456.789-09");
  EXPECT_EQ(FMascaraCgcCpf("Z", "12345678909"), "");
}

TEST(CtContadorFilial, PerguntaSobreEmailDoContador)
{
  // The first row is the one where the question is asked: a configuration with an id, a server and
  // a user, and no accountant e-mail. Each later row changes just one of these four conditions,
  // and that is enough to silence the question.
  const struct {
    int id;
    const char *smtp, *usuario, *email;
    bool pergunta;
  } casos[] = {
    {1, "smtp.x.com", "alerta", "", true},
    {1, "smtp.x.com", "alerta", "a@b.com", false},
    {0, "smtp.x.com", "alerta", "", false},
    {1, "", "alerta", "", false},
    {1, "smtp.x.com", "", "", false},
  };
  for (const auto& c : casos) {
    TConfiguraalertafiscal cfg;
    cfg.SetId(c.id);
    cfg.SetServidorsmtp(c.smtp);
    cfg.SetUsuarioemail(c.usuario);
    EXPECT_EQ(FPerguntaEmailContador(c.email, &cfg), c.pergunta) << c.id << c.smtp << c.usuario << c.email;
  }
  // A null configuration is accepted and counts as nothing configured, so no question is asked.
  EXPECT_FALSE(FPerguntaEmailContador("", nullptr));
  EXPECT_TRUE(FPerguntaSemEmailContador().endsWith("\r\rDeseja prosseguir?"));
}

// Adds nothing to its base. It gives the tests that need the database a suite name of their own.
class CtContadorBanco : public TesteJanelaCadastro {};

TEST_F(CtContadorBanco, EstadoECidadeDoContador)
{
  TContadorFilialBO bo(TConexoesPrograma::get()->DbOrvalis());
  // Both tables are emptied first, because the next check depends on ESTADOS having no rows and
  // the later ones on knowing exactly which states and cities exist.
  executar("DELETE FROM CIDADES");
  executar("DELETE FROM ESTADOS");
  // With ESTADOS empty the state passes.
  EXPECT_EQ(bo.FMensagemEstado("ZZ", ""), "");
  executar("INSERT INTO ESTADOS (ESTADO) VALUES ('SP')");
  executar("INSERT INTO ESTADOS (ESTADO) VALUES ('RJ')");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00012', 'CAMPINAS', 'SP')");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00034', 'NITEROI', 'RJ')");
  // The state may be blank only while the city is blank too. The row with "S'" shows that a quote
  // in the typed text is handled as part of the value: it ends in the ordinary "not registered"
  // message and not in an SQL error.
  const struct {
    const char *estado, *cidade, *mensagem;
  } estados[] = {{"", "", ""}, {"SP", "", ""}, {"", "12", "O Estado não pode ficar em branco!"},
                 {"ZZ", "", "Este estado não foi cadastrado!"}, {"S'", "", "Este estado não foi cadastrado!"}};
  for (const auto& c : estados) EXPECT_EQ(bo.FMensagemEstado(c.estado, c.cidade), QString::fromUtf8(c.mensagem)) << c.estado;

  // With a state given, the code is padded with zeros to five digits before the lookup, so "12"
  // finds 00012. Without a state it stays as typed. City 34 belongs to RJ, so under SP it is
  // refused, yet the code still comes back padded as 00034.
  const struct {
    const char *estado, *cidade, *padded, *mensagem;
  } cidades[] = {
    {"SP", "12", "00012", ""},
    {"", "12", "12", ""},
    {"SP", "", "", ""},
    {"SP", "34", "00034", "Código da cidade do contador não cadastrada!"},
    {"RJ", "00034", "00034", ""},
  };
  for (const auto& c : cidades) {
    // A fresh copy for each row, because FMensagemCidade rewrites the variable it receives.
    QString codigo = c.cidade;
    EXPECT_EQ(bo.FMensagemCidade(c.estado, codigo), QString::fromUtf8(c.mensagem)) << c.estado << c.cidade;
    EXPECT_EQ(codigo, c.padded);
  }
}

TEST_F(CtContadorBanco, ColunasGravadasELidasComAValidadeMantidaEmBranco)
{
  TContadorFilialBO bo(TConexoesPrograma::get()->DbOrvalis());
  // The branch row exists before both saves below, which address it by its code '05'.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('05', 'CINCO')");
  TDadosFilialComplemento d;
  d.contador = "JOAO";
  d.cepContador = "01001-000";
  d.ufContador = "SP";
  d.foneContador = "1133334444";
  d.emailContador = "Joao@Escritorio.com";
  d.validadeCrc = "31/12/2030";
  d.sequencialCrc = "SEQ-1";
  d.socioPrincipal = "Maria d'Ávila";
  d.pessoaSocio = "F";
  d.cpfPrincipal = "123.456.789-09";
  // The spaces around these values are deliberate: they show which fields are trimmed on saving
  // and which keep what was typed.
  d.usuarioSmartTef = "  usuario  ";
  d.senhaSmartTef = " segredo ";
  d.chaveSmartTef = " chave ";
  d.codCaps = "";
  d.clientIdCaps = " CLIENTE ";
  d.empresaEmissaoFiscalCaps = "12x";
  d.utilizavaEcf = true;
  // The last argument tells an inclusion (true) from an alteration (false), and the two don't
  // treat every field alike: here the Client ID keeps its outer spaces and on the alteration
  // further down it loses them.
  bo.PGrava("05", d, true);
  // One concatenated row checks ten columns at once, and a single null column would make the whole
  // text null. The CEP and CPF are stored as bare digits, a blank codCaps becomes 0, and "12x"
  // also becomes 0 and not 12. The apostrophe in the partner's name is stored intact.
  EXPECT_EQ(lista("SELECT CEPCONTADOR || '|' || CPFPRINCIPAL || '|' || PESSOASOCIO_FJ || '|' || USUARIO_SMART_TEF || "
                  "'|' || SENHA_SMART_TEF || '|' || CODCAPS || '|' || CLIENT_ID_CAPS || '|' || "
                  "EMPRESA_EMISSAO_FISCAL_CAPS || '|' || UTILIZAVAECF || '|' || SOCIOPRINCIPAL AS C FROM FILIAIS "
                  "WHERE CODEMPRESA = '05'"),
            "01001000|12345678909|F|usuario|segredo|0| CLIENTE |0|1|Maria d'Ávila");
  // Reading does the reverse of saving for the CPF: the column holds 12345678909 and the field
  // gets the mask back, chosen by the stored letter F.
  TDadosFilialComplemento lido = bo.FLe("05");
  EXPECT_EQ(lido.validadeCrc, "31/12/2030");
  EXPECT_EQ(lido.cpfPrincipal, "123.456.789-09");
  EXPECT_EQ(lido.emailContador, "Joao@Escritorio.com");
  EXPECT_EQ(lido.chaveSmartTef, "chave");
  EXPECT_TRUE(lido.utilizavaEcf);

  // An alteration with the validity blank keeps the stored date; the Client ID is trimmed.
  d.validadeCrc = "  /  /    ";
  // The number in d is still the valid CPF, so only the letter changes in this save.
  d.pessoaSocio = "X";
  bo.PGrava("05", d, false);
  lido = bo.FLe("05");
  EXPECT_EQ(lido.validadeCrc, "31/12/2030");
  EXPECT_EQ(lido.clientIdCaps, "CLIENTE");
  // A letter other than F or J is shown with empty letter and number.
  EXPECT_EQ(lido.pessoaSocio, "");
  EXPECT_EQ(lido.cpfPrincipal, "");
  // The blank number above comes from the reading alone; the digits are still in the column.
  EXPECT_EQ(lista("SELECT CPFPRINCIPAL AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), "12345678909");
}

TEST(CtSpcSerasa, ProgramaDaPastaRecebeOsArgumentosEASenhaPelaEntrada)
{
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString registro = pasta.filePath("registro.txt");
  // The stand-in launcher records its arguments, one a line, then what it read.
  const QString substituto = pasta.filePath("java-substituto.sh");
  {
    QFile f(substituto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The record is written under a temporary name and renamed at the end, so the waiting loop
    // below can't find it half written. The script reads one line from its standard input, which
    // is where the password is expected.
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$REGISTRO.tmp\"\n"
            "read senha; printf 'entrada=%s\\n' \"$senha\" >> \"$REGISTRO.tmp\"\nmv \"$REGISTRO.tmp\" \"$REGISTRO\"\n");
    // Without the execute permission the script couldn't be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The started process inherits this variable, so it must be set before the call to FAbre. It
  // tells the script where to write.
  qputenv("REGISTRO", registro.toLocal8Bit());
  // The launcher is static state shared by the whole program, so its value is kept here and put
  // back at the end of the test.
  const QString antes = TConfiguracaoSpcSerasa::launcher();
  TConfiguracaoSpcSerasa::setLauncher(substituto);

  // The folder has no jar yet, so the call stops with a message. An empty file is enough for the
  // next call, because the script only records the jar's path and doesn't open it.
  EXPECT_EQ(TConfiguracaoSpcSerasa::FAbre(pasta.path(), "/dados/banco.fdb", "SYSDBA", "s3gr3d0", "ANA", "02"),
            "Não foi possível localizar o arquivo NegativacaoZIV.jar.");
  QFile jar(pasta.filePath("NegativacaoZIV.jar"));
  ASSERT_TRUE(jar.open(QIODevice::WriteOnly));
  jar.close();
  // The space in the database path and the quotes in the password would be split or lost if the
  // values passed through a shell's command text. The record must show each one whole.
  EXPECT_EQ(TConfiguracaoSpcSerasa::FAbre(pasta.path(), "/dados/banco com espaço.fdb", "SYSDBA", "s3gr3d0 \"x\"",
                                          "ANA", "02"),
            "");
  // An empty return says only that the program was started; the script finishes in its own time.
  // The loop waits up to 20 seconds, letting Qt handle its pending events, and if the record never
  // appears the open below fails the test.
  QElapsedTimer espera;
  espera.start();
  while (!QFile::exists(registro) && espera.elapsed() < 20000) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
  QFile r(registro);
  ASSERT_TRUE(r.open(QIODevice::ReadOnly));
  const QStringList linhas = QString::fromUtf8(r.readAll()).split('\n', Qt::SkipEmptyParts);
  // The "-" after "-p" takes the place of the password, which appears only in the last line, the
  // one the script read from its input.
  const QStringList esperado = {"-jar", QFileInfo(jar).absoluteFilePath(), "-h", "jdbc:firebirdsql:/dados/banco com espaço.fdb",
                                "-u", "SYSDBA", "-p", "-", "-l", "ANA", "-f", "02", "-a", "S", "-s", "I",
                                "entrada=s3gr3d0 \"x\""};
  EXPECT_EQ(linhas, esperado);
  // The password is nowhere on the command line.
  for (int i = 0; i + 1 < linhas.size(); ++i) EXPECT_FALSE(linhas[i].contains("s3gr3d0"));

  // The jar is present by now, so the failure can only come from the launcher that doesn't exist.
  // Only the start of the message is compared, leaving out the detail that follows it.
  TConfiguracaoSpcSerasa::setLauncher(pasta.filePath("nao-existe"));
  EXPECT_TRUE(TConfiguracaoSpcSerasa::FAbre(pasta.path(), "b", "u", "s", "l", "01")
                .startsWith("Ocorreu um erro ao tentar abrir a configuração SPC / Serasa: \r"));
  TConfiguracaoSpcSerasa::setLauncher(antes);
}

// A PNG of the given size, padded after its end to exactly `tamanho` bytes
// (0: as encoded).
QString lgf_Imagem(const QTemporaryDir& pasta, const QString& nome, int largura, int altura, qint64 tamanho,
                   const char* formato)
{
  QImage img(largura, altura, QImage::Format_RGB32);
  img.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  // The encoding comes from `formato` and not from the extension in `nome`, which lets a test
  // write a JPEG under a .png name.
  img.save(&b, formato);
  // A PNG reader stops at the image's end marker, so the zeros change the file's size and not the
  // picture. `tamanho` has to be at least the encoded size for the file to come out at exactly
  // that length.
  if (tamanho > 0) bytes.append(QByteArray(int(tamanho - bytes.size()), '\0'));
  QFile f(pasta.filePath(nome));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  // The file object is destroyed on return, which closes the file and flushes it, so the caller
  // can read it right away.
  return f.fileName();
}

TEST(LgLogoFilial, LimitesTiposEFormatos)
{
  using namespace logofilial;
  QTemporaryDir pasta;
  const qint64 max = kTamanhoMaximo;
  const QString tipo = FMensagemTipo();
  const QString grande = "A imagem selecionada excede o tamanho máximo de 10MB.";
  const QString dimensoes = "A imagem selecionada excede as dimensões máximas de 400x500px.";
  const QString ambos = "A imagem selecionada excede o tamanho máximo de 10MB e também excede as dimensões máximas de "
                        "400x500px.";
  const QString falha = "Não foi possível carregar a imagem. Tente novamente.";
  // Both limits are inclusive: 400x500 at exactly the maximum size passes, and one more byte or
  // pixel fails. Exceeding one dimension is enough, as in 401x10. The extension is checked without
  // regard to case, and "anima.gif" is refused by its name even though it holds a PNG. A JPEG
  // named .png passes the name check and then fails to load.
  const struct {
    const char* nome;
    int largura, altura;
    qint64 tamanho;
    const char* formato;
    QString mensagem;
  } casos[] = {
    {"limite.png", 400, 500, max, "png", ""},
    {"um-byte-a-mais.png", 400, 500, max + 1, "png", grande},
    {"larga.png", 401, 500, 0, "png", dimensoes},
    {"alta.png", 400, 501, 0, "png", dimensoes},
    {"tudo.png", 401, 10, max + 1, "png", ambos},
    {"foto.JpEg", 40, 50, 0, "jpeg", ""},
    {"foto.jpg", 40, 50, 0, "jpeg", ""},
    {"mapa.bmp", 40, 50, 0, "bmp", ""},
    {"anima.gif", 40, 50, 0, "png", tipo},
    {"jpeg-disfarcado.png", 40, 50, 0, "jpeg", falha},
  };
  for (const auto& c : casos) {
    const QString caminho = lgf_Imagem(pasta, c.nome, c.largura, c.altura, c.tamanho, c.formato);
    const TLogoCarregada r = FCarregaArquivo(caminho);
    EXPECT_EQ(r.mensagem, c.mensagem) << c.nome;
    // Bytes and message exclude each other: a refused file leaves no bytes behind that could be
    // saved as the logo.
    EXPECT_EQ(r.bytes.isEmpty(), !c.mensagem.isEmpty()) << c.nome;
    if (c.mensagem.isEmpty()) {
      EXPECT_EQ(r.imagem.size(), QSize(c.largura, c.altura)) << c.nome;
      EXPECT_EQ(FFormato(r.bytes), QString::fromLatin1(c.formato).toUpper()) << c.nome;
      EXPECT_FALSE(FImagemDosBytes(r.bytes).isNull()) << c.nome;
    }
  }
  // A missing file with an accepted extension gets the general loading failure, not the message
  // for things that aren't regular files.
  EXPECT_EQ(FCarregaArquivo(pasta.filePath("sumiu.png")).mensagem, falha);

  // The length is passed explicitly because the text contains zeros, which would otherwise end it
  // after "BM".
  EXPECT_EQ(FFormato(QByteArray("BM\0\0\0\0\0\0", 8)), "BMP");
  EXPECT_EQ(FFormato(QByteArray("BM12345")), "");
  EXPECT_EQ(FFormato(QByteArray("GIF89a..")), "");
  QString erro;
  // The bytes start with the JPEG signature but hold no image, so recognising the format isn't
  // enough: the decoding fails, the image is null and the reason goes to `erro`.
  EXPECT_TRUE(FImagemDosBytes(QByteArray("\xFF\xD8\xFF" "lixo de bytes", 16), &erro).isNull());
  EXPECT_TRUE(erro.startsWith("Não foi possível carregar a imagem.\n"));
}

// What is not a regular file is refused without being opened (a pipe would
// hold the window, a device never ends), and a file over the limit is not
// read: a sparse file of gigabytes is refused at once.
TEST(LgLogoFilial, ArquivosQueNaoSaoComunsOuEnormesNaoSaoLidos)
{
  using namespace logofilial;
  QTemporaryDir pasta;
  const QString pequena = lgf_Imagem(pasta, "pequena.png", 40, 50, 0, "png");
  const QString enorme = lgf_Imagem(pasta, "enorme.png", 40, 50, 0, "png");
  // Extending the file leaves a hole, so it reports 8 GB while taking little disk space where the
  // file system supports sparse files.
  ASSERT_TRUE(QFile::resize(enorme, 8LL * 1024 * 1024 * 1024));
  ASSERT_EQ(0, ::mkfifo(QFile::encodeName(pasta.filePath("fila.png")).constData(), 0600));
  // The link has an accepted extension, so it gets past the name check, and the refusal must come
  // from what it points to.
  ASSERT_TRUE(QFile::link("/dev/zero", pasta.filePath("zero.png")));
  ASSERT_TRUE(QDir(pasta.path()).mkdir("pasta.png"));
  const QString naoComum = FMensagemNaoArquivo();
  // The small image is the control that must still load. The last row shows the order of the
  // checks: /dev/zero has no image extension, so it gets the type message before its kind of file
  // matters.
  const struct {
    QString caminho;
    QString mensagem;
  } casos[] = {
    {pequena, ""},
    {enorme, "A imagem selecionada excede o tamanho máximo de 10MB."},
    {pasta.filePath("fila.png"), naoComum},
    {pasta.filePath("zero.png"), naoComum},
    {pasta.filePath("pasta.png"), naoComum},
    {"/dev/zero", FMensagemTipo()},
  };
  for (const auto& c : casos) {
    const TLogoCarregada r = FCarregaArquivo(c.caminho);
    EXPECT_EQ(r.mensagem, c.mensagem) << c.caminho.toStdString();
    EXPECT_EQ(r.bytes.isEmpty(), !c.mensagem.isEmpty()) << c.caminho.toStdString();
  }
  // The rows above compare against this same function's result and would pass with any wording, so
  // the text itself is checked here.
  EXPECT_EQ(naoComum, "O arquivo selecionado não é um arquivo comum (é uma pasta, um pipe ou um dispositivo) e não pode "
                      "ser usado como logo.");
}

} // namespace
