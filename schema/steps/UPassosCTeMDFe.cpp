/*
 * Brings the CT-e and MDF-e tables up to date for layout 3.00: identities, indexes, foreign keys,
 * error translations, schema files and service addresses. One host map feeds both documents and is
 * also the fallback for the 4.00 addresses in UPassosCTe400. cte_corpo and mdfe_corpo run as whole
 * steps inside the engine's PExecutaPasso, and the synchronous MDF-e reception is a smaller step
 * of its own that reuses mdfe_servicos. Within the bodies the order counts, above all for the
 * translations, whose fixed IDs are written before their generator and identity.
 */
#include "schema/steps/UPassosCTeMDFe.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UIdentidadeTabela.h"
#include <QStringList>

const QString kPassoCTe = QStringLiteral("ATUALIZANDO CTE");
const QString kPassoMDFe = QStringLiteral("ATUALIZANDO MDFE");
const QString kPassoMDFeSincrono = QStringLiteral("ATUALIZANDO MDFE SINCRONO");

// Keys join an authority code and a purpose: P and H are the service hosts of production and
// homologation, QRP and QRH the QR-code pages. The form of the value matters to the callers.
// Service hosts are bare because cte_servicos and mdfe_servicos put https in front, while QR-code
// and portal entries already carry a scheme because they are used as they stand. A scheme added to
// a service host would be doubled in the registered address.
const QMap<QString, QString>& FHostsServicosCTeMDFe()
{
  // Built on the first call and then shared by reference. 98 repeats the hosts of 43, and 99 those
  // of 35, so a host change has to be made in both places.
  static const QMap<QString, QString> hosts = {
    {"31.P", "cte.fazenda.mg.gov.br"},
    {"31.H", "hcte.fazenda.mg.gov.br"},
    {"31.QRP", "https://cte.fazenda.mg.gov.br"},
    {"31.QRH", "https://hcte.fazenda.mg.gov.br"},
    {"35.P", "nfe.fazenda.sp.gov.br"},
    {"35.H", "homologacao.nfe.fazenda.sp.gov.br"},
    {"35.QRP", "https://nfe.fazenda.sp.gov.br"},
    {"35.QRH", "https://homologacao.nfe.fazenda.sp.gov.br"},
    {"41.P", "cte.fazenda.pr.gov.br"},
    {"41.H", "homologacao.cte.fazenda.pr.gov.br"},
    {"41.QRP", "http://www.fazenda.pr.gov.br"},
    {"41.QRH", "http://www.fazenda.pr.gov.br"},
    {"43.P", "cte.svrs.rs.gov.br"},
    {"43.H", "cte-homologacao.svrs.rs.gov.br"},
    {"43.QRP", "https://dfe-portal.svrs.rs.gov.br"},
    {"43.QRH", "https://dfe-portal.svrs.rs.gov.br"},
    {"50.P", "producao.cte.ms.gov.br"},
    {"50.H", "homologacao.cte.ms.gov.br"},
    {"50.QRP", "http://www.dfe.ms.gov.br"},
    {"50.QRH", "http://www.dfe.ms.gov.br"},
    {"51.QRP", "https://www.sefaz.mt.gov.br"},
    {"51.QRH", "https://homologacao.sefaz.mt.gov.br"},
    {"98.P", "cte.svrs.rs.gov.br"},
    {"98.H", "cte-homologacao.svrs.rs.gov.br"},
    {"98.QRP", "https://dfe-portal.svrs.rs.gov.br"},
    {"98.QRH", "https://dfe-portal.svrs.rs.gov.br"},
    {"99.P", "nfe.fazenda.sp.gov.br"},
    {"99.H", "homologacao.nfe.fazenda.sp.gov.br"},
    {"99.QRP", "https://nfe.fazenda.sp.gov.br"},
    {"99.QRH", "https://homologacao.nfe.fazenda.sp.gov.br"},
    {"MDFE.P", "mdfe.svrs.rs.gov.br"},
    {"MDFE.H", "mdfe-homologacao.svrs.rs.gov.br"},
    {"MDFE.PORTAL", "https://dfe-portal.svrs.rs.gov.br"},
  };
  return hosts;
}

