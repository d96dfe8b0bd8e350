// The newer list of update steps, in the order of a run. Each built step is
// registered here with one line: its moment, its row in the list, its name
// (empty for an ungated routine), its record flag and its routine, e.g.
//
//   r.adiciona(TMomentoPasso::Passos, 2, "ATUALIZANDO BANCO 22.06B", true, PPasso2206B);
//
// Steps that are not built yet are simply absent.
#include "schema/steps/URegistroPassos.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UAlertaFiscal.h"
#include "schema/steps/UClassificacaoFiscal.h"
#include "schema/steps/UContasFilialTipoOperacao.h"
#include "schema/steps/UCreditoFornecedor.h"
#include "schema/steps/UNumeracaoMovimentos.h"
#include "schema/steps/UObjetosContabeis.h"
#include "schema/steps/UProcessoReferenciado.h"
#include "schema/steps/USaldoBancario.h"
#include "schema/steps/UPassosBanco1603.h"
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

void PRegistraPassosNovos(TRegistroPassosNovos& r)
{
  (void)r;
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 1, {}, false, PCriaParaWebBancoProprio);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 1, {}, false, PConverteClienteContatosAnterior);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 1, {}, false, PCorrigeColunaFotoCliente);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 2, {}, false, PCorrigeProdAplic);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 3, {}, false, PCorrigeParaCmp);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 4, {}, false, PAtualizaCreditosEmpresaOrigem);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 5, {}, false, PAtualizaDavpvCreditoEmpresaOrigem);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 6, {}, false, PCriaGeneratorReservaSC);
  r.adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 7, {}, false, PCriaTriggerCompprodBU1);
  r.adiciona(TMomentoPasso::AposValidacao, 0.5, {}, false, PMigraDescontosIcmsEstados);
  r.adiciona(TMomentoPasso::AposValidacao, 0.6, {}, false, PCarregaVideosTreinamento);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaNumeracaoMovimentos);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosContabeis);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaSaldoBancario);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PGaranteGatilhosSaldoCaixa);
  r.adiciona(TMomentoPasso::AposValidacao, 1, {}, false, PCriaObjetosCreditoFornecedor);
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
  r.adiciona(TMomentoPasso::Passos, 1, kPassoMateriaisAvulsos, true, PSemeiaMateriaisAvulsos);
  r.adiciona(TMomentoPasso::Passos, 5, kPassoCTe, true, PAtualizaCTe);
  r.adiciona(TMomentoPasso::Passos, 6, kPassoMDFe, true, PAtualizaMDFe);
  r.adiciona(TMomentoPasso::Passos, 7, kPassoBanco2304, true, PAtualizaBanco2304);
  r.adiciona(TMomentoPasso::Passos, 8, kPassoBanco2308, true, PAtualizaBanco2308);
  r.adiciona(TMomentoPasso::Passos, 9, kPassoBanco2309, true, PAtualizaBanco2309);
  r.adiciona(TMomentoPasso::Passos, 10, kPassoTextoNaoCobrancaFcp, true, PAtualizaTextoNaoCobrancaFcp);
  r.adiciona(TMomentoPasso::Passos, 11, kPassoConciliacao, true, PAtualizaConciliacao);
  r.adiciona(TMomentoPasso::Passos, 12, kPassoTriggerLoteMovBaixa, true, PAtualizaTriggerLoteMovBaixa);
  r.adiciona(TMomentoPasso::Passos, 13, kPassoNegativacao, true, PAtualizaNegativacao);
  for (const TCorrecaoRelease24& c : FCorrecoesRelease24())
    r.adiciona(TMomentoPasso::Passos, c.linha, c.nome, true, c.rotina);
  r.adiciona(TMomentoPasso::Passos, 27, kPassoTriggersLotes, true, PAtualizaTriggersLotes);
  r.adiciona(TMomentoPasso::Passos, 33, kPassoCarteiraDigital, true, PAtualizaCarteiraDigital);
  r.adiciona(TMomentoPasso::Passos, 34, kPassoConsideraQtdReservadaInv, true, PAtualizaConsideraQtdReservadaInv);
  r.adiciona(TMomentoPasso::Passos, 40, kPassoTriggersLotesMovBaixa, true, PAtualizaTriggersLotes);
  r.adiciona(TMomentoPasso::Finais, 0.5, {}, false, PAtualizaProcEstoqueLocalSeUsado);
  r.adiciona(TMomentoPasso::Passos, 1, kPassoNovaNfce, true, PPassoNovaNfce);
  r.adiciona(TMomentoPasso::Passos, 2, kPasso2206B, true, PPasso2206B);
  r.adiciona(TMomentoPasso::Passos, 3, kPasso2208, true, PPasso2208);
  r.adiciona(TMomentoPasso::Passos, 4, kPasso2212, true, PPasso2212);
  r.adiciona(TMomentoPasso::Passos, 28, kPassoQuantidadeProduzida, true, PPassoQuantidadeProduzida);
  r.adiciona(TMomentoPasso::Passos, 29, kPassoFreteDav, true, PPassoFreteDav);
  r.adiciona(TMomentoPasso::Passos, 30, kPassoCodigosIpm, true, PPassoCodigosIpm);
  r.adiciona(TMomentoPasso::Passos, 31, kPassoParaNfseWs, true, PPassoParaNfseWs);
  r.adiciona(TMomentoPasso::Finais, 1, {}, false, PSemeiaLinhasIniciaisAtualizacao);
  r.adiciona(TMomentoPasso::Finais, 2, {}, false, PAtualizaAcessoRelatorios);
}
