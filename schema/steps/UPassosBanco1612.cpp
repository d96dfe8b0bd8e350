#include "schema/steps/UPassosBanco1612.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1603.h"
#include <QHash>

namespace {

bool b1612_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }
bool b1612_campo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  return m.FVerificaExiste(campo, tabela, tvCampo);
}

// The hosts of the event reception, where the shared map has none.
QString b1612_host(const QString& uf, const QString& ambiente)
{
  static const QHash<QString, QString> proprios = {{"AM.P", "nfe.sefaz.am.gov.br"},
                                                    {"AM.H", "homnfe.sefaz.am.gov.br"}};
  const QString chave = uf + (ambiente == QLatin1String("1") ? ".P" : ".H");
  const QString h = FHostsServicosNFe().value(chave, proprios.value(chave));
  if (h.isEmpty()) throw EErro("Endereço de serviço da NF-e não configurado: " + chave);
  return h;
}

QString b1612_caminhoEvento(const QString& uf, const QString& ambiente)
{
  static const QHash<QString, QString> caminhos = {
    {"BA", "/webservices/sre/RecepcaoEvento.asmx"},     {"CE", "/nfe2/services/RecepcaoEvento"},
    {"GO", "/nfe/services/v2/NfeRecepcaoEvento?wsdl"},  {"MG", "/nfe2/services/RecepcaoEvento"},
    {"MT", "/nfews/v2/services/RecepcaoEvento?wsdl"},   {"PE", "/nfe-service/services/RecepcaoEvento"},
    {"RS", "/ws/recepcaoevento/recepcaoevento.asmx"},   {"SV", "/ws/recepcaoevento/recepcaoevento.asmx"},
    {"SP", "/eventosWEB/services/RecepcaoEvento.asmx"}, {"AM", "/services2/services/RecepcaoEvento"},
    {"AN", "/RecepcaoEvento/RecepcaoEvento.asmx"}};
  if (uf == QLatin1String("MS"))
    return ambiente == QLatin1String("1") ? QStringLiteral("/producao/services2/RecepcaoEvento")
                                          : QStringLiteral("/homologacao/services2/RecepcaoEvento");
  return caminhos.value(uf);
}

// The 24 event-reception rows (service "8", layout 2.00): the ten states
// in homologation, the same in production, then SV and AN in homologation
// and in production, each on its own host.
void PCartaCorrecaoNFe(TUtilsAtualizaBD& m)
{
  try {
    const QStringList estados = {"BA", "CE", "GO", "MG", "MS", "MT", "PE", "RS", "SP", "AM"};
    using TLinha = std::pair<QString, QString>;
    QList<TLinha> linhas;
    for (const QString& uf : estados) linhas.append(TLinha(uf, "2"));
    for (const QString& uf : estados) linhas.append(TLinha(uf, "1"));
    linhas << TLinha("SV", "2") << TLinha("AN", "2") << TLinha("SV", "1") << TLinha("AN", "1");
    for (const auto& [uf, ambiente] : linhas)
      m.PAlterarWebServiceVersao(uf, QStringLiteral("8"), ambiente,
                                 "https://" + b1612_host(uf, ambiente) + b1612_caminhoEvento(uf, ambiente),
                                 QStringLiteral("2.00"));
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PCartaCorrecaoNFe"), "Erro ao atualizar carta correcao: " + e.mensagem());
  }
}

// The maker's fiscal-document reception service in every PARANFE row.
void b1612_alteraUrlRecepcaoNF(TUtilsAtualizaBD& m)
{
  const QString url = "http://" + FHostsServicosNFe().value(QStringLiteral("ZIV.RECEPCAO")) + ":2020/RecepcaoNF";
  PExecutaComValores(m, QStringLiteral("UPDATE PARANFE SET URLWSZIVINFORMATICA = :URL"), {{"URL", url}});
}

