// Point-of-sale steps 11.06 to 17.06 of the older list.
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UPassosEcf.h"

namespace {

void ecfe_objeto(TAtualizaBaseDados& m, const QString& nome, const QString& titulo)
{
  m.PExecutaSQL(FTextoObjetoEcf(nome), titulo, false);
}

// The record procedures of the point of sale, each in a transaction of its
// own: one that does not compile is rolled back and shown in a box, and the
// next one is made. The step stays pending until all eight are made.
void ecfe_proceduresGravacao(TAtualizaBaseDados& m)
{
  bool falhou = false;
  for (const char* p : {"PGRAVACLIENTE", "PGRAVAUF", "PGRAVACIDADE", "PGRAVASUBGRUPOPROD", "PGRAVAGRUPOPROD",
                        "PGRAVAPRODUTO", "PGRAVADAVTXT", "PGRAVAITENSDAVTXT"}) {
    try {
      PExecutaNaTransacao(m, FTextoObjetoEcf(QString::fromLatin1(p)));
    } catch (const EErro& e) {
      try { m.PCancelaTransacao(1); } catch (const EErro&) {}
      TMessageUtil::FInformacao("Erro :" + e.mensagem());
      falhou = true;
    }
  }
  if (falhou) throw EErro(QStringLiteral("PCriaProceduresGravaECF"));
}

} // namespace

void pAtualizaScriptecf1106(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAWEB", {"GRUPOACESSORIOS VARCHAR100"});
  PGaranteColunas(m, "PARATLM",
                  {"PEDIRMIDIAPDV VARCHAR1 =N", "LIMITEINFERIORFONE INTEIRO", "LIMITESUPERIORFONE INTEIRO"});
  PGaranteColunas(m, "PEDIDOI", {"AUTREFIDELIZACAO VARCHAR8"});
  PGaranteColunas(m, "PARAMECF", {"USASISTEMAWEB VARCHAR1 =N", "TELEFONECONTATO VARCHAR15"});
  PGaranteColunas(m, "PEDIDOC", {"CODIGOMIDIA VARCHAR4"});
  PGaranteColunas(m, "ENCERRA", {"HORA VARCHAR5"});
  PGaranteColunas(m, "PARAWEB", {"GRUPOPRODCEL VARCHAR30"});
}

void pAtualizaScriptecf1107(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "FINANCEIRA", {"LIMITEAJUSTEPARCELA NUMERICO"});
  PGaranteColunas(m, "PARAMECF", {"EXIGEABERTURADIA VARCHAR1 =N"});
  PGaranteColunas(m, "CARTCON", {"NUMEROPARCELAS INTEIRO", "INDICE NUMERICO"});
}

void pAtualizaScriptecf1108(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "VENDPDV", {"TOTALITEM NUMERICO"});
  PGaranteColunas(m, "PARAMECF", {"SOLICITACONFIRMACAOPESAGEM VARCHAR1 =N"});
}

void pAtualizaScriptecf1109(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF", {"CARENCIA INTEIRO =0", "PERCDESCONTOMAXIMO NUMERICO =0"});
}

void pAtualizaScriptecf1110(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF", {"CLIENTECHEQUEDEVOLVIDO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAWEB", {"TAMANHOCONTRATO INTEIRO =8"});
}

void pAtualizaScriptecf1111(TAtualizaBaseDados& m, const QString& nome, bool)
{
  m.PInformaProgresso(nome, 0);
  PGaranteColunas(m, "TRIBUTACAOICMSEMPRESA",
                  {"CODEMPRESA CHAR2 NN", "CODPROD CHAR6 NN", "ALIQICMS NUMERICO", "BASEICMS NUMERICO",
                   "ALIQICMSECF NUMERICO", "SUBSTRIB VARCHAR1", "CODCLASFIS VARCHAR3"});
  PGaranteChave(m, "TRIBUTACAOICMSEMPRESA", "PK_TRIBUTACAOICMSEMPRESA", "CODEMPRESA,CODPROD");
}

void pAtualizaScriptecf1112(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF", {"GERARTROCOCREDITO VARCHAR1 =N", "MENSAGEMFIXA2 VARCHAR40", "MENSAGEMFIXA3 VARCHAR40"});
}

