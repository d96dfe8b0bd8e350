#include "purchasing/precovenda/URegistroPrecoVenda.h"
#include "purchasing/entry/UGravaFinalizacaoEntMat.h"
#include "purchasing/precovenda/UAtualizaPrecoVendaController.h"

namespace {

class TAtualizaPrecoVendaEntMat : public entmat::IAtualizaPrecoVenda {
public:
  void PAtualiza(TConexaoBanco* conexao, const QStringList& chavesNFe, const QString& filial,
                 const QString& codOper) override
  {
    TAtualizaPrecoVendaController(conexao).PAtualizaPrecos(chavesNFe, filial, codOper);
  }
};

} // namespace

void PRegistraAtualizaPrecoVendaEntMat()
{
  entmat::PRegistraAtualizaPrecoVenda([] { return std::make_unique<TAtualizaPrecoVendaEntMat>(); });
}