const char* const kCodigosANP[] = {
  "810201001", "820101001", "820101010", "610101009", "210202003", "210202001", "210202002", "620501002", "620501001", 
  "610101005", "610101006", "620601003", "340101002", "560101002", "820101026", "820101032", "820101027", "820101004", 
  "820101005", "820101022", "820101014", "820101006", "820101031", "820101030", "820101016", "820101015", "820101025", 
  "820101007", "820101002", "820101009", "820101008", "820101017", "820101018", "820101019", "820101020", "820101021", 
  "420201001", "420201003", "620101002", "620101007", "210301001", "810102001", "810102004", "810102002", "810102003", 
  "810101002", "810101001", "810101003", "210301002", "210302004", "210101001", "210302003", "210302002", "210204001", 
  "220101003", "220101004", "220101002", "220101001", "220101005", "220101006", "520101001", "320101001", "320101003", 
  "320101002", "320103001", "320102002", "320102001", "320102004", "320102003", "320201001", "320201002", "220102001", 
  "320301002", "210203001", "210203002", "650101001", "620101001", "610201001", "610201002", "610201003", "620101004", 
  "620101005", "220102002", "640201001", "640101001", "620502001", "610101002", "610401002", "610101003", "610401003", 
  "610101004", "610401004", "510101003", "510101001", "510101002", "510102003", "510102001", "510102002", "510201001", 
  "510201002", "510201003", "510301003", "560101001", "420105001", "420101005", "420101004", "420101003", "420102006", 
  "420102005", "420102004", "420102003", "420104001", "820101033", "820101034", "820101011", "820101003", "820101028", 
  "820101029", "820101013", "820101012", "420301003", "420201002", "420202001", "420301001", "610601001", "610701001", 
  "510301002", "620601001", "660101001", "620401001", "620301001", "620201001", "630101001", "320301001", "320103002", 
  "650101002", "640401001", "810201002", "340101003", "560101003", "210302001", "210204002", "610201004", "510301001", 
  "420301002", "620601004", "620505001", "610501001", "620101008", "610101010", "610302001", "610301001", "620101003", 
  "210201001", "210201002", "210201003", "620601002", "550101001", "550101005", "550101002", "550101003", "550101004", 
  "610101001", "610401001", "620101006", "620504001", "620503001", "610101007", "610101008", "640301001"
};

// The descriptions the table is known by; a code without one here is
// inserted under a description naming its code, for the user to complete.
const QHash<QString, QString>& b1612_descricoesANP()
{
  static const QHash<QString, QString> d = {
    {"320102001", "GASOLINA C COMUM"},        {"320102002", "GASOLINA C ADITIVADA"},
    {"810101001", "ETANOL HIDRATADO COMUM"},  {"810102001", "ETANOL ANIDRO"},
    {"420105001", QString::fromUtf8("ÓLEO DIESEL A S10")},
    {"210203001", "GLP"},
    {"220101005", QString::fromUtf8("GÁS NATURAL VEICULAR")},
    {"820101001", "BIODIESEL B100"},
    {"810201001", QString::fromUtf8("ÁLCOOL METÍLICO")},
    {"640301001", "VASELINA"},
  };
  return d;
}

void b1612_ampliaFormulaPV(TUtilsAtualizaBD& m) { PAmpliaParaVarchar500(m, "PARAFAT", "FORMULAPV"); }

void b1612_parametrosNFSe(TUtilsAtualizaBD& m)
{
  PGaranteColunas(m, "PARANFSE",
                  {"INTEGG2KA VARCHAR1 =N", "TRIBUTMUNICIPIO INTEIRO =0", "PADRAO INTEIRO =0",
                   "CAMINHOG2KA VARCHAR250"});
  PGaranteColunas(m, "PRODUTODETALHE", {"TRIBUTACAO VARCHAR3", "CODCFPS VARCHAR3"});
  PGaranteColunas(m, "PEDIDOI", {"CODCFPS VARCHAR3"});
  PGaranteColunasNovas(m, "CFPS", {"CODIGO VARCHAR3 NN", "DESCRICAO VARCHAR100 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CFPS"), QStringLiteral("PK_CFPS"), QStringLiteral("CODIGO"));
}

void b1612_criaTabelaSubstPlaca(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "SUBST_PLACA_ELETRONICA",
                       {"CODSUBSTITUICAO INTEIRO NN", "CODBOMBA CHAR2 NN", "CODBICO CHAR2 NN",
                        "DATASUBSTITUICAO DATA", "HORASUBSTITUICAO VARCHAR8", "MOTIVOSUBSTITUICAO BLOB50",
                        "LACRESREMOVIDOS INTEIRO", "LACRESAPLICADOS INTEIRO", "ENCERRANTEANTESSUBST NUMERICO",
                        "ENCERRANTEAPOSSUBST NUMERICO", "CGCEMPRESAMANUTENCAO VARCHAR18", "CPFTECNICO VARCHAR18"});
  PGaranteChaveSeFaltar(m, QStringLiteral("SUBST_PLACA_ELETRONICA"), QStringLiteral("PK_SUBST_PLACA_ELETRONICA"),
            QStringLiteral("CODSUBSTITUICAO"));
  PGaranteIndice(m, QStringLiteral("SUBST_PLACA_ELETRONICA_IDX1"), QStringLiteral("SUBST_PLACA_ELETRONICA"),
                 QStringLiteral("CODBOMBA,CODBICO"));
  m.fbAtualizaGenerator(QStringLiteral("G_SUBST_PLACA_ELETRONICA"));
  PGaranteColunas(m, "PARAMECF",
                  {"USANOTALEGAL VARCHAR1 =N", "USACONCESSAOCREDITOS VARCHAR1 =N", "USAPARAIBALEGAL VARCHAR1 =N"});
}

} // namespace

