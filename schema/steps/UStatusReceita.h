#pragma once
// The five statuses of an optical prescription (STATUSRECEITA, "01" to "05").
// Every update adds the codes the table lacks, in one transaction; codes
// already there keep their descriptions and their disabled flag.
#include <QString>

class TAtualizacaoBaseDados;

void PIncluiStatusReceita(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
