#pragma once
// The benefit-code notice of the login: shown while the state of the logged
// branch is among those of PARADIV "UF_OBRIGA_CBENEF" and nobody has
// acknowledged it (MOVLOG row "NT2019001").
void PAvisoCodigoBeneficio();
