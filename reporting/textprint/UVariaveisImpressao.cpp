#include "reporting/textprint/UVariaveisImpressao.h"

QString OpcaoImpressao = QStringLiteral("C");
QString PaginasImpressao;
bool TodasPaginasImpressao = true;
QString ArquivoImpressao;
bool ImprimeArquivoSalvo = false;
std::array<QString, 11> VetorConfigImpressao;
int LinhasCabecalhoImpressao = 0;
int LinhasRodapeImpressao = 0;
int QtLinhasConfiguradasImpressao = 0;
