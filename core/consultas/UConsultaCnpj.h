#pragma once
// CPF/CNPJ lookup on the suite's CPF/CNPJ web service: given a CNPJ it answers
// the company's registration data (names, address, e-mail, telephones,
// situation); given a CPF and a birth date, the person's name and situation.
// The service logs in by itself when a lookup is refused and keeps the access
// token in memory for the rest of the process.
//
// Settings of the installation (environment):
// - ORVALIS_CPFCNPJ_URL: base address, path included (login and lookups go
//   to base + "/auth/login", "/v1/person/cnpj/..."). It must be an https
//   address: the login digest and the bearer token never travel in clear
//   (the REST client sends no token over plain HTTP), so a lookup with any
//   other address is refused before anything is sent.
// - ORVALIS_CPFCNPJ_LOGIN: the login name, "orvalis" by default.
// - ORVALIS_CPFCNPJ_CHAVE: the API key shared with the service; no default
//   (a login without it is refused).
// Certificates and host names are verified (ORVALIS_REST_CA as for every web
// service); answers are length-checked and read defensively (a missing or
// wrong-typed member is an empty text).
#include "core/consultas/UColecaoJson.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TJSONCNPJEntidadeGenerica {
public:
  TJSONCNPJEntidadeGenerica() = default;
  explicit TJSONCNPJEntidadeGenerica(const QString& textoJson);

  QString codigo;
  QString descricao;
};

class TJSONEndereco {
public:
  TJSONEndereco() = default;
  explicit TJSONEndereco(const QString& textoJson);

  QString tipoLogradouro;
  QString logradouro;
  QString numero;
  QString complemento;
  QString cep;
  QString bairro;
  QString municipio;
  QString uf;
};

class TJSONTelefone {
public:
  TJSONTelefone() = default;
  explicit TJSONTelefone(const QString& textoJson);

  QString ddd;
  QString numero;
};

// The telephones in the order of the JSON array.
using TJSONColTelefone = TJSONColecao<TJSONTelefone>;

class TJSONConsultaCNPJ {
public:
  TJSONConsultaCNPJ() = default;
  explicit TJSONConsultaCNPJ(const QString& textoJson);

  QString cnpj;
  QString razaoSocial;
  QString nomeFantasia;
  QString dataAbertura;
  QString tipo;
  TJSONCNPJEntidadeGenerica atividadePrincipal;
  TJSONCNPJEntidadeGenerica naturezaJuridica;
  TJSONEndereco endereco;
  QString email;
  TJSONColTelefone telefones;
  QString situacao;
};

class TJSONConsultaCPF {
public:
  TJSONConsultaCPF() = default;
  explicit TJSONConsultaCPF(const QString& textoJson);

  QString cpf;
  QString nome;
  QString dataNascimento;
  QString situacaoCadastral;
};

class TJSONConsultaCPFCNPJLogin {
public:
  TJSONConsultaCPFCNPJLogin() = default;
  explicit TJSONConsultaCPFCNPJLogin(const QString& textoJson);

  QString login;
  QString loginTime;
  QString accessToken;
  QString accessExpiresIn;
};

// The error answer's details. The postal-code lookup has classes of the same
// names with other members, in its own namespace.
namespace APICPFCNPJ {

class TJSONConsultaErroDetalhe {
public:
  TJSONConsultaErroDetalhe() = default;
  explicit TJSONConsultaErroDetalhe(const QString& textoJson);

  QString mensagem;
};

using TJSONConsultaErroColDetalhe = TJSONColecao<TJSONConsultaErroDetalhe>;

} // namespace APICPFCNPJ

class TJSONConsultaCPFCNPJErro {
public:
  TJSONConsultaCPFCNPJErro() = default;
  explicit TJSONConsultaCPFCNPJErro(const QString& textoJson);

  QString timestamp;
  QString gravidade;
  QString tipo;
  QString mensagem;
  QString caminho;
  APICPFCNPJ::TJSONConsultaErroColDetalhe detalhes;
  QString status;
};

// The JSON body of a login made at the moment given: login, dataHora
// ("YYYY-MM-DDTHH:mm:ss.000-03:00") and senhaCalculada (SHA-256 of the API
// key, "YYYY-MM-DD HH:mm", "/" and the login), one member a line. Date and
// time are the moment's at UTC-3 (in both members), whatever the zone of the
// machine: 09:05:07 on a clock at UTC-5 is sent as 11:05:07.000-03:00.
QString FCorpoLoginCPFCNPJ(const QDateTime& momento = QDateTime::currentDateTime());

// The company of a register's CNPJ field: none, after the warning that asks
// for a valid CNPJ, when the text has no digits; none, silently, when
// `aceita` (the register's own check of the field) refuses it; otherwise the
// service's answer, asked with the hourglass cursor. The service's errors
// pass unchanged.
std::unique_ptr<TJSONConsultaCNPJ> FConsultaCNPJDoCampo(const QString& texto, const std::function<bool()>& aceita);

class TCPFCNPJService {
public:
  // The single instance, created on first use; the token starts empty.
  static TCPFCNPJService* getInstancia();

  // Asks for a new access token and keeps it. Raises EErro "Erro ao realizar
  // login na API de CPF/CNPJ:\r" + the service's message.
  void Login();
  // CPF as digits, birth date as "YYYY-MM-DD". Raises EErro: "Não foi
  // possível localizar os dados para o CPF informado." (400), or "Erro ao
  // obter os dados do CPF:\r" + the service's message and details.
  std::unique_ptr<TJSONConsultaCPF> ConsultarCPF(const QString& cpf, const QString& dataNascimento);
  // CNPJ as digits. Raises EErro "Erro ao obter os dados do CNPJ:\r" + the
  // service's message and details ("\rDetalhes:" and one line each), or the
  // login's error when the login in between fails.
  std::unique_ptr<TJSONConsultaCNPJ> ConsultarCNPJ(const QString& cnpj);

  // The service's unaccented words accented.
  static QString AjustaMensagem(const QString& texto);

  // Settings (see above), trimmed.
  static QString urlBase();
  static QString loginApi();
  static QString chaveApi();
  // The largest answer read, in bytes.
  static constexpr qsizetype kTamanhoMaximoResposta = 256 * 1024;

  // The token kept (tests).
  QString token() const { return m_token; }
  void setToken(const QString& token) { m_token = token; }
  // The clock of the logins (tests); empty: the system's.
  void setRelogio(std::function<QDateTime()> relogio);

private:
  TCPFCNPJService() = default;
  QDateTime agora() const;
  QString m_token;
  std::function<QDateTime()> m_relogio;
};
