// Plain-text supplier labels from TABETQ: the lines of each label, the rows
// of labels side by side, the look-ups through the supplier register's
// registry, and the text the engine receives.
#include "UApoioCadastros.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "parties/labels/URegistroEtiquetasFornecedor.h"
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include "core/base/UExcecao.h"
#include "parties/fornecedores/UFFiltroFo.h"
#include "parties/labels/UEtiquetasTextoFornecedor.h"
#include "reporting/textprint/UPrintFast.h"

// Fills a real database with five suppliers and TABETQ rows, then checks supplier labels from
// stored element to printed character. FLeModelo turns the rows into a model, FLinhasEtiqueta
// composes one supplier's lines from it, and FLinhasImpressao sets several labels side by side for
// the print engine. The tests take these stages in turn, and the last one drives the whole path
// from the selection window to an output file. SetUp leaves only the settings and two rows that
// must not print, so a test adds its elements before it reads the model.
class EtiquetasTextoFornecedor : public TesteCadastro {
protected:
  void SetUp() override
  {
    // The base class comes first because the inserts below need its database. Supplier 000001 is
    // complete, 000002 has an address of 33 characters and a blank postal code, and 000003 to
    // 000005 have no city, so each blank case has a row of its own.
    TesteCadastro::SetUp();
    for (const char* sql : {
           "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CAMPINAS', 'SP')",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00020', 'SOROCABA', 'SP')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ENDERECO, BAIRRO, CEP, ESTADO, CODCIDADE, CODTIPO, PESSOA_FJ, COMISSAO) "
           "VALUES ('000001', 'ALFA', 'RUA UM 10', 'CENTRO', '13045210', 'SP', '00010', '001', 'J', 12.5)",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ENDERECO, BAIRRO, CEP, ESTADO, CODCIDADE, PESSOA_FJ) "
           "VALUES ('000002', 'BETA', 'AVENIDA DAS BANDEIRAS DO SUL 1500', 'VILA NOVA', '', 'SP', '00020', 'F')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ESTADO, PESSOA_FJ) VALUES ('000003', 'GAMA', 'SP', 'J')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ESTADO, PESSOA_FJ) VALUES ('000004', 'DELTA', 'SP', 'J')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ESTADO, PESSOA_FJ) VALUES ('000005', 'EPSILON', 'SP', 'J')",
           // Settings, an unprinted element and an element of another file.
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, TAMANHO, FIXO) VALUES ('2', 100, 0, 'Qtde Etiquetas', 3, 'S')",
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, TAMANHO, FIXO) VALUES ('2', 101, 0, 'Tamanho Etiqueta', 42, 'S')",
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, TAMANHO, FIXO) VALUES ('2', 102, 0, 'Altura Etiqueta', 4, 'S')",
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, LINHA, COLUNA, CAMPO, SELECIONADO_IMPRESSO) "
           "VALUES ('2', 9, 0, 'FAX', 1, 0, 'FAX', 'N')",
           "INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, LINHA, COLUNA, CAMPO, SELECIONADO_IMPRESSO) "
           "VALUES ('1', 1, 0, 'NOME', 1, 0, 'NOME', 'S')",
         })
      executar(sql);
  }

  // Stores one printable element of file '2', model 0. A nonzero linha opens a new line and 0
  // continues the current one; coluna is the character offset to pad to, with 0 on a continued
  // line printing right after the previous text. A tamanho of 0 leaves the value whole, while 6
  // cuts CAMPINAS to CAMPIN.
  void elemento(int posicao, int linha, int coluna, const QString& campo, const QString& nome = {},
                const QString& rotulo = {}, const QString& tabela = {}, const QString& tabelaChave = {},
                const QString& campoChave = {}, int tamanho = 0)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO TABETQ (ARQUIVO, POSICAO, MODELO, NOME, ROTULO, TAMANHO, LINHA, COLUNA, SELECIONADO_IMPRESSO, "
             "TABELA, CAMPO, FIXO, TABELACHAVE, CAMPOCHAVE) VALUES ('2', :P, 0, :N, :R, :T, :L, :C, 'S', :TB, :CP, 'N', "
             ":TC, :CC)");
    q.ParamByName("P").setAsInteger(posicao);
    // Elements without a column, such as the fixed texts, need an explicit nome; the others take
    // the column's name.
    q.ParamByName("N").setAsString(nome.isEmpty() ? campo : nome);
    q.ParamByName("R").setAsString(rotulo);
    q.ParamByName("T").setAsInteger(tamanho);
    q.ParamByName("L").setAsInteger(linha);
    q.ParamByName("C").setAsInteger(coluna);
    q.ParamByName("TB").setAsString(tabela);
    // A fixed text passes an empty campo, and what it prints then comes from ROTULO.
    q.ParamByName("CP").setAsString(campo);
    q.ParamByName("TC").setAsString(tabelaChave);
    q.ParamByName("CC").setAsString(campoChave);
    q.ExecSQL();
  }

  // Name; address with the district from the 31st character; postal code and
  // city (its key from the supplier's row); a fixed text opening a line only
  // as a "CAMPOLIVRE" element.
  void modeloPadrao()
  {
    elemento(1, 1, 0, "NOME");
    elemento(2, 2, 0, "ENDERECO");
    elemento(3, 0, 30, "BAIRRO");
    elemento(4, 3, 0, "CEP");
    elemento(5, 0, 10, "CIDADE", "CIDADE", {}, "Cidades", "FORNECE", "CODCIDADE", 6);
    elemento(6, 0, 0, {}, "BARRA", "/");
    elemento(7, 0, 0, "ESTADO");
    elemento(8, 4, 0, {}, "CAMPOLIVRE1", "FORNECEDOR");
    // Position 9 is skipped because SetUp already stored the unprinted FAX element there.
    // FORNECEDOR has 10 characters, so offset 12 puts two blanks before the number.
    elemento(10, 0, 12, "COMISSAO");
    // This element still opens the fifth line, so each expected label ends with an empty string
    // although its text does not print.
    elemento(11, 5, 0, {}, "TEXTO", "NUNCA");
  }
};

