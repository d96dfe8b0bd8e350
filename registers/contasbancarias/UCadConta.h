#pragma once
// "Cadastro de Contas": the bank accounts (CONTAS), one row per bank, agency
// and account number, with the special limit, the owning branch ("ZZ" stored
// for an empty one), the ledger account (shown only when PARABAN.INTEGRACONTABIL
// is not 1) and the SPED register 1601 flag. The key has three parts: the bank
// is the key edit, the agency and the account follow it and close the key.
//
// Bank, agency, branch and ledger account each stand beside a lookup list
// (MostraBanco, MostraAgen, MostraEmpresa, MostraCContabil): typing a code
// moves its list, choosing in a list copies its key into the code, and the
// agencies listed are those of the bank typed. The search grid shows the
// bank's and the agency's names and the ledger account's description beside
// the codes; the printed list "Relatorio Contas" does the same.
#include "registers/master/UFrmCadastro.h"
#include <QHash>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class TComboLookup;
class TDadosMemoria;
class TNumEdit;

class TCadConta : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadConta(QWidget* pai = nullptr);
  ~TCadConta() override;
  static TConfigCadastro configuracao();

  bool CodAgenExit2();
  bool ContaExit2();
  bool CodEmpresaExit2();
  bool ContaReduExit2();
  // Whether the ledger account is on the window (PARABAN.INTEGRACONTABIL not 1).
  bool contaContabilVisivel() const { return m_integraContabil != 1; }
  // Whether the agency list holds only the agencies of one bank, and which.
  bool agenciasFiltradas() const { return m_agenciaFiltrada; }
  const QString& filtroAgencia() const { return m_filtroAgencia; }

protected:
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  // Bank, agency and account are typed in every mode but on a record being browsed.
  void PExecutaOpcao() override;
  bool FValidaChave() override;  // CodBancoExit2
  bool FValidaTudo() override;
  void PCamposLimpa() override;
  void PCamposEnabled() override;
  void PCamposVisiveis() override;
  QString FMotivoEmUso() override;
  QString FChaveIntegracao() override;
  // "Relatorio Contas": names beside the codes, the ledger account only when shown.
  void PGeraImpressao() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  // A code edit and its lookup list.
  struct TLookup {
    QLineEdit* codigo = nullptr;
    TComboLookup* lista = nullptr;
    int largura = 0;       // zero-padding width of the code (0: a whole number)
    int teclaLista = 0;    // the last key pressed in the dropped-down list
    QWidget* vista = nullptr;    // the list's view and its frame, once created
    QWidget* moldura = nullptr;
  };

  void leParametros();
  void montaLookup(TLookup& l);
  void carregaListas();
  void carregaAgencias();
  void aplicaFiltroAgencia();
  // The key a typed code stands for in its list (null when empty).
  QVariant chaveDoCodigo(const TLookup& l, const QString& texto) const;
  void PCodBancoChange();
  TLookup* lookupDaLista(const QObject* objeto);
  // The search grid's rows: the table's rows with the names looked up.
  void montaDadosGrade();
  void leNomesGrade();

  QLineEdit* m_codBanco = nullptr;
  QLineEdit* m_codAgen = nullptr;
  QLineEdit* m_conta = nullptr;
  QLineEdit* m_codEmpresa = nullptr;
  TNumEdit* m_limite = nullptr;
  QLineEdit* m_contaRedu = nullptr;
  QLabel* m_lbContaRedu = nullptr;
  QCheckBox* m_envia = nullptr;
  TLookup m_banco, m_agencia, m_empresa, m_contabil;
  bool m_agenciaFiltrada = false;
  QString m_filtroAgencia;
  QString m_bancoMostrado;  // the bank code (zero-padded) the fields belong to
  int m_integraContabil = 0;
  bool m_carregandoListas = false;

  std::unique_ptr<TDadosMemoria> m_dadosGrade;
  QHash<QString, QString> m_nomesBancos;    // CODBANCO -> NOMEBANCO
  QHash<QString, QString> m_nomesAgencias;  // CODBANCO;CODAGEN -> NOMEAGEN
  QHash<qint64, QString> m_descContabeis;   // CONTAREDU -> DESCRICAO
};
