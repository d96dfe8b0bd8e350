#pragma once
// "Contas a Pagar da NF": the modal dialog in which the user types up to
// twelve loose instalments of an entry (due date, value, document type). It
// edits the instalment buffer its caller gives it: the buffer is copied in
// when the dialog is shown and written back only by a completed OK; Sair and
// Esc leave it as it was. Its checks live in entmat::TParcelasPagarMateriais.
#include "purchasing/entry/UParcelasPagarMateriais.h"
#include <QDialog>
#include <QSet>
#include <functional>
#include <memory>

namespace Ui { class TFParcelasPagarMateriais; }
class QLineEdit;
class TComboLookup;
class TNumEdit;
class TConexaoBanco;

class TFParcelasPagarMateriais : public QDialog {
  Q_OBJECT
public:
  // `modo`: 0 for the entry window, 1 for the CT-e import; `parcelas` is the
  // buffer of that caller. `emissao` is the entry's issue date (null when not
  // typed yet). `limpaEntrada` is called when the user answers Yes to type
  // the due date of a value without one (the entry's work values cleared).
  // TIPODOC and PARAMAT are read on the connection (CnOrvalis when none).
  TFParcelasPagarMateriais(int modo, entmat::TParcelasEntMat& parcelas, const QDate& emissao,
                           std::function<void()> limpaEntrada, QWidget* pai = nullptr,
                           TConexaoBanco* conexao = nullptr);
  ~TFParcelasPagarMateriais() override;

  int Modo() const { return m_modo; }
  // Copies the buffer in and shows the dialog modally; Accepted after OK.
  int FExecuta();

  // The buffer copied into the rows; the rows in use and the next one open.
  void FormActivate();
  // Enables the four controls of row n + 1 (n = 1 to 11).
  void PCamposEnabled(int n);
  // Disables the rows from max(n, 2) to 12.
  void PCamposNaoEnabled(int n);
  // Empties the twelve rows.
  void PCamposLimpa();
  // Leaving the due date of row n (1 to 12); false when the date was refused.
  bool VencParcExit(int n);
  // The type code of row n left with Enter: false when it is not in TIPODOC.
  bool CodTipoExit2(int n);

  QLineEdit* Venc(int n) const;
  TNumEdit* Vlr(int n) const;
  QLineEdit* CodTipo(int n) const;
  TComboLookup* MostraTipoDoc(int n) const;

public slots:
  void BtOkClick();
  void BtLimparClick();
  void BtSairClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

private:
  struct TLinha {
    QLineEdit* venc;
    TNumEdit* vlr;
    QLineEdit* tipo;
    TComboLookup* lista;
  };
  entmat::TLinhasParcelas FLinhasDaTela() const;
  void PPoeLinhas(const entmat::TLinhasParcelas& linhas);
  void PHabilitaLinha(int indice, bool habilita);
  void PAtualizaTotal();
  // The warning of a check, the row opened and the control focused.
  void PMostraAviso(const entmat::TAvisoParcela& aviso);
  // The row (0-based) of a date, value, code or list; -1 for another control.
  int FLinhaDe(const QObject* objeto) const;
  bool FListaAberta() const;

  std::unique_ptr<Ui::TFParcelasPagarMateriais> ui;
  int m_modo;
  entmat::TParcelasEntMat& m_buffer;
  QDate m_emissao;
  std::function<void()> m_limpaEntrada;
  QList<TLinha> m_linhas;
  QSet<QString> m_tipos;
  QString m_tipoPadrao;
  int m_ultimaTecla = 0;
  bool m_saindo = false; // an exit handler is running
};

// Shows the instalments dialog on the buffer of `modo`; true after OK (the
// buffer then holds the rows), false after Sair or Esc (the buffer untouched).
bool FInformaParcelasEntMat(QWidget* pai, int modo, entmat::TParcelasEntMat& parcelas, const QDate& emissao,
                            std::function<void()> limpaEntrada, TConexaoBanco* conexao = nullptr);
