/*
 * Turns the first worksheet of an .xlsx workbook into a sparse grid of display texts, and routes
 * older binary workbooks to a separate reader. Bytes flow from the zip wrapper through a streaming
 * XML wrapper into small parsers for relationships, shared strings and styles, whose results are
 * finished before the sheet itself is walked. The sheet walk places each cell, picks its text by
 * cell type and number format, and stores it in the result object. That object must be told how
 * many columns to keep before the first cell is stored. Failures are raised as one exception type,
 * so a caller gets a whole result or none.
 */
#include "reporting/planilhas/ULeitorPlanilha.h"
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTemporaryFile>
#include <QTime>
#include <QDir>
#include <cmath>
#include <libxml/xmlreader.h>
#include <zip.h>

namespace {

// Bounds of the sheet format itself, used to validate references. They are separate from the
// caller's limits, which may be lower and are applied later, to cells that hold a value.
constexpr int kLrMaxLinhasFolha = 1048576;
constexpr int kLrMaxColunasFolha = 16384;

// Being noreturn lets value-returning functions end on a call to it without a return statement, as
// the text reader and the signature dispatch do.
[[noreturn]] void lrFalha(const QString& texto) { throw ELeituraPlanilha(texto); }

// ------------------------------------------------------------------ zip parts

class TLrZip {
public:
  // Opens the archive over the caller's buffer without copying it, so the byte array must outlive
  // this object. The constructor either leaves an open archive or throws.
  TLrZip(const QByteArray& bytes, const TLimitesPlanilha& limites) : m_limites(limites)
  {
    zip_error_t erro;
    zip_error_init(&erro);
    // The 0 tells libzip not to free the buffer, which still belongs to the QByteArray.
    zip_source_t* fonte = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &erro);
    if (!fonte) {
      zip_error_fini(&erro);
      lrFalha(QStringLiteral("Não foi possível abrir a planilha (arquivo compactado inválido)."));
    }
    m_zip = zip_open_from_source(fonte, ZIP_RDONLY, &erro);
    if (!m_zip) {
      // A failed open leaves the source with the caller, so it is released here. After a
      // successful open the archive owns it and must be the one to release it.
      zip_source_free(fonte);
      zip_error_fini(&erro);
      lrFalha(QStringLiteral("Não foi possível abrir a planilha (arquivo compactado inválido)."));
    }
    zip_error_fini(&erro);
  }
  ~TLrZip()
  {
    // Discard closes the archive without trying to write anything back, and releases the source
    // along with it.
    if (m_zip) zip_discard(m_zip);
  }
  // A copy would hold the same handle and discard it twice.
  TLrZip(const TLrZip&) = delete;
  TLrZip& operator=(const TLrZip&) = delete;

