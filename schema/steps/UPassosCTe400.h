#pragma once
// Steps of the newer list between the monophasic fuel taxation and release
// 28.01: the SiTef PIX wallet, the brand columns of two configurable
// listings, the CT-e services of layout 4.00 and the NFC-e QR-code page of
// Rio de Janeiro. Hosts come from the installation settings.
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class TUtilsAtualizaBD;

extern const QString kPassoCarteiraSitef;        // "ATUALIZA SITEF CARTEIRA DIGITAL"
extern const QString kPassoVarCoRelFrlEstPr;     // "ATUALIZA VARCOREL FORM FRLESTPR"
extern const QString kPassoVarCoRelFProProdu;    // "ATUALIZA VARCOREL FORM FPROPRODU"
extern const QString kPassoCTe400;               // "ATUALIZANDO CTE 4.00"
extern const QString kPassoUrlQrCodeRJ;          // "ATUALIZA URLQRCODE PARANFCEWS RJ"

void PAtualizaCarteiraSitef(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaVarCoRelFrlEstPr(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaVarCoRelFProProdu(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaCTe400(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaUrlQrCodeRJ(TUtilsAtualizaBD& motor, const QString& nome, bool grava);

// A digital wallet inserted by its description when no wallet has it (the
// comparison ignores case); the flag columns get the values given. The
// wallet's number comes from the table's identity generator.
void PInsereCarteiraDigitalSeFaltar(TUtilsAtualizaBD& motor, const QString& descricao,
                                    const QList<std::pair<QString, int>>& flags, const QString& titulo);
// Runs `corpo` as a named step whose failure is reported under `titulo`
// with `prefixo` + message (the step stays unrecorded; the run goes on).
void PExecutaPassoComDetalhe(TUtilsAtualizaBD& motor, const QString& nome, bool grava, const QString& titulo,
                             const QString& prefixo, const std::function<void()>& corpo);
