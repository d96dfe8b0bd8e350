/*
 * Runs the 28.01 step, whose body mixes its own changes with smaller steps that carry script names
 * of their own. Those run only while pending, so an attempt that broke off later does not repeat
 * the ones already recorded. Column and table checks go before much of the structural work, which
 * lets one body serve databases of different shapes. Parameters follow two patterns: a key may be
 * added with a starting value, or its value overwritten on each run. An EErro is not swallowed
 * here: two sub-steps add the error's class to its text and throw again, which ends the body.
 */
#include "schema/steps/UPassosBanco2801.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/UPassosCTe400.h"
#include "schema/steps/UPassosCTeMDFe.h"
#include "schema/steps/UPassosCarteiras.h"
#include "schema/steps/UProcGravaMvIntegGeral.h"
#include "schema/steps/USementesPassosNovos.h"
#include <QStringList>

const QString kPassoBanco2801 = QStringLiteral("ATUALIZANDO BANCO 28.01");
const QString kPassoVarCoRelFrlListPr = QStringLiteral("ATUALIZA VARCOREL FORM FRLLISTPR");
const QString kPassoNsuConsumoIndevido = QStringLiteral("ATUALIZA NSU CONSUMO INDEVIDO");
const QString kPassoCadastrosTributarios = QStringLiteral("INSERE CADASTROS TRIBUTÁRIOS");

bool FListaUfContem(const QString& lista, const QString& uf)
{
  // Whole items are compared, trimmed and without regard to case, so "SP, es" contains ES while
  // "RES" does not. An empty list yields one empty item, which matches only an empty uf.
  for (const QString& item : lista.split(QLatin1Char(',')))
    if (item.trimmed().compare(uf, Qt::CaseInsensitive) == 0) return true;
  return false;
}

