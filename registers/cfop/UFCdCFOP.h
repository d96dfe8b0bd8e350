#pragma once
// The CFOP register ("Cadastro CFOP"): the four-digit fiscal operation codes
// that operation types and invoices refer to, each with its direction (entry
// codes begin with 1, 2 or 3, exit codes with 5, 6 or 7), its origin, its DAPI
// code and the switches other windows read.
//
// A classic register window with its own departures: no empty-table refusal,
// a Consulta by code that keeps Anterior and Próximo off, Alteração and
// Exclusão from a row on display that clear the browsing flag and go back to
// waiting for a code, and a deletion refused while an invoice (issued or
// received) or an operation type holds the code in one of its four CFOP slots
// (NOP and NOP2, "9999/9999").
//
// Each store writes the row, its MVINTEG row (integration switch on) and its
// MOVLOG row (PARACAD.USARLOG = "S") in one transaction; a deletion writes
// the MVINTEG row and deletes the row in one transaction, the usage check run
// again inside it.
//
// Opened by the operation-type register: FJanelaUnica<TFCdCFOP>(pai)->show().
// Closing it discards the shared parameters instance, so the next reader of a
// parameter loads it afresh.
#include "registers/master/UFrmCadastro.h"
#include <QSet>

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QRadioButton;

class TFCdCFOP : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCdCFOP(QWidget* pai = nullptr);
  ~TFCdCFOP() override;

  static TConfigCadastro configuracao();

  // The controls, as the window names them.
  QLineEdit* CodCFOP = nullptr;
  QLineEdit* Descricao = nullptr;
  QLineEdit* CodDapi = nullptr;
  QCheckBox* CbReceber = nullptr;
  QGroupBox* EntradaSaida = nullptr;
  QGroupBox* Procedencia = nullptr;
  QCheckBox* chkNaoCalcCustoEnt = nullptr;
  QCheckBox* chkNaoGeraDifal = nullptr;
  QLineEdit* edtCFOPEntrada = nullptr;
  QLabel* lblCFOPEntrada = nullptr;

  // The chosen item of a radio group, -1 when none.
  static int FItemEscolhido(const QGroupBox* grupo);
  // PARANF.GERARECEBERBASECFOP = "S", read when the window was made.
  bool GeraReceberBaseCfop() const { return m_geraReceber; }
  // Whether the database has CFOP.CFOPPADRAOENTRADA.
  bool TemCfopPadraoEntrada() const { return m_temCfopEntrada; }

  // The code (trimmed) is held in a NOP or NOP2 slot of an issued invoice, a
  // received invoice or an operation type.
  bool FCfopEmUso(const QString& cfop);
  bool FCfopEmUsoNFSaida(const QString& cfop);
  bool FCfopEmUsoNFEntrada(const QString& cfop);
  bool FCfopEmUsoOperacao(const QString& cfop);
  // The first digit fits the direction (0 entry: "123", 1 exit: "567").
  static bool FValidaDigitoCfop(const QString& cfop, int entradaSaida);
  // The default entry code: digits, and one of the entry codes read when the
  // window was made.
  bool FValidaCfopEntrada();
  bool FLocalizaCfopEntrada(const QString& cfop) const { return m_cfopsEntrada.contains(cfop); }

  void BtOkCfopClick();
  void BtListaCfopClick();
  void EntradaSaidaClick();

protected:
  void HabilitaOpcao() override;
  void PExecutaOpcao() override;
  void PCamposEnabled() override;
  void PCamposNaoEnabled() override;
  void PDesabOp() override;
  void PCamposLimpa() override;
  void PMostraDados() override;
  bool FValidaChave() override;
  bool FValidaTudo() override;
  void Voltacons() override;
  void PExclui(bool daGrade) override;
  QString FMotivoEmUso() override;
  bool FTabelaVaziaRecusada(TOperacaoCadastro) override { return false; }
  QVariantMap FValoresCampos() override;
  void PGravaAuditoria(const QString& acao) override;
  void PGeraImpressao() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  void montaCampos();
  void PCarregaCfopsEntrada();
  void PEsperaCodigo();
  void PBotoesModo(bool habilitar);
  void PNavegaCfop(bool proximo);
  bool FGravaCfop(const QString& acao);
  bool FExcluiCfop(const QString& cfop);
  bool FUsoEmTabela(const QString& tabela, const QString& cfop);
  static void PEscolheItem(QGroupBox* grupo, int item);
  QString FTextoItem(const QGroupBox* grupo, const QVariant& valor) const;

  bool m_geraReceber = false;
  bool m_temCfopEntrada = false;
  QSet<QString> m_cfopsEntrada;
  bool m_validandoOk = false;  // the key check runs inside Ok
};
