// The taxes of an invoice item as values, the regions of the states, the
// interstate rate, the DIFAL share and the 3-decimal truncation of the
// entry ST: rules that need no database.
#include "commerce/invoices/UValorSTEntrada.h"
#include "commerce/taxes/UImposto.h"
#include "commerce/taxes/UImpostoBO.h"
#include "commerce/taxes/URegioesUtil.h"
#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QTime>

namespace {

// Returns a set, so the comparisons below are about which names a class publishes and not about
// their order.
QSet<QString> nomesPropriedades(const TClasse& classe)
{
  QSet<QString> nomes;
  for (const auto& p : classe.propriedades()) nomes.insert(p.nome);
  return nomes;
}

// The 27 states, each once. The interstate test pairs them all and relies on there being no
// repeats.
const QStringList kEstadosBrasil = {"PR", "SC", "RS", "MG", "SP", "RJ", "ES", "RR", "RO", "AP", "AM", "PA", "AC", "TO",
                                    "MA", "RN", "CE", "PI", "BA", "PB", "PE", "AL", "SE", "MT", "MS", "GO", "DF"};

} // namespace

TEST(ImpostosValores, IcmsPublicaAs74PropriedadesEComecaComMotivo9ETresFcpDistintos)
{
  // The pieces join into one string before the split, so each piece but the last must end in a
  // space; otherwise two names would merge into one. The count of 74 below catches that.
  const QStringList publicadas = QString(
    "Aliquota Base Valor BasePerc CST CSOSN MensagemTrib Frete FreteAutonomo BaseFreteAutonomo AliquotaAprovCreditoICMS "
    "BaseAprovCreditoICMS VlrAprovCreditoICMS AliquotaICMSST AliquotaICMSSTOrigem BaseICMSST BasePercICMSST PercMVAICMSST "
    "ValorICMSST PercReducaoBaseST CodAntecipacaoST AliquotaICMSSTFora BasePercICMSSTFora BaseVlrICMSSTFora BaseICMSSTFora "
    "ValorICMSSTFora PercMVAICMSSTFora CodAntecipacaoSTFora PercReducaoBase ValorICMSReducao BaseICMSReducao AliqIcmsUfDest "
    "AliqIcmsInter AliqIcmsOpInterestadual VlrIcmsUfDest VlrIcmsUfOrig AliqFCPUFDest AliqFCPUFOrig VlrFCPUFDest VlrFCPUFOrig "
    "NaoGeraCreditoICMS BaseDest ValorICMSDesonerado IcmsDesonerado MotivoDesoneracao VlrBaseICMSOPAnterior "
    "AliquotaICMSOPAnterior VlrICMSOPAnterior VlrBaseICMSSTAnterior AliquotaICMSSTAnterior VlrICMSSTAnterior "
    "VlrBaseFCPSTAnterior AliquotaFCPSTAnterior VlrFCPSTAnterior PercDiferimento VlrICMSDiferido FCP FCPST FCPSTFora "
    "ValorBCSTRetido AliquotaSuportadaConsFinal ValorICMSSTRetido ValorICMSSubstituto ValorBCSTDestino ValorICMSSTDestino "
    "CodigoBeneficio PercReducaoBaseICMSEfetivo ValorBCICMSEfetivo AliquotaICMSEfetivo ValorICMSEfetivo "
    "FaturamentoDiretoVeiculos BCMonoRet AdRemICMSRet ICMSMonoRet").split(' ');
  ASSERT_EQ(publicadas.size(), 74);
  EXPECT_EQ(nomesPropriedades(TICMS::classeEstatica()), QSet<QString>(publicadas.begin(), publicadas.end()));

  TICMS icms;
  // A new ICMS is not simply filled with zeros: the reason starts at 9 while the amount relieved
  // starts at 0.
  EXPECT_EQ(icms.MotivoDesoneracao, 9);
  EXPECT_EQ(icms.IcmsDesonerado, 0);
  EXPECT_EQ(icms.Aliquota, 0);
  EXPECT_TRUE(icms.CST.isEmpty());
  EXPECT_FALSE(icms.NaoGeraCreditoICMS);
  const TFCP* partes[] = {icms.FCP.get(), icms.FCPST.get(), icms.FCPSTFora.get()};
  for (const TFCP* fcp : partes) {
    ASSERT_NE(fcp, nullptr);
    // The seven fields are added up so that one comparison covers the starting zeros of the whole
    // part.
    EXPECT_EQ(fcp->Base + fcp->BasePerc + fcp->Aliquota + fcp->Valor + fcp->BaseDevol + fcp->AliquotaDevol + fcp->ValorDevol, 0);
  }
  // The three FCP parts have the same type, so they are compared as pointers: were two of them one
  // object, writing the FCP of the ST would also change the other.
  EXPECT_NE(partes[0], partes[1]);
  EXPECT_NE(partes[1], partes[2]);
  EXPECT_NE(partes[0], partes[2]);
  // The FCP parts are published as objects that the property reads give back.
  const TPropriedade* fcpst = TICMS::classeEstatica().propriedade("FCPST");
  ASSERT_NE(fcpst, nullptr);
  EXPECT_EQ(fcpst->tipo, TTipoPropriedade::Objeto);
  // Compares addresses, so the read by name must give the live part of this object and not a copy
  // with equal values.
  EXPECT_EQ(fcpst->lerObjeto(icms), partes[1]);
}

