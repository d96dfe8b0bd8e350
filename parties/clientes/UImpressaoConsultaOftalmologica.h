#pragma once
// The printed optical consultation of a customer: one A4 page with the
// logged branch's logo and name, the date of the movement, the consultation,
// the far and near prescriptions with their lenses and manufacturers, the
// prism and its type. It goes to the preview, to the paper printer or to a
// PDF file, as the user chooses.
#include "parties/clientes/UConsultasOftalmologicas.h"
#include <QByteArray>
#include <QString>

class QPagedPaintDevice;
class QWidget;
class TConexaoBanco;

struct TDadosImpressaoOftalmologica {
  TConsultaOftalmologica consulta;
  QByteArray imagem;     // FILIAIS.LOGOFILIAL of the logged branch (bitmap or JPEG)
  QString dataSistema;   // the movement date
  QString empresa;       // the logged branch's name
  QString fabricLonge, fabricPerto;  // the manufacturers' descriptions
  QString tipoPrisma;    // "NASAL" ... "SUPERIOR"; empty for another index
};

class TImpressaoConsultaOftalmologica {
public:
  // The prism type as printed: 0 "NASAL", 1 "TEMPORAL", 2 "INFERIOR",
  // 3 "SUPERIOR", empty otherwise.
  static QString FTipoPrisma(const QVariant& indice);
  // Everything the page shows beside the consultation, read on the connection
  // for the logged branch.
  static TDadosImpressaoOftalmologica FDados(TConexaoBanco* conexao, const TConsultaOftalmologica& consulta);

  static bool FPinta(const TDadosImpressaoOftalmologica& dados, QPagedPaintDevice* dispositivo);
  // Written beside the path and put in its place only when complete.
  static bool FGravaPdf(const TDadosImpressaoOftalmologica& dados, const QString& caminho);

  // The choice of output ("Visualizar", "Imprimir", "Gerar PDF") and the output.
  static void PImprime(const TDadosImpressaoOftalmologica& dados, QWidget* pai);
};
