// The data dictionary holds every table of its list, a new database has
// them, an older database gets them from the dictionary repair with its data
// kept, and what the update steps build on them is installed.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "UTabelasDicionario.h"
#include "core/base/UExcecao.h"
#include "schema/UDicionarioDados.h"
#include "schema/steps/UPassosReprocessaMvGeral.h"
#include <QFile>
#include <QSet>

using namespace dicionario;

namespace {

TXMLDicionarioDeDadosType dicionarioDoPrograma()
{
  QFile recurso(TAtualizacaoBaseDados::recursoDicionario());
  if (!recurso.open(QIODevice::ReadOnly)) throw EErro("dicionário ilegível");
  return CarregaDicionarioDeDadosTexto(recurso.readAll());
}

// The tables of the list for which nothing gives a single column: they stay
// in the dictionary without columns (a database cannot hold a table without
// one).
const QSet<QString>& tabelasSemColunas()
{
  static const QSet<QString> r = {
    "ABERTURACAIXAJAVA", "ALTERACOESTRIBPARCEIRO", "CODIGOBENEFICIO", "COMPLPEDIDO", "CONFPDV", "DAV_EMAIL",
    "DESMONTAGEMMERCADORIACAB", "DESMONTAGEMMERCADORIAITENS", "DESMONT_MERCADORIAPADRAOCAB",
    "DESMONT_MERCADORIAPADRAOITEM", "ENVIOTITULOS", "GADGETDAVPERMISSAO", "IMPOSTOPRODUTOJAVA",
    "METAFATURAMENTOMENSAL", "MOTIVONAOVENDAPDA", "MVGERAL2", "MVINTGAPI", "NFENTRCSTFORA", "NFSAIDCRESSARCIMENTOST",
    "NUMERORPS", "OCORRENCIAS_CTRREC", "PARAECOM_PRODUTO", "PARALOGIN", "PARAMDAV_ORCAMENTO", "PARAMENVIOTITULOS",
    "PARAMREM_COBRANCATERCEIROS", "PARAREGESPECOMMERCE", "PEDIDOIRELACIONADO", "PRODCLIENTE", "REGISTRO_1400_CFOP",
    "REGISTRO_1400_TIPOOPERACAO", "REGISTRO_1921", "RELATORIOMETAFATURAMENTO", "RESSARCIMENTOCOMPLEMENTO_ST",
    "SALDOSC", "SPEDAJUSTESREGISTROE311", "SPED_CODRECEITA_E316", "TABMENS", "TABULADP", "TRANSACOESRECORRENCIA",
    "TRANSACOESTEF_TEMP", "TROCA_ITEM_COMPLEMENTO_LOTE", "TROCA_ITEM_COMPLEMENTO_SERIE"};
  return r;
}

} // namespace

// Every table of the list is in the program's dictionary, in the list's
// order; only the tables nothing describes come without columns.
TEST(DicionarioCompleto, TemAsTabelasDaListaNaOrdem)
{
  const TXMLDicionarioDeDadosType dic = dicionarioDoPrograma();
  QHash<QString, int> posicao;
  QSet<QString> semColunas;
  int i = 0;
  for (TXMLTabelaType t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo(), ++i) {
    posicao.insert(t.Nome(), i);
    if (t.Campos().Count() == 0) semColunas << t.Nome();
  }
  int anterior = -1;
  QStringList faltam, foraDeOrdem;
  for (const char* nome : kTabelasDoDicionario) {
    const auto p = posicao.constFind(QString::fromLatin1(nome));
    if (p == posicao.cend()) {
      faltam << nome;
      continue;
    }
    if (p.value() < anterior) foraDeOrdem << nome;
    anterior = p.value();
  }
  EXPECT_EQ(faltam, QStringList{});
  EXPECT_EQ(foraDeOrdem, QStringList{});
  EXPECT_EQ(semColunas, tabelasSemColunas());
}

class DicionarioCompletoBanco : public EsquemaTeste {};

