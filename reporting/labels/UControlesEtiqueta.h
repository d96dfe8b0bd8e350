#pragma once
// Small builders of the controls the label layout windows share.
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QString>

class QGroupBox;
class TConexaoBanco;
struct TConfigEtiquetaCampo;
template <typename T> class QList;

// A push button that is never the default button, with its name and hint.
inline QPushButton* FBotaoEtiqueta(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  if (!dica.isEmpty()) b->setToolTip(dica);
  return b;
}

// A real-number setting with its decimals.
inline QDoubleSpinBox* FRealEtiqueta(QWidget* pai, const char* nome, int decimais)
{
  auto* s = new QDoubleSpinBox(pai);
  s->setObjectName(QString::fromLatin1(nome));
  s->setDecimals(decimais);
  s->setRange(0, 99999);
  return s;
}

// An integer setting of up to three digits.
inline QSpinBox* FInteiroEtiqueta(QWidget* pai, const char* nome)
{
  auto* s = new QSpinBox(pai);
  s->setObjectName(QString::fromLatin1(nome));
  s->setRange(0, 999);
  return s;
}

// The help panel "Ajuda " of the layout windows: a heading and its text per
// setting and the footnote "(*) Não é centímetro"; the customer and
// supplier labels explain the top margin their own way and have no captions.
// The back button (BtVoltar) hides the panel.
QGroupBox* FGrupoAjudaEtiqueta(QWidget* pai, bool clientesFornecedores);

// Enables the mode buttons by the access level: "3" all five, "2" all but
// Excluir, "1" Consultar and Pesquisar, any other none. Returns the button
// to focus (Incluir, Pesquisar or none).
QPushButton* FLiberaModosEtiqueta(const QString& nivel, QPushButton* inc, QPushButton* alt, QPushButton* exc,
                                  QPushButton* cons, QPushButton* pesq);

// "Configurações do Campo " for one chosen field, modal. A layout without a
// code yet keeps the settings in pendentes (shown again when the field is
// configured anew); otherwise the window stores them itself.
void PConfiguraCampoEtiqueta(QWidget* pai, const QString& codEtiq, const QString& campo, bool numerico,
                             bool exemploMascara, QList<TConfigEtiquetaCampo>& pendentes);
