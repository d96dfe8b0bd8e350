#include "schema/steps/UEnderecosAtualizacao.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include <QMap>
#include <QUrl>

namespace {

const QMap<QString, QString>& ea_padroes()
{
  // Hosts are "host[:port]" (https) or a whole "http://host[:port]" base.
  static const QMap<QString, QString> p = {
    // Installation data: customer relations and training material.
    {"EMAILCRC", "crc@zivinformatica.com.br"},
    {"VIDEOS.BASE", "https://treinamento.zivinformatica.com.br/videos/"},
    // NF-e services.
    {"NFE.MS.P", "nfe.sefaz.ms.gov.br"},
    {"NFE.MS.H", "hom.nfe.sefaz.ms.gov.br"},
    {"NFE.AN.P", "www.nfe.fazenda.gov.br"},
    {"NFE.AN.H", "hom.nfe.fazenda.gov.br"},
    {"NFE.SN.P", "www.nfe.fazenda.gov.br"},
    {"NFE.SN.H", "hom.nfe.fazenda.gov.br"},
    {"NFE.SVAN.P", "www.sefazvirtual.fazenda.gov.br"},
    {"NFE.SVAN.H", "hom.sefazvirtual.fazenda.gov.br"},
    {"NFE.VR.P", "nfe.svrs.rs.gov.br"},
    {"NFE.VR.H", "nfe-homologacao.svrs.rs.gov.br"},
    // NFC-e services.
    {"NFCE.AM.P", "nfce.sefaz.am.gov.br"},           {"NFCE.AM.H", "homnfce.sefaz.am.gov.br"},
    {"NFCE.GO.P", "nfe.sefaz.go.gov.br"},            {"NFCE.GO.H", "homolog.sefaz.go.gov.br"},
    {"NFCE.MS.P", "nfce.sefaz.ms.gov.br"},           {"NFCE.MS.H", "hom.nfce.sefaz.ms.gov.br"},
    {"NFCE.MT.P", "nfce.sefaz.mt.gov.br"},           {"NFCE.MT.H", "homologacao.sefaz.mt.gov.br"},
    {"NFCE.PR.P", "nfce.sefa.pr.gov.br"},            {"NFCE.PR.H", "homologacao.nfce.sefa.pr.gov.br"},
    {"NFCE.RS.P", "nfce.sefazrs.rs.gov.br"},         {"NFCE.RS.H", "nfce-homologacao.sefazrs.rs.gov.br"},
    {"NFCE.SP.P", "nfce.fazenda.sp.gov.br"},         {"NFCE.SP.H", "homologacao.nfce.fazenda.sp.gov.br"},
    {"NFCE.SV.P", "nfce.svrs.rs.gov.br"},            {"NFCE.SV.H", "nfce-homologacao.svrs.rs.gov.br"},
    {"NFCE.CE.P", "nfce.sefaz.ce.gov.br"},           {"NFCE.CE.H", "nfceh.sefaz.ce.gov.br"},
    {"NFCE.MG.P", "nfce.fazenda.mg.gov.br"},         {"NFCE.MG.H", "hnfce.fazenda.mg.gov.br"},
    {"NFCEEV.MS.P", "nfce.fazenda.ms.gov.br"},       {"NFCEEV.MS.H", "nfce.fazenda.ms.gov.br"},
    // NFC-e consultation pages (and QR-code addresses where their host differs).
    {"NFCEC.AC.P", "www.sefaznet.ac.gov.br"},        {"NFCEC.AC.H", "www.hml.sefaznet.ac.gov.br"},
    {"NFCEC.AL.P", "nfce.sefaz.al.gov.br"},          {"NFCEC.AL.H", "nfce.sefaz.al.gov.br"},
    {"NFCEC.AM.P", "sistemas.sefaz.am.gov.br"},      {"NFCEC.AM.H", "homnfce.sefaz.am.gov.br"},
    {"NFCEC.AP.P", "www.sefaz.ap.gov.br"},           {"NFCEC.AP.H", "www.sefaz.ap.gov.br"},
    {"NFCEC.BA.P", "nfe.sefaz.ba.gov.br"},           {"NFCEC.BA.H", "hnfe.sefaz.ba.gov.br"},
    {"NFCEC.DF.P", "dec.fazenda.df.gov.br"},         {"NFCEC.DF.H", "dec.fazenda.df.gov.br"},
    {"NFCEQ.DF.P", "www.fazenda.df.gov.br"},         {"NFCEQ.DF.H", "www.fazenda.df.gov.br"},
    {"NFCEC.ES.P", "app.sefaz.es.gov.br"},           {"NFCEC.ES.H", "homologacao.sefaz.es.gov.br"},
    {"NFCEC.GO.P", "www.sefaz.go.gov.br"},           {"NFCEC.GO.H", "www.sefaz.go.gov.br"},
    {"NFCEQ.GO.P", "nfe.sefaz.go.gov.br"},           {"NFCEQ.GO.H", "homolog.sefaz.go.gov.br"},
    {"NFCEC.MA.P", "www.nfce.sefaz.ma.gov.br"},      {"NFCEC.MA.H", "www.hom.nfce.sefaz.ma.gov.br"},
    {"NFCEC.MT.P", "www.sefaz.mt.gov.br"},           {"NFCEC.MT.H", "homologacao.sefaz.mt.gov.br"},
    {"NFCEC.MS.P", "www.dfe.ms.gov.br"},             {"NFCEC.MS.H", "www.dfe.ms.gov.br"},
    {"NFCEC.PA.P", "appnfc.sefa.pa.gov.br"},         {"NFCEC.PA.H", "appnfc.sefa.pa.gov.br"},
    {"NFCEC.PB.P", "www.receita.pb.gov.br"},         {"NFCEC.PB.H", "www.receita.pb.gov.br"},
    {"NFCEC.PE.P", "nfce.sefaz.pe.gov.br"},          {"NFCEC.PE.H", "nfcehomolog.sefaz.pe.gov.br"},
    {"NFCEC.PI.P", "www.sefaz.pi.gov.br"},           {"NFCEC.PI.H", "www.sefaz.pi.gov.br"},
    {"NFCEC.PR.P", "www.fazenda.pr.gov.br"},         {"NFCEC.PR.H", "www.fazenda.pr.gov.br"},
    {"NFCEC.RJ.P", "www.fazenda.rj.gov.br"},         {"NFCEC.RJ.H", "www.fazenda.rj.gov.br"},
    {"NFCEQ.RJ.P", "consultadfe.fazenda.rj.gov.br"}, {"NFCEQ.RJ.H", "consultadfe.fazenda.rj.gov.br"},
    {"NFCEC.RN.P", "nfce.set.rn.gov.br"},            {"NFCEC.RN.H", "hom.nfce.set.rn.gov.br"},
    {"NFCEC.RR.P", "www.sefaz.rr.gov.br"},           {"NFCEC.RR.H", "www.sefaz.rr.gov.br"},
    {"NFCEQ.RR.P", "www.sefaz.rr.gov.br"},           {"NFCEQ.RR.H", "http://200.174.88.103:8080"},
    {"NFCEC.RS.P", "www.sefaz.rs.gov.br"},           {"NFCEC.RS.H", "www.sefaz.rs.gov.br"},
    {"NFCEC.RO.P", "www.nfce.sefin.ro.gov.br"},      {"NFCEC.RO.H", "www.nfce.sefin.ro.gov.br"},
    {"NFCEC.SP.P", "www.nfce.fazenda.sp.gov.br"},    {"NFCEC.SP.H", "www.homologacao.nfce.fazenda.sp.gov.br"},
    {"NFCEC.SE.P", "www.nfce.se.gov.br"},            {"NFCEC.SE.H", "www.hom.nfe.se.gov.br"},
    {"NFCEC.TO.P", "www.sefaz.to.gov.br"},           {"NFCEC.TO.H", "homologacao.sefaz.to.gov.br"},
    {"NFCEC.MG.P", "http://nfce.fazenda.mg.gov.br"}, {"NFCEC.MG.H", "http://hnfce.fazenda.mg.gov.br"},
    {"NFCEQ.MG.P", "nfce.fazenda.mg.gov.br"},        {"NFCEQ.MG.H", "nfce.fazenda.mg.gov.br"},
    // The corrected addresses of Bahia.
    {"NFCECORR.BA.P", "www.sefaz.ba.gov.br"},        {"NFCECORR.BA.H", "hinternet.sefaz.ba.gov.br"},
    // Municipal NFS-e services: portal, production and homologation bases.
    {"NFSE.0.PORTAL", "bhissdigital.pbh.gov.br"},    {"NFSE.0.P", "bhissdigitalws.pbh.gov.br"},
    {"NFSE.0.H", "bhisshomologaws.pbh.gov.br"},
    {"NFSE.1.PORTAL", "nfe.prefeitura.sp.gov.br"},   {"NFSE.1.P", "nfe.prefeitura.sp.gov.br"},
    {"NFSE.1.H", "nfe.prefeitura.sp.gov.br"},
    {"NFSE.2.PORTAL", "notacarioca.rio.gov.br"},     {"NFSE.2.P", "notacarioca.rio.gov.br"},
    {"NFSE.2.H", "notacariocahom.rio.gov.br"},
    {"NFSE.3.PORTAL", "nfse.campinas.sp.gov.br"},    {"NFSE.3.P", "issdigital.campinas.sp.gov.br"},
    {"NFSE.3.H", "treinamento.issdigital.campinas.sp.gov.br"},
    {"NFSE.4.PORTAL", "http://nfse.montesclaros.mg.gov.br:8082"},
    {"NFSE.4.P", "http://nfse.montesclaros.mg.gov.br:8082"},
    {"NFSE.4.H", "http://nfseteste.montesclaros.mg.gov.br:8081"},
    {"NFSE.5.PORTAL", "http://issonline.prefeitura.mg.gov.br:8092"},
    {"NFSE.5.P", "http://177.124.184.59:8093"},      {"NFSE.5.H", "http://177.124.184.59:8093"},
    {"NFSE.NOVALIMA.P", "novalima.e-nfs.com.br"},    {"NFSE.NOVALIMA.H", "homologacao.e-nfs.com.br"},
  };
  return p;
}

QString ea_variavel(const QString& chave)
{
  QString nome = QStringLiteral("ORVALIS_ATUALIZACAO_") + chave.toUpper();
  nome.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
  return nome;
}

} // namespace

QString FEnderecoAtualizacao(const QString& chave)
{
  const QString doAmbiente = FVariavelAmbiente(ea_variavel(chave).toLatin1().constData()).trimmed();
  const QString v = doAmbiente.isEmpty() ? ea_padroes().value(chave.toUpper()) : doAmbiente;
  if (v.isEmpty()) throw EErro("Endereço não configurado para a atualização: " + chave);
  return v;
}

QString FUrlHttpsAtualizacao(const QString& chaveHost, const QString& caminho)
{
  const QString host = FEnderecoAtualizacao(chaveHost);
  const QString url = (host.contains(QStringLiteral("://")) ? host : QStringLiteral("https://") + host) + caminho;
  if (!FLinkWebValido(url)) throw EErro("Endereço recusado para a atualização (somente http ou https): " + url);
  return url;
}

bool FLinkWebValido(const QString& url)
{
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  const QString esquema = u.scheme().toLower();
  return u.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https")) &&
         !u.host().isEmpty();
}

QString FLinkVideoTreinamento(const QString& nomeForm)
{
  return FEnderecoAtualizacao(QStringLiteral("VIDEOS.BASE")) + nomeForm.trimmed().toLower();
}
