#pragma once
// "Cadastro de Classificação Fiscal": the fiscal classifications (CLASFISC)
// that products refer to. A classification holds its NBM code, IPI rate, NCM
// code, the PIS/COFINS retention option and the DCTF revenue codes of PIS and
// of COFINS, each code beside a lookup list of the revenue codes
// (DCTF_PISCOFINS, read when the window is created).
//
// Codes come from the generator GEN_COD_CLASFISC: Inclusão shows the code the
// next row will take (codes already in the table are skipped, the generator
// advancing past them) and Ok takes its code from the generator at that
// moment. A code typed to look a row up is zero-padded to 4 when it is a
// number.
//
// Branch rules: a branch in the state "MT" may leave the NBM empty; in a
// branch whose tax regime is 1 an empty DCTF code goes without the warning.
// The NCM is checked against table NCM (listed and in force).
//
// The window has no menu item: the materials register opens it with
// TFCdClasFi::FAbre(pai), one window at a time.
#include "registers/master/UFrmCadastro.h"
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TComboLookup;
class TNumEdit;

class TFCdClasFi : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCdClasFi(QWidget* pai = nullptr);
  ~TFCdClasFi() override;

  static TConfigCadastro configuracao();
  // The single window of the register, created on first use, shown and
  // brought forward.
  static TFCdClasFi* FAbre(QWidget* pai = nullptr);

  // The code the next inclusion takes, advancing the generator past codes the
  // table already has (four digits).
  QString FCodigoPrevisto();
  // The state of the logged branch, read when the window was created.
  const QString& EstadoFilial() const { return m_estadoFilial; }

public slots:
  // The window activated again: back to the idle state, whatever was in progress.
  void FormActivate();

protected:
  void HabilitaOpcao() override;
  void PExecutaOpcao() override;
  void ProximoCod() override;
  void PCamposLimpa() override;
  void PMostraDados() override;
  bool FValidaChave() override;
  bool FValidaTudo() override;
  QVariantMap FValoresCampos() override;
  QString FMotivoEmUso() override;
  bool FTeclaAcima() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  // A DCTF code edit and its lookup list.
  struct TClLookup {
    QLineEdit* codigo = nullptr;
    TComboLookup* lista = nullptr;
    QString filtro;          // "P" PIS, "C" COFINS
    QString msgBranco;
    QString msgNaoCadastrado;
    int teclaLista = 0;      // the last key pressed in the dropped-down list
    QWidget* vista = nullptr;
    QWidget* moldura = nullptr;
  };
  void montaLookup(TClLookup& l);
  void carregaLista(TClLookup& l);
  TClLookup* lookupDe(const QObject* objeto);

  bool CodNBMExit2();
  bool AliqIPIExit2();
  bool CodigoNCMExit2();
  bool CodDctfExit2(TClLookup& l);
  // The regime code of the logged branch (asked only when a warning may be due).
  int FRegimeFilial();
  bool FNcmValido(const QString& ncm);

  QString PisConfSelecionado() const;
  void setPisConf(int indice);

  QLineEdit* m_codNBM = nullptr;
  TNumEdit* m_aliqIPI = nullptr;
  QLineEdit* m_codigoNCM = nullptr;
  QGroupBox* m_pisConf = nullptr;
  QButtonGroup* m_grupoPisConf = nullptr;
  QLineEdit* m_codDctfPis = nullptr;
  QLineEdit* m_codDctfCofins = nullptr;
  TClLookup m_pis, m_cofins;
  QString m_estadoFilial;
  bool m_ligadaAoMdi = false;
};
