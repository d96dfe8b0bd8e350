/*
 * Runs the 23.09 update as a fixed sequence of small changes to rows, columns, triggers,
 * generators and procedures. PAtualizaBanco2309 hands b2309_corpo to PExecutaPasso, and the body
 * passes the same m to its helpers one after another, so the database reached through m is the
 * state they share. Order matters for the UUID part: the procedures call one another and the
 * PRECLIENTE trigger calls the last of them, so the procedures come first. Several changes look
 * for their own result before acting, so the body can meet a database that already has it.
 */
#include "schema/steps/UPassosBanco2309.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/UProcEstoqueLocal.h"
#include "schema/steps/USementesPassosNovos.h"
#include <QRegularExpression>
#include <QStringList>

// The header declares this name extern, which gives the const external linkage. A const at
// namespace scope is otherwise private to its source file, and other units could not link to it.
const QString kPassoBanco2309 = QStringLiteral("ATUALIZANDO BANCO 23.09");

namespace {

void b2309_naturezas(TUtilsAtualizaBD& m)
{
  // Codes are text and keep their leading zero, so 01 and 1 would be different keys. Inside each
  // pair the order follows the column list, code first; a swapped pair would still compile, since
  // both are strings.
  PInsereCodigosFaltantes(
    m, QStringLiteral("NATUREZABASECALCULOCREDITO"), QStringLiteral("CODIGO,DESCRICAO"),
    {{"01", QStringLiteral("Aquisição de bens para revenda")},
     {"02", QStringLiteral("Aquisição de bens utilizados como insumo")},
     {"03", QStringLiteral("Aquisição de serviços utilizados como insumo")},
     {"04", QStringLiteral("Energia elétrica e térmica, inclusive sob a forma de vapor")},
     {"05", QStringLiteral("Aluguéis de prédios")},
     {"06", QStringLiteral("Aluguéis de máquinas e equipamentos")},
     {"07", QStringLiteral("Armazenagem de mercadoria e frete na operação de venda")},
     {"08", QStringLiteral("Contraprestações de arrendamento mercantil")},
     {"09", QStringLiteral("Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito sobre "
                           "encargos de depreciação)")},
     {"10", QStringLiteral("Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito com base "
                           "no valor de aquisição)")},
     {"11", QStringLiteral("Amortização e Depreciação de edificações e benfeitorias em imóveis")},
     {"12", QStringLiteral("Devolução de Vendas Sujeitas à Incidência Não-Cumulativa")},
     {"13", QStringLiteral("Outras Operações com Direito a Crédito (inclusive os créditos presumidos sobre receitas)")},
     {"14", QStringLiteral("Atividade de Transporte de Cargas – Subcontratação")},
     {"15", QStringLiteral("Atividade Imobiliária – Custo Incorrido de Unidade Imobiliária")},
     {"16", QStringLiteral("Atividade Imobiliária – Custo Orçado de unidade não concluída")},
     {"17", QStringLiteral("Atividade de Prestação de Serviços de Limpeza, Conservação e Manutenção – vale-transporte, "
                           "vale-refeição ou vale-alimentação, fardamento ou uniforme")},
     {"18", QStringLiteral("Estoque de abertura de bens")}},
    false);
}

// Builds the digits from right to left by dividing by 16. For 255 the first pass gives Q = 15 and
// R = 15, and R - 9 = 6 picks F; the second gives Q = 0 and F again, so the result is FF. Q starts
// at 1 so that the loop runs at least once and 0 yields '0' instead of an empty text. The result
// is not padded here; ZIV_UUID_TO_CHAR does that.
const char* const kB2309IntToHex =
  "CREATE OR ALTER PROCEDURE ZIV_INTTOHEX (INPUTNUMBER INTEGER)\n"
  "RETURNS (OUTPUTNUMBER VARCHAR(8))\n"
  "AS\n"
  "DECLARE VARIABLE S VARCHAR(6);\n"
  "DECLARE VARIABLE Q INTEGER;\n"
  "DECLARE VARIABLE R INTEGER;\n"
  "DECLARE VARIABLE T INTEGER;\n"
  "BEGIN\n"
  "  S = 'ABCDEF';\n"
  "  OUTPUTNUMBER = '';\n"
  "  T = INPUTNUMBER;\n"
  "  Q = 1;\n"
  "  WHILE (Q <> 0) DO\n"
  "  BEGIN\n"
  "    Q = TRUNC(T / 16);\n"
  "    R = MOD(T, 16);\n"
  "    T = Q;\n"
  "    IF (R > 9) THEN\n"
  "      OUTPUTNUMBER = SUBSTRING(S FROM R - 9 FOR 1) || OUTPUTNUMBER;\n"
  "    ELSE\n"
  "      OUTPUTNUMBER = CAST(R AS VARCHAR(2)) || OUTPUTNUMBER;\n"
  "  END\n"
  "  SUSPEND;\n"
  "END";

// Writes two digits for each of the 16 bytes. A byte that arrives negative is brought back into 0
// to 255, so -1 becomes 255 and prints as FF. LPAD restores the leading zero: 10 comes back as A
// and is added as 0A. The hyphens after bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12
// digits, 36 characters in all, exactly what the ID of ZIV_UUID can hold.
const char* const kB2309UuidToChar =
  "CREATE OR ALTER PROCEDURE ZIV_UUID_TO_CHAR (TEXT CHAR(16) CHARACTER SET OCTETS NOT NULL)\n"
  "RETURNS (UUID VARCHAR(40))\n"
  "AS\n"
  "DECLARE VARIABLE I INTEGER;\n"
  "DECLARE VARIABLE C INTEGER;\n"
  "DECLARE VARIABLE H VARCHAR(8);\n"
  "BEGIN\n"
  "  UUID = '';\n"
  "  I = 1;\n"
  "  WHILE (I <= CHAR_LENGTH(TEXT)) DO\n"
  "  BEGIN\n"
  "    C = ASCII_VAL(SUBSTRING(TEXT FROM I FOR 1));\n"
  "    IF (C < 0) THEN\n"
  "      C = C + 256;\n"
  "    EXECUTE PROCEDURE ZIV_INTTOHEX C RETURNING_VALUES H;\n"
  "    UUID = UUID || LPAD(H, 2, '0');\n"
  "    IF (I = 4 OR I = 6 OR I = 8 OR I = 10) THEN\n"
  "      UUID = UUID || '-';\n"
  "    I = I + 1;\n"
  "  END\n"
  "  SUSPEND;\n"
  "END";

// The generated value is read as raw bytes (a text in the connection's
// character set could not hold every byte).
const char* const kB2309Uuid =
  "CREATE OR ALTER PROCEDURE ZIV_UUID\n"
  "RETURNS (ID VARCHAR(36))\n"
  "AS\n"
  "DECLARE VARIABLE V VARCHAR(16) CHARACTER SET OCTETS;\n"
  "BEGIN\n"
  "  SELECT GEN_UUID() FROM RDB$DATABASE INTO :V;\n"
  "  EXECUTE PROCEDURE ZIV_UUID_TO_CHAR :V RETURNING_VALUES :ID;\n"
  "  SUSPEND;\n"
  "END";

void b2309_gatilhoPreCliente(TUtilsAtualizaBD& m)
{
  // A null or empty ID is replaced by a new UUID before the row is stored; an ID supplied with the
  // insert is kept.
  m.fbAtualizaTrigger(QStringLiteral("PRECLIENTE"), QStringLiteral("PRECLIENTE_BI0"), ttBeforeInsert,
                      QStringLiteral("BEGIN\r"
                                     "  IF ((NEW.ID IS NULL) OR (NEW.ID = '')) THEN\r"
                                     "    EXECUTE PROCEDURE ZIV_UUID RETURNING_VALUES NEW.ID;\r"
                                     "END"));
}

void b2309_corpo(TUtilsAtualizaBD& m)
{
  b2309_naturezas(m);
  PAtualizaIdentidadeTabela(m, QStringLiteral("DEMAISOPERACOESCREDITO"), QStringLiteral("DEMAISOPERACOESCREDITO_BI0"),
                            QStringLiteral("GEN_DEMAISOPERACOES_ID"));
  // Copies level and system from a user's DAV row into a new PREVENDA row. The left join looks for
  // a PREVENDA row of the same user and the IS NULL test keeps those without one, so a user who
  // has both is left alone and a second run does not copy the same user again.
  m.PExecutaSQL(QStringLiteral("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) SELECT "
                               "AC.USUARIO, AC.SISTEMAC, 'PREVENDA', AC.NIVELACESS, 'Movimentos ->Faturamento ->Vendas "
                               "->Pré-Venda ->Pré - Venda' FROM ACESSOS AC LEFT JOIN ACESSOS AC2 ON AC2.USUARIO = "
                               "AC.USUARIO AND AC2.OPCAOMENU = 'PREVENDA' WHERE AC2.USUARIO IS NULL AND AC.OPCAOMENU = "
                               "'DAV'"),
                QStringLiteral("Não foi possível atualizar o acesso da Pré-venda."), true);
  PAtualizaIdentidadeTabela(m, QStringLiteral("PROCESSOREFERENCIADO"), QStringLiteral("PROCESSOREFERENCIADO_BI0"),
                            QStringLiteral("GEN_PROCESSOREFERENCIADO_ID"));
  // Each column is tested on its own, so a table that has one of them still receives the other.
  if (m.FVerificaExiste({}, QStringLiteral("CLIENTEPROSPECCAO"), tvTabela)) {
    if (!m.FVerificaExiste(QStringLiteral("CPFDEVEDORSOLIDARIO"), QStringLiteral("CLIENTEPROSPECCAO"), tvCampo))
      m.fbAtualizaCampo(QStringLiteral("CLIENTEPROSPECCAO"), QStringLiteral("CPFDEVEDORSOLIDARIO"),
                        QStringLiteral("VARCHAR14"), {}, {});
    if (!m.FVerificaExiste(QStringLiteral("NOMEDEVEDORSOLIDARIO"), QStringLiteral("CLIENTEPROSPECCAO"), tvCampo))
      m.fbAtualizaCampo(QStringLiteral("CLIENTEPROSPECCAO"), QStringLiteral("NOMEDEVEDORSOLIDARIO"),
                        QStringLiteral("VARCHAR60"), {}, {});
  }
  // COALESCE makes a null legal basis count as empty, and a text already filled in is kept.
  // Firebird reads a date written with dots as day, month, year.
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("REGIMEESPECIAL"),
                    QStringLiteral("EMBASAMENTOFISCAL = 'Art. 11 da Resolução nº 4929/2016'"),
                    QStringLiteral("TIPO = 1 AND PERIODOFINAL <= '02.08.2017' AND COALESCE(EMBASAMENTOFISCAL, '') = ''"));
  PInsereParaDivEmpFiliais(m, QStringLiteral("TEXTODENAOCOBRANCAFCP"), QStringLiteral("S"),
                           QStringLiteral("CAMPOSTRING"), {}, {}, QStringLiteral("0"));
  PInsereParaDivSeFaltar(m, QStringLiteral("UF_GERARDIFALSIMPLESNACIONAL"), QStringLiteral("S"), QStringLiteral("MG"));
  // CSOSN_PROD keeps one key, the one every update lays (with OPERACAO):
  // laying a narrower one here would make each update swap them.
  m.PAtualizaChavePrimariaCsosnProd();
  // The three columns are joined so that one comparison finds the row: CSOSN_PROD, CODCSOSN and
  // FPROPRODU make CSOSN_PRODCODCSOSNFPROPRODU. If one of these values changes in the insert, the
  // joined text must change too, or the row would be added again on a later run.
  if (!m.FVerificaExiste(QStringLiteral("TABELA||CAMPO||NOMEFORM"), QStringLiteral("VARCOREL"), tvValor,
                         QStringLiteral("CSOSN_PRODCODCSOSNFPROPRODU")))
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("VARCOREL"),
                      QStringLiteral("ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, TAMANHO"),
                      QStringLiteral("999, 'CSOSN_PROD', 'CODCSOSN', 'FPROPRODU', 'CSOSN PADRÃO', 999, 'N', 'N', 4"));
  m.fbAtualizaTrigger(QStringLiteral("LOTES"), QStringLiteral("LOTES_ID"), ttBeforeInsert,
                      FCorpoTriggerIdentidade(QStringLiteral("GEN_LOTES_ID")));
  PInsereParaDivEmpFiliais(m, QStringLiteral("INFORMAIPIOUTRASDESPEDASDECRETO7212_2010"), QStringLiteral("I"),
                           QStringLiteral("CAMPOINTEGER"), QStringLiteral("1"), {}, QStringLiteral("0"));
  // The list goes in the text column although the row says "I".
  if (!m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor, QStringLiteral("UFSNFCESV")))
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("PARADIV"), QStringLiteral("ID_DESCRICAO, TIPO, CAMPOSTRING"),
                      QStringLiteral("'UFSNFCESV', 'I', 'AC;AL;AP;BA;DF;ES;MA;PA;PB;PI;RJ;RN;RO;RR;SE;TO;'"));
  PCriaGeneratorsLocalizacao(m);
  if (m.FUsaEstoqueLocal()) PAtualizaProcEstoqueLocal(m);
  m.fbAtualizaGenerator(QStringLiteral("GEN_CODGRADE_JAVA"));
  // Must stay before the PRECLIENTE trigger: Firebird compiles a trigger when it is created and
  // refuses one that calls an unknown procedure.
  PCriaProceduresUuid(m);
  b2309_gatilhoPreCliente(m);
  PInsereParaDivSeFaltar(m, QStringLiteral("UF_NAOACEITASOMENTESERVICONFCE"), QStringLiteral("S"),
                         QStringLiteral("AC,AL,AM,BA,MG,MS,PB,PR,PE,RJ,RN,SP,SE,TO"));
  // Dropping a constraint that does not exist is an error in Firebird, so a database already
  // without it skips the command.
  if (m.FVerificaExiste(QStringLiteral("FK_PEDIDOSTATUS"), QStringLiteral("PEDIDOC"), tvConstraint))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PEDIDOC DROP CONSTRAINT FK_PEDIDOSTATUS"),
                  QStringLiteral("Não foi possível atualizar FK_PEDIDOSTATUS da tabela PEDIDOC"), false);
}

} // namespace

