#pragma once
// What the PAF-ECF J1 and J2 registers need besides their tables and their
// MD5 mirror tables (ECF_REGISTROJ1, ECF_REGISTROJ2, ESPELHOECF_REGISTROJ1 and
// ESPELHOECF_REGISTROJ2, in the data dictionary): the generators G_REGISTROJ1
// and G_REGISTROJ2 and the before-insert triggers ECF_REGISTROJ1_BI0 and
// ECF_REGISTROJ2_BI0, which give every inserted row the generator's next value
// (also when the statement gives one). Every update makes sure they exist; a
// database created from nothing gets them on its first update. The update
// steps that bring these registers call the same routine.
#include <QString>

class TAtualizacaoBaseDados;

void PCriaObjetosRegistrosECF(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
