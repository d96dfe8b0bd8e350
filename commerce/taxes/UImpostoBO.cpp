/*
 * Estimates a product's ICMS for a state and supplies the rates around it: interstate rate,
 * destination share by date and FCP. SimularICMS drives the work: it makes sure the three
 * parameter records are present, loads the product through TItemBO, asks TPerfilImpostoController
 * for a tax profile and takes the rate from the profile's state rows, or else from the product,
 * the state and the parameters. The records live in the shared instance, so a change in their
 * tables is seen after destruirInstancia and a new getInstancia. The static helpers use no
 * instance state and need no prior call.
 */
#include "commerce/taxes/UImpostoBO.h"
#include "commerce/products/UProduto.h"
#include "commerce/taxes/UItemBO.h"
#include "commerce/taxes/UPerfilImpostoController.h"
#include "commerce/taxes/UPerfilimposto.h"
#include "commerce/taxes/UPerfilimpostoDAO.h"
#include "commerce/taxes/URegioesUtil.h"
#include "core/base/UExcecao.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UEstados.h"
#include "core/sessao/UEstadosDao.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UParacad.h"
#include "params/UParacadDao.h"
#include "params/UParafat.h"
#include "params/UParafatDao.h"
#include "params/UParanf.h"
#include "params/UParanfDao.h"
#include <QDate>

namespace {
std::unique_ptr<TImpostoBO>& instanciaImpostoBO()
{
  // Owned by this local static until destruirInstancia resets it or the program ends; pointers
  // handed out by getInstancia dangle after that reset.
  static std::unique_ptr<TImpostoBO> instancia;
  return instancia;
}

// Turns a record that is still null after lerParametros into an EErro naming its table, so
// SimularICMS can dereference all three records afterwards.
template <typename T> void exigirRegistroImpostoBO(const std::unique_ptr<T>& registro, const char* tabela)
{
  if (!registro)
    throw EErro(QString::fromUtf8("Parâmetros não cadastrados na tabela %1.").arg(QString::fromLatin1(tabela)));
}
} // namespace

TImpostoBO::TImpostoBO(TConexaoBanco* conexao) : FConexao(conexao) {}
// Defined here because the unique_ptr members need the complete parameter classes to delete them,
// and the header has just forward declarations.
TImpostoBO::~TImpostoBO() = default;

TImpostoBO* TImpostoBO::getInstancia(TConexaoBanco* conexao, const QString& codEmpresa)
{
  auto& instancia = instanciaImpostoBO();
  // Both arguments matter to the creating call alone; later calls get the existing instance with
  // its first connection. CarregarParametros catches EErro, so the instance stays in place even
  // when that load fails.
  if (!instancia) {
    instancia.reset(new TImpostoBO(conexao));
    instancia->CarregarParametros(codEmpresa);
  }
  return instancia.get();
}

void TImpostoBO::destruirInstancia() { instanciaImpostoBO().reset(); }

void TImpostoBO::lerParametros()
{
  // Each record is tested by itself, so those already read survive an error in a later one, and
  // the next call resumes with what is still null.
  if (!FParacad) FParacad = TParacadDao(FConexao).Buscar();
  if (!FParanf) FParanf = TParanfDao(FConexao).Buscar();
  if (!FParafat) FParafat = TParafatDao(FConexao).Buscar();
}

void TImpostoBO::CarregarParametros(const QString&)
{
  try {
    lerParametros();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro ao carregar os dados:\rMotivo: ") + e.mensagem());
  }
}

bool TImpostoBO::UFNaLista(const QString& uf, const QString& lista)
{
  // The blank test comes first because contains() is true for an empty string, which would place a
  // blank state in every list. The match is a case-sensitive substring search: "SP" is found in
  // "RJ,SP", "sp" is not.
  return !uf.trimmed().isEmpty() && lista.contains(uf.trimmed());
}

double TImpostoBO::PercentualPartilha(const QDateTime& data)
{
  const QDateTime quando = data.isValid() ? data : QDateTime::currentDateTime();
  // The limits are tested in ascending order and are exclusive: 31/12/2016 23:59 gives 40,
  // 01/01/2017 00:00 already gives 60, and a date in June 2018 passes two tests and gives 80.
  if (quando < QDateTime(QDate(2017, 1, 1), QTime(0, 0))) return 40;
  if (quando < QDateTime(QDate(2018, 1, 1), QTime(0, 0))) return 60;
  if (quando < QDateTime(QDate(2019, 1, 1), QTime(0, 0))) return 80;
  return 100;
}

double TImpostoBO::AliquotaInterestadual(const QString& ufOrigem, const QString& ufDestino)
{
  // The origin is tested first, so BA to PE gives 12 although PE as a destination would give 7. SP
  // to BA falls to the second test and gives 7; SP to RJ passes both and gives 12. ES is grouped
  // with the North, Northeast and Center-West here, apart from its Southeast region.
  if (TRegioesUtil::EhNorte(ufOrigem) || TRegioesUtil::EhNordeste(ufOrigem) || TRegioesUtil::EhCentroOeste(ufOrigem) ||
      ufOrigem == QLatin1String("ES"))
    return 12;
  if (TRegioesUtil::EhNorte(ufDestino) || TRegioesUtil::EhNordeste(ufDestino) || TRegioesUtil::EhCentroOeste(ufDestino) ||
      ufDestino == QLatin1String("ES"))
    return 7;
  return 12;
}

