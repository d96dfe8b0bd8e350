#pragma once
// Steps "ATUALIZANDO PARADIVEMP TODAS FILIAIS" (the per-branch parameters
// every branch must have, some by the branch's state) and "ATUALIZALINKSZIV"
// (the two support-chat links of PARAFAT and the move to the new chat).
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoParaDivEmpFiliais;
extern const QString kPassoLinksChat;

void PAtualizaParaDivEmpFiliais(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// The links come from the installation's settings (CHAT.HOST, CHAT.WIDGET1,
// CHAT.WIDGET2); MUDARCHAT is set when a branch's tax number is in the
// setting CHAT.CNPJS. A failure is rolled back without a report.
void PAtualizaLinksChat(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// The address of one chat widget ("CHAT.WIDGET1" or "CHAT.WIDGET2").
QString FLinkWidgetChat(const QString& chaveWidget);