namespace {

// A failure of a sub-step reaches 28.01 with its text, a line break and the
// error's class.
[[noreturn]] void b2801_relancaComClasse(const EErro& e)
{
  // The new error is a plain EErro, so the class of the caught one survives only in the text. Both
  // callers record their script inside the try, before this point, so a failed sub-step is not
  // recorded.
  throw EErro(e.mensagem() + "\r" + e.nomeClasse());
}

bool b2801_temColunas(TUtilsAtualizaBD& m, const QString& tabela, const QString& campos)
{
  // The answer is true only when the table and each column of the comma-separated list exist.
  // Blanks around the commas are allowed, because the items are trimmed before the test.
  if (!m.FVerificaExiste({}, tabela, tvTabela)) return false;
  for (const QString& c : campos.split(QLatin1Char(',')))
    if (!m.FVerificaExiste(c.trimmed(), tabela, tvCampo)) return false;
  return true;
}

// Generator and NULL-or-0 identity trigger, each made when missing (only
// where the table is there).
void b2801_identidade(TUtilsAtualizaBD& m, const QString& tabela, const QString& coluna, const QString& generator,
                      const QString& trigger)
{
  if (!b2801_temColunas(m, tabela, coluna)) return;
  // Both parts must be there for an early return. If just one of them is missing, the helper is
  // called for the pair.
  if (m.FVerificaExiste(generator, {}, tvGenerator) && m.FVerificaExiste(trigger, tabela, tvTrigger)) return;
  PIdentidadePasso(m, tabela, coluna, generator, trigger, true);
}

void b2801_paraDivEmp(TUtilsAtualizaBD& m, const char* chave, const char* tipo, const char* coluna, const char* valor,
                      const QString& legenda, const char* painel)
{
  // Keys and values are read as Latin-1, so they should stay plain ASCII here; the caption is a
  // QString and can hold accents.
  PInsereParaDivEmpFiliais(m, QString::fromLatin1(chave), QString::fromLatin1(tipo), QString::fromLatin1(coluna),
                           QString::fromLatin1(valor), legenda, QString::fromLatin1(painel));
}

// The key's value written, replacing what it had.
void b2801_paraDivSobrescreve(TUtilsAtualizaBD& m, const QString& chave, const QString& valor)
{
  // MATCHING on ID_DESCRICAO updates the row of an existing key instead of adding a second one. A
  // value changed by hand is replaced each time the step runs.
  PExecutaComTitulo(m,
                    QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES (:CHAVE, "
                                   "'S', :VALOR) MATCHING (ID_DESCRICAO)"),
                    {{QStringLiteral("CHAVE"), chave}, {QStringLiteral("VALOR"), valor}},
                    QStringLiteral("fbAtualizaDados TAB: PARADIV"));
}

void b2801_indices(TUtilsAtualizaBD& m)
{
  const struct {
    const char* indice;
    const char* tabela;
    // The list serves twice, as the columns to check and as the column list of the index, so its
    // order is the index's order.
    const char* campos;
  } indices[] = {
    {"IDX_ENCEFAT", "ENCEFAT", "CODEMPRESA,DT_MOVIMENTO,TURNO,CODIGOOPERADOR,CODPEDIDO,TIPOPEDIDO"},
    {"IDX_CADOPER", "CADOPER", "CODOPER"},
    {"IDX_CARTCON", "CARTCON", "CODIGO,TIPO,MODELOCARTAO"},
    {"IDX_ENCCARTAO", "ENCCARTAO", "CODEMPRESA,CONVENIO,DATA,CODAUTORIZACAO"},
    {"IDX_CONVENCEFAT", "CONVENCEFAT", "CODEMPRESA,CONVENIO,CODPEDIDO,TIPOPEDIDO,CODAUTORIZACAO"},
    {"IDX_ENCELIQ", "ENCELIQ", "CODEMPRESA,IDLIQPAGTODIGITAL,VLRCARTDIGITAL,CODTURNO,DATALIQ"},
    {"IDX_PAGAMENTODIGITAL", "PAGAMENTODIGITAL", "CODEMPRESA,IDLIQPAGTODIGITAL,VALOR"},
  };
  for (const auto& i : indices) {
    const QString tabela = QString::fromLatin1(i.tabela);
    const QString campos = QString::fromLatin1(i.campos);
    // An index over columns this database's table has not got is left out.
    if (!b2801_temColunas(m, tabela, campos)) continue;
    // The test goes by the index name alone. An index that already exists is left as it is, so
    // altering a column list in the table above does not reach databases that have it.
    if (!m.FVerificaExiste(QString::fromLatin1(i.indice), tabela, tvIndice))
      m.fbAtualizaEstruturaIndex(QString::fromLatin1(i.indice), tabela, campos, false, false);
  }
}

// The sales modules keep the link of their notice as host and path, without
// the scheme.
QString b2801_linkMateriais(const QString& caminho)
{
  const QString url = FUrlHttpsAtualizacao(QStringLiteral("MATERIAIS"), caminho);
  return url.mid(url.indexOf(QStringLiteral("://")) + 3);
}

void b2801_avisos(TUtilsAtualizaBD& m)
{
  const QString pdv = QStringLiteral("Realize a Migração do PDV para a Pré-Venda - Em 2025 o PDV será desligado! Clique "
                                     "aqui e saiba mais");
  const QString orc = QStringLiteral("Realize a Migração do Orçamento (PDV) para a Pré-Venda - Em 2025 o Orçamento (PDV) "
                                     "será desligado! Clique aqui e saiba mais");
  // The PDV and the quotation notices share this link; the checkout notice has its own.
  const QString preVenda = b2801_linkMateriais(QStringLiteral("/pre-venda"));
  const struct {
    const char* tabela;
    QString mensagem;
    QString link;
  } avisos[] = {
    {"PARAMECF", QStringLiteral("Em 2025 este módulo será desligado! Clique aqui e saiba mais."),
     b2801_linkMateriais(QStringLiteral("/checkout"))},
    {"PARAPDV", pdv, preVenda},
    {"PARAORC", orc, preVenda},
  };
  for (const auto& a : avisos) {
    const QString tabela = QString::fromLatin1(a.tabela);
    // Message and link are handled as two separate columns, so a table that has only one of them
    // still gets that one.
    for (const auto& [coluna, texto] : {std::pair<QString, QString>{QStringLiteral("MENSAGEM"), a.mensagem},
                                        std::pair<QString, QString>{QStringLiteral("LINKMENSAGEM"), a.link}}) {
      if (!b2801_temColunas(m, tabela, coluna)) continue;
      // One row that already holds the text is enough to leave the column alone. Otherwise the
      // UPDATE has no WHERE and writes the text to every row of the table. Table and column names
      // come from the constants above; only the text is a parameter.
      if (FExisteLinha(m, "SELECT 1 FROM " + tabela + " WHERE " + coluna + " = :V", {{QStringLiteral("V"), texto}}))
        continue;
      PExecutaComTitulo(m, "UPDATE " + tabela + " SET " + coluna + " = :V", {{QStringLiteral("V"), texto}},
                        "fbAtualizaDados TAB: " + tabela);
    }
  }
}

// One code of six characters says the table has been converted (CHAR
// columns pad their values with blanks: only the significant ones count).
bool b2801_codigoAplicacaoAjustado(TUtilsAtualizaBD& m, const QString& tabela)
{
  return FExisteLinha(m, "SELECT FIRST 1 1 FROM " + tabela + " WHERE CHAR_LENGTH(TRIM(CODAPLIC)) = 6", {});
}

void b2801_preencheCodigos(TUtilsAtualizaBD& m, const QString& tabela)
{
  // The column must take six characters before the codes are padded, since the longer values would
  // not fit the old size.
  m.fbAtualizaCampo(tabela, QStringLiteral("CODAPLIC"), QStringLiteral("CHAR6"), QStringLiteral("NOT NULL"), {});
  // Short codes get zeros on the left: "42" becomes "000042" and "00042" becomes "000042". TRIM
  // drops the blanks that CHAR adds, which would otherwise count towards the length. Codes that
  // already have six characters are not touched.
  m.PExecutaSQL("UPDATE " + tabela + " SET CODAPLIC = LPAD(TRIM(CAST(CODAPLIC AS VARCHAR(6))), 6, 0) WHERE "
                                     "CHAR_LENGTH(TRIM(CODAPLIC)) < 6",
                QStringLiteral("Atualização nos códigos de aplicações já existem para se adequar ao novo tamanho que "
                               "a coluna suporta"),
                false);
}

void b2801_corpo(TUtilsAtualizaBD& m)
{
  // The pending test is made here, because the sub-step itself runs whenever it is called. The
  // flag true asks it to record its own name, separately from that of 28.01.
  if (m.FScriptPendente(kPassoVarCoRelFrlListPr)) PAtualizaVarCoRelFrlListPr(m, kPassoVarCoRelFrlListPr, true);
  if (m.FScriptPendente(kPassoNsuConsumoIndevido)) PAjustaNsuConsumoIndevido(m, kPassoNsuConsumoIndevido, true);
  b2801_paraDivEmp(m, "ATUALIZOUNOTASDETRANSPORTE", "I", "CAMPOINTEGER", "0", {}, "0");
  b2801_identidade(m, QStringLiteral("INTEGRADOR_WEB"), QStringLiteral("ID"), QStringLiteral("G_INTEGRADOR_WEB_ID"),
                   QStringLiteral("G_INTEGRADOR_WEB_ID_BI0"));
  // Only a database that already has the procedure receives its new text; it is not introduced
  // here.
  if (m.FVerificaExiste(QStringLiteral("PGRAVA_MVINTEGGERAL"), {}, tvProcedure)) PAtualizaProcGravaMvIntegGeral(m);
  if (m.FScriptPendente(kPassoMDFeSincrono)) PAtualizaMDFeSincrono(m, kPassoMDFeSincrono, true);
  // Just the row of city hall 0 is changed, and its production address is replaced on every run of
  // the step.
  PExecutaComTitulo(m, QStringLiteral("UPDATE PARANFSEWS SET PARANFSEWS.URLWSPRODUCAO = :URL WHERE "
                                      "PARANFSEWS.ID_PREFEITURA = '0'"),
                    {{QStringLiteral("URL"), FUrlHttpsAtualizacao(QStringLiteral("NFSE.0.P"),
                                                                  QStringLiteral("/bhiss-ws/nfse?wsdl"))}},
                    QStringLiteral("Erro ao ajustar a tabela PARANFSEWS."));
  m.fbAtualizaGenerator(QStringLiteral("G_LIQPAGTODIGITAL"));
  // Branches without the key start at 0, and the update that follows sets it to 1 for those in RS.
  // The insert has to come first, as the update only reaches rows that exist.
  b2801_paraDivEmp(m, "GERA_OBSCONT_PIX", "I", "CAMPOINTEGER", "0",
                   QStringLiteral("NFC-e - GERAR TAG OBSCONT DA NFC-e (Orvalis Checkout) para o PIX"), "1");
  m.PExecutaSQL(QStringLiteral("UPDATE PARADIVEMP SET PARADIVEMP.CAMPOINTEGER = 1 WHERE PARADIVEMP.ID_DESCRICAO = "
                               "'GERA_OBSCONT_PIX' AND PARADIVEMP.ID_CODEMPRESA IN (SELECT FILIAIS.CODEMPRESA FROM "
                               "FILIAIS WHERE FILIAIS.ESTADO = 'RS')"),
                QStringLiteral("Atualização do parâmetro GERA_OBSCONT_PIX para o estado do RS"), true);
  if (m.FScriptPendente(kPassoDesabilitaAgrupamentoItens))
    PDesabilitaAgrupamentoItens(m, kPassoDesabilitaAgrupamentoItens, true);
  PParaDivSeFaltar(m, QStringLiteral("UTILIZAEXPORTADOR_IMPORTADOR"), QStringLiteral("I"),
                   QStringLiteral("CAMPOINTEGER"), QStringLiteral("0"));
  PParaDivSeFaltar(m, QStringLiteral("WEBSERVICE_TOKEN_CAPS"), QStringLiteral("S"), QStringLiteral("CAMPOSTRING"),
                   FUrlHttpsAtualizacao(QStringLiteral("CAPS"), QStringLiteral("/capswebgx/com.caps.adavtoken?wsdl")));
  // This address and the token address above use the same settings entry, CAPS, with different
  // paths. The statement has no WHERE, so all rows of PARANFE receive it.
  PExecutaComTitulo(m, QStringLiteral("UPDATE PARANFE SET PARANFE.BUSCARDAVWS = :URL"),
                    {{QStringLiteral("URL"), FUrlHttpsAtualizacao(QStringLiteral("CAPS"),
                                                                  QStringLiteral("/capswebgx/com.caps.aecfprbuscardav?wsdl"))}},
                    QStringLiteral("Erro ao atualizar WS CAPS na tabela PARANFE."));
  // An error in this sub-step is thrown on and ends the body here, so nothing below it runs in
  // that attempt.
  if (m.FScriptPendente(kPassoCadastrosTributarios)) PInsereCadastrosTributarios(m, kPassoCadastrosTributarios, true);
  // ALFA is emptied for users with a row in ACESSOS or in ACESSOMODULO; a user found in neither
  // table keeps the value.
  m.PExecutaSQL(QStringLiteral("UPDATE CADUSUA SET CADUSUA.ALFA = '' WHERE CADUSUA.USUARIO IN (SELECT ACESSOS.USUARIO "
                               "FROM ACESSOS) OR CADUSUA.USUARIO IN (SELECT ACESSOMODULO.USUARIO FROM ACESSOMODULO)"),
                QStringLiteral("Atualização dos usuários que não possuem acesso total definido no cadastro."), true);
  PParaDivSeFaltar(m, QStringLiteral("TRANSMISSAONFECONTIGENCIA"), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                   QStringLiteral("0"));
  PParaDivSeFaltar(m, QStringLiteral("VALIDAETIQUETAMULTUNIDADE"), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                   QStringLiteral("0"));
  // Unlike the keys added only when absent, this address is overwritten, so a change in the
  // settings arrives with the next run of the step.
  b2801_paraDivSobrescreve(m, QStringLiteral("URL_API_SMART_TEF"),
                           FUrlHttpsAtualizacao(QStringLiteral("SMARTTEF"), QString()));
  b2801_indices(m);
  PParaDivSeFaltar(m, QStringLiteral("EMITENFVEICULO"), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                   QStringLiteral("0"));
  PParaDivSeFaltar(m, QStringLiteral("EMITENFVEICULOGRUPO"), QStringLiteral("S"), QStringLiteral("CAMPOSTRING"), {});
  // ES joins the list as a token of its own: a list that starts with ES, or
  // holds it in any place, is left alone; an empty list becomes "ES".
  const QString cbenef = FLinhasDoPasso(m,
                                        QStringLiteral("SELECT COALESCE(CAMPOSTRING, '<NULL>') FROM PARADIV WHERE "
                                                       "ID_DESCRICAO = 'UF_OBRIGA_CBENEF'"),
                                        '|')
                           .value(0);
  // The query turns a NULL value into the marker <NULL>, while an empty result means either an
  // empty value or no row at all; the second branch therefore asks whether the row exists. "RS,
  // SP" becomes "RS, SP,ES", "es" stays, an empty value becomes "ES", and both a NULL value and a
  // missing key are left as they are.
  if (!cbenef.isEmpty() && cbenef != QLatin1String("<NULL>") && !FListaUfContem(cbenef, QStringLiteral("ES")))
    PExecutaComTitulo(m, QStringLiteral("UPDATE PARADIV SET CAMPOSTRING = :V WHERE ID_DESCRICAO = 'UF_OBRIGA_CBENEF'"),
                      {{QStringLiteral("V"), cbenef.trimmed() + QStringLiteral(",ES")}},
                      QStringLiteral("Atualizacao do parametro UF_OBRIGA_CBENEF para o estado do ES"));
  else if (cbenef.isEmpty() &&
           FExisteLinha(m, QStringLiteral("SELECT 1 FROM PARADIV WHERE ID_DESCRICAO = 'UF_OBRIGA_CBENEF'"), {}))
    m.PExecutaSQL(QStringLiteral("UPDATE PARADIV SET CAMPOSTRING = 'ES' WHERE ID_DESCRICAO = 'UF_OBRIGA_CBENEF'"),
                  QStringLiteral("Atualizacao do parametro UF_OBRIGA_CBENEF para o estado do ES"), true);
  PParaDivSeFaltar(m, QStringLiteral("LINKINTEGRAAPIAUTOCENTER"), QStringLiteral("S"), QStringLiteral("CAMPOSTRING"),
                   FUrlHttpsAtualizacao(QStringLiteral("AUTOCENTER"), QString()));
  // Firebird reads a date written with dots as day, month, year.
  b2801_paraDivEmp(m, "DATA_NT_2024.0107", "D", "CAMPODATE", "01.07.2024", {}, "0");
  // Operators who hold permission 15 with access receive permission 21 with access. NOT EXISTS
  // skips those who already have a row for 21, so a second run adds nothing and a refusal already
  // stored for 21 is kept.
  m.PExecutaSQL(QStringLiteral("INSERT INTO CADOPER_PERMISSOES (CODOPER, ID_PERMISSAO, DESCRICAO, POSSUIACESSO) SELECT "
                               "P.CODOPER, 21, 'Fechamento de Caixa', 1 FROM CADOPER_PERMISSOES P WHERE "
                               "P.ID_PERMISSAO = 15 AND P.POSSUIACESSO = 1 AND NOT EXISTS (SELECT 1 FROM "
                               "CADOPER_PERMISSOES Q WHERE Q.CODOPER = P.CODOPER AND Q.ID_PERMISSAO = 21)"),
                QStringLiteral("Atualização na permissão de operador"), true);
  b2801_identidade(m, QStringLiteral("VERSAO_SISTEMA"), QStringLiteral("ID"), QStringLiteral("G_VERSAO_SISTEMA_ID"),
                   QStringLiteral("G_VERSAO_SISTEMA_ID_BI0"));
  b2801_paraDivEmp(m, "TAG_CARD_PIX_NT_2023.004_NFCE", "I", "CAMPOINTEGER", "0",
                   QStringLiteral("NFC-e - GERAR O GRUPO DE TAGS CARD PARA O PIX"), "1");
  b2801_paraDivEmp(m, "TAG_CARD_PIX_NT_2023.004_NFE", "I", "CAMPOINTEGER", "0",
                   QStringLiteral("NF-e - GERAR O GRUPO DE TAGS CARD PARA O PIX"), "1");
  b2801_avisos(m);
  // An error raised in this conversion ends the body, so the changes that follow it wait for the
  // next attempt.
  PAjustaCodigosAplicacao(m);
  // The default is needed together with NOT NULL: rows that exist when the column is added take 0
  // and so satisfy the rule.
  if (!m.FVerificaExiste(QStringLiteral("ENTREGAEMDOMICILIO"), QStringLiteral("PARANFCE"), tvCampo))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PARANFCE ADD ENTREGAEMDOMICILIO INTEIRO DEFAULT '0' NOT NULL"),
                  QStringLiteral("Erro ao inserir campo \"ENTREGAEMDOMICILIO\"."), true);
  if (!m.FVerificaExiste(QStringLiteral("G_CODSTATUS_ID"), {}, tvGenerator))
    b2801_identidade(m, QStringLiteral("STATUSPREVENDA"), QStringLiteral("CODSTATUS"), QStringLiteral("G_CODSTATUS_ID"),
                     QStringLiteral("G_CODSTATUS_ID_BI0"));
  if (m.FVerificaExiste({}, QStringLiteral("CADCOMISSAOHISTORICO"), tvTabela))
    m.fbAtualizaCampo(QStringLiteral("CADCOMISSAOHISTORICO"), QStringLiteral("VALORVENDIDOCM"),
                      QStringLiteral("NUMERICO"), {}, QStringLiteral("0"));
  PAjustaIdOfxConciliacao(m);
  // A bank already registered keeps its name and has only INTEGRACAO_BOLETO set to 2; otherwise
  // the whole row is inserted. Testing first avoids a second row for the code 0097.
  if (m.FVerificaExiste(QStringLiteral("CODBANCO"), QStringLiteral("BANCOS"), tvValor, QStringLiteral("0097")))
    m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("BANCOS"), QStringLiteral("INTEGRACAO_BOLETO = 2"),
                      QStringLiteral("CODBANCO = '0097'"));
  else
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("BANCOS"), QStringLiteral("CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO"),
                      QStringLiteral("'0097', 'CREDISIS', 2"));
  const QString boleto = FUrlHttpsAtualizacao(QStringLiteral("CREDISIS"), QStringLiteral("/v2/ws?wsdl"));
  // If some row already has this address nothing is written; if none has, all rows of PARAREC
  // receive it.
  if (!FExisteLinha(m, QStringLiteral("SELECT 1 FROM PARAREC WHERE URLWSBOLETOCREDISIS = :V"),
                    {{QStringLiteral("V"), boleto}}))
    PExecutaComTitulo(m, QStringLiteral("UPDATE PARAREC SET URLWSBOLETOCREDISIS = :V"), {{QStringLiteral("V"), boleto}},
                      QStringLiteral("fbAtualizaDados TAB: PARAREC"));
  m.fbAtualizaGenerator(QStringLiteral("G_NOSSONUMERO_CREDISIS"));
}

} // namespace