double TImpostoBO::AliquotaFCP(const QString& uf)
{
  return TAliquotaFCPDao(FConexao)
    .buscarCampo(QStringLiteral("UF = :PUF"), QStringLiteral("ALIQUOTA"), 0.0, {{QStringLiteral("PUF"), uf}})
    .toDouble();
}

double TImpostoBO::SimularICMS(const QString& codProd, const QString& uf, const QString& ufFCP, double valorLiquido,
                               double valorBruto, const QString& codOper, const QString& segmento)
{
  try {
    // Returns before the parameters are read, so a blank product code gives 0 even where a
    // parameter record is absent.
    if (codProd.trimmed().isEmpty()) return 0;
    // A load that failed at the creation is tried again here.
    lerParametros();
    exigirRegistroImpostoBO(FParacad, "PARACAD");
    exigirRegistroImpostoBO(FParanf, "PARANF");
    exigirRegistroImpostoBO(FParafat, "PARAFAT");

    // "S" in this parameter selects the net value as the base; with other contents the gross value
    // is used.
    const double base = FParanf->GetDescabateicms() == QLatin1String("S") ? valorLiquido : valorBruto;
    const QString codEmpresa = TSessao::get()->getFilialLogada()->GetCodempresa();
    // The flags are positional: somenteCodigo false, carregarDetalhe true, then dadosBasicos,
    // ignorarCodProd and somenteCadastrado false.
    const auto produto =
      TItemBO::getInstancia(FConexao, codEmpresa)->BuscarProduto(codProd, codEmpresa, false, true, false, false, false);
    if (!produto) return 0;

    double aliquota = 0;
    double aliquotaFCP = 0;
    // The profile is searched with the code and fiscal classification of the product found, not
    // with the codProd received.
    const auto perfil = TPerfilImpostoController::getInstancia()->BuscarPerfilImposto(
      produto->GetCodprod(), codEmpresa, codOper, produto->GetCodclasfis(), segmento);
    // A profile with state rows decides alone: when none of them is for uf, both rates stay 0 and
    // the product and state rates below are not consulted, leaving the general default rate at the
    // end.
    if (perfil && perfil->TributacaoUF) {
      for (int i = 0; i < perfil->TributacaoUF->Count(); ++i) {
        const auto* linha = perfil->TributacaoUF->Items(i);
        // The loop has no early exit, so with several rows for the same state the last one counts.
        if (linha->GetUf() == uf) {
          aliquota = linha->GetAliqicms();
          aliquotaFCP = linha->GetAliqfcp();
        }
      }
    } else {
      if (uf.trimmed().isEmpty()) return 0;
      // With "N" the product's first rate serves for all states. Otherwise the state is looked up
      // and its region chooses among the four rates; a state that is not found leaves the rate at
      // 0.
      if (FParacad->GetIcmsporregiao() == QLatin1String("N")) {
        aliquota = produto->GetAliqicmsreg00();
      } else if (const auto estado = TEstadosDao(FConexao).BuscaEstado(uf)) {
        // The two arrays run in parallel: a state listed in regioes[2] takes aliquotas[2]. The
        // first list containing it wins.
        const QString regioes[] = {FParafat->GetRegiao00(), FParafat->GetRegiao01(), FParafat->GetRegiao02(),
                                   FParafat->GetRegiao03()};
        const double aliquotas[] = {produto->GetAliqicmsreg00(), produto->GetAliqicmsreg01(),
                                    produto->GetAliqicmsreg02(), produto->GetAliqicmsreg03()};
        for (int i = 0; i < 4; ++i) {
          if (UFNaLista(estado->GetEstado(), regioes[i])) {
            aliquota = aliquotas[i];
            break;
          }
        }
        // Reached both when no list has the state and when the product's rate for its region is 0;
        // the state's own rate then applies.
        if (aliquota == 0) aliquota = estado->GetAliqicm();
      }
      // The FCP may belong to another state than the ICMS; without ufFCP it follows uf.
      aliquotaFCP = AliquotaFCP(ufFCP.trimmed().isEmpty() ? uf : ufFCP);
    }

    // The FCP is added to the ICMS rate on the same base: 1000 at 18 plus 2 gives 200. If the rate
    // is 0, the default rate of PARACAD takes its place, and with no default the result is 0 even
    // when an FCP rate was found.
    if (aliquota > 0) return base * (aliquota + aliquotaFCP) / 100;
    if (FParacad->GetIcmspadrao() > 0) return base * (FParacad->GetIcmspadrao() + aliquotaFCP) / 100;
    return 0;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Houve um erro ao simular o ICMS do produto.\r") + e.mensagem());
  }
}
