#pragma once
// Makes the sale-price update of the products of the linked NF-e the one the
// finalisation of a purchase entry runs, inside its transaction. The program
// calls it once at start-up.
void PRegistraAtualizaPrecoVendaEntMat();
