/*
 * Gives a new material its code and brings typed codes to their stored form. FNovoCodigo reads the
 * numbering setting first and then takes one path: it checks the typed code against MATERIAIS,
 * advances a counter in NMATERIAIS, or adds one to the highest stored number. No commit or
 * rollback is issued here, so the caller's transaction decides whether a drawn code and its
 * counter last.
 */
#include "purchasing/materiais/UCodigoMaterial.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include <QRegularExpression>

namespace {

bool cdm_temLetra(const QString& texto)
{
  static const QRegularExpression letra(QStringLiteral("[A-Za-z]"));
  return texto.contains(letra);
}

// Compares the code exactly as given, so it must already be in normal form: "12" would not find a
// material stored as 000012.
bool cdm_existe(TConexaoBanco* cn, const QString& codigo)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT 1 FROM MATERIAIS WHERE CODMAT = :PCODMAT"));
  q.ParamByName(QStringLiteral("PCODMAT")).setAsString(codigo);
  q.Open();
  return !q.IsEmpty();
}

QString cdm_porFilial(TConexaoBanco* cn, const QString& codEmpresa)
{
  const QString filial = codEmpresa.left(2);
  TConsulta le(cn);
  le.setSQL(QStringLiteral("SELECT NUMEROMATERIAL FROM NMATERIAIS WHERE CODEMPRESA = :PCODEMPRESA"));
  le.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  le.Open();
  qint64 numero = 1;
  TConsulta grava(cn);
  // Without a counter row the branch starts one at 1 and numero keeps its initial 1, so branch
  // "01" gets 010001. With 41 stored, the other path writes 42 and returns 010042.
  if (le.IsEmpty()) {
    grava.setSQL(QStringLiteral("INSERT INTO NMATERIAIS (CODEMPRESA, NUMEROMATERIAL) VALUES (:PCODEMPRESA, 1)"));
    grava.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
    grava.ExecSQL();
  } else {
    const double lido = le.Fields(0).AsFloat();
    numero = qint64(lido) + 1;
    // Four digits follow the branch code: a fifth would repeat a code.
    if (numero > 9999)
      throw EErro(QString::fromUtf8("A numeração de materiais da filial %1 chegou ao limite de 9999 códigos: "
                                    "não há código livre para um novo material.")
                    .arg(filial));
    // The WHERE repeats the number read, so the update changes no row if the counter moved in
    // between. The zero row count then raises instead of handing out a number another save has
    // taken.
    grava.setSQL(QStringLiteral("UPDATE NMATERIAIS SET NUMEROMATERIAL = :PNOVO "
                                "WHERE CODEMPRESA = :PCODEMPRESA AND NUMEROMATERIAL = :PLIDO"));
    grava.ParamByName(QStringLiteral("PNOVO")).setAsFloat(double(numero));
    grava.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
    grava.ParamByName(QStringLiteral("PLIDO")).setAsFloat(lido);
    grava.ExecSQL();
    if (grava.RowsAffected() == 0)
      throw EErro(QString::fromUtf8("A numeração de materiais da filial %1 foi alterada por outra estação "
                                    "durante a gravação. Grave o material novamente.")
                    .arg(filial));
  }
  return filial + FZeroEsquerda(QString::number(numero), 4);
}

QString cdm_global(TConexaoBanco* cn)
{
  // Only six-digit codes count: a typed code such as 1M would not read as a
  // number and would stop every later draw.
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT MAX(CODMAT) FROM MATERIAIS WHERE CODMAT SIMILAR TO '[0-9]{6}'"));
  q.Open();
  // MAX over no matching codes still yields one row holding NULL, so the empty text, not IsEmpty,
  // is what normally marks a table without six-digit codes.
  const QString maior = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  if (maior.isEmpty()) return QStringLiteral("000001");
  const qint64 numero = maior.toLongLong() + 1;
  if (numero > 999999)
    throw EErro(QString::fromUtf8("A numeração de materiais chegou ao limite de 999999 códigos: "
                                  "não há código livre para um novo material."));
  return FZeroEsquerda(QString::number(numero), 6);
}

} // namespace

// Upper-casing comes first so that "m7" takes the M branch and becomes M00007; "12" becomes 000012
// and "1m" becomes 1M.
QString TCodigoMaterial::FFormaNormal(const QString& digitado)
{
  const QString t = digitado.toUpper();
  if (!cdm_temLetra(t)) return FZeroEsquerda(t, 6);
  if (t.startsWith(QLatin1Char('M'))) return QStringLiteral("M") + FZeroEsquerda(t.mid(1), 5);
  return t;
}

QString TCodigoMaterial::FTipoNumeracao(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODMATERIALEMP FROM PARAMAT"));
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QString TCodigoMaterial::FNovoCodigo(TConexaoBanco* conexao, const QString& codEmpresaLogada, const QString& digitado)
{
  const QString tipo = FTipoNumeracao(conexao);
  if (tipo == QLatin1String("M")) {
    const QString codigo = FFormaNormal(digitado.trimmed());
    // The typed text is tested, not codigo: zero-filling has already turned an empty text into
    // 000000.
    if (digitado.trimmed().isEmpty()) throw EErro(QString::fromUtf8("Informe o código do novo material."));
    if (cdm_existe(conexao, codigo))
      throw EErro(QString::fromUtf8("O código de material %1 já está cadastrado.").arg(codigo));
    return codigo;
  }
  if (tipo == QLatin1String("S")) return cdm_porFilial(conexao, codEmpresaLogada);
  return cdm_global(conexao);
}