  bool existe(const QString& nome) const
  {
    // Names are matched without regard to case, here and in the read below, so a part found by one
    // is found by the other.
    return zip_name_locate(m_zip, nome.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
  }

  // The part's bytes, read up to the cap whatever its header declares.
  QByteArray le(const QString& nome) const
  {
    const zip_int64_t indice = zip_name_locate(m_zip, nome.toUtf8().constData(), ZIP_FL_NOCASE);
    if (indice < 0) lrFalha(QStringLiteral("A planilha não possui a parte \"%1\".").arg(nome));
    zip_file_t* arq = zip_fopen_index(m_zip, zip_uint64_t(indice), 0);
    if (!arq) lrFalha(QStringLiteral("Não foi possível ler a parte \"%1\" da planilha.").arg(nome));
    QByteArray dados;
    char bloco[65536];
    for (;;) {
      const zip_int64_t n = zip_fread(arq, bloco, sizeof bloco);
      if (n < 0) {
        zip_fclose(arq);
        lrFalha(QStringLiteral("Não foi possível ler a parte \"%1\" da planilha.").arg(nome));
      }
      if (n == 0) break;
      // Tested before the block is appended, so the buffer never grows past the cap; a part of
      // exactly the cap is accepted. The archive entry is closed by hand on each way out because
      // it has no owning object.
      if (dados.size() + n > m_limites.maxBytesParte) {
        zip_fclose(arq);
        lrFalha(QStringLiteral("A parte \"%1\" da planilha excede o tamanho permitido.").arg(nome));
      }
      dados.append(bloco, int(n));
    }
    zip_fclose(arq);
    return dados;
  }

private:
  zip_t* m_zip = nullptr;
  TLimitesPlanilha m_limites;
};

// ------------------------------------------------------------------ XML

// A streaming reader that never loads a DTD, expands entities or reaches the
// network; a document type declaration is refused outright.
class TLrXml {
public:
  // The reader parses the bytes in place: they are kept for its lifetime.
  TLrXml(QByteArray bytes, const QString& parte) : m_bytes(std::move(bytes)), m_parte(parte)
  {
    // Searches the raw bytes before libxml2 sees them. It is a plain text match, so a part that
    // merely mentions these words in a comment is refused as well.
    if (m_bytes.contains("<!DOCTYPE") || m_bytes.contains("<!ENTITY")) falha();
    // NONET bars network access, NOERROR and NOWARNING keep libxml2 from printing, and NOCDATA
    // delivers CDATA sections as ordinary text nodes.
    m_leitor = xmlReaderForMemory(m_bytes.constData(), int(m_bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA);
    if (!m_leitor) falha();
  }
  ~TLrXml()
  {
    if (m_leitor) xmlFreeTextReader(m_leitor);
  }
  TLrXml(const TLrXml&) = delete;
  TLrXml& operator=(const TLrXml&) = delete;

  // Next node; false at the end of the document.
  bool proximo()
  {
    // libxml2 returns 1 for a node, 0 at the end and a negative value on malformed input. The last
    // becomes an exception, so loops over this method stop normally only when the document is
    // complete.
    const int r = xmlTextReaderRead(m_leitor);
    if (r < 0) falha();
    if (r == 0) return false;
    const int tipo = xmlTextReaderNodeType(m_leitor);
    if (tipo == XML_READER_TYPE_DOCUMENT_TYPE || tipo == XML_READER_TYPE_ENTITY ||
        tipo == XML_READER_TYPE_ENTITY_REFERENCE)
      falha();
    return true;
  }
  // Also true for a self-closed element such as <c/>, which produces no end node. Callers that
  // loop until the matching end must therefore test vazio() first, or they would run on into the
  // following elements.
  bool inicio() const { return xmlTextReaderNodeType(m_leitor) == XML_READER_TYPE_ELEMENT; }
  bool fim() const { return xmlTextReaderNodeType(m_leitor) == XML_READER_TYPE_END_ELEMENT; }
  bool vazio() const { return xmlTextReaderIsEmptyElement(m_leitor) == 1; }
  int profundidade() const { return xmlTextReaderDepth(m_leitor); }
  QByteArray nome() const
  {
    const xmlChar* n = xmlTextReaderConstLocalName(m_leitor);
    return n ? QByteArray(reinterpret_cast<const char*>(n)) : QByteArray();
  }
  // An attribute by its local name (any namespace); null when absent.
  QString atributo(const char* local) const
  {
    // Stays null when the attribute is missing, while a present but empty one gives a non-null
    // empty string. Callers rely on this difference through isNull().
    QString r;
    if (xmlTextReaderMoveToFirstAttribute(m_leitor) != 1) return r;
    do {
      const xmlChar* n = xmlTextReaderConstLocalName(m_leitor);
      if (n && qstrcmp(reinterpret_cast<const char*>(n), local) == 0) {
        const xmlChar* v = xmlTextReaderConstValue(m_leitor);
        r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString(QLatin1String(""));
        break;
      }
    } while (xmlTextReaderMoveToNextAttribute(m_leitor) == 1);
    // Moves the cursor back from the attribute to its element. Without it the node type, name and
    // depth would describe the attribute and the callers' level checks would go wrong.
    xmlTextReaderMoveToElement(m_leitor);
    return r;
  }
  // The text inside the current element (which is left behind), at most `maximo` characters.
  QString texto(int maximo)
  {
    if (vazio()) return QString();
    const int nivel = profundidade();
    QString r;
    while (proximo()) {
      const int tipo = xmlTextReaderNodeType(m_leitor);
      // An end tag has the same depth as its start tag, so this matches the element the call began
      // on. Text of nested elements met before it is joined into the result.
      if (tipo == XML_READER_TYPE_END_ELEMENT && profundidade() == nivel) return r;
      if (tipo == XML_READER_TYPE_TEXT || tipo == XML_READER_TYPE_CDATA || tipo == XML_READER_TYPE_WHITESPACE ||
          tipo == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
        const xmlChar* v = xmlTextReaderConstValue(m_leitor);
        if (v) r += QString::fromUtf8(reinterpret_cast<const char*>(v));
        if (r.size() > maximo) lrFalha(QStringLiteral("Uma célula da planilha excede o tamanho permitido."));
      }
    }
    // Reached when the document ends before the element is closed.
    falha();
  }
  [[noreturn]] void falha() const
  {
    lrFalha(QStringLiteral("A parte \"%1\" da planilha não é um XML válido.").arg(m_parte));
  }

private:
  QByteArray m_bytes;
  xmlTextReaderPtr m_leitor = nullptr;
  QString m_parte;
};

// Relationship targets of a part, by id; type of each.
struct TLrRelacao {
  QString alvo;
  QString tipo;
};

// Turns a relationship target into an archive name, which has no leading slash. A target starting
// with a slash is taken from the package root, others from the base: "xl/" with
// "../docProps/app.xml" gives "docProps/app.xml". A ".." at the root is dropped.
QString lrResolve(const QString& base, const QString& alvo)
{
  QString caminho = alvo.startsWith('/') ? alvo.mid(1) : base + alvo;
  QStringList saida;
  for (const QString& p : caminho.split('/')) {
    if (p.isEmpty() || p == QLatin1String(".")) continue;
    if (p == QLatin1String("..")) {
      if (!saida.isEmpty()) saida.removeLast();
      continue;
    }
    saida << p;
  }
  return saida.join('/');
}

// Reads one relationships part into a table by id. A missing part gives an empty table, which lets
// the callers fall back on usual names; a repeated id keeps its last entry.
QHash<QString, TLrRelacao> lrRelacoes(const TLrZip& zip, const QString& parte, const QString& base)
{
  QHash<QString, TLrRelacao> r;
  if (!zip.existe(parte)) return r;
  TLrXml x(zip.le(parte), parte);
  while (x.proximo()) {
    if (!x.inicio() || x.nome() != "Relationship") continue;
    // An external target lies outside the archive, so it is not a part that could be read. A
    // missing attribute gives a null string, which does not match, and the entry is kept.
    if (x.atributo("TargetMode").compare(QLatin1String("External"), Qt::CaseInsensitive) == 0) continue;
    r.insert(x.atributo("Id"), {lrResolve(base, x.atributo("Target")), x.atributo("Type")});
    if (r.size() > 10000) x.falha();
  }
  return r;
}

// Keeps the trailing slash so that names can be appended directly: "xl/workbook.xml" gives "xl/",
// and a name without a folder gives an empty string.
QString lrDiretorio(const QString& parte)
{
  const int i = parte.lastIndexOf('/');
  return i < 0 ? QString() : parte.left(i + 1);
}

// ------------------------------------------------------------------ number formats

enum class TLrTipoFormato { Numero, Data, Hora };

// Classifies a format code by its letters, ignoring quoted text, bracketed parts and escaped
// characters: the "d" in "[Red]0.00" does not make it a date. An "m" is ambiguous, so it is noted
// apart and settled after the scan.
TLrTipoFormato lrTipoCodigo(const QString& codigo)
{
  bool data = false, hora = false, mes = false;
  bool aspas = false, colchete = false;
  for (int i = 0; i < codigo.size(); ++i) {
    const QChar c = codigo[i].toLower();
    if (aspas) {
      if (c == '"') aspas = false;
      continue;
    }
    if (colchete) {
      if (c == ']') colchete = false;
      continue;
    }
    if (c == '"') aspas = true;
    else if (c == '[') colchete = true;
    else if (c == '\\' || c == '_' || c == '*') ++i;
    else if (c == 'd' || c == 'y') data = true;
    else if (c == 'h' || c == 's') hora = true;
    else if (c == 'm') mes = true;
  }
  // In "h:mm" the hour makes "m" mean minutes, so the code is a time; in "mmm" nothing does, so it
  // is a month. A code with both parts, such as "dd/mm/yyyy hh:mm", counts as a date, and the
  // serial conversion adds the time.
  if (data || (mes && !hora)) return TLrTipoFormato::Data;
  if (hora) return TLrTipoFormato::Hora;
  return TLrTipoFormato::Numero;
}

// Classifies the format ids a workbook may use without declaring a code for them. Id 22 carries
// both date and time and is grouped with the dates; ids outside these ranges are treated as
// numbers.
TLrTipoFormato lrTipoEmbutido(int id)
{
  if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
      (id >= 50 && id <= 58))
    return TLrTipoFormato::Data;
  if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47)) return TLrTipoFormato::Hora;
  return TLrTipoFormato::Numero;
}

