#pragma once
// Step BANCO 18.05 of the older list: ten-character supplier invoice numbers
// with a digits-only copy for searching (NFENTRC.NUMERONFORIGINAL), the
// card operators' return files, contracts and decoded rows, the fixed-asset
// ICMS credit tables (CIAP_*), one RPS counter per branch, a professional
// code per branch, and the first version of the receivable's invoice-number
// procedure PRETORNANUMNF.
#include "schema/steps/URegistroPassos.h"
#include <QString>

class TUtilsAtualizaBD;

// The text of PRETORNANUMNF (CREATE OR ALTER): `soValidas` false gives the
// version of step 18.05 (cancelled invoices and coupons count), true the one
// of step 18.08 (they are left out). The answer is at most 100 characters,
// and an answer that would pass them fails the call (string overflow).
// Coupons are told cancelled only where ENCERRA keeps it (`cupomCancelavel`).
// `pedidosDaNota` gives the version of step 19.07: the series as read, and an
// origin invoice answers every invoice of the orders it covers. `tamanho` is
// the answer's width in characters (400 from step 20.03 on); a wider answer
// takes an entry only while it stays under its width: one that would pass
// it is skipped and the next ones are still tried.
QString FTextoPRetornaNumNf(bool soValidas, bool cupomCancelavel, bool pedidosDaNota = false, int tamanho = 100);
// Installs that version where the tables and columns it reads exist; a
// failure is reported under "Erro ao criar a procedure PRETORNANUMNF" and
// again under `rotina`, and the calling step goes on; with no `rotina` the
// failure reaches the calling step after the first report. `titulo` replaces the
// first title when given, and `detalhe` the text the second report puts
// before the message ("Erro ao alterar a procedure PRETORNANUMNF: ").
void PInstalaPRetornaNumNf(TUtilsAtualizaBD& m, bool soValidas, const QString& rotina, bool pedidosDaNota = false,
                          const QString& titulo = {}, int tamanho = 100, const QString& detalhe = {});

// Where PARAREC has rows and the first one read has no card-file service
// address, every row gets the default one; a failure is raised.
void PAtualizaURLWSCartao(TUtilsAtualizaBD& m);

void pAtualizaScript1805(TAtualizaBaseDados& m, const QString& nome, bool grava);
void PRegistraPassosBanco1805(TRegistroPassosAnteriores& r);
