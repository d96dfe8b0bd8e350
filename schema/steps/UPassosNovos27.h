#pragma once
// Steps of the newer list that follow the sales limit of PE: the final
// triggers of the batch write-offs and reservations (LOTEMOVBAIXA) and the
// clean-up of reservation items (RESERVASC), the carrier check of the sales
// document, the receivable's invoice numbers (procedure PRETORNANUMNF), the
// renumbered emission types of CT-e and MDF-e, the documents of other
// issuers, two message translations, the monophasic fuel taxation of the
// ANP codes and the margin access of the pre-sales.
#include <QString>

class TUtilsAtualizaBD;

extern const QString kPassoTriggersReestruturaLotes;  // "ATUALIZA TRIGGERS REESTRUTURA LOTES"
extern const QString kPassoTriggerReservaSC;          // "ATUALIZA TRIGGER RESERVASC"
extern const QString kPassoTipoVerificacaoTransp;     // "ATUALIZA TIPOVERIFICACAOTRANSPORTADORA"
extern const QString kPassoRetornaNumNF;              // "ATUALIZA PRETORNANUMNF"
extern const QString kPassoRetornaNumNF2;             // "ATUALIZA PRETORNANUMNF 2" (the same routine again)
extern const QString kPassoTipoEmissaoCTeMDFe;        // "ATUALIZA TIPOEMISSAO CTE-MDFE"
extern const QString kPassoTriggerReservaSC2;         // "ATUALIZA TRIGGER RESERVASC2"
extern const QString kPassoDocumentoTerceiro;         // "ATUALIZA DOCUMENTOTERCEIRO"
extern const QString kPassoMensagemNFe2708;           // "ATUALIZA MENSAGEMNFE 27.08"
extern const QString kPassoAnpMonofasica;             // "ATUALIZA ANP TRIBUTACAO MONOFASICA"
extern const QString kPassoAnpUnidadeTrib;            // "ATUALIZA ANP TRIBUTACAO MONOFASICA UTRIB"
extern const QString kPassoMensagemNFe2709;           // "ATUALIZA MESAGEMNFE 27.09"
extern const QString kPassoAcessoRentabilidade;       // "ATUALIZA ACESSARRENTABILIDADEPREVENDA"
extern const QString kPassoAnpOrigComb;               // "ATUALIZA ANP TRIBMONOFASICA ORIGCOMB"

// The bodies of the five LOTEMOVBAIXA triggers this list leaves in force
// ("LOTEMOVBAIXA_AI0", "LOTEMOVBAIXA_AD0", "LOTEMOVBAIXA_AU0",
// "RESERVALOTE_AI0", "REMOVERESERVA_AD0").
QString FCorpoGatilhoReestruturaLotes(const QString& gatilho);
// The text of PRETORNANUMNF in its latest form; cancelled coupons are left
// out where ENCERRA keeps that mark (`cupomCancelavel`).
QString FTextoRetornaNumNF(bool cupomCancelavel);

// The routines of the steps. Those of the reservation trigger, the carrier
// check, PRETORNANUMNF, the documents of other issuers, the two ANP steps,
// the margin access and the fuel origin pass a failure on (its text, a line
// break and the error's class) after the failing statement reported it: the
// update run ends there. The others report it and the run goes on; the step
// stays unrecorded.
void PAtualizaTriggersReestruturaLotes(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaTriggerReservaSC(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaTipoVerificacaoTransportadora(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// Also run again under "ATUALIZA PRETORNANUMNF 2".
void PAtualizaProcRetornaNumNF(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaTipoEmissaoCTeMDFe(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaDocumentoTerceiro(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaMensagemNFe2708(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaAnpMonofasica(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaAnpUnidadeTrib(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaMensagemNFe2709(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaAcessoRentabilidade(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
void PAtualizaAnpOrigComb(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
