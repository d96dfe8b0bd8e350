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

class TConexaoBanco;

namespace ExprRelatorio {

enum class TResultadoImportacao { Importado, ArquivoInvalido };

class TImportacaoRelatorios {
public:
  explicit TImportacaoRelatorios(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // Imports the contents of an export file. A header that is not an export
  // file gives ArquivoInvalido and writes nothing. Any other failure rolls
  // the transaction back and raises the cause.
  TResultadoImportacao Importa(const QByteArray& conteudo);

  // The tables an export file may write.
  static const QStringList& TabelasPermitidas();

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
  QList<int> m_tipos; // TTipoCampo of each field
  TMapaCodigos m_queries, m_agrupamentos, m_layouts;
};

} // namespace ExprRelatorio
