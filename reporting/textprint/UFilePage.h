#pragma once
// The page file of a text report: every printed line with its page and line
// number, so that the report can be printed again, whole or by pages, without
// producing it again. Records, one per line (CR LF, Windows-1252):
//   [Pag<n> INICIO]            before line 1 of a page
//   [Pag<n>,Lin<l>]=<text>     each printed line
//   [Pag<n> FIM]               when the next page begins, and once at the end
// A file being written goes to a temporary name and takes its own name only
// when it is closed complete.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSaveFile;

class TFilePage {
public:
  TFilePage();
  ~TFilePage();
  TFilePage(const TFilePage&) = delete;
  TFilePage& operator=(const TFilePage&) = delete;

  const QString& caminho() const { return m_caminho; }
  void setCaminho(const QString& caminho) { m_caminho = caminho; }
  // Set when opening failed: every operation then does nothing.
  bool desabilitado() const { return m_desabilitado; }

  bool FAbreEscrita();
  bool FAbreLeitura();
  void PEscreveLinha(int pagina, int linha, const QString& texto);
  // Writes the final end record and closes (a file being written takes its name now).
  void PFecha();
  int FQuantidadePaginas();
  // The page's lines, each followed by CR LF; false when the page is not in the file.
  bool FLePagina(int pagina, QString& texto);
  void PApaga();

  // Page number of a record, -1 when it has none.
  static int FPaginaRegistro(const QString& registro);

private:
  void escrever(const QString& registro);

  QString m_caminho;
  std::unique_ptr<QSaveFile> m_escrita;
  bool m_lendo = false;
  QStringList m_linhas;        // the file read
  int m_posicao = 0;           // next record to read
  bool m_desabilitado = false;
  int m_ultimaPagina = 0, m_ultimaLinha = 0;
  QByteArray m_registro;       // the line record being written
};
