#pragma once
// How a generated parameter model maps to its table: one entry per column the
// model carries (its name in the table, in the result and in statements, the
// property, the kind and a few options) and access to the model's fields by
// position. The generated DAOs load rows and bind parameters through it, and
// each model's property registry is built from it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class TObjeto;
class TConsulta;
struct TPropriedade;

enum class TTipoColuna : quint8 { Texto, Inteiro, Real, DataHora, Logico, Binario, Enumeracao, Inteiro64 };

enum TOpcaoColuna : quint16 {
  ocSeExistir = 1,      // read only when the result has the column
  ocNaoAtualiza = 2,    // left out of the table's update statement
  ocParamData = 4,      // written as a date without time of day
  ocParamDataTexto = 8, // written as the text "dd.mm.yyyy hh:mm:ss" (date zero: 30.12.1899 00:00:00)
  ocFixo = 16,          // CHARn: the database pads the text to its width
  ocChave = 32,         // primary-key column
  ocMaiusculas = 64,    // the model stores the upper case of what it is given
  ocColunaInteira = 128 // a number the model keeps as a double in an integer column
};

struct TColunaModelo {
  const char* coluna;
  const char* leitura;     // name in the result set; nullptr: the column's
  const char* parametro;   // name of the parameter in statements; nullptr: the column's
  const char* propriedade;
  TTipoColuna tipo;
  quint16 opcoes;
  quint16 tamanho;         // width of a text column; 0 for blobs and other kinds
  const char* seAusente;   // stored when an optional column is missing; nullptr keeps the start value
  QStringList (*nomesEnumeracao)();

  QString nomeLeitura() const { return QString::fromLatin1(leitura ? leitura : coluna); }
  QString nomeParametro() const { return QString::fromLatin1(parametro ? parametro : coluna); }
};

struct TMapaModelo {
  const char* tabela;
  const char* classe;
  const TColunaModelo* colunas;
  int quantidade;
  void* (*campo)(TObjeto&, int);
  TObjeto* (*criar)();

  const TColunaModelo& operator[](int i) const { return colunas[i]; }
  // Position of a column by name (ignoring case), -1 when the model does not carry it.
  int indice(const QString& coluna) const;
};

namespace mapa {

// The registry entries (properties by name) of a model.
std::vector<TPropriedade> propriedades(const TMapaModelo& m);

// Copies the current row of a result into the model, column by column:
// texts as text, numbers as numbers, dates as dates (30.12.1899 00:00 is the
// zero date), booleans true exactly when the column holds 1, enumerations by
// ordinal. A null column gives an empty text or zero; a value that does not
// convert leaves the field as it is. A missing column fails with the query's
// error unless the column is optional, which keeps the start value (or takes
// its value for a missing column).
void carregar(const TConsulta& consulta, TObjeto& modelo, const TMapaModelo& m);

// The same copy for every row of one result: the columns are looked up by
// name once, when the reader is built (which fails as `carregar` does for a
// missing required column), and each row is then copied by position.
class TLeitorModelo {
public:
  TLeitorModelo(const TConsulta& consulta, const TMapaModelo& m);
  void carregar(const TConsulta& consulta, TObjeto& modelo) const;
  // Whether the result has the model's column at that position of the map.
  bool temColuna(int indice) const { return m_posicoes[size_t(indice)] >= 0; }

private:
  const TMapaModelo& m_mapa;
  std::vector<int> m_posicoes; // position in the result, -1 when absent
  // Whether a forward-only reading takes the column straight from the
  // fetched row (a text, or a number into a number), without a QVariant.
  std::vector<bool> m_direto;
};

// Sets every parameter of the statement that names a carried column (by its
// parameter name) from the model.
void preencherParametros(TConsulta& consulta, const TObjeto& modelo, const TMapaModelo& m);

// "COL1, COL2 AS ALIAS, ...": the carried columns as a select list.
QString listaColunas(const TMapaModelo& m);
// "UPDATE <tabela> SET <tabela>.COL = :PARAM, ..." of the carried columns
// (without the key and the columns left out of updates when `comoTabela`),
// followed by the condition when there is one.
QString sqlAtualizar(const TMapaModelo& m, const QString& tabela, const QString& condicao, bool comoTabela = true);
QString sqlInserir(const TMapaModelo& m, const QString& tabela);
QString sqlAtualizarOuInserir(const TMapaModelo& m, const QString& tabela, const QString& matching);

// A field's value as the registry gives it, and how to set it.
QVariant valor(const TObjeto& modelo, const TMapaModelo& m, int indice);
void definirValor(TObjeto& modelo, const TMapaModelo& m, int indice, const QVariant& valor);

} // namespace mapa