void PAtualizaVarCoRelFrlListPr(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // The script name and the flag go to the wrapper along with the work, so this function makes no
  // recording call of its own, unlike the two sub-steps below. Both captions belong to the same
  // report form and differ in column, text and width.
  PExecutaPassoComDetalhe(m, nome, grava, QStringLiteral("Atualiza campos da varcorel"), QStringLiteral("Exceção: "),
                          [&m] {
                            m.PAtualizaVarCoRel(QStringLiteral("CADMARCA"), QStringLiteral("DESCRICAO"),
                                                QStringLiteral("FRLLISTPR"), QStringLiteral("DESC. MARCA"), 30, {},
                                                false, {}, false);
                            m.PAtualizaVarCoRel(QStringLiteral("CADMARCA"), QStringLiteral("ID"),
                                                QStringLiteral("FRLLISTPR"), QStringLiteral("COD. MARCA"), 5, {}, false,
                                                {}, false);
                          });
}

void PAjustaNsuConsumoIndevido(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  try {
    const QStringList filiais = FLinhasDoPasso(m, QStringLiteral("SELECT FILIAIS.CODEMPRESA FROM FILIAIS ORDER BY 1"), '|');
    // Without branches the function leaves before PGravaScript, so the script is not recorded and
    // stays pending for a later run.
    if (filiais.isEmpty()) return;
    // The highest NSU received for the branch, where this database keeps the
    // distributed documents; fifteen zeros otherwise.
    const bool temDistribuicao = b2801_temColunas(m, QStringLiteral("NFE_DISTRIBUICAO_DFE"), QStringLiteral("NSU,CODEMPRESA"));
    // The fragment is either a subquery with its own parameter or a constant, and it is pasted
    // into the UPDATE below. COALESCE covers a branch with no documents, for which MAX gives NULL;
    // it gets the fifteen zeros too.
    const QString ultimo = temDistribuicao ? QStringLiteral("(SELECT COALESCE(MAX(N.NSU),'000000000000000') FROM "
                                                            "NFE_DISTRIBUICAO_DFE N WHERE N.CODEMPRESA = :FILIAL)")
                                           : QStringLiteral("'000000000000000'");
    for (const QString& filial : filiais) {
      TValoresPasso valores = {{QStringLiteral("FILIAL2"), filial}};
      // FILIAL appears in the statement only when the subquery is used, so its value is added only
      // then. FILIAL2 carries the same branch for the outer WHERE and is always present.
      if (temDistribuicao) valores.append({QStringLiteral("FILIAL"), filial});
      // The flag is cleared and the NSU set in one statement per branch, so a branch's row does
      // not end up with one changed and the other not. Rows of PARANFE whose branch is not in
      // FILIAIS are not touched.
      PExecutaComTitulo(m,
                        "UPDATE PARANFE SET PARANFE.PNL_NF_CONSUMO_INDEVIDO = 0, PARANFE.PNL_NF_ULTNSU_CONSUMOINDEVIDO = " +
                          ultimo + " WHERE PARANFE.CODEMPRESA = :FILIAL2",
                        valores, QStringLiteral("Erro ao ajustar os NSU de consumo para painel de notas."));
    }
    // The name is recorded only after the last branch; a failure halfway leaves the script
    // pending, and the next run repeats the branches already done with the same rule.
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    b2801_relancaComClasse(e);
  }
}

