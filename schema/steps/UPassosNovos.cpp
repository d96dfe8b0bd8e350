// The newer list of update steps, in the order of a run. Each built step is
// registered here with one line: its moment, its row in the list, its name
// (empty for an ungated routine), its record flag and its routine, e.g.
//
//   r.adiciona(TMomentoPasso::Passos, 2, "ATUALIZANDO BANCO 22.06B", true, PPasso2206B);
//
// Steps that are not built yet are simply absent.
#include "schema/steps/URegistroPassos.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UClassificacaoFiscal.h"
#include "schema/steps/UContasFilialTipoOperacao.h"
#include "schema/steps/UNumeracaoMovimentos.h"
#include "schema/steps/UObjetosContabeis.h"
#include "schema/steps/UProcessoReferenciado.h"
#include "schema/steps/USaldoBancario.h"
#include "schema/steps/UPassosBanco1603.h"
#include "schema/steps/UPassosBanco.h"
#include "schema/steps/UTiposProduto.h"
#include "schema/steps/UStatusReceita.h"
#include "schema/steps/UNumeracaoControleCampos.h"
#include "schema/steps/UConfiguracaoCTe.h"
#include "schema/steps/URegimeEspecialNumeracao.h"
#include "schema/steps/ULinhasIniciais.h"
#include "schema/steps/ULocalEntrega.h"
#include "schema/steps/UAcessoRelatorios.h"
#include "schema/steps/UClienteContatos.h"
#include "schema/steps/UFotoCliente.h"
#include "schema/steps/UDescricaoGrade.h"
#include "schema/steps/UDistribuidorB2B.h"
#include "schema/steps/URestituicaoIcmsSt.h"
#include "schema/steps/UMovimentosMateriais.h"
#include "schema/steps/ULotesMateriais.h"
#include "schema/steps/URegistrosECF.h"
#include "schema/steps/UMovimentoGeralComId.h"
#include "schema/steps/UOrdemCompraMateriais.h"
#include "schema/steps/UChavesVinculadasCTe.h"
#include "schema/steps/UPassosCTeMDFe.h"
#include "schema/steps/UProcEstoqueLocal.h"
#include "schema/steps/UPassosBanco2304.h"
#include "schema/steps/UPassosBanco2308.h"
#include "schema/steps/UPassosBanco2309.h"
#include "schema/steps/UPassosLotesConciliacao.h"
#include "schema/steps/UCorrecoesRelease24.h"
#include "schema/steps/UPassosCarteiras.h"
#include "schema/steps/UCorrecoesCadaAtualizacao.h"
#include "schema/steps/UPassosNovosBanco22.h"
#include "schema/steps/UPassosBanco2401.h"
#include "schema/steps/UPassosBanco2505.h"
#include "schema/steps/UPassosNovosSemNome.h"
#include "schema/steps/UVersaoLeiauteSped.h"
#include "schema/steps/UPassosNovos2601.h"
#include "schema/steps/UMensagensNFeSefaz.h"
#include "schema/steps/UPassosFiliaisChat.h"
#include <QDate>
#include "schema/steps/UPassosReprocessaMvGeral.h"
#include "schema/steps/UPassosBanco2608.h"
#include "schema/steps/UPassosGtinOrdemCompra.h"
#include "schema/steps/UPassosCarteirasEpec.h"
#include "schema/steps/UPassosNovos27.h"
#include "schema/steps/UPassosCTe400.h"
#include "schema/steps/UPassosBanco2801.h"
#include "schema/steps/UPassosBandeirasPix.h"
#include "schema/steps/UPassosBanco2810.h"
#include "schema/steps/ULinksServicos.h"

