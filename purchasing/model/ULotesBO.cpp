/*
 * Serves lots from two sources through one shared instance: a single register lot through a lot
 * DAO the instance keeps, and the lots of an entry rebuilt from its stock movements through a DAO
 * made for each call. Both follow the current shared connection, and both put the same prefix
 * before the message of an EErro.
 */
#include "purchasing/model/ULotesBO.h"
#include "commerce/stock/ULotes.h"
#include "commerce/stock/ULotesDaoImpl.h"
#include "commerce/stock/UMvlotes.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"

namespace {
std::unique_ptr<TLotesBO>& instanciaLotes()
{
  static std::unique_ptr<TLotesBO> instancia;
  return instancia;
}
const QString kFalhaLotes = QStringLiteral("Falha ao retornar lotes.\r");
} // namespace

// The DAO is built from FConexaoDao, which must therefore stay declared before FLotesDao in the
// class.
TLotesBO::TLotesBO() : FConexaoDao(TConexao::get()->getConexao()), FLotesDao(std::make_unique<TLotesDaoImpl>(FConexaoDao)) {}
TLotesBO::~TLotesBO() = default;

TLotesBO* TLotesBO::getInstancia()
{
  auto& instancia = instanciaLotes();
  if (!instancia) instancia.reset(new TLotesBO());
  return instancia.get();
}

// Pointers obtained earlier from getInstancia dangle after this; the next getInstancia call builds
// a new instance.
void TLotesBO::destruirInstancia() { instanciaLotes().reset(); }

std::unique_ptr<TLotes> TLotesBO::BuscarLote(const QString& codEmpresa, const QString& tipoMov,
                                             const QString& codFornec, const QString& documento,
                                             const QString& codProd, const QString& codLote,
                                             const QString& numDocOrig)
{
  try {
    // The shared connection was replaced (a new database opened): the lot
    // data access follows it.
    if (TConexaoBanco* atual = TConexao::get()->getConexao(); atual != FConexaoDao) {
      // The new DAO is made before the connection is recorded: if making it throws, the pointers
      // still differ and the next call tries again.
      FLotesDao = std::make_unique<TLotesDaoImpl>(atual);
      FConexaoDao = atual;
    }
    return FLotesDao->Buscar(codEmpresa, tipoMov, codFornec, documento, codProd, codLote, numDocOrig);
  } catch (const EErro& e) {
    throw EErro(kFalhaLotes + e.mensagem());
  }
}

std::unique_ptr<TColLotes> TLotesBO::ListarLotesDaEntrada(const QString& codEmpresa, const QString& codFornec,
                                                          const QString& codProd, const QString& documento)
{
  try {
    QString condicao = QStringLiteral(" WHERE (CODEMPRESA = :CODEMPRESA)   AND (CODFORNEC  = :CODFORNEC)"
                                      "   AND (DOCUMENTO  = :DOCUMENTO)   AND (TIPOMOV    = '01')");
    TValoresParametros valores{{QStringLiteral("CODEMPRESA"), codEmpresa},
                               {QStringLiteral("CODFORNEC"), codFornec},
                               {QStringLiteral("DOCUMENTO"), documento}};
    // The condition and its value are added together, so the parameters always match the text:
    // three without a product, four with one.
    if (!codProd.isEmpty()) {
      condicao += QStringLiteral("   AND (CODPROD = :CODPROD)");
      valores.append({QStringLiteral("CODPROD"), codProd});
    }
    TMvlotesDao dao(TConexao::get()->getConexao());
    const auto movimentos = dao.Listar(condicao, valores);
    // No movement gives a null pointer, not an empty list, so callers must test the result before
    // using it.
    if (!movimentos || movimentos->Count() == 0) return nullptr;
    auto lotes = std::make_unique<TColLotes>();
    for (const auto& mv : *movimentos) {
      // Each movement becomes its own lot, with no merging: two movements of one lot code, of 5
      // and 3, give two entries, not one of 8.
      auto lote = std::make_shared<TLotes>();
      lote->SetTipomov(mv->GetTipomov());
      lote->SetDocumento(mv->GetDocumento());
      lote->SetCodProd(mv->GetCodprod());
      lote->SetCodlote(mv->GetCodlote());
      lote->SetDt_fabricacao(mv->GetDt_fabricacao());
      lote->SetDt_validade(mv->GetDt_validade());
      lote->SetQuantidade(mv->GetQuantidade());
      lote->SetNumdocorig(mv->GetDoctoorig());
      lote->SetCodFornec(mv->GetCodfornec());
      lotes->Add(lote);
    }
    return lotes;
  } catch (const EErro& e) {
    throw EErro(kFalhaLotes + e.mensagem());
  }
}
