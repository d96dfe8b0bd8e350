// The printed NFS-e read back from its PDF (pdftotext, pdfinfo): the general
// form with the service description, due dates, withheld values and amount
// in words, the cancellation stamp and the state registrations of one city
// only; provider 1's form on its 8.5 x 13 in page when printing, the general
// form for the file whatever the provider.
#include "UNFSeTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "fiscal/nfse/UDesenhoNFSe.h"
#include "fiscal/nfse/UServicoNFSe.h"
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using L = TDesenhistaNFSe::TLayout;

// What a poppler tool writes on its output ("" when it is missing).
QString dnt_executa(const char* programa, const QStringList& argumentos)
{
  QProcess p;
  p.start(QString::fromLatin1(programa), argumentos);
  // A run past 60 seconds also gives an empty text, and neither the exit code nor the error output
  // is looked at. An absence check passes on an empty text, so each one in these tests stands
  // beside a check that some text is present.
  return p.waitForFinished(60000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// The program's designer, its preview replaced by a PDF file of what it would show.
class dnt_Desenhista : public nfse::TDesenhistaLayoutNFSe {
public:
  explicit dnt_Desenhista(QString arquivo) : m_arquivo(std::move(arquivo)) {}
  // Counts the previews asked for, so a test can tell a second preview, or none, from a file left
  // on disk.
  int previas = 0;

protected:
  void PVisualiza(const relatorio::TMotorLayout& motor, const relatorio::TLayoutRelatorio& desenho) override
  {
    ++previas;
    QPdfWriter pdf(m_arquivo);
    // The page takes the form's own paper and orientation with no margins, so the size pdfinfo
    // reports is that of the form. It has to be set before the drawing starts, since a later
    // change would not reach the first page.
    pdf.setPageLayout(QPageLayout(QPageSize(desenho.papel), desenho.orientacao, QMarginsF(0, 0, 0, 0)));
    pdf.setResolution(300);
    motor.desenha(&pdf);
  }

private:
  QString m_arquivo;
};

// Each test gets one invoice with two service items, two due dates and a state registration. Two
// paths lead to a text to check: pdf() asks for the file directly, while impressa() goes through
// the preview that the replaced designer writes to previa.pdf.
class DesenhoNFSe : public TesteNFSe {
protected:
  void SetUp() override
  {
    TesteNFSe::SetUp();
    roteiro = TRoteiroMensagens::instalar();
    // The fixture keeps its own pointer to the designer it hands over, to read the preview count
    // afterwards. The path has to match the one impressa() reads.
    real = std::make_shared<dnt_Desenhista>(pasta.filePath(QStringLiteral("previa.pdf")));
    TDmImprimeNFSe::definirDesenhista(real);
    // The line break inside the description is expected on paper as " /// ", giving "Linha ///
    // Dois".
    item(1, QStringLiteral("000002"), 2, 10, QStringLiteral("Linha\r\nDois"));
    item(2, QStringLiteral("000002"), 3, 0, QStringLiteral("Outra"));
    receber(QStringLiteral("1"), QStringLiteral("VP000010"), QDate(2026, 4, 10), 500.25);
    receber(QStringLiteral("2"), QStringLiteral("VP000010"), QDate(2026, 5, 10), 1700.25);
    executar(QStringLiteral("UPDATE FILIAIS SET INSCEST = '0012345' WHERE CODEMPRESA = '01'"));
  }
  void paranfse(int prefeitura)
  {
    // The old row goes first, so a test can switch provider several times and still have a single
    // row of parameters.
    executar(QStringLiteral("DELETE FROM PARANFSE"));
    inserir(QStringLiteral("PARANFSE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                         {QStringLiteral("DIRETORIOTEMP"), QStringLiteral("tmp")},
                                         {QStringLiteral("PORTALFISCAL"), QStringLiteral("https://portal.exemplo/nfse")},
                                         {QStringLiteral("PREFEITURA"), prefeitura}});
  }
  QString pdf()
  {
    const QString arquivo = pasta.filePath(QStringLiteral("nota.pdf"));
    // Without this, a call that writes nothing would be judged by the file of the call before it.
    QFile::remove(arquivo);
    TDmImprimeNFSe(conexao()).PGerarPDFNFSe(QStringLiteral("01"), QStringLiteral("555"), QStringLiteral("123"),
                                            QStringLiteral("1"), arquivo);
    return texto(arquivo);
  }
  QString impressa()
  {
    QFile::remove(pasta.filePath(QStringLiteral("previa.pdf")));
    TDmImprimeNFSe(conexao()).PImprimirNFSe(QStringLiteral("01"), {}, QStringLiteral("555"), QStringLiteral("123"),
                                            QStringLiteral("1"));
    return texto(pasta.filePath(QStringLiteral("previa.pdf")));
  }
  static QString texto(const QString& arquivo)
  {
    // The raw mode keeps the text in the order it was drawn, so a label is followed by its value
    // and the last words drawn end the text. The final dash sends the result to standard output.
    return dnt_executa("pdftotext", {QStringLiteral("-raw"), arquivo, QStringLiteral("-")});
  }
  QString tamanhoPagina(const QString& arquivo)
  {
    for (const QString& l : dnt_executa("pdfinfo", {arquivo}).split(u'\n'))
      if (l.startsWith(QLatin1String("Page size:"))) return l.mid(10).trimmed().section(u' ', 0, 2);
    return {};
  }

  QTemporaryDir pasta;
  std::shared_ptr<TRoteiroMensagens> roteiro;
  std::shared_ptr<dnt_Desenhista> real;
};

TEST_F(DesenhoNFSe, FormaGeralComDescricaoVencimentosRetencoesEExtenso)
{
  paranfse(0);
  const QString t = pdf();
  // The withheld values are one string, so their order and pairing are checked too. The figures
  // agree: 6,50 + 23,50 + 15,00 + 20,00 = 65,00, and with the ISS of 25,00 they take 1.290,50 down
  // to 1.200,50.
  for (const char* esperado :
       {"NFS-e - NOTA FISCAL DE SERVIÇO ELETRÔNICA", "555", "AB-12", "FILIAL UM LTDA", "00000001 - CLIENTE UM",
        "Linha /// Dois", "10/04/2026 - R$500,25; 10/05/2026 - R$1.700,25",
        "UM MIL E DUZENTOS REAIS E CINQUENTA CENTAVOS", "R$ 1.290,50", "R$ 1.200,50", "(x) Alíquota: 2,00", "R$ 65,00",
        "Vlr.Retido PIS\n6,50\nVlr.Retido COFINS\n23,50\nVlr.Retido CSLL\n0,00\nVlr.Retido IRRF\n15,00\nVlr.Retido INSS\n20,00\nVlr.Retido ISS\n25,00", "Inscrição Estadual", "0012345", "https://portal.exemplo/nfse"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QLatin1String("CANCELADO")));
  EXPECT_FALSE(t.contains(QLatin1String("PREFEITURA DO MUNIC")));
  // A4 in points, at 72 to the inch.
  EXPECT_EQ(tamanhoPagina(pasta.filePath(QStringLiteral("nota.pdf"))), QStringLiteral("595 x 842"));

  // Cancelled: the stamp; a branch outside that city: no state registrations.
  executar(QStringLiteral("UPDATE NFSAIDC SET CANCELADO = 'S'"));
  executar(QStringLiteral("UPDATE CIDADES SET CIDADE = 'PARACATU' WHERE CODCIDADE = '00001'"));
  const QString c = pdf();
  EXPECT_TRUE(c.contains(QLatin1String("CANCELADO"))) << c.toStdString();
  EXPECT_FALSE(c.contains(QString::fromUtf8("Inscrição Estadual"))) << c.toStdString();
  // The number is still in the branch's row, so its absence shows the form left it out, not only
  // the label.
  EXPECT_FALSE(c.contains(QLatin1String("0012345")));
}

TEST_F(DesenhoNFSe, ImpressaoPorPrefeituraEOArquivoSempreNaFormaGeral)
{
  // Provider 1: its own form on 8.5 x 13 in.
  paranfse(1);
  const QString sp = impressa();
  EXPECT_EQ(real->previas, 1);
  for (const char* esperado :
       {"PREFEITURA DO MUNICÍPIO DE SÃO PAULO", "NOTA FISCAL DE SERVIÇO ELETRÔNICA - NFS-e", "DISCRIMINAÇÃO DOS SERVIÇOS",
        "Linha /// Dois", "10/04/2026 - R$500,25", "VALOR TOTAL DA NOTA = R$ 1.200,50", "20260302i12345678000199",
        "00000001 - CLIENTE UM"})
    EXPECT_TRUE(sp.contains(QString::fromUtf8(esperado))) << esperado << "\n" << sp.toStdString();
  // 8.5 x 72 = 612 and 13 x 72 = 936 points.
  EXPECT_EQ(tamanhoPagina(pasta.filePath(QStringLiteral("previa.pdf"))), QStringLiteral("612 x 936"));
  // The file is always the general form.
  const QString arquivo = pdf();
  EXPECT_TRUE(arquivo.contains(QString::fromUtf8("NFS-e - NOTA FISCAL DE SERVIÇO ELETRÔNICA"))) << arquivo.toStdString();
  EXPECT_FALSE(arquivo.contains(QLatin1String("PREFEITURA DO MUNIC")));

  // Provider 3: the general form, the service list flag "N" at its foot.
  paranfse(3);
  const QString geral = impressa();
  // One more than after provider 1, so writing the file in between opened no preview.
  EXPECT_EQ(real->previas, 2);
  EXPECT_TRUE(geral.contains(QString::fromUtf8("NFS-e - NOTA FISCAL DE SERVIÇO ELETRÔNICA")));
  // The flags are the last text drawn, which is why the end of the text is compared: "N S" here,
  // "S S" with provider 0.
  EXPECT_TRUE(geral.trimmed().endsWith(QLatin1String("N S"))) << geral.toStdString();
  paranfse(0);
  EXPECT_TRUE(impressa().trimmed().endsWith(QLatin1String("S S")));

  // Nothing found: no preview.
  TDmImprimeNFSe(conexao()).PImprimirNFSe(QStringLiteral("01"), {}, QStringLiteral("999"), QStringLiteral("123"),
                                          QStringLiteral("1"));
  // The three are those of providers 1, 3 and 0; the unknown number adds none.
  EXPECT_EQ(real->previas, 3);
}

// The reprint from the customer history opens the preview of the program's
// designer: its caption, maximised, and the page of the provider's form; or
// no preview at all, with the box the case gives.
TEST_F(DesenhoNFSe, PreviaEstadosPelaReimpressao)
{
  // An empty list means no preview may open, and an empty caixa means no message box text.
  struct Caso {
    const char* nome;
    int prefeitura;
    const char* filial;
    const char* numeroNFSe;
    QStringList previas;
    QString caixa;
  };
  const QString titulo = QString::fromUtf8("'Nota Fiscal de Serviço Eletrônica' maximizada ");
  // Sizes are in whole millimetres: 8.5 in is 215.9, rounded to 216, and 13 in is 330.2, rounded
  // to 330.
  const Caso casos[] = {
    {"Geral", 0, "01", "555", {titulo + QStringLiteral("210x297")}, {}},
    {"Prefeitura1", 1, "01", "555", {titulo + QStringLiteral("216x330")}, {}},
    {"Prefeitura3", 3, "01", "555", {titulo + QStringLiteral("210x297")}, {}},
    {"NadaEncontrado", 0, "01", "999", {}, {}},
    {"SemFilial", 0, "", "555", {}, QString::fromUtf8("Código da Filial não informado!")},
  };
  // The history reads through the program's connection.
  TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
  PRegistraServicoNFSe();
  TServicoDocumentosFiscais* servico = TServicoDocumentosFiscais::atual();
  ASSERT_TRUE(servico);
  // Puts the program's designer in place of the PDF one from SetUp, since the real preview dialog
  // is under test here.
  TDmImprimeNFSe::definirDesenhista(std::make_shared<nfse::TDesenhistaLayoutNFSe>());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    paranfse(c.prefeitura);
    roteiro = TRoteiroMensagens::instalar();
    QStringList previas;
    // Stands in for running the dialog, so nothing waits for a user. It holds a reference to this
    // round's list and is therefore set again in each round.
    TExecutorModal::setExecutor([&](QDialog* d) {
      auto* previa = qobject_cast<QPrintPreviewDialog*>(d);
      // Other dialogs are closed unrecorded.
      if (!previa) return 0;
      const QSizeF mm = previa->printer()->pageLayout().pageSize().size(QPageSize::Millimeter);
      previas << QStringLiteral("'%1' %2 %3x%4")
                   .arg(previa->windowTitle(),
                        previa->windowState().testFlag(Qt::WindowMaximized) ? QStringLiteral("maximizada")
                                                                            : QStringLiteral("normal"))
                   .arg(qRound(mm.width()))
                   .arg(qRound(mm.height()));
      return 0;
    });
    servico->PImprimeNFSe(QString::fromLatin1(c.filial), QStringLiteral("1"), QStringLiteral("123"),
                          QString::fromLatin1(c.numeroNFSe));
    // Comparing the whole list also catches a preview opened twice.
    EXPECT_EQ(previas, c.previas);
    EXPECT_EQ(roteiro->ultimoTexto(), c.caixa);
  }
  // The executor, the service and the connections are shared by the whole process, so they are put
  // back for later tests; the executor also refers to a list that no longer exists.
  TExecutorModal::PRestaura();
  TServicoDocumentosFiscais::definir(nullptr);
  TConexoesPrograma::get()->desconectarTodas();
}

} // namespace
