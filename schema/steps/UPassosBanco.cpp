#include "schema/steps/UPassosBanco.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UTabelasRelatorios.h"
#include <QFile>

static void bco_iniciaRecursos() { Q_INIT_RESOURCE(banco); }

QString FTextoObjetoBanco(const QString& nome)
{
  bco_iniciaRecursos();
  QFile f(QStringLiteral(":/banco/") + nome.toUpper() + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Objeto do banco desconhecido: ") + nome);
  return QString::fromUtf8(f.readAll());
}

namespace {

// Sets a column on the rows where it is still empty (null).
void bco_seNulo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& valor)
{
  m.fbAtualizaDados(QStringLiteral("A"), tabela, campo + " = " + valor, campo + " IS NULL");
}

bool bco_tabelaExiste(TUtilsAtualizaBD& m, const QString& tabela)
{
  return m.FVerificaExiste({}, tabela, tvTabela);
}

// MOVIREC's movement branch starts as the document's.
void bco_filialMovimentoReceber(TUtilsAtualizaBD& m)
{
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("MOVIREC"), QStringLiteral("CODEMPRESAMOV = CODEMPRESA"),
                    QStringLiteral("CODEMPRESAMOV IS NULL OR CODEMPRESAMOV = ''"));
}

void bco_907d_colunas(TAtualizaBaseDados& m)
{
  PGaranteColunas(m, "SENHALIBPED", {"INDICE INTEIRO", "SENHA VARCHAR10"});
  PGaranteColunas(m, "CONTROLEENTREGACABEC",
                  {"CODEMPRESA CHAR2 NN", "CODCONTENTREGA CHAR8 NN", "USUARIO VARCHAR10", "DATAULTALTERACAO DATA",
                   "HORA VARCHAR5"});
  PGaranteColunas(m, "BORDREC",
                  {"CODEMPRESA CHAR2 NN", "CODCLIENTE CHAR8 NN", "TIPODOCTO CHAR2 NN", "CODDOCTO CHAR15 NN",
                   "CODEMPRESABORD CHAR2 NN", "NUMBORD CHAR12 NN", "DATAMOV DATA NN"});
  PGaranteColunas(m, "FOTOCLIENTE", {"CODCLIENTE CHAR8 NN", "SEQUENCIA INTEIRO NN", "FOTO BLOB50"});
  PGaranteColunas(m, "PARATLM",
                  {"SOLICITAUSUARIOORCAMENTO VARCHAR1", "CARENCIADEBITOPDV INTEIRO", "CAMINHOLOGOCABEORC VARCHAR20",
                   "PERCMAXDESCORC NUMERICO", "ABATETROCANFENTREGA VARCHAR1", "BLOQUEIAALTNFENTFORADATA VARCHAR1",
                   "DTMVGERALDTPEDIDO VARCHAR1", "CODOPERDEVOLESPECIAL VARCHAR3", "DEVOLSEMPRECREDITO VARCHAR1 =N",
                   "CAMINHOIMPLASER VARCHAR100", "PEGAPRECOULTIMAENTRADA VARCHAR1", "TROCOTROCAGERACREDITO VARCHAR1",
                   "ORDEMVCTOHISTORICOCLI VARCHAR1 =E"});
  PGaranteColunas(m, "CLIENTE", {"CARENCIADEBITOPDV INTEIRO"});
  PGaranteColunas(m, "TRANSFESTOQUE", {"PRECOCUSTO NUMERICO"});
  PGaranteColunas(m, "PARAPAG", {"PREDATADOLANCAMOVIBAN VARCHAR1"});
  PGaranteColunas(m, "PARAREC",
                  {"CONTACXCREDUSA VARCHAR7", "CONTACXESTCRED VARCHAR7", "LIQMANTERULTDATA VARCHAR1 =N",
                   "CREDNAOGERACAIXA VARCHAR1 =N", "CONTACXJUROSLIQ VARCHAR7", "TAMANHONOSSONUMERO INTEIRO",
                   "PREDATGERARCAIXADINHEIRO VARCHAR1"});
  PGaranteColunas(m, "COMPPROD", {"ESTOQUEDISPONIVEL NUMERICO"});
  PGaranteColunas(m, "PEDIDOC", {"OBSERVACAO2 VARCHAR60", "OBSERVACAO3 VARCHAR60", "USUARIO VARCHAR10"});
  PGaranteColunas(m, "PRETERC", {"USUARIO VARCHAR10"});
  PGaranteColunas(m, "NFENTRCMAT", {"ENCFORANF NUMERICO"});
  PGaranteColunas(m, "PARAFAT",
                  {"NOMESEGUNDAMOEDA VARCHAR10", "DECIMAISPRECODIGNF INTEIRO", "REPETIRREFFABRIC VARCHAR1"});
  PGaranteColunas(m, "CADUSUA",
                  {"ALTERAPRECOORC VARCHAR1", "PERCDESCMAX NUMERICO", "PERCDESCMAXCART NUMERICO",
                   "PRAZOMEDIOMAX INTEIRO"});
  PGaranteColunas(m, "PARACAD", {"TRAVAABAIXOPRECOCUSTO VARCHAR1", "CHECATOTAISFINALPDV VARCHAR1"});
  PGaranteColunas(m, "LIBERAORC", {"DESCPERC NUMERICO", "PRAZOMEDIO INTEIRO", "CARTAOCRED VARCHAR1"});
  PGaranteColunas(m, "RELATORP", {"ZOOM INTEIRO", "PAISAGEM VARCHAR1"});
  PGaranteColunas(m, "PLANOSFINANC",
                  {"COEFICIENTEMAIS75 NUMERICO", "COEFICIENTEMAIS80 NUMERICO", "COEFICIENTEMAIS85 NUMERICO",
                   "COEFICIENTEMAIS90 NUMERICO", "COEFICIENTEMAIS95 NUMERICO", "COEFICIENTEMAIS100 NUMERICO",
                   "COEFICIENTEMAIS105 NUMERICO", "COEFICIENTEMAIS110 NUMERICO", "COEFICIENTEMAIS115 NUMERICO",
                   "COEFICIENTEMAIS120 NUMERICO"});
  PGaranteColunas(m, "CURVAABC", {"TOTPESO NUMERICO"});
  PGaranteColunas(m, "CLICUABC", {"TOTPESO NUMERICO"});
  PGaranteColunas(m, "FORNECE", {"CELULAR VARCHAR15"});
  PGaranteColunas(m, "CLIENTECONTATOS", {"FAX VARCHAR20"});
  PGaranteColunas(m, "TIPOVENDA", {"VENDAAVISTA VARCHAR1"});
  PGaranteColunas(m, "PARALIV", {"TRUNCAVALORECF VARCHAR1 =N"});
  PGaranteColunas(m, "PARABAN", {"GERACXABANCOPRETERC VARCHAR1"});
  PGaranteColunas(m, "OCITENS", {"CODMOEDA VARCHAR2", "COTACAO NUMERICO"});
}

void bco_907d_dados(TAtualizaBaseDados& m)
{
  const QString A = QStringLiteral("A");
  bco_seNulo(m, "PARATLM", "CARENCIADEBITOPDV", "'0'");
  bco_seNulo(m, "CLIENTE", "CARENCIADEBITOPDV", "'0'");
  bco_seNulo(m, "PARATLM", "PERCMAXDESCORC", "(SELECT FIRST 1 F.PERCMAXDESC FROM PARAFAT F)");
  bco_seNulo(m, "PARATLM", "ABATETROCANFENTREGA", "'N'");
  bco_seNulo(m, "PARATLM", "BLOQUEIAALTNFENTFORADATA", "'N'");
  bco_seNulo(m, "PARATLM", "DTMVGERALDTPEDIDO", "'N'");
  bco_seNulo(m, "PARAPAG", "PREDATADOLANCAMOVIBAN", "'N'");
  bco_seNulo(m, "PARAREC", "LIQMANTERULTDATA", "'N'");
  bco_seNulo(m, "PARAREC", "CREDNAOGERACAIXA", "'N'");
  bco_seNulo(m, "PARATLM", "DEVOLSEMPRECREDITO", "'N'");
  // One header per delivery that has none; a database without deliveries
  // has nothing to head.
  if (bco_tabelaExiste(m, QStringLiteral("CONTROLEENTREGA")))
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("CONTROLEENTREGACABEC"), QStringLiteral("CODEMPRESA, CODCONTENTREGA"),
                      QStringLiteral("SELECT DISTINCT E.CODEMPRESA, E.CODCONTENTREGA FROM CONTROLEENTREGA E WHERE "
                                     "NOT EXISTS (SELECT 1 FROM CONTROLEENTREGACABEC C WHERE C.CODEMPRESA = "
                                     "E.CODEMPRESA AND C.CODCONTENTREGA = E.CODCONTENTREGA)"));
  bco_seNulo(m, "NFENTRCMAT", "ENCFORANF", "'0.00'");
  m.fbAtualizaDados(A, QStringLiteral("PARAFAT"), QStringLiteral("NOMESEGUNDAMOEDA = 'Dolar'"), {});
  // The digits of a typed price follow those of the invoice total's layout,
  // where the installation has that layout.
  if (m.FVerificaExiste(QStringLiteral("TABELA"), QStringLiteral("TABULANF"), tvCampo))
    m.fbAtualizaDados(A, QStringLiteral("PARAFAT"),
                      QStringLiteral("DECIMAISPRECODIGNF = (SELECT DISTINCT T.DECIMAIS FROM TABULANF T WHERE "
                                     "T.TABELA = 'NFSAIDC' AND T.CAMPO = 'TOTALNF')"),
                      {});
  m.fbAtualizaDados(A, QStringLiteral("PARACAD"), QStringLiteral("TRAVAABAIXOPRECOCUSTO = 'S'"),
                    QStringLiteral("TRAVAABAIXOPRECOCUSTO IS NULL AND ALTPRECOORC = 'C'"));
  m.fbAtualizaDados(A, QStringLiteral("PARACAD"), QStringLiteral("ALTPRECOORC = 'S'"), QStringLiteral("ALTPRECOORC = 'C'"));
  bco_seNulo(m, "PARACAD", "TRAVAABAIXOPRECOCUSTO", "'N'");
  bco_seNulo(m, "PARACAD", "CHECATOTAISFINALPDV", "'N'");
  // The supplier's e-mail widened through the column's own type: its values stay.
  m.fbAtualizaCampo(QStringLiteral("FORNECE"), QStringLiteral("EMAIL"), QStringLiteral("VARCHAR100"), {}, {});
  m.fbAtualizaDados(A, QStringLiteral("PARAFAT"), QStringLiteral("REPETIRREFFABRIC = 'S'"), {});
  m.fbAtualizaDados(A, QStringLiteral("PARABAN"), QStringLiteral("GERACXABANCOPRETERC = 'O'"), {});
  m.fbAtualizaDados(A, QStringLiteral("PARAREC"), QStringLiteral("PREDATGERARCAIXADINHEIRO = 'N'"), {});
  bco_seNulo(m, "PARATLM", "TROCOTROCAGERACREDITO", "'S'");
  bco_seNulo(m, "PARALIV", "TRUNCAVALORECF", "'N'");
  bco_seNulo(m, "PARATLM", "ORDEMVCTOHISTORICOCLI", "'E'");
}

} // namespace

