// The binary workbook (BIFF, .xls) side of the reader, through libfreexl.
// The sheet's declared size is checked on a metadata-only opening before the
// full opening allocates its cells.
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <freexl.h>

namespace {

[[noreturn]] void lxFalha(const QString& texto) { throw ELeituraPlanilha(texto); }

class TLxLivro {
public:
  TLxLivro(const QString& caminho, bool soInformacao)
  {
    const QByteArray nome = QFile::encodeName(caminho);
    const int r = soInformacao ? freexl_open_info(nome.constData(), &m_livro) : freexl_open(nome.constData(), &m_livro);
    if (r != FREEXL_OK) {
      fecha();
      lxFalha(QStringLiteral("Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."));
    }
  }
  ~TLxLivro() { fecha(); }
  TLxLivro(const TLxLivro&) = delete;
  TLxLivro& operator=(const TLxLivro&) = delete;
  const void* livro() const { return m_livro; }

private:
  void fecha()
  {
    if (m_livro) freexl_close(m_livro);
    m_livro = nullptr;
  }
  const void* m_livro = nullptr;
};

void lxDimensoes(const void* livro, unsigned int& linhas, unsigned short& colunas)
{
  unsigned int folhas = 0;
  if (freexl_get_info(livro, FREEXL_BIFF_SHEET_COUNT, &folhas) != FREEXL_OK || folhas == 0)
    lxFalha(QStringLiteral("A pasta de trabalho não possui planilhas."));
  if (freexl_select_active_worksheet(livro, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(livro, &linhas, &colunas) != FREEXL_OK)
    lxFalha(QStringLiteral("Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."));
}

QString lxTextoData(const char* texto, int tipo)
{
  const QString t = QString::fromUtf8(texto);
  if (tipo == FREEXL_CELL_TIME) return t;
  if (tipo == FREEXL_CELL_DATE) {
    const QDate d = QDate::fromString(t, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
  }
  const QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!d.isValid()) return t;
  if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("dd/MM/yyyy"));
  return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

TPlanilhaLida TLeitorPlanilha::FLeXls(const QString& caminho, int colunasGuardadas, const TLimitesPlanilha& lim)
{
  if (QFileInfo(caminho).size() > lim.maxBytesArquivo)
    lxFalha(QStringLiteral("O arquivo excede o tamanho permitido para uma planilha."));
  unsigned int linhas = 0;
  unsigned short colunas = 0;
  {
    TLxLivro info(caminho, true);
    lxDimensoes(info.livro(), linhas, colunas);
  }
  if (qint64(linhas) > qint64(lim.maxLinhas) + 1 || int(colunas) > lim.maxColunas)
    lxFalha(QStringLiteral("A planilha excede o tamanho permitido (%1 linhas, %2 colunas).").arg(linhas).arg(colunas));
  TLxLivro livro(caminho, false);
  unsigned int linhasLidas = 0;
  unsigned short colunasLidas = 0;
  lxDimensoes(livro.livro(), linhasLidas, colunasLidas);
  if (linhasLidas != linhas || colunasLidas != colunas)
    lxFalha(QStringLiteral("Não foi possível ler a planilha (arquivo .xls inválido ou não suportado)."));

  TPlanilhaLida r;
  r.defineColunasGuardadas(std::clamp(colunasGuardadas, 0, lim.maxColunas));
  for (unsigned int l = 0; l < linhas; ++l) {
    for (unsigned short c = 0; c < colunas; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(livro.livro(), l, c, &v) != FREEXL_OK) continue;
      QString texto;
      switch (v.type) {
      case FREEXL_CELL_INT: texto = QString::number(v.value.int_value); break;
      case FREEXL_CELL_DOUBLE: texto = FTextoNumero(v.value.double_value); break;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
        if (v.value.text_value) {
          texto = QString::fromUtf8(v.value.text_value);
          if (texto.size() > lim.maxCaracteresCelula)
            lxFalha(QStringLiteral("Uma célula da planilha excede o tamanho permitido."));
        }
        break;
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME:
        if (v.value.text_value) texto = lxTextoData(v.value.text_value, v.type);
        break;
      default: break;
      }
      if (texto.isEmpty()) continue;
      if (int(l) + 1 > lim.maxLinhas) lxFalha(QStringLiteral("A planilha possui mais de %1 linhas.").arg(lim.maxLinhas));
      r.guarda(int(l) + 1, int(c) + 1, texto);
    }
  }
  return r;
}