void PAmpliaParaVarchar500(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  const int largura = FLarguraTexto(m, tabela, campo);
  if (largura <= 0 || largura >= 500) return;
  m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER " + campo + " TYPE VARCHAR500",
                "Erro ao ampliar o campo " + campo + " da tabela " + tabela, false);
}

void PAtualizaIncidenciaPisCofins(TUtilsAtualizaBD& m)
{
  PGaranteColunas(m, "CDOPERC",
                  {"PISCOFINSINCIDEFRETE VARCHAR1 =N", "PISCOFINSINCIDEENCARGOS VARCHAR1 =N",
                   "PISCOFINSINCIDEDESCONTOS VARCHAR1 =N", "PISCOFINSINCIDEIPI VARCHAR1 =N",
                   "PISCOFINSINCIDESEGURO VARCHAR1 =N", "PISCOFINSINCIDEOUTRASDESPESAS VARCHAR1 =N",
                   "PISCOFINSINCIDEIMPIMPORTACAO VARCHAR1 =N"});
  if (b1612_campo(m, QStringLiteral("CDOPERC"), QStringLiteral("PISCOFINSINCIDEICMSST"))) return;
  // The incidence of the types that generate PIS/COFINS, set before the
  // column that marks it done: a run cut in between sets it again.
  const QString gera = QStringLiteral("NAOGERAPISCOFINS = '0' AND TPOPERACAO ");
  const QString cdoperc = QStringLiteral("CDOPERC");
  m.fbAtualizaDados(QStringLiteral("A"), cdoperc, QStringLiteral("PISCOFINSINCIDEDESCONTOS = 'S'"), gera + "= '1'");
  m.fbAtualizaDados(QStringLiteral("A"), cdoperc,
                    QStringLiteral("PISCOFINSINCIDEFRETE = 'S', PISCOFINSINCIDEOUTRASDESPESAS = 'S', "
                                   "PISCOFINSINCIDEDESCONTOS = 'S'"),
                    gera + "IN ('2', '3', '4', 'A', 'B')");
  m.fbAtualizaDados(QStringLiteral("A"), cdoperc, QStringLiteral("PISCOFINSINCIDEFRETE = 'S', PISCOFINSINCIDEIPI = 'S'"),
                    gera + "= '9'");
  PGaranteColunas(m, "CDOPERC", {"PISCOFINSINCIDEICMSST VARCHAR1 =N"});
}

void PAlteraTriggerMVGeral(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("Erro ao Criar Triger MVGERAL_BU0");
  try {
    // A database that never had the lock gets its exception here.
    if (!m.FVerificaExiste(QStringLiteral("EBLOQUEA_MOV"), {}, tvExcecao))
      m.fbAtualizaException(QStringLiteral("EBLOQUEA_MOV"),
                            QString::fromUtf8("Movimentação bloqueada: a data do movimento está no período "
                                              "bloqueado para alterações."));
    // Every PARAFAT row counts: the latest lock date holds.
    m.PExecutaSQL(QStringLiteral("CREATE OR ALTER TRIGGER MVGERAL_BU0 FOR MVGERAL ACTIVE BEFORE UPDATE POSITION 0\n"
                                 "AS\n"
                                 "DECLARE VARIABLE DTBLOQUEIO DATE;\n"
                                 "BEGIN\n"
                                 "  SELECT MAX(DT_MOVBLOQUEIO) FROM PARAFAT INTO :DTBLOQUEIO;\n"
                                 "  IF ((DTBLOQUEIO IS NOT NULL) AND (OLD.DT_MOVIMENTO <= DTBLOQUEIO)) THEN\n"
                                 "    EXCEPTION EBLOQUEA_MOV;\n"
                                 "  IF (NEW.SEQUENCIA <> OLD.SEQUENCIA) THEN NEW.SEQUENCIA = OLD.SEQUENCIA;\n"
                                 "END"),
                  titulo, false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlteraTriggerMVGeral"), "Erro ao Criar Triger MVGERAL_BU0: " + e.mensagem());
  }
}

void PInsereCodigosANP(TUtilsAtualizaBD& m)
{
  {
    TConsulta c(m.conexao());
    c.setSQL(QStringLiteral("Select Count(*) as Contador From ProdutoAnP "));
    c.Open();
    if (c.Fields(0).AsInteger() > 0) return;
  }
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("INSERT INTO PRODUTOANP (DESCPRODANP, CODPRODANP) VALUES (:DESCRICAO, :CODIGO)"));
    for (const char* codigo : kCodigosANP) {
      const QString c = QString::fromLatin1(codigo);
      q.ParamByName("DESCRICAO").setAsString(b1612_descricoesANP().value(c, "PRODUTO ANP " + c));
      q.ParamByName("CODIGO").setAsString(c);
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("fbAtualizaDados:PRODUTOANP"), "Exceção: " + e.mensagem());
    throw;
  }
}

