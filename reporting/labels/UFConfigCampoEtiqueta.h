#pragma once
// "Configurações do Campo ": one label field's settings (caption, font size,
// alignment, mask, top spacing, line break, bold, italic and, for numeric
// fields, the coding of its digits). The stored row of the layout code and
// field fills the window; OK stores it in one transaction on CnOrvalis. A
// layout that has no code yet (being included) keeps the settings with its
// window until it is saved: the window hands them to setPendente's receiver
// instead of writing them under a blank code.
#include "core/controles/UFrmBasico.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFConfigCampoEtiqueta : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFConfigCampoEtiqueta(QWidget* pai = nullptr);

  // The layout code and the field (table name, "." and column name); the
  // field is also appended to the caption.
  void setCodEtiq(const QString& codigo) { m_codEtiq = codigo.trimmed(); }
  void setCampo(const QString& campo);
  void setMostraQuebraLinha(bool v);
  void setMostraExemploMascara(bool v);
  // Shows the group "Codificação" (numeric fields only).
  void setCampoNumerico(bool v);
  // For a layout without a code: the settings kept so far (shown instead of
  // a stored row) and who keeps what OK confirms.
  void setPendente(std::optional<TConfigEtiquetaCampo> atual,
                   std::function<void(const TConfigEtiquetaCampo&)> receptor);

  // True when the column of the field ("TABELA.COLUNA") is of an integer or float type.
  static bool FCampoNumerico(TConexaoBanco* cn, const QString& campo);

  // Checks the twelve coding edits: all blank (no coding) or all filled and distinct.
  bool FValidaCodificacao();
  void PConfirmaCodificacao();
  void PLimpaCodificacao();
  void POk();
  // The settings as the controls hold them.
  TConfigEtiquetaCampo FCampoTela() const;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void PMostraCampo(const TConfigEtiquetaCampo& c);
  QString codificacaoTela() const;

  QString m_codEtiq;
  QString m_campo;
  QString m_codificacaoConfirmada;
  bool m_carregado = false;
  bool m_numerico = false;
  bool m_pendente = false;
  std::optional<TConfigEtiquetaCampo> m_atualPendente;
  std::function<void(const TConfigEtiquetaCampo&)> m_receptor;

  QLineEdit* edCampo;
  QLineEdit* edRotulo;
  QSpinBox* seTamanhoFonte;
  QComboBox* cbAlinhamento;
  QLineEdit* edMascara;
  QLabel* lbExemploMascara;
  QDoubleSpinBox* EspSuperior;
  QCheckBox* chbxQuebraLinha;
  QCheckBox* chbxNegrito;
  QCheckBox* chbxitalico;
  QGroupBox* gbCodificacao;
  QLineEdit* CL[12];
  QPushButton* btOkCodificacao;
  QPushButton* btLimpaCodificacao;
  QPushButton* BtOk;
  QPushButton* BtCancelar;
};
