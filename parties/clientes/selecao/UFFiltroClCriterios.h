#pragma once
// The coded criteria of "Seleção de Clientes" (inside the window's files):
// the edit, its look-up list, the width codes are padded to and the warning
// of a code the list does not hold.
#include "parties/clientes/selecao/UFFiltroCl.h"
#include <QMap>
#include <QString>
#include <functional>

class QLineEdit;
class TComboLookup;

struct TFFiltroCl::TCriterioCodigo {
  QLineEdit* Edit = nullptr;
  TComboLookup* Lista = nullptr;
  int Largura = 0;
  QString Mensagem;
};

// The runs registered by the purposes that live in files of their own.
QMap<int, std::function<void(TFFiltroCl&)>>& FExecucoesFiltroCl();
// "&Configurar" for "Personalizado": the label-layout editor, when registered.
std::function<void(TFFiltroCl&)>& FConfiguracaoPersonalizadaFiltroCl();