void pAtualizaScript1612(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1.
  PAlteraParaNfeWSv200(m);
  PAlteraParaNFeXSDv200(m);
  PIncluirSerieSCAN(m);
  if (b1612_campo(m, QStringLiteral("VERSAOEXEZIV"), QStringLiteral("VERSAOEXENFCE")))
    PAtualizarVersaoExeZiv(m, QStringLiteral("3.2.3.2"), QStringLiteral("3.5.5.2"), QString());
  // 2.
  PCartaCorrecaoNFe(m);
  // 3-4.
  if (b1612_tabela(m, QStringLiteral("OS_PROPRIEDADE")))
    PGaranteColunas(m, "OS_PROPRIEDADE", {"USARCREDITO VARCHAR1 =N", "USARCREDITOFILIAIS VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRC",
                  {"BASEPISFRETE NUMERICO", "CSTPISFRETE VARCHAR2", "ALIQPISFRETE NUMERICO", "VLRPISFRETE NUMERICO",
                   "BASECOFINSFRETE NUMERICO", "CSTCOFINSFRETE VARCHAR2", "ALIQCOFINSFRETE NUMERICO",
                   "VLRCOFINSFRETE NUMERICO"});
  PGaranteColunas(m, "PARANF",
                  {"ALIQPISFRETE NUMERICO", "CSTPISFRETE VARCHAR2", "ALIQCOFINSFRETE NUMERICO",
                   "CSTCOFINSFRETE VARCHAR2"});
  // 5.
  PAtualizaIncidenciaPisCofins(m);
  // 6.
  PGaranteColunas(m, "NFSAIDI", {"BASEPIS NUMERICO", "BASECOFINS NUMERICO"});
  PGaranteColunas(m, "DOCUPAGFATURA", {"CENTROCUSTO VARCHAR7"});
  PGaranteColunas(m, "PEDIDOI",
                  {"CSTPIS VARCHAR2", "ALIQPIS NUMERICO", "CSTCOFINS VARCHAR2", "ALIQCOFINS NUMERICO",
                   "PIS_ST INTEIRO =0", "COFINS_ST INTEIRO =0"});
  PGaranteColunas(m, "CLIENTECONTATOS", {"ENVIAREMAILPDV VARCHAR1 =N"});
  PGaranteColunas(m, "PARAMECF",
                  {"USUARIOPROXYWSJAVA VARCHAR50", "SENHAPROXYWSJAVA VARCHAR50", "UTILIZASISTEMAJAVA VARCHAR1 =N",
                   "UTILIZADAVJAVA VARCHAR1 =N"});
  PGaranteColunas(m, "FILIAIS", {"COD_FILIAL_JAVA VARCHAR10"});
  PGaranteColunas(m, "ENCERRA", {"SINCRONIZADO VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRCMAT", {"CENTROCUSTO VARCHAR7"});
  // 7. The consultation layout.
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARANFE"), QStringLiteral("VERSAOCONSSITXML = '2.01'"), {});
  // 8.
  PAlteraTriggerMVGeral(m);
  // 9.
  PGaranteColunas(m, "PARANFE", {"GERARVENCECF VARCHAR1 =N"});
  PGaranteColunas(m, "PARALIV", {"TIPORELCONTPROEST INTEIRO =0"});
  PGaranteColunas(m, "CLASFISC", {"CODNATRECEITA VARCHAR3"});
  PGaranteColunas(m, "FILIAIS", {"CONTAREDUTESOURARIA INTEIRO"});
  PGaranteColunas(m, "PARACXA", {"GERARLANCCTBTRANSFERENCIA VARCHAR1 =N"});
  PGaranteColunas(m, "PARADEISS", {"CODEMPRESA CHAR2", "CODACESSODEISS VARCHAR14"});
  PGaranteColunas(m, "PARAPAG", {"TXINADIMPLENCIA NUMERICO"});
  PGaranteColunasNovas(m, "PREVISAOFORNECEDOR", {"TIPODOCTO CHAR2 NN", "CODFORNEC CHAR6 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PREVISAOFORNECEDOR"), QStringLiteral("PK_PREVISAOFORNECEDOR"),
            QStringLiteral("TIPODOCTO,CODFORNEC"));
  PGaranteColunas(m, "DOCUPAG", {"ABATEUPREVISAO VARCHAR1 =N"});
  PGaranteIndice(m, QStringLiteral("PEDIDOC_IDX_2"), QStringLiteral("PEDIDOC"),
                 QStringLiteral("CODEMPRESA,CODPEDIDO,TIPOPEDIDO,CODCLIENTE"));
  PGaranteIndice(m, QStringLiteral("PEDIDOI_IDX_1"), QStringLiteral("PEDIDOI"),
                 QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE,CODPROD"));
  PGaranteColunas(m, "OCCABEC_AGRUP", {"CODEMPRESA VARCHAR2"});
  PGaranteColunas(m, "PARAPDV", {"CONFIGBINA VARCHAR1 =N"});
  PGaranteColunasNovas(m, "PRODUTOANP", {"CODPRODANP CHAR9 NN", "DESCPRODANP VARCHAR50 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PRODUTOANP"), QStringLiteral("PK_PRODUTOANP"), QStringLiteral("CODPRODANP"));
  PGaranteColunas(m, "PRODUTO", {"CODPRODANP VARCHAR9"});
  PGaranteColunas(m, "DOCURECFATURA", {"VALORJUROS NUMERICO"});
  // 10.
  PInsereCodigosANP(m);
  // 11.
  b1612_alteraUrlRecepcaoNF(m);
  // 12.
  PGaranteColunas(m, "NFSAIDC", {"MODELO VARCHAR2"});
  PGaranteColunas(m, "PARABAN", {"CONTACXCHDEVOLVIDO VARCHAR7"});
  PGaranteColunas(m, "CDOPERC", {"USAFORMADEPAGAMENTO VARCHAR1 =S", "STDADOSADICNAODESTACAR VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRC", {"BASESTVALOR NUMERICO =0"});
  PGaranteColunas(m, "NFENTRI", {"BASESTVALOR NUMERICO =0"});
  PGaranteColunas(m, "PARABAN",
                  {"CONTACTCREDITOREC VARCHAR20", "CONTACTDEBITOREC VARCHAR20", "CONTACTCREDITADA VARCHAR20"});
  PGaranteColunas(m, "DOCUREC", {"OBSERVACAO VARCHAR60"});
  // 13.
  b1612_ampliaFormulaPV(m);
  // 14.
  PGaranteColunas(m, "OS_CARGO", {"CARGOCAMPOTECNICO VARCHAR1 =N", "CARGOCAMPOVENDEDOR VARCHAR1 =N"});
  PGaranteColunas(m, "OS_PROPRIEDADE", {"SEPARARTECNICOVENDEDOR VARCHAR1 =N"});
  // 15-16.
  b1612_parametrosNFSe(m);
  b1612_criaTabelaSubstPlaca(m);
  // 17.
  PGaranteColunas(m, "ENTREGA_PORVEICULO_C", {"OBSERVACAO VARCHAR500", "PESO NUMERICO"});
  PGaranteColunas(m, "PARATLM", {"AUTOPREENCHERVOL VARCHAR1 =N", "DTSAIDACOMDTENTREGA VARCHAR1 =N"});
  PGaranteColunas(m, "PARAMECF",
                  {"IMPORTAPEDIDOWS VARCHAR1 =N", "USUARIOPROXYWSPEDIDO VARCHAR50", "SENHAPROXYWSPEDIDO VARCHAR50"});
}

void PRegistraPassosBanco1612(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 107, QString::fromUtf8(FListaAnterior()[106].nome), true, pAtualizaScript1612,
              QStringLiteral("Script 16.12")});
}