const QStringList& FUfsMDFe()
{
  // The 27 codes are the IBGE numbers of the 26 states and the Federal District. They are MDF-e
  // rows only; the CT-e functions keep their own shorter lists of authorities.
  static const QStringList ufs = {"11", "12", "13", "14", "15", "16", "17", "21", "22", "23", "24", "25", "26", "27",
                                  "28", "29", "31", "32", "33", "35", "41", "42", "43", "50", "51", "52", "53"};
  return ufs;
}

namespace {

QString ctemdfe_host(const QString& chave)
{
  // QMap::value gives an empty string for an unknown key, which would otherwise produce an address
  // with no host, so it becomes an error that stops the step. The installation settings are not
  // consulted here, as they are in cte4_url.
  const QString h = FHostsServicosCTeMDFe().value(chave);
  if (h.isEmpty()) throw EErro("Endereço de serviço do CT-e/MDF-e não configurado: " + chave);
  return h;
}

// All three names are written out because they do not follow from the table name:
// OBSERVACOESCONTRIBUINTECTE, for instance, goes with OBSERVCONTRIBCTE_BI0 and
// GEN_OBSERVCONTRIBCTE_ID.
struct TIdentidadeCTeMDFe {
  const char* tabela;
  const char* trigger;
  const char* generator;
};

void ctemdfe_identidades(TUtilsAtualizaBD& m, std::initializer_list<TIdentidadeCTeMDFe> itens)
{
  // Tables are handled in the order listed, and an exception from one leaves the ones after it
  // untouched.
  for (const auto& i : itens)
    PAtualizaIdentidadeTabela(m, QString::fromLatin1(i.tabela), QString::fromLatin1(i.trigger),
                              QString::fromLatin1(i.generator));
}

// ---- CT-e ----

void cte_traducoes(TUtilsAtualizaBD& m)
{
  // Shared by both 902 rows, the 11th for MDF-e and the 18th for CT-e, whose returned texts
  // differ.
  const QString nff902 = QStringLiteral("Rejeição: Grupo de informações do pedido de emissão da NFF deve ser "
                                        "preenchido apenas para forma de emissão NFF");
  // The 903 rows return the same message with a full stop added, so the text is kept once and
  // extended in the table.
  const QString mdfe903 = QStringLiteral("Rejeição: Lote de MDF-e não pode conter MDF-e do Regime Especial da Nota "
                                         "Fiscal Fácil");
  const QString mdfe904 = QStringLiteral("Rejeição: Evento de emitente do MDF-e do Regime Especial da Nota fiscal "
                                         "fácil deve ser transmitido exclusivamente pelo e-CNPJ da SVRS");
  const QString cte903 = QStringLiteral("Rejeição: Lote de CT-e não pode conter CT-e do Regime Especial da Nota "
                                        "Fiscal Fácil");
  // The place in this table is the translation's ID. Codes 900 to 904 come twice, first for MDF-e
  // as IDs 9 to 13 and then for CT-e as 16 to 20, so a code alone does not identify a row. The
  // bracketed words [servidor] and [rotina] are stored literally; nothing here fills them in.
  const struct {
    const char* codigo;
    QString excecao;
    QString retorno;
  } linhas[] = {
    {"", QStringLiteral("The requested operation has been cancelled by the user"),
     QStringLiteral("Certificado digital não selecionado.")},
    {"12002", QStringLiteral("Requisição não enviada. TimeOut de Requisição"),
     QStringLiteral("O servidor de [servidor] de [rotina] não está respondendo, tente novamente.")},
    {"12007", QStringLiteral("Requisição não enviada. O nome do servidor não pode ser resolvido"),
     QStringLiteral("O servidor de [servidor] de [rotina] pode estar inativo ou inoperante, verifique e tente "
                    "novamente.")},
    {"203", QStringLiteral("Rejeicao: Emissor nao habilitado para emissao do CT-e"),
     QStringLiteral("Essa filial não está habilitada para emissão de CT-e.")},
    {"503", QStringLiteral("Erro: 503"),
     QStringLiteral("O servidor de [servidor] de [rotina] está em manutenção, tente novamente mais tarde.")},
    {"999", QStringLiteral("Rejeicao: Erro nao catalogado"), QStringLiteral("Rejeição: Erro não catalogado.")},
    {"663", QStringLiteral("Rejeição: Percurso informado inválido"),
     QStringLiteral("O percurso não foi informado, está desordenado ou incompleto. Verifique as informações do "
                    "percurso e tente novamente.")},
    {"241", QStringLiteral("Rejeicao: Um numero da faixa ja foi utilizado"),
     QStringLiteral("Rejeição: Um número da faixa já foi utilizado.")},
    {"900",
     QStringLiteral("Rejeição: MDF-e do Regime Especial da Nota fiscal fácil deve ser transmitido exclusivamente "
                    "pelo e-CNPJ da SVRS"),
     QStringLiteral("Rejeição: MDF-e do Regime Especial da Nota Fiscal Fácil deve ser transmitido exclusivamente "
                    "pelo aplicativo fornecido pela SEFAZ.")},
    {"901",
     QStringLiteral("Rejeição: MDF-e do Regime Especial da Nota fiscal fácil deve ser assinado exclusivamente pelo "
                    "e-CNPJ da SVRS"),
     QStringLiteral("Rejeição: MDF-e do Regime Especial da Nota fiscal fácil deve ser assinado exclusivamente pelo "
                    "aplicativo fornecido pela SEFAZ.")},
    {"902", nff902,
     QStringLiteral("Rejeição: Caso a forma de emissão seja normal, deve-se retirar o Grupo de Informações do "
                    "pedido de emissão para NFF.")},
    {"903", mdfe903, mdfe903 + '.'},
    {"904", mdfe904, mdfe904},
    {"733",
     QStringLiteral("Rejeição: Emitente do documento anterior deve ser o mesmo indicado no grupo emiDocAnt"),
     QStringLiteral("Rejeição: Emitente do documento anterior deve ser o mesmo  indicado no XML.")},
    {"745",
     QStringLiteral("Rejeição: CPF/CNPJ base do tomador deve ser igual ao CPF/CNPJ base indicado no grupo "
                    "emiDocAnt"),
     QStringLiteral("Rejeição: CPF/CNPJ preenchido no Grupo de Documentos Anteriores deve ser igual ao CPF/CNPJ do "
                    "Tomador.")},
    {"900",
     QStringLiteral("Rejeição: CT-e do Regime Especial da Nota fiscal fácil deve ser transmitido exclusivamente "
                    "pelo e-CNPJ da SVRS"),
     QStringLiteral("Rejeição: CT-e do Regime Especial da Nota Fiscal Fácil deve ser transmitido exclusivamente "
                    "pelo e-CNPJ da SVRS.")},
    {"901",
     QStringLiteral("Rejeição: CT-e do Regime Especial da Nota fiscal fácil deve ser assinado exclusivamente pelo "
                    "e-CNPJ da SVRS"),
     QStringLiteral("Rejeição: CT-e do Regime Especial da Nota Fiscal Fácil deve ser assinado exclusivamente pelo "
                    "e-CNPJ da SVRS.")},
    {"902", nff902,
     QStringLiteral("CT-e com forma de emissão diferente de \"Regime Especial da Nota Fiscal Fácil\" não pode "
                    "apresentar o grupo de informações do pedido da NFF.")},
    {"903", cte903, cte903 + '.'},
    {"904",
     QStringLiteral("Rejeição: Evento de emitente do CT-e do Regime Especial da Nota fiscal fácil deve ser "
                    "transmitido exclusivamente pelo e-CNPJ da SVRS"),
     QStringLiteral("Rejeição: Evento de emitente do CT-e do Regime Especial da Nota Fiscal Fácil deve ser "
                    "transmitido exclusivamente pelo e-CNPJ da SVRS.")},
    {"905", QStringLiteral("Rejeição: CPF do autor inválido"), QStringLiteral("Rejeição: CPF do autor inválido. ")},
    {"906", QStringLiteral("Rejeição: NFF autorizada apenas pela SVRS"),
     QStringLiteral("Rejeição: NFF autorizada apenas pela SVRS.")},
  };
  // Counting before the call makes the first ID 1 and the last 22. That total is repeated as the
  // generator value in cte_corpo, so a new row goes at the end and raises the number there too. A
  // row put in the middle would shift the IDs after it onto other messages.
  int id = 0;
  for (const auto& l : linhas) m.AlteraTraducaoExcecoes(++id, QString::fromLatin1(l.codigo), l.excecao, l.retorno);
}

// The paths of services 1 to 6 of an authority in one environment.
QStringList cte_caminhos(const QString& uf, bool producao)
{
  // Serves the authorities whose six paths differ from the service names only by a fixed beginning
  // and end: with /cte/ and an empty suffix, the first one becomes /cte/CteStatusServico.
  auto prefixa = [](const QString& prefixo, const QString& sufixo) {
    QStringList r;
    // The order fixes the service type: cte_servicos numbers the result from 1, so status is 1,
    // event reception 4 and query 6. The lists written out below keep the same order.
    for (const char* s : {"CteStatusServico", "CteRecepcao", "CteRetRecepcao", "CteRecepcaoEvento",
                          "CteInutilizacao", "CteConsulta"})
      r << prefixo + QString::fromLatin1(s) + sufixo;
    return r;
  };
  // 31 needs its own list because its event service is named RecepcaoEvento, without the Cte that
  // the other names have.
  if (uf == QLatin1String("31")) {
    QStringList r;
    for (const char* s : {"CteStatusServico", "CteRecepcao", "CteRetRecepcao", "RecepcaoEvento", "CteInutilizacao",
                          "CteConsulta"})
      r << "/cte/services/" + QString::fromLatin1(s) + "?wsdl";
    return r;
  }
  // These are spelled out because the letter case varies within the authority: the event path
  // starts with cteweb and the others with cteWEB.
  if (uf == QLatin1String("35") || uf == QLatin1String("99"))
    return {"/cteWEB/services/cteStatusServico.asmx",   "/cteWEB/services/cteRecepcao.asmx",
            "/cteWEB/services/cteRetRecepcao.asmx",     "/cteweb/services/cteRecepcaoEvento.asmx",
            "/cteWEB/services/cteInutilizacao.asmx",    "/cteWEB/services/cteConsulta.asmx"};
  if (uf == QLatin1String("41")) return prefixa(QStringLiteral("/cte/"), {});
  // Here each service sits in a lower-case folder of its own, and the file names do not follow one
  // pattern of case, so they cannot be built by prefixa. Whatever matches none of the tests falls
  // through to the paths of 50, so a new authority needs a branch before that point. The
  // environment changes the paths only there, where production adds ?wsdl.
  if (uf == QLatin1String("43") || uf == QLatin1String("98"))
    return {"/ws/ctestatusservico/CteStatusServico.asmx",   "/ws/cterecepcao/CteRecepcao.asmx",
            "/ws/cteretrecepcao/cteRetRecepcao.asmx",       "/ws/cterecepcaoevento/cterecepcaoevento.asmx",
            "/ws/cteinutilizacao/cteinutilizacao.asmx",     "/ws/cteconsulta/CteConsulta.asmx"};
  // 50
  return prefixa(QStringLiteral("/ws/"), producao ? QStringLiteral("?wsdl") : QString());
}

void cte_servicos(TUtilsAtualizaBD& m)
{
  // Seven authorities, two environments and six services give 84 calls. 51 is left out because the
  // map has no service host for it, and ctemdfe_host would throw.
  for (const char* u : {"31", "35", "41", "43", "50", "98", "99"}) {
    const QString uf = QString::fromLatin1(u);
    for (const bool producao : {true, false}) {
      const QString base = "https://" + ctemdfe_host(uf + (producao ? ".P" : ".H"));
      const QStringList caminhos = cte_caminhos(uf, producao);
      // The type is the position plus one: for 31, t = 3 registers RecepcaoEvento as service 4.
      for (int t = 0; t < caminhos.size(); ++t)
        m.AlterarWebServiceCTe(uf, producao ? QStringLiteral("1") : QStringLiteral("2"), QString::number(t + 1),
                               base + caminhos[t], QStringLiteral("3.00"));
    }
  }
}

void cte_qrcode(TUtilsAtualizaBD& m)
{
  // 51 joins the list here, since the map does hold QR-code entries for it.
  for (const char* u : {"31", "35", "41", "43", "50", "51", "98", "99"}) {
    const QString uf = QString::fromLatin1(u);
    QString caminho;
    if (uf == QLatin1String("31")) caminho = QStringLiteral("/portalcte/sistema/qrcode.xhtml");
    else if (uf == QLatin1String("35") || uf == QLatin1String("99")) caminho = QStringLiteral("/CTeConsulta/qrCode");
    else if (uf == QLatin1String("43") || uf == QLatin1String("98")) caminho = QStringLiteral("/cte/qrCode");
    else caminho = QStringLiteral("/cte/qrcode");
    // The QR-code page is registered as service type 10. The map entry already includes its
    // scheme, so nothing is put in front of it. Both environments look up their own key; for 41,
    // 43, 50 and 98 the two keys hold the same address.
    for (const bool producao : {true, false})
      m.AlterarWebServiceCTe(uf, producao ? QStringLiteral("1") : QStringLiteral("2"), QStringLiteral("10"),
                             ctemdfe_host(uf + (producao ? ".QRP" : ".QRH")) + caminho, QStringLiteral("3.00"));
  }
}

void cte_corpo(TUtilsAtualizaBD& m)
{
  // The tables of the document itself and its configuration come first. TRADUCAOEXCECOES is held
  // back for the second group, because its rows are written with fixed IDs in between.
  ctemdfe_identidades(m, {{"CTE", "CTE_BI0", "GEN_CTE_ID"},
                          {"CTENFE", "CTENFE_BI0", "GEN_CTENFE_ID"},
                          {"NUMEROCTE", "NUMEROCTE_BI0", "GEN_NUMEROCTE_ID"},
                          {"CONFIGURACOESCTE", "CONFIGURACOESCTE_BI0", "GEN_CONFIGURACOESCTE_ID"},
                          {"WEBSERVICESCTE", "WEBSERVICESCTE_BI0", "GEN_WEBSERVICESCTE_ID"},
                          {"HISTORICOCTE", "HISTORICOCTE_BI0", "GEN_HISTORICOCTE_ID"}});
  cte_traducoes(m);
  // Translations added later without an ID come after the ones written here.
  m.fbAtualizaGenerator(QStringLiteral("GEN_TRADUCAOEXCECOES_ID"), 22);
  // By now the 22 translations and the generator value are in place, so the identity is set up
  // over the finished rows. The remaining tables do not depend on the translations and simply
  // follow.
  ctemdfe_identidades(m, {{"TRADUCAOEXCECOES", "TRADUCAOEXCECOES_BI0", "GEN_TRADUCAOEXCECOES_ID"},
                          {"COMPONENTECTE", "COMPONENTECTE_BI0", "GEN_COMPONENTECTE_ID"},
                          {"OBSERVACOESCONTRIBUINTECTE", "OBSERVCONTRIBCTE_BI0", "GEN_OBSERVCONTRIBCTE_ID"},
                          {"OBSERVACOESFISCOCTE", "OBSERVACOESFISCOCTE_BI0", "GEN_OBSERVACOESFISCOCTE_ID"},
                          {"QUANTIDADECARGACTE", "QUANTIDADECARGACTE_BI0", "GEN_QUANTIDADECARGACTE_ID"},
                          {"CONFIGURACAOPESQUISA", "CONFIGURACAOPESQUISA_BI0", "GEN_CONFIGURACAOPESQUISA_ID"},
                          {"CARTACORRECAOCTE", "CARTACORRECAOCTE_BI0", "GEN_CARTACORRECAOCTE_ID"},
                          {"INFORMACAOCORRECAOCTE", "INFORMACAOCORRECAOCTE_BI0", "GEN_INFORMACAOCORRECAOCTE_ID"},
                          {"INUTILIZACAOCTE", "INUTILIZACAOCTE_BI0", "GEN_INUTILIZACAOCTE_ID"},
                          {"CTEXSD", "CTEXSD_BI0", "GEN_CTEXSD_ID"},
                          {"CERTIFICADOCTE", "CERTIFICADOCTE_BI0", "GEN_CERTIFICADOCTE_ID"},
                          {"DOCUMENTOEMUSO", "DOCUMENTOEMUSO_BI0", "GEN_DOCUMENTOEMUSO_ID"}});
  // This generator stands alone: no table or trigger is passed with it, and the starting value is
  // left to the engine's default.
  m.fbAtualizaGenerator(QStringLiteral("GEN_CTE_LOTE"));
  m.fbAtualizaEstruturaIndex(QStringLiteral("CTE_IDX1"), QStringLiteral("CTE"), QStringLiteral("ID"), true, true);
  m.fbAtualizaEstruturaIndex(QStringLiteral("NFSAIDC_IDX4"), QStringLiteral("NFSAIDC"),
                             QStringLiteral("DT_EMISSAO, NUMNF"), false, false);
  // Its identity was handled in the group above, as was that of CTEXSD, whose index follows.
  m.fbAtualizaEstruturaIndex(QStringLiteral("INUTILIZACAOCTE_IDX1"), QStringLiteral("INUTILIZACAOCTE"),
                             QStringLiteral("ID"), true, true);
  m.fbAtualizaEstruturaIndex(QStringLiteral("CTEXSD_IDX1"), QStringLiteral("CTEXSD"), QStringLiteral("ORDEM"), true,
                             false);
  // A missing host throws inside this call, so the foreign keys, schemas and QR-code pages after
  // it would not be reached.
  cte_servicos(m);
  // Four child tables point their IDCTE at CTE.ID. Firebird accepts a foreign key only against a
  // primary or unique key, and existing child rows must match a parent, so these come after the
  // work on the tables themselves.
  for (const auto& [nome, tabela] : {std::pair{"FK_COMPONENTECTE_1", "COMPONENTECTE"},
                                     std::pair{"FK_OBSERVCONTRIBCTE_1", "OBSERVACOESCONTRIBUINTECTE"},
                                     std::pair{"FK_OBSERVACOESFISCOCTE_1", "OBSERVACOESFISCOCTE"},
                                     std::pair{"FK_QUANTIDADECARGACTE_1", "QUANTIDADECARGACTE"}})
    m.fbCriaConstraint(QStringLiteral("FK"), QString::fromLatin1(nome), QStringLiteral("IDCTE"),
                       QString::fromLatin1(tabela), QStringLiteral("ID"), QStringLiteral("CTE"));
  // The counter serves as both numbers of the call, so the files get 1 to 4 in the order listed.
  // The 4.00 step goes on from 5, so a fifth file added here would take a number already in use
  // there.
  int ordem = 0;
  for (const char* arquivo : {"CTe_v3.00.xsd", "cteTiposBasico_v3.00.xsd", "tiposGeralCTe_v3.00.xsd",
                              "enviCTe_v3.00.xsd"}) {
    ++ordem;
    m.AlteraCTeXSD(ordem, ordem, QString::fromLatin1(arquivo), QStringLiteral("3.00"));
  }
  // The row is inserted with an empty date only when absent. On a later run the check finds it,
  // and a date filled in meanwhile is kept.
  if (!m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor,
                         QStringLiteral("DATAVERSAOCTE")))
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("PARADIV"), QStringLiteral("ID_DESCRICAO, TIPO, CAMPODATE"),
                      QStringLiteral("'DATAVERSAOCTE', 'I', NULL"));
  cte_qrcode(m);
}

