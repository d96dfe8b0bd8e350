#pragma once
// Postal-code (CEP) lookup on the public postal-code web service: given a
// postal code it answers street, district, city and state, so that a register
// fills an address from the code alone.
//
// The service's base address (path "/api" included) is a setting of the
// installation (ORVALIS_CEP_URL), an https address (any other is refused
// before anything is sent); requests go to base + "/cep/v1/" + code.
// HTTPS certificates and host names are always verified (ORVALIS_REST_CA
// names a CA file other than the system's store), with the REST client's
// time limits. Answers are read defensively: a member that is missing or is
// not a text reads as an empty text.
//
// Callers: a lookup is successful when the answer's `cep` is not blank; any
// EErro raised here (not found, invalid code, service down or not configured)
// means "no answer" and is not shown.
#include "core/consultas/UColecaoJson.h"
#include <QList>
#include <QString>
#include <memory>

// The answer of a lookup.
class TJSONConsultaCEP {
public:
  TJSONConsultaCEP() = default;
  explicit TJSONConsultaCEP(const QString& textoJson);

  QString cep;
  QString state;
  QString city;
  QString neighborhood;
  QString street;
};

// The service's error answer (404 and 400). The CPF/CNPJ lookup has classes
// of the same names with other members, in its own namespace.
namespace APICEP {

class TJSONConsultaErroDetalhe {
public:
  TJSONConsultaErroDetalhe() = default;
  explicit TJSONConsultaErroDetalhe(const QString& textoJson);

  QString name;
  QString message;
  QString service;
};

// The details in the order of the JSON array.
using TJSONConsultaErroColDetalhe = TJSONColecao<TJSONConsultaErroDetalhe>;

} // namespace APICEP

class TJSONConsultaCEPErro {
public:
  TJSONConsultaCEPErro() = default;
  explicit TJSONConsultaCEPErro(const QString& textoJson);

  QString name;
  QString message;
  QString type;
  APICEP::TJSONConsultaErroColDetalhe errors;
};

class TCEPService {
public:
  // The single instance, created on first use.
  static TCEPService* getInstancia();

  // The answer for the postal code, sent exactly as given (the caller decides
  // its form). Raises EErro:
  // - 404 or 400 with a JSON body: the service's message, followed, when it
  //   has details, by "\rDetalhes:" and "\rServiço: <service> - <message>"
  //   for each one;
  // - a body that is not JSON: "Erro ao obter os dados do CEP:\rO corpo da
  //   resposta não foi retornado como esperado.";
  // - an answer larger than kTamanhoMaximoResposta, no address configured
  //   or one that is not https, or a failure of the request itself (the
  //   REST client's text).
  std::unique_ptr<TJSONConsultaCEP> ConsultarCEP(const QString& cep) const;

  // The configured base address (ORVALIS_CEP_URL, trimmed; empty by default).
  static QString urlBase();
  // The largest answer read, in bytes.
  static constexpr qsizetype kTamanhoMaximoResposta = 64 * 1024;

private:
  TCEPService() = default;
};
