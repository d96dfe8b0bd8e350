#include "schema/steps/UImportaCest.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include <QFile>

static void cest_iniciaRecursos() { Q_INIT_RESOURCE(codigos); }

namespace {

// The version a row the import creates carries: the zero date-time.
QDateTime cest_versaoZero() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

void cest_parametros(TConsulta& q, const TCodcest& modelo)
{
  q.ParamByName(QStringLiteral("DESCRICAO")).setAsMemo(modelo.descricao);
  q.ParamByName(QStringLiteral("VERSION"))
    .setAsDateTime(modelo.version.isValid() ? modelo.version : cest_versaoZero());
  q.ParamByName(QStringLiteral("IDCESTJAVA")).setAsInteger(modelo.idCestJava);
}

} // namespace

std::optional<TCodcest> TCodcestDao::Buscar(const QString& codigo) const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODIGO, DESCRICAO, VERSION, IDCESTJAVA FROM CODCEST WHERE CODIGO = :CODIGO"));
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  TCodcest r;
  r.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
  r.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
  if (!q.FieldByName(QStringLiteral("VERSION")).IsNull())
    r.version = q.FieldByName(QStringLiteral("VERSION")).AsDateTime();
  r.idCestJava = q.FieldByName(QStringLiteral("IDCESTJAVA")).AsInteger();
  return r;
}

bool TCodcestDao::Inserir(const TCodcest& modelo) const
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("INSERT INTO CODCEST (CODIGO, DESCRICAO, VERSION, IDCESTJAVA) VALUES (:CODIGO, "
                            ":DESCRICAO, :VERSION, :IDCESTJAVA)"));
    q.ParamByName(QStringLiteral("CODIGO")).setAsString(modelo.codigo);
    cest_parametros(q, modelo);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro("Ocorreu um erro ao tentar inserir os dados da TCodcestDao.\rMotivo: " + e.mensagem());
  }
  return true;
}

bool TCodcestDao::Atualizar(const TCodcest& modelo, const QString& codigoNovo) const
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE CODCEST SET CODIGO = :CODIGONOVO, DESCRICAO = :DESCRICAO, VERSION = :VERSION, "
                            "IDCESTJAVA = :IDCESTJAVA WHERE CODIGO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).setAsString(modelo.codigo);
    q.ParamByName(QStringLiteral("CODIGONOVO")).setAsString(codigoNovo.isEmpty() ? modelo.codigo : codigoNovo);
    cest_parametros(q, modelo);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro("Ocorreu um erro ao tentar atualizar os dados da TCodcestDao.\rMotivo: " + e.mensagem());
  }
  return true;
}

QByteArray FTabelaCEST()
{
  cest_iniciaRecursos();
  QFile f(QStringLiteral(":/codigos/TABCEST.csv"));
  if (!f.open(QIODevice::ReadOnly))
    throw EErro("O Sistema não conseguiu carregar o arquivo (" + f.fileName() + ").\rMotivo: " + f.errorString());
  return f.readAll();
}

void PImportarCEST(TUtilsAtualizaBD& m, const QByteArray& tabela)
{
  try {
    const QString texto = win1252::decodificar(tabela.isEmpty() ? FTabelaCEST() : tabela);
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // The header line.
    if (!linhas.isEmpty()) linhas.removeFirst();
    // No transaction of its own: the statements run in the calling step's,
    // when it holds one, and each commits on its own otherwise; what was
    // written before a failure stays and a new run completes it.
    const TCodcestDao dao(m.conexao());
    for (QString linha : linhas) {
      if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
      const qsizetype ponto = linha.indexOf(QLatin1Char(';'));
      // A line without a code (a blank one) names no row.
      if (ponto <= 0) continue;
      const QString codigo = linha.left(ponto);
      const QString descricao = linha.mid(ponto + 1);
      if (std::optional<TCodcest> atual = dao.Buscar(codigo)) {
        atual->descricao = descricao;
        dao.Atualizar(*atual);
      } else {
        TCodcest novo;
        novo.codigo = codigo;
        novo.descricao = descricao;
        dao.Inserir(novo);
      }
    }
  } catch (const EErro& e) {
    throw EErro("Falha ao importar dados do CEST." + e.mensagem() + " Contate o Suporte Técnico da ZIV");
  }
}