void pAtualizaScriptecf1203(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAWEB", {"EMPRESARECEBER VARCHAR2"});
  PGaranteColunas(m, "PARAMECF", {"ORCVENDAASSISTIDA VARCHAR1 =N", "UTILIZAPRECOFORMAPGTO VARCHAR1 =N"});
  PGaranteColunas(m, "FORMAPAGTOECF",
                  {"CODIGO INTEIRO NN", "DESCRICAO VARCHAR20", "PRECOUTILIZAR INTEIRO", "DINHEIRO VARCHAR1",
                   "CHEQUE VARCHAR1", "CHEQUESOMENTEAVISTA VARCHAR1", "CARTAO VARCHAR1", "CARTAOSOMENTEDEBITO VARCHAR1",
                   "RECEBER VARCHAR1", "CONVENIO VARCHAR1", "TICKET VARCHAR1", "FINANCEIRA VARCHAR1"});
  PGaranteColunas(m, "PEDIDOI", {"AUTREFIDELIZACAO VARCHAR10"});
  PGaranteChave(m, "FORMAPAGTOECF", "PK_FORMAPAGTOECF", "CODIGO");
  PGaranteColunas(m, "PARAMECF", {"PRIORIDADEMENSAGEMFIXA VARCHAR1 =N", "VENDERSOMENTECODBARRA VARCHAR1 =N"});
  PGaranteColunas(m, "CONTSER", {"DEFEITUOSO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAMECF",
                  {"IMPNUMMAQCUPOM VARCHAR1 =N", "CONTACXSAN VARCHAR9", "CONTACXSUP VARCHAR9", "QUANTMAXIMP NUMERICO",
                   "TPDOCDINHEIRO VARCHAR2", "TPDOCCARTAO VARCHAR2", "TPDOCRECEBER VARCHAR2", "TPDOCCONVENIO VARCHAR2",
                   "TPDOCCHEQUE VARCHAR2", "TPDOCPREDATADO VARCHAR2", "TPDOCTICKET VARCHAR2",
                   "TPDOCCARTAFRETE VARCHAR2", "TPDOCCTF VARCHAR2", "NUMITENSSALAESPERA NUMERICO"});
  m.fbAtualizaGenerator(QStringLiteral("GEN_CODFORMPGECF"));
  m.fbAtualizaTrigger(QStringLiteral("FORMAPAGTOECF"), QStringLiteral("FORMAPAGTOECF_BI0"), ttBeforeInsert,
                      QStringLiteral("BEGIN\n  NEW.CODIGO = GEN_ID(GEN_CODFORMPGECF, 1);\nEND"));
  PGaranteColunas(m, "PARAWEB", {"NOMEOPERADORA VARCHAR15"});
}

void pAtualizaScriptecf1207(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF", {"SAQUETEF VARCHAR1 =N"});
  PGaranteColunas(m, "FARMACIAPOPULARC",
                  {"CODEMPRESA CHAR2 NN", "PDV CHAR4 NN", "CUPOM CHAR6 NN", "DATAPRESCRICAO DATA",
                   "CPFPACIENTE VARCHAR14", "CRMMEDICO VARCHAR20", "UF VARCHAR2", "NUMEROAUTORIZACAO VARCHAR20",
                   "NOMEPACIENTE VARCHAR30", "CANCELADO VARCHAR1"});
  PGaranteChave(m, "FARMACIAPOPULARC", "PK_FARMACIAPOPULARC", "CODEMPRESA,PDV,CUPOM");
  m.fbAtualizaGenerator(QStringLiteral("G_CODSOLICITACAO"));
  PGaranteColunas(m, "FARMACIAPOPULARI",
                  {"CODEMPRESA CHAR2 NN", "PDV CHAR4 NN", "CUPOM CHAR6 NN", "ITEM CHAR3 NN", "CODPROD CHAR6 NN",
                   "CODGRADE GRADE NN", "QUANTIDADEAUTORIZADA INTEIRO", "POSOLOGIA INTEIRO", "PARCELAMS NUMERICO",
                   "PARCELAPACIENTE NUMERICO"});
  PGaranteChave(m, "FARMACIAPOPULARI", "PK_FARMACIAPOPULARI", "CODEMPRESA,PDV,CUPOM,ITEM,CODPROD,CODGRADE");
}

void pAtualizaScriptecf1305(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PEDIDOI", {"CLAROTESTE VARCHAR1"});
  PGaranteColunas(m, "DAVTXT",
                  {"CODEMPRESA CHAR2 NN", "CODDAV CHAR8 NN", "DATADAV DATA", "TITULODAV VARCHAR30", "TOTALDAV NUMERICO"});
  PGaranteChave(m, "DAVTXT", "PK_DAVTXT", "CODEMPRESA,CODDAV");
  PGaranteColunas(m, "ENCERRA", {"CODEMPRESADAV VARCHAR2", "CODDAV VARCHAR8"});
  PGaranteColunas(m, "PARAMECF", {"EXIGEIMPORTACAODAV VARCHAR1 =N"});
  PGaranteColunas(m, "ENCERRA", {"CCF INTEIRO", "GNF INTEIRO"});
  PGaranteColunas(m, "PDVFISC",
                  {"NUMEROORDEMECF VARCHAR4", "MARCA VARCHAR20", "MODELO VARCHAR20", "CODIGONACIONAL VARCHAR6",
                   "TIPOECF VARCHAR7", "VERSAOSB VARCHAR20", "DATAINSTALACAOSB VARCHAR12", "HORAINSTALACAOSB VARCHAR8",
                   "MFADICIONAL VARCHAR5", "NUMEROMAQUINA VARCHAR4"});
  PGaranteColunas(m, "REDUCOESZ",
                  {"CODEMPRESA VARCHAR2 NN", "MAQUINA VARCHAR4 NN", "NUMSERIE VARCHAR30 NN", "DATAMOVIMENTO DATA NN",
                   "CRZ VARCHAR6", "COO VARCHAR6", "CRO VARCHAR6", "DATAEMISSAO DATA", "HORAEMISSAO VARCHAR8",
                   "VENDABRUTADIARIA NUMERICO"});
  PGaranteChave(m, "REDUCOESZ", "PK_REDUCOESZ", "CODEMPRESA,MAQUINA,NUMSERIE,DATAMOVIMENTO");
  PGaranteColunas(m, "DETALHEREDUCOESZ",
                  {"CODEMPRESA VARCHAR2 NN", "MAQUINA VARCHAR4 NN", "NUMSERIE VARCHAR30 NN", "DATAMOVIMENTO DATA NN",
                   "SEQUENCIA INTEIRO NN", "CODIGOALIQUOTA VARCHAR6", "CRZ VARCHAR6", "VALORACUMULADO NUMERICO"});
  PGaranteChave(m, "DETALHEREDUCOESZ", "PK_DETALHEREDUCOESZ", "CODEMPRESA,SEQUENCIA,DATAMOVIMENTO,NUMSERIE,MAQUINA");
  PGaranteColunas(m, "DEMAISDOCUMENTOSECF",
                  {"CODEMPRESA VARCHAR2 NN", "MAQUINA VARCHAR4 NN", "NUMSERIE VARCHAR30 NN", "DATAMOVIMENTO DATA NN",
                   "COO INTEIRO NN", "GNF INTEIRO", "GRG INTEIRO", "CDC INTEIRO", "DENOMINACAO VARCHAR2",
                   "DATAFINALEMISSAO DATA", "HORAFINALEMISSAO VARCHAR8"});
  PGaranteChave(m, "DEMAISDOCUMENTOSECF", "PK_DEMAISDOCUMENTOSECF", "CODEMPRESA,MAQUINA,NUMSERIE,DATAMOVIMENTO,COO");
  PGaranteColunas(m, "PARAMECF", {"USACARTAONOVARTIS VARCHAR1 =N", "CONVENIONOVARTIS VARCHAR4"});
  PGaranteColunas(m, "DAVTXT", {"COO INTEIRO"});
  PGaranteColunas(m, "ENCERRA", {"NSU VARCHAR12"});
  PGaranteColunas(m, "PARAMECF",
                  {"USACAT52 VARCHAR1 =N", "IMPAUTDOCAUXVENDA VARCHAR1", "IMPAUTRELGERENCIAL VARCHAR1",
                   "TIMERBUSCAIMPAUT INTEIRO"});
  PGaranteColunas(m, "NFSAIDC", {"SUBSERIE VARCHAR2"});
  m.fbAtualizaGenerator(QStringLiteral("GEN_CODSOLICITACAO"));
  PGaranteColunas(m, "PDVFISC", {"NUMSERIE VARCHAR80"});
  PGaranteColunas(m, "PARATLM", {"IMPRIMEDAVIMPFISCAL VARCHAR1 =N"});
}

void pAtualizaScriptecf1401(TAtualizaBaseDados& m, const QString&, bool)
{
  // Where the fuel-station module is not in use, the pump-supply key objects
  // go; each may be missing already. Table MVABAST and column VENDEND.CODFID
  // stay with their rows: the dictionary keeps the column (its repair would
  // only make it again, empty), and the dispenses are records of their own.
  if (TSessao::get()->getModulo() != mPST) {
    PExecutaSemRelatar(m, QStringLiteral("DROP INDEX CONTROLE_IDX1"));
    PExecutaSemRelatar(m, QStringLiteral("ALTER TABLE VENDEND DROP CONSTRAINT UNQ_CODFID"));
    PExecutaSemRelatar(m, QStringLiteral("ALTER TABLE MVABAST DROP CONSTRAINT FK_CODFID"));
  }
  // FLOOR is built into the server: nothing to declare.
  PGaranteColunas(m, "PARACAD", {"SENHALIBECF VARCHAR8"});
  PGaranteColunas(m, "PARAMECF",
                  {"IMPORTAOSPORTOSEGURO VARCHAR1", "USUARIOPROXYWS VARCHAR50", "SENHAPROXYWS VARCHAR50",
                   "IMPORTASERVICOPARACUPOM VARCHAR1", "CODOPERIMPORTANFENTRADA VARCHAR3"});
  PGaranteColunas(m, "ENCERRA", {"TRUNCARRED VARCHAR1 =A"});
  PGaranteColunas(m, "SANGRIA", {"CODOPER VARCHAR5"});
  PGaranteColunas(m, "PARAMECF", {"USAPREVENDA VARCHAR1 =N", "UTILIZADAVOS VARCHAR1 =N"});
  PGaranteColunas(m, "ENCERRA", {"TIPODAV VARCHAR1"});
  PGaranteColunas(m, "PARAMECF", {"IMPRIMEGRADECUPOM VARCHAR1 =S"});
  m.fbAtualizaEstruturaIndex(QStringLiteral("SANG_CODEMPDATA"), QStringLiteral("SANGRIA"),
                             QStringLiteral("CODEMPRESA,DATASANGRIA"), false, false);
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR32"), QStringLiteral("VARCHAR(32)"));
  static const char* const espelhos[][2] = {
    {"ENCERRA", "ESPELHOCUPOM"},          {"DEMAISDOCUMENTOSECF", "ESPELHODEMAISDOCECF"},
    {"PRODUTODETALHE", "ESPELHOMERCSERV"}, {"REDUCOESZ", "ESPELHOREDZ"},
    {"DETALHEREDUCOESZ", "ESPELHODETALHEREDZ"}, {"PDVFISC", "ESPELHOEMPRESAECF"},
    {"PEDIDOC", "ESPELHODAV"},            {"COMPPROD", "ESPELHOESTOQUE"},
    {"VENDPDV", "ESPELHODETALHECUPOM"},   {"ENCERRA", "ESPELHODETALHER7"},
    {"DAVTXT", "ESPELHODAVTXT"}};
  for (const auto& e : espelhos)
    m.fbAtualizaCampo(QString::fromLatin1(e[0]), QString::fromLatin1(e[1]), QStringLiteral("VARCHAR32"), {}, {});
  PGaranteColunas(m, "FILIAIS", {"CODCAPS INTEIRO"});
  PGaranteColunas(m, "PRODUTODETALHE", {"IMPORTADOPORTOSEGURO VARCHAR1"});
  PGaranteColunas(m, "COMPCLIE", {"IMPORTADOPORTOSEGURO VARCHAR1"});
  PGaranteColunas(m, "CARTCON", {"TIPOCARTAO VARCHAR1", "IMPORTADOPORTOSEGURO VARCHAR1"});
  PGaranteColunas(m, "SANGRIA", {"COO INTEIRO", "GNF INTEIRO", "MAQUINA VARCHAR4", "ESPELHOSANGRIA VARCHAR32"});
  PGaranteColunas(m, "SOFTWAREHOUSE",
                  {"NUMEROSERIE VARCHAR80", "CNPJUSUARIO VARCHAR18", "CNPJDESENV VARCHAR18", "NOMEAPLICATIVO VARCHAR20",
                   "MD5PAF VARCHAR32"});
  PGaranteColunas(m, "PARAMECF",
                  {"IMPORTAPEDIDO51 VARCHAR1 =N", "IMAGEMATUALIZADA VARCHAR1 =N", "VLRMAXCX NUMERICO",
                   "BLOQVENDAVLRMAX VARCHAR1"});
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR44"), QStringLiteral("VARCHAR(44)"));
  PGaranteColunas(m, "PARAMECF",
                  {"MENSAGEMFIXA VARCHAR44", "MENSAGEMFIXA2 VARCHAR44", "MENSAGEMFIXA3 VARCHAR44",
                   "USACUPOMMANIA VARCHAR1 =N"});
  ecfe_objeto(m, QStringLiteral("PEDIDOC_VOLTACODOPER_BU0"), QStringLiteral("pAtualizaScriptecf1401"));
  // The release password of the point of sale starts as the general one,
  // copied inside the database: it is never read here.
  m.PExecutaSQL(QStringLiteral("UPDATE PARACAD SET SENHALIBECF = SENHALIB WHERE SENHALIBECF IS NULL"),
                QStringLiteral("pAtualizaScriptecf1401/PARACAD"), true);
  m.PExecutaSQL(QStringLiteral("UPDATE SANGRIA S SET S.CODOPER = (SELECT FIRST 1 O.CODOPER FROM CADOPER O WHERE "
                               "SUBSTRING(O.NOME FROM 1 FOR 10) = S.QLIBEROU) WHERE S.CODOPER IS NULL"),
                QStringLiteral("pAtualizaScriptecf1401/SANGRIA"), true);
}

namespace {

void ecfe_esquema1506(TAtualizaBaseDados& m)
{
  // The dispenses of the fuel station are extended where they are kept: two
  // columns alone would make a table without the key every update checks.
  if (m.FVerificaExiste({}, QStringLiteral("MVABAST"), tvTabela))
    PGaranteColunas(m, "MVABAST", {"NUMNF VARCHAR8", "SERIE VARCHAR2"});
  m.fbAtualizaEstruturaDominio(QStringLiteral("VALORNUMERICO"), QStringLiteral("NUMERIC(15,3)"));
  PGaranteColunas(m, "ESTOQUEULTIMAREDZ",
                  {"CODEMPRESA VARCHAR2 NN", "CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4 NN", "ESTOQUE VALORNUMERICO",
                   "DATAESTOQUE DATA", "ESPELHOESTOQUE VARCHAR32"});
  PGaranteChave(m, "ESTOQUEULTIMAREDZ", "PK_ESTOQUEULTIMAREDZ", "CODEMPRESA,CODPROD,CODGRADE");
  PGaranteColunas(m, "DADOSARQELEANEXOX", {"REGISTRO VARCHAR100"});
  struct Espelho {
    const char* tabela;
    std::initializer_list<const char*> chave;
    const char* campos;
  };
  const Espelho espelhos[] = {
    {"ESPELHODEMAISDOCUMENTOSECF",
     {"CODEMPRESA VARCHAR2 NN", "MAQUINA VARCHAR4 NN", "NUMSERIE VARCHAR30 NN", "DATAMOVIMENTO DATA NN",
      "COO INTEIRO NN =0"},
     "CODEMPRESA,MAQUINA,NUMSERIE,DATAMOVIMENTO,COO"},
    {"ESPELHODAVTXT", {"CODEMPRESA VARCHAR2 NN", "CODDAV VARCHAR8 NN"}, "CODEMPRESA,CODDAV"},
    {"ESPELHODETALHEREDUCOESZ",
     {"CODEMPRESA VARCHAR2 NN", "MAQUINA VARCHAR4 NN", "NUMSERIE VARCHAR30 NN", "DATAMOVIMENTO DATA NN",
      "SEQUENCIA INTEIRO NN =0"},
     "CODEMPRESA,MAQUINA,NUMSERIE,DATAMOVIMENTO,SEQUENCIA"},
    {"ESPELHOENCERRA", {"CODEMPRESA VARCHAR2 NN", "PDV CHAR4 NN", "CUPOM CHAR6 NN", "MD5R7 VARCHAR32"},
     "CODEMPRESA,PDV,CUPOM"},
    {"ESPELHOESTOQUEULTIMAREDZ", {"CODEMPRESA VARCHAR2 NN", "CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4 NN"},
     "CODEMPRESA,CODPROD,CODGRADE"},
    {"ESPELHOPDVFISC", {"CODEMPRESA VARCHAR2 NN", "MAQUINA VARCHAR3 NN"}, "CODEMPRESA,MAQUINA"},
    {"ESPELHOPEDIDOC", {"CODEMPRESA VARCHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN"},
     "CODEMPRESA,TIPOPEDIDO,CODPEDIDO"},
    {"ESPELHOPRODUTODETALHE", {"CODPROD VARCHAR6 NN"}, "CODPROD"},
    {"ESPELHOREDUCOESZ",
     {"CODEMPRESA VARCHAR2 NN", "MAQUINA VARCHAR4 NN", "NUMSERIE VARCHAR30 NN", "DATAMOVIMENTO DATA NN"},
     "CODEMPRESA,MAQUINA,NUMSERIE,DATAMOVIMENTO"},
    {"ESPELHOSANGRIA", {"CODEMPRESA VARCHAR2 NN", "CODSANGRIA CHAR5 NN", "USUARIO CHAR10 NN"},
     "CODEMPRESA,CODSANGRIA,USUARIO"},
    {"ESPELHOVENDPDV",
     {"CODEMPRESA VARCHAR2 NN", "CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4 NN =0000", "PDV VARCHAR4 NN",
      "CUPOM VARCHAR6 NN", "ITEM CHAR3 NN"},
     "CODEMPRESA,CODPROD,CODGRADE,PDV,CUPOM,ITEM"},
    {"ESPELHOPEDIDOI",
     {"CODEMPRESA VARCHAR2 NN", "TIPOPEDIDO VARCHAR2 NN", "CODPEDIDO VARCHAR8 NN", "CODPROD VARCHAR6 NN",
      "CODGRADE GRADE NN", "SEQUENCIA INTEIRO NN =0"},
     "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,SEQUENCIA"},
  };
  for (const Espelho& e : espelhos) {
    const QString tabela = QString::fromLatin1(e.tabela);
    PGaranteColunas(m, tabela, e.chave);
    m.fbAtualizaCampo(tabela, QStringLiteral("MD5"), QStringLiteral("VARCHAR32"), {}, {});
    PGaranteChave(m, tabela, "PK_" + tabela, QString::fromLatin1(e.campos));
  }
  PGaranteColunas(m, "DAVTXT", {"COODAVIMPFISCAL VARCHAR6"});
  PGaranteColunas(m, "PEDIDOC", {"COODAVIMPFISCAL VARCHAR6"});
  PGaranteColunas(m, "PARAMECF",
                  {"VALIDAESTGRADE VARCHAR1 =S", "USAMINASLEGAL VARCHAR1 =N", "PESQCLIENTEPOR INTEIRO =0"});
  PGaranteColunas(m, "DAVTXT", {"CODCLIENTE VARCHAR8"});
  PGaranteColunas(m, "ITENSDAVTXT",
                  {"CODEMPRESA VARCHAR2 NN", "CODDAV VARCHAR8 NN", "CODITEM INTEIRO NN", "CODPROD VARCHAR6",
                   "QUANTIDADE NUMERICO", "DESCONTO NUMERICO", "ACRESCIMO NUMERICO", "VALORLIQUIDO NUMERICO",
                   "CANCELADO VARCHAR1 NN =N"});
  PGaranteChave(m, "ITENSDAVTXT", "PK_ITENSDAVTXT", "CODEMPRESA,CODDAV,CODITEM");
  m.fbCriaConstraint(QStringLiteral("FK"), QStringLiteral("FK_ITENSDAVTXT"), QStringLiteral("CODEMPRESA,CODDAV"),
                     QStringLiteral("ITENSDAVTXT"), QStringLiteral("CODEMPRESA,CODDAV"), QStringLiteral("DAVTXT"));
  PGaranteColunas(m, "ESTOQUEULTIMAREDZ_C",
                  {"CODEMPRESA VARCHAR2 NN", "NUMSERIE VARCHAR30 NN", "DATA DATA", "HORA VARCHAR8", "MD5 VARCHAR32"});
  PGaranteChave(m, "ESTOQUEULTIMAREDZ_C", "PK_ESTOQUEULTIMAREDZ_C", "CODEMPRESA,NUMSERIE");
}

} // namespace

// The procedures are made also when a schema action failed (the failing
// helper reported it and the later actions were skipped); the step then
// stays pending.
void PAtualizaECF1506(TAtualizaBaseDados& m, const QString&, bool)
{
  bool esquemaFeito = true;
  try {
    ecfe_esquema1506(m);
  } catch (const EErro&) {
    esquemaFeito = false;
  }
  ecfe_proceduresGravacao(m);
  if (!esquemaFeito) throw EErro(QStringLiteral("PAtualizaECF1506"));
}

void pAtualizaScriptECF1601(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PEDIDOI", {"ITEM INTEIRO", "DATAINCLUSAO DATA", "ACRESCIMOVLR NUMERICO"});
  PGaranteColunas(m, "VENDPDV", {"VLRACRES NUMERICO"});
  PGaranteColunas(m, "PARAMECF", {"ACRESCIMOITEM VARCHAR1", "CONTROLARTURNO VARCHAR1"});
  PGaranteColunas(m, "ENCERRA", {"CONTROLE VARCHAR15", "CODTURNO VARCHAR2", "TOTALVENDA NUMERICO"});
  PGaranteColunas(m, "MVTURNO",
                  {"CODEMPRESA CHAR2 NN", "DTMOVIMENTO DATA NN", "CODTURNO CHAR2 NN", "CODVENDEDOR VARCHAR4 NN",
                   "HRABERTURA VARCHAR8", "HRFECHAMENTO VARCHAR8", "STATUS VARCHAR1", "DTFECHAMENTO DATA",
                   "CONTROLE VARCHAR15", "DTTERMINO DATA", "HRTERMINO VARCHAR8", "NUMORD VARCHAR15"});
  PGaranteColunas(m, "PARAPOSTO", {"TIPOARREDONDAMENTO INTEIRO", "BLOQCAIXADIA VARCHAR1"});
  // Whatever key the table had goes, its own name included, and the key of
  // these columns is made again.
  const auto rechaveia = [&m](const QString& tabela, const QString& nome, const QString& campos) {
    m.PExcluiConstraint(tabela, m.FNomeChavePrimaria(tabela));
    PGaranteChave(m, tabela, nome, campos);
  };
  rechaveia(QStringLiteral("MVTURNO"), QStringLiteral("PK_MVTURNO"),
            QStringLiteral("CODEMPRESA,DTMOVIMENTO,CODTURNO,CODVENDEDOR"));
  PGaranteColunas(m, "TURNOS", {"CODTURNO CHAR2 NN", "DESCRICAO VARCHAR20"});
  rechaveia(QStringLiteral("TURNOS"), QStringLiteral("PK_TURNOS"), QStringLiteral("CODTURNO"));
  PGaranteColunas(m, "PARAMSPED", {"GRUPOLUBRIFICANTES VARCHAR3"});
  m.fbAtualizaGenerator(QStringLiteral("G_NUMORDTURNO"));
  m.PExecutaSQL(FTextoObjetoEcf(QStringLiteral("PNUMORDTURNO")), QString(), true);
  m.fbAtualizaGenerator(QStringLiteral("G_CONTROLETURNO"));
  m.PExecutaSQL(FTextoObjetoEcf(QStringLiteral("PCONTROLETURNO")), QString(), true);
}

void pAtualizaScriptecf1705(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteChave(m, "ESPELHOPEDIDOC", "PK_ESPELHOPEDIDOC", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO");
  PGaranteColunas(m, "PDVFISC", {"NUMSERIEDESCRIPTOGRAFADO VARCHAR80"});
}

void pAtualizaScriptecf1706(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF",
                  {"IMPORTAPEDIDOWS VARCHAR1 =N", "USUARIOPROXYWSPEDIDO VARCHAR50", "SENHAPROXYWSPEDIDO VARCHAR50"});
  m.fbExcluiEstruturaConstraint(QStringLiteral("FK_CODFID"), QStringLiteral("MVABAST"));
  m.fbExcluiEstruturaConstraint(QStringLiteral("UNQ_CODFID"), QStringLiteral("VENDEND"));
  PGaranteColunas(m, "PARAMECF", {"USADEVOLUCAO VARCHAR1 =N"});
  PGaranteColunas(m, "DADOSARQELEANEXOX", {"REGISTRO VARCHAR500"});
  PGaranteColunas(m, "PARAMECF", {"CALCTRIBUTOAPROX VARCHAR1 =S", "FONTETRIBUTOAPROX VARCHAR7 =IBPT"});
  // Optional: its NOT NULL rule goes when it has one.
  PGaranteColunaOpcional(m, QStringLiteral("ESPELHOPEDIDOC"), QStringLiteral("CODCLIENTE"), QStringLiteral("VARCHAR8"));
  PGaranteColunas(m, "DOCUREC", {"CODAUTORIZACAO VARCHAR10"});
  // The card payments of a coupon lose their authorisation code, now kept
  // with the receivable. CONVENCEFAT keeps its own: the dictionary has it,
  // and its repair would only make it again, empty.
  if (m.FVerificaExiste(QStringLiteral("CODAUTORIZACAO"), QStringLiteral("ENCCARTAO"), tvCampo))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE ENCCARTAO DROP CODAUTORIZACAO"),
                  QStringLiteral("pAtualizaScriptecf1706/TAB:ENCCARTAO"), true);
  PGaranteColunas(m, "PARAMECF", {"IMPORTAESTOQUEWS VARCHAR1 =N"});
}

