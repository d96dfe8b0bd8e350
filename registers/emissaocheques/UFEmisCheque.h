#pragma once
// "Relatório de Emissão de Cheques": the issued cheques of one bank account in
// an issue-date period, listed to be marked and printed on the bank's
// continuous cheque form (its CADCHEQ layout), or printed as plain copies in
// one of two fixed blocks. After a print the user says whether every cheque
// came out right; then the marked cheques are stored as printed, all of them
// in one transaction, so that the next filter leaves them out.
#include "core/controles/UFrmBasico.h"
#include "registers/emissaocheques/UEmissaoCheques.h"
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TComboLookup;
class TPrintFast;
class TVlrExtenso;

namespace msgemissaocheque {
inline const QString kInformeBanco = QStringLiteral("Informe o código do banco!");
inline const QString kInformeAgencia = QStringLiteral("Informe o código da agência!");
inline const QString kInformeConta = QStringLiteral("Informe a conta!");
inline const QString kInformeCidade = QStringLiteral("Informe a cidade!");
inline const QString kBancoInvalido = QStringLiteral("Código inválido!");
inline const QString kAgenciaSemBanco = QStringLiteral("Para escolha da agência o banco deve ser informado!");
inline const QString kAgenciaInvalida = QStringLiteral("Agência inválida!");
inline const QString kContaSemAgencia = QStringLiteral("Para escolha da conta a agência deve ser informada!");
inline const QString kContaInvalida = QStringLiteral("Conta inválida!");
inline const QString kCidadeNaoCadastrada = QStringLiteral("Cidade não cadastrada.");
inline const QString kInicialMaior = QStringLiteral("A data inicial não pode ser maior que a final!");
inline const QString kFinalMenor = QStringLiteral("Data final não pode ser menor que a inicial!");
inline const QString kDataInvalida = QStringLiteral("Data inválida!");
inline const QString kDocumentoSelecionado =
  QStringLiteral("Documento já está selecionado!\rCancele a seleção deste documento,\rpara altera-lo. ");
inline const QString kTituloCopias = QStringLiteral("Informe o número de cópias a imprimir!");
inline const QString kRotuloCopias = QStringLiteral("Número de Cópias");
inline const QString kCopiasInvalidas =
  QStringLiteral("O número de cópias informado é inválido, informe novamente.");
inline const QString kCopiasZero =
  QStringLiteral("O número de cópias informado não pode ser menor ou igual a zero, informe novamente.");
inline const QString kTituloValorInvalido = QStringLiteral("Valor inválido");
inline const QString kTituloInformacao = QStringLiteral("Informação");
} // namespace msgemissaocheque

class TFEmisCheque : public TFrmBasico {
  Q_OBJECT
public:
  // Columns of the list.
  enum TColuna { cMarca, cAgencia, cConta, cNumCheque, cEmissao, cValor, cNominal, cFornecedor, cNumOrd,
                 cHistorico, cObservacao, cTotalColunas };

  explicit TFEmisCheque(QWidget* pai = nullptr);
  ~TFEmisCheque() override;

  void BtProcessaClick();
  void BtImprimirClick();
  void BtCopiasClick();
  void BtLimparClick();
  void PLimpaCampos();
  // Esc: clears a filled window, closes an empty one.
  void PClearClose();
  // A marked row exists (else the message, and false).
  bool FExiteSelecionado();
  // Marks or unmarks one row, or every row.
  void PMarcaLinha(int linha);
  void PMarcaTodas(bool marcar);
  bool FLinhaMarcada(int linha) const;

  bool CodbancoExit2();
  bool CodAgenExit2();
  bool ContaExit2();
  bool CodCidadeExit2();
  bool DatainiExit2();
  bool DataFimExit2();

  bool FTeclaEsc() override;
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;
  bool FTeclaF9() override;

  TPrintFast* motor() const { return m_motor; }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // Placed in the MDI area as the registers are, once.
  void showEvent(QShowEvent* evento) override;

private:
  void PProcessa();
  void PImprimir();
  void PImprimirCopia(int copias);
  // The number of copies asked until valid; 0 when cancelled.
  int FPerguntaCopias();
  // The print-destination dialog; false when cancelled.
  bool FEscolheDestino();
  void carregaBancosECidades();
  void carregaAgencias();
  void carregaContas();
  void ligaLookup(QLineEdit* codigo, TComboLookup* lista, int largura);
  QString nomeBanco(const QString& codBanco);
  QString nomeCidade(const QString& codCidade);
  TChaveCheque chaveDaLinha(int linha) const;
  QString celula(int linha, int coluna) const;
  bool recusa(QWidget* campo, const QString& mensagem, bool alerta, bool limpa);
  void mostraErroEmissao(const QString& erro);

  TEmissaoChequesBO m_bo;
  QLineEdit* m_codBanco = nullptr;
  TComboLookup* m_mostraBanco = nullptr;
  QLineEdit* m_codAgen = nullptr;
  TComboLookup* m_mostraAgencia = nullptr;
  QLineEdit* m_conta = nullptr;
  TComboLookup* m_mostraConta = nullptr;
  QLineEdit* m_dataIni = nullptr;
  QLineEdit* m_dataFim = nullptr;
  QCheckBox* m_ckCopias = nullptr;
  QLineEdit* m_codCidade = nullptr;
  TComboLookup* m_mostraCidade = nullptr;
  QTableWidget* m_grade = nullptr;
  QCheckBox* m_selec = nullptr;
  QPushButton* m_btProcessa = nullptr;
  QPushButton* m_btCopias = nullptr;
  QPushButton* m_btImprimir = nullptr;
  QPushButton* m_btLimpar = nullptr;
  QPushButton* m_btSair = nullptr;
  QLabel* m_valor = nullptr;
  TVlrExtenso* m_texto = nullptr;
  TPrintFast* m_motor = nullptr;
  QString m_modeloCopia;
  bool m_preenchendo = false;
  bool m_posicionada = false;
};
