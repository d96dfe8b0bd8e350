#pragma once
// "Notas Fiscais de entrada.": the filter of the listing of saved purchase
// entries, opened by the entry window ("&Lista", F6). A branch range, a
// supplier, the emission and entry periods, the operations and the kind of
// report ("Sintético" or "Analítico"); "&Imprimir" asks the destination and
// prints through the text print engine (URelNfEntradaMat builds the lines);
// "&Configurar" chooses the listing's columns. Each field is checked when
// left with Enter and again, in order, on printing.
#include "core/controles/UFrmBasico.h"
#include <QPointer>
#include <memory>

namespace Ui { class TFFiltroEntMat; }
class QLineEdit;
class TComboLookup;
class TPrintFast;

class TFFiltroEntMat;
// The open window; null while there is none.
extern QPointer<TFFiltroEntMat> FFiltroEntMat;

class TFFiltroEntMat : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFFiltroEntMat(QWidget* pai = nullptr);
  ~TFFiltroEntMat() override;

  // The one window, created when missing, shown and brought to the front.
  static TFFiltroEntMat* PMostra();

  TPrintFast* motor() const { return PFFiltroNFEntC; }
  bool Configurado() const { return m_configurado; }

  // The checks; each returns whether the value is accepted.
  bool CodEmpresa1Exit1();
  bool CodEmpresa2Exit2();
  bool CodFornecExit2();
  bool EmissaoIniExit2();
  bool EmissaoFimExit2();
  bool EntradaIniExit2();
  bool EntradaFimExit2();

public slots:
  void BtImpClick();
  void BtNovoRelClick();
  void BtConfigClick();
  void CheckBox1Click();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  void showEvent(QShowEvent* evento) override;

private:
  void PCamposLimpa();
  void PCarregaListas();
  // The code typed into `codigo` follows the list, and a choice in the list the code.
  void PLigaLista(QLineEdit* codigo, TComboLookup* lista);
  bool FEmpresaCadastrada(QLineEdit* campo);
  bool FRecusa(QLineEdit* campo, const QString& mensagem);
  bool FValidaData(QLineEdit* campo, const QString& padrao, const QString& lado, const QString& mensagem);
  void PImprime();

  std::unique_ptr<Ui::TFFiltroEntMat> ui;
  TPrintFast* PFFiltroNFEntC = nullptr;
  bool m_configurado = false;
  bool m_posicionada = false;
  QString m_primeiraFilial, m_ultimaFilial;
};
