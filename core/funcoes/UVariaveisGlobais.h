#pragma once
// Program-wide variables of the helper module. The main window sets the
// first group when it is created, the login and the branch switch the rest;
// every window reads them. Texts start empty, flags false and numbers 0.
#include <QString>

// Set when the main window is created.
extern QString SistemaAtual;      // module code of the running program ("PAG")
extern QString RazaoEmpresa;      // EMPRESA.EMPRESA
extern QString RazaoEmpresaAux;   // a second copy of EMPRESA.EMPRESA (login window)
extern QString TituloSistema;     // main window caption
extern int AnoBaseAtual;          // PARACAD.ANOBASE: two-digit years below it are 20xx
extern QString OrdemPadrao;       // "1"
extern QString LivreFornecedor1;  // PARACAD.CAMPOLIVREFORN1
extern QString LivreFornecedor2;  // PARACAD.CAMPOLIVREFORN2
extern bool TemTipoDoctosF;       // PARACAD has a column TIPODOCTOSF
extern bool IntegracaoAtiva;      // PARACAD.USARINTEG = "S"

// Set by the login and the branch switch.
extern QString EmpresaAtual;      // code of the branch the user works in
extern QString UsuarioAtual;      // login name of the logged user, as typed
extern QString DataMovAtual;      // movement date "dd/mm/yyyy"
extern QString NomeFilialAtual;   // FILIAIS.NOMEEMPRESA of the branch
extern QString UFFilialAtual;     // FILIAIS.ESTADO of the branch
extern bool ContasFilialAtiva;    // accounts per branch
extern QString MascaraCtbAtual;   // accounting mask, up to 30 characters
extern QString UrlDataAnalytics;  // usage-analytics endpoint
extern QString TokenDataAnalytics;

// Puts every variable back to its start value (tests, a new login).
void PLimpaVariaveisGlobais();