void PAtualizaBanco907d(TAtualizaBaseDados& m, const QString& nome, bool grava)
{
  // Each of the first three blocks goes as far as it can; what it made is
  // kept and the next block starts in a new transaction.
  const auto bloco = [&m](const std::function<void()>& corpo) {
    try {
      corpo();
    } catch (const EErro&) {
      // reported by the failing operation
    }
    m.PConfirmaTransacao(1);
    m.PIniciaTransacao(1);
  };
  bloco([&] { bco_907d_colunas(m); });
  bloco([&] { PGaranteIndice(m, "BORDREC_IDX1", "BORDREC", "CODEMPRESA,CODCLIENTE,TIPODOCTO,CODDOCTO"); });
  bloco([&] {
    PGaranteChave(m, "CONTROLEENTREGACABEC", "PK_CONTROLEENTREGACABEC", "CODEMPRESA,CODCONTENTREGA");
    PGaranteChave(m, "BORDREC", "PK_BORDREC1", "CODEMPRESA,CODCLIENTE,TIPODOCTO,CODDOCTO,CODEMPRESABORD,NUMBORD,DATAMOV");
    PGaranteChave(m, "FOTOCLIENTE", "PK_FOTOCLIENTE", "CODCLIENTE,SEQUENCIA");
  });
  // The data changes decide the recording: one that fails leaves the step
  // pending, and the next update runs it again from the first block.
  const int errosAntes = m.FQuantidadeErros();
  try {
    bco_907d_dados(m);
    if (m.FQuantidadeErros() == errosAntes) {
      m.PGravaScript(nome, grava);
      return;
    }
  } catch (const EErro&) {
    // reported by the failing operation
  }
  try { m.PCancelaTransacao(1); } catch (const EErro&) {}
  m.PInformaProgresso(QString(), 0);
  m.PInformaProgresso(QString(), 1);
}

