#pragma once
// The print configuration every text report runs before it prints: the
// destination dialog's choices, the report's printer settings (one-time
// settings, else RELATORP for this computer, else RELATORP's default row,
// else RLPADRAO) put into the engine, the document opened and the printer's
// control sequences sent.
#include <QString>

class TConexaoBanco;
class TConsulta;
class TParametro;
class TPrintFast;

// True when the engine is configured and its output open; false after the
// warning "Não conseguiu acessar a impressora!" (never with the preview as
// the destination). `relatorP` and `rlPadrao` default to the main window's queries.
bool FConfiguraImpressao(TPrintFast* motor, const QString& chave, TConsulta* relatorP = nullptr,
                         TConsulta* rlPadrao = nullptr, int contagem = 0, const QString& nomeRelatorio = {});

// The key preceded by the logged branch's code when PARACAD.CONFIGIMPRESSORAPORFILIAL is "S".
QString FChaveImpressora(TConexaoBanco* conexao, const QString& chave);
void PPreparaParametrosRelatorP(const QString& modulo, const QString& chave, const QString& computador,
                                TConsulta* relatorP);
// Raises "RelatorP pertence a um tipo não suportado." for a dataset without
// its connection or without the parameter.
TParametro& FParametroRelatorP(const QString& nome, TConsulta* relatorP);
// PARAFAT.USARPREVIEWFASTREPORT is "S" (false when the column is missing or the table empty).
bool FUsaPreviewFastReport(TConsulta* dados);
// The six cancelling sequences of the engine's model: pitch 17.5, pitch 20,
// elite 12, bold, expanded, 8 lines per inch.
void PCancelaAtributosImpressora(TPrintFast* motor);