// Builds a list whose position is the style number cells refer to. An empty part gives an empty
// list, and then cells of numeric type are shown as plain numbers.
QVector<TLrTipoFormato> lrEstilos(const QByteArray& bytes, const QString& parte, const TLimitesPlanilha& lim)
{
  QVector<TLrTipoFormato> r;
  if (bytes.isEmpty()) return r;
  QHash<int, TLrTipoFormato> proprios;
  TLrXml x(bytes, parte);
  // Depth of the open cellXfs element, or -1 outside it. Other sections, such as cellStyleXfs,
  // also hold xf elements; counting those would shift the positions.
  int nivelXfs = -1;
  while (x.proximo()) {
    if (x.fim() && x.nome() == "cellXfs") nivelXfs = -1;
    if (!x.inicio()) continue;
    const QByteArray n = x.nome();
    if (n == "numFmt") {
      bool ok = false;
      const int id = x.atributo("numFmtId").toInt(&ok);
      if (ok) proprios.insert(id, lrTipoCodigo(x.atributo("formatCode")));
      if (proprios.size() > lim.maxTextos) x.falha();
    } else if (n == "cellXfs" && !x.vazio()) {
      nivelXfs = x.profundidade();
    } else if (n == "xf" && nivelXfs >= 0 && x.profundidade() == nivelXfs + 1) {
      bool ok = false;
      const int id = x.atributo("numFmtId").toInt(&ok);
      // An entry is added even when the id is missing or unreadable, to keep later positions
      // right. A declared code takes precedence over the built-in meaning of the same id.
      r << (!ok ? TLrTipoFormato::Numero : proprios.contains(id) ? proprios.value(id) : lrTipoEmbutido(id));
      if (r.size() > lim.maxTextos) x.falha();
    }
  }
  return r;
}

