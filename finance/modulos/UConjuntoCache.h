#pragma once
// A dataset with cached updates: the rows a window posts stay in memory until
// the window applies them, inside the transaction it holds on the dataset's
// connection, with one insert, modify or delete statement per changed row.
// Applying writes and keeps the cache; confirming (after the commit) clears
// it, so that a window that rolls back can apply the same changes again.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TConexaoBanco;
class TConsulta;

using TLinhaCache = QMap<QString, QVariant>; // column (upper case) -> value

struct TDefinicaoCache {
  QString nome;             // the component's name, shown in the failure messages
  QString tabela;           // the table the statements write
  QString sql;              // the SELECT that reads the rows
  QStringList colunas;      // columns the insert writes
  QStringList colunasAlteracao; // columns the modify sets (empty: the insert's)
  QStringList chave;        // key of the modify and the delete (OLD_ parameters)
  QString condicaoExclusao; // more of the delete's WHERE, on OLD_ parameters (may be empty)
  bool avisaFalhaAplicacao = true; // a failed applying shows its box
  bool descartaAoFalhar = false;   // a failed applying discards the cached changes
};

class TConjuntoCache {
public:
  TConjuntoCache(TConexaoBanco* conexao, TDefinicaoCache definicao);
  ~TConjuntoCache();

  const QString& Nome() const { return m_def.nome; }
  const TDefinicaoCache& definicao() const { return m_def; }

  // Reads the rows (parameters by name), dropping any cached change.
  void Abrir(const QMap<QString, QVariant>& parametros = {});
  // Reads the rows a locator finds: it is given a query on the dataset's
  // connection, which it rewrites and opens (FLocalizaDocuPag and its like).
  // Any cached change is dropped. Outside a transaction the reading stays
  // open and each row is fetched when it is first asked for (by Valor,
  // Linha, Localizar, RecordCount...), so that a long result nobody reads
  // costs its first row; the rows seen are the same as by Abrir. Inside a
  // transaction every row is read at once (the reading could not outlive it).
  void AbrirPor(const std::function<void(TConsulta&)>& localizador);
  // Rows taken from the reading so far (RecordCount takes them all).
  int LinhasLidas() const { return m_lidas; }
  void Fechar();
  bool Ativo() const { return m_ativo; }

  int RecordCount() const;
  QVariant Valor(int linha, const QString& coluna) const;
  const TLinhaCache& Linha(int linha) const;
  // Index of the first row whose columns hold the given values; -1 when none.
  int Localizar(const TLinhaCache& valores) const;

  // Posting, in memory only. Columns not given are written as NULL on insert.
  int Incluir(const TLinhaCache& valores);
  void Alterar(int linha, const TLinhaCache& valores);
  void Excluir(int linha);

  bool AtualizacoesPendentes() const;

  // Runs the cached changes (deletes, modifies, then inserts) in the
  // transaction running on the connection; refuses to run outside one. A
  // modify or delete that finds no row with the old key is refused. On
  // failure the box of the dataset is shown (where it has one), MoviBan-like
  // datasets discard their changes, and the failure goes on to the window.
  void AplicarAtualizacoes();
  // After the window's commit: the cached rows become the dataset's rows.
  void ConfirmarAtualizacoes();
  // Forgets the changes: the rows as they were read.
  void CancelarAtualizacoes();

private:
  enum class TEstado { Lida, Incluida, Alterada };
  struct TLinha {
    TLinhaCache atual;
    TLinhaCache original;
    TEstado estado = TEstado::Lida;
  };
  void executar(const QString& sql, const TLinhaCache& novos, const TLinhaCache& antigos, bool exigeLinha,
                const QString& acao);
  void exigirLinha(int linha) const;
  // Fetches rows of the open reading until `quantas` rows are held or the
  // reading ends (then it is closed).
  void lerAte(size_t quantas) const;
  void lerTudo() const;
  void fecharLeitura() const;

  TConexaoBanco* m_conexao;
  TDefinicaoCache m_def;
  // The rows read (those of an open reading as far as they were fetched),
  // then the included ones.
  mutable std::vector<TLinha> m_linhas;
  mutable std::unique_ptr<TConsulta> m_leitura; // the reading still open
  mutable QStringList m_colunasLeitura;
  mutable int m_lidas = 0;
  std::vector<TLinhaCache> m_excluidas; // original values of the deleted read rows
  bool m_ativo = false;
};
