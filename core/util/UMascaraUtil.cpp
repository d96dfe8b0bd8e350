/*
 * Forwards to the global function; without the leading :: it would call itself.
 */
#include "core/util/UMascaraUtil.h"
#include "core/funcoes/UTexto.h"

QString TMascaraUtil::FExtraiDigitos(const QString& texto) { return ::FExtraiDigitos(texto); }
