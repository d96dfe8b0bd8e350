#pragma once
// The payroll import without its window: the settings it runs with (PARAPAG),
// the rows prepared from the workbook (one per employee, found among the
// suppliers by CPF without its mask), their checks and their writing, one
// transaction per row. An existing payable of the same branch, document and
// supplier is rewritten only while it is open ("1") under the row's document
// type with no movement but its entry, as read and locked inside the row's
// transaction; any other is refused with a reason and left as it is.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TPlanilhaLida;

// One prepared row.
struct TRegistroFolha {
  QString Filial, TipoDocto, Operacao, CodDocto, CodFornec, NomeFornec, Cpf, ContaCaixa, Valor, MesRef, DtVenc, Banco,
    Carteira, Moeda, CentroCusto, Historico;
  bool Encontrado = false;
};

struct TParametrosFolha {
  QString TipoDocto, Operacao, ContaCaixa, CodDocto, CentroCustoIgualFilial, ColunaCpf, ColunaValor, LinhaDados;
  // None of the eight is empty.
  bool completos() const;
  static TParametrosFolha FLe(TConexaoBanco* conexao);
};

// A row the writing refused without a failure (the payable found may not be rewritten).
class ERecusaFolha : public EErro {
public:
  using EErro::EErro;
};

class TImportaFolhaPagtoBO {
public:
  explicit TImportaFolhaPagtoBO(TConexaoBanco* conexao);
  void setUsuario(const QString& usuario) { m_usuario = usuario; }
  void setDataMovimento(const QDate& data) { m_dataMovimento = data; }

  // The document code of a reference month "mm/yyyy": the prefix and "mmyy".
  static QString FCodDocto(const QString& prefixo, const QString& mesRef);
  // "1234,57": the amount rounded to two decimals, without thousands separators.
  static QString FTextoValor(double valor);
  // The CPF without "/", ".", ",", "-", "_" and blanks.
  static QString FRetiraMascara(const QString& texto);

  // The rows of the workbook from the first data row on, with the window's
  // branch, month and due date; raises the reading's refusals (columns, first
  // row, cost centre). Rows of CPFs not found are marked.
  QList<TRegistroFolha> FPrepara(const TPlanilhaLida& planilha, const TParametrosFolha& par, const QString& filial,
                                 const QString& mesRef, const QString& dtVenc);

  // The ten checks; "" when the row passes, else the reasons with the last "; " as ".".
  QString FValida(const TRegistroFolha& r);
  // Inserts or rewrites the row's payable; raises ERecusaFolha with the
  // reason when the payable found may not be rewritten, EErro on a failure.
  void FGrava(const TRegistroFolha& r);

private:
  bool existe(const QString& sql, const QStringList& valores);
  QDate dataMovimento() const;
  QString usuario() const;

  TConexaoBanco* m_conexao;
  QString m_usuario;
  QDate m_dataMovimento;
};
