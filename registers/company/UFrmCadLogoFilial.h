#pragma once
// "Cadastro de Logo da Filial": loads, shows and removes the main logo of a
// branch. Opened only by the branch register, which hands it the logo it
// holds and takes back what the user chose; the window never touches the
// database.
#include "registers/company/ULogoFilial.h"
#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;


class TfrmCadLogoFilial : public QDialog {
  Q_OBJECT
public:
  explicit TfrmCadLogoFilial(QWidget* dono = nullptr);

  // Shows the window modally and applies the outcome to the holder.
  static void PCadastraLogo(QWidget* dono, logofilial::TLogoFilial& logo, const QString& modo);

  void btnSelecImgOnClick();
  void btnRemoverClick();
  void btnSairClick();
  void btnInfoLogoPrincipalClick();
  static QString FTextoInformacao();

  bool alterado() const { return m_alterado; }
  bool temImagem() const { return m_temImagem; }
  const QByteArray& bytes() const { return m_bytes; }
  QLabel* imgPrinc() const { return m_imagem; }

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void PMostraBytes();

  QLabel* m_imagem = nullptr;
  QPushButton *m_carregar = nullptr, *m_remover = nullptr, *m_voltar = nullptr, *m_info = nullptr;
  QString m_modo;
  bool m_alterado = false;
  bool m_temImagem = true;
  QByteArray m_bytes;
  QString m_caminho;
  bool m_posicionada = false;
};
