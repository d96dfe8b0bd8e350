#pragma once
// Connects the supplier selection's label hooks: the layouts (list,
// configured check, editor), the labels printed from a layout and the text
// labels.
void PRegistraGanchosEtiquetaFornecedor();