void PAtualizaBanco910a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARACAD", {"PRAZOCARTAO VARCHAR20 = "});
  PGaranteColunas(m, "FILIAIS", {"SERIESINTEGRAD VARCHAR2 = "});
  PGaranteColunas(m, "PARAPAG", {"LIBERADATAEMISSAO VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM",
                  {"GERARRECDATAENTREGA VARCHAR1 =N", "GERARRECDATAFATURA VARCHAR1 =N", "PEDESENHASAIDAPDV VARCHAR1 =N",
                   "USAACRESCIMOPRECOEDITAVEL VARCHAR1 =N", "TIPOBALANCA VARCHAR1 =0", "PORTABALANCA VARCHAR1 =1",
                   "BAIXAESTGRVPDV VARCHAR1 =N", "ACAONFSEMESTOQUE VARCHAR1 =B", "MOSTRAOC VARCHAR1 =N",
                   "INFOBSTELAPRIN VARCHAR1 =N", "DECIMAISQTDEDIGNF INTEIRO =2", "USUARIOSF12 BLOB50",
                   "FATORCONVERSAOUNID VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRC",
                  {"NUMNFSAIDA VARCHAR8 = ", "TOTALNFCONHEC NUMERICO =0", "VENCPARC09 DATA", "VLRPARC09 NUMERICO =0",
                   "VENCPARC10 DATA", "VLRPARC10 NUMERICO =0", "VENCPARC11 DATA", "VLRPARC11 NUMERICO =0",
                   "VENCPARC12 DATA", "VLRPARC12 NUMERICO =0"});
  PGaranteColunas(m, "PARACTB", {"CONTADEBITOFRETE INTEIRO =0"});
  PGaranteColunas(m, "TABULASERVICO",
                  {"CODIGO INTEIRO NN =0", "POSICAO INTEIRO =0", "NOME VARCHAR20 = ", "TAMANHO INTEIRO =0",
                   "LINHA INTEIRO =0", "COLUNA INTEIRO =0", "SELECIONADO_IMPRESSO VARCHAR1 = ", "DECIMAIS INTEIRO =0",
                   "TIPO VARCHAR1 = ", "TABELA VARCHAR8 = ", "CAMPO VARCHAR20 = ", "FIXO VARCHAR1 = ",
                   "DADOPRODUTO VARCHAR1 = ", "TABELACHAVE VARCHAR8 = ", "CAMPOCHAVE VARCHAR20 = ",
                   "ROTULO VARCHAR250 = "});
  PGaranteColunas(m, "PARAOS", {"OSEMBRANCO BLOB50 = "});
  PGaranteColunas(m, "CLIENTE", {"GRUPOSPRODUTO VARCHAR100 = "});
  PGaranteColunas(m, "FORPGTO", {"TIPOPAGTO INTEIRO =0"});
  PGaranteColunas(m, "FINANCEIRA", {"CODCLIENTE CHAR8 = "});
  PGaranteColunas(m, "PRODGRADE", {"CODBARRA VARCHAR20 = "});
  PGaranteColunas(m, "PARAREC",
                  {"PERMITEALTERARDOCINT VARCHAR1 =N", "USAFILIAISLIQCHEQUE VARCHAR1 =N", "BANCOEMITIRBOL VARCHAR1 =N",
                   "VIASRECIBOLIQCH INTEIRO =1"});
  PGaranteColunas(m, "NFENTRI", {"UNIDADEENT VARCHAR6 = ", "PRECOCUSTODIGITADO NUMERICO =0"});
  PGaranteColunas(m, "MOVIREC", {"CODEMPRESAMOV VARCHAR2"});
  PGaranteColunas(m, "CADUSUA", {"GERENTE VARCHAR1 =N", "TIPOSPEDIDOCANCELA VARCHAR20 =51/55/56"});
  PGaranteColunas(m, "DOCUPAG", {"DOCTORECEBIDO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAMREM", {"VARIACAOCARTEIRA VARCHAR5"});
  PGaranteColunas(m, "ENCEFAT", {"FINALIZACAO VARCHAR30"});
  PGaranteColunas(m, "PARABAN", {"EMITECHEQUEPREEMITIDO VARCHAR1 =N"});
  PGaranteChave(m, "TABULASERVICO", "PK_TABULASERVICO", "CODIGO");
  PGaranteChaveEstrangeira(m, "FK_FINANCEIRA_CLIENTE", "FINANCEIRA", "CODCLIENTE", "CLIENTE", "CODCLIENTE");
  PGaranteIndice(m, "TABULASERVICO2", "TABULASERVICO", "NOME");
  PGaranteIndice(m, "TABULASERVICO3", "TABULASERVICO", "POSICAO");
  PGaranteIndice(m, "MOVIREC2", "MOVIREC", "CODEMPRESA,ORDEMLIQRECEBER");
  bco_filialMovimentoReceber(m);
}

void PAtualizaBanco912a(TAtualizaBaseDados& m, const QString&, bool)
{
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR14"), QStringLiteral("VARCHAR(14)"));
  m.fbAtualizaEstruturaDominio(QStringLiteral("INTEIRO"), QStringLiteral("INTEGER"));
  PGaranteColunas(m, "PERIODOSTATUS",
                  {"CODEMPRESA VARCHAR2 NN", "TIPOPEDIDO VARCHAR2 NN", "CODPEDIDO VARCHAR8 NN", "CODCLIENTE VARCHAR8 NN",
                   "CODPROD VARCHAR6 NN", "CODGRADE GRADE NN", "STATUS VARCHAR2 NN", "DATAALTERACAO DATA NN",
                   "SEQUENCIA INTEIRO NN"});
  PGaranteColunas(m, "CADUSUA", {"CODOPERCAUTORIZADOS BLOB50", "USUARIOSDESCLIQ VARCHAR1 =N"});
  PGaranteColunas(m, "DOCUPAG", {"DOCTOFORNEC VARCHAR20"});
  PGaranteColunas(m, "NFENTRC",
                  {"DOCTOFORNEC01 VARCHAR20", "DOCTOFORNEC02 VARCHAR20", "DOCTOFORNEC03 VARCHAR20",
                   "DOCTOFORNEC04 VARCHAR20", "DOCTOFORNEC05 VARCHAR20", "DOCTOFORNEC06 VARCHAR20",
                   "DOCTOFORNEC07 VARCHAR20", "DOCTOFORNEC08 VARCHAR20", "DOCTOFORNEC09 VARCHAR20",
                   "DOCTOFORNEC10 VARCHAR20", "DOCTOFORNEC11 VARCHAR20", "DOCTOFORNEC12 VARCHAR20",
                   "IPIENCARGOS NUMERICO =0"});
  PGaranteColunas(m, "PARAOS", {"DESCCLSTR4 VARCHAR15", "CASASDECIMAISQTDE INTEIRO =0", "DESCCLVLR1 VARCHAR15"});
  PGaranteColunas(m, "PARACAD", {"PESQCADPRODMANTERCONTEXTO VARCHAR1 =N", "DADOSESTATISTICOSIPINFENT VARCHAR1 =S"});
  PGaranteColunas(m, "PARATLM",
                  {"DESCNEGATIVO VARCHAR1 =N", "GRAVAVENDA BLOB50", "DATANASCIMENTOOBRIGATORIO VARCHAR1 =N",
                   "PEDESENHAREIMPRESSAOPDV VARCHAR1 =N", "MUDARCOMISSAONF VARCHAR1 =S", "USUARIOSFATURANF BLOB50",
                   "VALIDADECADASTRO NUMERICO =0", "PERMITEALTERARCLIENTEPDV VARCHAR1 =N", "ALIQIRRF NUMERICO =0",
                   "VLRMINIMOIRRF NUMERICO =0", "USARCREDITOTODASFILIAIS VARCHAR1 =N", "PDVIMPORTAFORMAPAGORC VARCHAR1 =S",
                   "TRAVAPRAZOENCERRAPDV VARCHAR1 =N", "SELECIONACODOPERPDV VARCHAR1 =N",
                   "ICMSFRETEMAIORALIQUOTA VARCHAR1 =N", "COMISSAOMINIMA NUMERICO =0.4", "USAFICHACADASTRAL VARCHAR1 =N",
                   "MOSTRAOC VARCHAR1 =N", "DATAMINORC DATA", "PDVINCLUIPRODAUTO VARCHAR1 =N",
                   // the second character is the digit zero, as the installations have it
                   "C0NTROLAREGISTROEMUSO VARCHAR1 =S", "CONTROLEENTREGAFUTURA VARCHAR1 =N"});
  PGaranteColunas(m, "PRODUTO", {"ITEMPORTARIAFORAUF VARCHAR2"});
  PGaranteColunas(m, "NFSAIDC", {"IRRF NUMERICO =0", "ALIQIRRF NUMERICO =0"});
  PGaranteColunas(m, "PARAPAG", {"CONTACXJUROSREL VARCHAR7", "EMITERECIBOLIQIND VARCHAR1 =N"});
  PGaranteColunas(m, "PARAREC", {"CONTACXJUROSREL VARCHAR7"});
  PGaranteColunas(m, "PEDIDOC", {"VEZESIMPRESSO INTEIRO =0"});
  PGaranteColunas(m, "PARABAN", {"BLOQCGCINVCHQ VARCHAR1 =S"});
  PGaranteColunas(m, "CDOPERC", {"IMPRIMENF VARCHAR1 =D"});
  PGaranteColunas(m, "CONDPAG", {"TIPOVENDA INTEIRO", "LIBCREDITO VARCHAR1 =N", "TXADMINISTRACAO VARCHAR1"});
  PGaranteColunas(m, "PARAPESQ", {"PRECOVENDA4 VARCHAR1 =S"});
  PGaranteColunas(m, "MOVIMEN", {"SIMULADO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"BAIXALOTEAUTOMATICOPDV VARCHAR1 =N"});
  PGaranteColunas(m, "DESCPRAZOS",
                  {"CODPRAZO VARCHAR3 NN", "COMISSAOINICIAL NUMERICO NN", "DESCONTOMAXIMO NUMERICO NN",
                   "PERDADESCONTO NUMERICO NN", "PRAZOMAXIMO NUMERICO NN", "PERDAPRAZO NUMERICO NN"});
  PGaranteColunas(m, "STATUSENTREGA", {"CODSTATUS VARCHAR3 NN", "DESCRICAO VARCHAR50 NN"});
  PGaranteColunas(m, "ENTREGASP", {"VALEFRETE NUMERICO", "EMITIUVF VARCHAR1 =S", "CODSTATUS VARCHAR3"});
  PGaranteColunas(m, "PARACMP", {"IMPRIMEETIQUETA VARCHAR1"});
  PGaranteColunas(m, "PROMOCAO", {"CODPROMOCAO INTEIRO NN", "CODPROD CHAR6 NN", "QUANTIDADE NUMERICO NN"});
  PGaranteColunas(m, "BONUS",
                  {"CODPROMOCAO INTEIRO NN", "CODPROD CHAR6 NN", "CODITEM INTEIRO NN", "QUANTIDADE NUMERICO NN",
                   "OPERADOR VARCHAR1", "SELECIONADO INTEIRO"});
  PGaranteColunas(m, "ORCITEMPROMOCAO",
                  {"CODEMPRESA VARCHAR2", "CODORC VARCHAR8", "CODPROD VARCHAR6", "CODPROMOCAO INTEIRO",
                   "QUANTIDADE NUMERICO", "DESCONTOVLR NUMERICO", "PRECOUNIT NUMERICO", "CODVENDEDOR VARCHAR4",
                   "QTDEREFPROD NUMERICO"});
  PGaranteColunas(
    m, "FICHACADASTRAL",
    {"CODCLIENTE CHAR8 NN", "CODFICHA INTEIRO NN", "NOMECLI VARCHAR60 NN", "DATANASCIMENTOCLI DATA",
     "CGCCPFCLI VARCHAR18 NN", "RGCLI VARCHAR18", "DOCUMENTOCLI VARCHAR15", "ORGAOEMISSORCLI VARCHAR8", "UFCLI VARCHAR2",
     "ESTADOCIVILCLI VARCHAR1", "NOMEMAECLI VARCHAR60", "ENDERECORESCLI VARCHAR60", "BAIRRORESCLI VARCHAR30",
     "CODCIDADERESCLI VARCHAR5", "UFRESCLI VARCHAR2", "CEPRESCLI VARCHAR8", "ANORESCLI INTEIRO", "MESRESCLI INTEIRO",
     "TIPORESIDENCIARESCLI VARCHAR1", "TELEFONECLI VARCHAR10", "TIPOTELCLI VARCHAR1", "CELULARCLI VARCHAR10",
     "EMAILCLI VARCHAR60", "NOMEEMP VARCHAR60", "CNPJEMP VARCHAR18", "ENDERECOEMP VARCHAR60", "BAIRROEMP VARCHAR30",
     "CEPEMP VARCHAR8", "CODCIDADEEMP VARCHAR5", "UFEMP VARCHAR2", "TELEFONEEMP VARCHAR10", "RAMALEMP VARCHAR5",
     "DATAADMISSAOCLI VARCHAR6", "TIPOSERVICOCLI VARCHAR1", "CARGOFUNCAOCLI VARCHAR40", "RENDACLI NUMERICO",
     "OUTRASRENDASCLI NUMERICO", "NOMECON VARCHAR60", "CPFCON VARCHAR14", "DATANASCIMENTOCON DATA", "RGCON VARCHAR18",
     "ORGAOEMISSORCON VARCHAR8", "UFCON VARCHAR2", "NOMEEMPCON VARCHAR60", "CNPJEMPCON VARCHAR14",
     "TIPOSERVICOCON VARCHAR1", "CARGOFUNCAOCON VARCHAR40", "RENDACON NUMERICO", "TELEFONECON VARCHAR10",
     "RAMALCON VARCHAR5", "NOMEREF1 VARCHAR60", "TELEFONEREF1 VARCHAR10", "NOMEREF2 VARCHAR60", "TELEFONEREF2 VARCHAR10",
     "NUMBANCOCLI VARCHAR10", "NOMEBANCOCLI VARCHAR40", "CODAGENCIACLI VARCHAR10", "DVAGCLI VARCHAR1",
     "CONTACLI VARCHAR10", "DVCONTACLI VARCHAR1", "TIPOCONTACLI VARCHAR1", "TEMPOCONTACLI VARCHAR6",
     "TELAGENCIACLI VARCHAR10", "NOMEDEV VARCHAR60", "CPFDEV VARCHAR14", "DATANASCIMENTODEV DATA",
     "TIPODOCUMENTODEV VARCHAR1", "DOCUMENTODEV VARCHAR18", "ORGAOEMISSORDEV VARCHAR8", "UFDEV VARCHAR2",
     "ESTADOCIVILDEV VARCHAR1", "NOMEMAEDEV VARCHAR60", "ENDERECORESDEV VARCHAR60", "BAIRRORESDEV VARCHAR30",
     "CODCIDADEDEV VARCHAR5", "CEPRESDEV VARCHAR8", "UFRESDEV VARCHAR2", "ANORESDEV INTEIRO", "MESRESDEV INTEIRO",
     "TIPORESIDENCIARESDEV VARCHAR1", "TELEFONERESDEV VARCHAR10", "TIPOTELRESDEV VARCHAR1", "CELULARDEV VARCHAR10",
     "NUMBANCODEV VARCHAR10", "NOMEBANCODEV VARCHAR40", "CODAGENCIADEV VARCHAR10", "DVAGDEV VARCHAR1",
     "CONTADEV VARCHAR10", "DVCONTADEV VARCHAR1", "TIPOCONTADEV VARCHAR1", "TEMPOCONTADEV VARCHAR6",
     "TELAGENCIADEV VARCHAR10"});
  PGaranteColunas(m, "VARTEMPO",
                  {"CODVARTEMPO INTEIRO NN", "TIPO VARCHAR1 NN", "PERIODOINICIAL INTEIRO NN", "PERIODOFINAL INTEIRO NN",
                   "PONTOS INTEIRO"});
  PGaranteColunas(m, "VARTIPO", {"CODVARTIPO INTEIRO NN", "TIPO VARCHAR1 NN", "OPCAO VARCHAR1 NN", "PONTOS INTEIRO"});
  PGaranteColunas(m, "TABEQUIVPONTOS",
                  {"CODTABEQUIVPONTOS INTEIRO NN", "PONTOINICIAL INTEIRO NN", "PONTOFINAL INTEIRO NN", "RENDA NUMERICO",
                   "PMP INTEIRO"});
  PGaranteColunas(m, "CLIENTE", {"CODFICHA INTEIRO"});
  PGaranteColunas(m, "PEDIDOI", {"CODTVENDA VARCHAR4"});
  PGaranteColunas(m, "NFENTRI", {"CODTRIBUT VARCHAR3", "SUBSTRIB VARCHAR1"});
  // The batch number defaults to 0, as the data dictionary has it: a
  // database brought forward ends in the shape of one made from nothing.
  PGaranteColunas(m, "LIQLOTEPAGAR",
                  {"CODEMPRESA CHAR2 NN", "ORDEMLIQPAGAR INTEIRO NN =0", "NUMORDBAN1 VARCHAR12", "NUMORDBAN2 VARCHAR12",
                   "NUMORDCXA VARCHAR12"});
  PGaranteChave(m, "LIQLOTEPAGAR", "PK_LIQLOTEPAGAR", "CODEMPRESA,ORDEMLIQPAGAR");
  PGaranteColunas(m, "MOTORISTAS",
                  {"CODMOTORISTA INTEIRO NN", "NOMEMOTORISTA VARCHAR40", "ENDERECOMOTORISTA VARCHAR50", "CNH VARCHAR20",
                   "CATEGORIA VARCHAR3", "VENCIMENTOCNH DATA"});
  PGaranteColunas(m, "VEICULOS",
                  {"PLACA CHAR7 NN", "CHASSI VARCHAR25 NN", "MARCAMODELO VARCHAR30", "ANOFABRICACAO INTEIRO",
                   "ANOMODELO INTEIRO", "ALIENADO VARCHAR1", "BANCOALIENACAO VARCHAR30", "APOLICESEGURO VARCHAR20",
                   "SEGURADORA VARCHAR30", "DATAVENCSEGURO DATA", "VALORVEICULO NUMERICO", "TAXADEPRECIACAOANO NUMERICO",
                   "MEDIACONSUMO NUMERICO", "COMBUSTIVEL INTEIRO", "CODCIDADE VARCHAR5", "RASTREADO VARCHAR1",
                   "VEICULODETERCEIRO VARCHAR1", "CODMOTORISTARESP INTEIRO", "VENCIMENTODOCTO DATA",
                   "ACESSORIOSEQUIP BLOB50", "ESTADOVEICULO BLOB50"});
  PGaranteColunas(m, "CONTROLEENTREGAROTA",
                  {"CODEMPRESA CHAR2 NN", "CODCONTENTREGA CHAR8 NN", "CODROTA VARCHAR5 NN", "PLACA VARCHAR7",
                   "CODMOTORISTA INTEIRO", "AJUDANTE VARCHAR50"});
  PGaranteColunas(m, "ORCITEM", {"PRECOCUSTO NUMERICO"});
  PGaranteColunas(m, "PARACXA", {"INTEGRACONTABIL INTEIRO =0"});
  PGaranteColunas(m, "CLASFISC", {"CODIGONCM VARCHAR8"});
  bco_filialMovimentoReceber(m);
  // The entry items without tax situation take their product's.
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("NFENTRI"),
                    QStringLiteral("SUBSTRIB = (SELECT P.SUBSTRIB FROM PRODUTO P WHERE P.CODPROD = NFENTRI.CODPROD)"),
                    QStringLiteral("SUBSTRIB IS NULL"));
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("NFENTRI"),
                    QStringLiteral("CODTRIBUT = (SELECT P.CODTRIBUT00 FROM PRODUTO P WHERE P.CODPROD = NFENTRI.CODPROD)"),
                    QStringLiteral("CODTRIBUT IS NULL"));
  PGaranteIndice(m, "MOVIREC_IDX1", "MOVIREC", "CODEMPRESA,ORDEMLIQRECEBER");
  PGaranteColunas(m, "PARATLM", {"BLOQLIBCREDCHDEVOLVIDO VARCHAR1"});
  PGaranteColunas(m, "PROMOCAO", {"CODEMPRESA VARCHAR2", "DATAINICIAL DATA", "DATAFINAL DATA"});
  PGaranteColunas(m, "BONUS", {"CODEMPRESA VARCHAR2"});
  PGaranteColunas(m, "ORCCABE", {"USOUANALISECREDITO VARCHAR1"});
  PGaranteColunas(m, "CDOPERC", {"OUTRASDESPESASTRIBUTADAS VARCHAR1 =N"});
  m.fbAtualizaTrigger(QStringLiteral("NFENTRI"), QStringLiteral("NFENTRI_CST"), ttBeforeInsert,
                      FTextoObjetoBanco(QStringLiteral("NFENTRI_CST")));
}

namespace {

struct TGatilhoBanco {
  const char* tabela;
  const char* nome;
  int tipo;
  const char* corpo = nullptr; // the body's resource, when not named as the trigger
};

void bco_gatilhos(TUtilsAtualizaBD& m, std::initializer_list<TGatilhoBanco> gatilhos)
{
  for (const TGatilhoBanco& g : gatilhos) {
    const QString nome = QString::fromLatin1(g.nome);
    m.fbAtualizaTrigger(QString::fromLatin1(g.tabela), nome, g.tipo,
                        g.tipo == ttExcluir ? QString()
                                            : FTextoObjetoBanco(g.corpo ? QString::fromLatin1(g.corpo) : nome));
  }
}

// A column of a configurable stock listing, inserted only while missing,
// so that a run stopped half-way is completed by the next one.
void bco_colunaListagem(TUtilsAtualizaBD& m, const char* tabela, const char* campo, const char* form,
                        const char* descricao, int tamanho, const char* mascara)
{
  const QString t = TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(tabela));
  const QString c = TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(campo));
  const QString f = TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(form));
  const QString mas = mascara ? TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(mascara)) : QStringLiteral("NULL");
  m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("VARCOREL"),
                    QStringLiteral("ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, TAMANHO, MASCARA"),
                    "SELECT 999, " + t + ", " + c + ", " + f + ", " +
                      TUtilsAtualizaBD::QuotedStr(QString::fromUtf8(descricao)) + ", 999, 'N', 'N', " +
                      QString::number(tamanho) + ", " + mas +
                      " FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM VARCOREL V WHERE V.TABELA = " + t +
                      " AND V.CAMPO = " + c + " AND V.NOMEFORM = " + f + ")");
}

} // namespace

