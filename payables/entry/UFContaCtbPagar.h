#pragma once
// "Lançamento de Conta Contábil": asked while a payable's accounting is
// posted, when a rule line lacks its debit or credit account. It shows the
// line's history and value and the two accounts; a side whose account the
// rule gave comes filled and locked, a missing one is typed (checked on
// Enter against the chart of accounts) or picked in the account search.
// "Ok" confirms the accounts shown, "Cancelar" and Esc give up the line.
// An open side may come filled with a suggested account (the accounts a
// document being altered was posted to).
#include "finance/contabil/UContabilizacaoPagar.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TConexaoBanco;

class TFContaCtbPagar : public QDialog {
  Q_OBJECT
public:
  TFContaCtbPagar(TConexaoBanco* conexao, const TPedidoContaManual& pedido, QWidget* pai = nullptr,
                  const TContaManualPagar& sugeridas = {});

  // Shows the dialog modally for the request; true with the accounts when confirmed.
  static bool FPergunta(TConexaoBanco* conexao, const TPedidoContaManual& pedido, TContaManualPagar& escolha,
                        QWidget* pai = nullptr, const TContaManualPagar& sugeridas = {});
  // The callback through which TGravaDocumentoPagarBO asks (this dialog).
  static TPerguntaContaManual FPerguntaJanela(TConexaoBanco* conexao, QWidget* pai = nullptr,
                                              const TContaManualPagar& sugeridas = {});

  bool confirmado() const { return m_confirmado; }
  const TContaManualPagar& escolha() const { return m_escolha; }

  // The typed code of each side checked against the chart of accounts.
  void PValidaContaDebito();
  void PValidaContaCredito();
  void PPesquisaDebito();
  void PPesquisaCredito();
  void POk();
  void PCancela();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void reject() override;

private:
  struct TConta {
    int Redu = 0;
    QString Anal;
    QString Descricao;
    QString Natureza;
  };
  bool buscaConta(const QString& codigo, TConta& conta) const;
  bool buscaReduzida(int redu, TConta& conta) const;
  void validaConta(bool debito);
  void pesquisa(bool debito);
  void preencheLado(bool debito, int encontrada, int sugerida);

  TConexaoBanco* m_conexao;
  TPedidoContaManual m_pedido;
  TContaManualPagar m_escolha;
  bool m_confirmado = false;
  QLabel* m_historico;
  QLineEdit* m_codDeb;
  QLineEdit* m_codCre;
  QLabel* m_descDeb;
  QLabel* m_descCre;
  QLabel* m_rotuloDeb;
  QLabel* m_rotuloCre;
  QPushButton* m_pesqDeb;
  QPushButton* m_pesqCre;
};
