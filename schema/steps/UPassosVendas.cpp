#include "schema/steps/UPassosVendas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include <QFile>

static void vd_iniciaRecursos() { Q_INIT_RESOURCE(vendas); }

QString FTextoObjetoVendas(const QString &nome)
{
  vd_iniciaRecursos();
  QFile f(QStringLiteral(":/vendas/") + nome.toUpper() + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly))
    throw EErro(QStringLiteral("Objeto de vendas desconhecido: ") + nome);
  return QString::fromUtf8(f.readAll());
}

namespace {

// The components of the item `item` (NEW or OLD) with their consumption per unit.
QString vd_componentes(TComponentesKit origem, const QString &item)
{
  if (origem == TComponentesKit::Formula)
    return "SELECT CODITEM, CONSUMO FROM FORMULAI WHERE CODIGO = " + item + ".FORMULA";
  return "SELECT CODPROD, QUANTIDADE FROM PEDIDOIKIT WHERE CODEMPRESA = " + item +
         ".CODEMPRESA AND TIPOPEDIDO = " + item + ".TIPOPEDIDO AND CODPEDIDO = " + item +
         ".CODPEDIDO AND CODKIT = " + item + ".FORMULA";
}

QString vd_inserir(TComponentesKit origem, const QString &item, bool soAberto)
{
  return FTextoObjetoVendas(QStringLiteral("INSERIR_RESERVA_PRODUTO"))
      .replace(QLatin1String("%COMPONENTES%"), vd_componentes(origem, item))
      .replace(QLatin1String("%SOABERTO%"), soAberto ? QStringLiteral("1") : QStringLiteral("0"))
      .replace(QLatin1String("%ITEM%"), item);
}

void vd_trigger(TUtilsAtualizaBD &m, const char *tabela, const char *nome, int tipo, const QString &corpo)
{
  m.fbAtualizaTrigger(QString::fromLatin1(tabela), QString::fromLatin1(nome), tipo, corpo);
}

void vd_trigger(TUtilsAtualizaBD &m, const char *tabela, const char *nome, int tipo)
{
  vd_trigger(m, tabela, nome, tipo, FTextoObjetoVendas(QString::fromLatin1(nome)));
}

void vd_excluiTrigger(TUtilsAtualizaBD &m, const char *tabela, const char *nome)
{
  m.fbAtualizaTrigger(QString::fromLatin1(tabela), QString::fromLatin1(nome), ttExcluir, QString());
}

// A table of the step with its primary key.
void vd_tabela(TUtilsAtualizaBD &m, const char *tabela, std::initializer_list<const char *> colunas, const char *chave,
               const char *campos)
{
  const QString t = QString::fromLatin1(tabela);
  PGaranteColunas(m, t, colunas);
  PGaranteChave(m, t, QString::fromLatin1(chave), QString::fromLatin1(campos));
}

// A foreign key, made only when the update runs with the offline flag off.
void vd_fk(TUtilsAtualizaBD& m, const char* nome, const char* tabela, const char* campos, const char* referencia)
{
  m.fbCriaConstraint(QStringLiteral("FK"), QString::fromLatin1(nome), QString::fromLatin1(campos),
                     QString::fromLatin1(tabela), QString::fromLatin1(campos), QString::fromLatin1(referencia));
}

// The order header is keyed without the customer: a reference to it takes
// the header's key.
void vd_fkPedido(TUtilsAtualizaBD& m, const char* nome, const char* tabela)
{
  const QString chave = QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO");
  m.fbCriaConstraint(QStringLiteral("FK"), QString::fromLatin1(nome), chave, QString::fromLatin1(tabela), chave,
                     QStringLiteral("PEDIDOC"));
}

void vd_reservas(TUtilsAtualizaBD &m, TComponentesKit insercao, TComponentesKit exclusao)
{
  vd_trigger(m, "PEDIDOI", "INSERIR_RESERVA_PRODUTO", ttAfterInsert, FCorpoInserirReserva(insercao));
  vd_trigger(m, "PEDIDOI", "APAGAR_RESERVA_PRODUTO", ttAfterDelete, FCorpoApagarReserva(exclusao));
}

} // namespace

QString FCorpoInserirReserva(TComponentesKit origem) { return vd_inserir(origem, QStringLiteral("NEW"), true); }

QString FCorpoReservaDoItem(TComponentesKit origem, const QString& item, bool soAberto)
{
  return vd_inserir(origem, item, soAberto);
}

QString FCorpoApagarReserva(TComponentesKit origem)
{
  // With the order's kit, the kit goes with the last item that used it.
  const QString limpaKit =
      origem == TComponentesKit::Formula
          ? QString()
          : QStringLiteral(
                "IF (OLD.FORMULA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PEDIDOI WHERE CODEMPRESA = "
                "OLD.CODEMPRESA AND TIPOPEDIDO = OLD.TIPOPEDIDO AND CODPEDIDO = OLD.CODPEDIDO AND CODCLIENTE IS "
                "NOT DISTINCT FROM OLD.CODCLIENTE AND CODPROD = OLD.CODPROD AND CODGRADE = OLD.CODGRADE)) THEN\r"
                "    DELETE FROM PEDIDOIKIT WHERE CODEMPRESA = OLD.CODEMPRESA AND TIPOPEDIDO = OLD.TIPOPEDIDO "
                "AND CODPEDIDO = OLD.CODPEDIDO AND CODKIT = OLD.FORMULA;");
  return FTextoObjetoVendas(QStringLiteral("APAGAR_RESERVA_PRODUTO")).replace(QLatin1String("%LIMPAKIT%"), limpaKit);
}

