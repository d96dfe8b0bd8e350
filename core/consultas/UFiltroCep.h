#pragma once
// "Filtro de CEP": the modal dialog that searches the local postal-code table
// CEP by street, district, city, state and postal code (prefix matches, bound
// values), lets the user pick one address and hands it back with the code of
// its city (CIDADES). The supplier and customer registers open it from their
// address fields and copy the address when the returned street is not empty.
#include "core/controles/UFrmBasico.h"
#include <memory>

namespace Ui { class TFFiltroCep; }
class TDadosMemoria;

// The returned address.
struct REndereco {
  QString Rua;
  QString Bairro;
  QString CodCidade;
  QString Estado;
  QString Cep;
};

class TFFiltroCep : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFFiltroCep(QWidget* pai = nullptr);
  ~TFFiltroCep() override;

  // Shows the dialog modally. After a choice fills the record from the chosen
  // row (texts upper-cased, city code from CIDADES, empty when not found);
  // after a cancel sets all five texts empty. True after a choice.
  bool Executa(REndereco& endereco);

  // The city code of the current row; empty when there is none.
  QString BuscaCodCidade() const;
  // A search is open (until "&Limpar").
  bool consultaAberta() const { return m_aberta; }

public slots:
  void BtOkClick();
  void BtLimparClick();
  void BtVoltarClick();
  void DBGradeCEPDblClick();
  void OrdemClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;

private:
  void PEscolhe();
  bool filtrosVazios() const;
  QString campoOrdem() const;

  std::unique_ptr<Ui::TFFiltroCep> ui;
  TDadosMemoria* m_dados;
  bool m_aberta = false;
  bool m_escolhido = false;
  REndereco m_escolha;
};

// What the callers do: creates the dialog, runs it and frees it. Returns the
// chosen address (street, district, city code, state and postal code,
// upper-cased), or five empty texts when cancelled.
REndereco PBuscaEndereco(QWidget* pai = nullptr);
