#pragma once
// One row of the local postal-code table CEP, with the code of its city:
// CodCidade is the CIDADES row of the same name in the same state, empty when
// there is none. A new object has every field empty.
#include <QString>

class TCep {
public:
  QString Rua;
  QString Cidade;
  QString Bairro1;
  QString Bairro2;  // a second name of the district
  QString Cep;
  QString Uf;
  QString Tipoloc;  // kind of street, put before its name ("R", "AV")
  QString CodCidade;
};
