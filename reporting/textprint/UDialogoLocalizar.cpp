/*
 * Passes the typed text to the search function given by the creator; the dialog stays open between
 * searches, until cancelled.
 */
#include "reporting/textprint/UDialogoLocalizar.h"
#include "ui_UDialogoLocalizar.h"

TDialogoLocalizar::TDialogoLocalizar(QWidget* pai, std::function<void(const QString&)> localizar)
  : QDialog(pai), ui(std::make_unique<Ui::TDialogoLocalizar>()), m_localizar(std::move(localizar))
{
  ui->setupUi(this);
  connect(ui->BtProximo, &QPushButton::clicked, this, [this] {
    if (!ui->EdTexto->text().isEmpty()) m_localizar(ui->EdTexto->text());
  });
  connect(ui->BtCancelar, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
TDialogoLocalizar::~TDialogoLocalizar() = default;
