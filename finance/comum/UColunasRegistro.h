#pragma once
// How the financial records travel between a row and a model: the model's
// registered properties are named as the columns (first letter in capitals),
// and a DAO names the columns it reads or writes, in statement order.
//
// Reading: an absent text becomes empty text, an absent number 0 and an
// absent date stays absent (an invalid date, which the models' getters show
// as the zero date 30/12/1899). Writing: texts as text, numbers as numbers,
// dates as dates, and an absent date as NULL, so that a date that was never
// there is not stored as the zero date.
#include <QString>
#include <QStringList>
#include <vector>

class TClasse;
class TConsulta;
class TObjeto;
struct TPropriedade;

class TColunasRegistro {
public:
  // `memos`: text columns bound as memos; `somenteDia`: dates written without time of day.
  TColunasRegistro(const TClasse& classe, QStringList colunas, const QStringList& memos = {},
                   const QStringList& somenteDia = {});

  const QStringList& colunas() const { return m_colunas; }
  // "COL1, COL2, ..." and ":COL1, :COL2, ..." in statement order.
  QString listaColunas() const;
  QString listaParametros() const;
  // "COL1 = :COL1, ..." of the columns that are not in `chave`.
  QString listaAtribuicoes(const QStringList& chave) const;

  // Copies the current row into the model, column by column.
  void ler(const TConsulta& consulta, TObjeto& modelo) const;
  // The columns whose values differ between two models of the class, in
  // statement order.
  QStringList diferentes(const TObjeto& a, const TObjeto& b) const;
  // Sets every parameter of the statement that names one of the columns.
  void preencher(TConsulta& consulta, const TObjeto& modelo) const;

private:
  struct TColuna {
    QString nome;
    const TPropriedade* propriedade;
    bool memo;
    bool somenteDia;
  };
  QStringList m_colunas;
  std::vector<TColuna> m_itens;
};

// "Ocorreu um erro ao tentar <verbo> os dados da <classe>.\rMotivo: <motivo>",
// the failure text of the financial DAOs' writes.
QString FMensagemErroDao(const QString& verbo, const QString& classeDao, const QString& motivo);

class EErro;
// Raises a failed write of a financial DAO again with that text, keeping a
// database error a database error (with its codes), so that a caller can
// still tell a deadlock or an update conflict, and run again.
[[noreturn]] void PRelancaErroDao(const EErro& erro, const QString& verbo, const QString& classeDao);
