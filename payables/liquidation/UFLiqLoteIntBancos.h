#pragma once
// "Integração Bancária/Pré-Datados": the tab of the batch liquidation window
// where the cheques and bank documents paying a batch are listed. Each entry
// names one bank account of the branch (or of no branch), a number, a value
// and, for a pre-dated cheque, its emission and good-for dates. Every entry is
// kept as a TPredata and a TChemiti at the same position of two lists and as
// one row of the grid; nothing is written to the database here: the batch
// liquidation turns the entries into cheques and bank movements.
#include "finance/cheques/UChemiti.h"
#include "finance/cheques/UPredata.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TComboLookup;
class TNumEdit;
class TConexaoBanco;

// What the tab asks of the window it sits in.
struct TContextoLiqLoteBancos {
  std::function<TConexaoBanco*()> conexao;
  std::function<QString()> filial;
  std::function<double()> totalSelecionado;
  std::function<double()> valorCaixa;
  std::function<double()> creditoUtilizado;
  std::function<bool()> bancoAtivo;      // bank integration applies
  std::function<bool()> preDataAtivo;    // pre-dated cheques apply
  std::function<bool()> chkBancosMarcado;
  std::function<bool()> chkPreDataMarcado;
  std::function<bool()> validaForma;     // payment method check (shows its own message)
  std::function<bool()> validaDtPagto;   // payment date check
  std::function<QString()> tipoLanPag;   // bank entry type of the payment method
  std::function<QString()> codFornec;    // supplier filter (may be empty)
  std::function<QDate()> dataPagto;
  std::function<void()> focaOk;
};

// One cheque entry as the receipt copies it.
struct TCopiaChequeLote {
  QString Banco, Agencia, Conta, Cheque, Historico, Nominal, DescricaoBanco, NomeEmpresa, ValorExtenso, DataExtenso;
  double Valor = 0;
  QDate DataEmissao, DataEntrada;
  bool PreDatado = false;
};

class TFLiqLoteIntBancos : public QWidget {
  Q_OBJECT
public:
  TFLiqLoteIntBancos(const TContextoLiqLoteBancos& contexto, QWidget* pai = nullptr);
  ~TFLiqLoteIntBancos() override;

  // The accounts of the logged branch and of no branch (once, at creation).
  void PCarregaContas();
  // "BANCO: ..." (33) + "AGÊNCIA: ..." (33) + "CONTA: ..." (22), each cut and padded.
  static QString FDescricaoConta(const QString& banco, const QString& nomeBanco, const QString& agencia,
                                 const QString& nomeAgencia, const QString& conta);

  // Entry enabled or cleared as the integrations apply; dates only for pre-dated cheques.
  void PHabilitaEntrada(bool bancoOuPreData, bool preData);
  // Every entry dropped, the grid emptied, the entry disabled.
  void PLimpaTudo();
  // Remaining value: selected total - cash - credit - listed cheques.
  void PAtualizaRestante();
  double FValorRestante() const;
  double FTotalCheques() const;
  int FQuantidade() const;
  // The cheque history: enabled with its standard text, or disabled and empty.
  void PHistoricoPadrao(bool habilitado);
  // Lançamento column shown only when both integrations are ticked.
  void PAjustaColunas();

  // The entries as the liquidation takes them: a cheque and an issued cheque
  // at the same position of each list (new lists, owned by the caller).
  std::unique_ptr<TColPredata> FPredatados() const;
  std::unique_ptr<TColChemiti> FChemitis() const;
  // The entries in list order as the receipt copies them.
  QList<TCopiaChequeLote> FCopias() const;
  int posicaoEdicao() const { return m_edicao; }

  // The entry checks (true when the field passes).
  bool FContaBancariaSelecionada();
  bool NumChequeExit2();
  bool VlrChequeExit2();
  bool FValidaDatasCheque();

  void PEditaLinha(int linha);
  void PExcluiLinha(int linha);

  QLineEdit* NumCheque = nullptr;
  TNumEdit* VlrCheque = nullptr;
  QLineEdit* Dt_Emissao = nullptr;
  QLineEdit* Dt_Entrada = nullptr;
  QLineEdit* HistoricoPredata = nullptr;
  QLineEdit* Nominal = nullptr;
  TComboLookup* cbxConta = nullptr;
  TNumEdit* VlrTotalSelec2 = nullptr;
  TNumEdit* ndtValorRestante = nullptr;
  QPushButton* btnIncluir = nullptr;
  QPushButton* btnLimpar = nullptr;
  QTableWidget* dbgPredatados = nullptr;

public slots:
  void btnIncluirClick();
  void btnLimparClick();

signals:
  void statusMensagem(const QString& texto);

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  struct TContaLista {
    QString codEmpresa, banco, agencia, conta, nomeBanco, nomeAgencia;
    bool cadastrada = true;
  };
  // One entry: the cheque and the issued cheque it becomes.
  struct TEntrada {
    int indiceConta = -1;
    QString codEmpresa, banco, agencia, conta, numero, historico, nominal, codFornec;
    double valor = 0;
    QDateTime emissao, entrada;
    bool preDatado = false;  // an emission date was typed
    QDate dataPagto;
  };
  void PLimpaCampos();
  void PEscreveLinha(int linha, const TEntrada& e);
  bool FChequeNaGrade(const TEntrada& e, int ignorar) const;
  int FContaSelecionada() const;

  TContextoLiqLoteBancos m_ctx;
  QList<TContaLista> m_contas;
  QList<TEntrada> m_entradas;
  int m_edicao = -1;
  double m_valorEditado = 0;  // value of the entry being edited, given back to the remaining value
};
