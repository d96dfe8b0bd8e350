#pragma once
// Data of the installation that update steps write into the database: settings
// of the update (UEnderecosAtualizacao.h), with the defaults the program
// always had.
#include <QString>

// The developer's data that invoices send as their technical responsible
// (settings RESPTEC.CNPJ, RESPTEC.CONTATO, RESPTEC.EMAIL, RESPTEC.TELEFONE).
struct TResponsavelTecnico {
  QString cnpj;
  QString contato;
  QString email;
  QString telefone;
};
TResponsavelTecnico FResponsavelTecnicoInstalacao();

// The support telephone shown to the users, ten digits with area code
// (setting SUPORTE.TELEFONE).
QString FTelefoneSuporteInstalacao();
// The page the remote-support tool is downloaded from (setting
// SUPORTE.ACESSOREMOTO).
QString FLinkAcessoRemotoInstalacao();
