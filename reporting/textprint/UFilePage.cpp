/*
 * Writes a report's lines as page records and later reads them back page by page. Writing sends
 * records to a QSaveFile; reading loads the whole file into m_linhas and moves m_posicao over it.
 * Opening for one mode drops the other's state. m_ultimaPagina and m_ultimaLinha serve both modes,
 * as the last line written or the last position read.
 */
#include "reporting/textprint/UFilePage.h"
#include "core/base/UWin1252.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString inicio(int p) { return QStringLiteral("[Pag%1 INICIO]").arg(p); }
QString fim(int p) { return QStringLiteral("[Pag%1 FIM]").arg(p); }
QString prefixoLinha(int p) { return QStringLiteral("[Pag%1,Lin").arg(p); }

int paraInteiro(const QString& s)
{
  bool ok = false;
  const int n = s.toInt(&ok);
  return ok ? n : -1;
}

} // namespace

TFilePage::TFilePage() : m_caminho(QDir::currentPath() + QStringLiteral("/filepage1.txt")) {}

TFilePage::~TFilePage()
{
  // A file still being written is closed as finished, end record included.
  if (m_escrita && !m_desabilitado) PFecha();
}

bool TFilePage::FAbreEscrita()
{
  // A QSaveFile destroyed without commit discards its temporary file, so a report left half
  // written does not replace the earlier one.
  m_escrita.reset();
  m_lendo = false;
  m_linhas.clear();
  m_ultimaPagina = m_ultimaLinha = 0;
  m_escrita = std::make_unique<QSaveFile>(m_caminho);
  m_desabilitado = !m_escrita->open(QIODevice::WriteOnly);
  if (m_desabilitado) m_escrita.reset();
  return !m_desabilitado;
}

bool TFilePage::FAbreLeitura()
{
  m_escrita.reset();
  m_linhas.clear();
  m_posicao = 0;
  m_ultimaPagina = m_ultimaLinha = 0;
  QFile arquivo(m_caminho);
  m_desabilitado = !arquivo.open(QIODevice::ReadOnly);
  m_lendo = !m_desabilitado;
  if (m_lendo) {
    const QString texto = win1252::decodificar(arquivo.readAll());
    m_linhas = texto.split(QLatin1Char('\n'));
    // The line end of the last record leaves an empty piece after the split; FQuantidadePaginas
    // needs the real last record at the end of the list.
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty()) m_linhas.removeLast();
    for (QString& l : m_linhas)
      if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  }
  return m_lendo;
}

void TFilePage::escrever(const QString& registro)
{
  m_escrita->write(win1252::codificar(registro));
  m_escrita->write("\r\n", 2);
}

void TFilePage::PEscreveLinha(int pagina, int linha, const QString& texto)
{
  if (m_desabilitado || !m_escrita) return;
  if (pagina <= 1 && linha <= 1) m_ultimaPagina = m_ultimaLinha = 0;  // a new report starts
  // The end record takes its number from the new page: going from page 2 to 3 writes "[Pag2 FIM]".
  // On a new report m_ultimaPagina is 0 and there is nothing to end.
  if (pagina != m_ultimaPagina && m_ultimaPagina > 0) escrever(fim(pagina - 1));
  if (linha == 1) escrever(inicio(pagina));
  // The line's record goes out in one write, built in a buffer kept from line to line.
  QByteArray& r = m_registro;
  r.truncate(0);
  r += "[Pag";
  r += QByteArray::number(pagina);
  r += ",Lin";
  r += QByteArray::number(linha);
  r += "]=";
  r += win1252::codificar(texto);
  r += "\r\n";
  m_escrita->write(r);
  m_ultimaPagina = pagina;
  m_ultimaLinha = linha;
}

void TFilePage::PFecha()
{
  if (m_desabilitado) return;
  if (m_escrita) {
    escrever(fim(m_ultimaPagina));
    // Only commit gives the file its own name; when it fails the object is disabled until the next
    // opening.
    if (!m_escrita->commit()) m_desabilitado = true;
    m_escrita.reset();
  }
  m_lendo = false;
  m_linhas.clear();
}

int TFilePage::FPaginaRegistro(const QString& registro)
{
  QString r = registro;
  r.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  if (!r.startsWith(QLatin1String("[Pag"))) return -1;
  const int lin = int(r.indexOf(QLatin1String(",Lin")));
  // In "[Pag12,Lin5]=x" the mark ",Lin" is at position 6, so two characters from position 4 give
  // 12.
  if (lin >= 0) return paraInteiro(r.mid(4, lin - 4));
  // Twelve is "[Pag" plus " INICIO]": the 14 characters of "[Pag12 INICIO]" leave 2 digits. The
  // end record takes off nine in the same way.
  if (r.endsWith(QLatin1String(" INICIO]"))) return paraInteiro(r.mid(4, r.size() - 12));
  if (r.endsWith(QLatin1String(" FIM]"))) return paraInteiro(r.mid(4, r.size() - 9));
  return -1;
}

int TFilePage::FQuantidadePaginas()
{
  if (m_desabilitado || !m_lendo) return 0;
  m_posicao = 0;
  m_ultimaPagina = m_ultimaLinha = 0;
  if (m_linhas.isEmpty()) return 1;
  // The last record, normally the final end record, carries the number of the last page.
  const int p = FPaginaRegistro(m_linhas.last());
  return p >= 0 ? p : int(m_linhas.size()) + 1;
}

bool TFilePage::FLePagina(int pagina, QString& texto)
{
  texto.clear();
  if (m_desabilitado || !m_lendo) return false;
  // Reading goes forward; a page before the last position read starts again from the top.
  if (pagina < m_ultimaPagina || (pagina == m_ultimaPagina && m_ultimaLinha > 0)) m_posicao = 0;
  const QString registroInicio = inicio(pagina);
  bool achou = false;
  while (m_posicao < m_linhas.size()) {
    const QString& r = m_linhas.at(m_posicao++);
    if (r == registroInicio) {
      achou = true;
      break;
    }
    const int p = FPaginaRegistro(r);
    // A higher page number before the start record means that the page is not there; the next
    // search starts from the top.
    if (p > pagina) {
      m_posicao = 0;
      break;
    }
  }
  // Kept for the next call: an earlier page, or this one once lines of it were read, restarts from
  // the top, while a later page goes on from here.
  m_ultimaPagina = pagina;
  m_ultimaLinha = 0;
  if (!achou) return false;

  const QString prefixo = prefixoLinha(pagina);
  const QString registroFim = fim(pagina);
  while (m_posicao < m_linhas.size()) {
    const QString& r = m_linhas.at(m_posicao);
    if (r == registroFim) {
      ++m_posicao;
      break;
    }
    if (r.startsWith(prefixo)) {
      const int fecha = int(r.indexOf(QStringLiteral("]="), prefixo.size()));
      if (fecha >= 0) {
        m_ultimaLinha = paraInteiro(r.mid(prefixo.size(), fecha - prefixo.size()));
        texto += r.mid(fecha + 2) + QStringLiteral("\r\n");
      }
      ++m_posicao;
      continue;
    }
    const int p = FPaginaRegistro(r);
    // A record of a later page also ends this one. It is not consumed, so reading the next page
    // can begin with it.
    if (p > pagina) break;
    ++m_posicao;
  }
  return true;
}

void TFilePage::PApaga()
{
  if (!m_caminho.isEmpty()) QFile::remove(m_caminho);
}
