#pragma once
// Reading the first worksheet of a workbook chosen by the user: an Office
// Open XML workbook (.xlsx, whatever its name says) or a BIFF workbook of the
// older binary format (.xls), told apart by the file's first bytes. The
// result is what the imports need: the last row and column that hold a
// value, and each cell as the text the user sees on a Brazilian workstation:
// dates "dd/mm/yyyy" (with " hh:mm:ss" when they carry a time), numbers with
// a decimal comma and no thousands separator, whole numbers without an
// exponent, texts as typed.
//
// A workbook is outside input: its sizes are capped before anything is
// allocated for them (file, each decompressed part, rows, shared strings,
// cell text), only the columns the caller asks for are kept, the XML is
// parsed without a DTD, entity expansion or network access, and every cell
// reference and shared-string index is checked. Anything the reader cannot
// take raises ELeituraPlanilha with a message in Portuguese.
#include "core/base/UExcecao.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

class ELeituraPlanilha : public EErro {
public:
  using EErro::EErro;
};

struct TLimitesPlanilha {
  qint64 maxBytesArquivo = 64LL * 1024 * 1024;     // the workbook file
  qint64 maxBytesParte = 128LL * 1024 * 1024;      // each decompressed part of an OOXML workbook
  int maxLinhas = 100000;                          // last row that may hold a value
  int maxColunas = 16384;                          // last column that may hold a value
  int maxTextos = 1000000;                         // shared strings
  int maxCaracteresCelula = 32767;                 // one cell's text
  int segundosLeituraXls = 60;                     // the .xls reader program, from its start to its end
};

class TPlanilhaLida {
public:
  // 1-based; 0 when the sheet holds no value.
  int ultimaLinha() const { return m_ultimaLinha; }
  int ultimaColuna() const { return m_ultimaColuna; }
  // How many columns were kept (from A on).
  int colunasGuardadas() const { return m_colunasGuardadas; }
  // The text of a cell (1-based); empty when it holds nothing or was not kept.
  QString celula(int linha, int coluna) const;

  // Used by the readers.
  void defineColunasGuardadas(int n) { m_colunasGuardadas = n; }
  void guarda(int linha, int coluna, const QString& texto);

private:
  int m_ultimaLinha = 0;
  int m_ultimaColuna = 0;
  int m_colunasGuardadas = 0;
  QHash<int, QVector<QString>> m_linhas;
};

class TLeitorPlanilha {
public:
  // The first worksheet of the workbook at `caminho`, keeping columns 1 to
  // `colunasGuardadas`.
  static TPlanilhaLida FLe(const QString& caminho, int colunasGuardadas, const TLimitesPlanilha& limites = {});
  // The same from the file's bytes (an OOXML workbook is read in memory; a
  // BIFF one goes through a temporary file).
  static TPlanilhaLida FLeBytes(const QByteArray& bytes, int colunasGuardadas, const TLimitesPlanilha& limites = {});
  static TPlanilhaLida FLeOoxml(const QByteArray& bytes, int colunasGuardadas, const TLimitesPlanilha& limites = {});
  // The sheet, shared strings and styles parts of an OOXML workbook, given
  // apart (an empty part is absent).
  static TPlanilhaLida FLePartesOoxml(const QByteArray& folha, const QByteArray& textos, const QByteArray& estilos,
                                      int colunasGuardadas, const TLimitesPlanilha& limites = {});
  // A BIFF workbook, read by the program leitor_xls beside the executable.
  static TPlanilhaLida FLeXls(const QString& caminho, int colunasGuardadas, const TLimitesPlanilha& limites = {});
  // For the tests only: another reader program (empty: the one beside the
  // executable).
  static void PDefineLeitorXls(const QString& caminho);

  // Regional texts of values.
  static QString FTextoNumero(double valor);
  // Days since 30/12/1899 (1900 system) or since 01/01/1904; fractions are
  // the time of day. Empty when out of range.
  static QString FTextoDataSerial(double serial, bool sistema1904, bool comData, bool comHora);
  // Column letters ("A", "AB") to their number; 0 when not letters or beyond XFD.
  static int FNumeroColuna(const QString& letras);
};
