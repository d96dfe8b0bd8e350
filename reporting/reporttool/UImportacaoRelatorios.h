#pragma once
// Import of report definitions: an export text file of another installation
// (stored queries, query groups, layouts and the rows hanging on them) is
// inserted into the catalogue tables in one transaction, the imported codes
// renumbered after the largest ones already stored, so that nothing existing
// is overwritten.
// The file format is read by FLeArquivoImportacao.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class QIODevice;
class TConexaoBanco;

namespace ExprRelatorio {

enum class TResultadoImportacao { Importado, ArquivoInvalido };

class TImportacaoRelatorios {
public:
  explicit TImportacaoRelatorios(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // Definitions are a few kilobytes; anything beyond this is not one.
  static constexpr qint64 kLimiteArquivo = 4 * 1024 * 1024;

  // The refusal of a file larger than the limit, from its size alone; empty
  // when it may be read.
  static QString FRecusaTamanho(const QString& caminho);

  // Imports an export file read from an open device, line by line. A header
  // that is not an export file gives ArquivoInvalido and writes nothing. A
  // device larger than the limit, or any other failure, rolls the
  // transaction back and raises the cause.
  TResultadoImportacao Importa(QIODevice& dispositivo);
  // The same for a file's contents already in memory.
  TResultadoImportacao Importa(const QByteArray& conteudo);

  // The tables an export file may write.
  static const QStringList& TabelasPermitidas();
  // Tables an export file may carry whose rows are never imported.
  static const QStringList& TabelasIgnoradas();

private:
  // Old codes by the order in which they were first met: the first gets the base.
  struct TMapaCodigos {
    int base = 1;
    QHash<QString, qsizetype> posicoes;
  };
  void PPreparaInclusao(const QString& tabela, const QStringList& campos);
  void PIncluiRegistro(const QStringList& valores, const QString& conteudo);
  QString FRenumera(const QString& campo, const QString& valor);
  static int FNovoCodigo(TMapaCodigos& mapa, const QString& antigo);

  TConexaoBanco* m_conexao;
  QString m_tabela;
  QStringList m_campos;
  bool m_ignorando = false; // the rows of the current table are left out
  QList<int> m_tipos; // TTipoCampo of each field
  TMapaCodigos m_queries, m_agrupamentos, m_layouts;
};

} // namespace ExprRelatorio
