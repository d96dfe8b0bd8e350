#pragma once
// The official municipality list (MUNICIPIOS): the search by prefix of code,
// name and state, and the import of the IBGE workbook (.xls or .xlsx, told
// apart by the file's contents). The import reads and checks the whole file
// first; the caller asks about each bad line before anything is written;
// then every row is written in one transaction, rolled back whole on any
// error. A municipality new to the list, or whose code changed, sets the
// municipality code of the city of that name and state, adding the city only
// when CIDADES lacks it.
#include <QList>
#include <QString>
#include <functional>

class TConexaoBanco;
class TConsulta;
class TPlanilhaLida;

namespace msgmunicipio {
inline const QString kCaminhoInvalido = QStringLiteral("O caminho informado não contém um arquivo válido.");
inline const QString kCabecalho = QStringLiteral("O cabeçalho do arquivo não coincide com o formato padrão.");
inline const QString kIniciando = QStringLiteral("Aguarde... Iniciando Importação!");
inline const QString kImportando = QStringLiteral("Importando Registros ...");
inline const QString kErroImportacao = QStringLiteral("Erro na importação de dados.\r Linha: ");
inline const QString kFiltroArquivo = QStringLiteral("Arquivos do Microsoft Excel (*.xls *.xlsx *.XLS *.XLSX)");
} // namespace msgmunicipio

struct TLinhaMunicipio {
  int linha = 0;        // row of the workbook
  QString codigo;       // seven digits
  QString nome;         // at most 30 characters
  QString estado;       // from the last state row; empty for an unknown state code
};

struct TLinhaMunicipioRuim {
  int linha = 0;
  QString codigo;       // column A as read
};

struct TAnaliseMunicipios {
  QList<TLinhaMunicipio> municipios;
  QList<TLinhaMunicipioRuim> ruins;
  int ultimaLinha = 1;  // last row read (the rows end at the first blank column A)
};

struct TResultadoImportacao {
  int incluidos = 0;    // municipalities new to the list
  int substituidos = 0; // municipalities whose code changed
  int cidadesIncluidas = 0;
  int cidadesAtualizadas = 0;
};

class TMunicipios {
public:
  TMunicipios() = delete;

  // The abbreviation of an IBGE state code; empty for any other code.
  static QString FUfDoCodigoIbge(const QString& codigo);
  // The confirmation asked for a line whose column A is neither a state nor
  // a municipality code.
  static QString FPerguntaLinhaRuim(const QString& codigo);
  // Whether the path names a workbook the import takes (.xls or .xlsx, in
  // any case).
  static bool FCaminhoAceito(const QString& caminho);

  // Reads the workbook and checks its headers; throws EErro with the import's
  // texts (or the reader's) when it cannot be taken.
  static TAnaliseMunicipios FLeArquivo(const QString& caminho);
  static TAnaliseMunicipios FAnalisa(const TPlanilhaLida& planilha);

  // Writes the municipalities of the analysis in one transaction; `progresso`
  // (optional) receives each row and the status text. On error everything is
  // rolled back and EErro "Erro na importação de dados.\r Linha: <n>  <text>"
  // is thrown.
  static TResultadoImportacao PGrava(TConexaoBanco* conexao, const TAnaliseMunicipios& analise,
                                     const std::function<void(int, const QString&)>& progresso = {});

  // Opens the search on the query: each non-blank filter is a prefix of the
  // upper-cased column, ordered by name and state.
  static void PPesquisa(TConsulta& consulta, const QString& codigo, const QString& cidade, const QString& estado);
};
