// Supplier labels from a stored layout: the label rows built from the
// rebuilt command (values by position, joined lines, copies, masks), their
// placement on the pages (rows, columns, spacing, bar codes, alignment), the
// layout checks, the refusal of commands outside the owner's tables, and the
// selection window printing to the page recorder.
#include "UApoioCadastros.h"
#include "core/base/UExcecao.h"
#include "core/controles/UExecutorModal.h"
#include "parties/fornecedores/UFFiltroFo.h"
#include "parties/labels/UEtiquetasLayoutCliFor.h"
#include "parties/labels/UFDMPesquisa.h"
#include "parties/labels/URegistroEtiquetasFornecedor.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

// Two suppliers chosen for their differences: ALFA is in state SP but its city in MG, so mixed-up
// ESTADO columns would show, and its NUMERO is blank; BETA has no city and a NUMERO with a decimal
// comma.
class EtiquetasLayoutFornecedor : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The order counts: the states come before the city that names them, and the city before the
    // supplier that uses it. The states may already be there, hence the update-or-insert.
    for (const char* sql : {
           "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)",
           "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('MG') MATCHING (ESTADO)",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CAMPINAS', 'MG')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CEP, ESTADO, CODCIDADE, PESSOA_FJ, NUMERO) "
           "VALUES ('000001', 'ALFA INDUSTRIA E COMERCIO LTDA', '13045210', 'SP', '00010', 'J', '')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CEP, CGCCPF, ESTADO, PESSOA_FJ, NUMERO) "
           "VALUES ('000002', 'BETA', '13100000', '789123456789', 'SP', 'F', '1234,5')",
         })
      executar(sql);
    dm = std::make_unique<TFDMPesquisa>(nullptr, conexao());
    dm->setTabela("F");
  }
  void TearDown() override
  {
    // The observer and the hooks belong to their classes and outlive the test, and the observer
    // may hold references to a test's local variables. Clearing them here works even when an
    // ASSERT ended the test early.
    TPintorEtiquetas::setObservador({});
    TFFiltroFo::setGanchosEtiqueta({});
    // The data module was given the test's connection, so it goes before the base class takes its
    // fixture down.
    dm.reset();
    TesteCadastro::TearDown();
  }

  // Layout "001" of suppliers: 3 columns of 4 x 2 cm labels, 2 rows, margins 0.5 / 1.
  TConfigEtiqueta layout(const QString& comando)
  {
    TConfigEtiqueta e;
    e.CodEtiq = "001";
    e.Nome = "FORNEC";
    e.Tabela = "F";
    e.Comando = comando;
    e.MargemLateral = 0.5;
    e.MargemSuperior = 1;
    e.Largura = 4;
    e.Altura = 2;
    e.Linha = 2;
    e.Coluna = 3;
    e.Fonte = 8;
    // Lines are cut at 20 characters: "ALFA INDUSTRIA E COMERCIO LTDA" prints as "ALFA INDUSTRIA E
    // COM".
    e.TamanhoTexto = 20;
    return e;
  }
  // Empties the table first, so a loop can store layout 001 again and again without a duplicate
  // code.
  void grava(const TConfigEtiqueta& e)
  {
    executar("DELETE FROM CONFIGETIQUETA");
    TConfigEtiquetaDao::PInclui(conexao(), e);
  }
  // Stores the settings of one column under 001, the code `layout` gives. The defaults describe a
  // plain column: it ends its line, aligned 'E', in the layout's font, with no spacing, mask or
  // caption.
  void campo(const QString& nome, const QString& naoQuebra = "N", const QString& alinhamento = "E", int fonte = 0,
             double espacamento = 0, const QString& mascara = {}, const QString& rotulo = {})
  {
    TConfigEtiquetaCampo c;
    c.CodEtiq = "001";
    c.Campo = nome;
    c.NaoQuebraLinha = naoQuebra;
    c.Alinhamento = alinhamento;
    c.TamanhoFonte = fonte;
    c.EspSuperior = espacamento;
    c.Mascara = mascara;
    c.Rotulo = rotulo;
    TConfigEtiquetaDao::PGravaCampo(conexao(), c);
  }
  // Builds one list of lines per label copy. The settings are loaded into the data module first,
  // because the rows take line breaks, masks and captions from it; without the reload they would
  // be those of an earlier layout.
  QList<QStringList> monta(const TConfigEtiqueta& e, const QList<TCodigoEtiquetaLayout>& codigos)
  {
    dm->PCarregaCamposEtiqueta(e.CodEtiq);
    return TEtiquetasLayoutCliFor::FMontaEtiquetas(conexao(), TOrigemEtiquetaLayout::Fornecedores(), e, *dm, codigos);
  }
  // Returns false when the layout fails its checks. The layout is passed as it stands in memory,
  // so a test can change `e` and draw again without storing it.
  bool desenha(TPintorEtiquetas& p, const TConfigEtiqueta& e, const QList<QStringList>& etiquetas)
  {
    dm->PCarregaCamposEtiqueta(e.CodEtiq);
    return TEtiquetasLayoutCliFor::FDesenha(p, TOrigemEtiquetaLayout::Fornecedores(), e, *dm, etiquetas);
  }
  std::unique_ptr<TFDMPesquisa> dm;
};

