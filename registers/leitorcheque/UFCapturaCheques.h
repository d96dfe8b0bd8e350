#pragma once
// "Captura de Cheques": a received cheque (PRETERC) picked by passing it
// through the keyboard-wedge reader. The band typed into CodBarra gives bank,
// agency, cheque number and, where the bank's CONFLEITOR row says, the
// account; the cheque found is checked for the caller's purpose (ModoCaptura)
// and, when accepted, shown and handed back. The caller creates the dialog,
// sets the capture settings, runs it and, after it ended Accepted, reads the
// cheque through the grid operations; the caller frees it. Writes nothing.
#include "core/controles/UFrmBasico.h"
#include <QString>
#include <memory>

class QGroupBox;
class QLineEdit;
class QTableWidget;
class TNumEdit;
class TPreterc;

namespace msgcaptura {
inline const QString kLeituraInvalida =
  QStringLiteral("A leitora não enviou os dados corretos do cheque. Favor passar novamente o cheque para que o sistema "
                 "possa continuar a operação.");
inline QString FBancoNaoConfigurado(const QString& banco)
{
  return QStringLiteral("O banco ") + banco +
         QStringLiteral(" não está configurado para a leitora. Deseja configurar agora?");
}
inline const QString kNaoEncontrado = QStringLiteral("Cheque não encontrado.");
inline const QString kNaoDevolvido = QStringLiteral("Cheque não devolvido.");
inline const QString kDevolvido = QStringLiteral("Cheque devolvido.");
inline const QString kFilialLogada = QStringLiteral("Cheque não pertence à filial logada.");
inline const QString kFilialAtiva = QStringLiteral("Cheque não pertence à filial ativa.");
inline const QString kPeriodoEntrada =
  QStringLiteral("Data de entrada do cheque não corresponde ao período selecionado.");
inline const QString kCarteira = QStringLiteral("Cheque não pertence à carteira selecionada.");
inline const QString kJaBaixado = QStringLiteral("Cheque já baixado.");
inline const QString kAPrazo = QStringLiteral("Cheque à prazo.");
inline const QString kAVista = QStringLiteral("Cheque à vista.");
inline const QString kPeriodoBaixa = QStringLiteral("Data de baixa do cheque não corresponde ao período selecionado.");
inline const QString kNaoBaixado = QStringLiteral("Cheque não baixado.");
inline const QString kJaLiquidado = QStringLiteral("Cheque já liquidado.");
inline const QString kEmCustodia = QStringLiteral("Cheque em custódia.");
} // namespace msgcaptura

class TFCapturaCheques : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCapturaCheques(QWidget* pai = nullptr);
  ~TFCapturaCheques() override;

  // Capture settings, set by the caller before showing the window.
  int ModoCaptura = 0;  // 1 to 4: which checks apply
  int TipoCheque = 0;   // mode 1: 0 returned, 1 not returned; modes 2 and 3: 0 cash, 1 post-dated
  int FiltroFilial = 0; // 0: only cheques of CodEmpresaLogada
  QString CodEmpresaLogada;
  QString DataEntradaIni; // dd/mm/yyyy, both ends included
  QString DataEntradaFim;
  bool FiltraDataBaixa = false; // mode 2
  QString DataBaixaIni;
  QString DataBaixaFim;
  QString CodCarteira; // mode 1, when not empty

  // The accepted cheque; null when none (nothing read, refused, or cleared since).
  const TPreterc* chequeAceito() const { return m_cheque.get(); }

  // Whether a data row (1 to the last) of the caller's grid holds the cheque's
  // bank, agency, account and number in columns 2 to 5.
  bool FChequeNaGrade(const QTableWidget* grade) const;
  double FValorCheque() const;
  // Writes the cheque into the grid's last row and adds an empty one.
  void PAdicionaNaGrade(QTableWidget* grade) const;

  void PLimpaCampos();
  // CLIENTE.NOME of the customer; empty when there is none.
  QString FNomeCliente(const QString& codCliente);

public slots:
  void CodBarraChange(const QString& texto);
  void CodClienteChange(const QString& texto);
  void BtOkClick();
  void BtLimparClick();
  void BtConfigClick();
  void BtSairClick();

protected:
  // Esc clears a window holding a band and closes an empty one (cancelled).
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  struct TLido; // the cheque row as read, with what the record cannot tell
  // The cheque of the band's bank, agency, account and number, of any branch,
  // the earliest issued first; null when none.
  std::unique_ptr<TLido> FLocalizaCheque();
  // The refusal of each mode; empty when the cheque passes.
  QString FValidaChequeDevolucao(const TLido& c) const;
  QString FValidaChequeBaixado(const TLido& c) const;
  QString FValidaChequeEmAberto(const TLido& c) const;
  QString FValidaChequeLiquidacao(const TLido& c) const;
  QString validaModo(const TLido& c) const;
  void PMostraCheque(const TPreterc& c);
  void recusa(const QString& mensagem);

  QLineEdit* m_codBarra = nullptr;
  QLineEdit* m_codBanco = nullptr;
  QLineEdit* m_mostraBanco = nullptr;
  QLineEdit* m_codAgen = nullptr;
  QLineEdit* m_numCheque = nullptr;
  QLineEdit* m_conta = nullptr;
  QLineEdit* m_dtEmissao = nullptr;
  QLineEdit* m_dtEntrada = nullptr;
  TNumEdit* m_vlrCheque = nullptr;
  QLineEdit* m_codCliente = nullptr;
  QLineEdit* m_mostraCliente = nullptr;
  QGroupBox* m_dadosAdicionais = nullptr;
  QLineEdit* m_sacado = nullptr;
  QLineEdit* m_cgcCpf = nullptr;
  QLineEdit* m_historico = nullptr;
  std::unique_ptr<TPreterc> m_cheque;
};