TEST_F(EtiquetasTextoFornecedor, LinhasDeCadaEtiqueta)
{
  modeloPadrao();
  const TModeloEtiquetaTexto m = TEtiquetasTextoFornecedor::FLeModelo(conexao());
  // The three settings come from the SetUp rows at positions 100 to 102, whose values sit in
  // TAMANHO.
  EXPECT_EQ(m.LadoALado, 3);
  EXPECT_EQ(m.Largura, 42);
  EXPECT_EQ(m.Altura, 4);
  // Ten is the number of elements modeloPadrao adds. The FAX row marked 'N', the row of file '1'
  // and the three settings must not be among them.
  ASSERT_EQ(m.Elementos.size(), 10);
  const struct {
    const char* cod;
    QStringList linhas;
  } casos[] = {
    {"000001",
     {"ALFA", "RUA UM 10                     CENTRO", "13045-210 CAMPIN/SP", "FORNECEDOR  12,5", ""}},
    // An address longer than 30 characters takes the district right after it; a blank postal code prints nothing.
    {"000002",
     {"BETA", "AVENIDA DAS BANDEIRAS DO SUL 1500VILA NOVA", "          SOROCA/SP", "FORNECEDOR  0", ""}},
    // No city: the look-up prints blank; a number column without a value prints its 0.
    {"000003", {"GAMA", QString(30, u' '), "          /SP", "FORNECEDOR  0", ""}},
  };
  // The composed label has five lines although the model's height is 4: composing does not cut to
  // the height, which is applied later when the rows are laid out.
  for (const auto& c : casos)
    EXPECT_EQ(TEtiquetasTextoFornecedor::FLinhasEtiqueta(conexao(), m, c.cod), c.linhas) << c.cod;
}

TEST_F(EtiquetasTextoFornecedor, FormataCep)
{
  // The dash goes after the fifth character, and at most eight characters follow it: 16 digits
  // become 5 + 8 and the last three are dropped. A short code keeps its trailing dash, while one
  // made only of blanks gives an empty text.
  const QList<QPair<QString, QString>> casos = {
    {"13045210", "13045-210"}, {"", ""}, {"   ", ""}, {"1304", "1304-"}, {"130452109999", "13045-2109999"},
    {"1304521099999999", "13045-21099999"}};
  for (const auto& [cep, esperado] : casos) EXPECT_EQ(TEtiquetasTextoFornecedor::FFormataCep(cep), esperado) << cep.toStdString();
}

