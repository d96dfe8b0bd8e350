#pragma once
// How optical prescriptions are printed (PARAIMPRECEITA, one row or none):
// partial ("0") or total ("1") form, one ("0") or two ("1") copies, text
// ("0") or graphic ("1") output, and whether these are the saved default.
#include <QList>
#include <QString>
#include <memory>

class TConexaoBanco;

class TParaimpreceita {
public:
  const QString& getSalvapadrao() const { return m_salvapadrao; }
  void setSalvapadrao(const QString& v) { m_salvapadrao = v; }
  const QString& getFormaimpressao() const { return m_formaimpressao; }
  void setFormaimpressao(const QString& v) { m_formaimpressao = v; }
  const QString& getNumerocopias() const { return m_numerocopias; }
  void setNumerocopias(const QString& v) { m_numerocopias = v; }
  const QString& getOpcaoimpressao() const { return m_opcaoimpressao; }
  void setOpcaoimpressao(const QString& v) { m_opcaoimpressao = v; }

private:
  QString m_salvapadrao, m_formaimpressao, m_numerocopias, m_opcaoimpressao;
};

using TColParaimpreceita = QList<std::shared_ptr<TParaimpreceita>>;

class TParaimpreceitaDao {
public:
  explicit TParaimpreceitaDao(TConexaoBanco* conexao) : m_conexao(conexao) {}
  // Every row; none when the table is empty.
  std::unique_ptr<TColParaimpreceita> Listar() const;
  // The first row; none when the table is empty.
  std::unique_ptr<TParaimpreceita> Buscar() const;
  // Each turns a database failure into an error naming the operation.
  bool Inserir(const TParaimpreceita& p) const;
  bool Atualizar(const TParaimpreceita& p) const;
  bool Excluir() const;

  static QString FSqlSelect();
  static QString FSqlInsert();
  static QString FSqlUpdate();
  static QString FSqlDelete();

private:
  void PExecuta(const QString& sql, const TParaimpreceita* p, const QString& acao) const;
  TConexaoBanco* m_conexao;
};
