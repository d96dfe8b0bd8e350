#pragma once
// The rules of the payment-term register (CONDPAG): the plan checks (terms
// growing, percentages only on terms, a total of exactly 100), the lookups
// of payment method, bank, agency, account and cash account, and the guards
// that keep a term from being deactivated or deleted while other records use
// it. Everything reads the connection given at creation; nothing here writes
// except FGaranteAVista.
#include <QString>
#include <QStringList>

class TConexaoBanco;

// A refusal of one plan field: the message, whether the term and percentage
// of the field are cleared, and whether the focus goes to "Prazo 1".
struct TRecusaPrazo {
  QString mensagem;
  bool limpa = false;
  bool focoPrazo1 = false;
  bool ok() const { return mensagem.isEmpty(); }
};

class TPrazoPagamentoBO {
public:
  explicit TPrazoPagamentoBO(TConexaoBanco* conexao) : m_cn(conexao) {}

  // ---- plan rules (n from 1 to 12; prazos and percentuais hold 12 values)
  // Term n against the terms before it.
  static TRecusaPrazo FValidaPrazo(const double prazos[12], int n);
  // Percentage n against its term.
  static TRecusaPrazo FValidaPercentual(const double prazos[12], const double percentuais[12], int n);
  // Total of the percentages in hundredths, each typed value rounded to two
  // decimals first, so that 33.33 + 33.33 + 33.34 makes exactly 10000.
  static qint64 FTotalCentesimos(const double percentuais[12]);
  // True when the total is 0 or exactly 100.
  static bool FTotalValido(const double percentuais[12]);

  // ---- the row at sight
  // Appends "000" "À VISTA" with zero terms when CONDPAG lacks it (true then).
  bool FGaranteAVista();

  // ---- lookups (empty code passes; the code given is zero-padded in place)
  bool FExisteForma(QString& codForma);
  bool FExisteContaCaixa(const QString& contaCx);
  bool FExisteBanco(QString& codBanco);
  bool FExisteAgencia(const QString& codBanco, QString& codAgen);
  // The account's refusal text ("" when it is acceptable).
  QString FValidaConta(const QString& codBanco, const QString& codAgen, const QString& conta,
                       const QString& filialLogada);

  // ---- guards
  // The tables whose records use the term, in the order they are asked;
  // empty when the term is free.
  QStringList FUsuariosPrazo(const QString& codPrazo);
  bool FPrazoEmUso(const QString& codPrazo) { return !FUsuariosPrazo(codPrazo).isEmpty(); }
  // A customer uses the term (a failing read counts as one).
  bool FPrazoComClientes(const QString& codPrazo);
  // A card administrator or agreement uses the term.
  bool FPrazoComCartao(const QString& codPrazo);
  // The warning that refuses the deactivation of a linked term; empty when free.
  QString FMotivoNaoDesativa(const QString& codPrazo);

private:
  bool FTemCampo(const QString& tabela, const QString& campo);
  bool FTemLinha(const QString& sql, const QString& codPrazo);

  TConexaoBanco* m_cn;
};

namespace msgprazo {
inline const QString kEmUso = QStringLiteral(
  "O prazo de pagamento não pode ser alterado ou excluído porque existem movimentos referentes a ele e/ou cadastros "
  "que o utilizam");
inline const QString kComClientes =
  QStringLiteral("Existe um ou mais clientes associado(s) a este prazo.\nA exclusão não será permitida.");
inline const QString kAVistaDigitado = QStringLiteral("O cadastro \"À VISTA\" não pode ser excluído.");
inline const QString kAVista = QStringLiteral("Cadastro \"À VISTA\" não pode ser excluído.");
inline const QString kComCartao = QStringLiteral(
  "O prazo de pagamento não pode ser excluído porque existe Administradora de Cartão/Convênio utilizando o mesmo.");
inline const QString kTotal = QStringLiteral("Percentuais não totalizam 100%.");
inline const QString kPercentualSemPrazo =
  QStringLiteral("O Prazo De Um Percentual Deve Ser Diferente de Zero !(Exceto Percentual 1)");
} // namespace msgprazo
