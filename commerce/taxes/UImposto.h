#pragma once
// The taxes of one invoice item as plain values: the purchase entry, the
// materials windows and the NF-e generation fill and read them by name.
// Nothing here computes, rounds or validates; every number starts at 0, every
// text empty and every flag off, but the relief reason of the ICMS (9).
#include "core/base/UObjeto.h"
#include <QDateTime>
#include <QString>
#include <memory>

// Rate, base and value: what every tax of an item has.
class TTributoItem : public TObjeto {
public:
  double Aliquota = 0;
  double Base = 0;
  double Valor = 0;
};

// Service tax (ISS).
class TISS : public TTributoItem {
  ORV_CLASSE(TISS)
public:
  double AliqCredito = 0;
  double ValorCredito = 0;
  double VlrDeducaoBase = 0;
  QString CodListaServico;
  QString CodAtividade;
};

// CSLL withheld.
class TCSLL : public TTributoItem {
  ORV_CLASSE(TCSLL)
};

// Income tax withheld (IRRF).
class TIRRF : public TTributoItem {
  ORV_CLASSE(TIRRF)
};

// Social security withheld (INSS).
class TINSS : public TTributoItem {
  ORV_CLASSE(TINSS)
};

// PIS and COFINS have the same shape.
class TContribuicaoItem : public TTributoItem {
public:
  QString CST;
  bool ST = false; // charged by substitution
  bool ExcluiuICMSBase = false;
};

// PIS.
class TPIS : public TContribuicaoItem {
  ORV_CLASSE(TPIS)
};

// COFINS.
class TCOFINS : public TContribuicaoItem {
  ORV_CLASSE(TCOFINS)
};

// IPI.
class TIPI : public TObjeto {
  ORV_CLASSE(TIPI)
public:
  QString CST;
  QString CodEnq;
  double Aliquota = 0;
  double Base = 0;
  double Valor = 0;
  int IPIPorValor = 0;
  bool NaoDestacaIPI = false;
  double IPIDevolucao = 0;
};

// Import tax (II).
class TII : public TObjeto {
  ORV_CLASSE(TII)
public:
  double Valor = 0;
  double AFRMM = 0;
  double DespAdu = 0;
  double Siscomex = 0;
  double Base = 0;
};

// Approximate tax burden of the item.
class TTribAproximados : public TObjeto {
  ORV_CLASSE(TTribAproximados)
public:
  QString Fonte;
  double TributoFederal = 0;
  double TributoEstadual = 0;
  double TributoMunicipal = 0;
  QDateTime VigenciaInicio;
  QDateTime VigenciaFim;
  QString ChaveIBPT;
};

// One share of the poverty fund (FCP); the last three for returns.
class TFCP : public TObjeto {
  ORV_CLASSE(TFCP)
public:
  double Base = 0;
  double BasePerc = 0;
  double Aliquota = 0;
  double Valor = 0;
  double BaseDevol = 0;
  double AliquotaDevol = 0;
  double ValorDevol = 0;
};

// ICMS of the item, with its three FCP shares (each made by the constructor).
class TICMS : public TObjeto {
  ORV_CLASSE(TICMS)
public:
  TICMS();
  double Aliquota = 0;
  double Base = 0;
  double Valor = 0;
  double BasePerc = 0;
  QString CST;
  QString CSOSN;
  QString MensagemTrib;
  double Frete = 0;
  double FreteAutonomo = 0;
  double BaseFreteAutonomo = 0;
  double AliquotaAprovCreditoICMS = 0;
  double BaseAprovCreditoICMS = 0;
  double VlrAprovCreditoICMS = 0;
  double AliquotaICMSST = 0;
  double AliquotaICMSSTOrigem = 0;
  double BaseICMSST = 0;
  double BasePercICMSST = 0;
  double PercMVAICMSST = 0;
  double ValorICMSST = 0;
  double PercReducaoBaseST = 0;
  QString CodAntecipacaoST;
  double AliquotaICMSSTFora = 0;
  double BasePercICMSSTFora = 0;
  double BaseVlrICMSSTFora = 0;
  double BaseICMSSTFora = 0;
  double ValorICMSSTFora = 0;
  double PercMVAICMSSTFora = 0;
  QString CodAntecipacaoSTFora;
  double PercReducaoBase = 0;
  double ValorICMSReducao = 0;
  double BaseICMSReducao = 0;
  double AliqIcmsUfDest = 0;
  double AliqIcmsInter = 0;
  double AliqIcmsOpInterestadual = 0;
  double VlrIcmsUfDest = 0;
  double VlrIcmsUfOrig = 0;
  double AliqFCPUFDest = 0;
  double AliqFCPUFOrig = 0;
  double VlrFCPUFDest = 0;
  double VlrFCPUFOrig = 0;
  bool NaoGeraCreditoICMS = false;
  double BaseDest = 0;
  double ValorICMSDesonerado = 0;
  int IcmsDesonerado = 0;
  int MotivoDesoneracao = 9;
  double VlrBaseICMSOPAnterior = 0;
  double AliquotaICMSOPAnterior = 0;
  double VlrICMSOPAnterior = 0;
  double VlrBaseICMSSTAnterior = 0;
  double AliquotaICMSSTAnterior = 0;
  double VlrICMSSTAnterior = 0;
  double VlrBaseFCPSTAnterior = 0;
  double AliquotaFCPSTAnterior = 0;
  double VlrFCPSTAnterior = 0;
  double PercDiferimento = 0;
  double VlrICMSDiferido = 0;
  std::unique_ptr<TFCP> FCP;
  std::unique_ptr<TFCP> FCPST;
  std::unique_ptr<TFCP> FCPSTFora;
  double ValorBCSTRetido = 0;
  double AliquotaSuportadaConsFinal = 0;
  double ValorICMSSTRetido = 0;
  double ValorICMSSubstituto = 0;
  double ValorBCSTDestino = 0;
  double ValorICMSSTDestino = 0;
  QString CodigoBeneficio;
  double PercReducaoBaseICMSEfetivo = 0;
  double ValorBCICMSEfetivo = 0;
  double AliquotaICMSEfetivo = 0;
  double ValorICMSEfetivo = 0;
  bool FaturamentoDiretoVeiculos = false;
  double BCMonoRet = 0;
  double AdRemICMSRet = 0;
  double ICMSMonoRet = 0;
};

// The taxes of one invoice item. The constructor makes one part of each tax;
// the parts belong to the aggregate. The import tax is made empty on the
// first read after it was set to none, and that one is kept.
class TImposto : public TObjeto {
  ORV_CLASSE(TImposto)
public:
  TImposto();

  QString CFOP;
  QString NCM;
  std::unique_ptr<TISS> ISS;
  std::unique_ptr<TCSLL> CSLL;
  std::unique_ptr<TIRRF> IRRF;
  std::unique_ptr<TPIS> PIS;
  std::unique_ptr<TCOFINS> COFINS;
  std::unique_ptr<TINSS> INSS;
  std::unique_ptr<TIPI> IPI;
  std::unique_ptr<TICMS> ICMS;
  std::unique_ptr<TTribAproximados> TributosAproximados;

  TII* GetII();
  // Replaces the held import tax (none is allowed).
  void SetII(std::unique_ptr<TII> ii) { FII = std::move(ii); }

private:
  std::unique_ptr<TII> FII;
};