void PCriaProceduresUuid(TUtilsAtualizaBD& m)
{
  // Created from the innermost call outwards: ZIV_UUID_TO_CHAR calls ZIV_INTTOHEX, and ZIV_UUID
  // calls ZIV_UUID_TO_CHAR. In another order a new database would reject the first procedure whose
  // callee is not there yet.
  m.PExecutaSQL(QString::fromLatin1(kB2309IntToHex), QStringLiteral("Falha ao atualizar Procedure ZIV_INTTOHEX."), false);
  m.PExecutaSQL(QString::fromLatin1(kB2309UuidToChar), QStringLiteral("Falha ao atualizar Procedure ZIV_UUID_TO_CHAR."),
                false);
  m.PExecutaSQL(QString::fromLatin1(kB2309Uuid), QStringLiteral("Falha ao atualizar Procedure ZIV_UUID."), false);
}

void PCriaGeneratorsLocalizacao(TUtilsAtualizaBD& m)
{
  // The try encloses the whole loop, so an EErro at one branch is reported once and the branches
  // after it are not visited.
  try {
    // A branch code becomes part of a name: only letters and digits are taken.
    static const QRegularExpression kCodigoValido(QStringLiteral("^[A-Za-z0-9]+$"));
    for (const QString& filial : FLinhasDoPasso(m, QStringLiteral("Select CodEmpresa from Filiais Order By 1"), '|')) {
      // A code with a space, a hyphen or another sign is passed over without a message, and so is
      // an empty one, because the pattern asks for at least one character.
      if (!kCodigoValido.match(filial).hasMatch()) continue;
      // Firebird stores unquoted names in capitals, so the upper-case form is the one to look up:
      // branch a1 gives GEN_LOCALIZACAOA1.
      const QString generator = "GEN_LOCALIZACAO" + filial.toUpper();
      if (!m.FVerificaExiste(generator, {}, tvGenerator)) m.fbAtualizaGenerator(generator);
    }
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Erro ao criar os generators das multiplas localizações"), "Exceção: " + e.mensagem());
  }
}

void PAtualizaBanco2309(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // The lambda holds m by reference, so m must stay alive until the body has run.
  m.PExecutaPasso(nome, grava, [&m] { b2309_corpo(m); }, QStringLiteral("Script 23.09"));
}
