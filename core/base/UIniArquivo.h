#pragma once
// INI files as the program's configuration files are written: sections and
// keys matched ignoring case, values read with a default, order kept on write.
#include <QString>
#include <QStringList>
#include <QList>

class TIniArquivo {
public:
  // Reads the file when it exists; a missing file is an empty one.
  // Throws EErro when the file exists but cannot be read.
  explicit TIniArquivo(QString caminho);

  const QString& caminho() const { return m_caminho; }
  QString ReadString(const QString& secao, const QString& chave, const QString& padrao = {}) const;
  int ReadInteger(const QString& secao, const QString& chave, int padrao = 0) const;
  bool ReadBool(const QString& secao, const QString& chave, bool padrao = false) const;
  bool SectionExists(const QString& secao) const;
  bool ValueExists(const QString& secao, const QString& chave) const;
  QStringList ReadSection(const QString& secao) const;        // keys
  QStringList ReadSectionValues(const QString& secao) const;  // "key=value" lines
  QStringList ReadSections() const;

  void WriteString(const QString& secao, const QString& chave, const QString& valor);
  void WriteInteger(const QString& secao, const QString& chave, int valor) { WriteString(secao, chave, QString::number(valor)); }
  void WriteBool(const QString& secao, const QString& chave, bool valor) { WriteString(secao, chave, valor ? "1" : "0"); }
  void EraseSection(const QString& secao);
  void DeleteKey(const QString& secao, const QString& chave);
  // Writes the file (UTF-8).
  void UpdateFile() const;
  // The same for a file that keeps a secret: it is readable and writable by
  // its owner only (0600) from the moment it is written.
  void UpdateFileSomenteDono() const;

private:
  struct Entrada { QString chave, valor; };
  struct Secao { QString nome; QList<Entrada> entradas; };
  void grava(bool somenteDono) const;
  const Secao* secao(const QString& nome) const;
  Secao* secao(const QString& nome);

  QString m_caminho;
  QList<Secao> m_secoes;
};