// The key of a look-up comes from the data set TABELACHAVE names, at the row
// it holds for the supplier; any data set of the supplier register is looked
// up: the per-branch account's description, the linked customer's name, the
// city's municipal code found through the city look-up's row.
TEST_F(EtiquetasTextoFornecedor, ChaveDoConjuntoNomeadoEmCadaConsultaDoCadastro)
{
  // Supplier 000001 gets two different accounts on purpose, 0000123 in COMPFORNECE and 0000124 in
  // its own CTCTBRED. A look-up that took its key from the wrong data set would print the other
  // account's data.
  for (const char* sql : {
         "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) VALUES ('0000123', '2101001', '01', "
         "'FORNECEDORES NACIONAIS', 'A')",
         "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) VALUES ('0000124', '2101002', '01', "
         "'FORNECEDORES EXTERIOR', 'A')",
         "INSERT INTO COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) VALUES ('01', '000001', '0000123')",
         "INSERT INTO COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) VALUES ('01', '000002', '0000124')",
         "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000007', 'CLIENTE SETE')",
         "UPDATE FORNECE SET CODCLIENTE = '00000007', CTCTBRED = '0000124' WHERE CODFORNEC = '000001'",
         "UPDATE CIDADES SET CODMUNICIPIO = '3509502' WHERE CODCIDADE = '00010'",
       })
    executar(sql);
  // The key is read from the CompFornece row, 0000123, and so gives FORNECEDORES NACIONAIS; the
  // supplier's own account would give FORNECEDORES EXTERIOR.
  elemento(1, 1, 0, "DESCRICAO", "CONTA", {}, "ContaCt", "CompFornece", "CONTAREDU");
  elemento(2, 2, 0, "NOME", "CLIENTE", {}, "Cliente", "FORNECE", "CODCLIENTE");
  // Two steps: the supplier's city 00010 finds the Cidade row, then that row's CODCIDADE finds the
  // municipal code 3509502.
  elemento(3, 3, 0, "CODMUNICIPIO", "MUNICIPIO", {}, "Cidades", "Cidade", "CODCIDADE");
  // The accounting account's look-up row gives its own analytic code.
  elemento(4, 4, 0, "CONTAANAL", "ANALITICA", {}, "ContaCt", "ContaCt", "CONTAREDU");
  const TModeloEtiquetaTexto m = TEtiquetasTextoFornecedor::FLeModelo(conexao());
  EXPECT_EQ(TEtiquetasTextoFornecedor::FLinhasEtiqueta(conexao(), m, "000001"),
            (QStringList{"FORNECEDORES NACIONAIS", "CLIENTE SETE", "3509502", "2101002"}));
  // Supplier 000002 has only the branch account. Its customer, municipal code and own account are
  // empty, and each prints a blank line instead of raising an error or keeping the values of
  // supplier 000001.
  EXPECT_EQ(TEtiquetasTextoFornecedor::FLinhasEtiqueta(conexao(), m, "000002"),
            (QStringList{"FORNECEDORES EXTERIOR", "", "", ""}));
}