TEST(ImpostosValores, AgregadoTemUmaParteDeCadaImpostoEOIIFeitoNaLeitura)
{
  EXPECT_EQ(nomesPropriedades(TImposto::classeEstatica()),
            (QSet<QString>{"CFOP", "NCM", "ISS", "CSLL", "IRRF", "PIS", "COFINS", "INSS", "IPI", "ICMS", "II",
                           "TributosAproximados"}));
  // The shapes of the parts, as the writers read them by name.
  EXPECT_EQ(nomesPropriedades(TPIS::classeEstatica()),
            (QSet<QString>{"Aliquota", "Base", "Valor", "CST", "ST", "ExcluiuICMSBase"}));
  // PIS and COFINS must publish the same names. The PIS set is spelled out just above, so a
  // property added to only one of them fails here.
  EXPECT_EQ(nomesPropriedades(TCOFINS::classeEstatica()), nomesPropriedades(TPIS::classeEstatica()));
  EXPECT_EQ(nomesPropriedades(TII::classeEstatica()), (QSet<QString>{"Valor", "AFRMM", "DespAdu", "Siscomex", "Base"}));
  EXPECT_EQ(nomesPropriedades(TIPI::classeEstatica()),
            (QSet<QString>{"CST", "CodEnq", "Aliquota", "Base", "Valor", "IPIPorValor", "NaoDestacaIPI", "IPIDevolucao"}));
  EXPECT_EQ(nomesPropriedades(TISS::classeEstatica()),
            (QSet<QString>{"Aliquota", "Base", "Valor", "AliqCredito", "ValorCredito", "VlrDeducaoBase", "CodListaServico",
                           "CodAtividade"}));
  EXPECT_EQ(nomesPropriedades(TTribAproximados::classeEstatica()),
            (QSet<QString>{"Fonte", "TributoFederal", "TributoEstadual", "TributoMunicipal", "VigenciaInicio",
                           "VigenciaFim", "ChaveIBPT"}));

  TImposto imposto;
  // II is not in this list because it is obtained through GetII, which is checked on its own
  // below. The other tax parts must exist as soon as the aggregate does.
  for (const TObjeto* parte : std::initializer_list<const TObjeto*>{imposto.ISS.get(), imposto.CSLL.get(),
                                                                    imposto.IRRF.get(), imposto.PIS.get(),
                                                                    imposto.COFINS.get(), imposto.INSS.get(),
                                                                    imposto.IPI.get(), imposto.ICMS.get(),
                                                                    imposto.TributosAproximados.get()})
    EXPECT_NE(parte, nullptr);
  EXPECT_EQ(imposto.ICMS->MotivoDesoneracao, 9);

  // The first read creates the II and the aggregate keeps it, so the second read has to return the
  // same pointer.
  TII* primeiro = imposto.GetII();
  ASSERT_NE(primeiro, nullptr);
  // Marks this object. After SetII(nullptr), a Valor of 0 proves that a new one was made;
  // comparing with the old pointer would prove little, since a freed address can be handed out
  // again.
  primeiro->Valor = 12.5;
  EXPECT_EQ(imposto.GetII(), primeiro);

  imposto.SetII(nullptr);
  TII* novo = imposto.GetII();
  ASSERT_NE(novo, nullptr);
  EXPECT_EQ(novo->Valor, 0);
  EXPECT_EQ(imposto.GetII(), novo);
  // Read by name, the same.
  imposto.SetII(nullptr);
  const TPropriedade* ii = TImposto::classeEstatica().propriedade("II");
  ASSERT_NE(ii, nullptr);
  // The II was just cleared, so reading it by name has to create it as well, and GetII must then
  // return that same object instead of making another.
  TObjeto* lido = ii->lerObjeto(imposto);
  ASSERT_NE(lido, nullptr);
  EXPECT_EQ(lido, imposto.GetII());
}

