#include "schema/steps/UColunasPasso.h"
#include "schema/UUtilsAtualizaBD.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

struct TColunaAtual {
  QString dominio;
  bool notNull = false;
};

// The table's columns as the database has them (name, domain, NOT NULL), in
// one reading; empty when the table is missing or the reading failed (each
// column is then asked on its own, as without it). Only where no catalogue
// answers already.
QHash<QString, TColunaAtual> cp_colunasAtuais(TUtilsAtualizaBD& m, const QString& tabela)
{
  QHash<QString, TColunaAtual> r;
  if (m.catalogoAtual()) return r;
  try {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME), TRIM(RDB$FIELD_SOURCE), RDB$NULL_FLAG FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = :TABELA"));
    q.ParamByName("TABELA").setAsString(tabela.toUpper().trimmed());
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      r.insert(q.Fields(0).AsString().toUpper(),
               {q.Fields(1).AsString().trimmed().toUpper(), !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1});
  } catch (const EErro&) {
    r.clear();
  }
  return r;
}

void cp_garanteColunas(TUtilsAtualizaBD& m, const QString& tabela, std::initializer_list<const char*> colunas,
                       bool nnSoAoCriar)
{
  // A step ensures dozens of columns that are, on most runs, already as it
  // asks: those are told apart by one reading of the table instead of a few
  // queries each. A column named twice in the list is looked at again the
  // second time (the first may have changed it).
  const QHash<QString, TColunaAtual> atuais = colunas.size() > 1 ? cp_colunasAtuais(m, tabela) : QHash<QString, TColunaAtual>();
  QSet<QString> vistas;
  for (const char* c : colunas) {
    QString texto = QString::fromLatin1(c);
    const QString nomeColuna = texto.section(' ', 0, 0, QString::SectionSkipEmpty).toUpper();
    const bool primeiraVez = !vistas.contains(nomeColuna);
    vistas.insert(nomeColuna);
    const auto atual = primeiraVez ? atuais.constFind(nomeColuna) : atuais.cend();
    const bool lida = atual != atuais.cend();
    if (nnSoAoCriar && texto.contains(QLatin1String(" NN")) &&
        (lida || m.FVerificaExiste(texto.section(' ', 0, 0), tabela, tvCampo)))
      texto.replace(QLatin1String(" NN"), QString());
    const qsizetype igual = texto.indexOf(QLatin1String(" ="));
    const QString padrao = igual < 0 ? QString() : texto.mid(igual + 2);
    const QStringList partes = (igual < 0 ? texto : texto.left(igual)).split(' ', Qt::SkipEmptyParts);
    const bool obrigatorio = partes.size() > 2 && partes[2] == QLatin1String("NN");
    // A column that has the domain the operation would give it and a null
    // rule it would keep: nothing to do but say so.
    if (lida && atual->dominio == m.FDominioDoCampo(tabela, partes[0], partes[1]).toUpper() &&
        (!obrigatorio || atual->notNull)) {
      m.PInformaProgresso("Campo: " + partes[0] + " Tabela: " + tabela, 1);
      continue;
    }
    // A table made by its first column gets that column's default too.
    const bool criaTabela = !padrao.trimmed().isEmpty() && atuais.isEmpty() && !m.FVerificaExiste({}, tabela, tvTabela);
    // A column asked without NN keeps a NOT NULL rule it has (a key's column,
    // or one the dictionary requires): only PGaranteColunaOpcional drops it.
    m.fbAtualizaEstruturaCampo(tabela, partes[0], partes[1], obrigatorio ? QStringLiteral("NOT NULL") : QString(),
                               padrao, obrigatorio, {}, {});
    if (criaTabela)
      m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER " + partes[0] + " SET DEFAULT " + TUtilsAtualizaBD::QuotedStr(padrao),
                    "PGaranteColunas TAB:" + tabela + " CAMP:" + partes[0], false);
  }
}

} // namespace

void PGaranteColunas(TUtilsAtualizaBD& m, const QString& tabela, std::initializer_list<const char*> colunas)
{
  cp_garanteColunas(m, tabela, colunas, false);
}

void PGaranteColunasNovas(TUtilsAtualizaBD& m, const QString& tabela, std::initializer_list<const char*> colunas)
{
  cp_garanteColunas(m, tabela, colunas, true);
}

void PGaranteChave(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos)
{
  m.fbCriaConstraint(QStringLiteral("PK"), nome, campos, tabela, {}, {});
}

void PGaranteIndice(TUtilsAtualizaBD& m, const QString& nome, const QString& tabela, const QString& campos)
{
  m.fbAtualizaEstruturaIndex(nome, tabela, campos, false, false);
}

void PGaranteChaveEstrangeira(TUtilsAtualizaBD& m, const QString& nome, const QString& tabela, const QString& campos,
                              const QString& referencia, const QString& camposReferencia)
{
  m.fbCriaConstraint(QStringLiteral("FK"), nome, campos, tabela, camposReferencia, referencia);
}

bool PRetomaColunaRefeita(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& nova)
{
  if (!m.FVerificaExiste({}, tabela, tvTabela) || m.FVerificaExiste(campo, tabela, tvCampo) ||
      !m.FVerificaExiste(nova, tabela, tvCampo))
    return false;
  m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER " + nova + " TO " + campo,
                "PRetomaColunaRefeita TAB:" + tabela + " CAMP:" + campo, false);
  if (m.catalogoRetido()) m.PRetemCatalogo();
  return true;
}

void PGaranteColunaOpcional(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& dominio)
{
  m.fbAtualizaCampo(tabela, campo, dominio, QString(), QString());
}

void PExecutaNaTransacao(TUtilsAtualizaBD& m, const QString& sql)
{
  TConsulta q(m.conexao());
  q.setParamCheck(false);
  q.setSQL(sql);
  m.PIniciaTransacao(1);
  q.ExecSQL();
  m.PConfirmaTransacao(1);
}

bool PExecutaSemRelatar(TUtilsAtualizaBD& m, const QString& sql)
{
  bool executou = true;
  try {
    PExecutaNaTransacao(m, sql);
  } catch (const EErro&) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    executou = false;
  }
  if (m.catalogoRetido()) m.PRetemCatalogo();
  return executou;
}

QStringList FLinhasDoPasso(TUtilsAtualizaBD& m, const QString& sql, QChar separador)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) {
    QStringList campos;
    for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString().trimmed();
    r << campos.join(separador);
  }
  return r;
}

void PGarantePadrao(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& valor)
{
  QString texto = valor;
  texto.replace(QLatin1Char('\''), QLatin1String("''"));
  PExecutaNaTransacao(m, "ALTER TABLE " + tabela + " ALTER " + campo + " SET DEFAULT '" + texto + "'");
}
