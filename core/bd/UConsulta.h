#pragma once
// A query on a named connection: SQL text with ":NAME" parameters (always
// bound as parameters, never pasted into the text), and its result held in
// memory with the usual dataset navigation. Field and parameter names match
// ignoring case.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TConexaoBanco;
namespace fb { struct Resultado; struct Coluna; class Cursor; }

enum class TTipoCampo { ftUnknown, ftString, ftInteger, ftLargeint, ftFloat, ftDateTime, ftTime, ftMemo, ftBlob, ftBoolean };

class TParametro {
public:
  explicit TParametro(QString nome) : m_nome(std::move(nome)) {}
  const QString& Name() const { return m_nome; }
  const QVariant& Value() const { return m_valor; }
  bool IsNull() const { return m_valor.isNull(); }
  TTipoCampo DataType() const { return m_tipo; }

  void setValue(const QVariant& v) { m_valor = v; }
  void setAsString(const QString& v) { m_valor = v; m_tipo = TTipoCampo::ftString; }
  void setAsInteger(int v) { m_valor = v; m_tipo = TTipoCampo::ftInteger; }
  void setAsLargeInt(qint64 v) { m_valor = qlonglong(v); m_tipo = TTipoCampo::ftLargeint; }
  void setAsFloat(double v) { m_valor = v; m_tipo = TTipoCampo::ftFloat; }
  void setAsDateTime(const QDateTime& v) { m_valor = v.isValid() ? QVariant(v) : QVariant(); m_tipo = TTipoCampo::ftDateTime; }
  void setAsBlob(const QByteArray& v) { m_valor = v; m_tipo = TTipoCampo::ftBlob; }
  void setAsMemo(const QString& v) { m_valor = v; m_tipo = TTipoCampo::ftMemo; }
  void Clear() { m_valor = QVariant(); }

  QString AsString() const;

private:
  QString m_nome;
  QVariant m_valor;
  TTipoCampo m_tipo = TTipoCampo::ftUnknown;
};

class TParametros {
public:
  int Count() const { return int(m_itens.size()); }
  TParametro& Items(int i) { return *m_itens[size_t(i)]; }
  const TParametro& Items(int i) const { return *m_itens[size_t(i)]; }
  TParametro* FindParam(const QString& nome) const;
  // Throws when there is no parameter of that name.
  TParametro& ParamByName(const QString& nome) const;
  // Rebuilds the list for a new set of names, keeping the values of the names that stay.
  void redefinir(const QStringList& nomes);
  void Clear() { m_itens.clear(); }

private:
  std::vector<std::unique_ptr<TParametro>> m_itens;
};

class TConsulta;
struct TLeituraAntecipada;

// One column of the current row.
class TCampo {
public:
  TCampo(const TConsulta* dono, int indice, QString nome, TTipoCampo tipo, int tamanho)
    : m_dono(dono), m_indice(indice), m_nome(std::move(nome)), m_tipo(tipo), m_tamanho(tamanho) {}
  const QString& FieldName() const { return m_nome; }
  TTipoCampo DataType() const { return m_tipo; }
  int Size() const { return m_tamanho; }
  int Index() const { return m_indice; }

  QVariant Value() const;
  bool IsNull() const { return Value().isNull(); }
  QString AsString() const;
  int AsInteger() const;
  qint64 AsLargeInt() const;
  double AsFloat() const;
  bool AsBoolean() const;
  QDateTime AsDateTime() const;  // null: an invalid (zero) date
  QByteArray AsBytes() const;

private:
  const TConsulta* m_dono;
  int m_indice;
  QString m_nome;
  TTipoCampo m_tipo;
  int m_tamanho;
};

// SQL text as lines (the classic TStrings of a query).
class TLinhasSQL {
public:
  explicit TLinhasSQL(std::function<void()> aoMudar) : m_aoMudar(std::move(aoMudar)) {}
  void Add(const QString& linha) { m_linhas.append(linha); m_aoMudar(); }
  void Clear() { m_linhas.clear(); m_aoMudar(); }
  void setText(const QString& texto);
  QString Text() const;
  int Count() const { return int(m_linhas.size()); }
  const QStringList& linhas() const { return m_linhas; }
  TLinhasSQL& operator<<(const QString& linha) { Add(linha); return *this; }

private:
  QStringList m_linhas;
  std::function<void()> m_aoMudar;
};

class TConsulta {
public:
  explicit TConsulta(TConexaoBanco* conexao = nullptr);
  ~TConsulta();
  TConsulta(const TConsulta&) = delete;
  TConsulta& operator=(const TConsulta&) = delete;

  TConexaoBanco* conexao() const { return m_conexao; }
  void setConexao(TConexaoBanco* c) { Close(); m_conexao = c; }

