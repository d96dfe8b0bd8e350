/*
 * Writes the cells to a hidden temporary file in the destination's folder and renames it to the
 * final name once libxlsxwriter has closed the workbook without error. gtVerifica turns library
 * errors into exceptions, and a failure after the temporary file exists removes it before the
 * exception leaves PGrava.
 */
#include "reporting/planilhas/UGravaPlanilhaTexto.h"
#include "core/base/UExcecao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace {
void gtVerifica(lxw_error erro)
{
  if (erro != LXW_NO_ERROR)
    throw EErro(QStringLiteral("Falha ao gerar a planilha: ") + QString::fromUtf8(lxw_strerror(erro)));
}
} // namespace

void TGravaPlanilhaTexto::PGrava(const QString& caminho) const
{
  const QFileInfo destino(caminho);
  QString temporario;
  {
    QTemporaryFile t(destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QStringLiteral(".XXXXXX"));
    if (!t.open()) throw EErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
    temporario = t.fileName();
    // Keeps the empty file when t goes out of scope, so its unique name stays taken until the
    // workbook is written there.
    t.setAutoRemove(false);
  }
  const auto apaga = [&] { QFile::remove(temporario); };
  lxw_workbook* livro = workbook_new(QFile::encodeName(temporario).constData());
  if (!livro) {
    apaga();
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
  }
  try {
    lxw_worksheet* folha = workbook_add_worksheet(livro, NomePlanilha.toUtf8().constData());
    if (!folha) throw EErro(QStringLiteral("Falha ao gerar a planilha."));
    lxw_format* texto = workbook_add_format(livro);
    format_set_num_format(texto, "@");
    for (int c = 1; c <= Colunas; ++c)
      gtVerifica(worksheet_set_column(folha, lxw_col_t(c - 1), lxw_col_t(c - 1), Larguras.value(c, LXW_DEF_COL_WIDTH),
                                      texto));
    // Keys count from 1 and the library from 0, so (1, 1) is cell A1.
    for (auto it = Celulas.cbegin(); it != Celulas.cend(); ++it)
      gtVerifica(worksheet_write_string(folha, lxw_row_t(it.key().first - 1), lxw_col_t(it.key().second - 1),
                                        it.value().toUtf8().constData(), texto));
    if (LinhasCongeladas > 0) worksheet_freeze_panes(folha, lxw_row_t(LinhasCongeladas), 0);
  } catch (...) {
    // Closing also frees livro, so it is needed after a failure too.
    workbook_close(livro);
    apaga();
    throw;
  }
  // The library assembles the file here, so a full disk may show only now.
  const lxw_error fim = workbook_close(livro);
  if (fim != LXW_NO_ERROR) {
    apaga();
    gtVerifica(fim);
  }
  // Both names share a folder, so the rename replaces an existing file in one step.
  if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(caminho).constData()) != 0) {
    apaga();
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
  }
}