// Collects the shared strings in document order. Each si element adds one entry, even an empty
// one, because cells refer to them by position.
QStringList lrTextos(const QByteArray& bytes, const QString& parte, const TLimitesPlanilha& lim)
{
  QStringList r;
  if (bytes.isEmpty()) return r;
  TLrXml x(bytes, parte);
  while (x.proximo()) {
    if (!x.inicio() || x.nome() != "si") continue;
    if (r.size() >= lim.maxTextos) lrFalha(QStringLiteral("A planilha possui textos demais."));
    QString texto;
    if (!x.vazio()) {
      const int nivel = x.profundidade();
      while (x.proximo()) {
        if (x.fim() && x.profundidade() == nivel) break;
        if (!x.inicio()) continue;
        if (x.nome() == "rPh" && !x.vazio()) {
          // Phonetic guide: not part of the text.
          const int nf = x.profundidade();
          while (x.proximo())
            if (x.fim() && x.profundidade() == nf) break;
        } else if (x.nome() == "t") {
          // Rich text splits one string over several t elements, which are joined here. Each piece
          // is capped on its own, so the sum needs the second check.
          texto += x.texto(lim.maxCaracteresCelula);
          if (texto.size() > lim.maxCaracteresCelula)
            lrFalha(QStringLiteral("Uma célula da planilha excede o tamanho permitido."));
        }
      }
    }
    r << texto;
  }
  return r;
}

// "AB12" to column 28, row 12; false when not a valid reference of a sheet.
bool lrReferencia(const QString& ref, int& coluna, int& linha)
{
  int i = 0;
  qint64 c = 0;
  while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
    // Base 26 with digits from 1 to 26: "AB" is 1, then 1 * 26 + 2 = 28.
    c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    // Stopping after three letters, and after seven digits below, keeps the sums small. Values
    // still too large, such as ZZZ (18278), are caught by the range checks.
    if (++i > 3) return false;
  }
  if (i == 0 || c > kLrMaxColunasFolha) return false;
  qint64 l = 0;
  const int inicioDigitos = i;
  while (i < ref.size() && ref[i].isDigit() && ref[i].unicode() < 128) {
    l = l * 10 + (ref[i].unicode() - '0');
    if (++i - inicioDigitos > 7) return false;
  }
  if (i != ref.size() || i == inicioDigitos || l < 1 || l > kLrMaxLinhasFolha) return false;
  // The outputs are written only on success, so a refused reference leaves the caller's values
  // untouched.
  coluna = int(c);
  linha = int(l);
  return true;
}

