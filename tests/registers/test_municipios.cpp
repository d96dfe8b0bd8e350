// The municipality list: the IBGE workbook read the same from .xls and .xlsx
// (headers, state codes, names cut to 30, bad lines found before anything is
// written), the import written whole or not at all (a second import adds
// nothing, a changed code moves the city to it without a second city), and
// the search by prefix with names that carry an apostrophe.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "registers/lugares/UMunicipios.h"
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <QDir>
#include <QFile>

namespace {

// The helpers flatten workbooks and tables into one line of text, so a test compares a whole
// result at once and a failure shows every difference.
class LgMunicipios : public TesteCadastroSimples {
protected:
  // The import writes through this connection, while the tests read the outcome back through
  // conexao().
  static TConexaoBanco* escrita() { return TConexao::get()->getConexao(); }
  // Copies a committed workbook to the test's folder under the name given.
  static QString copia(const QString& recurso, const QString& nome)
  {
    const QString destino = QDir::current().filePath(nome);
    // QFile::copy does not overwrite, so a copy left from an earlier run must go first.
    QFile::remove(destino);
    EXPECT_TRUE(QFile::copy(recurso, destino));
    // A file copied out of Qt resources comes out read-only; owner permissions let it be removed
    // or replaced later.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
  }
  static QString descreve(const TAnaliseMunicipios& a)
  {
    QStringList l;
    for (const auto& m : a.municipios) l << QString::number(m.linha) + ":" + m.codigo + "=" + m.nome + "/" + m.estado;
    for (const auto& r : a.ruins) l << QString::number(r.linha) + ":ruim " + r.codigo;
    return l.join('|');
  }
  QString municipios() { return lista("SELECT CODMUNICIPIO || '=' || CIDADE || '/' || ESTADO AS C FROM MUNICIPIOS ORDER BY CODMUNICIPIO"); }
  // The code is joined with ||, so a city whose CODMUNICIPIO is NULL would give a NULL text. It
  // suits the state after an import, when the cities have their codes.
  QString cidades() { return lista("SELECT CODCIDADE || '=' || CIDADE || '/' || ESTADO || '/' || CODMUNICIPIO AS C FROM CIDADES ORDER BY CODCIDADE"); }
};

const char* const lgt_esperado =
  "3:3550308=SAO PAULO/SP|4:3509502=CAMPINAS/SP|5:3599999=MUNICIPIO DE NOME COMPRIDO DEM/SP|"
  "7:3304557=RIO DE JANEIRO/RJ|8:3399999=SANT'ANA DO CAMPO/RJ|10:3300100=ANGRA DOS REIS/RJ|9:ruim 123";

TEST_F(LgMunicipios, PlanilhaLidaIgualDosDoisFormatos)
{
  for (const char* nome : {"ibge.xls", "ibge.xlsx", "IBGE.XLS", "Ibge.Xlsx"}) {
    // The resource is chosen by the lower-cased ending, while the copy keeps the original case, so
    // names in capitals are tried as well.
    const QString recurso = QString(nome).toLower().endsWith("xlsx") ? ":/municipios/ibge.xlsx" : ":/municipios/ibge.xls";
    const TAnaliseMunicipios a = TMunicipios::FLeArquivo(copia(recurso, nome));
    EXPECT_EQ(descreve(a), lgt_esperado) << nome;
    EXPECT_EQ(a.ultimaLinha, 10) << nome;
  }
  // The kind comes from the contents: an OOXML workbook under an .xls name is read.
  EXPECT_EQ(descreve(TMunicipios::FLeArquivo(copia(":/municipios/ibge.xlsx", "trocado.xls"))), lgt_esperado);
  struct Caso {
    const char* caminho;
    bool aceito;
  };
  // The ending is compared without regard to case and must close the path: "a.xlsx.txt" and
  // "a.xls; rm -rf x" contain an accepted ending but do not end in it.
  for (const Caso& c : {Caso{"/x/a.xls", true}, Caso{"/x/a.XLSX", true}, Caso{"/x/a.xlsx.txt", false},
                        Caso{"/x/a.csv", false}, Caso{"", false}, Caso{"/x/a.xls; rm -rf x", false}})
    EXPECT_EQ(TMunicipios::FCaminhoAceito(c.caminho), c.aceito) << c.caminho;
  EXPECT_EQ(mensagemDe([] { TMunicipios::FLeArquivo("municipios.csv"); }), msgmunicipio::kCaminhoInvalido);
  EXPECT_EQ(TMunicipios::FPerguntaLinhaRuim("123"),
            "Erro na importação do código 123.\rEste registro não será importado porque o padrão São \r7 Dígitos "
            "Para O Código Do Município.\rVocê Deseja Continuar?");
}

TEST_F(LgMunicipios, CabecalhoEEstadosDesconhecidos)
{
  TPlanilhaLida p;
  p.defineColunasGuardadas(3);
  p.guarda(1, 1, "CoMunicipio");
  p.guarda(1, 2, "NoMunicipio");
  // This differs from the accepted header just in the case of its last letters, so the comparison
  // of headers is case-sensitive.
  p.guarda(1, 3, "CoCEP");
  EXPECT_EQ(mensagemDe([&] { TMunicipios::FAnalisa(p); }), msgmunicipio::kCabecalho);
  p.guarda(1, 3, "CoCep");
  p.guarda(2, 1, "34"); // no such state
  p.guarda(3, 1, "3400001");
  p.guarda(3, 2, " LUGAR ");
  p.guarda(5, 1, "3400002"); // after the first blank column A: not read
  // The unknown state 34 does not make the line bad: it is kept with an empty state, which leaves
  // the text ending in "/". The spaces around the name are trimmed.
  EXPECT_EQ(descreve(TMunicipios::FAnalisa(p)), "3:3400001=LUGAR/");
  struct Caso {
    const char* codigo;
    const char* uf;
  };
  for (const Caso& c : {Caso{"11", "RO"}, Caso{"35", "SP"}, Caso{"53", "DF"}, Caso{"34", ""}, Caso{"5", ""}})
    EXPECT_EQ(TMunicipios::FUfDoCodigoIbge(c.codigo), c.uf) << c.codigo;
}

TEST_F(LgMunicipios, ImportacaoRepetidaNaoAcrescentaNada)
{
  // Campinas had another code and a city of its own; Sao Paulo has a city without a code.
  executar("INSERT INTO MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) VALUES ('3509000', 'CAMPINAS', 'SP')");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00007', 'CAMPINAS', 'SP', '3509000')");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00008', 'Sao Paulo', 'SP')");
  const TAnaliseMunicipios a = TMunicipios::FLeArquivo(copia(":/municipios/ibge.xlsx", "ibge.xlsx"));
  QStringList status;
  const TResultadoImportacao r =
    TMunicipios::PGrava(escrita(), a, [&](int linha, const QString& s) { status << QString::number(linha) + " " + s; });
  // Of the six municipalities, Campinas changes from 3509000 to 3509502 and counts as replaced;
  // the other five are new. Its city and Sao Paulo's are updated, which leaves four cities to
  // include.
  EXPECT_EQ(r.incluidos, 5);
  EXPECT_EQ(r.substituidos, 1);
  EXPECT_EQ(r.cidadesIncluidas, 4);
  EXPECT_EQ(r.cidadesAtualizadas, 2);
  EXPECT_EQ(status.first(), "3 3550308 - SAO PAULO");
  EXPECT_EQ(municipios(), "3300100=ANGRA DOS REIS/RJ,3304557=RIO DE JANEIRO/RJ,3399999=SANT'ANA DO CAMPO/RJ,"
                          "3509502=CAMPINAS/SP,3550308=SAO PAULO/SP,3599999=MUNICIPIO DE NOME COMPRIDO DEM/SP");
  // "Sao Paulo" was matched despite its case and keeps its own spelling. New cities are numbered
  // after the highest code, 00008, in the order of the sheet.
  EXPECT_EQ(cidades(), "00007=CAMPINAS/SP/3509502,00008=Sao Paulo/SP/3550308,00009=MUNICIPIO DE NOME COMPRIDO DEM/SP/3599999,"
                       "00010=RIO DE JANEIRO/RJ/3304557,00011=SANT'ANA DO CAMPO/RJ/3399999,00012=ANGRA DOS REIS/RJ/3300100");