TEST_F(EtiquetasLayoutFornecedor, LinhasDasEtiquetas)
{
  struct Caso {
    const char* nome;
    const char* comando;
    std::function<void()> campos;
    QList<TCodigoEtiquetaLayout> codigos;
    QList<QStringList> esperadas;
  };
  // The stored commands name CIDADES without joining it, and the city still comes out because the
  // command is rebuilt from its fields. In the first case CEP does not end its line, so the city
  // follows after a space. In the copies case the quantities 2, 0 and 3 give two labels: 0 prints
  // none, and the third code has no supplier.
  const QList<Caso> casos = {
    {"a segunda coluna continua a linha", " SELECT FORNECE.NOME,FORNECE.CEP,CIDADES.CIDADE FROM FORNECE",
     [&] { campo("FORNECE.CEP", "S"); }, {{"000001", 1}},
     {{"ALFA INDUSTRIA E COMERCIO LTDA", "13045210 CAMPINAS"}}},
    {"a última coluna sempre fecha a linha", " SELECT FORNECE.NOME,FORNECE.ESTADO FROM FORNECE",
     [&] { campo("FORNECE.ESTADO", "S"); }, {{"000002", 1}}, {{"BETA", "SP"}}},
    {"duas colunas de mesmo nome, cada uma com seu valor", " SELECT FORNECE.ESTADO,CIDADES.ESTADO FROM FORNECE",
     [] {}, {{"000001", 1}}, {{"SP", "MG"}}},
    {"cópias, quantidade 0 e código sem fornecedor", " SELECT FORNECE.NOME FROM FORNECE", [] {},
     {{"000002", 2}, {"000001", 0}, {"999999", 3}}, {{"BETA"}, {"BETA"}}},
    // A blank value under a number mask prints empty; a number is formatted; a caption leads.
    {"máscara de número e rótulo", " SELECT FORNECE.NOME,FORNECE.NUMERO FROM FORNECE",
     [&] { campo("FORNECE.NUMERO", "N", "E", 0, 0, "###,##0.00", "Nº:"); }, {{"000001", 1}, {"000002", 1}},
     {{"ALFA INDUSTRIA E COMERCIO LTDA", "Nº:"}, {"BETA", "Nº:1.234,50"}}},
    {"máscara de edição", " SELECT FORNECE.CEP FROM FORNECE", [&] { campo("FORNECE.CEP", "N", "E", 0, 0, "##.###-###"); },
     {{"000001", 1}}, {{"13.045-210"}}},
  };
  for (const Caso& c : casos) {
    const TConfigEtiqueta e = layout(c.comando);
    // Stored before the settings of the case are added and before `monta` loads them.
    grava(e);
    c.campos();
    EXPECT_EQ(monta(e, c.codigos), c.esperadas) << c.nome;
  }
}

