// What the assembly reads for the items before det: the import declaration
// of an import invoice and whether the items carry a service.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "commerce/invoices/UInfoImportacaoNFE.h"
#include "core/bd/UFuncoesBanco.h"

bool TClassGerarXmlNfe::FDevolucaoVenda(TConexaoBanco* conexao, const QString& codOper)
{
  return nfe::texto(conexao, QStringLiteral("SELECT DEVVENDA FROM CDOPERC WHERE CODOPER = :PCODOPER"),
                    {{QStringLiteral("PCODOPER"), codOper}}) == QLatin1String("S");
}

std::unique_ptr<TInfoImportacaoNFE> TClassGerarXmlNfe::FInfoImportacao(TConexaoBanco* conexao, TContextoNFe& contexto,
                                                                       const QString& codEmpresa, const QString& numNf,
                                                                       const QString& serie,
                                                                       const QString& numNfComplementada,
                                                                       const QString& serieComplementada)
{
  const nfe::TValores nota = {{QStringLiteral("PCODEMPRESA"), codEmpresa},
                              {QStringLiteral("PNUMNF"), numNf},
                              {QStringLiteral("PSERIE"), serie}};
  // 1. an entry by own document, or an import complement
  TConsulta cab(conexao);
  nfe::abrir(cab,
             QStringLiteral("SELECT NFSAIDC.CODCLIENTE, NFSAIDC.NOP, NFSAIDC.NOP2, NFSAIDC.CODOPER FROM NFSAIDC "
                            "INNER JOIN CDOPERC ON CDOPERC.CODOPER = NFSAIDC.CODOPER "
                            "WHERE NFSAIDC.CODEMPRESA = :PCODEMPRESA AND NFSAIDC.NUMNF = :PNUMNF AND "
                            "NFSAIDC.SERIE = :PSERIE AND (CDOPERC.TPOPERACAO = 'A' OR "
                            "(CDOPERC.TPOPERACAO = 'D' AND CDOPERC.NOTACOMPLEMENTOIMPORTACAO = 1))"),
             nota);
  if (cab.IsEmpty()) return nullptr;
  // 2. an import that is no sales return
  contexto.notaImportacao = FNatOperacaoImportacao(cab.Fields(1).AsString(), cab.Fields(2).AsString()) &&
                            !FDevolucaoVenda(conexao, cab.Fields(3).AsString());
  if (!contexto.notaImportacao) return nullptr;
  // 3. the declaration: the complemented invoice's when both its number and series are given
  const bool complemento = !numNfComplementada.trimmed().isEmpty() && !serieComplementada.trimmed().isEmpty();
  TConsulta di(conexao);
  nfe::abrir(di,
             QStringLiteral("SELECT NRODOCIMP, DTREGDI, DTDESEMBARACO, UFLOCEMBARQUE, NOMELOCEMBARQUE, VIATRANSP, AFRMM "
                            "FROM COMPLNFE WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE"),
             complemento ? nfe::TValores{{QStringLiteral("PCODEMPRESA"), codEmpresa},
                                         {QStringLiteral("PNUMNF"), numNfComplementada},
                                         {QStringLiteral("PSERIE"), serieComplementada}}
                         : nota);
  if (di.IsEmpty()) return nullptr;
  // 4. the declaration, with the customer as the exporter
  auto info = std::make_unique<TInfoImportacaoNFE>(cab.Fields(0).AsString());
  info->NroDocImp = di.Fields(0).AsString();
  info->DtRegDI = di.Fields(1).AsDateTime();
  info->DtDesembaraco = di.Fields(2).AsDateTime();
  info->UfLocEmbarque = di.Fields(3).AsString();
  info->NomeLocEmbarque = di.Fields(4).AsString();
  info->ViaTransp = di.Fields(5).AsInteger();
  info->AFRMM = di.Fields(6).AsFloat();
  // 5. one addition per item complement of this invoice (also for a complement);
  // the item's fees where the database already keeps them
  const bool taxasItem = nfe::existeNoEsquema(conexao, QStringLiteral("COMPLNFEI"), QStringLiteral("AFRMMITEM")) &&
                         nfe::existeNoEsquema(conexao, QStringLiteral("COMPLNFEI"), QStringLiteral("SISCOMEXITEM"));
  TConsulta adi(conexao);
  nfe::abrir(adi,
             QStringLiteral("SELECT CODPROD, CODFABRIC, VLRBCII, VLRDESPADU, VLRII, VLRIOF, VLRBCPISCOFINS, %1 "
                            "FROM COMPLNFEI WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE")
               .arg(taxasItem ? QStringLiteral("AFRMMITEM, SISCOMEXITEM")
                              : QStringLiteral("CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION)")),
             nota);
  for (adi.First(); !adi.Eof(); adi.Next()) {
    auto a = std::make_unique<TProdutoAdicao>();
    a->CodProd = adi.Fields(0).AsString();
    a->CodFabric = adi.Fields(1).AsString();
    a->VlrBCII = adi.Fields(2).AsFloat();
    a->VlrDespAdu = adi.Fields(3).AsFloat();
    a->VlrII = adi.Fields(4).AsFloat();
    a->VlrIOF = adi.Fields(5).AsFloat();
    a->VlrBCPisCofins = adi.Fields(6).AsFloat();
    a->AFRMMItem = adi.Fields(7).AsFloat();
    a->SiscomexItem = adi.Fields(8).AsFloat();
    info->AdicionarProduto(std::move(a));
  }
  return info;
}

bool TClassGerarXmlNfe::FPossuiServico(TConsulta& itens, [[maybe_unused]] const QString& codigoRegime)
{
  // The item builder writes ISSQN for a service product or an item with an
  // ISS rate under every tax regime, so the regime does not change the answer.
  bool servico = false;
  for (itens.First(); !itens.Eof() && !servico; itens.Next())
    servico = itens.FieldByName(QStringLiteral("TIPOPROD")).AsString().trimmed() == QLatin1String("S") ||
              itens.FieldByName(QStringLiteral("ALIQISS")).AsFloat() > 0;
  itens.First();
  return servico;
}