  const QString antes = municipios() + cidades();
  // The second run reads the other format, so zero in all four counters also shows that both files
  // lead to the same rows.
  const TResultadoImportacao r2 = TMunicipios::PGrava(escrita(), TMunicipios::FLeArquivo(copia(":/municipios/ibge.xls", "ibge.xls")));
  EXPECT_EQ(r2.incluidos + r2.substituidos + r2.cidadesIncluidas + r2.cidadesAtualizadas, 0);
  EXPECT_EQ(municipios() + cidades(), antes);
}

TEST_F(LgMunicipios, ImportacaoInteiraOuNada)
{
  const TAnaliseMunicipios a = TMunicipios::FLeArquivo(copia(":/municipios/ibge.xls", "ibge.xls"));
  // The helper is given the two tables the import writes and the import itself. The six
  // municipalities counted next show that a complete run went through in the end.
  teste::verificaFalhaEmCadaComando(conexao(), {"MUNICIPIOS", "CIDADES"}, [&] { TMunicipios::PGrava(escrita(), a); });
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MUNICIPIOS").toInt(), 6);
  // An error names the line and leaves nothing behind.
  executar("DELETE FROM MUNICIPIOS");
  executar("DELETE FROM CIDADES");
  TAnaliseMunicipios comErro = a;
  comErro.municipios[3].estado = "RJX"; // wider than the column
  const QString msg = mensagemDe([&] { TMunicipios::PGrava(escrita(), comErro); });
  EXPECT_TRUE(msg.startsWith(msgmunicipio::kErroImportacao + "7  ")) << msg.toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MUNICIPIOS").toInt() + valor("SELECT COUNT(*) FROM CIDADES").toInt(), 0);
}