// ---- MDF-e ----

// Path of an MDF-e service in one environment.
QString mdfe_caminho(const QString& tipo, bool producao)
{
  if (tipo == QLatin1String("1")) return QStringLiteral("/ws/MDFeStatusServico/MDFeStatusServico.asmx");
  // The two environments differ in the case of the folder name, MDFeRecepcao in production and
  // MDFerecepcao in homologation, which is why this function needs the environment at all.
  if (tipo == QLatin1String("2"))
    return producao ? QStringLiteral("/ws/MDFeRecepcao/MDFeRecepcao.asmx")
                    : QStringLiteral("/ws/MDFerecepcao/MDFeRecepcao.asmx");
  if (tipo == QLatin1String("3")) return QStringLiteral("/ws/MDFeRetRecepcao/MDFeRetRecepcao.asmx");
  if (tipo == QLatin1String("4")) return QStringLiteral("/ws/MDFeRecepcaoEvento/MDFeRecepcaoEvento.asmx");
  if (tipo == QLatin1String("6")) return QStringLiteral("/ws/MDFeConsulta/MDFeConsulta.asmx");
  // This is also the result for a type not tested above: passing 5 would register the synchronous
  // reception address under type 5. The callers pass 1, 2, 3, 4, 6 and 11, and a new type needs
  // its own test first.
  return QStringLiteral("/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx"); // 11
}