void PAtualizaBanco1003d(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "LIBERAORC", {"POSSUITROCA VARCHAR1"});
  PGaranteColunas(m, "CADUSUA", {"LIBERATROCA VARCHAR1 =N"});
  PGaranteColunas(m, "CONDPAG",
                  {"MUDAPRAZOMEDIO VARCHAR1 =N", "TIPOINTEGRACAO INTEIRO", "DIASCOMPENSACAO INTEIRO",
                   "GERALANCCH VARCHAR1 =N"});
  PGaranteColunas(m, "PRODUTO", {"DATA_ULT_REAJUSTE DATA", "PRECO_ANTERIOR NUMERICO", "OBSERVACAO BLOB50"});
  PGaranteColunas(m, "PRETERC", {"BANDAMAGNETICA VARCHAR30", "DESTINO VARCHAR40"});
  PGaranteColunas(m, "PARAMAT", {"ALTERAFICHAENTRADAACABADOS VARCHAR1 =N"});
  PGaranteColunas(m, "PARACAD", {"NUMIDENTTEF VARCHAR10", "HABILITACAMPOSINTEGCONDPAG VARCHAR1 =N"});
  PGaranteColunas(m, "PRODUNID", {"MULTDIVIDE VARCHAR1", "FATORCONVERSAO NUMERICO"});
  PGaranteColunas(m, "OCCABEC", {"ICMSUBSTIT NUMERICO"});
  PGaranteColunas(m, "DOCURECFATURA",
                  {"CODEMPRESA CHAR2 NN", "CODCLIENTE CHAR8 NN", "TIPODOCTO CHAR2 NN", "CODDOCTO CHAR15 NN",
                   "FATURA VARCHAR8", "DT_VENDA DATA", "DT_EMISSAO DATA", "DT_VENCIMENTO DATA", "CODMOEDA VARCHAR2",
                   "VALORVENDA NUMERICO", "VALORDOCTO NUMERICO", "VALORDESC NUMERICO", "VALORPAGO NUMERICO",
                   "VALORDEVOL NUMERICO", "NOSSONUMERO VARCHAR14", "NUMORD VARCHAR12", "NUMDOCORIG VARCHAR12",
                   "CODBANCO VARCHAR4", "COMISSAO NUMERICO", "CONTACXA VARCHAR7", "EMITIUBOLETA VARCHAR1",
                   "SIST_MANU VARCHAR1", "SITUACAO VARCHAR1", "OBSERVACAO VARCHAR50", "CODOPER VARCHAR3",
                   "ORDEM VARCHAR1", "QUANTITENS NUMERICO", "TXANTECIP NUMERICO", "DESPADIC NUMERICO",
                   "ANOTACOES BLOB50", "DATAFATURA DATA", "DATAHORA VARCHAR12", "USUARIO VARCHAR10",
                   "CODEMPRESAMOV VARCHAR2"});
  PGaranteColunas(m, "TRANSPT", {"PLACA VARCHAR10"});
  PGaranteColunas(m, "COMPPROD", {"QUANTIDADECOMPRADA NUMERICO =0"});
  PGaranteColunas(m, "PRODGRADE", {"PRECOGRADE NUMERICO =0"});
  PGaranteColunas(m, "PLANOSFINANC", {"TAXARETENCAO NUMERICO =0"});
  PGaranteColunas(m, "PARATLM",
                  {"FRETE INTEIRO", "DECIMAISQUANTIDADE INTEIRO", "DECIMAISVALOR INTEIRO", "EXIBETIPOVENDA VARCHAR1",
                   "CONTROLEENTREGAFUTURA VARCHAR1 =N", "ESTOQUEFABRICA VARCHAR2 =01",
                   "DATANASCIMENTOOBRIGATORIO VARCHAR1 =N", "VALIDADECADASTRO NUMERICO", "MSGCONFIRMAITEMORC VARCHAR1",
                   "MSGITENSAGREGADOSORC VARCHAR1", "BXESTTRANSONLINE VARCHAR1 =S"});
  PGaranteColunas(m, "ORCITEM",
                  {"CODEMPRESA CHAR2 NN", "CODORC CHAR8 NN", "CODPROD CHAR6 NN", "CODGRADE GRADE NN =0000",
                   "PENDENTE VARCHAR1", "ENTREGUE VARCHAR1", "SEPARADO VARCHAR1"});
  PGaranteColunas(m, "ORCCABE", {"CODCLIENTE2 VARCHAR8", "NOMECLIENTE2 VARCHAR50", "DESCPROMOCAO NUMERICO =0"});
  PGaranteColunas(m, "PEDIDOI", {"VOLUME NUMERICO", "PESO NUMERICO"});
  PGaranteColunas(m, "PRDNCAD", {"VOLUME NUMERICO", "PESO NUMERICO"});
  PGaranteColunas(m, "TIPOVENDA", {"BRINDE VARCHAR1 =N"});
  PGaranteColunas(m, "FICHATECC", {"CODGRADE GRADE NN =0000"});
  PGaranteColunas(m, "PRODUCAO",
                  {"CODPRODUCAO CHAR8 NN", "CODPROD CHAR6 NN", "CODGRADE VARCHAR4", "QUANTIDADE NUMERICO",
                   "DTTERMINO DATA", "USUARIO VARCHAR10", "DATAMOV VARCHAR12", "FECHADA VARCHAR1", "DOCUMENTO VARCHAR8"});
  PGaranteColunas(m, "ITENSPRODUCAO",
                  {"CODPRODUCAO VARCHAR8 NN", "CODITEM VARCHAR6 NN", "CONSUMO NUMERICO", "QTDETRACO NUMERICO",
                   "NUMUNIDADETRACO NUMERICO", "TIPOITEM VARCHAR1", "TIPOQTDE VARCHAR1"});
  PGaranteColunas(m, "CONFIGURAORDEMPRODUCAO",
                  {"REQUISITANTE VARCHAR5", "DATA DATA", "CONTACAIXA VARCHAR7", "CENTROCUSTO VARCHAR7",
                   "APLICACAO VARCHAR5", "PATRIMONIO VARCHAR12"});
  PGaranteColunas(m, "FINANCEIRA", {"CODPRAZO VARCHAR3"});
  PGaranteColunas(m, "TRANSFESTOQUE",
                  {"COLABORADORORIGEM VARCHAR4", "COLABORADORDESTINO VARCHAR4", "DATAENTRADA DATA", "RECIBO VARCHAR1",
                   "OBSERVACAO VARCHAR100", "CODMOTIVO VARCHAR3", "SAIDACONFIRMADA VARCHAR1",
                   "COLABORADORINICIAL VARCHAR4", "EMPRESALOGADA VARCHAR2"});
  PGaranteColunas(m, "VENDEND", {"SENHATRANSF VARCHAR8"});
  PGaranteColunas(m, "MOTIVOTRANSF", {"CODMOTIVO VARCHAR3", "DESCRICAO VARCHAR30"});
  PGaranteColunas(m, "PARAOS", {"SEPARAITENSOSNAOTAB VARCHAR1 =N"});
  PGaranteColunas(m, "DESCPRAZOS", {"DESCMAXLIB NUMERICO =0", "PRAZOMAXLIB NUMERICO =0"});
  PGaranteColunas(m, "FICHACADASTRAL", {"CLIBLOQUEADO VARCHAR1 =N"});
  PGaranteColunas(m, "BONUS", {"QUANTIDADE NUMERICO =0", "VALOR NUMERICO =0"});
  PGaranteColunas(m, "PROMOCAO", {"QUANTIDADE NUMERICO =0", "VALOR NUMERICO =0"});
  PGaranteColunas(m, "PARAREC", {"AUTENTICARDOCLIQIND VARCHAR1 =N"});
  bco_gatilhos(m, {{"PROMOCAO", "ADICVLRPRODPROMOCAO", ttAfterInsert}, {"BONUS", "ADICVLRPRODBONUS", ttAfterInsert}});
  // The promotion's foreign key is dropped and made again in a block of its
  // own. Where it is missing the drop fails: the block is undone silently
  // and the step goes on without it. Where foreign keys are not made
  // (offline) it only goes. Drop and creation commit together, so a run cut
  // short between them cannot leave the key out.
  try {
    m.PConfirmaTransacao(1);
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("ALTER TABLE BONUS DROP CONSTRAINT FK_BONUS_PROMOCAO"));
    q.ExecSQL();
    if (!m.integracaoOffline()) {
      q.setSQL(QStringLiteral("ALTER TABLE BONUS ADD CONSTRAINT FK_BONUS_PROMOCAO FOREIGN KEY (CODPROMOCAO) "
                              "REFERENCES PROMOCAO (CODPROMOCAO)"));
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);
    m.PIniciaTransacao(1);
  } catch (const EErro&) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
  }
  if (m.catalogoRetido()) m.PRetemCatalogo();
  // The financing plans' opening fee, where the installation has it.
  if (m.FVerificaExiste(QStringLiteral("TAC"), QStringLiteral("PLANOSFINANC"), tvCampo))
    m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PLANOSFINANC"), QStringLiteral("TAC = 0"),
                      QStringLiteral("TAC IS NULL"));
  PGaranteColunas(m, "ENTRADAACABADOS",
                  {"DOCUMENTO CHAR8 NN", "DATAMOV DATA NN", "CODPROD CHAR6 NN", "FORMULA CHAR15 NN",
                   "CODGRADE GRADE NN =0000", "QUANTIDADE NUMERICO", "ORDEM VARCHAR2"});
  PGaranteColunas(m, "CONSUMOENTRADAACABADOS",
                  {"DOCUMENTO CHAR8 NN", "CODPROD CHAR6 NN", "CODGRADE GRADE NN", "FORMULA CHAR15 NN",
                   "CODITEM CHAR6 NN", "CONSUMO NUMERICO"});
  // 10.04d makes the item's kind part of the key: run again, this step leaves it so.
  if (!m.FVerificaExiste(QStringLiteral("TIPOITEM"), QStringLiteral("CONSUMOENTRADAACABADOS"), tvCampo))
    PGaranteColunas(m, "CONSUMOENTRADAACABADOS", {"TIPOITEM VARCHAR1"});
  PGaranteColunas(m, "CONSUMOENTRADAACABADOS", {"TIPOQTDE VARCHAR1"});
  PGaranteColunas(m, "PARATLM", {"UTILIZACODFEEDNFS VARCHAR1 =N"});
  bco_gatilhos(m, {{"ORCITEM", "ORCITEM_BI0", ttBeforeInsert, "GRADE_PADRAO"},
                   {"ENTRADAACABADOS", "ENTRADAACABADOS_BI0", ttBeforeInsert, "GRADE_PADRAO"}});
  // The technical sheets' trigger is the purchasing steps' own, with the same rule.
  if (!m.FVerificaExiste(QStringLiteral("FICHATECC_BI0"), QStringLiteral("FICHATECC"), tvTrigger))
    bco_gatilhos(m, {{"FICHATECC", "FICHATECC_BI0", ttBeforeInsert, "GRADE_PADRAO"}});
  bco_gatilhos(m, {{"ORCITEM", "ORCITEM_BI1", ttExcluir},
                   {"PRODUTO", "PRODUTO_BI0", ttBeforeInsert},
                   {"PRODUTO", "PRODUTO_BU1", ttBeforeUpdate}});
  // The order items total their order through PTOTALIZA_PEDIDOCI (the sales
  // steps install it): where it is missing these triggers fail, and the step
  // stays pending until it exists.
  bco_gatilhos(m, {{"PEDIDOI", "PEDIDOI_AI0", ttAfterInsert},
                   {"PEDIDOI", "PEDIDOI_AU0", ttAfterUpdate},
                   {"PEDIDOI", "PEDIDOI_AD0", ttAfterDelete}});
  PGaranteIndice(m, "MVGERAL_IDX2", "MVGERAL", "CODEMPRESA,TIPOAGENTE,CODIGOAGENTE,DOCUMENTO,TIPOMOV");
  PGaranteIndice(m, "NFENTRC_IDX1", "NFENTRC", "CODEMPRESA,NUMNFSAIDA,DT_ENTRADA");
  PGaranteChave(m, "ITENSPRODUCAO", "PK_ITENSPRODUCAO", "CODPRODUCAO,CODITEM");
  PGaranteChave(m, "PRODUCAO", "PK_PRODUCAO", "CODPRODUCAO,CODPROD");
  // Quote items and finished-goods entries are keyed as the dictionary keys them.
  PGaranteChave(m, "ORCITEM", "PK_ORCITEM", "CODEMPRESA,CODORC,SEQUENCIA");
  PGaranteChave(m, "ENTRADAACABADOS", "PK_ENTRADAACABADOS", "DOCUMENTO,DATAMOV,CODPROD,FORMULA");
  PGaranteChave(m, "CONSUMOENTRADAACABADOS", "PK_CONSUMOENTRADAACABADOS", "DOCUMENTO,CODPROD,FORMULA,CODGRADE,CODITEM");
  PGaranteChave(m, "DOCURECFATURA", "PK_DOCURECFATURA", "CODEMPRESA,CODCLIENTE,TIPODOCTO,CODDOCTO");
  PGaranteChave(m, "FICHATECC", "PK_FICHATECC", "CODPROD,CODGRADE");
  PGaranteChave(m, "DESCPRAZOS", "PK_DESCPRAZOS", "CODPRAZO");
  PGaranteChave(m, "STATUSENTREGA", "PK_STATUSENTREGA", "CODSTATUS");
  PGaranteChave(m, "PROMOCAO", "PK_PROMOCAO", "CODPROMOCAO");
  PGaranteChave(m, "BONUS", "PK_BONUS", "CODPROMOCAO,CODITEM");
  PGaranteChave(m, "VARTEMPO", "PK_VARTEMPO", "CODVARTEMPO,TIPO");
  PGaranteChave(m, "VARTIPO", "PK_VARTIPO", "CODVARTIPO,TIPO");
  PGaranteChave(m, "TABEQUIVPONTOS", "PK_TABEQUIVPONTOS", "CODTABEQUIVPONTOS");
  PGaranteChave(m, "MOTORISTAS", "PK_MOTORISTAS", "CODMOTORISTA");
  PGaranteChave(m, "VEICULOS", "PK_VEICULOS", "PLACA,CHASSI");
  PGaranteChave(m, "CONTROLEENTREGAROTA", "PK_CONTROLEENTREGAROTA", "CODEMPRESA,CODCONTENTREGA,CODROTA");
  PGaranteChave(m, "PARAMREM", "PK_PARAMREM", "CODEMPRESA,CODBANCO,AGENCIA,CONTA");
  m.PAtualizaVarCoRel(QStringLiteral("PRODUTO"), QStringLiteral("CODEMPRESA"), QStringLiteral("FRLESTPR"),
                      QStringLiteral("Filial"), 2, QString(), false, QString(), false);
  m.PAtualizaVarCoRel(QStringLiteral("RelPrFo"), QStringLiteral("CodFornec"), QStringLiteral("FRLESTPR"),
                      QStringLiteral("Forn. Secund."), 20, QString(), false, QString(), false);
  bco_colunaListagem(m, "Produto", "Excesso", "FRLESTMA", "Excesso", 10, "###,##0.00");
  bco_colunaListagem(m, "Produto", "VlrExcesso", "FRLESTMA", "Vlr. Excesso", 10, "###,##0.00");
  bco_colunaListagem(m, "Produto", "Pr_Ult_Ent1", "FRLESTMA", "Custo", 10, "###,##0.00");
  bco_colunaListagem(m, "Produto", "CodEmpresa", "FRLESTMA", "Filial", 2, nullptr);
  bco_colunaListagem(m, "Produto", "Estoque", "FRLESTMA", "Estoque", 10, "###,##0.00");
}

