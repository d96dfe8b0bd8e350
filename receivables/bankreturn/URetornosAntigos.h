#pragma once
// The older fixed-width return files: bank 0409 and bank 0356 (CNAB 400),
// and bank 0104 of the remittance models 2 (CNAB 400), 9 and 8 (CNAB 240).
// Each checks its header and the bank account of the branch, walks the file
// and acts on every detail through the run's handlers (TProcessaRetornoBO):
// tariffs, settlements with their postings, protests. A refused file (header
// or account) answers false after its message and writes nothing.
#include "receivables/bankreturn/ULeitoresRetorno.h"

bool FProcessaRetornoUnibanco(TContextoRetorno& ctx);
bool FProcessaRetornoCaixaModelo2(TContextoRetorno& ctx);
bool FProcessaRetornoReal(TContextoRetorno& ctx);
bool FProcessaRetornoCaixaModelo9(TContextoRetorno& ctx);
bool FProcessaRetornoCaixaModelo8(TContextoRetorno& ctx);
// Bank 0104 by the remittance model of the branch (ctx.modeloParamRem): the
// reader registered for it; false, processing nothing, for any other model.
bool FProcessaRetornoCaixa(TContextoRetorno& ctx);

// The first line of a refusal by the header, and the refusal as shown.
QString FMsgArquivoInvalido(const QString& linhaLayout);

// Registers the readers above as "0409", "0356", "0104/2", "0104/8" and "0104/9".
void PRegistraRetornosAntigos();