TEST_F(EtiquetasTextoFornecedor, ConsultasForaDoCadastroSaoRecusadas)
{
  struct Caso {
    const char* tabela;
    const char* campo;
    const char* tabelaChave;
    const char* campoChave;
    const char* mensagem;
  };
  // The cases are an unknown table, an unknown key table, a field text that is no column name, a
  // key missing from the key table, and a key missing from the looked-up table. In the last one
  // CODCIDADE does exist in FORNECE, so the message names TIPOFOR, where the search would happen.
  const Caso casos[] = {
    {"CADUSUA", "SENHA", "FORNECE", "USUARIO", "Etiqueta: 'CADUSUA' não é uma consulta do cadastro de fornecedores."},
    {"CIDADES", "CIDADE", "CADUSUA", "USUARIO", "Etiqueta: 'CADUSUA' não é uma consulta do cadastro de fornecedores."},
    {"CIDADES", "CIDADE FROM X--", "FORNECE", "CODCIDADE", "CIDADES: Campo 'CIDADE FROM X--' não encontrado."},
    {"CIDADES", "CIDADE", "TIPOFOR", "CODCIDADE", "TIPOFOR: Campo 'CODCIDADE' não encontrado."},
    {"TIPOFOR", "DESCTIPO", "FORNECE", "CODCIDADE", "TIPOFOR: Campo 'CODCIDADE' não encontrado."},
  };
  for (const Caso& c : casos) {
    // Only the element of the previous case is removed: the settings have FIXO 'S' and stay, so
    // the model can be read again.
    executar("DELETE FROM TABETQ WHERE ARQUIVO = '2' AND FIXO = 'N'");
    elemento(1, 1, 0, c.campo, "X", {}, c.tabela, c.tabelaChave, c.campoChave);
    // Reading the model sits outside the try, because these definitions are accepted when read and
    // refused only when a label is composed.
    const TModeloEtiquetaTexto m = TEtiquetasTextoFornecedor::FLeModelo(conexao());
    try {
      TEtiquetasTextoFornecedor::FLinhasEtiqueta(conexao(), m, "000001");
      // Reached only when no exception came, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << c.tabela;
    } catch (const EErro& e) {
      EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
    }
  }
  // A supplier column that does not exist.
  executar("DELETE FROM TABETQ WHERE ARQUIVO = '2' AND FIXO = 'N'");
  elemento(1, 1, 0, "SENHA");
  EXPECT_THROW(TEtiquetasTextoFornecedor::FLinhasEtiqueta(conexao(), TEtiquetasTextoFornecedor::FLeModelo(conexao()),
                                                          "000001"),
               EErro);
}

TEST_F(EtiquetasTextoFornecedor, TextoImpressoEmFileirasLadoALado)
{
  elemento(1, 1, 0, "NOME");
  elemento(2, 1, 0, "CODFORNEC");
  TModeloEtiquetaTexto m = TEtiquetasTextoFornecedor::FLeModelo(conexao());
  // With a width of 10 the labels start at columns 0, 10 and 20, short enough to read in the
  // expected texts.
  m.Largura = 10;
  // The labels are composed once and shared by all cases, since the number side by side and the
  // height matter only to FLinhasImpressao.
  QList<QStringList> etiquetas;
  for (const char* c : {"000001", "000002", "000003", "000004", "000005"})
    etiquetas << TEtiquetasTextoFornecedor::FLinhasEtiqueta(conexao(), m, c);

  // Prints the rows into memory and returns the lines the engine kept. The page header is off so
  // that only label lines come back.
  auto imprime = [&](const TModeloEtiquetaTexto& mod) {
    TPrintFast motor;
    motor.GerarRelatorioMemoria = true;
    motor.ForcarGuardarConteudo = true;
    motor.PageHeader = false;
    motor.PageWidth = 200;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda must
    // return the list.
    EXPECT_TRUE(motor.BeginDoc());
    for (const auto& linha : TEtiquetasTextoFornecedor::FLinhasImpressao(mod, etiquetas)) {
      // Pieces of one row are printed at their columns without ending the line; the empty text
      // after the loop ends it, also for a row with no pieces.
      for (const auto& [col, texto] : linha) motor.PrintText({}, texto, col, false);
      motor.PrintText({}, QString(), 0, true);
    }
    motor.EndDoc();
    return motor.ConteudoGuardado();
  };
  struct Caso {
    const char* nome;
    int lado, altura;
    QStringList texto;
  };
  const QList<Caso> casos = {
    // Three side by side, then two; a height above the lines pads with blank lines.
    {"3 e 2", 3, 3,
     {"ALFA      BETA      GAMA", "000001    000002    000003", " ", "DELTA     EPSILON", "000004    000005", " "}},
    // A smaller height drops the last lines.
    {"altura 1", 3, 1, {"ALFA      BETA      GAMA", "DELTA     EPSILON"}},
    // No setting side by side: one label per row.
    {"nenhuma lado a lado", 0, 1, {"ALFA", "BETA", "GAMA", "DELTA", "EPSILON"}},
    {"altura 0", 3, 0, {}},
  };
  for (const Caso& c : casos) {
    m.LadoALado = c.lado;
    m.Altura = c.altura;
    QStringList texto = imprime(m);
    // Padding at the ends is not compared. A line of one blank is kept as it is, since it stands
    // for an empty row and trimming would turn it into an empty string.
    for (QString& l : texto) if (l != u" ") l = l.trimmed();
    EXPECT_EQ(texto, c.texto) << c.nome;
  }
}

