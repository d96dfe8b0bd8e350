/*
 * Copies audit records to and from MOVLOG, naming the columns by hand in both directions, so a new
 * field has to be added to the read and to the insert. The insert wraps a database error in a
 * message of its own; the read lets it through for the caller to wrap.
 */
#include "core/sessao/UMovlogDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UMovlog.h"

std::unique_ptr<TMovlog> TMovlogDao::buscar(const QString& condicao)
{
  TConsulta q(FConexao);
  // The condition becomes part of the statement's text, so it is written as SQL and without its
  // own Where.
  q.setSQL(QStringLiteral("Select *           From Movlog        ") + " Where " + condicao);
  q.Open();
  // Only the current row is used below. Which one that is among several matches depends on the
  // database, unless the condition ends in an ORDER BY.
  if (q.IsEmpty()) return nullptr;
  auto m = std::make_unique<TMovlog>();
  m->SetNometab(q.FieldByName(QStringLiteral("NOMETAB")).AsString());
  m->SetChave(q.FieldByName(QStringLiteral("CHAVE")).AsString());
  m->SetAcao(q.FieldByName(QStringLiteral("ACAO")).AsString());
  m->SetUsuario(q.FieldByName(QStringLiteral("USUARIO")).AsString());
  m->SetData(q.FieldByName(QStringLiteral("DATA")).AsDateTime());
  m->SetHora(q.FieldByName(QStringLiteral("HORA")).AsString());
  m->SetSistema(q.FieldByName(QStringLiteral("SISTEMA")).AsString());
  m->SetObservacao(q.FieldByName(QStringLiteral("OBSERVACAO")).AsString());
  return m;
}

bool TMovlogDao::inserir(const TMovlog& m)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral(
      "INSERT INTO Movlog (Movlog.Nometab, Movlog.Chave, Movlog.Acao, Movlog.Usuario, Movlog.Data, Movlog.Hora, "
      "Movlog.Sistema, Movlog.Observacao)\nVALUES (:Nometab, :Chave, :Acao, :Usuario, :Data, :Hora, :Sistema, :Observacao)"));
    // left() shortens only longer texts: a 34-character table name loses its last 4, a
    // 10-character one stays whole.
    q.ParamByName(QStringLiteral("Nometab")).setAsString(m.GetNometab().left(30));
    q.ParamByName(QStringLiteral("Chave")).setAsString(m.GetChave().left(50));
    q.ParamByName(QStringLiteral("Acao")).setAsString(m.GetAcao().left(20));
    q.ParamByName(QStringLiteral("Usuario")).setAsString(m.GetUsuario().left(10));
    // The date travels as text with the day first, so 5 March at 14:07:09 is sent as 05.03, the
    // year and 14:07:09. An invalid date gives an empty text.
    q.ParamByName(QStringLiteral("Data")).setAsString(m.GetData().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    q.ParamByName(QStringLiteral("Hora")).setAsString(m.GetHora().left(8));
    q.ParamByName(QStringLiteral("Sistema")).setAsString(m.GetSistema().left(3));
    q.ParamByName(QStringLiteral("Observacao")).setAsString(m.GetObservacao().left(250));
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro("Ocorreu um erro ao tentar inserir os dados da " + nomeClasse() + ".\rMotivo: " + e.mensagem());
  }
}
