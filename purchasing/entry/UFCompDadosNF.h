#pragma once
// "Complementa dados NFS": the modal dialog that asks the complement data of
// a utility bill (consumption class, connection type, voltage group,
// subscriber type, ICMS rate) by the invoice's model, one tab per kind of
// model. Its rules live in entmat::TComplementoNF; this class shows them.
#include "purchasing/entry/UComplementoNF.h"
#include <QDialog>
#include <memory>

namespace Ui { class TFCompDadosNF; }
class QLineEdit;
class TComboLookup;
class TNumEdit;
class TConexaoBanco;

class TFCompDadosNF : public QDialog {
  Q_OBJECT
public:
  // The code tables and the entry are read on the connection (CnOrvalis when none).
  explicit TFCompDadosNF(QWidget* pai = nullptr, TConexaoBanco* conexao = nullptr);
  ~TFCompDadosNF() override;

  // True when the model needs no complement (no dialog is shown) or the user
  // confirmed; false when the user cancelled. Database errors reach the caller.
  bool FInformaComplemento(const QString& modelo, const TChaveNotaEntrada& chave, bool produtos);
  // The record filled; the caller takes it over.
  std::unique_ptr<TCompDadosNF> GetComplemento() { return m_regras.GetComplemento(); }

  double AliquotaIcms() const { return m_aliquotaIcms; }
  entmat::TComplementoNF& regras() { return m_regras; }

public slots:
  void BtOkClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

private:
  struct TCodigo {
    QLineEdit* edit;
    TComboLookup* lista;
    int largura;
    entmat::TTabelaComplemento tabela;
    entmat::TCampoComplemento campo;
  };
  void PCarregaListas();
  void PCarregaComplemento();
  bool FMostraModelo();
  // The edit's code padded and looked up; unknown: "Código não cadastrado.".
  bool FValidaCodigo(const TCodigo& codigo);
  bool FValidaAliquota(TNumEdit* edit);
  void PAtualizaAliquota(TNumEdit* edit);
  void PGuardaCodigo(entmat::TCampoComplemento campo, const QString& valor);
  const TCodigo* codigoDe(const QObject* objeto) const;
  const TCodigo* codigoDoCampo(entmat::TCampoComplemento campo) const;
  QList<TNumEdit*> aliquotas() const;

  std::unique_ptr<Ui::TFCompDadosNF> ui;
  entmat::TComplementoNF m_regras;
  QList<TCodigo> m_codigos;
  double m_aliquotaIcms = 0;
  int m_ultimaTecla = 0;
};

// The complement of an entry's utility bill, asked through the dialog: true
// when the model needs none or the user confirmed, and then `complemento`
// holds the record (key, kind, rate and codes); false when the user cancelled.
bool FInformaComplementoNF(QWidget* pai, const QString& modelo, const TChaveNotaEntrada& chave, bool produtos,
                           std::unique_ptr<TCompDadosNF>& complemento, TConexaoBanco* conexao = nullptr);

// Makes the entry window's header confirmation ask the complement through
// this dialog.
void PRegistraComplementoNFEntMat();
