#pragma once
// Numbering of the CT-e import settings (CONFCTEIMPORTACAO and
// CONFCTEIMPORTACAOXSD): one generator per table, made by every update when
// missing and started after the greatest CODIGO the table already holds. The
// settings window takes its codes from them.
#include <QString>

class TAtualizacaoBaseDados;

inline constexpr const char* kGenConfCTeImportacao = "GEN_CONFCTEIMPORTACAO";
inline constexpr const char* kGenConfCTeImportacaoXsd = "GEN_CONFCTEIMPORTACAOXSD";

void PCriaNumeracaoConfiguracaoCTe(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