QString FCorpoAtualizaReserva(TComponentesKit origem)
{
  return FTextoObjetoVendas(QStringLiteral("ATUALIZA_RESERVA_PRODUTO"))
      .replace(QLatin1String("%COMPONENTES%"), vd_componentes(origem, QStringLiteral("NEW")));
}

void PCriaObjetosBaseVendas(TUtilsAtualizaBD &m)
{
  for (const char *p : {"PTOTALIZA_PEDIDOCI", "PATUALPRECOVENDA"}) {
    const QString nome = QString::fromLatin1(p);
    if (!m.FVerificaExiste(nome, {}, tvProcedure))
      m.PExecutaSQL(FTextoObjetoVendas(nome), QStringLiteral("PCriaObjetosBaseVendas"), false);
  }
}

void PCriaTabelasVendas2(TAtualizaBaseDados &m, const QString &, bool)
{
  // A table of an earlier version that the rejected parts replace.
  PExecutaSemRelatar(m, QStringLiteral("DROP TABLE REPROVPI"));
  static const char *const dominios[][3] = {
      {"CHAR1", "CHAR(1)", "NOT NULL"},    {"VARCHAR1", "VARCHAR(1)", ""},
      {"VARCHAR2", "VARCHAR(2)", ""},      {"VARCHAR8", "VARCHAR(8)", ""},
      {"VARCHAR15", "VARCHAR(15)", ""},    {"VARCHAR20", "VARCHAR(20)", ""},
      {"INTEIRONULL", "INTEGER", ""},      {"BLOB50", "BLOB SUB_TYPE 1 SEGMENT SIZE 50", ""},
      {"INTEIRO", "INTEGER", "DEFAULT 0"}, {"NUMERICO", "DOUBLE PRECISION", "DEFAULT 0"}};
  for (const auto &d : dominios)
    m.fbAtualizaEstruturaDominio(QString::fromLatin1(d[0]), QString::fromLatin1(d[1]), QString::fromLatin1(d[2]));
  PGaranteColunas(m, "PARAVEN2", {"ATUALIZAAUTO VARCHAR8"});
  PExecutaSemRelatar(m, QStringLiteral("INSERT INTO PARAVEN2 (ATUALIZAAUTO) SELECT '  ' FROM RDB$DATABASE WHERE NOT "
                                       "EXISTS (SELECT 1 FROM PARAVEN2)"));
  PGaranteColunas(m, "PARAVEN2",
                  {"ALTERAVENDPEDIDO VARCHAR1 =S",
                   "DEFAULTENVIARPEDIDO VARCHAR1 =N",
                   "IMPRIMENOMECLIENTE VARCHAR1 =N",
                   "IMPPEDTAB VARCHAR1",
                   "GRUPOSC VARCHAR250",
                   "GRUPOST VARCHAR250",
                   "GRUPOSA VARCHAR250",
                   "GRUPOCOMISCILIN VARCHAR3 =N",
                   "RASTREASERIE CHAR1 =N",
                   "DESVINCULAIMPLOGISTICA CHAR1 =N",
                   "PEDRECUSADONAOFATM VARCHAR1 =N",
                   "VIASPEDIDOBUSCAR INTEIRO",
                   "VIASPEDIDODEVOLVER INTEIRO",
                   "NUMLINHASENTREPEDIDOS INTEIRO",
                   "MINHRENTREGA INTEIRO",
                   "TIPOPRECOSUGERIDO VARCHAR1",
                   "ALTERAENDERECOCOB VARCHAR1",
                   "SOLISAPROVLAUDO VARCHAR1",
                   "DIASSEMC INTEIRO",
                   "DIASSEMV INTEIRO",
                   "MAXPERCDESC NUMERICO",
                   "ALTPRECOVENDA VARCHAR1",
                   "PRAZOLAUDO VARCHAR8",
                   "OPERDEVOL VARCHAR3",
                   "OPEROUTROEST VARCHAR3",
                   "GRUPOSREM VARCHAR250",
                   "SENHAPRECO VARCHAR8",
                   "COMISPADRAO1 NUMERICO",
                   "COMISPADRAO2 NUMERICO",
                   "COMISPADRAO3 NUMERICO",
                   "ESTOQUENEGATIVO VARCHAR1",
                   "PRAZORESERVA VARCHAR2",
                   "COMISSAOMAXIMA NUMERICO",
                   "PREENCHEDADOSADICFATURA VARCHAR1 =N"});
  PGaranteColunas(m, "PEDIDOC", {"CODFORMA VARCHAR2", "OBSERVACAO BLOB50"});
  PGaranteColunasNovas(m, "PEDIDOI",
                       {"FORMULA VARCHAR15", "STATUS VARCHAR2", "QTDEREPROV NUMERICO", "SETORAP INTEIRONULL",
                        "SEQUENCIA INTEIRO NN", "CODLAUDO VARCHAR8", "NUMSERIE VARCHAR20"});
  vd_tabela(m, "CONSULTAAV",
            {"TABELA VARCHAR25 NN", "CAMPO VARCHAR30 NN", "ORDEM INTEIRO", "TITULO VARCHAR30", "TABELAREF VARCHAR25",
             "CAMPOREF VARCHAR100", "CAMPOCHAVE VARCHAR30", "MASCARA VARCHAR30", "PREENCHEZERO VARCHAR1",
             "PESQPARTE VARCHAR1", "DECIMAIS INTEIRO"},
            "PK_CONSULTAAV", "TABELA,CAMPO");
  vd_tabela(m, "COMPPEDIDOC",
            {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "CODCLIENTE CHAR8 NN",
             "CONTATO VARCHAR50", "FONE VARCHAR15", "ENDERECOE VARCHAR100", "BAIRROE VARCHAR30", "ESTADOE VARCHAR2",
             "CODCIDADEE VARCHAR5", "CEPE VARCHAR10", "DATAENTREGA DATA", "HORAENTREGA VARCHAR5",
             "ENDERECOC VARCHAR100", "BAIRROC VARCHAR30", "ESTADOC VARCHAR2", "CODCIDADEC VARCHAR5", "CEPC VARCHAR10"},
            "PK_COMPPEDIDOC", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE");
  vd_fkPedido(m, "FK_COMPPEDIDOC", "COMPPEDIDOC");
  vd_tabela(m, "FORMULAC",
            {"CODIGO CHAR15 NN", "DESCRICAO VARCHAR40", "DATACRIACAO DATA", "QTDETRACO NUMERICO",
             "HORASPRODUZIRUNIDADE VARCHAR6", "NUMUNIDADETRACO NUMERICO", "ATIVO VARCHAR1", "CODPROD VARCHAR6",
             "ORDEM INTEIRO"},
            "PK_FORMULAC", "CODIGO");
  vd_tabela(m, "FORMULAI",
            {"CODIGO CHAR15 NN", "CODITEM CHAR15 NN", "TIPOITEM VARCHAR1", "CONSUMO NUMERICO", "TIPOQTDE VARCHAR1"},
            "PK_FORMULAI", "CODIGO,CODITEM");
  vd_fk(m, "FK_FORMULAI", "FORMULAI", "CODIGO", "FORMULAC");
  vd_tabela(m, "TIPOSERVICO",
            {"CODTIPOSERV CHAR3 NN", "DESCRICAO VARCHAR25", "SETOR INTEIRO", "CODGRUPO VARCHAR3", "ORDEM INTEIRO"},
            "PK_TIPOSERVICO", "CODTIPOSERV");
  vd_tabela(m, "TIPOSERVICOI", {"CODTIPOSERV CHAR3 NN", "CODITEM CHAR3 NN", "DESCRICAO VARCHAR50"}, "PK_TIPOSERVICOI",
            "CODTIPOSERV,CODITEM");
  vd_fk(m, "FK_TIPOSERVICOI", "TIPOSERVICOI", "CODTIPOSERV", "TIPOSERVICO");
  vd_tabela(m, "TECNICO",
            {"CODTECNICO VARCHAR4 NN", "NOMETECNICO VARCHAR50", "COMISSAO NUMERICO", "CODVENDEDOR VARCHAR4",
             "USUARIO VARCHAR10", "HORA_ALMOCO_INI VARCHAR8", "HORA_ALMOCO_FIM VARCHAR8"},
            "PK_TECNICO", "CODTECNICO");
  vd_tabela(m, "LAUDO",
            {"CODEMPRESA CHAR2 NN", "CODLAUDO CHAR8 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN",
             "CODPROD CHAR6 NN", "CODTECNICO VARCHAR4", "CONCLUSAO BLOB50", "DATALAUDO DATA", "SETOR INTEIRO",
             "FECHADO VARCHAR1", "SEQUENCIA INTEIRO NN", "NUMSERIE VARCHAR20"},
            "PK_LAUDO", "CODEMPRESA,CODLAUDO,TIPOPEDIDO,CODPEDIDO,CODPROD,SEQUENCIA");
  vd_tabela(m, "LAUDOI",
            {"CODEMPRESA CHAR2 NN", "CODLAUDO CHAR8 NN", "CODPROD CHAR6 NN", "CODTIPOSERV CHAR3 NN", "CODITEM CHAR3 NN",
             "NUMSERIE VARCHAR20", "SEQUENCIA INTEIRO NN"},
            "PK_LAUDOI", "CODEMPRESA,CODLAUDO,CODPROD,CODTIPOSERV,CODITEM,SEQUENCIA");
  vd_tabela(m, "REPROVP",
            {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "CODCLIENTE CHAR8 NN",
             "CODPROD CHAR6 NN", "CODGRADE GRADE NN", "QUANTIDADE NUMERICO", "DEVOLVIDO VARCHAR1",
             "SEQUENCIA INTEIRO NN", "NUMSERIE VARCHAR20"},
            "PK_REPROVP", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE,CODPROD,CODGRADE,SEQUENCIA");
  PGaranteColunas(m, "RASTREASERIE",
                  {"DATAHORA DATA NN", "CODEMPRESA VARCHAR2 NN", "TIPOPEDIDO VARCHAR2 NN", "CODPEDIDO VARCHAR10",
                   "CODLAUDO VARCHAR8", "CODPRODUTO VARCHAR6", "NUMEROSERIE VARCHAR30", "STATUS VARCHAR2"});
  // The order's key as wide as the order items' own, so that every item can
  // hold its reservation.
  PGaranteColunas(m, "RESERVAPROD",
                  {"CODEMPRESA VARCHAR2 NN", "TIPOPEDIDO VARCHAR2 NN", "CODPEDIDO VARCHAR10 NN",
                   "CODCLIENTE VARCHAR8 NN", "CODPROD VARCHAR6 NN", "CODGRADE GRADE NN", "PRODRESERVADO VARCHAR6 NN",
                   "QUANTIDADE NUMERICO NN", "SEQUENCIA INTEIRO NN"});
  PGaranteChave(m, "RESERVAPROD", "PK_RESERVAPROD",
                "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE,CODPROD,CODGRADE,SEQUENCIA,PRODRESERVADO");
  vd_tabela(m, "PEDSUSC",
            {"CODEMPRESA VARCHAR2 NN",
             "TIPOPEDIDO VARCHAR2 NN",
             "CODPEDIDO VARCHAR10 NN",
             "CODCLIENTE VARCHAR8 NN",
             "DATAPEDIDO DATA",
             "CODPRAZO VARCHAR3",
             "FATURADO VARCHAR1",
             "CODVENDEDOR VARCHAR4",
             "COMISSAO NUMERICO",
             "DESCONTOPERC NUMERICO =0",
             "CODTRANSPT VARCHAR4",
             "OBSERVACAO1 VARCHAR60",
             "CODOPER VARCHAR3",
             "PEDIDOCLIENTE VARCHAR8",
             "TURNO VARCHAR2",
             "DATAFATURA DATA",
             "CODORC VARCHAR8",
             "FRETE NUMERICO",
             "DESCONTOVLR NUMERICO",
             "DATAENTREGA DATA",
             "HORAENTREGA VARCHAR5",
             "VLRTICKET NUMERICO",
             "VLRACRESCIMO NUMERICO",
             "JUROS NUMERICO",
             "CODPEDIDOVENDA VARCHAR8",
             "CODPEDIDOTROCA VARCHAR8",
             "CODPEDIDOORIGINAL VARCHAR8",
             "DESCONTOTROCA NUMERICO",
             "TIPOPEDIDOIMPORTADO VARCHAR2",
             "CODPEDIDOIMPORTADO VARCHAR8",
             "CODVENDEDOR2 VARCHAR4",
             "COMISSAO2 NUMERICO",
             "OUTRASDESPESAS NUMERICO",
             "SEGURO NUMERICO",
             "TIPOFRETE VARCHAR1",
             "CODROTA VARCHAR5",
             "STATUSPEDIDO VARCHAR2",
             "CODPEDIDODEVOLUCAO VARCHAR8",
             "TIPOPEDIDODEVOLUCAO VARCHAR2",
             "TOTALPEDIDO NUMERICO",
             "CODTVENDA VARCHAR4",
             "CODEMPRESAORC VARCHAR2",
             "DESCPERMUTA NUMERICO",
             "DESCCREDITO NUMERICO",
             "CODACOMODACAO VARCHAR6",
             "NHOSPEDAGEM INTEIRO",
             "CODCLIENTE2 VARCHAR8",
             "DATAPOSPAGO DATA",
             "CODFORMA VARCHAR2",
             "OBSERVACAO BLOB50",
             "NF VARCHAR1",
             "DESCPERCTROCA NUMERICO",
             "NUMNFENT VARCHAR8",
             "DESCFINANCEIRO NUMERICO",
             "BUSCACLIENTE VARCHAR1",
             "REMANUFATURADO VARCHAR1",
             "USUARIO VARCHAR10",
             "HORA VARCHAR8",
             "CONTROLE VARCHAR15",
             "TIPODOCTO VARCHAR2",
             "CODCONTENTREGA VARCHAR8",
             "ENVIARPEDIDO VARCHAR1",
             "DATAPEDIDO2 DATA",
             "OBSERVACAO2 VARCHAR60",
             "OBSERVACAO3 VARCHAR60",
             "DATARESERVA DATA"},
            "PK_PEDSUSC", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE");
  vd_tabela(m, "PEDSUSI",
            {"CODEMPRESA VARCHAR2 NN",  "TIPOPEDIDO VARCHAR2 NN",   "CODPEDIDO VARCHAR10 NN", "CODCLIENTE VARCHAR8 NN",
             "CODPROD VARCHAR6 NN",     "CODGRADE GRADE NN",        "ALIQIPI NUMERICO",       "ALIQICM NUMERICO",
             "ALIQISS NUMERICO",        "BASEICM NUMERICO",         "QUANTIDADE NUMERICO",    "PRECOUNIT NUMERICO",
             "DESCONTOVLR NUMERICO =0", "CODTRIBUT VARCHAR2",       "UNIDADESAIDA VARCHAR6",  "QTDEUNIDPADRAO NUMERICO",
             "NUMPECAS NUMERICO",       "COMPRIMENTO NUMERICO",     "EXPESSURA NUMERICO",     "LARGURA NUMERICO",
             "MENSAGEMTRIB VARCHAR60",  "PRECOTABELA NUMERICO",     "CFOP VARCHAR4",          "TOTALITEM NUMERICO",
             "TOTALRATEADO NUMERICO",   "CODPRODAGRUPADO VARCHAR6", "CODROMANEIO VARCHAR8",   "CODITEMROM VARCHAR3",
             "FORMULA VARCHAR15",       "STATUS VARCHAR2",          "QTDEREPROV NUMERICO",    "SETORAP INTEIRO",
             "NUMNFENT VARCHAR8",       "PRECOCUSTONF NUMERICO",    "DTULTALT DATA",          "REMANUFATURADO VARCHAR1",
             "DESCREMANUF VARCHAR50",   "TIPOPRECO VARCHAR1",       "SEQUENCIA INTEIRO NN"},
            "PK_PEDSUSI", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE,CODPROD,CODGRADE,SEQUENCIA");
  vd_fk(m, "FK_PEDSUSI", "PEDSUSI", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE", "PEDSUSC");

  static const char *const ajustes[][3] = {
      {"PARAVEN2", "DESVINCULAIMPLOGISTICA = 'N'", "DESVINCULAIMPLOGISTICA IS NULL"},
      {"PARAVEN2", "PEDRECUSADONAOFATM = 'N'", "PEDRECUSADONAOFATM IS NULL"},
      {"PARAVEN2", "VIASPEDIDOBUSCAR = 1", "VIASPEDIDOBUSCAR = 0"},
      {"PARAVEN2", "VIASPEDIDODEVOLVER = 1", "VIASPEDIDODEVOLVER IS NULL"},
      {"PARAVEN2", "MINHRENTREGA = 10", "MINHRENTREGA IS NULL"},
      {"PARAVEN2", "TIPOPRECOSUGERIDO = 'M'", "TIPOPRECOSUGERIDO IS NULL"},
      {"PARAVEN2", "ALTERAENDERECOCOB = 'S'", "ALTERAENDERECOCOB IS NULL"},
      {"PARAVEN2", "SOLISAPROVLAUDO = 'S'", "SOLISAPROVLAUDO IS NULL"},
      {"PEDIDOI", "SEQUENCIA = 1", "SEQUENCIA = 0"},
      {"REPROVP", "SEQUENCIA = 1", "SEQUENCIA = 0"},
      {"LAUDO", "SEQUENCIA = 1", "SEQUENCIA = 0"},
      {"LAUDOI", "SEQUENCIA = 1", "SEQUENCIA = 0"},
      {"RESERVAPROD", "SEQUENCIA = 1", "SEQUENCIA = 0"},
      {"PEDSUSI", "SEQUENCIA = 1", "SEQUENCIA = 0"}};
  for (const auto &a : ajustes)
    m.fbAtualizaDados(QStringLiteral("A"), QString::fromLatin1(a[0]), QString::fromLatin1(a[1]),
                      QString::fromLatin1(a[2]));
  // The report-printer settings of the sales module start as the invoicing
  // ones; a setting the module has already is kept.
  m.PExecutaSQL(
      QStringLiteral(
          "INSERT INTO RELATORP (SISTEMA, OPCAOMENU, NUMERORELATORIO, TAMANHOFORM, LINHASRODAPE, "
          "LINHASCABECALHO, PORTA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, IMPRESSORA, ESTILOWINDOWS, CONFIGLOCAL, "
          "TAMFONTEWIN, ZOOM, PAISAGEM) SELECT 'VD2', R.OPCAOMENU, R.NUMERORELATORIO, R.TAMANHOFORM, "
          "R.LINHASRODAPE, R.LINHASCABECALHO, R.PORTA, R.COMPRESSAO, R.NEGRITO, R.EXPANDIDO, R.XL_P, "
          "R.IMPRESSORA, R.ESTILOWINDOWS, R.CONFIGLOCAL, R.TAMFONTEWIN, R.ZOOM, R.PAISAGEM FROM RELATORP R "
          "WHERE R.SISTEMA = 'FAT' AND NOT EXISTS (SELECT 1 FROM RELATORP V WHERE V.SISTEMA = 'VD2' AND "
          "V.OPCAOMENU = R.OPCAOMENU AND V.CONFIGLOCAL IS NOT DISTINCT FROM R.CONFIGLOCAL)"),
      QStringLiteral("PCriaTabelasVendas2/RELATORP"), false);

  vd_trigger(m, "FORMULAC", "FORMULAC_BI0", ttBeforeInsert);
  vd_trigger(m, "LAUDO", "LAUDO_BU0", ttBeforeUpdate);
  vd_trigger(m, "LAUDO", "LAUDO_BD0", ttBeforeDelete);
  vd_trigger(m, "LAUDO", "LAUDO_AI0", ttAfterInsert);
  vd_trigger(m, "PEDIDOI", "PEDIDOI_AD1", ttAfterDelete);
  vd_trigger(m, "PEDIDOI", "PEDIDOI_AU1", ttAfterUpdate);
  vd_trigger(m, "PEDIDOI", "PEDIDOI_AU0", ttAfterUpdate);
  vd_trigger(m, "PEDIDOI", "PEDIDOI_RASTREASERIE", ttAfterUpdate);
  vd_trigger(m, "PEDIDOI", "PEDIDOI_AI0", ttAfterInsert);
  vd_trigger(m, "PEDSUSI", "INSERE_RESERVA_PRODUTO", ttAfterDelete,
             vd_inserir(TComponentesKit::Formula, QStringLiteral("OLD"), false));
  vd_trigger(m, "PEDIDOI", "APAGAR_RESERVA_PRODUTO", ttAfterDelete, FCorpoApagarReserva(TComponentesKit::Formula));
  vd_trigger(m, "PEDIDOC", "PDC_ATUA_STATUS_PDI", ttAfterUpdate,
             FTextoObjetoVendas(QStringLiteral("PDC_ATUA_STATUS_PDI")).replace(QLatin1String("%LAUDO%"), QString()));
  vd_trigger(m, "PEDIDOI", "INSERIR_RESERVA_PRODUTO", ttAfterInsert, FCorpoInserirReserva(TComponentesKit::Formula));
  // The order items keep the key the data dictionary gives them; the
  // foreign key to the order header waits for the offline flag.
  vd_fkPedido(m, "FK_PEDIDOI", "PEDIDOI");
}

void PAtualizaVendasII301cd(TAtualizaBaseDados &m, const QString &, bool)
{
  PGaranteColunas(
      m, "PARAVEN2",
      {"VENDACLIENTEEMATRASO INTEIRO", "UTILIZAREMANUFATURADO VARCHAR1 =N", "UTILIZARELPARAMETRIZADO VARCHAR1"});
  PGaranteColunas(m, "PRODUTO", {"PASSAPELOLAUDO VARCHAR1 =N"});
  vd_trigger(m, "PEDIDOC", "PDC_ATUA_STATUS_PDI", ttAfterUpdate,
             FTextoObjetoVendas(QStringLiteral("PDC_ATUA_STATUS_PDI"))
                 .replace(QLatin1String("%LAUDO%"), QStringLiteral("OR P.PASSAPELOLAUDO = 'S'")));
}

void PAtualizaVendasII303ca(TAtualizaBaseDados &m, const QString &, bool)
{
  PGaranteColunas(m, "PARAVEN2", {"ALTERAPEDIDOCOMLAUDO VARCHAR1 =N", "ALTERAPRECONAENTRADANF VARCHAR1 =N"});
  vd_trigger(m, "COMPPROD", "ATUALIZAPRECOREV_AUO", ttAfterUpdate);
}

void PAtualizaVendasII305(TAtualizaBaseDados &m, const QString &, bool)
{
  vd_trigger(m, "PARAVEN2", "PARAVEN2_BU0", ttBeforeUpdate);
}

void pAtualizaScriptVendasII307(TAtualizaBaseDados &m, const QString &nome, bool)
{
  for (const char *t : {"INSERIR_RESERVA_PRODUTO", "APAGAR_RESERVA_PRODUTO", "PEDIDOI_RASTREASERIE"})
    vd_excluiTrigger(m, "PEDIDOI", t);
  vd_reservas(m, TComponentesKit::Formula, TComponentesKit::Formula);
  vd_trigger(m, "PEDIDOI", "PEDIDOI_RASTREASERIE", ttAfterUpdate);
  PGaranteColunas(m, "PARAVEN2", {"PRECOVENDAPADRAO VARCHAR10 =PRECO2"});
  PGaranteColunas(m, "TIPOSERVICOI", {"FAZRASTREABILIDADE VARCHAR1 =N"});
  PGaranteColunas(m, "PEDIDOC", {"DATAHORAPEDIDO DATA"});
  // The time of entry moves to its own column (where it has none yet, so a
  // run again loses nothing) and the order's date keeps the day alone.
  m.PExecutaSQL(QStringLiteral("UPDATE PEDIDOC SET DATAHORAPEDIDO = DATAPEDIDO WHERE DATAHORAPEDIDO IS NULL"),
                nome + "/DATAHORAPEDIDO", false);
  m.PExecutaSQL(QStringLiteral("UPDATE PEDIDOC SET DATAPEDIDO = CAST(EXTRACT(DAY FROM DATAPEDIDO) || '.' || "
                               "EXTRACT(MONTH FROM DATAPEDIDO) || '.' || EXTRACT(YEAR FROM DATAPEDIDO) AS DATE) "
                               "WHERE DATAPEDIDO IS NOT NULL"),
                nome + "/DATAPEDIDO", false);
}

void pAtualizaScriptVendasII308(TAtualizaBaseDados &m, const QString &, bool)
{
  PGaranteColunas(m, "PARAVEN2",
                  {"MOSTRAOBSNAVENDA VARCHAR1 =N", "VALIDASERVICOSDOLAUDO VARCHAR1 =N", "CONTROLAGARANTIA VARCHAR1 =N",
                   "IMPRIMEGARANTIA VARCHAR1 =N"});
  PGaranteColunas(m, "PEDIDOI",
                  {"GARANTIA VARCHAR1 =N", "GARANTIACONFIRMADA VARCHAR1 =N", "IMPRIMIUGARANTIA VARCHAR1 =N"});
  PGaranteColunas(m, "TIPOSERVICO", {"SERVGARANTIA VARCHAR1 =N"});
}

void pAtualizaScriptVendasII309(TAtualizaBaseDados &m, const QString &, bool)
{
  vd_excluiTrigger(m, "PEDIDOC", "PDC_ATUA_STATUS_PDI");
  vd_excluiTrigger(m, "PEDIDOC", "PEDIDOC_AU0");
  vd_excluiTrigger(m, "PEDIDOI", "INSERIR_RESERVA_PRODUTO");
  vd_excluiTrigger(m, "PEDIDOI", "APAGAR_RESERVA_PRODUTO");
  vd_trigger(m, "PEDIDOC", "PEDIDOC_AU0", ttAfterUpdate);
  vd_reservas(m, TComponentesKit::Formula, TComponentesKit::Formula);
  vd_tabela(m, "ENTMATPRIMAC",
            {"IDCABMATPRIMA VARCHAR8 NN", "CODEMPRESA VARCHAR2", "VIARECIBO INTEIRO", "DATAMOV DATA",
             "FORNECEDOR VARCHAR40", "TELEFONE VARCHAR15", "VLRTOTAL NUMERICO", "VLRANTER NUMERICO"},
            "PK_ENTMATPRIMAC", "IDCABMATPRIMA");
  vd_tabela(m, "ENTMATPRIMAI",
            {"IDCABMATPRIMA VARCHAR8 NN", "IDITEMMATPRIMA INTEIRO NN =0", "CODPROD VARCHAR6", "QUANTIDADE NUMERICO",
             "VLRUNIT NUMERICO"},
            "PK_ENTMATPRIMAI", "IDCABMATPRIMA,IDITEMMATPRIMA");
  vd_tabela(m, "PRODUCMATPRIMAC",
            {"CODPRODUCAO VARCHAR8 NN", "CODEMPRESA VARCHAR2", "DTPRODUCAO DATA", "SOLICITANTE VARCHAR20"},
            "PK_PRODUCMATPRIMAC", "CODPRODUCAO");
  vd_tabela(m, "PRODUCMATPRIMAI",
            {"CODPRODUCAO VARCHAR8 NN", "IDITEMPROD INTEIRO NN", "CODPROD VARCHAR6", "QUANTIDADE NUMERICO"},
            "PK_PRODUCMATPRIMAI", "CODPRODUCAO,IDITEMPROD");
  vd_tabela(m, "MOVPRODUCAO",
            {"NUMREG INTEIRO NN", "IDITEMPROD INTEIRO", "DTMOVIMENTO DATA", "TIPOMOV VARCHAR1", "QUANTIDADE NUMERICO",
             "ESTORNADO VARCHAR1"},
            "PK_MOVPRODUCAO", "NUMREG");
  vd_tabela(m, "REQUISPRODUCAOC",
            {"CODREQUISICAO VARCHAR8 NN", "CODPRODUCAO VARCHAR8 NN", "CODEMPRESA VARCHAR2", "DTREQUISICAO DATA",
             "SOLICITANTE VARCHAR20"},
            "PK_REQUISPRODUCAOC", "CODREQUISICAO,CODPRODUCAO");
  vd_tabela(m, "REQUISPRODUCAOI",
            {"CODREQUISICAO VARCHAR8 NN", "IDITEMREQUIS INTEIRO NN", "CODPROD VARCHAR6", "QUANTIDADE NUMERICO"},
            "PK_REQUISPRODUCAOI", "CODREQUISICAO,IDITEMREQUIS");
  for (const char *g :
       {"GEN_ENTMATPRIMAC_IDCABMATPRIMA", "GEN_ENTMATPRIMAI_IDITEMMATPRIMA", "GEN_PRODUCMATPRIMAC_CODPRODUCAO",
        "GEN_PRODUCMATPRIMAI_IDITEMPROD", "GEN_REQUISPRODUCC_CODREQUISICAO", "GEN_REQUISPRODUCI_IDITEMREQUIS"})
    m.fbAtualizaGenerator(QString::fromLatin1(g));
  PGaranteColunas(m, "PARAVEN2",
                  {"GRUPOMATERIAPRIMA VARCHAR250", "CONTACXAENTMP VARCHAR7", "CONTACXASAIMP VARCHAR7",
                   "USACONTROLEPRODUCAO VARCHAR1", "REAJUSTEPRECO2 NUMERICO =0", "REAJUSTEPRECO3 NUMERICO =0",
                   "COMISTELEMARKET1 NUMERICO =0", "COMISTELEMARKET2 NUMERICO =0", "VALIDAITEMADICAOFATURAR VARCHAR1"});
  vd_trigger(m, "PARAVEN2", "PARAVEN2_BU0", ttBeforeUpdate);
  vd_tabela(m, "TROCADEVOID",
            {"IDTROCAVOID INTEIRO NN", "CODPROD VARCHAR6", "VOIDANTERIOR VARCHAR20", "VOIDATUAL VARCHAR20",
             "IDANTERIOR INTEIRO"},
            "PK_TROCADEVOID", "IDTROCAVOID");
  m.fbAtualizaGenerator(QStringLiteral("GEN_TROCADEVOID_IDTROCAVOID"));
}

void pAtualizaScriptVendasII1202(TAtualizaBaseDados &m, const QString &nome, bool)
{
  m.PExecutaSQL(FTextoObjetoVendas(QStringLiteral("REPROCESSA_VENDAS2")), nome + "/REPROCESSA_VENDAS2", false);
  PGaranteColunas(m, "COMISSAOVENDAS2",
                  {"CODEMPRESA VARCHAR2", "CODVENDEDOR VARCHAR4", "NOMEVENDEDOR VARCHAR50", "CODPEDIDO VARCHAR8",
                   "DATAPEDIDO DATA", "CODCLIENTE VARCHAR8", "NOMECLIENTE VARCHAR60", "CODPROD VARCHAR6",
                   "NOMEPROD VARCHAR50", "PRECOVENDA NUMERICO", "PRECOTABELA NUMERICO", "TOTALSERVICO NUMERICO",
                   "COMISSERVICO NUMERICO", "TOTALPRODUTO NUMERICO", "COMISPRODUTO NUMERICO"});
  PGaranteColunas(m, "PARAVEN2",
                  {"REAJUSTEPRECO4 NUMERICO =0", "COMISPADRAO4 NUMERICO =0", "EXIGEVOIDAOFATURAR VARCHAR1 =0",
                   "BLOQVENDAPRECOINFERIOR INTEIRO =3"});
  PGaranteColunas(m, "LAUDO", {"QUANTRESPOSTAVENDEDOR INTEIRO =0"});
  PGaranteColunas(m, "FORMULAC", {"ATUALIZAPRECO VARCHAR1 =S"});
  PGaranteColunas(m, "PEDIDOI", {"DESCREMANUF VARCHAR50"});
  PGaranteColunas(m, "NFSAIDI", {"DESCREMANUF VARCHAR50"});
  PGaranteColunas(m, "PARAVEN2", {"IMPPRECOPEDBUSCAR VARCHAR1 =S", "DESATIVARSUSPENSAO VARCHAR1 =N"});
  m.fbAtualizaEstruturaIndex(QStringLiteral("RESERVAPROD_IDX1"), QStringLiteral("RESERVAPROD"),
                             QStringLiteral("CODEMPRESA,PRODRESERVADO"), false, false);
  vd_trigger(m, "PEDIDOI", "ATUALIZA_RESERVA_PRODUTO", ttAfterUpdate, FCorpoAtualizaReserva(TComponentesKit::Formula));
}

void pAtualizaScriptVendasII0511(TAtualizaBaseDados &m, const QString &, bool)
{
  PGaranteColunas(m, "PARAVEN2", {"VALIDAVOIDVENDIDO VARCHAR1 =S"});
}

void pAtualizaScriptVendasII0607(TAtualizaBaseDados &m, const QString &, bool)
{
  // The order's kits, which the reservations read from now on.
  PGaranteColunasNovas(m, "PEDIDOIKIT",
                       {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "CODKIT CHAR6 NN",
                        "CODPROD CHAR6 NN", "QUANTIDADE NUMERICO", "PRECOUNIT NUMERICO"});
  PGaranteChave(m, "PEDIDOIKIT", "PK_PEDIDOIKIT", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODKIT,CODPROD");
  vd_trigger(m, "PEDIDOI", "INSERIR_RESERVA_PRODUTO", ttAfterInsert,
             FCorpoInserirReserva(TComponentesKit::KitDoPedido));
  vd_trigger(m, "PEDIDOI", "ATUALIZA_RESERVA_PRODUTO", ttAfterUpdate,
             FCorpoAtualizaReserva(TComponentesKit::KitDoPedido));
  vd_trigger(m, "PEDIDOI", "APAGAR_RESERVA_PRODUTO", ttAfterDelete, FCorpoApagarReserva(TComponentesKit::KitDoPedido));
  vd_tabela(m, "SERIEPRODUCAO",
            {"CODPRODUCAO VARCHAR8 NN", "IDITEMPROD INTEIRO NN", "NUMREG INTEIRO NN", "IDITEMPRODUCAO INTEIRO NN",
             "NUMSERIE VARCHAR20", "CODPROD VARCHAR6", "CODPRODENTRADA VARCHAR8"},
            "PK_SERIEPRODUCAO", "CODPRODUCAO,IDITEMPROD,NUMREG,IDITEMPRODUCAO");
  m.fbAtualizaEstruturaIndex(QStringLiteral("SERIEPRODUCAO_IDX1"), QStringLiteral("SERIEPRODUCAO"),
                             QStringLiteral("CODPRODUCAO,IDITEMPROD,NUMREG,IDITEMPRODUCAO"), false, false);
  PGaranteColunas(m, "PARAVEN2", {"CALCULACOMISTECNICO VARCHAR1 =N"});
  PGaranteColunas(m, "PRODUCMATPRIMAC", {"CODTECNICO VARCHAR4"});
}

void pAtualizaScriptVendasII0804(TAtualizaBaseDados &m, const QString &, bool)
{
  vd_trigger(m, "PEDIDOI", "ATUALIZA_RESERVA_PRODUTO", ttAfterUpdate,
             FCorpoAtualizaReserva(TComponentesKit::KitDoPedido));
}

void PRegistraPassosVendas(TRegistroPassosAnteriores &r)
{
  using P = TMomentoPasso;
  r.adiciona({P::Passos, 55, "CRIANDO TABELAS VENDAS 2", true, PCriaTabelasVendas2});
  r.adiciona({P::Passos, 56, "ATUALIZANDO VENDAS II 3.01cd", true, PAtualizaVendasII301cd});
  r.adiciona({P::Passos, 57, "ATUALIZANDO VENDAS II 3.03ca", true, PAtualizaVendasII303ca});
  r.adiciona({P::Passos, 58, "ATUALIZANDO VENDAS II 3.05", true, PAtualizaVendasII305});
  r.adiciona({P::Passos, 59, "ATUALIZANDO VENDAS II 3.07", true, pAtualizaScriptVendasII307});
  r.adiciona({P::Passos, 60, "ATUALIZANDO VENDAS II 3.08", true, pAtualizaScriptVendasII308});
  r.adiciona({P::Passos, 61, "ATUALIZANDO VENDAS II 3.09", true, pAtualizaScriptVendasII309});
  r.adiciona({P::Passos, 62, "ATUALIZANDO VENDAS II 12.02", true, pAtualizaScriptVendasII1202});
  r.adiciona({P::Passos, 63, "ATUALIZANDO VENDAS II 05.11", true, pAtualizaScriptVendasII0511});
  r.adiciona({P::Passos, 64, "ATUALIZANDO VENDAS II 06.07", true, pAtualizaScriptVendasII0607});
  r.adiciona({P::Passos, 65, "ATUALIZANDO VENDAS II 08.04", true, pAtualizaScriptVendasII0804});
}
