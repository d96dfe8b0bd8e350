// Import of report definitions on a real database: codes renumbered after the
// stored ones, values decoded, every failure undoing the whole file, and the
// "Importação" window driven offscreen.
#include "UBancoTeste.h"
#include "UCliqueUsuario.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/reporttool/UArquivoImportacaoRelatorios.h"
#include "reporting/reporttool/UExportacaoRelatorios.h"
#include "reporting/reporttool/UFGRelInQryLay.h"
#include "reporting/reporttool/UImportacaoRelatorios.h"
#include "reporting/reporttool/URegistroJanelasRelatorios.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ExprRelatorio;

namespace {

const QStringList tir_tabelas{"GRel_Query",  "GRel_Agrup",          "GRel_Agrup_Queries",
                              "GRel_Layouts", "GRel_Layouts_Queries", "Grel_Query_Usuarios"};

// An export file: the header, then the given lines, CR LF ended, in Windows-1252.
QByteArray tir_arquivo(const QStringList& linhas)
{
  // Four header lines come before the body. Only the first two are altered by the invalid header
  // test below; both must match exactly, down to the letter case and the accent.
  const QStringList tudo =
    QStringList{"ZIV", QStringLiteral("Arquivo de exportação de dados"), "Exportado em 01/02/2024", "Versão 1"} + linhas;
  // The text is joined first and coded once, so accents in the header and in the values become
  // single Windows-1252 bytes. The last line gets its CR LF too.
  return win1252::codificar(tudo.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Each test builds a file from its body lines, imports it over the fixture's connection and reads
// the tables back as text.
class ImportacaoRelatorios : public TesteComBanco {
protected:
  QStringList linhas(const QString& sql)
  {
    QStringList r;
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList campos;
      // NULL is written as "<null>" so that it differs from an empty text, and trimming removes
      // the padding of fixed-length columns. A row of 120, 'Existente' and NULL reads
      // "120|Existente|<null>".
      for (int i = 0; i < q.FieldCount(); ++i) campos << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString().trimmed());
      r << campos.join(QLatin1Char('|'));
    }
    return r;
  }
  // Every row of the tables an import writes, to compare before and after.
  QStringList catalogo()
  {
    QStringList r;
    // The table name goes in front of its rows, so a row that ended up in another table would
    // change the list. Ordering by the first two columns keeps two readings comparable.
    for (const QString& t : tir_tabelas) r << t << linhas(QStringLiteral("select * from ") + t + QStringLiteral(" order by 1, 2"));
    return r;
  }
  TResultadoImportacao importa(const QStringList& corpo)
  {
    return TImportacaoRelatorios(conexao()).Importa(tir_arquivo(corpo));
  }
};

// An INCLUI line belongs to the last TABELA line above it. Queries 7 and 9 are referred to by the
// group, its members, the layout and the rights rows, so renumbering has to follow all those
// references. The layout row ends in "sobra" without a semicolon: that piece is dropped, and the
// two remaining values match the two fields. The window tests import the same lines into an empty
// catalog.
const QStringList tir_definicoes{
  "TABELA:GREL_QUERY=CODQUERY;DESCRICAO;QUERY;",
  QStringLiteral("INCLUI:7;Relatório sete;select 1 from rdb$database;"),
  "INCLUI:9;Total\\059 geral;C:\\092dados\\;",
  "",
  "Comentário sem marcador",
  "TABELA:GREL_AGRUP=CODAGRUP;DESCRICAO;QUERYPRINCIPAL;",
  "INCLUI:5003;Grupo;9;",
  "tabela:GREL_LAYOUTS=CODLAYOUT;",
  "TABELA:GREL_AGRUP_QUERIES=CODAGRUP;ORDEMQUERY;CODQUERY;",
  "INCLUI:5003;1;7;",
  "INCLUI:5003;2;9;",
  "TABELA:GREL_LAYOUTS=codlayout;Descricao;",
  "INCLUI:2;Layout;sobra",
  "TABELA:GREL_LAYOUTS_QUERIES=CODLAYOUT;ABREVQUERY;CODQUERY;",
  "INCLUI:2;Q7;7;",
  "TABELA:GREL_QUERY_USUARIOS=CODQUERY;USUARIO;",
  "INCLUI:9;ANA;",
  "INCLUI:5003;ANA;",
};

TEST_F(ImportacaoRelatorios, RenumeraAposOsCodigosExistentes)
{
  // The highest stored codes set the start of each numbering: after 120 the file's queries 7 and 9
  // become 121 and 122, after 5010 group 5003 becomes 5011, and after 7 layout 2 becomes 8.
  executar("insert into GRel_Query (CodQuery, Descricao) values (120, 'Existente')");
  executar("insert into GRel_Agrup (CodAgrup, Descricao) values (5010, 'Existente')");
  executar("insert into GRel_Layouts (CodLayout, Descricao) values (7, 'Existente')");
  ASSERT_EQ(importa(tir_definicoes), TResultadoImportacao::Importado);
  // A successful import has to close its own transaction, or the fixture's later statements would
  // run inside it.
  EXPECT_FALSE(conexao()->emTransacao());
  EXPECT_EQ(linhas("select CodQuery, Descricao, Query from GRel_Query order by 1"),
            (QStringList{"120|Existente|<null>", QStringLiteral("121|Relatório sete|select 1 from rdb$database"),
                         "122|Total; geral|C:\\dados\\"}));
  // The new group's main query was 9 in the file and must read 122. The row stored without a
  // QueryPrincipal reads 0, not "<null>".
  EXPECT_EQ(linhas("select CodAgrup, Descricao, QueryPrincipal from GRel_Agrup order by 1"),
            (QStringList{"5010|Existente|0", "5011|Grupo|122"}));
  // Both key columns are translated, 5003 to 5011 and 7 and 9 to 121 and 122, while ORDEMQUERY is
  // copied as it stands.
  EXPECT_EQ(linhas("select CodAgrup, OrdemQuery, CodQuery from GRel_Agrup_Queries order by 1, 2"),
            (QStringList{"5011|1|121", "5011|2|122"}));
  EXPECT_EQ(linhas("select CodLayout, Descricao from GRel_Layouts order by 1"), (QStringList{"7|Existente", "8|Layout"}));
  EXPECT_EQ(linhas("select CodLayout, AbrevQuery, cast(CodQuery as integer) from GRel_Layouts_Queries"),
            (QStringList{"8|Q7|121"}));
  // The file's rights rows are left out.
  EXPECT_TRUE(linhas("select CodQuery, Usuario from Grel_Query_Usuarios order by 1").isEmpty());
}

// Who may run an imported report is never taken from the file: it is granted
// like any new report, to ADMIN and MESTRE alone (they see every report),
// whatever rights rows the file brings, and the rights already stored stay.
TEST_F(ImportacaoRelatorios, DireitosDoArquivoNaoSaoImportados)
{
  // Code 50 is stored here and also named by a rights row of the file, so a row applied without
  // translation would show up as a change to the stored report's rights.
  executar("insert into GRel_Query (CodQuery, Descricao) values (50, 'Existente')");
  executar("insert into Grel_Query_Usuarios (CodQuery, Usuario) values (50, 'ANA')");
  // Rights rows before and after the definitions, to every user (empty) and to one.
  ASSERT_EQ(importa({"TABELA:GREL_QUERY_USUARIOS=CODQUERY;USUARIO;", "INCLUI:3;;", "INCLUI:50;;",
                     "TABELA:GREL_QUERY=CODQUERY;DESCRICAO;", "INCLUI:3;Importada A;", "INCLUI:4;Importada B;",
                     "TABELA:GREL_AGRUP=CODAGRUP;DESCRICAO;QUERYPRINCIPAL;", "INCLUI:5001;Grupo importado;3;",
                     "TABELA:Grel_Query_Usuarios=CODQUERY;USUARIO;", "INCLUI:3;;", "INCLUI:4;ANA;", "INCLUI:5001;;",
                     "INCLUI:5001;BETO;", "TABELA:GREL_LAYOUTS=CODLAYOUT;DESCRICAO;", "INCLUI:1;Layout importado;"}),
            TResultadoImportacao::Importado);
  // Ignored rows take no codes: the first query of the file gets the next one.
  EXPECT_EQ(linhas("select CodQuery, Descricao from GRel_Query order by 1"),
            (QStringList{"50|Existente", "51|Importada A", "52|Importada B"}));
  // With no group stored, numbering starts at 5000 although the file says 5001, and main query 3
  // has become 51.
  EXPECT_EQ(linhas("select CodAgrup, QueryPrincipal from GRel_Agrup"), QStringList{"5000|51"});
  EXPECT_EQ(linhas("select CodLayout from GRel_Layouts"), QStringList{"1"});
  // ANA's stored right to 50 is the only row left: none of the file's six rights rows was written,
  // neither those ahead of the definitions nor those after them.
  EXPECT_EQ(linhas("select CodQuery, Usuario from Grel_Query_Usuarios order by 1, 2"), QStringList{"50|ANA"});

  struct Caso {
    const char* usuario;
    bool restringe; // ADMIN and MESTRE see every report
    QStringList relatorios;
  };
  // The expected lists are in order of description and mix queries with groups; the imported
  // layout does not appear. ANA keeps the one report she had, and BETO sees nothing although the
  // file names him for the group.
  const QList<Caso> casos{
    {"ANA", true, {"Existente|50"}},
    {"BETO", true, {}},
    {"ADMIN", false, {"Existente|50", "Grupo importado|5000", "Importada A|51", "Importada B|52"}},
  };
  for (const Caso& c : casos) {
    TConsulta q(conexao());
    q.setSQL(FSqlListaRelatorios(c.restringe));
    // The PUSUARIO parameter is filled in only for the restricted form of the statement; the form
    // for ADMIN and MESTRE runs without it.
    if (c.restringe) q.ParamByName("PUSUARIO").setAsString(c.usuario);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed() + "|" + q.Fields(1).AsString();
    EXPECT_EQ(r, c.relatorios) << c.usuario;
  }
}

TEST_F(ImportacaoRelatorios, BancoVazioEValoresSemPontoEVirgula)
{
  // In an empty database the first codes are 1 for queries, 5000 for groups and 1 for layouts,
  // whatever the file says: 40 and 41 become 1 and 2, 5020 becomes 5000 and 9 becomes 1.
  ASSERT_EQ(importa({"TABELA:GREL_QUERY=CODQUERY;DESCRICAO;", "INCLUI:40;Primeira;", "INCLUI:41;2",
                     "TABELA:GREL_AGRUP=CODAGRUP;", "INCLUI:5020;", "TABELA:GREL_LAYOUTS=CODLAYOUT;", "INCLUI:9;"}),
            TResultadoImportacao::Importado);
  // "41;2": only the 41 counts; the description stays empty.
  EXPECT_EQ(linhas("select CodQuery, Descricao from GRel_Query order by 1"), (QStringList{"1|Primeira", "2|<null>"}));
  EXPECT_EQ(linhas("select CodAgrup from GRel_Agrup"), QStringList{"5000"});
  EXPECT_EQ(linhas("select CodLayout from GRel_Layouts"), QStringList{"1"});
}

TEST_F(ImportacaoRelatorios, DecodificaValores)
{
  struct Caso {
    QString conteudo;
    QStringList valores;
  };
  // A value counts only once its semicolon is reached, so "1;2" gives one value and ";;" gives two
  // empty ones. A backslash with three decimal digits stands for that Windows-1252 character, as
  // 233 for "é", and is decoded after the split: \059 yields a semicolon inside the value. Two
  // digits, a number above 255 or a letter leave the text as it was. In "fim\05;" the semicolon
  // ends the value and is not taken as part of the escape.
  const QList<Caso> casos{
    {"1;2", {"1"}},
    {"a;b;", {"a", "b"}},
    {";;", {"", ""}},
    {"", {}},
    {"Total\\059 geral;", {"Total; geral"}},
    {"\\092\\059;", {"\\;"}},
    {"\\233;", {QStringLiteral("é")}},
    {"\\12;\\999;\\x41;", {"\\12", "\\999", "\\x41"}},
    {"fim\\0", {}},
    {"fim\\05;", {"fim\\05"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(FValoresImportacao(c.conteudo), c.valores) << c.conteudo.toStdString();
}

TEST_F(ImportacaoRelatorios, CabecalhoInvalidoNaoGravaNada)
{
  const QStringList corpo{"TABELA:GREL_QUERY=CODQUERY;", "INCLUI:1;"};
  const QByteArray valido = tir_arquivo(corpo);
  // Each array spoils one thing: the marker in lower case, a space before it, a capital in
  // "dados", no content at all, the marker line alone, and "exportação" without its accents. The
  // accented word is coded before the replacement because the file holds Windows-1252 bytes.
  for (const QByteArray& arquivo :
       {QByteArray("ziv") + valido.mid(3), QByteArray(" ZIV") + valido.mid(3),
        QByteArray(valido).replace("dados", "Dados"), QByteArray(), QByteArray("ZIV\r\n"),
        QByteArray(valido).replace(win1252::codificar(QStringLiteral("exportação")), "exportacao")}) {
    // A bad header is reported by the returned value; the failures inside the body, tested next,
    // raise an error instead.
    EXPECT_EQ(TImportacaoRelatorios(conexao()).Importa(arquivo), TResultadoImportacao::ArquivoInvalido);
  }
  EXPECT_EQ(valor("select count(*) from GRel_Query").toInt(), 0);
}

TEST_F(ImportacaoRelatorios, FalhaDesfazOArquivoInteiro)
{
  struct Caso {
    const char* nome;
    QStringList corpo;
    QString trecho; // part of the message
  };
  // Every file first writes valid rows, then fails.
  const QStringList inicio{"TABELA:GREL_QUERY=CODQUERY;DESCRICAO;", "INCLUI:1;ok;", "TABELA:GREL_QUERY_USUARIOS=CODQUERY;USUARIO;",
                           "INCLUI:1;ANA;"};
  // An empty trecho matches any message and is used where just the failure matters. In "tabela sem
  // campos" the first TABELA line has no field list and no rows, and the message must name
  // GREL_AGRUP, the table that does get a row. In "valores demais" both values end in a semicolon,
  // so the second has no field to go to. "chave repetida" uses code 1 again, which the opening
  // rows already took.
  const QList<Caso> casos{
    {"outra tabela", {"TABELA:CADUSUA=USUARIO;NOME;", "INCLUI:HACK;x;"}, "CADUSUA"},
    {"tabela inexistente", {"TABELA:GREL_NADA=CODQUERY;", "INCLUI:1;"}, "GREL_NADA"},
    {"campo inexistente", {"TABELA:GREL_QUERY=CODQUERY;NADA;", "INCLUI:2;x;"}, "NADA"},
    {"campo forjado", {"TABELA:GREL_QUERY=CODQUERY) values (3) --;", "INCLUI:2;"}, "values"},
    {"código não inteiro", {"TABELA:GREL_AGRUP=CODAGRUP;", "INCLUI:abc;"}, "abc"},
    {"número inválido", {"TABELA:GREL_LAYOUTS=CODLAYOUT;LINHASPAGINA;", "INCLUI:1;muitas;"}, "muitas"},
    {"chave repetida", {"TABELA:GREL_QUERY=CODQUERY;", "INCLUI:1;"}, ""},
    {"valores demais", {"TABELA:GREL_LAYOUTS=CODLAYOUT;", "INCLUI:1;2;"}, "GREL_LAYOUTS"},
    {"tabela sem campos", {"TABELA:GREL_QUERY", "TABELA:GREL_AGRUP=;", "INCLUI:1;"}, "GREL_AGRUP"},
    {"texto longo demais", {"TABELA:GREL_LAYOUTS=CODLAYOUT;USUARIO;", "INCLUI:5;USUARIOCOMNOMELONGO;"}, ""},
  };
  executar("insert into GRel_Query (CodQuery, Descricao) values (50, 'Existente')");
  // Taken once and compared after each case, so every failed import must bring the tables back to
  // this same state, with the stored query 50 untouched.
  const QStringList antes = catalogo();
  for (const Caso& c : casos) {
    // mensagemDe gives the text of the error raised by the call, or "(nenhum erro)" when it ends
    // normally, which is why that text is tested first.
    const QString msg = mensagemDe([&] { importa(inicio + c.corpo); });
    EXPECT_NE(msg, QStringLiteral("(nenhum erro)")) << c.nome;
    EXPECT_TRUE(msg.contains(c.trecho)) << c.nome << ": " << msg.toStdString();
    EXPECT_FALSE(conexao()->emTransacao()) << c.nome;
    EXPECT_EQ(catalogo(), antes) << c.nome;
  }
  // Nothing of another table was written either.
  EXPECT_EQ(valor("select count(*) from CadUsua where Usuario = 'HACK'").toInt(), 0);
}

// Codes from 5000 on are groups: a query pushed there is refused.
TEST_F(ImportacaoRelatorios, QueryNaoInvadeOsCodigosDeAgrupamento)
{
  // After 4998 the file's query 1 takes 4999 and query 2 would take 5000. The message names both
  // the file's code and the refused one, and query 1 is undone with the rest, leaving a count of
  // 1.
  executar("insert into GRel_Query (CodQuery, Descricao) values (4998, 'Existente')");
  const QString msg = mensagemDe([&] {
    importa({"TABELA:GREL_QUERY=CODQUERY;", "INCLUI:1;", "INCLUI:2;", "INCLUI:3;"});
  });
  EXPECT_EQ(msg, QStringLiteral("A query 2 receberia o código 5000, reservado aos agrupamentos de relatórios."));
  EXPECT_EQ(valor("select count(*) from GRel_Query").toInt(), 1);
  // One query still fits.
  ASSERT_EQ(importa({"TABELA:GREL_QUERY=CODQUERY;", "INCLUI:1;"}), TResultadoImportacao::Importado);
  EXPECT_EQ(valor("select max(CodQuery) from GRel_Query").toInt(), 4999);
}

// Adds what the window needs beyond the import itself: recorded message boxes, the program's
// connections and files on disk.
class JanelaImportacaoRelatorios : public ImportacaoRelatorios {
protected:
  void SetUp() override
  {
    ImportacaoRelatorios::SetUp();
    mensagens = TRoteiroMensagens::instalar();
    // The window is created without being given a connection, so the program's connections are
    // pointed at the same database the fixture reads its results from.
    TConexoesPrograma::get()->configurar({caminhoBanco(), teste::usuarioBanco(), teste::senhaBanco()});
  }
  void TearDown() override
  {
    // The tests install a function that refers to their local variables. It has to be removed
    // here, since those variables are gone once the test body ends.
    TExecutorModal::setArquivoAbrir({});
    // The program's connections to the test database are closed before the base class takes its
    // own part down.
    TConexoesPrograma::get()->desconectarTodas();
    ImportacaoRelatorios::TearDown();
  }
  // Writes into the current folder and returns the absolute path. An existing file of that name is
  // replaced, and the file is closed on return, so its full content is on disk before the window
  // opens it.
  QString grava(const QString& nome, const QByteArray& conteudo)
  {
    const QString caminho = QDir::current().absoluteFilePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
  }
  std::shared_ptr<TRoteiroMensagens> mensagens;
};

TEST_F(JanelaImportacaoRelatorios, ImportaPeloBotao)
{
  PRegistraJanelasRelatorios();
  // The catalog creates windows by name; the cast gives null if the name led to another type,
  // which the next line turns into a stop.
  auto* j = qobject_cast<TFGRelInQryLay*>(TCatalogoJanelas::criar(QStringLiteral("FGRelInQryLay"), nullptr));
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(TCatalogoJanelas::criar(QStringLiteral("FGRelInQryLay"), nullptr), j); // one at a time
  j->show();
  EXPECT_EQ(j->windowTitle(), QStringLiteral("Importação"));
  EXPECT_EQ(j->btImportar->text(), QStringLiteral("&Importar"));

  QString escolhido;
  // Replaces the file dialog. The variable is read at the moment of the click, so each step only
  // has to assign it; an empty path means the user cancelled.
  TExecutorModal::setArquivoAbrir([&](const QString&) { return escolhido; });
  const int caixas = int(mensagens->caixas().size());
  QTest::mouseClick(j->btImportar, Qt::LeftButton); // dialog cancelled
  EXPECT_EQ(int(mensagens->caixas().size()), caixas);

  // mid(5) cuts the five bytes "ZIV" CR LF, so the file differs from a valid one only in its lower
  // case marker.
  escolhido = grava("Export.ziv", QByteArray("ziv\r\n") + tir_arquivo({}).mid(5));
  QTest::mouseClick(j->btImportar, Qt::LeftButton);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Erro: O arquivo não é um arquivo de exportação válido!"));

  // The foreign table has no INCLUI row: naming it is enough to fail. Query 1 was accepted before
  // that line, so the count of zero below shows it was undone.
  escolhido = grava("Falha.ziv", tir_arquivo({"TABELA:GREL_QUERY=CODQUERY;", "INCLUI:1;", "TABELA:CADUSUA=USUARIO;"}));
  QTest::mouseClick(j->btImportar, Qt::LeftButton);
  EXPECT_EQ(mensagens->ultimoTexto(),
            QStringLiteral("Ocorreu um erro durante a importação dos dados:\r"
                           "A tabela CADUSUA não pertence às definições de relatórios.\r"
                           "A importação será cancelada."));
  EXPECT_EQ(valor("select count(*) from GRel_Query").toInt(), 0);

  // Overwrites the rejected Export.ziv with valid content under the same name.
  escolhido = grava("Export.ziv", tir_arquivo(tir_definicoes));
  QTest::mouseClick(j->btImportar, Qt::LeftButton);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Importação realizada."));
  EXPECT_EQ(valor("select count(*) from GRel_Query").toInt(), 2);
  EXPECT_EQ(valor("select max(CodAgrup) from GRel_Agrup").toInt(), 5000);

  // A file larger than the limit is refused from its size, before it is read.
  struct Caso {
    const char* nome;
    qint64 tamanho;
    QString mensagem; // empty: imported
  };
  // The limit itself is still accepted and one byte more is refused. The message shows a rounded
  // size, so that file reads "4,0 MB" against a limit of 4 MB.
  const QList<Caso> casos{
    {"Limite.ziv", TImportacaoRelatorios::kLimiteArquivo, ""},
    {"Grande.ziv", TImportacaoRelatorios::kLimiteArquivo + 1,
     QStringLiteral("O arquivo Grande.ziv tem 4,0 MB; o limite para definições de relatórios é 4 MB.")},
    {"Enorme.ziv", 5 * 1024 * 1024,
     QStringLiteral("O arquivo Enorme.ziv tem 5,0 MB; o limite para definições de relatórios é 4 MB.")},
  };
  for (const Caso& c : casos) {
    executar("delete from GRel_Query");
    // One real row makes the outcome countable: 1 query when the file is imported, 0 when it is
    // refused.
    QByteArray conteudo = tir_arquivo({"TABELA:GREL_QUERY=CODQUERY;", "INCLUI:1;"});
    // A comment line (no ":") fills the file up to its size.
    conteudo += QByteArray(c.tamanho - conteudo.size(), 'x');
    escolhido = grava(c.nome, conteudo);
    // Confirms the size on disk first; with a wrong size the two cases around the limit would
    // prove nothing.
    ASSERT_EQ(QFileInfo(escolhido).size(), c.tamanho);
    QTest::mouseClick(j->btImportar, Qt::LeftButton);
    EXPECT_EQ(mensagens->ultimoTexto(), c.mensagem.isEmpty() ? QStringLiteral("Importação realizada.") : c.mensagem) << c.nome;
    EXPECT_EQ(valor("select count(*) from GRel_Query").toInt(), c.mensagem.isEmpty() ? 1 : 0) << c.nome;
    EXPECT_FALSE(conexao()->emTransacao());
  }
  // Whatever is not a regular file is refused before it is opened: a FIFO
  // would keep the window waiting for a writer, a folder has nothing to read.
  const QString fila = QDir::current().absoluteFilePath("Fila.ziv");
  // mkfifo fails when the path already exists, so whatever an interrupted run left there is
  // removed first.
  QFile::remove(fila);
  ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
  const QString pasta = QDir::current().absoluteFilePath("Pasta.ziv");
  ASSERT_TRUE(QDir().mkpath(pasta));
  for (const QString& caminho : {fila, pasta}) {
    SCOPED_TRACE(caminho.toStdString());
    executar("delete from GRel_Query");
    escolhido = caminho;
    QTest::mouseClick(j->btImportar, Qt::LeftButton);
    // The message carries the full path, so the text for the folder cannot be confused with the
    // one left by the FIFO before it.
    EXPECT_EQ(mensagens->ultimoTexto(),
              QStringLiteral("O caminho %1 não é um arquivo comum e não pode ser importado.").arg(caminho));
    EXPECT_EQ(valor("select count(*) from GRel_Query").toInt(), 0);
  }
  QFile::remove(fila);
  QDir(pasta).removeRecursively();
  // The same refusal when the file is handed to the import directly.
  QFile grande(QDir::current().absoluteFilePath("Grande.ziv"));
  ASSERT_TRUE(grande.open(QIODevice::ReadOnly));
  // Here the caller has already opened the file, the one written in the loop above. The refusal
  // arrives as an error, and the position still at 0 shows that nothing was read.
  EXPECT_EQ(mensagemDe([&] { TImportacaoRelatorios(conexao()).Importa(grande); }),
            QStringLiteral("O arquivo Grande.ziv tem 4,0 MB; o limite para definições de relatórios é 4 MB."));
  EXPECT_EQ(grande.pos(), 0);
  EXPECT_EQ(valor("select count(*) from GRel_Query").toInt(), 0);

  // QPointer turns null when the widget is destroyed, which makes the deletion visible without
  // touching freed memory.
  QPointer<TFGRelInQryLay> janela(j);
  QTest::mouseClick(j->btSair, Qt::LeftButton);
  // Deferred deletions normally wait for the event loop, and none runs here, so they are delivered
  // by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isNull()); // closing frees it
}

// The window opened by its menu key, driven by the user step by step: the
// buttons offered, where the focus is, the boxes shown and what was stored.
TEST_F(JanelaImportacaoRelatorios, EstadosPeloUsuario)
{
  PRegistraJanelasRelatorios();
  QPointer<TFGRelInQryLay> j(qobject_cast<TFGRelInQryLay*>(TCatalogoJanelas::criar(QStringLiteral("FGRelInQryLay"), nullptr)));
  ASSERT_FALSE(j.isNull());
  j->show();
  j->activateWindow();
  // Key presses go to the application's focus widget, which exists only while a window is active;
  // without this wait the first key step could have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(j.data()));
  grava("Export.ziv", tir_arquivo(tir_definicoes));
  grava("Minusculo.ziv", QByteArray("ziv\r\n") + tir_arquivo({"TABELA:GREL_QUERY=CODQUERY;", "INCLUI:1;"}).mid(5));
  QString escolhido;
  TExecutorModal::setArquivoAbrir([&](const QString&) { return escolhido; });
  // Returns an action to run later. The focus widget is looked up when the step runs, not when the
  // table is built, so the key goes where the previous step left the focus.
  const auto tecla = [](Qt::Key k) { return [k] { QTest::keyClick(QApplication::focusWidget(), k); }; };
  // The file name is copied into the action while the chosen path is shared with the dialog
  // function above. An empty name gives an empty path, which is a cancelled dialog.
  const auto importa = [&](const char* arquivo) {
    return [&, arquivo] {
      escolhido = *arquivo ? QDir::current().absoluteFilePath(QString::fromLatin1(arquivo)) : QString();
      teste::clica(j->btImportar);
    };
  };
  struct Passo {
    const char* acao;
    std::function<void()> faz;
    const char* botoes; // btImportar btSair: H shown and enabled, D disabled, O hidden
    const char* foco;
    QString caixas;
    int queries;
  };
  // The steps run in order and each starts from the state the one before it left, so they cannot
  // be reordered freely. The query count is the total in the table: 0 until "Export" is imported,
  // then 2, and still 2 after Esc. "Export" is passed without an extension although the file on
  // disk is Export.ziv.
  const Passo passos[] = {
    {"aberta", [] {}, "HH", "btImportar", "", 0},
    {"Enter vai ao próximo controle", tecla(Qt::Key_Return), "HH", "btSair", "", 0},
    {"seta para cima volta ao anterior", tecla(Qt::Key_Up), "HH", "btImportar", "", 0},
    {"Importar com o diálogo cancelado", importa(""), "HH", "btImportar", "", 0},
    {"marcador em minúsculas recusado", importa("Minusculo.ziv"), "HH", "btImportar",
     QStringLiteral("Erro: O arquivo não é um arquivo de exportação válido!"), 0},
    {"nome sem extensão toma .ziv e importa", importa("Export"), "HH", "btImportar",
     QStringLiteral("Importação realizada."), 2},
    {"Esc fecha", tecla(Qt::Key_Escape), "OO", nullptr, "", 2},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.acao);
    // Only boxes added after this point belong to the step. They are joined with "|", so an empty
    // expected text means the step must show none.
    const int antes = int(mensagens->caixas().size());
    p.faz();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList caixas;
    for (int i = antes; i < int(mensagens->caixas().size()); ++i) caixas << mensagens->caixas()[i].texto;
    EXPECT_EQ(caixas.join(QLatin1Char('|')), p.caixas);
    EXPECT_EQ(valor("select count(*) from GRel_Query").toInt(), p.queries);
    // A step without an expected focus is the one that closes the window; the loop goes on before
    // any button of the destroyed window is read.
    if (!p.foco) {
      EXPECT_TRUE(j.isNull()); // closing frees it
      continue;
    }
    ASSERT_FALSE(j.isNull());
    QString botoes;
    // Visibility is tested before the enabled state, so a hidden button reads O whether or not it
    // is enabled. Two usable buttons give "HH".
    for (const QWidget* b : {j->btImportar, j->btSair}) botoes += !b->isVisible() ? u'O' : b->isEnabled() ? u'H' : u'D';
    EXPECT_EQ(botoes, QString::fromLatin1(p.botoes));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(p.foco));
  }
}

} // namespace
