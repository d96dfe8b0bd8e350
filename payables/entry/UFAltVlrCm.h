#pragma once
// "Alteração de Valores de Parcela": the open payables ("1") of one supplier
// in the logged branch issued in a period, optionally only those whose code
// begins with given characters, listed marked; "&Gravar Valores" writes one
// new value into every marked payable and all its movements in one
// transaction.
#include "payables/entry/UFParcelasFornecedor.h"

class QLineEdit;
class QRadioButton;
class TNumEdit;

class TFAltVlrCm : public TFParcelasFornecedor {
  Q_OBJECT
public:
  explicit TFAltVlrCm(QWidget* pai = nullptr);
  ~TFAltVlrCm() override;
  static constexpr const char* kChaveAcesso = "FltVlrCm";

public slots:
  void BtGravarClick();

protected:
  bool FTeclaEnter() override;
  QStringList cabecalhos() const override;
  QList<QStringList> PProcessaDados(QList<TParcelaManutencao>& linhas) override;
  QString mensagemVazia() const override;
  void aposMarcas() override;
  void aposLimpar() override;
  void aposSelecao() override;
  void aposFornecedorValido(bool comEnter) override;

private:
  void habilitaSelecao(bool sim);
  QLineEdit* DtEmiIni;
  QLineEdit* DtEmiFim;
  QRadioButton* RgOrdemEmissao;
  QRadioButton* RgOrdemVencimento;
  QLineEdit* InicioDoc;
  TNumEdit* QtParcelas;
  TNumEdit* VrParcelas;
  TNumEdit* NovoValor;
  TNumEdit* NovoTotal;
};

extern TFAltVlrCm* FAltVlrCm;
