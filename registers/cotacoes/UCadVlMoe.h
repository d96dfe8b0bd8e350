#pragma once
// "Cadastro de Valores de Moedas": the quotations (VLMOEDA) of each currency
// other than the standard one, on given dates. The key has two parts, the
// currency and the date; no code is proposed; the list goes through a filter
// window of its own (TFFiltroMoeda).
#include "registers/cotacoes/UFFiltroMoeda.h"
#include "registers/master/UFrmCadastro.h"
#include <QDate>
#include <QHash>
#include <QPointer>
#include <memory>

namespace Ui { class TCadVlMoeCampos; }


class TCadVlMoe : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadVlMoe(QWidget* pai = nullptr);
  ~TCadVlMoe() override;

  static TConfigCadastro configuracao();
  // The filter window of the list, while it is open.
  TFFiltroMoeda* filtro() const { return m_filtro; }

public slots:
  // Inclusão needs a registered currency.
  void BtIncluirClick();
  // The list goes through its filter window.
  void BtListarClick();

protected:
  // Every mode but inclusion needs quotations (tested first) and currencies.
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  // Without a row on display the currency, its list and the date are typed first.
  void PExecutaOpcao() override;
  // The currency check (the key field's exit): "01" and unknown codes are refused.
  bool FValidaChave() override;
  // Ok checks the currency, the date and the value, then refuses an empty currency.
  bool FValidaTudo() override;
  // "02;15/03/2024;": the currency, the date and a final ";".
  QString FChaveIntegracao() override;

private:
  bool FValidaDataCotacao();
  bool FValidaValorCotacao();
  QDate dataDigitada() const;
  void carregaMoedas();
  std::unique_ptr<Ui::TCadVlMoeCampos> ui;
  QHash<QString, QString> m_descricoes; // currency code -> description, for the grid
  QPointer<TFFiltroMoeda> m_filtro;
};