void PAtualizaBanco1004d(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CONDPAG",
                  {"CODBANCO VARCHAR4", "CODAGEN VARCHAR5", "CONTA VARCHAR15", "CONTACX VARCHAR7",
                   "UTILIZACONVENIO VARCHAR1 =N"});
  PGaranteColunas(m, "PRODIMG", {"CODPROD CHAR6 NN"});
  PGaranteColunas(m, "FINANCEIRA", {"DIASCOMPENSACAO INTEIRO =0", "CONTACX VARCHAR7"});
  PGaranteColunas(m, "PARACAD", {"AVISARPRODSEMESTOQUE INTEIRO =0"});
  PGaranteColunas(m, "CONFPESQUISA", {"SOMENTEFILIALATIVA VARCHAR1 =N"});
  PGaranteColunas(m, "FILIAIS",
                  {"REGISTROJUNTA VARCHAR20", "ORDEMLIVROENT INTEIRO =0", "ORDEMLIVROSAIDA INTEIRO =0",
                   "ORDEMLIVROREGICMS INTEIRO =0", "ORDEMDIARIO INTEIRO =0", "ORDEMRAZAO INTEIRO =0",
                   "CONTADOR VARCHAR50", "CRC VARCHAR15"});
  PGaranteColunas(m, "CDOPERC", {"FRETEINCIDEICMS VARCHAR1 =S"});
  PGaranteColunas(m, "PARAREC", {"PROCRETCHAVECOMPOSTA VARCHAR1 =N"});
  PGaranteColunas(m, "ORCCONVENIO",
                  {"CODEMPRESA CHAR2 NN", "CODORC CHAR8 NN", "CODPRAZO CHAR3 NN", "CODCONVENIO CHAR4 NN"});
  // The reservations and the invoice layout belong to other modules: their
  // columns go only where those tables are.
  if (bco_tabelaExiste(m, QStringLiteral("RESERVASC"))) PGaranteColunas(m, "RESERVASC", {"CODORC VARCHAR8"});
  PGaranteColunas(m, "CONFIGETIQUETA",
                  {"CODETIQ CHAR3 NN", "NOME VARCHAR15", "COMANDO BLOB50", "MARGEMLATERAL NUMERICO =0",
                   "MARGEMSUPERIOR NUMERICO =0", "LARGURA NUMERICO =0", "ALTURA NUMERICO =0", "LINHA NUMERICO =0",
                   "COLUNA NUMERICO =0", "MASCARA VARCHAR15", "FONTE NUMERICO =0", "TAMANHOTEXTO NUMERICO =0",
                   "LARGURACODBARRA NUMERICO =0", "ALTURACODBARRA NUMERICO =0", "USACODBARRA VARCHAR1",
                   "CAMPOUSACODBARRA INTEIRO =0"});
  PGaranteColunas(m, "FORMULAI", {"TIPOITEM CHAR1 NN =0"});
  PGaranteColunas(m, "CONSUMOENTRADAACABADOS", {"TIPOITEM CHAR1 NN =0"});
  PGaranteChave(m, "PRODIMG", "PK_PRODIMG", "CODPROD");
  // Formula items and quote agreements are keyed as the dictionary keys them.
  PGaranteChave(m, "FORMULAI", "PK_FORMULAI", "CODIGO,CODITEM");
  PGaranteChave(m, "CONSUMOENTRADAACABADOS", "PK_CONSUMOENTRADAACABADOS",
                "DOCUMENTO,CODPROD,FORMULA,CODGRADE,CODITEM,TIPOITEM");
  PGaranteChave(m, "ORCCONVENIO", "PK_ORCCONVENIO", "CODEMPRESA,CODORC,CODCONVENIO");
  PGaranteChave(m, "CONFIGETIQUETA", "PK_CONFIGETIQUETA", "CODETIQ");
  PGaranteChaveEstrangeira(m, "FK_CONDPAG_CONTAS", "CONDPAG", "CODBANCO,CODAGEN,CONTA", "CONTAS", "CODBANCO,CODAGEN,CONTA");
  PGaranteChaveEstrangeira(m, "FK_CONDPAG_PCONTAS", "CONDPAG", "CONTACX", "PCONTAS", "CONTACX");
  PGaranteChaveEstrangeira(m, "FK_CLIENTE_CIDADES", "CLIENTE", "CODCIDADE", "CIDADES", "CODCIDADE");
  PGaranteChaveEstrangeira(m, "FK_FORNECE_CIDADES", "FORNECE", "CODCIDADE", "CIDADES", "CODCIDADE");
  PGaranteChaveEstrangeira(m, "FK_TRANSPT_CIDADES", "TRANSPT", "CODCIDADE", "CIDADES", "CODCIDADE");
  PGaranteChaveEstrangeira(m, "FK_ORCCONVENIO_CARTCON", "ORCCONVENIO", "CODCONVENIO", "CARTCON", "CODIGO");
  PGaranteChaveEstrangeira(m, "FK_ORCCONVENIO_ORCCABE", "ORCCONVENIO", "CODEMPRESA,CODORC", "ORCCABE", "CODEMPRESA,CODORC");
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PDVFISC"), QStringLiteral("CODEMPRESA = '00'"),
                    QStringLiteral("CODEMPRESA IS NULL"));
}