// The rows of the services for every state: production then homologation.
void mdfe_servicos(TUtilsAtualizaBD& m, const QStringList& tipos)
{
  // All states share one host per environment, so their rows differ only in the state code. Five
  // types make 270 calls over the 27 codes, and the single type 11 makes 54.
  for (const QString& uf : FUfsMDFe())
    for (const bool producao : {true, false}) {
      const QString base = "https://" + ctemdfe_host(producao ? QStringLiteral("MDFE.P") : QStringLiteral("MDFE.H"));
      for (const QString& tipo : tipos)
        m.AlterarWebServiceMDFe(uf, producao ? QStringLiteral("1") : QStringLiteral("2"), tipo,
                                base + mdfe_caminho(tipo, producao), QStringLiteral("3.00"));
    }
}

void mdfe_corpo(TUtilsAtualizaBD& m)
{
  // Identities come before the rows written below, which include the WEBSERVICESMDFE and MDFEXSD
  // data. The municipality tables use shortened trigger and generator names.
  ctemdfe_identidades(m, {{"MDFE", "MDFE_BI0", "GEN_MDFE_ID"},
                          {"MDFECTE", "MDFECTE_BI0", "GEN_MDFECTE_ID"},
                          {"MDFENFE", "MDFENFE_BI0", "GEN_MDFENFE_ID"},
                          {"MUNICIPIOCARREGAMENTOMDFE", "MUNICARREGAMDFE_BI0", "GEN_MUNICARREGAMDFE_ID"},
                          {"MUNICIPIODESCARREGAMENTOMDFE", "MUNIDESCARREGAMDFE_BI0", "GEN_MUNIDESCARREGAMDFE_ID"},
                          {"CONDUTORMDFE", "CONDUTORMDFE_BI0", "GEN_CONDUTORMDFE_ID"},
                          {"NUMEROMDFE", "NUMEROMDFE_BI0", "GEN_NUMEROMDFE_ID"},
                          {"CONFIGURACOESMDFE", "CONFIGURACOESMDFE_BI0", "GEN_CONFIGURACOESMDFE_ID"},
                          {"WEBSERVICESMDFE", "WEBSERVICESMDFE_BI0", "GEN_WEBSERVICESMDFE_ID"},
                          {"HISTORICOMDFE", "HISTORICOMDFE_BI0", "GEN_HISTORICOMDFE_ID"},
                          {"MDFEXSD", "MDFEXSD_BI0", "GEN_MDFEXSD_ID"},
                          {"SEGUROMDFE", "SEGUROMDFE_BI0", "GEN_SEGUROMDFE_ID"},
                          {"AVERBACAOSEGURO", "AVERBACAOSEGURO_BI0", "GEN_AVERBACAOSEGURO_ID"},
                          {"CONTRATANTEMDFE", "CONTRATANTEMDFE_BI0", "GEN_CONTRATANTEMDFE_ID"},
                          {"PERCURSOMDFE", "PERCURSOMDFE_BI0", "GEN_PERCURSOMDFE_ID"}});
  // Type 11 is missing on purpose: PAtualizaMDFeSincrono registers it as a step with its own name,
  // so databases that already have this step still receive it.
  mdfe_servicos(m, {"1", "2", "3", "4", "6"});
  // Same numbering as for the CT-e schemas, starting again from 1 because these go through
  // AlteraMDFeXSD.
  int ordem = 0;
  for (const char* arquivo : {"mdfe_v3.00.xsd", "mdfeTiposBasico_v3.00.xsd", "tiposGeralMDFe_v3.00.xsd",
                              "enviMDFe_v3.00.xsd"}) {
    ++ordem;
    m.AlteraMDFeXSD(ordem, ordem, QString::fromLatin1(arquivo), QStringLiteral("3.00"));
  }
  m.fbAtualizaGenerator(QStringLiteral("GEN_MDFE_LOTE"));
  m.fbAtualizaEstruturaIndex(QStringLiteral("MDFE_IDX1"), QStringLiteral("MDFE"), QStringLiteral("ID"), true, true);
  // This index belongs to the CTE table although the MDF-e step creates it, so the step relies on
  // that table being there.
  m.fbAtualizaEstruturaIndex(QStringLiteral("CTE_IDX2"), QStringLiteral("CTE"), QStringLiteral("DATAEMISSAO, NUMEROCTE"),
                             false, false);
  m.fbAtualizaEstruturaIndex(QStringLiteral("MDFEXSD_IDX1"), QStringLiteral("MDFEXSD"), QStringLiteral("ORDEM"), true,
                             false);
  // Same rule as DATAVERSAOCTE in cte_corpo, under a separate key, so the dates of the two
  // documents are independent.
  if (!m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor,
                         QStringLiteral("DATAVERSAOMDFE")))
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("PARADIV"), QStringLiteral("ID_DESCRICAO, TIPO, CAMPODATE"),
                      QStringLiteral("'DATAVERSAOMDFE', 'I', NULL"));
  // The QR-code page is the portal's production address in both environments.
  const QString pagina = ctemdfe_host(QStringLiteral("MDFE.PORTAL")) + QStringLiteral("/mdfe/QRCode");
  // Page and type are the same for every state, which gives 54 calls. The portal entry brings its
  // own scheme, so the page is passed on without adding one.
  for (const QString& uf : FUfsMDFe())
    for (const char* ambiente : {"1", "2"})
      m.AlterarWebServiceMDFe(uf, QString::fromLatin1(ambiente), QStringLiteral("10"), pagina, QStringLiteral("3.00"));
}

} // namespace

void PAtualizaCTe(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // Running and recording are left to the engine's PExecutaPasso; the last text is the title it
  // receives for the step.
  m.PExecutaPasso(nome, grava, [&m] { cte_corpo(m); }, QStringLiteral("Script CTE"));
}

void PAtualizaMDFe(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { mdfe_corpo(m); }, QStringLiteral("Script MDFE"));
}

void PAtualizaMDFeSincrono(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // Counted for the same reason as in PExecutaPassoComDetalhe: an error the engine reports without
  // throwing must also keep the step from being recorded.
  const int errosAntes = m.FQuantidadeErros();
  try {
    mdfe_servicos(m, {"11"});
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Script MDFE Síncrono"), "Exceção: " + e.mensagem());
    // Here the exception goes on to the caller after being reported, whereas
    // PExecutaPassoComDetalhe ends the step quietly. A caller must therefore expect an EErro, for
    // example when the host MDFE.P is missing from the map.
    throw;
  }
  if (m.FQuantidadeErros() == errosAntes) m.PGravaScript(nome, grava);
}
