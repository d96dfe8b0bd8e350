#pragma once
// Data of the installation that update steps write into the database and
// that are settings, not constants of the program: each an environment
// variable with the same default the program always had. None of them is
// ever shown or logged by the steps.
#include <QString>

// The developer's data that invoices send as their technical responsible
// (ORVALIS_RESPTEC_CNPJ, ORVALIS_RESPTEC_CONTATO, ORVALIS_RESPTEC_EMAIL,
// ORVALIS_RESPTEC_TELEFONE).
struct TResponsavelTecnico {
  QString cnpj;
  QString contato;
  QString email;
  QString telefone;
};
TResponsavelTecnico FResponsavelTecnicoInstalacao();

// The support telephone shown to the users, ten digits with area code
// (ORVALIS_TELEFONE_SUPORTE).
QString FTelefoneSuporteInstalacao();
// The page the remote-support tool is downloaded from
// (ORVALIS_LINK_ACESSO_REMOTO).
QString FLinkAcessoRemotoInstalacao();