TEST(ImpostosValores, RegiaoDeCadaEstado)
{
  // Each row holds the states of one region and its number. XX, which is no state, also expects 0,
  // the number of the South.
  const struct {
    const char* estados;
    int regiao;
  } casos[] = {
    {"PR SC RS", 0}, {"MG SP RJ ES", 1}, {"RR RO AP AM PA AC TO", 2}, {"MA RN CE PI BA PB PE AL SE", 3}, {"MT MS GO DF", 4},
    {"XX", 0}, {"", 0},
  };
  int vistos = 0;
  for (const auto& c : casos) {
    for (const QString& uf : QString(c.estados).split(' ', Qt::SkipEmptyParts)) {
      EXPECT_EQ(TRegioesUtil::RegiaoUF(uf), c.regiao) << uf.toStdString();
      // Lower case must give the same region as upper case.
      EXPECT_EQ(TRegioesUtil::RegiaoUF(uf.toLower()), c.regiao) << uf.toStdString();
      // RegiaoUF gives 0 both for the South and for an unknown state, so 0 alone does not mean
      // South. EhSul tells them apart: it is true for PR and false for XX.
      const bool esperado[] = {c.regiao == 0 && uf != "XX", c.regiao == 1, c.regiao == 2, c.regiao == 3, c.regiao == 4};
      EXPECT_EQ(TRegioesUtil::EhSul(uf), esperado[0]) << uf.toStdString();
      EXPECT_EQ(TRegioesUtil::EhSudeste(uf), esperado[1]) << uf.toStdString();
      EXPECT_EQ(TRegioesUtil::EhNorte(uf), esperado[2]) << uf.toStdString();
      EXPECT_EQ(TRegioesUtil::EhNordeste(uf), esperado[3]) << uf.toStdString();
      EXPECT_EQ(TRegioesUtil::EhCentroOeste(uf), esperado[4]) << uf.toStdString();
      ++vistos;
    }
  }
  // 3 + 4 + 7 + 9 + 4 = 27 states plus XX, which shows that no state was dropped from the table.
  EXPECT_EQ(vistos, 28);
}