// Fills r and runs nothing itself: the routines are handed over as functions. The lines do not
// follow the row numbers, for row 5 is added before row 1 and row 14 after row 59, so look a step
// up by its moment and row and not by its place in the function. Before taking a number for a new
// step, search the whole function for it.
void PRegistraPassosNovos(TRegistroPassosNovos& r)
{
  (void)r;
  // Three routines share row 1 of this moment, so a row number is not a unique key. Among equals,
  // the order of these lines is the one order written down here; keep it when adding another.
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 1, {}, false, PCriaParaWebBancoProprio);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 1, {}, false, PConverteClienteContatosAnterior);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 1, {}, false, PCorrigeColunaFotoCliente);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 2, {}, false, PCorrigeProdAplic);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 3, {}, false, PCorrigeParaCmp);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 4, {}, false, PAtualizaCreditosEmpresaOrigem);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 5, {}, false, PAtualizaDavpvCreditoEmpresaOrigem);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 6, {}, false, PCriaGeneratorReservaSC);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 7, {}, false, PCriaTriggerCompprodBU1);
  // Rows may be fractions: 0.5, 0.6 and, further down, 0.7 put a routine ahead of row 1 of the
  // same moment without renumbering what follows.
  r.adiciona(TMomentoPasso::AposValidacao, 0.5, {}, false, PMigraDescontosIcmsEstados);
  r.adiciona(TMomentoPasso::AposValidacao, 0.6, {}, false, PCarregaVideosTreinamento);
  // From here to PCriaNumeracaoChavesVinculadasCTe the routines all carry row 1 and an empty name.
  // With no name to gate them they come up again in later runs, so they have to cope with a
  // database where their objects already exist.
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaNumeracaoMovimentos);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosContabeis);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaSaldoBancario);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PGaranteGatilhosSaldoCaixa);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PGaranteSaldoCorrenteBancario);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosProcessoReferenciado);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosClassificacaoFiscal);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosContasFilialTipoOperacao);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PIncluiTiposDeProduto);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PIncluiStatusReceita);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaNumeracaoControleCampos);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaNumeracaoConfiguracaoCTe);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaNumeracaoRegimeEspecial);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosLocalEntrega);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosClienteContatos);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaProcedurePDescricaoGrade);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosDistribuidorB2B);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosRestituicaoIcmsSt);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosMovimentosMateriais);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaGatilhosLotesMateriais);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosRegistrosECF);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaProcedureMvGeralComId);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosOrdemCompraMateriais);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaNumeracaoChavesVinculadasCTe);
  // From here on the steps have names and ask to be recorded. Since the name is the gate, it must
  // stay unique in the list: two different steps under one name could not be told apart.
  r.adiciona(TMomentoPasso::Passos, 5, kPassoCTe, true, PAtualizaCTe);
  r.adiciona(TMomentoPasso::Passos, 6, kPassoMDFe, true, PAtualizaMDFe);
  r.adiciona(TMomentoPasso::Passos, 7, kPassoBanco2304, true, PAtualizaBanco2304);
  r.adiciona(TMomentoPasso::Passos, 8, kPassoBanco2308, true, PAtualizaBanco2308);
  r.adiciona(TMomentoPasso::Passos, 9, kPassoBanco2309, true, PAtualizaBanco2309);
  r.adiciona(TMomentoPasso::Passos, 10, kPassoTextoNaoCobrancaFcp, true, PAtualizaTextoNaoCobrancaFcp);
  r.adiciona(TMomentoPasso::Passos, 11, kPassoConciliacao, true, PAtualizaConciliacao);
  r.adiciona(TMomentoPasso::Passos, 12, kPassoTriggerLoteMovBaixa, true, PAtualizaTriggerLoteMovBaixa);
  r.adiciona(TMomentoPasso::Passos, 13, kPassoNegativacao, true, PAtualizaNegativacao);
  // Rows, names and routines of these corrections come from the table that FCorrecoesRelease24
  // returns, so a correction is added there and needs no line here. The lines written by hand
  // leave rows 15 to 26 of this moment free; a linha from 1 to 14 or from 27 to 85 would fall on a
  // row that one of them already takes.
  for (const TCorrecaoRelease24& c : FCorrecoesRelease24())
    r.adiciona(TMomentoPasso::Passos, c.linha, c.nome, true, c.rotina);
  // PAtualizaTriggersLotes is registered again on row 40 under another name. Each name is a gate
  // of its own, so one update may call the routine for both rows and it has to bear the
  // repetition.
  r.adiciona(TMomentoPasso::Passos, 27, kPassoTriggersLotes, true, PAtualizaTriggersLotes);
  r.adiciona(TMomentoPasso::Passos, 33, kPassoCarteiraDigital, true, PAtualizaCarteiraDigital);
  r.adiciona(TMomentoPasso::Passos, 34, kPassoConsideraQtdReservadaInv, true, PAtualizaConsideraQtdReservadaInv);
  r.adiciona(TMomentoPasso::Passos, 40, kPassoTriggersLotesMovBaixa, true, PAtualizaTriggersLotes);
  // The Finais rows are scattered over the function: 0.5 here, 1 and 2 after row 59, and 0.75 on
  // the last line. By number they read 0.5, 0.75, 1, 2.
  r.adiciona(TMomentoPasso::Finais, 0.5, {}, false, PAtualizaProcEstoqueLocalSeUsado);
  // Rows 1 to 4 stand after row 40 here; the row argument is what says that they head the list.
  r.adiciona(TMomentoPasso::Passos, 1, kPassoNovaNfce, true, PPassoNovaNfce);
  r.adiciona(TMomentoPasso::Passos, 2, kPasso2206B, true, PPasso2206B);
  // PPasso2208 does no gating in its own body: it passes the name and the record flag on to
  // PExecutaPasso together with the work to do.
  r.adiciona(TMomentoPasso::Passos, 3, kPasso2208, true, PPasso2208);
  r.adiciona(TMomentoPasso::Passos, 4, kPasso2212, true, PPasso2212);
  r.adiciona(TMomentoPasso::Passos, 28, kPassoQuantidadeProduzida, true, PPassoQuantidadeProduzida);
  r.adiciona(TMomentoPasso::Passos, 29, kPassoFreteDav, true, PPassoFreteDav);
  r.adiciona(TMomentoPasso::Passos, 30, kPassoCodigosIpm, true, PPassoCodigosIpm);
  r.adiciona(TMomentoPasso::Passos, 31, kPassoParaNfseWs, true, PPassoParaNfseWs);
  r.adiciona(TMomentoPasso::Passos, 46, kPassoPreprocessaMvGeral, true, PAtualizaPreprocessaMvGeral);
  r.adiciona(TMomentoPasso::Passos, 47, kPassoPreprocessaMvGeral2, true, PAtualizaPreprocessaMvGeral2);
  r.adiciona(TMomentoPasso::Passos, 48, kPassoPreprocessaMvGeral2809, true, PAtualizaPreprocessaMvGeral2809);
  r.adiciona(TMomentoPasso::Passos, 49, kPassoProcEstPcPmCompProd, true, PAtualizaProcEstPcPmCompProd);
  r.adiciona(TMomentoPasso::Passos, 50, kPassoBanco2608, true, PAtualizaBanco2608);
  r.adiciona(TMomentoPasso::Passos, 51, kPassoNotasSubstituidas, true, PAtualizaNotasSubstituidas);
  r.adiciona(TMomentoPasso::Passos, 52, kPassoEnviarGtin, true, PAtualizaEnviarGtin);
  r.adiciona(TMomentoPasso::Passos, 53, kPassoTriggerAtuaLocItensA, true, PAtualizaTriggerAtuaLocItensA);
  r.adiciona(TMomentoPasso::Passos, 54, kPassoBlvdPrCus, true, PAtualizaBlvdPrCus);
  r.adiciona(TMomentoPasso::Passos, 55, kPassoTriggerAtuaLocItensE, true, PAtualizaTriggerAtuaLocItensE);
  r.adiciona(TMomentoPasso::Passos, 56, kPassoPixOffline, true, PAtualizaPixOffline);
  // The name is written out here instead of coming from a constant, and the same routine is also
  // on row 43 under kPassoMensagemNFe. Because the text is the gate, changing one letter of it
  // makes this a different step.
  r.adiciona(TMomentoPasso::Passos, 57, QStringLiteral("ATUALIZA MENSAGEMNFE"), true, PAtualizaMensagemNFePasso);
  r.adiciona(TMomentoPasso::Passos, 58, kPassoPenseBank, true, PAtualizaPenseBank);
  r.adiciona(TMomentoPasso::Passos, 59, kPassoXsdsEpec, true, PAtualizaXsdsEpec);
  r.adiciona(TMomentoPasso::Finais, 1, {}, false, PSemeiaLinhasIniciaisAtualizacao);
  r.adiciona(TMomentoPasso::Finais, 2, {}, false, PAtualizaAcessoRelatorios);
  // Rows 14 and 32 of the newer list.
  r.adiciona(TMomentoPasso::Passos, 14, kPassoBanco2401, true, PAtualizaBanco2401);
  r.adiciona(TMomentoPasso::Passos, 32, kPassoBanco2505, true, PAtualizaBanco2505);
  // Rows 35 to 45 and the routines of the run that no step name gates.
  r.adiciona(TMomentoPasso::AposValidacao, 0.7, {}, false,
             [](TAtualizacaoBaseDados& m, const QString&, bool) { PAjustaRelControleEntrEspecifico(m); });
  // Rows 35 to 39 and 41 to 45 lie around row 40, which is registered further up beside the other
  // batch-trigger steps.
  r.adiciona(TMomentoPasso::Passos, 35, kPassoRegC111Filiais, true, PAtualizaRegC111Filiais);
  r.adiciona(TMomentoPasso::Passos, 36, kPassoVersaoLeiauteSped, true, PAtualizaVersaoLeiauteSped);
  r.adiciona(TMomentoPasso::Passos, 37, kPassoBanco2601, true, PAtualizaBanco2601);
  r.adiciona(TMomentoPasso::Passos, 38, kPassoBanco2603, true, PAtualizaBanco2603);
  r.adiciona(TMomentoPasso::Passos, 39, kPassoTabPagamentoDigital, true, PAtualizaTabPagamentoDigital);
  r.adiciona(TMomentoPasso::Passos, 41, kPassoFormulasDifal, true, PAtualizaFormulasDifal);
  r.adiciona(TMomentoPasso::Passos, 42, kPassoTagIcmsStRetido, true, PAtualizaTagIcmsStRetido);
  r.adiciona(TMomentoPasso::Passos, 43, kPassoMensagemNFe, true, PAtualizaMensagemNFePasso);
  r.adiciona(TMomentoPasso::Passos, 44, kPassoParaDivEmpFiliais, true, PAtualizaParaDivEmpFiliais);
  r.adiciona(TMomentoPasso::Passos, 45, kPassoLinksChat, true, PAtualizaLinksChat);
  // Row 59.5 falls between 59 and 60, so neither neighbour has to be renumbered. The lambda is
  // needed because PAtualizaLimiteClienteVendaUF takes arguments of its own instead of the name
  // and record flag that a registered routine receives; both are ignored here.
  r.adiciona(TMomentoPasso::Passos, 59.5, {}, false, [](TAtualizacaoBaseDados& m, const QString&, bool) {
    PAtualizaLimiteClienteVendaUF(m, QStringLiteral("PE"), false, 5000, true);
  });
  // This call has no name to gate it, so it can be made again in later runs and
  // PIncluiVersaoLeiauteSped has to cope with finding its row already there. Its number puts it
  // after the step on row 76.
  r.adiciona(TMomentoPasso::Passos, 76.5, {}, false, [](TAtualizacaoBaseDados& m, const QString&, bool) {
    PIncluiVersaoLeiauteSped(m, 0, 18, QDate(2024, 1, 1), QDate(2999, 1, 1), true);
  });
  // Goes after the call on row 76.5, so the entry starting in 2024 is handled before the one
  // starting in 2025. Both calls pass the same end date, so the start date and the 18 or 19 are
  // what differ between them.
  r.adiciona(TMomentoPasso::Passos, 85.5, {}, false, [](TAtualizacaoBaseDados& m, const QString&, bool) {
    PIncluiVersaoLeiauteSped(m, 0, 19, QDate(2025, 1, 1), QDate(2999, 1, 1), true);
  });
  // The one registration for this moment. The lambda merely adapts the signature, as
  // PIncluiTipoDocOrdemCompra needs nothing but m.
  r.adiciona(TMomentoPasso::AposLiberarTrava, 1, {}, false,
             [](TAtualizacaoBaseDados& m, const QString&, bool) { PIncluiTipoDocOrdemCompra(m); });
  r.adiciona(TMomentoPasso::Passos, 60, kPassoTriggersReestruturaLotes, true, PAtualizaTriggersReestruturaLotes);
  r.adiciona(TMomentoPasso::Passos, 61, kPassoTriggerReservaSC, true, PAtualizaTriggerReservaSC);
  r.adiciona(TMomentoPasso::Passos, 62, kPassoTipoVerificacaoTransp, true, PAtualizaTipoVerificacaoTransportadora);
  r.adiciona(TMomentoPasso::Passos, 63, kPassoRetornaNumNF, true, PAtualizaProcRetornaNumNF);
  r.adiciona(TMomentoPasso::Passos, 64, kPassoTipoEmissaoCTeMDFe, true, PAtualizaTipoEmissaoCTeMDFe);
  // Runs the routine of row 61 once more under a second name, so a database that already passed
  // row 61 still has this one to go through.
  r.adiciona(TMomentoPasso::Passos, 65, kPassoTriggerReservaSC2, true, PAtualizaTriggerReservaSC);
  r.adiciona(TMomentoPasso::Passos, 66, kPassoDocumentoTerceiro, true, PAtualizaDocumentoTerceiro);
  r.adiciona(TMomentoPasso::Passos, 67, kPassoMensagemNFe2708, true, PAtualizaMensagemNFe2708);
  r.adiciona(TMomentoPasso::Passos, 68, kPassoAnpMonofasica, true, PAtualizaAnpMonofasica);
  r.adiciona(TMomentoPasso::Passos, 69, kPassoAnpUnidadeTrib, true, PAtualizaAnpUnidadeTrib);
  r.adiciona(TMomentoPasso::Passos, 70, kPassoMensagemNFe2709, true, PAtualizaMensagemNFe2709);
  r.adiciona(TMomentoPasso::Passos, 71, kPassoAcessoRentabilidade, true, PAtualizaAcessoRentabilidade);
  r.adiciona(TMomentoPasso::Passos, 72, kPassoAnpOrigComb, true, PAtualizaAnpOrigComb);
  r.adiciona(TMomentoPasso::Passos, 73, kPassoCarteiraSitef, true, PAtualizaCarteiraSitef);
  r.adiciona(TMomentoPasso::Passos, 74, kPassoVarCoRelFrlEstPr, true, PAtualizaVarCoRelFrlEstPr);
  r.adiciona(TMomentoPasso::Passos, 75, kPassoVarCoRelFProProdu, true, PAtualizaVarCoRelFProProdu);
  r.adiciona(TMomentoPasso::Passos, 76, kPassoCTe400, true, PAtualizaCTe400);
  r.adiciona(TMomentoPasso::Passos, 77, kPassoUrlQrCodeRJ, true, PAtualizaUrlQrCodeRJ);
  r.adiciona(TMomentoPasso::Passos, 78, kPassoBanco2801, true, PAtualizaBanco2801);
  r.adiciona(TMomentoPasso::Passos, 79, kPassoBandeirasCartao, true, PAtualizaBandeirasCartao);
  r.adiciona(TMomentoPasso::Passos, 80, kPassoPixAcbr, true, PAtualizaPixAcbr);
  r.adiciona(TMomentoPasso::Passos, 81, kPassoVarCoRelFrlEstPr2, true, PAtualizaVarCoRelFrlEstPr2);
  // The one named step whose record flag is false; the other named lines, the loop over the
  // corrections included, pass true. Do not align it with its neighbours without checking how this
  // step is meant to be recorded.
  r.adiciona(TMomentoPasso::Passos, 82, kPassoBanco2810, false, PAtualizaBanco2810);
  r.adiciona(TMomentoPasso::Passos, 83, kPassoMensagemEpecBloqueado, true, PAtualizaMensagemEpecBloqueado);
  r.adiciona(TMomentoPasso::Passos, 84, kPassoMsgWindowsAntigo, true, PAtualizaMsgWindowsAntigo);
  // Shares its routine with row 63, so a change to PAtualizaProcRetornaNumNF affects both rows.
  r.adiciona(TMomentoPasso::Passos, 85, kPassoRetornaNumNF2, true, PAtualizaProcRetornaNumNF);
  r.adiciona(TMomentoPasso::Finais, 0.75, {}, false, PAtualizaLinksServicos);
}