TEST_F(EtiquetasLayoutFornecedor, ComandoForaDasTabelasDoFornecedorRecusado)
{
  // Three ways out of the owner's tables: a column of another table, a column that does not exist,
  // and a subquery in place of a column. Each must raise an error instead of returning rows.
  const char* comandos[] = {
    " SELECT FORNECE.NOME,CADUSUA.SENHA FROM FORNECE",
    " SELECT FORNECE.NOME,FORNECE.NAOEXISTE FROM FORNECE",
    " SELECT FORNECE.NOME,(SELECT FIRST 1 SENHA FROM CADUSUA) FROM FORNECE",
  };
  for (const char* cmd : comandos) {
    const TConfigEtiqueta e = layout(cmd);
    grava(e);
    EXPECT_THROW(monta(e, {{"000001", 1}}), EErro) << cmd;
  }
}

TEST_F(EtiquetasLayoutFornecedor, PosicoesNasPaginas)
{
  TConfigEtiqueta e = layout(" SELECT FORNECE.NOME,FORNECE.CEP,CIDADES.CIDADE FROM FORNECE");
  grava(e);
  campo("FORNECE.CEP", "S", "C", 10);
  campo("CIDADES.CIDADE", "N", "D", 0, 0.5);
  // Seven copies on pages of 2 x 3 labels fill one page and put a single label on the next.
  const QList<QStringList> etiquetas = monta(e, {{"000001", 7}});
  ASSERT_EQ(etiquetas.size(), 7);
  TPintorEtiquetas p;
  ASSERT_TRUE(desenha(p, e, etiquetas));
  EXPECT_EQ(p.paginas(), 2);
  // Seven labels of two lines each, because CEP and city share a line. The loop relies on this:
  // the lines of label i are at i * 2 and i * 2 + 1.
  ASSERT_EQ(p.colocacoes().size(), 14);
  // Labels 1 to 6 in two rows of three, label 7 on page 2 at the first column.
  for (int i = 0; i < 7; ++i) {
    // The column is the remainder and the row the quotient of i by 3. For i = 4 that gives column
    // 1 and row 1, so x = 0.5 + 4 = 4.5 and y = 1 + 2 = 3.
    const int col = i < 6 ? i % 3 : 0, lin = i < 6 ? i / 3 : 0;
    const TColocacaoEtiqueta& nome = p.colocacoes().at(i * 2);
    const TColocacaoEtiqueta& cep = p.colocacoes().at(i * 2 + 1);
    const double x = 0.5 + col * 4, y = 1 + lin * 2;
    EXPECT_EQ(nome.pagina, i < 6 ? 1 : 2) << i;
    EXPECT_DOUBLE_EQ(nome.x, x) << i;
    EXPECT_DOUBLE_EQ(nome.y, y) << i;
    EXPECT_EQ(nome.texto, "ALFA INDUSTRIA E COM"); // cut, not wrapped
    EXPECT_EQ(nome.alinhamento, u'E');
    EXPECT_EQ(nome.tamanhoFonte, 8);
    // The joined line takes the second column's settings: centred, font 10; the city's spacing is not applied.
    EXPECT_EQ(cep.texto, "13045210 CAMPINAS");
    EXPECT_EQ(cep.alinhamento, u'C');
    // For a centred line x is the middle of the label, half of its width of 4.
    EXPECT_DOUBLE_EQ(cep.x, x + 2);
    // The step down is one line of font 8, although this line itself prints in font 10.
    EXPECT_NEAR(cep.y, y + TPintorEtiquetas::FAlturaLinha(8), 1e-9);
    EXPECT_EQ(cep.tamanhoFonte, 10);
  }
  QTemporaryDir dir;
  const QString pdf = dir.filePath("etq.pdf");
  ASSERT_TRUE(p.FGravaPdf(pdf, "Etiquetas"));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The character after "/Page" is part of the search so that the "/Pages" node of the page tree
  // is not counted as a page.
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

TEST_F(EtiquetasLayoutFornecedor, CodigoDeBarrasEspacamentoETamanhoDoTexto)
{
  TConfigEtiqueta e = layout(" SELECT FORNECE.NOME,FORNECE.CGCCPF,FORNECE.ESTADO,FORNECE.CODFORNEC FROM FORNECE");
  e.UsaCodBarra = "S";
  // Counted from 0, so the bar code takes the second column, CGCCPF.
  e.CampoUsaCodBarra = 1;
  e.Modelo = 0;
  e.LarguraCodBarra = 0.02;
  e.AlturaCodBarra = 0.7;
  grava(e);
  campo("FORNECE.ESTADO", "N", "D", 0, 0.3);
  const QList<QStringList> etiquetas = monta(e, {{"000002", 1}});
  // The row still holds the bar-code value as ordinary text; it becomes a bar code only when
  // drawn.
  ASSERT_EQ(etiquetas, (QList<QStringList>{{"BETA", "789123456789", "SP", "000002"}}));
  TPintorEtiquetas p;
  ASSERT_TRUE(desenha(p, e, etiquetas));
  const QList<TColocacaoEtiqueta>& c = p.colocacoes();
  ASSERT_EQ(c.size(), 4);
  const double lh = TPintorEtiquetas::FAlturaLinha(8);
  EXPECT_EQ(c[0].texto, "BETA");
  EXPECT_DOUBLE_EQ(c[0].y, 1.0);
  // The bar-code line is drawn only as a bar code, at the label's top.
  EXPECT_EQ(c[1].tipo, TColocacaoEtiqueta::TTipo::CodigoBarras);
  EXPECT_EQ(c[1].texto, "789123456789");
  EXPECT_DOUBLE_EQ(c[1].y, 1.0);
  // Later lines move down by the bar code plus 0.5, the spacing below that.
  EXPECT_EQ(c[2].texto, "SP");
  EXPECT_EQ(c[2].alinhamento, u'D');
  // For a right-aligned line x is the right edge less 0.5: 0.5 + 4 - 0.5 = 4.
  EXPECT_DOUBLE_EQ(c[2].x, 0.5 + 4 - 0.5);
  // 1.0 + 0.7 + 0.5 + 0.3 = 2.5. The spacing of 0.3 also carries over to the line after this one,
  // which lies one line height further down.
  EXPECT_NEAR(c[2].y, 1.0 + 0.7 + 0.5 + 0.3, 1e-9);
  EXPECT_NEAR(c[3].y, 1.0 + 0.7 + 0.5 + 0.3 + lh, 1e-9);

  // TAMANHOTEXTO 0 prints empty lines.
  e.UsaCodBarra = "N";
  // A text cut to no characters still gets its placement, only with an empty text.
  e.TamanhoTexto = 0;
  TPintorEtiquetas vazio;
  ASSERT_TRUE(desenha(vazio, e, etiquetas));
  for (const TColocacaoEtiqueta& col : vazio.colocacoes()) EXPECT_EQ(col.texto, "");
}

TEST_F(EtiquetasLayoutFornecedor, VerificacoesDoLeiaute)
{
  struct Caso {
    const char* usa;
    double largura, altura, linhas, colunas;
    const char* mensagem;
  };
  // The checks run in the order width, height, rows, columns and stop at the first failure: the
  // first case lacks all four and reports only the width. With 'N' the bar-code sizes are not
  // asked for, so the last case gets as far as the columns.
  const Caso casos[] = {
    {"S", 0, 0, 0, 0, "Largura do Código de barras deve ser informado em configuração da Etiqueta"},
    {"S", 0.02, 0, 0, 0, "Altura do Código de barras deve ser informado em configuração da Etiqueta"},
    {"S", 0.02, 0.7, 0, 0, "Número de Linhas deve ser informado em configuração da Etiqueta"},
    {"N", 0, 0, 2, 0, "Número de Colunas deve ser informado em configuração Etiqueta"},
  };
  for (const Caso& c : casos) {
    TConfigEtiqueta e = layout(" SELECT FORNECE.NOME FROM FORNECE");
    e.UsaCodBarra = c.usa;
    e.LarguraCodBarra = c.largura;
    e.AlturaCodBarra = c.altura;
    e.Linha = c.linhas;
    e.Coluna = c.colunas;
    TPintorEtiquetas p;
    EXPECT_FALSE(desenha(p, e, {{"ALFA"}})) << c.mensagem;
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    // The checks come before any drawing, so a refused layout leaves nothing on the painter.
    EXPECT_TRUE(p.vazio());
  }
}

// The selection window, "Personalizado": the marked suppliers printed with
// the layout through the registered hooks, the job seen by the page recorder.
TEST_F(EtiquetasLayoutFornecedor, JanelaDeSelecaoImprimeComOLeiaute)
{
  grava(layout(" SELECT FORNECE.NOME,FORNECE.CODFORNEC FROM FORNECE"));
  QList<TColocacaoEtiqueta> registradas;
  int paginas = 0;
  // Copies the placements and the page count, because the painter is only lent for the length of
  // the call.
  TPintorEtiquetas::setObservador([&](const TPintorEtiquetas& p) {
    registradas = p.colocacoes();
    paginas = p.paginas();
  });
  QStringList dialogos;
  // Rejects every dialog instead of running it, so the preview cannot block the test, and notes
  // its name for the check below.
  TExecutorModal::setExecutor([&](QDialog* d) {
    dialogos << d->objectName();
    return int(QDialog::Rejected);
  });
  // Emptied first, so that the printing below can only come from the registration that follows.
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
  janela->findChild<QLineEdit*>("EdCodFim")->setText("999999");
  janela->findChild<QRadioButton*>("RbPersonalizado")->click();
  ed("EdCodEtiq")->setText("1");
  ed("EdCodEtiq")->setFocus();
  teclaEm(ed("EdCodEtiq"), Qt::Key_Return, "\r");
  // Return completes the code to "001". If it is refused, the window's messages are shown with the
  // failure.
  ASSERT_EQ(ed("EdCodEtiq")->text(), "001") << novasMensagens().join("|").toStdString();
  bt("BtOk")->click();
  auto* grade = janela->findChild<QTableWidget*>("GridEtiq");
  ASSERT_TRUE(grade->isVisible()) << novasMensagens().join("|").toStdString();
  ASSERT_GE(grade->rowCount(), 2);
  // Two labels of BETA, one of ALFA (its count left blank counts as one).
  grade->item(0, 3)->setText("");
  grade->item(1, 3)->setText("2");
  bt("BtImp")->click();
  EXPECT_TRUE(novasMensagens().isEmpty());
  // The print ends in exactly one preview, the one the executor rejected.
  EXPECT_EQ(dialogos.filter("PreviewEtiquetas").size(), 1);
  EXPECT_EQ(paginas, 1);
  QStringList textos;
  for (const TColocacaoEtiqueta& c : registradas) textos << c.texto;
  // ALFA once and BETA twice, with both copies together and each label giving its name line and
  // then its code line.
  EXPECT_EQ(textos, (QStringList{"ALFA INDUSTRIA E COM", "000001", "BETA", "000002", "BETA", "000002"}));
  ASSERT_EQ(registradas.size(), 6);
  // Entry 4 is the first line of the third label, in the third column: 0.5 + 2 * 4 = 8.5.
  EXPECT_DOUBLE_EQ(registradas[4].x, 0.5 + 8);
}

// The customers keep fingerprint templates, which reports never read: their
// labels go through the customers' view without them, and a layout naming
// one of those columns is refused.
TEST_F(EtiquetasLayoutFornecedor, EtiquetasDeClientesPelaVisaoSemDigitais)
{
  executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, CODCIDADE, ATIVO) VALUES ('00000007', 'JOANA PRADO', '00010', 'S')");
  // The owner is named in three places that must agree: the data module, the layout's Tabela and
  // the origin passed to the builder.
  dm->setTabela("C");
  TConfigEtiqueta e = layout(" SELECT CLIENTE.NOME,CIDADES.CIDADE FROM CLIENTE");
  e.Tabela = "C";
  grava(e);
  dm->PCarregaCamposEtiqueta(e.CodEtiq);
  EXPECT_EQ(TEtiquetasLayoutCliFor::FMontaEtiquetas(conexao(), TOrigemEtiquetaLayout::Clientes(), e, *dm,
                                                    {{"00000007", 1}}),
            (QList<QStringList>{{"JOANA PRADO", "CAMPINAS"}}));
  e.Comando = " SELECT CLIENTE.NOME,CLIENTE.DIGITAL1 FROM CLIENTE";
  grava(e);
  dm->PCarregaCamposEtiqueta(e.CodEtiq);
  // `mensagemDe` gives this text when nothing was raised, so a different one shows that the layout
  // was refused, whatever the wording of the error.
  EXPECT_NE(mensagemDe([&] {
              TEtiquetasLayoutCliFor::FMontaEtiquetas(conexao(), TOrigemEtiquetaLayout::Clientes(), e, *dm,
                                                      {{"00000007", 1}});
            }),
            "(nenhum erro)");
}
