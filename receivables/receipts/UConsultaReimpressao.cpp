#include "receivables/receipts/UConsultaReimpressao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UClienteDao.h"
#include "finance/receber/UDocurec.h"
#include "finance/receber/UDocurecDao.h"
#include "finance/receber/UMovirec.h"
#include "params/UForpgto.h"
#include "receivables/receipts/ULiqvalori.h"
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

double crQuatroCasas(double v) { return std::round(v * 10000.0) / 10000.0; }

// An absent date of a record reads as the zero date: none here.
QDate crData(const QDateTime& d) { return d.isValid() && d.date().year() > 1899 ? d.date() : QDate(); }

// The order of the listing: by the kind's liquidation number, then by movement.
bool crAntes(TTipoLiquidacaoRec tipo, const TMovirec* a, const TMovirec* b)
{
  switch (tipo) {
  case TTipoLiquidacaoRec::Lote:
    return std::tuple(a->GetOrdemliqreceber(), a->GetNumord()) < std::tuple(b->GetOrdemliqreceber(), b->GetNumord());
  case TTipoLiquidacaoRec::PorValor:
    return std::tuple(a->GetCodliqvalor(), a->GetNumord()) < std::tuple(b->GetCodliqvalor(), b->GetNumord());
  case TTipoLiquidacaoRec::Integrada:
    return std::tuple(a->GetCodliqintegrada(), a->GetNumord()) < std::tuple(b->GetCodliqintegrada(), b->GetNumord());
  default:
    return std::tuple(a->GetCoddocto(), a->GetDt_movimento(), a->GetNumord()) <
           std::tuple(b->GetCoddocto(), b->GetDt_movimento(), b->GetNumord());
  }
}

void crLigaDocumento(TConsulta& q, const QString& empresa, const TMovirec& m)
{
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(empresa);
  q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(m.GetCodcliente());
  q.ParamByName(QStringLiteral("TIPODOCTO")).setAsString(m.GetTipodocto());
  q.ParamByName(QStringLiteral("CODDOCTO")).setAsString(m.GetCoddocto());
}

} // namespace

int TLinhaReimpressao::numeroLiquidacao(TTipoLiquidacaoRec tipo) const
{
  switch (tipo) {
  case TTipoLiquidacaoRec::Lote: return OrdemLiqReceber;
  case TTipoLiquidacaoRec::PorValor: return CodLiqValor;
  case TTipoLiquidacaoRec::Integrada: return CodLiqIntegrada;
  default: return 0;
  }
}

TConsultaReimpressao::TConsultaReimpressao(TConexaoBanco* conexao) : FConexao(conexao) {}

bool TConsultaReimpressao::FDocumentoAgrupado(const QString& empresaLogin, const TMovirec& movimento)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM DOCURECFATURA WHERE CODEMPRESA = :CODEMPRESA AND CODCLIENTE = "
                          ":CODCLIENTE AND TIPODOCTO = :TIPODOCTO AND CODDOCTO = :CODDOCTO"));
  crLigaDocumento(q, empresaLogin, movimento);
  q.Open();
  return !q.IsEmpty();
}

double TConsultaReimpressao::FValorEmAbertoLiquidacao(const QString& empresaLogin, const TMovirec& movimento)
{
  // The last prorogation before the movement.
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 VALORMOV, NUMORD FROM MOVIREC WHERE CODEMPRESA = :CODEMPRESA AND "
                          "CODCLIENTE = :CODCLIENTE AND TIPODOCTO = :TIPODOCTO AND CODDOCTO = :CODDOCTO AND "
                          "TIPOMOV = '06' AND NUMORD < :NUMORD ORDER BY NUMORD DESC"));
  crLigaDocumento(q, empresaLogin, movimento);
  q.ParamByName(QStringLiteral("NUMORD")).setAsString(movimento.GetNumord());
  q.Open();
  if (q.IsEmpty()) return 0;
  double valor = q.Fields(0).AsFloat();
  const QString prorrogacao = q.Fields(1).AsString();
  if (valor <= 0) return valor;
  // Less what the liquidations in force between the two received.
  TConsulta s(FConexao);
  s.setSQL(QStringLiteral("SELECT SUM(JUROSMULTA + VALORMOV - VALORDESC) FROM MOVIREC WHERE CODEMPRESA = :CODEMPRESA "
                          "AND CODCLIENTE = :CODCLIENTE AND TIPODOCTO = :TIPODOCTO AND CODDOCTO = :CODDOCTO AND "
                          "TIPOMOV IN ('04','05') AND ESTORNADO = 'N' AND NUMORD > :DE AND NUMORD < :ATE"));
  crLigaDocumento(s, empresaLogin, movimento);
  s.ParamByName(QStringLiteral("DE")).setAsString(prorrogacao);
  s.ParamByName(QStringLiteral("ATE")).setAsString(movimento.GetNumord());
  s.Open();
  if (!s.IsEmpty()) valor -= s.Fields(0).AsFloat();
  return valor;
}

