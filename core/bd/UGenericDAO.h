#pragma once
// Base of the DAOs whose model maps one table column for column: each
// registered property of the model is a column of the same name. A derived
// DAO names its table, its model class and its connection; the base builds and
// caches the statements, fills parameters from a model by name and turns rows
// into new models.
//
// Condition texts ("CODEMPRESA = :PCODEMPRESA") are written by the calling
// code; every value in them travels as a parameter: from the model for
// `atualizar`, from the `valores` list for the other verbs.
#include "core/base/UObjeto.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TConsulta;

using TValoresParametros = QList<QPair<QString, QVariant>>;

class TGenericDAO {
public:
  virtual ~TGenericDAO() = default;

  QString getColunasValores();
  QString getSQLInsert();
  QString getSQLUpdate();
  QString getSQLUpdateOrInsert(const QString& camposChave);

  bool inserir(TObjeto* objeto, const QString& campoRetorno = {});
  bool inserirLista(const TListaObjetos& lista, const QString& campoRetorno = {});
  bool atualizar(TObjeto* objeto, const QString& condicao);
  bool atualizarOuInserir(TObjeto* objeto, const QString& camposChave, const QString& campoRetorno = {});
  bool excluir(const QString& condicao, const TValoresParametros& valores = {});
  // The first row as a new model; none when there is no row.
  std::unique_ptr<TObjeto> buscar(const QString& condicao, const TValoresParametros& valores = {});
  // Every row as a new model, in the order the database returns them; none when there is no row.
  std::unique_ptr<TListaObjetos> listar(const QString& condicao, const TValoresParametros& valores = {});
  // One value of the first row: the default without a row, true for "*" with a row.
  QVariant buscarCampo(const QString& condicao, const QString& expressao, const QVariant& padrao,
                       const TValoresParametros& valores = {});

  template <typename T> std::unique_ptr<T> buscarComo(const QString& condicao, const TValoresParametros& valores = {})
  {
    return std::unique_ptr<T>(static_cast<T*>(buscar(condicao, valores).release()));
  }

  const QString& tabela() const { return FTabela; }

protected:
  virtual std::unique_ptr<TObjeto> criarObjeto(const TConsulta& consulta);
  virtual void preencherParametros(TConsulta& consulta, const TObjeto& objeto);

  // Adds the condition to a statement as the callers of the DAO expect.
  static QString comCondicao(const QString& sql, const QString& condicao);

  const TClasse* FClasseModelo = nullptr;
  QString FTabela;
  TConexaoBanco* FConexao = nullptr;

private:
  void exigirTabela() const;
  QStringList colunas();
  void preencherValores(TConsulta& consulta, const TValoresParametros& valores);
  void gravar(TConsulta& consulta, TObjeto* objeto, const QString& campoRetorno);
  void abrirSelecao(TConsulta& consulta, const QString& condicao, const TValoresParametros& valores);

  QString m_sqlUpdate;
  QString m_colunasValores;
};
