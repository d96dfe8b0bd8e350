/*
 * Runs one SELECT per access key on a single query object and gathers the rows of every key in one
 * list, which passes to the caller.
 */
#include "purchasing/precovenda/UAtualizaPrecoVenda.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

std::unique_ptr<TColAtualizaPrecoVenda> TAtualizaPrecoVendaDao::Listar(const QStringList& chaves)
{
  auto lista = std::make_unique<TColAtualizaPrecoVenda>();
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT NFENTRC.CODFORNEC, NFENTRC.NUMERONF, CDOPERC.ATUALEST FROM NFENTRC "
                            "INNER JOIN CDOPERC ON CDOPERC.CODOPER = NFENTRC.CODOPER "
                            "WHERE NFENTRC.CHAVENFE = :CHAVENFE"));
    for (const QString& chave : chaves) {
      q.ParamByName(QStringLiteral("CHAVENFE")).setAsString(chave);
      // The SQL stays the same; closing the query after each key lets the next Open run with the
      // new parameter value.
      for (q.Open(); !q.Eof(); q.Next()) {
        auto nota = std::make_unique<TAtualizaPrecoVenda>();
        nota->CodFornec = q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed();
        nota->NumeroNF = q.FieldByName(QStringLiteral("NUMERONF")).AsString().trimmed();
        nota->AtualEst = q.FieldByName(QStringLiteral("ATUALEST")).AsString().trimmed();
        lista->Add(std::move(nota));
      }
      q.Close();
    }
  } catch (const EBancoDados& e) {
    // The rows gathered so far are discarded, so the caller gets a complete list or an error.
    throw EErro(e.mensagem());
  }
  return lista;
}
