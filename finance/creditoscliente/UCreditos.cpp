/*
 * Builds, clears and registers the customer credit record. A new credit starts in the state Limpar
 * leaves, so construction and reuse share one set of blank values. The registration at the end
 * ties property names to members, and the credit DAO picks its columns by those names. The branch
 * is not among them and has to be handed in through SetFilial.
 */
#include "finance/creditoscliente/UCreditos.h"
#include "core/sessao/UFiliais.h"

TCreditos::TCreditos() { Limpar(); }
TCreditos::~TCreditos() = default;

// Takes a share in the branch, replacing the previous one; a null pointer leaves the credit with
// no branch.
void TCreditos::SetFilial(std::shared_ptr<TFiliais> filial) { FFilial = std::move(filial); }

void TCreditos::Limpar()
{
  // Gives up only this record's share: the branch object lives on while another record holds it.
  FFilial.reset();
  FTipodocumento.clear();
  FDocumento.clear();
  FCodcliente.clear();
  FTiporegistro.clear();
  FTipodocumentobaixa.clear();
  FDocumentobaixa.clear();
  FDatamovimento = QDateTime();
  FValormovimento = 0;
  FValoraproveitado = 0;
  FUsualteracao.clear();
  FUsuarioinc.clear();
  FDatahorainc = QDateTime();
  FFormorigemregistro.clear();
  FNumvalecompras.clear();
  FValidade = QDateTime();
  FValorreservado = 0;
  IdFechamentoCaixa = 0;
  Codturno.clear();
  ValorReservadoPedido = 0;
}

// ValorReservadoPedido is registered here but left out of the DAO's column list, so loading a
// credit does not fill it.
ORV_REGISTRA(TCreditos, orv::prop("Tipodocumento", &TCreditos::FTipodocumento),
             orv::prop("Documento", &TCreditos::FDocumento), orv::prop("Codcliente", &TCreditos::FCodcliente),
             orv::prop("Tiporegistro", &TCreditos::FTiporegistro),
             orv::prop("Tipodocumentobaixa", &TCreditos::FTipodocumentobaixa),
             orv::prop("Documentobaixa", &TCreditos::FDocumentobaixa),
             orv::prop("Datamovimento", &TCreditos::FDatamovimento),
             orv::prop("Valormovimento", &TCreditos::FValormovimento),
             orv::prop("Valoraproveitado", &TCreditos::FValoraproveitado),
             orv::prop("Usualteracao", &TCreditos::FUsualteracao), orv::prop("Usuarioinc", &TCreditos::FUsuarioinc),
             orv::prop("Datahorainc", &TCreditos::FDatahorainc),
             orv::prop("Formorigemregistro", &TCreditos::FFormorigemregistro),
             orv::prop("Numvalecompras", &TCreditos::FNumvalecompras), orv::prop("Validade", &TCreditos::FValidade),
             orv::prop("Valorreservado", &TCreditos::FValorreservado),
             orv::prop("IdFechamentoCaixa", &TCreditos::IdFechamentoCaixa),
             orv::prop("Codturno", &TCreditos::Codturno),
             orv::prop("ValorReservadoPedido", &TCreditos::ValorReservadoPedido),
             orv::prop("CodEmpresaOrigem", &TCreditos::FCodEmpresaOrigem))