void PRegistraPassosEcf(TRegistroPassosAnteriores& r)
{
  const struct {
    int posicao;
    TRotinaPassoAnterior rotina;
  } passos[] = {
    {1, PAtualizaECF911c},        {2, PAtualizaECF912c},        {3, PAtualizaECF1003a},
    {4, PAtualizaECF1004e},       {5, PAtualizaECF1006b},       {6, PAtualizaECF1007a},
    {7, PAtualizaECF1008a},       {8, PAtualizaECF1010b},       {9, PAtualizaECF1102a},
    {10, PAtualizaECF1104a},      {11, PAtualizaECF1105a},      {12, pAtualizaScriptecf1106},
    {13, pAtualizaScriptecf1107}, {14, pAtualizaScriptecf1108}, {15, pAtualizaScriptecf1109},
    {16, pAtualizaScriptecf1110}, {17, pAtualizaScriptecf1111}, {18, pAtualizaScriptecf1112},
    {19, pAtualizaScriptecf1203}, {20, pAtualizaScriptecf1207}, {21, pAtualizaScriptecf1305},
    {22, pAtualizaScriptecf1401}, {23, PAtualizaECF1506},       {24, pAtualizaScriptECF1601},
    {25, pAtualizaScriptecf1705}, {26, pAtualizaScriptecf1706}, {79, PAtualizaBanco1105a},
    {80, PAtualizaBanco1106a},
  };
  const auto& lista = FListaAnterior();
  for (const auto& p : passos)
    r.adiciona(TPassoAtualizacao<TAtualizaBaseDados>{TMomentoPasso::Passos, double(p.posicao),
                                                     QString::fromUtf8(lista[p.posicao - 1].nome), true, p.rotina,
                                                     QString()});
}
