#pragma once
// "Exclusão Automática de Parcelas": the open payables ("1" and "5") of one
// supplier in the logged branch, listed marked; "&Excluir Parcelas" deletes
// the marked ones with all their movements in one transaction.
#include "payables/entry/UFParcelasFornecedor.h"

class TNumEdit;
class QLabel;

class TFExAutParc : public TFParcelasFornecedor {
  Q_OBJECT
public:
  explicit TFExAutParc(QWidget* pai = nullptr);
  ~TFExAutParc() override;
  static constexpr const char* kChaveAcesso = "FExAutParc";

public slots:
  void BtExcluiClick();

protected:
  QStringList cabecalhos() const override;
  QList<QStringList> PProcessaDados(QList<TParcelaManutencao>& linhas) override;
  QString mensagemVazia() const override;
  void aposMarcas() override;

private:
  TNumEdit* QtParcelas;
  TNumEdit* VrParcelas;
};

extern TFExAutParc* FExAutParc;