// The selection window in label mode, "Tabulado": the marked suppliers
// printed through the registered hook to the report's port.
TEST_F(EtiquetasTextoFornecedor, JanelaDeSelecaoImprimeAsMarcadas)
{
  elemento(1, 1, 0, "NOME");
  elemento(2, 0, 10, "CODFORNEC");
  // The report's port is a file beside the test database, so the printed characters can be read
  // back.
  const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/etiquetas.prn");
  for (const char* chave : {"FCdForne", "FFiltroF"}) // report keys are kept to 8 characters
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', '%1', '*DEFAULT*', 66, 0, 0, '%2')")
               .arg(QLatin1String(chave), arquivo));
  // Stands in for the modal loop, which would wait for a user: it shows the dialog, clicks its
  // print button if it has one, and closes whatever is still open.
  TExecutorModal::setExecutor([this](QDialog* d) {
    d->show();
    processa();
    if (auto* b = d->findChild<QPushButton*>("BtImprimir")) b->click();
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  // Hooks left by an earlier test are cleared first, so the printout below can come only from the
  // registration on the next line.
  TFFiltroFo::setGanchosEtiqueta({});
  PRegistraGanchosEtiquetaFornecedor();
  abre<TFFiltroFo>([] {
    auto* j = new TFFiltroFo;
    j->setModo(2);
    return j;
  });
  janela->findChild<QRadioButton*>("RbNumerica")->click();
  // The label range takes the codes as they stand: a blank one selects nothing.
  janela->findChild<QLineEdit*>("EdCodIni")->setText("000001");
  janela->findChild<QLineEdit*>("EdCodFim")->setText("000005");
  bt("BtOk")->click();
  auto* grade = janela->findChild<QTableWidget*>("GridEtiq");
  ASSERT_TRUE(grade->isVisible());
  ASSERT_EQ(grade->rowCount(), 5);
  grade->setFocus();
  // Row 1 is BETA in code order. The rows start marked, so the space key takes the mark off this
  // one and four labels remain.
  grade->setCurrentCell(1, 1);
  teclaEm(grade, Qt::Key_Space, " ");
  bt("BtImp")->click();
  QFile f(arquivo);
  // The messages are read only if the open fails, because the streamed part of an ASSERT is not
  // evaluated on success.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << novasMensagens().join("|").toStdString();
  const QString impresso = QString::fromLatin1(f.readAll());
  // The name is padded to 10 characters, the offset of the code, and two blanks follow the code as
  // in the output: 18 characters in all.
  auto rotulo = [](const char* nome, const char* cod) { return QStringLiteral("%1%2  ").arg(QLatin1String(nome), -10).arg(QLatin1String(cod)); };
  // The stored width of 42 puts the labels at columns 0, 42 and 84. GAMA moves up into the second
  // place because BETA was unmarked.
  const QString fileira1 = rotulo("ALFA", "000001").leftJustified(42) + rotulo("GAMA", "000003").leftJustified(42) +
                           rotulo("DELTA", "000004") + "\r\n";
  // The label has one line and a height of 4, so a blank line must follow, with 84 blanks up to
  // the third label and two more.
  EXPECT_TRUE(impresso.contains(fileira1 + QString(84, u' ') + "  \r\n")) << impresso.toStdString();
  // The fourth marked label stands alone in the second row.
  EXPECT_TRUE(impresso.contains(rotulo("EPSILON", "000005") + "\r\n")) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains("BETA"));
  // Printed, the selection is cleared.
  EXPECT_FALSE(grade->isVisible());
  EXPECT_TRUE(novasMensagens().isEmpty());
}