void PAtualizaBanco1005d(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "NFENTRI", {"QUANTIDADEOC NUMERICO"});
  PGaranteColunas(m, "PRETERC",
                  {"CODBANCOCUSTODIA VARCHAR4", "CODCARTCUSTODIA VARCHAR3", "NUMCUSTODIA INTEIRO", "DATACUSTODIA DATA"});
  PGaranteColunas(m, "CARTCON", {"CENTROCUSTO VARCHAR7", "DIASCOMPENSACAO INTEIRO"});
  PGaranteColunas(m, "FINANCEIRA", {"CENTROCUSTO VARCHAR7"});
  PGaranteColunas(m, "PARABAN", {"HABILITACAMPOSCHPREEMITIDO VARCHAR1"});
  PGaranteColunas(m, "PREDATA", {"CONTACX VARCHAR7"});
  PGaranteColunas(m, "PARAREC", {"TIPOLANRETENCAO VARCHAR3"});
  PGaranteColunas(m, "PARACMP", {"PAGARESTOQUEPELAOC VARCHAR1", "TIPODOCUMENTO2 VARCHAR2"});
  PGaranteColunas(m, "PARATLM", {"IMPRIMEAUTORIZENTPROD VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRC",
                  {"VEZESEMITIDAAUTORIZ INTEIRO =0", "ICMSSTREPASSAR NUMERICO =0", "ICMSSTCOMPLEMENTAR NUMERICO =0"});
  // The cheques' cost split as the dictionary has it: no key, columns that may be empty.
  PGaranteColunas(m, "RATEIOCUSTOCH",
                  {"CODEMPRESA CHAR2", "CODBANCO CHAR4", "CODAGEN CHAR5", "CONTA CHAR15", "NUMCHEQUE CHAR10",
                   "CENTROCUSTO CHAR7", "VALORRATEADO NUMERICO"});
  PGaranteColunas(m, "ORCCONVENIO",
                  {"CODEMPRESA CHAR2 NN", "CODORC CHAR8 NN", "CODPRAZO CHAR3 NN", "CODCONVENIO CHAR4 NN",
                   "VALOR NUMERICO"});
  PGaranteColunas(m, "PARATLM", {"TIPOBAIXAESTDIGEMNF INTEIRO =0"});
  PGaranteColunas(m, "PARAMAT", {"QUANTENTACABEMTRACO VARCHAR1 =N", "ALTERAUNIDENTACAB VARCHAR1 =N"});
  PGaranteColunas(m, "ENTRADAACABADOS", {"QTDETRACO NUMERICO", "NUMUNIDADETRACO NUMERICO"});
  PGaranteColunas(m, "DOCUREC", {"NOSSONUMERO VARCHAR20"});
  PGaranteColunas(m, "PRETERC",
                  {"CODBANCOCUSTODIAANT VARCHAR4", "CODCARTCUSTODIAANT VARCHAR3", "NUMCUSTODIAANT INTEIRO",
                   "DATACUSTODIAANT DATA"});
  PGaranteColunas(m, "PARATLM", {"DTMVGERALDTENTREGA VARCHAR1 =S", "MOSTRAINFCLIENTE INTEIRO =1"});
  PGaranteColunas(m, "PARAFAT", {"MUDADATAES VARCHAR1 =S", "ACERTOGERALLIMITADO VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM", {"USAVENDEDOR2 VARCHAR1 =N"});
  PGaranteColunas(m, "GRADE", {"CODGRUPO VARCHAR3 = ", "CODSUBGRUPO VARCHAR3 = "});
  PGaranteColunas(m, "FICHATECI", {"TIPOITEM VARCHAR1 NN =0"});
  PGaranteColunas(m, "CONFIGETIQUETA", {"USAROTULO VARCHAR1 =N", "ROTULO VARCHAR60 = "});
  PGaranteColunas(m, "PARATLM", {"DESPACESSORIACLIENTE VARCHAR1"});
  PGaranteColunas(m, "CLIENTE", {"OUTRASDESPESASNF NUMERICO"});
  PGaranteColunas(m, "PARATLM", {"CAMINHOORCRAVE VARCHAR100"});
  bco_gatilhos(m, {{"ENTRADAACABADOS", "ENTRADAACABADOS_BI0", ttBeforeInsert, "ENTRADAACABADOS_TRACO"}});
  m.fbAtualizaGenerator(QStringLiteral("G_NUMCUSTODIA"));
  m.fbAtualizaGenerator(QStringLiteral("G_NOSSONUMERO"));
  // Quote agreements and sheet items are keyed as the dictionary keys them.
  PGaranteChave(m, "ORCCONVENIO", "PK_ORCCONVENIO", "CODEMPRESA,CODORC,CODCONVENIO");
  PGaranteChave(m, "FICHATECI", "PK_FICHATECI", "CODPROD,CODGRADE,CODITEM,TIPOITEM");
  PGaranteChaveEstrangeira(m, "FK_ORCCONVENIO_CARTCON", "ORCCONVENIO", "CODCONVENIO", "CARTCON", "CODIGO");
  PGaranteChaveEstrangeira(m, "FK_ORCCONVENIO_ORCCABE", "ORCCONVENIO", "CODEMPRESA,CODORC", "ORCCABE", "CODEMPRESA,CODORC");
  for (const char* c : {"QTDETRACO", "NUMUNIDADETRACO"}) {
    const QString campo = QString::fromLatin1(c);
    m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("ENTRADAACABADOS"),
                      campo + " = (SELECT F." + campo + " FROM FICHATECC F WHERE F.CODPROD = ENTRADAACABADOS.CODPROD "
                              "AND F.CODGRADE = ENTRADAACABADOS.CODGRADE)",
                      campo + " IS NULL");
  }
  m.fbAtualizaEstruturaDominio(QStringLiteral("CHAR30"), QStringLiteral("CHAR(30)"), QStringLiteral("NOT NULL"));
  m.fbAtualizaEstruturaDominio(QStringLiteral("CHAR80"), QStringLiteral("CHAR(80)"), QStringLiteral("NOT NULL"));
}

void PAtualizaBanco1007a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "ECFGERAL", {"CODEMPRESA CHAR2 NN =00", "TOTALFINANCIAMENTO NUMERICO =0"});
  PGaranteColunas(m, "PARAMAT", {"BAIXAESTOQUEMATERIAIS VARCHAR1 =S"});
  PGaranteColunas(m, "PRELIQCAB", {"VLRCREDITO NUMERICO =0"});
  PGaranteColunas(m, "PRELIQCHE", {"BANDAMAGNETICA VARCHAR30"});
  PGaranteColunas(m, "CONFRETBANCOMTARIFA",
                  {"CODBANCO CHAR4 NN", "CODRETBAN CHAR2 NN", "DESCRICAO VARCHAR30", "CODTIPOLAN VARCHAR3"});
  PGaranteColunas(m, "PARABAN", {"TIPOLANTARIFA VARCHAR3"});
  PGaranteColunas(m, "PARACMP", {"TIPOPRECOENTRADA INTEIRO =0", "INTERVALOALERTAOC INTEIRO =0"});
  PGaranteColunas(m, "ORCITEMPROMOCAO", {"CODPRODORIG VARCHAR6"});
  PGaranteColunas(m, "FICHACADASTRAL",
                  {"NOBENEFICIO VARCHAR20", "NOCARTAO VARCHAR20", "BANCOBENEFICIO VARCHAR20", "NATURALIDADE VARCHAR30"});
  PGaranteColunas(m, "ORCCABE", {"CANCELADO VARCHAR1"});
  PGaranteColunas(m, "PARAFAT", {"DIASBLOQRECLOCAL INTEIRO =0"});
  if (m.FVerificaExiste(QStringLiteral("PDV"), QStringLiteral("ECFGERAL"), tvCampo) &&
      m.FVerificaExiste(QStringLiteral("DTULTRED"), QStringLiteral("ECFGERAL"), tvCampo))
    PGaranteChave(m, "ECFGERAL", "PK_ECFGERAL", "CODEMPRESA,PDV,DTULTRED");
  // A tariff table already keyed by the return's reason (10.09a's key, or
  // the dictionary's) keeps that key.
  if (!m.FVerificaExiste(QStringLiteral("CODMOTIVO"), QStringLiteral("CONFRETBANCOMTARIFA"), tvCampo))
    PGaranteChave(m, "CONFRETBANCOMTARIFA", "PK_CONFRETBANCOMTARIFA", "CODBANCO,CODRETBAN");
}

