#pragma once
// MatTmp: the work table of the label window, one row per label, with the
// columns of MATERIAIS. It lives in the user's own temporary folder of the
// program (created readable by the user only) as a text file: a first line
// with the column names, then one line per row, values separated by tabs.
// While a window holds it, the file is locked exclusively, so a second copy
// of the program cannot use it at the same time.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QFile;

class TMatTmp {
public:
  TMatTmp();
  ~TMatTmp();
  TMatTmp(const TMatTmp&) = delete;
  TMatTmp& operator=(const TMatTmp&) = delete;

  // The folder of MatTmp: the user's application data folder, "Tmp".
  static QString FPasta();
  static QString FCaminho();

  // Creates the table with these columns, replacing an earlier one, and holds
  // it locked. Throws EErro when the folder cannot be made private or another
  // program holds the table.
  void PCria(const QStringList& colunas);
  bool Active() const;
  // Removes every row.
  void PLimpa();
  // Appends one row (values in column order; tabs and line breaks become blanks).
  void PAcrescenta(const QVariantList& valores);
  int RecordCount() const { return m_linhas; }
  const QStringList& colunas() const { return m_colunas; }
  // The rows as stored, read back from the file.
  QList<QStringList> FLinhas() const;
  // Releases the lock; the file stays on disk.
  void Close();

private:
  void escreveCabecalho();

  std::unique_ptr<QFile> m_arquivo;
  int m_descritor = -1;
  QStringList m_colunas;
  int m_linhas = 0;
};
