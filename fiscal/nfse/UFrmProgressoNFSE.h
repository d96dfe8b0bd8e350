#pragma once
// "Nota Fiscal de Serviço Eletrônica": a small borderless window, centred,
// that tells what the NFS-e e-mailing is doing while it works.
#include <QWidget>
#include <memory>

namespace Ui { class TFrmProgressoNFSE; }
class QLabel;

class TFrmProgressoNFSE : public QWidget {
  Q_OBJECT
public:
  explicit TFrmProgressoNFSE(QWidget* pai = nullptr);
  ~TFrmProgressoNFSE() override;

  QLabel* LbMensagem() const;

protected:
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<Ui::TFrmProgressoNFSE> ui;
};
