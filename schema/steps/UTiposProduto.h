#pragma once
// The product types of the fiscal books (TIPODEPRODUTO): the standard codes
// "00" to "10" and "99". Every update adds the codes the table lacks, in one
// transaction; codes already there keep their descriptions, and codes the
// installation added are left alone.
#include <QString>

class TAtualizacaoBaseDados;
class TUtilsAtualizaBD;

void PIncluiTiposDeProduto(TAtualizacaoBaseDados& motor, const QString& nome, bool grava);
// The same on any update engine (the older list's step that makes the table
// seeds it so).
void PIncluiTiposDeProdutoFaltantes(TUtilsAtualizaBD& m);
