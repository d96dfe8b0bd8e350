#pragma once
// Reads receivable documents (DOCUREC) on the connection it is given, inside
// whatever transaction the caller holds there. It writes nothing and never
// starts, commits or rolls back.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TDocurec;
// Values bound to a filter's ":NAME" parameters.
using TValoresParametros = QList<QPair<QString, QVariant>>;

class TDocurecDao {
public:
  explicit TDocurecDao(TConexaoBanco* conexao);
  static QString nomeClasse() { return QStringLiteral("TDocurecDao"); }

  // The document of a full key (texts bound as given); none when there is none.
  std::unique_ptr<TDocurec> BuscarPorChave(const QString& codempresa, const QString& codcliente,
                                           const QString& tipodocto, const QString& coddocto);
  // The first document of a filter: none, a text holding its own WHERE, or a
  // condition that "WHERE" is glued to (so it must begin with a blank). The
  // filter is SQL written by the calling code; values typed by users go in
  // `valores`, bound to the filter's ":NAME" parameters. None when no row matches.
  std::unique_ptr<TDocurec> BuscarPorFiltro(const QString& filtro, const TValoresParametros& valores = {});
  // True when the bank has an open boleto ("1" or "3", with a bank number)
  // that is still waiting to go into a remittance file and is not registered
  // at the bank. An empty remittance flag or registration state (NULL)
  // counts as not sent / not registered.
  bool ExisteBoletoSemRemessa(const QString& codbanco);
  // A new record from the current row of an open query; a failure is raised
  // as "Erro ao preencher objeto docurec.\r" + the failure's text.
  std::unique_ptr<TDocurec> PreencherObjeto(const TConsulta& consulta);

private:
  std::unique_ptr<TDocurec> primeiro(const QString& sql, const TValoresParametros& valores);

  TConexaoBanco* FConexao;
};
