// The cell writer packs its workbook at zlib's fastest level by wrapping
// minizip's entry opening; every other libxlsxwriter workbook keeps the
// default level. The level shows in the zip's entry flags (bits 1 and 2:
// 0 normal, 3 fastest).
#include "reporting/planilhas/UCompressaoRapida.h"
#include "reporting/planilhas/ULeitorPlanilha.h"
#include "reporting/planilhas/UPlanilhaCelulas.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

// The compression option bits of the local header of `parte`, -1 if absent.
int cpOpcaoCompressao(const QString& arquivo, const QByteArray& parte)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray b = f.readAll();
  const QByteArray assinatura("PK\x03\x04", 4);
  for (qsizetype i = b.indexOf(assinatura); i >= 0 && i + 30 <= b.size(); i = b.indexOf(assinatura, i + 1)) {
    const auto u16 = [&](qsizetype k) { return int(uchar(b[k])) | (int(uchar(b[k + 1])) << 8); };
    if (b.mid(i + 30, u16(i + 26)) == parte) return (u16(i + 6) >> 1) & 3;
  }
  return -1;
}

// A workbook written straight through libxlsxwriter.
void cpGravaDireto(const QString& arquivo)
{
  lxw_workbook* livro = workbook_new(QFile::encodeName(arquivo).constData());
  lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
  for (lxw_row_t r = 0; r < 200; ++r) worksheet_write_string(folha, r, 0, "CONTEUDO REPETIDO", nullptr);
  ASSERT_EQ(LXW_NO_ERROR, workbook_close(livro));
}

} // namespace

TEST(CompressaoPlanilha, CelulasGravadasNoNivelMaisRapidoELidasDeVolta)
{
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("celulas.xlsx");
  TPlanilhaCelulas p;
  for (int r = 1; r <= 500; ++r) {
    p.PTexto(r, 1, QStringLiteral("LINHA %1").arg(r));
    p.PNumero(r, 2, r * 1.5);
  }
  p.PGrava(arquivo);
  EXPECT_EQ(3, cpOpcaoCompressao(arquivo, "xl/worksheets/sheet1.xml"));
  EXPECT_FALSE(TCompressaoRapida::FAtiva()) << "in effect only while the workbook is packed";
  const TPlanilhaLida lida = TLeitorPlanilha::FLe(arquivo, 2);
  EXPECT_EQ(500, lida.ultimaLinha());
  EXPECT_EQ("LINHA 500", lida.celula(500, 1));
  EXPECT_EQ(TLeitorPlanilha::FTextoNumero(750), lida.celula(500, 2));
}

TEST(CompressaoPlanilha, OutrasPastasDeTrabalhoNoNivelPadrao)
{
  QTemporaryDir pasta;
  const QString normal = pasta.filePath("normal.xlsx"), rapida = pasta.filePath("rapida.xlsx");
  cpGravaDireto(normal);
  EXPECT_EQ(0, cpOpcaoCompressao(normal, "xl/worksheets/sheet1.xml"));
  {
    TCompressaoRapida fora;
    {
      TCompressaoRapida dentro;
    }
    EXPECT_TRUE(TCompressaoRapida::FAtiva()) << "the inner one leaves the outer in effect";
    cpGravaDireto(rapida);
  }
  EXPECT_FALSE(TCompressaoRapida::FAtiva());
  EXPECT_EQ(3, cpOpcaoCompressao(rapida, "xl/worksheets/sheet1.xml"));
}
