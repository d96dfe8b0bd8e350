#pragma once
// The debit and credit accounts of an accounting entry, from the integration
// codes of the entry's rule (columns DEBITO and CREDITO) and the account
// aliases of INTCONTACTI: a reduced account ("CR"), an account alias ("AC")
// or a field of one of the calling window's datasets ("AT"). When an account
// cannot be resolved and the caller allows it, the user picks it in the
// account search window.
//
// The classic and the SQL forms (…Sql) differ only in the parameter names
// of the caller's INTCONTACTI lookup query: CodConta/CodEmpresa or
// PCodConta/PCodEmpresa.
#include <QHash>
#include <QString>
#include <functional>

class TConsulta;

// The lookup statements the callers give their INTCONTACTI query.
extern const QString kSqlLocalizaIntConta;    // :CodConta, :CodEmpresa
extern const QString kSqlLocalizaIntContaSql; // :PCodConta, :PCodEmpresa

// The datasets of the calling window, by component name (ignoring case):
// where an "AT" alias takes its account from. A window whose datasets are
// opened only when first read hands a finder instead (null: no such dataset).
class TConjuntosJanela {
public:
  using TLocalizador = std::function<TConsulta*(const QString& nomeMaiusculo)>;
  TConjuntosJanela() = default;
  explicit TConjuntosJanela(TLocalizador localizador) : m_localizador(std::move(localizador)) {}
  void adiciona(const QString& nome, TConsulta* conjunto) { m_conjuntos.insert(nome.toUpper(), conjunto); }
  TConsulta* conjunto(const QString& nome) const
  {
    const QString chave = nome.trimmed().toUpper();
    if (TConsulta* c = m_conjuntos.value(chave, nullptr)) return c;
    return m_localizador ? m_localizador(chave) : nullptr;
  }

private:
  QHash<QString, TConsulta*> m_conjuntos;
  TLocalizador m_localizador;
};

// The columns of an INTCONTACTI row that resolve it, as the lookup query
// read them (a caller that keeps the rows it found resolves them again
// without reading them twice).
struct TLinhaIntConta {
  QString TipoCodConta;
  QString CodEmpresa;
  QString ContaRedu; // empty when null
  bool ContaReduNula = true;
  QString Tabela;
  QString Campo;
  static TLinhaIntConta daConsulta(TConsulta& linha);
};

// Reopens the lookup query for the code and the branch ("%" when accounts
// are not kept per branch); true when it returns a row.
bool FLocalizaIntConta(TConsulta& consulta, const QString& codEmpresa, const QString& codConta, bool porFilial);
bool FLocalizaIntContaSql(TConsulta& consulta, const QString& codEmpresa, const QString& codConta, bool porFilial);

// Resolves the current alias row into a reduced account. A row that cannot
// give one shows why (warnings; an unknown kind an information box) and
// gives false; an "AT" field of 0 or less gives false without a message.
bool FContaIntegracao(TConsulta& linha, const TConjuntosJanela* janela, bool porFilial, int& conta,
                      const QString& codEmpresa);
bool FContaIntegracaoSql(TConsulta& linha, const TConjuntosJanela* janela, bool porFilial, int& conta,
                         const QString& codEmpresa);
// The same for a row already read.
bool FContaIntegracao(const TLinhaIntConta& linha, const TConjuntosJanela* janela, bool porFilial, int& conta,
                      const QString& codEmpresa);

// The question of FContasLancamentoContabil for the sides its aliases did not
// resolve: the user is told and picks the debit account (nature "D"), then
// the credit one (nature "C"), in "Pesquisa de Conta Contábil" of the branch.
// False when a search is left without a pick.
bool FPedeContasLancamento(const QString& codEmpresa, bool debitoResolvido, bool creditoResolvido, int& contaDebito,
                           int& contaCredito);

// The debit and credit accounts of the rule row's DEBITO and CREDITO codes.
// True when both resolve. Otherwise, with `perguntar`, the user is told and
// picks each missing account in "Pesquisa de Conta Contábil" (nature "D",
// then "C"); a pick that does not happen gives false. Without `perguntar` a
// missing account gives false, the resolved one being set.
bool FContasLancamentoContabil(TConsulta& regra, TConsulta& consultaIntConta, const TConjuntosJanela* janela,
                               int& contaDebito, int& contaCredito, bool perguntar, bool porFilial,
                               const QString& codEmpresa);
bool FContasLancamentoContabilSql(TConsulta& regra, TConsulta& consultaIntConta, const TConjuntosJanela* janela,
                                  int& contaDebito, int& contaCredito, bool perguntar, bool porFilial,
                                  const QString& codEmpresa);