// Rewrites an ISO date in regional form. The first 19 characters cover date and time to the
// second, so "2024-03-05T14:30:00.000" becomes "05/03/2024 14:30:00" with no time zone conversion.
// Midnight drops the time, and text that cannot be parsed is returned unchanged.
QString lrTextoIsoData(const QString& iso)
{
  QDateTime d = QDateTime::fromString(iso.left(19), Qt::ISODate);
  if (!d.isValid()) {
    const QDate so = QDate::fromString(iso.left(10), Qt::ISODate);
    if (!so.isValid()) return iso;
    return so.toString(QStringLiteral("dd/MM/yyyy"));
  }
  if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("dd/MM/yyyy"));
  return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Walks the sheet once, in document order, and stores each non-empty cell. Shared strings and
// styles must be complete beforehand, since cells hold only positions in them.
void lrLeFolha(const QByteArray& bytes, const QString& parte, const QStringList& textos,
               const QVector<TLrTipoFormato>& estilos, bool sistema1904, const TLimitesPlanilha& lim,
               TPlanilhaLida& folha)
{
  TLrXml x(bytes, parte);
  int linhaAtual = 0;
  int colunaAtual = 0;
  while (x.proximo()) {
    if (!x.inicio()) continue;
    const QByteArray n = x.nome();
    if (n == "row") {
      const QString r = x.atributo("r");
      if (r.isNull()) {
        // The row number is optional in the format: a row without one follows the previous row.
        ++linhaAtual;
      } else {
        bool ok = false;
        const int l = r.toInt(&ok);
        if (!ok || l < 1 || l > kLrMaxLinhasFolha) lrFalha(QStringLiteral("Referência de linha inválida na planilha: %1.").arg(r.left(20)));
        linhaAtual = l;
      }
      colunaAtual = 0;
      continue;
    }
    if (n != "c") continue;
    // A cell without a reference goes to the column after the previous cell, in the current row. A
    // valid reference replaces both values.
    int coluna = colunaAtual + 1, linha = linhaAtual;
    const QString ref = x.atributo("r");
    if (!ref.isNull() && !lrReferencia(ref, coluna, linha))
      lrFalha(QStringLiteral("Referência de célula inválida na planilha: %1.").arg(ref.left(20)));
    // Also catches a cell met before the first row, where the row is still 0, and one that runs
    // past the last column by counting on.
    if (linha < 1 || coluna < 1 || coluna > kLrMaxColunasFolha)
      lrFalha(QStringLiteral("Referência de célula inválida na planilha."));
    // Advanced before the cell is known to hold a value, so a blank cell still takes its place
    // when the next one has no reference.
    colunaAtual = coluna;
    const QString tipo = x.atributo("t");
    const QString s = x.atributo("s");
    int estilo = 0;
    if (!s.isNull()) {
      bool ok = false;
      estilo = s.toInt(&ok);
      if (!ok || estilo < 0) lrFalha(QStringLiteral("Estilo de célula inválido na planilha."));
    }
    QString valor;
    bool temValor = false;
    QString inline_;
    if (!x.vazio()) {
      const int nivel = x.profundidade();
      while (x.proximo()) {
        // The walk ends on this cell's own end tag. Child elements other than v and is, such as a
        // formula, are passed over.
        if (x.fim() && x.profundidade() == nivel) break;
        if (!x.inicio()) continue;
        const QByteArray filho = x.nome();
        if (filho == "v") {
          valor = x.texto(lim.maxCaracteresCelula);
          temValor = true;
        } else if (filho == "is" && !x.vazio()) {
          const int ni = x.profundidade();
          while (x.proximo()) {
            if (x.fim() && x.profundidade() == ni) break;
            if (!x.inicio()) continue;
            if (x.nome() == "rPh" && !x.vazio()) {
              const int nf = x.profundidade();
              while (x.proximo())
                if (x.fim() && x.profundidade() == nf) break;
            } else if (x.nome() == "t") {
              inline_ += x.texto(lim.maxCaracteresCelula);
              if (inline_.size() > lim.maxCaracteresCelula)
                lrFalha(QStringLiteral("Uma célula da planilha excede o tamanho permitido."));
            }
          }
          temValor = true;
        }
      }
    }
    // A cell that only carries formatting is ignored, so it does not extend the last row or
    // column.
    if (!temValor) continue;
    QString texto;
    if (tipo == QLatin1String("s")) {
      bool ok = false;
      const qint64 i = valor.trimmed().toLongLong(&ok);
      // The index comes from the file, so it is checked against the list before use; with no
      // shared strings part, any index fails here.
      if (!ok || i < 0 || i >= textos.size()) lrFalha(QStringLiteral("Índice de texto compartilhado inválido na planilha."));
      texto = textos[int(i)];
    } else if (tipo == QLatin1String("inlineStr")) {
      texto = inline_;
    } else if (tipo == QLatin1String("str") || tipo == QLatin1String("e")) {
      texto = valor;
    } else if (tipo == QLatin1String("b")) {
      texto = valor.trimmed() == QLatin1String("1") ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    } else if (tipo == QLatin1String("d")) {
      texto = lrTextoIsoData(valor.trimmed());
    } else {
      if (valor.trimmed().isEmpty()) continue;
      bool ok = false;
      const double d = valor.trimmed().toDouble(&ok);
      if (!ok || !std::isfinite(d)) lrFalha(QStringLiteral("Valor numérico inválido na planilha."));
      // A style number beyond the list is not an error: the value is shown as a plain number.
      const TLrTipoFormato f = estilo < estilos.size() ? estilos[estilo] : TLrTipoFormato::Numero;
      if (f != TLrTipoFormato::Numero) {
        // With a date format, 45292.5 gives "01/01/2024 12:00:00" and 45292 gives just the date;
        // with a time format, 45292.5 gives "12:00:00". A serial out of range, such as a negative
        // one, gives an empty text and falls back to the number.
        texto = TLeitorPlanilha::FTextoDataSerial(d, sistema1904, f == TLrTipoFormato::Data, true);
        if (texto.isEmpty()) texto = TLeitorPlanilha::FTextoNumero(d);
      } else {
        texto = TLeitorPlanilha::FTextoNumero(d);
      }
    }
    if (texto.isEmpty()) continue;
    // The caller's limits are tested only once a text exists, so blank or merely formatted cells
    // beyond them do not refuse the workbook.
    if (linha > lim.maxLinhas) lrFalha(QStringLiteral("A planilha possui mais de %1 linhas.").arg(lim.maxLinhas));
    if (coluna > lim.maxColunas) lrFalha(QStringLiteral("A planilha possui mais de %1 colunas.").arg(lim.maxColunas));
    folha.guarda(linha, coluna, texto);
  }
}

