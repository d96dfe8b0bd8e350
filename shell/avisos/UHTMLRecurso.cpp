#include "shell/avisos/UHTMLRecurso.h"
#include "core/base/UExcecao.h"

namespace {
QString parte(const QVariant& v)
{
  if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::LongLong)
    return QLatin1Char('#') + QString::number(v.toLongLong());
  return THTMLRecurso::FCodifica(v.toString());
}
} // namespace

QString THTMLRecurso::FCodifica(const QString& texto)
{
  QString saida;
  for (const char c : texto.toUtf8()) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_')
      saida += QLatin1Char(char(b));
    else saida += QStringLiteral("%%1").arg(uint(b), 2, 16, QLatin1Char('0')).toUpper();
  }
  return saida;
}

QString THTMLRecurso::FEndereco(const QVariant& nome, const QVariant& tipo)
{
  if (!nome.isValid() || nome.toString().isEmpty()) throw EErro(QStringLiteral("Nome do recurso não informado."));
  QString endereco = QStringLiteral("qrc:");
  if (tipo.isValid() && !tipo.toString().isEmpty()) endereco += QLatin1Char('/') + parte(tipo);
  return endereco + QLatin1Char('/') + parte(nome);
}
