#include "core/contabil/UContaContabil.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"

QString FMascaraContaVazia()
{
  QString r;
  r.reserve(MascaraCtbAtual.size());
  for (QChar c : MascaraCtbAtual) r += c == QLatin1Char('.') ? c : QLatin1Char(' ');
  return r;
}

QString FFormataContaMascara(const QString& codigo)
{
  const QString digitos = FDigitosConta(codigo);
  QString r;
  r.reserve(MascaraCtbAtual.size());
  qsizetype proximo = 0;
  for (QChar c : MascaraCtbAtual) {
    if (c == QLatin1Char('.')) r += c;
    else if (proximo < digitos.size()) r += digitos.at(proximo++);
    else r += QLatin1Char('#');
  }
  return r;
}

int FGrauContaCt(const QString& codigo)
{
  const qsizetype primeiro = codigo.indexOf(QLatin1Char('.'));
  if (primeiro < 0) return 1;
  int grau = 1;
  for (qsizetype i = primeiro + 1; i < codigo.size(); ++i) {
    const QChar c = codigo.at(i);
    if (c == QLatin1Char('.')) ++grau;
    else if (FDigitosConta(QString(c)).isEmpty()) break;
  }
  return grau;
}

QString FPrefixoContaGrau(const QString& codigo, int grau)
{
  QString resto = MascaraCtbAtual.left(20);
  qsizetype cortado = 0;
  for (int g = 0; g < grau; ++g) {
    const qsizetype ponto = resto.indexOf(QLatin1Char('.'));
    if (ponto < 0) break;
    cortado += ponto + 1;
    resto = resto.mid(ponto + 1);
  }
  return (codigo.left(cortado) + QLatin1Char('%')).left(MascaraCtbAtual.size());
}

QString FAnoMesContabil(const QString& data)
{
  try {
    return conv::textoParaDataHora(data).date().toString(QStringLiteral("yyyyMM"));
  } catch (const EErro&) {
    return {};
  }
}

namespace {

// The condition on a nature column: "C" and "D" also take "I" (either side).
QString condicaoNatureza(const QString& coluna, const QString& natureza)
{
  if (natureza == QLatin1String("C")) return "(" + coluna + " In ('I', 'C'))";
  if (natureza == QLatin1String("D")) return "(" + coluna + " In ('I', 'D'))";
  if (natureza == QLatin1String("I")) return "(" + coluna + " = 'I')";
  return {};
}

} // namespace

bool FBuscaContaCt(TConsulta& consulta, const QString& codigo, const QString& codEmpresa, int grau,
                   const QString& analSint, const QString& natSaldo, const QString& natLancamentos)
{
  try {
    QStringList condicoes;
    QList<QPair<QString, QVariant>> valores;
    if (!codEmpresa.isEmpty()) {
      condicoes << QStringLiteral("(CodEmpresa = :PCodEmpresa)");
      valores.append({QStringLiteral("PCodEmpresa"), codEmpresa});
    } else if (ContasFilialAtiva) {
      condicoes << QStringLiteral("(CodEmpresa = :PCodEmpresa)");
      valores.append({QStringLiteral("PCodEmpresa"), EmpresaAtual});
    }
    if (const QString c = condicaoNatureza(QStringLiteral("NatLancamentos"), natLancamentos); !c.isEmpty()) condicoes << c;
    if (const QString c = condicaoNatureza(QStringLiteral("NatSaldo"), natSaldo); !c.isEmpty()) condicoes << c;
    if (!analSint.isEmpty()) {
      condicoes << QStringLiteral("(AnalSint = :PAnalSint)");
      valores.append({QStringLiteral("PAnalSint"), analSint});
    }
    if (grau != 0) {
      condicoes << QStringLiteral("(Grau = :PGrau)");
      valores.append({QStringLiteral("PGrau"), grau});
    }

    const auto abre = [&](const QString& condicaoCodigo, const QVariant& valorCodigo) {
      consulta.Close();
      consulta.SQL().Clear();
      consulta.SQL().Add(QStringLiteral("Select * From ContaCt"));
      QStringList todas = condicoes;
      if (!condicaoCodigo.isEmpty()) todas << condicaoCodigo;
      for (int i = 0; i < todas.size(); ++i)
        consulta.SQL().Add((i == 0 ? QStringLiteral("Where ") : QStringLiteral("And ")) + todas[i]);
      for (const auto& v : valores) consulta.ParamByName(v.first).setValue(v.second);
      if (!condicaoCodigo.isEmpty()) consulta.ParamByName(QStringLiteral("PCodigo")).setValue(valorCodigo);
      consulta.Open();
    };

    if (codigo.trimmed().isEmpty() || codigo == FMascaraContaVazia()) {
      abre({}, {});
      return !consulta.IsEmpty();
    }
    abre(QStringLiteral("(ContaAnal = :PCodigo)"), FFormataContaMascara(codigo));
    if (!consulta.IsEmpty()) return true;
    bool inteiro = false;
    const int reduzida = FDigitosConta(codigo).toInt(&inteiro);
    if (!inteiro) return false;
    abre(QStringLiteral("(ContaRedu = :PCodigo)"), reduzida);
    return !consulta.IsEmpty();
  } catch (const EErro&) {
    return false;
  }
}