// Compares by explicit length; the size test comes first so that a short file is not read past its
// end.
bool lrComecaCom(const QByteArray& b, const char* assinatura, int n)
{
  return b.size() >= n && memcmp(b.constData(), assinatura, size_t(n)) == 0;
}

} // namespace

// ---------------------------------------------------------------------------

QString TPlanilhaLida::celula(int linha, int coluna) const
{
  // constFind looks the row up without inserting it, and rows that stored nothing are absent from
  // the table.
  const auto it = m_linhas.constFind(linha);
  if (it == m_linhas.constEnd() || coluna < 1 || coluna > it->size()) return QString();
  return it->at(coluna - 1);
}

// Rows and columns are 1-based and must be at least 1, which the sheet walk ensures. Storing the
// same cell again replaces its text.
void TPlanilhaLida::guarda(int linha, int coluna, const QString& texto)
{
  if (texto.isEmpty()) return;
  // Updated before the kept-column test, so the last row and column describe the whole sheet even
  // when the value itself is not kept.
  m_ultimaLinha = std::max(m_ultimaLinha, linha);
  m_ultimaColuna = std::max(m_ultimaColuna, coluna);
  if (coluna > m_colunasGuardadas) return;
  QVector<QString>& l = m_linhas[linha];
  // A new row gets its full width at once. The width is at least 1 here, because with no kept
  // columns the test above has already returned.
  if (l.isEmpty()) l.resize(m_colunasGuardadas);
  l[coluna - 1] = texto;
}

QString TLeitorPlanilha::FTextoNumero(double valor)
{
  if (!std::isfinite(valor)) return QString();
  // Also covers negative zero, which would otherwise take the integer path like any whole number.
  if (valor == 0) return QStringLiteral("0");
  QString t;
  // Below 1e18 a whole value fits in qint64, so the cast is exact and the text has no exponent.
  if (std::fabs(valor) < 1e18 && valor == std::floor(valor)) {
    t = QString::number(qint64(valor));
  } else {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3. This form may
    // switch to an exponent for very large or very small values, which the next block undoes.
    t = QString::number(valor, 'g', 15);
    if (t.contains('e')) {
      if (std::fabs(valor) >= 1) {
        t = QString::number(valor, 'f', 0);
      } else {
        // Place of the first significant decimal. For 0.000012345 it is 5, so 19 decimals are
        // asked for, giving fifteen significant digits; trimming the zeros then leaves
        // "0,000012345" after the comma replacement.
        const int zeros = int(-std::floor(std::log10(std::fabs(valor))));
        t = QString::number(valor, 'f', std::min(zeros + 14, 340));
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
      }
    }
  }
  t.replace('.', ',');
  return t;
}

