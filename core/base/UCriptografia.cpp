/*
 * Forwards both credential decodings to the UCredenciais functions, keeping no state.
 */
#include "core/base/UCriptografia.h"
#include "core/funcoes/UCredenciais.h"

QString TCriptografia::FDescriptografa(const QString& texto) { return FDecodificaCredencial(texto); }

QString TCriptografia::FDescriptografaDecimal(const QString& texto, int grupos) { return FDecodificaSenha(texto, grupos); }