namespace {

// A statement of the step's own in a transaction of its own; an object that
// exists already makes it fail, which changes nothing and is not reported.
void bco_proprioSilencioso(TAtualizaBaseDados& m, const QString& sql)
{
  try {
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
  }
  PExecutaSemRelatar(m, sql);
  m.PIniciaTransacao(1);
}

qint64 bco_maiorLiquidacaoPagar(TAtualizaBaseDados& m)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("Select Max(OrdemLiqPagar) as Maior From MoviPag"));
  q.Open();
  return q.Eof() ? 0 : q.FieldByName(QStringLiteral("MAIOR")).AsLargeInt();
}

} // namespace

void PAtualizaBanco1009a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "VOLUMES", {"CODVOLUME CHAR3 NN", "VALOR NUMERICO"});
  PGaranteColunas(m, "PEDIDOSAGRUPADOS",
                  {"CODEMPRESA CHAR2 NN", "TIPOPEDIDOGERADO CHAR2 NN", "CODPEDIDOGERADO CHAR8 NN", "TIPOPEDIDO CHAR2 NN",
                   "CODPEDIDO CHAR8 NN"});
  PGaranteColunas(m, "PRDNCAD", {"REFERENCIANOVA VARCHAR20"});
  PGaranteColunas(m, "PRDNCADNF",
                  {"CODEMPRESA CHAR2 NN", "NUMNF CHAR8 NN", "SERIE CHAR2 NN", "CODPROD CHAR8 NN",
                   "DESCRICAONOVA VARCHAR50", "REFERENCIANOVA VARCHAR20"});
  PGaranteColunas(m, "MOTIVONAOVENDA", {"CODMOTIVONAOVENDA CHAR2 NN", "DESCRICAO VARCHAR50"});
  PGaranteColunas(m, "ORCCABE", {"CODMOTIVONAOVENDA VARCHAR2"});
  PGaranteColunas(m, "PARATLM", {"PDVSNAOEXPORTADOS INTEIRO =60"});
  PGaranteColunas(m, "PRODUTO", {"CODVOLUME VARCHAR3"});
  PGaranteColunas(m, "FECHACXAC",
                  {"CODEMPRESA CHAR2 NN", "DATAMOVIMENTO DATA NN", "USUARIO CHAR10 NN", "CAIXAINICIAL NUMERICO",
                   "FATURAMENTO NUMERICO", "RECVENANTERIOR NUMERICO", "OUTRASENTRADAS NUMERICO", "SALDOCAIXA NUMERICO",
                   "FECHADO VARCHAR1"});
  PGaranteColunas(m, "FECHACXAI",
                  {"CODEMPRESA CHAR2 NN", "DATAMOVIMENTO DATA NN", "USUARIO CHAR10 NN", "CODPRAZO CHAR3 NN",
                   "CODAGENTE CHAR4 NN", "CODFORMA CHAR2 NN", "VALORAVISTA NUMERICO", "VALORAPRAZO NUMERICO"});
  PGaranteColunas(m, "PARAREC", {"DIASCOMPRECLOCAL INTEIRO =0"});
  PGaranteColunasNovas(m, "DESPESASDECOBRANCA",
                  {"CODEMPRESA CHAR2 NN", "CODDOCTO CHAR15 NN", "TIPODOCTO CHAR2 NN", "CODCLIENTE CHAR8 NN",
                   "DATA DATA NN", "CODBANCO VARCHAR4", "CODRETBAN VARCHAR2", "CODMOTIVO VARCHAR2", "CODTIPOLAN VARCHAR3",
                   "VALOR NUMERICO"});
  PGaranteColunas(m, "CONFRETBANCOMTARIFA",
                  {"CODBANCO CHAR4 NN", "CODRETBAN CHAR2 NN", "CODMOTIVO CHAR2 NN", "DESCRICAO VARCHAR40",
                   "DESCMOTIVO VARCHAR40", "CODTIPOLAN VARCHAR3"});
  PGaranteColunas(m, "DOCUREC", {"NUMDOCBCO VARCHAR10"});
  PGaranteColunas(m, "PARACXA",
                  {"CONTACXDEV VARCHAR7", "CONTACXINI VARCHAR7", "CONTASALDOCX VARCHAR7", "CONTACXEXCESSO VARCHAR7",
                   "CONTACXFALTA VARCHAR7"});
  PGaranteColunas(m, "PARAFAT", {"DIASBLOQRECLOCAL INTEIRO"});
  PGaranteColunas(m, "PARATLM", {"PERCPERDADEVOL NUMERICO =0"});
  PGaranteColunas(m, "PARACMP", {"PERCPRECOCOTACAO VARCHAR1 =N"});
  PGaranteColunas(m, "PROPOSTA", {"PERCREAJUSTE NUMERICO =0"});
  PGaranteColunas(m, "FATURAPEDIDOAGRUP",
                  {"CODEMPRESA CHAR2 NN", "NUMEROFATURA INTEIRO NN", "CODDOCTO CHAR15 NN", "TIPOPEDIDO CHAR2 NN",
                   "CODPEDIDO CHAR8 NN"});
  PGaranteColunas(m, "MODELOMENSAGEMFOR",
                  {"CODMENSAGEM INTEIRO NN", "TIPO VARCHAR1", "DESCRICAO VARCHAR30", "MENSAGEM BLOB50", "ATIVO VARCHAR1"});
  PGaranteColunas(m, "ORCITEM", {"QUANTIDADEENTREGUE NUMERICO"});
  PGaranteColunas(m, "VENDEND", {"CODSUPERVISOR VARCHAR4"});
  PGaranteColunas(m, "OCCABEC", {"OBSCIFFOB VARCHAR100", "OBSCIFFOB2 VARCHAR100"});
  PGaranteColunas(m, "PARATLM", {"MODELOIMP VARCHAR18"});
  PGaranteColunas(m, "PARACXA", {"VALORTOLERANCIA NUMERICO =0"});
  PGaranteColunas(m, "PARAWEB", {"PRODUTOSCHIP VARCHAR100 = "});
  PGaranteColunas(m, "ORCCABE", {"USUARIO VARCHAR10"});
  PGaranteColunas(m, "PEDIDOI", {"NUMSERIE VARCHAR20"});
  PGaranteColunas(m, "PARAREC",
                  {"CONTACXRETDEFAULT VARCHAR7 =0201061", "CENTROCUSTORETDEFAULT VARCHAR7 =0000001",
                   "TPDOCDEFAULT VARCHAR100 =FI,DB,CR,CE"});
  PGaranteColunas(m, "MOVIBAN", {"TELACONCILIACAO VARCHAR1 =N"});
  PGaranteColunas(m, "PRODUTO", {"FRACIONADO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPAG", {"LIQCHGERACXUNICO VARCHAR1 =S"});
  PGaranteColunas(m, "NFSAIDC", {"DT_CANCELAMENTO DATA"});
  PGaranteColunas(m, "CLIENTE", {"OPTANTESIMPLES VARCHAR1", "PROTESTARCLIENTE VARCHAR1 =S"});
  PGaranteColunas(m, "CONDPAG", {"PERCAUTORIZADO NUMERICO", "PERCPERDA NUMERICO"});
  PGaranteColunas(m, "MOVIBAN", {"NUMORDCX VARCHAR12"});
  PGaranteColunas(m, "PARAFAT", {"EMITENFCPFCNPJINVALIDO VARCHAR1 =N"});
  PGaranteColunas(m, "DOCUREC", {"TIPOVINCULO VARCHAR1", "CODVINCULO VARCHAR4"});
  PGaranteColunas(m, "CDOPERC", {"TIPOVINCULO VARCHAR1", "OPCAOVINCULO VARCHAR1", "CODVINCULO VARCHAR4"});
  PGaranteColunas(m, "VENDEND", {"HORAINI VARCHAR6", "HORAFIM VARCHAR6"});
  PGaranteColunas(m, "OCCABEC", {"TEMPREVPAG VARCHAR1"});
  PGaranteColunas(m, "OCCABECMAT", {"TEMPREVPAG VARCHAR1"});
  PGaranteColunas(m, "PARACMP", {"REFDESCGRIDCOTACAO VARCHAR1 =N"});
  if (bco_tabelaExiste(m, QStringLiteral("TABULANF")))
    PGaranteColunas(m, "TABULANF", {"ASTERISCOSSENAOULTPAGINA VARCHAR1 =N"});
  PGaranteColunas(m, "PRDNCADNF", {"VOLUME NUMERICO", "PESO NUMERICO"});
  PGaranteColunas(m, "NFSAIDI", {"PAGINA INTEIRO =1"});
  PGaranteColunas(m, "CONDPAG", {"UTILIZADOEM VARCHAR1"});
  PGaranteColunas(m, "PARATLM", {"CODOPERNFSERVDENTROEST VARCHAR3", "CODOPERNFSERVFORAEST VARCHAR3"});
  PGaranteColunas(m, "FILIAIS", {"INSCMUNICIPAL VARCHAR15", "ORDEMLIVROENTSERV INTEIRO"});
  PGaranteColunas(m, "PARATLM", {"IMPRIMEAPOSF10PDV VARCHAR1"});
  PGaranteColunas(m, "DOCUREC", {"CODPLANOVINCULO VARCHAR4", "CODFORMAVINCULO VARCHAR2", "TAXARETENCAO NUMERICO"});
  PGaranteColunas(m, "PARATLM", {"GERACXATODASNFVARPED VARCHAR1 =N"});
  PGaranteColunas(m, "PARACXA", {"USACXARECEBIMENTO VARCHAR1 =S"});
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("VENDEND"), QStringLiteral("TIPOVENDEDOR = 'V'"),
                    QStringLiteral("TIPOVENDEDOR IS NULL"));
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("COMPPROD"), QStringLiteral("QUANTBLOQUEADA = 0"),
                    QStringLiteral("QUANTBLOQUEADA IS NULL"));
  bco_proprioSilencioso(m, QStringLiteral("CREATE EXCEPTION ENAO_ALTERA_MOV_CONCILIADO \"Não é possível "
                                          "alterar/excluir uma movimentação bancária já conciliada!\""));
  // Never lowered: numbers already handed out are not handed out again.
  m.fbAtualizaGenerator(QStringLiteral("G_LIQPAGARCHPRE"), bco_maiorLiquidacaoPagar(m));
  m.fbAtualizaGenerator(QStringLiteral("G_FATURA"));
  m.fbAtualizaGenerator(QStringLiteral("G_NUMDOCBCO"));
  bco_proprioSilencioso(m, QStringLiteral("CREATE PROCEDURE PGERA_FATURA\rRETURNS (NUM INTEGER)\rAS\rBEGIN\r"
                                          "  NUM = GEN_ID(G_FATURA, 1);\rEND"));
  PGaranteChave(m, "VOLUMES", "PK_VOLUMES", "CODVOLUME");
  PGaranteChave(m, "PEDIDOSAGRUPADOS", "PK_PEDIDOSAGRUPADOS",
                "CODEMPRESA,TIPOPEDIDOGERADO,CODPEDIDOGERADO,TIPOPEDIDO,CODPEDIDO");
  PGaranteChave(m, "PRDNCADNF", "PK_PRDNCADNF", "CODEMPRESA,NUMNF,SERIE,CODPROD");
  PGaranteChave(m, "MOTIVONAOVENDA", "PK_MOTIVONAOVENDA", "CODMOTIVONAOVENDA");
  PGaranteChave(m, "FECHACXAC", "PK_FECHACXAC", "CODEMPRESA,DATAMOVIMENTO,USUARIO");
  PGaranteChave(m, "FECHACXAI", "PK_FECHACXAI", "CODEMPRESA,DATAMOVIMENTO,USUARIO,CODFORMA,CODPRAZO,CODAGENTE");
  // Collection expenses keep the dictionary's shape, without a key: a bank
  // may charge several tariffs for one receivable on one day.
  PGaranteChave(m, "CONFRETBANCOMTARIFA", "PK_CONFRETBANCOMTARIFA", "CODBANCO,CODRETBAN,CODMOTIVO");
  PGaranteChave(m, "FATURAPEDIDOAGRUP", "PK_FATURAPEDIDOAGRUP", "CODEMPRESA,NUMEROFATURA,CODDOCTO,TIPOPEDIDO,CODPEDIDO");
  PGaranteChave(m, "MODELOMENSAGEMFOR", "PK_MODELOMENSAGEMFOR", "CODMENSAGEM");
  PGaranteChaveEstrangeira(m, "FK_FECHACXAI_FECHACXAC", "FECHACXAI", "CODEMPRESA,DATAMOVIMENTO,USUARIO", "FECHACXAC",
         "CODEMPRESA,DATAMOVIMENTO,USUARIO");
  PGaranteIndice(m, "DOCUREC4", "DOCUREC", "CODEMPRESA,NUMDOCORIG,SITUACAO");
  PGaranteIndice(m, "DOCUREC5", "DOCUREC", "CODEMPRESA,NUMDOCBCO");
  // The reserved quantities follow the reservations, where the installation
  // keeps them.
  bool reservas = bco_tabelaExiste(m, QStringLiteral("RESERVASI"));
  for (const char* c : {"CODRESERVA", "CODEMPRESA"})
    reservas = reservas && m.FVerificaExiste(QString::fromLatin1(c), QStringLiteral("RESERVASC"), tvCampo);
  for (const char* c : {"CODRESERVA", "CODPROD", "QUANTIDADE", "BAIXADO"})
    reservas = reservas && m.FVerificaExiste(QString::fromLatin1(c), QStringLiteral("RESERVASI"), tvCampo);
  if (reservas)
    bco_gatilhos(m, {{"RESERVASI", "RESERVASI_AI0", ttAfterInsert},
                     {"RESERVASI", "RESERVASI_AU0", ttAfterUpdate},
                     {"RESERVASI", "RESERVASI_AD0", ttAfterDelete}});
  bco_gatilhos(m, {{"COMPPROD", "COMPPROD_BI0", ttBeforeInsert}});
  PCriaSaldoCorrenteBancario(m);
}