QString TLeitorPlanilha::FTextoDataSerial(double serial, bool sistema1904, bool comData, bool comHora)
{
  // In the 1900 system 2958465 is 31/12/9999, so larger serials are refused, as are negative ones.
  if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return QString();
  double inteiro = std::floor(serial);
  qint64 segundos = qint64(std::llround((serial - inteiro) * 86400.0));
  // Rounding to whole seconds can reach a full day, which must carry over: 45292.999999 rounds to
  // 86400 seconds and becomes midnight of day 45293.
  if (segundos >= 86400) {
    inteiro += 1;
    segundos -= 86400;
  }
  const qint64 dias = qint64(inteiro);
  QString data;
  if (sistema1904) {
    data = QDate(1904, 1, 1).addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
  } else if (dias == 60) {
    data = QStringLiteral("29/02/1900"); // the day the 1900 system counts and the calendar does not
  } else {
    // The 1900 system counts a 29 February that did not exist, so the base shifts by one day
    // around serial 60: 59 is 28/02/1900 and 61 is 01/03/1900.
    data = (dias < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30)).addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
  }
  const QString hora = QTime(0, 0).addSecs(int(segundos)).toString(QStringLiteral("HH:mm:ss"));
  // Day 0 of the 1900 system is no real date, so 0.5 is shown as "12:00:00" even under a date
  // format. In the 1904 system day 0 is 01/01/1904 and keeps its date.
  if (!comData || (dias == 0 && !sistema1904 && segundos != 0)) return comHora ? hora : QString();
  if (segundos == 0 || !comHora) return data;
  return data + ' ' + hora;
}

int TLeitorPlanilha::FNumeroColuna(const QString& letras)
{
  int c = 0, l = 0;
  // Borrows the cell reference check by adding row 1: "ab" becomes "AB1" and gives 28. An empty
  // text has no letters and gives 0, as does "XFE", one column past the last.
  return lrReferencia(letras.trimmed().toUpper() + QStringLiteral("1"), c, l) ? c : 0;
}

TPlanilhaLida TLeitorPlanilha::FLeOoxml(const QByteArray& bytes, int colunasGuardadas, const TLimitesPlanilha& lim)
{
  TLrZip zip(bytes, lim);
  // The workbook part, from the package's relationships (the usual name otherwise).
  QString livro = QStringLiteral("xl/workbook.xml");
  // Only the end of the type is compared, because the address before it differs between variants
  // of the format.
  for (const TLrRelacao& r : lrRelacoes(zip, QStringLiteral("_rels/.rels"), QString()))
    if (r.tipo.endsWith(QLatin1String("/officeDocument"))) livro = r.alvo;
  if (!zip.existe(livro)) lrFalha(QStringLiteral("O arquivo não é uma pasta de trabalho do Excel."));
  const QString base = lrDiretorio(livro);
  // For "xl/workbook.xml" this reads "xl/_rels/workbook.xml.rels", and its targets are resolved
  // against "xl/".
  const QHash<QString, TLrRelacao> rel =
    lrRelacoes(zip, base + QStringLiteral("_rels/") + livro.mid(base.size()) + QStringLiteral(".rels"), base);

  QString idPrimeira;
  bool sistema1904 = false;
  {
    TLrXml x(zip.le(livro), livro);
    while (x.proximo()) {
      if (!x.inicio()) continue;
      if (x.nome() == "workbookPr") {
        const QString v = x.atributo("date1904");
        sistema1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
      } else if (x.nome() == "sheet" && idPrimeira.isNull()) {
        idPrimeira = x.atributo("id");
        // Null means that no sheet has been seen yet. A first sheet without an id is marked with
        // an empty, non-null text, so that a later sheet is not taken for the first.
        if (idPrimeira.isNull()) idPrimeira = QLatin1String("");
      }
    }
  }
  if (idPrimeira.isNull()) lrFalha(QStringLiteral("A pasta de trabalho não possui planilhas."));
  QString folha = rel.value(idPrimeira).alvo;
  // An id with no known target falls back to the usual name; if that part is missing too, reading
  // it raises the error.
  if (folha.isEmpty()) folha = base + QStringLiteral("worksheets/sheet1.xml");
  QString textos, estilos;
  for (const TLrRelacao& r : rel) {
    if (r.tipo.endsWith(QLatin1String("/sharedStrings"))) textos = r.alvo;
    else if (r.tipo.endsWith(QLatin1String("/styles"))) estilos = r.alvo;
  }
  if (textos.isEmpty() && zip.existe(base + QStringLiteral("sharedStrings.xml"))) textos = base + QStringLiteral("sharedStrings.xml");
  if (estilos.isEmpty() && zip.existe(base + QStringLiteral("styles.xml"))) estilos = base + QStringLiteral("styles.xml");

  // Shared strings and styles are optional, so an absent part becomes empty bytes and then an
  // empty list. The sheet is read directly instead, because without it there is nothing to return.
  const auto parteOuVazia = [&](const QString& nome) {
    return nome.isEmpty() || !zip.existe(nome) ? QByteArray() : zip.le(nome);
  };
  TPlanilhaLida r;
  // Must come before the sheet is read: the default of 0 kept columns would store no text.
  // Clamping covers negative requests and those above the caller's limit.
  r.defineColunasGuardadas(std::clamp(colunasGuardadas, 0, lim.maxColunas));
  lrLeFolha(zip.le(folha), folha, lrTextos(parteOuVazia(textos), textos, lim),
            lrEstilos(parteOuVazia(estilos), estilos, lim), sistema1904, lim, r);
  return r;
}

