#pragma once
// Brings a database to the schema of the pre-sale and DAV functions: their
// parameter, payment, kit and PAF-ECF record tables, the item id in the keys
// of the item tables, the reservation columns and triggers of batches, one
// DAV and one pre-sale generator per branch, and the columns of PARAMDAV.
//
// Everything is made only when missing; a key is made again only when its
// columns change. The triggers of a table are switched off before the table
// is changed and exactly those are switched on again at the end, also when
// the run fails. Failures are raised with the stage's own sentence, a
// carriage return and the cause.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConexaoBanco;
class TConstraintDao;
class TConsulta;

struct TTrigger {
  QString Tabela;
  QString Nome;
};

class TColTriggers {
public:
  bool Contem(const QString& tabela, const QString& nome) const;
  void Add(const QString& tabela, const QString& nome);
  const QList<TTrigger>& itens() const { return m_itens; }

private:
  QList<TTrigger> m_itens;
};

class TDAVPreparaBanco {
public:
  explicit TDAVPreparaBanco(TConexaoBanco* conexao);
  ~TDAVPreparaBanco();
  TDAVPreparaBanco(const TDAVPreparaBanco&) = delete;
  TDAVPreparaBanco& operator=(const TDAVPreparaBanco&) = delete;

  void Executar();
  // The PARAMDAV columns (and KITITEM.MPDOBEM) that are missing; false
  // without a connection.
  bool PCriaCamposParamDav();

  // The domain a column the preparation adds takes (empty: the type it
  // asks), e.g. the data dictionary's.
  void setDominios(std::function<QString(const QString& tabela, const QString& campo)> dominios)
  {
    m_dominios = std::move(dominios);
  }

  // The triggers this run switched off (and switches on again).
  const TColTriggers& triggersDesligados() const { return m_triggers; }

private:
  void CriaTabela(const QString& tabela, const QString& chave, const QString& ddl);
  void ExecutaDDL(const QString& descricao, const QString& sql);
  void DesabilitaTriggers(const QString& tabela);
  void AlteraEstadoTrigger(const QString& trigger, bool ativo);
  void ReabilitaTriggers();
  void AdicionaCampoChave(const QString& tabela, const QString& campo);
  void AjustaChaveDavPv(const QString& tabela);
  void CriaSequence(const QString& nome);
  void CriaIndice(const QString& nome, const QString& tabela, const QString& campos);
  void CriaTrigger(const QString& nome, const QString& tabela, const QString& ddl);
  void AdicionaSeFaltar(const QString& tabela, const QString& campo, int tipo, int tamanho, bool aceitaNulos,
                        const QString& padrao);
  void AtualizaTabelaExistente(const QString& tabela, const QString& nomeNaMensagem);
  bool PoeNoDominio(const QString& tabela, const QString& campo, int tipo, int tamanho);
  // Every query of the preparation, on its connection.
  std::unique_ptr<TConsulta> CriaQuery(const QString& sql = QString()) const;

  TConexaoBanco* m_conexao;
  QStringList m_tabelas;
  TColTriggers m_triggers;
  std::unique_ptr<TConstraintDao> m_constraints;
  std::function<QString(const QString&, const QString&)> m_dominios;
};
