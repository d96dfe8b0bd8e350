#include "schema/steps/UStatusReceita.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include <QSet>

namespace {

const char* const kStatusReceita[][2] = {
  {"01", "STAND BY"}, {"02", "NO LABORATORIO"}, {"03", "SERVIÇO PRONTO"}, {"04", "ENTREGUE"}, {"05", "CANCELADO"}};

} // namespace

void PIncluiStatusReceita(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // A failure rolls back every row of this run and does not stop the update;
  // the next update tries again.
  try {
    if (!m.FVerificaExiste({}, QStringLiteral("STATUSRECEITA"), tvTabela)) return;
    m.PIniciaTransacao(1);
    TConsulta existentes(m.conexao());
    existentes.setSQL(QStringLiteral("SELECT CODIGO FROM STATUSRECEITA"));
    existentes.Open();
    QSet<QString> codigos;
    for (existentes.First(); !existentes.Eof(); existentes.Next())
      codigos.insert(existentes.Fields(0).AsString().trimmed());
    existentes.Close();
    TConsulta insere(m.conexao());
    insere.setSQL(QStringLiteral("INSERT INTO STATUSRECEITA (CODIGO, DESCRICAO) VALUES (:PCODIGO, :PDESCRICAO)"));
    for (const auto& status : kStatusReceita) {
      const QString codigo = QString::fromLatin1(status[0]);
      if (codigos.contains(codigo)) continue;
      insere.ParamByName(QStringLiteral("PCODIGO")).setAsString(codigo);
      insere.ParamByName(QStringLiteral("PDESCRICAO")).setAsString(QString::fromUtf8(status[1]));
      insere.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    try {
      m.PCancelaTransacao(1);
    } catch (const EErro&) {
    }
  }
}