void PInsereCadastrosTributarios(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  try {
    // A code already registered keeps its row, so an attempt after a partial
    // failure completes the table.
    const struct {
      int codigo;
      const char* descricao;
    } linhas[] = {{0, "INDUSTRIAL"},        {1, "DISTRIBUIDOR"},         {2, "ATACADISTA"},
                  {3, "VAREJISTA"},         {4, "PRODUTOR RURAL PJ"},    {6, "PRODUTOR RURAL PF"},
                  {7, "NÃO CONT. DO ICMS PJ"}, {8, "NÃO CONT. DO ICMS PF"}, {9, "ARMAZÉM GERAL"}};
    for (const auto& l : linhas) {
      const QString codigo = QString::number(l.codigo);
      // The search is by code only, so a row whose description was changed by hand is neither
      // overwritten nor doubled.
      if (FExisteLinha(m, QStringLiteral("SELECT 1 FROM CADASTROTRIBUTARIO WHERE COD_TRIBUTARIO = :C"),
                       {{QStringLiteral("C"), codigo}}))
        continue;
      PExecutaComTitulo(m, QStringLiteral("INSERT INTO CADASTROTRIBUTARIO (COD_TRIBUTARIO, DESCRICAO) VALUES (:C, :D)"),
                        {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), QString::fromUtf8(l.descricao)}},
                        QStringLiteral("Erro ao atualizar a tabela CADASTROTRIBUTARIO"));
    }
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    b2801_relancaComClasse(e);
  }
}

