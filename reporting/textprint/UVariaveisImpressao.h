#pragma once
// Program-wide values of text printing: the answer of the print-destination
// dialog (read by every report window and by FConfiguraImpressao), the
// one-time printer settings of the settings window, and the header and
// footer lines of the report being printed.
#include <QString>
#include <array>

// "I" print, "V" preview, "C" cancelled; empty while the dialog is showing.
extern QString OpcaoImpressao;
extern QString PaginasImpressao;
extern bool TodasPaginasImpressao;
extern QString ArquivoImpressao;
extern bool ImprimeArquivoSalvo;

// Settings for the next report only: 0 form length, 1 top margin, 2 bottom
// margin, 3 port, 4 pitch, 5 bold, 6 expanded, 7 8 lines per inch, 8 printer
// model, 9 Windows printing, 10 landscape. In use while entry 0 is filled.
extern std::array<QString, 11> VetorConfigImpressao;

extern int LinhasCabecalhoImpressao;
extern int LinhasRodapeImpressao;

// The page length the print configuration gave, before the document opened
// (opening takes 60 lines for a length of 0 or less).
extern int QtLinhasConfiguradasImpressao;
