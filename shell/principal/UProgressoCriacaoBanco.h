#pragma once
// The first start on a new database: a small window that shows the creation's
// steps while the file, its tables and its first rows are made.
#include "schema/UAvisosAtualizacao.h"
#include <QElapsedTimer>
#include <QProgressDialog>

class QLabel;

class TProgressoCriacaoBanco : public QProgressDialog {
public:
  explicit TProgressoCriacaoBanco(QWidget* pai = nullptr);

  // The creation's progress: the step (panel 0) and the object (panel 1)
  // shown as each arrives, the window painted a few times a second.
  TAoProgresso aoProgresso();

  // Creates the database with this window showing; closes it at the end,
  // failure or not (the failure goes on to the caller).
  static void PCriaBancoComProgresso(const QString& caminho, const QString& usuario, const QString& senha,
                                     const QString& senhaAdmin);

private:
  void mostra(const QString& texto, int painel);

  QString m_passo;
  QString m_objeto;
  QElapsedTimer m_relogio;
  QLabel* m_rotulo = nullptr;
};
