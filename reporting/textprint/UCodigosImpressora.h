#pragma once
// Printer models of the text print engine and their control-code sets. The
// codes themselves are data (the resource codigos_impressora.txt); a model is
// stored in the settings by its name ("pfEpson9pinos" ...).
#include <QByteArray>
#include <QString>
#include <array>

enum TPrinterName {
  pfPadraoIBM, pfDeskjet500, pfDeskjet600, pfRima, pfEpson9pinos,
  pfEmiliaPS, pfEpsonStylusC2, pfCanonBJC4000, pfEpson24pinos, pfBematech
};
constexpr int kQtdModelosImpressora = 10;

// Entries of a control-code set.
enum TCodigoControle {
  CondensedOn = 0, CondensedOff, Pitch20On, Pitch20Off, EliteOn, EliteOff, BoldOn, BoldOff,
  ExpandedOn, ExpandedOff, EightLpiOn, EightLpiOff, FormFeed, PageLengthCode
};
constexpr int kQtdCodigosControle = 14;

using TCodigosControle = std::array<QByteArray, kQtdCodigosControle>;

// "pfEpson9pinos" for pfEpson9pinos and so on.
QString FNomeModeloImpressora(TPrinterName modelo);
// The model of a stored name (exact spelling); false when the text names none.
bool FModeloImpressoraPorNome(const QString& nome, TPrinterName& modelo);
// The control-code set of a model.
const TCodigosControle& FCodigosControleModelo(TPrinterName modelo);
