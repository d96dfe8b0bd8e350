#pragma once
// Connects the supplier selection's label printing: the text labels now,
// the layouts (list, check, editor and printing) where they are available.
void PRegistraGanchosEtiquetaFornecedor();
