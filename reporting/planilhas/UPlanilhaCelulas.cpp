#include "reporting/planilhas/UPlanilhaCelulas.h"
#include "core/base/UExcecao.h"
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

void pcVerifica(lxw_error erro)
{
  if (erro != LXW_NO_ERROR)
    throw EErro(QStringLiteral("Falha ao gerar a planilha: ") + QString::fromUtf8(lxw_strerror(erro)));
}

QString pcNaoGravou(const QString& caminho) { return QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho); }

} // namespace

void TPlanilhaCelulas::PTexto(int linha, int coluna, const QString& texto, const TFormatoCelula& formato)
{
  if (linha < 1 || coluna < 1) return;
  m_celulas[{linha, coluna}] = TCelula{texto, formato};
}

void TPlanilhaCelulas::PNumero(int linha, int coluna, double valor, const TFormatoCelula& formato)
{
  if (linha < 1 || coluna < 1) return;
  m_celulas[{linha, coluna}] = TCelula{valor, formato};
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
  int r = 0;
  for (auto it = m_celulas.cbegin(); it != m_celulas.cend(); ++it) r = qMax(r, it.key().first);
  return r;
}

QPair<int, int> TPlanilhaCelulas::FEndereco(const QString& endereco)
{
  static const QRegularExpression re(QStringLiteral("^([A-Z]{1,3})([1-9][0-9]{0,6})$"));
  const auto m = re.match(endereco.trimmed().toUpper());
  if (!m.hasMatch()) return {0, 0};
  int coluna = 0;
  for (QChar c : m.captured(1)) coluna = coluna * 26 + (c.unicode() - 'A' + 1);
  if (coluna > 16384) return {0, 0};
  return {m.captured(2).toInt(), coluna};
}

void TPlanilhaCelulas::PGrava(const QString& caminho) const
{
  const QFileInfo destino(caminho);
  QString temporario;
  {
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
    if (!folha) throw EErro(QStringLiteral("Falha ao gerar a planilha."));
    // One workbook format per distinct look.
    QList<QPair<TFormatoCelula, lxw_format*>> formatos;
    qsizetype ultimo = -1; // neighbouring cells mostly share their look
    const auto formato = [&](const TFormatoCelula& f) -> lxw_format* {
      if (ultimo >= 0 && formatos[ultimo].first == f) return formatos[ultimo].second;
      if (f == TFormatoCelula{}) return nullptr;
      for (qsizetype i = 0; i < formatos.size(); ++i)
        if (formatos[i].first == f) {
          ultimo = i;
          return formatos[i].second;
        }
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
      formatos.append({f, x});
      ultimo = formatos.size() - 1;
      return x;
    };
    for (auto it = m_celulas.cbegin(); it != m_celulas.cend(); ++it) {
      const lxw_row_t l = lxw_row_t(it.key().first - 1);
      const lxw_col_t c = lxw_col_t(it.key().second - 1);
      lxw_format* f = formato(it.value().Formato);
      if (const auto* t = std::get_if<QString>(&it.value().Valor))
        pcVerifica(worksheet_write_string(folha, l, c, t->toUtf8().constData(), f));
      else
        pcVerifica(worksheet_write_number(folha, l, c, std::get<double>(it.value().Valor), f));
    }
  } catch (...) {
    workbook_close(livro);
    apaga();
    throw;
  }
  const lxw_error fim = workbook_close(livro);
  if (fim != LXW_NO_ERROR) {
    apaga();
    pcVerifica(fim);
  }
  if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(caminho).constData()) != 0) {
    apaga();
    throw EErro(pcNaoGravou(caminho));
  }
}
