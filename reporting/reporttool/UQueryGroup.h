#pragma once
// A query group: several stored queries joined into one in-memory result.
// The main query drives the rows; the other member queries are linked to the
// ones before them ("A=Y.B" filters, "*P=Y.B" parameter links), filtered by
// conditions that may refer to the group's parameters, combined in nested
// loops and condensed into output rows by computed fields (TCampoExpr): key
// columns ("V") start a new row when their text changes; the others sum (S,
// A), count (C), average (M) or take the minimum (N) or maximum (X).
//
// Every member query runs through the stored-query runner (one plain SELECT,
// read-only connection of the group's own); filters are applied in memory.
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "reporting/reporttool/UExpressaoRelatorio.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TConexaoBanco;
class TConsultasSomenteLeitura;
class TFiltroDados;
class TQueryGroup;

// One row of GRel_Agrup_Filtros, as the filter text is built from it.
struct TFiltroAgrup {
  int codFiltro = 0;
  int ramo = 0;
  QString tipoRelacao; // "Qy" binding, "E" / "Ou" joining of the children
  QString campoTabela;
  int tipoFiltro = 0;
  int tipoParam1 = 0;
  QString parametro1;
  int tipoParam2 = 0;
  QString parametro2;
};

// The filter row at the current row of a query over GRel_Agrup_Filtros or
// GRel_Layouts_Filtros (the two tables share these columns).
TFiltroAgrup FLinhaFiltroRelatorio(const TConsulta& q);

// The filter text of one member query: the "P=G\\" bindings, then the
// condition tree from branch 0 with "{{...}}" segments and "[[G]]" placeholders.
QString FMontaTextoFiltroAgrup(const std::vector<TFiltroAgrup>& linhas);

// A member query of the group: its rows, held in memory, and those that pass
// the current link and condition filter.
struct TMembroAgrup {
  QString abrev;
  int codigo = 0;
  QString relacao;
  QString filtro;
  bool obrigatorio = false;
  std::unique_ptr<TConsulta> consulta;
  QStringList tiposParam; // per SQL parameter of the query: "D", "N" or text
  QStringList nomesParam;

  bool aberta = false;
  QStringList colunas;
  std::vector<TTipoCampo> tipos;
  std::vector<QList<QVariant>> linhas;
  std::vector<int> visiveis;
  int posicao = 0;
  QString textoFiltro;
  std::unique_ptr<TFiltroDados> filtroCompilado;
  // `visiveis` holds the rows of `linhas` that `textoFiltro` lets through.
  bool filtroAplicado = false;
  // The rows of the earlier queries the filter was last built from (the
  // columns its link terms read and their values then), in the opening
  // `geracaoLigacao` of the group: while they hold the same values, the
  // filter is the same.
  std::vector<std::pair<const TMembroAgrup*, int>> colunasLigacao;
  QVariantList valoresLigacao;
  quint64 geracaoLigacao = 0;

  TMembroAgrup();
  ~TMembroAgrup();
  bool eof() const { return posicao >= int(visiveis.size()); }
  bool vazia() const { return visiveis.empty(); }
  int coluna(const QString& nome) const; // -1 when the query has no such column
  QVariant valor(int coluna) const;       // null at the end
  QChar tipoParam(const QString& nome) const;
};

// An output column of the group.
class TCampoExpr {
public:
  enum Tipo { Texto = 0, DataHora = 1, Real = 2 };
  TCampoExpr(TQueryGroup* grupo, Tipo tipo, QChar operacao, QString expressao, QString mascara);

  Tipo tipo() const { return m_tipo; }
  QChar operacao() const { return m_operacao; }
  const QString& expressao() const { return m_expressao; }

  void Reset();
  void Accumulate();
  // The expression parsed now and read as text (key comparison).
  QString TextoAtual();
  void GuardaChave() { m_ultimaChave = TextoAtual(); }
  void GuardaChave(QString texto) { m_ultimaChave = std::move(texto); }
  const QString& UltimaChave() const { return m_ultimaChave; }
  QString Text() const;
  double Value() const;
  ExprRelatorio::PExpression ResolveIdentifier(const QString& identificador) const;

  int contador() const { return m_contador; }

private:
  ExprRelatorio::PExpression analisa();
  QString formata(double v) const;

  TQueryGroup* m_grupo;
  Tipo m_tipo;
  QChar m_operacao;
  QString m_expressao;
  // The expression when it is no more than a column ("ABREV.CAMPO", in
  // capitals): read straight from the query's row, without the parser.
  QString m_coluna;
  // Where that column is, found once per opening of the group (none: the
  // parser resolves the name).
  std::optional<quint64> m_geracaoColuna;
  const TMembroAgrup* m_membroColuna = nullptr;
  int m_indiceColuna = -1;
  QString m_mascara;
  int m_contador = 0;
  double m_soma = 0, m_maximo = -9.9e100, m_minimo = 9.9e100;
  QString m_maxTexto, m_minTexto;
  ExprRelatorio::PExpression m_no;
  QString m_ultimaChave;
};

class TQueryGroup : public TDadosMemoria {
  Q_OBJECT
public:
  explicit TQueryGroup(QObject* dono = nullptr);
  ~TQueryGroup() override;

  // The database of the definitions and of the member queries; the group
  // opens a read-only connection of its own to it.
  void SetDatabaseName(TConexaoBanco* conexao);
  void LoadGroup(int codAgrup);
  void ClearDefinition();
  int CodAgrup() const { return m_codAgrup; }

  // The group parameter of that name; an unknown name throws.
  TParametro& ParamByName(const QString& nome) { return m_params.ParamByName(nome); }
  TParametros& Params() { return m_params; }

  // Rows ordered by these columns instead of all columns in column order.
  void setIndexFieldNames(const QStringList& campos) { m_indice = campos; }

  // Builds every output row from the parameter values of this moment.
  void Open();
  void Close();
  bool aberto() const { return m_aberto; }

  // The steps of building, for the windows and tests.
  void Reposition(int k);
  void ApplyFilter(int i);
  void BindLinkParams(int i);
  bool NextGroupRow();

  int membros() const { return int(m_membros.size()); }
  const TMembroAgrup& membro(int i) const { return *m_membros[size_t(i)]; }
  const TMembroAgrup* membroPorAbrev(const QString& abrev) const;
  const ExprRelatorio::TFuncoesRelatorio& funcoes() const { return m_funcoes; }
  const std::vector<std::unique_ptr<TCampoExpr>>& camposExpr() const { return m_campos; }
  // Counts the openings: what a field learnt of the members holds for one.
  quint64 geracao() const { return m_geracao; }

private:
  void adicionaQuery(int codQuery, const QString& abrev, bool obrigatorio, const QString& relacao, int codAgrup);
  QString montaFiltro(int codAgrup, const QString& abrev);
  void abreMembro(TMembroAgrup& m);
  void aplicaFiltroCompilado(TMembroAgrup& m, const QString& texto);
  QString valorParaFiltro(const TParametro& p) const;
  bool avanca();
  void pula();
  TConexaoBanco* conexao() const;

  TConexaoBanco* m_modelo = nullptr;
  std::unique_ptr<TConsultasSomenteLeitura> m_execucao;
  std::vector<std::unique_ptr<TMembroAgrup>> m_membros;
  std::vector<std::unique_ptr<TCampoExpr>> m_campos;
  std::vector<TCampoExpr*> m_chaves;
  TParametros m_params;
  ExprRelatorio::TFuncoesRelatorio m_funcoes;
  QStringList m_indice;
  int m_codAgrup = -1;
  quint64 m_geracao = 0; // openings of the group
  bool m_aberto = false;
};