TEST_F(LgMunicipios, PesquisaPorPrefixo)
{
  TMunicipios::PGrava(escrita(), TMunicipios::FLeArquivo(copia(":/municipios/ibge.xlsx", "ibge.xlsx")));
  // The doubled apostrophe is SQL's way of writing one. This gives the imported name a twin in
  // another state, so the search by name has two results for the state to tell apart.
  executar("INSERT INTO MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) VALUES ('3199999', 'SANT''ANA DO CAMPO', 'MG')");
  TConsulta q(conexao());
  // The same query object serves each search in turn, so nothing from one search may remain in the
  // next.
  const auto resultado = [&](const QString& cod, const QString& nome, const QString& uf) {
    TMunicipios::PPesquisa(q, cod, nome, uf);
    QStringList l;
    for (q.First(); !q.Eof(); q.Next())
      l << q.FieldByName("CODMUNICIPIO").AsString() + "/" + q.FieldByName("ESTADO").AsString();
    return l.join(',');
  };
  struct Caso {
    const char* cod;
    const char* nome;
    const char* uf;
    const char* esperado;
  };
  // Lower case finds names stored in capitals. A percent sign or a piece of SQL is taken as
  // ordinary text, and as no name starts that way the result is empty.
  for (const Caso& c : {Caso{"", "sant'", "", "3199999/MG,3399999/RJ"}, Caso{"", "SANT'A", "RJ", "3399999/RJ"},
                        Caso{"33", "", "", "3300100/RJ,3304557/RJ,3399999/RJ"}, Caso{"", "%", "", ""},
                        Caso{"", "' OR 1=1 --", "", ""}, Caso{"", "", "", ""}}) {
    const QString r = resultado(c.cod, c.nome, c.uf);
    // With no code and no name the search returns the whole table: six imported rows plus the one
    // added here. The rows are counted by their commas, and the expected column is not used.
    if (QString(c.cod).isEmpty() && QString(c.nome).isEmpty()) EXPECT_EQ(r.count(',') + 1, 7);
    else EXPECT_EQ(r, c.esperado) << c.cod << c.nome << c.uf;
  }
}

} // namespace
