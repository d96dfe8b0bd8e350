#pragma once
// A worked-out DANFE (UDanfeDados.h) drawn with its design (UDesenhoDanfe.h):
// the data the layout engine reads and the PDF file.
#include "UDanfeDados.h"
#include "ULayoutRelatorio.h"
#include <QImage>

namespace danfe {

// The design of the DANFE's variant with the DANFE's rows per page.
relatorio::TLayoutRelatorio FLayoutDanfe(const TDanfe& danfe);
// Parameters, `cdsDet` rows and the logo ("LOGOTIPO") as the engine reads them;
// the DANFE must outlive the answer.
relatorio::TDadosLayout FDadosDanfe(const TDanfe& danfe, const QImage& logo);
// Writes the DANFE as a PDF file; false with the reason when it cannot.
bool FGravarPdfDanfe(const TDanfe& danfe, const QImage& logo, const QString& arquivo, QString* erro = nullptr);

} // namespace danfe
