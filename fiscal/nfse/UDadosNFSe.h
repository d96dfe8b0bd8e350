#pragma once
// The rows of one data set of the NFS-e printing, kept in memory so that
// computed columns can be filled after the reading: named columns, each with
// its kind and an optional display format, and one value per row and column.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConsulta;

class TDadosNFSe {
public:
  enum class TTipo { Texto, Real, Inteiro, Data, Outro };
  struct TColuna {
    QString nome;
    TTipo tipo = TTipo::Texto;
    QString formato; // display format of a floating-point column
  };

  // Replaces the rows and columns by what the open query holds (from its first row).
  void PCarrega(TConsulta& consulta);
  void PLimpa();
  // A column added to every row (null values).
  void PAcrescentaColuna(const QString& nome, TTipo tipo);

  bool vazio() const { return m_linhas.isEmpty(); }
  int linhas() const { return int(m_linhas.size()); }
  const QList<TColuna>& colunas() const { return m_colunas; }
  QList<TColuna>& colunas() { return m_colunas; }
  int indice(const QString& nome) const; // -1 when absent
  bool temColuna(const QString& nome) const { return indice(nome) >= 0; }

  QVariant valor(int linha, const QString& nome) const;
  QString texto(int linha, const QString& nome) const; // trimmed; null gives empty
  double real(int linha, const QString& nome) const;   // null or absent gives 0
  void setValor(int linha, const QString& nome, const QVariant& valor);
  // The value as printed: floating-point columns through their display format.
  QString exibicao(int linha, const QString& nome) const;

private:
  QList<TColuna> m_colunas;
  QHash<QString, int> m_indices;
  QList<QList<QVariant>> m_linhas;
};
