#pragma once
// What the supplier selection window needs of the supplier label layouts
// (owner "F"), to fill its label hooks: the layout list, the configured
// check and the layout editor opened on a layout.
#include <QList>
#include <QPair>
#include <QString>

class TConexaoBanco;

// The supplier layouts (code, name) by name; the main window's CnOrvalis
// when no connection is given.
QList<QPair<QString, QString>> FLayoutsEtiquetaFornecedor(TConexaoBanco* cn = nullptr);
// True when the code has a supplier layout whose command lists at least one column.
bool FLayoutEtiquetaFornecedorConfigurado(const QString& codEtiq, TConexaoBanco* cn = nullptr);
// Opens "Configuração de Etiquetas" for suppliers (modal) on the layout of the code.
void PConfiguraLayoutEtiquetaFornecedor(const QString& codEtiq);

struct TGanchosEtiquetaFornecedor;
// Fills the layout hooks of the supplier selection (Layouts,
// LayoutConfigurado, ConfiguraLayout) with the functions above; the printing
// hooks are left as they are.
void PPreencheGanchosLayoutFornecedor(TGanchosEtiquetaFornecedor& ganchos);
