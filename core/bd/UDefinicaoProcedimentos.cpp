/*
 * Answers a procedure's parameter list from a process-wide table keyed by connection pointer and
 * then by procedure name, and queries the Firebird system tables on a miss. One mutex guards the
 * table but is not held during the query, so two threads may read the same procedure at once and
 * the later insert replaces the earlier. A connection's entries carry the schema generation they
 * were read in, and a lookup under another generation passes them over.
 */
#include "core/bd/UDefinicaoProcedimentos.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include <QHash>
#include <mutex>
#include <unordered_map>

namespace {

// What one connection read, valid for the schema generation it was read in.
struct TLidasDaConexao {
  quint64 geracao = 0;
  QHash<QString, std::shared_ptr<const TParametrosDefinidos>> porNome;
};

// Never destroyed: connections may be closed by statics at the end of the process.
std::mutex& mutexLidas()
{
  static auto* m = new std::mutex;
  return *m;
}
std::unordered_map<const TConexaoBanco*, TLidasDaConexao>& lidas()
{
  static auto* l = new std::unordered_map<const TConexaoBanco*, TLidasDaConexao>;
  return *l;
}

TParametrosDefinidos leCatalogo(TConexaoBanco* conexao, const QString& nome)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT P.RDB$PARAMETER_NAME AS NOME, P.RDB$PARAMETER_TYPE AS DIRECAO, F.RDB$FIELD_TYPE AS TIPO "
                          "FROM RDB$PROCEDURE_PARAMETERS P "
                          "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                          "WHERE P.RDB$PROCEDURE_NAME = :NOME "
                          "ORDER BY P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER"));
  q.ParamByName("NOME").setAsString(nome);
  q.Open();
  TParametrosDefinidos r;
  // System tables pad their names with blanks, hence the trim.
  for (; !q.Eof(); q.Next())
    r.push_back({q.FieldByName("NOME").AsString().trimmed(), q.FieldByName("TIPO").AsInteger(),
                 q.FieldByName("DIRECAO").AsInteger() != 0});
  return r;
}

} // namespace

std::shared_ptr<const TParametrosDefinidos> TDefinicaoProcedimentos::FParametros(TConexaoBanco* conexao,
                                                                                 const QString& nome)
{
  // The same normalised name is cache key and query value, so " pr_x " and "PR_X" share one entry.
  const QString chave = nome.trimmed().toUpper();
  // Taken before the reading, so that DDL arriving meanwhile shows up as a difference afterwards.
  const quint64 geracao = fb::geracaoEsquema();
  if (conexao->conectado()) {
    std::lock_guard<std::mutex> l(mutexLidas());
    const auto it = lidas().find(conexao);
    if (it != lidas().end() && it->second.geracao == geracao) {
      const auto p = it->second.porNome.constFind(chave);
      // Copies the shared pointer, so the caller's list outlives a later PEsquece.
      if (p != it->second.porNome.cend()) return p.value();
    }
  }
  auto lido = std::make_shared<const TParametrosDefinidos>(leCatalogo(conexao, chave));
  // Kept only when no DDL began or ended while it was read, on an attachment
  // still open (the reading connects a closed connection first).
  if (fb::geracaoEsquema() == geracao && conexao->conectado()) {
    std::lock_guard<std::mutex> l(mutexLidas());
    TLidasDaConexao& daConexao = lidas()[conexao];
    // Lists of an older generation go together, before the first one of the new generation is
    // stored.
    if (daConexao.geracao != geracao) {
      daConexao.porNome.clear();
      daConexao.geracao = geracao;
    }
    daConexao.porNome.insert(chave, lido);
  }
  return lido;
}

void TDefinicaoProcedimentos::PEsquece(const TConexaoBanco* conexao) noexcept
{
  std::lock_guard<std::mutex> l(mutexLidas());
  lidas().erase(conexao);
}

void TDefinicaoProcedimentos::PEsqueceTudo() noexcept
{
  std::lock_guard<std::mutex> l(mutexLidas());
  lidas().clear();
}
