#pragma once
// The query of the documents a branch published to the reception service,
// one page at a time, for the automatic XML mailing. The base address is a
// setting (FUrlRecepcaoNF); the values of the query are percent-encoded and
// the answers are read by the plain JSON reader, so that texts, the XML
// documents included, arrive whole.
#include "core/consultas/UColecaoJson.h"
#include <QString>
#include <memory>
#include <vector>

// One published document; every member as text (a boolean "True"/"False",
// a missing or null member empty).
class TJSONNota {
public:
  explicit TJSONNota(const QString& texto);
  QString id, cnpj, tipoAmbiente, tipoNFe, codEmpresa, numNF, serie, dataEmissao, dataSincronizacao, numeroNFSe,
    chave, xml, xmlCancelamento, cancelada, gerouCobranca;
};

// One page of documents and the totals of the whole query.
class TJSONColNota {
public:
  explicit TJSONColNota(const QString& texto);
  void Add(std::unique_ptr<TJSONNota> nota) { m_notas.push_back(std::move(nota)); }
  TJSONNota* GetItem(int indice) const { return m_notas.at(size_t(indice)).get(); }
  int Count() const { return int(m_notas.size()); }
  int totalPages = 0;
  int totalElements = 0;

private:
  std::vector<std::unique_ptr<TJSONNota>> m_notas;
};

// The error answer of the query. The lookups of other services have error
// classes of the same names: these belong to this query alone.
namespace RecepcaoNF {

class TJSONConsultaErroDetalhe {
public:
  TJSONConsultaErroDetalhe() = default;
  explicit TJSONConsultaErroDetalhe(const QString& texto);
  QString mensagem;
};

using TJSONConsultaErroColDetalhe = TJSONColecao<TJSONConsultaErroDetalhe>;

} // namespace RecepcaoNF

// Read with the lookups' reader, which drops accents and some symbols: the
// message is only shown.
class TJSONConsultaNotaErro {
public:
  explicit TJSONConsultaNotaErro(const QString& texto);
  QString timestamp, gravidade, tipo, mensagem, caminho;
  RecepcaoNF::TJSONConsultaErroColDetalhe detalhes;
  QString status;
};

class TRecepcaoNFService {
public:
  static TRecepcaoNFService* getInstancia();
  // The query text of the arguments (empty ones left out; dates dd/mm/yyyy
  // sent as yyyy-mm-dd), then size and sort.
  static QString FTextoConsulta(const QString& cnpj, const QString& tipoAmbiente, const QString& tipoNFe,
                                const QString& dataEmissaoInicial, const QString& dataEmissaoFinal,
                                const QString& numNfInicial, const QString& numNfFinal, const QString& serieInicial,
                                const QString& serieFinal, const QString& page);
  // One page; raises the service's message on an error status and
  // "Erro ao obter os dados da nota:\r..." on a body that is not JSON.
  std::unique_ptr<TJSONColNota> ConsultarNotas(const QString& cnpj, const QString& tipoAmbiente,
                                               const QString& tipoNFe, const QString& dataEmissaoInicial,
                                               const QString& dataEmissaoFinal, const QString& numNfInicial,
                                               const QString& numNfFinal, const QString& serieInicial,
                                               const QString& serieFinal, const QString& page);
};
