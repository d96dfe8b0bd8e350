#pragma once
// The data sources of a banded layout run: each stored query or query group
// the layout names, under its abbreviation, with the run's parameter values
// bound to its parameters and its rows narrowed by the layout's filter tree
// (an in-memory filter, never sent to the database). Stored queries run
// through the read-only runner: one plain SELECT, read-only transaction.
//
// A source is walked row by row; at its end it stays on its last row, as a
// dataset does, so field references keep reading that row.
#include "core/bd/UConsulta.h"
#include "reporting/reporttool/UExpressaoRelatorio.h"
#include "reporting/reporttool/UQueryGroup.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TConexaoBanco;
class TConsultasSomenteLeitura;
class TFiltroDados;

// The run's parameter values, by name in capitals.
using TValoresRelatorio = QHash<QString, ExprRelatorio::PExpression>;

class TFonteRelatorio {
public:
  explicit TFonteRelatorio(QString abrev);
  virtual ~TFonteRelatorio();
  TFonteRelatorio(const TFonteRelatorio&) = delete;
  TFonteRelatorio& operator=(const TFonteRelatorio&) = delete;

  const QString& abrev() const { return m_abrev; }

  // Runs the query (or builds the group) and applies the filter when it is on.
  void Open();
  bool aberta() const { return m_aberta; }
  // The in-memory filter; it applies while Filtered is on.
  void setFilter(const QString& texto);
  const QString& filter() const { return m_textoFiltro; }
  void setFiltered(bool ligado);
  bool filtered() const { return m_filtrado; }

  bool IsEmpty() const { return !existe(0); }
  bool Eof() const { return m_eof; }
  void First();
  void Next();
  int RecordCount() const;

  // Column by name (ignoring case); -1 when there is none.
  int coluna(const QString& nome) const;
  TTipoCampo tipoColuna(int c) const { return m_tipos[size_t(c)]; }
  // The current row's value (the last row at the end; null when empty).
  QVariant valor(int c) const;
  // The same value read by the column's kind, as valor(c) converts it:
  // toLongLong of an integer column, toDouble of a floating one, toString
  // of a text one (0 or an empty text when null or without rows).
  qint64 inteiro(int c) const;
  double real(int c) const;
  QString texto(int c) const;

  // The query parameter of that name; an unknown name throws.
  virtual TParametro& ParamByName(const QString& nome) = 0;

protected:
  // Opens the underlying rows; fills m_colunas and m_tipos.
  virtual void abreBase() = 0;
  virtual int linhasBase() const = 0;
  // Whether the rows reach `linha` (a source still reading waits for it).
  virtual bool temLinhaBase(int linha) const { return linha < linhasBase(); }
  virtual void posicionaBase(int linha) = 0;
  virtual QVariant valorBase(int linha, int c) const = 0;
  virtual qint64 inteiroBase(int linha, int c) const { return valorBase(linha, c).toLongLong(); }
  virtual double realBase(int linha, int c) const { return valorBase(linha, c).toDouble(); }
  virtual QString textoBase(int linha, int c) const { return valorBase(linha, c).toString(); }

  QStringList m_colunas;
  std::vector<TTipoCampo> m_tipos;

private:
  bool existe(int posicao) const
  {
    if (!m_aberta) return false;
    return m_filtrado && m_filtro ? posicao < int(m_visiveis.size()) : temLinhaBase(posicao);
  }
  bool le(int c) const { return c >= 0 && c < m_colunas.size() && existe(0); }
  int linhaBase(int posicao) const { return m_filtrado && m_filtro ? m_visiveis[size_t(posicao)] : posicao; }
  void aplicaFiltro();
  void vai(int posicao);

  QString m_abrev;
  QHash<QString, int> m_indiceColunas;
  bool m_aberta = false;
  QString m_textoFiltro;
  bool m_filtrado = false;
  std::unique_ptr<TFiltroDados> m_filtro;
  std::vector<int> m_visiveis;
  int m_posicao = 0;
  bool m_eof = true;
};