// A database this program created has every table of the list that has
// columns, just as the dictionary describes it; the steps that build on them
// did their work and were recorded.
TEST_F(DicionarioCompletoBanco, BancoNovoTemAsTabelasEOQueOsPassosConstroem)
{
  QStringList faltam;
  for (const char* nome : kTabelasDoDicionario) {
    if (tabelasSemColunas().contains(QString::fromLatin1(nome))) continue;
    if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                .arg(QString::fromLatin1(nome).toUpper())) != "1")
      faltam << nome;
  }
  EXPECT_EQ(faltam, QStringList{});
  EXPECT_EQ(teste::diferencasDoDicionario(cn()), QStringList{});

  // The ledger's reprocessing in its final text, the writer of the current
  // values and the stock card.
  const struct {
    const char* procedure;
    const char* contem;
  } procedures[] = {{"PREPROCESSA_MVGERAL", "PFILTRO_REPROCESSA_MVGERAL"},
                    {"PGRAVA_EST_PC_PM_COMPPROD", "GRAVAPRECOCUSTOMOV"},
                    {"PKARDEX_PREENCHIMENTO", "INVENTA"},
                    {"PKARDEX", "PKARDEX_PREENCHIMENTO"}};
  for (const auto& p : procedures)
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1' AND "
                                   "RDB$PROCEDURE_SOURCE CONTAINING '%2'")
                      .arg(QLatin1String(p.procedure), QLatin1String(p.contem))),
              "1")
      << p.procedure;
  for (const QString& passo : {kPassoPreprocessaMvGeral, kPassoPreprocessaMvGeral2, kPassoPreprocessaMvGeral2809,
                               kPassoProcEstPcPmCompProd})
    EXPECT_TRUE(scriptGravado(passo)) << passo.toStdString();
  // The columns steps add to these tables, on the program's own database.
  for (const char* coluna : {"PARACALL.TIPOATENCONTATO", "PARACALL.USADISCAGEMCONTATO", "TABPDV.TABELACHAVE",
                             "TABULANFD.ASTERISCOSSENAOULTPAGINA", "CONTROLEENTREGA.CODMOTORISTA",
                             "RESERVASI.CODGRADE", "RESERVASC.CODORC"}) {
    const QString c = QString::fromLatin1(coluna);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' AND "
                                   "RDB$FIELD_NAME = '%2'")
                      .arg(c.section('.', 0, 0), c.section('.', 1))),
              "1")
      << coluna;
  }
}

// One operator per user: the unique index OPERADOR_IDX1, named so.
TEST_F(DicionarioCompletoBanco, OperadorComIndiceUnicoDoNome)
{
  EXPECT_EQ(valor("SELECT COALESCE(I.RDB$UNIQUE_FLAG, 0) || ':' || TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN "
                  "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME = "
                  "'OPERADOR_IDX1' AND I.RDB$RELATION_NAME = 'OPERADOR'"),
            "1:USUARIO");
  sql("INSERT INTO OPERADOR (CODOPERADOR, USUARIO) VALUES (901, 'OPX')");
  EXPECT_FALSE(valor("SELECT COUNT(*) FROM OPERADOR WHERE USUARIO = 'OPX'") != "1");
  bool recusado = false;
  try {
    sql("INSERT INTO OPERADOR (CODOPERADOR, USUARIO) VALUES (902, 'OPX')");
  } catch (const EErro&) {
    recusado = true;
  }
  EXPECT_TRUE(recusado) << "um segundo operador para o mesmo usuário";
  sql("DELETE FROM OPERADOR WHERE USUARIO = 'OPX'");
}

// An older database that lacks some of the tables and columns gets them from
// the update, with the rows it has kept; the update leaves it as the
// dictionary describes it, and a second one changes nothing.
TEST_F(DicionarioCompletoBanco, BancoAntigoRecebeAsTabelasComOsDados)
{
  sql("DROP TABLE CONTROLEENTREGA;DROP TABLE CADMARCA;DELETE FROM PARACALL;"
      "INSERT INTO PARACALL (CAMINHOGUIARAV) VALUES ('C:\\GUIAS');ALTER TABLE PARACALL DROP TIPOATENCONTATO;"
      "ALTER TABLE PARACALL DROP USADISCAGEMCONTATO;DELETE FROM TABULANFD;"
      "INSERT INTO TABULANFD (ASTERISCOSSENAOULTPAGINA) VALUES ('S')");
  ASSERT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('CONTROLEENTREGA', 'CADMARCA')"),
            "0");
  ASSERT_FALSE(teste::diferencasDoDicionario(cn()).isEmpty());

  atualizaDuasVezesSemMudanca();

  EXPECT_EQ(teste::diferencasDoDicionario(cn()), QStringList{});
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('CONTROLEENTREGA', 'CADMARCA')"),
            "2");
  EXPECT_EQ(valor("SELECT CAMINHOGUIARAV || '|' || COALESCE(TIPOATENCONTATO, '<null>') FROM PARACALL"),
            "C:\\GUIAS|<null>");
  EXPECT_EQ(valor("SELECT ASTERISCOSSENAOULTPAGINA FROM TABULANFD"), "S");
  sql("DELETE FROM PARACALL;DELETE FROM TABULANFD");
}