TEST(ImpostosValores, AliquotaInterestadualDeTodosOsParesDeEstados)
{
  // The Senate's rule: 7 % from the South and the Southeast but ES to the
  // North, Northeast, Center-West and ES; 12 % otherwise.
  const QSet<QString> origensDe7 = {"PR", "SC", "RS", "MG", "SP", "RJ"};
  const QSet<QString> destinosDe7 = {"RR", "RO", "AP", "AM", "PA", "AC", "TO", "MA", "RN", "CE", "PI", "BA", "PB", "PE",
                                     "AL", "SE", "MT", "MS", "GO", "DF", "ES"};
  int pares = 0;
  for (const QString& origem : kEstadosBrasil) {
    for (const QString& destino : kEstadosBrasil) {
      // A sale within one state is not interstate, so the rule says nothing about it.
      if (origem == destino) continue;
      // Both conditions must hold for 7. SP to BA meets them; SP to RJ fails on the destination
      // and BA to SP on the origin, so both give 12.
      const double esperado = origensDe7.contains(origem) && destinosDe7.contains(destino) ? 7 : 12;
      EXPECT_EQ(TImpostoBO::AliquotaInterestadual(origem, destino), esperado)
        << origem.toStdString() << " -> " << destino.toStdString();
      EXPECT_EQ(TImpostoBO::AliquotaInterestadual(origem, destino), esperado);
      ++pares;
    }
  }
  // 27 origins by 26 other destinations make 702 pairs, so a state lost from the list or entered
  // twice is noticed.
  EXPECT_EQ(pares, 27 * 26);
  // Lower case is accepted for the origin, and an unknown destination falls to 12 instead of
  // raising an error.
  EXPECT_EQ(TImpostoBO::AliquotaInterestadual("sp", "BA"), 7);
  EXPECT_EQ(TImpostoBO::AliquotaInterestadual("SP", "XX"), 12);
}

TEST(ImpostosValores, PercentualDaPartilhaPelaDataEHora)
{
  // The dates sit on both sides of each New Year, one second apart, so a limit misplaced by a day
  // or compared without the time shows up. The row without a date follows the machine's clock and
  // gives 100 for any moment from 2019 on.
  const struct {
    QDateTime data;
    double percentual;
  } casos[] = {
    {QDateTime(QDate(2016, 12, 31), QTime(23, 59, 59)), 40},
    {QDateTime(QDate(2017, 1, 1), QTime(0, 0)), 60},
    {QDateTime(QDate(2017, 12, 31), QTime(23, 59, 59)), 60},
    {QDateTime(QDate(2018, 1, 1), QTime(0, 0)), 80},
    {QDateTime(QDate(2018, 12, 31), QTime(23, 59, 59)), 80},
    {QDateTime(QDate(2019, 1, 1), QTime(0, 0)), 100},
    {QDateTime(), 100}, // no date: now
  };
  for (const auto& c : casos) {
    EXPECT_EQ(TImpostoBO::PercentualPartilha(c.data), c.percentual) << c.data.toString().toStdString();
    EXPECT_EQ(TImpostoBO::PercentualPartilha(c.data), c.percentual);
  }
}

TEST(ImpostosValores, TruncamentoEmTresDecimaisNaoPerdeMilesimoDeQuocienteBinario)
{
  // The quotient is computed in binary, where 10.01 / 10 may fall a hair below 1.001, and cutting
  // it there would give 1.000. Real excess is still dropped and not rounded: 2 / 3 gives 0.666.
  // Negative values are cut towards zero, so -2 / 3 gives -0.666 and not -0.667.
  const struct {
    double valor, quantidade, esperado;
  } casos[] = {
    {10.01, 10, 1.001}, {4.02, 2, 2.010}, {1, 3, 0.333}, {2, 3, 0.666}, {30, 2, 15.0}, {0.0009, 1, 0.0}, {-2, 3, -0.666},
  };
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(FTruncaTresDecimais(c.valor / c.quantidade), c.esperado) << c.valor << " / " << c.quantidade;
}

TEST(ImpostosValores, EstadoNaListaDeUmaRegiao)
{
  // BA stands in the middle of the list, so the match cannot depend on being first or last.
  EXPECT_TRUE(TImpostoBO::UFNaLista("BA", "PE,BA,SE"));
  EXPECT_FALSE(TImpostoBO::UFNaLista("SP", "PE,BA,SE"));
  // A blank state belongs to no region. A plain substring search would say otherwise, because
  // every string contains the empty one.
  EXPECT_FALSE(TImpostoBO::UFNaLista("", "PE,BA,SE"));
}