void PAjustaCodigosAplicacao(TUtilsAtualizaBD& m)
{
  const QString prodAplic = QStringLiteral("PRODAPLIC");
  const QString aplicacoes = QStringLiteral("APLICACOES");
  // PRODAPLIC decides for both tables: without it APLICACOES is not converted either.
  if (!m.FVerificaExiste({}, prodAplic, tvTabela)) return;
  const QString tituloProd = QStringLiteral("Erro ao atualizar a tabela PRODAPLIC");
  // Keys and index go before any code is rewritten, and the foreign key goes first, since Firebird
  // does not drop a primary key that a foreign key still refers to. Each removal is tested, so a
  // run that was interrupted can start again from the top.
  if (m.FVerificaExiste(QStringLiteral("FK_PRODAPLIC_1"), prodAplic, tvConstraint))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PRODAPLIC DROP CONSTRAINT FK_PRODAPLIC_1"), tituloProd, true);
  if (m.FVerificaExiste(QStringLiteral("PRODAPLIC_IDX1"), prodAplic, tvIndice))
    m.PExecutaSQL(QStringLiteral("DROP INDEX PRODAPLIC_IDX1"), tituloProd, true);
  if (m.FVerificaExiste(QStringLiteral("PK_PRODAPLIC"), prodAplic, tvConstraint))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PRODAPLIC DROP CONSTRAINT PK_PRODAPLIC"), tituloProd, true);
  if (m.FVerificaExiste({}, aplicacoes, tvTabela)) {
    const QString titulo = QStringLiteral("Erro ao atualizar a tabela APLICACOES");
    if (m.FVerificaExiste(QStringLiteral("PK_APLICACOES"), aplicacoes, tvConstraint))
      m.PExecutaSQL(QStringLiteral("ALTER TABLE APLICACOES DROP CONSTRAINT PK_APLICACOES"), titulo, true);
    // An index can be left under this name without the constraint. Firebird names the index of a
    // new primary key after the constraint, so such a leftover would stop the key from being
    // created below.
    if (m.FVerificaExiste(QStringLiteral("PK_APLICACOES"), aplicacoes, tvIndice))
      m.PExecutaSQL(QStringLiteral("DROP INDEX PK_APLICACOES"), titulo, true);
    // A converted table is recognised by one code of six characters. An empty table has none and
    // goes through the conversion on each call, which does no harm: the type is set again and the
    // UPDATE finds no rows.
    if (!b2801_codigoAplicacaoAjustado(m, aplicacoes)) b2801_preencheCodigos(m, aplicacoes);
    // The key is made after the padding, so it is checked against the final codes.
    if (!m.FVerificaExiste(QStringLiteral("PK_APLICACOES"), aplicacoes, tvConstraint))
      m.fbCriaConstraint(QStringLiteral("PK"), QStringLiteral("PK_APLICACOES"), QStringLiteral("CODAPLIC"), aplicacoes,
                         {}, {});
  }
  // PRODAPLIC is tested by itself, so a run that stopped between the two tables still converts
  // this one. Both use the same padding: "42" becomes "000042" on either side, and the codes of
  // products and applications still match.
  if (!b2801_codigoAplicacaoAjustado(m, prodAplic)) b2801_preencheCodigos(m, prodAplic);
  // The key is the pair, so an application can belong to many products but only once to each.
  if (!m.FVerificaExiste(QStringLiteral("PK_PRODAPLIC"), prodAplic, tvConstraint))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PRODAPLIC ADD CONSTRAINT PK_PRODAPLIC PRIMARY KEY (CODPROD,CODAPLIC)"),
                  QStringLiteral("Erro ao criar chave-primária PK_PRODAPLIC da tabela PRODAPLIC "), true);
  // The primary key starts with CODPROD and does not help a search by application alone; this
  // index serves that one.
  if (!m.FVerificaExiste(QStringLiteral("PRODAPLIC_IDX1"), prodAplic, tvIndice))
    m.PExecutaSQL(QStringLiteral("CREATE INDEX PRODAPLIC_IDX1 ON PRODAPLIC (CODAPLIC)"),
                  QStringLiteral("Erro ao criar index PRODAPLIC_IDX1 da tabela PRODAPLIC "), true);
}

