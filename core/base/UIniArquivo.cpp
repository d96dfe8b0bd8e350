/*
 * Loads an INI file into an ordered list of sections, serves reads and changes from memory, and
 * writes the whole text back on request. The lookups go through secao, which ignores case. Changes
 * reach the disk only through UpdateFile or UpdateFileSomenteDono, which share grava.
 */
#include "core/base/UIniArquivo.h"
#include "core/base/UExcecao.h"
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

TIniArquivo::TIniArquivo(QString caminho) : m_caminho(std::move(caminho))
{
  QFile f(m_caminho);
  if (!f.exists()) return;
  if (!f.open(QIODevice::ReadOnly))
    throw EErro(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_caminho, f.errorString()));
  const QByteArray bytes = f.readAll();
  // Files written on Windows are in the ANSI code page; ours are UTF-8.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString texto = utf8.decode(bytes);
  // Latin-1 accepts any byte, so this second reading can't fail.
  if (utf8.hasError()) texto = QString::fromLatin1(bytes);
  // A mark left in front would keep the first line from starting with "[", and its section would
  // be missed.
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);

  Secao* atual = nullptr;
  for (QString linha : texto.split('\n')) {
    if (linha.endsWith('\r')) linha.chop(1);
    const QString t = linha.trimmed();
    // Blank lines and comments are not stored, so a later write leaves them out.
    if (t.isEmpty() || t.startsWith(';')) continue;
    if (t.startsWith('[')) {
      const int fim = t.indexOf(']');
      // For "[Banco]" the bracket is at 6 and mid(1, 5) gives "Banco"; without a closing bracket
      // the rest of the line is the name.
      const QString nome = t.mid(1, fim < 0 ? -1 : fim - 1).trimmed();
      // A section that appears again continues the earlier one, so names stay unique in the list.
      atual = secao(nome);
      if (!atual) {
        m_secoes.append({nome, {}});
        // This pointer lasts until the next append to m_secoes, which happens only here and is
        // followed by a new assignment.
        atual = &m_secoes.last();
      }
      continue;
    }
    // Entries before the first section header belong nowhere and are skipped.
    if (!atual) continue;
    // Only the first "=" splits the line: "a=b=c" gives key "a" and value "b=c".
    const int igual = t.indexOf('=');
    if (igual < 0) continue;
    const QString chave = t.left(igual).trimmed();
    const QString valor = t.mid(igual + 1).trimmed();
    bool achou = false;
    for (auto& e : atual->entradas)
      if (e.chave.compare(chave, Qt::CaseInsensitive) == 0) { achou = true; break; } // first one wins
    if (!achou) atual->entradas.append({chave, valor});
  }
}

const TIniArquivo::Secao* TIniArquivo::secao(const QString& nome) const
{
  for (const auto& s : m_secoes)
    if (s.nome.compare(nome, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

TIniArquivo::Secao* TIniArquivo::secao(const QString& nome)
{
  // as_const selects the const overload; without it this function would call itself forever.
  return const_cast<Secao*>(std::as_const(*this).secao(nome));
}

QString TIniArquivo::ReadString(const QString& s, const QString& chave, const QString& padrao) const
{
  // A key present with an empty value returns that empty text; the default is only for a missing
  // key or section.
  if (const Secao* sec = secao(s))
    for (const auto& e : sec->entradas)
      if (e.chave.compare(chave, Qt::CaseInsensitive) == 0) return e.valor;
  return padrao;
}

int TIniArquivo::ReadInteger(const QString& s, const QString& chave, int padrao) const
{
  bool ok = false;
  // A missing key reads as empty text, which fails to parse like "abc" does, so both give the
  // default.
  const int v = ReadString(s, chave).toInt(&ok);
  return ok ? v : padrao;
}

bool TIniArquivo::ReadBool(const QString& s, const QString& chave, bool padrao) const
{
  // Only numbers count: "1" or "-1" is true and "0" false, while a word such as "True" gives the
  // default.
  return ReadInteger(s, chave, padrao ? 1 : 0) != 0;
}

bool TIniArquivo::SectionExists(const QString& s) const { return secao(s) != nullptr; }

bool TIniArquivo::ValueExists(const QString& s, const QString& chave) const
{
  return ReadSection(s).contains(chave, Qt::CaseInsensitive);
}

QStringList TIniArquivo::ReadSection(const QString& s) const
{
  QStringList r;
  if (const Secao* sec = secao(s))
    for (const auto& e : sec->entradas) r << e.chave;
  return r;
}

QStringList TIniArquivo::ReadSectionValues(const QString& s) const
{
  QStringList r;
  if (const Secao* sec = secao(s))
    for (const auto& e : sec->entradas) r << e.chave + '=' + e.valor;
  return r;
}

QStringList TIniArquivo::ReadSections() const
{
  QStringList r;
  for (const auto& s : m_secoes) r << s.nome;
  return r;
}

void TIniArquivo::WriteString(const QString& s, const QString& chave, const QString& valor)
{
  // A new section or key goes to the end; an existing key keeps its place and its spelling, and
  // only the value changes.
  Secao* sec = secao(s);
  if (!sec) {
    m_secoes.append({s, {}});
    sec = &m_secoes.last();
  }
  for (auto& e : sec->entradas)
    if (e.chave.compare(chave, Qt::CaseInsensitive) == 0) { e.valor = valor; return; }
  sec->entradas.append({chave, valor});
}

void TIniArquivo::EraseSection(const QString& s)
{
  // Returns right after removing, since the later indexes have shifted and names are unique.
  for (int i = 0; i < m_secoes.size(); ++i)
    if (m_secoes[i].nome.compare(s, Qt::CaseInsensitive) == 0) { m_secoes.removeAt(i); return; }
}

void TIniArquivo::DeleteKey(const QString& s, const QString& chave)
{
  if (Secao* sec = secao(s))
    for (int i = 0; i < sec->entradas.size(); ++i)
      if (sec->entradas[i].chave.compare(chave, Qt::CaseInsensitive) == 0) { sec->entradas.removeAt(i); return; }
}

void TIniArquivo::UpdateFile() const { grava(false); }

void TIniArquivo::UpdateFileSomenteDono() const { grava(true); }

void TIniArquivo::grava(bool somenteDono) const
{
  QString texto;
  for (const auto& s : m_secoes) {
    texto += '[' + s.nome + "]\r\n";
    for (const auto& e : s.entradas) texto += e.chave + '=' + e.valor + "\r\n";
    texto += "\r\n";
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
  // before that leaves the old file whole.
  QSaveFile f(m_caminho);
  // The new file's permissions are set before a byte is written; the rename
  // of the commit keeps them.
  if (!f.open(QIODevice::WriteOnly) ||
      (somenteDono && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) ||
      f.write(texto.toUtf8()) < 0 || !f.commit())
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_caminho, f.errorString()));
}
