#pragma once
// The accounting rules of an operation type ("Lanc. Contábeis"): pairs of a
// debit and a credit account (reduced numbers of the chart of accounts or
// integration codes of INTCONTACTI), each with an optional standard history,
// a value formula and four wildcard texts, and the choice of what happens
// when no rule applies. The register edits them in its grid GridIntCon and
// writes them with the type, the same rule set for every branch, into
// INTCONTABILC (one header per branch) and INTCONTABILI (one row per rule and
// branch), inside the save's or the deletion's transaction.
//
// The record part (TIntContabilC, TIntContabilI and TIntContabilDao) reads
// and writes the rows; the window part (TIntegracaoContabilTipoOP) works over
// the window's own controls. Every value goes to the database bound.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;
class TCadTipoOP;
class TComboLookup;
class TConexaoBanco;
class TDadosMemoria;

// The rule set the register keeps.
inline const QString kIntContabilFormPadrao = QStringLiteral("*DEFAULT*");

struct TIntContabilC {
  QString CODEMPRESA;
  QString CODOPER;
  QString FORM;
  int TPCONTABPOSTERIOR = 0;  // 0 when absent
};

struct TIntContabilI {
  QString CODEMPRESA;
  QString CODOPER;
  QString FORM;
  QString DEBITO;
  QString CREDITO;
  int TIPOINTEGRACAO = -1;  // -1 when absent
  QString CODIGOHIS;        // empty: stored as null
  QString FORMULA;
  QString FORMULAHISTPD1, FORMULAHISTPD2, FORMULAHISTPD3, FORMULAHISTPD4;
  QString CODEMPRESAINTCTB;
};

// An account of the chart found by the single-account lookup.
struct TContaCtIntegracao {
  int CONTAREDU = 0;
  QString CONTAANAL;
  QString CODEMPRESA;
  QString DESCRICAO;
  QString ANALSINT;
  QString NATLANCAMENTOS;
};

class TIntContabilDao {
public:
  explicit TIntContabilDao(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // The header of a key; false when there is none.
  bool BuscarCabecalho(const QString& codEmpresa, const QString& codOper, const QString& form, TIntContabilC& cab);
  // The rules of a key, in key order.
  QList<TIntContabilI> ListarRegras(const QString& codEmpresa, const QString& codOper, const QString& form);
  // Inserts the header, or updates the one of the same key.
  void GravarCabecalho(const TIntContabilC& cab);
  void ExcluirRegras(const QString& codEmpresa, const QString& codOper, const QString& form);
  void InserirRegra(const TIntContabilI& regra);
  // Every header and rule of the operation type.
  void ExcluirPorOperacao(const QString& codOper);
  // The branch codes, in code order.
  QStringList Filiais();

  // PARACTB.CONTASPORFILIAL is "S".
  bool FContasPorFilial();
  // The branch parameter of the account lookups: "%" unless accounts are kept
  // per branch, then the branch given.
  QString FParametroFilial(const QString& filial);
  // FILIAIS.MASCARACTB of a branch; false when the branch has no row.
  bool FMascaraFilial(const QString& filial, QString& mascara);
  // CONTACT where CONTAREDU = reduzida or CONTAANAL = analitica, and
  // CODEMPRESA like the branch parameter.
  bool FBuscaContaCt(int reduzida, const QString& analitica, const QString& parametroFilial, TContaCtIntegracao& conta);
  // INTCONTACTI where CODCONTA = codigo and CODEMPRESA like the branch parameter.
  bool FBuscaIntContaCtI(const QString& codigo, const QString& parametroFilial);
  bool FExisteIntContaCtI(const QString& codigo, const QString& codEmpresa);
  // Registers a reduced account as an integration code ("CR").
  void InserirIntContaCtI(const TContaCtIntegracao& conta);
  bool FExisteFilial(const QString& filial);
  // The description of a history; false when the code is not in HISTCTB.
  bool FBuscaHistorico(const QString& codigo, QString& descricao);

private:
  TConexaoBanco* m_conexao;
};

// The digits of the code laid into the mask: "." kept, every other position
// takes the next digit, or "#" once they run out.
QString FAplicaMascaraConta(const QString& codigo, const QString& mascara);

class TIntegracaoContabilTipoOP : public QObject {
  Q_OBJECT
public:
  explicit TIntegracaoContabilTipoOP(TCadTipoOP& janela);

  // ---- the grid (row 0 holds the titles; rules from row 1 on)
  int RowCount() const;
  QString Cells(int coluna, int linha) const;
  // The selected grid row (1 on; 1 when nothing is selected).
  int linhaSelecionada() const;
  void selecionaLinha(int linha);

  // ---- the routines of the tab
  void PLimpaGridIntCon();
  void PLimpaLanc();
  // The rules of the logged branch for the code.
  void PMostraLancs(const QString& codigo);
  // Writes the rules for every branch in the caller's transaction (only when
  // the type generates accounting).
  void PGravaLancs(TConexaoBanco* conexao, const QString& codigo);
  // Removes every rule of the code in the caller's transaction.
  void PExcluiLancs(TConexaoBanco* conexao, const QString& codigo);
  void BtIncluiIntConClick();
  void BtAlteraIntConClick();
  void BtExcluiIntConClick();
  void PEscreveDadosGridIntCon(int linha);
  void PMostraDadosGridIntCon(int linha);
  int FBuscaGridIntCon(const QString& debito, const QString& credito) const;
  bool ContaDebExit2();
  bool ContaCredExit2();
  bool CodigoHisExit2();
  bool CodEmpresaExit2();
  // The account of a code in a branch (blank: the "Empresa" field, else the
  // logged branch); the account found is kept in contaLocalizada().
  bool FLocalizaContaCt(const QString& codigo, const QString& filial = {});
  bool FLocalizaIntContaCtI(const QString& codigo);
  void PGravaIntContaCtI(const QString& codigo, const QString& filial = {});
  void BtHistoricoContabilClick();
  const TContaCtIntegracao& contaLocalizada() const { return m_conta; }

private:
  TConexaoBanco* conexao() const;
  QString filialDasContas() const;
  bool FValidaConta(bool debito);
  bool FValidaRegra();
  // Reloads the debit and credit lookups; with relanca a failure is raised
  // (a lookup that cannot be read otherwise stays empty).
  void PAbreContas(bool relanca = false);
  void PAbreHistoricos();
  void PAbreFiliais();
  void setCelula(int coluna, int linha, const QString& texto);
  void adicionaLinha();
  void focoDeixado(QWidget* antes, QWidget* depois);

  TCadTipoOP& m_janela;
  TDadosMemoria* m_grade;
  TContaCtIntegracao m_conta;
  bool m_movendo = false;
};