TResultadoReimpressao TConsultaReimpressao::Listar(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo,
                                                   const QString& empresaLogin, const TProgressoReimpressao& progresso)
{
  // The reads of a search share one transaction (read committed, as each
  // would have on its own) when the caller holds none: a statement of its own
  // costs a start and a commit each, several per movement.
  const bool propria = FConexao && !FConexao->emTransacao();
  if (propria) FConexao->iniciarTransacao();
  try {
    TResultadoReimpressao r = FListar(filtro, tipo, empresaLogin, progresso);
    if (propria) FConexao->confirmar();
    return r;
  } catch (...) {
    if (propria && FConexao->emTransacao()) {
      try {
        FConexao->cancelar();
      } catch (const EErro&) {
      }
    }
    throw;
  }
}

TResultadoReimpressao TConsultaReimpressao::FListar(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo,
                                                    const QString& empresaLogin, const TProgressoReimpressao& progresso)
{
  TMovirecDao movimentos(FConexao);
  const std::unique_ptr<TColMovirec> lista = movimentos.ListarLiquidacoes(filtro, tipo);
  if (!lista || lista->Count() == 0)
    throw EErro(QStringLiteral("Nenhuma liquidação encontrada com os dados informados."));
  std::vector<const TMovirec*> ordem;
  ordem.reserve(size_t(lista->Count()));
  for (int i = 0; i < lista->Count(); ++i) ordem.push_back(lista->GetItem(i));
  std::stable_sort(ordem.begin(), ordem.end(),
                   [tipo](const TMovirec* a, const TMovirec* b) { return crAntes(tipo, a, b); });
  if (progresso.aoMaximo) progresso.aoMaximo(int(ordem.size()));
  // A customer is read once per search, for its documents and its rows alike:
  // most have several liquidations.
  TClientesLidos clientes(FConexao);
  TDocurecDao documentos(FConexao);
  documentos.setClientesLidos(&clientes);
  TLiqvaloriDao porValor(FConexao);
  TResultadoReimpressao r;
  for (const TMovirec* m : ordem) {
    if (progresso.aoPasso) progresso.aoPasso();
    if (FDocumentoAgrupado(empresaLogin, *m)) {
      r.ParouEmAgrupado = true;
      break;
    }
    const std::unique_ptr<TDocurec> documento =
      documentos.BuscarPorChave(m->GetCodempresa(), m->GetCodcliente(), m->GetTipodocto(), m->GetCoddocto());
    // A movement whose document is gone is passed over.
    if (!documento) continue;
    TLinhaReimpressao l;
    l.CodEmpresa = m->GetCodempresa().trimmed();
    l.OrdemLiqReceber = m->GetOrdemliqreceber();
    l.CodLiqValor = m->GetCodliqvalor();
    l.CodLiqIntegrada = m->GetCodliqintegrada();
    l.CodDocto = m->GetCoddocto().trimmed();
    l.TipoDocto = m->GetTipodocto().trimmed();
    l.TipoMov = m->GetTipomov().trimmed();
    l.NumOrd = m->GetNumord().trimmed();
    l.CodCliente = m->GetCodcliente().trimmed();
    if (const std::shared_ptr<TCliente> cliente = clientes.Buscar(m->GetCodcliente())) {
      l.NomeCliente = cliente->GetNome().trimmed();
      l.CpfCnpj = cliente->GetCgccpf().trimmed();
    }
    l.ValorMov = m->GetValormov();
    l.JurosMulta = m->GetJurosmulta();
    l.ValorDesc = m->GetValordesc();
    l.DtMovimento = crData(m->GetDt_movimento());
    l.DtVencimento = crData(m->GetDt_vencimento());
    l.ValorDocto = documento->GetValordocto();
    l.DtEmissao = crData(documento->GetDt_emissao());
    if (tipo == TTipoLiquidacaoRec::PorValor) {
      const std::unique_ptr<TLiqvalori> parte = porValor.BuscarPorChave(
        m->GetCoddocto(), m->GetCodempresa(), m->GetTipodocto(), m->GetCodliqvalor(), m->GetCodcliente());
      const double vlrDocto = parte ? parte->GetVlrdocto() : 0, vlrPago = parte ? parte->GetVlrpago() : 0;
      l.ValorCorrigido = l.JurosMulta + vlrDocto;
      l.ValorAberto = l.JurosMulta + vlrDocto - vlrPago;
    }
    const double prorrogado = crQuatroCasas(FValorEmAbertoLiquidacao(empresaLogin, *m));
    if (prorrogado > 0) {
      l.ValorEmAbertoLiq = prorrogado;
    } else {
      const double anterior = movimentos.BuscarSaldoAnterior(*m);
      l.ValorEmAbertoLiq = anterior > 0 ? anterior : l.ValorDocto;
    }
    if (m->GetCodformapgto().trimmed().isEmpty()) l.FormaPgto = QStringLiteral("VC");
    else if (m->GetForpgto()) l.FormaPgto = m->GetForpgto()->GetDescforma().trimmed();
    r.Linhas.push_back(std::move(l));
  }
  return r;
}
