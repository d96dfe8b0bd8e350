/*
 * Collects cells in memory and writes them as a one-sheet .xlsx through libxlsxwriter. The setters
 * end in grava, which files each value under its row together with an index into a shared list of
 * looks. PGrava then walks the rows in ascending order, turns a look into a workbook format when a
 * cell first needs it, and renames the finished temporary file over the target. Writing leaves the
 * stored cells untouched, so the same object can be written again or extended.
 */
#include "reporting/planilhas/UPlanilhaCelulas.h"
#include "reporting/planilhas/UCompressaoRapida.h"
#include "core/base/UExcecao.h"
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

// The last row a sheet holds.
constexpr int kPcLinhasFolha = 1048576;

// Throws, so inside PGrava's try block a failed write reaches the cleanup there; after the
// workbook is closed the caller must remove the temporary file first.
void pcVerifica(lxw_error erro)
{
  if (erro != LXW_NO_ERROR)
    throw EErro(QStringLiteral("Falha ao gerar a planilha: ") + QString::fromUtf8(lxw_strerror(erro)));
}

QString pcNaoGravou(const QString& caminho) { return QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho); }

} // namespace

int TPlanilhaCelulas::indiceFormato(const TFormatoCelula& formato)
{
  // Neighbouring cells with the same look skip the linear search below, which compares whole
  // formats.
  if (m_ultimoFormato >= 0 && m_formatos.at(m_ultimoFormato) == formato) return m_ultimoFormato;
  qsizetype i = m_formatos.indexOf(formato);
  if (i < 0) {
    m_formatos.append(formato);
    i = m_formatos.size() - 1;
  }
  m_ultimoFormato = int(i);
  return m_ultimoFormato;
}

void TPlanilhaCelulas::grava(int linha, int coluna, TValor&& valor, const TFormatoCelula& formato)
{
  // Positions below 1 are dropped silently, which is also how an unreadable address ends, since
  // FEndereco returns (0, 0) for it.
  if (linha < 1 || coluna < 1) return;
  const int f = indiceFormato(formato);
  // m_linhas is resized up to the row number, so a stray cell at row 2,000,000,000 would allocate
  // that many vectors. Such rows go to the map instead and are passed to the library only when
  // writing.
  if (linha > kPcLinhasFolha) {
    m_alemDoLimite[{linha, coluna}] = TCelulaLinha{coluna, f, std::move(valor)};
    return;
  }
  if (m_linhas.size() < size_t(linha)) m_linhas.resize(size_t(linha));
  std::vector<TCelulaLinha>& l = m_linhas[size_t(linha - 1)];
  if (l.empty()) l.reserve(10);
  if (l.empty() || l.back().Coluna < coluna) {
    l.push_back(TCelulaLinha{coluna, f, std::move(valor)});
    return;
  }
  // The last stored column is at least `coluna` here, so the scan stops before the end. With
  // columns 1, 3 and 7 stored, writing 5 stops at 7 and inserts before it, while writing 3
  // replaces value and look.
  auto it = l.begin();
  while (it->Coluna < coluna) ++it;
  if (it->Coluna == coluna) {
    it->Formato = f;
    it->Valor = std::move(valor);
  } else {
    l.insert(it, TCelulaLinha{coluna, f, std::move(valor)});
  }
}

void TPlanilhaCelulas::PTexto(int linha, int coluna, const QString& texto, const TFormatoCelula& formato)
{
  grava(linha, coluna, TValor(texto), formato);
}

void TPlanilhaCelulas::PNumero(int linha, int coluna, double valor, const TFormatoCelula& formato)
{
  grava(linha, coluna, TValor(valor), formato);
}

void TPlanilhaCelulas::PTexto(const QString& endereco, const QString& texto, const TFormatoCelula& formato)
{
  const auto e = FEndereco(endereco);
  PTexto(e.first, e.second, texto, formato);
}

void TPlanilhaCelulas::PNumero(const QString& endereco, double valor, const TFormatoCelula& formato)
{
  const auto e = FEndereco(endereco);
  PNumero(e.first, e.second, valor, formato);
}

int TPlanilhaCelulas::UltimaLinha() const
{
  // The map is sorted by row and then column, and its rows all lie past those in m_linhas, so its
  // last key wins.
  if (!m_alemDoLimite.isEmpty()) return m_alemDoLimite.lastKey().first;
  for (size_t r = m_linhas.size(); r > 0; --r)
    if (!m_linhas[r - 1].empty()) return int(r);
  return 0;
}

QPair<int, int> TPlanilhaCelulas::FEndereco(const QString& endereco)
{
  static const QRegularExpression re(QStringLiteral("^([A-Z]{1,3})([1-9][0-9]{0,6})$"));
  const auto m = re.match(endereco.trimmed().toUpper());
  if (!m.hasMatch()) return {0, 0};
  int coluna = 0;
  // Base 26 with digits 1 to 26: "AB" gives 1 * 26 + 2 = 28, and "XFD" gives 16384, the last
  // column allowed. Three letters reach 18278 at most, so the sum cannot overflow.
  for (QChar c : m.captured(1)) coluna = coluna * 26 + (c.unicode() - 'A' + 1);
  if (coluna > 16384) return {0, 0};
  return {m.captured(2).toInt(), coluna};
}

