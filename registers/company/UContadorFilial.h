#pragma once
// The checks of the branch's accountant and principal partner without
// widgets: each answers the warning of a refused value, or empty when the
// value passes. The state and city checks read ESTADOS and CIDADES with bound
// parameters.
#include <QList>
#include <QPair>
#include <QString>

class TConexaoBanco;
class TConfiguraalertafiscal;

// The FILIAIS columns of the accountant, the principal partner and the
// integrations, as the register shows and writes them.
struct TDadosFilialComplemento {
  QString contador, cpfContador, cnpjContador, cepContador, enderecoContador, numEndContador, complEndContador,
    bairroContador, ufContador, codCidadeContador, foneContador, faxContador, emailContador, crc, sequencialCrc;
  QString validadeCrc;  // as typed ("dd/mm/yyyy"); blank leaves the stored date on alteration
  QString socioPrincipal, pessoaSocio, cpfPrincipal;  // the number as typed; its digits are stored
  QString usuarioSmartTef, senhaSmartTef, chaveSmartTef;  // stored trimmed
  QString codCaps, clientIdCaps, empresaEmissaoFiscalCaps;
  bool utilizavaEcf = false;
};

namespace contadorfilial {

QString FMensagemEmail(const QString& email);
QString FMensagemCpf(const QString& cpf);
QString FMensagemCnpj(const QString& cnpj);
// The CRC validity as typed: completed (day, month, year), blank or invalid.
// `completada` receives the completed text.
QString FMensagemValidadeCrc(const QString& texto, QString* completada = nullptr);
// True for a validity left blank ("", "  /  /    " or "__/__/____"): the
// stored date stays as it was.
bool FValidadeEmBranco(const QString& texto);
// The partner's person type: "F" or "J"; empty refused unless the focus is
// in the combo.
QString FMensagemTipoPessoa(const QString& letra, bool focoNoCombo);
// The partner's number, tested as a CNPJ and then as a CPF whatever the
// letter: the number with its mask when it passes, else empty and the
// warning in `mensagem`.
QString FCgcCpfSocio(const QString& digitado, QString* mensagem);
// The combo's text for a letter ("F" -> "FÍSICA", "J" -> "JURÍDICA").
QString FTextoTipoPessoa(const QString& letra);
// The number as shown for a stored letter and digits.
QString FMascaraCgcCpf(const QString& letra, const QString& digitos);
// Ok asks before saving an accountant without e-mail while the branch has a
// complete fiscal-alert e-mail configuration.
bool FPerguntaEmailContador(const QString& email, const TConfiguraalertafiscal* configuracao);
QString FPerguntaSemEmailContador();

} // namespace contadorfilial

class TContadorFilialBO {
public:
  explicit TContadorFilialBO(TConexaoBanco* conexao) : m_conexao(conexao) {}
  // Writes the columns into the branch's row, inside the caller's transaction.
  void PGrava(const QString& codEmpresa, const TDadosFilialComplemento& dados, bool inclusao);
  // The columns of a branch as shown (telephones formatted, the validity as
  // day/month/year, the partner's number under the mask of its letter).
  TDadosFilialComplemento FLe(const QString& codEmpresa);
  // State: empty with a city code, or not in ESTADOS (an empty ESTADOS passes).
  QString FMensagemEstado(const QString& estado, const QString& codCidade);
  // City: must be a city of the accountant's state; `codigo` is zero-padded to 5.
  QString FMensagemCidade(const QString& estado, QString& codigo);
  // The branch's own state, checked when the accountant's city list is
  // entered: it must be filled and in ESTADOS.
  QString FMensagemEstadoFilial(const QString& estado);
  // The cities of a state (code, name), by name.
  QList<QPair<QString, QString>> FCidadesDoEstado(const QString& estado);

private:
  TConexaoBanco* m_conexao;
};
