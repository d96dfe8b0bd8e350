#pragma once
// Import of report definitions: an export text file of another installation
// (stored queries, query groups, layouts and the rows hanging on them) is
// inserted into the catalogue tables in one transaction, the imported codes
// renumbered after the largest ones already stored, so that nothing existing
// is overwritten.
//
// The file is Windows-1252 text: "ZIV", "Arquivo de exportação de dados", two
// ignored lines, then "TABELA:<table>=<field>;<field>;..." lines naming the
// table and fields of the "INCLUI:<value>;<value>;..." lines that follow. Only
// parts followed by ";" count; "\ddd" in a value is the character of that code.
#include <QByteArray>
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

  // The values of a line's content: the parts followed by ";", decoded.
  static QStringList FValores(const QString& conteudo);
  // "\ddd" sequences replaced by their characters.
  static QString FDecodifica(const QString& valor);
  // The tables an export file may write.
  static const QStringList& TabelasPermitidas();

private:
  struct TMapaCodigos {
    int base = 1;
    QStringList antigos;
  };
  void PPreparaInclusao(const QString& conteudo);
  void PIncluiRegistro(const QString& conteudo);
  QString FRenumera(const QString& campo, const QString& valor);
  static int FNovoCodigo(TMapaCodigos& mapa, const QString& antigo);

  TConexaoBanco* m_conexao;
  QString m_tabela;
  QStringList m_campos;
  QList<int> m_tipos; // TTipoCampo of each field
  TMapaCodigos m_queries, m_agrupamentos, m_layouts;
};

} // namespace ExprRelatorio
