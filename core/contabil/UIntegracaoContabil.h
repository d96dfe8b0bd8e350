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

class TConsulta;

// The lookup statements the callers give their INTCONTACTI query.
extern const QString kSqlLocalizaIntConta;    // :CodConta, :CodEmpresa
extern const QString kSqlLocalizaIntContaSql; // :PCodConta, :PCodEmpresa

// The datasets of the calling window, by component name (ignoring case):
// where an "AT" alias takes its account from.
class TConjuntosJanela {
public:
  void adiciona(const QString& nome, TConsulta* conjunto) { m_conjuntos.insert(nome.toUpper(), conjunto); }
  TConsulta* conjunto(const QString& nome) const { return m_conjuntos.value(nome.trimmed().toUpper(), nullptr); }

private:
  QHash<QString, TConsulta*> m_conjuntos;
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
