#pragma once
// The UTC offset of a Brazilian state at the current moment, with the
// daylight-saving rule the program applies (switched on by the PARADIV key
// HORARIO_VERAO_ATIVO), and the record of the offset and the last date and
// time the SEFAZ reported (FUSOHORARIO, one row with ID 1).
#include <QDateTime>
#include <QString>
#include <functional>

class TConexaoBanco;

class TFusoHorarioDao {
public:
  // The shared instance; every call sets its connection.
  static TFusoHorarioDao* getInstancia(TConexaoBanco* conexao);
  // A DAO of the caller's own on that connection (for work that must not share the instance).
  explicit TFusoHorarioDao(TConexaoBanco* conexao = nullptr) : FConexao(conexao) {}
  bool FHorarioVeraoAtivo();
  // One statement: ID 1, the offset, today, the SEFAZ date (the zero date
  // when the text is not a date) and time text. Errors pass unchanged.
  void PGravar(const QString& fuso, const QString& dataSefaz, const QString& horaSefaz, const QDate& hoje);

private:
  TConexaoBanco* FConexao = nullptr;
};

class TFusoHorarioBO {
public:
  // The shared instance; every call sets its connection (the shared one when none is given).
  static TFusoHorarioBO* getInstancia(TConexaoBanco* conexao = nullptr);

  // "-03:00" and the like for the state at the current moment.
  QString FFusoHorarioUF(const QString& uf);
  // The same with "now" given by the caller.
  QString FFusoHorarioUF(const QString& uf, const QDateTime& agora);
  void PGravarFusoSefaz(const QString& fuso, const QString& dataSefaz, const QString& horaSefaz);

  // The moment "now" is taken from (local time); the system clock by default.
  void setRelogio(std::function<QDateTime()> relogio);
  QDateTime agora() const;
  TConexaoBanco* conexao() const { return FConexao; }

  // The offset on the given connection without the shared instance, "now" given by the caller.
  static QString FFusoHorarioUF(TConexaoBanco* conexao, const QString& uf, const QDateTime& agora);
  // The rule alone: the offset of the state at that moment with the switch given.
  static QString FFusoHorario(const QString& uf, const QDateTime& momento, bool horarioVeraoAtivo);
  // Whether the moment lies in the daylight-saving season.
  static bool FPeriodoHorarioVerao(const QDateTime& momento);

private:
  TConexaoBanco* FConexao = nullptr;
  std::function<QDateTime()> FRelogio;
};
