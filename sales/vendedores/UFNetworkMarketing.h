#pragma once
// "Comissões": the network commission of each level below a salesperson, as
// an amount or a percentage (COMISSAONIVEL). OK replaces the levels 1..N of
// the salesperson in one transaction; Cancelar and Esc leave them as they were.
#include "core/controles/UFrmBasico.h"
#include <QString>

class QWidget;
class TNumEdit;

class TFNetworkMarketing : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFNetworkMarketing(QWidget* pai = nullptr);
  ~TFNetworkMarketing() override;

  // Builds the level rows, loads the stored values and shows the window modally.
  void PExibe(int niveis, const QString& codVendedor);
  // The same without showing it (what PExibe does before showing).
  void PPrepara(int niveis, const QString& codVendedor);
  // Saves and closes; on a failure shows it and stays open.
  void BtOkClick();
  // The edits of a level (1-based); null outside 1..N.
  TNumEdit* valor(int nivel) const;
  TNumEdit* percentual(int nivel) const;
  QWidget* painelNiveis() const { return m_painel; }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PCriaNiveis();
  void PCarregaComissoes();
  int m_niveis = 0;
  QString m_codigo;
  QWidget* m_painel = nullptr;
};
