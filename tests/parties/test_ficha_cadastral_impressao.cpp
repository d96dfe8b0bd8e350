// "FICHA DO CLIENTE" printed to PDF and read back as text (pdftotext): the
// file's data, the customer's credit limit with thousands separators, the
// cities, the references; a page with the header alone when no file matches.
#include "UApoioCadastros.h"
#include "parties/fichacadastral/URelFichaCadastral.h"
#include "core/bd/UConexoesPrograma.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class ImpressaoFichaCadastral : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')");
    // The values seeded here reach the printout from the customer, not from the file: both header
    // dates, ISENTO, the home page and the limit, where 1234.56 must come out as 1.234,56.
    executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, DT_CADASTRO, DT_VALCAD, LIMITECREDITO, INSCEST, HOMEPAGE) "
             "values ('00000009', 'ANA', '11144477735', '2020-03-01', '2026-03-01', 1234.56, 'ISENTO', 'ana.com.br')");
    // The customer is ANA and the file says ANA D'AVILA, so the printed name shows which table it
    // came from. The doubled quote is SQL escaping for one apostrophe, and 2500.5 must be padded
    // to 2.500,50.
    executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI, DATANASCIMENTOCLI, ENDERECORESCLI, "
             "NUMERORESCLI, BAIRRORESCLI, CODCIDADERESCLI, UFRESCLI, CEPRESCLI, NOMEMAECLI, NOMEPAICLI, RGCLI, "
             "NOMEEMP, ENDERECOEMP, CODCIDADEEMP, UFEMP, CARGOFUNCAOCLI, RENDACLI, OUTRASRENDASCLI, EMAILCLI, "
             "NOMEREF1, TELEFONEREF1, REFCOMERCIAL2, OBSERVACAO) values ('00000009', 1, 'ANA D''AVILA', '11144477735', "
             "'1980-05-17', 'RUA UM', '12', 'CENTRO', '03509', 'SP', '13045210', 'MARIA', 'JOSE', 'MG123', 'FABRICA', "
             "'AV DOIS', '99999', 'MG', 'TORNEIRA', 2500.5, 12345.67, 'ana@x.com.br', 'REF UM', '1930001111', "
             "'LOJA B', 'Boa pagadora')");
  }
  // The PDF of the customer code and CPF as text.
  QString textoDaFicha(const QString& codigo, const QString& cpf)
  {
    // Company, user and phones are handed over by the caller; only the lines are read from the
    // database, by customer code and CPF.
    TDadosRelFichaCadastral d;
    d.empresa = "LOJA MODELO";
    d.usuario = "ADMIN";
    d.telefone = "(19)3333-4444";
    d.celular = "(19)98888-7777";
    d.foneEmpresa = "(19)3232-1010";
    d.linhas = TRelFichaCadastral::FLinhas(TConexoesPrograma::get()->CnOrvalis(), codigo, cpf);
    // The name is fixed and relative to the working directory, so each call reuses the same path.
    const QString pdf = QDir::current().filePath("ficha.pdf");
    // Failures come back as marker texts because a fatal gtest assertion cannot be used in a
    // function that returns a value.
    if (!TRelFichaCadastral::FGravaPdf(d, pdf)) return "<sem pdf>";
    const QString programa = QStandardPaths::findExecutable("pdftotext");
    if (programa.isEmpty()) return "<sem pdftotext>";
    QProcess p;
    // The final "-" sends the text to standard output, and -layout keeps the columns of a printed
    // line side by side.
    p.start(programa, {"-layout", pdf, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

TEST_F(ImpressaoFichaCadastral, FichaEmPdf)
{
  const QString t = textoDaFicha("00000009", "11144477735");
  ASSERT_NE(t, "<sem pdftotext>");
  for (const char* esperado :
       {"LOJA MODELO", "FICHA DO CLIENTE", "Usuário:", "ADMIN", "CLIENTE DESDE :", "01/03/2020", "RENOVAR :",
        "01/03/2026", "00000009", "ANA D'AVILA", "17/05/1980", "RUA UM", "CENTRO", "CAMPINAS / SP", "13045210",
        "(19)3333-4444", "(19)98888-7777", "MARIA", "JOSE", "11144477735", "ISENTO", "MG123", "FABRICA",
        "(19)3232-1010", "AV DOIS", "TORNEIRA", "2.500,50", "12.345,67", "CRÉDITO", "1.234,56", "ana@x.com.br",
        "ana.com.br", "Boa pagadora", "Assinatura ____", "Assumo inteira responsabilidade", "REFÊRENCIAS PESSOAIS",
        "REF UM", "1930001111", "REFÊRENCIAS COMERCIAIS", "LOJA B"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
  // The employer's city is not registered: its line is empty.
  EXPECT_FALSE(t.contains(" / MG"));
  // pdftotext ends each page with a form feed, so one form feed means one page.
  EXPECT_EQ(t.count("\f"), 1) << "uma página";
}

TEST_F(ImpressaoFichaCadastral, SemFichaSaiSoOCabecalho)
{
  // The customer exists in both runs, but neither value equals a stored CPF. The quotes in the
  // second are part of the value compared, so it must select no file either.
  for (const QString& cpf : {QString(), QString("' or '1'='1")}) {
    SCOPED_TRACE(cpf.toStdString());
    const QString t = textoDaFicha("00000009", cpf);
    ASSERT_NE(t, "<sem pdftotext>");
    for (const char* esperado : {"LOJA MODELO", "FICHA DO CLIENTE", "ADMIN", "CLIENTE DESDE :", "RENOVAR :"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // The comparison is case-sensitive. 01/03/2020 is the customer's own date, so its absence
    // shows that the header prints its labels without customer data when no file is found.
    for (const char* ausente : {"NOME", "ANA", "Assinatura", "01/03/2020", "REFÊRENCIAS"})
      EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
  }
}

} // namespace
