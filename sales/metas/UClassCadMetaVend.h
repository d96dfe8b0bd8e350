#pragma once
// A salesperson's goal for one month (a METAPORVALOR row) and the statements
// that keep these rows. Each DAO statement raises the database's error to
// the caller, which holds the transaction.
#include <QString>

class TConexaoBanco;

class TClassCadMetaVend {
public:
  const QString& CodVendedor() const { return m_codVendedor; }
  void setCodVendedor(const QString& v) { m_codVendedor = v; }
  const QString& MesAno() const { return m_mesAno; }
  void setMesAno(const QString& v) { m_mesAno = v; }
  double Meta() const { return m_meta; }
  void setMeta(double v) { m_meta = v; }
  double Base() const { return m_base; }
  void setBase(double v) { m_base = v; }

private:
  QString m_codVendedor;
  QString m_mesAno;
  double m_meta = 0;
  double m_base = 0;
};

class TClassCadMetaVendDao {
public:
  explicit TClassCadMetaVendDao(TConexaoBanco* conexao) : m_conexao(conexao) {}
  // "D": every month of the model's salesperson deleted; "I": the model
  // inserted; any other letter does nothing.
  void Executar(const TClassCadMetaVend& modelo, const QString& operacao);
  void ExcluirVendedor(const QString& codVendedor);
  void ExcluirMesAno(const TClassCadMetaVend& modelo);
  bool Existe(const QString& codVendedor, const QString& mesAno);
  void Inserir(const TClassCadMetaVend& modelo);

private:
  TConexaoBanco* m_conexao;
};
