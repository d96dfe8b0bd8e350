#include "schema/steps/UPassosBanco1712.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"

namespace {

struct TColunaContato {
  const char* campo;
  const char* descricao;
  int tamanho;
};

const TColunaContato kColunasContato[] = {
  {"Contato", "CLIENTE CONTATO", 15},
  {"Departamento", "DEPTO. CONTATO", 15},
  {"Telefone", "TEL. CONTATO", 15},
  {"Email", "E-MAIL CONTATO ", 30},
  {"Fax", "FAX CONTATO", 15},
  {"EnviarEmailNfe", "ENVIAR EMAIL NFE CONTATO", 1},
  {"CodClienteContatos", "CÓD. CONTATO", 8},
  {"EnviarEmailOrcamento", "ENVIAR EMAIL ORÇ CONTATO", 1},
  {"EnviarEmailPdv", "ENVIAR EMAIL PDV CONTATO", 1},
};

QString b1712_host(const char* chave)
{
  const QString h = FHostsServicosNFe().value(QString::fromLatin1(chave));
  if (h.isEmpty()) throw EErro("Endereço de serviço da NF-e não configurado: " + QString::fromLatin1(chave));
  return h;
}

} // namespace

void pAtualizaScript1712(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PEDIDOI", {"CODPEDIDOANT VARCHAR8"});
  PGaranteColunas(m, "TRANSPT", {"OBSERVACAO BLOB50"});
  PGaranteColunas(m, "OS_PROPRIEDADE", {"CONTROLARETIRADAEQUIPAMENTO VARCHAR1 =0"});
  PGaranteColunas(m, "PARAPDV", {"VALIDAVDAAVISTAFINALPDV VARCHAR1 =N"});
  // The national event reception, production first.
  m.PAlterarWebServiceVersao(QStringLiteral("AN"), QStringLiteral("8"), QStringLiteral("1"),
                             "https://" + b1712_host("AN.P") + "/RecepcaoEvento/RecepcaoEvento.asmx",
                             QStringLiteral("2.00"));
  m.PAlterarWebServiceVersao(QStringLiteral("AN"), QStringLiteral("8"), QStringLiteral("2"),
                             "https://" + b1712_host("AN.H") + "/RecepcaoEvento/RecepcaoEvento.asmx",
                             QStringLiteral("2.00"));
  // One pick-up per service order.
  PGaranteColunasNovas(m, "OS_OSRETIRADA",
                       {"IDOS_OSCABECALHO INTEIRO NN", "USUARIO VARCHAR10", "RETIRADOPOR VARCHAR40", "DT_RETIRADA DATA",
                        "HORA CHAR5", "NOMEANEXO VARCHAR40", "ANEXO BLOB50"});
  if (m.FNomeChavePrimaria(QStringLiteral("OS_OSRETIRADA")).trimmed().isEmpty())
    PGaranteChave(m, QStringLiteral("OS_OSRETIRADA"), QStringLiteral("PK_OS_OSRETIRADA"),
                  QStringLiteral("IDOS_OSCABECALHO"));
  PGaranteColunas(m, "PARAPDV", {"PERMITEALTERAROBS VARCHAR1 =S"});
  // Blind receiving keeps its parameters in a table of its own module.
  if (m.FVerificaExiste({}, QStringLiteral("PARACONFCEGA"), tvTabela))
    PGaranteColunas(m, "PARACONFCEGA", {"MOSTRADIVERGENCIAOC VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"NAOPERMITELOTEVALDIFERENTE VARCHAR1 =N"});
  // The contacts' columns of the customer filter listing.
  for (const TColunaContato& c : kColunasContato)
    m.PAtualizaVarCoRel(QStringLiteral("CLIENTECONTATOS"), QString::fromLatin1(c.campo), QStringLiteral("FFILTROCL"),
                        QString::fromUtf8(c.descricao), c.tamanho, {}, false, {}, false);
  PGaranteColunas(m, "COMPPROD", {"PRECOINVETARIOSINTEGRA NUMERICO =0"});
  PGaranteColunas(m, "PARAMSPED", {"CODAJUSTECRED VARCHAR10", "CODAJUSTEDEBT VARCHAR10", "REGISTROAJUSTE VARCHAR4"});
  PGaranteColunas(m, "NFENTRI", {"ALIQICMSSN NUMERICO =0", "VALORICMSSN NUMERICO =0"});
  PGaranteColunas(m, "LISTASERVICOSNFSE", {"ALIQUOTAISS NUMERICO"});
  PGaranteColunas(m, "PRODUTO",
                  {"PERCIVASUBSTRIBSAIDA NUMERICO", "PERCIVASUBSTRIBSAIDA1 NUMERICO", "PERCIVASUBSTRIBSAIDA2 NUMERICO",
                   "PERCIVASUBSTRIBSAIDA3 NUMERICO", "PERCIVASUBSTRIBSAIDA4 NUMERICO"});
  PGaranteColunas(m, "NFSAIDI", {"PERCIVASUBSTRIBSAIDA NUMERICO"});
  PGaranteColunas(m, "PARAFAT", {"AGRUPARBOLETOS VARCHAR1 =N"});
}

void PRegistraPassosBanco1712(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 122, QString::fromUtf8(FListaAnterior()[121].nome), true, pAtualizaScript1712,
              QStringLiteral("Script 17.12")});
}