// A stored query (GRel_Query.Query) run through the read-only runner. Its
// rows are read once, forwards; with a reading slot (the sources of one run
// share one), they go on being read in the background once it is open, the
// rows walked as they arrive; a failure of that reading is thrown where the
// rows it stopped are asked for. Another source opened on the same slot
// waits for the reading before it runs.
class TFonteConsultaRelatorio : public TFonteRelatorio {
public:
  TFonteConsultaRelatorio(QString abrev, const TConsultasSomenteLeitura& execucao, const QString& sql,
                          TFonteConsultaRelatorio** leitorAtivo = nullptr);
  ~TFonteConsultaRelatorio() override;
  TParametro& ParamByName(const QString& nome) override { return m_consulta->ParamByName(nome); }
  TConsulta& consulta() { return *m_consulta; }
  // Waits for the rows still being read (their failure is thrown here).
  void terminaLeitura() const;

protected:
  void abreBase() override;
  int linhasBase() const override;
  bool temLinhaBase(int linha) const override;
  void posicionaBase(int) override {}
  QVariant valorBase(int linha, int c) const override;
  qint64 inteiroBase(int linha, int c) const override;
  double realBase(int linha, int c) const override;
  QString textoBase(int linha, int c) const override;

private:
  // The rows read, kept by column: integers, reals and texts by their kind,
  // other kinds as values; a null flag per cell.
  struct TColunaLida {
    enum Tipo { Inteiro, Real, Texto, Valor } tipo = Valor;
    bool inteiro64 = false; // written back as qlonglong, else as int
    std::vector<qint64> inteiros;
    std::vector<double> reais;
    std::vector<QString> textos;
    std::vector<QVariant> valores;
    std::vector<bool> nulos;
  };
  // Rows in blocks of a fixed count, each complete once handed over.
  struct TBlocoLido {
    std::vector<TColunaLida> colunas;
    int linhas = 0;
  };
  struct TLeitura;
  static constexpr int kBitsBloco = 12;
  std::unique_ptr<TBlocoLido> novoBloco() const;
  void leLinha(TBlocoLido& bloco);
  void leRestantes(TLeitura& leitura);
  // Takes the blocks read so far; false when there are no more.
  bool recebeBlocos() const;
  void paraLeitura() noexcept;
  const TColunaLida& coluna(int linha, int c, size_t& k) const;

  const TConsultasSomenteLeitura& m_execucao;
  std::unique_ptr<TConsulta> m_consulta;
  TFonteConsultaRelatorio** m_leitorAtivo;
  std::vector<TColunaLida::Tipo> m_tiposLidos;
  std::vector<bool> m_inteiros64;
  std::unique_ptr<TLeitura> m_leitura;
  mutable std::vector<std::shared_ptr<const TBlocoLido>> m_blocos;
  mutable int m_quantas = 0;
  mutable bool m_lidas = false;
};

// A query group (code above 4999), built in memory when opened.
class TFonteAgrupRelatorio : public TFonteRelatorio {
public:
  TFonteAgrupRelatorio(QString abrev, TConexaoBanco* conexao, int codAgrup);
  ~TFonteAgrupRelatorio() override;
  TParametro& ParamByName(const QString& nome) override;
  TQueryGroup& grupo() { return *m_grupo; }

protected:
  void abreBase() override;
  int linhasBase() const override;
  void posicionaBase(int) override {}
  QVariant valorBase(int linha, int c) const override;

private:
  std::unique_ptr<TQueryGroup> m_grupo;
};

// One row of GRel_Layouts_Filtros: the columns of a group's filter rows.
using TFiltroLayout = TFiltroAgrup;

// The filter text of a data source from its filter rows: the tree from
// branch 0, values written by their kind (0 as stored, 1 and 2 as quoted
// literals with inner quotes doubled; a date value as mm/dd/yyyy).
QString FMontaFiltroLayout(const std::vector<TFiltroLayout>& linhas, const TValoresRelatorio& valores);

// Binds a query parameter to a run's value: its type and value; a missing
// value leaves the parameter alone.
void PAtribuiValorRelatorio(TParametro& parametro, const ExprRelatorio::PExpression& valor);

// The data sources of one run of a layout, in the order of its
// GRel_Layouts_Queries rows (read in key order).
class TDadosLayoutRelatorio {
public:
  // `conexao`: the database of the catalogue and of the stored queries.
  explicit TDadosLayoutRelatorio(TConexaoBanco* conexao);
  ~TDadosLayoutRelatorio();
  TDadosLayoutRelatorio(const TDadosLayoutRelatorio&) = delete;
  TDadosLayoutRelatorio& operator=(const TDadosLayoutRelatorio&) = delete;

  // Creates every source of the layout and applies its bindings and filter.
  void PPreparaDados(int codLayout, const TValoresRelatorio& valores);
  // Opens every source.
  void PAbreDados();
  // Waits until every row of the sources is read (a failure is thrown here).
  void PTerminaLeituras();
  // Releases every source (the list is emptied).
  void PLiberaDados();

  const std::vector<std::unique_ptr<TFonteRelatorio>>& fontes() const { return m_fontes; }
  TFonteRelatorio* fonte(const QString& abrev) const;

  // The filter rows of a source of the layout, in key order.
  std::vector<TFiltroLayout> filtros(int codLayout, const QString& abrev) const;

private:
  void PAplicaFiltros(TFonteRelatorio& fonte, int codLayout, const TValoresRelatorio& valores);
  const TConsultasSomenteLeitura& execucao();

  TConexaoBanco* m_conexao;
  std::unique_ptr<TConsultasSomenteLeitura> m_execucao;
  std::vector<std::unique_ptr<TFonteRelatorio>> m_fontes;
  // The source whose rows are still being read on the runner's connection.
  TFonteConsultaRelatorio* m_leitorAtivo = nullptr;
};
