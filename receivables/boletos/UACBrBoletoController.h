#pragma once
// The boleto service controller: configures the boleto service client for a
// branch's bank account from PARAMREM and the logged branch, checks the
// settings each bank's service needs, runs the period query page by page and
// hands the titles back. Errors of the service go to the shared
// inconsistency list ("Lista de Inconsistências"). The service client is our
// own: HTTPS and JSON through libcurl, its address a setting of the
// installation (ORVALIS_BOLETOS_URL).
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TConexaoBanco;

// One title of the service's answer.
struct TRetornoACBrParseZIV {
  QString NossoNumero;
  QDate DataRegistro;
  QDate DataVencimento;
  double ValorDocumento = 0;
  QString Situacao;
  QDate DataMovimento;
  QDate DataCredito;
  long double ValorAtual = 0;
  double ValorPago = 0;
};

class TColRetACBrParseZIV {
public:
  void Add(TRetornoACBrParseZIV item) { m_itens.append(std::move(item)); }
  const TRetornoACBrParseZIV& Item(int i) const { return m_itens.at(i); }
  int Count() const { return int(m_itens.size()); }

private:
  QList<TRetornoACBrParseZIV> m_itens;
};

// The PARAMREM columns the services use.
struct TParamremServico {
  QString CodEmpresa, CodBanco, Agencia, DigAgen, Conta, DigConta, NoConvenio, VariacaoCarteira;
  QString LocalPagamentoBoleto, UsaContaUnica, CodBeneficiario;
  QString ClientSecret, ClientId, ApplicationKey;  // never logged nor shown
  int Modelo = 0, TipoCarteira = 0, NaoReceberAposDias = 0;
};
// The row of the branch, bank, agency and account (a plain bound query).
std::optional<TParamremServico> FLeParamremServico(TConexaoBanco* conexao, const QString& codEmpresa,
                                                   const QString& codBanco, const QString& agencia,
                                                   const QString& conta);

// What the controller sets on the service client (the component's settings).
struct TConfiguracaoBoleto {
  QString CodBanco;
  QString TipoCobranca;       // the bank kind's name
  QString LocalPagamento;
  QString LayoutRemessa;      // "c240" or "c400"
  QString Agencia, AgenciaDigito, Conta, ContaDigito, Convenio, Modalidade, CaracTitulo;
  // The beneficiary, from the logged branch.
  bool PessoaJuridica = false;
  QString CNPJCPF, Nome, FantasiaCedente, Logradouro, NumeroRes, Complemento, Bairro, Cidade, UF, CEP, Telefone;
  bool IndicadorPix = false;
  int TempoLimiteMs = 0;      // 0: the client's default
  bool Homologacao = false;
  // The printer's settings (kept; nothing is printed).
  QString PastaLogos, LayoutImpressao;
  int Escala = 99;
  bool AlterarEscalaPadrao = true;
  int MargemInferior = 0, MargemSuperior = 3, MargemDireita = 0, MargemEsquerda = 2;
};

// An error of the query as listed in the inconsistency list.
struct TItemInconsistenciaBoleto {
  QString Codigo, Descricao, Mensagem;
};

class TACBrBoletoController {
public:
  static TACBrBoletoController* get();

  bool FConfigurar(TConexaoBanco* conexao, const QString& codEmpresa, const QString& codBanco,
                   const QString& agencia, const QString& conta, const QString& convenio, const QString& modalidade,
                   int layout);
  bool FValidaConfiguracao();
  // Nothing when no answer of status 200 came back.
  std::optional<TColRetACBrParseZIV> FConsultarPeriodo(const QDate& inicio, const QDate& fim);
  QString FEscopo() const;
  static QString FMensagemStatus(int status);

  static QString FTipoCobranca(int banco, int integracaoBoleto);
  static QString FCaracTitulo(int tipoCarteira);
  // "HOMOLOGACAO.ini" in the current folder.
  static bool FHomologacao();
  // Whether the machine has a network connection: a network interface other
  // than the loopback is up, running and has an address.
  static bool FConexaoRedePadrao();

  // What the last configuration set (for the tests and the log).
  const TConfiguracaoBoleto* Configuracao() const { return m_config.get(); }
  const QList<TItemInconsistenciaBoleto>& UltimasInconsistencias() const { return m_inconsistencias; }
  // The warnings of the settings checks (a message box by default).
  std::function<void(const QString&)> Aviso;
  // Asked before the checks of a bank integrated by its service
  // (FConexaoRedePadrao by default).
  std::function<bool()> ConexaoInternet;
  // The base address of the service (ORVALIS_BOLETOS_URL by default).
  std::function<QString()> Endereco;

private:
  TACBrBoletoController();
  void avisa(const QString& mensagem);
  std::optional<TParamremServico> m_paramrem;
  std::unique_ptr<TConfiguracaoBoleto> m_config;
  int m_integracaoBoleto = 0;
  QList<TItemInconsistenciaBoleto> m_inconsistencias;
};
