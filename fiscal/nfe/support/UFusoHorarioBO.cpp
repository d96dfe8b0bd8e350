#include "UFusoHorarioBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include <QStringList>

namespace {

// The zero of the date type the program keeps.
const QDate kDataZero(1899, 12, 30);

QDate converterDataSefaz(const QString& texto)
{
  const QString t = texto.trimmed();
  for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "dd/MM/yy"}) {
    const QDate d = QDate::fromString(t.left(QString::fromLatin1(formato).size()), QString::fromLatin1(formato));
    if (d.isValid()) return d;
  }
  return kDataZero;
}

} // namespace

TFusoHorarioDao* TFusoHorarioDao::getInstancia(TConexaoBanco* conexao)
{
  static TFusoHorarioDao dao;
  dao.FConexao = conexao;
  return &dao;
}

bool TFusoHorarioDao::FHorarioVeraoAtivo()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"));
  q.ParamByName(QStringLiteral("PCHAVE")).setAsString(QStringLiteral("HORARIO_VERAO_ATIVO"));
  q.Open();
  return !q.IsEmpty() && q.FieldByName(QStringLiteral("CAMPOINTEGER")).AsInteger() > 0;
}

void TFusoHorarioDao::PGravar(const QString& fuso, const QString& dataSefaz, const QString& horaSefaz, const QDate& hoje)
{
  TTransacao transacao(FConexao);
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("UPDATE OR INSERT INTO FUSOHORARIO (ID, FUSOHORARIO, DATA, ULTIMADATA_SEFAZ, ULTIMAHORA_SEFAZ) "
                          "VALUES (:ID, :FUSOHORARIO, :DATA, :ULTIMADATA_SEFAZ, :ULTIMAHORA_SEFAZ) MATCHING (ID)"));
  q.ParamByName(QStringLiteral("ID")).setAsInteger(1);
  q.ParamByName(QStringLiteral("FUSOHORARIO")).setAsString(fuso);
  q.ParamByName(QStringLiteral("DATA")).setAsDateTime(QDateTime(hoje, QTime(0, 0)));
  q.ParamByName(QStringLiteral("ULTIMADATA_SEFAZ")).setAsDateTime(QDateTime(converterDataSefaz(dataSefaz), QTime(0, 0)));
  q.ParamByName(QStringLiteral("ULTIMAHORA_SEFAZ")).setAsString(horaSefaz);
  q.ExecSQL();
  transacao.confirmar();
}

TFusoHorarioBO* TFusoHorarioBO::getInstancia(TConexaoBanco* conexao)
{
  static TFusoHorarioBO bo;
  bo.FConexao = conexao ? conexao : TConexao::get()->getConexao();
  return &bo;
}

void TFusoHorarioBO::setRelogio(std::function<QDateTime()> relogio)
{
  FRelogio = std::move(relogio);
}

QDateTime TFusoHorarioBO::agora() const
{
  return FRelogio ? FRelogio() : QDateTime::currentDateTime();
}

bool TFusoHorarioBO::FPeriodoHorarioVerao(const QDateTime& momento)
{
  const QDate dia = momento.date();
  const int mes = dia.month();
  if (mes == 11 || mes == 12 || mes == 1) return true;
  if (mes != 10 && mes != 2) return false;
  // The third Sunday of the month at midnight: the first Sunday plus 14 days.
  const QDate primeiro(dia.year(), mes, 1);
  const QDate primeiroDomingo = primeiro.addDays((7 - primeiro.dayOfWeek()) % 7);
  const QDateTime terceiro(primeiroDomingo.addDays(14), QTime(0, 0));
  return mes == 10 ? momento >= terceiro : momento <= terceiro;
}

QString TFusoHorarioBO::FFusoHorario(const QString& uf, const QDateTime& momento, bool horarioVeraoAtivo)
{
  static const QStringList kTresHoras = {"AL", "AP", "CE", "BA", "MA", "PA", "PB", "PE", "PI", "RN", "SE", "TO"};
  static const QStringList kQuatroHoras = {"AM", "RO", "RR"};
  static const QStringList kComVerao = {"DF", "ES", "GO", "MG", "PR", "RJ", "RS", "SC", "SP"};
  if (kTresHoras.contains(uf)) return QStringLiteral("-03:00");
  if (uf == QLatin1String("AC")) return QStringLiteral("-05:00");
  if (kQuatroHoras.contains(uf)) return QStringLiteral("-04:00");
  const bool verao = horarioVeraoAtivo && FPeriodoHorarioVerao(momento);
  if (kComVerao.contains(uf)) return verao ? QStringLiteral("-02:00") : QStringLiteral("-03:00");
  return verao ? QStringLiteral("-03:00") : QStringLiteral("-04:00");
}

QString TFusoHorarioBO::FFusoHorarioUF(const QString& uf)
{
  return FFusoHorarioUF(uf, agora());
}

QString TFusoHorarioBO::FFusoHorarioUF(const QString& uf, const QDateTime& momento)
{
  return FFusoHorarioUF(FConexao, uf, momento);
}

QString TFusoHorarioBO::FFusoHorarioUF(TConexaoBanco* conexao, const QString& uf, const QDateTime& momento)
{
  static const QStringList kFixos = {"AL", "AP", "CE", "BA", "MA", "PA", "PB", "PE", "PI", "RN", "SE", "TO", "AC", "AM", "RO", "RR"};
  // The switch is read only where it can change the answer.
  const bool ativo = !kFixos.contains(uf) && FPeriodoHorarioVerao(momento) &&
                     TFusoHorarioDao(conexao).FHorarioVeraoAtivo();
  return FFusoHorario(uf, momento, ativo);
}

void TFusoHorarioBO::PGravarFusoSefaz(const QString& fuso, const QString& dataSefaz, const QString& horaSefaz)
{
  try {
    TFusoHorarioDao::getInstancia(FConexao)->PGravar(fuso, dataSefaz, horaSefaz, agora().date());
  } catch (const EErro& e) {
    throw EErro(e.mensagem());
  }
}
