#pragma once
// "Importa CT-e (Conhecimento de Transporte Eletrônico)": turns one CT-e into
// the header of a freight entry of the purchase-entry window. Shown, it makes
// the emitter an active supplier, derives the entry CFOP and fills number,
// total, dates, CST and payment; "&Importar CT-e" checks the fields, writes
// them and the rest of the CT-e into the entry's header and presses the
// entry's own OK, which records the entry. A refused registration or an
// incoming CFOP abandons the import: the window closes by itself shortly
// after it shows, leaving the entry as it was.
#include "purchasing/entry/UImportaCTeEntMat.h"
#include "purchasing/entry/UImportaCTeSessao.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui { class TFImportaCTe; }
class QLineEdit;
class QPushButton;
class TComboLookup;
class TConexaoBanco;
class TFEntMat;
class TNumEdit;

class TFImportaCTe : public QDialog {
  Q_OBJECT
public:
  // `entrada`: the entry window the import fills; `dados.conexao` the
  // connection every lookup and the supplier registration run on.
  TFImportaCTe(const entmat::TDadosImportaCTe& dados, TFEntMat* entrada, QWidget* pai = nullptr);
  ~TFImportaCTe() override;

  // The showing: supplier, CFOP, dates, CST, cash account, instalments.
  void FormShow();
  bool Aborta() const { return m_aborta; }
  // The entry number once the entry was recorded; empty otherwise.
  const QString& NumeroImportado() const { return m_importado; }
  importacte::TSessaoImportaCTe& Sessao() { return m_sessao; }

  // The checks (true when passed); each shows its message and focuses its field.
  bool FValidaCFOP();
  bool FValidaCFOPUF();
  bool FValidaContaCxa();
  bool FValidaDataEntrada();
  bool FValidaCSTIcms();
  bool FValidaPrazo();
  bool FValidaDados();
  void PHabilitaParcelas();
  // The transfer into the entry window; EErro on a value of the CT-e that
  // cannot be read.
  void PPreencheEntrada();

  QLineEdit* edit(const char* nome) const;
  TNumEdit* TotalNf() const;
  TComboLookup* MostraContaCxa() const;
  TComboLookup* MostraPrazo() const;
  QPushButton* BtOk() const;
  QPushButton* BtCancelar() const;
  QPushButton* BtParcelas() const;

public slots:
  void BtOkClick();
  void BtCancelarClick();
  void BtParcelasClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  bool FTecla(QKeyEvent* evento);
  bool FSaidaComEnter(QWidget* controle);
  void PCFOPDaExibicao();
  void PFoca(QWidget* w);
  void PAbreListaAoEntrar();
  void PListaContaCxaFechou();

  std::unique_ptr<Ui::TFImportaCTe> ui;
  TConexaoBanco* m_cn;
  TClassImportaCTe* m_leitor;
  QPointer<TFEntMat> m_entrada;
  QString m_numeroNota;
  QString m_importado;
  QString m_geraPagar, m_nop, m_nop2, m_intCxa;
  QString m_ufFornecedor;
  bool m_aborta = false;
  importacte::TSessaoImportaCTe m_sessao;
};

// Runs the import window for the entry window open (FEntMat); returns the
// entry number recorded, empty when nothing was imported.
QString FExecutaImportaCTe(const entmat::TDadosImportaCTe& dados);
// Makes this window the entry's CT-e import.
void PRegistraImportaCTe();