void PAjustaIdOfxConciliacao(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("CONCILIACAOOFX");
  // Only where the table carries the OFX identifier.
  if (!b2801_temColunas(m, tabela, QStringLiteral("IDOFX"))) return;
  // Firebird pads names in its system tables with blanks, so the domain name is trimmed before it
  // is compared. A column already of this domain ends the function before the constraint is
  // touched.
  if (m.FDominioCampo(tabela, QStringLiteral("IDOFX")).trimmed().toUpper() == QLatin1String("VARCHAR100")) return;
  const QString campos = QStringLiteral("IDCONCILIACAOITEM, TIPOMOVIMENTOOFX, VALOROFX, IDOFX, DOCUMENTOOFX, DESCRICAOOFX");
  // The constraint covers IDOFX, so it is taken off before the column's type changes and put back
  // afterwards.
  if (m.FVerificaExiste(QStringLiteral("UNQ_CONCILIACAOOFX"), tabela, tvConstraint))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE CONCILIACAOOFX DROP CONSTRAINT UNQ_CONCILIACAOOFX"),
                  QStringLiteral("Remocao da restricao UNQ_CONCILIACAOOFX"), true);
  m.PExecutaSQL(QStringLiteral("ALTER TABLE CONCILIACAOOFX ALTER COLUMN IDOFX TYPE VARCHAR100"),
                QStringLiteral("Alteracao do tipo da coluna IDOFX"), true);
  // The constraint needs all six columns. Where one is absent the type change stands and no
  // uniqueness is imposed.
  if (b2801_temColunas(m, tabela, campos))
    m.PExecutaSQL("ALTER TABLE CONCILIACAOOFX ADD CONSTRAINT UNQ_CONCILIACAOOFX UNIQUE (" + campos + ")",
                  QStringLiteral("Adição da restricao UNQ_CONCILIACAOOFX"), true);
}

void PAtualizaBanco2801(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // The body runs inside the engine's PExecutaPasso without a catch of its own, so an error from
  // any sub-step arrives there under the title Script 28.01.
  m.PExecutaPasso(nome, grava, [&m] { b2801_corpo(m); }, QStringLiteral("Script 28.01"));
}
