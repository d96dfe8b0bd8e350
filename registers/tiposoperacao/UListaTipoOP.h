#pragma once
// The printed list of operation types ("TIPOS DE OPERAÇÃO"): every CDOPERC
// row in code order, three lines and a blank one each, through the text
// print engine `PfCdOperc` (a child of the window, created on first use).
#include <QString>

class QWidget;
class TConexaoBanco;
class TPrintFast;

// The label a listed column shows for its stored value (empty when none).
QString FRotuloListaTipoOP(const QString& coluna, const QString& valor);

// The print-destination dialog, then the list (nothing when cancelled).
void PListaTiposOperacao(QWidget* janela, TConexaoBanco* conexao);
// Writes the list on the engine.
void PGeraImpressaoTiposOperacao(TPrintFast* motor, TConexaoBanco* conexao);
