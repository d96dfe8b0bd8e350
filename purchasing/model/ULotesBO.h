#pragma once
// The lots of received items: a lot of the register (LOTES) by its key, and
// the lots a document brought in (its entry movements in MVLOTES). Read only.
#include <QString>
#include <memory>

class TColLotes;
class TConexaoBanco;
class TLotes;
class TLotesDaoImpl;

class TLotesBO {
public:
  // The shared instance, created on first use with a lot DAO on the shared
  // connection of that moment.
  static TLotesBO* getInstancia();
  // Discards the shared instance (the shared connection was replaced).
  static void destruirInstancia();
  ~TLotesBO();

  // The LOTES row of the full key (an empty origin also finds a NULL one);
  // none without it. Failures: "Falha ao retornar lotes.\r" + the cause.
  std::unique_ptr<TLotes> BuscarLote(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                                     const QString& documento, const QString& codProd, const QString& codLote,
                                     const QString& numDocOrig);
  // The lots of the document's entry movements (type "01") of the supplier,
  // of one product when it is given; none without a movement. Failures:
  // "Falha ao retornar lotes.\r" + the cause.
  std::unique_ptr<TColLotes> ListarLotesDaEntrada(const QString& codEmpresa, const QString& codFornec,
                                                  const QString& codProd, const QString& documento);

private:
  TLotesBO();
  TConexaoBanco* FConexaoDao;
  std::unique_ptr<TLotesDaoImpl> FLotesDao;
};
