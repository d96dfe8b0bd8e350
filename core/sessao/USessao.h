#pragma once
// Who is working, where and when, for the whole process: the logged branch
// and the branch list, the movement date, the logged user and the user's
// access level per screen, the module the program runs as, the company name,
// and the workstation's name and disk serial. The login fills it; the getters
// refuse to answer what the login has not set.
#include "core/sessao/UModulo.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class TFiliais;
class TColFiliais;
class TCadusua;
class TColNivelAcesso;

class TSessao {
public:
  static TSessao* getInstancia();
  static TSessao* get() { return getInstancia(); }
  ~TSessao();

  // Frees the logged branch, then loads the branch of the code (none logged when no branch has it).
  void setFilialLogada(const QString& codEmpresa);
  TFiliais* getFilialLogada() const;
  bool existeFilialLogada() const { return FFilialLogada != nullptr; }
  // Frees the branch list, then loads every branch (by code).
  void carregarFiliais();
  TColFiliais* getFiliais() const { return FFiliais.get(); }

  void setDataMovimento(const QDate& data);
  // The movement date; today (kept from then on) when it was never set.
  QDate getDataMovimento();
  int getAnoMovimento();

  // Loads the user of the login (none logged when no user has it); a failure keeps the previous user.
  void setUsuarioLogado(const QString& usuario);
  TCadusua* getUsuarioLogado() const;

  // "0" to "3" give that level, any other text 0; the screen's entry moves to the end of the list.
  void setNivelAcesso(const QString& nivel, const QString& tela);
  TColNivelAcesso* getNiveisAcesso() const;
  void limparNiveisAcesso();

  void setModulo(const QString& codigo);
  TModulo getModulo() const { return FModulo; }
  QString getCodigoModulo() const { return FCodigoModulo(FModulo); }
  QString getNomeModulo() const { return FNomeModulo(FModulo); }

  void setNomeEmpresa(const QString& nome) { FNomeEmpresa = nome; }
  const QString& getNomeEmpresa() const { return FNomeEmpresa; }
  void setVersao(const QString& versao) { FVersao = versao; }
  const QString& getVersao() const { return FVersao; }
  void setCodigoCliente(const QString& codigo) { FCodigoCliente = codigo; }

  // Read on the first call and kept.
  QString getNomeComputador();
  QString getSerialDisco();
  // The database server's date and time, read at each call on the shared connection.
  QDateTime getDataHoraServidor();

private:
  TSessao();

  std::unique_ptr<TFiliais> FFilialLogada;
  std::unique_ptr<TColFiliais> FFiliais;
  QDate FDataMovimento;
  std::unique_ptr<TCadusua> FUsuarioLogado;
  std::unique_ptr<TColNivelAcesso> FNiveisAcesso;
  TModulo FModulo = mNenhum;
  QString FNomeEmpresa, FVersao, FCodigoCliente;
  std::optional<QString> FNomeComputador, FSerialDisco;
};
