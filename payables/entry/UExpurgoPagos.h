#pragma once
// Purge of settled payables: the payables of a branch settled in full
// (SITUACAO "2") and issued in a period are removed for good with every
// movement of each, in one transaction. Before that each payable and its
// movements may be copied into an archive database, the alias "DEMO" of
// aliases.ini (key SERVER NAME), opened with the credentials the program's
// own database connection was configured with. The copies run in one archive
// transaction, committed just before the purge's own and rolled back with
// it: any copy error stops the purge, and nothing is deleted. A row the
// archive already holds exactly as it is (left there by a purge whose own
// commit failed after the archive's) is not copied again, so that the purge
// can run again; a different row under its key still stops it.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConexaoBanco;

class EExpurgoPagos : public EErro {
public:
  explicit EExpurgoPagos(QString texto) : EErro(std::move(texto)) {}
};

// The archive database, open.
class TArquivoMorto {
public:
  TArquivoMorto(std::unique_ptr<TConexaoBanco> conexao);
  ~TArquivoMorto();
  TConexaoBanco* conexao() const { return m_conexao.get(); }

private:
  std::unique_ptr<TConexaoBanco> m_conexao;
};

class TExpurgoPagosBO {
public:
  TExpurgoPagosBO() = delete;

  // Opens the archive of the alias "DEMO" (program folder's aliases.ini),
  // with the user and password of `credenciais`. Refusals raise EExpurgoPagos
  // with the text the user sees.
  static std::unique_ptr<TArquivoMorto> FAbreArquivoMorto(const QString& pasta, TConexaoBanco* credenciais);

  // The columns copied into the archive table: those of both tables, only
  // plain identifiers (the names go into the statement's text).
  static QStringList FColunasComuns(TConexaoBanco* origem, TConexaoBanco* destino, const QString& tabela);

  // The purge; `arquivo` may be null (no copy). Returns the payables
  // deleted. Any error rolls both transactions back and is raised with the
  // text of the engine or of the refusal. `progresso`, when given, hears the
  // number of payables read (with 0 done) and then each payable done.
  static int FExpurgar(TConexaoBanco* cn, TArquivoMorto* arquivo, const QString& codEmpresa, const QDate& dtIni,
                       const QDate& dtFim, const std::function<void(int feitos, int total)>& progresso = {});
};
