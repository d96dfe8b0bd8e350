#include "schema/steps/UColunasPasso.h"
#include "schema/UUtilsAtualizaBD.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include <QStringList>

namespace {

void cp_garanteColunas(TUtilsAtualizaBD& m, const QString& tabela, std::initializer_list<const char*> colunas,
                       bool nnSoAoCriar)
{
  for (const char* c : colunas) {
    QString texto = QString::fromLatin1(c);
    if (nnSoAoCriar && texto.contains(QLatin1String(" NN")) &&
        m.FVerificaExiste(texto.section(' ', 0, 0), tabela, tvCampo))
      texto.replace(QLatin1String(" NN"), QString());
    const qsizetype igual = texto.indexOf(QLatin1String(" ="));
    const QString padrao = igual < 0 ? QString() : texto.mid(igual + 2);
    const QStringList partes = (igual < 0 ? texto : texto.left(igual)).split(' ', Qt::SkipEmptyParts);
    const bool obrigatorio = partes.size() > 2 && partes[2] == QLatin1String("NN");
    // A table made by its first column gets that column's default too.
    const bool criaTabela = !padrao.trimmed().isEmpty() && !m.FVerificaExiste({}, tabela, tvTabela);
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
