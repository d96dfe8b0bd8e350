#include "payables/liquidation/UFrmEstLiqLote.h"
#include "core/bd/UConexoesPrograma.h"

TFrmEstLiqLote::TFrmEstLiqLote(QWidget* pai, TConexaoBanco* conexao)
  : QDialog(pai), m_conexao(conexao ? conexao : TConexoesPrograma::get()->CnOrvalis())
{
  setObjectName(QStringLiteral("FrmEstLiqLote"));
  setWindowTitle(QStringLiteral("Estorno de Liquidação em Lote"));
}

TFrmEstLiqLote::~TFrmEstLiqLote() = default;