  TLinhasSQL& SQL() { return m_sql; }
  // Setting the text it already has keeps the parameters and their values,
  // as any new setting does for the names that stay, and only ends the reading.
  void setSQL(const QString& texto);
  // When off, ":NAME" is not taken as a parameter (procedure and trigger bodies).
  bool ParamCheck() const { return m_paramCheck; }
  void setParamCheck(bool v);

  TParametros& Params() { return m_params; }
  TParametro& ParamByName(const QString& nome) { return m_params.ParamByName(nome); }

  // A forward-only query keeps no rows: Open() fetches the first one and
  // Next() each following one straight from the database, so a long result
  // walked once costs no memory. First() is only allowed on the first row;
  // Prior() and Last() are refused; RecordCount() counts the rows read so far.
  // The reading runs in the connection's transaction when one is open: it
  // cannot go on after that transaction ends.
  bool SomenteAvante() const { return m_somenteAvante; }
  void setSomenteAvante(bool v) { Close(); m_somenteAvante = v; }

  // The text as sent to the database ("?" for each parameter) and the
  // values it is sent with.
  const QString& sqlPosicional() const { return m_sqlPosicional; }
  QList<QVariant> valoresPosicionais() const { return valoresParametros(); }
  // A reading started ahead for this query (TLeiturasAntecipadas): the next
  // forward-only Open() walks it when the text and values are still those
  // it was started with, and reads on the query's connection otherwise.
  void setLeituraAntecipada(std::shared_ptr<TLeituraAntecipada> leitura) { m_antecipada = std::move(leitura); }

  void Open();      // closes, then runs the SELECT (or a statement that returns a row)
  void ExecSQL();   // closes, then runs a statement without a result set
  void Close();
  bool Active() const { return m_ativo; }
  qint64 RowsAffected() const { return m_linhasAfetadas; }

  bool IsEmpty() const;
  bool Eof() const { return m_eof; }
  bool Bof() const { return m_bof; }
  void First();
  void Next();
  void Prior();
  void Last();
  int RecordCount() const;
  int RecNo() const { return m_atual + 1; }

  int FieldCount() const { return int(m_campos.size()); }
  TCampo& Fields(int i) { return *m_campos[size_t(i)]; }
  TCampo* FindField(const QString& nome) const;
  TCampo& FieldByName(const QString& nome) const; // throws for an unknown field
  QStringList nomesCampos() const;

  // Value of a column in the current row (the fields read through this).
  QVariant valor(int indice) const;
  // The current row's column as AsString, AsFloat and AsInteger give it, and
  // the day of AsDateTime; a forward-only query reads them from the fetched
  // row without building a QVariant.
  QString texto(int indice) const;
  double real(int indice) const;
  int inteiro(int indice) const;
  QDate data(int indice) const;
  // Whether the current row's column is null, and an integer column's whole
  // value (valor(indice).toLongLong()), read from a forward-only query's
  // fetched row without building a QVariant.
  bool nulo(int indice) const;
  qint64 inteiro64(int indice) const;

private:
  void prepararParametros();
  bool parametrosDoTexto() const;
  void montarCampos(const std::vector<fb::Coluna>& colunas);
  void aplicarResultado(fb::Resultado&& r);
  QList<QVariant> valoresParametros() const;
  void exigirConexao() const;
  [[noreturn]] void exigirPrimeira(const char* operacao) const;
  bool cursorLe(int indice) const;
  bool proximaLinha();

  TConexaoBanco* m_conexao;
  TLinhasSQL m_sql;
  bool m_paramCheck = true;
  TParametros m_params;
  QString m_sqlPosicional;
  QStringList m_ordemParametros;  // parameter name of each "?" in order
  std::vector<int> m_posicaoParametros; // position in m_params of each "?"
  int m_quantosParametros = 0;            // m_params.Count() when those were taken
  QString m_textoDefinido;              // the text setSQL last gave
  bool m_textoDefinidoVale = false;     // and it is still the query's text
  std::vector<std::unique_ptr<TCampo>> m_campos;
  std::vector<std::unique_ptr<TCampo>> m_camposGuardados; // those of the last result, for the next one
  mutable QHash<QString, TCampo*> m_camposPorNome; // first field of each exact name, built when asked
  std::vector<QList<QVariant>> m_linhas;
  int m_atual = 0;
  bool m_ativo = false, m_eof = true, m_bof = true;
  bool m_somenteAvante = false;
  std::unique_ptr<fb::Cursor> m_cursor; // the open forward-only reading
  bool m_cursorAntecipado = false;        // read ahead on another attachment
  std::shared_ptr<TLeituraAntecipada> m_antecipada;
  bool m_cursorVazio = true;
  qint64 m_linhasAfetadas = 0;
};

// Splits ":NAME" parameters out of a statement: returns the text with "?" in
// their place and the names in order. Quoted texts and comments are left alone.
QString FConverteParametros(const QString& sql, QStringList& nomes);
