/*
 * Joins the lines into one text and digests it in a single call, so the order of the lines and any
 * blank ones change the result.
 */
#include "core/util/UManipulaMD5.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UMD5.h"

QString TManipulaMD5::FGeraMD5(const QStringList& lista)
{
  try {
    QString texto;
    for (const QString& linha : lista) texto += linha + QStringLiteral("\r\n");
    return FMD5Hexadecimal(FMD5Texto(texto));
  } catch (const EErro& e) {
    // Caught first so that its own mensagem() is kept.
    throw EErro(QStringLiteral("Erro ao gerar MD5.\r") + e.mensagem());
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Erro ao gerar MD5.\r") + QString::fromUtf8(e.what()));
  }
}
