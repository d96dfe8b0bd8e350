#pragma once
// Step "ATUALIZANDO BANCO 26.08" of the newer list: identity of the brand,
// delivery-place and NF-e distribution tables, sales, NFS-e web-service, PIX
// and PenseBank parameters, the SPED fiscal layout 17, web-service rows,
// the movement-type names, two movement types, the SPED 1601 state list
// moved into a key of each branch, and the purchase-order trigger steps made
// to run again.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoBanco2608;
// The installation whose NFS-e goes through the web service from the start.
extern const QString kEmpresaWebServiceRps;

// The text of PTIPO_MOV this step installs: the names of 22.12 with the
// NFC-e exits (56, 59) renamed and the order-exit posting (66) added.
QString FTextoPTipoMov2608();
// EMITEREGISTROSPED1601 for every branch: 1 where the branch's state is in
// PARADIV's UF_EMITEREGISTROSPED1601 list, else 0 (a branch that has the key
// keeps it). Failures are raised.
void PMigraEmiteRegistroSped1601(TUtilsAtualizaBD& m);
// The step; the installation's registered company name is read from the
// engine of the newer list (none for another engine).
void PAtualizaBanco2608(TUtilsAtualizaBD& m, const QString& nome, bool grava);
