#include "schema/steps/UApoioPassos17.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UColunasPasso.h"
#include <QSet>

int FLarguraTexto(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "WHERE RF.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO"));
  q.ParamByName("TABELA").setAsString(tabela.toUpper());
  q.ParamByName("CAMPO").setAsString(campo.toUpper());
  q.Open();
  if (q.IsEmpty()) return 0;
  const int tipo = q.Fields(1).AsInteger();
  return (tipo == 14 || tipo == 37) ? q.Fields(0).AsInteger() : 0;
}

void PExecutaComValores(TUtilsAtualizaBD& m, const QString& sql, const QList<std::pair<QString, QString>>& parametros)
{
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL(sql);
    for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
}

QStringList FCamposChavePrimaria(TUtilsAtualizaBD& m, const QString& tabela)
{
  // Written as an outer join so that the engine starts from the table's
  // constraints: as an inner join it reads every index segment of the
  // database for each table asked.
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                          "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                          "WHERE RC.RDB$RELATION_NAME = :TABELA AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                          "AND S.RDB$INDEX_NAME IS NOT NULL ORDER BY S.RDB$FIELD_POSITION"));
  q.ParamByName("TABELA").setAsString(tabela.toUpper());
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed().toUpper();
  return r;
}

bool FMesmosCampos(const QStringList& a, const QStringList& b)
{
  QStringList x, y;
  for (const QString& s : a) x << s.trimmed().toUpper();
  for (const QString& s : b) y << s.trimmed().toUpper();
  return x.size() == y.size() && QSet<QString>(x.begin(), x.end()) == QSet<QString>(y.begin(), y.end());
}

void PGaranteChaveSeFaltar(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos)
{
  if (m.FNomeChavePrimaria(tabela).trimmed().isEmpty()) PGaranteChave(m, tabela, nome, campos);
}

void PRechaveia(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos,
                const QString& tituloExclusao, const QString& tituloCriacao)
{
  if (FMesmosCampos(FCamposChavePrimaria(m, tabela), campos.split(','))) return;
  const QString atual = m.FNomeChavePrimaria(tabela).trimmed();
  if (!atual.isEmpty()) {
    if (tituloExclusao.isEmpty()) {
      m.fbExcluiEstruturaConstraint(atual, tabela);
    } else {
      m.PExecutaSQL("ALTER TABLE " + tabela + " DROP CONSTRAINT " + atual, tituloExclusao, false);
    }
  }
  if (tituloCriacao.isEmpty()) {
    PGaranteChave(m, tabela, nome, campos);
    return;
  }
  try {
    m.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), nome, campos, tabela, {}, {}, false, {});
  } catch (const EErro& e) {
    m.PReportaErro(tituloCriacao, QStringLiteral("Exceção: ") + e.mensagem());
    throw;
  }
}

void PRetipaColuna(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& dominio,
                   const QString& titulo)
{
  if (!m.FVerificaExiste(campo, tabela, tvCampo)) return;
  const QString alvo = m.FDominioDoCampo(tabela, campo, dominio);
  if (m.FDominioCampo(tabela, campo).compare(alvo, Qt::CaseInsensitive) == 0) return;
  m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER " + campo + " TYPE " + alvo, titulo, false);
}

void PExecutaJuntos(TUtilsAtualizaBD& m, const QList<TComandoTitulado>& comandos)
{
  QString titulo;
  try {
    m.PIniciaTransacao(1);
    for (const TComandoTitulado& c : comandos) {
      titulo = c.titulo;
      TConsulta q(m.conexao());
      q.setParamCheck(false);
      q.setSQL(c.sql);
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    if (m.catalogoRetido()) m.PRetemCatalogo();
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    throw;
  }
  if (m.catalogoRetido()) m.PRetemCatalogo();
}
