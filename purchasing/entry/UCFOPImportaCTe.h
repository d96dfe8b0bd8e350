#pragma once
// The entry CFOP of an imported CT-e and the checks of the import window's
// CFOP, CST and NF model fields. The window's CFOP field holds two CFOPs as
// "9999/9999" (characters 1-4 and 6-9); so do the operation type's NOP and
// NOP2.
#include <QList>
#include <QString>

class TConexaoBanco;

namespace cfopcte {

// Characters 1-4 and 6-9 of a "9999/9999" text, trimmed.
QString FPrimeiroCFOP(const QString& par);
QString FSegundoCFOP(const QString& par);

// The entry CFOP for the CT-e's: 5353 gives 1353, 6353 2353, 5405 1403; an
// incoming CFOP gives a text beginning with "-" (1353 gives -3353); empty
// for an empty CFOP.
QString FCFOPEntradaCTe(const QString& cfopCTe);

// Whether the CFOP is one of the operation type's (empty: never).
bool FCFOPNaOperacao(const QString& nop, const QString& nop2, const QString& cfop);

// The CFOP field as the window's showing fills it, with the messages shown
// on the way (`alerta`: a warning, else an information) and whether the
// import is abandoned (an incoming CFOP).
struct TMensagemCFOP {
  bool alerta = false;
  QString texto;
};
struct TCFOPExibicao {
  QString ccfop;
  QList<TMensagemCFOP> mensagens;
  bool aborta = false;
};
TCFOPExibicao FCFOPDaExibicao(const QString& cfopCTe, const QString& nop, const QString& nop2);
QString FMensagemCFOPNaoDeSaida();

// The check of the CFOP field on leaving it and at the confirmation: empty
// when it passes, else the message; `limpa` says whether the field is cleared.
QString FRecusaCFOP(TConexaoBanco* cn, const QString& ccfop, bool& limpa);

// Whether each half that is not blank and does not begin with "8" or "9"
// begins with one of the digits.
bool FCFOPIniciaCom(const QString& ccfop, const QString& digitos);

// The warning of the confirmation when the branch and the supplier are of the
// same state and the CFOP is not an in-state one; empty otherwise.
QString FAvisoCFOPUF(const QString& ufFilial, const QString& ufFornecedor, const QString& ccfop);

// The CST ICMS as checked: blank gives "000" with the blank message; else
// left-padded to three digits, refused when table CST lacks it.
struct TCSTConferido {
  QString cst;
  QString recusa;
};
TCSTConferido FConfereCSTIcms(TConexaoBanco* cn, const QString& texto);

// The refusal of a CT-e model missing from MODELOSNF; empty when present or empty.
QString FRecusaModeloNF(TConexaoBanco* cn, const QString& modelo);

} // namespace cfopcte