namespace {

// The row per account that the balance triggers take (MOVIBANCONTA, a
// dictionary table, made here too for a database the dictionary has not
// reached yet) and the procedure that takes it.
void PCriaTravaContaBancaria(TUtilsAtualizaBD& m, const QString& titulo)
{
  PGaranteColunas(m, QStringLiteral("MOVIBANCONTA"),
                  {"CODEMPRESA CHAR2 NN", "CODBANCO CHAR4 NN", "CODAGEN CHAR5 NN", "CONTA VARCHAR15 NN"});
  if (m.FNomeChavePrimaria(QStringLiteral("MOVIBANCONTA")).trimmed().isEmpty())
    PGaranteChave(m, QStringLiteral("MOVIBANCONTA"), QStringLiteral("PK_MOVIBANCONTA"),
                  QStringLiteral("CODEMPRESA,CODBANCO,CODAGEN,CONTA"));
  m.PExecutaSQL(FTextoObjetoBanco(QStringLiteral("MOVIBAN_TRAVACONTA")), titulo, false);
}

} // namespace

void PCriaSaldoCorrenteBancario(TUtilsAtualizaBD& m)
{
  // The balances start from the movements already written, account by
  // account in their order; then the triggers keep them.
  if (!m.FVerificaExiste(QStringLiteral("MOVIBAN_BI0"), QStringLiteral("MOVIBAN"), tvTrigger))
    m.PExecutaSQL(
      QStringLiteral("EXECUTE BLOCK AS\r"
                     "DECLARE VARIABLE K CHAR(8) CHARACTER SET OCTETS;\r"
                     "DECLARE VARIABLE VCONTA VARCHAR(40);\r"
                     "DECLARE VARIABLE VANTERIOR VARCHAR(40) = '';\r"
                     "DECLARE VARIABLE VVALOR DOUBLE PRECISION;\r"
                     "DECLARE VARIABLE VCONC VARCHAR(1);\r"
                     "DECLARE VARIABLE VSALDO DOUBLE PRECISION = 0;\r"
                     "DECLARE VARIABLE VSALDOC DOUBLE PRECISION = 0;\r"
                     "BEGIN\r"
                     "  FOR SELECT RDB$DB_KEY, CODEMPRESA || '|' || CODBANCO || '|' || CODAGEN || '|' || CONTA,\r"
                     "      IIF(DC = 'C', COALESCE(VALORMOV, 0), IIF(DC = 'D', -COALESCE(VALORMOV, 0), 0)), CONCILIADO\r"
                     "      FROM MOVIBAN ORDER BY CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD\r"
                     "      INTO :K, :VCONTA, :VVALOR, :VCONC DO\r"
                     "  BEGIN\r"
                     "    IF (VCONTA <> VANTERIOR) THEN BEGIN VSALDO = 0; VSALDOC = 0; VANTERIOR = VCONTA; END\r"
                     "    VSALDO = VSALDO + VVALOR;\r"
                     "    IF (VCONC = 'S') THEN VSALDOC = VSALDOC + VVALOR;\r"
                     "    UPDATE MOVIBAN SET VLRSALDO = :VSALDO, VLRSALDOCONCILIADO = :VSALDOC WHERE RDB$DB_KEY = :K;\r"
                     "  END\r"
                     "END"),
      QStringLiteral("PCriaSaldoCorrenteBancario"), false);
  // The movements before a day's last, newest first, are found through this
  // index; only a descending one is walked that way (fbAtualizaEstruturaIndex
  // makes a non-unique index ascending, and one made so is replaced), or
  // every movement would sort the account's whole past.
  const QString indice = QStringLiteral("MOVIBAN_SALDO_DESC");
  bool descendente = false;
  if (m.FVerificaExiste(indice, QStringLiteral("MOVIBAN"), tvIndice)) {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT COALESCE(RDB$INDEX_TYPE, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :Indice"));
    q.ParamByName(QStringLiteral("Indice")).setAsString(indice);
    q.Open();
    descendente = !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
    if (!descendente) {
      // The triggers name the index in their plans, which keeps it from being
      // dropped under them: they go first and are made again below.
      bco_gatilhos(m, {{"MOVIBAN", "MOVIBAN_BI0", ttExcluir},
                       {"MOVIBAN", "MOVIBAN_AI0", ttExcluir},
                       {"MOVIBAN", "MOVIBAN_AU0", ttExcluir},
                       {"MOVIBAN", "MOVIBAN_BD0", ttExcluir}});
      m.PExecutaSQL(QStringLiteral("DROP INDEX MOVIBAN_SALDO_DESC"), QStringLiteral("PCriaSaldoCorrenteBancario"), false);
    }
  }
  if (!descendente)
    m.PExecutaSQL(QStringLiteral("CREATE DESCENDING INDEX MOVIBAN_SALDO_DESC ON MOVIBAN "
                                 "(CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD)"),
                  QStringLiteral("PCriaSaldoCorrenteBancario"), false);
  PCriaTravaContaBancaria(m, QStringLiteral("PCriaSaldoCorrenteBancario"));
  bco_gatilhos(m, {{"MOVIBAN", "MOVIBAN_BI0", ttBeforeInsert},
                   {"MOVIBAN", "MOVIBAN_AI0", ttAfterInsert},
                   {"MOVIBAN", "MOVIBAN_AU0", ttAfterUpdate},
                   {"MOVIBAN", "MOVIBAN_BD0", ttBeforeDelete}});
}

void PGaranteSaldoCorrenteBancario(TAtualizacaoBaseDados& m, const QString&, bool)
{
  try {
    if (!m.FVerificaExiste(QStringLiteral("MOVIBAN_BI0"), QStringLiteral("MOVIBAN"), tvTrigger)) return;
    PCriaTravaContaBancaria(m, QStringLiteral("MOVIBAN_TRAVACONTA"));
    const struct {
      const char* nome;
      int tipo;
    } gatilhos[] = {{"MOVIBAN_BI0", ttBeforeInsert},
                    {"MOVIBAN_AI0", ttAfterInsert},
                    {"MOVIBAN_AU0", ttAfterUpdate},
                    {"MOVIBAN_BD0", ttBeforeDelete}};
    for (const auto& g : gatilhos) {
      const QString nome = QString::fromLatin1(g.nome);
      PGaranteCorpoGatilho(m, QStringLiteral("MOVIBAN"), nome, g.tipo, FTextoObjetoBanco(nome), nome);
    }
  } catch (const EErro&) {
    // reported by the helper that met it
  }
}

void PRegistraPassosBanco(TRegistroPassosAnteriores& r)
{
  using P = TMomentoPasso;
  r.adiciona({P::Passos, 66, "ATUALIZANDO BANCO 9.07d", true, PAtualizaBanco907d});
  r.adiciona({P::Passos, 67, "ATUALIZANDO BANCO 9.10a", true, PAtualizaBanco910a});
  r.adiciona({P::Passos, 68, "ATUALIZANDO BANCO 9.12a", true, PAtualizaBanco912a});
  r.adiciona({P::Passos, 69, "ATUALIZANDO BANCO 10.03d", true, PAtualizaBanco1003d});
  r.adiciona({P::Passos, 70, "ATUALIZANDO BANCO 10.04d", true, PAtualizaBanco1004d});
  r.adiciona({P::Passos, 71, "ATUALIZANDO BANCO 10.05d", true, PAtualizaBanco1005d});
  r.adiciona({P::Passos, 72, "ATUALIZANDO TABELAS RELATORIOS", true, PAtualizaTabelasRelatorios});
  r.adiciona({P::Passos, 73, "ATUALIZANDO BANCO 10.07a", true, PAtualizaBanco1007a});
  r.adiciona({P::Passos, 74, "ATUALIZANDO BANCO 10.09a", true, PAtualizaBanco1009a});
}
