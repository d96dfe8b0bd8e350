#pragma once
// The PAF-ECF registers of an issued invoice: the J1 register of the document
// (ECF_REGISTROJ1), one J2 register per item (ECF_REGISTROJ2), and beside
// every register its mirror (ESPELHOECF_REGISTROJ1/J2), the MD5 digest of the
// register's text under the register's Id, so that a register changed
// afterwards no longer matches its mirror. Texts start empty, numbers at zero
// and dates null.
#include <QDateTime>
#include <QString>

class TEcf_registroj1 {
public:
  int Id = 0; // given by the database on insert
  QString Codempresa;
  QString Cnpj;
  QDateTime Dataemissao;
  double Subtotal = 0;
  double Descsubtotal = 0;
  QString Indtipodesc;
  double Acrescsubtotal = 0;
  QString Indtipoacresc;
  double Valortotliq = 0;
  QString Indcancelamento;
  double Valorcancacresc = 0;
  QString Ordemdescacresc;
  QString Nomecliente;
  QString Cgccliente;
  QString Numnotafiscal;
  QString Serienotafiscal;
  QString Chaveacesso;
  QString Tipodoc;
};

class TEcf_registroj2 {
public:
  int Id = 0; // given by the database on insert
  QString Codempresa;
  QString Cnpj;
  QDateTime Dataemissao;
  QString Item;
  QString Codprod;
  QString Descricao;
  double Quantidade = 0;
  QString Unidade;
  double Valorunit = 0;
  double Descitem = 0;
  double Acrescitem = 0;
  double Valortotliq = 0;
  QString Totalizadorparc;
  int Casasdecquant = 0;
  int Casasdecvalor = 0;
  QString Numnotafiscal;
  QString Serienotafiscal;
  QString Chaveacesso;
  QString Tipodoc;
};

class TEspelhoecf_registroj1 {
public:
  int Id = 0;
  QString Md5;
};

class TEspelhoecf_registroj2 {
public:
  int Id = 0;
  QString Md5;
};