void TPlanilhaCelulas::PGrava(const QString& caminho) const
{
  const QFileInfo destino(caminho);
  QString temporario;
  {
    // The temporary file sits in the target's own folder because a rename cannot cross file
    // systems. Auto-removal is turned off so that the file outlives this block and the library can
    // reopen it by name.
    QTemporaryFile t(destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QStringLiteral(".XXXXXX"));
    if (!t.open()) throw EErro(pcNaoGravou(caminho));
    temporario = t.fileName();
    t.setAutoRemove(false);
  }
  const auto apaga = [&] { QFile::remove(temporario); };
  // The cells go out in row order, so each row is written as soon as the
  // next one starts instead of the whole sheet being held in memory.
  lxw_workbook_options opcoes{};
  opcoes.constant_memory = LXW_TRUE;
  lxw_workbook* livro = workbook_new_opt(QFile::encodeName(temporario).constData(), &opcoes);
  if (!livro) {
    apaga();
    throw EErro(pcNaoGravou(caminho));
  }
  try {
    lxw_worksheet* folha = workbook_add_worksheet(livro, NomePlanilha.toUtf8().constData());
    // The library returns null for a sheet name it rejects, such as one longer than 31 characters.
    if (!folha) throw EErro(QStringLiteral("Falha ao gerar a planilha."));
    // One workbook format per distinct look, added as the cells first use it.
    std::vector<lxw_format*> formatos(size_t(m_formatos.size()), nullptr);
    // Tells a look already resolved from one not yet seen; a null pointer alone cannot, because
    // the default look resolves to null.
    std::vector<char> criado(size_t(m_formatos.size()), 0);
    const auto formato = [&](int i) -> lxw_format* {
      if (criado[size_t(i)]) return formatos[size_t(i)];
      criado[size_t(i)] = 1;
      const TFormatoCelula& f = m_formatos.at(i);
      if (f == TFormatoCelula{}) return nullptr;
      lxw_format* x = workbook_add_format(livro);
      if (!f.Fonte.isEmpty()) format_set_font_name(x, f.Fonte.toUtf8().constData());
      if (f.Tamanho > 0) format_set_font_size(x, f.Tamanho);
      if (f.Negrito) format_set_bold(x);
      if (f.Italico) format_set_italic(x);
      if (f.Sublinhado) format_set_underline(x, LXW_UNDERLINE_SINGLE);
      switch (f.Alinhamento) {
      case TFormatoCelula::Esquerda: format_set_align(x, LXW_ALIGN_LEFT); break;
      case TFormatoCelula::Centro: format_set_align(x, LXW_ALIGN_CENTER); break;
      case TFormatoCelula::Direita: format_set_align(x, LXW_ALIGN_RIGHT); break;
      case TFormatoCelula::Geral: break;
      }
      if (!f.FormatoNumero.isEmpty()) format_set_num_format(x, f.FormatoNumero.toUtf8().constData());
      formatos[size_t(i)] = x;
      return x;
    };
    // Texts in plain ASCII (most of them) go through one buffer; others are
    // converted to UTF-8 as they come.
    std::vector<char> ascii;
    const auto celula = [&](lxw_row_t l, const TCelulaLinha& cel) {
      const lxw_col_t c = lxw_col_t(cel.Coluna - 1);
      lxw_format* f = formato(cel.Formato);
      if (const auto* t = std::get_if<QString>(&cel.Valor)) {
        const qsizetype n = t->size();
        const QChar* u = t->constData();
        // One extra place for the terminator. The buffer is reused from cell to cell, and ASCII
        // characters have the same bytes in UTF-8, so no conversion is needed.
        ascii.resize(size_t(n) + 1);
        bool simples = true;
        for (qsizetype k = 0; k < n && simples; ++k) {
          const char16_t x = u[k].unicode();
          simples = x != 0 && x < 0x80;
          ascii[size_t(k)] = char(x);
        }
        if (simples) {
          ascii[size_t(n)] = '\0';
          pcVerifica(worksheet_write_string(folha, l, c, ascii.data(), f));
        } else {
          pcVerifica(worksheet_write_string(folha, l, c, t->toUtf8().constData(), f));
        }
      } else {
        pcVerifica(worksheet_write_number(folha, l, c, std::get<double>(cel.Valor), f));
      }
    };
    // The order matters: in constant_memory mode the library cannot return to a row it has already
    // flushed. The map comes last because its rows are all higher.
    for (size_t r = 0; r < m_linhas.size(); ++r)
      for (const TCelulaLinha& c : m_linhas[r]) celula(lxw_row_t(r), c);
    for (auto it = m_alemDoLimite.cbegin(); it != m_alemDoLimite.cend(); ++it) celula(lxw_row_t(it.key().first - 1), it.value());
  } catch (...) {
    // Closing is what frees the workbook. Its result is ignored because the exception in flight
    // already carries the cause.
    workbook_close(livro);
    apaga();
    throw;
  }
  // The sheet is opened right after it is written: it is packed at the
  // fastest compression.
  const lxw_error fim = [&] {
    // Must live across workbook_close, which does the packing, and ends with this lambda.
    TCompressaoRapida rapida;
    return workbook_close(livro);
  }();
  if (fim != LXW_NO_ERROR) {
    apaga();
    pcVerifica(fim);
  }
  // On POSIX this replaces an existing target in one step, whereas QFile::rename refuses to
  // overwrite.
  if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(caminho).constData()) != 0) {
    apaga();
    throw EErro(pcNaoGravou(caminho));
  }
}