TPlanilhaLida TLeitorPlanilha::FLePartesOoxml(const QByteArray& folha, const QByteArray& textos,
                                              const QByteArray& estilos, int colunasGuardadas,
                                              const TLimitesPlanilha& lim)
{
  TPlanilhaLida r;
  r.defineColunasGuardadas(std::clamp(colunasGuardadas, 0, lim.maxColunas));
  // The names here serve only the error messages, as no archive is involved. Without a workbook
  // part there is no date setting to read, so the 1900 system is used.
  lrLeFolha(folha, QStringLiteral("xl/worksheets/sheet1.xml"),
            lrTextos(textos, QStringLiteral("xl/sharedStrings.xml"), lim),
            lrEstilos(estilos, QStringLiteral("xl/styles.xml"), lim), false, lim, r);
  return r;
}

TPlanilhaLida TLeitorPlanilha::FLeBytes(const QByteArray& bytes, int colunasGuardadas, const TLimitesPlanilha& lim)
{
  if (bytes.size() > lim.maxBytesArquivo) lrFalha(QStringLiteral("O arquivo excede o tamanho permitido para uma planilha."));
  if (lrComecaCom(bytes, "PK\x03\x04", 4)) return FLeOoxml(bytes, colunasGuardadas, lim);
  if (lrComecaCom(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
    QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/planilhaXXXXXX.xls"));
    // The flush matters because the next step reads the file by its name, so the bytes must have
    // left Qt's buffer. The temporary file lives until that call has returned, and is then
    // removed.
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush())
      lrFalha(QStringLiteral("Não foi possível preparar a leitura da planilha."));
    return FLeXls(temp.fileName(), colunasGuardadas, lim);
  }
  lrFalha(QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx)."));
}

TPlanilhaLida TLeitorPlanilha::FLe(const QString& caminho, int colunasGuardadas, const TLimitesPlanilha& lim)
{
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) lrFalha(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
  if (f.size() > lim.maxBytesArquivo) lrFalha(QStringLiteral("O arquivo excede o tamanho permitido para uma planilha."));
  // Peeking leaves the read position at the start, so the full read below still gets these bytes.
  const QByteArray inicio = f.peek(8);
  if (lrComecaCom(inicio, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
    f.close();
    // A binary workbook already on disk is passed by path, without loading it or making a
    // temporary copy.
    return FLeXls(caminho, colunasGuardadas, lim);
  }
  // Asks for one byte more than allowed, so a file that grew after the size check is refused by
  // FLeBytes instead of being cut short unnoticed.
  const QByteArray bytes = f.read(lim.maxBytesArquivo + 1);
  return FLeBytes(bytes, colunasGuardadas, lim);
}
