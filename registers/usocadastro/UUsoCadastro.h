#pragma once
// Whether a register's code is referred to by rows of other tables, for the
// usage checks that refuse a deletion. Each reference names a table and the
// column that holds the code; a reference whose table or column the database
// does not have (an older or partial schema) counts as unused.
#include <QList>
#include <QString>


class TConexaoBanco;

struct TReferenciaCadastro {
  QString tabela;
  QString coluna;
};

class TUsoCadastro {
public:
  TUsoCadastro() = delete;

  // True when some row of the table has the value in the column; false when
  // the table or the column does not exist.
  static bool FExisteReferencia(TConexaoBanco* conexao, const TReferenciaCadastro& referencia, const QString& valor);
  // The first reference that holds the value, or nullptr when none does.
  static const TReferenciaCadastro* FPrimeiraReferencia(TConexaoBanco* conexao,
                                                        const QList<TReferenciaCadastro>& referencias,
                                                        const QString& valor);
};
