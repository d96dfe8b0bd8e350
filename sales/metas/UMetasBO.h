#pragma once
// The database work of the sales goals (META) and of the salespeople's
// commissions by goal (METAVENDEDOR, one header per commission, and
// METACOMISSAO, one row per goal of a commission). Every write is one
// transaction on the connection given; every value is a bound parameter.
#include <QDate>
#include <QList>
#include <QString>

class TConexaoBanco;

// A salesperson's code and name, handed by the salesperson register to the
// commission-by-goal window.
struct TRecordVendedor {
  QString codigo;
  QString nome;
};

namespace metas {

// A goal of a commission: the goal, its ceiling and the percentage.
struct TMetaComissao {
  int codMeta = 0;
  double valorMax = 0;
  double comissao = 0;
};

// A commission header of a salesperson.
struct TComissao {
  int numero = 0;
  QDate validade;  // null for the default commission
  bool padrao = false;
};

class TMetaBO {
public:
  explicit TMetaBO(TConexaoBanco* conexao);
  // The goals in code order: code and ceiling.
  QList<QPair<int, double>> FMetas();
  // The highest code plus one (1 on an empty table).
  int FProximoCodigo();
  // The ceiling of a goal; false when the goal does not exist.
  bool FValorMax(int codigo, double& valor);
  // Another goal than `codigo` with this ceiling: its code, else 0.
  int FMetaComValor(int codigo, double valor);
  void PGrava(bool inclusao, int codigo, double valor);
  void PExclui(int codigo);

private:
  TConexaoBanco* m_conexao;
};

class TComissaoMetaBO {
public:
  explicit TComissaoMetaBO(TConexaoBanco* conexao);
  // The commissions of a salesperson ordered by validity.
  QList<TComissao> FComissoes(const QString& vendedor);
  // The commission valid for a month (first day), or the default one when
  // `validade` is null; 0 when there is none. `exceto` is left out.
  int FComissaoDe(const QString& vendedor, const QDate& validade, int exceto = 0);
  // The goals of a commission ordered by goal (goals deleted meanwhile are gone).
  QList<TMetaComissao> FMetasDa(const QString& vendedor, int numero);

  // Saves a new commission with its goals; its number (the salesperson's
  // highest plus one) is taken inside the transaction. Returns it.
  int FIncluir(const QString& vendedor, bool padrao, const QDate& validade, const QList<TMetaComissao>& metas);
  // Saves the header and brings the stored goals of this commission to the
  // list: new goals inserted, changed percentages updated, goals no longer
  // listed deleted; no other commission is touched.
  void PAlterar(const QString& vendedor, int numero, bool padrao, const QDate& validade,
                const QList<TMetaComissao>& metas);
  // Deletes the goals and the header of the commission together.
  void PExcluir(const QString& vendedor, int numero);

private:
  TConexaoBanco* m_conexao;
};

} // namespace metas
